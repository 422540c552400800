// The save calls: element-per-entry encoding of arrays and lists on the engine's settings.
#include "state/GameDataManager.h"

#include <algorithm>
#include <cctype>

#include "core/Log.h"
#include "platform/Settings.h"

namespace GameDataManager {
namespace {

// Maps typed values onto entries of the engine's settings store, which holds all the state. Lists
// and arrays share WriteElements and ReadElements, which build the entry keys and take a small
// lambda for the store call that fits the element type. Arrays differ from lists in their suffix
// and in getting a default element when the read comes back empty. The last functions look at the
// kinds of stored entries, so a caller can tell a missing value from a stored zero or empty
// string.
constexpr std::string_view kIntArray = "IntArray";
constexpr std::string_view kStringArray = "StringArray";
constexpr std::string_view kIntList = "IntList";
constexpr std::string_view kStringList = "StringList";
constexpr std::string_view kBool = "Bool";
// No save holds more than a few dozen elements; a larger count can only come from a damaged or
// hand-edited file, and must not make the game try to allocate gigabytes.
constexpr int kMaxElements = 1 << 16;

std::string Join(std::string_view key, std::string_view suffix) {
  std::string out;
  out.reserve(key.size() + suffix.size() + 4);
  out.append(key).append(suffix);
  return out;
}

// Elements first, then the count, so a count is never ahead of its elements.
template <typename T, typename SetOne>
void WriteElements(std::string_view key, std::string_view suffix, const std::vector<T>& values, SetOne setOne) {
  // For key "k", suffix "IntList" and values 7 and 9 the writes are "kIntList0" = 7, "kIntList1" =
  // 9, then "kIntList" = 2.
  const std::string base = Join(key, suffix);
  std::string elementKey;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // assign starts again from the base in each round; appending alone would pile the indices up,
    // as in "kIntList01".
    elementKey.assign(base).append(std::to_string(i));
    setOne(elementKey, values[i]);
  }
  engine::Settings::SetInt(base, static_cast<int>(values.size()));
}

template <typename T, typename GetOne>
std::vector<T> ReadElements(std::string_view key, std::string_view suffix, GetOne getOne) {
  const std::string base = Join(key, suffix);
  int count = engine::Settings::GetInt(base);
  std::vector<T> values;
  // An absent count reads as 0 and ends here. A negative one must end here too, since the cast to
  // size_t below would turn it into a huge reservation.
  if (count <= 0) return values;
  if (count > kMaxElements) {
    engine::Log::Warning("save: " + base + " claims " + std::to_string(count) + " elements; reading " +
                         std::to_string(kMaxElements));
    count = kMaxElements;
  }
  values.reserve(static_cast<std::size_t>(count));
  std::string elementKey;
  for (int i = 0; i < count; ++i) {
    elementKey.assign(base).append(std::to_string(i));
    // An element is added for each index even if its entry is absent, so later elements keep their
    // positions and the result has exactly count entries. UnreadableElements reports which entries
    // were not really there.
    values.push_back(getOne(elementKey));
  }
  return values;
}

// Goes to the settings store directly, as WriteInts does, and not through this namespace's own
// SetInt; writing a list therefore does not ask for a flush per element.
std::vector<int> ReadInts(std::string_view key, std::string_view suffix) {
  return ReadElements<int>(key, suffix, [](const std::string& k) { return engine::Settings::GetInt(k); });
}

std::vector<std::string> ReadStrings(std::string_view key, std::string_view suffix) {
  return ReadElements<std::string>(key, suffix, [](const std::string& k) { return engine::Settings::GetString(k); });
}

void WriteInts(std::string_view key, std::string_view suffix, const std::vector<int>& values) {
  WriteElements(key, suffix, values, [](const std::string& k, int v) { engine::Settings::SetInt(k, v); });
}

void WriteStrings(std::string_view key, std::string_view suffix, const std::vector<std::string>& values) {
  WriteElements(key, suffix, values, [](const std::string& k, const std::string& v) { engine::Settings::SetString(k, v); });
}

// The sizes are compared first because std::equal takes the length from a alone and would read
// past the end of a shorter b. The casts are needed since tolower is undefined for negative char
// values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Narrows the view without copying, so the result points into the caller's text and must not
// outlive it. In GetBool the temporary string lives until the whole comparison is done.
std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void SetInt(std::string_view key, int value) {
  engine::Settings::SetInt(key, value);
  // Inside a frame this joins the commit at the end of the step instead of splitting an action.
  engine::Settings::Flush();
}

int GetInt(std::string_view key) { return engine::Settings::GetInt(key); }
void SetFloat(std::string_view key, float value) { engine::Settings::SetFloat(key, value); }
float GetFloat(std::string_view key) { return engine::Settings::GetFloat(key); }
void SetString(std::string_view key, std::string_view value) { engine::Settings::SetString(key, value); }
std::string GetString(std::string_view key) { return engine::Settings::GetString(key); }

// The entry is a string under its own suffixed key, so a bool and an int may share a key name, and
// HasInt on the suffixed key answers false.
void SetBool(std::string_view key, bool value) { engine::Settings::SetString(Join(key, kBool), value ? "True" : "False"); }

bool GetBool(std::string_view key) {
  // Anything but "true" (a typo, "yes", "1", nothing) reads as false, like a failed parse.
  return EqualsIgnoringCase(Trim(engine::Settings::GetString(Join(key, kBool))), "true");
}

void SetIntArray(std::string_view key, const std::vector<int>& values) { WriteInts(key, kIntArray, values); }

std::vector<int> GetIntArray(std::string_view key) {
  std::vector<int> values = ReadInts(key, kIntArray);
  // An array stored empty, one never stored and one holding a single 0 all read back as one 0.
  // HasCount tells whether a count was stored.
  if (values.empty()) values.push_back(0);
  return values;
}

void SetStringArray(std::string_view key, const std::vector<std::string>& values) {
  WriteStrings(key, kStringArray, values);
}

std::vector<std::string> GetStringArray(std::string_view key) {
  std::vector<std::string> values = ReadStrings(key, kStringArray);
  // Adds one empty string, so that element 0 exists.
  if (values.empty()) values.emplace_back();
  return values;
}

void SetIntList(std::string_view key, const std::vector<int>& values) { WriteInts(key, kIntList, values); }
// Adds no default element, unlike GetIntArray, so a caller must check for an empty list before
// indexing.
std::vector<int> GetIntList(std::string_view key) { return ReadInts(key, kIntList); }

void SetStringList(std::string_view key, const std::vector<std::string>& values) {
  WriteStrings(key, kStringList, values);
}
std::vector<std::string> GetStringList(std::string_view key) { return ReadStrings(key, kStringList); }

bool HasInt(std::string_view key) {
  engine::SettingsKind kind;
  // kind has no initial value, so it may be compared only after KindOfKey has returned true; the
  // order of the two tests matters.
  return engine::Settings::KindOfKey(key, kind) && kind == engine::SettingsKind::Int;
}

bool HasCount(std::string_view key, std::string_view suffix) { return HasInt(Join(key, suffix)); }

std::vector<int> UnreadableElements(std::string_view key, std::string_view suffix, bool strings) {
  const std::string base = Join(key, suffix);
  // The same cap as in ReadElements, so the indices reported are ones a read would visit. A zero,
  // negative or absent count gives an empty result, which alone does not prove that the list
  // exists; HasCount answers that.
  const int count = std::min(engine::Settings::GetInt(base), kMaxElements);
  const engine::SettingsKind want = strings ? engine::SettingsKind::String : engine::SettingsKind::Int;
  std::vector<int> bad;
  std::string elementKey;
  for (int i = 0; i < count; ++i) {
    elementKey.assign(base).append(std::to_string(i));
    engine::SettingsKind kind;
    // With a count of 3 and only element 1 missing, the result holds just the index 1.
    if (!engine::Settings::KindOfKey(elementKey, kind) || kind != want) bad.push_back(i);
  }
  return bad;
}

}  // namespace GameDataManager
