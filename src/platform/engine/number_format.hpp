#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// How a locale ("de_DE", "pt-BR", "ru_RU.UTF-8") writes numbers and prices, as the platforms'
// culture tables write them for the game's languages and their neighbours: the decimal and
// digit-group separators, and on which side of the amount a currency symbol goes. A locale
// the table does not know writes numbers the English way.
struct NumberFormat {
  std::string Decimal = ".";
  std::string Group = ",";
  // "0,99 €" rather than "€0.99".
  bool SymbolAfter = false;
  // A no-break space between symbol and amount ("€ 0,99", "0,99 €").
  bool SymbolSpaced = false;

  static NumberFormat ForLocale(std::string_view locale);

  // Exactly `decimals` fraction digits, without grouping ("f2": 1234.5 -> "1234,50").
  std::string Fixed(double value, int decimals) const;
  // 1234567 -> "1.234.567".
  std::string Grouped(int64_t value) const;
  // The amount grouped with `decimals` fraction digits and the symbol on its side. A currency
  // code in place of a symbol ("CHF") is always set apart by a space.
  std::string Price(double amount, int decimals, std::string_view symbol,
                    bool symbolIsCode = false) const;
};

// The locale a number locale name boils down to: "de_DE.UTF-8" -> "de_DE", "pt-BR" -> "pt_BR";
// empty for none, "C" and "POSIX" (the system's built-in locale).
std::string NormaliseLocale(std::string_view locale);

// Takes a zero fraction off a price text: "$2.00" -> "$2", "1.000,00 kr" -> "1.000 kr". Only
// two zeros after a separator that end the number count: "₩1,000" stays as it is.
std::string StripZeroFraction(std::string text);

}  // namespace quill
