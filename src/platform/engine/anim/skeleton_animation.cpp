/*
 * Plays skeleton animations by posing child objects. SetSkeleton builds the parts, SetAnimation
 * and AddAnimation put entries on tracks, and AdvanceAnimation first moves the tracks on, raising
 * events, and then applies the poses. Event handlers may call back into the player, so the code
 * holds entries through shared pointers and looks the track up again after raising an event.
 * Tracks are added but not removed, which keeps an index valid.
 */
#include "platform/engine/anim/skeleton_animation.hpp"

#include <cmath>

#include "platform/engine/anim/animation_targets.hpp"
#include "platform/engine/anim/skeleton_library.hpp"
#include "platform/engine/anim/skeleton_part.hpp"
#include "platform/engine/anim/skeleton_renderer.hpp"
#include "platform/engine/log.hpp"

namespace quill {

void SkeletonAnimation::Awake() {
  if (!data_ && !skeletonName.empty()) SetSkeleton(skeletonName);
}

void SkeletonAnimation::OnEnable() {
  AnimationSystem::Register(this);
}

void SkeletonAnimation::OnDisable() {
  AnimationSystem::Unregister(this);
}

void SkeletonAnimation::SetSkeleton(const std::string& name) {
  skeletonName = name;
  auto data = SkeletonLibrary::Get(name);
  if (!data) {
    Log::Error("Skeleton not found: " + name);
    return;
  }
  SetSkeleton(std::move(data));
}

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
  // Ends the entries first, while data_ and the parts that handlers may look at are still the old
  // ones.
  ClearTracks();
  data_ = std::move(data);
  BuildParts();
}

void SkeletonAnimation::BuildParts() {
  parts_.clear();
  drawOrder_.clear();
  if (!data_) return;
  if (!GetComponent<SkeletonRenderer>()) gameObject().AddComponent<SkeletonRenderer>();
  for (const auto& p : data_->parts) {
    SceneObject* parent = &gameObject();
    if (!p.parent.empty()) {
      // SkeletonData::Parse accepts a parent only if it came earlier, so its object is in parts_
      // by now.
      if (SceneObject* o = FindPart(p.parent)) parent = o;
    }
    SceneObject* part = nullptr;
    for (SceneObject* child : parent->children())
      if (child->name() == p.name && !child->IsDestroyed()) part = child;
    if (!part) part = SceneObject::Create(p.name, parent);
    auto* view = part->GetComponent<SkeletonPart>();
    if (!view) view = part->AddComponent<SkeletonPart>();
    part->SetLocalPosition(p.position);
    part->SetLocalRotation(p.rotation);
    part->SetLocalScale({p.scale.x, p.scale.y, 1});
    view->color = p.color;
    view->order = p.order;
    view->SetSprite(p.sprite);
    parts_[p.name] = Ref<SceneObject>(part);
    drawOrder_.push_back(Ref<SceneObject>(part));
  }
  // Stable, so parts of equal order draw in the order of the data.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const auto& a, const auto& b) {
    return a->template GetComponent<SkeletonPart>()->order <
           b->template GetComponent<SkeletonPart>()->order;
  });
}

void SkeletonAnimation::DrawParts(DrawContext& context) const {
  for (const auto& ref : drawOrder_) {
    SceneObject* part = ref.Get();
    if (auto* view = part ? part->GetComponent<SkeletonPart>() : nullptr) view->Draw(context);
  }
}

SceneObject* SkeletonAnimation::FindPart(const std::string& name) const {
  auto it = parts_.find(name);
  return it == parts_.end() ? nullptr : it->second.Get();
}

const SkeletonAnimationData* SkeletonAnimation::Find(const std::string& name) const {
  const SkeletonAnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
  if (!a) Log::Error("Animation not found: " + name);
  return a;
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
  const SkeletonAnimationData* a = Find(name);
  return a ? a->duration : 0;
}

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
  // Growing can move the tracks, so a Track reference must not be used after an event has been
  // raised.
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  return tracks_[track];
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimationData* a = track >= 0 ? Find(name) : nullptr;
  if (!a) return nullptr;
  auto entry = std::make_shared<TrackEntry>(track, *a, loop, 0.0f);
  Track& t = TrackAt(track);
  t.queue.clear();
  // The new entry is in place before End is raised, so a handler sees it as current.
  auto old = std::move(t.current);
  t.current = entry;
  if (old) EndEntry(old);
  // An End handler may have set something else on this track already.
  if (tracks_[track].current != entry) return tracks_[track].current.get();
  StartEntry(entry);
  // Poses the parts now rather than at the next animation step.
  if (tracks_[track].current == entry) Apply(*entry);
  return entry.get();
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                            float delay) {
  const SkeletonAnimationData* a = track >= 0 ? Find(name) : nullptr;
  if (!a) return nullptr;
  auto entry = std::make_shared<TrackEntry>(track, *a, loop, std::max(delay, 0.0f));
  Track& t = TrackAt(track);
  if (t.current) {
    // A queued entry's delay starts to count once it becomes current, not from this call.
    t.queue.push_back(entry);
    return entry.get();
  }
  t.current = entry;
  if (entry->delay <= 0) {
    StartEntry(entry);
    if (tracks_[track].current == entry) Apply(*entry);
  }
  return entry.get();
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].current.get();
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  // Queued entries go without an End event, as they never became current.
  tracks_[track].queue.clear();
  if (auto old = std::move(tracks_[track].current)) EndEntry(old);
}

void SkeletonAnimation::ClearTracks() {
  // The size is read on every pass, as an End handler may add a track.
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
    ClearTrack(i);
}

void SkeletonAnimation::StartEntry(const std::shared_ptr<TrackEntry>& entry) {
  entry->started = true;
  entry->StartEvent.Invoke(*entry);
  StartEvent.Invoke(*entry);
}

void SkeletonAnimation::CompleteEntry(const std::shared_ptr<TrackEntry>& entry) {
  entry->CompleteEvent.Invoke(*entry);
  CompleteEvent.Invoke(*entry);
}

void SkeletonAnimation::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
  // End is raised at most once per entry.
  if (entry->ended) return;
  entry->ended = true;
  entry->EndEvent.Invoke(*entry);
  EndEvent.Invoke(*entry);
}

void SkeletonAnimation::AdvanceTrack(int index, float dt) {
  // Handlers may set, queue or clear anything, this track included: hold the entry and
  // re-read the track after every notification.
  auto current = [this, index] { return tracks_[index].current; };
  std::shared_ptr<TrackEntry> e = current();
  if (!e) return;
  float d = dt * timeScale * e->timeScale;
  if (!e->started) {
    if (e->delay > d) {
      e->delay -= d;
      return;
    }
    // The step's time beyond the delay counts as play: a delay of 0.3 and a step of 0.5 start the
    // entry at 0.2.
    d -= e->delay;
    e->delay = 0;
    StartEntry(e);
    if (current() != e) return;
  }
  e->trackTime += d;
  const float duration = e->duration();
  if (e->loop) {
    // With a duration of 0.5 and a track time of 1.2 two loops are done, so a long frame raises
    // Complete for each loop it passed. A zero duration completes once a frame.
    const int loops = duration > 0 ? static_cast<int>(std::floor(e->trackTime / duration))
                                   : e->completedLoops + 1;
    while (e->completedLoops < loops && current() == e) {
      ++e->completedLoops;
      CompleteEntry(e);
    }
    return;
  }
  if (e->trackTime < duration) return;
  e->trackTime = duration;
  // The entry leaves the track below, so its final pose would be lost without this.
  Apply(*e);
  e->completedLoops = 1;
  CompleteEntry(e);
  // A handler replaced or cleared the entry, and that call has already raised its End.
  if (current() != e) return;
  std::shared_ptr<TrackEntry> next;
  if (!tracks_[index].queue.empty()) {
    next = tracks_[index].queue.front();
    tracks_[index].queue.pop_front();
  }
  // The next entry is put in place before End is raised, so a handler that sets another animation
  // replaces it in the usual way. Time left over from the finished entry is dropped.
  tracks_[index].current = next;
  EndEntry(e);
  if (next && current() == next && !next->started && next->delay <= 0) {
    StartEntry(next);
    if (current() == next) Apply(*next);
  }
}

void SkeletonAnimation::AdvanceAnimation(float deltaTime) {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
    AdvanceTrack(i, deltaTime);
  // A second pass, after the tracks have moved on, so what a handler on one track changed on
  // another shows in the same frame.
  for (const auto& t : tracks_)
    if (t.current && t.current->started) Apply(*t.current);
}

void SkeletonAnimation::Apply(const TrackEntry& entry) {
  const SkeletonAnimationData& a = *entry.animation;
  float time = entry.trackTime;
  if (a.duration <= 0) {
    time = 0;
  } else if (entry.loop) {
    // A track time of 5 in a 2 second loop samples at 1.
    time = std::fmod(time, a.duration);
  } else {
    time = std::min(time, a.duration);
  }
  for (const auto& c : a.curves) {
    if (SceneObject* part = FindPart(c.part))
      AnimationTargets::Apply(*part, c.property, c.curve.Evaluate(time));
  }
  for (const auto& s : a.sprites) {
    SceneObject* part = FindPart(s.part);
    auto* view = part ? part->GetComponent<SkeletonPart>() : nullptr;
    if (!view) continue;
    // The last key at or before the time wins, so keys at 0 and 0.5 show the second at 0.7. Before
    // the first key the sprite stays as it is.
    const SkeletonSpriteKey* shown = nullptr;
    for (const auto& k : s.keys)
      if (k.time <= time) shown = &k;
    if (shown) view->SetSprite(shown->sprite);
  }
}

}  // namespace quill
