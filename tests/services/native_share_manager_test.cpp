/*
 * Follows a share from the static calls of NativeShareManager to the clipboard, the log and the
 * picture in the cache folder. Asking for a share delivers nothing by itself, so the manager tests
 * step the engine with Frames and look at the recording backend before and after. ShareRig holds
 * the engine, renderer and data directory they need, while the last two tests call
 * LocalShareService directly, with no engine. Device is global state, so a backend set here is
 * taken out again before it is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/headless/software_renderer.hpp"
#include "platform/outside/share_service_local.hpp"
#include "services/native_share_manager.hpp"
#include "support/app_fixture.hpp"
#include "support/probe_component.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

// A small screen drawn for real, a data directory of its own and a backend that records the
// clipboard.
struct ShareRig {
  // Members are built before this body runs, so the engine in app is already there for Attach and
  // for the scene objects created below.
  ShareRig() {
    dataDir =
        fs::temp_directory_path() /
        ("quillmere-share-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A picture left by an earlier run would spoil the checks on which files exist.
    fs::remove_all(dataDir);
    Device::SetDataDirectory(dataDir);
    Device::SetScreenSize(64, 48);
    Device::SetBackend(&backend);
    EXPECT_TRUE(renderer.Init(fs::path(QUILLMERE_ASSET_DIR) / "fonts"));
    renderer.Attach(app.engine);
    camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    manager = SceneObject::Create("Share")->AddComponent<NativeShareManager>();
    manager->Subject = "Help me";
    manager->ShareMessage = "Can you spot it?";
  }
  ~ShareRig() {
    // Ends the engine while the renderer and backend still exist. Members are destroyed in reverse
    // order, so leaving this to app would end the engine after both are gone.
    app.engine.Shutdown();
    Device::SetBackend(nullptr);
    fs::remove_all(dataDir);
  }
  Color ScreenshotPixel() const {
    // Reads back the first pixel of the saved file rather than of the renderer, so a stale picture
    // shows up. A byte of 255 becomes 1.0.
    auto texture = AssetCache::DecodePng(Device::cacheDirectory() / "shared img.png");
    if (!texture) return Color::Clear();
    const uint8_t* p = &texture->pixels()[0];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }

  test::AppFixture app;
  fs::path dataDir;
  RecordingDeviceBackend backend;
  SoftwareRenderer renderer;
  Camera* camera = nullptr;
  NativeShareManager* manager = nullptr;
};

TEST(NativeShareManagerTest, AScreenshotShareWritesTheDrawnFrameAndReplacesTheLastOne) {
  ShareRig rig;
  struct Case {
    Color screen;
    const char* subject;
  };
  const Case cases[] = {{{1, 0, 0, 1}, "first"}, {{0, 0, 1, 1}, "second"}};
  size_t shares = 0;
  for (const Case& c : cases) {
    rig.camera->backgroundColor = c.screen;
    rig.manager->Subject = c.subject;
    NativeShareManager::TakeSSAndShare();
    // shares is still the count from the round before, 0 and then 1; it goes up only in the check
    // after the frame, so that single frame must deliver exactly one share.
    EXPECT_EQ(rig.backend.clipboard.size(), shares) << "nothing before the frame is drawn";
    rig.app.Frames(1);
    ASSERT_EQ(rig.backend.clipboard.size(), ++shares);
    EXPECT_EQ(rig.backend.clipboard.back(), std::string(c.subject) + "\n\nCan you spot it?");
    const Color got = rig.ScreenshotPixel();
    // The tolerance of 0.02 is about 5 steps out of 255. The screens are red, then blue, so a
    // picture kept from the first share fails both channels in the second round.
    EXPECT_NEAR(got.r, c.screen.r, 0.02) << c.subject;
    EXPECT_NEAR(got.b, c.screen.b, 0.02) << c.subject;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(Device::cacheDirectory()))
      files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"shared img.png"});
  }
}

// Asked during frame N, the text alone reaches the sheet in frame N + 1.
TEST(NativeShareManagerTest, AMessageOnlyShareOpensTheSheetOneFrameLater) {
  // The probe writes to it until the rig's engine has shut down: it must outlive the rig.
  std::vector<std::string> journal;
  ShareRig rig;
  auto* caller = SceneObject::Create("Button")->AddComponent<test::Probe>(&journal, "button");
  int frame = 0;
  // The request is made inside the second update, so the clipboard is still empty after Frames(2)
  // and holds one entry after the third frame.
  caller->onUpdate = [&](test::Probe&) {
    if (++frame == 2) NativeShareManager::ShareMessageOnly();
  };
  LogCapture log;
  rig.app.Frames(2);
  EXPECT_TRUE(rig.backend.clipboard.empty());
  rig.app.Frames(1);
  ASSERT_EQ(rig.backend.clipboard.size(), 1u);
  EXPECT_EQ(rig.backend.clipboard[0], "Help me\n\nCan you spot it?");
  EXPECT_TRUE(
      log.ContainsSubstring("Share: subject \"Help me\", text \"Can you spot it?\", no picture"));
  EXPECT_FALSE(fs::exists(Device::cacheDirectory() / "shared img.png"));
}

// A failed picture must not stop the share: the text still goes out, once. The rig's constructor
// removed the data directory, and an ofstream creates no parent folders, so the directory is made
// first. The inner braces close the stream before the share runs.
TEST(NativeShareManagerTest, AScreenshotThatCannotBeWrittenSharesTheTextAlone) {
  ShareRig rig;
  // A file where the cache folder should be.
  fs::create_directories(rig.dataDir);
  { std::ofstream(Device::cacheDirectory()) << "not a folder"; }
  LogCapture log;
  NativeShareManager::TakeSSAndShare();
  rig.app.Frames(1);
  EXPECT_TRUE(log.ContainsSubstring("the screenshot could not be written"));
  EXPECT_TRUE(log.ContainsSubstring("no picture"));
  ASSERT_EQ(rig.backend.clipboard.size(), 1u);
}

TEST(LocalShareServiceTest, ClipboardTextAndAMissingPicture) {
  struct Case {
    ShareRequest request;
    const char* clipboard;
  };
  // A blank line joins subject and text. With an empty subject the separator goes too, so the text
  // does not start with line breaks.
  const Case cases[] = {{{"S", "T", {}}, "S\n\nT"}, {{"", "Only text", {}}, "Only text"}};
  for (const Case& c : cases)
    EXPECT_EQ(LocalShareService::ClipboardText(c.request), c.clipboard);

  RecordingDeviceBackend backend;
  Device::SetBackend(&backend);
  LogCapture log;
  LocalShareService().Share({"S", "T", "/nonexistent/shared img.png"});
  // Device holds the address of a local variable, so it has to be cleared before the test returns.
  Device::SetBackend(nullptr);
  EXPECT_TRUE(log.ContainsSubstring("is missing; sharing the text alone"));
  EXPECT_EQ(backend.clipboard, std::vector<std::string>{"S\n\nT"});
}

TEST(LocalShareServiceTest, NoClipboardIsLoggedAndTheShareStillLogged) {
  Device::SetBackend(nullptr);
  LogCapture log;
  LocalShareService().Share({"S", "T", {}});
  EXPECT_TRUE(log.ContainsSubstring("the clipboard could not take the text"));
  EXPECT_TRUE(log.ContainsSubstring("Share: subject \"S\""));
}

}  // namespace
}  // namespace quill
