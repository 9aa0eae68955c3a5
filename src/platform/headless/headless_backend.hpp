#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/backend.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/script/scripted_input.hpp"

namespace quill {

// No window: a fixed 1/60 s step, input from a script, every device request recorded. The same
// seed, clock, data directory and script give the same frames and the same saved files.
class HeadlessBackend : public Backend {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  bool Init(const BackendOptions& options) override;
  int Run(Engine& engine, const BackendOptions& options) override;

  // The input script to play, if any; its capture is supplied by the software renderer.
  std::unique_ptr<ScriptedInput> script;

  RecordingDeviceBackend& device() { return device_; }

 private:
  // Records every request; a request to go to the background is also the app going there, on
  // the next frame, as on a phone (the script's foreground brings it back).
  class BackgroundingDevice : public RecordingDeviceBackend {
   public:
    void MoveToBackground() override;
  };
  BackgroundingDevice device_;
};

}  // namespace quill
