/*
 * Builds the sound table's XML as one string from the writer's public fields, escaping each name
 * on the way; both lists are written in their stored order.
 */
#include "sound_table_writer.hpp"

namespace sfxgen {

namespace {

// File names are ours and plain, but escape anyway so the table always parses.
std::string Escape(const std::string& text) {
  std::string out;
  // Going character by character keeps an ampersand added by one replacement from being escaped
  // again.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string SoundTableWriter::ToXml() const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SoundTable>\n";
  xml += "  <Clips>\n";
  for (const auto& c : Clips)
    xml += "    <string>" + Escape(c) + "</string>\n";
  xml += "  </Clips>\n";
  xml += "  <BackgroundAudioClips>\n";
  for (const auto& c : BackgroundAudioClips)
    xml += "    <string>" + Escape(c) + "</string>\n";
  xml += "  </BackgroundAudioClips>\n";
  // An empty list still writes its enclosing element, but an empty timer name leaves its element
  // out.
  if (!TimerClip.empty()) xml += "  <TimerClip>" + Escape(TimerClip) + "</TimerClip>\n";
  xml += "</SoundTable>\n";
  return xml;
}

}  // namespace sfxgen
