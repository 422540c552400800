// The in-memory settings store: one sorted map from key to value.
#include "platform/MemorySettingsStore.h"

namespace engine {

// An absent key is left alone without an error. The look-up takes the string_view as it is, since
// the map compares with std::less<>.
void MemorySettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

// Walking the map gives the entries sorted by key, the order Settings::Entries promises.
std::vector<SettingsEntry> MemorySettingsStore::Entries() const {
  std::vector<SettingsEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, KindOf(value), SettingsValueText(value)});
  return entries;
}

// The pointer goes into the map: a later Write to the key changes the value behind it, and
// DeleteKey leaves it dangling.
const SettingsValue* MemorySettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemorySettingsStore::Write(std::string_view key, SettingsValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace engine
