#include "platform/sdl/shared/sdl_render_device.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"

namespace quill {

namespace {

Uint8 Byte(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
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

// Kept uploads that were not used for this many frames are destroyed.
constexpr int64_t kForgetAfterFrames = 300;

}  // namespace

SdlRenderDevice::~SdlRenderDevice() {
  DropUploads();
}

void SdlRenderDevice::DropUploads() {
  for (auto& [id, u] : textures_)
    SDL_DestroyTexture(u.texture);
  for (auto& [key, u] : pieces_)
    SDL_DestroyTexture(u.texture);
  textures_.clear();
  pieces_.clear();
}

void SdlRenderDevice::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  DropUploads();
  renderer_ = renderer;
}

int SdlRenderDevice::width() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::height() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderDevice::BeginFrame(int w, int h) {
  ++frame_;
  drawCalls_ = 0;
  if ((w != width() || h != height()) && resizeTarget) resizeTarget(w, h);
}

void SdlRenderDevice::EndFrame() {
  if (frame_ % 60 == 0) Forget(frame_ - kForgetAfterFrames);
}

void SdlRenderDevice::Forget(int64_t olderThan) {
  auto forget = [olderThan](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (it->second.lastUsed < olderThan) {
        SDL_DestroyTexture(it->second.texture);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  forget(textures_);
  forget(pieces_);
  std::erase_if(layouts_, [olderThan](const auto& kv) { return kv.second.lastUsed < olderThan; });
}

void SdlRenderDevice::SetClip(std::optional<PixelRect> clip) {
  if (!renderer_) return;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{clip->x, height() - clip->y - clip->height, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Clear(Color c) {
  if (!renderer_) return;
  // SDL_RenderClear ignores the clip rectangle; a fill honours it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderFillRect(renderer_, nullptr);
  ++drawCalls_;
}

SDL_Texture* SdlRenderDevice::TextureFor(const Texture& tex) {
  auto it = textures_.find(tex.id());
  if (it == textures_.end()) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       tex.width(), tex.height());
    if (!t) {
      Log::Error("Texture " + tex.name() + " couldn't be uploaded: " + SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, tex.pixels().data(), tex.width() * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    it = textures_.emplace(tex.id(), Upload{t, tex.width(), tex.height(), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void SdlRenderDevice::DrawQuad(const Texture* texture, Rect src, const Quad& q, Color tint,
                               BlendMode blend) {
  if (!renderer_) return;
  const float h = float(height());
  SDL_Texture* t = texture ? TextureFor(*texture) : nullptr;
  if (texture && !t) return;
  const SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture) {
    u0 = src.x / float(texture->width());
    u1 = src.xMax() / float(texture->width());
    v0 = src.y / float(texture->height());
    v1 = src.yMax() / float(texture->height());
  }
  // Upright quads take SDL's blitters, which beat its triangle filler by far in software.
  const bool upright = std::fabs(q[0].y - q[1].y) < 1e-3f && std::fabs(q[2].y - q[3].y) < 1e-3f &&
                       std::fabs(q[1].x - q[2].x) < 1e-3f && std::fabs(q[3].x - q[0].x) < 1e-3f;
  if (upright) {
    const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
    const float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
    const SDL_FRect dst{x0, h - y1, x1 - x0, y1 - y0};
    if (!t) {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
      SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
      SDL_RenderFillRectF(renderer_, &dst);
    } else {
      const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)),
                       int(std::lround(src.width)), int(std::lround(src.height))};
      int flip = SDL_FLIP_NONE;
      if (q[1].x < q[0].x) flip |= SDL_FLIP_HORIZONTAL;
      if (q[3].y < q[0].y) flip |= SDL_FLIP_VERTICAL;
      SDL_SetTextureBlendMode(t, ToSdl(blend));
      SDL_SetTextureColorMod(t, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(t, col.a);
      SDL_RenderCopyExF(renderer_, t, &s, &dst, 0, nullptr, SDL_RendererFlip(flip));
    }
    ++drawCalls_;
    return;
  }
  // Source rows count from the top: v1 is the source's bottom edge.
  const SDL_Vertex v[4] = {
      {{q[0].x, h - q[0].y}, col, {u0, v1}},
      {{q[1].x, h - q[1].y}, col, {u1, v1}},
      {{q[2].x, h - q[2].y}, col, {u1, v0}},
      {{q[3].x, h - q[3].y}, col, {u0, v0}},
  };
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  if (t) {
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    // The vertex colours carry the tint; a mod left by an upright draw must not add to it.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  }
  SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
  ++drawCalls_;
}

SdlRenderDevice::Upload* SdlRenderDevice::PieceTexture(FontSet::Face face, int px,
                                                       const std::string& text) {
  std::string key = std::to_string(int(face)) + ":" + std::to_string(px) + ":" + text;
  auto it = pieces_.find(key);
  if (it == pieces_.end()) {
    TTF_Font* font = fonts_.Get(face, px);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    Upload u{t, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    it = pieces_.emplace(std::move(key), u).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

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

void SdlRenderDevice::DrawText(const TextRun& run) {
  if (!renderer_ || !fonts_.isOpen()) return;
  const int px = std::clamp(int(std::lround(run.fontSize)), 4, 512);
  const TextLayout& layout = LayoutFor(run, px);
  const float outH = float(height());
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const float left = layout.LineLeft(run, i);
    // Faces differ in ascent; every piece sits on the line's baseline.
    const float baseline = layout.Baseline(run, i);
    for (const TextLayout::Piece& p : layout.lines[i].pieces) {
      if (p.text == " ") continue;
      Upload* u = PieceTexture(p.face, px, p.text);
      if (!u) continue;
      const float pieceTop = baseline + fonts_.Ascent(p.face, px);
      const SDL_FRect dst{std::round(left + p.x), std::round(outH - pieceTop), float(u->width),
                          float(u->height)};
      SDL_SetTextureColorMod(u->texture, Byte(run.color.r), Byte(run.color.g), Byte(run.color.b));
      SDL_SetTextureAlphaMod(u->texture, Byte(run.color.a));
      SDL_RenderCopyF(renderer_, u->texture, nullptr, &dst);
      ++drawCalls_;
    }
  }
}

bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  if (!renderer_) return false;
  w = width();
  h = height();
  rgba.assign(size_t(w) * size_t(h) * 4, 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
    Log::Error(std::string("The frame couldn't be read back: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace quill
