#include "app/level/daily_picture.hpp"

#include <cmath>
#include <string_view>

#include "app/localization/localization.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// A 32-bit mix (murmur's finaliser): neighbouring days land far apart.
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// The month's form of the date (the table holds twelve, January first, split by "|").
std::string DateText(int day) {
  const DateTime date{day * kSecondsPerDay};
  const std::string forms = Localization::Get(StringName::DailyDates);
  std::string_view rest = forms;
  for (int month = 1; month < date.Month(); ++month) {
    const size_t bar = rest.find('|');
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return Format(rest.substr(0, rest.find('|')), date.Day());
}

}  // namespace

int DailyPicture::DayOf(DateTime local) {
  return static_cast<int>(std::floor(local.seconds / kSecondsPerDay));
}

int DailyPicture::Today() {
  return DayOf(Device::LocalNow());
}

uint32_t DailyPicture::Seed(int day) {
  const DateTime date{day * kSecondsPerDay};
  return Mix(static_cast<uint32_t>(date.Year() * 10000 + date.Month() * 100 + date.Day()));
}

int DailyPicture::LevelFor(int day, int levelCount) {
  if (levelCount <= 1) return 0;
  return static_cast<int>(Seed(day) % static_cast<uint32_t>(levelCount));
}

std::string DailyPicture::Title(int day) {
  return Format(Localization::Get(StringName::DailyPicture), DateText(day));
}

}  // namespace quill
