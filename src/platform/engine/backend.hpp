#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quill {

class Engine;

// What a backend needs to know of the command line.
struct BackendOptions {
  int screenWidth = 540;
  int screenHeight = 960;
  // Stop after this many frames.
  std::optional<int64_t> frames;
  // A window's drawing: "gl" (SDL's accelerated renderer), "software" (the game's own blitter
  // into the window's surface) or empty to choose at start.
  std::string renderer;
};

// A backend that runs the frame loop: the desktop window or the headless runner. Both are
// siblings behind this interface, chosen at start-up.
class Backend {
 public:
  virtual ~Backend() = default;
  // Opens what the backend needs (window, renderer, audio); false when that is impossible.
  virtual bool Init(const BackendOptions& options) = 0;
  // Runs frames until the game quits or a frame limit is reached; answers the exit code.
  virtual int Run(Engine& engine, const BackendOptions& options) = 0;
  virtual void Shutdown() {}
};

}  // namespace quill
