/*
 * Turns numbers and prices into text with a locale's separators and symbol position. ForLocale
 * cleans the tag, looks it up in a constant table and copies the row it finds into a NumberFormat,
 * whose methods then do the formatting. Price builds on Fixed: digits first, then grouping, then
 * the symbol. StripZeroFraction works on finished text and needs no locale.
 */
#include "platform/engine/number_format.hpp"

#include <array>
#include <cstdio>

#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

// Separators are strings, not chars, because this one takes two bytes in UTF-8.
constexpr std::string_view kNbsp = "\u00A0";

struct Entry {
  std::string_view locale;  // a language ("de") or a whole tag ("de_CH")
  std::string_view decimal;
  std::string_view group;
  bool symbolAfter;
  bool symbolSpaced;
};

// Whole tags first: a region that writes its numbers unlike the rest of its language.
constexpr std::array<Entry, 44> kFormats = {{
    {"de_CH", ".", "\u2019", false, true}, {"it_CH", ".", "\u2019", false, true},
    {"de_AT", ",", ".", false, true},      {"pt_PT", ",", kNbsp, true, true},
    {"es_MX", ".", ",", false, false},     {"es_US", ".", ",", false, false},
    {"en_ZA", ",", kNbsp, false, false},   {"en", ".", ",", false, false},
    {"ja", ".", ",", false, false},        {"ko", ".", ",", false, false},
    {"zh", ".", ",", false, false},        {"he", ".", ",", false, false},
    {"th", ".", ",", false, false},        {"hi", ".", ",", false, false},
    {"de", ",", ".", true, true},          {"es", ",", ".", true, true},
    {"it", ",", ".", true, true},          {"pt", ",", ".", false, true},
    {"nl", ",", ".", false, true},         {"tr", ",", ".", false, false},
    {"id", ",", ".", false, false},        {"da", ",", ".", true, true},
    {"el", ",", ".", true, true},          {"ro", ",", ".", true, true},
    {"hr", ",", ".", true, true},          {"sr", ",", ".", true, true},
    {"sl", ",", ".", true, true},          {"vi", ",", ".", true, true},
    {"ru", ",", kNbsp, true, true},        {"fr", ",", kNbsp, true, true},
    {"uk", ",", kNbsp, true, true},        {"pl", ",", kNbsp, true, true},
    {"cs", ",", kNbsp, true, true},        {"sk", ",", kNbsp, true, true},
    {"sv", ",", kNbsp, true, true},        {"fi", ",", kNbsp, true, true},
    {"nb", ",", kNbsp, true, true},        {"no", ",", kNbsp, true, true},
    {"nn", ",", kNbsp, true, true},        {"hu", ",", kNbsp, true, true},
    {"bg", ",", kNbsp, true, true},        {"be", ",", kNbsp, true, true},
    {"kk", ",", kNbsp, true, true},        {"lt", ",", kNbsp, true, true},
}};

// ASCII only, and fine with the negative char values that UTF-8 bytes can have, which std::isdigit
// does not allow.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// "de-DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes empty. Letter case is kept.
std::string NormaliseLocale(std::string_view locale) {
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  std::string out(name);
  for (char& c : out)
    if (c == '-') c = '_';
  if (out == "C" || out == "POSIX") return {};
  return out;
}

NumberFormat NumberFormat::ForLocale(std::string_view locale) {
  const std::string tag = NormaliseLocale(locale);
  std::string language = tag.substr(0, tag.find('_'));
  // Only the language is lower-cased, not the tag: "DE-CH" misses the "de_CH" row and ends up with
  // "de".
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const Entry* found = nullptr;
  for (const Entry& e : kFormats) {
    if (e.locale == tag) {
      found = &e;
      break;
    }
  }
  // No row for the whole tag, so the language decides: "fr_CA" takes the "fr" row.
  if (!found) {
    for (const Entry& e : kFormats) {
      if (e.locale == language) {
        found = &e;
        break;
      }
    }
  }
  NumberFormat f;
  // An unknown or empty locale keeps the defaults of NumberFormat.
  if (found) {
    f.Decimal = found->decimal;
    f.Group = found->group;
    f.SymbolAfter = found->symbolAfter;
    f.SymbolSpaced = found->symbolSpaced;
  }
  return f;
}

std::string NumberFormat::Fixed(double value, int decimals) const {
  char text[64];
  // Negative decimals count as 0. The search below expects a '.', which snprintf writes while
  // LC_NUMERIC is the default "C".
  std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, value);
  std::string out = text;
  const size_t point = out.find('.');
  if (point != std::string::npos) out.replace(point, 1, Decimal);
  return out;
}

std::string NumberFormat::Grouped(int64_t value) const {
  return GroupThousands(value, Group);
}

// With the "de" row, 1234.5, two decimals and "€", Fixed gives "1234,50"; "1234" is grouped with
// ".", ",50" is put back, and a no-break space and the symbol follow.
std::string NumberFormat::Price(double amount, int decimals, std::string_view symbol,
                                bool symbolIsCode) const {
  std::string digits = Fixed(amount, decimals);
  // Group the whole part: what stands before the decimal separator.
  const size_t point = decimals > 0 ? digits.rfind(Decimal) : std::string::npos;
  const std::string_view text = digits;
  // text looks into digits, which stays untouched until the right-hand side is complete.
  digits = GroupDigits(text.substr(0, point), Group) +
           (point == std::string::npos ? std::string() : digits.substr(point));
  if (symbol.empty()) return digits;
  // A code such as "USD" gets the gap even where a symbol like "$" would touch the number.
  const std::string gap = SymbolSpaced || symbolIsCode ? std::string(kNbsp) : std::string();
  return SymbolAfter ? digits + gap + std::string(symbol) : std::string(symbol) + gap + digits;
}

std::string StripZeroFraction(std::string text) {
  // Starts at 1 because the character before is read too. "$5.00" becomes "$5", "1,000.00" becomes
  // "1,000", and "0.50" stays as it is.
  for (size_t at = 1; at + 2 < text.size(); ++at) {
    const char c = text[at];
    if (c != '.' && c != ',') continue;
    if (!IsDigit(text[at - 1]) || text[at + 1] != '0' || text[at + 2] != '0') continue;
    // A third digit makes it a digit group ("1,000"), not a fraction.
    if (at + 3 < text.size() && IsDigit(text[at + 3])) continue;
    text.erase(at, 3);
  }
  return text;
}

}  // namespace quill
