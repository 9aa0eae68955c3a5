/*
 * Loads skeletons by name through one static cache, which single lookups and the bulk load share.
 */
#include "platform/engine/anim/skeleton_library.hpp"

#include <system_error>

#include "platform/engine/device.hpp"

namespace quill {

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  auto data = SkeletonData::Load(Device::assetDirectory() / "anim" / (name + ".xml"));
  // A null result is stored too, so a failed file is not read again until Clear.
  cache_[name] = data;
  return data;
}

int SkeletonLibrary::LoadAll() {
  std::error_code ec;
  int usable = 0;
  // With ec passed, a missing folder gives an empty range and the answer 0.
  for (const auto& e : std::filesystem::directory_iterator(Device::assetDirectory() / "anim", ec)) {
    if (e.path().extension() != ".xml") continue;
    usable += Get(e.path().stem().string()) != nullptr;
  }
  return usable;
}

}  // namespace quill
