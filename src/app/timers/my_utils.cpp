/*
 * Turns seconds into clock text and a dotted version into one integer. Both time formatters go
 * through WholeSeconds, so their divisions work on a non-negative integer; VersionToInt cuts the
 * text at its dots and hands each part to ReadInt, giving 0 as soon as one fails.
 */
#include "app/timers/my_utils.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quill {
namespace {

long long WholeSeconds(float seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  // As a float the limit rounds up to 2^63, so >= catches each value too large to convert,
  // infinity included; casting one would be undefined.
  if (seconds >= static_cast<float>(std::numeric_limits<long long>::max())) {
    return std::numeric_limits<long long>::max();
  }
  return static_cast<long long>(std::trunc(seconds));
}

// A part must be a whole 32-bit integer, as the version texts of the stores are.
bool ReadInt(std::string_view part, long long& out) {
  if (part.empty()) return false;
  if (part.front() == '+') part.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (ec != std::errc() || end != part.data() + part.size()) return false;
  out = value;
  return true;
}

}  // namespace

std::string MyUtils::TimeToString(float seconds) {
  const long long whole = WholeSeconds(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600 % 24, whole / 60 % 60,
                whole % 60);
  return text;
}

std::string MyUtils::TimeToStringMS(float seconds) {
  const long long whole = WholeSeconds(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

// "1.12.3" gives 10000 + 1200 + 3 = 11203.
int MyUtils::VersionToInt(std::string_view version) {
  long long parts[3];
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (version.empty() || version.front() != '.') return 0;
      version.remove_prefix(1);
    }
    const size_t dot = version.find('.');
    if (!ReadInt(version.substr(0, dot), parts[i])) return 0;
    // Leaves the dot in front for the next round to check, or nothing after the last part.
    version.remove_prefix(dot == std::string_view::npos ? version.size() : dot);
  }
  const long long value = parts[0] * 10000 + parts[1] * 100 + parts[2];
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return 0;
  return static_cast<int>(value);
}

}  // namespace quill
