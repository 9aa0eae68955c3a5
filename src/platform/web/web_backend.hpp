#pragma once

#include "platform/engine/backend.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/web/web_storage_io.hpp"

namespace quill {

// The browser: the window backend drawing into the page's canvas, which the page sizes to the
// viewport and SDL to the device's pixel ratio. A page must never block, so the frames are
// steps the browser calls once per animation frame; input, sequences and timers run exactly as
// in a window.
class WebBackend : public SdlBackend {
 public:
  WebBackend();

  // Hands the frames to the browser and does not return: the caller's stack is left as it is
  // (so what it holds stays alive) while the browser calls a step per animation frame. When the
  // game quits, the last step shuts the engine down, flushes the store and tells the page.
  int Run(Engine& engine, const BackendOptions& options) override;
  bool HandsFramesToHost() const override { return true; }

  // True when IndexedDB holds everything the store has written (for the page and its tests).
  static bool IsSaved();
  // The running backend, for the page's calls; null before Run.
  static WebBackend* Running() { return running_; }

  // One frame now, outside the animation frames: a hidden page gets none, yet the game must
  // see it leave (and save) before the browser may drop it.
  void StepNow() { Frame(this); }
  // The browser's back gesture, as the back key.
  void Back();
  // A pack fetched for the backend itself (the CJK font) is in place.
  void PackArrived(const std::string& name);

 private:
  static constexpr const char* kCjkPack = "fonts-cjk";
  static void Frame(void* self);
  void Finish(int code);

  Engine* engine_ = nullptr;
  BackendOptions options_;
  static inline WebStorageIo storageIo_;
  static inline WebBackend* running_ = nullptr;
  bool finished_ = false;
};

}  // namespace quill
