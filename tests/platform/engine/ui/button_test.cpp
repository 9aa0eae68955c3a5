/*
 * Presses a button through the whole input path and checks its clicks and its tint. Each test
 * queues pointer events, runs one engine tick to deliver them, then reads the button's state, the
 * image colour and the click counter. A press in one frame and its release in a later one let the
 * state in between be seen.
 */
#include <gtest/gtest.h>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {
namespace {

// A 100 x 100 button in the middle of a 400 x 400 screen, under a canvas group.
struct ButtonTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(400, 400);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    group = canvas->AddComponent<CanvasGroup>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    RectTransform* rt = RectTransform::Create("Button", canvas);
    // Centred on (200, 200), the button spans 150 to 250 on both axes. The tests press at its
    // centre and use (350, 350) as a point outside.
    rt->SetAnchor({0.5f, 0.5f}, {100, 100});
    image = rt->gameObject().AddComponent<Image>();
    // Red starts at 0.5 rather than 1 so that a tint multiplied into the colour can be told from
    // one that replaces it.
    image->color = {0.5f, 1, 1, 1};
    button = rt->gameObject().AddComponent<Button>();
    button->ClickEvent.Add([this] { ++clicks; });
    Frame({});
  }
  void TearDown() override { Device::Reset(); }
  // All events given here are delivered in the same tick, in the order listed.
  void Frame(std::vector<InputEvent> events) {
    for (const auto& e : events)
      engine.QueueInput(e);
    engine.Tick(1.0f / 60);
  }
  static InputEvent At(InputEvent::Kind k, float x, float y) { return {k, 0, {x, y}}; }

  Engine engine;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, TintsWhilePressedAndClicksOnRelease) {
  using K = InputEvent::Kind;
  Frame({At(K::PointerDown, 200, 200)});
  EXPECT_TRUE(button->isPressed());
  EXPECT_NEAR(image->color.r, 0.5f * button->pressedColor.r, 1e-4);
  EXPECT_EQ(clicks, 0);
  Frame({At(K::PointerUp, 200, 200)});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
  // Compared exactly, since the original colour must return as it was, without rounding from
  // undoing the tint.
  EXPECT_EQ(image->color, (Color{0.5f, 1, 1, 1}));
}

TEST_F(ButtonTest, ReleasingElsewhereIsNoClick) {
  using K = InputEvent::Kind;
  Frame({At(K::PointerDown, 200, 200)});
  // The button is still held at this point; leaving its area is enough to drop the tint.
  Frame({At(K::PointerMove, 350, 350)});
  EXPECT_EQ(image->color, (Color{0.5f, 1, 1, 1})) << "the tint leaves with the pointer";
  Frame({At(K::PointerUp, 350, 350)});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ANonInteractableGroupSilencesItsButtons) {
  using K = InputEvent::Kind;
  // The group sits on the canvas, above the button, so the flag has to reach descendants. Turning
  // it back on later shows that the button follows the current value.
  group->interactable = false;
  Frame({At(K::PointerDown, 200, 200)});
  Frame({At(K::PointerUp, 200, 200)});
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  Frame({At(K::PointerDown, 200, 200)});
  Frame({At(K::PointerUp, 200, 200)});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ATargetGraphicDestroyedBeforeTheButtonIsLetGo) {
  using K = InputEvent::Kind;
  SceneObject* badge = SceneObject::Create("Badge", &button->gameObject());
  Image* badgeImage = badge->AddComponent<Image>();
  // The badge lies over the button but takes no raycasts, so presses land on the button's own
  // image.
  badgeImage->raycastTarget = false;
  button->targetGraphic = badgeImage;
  Frame({At(K::PointerDown, 200, 200)});
  // No 0.5 factor here: the badge has its default colour, not the one SetUp gave the button's
  // image.
  EXPECT_NEAR(badgeImage->color.r, button->pressedColor.r, 1e-4) << "the target takes the tint";
  // Destroyed while the button is held and tinting it, so the release that follows has a tint to
  // undo on a graphic that is gone.
  SceneObject::Destroy(badge);
  Frame({At(K::PointerUp, 200, 200)});
  Frame({At(K::PointerDown, 200, 200)});
  // The second press is still held, so the one click comes from the first press and its release.
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(image->color.r, 0.5f * button->pressedColor.r, 1e-4)
      << "with its target gone the button tints its own graphic";
}

}  // namespace
}  // namespace quill
