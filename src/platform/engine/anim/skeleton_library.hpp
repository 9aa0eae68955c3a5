#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/anim/skeleton_data.hpp"

namespace quill {

// Skeletons by name, read on first use from Device::assetDirectory()/anim/<name>.xml and kept
// for the run. A missing or unreadable file is logged once and answers null from then on.
class SkeletonLibrary {
 public:
  static std::shared_ptr<const SkeletonData> Get(const std::string& name);
  // Reads every anim/*.xml at once (start-up checks); answers how many were usable.
  static int LoadAll();
  static void Clear() { cache_.clear(); }

 private:
  static inline std::map<std::string, std::shared_ptr<const SkeletonData>> cache_;
};

}  // namespace quill
