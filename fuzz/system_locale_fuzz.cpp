// The locale name comes from the desktop or the environment. Whatever it holds, the language
// worked out from it is one of the names the game records and reports.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/system_language.hpp"

// The fuzzer calls this over and over in one process, each time with new bytes. Returning 0 says
// only that the input was handled; a failure is reported by ending the process, so the input that
// caused it can be kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the set is built on the first call and reused by later ones. Matching is exact and
  // case-sensitive: "German" passes, while "german" or an empty name would trap. "Unknown" is a
  // member, so a locale that matches no language may be answered with it. A new name returned by
  // FromLocale has to be added here too, or the first input that produces it stops the run.
  static const std::set<std::string> kNames = {"Afrikaans",
                                               "Arabic",
                                               "Basque",
                                               "Belarusian",
                                               "Bulgarian",
                                               "Catalan",
                                               "Chinese",
                                               "Czech",
                                               "Danish",
                                               "Dutch",
                                               "English",
                                               "Estonian",
                                               "Faroese",
                                               "Finnish",
                                               "French",
                                               "German",
                                               "Greek",
                                               "Hebrew",
                                               "Hungarian",
                                               "Icelandic",
                                               "Indonesian",
                                               "Italian",
                                               "Japanese",
                                               "Korean",
                                               "Latvian",
                                               "Lithuanian",
                                               "Norwegian",
                                               "Polish",
                                               "Portuguese",
                                               "Romanian",
                                               "Russian",
                                               "SerboCroatian",
                                               "Slovak",
                                               "Slovenian",
                                               "Spanish",
                                               "Swedish",
                                               "Thai",
                                               "Turkish",
                                               "Ukrainian",
                                               "Vietnamese",
                                               "ChineseSimplified",
                                               "ChineseTraditional",
                                               "Unknown"};
  // The view covers exactly size bytes with no terminator after them, and may hold zero bytes or
  // be empty. FromLocale therefore has to go by the view's length, not look for an ending zero.
  const std::string_view locale(reinterpret_cast<const char*>(data), size);
  // In a set count is 0 or 1, so the trap fires exactly when the name is not listed.
  if (!kNames.count(quill::SystemLanguage::FromLocale(locale))) __builtin_trap();
  return 0;
}
