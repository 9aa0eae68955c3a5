/*
 * Answers which face can draw a code point, how wide and tall text is at a pixel size, and hands
 * out the opened fonts for it. Open only records paths and checks that the files exist. Probe then
 * opens a face once at size 32 for coverage questions, and Get asks Probe first before it opens
 * and keeps one font per face and size. The fonts stay owned here until destruction.
 */
#include "platform/sdl/shared/font_set.hpp"

#include <SDL_ttf.h>

#include "platform/engine/log.hpp"
#include "platform/engine/utf8.hpp"

namespace quill {

FontSet::~FontSet() {
  // Once SDL_ttf has shut down, its fonts must not be closed any more.
  if (!TTF_WasInit()) return;
  for (auto& [key, font] : sized_)
    TTF_CloseFont(font);
  for (TTF_Font* f : probe_) {
    if (f) TTF_CloseFont(f);
  }
}

bool FontSet::Open(const std::filesystem::path& dir) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Fonts couldn't be opened: ") + TTF_GetError());
    return false;
  }
  files_[Regular] = dir / "DejaVuSans.ttf";
  files_[Bold] = dir / "DejaVuSans-Bold.ttf";
  files_[Cjk] = dir / "wqy-microhei.ttc";
  open_ = true;
  for (int f = 0; f < FaceCount; ++f) {
    std::error_code error;
    if (f == Cjk && fetchCjk_) continue;
    if (!std::filesystem::is_regular_file(files_[f], error)) {
      Log::Error("Font " + files_[f].string() + " couldn't be opened: no such file");
      // With probe_ still null, Probe and Get answer null for this face without trying the file
      // again.
      probed_[f] = true;  // nothing to open later
      open_ = false;
    }
  }
  if (open_) MakeCurrent();
  return open_;
}

void FontSet::CjkArrived() {
  // Lets the next Probe try the file, even if an earlier attempt failed.
  probed_[Cjk] = false;
  cjkHere_ = true;
}

TTF_Font* FontSet::Probe(Face face) const {
  if (face == Cjk && fetchCjk_ && !cjkHere_) {
    if (!cjkAsked_) {
      // Set before the call, so a fetch that comes back into Probe doesn't ask twice.
      cjkAsked_ = true;
      fetchCjk_();
    }
    return nullptr;
  }
  if (!probed_[face]) {
    probed_[face] = true;
    probe_[face] = TTF_OpenFont(files_[face].string().c_str(), 32);
    if (!probe_[face]) {
      Log::Error("Font " + files_[face].string() + " couldn't be opened: " + TTF_GetError());
    }
  }
  return probe_[face];
}

TTF_Font* FontSet::Get(Face face, int pixelSize) {
  if (!Probe(face)) return nullptr;
  const auto key = std::make_pair(int(face), pixelSize);
  if (auto it = sized_.find(key); it != sized_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(files_[face].string().c_str(), pixelSize);
  if (!font) {
    Log::Error("Font " + files_[face].string() + " couldn't be opened at size " +
               std::to_string(pixelSize) + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  sized_[key] = font;
  return font;
}

FontSet::Face FontSet::FaceFor(char32_t cp, bool bold) const {
  const Face latin = bold ? Bold : Regular;
  // Latin goes first, so the CJK face is touched only for a glyph it lacks; when neither has it,
  // the Latin face is still returned.
  if (TTF_Font* f = Probe(latin); f && TTF_GlyphIsProvided32(f, cp)) return latin;
  if (TTF_Font* f = Probe(Cjk); f && TTF_GlyphIsProvided32(f, cp)) return Cjk;
  return latin;
}

float FontSet::Width(Face face, int pixelSize, std::string_view utf8) {
  int w = 0, h = 0;
  // The copy gives SDL_ttf the terminating zero a string_view may lack; without a font the width
  // stays 0.
  if (TTF_Font* f = Get(face, pixelSize)) TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
  return float(w);
}

float FontSet::LineSkip(Face face, int pixelSize) {
  TTF_Font* f = Get(face, pixelSize);
  return f ? float(TTF_FontLineSkip(f)) : float(pixelSize);
}

float FontSet::Ascent(Face face, int pixelSize) {
  TTF_Font* f = Get(face, pixelSize);
  return f ? float(TTF_FontAscent(f)) : float(pixelSize);
}

bool FontSet::Provides(char32_t cp) const {
  for (int face = 0; face < FaceCount; ++face) {
    TTF_Font* f = Probe(Face(face));
    if (f && TTF_GlyphIsProvided32(f, cp)) return true;
  }
  return false;
}

// A code point is listed once per occurrence, and CJK ones count as missing until a pending fetch
// has arrived.
std::vector<char32_t> FontSet::MissingGlyphs(std::string_view utf8) const {
  std::vector<char32_t> missing;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == ' ' || cp == '\n') continue;
    if (!Provides(cp)) missing.push_back(cp);
  }
  return missing;
}

}  // namespace quill
