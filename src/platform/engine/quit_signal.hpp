#pragma once

namespace quill {

class Engine;

// A request to stop from outside the game (SIGTERM from the system, SIGINT from a terminal). The
// handler only notes which signal came; the frame loop turns that into the ordinary quit, so
// OnApplicationQuit runs and the profile is saved as on any other way out. A second signal while
// the game is still quitting ends the process at once.
class QuitSignal {
 public:
  // Installs the handlers for SIGTERM and SIGINT (leaving alone one that was ignored when the
  // process started, as in a shell's background job) and ignores SIGXFSZ, so a write over the
  // file size limit fails with EFBIG instead of killing the game. Safe to call more than once.
  static void Install();
  // The signal that asked to quit, 0 when none has.
  static int Pending();
  // Called once a frame: turns a pending signal into Engine::RequestQuit (logged once). Answers
  // whether a signal has asked to quit.
  static bool Poll(Engine& engine);
};

}  // namespace quill
