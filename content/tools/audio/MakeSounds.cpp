// Build step: synthesises every sound effect and roar into <asset dir>/res/<path>.wav and then
// lists them in <asset dir>/manifest/sounds.txt (path and peak level, tab-separated).
//   make_sounds <asset dir>
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio/Effects.h"
#include "common/OutputList.h"
#include "audio/Wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <asset dir>\n");
    return 2;
  }
  const std::filesystem::path assetDir = argv[1];
  const std::filesystem::path listFile = assetDir / "manifest" / "sounds.txt";
  tools::ForgetOutputList(listFile);
  std::string list, error;
  for (const synth::EffectDef& effect : synth::Effects()) {
    synth::Buffer sound = effect.make();
    synth::FinishEffect(sound, effect.peakDbfs);
    std::filesystem::path file = assetDir / "res" / (std::string(effect.path) + ".wav");
    if (!synth::WriteWav(file, sound, error)) {
      std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
      return 1;
    }
    list += std::string(effect.path) + '\t' + std::to_string(effect.peakDbfs) + '\n';
  }
  if (!tools::WriteOutputList(listFile, list, error)) {
    std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_sounds: %zu sounds in %s\n", synth::Effects().size(), (assetDir / "res").c_str());
  return 0;
}
