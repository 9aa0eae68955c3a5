/*
 * Makes clips from sound files, through the current audio device when there is one and otherwise
 * from the header alone. Both header paths here go through ReadFileInfo, which does the logging,
 * so callers need only test for an empty result.
 */
#include "platform/engine/audio/audio_clip.hpp"

#include <sstream>

#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/log.hpp"

namespace quill {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  if (AudioDevice* device = AudioDevice::Current()) return device->LoadClip(path);
  return FromFileHeader(path);
}

std::optional<AudioFileInfo> AudioClip::ReadFileInfo(const std::filesystem::path& path) {
  std::string why;
  auto info = AudioFileInfo::Read(path, why);
  if (!info) {
    Log::Error("Cannot load audio clip " + path.string() + ": " + why);
    return std::nullopt;
  }
  // Truncation is only a warning: the info is still returned, with a length that counts just the
  // samples present.
  if (info->missingBytes > 0) {
    std::ostringstream length;
    length << info->length;
    Log::Warning("Audio clip " + path.string() +
                 " is truncated: " + std::to_string(info->missingBytes) +
                 " bytes of its samples are missing, it plays for " + length.str() + " s");
  }
  return info;
}

std::shared_ptr<AudioClip> AudioClip::FromFileHeader(const std::filesystem::path& path) {
  const auto info = ReadFileInfo(path);
  if (!info) return nullptr;
  // The clip's native stays empty here, since nothing was decoded.
  return std::make_shared<AudioClip>(path.stem().string(), info->length, info->frequency,
                                     info->channels);
}

}  // namespace quill
