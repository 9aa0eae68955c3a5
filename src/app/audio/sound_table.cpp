/*
 * Reads the list of sound files from the assets and turns its names into loaded clips. Load parses
 * the table, and LoadClips opens the names a caller passes from it, each one after
 * IsInsideDirectory has accepted it. Nothing is cached, so every Load reads the file again.
 */
#include "app/audio/sound_table.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/xml/xml.hpp"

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

bool SoundTable::IsInsideDirectory(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // Using <= gives the empty part after a final slash its own pass: "a/" yields "a", then an empty
  // part at start 2, and is refused. "a/b" yields "a" and "b", then start becomes 4 and the loop
  // ends.
  while (start <= file.size()) {
    const size_t end = std::min(file.find('/', start), file.size());
    const std::string_view part(file.data() + start, end - start);
    if (part.empty() || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::shared_ptr<AudioClip>> SoundTable::LoadClips(
    const std::vector<std::string>& files) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  clips.reserve(files.size());
  for (const std::string& file : files) {
    if (!IsInsideDirectory(file)) {
      // The table is content, and a name from it must not open a file elsewhere on the device.
      Log::Error("Sound table: '" + file + "' is not a file of the sound folder; not opened");
      // Skipping the entry instead would shift later clips: with the second of three names
      // refused, the third must stay at index 2.
      clips.push_back(nullptr);
      continue;
    }
    clips.push_back(AudioClip::Load(Directory() / file));
  }
  return clips;
}

}  // namespace quill
