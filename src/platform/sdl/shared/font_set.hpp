#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/font_metrics.hpp"

typedef struct _TTF_Font TTF_Font;

namespace quill {

// The game's fonts, opened per pixel size on demand: DejaVu Sans (regular and bold) for Latin,
// Cyrillic and the rest, WenQuanYi Micro Hei for every glyph DejaVu lacks (Chinese, Japanese,
// Korean). The choice is made per glyph by asking the fonts whether they provide it. Each file
// is opened when a glyph or a size of it is first asked for, so a start-up that shows only
// Latin text never opens the large CJK font.
class FontSet : public FontMetrics {
 public:
  // Measures text for the game (FontMetrics::Current) from a successful Open on.
  FontSet() : FontMetrics(false) {}
  ~FontSet() override;
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Finds the three font files in dir; false (with a log line) when any is missing. One that
  // cannot be read is logged when it is first needed.
  bool Open(const std::filesystem::path& dir);
  // Where the CJK font comes later (a browser fetches it only when a text needs it): Open does
  // not count it missing, the first glyph asked of it calls fetch (once), and until
  // CjkArrived such glyphs fall back to the Latin face. Before Open.
  void FetchCjkWhenNeeded(std::function<void()> fetch) { fetchCjk_ = std::move(fetch); }
  void CjkArrived();
  bool isOpen() const { return open_; }

  TTF_Font* Get(Face face, int pixelSize);
  Face FaceFor(char32_t cp, bool bold) const override;
  float Width(Face face, int pixelSize, std::string_view utf8) override;
  float LineSkip(Face face, int pixelSize) override;
  float Ascent(Face face, int pixelSize) override;
  bool Provides(char32_t cp) const;
  // Code points of text that no font provides (spaces and line breaks never count).
  std::vector<char32_t> MissingGlyphs(std::string_view utf8) const;

 private:
  std::filesystem::path files_[FaceCount];
  // A font at a fixed size answers the coverage questions, opened on the first one.
  TTF_Font* Probe(Face face) const;
  mutable TTF_Font* probe_[FaceCount] = {};
  mutable bool probed_[FaceCount] = {};
  std::map<std::pair<int, int>, TTF_Font*> sized_;
  bool open_ = false;
  std::function<void()> fetchCjk_;
  mutable bool cjkAsked_ = false;
  bool cjkHere_ = false;
};

}  // namespace quill
