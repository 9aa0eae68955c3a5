#pragma once

#include <optional>
#include <string>

#include "dialogs/modal_dialog.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// The player's record, opened over the pause panel: levels won, differences found, hints used,
// the best and the average time of play per level and the daily streak, as PlayerRecord keeps
// them. Play stays paused behind it; closing it goes back to the pause panel.
class RecordDialog : public ModalDialog, public SingleInstance<RecordDialog> {
 public:
  Ref<Text> Caption;
  Ref<Text> LevelsWonText, DifferencesText, HintsText, BestTimeText, AverageTimeText, StreakText,
      LongestStreakText;

  // Fills the figures from the profile as they stand, then opens.
  void Show() override;

  // A count in the player's number format ("12,345", "12.345").
  static std::string CountText(int count);
  // Seconds of play as minutes and seconds, rounded to the nearest second; a dash for none.
  static std::string TimeText(std::optional<float> seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quill
