// The list of granted transactions kept in storage: any stored text must read as a list of
// plain transaction names (each one a line of printable ASCII without spaces) and never
// crash; reading what it wrote gives the same list back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "monetisation/purshase_manager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> granted = quill::PurshaseManager::ParseGranted(text);
  std::string written;
  for (const std::string& t : granted) {
    if (t.empty()) std::abort();
    // Printable ASCII only: a space, a control byte, DEL or a byte of a UTF-8 sequence in a
    // name would be a line the store's answers can never match.
    for (const char c : t) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte <= 0x20 || byte >= 0x7f) std::abort();
    }
    written += t + "\n";
  }
  if (quill::PurshaseManager::ParseGranted(written) != granted) std::abort();
  return 0;
}
