/*
 * Turns a layered SVG level picture into one cropped PNG per painted layer, a scaled preview and
 * an XML description of the groups. Exporter::Run drives it: the document is read and its size
 * checked, refused elements are looked for, groups are sorted into layers, then each layer is
 * rendered alone and trimmed to its ink. Rendering fills two shared lists, the surfaces for the
 * preview and the groups for the description, so both of those are written at the end. The first
 * step that fails leaves its reason in problem_ and stops the run.
 */
#include "hog_exporter.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "differences/difference_kind.hpp"
#include "differences/photoshop_hog.hpp"
#include "platform/engine/log.hpp"

namespace {

namespace fs = std::filesystem;
using quill::PhotoshopHog;

// Elements that paint nothing by themselves and may be referenced from any group.
constexpr std::array<std::string_view, 12> kResourceElements = {
    "defs",           "style",   "title",    "desc", "metadata", "linearGradient",
    "radialGradient", "pattern", "clipPath", "mask", "symbol",   "marker"};

// One of these at any depth stops the export, even inside a resource element such as defs.
constexpr std::array<std::string_view, 5> kRefusedElements = {"text", "image", "script", "filter",
                                                              "foreignObject"};

// One layer to render. Nodes are light handles into the parsed document, which must outlive them.
struct LayerPart {
  PhotoshopHog::LayerType Type;
  // The group's children that make up this layer.
  std::vector<pugi::xml_node> Nodes;
};

// Owns one cairo reference and drops it on each way out of a scope. Copying is off because two
// owners would release the same reference twice.
struct Surface {
  cairo_surface_t* Handle = nullptr;
  Surface() = default;
  explicit Surface(cairo_surface_t* s) : Handle(s) {}
  ~Surface() {
    if (Handle) cairo_surface_destroy(Handle);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
};

// Releases the librsvg handle on each return path; Handle stays null when loading fails.
struct SvgHandle {
  RsvgHandle* Handle = nullptr;
  ~SvgHandle() {
    if (Handle) g_object_unref(Handle);
  }
};

// Frees the GError it is given, so each error can be turned into text once. Trailing newlines and
// spaces go, to keep the problem on one line.
std::string Message(GError* gerror, const char* fallback) {
  std::string text = gerror ? gerror->message : fallback;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  if (gerror) g_error_free(gerror);
  return text;
}

// The whole text must be the number: "3px", " 3" and "+3" fail. Negative numbers pass, so a caller
// with a range tests it itself. The value may have been written even when the answer is false, as
// "3px" stores 3.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Group names become PNG file names, so they must stay one plain name in the output folder.
bool PlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast matters where char is signed: bytes of a UTF-8 name above 127 would be negative there
  // and be refused as control characters.
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || c == '\0' || static_cast<unsigned char>(c) < 32;
  });
}

// Keeps the files of one group's layers apart, such as lamp.png and lamp_shadow.png. RenderLayer
// also cuts off the first character to get the layer's word for a message, so a suffix must start
// with a single separator.
std::string LayerSuffix(PhotoshopHog::LayerType type) {
  switch (type) {
    case PhotoshopHog::LayerType::Shadow:
      return "_shadow";
    case PhotoshopHog::LayerType::Cover:
      return "_cover";
    case PhotoshopHog::LayerType::Mask:
      return "_mask";
    default:
      return "";
  }
}

// A box in whole pixels; X + Width and Y + Height lie one past the last pixel.
struct Box {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// The smallest box holding every pixel with any ink at all.
bool InkBox(cairo_surface_t* surface, Box& box) {
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int minX = w, minY = h, maxX = -1, maxY = -1;
  for (int y = 0; y < h; ++y) {
    // Rows are stride bytes apart. The offset is computed in size_t because a large canvas can
    // pass the range of int: 30000 pixels square takes 3.6 billion bytes.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Alpha sits in the top byte of a native ARGB32 pixel, so colour plays no part in what
      // counts as ink.
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      // Rows are visited downwards, so the latest row with ink is the lowest.
      maxY = y;
    }
  }
  // With no ink the caller's box is left untouched.
  if (maxX < 0) return false;
  box = {minX, minY, maxX - minX + 1, maxY - minY + 1};
  return true;
}

// Serves one export: Run adds to groups_, drawn_ and description_ without clearing them, so a
// second Run on the same object would mix two results.
class Exporter {
 public:
  Exporter(const fs::path& svg, const fs::path& outDir, const HogExportSettings& settings)
      : svg_(svg), outDir_(outDir), settings_(settings) {}

  // What the document's structure can show to be wrong is found before the output folder is made.
  // Faults in what a layer paints turn up later, in ExportGroup, so a failed run may leave PNGs of
  // earlier layers behind.
  bool Run(std::string& problem) {
    if (!Read()) return Fail(problem);
    if (!CheckElements()) return Fail(problem);
    if (!CollectGroups()) return Fail(problem);
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(outDir_, ec);
    if (ec) {
      problem_ = "cannot make " + outDir_.string() + " (" + ec.message() + ")";
      return Fail(problem);
    }
    // Groups go in document order, which is also the painting order of the preview and the order
    // in the description.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (!ExportGroup(groups_[i])) return Fail(problem);
    }
    if (!WritePreview()) return Fail(problem);
    if (!WriteDescription()) return Fail(problem);
    return true;
  }

  ~Exporter() {
    // Each entry holds its own reference, taken in RenderLayer, beyond the one that function's
    // Surface drops.
    for (const Placed& p : drawn_)
      cairo_surface_destroy(p.Surface);
  }
  Exporter(const Exporter&) = delete;
  Exporter& operator=(const Exporter&) = delete;

 private:
  // A group as collected, before rendering. CollectGroups fills in everything but the layers of
  // Description, which ExportGroup adds as they are painted.
  struct GroupSource {
    pugi::xml_node Node;
    PhotoshopHog::Group Description;
    // True for data-collision "box"; otherwise the collision is by pixel. ExportGroup uses it for
    // items alone.
    bool Box = false;
    // The second group of an item's id: the item's second version.
    bool SecondVersion = false;
    // In drawing order from CollectParts: shadow, image, then cover and mask as the document has
    // them.
    std::vector<LayerPart> Parts;
  };

  // Adds the picture's path in front of the reason. The constant false lets Run fail in one
  // statement.
  bool Fail(std::string& problem) {
    problem = svg_.string() + ": " + problem_;
    return false;
  }

  bool Read() {
    std::ifstream in(svg_, std::ios::binary);
    if (!in) {
      problem_ = "cannot be opened";
      return false;
    }
    text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const pugi::xml_parse_result parsed = doc_.load_buffer(text_.data(), text_.size());
    if (!parsed) {
      problem_ = std::string("not XML (") + parsed.description() + " at byte " +
                 std::to_string(parsed.offset) + ")";
      return false;
    }
    // A handle into doc_, valid as long as doc_ is.
    root_ = doc_.child("svg");
    if (!root_) {
      problem_ = "the root element is not <svg>";
      return false;
    }
    // Units are tested before librsvg is asked, because librsvg converts them: a width in inches
    // comes back as a plain pixel count and could match the wanted size.
    if (!CheckUnits()) return false;
    // The picture size comes from librsvg, as it would render the whole document.
    GError* gerror = nullptr;
    SvgHandle whole;
    whole.Handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text_.data()),
                                             text_.size(), &gerror);
    if (!whole.Handle) {
      problem_ = Message(gerror, "librsvg cannot read it");
      return false;
    }
    gdouble w = 0, h = 0;
    // A fractional size is refused rather than cut, so the casts to int below are exact: 1024.5
    // fails here instead of becoming 1024.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(whole.Handle, &w, &h) || w < 1 || h < 1 ||
        w > 16384 || h > 16384 || w != std::floor(w) || h != std::floor(h)) {
      problem_ = "the document has no whole-pixel width and height";
      return false;
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    // The size must match the settings exactly; nothing is scaled to fit.
    if (width_ != settings_.Width || height_ != settings_.Height) {
      problem_ = "the picture is " + std::to_string(width_) + " x " + std::to_string(height_) +
                 " px, not " + WantedSize();
      return false;
    }
    return true;
  }

  // Gives the size also as the attributes to write, so a message can be followed word for word.
  std::string WantedSize() const {
    const std::string w = std::to_string(settings_.Width), h = std::to_string(settings_.Height);
    return w + " x " + h + " px (width=\"" + w + "\" height=\"" + h + "\")";
  }

  // The picture's size as written, in px only: a size in pt, mm or any other unit renders at
  // a scale nobody meant.
  bool CheckUnits() {
    // A missing attribute reads as an empty string, which inPixels refuses.
    const std::string w = root_.attribute("width").value();
    const std::string h = root_.attribute("height").value();
    auto inPixels = [](const std::string& text) {
      std::string_view number = text;
      // "1024px" and "1024" both pass. "100%" and "10mm" fail, because characters are left after
      // the number.
      if (number.ends_with("px")) number.remove_suffix(2);
      double value = 0;
      const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
      return !number.empty() && ec == std::errc() && end == number.data() + number.size();
    };
    if (!inPixels(w) || !inPixels(h)) {
      problem_ = "the picture's size is width \"" + w + "\", height \"" + h +
                 "\", not in px; make it " + WantedSize();
      return false;
    }
    return true;
  }

  // Refused elements anywhere, named with the group (or the top-level element) that holds them.
  bool CheckElements() {
    for (pugi::xml_node child : root_.children()) {
      // Comments and other non-element nodes have nothing to check.
      if (child.type() != pugi::node_element) continue;
      const std::string id = child.attribute("id").value();
      const std::string where = std::string_view(child.name()) == "g" && !id.empty()
                                    ? "group \"" + id + "\""
                                    : "the top-level <" + std::string(child.name()) + ">";
      pugi::xml_node refused;
      if (HogExporter::IsRefusedElement(child.name())) {
        problem_ = "the picture holds a <" + std::string(child.name()) +
                   "> outside every group, which a level picture may not use; draw it with "
                   "plain shapes and paths inside a group";
        return false;
      } else {
        // find_node looks at descendants, not at the node it is called on, which is why the
        // child's own name is tested first.
        refused = child.find_node([](pugi::xml_node n) {
          return n.type() == pugi::node_element && HogExporter::IsRefusedElement(n.name());
        });
      }
      if (refused) {
        problem_ = where + " holds a <" + std::string(refused.name()) +
                   ">, which a level picture may not use (text would not be translated, images, "
                   "scripts, filters and foreign objects do not render the same everywhere); "
                   "draw it with plain shapes and paths";
        return false;
      }
    }
    return true;
  }

  bool CollectGroups() {
    // Ids of the groups already passed. The current id goes in late, so a test above that point
    // can tell a first group from a repeated one.
    std::set<std::string> names;
    int index = 0;
    for (pugi::xml_node child : root_.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view tag = child.name();
      // These make no group of their own; LayerDocument copies them into each layer's document.
      if (HogExporter::IsResourceElement(tag)) continue;
      if (tag != "g") {
        quill::Log::Warning(svg_.string() + ": a <" + std::string(tag) +
                            "> outside every group is left out");
        continue;
      }
      // Counts the g elements from 1, to point at a group that has no id.
      ++index;
      GroupSource source;
      source.Node = child;
      PhotoshopHog::Group& g = source.Description;
      g.Name = child.attribute("id").value();
      const std::string who =
          g.Name.empty() ? "group " + std::to_string(index) : "group \"" + g.Name + "\"";
      if (g.Name.empty()) {
        problem_ = who + " has no id";
        return false;
      }
      if (!PlainName(g.Name)) {
        problem_ = who + ": its id cannot name a file";
        return false;
      }
      g.ID = g.Name;
      const std::string_view type = child.attribute("data-type").value();
      if (type == "item") {
        g.GroupType = PhotoshopHog::GroupType::Item;
      } else if (type == "element") {
        g.GroupType = PhotoshopHog::GroupType::Element;
      } else {
        problem_ = who + " has data-type \"" + std::string(type) + "\", not item or element";
        return false;
      }
      const pugi::xml_attribute difficulty = child.attribute("data-difficulty");
      // names does not hold this group yet, so a second version may leave the difficulty out; it
      // takes that of the first below.
      if (!difficulty && g.GroupType == PhotoshopHog::GroupType::Item && !names.contains(g.Name)) {
        problem_ = who +
                   " is an item without data-difficulty; give it its class, 0 (easy to spot) "
                   "to 4 (hard)";
        return false;
      }
      // Elements are held to the range too when they state a difficulty. The upper bound is
      // exclusive.
      if (difficulty && (!ParseInt(difficulty.value(), g.Difficulty) || g.Difficulty < 0 ||
                         g.Difficulty >= PhotoshopHog::MaxItemDifficulty)) {
        problem_ = who + " has data-difficulty \"" + difficulty.value() + "\", not 0 to 4";
        return false;
      }
      const pugi::xml_attribute variant = child.attribute("data-variant");
      if (variant && !ParseInt(variant.value(), g.Variant)) {
        problem_ = who + " has data-variant \"" + variant.value() + "\", not a whole number";
        return false;
      }
      const pugi::xml_attribute kinds = child.attribute("data-kinds");
      if (kinds) {
        std::string unknown;
        // Parsing serves as a check; what is kept is the text as written.
        if (!quill::ParseDifferenceKinds(kinds.value(), unknown)) {
          problem_ = who + " has data-kinds \"" + kinds.value() + "\": \"" + unknown +
                     "\" is not one of " + quill::DifferenceKindsText(quill::kEveryKind);
          return false;
        }
        g.Kinds = kinds.value();
      }
      const std::string_view collision = child.attribute("data-collision").value();
      if (collision == "box") {
        source.Box = true;
      } else if (!collision.empty() && collision != "pixel") {
        problem_ = who + " has data-collision \"" + std::string(collision) + "\", not pixel or box";
        return false;
      }
      // insert reports false when the id is there already, so this branch sees repeated ids.
      if (!names.insert(g.Name).second) {
        // A second group of an item's id is that item's second version, drawn in one picture
        // instead of the first.
        const auto first =
            std::find_if(groups_.begin(), groups_.end(), [&](const GroupSource& earlier) {
              return earlier.Description.Name == g.Name && !earlier.SecondVersion;
            });
        // True when the item already has its second version, which makes this group the third.
        const bool again = std::any_of(groups_.begin(), groups_.end(), [&](const GroupSource& e) {
          return e.Description.Name == g.Name && e.SecondVersion;
        });
        if (first == groups_.end() ||
            first->Description.GroupType != PhotoshopHog::GroupType::Item ||
            g.GroupType != PhotoshopHog::GroupType::Item) {
          problem_ = who + ": two groups have this id; only an item may have a second version";
          return false;
        }
        if (again) {
          problem_ = who + ": three groups have this id; an item has at most one second version";
          return false;
        }
        // The variant number must be stated and differ from the first, because it goes into the
        // file names. If the first has 0, the message proposes 1.
        if (!variant || g.Variant == first->Description.Variant) {
          problem_ = who + ": a second group of this id is the item's second version; give it " +
                     "data-variant=\"" + std::to_string(first->Description.Variant + 1) +
                     "\" (the first has data-variant \"" +
                     std::to_string(first->Description.Variant) + "\")";
          return false;
        }
        source.SecondVersion = true;
        // Both versions are one item to the player, so these values come from the first and
        // replace whatever the second states.
        g.Difficulty = first->Description.Difficulty;
        g.Kinds = first->Description.Kinds;
        source.Box = first->Box;
      }
      if (!CollectParts(source, who)) return false;
      // source is moved away and groups_ may reallocate, so neither g nor first may be used after
      // this.
      groups_.push_back(std::move(source));
    }
    return true;
  }

  bool CollectParts(GroupSource& source, const std::string& who) {
    // Gathers each child without data-layer, however many there are; a shadow, cover or mask is a
    // single child.
    LayerPart image{PhotoshopHog::LayerType::Image, {}};
    std::vector<LayerPart> extras;
    for (pugi::xml_node child : source.Node.children()) {
      const pugi::xml_attribute layer = child.attribute("data-layer");
      if (!layer) {
        image.Nodes.push_back(child);
        continue;
      }
      const std::string_view kind = layer.value();
      PhotoshopHog::LayerType type;
      if (kind == "shadow") {
        type = PhotoshopHog::LayerType::Shadow;
      } else if (kind == "cover") {
        type = PhotoshopHog::LayerType::Cover;
      } else if (kind == "mask") {
        type = PhotoshopHog::LayerType::Mask;
      } else {
        problem_ =
            who + " has a data-layer \"" + std::string(kind) + "\", not shadow, cover or mask";
        return false;
      }
      // One layer of a kind per group, since two would be written to the same file name.
      for (const LayerPart& seen : extras) {
        if (seen.Type == type) {
          problem_ = who + " has two " + std::string(kind) + " layers";
          return false;
        }
      }
      extras.push_back({type, {child}});
    }
    // Shadows lie under the image, covers over it, and the mask is never drawn.
    std::vector<LayerPart> ordered;
    // Children in the order mask, shapes, shadow, cover come out as shadow, image, mask, cover.
    for (LayerPart& part : extras) {
      if (part.Type == PhotoshopHog::LayerType::Shadow) ordered.push_back(part);
    }
    // The image goes in even when it has no nodes, so ExportGroup can refuse an item that has no
    // drawing.
    ordered.push_back(image);
    for (LayerPart& part : extras) {
      if (part.Type != PhotoshopHog::LayerType::Shadow) ordered.push_back(part);
    }
    source.Parts = std::move(ordered);
    return true;
  }

  // A document holding the shared resources and just this part of the group, so rendering it
  // paints this layer alone, where the whole picture would paint it.
  std::string LayerDocument(const GroupSource& source, const LayerPart& part) const {
    pugi::xml_document layerDoc;
    pugi::xml_node svg = layerDoc.append_child("svg");
    // The root's size, view box and namespaces come along, so coordinates mean the same as in the
    // whole picture.
    for (pugi::xml_attribute a : root_.attributes())
      svg.append_attribute(a.name()).set_value(a.value());
    for (pugi::xml_node child : root_.children()) {
      if (child.type() == pugi::node_element && HogExporter::IsResourceElement(child.name()))
        svg.append_copy(child);
    }
    pugi::xml_node group = svg.append_child("g");
    // Transform, opacity and style on the group apply to each of its layers, so each layer
    // document repeats them.
    for (pugi::xml_attribute a : source.Node.attributes()) {
      // A second version is usually kept hidden in the editor, so the picture shows the first.
      const std::string_view name = a.name();
      if (source.SecondVersion && (name == "display" || name == "visibility")) continue;
      group.append_attribute(a.name()).set_value(a.value());
    }
    for (pugi::xml_node node : part.Nodes)
      group.append_copy(node);
    std::ostringstream out;
    layerDoc.save(out, "", pugi::format_raw);
    return out.str();
  }

  // Renders one layer and writes its PNG cropped to its ink; answers false with no problem set
  // when the layer paints nothing.
  bool RenderLayer(const GroupSource& source, const LayerPart& part, const std::string& who,
                   PhotoshopHog::Layer& layer, bool& painted) {
    // Returning true with painted still false means the layer has no ink, which the caller judges.
    // Returning false comes with problem_ set.
    painted = false;
    const std::string text = LayerDocument(source, part);
    GError* gerror = nullptr;
    SvgHandle handle;
    handle.Handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                              text.size(), &gerror);
    if (!handle.Handle) {
      problem_ = who + ": " + Message(gerror, "librsvg cannot read it");
      return false;
    }
    // The viewport is the picture's own size, so one unit is one pixel in all measures below.
    const RsvgRectangle viewport{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    RsvgRectangle ink{}, logical{};
    // A null id measures the whole layer document.
    if (!rsvg_handle_get_geometry_for_layer(handle.Handle, nullptr, &viewport, &ink, &logical,
                                            &gerror)) {
      problem_ = who + ": no geometry (" + Message(gerror, "librsvg cannot measure it") + ")";
      return false;
    }
    // librsvg's ink box may leave out the last anti-aliased fringe; a pixel more on each side
    // keeps it, and the exact box comes from the pixels below. The box may reach past the
    // picture (up to a picture's size each way), so art drawn there is seen: an item's is
    // refused, an element's is cut off at the edge, as the whole picture would show it.
    const bool item = source.Description.GroupType == PhotoshopHog::GroupType::Item;
    // Ink from x 10.4 with width 5.2 gives x0 = 10 - 1 = 9 and x1 = 16 + 1 = 17, a canvas 8 pixels
    // wide.
    const int x0 = std::clamp(static_cast<int>(std::floor(ink.x)) - 1, -width_, 2 * width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(ink.y)) - 1, -height_, 2 * height_);
    const int x1 =
        std::clamp(static_cast<int>(std::ceil(ink.x + ink.width)) + 1, -width_, 2 * width_);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(ink.y + ink.height)) + 1, -height_, 2 * height_);
    // Art further out than the clamp reaches also ends here: in a picture 1000 wide, ink from 3000
    // to 3010 gives x0 = x1 = 2000 and counts as painting nothing.
    if (ink.width <= 0 || ink.height <= 0 || x1 <= x0 || y1 <= y0) return true;

    Surface canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0));
    cairo_t* cr = cairo_create(canvas.Handle);
    // Moves the picture so that its point (x0, y0) falls on the canvas corner. Adding x0 and y0
    // turns canvas positions back into picture positions.
    cairo_translate(cr, -x0, -y0);
    const bool rendered = rsvg_handle_render_document(handle.Handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    if (!rendered) {
      problem_ = who + ": " + Message(gerror, "librsvg cannot render it");
      return false;
    }
    Box drawn;
    if (!InkBox(canvas.Handle, drawn)) return true;
    // From canvas to picture coordinates: with x0 = 9 and ink from canvas column 1, left is 10.
    const int left = x0 + drawn.X, top = y0 + drawn.Y;
    const int right = left + drawn.Width, bottom = top + drawn.Height;
    // right and bottom are one past the ink, so art that touches the edge exactly is still inside.
    const bool outside = left < 0 || top < 0 || right > width_ || bottom > height_;
    if (outside && item) {
      const std::string layerName = part.Type == PhotoshopHog::LayerType::Image
                                        ? "its drawing"
                                        : "its " + LayerSuffix(part.Type).substr(1) + " layer";
      problem_ =
          who + ": " + layerName + " lies " +
          (right <= 0 || bottom <= 0 || left >= width_ || top >= height_ ? "wholly" : "partly") +
          " outside the picture (x " + std::to_string(left) + " to " + std::to_string(right) +
          ", y " + std::to_string(top) + " to " + std::to_string(bottom) + " of " +
          std::to_string(width_) + " x " + std::to_string(height_) + "); move the item inside it";
      return false;
    }
    // Within the picture only.
    const int cl = std::max(left, 0), ct = std::max(top, 0);
    const int right_in = std::min(right, width_), cb = std::min(bottom, height_);
    // An element wholly outside the picture has nothing left to write.
    if (right_in <= cl || cb <= ct) return true;
    // Back in canvas coordinates, for the copy below. With x0 = -21, left = -20 and right = 30,
    // the box starts at canvas column 21 and is 30 wide.
    Box box{cl - x0, ct - y0, right_in - cl, cb - ct};
    if (outside) {
      // An element cut at the edge may have no ink left in what remains.
      Surface inside(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width, box.Height));
      cairo_t* c = cairo_create(inside.Handle);
      // SOURCE copies colour and alpha as they are, without blending.
      cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(c, canvas.Handle, -box.X, -box.Y);
      cairo_paint(c);
      cairo_destroy(c);
      Box tight;
      if (!InkBox(inside.Handle, tight)) return true;
      // tight is measured inside the cut piece, so its offset adds to that of the box: 21 and 3
      // give 24.
      box = {box.X + tight.X, box.Y + tight.Y, tight.Width, tight.Height};
    }

    // The shift is by whole pixels with no scaling, so each pixel is copied unchanged.
    Surface cropped(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width, box.Height));
    cr = cairo_create(cropped.Handle);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, canvas.Handle, -box.X, -box.Y);
    cairo_paint(cr);
    cairo_destroy(cr);

    layer.LayerType = part.Type;
    // The second version's variant keeps its files apart from the first's: lamp_shadow beside
    // lamp_v1_shadow.
    layer.Name = source.Description.Name +
                 (source.SecondVersion ? "_v" + std::to_string(source.Description.Variant) : "") +
                 LayerSuffix(part.Type);
    // The layer's place is stored in picture pixels, so the cropped image can be put back where it
    // was drawn.
    layer.X = static_cast<float>(x0 + box.X);
    layer.Y = static_cast<float>(y0 + box.Y);
    layer.Width = static_cast<float>(box.Width);
    layer.Height = static_cast<float>(box.Height);
    const fs::path png = outDir_ / (layer.Name + ".png");
    if (cairo_surface_write_to_png(cropped.Handle, png.c_str()) != CAIRO_STATUS_SUCCESS) {
      problem_ = who + ": cannot write " + png.string();
      return false;
    }
    // Every drawn layer, in drawing order, for the preview; the mask is never drawn.
    if (part.Type != PhotoshopHog::LayerType::Mask && !source.SecondVersion)
      drawn_.push_back({cairo_surface_reference(cropped.Handle), layer.X, layer.Y});
    // Set after the PNG is written, so a painted layer has its file.
    painted = true;
    return true;
  }

  // The whole picture with every item, as play first shows it, scaled to PreviewWidth.
  bool WritePreview() {
    const double scale = static_cast<double>(HogExporter::PreviewWidth) / width_;
    // Rounded, and at least one row even for a very flat picture, as a surface of height 0 would
    // have no pixels.
    const int height = std::max(1, static_cast<int>(std::lround(height_ * scale)));
    Surface preview(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, HogExporter::PreviewWidth, height));
    cairo_t* cr = cairo_create(preview.Handle);
    // The vertical scale comes from the rounded height, so the picture fills the preview to its
    // last row.
    cairo_scale(cr, scale, static_cast<double>(height) / height_);
    // Positions are in picture pixels and the scale above shrinks them. Later entries paint over
    // earlier ones.
    for (const Placed& p : drawn_) {
      cairo_set_source_surface(cr, p.Surface, p.X, p.Y);
      // The filter belongs to the current source pattern, so it has to be set again after each new
      // source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
    const fs::path png = outDir_ / HogExporter::PreviewFile;
    if (cairo_surface_write_to_png(preview.Handle, png.c_str()) != CAIRO_STATUS_SUCCESS) {
      problem_ = "cannot write " + png.string();
      return false;
    }
    return true;
  }

  bool ExportGroup(GroupSource& source) {
    PhotoshopHog::Group& g = source.Description;
    const std::string who = "group \"" + g.Name + "\"";
    const bool item = g.GroupType == PhotoshopHog::GroupType::Item;
    for (const LayerPart& part : source.Parts) {
      PhotoshopHog::Layer layer;
      bool painted = false;
      if (!RenderLayer(source, part, who, layer, painted)) return false;
      // An item needs a visible image to be found. Any other empty layer costs a warning and the
      // export goes on.
      if (!painted) {
        if (part.Type == PhotoshopHog::LayerType::Image && item) {
          problem_ = who + " is an item whose image paints nothing";
          return false;
        }
        quill::Log::Warning(svg_.string() + ": " + who + " " + quill::ToString(part.Type) +
                            " layer paints nothing and is left out");
        continue;
      }
      // Shadows and covers of an item, and the layers of an element, keep the default collision
      // type.
      if (item && (part.Type == PhotoshopHog::LayerType::Image ||
                   part.Type == PhotoshopHog::LayerType::Mask)) {
        layer.CollisionType =
            source.Box ? PhotoshopHog::CollisionType::Box : PhotoshopHog::CollisionType::Pixel;
      }
      g.Layers.push_back(std::move(layer));
    }
    // Only an element gets here without layers, since an item with an empty image has failed
    // above.
    if (g.Layers.empty()) {
      quill::Log::Warning(svg_.string() + ": " + who + " paints nothing and is left out");
      return true;
    }
    description_.Groups.push_back(g);
    return true;
  }

  bool WriteDescription() {
    description_.Name = svg_.stem().string();
    description_.Width = width_;
    description_.Height = height_;
    // Appending to the stem keeps inner dots: level.v2.svg gives level.v2.xml.
    const fs::path path = outDir_ / (description_.Name + ".xml");
    // The temporary file lies in the same folder, so the rename stays on one file system and a
    // reader never meets a half-written description.
    fs::path temp = path;
    temp += ".tmp";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      const std::string text = description_.ToXml();
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      // Closing flushes the last bytes, so the test must come after it to notice a full disk.
      out.close();
      if (!out) {
        problem_ = "cannot write " + temp.string();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
      }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
      // The message is built first, because the remove below overwrites ec.
      problem_ = "cannot write " + path.string() + " (" + ec.message() + ")";
      fs::remove(temp, ec);
      return false;
    }
    return true;
  }

  fs::path svg_;
  fs::path outDir_;
  HogExportSettings settings_;
  std::string text_;
  // Owns the nodes that root_ and groups_ refer to, so it has to live as long as they are used.
  pugi::xml_document doc_;
  pugi::xml_node root_;
  int width_ = 0, height_ = 0;
  std::vector<GroupSource> groups_;
  // One painted layer for the preview: an owned cairo reference and its top left corner in picture
  // pixels.
  struct Placed {
    cairo_surface_t* Surface;
    double X, Y;
  };
  std::vector<Placed> drawn_;
  PhotoshopHog description_;
  // The reason of the first failure, without the path; Fail adds that.
  std::string problem_;
};

}  // namespace

bool HogExporter::Export(const fs::path& svg, const fs::path& outDir, std::string& problem,
                         const HogExportSettings& settings) {
  // A fresh Exporter for each call, so no state passes from one picture to the next.
  Exporter exporter(svg, outDir, settings);
  return exporter.Run(problem);
}

// Names are compared exactly, upper and lower case included, as XML names are.
bool HogExporter::IsResourceElement(std::string_view name) {
  return std::find(kResourceElements.begin(), kResourceElements.end(), name) !=
         kResourceElements.end();
}

bool HogExporter::IsRefusedElement(std::string_view name) {
  return std::find(kRefusedElements.begin(), kRefusedElements.end(), name) !=
         kRefusedElements.end();
}
