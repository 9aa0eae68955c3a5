// The browser build reads and writes floating-point numbers with its own code; any text must be
// read exactly as the standard library reads it here, and any number written as it writes it.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/char_conv.hpp"

namespace {

template <typename T>
void SameReading(const char* first, const char* last) {
  T want = T(-7), have = T(-7);
  const auto w = std::from_chars(first, last, want);
  const auto h = quill::detail::FromCharsPortable(first, last, have);
  if (w.ptr != h.ptr || w.ec != h.ec) __builtin_trap();
  if (w.ec == std::errc{} && !(want == have || (std::isnan(want) && std::isnan(have))))
    __builtin_trap();
}

template <typename T>
void SameWriting(T value) {
  char want[64], have[64];
  const auto w = std::to_chars(want, want + sizeof want, value);
  const auto h = quill::detail::ToCharsPortable(have, have + sizeof have, value);
  if (h.ec != std::errc{} || std::string(want, w.ptr) != std::string(have, h.ptr)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  SameReading<float>(text, text + size);
  SameReading<double>(text, text + size);
  if (size >= sizeof(double)) {
    double d;
    float f;
    std::memcpy(&d, data, sizeof d);
    std::memcpy(&f, data, sizeof f);
    if (!std::isnan(d)) SameWriting(d);
    if (!std::isnan(f)) SameWriting(f);
  }
  return 0;
}
