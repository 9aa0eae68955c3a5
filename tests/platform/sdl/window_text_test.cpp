// Text in a window is measured with the fonts the window draws with, as headless text is with
// the software renderer's: a label too wide for its rectangle shrinks to the same size in both.
// The window is SDL's invisible offscreen display, asked for by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/engine/device.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/font_metrics.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "support/app_fixture.hpp"
#include "support/read_all.hpp"
#include "view/layout/text_autoscale.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

void UseOffscreenDisplay() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The font size a 200-unit label at 40 px ends with after two frames of backend.
float FittedSize(Backend& backend, const std::string& label) {
  test::AppFixture app(false);
  Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
  Device::SetScreenSize(540, 960);
  if (!backend.Init({540, 960, 2, {}})) return -1;
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform* rt = RectTransform::Create("Label", canvas, {0.5f, 0.5f}, {200, 60}, {0, 0});
  rt->gameObject().SetActive(false);
  auto* text = rt->gameObject().AddComponent<Text>();
  text->fontSize = 40;
  text->wrap = false;
  auto* autoscale = rt->gameObject().AddComponent<TextAutoscale>();
  rt->gameObject().SetActive(true);
  autoscale->SetText(label);
  backend.Run(app.engine, {540, 960, 2, {}});
  const float size = text->fontSize;
  app.engine.Shutdown();
  backend.Shutdown();
  return size;
}

TEST(WindowTextTest, ATooWideLabelShrinksInAWindowExactlyAsHeadless) {
  UseOffscreenDisplay();
  const struct {
    const char* language;
    std::string label;
  } cases[] = {{"German", "Freunde einladen"}, {"Russian", "Пригласить друзей"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    float windowSize = 0;
    {
      SdlBackend window;
      windowSize = FittedSize(window, c.label);
    }
    ASSERT_GT(windowSize, 0) << "no offscreen window";
    float headlessSize = 0;
    {
      HeadlessBackend headless;
      headlessSize = FittedSize(headless, c.label);
    }
    EXPECT_LT(headlessSize, 40) << "the label fits: it shows nothing";
    EXPECT_GT(headlessSize, 12);
    EXPECT_EQ(windowSize, headlessSize);
  }
}

using test::ReadAll;

TEST(WindowTextTest, AWindowStartOpensEveryFontItMeasuresWith) {
  const fs::path dir =
      fs::temp_directory_path() / ("quill_window_fonts_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Long enough for the play screen, whose labels are fitted to their widths.
  { std::ofstream(dir / "script.txt") << "wait 3\nquit\n"; }
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              std::string(QUILLMERE_BINARY) + " --lang German --data-dir " +
                              (dir / "data").string() + " --script " +
                              (dir / "script.txt").string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string log = ReadAll(dir / "data/log.txt");
  EXPECT_NE(log.find("Window on offscreen"), std::string::npos) << log;
  EXPECT_NE(log.find("Scene loaded: Hog"), std::string::npos) << log;
  EXPECT_EQ(log.find("couldn't be opened"), std::string::npos) << log;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quill
