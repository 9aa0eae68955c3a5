#include "session/reveal_ring.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {

// Over every group of the picture, as the found marks and the hint pointer are.
constexpr int kOverPicture = HogScene::OverPictureOrder;
constexpr float kGrowTime = 0.25f;
// The ring's circle has a radius of 52 of the art's 128 pixels; the item sits inside it.
constexpr float kArtSize = 128;
constexpr float kCircleShare = 104.0f / 128.0f;

}  // namespace

SceneObject* RevealRing::Place(HogWorld& world, const HogGroup& item) {
  SpritePtr sprite = AssetCache::LoadSprite(SpriteName);
  if (!sprite) {
    Log::Error(std::string("RevealRing: no ") + SpriteName);
    return nullptr;
  }
  SceneObject* ring = SceneObject::Create("RevealRing " + item.GroupID(), &world.gameObject());
  const Vector3 at = item.Position();
  ring->SetLocalPosition({at.x, at.y, 0});
  ring->SetLayer(world.gameObject().layer(), true);
  auto* drawn = ring->AddComponent<SpriteRenderer>();
  drawn->sprite = std::move(sprite);
  drawn->order = kOverPicture;
  auto* pulse = ring->AddComponent<RevealRing>();
  const Rect r = item.WorldRect();
  // The circle clears the mask's corners with a little room.
  const float span = std::hypot(r.width, r.height) * 1.1f;
  pulse->Diameter = std::max(span, MinDiameter);
  ring->SetLocalScale({0, 0, 1});
  return ring;
}

void RevealRing::Start() {
  Started_ = Time::time();
}

void RevealRing::Update() {
  const float t = Time::time() - Started_;
  const float grow = std::min(t / kGrowTime, 1.0f);
  const float swing = std::sin(2 * std::numbers::pi_v<float> * PulseRate * t);
  const float scale = Diameter / (kArtSize * kCircleShare) * grow * (1 + PulseAmount * swing);
  gameObject().SetLocalScale({scale, scale, 1});
  if (auto* drawn = gameObject().GetComponent<SpriteRenderer>())
    drawn->color.a = 0.8f + 0.2f * swing;
}

}  // namespace quill
