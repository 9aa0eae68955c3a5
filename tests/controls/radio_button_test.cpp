/*
 * Checks that a radio button group keeps at most one of its buttons on, and who is told about a
 * change. A release or SetValue on a button goes through its group, which turns the others off and
 * raises optionSelectedEvent; clickedEvent comes from a release alone. The rig records both events
 * separately, next to a second group that must stay untouched.
 */
#include "controls/radio_button.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_rig.hpp"
#include "controls/radio_button_group.hpp"

namespace quill::controls {
namespace {

using test::ControlsRig;

// Three buttons of one group (the second starts selected) and one of another group.
struct RadioRig : ControlsRig {
  RadioRig() {
    Make([this](SceneObject* parent) {
      group = SceneObject::Create("Group", parent)->AddComponent<RadioButtonGroup>();
      other = SceneObject::Create("Other", parent)->AddComponent<RadioButtonGroup>();
      for (int i = 0; i < 3; ++i)
        buttons.push_back(ControlTemplates::MakeRadioButton(
            parent, {0.5f, 0.5f}, {float(i) * 80, 0}, ControlTemplates::Teal, group, i == 1));
      outsider = ControlTemplates::MakeRadioButton(parent, {0.5f, 0.5f}, {0, 100},
                                                   ControlTemplates::Coral, other, true);
      return group;
    });
    Frames(1);
    // Listening starts after the first frame, when the initial selection has been applied, so both
    // lists begin empty and hold just what a test causes.
    group->optionSelectedEvent.Add([this](SceneObject* o) { selected.push_back(o); });
    for (int i = 0; i < 3; ++i)
      buttons[i]->clickedEvent.Add([this, i] { clicks.push_back(i); });
  }
  // One digit per button in index order, so "010" means that the middle one is on.
  std::string Values() const {
    std::string s;
    for (auto* b : buttons)
      s += b->Value() ? '1' : '0';
    return s;
  }
  // The handlers are called on the button itself, so the position in the event does not decide
  // which button is hit.
  void Release(int i) {
    auto data = At({0, 0});
    buttons[i]->OnPointerDown(data);
    buttons[i]->OnPointerUp(data);
  }

  RadioButtonGroup* group = nullptr;
  RadioButtonGroup* other = nullptr;
  std::vector<RadioButton*> buttons;
  RadioButton* outsider = nullptr;
  std::vector<SceneObject*> selected;
  std::vector<int> clicks;
};

TEST(RadioButtonTest, AButtonStartingSelectedIsAppliedToItsGroup) {
  RadioRig rig;
  EXPECT_EQ(rig.Values(), "010");
  EXPECT_TRUE(rig.buttons[1]->anim->IsPlaying("radiobutton_on"));
  EXPECT_TRUE(rig.outsider->Value());
}

TEST(RadioButtonTest, ChoosingAnotherTurnsTheRestOffWithoutTheirEvents) {
  RadioRig rig;
  rig.Release(2);
  EXPECT_EQ(rig.Values(), "001");
  // Button 1 goes off without a click of its own, and the group reports one selection, not two.
  EXPECT_EQ(rig.clicks, std::vector<int>{2});
  EXPECT_EQ(rig.selected, std::vector<SceneObject*>{&rig.buttons[2]->gameObject()});
  EXPECT_TRUE(rig.buttons[1]->anim->IsPlaying("radiobutton_off"));
  EXPECT_TRUE(rig.buttons[2]->anim->IsPlaying("radiobutton_on"));
  EXPECT_TRUE(rig.outsider->Value()) << "another group is left alone";
}

// The button is already on, so the release neither turns it off nor counts as a click.
TEST(RadioButtonTest, ChoosingTheSelectedOneRaisesNothing) {
  RadioRig rig;
  rig.Release(1);
  EXPECT_EQ(rig.Values(), "010");
  EXPECT_TRUE(rig.clicks.empty());
  EXPECT_TRUE(rig.selected.empty());
}

TEST(RadioButtonTest, SettingAValueGoesThroughTheGroupWithoutAClick) {
  RadioRig rig;
  rig.buttons[0]->SetValue(true);
  // Button 1 was on, so "100" shows that the group cleared it although no pointer was involved.
  EXPECT_EQ(rig.Values(), "100");
  EXPECT_TRUE(rig.clicks.empty());
  EXPECT_EQ(rig.selected.size(), 1u);
  rig.buttons[0]->SetValue(false);
  // Turning off the selected button from code leaves the group with nothing selected, which is
  // allowed.
  EXPECT_EQ(rig.Values(), "000");
  EXPECT_EQ(rig.selected.size(), 1u) << "turning off selects nothing";
}

TEST(RadioButtonTest, AHiddenButtonOfTheGroupIsTurnedOffToo) {
  RadioRig rig;
  // An inactive button still belongs to its group; if the group skipped it, the result would be
  // "110".
  rig.buttons[1]->gameObject().SetActive(false);
  rig.Release(0);
  EXPECT_EQ(rig.Values(), "100");
}

}  // namespace
}  // namespace quill::controls
