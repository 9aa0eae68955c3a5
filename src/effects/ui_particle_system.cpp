/*
 * Emission runs as one sequence per Play call and turns elapsed frame time into launches, giving
 * each idle pooled image its own Flight sequence. Flight then moves, scales, turns and tints that
 * image until its lifetime is over. An image's active flag is the sole record of whether it is
 * flying: Flight sets and clears it, Emission passes over images that have it, and IsAlive relies
 * on it once emission has stopped. Awake has to build the pool before Play can launch anything.
 */
#include "effects/ui_particle_system.hpp"

#include <cmath>
#include <string>

#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {
namespace {

Vector3 Turned(Vector2 v, float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}

}  // namespace

void UIParticleSystem::Awake() {
  auto* rt = GetComponent<RectTransform>();
  if (IsRandomX && rt) XRange = rt->rect().width * 0.5f;
  if (!ParticlePool.empty()) return;
  ParticlePoolPointer = 0;
  // Room for the particles alive at once plus a tenth, and one more: the defaults give 5 * 10 *
  // 1.1 = 55, so 56 images.
  const int count = static_cast<int>(Lifetime * EmissionsPerSecond * 1.1f) + 1;
  ParticlePool.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    RectTransform* prt = RectTransform::Create("Particle" + std::to_string(i), &gameObject());
    auto* image = prt->gameObject().AddComponent<Image>();
    image->sprite = Particle;
    image->raycastTarget = false;
    if (Particle) image->SetNativeSize();
    if (IsRandomColor) image->color = ColorOverLifetime.Evaluate(Random::Value());
    prt->gameObject().SetLocalPosition({0, 0, 0});
    prt->gameObject().SetLocalRotation(0);
    prt->gameObject().SetActive(false);
    ParticlePool.push_back(image);
  }
}

void UIParticleSystem::Start() {
  if (PlayOnAwake) Play();
}

void UIParticleSystem::Play() {
  IsPlaying = true;
  StartSequence(Emission());
}

bool UIParticleSystem::IsAlive() const {
  return IsPlaying || VisibleParticleCount() > 0;
}

int UIParticleSystem::VisibleParticleCount() const {
  int n = 0;
  for (const Image* p : ParticlePool)
    n += p->gameObject().activeSelf() ? 1 : 0;
  return n;
}

Sequence UIParticleSystem::Emission() {
  Playtime = 0;
  float timer = 0;
  for (;;) {
    // Clearing IsPlaying ends emission at the next pass, while particles already flying finish on
    // their own.
    if (!IsPlaying || (Playtime >= Duration && !Looping)) {
      IsPlaying = false;
      co_return;
    }
    const float dt = Time::deltaTime();
    Playtime += dt;
    timer += dt;
    // The curve scales both the usable part of the pool and the rate: at 0.5, a pool of 56 and 10
    // per second become 28 images and 5 per second.
    const float g = GenerationOverDuration.Evaluate(Duration > 0 ? Playtime / Duration : 0);
    const int n = static_cast<int>(g * static_cast<float>(ParticlePool.size()));
    const float rate = g * EmissionsPerSecond;
    if (n > 0 && rate > 0) {
      const float interval = 1 / rate;
      // A long frame can launch several, and the remainder carries over: with an interval of 0.1,
      // a timer of 0.25 launches two and keeps 0.05.
      while (timer > interval) {
        timer -= interval;
        ParticlePoolPointer = (ParticlePoolPointer + 1) % n;
        Image* particle = ParticlePool[static_cast<size_t>(n - 1 - ParticlePoolPointer)];
        // A busy image uses up its turn; no other is tried in its place.
        if (!particle->gameObject().activeSelf()) StartSequence(Flight(particle));
      }
    }
    co_await EndOfFrame();
  }
}

Sequence UIParticleSystem::Flight(Image* particle) {
  SceneObject& p = particle->gameObject();
  p.SetActive(true);
  Vector3 start{0, 0, 0};
  if (IsRandomX) start.x += Random::Range(-XRange, XRange);
  p.SetLocalPosition(start);
  // Half the cone lies on either side, so 90 degrees turns the direction by -45 to 45.
  Vector3 direction =
      Turned(EmissionDirection, Random::Range(-EmissionAngle / 2, EmissionAngle / 2));
  const float length = direction.Magnitude();
  if (length > 0) direction = direction / length;
  // Displacements are worked out on the screen and applied in the pool's own units.
  const Vector3 parentScale = gameObject().lossyScale();
  // Under a parent scale of 2, a move of 10 changes the local position by 5; a zero scale counts
  // as 1 to avoid dividing by zero.
  const float sx = parentScale.x != 0 ? parentScale.x : 1;
  const float sy = parentScale.y != 0 ? parentScale.y : 1;
  float age = 0;
  while (age < Lifetime) {
    age += Time::deltaTime();
    const float r = Lifetime > 0 ? age / Lifetime : 1;
    const Vector3 move =
        direction * (SpeedOverLifetime.Evaluate(r) * Speed) + Vector3{0, 1, 0} * (Gravity * age);
    Vector3 local = p.localPosition();
    local.x += move.x / sx;
    local.y += move.y / sy;
    p.SetLocalPosition(local);
    const float s = SizeOverLifetime.Evaluate(r) * Size;
    p.SetLocalScale({s, s, s});
    p.SetLocalRotation(Rotation * age);
    if (!IsRandomColor) particle->color = ColorOverLifetime.Evaluate(r);
    co_await EndOfFrame();
  }
  p.SetActive(false);
}

}  // namespace quill
