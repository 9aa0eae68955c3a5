#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/input.hpp"

namespace quill {

class Engine;

// One line of an input script.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Tap,
    Down,
    Move,
    Up,
    Wheel,
    KeyBack,
    Background,
    Foreground,
    Screenshot,
    Dump,
    Resize,
    Quit
  };
  Kind kind;
  int line = 0;
  double seconds = 0;
  long long frames = 0;
  int pointerId = 0;
  float x = 0, y = 0;
  float steps = 0;
  int width = 0, height = 0;
  std::string file;
};

// The longest pause one script line may ask for: a day of game time, in seconds or frames.
inline constexpr int kMaxScriptWaitSeconds = 86400;
inline constexpr long long kMaxScriptFrames = 86400LL * 60;
// The largest screen side a script may ask for, in pixels.
inline constexpr int kMaxScriptScreenSide = 16384;

// Parses script text: one command a line, '#' starts a comment, blank lines are skipped.
// On a bad line answers nullopt with error naming the line number and the text. Waits and frame
// counts are bounded, positions and wheel steps finite.
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text,
                                                           std::string& error);

// Plays a parsed script into the engine, frame by frame.
class ScriptRunner {
 public:
  struct Hooks {
    // Called at the end of the frame in which the command ran.
    std::function<void(const std::filesystem::path&)> screenshot;
    std::function<void(const std::filesystem::path&)> dump;
    // Asks for a new screen size (a window resizes itself, and its resize event follows);
    // unset, the size change is queued as the screen's own resize event.
    std::function<void(int width, int height)> resize;
  };

  explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Queues this frame's input; call just before Engine::Tick. frameTime is the game time the
  // coming frame will have.
  void BeforeFrame(Engine& engine, double frameTime, const Hooks& hooks);
  // Runs the screenshot and dump requests of this frame; call from the end-of-frame phase.
  void RunEndOfFrame();
  bool Finished() const {
    return next_ >= commands_.size() && !pendingUp_ && framesLeft_ == 0 && !resumeAt_;
  }

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  long long framesLeft_ = 0;
  std::optional<double> resumeAt_;
  std::optional<InputEvent> pendingUp_;
  std::vector<std::function<void()>> pendingEnd_;
};

}  // namespace quill
