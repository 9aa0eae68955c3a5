#pragma once

#include <string>
#include <tuple>

#include "app/config/level_base_config.hpp"
#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// One configured level: its picture scene and how its differences are chosen.
struct LevelConfig {
  std::string LocationID;
  LevelBaseConfig Config;

  static constexpr const char* XmlName = "LevelConfig";
  static constexpr auto XmlFields() {
    using R = LevelConfig;
    return std::tuple{XmlField{"LocationID", &R::LocationID}, XmlField{"Config", &R::Config}};
  }
};

}  // namespace quill
