#include "fair_picture_check.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using quill::LevelFile;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface Wrap(cairo_surface_t* s) {
  return Surface(s, &cairo_surface_destroy);
}

// A box of picture pixels, y down: [X0, X1) x [Y0, Y1).
struct PixelBox {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
};

PixelBox ToPixels(const LevelFile& level, const quill::Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x + level.Width * 0.5f));
  const int y1 = static_cast<int>(std::lround(level.Height * 0.5f - r.y));
  return {x0, y1 - static_cast<int>(std::lround(r.height)),
          x0 + static_cast<int>(std::lround(r.width)), y1};
}

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1)};
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

std::string Fixed(double v, int digits) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(digits);
  out << v;
  return out.str();
}

// The level's layer pictures, each read once.
class LayerPictures {
 public:
  explicit LayerPictures(fs::path folder) : folder_(std::move(folder)) {}

  cairo_surface_t* Get(const std::string& name, std::string& problem) {
    auto found = cache_.find(name);
    if (found != cache_.end()) return found->second.get();
    const fs::path path = folder_ / name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
      problem = "layer picture " + path.string() + " is missing";
      return nullptr;
    }
    Surface s = Wrap(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
      problem = "layer picture " + path.string() + " cannot be read (" +
                cairo_status_to_string(cairo_surface_status(s.get())) + ")";
      return nullptr;
    }
    cairo_surface_t* raw = s.get();
    cache_.emplace(name, std::move(s));
    return raw;
  }

 private:
  fs::path folder_;
  std::map<std::string, Surface> cache_;
};

cairo_operator_t OperatorFor(LevelFile::MaterialType material) {
  switch (material) {
    case LevelFile::MaterialType::Add:
      return CAIRO_OPERATOR_ADD;
    case LevelFile::MaterialType::Multiply:
      return CAIRO_OPERATOR_MULTIPLY;
    case LevelFile::MaterialType::Standard:
    case LevelFile::MaterialType::Solid:
      break;
  }
  return CAIRO_OPERATOR_OVER;
}

// The picture as the game draws it (every group, every layer but masks, in drawing order) over
// the box, leaving out one group.
bool Compose(const LevelFile& level, LayerPictures& pictures, const PixelBox& box,
             const LevelFile::Group* without, Surface& out, std::string& problem) {
  out = Wrap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.X1 - box.X0, box.Y1 - box.Y0));
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  bool ok = true;
  for (const LevelFile::Group& g : level.Groups) {
    if (&g == without) continue;
    for (const LevelFile::Layer& layer : g.Layers) {
      if (layer.Kind == LevelFile::LayerType::Mask) continue;
      const PixelBox at = ToPixels(level, layer.WorldRect);
      if (Intersect(at, box).Empty()) continue;
      cairo_surface_t* picture = pictures.Get(layer.Picture, problem);
      if (!picture) {
        ok = false;
        break;
      }
      cairo_set_operator(cr, OperatorFor(layer.Material));
      cairo_set_source_surface(cr, picture, at.X0 - box.X0, at.Y0 - box.Y0);
      cairo_paint(cr);
    }
    if (!ok) break;
  }
  cairo_destroy(cr);
  cairo_surface_flush(out.get());
  return ok;
}

// An opaque composed pixel as sRGB bytes.
void Rgb(cairo_surface_t* s, int x, int y, unsigned char out[3]) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const std::uint32_t p =
      reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
  out[0] = static_cast<unsigned char>(p >> 16);
  out[1] = static_cast<unsigned char>(p >> 8);
  out[2] = static_cast<unsigned char>(p);
}

struct Lab {
  double L, A, B;
};

double Linear(unsigned char c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// sRGB to CIE L*a*b* under D65.
Lab ToLab(const unsigned char rgb[3]) {
  const double r = Linear(rgb[0]), g = Linear(rgb[1]), b = Linear(rgb[2]);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// The item's ink: the half-opaque pixels of its Mask layer (when tapped is true and it has
// one), or of its Image layer, what the player sees.
bool Ink(const LevelFile& level, const LevelFile::Group& g, LayerPictures& pictures,
         const FairPictureRules& rules, bool tapped, PixelBox& box, std::vector<std::uint8_t>& ink,
         std::string& problem) {
  const LevelFile::Layer* source = tapped ? g.FindLayer(LevelFile::LayerType::Mask) : nullptr;
  if (!source) source = g.FindLayer(LevelFile::LayerType::Image);
  if (!source) {
    problem = "item " + Quoted(g.Name) + " has no Image layer";
    return false;
  }
  cairo_surface_t* picture = pictures.Get(source->Picture, problem);
  if (!picture) return false;
  const PixelBox at = ToPixels(level, source->WorldRect);
  const int w = cairo_image_surface_get_width(picture);
  const int h = cairo_image_surface_get_height(picture);
  const bool alpha = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  int minX = w, minY = h, maxX = -1, maxY = -1;
  auto opaque = [&](int x, int y) {
    if (!alpha) return true;
    const std::uint32_t p =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
    return static_cast<int>(p >> 24) >= rules.OpaqueAlpha;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!opaque(x, y)) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = y;
    }
  }
  if (maxX < 0) {
    box = {};
    ink.clear();
    return true;
  }
  box = {at.X0 + minX, at.Y0 + minY, at.X0 + maxX + 1, at.Y0 + maxY + 1};
  const int bw = box.X1 - box.X0;
  ink.assign(static_cast<std::size_t>(bw) * (box.Y1 - box.Y0), 0);
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x)
      ink[static_cast<std::size_t>(y - minY) * bw + (x - minX)] = opaque(x, y) ? 1 : 0;
  }
  return true;
}

// Whether the item's tap area holds world cell (column, row) of the picture, counted in pixels
// from the picture's left and bottom edges.
bool Taps(const LevelFile& level, const LevelFile::Group& g, int column, int row) {
  const int left = static_cast<int>(std::lround(g.WorldRect.x + level.Width * 0.5f));
  const int bottom = static_cast<int>(std::lround(g.WorldRect.y + level.Height * 0.5f));
  const int c = column - left, r = row - bottom;
  if (c < 0 || r < 0 || c >= static_cast<int>(std::lround(g.WorldRect.width)) ||
      r >= static_cast<int>(std::lround(g.WorldRect.height)))
    return false;
  if (g.Collision == LevelFile::CollisionType::Box) return true;
  if (g.MaskWidth < 1 || g.MaskRows < 1) return false;
  return g.MaskBit(std::min(c, g.MaskWidth - 1), std::min(r, g.MaskRows - 1));
}

}  // namespace

double FairPictureCheck::ColourDistance(const unsigned char a[3], const unsigned char b[3]) {
  const Lab p = ToLab(a), q = ToLab(b);
  const double dl = (p.L - q.L) * 0.5;
  const double da = p.A - q.A, db = p.B - q.B;
  return std::sqrt(dl * dl + da * da + db * db);
}

bool FairPictureCheck::Measure(const LevelFile& level, const fs::path& folder,
                               const FairPictureRules& rules, std::vector<FairItemFigures>& items,
                               std::vector<FairOverlap>& overlaps, std::string& problem) {
  items.clear();
  overlaps.clear();
  LayerPictures pictures(folder);
  std::vector<const LevelFile::Group*> tappable;
  for (const LevelFile::Group& g : level.Groups) {
    if (g.Type != LevelFile::GroupType::Item) continue;
    tappable.push_back(&g);
    FairItemFigures f;
    f.Name = g.Name;
    f.Kinds = g.Kinds;
    PixelBox tap;
    std::vector<std::uint8_t> tapInk;
    if (!Ink(level, g, pictures, rules, true, tap, tapInk, problem)) return false;
    f.InkX = tap.X0;
    f.InkY = tap.Y0;
    f.InkWidth = tap.X1 - tap.X0;
    f.InkHeight = tap.Y1 - tap.Y0;
    f.Tappable = !tapInk.empty();
    // Visibility is a matter of what is drawn: a generous mask around thin art must not count
    // the background it takes in as the item.
    PixelBox box;
    std::vector<std::uint8_t> ink;
    if (!Ink(level, g, pictures, rules, false, box, ink, problem)) return false;
    const int drawnWidth = box.X1 - box.X0, drawnHeight = box.Y1 - box.Y0;
    if (!ink.empty()) {
      Surface with = Wrap(nullptr), without = Wrap(nullptr);
      if (!Compose(level, pictures, box, nullptr, with, problem) ||
          !Compose(level, pictures, box, &g, without, problem))
        return false;
      std::vector<double> distances;
      double lightness = 0, colour = 0;
      for (int y = 0; y < drawnHeight; ++y) {
        for (int x = 0; x < drawnWidth; ++x) {
          if (!ink[static_cast<std::size_t>(y) * drawnWidth + x]) continue;
          unsigned char a[3], b[3];
          Rgb(with.get(), x, y, a);
          Rgb(without.get(), x, y, b);
          const double d = ColourDistance(a, b);
          distances.push_back(d);
          if (d > rules.MinDistance) ++f.VisiblePixels;
          const Lab p = ToLab(a), q = ToLab(b);
          lightness += std::fabs(p.L - q.L);
          colour += std::hypot(p.A - q.A, p.B - q.B);
        }
      }
      f.InkPixels = static_cast<int>(distances.size());
      std::nth_element(distances.begin(), distances.begin() + distances.size() / 2,
                       distances.end());
      f.MedianDistance = distances[distances.size() / 2];
      f.MeanLightness = lightness / f.InkPixels;
      f.MeanColour = colour / f.InkPixels;
    }
    items.push_back(std::move(f));
  }

  for (std::size_t i = 0; i < tappable.size(); ++i) {
    for (std::size_t j = i + 1; j < tappable.size(); ++j) {
      const LevelFile::Group& a = *tappable[i];
      const LevelFile::Group& b = *tappable[j];
      // Cells counted from the picture's lower-left corner, as the masks are.
      auto cells = [&](const LevelFile::Group& g) {
        const int left = static_cast<int>(std::lround(g.WorldRect.x + level.Width * 0.5f));
        const int bottom = static_cast<int>(std::lround(g.WorldRect.y + level.Height * 0.5f));
        return PixelBox{left, bottom, left + static_cast<int>(std::lround(g.WorldRect.width)),
                        bottom + static_cast<int>(std::lround(g.WorldRect.height))};
      };
      const PixelBox shared = Intersect(cells(a), cells(b));
      if (shared.Empty()) continue;
      FairOverlap o{a.Name, b.Name};
      PixelBox seen{shared.X1, shared.Y1, shared.X0 - 1, shared.Y0 - 1};
      for (int row = shared.Y0; row < shared.Y1; ++row) {
        for (int column = shared.X0; column < shared.X1; ++column) {
          if (!Taps(level, a, column, row) || !Taps(level, b, column, row)) continue;
          ++o.Cells;
          seen.X0 = std::min(seen.X0, column);
          seen.X1 = std::max(seen.X1, column);
          seen.Y0 = std::min(seen.Y0, row);
          seen.Y1 = std::max(seen.Y1, row);
        }
      }
      if (o.Cells == 0) continue;
      o.X = seen.X0;
      o.Width = seen.X1 - seen.X0 + 1;
      o.Height = seen.Y1 - seen.Y0 + 1;
      o.Y = level.Height - 1 - seen.Y1;  // y down, as the art is drawn
      overlaps.push_back(o);
    }
  }
  return true;
}

std::vector<std::string> FairPictureCheck::Problems(const std::vector<FairItemFigures>& items,
                                                    const std::vector<FairOverlap>& overlaps,
                                                    const FairPictureRules& rules) {
  std::vector<std::string> lines;
  for (const FairItemFigures& f : items) {
    const std::string who = "item " + Quoted(f.Name);
    if (!f.Tappable) {
      lines.push_back(who + " has no half-opaque pixel to tap; draw it opaque");
      continue;
    }
    const std::string where = " at x " + std::to_string(f.InkX) + ", y " + std::to_string(f.InkY);
    if (f.InkWidth < rules.MinSide || f.InkHeight < rules.MinSide)
      lines.push_back(who + where + " is " + std::to_string(f.InkWidth) + " x " +
                      std::to_string(f.InkHeight) + " px before the tap margin; draw it at least " +
                      std::to_string(rules.MinSide) + " x " + std::to_string(rules.MinSide) +
                      " px so a finger can find it");
    const int longest = static_cast<int>(quill::kMaxMoveDistance);
    if ((f.Kinds & quill::KindBit(quill::DifferenceKind::Moved)) && f.InkWidth > longest &&
        f.InkHeight > longest)
      lines.push_back(who + where + " may be moved but is " + std::to_string(f.InkWidth) + " x " +
                      std::to_string(f.InkHeight) + " px: a move of at most " +
                      std::to_string(longest) +
                      " px would leave it over its old place; allow moved only for items at most " +
                      std::to_string(longest) + " px across or high");
    if (f.VisibleShare() < rules.MinVisibleShare) {
      std::string line =
          who + where + " hardly differs from what lies beneath it: " +
          std::to_string(static_cast<int>(std::lround(f.VisibleShare() * 100))) + "% of its " +
          std::to_string(f.InkPixels) + " px differ by more than " + Fixed(rules.MinDistance, 0) +
          " (median colour distance " + Fixed(f.MedianDistance, 1) + "), " +
          std::to_string(static_cast<int>(std::lround(rules.MinVisibleShare * 100))) + "% must; ";
      if (f.MeanLightness > 2 * f.MeanColour)
        line += "it differs mostly in brightness (mean lightness change " +
                Fixed(f.MeanLightness, 1) + ", colour change " + Fixed(f.MeanColour, 1) +
                "): give it a colour of its own, not a lighter or darker shade of the background";
      else
        line += "give it colours that stand apart from the picture behind it, or move it";
      if (f.VisiblePixels == 0 && f.MedianDistance < 0.5)
        line += " (something drawn above it may be hiding it)";
      lines.push_back(line);
    }
  }
  for (const FairOverlap& o : overlaps) {
    lines.push_back(
        "items " + Quoted(o.First) + " and " + Quoted(o.Second) +
        ": their tap areas overlap over " + std::to_string(o.Cells) + " px around x " +
        std::to_string(o.X + o.Width / 2) + ", y " + std::to_string(o.Y + o.Height / 2) + " (" +
        std::to_string(o.Width) + " x " + std::to_string(o.Height) +
        " px), so one tap would find both; move them apart until the clear space between "
        "their inks is at least twice the tap margin, or make one smaller");
  }
  return lines;
}

std::vector<std::string> FairPictureCheck::CheckFile(const fs::path& levelPath,
                                                     const FairPictureRules& rules) {
  std::string problem;
  const std::optional<LevelFile> level = LevelFile::Load(levelPath, problem);
  if (!level) return {levelPath.string() + ": " + problem};
  std::vector<FairItemFigures> items;
  std::vector<FairOverlap> overlaps;
  const fs::path folder = levelPath.has_parent_path() ? levelPath.parent_path() : ".";
  if (!Measure(*level, folder, rules, items, overlaps, problem))
    return {levelPath.string() + ": " + problem};
  std::vector<std::string> lines = Problems(items, overlaps, rules);
  for (std::string& line : lines)
    line = levelPath.string() + ": " + line;
  return lines;
}
