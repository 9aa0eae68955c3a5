#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/animation_clip.hpp"

namespace quill {

class Animation;

// Clips for the clip player, authored as XML in anim/clips/<set>.xml:
//
//   <Clips>
//     <Clip name="switch_on" length="0.2" wrap="once|loop|clamp">
//       <Curve path="Knob" property="x">
//         <Key time="0" value="-22" curve="cubic|linear|constant" in="0" out="0" smooth="0"/>
//       </Curve>
//       <Curve path="" property="color"><Key time="0" value="#ffd23fff"/></Curve>
//       <Event time="0.2" name="done"/>
//     </Clip>
//   </Clips>
//
// A curve's path is the child path below the animated object ("" for the object itself); its
// property is one of AnimatedPropertyName or "color" (four channels from "#rrggbb[aa]"). A clip
// lasts the longest of its length and its last key.
class ClipLibrary {
 public:
  using ClipSet = std::vector<std::shared_ptr<const AnimationClip>>;

  // Reads clip XML. Bad clips, curves and keys are logged (naming source) and left out; a
  // document that is not XML or has no <Clips> gives an empty set, also logged.
  static ClipSet Parse(std::string_view xml, const std::string& source);
  static ClipSet Load(const std::filesystem::path& file);

  // The set read on first use from Device::assetDirectory()/anim/clips/<set>.xml and kept for
  // the run. A missing file is logged once and gives an empty set from then on.
  static const ClipSet& Get(const std::string& set);
  // One clip of a set, or null (logged) when the set has no clip of that name.
  static std::shared_ptr<const AnimationClip> Find(const std::string& set, std::string_view name);
  // Adds the named clips of a set to a player, each under its own name; the first becomes its
  // default clip unless it has one. Answers how many were found.
  static int AddTo(Animation& player, const std::string& set,
                   const std::vector<std::string>& names);
  static void Clear() { cache_.clear(); }

 private:
  static inline std::map<std::string, ClipSet> cache_;
};

}  // namespace quill
