/*
 * Runs the engine without a window in steps of fixed length. Init installs this object's device
 * and audio as the current ones and tries to make a drawing surface; Run needs that result to
 * decide whether to attach the renderer. Shutdown detaches the renderer and withdraws both.
 */
#include "platform/headless/headless_backend.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/quit_signal.hpp"
#include "platform/engine/time.hpp"

namespace quill {

void HeadlessBackend::BackgroundingDevice::MoveToBackground() {
  RecordingDeviceBackend::MoveToBackground();
  if (Engine* engine = Engine::Current()) engine->QueueInput({InputEvent::Kind::Pause});
}

bool HeadlessBackend::Init(const BackendOptions& options) {
  Device::SetBackend(&device_);
  AudioDevice::SetCurrent(&audio_);
  drawing_ = software_.Init(Device::assetDirectory() / "fonts");
  software_.device().SetPartialRedraw(!options.wholeFrames);
  if (!drawing_) Log::Warning("Headless frames are not drawn: no drawing surface");
  return true;
}

int HeadlessBackend::Run(Engine& engine, const BackendOptions& options) {
  if (drawing_) {
    software_.Attach(engine);
    if (script)
      script->capture = [this](const std::filesystem::path& p) { return software_.SavePng(p); };
  }
  if (script) script->Attach(engine);
  int64_t frames = 0;
  while (!engine.HasQuit()) {
    // Tested before the tick, so a limit of 0 runs no frame.
    if (options.frames && frames >= *options.frames) break;
    // A script with no frame limit ends the run once it has played out.
    if (script && !options.frames && script->Finished()) break;
    // Once a signal has asked to quit the script feeds no more input; the quit ends this frame.
    const bool signalled = QuitSignal::Poll(engine);
    // The clock has not advanced yet, so the script is given the time one step ahead.
    if (script && !signalled) script->BeforeFrame(engine, Time::unscaledTimeAsDouble() + kStep);
    engine.Tick(kStep);
    ++frames;
  }
  // The capture callback holds this object's pointer, so it must not outlast the run.
  if (script) script->capture = nullptr;
  if (drawing_) Log::Message("Headless: " + software_.device().FramesSummary());
  return script ? script->ExitCode() : 0;
}

void HeadlessBackend::Shutdown() {
  software_.Detach();
  // Clears the device and audio pointers only if they are still this object's, leaving a
  // replacement installed since then in place.
  if (AudioDevice::Current() == &audio_) AudioDevice::SetCurrent(nullptr);
  if (Device::backend() == &device_) Device::SetBackend(nullptr);
}

}  // namespace quill
