#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quill {

// What a sound file's headers say, read without decoding: enough for a clip's length where no
// decoder runs (headless) and for checking a file before handing it to the mixer.
struct AudioFileInfo {
  int frequency = 0;
  int channels = 0;
  float length = 0;  // seconds

  // RIFF/WAVE (PCM) or Ogg Vorbis. On failure answers nothing and sets why to the reason.
  static std::optional<AudioFileInfo> Read(const std::filesystem::path& path, std::string& why);
  static std::optional<AudioFileInfo> Parse(const std::string& bytes, std::string& why);
};

}  // namespace quill
