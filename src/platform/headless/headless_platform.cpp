/*
 * Runs the engine without a window, in fixed steps of kStep, optionally fed by an input script.
 * Init and LoadScript come before Run, which hooks the script into the frame loop and ticks until
 * the engine quits, the frame limit is reached or an unlimited script has finished.
 */
#include "platform/headless/headless_platform.hpp"

#include <fstream>
#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/launch_options.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/time.hpp"

namespace quill {

bool HeadlessPlatform::Init(const LaunchOptions& options) {
  (void)options;
  Device::SetBackend(&device_);
  return true;
}

bool HeadlessPlatform::LoadScript(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script " + path.string();
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  // On a parse failure the script loaded earlier, if any, stays in place.
  auto commands = ParseInputScript(buf.str(), error);
  if (!commands) return false;
  script_ = std::make_unique<ScriptRunner>(std::move(*commands));
  return true;
}

int HeadlessPlatform::Run(Engine& engine, const LaunchOptions& options) {
  ScriptRunner::Hooks hooks;
  hooks.screenshot = [this](const std::filesystem::path& p) {
    // Checked when a screenshot is asked for, so captureScreenshot may be set after the script is
    // loaded.
    if (!captureScreenshot) {
      Log::Warning("screenshot " + p.string() + ": no renderer to capture from");
      return;
    }
    if (captureScreenshot(p)) Log::Message("screenshot " + p.string());
  };
  hooks.dump = [](const std::filesystem::path& p) { StateDump::WriteTo(p); };
  if (script_) {
    engine.AddSystem(FramePhase::EndOfFrame, [this] { script_->RunEndOfFrame(); });
  }
  int64_t frames = 0;
  while (!engine.HasQuit()) {
    if (options.frames && frames >= *options.frames) break;
    // A script with no frame limit ends the run once it has played out.
    if (script_ && !options.frames && script_->Finished()) break;
    // The script is given the time the coming Tick will reach, one step ahead of the clock.
    if (script_) script_->BeforeFrame(engine, Time::unscaledTimeAsDouble() + kStep, hooks);
    engine.Tick(kStep);
    ++frames;
  }
  return 0;
}

}  // namespace quill
