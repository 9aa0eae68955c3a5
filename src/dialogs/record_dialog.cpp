/*
 * Fills the record panel from PlayerRecord each time it opens: counts pass through CountText and
 * times through TimeText, and every label is written before the base class opens the panel.
 */
#include "dialogs/record_dialog.hpp"

#include "app/level/daily_picture.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/player_record.hpp"
#include "app/timers/my_utils.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/number_format.hpp"

namespace quill {
namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->text = text;
}

}  // namespace

void RecordDialog::Awake() {
  ModalDialog::Awake();
  ClaimInstance();
  if (Localization::Instance()) SetText(Caption, Localization::Get(StringName::RecordTitle));
}

void RecordDialog::OnDestroy() {
  ReleaseInstance();
}

std::string RecordDialog::CountText(int count) {
  return NumberFormat::ForLocale(Device::locale()).Grouped(count);
}

std::string RecordDialog::TimeText(std::optional<float> seconds) {
  if (!seconds) return "\xE2\x80\x94";
  // The half second turns dropping the fraction into rounding to the nearest second: 61.6 goes in
  // as 62.1 and reads as 62 seconds, while 61.4 goes in as 61.9 and reads as 61.
  return MyUtils::TimeToStringMS(*seconds + 0.5f);
}

void RecordDialog::Show() {
  SetText(LevelsWonText, CountText(PlayerRecord::LevelsWon()));
  SetText(DifferencesText, CountText(PlayerRecord::DifferencesFound()));
  SetText(HintsText, CountText(PlayerRecord::HintsUsed()));
  SetText(BestTimeText, TimeText(PlayerRecord::BestTime()));
  SetText(AverageTimeText, TimeText(PlayerRecord::AverageTime()));
  const PlayerRecord::Streak streak = PlayerRecord::DailyStreak(DailyPicture::Today());
  SetText(StreakText, CountText(streak.Current));
  SetText(LongestStreakText, CountText(streak.Longest));
  ModalDialog::Show();
}

}  // namespace quill
