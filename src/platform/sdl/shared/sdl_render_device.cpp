#include "platform/sdl/shared/sdl_render_device.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/log.hpp"

namespace quill {

namespace {

// Values outside 0..1 are clamped before scaling, so they can't wrap round in the byte: 1.2 gives
// 255, and 0.5 gives 128, as 127.5 rounds up.
Uint8 Byte(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

blit::Mode ToBlit(SDL_BlendMode m) {
  switch (m) {
    case SDL_BLENDMODE_NONE:
      return blit::Mode::Copy;
    case SDL_BLENDMODE_ADD:
      return blit::Mode::Add;
    case SDL_BLENDMODE_MUL:
      return blit::Mode::Multiply;
    default:
      return blit::Mode::Blend;
  }
}

SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

// Kept uploads that were not used for this many frames are destroyed (a picture only while its
// texture can give the pixels again); text goes sooner, it is cheap to draw again.
constexpr int64_t kForgetAfterFrames = 300;
constexpr int64_t kForgetTextAfterFrames = 30;

// Looks at the alpha bytes alone, at offsets 3, 7, 11 and so on. One value below 255 is enough to
// make DrawQuad blend the picture instead of copying it.
bool Opaque(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return false;
  }
  return true;
}

blit::Box Meet(blit::Box a, blit::Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Overlap(const blit::Box& a, const blit::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

SdlRenderDevice::~SdlRenderDevice() {
  // Queued draws hold pointers into the textures' pixels, so the batch has to let go of them
  // before the uploads are destroyed.
  batch_.Drop();
  DropUploads();
}

void SdlRenderDevice::DestroyUpload(Upload& u) {
  SDL_DestroyTexture(u.texture);
  for (SDL_Texture*& f : u.flipped) {
    if (f) SDL_DestroyTexture(f);
    f = nullptr;
  }
  u.texture = nullptr;
}

void SdlRenderDevice::DropUploads() {
  for (auto& [id, u] : textures_) {
    // The upload may be the picture's only copy: give it back before it goes.
    if (!u.life.expired() && u.source && !u.source->hasPixels()) {
      std::vector<uint8_t> rgba;
      if (ReadBack(u.texture, u.width, u.height, rgba)) {
        u.source->RestorePixels(std::move(rgba));
      } else {
        Log::Error("Texture " + u.source->name() + " couldn't be read back from the renderer");
      }
    }
    DestroyUpload(u);
  }
  for (auto& [key, t] : texts_)
    SDL_DestroyTexture(t.texture);
  turned_.clear();
  turnedUsed_ = 0;
  textures_.clear();
  texts_.clear();
  shrunk_.Clear();
  DropTargets();
}

void SdlRenderDevice::DropTargets() {
  // Made for the renderer that goes: kept by number, but no longer whole.
  for (auto& [id, t] : targets_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    t.pixels = {};
    t.whole = false;
  }
  drawingInto_ = nullptr;
  shiftX_ = shiftY_ = 0;
}

void SdlRenderDevice::ForgetText() {
  for (auto& [key, t] : texts_)
    SDL_DestroyTexture(t.texture);
  texts_.clear();
  layouts_.clear();
}

void SdlRenderDevice::SetRenderer(SDL_Renderer* renderer, uint32_t targetFormat) {
  if (renderer == renderer_) return;
  RunBatch();
  commands_.clear();
  recording_ = resumeRecording_ = false;
  damage_.Forget();
  drawnInto_ = {};
  DropUploads();
  for (int id : releaseLater_)
    targets_.erase(id);  // their pictures went with the uploads
  releaseLater_.clear();
  renderer_ = renderer;
  software_ = false;
  format_ = SDL_PIXELFORMAT_ARGB8888;
  outWidth_ = outHeight_ = 0;
  direct_ = {};
  sdlQueued_ = false;
  if (!renderer_) return;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!software_ && info.num_texture_formats > 0) format_ = info.texture_formats[0];
  }
  // Textures in the target's own format let the software blitters copy rows as they are.
  if (targetFormat != 0 && SDL_ISPIXELFORMAT_ALPHA(targetFormat) &&
      SDL_BYTESPERPIXEL(targetFormat) == 4) {
    format_ = targetFormat;
  }
  SDL_GetRendererOutputSize(renderer_, &outWidth_, &outHeight_);
  clipAsked_ = std::nullopt;
  clipX0_ = clipY0_ = 0;
  clipX1_ = outWidth_;
  clipY1_ = outHeight_;
}

int SdlRenderDevice::width() const {
  return outWidth_;
}

int SdlRenderDevice::height() const {
  return outHeight_;
}

void SdlRenderDevice::BeginFrame(int w, int h) {
  if (drawingInto_) EndTarget();
  if (recording_) Replay(false);  // a frame that was never ended
  ++frame_;
  drawCalls_ = 0;
  pixelsTouched_ = 0;
  pixelsSkipped_ = 0;
  // A window's output follows the window; the headless target is resized by its owner.
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &outWidth_, &outHeight_);
  if ((w != width() || h != height()) && resizeTarget) resizeTarget(w, h);
  RunBatch();
  shrunk_.SetBudget(ShrunkBudget());
  direct_ = {};
  SDL_Surface* target = software_ && drawTarget ? drawTarget() : nullptr;
  // Only a plain surface in the textures' own format, as large as the output.
  // A window's surface may have no alpha (RGB888 under X11): its colour bytes sit where the
  // textures' do, and what the blitter leaves in the unused byte is never shown.
  const uint32_t f = target ? target->format->format : 0;
  const bool sameLayout = (format_ == SDL_PIXELFORMAT_ARGB8888 &&
                           (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888)) ||
                          (format_ == SDL_PIXELFORMAT_ABGR8888 &&
                           (f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_BGR888));
  if (target && sameLayout && !SDL_MUSTLOCK(target) && target->w == outWidth_ &&
      target->h == outHeight_) {
    direct_ = {static_cast<uint32_t*>(target->pixels), target->pitch, target->w, target->h};
    abgr_ = format_ == SDL_PIXELFORMAT_ABGR8888;
  }
  // Only what changed is drawn over the frame before, when that frame is still in the target.
  const bool sameTarget = direct_.pixels == drawnInto_.pixels &&
                          direct_.pitch == drawnInto_.pitch && direct_.width == drawnInto_.width &&
                          direct_.height == drawnInto_.height;
  if (!sameTarget || !partial_ || !Direct()) damage_.Forget();
  drawnInto_ = direct_;
  pixelsRedrawn_ = int64_t(outWidth_) * outHeight_;
  recording_ = partial_ && Direct();
  if (recording_) {
    damage_.Begin();
    recordClip_ = {0, 0, outWidth_, outHeight_};
  }
}

void SdlRenderDevice::RunBatch() {
  if (batch_.empty()) return;
  if (sdlQueued_) {
    SDL_RenderFlush(renderer_);
    sdlQueued_ = false;
  }
  pixelsSkipped_ += batch_.Run(direct_);
}

// Must match the byte layout of the surface in direct_, which is why BeginFrame sets abgr_
// together with it. Opaque red is 0xFF0000FF with abgr_ set and 0xFFFF0000 otherwise.
uint32_t SdlRenderDevice::Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const {
  return abgr_ ? uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | r
               : uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// A hardware renderer, a null texture or a failed lock gives an image with null pixels; the
// drawing methods test for that and use SDL instead. The pointer is good only as long as the
// texture exists.
blit::Image SdlRenderDevice::ImageOf(SDL_Texture* t) const {
  void* px = nullptr;
  int pitch = 0, w = 0, h = 0;
  if (!software_ || !t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 ||
      SDL_LockTexture(t, nullptr, &px, &pitch) != 0) {
    return {};
  }
  SDL_UnlockTexture(t);  // a software texture's pixels stay where they are
  return {static_cast<const uint32_t*>(px), pitch, w, h};
}

void SdlRenderDevice::EndFrame() {
  if (recording_) Replay(false);
  FlushClear();
  RunBatch();
  if (damageBroken_) damage_.Forget();
  damageBroken_ = false;
  ++framesEnded_;
  turnedUsed_ = 0;
  if (frame_ % kForgetTextAfterFrames == 0) {
    const int64_t before = frame_ - kForgetTextAfterFrames;
    std::erase_if(texts_, [before](auto& kv) {
      if (kv.second.lastUsed >= before) return false;
      SDL_DestroyTexture(kv.second.texture);
      return true;
    });
  }
  shrunk_.EndFrame(kForgetTextAfterFrames);
  // A picture that is gone (a level left) takes its upload and its copies with it at once, so
  // one level's pictures are not held while the next one's arrive.
  Forget(frame_ % 60 == 0 ? frame_ - kForgetAfterFrames : INT64_MIN);
}

void SdlRenderDevice::SetShrunkBudget(size_t bytes) {
  shrunkBudget_ = bytes;
  shrunk_.SetBudget(ShrunkBudget());
}

size_t SdlRenderDevice::ShrunkBudget() const {
  // Twice the output's pixels at four bytes each unless set.
  return shrunkBudget_ ? shrunkBudget_ : size_t(outWidth_) * size_t(outHeight_) * 8;
}

const blit::Image* SdlRenderDevice::ShrunkFor(uint64_t id, int mirrored, const blit::Image& image,
                                              blit::Box from, int w, int h) {
  // Only shrinks, so a kept copy is never larger than the picture itself.
  if ((w == from.width() && h == from.height()) ||
      int64_t(w) * h > int64_t(from.width()) * from.height()) {
    return nullptr;
  }
  return shrunk_.Find({id, mirrored, from, w, h}, image);
}

void SdlRenderDevice::Forget(int64_t olderThan) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    Upload& u = it->second;
    const bool gone = u.life.expired();
    // Only a copy the texture can make again may go while the texture lives.
    if (gone || (u.lastUsed < olderThan && u.source->hasPixels())) {
      shrunk_.Drop(it->first);
      DestroyUpload(u);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(layouts_, [olderThan](const auto& kv) { return kv.second.lastUsed < olderThan; });
}

blit::Box SdlRenderDevice::BoxOf(std::optional<PixelRect> clip) const {
  if (!clip) return {0, 0, outWidth_, outHeight_};
  const int top = height() - clip->y - clip->height;
  return {std::max(0, clip->x), std::max(0, top), std::min(outWidth_, clip->x + clip->width),
          std::min(outHeight_, top + clip->height)};
}

PixelRect SdlRenderDevice::RectOf(blit::Box box) const {
  return {box.x0, height() - box.y1, box.width(), box.height()};
}

void SdlRenderDevice::SetClip(std::optional<PixelRect> clip) {
  if (!renderer_) return;
  if (recording_) {
    recordClip_ = BoxOf(clip);
    return;
  }
  FlushClear();
  clipAsked_ = clip;
  ApplyClip();
}

void SdlRenderDevice::ApplyClip() {
  const std::optional<PixelRect>& clip = clipAsked_;
  if (!drawingInto_) {
    if (!clip) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipX0_ = clipY0_ = 0;
      clipX1_ = outWidth_;
      clipY1_ = outHeight_;
      return;
    }
    const SDL_Rect r{clip->x, height() - clip->y - clip->height, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
    clipX0_ = std::max(0, r.x);
    clipY0_ = std::max(0, r.y);
    clipX1_ = std::min(outWidth_, r.x + r.w);
    clipY1_ = std::min(outHeight_, r.y + r.h);
    return;
  }
  const blit::Box& box = drawingInto_->box;
  clipX0_ = box.x0;
  clipY0_ = box.y0;
  clipX1_ = box.x1;
  clipY1_ = box.y1;
  if (clip) {
    const int top = height() - clip->y - clip->height;
    clipX0_ = std::max(clipX0_, clip->x);
    clipY0_ = std::max(clipY0_, top);
    clipX1_ = std::min(clipX1_, clip->x + clip->width);
    clipY1_ = std::min(clipY1_, top + clip->height);
  }
  clipX1_ = std::max(clipX1_, clipX0_);
  clipY1_ = std::max(clipY1_, clipY0_);
  if (!software_) {
    const SDL_Rect r{clipX0_ - shiftX_, clipY0_ - shiftY_, clipX1_ - clipX0_, clipY1_ - clipY0_};
    SDL_RenderSetClipRect(renderer_, &r);
  }
}

SDL_FRect SdlRenderDevice::Local(SDL_FRect r) const {
  return {r.x - float(shiftX_), r.y - float(shiftY_), r.w, r.h};
}

bool SdlRenderDevice::SdlMayDraw() {
  if (drawingInto_ && software_) {
    targetSpoilt_ = true;
    return false;
  }
  return true;
}

bool SdlRenderDevice::BeginTarget(int id, PixelRect area) {
  if (!renderer_ || drawingInto_ || (software_ && !Direct())) return false;
  const int top = height() - area.y - area.height;
  const blit::Box box{std::max(0, area.x), std::max(0, top),
                      std::min(outWidth_, area.x + area.width),
                      std::min(outHeight_, top + area.height)};
  if (box.empty()) return false;
  FlushClear();
  RunBatch();
  Offscreen& t = targets_[id];
  t.whole = false;
  const bool resized = box.width() != t.box.width() || box.height() != t.box.height();
  t.box = box;
  if (software_) {
    if (resized || t.pixels.empty()) t.pixels.assign(size_t(box.width()) * size_t(box.height()), 0);
    outputDirect_ = direct_;
    direct_ = {t.pixels.data(), box.width() * 4, box.width(), box.height()};
  } else {
    if (resized && t.texture) {
      SDL_DestroyTexture(t.texture);
      t.texture = nullptr;
    }
    if (!t.texture) {
      t.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, box.width(),
                                    box.height());
    }
    if (!t.texture || SDL_SetRenderTarget(renderer_, t.texture) != 0) {
      // Once: the views then draw straight, as they did before they kept pictures.
      if (!targetWarned_) {
        Log::Warning(std::string("An offscreen picture couldn't be drawn into: ") + SDL_GetError());
      }
      targetWarned_ = true;
      return false;
    }
  }
  drawingInto_ = &t;
  targetSpoilt_ = false;
  shiftX_ = box.x0;
  shiftY_ = box.y0;
  if (recording_) {
    // What goes into the picture is drawn now: only the output is drawn where it changed.
    recording_ = false;
    resumeRecording_ = true;
    clipAsked_ = RectOf(recordClip_);
  }
  ApplyClip();
  return true;
}

bool SdlRenderDevice::EndTarget() {
  if (!drawingInto_) return false;
  FlushClear();
  RunBatch();
  if (software_) {
    direct_ = outputDirect_;
  } else {
    SDL_SetRenderTarget(renderer_, nullptr);
    sdlQueued_ = true;
  }
  Offscreen& t = *drawingInto_;
  t.whole = !targetSpoilt_;
  ++t.generation;
  drawingInto_ = nullptr;
  shiftX_ = shiftY_ = 0;
  ApplyClip();
  if (resumeRecording_) {
    resumeRecording_ = false;
    recording_ = true;
    recordClip_ = BoxOf(clipAsked_);
  }
  return t.whole;
}

bool SdlRenderDevice::DrawTarget(int id) {
  auto it = targets_.find(id);
  if (!renderer_ || drawingInto_ || it == targets_.end() || !it->second.whole) return false;
  if (software_ && !Direct()) return false;
  ++drawCalls_;
  if (!recording_) {
    DrawTargetNow(id);
    return true;
  }
  const Offscreen& t = it->second;
  Command& command = Record(Command::Kind::Target);
  command.target = id;
  DrawKey key = KeyOf(command);
  key.what = uint64_t(uint32_t(id));
  key.generation = t.generation;
  key.numbers[0] = float(t.box.x0), key.numbers[1] = float(t.box.y0);
  key.numbers[2] = float(t.box.x1), key.numbers[3] = float(t.box.y1);
  damage_.Add(key, Meet(t.box, recordClip_), true);
  return true;
}

void SdlRenderDevice::DrawTargetNow(int id) {
  auto it = targets_.find(id);
  if (it == targets_.end() || !it->second.whole) return;
  Offscreen& t = it->second;
  const blit::Box& to = t.box;
  if (clearPending_) {
    if (Covers(float(to.x0), float(to.y0), float(to.x1), float(to.y1))) {
      clearPending_ = false;
    } else {
      FlushClear();
    }
  }
  Touch(float(to.x0), float(to.y0), float(to.x1), float(to.y1));
  if (software_) {
    batch_.Draw(ClipBox(), to, {t.pixels.data(), to.width() * 4, to.width(), to.height()},
                {0, 0, to.width(), to.height()}, blit::kWhite, blit::Mode::Copy);
    return;
  }
  const SDL_Rect dst{to.x0, to.y0, to.width(), to.height()};
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
  sdlQueued_ = true;
}

void SdlRenderDevice::ReleaseTarget(int id) {
  if (recording_) {
    releaseLater_.push_back(id);  // a held draw may still lay it on
    return;
  }
  auto it = targets_.find(id);
  if (it == targets_.end() || &it->second == drawingInto_) return;
  RunBatch();  // the held-back drawing may still read its pixels
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  targets_.erase(it);
}

void SdlRenderDevice::ClipTo(blit::Box box) {
  if (box.x0 == clipX0_ && box.y0 == clipY0_ && box.x1 == clipX1_ && box.y1 == clipY1_) return;
  FlushClear();
  const SDL_Rect r{box.x0, box.y0, box.width(), box.height()};
  SDL_RenderSetClipRect(renderer_, &r);
  clipAsked_ = RectOf(box);
  clipX0_ = box.x0;
  clipY0_ = box.y0;
  clipX1_ = box.x1;
  clipY1_ = box.y1;
}

// Adds the part of a rectangle inside the clip to the frame's count of pixels. A box from x 90 to
// 110 and 10 rows high adds 100 pixels when the clip ends at x 100, and nothing when it lies
// outside.
void SdlRenderDevice::Touch(float x0, float y0, float x1, float y1) {
  const float w = std::min(x1, float(clipX1_)) - std::max(x0, float(clipX0_));
  const float h = std::min(y1, float(clipY1_)) - std::max(y0, float(clipY0_));
  if (w > 0 && h > 0) pixelsTouched_ += int64_t(std::lround(w)) * int64_t(std::lround(h));
}

void SdlRenderDevice::Clear(Color c) {
  if (!renderer_) return;
  if (recording_) {
    ++drawCalls_;
    Command& command = Record(Command::Kind::Clear);
    command.color = c;
    DrawKey key = KeyOf(command);
    key.numbers[0] = c.r, key.numbers[1] = c.g, key.numbers[2] = c.b, key.numbers[3] = c.a;
    damage_.Add(key, recordClip_, true);
    return;
  }
  ClearNow(c);
}

void SdlRenderDevice::ClearNow(Color c) {
  FlushClear();
  clearPending_ = true;
  clearColor_ = c;
}

void SdlRenderDevice::FlushClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  // SDL_RenderClear ignores the clip rectangle; a fill honours it.
  const Color c = clearColor_;
  Touch(0, 0, float(outWidth_), float(outHeight_));
  ++drawCalls_;
  if (Direct()) {
    batch_.Fill(ClipBox(), ClipBox(), Pack(Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)), false);
    return;
  }
  if (!SdlMayDraw()) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderFillRect(renderer_, nullptr);
  sdlQueued_ = true;
}

// Tells whether a rectangle is certain to paint every pixel of the clip, so that a clear beneath
// it can be left out. With the clip starting at 0, a left edge at 0 passes, one at -0.5 fails and
// one at -1.5 passes.
bool SdlRenderDevice::Covers(float x0, float y0, float x1, float y1) const {
  // Whole-pixel edges, or a pixel to spare: SDL rounds a fractional edge either way.
  auto outside = [](float edge, int limit, bool low) {
    if (edge == std::floor(edge)) return low ? edge <= float(limit) : edge >= float(limit);
    return low ? edge <= float(limit) - 1 : edge >= float(limit) + 1;
  };
  return outside(x0, clipX0_, true) && outside(y0, clipY0_, true) && outside(x1, clipX1_, false) &&
         outside(y1, clipY1_, false);
}

// Makes a texture in format_ from pixels in any layout SDL can convert, and returns null when it
// can't be created. The caller owns the result.
SDL_Texture* SdlRenderDevice::MakeTexture(int w, int h, const void* pixels, int pitch,
                                          uint32_t fromFormat) {
  // On a software renderer a streaming texture is a plain surface that can be read back, so it
  // may be the picture's only copy; a GPU keeps static ones.
  SDL_Texture* t = SDL_CreateTexture(
      renderer_, format_, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  if (software_) {
    void* dst = nullptr;
    int dstPitch = 0;
    // The pixels are converted straight into the texture's own memory, whose rows may be longer
    // than w * 4, hence dstPitch. A failure destroys the texture, so that UploadFor doesn't give
    // up the source pixels in exchange for a broken copy.
    if (SDL_LockTexture(t, nullptr, &dst, &dstPitch) != 0 ||
        SDL_ConvertPixels(w, h, fromFormat, pixels, pitch, format_, dst, dstPitch) != 0) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_UnlockTexture(t);
  } else if (fromFormat == format_) {
    SDL_UpdateTexture(t, nullptr, pixels, pitch);
  } else {
    std::vector<uint8_t> converted(size_t(w) * size_t(h) * 4);
    SDL_ConvertPixels(w, h, fromFormat, pixels, pitch, format_, converted.data(), w * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
  }
  return t;
}

// Works on software renderers alone, where locking a streaming texture shows its present pixels.
// The bytes are read as format_, which must still be the format the texture was made with. On
// false the contents of rgba are of no use.
bool SdlRenderDevice::ReadBack(SDL_Texture* t, int w, int h, std::vector<uint8_t>& rgba) {
  void* px = nullptr;
  int pitch = 0;
  if (!software_ || !t || SDL_LockTexture(t, nullptr, &px, &pitch) != 0) return false;
  rgba.resize(size_t(w) * size_t(h) * 4);
  const bool ok =
      SDL_ConvertPixels(w, h, format_, px, pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  SDL_UnlockTexture(t);
  return ok;
}

SdlRenderDevice::Upload* SdlRenderDevice::UploadFor(const Texture& tex) {
  auto it = textures_.find(tex.id());
  if (it != textures_.end() && it->second.generation != tex.generation()) {
    if (tex.hasPixels()) {
      // New pixels: the upload and every copy made from it are made again.
      RunBatch();
      shrunk_.Drop(tex.id());
      DestroyUpload(it->second);
      textures_.erase(it);
      it = textures_.end();
    } else {
      it->second.generation = tex.generation();  // the copy is what changed
    }
  }
  if (it == textures_.end()) {
    if (!tex.hasPixels() || tex.width() <= 0 || tex.height() <= 0) {
      Log::Error("Texture " + tex.name() + " couldn't be uploaded: it holds no pixels");
      return nullptr;
    }
    SDL_Texture* t = MakeTexture(tex.width(), tex.height(), tex.pixels().data(), tex.width() * 4,
                                 SDL_PIXELFORMAT_RGBA32);
    if (!t) {
      Log::Error("Texture " + tex.name() + " couldn't be uploaded: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Upload u;
    u.texture = t;
    u.width = tex.width();
    u.height = tex.height();
    u.lastUsed = frame_;
    u.opaque = Opaque(tex.pixels());
    u.life = tex.lifetime();
    u.source = &tex;
    u.generation = tex.generation();
    u.image = ImageOf(t);
    it = textures_.emplace(tex.id(), u).first;
    if (software_) tex.ReleasePixels();
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// flip is 1 for horizontal, 2 for vertical and 3 for both, and is never 0, so flip - 1 picks one
// of three slots. The copy is made once and lives as long as its upload. If it can't be made the
// slot stays null, and DrawQuad lets SDL do the mirroring.
SDL_Texture* SdlRenderDevice::FlippedFor(Upload& u, int flip) {
  SDL_Texture*& slot = u.flipped[flip - 1];
  if (slot) return slot;
  std::vector<uint8_t> rgba;
  if (!ReadBack(u.texture, u.width, u.height, rgba)) return nullptr;
  std::vector<uint8_t> mirrored(rgba.size());
  const size_t row = size_t(u.width) * 4;
  for (int y = 0; y < u.height; ++y) {
    // Rows and pixels are taken from the far end: in a picture 4 wide, column 0 of the copy comes
    // from column 3.
    const int sy = (flip & SDL_FLIP_VERTICAL) ? u.height - 1 - y : y;
    const uint8_t* s = rgba.data() + size_t(sy) * row;
    uint8_t* d = mirrored.data() + size_t(y) * row;
    if (flip & SDL_FLIP_HORIZONTAL) {
      for (int x = 0; x < u.width; ++x)
        std::memcpy(d + size_t(x) * 4, s + size_t(u.width - 1 - x) * 4, 4);
    } else {
      std::memcpy(d, s, row);
    }
  }
  slot = MakeTexture(u.width, u.height, mirrored.data(), int(row), SDL_PIXELFORMAT_RGBA32);
  if (slot) SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
  u.flippedImage[flip - 1] = ImageOf(slot);
  return slot;
}

namespace {

// Upright quads take SDL's blitters, which beat its triangle filler by far in software.
bool Upright(const Quad& q) {
  return std::fabs(q[0].y - q[1].y) < 1e-3f && std::fabs(q[2].y - q[3].y) < 1e-3f &&
         std::fabs(q[1].x - q[2].x) < 1e-3f && std::fabs(q[3].x - q[0].x) < 1e-3f;
}

// An upright quad's pixels (top-left origin) on an output h pixels high. Each edge is rounded on
// its own to the pixel boundary nearest it (a pixel is drawn when its centre lies inside). SDL
// would truncate the corner and the size apart, so two quads sharing an edge, as nine-slice
// pieces do, could leave a pixel row between them or overlap. An edge far off the target is
// held there, so it still turns into an int (a camera or a script can put one at 1e30); false
// for one that is not a number, which draws nothing.
bool UprightBox(const Quad& q, float h, SDL_FRect& dst) {
  const auto edge = [](float v) {
    return std::round(std::clamp(v, -blit::kFarCorner, blit::kFarCorner));
  };
  if (std::isnan(q[0].x + q[1].x + q[0].y + q[3].y)) return false;
  const float x0 = edge(std::min(q[0].x, q[1].x));
  const float x1 = edge(std::max(q[0].x, q[1].x));
  const float top = edge(h - std::max(q[0].y, q[3].y));
  const float bottom = edge(h - std::min(q[0].y, q[3].y));
  dst = {x0, top, x1 - x0, bottom - top};
  return true;
}

}  // namespace

// Its upload or a mirrored copy, and the rectangle of it; blitted when the game's blitter can
// draw it (else SDL does, flipping what is still to flip).
struct SdlRenderDevice::Source {
  SDL_Texture* texture = nullptr;
  blit::Image image;
  SDL_Rect rect{};
  int flip = 0, mirrored = 0;
  bool blitted = false;
};

SdlRenderDevice::Source SdlRenderDevice::SourceFor(Upload& upload, Rect src, const Quad& q) {
  Source out;
  out.texture = upload.texture;
  out.image = upload.image;
  out.rect = {int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)),
              int(std::lround(src.height))};
  if (q[1].x < q[0].x) out.flip |= SDL_FLIP_HORIZONTAL;
  if (q[3].y < q[0].y) out.flip |= SDL_FLIP_VERTICAL;
  out.mirrored = out.flip;
  if (out.flip != SDL_FLIP_NONE && software_) {
    // The software renderer mirrors through its rotation code, a new surface per draw; a
    // mirrored copy made once is drawn like any other.
    if (SDL_Texture* m = FlippedFor(upload, out.flip)) {
      out.texture = m;
      out.image = upload.flippedImage[out.flip - 1];
      if (out.flip & SDL_FLIP_HORIZONTAL) out.rect.x = upload.width - out.rect.x - out.rect.w;
      if (out.flip & SDL_FLIP_VERTICAL) out.rect.y = upload.height - out.rect.y - out.rect.h;
      out.flip = SDL_FLIP_NONE;
    }
  }
  const SDL_Rect& r = out.rect;
  out.blitted = out.flip == SDL_FLIP_NONE && out.image.pixels && r.x >= 0 && r.y >= 0 && r.w > 0 &&
                r.h > 0 && r.x + r.w <= out.image.width && r.y + r.h <= out.image.height;
  return out;
}

void SdlRenderDevice::DrawQuad(const Texture* texture, Rect src, const Quad& q, Color tint,
                               BlendMode blend) {
  if (!renderer_) return;
  if (recording_) {
    RecordQuad(texture, src, q, tint, blend);
    return;
  }
  DrawQuadNow(texture, src, q, tint, blend);
}

void SdlRenderDevice::RecordQuad(const Texture* texture, Rect src, const Quad& q, Color tint,
                                 BlendMode blend) {
  Upload* upload = texture ? UploadFor(*texture) : nullptr;
  if (texture && !upload) return;
  blit::Box bounds;
  bool local = true;
  if (Upright(q)) {
    SDL_FRect dst;
    if (!UprightBox(q, float(height()), dst)) return;
    bounds = Meet({int(dst.x), int(dst.y), int(dst.x + dst.w), int(dst.y + dst.h)}, recordClip_);
    if (bounds.empty()) return;
    // SDL's own stretch, cut by a clip, rounds where it is cut.
    if (upload) local = SourceFor(*upload, src, q).blitted;
  } else {
    float x0 = q[0].x, x1 = x0, y0 = q[0].y, y1 = y0;
    for (const Vector2& p : q) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const float h = float(height());
    const auto at = [](float v) { return int(std::clamp(v, -blit::kFarCorner, blit::kFarCorner)); };
    // A pixel to spare all round: the corners are cut to whole pixels as they are drawn.
    if (!std::isnan(x0 + x1 + y0 + y1)) {
      bounds = Meet({at(std::floor(x0)) - 1, at(std::floor(h - y1)) - 1, at(std::ceil(x1)) + 1,
                     at(std::ceil(h - y0)) + 1},
                    recordClip_);
    }
    local = blend == BlendMode::Standard && (!upload || upload->image.pixels);
  }
  ++drawCalls_;
  Command& command = Record(Command::Kind::Quad);
  command.texture = texture;
  command.source = src;
  command.corners = q;
  command.color = tint;
  command.blend = blend;
  DrawKey key = KeyOf(command);
  key.blend = uint8_t(blend);
  key.what = texture ? texture->id() : 0;
  key.generation = texture ? texture->generation() : 0;
  const float numbers[16] = {src.x,  src.y,  src.width, src.height, q[0].x, q[0].y, q[1].x, q[1].y,
                             q[2].x, q[2].y, q[3].x,    q[3].y,     tint.r, tint.g, tint.b, tint.a};
  std::copy(std::begin(numbers), std::end(numbers), key.numbers);
  damage_.Add(key, bounds, local);
}

void SdlRenderDevice::DrawQuadNow(const Texture* texture, Rect src, const Quad& q, Color tint,
                                  BlendMode blend) {
  const float h = float(height());
  Upload* upload = texture ? UploadFor(*texture) : nullptr;
  if (texture && !upload) return;
  SDL_Texture* t = upload ? upload->texture : nullptr;
  const SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  // Where nothing shows through, copying beats blending (and gives the same pixels).
  const bool opaque = blend == BlendMode::Standard && col.a == 255 && (!texture || upload->opaque);
  const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : ToSdl(blend);
  if (Upright(q)) {
    SDL_FRect dst;
    if (!UprightBox(q, h, dst)) return;
    if (dst.x >= float(clipX1_) || dst.y >= float(clipY1_) || dst.x + dst.w <= float(clipX0_) ||
        dst.y + dst.h <= float(clipY0_) || dst.w <= 0 || dst.h <= 0) {
      return;
    }
    if (clearPending_) {
      if (mode == SDL_BLENDMODE_NONE && Covers(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) {
        clearPending_ = false;
      } else {
        FlushClear();
      }
    }
    Touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    ++drawCalls_;
    const blit::Box to{int(dst.x), int(dst.y), int(dst.x + dst.w), int(dst.y + dst.h)};
    if (!t) {
      if (Direct() && (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND)) {
        batch_.Fill(ClipBox(), Local(to), Pack(col.r, col.g, col.b, col.a),
                    mode == SDL_BLENDMODE_BLEND);
        return;
      }
      if (!SdlMayDraw()) return;
      RunBatch();
      SDL_SetRenderDrawBlendMode(renderer_, mode);
      SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
      const SDL_FRect local = Local(dst);
      SDL_RenderFillRectF(renderer_, &local);
      sdlQueued_ = true;
      return;
    }
    Source source = SourceFor(*upload, src, q);
    if (Direct() && source.blitted) {
      const SDL_Rect& s = source.rect;
      blit::Image image = source.image;
      blit::Box from{s.x, s.y, s.x + s.w, s.y + s.h};
      if (const blit::Image* small =
              ShrunkFor(texture->id(), source.mirrored, image, from, to.width(), to.height())) {
        image = *small;
        from = {0, 0, small->width, small->height};
      }
      batch_.Draw(ClipBox(), Local(to), image, from, Pack(col.r, col.g, col.b, col.a),
                  ToBlit(mode));
      return;
    }
    if (!SdlMayDraw()) return;
    RunBatch();
    t = source.texture;
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    const SDL_FRect local = Local(dst);
    if (source.flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(renderer_, t, &source.rect, &local);
    } else {
      SDL_RenderCopyExF(renderer_, t, &source.rect, &local, 0, nullptr,
                        SDL_RendererFlip(source.flip));
    }
    sdlQueued_ = true;
    return;
  }
  FlushClear();
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture) {
    u0 = src.x / float(texture->width());
    u1 = src.xMax() / float(texture->width());
    v0 = src.y / float(texture->height());
    v1 = src.yMax() / float(texture->height());
  }
  // Source rows count from the top: v1 is the source's bottom edge.
  const SDL_Vertex v[4] = {
      {{q[0].x, h - q[0].y}, col, {u0, v1}},
      {{q[1].x, h - q[1].y}, col, {u1, v1}},
      {{q[2].x, h - q[2].y}, col, {u1, v0}},
      {{q[3].x, h - q[3].y}, col, {u0, v0}},
  };
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  // A turned quad blends at its edges whatever it shows.
  const SDL_BlendMode turned = ToSdl(blend);
  if (t) {
    SDL_SetTextureBlendMode(t, turned);
    // The vertex colours carry the tint; a mod left by an upright draw must not add to it.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, turned);
  }
  float bx0 = v[0].position.x, bx1 = bx0, by0 = v[0].position.y, by1 = by0;
  for (const SDL_Vertex& p : v) {
    bx0 = std::min(bx0, p.position.x);
    bx1 = std::max(bx1, p.position.x);
    by0 = std::min(by0, p.position.y);
    by1 = std::max(by1, p.position.y);
  }
  Touch(bx0, by0, bx1, by1);
  ++drawCalls_;
  // Drawn as SDL would draw it, by the blitter into the batch: SDL's own triangles are slow.
  if (Direct() && turned == SDL_BLENDMODE_BLEND && TurnedIntoBatch(upload, v, col)) return;
  if (!SdlMayDraw()) return;
  RunBatch();
  SDL_Vertex local[4] = {v[0], v[1], v[2], v[3]};
  for (SDL_Vertex& p : local) {
    p.position.x -= float(shiftX_);
    p.position.y -= float(shiftY_);
  }
  SDL_RenderGeometry(renderer_, t, local, 4, indices, 6);
  sdlQueued_ = true;
}

bool SdlRenderDevice::TurnedIntoBatch(const Upload* upload, const SDL_Vertex* v, SDL_Color col) {
  blit::Corner corners[4];
  // The corners are cut to whole pixels where they lie on the output, so an offscreen picture
  // of part of it shows the same pixels (cutting toward zero depends on where zero is).
  const auto place = [](float at, int shift) {
    if (shift == 0 || std::isnan(at)) return at;
    return float(int(std::clamp(at, -blit::kFarCorner, blit::kFarCorner)) - shift);
  };
  for (int i = 0; i < 4; ++i)
    corners[i] = {place(v[i].position.x, shiftX_), place(v[i].position.y, shiftY_),
                  v[i].tex_coord.x, v[i].tex_coord.y};
  if (upload && !upload->image.pixels) return false;
  if (turnedUsed_ == turned_.size()) turned_.emplace_back();
  std::vector<uint32_t>& pixels = turned_[turnedUsed_];
  blit::Box at;
  if (!blit::TurnedQuad(upload ? &upload->image : nullptr, corners,
                        Pack(col.r, col.g, col.b, col.a), ClipBox(), pixels, at)) {
    return true;  // nothing of it shows
  }
  ++turnedUsed_;
  batch_.Draw(ClipBox(), at, {pixels.data(), at.width() * 4, at.width(), at.height()},
              {0, 0, at.width(), at.height()}, blit::kWhite, blit::Mode::Premultiplied);
  return true;
}

// Colour, alignment and vertical place are left out of the key, as they don't need a new layout
// here: LineLeft and Baseline are given the run itself. The separator keeps text and size apart,
// so "a1" at size 2 and "a" at size 12 don't share a key.
const TextLayout& SdlRenderDevice::LayoutFor(const TextRun& run, int px) {
  std::string key = run.text;
  key += '\x1f' + std::to_string(px) + ':' + std::to_string(int(run.box.width)) + ':' +
         std::to_string(run.wrap) + ':' + std::to_string(run.bold) + ':' +
         std::to_string(run.lineSpacing);
  auto found = layouts_.find(key);
  if (found == layouts_.end()) {
    found = layouts_.emplace(std::move(key), Layout{TextLayout::Make(run, px, fonts_), 0}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.text;
}

SdlRenderDevice::TextEntry* SdlRenderDevice::TextFor(const TextRun& run, int px) {
  // Pieces land on whole pixels rounded from the box's place: a box moved by whole pixels
  // draws the same texture, one moved by a fraction may round differently and gets its own.
  const float ox = std::floor(run.box.x), oy = std::floor(run.box.y);
  key_.assign(run.text);
  key_ += '\x1f';
  const float numbers[] = {float(px),
                           run.box.width,
                           run.box.height,
                           run.box.x - ox,
                           run.box.y - oy,
                           run.lineSpacing,
                           float(run.alignment),
                           float(run.wrap),
                           float(run.bold),
                           float(Byte(run.color.r)),
                           float(Byte(run.color.g)),
                           float(Byte(run.color.b))};
  key_.append(reinterpret_cast<const char*>(numbers), sizeof(numbers));
  if (auto it = texts_.find(key_); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }

  const TextLayout& layout = LayoutFor(run, px);
  // Every piece's place relative to the box's whole-pixel origin (top-left origin, y down).
  struct Placed {
    SDL_Surface* surface;
    int x, y;
  };
  std::vector<Placed> placed;
  const float outH = float(height());
  const int originX = int(ox), originY = int(outH - oy);
  int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const float left = layout.LineLeft(run, i);
    // Faces differ in ascent; every piece sits on the line's baseline.
    const float baseline = layout.Baseline(run, i);
    for (const TextLayout::Piece& p : layout.lines[i].pieces) {
      if (p.text == " ") continue;
      TTF_Font* font = fonts_.Get(p.face, px);
      if (!font) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) continue;
        s = c;
      }
      const float pieceTop = baseline + fonts_.Ascent(p.face, px);
      const int x = int(std::round(left + p.x)) - originX;
      const int y = int(std::round(outH - pieceTop)) - originY;
      placed.push_back({s, x, y});
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x + s->w);
      maxY = std::max(maxY, y + s->h);
    }
  }
  TextEntry entry;
  entry.lastUsed = frame_;
  entry.serial = ++textSerial_;
  if (!placed.empty() && maxX > minX && maxY > minY) {
    entry.dx = minX;
    entry.dy = minY;
    entry.width = maxX - minX;
    entry.height = maxY - minY;
    // One picture in the run's colour: coverage from the pieces, laid over one another as
    // they would have been drawn.
    const uint32_t rgb = uint32_t(Byte(run.color.r)) << 16 | uint32_t(Byte(run.color.g)) << 8 |
                         uint32_t(Byte(run.color.b));
    std::vector<uint8_t> cover(size_t(entry.width) * size_t(entry.height), 0);
    for (const Placed& p : placed) {
      SDL_LockSurface(p.surface);
      for (int y = 0; y < p.surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(p.surface->pixels) + size_t(y) * p.surface->pitch);
        uint8_t* out = cover.data() + size_t(p.y - minY + y) * entry.width + (p.x - minX);
        for (int x = 0; x < p.surface->w; ++x) {
          const unsigned a = row[x] >> 24;
          if (a == 0) continue;
          out[x] = uint8_t(a + out[x] * (255 - a) / 255);
        }
      }
      SDL_UnlockSurface(p.surface);
    }
    std::vector<uint32_t> argb(cover.size());
    for (size_t i = 0; i < cover.size(); ++i)
      argb[i] = cover[i] ? (uint32_t(cover[i]) << 24 | rgb) : 0;
    entry.texture = MakeTexture(entry.width, entry.height, argb.data(), entry.width * 4,
                                SDL_PIXELFORMAT_ARGB8888);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.image = ImageOf(entry.texture);
  }
  for (const Placed& p : placed)
    SDL_FreeSurface(p.surface);
  return &texts_.emplace(key_, entry).first->second;
}

void SdlRenderDevice::DrawText(const TextRun& run) {
  if (!renderer_ || !fonts_.isOpen()) return;
  if (!recording_) FlushClear();
  const int px = std::clamp(int(std::lround(run.fontSize)), 4, 512);
  TextEntry* e = TextFor(run, px);
  if (!e || !e->texture) return;
  const int x = int(std::floor(run.box.x)) + e->dx;
  const int y = int(float(height()) - std::floor(run.box.y)) + e->dy;
  const uint8_t alpha = Byte(run.color.a);
  ++drawCalls_;
  if (!recording_) {
    DrawTextNow(*e, x, y, alpha);
    return;
  }
  Command& command = Record(Command::Kind::Text);
  command.text = e;
  command.x = x;
  command.y = y;
  command.alpha = alpha;
  DrawKey key = KeyOf(command);
  key.what = e->serial;
  key.numbers[0] = float(x), key.numbers[1] = float(y), key.numbers[2] = float(alpha);
  damage_.Add(key, Meet({x, y, x + e->width, y + e->height}, recordClip_), true);
}

void SdlRenderDevice::DrawTextNow(const TextEntry& e, int x, int y, uint8_t alpha) {
  FlushClear();
  const SDL_FRect dst{float(x), float(y), float(e.width), float(e.height)};
  Touch(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  if (e.image.pixels && Direct()) {
    batch_.Draw(ClipBox(), Local(blit::Box{x, y, x + e.width, y + e.height}), e.image,
                {0, 0, e.width, e.height}, Pack(255, 255, 255, alpha), blit::Mode::Blend);
    return;
  }
  if (!SdlMayDraw()) return;
  RunBatch();
  SDL_SetTextureAlphaMod(e.texture, alpha);
  const SDL_FRect local = Local(dst);
  SDL_RenderCopyF(renderer_, e.texture, nullptr, &local);
  sdlQueued_ = true;
}

SdlRenderDevice::Command& SdlRenderDevice::Record(Command::Kind kind) {
  Command& command = commands_.emplace_back();
  command.kind = kind;
  command.clip = recordClip_;
  return command;
}

DrawKey SdlRenderDevice::KeyOf(const Command& command) {
  DrawKey key;
  key.kind = uint8_t(command.kind);
  key.clip = command.clip;
  return key;
}

void SdlRenderDevice::Replay(bool whole) {
  recording_ = false;
  if (whole) damage_.Forget();
  const std::vector<blit::Box>& rects = damage_.Compare(outWidth_, outHeight_);
  pixelsRedrawn_ = damage_.area();
  if (!damage_.whole()) {
    ++framesInPart_;
    pixelsInPart_ += pixelsRedrawn_;
  }
  // What was issued is counted already; drawing it again here is not more calls.
  const int calls = drawCalls_;
  // The rectangles do not overlap, so each pixel is drawn once, by the draws that reach it, in
  // their order.
  for (const blit::Box& r : rects) {
    for (size_t i = 0; i < commands_.size(); ++i) {
      if (!Overlap(damage_.bounds(i), r)) continue;
      const Command& c = commands_[i];
      ClipTo(Meet(c.clip, r));
      switch (c.kind) {
        case Command::Kind::Clear:
          ClearNow(c.color);
          break;
        case Command::Kind::Quad:
          DrawQuadNow(c.texture, c.source, c.corners, c.color, c.blend);
          break;
        case Command::Kind::Text:
          DrawTextNow(*c.text, c.x, c.y, c.alpha);
          break;
        case Command::Kind::Target:
          DrawTargetNow(c.target);
          break;
      }
    }
  }
  drawCalls_ = calls;
  commands_.clear();
  for (int id : releaseLater_)
    ReleaseTarget(id);
  releaseLater_.clear();
}

std::string SdlRenderDevice::FramesSummary() const {
  std::string out = std::to_string(framesEnded_) + " frames drawn, " +
                    std::to_string(framesInPart_) + " of them only where they changed";
  if (framesInPart_ > 0) out += " (" + std::to_string(pixelsInPart_ / framesInPart_) + " px each)";
  return out;
}

void SdlRenderDevice::SetPartialRedraw(bool on) {
  partial_ = on;
  if (!on) damage_.Forget();
}

// Counts four bytes for each pixel of the uploads themselves; mirrored and shrunk copies aren't
// included.
size_t SdlRenderDevice::textureBytes() const {
  size_t n = 0;
  for (const auto& [id, u] : textures_)
    n += size_t(u.width) * size_t(u.height) * 4;
  return n;
}

size_t SdlRenderDevice::textBytes() const {
  size_t n = 0;
  for (const auto& [key, t] : texts_)
    n += size_t(t.width) * size_t(t.height) * 4;

  return n;
}

bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!renderer_) return false;
  if (drawingInto_) EndTarget();
  if (recording_) {
    // Asked before the frame is done: what it holds so far is drawn whole, the rest as it
    // comes, and the next frame cannot build on this one.
    Replay(true);
    damageBroken_ = true;
  }
  FlushClear();
  RunBatch();
  w = width();
  h = height();
  rgba.assign(size_t(w) * size_t(h) * 4, 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipAsked_ = std::nullopt;
  clipX0_ = clipY0_ = 0;
  clipX1_ = outWidth_;
  clipY1_ = outHeight_;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
    Log::Error(std::string("The frame couldn't be read back: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace quill
