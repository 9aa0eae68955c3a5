/*
 * Reads the sound table, then turns its file names into clips. Load answers an empty table both
 * when the file cannot be opened and when its XML is rejected, so callers need no error handling
 * of their own.
 */
#include "app/audio/sound_table.hpp"

#include <fstream>
#include <sstream>

#include "platform/engine/xml/xml.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {

std::filesystem::path SoundTable::Directory() {
  return Device::assetDirectory() / "sound";
}

SoundTable SoundTable::Load() {
  const std::filesystem::path path = Directory() / "sounds.xml";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Sound table " + path.string() + " cannot be read");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return XML::DeserializeFromString<SoundTable>(text.str());
  } catch (const XmlError& e) {
    Log::Error("Sound table " + path.string() + ": " + e.what());
    return {};
  }
}

std::vector<std::shared_ptr<AudioClip>> SoundTable::LoadClips(
    const std::vector<std::string>& files) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  clips.reserve(files.size());
  // One entry is pushed per name, even if null, because Sound uses the position as the SoundName
  // index.
  for (const std::string& file : files)
    clips.push_back(AudioClip::Load(Directory() / file));
  return clips;
}

}  // namespace quill
