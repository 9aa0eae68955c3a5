#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/shared/software_blit.hpp"

namespace quill {

// Pictures shrunk to a size they keep being drawn at (a level picture's layers, shrunk to the
// screen every frame), stretched once and then copied or blended at that size. A copy is made
// only for a size asked on two successive frames: the two views of a level ask every layer
// twice in one frame, and a zoom passes through a new size every frame, neither of which may
// fill memory with copies nobody draws again. The copies never hold more than the budget; a
// size that does not fit is stretched in the draw instead. Looking a size up never allocates,
// so a zoom costs no memory while it moves.
class ShrunkCache {
 public:
  struct Key {
    uint64_t texture = 0;
    int mirrored = 0;  // which mirrored copy of the texture it comes from
    blit::Box from;
    int width = 0, height = 0;
    bool operator==(const Key& o) const {
      return texture == o.texture && mirrored == o.mirrored && from.x0 == o.from.x0 &&
             from.y0 == o.from.y0 && from.x1 == o.from.x1 && from.y1 == o.from.y1 &&
             width == o.width && height == o.height;
    }
    bool operator<(const Key& o) const;
  };

  void SetBudget(size_t bytes);
  size_t budget() const { return budget_; }
  // Bytes the copies hold (their buffers' whole size).
  size_t bytes() const { return bytes_; }
  size_t count() const { return copies_.size(); }

  // The copy of image's from rectangle stretched to key's size, made now if that size was
  // asked in the frame before; nullptr to stretch it in the draw. The copy's pixels stay where
  // they are until the frame after next at least.
  const blit::Image* Find(const Key& key, const blit::Image& image);
  // Closes a frame: what was asked in it is remembered for the next one, and copies not drawn
  // for dropAfter frames go.
  void EndFrame(int64_t dropAfter);
  // Drops the copies of one texture (it is gone, or its upload is).
  void Drop(uint64_t texture);
  void Clear();

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Copy {
    std::vector<uint32_t> pixels;
    blit::Image image;
    int64_t lastUsed = 0;
  };
  // Makes room for bytes more, dropping copies last drawn before frame keepFrom, the longest
  // unused first; false when there is not room enough.
  bool MakeRoom(size_t bytes, int64_t keepFrom);
  // The buffer of a copy no longer drawn that holds at least n pixels, taken from it.
  bool Reuse(size_t n, std::vector<uint32_t>& into);
  void Erase(std::unordered_map<Key, Copy, KeyHash>::iterator it);

  size_t budget_ = 0;
  size_t bytes_ = 0;
  int64_t frame_ = 1;
  std::unordered_map<Key, Copy, KeyHash> copies_;
  std::vector<Key> askedBefore_;  // sorted: the sizes asked in the frame before
  std::vector<Key> askedNow_;
};

}  // namespace quill
