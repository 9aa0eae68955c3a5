#include "platform/sdl/shared/frame_damage.hpp"

#include <algorithm>
#include <cstring>

namespace quill {

namespace {

// Past this many draws come and gone the frame is drawn whole: a new screen (a zoom moves every
// layer), not a change, and the search for what stayed would cost more than it spares.
constexpr int kMaxChanges = 64;
// Two rectangles are drawn as one when that adds no more than this many pixels.
constexpr int64_t kMergeSlack = 4096;
// More rectangles than this cost more to go through than the pixels they spare.
constexpr size_t kMaxRects = 48;

int64_t Area(const blit::Box& b) {
  return b.empty() ? 0 : int64_t(b.width()) * b.height();
}
bool Overlap(const blit::Box& a, const blit::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
bool Contains(const blit::Box& outer, const blit::Box& inner) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}
blit::Box Union(const blit::Box& a, const blit::Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

bool DrawKey::operator==(const DrawKey& o) const {
  if (kind != o.kind || blend != o.blend || what != o.what || generation != o.generation ||
      clip.x0 != o.clip.x0 || clip.y0 != o.clip.y0 || clip.x1 != o.clip.x1 ||
      clip.y1 != o.clip.y1) {
    return false;
  }
  for (int i = 0; i < 16; ++i) {
    if (numbers[i] != o.numbers[i]) return false;
  }
  return true;
}

void FrameDamage::Begin() {
  std::swap(before_, now_);
  now_.clear();
  haveBefore_ = haveNow_;
  haveNow_ = false;
}

void FrameDamage::Add(const DrawKey& key, blit::Box bounds, bool local) {
  // A hash first, so most draws that differ differ at the first comparison.
  uint64_t h = key.what * 0x9E3779B97F4A7C15ull ^ key.generation ^ uint64_t(key.kind) << 56 ^
               uint64_t(key.blend) << 48;
  for (float f : key.numbers) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 0x100000001B3ull;
  }
  for (int v : {key.clip.x0, key.clip.y0, key.clip.x1, key.clip.y1})
    h = (h ^ uint32_t(v)) * 0x100000001B3ull;
  now_.push_back({key, bounds, local, h});
}

void FrameDamage::Forget() {
  haveBefore_ = haveNow_ = false;
  before_.clear();
}

int64_t FrameDamage::area() const {
  int64_t n = 0;
  for (const blit::Box& r : rects_)
    n += Area(r);
  return n;
}

bool FrameDamage::Match(int maxChanges) {
  const int n = int(before_.size()), m = int(now_.size());
  keptBefore_.assign(size_t(n), 0);
  keptNow_.assign(size_t(m), 0);
  // Most frames change little: the equal ends need no search.
  int head = 0;
  const auto equal = [](const Entry& a, const Entry& b) {
    return a.hash == b.hash && a.key == b.key;
  };
  while (head < n && head < m && equal(before_[size_t(head)], now_[size_t(head)])) {
    keptBefore_[size_t(head)] = keptNow_[size_t(head)] = 1;
    ++head;
  }
  int tail = 0;
  while (tail < n - head && tail < m - head &&
         equal(before_[size_t(n - 1 - tail)], now_[size_t(m - 1 - tail)])) {
    keptBefore_[size_t(n - 1 - tail)] = keptNow_[size_t(m - 1 - tail)] = 1;
    ++tail;
  }
  // The middle by the shortest edit (Myers): x runs over before_, y over now_, diagonal k = x - y.
  const int a0 = head, b0 = head, an = n - head - tail, bn = m - head - tail;
  if (an == 0 || bn == 0) return true;
  const auto same = [&](int x, int y) {
    return equal(before_[size_t(a0 + x)], now_[size_t(b0 + y)]);
  };
  const int limit = std::min(maxChanges, an + bn);
  const int offset = limit + 1;
  std::vector<int> v(size_t(2 * limit + 3), 0);
  trace_.clear();
  int found = -1;
  for (int d = 0; d <= limit && found < 0; ++d) {
    trace_.insert(trace_.end(), v.begin(), v.end());
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                  ? v[size_t(offset + k + 1)]
                  : v[size_t(offset + k - 1)] + 1;
      int y = x - k;
      while (x < an && y < bn && same(x, y))
        ++x, ++y;
      v[size_t(offset + k)] = x;
      if (x >= an && y >= bn) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return false;
  // Back from the end along the path, keeping its diagonal runs.
  const size_t row = v.size();
  int x = an, y = bn;
  for (int d = found; d >= 0; --d) {
    const int* prev = trace_.data() + size_t(d) * row;
    const int k = x - y;
    const int pk =
        (k == -d || (k != d && prev[offset + k - 1] < prev[offset + k + 1])) ? k + 1 : k - 1;
    const int px = d == 0 ? 0 : prev[offset + pk];
    const int py = d == 0 ? 0 : px - pk;
    while (x > px && y > py) {
      --x, --y;
      keptBefore_[size_t(a0 + x)] = keptNow_[size_t(b0 + y)] = 1;
    }
    x = px;
    y = py;
  }
  return true;
}

void FrameDamage::AddRect(blit::Box box) {
  box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_),
         std::min(box.y1, height_)};
  if (box.empty()) return;
  // Overlapping rectangles always merge, so every pixel is drawn in one rectangle only.
  for (size_t i = 0; i < rects_.size();) {
    const blit::Box u = Union(rects_[i], box);
    if (Overlap(rects_[i], box) || Area(u) <= Area(rects_[i]) + Area(box) + kMergeSlack) {
      box = u;
      rects_.erase(rects_.begin() + std::ptrdiff_t(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(box);
}

const std::vector<blit::Box>& FrameDamage::Compare(int width, int height) {
  haveNow_ = true;
  width_ = width;
  height_ = height;
  rects_.clear();
  whole_ = !haveBefore_ || !Match(kMaxChanges);
  if (!whole_) {
    for (size_t i = 0; i < before_.size(); ++i) {
      if (!keptBefore_[i]) AddRect(before_[i].bounds);
    }
    for (size_t i = 0; i < now_.size(); ++i) {
      if (!keptNow_[i]) AddRect(now_[i].bounds);
    }
    // A draw that is not local is drawn whole wherever it is drawn at all.
    for (bool grown = true; grown && !whole_;) {
      grown = false;
      for (const Entry& e : now_) {
        if (e.local || e.bounds.empty()) continue;
        for (const blit::Box& r : rects_) {
          if (Overlap(r, e.bounds) && !Contains(r, e.bounds)) {
            AddRect(e.bounds);
            grown = true;
            break;
          }
        }
      }
    }
    whole_ =
        rects_.size() > kMaxRects || double(area()) > kWholeShare * double(width) * double(height);
  }
  if (whole_) {
    rects_.clear();
    if (width > 0 && height > 0) rects_.push_back({0, 0, width, height});
  }
  return rects_;
}

}  // namespace quill
