#pragma once

#include <string_view>

namespace quill {

// What text layout needs to know of the fonts a backend draws with: which face draws a glyph
// and how wide, tall and high runs of it are, in output pixels at a pixel size.
class FontMetrics {
 public:
  enum Face { Regular = 0, Bold = 1, Cjk = 2, FaceCount = 3 };

  virtual ~FontMetrics() {
    if (Current_ == this) Current_ = nullptr;
  }
  // The fonts made current last (the running backend's), for game code that measures text;
  // null before a backend draws text.
  static FontMetrics* Current() { return Current_; }

  // The face that draws cp; the Latin face when none has it (it draws its missing-glyph box).
  virtual Face FaceFor(char32_t cp, bool bold) const = 0;
  virtual float Width(Face face, int pixelSize, std::string_view utf8) = 0;
  // Distance between baselines of consecutive lines, and from a line's top to its baseline.
  virtual float LineSkip(Face face, int pixelSize) = 0;
  virtual float Ascent(Face face, int pixelSize) = 0;

 protected:
  // Fonts that are ready when made become current at once; ones that must be opened first pass
  // false and call MakeCurrent once they are (so fonts made but never opened, such as an idle
  // backend's, do not take over from the ones in use).
  explicit FontMetrics(bool current = true) {
    if (current) Current_ = this;
  }
  void MakeCurrent() { Current_ = this; }

 private:
  static inline FontMetrics* Current_ = nullptr;
};

}  // namespace quill
