#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/script/input_script.hpp"

namespace quill {

class Engine;

// An input script as a backend plays it: the window and the headless run alike. Screenshots go
// through the backend's capture, dumps through the state dump; one that cannot be written is
// logged and fails the run once it has played out.
class ScriptedInput {
 public:
  // Far beyond any script a person or a test writes, well within memory.
  static constexpr size_t MaxFileBytes = size_t{8} << 20;

  // Reads and parses the file; nullptr with a message (naming the line) when it is unreadable,
  // larger than MaxFileBytes or bad.
  static std::unique_ptr<ScriptedInput> Load(const std::filesystem::path& path, std::string& error);

  explicit ScriptedInput(std::vector<ScriptCommand> commands) : runner_(std::move(commands)) {}

  // Writes the current frame as a PNG; false when it could not (the backend logs why).
  std::function<bool(const std::filesystem::path&)> capture;
  // Resizes the window for the script's resize lines; unset (headless), the screen takes the
  // new size itself.
  std::function<void(int width, int height)> resize;

  // Runs the frame's screenshot and dump requests at the end of each of its frames.
  void Attach(Engine& engine);
  // Queues this frame's input; call just before Engine::Tick with the game time the coming
  // frame will have.
  void BeforeFrame(Engine& engine, double frameTime);
  bool Finished() const { return runner_.Finished(); }
  // 0, or 1 with an error line when a screenshot or dump could not be written.
  int ExitCode() const;

 private:
  ScriptRunner runner_;
  ScriptRunner::Hooks hooks_;
  int unwritten_ = 0;
};

}  // namespace quill
