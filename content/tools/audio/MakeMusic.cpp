// Build step: renders the two music loops into <asset dir>/res/Music/<name>.wav and then lists
// them in <asset dir>/manifest/music.txt (path, beats a minute, beats in the loop).
//   make_music <asset dir>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/OutputList.h"
#include "audio/Songs.h"
#include "audio/Wav.h"

namespace {

// Music stays well under the effects, which peak between -4 and -2 dBFS.
constexpr double kMusicPeakDbfs = -9.0;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_music <asset dir>\n");
    return 2;
  }
  const std::filesystem::path assetDir = argv[1];
  const std::filesystem::path listFile = assetDir / "manifest" / "music.txt";
  tools::ForgetOutputList(listFile);
  std::string list, error;
  for (auto compose : {synth::HubSong, synth::AdventureSong}) {
    synth::Song song;
    synth::Buffer loop;
    if (!compose(song, error) || !synth::RenderSong(song, kMusicPeakDbfs, loop, error)) {
      std::fprintf(stderr, "make_music: %.*s: %s\n", static_cast<int>(song.path.size()),
                   song.path.data(), error.c_str());
      return 1;
    }
    std::filesystem::path file = assetDir / "res" / (std::string(song.path) + ".wav");
    if (!synth::WriteWav(file, loop, error)) {
      std::fprintf(stderr, "make_music: %s\n", error.c_str());
      return 1;
    }
    list += std::string(song.path) + '\t' + std::to_string(song.bpm) + '\t' +
            std::to_string(song.bars * song.beatsPerBar) + '\n';
  }
  if (!tools::WriteOutputList(listFile, list, error)) {
    std::fprintf(stderr, "make_music: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_music: 2 loops in %s\n", (assetDir / "res" / "Music").c_str());
  return 0;
}
