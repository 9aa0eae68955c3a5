/*
 * Holds a picture's bytes at exactly width * height * 4, or none while they are released, and
 * numbers each texture from one atomic counter.
 */
#include "platform/engine/render/texture.hpp"

#include <atomic>

namespace quill {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width),
      height_(height),
      id_(nextTextureId++),
      name_(std::move(name)),
      pixels_(std::move(rgba)) {
  pixels_.resize(size_t(width_) * size_t(height_) * 4);
}

void Texture::ReleasePixels() const {
  if (keepPixels_) return;
  // Swapping with an empty vector frees the memory, which clear() would keep.
  std::vector<uint8_t>().swap(pixels_);
}

void Texture::RestorePixels(std::vector<uint8_t> rgba) const {
  // The generation stays as it is, since these are the same pixels coming back; a wrong size is
  // ignored.
  if (rgba.size() == size_t(width_) * size_t(height_) * 4) pixels_ = std::move(rgba);
}

bool Texture::ReplacePixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != size_t(width_) * size_t(height_) * 4) return false;
  pixels_ = std::move(rgba);
  ++generation_;
  return true;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint32_t rgba, std::string name) {
  std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
  // The colour reads as 0xRRGGBBAA: 0xFF8000FF gives the bytes 255, 128, 0, 255.
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = uint8_t(rgba >> 24);
    px[i + 1] = uint8_t(rgba >> 16);
    px[i + 2] = uint8_t(rgba >> 8);
    px[i + 3] = uint8_t(rgba);
  }
  return std::make_shared<Texture>(width, height, std::move(px), std::move(name));
}

}  // namespace quill
