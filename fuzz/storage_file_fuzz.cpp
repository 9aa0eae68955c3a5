// The storage file is read back from disk at every start; whatever bytes it holds, reading it
// must fail cleanly or give entries that write and read back the same.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/storage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string> entries;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!quill::Storage::Parse(text, entries, error)) return 0;
  std::map<std::string, std::string> again;
  if (!quill::Storage::Parse(quill::Storage::Serialize(entries), again, error)) __builtin_trap();
  if (again != entries) __builtin_trap();
  return 0;
}
