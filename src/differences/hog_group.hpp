#pragma once

#include <array>
#include <string>
#include <vector>

#include "differences/bit_array_n.hpp"
#include "differences/difference_kind.hpp"
#include "differences/photoshop_hog.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/render/sprite.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

// One thing of a level picture that the game addresses as a unit: an item to find or a piece of
// static decoration. It sits on the group's own object, whose children are its layer objects,
// and carries the collision rectangle (world units, lower-left corner) and, for irregular
// shapes, a mask of one bit per world-unit cell: rows run up from the rectangle's bottom edge,
// cells left to right, cell (c, r) being bit c + r * width. Its name is its object's name.
class HogGroup : public Component {
 public:
  // Set up by the level builder before the group wakes.
  void Init(PhotoshopHog::GroupType groupType, int difficulty, int variant, std::string groupID);
  // A second layer of one kind is logged and the first one stays.
  void AddLayer(PhotoshopHog::LayerType layerType, SceneObject* layerGO,
                const std::string& groupName);
  // A Pixel mask without a full row, or narrower than one cell, is logged and never answers a
  // tap (the import never writes one).
  void SetHitData(PhotoshopHog::CollisionType collisionType, BitArrayN hitData, int hitDataWidth,
                  Rect worldRect);
  void Validate() const;

  // Both leave the group not tappable; whoever makes it tappable does so afterwards.
  void Show();
  void Hide();

  // Draws the group flipped left to right about its image's centre, or moved by an offset in
  // world units; its tap rectangle and mask follow what is drawn.
  void Mirror();
  void Shift(Vector2 offset);

  // A second drawing of the item, for a kind of difference that shows one (Colour, Variant):
  // its layer objects (indexed by LayerType, null where it has none; kept hidden until shown)
  // and its own tap rectangle and mask, laid out as the group's. Set up by the level builder.
  void AddLook(
      DifferenceKind kind,
      const std::array<SceneObject*, static_cast<size_t>(PhotoshopHog::LayerType::Count)>& layers,
      BitArrayN hitData, int hitDataWidth, Rect worldRect);
  bool HasLook(DifferenceKind kind) const;
  // From now on the group draws that look instead of its own layers and answers taps through
  // the look's rectangle and mask; its Position becomes the look's image's. False, and nothing
  // changes, when the group has no such look.
  bool ShowLook(DifferenceKind kind);

  // Whether a world position hits the group. Only a tappable group with collision answers, and
  // a hidden one does too. Allocates nothing unless it logs.
  bool Check(Vector2 position) const;
  // Squared distance from the position to the rectangle's centre, for a tappable, visible group
  // with collision; otherwise false with distance at the largest float.
  bool GetSquareDistance(Vector2 position, float& distance) const;
  SceneObject* GetLayer(PhotoshopHog::LayerType layer) const;

  const std::string& Name() const { return gameObject().name(); }
  PhotoshopHog::GroupType GroupType() const { return GroupType_; }
  int Difficulty() const { return Difficulty_; }
  int Variant() const { return Variant_; }
  Vector3 Position() const { return Position_; }
  const SpritePtr& Icon() const { return Icon_; }
  const std::string& GroupID() const { return ID_; }
  bool EnableCollision() const { return EnableCollision_; }
  void EnableCollision(bool enable) { EnableCollision_ = enable; }

  // The kinds of difference the item allows; missing only unless its picture says more.
  DifferenceKinds Kinds() const { return Kinds_; }
  void SetKinds(DifferenceKinds kinds) { Kinds_ = kinds; }

  bool HasCollision() const { return HasCollision_; }
  PhotoshopHog::CollisionType CollisionType() const { return CollisionType_; }
  Rect WorldRect() const { return WorldRect_; }
  const BitArrayN& HitData() const { return HitData_; }
  int HitDataWidth() const { return HitDataWidth_; }

 protected:
  // Takes the world position of the Image layer; a group without one is logged.
  void Awake() override;

 private:
  bool CheckMask(Vector2 position) const;
  void ReportNoImage(bool asError) const;

  using LayerSlots =
      std::array<Ref<SceneObject>, static_cast<size_t>(PhotoshopHog::LayerType::Count)>;
  struct Look {
    DifferenceKind Kind = DifferenceKind::Variant;
    LayerSlots Layers;
    BitArrayN HitData;
    int HitDataWidth = 0;
    Rect WorldRect;
  };

  bool EnableCollision_ = false;
  bool HasCollision_ = false;
  PhotoshopHog::CollisionType CollisionType_ = PhotoshopHog::CollisionType::None;
  Rect WorldRect_;
  BitArrayN HitData_;
  int HitDataWidth_ = 0;
  int HitRows_ = 0;
  LayerSlots Layers_;
  PhotoshopHog::GroupType GroupType_ = PhotoshopHog::GroupType::Element;
  int Difficulty_ = 0;
  int Variant_ = 0;
  Vector3 Position_;
  SpritePtr Icon_;
  std::string ID_;
  DifferenceKinds Kinds_ = kOnlyMissing;
  std::vector<Look> Looks_;
};

}  // namespace quill
