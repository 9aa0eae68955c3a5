/*
 * Builds a find-the-difference level from two matching pictures, then answers what play asks of
 * it: which entry was found, where a hint points, what is left. Generate runs Assemble, which
 * fills RemainingItems_ with drawn entries; SetupDifferences then applies each entry's change to
 * one picture and moves it to UIItems_, the list that collecting, hints and winning work on. The
 * two Groups lists run in parallel, index by index, and an item is looked up by the same ID in
 * both pictures. Random draws happen in a fixed order, so reordering them changes what a seeded
 * level shows.
 */
#include "differences/hog_scene.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "app/level/daily_picture.hpp"
#include "app/level/game_options.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_world.hpp"
#include "differences/photoshop_hog.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"

namespace quill {

void HogScene::Awake() {
  if (Instance() && Instance() != this) Log::Error("HogScene already exits");
  ClaimInstance();
}

void HogScene::OnDestroy() {
  ReleaseInstance();
}

void HogScene::Generate() {
  const int day = GameOptions::DailyDay();
  // Day zero means an ordinary level, which draws straight from the running random sequence.
  if (!day) {
    Assemble();
    return;
  }
  // The daily's differences come from its date alone, the same for every player; the run's own
  // random sequence carries on afterwards as if nothing had been drawn.
  const Random::State saved = Random::GetState();
  // Assemble makes all its draws between this seeding and the restore below, down to the move
  // directions picked in MoveOffset. A draw placed after the restore would no longer follow from
  // the date.
  Random::InitState(DailyPicture::Seed(day));
  Assemble();
  Random::SetState(saved);
}

void HogScene::Assemble() {
  // Cleared before the checks below, so a scene that lacks a picture ends with empty lists and a
  // total of zero, not with leftovers of an earlier assembly.
  HintItemIndex_ = 0;
  RemainingItems_.clear();
  UIItems_.clear();
  TotalItems_ = 0;
  if (!World || !World2) {
    Log::Error("HogScene " + gameObject().name() + " needs both pictures to assemble a level");
    return;
  }
  // Unequal lists do not stop the level, because both generators run to the shorter length. With
  // 12 and 10 groups, indexes 0 to 9 are used and the last two of the longer list are neither
  // shown nor hidden here.
  if (World->Groups.size() != World2->Groups.size()) {
    Log::Error("HogScene " + gameObject().name() + ": the pictures hold " +
               std::to_string(World->Groups.size()) + " and " +
               std::to_string(World2->Groups.size()) +
               " groups; only those both have are assembled");
  }
  if (Pairs) {
    GeneratePairs();
  } else {
    GenerateUsual();
  }
}

// Sorts the items into one candidate list per difficulty, then fills RemainingItems_ from those
// lists. Type, difficulty and name are read from the first picture's group; the group at the same
// index in the second picture follows it.
void HogScene::GenerateUsual() {
  const LevelBaseConfig& base = GameOptions::LevelBaseConfig();
  constexpr int kClasses = PhotoshopHog::MaxItemDifficulty;
  std::vector<std::vector<std::string>> candidates(kClasses);
  const size_t n = std::min(World->Groups.size(), World2->Groups.size());
  for (size_t i = 0; i < n; ++i) {
    HogGroup* g1 = World->Groups[i];
    HogGroup* g2 = World2->Groups[i];
    if (!g1 || !g2) continue;
    // Elements are shown in both pictures and never become candidates.
    if (g1->GroupType() == PhotoshopHog::GroupType::Element) {
      g1->Show();
      g2->Show();
      continue;
    }
    const int d = g1->Difficulty();
    // Difficulty indexes both candidates and RequiredItems, and the latter may be shorter, so both
    // bounds are needed. With three counts configured, an item of difficulty 3 is unknown and gets
    // hidden.
    const bool known = d >= 0 && d < kClasses && d < static_cast<int>(base.RequiredItems.size());
    if (!known) {
      Log::Warning("Item " + g1->Name() + " of difficulty " + std::to_string(d) +
                   " has no count in the level's RequiredItems: hidden");
    }
    // Hiding in both pictures keeps them alike. With RequiredItems {2, 0, 1}, items of difficulty
    // 1 vanish from both, while all those of difficulty 0 are shown even though two at most become
    // differences.
    if (!known || base.RequiredItems[static_cast<size_t>(d)] <= 0) {
      g1->Hide();
      g2->Hide();
      continue;
    }
    g1->Show();
    g2->Show();
    candidates[static_cast<size_t>(d)].push_back(g1->Name());
  }

  const int classes = std::min(static_cast<int>(base.RequiredItems.size()), kClasses);
  for (int k = 0; k < classes; ++k) {
    const int want = base.RequiredItems[static_cast<size_t>(k)];
    const int have = static_cast<int>(candidates[static_cast<size_t>(k)].size());
    // A shortage is reported but does not stop the level: asking for 3 where the picture has 2
    // yields 2, since the draws below end when a class runs out.
    if (want > have) {
      Log::Error("Level asks " + std::to_string(want) + " items of difficulty " +
                 std::to_string(k) + " but the picture has " + std::to_string(have));
    }
  }
  // Lesson levels take neither the mix nor ChooseChanges, so their entries keep the kind and
  // changed picture that a new ItemWorldPair starts with.
  const bool lesson = GameOptions::LevelIndex() < kLessonLevels;
  if (!lesson && !base.Mix.Counts.empty()) {
    DrawMix(candidates, base);
  } else {
    for (int k = 0; k < classes; ++k) {
      std::vector<std::string>& list = candidates[static_cast<size_t>(k)];
      const int want = base.RequiredItems[static_cast<size_t>(k)];
      // Draws without replacement: the chosen name is erased from its class, so one item cannot
      // become two differences.
      for (int j = 0; j < want && !list.empty(); ++j) {
        const int index = Random::Range(0, static_cast<int>(list.size()));
        RemainingItems_.push_back(
            std::make_unique<ItemWorldPair>(list[static_cast<size_t>(index)], World, "", ""));
        list.erase(list.begin() + index);
      }
    }
    // Drawn after every item is chosen, so a seed chooses the same items as it always has.
    if (!lesson) ChooseChanges();
  }
  // Has to be counted here, because SetupDifferences empties RemainingItems_ into UIItems_.
  TotalItems_ = static_cast<int>(RemainingItems_.size());
  if (base.GameType == LocationGameType::Differences) {
    SetupDifferences();
  } else {
    Log::Error("Not implemented!");
  }
}

// Takes each item of the first picture as an entry, then thins the list to the configured number.
// Other game types leave before anything is added, so their lists stay empty.
void HogScene::GeneratePairs() {
  const LevelBaseConfig& base = GameOptions::LevelBaseConfig();
  if (base.GameType != LocationGameType::Differences) return;
  const size_t n = std::min(World->Groups.size(), World2->Groups.size());
  for (size_t i = 0; i < n; ++i) {
    HogGroup* g1 = World->Groups[i];
    if (!g1 || g1->GroupType() != PhotoshopHog::GroupType::Item) continue;
    g1->Show();
    if (HogGroup* g2 = World2->Groups[i]) g2->Show();
    RemainingItems_.push_back(
        std::make_unique<ItemWorldPair>(g1->Name(), World, g1->GroupID(), ""));
  }
  // Removing at random instead of picking keeps the survivors in picture order. With 8 items and 5
  // required, three draws are made; with 5 or fewer, none.
  while (static_cast<int>(RemainingItems_.size()) > base.RequiredPairsItems) {
    const int index = Random::Range(0, static_cast<int>(RemainingItems_.size()));
    RemainingItems_.erase(RemainingItems_.begin() + index);
  }
  TotalItems_ = static_cast<int>(RemainingItems_.size());
  SetupDifferences();
}

void HogScene::ChooseChanges() {
  for (const std::unique_ptr<ItemWorldPair>& entry : RemainingItems_) {
    HogGroup* item = nullptr;
    // An entry whose item cannot be found keeps its default kind and side, and uses no random
    // draw.
    if (!World->TryGetItem(entry->ID, item) || !item) continue;
    // The kind is drawn before the side, two draws per entry in list order; a seeded level depends
    // on that order.
    entry->Kind = AnyKindOf(*item);
    entry->Changed = Random::Range(0, 2) == 0 ? ChangedPicture::First : ChangedPicture::Second;
  }
}

// Narrows the item's allowed kinds to those that can be shown, as a bit set that DrawMix can test
// against a mask.
DifferenceKinds HogScene::DrawableKinds(const HogGroup& item) {
  DifferenceKinds kinds = 0;
  for (const DifferenceKind kind : KindsOf(item.Kinds())) {
    // A recolour or a second version needs the drawing the import made for it.
    if (!HasLook(kind) || item.HasLook(kind)) kinds |= KindBit(kind);
  }
  return kinds;
}

DifferenceKind HogScene::AnyKindOf(const HogGroup& item) {
  std::vector<DifferenceKind> allowed = KindsOf(DrawableKinds(item));
  // The fallback keeps the list non-empty, so the range below is valid and exactly one draw is
  // made whatever the item allows.
  if (allowed.empty()) allowed.push_back(DifferenceKind::Missing);
  return allowed[static_cast<size_t>(Random::Range(0, static_cast<int>(allowed.size())))];
}

// Works in three stages: try to place the requested kinds all together, otherwise place them one
// kind at a time, then fill the remaining room with whatever the items allow. The class limits in
// room hold through all three.
void HogScene::DrawMix(const std::vector<std::vector<std::string>>& candidates,
                       const LevelBaseConfig& base) {
  struct Candidate {
    HogGroup* item;
    int difficulty;
  };
  const int classes = static_cast<int>(std::min(base.RequiredItems.size(), candidates.size()));
  std::vector<int> room(static_cast<size_t>(classes), 0);
  std::vector<Candidate> pool;
  for (int k = 0; k < classes; ++k) {
    // Room is how many items a class can still give. With RequiredItems {3, 2} and 5 and 1
    // candidates, room is {3, 1} and left becomes 4.
    room[static_cast<size_t>(k)] =
        std::min(base.RequiredItems[static_cast<size_t>(k)],
                 static_cast<int>(candidates[static_cast<size_t>(k)].size()));
    for (const std::string& name : candidates[static_cast<size_t>(k)]) {
      if (HogGroup* item = World->GetItem(name)) pool.push_back({item, k});
    }
  }
  int left = 0;
  // A negative count adds nothing here, so it cannot eat into the room of other classes.
  for (const int r : room)
    left += std::max(r, 0);

  const std::string level = GameOptions::LocationSceneName();
  std::vector<std::pair<DifferenceKind, int>> asked;
  for (const KindCount& count : base.Mix.Counts) {
    if (const std::optional<DifferenceKind> kind = DifferenceKindNamed(count.Kind)) {
      asked.push_back({*kind, count.Count});
    } else if (count.Count > 0) {
      Log::Warning("Level " + level + " asks " + std::to_string(count.Count) + " \"" + count.Kind +
                   "\" differences, a kind this game does not draw: they are drawn as their "
                   "items allow");
    }
  }
  // The subtle kinds first: few items allow them, while nearly every item may go missing.
  std::stable_partition(asked.begin(), asked.end(),
                        [](const auto& a) { return a.first != DifferenceKind::Missing; });

  std::vector<std::pair<int, std::unique_ptr<ItemWorldPair>>> drawn;
  // Turns a pool item into an entry and updates pool, room and left together. The erase shifts
  // later indexes down, so indexes collected before a call may be stale after it.
  auto take = [&](size_t at, DifferenceKind kind) {
    const Candidate c = pool[at];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    auto entry = std::make_unique<ItemWorldPair>(c.item->Name(), World, "", "");
    entry->Kind = kind;
    entry->Changed = Random::Range(0, 2) == 0 ? ChangedPicture::First : ChangedPicture::Second;
    drawn.push_back({c.difficulty, std::move(entry)});
    --room[static_cast<size_t>(c.difficulty)];
    --left;
  };
  // Lists the pool indexes whose class still has room and whose item can show at least one wanted
  // kind.
  auto open = [&](DifferenceKinds wanted) {
    std::vector<size_t> at;
    for (size_t i = 0; i < pool.size(); ++i) {
      if (room[static_cast<size_t>(pool[i].difficulty)] > 0 &&
          (DrawableKinds(*pool[i].item) & wanted))
        at.push_back(i);
    }
    return at;
  };
  // A kind's item taken by another kind can leave it none where another choice would have fitted
  // both, so the whole mix is placed at once (a search over the items in random order); only a
  // mix the picture cannot meet is drawn kind by kind, with what falls short logged.
  std::vector<DifferenceKind> units;
  // One unit per requested difference, cut off at the level's size. With left at 4, a request for
  // 3 mirrored and 2 missing gives three mirrored units and one missing.
  for (const auto& [kind, count] : asked) {
    for (int j = 0; j < count && static_cast<int>(units.size()) < left; ++j)
      units.push_back(kind);
  }
  // The search counts down this copy, so undoing a choice leaves room itself untouched until take
  // is called.
  std::vector<int> trial = room;
  std::vector<bool> used(pool.size(), false);
  std::vector<size_t> at(units.size());
  int budget = 20000;  // nodes of the search; a five-difference mix needs a few dozen
  // Backtracking search: finds an item for unit u, then recurses for the next, and returns true
  // once all units have one. The pool does not change meanwhile, so the indexes kept in at stay
  // valid.
  std::function<bool(size_t)> place = [&](size_t u) {
    if (u == units.size()) return true;
    std::vector<size_t> fits;
    for (size_t i = 0; i < pool.size(); ++i) {
      if (!used[i] && trial[static_cast<size_t>(pool[i].difficulty)] > 0 &&
          (DrawableKinds(*pool[i].item) & KindBit(units[u])))
        fits.push_back(i);
    }
    // A shuffle from the back: each position swaps with a random one at or before it, so the first
    // complete placement found is not biased towards pool order.
    for (size_t n = fits.size(); n > 1; --n)
      std::swap(fits[n - 1], fits[static_cast<size_t>(Random::Range(0, static_cast<int>(n)))]);
    for (const size_t i : fits) {
      // The budget is shared by the whole recursion. Once it is spent, each level fails at its
      // next attempt, and the result is treated like a mix that cannot be met.
      if (--budget < 0) return false;
      used[i] = true;
      --trial[static_cast<size_t>(pool[i].difficulty)];
      at[u] = i;
      if (place(u + 1)) return true;
      // Returns the item and its class room before trying another; otherwise a failed branch would
      // block later ones.
      used[i] = false;
      ++trial[static_cast<size_t>(pool[i].difficulty)];
    }
    return false;
  };
  // With no units to place this succeeds at once, and the whole level is left to the filling loop
  // further down.
  if (place(0)) {
    std::vector<std::pair<size_t, DifferenceKind>> picks;
    for (size_t u = 0; u < units.size(); ++u)
      picks.push_back({at[u], units[u]});
    // Taken from the back of the pool first, so the indexes still to take stay valid.
    std::sort(picks.begin(), picks.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // For picks at 2 and 5, taking 5 first leaves 2 pointing at the same item.
    for (const auto& [index, kind] : picks)
      take(index, kind);
    // An empty list makes the kind-by-kind loop below do nothing.
    asked.clear();
  }
  for (const auto& [kind, count] : asked) {
    for (int j = 0; j < count && left > 0; ++j) {
      const std::vector<size_t> at = open(KindBit(kind));
      if (at.empty()) {
        // The level stays playable: the differences short of their kind are drawn as the
        // items left allow, nearly always missing.
        Log::Warning("Level " + level + " asks " + std::to_string(count) + " " + ToString(kind) +
                     " differences but its items allow " + std::to_string(j) +
                     " in the classes it draws: " + std::to_string(count - j) +
                     " drawn as their items allow");
        break;
      }
      take(at[static_cast<size_t>(Random::Range(0, static_cast<int>(at.size())))], kind);
    }
  }
  // What the mix leaves unsaid, or could not have.
  while (left > 0) {
    // The full mask accepts an item with any drawable kind. An item with none matches no mask, so
    // the loop can end while left is above zero; the total is counted from the entries actually
    // made.
    const std::vector<size_t> at = open(~DifferenceKinds{0});
    if (at.empty()) break;
    const size_t pick = at[static_cast<size_t>(Random::Range(0, static_cast<int>(at.size())))];
    take(pick, AnyKindOf(*pool[pick].item));
  }
  // Listed class by class, as without a mix, so the list still starts with the hardest class.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [difficulty, entry] : drawn)
    RemainingItems_.push_back(std::move(entry));
}

// Applies each entry's change to its changed picture and makes the item tappable in both. Taking
// entries from the back reverses the list: classes 0, 0, 1 become 1, 0, 0 in UIItems_.
void HogScene::SetupDifferences() {
  World2->gameObject().SetActive(true);
  while (!RemainingItems_.empty()) {
    std::unique_ptr<ItemWorldPair> entry = std::move(RemainingItems_.back());
    RemainingItems_.pop_back();
    entry->WorldIndex = 0;
    entry->World = World;
    entry->World2 = World2;
    HogWorld* changed = entry->Changed == ChangedPicture::First ? World : World2;
    HogWorld* kept = changed == World ? World2 : World;
    kept->EnableCollision(entry->ID);
    if (HogGroup* item = changed->GetItem(entry->ID)) {
      // The order of these steps matters: a move without room or a look that cannot be shown turns
      // into Missing, and the Missing test comes last so that it catches both.
      if (entry->Kind == DifferenceKind::Moved) {
        if (const std::optional<Vector2> offset = MoveOffset(*changed, *item)) {
          item->Shift(*offset);
        } else {
          Log::Warning("Item " + entry->ID + " has no room to move: left out instead");
          entry->Kind = DifferenceKind::Missing;
        }
      }
      if (HasLook(entry->Kind) && !item->ShowLook(entry->Kind)) {
        Log::Warning("Item " + entry->ID + " has no " + ToString(entry->Kind) +
                     " look: left out instead");
        entry->Kind = DifferenceKind::Missing;
      }
      if (entry->Kind == DifferenceKind::Mirrored) item->Mirror();
      // A left-out item still answers where it would be drawn.
      if (entry->Kind == DifferenceKind::Missing) item->Hide();
      // Done after the changes, so the item ends up tappable whichever kind was applied.
      item->EnableCollision(true);
    }
    UIItems_.push_back(std::move(entry));
  }
}

namespace {

// The extent of the item's drawing (its image), which may be smaller than its tap rectangle.
Rect InkRect(const HogGroup& item) {
  // The image is centred on the item's position: a 100 by 40 icon at (200, 50) covers x 150 to 250
  // and y 30 to 70.
  const Vector3 at = item.Position();
  const SpritePtr& icon = item.Icon();
  if (!icon) return item.WorldRect();
  return {at.x - icon->rect.width * 0.5f, at.y - icon->rect.height * 0.5f, icon->rect.width,
          icon->rect.height};
}

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Moved(Rect r, Vector2 offset) {
  r.x += offset.x;
  r.y += offset.y;
  return r;
}

}  // namespace

// Tries up to eight offsets in order of preference and returns the first that passes all three
// tests. It changes nothing itself; the caller shifts the item.
std::optional<Vector2> HogScene::MoveOffset(const HogWorld& world, const HogGroup& item) const {
  const Rect ink = InkRect(item);
  // Without a back sprite, a 1280 by 800 picture centred on the origin is assumed.
  Rect picture{-640, -400, 1280, 800};
  if (world.BackSprite) {
    const Rect back = world.BackSprite->rect;
    picture = {-back.width * 0.5f, -back.height * 0.5f, back.width, back.height};
  }
  // What the item stands on: the last element drawn before it under the middle of its foot.
  // A moved item keeps its foot on it and stays within its width, so a crown on a case stays
  // on the case instead of floating beside it.
  const Vector2 foot{ink.center().x, ink.y + 1};
  const HogGroup* ground = nullptr;
  // Each later match replaces the earlier one, so the topmost element beneath the item wins;
  // stopping at the item leaves out whatever is drawn over it.
  for (const HogGroup* g : world.Groups) {
    if (g == &item) break;
    if (g && g->GroupType() == PhotoshopHog::GroupType::Element && g->gameObject().activeSelf() &&
        InkRect(*g).Contains(foot))
      ground = g;
  }
  auto onGround = [&](Vector2 offset) {
    // With nothing under its foot, the item is held by the picture edge and its neighbours alone.
    if (!ground) return true;
    const Rect under = InkRect(*ground);
    // For ground from x 0 to 200 and an item from 60 to 120, a step of 80 ends at 200 and passes;
    // a step of 90 ends at 210 and fails.
    const Rect there = Moved(ink, offset);
    return under.Contains({foot.x + offset.x, foot.y + offset.y}) && there.x >= under.x &&
           there.xMax() <= under.xMax();
  };
  // Its own width (or height) clears its old place, so the move reads at a glance; where that
  // finds no room, a shorter step that is still plainly a move. Sideways first, in a random
  // order: most things stand on something.
  const float across = std::clamp(ink.width, kMinMove, kMaxMove);
  const float up = std::clamp(ink.height, kMinMove, kMaxMove);
  // Both signs are drawn up front, so a call uses two random draws whether or not a place is
  // found.
  const float sign = Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
  const float vsign = Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
  const std::array<Vector2, 8> offsets = {
      Vector2{sign * across, 0},    Vector2{-sign * across, 0},   Vector2{0, vsign * up},
      Vector2{0, -vsign * up},      Vector2{sign * kMinMove, 0},  Vector2{-sign * kMinMove, 0},
      Vector2{0, vsign * kMinMove}, Vector2{0, -vsign * kMinMove}};
  for (const Vector2 offset : offsets) {
    // The tap rectangle, not the ink, is tested against the edge and the neighbours, so that the
    // item can be tapped apart from them in its new place.
    const Rect tapThere = Moved(item.WorldRect(), offset);
    if (!picture.Encloses(tapThere)) continue;
    if (!onGround(offset)) continue;
    // Elements and inactive items do not block a move.
    const bool clear = std::none_of(world.Groups.begin(), world.Groups.end(), [&](HogGroup* g) {
      return g && g != &item && g->GroupType() == PhotoshopHog::GroupType::Item &&
             g->gameObject().activeSelf() && Overlap(tapThere, g->WorldRect());
    });
    if (clear) return offset;
  }
  return std::nullopt;
}

int HogScene::GetUIItemIndex(const std::string& itemID) const {
  for (size_t i = 0; i < UIItems_.size(); ++i) {
    if (UIItems_[i] && UIItems_[i]->ID == itemID) return static_cast<int>(i);
  }
  return -1;
}

// Puts a random remaining entry in the found one's slot, or null when none remain. Since
// SetupDifferences leaves RemainingItems_ empty, null is also the normal answer after a successful
// find, the same value as for an unknown ID.
ItemWorldPair* HogScene::CollectUIItem(const std::string& itemID) {
  const int index = GetUIItemIndex(itemID);
  if (index < 0) {
    Log::Error("Found item <" + itemID + "> is not among the differences to find");
    return nullptr;
  }
  std::unique_ptr<ItemWorldPair> replacement;
  if (!RemainingItems_.empty()) {
    const int r = Random::Range(0, static_cast<int>(RemainingItems_.size()));
    replacement = std::move(RemainingItems_[static_cast<size_t>(r)]);
    RemainingItems_.erase(RemainingItems_.begin() + r);
    if (replacement->World) replacement->World->EnableCollision(replacement->ID);
  }
  UIItems_[static_cast<size_t>(index)] = std::move(replacement);
  return UIItems_[static_cast<size_t>(index)].get();
}

bool HogScene::HasLiveItem() const {
  return std::any_of(UIItems_.begin(), UIItems_.end(), [](const auto& e) { return e != nullptr; });
}

Vector3 HogScene::UseHint() {
  if (!HasLiveItem()) {
    Log::Error("No items to hint");
    return {};
  }
  const int count = static_cast<int>(UIItems_.size());
  int chosen = -1;
  // Looks from the stored index to the end, then from the start. With entries A, null, C and index
  // 1, C is hinted and the index wraps to 0, so the next hint is A.
  for (int i = std::max(HintItemIndex_, 0); i < count && chosen < 0; ++i) {
    if (UIItems_[static_cast<size_t>(i)]) chosen = i;
  }
  for (int i = 0; i < count && chosen < 0; ++i) {
    if (UIItems_[static_cast<size_t>(i)]) chosen = i;
  }
  HintItemIndex_ = chosen;
  // The live-item check at the top ensures that one of the two loops found an entry.
  const ItemWorldPair& entry = *UIItems_[static_cast<size_t>(chosen)];
  Vector3 p = entry.World ? entry.World->SpawnHintEffect(entry.ID) : Vector3{};
  // An entry with a second item gets a pointer on each, and the answer is the midpoint between
  // them.
  if (!entry.SecondID.empty() && entry.World) {
    const Vector3 second = entry.World->SpawnHintEffect(entry.SecondID);
    p = (p + second) * 0.5f;
  }
  if (entry.World2) entry.World2->SpawnHintEffect(entry.ID);
  if (++HintItemIndex_ >= count) HintItemIndex_ = 0;
  return p;
}

// Points at a fixed item by name, whether or not it is still to be found; the hint index is left
// alone.
Vector3 HogScene::TutorialTap(const char* itemID) {
  if (!HasLiveItem()) {
    Log::Error("No items to hint");
    return {};
  }
  if (!World) return {};
  const Vector3 p = World->SpawnTutorialHintEffect(itemID);
  if (World2) World2->SpawnTutorialHintEffect(itemID);
  return p;
}

Vector3 HogScene::UseTutorialHint() {
  return TutorialTap("item4");
}

Vector3 HogScene::UseTutorialZoom2() {
  return TutorialTap("item1");
}

Vector3 HogScene::UseTutorialZoom() {
  if (!World) return {};
  const Vector3 p = World->SpawnTutorialZoomEffect();
  if (World2) World2->SpawnTutorialZoomEffect();
  return p;
}

Vector3 HogScene::HintItem(const std::string& itemID) {
  const int index = GetUIItemIndex(itemID);
  if (index < 0) {
    Log::Error("Can not hint item <" + itemID + ">");
    return {};
  }
  // The entry at this index is live, so UseHint picks exactly it and then moves on to the next.
  HintItemIndex_ = index;
  return UseHint();
}

// Clears the first live entry with that pair ID and fetches no replacement, hence the complaint
// when entries remain in reserve.
void HogScene::CollectUIPair(const std::string& pairID) {
  if (!RemainingItems_.empty()) Log::Error("not supported");
  for (auto& entry : UIItems_) {
    if (entry && entry->PairID == pairID) {
      entry.reset();
      return;
    }
  }
  Log::Error("Pair not found: <" + pairID + ">");
}

void HogScene::SwitchUIItems(bool enable) {
  for (const auto& entry : UIItems_) {
    // Found entries are null and skipped, so enabling does not make a found item tappable again.
    if (!entry || !entry->World) continue;
    if (enable) {
      entry->World->EnableCollision(entry->ID);
      if (!entry->SecondID.empty()) entry->World->EnableCollision(entry->SecondID);
    } else {
      entry->World->DisableCollision(entry->ID);
      if (!entry->SecondID.empty()) entry->World->DisableCollision(entry->SecondID);
    }
  }
}

void HogScene::EnableUIItemsCollision() {
  SwitchUIItems(true);
}

void HogScene::DisableUIItemsCollision() {
  SwitchUIItems(false);
}

SpritePtr HogScene::GetIcon(const std::string& id) const {
  HogGroup* g = nullptr;
  if (!World || !World->TryGetItem(id, g)) {
    Log::Error("Icon not found <" + id + ">");
    return nullptr;
  }
  return g->Icon();
}

void HogScene::Win() {
  if (!World) return;
  // Runs by index and rereads the slot each time, because picking an item can change the list
  // during the loop.
  for (size_t i = 0; i < UIItems_.size(); ++i) {
    if (!UIItems_[i]) continue;
    // The find flow crosses the entry off while the take runs.
    const std::string id = UIItems_[i]->ID;
    // The pick is reported by name as well, which is how a coupled second picture gets its mark.
    World->PickItemByID(id);
  }
}

}  // namespace quill
