/*
 * Paints one PNG from already loaded level pictures: a colour legend on top, then a row of two
 * equal cells per picture. Write sizes the image from the number of levels, has each picture draw
 * itself with and without its items, and strokes the item boxes over the second cell. The helpers
 * share one cairo context and leave its colour, font and line width changed. The first picture
 * that fails to draw ends the work with no PNG written.
 */
#include "contact_sheet.hpp"

#include <cairo.h>

#include <array>
#include <string>

namespace {

constexpr double kMargin = 16;
constexpr double kHeader = 44;
constexpr double kLabel = 24;

struct Colour {
  double R, G, B;
};

// Class 0 (large, obvious) to 4 (small, subtle).
constexpr std::array<Colour, 5> kClassColours = {{
    {0.10, 0.75, 0.20},
    {0.15, 0.45, 1.00},
    {1.00, 0.85, 0.00},
    {1.00, 0.55, 0.00},
    {0.95, 0.10, 0.10},
}};

// Paints in whatever source colour is current; y is the text's baseline, so callers pass a point
// below the top of the line.
void DrawLabel(cairo_t* cr, double x, double y, double size, const std::string& text) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void DrawLegend(cairo_t* cr) {
  double x = kMargin;
  const double y = kMargin;
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  DrawLabel(cr, x, y + 14, 14, "difficulty class:");
  x += 140;
  // Swatches start at x 156 and step by 70, so class 4 sits at 436 and the closing note at 516.
  for (size_t k = 0; k < kClassColours.size(); ++k) {
    const Colour& c = kClassColours[k];
    cairo_set_source_rgb(cr, c.R, c.G, c.B);
    cairo_rectangle(cr, x, y, 28, 18);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    DrawLabel(cr, x + 34, y + 14, 14, std::to_string(k));
    x += 70;
  }
  DrawLabel(cr, x + 10, y + 14, 14, "(0 large and obvious ... 4 small and subtle)");
}

void DrawOutlines(cairo_t* cr, const LevelPicture& level, double x, double y) {
  const double sx = ContactSheet::kCellWidth / level.Width();
  const double sy = ContactSheet::kCellHeight / level.Height();
  for (const LevelPicture::Item& item : level.Items()) {
    const double rx = x + item.X * sx, ry = y + item.Y * sy;
    const double rw = item.Width * sx, rh = item.Height * sy;
    // A dark halo keeps yellow and green boxes readable on light art.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    // Strokes are centred on the path, so the 4 wide halo shows 1 pixel on either side of the 2
    // wide coloured line.
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, rx, ry, rw, rh);
    cairo_stroke(cr);
    // The index is not checked here: LevelPicture::Load accepts only 0 to 4, matching the five
    // colours.
    const Colour& c = kClassColours[item.Difficulty];
    cairo_set_source_rgb(cr, c.R, c.G, c.B);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, rx, ry, rw, rh);
    cairo_stroke(cr);
  }
}

}  // namespace

bool ContactSheet::Write(const std::vector<LevelPicture>& levels, const std::string& pngPath,
                         std::string* error) {
  // A row takes 24 + 400 + 16 = 440 pixels, so two levels give a sheet 1328 wide and 60 + 880 =
  // 940 high.
  const double rowHeight = kLabel + kCellHeight + kMargin;
  const int width = int(kMargin * 3 + kCellWidth * 2);
  const int height = int(kMargin + kHeader + rowHeight * double(levels.size()));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.20);
  cairo_paint(cr);
  DrawLegend(cr);

  bool drawn = true;
  double y = kMargin + kHeader;
  for (const LevelPicture& level : levels) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    DrawLabel(cr, kMargin, y + 17, 16,
              level.Name() + "  (" + std::to_string(level.Items().size()) + " items)");
    const double top = y + kLabel;
    const double left = kMargin, right = kMargin * 2 + kCellWidth;
    if (!level.Draw(cr, left, top, kCellWidth, kCellHeight, true, error) ||
        !level.Draw(cr, right, top, kCellWidth, kCellHeight, false, error)) {
      drawn = false;
      break;
    }
    DrawOutlines(cr, level, right, top);
    y += rowHeight;
  }
  cairo_destroy(cr);
  if (drawn) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
      *error = pngPath + ": " + cairo_status_to_string(status);
      drawn = false;
    }
  }
  cairo_surface_destroy(surface);
  return drawn;
}
