#pragma once

#include <tuple>

#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// The interstitial advertising switch; Profile::IsInterstitialEnabled combines it with progress.
struct InterstitialConfig {
  bool Enabled = false;
  int MinPlayerLevel = 0;

  static constexpr const char* XmlName = "InterstitialConfig";
  static constexpr auto XmlFields() {
    using R = InterstitialConfig;
    return std::tuple{XmlField{"Enabled", &R::Enabled},
                      XmlField{"MinPlayerLevel", &R::MinPlayerLevel}};
  }
};

}  // namespace quill
