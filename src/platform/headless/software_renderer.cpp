#include "platform/headless/software_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/sdl/shared/sdl_image_codec.hpp"

namespace quill {

SoftwareRenderer::SoftwareRenderer() : device_(fonts_) {
  device_.resizeTarget = [this](int w, int h) { MakeTarget(w, h); };
  device_.drawTarget = [this] { return surface_; };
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
  std::unique_ptr<void, FreePixels> pixels(std::calloc(size_t(width) * size_t(height), 4));
  SDL_Surface* surface =
      pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888)
             : nullptr;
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
  device_.SetRenderer(r, surface->format->format);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = surface;
  pixels_ = std::move(pixels);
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

namespace {

// An SDL stream that appends to a string: the PNG is coded in memory, so the file itself is
// written in one go whose every failure (a full disk shows only on close) is seen.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I": the coder appends and never goes back.
    if (offset != 0 || whence == RW_SEEK_SET) return -1;
    return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// The bytes as the whole file, or false with the system's reason; a plain file left
// part-written is removed, so no broken picture stands for this one.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int error = written ? 0 : errno;
  if (std::fclose(f) != 0 && error == 0) error = errno;
  if (written && error == 0) return true;
  why = std::strerror(error != 0 ? error : EIO);
  // Only a plain file is ours to take back; a device such as /dev/full stays.
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular) {
    std::filesystem::remove(path, ec);
  }
  return false;
}

}  // namespace

bool SoftwareRenderer::SavePng(const std::filesystem::path& file) const {
  if (!surface_) return false;
  std::string png;
  SDL_RWops* out = StringWriter(png);
  if (!out || IMG_SavePNG_RW(surface_, out, /*freedst=*/1) != 0) {
    Log::Error("Screenshot " + file.string() + " couldn't be coded: " + IMG_GetError());
    return false;
  }
  std::string why;
  if (!WriteWholeFile(file, png, why)) {
    Log::Error("Screenshot " + file.string() + " couldn't be written: " + why);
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
