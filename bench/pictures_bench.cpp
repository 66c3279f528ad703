// The picture kernels against SDL's blitter doing the same work on the same
// RGB565 pixels (colour key; colour key with surface alpha; colour key with
// additive blending), and the keyed copy against memcpy of the same bytes. A
// full screen (800x600) and an item-icon-sized picture (36x36).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "ratio.h"
#include "res/blit_kernels.h"

namespace {

struct Pictures {
  int w, h;
  std::vector<uint16_t> src;
  std::vector<uint16_t> dst;
  explicit Pictures(int size) : w(size), h(size == 800 ? 600 : size) {
    src.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // A key-coloured hole in every fourth pixel, like a sprite.
        src[static_cast<size_t>(y) * w + x] =
            (x + y) % 4 == 0 ? 0 : static_cast<uint16_t>(x * 31 + y * 7 + 1);
      }
    }
    dst.assign(800 * 600, 0x4208);
  }
  int64_t Bytes() const { return static_cast<int64_t>(w) * h * 2; }
};

enum class Kind { Keyed, Alpha, Additive };

template <Kind kind>
void BM_Kernel(benchmark::State& state) {
  Pictures p(static_cast<int>(state.range(0)));
  const Rect r{0, 0, p.w, p.h};
  for (auto _ : state) {
    if constexpr (kind == Kind::Keyed) {
      BlitKeyed(p.src.data(), p.dst.data(), r, 0, 0, 0, p.w * 2, 1600);
    } else if constexpr (kind == Kind::Alpha) {
      BlitAlpha(p.src.data(), p.dst.data(), r, 0, 0, 128, 0, p.w * 2, 1600);
    } else {
      BlitAdditive(p.src.data(), p.dst.data(), r, 0, 0, 0, p.w * 2, 1600);
    }
    benchmark::DoNotOptimize(p.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * p.Bytes());
}

template <Kind kind>
void BM_Sdl(benchmark::State& state) {
  Pictures p(static_cast<int>(state.range(0)));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.src.data(), p.w, p.h, 16, p.w * 2,
                                                      SDL_PIXELFORMAT_RGB565);
  SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(p.dst.data(), 800, 600, 16, 1600,
                                                      SDL_PIXELFORMAT_RGB565);
  SDL_SetColorKey(s, SDL_TRUE, 0);
  if constexpr (kind == Kind::Alpha) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(s, 128);
  } else if constexpr (kind == Kind::Additive) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_ADD);
  }
  for (auto _ : state) {
    SDL_Rect to{0, 0, 0, 0};
    SDL_BlitSurface(s, nullptr, d, &to);
    benchmark::DoNotOptimize(p.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * p.Bytes());
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}

void BM_MemcpyRows(benchmark::State& state) {
  Pictures p(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int y = 0; y < p.h; ++y) {
      std::memcpy(p.dst.data() + static_cast<size_t>(y) * 800, p.src.data() + static_cast<size_t>(y) * p.w,
                  static_cast<size_t>(p.w) * 2);
    }
    benchmark::DoNotOptimize(p.dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * p.Bytes());
}

void BM_LightPass(benchmark::State& state) {
  std::vector<uint16_t> frame(800 * 600, 0x7BEF), back(800 * 600);
  std::vector<int16_t> light(800 * 600);
  for (size_t i = 0; i < light.size(); ++i) light[i] = static_cast<int16_t>(i % 200);
  for (auto _ : state) {
    ApplyLightMap565(frame.data(), back.data(), light.data(), 0x0841, 600, 1600);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

// The same pass where the light map is known to hold one level (a night
// scene without glows): the map is not read.
void BM_LightPassLevel(benchmark::State& state) {
  std::vector<uint16_t> frame(800 * 600, 0x7BEF), back(800 * 600);
  for (auto _ : state) {
    for (int row = 0; row < 600; ++row)
      LightLevelSpan565(frame.data() + row * 800, back.data() + row * 800, 40, 0x0841, 800);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 2);
}

BENCHMARK(BM_Kernel<Kind::Keyed>)->Arg(800)->Arg(36);
BENCHMARK(BM_Sdl<Kind::Keyed>)->Arg(800)->Arg(36);
BENCHMARK(BM_MemcpyRows)->Arg(800)->Arg(36);
BENCHMARK(BM_Kernel<Kind::Alpha>)->Arg(800)->Arg(36);
BENCHMARK(BM_Sdl<Kind::Alpha>)->Arg(800)->Arg(36);
BENCHMARK(BM_Kernel<Kind::Additive>)->Arg(800)->Arg(36);
BENCHMARK(BM_Sdl<Kind::Additive>)->Arg(800)->Arg(36);
BENCHMARK(BM_LightPass);
BENCHMARK(BM_LightPassLevel);

const bool kRatios = [] {
  for (const char* size : {"800", "36"}) {
    const std::string s = std::string("/") + size;
    bench::AddRatio("BM_Kernel<Kind::Keyed>" + s, "BM_Sdl<Kind::Keyed>" + s);
    bench::AddRatio("BM_Kernel<Kind::Keyed>" + s, "BM_MemcpyRows" + s);
    bench::AddRatio("BM_Kernel<Kind::Alpha>" + s, "BM_Sdl<Kind::Alpha>" + s);
    bench::AddRatio("BM_Kernel<Kind::Additive>" + s, "BM_Sdl<Kind::Additive>" + s);
    // The blends against the plain copy of the same rows too: how far a
    // blend is from the memory's own speed.
    bench::AddRatio("BM_Kernel<Kind::Alpha>" + s, "BM_MemcpyRows" + s);
    bench::AddRatio("BM_Kernel<Kind::Additive>" + s, "BM_MemcpyRows" + s);
  }
  bench::AddRatio("BM_LightPassLevel", "BM_LightPass");
  return true;
}();

}  // namespace
