// The jail, organisation merge, ball-card, horse-and-fish and small messages
// as a share of the frame's 8 ms message budget ("of_8ms_budget"): 200
// messages of the types 175, 133, 173, 151, 172, 158, 199 and 190 in one
// frame, each through the stage machine's dispatch and its handler, with
// the own role, a roster of 300 known players and a map of 300 characters.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "games/shark_record.h"
#include "net/gk_commute.h"
#include "stage/gk_stagectrl.h"
#include "stage_messages.h"
#include "windows/org_name_entry.h"
#include "windows/vy_purelistform.h"
#include "world/gk_scenectrl.h"

namespace {

using bench_messages::B;
using bench_messages::IdleSocket;
using bench_messages::Le;

struct Message {
  int Type;
  std::string Payload;
};

// Builds one frame's load by cycling through ten sample messages, so each sample occurs 20 times
// and neighbouring messages differ in type or subtype.
std::vector<Message> FrameOfMessages() {
  std::string prisoners, ranks;
  // The ids run from 3000 to 3000 + 29 * 9 = 3261, inside the 3000 to 3299 range of the roster, so
  // look-ups by id can succeed. The first is the own role's id.
  for (int i = 0; i < 30; ++i) prisoners += Le(3000 + static_cast<uint32_t>(i) * 9, 4) + Le(96 * i, 4);
  // The 6 is the length of "member" and must change with that text.
  for (int i = 0; i < 20; ++i) ranks += B(1 + i % 12) + B(6) + "member";
  const std::vector<Message> kinds = {
      {175, B(1) + Le(0, 2) + prisoners},
      {175, B(3) + Le(0, 4) + B(0)},
      {133, Le(3001, 4) + Le(40, 2) + "gone"},
      {173, B(12) + Le(30, 2) + "other"},
      {173, B(16) + ranks},
      {151, B(14) + B(1)},
      {172, B(15) + Le(120, 2) + B(1) + B(2)},
      {172, B(52) + Le(1, 2) + Le(2, 2) + Le(3, 2)},
      {158, Le(40304, 2) + "abc" + Le(3010, 4)},
      {199, B(0) + Le(0, 4) + "service line"},
  };
  std::vector<Message> out;
  for (int i = 0; i < 200; ++i) out.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
  return out;
}

void BM_SmallFamilyMessages200(benchmark::State& state) {
  // Handlers may send requests through GameLink, so it needs a real link object; the idle sockets
  // under it never report a connection.
  Tgk_Commute link(std::make_unique<IdleSocket>(), std::make_unique<IdleSocket>());
  Tgk_Commute* savedLink = GameLink;
  GameLink = &link;
  Tgk_Role role;
  role.Id = 3000;
  Tgk_ManManager roster;
  Tgk_PlayerManager players;
  for (int i = 0; i < 300; ++i) {
    roster.AddMan(3000 + i);
    // AddPlayer returns the index that GetByIndex takes, not the player's id.
    players.GetByIndex(players.AddPlayer(3000 + i))->SetName("player" + std::to_string(i));
  }
  Tgk_SceneCtrl scene;
  Tgk_StageCtrl stage;
  // The previous globals are kept and put back at the end, because the objects installed here live
  // on this function's stack and would leave dangling pointers.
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
  const std::vector<Message> frame = FrameOfMessages();
  // One iteration is the whole frame of 200 messages. Nothing is reset in between, so later
  // iterations work on the state that earlier ones left.
  for (auto _ : state) {
    for (const Message& m : frame) {
      // A throwing handler ends its own message and not the run; the cost of the throw is part of
      // the measured time.
      try {
        stage.DispatchMessage(m.Type, m.Payload);
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(stage.FishValues);
  }
  // Windows and lists that the handlers may have opened are released while the globals still point
  // at this bench's objects. Deleting a null window does nothing.
  delete PureListWindow;
  PureListWindow = nullptr;
  FreeOrgMemberList();
  OwnShark.Clear();
  OwnRole = savedRole;
  MapCharacters = savedRoster;
  PlayerRoster = savedPlayers;
  GameScene = savedScene;
  GameStage = savedStage;
  GameLink = savedLink;
  // Here the budget is 0.008 s for all 200 messages together: 2 ms per iteration reads 0.25.
  state.counters["of_8ms_budget"] =
      benchmark::Counter(0.008, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SmallFamilyMessages200);

}  // namespace
