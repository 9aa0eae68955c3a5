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
#include "platform/engine/xml/xml.hpp"

namespace {

namespace fs = std::filesystem;
using quill::LevelFile;
using quill::PhotoshopHog;
using quill::Rect;

constexpr int kMaxSide = 16384;

bool Whole(float v) {
  return std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= kMaxSide;
}

bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; });
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// A box of picture pixels, y down.
struct PixelBox {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // [X0, X1) x [Y0, Y1)
  int Width() const { return X1 - X0; }
  int Height() const { return Y1 - Y0; }
};

struct Picture {
  int Width = 0;
  int Height = 0;

  // World units: origin at the picture's centre, y up.
  Rect ToWorld(const PixelBox& b) const {
    return {b.X0 - Width * 0.5f, Height * 0.5f - b.Y1, static_cast<float>(b.Width()),
            static_cast<float>(b.Height())};
  }
  PixelBox Grow(const PixelBox& b, int margin) const {
    return {std::max(0, b.X0 - margin), std::max(0, b.Y0 - margin), std::min(Width, b.X1 + margin),
            std::min(Height, b.Y1 + margin)};
  }
};

struct LoadedLayer {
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
  const auto threshold = static_cast<std::uint8_t>(std::clamp(settings.OpaqueAlpha, 1, 255));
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
    while ((dx + 1) * (dx + 1) + dy * dy <= margin * margin)
      ++dx;
    reach[static_cast<std::size_t>(dy + margin)] = dx;
  }

  out.Collision = LevelFile::CollisionType::Pixel;
  out.WorldRect = picture.ToWorld(grown);
  out.MaskWidth = grown.Width();
  out.MaskRows = grown.Height();
  out.MaskWords.assign(static_cast<std::size_t>((out.MaskLength() + 31) / 32), 0);
  for (int py = grown.Y0; py < grown.Y1; ++py) {
    // Mask rows run upwards from the rectangle's bottom edge.
    const int row = grown.Y1 - 1 - py;
    for (int px = grown.X0; px < grown.X1; ++px) {
      bool hit = false;
      for (int dy = -margin; dy <= margin && !hit; ++dy) {
        const int sy = py + dy - opaque.Y0;
        if (sy < 0 || sy >= oh) continue;
        const int dx = reach[static_cast<std::size_t>(dy + margin)];
        const int from = std::max(0, px - dx - opaque.X0);
        const int to = std::min(ow, px + dx + 1 - opaque.X0);
        if (from >= to) continue;
        const std::int32_t* counts = prefix.data() + static_cast<std::size_t>(sy) * (ow + 1);
        hit = counts[to] > counts[from];
      }
      if (hit) {
        const std::int32_t i = (px - grown.X0) + row * out.MaskWidth;
        out.MaskWords[static_cast<std::size_t>(i >> 5)] |= 1u << (i & 31);
      }
    }
  }
  return true;
}

}  // namespace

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
  std::set<std::string> items;
  std::size_t index = 0;
  for (const PhotoshopHog::Group& g : description.Groups) {
    ++index;
    const std::string who =
        g.Name.empty() ? "group " + std::to_string(index) : "group " + Quoted(g.Name);
    if (g.Name.empty()) return refuse(who + " has no name");
    const bool item = g.GroupType == PhotoshopHog::GroupType::Item;
    if (g.GroupType != PhotoshopHog::GroupType::Item &&
        g.GroupType != PhotoshopHog::GroupType::Element)
      return refuse(who + " has an unknown group type");
    if (item) {
      if (g.ID != g.Name)
        return refuse(who + ": its group ID " + Quoted(g.ID) + " is not its name");
      if (!items.insert(g.Name).second)
        return refuse(who + ": two items have this name; give each item an id of its own");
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
      return refuse(who + " allows the kind of difference " + Quoted(unknown) +
                    "; name missing, mirrored or moved");
    out.Kinds = *kinds;

    std::map<PhotoshopHog::LayerType, LoadedLayer> loaded;
    for (const PhotoshopHog::Layer& layer : g.Layers) {
      const int kind = static_cast<int>(layer.LayerType);
      if (kind < 0 || kind >= static_cast<int>(PhotoshopHog::LayerType::Count))
        return refuse(who + " has a layer of no kind (" + quill::ToString(layer.LayerType) + ")");
      const std::string lwho = who + " layer " + Quoted(layer.Name);
      if (loaded.contains(layer.LayerType))
        return refuse(who + " has two " + quill::ToString(layer.LayerType) + " layers");
      if (!PlainName(layer.Name)) return refuse(lwho + ": the name cannot name a file");
      if (!Whole(layer.X) || !Whole(layer.Y) || !Whole(layer.Width) || !Whole(layer.Height) ||
          layer.Width < 1 || layer.Height < 1)
        return refuse(lwho + " is not placed on whole pixels");
      LoadedLayer& l = loaded[layer.LayerType];
      l.Source = &layer;
      l.Box = {static_cast<int>(layer.X), static_cast<int>(layer.Y),
               static_cast<int>(layer.X + layer.Width), static_cast<int>(layer.Y + layer.Height)};
      if (l.Box.X0 < 0 || l.Box.Y0 < 0 || l.Box.X1 > picture.Width || l.Box.Y1 > picture.Height)
        return refuse(lwho + " at " + std::to_string(l.Box.X0) + ", " + std::to_string(l.Box.Y0) +
                      " (" + std::to_string(l.Box.Width()) + " x " +
                      std::to_string(l.Box.Height()) + ") lies outside the " +
                      std::to_string(picture.Width) + " x " + std::to_string(picture.Height) +
                      " picture");
      const std::string file = layer.Name + ".png";
      std::string why;
      if (!l.Pixels.Load(folder / file, why)) return refuse(lwho + ": picture " + file + " " + why);
      if (l.Pixels.Width != l.Box.Width() || l.Pixels.Height != l.Box.Height())
        return refuse(lwho + ": picture " + file + " is " + std::to_string(l.Pixels.Width) + " x " +
                      std::to_string(l.Pixels.Height) + ", the description says " +
                      std::to_string(l.Box.Width()) + " x " + std::to_string(l.Box.Height()));
      LevelFile::Layer placed;
      placed.Kind = static_cast<LevelFile::LayerType>(kind);
      placed.Picture = file;
      placed.WorldRect = picture.ToWorld(l.Box);
      placed.Material = static_cast<LevelFile::MaterialType>(layer.MaterialType);
      placed.MaterialName = layer.MaterialName;
      out.Layers.push_back(std::move(placed));
    }

    const auto image = loaded.find(PhotoshopHog::LayerType::Image);
    if (item && image == loaded.end())
      return refuse(who +
                    " is an item without an Image layer; draw the item itself outside its "
                    "shadow, cover and mask layers");
    if (image != loaded.end()) out.WorldRect = picture.ToWorld(image->second.Box);

    if (item) {
      const LoadedLayer* box = nullptr;
      for (const auto& [kind, l] : loaded) {
        if (l.Source->CollisionType == PhotoshopHog::CollisionType::Box) box = &l;
      }
      if (box) {
        out.Collision = LevelFile::CollisionType::Box;
        out.WorldRect = picture.ToWorld(picture.Grow(box->Box, std::max(0, settings.TapMargin)));
      } else {
        const auto mask = loaded.find(PhotoshopHog::LayerType::Mask);
        const LoadedLayer& source = mask != loaded.end() ? mask->second : image->second;
        if (!BuildMask(picture, source, settings, out))
          return refuse(who + ": its mask is empty (no pixel of its " +
                        quill::ToString(source.Source->LayerType) +
                        " layer is half opaque); draw that layer at least half opaque");
      }
    }
    level.Groups.push_back(std::move(out));
  }
  if (auto bad = level.Validate()) return refuse(*bad);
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
    parsed = quill::XML::DeserializeFromString<PhotoshopHog>(text.str());
  } catch (const quill::XmlError& e) {
    problem = description.string() + ": not a picture description (" + e.what() + ")";
    return false;
  }
  const fs::path folder = description.has_parent_path() ? description.parent_path() : ".";
  std::optional<LevelFile> level = Import(parsed, folder, description.string(), settings, problem);
  if (!level) return false;

  const fs::path levelFolder = levelPath.has_parent_path() ? levelPath.parent_path() : ".";
  std::error_code ec;
  fs::create_directories(levelFolder, ec);
  if (!fs::equivalent(folder, levelFolder, ec)) {
    for (const LevelFile::Group& g : level->Groups) {
      for (const LevelFile::Layer& layer : g.Layers) {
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
  if (!level->Write(levelPath, why)) {
    problem = levelPath.string() + ": " + why;
    return false;
  }
  return true;
}
