#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/engine/affine2.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render/composed_view.hpp"
#include "platform/engine/render/draw_recorder.hpp"
#include "platform/engine/render/render_device.hpp"

namespace quill {

class Camera;
class Canvas;
class Component;

// Draws a frame into a device as a Render-phase system: cameras by ascending depth, each
// clearing (when it clears) and drawing the drawables on its culling layers inside its
// viewport, then every canvas by ascending sort order on top. Objects under a canvas belong
// to the canvas and are never drawn by cameras.
class Renderer {
 public:
  Renderer(Engine& engine, RenderDevice& device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame at the device's current screen size; the system calls it, tests may too.
  void RenderFrame();

  int lastDrawCalls() const { return lastDrawCalls_; }
  // The last drawn frame as a PNG file (read back from the device; call it after the Render
  // phase, e.g. from an end-of-frame sequence, for the screenshot share).
  bool SaveScreenshot(const std::filesystem::path& file);
  RenderDevice& device() { return device_; }
  // Background of the screen where no camera draws.
  Color screenColor{0, 0, 0, 1};
  // Off, cameras with a composedBelowOrder draw everything every frame (their kept pictures
  // stay for when it is on again): a frame drawn so must equal one drawn from the pictures.
  bool composeViews = true;
  // The camera's assembled picture so far, or nullptr while it has none.
  const ComposedView* ComposedViewOf(const Camera& camera) const;

  // The renderer attached to the running engine (for screen capture), or nullptr.
  static Renderer* Current() { return current_; }

 private:
  struct Entry {
    const Drawable* drawable;
    int layer;
    int order;
    int sequence;
  };
  void Collect(SceneObject* object, std::vector<Entry>& drawables, std::vector<Canvas*>& canvases);
  // Draws a camera's clear and drawables into its viewport (the clip set to it).
  void DrawCamera(const Camera& camera, PixelRect area, const Affine2& map,
                  const std::vector<Entry>& drawables);
  // Lets the pictures of cameras that are gone go.
  void ForgetViews(const std::vector<Camera*>& cameras);

  Engine& engine_;
  RenderDevice& device_;
  Engine::SystemId system_;
  int lastDrawCalls_ = 0;
  int sequence_ = 0;
  DrawRecorder recorder_{0, 0};
  std::unordered_map<const Camera*, ComposedView> views_;
  // Offscreen picture numbers, never the same for two renderers drawing into one device.
  static inline int nextTargetId_ = 1;
  static inline Renderer* current_ = nullptr;
};

}  // namespace quill
