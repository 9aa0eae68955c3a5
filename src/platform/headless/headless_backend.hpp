#pragma once

#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/backend.hpp"
#include "platform/engine/device.hpp"
#include "platform/headless/software_renderer.hpp"

namespace quill {

// No window: a fixed 1/60 s step, frames drawn in software into a surface (so screenshots are
// real), silent audio that records what played, input from a script, every device request
// recorded. The same seed, clock, data directory and script give the same frames and the same
// saved files.
class HeadlessBackend : public Backend {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // Opens the fonts of the asset directory and a drawing surface of the screen's size. Without
  // them the frames still run, undrawn, and screenshots fail.
  bool Init(const BackendOptions& options) override;
  int Run(Engine& engine, const BackendOptions& options) override;
  void Shutdown() override;

  RecordingDeviceBackend& device() { return device_; }
  SoftwareRenderer& renderer() { return software_; }
  SilentAudioDevice& audio() { return audio_; }

 private:
  // Records every request; a request to go to the background is also the app going there, on
  // the next frame, as on a phone (the script's foreground brings it back).
  class BackgroundingDevice : public RecordingDeviceBackend {
   public:
    void MoveToBackground() override;
  };
  BackgroundingDevice device_;
  SoftwareRenderer software_;
  SilentAudioDevice audio_;
  bool drawing_ = false;
};

}  // namespace quill
