#include "platform/headless/headless_backend.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/quit_signal.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/time.hpp"

namespace quill {

bool HeadlessBackend::Init(const BackendOptions& options) {
  (void)options;
  Device::SetBackend(&device_);
  return true;
}

namespace {

// The whole file, or false with the system's reason. A directory opens like a file and only
// fails when read, so the read's own error is what tells.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& why) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    text.append(chunk, n);
  if (std::ferror(file.get())) {
    const int error = errno;
    why = std::strerror(error);
    return false;
  }
  return true;
}

}  // namespace

bool HeadlessBackend::LoadScript(const std::filesystem::path& path, std::string& error) {
  std::string text, why;
  if (!ReadWholeFile(path, text, why)) {
    error = "cannot read script " + path.string() + ": " + why;
    return false;
  }
  auto commands = ParseInputScript(text, error);
  if (!commands) return false;
  script_ = std::make_unique<ScriptRunner>(std::move(*commands));
  return true;
}

int HeadlessBackend::Run(Engine& engine, const BackendOptions& options) {
  // A screenshot or dump that was asked for and not written fails the run, once it has played
  // out: whoever reads the files afterwards must not take an old or missing one for this run's.
  int unwritten = 0;
  ScriptRunner::Hooks hooks;
  hooks.screenshot = [this, &unwritten](const std::filesystem::path& p) {
    if (!captureScreenshot) {
      Log::Error("screenshot " + p.string() + ": no renderer to capture from");
      ++unwritten;
      return;
    }
    if (captureScreenshot(p)) {
      Log::Message("screenshot " + p.string());
    } else {
      ++unwritten;
    }
  };
  hooks.dump = [&unwritten](const std::filesystem::path& p) {
    if (!StateDump::WriteTo(p)) ++unwritten;
  };
  if (script_) {
    engine.AddSystem(FramePhase::EndOfFrame, [this] { script_->RunEndOfFrame(); });
  }
  int64_t frames = 0;
  while (!engine.HasQuit()) {
    if (options.frames && frames >= *options.frames) break;
    // A script with no frame limit ends the run once it has played out.
    if (script_ && !options.frames && script_->Finished()) break;
    // Once a signal has asked to quit the script feeds no more input; the quit ends this frame.
    const bool signalled = QuitSignal::Poll(engine);
    if (script_ && !signalled) {
      script_->BeforeFrame(engine, Time::unscaledTimeAsDouble() + kStep, hooks);
    }
    engine.Tick(kStep);
    ++frames;
  }
  if (unwritten > 0) {
    Log::Error(std::to_string(unwritten) +
               " of the script's screenshots and dumps could not be written: the run fails");
    return 1;
  }
  return 0;
}

}  // namespace quill
