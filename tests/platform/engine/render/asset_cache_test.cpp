#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "support/temp_path.hpp"

namespace quill {
namespace {

constexpr float kStep = 1.0f / 60;

// An asset folder of its own with one small picture, ui/dot.png.
struct AssetCacheTest : ::testing::Test {
  void SetUp() override {
    dir = test::TempPath("quill_asset_cache");
    std::filesystem::create_directories(dir / "ui");
    const std::vector<uint8_t> px(4 * 4 * 4, 200);
    ASSERT_TRUE(AssetCache::EncodePng(dir / "ui" / "dot.png", px, 4, 4));
    AssetCache::Clear();
    savedAssets = Device::assetDirectory();
    Device::SetAssetDirectory(dir);
  }
  void TearDown() override {
    AssetCache::Clear();
    Device::SetAssetDirectory(savedAssets);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir, savedAssets;
};

// The cache outlives engines. A sprite the next engine finds already cached still counts as that
// engine's asset: once nobody holds it, that engine's release of unused assets drops it.
TEST_F(AssetCacheTest, EachEngineReleasesTheTexturesNobodyHoldsAnyMore) {
  {
    Engine first;
    ASSERT_NE(AssetCache::LoadSprite("ui/dot.png"), nullptr);
  }
  ASSERT_EQ(AssetCache::cachedTextureCount(), 1u) << "kept for whoever asks next";
  Engine second;
  SpritePtr sprite = AssetCache::LoadSprite("ui/dot.png");
  ASSERT_NE(sprite, nullptr);
  Resources::UnloadUnusedAssets();
  second.Tick(kStep);
  EXPECT_EQ(AssetCache::cachedTextureCount(), 1u) << "still held";
  sprite.reset();
  Resources::UnloadUnusedAssets();
  second.Tick(kStep);
  EXPECT_EQ(AssetCache::cachedTextureCount(), 0u);
}

// A level a player added names its pictures by absolute paths: a slices.xml beside them is not
// one of the game's and is never read, while the asset folder's own still is.
TEST_F(AssetCacheTest, OnlyTheAssetsOwnFoldersGiveSlices) {
  const char* slices =
      "<slices><slice name=\"dot\" left=\"1\" right=\"1\" top=\"1\" "
      "bottom=\"1\"/></slices>";
  const std::filesystem::path outside = dir / "outside";
  std::filesystem::create_directories(outside);
  std::filesystem::copy_file(dir / "ui" / "dot.png", outside / "dot.png");
  std::ofstream(outside / "slices.xml") << slices;
  std::ofstream(dir / "ui" / "slices.xml") << slices;
  const SpritePtr inside = AssetCache::LoadSprite("ui/dot.png");
  const SpritePtr fromOutside = AssetCache::LoadSprite((outside / "dot.png").string());
  ASSERT_NE(inside, nullptr);
  ASSERT_NE(fromOutside, nullptr);
  EXPECT_EQ(inside->border, (SpriteBorder{1, 1, 1, 1}));
  EXPECT_TRUE(fromOutside->border.IsZero());
}

}  // namespace
}  // namespace quill
