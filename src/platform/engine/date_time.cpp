/*
 * Converts between calendar dates and a count of seconds since 1970-01-01, and reads and writes
 * ISO text. Dates go through a day number: DaysFromCivil leads into it, CivilFromDays back out.
 * Parse ends in FromCivil, while ToIso and the field getters all take the seconds apart with
 * Split.
 */
#include "platform/engine/date_time.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quill {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no other month.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are moved down first: year -1 gives (-1 -
  // 399) / 400 = -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months run from March = 0 to February = 11, and (153 * month + 2) / 5 is the number of days
  // before the month: April gives 155 / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, which
  // therefore comes out as day 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. For day 0, doe is 135080, and (135080 - 92 + 3
  // - 0) / 365 gives year 369 of its era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

struct Parts {
  int y, mo, d, h, mi, s;
};

Parts Split(double seconds) {
  const double whole = std::floor(seconds);
  int64_t total = static_cast<int64_t>(whole);
  // Rounds down, so the remainder stays within 0 to 86399. Second -1 gives day -1 and remainder
  // 86399, which is 1969-12-31 23:59:59.
  int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  int64_t rem = total - days * 86400;
  Parts p{};
  CivilFromDays(days, p.y, p.mo, p.d);
  p.h = static_cast<int>(rem / 3600);
  p.mi = static_cast<int>((rem % 3600) / 60);
  p.s = static_cast<int>(rem % 60);
  return p;
}

// Reads exactly the given number of digits and moves pos past them; on failure pos stays where it
// was.
bool ReadInt(std::string_view text, size_t& pos, size_t digits, int& out) {
  if (pos + digits > text.size()) return false;
  // Digits only: from_chars would also take a sign ("T-1:00").
  for (size_t i = pos; i < pos + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  auto [p, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, out);
  if (ec != std::errc() || p != text.data() + pos + digits) return false;
  pos += digits;
  return true;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, double second) {
  const int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return {static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  size_t pos = 0;
  int y, mo, d, h = 0, mi = 0, s = 0;
  double frac = 0;
  // The bounds test must stand before text[pos++], as a text may end right after the digits.
  if (!ReadInt(text, pos, 4, y) || pos >= text.size() || text[pos++] != '-') return std::nullopt;
  if (!ReadInt(text, pos, 2, mo) || pos >= text.size() || text[pos++] != '-') return std::nullopt;
  if (!ReadInt(text, pos, 2, d)) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    ++pos;
    if (!ReadInt(text, pos, 2, h) || pos >= text.size() || text[pos++] != ':') {
      return std::nullopt;
    }
    if (!ReadInt(text, pos, 2, mi)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!ReadInt(text, pos, 2, s)) return std::nullopt;
      if (pos < text.size() && text[pos] == '.') {
        size_t start = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
          ++pos;
        if (pos == start) return std::nullopt;
        frac = std::stod("0." + std::string(text.substr(start, pos - start)));
      }
    }
  }
  // The rest must begin like a zone mark; it is not applied to the time.
  if (pos < text.size()) {
    const char c = text[pos];
    if (c != 'Z' && c != '+' && c != '-') return std::nullopt;
  }
  // Values below 0 cannot occur, as ReadInt takes only digits. Second 60 is accepted for leap
  // seconds and rolls over into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s + frac);
}

// Drops the fraction of a second, so parsing the result again may give a slightly earlier time.
std::string DateTime::ToIso() const {
  Parts p = Split(seconds);
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%04d-%02d-%02dT%02d:%02d:%02d", p.y, p.mo, p.d, p.h, p.mi, p.s);
  return buf;
}

int DateTime::Year() const {
  return Split(seconds).y;
}
int DateTime::Month() const {
  return Split(seconds).mo;
}
int DateTime::Day() const {
  return Split(seconds).d;
}
int DateTime::Hour() const {
  return Split(seconds).h;
}
int DateTime::Minute() const {
  return Split(seconds).mi;
}
int DateTime::Second() const {
  return Split(seconds).s;
}

}  // namespace quill
