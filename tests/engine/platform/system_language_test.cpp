// The device language from the locale variables, as the game's language choice sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/SystemLanguage.h"

namespace {

// Codes may use an underscore or a hyphen and either case. An encoding after a dot or a modifier
// after @ does not change the result: de_DE@euro is German.
TEST(SystemLanguageTest, LocaleCodesMapToLanguageNames) {
  // For Chinese, the script or region picks the variant, and a bare zh is Simplified. An empty
  // locale, C and POSIX give English, while a code outside the known ones gives Unknown. In a
  // colon list the first non-empty entry counts, so :ja:en is Japanese.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN", "ChineseSimplified"},   {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"},
      {"zh_Hans", "ChineseSimplified"}, {"zh-Hans-CN", "ChineseSimplified"},  {"zh", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},  {"zh_HK.UTF-8", "ChineseTraditional"}, {"zh_Hant", "ChineseTraditional"},
      {"zh-Hant-TW", "ChineseTraditional"}, {"ja_JP.UTF-8", "Japanese"},     {"ja", "Japanese"},
      {"en", "English"},                {"en_US.UTF-8", "English"},           {"EN_gb", "English"},
      {"C", "English"},                 {"C.UTF-8", "English"},               {"POSIX", "English"},
      {"", "English"},                  {"de_DE@euro", "German"},             {"fr_CA", "French"},
      {"pt_BR", "Portuguese"},          {"nb_NO", "Norwegian"},               {"xx_YY", "Unknown"},
      {"zh_CN:en_US:en", "ChineseSimplified"}, {":ja:en", "Japanese"},
  };
  for (const auto& [locale, name] : cases) EXPECT_EQ(engine::SystemLanguage::FromLocale(locale), name) << locale;
}

// Sets locale variables for one check and puts the old ones back.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
    for (const char* v : kVariables) {
      const char* old = std::getenv(v);
      // The value is copied at once, because a later setenv may invalidate the pointer from
      // getenv. An empty optional means "was not set", which differs from an empty string.
      saved_[v] = old ? std::optional<std::string>(old) : std::nullopt;
      auto it = values.find(v);
      if (it != values.end()) {
        ::setenv(v, it->second.c_str(), 1);
      } else {
        ::unsetenv(v);
      }
    }
  }
  ~LocaleEnvironment() {
    for (const auto& [v, old] : saved_) {
      if (old) {
        ::setenv(v.c_str(), old->c_str(), 1);
      } else {
        ::unsetenv(v.c_str());
      }
    }
  }

 private:
  // A key passed in but missing from this list is ignored: it is neither set nor restored.
  static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SystemLanguageTest, TheFirstSetVariableWins) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  };
  // LANGUAGE beats LC_ALL, and both LC_ALL and LC_MESSAGES beat LANG. An empty LANGUAGE counts as
  // not set, so the second row falls through to ja_JP.
  const Case cases[] = {
      {{{"LANGUAGE", "zh_CN:en"}, {"LC_ALL", "ja_JP"}, {"LANG", "en_US"}}, "ChineseSimplified"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "zh_TW"}}, "Japanese"},
      {{{"LC_MESSAGES", "zh_HK.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ChineseTraditional"},
      {{{"LANG", "zh_CN.UTF-8"}}, "ChineseSimplified"},
      {{{"LANG", "C.UTF-8"}}, "English"},
      {{}, "English"},
  };
  // An override would hide the variables, so none may be left from elsewhere.
  engine::SystemLanguage::ClearOverride();
  for (const Case& c : cases) {
    // Destroyed at the end of each round, so every row starts from the real environment.
    LocaleEnvironment env(c.env);
    EXPECT_EQ(engine::SystemLanguage::Name(), c.expected);
  }
}

TEST(SystemLanguageTest, OverrideTakesNamesOrCodes) {
  LocaleEnvironment env(std::map<std::string, std::string>{{"LANG", "en_US.UTF-8"}});
  engine::SystemLanguage::SetOverride("ChineseTraditional");
  EXPECT_EQ(engine::SystemLanguage::Name(), "ChineseTraditional");
  engine::SystemLanguage::SetOverride("zh_CN");
  EXPECT_EQ(engine::SystemLanguage::Name(), "ChineseSimplified");
  // English is both what LANG gives here and what FromLocale makes of an empty string.
  engine::SystemLanguage::SetOverride("");
  EXPECT_EQ(engine::SystemLanguage::Name(), "English");
  engine::SystemLanguage::SetOverride("ja");
  engine::SystemLanguage::ClearOverride();
  EXPECT_EQ(engine::SystemLanguage::Name(), "English");
}

}  // namespace
