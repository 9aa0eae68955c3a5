#pragma once

#include <vector>

#include "platform/engine/anim/animation_curve.hpp"
#include "platform/engine/anim/animation_system.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/particles/color_gradient.hpp"
#include "platform/engine/render/draw_context.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

// A small emitter. Particles leave the object's origin (within startRadius) in a cone around
// direction, fall with gravity and change colour and size over their life; every random choice
// comes from the engine generator, so a seeded run repeats. Child systems are the particle
// systems on descendant objects: Play, Stop, Clear and IsAlive include them unless told not to.
// Particles live in the object's local space (they follow it) unless worldSpace is set.
class ParticleSystem : public Component, public FrameAnimated, public Drawable {
 public:
  struct Burst {
    float time;  // seconds into each cycle
    int count;
  };
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::White();
  };

  // One cycle of emission; a looping system starts over, another stops emitting after it.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float emissionRate = 10;  // particles per second
  std::vector<Burst> bursts;
  int maxParticles = 1000;

  float startLifetime = 5;
  float startSpeed = 5;  // units per second
  float startSize = 1;   // a factor on the sprite (or units, without a sprite)
  float startRadius = 0;
  Color startColor = Color::White();
  Vector2 direction{0, 1};
  float coneAngle = 30;   // degrees, the whole opening
  Vector2 gravity{0, 0};  // units per second squared
  // Over a particle's life fraction; an empty gradient or curve changes nothing.
  ColorGradient colorOverLifetime;
  AnimationCurve sizeOverLifetime;
  bool worldSpace = false;

  SpritePtr sprite;
  BlendMode blendMode = BlendMode::Standard;
  int order = 0;

  // The child system emits count particles where each of this system's particles dies.
  void AddSubEmitterOnDeath(ParticleSystem* child, int count);

  void Play(bool withChildren = true);
  // Stops emitting; living particles play out.
  void Stop(bool withChildren = true);
  // Removes every living particle.
  void Clear(bool withChildren = true);
  // Emits count particles now, at the origin or at a point of this system's space.
  void Emit(int count);
  void EmitAt(Vector2 position, int count);

  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Still emitting or holding particles, itself or (withChildren) any child system.
  bool IsAlive(bool withChildren = true) const;

  void AdvanceAnimation(float deltaTime) override;
  void Draw(DrawContext& context) const override;
  int sortingOrder() const override { return order; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Children() const;
  Vector2 ToWorld(Vector2 p) const;

  struct SubEmitter {
    Ref<ParticleSystem> system;
    int count;
  };
  std::vector<Particle> particles_;
  std::vector<SubEmitter> subEmitters_;
  std::vector<bool> burstDone_;
  bool emitting_ = false;
  bool started_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
};

}  // namespace quill
