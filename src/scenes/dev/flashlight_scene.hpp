#pragma once

namespace quill {

class Engine;

// "Flashlight": the first level's picture under the flashlight overlay, dark but for a square
// window of light that follows the pointer a little above it. A tap logs whether it fell in
// the light.
void RegisterFlashlightScene(Engine& engine);

}  // namespace quill
