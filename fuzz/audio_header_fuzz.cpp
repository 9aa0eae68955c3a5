// Sound files are read from the asset folder; a damaged WAV or Ogg header must be rejected with
// a reason, and an accepted one must describe a playable clip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/audio/audio_file_info.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const auto info =
      quill::AudioFileInfo::Parse(std::string(reinterpret_cast<const char*>(data), size), why);
  if (!info) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  if (!(info->length >= 0) || info->frequency <= 0 || info->channels <= 0) __builtin_trap();
  // A chunk size is 32 bits: no more can be missing than one could claim.
  if (info->missingBytes > 0xFFFFFFFFu) __builtin_trap();
  return 0;
}
