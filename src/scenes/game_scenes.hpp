#pragma once

namespace quill {

class Engine;

// Registers every scene the game can load by name.
void RegisterGameScenes(Engine& engine);

}  // namespace quill
