#include "differences/found_manager.hpp"

#include "app/audio/sound.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace quill {

SkeletonAnimation* FoundManager::Player() const {
  auto* player = GetComponent<SkeletonAnimation>();
  if (!player) Log::Error("FoundManager on " + gameObject().name() + " has no skeleton player");
  return player;
}

void FoundManager::OnStart() {
  SkeletonAnimation* player = Player();
  if (!player) return;
  TrackEntry* entry = player->SetAnimation(0, FoundStartAnimationName, false);
  if (!entry) return;
  // The entry belongs to the player, which may outlive this component by a moment while the
  // object is torn down; the follow-up then has nothing left to do.
  entry->EndEvent.AddOnce([player, life = player->lifetime()](TrackEntry&) {
    if (life.expired() || player->IsDestroyed()) return;
    player->SetAnimation(0, FoundIdleAnimationName, false);
  });
}

float FoundManager::GetFoundTime() const {
  SkeletonAnimation* player = Player();
  return player ? player->AnimationDuration(FoundStartAnimationName) : 0.0f;
}

void FoundManager::DelayBeforeWin(float delay, int itemID) {
  ItemWinID_ = itemID;
  if (delay == 0) Burst();
  TimeDelay = delay;
}

void FoundManager::Update() {
  if (TimeDelay <= 0) return;
  TimeDelay -= Time::deltaTime();
  if (TimeDelay <= 0) {
    TimeDelay = 0;
    Burst();
  }
}

void FoundManager::Burst() {
  Sound::PlayItem(ItemWinID_);
  Sound::PlayFoundVibro();
  if (SkeletonAnimation* player = Player()) player->SetAnimation(1, FoundEndAnimationName, false);
}

}  // namespace quill
