/*
 * Exercises the pause dialog from the player's side, through its switches, links, share and
 * privacy buttons, and reads the outcome from the profile, the audio device and the recording
 * device. MenusRig supplies the built dialog and those recorders. A typical test opens the dialog,
 * flips or presses something, and compares with a setting or click count taken beforehand. A flip
 * reaches the profile at once; the restart test then saves, destroys and reloads the profile to
 * see that it lasts.
 */
#include "dialogs/pause_dialog.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dialogs/menus_rig.hpp"
#include "platform/engine/ui/pointer_event_data.hpp"

namespace quill {
namespace {

using test::MenusRig;

// A tap on a switch, as the event system delivers it.
void Flip(controls::Switch& toggle) {
  PointerEventData data;
  toggle.OnPointerDown(data);
  toggle.OnPointerUp(data);
}

struct SwitchCase {
  const char* label;
  // A pointer to member names the switch and a plain function reads its setting, so one test body
  // serves every row.
  Ref<controls::Switch> PauseDialog::*toggle;
  bool (*stored)();
};

class PauseSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(PauseSwitchTest, WritesTheProfileAndSurvivesARestart) {
  const SwitchCase& c = GetParam();
  MenusRig rig;
  rig.Open(*rig.pause);
  controls::Switch& toggle = *(rig.pause->*c.toggle).Get();
  // Read rather than assumed, so the test holds whatever the setting's default is.
  const bool before = c.stored();
  EXPECT_EQ(toggle.Value(), before) << "the switch shows the stored setting";
  Flip(toggle);
  EXPECT_EQ(c.stored(), !before);
  rig.pause->OnResume();
  rig.Settle(*rig.pause);
  Profile::Save(false);

  // The next run: the profile read back from storage.
  Profile::Destroy();
  Profile::Initialize();
  Profile::LoadProfile();
  EXPECT_EQ(c.stored(), !before);
  // The dialog is the same object as before, so opening it must bring the switch in line with the
  // reloaded profile.
  rig.Open(*rig.pause);
  EXPECT_EQ((rig.pause->*c.toggle)->Value(), !before);
}

// Sound, Music and Haptics also have a form that takes a bool and sets the value; the lambdas pick
// the reading form.
INSTANTIATE_TEST_SUITE_P(
    Settings, PauseSwitchTest,
    testing::Values(SwitchCase{"Sound", &PauseDialog::SoundToggle, [] { return Profile::Sound(); }},
                    SwitchCase{"Music", &PauseDialog::MusicToggle, [] { return Profile::Music(); }},
                    SwitchCase{"Haptics", &PauseDialog::HapticsToggle,
                               [] { return Profile::Haptics(); }},
                    SwitchCase{"Relaxed", &PauseDialog::RelaxedToggle,
                               [] { return Profile::Relaxed(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PauseDialogTest, OpeningWithMusicOffChangesNothingAndPlaysNoClick) {
  MenusRig rig;
  Profile::Sound(true);
  Profile::Music(false);
  // Counted with sound on, so a click caused by setting the switch to off during the open would
  // show.
  const int clicks = rig.Clicks();
  rig.Open(*rig.pause);
  EXPECT_FALSE(rig.pause->MusicToggle->Value());
  EXPECT_FALSE(Profile::Music());
  EXPECT_EQ(rig.Clicks(), clicks);
}

TEST(PauseDialogTest, TurningSoundOffClicksOnceAndOnSilently) {
  MenusRig rig;
  Profile::Sound(true);
  rig.Open(*rig.pause);
  const int clicks = rig.Clicks();
  Flip(*rig.pause->SoundToggle.Get());
  EXPECT_FALSE(Profile::Sound());
  EXPECT_EQ(rig.Clicks(), clicks + 1);
  Flip(*rig.pause->SoundToggle.Get());
  EXPECT_TRUE(Profile::Sound());
  EXPECT_EQ(rig.Clicks(), clicks + 1);
}

// Whether the last track the music started is sounding now.
bool TrackPlaying(const SilentAudioDevice& audio) {
  const auto& records = audio.Records();
  // Goes from the newest record back and stops at the first start of the track, so voices from
  // earlier starts do not count. If it was never started the answer is false.
  for (auto r = records.rbegin(); r != records.rend(); ++r)
    if (r->action == SilentAudioDevice::Action::Play && r->clip == "track0")
      return audio.IsPlaying(r->voice);
  return false;
}

TEST(PauseDialogTest, MusicSwitchStopsAndRestartsTheMusic) {
  MenusRig rig;
  Profile::Music(true);
  rig.Frames(3);
  // Without music running first, the silence checked later would prove nothing.
  ASSERT_TRUE(TrackPlaying(rig.audio));
  rig.Open(*rig.pause);
  Flip(*rig.pause->MusicToggle.Get());
  rig.Frames(2);
  EXPECT_TRUE(rig.music->Off());
  EXPECT_FALSE(TrackPlaying(rig.audio));
  Flip(*rig.pause->MusicToggle.Get());
  rig.Frames(3);
  EXPECT_FALSE(rig.music->Off());
  EXPECT_TRUE(TrackPlaying(rig.audio));
}

TEST(PauseDialogTest, VibrationSwitchStopsTheBuzz) {
  MenusRig rig;
  Profile::Haptics(true);
  rig.Open(*rig.pause);
  Flip(*rig.pause->HapticsToggle.Get());
  EXPECT_FALSE(Profile::Haptics());
  EXPECT_TRUE(rig.device.vibrations.empty()) << "switched off: no buzz";
  Flip(*rig.pause->HapticsToggle.Get());
  EXPECT_EQ(rig.device.vibrations.size(), 1u) << "switched on: one buzz to feel it";
}

TEST(PauseDialogTest, LabelsFromTheStringTableAndTheVersionEvenWithoutIt) {
  {
    MenusRig rig;
    EXPECT_EQ(rig.pause->Caption->text, "Pause/0");
    EXPECT_EQ(rig.pause->HapticsCaption->text, "Haptics/0");
    EXPECT_EQ(rig.pause->VersionApp->text, Device::version());
  }
  // Built without the string table, after the block above has destroyed the first rig, so the two
  // rigs never exist together.
  MenusRig bare(false);
  EXPECT_EQ(bare.pause->VersionApp->text, Device::version());
}

TEST(PauseDialogTest, LinksOpenTheConfiguredAddresses) {
  MenusRig rig;
  rig.Open(*rig.pause);
  const MenuLinks& links = MenuLinks::Current();
  ASSERT_FALSE(links.SocialPage.empty());
  rig.Press(*rig.pause, "Holder/Panel/SocialButton");
  rig.Press(*rig.pause, "Holder/Panel/Game1Button");
  rig.Press(*rig.pause, "Holder/Panel/Game2Button");
  rig.Press(*rig.pause, "Holder/Panel/Game3Button");
  EXPECT_EQ(rig.device.openedUrls,
            (std::vector<std::string>{links.SocialPage, links.Game1, links.Game2, links.Game3}));
}

TEST(PauseDialogTest, PrivacyPolicyOpensTheRenderedDocument) {
  MenusRig rig;
  rig.Open(*rig.pause);
  rig.pause->OnPrivacyPolicy();
  ASSERT_EQ(rig.device.openedUrls.size(), 1u);
  const std::string url = rig.device.openedUrls[0];
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test.
  ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
  std::ifstream page(Device::cacheDirectory() / "privacy.html");
  std::stringstream text;
  text << page.rdbuf();
  // A page that could not be opened gives empty text and fails here.
  EXPECT_NE(text.str().find("<h1>Quillmere privacy policy</h1>"), std::string::npos);
}

TEST(PauseDialogTest, ShareHandsTheFriendMessageToTheSheet) {
  MenusRig rig;
  rig.Open(*rig.pause);
  const int clicks = rig.Clicks();
  rig.Press(*rig.pause, "Holder/Panel/ShareButton");
  rig.Frames(2);
  ASSERT_EQ(rig.device.clipboard.size(), 1u);
  // Subject and message are joined by one blank line.
  EXPECT_EQ(rig.device.clipboard[0], "FriendHelpSubject/0\n\nFriendHelpMessage/0");
  EXPECT_EQ(rig.Clicks(), clicks) << "sharing plays no click";
}

}  // namespace
}  // namespace quill
