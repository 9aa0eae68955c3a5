/*
 * Keeps what a level group draws and where it can be tapped in step. The builder fills the layer
 * slots, hit data and looks, and Awake then takes the group's position from its Image layer.
 * Mirror, Shift and ShowLook change the drawing and the hit area together, so Check can test a
 * world position against the current rectangle and mask without knowing what was changed. Taps are
 * answered only while collision is enabled, which Awake, Show and Hide each turn off.
 */
#include "differences/hog_group.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/log.hpp"
#include "platform/engine/render/sprite_renderer.hpp"

namespace quill {
namespace {

size_t Slot(PhotoshopHog::LayerType layer) {
  return static_cast<size_t>(layer);
}
// Rejects negative values as well as Count and above, because Slot casts straight to an unsigned
// array index.
bool IsSlot(PhotoshopHog::LayerType layer) {
  return static_cast<int>(layer) >= 0 && layer < PhotoshopHog::LayerType::Count;
}

}  // namespace

void HogGroup::Init(PhotoshopHog::GroupType groupType, int difficulty, int variant,
                    std::string groupID) {
  GroupType_ = groupType;
  Difficulty_ = difficulty;
  Variant_ = variant;
  ID_ = std::move(groupID);
  Layers_ = {};
}

void HogGroup::AddLayer(PhotoshopHog::LayerType layerType, SceneObject* layerGO,
                        const std::string& groupName) {
  if (!IsSlot(layerType)) {
    Log::Error("Layer kind " + std::to_string(static_cast<int>(layerType)) + " in " + groupName +
               " is not a layer slot");
    return;
  }
  Ref<SceneObject>& slot = Layers_[Slot(layerType)];
  if (slot) {
    Log::Error("Duplicate layer in " + groupName);
    return;
  }
  slot.Reset(layerGO);
  if (layerType == PhotoshopHog::LayerType::Image && layerGO) {
    auto* renderer = layerGO->GetComponent<SpriteRenderer>();
    // Icon_ is set only here, so it keeps the first drawing's sprite even after ShowLook swaps the
    // layers.
    Icon_ = renderer ? renderer->sprite : nullptr;
  }
}

void HogGroup::SetHitData(PhotoshopHog::CollisionType collisionType, BitArrayN hitData,
                          int hitDataWidth, Rect worldRect) {
  CollisionType_ = collisionType;
  HitData_ = std::move(hitData);
  HitDataWidth_ = hitDataWidth;
  WorldRect_ = worldRect;
  HasCollision_ = true;
  // Only full rows count: 100 bits at width 30 give 3 rows, and the last 10 bits are never read. A
  // width below 1 gives 0 rows instead of dividing by zero.
  HitRows_ = hitDataWidth >= 1 ? HitData_.Length() / hitDataWidth : 0;
  if (collisionType != PhotoshopHog::CollisionType::Box && HitRows_ < 1) {
    // Name() reads the owner object's name, so a group not yet on an object is reported by its ID.
    Log::Error("Mask of " + (owner() ? Name() : ID_) + " has " + std::to_string(HitData_.Length()) +
               " bits for width " + std::to_string(hitDataWidth) +
               ": no full row, it never answers a tap");
  }
}

void HogGroup::Validate() const {
  if (!GetLayer(PhotoshopHog::LayerType::Image)) ReportNoImage(true);
}

void HogGroup::Awake() {
  EnableCollision_ = false;
  SceneObject* image = GetLayer(PhotoshopHog::LayerType::Image);
  if (!image) {
    ReportNoImage(GroupType_ == PhotoshopHog::GroupType::Item);
    return;
  }
  // Mirror flips about this point, so the Image layer has to be in its place before the group
  // wakes.
  Position_ = image->position();
}

void HogGroup::ReportNoImage(bool asError) const {
  const std::string text = Name() + " no layer Image";
  if (asError) {
    Log::Error(text);
  } else {
    Log::Warning(text);
  }
}

void HogGroup::Show() {
  for (const Ref<SceneObject>& layer : Layers_) {
    if (SceneObject* o = layer.Get()) o->SetActive(true);
  }
  gameObject().SetActive(true);
  EnableCollision_ = false;
}

void HogGroup::Hide() {
  gameObject().SetActive(false);
  EnableCollision_ = false;
}

void HogGroup::Mirror() {
  const float axis = Position_.x;
  for (const Ref<SceneObject>& layer : Layers_) {
    SceneObject* o = layer.Get();
    if (!o) continue;
    Vector3 p = o->position();
    // Reflects the layer about the axis: with the axis at 100, a layer at 130 goes to 70. Layers
    // off the axis change sides, so flipping their sprites alone would not be enough.
    p.x = 2 * axis - p.x;
    o->SetPosition(p);
    if (auto* renderer = o->GetComponent<SpriteRenderer>()) renderer->flipX = !renderer->flipX;
  }
  if (!HasCollision_) return;
  // The old right edge becomes the new left edge: with the axis at 100, a rectangle from 90 to 130
  // starts at 70 and ends at 110.
  WorldRect_.x = 2 * axis - WorldRect_.xMax();
  if (CollisionType_ == PhotoshopHog::CollisionType::Box || HitRows_ < 1) return;
  // Filled as a second array, since writing in place would overwrite cells still to be read. At
  // width 5, cell 0 of a row takes the bit of cell 4.
  BitArrayN flipped(HitData_.Length());
  for (int r = 0; r < HitRows_; ++r) {
    for (int c = 0; c < HitDataWidth_; ++c) {
      flipped.Set(c + r * HitDataWidth_, HitData_[HitDataWidth_ - 1 - c + r * HitDataWidth_]);
    }
  }
  HitData_ = std::move(flipped);
}

void HogGroup::Shift(Vector2 offset) {
  for (const Ref<SceneObject>& layer : Layers_) {
    SceneObject* o = layer.Get();
    if (!o) continue;
    const Vector3 p = o->position();
    o->SetPosition({p.x + offset.x, p.y + offset.y, p.z});
  }
  // The stored position moves too, so a later Mirror uses the axis of the moved image. The mask
  // needs no change because its cells count from the rectangle's corner.
  Position_ = {Position_.x + offset.x, Position_.y + offset.y, Position_.z};
  WorldRect_.x += offset.x;
  WorldRect_.y += offset.y;
}

void HogGroup::AddLook(
    DifferenceKind kind,
    const std::array<SceneObject*, static_cast<size_t>(PhotoshopHog::LayerType::Count)>& layers,
    BitArrayN hitData, int hitDataWidth, Rect worldRect) {
  Look look;
  look.Kind = kind;
  for (size_t i = 0; i < layers.size(); ++i) {
    look.Layers[i].Reset(layers[i]);
    if (layers[i]) layers[i]->SetActive(false);
  }
  look.HitData = std::move(hitData);
  look.HitDataWidth = hitDataWidth;
  look.WorldRect = worldRect;
  Looks_.push_back(std::move(look));
}

bool HogGroup::HasLook(DifferenceKind kind) const {
  return std::any_of(Looks_.begin(), Looks_.end(),
                     [kind](const Look& l) { return l.Kind == kind; });
}

bool HogGroup::ShowLook(DifferenceKind kind) {
  const auto look =
      std::find_if(Looks_.begin(), Looks_.end(), [kind](const Look& l) { return l.Kind == kind; });
  if (look == Looks_.end()) return false;
  // Hidden before the swap, while Layers_ still refers to the old drawing.
  for (const Ref<SceneObject>& layer : Layers_) {
    if (SceneObject* o = layer.Get()) o->SetActive(false);
  }
  // The look takes the place of the group's own drawing, so showing, flipping and moving the
  // group act on what is drawn.
  std::swap(Layers_, look->Layers);
  for (const Ref<SceneObject>& layer : Layers_) {
    if (SceneObject* o = layer.Get()) o->SetActive(true);
  }
  // Read after the swap, so it is the look's image that sets the position and the axis of a later
  // Mirror.
  if (SceneObject* image = GetLayer(PhotoshopHog::LayerType::Image)) Position_ = image->position();
  const bool enabled = EnableCollision_;
  // A look carries no collision type, so the group's own stays; going through SetHitData also
  // recomputes the row count for the new mask.
  SetHitData(CollisionType_, std::move(look->HitData), look->HitDataWidth, look->WorldRect);
  EnableCollision_ = enabled;
  // By now the entry holds the old layers and a moved-from mask, so it is dropped; each look can
  // be shown once.
  Looks_.erase(look);
  return true;
}

bool HogGroup::Check(Vector2 position) const {
  if (!HasCollision_ || !EnableCollision_) return false;
  if (!WorldRect_.Contains(position)) return false;
  if (CollisionType_ == PhotoshopHog::CollisionType::Box) return true;
  return CheckMask(position);
}

bool HogGroup::CheckMask(Vector2 position) const {
  if (HitRows_ < 1) return false;
  // Inside the rectangle both differences are >= 0, so truncation is the floor.
  int r = static_cast<int>(position.y - WorldRect_.y);
  // The rectangle may be taller than its rows: with 10 rows and a height of 10.5, a tap 10.2 above
  // the bottom gives row 10, which is pulled back to 9.
  if (r >= HitRows_) {
    Log::Warning(std::to_string(r) + " out of range " + Name());
    r = HitRows_ - 1;
  }
  int c = static_cast<int>(position.x - WorldRect_.x);
  if (c >= HitDataWidth_) {
    Log::Message(std::to_string(c) + " out of range " + Name());
    c = HitDataWidth_ - 1;
  }
  // At width 8, column 3 of row 2 reads bit 3 + 2 * 8 = 19.
  return HitData_[c + r * HitDataWidth_];
}

bool HogGroup::GetSquareDistance(Vector2 position, float& distance) const {
  // Set before the tests, so a caller looking for the nearest group can compare it even after a
  // false answer.
  distance = std::numeric_limits<float>::max();
  if (!gameObject().activeInHierarchy() || !HasCollision_ || !EnableCollision_) return false;
  // Squared distances order the same way as real ones and need no root: 3 across and 4 up gives
  // 25.
  distance = (position - WorldRect_.center()).SqrMagnitude();
  return true;
}

SceneObject* HogGroup::GetLayer(PhotoshopHog::LayerType layer) const {
  // A value that is no slot answers null, just as an empty slot does.
  if (!IsSlot(layer)) return nullptr;
  return Layers_[Slot(layer)].Get();
}

}  // namespace quill
