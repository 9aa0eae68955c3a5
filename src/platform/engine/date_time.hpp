#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

// A local calendar date and time, held as seconds since 1970-01-01 00:00:00 of the same
// (local) calendar. No time zone: the game only ever compares local times with each other.
struct DateTime {
  double seconds = 0;

  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            double second = 0);
  // "2026-12-23T10:15:00" (the "T" may be a space; seconds and a fraction are optional; a
  // trailing "Z" or offset is ignored, the time being local).
  static std::optional<DateTime> Parse(std::string_view text);
  std::string ToIso() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  DateTime AddSeconds(double s) const { return {seconds + s}; }
  double operator-(const DateTime& o) const { return seconds - o.seconds; }
  bool operator<(const DateTime& o) const { return seconds < o.seconds; }
  bool operator==(const DateTime&) const = default;
};

}  // namespace quill
