#pragma once

namespace quill {

class Engine;

// The start-up scene "Loader": the long-lived objects of the run are created here.
void RegisterLoaderScene(Engine& engine);

}  // namespace quill
