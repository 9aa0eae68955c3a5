#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/engine/renderer.hpp"
#include "platform/sdl/shared/font_set.hpp"
#include "platform/sdl/shared/sdl_render_device.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace quill {

class Engine;

// The window's drawing code run by SDL's software renderer into a surface the size of the
// screen, so headless runs and tests get real frames to save and inspect.
class SoftwareRenderer {
 public:
  SoftwareRenderer();
  ~SoftwareRenderer();
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  // Opens the fonts under fontDir and a surface of the current screen size.
  bool Init(const std::filesystem::path& fontDir);
  // Draws every frame of engine from now on (until this object goes away).
  void Attach(Engine& engine);
  // Stops drawing the engine's frames (Attach starts again).
  void Detach() { renderer_.reset(); }

  // The last drawn frame as a PNG file.
  bool SavePng(const std::filesystem::path& file) const;
  SDL_Surface* surface() const { return surface_; }
  // The colour of a screen pixel (origin lower left) of the last frame.
  Color PixelAt(int x, int y) const;

  SdlRenderDevice& device() { return device_; }
  FontSet& fonts() { return fonts_; }
  Renderer* renderer() { return renderer_.get(); }

 private:
  bool MakeTarget(int width, int height);

  FontSet fonts_;
  SdlRenderDevice device_;
  SDL_Surface* surface_ = nullptr;
  // The surface's pixels, ours: calloc'd, so the pages are zeroed by the kernel as the first
  // frame reaches them rather than all at once by a memset before it.
  struct FreePixels {
    void operator()(void* p) const { std::free(p); }
  };
  std::unique_ptr<void, FreePixels> pixels_;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace quill
