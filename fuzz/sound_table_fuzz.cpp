// sounds.xml lists the clips in SoundName order; whatever it holds, reading it must either fail
// with the serialiser's error or give a table the game can index, and no name it lets through may
// lead out of the sound folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/audio/sound_table.hpp"
#include "platform/engine/xml/xml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto table = quill::XML::DeserializeFromString<quill::SoundTable>(
        std::string_view(reinterpret_cast<const char*>(data), size));
    (void)quill::XML::SerializeToString(table);
    // A name the table may open stays inside the folder it is joined to.
    const std::filesystem::path folder = "/assets/sound";
    std::vector<std::string> names = table.Clips;
    names.insert(names.end(), table.BackgroundAudioClips.begin(), table.BackgroundAudioClips.end());
    names.push_back(table.TimerClip);
    for (const std::string& name : names) {
      if (!quill::SoundTable::IsInsideDirectory(name)) continue;
      const std::string joined = (folder / name).lexically_normal().string();
      if (joined.rfind("/assets/sound/", 0) != 0) __builtin_trap();
    }
  } catch (const quill::XmlError&) {
  }
  return 0;
}
