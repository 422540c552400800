// The game's typed save calls over the settings store. Arrays and lists are kept one store
// entry per element under "<key><suffix><index>", with the element count under
// "<key><suffix>"; booleans are the text "True" or "False" under "<key>Bool". These key names
// are the save format of every release: never change a suffix or the order of writes.
//
// One player action is one transaction. Nothing here commits by itself in the middle of a
// frame: whatever a tap, an ad callback or a frame step writes through these calls is committed
// together when that step ends, before the next frame (engine/platform/Settings.h). So a screen
// just writes each changed field as it goes, and a kill can lose at most the action in progress,
// never half of it (the gold spent without the dinosaur unlocked). "Flushed at once" means
// "committed before the next frame". Outside any frame (a tool, a test) SetInt commits at once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace GameDataManager {

/// Stores the integer and asks for a flush: committed with the rest of the step's writes.
void SetInt(std::string_view key, int value);
/// 0 when absent.
int GetInt(std::string_view key);
/// Like every setter below: committed at the end of the step, like SetInt.
void SetFloat(std::string_view key, float value);
/// 0 when absent.
float GetFloat(std::string_view key);
void SetString(std::string_view key, std::string_view value);
/// "" when absent.
std::string GetString(std::string_view key);

/// "True" or "False" under key + "Bool".
void SetBool(std::string_view key, bool value);
/// True only for the text "true" in any letter case, white space around it ignored.
bool GetBool(std::string_view key);

// Arrays read back with at least one element: a count of 0 (never written, or written empty)
// gives one default element, which is what the screens that index element 0 expect.
void SetIntArray(std::string_view key, const std::vector<int>& values);
std::vector<int> GetIntArray(std::string_view key);
void SetStringArray(std::string_view key, const std::vector<std::string>& values);
std::vector<std::string> GetStringArray(std::string_view key);

// Lists read back exactly as written; a count of 0 gives an empty list. Writing a shorter list
// leaves the old, higher elements in the store unread.
void SetIntList(std::string_view key, const std::vector<int>& values);
std::vector<int> GetIntList(std::string_view key);
void SetStringList(std::string_view key, const std::vector<std::string>& values);
std::vector<std::string> GetStringList(std::string_view key);

// For start-up's check of a returning player's save: whether a value of the right kind is
// stored (an element or count key that is absent, or of another kind, is not).
bool HasInt(std::string_view key);
/// True when the count entry of the list or array (suffix "IntList", "IntArray", ...) is there.
bool HasCount(std::string_view key, std::string_view suffix);
/// Indices below the stored count whose element is absent or of another kind than `kind`
/// ("int" for integer lists and arrays, "string" for string ones).
std::vector<int> UnreadableElements(std::string_view key, std::string_view suffix, bool strings);

}  // namespace GameDataManager
