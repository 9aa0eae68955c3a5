#pragma once

#include <tuple>
#include <vector>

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

  static constexpr const char* XmlName = "LevelBaseConfig";
  static constexpr auto XmlFields() {
    using R = LevelBaseConfig;
    return std::tuple{XmlField{"GameType", &R::GameType},
                      XmlField{"RequiredItems", &R::RequiredItems},
                      XmlField{"RequiredPairsItems", &R::RequiredPairsItems}};
  }
};

}  // namespace quill
