#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill {

// Decoded RGBA pixels shared by every sprite cut from them. Render devices upload their own
// copy on first use and key it by id, so a texture never knows which device draws it.
class Texture {
 public:
  // rgba holds width * height pixels, four bytes each (R, G, B, A), top row first.
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // A texture of one colour (tests, plain rectangles).
  static std::shared_ptr<Texture> Solid(int width, int height, uint32_t rgba,
                                        std::string name = {});

 private:
  int width_;
  int height_;
  uint64_t id_;
  std::string name_;
  std::vector<uint8_t> pixels_;
};

}  // namespace quill
