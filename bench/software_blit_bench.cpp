// The software blitter's pieces on a 1080 x 1920 target (larger than this machine's cache, as
// a phone-sized frame is), each against a plain memset or memcpy of the same pixels:
//   blit/fill                     a full-screen clear
//   blit/blend_unscaled           a half-transparent picture laid on at its size
//   blit/stretch2x_copy           an opaque picture drawn at twice its size (a landscape)
//   blit/stretch2x_blend          a picture with soft edges at twice its size (a panel edge)
//   batch/layers                  the four above as one batch, done band by band
//   blit/layers                   the same four drawn one after another over the whole frame
// The blend and stretches run twice, with the widest vectors (AVX2 where there is) and with
// SSE2 alone: /wide:1 and /wide:0.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/shared/software_batch.hpp"
#include "platform/sdl/shared/software_blit.hpp"

namespace {

using namespace quill::blit;

constexpr int kW = 1080, kH = 1920;

struct Frame {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kW) * kH, 0xFF204060u);
  Target target{pixels.data(), kW * 4, kW, kH};
};

struct Picture {
  std::vector<uint32_t> pixels;
  Image image;
  Picture(int w, int h, bool soft) : pixels(size_t(w) * h) {
    std::mt19937 rng(7);
    for (auto& p : pixels) {
      const uint32_t a = soft ? (rng() % 3 == 0 ? 0u : rng() % 3 == 0 ? 255u : rng() & 0xFF) : 255u;
      p = a << 24 | (rng() & 0xFFFFFF);
    }
    image = {pixels.data(), w * 4, w, h};
  }
};

const Box kScreen{0, 0, kW, kH};

void Fill(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    quill::blit::Fill(f.target, kScreen, kScreen, 0xFF102030u);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(Fill)->Name("blit/fill")->Unit(benchmark::kMillisecond);

void Memset(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    std::memset(f.pixels.data(), int(state.iterations() & 0xFF), f.pixels.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(Memset)->Name("reference/memset_frame")->Unit(benchmark::kMillisecond);

void BlendUnscaled(benchmark::State& state) {
  const bool was = quill::blit::detail::SetWideVectors(state.range(0) != 0);
  Frame f;
  Picture p(kW, kH, true);
  for (auto _ : state) {
    Draw(f.target, kScreen, kScreen, p.image, kScreen, kWhite, Mode::Blend);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
  quill::blit::detail::SetWideVectors(was);
}
BENCHMARK(BlendUnscaled)
    ->Name("blit/blend_unscaled")
    ->ArgName("wide")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

void Stretch(benchmark::State& state) {
  const bool was = quill::blit::detail::SetWideVectors(state.range(1) != 0);
  Frame f;
  const bool soft = state.range(0) != 0;
  Picture p(600, 400, soft);
  const Box to{-60, 300, 1140, 1100};
  for (auto _ : state) {
    Draw(f.target, kScreen, to, p.image, {0, 0, 600, 400}, kWhite, soft ? Mode::Blend : Mode::Copy);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * 800 * 4);
  quill::blit::detail::SetWideVectors(was);
}
BENCHMARK(Stretch)
    ->Name("blit/stretch2x_copy")
    ->ArgNames({"soft", "wide"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Stretch)
    ->Name("blit/stretch2x_blend")
    ->ArgNames({"soft", "wide"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

void Layers(benchmark::State& state) {
  Frame f;
  Picture land(600, 400, false), soft(600, 400, true), top(kW, kH, true);
  const bool banded = state.range(0) != 0;
  Batch batch;
  for (auto _ : state) {
    if (banded) {
      batch.Fill(kScreen, kScreen, 0xFF102030u, false);
      batch.Draw(kScreen, {-60, 300, 1140, 1100}, land.image, {0, 0, 600, 400}, kWhite, Mode::Copy);
      batch.Draw(kScreen, {0, 900, 1200, 1700}, soft.image, {0, 0, 600, 400}, kWhite, Mode::Blend);
      batch.Draw(kScreen, kScreen, top.image, kScreen, kWhite, Mode::Blend);
      batch.Run(f.target);
    } else {
      quill::blit::Fill(f.target, kScreen, kScreen, 0xFF102030u);
      Draw(f.target, kScreen, {-60, 300, 1140, 1100}, land.image, {0, 0, 600, 400}, kWhite,
           Mode::Copy);
      Draw(f.target, kScreen, {0, 900, 1200, 1700}, soft.image, {0, 0, 600, 400}, kWhite,
           Mode::Blend);
      Draw(f.target, kScreen, kScreen, top.image, kScreen, kWhite, Mode::Blend);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Layers)->Name("batch/layers")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Layers)->Name("blit/layers")->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
