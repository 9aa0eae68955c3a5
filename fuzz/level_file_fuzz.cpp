// Level files come from the build or from a player's own import, and are read at every start.
// Whatever the bytes, decoding must either refuse them with a reason or give a level that passes
// its own checks, whose every mask bit can be read (a look's too), whose kinds of difference
// each have the drawing they need, and that encodes back to the same bytes (a
// file of an older version to bytes of the current one that decode to the same level).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "differences/level_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using quill::LevelFile;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto level = LevelFile::Decode(bytes, problem);
  if (!level) {
    if (problem.empty()) __builtin_trap();
    return 0;
  }
  if (level->Validate()) __builtin_trap();
  for (const LevelFile::Group& g : level->Groups) {
    std::int32_t set = 0;
    for (std::int32_t r = 0; r < g.MaskRows; ++r) {
      for (std::int32_t c = 0; c < g.MaskWidth; ++c)
        set += g.MaskBit(c, r);
    }
    if (set != g.SetBitCount()) __builtin_trap();
    // The kinds read back from their words, and every kind drawn through a look of its own
    // (colour, variant) has exactly one, whose mask is as readable as the group's.
    std::string unknown;
    const auto words = quill::ParseDifferenceKinds(quill::DifferenceKindsText(g.Kinds), unknown);
    if (!words || *words != g.Kinds) __builtin_trap();
    for (const quill::DifferenceKind kind : quill::kDifferenceKinds) {
      const bool allowed = (g.Kinds & quill::KindBit(kind)) != 0;
      const bool drawn = g.FindLook(kind) != nullptr;
      if (g.Type == LevelFile::GroupType::Item && quill::HasLook(kind) && allowed != drawn)
        __builtin_trap();
      if (!quill::HasLook(kind) && drawn) __builtin_trap();
    }
    for (const LevelFile::Look& look : g.Looks) {
      LevelFile::Group shape;
      shape.MaskWidth = look.MaskWidth;
      shape.MaskRows = look.MaskRows;
      shape.MaskWords = look.MaskWords;
      std::int32_t bits = 0;
      for (std::int32_t r = 0; r < shape.MaskRows; ++r) {
        for (std::int32_t c = 0; c < shape.MaskWidth; ++c)
          bits += shape.MaskBit(c, r);
      }
      if (bits != shape.SetBitCount()) __builtin_trap();
      if (!look.FindLayer(LevelFile::LayerType::Image)) __builtin_trap();
    }
  }
  const std::string again = level->Encode();
  if (bytes[4] == static_cast<char>(LevelFile::CurrentVersion)) {
    if (again != bytes) __builtin_trap();
  } else {
    std::string reproblem;
    const auto reread = LevelFile::Decode(again, reproblem);
    if (!reread || !(*reread == *level)) __builtin_trap();
  }
  return 0;
}
