#pragma once

#include <functional>
#include <string>

#include "app/localization/string_name.hpp"
#include "dialogs/dialog.hpp"
#include "dialogs/simple_animation_component.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// The one general-purpose message panel: a title, a message and an OK button or a Yes/No pair.
// The answer (true for OK or Yes, false for No, the back key or a tap outside a Yes/No box)
// reaches the caller's one-shot callback after the close animation, at most once.
class MessageBoxDialog : public Dialog, public SingleInstance<MessageBoxDialog> {
 public:
  using Callback = std::function<void(bool)>;

  Ref<SimpleAnimationComponent> Anim;
  Ref<Text> Title;
  Ref<SceneObject> OkButton, YesButton, NoButton;
  Ref<Text> OkCaption, YesCaption, NoCaption;
  // The message of the normal layout and of the update layout.
  Ref<Text> Message, Message2;
  // Shown in the update layout only.
  Ref<SceneObject> ImageObject;

  using Dialog::Show;
  // An empty title keeps the one shown before; an empty ok keeps the OK caption. cancel offers
  // Yes and No instead of OK and lets a tap outside the panel answer No.
  void Show(const std::string& title, const std::string& ok, const std::string& message,
            Callback callback, bool cancel);
  // A Yes/No box whose Yes opens the localised address link; the title stays as it was.
  void Show(StringName text, StringName ok, StringName link);
  static void ShowNoVideo(Callback callback);
  static void ShowSkipVideo(Callback callback);
  void ShowUpdate(Callback callback);
  void ShowForceUpdate(Callback callback);

  // The OK and Yes buttons.
  void OnOK();
  // The No button.
  void OnClose();
  // The full-screen area behind the panel: No, but only for a Yes/No box.
  void OnFullscreen();
  void CloseDialog() override;
  // Closes without answering: the pending callback is kept, HidedEvent is raised at the end.
  void Hide() override;

  bool HasPendingCallback() const { return static_cast<bool>(Callback_); }
  bool IsCancel() const { return Cancel_; }
  const std::string& Url() const { return Url_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Close(bool answer);
  void AnswerEnded(bool answer);
  void UpdateLayout();

  std::string Url_;
  Callback Callback_;
  bool Cancel_ = false;
};

}  // namespace quill
