#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/anim/animation_system.hpp"
#include "platform/engine/anim/skeleton_data.hpp"
#include "platform/engine/anim/track_entry.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/render/draw_context.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

// The skeletal-animation player: keyed picture parts on child objects, animated by named
// animations on numbered tracks. Tracks are applied in ascending order each frame, so a
// higher track overrides what a lower one keys and leaves the rest alone. Notifications are
// raised on the entry first, then on the player, from inside the frame's animation step (or
// from the call that replaced an entry).
class SkeletonAnimation : public Component, public FrameAnimated {
 public:
  // Loaded through SkeletonLibrary when the player wakes, unless data was set before.
  std::string skeletonName;
  float timeScale = 1;

  // Takes the data and makes (or, in a copied template, finds) one child object per part.
  void SetSkeleton(std::shared_ptr<const SkeletonData> data);
  // Through SkeletonLibrary; logs an error when there is no usable file.
  void SetSkeleton(const std::string& name);
  // Among the drawables of a camera; the parts draw in their own order inside it.
  int sortingOrder = 0;
  const SkeletonData* skeleton() const { return data_.get(); }
  // Seconds; 0 (with an error logged) for an animation the skeleton does not have.
  float AnimationDuration(const std::string& name) const;
  SceneObject* FindPart(const std::string& name) const;

  // Replaces whatever the track plays (raising its End) and clears its queue. Null, with an
  // error logged, when the skeleton has no such animation.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  // Queues after the track's last entry; on an empty track it starts after delay.
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  Event<TrackEntry&> StartEvent;
  Event<TrackEntry&> CompleteEvent;
  Event<TrackEntry&> EndEvent;

  void AdvanceAnimation(float deltaTime) override;
  // The parts in their order; a SkeletonRenderer beside the player calls it.
  void DrawParts(DrawContext& context) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };
  const SkeletonAnimationData* Find(const std::string& name) const;
  Track& TrackAt(int track);
  void Begin(Track& track, std::shared_ptr<TrackEntry> entry);
  void StartEntry(const std::shared_ptr<TrackEntry>& entry);
  void EndEntry(const std::shared_ptr<TrackEntry>& entry);
  void CompleteEntry(const std::shared_ptr<TrackEntry>& entry);
  void AdvanceTrack(int index, float dt);
  void Apply(const TrackEntry& entry);
  void BuildParts();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::map<std::string, Ref<SceneObject>> parts_;
  std::vector<Ref<SceneObject>> drawOrder_;
};

}  // namespace quill
