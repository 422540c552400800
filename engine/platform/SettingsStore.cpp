// Typed reads of the settings store and the text form of stored values, shared by every
// store implementation so that the kind rules live in one place.
#include "platform/SettingsStore.h"

#include <charconv>
#include <cmath>

namespace engine {

static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(SettingsKind::Int), SettingsValue>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(SettingsKind::Float), SettingsValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(SettingsKind::String), SettingsValue>, std::string>);

const char* SettingsKindName(SettingsKind kind) {
  switch (kind) {
    case SettingsKind::Int: return "int";
    case SettingsKind::Float: return "float";
    case SettingsKind::String: return "string";
  }
  return "int";
}

SettingsKind KindOf(const SettingsValue& value) { return static_cast<SettingsKind>(value.index()); }

std::string SettingsValueText(const SettingsValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    // Shortest text that reads back as the same float, so a printed store can be compared.
    if (std::isnan(*f)) return "nan";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, *f);
    return std::string(buffer, result.ptr);
  }
  return std::get<std::string>(value);
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const SettingsValue* v = Find(key);
  const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const SettingsValue* v = Find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const SettingsValue* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

}  // namespace engine
