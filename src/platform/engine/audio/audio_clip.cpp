#include "platform/engine/audio/audio_clip.hpp"

#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/audio/audio_file_info.hpp"
#include "platform/engine/log.hpp"

namespace quill {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  if (AudioDevice* device = AudioDevice::Current()) return device->LoadClip(path);
  return FromFileHeader(path);
}

std::shared_ptr<AudioClip> AudioClip::FromFileHeader(const std::filesystem::path& path) {
  std::string why;
  const auto info = AudioFileInfo::Read(path, why);
  if (!info) {
    Log::Error("Cannot load audio clip " + path.string() + ": " + why);
    return nullptr;
  }
  return std::make_shared<AudioClip>(path.stem().string(), info->length, info->frequency,
                                     info->channels);
}

}  // namespace quill
