// The game's one settings store, reached from anywhere like a global preferences service. The
// app installs the SQLite file store at start-up; until then (and in tests that install
// nothing) an in-memory store answers, so no call ever finds the store missing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

namespace engine::Settings {

/// Makes `store` the store every call below uses. The previous store is destroyed, which
/// flushes it if it is a file store. Null puts back a new, empty in-memory store. A file store
/// holds its file until destroyed: to open the same file again, Shutdown() first.
void Install(std::unique_ptr<SettingsStore> store);
/// The installed store.
SettingsStore& Store();
/// Flushes and destroys the installed store (the app's quit path), leaving an empty in-memory
/// store in its place.
void Shutdown();

void SetInt(std::string_view key, std::int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
/// Makes all writes durable; false when they could not be saved (they stay pending).
bool Flush();
/// Every key with its kind and value text, sorted by key.
std::vector<SettingsEntry> Entries();

}  // namespace engine::Settings
