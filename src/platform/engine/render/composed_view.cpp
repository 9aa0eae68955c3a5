/*
 * Shows a frame from the kept picture, a newly assembled one or by direct drawing, each tried when
 * the one before cannot serve.
 */
#include "platform/engine/render/composed_view.hpp"

namespace quill {

void ComposedView::Show(RenderDevice& device, PixelRect area, Color clear, DrawRecorder& recorded) {
  const bool same = area == area_ && clear == clear_ && recorded.draws() == last_;
  if (same && whole_) {
    if (device.DrawTarget(targetId_)) {
      ++counts_.reused;
      return;
    }
    whole_ = false;  // lost with the renderer: made again below
  }
  if (same && !refused_) {
    if (device.BeginTarget(targetId_, area)) {
      device.SetClip(area);
      device.Clear(clear);
      recorded.Replay(device);
      whole_ = device.EndTarget();
      device.SetClip(area);
      if (whole_ && device.DrawTarget(targetId_)) {
        ++counts_.assembled;
        return;
      }
      whole_ = false;
    }
    // Stays set until the view changes, so a failed assembly is not tried again every frame.
    refused_ = true;
  }
  ++counts_.direct;
  device.Clear(clear);
  recorded.Replay(device);
  if (!same) {
    whole_ = refused_ = false;
    area_ = area;
    clear_ = clear;
    // Swapped only after the replay, which still needs these draws.
    last_.swap(recorded.draws());
  }
}

}  // namespace quill
