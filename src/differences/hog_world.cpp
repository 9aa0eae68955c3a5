/*
 * Holds one picture's groups and turns taps or item IDs into picks, marks and pointers. A tap goes
 * from screen to world coordinates, finds a group, leaves a found mark, switches the item's
 * collision off and raises events. Two worlds joined by Couple mirror each other's picks through
 * the by-name event. Awake builds the ID index from Groups, so the groups must be in place before
 * it runs and lookups depend on it. Found marks fill fixed slots in order and are replayed from
 * left to right before the win.
 */
#include "differences/hog_world.hpp"

#include <algorithm>

#include "app/profile/profile.hpp"
#include "differences/found_manager.hpp"
#include "differences/hog_group.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {

int HogWorld::FoundComparer::Compare(const SceneObject* a, const SceneObject* b) const {
  if (!a || !b) return 0;
  const float ax = a->position().x, bx = b->position().x;
  return ax < bx ? -1 : (bx < ax ? 1 : 0);
}

void HogWorld::Awake() {
  indexFound = 0;
  Dictionary_.clear();
  PairDictionary_.clear();
  for (HogGroup* g : Groups) {
    // Elements are not indexed, so lookups by ID find items alone.
    if (!g || g->GroupType() != PhotoshopHog::GroupType::Item) continue;
    if (!Dictionary_.emplace(g->Name(), g).second)
      Log::Error("Item name " + g->Name() + " twice in " + gameObject().name() +
                 ": the later one is not indexed");
  }
  if (Pairs) {
    // The first item with a group ID opens a pair and the next one completes it: items a and b
    // sharing an ID become Group1 and Group2. An item without an ID joins no pair.
    for (HogGroup* g : Groups) {
      if (!g || g->GroupType() != PhotoshopHog::GroupType::Item) continue;
      if (g->GroupID().empty()) {
        Log::Error("Group ID is null <" + g->Name() + ">");
        continue;
      }
      auto it = PairDictionary_.find(g->GroupID());
      if (it == PairDictionary_.end()) {
        PairDictionary_.emplace(g->GroupID(), HogGroupPair(g, nullptr));
        continue;
      }
      if (it->second.Group2) Log::Error("Group2 is not null <" + it->second.Group2->Name() + ">");
      it->second.Group2 = g;
    }
  }
  FoundMarks = {};
}

HogGroup* HogWorld::FindItem(const std::string& id) const {
  auto it = Dictionary_.find(id);
  return it == Dictionary_.end() ? nullptr : it->second;
}

// The logging lookup, for IDs that are expected to exist; TryGetItem and HasItem stay silent on a
// miss.
HogGroup* HogWorld::GetItem(const std::string& id) const {
  HogGroup* g = FindItem(id);
  if (!g) Log::Error("No item <" + id + "> in " + gameObject().name());
  return g;
}

bool HogWorld::HasItem(const std::string& id) const {
  return FindItem(id) != nullptr;
}

bool HogWorld::TryGetItem(const std::string& id, HogGroup*& hogGroup) const {
  hogGroup = FindItem(id);
  return hogGroup != nullptr;
}

Vector2 HogWorld::ScreenToCanvas(Vector2 screenPos) const {
  return LocationAPI::ScreenToCanvasOrScreen(screenPos);
}

Vector2 HogWorld::GetItemCanvasPosition(const std::string& id) const {
  const HogGroup* g = GetItem(id);
  if (!g) return {};
  const Vector3 p = GetItemPosition(g);
  return {p.x, p.y};
}

Vector3 HogWorld::GetItemPosition(const HogGroup* group) const {
  if (!group) return {};
  if (!CameraWorld) {
    Log::Error("HogWorld " + gameObject().name() + " has no camera");
    return {};
  }
  // Goes from world to screen through this picture's camera, then from screen to canvas, so the
  // result depends on the current pan and zoom.
  const Vector2 c = ScreenToCanvas(CameraWorld->WorldToScreenPoint(group->Position()).XY());
  return {c.x, c.y, 0};
}

bool HogWorld::IsVisibleObject(const std::string& id) const {
  const HogGroup* g = GetItem(id);
  if (!g || !CameraWorld) return false;
  const Vector3 s = CameraWorld->WorldToScreenPoint(g->Position());
  // Divides by the screen size to compare with the camera's viewport. On a screen 1000 wide, x 750
  // becomes 0.75, which lies inside a viewport from 0.5 to 1. The item's position alone is tested,
  // not its extent.
  const float vx = s.x / static_cast<float>(Device::screenWidth());
  const float vy = s.y / static_cast<float>(Device::screenHeight());
  const Rect r = CameraWorld->rect();
  return vx >= r.x && vx <= r.xMax() && vy >= r.y && vy <= r.yMax();
}

// Uses the camera unchecked; both callers test it first.
Vector2 HogWorld::ToWorld(Vector2 screenPos) const {
  return CameraWorld->ScreenToWorldPoint({screenPos.x, screenPos.y, 0}).XY();
}

HogGroup* HogWorld::GetHogGroup(Vector2 screenPos) const {
  if (!CameraWorld) {
    Log::Error("HogWorld " + gameObject().name() + " has no camera");
    return nullptr;
  }
  const Vector2 p = ToWorld(screenPos);
  // Walks from the last drawn group down, so where groups overlap the top one answers.
  for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) {
    if (*it && (*it)->Check(p)) return *it;
  }
  return nullptr;
}

HogGroup* HogWorld::PickItemByPosition(Vector2 pos) {
  HogGroup* g = GetHogGroup(pos);
  const Vector2 c = ScreenToCanvas(pos);
  // The topmost group that answers decides: if it is not an item, the pick fails even when an item
  // lies beneath it.
  if (!g || g->GroupType() != PhotoshopHog::GroupType::Item) return nullptr;
  // In pairs mode a tap is merely reported: no mark is placed and the item stays tappable.
  if (PairsMode) {
    PairPickedEvent.Invoke(g, c);
    return g;
  }
  SpawnTakeEffect(g->Position());
  g->EnableCollision(false);
  ItemPickedByNameEvent.Invoke(g->GroupID());
  ItemPickedEvent.Invoke(g, c);
  return g;
}

void HogWorld::MissedTap(Vector2 pos) {
  MissedEvent.Invoke(ScreenToCanvas(pos));
}

std::string HogWorld::GetItem(Vector2 pos) const {
  const HogGroup* g = GetHogGroup(pos);
  return g ? g->Name() : std::string();
}

HogGroup* HogWorld::GetNearestHogGroup(Vector2 screenPos) const {
  if (!CameraWorld) {
    Log::Error("HogWorld " + gameObject().name() + " has no camera");
    return nullptr;
  }
  const Vector2 p = ToWorld(screenPos);
  HogGroup* best = nullptr;
  float bestDistance = 0;
  // From the top down, replacing only on a strictly smaller distance: on a tie the group drawn
  // later wins.
  for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) {
    float d = 0;
    // Groups that give no distance are passed over, so the result is null when none does.
    if (!*it || !(*it)->GetSquareDistance(p, d)) continue;
    if (!best || d < bestDistance) {
      best = *it;
      bestDistance = d;
    }
  }
  return best;
}

void HogWorld::PickItemByID(const std::string& itemID) {
  // Listeners may drop whatever list the identifier came from.
  const std::string id = itemID;
  HogGroup* g = GetItem(id);
  if (!g) return;
  SpawnTakeEffect(g->Position());
  g->EnableCollision(false);
  // Raised before ItemPickedEvent, so a coupled picture has handled its own copy by the time those
  // listeners run.
  ItemPickedByNameEvent.Invoke(id);
  const Vector2 screen =
      CameraWorld ? CameraWorld->WorldToScreenPoint(g->Position()).XY() : Vector2{};
  ItemPickedEvent.Invoke(g, screen);
}

// Repeats a pick made in the other picture. It raises no event of its own; with both worlds
// subscribed to each other, doing so would send the pick back and forth without end.
void HogWorld::PickDoubleItemByIDHandler(const std::string& itemID) {
  HogGroup* g = GetItem(itemID);
  if (!g) return;
  SpawnTakeEffect(g->Position());
  g->EnableCollision(false);
}

void HogWorld::EnableCollision(const std::string& itemID) {
  if (HogGroup* g = GetItem(itemID)) g->EnableCollision(true);
}

void HogWorld::DisableCollision(const std::string& itemID) {
  if (HogGroup* g = GetItem(itemID)) g->EnableCollision(false);
}

// Creates a copy under this world, with z flattened to 0 and the world's own layer, so it is drawn
// with this picture. Null means there was no usable template.
SceneObject* HogWorld::Place(const Prefab* prefab, const char* what, Vector3 worldPos) {
  if (!prefab || !prefab->IsValid()) {
    Log::Error(std::string("HogWorld ") + gameObject().name() + ": no " + what + " template");
    return nullptr;
  }
  SceneObject* copy = prefab->Instantiate(&gameObject(), {worldPos.x, worldPos.y, 0});
  if (copy) copy->SetLayer(gameObject().layer(), true);
  return copy;
}

void HogWorld::SpawnTakeEffect(Vector3 worldPos) {
  // Checked before anything is created: beyond the last slot no mark appears, though the callers
  // still finish the pick.
  if (indexFound >= MaxFoundMarks) return;
  LocationAPI* hub = LocationAPI::Instance();
  SceneObject* mark = Place(hub ? &hub->FoundTemplate : nullptr, "found mark", worldPos);
  if (!mark) return;
  if (auto* found = mark->GetComponent<FoundManager>()) {
    found->OnStart();
  } else {
    Log::Error("Found mark template has no FoundManager");
  }
  // A slot is used up only once a mark exists, so the filled slots stay contiguous from 0.
  FoundMarks[static_cast<size_t>(indexFound)].Reset(mark);
  ++indexFound;
}

Vector3 HogWorld::SpawnHintEffect(const std::string& itemID) {
  const HogGroup* g = GetItem(itemID);
  if (!g) return {};
  LocationAPI* hub = LocationAPI::Instance();
  const Vector3 at = g->Position();
  Place(hub ? &hub->HintEffectTemplate : nullptr, "hint pointer", at);
  // The position is returned even when no pointer could be placed.
  return {at.x, at.y, 0};
}

Vector3 HogWorld::SpawnTutorialHintEffect(const std::string& itemID) {
  const HogGroup* g = GetItem(itemID);
  if (!g) return {};
  LocationAPI* hub = LocationAPI::Instance();
  // A missing profile counts as the first level.
  const bool firstLevel = !Profile::Instance() || Profile::Data().Level == 0;
  Vector3 at = g->Position();
  // The shift is part of the returned point too: an item at (200, 300) gives (210, 220).
  if (firstLevel) at += Vector3{10, -80, 0};
  Place(hub ? (firstLevel ? &hub->TutorialHintEffectTemplate : &hub->TutorialHint2EffectTemplate)
            : nullptr,
        "tutorial tap pointer", at);
  return {at.x, at.y, 0};
}

Vector3 HogWorld::SpawnTutorialZoomEffect() {
  const HogGroup* g = GetItem("item1");
  if (!g) return {};
  LocationAPI* hub = LocationAPI::Instance();
  const Vector3 at = g->Position() + Vector3{70, -70, 0};
  Place(hub ? &hub->TutorialZoomEffectTemplate : nullptr, "tutorial zoom pointer", at);
  return {at.x, at.y, 0};
}

void HogWorld::BeforeWinHandler() {
  // Marks first, in placement order, then sorted left to right keeping that order on equal x;
  // the comparer treats a missing mark as equal to all, which is no order to sort by.
  std::vector<SceneObject*> marks;
  for (const Ref<SceneObject>& slot : FoundMarks) {
    // A slot may be unused or its mark already gone; both are left out.
    if (SceneObject* m = slot.Get()) marks.push_back(m);
  }
  if (marks.empty()) return;
  std::stable_sort(marks.begin(), marks.end(), FoundComparer{});
  const auto* first = marks.front()->GetComponent<FoundManager>();
  // With a found time of 1 second on the leftmost mark, the base is 0.5 and the marks start at
  // 0.625, 0.75, 0.875 and so on, with k counting 0, 1, 2.
  float d = first ? 0.5f * first->GetFoundTime() : 0.0f;
  int k = 0;
  for (SceneObject* m : marks) {
    d += 0.125f;
    if (auto* found = m->GetComponent<FoundManager>()) found->DelayBeforeWin(d, k);
    ++k;
  }
}

// Subscribes each world to the other, so a pick in either picture marks both.
void HogWorld::Couple(HogWorld& first, HogWorld& second) {
  first.ItemPickedByNameEvent.Add(&second, &HogWorld::PickDoubleItemByIDHandler);
  second.ItemPickedByNameEvent.Add(&first, &HogWorld::PickDoubleItemByIDHandler);
}

// Names the same object and method pairs as Couple, so both subscriptions are removed.
void HogWorld::Uncouple(HogWorld& first, HogWorld& second) {
  first.ItemPickedByNameEvent.Remove(&second, &HogWorld::PickDoubleItemByIDHandler);
  second.ItemPickedByNameEvent.Remove(&first, &HogWorld::PickDoubleItemByIDHandler);
}

}  // namespace quill
