#include "app/level/daily_picture.hpp"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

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
  const auto floorDiv = [](int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  // Two pictures can only take turns (trading the first two places below would move the last).
  if (levelCount == 2) return day - floorDiv(day, 2) * 2;
  // The days run through the pictures in rounds of levelCount days, each round in its own
  // shuffled order, so a picture comes back only after all the others, and never on two days
  // in a row: where a round would open with the picture the last one closed on, its first two
  // trade places.
  const auto roundOrder = [levelCount](int round) {
    std::vector<int> order(static_cast<size_t>(levelCount));
    for (int i = 0; i < levelCount; ++i)
      order[static_cast<size_t>(i)] = i;
    uint32_t state = Mix(static_cast<uint32_t>(round) ^ 0x9e3779b9u);
    for (int i = levelCount - 1; i > 0; --i) {
      state = Mix(state + 0x6d2b79f5u);
      std::swap(order[static_cast<size_t>(i)], order[state % static_cast<uint32_t>(i + 1)]);
    }
    return order;
  };
  const int round = floorDiv(day, levelCount);
  const int place = day - round * levelCount;
  std::vector<int> order = roundOrder(round);
  if (order.front() == roundOrder(round - 1).back()) std::swap(order[0], order[1]);
  return order[static_cast<size_t>(place)];
}

std::string DailyPicture::Title(int day) {
  return Format(Localization::Get(StringName::DailyPicture), DateText(day));
}

}  // namespace quill
