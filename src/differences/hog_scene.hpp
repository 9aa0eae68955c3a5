#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "differences/difference_kind.hpp"
#include "differences/item_world_pair.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/render/sprite.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

class HogGroup;
struct LevelBaseConfig;
class HogWorld;

// The level assembly of a picture scene: it draws which items become this level's differences,
// shows and hides the groups of both pictures to match, and keeps the list of differences
// still to find. A difference is an item that one picture (its changed picture) leaves out,
// draws flipped or draws moved, as the item allows; it is tappable in both (a left-out item
// still answers the hit test, a flipped or moved one where it is drawn). On the first two levels,
// whose lessons point at items of the first picture, it is always the second picture that leaves
// the item out; later, the side is drawn per difference.
class HogScene : public Component, public SingleInstance<HogScene> {
 public:
  // Render layer of the second picture.
  static constexpr int LayerWorld2 = 8;
  // Sorting order of what is drawn over a picture's groups (found marks, pointers, effects): a
  // picture view keeps the groups below it as one assembled picture and draws these over it.
  static constexpr int OverPictureOrder = 1000;
  // The first levels teach tapping on an item the second picture leaves out.
  static constexpr int kLessonLevels = 2;
  static constexpr float kMinMove = kMinMoveDistance;
  static constexpr float kMaxMove = kMaxMoveDistance;

  HogWorld* World = nullptr;
  HogWorld* World2 = nullptr;
  // Pair-location mode instead of the usual one.
  bool Pairs = false;

  int TotalItems() const { return TotalItems_; }
  // A found difference's entry is null, so indexes stay stable.
  const std::vector<std::unique_ptr<ItemWorldPair>>& UIItems() const { return UIItems_; }
  int HintItemIndex() const { return HintItemIndex_; }

  // Assembles the level from GameOptions' level configuration. Once per scene load, after both
  // worlds have their cameras.
  // A daily picture (GameOptions::DailyDay) draws from its date instead of the run's sequence.
  void Generate();
  // Crosses the found item off; answers the entry that takes its place (none in this game).
  ItemWorldPair* CollectUIItem(const std::string& itemID);
  // The hint pointer on the next difference still to find, in both pictures; its position in
  // the first, or zero when nothing is left.
  Vector3 UseHint();
  Vector3 UseTutorialHint();
  Vector3 UseTutorialZoom();
  Vector3 UseTutorialZoom2();

  Vector3 HintItem(const std::string& itemID);
  void CollectUIPair(const std::string& pairID);
  void EnableUIItemsCollision();
  void DisableUIItemsCollision();
  SpritePtr GetIcon(const std::string& id) const;
  // Takes every difference still to find through the first picture, in list order.
  void Win();

  // Index of the first live entry with that ID, or -1.
  int GetUIItemIndex(const std::string& itemID) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Assemble();
  void GenerateUsual();
  void GeneratePairs();
  // Each chosen difference's kind (from those its item allows) and changed picture.
  void ChooseChanges();
  // Draws the items class by class as RequiredItems asks and gives them the kinds of the
  // level's mix: each kind from the items that allow it, the rest as their items allow.
  void DrawMix(const std::vector<std::vector<std::string>>& candidates,
               const LevelBaseConfig& base);
  // The kinds the item allows and has the drawings for.
  static DifferenceKinds DrawableKinds(const HogGroup& item);
  // One of them, at random.
  static DifferenceKind AnyKindOf(const HogGroup& item);
  void SetupDifferences();
  // Where the item can move in that picture: out of every other item's tap area, inside the
  // picture and on what it stands on; nothing when no way is clear.
  std::optional<Vector2> MoveOffset(const HogWorld& world, const HogGroup& item) const;
  bool HasLiveItem() const;
  void SwitchUIItems(bool enable);
  Vector3 TutorialTap(const char* itemID);

  int HintItemIndex_ = 0;
  int TotalItems_ = 0;
  std::vector<std::unique_ptr<ItemWorldPair>> UIItems_;
  std::vector<std::unique_ptr<ItemWorldPair>> RemainingItems_;
};

}  // namespace quill
