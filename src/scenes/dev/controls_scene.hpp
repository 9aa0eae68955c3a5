#pragma once

namespace quill {

class Engine;

// "Controls": every control of the kit in its states, and buttons that open each variant of the
// message box, for screenshots and for trying by hand. Every change and answer is logged and
// shown in the status line at the bottom.
void RegisterControlsScene(Engine& engine);

}  // namespace quill
