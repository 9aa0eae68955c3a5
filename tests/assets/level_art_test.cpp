// Sweeps every level picture against what the import step and the level assembly rely on: the
// layer attributes, enough items in each difficulty class for the configured draw, the tutorial
// items of the first levels, and item boxes large enough to tap.

#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "hog_exporter.hpp"

namespace {

// Parses each SVG under assets/levels as XML, gathers its items and their classes in one pass over
// the top-level groups, compares the class counts with the draw configured in metagame.xml, and
// then has librsvg measure each item. The file name without extension is the key that joins a
// picture to its LocationID. The XML pass must come first, since both the count checks and the
// measuring work from the item list it builds. A last test compares the number of pictures with
// the number of configured levels, which closes the gap a sweep over existing files leaves.
constexpr double kWidth = 1280;
constexpr double kHeight = 800;
constexpr size_t kMinItems = 12;
constexpr size_t kMaxItems = 20;
constexpr int kClasses = 5;
constexpr double kMinItemSide = 32;
constexpr size_t kMinLevels = 36;

// The tap lessons of the first two levels point at these items, so each must be the only item of
// its class and that class must be drawn exactly once.
struct TutorialItem {
  // Zero-based position of the LevelConfig in metagame.xml, so reordering the levels there moves
  // the lesson to another picture.
  size_t LevelIndex;
  std::string_view Item;
};
constexpr std::array<TutorialItem, 2> kTutorialItems = {{{0, "item4"}, {1, "item1"}}};

constexpr std::array<std::string_view, 3> kLayers = {"shadow", "cover", "mask"};

std::string SourcePath(std::string_view relative) {
  return std::string(QUILLMERE_SOURCE_DIR) + "/" + std::string(relative);
}

// RequiredItems is indexed by difficulty class and holds how many items of that class a level
// draws. TutorialItem stays empty for levels without a lesson.
struct LevelRules {
  std::vector<int> RequiredItems;
  std::string TutorialItem;
};

// Answers an empty map when the file cannot be loaded; the callers then fail on their lookup or on
// the minimum size.
std::map<std::string, LevelRules> LoadRules() {
  std::map<std::string, LevelRules> rules;
  pugi::xml_document doc;
  if (!doc.load_file(SourcePath("assets/config/metagame.xml").c_str())) return rules;
  size_t index = 0;
  for (pugi::xml_node level : doc.child("MetagameConfig").child("Levels").children("LevelConfig")) {
    // A LocationID listed twice shares one entry and its counts are appended: two lists of five
    // give ten, which the size check in the sweep refuses.
    LevelRules& entry = rules[level.child_value("LocationID")];
    for (pugi::xml_node count : level.child("Config").child("RequiredItems").children("int"))
      entry.RequiredItems.push_back(count.text().as_int(-1));
    for (const TutorialItem& tutorial : kTutorialItems) {
      if (tutorial.LevelIndex == index) entry.TutorialItem = tutorial.Item;
    }
    ++index;
  }
  return rules;
}

// Directory order is unspecified, so the sort keeps the test order stable. The error code keeps an
// unreadable folder from throwing while the tests are still being registered; the list is then
// empty.
std::vector<std::string> LevelFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("assets/levels"), ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg")
      files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Accepts a number only if it fills the whole text: "3" passes, while "", "3px" and " 3" are
// refused. When no digits are read the value keeps what the caller put there, which is why callers
// start from -1.
bool ParseInt(std::string_view text, int* value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

void CollectNames(pugi::xml_node node, std::set<std::string>* names) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) {
      names->insert(child.name());
      CollectNames(child, names);
    }
  }
}

struct Item {
  std::string Id;
  int Difficulty;
};

class LevelArt : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelArt, FollowsTheConventions) {
  const std::string path = GetParam();
  const std::string name = std::filesystem::path(path).stem().string();

  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  ASSERT_TRUE(parsed) << path << ": " << parsed.description();
  const pugi::xml_node svg = doc.child("svg");
  ASSERT_TRUE(svg) << "root is not <svg>";
  EXPECT_EQ(svg.attribute("width").as_double(), kWidth);
  EXPECT_EQ(svg.attribute("height").as_double(), kHeight);
  EXPECT_STREQ(svg.attribute("viewBox").value(), "0 0 1280 800");

  std::set<std::string> names;
  CollectNames(svg, &names);
  for (const std::string& element : names)
    EXPECT_FALSE(HogExporter::IsRefusedElement(element)) << "uses <" << element << ">";

  // ids holds the groups seen so far, while itemVariants holds items alone. A repeated id that is
  // missing from itemVariants therefore belongs to an element, which may not have a second
  // version.
  std::set<std::string> ids, secondVersions;
  std::map<std::string, int> itemVariants;
  std::vector<Item> items;
  for (pugi::xml_node node : svg.children()) {
    // Shared definitions and what editors write beside the drawing (<metadata>, <title>)
    // are accepted here as the export accepts them.
    if (node.type() != pugi::node_element || HogExporter::IsResourceElement(node.name())) continue;
    ASSERT_STREQ(node.name(), "g") << "top-level <" << node.name() << "> is not a group";
    const std::string id = node.attribute("id").value();
    EXPECT_FALSE(id.empty()) << "a group without id";
    const std::string_view type = node.attribute("data-type").value();
    if (!ids.insert(id).second) {
      // A second group of an item's id is its second version, drawn once, with a variant of
      // its own; it takes its class from the first.
      const auto first = itemVariants.find(id);
      EXPECT_TRUE(first != itemVariants.end() && type == "item") << "id " << id << " used twice";
      EXPECT_TRUE(secondVersions.insert(id).second) << id << ": a third group of this id";
      int variant = -1;
      EXPECT_TRUE(ParseInt(node.attribute("data-variant").value(), &variant) &&
                  first != itemVariants.end() && variant != first->second)
          << id << ": a second version needs a data-variant other than the first's";
      // Leaving here keeps a second version out of items, so it counts neither towards the item
      // total nor twice in its class.
      continue;
    }
    EXPECT_TRUE(type == "item" || type == "element") << id << ": data-type \"" << type << "\"";
    int difficulty = -1, variant = -1;
    EXPECT_TRUE(ParseInt(node.attribute("data-difficulty").value(), &difficulty) &&
                difficulty >= 0 && difficulty < kClasses)
        << id << ": data-difficulty \"" << node.attribute("data-difficulty").value() << "\"";
    EXPECT_TRUE(ParseInt(node.attribute("data-variant").value(), &variant) && variant >= 0)
        << id << ": data-variant \"" << node.attribute("data-variant").value() << "\"";
    std::set<std::string_view> layers;
    for (pugi::xml_node child : node.children("g")) {
      const pugi::xml_attribute layer = child.attribute("data-layer");
      // A group without data-layer is ordinary artwork inside the item and is not checked here.
      if (!layer) continue;
      const std::string_view value = layer.value();
      EXPECT_NE(std::find(kLayers.begin(), kLayers.end(), value), kLayers.end())
          << id << ": data-layer \"" << value << "\"";
      EXPECT_TRUE(layers.insert(value).second) << id << ": two " << value << " layers";
    }
    if (type == "item") itemVariants[id] = variant;
    // The range is tested again because the expectation above does not stop the test, and
    // Difficulty later indexes perClass without a check.
    if (type == "item" && difficulty >= 0 && difficulty < kClasses)
      items.push_back({id, difficulty});
  }

  EXPECT_GE(items.size(), kMinItems);
  EXPECT_LE(items.size(), kMaxItems);
  std::array<int, kClasses> perClass{};
  for (const Item& item : items)
    ++perClass[item.Difficulty];

  // Static, so the configuration is parsed once per process and shared by the tests of all
  // pictures.
  static const std::map<std::string, LevelRules> rules = LoadRules();
  const auto found = rules.find(name);
  ASSERT_NE(found, rules.end()) << name << " is not a configured LocationID";
  const LevelRules& level = found->second;
  ASSERT_LE(level.RequiredItems.size(), size_t(kClasses));
  for (int k = 0; k < kClasses; ++k) {
    // Required even of a class the level draws zero times.
    EXPECT_GT(perClass[k], 0) << "no item of class " << k;
    if (size_t(k) < level.RequiredItems.size()) {
      EXPECT_GE(perClass[k], level.RequiredItems[k]) << "class " << k << " cannot be drawn";
    }
  }
  if (!level.TutorialItem.empty()) {
    const auto tutorial = std::find_if(items.begin(), items.end(),
                                       [&](const Item& i) { return i.Id == level.TutorialItem; });
    ASSERT_NE(tutorial, items.end()) << "tutorial item " << level.TutorialItem << " missing";
    const size_t k = size_t(tutorial->Difficulty);
    // With one item in the class and one drawn from it, the draw has no choice. If the lesson item
    // were of class 2, both perClass[2] and RequiredItems[2] would have to be 1.
    EXPECT_EQ(perClass[k], 1) << level.TutorialItem << " shares class " << k;
    ASSERT_LT(k, level.RequiredItems.size());
    EXPECT_EQ(level.RequiredItems[k], 1) << level.TutorialItem << " would not always be drawn";
  }

  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  ASSERT_NE(handle, nullptr) << (error ? error->message : "librsvg cannot load it");
  // The viewport has the size the picture itself declares, so the measured boxes come out in
  // picture pixels and compare directly with kMinItemSide.
  const RsvgRectangle viewport{0, 0, kWidth, kHeight};
  for (const Item& item : items) {
    RsvgRectangle ink{}, logical{};
    const std::string query = "#" + item.Id;
    const bool measured = rsvg_handle_get_geometry_for_layer(handle, query.c_str(), &viewport, &ink,
                                                             &logical, &error);
    EXPECT_TRUE(measured) << item.Id << ": " << (error ? error->message : "no geometry");
    // GLib expects the error to be null before it is passed to another call, so a failed item must
    // not leave its error for the next one.
    g_clear_error(&error);
    if (measured) {
      EXPECT_GE(ink.width, kMinItemSide) << item.Id;
      EXPECT_GE(ink.height, kMinItemSide) << item.Id;
    }
  }
  // The loop above uses only non-fatal expectations, so the handle is released even when items
  // fail.
  g_object_unref(handle);
}

INSTANTIATE_TEST_SUITE_P(Pictures, LevelArt, ::testing::ValuesIn(LevelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // The stem becomes part of the test name, so a picture's file name may
                           // hold only letters, digits and underscores.
                           return std::filesystem::path(info.param).stem().string();
                         });

// Every picture is a configured level and every configured level has its picture, so a picture
// left out of the playing order shows up here as well as in the sweep above.
TEST(LevelArtFolder, HoldsOnePicturePerConfiguredLevel) {
  const std::map<std::string, LevelRules> rules = LoadRules();
  EXPECT_GE(rules.size(), kMinLevels);
  // The sweep proves that each picture has a configured level; equal counts then make the match
  // one to one, as neither side can repeat a name.
  EXPECT_EQ(LevelFiles().size(), rules.size());
}

}  // namespace
