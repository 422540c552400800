// A settings store that lives only in memory: for tests and headless runs that must leave no
// file behind. Flush has nothing to write and always succeeds.
#pragma once
#include <functional>
#include <map>

#include "platform/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  void DeleteKey(std::string_view key) override;
  bool Flush() override { return true; }
  bool HasPending() const override { return false; }
  std::vector<SettingsEntry> Entries() const override;

 protected:
  const SettingsValue* Find(std::string_view key) const override;
  void Write(std::string_view key, SettingsValue value) override;

 private:
  std::map<std::string, SettingsValue, std::less<>> values_;
};

}  // namespace engine
