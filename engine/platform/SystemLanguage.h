// The device's language as an English name ("English", "ChineseSimplified", "Japanese", ...).
// On desktop it comes from the locale variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG, the
// first that is set and not empty; the app's --lang flag and tests can override it.
#pragma once
#include <string>
#include <string_view>

namespace engine::SystemLanguage {

/// The language the game should treat as the device's: the override if set, else the locale.
std::string Name();

/// Uses `language` instead of the environment. Accepts a name this module returns
/// ("ChineseSimplified") or a locale code ("zh_CN", "en"). Empty clears the override.
void SetOverride(std::string_view language);
void ClearOverride();

/// The language name of a locale text such as "zh_CN.UTF-8", "zh-Hant-TW", "en_US:en" or "C".
/// "C", "POSIX" and "" give "English"; a language code without a known name gives "Unknown".
/// A bare "zh" is taken as simplified Chinese.
std::string FromLocale(std::string_view locale);

/// The language name of the first set, non-empty locale variable of the environment.
std::string FromEnvironment();

}  // namespace engine::SystemLanguage
