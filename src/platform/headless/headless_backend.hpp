#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/backend.hpp"
#include "platform/engine/device.hpp"
#include "platform/headless/input_script.hpp"

namespace quill {

// No window: a fixed 1/60 s step, input from a script, every device request recorded. The same
// seed, clock, data directory and script give the same frames and the same saved files.
class HeadlessBackend : public Backend {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  bool Init(const BackendOptions& options) override;
  int Run(Engine& engine, const BackendOptions& options) override;

  // Loads and parses the script file; false (with a message naming the line) when it is bad.
  bool LoadScript(const std::filesystem::path& path, std::string& error);

  // Screen capture, supplied by the software renderer once it exists.
  std::function<bool(const std::filesystem::path&)> captureScreenshot;

  RecordingDeviceBackend& device() { return device_; }

 private:
  RecordingDeviceBackend device_;
  std::unique_ptr<ScriptRunner> script_;
};

}  // namespace quill
