// Time runs out, the player buys extra time with a rewarded ad from the real time-up dialog and
// finishes the level: the whole way through the play screen's own dialogs and input.

#include <gtest/gtest.h>

#include <string>

#include "app/config/data_base.hpp"
#include "dialogs/dialog.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/dialogs_dump.hpp"
#include "scenes/hog_rig.hpp"

namespace quill {
namespace {

using test::HogRig;

TEST(HogExtraTimeTest, TimeUpThenExtraTimeFromARewardedAdThenTheWin) {
  HogRig rig(540, 960);
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen && screen->IsPlay());
  rig.network.rewardedReady = true;

  // One find before the time runs out: it must still count after the extra time.
  const auto first = screen->RemainingTargets();
  ASSERT_FALSE(first.empty());
  rig.Tap(*first.front().first);
  ASSERT_EQ(screen->RemainingCount(), 4);

  screen->AddTime(0.5f);
  rig.Seconds(0.6f);
  ASSERT_EQ(screen->State(), GameDialog::StateName::Loose);
  rig.Seconds(1.5f);  // the panel opens
  ASSERT_TRUE(HogRig::Visible(DialogKind::Loose));

  const auto extra = HogRig::ButtonOf("LooseDialog", "ExtraTimeButton");
  ASSERT_TRUE(extra) << DialogsDump::Build().dump(1);
  rig.Tap(*extra);
  ASSERT_EQ(rig.network.shown.size(), 1u) << "the rewarded ad is shown";
  EXPECT_EQ(screen->State(), GameDialog::StateName::Loose) << "nothing before the reward";
  rig.network.CloseRewarded(true);
  rig.Frames(2);

  EXPECT_EQ(screen->State(), GameDialog::StateName::Play);
  EXPECT_FALSE(HogRig::Visible(DialogKind::Loose)) << "closed at once";
  EXPECT_NEAR(screen->Timer(), DataBase::MetagameConfig().AddExtraTime, 0.1f);
  EXPECT_EQ(screen->RemainingCount(), 4);

  // The rest of the differences, now that the pictures listen again.
  ASSERT_TRUE(rig.FindTheRest(true));
  EXPECT_EQ(screen->State(), GameDialog::StateName::Win);
  rig.Seconds(2.1f);
  EXPECT_TRUE(HogRig::Visible(DialogKind::Result));
}

}  // namespace
}  // namespace quill
