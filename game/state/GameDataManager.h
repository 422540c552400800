// The game's typed save calls over the settings store. Arrays and lists are kept one store
// entry per element under "<key><suffix><index>", with the element count under
// "<key><suffix>"; booleans are the text "True" or "False" under "<key>Bool". These key names
// are the save format of every release: never change a suffix or the order of writes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace GameDataManager {

/// Stores the integer and flushes the store: the one call that makes progress durable at once.
void SetInt(std::string_view key, int value);
/// 0 when absent.
int GetInt(std::string_view key);
/// No flush (as for every setter below): durable with the next SetInt or flush.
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

}  // namespace GameDataManager
