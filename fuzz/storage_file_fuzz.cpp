// The storage file is read back from disk at every start; whatever bytes it holds, reading it
// must fail cleanly or give entries that write out as clean XML and read back the same (once
// text XML cannot hold is replaced, as the store does when it opens the file).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/engine/storage.hpp"

namespace {

// No character reference in the written document may name a character XML 1.0 cannot hold.
bool ReferencesAreXmlChars(const std::string& text) {
  for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
    const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
    const unsigned long c = std::strtoul(text.c_str() + at + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
    if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string> entries;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!quill::Storage::Parse(text, entries, error)) return 0;
  std::map<std::string, std::string> clean;
  for (const auto& [key, value] : entries)
    clean.try_emplace(quill::Storage::WellFormedText(key), quill::Storage::WellFormedText(value));

  const std::string written = quill::Storage::Serialize(entries);
  if (quill::Storage::WellFormedText(written) != written) __builtin_trap();
  if (!ReferencesAreXmlChars(written)) __builtin_trap();
  std::map<std::string, std::string> again;
  if (!quill::Storage::Parse(written, again, error)) __builtin_trap();
  if (again != clean) __builtin_trap();
  return 0;
}
