#include "differences/hog_scene.hpp"

#include <algorithm>
#include <array>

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
  if (!day) {
    Assemble();
    return;
  }
  // The daily's differences come from its date alone, the same for every player; the run's own
  // random sequence carries on afterwards as if nothing had been drawn.
  const Random::State saved = Random::GetState();
  Random::InitState(DailyPicture::Seed(day));
  Assemble();
  Random::SetState(saved);
}

void HogScene::Assemble() {
  HintItemIndex_ = 0;
  RemainingItems_.clear();
  UIItems_.clear();
  TotalItems_ = 0;
  if (!World || !World2) {
    Log::Error("HogScene " + gameObject().name() + " needs both pictures to assemble a level");
    return;
  }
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

void HogScene::GenerateUsual() {
  const LevelBaseConfig& base = GameOptions::LevelBaseConfig();
  constexpr int kClasses = PhotoshopHog::MaxItemDifficulty;
  std::array<std::vector<std::string>, kClasses> candidates;
  const size_t n = std::min(World->Groups.size(), World2->Groups.size());
  for (size_t i = 0; i < n; ++i) {
    HogGroup* g1 = World->Groups[i];
    HogGroup* g2 = World2->Groups[i];
    if (!g1 || !g2) continue;
    if (g1->GroupType() == PhotoshopHog::GroupType::Element) {
      g1->Show();
      g2->Show();
      continue;
    }
    const int d = g1->Difficulty();
    const bool known = d >= 0 && d < kClasses && d < static_cast<int>(base.RequiredItems.size());
    if (!known) {
      Log::Warning("Item " + g1->Name() + " of difficulty " + std::to_string(d) +
                   " has no count in the level's RequiredItems: hidden");
    }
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
    std::vector<std::string>& list = candidates[static_cast<size_t>(k)];
    const int want = base.RequiredItems[static_cast<size_t>(k)];
    for (int j = 0; j < want; ++j) {
      if (list.empty()) {
        Log::Error("Level asks " + std::to_string(want) + " items of difficulty " +
                   std::to_string(k) + " but the picture has " + std::to_string(j));
        break;
      }
      const int index = Random::Range(0, static_cast<int>(list.size()));
      RemainingItems_.push_back(
          std::make_unique<ItemWorldPair>(list[static_cast<size_t>(index)], World, "", ""));
      list.erase(list.begin() + index);
    }
  }
  TotalItems_ = static_cast<int>(RemainingItems_.size());
  if (base.GameType == LocationGameType::Differences) {
    SetupDifferences();
  } else {
    Log::Error("Not implemented!");
  }
}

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
  while (static_cast<int>(RemainingItems_.size()) > base.RequiredPairsItems) {
    const int index = Random::Range(0, static_cast<int>(RemainingItems_.size()));
    RemainingItems_.erase(RemainingItems_.begin() + index);
  }
  TotalItems_ = static_cast<int>(RemainingItems_.size());
  SetupDifferences();
}

void HogScene::SetupDifferences() {
  World2->gameObject().SetActive(true);
  while (!RemainingItems_.empty()) {
    std::unique_ptr<ItemWorldPair> entry = std::move(RemainingItems_.back());
    RemainingItems_.pop_back();
    entry->WorldIndex = 0;
    entry->World = World;
    entry->World2 = World2;
    World->EnableCollision(entry->ID);
    if (HogGroup* hidden = World2->GetItem(entry->ID)) {
      hidden->Hide();
      hidden->EnableCollision(true);
    }
    UIItems_.push_back(std::move(entry));
  }
}

int HogScene::GetUIItemIndex(const std::string& itemID) const {
  for (size_t i = 0; i < UIItems_.size(); ++i) {
    if (UIItems_[i] && UIItems_[i]->ID == itemID) return static_cast<int>(i);
  }
  return -1;
}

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
  for (int i = std::max(HintItemIndex_, 0); i < count && chosen < 0; ++i) {
    if (UIItems_[static_cast<size_t>(i)]) chosen = i;
  }
  for (int i = 0; i < count && chosen < 0; ++i) {
    if (UIItems_[static_cast<size_t>(i)]) chosen = i;
  }
  HintItemIndex_ = chosen;
  const ItemWorldPair& entry = *UIItems_[static_cast<size_t>(chosen)];
  Vector3 p = entry.World ? entry.World->SpawnHintEffect(entry.ID) : Vector3{};
  if (!entry.SecondID.empty() && entry.World) {
    const Vector3 second = entry.World->SpawnHintEffect(entry.SecondID);
    p = (p + second) * 0.5f;
  }
  if (entry.World2) entry.World2->SpawnHintEffect(entry.ID);
  if (++HintItemIndex_ >= count) HintItemIndex_ = 0;
  return p;
}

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
  HintItemIndex_ = index;
  return UseHint();
}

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
  for (size_t i = 0; i < UIItems_.size(); ++i) {
    if (!UIItems_[i]) continue;
    // The find flow crosses the entry off while the take runs.
    const std::string id = UIItems_[i]->ID;
    World->PickItemByID(id);
  }
}

}  // namespace quill
