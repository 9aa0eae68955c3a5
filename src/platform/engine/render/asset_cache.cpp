#include "platform/engine/render/asset_cache.hpp"

#include <pugixml.hpp>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/image_codec.hpp"

namespace quill {

std::shared_ptr<Texture> AssetCache::DecodePng(const std::filesystem::path& file) {
  ImageCodec* codec = ImageCodec::Current();
  if (!codec) {
    Log::Error("Texture " + file.string() + " couldn't be loaded: no image codec installed");
    return nullptr;
  }
  return codec->DecodePng(file);
}

bool AssetCache::EncodePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                           int width, int height) {
  ImageCodec* codec = ImageCodec::Current();
  if (!codec) {
    Log::Error("Picture " + file.string() + " couldn't be written: no image codec installed");
    return false;
  }
  return codec->EncodePng(file, rgba, width, height);
}

void AssetCache::EnsureReleaser() {
  Engine* e = Engine::Current();
  // The token lives inside the engine's releaser, so it expires with that engine, even when
  // the next engine is built at the same address.
  if (!e || (e == releaserEngine_ && !releaserToken_.expired())) return;
  auto token = std::make_shared<int>(0);
  // The cache keeps only a weak reference. Once this function returns, the lambda handed to the
  // engine holds the strong one, so the token dies with the releaser.
  releaserToken_ = token;
  releaserEngine_ = e;
  e->AddAssetReleaser([token] { ReleaseUnused(); });
}

std::shared_ptr<const Texture> AssetCache::LoadTexture(const std::string& path) {
  EnsureReleaser();
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto tex = DecodePng(Device::assetDirectory() / path);
  // A failed decode isn't stored, so the next request for the same path tries the file again.
  if (tex) textures_[path] = tex;
  return tex;
}

SpriteBorder AssetCache::BorderFor(const std::string& path) {
  const std::filesystem::path p(path);
  // A picture named by an absolute path lies outside the assets (a level a player added): no
  // file of its folder is read as the game's own slices.
  if (p.is_absolute()) return {};
  const std::string folder = p.parent_path().string();
  auto it = slices_.find(folder);
  if (it == slices_.end()) {
    std::map<std::string, SpriteBorder> borders;
    const auto file = Device::assetDirectory() / folder / "slices.xml";
    pugi::xml_document doc;
    if (std::filesystem::exists(file)) {
      if (auto res = doc.load_file(file.string().c_str()); !res) {
        Log::Error("Slices " + file.string() + " couldn't be read: " + res.description());
      }
      for (auto s : doc.child("slices").children("slice")) {
        borders[s.attribute("name").as_string()] = {
            s.attribute("left").as_float(), s.attribute("bottom").as_float(),
            s.attribute("right").as_float(), s.attribute("top").as_float()};
      }
    }
    it = slices_.emplace(folder, std::move(borders)).first;
  }
  auto b = it->second.find(p.stem().string());
  return b == it->second.end() ? SpriteBorder{} : b->second;
}

SpritePtr AssetCache::LoadSprite(const std::string& path) {
  // A sprite cached under an earlier engine is an asset of this one too.
  EnsureReleaser();
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  auto tex = LoadTexture(path);
  if (!tex) return nullptr;
  SpritePtr sprite = Sprite::Whole(tex, BorderFor(path));
  sprites_[path] = sprite;
  return sprite;
}

void AssetCache::ReleaseUnused() {
  // A count of 1 means only the map holds the entry. Sprites must go first: a cached sprite holds
  // its texture, which would otherwise still count 2 and survive this pass.
  std::erase_if(sprites_, [](const auto& kv) { return kv.second.use_count() == 1; });
  std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void AssetCache::Clear() {
  textures_.clear();
  sprites_.clear();
  slices_.clear();
  // With engine and token forgotten, the next load registers a releaser again, even under the same
  // engine.
  releaserEngine_ = nullptr;
  releaserToken_.reset();
}

}  // namespace quill
