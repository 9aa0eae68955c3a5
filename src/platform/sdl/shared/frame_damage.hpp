#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/shared/software_blit.hpp"

namespace quill {

// Everything one draw's pixels depend on: what it draws from (a picture's id and the
// generation of its pixels, a text's id), the numbers it is given (source rectangle, corners,
// colour, place) and its clip. Two draws with equal keys leave the same pixels.
struct DrawKey {
  uint8_t kind = 0;
  uint8_t blend = 0;
  uint64_t what = 0;
  uint64_t generation = 0;
  float numbers[16] = {};
  blit::Box clip;
  bool operator==(const DrawKey& o) const;
};

// Where a frame drawn over the one before must be drawn again. A frame is its list of draws;
// the draws that stand in both lists in the same order with equal keys leave their pixels as
// they were, so only the places of the draws that came, went or changed are drawn again (where
// they were and where they are), merged into a few rectangles that do not overlap. A draw whose
// pixels inside a rectangle depend on the rest of it (not local: it is stretched by another
// drawer that rounds where it is cut) is drawn again whole when it meets one. When there is no
// frame before, or when most of the screen changed, the answer is the whole screen.
class FrameDamage {
 public:
  // The share of the screen past which the whole frame is drawn.
  static constexpr double kWholeShare = 0.5;

  // Starts a frame's list: the last one becomes the frame before.
  void Begin();
  // bounds: the pixels it may touch, top-left origin.
  void Add(const DrawKey& key, blit::Box bounds, bool local);
  // Closes the frame's list and answers what to draw again on a width x height screen.
  const std::vector<blit::Box>& Compare(int width, int height);
  // The frame on screen is not one whose list is known: the next is drawn whole.
  void Forget();

  // This frame's draws' bounds, by the order they were added.
  blit::Box bounds(size_t draw) const { return now_[draw].bounds; }
  size_t size() const { return now_.size(); }
  const std::vector<blit::Box>& rectangles() const { return rects_; }
  bool whole() const { return whole_; }
  int64_t area() const;

 private:
  struct Entry {
    DrawKey key;
    blit::Box bounds;
    bool local = true;
    uint64_t hash = 0;
  };
  // Marks in kept the draws of before_ and now_ that stand in both in the same order; false
  // when more than maxChanges came and went.
  bool Match(int maxChanges);
  void AddRect(blit::Box box);

  std::vector<Entry> before_, now_;
  bool haveBefore_ = false, haveNow_ = false;
  std::vector<char> keptBefore_, keptNow_;
  std::vector<int> trace_;  // the diagonals' furthest points after each number of changes
  std::vector<blit::Box> rects_;
  bool whole_ = true;
  int width_ = 0, height_ = 0;
};

}  // namespace quill
