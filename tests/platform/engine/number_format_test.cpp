/*
 * Pins the exact text that numbers and prices take in each locale, comparing whole strings so that
 * separators, symbol placement and no-break spaces all count. ForLocale gives a formatter for a
 * locale name, which then writes plain, grouped or priced text. StripZeroFraction works on
 * finished text with no locale passed in, so it has to tell a fraction from a group by the
 * characters alone.
 */
#include "platform/engine/number_format.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

// Each locale as its players write a fraction, a big count and a price in euros.
TEST(NumberFormatTest, EachLocaleWritesNumbersAndPricesItsOwnWay) {
  struct Case {
    const char* locale;
    const char* fixed;    // 1234.5 with two decimals, ungrouped
    const char* grouped;  // 3132 and 1234567
    const char* grouped2;
    const char* price;  // 1234.5 euros
  };
  // The names mix underscores, hyphens and encoding suffixes on purpose: ForLocale must accept
  // each form.
  const Case cases[] = {
      {"en_US", "1234.50", "3,132", "1,234,567", "\u20ac1,234.50"},
      {"de_DE.UTF-8", "1234,50", "3.132", "1.234.567", "1.234,50\u00a0\u20ac"},
      {"de-CH", "1234.50", "3\u2019132", "1\u2019234\u2019567", "\u20ac\u00a01\u2019234.50"},
      {"fr_FR", "1234,50", "3\u00a0132", "1\u00a0234\u00a0567", "1\u00a0234,50\u00a0\u20ac"},
      {"ru_RU.UTF-8", "1234,50", "3\u00a0132", "1\u00a0234\u00a0567", "1\u00a0234,50\u00a0\u20ac"},
      {"pt_BR", "1234,50", "3.132", "1.234.567", "\u20ac\u00a01.234,50"},
      {"nl_NL", "1234,50", "3.132", "1.234.567", "\u20ac\u00a01.234,50"},
      {"tr_TR", "1234,50", "3.132", "1.234.567", "\u20ac1.234,50"},
      {"ja_JP", "1234.50", "3,132", "1,234,567", "\u20ac1,234.50"},
      {"ko_KR", "1234.50", "3,132", "1,234,567", "\u20ac1,234.50"},
      // The system's built-in locale, none at all and an unknown one write the English way.
      {"C", "1234.50", "3,132", "1,234,567", "\u20ac1,234.50"},
      {"", "1234.50", "3,132", "1,234,567", "\u20ac1,234.50"},
      {"xx_YY", "1234.50", "3,132", "1,234,567", "\u20ac1,234.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const NumberFormat f = NumberFormat::ForLocale(c.locale);
    EXPECT_EQ(f.Fixed(1234.5, 2), c.fixed);
    EXPECT_EQ(f.Grouped(3132), c.grouped);
    EXPECT_EQ(f.Grouped(1234567), c.grouped2);
    EXPECT_EQ(f.Price(1234.5, 2, "\u20ac"), c.price);
  }
}

TEST(NumberFormatTest, PricesInWholeUnitsCodesAndSigns) {
  const NumberFormat de = NumberFormat::ForLocale("de_DE");
  const NumberFormat en = NumberFormat::ForLocale("en_US");
  EXPECT_EQ(en.Price(1000, 0, "\u20a9"), "\u20a91,000");
  // Three digits form a single group, so no separator appears.
  EXPECT_EQ(en.Price(999, 0, "\u20a9"), "\u20a9999");
  // A code is set apart from the amount even where a symbol is not.
  EXPECT_EQ(en.Price(4.5, 2, "CHF", true), "CHF\u00a04.50");
  EXPECT_EQ(de.Price(4.5, 2, "CHF", true), "4,50\u00a0CHF");
  // With no symbol the no-break space goes too, leaving nothing after the digits.
  EXPECT_EQ(de.Price(0.99, 2, ""), "0,99");
  // Rounded to the nearest hundredth, not cut: .567 becomes .57.
  EXPECT_EQ(en.Fixed(-1234.567, 2), "-1234.57");
  EXPECT_EQ(en.Price(-1234.5, 2, ""), "-1,234.50");
  // Past what a 64-bit count holds, the whole part still groups.
  EXPECT_EQ(en.Price(1e20, 0, "$"), "$100,000,000,000,000,000,000");
  EXPECT_EQ(de.Fixed(3.2, 0), "3");
}

TEST(NumberFormatTest, OnlyAZeroFractionIsStripped) {
  struct Case {
    const char* text;
    const char* stripped;
  };
  const Case cases[] = {
      {"$2.00", "$2"},
      {"\u20ac1,00", "\u20ac1"},
      {"1,00\u00a0\u20ac", "1\u00a0\u20ac"},
      {"1.000,00 kr", "1.000 kr"},
      {"$1,000.00", "$1,000"},
      {"\u20a91,000", "\u20a91,000"},
      {"\u20a910,000", "\u20a910,000"},
      {"$0.99", "$0.99"},
      {"$2.50", "$2.50"},
      {"$2.005", "$2.005"},
      {"1.00 CHF", "1 CHF"},
      {".00", ".00"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StripZeroFraction(c.text), c.stripped) << c.text;
}

TEST(NumberFormatTest, LocaleNamesAreBroughtToOneForm) {
  EXPECT_EQ(NormaliseLocale("de_DE.UTF-8"), "de_DE");
  EXPECT_EQ(NormaliseLocale("pt-BR"), "pt_BR");
  EXPECT_EQ(NormaliseLocale("sr_RS@latin"), "sr_RS");
  // "C" and "POSIX" name no language, so they give the same empty result as an empty name.
  EXPECT_EQ(NormaliseLocale("C.UTF-8"), "");
  EXPECT_EQ(NormaliseLocale("POSIX"), "");
  EXPECT_EQ(NormaliseLocale(""), "");
}

}  // namespace
}  // namespace quill
