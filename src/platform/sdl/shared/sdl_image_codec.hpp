#pragma once

#include "platform/engine/render/image_codec.hpp"

namespace quill {

// PNG files through SDL_image, for the window and the headless backend alike.
class SdlImageCodec : public ImageCodec {
 public:
  std::shared_ptr<Texture> DecodePng(const std::filesystem::path& file) override;
  bool EncodePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                 int height) override;

  // Installs one process-wide instance as the engine's codec (idempotent).
  static void InstallShared();
};

}  // namespace quill
