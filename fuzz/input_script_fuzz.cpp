// Input scripts come from the command line; any text must parse or be rejected with a message,
// and what parses must end: bounded waits and frame counts, finite positions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/script/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto commands =
      quill::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!commands) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const quill::ScriptCommand& c : *commands) {
    if (!(c.seconds >= 0 && c.seconds <= quill::kMaxScriptWaitSeconds)) __builtin_trap();
    if (c.frames < 0 || c.frames > quill::kMaxScriptFrames) __builtin_trap();
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.steps)) __builtin_trap();
  }
  return 0;
}
