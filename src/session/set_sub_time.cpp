/*
 * Reads the configured penalty once, on waking, and writes it with a minus sign; a later change of
 * the configuration does not alter the text.
 */
#include "session/set_sub_time.hpp"

#include "app/config/data_base.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

void SetSubTime::Awake() {
  auto* text = GetComponent<Text>();
  if (!text) {
    Log::Error("SetSubTime on " + gameObject().name() + " has no text field");
    return;
  }
  text->text = Format("-{0}", DataBase::MetagameConfig().SubMissclickTime);
}

}  // namespace quill
