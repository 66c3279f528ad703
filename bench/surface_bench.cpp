// Surface copies against SDL's own blitter on the same RGB565 pictures:
// a whole back surface and a sprite-sized piece, plain and keyed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/surface.h"
#include "ratio.h"

namespace {

// A picture with a key-coloured hole in every fourth pixel, like a sprite.
Surface Sprite(int w, int h) {
  Surface s(w, h);
  // Zero is the key colour. The other pixels cannot be zero by accident, since x * 31 + y is zero
  // at (0,0) alone and stays below 65,536 at the sizes used here.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.SetPixel(x, y, (x + y) % 4 == 0 ? 0 : static_cast<uint16_t>(x * 31 + y));
  return s;
}

// Wraps the pixels without copying them, so the Surface must outlive the SDL one, and
// SDL_FreeSurface leaves the pixels alone.
SDL_Surface* ToSdl(Surface& s) {
  return SDL_CreateRGBSurfaceWithFormatFrom(s.Lock(), s.Width(), s.Height(), 16, s.PitchBytes(),
                                            SDL_PIXELFORMAT_RGB565);
}

void BM_SurfaceBlit(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const bool keyed = state.range(1) != 0;
  // Keeps the 4:3 shape of the screen: 800 gives 800 x 600, 64 gives 64 x 48 and 12 gives 12 x 9.
  const Surface src = Sprite(size, size * 3 / 4);
  Surface dst(800, 600);
  for (auto _ : state) {
    // At offset (1,1) the 800 x 600 picture loses its last column and row to clipping. The SDL
    // bench uses the same offset and byte count, so the two stay comparable.
    dst.Blit(1, 1, src, src.Bounds(), keyed);
    benchmark::DoNotOptimize(dst.Row(0));
  }
  state.SetBytesProcessed(state.iterations() * src.Width() * src.Height() * 2);
}

void BM_SdlBlit(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const bool keyed = state.range(1) != 0;
  Surface src = Sprite(size, size * 3 / 4);
  Surface dst(800, 600);
  SDL_Surface* s = ToSdl(src);
  SDL_Surface* d = ToSdl(dst);
  SDL_SetColorKey(s, keyed ? SDL_TRUE : SDL_FALSE, 0);
  for (auto _ : state) {
    // SDL writes the clipped rectangle back into this one, so it is set afresh for each blit.
    SDL_Rect to{1, 1, 0, 0};
    SDL_BlitSurface(s, nullptr, d, &to);
    benchmark::DoNotOptimize(dst.Row(0));
  }
  state.SetBytesProcessed(state.iterations() * src.Width() * src.Height() * 2);
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}

void BM_SurfaceStretch(benchmark::State& state) {
  const Surface src = Sprite(400, 300);
  Surface dst(800, 600);
  for (auto _ : state) {
    dst.StretchBlit(dst.Bounds(), src, src.Bounds(), false);
    benchmark::DoNotOptimize(dst.Row(0));
  }
  // Counts the pixels written, 800 * 600 * 2 = 960,000 bytes, not the quarter as many that are
  // read.
  state.SetBytesProcessed(state.iterations() * dst.Width() * dst.Height() * 2);
}

void BM_SdlStretch(benchmark::State& state) {
  Surface src = Sprite(400, 300);
  Surface dst(800, 600);
  SDL_Surface* s = ToSdl(src);
  SDL_Surface* d = ToSdl(dst);
  for (auto _ : state) {
    SDL_Rect to{0, 0, 800, 600};
    SDL_BlitScaled(s, nullptr, d, &to);
    benchmark::DoNotOptimize(dst.Row(0));
  }
  state.SetBytesProcessed(state.iterations() * dst.Width() * dst.Height() * 2);
  SDL_FreeSurface(s);
  SDL_FreeSurface(d);
}

}  // namespace

// The first argument is the width and the second switches the key on. The SDL list has to stay the
// same, as the ratios pair the benches by these arguments.
BENCHMARK(BM_SurfaceBlit)->Args({12, 1})->Args({64, 0})->Args({64, 1})->Args({800, 0})->Args({800, 1});
BENCHMARK(BM_SdlBlit)->Args({12, 1})->Args({64, 0})->Args({64, 1})->Args({800, 0})->Args({800, 1});
BENCHMARK(BM_SurfaceStretch);
BENCHMARK(BM_SdlStretch);

// Runs during static initialisation and pairs names such as BM_SurfaceBlit/64/0 with
// BM_SdlBlit/64/0. The 12/1 case is timed without a ratio.
const bool kRatios = [] {
  for (const char* args : {"64/0", "64/1", "800/0", "800/1"}) {
    bench::AddRatio(std::string("BM_SurfaceBlit/") + args, std::string("BM_SdlBlit/") + args);
  }
  return bench::AddRatio("BM_SurfaceStretch", "BM_SdlStretch");
}();
