#pragma once

#include <string>
#include <string_view>

namespace quill {

// The device's language by the English name the game records and reports ("English",
// "Russian", "ChineseSimplified", ..., "Unknown"), worked out from a locale name as the
// operating system gives it: "ru_RU.UTF-8", "pt-BR", "zh_Hant_TW", "sr@latin".
class SystemLanguage {
 public:
  // A language the game has no name for is "Unknown". No locale at all, "C" and "POSIX" are
  // the system's built-in locale, whose messages are English.
  static std::string FromLocale(std::string_view locale);

  // The locale that decides the language of messages: LC_ALL, else LC_MESSAGES, else LANG,
  // the first that is set and not empty; when none is, the first entry of LANGUAGE's list the
  // game knows (or its first); empty when nothing is set.
  static std::string EnvironmentLocale();
  // The locale that decides how numbers are written: LC_ALL, else LC_NUMERIC, else LANG.
  static std::string EnvironmentFormatsLocale();
};

}  // namespace quill
