// The system language from the locale the desktop or the environment names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/device.hpp"
#include "platform/engine/system_language.hpp"

namespace quill {
namespace {

// Each row goes through FromLocale alone, with no Device or environment involved. The rows cover
// both separators (_ and -), upper-case codes, encoding and @ suffixes, and the older codes iw and
// in. For Chinese the region or script decides: TW, HK and Hant give Traditional, while a bare zh
// falls to Simplified. The row fil_PH guards against matching on two letters, which would read it
// as fi.
TEST(SystemLanguage, LocaleNamesMapToTheGamesLanguageNames) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const std::vector<Case> cases = {
      {"ru_RU.UTF-8", "Russian"},
      {"en_US", "English"},
      {"de-CH", "German"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"fr", "French"},
      {"JA_JP", "Japanese"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"nn", "Norwegian"},
      {"sr_RS@latin", "SerboCroatian"},
      {"hr_HR", "SerboCroatian"},
      {"iw_IL", "Hebrew"},
      {"in_ID", "Indonesian"},
      {"uk_UA.KOI8-U", "Ukrainian"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh-Hans-SG", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_TW", "ChineseTraditional"},
      {"zh-HK", "ChineseTraditional"},
      {"zh_Hant", "ChineseTraditional"},
      // The built-in locale speaks English; a language without a name of its own is Unknown.
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"fil_PH", "Unknown"},
      {"eo", "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemLanguage::FromLocale(c.locale), c.language) << "locale '" << c.locale << "'";
  }
}

// The variables that name the language of messages and the number format.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* value = std::getenv(v);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < kVariables.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
    Device::Reset();
  }
  static void Set(const char* all, const char* messages, const char* lang,
                  const char* numeric = nullptr, const char* language = nullptr) {
    const std::vector<const char*> values = {all, messages, lang, numeric, language};
    for (size_t i = 0; i < kVariables.size(); ++i) {
      if (values[i]) {
        ::setenv(kVariables[i], values[i], 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
  }

  static inline const std::vector<const char*> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG",
                                                             "LC_NUMERIC", "LANGUAGE"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheFirstSetVariableDecides) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
    const char* list = nullptr;  // LANGUAGE
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr, "ru_RU.UTF-8", "Russian"},
      {nullptr, "it_IT", "ru_RU.UTF-8", "Italian"},
      {"es_ES", "it_IT", "ru_RU.UTF-8", "Spanish"},
      {"de_DE", nullptr, "en_US", "German", "fr_FR"},
      // Set but empty counts as not set.
      {"", "", "ko_KR", "Korean"},
      {nullptr, nullptr, nullptr, "English"},
      // Without a locale, LANGUAGE's first entry the game knows.
      {nullptr, nullptr, nullptr, "German", "eo:de_DE:fr"},
      {nullptr, nullptr, "", "French", "fr"},
      {nullptr, nullptr, nullptr, "Unknown", "eo:tlh"},
  };
  for (const Case& c : cases) {
    Set(c.all, c.messages, c.lang, nullptr, c.list);
    Device::SetBackend(nullptr);
    Device::DetectSystemLanguage();
    EXPECT_EQ(Device::systemLanguage(), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-") << " " << (c.list ? c.list : "-");
  }
}

TEST_F(LocaleEnvironment, ABackendThatKnowsTheLocaleIsAskedFirst) {
  class Desktop : public RecordingDeviceBackend {
   public:
    std::string PreferredLocale() override { return "tr_TR"; }
    std::string FormatsLocale() override { return "pt-BR"; }
  };
  Set(nullptr, nullptr, "ru_RU.UTF-8");
  Desktop desktop;
  Device::SetBackend(&desktop);
  Device::DetectSystemLanguage();
  Device::DetectLocale();
  EXPECT_EQ(Device::systemLanguage(), "Turkish");
  EXPECT_EQ(Device::locale(), "pt_BR");

  // The headless device has no desktop to ask: the environment names the language and the
  // number format.
  RecordingDeviceBackend headless;
  Device::SetBackend(&headless);
  Device::DetectSystemLanguage();
  Device::DetectLocale();
  EXPECT_EQ(Device::systemLanguage(), "Russian");
  EXPECT_EQ(Device::locale(), "ru_RU");
  Device::SetBackend(nullptr);
}

// Numbers follow LC_ALL, LC_NUMERIC or LANG, whichever is set first, and never change the
// language; a system that names no locale keeps the English format.
TEST_F(LocaleEnvironment, TheNumberLocaleComesFromTheEnvironmentBesideTheLanguage) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* numeric;
    const char* locale;
    const char* language;
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr, "de_DE.UTF-8", nullptr, "de_DE", "German"},
      {nullptr, nullptr, "en_US.UTF-8", "fr_FR.UTF-8", "fr_FR", "English"},
      {"ru_RU.UTF-8", nullptr, "en_US", "fr_FR", "ru_RU", "Russian"},
      // Messages in Italian say nothing about how numbers are written.
      {nullptr, "it_IT", nullptr, nullptr, "en_US", "Italian"},
      {nullptr, nullptr, "C.UTF-8", nullptr, "en_US", "English"},
      {nullptr, nullptr, nullptr, nullptr, "en_US", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                 (c.lang ? c.lang : "-") + " " + (c.numeric ? c.numeric : "-"));
    Set(c.all, c.messages, c.lang, c.numeric);
    Device::Reset();
    Device::SetLocale("xx_XX");
    Device::DetectSystemLanguage();
    Device::DetectLocale();
    EXPECT_EQ(Device::locale(), c.locale);
    EXPECT_EQ(Device::systemLanguage(), c.language);
  }
  // A language given on the command line leaves the numbers to the system.
  Set(nullptr, nullptr, "de_DE.UTF-8");
  Device::SetSystemLanguage("Japanese");
  Device::DetectLocale();
  EXPECT_EQ(Device::locale(), "de_DE");
  EXPECT_EQ(Device::systemLanguage(), "Japanese");
}

}  // namespace
}  // namespace quill
