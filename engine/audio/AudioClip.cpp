// Loading clips: the resource loader, the safe-path check and the length from either the
// decoding backend or the WAV header.
#include "audio/AudioClip.h"

#include <sys/stat.h>

#include <string_view>
#include <typeindex>

#include "audio/AudioService.h"
#include "audio/WavInfo.h"
#include "core/Log.h"

namespace engine {
namespace {


bool IsRegularFile(const std::string& filePath) {
  struct stat st;
  return ::stat(filePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::shared_ptr<Resource> LoadFromResources(const std::string& path) {
  if (!Resources::IsSafePath(path)) {
    Log::Warning("sound '" + path + "' is not a path inside the asset folder; not loaded");
    auto clip = std::make_shared<AudioClip>();
    clip->isEmpty = true;
    return clip;
  }
  return AudioClip::FromFile(path, Resources::FilePath(path, ".wav"));
}

// Registered when the library is linked in: the loader has to be there before the first scene
// asks for a clip. Resources::Load<AudioClip> names AudioClip's type information, which lives in
// this file (its destructor is defined here), so the linker always keeps this file.
[[maybe_unused]] const bool g_registered = (AudioClip::RegisterLoader(), true);

}  // namespace

AudioClip::~AudioClip() = default;

void AudioClip::RegisterLoader() { Resources::RegisterLoader(std::type_index(typeid(AudioClip)), LoadFromResources); }

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string resourcePath, std::string filePath) {
  auto clip = std::make_shared<AudioClip>();
  clip->path_ = std::move(resourcePath);
  clip->filePath_ = std::move(filePath);
  // A missing file is the common content slip; Resources logs it once per path.
  if (!IsRegularFile(clip->filePath_)) {
    clip->isEmpty = true;
    return clip;
  }
  audio::WavInfo info;
  std::string error;
  if (!audio::ReadWavInfoFromFile(clip->filePath_, info, error)) {
    Log::Warning("sound '" + clip->path_ + "' (" + clip->filePath_ + ") cannot be read: " + error);
    clip->isEmpty = true;
    return clip;
  }
  clip->seconds_ = info.Seconds();
  clip->frequency_ = info.sampleRate;
  clip->channels_ = info.channels;
  // With a sound device open the mixer decodes the file now, so the first play does not stall
  // and the length is the one the mixer will actually play.
  if (audio::AudioService* service = audio::AudioService::Find()) {
    double seconds = 0;
    switch (service->backend().Decode(*clip, seconds, clip->samples_, error)) {
      case audio::DecodeResult::Decoded: clip->seconds_ = seconds; break;
      case audio::DecodeResult::Failed:
        Log::Warning("sound '" + clip->path_ + "' (" + clip->filePath_ + ") cannot be decoded: " + error);
        clip->isEmpty = true;
        clip->seconds_ = 0;
        break;
      case audio::DecodeResult::NotDecoding: break;
    }
  }
  return clip;
}

}  // namespace engine
