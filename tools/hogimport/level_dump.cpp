/*
 * Builds the JSON text by hand around pieces serialized by the library: a head object left open,
 * one line for each group, then the closing brackets. Groups are read straight from the level, and
 * their looks are added only where they exist.
 */
#include "level_dump.hpp"

#include <bit>
#include <cstdint>

#include <nlohmann/json.hpp>

std::string LevelDump::ToJson(const quill::LevelFile& level) {
  // The ordered type keeps keys as inserted; the plain json type would sort them by name.
  const nlohmann::ordered_json head = {{"name", level.Name},
                                       {"width", level.Width},
                                       {"height", level.Height},
                                       {"pairs", level.Pairs}};
  // One group a line, so a dump reads (and diffs) group by group.
  std::string text = head.dump();
  // Drops the head's closing brace so that the groups array can join the same object; the last
  // append puts it back.
  text.pop_back();
  text += ",\"groups\":[";
  for (std::size_t i = 0; i < level.Groups.size(); ++i) {
    const quill::LevelFile::Group& g = level.Groups[i];
    // Made an array explicitly, so a group without layers prints [] and not null.
    nlohmann::ordered_json layers = nlohmann::ordered_json::array();
    for (const quill::LevelFile::Layer& layer : g.Layers)
      layers.push_back(quill::ToString(layer.Kind));
    const nlohmann::ordered_json group = {
        {"name", g.Name},
        {"type", quill::ToString(g.Type)},
        {"difficulty", g.Difficulty},
        {"variant", g.Variant},
        {"kinds", quill::DifferenceKindsText(g.Kinds)},
        {"collision", quill::ToString(g.Collision)},
        {"rect", {g.WorldRect.x, g.WorldRect.y, g.WorldRect.width, g.WorldRect.height}},
        {"maskWidth", g.MaskWidth},
        {"rows", g.MaskRows},
        {"setBits", g.SetBitCount()},
        {"layers", layers},
    };
    nlohmann::ordered_json looks = nlohmann::ordered_json::array();
    for (const quill::LevelFile::Look& look : g.Looks) {
      nlohmann::ordered_json lookLayers = nlohmann::ordered_json::array();
      for (const quill::LevelFile::Layer& layer : look.Layers)
        lookLayers.push_back(quill::ToString(layer.Kind));
      // Counted here from the mask words: 0x5 and 0x1 give 2 + 1 = 3.
      std::int32_t bits = 0;
      for (const std::uint32_t w : look.MaskWords)
        bits += std::popcount(w);
      looks.push_back(
          {{"kind", quill::ToString(look.Kind)},
           {"rect",
            {look.WorldRect.x, look.WorldRect.y, look.WorldRect.width, look.WorldRect.height}},
           {"setBits", bits},
           {"layers", lookLayers}});
    }
    nlohmann::ordered_json line = group;
    // A group without looks has no "looks" key, so readers must allow for its absence.
    if (!looks.empty()) line["looks"] = looks;
    text += (i == 0 ? "\n  " : ",\n  ") + line.dump();
  }
  text += "\n]}\n";
  return text;
}
