#include "platform/sdl/shared/software_blit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#define QUILL_BLIT_SSE2 1
#endif
// Twice as wide where the processor has AVX2 (asked once at start), for the busiest loops.
#if QUILL_BLIT_SSE2 && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define QUILL_BLIT_AVX2 1
// Only functions marked with this are compiled for AVX2, so they may be called only while wide is
// true.
#define QUILL_WIDE __attribute__((target("avx2")))
#endif

namespace quill::blit {

namespace {

// round(x / 255) for x up to 255 * 255, without a division.
inline uint32_t Div255(uint32_t x) {
  // For 128 * 255 = 32640: adding 128 gives 32768, adding its 256th part 32896, and the shift
  // leaves 128.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Alpha is scaled like the colours: a channel of 200 under a mod of 128 becomes 100, and 255
// leaves it as it was.
inline uint32_t Modulate(uint32_t s, uint32_t mod) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= Div255(((s >> shift) & 0xFF) * ((mod >> shift) & 0xFF)) << shift;
  return out;
}

// Source colours are not premultiplied: 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) /
// 255 = 150. The sum is not divided by the resulting alpha, which is exact over an opaque target,
// and such a target stays opaque.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = Div255(a * 255 + (d >> 24) * (255 - a)) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= Div255(((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a)) << shift;
  return out;
}

// The source's alpha scales the light it adds: 200 at alpha 128 adds 100. The target keeps its own
// alpha.
inline uint32_t Add(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  uint32_t out = d & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= std::min<uint32_t>(255, Div255(((s >> shift) & 0xFF) * a) + ((d >> shift) & 0xFF))
           << shift;
  return out;
}

// The factor is (s + 255 - a) / 255, so an opaque 128 turns 200 into 100. Where a colour exceeds
// its alpha the factor passes 1 and brightens, which is why the result is capped.
inline uint32_t Multiply(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  uint32_t out = d & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t dc = (d >> shift) & 0xFF;
    out |= std::min<uint32_t>(255, (((s >> shift) & 0xFF) * dc + dc * (255 - a) + 127) / 255)
           << shift;
  }
  return out;
}

// The source's channels already carry their alpha and are added whole; only the target is scaled
// down. The cap matters for a channel larger than its alpha, since otherwise the sum cannot pass
// 255.
inline uint32_t OverPremultiplied(uint32_t s, uint32_t d) {
  const uint32_t keep = 255 - (s >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    out |= std::min<uint32_t>(255, ((s >> shift) & 0xFF) + Div255(((d >> shift) & 0xFF) * keep))
           << shift;
  }
  return out;
}

// The part that area, clip and target share. It can come out with its ends crossed when they share
// nothing, so callers test it for empty before forming row pointers.
Box Visible(const Target& t, Box clip, Box area) {
  return {std::max({clip.x0, area.x0, 0}), std::max({clip.y0, area.y0, 0}),
          std::min({clip.x1, area.x1, t.width}), std::min({clip.y1, area.y1, t.height})};
}

// The pitch counts bytes and may exceed the width times four, so the step down is made on a byte
// pointer.
inline uint32_t* RowOf(const Target& t, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(t.pixels) + size_t(y) * t.pitch);
}
inline const uint32_t* RowOf(const Image& i, int y) {
  return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(i.pixels) +
                                           size_t(y) * i.pitch);
}

#if QUILL_BLIT_SSE2
// Div255 in eight unsigned 16-bit lanes: even 255 * 255 = 65025 grows only to 65407 on the way, so
// no lane overflows.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four pixels times mod, channel by channel.
inline __m128i Modulate4(__m128i s, __m128i mod16) {
  // mod16 holds mod twice, a channel to a lane, matching the two pixels each unpacking gives.
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod16));
  const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod16));
  return _mm_packus_epi16(lo, hi);
}

// Two pixels (as 16-bit lanes) laid over two others by the first ones' alpha.
inline __m128i Over2(__m128i s16, __m128i d16) {
  // 0xFF copies lane 3 of each pixel, its alpha, into all four of its lanes.
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
  const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
  // The alpha lane keeps s.a * 255 + d.a * (255 - s.a).
  const __m128i weight = _mm_or_si128(a, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  // ORing 255 into the alpha lanes made their weight 255 whatever a is. In each lane the two
  // products add up to at most 255 * 255, so the low 16 bits are the whole sum.
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s16, weight), _mm_mullo_epi16(d16, inverse)));
}

// d * (s + 1 - s.a) for two pixels' colour lanes, capped at 255 (the product may pass 16 bits);
// the alpha lanes keep d's.
inline __m128i MultiplyOnto2(__m128i s16, __m128i d16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
  // Between 0 and 510, since the alpha is at most 255; times a target channel of 255 that can
  // reach 130050.
  const __m128i f = _mm_add_epi16(s16, _mm_sub_epi16(_mm_set1_epi16(255), a));
  const __m128i low = _mm_mullo_epi16(d16, f);
  // A lane whose high half is not zero has wrapped in low, so it takes the cap instead of its low
  // bits.
  const __m128i fits = _mm_cmpeq_epi16(_mm_mulhi_epu16(d16, f), zero);
  const __m128i cap = _mm_set1_epi16(int16_t(65025));
  // The saturating subtraction leaves only what exceeds the cap, otherwise 0: 65100 gives 75, and
  // taking that away gives 65025.
  __m128i x = _mm_sub_epi16(low, _mm_subs_epu16(low, cap));  // min(low, cap)
  x = _mm_or_si128(_mm_and_si128(fits, x), _mm_andnot_si128(fits, cap));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  return _mm_or_si128(_mm_andnot_si128(alphaLanes, Div255x8(x)), _mm_and_si128(alphaLanes, d16));
}
#endif

#if QUILL_BLIT_AVX2
// Read by each function that has an AVX2 loop; not constant, because SetWideVectors can turn those
// loops off and on.
bool wide = __builtin_cpu_supports("avx2");

QUILL_WIDE __attribute__((always_inline)) inline __m256i Div255Wide(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Eight pixels a step of a blended row (as Row's vector code, twice as wide); the count done.
QUILL_WIDE int BlendRowWide(uint32_t* dst, const uint32_t* src, int n, uint32_t mod) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i mod16 =
      _mm256_broadcastsi128_si256(_mm_unpacklo_epi8(_mm_set1_epi32(int(mod)), _mm_setzero_si128()));
  const __m256i x255 = _mm256_set1_epi16(255);
  const __m256i alphaLanes =
      _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const bool modded = mod != kWhite;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (modded) {
      // Unpacking and packing both work within each 128-bit half, so the pixels come back in their
      // order without a permute.
      const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod16);
      const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod16);
      s = _mm256_packus_epi16(Div255Wide(lo), Div255Wide(hi));
    }
    __m256i* d = reinterpret_cast<__m256i*>(dst + i);
    const __m256i sa = _mm256_and_si256(s, alpha);
    // Looked at after the tint, so a mod of alpha 0 also ends here. Eight clear pixels leave the
    // target unread and unwritten, and eight opaque ones are stored without reading it.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alpha)) == -1) {
      _mm256_storeu_si256(d, s);
      continue;
    }
    const __m256i dv = _mm256_loadu_si256(d);
    __m256i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m256i s16 = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
      const __m256i d16 = half ? _mm256_unpackhi_epi8(dv, zero) : _mm256_unpacklo_epi8(dv, zero);
      // From here the sums are those of Over2, for four pixels at a time.
      const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
      const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(s16, _mm256_or_si256(a, alphaLanes)),
                                         _mm256_mullo_epi16(d16, _mm256_sub_epi16(x255, a)));
      out[half] = Div255Wide(t);
    }
    _mm256_storeu_si256(d, _mm256_packus_epi16(out[0], out[1]));
  }
  // A multiple of 8, from which Row carries on.
  return i;
}
#endif

}  // namespace

namespace detail {

// Returns the former setting so that a caller can put it back. Turning it on has no effect on a
// processor without AVX2.
bool SetWideVectors(bool on) {
#if QUILL_BLIT_AVX2
  const bool was = wide;
  wide = on && __builtin_cpu_supports("avx2");
  return was;
#else
  (void)on;
  return false;
#endif
}

// One pixel at a time in every mode: it finishes the rows the vector loops began and does whole
// rows where there are none. The tint comes before the mode, so mod's alpha fades the source.
void RowScalar(uint32_t* dst, const uint32_t* src, int n, uint32_t mod, Mode mode) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = mod == kWhite ? src[i] : Modulate(src[i], mod);
    switch (mode) {
      case Mode::Copy:
        dst[i] = s;
        break;
      case Mode::Blend:
        dst[i] = Over(s, dst[i]);
        break;
      case Mode::Add:
        dst[i] = Add(s, dst[i]);
        break;
      case Mode::Multiply:
        dst[i] = Multiply(s, dst[i]);
        break;
      case Mode::Premultiplied:
        dst[i] = OverPremultiplied(s, dst[i]);
        break;
    }
  }
}

// The pixels left for the scalar code depend on the row's length and so on the clip. A change to
// one mode's arithmetic therefore has to be made in each of its loops, or a row's last pixels
// would differ from the others.
void Row(uint32_t* dst, const uint32_t* src, int n, uint32_t mod, Mode mode) {
  const bool blend = mode == Mode::Blend;
  if (mode == Mode::Copy && mod == kWhite) {
    std::memcpy(dst, src, size_t(n) * 4);
    return;
  }
  int i = 0;
#if QUILL_BLIT_AVX2
  if (blend && wide) i = BlendRowWide(dst, src, n, mod);
#endif
#if QUILL_BLIT_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  const __m128i mod16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(mod)), zero);
  const bool modded = mod != kWhite;
  // Goes on where the wide loop stopped, which leaves at most seven pixels: one step here and up
  // to three for RowScalar.
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (modded) s = Modulate4(s, mod16);
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    // No shortcut for clear pixels here: a colour with alpha 0 still brightens the target in this
    // mode.
    if (mode == Mode::Multiply) {
      const __m128i dv = _mm_loadu_si128(d);
      const __m128i lo = MultiplyOnto2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(dv, zero));
      const __m128i hi = MultiplyOnto2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(dv, zero));
      _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
      continue;
    }
    if (mode == Mode::Premultiplied) {
      const __m128i sa = _mm_and_si128(s, alpha);
      // The whole pixel has to be zero, not just its alpha, because premultiplied colour with
      // alpha 0 still adds light.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
        _mm_storeu_si128(d, s);
        continue;
      }
      const __m128i dv = _mm_loadu_si128(d);
      const __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
      const __m128i x255 = _mm_set1_epi16(255);
      const __m128i keepLo =
          _mm_sub_epi16(x255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF));
      const __m128i keepHi =
          _mm_sub_epi16(x255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF));
      const __m128i under =
          _mm_packus_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), keepLo)),
                           Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), keepHi)));
      // The saturating add is the scalar code's cap at 255.
      _mm_storeu_si128(d, _mm_adds_epu8(s, under));
      continue;
    }
    if (mode == Mode::Add) {
      // s * s.a, saturated onto d; the target's alpha stays.
      const __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
      const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
      const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
      const __m128i lit =
          _mm_packus_epi16(Div255x8(_mm_mullo_epi16(lo, aLo)), Div255x8(_mm_mullo_epi16(hi, aHi)));
      // Clearing the alpha lanes of lit adds 0 to the target's alpha.
      _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), _mm_andnot_si128(alpha, lit)));
      continue;
    }
    // Only a tinted copy gets here, as an untinted one was copied whole above.
    if (!blend) {
      _mm_storeu_si128(d, s);
      continue;
    }
    const __m128i sa = _mm_and_si128(s, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
      _mm_storeu_si128(d, s);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(d);
    const __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
  }
#endif
  // Takes what is left, or the whole row when no vector loop was built.
  RowScalar(dst + i, src + i, n - i, mod, mode);
}

}  // namespace detail

// The colour is written as it stands, alpha included, so it has to be packed in the target's
// channel order already.
void Fill(const Target& t, Box clip, Box area, uint32_t colour) {
  const Box v = Visible(t, clip, area);
  if (v.empty()) return;
  for (int y = v.y0; y < v.y1; ++y)
    std::fill_n(RowOf(t, y) + v.x0, v.width(), colour);
}

// Alpha 0 changes nothing and 255 is a plain fill, so the loops below run only for colours that
// need mixing.
void FillBlend(const Target& t, Box clip, Box area, uint32_t colour) {
  const uint32_t a = colour >> 24;
  if (a == 0) return;
  if (a == 255) {
    Fill(t, clip, area, colour);
    return;
  }
  const Box v = Visible(t, clip, area);
  if (v.empty()) return;
  for (int y = v.y0; y < v.y1; ++y) {
    uint32_t* row = RowOf(t, y) + v.x0;
    int i = 0;
    const int n = v.width();
#if QUILL_BLIT_SSE2
    const __m128i zero = _mm_setzero_si128();
    // The colour twice over, as Over2 takes two pixels; it serves both halves of every step.
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    for (; i + 4 <= n; i += 4) {
      __m128i* d = reinterpret_cast<__m128i*>(row + i);
      const __m128i dv = _mm_loadu_si128(d);
      const __m128i lo = Over2(s16, _mm_unpacklo_epi8(dv, zero));
      const __m128i hi = Over2(s16, _mm_unpackhi_epi8(dv, zero));
      _mm_storeu_si128(d, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
      row[i] = Over(colour, row[i]);
  }
}

namespace {

// Where the stretch samples one axis, as SDL_SoftStretchLinear works it out: 16.16 fixed point
// from the first output pixel's centre, weights of 7 bits, the ends held on the edge pixels.
struct Sample {
  int index;   // first of the two source pixels
  int weight;  // of the second one, 0..128
};
struct Axis {
  int step, start, sourceCount;
  Axis(int source, int dest) : sourceCount(source) {
    step = int((uint32_t(source) << 16) / uint32_t(dest));
    start = int((int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  }
  Sample At(int i) const {
    // In 64 bits: far into a very large stretch, i * step passes the range of an int.
    const int64_t fp = int64_t(start) + int64_t(i) * step;
    if (fp < 0) return {0, 0};
    if (fp >> 16 > sourceCount - 2) return {sourceCount - 1, 0};
    return {int(fp >> 16), int((fp >> 9) & 127)};
  }
};

// Where a stretch samples its output columns: the same for every band of rows the device draws
// a picture in, so a frame works each out once per draw, not once per band.
struct Columns {
  int sourceWidth = -1, destWidth = 0, offset = 0, count = 0;  // what they were worked out for
  std::vector<Sample> columns;
  std::vector<uint32_t> weights;  // each column's two weights as 16-bit halves
  std::vector<int> at;            // each column's first index, from the draw's first
  std::vector<uint32_t> spread;   // the weights four times over, for the vector code
  int first = 0, last = 0;        // the lowest and highest source index read
};

struct Scratch {
  std::array<Columns, 32> columns;  // by a hash of what they are for
  std::vector<int16_t> vertical;    // one row mixed from two, four lanes a pixel
  std::vector<uint32_t> line;
  std::vector<uint32_t> source;  // a source row's pixels, the last repeated after them
  std::vector<int16_t> across;   // two source rows mixed across, four lanes an output pixel
};
thread_local Scratch scratch;

#if QUILL_BLIT_AVX2
QUILL_WIDE int MixRowsWide(const uint32_t* top, const uint32_t* bottom, int weight, int n,
                           int16_t* out) {
  const __m256i wTop = _mm256_set1_epi16(int16_t(128 - weight));
  const __m256i wBottom = _mm256_set1_epi16(int16_t(weight));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256i t =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i)));
    const __m256i b =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i)));
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(out + 4 * i),
        _mm256_add_epi16(_mm256_mullo_epi16(t, wTop), _mm256_mullo_epi16(b, wBottom)));
  }
  return i;
}

#endif

// Source pixels [x0, x1) of two rows mixed by weight (of the lower row) into 16-bit lanes.
void MixRows(const uint32_t* top, const uint32_t* bottom, int weight, int n, int16_t* out) {
  // The sums stay 128 times too large, so nothing is rounded before the columns are mixed: 200
  // over 100 at weight 32 gives 200 * 96 + 100 * 32 = 22400, which is 175 * 128.
  int i = 0;
#if QUILL_BLIT_AVX2
  if (wide) i = MixRowsWide(top, bottom, weight, n, out);
#endif
#if QUILL_BLIT_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i wTop = _mm_set1_epi16(int16_t(128 - weight));
  const __m128i wBottom = _mm_set1_epi16(int16_t(weight));
  for (; i + 4 <= n; i += 4) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wTop),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wBottom));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), wTop),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wBottom));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i + 8), hi);
  }
#endif
  for (; i < n; ++i) {
    for (int c = 0; c < 4; ++c) {
      const int shift = 8 * c;
      out[4 * i + c] = int16_t(int((top[i] >> shift) & 0xFF) * (128 - weight) +
                               int((bottom[i] >> shift) & 0xFF) * weight);
    }
  }
}

// The first pixel's weight lies in the low half, in the order of a pair's lanes, so a multiply-add
// matches each weight with its own pixel.
inline uint32_t Weights(const Sample& s) {
  return uint32_t(128 - s.weight) | uint32_t(s.weight) << 16;
}

// Both steps scale by 128, hence the shift by 14, which cuts rather than rounds: 22400 and 12800
// (175 and 100) at equal weights give 137.5, stored as 137.
inline uint32_t Horizontal(const int16_t* pair, uint32_t weights) {
  const int w0 = int(weights & 0xFFFF), w1 = int(weights >> 16);
  uint32_t px = 0;
  for (int c = 0; c < 4; ++c)
    px |= uint32_t((pair[2 * c] * w0 + pair[2 * c + 1] * w1) >> 14) << (8 * c);
  return px;
}

// Output pixels straight from the mixed row, for a shrunk picture.
void MixColumns(const int16_t* mixed, const Sample* columns, const uint32_t* weights, int first,
                int n, uint32_t* out) {
  int i = 0;
#if QUILL_BLIT_SSE2
  auto one = [&](int j) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + 4 * (columns[j].index - first)));
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(int(weights[j]))), 14);
  };
  for (; i + 2 <= n; i += 2) {
    const __m128i words = _mm_packs_epi32(one(i), one(i + 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
  }
#endif
  for (; i < n; ++i) {
    const int16_t* p = mixed + 4 * (columns[i].index - first);
    int16_t pair[8];
    for (int c = 0; c < 4; ++c) {
      pair[2 * c] = p[c];
      pair[2 * c + 1] = p[c + 4];
    }
    out[i] = Horizontal(pair, weights[i]);
  }
}

#if QUILL_BLIT_AVX2
// Two output pixels of MixAcross: j | j + 1, four 32-bit sums each.
QUILL_WIDE __attribute__((always_inline)) inline __m256i MixAcrossTwo(const uint32_t* line,
                                                                      const int* at,
                                                                      const uint32_t* spread) {
  const __m128i both =
      _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + at[0])),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + at[1])));
  const __m256i v = _mm256_cvtepu8_epi16(both);
  const __m256i pairs = _mm256_unpacklo_epi16(v, _mm256_srli_si256(v, 8));
  return _mm256_madd_epi16(pairs, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spread)));
}

// Four pixels a step of MixAcross; the count done.
QUILL_WIDE int MixAcrossWide(const uint32_t* line, const int* at, const uint32_t* spread, int n,
                             int16_t* out) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Packed lane by lane: pixels 0 2 | 1 3, put back in order.
    const __m256i sums = _mm256_packs_epi32(MixAcrossTwo(line, at + i, spread + 4 * i),
                                            MixAcrossTwo(line, at + i + 2, spread + 4 * i + 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i),
                        _mm256_permute4x64_epi64(sums, 0xD8));
  }
  return i;
}
#endif

// One source row stretched across into 16-bit lanes, unrounded (p0 * (128 - w) + p1 * w per
// channel), from its pixels and the one after the last: an enlarged picture
// mixes each source row across once, where mixing down first mixed it again for every output row
// that reads it. The sums are the same integers either way round, so the pixels are too.
void MixAcross(const uint32_t* line, const int* at, const uint32_t* spread, int n, int16_t* out) {
  int i = 0;
#if QUILL_BLIT_AVX2
  if (wide) i = MixAcrossWide(line, at, spread, n, out);
#endif
#if QUILL_BLIT_SSE2
  const __m128i zero = _mm_setzero_si128();
  auto one = [&](int j) {
    const __m128i two =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + at[j])), zero);
    const __m128i pairs = _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
    return _mm_madd_epi16(pairs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(spread + 4 * j)));
  };
  for (; i + 2 <= n; i += 2) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), _mm_packs_epi32(one(i), one(i + 1)));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t p0 = line[at[i]], p1 = line[at[i] + 1];
    const int w0 = int(spread[4 * i] & 0xFFFF), w1 = int(spread[4 * i] >> 16);
    for (int c = 0; c < 4; ++c) {
      out[4 * i + c] = int16_t(int((p0 >> (8 * c)) & 0xFF) * w0 + int((p1 >> (8 * c)) & 0xFF) * w1);
    }
  }
}

#if QUILL_BLIT_AVX2
// Four pixels of MixDown: pixels j, j + 1 | j + 2, j + 3 as 16-bit lanes.
QUILL_WIDE __attribute__((always_inline)) inline __m256i MixDownFour(const int16_t* top,
                                                                     const int16_t* bottom,
                                                                     __m256i w) {
  const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
  const __m256i lo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(t, b), w), 14);
  const __m256i hi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(t, b), w), 14);
  return _mm256_packs_epi32(lo, hi);
}

// Eight pixels a step of MixDown; the count done.
QUILL_WIDE int MixDownWide(const int16_t* top, const int16_t* bottom, int weight, int n,
                           uint32_t* out) {
  const __m256i w = _mm256_set1_epi32(int(uint32_t(128 - weight) | uint32_t(weight) << 16));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Packed lane by lane: pixels 0 1 4 5 | 2 3 6 7, put back in order.
    const __m256i px = _mm256_packus_epi16(MixDownFour(top + 4 * i, bottom + 4 * i, w),
                                           MixDownFour(top + 4 * i + 16, bottom + 4 * i + 16, w));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(px, 0xD8));
  }
  return i;
}
#endif

// Two rows mixed across, mixed down by weight (of the lower one) into output pixels.
void MixDown(const int16_t* top, const int16_t* bottom, int weight, int n, uint32_t* out) {
  int i = 0;
#if QUILL_BLIT_AVX2
  if (wide) i = MixDownWide(top, bottom, weight, n, out);
#endif
#if QUILL_BLIT_SSE2
  const __m128i w = _mm_set1_epi32(int(uint32_t(128 - weight) | uint32_t(weight) << 16));
  auto two = [&](int j) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 4 * j));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 4 * j));
    const __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), w), 14);
    const __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), w), 14);
    return _mm_packs_epi32(lo, hi);
  };
  for (; i + 4 <= n; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two(i), two(i + 2)));
  }
#endif
  for (; i < n; ++i) {
    uint32_t px = 0;
    for (int c = 0; c < 4; ++c) {
      const int v = (top[4 * i + c] * (128 - weight) + bottom[4 * i + c] * weight) >> 14;
      px |= uint32_t(v) << (8 * c);
    }
    out[i] = px;
  }
}

Columns& ColumnsFor(Scratch& s, const Axis& across, int sourceWidth, int destWidth, int offset,
                    int n) {
  const size_t hash =
      (size_t(sourceWidth) * 31 + size_t(destWidth)) * 131 + size_t(offset) * 7 + size_t(n);
  Columns& c = s.columns[hash % s.columns.size()];
  if (c.sourceWidth == sourceWidth && c.destWidth == destWidth && c.offset == offset &&
      c.count == n) {
    return c;
  }
  c.columns.resize(size_t(n));
  c.weights.resize(size_t(n));
  c.first = sourceWidth;
  c.last = 0;
  for (int i = 0; i < n; ++i) {
    const Sample sample = across.At(offset + i);
    c.columns[size_t(i)] = sample;
    c.weights[size_t(i)] = Weights(sample);
    c.first = std::min(c.first, sample.index);
    c.last = std::max(c.last, sample.index);
  }
  c.at.resize(size_t(n));
  c.spread.resize(size_t(n) * 4);
  for (int i = 0; i < n; ++i) {
    c.at[size_t(i)] = c.columns[size_t(i)].index - c.first;
    std::fill_n(c.spread.begin() + 4 * i, 4, c.weights[size_t(i)]);
  }
  c.sourceWidth = sourceWidth;
  c.destWidth = destWidth;
  c.offset = offset;
  c.count = n;
  return c;
}

}  // namespace

void Draw(const Target& t, Box clip, Box to, const Image& image, Box from, uint32_t mod,
          Mode mode) {
  const Box v = Visible(t, clip, to);
  if (v.empty() || from.empty() || to.empty()) return;
  if (from.width() == to.width() && from.height() == to.height()) {
    for (int y = v.y0; y < v.y1; ++y) {
      const uint32_t* src = RowOf(image, from.y0 + y - to.y0) + from.x0 + (v.x0 - to.x0);
      detail::Row(RowOf(t, y) + v.x0, src, v.width(), mod, mode);
    }
    return;
  }
  const Axis across(from.width(), to.width()), down(from.height(), to.height());
  Scratch& s = scratch;
  const int n = v.width();
  const Columns& c = ColumnsFor(s, across, from.width(), to.width(), v.x0 - to.x0, n);
  const int first = c.first, last = c.last;
  // The pair at the last index reads one beyond it: the edge pixel again, weighted 0.
  const int count = last - first + 1;
  const int mixedCount = std::min(count + 1, from.width() - first);
  const bool enlarged = count < n;
  s.line.resize(size_t(n));
  // Copied as it is, a row goes straight into the target.
  const bool straight = mode == Mode::Copy && mod == kWhite;
  if (enlarged) {
    // Two source rows mixed across, kept by their index: successive output rows mostly read
    // the same two.
    s.source.resize(size_t(count + 1));
    s.across.resize(size_t(n) * 8);
    int16_t* slot[2] = {s.across.data(), s.across.data() + size_t(n) * 4};
    int held[2] = {-1, -1};
    auto rowAcross = [&](int index, int keep) -> const int16_t* {
      for (int k = 0; k < 2; ++k) {
        if (held[k] == index) return slot[k];
      }
      const int k = held[0] == keep ? 1 : 0;
      const uint32_t* src = RowOf(image, from.y0 + index) + from.x0 + first;
      if (mixedCount == count) {
        // The last pixel read has no neighbour inside the picture: lend it a copy of itself.
        std::memcpy(s.source.data(), src, size_t(count) * 4);
        s.source[size_t(count)] = src[count - 1];
        src = s.source.data();
      }
      MixAcross(src, c.at.data(), c.spread.data(), n, slot[k]);
      held[k] = index;
      return slot[k];
    };
    for (int y = v.y0; y < v.y1; ++y) {
      const Sample r = down.At(y - to.y0);
      const int below = std::min(r.index + 1, from.height() - 1);
      const int16_t* top = rowAcross(r.index, below);
      const int16_t* bottom = rowAcross(below, r.index);
      uint32_t* row = RowOf(t, y) + v.x0;
      MixDown(top, bottom, r.weight, n, straight ? row : s.line.data());
      if (!straight) detail::Row(row, s.line.data(), n, mod, mode);
    }
    return;
  }
  s.vertical.resize(size_t(count + 1) * 4);
  for (int y = v.y0; y < v.y1; ++y) {
    const Sample r = down.At(y - to.y0);
    const int below = std::min(r.index + 1, from.height() - 1);
    const uint32_t* top = RowOf(image, from.y0 + r.index) + from.x0 + first;
    const uint32_t* bottom = RowOf(image, from.y0 + below) + from.x0 + first;
    MixRows(top, bottom, r.weight, mixedCount, s.vertical.data());
    if (mixedCount == count) {
      std::memcpy(s.vertical.data() + 4 * count, s.vertical.data() + 4 * (count - 1),
                  4 * sizeof(int16_t));
    }
    uint32_t* row = RowOf(t, y) + v.x0;
    uint32_t* out = straight ? row : s.line.data();
    MixColumns(s.vertical.data(), c.columns.data(), c.weights.data(), first, n, out);
    if (!straight) detail::Row(row, s.line.data(), n, mod, mode);
  }
}

namespace {

struct Point {
  int x, y;
};

// Twice the signed area of a, b and the point, positive when they run clockwise on a screen whose
// y grows downwards. The products are taken in 64 bits.
int64_t Cross(Point a, Point b, int cx, int cy) {
  return int64_t(b.x - a.x) * (cy - a.y) - int64_t(b.y - a.y) * (cx - a.x);
}

// Decides who owns a pixel whose centre lies exactly on an edge, so that on an edge shared by two
// triangles side by side only one takes it. Clockwise, a top edge runs right and a left edge runs
// up; the other way round both are reversed.
bool TopLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One triangle into out (the picture of box at), in the sub-pixel units SDL uses: places
// doubled, so a pixel's centre is odd.
void Triangle(const Image* image, Point d0, Point d1, Point d2, Point s0, Point s1, Point s2,
              uint32_t colour, Box clip, Box at, std::vector<uint32_t>& out) {
  // The sum of the three edge values at any point, and the divisor below; a triangle squashed to a
  // line draws nothing.
  int64_t area = Cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;
  Box box{std::min({d0.x, d1.x, d2.x}) >> 1, std::min({d0.y, d1.y, d2.y}) >> 1, 0, 0};
  box.x1 = box.x0 + ((std::max({d0.x, d1.x, d2.x}) - std::min({d0.x, d1.x, d2.x})) >> 1);
  box.y1 = box.y0 + ((std::max({d0.y, d1.y, d2.y}) - std::min({d0.y, d1.y, d2.y})) >> 1);
  box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
         std::min(box.y1, clip.y1)};
  if (box.empty()) return;
  // The texel coordinates reach their maximum only on the edge: one less stays inside.
  const int maxX = std::max({s0.x, s1.x, s2.x}), minX = std::min({s0.x, s1.x, s2.x});
  const int maxY = std::max({s0.y, s1.y, s2.y}), minY = std::min({s0.y, s1.y, s2.y});
  // A coordinate equal at all three corners is left alone, as it has no far edge to stay inside
  // of.
  for (Point* s : {&s0, &s1, &s2}) {
    if (maxX > minX && s->x == maxX) --s->x;
    if (maxY > minY && s->y == maxY) --s->y;
  }
  const bool clockwise = area > 0;
  if (area < 0) area = -area;
  const int sign = clockwise ? 1 : -1;
  // One pixel is two sub-pixel units, hence the doubling. sign makes the values positive inside
  // for either direction of the corners, so one test serves both.
  const int64_t stepX0 = sign * int64_t(d1.y - d2.y) * 2, stepY0 = sign * int64_t(d2.x - d1.x) * 2;
  const int64_t stepX1 = sign * int64_t(d2.y - d0.y) * 2, stepY1 = sign * int64_t(d0.x - d2.x) * 2;
  const int64_t stepX2 = sign * int64_t(d0.y - d1.y) * 2, stepY2 = sign * int64_t(d1.x - d0.x) * 2;
  const int px = box.x0 * 2 + 1, py = box.y0 * 2 + 1;
  // The edge values at the first pixel's centre, each belonging to the corner opposite its edge.
  // Afterwards they are only added to, along a row and from row to row.
  int64_t row0 = sign * Cross(d1, d2, px, py), row1 = sign * Cross(d2, d0, px, py),
          row2 = sign * Cross(d0, d1, px, py);
  // The values are whole numbers, so -1 shuts out only a centre exactly on an edge that is neither
  // top nor left.
  const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
  const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
  const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
  // The texel is (w0 * s0 + w1 * s1 + w2 * s2) / area. As w2 is area - w0 - w1, taking s2 out
  // leaves two products and a constant.
  const int64_t s20x = s0.x - s2.x, s21x = s1.x - s2.x, s20y = s0.y - s2.y, s21y = s1.y - s2.y;
  const int64_t s2x = s2.x * area, s2y = s2.y * area;
  const uint32_t ma = colour >> 24;
  const bool tinted = (colour & 0xFFFFFF) != 0xFFFFFF, faded = ma != 255;
  // n / area cut toward zero, as SDL divides, from a reciprocal put right by a step: two
  // 64-bit divisions a pixel were most of a turned quad's time.
  const double reciprocal = 1.0 / double(area);
  // The double may land one off, and the loops step q until it is exact: 7 over 2 gives 3 and -7
  // over 2 gives -3.
  auto Quotient = [area, reciprocal](int64_t n) {
    int64_t q = int64_t(double(n) * reciprocal);
    if (n >= 0) {
      while (q * area > n)
        --q;
      while ((q + 1) * area <= n)
        ++q;
    } else {
      while (q * area < n)
        ++q;
      while ((q - 1) * area >= n)
        --q;
    }
    return int(q);
  };
  for (int y = box.y0; y < box.y1; ++y) {
    int64_t w0 = row0, w1 = row1, w2 = row2;
    // Shifted back by at.x0 so that x can index it in the frame's coordinates.
    uint32_t* line = out.data() + size_t(y - at.y0) * size_t(at.width()) - at.x0;
    bool entered = false;
    for (int x = box.x0; x < box.x1; ++x, w0 += stepX0, w1 += stepX1, w2 += stepX2) {
      if (w0 + bias0 < 0 || w1 + bias1 < 0 || w2 + bias2 < 0) {
        if (entered) break;  // a triangle's row is one run
        continue;
      }
      entered = true;
      uint32_t texel = 0xFFFFFFFFu;
      if (image) {
        const int sx = std::clamp(Quotient(w0 * s20x + w1 * s21x + s2x), 0, image->width - 1);
        const int sy = std::clamp(Quotient(w0 * s20y + w1 * s21y + s2y), 0, image->height - 1);
        texel = RowOf(*image, sy)[sx];
        if (texel >> 24 == 0) continue;  // nothing to lay on: the picture stays clear
      }
      uint32_t a = texel >> 24;
      uint32_t c[3];
      // Cut, not rounded as in Modulate: 130 tinted by 200 is 101 here and 102 there.
      for (int i = 0; i < 3; ++i) {
        c[i] = (texel >> (8 * i)) & 0xFF;
        if (tinted) c[i] = c[i] * ((colour >> (8 * i)) & 0xFF) / 255;
      }
      if (faded) a = a * ma / 255;
      // Premultiplies the colours, the form Mode::Premultiplied expects; an opaque pixel would not
      // change.
      if (a < 255) {
        for (uint32_t& v : c)
          v = v * a / 255;
      }
      line[x] = a << 24 | c[2] << 16 | c[1] << 8 | c[0];
    }
    row0 += stepY0;
    row1 += stepY1;
    row2 += stepY2;
  }
}

}  // namespace

bool TurnedQuad(const Image* image, const Corner corners[4], uint32_t colour, Box clip,
                std::vector<uint32_t>& out, Box& at) {
  Point d[4], s[4];
  for (int i = 0; i < 4; ++i) {
    const Corner& c = corners[i];
    if (std::isnan(c.x) || std::isnan(c.y) || std::isnan(c.u) || std::isnan(c.v)) return false;
    // Cut toward zero, as a float is turned into an int; a corner far off the target is held at
    // kFarCorner.
    const auto whole = [](float v, float far) { return int(std::clamp(v, -far, far)); };
    d[i] = {whole(c.x, kFarCorner) * 2, whole(c.y, kFarCorner) * 2};
    // A picture point lies on the picture; held to a few times its size at most.
    constexpr float kFarTexel = float(1 << 16);
    s[i] = image ? Point{whole(c.u * float(image->width), kFarTexel),
                         whole(c.v * float(image->height), kFarTexel)}
                 : Point{0, 0};
  }
  int x0 = d[0].x, x1 = d[0].x, y0 = d[0].y, y1 = d[0].y;
  for (const Point& p : d) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  at = {std::max(x0 >> 1, clip.x0), std::max(y0 >> 1, clip.y0),
        std::min((x0 >> 1) + ((x1 - x0) >> 1), clip.x1),
        std::min((y0 >> 1) + ((y1 - y0) >> 1), clip.y1)};
  if (at.empty()) return false;
  out.assign(size_t(at.width()) * size_t(at.height()), 0);
  Triangle(image, d[0], d[1], d[2], s[0], s[1], s[2], colour, at, at, out);
  Triangle(image, d[0], d[2], d[3], s[0], s[2], s[3], colour, at, at, out);
  return true;
}

}  // namespace quill::blit
