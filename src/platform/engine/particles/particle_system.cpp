/*
 * Simulates and draws a particle emitter. Play resets the cycle and the burst flags; each
 * AdvanceAnimation then ages and moves the living particles, removes the dead, triggers
 * sub-emitters at the places of death and finally emits new particles. New particles pass through
 * EmitAt, whether they come from the rate, a burst, a direct call or a parent's death. Draw only
 * reads the result.
 */
#include "platform/engine/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/random.hpp"

namespace quill {

namespace {

// The colour and size the curves give a particle at its age; a particle is drawn from its birth.
void ShadeByAge(const ParticleSystem& s, ParticleSystem::Particle& p) {
  // EmitAt keeps lifetime above zero, so this division is defined; living particles give a
  // fraction from 0 up to, but not including, 1.
  const float life = p.age / p.lifetime;
  const Color start = s.startColor;
  p.color = start;
  if (!s.colorOverLifetime.keys().empty()) {
    // The gradient tints the start colour channel by channel: a start alpha of 0.5 and a gradient
    // alpha of 0.5 give 0.25.
    const Color c = s.colorOverLifetime.Evaluate(life);
    p.color = {start.r * c.r, start.g * c.g, start.b * c.b, start.a * c.a};
  }
  p.size = s.startSize * (s.sizeOverLifetime.length() > 0 ? s.sizeOverLifetime.Evaluate(life) : 1);
}

}  // namespace

void ParticleSystem::OnEnable() {
  AnimationSystem::Register(this);
}

void ParticleSystem::OnDisable() {
  AnimationSystem::Unregister(this);
}

void ParticleSystem::Start() {
  // Play and Stop both set started_, so an explicit call made before Start is not overridden by
  // the automatic one.
  if (playOnAwake && !started_) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::Children() const {
  std::vector<ParticleSystem*> all;
  gameObject().GetComponentsInChildren(all, true);
  // The system itself is taken out so that callers, which handle themselves first, do not act
  // twice. They pass false on to the children because this list already covers the deeper
  // descendants.
  std::erase(all, this);
  return all;
}

void ParticleSystem::AddSubEmitterOnDeath(ParticleSystem* child, int count) {
  if (child && child != this && count > 0)
    subEmitters_.push_back({Ref<ParticleSystem>(child), count});
}

void ParticleSystem::Play(bool withChildren) {
  started_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  burstDone_.assign(bursts.size(), false);
  if (withChildren) {
    for (ParticleSystem* c : Children())
      c->Play(false);
  }
}

void ParticleSystem::Stop(bool withChildren) {
  emitting_ = false;
  started_ = true;
  if (withChildren) {
    for (ParticleSystem* c : Children())
      c->Stop(false);
  }
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) {
    for (ParticleSystem* c : Children())
      c->Clear(false);
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* c : Children())
    if (c->IsAlive(false)) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  // World-space particles keep world positions, so the emitter's origin is where its object is.
  EmitAt(worldSpace ? gameObject().position().XY() : Vector2{0, 0}, count);
}

void ParticleSystem::EmitAt(Vector2 position, int count) {
  const float base = std::atan2(direction.y, direction.x);
  // Once maxParticles is reached, the rest of the request is dropped, not queued.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float half = coneAngle * 0.5f * std::numbers::pi_v<float> / 180;
    const float angle = base + Random::Range(-half, half);
    Particle p;
    p.position = position;
    if (startRadius > 0) {
      const float a = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
      // The square root spreads particles evenly over the disc; a plain random radius would crowd
      // the centre. A value of 0.25 gives half the radius, which encloses a quarter of the area.
      const float r = startRadius * std::sqrt(Random::Value());
      p.position += Vector2{std::cos(a), std::sin(a)} * r;
    }
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
    p.lifetime = std::max(startLifetime, 1e-3f);
    ShadeByAge(*this, p);
    particles_.push_back(p);
  }
}

Vector2 ParticleSystem::ToWorld(Vector2 p) const {
  return worldSpace ? p : gameObject().TransformPoint({p.x, p.y, 0}).XY();
}

void ParticleSystem::AdvanceAnimation(float dt) {
  // Particles born this frame take their first step on the next one.
  std::vector<Vector2> deaths;
  for (auto& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Recorded in world space because the child may simulate in a different space; it is
      // converted for each child below.
      deaths.push_back(ToWorld(p.position));
      continue;
    }
    // Velocity is updated before position, so gravity already affects this step's movement.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ShadeByAge(*this, p);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  for (const auto& world : deaths) {
    for (auto& s : subEmitters_) {
      ParticleSystem* child = s.system.Get();
      if (!child) continue;
      const Vector2 at =
          child->worldSpace ? world
                            : child->gameObject().InverseTransformPoint({world.x, world.y, 0}).XY();
      child->EmitAt(at, s.count);
    }
  }
  if (emitting_) {
    const float before = cycleTime_;
    cycleTime_ += dt;
    // A one-shot system emits only up to its duration: with duration 5, a step from 4.9 to 5.2
    // counts as 0.1 seconds.
    const float end = looping ? cycleTime_ : std::min(cycleTime_, duration);
    emitDebt_ += emissionRate * (end - std::min(before, end));
    // The fraction is carried over, so low rates still emit: at 10 per second and 0.016-second
    // steps the debt grows by 0.16, and the seventh step reaches 1.12, emits one and keeps 0.12.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
    // The flags are sized when a cycle starts, so a burst appended in mid-cycle waits for the next
    // Play or loop.
    for (size_t i = 0; i < bursts.size() && i < burstDone_.size(); ++i) {
      if (!burstDone_[i] && bursts[i].time <= end) {
        burstDone_[i] = true;
        Emit(bursts[i].count);
      }
    }
    if (cycleTime_ >= duration) {
      if (looping && duration > 0) {
        // The overshoot is kept so that loops do not drift: 5.1 with duration 5 continues at 0.1.
        cycleTime_ = std::fmod(cycleTime_, duration);
        burstDone_.assign(bursts.size(), false);
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::Draw(DrawContext& context) const {
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  const Rect source = sprite ? sprite->rect : Rect{};
  const Vector2 extent = sprite ? Vector2{sprite->rect.width, sprite->rect.height} : Vector2{1, 1};
  for (const auto& p : particles_) {
    const Vector2 h = extent * (0.5f * p.size);
    const Vector2 local[4] = {{p.position.x - h.x, p.position.y - h.y},
                              {p.position.x + h.x, p.position.y - h.y},
                              {p.position.x + h.x, p.position.y + h.y},
                              {p.position.x - h.x, p.position.y + h.y}};
    Quad q;
    // Each corner is transformed on its own, so a local-space quad follows the object's transform.
    for (int i = 0; i < 4; ++i)
      q[i] = ToWorld(local[i]);
    context.DrawQuad(texture, source, q, p.color, blendMode);
  }
}

}  // namespace quill
