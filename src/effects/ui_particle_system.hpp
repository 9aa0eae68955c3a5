#pragma once

#include <vector>

#include "platform/engine/anim/animation_curve.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/particles/color_gradient.hpp"
#include "platform/engine/render/sprite.hpp"
#include "platform/engine/sequence.hpp"

namespace quill {

class Image;

// A particle emitter inside the user interface: its particles are UI images from a pool of
// hidden children built once, so they draw in the canvas's order among the other controls.
// A particle moves a fixed distance per frame (not per second), as the effects were tuned
// that way.
class UIParticleSystem : public Component {
 public:
  SpritePtr Particle;
  float Duration = 5;
  bool Looping = true;
  float Lifetime = 5;
  // Distance per frame along the particle's direction, before SpeedOverLifetime.
  float Speed = 5;
  float Size = 1;
  // Degrees per second.
  float Rotation = 0;
  bool PlayOnAwake = true;
  // Vertical drift per frame, times the particle's age.
  float Gravity = -9.81f;
  float EmissionsPerSecond = 10;
  AnimationCurve GenerationOverDuration = AnimationCurve::Constant(1);
  Vector2 EmissionDirection{0, 1};
  // Degrees, the whole width of the cone of directions.
  float EmissionAngle = 90;
  ColorGradient ColorOverLifetime;
  AnimationCurve SizeOverLifetime = AnimationCurve::Constant(1);
  AnimationCurve SpeedOverLifetime = AnimationCurve::Constant(1);
  bool IsRandomColor = true;
  bool IsRandomX = true;

  bool IsPlaying = false;
  float Playtime = 0;
  std::vector<Image*> ParticlePool;
  int ParticlePoolPointer = 0;
  float XRange = 0;

  // Starts an emission; one already running goes on beside it, on the same pool.
  void Play();
  // Emitting, or some particle still in flight.
  bool IsAlive() const;
  int VisibleParticleCount() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Sequence Emission();
  Sequence Flight(Image* particle);
};

}  // namespace quill
