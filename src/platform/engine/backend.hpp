#pragma once

#include <filesystem>

namespace quill {

class Engine;
struct LaunchOptions;

// A backend that runs the frame loop: the desktop window or the headless runner. Both are
// siblings behind this interface, chosen at start-up.
class Platform {
 public:
  virtual ~Platform() = default;
  // Opens what the backend needs (window, renderer, audio); false when that is impossible.
  virtual bool Init(const LaunchOptions& options) = 0;
  // Runs frames until the game quits or a frame limit is reached; answers the exit code.
  virtual int Run(Engine& engine, const LaunchOptions& options) = 0;
  virtual void Shutdown() {}
};

}  // namespace quill
