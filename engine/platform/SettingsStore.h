// The key-value settings store that keeps all saved progress: integers, floats and strings by
// key, with writes that become durable on Flush. This header is the interface the game sees;
// the SQLite file store and the in-memory store implement it. Depends on the standard library.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The kind of a stored value. The numbers are written into the settings file: never renumber.
enum class SettingsKind : std::uint8_t { Int = 0, Float = 1, String = 2 };

/// One stored value; the variant's index is its SettingsKind.
using SettingsValue = std::variant<std::int32_t, float, std::string>;

/// One key of the store as listed by Entries(): its kind and its value as text.
struct SettingsEntry {
  std::string key;
  SettingsKind kind = SettingsKind::Int;
  std::string value;  // decimal integer, shortest round-trip float text, or the string itself
};

/// "int", "float" or "string".
const char* SettingsKindName(SettingsKind kind);
SettingsKind KindOf(const SettingsValue& value);
/// The text that Entries() shows for a value: "42", "0.5", "nan", or the raw string.
std::string SettingsValueText(const SettingsValue& value);

/// Typed access by key. Keys are case-sensitive byte strings. Writing a key with another kind
/// replaces the old value; reading a key as a kind it does not hold gives the default, as a
/// missing key does. Only the main thread uses a store.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  void SetInt(std::string_view key, std::int32_t value) { Write(key, SettingsValue(std::in_place_index<0>, value)); }
  void SetFloat(std::string_view key, float value) { Write(key, SettingsValue(std::in_place_index<1>, value)); }
  void SetString(std::string_view key, std::string_view value) {
    Write(key, SettingsValue(std::in_place_index<2>, value));
  }

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  /// True when the key holds a value of any kind (pending writes included).
  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  /// The kind the key holds; false when it is absent.
  bool KindOfKey(std::string_view key, SettingsKind& kind) const {
    const SettingsValue* v = Find(key);
    if (v) kind = KindOf(*v);
    return v != nullptr;
  }
  /// Removes the key; like a write, this becomes durable on the next Flush.
  virtual void DeleteKey(std::string_view key) = 0;

  /// Makes every write since the last flush durable, all together or not at all. Returns false
  /// when they could not be saved (they stay pending and the next flush tries again).
  virtual bool Flush() = 0;
  /// True when writes are waiting for a flush.
  virtual bool HasPending() const = 0;
  /// False when no flush can ever save anything in this session (read-only media, a file in
  /// use by another program): the store plays on in memory.
  virtual bool CanSave() const { return true; }

  /// Every key with its kind and value text, sorted by key (byte order).
  virtual std::vector<SettingsEntry> Entries() const = 0;

 protected:
  /// The current value of a key (pending writes included), or null. The pointer is valid until
  /// the next change of the store.
  virtual const SettingsValue* Find(std::string_view key) const = 0;
  virtual void Write(std::string_view key, SettingsValue value) = 0;
};

}  // namespace engine
