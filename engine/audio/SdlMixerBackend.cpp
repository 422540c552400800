// SDL_mixer playback. Each sound gets a free mixer channel; a channel effect counts the bytes the
// mixer has taken from it, which gives the playback position in seconds (SDL_mixer has no call
// for that). Decoded clips are kept per file until the device closes. A long clip (the music,
// minutes long: tens of megabytes once decoded) is streamed from its file on the mixer's one
// music stream instead, while that stream is free.
#include "audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/HeadlessAudioBackend.h"
#include "audio/WavInfo.h"
#include "core/Log.h"

namespace engine::audio {
namespace {

constexpr int kOutputRate = 44100;
// Every sound and tune of the game is mono and none is placed left or right: one channel out.
// Sounds are held decoded in the mixer's format, so a second channel would only double them
// (the adventure's alone would take 3 MB instead of 1.5). A stereo device gets the one channel
// on both sides, as before.
constexpr int kOutputChannels = 1;
constexpr int kChunkFrames = 1024;  // about 23 ms a buffer: low latency for clicks, safe on slow machines
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;   // a burst of one-shots beyond this is dropped, with a warning

// Runs on SDL's audio thread for every block the mixer takes from a channel.
void SDLCALL CountBytes(int, void*, int len, void* counter) {
  static_cast<std::atomic<long long>*>(counter)->fetch_add(len, std::memory_order_relaxed);
}

int ToMixVolume(float gain) {
  if (!(gain > 0)) return 0;
  if (gain >= 1) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

// ALSA reports every failed step of opening a missing card on stderr (about ten lines before
// SDL gives up), which would bury our one clear warning. SDL loads the library by name at run
// time, so we load the same one first and give it a handler that drops those reports; where
// there is no ALSA library there is nothing to quiet.
extern "C" void QuietAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open for the whole run
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&QuietAlsaReport);
    return set != nullptr;
  }();
  (void)done;
}

}  // namespace

struct SdlMixerBackend::Impl {
  struct Voice {
    int channel = -1;
    double length = 0;
    bool loop = false;
  };

  bool tried = false;
  bool open = false;
  bool hintSet = false;
  bool warnedFull = false;
  std::string driver;
  int rate = 0;
  int bytesPerFrame = 0;
  int allocated = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file path
  std::unordered_map<std::string, int> liveClips;      // holds on decoded files, by file path
  std::vector<std::string> unwanted;                   // files no clip needs, still playing
  std::unordered_map<BackendVoice, Voice> voices;
  std::vector<BackendVoice> owner = std::vector<BackendVoice>(kMaxChannels, 0);  // last voice started per channel
  std::unique_ptr<std::atomic<long long>[]> bytes = std::make_unique<std::atomic<long long>[]>(kMaxChannels);
  std::unique_ptr<HeadlessAudioBackend> silent;  // stands in when no driver at all works
  BackendVoice nextVoice = 1;
  // The music stream: the long clips opened for streaming (by file path), and the voice on it.
  std::unordered_map<std::string, Mix_Music*> streams;
  BackendVoice streamVoice = 0;
  Mix_Music* streamMusic = nullptr;
  double streamLength = 0;
  bool streamLoop = false;

  static bool TryOpen(std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    if (Mix_OpenAudio(kOutputRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
      error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  }

  bool Open() {
    tried = true;
    std::string error;
    if (!TryOpen(error)) {
      // With no sound device (a server, a container, a muted CI box) SDL does not fall back by
      // itself: ask for the dummy driver, which takes the samples and drops them in real time.
      Log::Warning("audio: no sound device (" + error + "); going on silently on the dummy driver");
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      hintSet = true;
      if (!TryOpen(error)) {
        Log::Error("audio: even the dummy driver failed (" + error + "); sounds are only timed");
        silent = std::make_unique<HeadlessAudioBackend>();
        return false;
      }
    }
    open = true;
    const char* d = SDL_GetCurrentAudioDriver();
    driver = d ? d : "";
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    allocated = Mix_AllocateChannels(kInitialChannels);
    Log::Info("audio: mixer open on the '" + driver + "' driver, " + std::to_string(rate) + " Hz, " +
              std::to_string(channels) + " channels");
    return true;
  }

  void Close() {
    if (open) {
      Mix_HaltMusic();
      for (auto& [path, music] : streams) Mix_FreeMusic(music);
      streams.clear();
      streamVoice = 0;
      streamMusic = nullptr;
      Mix_HaltChannel(-1);
      for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
      chunks.clear();
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      open = false;
    }
    // The next engine tries the real device again.
    if (hintSet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    hintSet = false;
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip, std::string& error) {
    auto it = chunks.find(clip.filePath());
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath().c_str());
    if (!chunk) {
      error = Mix_GetError();
      return nullptr;
    }
    chunks.emplace(clip.filePath(), chunk);
    return chunk;
  }

  // Long clips (the music) hold megabytes once decoded: they are streamed where they can be;
  // decoded (because the stream is busy) they are let go when nothing plays them, and decoded
  // again when played.
  static constexpr Uint32 kLongClipBytes = 2u << 20;

  // True when the clip's file is a WAV that would take kLongClipBytes or more in the mixer's
  // format; its length in seconds from the header.
  bool IsLong(const AudioClip& clip, double& seconds) const {
    WavInfo info;
    std::string error;
    if (rate <= 0 || bytesPerFrame <= 0 || !ReadWavInfoFromFile(clip.filePath(), info, error) || info.sampleRate <= 0)
      return false;
    seconds = info.Seconds();
    return seconds * rate * bytesPerFrame >= static_cast<double>(kLongClipBytes);
  }

  // The clip opened for streaming (kept per file), or nullptr if SDL_mixer cannot stream it.
  Mix_Music* StreamFor(const AudioClip& clip) {
    auto it = streams.find(clip.filePath());
    if (it != streams.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(clip.filePath().c_str());
    if (music) streams.emplace(clip.filePath(), music);
    return music;
  }

  bool StreamBusy() const { return streamVoice != 0 && Mix_PlayingMusic(); }
  bool OnStream(BackendVoice voice) const { return voice != 0 && voice == streamVoice; }

  void ReleaseIdleLongClips(const Mix_Chunk* keep) {
    for (auto it = chunks.begin(); it != chunks.end();) {
      Mix_Chunk* c = it->second;
      if (c != keep && c->alen >= kLongClipBytes && !ChunkPlaying(c)) {
        Mix_FreeChunk(c);
        it = chunks.erase(it);
      } else {
        ++it;
      }
    }
  }

  bool ChunkPlaying(const Mix_Chunk* c) const {
    for (int ch = 0; ch < allocated; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    return false;
  }

  // One hold on a file's samples less (see Decode).
  void HoldGone(const std::string& path) {
    auto it = liveClips.find(path);
    if (it == liveClips.end() || --it->second > 0) return;
    liveClips.erase(it);
    unwanted.push_back(path);
    FreeUnwanted();
  }

  // Lets go of the samples of the files no clip needs any more, but not while they play.
  void FreeUnwanted() {
    std::erase_if(unwanted, [&](const std::string& path) {
      if (auto it = chunks.find(path); it != chunks.end()) {
        if (ChunkPlaying(it->second)) return false;
        Mix_FreeChunk(it->second);
        chunks.erase(it);
      }
      if (auto it = streams.find(path); it != streams.end()) {
        if (it->second == streamMusic && StreamBusy()) return false;
        if (it->second == streamMusic) streamMusic = nullptr;
        Mix_FreeMusic(it->second);
        streams.erase(it);
      }
      return true;
    });
  }

  double Seconds(const Mix_Chunk* chunk) const {
    return bytesPerFrame > 0 && rate > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / rate : 0.0;
  }

  int FreeChannel() {
    for (;;) {
      for (int ch = 0; ch < allocated; ++ch)
        if (!Mix_Playing(ch)) return ch;  // a paused channel counts as playing
      if (allocated >= kMaxChannels) return -1;
      allocated = Mix_AllocateChannels(std::min(allocated * 2, kMaxChannels));
    }
  }

  // The voice's channel while it is still that voice's, else -1 (it ended and the channel went
  // to another sound).
  int ChannelOf(BackendVoice voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return -1;
    int ch = it->second.channel;
    return owner[static_cast<size_t>(ch)] == voice ? ch : -1;
  }

  void Prune() {
    for (auto it = voices.begin(); it != voices.end();) {
      int ch = it->second.channel;
      if (owner[static_cast<size_t>(ch)] != it->first || !Mix_Playing(ch))
        it = voices.erase(it);
      else
        ++it;
    }
  }
};

SdlMixerBackend::SdlMixerBackend() : impl_(std::make_shared<Impl>()) {}

SdlMixerBackend::~SdlMixerBackend() { impl_->Close(); }

bool SdlMixerBackend::EnsureOpen() {
  if (!impl_->tried) impl_->Open();
  return impl_->open;
}

bool SdlMixerBackend::deviceOpen() const { return impl_->open; }
const std::string& SdlMixerBackend::driverName() const { return impl_->driver; }
int SdlMixerBackend::outputRate() const { return impl_->open ? impl_->rate : 0; }

size_t SdlMixerBackend::decodedBytes() const {
  size_t n = 0;
  for (const auto& [path, chunk] : impl_->chunks) n += chunk->alen;
  return n;
}

bool SdlMixerBackend::streaming() const { return impl_->StreamBusy(); }

DecodeResult SdlMixerBackend::Decode(const AudioClip& clip, double& seconds, std::shared_ptr<void>& hold, std::string& error) {
  if (!EnsureOpen()) return DecodeResult::NotDecoding;
  double longSeconds = 0;
  if (impl_->IsLong(clip, longSeconds) && impl_->StreamFor(clip)) {
    seconds = longSeconds;
  } else {
    Mix_Chunk* chunk = impl_->ChunkFor(clip, error);
    if (!chunk) return DecodeResult::Failed;
    seconds = impl_->Seconds(chunk);
    impl_->ReleaseIdleLongClips(nullptr);
  }
  ++impl_->liveClips[clip.filePath()];
  std::erase(impl_->unwanted, clip.filePath());
  hold = std::shared_ptr<void>(nullptr, [backend = std::weak_ptr<Impl>(impl_), path = clip.filePath()](void*) {
    if (std::shared_ptr<Impl> impl = backend.lock()) impl->HoldGone(path);
  });
  return DecodeResult::Decoded;
}

BackendVoice SdlMixerBackend::Start(const VoiceStart& start) {
  if (!start.clip) return 0;
  if (!EnsureOpen()) return impl_->silent ? impl_->silent->Start(start) : 0;
  impl_->FreeUnwanted();
  double longSeconds = 0;
  if (!impl_->StreamBusy() && impl_->IsLong(*start.clip, longSeconds)) {
    if (Mix_Music* music = impl_->StreamFor(*start.clip)) {
      Mix_HaltMusic();
      Mix_VolumeMusic(ToMixVolume(start.gain));
      if (Mix_PlayMusic(music, start.loop ? -1 : 1) == 0) {
        impl_->streamVoice = impl_->nextVoice++;
        impl_->streamMusic = music;
        impl_->streamLength = longSeconds;
        impl_->streamLoop = start.loop;
        return impl_->streamVoice;
      }
      Log::Warning("audio: cannot stream '" + start.clip->path() + "' (" + Mix_GetError() + "); decoding it");
    }
  }
  std::string error;
  Mix_Chunk* chunk = impl_->ChunkFor(*start.clip, error);
  if (!chunk) {
    Log::Warning("audio: cannot play '" + start.clip->path() + "': " + error);
    return 0;
  }
  impl_->Prune();
  int ch = impl_->FreeChannel();
  if (ch < 0) {
    if (!impl_->warnedFull) Log::Warning("audio: all " + std::to_string(kMaxChannels) + " channels busy; dropping sounds");
    impl_->warnedFull = true;
    return 0;
  }
  // The channel is idle, so the audio thread does not touch its counter or effects while we set
  // them up; the effect goes away by itself when the channel stops.
  impl_->bytes[ch].store(0, std::memory_order_relaxed);
  Mix_Volume(ch, ToMixVolume(start.gain));
  Mix_RegisterEffect(ch, CountBytes, nullptr, &impl_->bytes[ch]);
  if (Mix_PlayChannel(ch, chunk, start.loop ? -1 : 0) < 0) {
    Mix_UnregisterEffect(ch, CountBytes);
    Log::Warning("audio: cannot play '" + start.clip->path() + "': " + Mix_GetError());
    return 0;
  }
  impl_->ReleaseIdleLongClips(chunk);
  BackendVoice id = impl_->nextVoice++;
  impl_->voices[id] = Impl::Voice{ch, impl_->Seconds(chunk), start.loop};
  impl_->owner[static_cast<size_t>(ch)] = id;
  return id;
}

void SdlMixerBackend::Stop(BackendVoice voice) {
  if (impl_->silent) return impl_->silent->Stop(voice);
  if (impl_->OnStream(voice)) {
    Mix_HaltMusic();
    impl_->streamVoice = 0;
    return;
  }
  int ch = impl_->ChannelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
  impl_->voices.erase(voice);
  impl_->FreeUnwanted();
}

void SdlMixerBackend::SetPaused(BackendVoice voice, bool paused) {
  if (impl_->silent) return impl_->silent->SetPaused(voice, paused);
  if (impl_->OnStream(voice)) {
    if (paused)
      Mix_PauseMusic();
    else
      Mix_ResumeMusic();
    return;
  }
  int ch = impl_->ChannelOf(voice);
  if (ch < 0) return;
  if (paused)
    Mix_Pause(ch);
  else
    Mix_Resume(ch);
}

void SdlMixerBackend::SetGain(BackendVoice voice, float gain) {
  if (impl_->silent) return impl_->silent->SetGain(voice, gain);
  if (impl_->OnStream(voice)) {
    Mix_VolumeMusic(ToMixVolume(gain));
    return;
  }
  int ch = impl_->ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, ToMixVolume(gain));
}

float SdlMixerBackend::Gain(BackendVoice voice) const {
  if (impl_->silent) return impl_->silent->Gain(voice);
  if (impl_->OnStream(voice)) return static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
  int ch = impl_->ChannelOf(voice);
  return ch >= 0 ? static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME : 0.0f;
}

bool SdlMixerBackend::IsPlaying(BackendVoice voice) const {
  if (impl_->silent) return impl_->silent->IsPlaying(voice);
  if (impl_->OnStream(voice)) return Mix_PlayingMusic() != 0;  // paused counts as playing
  int ch = impl_->ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch);
}

double SdlMixerBackend::Position(BackendVoice voice) const {
  if (impl_->silent) return impl_->silent->Position(voice);
  if (impl_->OnStream(voice)) {
    if (!Mix_PlayingMusic()) return 0;
    const double at = std::max(0.0, Mix_GetMusicPosition(impl_->streamMusic));
    if (impl_->streamLoop) return impl_->streamLength > 0 ? std::fmod(at, impl_->streamLength) : 0;
    return std::min(at, impl_->streamLength);
  }
  int ch = impl_->ChannelOf(voice);
  if (ch < 0 || !Mix_Playing(ch) || impl_->bytesPerFrame <= 0 || impl_->rate <= 0) return 0;
  const Impl::Voice& v = impl_->voices.at(voice);
  double played = static_cast<double>(impl_->bytes[ch].load(std::memory_order_relaxed)) / impl_->bytesPerFrame / impl_->rate;
  if (v.loop) return v.length > 0 ? std::fmod(played, v.length) : 0;
  return std::min(played, v.length);
}

void SdlMixerBackend::StopAll() {
  if (impl_->silent) return impl_->silent->StopAll();
  if (impl_->open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  impl_->streamVoice = 0;
  impl_->voices.clear();
  impl_->FreeUnwanted();
}

}  // namespace engine::audio
