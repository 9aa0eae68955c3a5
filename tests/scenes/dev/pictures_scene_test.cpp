#include "scenes/dev/pictures_scene.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "scenes/game_scenes.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The game binary on the Pictures scene with a script of two fingers and the wheel; the two
// cameras' states come from the script's dumps.
TEST(PicturesSceneScriptTest, PinchPanAndWheelMoveBothPicturesTogether) {
  const fs::path dir = fs::temp_directory_path() / ("quill_pictures_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string d = dir.string();
  // The first picture's view spans screen y 480 to 817.5 of the 540 x 960 screen, the second
  // one 142.5 to 480.
  std::ofstream(dir / "script.txt") << "frames 30\n"
                                    << "dump " << d << "/start.json\n"
                                    << "down 1 220 650\ndown 2 320 650\nframes 1\n"
                                    << "move 1 200 650\nmove 2 340 650\nframes 1\n"
                                    << "move 1 170 650\nmove 2 370 650\nframes 1\n"
                                    << "up 1 170 650\nup 2 370 650\nframes 1\n"
                                    << "dump " << d << "/pinch.json\nframes 1\n"
                                    << "down 3 270 300\nframes 1\nmove 3 300 320\nframes 1\n"
                                    << "move 3 330 340\nframes 1\nup 3 330 340\nframes 1\n"
                                    << "dump " << d << "/pan.json\nframes 1\n"
                                    << "move 0 270 650\nframes 1\nwheel 270 650 1\nframes 1\n"
                                    << "dump " << d << "/wheel.json\nquit\n";
  const std::string cmd = std::string(QUILLMERE_BINARY) +
                          " --headless --scene Pictures --data-dir " + d + " --script " + d +
                          "/script.txt >" + d + "/out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto cameras = [&](const char* name) {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in).at("cameras");
  };
  struct Step {
    const char* dump;
    nlohmann::json state;
  };
  const Step steps[] = {{"start.json", cameras("start.json")},
                        {"pinch.json", cameras("pinch.json")},
                        {"pan.json", cameras("pan.json")},
                        {"wheel.json", cameras("wheel.json")}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dump);
    EXPECT_EQ(s.state.at("CameraWorld"), s.state.at("CameraWorld2")) << "the pictures stay in step";
  }
  auto size = [](const Step& s) { return s.state.at("CameraWorld").at("size").get<float>(); };
  auto x = [](const Step& s) { return s.state.at("CameraWorld").at("x").get<float>(); };
  auto y = [](const Step& s) { return s.state.at("CameraWorld").at("y").get<float>(); };
  EXPECT_FLOAT_EQ(size(steps[0]), 400) << "the whole picture height";
  // Fingers moving apart zoom in, within the 2x limit.
  EXPECT_LT(size(steps[1]), 400);
  EXPECT_GT(size(steps[1]), 200);
  // A finger on the second picture moving up and right drags the picture with it.
  EXPECT_FLOAT_EQ(size(steps[2]), size(steps[1]));
  const float perPixel = 2 * size(steps[1]) / 337.5f;
  EXPECT_NEAR(x(steps[2]) - x(steps[1]), -60 * perPixel, 0.05f);
  EXPECT_NEAR(y(steps[2]) - y(steps[1]), -40 * perPixel, 0.05f);
  // A notch away from the player zooms in by a fifth of a halving (2^-0.2), about the mouse.
  EXPECT_NEAR(size(steps[3]), size(steps[2]) * 0.870551f, 1e-2);
  fs::remove_all(dir);
}

// The scene in the test's own engine, to find where an item is and tap it there.
struct PicturesSceneTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetScreenSize(540, 960);
    RegisterGameScenes(engine);
    engine.LoadScene("Pictures", LoadSceneMode::Single);
    for (int i = 0; i < 20 && !(HogScene::Instance() && HogScene::Instance()->TotalItems() > 0);
         ++i)
      Frames(1);
    Frames(2);
  }
  void TearDown() override {
    engine.Shutdown();
    Device::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(1.0f / 60);
  }
  void Tap(Vector2 at) {
    engine.QueueInput({InputEvent::Kind::PointerDown, 5, at});
    Frames(1);
    engine.QueueInput({InputEvent::Kind::PointerUp, 5, at});
    Frames(1);
  }
  // A screen point of the first picture where the world finds this group, or none.
  static bool Find(const HogWorld& world, const HogGroup* wanted, Vector2& at) {
    for (float y = 482; y < 815; y += 3)
      for (float x = 2; x < 538; x += 3)
        if (world.GetHogGroup({x, y}) == wanted) return at = {x, y}, true;
    return false;
  }
  Engine engine;
};

TEST_F(PicturesSceneTest, ATapLogsTheItemItHitAndTakesItInBothPictures) {
  HogScene* scene = HogScene::Instance();
  ASSERT_NE(scene, nullptr);
  ASSERT_GE(scene->UIItems().size(), 3u);
  const std::string id = scene->UIItems()[2]->ID;
  HogGroup* group = scene->World->GetItem(id);
  ASSERT_NE(group, nullptr);
  Vector2 at;
  ASSERT_TRUE(Find(*scene->World, group, at)) << id;
  LogCapture log;
  Tap(at);
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Pictures: tap in World hit " + group->GroupID()));
  EXPECT_FALSE(group->EnableCollision());
  EXPECT_FALSE(scene->World2->GetItem(id)->EnableCollision()) << "its counterpart goes too";
  log.Clear();
  Tap(at);
  EXPECT_TRUE(log.ContainsSubstring("Pictures: tap in World hit nothing")) << "taken already";
}

}  // namespace
}  // namespace quill
