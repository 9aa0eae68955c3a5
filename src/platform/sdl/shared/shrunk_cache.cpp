#include "platform/sdl/shared/shrunk_cache.hpp"

#include <algorithm>
#include <tuple>

namespace quill {

namespace {

auto Tie(const ShrunkCache::Key& k) {
  return std::tie(k.texture, k.mirrored, k.from.x0, k.from.y0, k.from.x1, k.from.y1, k.width,
                  k.height);
}

}  // namespace

bool ShrunkCache::Key::operator<(const Key& o) const {
  return Tie(*this) < Tie(o);
}

size_t ShrunkCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
  for (int v : {k.mirrored, k.from.x0, k.from.y0, k.from.x1, k.from.y1, k.width, k.height})
    h = (h ^ uint64_t(uint32_t(v))) * 0x100000001B3ull;
  return size_t(h ^ (h >> 29));
}

void ShrunkCache::SetBudget(size_t bytes) {
  budget_ = bytes;
  // Copies drawn in this frame stay (the frame's held-back drawing still reads them); the
  // rest go until the copies fit.
  MakeRoom(0, frame_);
}

const blit::Image* ShrunkCache::Find(const Key& key, const blit::Image& image) {
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.image;
  }
  // Asked twice in this frame counts once: only the frame before makes it a size that stays.
  const bool again = std::binary_search(askedBefore_.begin(), askedBefore_.end(), key);
  askedNow_.push_back(key);
  if (!again) return nullptr;
  const size_t n = size_t(key.width) * size_t(key.height);
  std::vector<uint32_t> pixels;
  if (!Reuse(n, pixels)) {
    // What the frame before drew stays: taking it would only make it again next frame.
    if (!MakeRoom(n * 4, frame_ - 1)) return nullptr;
    pixels.resize(n);
    bytes_ += pixels.capacity() * 4;
  }
  Copy& copy = copies_[key];
  copy.pixels = std::move(pixels);
  copy.image = {copy.pixels.data(), key.width * 4, key.width, key.height};
  copy.lastUsed = frame_;
  // Stretched exactly as a draw of the whole would be; the draw's colour and blending follow.
  const blit::Target into{copy.pixels.data(), key.width * 4, key.width, key.height};
  blit::Draw(into, {0, 0, key.width, key.height}, {0, 0, key.width, key.height}, image, key.from,
             blit::kWhite, blit::Mode::Copy);
  return &copy.image;
}

bool ShrunkCache::Reuse(size_t n, std::vector<uint32_t>& into) {
  // The smallest buffer that holds it, so a large one stays for a large copy.
  auto best = copies_.end();
  for (auto it = copies_.begin(); it != copies_.end(); ++it) {
    const Copy& c = it->second;
    if (c.lastUsed >= frame_ - 1 || c.pixels.capacity() < n) continue;
    // Not much larger than asked either: a big buffer for a small copy would hold the budget.
    if (c.pixels.capacity() > n + n / 4) continue;
    if (best == copies_.end() || c.pixels.capacity() < best->second.pixels.capacity()) best = it;
  }
  if (best == copies_.end()) return false;
  // The bytes stay counted: the buffer is held on, by the new copy.
  into = std::move(best->second.pixels);
  copies_.erase(best);
  into.resize(n);
  return true;
}

bool ShrunkCache::MakeRoom(size_t bytes, int64_t keepFrom) {
  while (bytes_ + bytes > budget_) {
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it) {
      if (it->second.lastUsed >= keepFrom) continue;
      if (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    }
    if (oldest == copies_.end()) return false;
    Erase(oldest);
  }
  return true;
}

void ShrunkCache::Erase(std::unordered_map<Key, Copy, KeyHash>::iterator it) {
  bytes_ -= it->second.pixels.capacity() * 4;
  copies_.erase(it);
}

void ShrunkCache::EndFrame(int64_t dropAfter) {
  std::sort(askedNow_.begin(), askedNow_.end());
  askedNow_.erase(std::unique(askedNow_.begin(), askedNow_.end()), askedNow_.end());
  std::swap(askedBefore_, askedNow_);
  askedNow_.clear();
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.lastUsed < frame_ - dropAfter) {
      bytes_ -= it->second.pixels.capacity() * 4;
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

void ShrunkCache::Drop(uint64_t texture) {
  std::erase_if(copies_, [&](const auto& kv) {
    if (kv.first.texture != texture) return false;
    bytes_ -= kv.second.pixels.capacity() * 4;
    return true;
  });
  std::erase_if(askedBefore_, [texture](const Key& k) { return k.texture == texture; });
}

void ShrunkCache::Clear() {
  copies_.clear();
  askedBefore_.clear();
  askedNow_.clear();
  bytes_ = 0;
}

}  // namespace quill
