#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/render_device.hpp"
#include "platform/engine/ui/text_layout.hpp"
#include "platform/sdl/shared/font_set.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace quill {

// RenderDevice over an SDL_Renderer: the accelerated renderer of a window, or the software
// renderer drawing into a surface. Textures and rendered text pieces are uploaded once and
// dropped after they go unused for a while.
class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(FontSet& fonts) : fonts_(fonts) {}
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // Switches to another renderer (a new window or surface size); cached uploads are dropped.
  void SetRenderer(SDL_Renderer* renderer);
  SDL_Renderer* renderer() const { return renderer_; }
  // Called by BeginFrame when the screen size differs from the output, so the owner can
  // resize its target (and call SetRenderer).
  std::function<void(int width, int height)> resizeTarget;

  int width() const override;
  int height() const override;
  void BeginFrame(int width, int height) override;
  void EndFrame() override;
  void SetClip(std::optional<PixelRect> clip) override;
  void Clear(Color color) override;
  void DrawQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                BlendMode blend) override;
  void DrawText(const TextRun& run) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  size_t cachedTextureCount() const { return textures_.size(); }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  struct Layout {
    TextLayout text;
    int64_t lastUsed = 0;
  };
  SDL_Texture* TextureFor(const Texture& texture);
  Upload* PieceTexture(FontSet::Face face, int pixelSize, const std::string& text);
  const TextLayout& LayoutFor(const TextRun& run, int pixelSize);
  void DropUploads();
  void Forget(int64_t olderThan);

  FontSet& fonts_;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<uint64_t, Upload> textures_;
  std::unordered_map<std::string, Upload> pieces_;
  std::unordered_map<std::string, Layout> layouts_;
  int64_t frame_ = 0;
};

}  // namespace quill
