#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/sprite.hpp"

namespace quill {

class Engine;

// Textures decoded from PNG files under the asset directory, shared while anyone holds them.
// Sprites of a folder take their nine-slice borders from that folder's slices.xml (one
// <slice name="file stem" left=".." right=".." top=".." bottom=".."/> per sliced picture).
// Resources.UnloadUnusedAssets drops every texture nobody holds any more.
class AssetCache {
 public:
  // "ui/panel.png" below Device::assetDirectory(); nullptr (and a log line) when unreadable.
  static std::shared_ptr<const Texture> LoadTexture(const std::string& path);
  // The whole texture as a sprite with its borders from slices.xml. An absolute path names a
  // picture outside the assets, which has no borders.
  static SpritePtr LoadSprite(const std::string& path);
  // Decodes a PNG file anywhere (tests, tools).
  static std::shared_ptr<Texture> DecodePng(const std::filesystem::path& file);
  // Writes RGBA bytes (top row first) as a PNG file; false with a log line on failure.
  static bool EncodePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                        int width, int height);

  static size_t cachedTextureCount() { return textures_.size(); }
  static void ReleaseUnused();
  // Forgets everything (a new engine, a new asset directory).
  static void Clear();

 private:
  static void EnsureReleaser();
  static SpriteBorder BorderFor(const std::string& path);

  static inline std::map<std::string, std::shared_ptr<const Texture>> textures_;
  static inline std::map<std::string, SpritePtr> sprites_;
  static inline std::map<std::string, std::map<std::string, SpriteBorder>> slices_;
  static inline Engine* releaserEngine_ = nullptr;
  static inline std::weak_ptr<int> releaserToken_;
};

}  // namespace quill
