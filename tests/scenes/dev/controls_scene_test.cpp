/*
 * Drives the controls scene inside a real engine and checks it from outside, through component
 * state, captured log lines and the quit request. The fixture loads the scene, and its helpers
 * turn an object path into a screen point, queue pointer events there and tick the engine so that
 * the scene reacts. Nothing happens between ticks, so each test has to advance frames before it
 * checks a result. The parameterized suite runs one message box check per opener button, reusing
 * the same fixture.
 */
#include "scenes/dev/controls_scene.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "controls/control_templates.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {
namespace {

using namespace controls;

// The scene at its reference size, driven by the input events the window and the headless
// script produce; targets are found by name and pressed at the centre of their rectangles.
struct ControlsSceneTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetScreenSize(540, 960);
    RegisterControlsScene(engine);
    engine.LoadScene("Controls", LoadSceneMode::Single);
    Frames(2);
  }
  void TearDown() override {
    engine.Shutdown();
    Device::Reset();
  }
  // Advances the engine by n steps of a sixtieth of a second, so time in the tests does not depend
  // on the machine: 30 frames are half a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(1.0f / 60);
  }
  // Ticks once after queueing, so a press and its release land in separate frames. Pointer events
  // here share id 0 and so belong to one finger.
  void Send(InputEvent::Kind kind, Vector2 at) {
    engine.QueueInput({kind, 0, at});
    Frames(1);
  }
  // Paths are relative to Canvas. A missing object is recorded as a failure and gives the zero
  // point, because a fatal assertion cannot be used in a function that returns a value; the test
  // then carries on.
  static Vector2 Centre(const std::string& path) {
    SceneObject* o = SceneObject::Find("Canvas")->FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<RectTransform>()->screenRect().center() : Vector2{};
  }
  void Tap(const std::string& path) {
    const Vector2 at = Centre(path);
    Send(InputEvent::Kind::PointerDown, at);
    Send(InputEvent::Kind::PointerUp, at);
  }
  template <typename T>
  static size_t Count() {
    std::vector<T*> found;
    SceneObject::Find("Canvas")->GetComponentsInChildren(found);
    return found.size();
  }

  Engine engine;
};

TEST_F(ControlsSceneTest, ShowsEveryControlOfTheKit) {
  EXPECT_EQ(Count<Switch>(), 3u);
  EXPECT_EQ(Count<Checkbox>(), 3u);
  EXPECT_EQ(Count<RadioButton>(), 3u);
  EXPECT_EQ(Count<RatingBar>(), 1u);
  EXPECT_EQ(Count<Seekbar>(), 1u);
  EXPECT_EQ(Count<FAB>(), 1u);
  EXPECT_GE(Count<Button>(), 7u);
  ASSERT_NE(MessageBoxDialog::Instance(), nullptr);
  EXPECT_FALSE(MessageBoxDialog::Instance()->IsVisible());
}

TEST_F(ControlsSceneTest, TapsAndDragsReachTheControls) {
  // Created before the first tap so that the messages the taps cause are captured.
  LogCapture log;
  auto* first =
      SceneObject::Find("Canvas")->FindChild("ControlsPanel/Switch1")->GetComponent<Switch>();
  ASSERT_FALSE(first->Value());
  Tap("ControlsPanel/Switch1");
  EXPECT_TRUE(first->Value());
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Controls: switch 1 on"));
  Tap("ControlsPanel/Radio3");
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Controls: radio Radio3"));

  auto* seek =
      SceneObject::Find("Canvas")->FindChild("ControlsPanel/Seekbar")->GetComponent<Seekbar>();
  const Rect track = seek->background->screenRect();
  const float y = track.center().y;
  // Press, two moves and release form one drag along the middle of the track. The last move stops
  // at 0.9 of the width, which must read as 90, and the value is checked while the finger is still
  // down.
  Send(InputEvent::Kind::PointerDown, {track.x + track.width * 0.4f, y});
  Send(InputEvent::Kind::PointerMove, {track.x + track.width * 0.6f, y});
  Send(InputEvent::Kind::PointerMove, {track.x + track.width * 0.9f, y});
  EXPECT_FLOAT_EQ(seek->Value(), 90);
  Send(InputEvent::Kind::PointerUp, {track.x + track.width * 0.9f, y});
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Controls: seek bar 90"));
}

struct OpenerCase {
  const char* button;
  bool cancel;
  bool update;
  bool titled;  // the link variant keeps the title shown before, none on a first box
};

class ControlsSceneOpenerTest : public ControlsSceneTest,
                                public testing::WithParamInterface<OpenerCase> {};

// Each opener shows its variant; the back key answers it and the panel goes.
TEST_P(ControlsSceneOpenerTest, OpensItsMessageBoxAndTheBackKeyClosesIt) {
  const OpenerCase& c = GetParam();
  MessageBoxDialog* box = MessageBoxDialog::Instance();
  // Builds the object name from the caption by keeping letters and digits only: "Yes / No" becomes
  // MessageBoxPanel/OpenYesNo. The cast matters because isalnum is undefined for negative char
  // values.
  std::string name = "MessageBoxPanel/Open";
  for (const char* p = c.button; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  Tap(name);
  Frames(30);
  ASSERT_TRUE(box->IsVisible());
  EXPECT_EQ(box->IsCancel(), c.cancel);
  EXPECT_EQ(box->ImageObject->activeSelf(), c.update);
  EXPECT_EQ(!box->Title->text.empty(), c.titled);
  engine.QueueInput({InputEvent::Kind::BackKey});
  Frames(30);
  EXPECT_FALSE(box->IsVisible());
  EXPECT_FALSE(engine.QuitRequested()) << "the key closed the box, not the scene";
  // With the box gone, the same key now reaches the scene and requests the quit.
  engine.QueueInput({InputEvent::Kind::BackKey});
  Frames(1);
  EXPECT_TRUE(engine.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Openers, ControlsSceneOpenerTest,
                         testing::Values(OpenerCase{"No video", false, false, true},
                                         OpenerCase{"Skip video", false, false, true},
                                         OpenerCase{"Yes / No", true, false, true},
                                         OpenerCase{"Update", true, true, true},
                                         OpenerCase{"Force update", false, true, true},
                                         OpenerCase{"Link", true, false, false}),
                         [](const auto& info) {
                           // Test names may not hold spaces or slashes, so the caption is filtered
                           // as in the test body: "Skip video" gives SkipVideo. The results must
                           // stay distinct between cases.
                           std::string name;
                           for (const char* p = info.param.button; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(ControlsSceneTest, AYesNoBoxAnswersNoToATapOutsideIt) {
  LogCapture log;
  Tap("MessageBoxPanel/OpenYesNo");
  Frames(30);
  Send(InputEvent::Kind::PointerDown, {270, 900});
  Send(InputEvent::Kind::PointerUp, {270, 900});
  Frames(30);
  EXPECT_FALSE(MessageBoxDialog::Instance()->IsVisible());
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Controls: yes/no answered no"));
}

}  // namespace
}  // namespace quill
