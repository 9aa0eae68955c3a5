/*
 * Runs the rating prompt on the modal closing protocol: both ways out end in
 * ModalDialog::OnResume, and each logs its own outcome under one event name.
 */
#include "dialogs/rate_us_dialog.hpp"

#include "app/analytics/custom_analytics.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/menu_links.hpp"

namespace quill {
namespace {

void SetText(const Ref<Text>& label, StringName name) {
  if (Text* t = label.Get()) t->text = Localization::Get(name);
}

}  // namespace

void RateUsDialog::Awake() {
  ModalDialog::Awake();
  ClaimInstance();
  DialogDirectory::Register(DialogKind::RateUs, this);
  if (Localization::Instance()) {
    SetText(MessageText, StringName::RateAppMessage);
    SetText(TitleText, StringName::RateAppTitle);
    SetText(RateText, StringName::Yes);
  }
}

void RateUsDialog::OnDestroy() {
  DialogDirectory::Unregister(DialogKind::RateUs, this);
  ReleaseInstance();
}

void RateUsDialog::OnRate() {
  MenuLinks::Open(MenuLinks::Current().StorePageAddress(), "store page");
  CustomAnalytics::Log("show_rate_dialogue", "result", "rate");
  // Set before the close begins, so listeners of either close event already see it.
  if (Profile::Instance()) Profile::Data().Rated = true;
  // The base version is named on purpose: this class's own OnResume would log a close as well.
  ModalDialog::OnResume();
}

void RateUsDialog::OnResume() {
  ModalDialog::OnResume();
  CustomAnalytics::Log("show_rate_dialogue", "result", "close");
}

// OnResume is not virtual, so the inherited CloseDialog would call the base one and log nothing.
void RateUsDialog::CloseDialog() {
  OnResume();
}

}  // namespace quill
