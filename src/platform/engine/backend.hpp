#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/script/scripted_input.hpp"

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
  // Software drawing draws every frame whole instead of only what changed since the last.
  bool wholeFrames = false;
};

// A backend that runs the frame loop: the desktop window or the headless runner (a browser's
// would be a third). They are siblings behind this interface, chosen at start-up, and each owns
// its whole life: its drawing and the fonts text is measured with, its sound output, its device
// services and the script's screenshots. The executable only picks one and runs it.
class Backend {
 public:
  virtual ~Backend() = default;
  // Opens everything the backend draws, sounds and serves with, and installs it (the device
  // services, the audio device, the fonts); false when that is impossible.
  virtual bool Init(const BackendOptions& options) = 0;
  // Draws and runs frames of engine until the game quits or a frame limit is reached; answers
  // the exit code.
  virtual int Run(Engine& engine, const BackendOptions& options) = 0;
  // Takes back what Init installed. After the engine has shut down.
  virtual void Shutdown() {}
  // True for a backend whose Run hands the frames to a host and does not come back (the
  // browser): it calls finished with the exit code after the last frame instead.
  virtual bool HandsFramesToHost() const { return false; }

  // What ends a run (the engine and this backend shut down, the store written out), given by
  // the executable; answers the exit code. A backend that hands its frames to a host calls it.
  std::function<int(int code)> finished;

  // An input script to play on top of the backend's own input; its screenshots are the
  // backend's frames.
  std::unique_ptr<ScriptedInput> script;
};

}  // namespace quill
