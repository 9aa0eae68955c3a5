/*
 * Builds levels from their files into live scenes and checks that the two pictures answer
 * together. A run registers a scene builder per level, loads the scene, takes the assembly from
 * HogScene::Instance and gives each world a camera before tapping. Where differences are needed,
 * the level is chosen through GameOptions before Generate runs. Taps start from a set bit in a
 * group's mask, become a screen point through that world's camera and end in PickItemByPosition.
 * The asset folder, the chosen level and the random seed are shared state, so each must be set
 * before the step that reads it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/level_file.hpp"
#include "hog_exporter.hpp"
#include "hog_importer.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene.hpp"
#include "scenes/picture_scene.hpp"
#include "support/hog_fixture.hpp"
#include "support/temp_path.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;
using test::PictureRig;

// Location ids in the order the config first names them. Several levels may share one picture, and
// insert reports false for an id already seen, so a picture is loaded and tapped just once.
std::vector<std::string> ConfiguredLevels() {
  std::vector<std::string> ids;
  std::set<std::string> seen;
  const auto config =
      DataBase::LoadFromFile(fs::path(QUILLMERE_ASSET_DIR) / "config" / "metagame.xml");
  for (const LevelConfig& level : config.Levels) {
    if (seen.insert(level.LocationID).second) ids.push_back(level.LocationID);
  }
  return ids;
}

// Cells of a group's mask worth tapping: its first, middle and last set bit.
std::vector<Vector2> SetCells(const HogGroup& g) {
  std::vector<int> bits;
  const BitArrayN& mask = g.HitData();
  for (int i = 0; i < mask.Length(); ++i) {
    if (mask[i]) bits.push_back(i);
  }
  std::vector<Vector2> cells;
  // An empty mask has no front or back to read, so it gives no cells. Any other mask gives exactly
  // three, with the same cell repeated when fewer bits are set; callers count on three or none.
  if (bits.empty()) return cells;
  const int width = g.HitDataWidth();
  // The mask is stored row by row, one bit per world unit. With a width of 10, bit 23 is column 3
  // of row 2, and the half added to each puts the tap at the cell's centre, (3.5, 2.5) from the
  // rectangle's corner, not on an edge shared with a neighbour.
  for (int i : {bits.front(), bits[bits.size() / 2], bits.back()}) {
    const Rect r = g.WorldRect();
    cells.push_back(
        {r.x + static_cast<float>(i % width) + 0.5f, r.y + static_cast<float>(i / width) + 0.5f});
  }
  return cells;
}

TEST(PictureSceneTest, EveryConfiguredLevelLoadsAndItsItemsTakeTapsOnTheirMasks) {
  const std::vector<std::string> ids = ConfiguredLevels();
  ASSERT_FALSE(ids.empty());
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    PictureRig rig;
    // Capturing starts before registration, so errors from reading the level file are caught as
    // well as those from building the scene.
    LogCapture log;
    ASSERT_EQ(RegisterPictureScenes(rig.app.engine, {id}), 1);
    rig.app.engine.LoadScene(id, LoadSceneMode::Additive);
    for (const LogLine& line : log.Lines())
      EXPECT_NE(line.level, LogLevel::Error) << line.text;

    HogScene* assembly = HogScene::Instance();
    ASSERT_NE(assembly, nullptr);
    HogWorld* worlds[] = {assembly->World, assembly->World2};
    // The loop below pairs the groups of the two worlds by index, so unequal lists must stop the
    // test here.
    ASSERT_EQ(worlds[0]->Groups.size(), worlds[1]->Groups.size());
    EXPECT_EQ(worlds[0]->gameObject().layer(), 0);
    EXPECT_EQ(worlds[1]->gameObject().layer(), HogScene::LayerWorld2);
    ASSERT_TRUE(worlds[0]->BackSprite);
    EXPECT_EQ(worlds[0]->BackSprite->height(), 800);
    // ScreenOf and the picking below go through CameraWorld, so both cameras are set before the
    // first tap.
    worlds[0]->CameraWorld = rig.camera1;
    worlds[1]->CameraWorld = rig.camera2;

    int items = 0;
    for (size_t i = 0; i < worlds[0]->Groups.size(); ++i) {
      HogGroup* a = worlds[0]->Groups[i];
      HogGroup* b = worlds[1]->Groups[i];
      EXPECT_EQ(a->Name(), b->Name());
      ASSERT_NE(a->GetLayer(PhotoshopHog::LayerType::Image), nullptr) << a->Name();
      EXPECT_EQ(b->GetLayer(PhotoshopHog::LayerType::Image)->layer(), HogScene::LayerWorld2);
      // Groups that are not items need an image in both worlds, but no id or collision, and they
      // are not counted.
      if (a->GroupType() != PhotoshopHog::GroupType::Item) continue;
      ++items;
      EXPECT_EQ(a->GroupID(), a->Name());
      EXPECT_TRUE(a->HasCollision()) << a->Name();
    }
    EXPECT_GT(items, 0);

    // Every item tappable at once: a tap on an item's set cell takes it or one drawn above it.
    int taps = 0;
    for (HogWorld* w : worlds) {
      for (size_t i = 0; i < w->Groups.size(); ++i) {
        HogGroup* g = w->Groups[i];
        if (g->GroupType() != PhotoshopHog::GroupType::Item) continue;
        for (Vector2 cell : SetCells(*g)) {
          // Collision is set afresh before each tap, on for items and off for other groups, so no
          // tap depends on what an earlier one left behind.
          for (HogGroup* other : w->Groups)
            other->EnableCollision(other->GroupType() == PhotoshopHog::GroupType::Item);
          const Vector2 screen = test::ScreenOf(w->CameraWorld, cell);
          HogGroup* taken = w->PickItemByPosition(screen);
          ++taps;
          ASSERT_NE(taken, nullptr) << g->Name() << " at " << cell.x << "," << cell.y;
          // Groups stand in drawing order, later ones on top. If the item at index 3 is tapped
          // where the one at index 5 overlaps it, taking 5 is right; taking 2 would mean that a
          // covered item won.
          const auto at = std::find(w->Groups.begin(), w->Groups.end(), taken);
          EXPECT_GE(at - w->Groups.begin(), static_cast<long>(i))
              << g->Name() << " lost its tap to " << taken->Name() << " drawn beneath it";
        }
      }
    }
    // Two worlds, three cells an item: 4 items make 24 taps. An item with an empty mask adds none,
    // so the total falls short and shows it.
    EXPECT_EQ(taps, 2 * 3 * items) << "every item has a set cell";
    rig.app.engine.UnloadSceneAsync(id);
    rig.Frames(2);
  }
}

// Each configured level, with its own RequiredItems, assembles as many differences as it asks
// for, each shown in the first picture and hidden in the second, tappable in both.
TEST(PictureSceneTest, EveryConfiguredLevelAssemblesTheDifferencesItAsksFor) {
  const auto config =
      DataBase::LoadFromFile(fs::path(QUILLMERE_ASSET_DIR) / "config" / "metagame.xml");
  ASSERT_FALSE(config.Levels.empty());
  for (size_t index = 0; index < config.Levels.size(); ++index) {
    const LevelConfig& level = config.Levels[index];
    SCOPED_TRACE(std::to_string(index) + " " + level.LocationID);
    PictureRig rig;
    // The whole list goes into the rig's data base, so that index means the same level there as in
    // this loop. SetupLevel must come after it and before Generate.
    rig.app.dataBase->MetagameConfig_.Levels = config.Levels;
    GameOptions::SetupLevel(static_cast<int>(index));
    ASSERT_EQ(RegisterPictureScenes(rig.app.engine, {level.LocationID}), 1);
    rig.app.engine.LoadScene(level.LocationID, LoadSceneMode::Additive);
    HogScene* assembly = HogScene::Instance();
    ASSERT_NE(assembly, nullptr);
    assembly->World->CameraWorld = rig.camera1;
    assembly->World2->CameraWorld = rig.camera2;
    // Capturing starts after loading, so only the lines of Generate are judged, and more strictly
    // than in the test above: a warning fails too.
    LogCapture log;
    assembly->Generate();
    for (const LogLine& line : log.Lines())
      EXPECT_EQ(line.level, LogLevel::Message) << line.text;
    // RequiredItems holds a count for each kind, so the sum is the number of differences: {1, 1,
    // 1, 1, 1} asks for 5.
    int asked = 0;
    for (int n : level.Config.RequiredItems)
      asked += n;
    EXPECT_EQ(assembly->TotalItems(), asked);
    for (const auto& entry : assembly->UIItems()) {
      const bool firstChanged = entry->Changed == ChangedPicture::First;
      HogGroup* kept = (firstChanged ? assembly->World2 : assembly->World)->GetItem(entry->ID);
      HogGroup* changed = (firstChanged ? assembly->World : assembly->World2)->GetItem(entry->ID);
      EXPECT_TRUE(kept->gameObject().activeInHierarchy()) << entry->ID;
      // Only a missing item is left out; the other kinds draw it changed.
      EXPECT_EQ(changed->gameObject().activeInHierarchy(), entry->Kind != DifferenceKind::Missing)
          << entry->ID;
      EXPECT_TRUE(kept->EnableCollision() && changed->EnableCollision()) << entry->ID;
      // Leaving an item out needs no permission from its group. Any other kind must have its bit
      // set in Kinds.
      EXPECT_TRUE(entry->Kind == DifferenceKind::Missing || (kept->Kinds() & KindBit(entry->Kind)))
          << entry->ID << " is " << ToString(entry->Kind) << ", which it does not allow";
      // The lessons point at items of the first picture that the second leaves out.
      if (index < 2) {
        EXPECT_EQ(entry->Kind, DifferenceKind::Missing) << entry->ID;
        EXPECT_FALSE(firstChanged) << entry->ID;
      }
    }
    // The tap lessons of the first two levels point at these; they must be differences.
    const char* lesson = index == 0 ? "item4" : index == 1 ? "item1" : nullptr;
    if (lesson) {
      // The index is -1 for an item that is not among the differences.
      EXPECT_GE(assembly->GetUIItemIndex(lesson), 0) << lesson;
    }
    rig.app.engine.UnloadSceneAsync(level.LocationID);
    rig.Frames(2);
  }
}

// A picture with an item of every kind, made by the content tools as the build makes a level,
// assembles all five; a tap on either picture's drawing of each (through that picture's own
// mask) finds it and marks it in both, and a seed gives the same kinds and sides again.
TEST(PictureSceneTest, ALevelWithEveryKindImportsAssemblesAndAnswersInBothPictures) {
  const fs::path assets =
      fs::temp_directory_path() / ("quillmere-every-kind-" + std::to_string(::getpid()));
  const fs::path folder = assets / "levels" / "EveryKind";
  fs::remove_all(assets);
  // The game's own assets beside the new level.
  fs::create_directories(assets / "levels");
  // Everything but the levels folder is linked. That one is a real directory, so the new level is
  // written there and not into the game's own assets.
  for (const auto& entry : fs::directory_iterator(QUILLMERE_ASSET_DIR)) {
    if (entry.path().filename() != "levels")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  }
  std::string problem;
  ASSERT_TRUE(
      HogExporter::Export(fs::path(QUILLMERE_SOURCE_DIR) / "tests/support/levels/EveryKind.svg",
                          folder, problem, {320, 200}))
      << problem;
  ASSERT_TRUE(
      HogImporter::ImportFile(folder / "EveryKind.xml", folder / "EveryKind.level", {}, problem))
      << problem;

  LevelBaseConfig base;
  base.GameType = LocationGameType::Differences;
  base.RequiredItems = {1, 1, 1, 1, 1};
  std::set<std::string> seenSides;
  std::vector<std::string> firstRun;
  for (const bool tapSecond : {false, true}) {
    SCOPED_TRACE(tapSecond ? "tapped in the second picture" : "tapped in the first picture");
    PictureRig rig;
    Device::SetAssetDirectory(assets);
    // Index 2 is the first past the two lesson levels, whose differences are missing items only.
    // The three entries are the same level, so only the position matters.
    rig.app.dataBase->MetagameConfig_.Levels.assign(3, LevelConfig{"EveryKind", base});
    GameOptions::SetupLevel(2);
    ASSERT_EQ(RegisterPictureScenes(rig.app.engine, {"EveryKind"}), 1);
    rig.app.engine.LoadScene("EveryKind", LoadSceneMode::Additive);
    HogScene* assembly = HogScene::Instance();
    ASSERT_NE(assembly, nullptr);
    assembly->World->CameraWorld = rig.camera1;
    assembly->World2->CameraWorld = rig.camera2;
    HogWorld::Couple(*assembly->World, *assembly->World2);
    // Both worlds get the handler, because each pass taps a different one.
    for (HogWorld* w : {assembly->World, assembly->World2})
      w->ItemPickedEvent.Add(
          [assembly](HogGroup* g, Vector2) { assembly->CollectUIItem(g->Name()); });
    LogCapture log;
    // The seed is set right before Generate, so both passes draw the same numbers and their
    // changes can be compared.
    Random::InitState(7);
    assembly->Generate();
    EXPECT_FALSE(log.ContainsSubstring("left out instead"));
    const std::vector<std::string> changes = test::Changes(*assembly);
    EXPECT_EQ(changes.size(), 5u);
    if (firstRun.empty()) {
      firstRun = changes;
    } else {
      EXPECT_EQ(changes, firstRun) << "the same seed";
    }
    std::set<std::string> kinds;
    for (const auto& e : assembly->UIItems()) {
      kinds.insert(ToString(e->Kind));
      seenSides.insert(ToString(e->Changed));
      // The changed picture draws the look made at import instead of the item's own image.
      const bool first = e->Changed == ChangedPicture::First;
      HogGroup* changed = (first ? assembly->World : assembly->World2)->GetItem(e->ID);
      HogGroup* kept = (first ? assembly->World2 : assembly->World)->GetItem(e->ID);
      const SceneObject* drawn = changed->GetLayer(PhotoshopHog::LayerType::Image);
      EXPECT_EQ(drawn->name(),
                HasLook(e->Kind) ? std::string(ToString(e->Kind)) + " Image" : "Image")
          << e->ID;
      EXPECT_EQ(drawn->activeInHierarchy(), e->Kind != DifferenceKind::Missing) << e->ID;
      EXPECT_EQ(kept->GetLayer(PhotoshopHog::LayerType::Image)->name(), "Image") << e->ID;
    }
    // The set outlives the loop, but this check runs in each pass, so the first assembly alone
    // must already change both pictures.
    EXPECT_EQ(seenSides, (std::set<std::string>{"first", "second"}));
    EXPECT_EQ(kinds, (std::set<std::string>{"missing", "mirrored", "moved", "colour", "variant"}));

    HogWorld* tapped = tapSecond ? assembly->World2 : assembly->World;
    Camera* camera = tapSecond ? rig.camera2 : rig.camera1;
    int found = 0;
    for (const char* name : {"ball", "jug", "cube", "kite", "clock"}) {
      HogGroup* g = tapped->GetItem(name);
      const std::vector<Vector2> cells = SetCells(*g);
      ASSERT_FALSE(cells.empty()) << name;
      // The cells come from the tapped picture's own mask after Generate, so a moved item is
      // tapped where that picture has it. Index 1 is the middle set bit.
      EXPECT_NE(tapped->PickItemByPosition(test::ScreenOf(camera, cells[1])), nullptr) << name;
      ++found;
      // Both counters must rise with each tap: after the third name, cube, they both read 3.
      EXPECT_EQ(assembly->World->indexFound, found) << name;
      EXPECT_EQ(assembly->World2->indexFound, found) << name;
      EXPECT_EQ(assembly->GetUIItemIndex(name), -1) << name;
    }
    rig.app.engine.Shutdown();
  }
  fs::remove_all(assets);
}

// A level whose file is damaged is left out with one line naming it; the others still come.
TEST(PictureSceneTest, ABrokenLevelFileIsRefusedAndTheOthersStillLoad) {
  const std::vector<std::string> ids = ConfiguredLevels();
  ASSERT_GE(ids.size(), 2u);
  const fs::path assets = test::TempPath("quillmere-picture-scene-assets");
  fs::remove_all(assets);
  fs::create_directories(assets / "levels" / "Broken");
  {
    std::ofstream(assets / "levels" / "Broken" / "Broken.level", std::ios::binary)
        << "QLVL not really";
  }
  // Two good levels are linked beside the broken one, which is a real folder of the test's own.
  for (const std::string& id : {ids[0], ids[1]})
    fs::create_directory_symlink(fs::path(QUILLMERE_ASSET_DIR) / "levels" / id,
                                 assets / "levels" / id);
  PictureRig rig;
  Device::SetAssetDirectory(assets);
  LogCapture log;
  // The bad names stand between the good ones, so registration must carry on after a failure to
  // reach the last. Missing has no folder at all, which covers an absent file as well as a damaged
  // one.
  EXPECT_EQ(RegisterPictureScenes(rig.app.engine, {ids[0], "Broken", "Missing", ids[1]}), 2);
  int errors = 0;
  for (const LogLine& line : log.Lines()) {
    if (line.level != LogLevel::Error) continue;
    ++errors;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with these words.
    EXPECT_EQ(line.text.rfind("Level file ", 0), 0u) << line.text;
  }
  EXPECT_EQ(errors, 2);
  EXPECT_TRUE(log.ContainsSubstring("Broken.level refused"));
  EXPECT_TRUE(log.ContainsSubstring("Missing.level refused"));
  EXPECT_TRUE(rig.app.engine.HasSceneBuilder(ids[0]));
  EXPECT_TRUE(rig.app.engine.HasSceneBuilder(ids[1]));
  EXPECT_FALSE(rig.app.engine.HasSceneBuilder("Broken"));
  rig.app.engine.LoadScene(ids[1], LoadSceneMode::Additive);
  ASSERT_NE(HogScene::Instance(), nullptr);
  EXPECT_FALSE(HogScene::Instance()->World->Groups.empty());
  rig.app.engine.Shutdown();
  fs::remove_all(assets);
}

}  // namespace
}  // namespace quill
