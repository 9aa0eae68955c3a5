#include "platform/engine/system_language.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace quill {
namespace {

// Changes ASCII letters only, so the result does not depend on the process locale: "I" becomes "i"
// even under Turkish rules.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// ISO 639 codes (with the old ones some systems still give: iw, in) to the game's names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> kLanguages = {{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

// Traditional characters are written in Taiwan, Hong Kong and Macau, or asked for by script;
// everywhere else (and with no region at all) Chinese means the simplified script.
bool IsTraditionalChinese(const std::vector<std::string>& subtags) {
  // Compares with lowercase literals, so the subtags must have gone through Lower first.
  for (const std::string& tag : subtags) {
    if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return true;
  }
  return false;
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // The encoding and modifier ("ru_RU.UTF-8", "sr_RS@latin") never change the language.
  const size_t end = locale.find_first_of(".@");
  // With neither mark present, end is npos and substr keeps the whole name.
  const std::string_view name = locale.substr(0, end);
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= lets an empty name yield one empty part, so front() below is valid. "pt-BR" gives "pt",
  // then "br" from offset 3, and the loop ends at start 6.
  while (start <= name.size()) {
    const size_t cut = name.find_first_of("_-", start);
    const size_t stop = cut == std::string_view::npos ? name.size() : cut;
    parts.push_back(Lower(name.substr(start, stop - start)));
    start = stop + 1;
  }
  const std::string& language = parts.front();
  // "C.UTF-8" arrives here as "c", its encoding already cut off.
  if (language.empty() || language == "c" || language == "posix") return "English";
  if (language == "zh") {
    return IsTraditionalChinese({parts.begin() + 1, parts.end()}) ? "ChineseTraditional"
                                                                  : "ChineseSimplified";
  }
  // The region plays no part here: "pt_BR" and "pt_PT" both give "Portuguese".
  for (const auto& [code, english] : kLanguages) {
    if (code == language) return std::string(english);
  }
  return "Unknown";
}

namespace {
std::string FirstSet(std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}
}  // namespace

std::string SystemLanguage::EnvironmentLocale() {
  const std::string locale = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
  if (!locale.empty()) return locale;
  // LANGUAGE is a list of preferences ("eo:de_DE:fr"); the first the game has a name for wins,
  // else the first.
  const std::string list = FirstSet({"LANGUAGE"});
  std::string first;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t stop = std::min(list.find(':', start), list.size());
    const std::string entry = list.substr(start, stop - start);
    if (!entry.empty()) {
      if (FromLocale(entry) != "Unknown") return entry;
      if (first.empty()) first = entry;
    }
    start = stop + 1;
  }
  return first;
}

std::string SystemLanguage::EnvironmentFormatsLocale() {
  return FirstSet({"LC_ALL", "LC_NUMERIC", "LANG"});
}

}  // namespace quill
