/*
 * Turns PNG files into textures and RGBA bytes into PNG files by way of SDL surfaces, which are
 * freed before each method returns. Both directions use tightly packed rows of four bytes per
 * pixel, in R, G, B, A order. Failures inside SDL are logged and reported as a null texture or
 * false.
 */
#include "platform/sdl/shared/sdl_image_codec.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/engine/log.hpp"

namespace quill {

std::shared_ptr<Texture> SdlImageCodec::DecodePng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    Log::Error("Texture " + file.string() + " couldn't be loaded: " + IMG_GetError());
    return nullptr;
  }
  // Straight from the decoded surface into the texture's bytes: no converted surface between.
  std::vector<uint8_t> px(size_t(loaded->w) * size_t(loaded->h) * 4);
  SDL_LockSurface(loaded);
  const int converted =
      SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                        SDL_PIXELFORMAT_RGBA32, px.data(), loaded->w * 4);
  SDL_UnlockSurface(loaded);
  if (converted != 0) {
    // Palette and other odd formats go the long way round.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
      Log::Error("Texture " + file.string() + " couldn't be converted: " + SDL_GetError());
      SDL_FreeSurface(loaded);
      return nullptr;
    }
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are copied one at a time because a surface's pitch may be larger than width times 4,
      // while px has no padding between rows.
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
      std::copy(row, row + size_t(rgba->w) * 4, px.begin() + size_t(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  const int w = loaded->w, h = loaded->h;
  SDL_FreeSurface(loaded);
  return std::make_shared<Texture>(w, h, std::move(px), file.stem().string());
}

bool SdlImageCodec::EncodePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                              int width, int height) {
  // The surface made below reads the caller's bytes without knowing how many there are, so the
  // size is checked here: 2 by 2 pixels need at least 16 bytes. Too little data or an empty size
  // gives false without a log line.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
  // The surface borrows the bytes of rgba and doesn't own them, so rgba must outlive it, and
  // freeing the surface leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Picture " + file.string() + " couldn't be made: " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("Picture " + file.string() + " couldn't be written: " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

void SdlImageCodec::InstallShared() {
  static SdlImageCodec codec;
  ImageCodec::Install(&codec);
}

}  // namespace quill
