// A won level is in the store from the moment of the win: a game killed during the
// celebration, at the rating request or on the result panel keeps it.

#include <gtest/gtest.h>

#include <string>

#include "app/profile/profile_data.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"
#include "scenes/hog_rig.hpp"

namespace quill {
namespace {

using test::HogRig;

// The level the next run would start from, as the store holds it; -1 with nothing stored.
int StoredLevel() {
  const std::string text = Storage::GetString(Profile::Key);
  if (text.empty()) return -1;
  return XML::DeserializeFromString<ProfileData>(text).Level;
}

struct WinCase {
  const char* label;
  bool rateDue;
  DialogKind after;  // what the win shows
};

class HogWinTest : public testing::TestWithParam<WinCase> {};

TEST_P(HogWinTest, TheWinIsStoredBeforeAnythingIsShown) {
  const WinCase& c = GetParam();
  // The fifth level, with the rating request due on the way in when asked for.
  HogRig rig(540, 960, 4, 4, [&] {
    Profile::Data().Language = LanguageType::En;
    GameOptions::ShowRateDialog = c.rateDue;
  });
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen && screen->IsPlay());
  ASSERT_EQ(StoredLevel(), -1) << "nothing stored before the win";

  ASSERT_TRUE(rig.FindTheRest(false));
  ASSERT_EQ(screen->State(), GameDialog::StateName::Win);
  EXPECT_EQ(StoredLevel(), 5) << "stored at the last find, during the celebration";

  rig.Seconds(2.5f);
  EXPECT_TRUE(HogRig::Visible(c.after));
  EXPECT_EQ(HogRig::Visible(DialogKind::Result), c.after == DialogKind::Result);
  EXPECT_EQ(StoredLevel(), 5);
  EXPECT_EQ(Profile::Data().Level, 5);
}

INSTANTIATE_TEST_SUITE_P(Wins, HogWinTest,
                         testing::Values(WinCase{"RatingRequestFirst", true, DialogKind::RateUs},
                                         WinCase{"ResultAtOnce", false, DialogKind::Result}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quill
