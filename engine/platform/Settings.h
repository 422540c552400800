// The game's one settings store, reached from anywhere like a global preferences service. The
// app installs the SQLite file store at start-up; until then (and in tests that install
// nothing) an in-memory store answers, so no call ever finds the store missing.
//
// One player action is one transaction. Whatever the game writes while it handles one input
// event, one ad callback or one frame step (core/Step.h) is committed together when that step
// ends, before the next frame: a kill loses at most the action in progress, never half of it
// (gold spent and the dinosaur still locked). A Flush() asked for inside a step joins that
// commit instead of splitting the action; outside a step it commits at once. The game's "save
// at once" therefore means "committed before the next frame".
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
/// The kind the key holds, or false when it is absent.
bool KindOfKey(std::string_view key, SettingsKind& kind);
void DeleteKey(std::string_view key);
/// Outside a step: makes all writes durable; false when they could not be saved (they stay
/// pending). Inside a step: the writes are committed when the step ends; returns true.
bool Flush();
/// Every key with its kind and value text, sorted by key.
std::vector<SettingsEntry> Entries();

/// What the player should be told about saving. Each is given out once per run.
enum class Notice {
  None,
  NotSaved,    ///< the save can be read but not written: progress of this session is not kept
  SaveFailed,  ///< a save could not be written (a full disk); the game keeps trying
};
/// The oldest notice not yet given out, or None.
Notice TakeNotice();

}  // namespace engine::Settings
