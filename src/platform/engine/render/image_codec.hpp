#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/render/texture.hpp"

namespace quill {

// Reading and writing PNG files, supplied by the backend in use (the engine itself links no
// image library). Until one is installed every call fails with a log line.
class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // nullptr, with a log line naming the file, when it cannot be read or decoded.
  virtual std::shared_ptr<Texture> DecodePng(const std::filesystem::path& file) = 0;
  // RGBA bytes, top row first; false with a log line on failure.
  virtual bool EncodePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                         int width, int height) = 0;

  // The codec is owned by whoever installs it and must outlive its use; nullptr uninstalls.
  static void Install(ImageCodec* codec) { Current_ = codec; }
  static ImageCodec* Current() { return Current_; }

 private:
  static inline ImageCodec* Current_ = nullptr;
};

}  // namespace quill
