// The recorder's calls: they read the headless backend of the current engine, if that is the
// one in use.
#include "audio/AudioRecorder.h"

#include "audio/AudioService.h"
#include "audio/HeadlessAudioBackend.h"

namespace engine::AudioRecorder {
namespace {

audio::HeadlessAudioBackend* Recorder() {
  audio::AudioService& s = audio::AudioService::Get();
  return s.kind() == audio::Backend::Headless ? dynamic_cast<audio::HeadlessAudioBackend*>(&s.backend()) : nullptr;
}

}  // namespace

bool IsRecording() { return Recorder() != nullptr; }

int Mark() {
  audio::HeadlessAudioBackend* r = Recorder();
  return r ? r->Mark() : 0;
}

std::vector<PlayedSound> PlayedSince(int mark) {
  audio::HeadlessAudioBackend* r = Recorder();
  return r ? r->PlayedSince(mark) : std::vector<PlayedSound>{};
}

std::vector<std::string> PathsSince(int mark) {
  std::vector<std::string> out;
  for (auto& s : PlayedSince(mark)) out.push_back(s.path);
  return out;
}

std::vector<PlayingSound> Playing() { return audio::AudioService::Get().Playing(); }

}  // namespace engine::AudioRecorder
