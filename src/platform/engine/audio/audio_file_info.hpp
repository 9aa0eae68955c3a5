#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quill {

// What a sound file's headers say, read without decoding: enough for a clip's length where no
// decoder runs (headless) and for checking a file before handing it to the mixer.
struct AudioFileInfo {
  int frequency = 0;
  int channels = 0;
  float length = 0;  // seconds, of the samples the file really holds
  // Sample bytes the header promises beyond the end of the file (a WAV whose writer was cut
  // off); 0 for a whole file.
  uint64_t missingBytes = 0;

  // RIFF/WAVE (PCM) or Ogg Vorbis. On failure answers nothing and sets why to the reason.
  // Read takes only the bytes the headers need (the head of the file, an Ogg file's last
  // page), never the samples.
  static std::optional<AudioFileInfo> Read(const std::filesystem::path& path, std::string& why);
  static std::optional<AudioFileInfo> Parse(const std::string& bytes, std::string& why);
};

}  // namespace quill
