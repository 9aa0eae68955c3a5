// Input scripts come from the command line; any text must parse or be rejected with a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto commands =
      quill::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!commands && error.empty()) __builtin_trap();
  return 0;
}
