// The open practice window as it costs a frame: 50 arts listed, scrolled to
// the middle, the mouse resting on a row, the refill caption and the
// third-turn marks drawn. Glyphs are the demo's; "of_20ms_budget" is the
// frame's drawing as a share of the 20 ms frame.
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "windows/mir_drillwugon.h"
#include "window_world.h"

namespace {

class PracticeWindowWorld : public bench::WindowWorld {
 public:
  PracticeWindowWorld() : WindowWorld("practice_window") {
    Plain("add011", 290, 300, 0x2945);
    Plain("scr004", 10, 296, 0x4208);
    Plain("scr005", 10, 10, 0x8410);
    Plain("scr007", 12, 12, 0x8410);
    Plain("scr008", 12, 12, 0x8410);
    Plain("cls002", 16, 16, 0xF800);
    OwnRole = &role_;
    for (uint16_t i = 0; i < 50; ++i)
      role_.MartialArts[i] = MartialArtSlot{0, static_cast<uint16_t>(10 + i), 1000 * i, static_cast<uint16_t>(6000 + i)};
    OpenPracticeWindow();
    TMir_DrillWugon& w = *DrillWugonForm;
    for (size_t i = 0; i < w.Names.size(); ++i) w.Names[i] = "武功招式" + std::to_string(i);
    for (int i = 0; i < 20; ++i) w.ScrollDown();
    w.Selected = 22;
  }
  ~PracticeWindowWorld() {
    DrillWugonForm->CloseButtonClick();
    handler_.ApplyDeferred();
    OwnRole = nullptr;
  }

  void Frame(Surface& back) {
    Draw(*DrillWugonForm, back, DrillWugonForm->Left + 40, DrillWugonForm->Top + 85 + 21 * 3);
  }

 private:
  Tgk_Role role_;
};

void BM_PracticeWindowFrame(benchmark::State& state) { bench::RunWindowFrames<PracticeWindowWorld>(state); }
BENCHMARK(BM_PracticeWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
