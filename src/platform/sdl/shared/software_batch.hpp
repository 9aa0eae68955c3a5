#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/shared/software_blit.hpp"

namespace quill::blit {

// Drawing held back and then done a band of rows at a time: every draw that reaches a band is
// made there before the next band starts, so the band stays in the processor's cache while
// pictures are laid over one another and the frame goes out to memory about once, rather than
// once for every layer (a 1080 x 1920 frame is larger than the cache).
class Batch {
 public:
  static constexpr int kBandRows = 32;

  void Fill(Box clip, Box area, uint32_t colour, bool blend);
  // The image's pixels must stay where they are until Run.
  void Draw(Box clip, Box to, const Image& image, Box from, uint32_t mod, Mode mode);
  bool empty() const { return ops_.empty(); }
  // Does everything asked so far, in order, into target, and forgets it. Answers the pixels it
  // had no need to draw (under a later copy or fill across the whole band).
  int64_t Run(const Target& target);
  void Drop() { ops_.clear(); }

 private:
  enum class Kind { Fill, FillBlend, Draw };
  struct Op {
    Kind kind;
    Box clip, to;
    Image image;
    Box from;
    uint32_t colour;  // of a fill, or the draw's mod
    Mode mode;
    int top, bottom;  // the rows it can reach
  };
  void Add(Op op);
  // Whether op paints every pixel of rows [y0, y1) whatever lay there.
  static bool Covers(const Op& op, int width, int y0, int y1);
  std::vector<Op> ops_;
};

}  // namespace quill::blit
