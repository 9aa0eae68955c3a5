#pragma once

#include <vector>

#include "platform/engine/render/draw_recorder.hpp"
#include "platform/engine/render/render_device.hpp"

namespace quill {

// A camera's assembled picture: its clear and the draws of its lower drawables (a level
// picture's layers), kept in an offscreen picture of the device at the view's pixel size and
// laid on the output whole while they draw exactly what they drew the frame before. What they
// draw is recorded every frame (cheap next to drawing it) and compared, so anything that changes
// the picture (the camera moving or zooming, an item shown, hidden, moved or recoloured, a new
// viewport) is drawn again, and nothing else is. While it changes from frame to frame (a pan or
// a zoom) the view is drawn straight to the output as before, since a picture made then would be
// shown once; it is assembled on the first frame that draws the same as the one before.
class ComposedView {
 public:
  // How often the view was assembled into its picture, shown from it, and drawn straight to the
  // output (frames in which it changed, or the device has no offscreen pictures).
  struct Counts {
    int assembled = 0;
    int reused = 0;
    int direct = 0;
  };

  explicit ComposedView(int targetId) : targetId_(targetId) {}

  // Draws the view over area (the clip already set to it): cleared with clear, then the
  // recorded draws, from the kept picture where it still shows them. Takes the recording over
  // for the next frame's comparison (recorded is left with the one before).
  void Show(RenderDevice& device, PixelRect area, Color clear, DrawRecorder& recorded);
  void Release(RenderDevice& device) { device.ReleaseTarget(targetId_); }
  const Counts& counts() const { return counts_; }

 private:
  int targetId_;
  PixelRect area_;
  Color clear_;
  std::vector<DrawRecorder::Draw> last_;
  bool whole_ = false;    // the device's picture shows last_
  bool refused_ = false;  // the device could not hold last_ as a picture
  Counts counts_;
};

}  // namespace quill
