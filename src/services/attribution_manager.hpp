#pragma once

#include "platform/engine/component.hpp"

namespace quill {

// Adapter of the install-attribution service: it only hears of the level-4 milestone.
class AttributionManager : public Component {
 public:
  static constexpr int MilestoneLevel = 4;

  static AttributionManager* Instance() { return Instance_; }

  // Attaches to the profile's level changes, once.
  void Subsribe();
  void LevelChangedHandler(int level);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Subscribed_ = false;
  static inline AttributionManager* Instance_ = nullptr;
};

}  // namespace quill
