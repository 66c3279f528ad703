// The house family's stalls and services as a share of the frame's 8 ms
// message budget ("of_8ms_budget"): 200 messages of family 188, sub-codes
// 17..99 (stall lists and answers, fees, the porter, logistics lists,
// training, owls, experts, the sky, wishing lights, the treasure box), in
// one frame through the stage machine's dispatch, inside a house with the
// own role, a map of 300 characters and the wishing lights made.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/qel_homehandle.h"
#include "net/gk_commute.h"
#include "stage/gk_stagectrl.h"
#include "stage_messages.h"
#include "ui/mir_form.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_wishlight.h"

namespace {

using bench_messages::B;
using bench_messages::IdleSocket;
using bench_messages::Le;

// Builds the message bodies, each opening with its sub-code; the family number is not in them but
// goes to DispatchMessage as its own argument.
std::vector<std::string> FrameOfHouseMessages() {
  std::string stall, storage, owls, wishes;
  for (int i = 0; i < 12; ++i) stall += B(i + 1) + Le(11001, 2) + Le(3, 2) + Le(900, 4);
  // The 40 rows must agree with the 40 written ahead of them in the bodies of sub-codes 46 and 48.
  for (int i = 0; i < 40; ++i) storage += Le(40001, 2) + Le(0, 2) + Le(9, 2);
  // The ids run 3000, 3003, up to 3147, all among the 3000 to 3299 that the benchmark adds to its
  // rosters.
  for (int i = 0; i < 50; ++i) owls += Le(3000 + static_cast<uint32_t>(i) * 3, 4);
  // The 6 is the length of the text "wishes", so the two change together.
  for (int i = 1; i <= 10; ++i) wishes += Le(3001, 4) + B(i) + B(6) + "wishes";
  const std::vector<std::string> kinds = {
      B(17) + stall,
      B(19) + B(99) + Le(500, 4),
      B(23) + Le(3001, 4) + Le(11001, 2) + Le(2, 2) + Le(40, 4),
      B(40) + Le(250, 4) + B(1),
      B(46) + Le(40, 2) + storage,
      B(48) + Le(40, 2) + storage,
      B(54) + B(3) + B(50) + Le(77, 4) + Le(60, 2),
      B(58) + owls,
      B(59) + owls,
      B(63) + owls,
      B(64) + B(1) + B(2),
      B(75) + wishes,
  };
  std::vector<std::string> out;
  // Twelve kinds do not divide 200 evenly: 200 is 16 x 12 + 8, so the first eight kinds occur 17
  // times and the last four 16 times.
  for (int i = 0; i < 200; ++i) out.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
  return out;
}

void BM_HouseServiceMessages200(benchmark::State& state) {
  Tgk_Commute link(std::make_unique<IdleSocket>(), std::make_unique<IdleSocket>());
  Tgk_Commute* savedLink = GameLink;
  GameLink = &link;
  Tgk_Role role;
  // The same id as the first character added below, so the own role is also one of the 300 on the
  // map.
  role.Id = 3000;
  Tgk_ManManager roster;
  Tgk_PlayerManager players;
  for (int i = 0; i < 300; ++i) {
    roster.AddMan(3000 + i);
    players.AddPlayer(3000 + i);
  }
  Tgk_SceneCtrl scene;
  scene.MapNumber = 23001;
  Tgk_StageCtrl stage;
  Tqel_homeHandle houses;
  houses.CurOwnerId = 4242;
  Tqel_HighLevelSkill skills;
  TMir_Form list;
  // Pointers saved here are put back at the end, as is the link; the house state, skill state and
  // option list are set to null instead.
  Tgk_Role* savedRole = OwnRole;
  Tgk_ManManager* savedRoster = MapCharacters;
  Tgk_PlayerManager* savedPlayers = PlayerRoster;
  Tgk_SceneCtrl* savedScene = GameScene;
  Tgk_StageCtrl* savedStage = GameStage;
  OwnRole = &role;
  MapCharacters = &roster;
  PlayerRoster = &players;
  GameScene = &scene;
  GameStage = &stage;
  HouseState = &houses;
  AdvancedSkillState = &skills;
  OptionListForm = &list;
  // Sent once before timing starts, and only after the globals are set, since the dispatch runs
  // against them.
  stage.DispatchMessage(188, B(77) + B(1));
  const std::vector<std::string> frame = FrameOfHouseMessages();
  for (auto _ : state) {
    for (const std::string& m : frame) {
      // A message that throws ends there and the next one still goes out, so one iteration always
      // attempts all 200.
      try {
        stage.DispatchMessage(188, m);
      } catch (const std::exception&) {
      }
      // Runs after a throw as well, so a list opened by one message is not still open for the
      // next. Its cost is part of the measured time.
      list.CloseList();
    }
    benchmark::DoNotOptimize(role.Money);
  }
  // Windows and lights left by the messages are freed while the role, roster and stage are still
  // in place.
  Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
  FreeWishLights();
  OptionListForm = nullptr;
  AdvancedSkillState = nullptr;
  HouseState = nullptr;
  OwnRole = savedRole;
  MapCharacters = savedRoster;
  PlayerRoster = savedPlayers;
  GameScene = savedScene;
  GameStage = savedStage;
  GameLink = savedLink;
  // One iteration is the whole batch of 200, so 0.4 ms for all of them shows as 0.05.
  state.counters["of_8ms_budget"] =
      benchmark::Counter(0.008, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HouseServiceMessages200);

}  // namespace
