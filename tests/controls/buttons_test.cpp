/*
 * Presses a floating FAB and a plain button by calling their pointer handlers directly, then
 * checks which clip plays and how often clickedEvent fires. The two report at different points:
 * the FAB in OnPointerUp, the button in OnPointerClick. Each control comes from its real template
 * in a ControlsRig, and frames are ticked by hand where a clip has to move the scale.
 */
#include <gtest/gtest.h>

#include "controls/button.hpp"
#include "controls/controls_rig.hpp"
#include "controls/fab.hpp"

namespace quill::controls {
namespace {

using test::ControlsRig;

TEST(FabTest, SinksOnPressAndReportsTheRelease) {
  ControlsRig rig;
  FAB* fab = rig.Make([](SceneObject* parent) {
    return ControlTemplates::MakeFab(parent, {0.5f, 0.5f}, {}, ControlTemplates::Coral,
                                     "icon_hint");
  });
  int clicks = 0;
  fab->clickedEvent.Add([&] { ++clicks; });
  rig.Frames(1);
  auto data = ControlsRig::At({270, 480});
  fab->OnPointerDown(data);
  EXPECT_TRUE(fab->anim->IsPlaying("fab_down"));
  // Ten frames let fab_down shrink the object; the scale would not move without ticks.
  rig.Frames(10);
  EXPECT_LT(fab->gameObject().localScale().x, 1);
  EXPECT_EQ(clicks, 0);
  fab->OnPointerUp(data);
  EXPECT_TRUE(fab->anim->IsPlaying("fab_up"));
  EXPECT_EQ(clicks, 1);
  // Half a second of frames lets fab_up run out, so the scale is back at 1.
  rig.Frames(30);
  EXPECT_FLOAT_EQ(fab->gameObject().localScale().x, 1);
}

TEST(KitButtonTest, AClickReportsAndEnterAndExitAreTracked) {
  ControlsRig rig;
  Button* b = rig.Make([](SceneObject* parent) {
    return ControlTemplates::MakeButton(parent, {0.5f, 0.5f}, {}, {200, 64}, ControlTemplates::Teal,
                                        "Go");
  });
  int clicks = 0;
  b->clickedEvent.Add([&] { ++clicks; });
  auto data = ControlsRig::At({270, 480});
  b->OnPointerEnter(data);
  EXPECT_TRUE(b->entered);
  b->OnPointerDown(data);
  EXPECT_TRUE(b->anim->IsPlaying("button_down"));
  b->OnPointerUp(data);
  EXPECT_TRUE(b->anim->IsPlaying("button_up"));
  EXPECT_EQ(clicks, 0) << "the release alone is no click";
  b->OnPointerClick(data);
  EXPECT_EQ(clicks, 1);
  b->OnPointerExit(data);
  EXPECT_FALSE(b->entered);
}

}  // namespace
}  // namespace quill::controls
