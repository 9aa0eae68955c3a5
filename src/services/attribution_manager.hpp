#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// Adapter of the install-attribution service: it only hears of the level-4 milestone.
class AttributionManager : public Component, public SingleInstance<AttributionManager> {
 public:
  static constexpr int MilestoneLevel = 4;

  // Attaches to the profile's level changes, once.
  void Subsribe();
  void LevelChangedHandler(int level);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Subscribed_ = false;
};

}  // namespace quill
