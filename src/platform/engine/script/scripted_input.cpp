/*
 * Connects a script file to a running engine and turns failed captures into an exit code. Load
 * reads and parses the file, Attach sets up the hooks and the end-of-frame step, and BeforeFrame
 * then passes those hooks to the runner each frame. Failures add up in unwritten_, which ExitCode
 * reads, so ask for it after the last frame.
 */
#include "platform/engine/script/scripted_input.hpp"

#include <string>

#include "platform/engine/bounded_file.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/state_dump.hpp"

namespace quill {
std::unique_ptr<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path,
                                                   std::string& error) {
  std::string text, why;
  if (!ReadBoundedFile(path, MaxFileBytes, text, why)) {
    error = "cannot read script " + path.string() + ": " + why;
    return nullptr;
  }
  auto commands = ParseInputScript(text, error);
  if (!commands) return nullptr;
  return std::make_unique<ScriptedInput>(std::move(*commands));
}

// The hooks and the end-of-frame system capture this, so the object must outlive their use.
void ScriptedInput::Attach(Engine& engine) {
  // A screenshot or dump that was asked for and not written fails the run, once it has played
  // out: whoever reads the files afterwards must not take an old or missing one for this run's.
  hooks_.screenshot = [this](const std::filesystem::path& p) {
    if (!capture) {
      Log::Error("screenshot " + p.string() + ": no renderer to capture from");
      ++unwritten_;
      return;
    }
    if (capture(p)) {
      Log::Message("screenshot " + p.string());
    } else {
      ++unwritten_;
    }
  };
  hooks_.dump = [this](const std::filesystem::path& p) {
    if (!StateDump::WriteTo(p)) ++unwritten_;
  };
  hooks_.resize = nullptr;
  // Looked at only here, so resize must be set before Attach; capture is checked at each
  // screenshot and may be set later.
  if (resize) {
    hooks_.resize = [this](int width, int height) {
      Log::Message("script resizes the window to " + std::to_string(width) + "x" +
                   std::to_string(height));
      if (resize) resize(width, height);
    };
  }
  engine.AddSystem(FramePhase::EndOfFrame, [this] { runner_.RunEndOfFrame(); });
}

void ScriptedInput::BeforeFrame(Engine& engine, double frameTime) {
  runner_.BeforeFrame(engine, frameTime, hooks_);
}

int ScriptedInput::ExitCode() const {
  if (unwritten_ == 0) return 0;
  Log::Error(std::to_string(unwritten_) +
             " of the script's screenshots and dumps could not be written: the run fails");
  return 1;
}

}  // namespace quill
