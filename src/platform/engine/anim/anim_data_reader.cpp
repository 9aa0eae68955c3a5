/*
 * Turns attribute text of animation XML into checked numbers, curve kinds and colours. The node
 * readers tell an absent attribute, which takes a default, from a malformed one, which is logged
 * with its source and comes back empty. The parsers themselves log nothing.
 */
#include "platform/engine/anim/anim_data_reader.hpp"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/engine/char_conv.hpp"
#include "platform/engine/log.hpp"

namespace quill {

void AnimDataReader::Warn(const std::string& what) const {
  Log::Warning(std::string(kind_) + " " + source_ + ": " + what);
}

std::optional<float> AnimDataReader::Number(const pugi::xml_node& n, const char* attr,
                                            float fallback) const {
  pugi::xml_attribute a = n.attribute(attr);
  if (!a) return fallback;
  auto v = ParseFloat(a.value());
  // An empty result means the text was bad; a missing attribute has already returned the fallback.
  if (!v) Warn(std::string("bad number ") + attr + "=\"" + a.value() + "\" in <" + n.name() + ">");
  return v;
}

std::optional<KeyInterpolation> AnimDataReader::Interpolation(const pugi::xml_node& key) const {
  const std::string_view c = key.attribute("curve").value();
  if (c.empty() || c == "cubic") return KeyInterpolation::Cubic;
  if (c == "linear") return KeyInterpolation::Linear;
  if (c == "constant") return KeyInterpolation::Constant;
  Warn("unknown curve \"" + std::string(c) + "\"");
  return std::nullopt;
}

std::optional<float> AnimDataReader::ParseFloat(const char* text) {
  if (!text || !*text) return std::nullopt;
  const char* end = text + std::char_traits<char>::length(text);
  float v = 0;
  auto [ptr, ec] = FromChars(text, end, v);
  // The whole text must be a number, so "1.5x" fails because parsing stops before the end.
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || std::fabs(v) > MaxMagnitude)
    return std::nullopt;
  return v;
}

std::optional<Color> AnimDataReader::ParseColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Reads two hex digits per channel. "#ff8000" gives 1, 128/255 and 0 in three rounds, and alpha
  // keeps its 1; nine characters add a fourth round for alpha.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned v = 0;
    const char* from = text.data() + 1 + i * 2;
    auto [ptr, ec] = std::from_chars(from, from + 2, v, 16);
    if (ec != std::errc() || ptr != from + 2) return std::nullopt;
    channels[i] = v / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace quill
