/*
 * Reads the profile anew on each update, so a changed hint count shows without anyone announcing
 * it. A missing profile counts as no stored hints and shows the offer.
 */
#include "session/ui_hint_button.hpp"

#include <string>

#include "app/config/globals.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

// Touches the object only when its state differs, since this runs on each update.
void Show(SceneObject* object, bool visible) {
  if (object && object->activeSelf() != visible) object->SetActive(visible);
}

}  // namespace

void UIHintButton::Update() {
  const int stored = Profile::Instance() ? Profile::Data().FreeHint : 0;
  const bool offer = stored <= 0;
  Show(PlayImg.Get(), offer);
  Show(HintImg.Get(), !offer);
  if (Text* text = HintCountText.Get()) {
    text->text = offer ? Format("+{0}", Globals::HintsPerRewardedVideo) : std::to_string(stored);
  }
}

}  // namespace quill
