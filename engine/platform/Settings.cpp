// The installed settings store and the calls that forward to it.
#include "platform/Settings.h"

#include "core/Log.h"
#include "platform/MemorySettingsStore.h"

namespace engine::Settings {
namespace {

struct Holder {
  Holder() {
    // The store may log while it is destroyed at exit, so the log's own state must be made
    // first and therefore outlive this holder. Removing an id that was never given out does
    // nothing else.
    Log::RemoveListener(0);
  }
  std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
};

Holder& State() {
  static Holder holder;
  return holder;
}

}  // namespace

void Install(std::unique_ptr<SettingsStore> store) {
  State().store = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

SettingsStore& Store() { return *State().store; }

void Shutdown() { Install(nullptr); }

void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool HasKey(std::string_view key) { return Store().HasKey(key); }
void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
bool Flush() { return Store().Flush(); }
std::vector<SettingsEntry> Entries() { return Store().Entries(); }

}  // namespace engine::Settings
