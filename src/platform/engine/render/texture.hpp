#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill {

// Decoded RGBA pixels shared by every sprite cut from them. Render devices upload their own
// copy on first use and key it by id, so a texture never knows which device draws it. A device
// whose copy can be read back (the software renderer's) takes the pixels over: the texture then
// holds none until the device gives them back, so no picture is held twice. Code that reads
// pixels after drawing calls KeepPixels first. Whatever changes the pixels under the same
// texture (new pixels, a device drawing into its copy) changes its generation, which is how a
// device knows its copy, and every frame drawn from it, is out of date.
class Texture {
 public:
  // rgba holds width * height pixels, four bytes each (R, G, B, A), top row first.
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  uint64_t generation() const { return generation_; }
  const std::string& name() const { return name_; }
  // Empty while a device holds the only copy.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool hasPixels() const { return !pixels_.empty() || width_ == 0 || height_ == 0; }

  // The pixels stay here after upload (for code that reads them after the texture is drawn).
  void KeepPixels() const { keepPixels_ = true; }
  bool keepsPixels() const { return keepPixels_; }
  // For devices: give up the pixels after an upload that can be read back, and return them.
  void ReleasePixels() const;
  void RestorePixels(std::vector<uint8_t> rgba) const;
  // New pixels of the same size (a picture recoloured or redrawn); false for another size.
  bool ReplacePixels(std::vector<uint8_t> rgba);
  // The pixels changed where the texture does not hold them (a device drew into its copy).
  void MarkChanged() { ++generation_; }
  // Expires when the texture goes, so a device can drop its copy then.
  std::weak_ptr<void> lifetime() const { return life_; }

  // A texture of one colour (tests, plain rectangles).
  static std::shared_ptr<Texture> Solid(int width, int height, uint32_t rgba,
                                        std::string name = {});

 private:
  int width_;
  int height_;
  uint64_t id_;
  uint64_t generation_ = 0;
  std::string name_;
  mutable std::vector<uint8_t> pixels_;
  mutable bool keepPixels_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace quill
