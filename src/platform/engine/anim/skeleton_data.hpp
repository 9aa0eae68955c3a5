#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/animated_property.hpp"
#include "platform/engine/anim/animation_curve.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// One picture of a skeleton in its rest pose. A part hangs under the skeleton's object, or
// under an earlier part named as its parent.
struct SkeletonPartData {
  std::string name;
  std::string parent;
  std::string sprite;  // picture name, e.g. "found_circle" for ui/found_circle.png
  Vector3 position;
  float rotation = 0;
  Vector2 scale{1, 1};
  Color color = Color::White();
  int order = 0;  // drawing order among the parts
};

struct SkeletonCurveTimeline {
  std::string part;
  AnimatedProperty property;
  AnimationCurve curve;
};

struct SkeletonSpriteKey {
  float time;
  std::string sprite;  // empty hides the part
};

struct SkeletonSpriteTimeline {
  std::string part;
  std::vector<SkeletonSpriteKey> keys;  // by time
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonCurveTimeline> curves;
  std::vector<SkeletonSpriteTimeline> sprites;
};

// The parts and named animations of one skeleton, read from an XML file:
//
//   <Skeleton name="found_mark">
//     <Part name="ring" sprite="found_circle" x="0" y="0" rotation="0" scale="1"
//           color="#ffffffff" order="1" parent=""/>
//     <Animation name="yellow_circle_explosion" duration="0.5">
//       <Timeline part="ring" property="scale">
//         <Key time="0" value="0" curve="cubic|linear|constant" in="0" out="0" smooth="0"/>
//       </Timeline>
//       <Timeline part="ring" property="color"><Key time="0" value="#ffd23fff"/></Timeline>
//       <Timeline part="ring" property="sprite"><Key time="0" sprite="found_burst"/></Timeline>
//     </Animation>
//   </Skeleton>
//
// Properties are those of AnimatedPropertyName plus "color" (four channels from one "#rrggbb" or
// "#rrggbbaa" value) and "sprite". A key with "smooth" gets its tangents smoothed with that
// weight. An animation without a duration lasts until its last key.
class SkeletonData {
 public:
  std::string name;
  std::vector<SkeletonPartData> parts;
  std::vector<SkeletonAnimationData> animations;

  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
  const SkeletonPartData* FindPart(std::string_view name) const;

  // Reads skeleton XML. Bad parts, timelines and keys are logged (naming source) and left out;
  // a document without a usable <Skeleton> gives null.
  static std::shared_ptr<SkeletonData> Parse(std::string_view xml, const std::string& source);
  static std::shared_ptr<SkeletonData> Load(const std::filesystem::path& file);
};

}  // namespace quill
