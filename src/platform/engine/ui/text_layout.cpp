/*
 * Breaks a text run into lines in two passes. Make() first cuts the decoded text into measured
 * units, each made of pieces with a single font face, and then places those units on lines from
 * left to right. LineLeft() and Baseline() are called on the finished layout and bring in the box
 * position and the alignment, neither of which Make() reads.
 */
#include "platform/engine/ui/text_layout.hpp"

#include "platform/engine/utf8.hpp"

namespace quill {

namespace {

bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

bool IsClosingPunctuation(char32_t cp) {
  return cp == 0x3002 || cp == 0xFF0C || cp == 0x3001 || cp == 0xFF01 || cp == 0xFF1F ||
         cp == '.' || cp == ',' || cp == '!' || cp == '?';
}

}  // namespace

TextLayout TextLayout::Make(const TextRun& run, int px, FontMetrics& fonts) {
  TextLayout layout;
  layout.pixelSize = px;
  const FontMetrics::Face latin = run.bold ? FontMetrics::Bold : FontMetrics::Regular;
  layout.lineHeight = fonts.LineSkip(latin, px) * run.lineSpacing;
  layout.ascent = fonts.Ascent(latin, px);

  // Units that never split across lines: a word, a space, one CJK character.
  struct Unit {
    std::vector<Piece> pieces;  // x relative to the unit
    float width = 0;
    bool space = false, newline = false;
    bool lineStart = false;  // a broken long word starts on a line of its own
  };
  std::vector<Unit> units;
  const auto cps = DecodeUtf8(run.text);
  for (size_t i = 0; i < cps.size();) {
    Unit u;
    if (cps[i] == '\n') {
      u.newline = true;
      ++i;
    } else {
      size_t j = i;
      u.space = cps[i] == ' ';
      if (u.space || IsCjk(cps[i])) {
        j = i + 1;
        while (j < cps.size() && IsClosingPunctuation(cps[j]))
          ++j;
      } else {
        while (j < cps.size() && cps[j] != ' ' && cps[j] != '\n' && !IsCjk(cps[j]))
          ++j;
      }
      // Split the unit into runs of one face.
      auto fill = [&](Unit& unit, size_t from, size_t to) {
        for (size_t k = from; k < to;) {
          const FontMetrics::Face face = fonts.FaceFor(cps[k], run.bold);
          std::string s;
          size_t m = k;
          while (m < to && fonts.FaceFor(cps[m], run.bold) == face)
            AppendUtf8(s, cps[m++]);
          // A piece starts where the unit's earlier pieces end. The placing pass later adds the
          // line's width so far, which makes x relative to the line.
          const float w = fonts.Width(face, px, s);
          unit.pieces.push_back({face, std::move(s), unit.width, w});
          unit.width += w;
          k = m;
        }
      };
      fill(u, i, j);
      // A word wider than the whole box would overflow it: break it between its letters.
      if (run.wrap && !u.space && j - i > 1 && u.width > run.box.width) {
        for (size_t k = i; k < j; ++k) {
          Unit letter;
          // Only the first letter forces a new line; the others wrap by width like ordinary units.
          letter.lineStart = k == i;
          fill(letter, k, k + 1);
          units.push_back(std::move(letter));
        }
        // The letters stand in for the whole word, so u itself is never added.
        i = j;
        continue;
      }
      i = j;
    }
    units.push_back(std::move(u));
  }

  // Even empty text has one line, so Baseline() counts at least one line height.
  layout.lines.emplace_back();
  for (Unit& u : units) {
    Line* line = &layout.lines.back();
    if (u.newline) {
      layout.lines.emplace_back();
      continue;
    }
    // An empty line accepts a unit of any width, so an oversized one does not leave a blank line
    // above it. With half a pixel of slack, a line of 60 in a box 100 wide still takes a unit of
    // 40.5 but not one of 41.
    if (run.wrap && !line->pieces.empty() &&
        (u.lineStart || line->width + u.width > run.box.width + 0.5f)) {
      if (u.space) continue;
      layout.lines.emplace_back();
      line = &layout.lines.back();
    }
    // Leading spaces survive on the first line only; later lines drop them, including those that
    // follow a newline.
    if (u.space && line->pieces.empty() && layout.lines.size() > 1) continue;
    for (Piece& p : u.pieces) {
      p.x += line->width;
      line->pieces.push_back(std::move(p));
    }
    line->width += u.width;
  }
  // A trailing space does not count when centring or right-aligning.
  for (Line& l : layout.lines) {
    while (!l.pieces.empty() && l.pieces.back().text == " ") {
      l.width -= l.pieces.back().width;
      l.pieces.pop_back();
    }
  }
  return layout;
}

float TextLayout::LineLeft(const TextRun& run, size_t line) const {
  // The alignment's number is read as row * 3 + column, so the order of the enumeration matters
  // here and in Baseline(): 5 means column 2, row 1.
  const int column = int(run.alignment) % 3;  // 0 left, 1 centre, 2 right
  const float width = lines[line].width;
  return column == 0   ? run.box.x
         : column == 1 ? run.box.x + (run.box.width - width) * 0.5f
                       : run.box.xMax() - width;
}

float TextLayout::Baseline(const TextRun& run, size_t line) const {
  const float total = lineHeight * float(lines.size());
  const int row = int(run.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  const float top = row == 0   ? run.box.yMax()
                    : row == 1 ? run.box.y + run.box.height * 0.5f + total * 0.5f
                               : run.box.y + total;
  // y grows upwards, so later lines subtract more. Two lines of height 20 centred in a box from 0
  // to 100 have their top at 70; with an ascent of 15 the baselines are 55 and 35.
  return top - lineHeight * float(line) - ascent;
}

}  // namespace quill
