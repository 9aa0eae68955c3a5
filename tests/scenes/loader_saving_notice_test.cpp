// A run on a store it must not write tells the player once, on a small notice that goes away.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "flow/flow_scenes.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "scenes/loader_scene.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

TEST(LoaderSavingNotice, ShownOnceWhenTheStoreIsNotSavedAndGoesAway) {
  enum class Tap { None, Panel, Elsewhere };
  struct Case {
    const char* name;
    bool storeUnreadable;
    Tap tap;        // after one second
    int goneAfter;  // frames from the start until the notice is gone; 0: never shown
  };
  const std::vector<Case> cases = {
      {"healthy store", false, Tap::None, 0},
      {"left alone", true, Tap::None, 6 * 60 + 1},
      {"tapped", true, Tap::Panel, 60 + 1},
      {"tap beside it", true, Tap::Elsewhere, 6 * 60 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir =
        fs::temp_directory_path() / ("quill_saving_notice_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A directory where the store file should be: it cannot be read, so it must not be written.
    if (c.storeUnreadable) fs::create_directories(dir / "storage.xml");
    Storage::Open(dir / "storage.xml");
    LogCapture log;
    {
      test::AppFixture app(/*withDataBase=*/false);
      Device::SetDataDirectory(dir);
      // The first level is loaded on the way, into stand-ins for its scenes.
      test::FlowScenes scenes(app);
      RegisterLoaderScene(app.engine);
      app.engine.LoadScene("Loader", LoadSceneMode::Single);
      app.Frames(1);

      SceneObject* notice = SceneObject::Find("SavingOffNotice");
      ASSERT_EQ(notice != nullptr, c.storeUnreadable);
      if (notice) {
        SceneObject* reason = notice->FindChild("Panel/Reason");
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->GetComponent<Text>()->text, Storage::ReadOnlyReason());
        EXPECT_FALSE(Storage::ReadOnlyReason().empty());
      }
      int frame = 1;
      int goneAt = notice ? -1 : 0;
      for (; frame < 10 * 60 && goneAt < 0; ++frame) {
        if (frame == 60 && c.tap != Tap::None) {
          const RectTransform* panel = SceneObject::Find("SavingOffNotice")
                                           ->FindChild("Panel")
                                           ->GetComponent<RectTransform>();
          const Rect r = panel->screenRect();
          const Vector2 at = c.tap == Tap::Panel ? r.center() : Vector2{r.center().x, r.y - 40};
          app.engine.QueueInput(InputEvent{InputEvent::Kind::PointerDown, 0, at});
          app.engine.QueueInput(InputEvent{InputEvent::Kind::PointerUp, 0, at});
        }
        app.Frames(1);
        if (!SceneObject::Find("SavingOffNotice")) goneAt = frame + 1;
      }
      // A frame's length of slack either way: the clock starts with the first frame.
      if (c.goneAfter <= 0) {
        EXPECT_EQ(goneAt, c.goneAfter);
      } else {
        EXPECT_NEAR(goneAt, c.goneAfter, 1);
      }
    }
    EXPECT_EQ(
        log.Count(LogLevel::Message, "Loader: told the player that progress is not being saved"),
        c.storeUnreadable ? 1 : 0);
    Storage::Close();
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace quill
