/*
 * Queues fills and image draws, then replays them over the target in bands of rows. Fill and Draw
 * only record an op through Add, so no pixel changes until Run. For each band, Run uses Covers to
 * find the latest op that hides all earlier ones, and replays from there in queue order.
 */
#include "platform/sdl/shared/software_batch.hpp"

#include <algorithm>

namespace quill::blit {

// Sets the op's row range, passed in as 0, and drops an op whose clip and destination don't meet.
// Run later bounds the rows to the target.
void Batch::Add(Op op) {
  op.top = std::max(op.clip.y0, op.to.y0);
  op.bottom = std::min(op.clip.y1, op.to.y1);
  if (op.bottom <= op.top || std::max(op.clip.x0, op.to.x0) >= std::min(op.clip.x1, op.to.x1)) {
    return;
  }
  ops_.push_back(op);
}

void Batch::Fill(Box clip, Box area, uint32_t colour, bool blend) {
  Add({blend ? Kind::FillBlend : Kind::Fill, clip, area, {}, {}, colour, Mode::Copy, 0, 0});
}

void Batch::Draw(Box clip, Box to, const Image& image, Box from, uint32_t mod, Mode mode) {
  Add({Kind::Draw, clip, to, image, from, mod, mode, 0, 0});
}

bool Batch::Covers(const Op& op, int width, int y0, int y1) {
  // These can mix with the pixels beneath, so earlier ops may still show.
  if (op.kind == Kind::FillBlend || (op.kind == Kind::Draw && op.mode != Mode::Copy)) return false;
  return op.top <= y0 && op.bottom >= y1 && std::max(op.clip.x0, op.to.x0) <= 0 &&
         std::min(op.clip.x1, op.to.x1) >= width;
}

int64_t Batch::Run(const Target& target) {
  if (ops_.empty()) return 0;
  int64_t skipped = 0;
  int top = target.height, bottom = 0;
  for (const Op& op : ops_) {
    top = std::min(top, op.top);
    bottom = std::max(bottom, op.bottom);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, target.height);
  // Rows 10 to 80 give bands 10-42, 42-74 and 74-80.
  for (int y0 = top; y0 < bottom; y0 += kBandRows) {
    const int y1 = std::min(bottom, y0 + kBandRows);
    // What a later copy or fill paints over the whole band needn't be drawn there at all (the
    // clear under a picture that fills the view).
    size_t start = 0;
    // Searching from the newest op skips the most; with no covering op, start stays 0 and nothing
    // is skipped.
    for (size_t i = ops_.size(); i-- > 0;) {
      if (Covers(ops_[i], target.width, y0, y1)) {
        start = i;
        break;
      }
    }
    for (size_t i = 0; i < start; ++i) {
      const Op& op = ops_[i];
      const int w = std::min(op.clip.x1, op.to.x1) - std::max(op.clip.x0, op.to.x0);
      const int h = std::min(op.bottom, y1) - std::max(op.top, y0);
      if (w > 0 && h > 0) skipped += int64_t(w) * h;
    }
    for (size_t i = start; i < ops_.size(); ++i) {
      const Op& op = ops_[i];
      if (op.bottom <= y0 || op.top >= y1) continue;
      // Only the clip shrinks to the band: op.to stays whole, so a stretched image keeps its scale
      // and sampling across bands.
      const Box clip{op.clip.x0, std::max(op.clip.y0, y0), op.clip.x1, std::min(op.clip.y1, y1)};
      switch (op.kind) {
        case Kind::Fill:
          blit::Fill(target, clip, op.to, op.colour);
          break;
        case Kind::FillBlend:
          blit::FillBlend(target, clip, op.to, op.colour);
          break;
        case Kind::Draw:
          blit::Draw(target, clip, op.to, op.image, op.from, op.colour, op.mode);
          break;
      }
    }
  }
  ops_.clear();
  return skipped;
}

}  // namespace quill::blit
