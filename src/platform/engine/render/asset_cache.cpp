#include "platform/engine/render/asset_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace quill {

std::shared_ptr<Texture> AssetCache::DecodePng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    Log::Error("Texture " + file.string() + " couldn't be loaded: " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Texture " + file.string() + " couldn't be converted: " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> px(size_t(rgba->w) * size_t(rgba->h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
    std::copy(row, row + size_t(rgba->w) * 4, px.begin() + size_t(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h, std::move(px), file.stem().string());
  SDL_FreeSurface(rgba);
  return tex;
}

bool AssetCache::EncodePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                           int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Picture " + file.string() + " couldn't be made: " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("Picture " + file.string() + " couldn't be written: " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

void AssetCache::EnsureReleaser() {
  Engine* e = Engine::Current();
  // The token lives inside the engine's releaser, so it expires with that engine, even when
  // the next engine is built at the same address.
  if (!e || (e == releaserEngine_ && !releaserToken_.expired())) return;
  auto token = std::make_shared<int>(0);
  releaserToken_ = token;
  releaserEngine_ = e;
  e->AddAssetReleaser([token] { ReleaseUnused(); });
}

std::shared_ptr<const Texture> AssetCache::LoadTexture(const std::string& path) {
  EnsureReleaser();
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto tex = DecodePng(Device::assetDirectory() / path);
  if (tex) textures_[path] = tex;
  return tex;
}

SpriteBorder AssetCache::BorderFor(const std::string& path) {
  const std::filesystem::path p(path);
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
  std::erase_if(sprites_, [](const auto& kv) { return kv.second.use_count() == 1; });
  std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void AssetCache::Clear() {
  textures_.clear();
  sprites_.clear();
  slices_.clear();
  releaserEngine_ = nullptr;
  releaserToken_.reset();
}

}  // namespace quill
