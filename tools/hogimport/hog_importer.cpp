/*
 * Turns a parsed picture description and its layer PNGs into a level file, or answers one problem
 * text saying why not. Import first goes through the groups in order: it loads and places the
 * layers, gives each item a tap shape, and folds an item's second version into the first as a
 * look. Only then does it go over the finished items, making colour looks and measuring every
 * change that keeps the item in both pictures. ImportFile wraps this with reading the XML, copying
 * the pictures to the level's folder and writing the level. Layer boxes are in picture pixels with
 * y down, while the level's rectangles and mask rows run with y up.
 */
#include "hog_importer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "alpha_picture.hpp"
#include "differences/difference_kind.hpp"
#include "fair_picture_check.hpp"
#include "hue_turn.hpp"
#include "layer_pictures.hpp"
#include "platform/engine/xml/xml.hpp"

namespace {

namespace fs = std::filesystem;
using quill::LevelFile;
using quill::PhotoshopHog;
using quill::Rect;

// Bounds picture sides and layer figures alike. A picture has at most 16384 x 16384 = 2^28 pixels,
// so the 32-bit cell index and prefix counts in BuildMask cannot overflow, and a float holds such
// whole numbers exactly.
constexpr int kMaxSide = 16384;

// True for a whole number from -kMaxSide to kMaxSide; NaN and infinity fail at isfinite.
// LoadLayers relies on it before casting to int. Negative values pass here and are caught there by
// the picture's bounds.
bool Whole(float v) {
  return std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= kMaxSide;
}

// Refuses whatever would make a name more than one path component: separators, a drive colon, a
// zero byte, "." and "..". Dots inside a name, as in "lamp.old", pass.
bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; });
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// A box of picture pixels, y down.

struct Picture {
  int Width = 0;
  int Height = 0;

  // World units: origin at the picture's centre, y up.
  Rect ToWorld(const PixelBox& b) const {
    // The rectangle starts at the box's lower edge, hence Y1 and not Y0. In a 1000 x 600 picture
    // the box from (100, 50) to (300, 150) gives x = 100 - 500 = -400, y = 300 - 150 = 150, 200
    // wide and 100 high.
    return {b.X0 - Width * 0.5f, Height * 0.5f - b.Y1, static_cast<float>(b.Width()),
            static_cast<float>(b.Height())};
  }
  // Clipped to the picture, so the margin can come out smaller on one side: with a margin of 8, a
  // box starting at X0 = 3 grows to 0, not to -5.
  PixelBox Grow(const PixelBox& b, int margin) const {
    return {std::max(0, b.X0 - margin), std::max(0, b.Y0 - margin), std::min(Width, b.X1 + margin),
            std::min(Height, b.Y1 + margin)};
  }
};

// One layer with its decoded picture. LoadLayers has checked that Pixels is as large as Box, so
// pixel (x, y) lies at (Box.X0 + x, Box.Y0 + y) in the picture.
struct LoadedLayer {
  // Points into the description being imported and does not own it, so the description must
  // outlive this.
  const PhotoshopHog::Layer* Source = nullptr;
  PixelBox Box;
  AlphaPicture Pixels;
};

// The mask of one item: the layer's pixels that are at least OpaqueAlpha, grown by the tap
// margin (every pixel within margin of such a pixel, measured centre to centre), over the
// smallest rectangle that holds it. Answers false when no pixel is opaque enough.
bool BuildMask(const Picture& picture, const LoadedLayer& layer, const HogImportSettings& settings,
               LevelFile::Group& out) {
  const AlphaPicture& a = layer.Pixels;
  // Clamped before the cast: 0 would count fully transparent pixels as opaque, and 256 would wrap
  // round to 0.
  const auto threshold = static_cast<std::uint8_t>(std::clamp(settings.OpaqueAlpha, 1, 255));
  // Starts inside out, so the first opaque pixel sets all four bounds; maxX stays -1 when there is
  // none.
  int minX = a.Width, minY = a.Height, maxX = -1, maxY = -1;
  for (int y = 0; y < a.Height; ++y) {
    for (int x = 0; x < a.Width; ++x) {
      if (a.At(x, y) < threshold) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = y;
    }
  }
  // Leaves before anything is written to out.
  if (maxX < 0) return false;
  // The opaque pixels' box in picture pixels, and the same box grown by the margin.
  const PixelBox opaque{layer.Box.X0 + minX, layer.Box.Y0 + minY, layer.Box.X0 + maxX + 1,
                        layer.Box.Y0 + maxY + 1};
  const int margin = std::max(0, settings.TapMargin);
  const PixelBox grown = picture.Grow(opaque, margin);

  // Row prefix counts of opaque pixels over the opaque box, so "any opaque pixel in this run of
  // a row" costs two lookups.
  const int ow = opaque.Width();
  const int oh = opaque.Height();
  // Each row has ow + 1 entries and starts with 0, so the run [from, to) holds counts[to] -
  // counts[from] opaque pixels. The row 0 1 1 0 gives 0 0 1 2 2: the run [0, 1) holds 0, the run
  // [1, 3) holds 2.
  std::vector<std::int32_t> prefix(static_cast<std::size_t>(ow + 1) * oh, 0);
  for (int r = 0; r < oh; ++r) {
    std::int32_t* row = prefix.data() + static_cast<std::size_t>(r) * (ow + 1);
    const int ly = opaque.Y0 - layer.Box.Y0 + r;
    for (int c = 0; c < ow; ++c) {
      const int lx = opaque.X0 - layer.Box.X0 + c;
      row[c + 1] = row[c] + (a.At(lx, ly) >= threshold ? 1 : 0);
    }
  }
  // reach[dy + margin]: how far a disc of radius margin reaches sideways dy rows away.
  std::vector<int> reach(static_cast<std::size_t>(2 * margin + 1), 0);
  for (int dy = -margin; dy <= margin; ++dy) {
    int dx = 0;
    // Stays in whole numbers. For a margin of 3, dy = 0 reaches 3, dy = 1 and 2 reach 2 (4 + 4 = 8
    // is within 9, 9 + 1 = 10 is not), and dy = 3 reaches 0. A margin of 0 leaves just the pixel
    // itself.
    while ((dx + 1) * (dx + 1) + dy * dy <= margin * margin)
      ++dx;
    reach[static_cast<std::size_t>(dy + margin)] = dx;
  }

  out.Collision = LevelFile::CollisionType::Pixel;
  out.WorldRect = picture.ToWorld(grown);
  out.MaskWidth = grown.Width();
  out.MaskRows = grown.Height();
  // One bit a cell, rounded up to whole words: 33 cells take 2 words. All bits start at zero
  // because the loop below only sets them.
  out.MaskWords.assign(static_cast<std::size_t>((out.MaskLength() + 31) / 32), 0);
  for (int py = grown.Y0; py < grown.Y1; ++py) {
    // Mask rows run upwards from the rectangle's bottom edge.
    const int row = grown.Y1 - 1 - py;
    for (int px = grown.X0; px < grown.X1; ++px) {
      bool hit = false;
      // Asks, row by row of the disc around this pixel, whether an opaque pixel lies within it,
      // and stops at the first one found.
      for (int dy = -margin; dy <= margin && !hit; ++dy) {
        const int sy = py + dy - opaque.Y0;
        // The prefix rows cover the opaque box only, and the disc may reach above or below it.
        if (sy < 0 || sy >= oh) continue;
        const int dx = reach[static_cast<std::size_t>(dy + margin)];
        const int from = std::max(0, px - dx - opaque.X0);
        const int to = std::min(ow, px + dx + 1 - opaque.X0);
        // The disc's run misses the opaque box sideways. Here to may be negative or from beyond
        // ow, so the counts must not be read.
        if (from >= to) continue;
        const std::int32_t* counts = prefix.data() + static_cast<std::size_t>(sy) * (ow + 1);
        hit = counts[to] > counts[from];
      }
      if (hit) {
        // Cells are numbered along each row, bottom row first. Cell 37 is bit 5 of word 1.
        const std::int32_t i = (px - grown.X0) + row * out.MaskWidth;
        out.MaskWords[static_cast<std::size_t>(i >> 5)] |= 1u << (i & 31);
      }
    }
  }
  return true;
}

// Reads and places a group's layers; answers what is wrong (without the file's name) or
// nothing.
std::optional<std::string> LoadLayers(const PhotoshopHog::Group& g, const std::string& who,
                                      const Picture& picture, const fs::path& folder,
                                      std::map<PhotoshopHog::LayerType, LoadedLayer>& loaded,
                                      std::vector<LevelFile::Layer>& placedLayers) {
  for (const PhotoshopHog::Layer& layer : g.Layers) {
    const int kind = static_cast<int>(layer.LayerType);
    // The type is a number cast to an enum, so it may match no layer type. It is checked before it
    // serves as the map's key and is cast to the level's own enum.
    if (kind < 0 || kind >= static_cast<int>(PhotoshopHog::LayerType::Count))
      return who + " has a layer of no kind (" + quill::ToString(layer.LayerType) + ")";
    const std::string lwho = who + " layer " + Quoted(layer.Name);
    // Must come before loaded[...] below, which would create the entry and make every layer look
    // like a second one.
    if (loaded.contains(layer.LayerType))
      return who + " has two " + quill::ToString(layer.LayerType) + " layers";
    if (!PlainName(layer.Name)) return lwho + ": the name cannot name a file";
    if (!Whole(layer.X) || !Whole(layer.Y) || !Whole(layer.Width) || !Whole(layer.Height) ||
        layer.Width < 1 || layer.Height < 1)
      return lwho + " is not placed on whole pixels";
    LoadedLayer& l = loaded[layer.LayerType];
    l.Source = &layer;
    // Exact, as Whole has passed all four figures and their sums stay at 32768 or less.
    l.Box = {static_cast<int>(layer.X), static_cast<int>(layer.Y),
             static_cast<int>(layer.X + layer.Width), static_cast<int>(layer.Y + layer.Height)};
    if (l.Box.X0 < 0 || l.Box.Y0 < 0 || l.Box.X1 > picture.Width || l.Box.Y1 > picture.Height)
      return lwho + " at " + std::to_string(l.Box.X0) + ", " + std::to_string(l.Box.Y0) + " (" +
             std::to_string(l.Box.Width()) + " x " + std::to_string(l.Box.Height()) +
             ") lies outside the " + std::to_string(picture.Width) + " x " +
             std::to_string(picture.Height) + " picture";
    const std::string file = layer.Name + ".png";
    std::string why;
    if (!l.Pixels.Load(folder / file, why)) return lwho + ": picture " + file + " " + why;
    // BuildMask reads the picture through offsets taken from the box, so the two must agree pixel
    // for pixel.
    if (l.Pixels.Width != l.Box.Width() || l.Pixels.Height != l.Box.Height())
      return lwho + ": picture " + file + " is " + std::to_string(l.Pixels.Width) + " x " +
             std::to_string(l.Pixels.Height) + ", the description says " +
             std::to_string(l.Box.Width()) + " x " + std::to_string(l.Box.Height());
    LevelFile::Layer placed;
    // Carried over by number: the description's and the level's layer types must keep the same
    // order.
    placed.Kind = static_cast<LevelFile::LayerType>(kind);
    placed.Picture = file;
    placed.WorldRect = picture.ToWorld(l.Box);
    placed.Material = static_cast<LevelFile::MaterialType>(layer.MaterialType);
    placed.MaterialName = layer.MaterialName;
    // Keeps the description's order of layers, which loaded, sorted by type, does not.
    placedLayers.push_back(std::move(placed));
  }
  return std::nullopt;
}

// An item's collision: a Box layer gives the rectangle of that layer; otherwise a pixel mask
// from the Mask layer's alpha, or the Image layer's.
std::optional<std::string> BuildShape(const Picture& picture,
                                      const std::map<PhotoshopHog::LayerType, LoadedLayer>& loaded,
                                      const HogImportSettings& settings, const std::string& who,
                                      LevelFile::Group& out) {
  const LoadedLayer* box = nullptr;
  // The map runs in order of layer type, so if several layers ask for a box, the one with the
  // highest type decides.
  for (const auto& [kind, l] : loaded) {
    if (l.Source->CollisionType == PhotoshopHog::CollisionType::Box) box = &l;
  }
  if (box) {
    out.Collision = LevelFile::CollisionType::Box;
    // The tap margin applies here too, but as a plain rectangle, without the rounded corners a
    // mask gets.
    out.WorldRect = picture.ToWorld(picture.Grow(box->Box, std::max(0, settings.TapMargin)));
    return std::nullopt;
  }
  const auto mask = loaded.find(PhotoshopHog::LayerType::Mask);
  // at() throws when there is no Image layer; Import refuses such an item before it calls this.
  const LoadedLayer& source =
      mask != loaded.end() ? mask->second : loaded.at(PhotoshopHog::LayerType::Image);
  if (!BuildMask(picture, source, settings, out))
    return who + ": its mask is empty (no pixel of its " +
           quill::ToString(source.Source->LayerType) +
           " layer is half opaque); draw that layer at least half opaque";
  return std::nullopt;
}

// The hue turns tried for an item's colour look, the most striking first.
constexpr double kHueTurns[] = {180, 150, 210, 120, 240, 90, 270, 60, 300};

// Makes the item's colour look: its image with the hue turn (of those tried) whose change shows
// best to the vision it shows least to, written beside the layer pictures as <item>_colour.png.
// Answers the refusal when no turn passes the fair-picture rule.
std::optional<std::string> MakeColourLook(LevelFile& level, LevelFile::Group& g,
                                          const fs::path& folder, const FairPictureRules& rules) {
  const LevelFile::Layer* image = g.FindLayer(LevelFile::LayerType::Image);
  if (!image) return std::nullopt;
  LayerPictures pictures(folder);
  std::string problem;
  cairo_surface_t* drawn = pictures.Get(image->Picture, problem);
  if (!drawn) return "group " + Quoted(g.Name) + ": " + problem;
  LevelFile::Look look;
  look.Kind = quill::DifferenceKind::Colour;
  // The recoloured item keeps its place, mask and other layers, and only the Image layer's picture
  // is replaced below. A tap therefore lands the same in either picture.
  look.WorldRect = g.WorldRect;
  look.MaskWidth = g.MaskWidth;
  look.MaskRows = g.MaskRows;
  look.MaskWords = g.MaskWords;
  look.Layers = g.Layers;
  const std::string file = g.Name + "_colour.png";
  for (LevelFile::Layer& layer : look.Layers) {
    if (layer.Kind == LevelFile::LayerType::Image) layer.Picture = file;
  }
  std::erase_if(g.Looks,
                [](const LevelFile::Look& l) { return l.Kind == quill::DifferenceKind::Colour; });
  // Added before measuring, because MeasureChange is given the group and the kind, not the look
  // itself.
  g.Looks.push_back(std::move(look));
  // A share is never below 0, so starting from -1 lets the first turn fill best even when it shows
  // nothing.
  double bestTurn = 0, bestShare = -1;
  FairChangeFigures best;
  for (const double turn : kHueTurns) {
    // Each trial takes the same picture name, replacing the one before. The file itself is written
    // only after the best turn has passed.
    pictures.Put(file, HueTurned(drawn, turn));
    FairChangeFigures f;
    if (!FairPictureCheck::MeasureChange(level, pictures, g, quill::DifferenceKind::Colour, rules,
                                         f, problem))
      return "group " + Quoted(g.Name) + ": " + problem;
    // The weakest vision decides. A turn with shares of 0.9 and 0.3 loses to one with 0.5 for
    // every vision.
    const double share = f.Share(f.Worst());
    // A tie keeps the earlier turn, which is the more striking one: shares of 0.4 at 180, 0.7 at
    // 150 and 0.7 at 210 choose 150.
    if (share > bestShare) {
      bestShare = share;
      bestTurn = turn;
      best = f;
    }
  }
  if (std::optional<std::string> unfair = FairPictureCheck::ChangeProblem(best, rules)) {
    // The colour look is still the last one, as nothing was added after it.
    g.Looks.pop_back();
    return *unfair + " (the best of the hue turns tried, " +
           std::to_string(static_cast<int>(bestTurn)) + " degrees)";
  }
  // Turned afresh, since pictures now holds the last turn tried, not the best.
  const CairoSurface chosen = HueTurned(drawn, bestTurn);
  const fs::path png = folder / file;
  // Must be on disk before Import calls MeasureChanges, which reads the layer pictures from the
  // folder, and before ImportFile copies them.
  if (cairo_surface_write_to_png(chosen.get(), png.c_str()) != CAIRO_STATUS_SUCCESS)
    return "cannot write " + png.string();
  return std::nullopt;
}

}  // namespace

// Answers nothing on refusal, with problem set and prefixed with origin. The level is only
// returned, not written, but the colour pictures do go into folder.
std::optional<LevelFile> HogImporter::Import(const PhotoshopHog& description,
                                             const fs::path& folder, const std::string& origin,
                                             const HogImportSettings& settings,
                                             std::string& problem) {
  auto refuse = [&](const std::string& what) {
    problem = origin + ": " + what;
    return std::nullopt;
  };
  if (description.Width < 1 || description.Height < 1 || description.Width > kMaxSide ||
      description.Height > kMaxSide)
    return refuse("the picture is " + std::to_string(description.Width) + " x " +
                  std::to_string(description.Height) + " pixels");
  const Picture picture{description.Width, description.Height};

  LevelFile level;
  level.Name = description.Name;
  level.Width = description.Width;
  level.Height = description.Height;
  level.Pairs = description.Pairs;
  // Names of the items seen so far. Elements are not entered, so they may share a name.
  std::set<std::string> items;
  std::size_t index = 0;
  for (const PhotoshopHog::Group& g : description.Groups) {
    ++index;
    const std::string who =
        g.Name.empty() ? "group " + std::to_string(index) : "group " + Quoted(g.Name);
    if (g.Name.empty()) return refuse(who + " has no name");
    // Files are named after the group (a colour copy is "<name>_colour.png"), so the name must
    // stay a plain file name: it cannot lead the import out of its folder.
    if (!PlainName(g.Name)) return refuse(who + ": the name cannot name a file");
    const bool item = g.GroupType == PhotoshopHog::GroupType::Item;
    // The item this group is the second version of, if it is one.
    LevelFile::Group* second = nullptr;
    if (g.GroupType != PhotoshopHog::GroupType::Item &&
        g.GroupType != PhotoshopHog::GroupType::Element)
      return refuse(who + " has an unknown group type");
    if (item) {
      if (g.ID != g.Name)
        return refuse(who + ": its group ID " + Quoted(g.ID) + " is not its name");
      if (!items.insert(g.Name).second) {
        const auto first =
            std::find_if(level.Groups.begin(), level.Groups.end(),
                         [&](const LevelFile::Group& e) { return e.Name == g.Name; });
        // With "lamp" at variant 0, a "lamp" at variant 1 becomes its second version. Another at
        // variant 0 is refused, and so is a third at variant 2, as the first already has its look.
        if (first == level.Groups.end() || g.Variant == first->Variant ||
            first->FindLook(quill::DifferenceKind::Variant))
          return refuse(who + ": two items have this name; give each item an id of its own (a " +
                        "second version of an item has the same id and another data-variant)");
        // Points into level.Groups, which does not grow while this is in use: a second version
        // ends its turn of the loop before the push_back.
        second = &*first;
      }
      if (g.Difficulty < 0 || g.Difficulty >= PhotoshopHog::MaxItemDifficulty)
        return refuse(who + " has difficulty " + std::to_string(g.Difficulty) +
                      "; set it to 0 to " + std::to_string(PhotoshopHog::MaxItemDifficulty - 1));
    }

    LevelFile::Group out;
    out.Name = g.Name;
    out.ID = g.ID;
    out.Type = item ? LevelFile::GroupType::Item : LevelFile::GroupType::Element;
    out.Difficulty = g.Difficulty;
    out.Variant = g.Variant;
    std::string unknown;
    const std::optional<quill::DifferenceKinds> kinds =
        quill::ParseDifferenceKinds(g.Kinds, unknown);
    if (!kinds)
      return refuse(who + " allows the kind of difference " + Quoted(unknown) + "; name any of " +
                    quill::DifferenceKindsText(quill::kEveryKind));
    out.Kinds = *kinds;

    std::map<PhotoshopHog::LayerType, LoadedLayer> loaded;
    std::vector<LevelFile::Layer> placedLayers;
    if (std::optional<std::string> bad = LoadLayers(g, who, picture, folder, loaded, placedLayers))
      return refuse(*bad);
    out.Layers = std::move(placedLayers);
    const auto image = loaded.find(PhotoshopHog::LayerType::Image);
    if (item && image == loaded.end())
      return refuse(who +
                    " is an item without an Image layer; draw the item itself outside its "
                    "shadow, cover and mask layers");
    // For an item this is provisional: BuildShape replaces it with the tap area. An element keeps
    // its image's box.
    if (image != loaded.end()) out.WorldRect = picture.ToWorld(image->second.Box);
    if (item) {
      if (std::optional<std::string> bad = BuildShape(picture, loaded, settings, who, out))
        return refuse(*bad);
    }
    if (second) {
      // The second version is drawn at the first's place in the drawing order, instead of it.
      LevelFile::Look look;
      look.Kind = quill::DifferenceKind::Variant;
      look.WorldRect = out.WorldRect;
      look.MaskWidth = out.MaskWidth;
      look.MaskRows = out.MaskRows;
      look.MaskWords = std::move(out.MaskWords);
      look.Layers = std::move(out.Layers);
      // The look takes over a rectangle and a mask but no collision type, so the first version's
      // type has to hold for both. Collision is still readable here, since only the mask words and
      // layers were moved out.
      if (out.Collision != second->Collision)
        return refuse(who + ": its second version taps as " + quill::ToString(out.Collision) +
                      " and its first as " + quill::ToString(second->Collision) +
                      "; give both the same data-collision");
      second->Looks.push_back(std::move(look));
      // Drawing a second version is enough to allow the variant kind, whether or not the first one
      // listed it.
      second->Kinds |= quill::KindBit(quill::DifferenceKind::Variant);
      // Not added as a group of its own. Its difficulty and kinds were checked above but are not
      // kept.
      continue;
    }
    level.Groups.push_back(std::move(out));
  }

  // The kinds that keep the item in both pictures must show plainly: a colour look is made
  // here, and it, a second version or a flip that a player could miss is refused.
  FairPictureRules rules;
  rules.OpaqueAlpha = settings.OpaqueAlpha;
  // Every such item is named at once, a line each, so one import tells all there is to change.
  std::vector<std::string> unfair;
  // A separate pass, because an item's second version may stand anywhere later in the description.
  for (LevelFile::Group& g : level.Groups) {
    if (g.Type != LevelFile::GroupType::Item) continue;
    const std::string who = "group " + Quoted(g.Name);
    if ((g.Kinds & quill::KindBit(quill::DifferenceKind::Variant)) &&
        !g.FindLook(quill::DifferenceKind::Variant))
      return refuse(who +
                    " allows variant but has no second version; draw one as a second "
                    "group with the same id and data-variant=\"1\"");
    if (g.Kinds & quill::KindBit(quill::DifferenceKind::Colour)) {
      if (std::optional<std::string> bad = MakeColourLook(level, g, folder, rules)) {
        unfair.push_back(*bad);
        // Measured no further: without its look the item would not read as a level.
        g.Kinds &= ~quill::KindBit(quill::DifferenceKind::Colour);
        // An item that allowed only colour would be left with no kind. The fallback lets the
        // remaining checks run; the import is refused in the end, as unfair is no longer empty.
        if (g.Kinds == 0) g.Kinds = quill::kOnlyMissing;
      }
    }
  }
  // Comes before the measuring, so a level that does not validate is reported for that alone,
  // without the lines gathered in unfair.
  if (auto bad = level.Validate()) return refuse(*bad);
  std::vector<FairChangeFigures> changes;
  std::string why;
  if (!FairPictureCheck::MeasureChanges(level, folder, rules, changes, why)) return refuse(why);
  for (const FairChangeFigures& change : changes) {
    if (std::optional<std::string> line = FairPictureCheck::ChangeProblem(change, rules))
      unfair.push_back(*line);
  }
  if (!unfair.empty()) {
    std::string lines;
    // refuse puts origin before the first line only, so each later line brings its own.
    for (const std::string& line : unfair)
      lines += (lines.empty() ? "" : "\n" + origin + ": ") + line;
    return refuse(lines);
  }
  return level;
}

bool HogImporter::ImportFile(const fs::path& description, const fs::path& levelPath,
                             const HogImportSettings& settings, std::string& problem) {
  std::ifstream in(description, std::ios::binary);
  if (!in) {
    problem = description.string() + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  PhotoshopHog parsed;
  try {
    // Malformed input arrives as an exception and is turned into a problem text here, so callers
    // have just the one way of failing to handle.
    parsed = quill::XML::DeserializeFromString<PhotoshopHog>(text.str());
  } catch (const quill::XmlError& e) {
    problem = description.string() + ": not a picture description (" + e.what() + ")";
    return false;
  }
  // A bare file name has an empty parent path; "." stands in so that the folder can be compared
  // with the level's below.
  const fs::path folder = description.has_parent_path() ? description.parent_path() : ".";
  // problem already names the description, passed as origin, so it is handed on unchanged.
  std::optional<LevelFile> level = Import(parsed, folder, description.string(), settings, problem);
  if (!level) return false;

  const fs::path levelFolder = levelPath.has_parent_path() ? levelPath.parent_path() : ".";
  std::error_code ec;
  fs::create_directories(levelFolder, ec);
  // Copying a file onto itself is an error, so one shared folder skips the copying. If the
  // comparison fails it answers false and the copying goes ahead; a folder that could not be
  // created then shows as a failed copy.
  if (!fs::equivalent(folder, levelFolder, ec)) {
    for (const LevelFile::Group& g : level->Groups) {
      std::vector<LevelFile::Layer> layers = g.Layers;
      for (const LevelFile::Look& look : g.Looks)
        layers.insert(layers.end(), look.Layers.begin(), look.Layers.end());
      // The same picture can come up twice, as a colour look shares all but its Image layer with
      // the item. Overwriting lets the second copy succeed.
      for (const LevelFile::Layer& layer : layers) {
        fs::copy_file(folder / layer.Picture, levelFolder / layer.Picture,
                      fs::copy_options::overwrite_existing, ec);
        if (ec) {
          problem =
              levelPath.string() + ": cannot copy " + layer.Picture + " (" + ec.message() + ")";
          return false;
        }
      }
    }
  }
  std::string why;
  // Written last, so a failed copy does not leave a new level file naming pictures that never
  // arrived.
  if (!level->Write(levelPath, why)) {
    problem = levelPath.string() + ": " + why;
    return false;
  }
  return true;
}
