// Picture descriptions are written by hogexport or by an artist's image editor and read by the
// import step. Whatever the text, reading must either refuse it with a log line or give a
// description that writes back to text that reads as the same description.
#include <cstddef>
#include <cstdint>
#include <string>

#include "differences/photoshop_hog.hpp"
#include "platform/engine/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  static const bool quiet = (Log::SetEchoMessages(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  const auto description = PhotoshopHog::FromXml(text, "fuzz");
  if (!description) {
    if (log.Lines().empty()) __builtin_trap();
    return 0;
  }
  const std::string written = description->ToXml();
  const auto again = PhotoshopHog::FromXml(written, "fuzz again");
  if (!again || again->ToXml() != written) __builtin_trap();
  return 0;
}
