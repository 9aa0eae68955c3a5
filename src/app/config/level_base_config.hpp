#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "app/config/kind_mix.hpp"
#include "app/config/location_game_type.hpp"
#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// How a level's differences are chosen.
struct LevelBaseConfig {
  LocationGameType GameType = LocationGameType::Differences;
  // Per item difficulty (the index), how many items of it are drawn.
  std::vector<int> RequiredItems;
  // How many differences remain when every item of the picture is a candidate.
  int RequiredPairsItems = 0;
  // Which kinds of difference the level draws and how many of each, as kind=count words
  // ("missing=3 mirrored=1 moved=1"). Empty: each difference is any kind its item allows.
  // Differences the mix leaves unsaid are drawn that way too.
  std::string Kinds;
  // Seconds added to the game's countdown on this level, so harder levels stay fair to play.
  float TimeBonus = 0;

  // Kinds as read by the configuration's reader (MetagameConfig::ClampToValidRanges); not
  // stored, since the words are.
  KindMix Mix;

  // How many differences RequiredItems draws (at most what an int holds).
  int Differences() const {
    long long total = 0;
    for (const int count : RequiredItems)
      total = std::min<long long>(total + std::max(count, 0), std::numeric_limits<int>::max());
    return static_cast<int>(total);
  }

  static constexpr const char* XmlName = "LevelBaseConfig";
  static constexpr auto XmlFields() {
    using R = LevelBaseConfig;
    return std::tuple{XmlField{"GameType", &R::GameType},
                      XmlField{"RequiredItems", &R::RequiredItems},
                      XmlField{"RequiredPairsItems", &R::RequiredPairsItems},
                      XmlField{"Kinds", &R::Kinds}, XmlField{"TimeBonus", &R::TimeBonus}};
  }
};

}  // namespace quill
