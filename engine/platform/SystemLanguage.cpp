// Mapping locale codes to language names.
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine::SystemLanguage {
namespace {

// Turns a locale code into a language name: the text is cut to its first entry, stripped of
// encoding and modifier, split into lower-case parts, and its first part is looked up in a table.
// Name prefers the stored override and otherwise reads the environment again on each call. The
// override is one static string with no lock, so it must not be set while another thread reads it.
std::string& OverrideName() {
  static std::string name;
  return name;
}

std::string Lower(std::string_view text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// ISO 639-1 codes and the names the game knows them by.
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kLanguages = {{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

bool IsKnownName(std::string_view name) {
  if (name == "ChineseSimplified" || name == "ChineseTraditional" || name == "Unknown") {
    return true;
  }
  return std::any_of(kLanguages.begin(), kLanguages.end(), [&](const auto& l) { return l.second == name; });
}

// Splits "zh_Hant_TW" or "zh-Hant-TW" into lower-case parts.
std::vector<std::string> Parts(std::string_view code) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Running one step past the last character closes the final part: "zh_Hant_TW" is cut at 2, 7
  // and 10. Empty parts from doubled separators are dropped.
  for (std::size_t i = 0; i <= code.size(); ++i) {
    if (i == code.size() || code[i] == '_' || code[i] == '-') {
      if (i > start) parts.push_back(Lower(code.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

std::string ChineseVariant(const std::vector<std::string>& parts) {
  // Starts after the language code; the first part that decides wins, so "zh-Hant-CN" gives
  // ChineseTraditional.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "ChineseTraditional";
    if (p == "hans" || p == "cn" || p == "sg" || p == "my") return "ChineseSimplified";
  }
  return "ChineseSimplified";
}

}  // namespace

std::string FromLocale(std::string_view locale) {
  // LANGUAGE may hold a priority list "zh_CN:en"; the first non-empty entry is the user's choice.
  while (!locale.empty() && locale.front() == ':') locale.remove_prefix(1);
  std::string_view code = locale.substr(0, locale.find(':'));
  // Drop ".UTF-8" and "@euro".
  code = code.substr(0, code.find_first_of(".@"));
  // The suffix is already gone, so "C.UTF-8" also ends here.
  if (code.empty() || code == "C" || code == "POSIX") return "English";
  std::vector<std::string> parts = Parts(code);
  // A code of separators alone, such as "_", is not empty but yields no parts.
  if (parts.empty()) return "English";
  const std::string& language = parts[0];
  if (language == "zh") return ChineseVariant(parts);
  // Regions play no role here: "pt_BR" and "pt" both give Portuguese.
  for (const auto& [iso, name] : kLanguages) {
    if (language == iso) return std::string(name);
  }
  return "Unknown";
}

std::string FromEnvironment() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && value[0] != '\0') return FromLocale(value);
  }
  return "English";
}

void SetOverride(std::string_view language) {
  if (language.empty()) {
    ClearOverride();
    return;
  }
  // Names are tested first because FromLocale would lower "Japanese" to "japanese", match no code
  // and return "Unknown". The name test is case-sensitive.
  OverrideName() = IsKnownName(language) ? std::string(language) : FromLocale(language);
}

void ClearOverride() { OverrideName().clear(); }

std::string Name() { return OverrideName().empty() ? FromEnvironment() : OverrideName(); }

}  // namespace engine::SystemLanguage
