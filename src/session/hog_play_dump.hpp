#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/component.hpp"

namespace quill {

// The "play" section of the state dump while the game screen exists: scenes, level, state,
// countdown, misses, hints, the visible dialogs, and every difference still to find with the
// screen point in each picture where a tap finds it (pixels, origin lower left, as the input
// scripts tap).
class HogPlayDump : public Component {
 public:
  static constexpr const char* SectionName = "play";
  static nlohmann::json Section();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quill
