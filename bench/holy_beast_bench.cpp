// The open holy-beast window as it costs a frame: the background, the
// texts in the 24- and 16-pixel sets, the feed button, the bar and the
// animated beast (the demo's pet figure stands in for a beast sprite), the
// mouse resting on the bar so that the threshold hint is drawn too.
// "of_20ms_budget" is the frame's drawing as a share of the 20 ms frame.
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "features/pets/dov_newholy.h"
#include "stage/gk_stagectrl.h"
#include "window_world.h"

namespace {

class HolyBeastWorld : public bench::WindowWorld {
 public:
  HolyBeastWorld() : WindowWorld("holy_beast") {
    Plain("market01", 522, 397, 0x2945);
    Plain("gstove1", 240, 38, 0x4208);
    Plain("gstove2", 229, 26, 0xFC00);
    Plain("lote01", 172, 30, 0x8410);
    Plain("cls002", 16, 16, 0xF800);
    GameStage = &stage_;
    MapCharacters = &roster_;
    roster_.OwnMan = roster_.GetByIndex(roster_.AddMan(1));
    roster_.OwnMan->MapNumber = 9607;
    stage_.HolyBeastTable[2] = {2, 3, 40000, 52009};
    HolyBeastWindow = new Tdov_NewHoly(HeadquartersIndex(9607));
    handler_.AddForm(HolyBeastWindow);
    HolyBeastWindow->Activate();
  }
  ~HolyBeastWorld() {
    HolyBeastWindow->Close();
    handler_.ApplyDeferred();
    MapCharacters = nullptr;
    GameStage = nullptr;
  }

  void Frame(Surface& back) { Draw(*HolyBeastWindow, back, 500, 355); }

 private:
  bench::DemoSpriteEngine engine_;
  Tgk_StageCtrl stage_;
  Tgk_ManManager roster_;
};

void BM_HolyBeastWindowFrame(benchmark::State& state) { bench::RunWindowFrames<HolyBeastWorld>(state); }
BENCHMARK(BM_HolyBeastWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
