#include "dialogs/record_dialog.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/menus_rig.hpp"

namespace quill {
namespace {

using test::MenusRig;

std::string TextOf(const Ref<Text>& label) {
  return label.Get() ? label->text : "(no label)";
}

// The record opens over the pause panel and every way out of it (its close cross, its button,
// the back key) closes the record alone: the pause panel stays open and play stays paused,
// and the next back key closes the pause panel.
TEST(RecordDialogTest, OpensOverThePausePanelAndEachWayOutLeavesThePausePanelOpen) {
  MenusRig rig;
  int pauseClosed = 0;
  rig.pause->ClosedEvent.Add([&] { ++pauseClosed; });
  rig.pause->BeforeClosedEvent.Add([&] { ++pauseClosed; });
  EXPECT_FALSE(rig.record->IsVisible()) << "created hidden";
  rig.Open(*rig.pause);

  const std::pair<const char*, std::function<void()>> ways[] = {
      {"close cross", [&] { MenusRig::Press(*rig.record, "Holder/Panel/CloseButton"); }},
      {"its button", [&] { MenusRig::Press(*rig.record, "Holder/Panel/BackButton"); }},
      {"back key", [&] { rig.BackKey(); }}};
  for (const auto& [label, close] : ways) {
    SCOPED_TRACE(label);
    const int clicks = rig.Clicks();
    MenusRig::Press(*rig.pause, "Holder/Panel/RecordButton");
    EXPECT_EQ(rig.Clicks(), clicks + 1);
    rig.Settle(*rig.record);
    EXPECT_TRUE(rig.record->IsVisible());
    EXPECT_FALSE(rig.ui->Blocked());
    close();
    rig.Settle(*rig.record);
    EXPECT_FALSE(rig.record->IsVisible());
    EXPECT_TRUE(rig.pause->IsVisible());
    EXPECT_EQ(pauseClosed, 0) << "the pause panel heard no close";
    EXPECT_EQ(rig.ui->BlockCount(), 0);
  }
  rig.BackKey();
  rig.Settle(*rig.pause);
  EXPECT_FALSE(rig.pause->IsVisible());
  EXPECT_EQ(pauseClosed, 2);
}

struct FigureCase {
  const char* locale;
  const char* levels;
  const char* differences;
};

// The figures as the profile holds them, counts in the player's number format, times as
// minutes and seconds to the nearest second, and a dash for a time not yet set.
TEST(RecordDialogTest, ShowsTheFiguresInThePlayersNumberFormat) {
  const FigureCase cases[] = {{"en_US", "1,234", "12,345"},
                              {"de_DE", "1.234", "12.345"},
                              {"ru_RU", "1\u00A0234", "12\u00A0345"}};
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.locale);
    MenusRig rig;
    Device::SetLocale(c.locale);
    rig.Open(*rig.record);
    EXPECT_EQ(TextOf(rig.record->LevelsWonText), "0");
    EXPECT_EQ(TextOf(rig.record->BestTimeText), "\u2014") << "no level won, no time";
    EXPECT_EQ(TextOf(rig.record->AverageTimeText), "\u2014");
    rig.record->OnResume();
    rig.Settle(*rig.record);

    ProfileData& d = Profile::Data();
    d.LevelsWon = 1234;
    d.DifferencesFound = 12345;
    d.HintsUsed = 7;
    d.BestLevelTime = 59.6f;
    d.TotalLevelTime = 1234 * 83.4;
    rig.Open(*rig.record);
    EXPECT_EQ(TextOf(rig.record->LevelsWonText), c.levels);
    EXPECT_EQ(TextOf(rig.record->DifferencesText), c.differences);
    EXPECT_EQ(TextOf(rig.record->HintsText), "7");
    EXPECT_EQ(TextOf(rig.record->BestTimeText), "1:00");
    EXPECT_EQ(TextOf(rig.record->AverageTimeText), "1:23");
    EXPECT_EQ(TextOf(rig.record->StreakText), "0");
    EXPECT_EQ(TextOf(rig.record->LongestStreakText), "0");
    EXPECT_EQ(TextOf(rig.record->Caption), "RecordTitle/0");
  }
  Device::SetLocale("en_US");
}

}  // namespace
}  // namespace quill
