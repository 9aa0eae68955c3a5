#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/anim/animation_curve.hpp"
#include "platform/engine/math_types.hpp"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace quill {

// What the readers of the hand-written animation files (skeletons, clips) share: numbers and
// colours read strictly, and one warning line per bad value naming the file.
class AnimDataReader {
 public:
  // The files are written by hand; values far outside these are typing mistakes.
  static constexpr float MaxMagnitude = 1e6f;
  static constexpr size_t MaxKeys = 10000;

  // kind names the file in warnings ("Clip data"); source must outlive the reader.
  AnimDataReader(const char* kind, const std::string& source) : kind_(kind), source_(source) {}

  void Warn(const std::string& what) const;
  // A float attribute: fallback when absent; nothing (with a warning) when unreadable.
  std::optional<float> Number(const pugi::xml_node& n, const char* attr, float fallback) const;
  // A key's "curve" attribute; cubic when absent.
  std::optional<KeyInterpolation> Interpolation(const pugi::xml_node& key) const;

  // A finite number within MaxMagnitude, the whole text and nothing else.
  static std::optional<float> ParseFloat(const char* text);
  // "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> ParseColor(std::string_view text);

 private:
  const char* kind_;
  const std::string& source_;
};

}  // namespace quill
