// The organisation and party work of a frame, as shares of the 20 ms frame
// ("of_20ms_budget"): one step of a six-member formation on an open ground
// map (the leader's walk, six free cells reserved, one group move queued),
// and the organisation rule window's paint with fifteen long rules and the
// demo's glyphs and pictures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "demo_faction_windows.h"
#include "faction_pictures.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/org_windows.h"
#include "glyph_writer.h"
#include "ground_map.h"
#include "net/gk_commute.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

void BM_SixMemberFormationStep(benchmark::State& state) {
  Tgk_Commute link;
  Tgk_PlayerManager players;
  Tgk_SceneCtrl scene;
  TTev_Draw ground;
  Tgk_MapCtrl view;
  Tgk_ManManager roster;
  Tgk_Role role;
  Tgk_GroupManager groups;
  const std::vector<uint8_t> map = databuilder::GroundMapBytes(databuilder::GroundMapSpec(270, 200));
  // This return comes before any global is set, so it has nothing to undo.
  if (!ground.ReadMapBytes(map.data(), map.size())) {
    state.SkipWithError("ground map");
    return;
  }
  GameLink = &link;
  PlayerRoster = &players;
  GameScene = &scene;
  scene.SceneKind = 0;
  GroundMap = &ground;
  MapView = &view;
  MapCharacters = &roster;
  OwnRole = &role;
  role.Id = 7;
  // OwnMan is used further down without being assigned here, so this relies on AddMan(7) setting
  // it. Keep OwnRole and its matching id 7 in place before this call.
  roster.AddMan(7);
  GroupTable = &groups;
  auto sender = std::make_unique<Tgk_MsgSender>();
  GameSender = sender.get();
  // AddGroup gives an index, which GetByIndex turns into the group. The reference is kept for the
  // whole run, and no other group is added meanwhile.
  Tgk_Group& group = *groups.GetByIndex(groups.AddGroup(7, "band"));
  // Members get ids 20 to 25 and stand in a row, x from 1000 to 1200.
  for (int32_t i = 0; i < 6; ++i) {
    Tgk_Man& m = *roster.GetByIndex(roster.AddMan(20 + i));
    m.PlaceAt(1000 + 40 * i, 1000, 4);
    groups.JoinGroup(7, m);
  }
  roster.OwnMan->PlaceAt(4000, 4000, 4);
  int32_t step = 0;
  for (auto _ : state) {
    // Back and forth, so that the facing and the cells change every step.
    const int32_t dy = (step++ % 2 == 0) ? -400 : 400;
    // The target y is 3600 on even steps and 4400 on odd ones.
    group.WalkFormation(4000, 4000 + dy);
    // Emptied every step, so that queued moves don't pile up over the iterations; the clearing is
    // part of the measured time.
    link.ClearSendQueues();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The groups are cleared while the roster, role and link are still reachable through the
  // globals. The globals are then nulled before the locals they point to are destroyed.
  groups.Clear();
  GroupTable = nullptr;
  GameSender = nullptr;
  OwnRole = nullptr;
  MapCharacters = nullptr;
  MapView = nullptr;
  GroundMap = nullptr;
  GameScene = nullptr;
  PlayerRoster = nullptr;
  GameLink = nullptr;
}
BENCHMARK(BM_SixMemberFormationStep)->Unit(benchmark::kMicrosecond);

void BM_OrgRuleWindowPaint(benchmark::State& state) {
  WidgetPics = &bench::FactionWindowPictures();
  // Only a font created here is freed at the end; one that already existed is left for its owner.
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  {
    std::string rules;
    // A rule is a raw number byte (1 to 15, not a digit), a length byte and the text. In UTF-8 the
    // phrase takes 24 bytes, so the text stops at 96, and fifteen rules make 1470 bytes. Longer
    // texts must stay within 255 to fit the length byte.
    for (int n = 1; n <= 15; ++n) {
      std::string text;
      while (text.size() < 90) text += "同门之间互相扶持";
      rules += std::string(1, static_cast<char>(n)) + std::string(1, static_cast<char>(text.size())) + text;
    }
    Tgk_OrgRuleForm window;
    window.Open(rules, nullptr);
    Surface back(800, 600);
    handler.Target = &back;
    for (auto _ : state) {
      window.Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    handler.Target = nullptr;
    window.Release();
  }
  // Runs after the block has released and destroyed the window, while the handler is still the
  // global one.
  handler.ApplyDeferred();
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_OrgRuleWindowPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
