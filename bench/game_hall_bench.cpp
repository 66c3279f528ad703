// The game hall's lobby as it costs a frame: the chess-mahjong page of eight
// full four-seat tables with blinking portraits, the own table selected, six
// players listed, the start button blinking and the mouse on a table (its
// information panel shown). Pictures and glyphs are the demo's;
// "of_20ms_budget" is the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_font.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "demo_game_hall.h"
#include "games/casino/mir_casino.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

MemoryPicSource& HallPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddGameHallPictures(list, "");
    return bench::BenchPictures(list);
  }();
  return *pics;
}

void BM_LobbyFrameEightFullTables(benchmark::State& state) {
  WidgetPics = &HallPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_PlayerManager players;
  PlayerRoster = &players;
  Tgk_Role role;
  role.Id = 1;
  OwnRole = &role;
  for (int32_t id = 1; id <= 32; ++id) {
    Tgk_Player* p = players.GetByIndex(players.AddPlayer(id));
    p->SetName("玩家" + std::to_string(id));
    p->Figure = static_cast<uint8_t>(id % 2 == 0 ? 1 + id % 4 : 128 + id % 5);
  }
  {
    TMir_Casino lobby;
    lobby.SetKind(5);
    for (int32_t t = 1; t <= 8; ++t) {
      LobbyTable& table = lobby.Tables[t];
      table.Status = 2;
      table.SeatCount = 4;
      table.TimeSetting = 8;
      table.ChipsKind = 1;
      table.Description = TMir_Casino::StakeListEntry(5, 1, 1 + t % 4) + "  来玩吧";
      for (int32_t k = 0; k < 4; ++k) table.SeatIds[k] = (t - 1) * 4 + k + 1;
      table.HostName = "玩家" + std::to_string((t - 1) * 4 + 1);
    }
    lobby.BuildPageView();
    lobby.SelectedTable = 1;
    lobby.JoinedTable = 1;
    lobby.OwnSeatNames = {"玩家2", "玩家3", "玩家4"};
    lobby.StartActive = 1;
    for (int32_t i = 0; i < 6; ++i) lobby.Players.push_back("玩家" + std::to_string(10 + i));
    lobby.TotalLines = 6;
    lobby.SetVisible(true);
    Surface back(800, 600);
    handler.Target = &back;
    handler.MouseX = lobby.Left + 44 + 117 + 20;
    handler.MouseY = lobby.Top + 53 + 136 + 20;
    uint32_t now = 1000000;
    for (auto _ : state) {
      FrameNow = now += 20;
      lobby.Render(handler);
      benchmark::DoNotOptimize(back.Row(150));
    }
    handler.Target = nullptr;
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  OwnRole = nullptr;
  PlayerRoster = nullptr;
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_LobbyFrameEightFullTables)->Unit(benchmark::kMicrosecond);

}  // namespace
