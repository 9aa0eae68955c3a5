#include "dialogs/message_box_dialog.hpp"

#include "app/audio/sound.hpp"
#include "app/localization/localization.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const Ref<Text>& label, bool shown) {
  if (Text* t = label.Get()) t->gameObject().SetActive(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->text = text;
}

}  // namespace

void MessageBoxDialog::Awake() {
  Dialog::Awake();
  ClaimInstance();
  if (!Anim) Anim.Reset(GetComponent<SimpleAnimationComponent>());
}

void MessageBoxDialog::Start() {
  Dialog::Hide();
}

void MessageBoxDialog::OnDestroy() {
  ReleaseInstance();
}

void MessageBoxDialog::Show(const std::string& title, const std::string& ok,
                            const std::string& message, Callback callback, bool cancel) {
  // A close still running belongs to the box shown before: it ends now with its answer.
  FinishPlayUnderWay(Anim.Get());
  SetShown(ImageObject, false);
  SetShown(Message2, false);
  SetShown(Message, true);
  Dialog::Show();
  if (!title.empty()) SetText(Title, title);
  if (ok.empty()) {
    SetShown(OkButton, false);
  } else {
    SetShown(OkButton, true);
    SetText(OkCaption, ok);
  }
  SetText(Message, message);
  SetText(Message2, message);
  Callback_ = std::move(callback);
  Cancel_ = cancel;
  SetShown(OkButton, !cancel);
  SetShown(YesButton, cancel);
  SetShown(NoButton, cancel);
  SimpleAnimationComponent* anim = Anim.Get();
  if (!anim) return;
  anim->ForwardEndedEvent.Set([this] {
    if (SimpleAnimationComponent* a = Anim.Get()) a->ForwardEndedEvent.Clear();
    UnblockInput();
  });
  anim->PlayForward(0);
  BlockInput();
}

void MessageBoxDialog::Show(StringName text, StringName ok, StringName link) {
  Url_ = Localization::Get(link);
  Show(
      std::string(), Localization::Get(ok), Localization::Get(text),
      [this](bool yes) {
        if (yes) Device::OpenUrl(Url_);
      },
      true);
}

void MessageBoxDialog::ShowNoVideo(Callback callback) {
  MessageBoxDialog* box = Instance();
  if (!box) {
    // Nobody would ever answer: the caller hears "no" at once and play goes on.
    Log::Error("MessageBoxDialog::ShowNoVideo without a message box in the scene");
    if (callback) callback(false);
    return;
  }
  box->Show(Localization::Get(StringName::ErrorTitle), Localization::Get(StringName::Ok),
            Localization::Get(StringName::VideoNotAvailable), std::move(callback), false);
}

void MessageBoxDialog::ShowSkipVideo(Callback callback) {
  MessageBoxDialog* box = Instance();
  if (!box) {
    Log::Error("MessageBoxDialog::ShowSkipVideo without a message box in the scene");
    if (callback) callback(false);
    return;
  }
  box->Show(Localization::Get(StringName::ErrorTitle), Localization::Get(StringName::Ok),
            Localization::Get(StringName::VideoNoRewardMessage), std::move(callback), false);
}

void MessageBoxDialog::ShowUpdate(Callback callback) {
  SetText(YesCaption, Localization::Get(StringName::UpdateButton));
  SetText(NoCaption, Localization::Get(StringName::RateLater));
  Show(Localization::Get(StringName::NewVersionTitle), Localization::Get(StringName::UpdateButton),
       Localization::Get(StringName::NewVersionDescription), std::move(callback), true);
  UpdateLayout();
}

void MessageBoxDialog::ShowForceUpdate(Callback callback) {
  Show(Localization::Get(StringName::NewVersionTitle), Localization::Get(StringName::UpdateButton),
       Localization::Get(StringName::NewVersionDescription), std::move(callback), false);
  UpdateLayout();
}

void MessageBoxDialog::UpdateLayout() {
  SetShown(ImageObject, true);
  SetShown(Message, false);
  SetShown(Message2, true);
}

void MessageBoxDialog::OnOK() {
  Close(true);
}

void MessageBoxDialog::OnClose() {
  Close(false);
}

void MessageBoxDialog::OnFullscreen() {
  if (Cancel_) OnClose();
}

void MessageBoxDialog::CloseDialog() {
  OnClose();
}

void MessageBoxDialog::Close(bool answer) {
  // The first answer given stands; a later one would take a block nobody gives back.
  SimpleAnimationComponent* anim = Anim.Get();
  if (Closing(anim)) return;
  Sound::Play(SoundName::Click);
  BlockInput();
  if (!anim) return AnswerEnded(answer);
  anim->BackwardEndedEvent.Set([this, answer] { AnswerEnded(answer); });
  anim->PlayBackward();
}

void MessageBoxDialog::AnswerEnded(bool answer) {
  UnblockInput();
  if (SimpleAnimationComponent* anim = Anim.Get()) anim->BackwardEndedEvent.Clear();
  // Taken out and the panel put away before the call: a callback that opens the next box finds
  // this one closed, and its own callback is not wiped by the clearing of this one.
  Callback callback = std::move(Callback_);
  Callback_ = nullptr;
  Dialog::Hide();
  if (callback) callback(answer);
}

void MessageBoxDialog::Hide() {
  // A hidden box has no close to play, and a block taken for it would never be given back; a
  // close under way already has its answer.
  SimpleAnimationComponent* anim = Anim.Get();
  if (!IsVisible() || Closing(anim)) return;
  BlockInput();
  auto ended = [this] {
    UnblockInput();
    if (SimpleAnimationComponent* a = Anim.Get()) a->BackwardEndedEvent.Clear();
    Dialog::Hide();
    if (!HidedEvent.Empty()) HidedEvent.Invoke();
  };
  if (!anim) return ended();
  anim->BackwardEndedEvent.Set(ended);
  anim->PlayBackward();
}

}  // namespace quill
