#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

class HogGroup;
class HogWorld;

// A ring round a difference the player did not find, drawn over its picture after a lost level:
// it grows in, then pulses in size and strength until the level reloads.
class RevealRing : public Component {
 public:
  static constexpr const char* SpriteName = "ui/reveal_ring.png";
  // Pulses per second, and how far the size swings either way.
  static constexpr float PulseRate = 1.6f;
  static constexpr float PulseAmount = 0.12f;
  // The smallest ring, in picture units, so a tiny item is still ringed visibly.
  static constexpr float MinDiameter = 110;

  // A ring centred on the item in that picture, sized to its mask; null without its art.
  static SceneObject* Place(HogWorld& world, const HogGroup& item);

  // Diameter at rest, in picture units.
  float Diameter = MinDiameter;

 protected:
  void Start() override;
  void Update() override;

 private:
  float Started_ = 0;
};

}  // namespace quill
