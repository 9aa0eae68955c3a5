/*
 * Picks a font face for a code point, opens that face at the pixel sizes asked for, and converts
 * between UTF-8 and code points. Open has to run first: it sets the face paths and opens one probe
 * font per face, and glyph coverage is answered from those probes alone. Sized fonts are opened on
 * demand by Get and stay cached until the set is destroyed.
 */
#include "platform/sdl/font_set.hpp"

#include <SDL_ttf.h>

#include "platform/engine/log.hpp"

namespace quill {

FontSet::~FontSet() {
  // Once SDL_ttf has shut down, its fonts must not be closed any more, so the pointers are simply
  // dropped.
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
  // A failed face doesn't end the loop: the others still open and stay usable although the result
  // is false.
  for (int f = 0; f < FaceCount; ++f) {
    probe_[f] = TTF_OpenFont(files_[f].string().c_str(), 32);
    if (!probe_[f]) {
      Log::Error("Font " + files_[f].string() + " couldn't be opened: " + TTF_GetError());
      open_ = false;
    }
  }
  return open_;
}

TTF_Font* FontSet::Get(Face face, int pixelSize) {
  // The failure was already logged by Open, so it isn't logged again for each request.
  if (!probe_[face]) return nullptr;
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
  // The CJK face serves bold and regular alike. When neither face has the glyph, the Latin one is
  // still returned.
  if (probe_[latin] && TTF_GlyphIsProvided32(probe_[latin], cp)) return latin;
  if (probe_[Cjk] && TTF_GlyphIsProvided32(probe_[Cjk], cp)) return Cjk;
  return latin;
}

bool FontSet::Provides(char32_t cp) const {
  for (TTF_Font* f : probe_) {
    if (f && TTF_GlyphIsProvided32(f, cp)) return true;
  }
  return false;
}

std::vector<char32_t> FontSet::MissingGlyphs(std::string_view utf8) const {
  std::vector<char32_t> missing;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == ' ' || cp == '\n') continue;
    if (!Provides(cp)) missing.push_back(cp);
  }
  return missing;
}

std::vector<char32_t> FontSet::DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Only one byte is skipped, so decoding picks up again at the next lead byte: E2 82 without
    // its third byte gives two marks.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);  // a broken byte shows as a replacement mark, not a crash
      ++i;
      continue;
    }
    // The lead byte's payload bits come first, then six per following byte: C3 A9 gives 3, then (3
    // << 6) | 0x29 = 0xE9.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The reverse of DecodeUtf8: 0x20AC becomes E2 82 AC.
void FontSet::AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace quill
