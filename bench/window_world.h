// What the benches of one open window share: the demo's data folder (its
// glyphs and font), plain one-colour pictures standing in for the window's
// artwork, and the menu handler the window draws through (WidgetPics and
// GameMenuHandler point at them while the world lives); and the loop that
// draws one frame per 20 ms step and reports the drawing as a share of the
// 20 ms frame ("of_20ms_budget"). A world derives from WindowWorld, opens
// its window in its constructor, closes it in its destructor and draws it
// in Frame(Surface&).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "demo_world.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace bench {

class WindowWorld {
 public:
  explicit WindowWorld(const std::string& name) : data_(name) {
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
  }
  ~WindowWorld() {
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
  }
  WindowWorld(const WindowWorld&) = delete;
  WindowWorld& operator=(const WindowWorld&) = delete;

 protected:
  void Plain(const char* name, int32_t w, int32_t h, uint16_t colour) {
    pics_.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w) * static_cast<size_t>(h), colour));
  }
  // Draws `form` on `back` with the mouse resting at (x, y).
  template <class Form>
  void Draw(Form& form, Surface& back, int32_t x, int32_t y) {
    handler_.Target = &back;
    handler_.MouseX = x;
    handler_.MouseY = y;
    form.Render(handler_);
    handler_.Target = nullptr;
  }

  DemoDataFolder data_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
};

template <class World>
void RunWindowFrames(benchmark::State& state) {
  World world;
  Surface back(800, 600);
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    world.Frame(back);
    benchmark::DoNotOptimize(back.Lock());
    back.Unlock();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
