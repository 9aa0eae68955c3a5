#include "platform/headless/software_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/sdl/shared/sdl_image_codec.hpp"

namespace quill {

SoftwareRenderer::SoftwareRenderer() : device_(fonts_) {
  device_.resizeTarget = [this](int w, int h) { MakeTarget(w, h); };
}

SoftwareRenderer::~SoftwareRenderer() {
  renderer_.reset();
  device_.SetRenderer(nullptr);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SoftwareRenderer::MakeTarget(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("The drawing surface couldn't be made: ") + SDL_GetError());
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log::Error(std::string("The software renderer couldn't start: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return false;
  }
  device_.SetRenderer(r);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = surface;
  sdlRenderer_ = r;
  return true;
}

bool SoftwareRenderer::Init(const std::filesystem::path& fontDir) {
  SdlImageCodec::InstallShared();
  fonts_.Open(fontDir);  // without fonts the frames still draw, only text is missing
  return MakeTarget(Device::screenWidth(), Device::screenHeight());
}

void SoftwareRenderer::Attach(Engine& engine) {
  renderer_ = std::make_unique<Renderer>(engine, device_);
}

bool SoftwareRenderer::SavePng(const std::filesystem::path& file) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
    Log::Error("Screenshot " + file.string() + " couldn't be written: " + IMG_GetError());
    return false;
  }
  return true;
}

Color SoftwareRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  const int row = surface_->h - 1 - y;
  const auto* p = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                  size_t(row) * surface_->pitch) +
                  x;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*p, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace quill
