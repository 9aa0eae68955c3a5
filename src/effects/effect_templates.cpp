/*
 * Builds small visual effects out of engine components. Three of them are prefabs, each
 * constructed on the first call and returned by reference to the same static afterwards, with a
 * builder function that fills in a root object. The miss cross is instead added to an object the
 * caller already has, and plays a clip shared by all crosses.
 */
#include "effects/effect_templates.hpp"

#include <memory>

#include "effects/autodestroy_particle_system_component.hpp"
#include "effects/image_animation_component.hpp"
#include "effects/ui_particle_system.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/particles/particle_system.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill::EffectTemplates {
namespace {

// Over the found mark, which draws at 1000 in its picture.
constexpr int kOverMarks = 1001;

AnimationCurve Curve(std::initializer_list<std::pair<float, float>> keys,
                     KeyInterpolation interpolation = KeyInterpolation::Cubic) {
  AnimationCurve curve;
  for (const auto& [time, value] : keys)
    curve.AddKey(time, value, interpolation);
  return curve;
}

// Built once and handed out as the same pointer, so a change to the clip would show in every
// cross. The "Cross" tracks must match the child name used in AddMissCross.
std::shared_ptr<AnimationClip> MissClip() {
  static const std::shared_ptr<AnimationClip> clip = [] {
    auto c = std::make_shared<AnimationClip>("miss", 0.9f, WrapMode::Once);
    c->SetCurve("Cross", AnimatedProperty::Scale,
                Curve({{0, 0.3f}, {0.12f, 1.18f}, {0.22f, 1}, {0.9f, 1}}));
    c->SetCurve("Cross", AnimatedProperty::Rotation, Curve({{0, -25}, {0.22f, 0}, {0.9f, 0}}));
    // Full opacity until 0.55 s, then a straight fade to 0 at 0.9 s, so about half is left at
    // 0.725 s.
    c->SetCurve("", AnimatedProperty::Opacity,
                Curve({{0, 1}, {0.55f, 1}, {0.9f, 0}}, KeyInterpolation::Linear));
    // Fires at the clip's full length of 0.9 s, when the fade is complete; change both times
    // together.
    c->AddEvent(0.9f, ImageAnimationComponent::EndEventName);
    return c;
  }();
  return clip;
}

}  // namespace

const Prefab& SparkBurst() {
  static const Prefab prefab("SparkBurst", [](SceneObject& root) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->sprite = AssetCache::LoadSprite("ui/fx_spark.png");
    ps->order = kOverMarks;
    ps->looping = false;
    ps->duration = 0.05f;
    ps->emissionRate = 0;
    // With an emission rate of 0, this burst of 18 at time 0 is the only source of particles. Each
    // lives 0.7 s, after which the autodestroy component can remove the object.
    ps->bursts = {{0, 18}};
    ps->startLifetime = 0.7f;
    ps->startSpeed = 260;
    ps->startSize = 1.1f;
    ps->startRadius = 30;
    ps->coneAngle = 360;
    ps->gravity = {0, -420};
    // Alpha stays 1 until 0.45 of the lifetime, about 0.32 s, and then falls to 0.
    ps->colorOverLifetime = ColorGradient{
        {0, {1, 0.86f, 0.35f, 1}}, {0.45f, {0.55f, 0.86f, 0.5f, 1}}, {1, {0.42f, 0.8f, 0.47f, 0}}};
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.35f);
    root.AddComponent<AutodestroyParticleSystemComponent>();
  });
  return prefab;
}

const Prefab& Confetti() {
  static const Prefab prefab("Confetti", [](SceneObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 8};
    rt->anchoredPosition = {0, 20};
    auto* fx = root.AddComponent<UIParticleSystem>();
    fx->Particle = AssetCache::LoadSprite("ui/fx_confetti.png");
    fx->Duration = 1.4f;
    fx->Looping = false;
    fx->Lifetime = 3.2f;
    fx->Speed = 5;
    fx->Size = 1.4f;
    fx->Rotation = 260;
    fx->Gravity = -0.5f;
    // Over the 1.4 s duration this makes about 63 pieces; with a lifetime of 3.2 s the last ones
    // are gone roughly 4.6 s after the start.
    fx->EmissionsPerSecond = 45;
    fx->EmissionDirection = {0, -1};
    fx->EmissionAngle = 60;
    fx->ColorOverLifetime = ColorGradient{{0, {0.9f, 0.22f, 0.27f, 1}},
                                          {0.25f, {1, 0.82f, 0.4f, 1}},
                                          {0.5f, {0.42f, 0.8f, 0.47f, 1}},
                                          {0.75f, {0.3f, 0.6f, 0.95f, 1}},
                                          {1, {0.85f, 0.45f, 0.9f, 1}}};
    fx->SizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.7f);
    fx->SpeedOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.4f);
  });
  return prefab;
}

const Prefab& FlyingCoin() {
  static const Prefab prefab("FlyingCoin", [](SceneObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {56, 56};
    auto* image = Image::AddTo(rt, "ui/coin_hint.png");
    image->raycastTarget = false;
    root.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Added without a clip: the code that sends the coin off has to supply the motion.
    root.AddComponent<Animation>();
  });
  return prefab;
}

void AddMissCross(SceneObject& root) {
  RectTransform* cross = RectTransform::Create("Cross", &root, {0.5f, 0.5f}, {72, 72}, {-62, 0});
  Image::AddTo(cross, "ui/miss_cross.png")->raycastTarget = false;
  root.AddComponent<CanvasGroup>()->blocksRaycasts = false;
  auto* player = root.AddComponent<Animation>();
  // The clip's end event is named by ImageAnimationComponent, which is why that component goes on
  // the same root as the player.
  player->AddClip(MissClip(), "miss");
  player->playAutomatically = true;
  root.AddComponent<ImageAnimationComponent>();
}

}  // namespace quill::EffectTemplates
