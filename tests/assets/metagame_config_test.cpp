// Sweeps the authored configuration against the pictures, the shop and the sandbox store.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "app/config/kind_mix.hpp"
#include "differences/difference_kind.hpp"

namespace {

// Reads the XML and JSON files straight from the source tree and checks them against each other
// and against the expectations written down here. Levels become LevelStep values in playing order
// and pictures become PictureItem values; CanDraw brings the two together by searching for items
// that can supply a level's mix. The words for difference kinds go through the game's own parsers,
// so a word they refuse shows up here. Each test loads its own documents and shares no state with
// the others, so they can run in any order.
std::string SourcePath(std::string_view relative) {
  return std::string(QUILLMERE_SOURCE_DIR) + "/" + std::string(relative);
}

// The returned node is a handle into doc, so doc must outlive it and must not be loaded again
// while it is in use. A failed load is recorded without stopping the test, and the null node that
// comes back simply has no children. Loops over it then do nothing, which is why several callers
// also check for a node or a count.
pugi::xml_node LoadRoot(pugi::xml_document& doc, std::string_view relative, const char* root) {
  const std::string path = SourcePath(relative);
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  EXPECT_TRUE(parsed) << path << ": " << parsed.description();
  return doc.child(root);
}

// The reader matches elements by name, but authors keep the declared order so files diff well.
constexpr std::array<std::string_view, 21> kFieldOrder = {
    "LevelTime",
    "AddExtraTime",
    "MissclickCount",
    "SubMissclickTime",
    "MinBannerLevel",
    "LosesForAds",
    "FreeHint",
    "TutorialLevels",
    "TutorialLevelTime",
    "MaxInvite",
    "HintForInvite",
    "DurationBetweenAds",
    "_StableVersionAppStore",
    "_StableVersionGooglePlay",
    "_LastContentVersionAppStore",
    "_LastContentVersionGooglePlay",
    "InterstitialConfig",
    "Products",
    "Levels",
    "RateFirstLevel",
    "RateEachLevel",
};

// Walks the fields and kFieldOrder together, with next moving only forward, so a field may be left
// out but not repeated or put back. LevelTime followed by MissclickCount takes next from 0 to 1
// and then past AddExtraTime to 3; an AddExtraTime after that finds no match, runs next to 21 and
// fails.
TEST(MetagameConfig, FieldsAppearInDeclaredOrder) {
  pugi::xml_document doc;
  const pugi::xml_node config = LoadRoot(doc, "assets/config/metagame.xml", "MetagameConfig");
  ASSERT_TRUE(config);
  size_t next = 0;
  for (pugi::xml_node field : config.children()) {
    const std::string_view name = field.name();
    while (next < kFieldOrder.size() && kFieldOrder[next] != name) {
      ++next;
    }
    ASSERT_LT(next, kFieldOrder.size()) << "unknown or out-of-order field <" << name << ">";
    ++next;
  }
}

TEST(MetagameConfig, InterstitialsStartFromTheSecondLevel) {
  pugi::xml_document doc;
  const pugi::xml_node ads =
      LoadRoot(doc, "assets/config/metagame.xml", "MetagameConfig").child("InterstitialConfig");
  EXPECT_STREQ(ads.child_value("Enabled"), "true");
  // The default of -1 makes a missing element fail instead of passing for a real level.
  EXPECT_EQ(ads.child("MinPlayerLevel").text().as_int(-1), 2);
}

// The tap lessons of the first two levels are written for these pictures.
constexpr std::array<std::string_view, 2> kTutorialLocations = {"Kitchen", "Garden"};
constexpr int kClasses = 5;
constexpr int kDifferences = 5;

// Sum of the classes drawn: the higher, the smaller and subtler the differences to find.
int DrawWeight(const std::vector<int>& counts) {
  // One of each class gives 0 + 1 + 2 + 3 + 4 = 10. Moving one draw from class 0 to class 1, as in
  // {0, 2, 1, 1, 1}, gives 11, so a step of one class is a step of one in weight.
  int weight = 0;
  for (size_t k = 0; k < counts.size(); ++k) {
    weight += int(k) * counts[k];
  }
  return weight;
}

// One step of difficulty: a class drawn one higher, or one difference of a subtle kind.
struct LevelStep {
  std::string LocationID;
  std::vector<int> RequiredItems;
  quill::KindMix Mix;
  float TimeBonus = 0;

  // Counts differences, not kinds: three missing and two moved give 2. Any word other than
  // "missing" counts as subtle, even one the game has no kind for.
  int Subtle() const {
    int subtle = 0;
    for (const quill::KindCount& count : Mix.Counts)
      if (count.Kind != "missing") subtle += count.Count;
    return subtle;
  }
  // Both parts use the same unit, so a level may climb through a higher class or a subtler kind. A
  // draw of weight 10 with two subtle differences has difficulty 12.
  int Difficulty() const { return DrawWeight(RequiredItems) + Subtle(); }
};

// Keeps the document order, which is the playing order; the tests use the index as the level's
// place.
std::vector<LevelStep> LoadSteps(pugi::xml_document& doc) {
  std::vector<LevelStep> steps;
  const pugi::xml_node levels =
      LoadRoot(doc, "assets/config/metagame.xml", "MetagameConfig").child("Levels");
  for (pugi::xml_node level : levels.children("LevelConfig")) {
    LevelStep& step = steps.emplace_back();
    step.LocationID = level.child_value("LocationID");
    const pugi::xml_node config = level.child("Config");
    for (pugi::xml_node count : config.child("RequiredItems").children("int"))
      step.RequiredItems.push_back(count.text().as_int(-1));
    // A level without a Kinds element passes empty text to the parser, and the tests take an empty
    // Counts to mean that the level sets no mix.
    step.Mix = quill::KindMix::Parse(config.child_value("Kinds"));
    step.TimeBonus = config.child("TimeBonus").text().as_float(0);
  }
  return steps;
}

TEST(MetagameConfig, TutorialsComeFirstAndEveryLocationOnce) {
  pugi::xml_document doc;
  const std::vector<LevelStep> entries = LoadSteps(doc);
  // Stops here if there are too few levels, since the loop below indexes entries without a check.
  ASSERT_GE(entries.size(), kTutorialLocations.size());
  for (size_t i = 0; i < kTutorialLocations.size(); ++i) {
    EXPECT_EQ(entries[i].LocationID, kTutorialLocations[i]) << "level " << i;
  }
  std::set<std::string> seen;
  for (const LevelStep& entry : entries) {
    EXPECT_FALSE(entry.LocationID.empty());
    EXPECT_TRUE(seen.insert(entry.LocationID).second) << entry.LocationID << " listed twice";
  }
}

TEST(MetagameConfig, LevelsDrawFiveDifferencesAndGrowHarder) {
  pugi::xml_document doc;
  const pugi::xml_node levels =
      LoadRoot(doc, "assets/config/metagame.xml", "MetagameConfig").child("Levels");
  std::vector<int> weights;
  size_t index = 0;
  for (pugi::xml_node level : levels.children("LevelConfig")) {
    const std::string id = level.child_value("LocationID");
    const pugi::xml_node config = level.child("Config");
    EXPECT_STREQ(config.child_value("GameType"), "Differences") << id;
    EXPECT_EQ(config.child("RequiredPairsItems").text().as_int(-1), kDifferences) << id;
    std::vector<int> counts;
    for (pugi::xml_node count : config.child("RequiredItems").children("int")) {
      // An empty count reads as -1 and fails the check for negative counts below, so it cannot
      // pass for a class that is deliberately not drawn.
      counts.push_back(count.text().as_int(-1));
    }
    ASSERT_EQ(counts.size(), size_t(kClasses)) << id;
    int total = 0;
    for (int count : counts) {
      EXPECT_GE(count, 0) << id;
      total += count;
    }
    EXPECT_EQ(total, kDifferences) << id;
    // The lessons point at one item of a class drawn once, so the tutorials draw one of each.
    if (index < kTutorialLocations.size()) {
      // Five classes drawn once each also make up the five differences, so the lessons fix the
      // starting weight at 10.
      EXPECT_EQ(counts, std::vector<int>(kClasses, 1)) << id;
    }
    if (!weights.empty()) {
      // Together with the upper bound this allows a rise of 0 or 1 from one level to the next: 10,
      // 10, 11, 12 passes, while 10 followed by 12 or 11 followed by 10 fails.
      EXPECT_GE(DrawWeight(counts), weights.back()) << id << " is easier than the level before";
      // One class moved up at a time keeps the step gentle.
      EXPECT_LE(DrawWeight(counts), weights.back() + 1) << id << " jumps ahead";
    }
    weights.push_back(DrawWeight(counts));
    ++index;
  }
  ASSERT_FALSE(weights.empty());
  // With no step down allowed above, comparing the two ends is enough to show that the weight
  // rises somewhere.
  EXPECT_GT(weights.back(), weights.front()) << "the last level is no harder than the first";
}

// Subtler kinds and smaller items come in one step at a time, with time for each step; the
// lessons keep their plain draw and countdown.
TEST(MetagameConfig, TheCurveClimbsOneStepAtATimeAndPaysForEachInTime) {
  constexpr float kSecondsPerStep = 5;
  pugi::xml_document doc;
  const std::vector<LevelStep> steps = LoadSteps(doc);
  ASSERT_GT(steps.size(), kTutorialLocations.size());
  // The first lesson sets the zero point of the curve; both the lessons' difficulty and the time
  // bonuses are measured from it.
  const int start = steps[0].Difficulty();
  // The highest difficulty reached so far, not that of the previous level. Measuring against it
  // allows a breather of one step but no slow slide: after 14, levels of 13 and 13 pass, but 13
  // and then 12 fails.
  int hardest = start;
  for (size_t i = 0; i < steps.size(); ++i) {
    const LevelStep& step = steps[i];
    const std::string& id = step.LocationID;
    // The message is built only when the expectation fails, so Problems[0] is not read while the
    // list is empty.
    EXPECT_TRUE(step.Mix.Problems.empty()) << id << ": " << step.Mix.Problems[0];
    if (i < kTutorialLocations.size()) {
      EXPECT_TRUE(step.Mix.Counts.empty()) << id << ": the lessons draw no mix";
      EXPECT_EQ(step.TimeBonus, 0) << id;
      EXPECT_EQ(step.Difficulty(), start) << id;
      continue;
    }
    // A level without a mix draws as its items allow: it has no fixed place on the curve but
    // keeps the countdown of the place it stands in.
    if (step.Mix.Counts.empty()) {
      // Paid for by the hardest level so far: with a start of 10 and a peak of 13, such a level
      // must give 15 seconds.
      EXPECT_EQ(step.TimeBonus, kSecondsPerStep * float(hardest - start)) << id;
      continue;
    }
    // A kind listed with a count of zero adds no variety and is left out.
    int kinds = 0;
    for (const quill::KindCount& count : step.Mix.Counts)
      kinds += count.Count > 0 ? 1 : 0;
    EXPECT_GE(kinds, 2) << id << " draws a single kind";
    EXPECT_EQ(step.Mix.Total(), kDifferences) << id;
    EXPECT_LE(step.Difficulty(), hardest + 1) << id << " jumps more than one step ahead";
    EXPECT_GE(step.Difficulty(), hardest - 1) << id << " falls back more than one step";
    // Paid by the level's own difficulty, so a breather gives less time than the peak before it:
    // 12 from a start of 10 gives 10 seconds. Changing a level's classes or mix therefore means
    // changing its TimeBonus too.
    EXPECT_EQ(step.TimeBonus, kSecondsPerStep * float(step.Difficulty() - start)) << id;
    // Raised only after the checks, otherwise a level would be compared with itself and any jump
    // would pass.
    hardest = std::max(hardest, step.Difficulty());
  }
  const LevelStep& last = steps.back();
  // Compares the last level with the first one after the lessons, as the lessons have no mix and
  // would make the comparison too easy.
  EXPECT_GT(last.Subtle(), steps[kTutorialLocations.size()].Subtle())
      << "the share of subtle kinds does not grow";
}

// Kinds holds words instead of flags so that it can be compared directly with the words in a
// level's mix. Class is -1 when the picture gives none, and CanDraw then passes the item over.
struct PictureItem {
  int Class = 0;
  std::set<std::string> Kinds;
};

// One entry per item; a second version of an item (a second group of its id) lets it be a
// variant, as the import reads it.
std::vector<PictureItem> LoadItems(const std::string& locationID) {
  std::vector<PictureItem> items;
  // Maps to an index because items grows while the groups are read, and a pointer into it would
  // not survive a reallocation.
  std::map<std::string, size_t> byId;
  pugi::xml_document doc;
  const pugi::xml_node svg = LoadRoot(doc, "assets/levels/" + locationID + ".svg", "svg");
  for (pugi::xml_node g : svg.children("g")) {
    if (std::string_view(g.attribute("data-type").value()) != "item") continue;
    const std::string id = g.attribute("id").value();
    if (const auto first = byId.find(id); first != byId.end()) {
      // The class and the other kinds stay those of the first group; the second adds nothing but
      // this kind.
      items[first->second].Kinds.insert(quill::ToString(quill::DifferenceKind::Variant));
      continue;
    }
    byId[id] = items.size();
    PictureItem& item = items.emplace_back();
    item.Class = g.attribute("data-difficulty").as_int(-1);
    const std::string words = g.attribute("data-kinds").value();
    std::string unknown;
    const std::optional<quill::DifferenceKinds> kinds = quill::ParseDifferenceKinds(words, unknown);
    EXPECT_TRUE(kinds) << locationID << ": " << unknown;
    // If the words cannot be parsed, the failure is already recorded and the item goes on as one
    // that can only be missing, so the rest of the picture is still read.
    for (const quill::DifferenceKind kind : quill::KindsOf(kinds.value_or(quill::kOnlyMissing)))
      item.Kinds.insert(quill::ToString(kind));
  }
  return items;
}

// Whether the items can take the asked kinds, one item each, within each class's count.
bool CanDraw(const std::vector<PictureItem>& items, std::vector<int>& room, std::vector<bool>& used,
             const std::vector<std::string>& asked, size_t next) {
  // Fills the asked kinds one after another and backtracks when a later one finds no item. Suppose
  // a vase can be missing or moved, a cup only missing, and "missing, moved" is asked: the vase
  // first takes missing, moved then finds nothing, so the choice is undone, the cup takes missing
  // and the vase moved. Simply taking the first fitting item would wrongly report that the level
  // cannot be drawn.
  if (next == asked.size()) return true;
  for (size_t i = 0; i < items.size(); ++i) {
    const int k = items[i].Class;
    // The test for a negative class must come before the cast, which would turn -1 into a huge
    // index.
    if (used[i] || k < 0 || size_t(k) >= room.size() || room[size_t(k)] <= 0 ||
        !items[i].Kinds.contains(asked[next]))
      continue;
    used[i] = true;
    --room[size_t(k)];
    if (CanDraw(items, room, used, asked, next + 1)) return true;
    // Both marks are put back so that the next candidate sees the state this call started with.
    // After a success they stay set, so room and used cannot serve a second search.
    used[i] = false;
    ++room[size_t(k)];
  }
  return false;
}

// Each level's mix of the kinds the game draws can be met by its picture's items in the
// classes it draws, so no level falls back at run time. (A kind the game does not draw yet is
// drawn as the items allow, with a warning.)
TEST(MetagameConfig, EveryPictureCanMeetItsLevelsMix) {
  pugi::xml_document doc;
  for (const LevelStep& step : LoadSteps(doc)) {
    std::vector<std::string> asked;
    for (const quill::KindCount& count : step.Mix.Counts) {
      if (!quill::DifferenceKindNamed(count.Kind)) continue;
      // A count is spread into single requests, as CanDraw gives each entry an item of its own:
      // moved with a count of 2 becomes two entries.
      asked.insert(asked.end(), size_t(count.Count), count.Kind);
    }
    const std::vector<PictureItem> items = LoadItems(step.LocationID);
    // A copy, since the search uses up the counts. A level without a mix asks for nothing and
    // passes at once.
    std::vector<int> room = step.RequiredItems;
    std::vector<bool> used(items.size(), false);
    EXPECT_TRUE(CanDraw(items, room, used, asked, 0))
        << step.LocationID << " cannot draw " << step.Mix.Total() << " as asked";
  }
}

// Most differences can come in more than one way, so a level's mix has items to choose from
// and the same picture plays differently next time.
TEST(MetagameConfig, AtLeastHalfOfAllItemsAllowMoreThanOneKind) {
  size_t items = 0;
  size_t several = 0;
  for (const auto& file : std::filesystem::directory_iterator(SourcePath("assets/levels"))) {
    if (file.path().extension() != ".svg") continue;
    for (const PictureItem& item : LoadItems(file.path().stem().string())) {
      ++items;
      // A second version was merged into its item by LoadItems, so it raises the number of kinds
      // and not the number of items.
      several += item.Kinds.size() > 1 ? 1 : 0;
    }
  }
  ASSERT_GT(items, 0u);
  // Doubling avoids the rounding of an integer half: of 13 items, 7 pass with 14 >= 13 and 6 fail
  // with 12.
  EXPECT_GE(2 * several, items) << several << " of " << items << " items";
}

// The pictures are drawn alongside this file; until every one lands this sweep names the gaps.
TEST(MetagameConfig, EveryLocationHasItsPicture) {
  pugi::xml_document doc;
  const pugi::xml_node levels =
      LoadRoot(doc, "assets/config/metagame.xml", "MetagameConfig").child("Levels");
  for (pugi::xml_node level : levels.children("LevelConfig")) {
    const std::string id = level.child_value("LocationID");
    EXPECT_TRUE(std::filesystem::is_regular_file(SourcePath("assets/levels/" + id + ".svg")))
        << "no picture for " << id;
  }
}

struct ExpectedProduct {
  std::string_view Id;
  std::string_view Kind;
  std::string_view StoreKind;
  int Hints;
};

// Compared by position, so the order must be that of the ProductConfig entries in metagame.xml.
// Adding a product means adding a row here at the same place.
constexpr std::array<ExpectedProduct, 6> kProducts = {{
    {"remove_ads", "NonConsumable", "non-consumable", 0},
    {"hint_pack_1", "Consumable", "consumable", 5},
    {"hint_pack_2", "Consumable", "consumable", 10},
    {"hint_pack_3", "Consumable", "consumable", 25},
    {"hint_pack_4", "Consumable", "consumable", 50},
    {"hint_pack_5", "Consumable", "consumable", 100},
}};

TEST(MetagameConfig, ProductsMatchTheShopAndGrantTheirHints) {
  pugi::xml_document doc;
  const pugi::xml_node products =
      LoadRoot(doc, "assets/config/metagame.xml", "MetagameConfig").child("Products");
  std::vector<pugi::xml_node> entries;
  for (pugi::xml_node product : products.children("ProductConfig")) {
    entries.push_back(product);
  }
  ASSERT_EQ(entries.size(), kProducts.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const ExpectedProduct& want = kProducts[i];
    const pugi::xml_node product = entries[i];
    EXPECT_EQ(std::string_view(product.child_value("ID")), want.Id);
    EXPECT_EQ(std::string_view(product.child_value("IAPProductType")), want.Kind) << want.Id;
    // Summed over the grants, so a pack may be split: 10 and 15 count as 25. A product without
    // Resources gives 0, as remove_ads must.
    int hints = 0;
    for (pugi::xml_node grant : product.child("Resources").children()) {
      EXPECT_STREQ(grant.name(), "DifferenceResourceNameConfig") << want.Id;
      EXPECT_STREQ(grant.child_value("Name"), "Hint") << want.Id;
      hints += grant.child("Count").text().as_int(0);
    }
    EXPECT_EQ(hints, want.Hints) << want.Id;
  }
}

constexpr std::array<std::string_view, 6> kCurrencies = {"USD", "EUR", "GBP", "JPY", "KRW", "CHF"};

TEST(StoreCatalogue, EveryConfiguredProductHasAPriceInEveryCurrency) {
  // Two documents, because nodes of both files are in use at once and loading the second file into
  // the first document would destroy its nodes.
  pugi::xml_document config_doc;
  pugi::xml_document store_doc;
  const pugi::xml_node products =
      LoadRoot(config_doc, "assets/config/metagame.xml", "MetagameConfig").child("Products");
  const pugi::xml_node store = LoadRoot(store_doc, "assets/config/store.xml", "store");
  ASSERT_TRUE(store);

  size_t checked = 0;
  for (pugi::xml_node product : products.children("ProductConfig")) {
    const std::string id = product.child_value("ID");
    // The store lists products under this prefix while the configuration leaves it out:
    // hint_pack_1 is looked up as quillmere.hint_pack_1.
    const std::string store_id = "quillmere." + id;
    const pugi::xml_node entry = store.find_child_by_attribute("product", "id", store_id.c_str());
    ASSERT_TRUE(entry) << store_id << " missing from store.xml";
    const bool consumable = std::string_view(product.child_value("IAPProductType")) == "Consumable";
    EXPECT_STREQ(entry.attribute("kind").value(), consumable ? "consumable" : "non-consumable")
        << store_id;
    EXPECT_NE(std::string_view(entry.attribute("title").value()), "") << store_id;

    for (std::string_view currency : kCurrencies) {
      const pugi::xml_node price =
          entry.find_child_by_attribute("price", "currency", std::string(currency).c_str());
      ASSERT_TRUE(price) << store_id << " has no " << currency << " price";
      const std::string text = price.child_value();
      const double value = price.text().as_double(-1);
      EXPECT_GT(value, 0.0) << store_id << " " << currency << ": " << text;
      // Yen and won prices are whole; the others carry two decimals as the store writes them.
      if (currency == "JPY" || currency == "KRW") {
        EXPECT_EQ(text.find('.'), std::string::npos) << store_id << ": " << text;
      } else {
        const size_t dot = text.find('.');
        // The length from the point to the end counts the point itself, so two decimals make 3:
        // "4.99" gives 4 - 1 = 3, while "4.9" gives 2 and fails.
        EXPECT_TRUE(dot != std::string::npos && text.size() - dot == 3)
            << store_id << " " << currency << ": " << text;
      }
    }
    ++checked;
  }
  // Catches a configuration that did not load or has no products, where the loop above would have
  // checked nothing.
  EXPECT_EQ(checked, kProducts.size());
}

TEST(StoreCatalogue, EveryLocaleMapsToAPricedCurrency) {
  pugi::xml_document doc;
  const pugi::xml_node locales = LoadRoot(doc, "assets/config/store.xml", "store").child("locales");
  ASSERT_TRUE(locales);
  const std::set<std::string_view> priced(kCurrencies.begin(), kCurrencies.end());
  // The default currency needs a price like those of the listed locales, so it is checked apart
  // from them.
  EXPECT_TRUE(priced.contains(locales.attribute("default").value()));
  std::set<std::string> seen;
  for (pugi::xml_node locale : locales.children("locale")) {
    const std::string name = locale.attribute("name").value();
    EXPECT_TRUE(seen.insert(name).second) << "locale " << name << " listed twice";
    EXPECT_TRUE(priced.contains(locale.attribute("currency").value())) << name;
  }
  EXPECT_FALSE(seen.empty());
}

TEST(RemoteConfigExample, UsesOnlyKeysTheGameReads) {
  // Names are matched exactly, including case. The version keys stand without the leading
  // underscore that their fields carry in metagame.xml.
  const std::set<std::string> known = {"RateFirstLevel",
                                       "RateEachLevel",
                                       "AddExtraTime",
                                       "MissclickCount",
                                       "SubMissclickTime",
                                       "MinBannerLevel",
                                       "LevelTime",
                                       "LosesForAds",
                                       "FreeHint",
                                       "TutorialLevels",
                                       "TutorialLevelTimee",
                                       "MinPlayerLevel",
                                       "DurationBetweenAds",
                                       "StableVersionAppStore",
                                       "StableVersionGooglePlay",
                                       "LastContentVersionAppStore",
                                       "LastContentVersionGooglePlay"};
  std::ifstream in(SourcePath("assets/config/remote_config.example.json"));
  ASSERT_TRUE(in.good());
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an object and
  // so fails the next check instead of throwing.
  const nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(values.is_object());
  EXPECT_FALSE(values.empty());
  for (const auto& item : values.items()) {
    EXPECT_TRUE(known.contains(item.key())) << "the game never reads \"" << item.key() << "\"";
  }
}

}  // namespace
