// The safe-trade window as it costs a frame: both offers full (24 items),
// money, points and coins on both sides, the mouse on an own offer cell.
// Glyphs are the demo's pattern glyphs; "of_20ms_budget" is the frame's
// drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

void BM_TradeWindowFullOffers(benchmark::State& state) {
  bench::LoadBenchFont();
  MemoryPicSource pics;
  WidgetPics = &pics;
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_Role role;
  role.Id = 7;
  role.Money = 123456;
  OwnRole = &role;
  VRN_PlayerTradeHandle& trade = *VRN_PlayerTradeHandle::Create();
  trade.SetParties(70001, 7);
  for (uint16_t k = 0; k < 12; ++k) {
    trade.OwnOffers[k] = {40001, k, 0, 0};
    trade.AddPartnerOffer(40002, k, 0);
  }
  trade.OwnOfferCount = 12;
  trade.OwnOfferedMoney = 5000;
  trade.PartnerMoney = 7000;
  trade.StatusText = "对方已经再度确认了";
  TradeWindow->SetPartyPoints(7, 30);
  TradeWindow->SetPartyPoints(70001, 40);
  TradeWindow->SetPartyCoins(7, 300);
  TradeWindow->SetPartyCoins(70001, 400);
  Surface back(800, 600);
  handler.Target = &back;
  handler.MouseX = TradeWindow->Left + 300;
  handler.MouseY = TradeWindow->Top + 85;
  for (auto _ : state) {
    TradeWindow->Render(handler);
    benchmark::DoNotOptimize(back.Row(200));
  }
  handler.Target = nullptr;
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  trade.OwnOffers = {};
  CloseCurrentTrade();
  handler.ApplyDeferred();
  OwnRole = nullptr;
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_TradeWindowFullOffers)->Unit(benchmark::kMicrosecond);

}  // namespace
