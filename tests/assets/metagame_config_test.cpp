// Sweeps the authored configuration against the pictures, the shop and the sandbox store.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace {

std::string SourcePath(std::string_view relative) {
  return std::string(QUILLMERE_SOURCE_DIR) + "/" + std::string(relative);
}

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
  EXPECT_EQ(ads.child("MinPlayerLevel").text().as_int(-1), 2);
}

// The tap lessons of the first two levels are written for these pictures.
constexpr std::array<std::string_view, 2> kTutorialLocations = {"Kitchen", "Garden"};
constexpr int kClasses = 5;
constexpr int kDifferences = 5;

struct LevelEntry {
  std::string LocationID;
  std::vector<int> RequiredItems;
};

std::vector<LevelEntry> LoadLevels(pugi::xml_document& doc) {
  std::vector<LevelEntry> entries;
  const pugi::xml_node levels =
      LoadRoot(doc, "assets/config/metagame.xml", "MetagameConfig").child("Levels");
  for (pugi::xml_node level : levels.children("LevelConfig")) {
    LevelEntry& entry = entries.emplace_back();
    entry.LocationID = level.child_value("LocationID");
    for (pugi::xml_node count : level.child("Config").child("RequiredItems").children("int")) {
      entry.RequiredItems.push_back(count.text().as_int(-1));
    }
  }
  return entries;
}

// Sum of the classes drawn: the higher, the smaller and subtler the differences to find.
int DrawWeight(const std::vector<int>& counts) {
  int weight = 0;
  for (size_t k = 0; k < counts.size(); ++k) {
    weight += int(k) * counts[k];
  }
  return weight;
}

TEST(MetagameConfig, TutorialsComeFirstAndEveryLocationOnce) {
  pugi::xml_document doc;
  const std::vector<LevelEntry> entries = LoadLevels(doc);
  ASSERT_GE(entries.size(), kTutorialLocations.size());
  for (size_t i = 0; i < kTutorialLocations.size(); ++i) {
    EXPECT_EQ(entries[i].LocationID, kTutorialLocations[i]) << "level " << i;
  }
  std::set<std::string> seen;
  for (const LevelEntry& entry : entries) {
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
      EXPECT_EQ(counts, std::vector<int>(kClasses, 1)) << id;
    }
    if (!weights.empty()) {
      EXPECT_GE(DrawWeight(counts), weights.back()) << id << " is easier than the level before";
      // One class moved up at a time keeps the step gentle.
      EXPECT_LE(DrawWeight(counts), weights.back() + 1) << id << " jumps ahead";
    }
    weights.push_back(DrawWeight(counts));
    ++index;
  }
  ASSERT_FALSE(weights.empty());
  EXPECT_GT(weights.back(), weights.front()) << "the last level is no harder than the first";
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
  pugi::xml_document config_doc;
  pugi::xml_document store_doc;
  const pugi::xml_node products =
      LoadRoot(config_doc, "assets/config/metagame.xml", "MetagameConfig").child("Products");
  const pugi::xml_node store = LoadRoot(store_doc, "assets/config/store.xml", "store");
  ASSERT_TRUE(store);

  size_t checked = 0;
  for (pugi::xml_node product : products.children("ProductConfig")) {
    const std::string id = product.child_value("ID");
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
        EXPECT_TRUE(dot != std::string::npos && text.size() - dot == 3)
            << store_id << " " << currency << ": " << text;
      }
    }
    ++checked;
  }
  EXPECT_EQ(checked, kProducts.size());
}

TEST(StoreCatalogue, EveryLocaleMapsToAPricedCurrency) {
  pugi::xml_document doc;
  const pugi::xml_node locales = LoadRoot(doc, "assets/config/store.xml", "store").child("locales");
  ASSERT_TRUE(locales);
  const std::set<std::string_view> priced(kCurrencies.begin(), kCurrencies.end());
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
  const nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(values.is_object());
  EXPECT_FALSE(values.empty());
  for (const auto& item : values.items()) {
    EXPECT_TRUE(known.contains(item.key())) << "the game never reads \"" << item.key() << "\"";
  }
}

}  // namespace
