#include "app/localization/localized_text.hpp"

#include "app/localization/localization.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

void LocalizedText::Start() {
  // Without a table the label keeps its authored text (Get would restart the game flow).
  if (!Localization::Instance()) return;
  Text* text = label.Get();
  if (!text) text = GetComponent<Text>();
  if (text) text->text = Localization::Get(term);
}

}  // namespace quill
