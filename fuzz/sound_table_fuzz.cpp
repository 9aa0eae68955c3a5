// sounds.xml lists the clips in SoundName order; whatever it holds, reading it must either fail
// with the serialiser's error or give a table the game can index.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/audio/sound_table.hpp"
#include "platform/engine/xml/xml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto table = quill::XML::DeserializeFromString<quill::SoundTable>(
        std::string_view(reinterpret_cast<const char*>(data), size));
    (void)quill::XML::SerializeToString(table);
  } catch (const quill::XmlError&) {
  }
  return 0;
}
