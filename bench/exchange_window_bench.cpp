// The open special-skill exchange window as it costs a frame: the
// background, the portrait, the health figure with its walker stepping
// along its graph, the five skills and the points left. "of_20ms_budget"
// is the frame's drawing as a share of the 20 ms frame.
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "features/growth/dov_exchangepoint.h"
#include "window_world.h"

namespace {

class ExchangeWindowWorld : public bench::WindowWorld {
 public:
  ExchangeWindowWorld() : WindowWorld("exchange_window") {
    Plain("inf007", 523, 458, 0x2945);
    for (const char* figure : {"inf001", "inf002", "inf003", "inf008"}) Plain(figure, 88, 96, 0x4208);
    for (const char* walker : {"inf004", "inf005", "inf006", "inf009"}) Plain(walker, 24, 12, 0xFFE0);
    Plain("cls002", 16, 16, 0xF800);
    Plain("lottery2", 11, 11, 0x07E0);
    OwnRole = &role_;
    role_.Sex = 1;
    role_.StatusCounters[3] = 2;
    for (uint8_t i = 0; i < 5; ++i) role_.SpecialSkillPoints[i] = static_cast<uint8_t>(10 * i);
    role_.SpecialSkillRemaining = 60;
    OpenExchangePoint();
  }
  ~ExchangeWindowWorld() {
    ExchangePointForm->Close();
    handler_.ApplyDeferred();
    OwnRole = nullptr;
  }

  void Frame(Surface& back) {
    Draw(*ExchangePointForm, back, ExchangePointForm->Left + 300, ExchangePointForm->Top + 200);
  }

 private:
  Tgk_Role role_;
};

void BM_ExchangeWindowFrame(benchmark::State& state) { bench::RunWindowFrames<ExchangeWindowWorld>(state); }
BENCHMARK(BM_ExchangeWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
