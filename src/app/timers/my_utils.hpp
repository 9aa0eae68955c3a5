#pragma once

#include <string>
#include <string_view>

namespace quill {

// Small text formatters for times and versions.
class MyUtils {
 public:
  // "HH:MM:SS" of the time within a day: whole days are dropped (86400 s is "00:00:00").
  // Fractions are cut off; a negative time shows as zero.
  static std::string TimeToString(float seconds);
  // "M:SS" of the whole seconds, minutes unpadded (75.9 s is "1:15"); a negative time shows
  // as zero.
  static std::string TimeToStringMS(float seconds);
  // "a.b.c[...]" as a * 10000 + b * 100 + c; fewer than three parts, or one of the three that is
  // not an integer, gives 0. Parts after the third are not read.
  static int VersionToInt(std::string_view version);
};

}  // namespace quill
