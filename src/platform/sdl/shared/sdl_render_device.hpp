#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/render_device.hpp"
#include "platform/engine/ui/text_layout.hpp"
#include "platform/sdl/shared/font_set.hpp"
#include "platform/sdl/shared/frame_damage.hpp"
#include "platform/sdl/shared/shrunk_cache.hpp"
#include "platform/sdl/shared/software_batch.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_FRect;

namespace quill {

// RenderDevice over an SDL_Renderer: the accelerated renderer of a window, or the software
// renderer drawing into a surface. Textures are uploaded once in the output's pixel format; on a
// software renderer the upload is the only copy (the texture's own pixels are released and read
// back only if the renderer changes). On a software renderer whose target surface it is given,
// quads, fills and text are drawn straight into that surface by the game's own blitter (copied
// where nothing shows through, stretched and blended in one pass, only inside the clip, turned
// quads rasterised as SDL would), held back and done in bands of rows (blit::Batch); SDL draws
// only turned quads that add or multiply. Pictures shrunk to a size they keep are shrunk once
// (ShrunkCache), within a budget of twice the output's pixels unless told another.
// Each text run is drawn into one texture in its colour when it changes, then copied whole.
// Drawing into a target of its own that keeps the frame before, a frame's draws are held until
// it ends and only the places where they differ from the frame before are drawn again
// (FrameDamage), or the whole frame when most of it changed.
class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(FontSet& fonts) : fonts_(fonts) {}
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // Switches to another renderer (a new window or surface size); cached uploads are dropped
  // (pictures whose only copy they were are read back first). targetFormat is the SDL pixel
  // format of what the renderer draws into, 0 to ask the renderer.
  void SetRenderer(SDL_Renderer* renderer, uint32_t targetFormat = 0);
  // Lays out and draws every text again from the next frame on: the fonts have changed.
  void ForgetText();
  SDL_Renderer* renderer() const { return renderer_; }
  // Called by BeginFrame when the screen size differs from the output, so the owner can
  // resize its target (and call SetRenderer).
  std::function<void(int width, int height)> resizeTarget;
  // The surface a software renderer draws into, asked at every frame's start (a window's
  // surface is replaced when the window is resized); unset, SDL draws everything.
  std::function<SDL_Surface*()> drawTarget;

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
  // A software renderer keeps an offscreen picture as pixels of its own, drawn by the blitter
  // (only while it draws into its target itself: a draw that SDL would have to make spoils the
  // picture); an accelerated one as a texture it renders to.
  bool BeginTarget(int id, PixelRect area) override;
  bool EndTarget() override;
  bool DrawTarget(int id) override;
  void ReleaseTarget(int id) override;

  // Off, every frame is drawn whole (what a frame drawn in part is held to); on by default.
  void SetPartialRedraw(bool on);
  // The rectangles the last frame drew (top-left origin): the whole output unless it drew only
  // what changed. Empty when nothing changed.
  const std::vector<blit::Box>& redrawn() const { return damage_.rectangles(); }
  // Their area: the output pixels the last frame drew at least once.
  int64_t pixelsRedrawn() const { return pixelsRedrawn_; }
  // Frames ended since the renderer was set, those drawn only where they changed, and the
  // pixels those drew.
  int64_t framesEnded() const { return framesEnded_; }
  int64_t framesInPart() const { return framesInPart_; }
  int64_t pixelsInPart() const { return pixelsInPart_; }
  // "N frames drawn, M of them in part (P px each)" for the log.
  std::string FramesSummary() const;

  // Output pixels this frame wrote: each draw's area inside the clip, less what was never drawn
  // because a later opaque draw covered it.
  int64_t pixelsWritten() const { return pixelsTouched_ - pixelsSkipped_; }
  size_t cachedTextureCount() const { return textures_.size(); }
  // The shrunk copies' budget in bytes; 0 (the default) is twice the output's pixels.
  void SetShrunkBudget(size_t bytes);
  const ShrunkCache& shrunkCopies() const { return shrunk_; }
  // Bytes of the uploaded pictures and of the drawn text, as the renderer holds them.
  size_t textureBytes() const;
  size_t textBytes() const;

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
    bool opaque = false;
    uint64_t generation = 0;          // of the texture's pixels it holds
    std::weak_ptr<void> life;         // of the engine texture
    const Texture* source = nullptr;  // valid while life has not expired
    SDL_Texture* flipped[3] = {};     // mirrored copies (horizontal, vertical, both), made on use
    blit::Image image;                // a software texture's pixels, where they stay
    blit::Image flippedImage[3];
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    blit::Image image;
    int dx = 0, dy = 0, width = 0, height = 0;  // from the box's whole-pixel origin
    int64_t lastUsed = 0;
    uint64_t serial = 0;  // one for each picture ever made, so a frame's draws can be compared
  };
  struct Layout {
    TextLayout text;
    int64_t lastUsed = 0;
  };
  struct Offscreen {
    SDL_Texture* texture = nullptr;  // an accelerated renderer's
    std::vector<uint32_t> pixels;    // a software renderer's
    blit::Box box;                   // the output area it stands for (top-left origin)
    bool whole = false;
    uint64_t generation = 0;  // one more each time it is drawn whole
  };
  // One draw as it was asked, held until the frame ends.
  struct Command {
    enum class Kind : uint8_t { Clear, Quad, Text, Target } kind = Kind::Clear;
    blit::Box clip;
    const Texture* texture = nullptr;
    Rect source;
    Quad corners;
    Color color;
    BlendMode blend = BlendMode::Standard;
    const TextEntry* text = nullptr;
    int x = 0, y = 0;
    uint8_t alpha = 0;
    int target = 0;  // the offscreen picture laid on
  };
  // What an upright draw of a picture copies from (defined with the drawing).
  struct Source;
  Source SourceFor(Upload& upload, Rect source, const Quad& corners);
  void RecordQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                  BlendMode blend);
  void DrawQuadNow(const Texture* texture, Rect source, const Quad& corners, Color tint,
                   BlendMode blend);
  void DrawTextNow(const TextEntry& text, int x, int y, uint8_t alpha);
  void ClearNow(Color color);
  void DrawTargetNow(int id);
  Command& Record(Command::Kind kind);
  static DrawKey KeyOf(const Command& command);
  // Draws the held frame: where it differs from the frame before, or whole.
  void Replay(bool whole);
  blit::Box BoxOf(std::optional<PixelRect> clip) const;
  PixelRect RectOf(blit::Box box) const;
  // Clips to box (top-left origin, inside the output).
  void ClipTo(blit::Box box);
  Upload* UploadFor(const Texture& texture);
  SDL_Texture* FlippedFor(Upload& upload, int flip);
  SDL_Texture* MakeTexture(int width, int height, const void* argbOrRgba, int pitch,
                           uint32_t fromFormat);
  bool ReadBack(SDL_Texture* texture, int width, int height, std::vector<uint8_t>& rgba);
  TextEntry* TextFor(const TextRun& run, int pixelSize);
  const TextLayout& LayoutFor(const TextRun& run, int pixelSize);
  void DestroyUpload(Upload& upload);
  void DropUploads();
  void Forget(int64_t olderThan);
  void Touch(float x0, float y0, float x1, float y1);
  // A clear waits for the next draw: one that paints its whole rectangle opaquely makes it
  // needless (a picture that fills its camera's view).
  void FlushClear();
  bool Covers(float x0, float y0, float x1, float y1) const;
  // The pixels of a software texture (they stay where they are while it lives).
  blit::Image ImageOf(SDL_Texture* texture) const;
  // The shrunk copy to draw instead of from stretched to w x h, nullptr to stretch it in the
  // draw (an enlargement, a size not drawn in the frame before, no room in the budget).
  const blit::Image* ShrunkFor(uint64_t textureId, int mirrored, const blit::Image& image,
                               blit::Box from, int w, int h);
  // A turned quad (its four vertices, top-left origin) of upload's picture (or colour alone)
  // drawn into a picture of its box and laid over the frame in the batch; false when it must
  // go to SDL.
  bool TurnedIntoBatch(const Upload* upload, const SDL_Vertex* vertices, SDL_Color colour);
  // Whether this frame draws into the target itself.
  bool Direct() const { return direct_.pixels != nullptr; }
  // Does the held-back drawing (SDL's queued drawing first), before SDL draws or reads.
  void RunBatch();
  uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const;
  // The clip in the coordinates of what is drawn into (the output, or an offscreen picture).
  blit::Box ClipBox() const { return Local(blit::Box{clipX0_, clipY0_, clipX1_, clipY1_}); }
  blit::Box Local(blit::Box b) const {
    return {b.x0 - shiftX_, b.y0 - shiftY_, b.x1 - shiftX_, b.y1 - shiftY_};
  }
  SDL_FRect Local(SDL_FRect r) const;
  // Sets the clip asked last, within the output and the offscreen picture drawn into.
  void ApplyClip();
  // Whether SDL may draw now: not into a software renderer's offscreen picture, which only the
  // blitter fills (the draw is then left out and the picture spoilt).
  bool SdlMayDraw();
  void DropTargets();

  FontSet& fonts_;
  SDL_Renderer* renderer_ = nullptr;
  uint32_t format_ = 0;
  bool software_ = false;
  int outWidth_ = 0, outHeight_ = 0;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // top-left origin, of the output
  std::optional<PixelRect> clipAsked_;
  std::unordered_map<int, Offscreen> targets_;
  Offscreen* drawingInto_ = nullptr;
  bool targetSpoilt_ = false;
  bool targetWarned_ = false;
  blit::Target outputDirect_;    // direct_ of the output while an offscreen picture is drawn
  int shiftX_ = 0, shiftY_ = 0;  // where what is drawn into starts on the output
  bool clearPending_ = false;
  blit::Target direct_;  // pixels null while SDL draws everything
  blit::Batch batch_;
  std::vector<std::vector<uint32_t>> turned_;  // this frame's drawn turned quads
  size_t turnedUsed_ = 0;
  int64_t pixelsSkipped_ = 0;  // this frame's, by the batch
  bool sdlQueued_ = false;     // SDL may hold drawing not yet in the target
  bool abgr_ = false;          // the target's byte order, for packing colours
  Color clearColor_;
  std::unordered_map<uint64_t, Upload> textures_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::unordered_map<std::string, Layout> layouts_;
  ShrunkCache shrunk_;
  size_t shrunkBudget_ = 0;  // as asked; 0 follows the output's size
  size_t ShrunkBudget() const;
  std::string key_;
  int64_t frame_ = 0;
  uint64_t textSerial_ = 0;
  bool partial_ = true;
  bool recording_ = false;        // this frame's draws are held in commands_
  bool resumeRecording_ = false;  // held again once the offscreen picture drawn into is done
  bool damageBroken_ = false;     // the frame was read before its end: the next is drawn whole
  blit::Box recordClip_;
  std::vector<Command> commands_;
  std::vector<int> releaseLater_;  // offscreen pictures let go while a frame's draws are held
  FrameDamage damage_;
  blit::Target drawnInto_;  // the target the frame before was drawn into
  int64_t pixelsRedrawn_ = 0;
  int64_t framesEnded_ = 0, framesInPart_ = 0, pixelsInPart_ = 0;
};

}  // namespace quill
