/*
 * Measures whether a player can see and tap the items of a level picture, and words what fails as
 * lines for the artist. CheckFile is the whole path: it loads the level, Measure draws the picture
 * with and without each item and compares the tap areas pair by pair, and Problems turns those
 * figures into lines. MeasureChanges then draws each allowed mirrored, colour and variant change
 * beside the unchanged picture, and ChangeProblem judges it. Figures and wording are kept apart,
 * both working from the same FairPictureRules. A layer that cannot be read or drawn ends the check
 * with a single line instead of partial results.
 */
#include "fair_picture_check.hpp"

#include "layer_pictures.hpp"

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

using Surface = CairoSurface;

Surface Wrap(cairo_surface_t* s) {
  return WrapSurface(s);
}

// Shorthand for the two pictures Measure needs: a null group draws the level as it is, any other
// group is left out of the drawing.
bool Compose(const LevelFile& level, LayerPictures& pictures, const PixelBox& box,
             const LevelFile::Group* without, Surface& out, std::string& problem) {
  return Compose(level, pictures, box, without, without ? Drawn::Without : Drawn::AsIs, out,
                 problem);
}

// An opaque composed pixel as sRGB bytes.
void Rgb(cairo_surface_t* s, int x, int y, unsigned char out[3]) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // The stride counts bytes, so the row is found before the cast and x then steps in 32-bit
  // pixels. The top byte is ignored, and cairo stores colour multiplied by alpha, so the result is
  // the true colour only where the pixel is opaque.
  const std::uint32_t p =
      reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
  out[0] = static_cast<unsigned char>(p >> 16);
  out[1] = static_cast<unsigned char>(p >> 8);
  out[2] = static_cast<unsigned char>(p);
}

// The item's ink: the half-opaque pixels of its Mask layer (when tapped is true and it has
// one), or of its Image layer, what the player sees.
bool Ink(const LevelFile& level, const LevelFile::Group& g, LayerPictures& pictures,
         const FairPictureRules& rules, bool tapped, PixelBox& box, std::vector<std::uint8_t>& ink,
         std::string& problem) {
  // An item without a Mask layer is tapped by its image, so both questions then get the same
  // answer.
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
  // Only ARGB32 carries an alpha to test; a picture in another format counts as ink over its whole
  // area.
  const bool alpha = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  // The bounds start inside out, so the first ink pixel sets all four and maxX still at -1 means
  // that none was found.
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
  // A wholly faint layer is an answer, not a failure: the caller gets true with an empty ink and
  // must test for that before using the box.
  if (maxX < 0) {
    box = {};
    ink.clear();
    return true;
  }
  // From layer pixels to picture pixels, with X1 and Y1 one past the last ink pixel. A layer
  // placed at x 100 with ink in its columns 3 to 12 gives X0 103 and X1 113, 10 px wide.
  box = {at.X0 + minX, at.Y0 + minY, at.X0 + maxX + 1, at.Y0 + maxY + 1};
  const int bw = box.X1 - box.X0;
  // The flags cover the cropped box, not the layer, so readers must index them row by row with the
  // box's width.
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
  // World coordinates start at the picture's centre with y up; adding half the size counts from
  // the left and bottom edges. In a picture 1280 wide, world x -600 is column 40.
  const int left = static_cast<int>(std::lround(g.WorldRect.x + level.Width * 0.5f));
  const int bottom = static_cast<int>(std::lround(g.WorldRect.y + level.Height * 0.5f));
  const int c = column - left, r = row - bottom;
  if (c < 0 || r < 0 || c >= static_cast<int>(std::lround(g.WorldRect.width)) ||
      r >= static_cast<int>(std::lround(g.WorldRect.height)))
    return false;
  if (g.Collision == LevelFile::CollisionType::Box) return true;
  // Without a mask grid a pixel-collision item takes no tap at all, and the clamping below would
  // otherwise give index -1.
  if (g.MaskWidth < 1 || g.MaskRows < 1) return false;
  // The rounded rectangle can be larger than the mask grid; cells beyond the grid then repeat its
  // last column or row.
  return g.MaskBit(std::min(c, g.MaskWidth - 1), std::min(r, g.MaskRows - 1));
}

}  // namespace

double FairPictureCheck::ColourDistance(const unsigned char a[3], const unsigned char b[3]) {
  const Lab p = ToLab(a), q = ToLab(b);
  // Lightness counts half, so a mere change of shade needs twice the difference of a change of
  // hue: 20 apart in L alone is a distance of 10, 20 apart in A alone is 20. LabDistance below
  // uses the same formula and has to stay in step, as both are held against MinDistance.
  const double dl = (p.L - q.L) * 0.5;
  const double da = p.A - q.A, db = p.B - q.B;
  return std::sqrt(dl * dl + da * da + db * db);
}

bool FairPictureCheck::Measure(const LevelFile& level, const fs::path& folder,
                               const FairPictureRules& rules, std::vector<FairItemFigures>& items,
                               std::vector<FairOverlap>& overlaps, std::string& problem) {
  items.clear();
  overlaps.clear();
  // One store serves all items, since every composition draws from the same layers.
  LayerPictures pictures(folder);
  // Pointers into level.Groups, in level order, for the pair comparison after this loop. Items
  // without tap ink are in it too.
  std::vector<const LevelFile::Group*> tappable;
  for (const LevelFile::Group& g : level.Groups) {
    if (g.Type != LevelFile::GroupType::Item) continue;
    tappable.push_back(&g);
    FairItemFigures f;
    f.Name = g.Name;
    f.Kinds = g.Kinds;
    PixelBox tap;
    std::vector<std::uint8_t> tapInk;
    // The reported position and size come from the tap ink, because they are judged as a target
    // for a finger.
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
      // Both pictures cover just the drawn ink's box, so pixel (x, y) in either one matches the
      // ink flag at (x, y). What differs between them is what this item adds to the picture,
      // including the effect of anything drawn over it.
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
          // Lightness is summed at full weight here, unlike in the distance, so that Problems can
          // compare it directly with the change in colour.
          lightness += std::fabs(p.L - q.L);
          colour += std::hypot(p.A - q.A, p.B - q.B);
        }
      }
      f.InkPixels = static_cast<int>(distances.size());
      // Ink that is not empty holds at least one set pixel, so there is a middle element and
      // InkPixels is not zero in the divisions below. For an even count this takes the upper of
      // the two middle values: of 4 distances, the third smallest.
      std::nth_element(distances.begin(), distances.begin() + distances.size() / 2,
                       distances.end());
      f.MedianDistance = distances[distances.size() / 2];
      f.MeanLightness = lightness / f.InkPixels;
      f.MeanColour = colour / f.InkPixels;
    }
    items.push_back(std::move(f));
  }

  for (std::size_t i = 0; i < tappable.size(); ++i) {
    // Starting at i + 1 compares each pair once and no item with itself.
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
      // The rectangles are a cheap first test; cell by cell, just their common part is looked at.
      const PixelBox shared = Intersect(cells(a), cells(b));
      if (shared.Empty()) continue;
      FairOverlap o{a.Name, b.Name};
      // Inclusive bounds, again inside out until the first shared cell; hence the + 1 in the width
      // and height below.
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
      // Rectangles often cross where the masks do not, and that is no overlap.
      if (o.Cells == 0) continue;
      o.X = seen.X0;
      o.Width = seen.X1 - seen.X0 + 1;
      o.Height = seen.Y1 - seen.Y0 + 1;
      // The highest row shared becomes the top edge: in a picture 800 high, row 799 gives y 0 and
      // row 700 gives y 99.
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
      // The remaining figures mean nothing for an item that cannot be tapped, so it gets this one
      // line.
      continue;
    }
    const std::string where = " at x " + std::to_string(f.InkX) + ", y " + std::to_string(f.InkY);
    if (f.InkWidth < rules.MinSide || f.InkHeight < rules.MinSide)
      lines.push_back(who + where + " is " + std::to_string(f.InkWidth) + " x " +
                      std::to_string(f.InkHeight) + " px before the tap margin; draw it at least " +
                      std::to_string(rules.MinSide) + " x " + std::to_string(rules.MinSide) +
                      " px so a finger can find it");
    const int longest = static_cast<int>(quill::kMaxMoveDistance);
    // Both sides must exceed the longest move. If one side is no longer than that, a full move
    // along it can still carry the item clear of its old place.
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
      // Picks the advice that helps: a mean lightness change of 12 beside a colour change of 5 is
      // mostly brightness, since 12 > 10, while 12 beside 7 is not.
      if (f.MeanLightness > 2 * f.MeanColour)
        line += "it differs mostly in brightness (mean lightness change " +
                Fixed(f.MeanLightness, 1) + ", colour change " + Fixed(f.MeanColour, 1) +
                "): give it a colour of its own, not a lighter or darker shade of the background";
      else
        line += "give it colours that stand apart from the picture behind it, or move it";
      // With no visible pixel and a median near 0, drawing the item or leaving it out gives almost
      // the same picture, which low contrast alone seldom explains.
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

// An empty answer means the picture passes. Otherwise the lines come in a fixed order: items,
// overlaps, then changes.
std::vector<std::string> FairPictureCheck::CheckFile(const fs::path& levelPath,
                                                     const FairPictureRules& rules) {
  std::string problem;
  const std::optional<LevelFile> level = LevelFile::Load(levelPath, problem);
  if (!level) return {levelPath.string() + ": " + problem};
  std::vector<FairItemFigures> items;
  std::vector<FairOverlap> overlaps;
  // A bare file name has no parent path, and its layers are then looked for in the current folder.
  const fs::path folder = levelPath.has_parent_path() ? levelPath.parent_path() : ".";
  if (!Measure(*level, folder, rules, items, overlaps, problem))
    return {levelPath.string() + ": " + problem};
  std::vector<std::string> lines = Problems(items, overlaps, rules);
  std::vector<FairChangeFigures> changes;
  if (!MeasureChanges(*level, folder, rules, changes, problem))
    return {levelPath.string() + ": " + problem};
  for (const FairChangeFigures& change : changes) {
    if (std::optional<std::string> line = ChangeProblem(change, rules)) lines.push_back(*line);
  }
  for (std::string& line : lines)
    line = levelPath.string() + ": " + line;
  return lines;
}

Vision FairChangeFigures::Worst() const {
  // MeasureChange fills the other visions for a colour change only. For the other kinds they stay
  // at 0 and would wrongly win as the worst.
  if (Kind != quill::DifferenceKind::Colour) return Vision::Normal;
  Vision worst = Vision::Normal;
  for (const Vision v : kVisions) {
    // Counts can be compared directly because a colour change has the same Pixels for each vision.
    // The strict test keeps the earlier vision on a tie: 500, 120, 300 and 120 visible pixels give
    // protanopia.
    if (Visible[static_cast<std::size_t>(v)] < Visible[static_cast<std::size_t>(worst)]) worst = v;
  }
  return worst;
}

namespace {

// Every drawn layer's box of a group, or of one of its looks, flipped as the game flips it.
PixelBox DrawnBox(const LevelFile& level, const std::vector<LevelFile::Layer>& layers,
                  const LevelFile::Layer* image, bool mirrored) {
  PixelBox box;
  // The flip turns all layers about the centre of the image, not each about its own. MeasureChange
  // has already failed in Ink when there is no Image layer, so image is set when it gets here.
  const PixelBox centre = image ? ToPixels(level, image->WorldRect) : PixelBox{};
  for (const LevelFile::Layer& layer : layers) {
    if (layer.Kind == LevelFile::LayerType::Mask) continue;
    PixelBox at = ToPixels(level, layer.WorldRect);
    if (mirrored) {
      const int width = at.Width();
      // Reflects the box and keeps its width: with an image from 100 to 200, a shadow from 150 to
      // 220 lands at 80 to 150.
      at.X0 = centre.X0 + centre.X1 - at.X1;
      at.X1 = at.X0 + width;
    }
    box = Union(box, at);
  }
  return box;
}

// Converts a whole picture at once, because the search for the nearest match reads each pixel up
// to nine times from either side.
std::vector<Lab> LabPixels(cairo_surface_t* s, Vision vision) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<Lab> out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char rgb[3], seen[3];
      Rgb(s, x, y, rgb);
      SeenAs(vision, rgb, seen);
      out[static_cast<std::size_t>(y) * w + x] = ToLab(seen);
    }
  }
  return out;
}

double LabDistance(const Lab& p, const Lab& q) {
  const double dl = (p.L - q.L) * 0.5;
  const double da = p.A - q.A, db = p.B - q.B;
  return std::sqrt(dl * dl + da * da + db * db);
}

// Pixels nearer than this to each other are the same to the eye (about one just-noticeable
// difference); a variant is measured over the pixels that differ by more.
constexpr double kChangedDistance = 2.3;

}  // namespace

bool FairPictureCheck::MeasureChange(const LevelFile& level, LayerPictures& pictures,
                                     const LevelFile::Group& g, quill::DifferenceKind kind,
                                     const FairPictureRules& rules, FairChangeFigures& f,
                                     std::string& problem) {
  using quill::DifferenceKind;
  f = {};
  f.Name = g.Name;
  f.Kind = kind;
  // Any kind other than colour and variant is drawn mirrored, so callers may pass just the three
  // that MeasureChanges lists.
  const Drawn drawn = kind == DifferenceKind::Colour    ? Drawn::Colour
                      : kind == DifferenceKind::Variant ? Drawn::Variant
                                                        : Drawn::Mirrored;
  const LevelFile::Layer* image = g.FindLayer(LevelFile::LayerType::Image);
  const PixelBox picture{0, 0, level.Width, level.Height};
  PixelBox ink;
  std::vector<std::uint8_t> inkPixels;
  if (!Ink(level, g, pictures, rules, false, ink, inkPixels, problem)) return false;
  f.InkX = ink.X0;
  f.InkY = ink.Y0;
  // A colour change keeps the shape, so the ink's own box is enough, and the ink flags fit the
  // composed pictures without an offset.
  PixelBox box = ink;
  if (kind != DifferenceKind::Colour) {
    const std::vector<LevelFile::Layer>* changed = &g.Layers;
    if (const LevelFile::Look* look = g.FindLook(kind)) changed = &look->Layers;
    // A flip or a second version can uncover old ground and cover new, so the box takes in the
    // layers before and after.
    box = Union(DrawnBox(level, g.Layers, image, false),
                DrawnBox(level, *changed, image, kind == DifferenceKind::Mirrored));
    // The extra pixel on each side gives the nearest-match search background to look at around the
    // edges; the cut keeps the box within the picture.
    box = Intersect({box.X0 - 1, box.Y0 - 1, box.X1 + 1, box.Y1 + 1}, picture);
  }
  // With nothing drawn the figures stay at zero, which ChangeProblem judges, not this method.
  if (box.Empty()) return true;
  Surface first = Wrap(nullptr), second = Wrap(nullptr);
  if (!Compose(level, pictures, box, &g, Drawn::AsIs, first, problem) ||
      !Compose(level, pictures, box, &g, drawn, second, problem))
    return false;
  const int w = box.Width(), h = box.Height();
  auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  int minX = w, minY = h, maxX = -1, maxY = -1;
  // Counts a pixel that differs by more than MinDistance. The extent and the means are taken from
  // normal vision alone; adding the others would mix four measurements, while the means are
  // divided by the normal count.
  auto count = [&](int x, int y, double d, const Lab& p, const Lab& q, Vision v) {
    if (d <= rules.MinDistance) return;
    ++f.Visible[static_cast<std::size_t>(v)];
    if (v != Vision::Normal) return;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    f.MeanLightness += std::fabs(p.L - q.L);
    f.MeanColour += std::hypot(p.A - q.A, p.B - q.B);
  };

  if (kind == DifferenceKind::Colour) {
    // The same drawing in other colours: pixel against pixel over its ink, for every vision.
    const int iw = ink.Width();
    for (const Vision v : kVisions) {
      const std::vector<Lab> a = LabPixels(first.get(), v), b = LabPixels(second.get(), v);
      int pixels = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (!inkPixels[static_cast<std::size_t>(y) * iw + x]) continue;
          ++pixels;
          count(x, y, LabDistance(a[at(x, y)], b[at(x, y)]), a[at(x, y)], b[at(x, y)], v);
        }
      }
      // The ink is the same for each vision, so this stores the same number four times.
      f.Pixels = pixels;
    }
  } else {
    const std::vector<Lab> a = LabPixels(first.get(), Vision::Normal);
    const std::vector<Lab> b = LabPixels(second.get(), Vision::Normal);
    // Each pixel against the nearest match within a pixel in the other picture, both ways.
    auto nearest = [&](const std::vector<Lab>& from, const std::vector<Lab>& to, int x, int y) {
      double best = 1e9;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int qx = x + dx, qy = y + dy;
          if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
          // The offset (0, 0) is always inside the picture, so the starting value never survives.
          best = std::min(best, LabDistance(from[at(x, y)], to[at(qx, qy)]));
        }
      }
      return best;
    };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // One direction is not enough. Where a thin line has vanished from b, the search from b
        // finds matching background beside the line in a and reports almost 0; the search from a
        // finds no line in b and reports the full distance.
        const double d = std::max(nearest(a, b, x, y), nearest(b, a, x, y));
        // Unchanged pixels are left out of Pixels, so the share is taken over what changed and a
        // small change on a large item is not diluted. ChangedWidth and ChangedHeight guard
        // against one that is too small.
        if (d <= kChangedDistance) continue;
        ++f.Pixels;
        count(x, y, d, a[at(x, y)], b[at(x, y)], Vision::Normal);
      }
    }
  }
  const int visible = f.Visible[0];
  // Without a visible pixel the bounds are still inside out and the divisor is 0, so size and
  // means stay at zero.
  if (visible > 0) {
    f.ChangedWidth = maxX - minX + 1;
    f.ChangedHeight = maxY - minY + 1;
    f.MeanLightness /= visible;
    f.MeanColour /= visible;
  }
  return true;
}

bool FairPictureCheck::MeasureChanges(const LevelFile& level, const fs::path& folder,
                                      const FairPictureRules& rules,
                                      std::vector<FairChangeFigures>& changes,
                                      std::string& problem) {
  using quill::DifferenceKind;
  changes.clear();
  LayerPictures pictures(folder);
  for (const LevelFile::Group& g : level.Groups) {
    if (g.Type != LevelFile::GroupType::Item) continue;
    for (const DifferenceKind kind :
         {DifferenceKind::Mirrored, DifferenceKind::Colour, DifferenceKind::Variant}) {
      // Kinds the item does not allow are not drawn, and an item yields one entry for each of
      // these three that it does allow.
      if (!(g.Kinds & quill::KindBit(kind))) continue;
      FairChangeFigures f;
      if (!MeasureChange(level, pictures, g, kind, rules, f, problem)) return false;
      changes.push_back(std::move(f));
    }
  }
  return true;
}

std::optional<std::string> FairPictureCheck::ChangeProblem(const FairChangeFigures& f,
                                                           const FairPictureRules& rules) {
  using quill::DifferenceKind;
  const std::string who = "item " + Quoted(f.Name) + " at x " + std::to_string(f.InkX) + ", y " +
                          std::to_string(f.InkY);
  const Vision worst = f.Worst();
  // Size is judged as normal vision sees it, the share by the vision that sees least. A change
  // passes when it clears both limits.
  const bool small = f.ChangedWidth < rules.MinSide || f.ChangedHeight < rules.MinSide;
  const bool faint = f.Share(worst) < rules.MinVisibleShare;
  if (!small && !faint) return std::nullopt;
  const std::string size = std::to_string(f.ChangedWidth) + " x " + std::to_string(f.ChangedHeight);
  const std::string share =
      std::to_string(static_cast<int>(std::lround(f.Share(worst) * 100))) + "% of its " +
      std::to_string(f.Pixels) + " px differ by more than " + Fixed(rules.MinDistance, 0) + ", " +
      std::to_string(static_cast<int>(std::lround(rules.MinVisibleShare * 100))) + "% must";
  const std::string least = std::to_string(rules.MinSide) + " x " + std::to_string(rules.MinSide);
  switch (f.Kind) {
    case DifferenceKind::Colour:
      return who + ": its colour change hardly shows to " +
             (worst == Vision::Normal ? std::string("a player: ")
                                      : std::string("a player with ") + ToString(worst) + ": ") +
             share +
             (worst == Vision::Normal ? std::string()
                                      : " (with normal colour vision " +
                                            std::to_string(static_cast<int>(
                                                std::lround(f.Share(Vision::Normal) * 100))) +
                                            "%)") +
             "; give it stronger colours of its own (a grey or pale item barely changes when "
             "its hue turns), or leave colour out of its data-kinds";
    case DifferenceKind::Variant:
      // Tested first because an identical drawing also has size 0 and would otherwise be reported
      // as merely small.
      if (f.Pixels == 0)
        return who + ": its second version (data-variant) draws the same as its first; redraw it";
      if (small)
        return who + ": its second version (data-variant) differs visibly over only " + size +
               " px; change at least " + least + " px of it (a clock's hands, a shirt's stripes)";
      return who + ": its second version (data-variant) hardly differs from its first: " + share +
             (f.MeanLightness > 2 * f.MeanColour
                  ? "; it differs mostly in brightness: change its colours or its shape"
                  : "; change more of its drawing, in colours that stand apart");
    case DifferenceKind::Mirrored:
      return who + " is (nearly) symmetric left to right: flipped, it differs visibly over " +
             (f.Visible[0] ? "only " + size + " px" : std::string("no pixel")) + " (" + share +
             ", over at least " + least +
             " px); leave mirrored out of its data-kinds, or draw it facing one way (a handle, a "
             "spout or a face to one side)";
    // The remaining kinds are not measured by MeasureChanges and give no line.
    default:
      break;
  }
  return std::nullopt;
}
