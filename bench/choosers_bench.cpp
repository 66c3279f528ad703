// The three chooser windows as they cost a frame, each open on its own:
// the costume list with a picked player figure animating, the child's look
// chooser and the stall style chooser with their figures acting. Data,
// sprites, glyphs and pictures are the demo's; "of_20ms_budget" is the
// frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "demo_command_bar.h"
#include "demo_pet_window.h"
#include "demo_world.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/dov_faceoffform.h"
#include "windows/dov_faceoffform2.h"
#include "windows/qel_cutbbinfoform.h"

namespace {

class ChooserWorld {
 public:
  ChooserWorld() : data_("choosers") {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddCommandBarPictures(list, "");
    databuilder::AddPetWindowPictures(list, "");
    for (const auto& n : list) pics_.Add(n.name, n.width, n.height, n.pixels);
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
  }
  ~ChooserWorld() {
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
  }
  // One frame of the form (registered with the handler), the mouse resting
  // inside it.
  void Frame(Tgk_Form& form, Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = form.Left + 100;
    handler_.MouseY = form.Top + 130;
    form.Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
};

template <class Open>
void RunChooserFrames(benchmark::State& state, Open open) {
  ChooserWorld world;
  Surface back(800, 600);
  Tgk_Form& form = open();
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    world.Frame(form, back);
    benchmark::DoNotOptimize(back.Lock());
    back.Unlock();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler->RemoveForm(&form);
  delete &form;
}

void BM_CostumeListFrame(benchmark::State& state) {
  RunChooserFrames(state, []() -> Tgk_Form& {
    auto* list = new Tqel_CutBBInfoForm();
    GameMenuHandler->AddForm(list);
    list->ShowCategory(100, 0);
    list->SelectedEntry = 3;
    return *list;
  });
}
BENCHMARK(BM_CostumeListFrame)->Unit(benchmark::kMicrosecond);

void BM_ChildLookChooserFrame(benchmark::State& state) {
  RunChooserFrames(state, []() -> Tgk_Form& {
    auto* chooser = new TDov_FaceOffForm();
    GameMenuHandler->AddForm(chooser);
    chooser->ShowChooser(2, 3, 2);
    return *chooser;
  });
}
BENCHMARK(BM_ChildLookChooserFrame)->Unit(benchmark::kMicrosecond);

void BM_StallStyleChooserFrame(benchmark::State& state) {
  RunChooserFrames(state, []() -> Tgk_Form& {
    auto* chooser = new TDov_FaceOffForm2();
    GameMenuHandler->AddForm(chooser);
    chooser->ShowChooser(4, 2);
    return *chooser;
  });
}
BENCHMARK(BM_StallStyleChooserFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
