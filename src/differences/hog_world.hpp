#pragma once

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "differences/hog_group_pair.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/render/sprite.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

class HogGroup;

// One of the two pictures of a level: its groups, the camera that shows it, the item index,
// tap picking, and the marks and pointers placed on it. It decides nothing about what a find or
// a miss means; it raises events, and the differences screen couples the two pictures.
//
// Positions come in screen pixels (origin lower left), world units of the picture and canvas
// units (origin at the canvas centre, see LocationAPI::ScreenToCanvas).
class HogWorld : public Component {
 public:
  static constexpr int MaxFoundMarks = 5;

  // Orders found marks by the x of their world positions, smaller first; a missing mark
  // compares equal to anything.
  struct FoundComparer {
    int Compare(const SceneObject* a, const SceneObject* b) const;
    bool operator()(const SceneObject* a, const SceneObject* b) const { return Compare(a, b) < 0; }
  };

  Camera* CameraWorld = nullptr;
  // Its pixel height sets the camera's view height.
  SpritePtr BackSprite;
  // Every group in drawing order, later ones over earlier ones. Entry i of one picture is the
  // counterpart of entry i of the other.
  std::vector<HogGroup*> Groups;
  int indexFound = 0;
  std::array<Ref<SceneObject>, MaxFoundMarks> FoundMarks;
  // A pick raises PairPickedEvent instead of taking the item.
  bool PairsMode = false;
  // Build the pair index when the world wakes.
  bool Pairs = false;

  // An item was taken by a tap (canvas position) or by identifier (screen position).
  Event<HogGroup*, Vector2> ItemPickedEvent;
  Event<HogGroup*, Vector2> PairPickedEvent;
  // A tap hit no item (canvas position).
  Event<Vector2> MissedEvent;
  // An item was taken; the identifier under which the other picture finds its counterpart.
  Event<const std::string&> ItemPickedByNameEvent;

  // Lookup by item name; a name not in the index is logged and answers null.
  HogGroup* GetItem(const std::string& id) const;
  bool HasItem(const std::string& id) const;
  bool TryGetItem(const std::string& id, HogGroup*& hogGroup) const;
  // Empty unless Pairs is set.
  const std::map<std::string, HogGroupPair>& PairDictionary() const { return PairDictionary_; }

  Vector2 GetItemCanvasPosition(const std::string& id) const;
  Vector3 GetItemPosition(const HogGroup* group) const;
  bool IsVisibleObject(const std::string& id) const;

  // The tap path. Allocates nothing unless a group logs.
  HogGroup* GetHogGroup(Vector2 screenPos) const;
  // Takes the item hit and raises the events; null for a miss, after which the caller reports
  // it with MissedTap.
  HogGroup* PickItemByPosition(Vector2 pos);
  void MissedTap(Vector2 pos);
  // Name of the group hit, or empty.
  std::string GetItem(Vector2 pos) const;
  HogGroup* GetNearestHogGroup(Vector2 screenPos) const;

  void PickItemByID(const std::string& itemID);
  // The counterpart of an item taken in the other picture: marked and switched off silently,
  // so the coupling does not echo.
  void PickDoubleItemByIDHandler(const std::string& itemID);
  // The two pictures of a level as play couples them: a take in either takes the counterpart
  // of the same name in the other. Uncouple undoes it.
  static void Couple(HogWorld& first, HogWorld& second);
  static void Uncouple(HogWorld& first, HogWorld& second);
  void EnableCollision(const std::string& itemID);
  void DisableCollision(const std::string& itemID);

  void SpawnTakeEffect(Vector3 worldPos);
  Vector3 SpawnHintEffect(const std::string& itemID);
  Vector3 SpawnTutorialHintEffect(const std::string& itemID);
  Vector3 SpawnTutorialZoomEffect();
  // The closing celebration: marks burst left to right, one every 0.125 s.
  void BeforeWinHandler();

 protected:
  void Awake() override;

 private:
  HogGroup* FindItem(const std::string& id) const;
  Vector2 ToWorld(Vector2 screenPos) const;
  // A copy of the template at (x, y) under this world, on its render layer.
  SceneObject* Place(const Prefab* prefab, const char* what, Vector3 worldPos);
  Vector2 ScreenToCanvas(Vector2 screenPos) const;

  std::unordered_map<std::string, HogGroup*> Dictionary_;
  std::map<std::string, HogGroupPair> PairDictionary_;
};

}  // namespace quill
