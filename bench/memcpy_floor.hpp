#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quill::bench {

// The floor of drawing a frame: copying as many bytes as it writes. In the cache, a band of
// the frame at a time (the software device draws in bands of 32 rows, 1080 px wide, which stay
// in the cache while layers are laid over them); out of it, whole buffers taken in turn from
// more memory than any cache holds, so every copy goes to and from memory.
class MemcpyFloor {
 public:
  static constexpr size_t kBandBytes = size_t(1080) * 32 * 4;
  static constexpr size_t kBeyondCaches = size_t(96) << 20;

  MemcpyFloor(size_t bytes, bool inCache) : bytes_(bytes), inCache_(inCache) {
    const size_t each = inCache ? std::min(bytes, kBandBytes) : bytes;
    const size_t pairs =
        inCache ? 1 : std::max<size_t>(1, kBeyondCaches / std::max<size_t>(1, 2 * bytes));
    for (size_t i = 0; i < pairs; ++i) {
      from_.emplace_back(each, uint8_t(1 + i));
      to_.emplace_back(each, uint8_t(0));
    }
  }
  // One frame's worth of copying.
  void Run() {
    if (inCache_) {
      for (size_t done = 0; done < bytes_;) {
        const size_t n = std::min(kBandBytes, bytes_ - done);
        std::memcpy(to_[0].data(), from_[0].data(), n);
        done += n;
      }
    } else {
      std::memcpy(to_[next_].data(), from_[next_].data(), bytes_);
      next_ = (next_ + 1) % to_.size();
    }
  }
  const void* data() const { return to_[0].data(); }

 private:
  size_t bytes_;
  bool inCache_;
  size_t next_ = 0;
  std::vector<std::vector<uint8_t>> from_, to_;
};

}  // namespace quill::bench
