/*
 * Loads one layered SVG picture, keeps two librsvg renderings of it, with and without its items,
 * and measures the pixels each item paints. Load parses the text with pugixml, collects the item
 * groups, then edits the parsed tree in steps and serialises it after each, so the order of those
 * steps decides what each rendering contains. Draw paints one of the two renderings into a
 * rectangle, and needs a Load that succeeded first.
 */
#include "level_picture.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

// Owns both librsvg references, so a Load that returns early frees what it had already made.
// Either may still be null then.
struct LevelPicture::Handles {
  RsvgHandle* Whole = nullptr;
  RsvgHandle* Bare = nullptr;
  ~Handles() {
    if (Whole) g_object_unref(Whole);
    if (Bare) g_object_unref(Bare);
  }
};

namespace {

// GLib messages from the XML parser end in newlines; the tool prints one line per failure.
std::string Message(GError* gerror, const char* fallback) {
  // Takes over the GError and frees it, so the caller must not touch it afterwards. With a null
  // error the fallback is the text.
  std::string text = gerror ? gerror->message : fallback;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  if (gerror) g_error_free(gerror);
  return text;
}

RsvgHandle* HandleFromText(const std::string& text, std::string* error) {
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerror);
  if (!handle) *error = Message(gerror, "librsvg cannot load it");
  return handle;
}

// The box of the pixels a layer of the handle paints, in document pixels; false when it paints
// none. librsvg's own geometry counts paths nobody sees (opacity 0, a mask drawn transparent).
bool PaintedBox(RsvgHandle* handle, const std::string& id, int width, int height, double* x,
                double* y, double* w, double* h, std::string* error) {
  // The canvas is exactly the page, so ink past the page edge does not count towards the box.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, double(width), double(height)};
  GError* gerror = nullptr;
  const bool rendered = rsvg_handle_render_layer(handle, cr, id.c_str(), &viewport, &gerror);
  cairo_destroy(cr);
  if (!rendered) {
    *error = Message(gerror, "cannot render");
    cairo_surface_destroy(surface);
    return false;
  }
  // Cairo may hold back drawing; the flush makes the pixel memory current before it is read
  // directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int minX = width, minY = height, maxX = -1, maxY = -1;
  for (int row = 0; row < height; ++row) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + std::size_t(row) * stride);
    for (int column = 0; column < width; ++column) {
      // ARGB32 keeps alpha in the top eight bits of each native 32-bit pixel, so even the faintest
      // ink counts.
      if ((pixels[column] >> 24) == 0) continue;
      minX = std::min(minX, column);
      maxX = std::max(maxX, column);
      minY = std::min(minY, row);
      maxY = row;
    }
  }
  cairo_surface_destroy(surface);
  // maxX still at -1 means no pixel had ink. Otherwise both ends are inclusive: columns 10 to 14
  // give x 10 and width 5.
  if (maxX < 0) {
    *error = "paints nothing";
    return false;
  }
  *x = minX;
  *y = minY;
  *w = maxX - minX + 1;
  *h = maxY - minY + 1;
  return true;
}

// The whole text must be one number, so "", "3 " and "+3" fail, and "5" parses but falls to the
// range test.
bool ParseDifficulty(std::string_view text, int* value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size() && *value >= 0 && *value <= 4;
}

}  // namespace

// These are defined here because Handles is complete only in this file, and the unique_ptr needs
// the full type to delete it.
LevelPicture::LevelPicture() = default;
LevelPicture::~LevelPicture() = default;
LevelPicture::LevelPicture(LevelPicture&&) noexcept = default;
LevelPicture& LevelPicture::operator=(LevelPicture&&) noexcept = default;

bool LevelPicture::Load(const std::string& path, std::string* error) {
  Name_ = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot open";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    *error = path + ": not XML (" + parsed.description() + " at byte " +
             std::to_string(parsed.offset) + ")";
    return false;
  }
  pugi::xml_node root = doc.child("svg");
  if (!root) {
    *error = path + ": the root element is not <svg>";
    return false;
  }

  // A second Load on the same object must not add to the items of the first.
  Items_.clear();
  std::vector<pugi::xml_node> itemNodes, secondVersions;
  for (pugi::xml_node group : root.children("g")) {
    if (std::string_view(group.attribute("data-type").value()) != "item") continue;
    Item item;
    item.Id = group.attribute("id").value();
    if (item.Id.empty()) {
      *error = path + ": an item group has no id";
      return false;
    }
    // A second group of an item's id is its second version, which the sheet leaves out: it
    // shows the picture as play first shows it.
    if (std::any_of(Items_.begin(), Items_.end(), [&](const Item& i) { return i.Id == item.Id; })) {
      // Removal waits until the loop ends, since taking a node out now would break the walk over
      // its siblings.
      secondVersions.push_back(group);
      continue;
    }
    if (!ParseDifficulty(group.attribute("data-difficulty").value(), &item.Difficulty)) {
      *error = path + ": item " + item.Id + " has data-difficulty \"" +
               group.attribute("data-difficulty").value() + "\", not 0 to 4";
      return false;
    }
    Items_.push_back(item);
    itemNodes.push_back(group);
  }

  std::string whole = text;
  if (!secondVersions.empty()) {
    // This changes doc itself, so the two documents derived from it below also lack second
    // versions, and "#id" names a single item group when the boxes are measured.
    for (pugi::xml_node node : secondVersions)
      root.remove_child(node);
    std::ostringstream firstVersions;
    doc.save(firstVersions, "", pugi::format_raw);
    whole = firstVersions.str();
  }
  auto handles = std::make_unique<Handles>();
  std::string reason;
  handles->Whole = HandleFromText(whole, &reason);
  if (!handles->Whole) {
    *error = path + ": " + reason;
    return false;
  }
  gdouble width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handles->Whole, &width, &height) || width <= 0 ||
      height <= 0) {
    *error = path + ": the document has no pixel width and height";
    return false;
  }
  Width_ = width;
  Height_ = height;

  // The boxes come from the drawing the player sees: without the mask layers, which the game
  // never draws.
  pugi::xml_document visible;
  // A deep copy: the masks go from it alone, while doc and the nodes in itemNodes stay as they
  // are.
  visible.reset(doc);
  for (pugi::xml_node group : visible.child("svg").children("g")) {
    // Each search finds the first remaining match, so it repeats until no direct child is a mask.
    while (pugi::xml_node mask = group.find_child_by_attribute("data-layer", "mask"))
      group.remove_child(mask);
  }
  std::ostringstream visibleText;
  visible.save(visibleText, "", pugi::format_raw);
  RsvgHandle* seen = HandleFromText(visibleText.str(), &reason);
  if (!seen) {
    *error = path + ": without its masks: " + reason;
    return false;
  }
  for (Item& item : Items_) {
    // The leading # makes the id a fragment reference, the form librsvg expects for a layer.
    if (!PaintedBox(seen, "#" + item.Id, int(Width_), int(Height_), &item.X, &item.Y, &item.Width,
                    &item.Height, &reason)) {
      *error = path + ": item " + item.Id + ": " + reason;
      g_object_unref(seen);
      return false;
    }
  }
  g_object_unref(seen);

  // This comes after the boxes are measured and the whole picture is loaded, as both need the
  // items.
  for (pugi::xml_node node : itemNodes)
    root.remove_child(node);
  std::ostringstream bare;
  doc.save(bare, "", pugi::format_raw);
  handles->Bare = HandleFromText(bare.str(), &reason);
  if (!handles->Bare) {
    *error = path + ": without its items: " + reason;
    return false;
  }
  // Set last, so a picture whose first Load failed has no handles and Draw refuses it.
  Handles_ = std::move(handles);
  return true;
}

bool LevelPicture::Draw(cairo_t* cr, double x, double y, double width, double height,
                        bool withItems, std::string* error) const {
  if (!Handles_) {
    *error = Name_ + ": not loaded";
    return false;
  }
  const RsvgRectangle viewport{x, y, width, height};
  GError* gerror = nullptr;
  // Art that reaches past the page edge would spill into the neighbouring cells.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  const bool rendered = rsvg_handle_render_document(withItems ? Handles_->Whole : Handles_->Bare,
                                                    cr, &viewport, &gerror);
  // Restoring before the result is tested gives the caller its old clip back on failure too.
  cairo_restore(cr);
  if (!rendered) {
    *error = Name_ + ": " + Message(gerror, "cannot render");
    return false;
  }
  return true;
}
