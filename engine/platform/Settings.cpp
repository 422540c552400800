// The installed settings store, the calls that forward to it, and the commit at the end of
// every step.
#include "platform/Settings.h"

#include <deque>

#include "core/Log.h"
#include "core/Step.h"
#include "platform/MemorySettingsStore.h"

namespace engine::Settings {
namespace {

struct Holder {
  Holder() {
    // The store may log while it is destroyed at exit, so the log's own state must be made
    // first and therefore outlive this holder. Removing an id that was never given out does
    // nothing else.
    Log::RemoveListener(0);
    Step::AddEndListener([this] { CommitStep(); });
  }

  void CommitStep() {
    if (!store->HasPending()) return;
    if (store->Flush()) return;
    Tell(store->CanSave() ? Notice::SaveFailed : Notice::NotSaved);
  }

  void Tell(Notice n) {
    if (told[static_cast<int>(n)]) return;
    told[static_cast<int>(n)] = true;
    notices.push_back(n);
  }

  std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
  bool told[3] = {false, false, false};
  std::deque<Notice> notices;
};

Holder& State() {
  static Holder holder;
  return holder;
}

}  // namespace

void Install(std::unique_ptr<SettingsStore> store) {
  Holder& h = State();
  h.store = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
  if (!h.store->CanSave()) h.Tell(Notice::NotSaved);
}

SettingsStore& Store() { return *State().store; }

void Shutdown() {
  Holder& h = State();
  h.store = std::make_unique<MemorySettingsStore>();
  h.notices.clear();
  for (bool& t : h.told) t = false;
}

void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool HasKey(std::string_view key) { return Store().HasKey(key); }
bool KindOfKey(std::string_view key, SettingsKind& kind) { return Store().KindOfKey(key, kind); }
void DeleteKey(std::string_view key) { Store().DeleteKey(key); }

bool Flush() {
  if (Step::Open()) return true;  // joins the commit at the end of the step
  return Store().Flush();
}

std::vector<SettingsEntry> Entries() { return Store().Entries(); }

Notice TakeNotice() {
  Holder& h = State();
  if (h.notices.empty()) return Notice::None;
  Notice n = h.notices.front();
  h.notices.pop_front();
  return n;
}

}  // namespace engine::Settings
