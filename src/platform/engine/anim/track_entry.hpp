#pragma once

#include <string>

#include "platform/engine/anim/skeleton_data.hpp"
#include "platform/engine/event.hpp"

namespace quill {

// One animation set or queued on a numbered track of a SkeletonAnimation.
class TrackEntry {
 public:
  TrackEntry(int track, const SkeletonAnimationData& animation, bool loop, float delay)
      : trackIndex(track), animation(&animation), loop(loop), delay(delay) {}
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;

  const int trackIndex;
  const SkeletonAnimationData* const animation;
  const std::string& animationName() const { return animation->name; }
  float duration() const { return animation->duration; }
  bool loop;
  // Seconds to wait before starting (after the previous entry completes, when queued).
  float delay;
  float timeScale = 1;
  // Seconds played since the start (growing past the duration while looping).
  float trackTime = 0;
  int completedLoops = 0;
  bool started = false;
  bool ended = false;

  // When the entry begins to play.
  Event<TrackEntry&> StartEvent;
  // At the end of a one-shot play and of every loop.
  Event<TrackEntry&> CompleteEvent;
  // When the entry leaves its track: played out (one-shot), replaced or cleared.
  Event<TrackEntry&> EndEvent;
};

}  // namespace quill
