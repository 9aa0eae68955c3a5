/*
 * Turns a share into a counted invitation by timing how long the app is away. OnInvite notes the
 * start and opens the share, OnApplicationPause measures the absence on return, and OnInvited
 * raises the profile's count, lights a star and grants the hints. Once the count reaches MaxInvite
 * - 1, OnInvite only closes the dialog.
 */
#include "dialogs/invite_dialog.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/analytics/custom_analytics.hpp"
#include "app/config/data_base.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "dialogs/dialog_directory.hpp"
#include "differences/play_controller.hpp"
#include "platform/engine/time.hpp"
#include "services/native_share_manager.hpp"

namespace quill {

void InviteDialog::Awake() {
  ModalDialog::Awake();
  ClaimInstance();
  DialogDirectory::Register(DialogKind::Invite, this);
  if (Localization::Instance())
    if (Text* t = inviteText.Get()) t->text = Localization::Get(StringName::Invite);
}

void InviteDialog::Start() {
  // One star for the player and one per counted invitation, never more than the row holds.
  const int64_t lit = Profile::Instance() ? int64_t{Profile::Data().InviteCount} + 1 : 1;
  // The count was widened to 64 bits before the + 1, so a full int cannot overflow. A count of 2
  // lights three stars if the row has them.
  if (RemainingStars* row = invitedCounter.Get())
    for (int64_t i = 0; i < std::min<int64_t>(lit, int64_t(row->stars.size())); ++i)
      row->LightNext();
  ModalDialog::Start();
}

void InviteDialog::OnDestroy() {
  DialogDirectory::Unregister(DialogKind::Invite, this);
  ReleaseInstance();
}

void InviteDialog::OnInvite() {
  if (!Profile::Instance()) return;
  // The player takes one place of MaxInvite: with 5, four invitations are enough and the next
  // press just closes.
  if (int64_t{Profile::Data().InviteCount} >= int64_t{DataBase::MetagameConfig().MaxInvite} - 1) {
    OnResume();
    return;
  }
  timeStartShare = Time::realtimeSinceStartup();
  inviteStarted = true;
  if (NativeShareManager* share = NativeShareManager::Instance()) {
    share->Subject = Localization::Get(StringName::FriendHelpSubject);
    share->ShareMessage = Localization::Get(StringName::FriendHelpMessage);
  }
  NativeShareManager::ShareMessageOnly();
}

void InviteDialog::OnApplicationPause(bool paused) {
  if (paused) return;
  if (inviteStarted && Time::realtimeSinceStartup() - timeStartShare > MinShareSeconds) OnInvited();
  // Cleared on each return, long or short, so one share counts at most once and a later pause is
  // not taken for it.
  inviteStarted = false;
}

void InviteDialog::OnInvited() {
  if (!Profile::Instance()) return;
  ProfileData& data = Profile::Data();
  if (data.InviteCount < std::numeric_limits<int>::max()) data.InviteCount += 1;
  if (RemainingStars* row = invitedCounter.Get()) row->LightNext();
  CustomAnalytics::Log("show_invite_dialogue", "result", "invite");
  const MetagameConfig& config = DataBase::MetagameConfig();
  if (int64_t{data.InviteCount} >= int64_t{config.MaxInvite} - 1 && !data.HasInviteHint) {
    data.HasInviteHint = true;
    // With MaxInvite 5, HintForInvite 3 and FreeHint 2, the fourth invitation leaves 5 hints. A
    // negative setting adds none, and the sum stops at the int maximum.
    data.FreeHint = static_cast<int>(
        std::min<int64_t>(int64_t{data.FreeHint} + std::max(0, config.HintForInvite),
                          std::numeric_limits<int>::max()));
    if (Localization::Instance())
      if (Text* t = inviteText.Get()) t->text = Localization::Get(StringName::Ok);
  }
  if (PlayController* play = PlayController::Instance()) play->UpdateInvite();
}

void InviteDialog::OnResume() {
  ModalDialog::OnResume();
  CustomAnalytics::Log("show_invite_dialogue", "result", "close");
}

void InviteDialog::CloseDialog() {
  OnResume();
}

}  // namespace quill
