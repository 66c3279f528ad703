// The feature message families as a share of the frame's 8 ms message budget
// ("of_8ms_budget"): 200 messages of the families 169, 183, 184, 188 and 189
// in one frame, each through the stage machine's dispatch, its sub-code
// table and its handler, with the own role and a map of 300 characters.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "stage/gk_stagectrl.h"
#include "stage_messages.h"
#include "world/gk_scenectrl.h"

namespace {

using bench_messages::B;
using bench_messages::IdleSocket;
using bench_messages::Le;

// Payload opens with the sub-code, while the family number travels apart in Type, because
// DispatchMessage takes the two separately.
struct Message {
  int Type;
  std::string Payload;
};

// Builds ten payload shapes and repeats them in turn, so the 200 messages hold each shape 20 times
// and every message differs in family or sub-code from the one before it.
std::vector<Message> FrameOfMessages() {
  std::string effects, waist, senders(28 * 40, 'n');
  // The twenty ids run from 3000 to 3133 in steps of 7, all inside the roster's 3000 to 3299, so
  // they name characters that are on the map.
  for (int i = 0; i < 20; ++i) effects += Le(3000 + static_cast<uint32_t>(i) * 7, 4) + Le(i % 14, 2);
  for (int i = 0; i < 7; ++i) waist += Le(47001, 2) + Le(1, 2) + B(0);
  const std::vector<Message> kinds = {
      {184, B(150) + effects},
      {184, B(17) + waist},
      {183, B(8) + B(9) + Le(1, 4) + Le(2, 4) + Le(3, 4)},
      {183, B(9) + Le(3005, 4) + Le(0, 2) + std::string(10, 'g')},
      {188, B(1) + Le(0, 2) + B(0) + B(1) + Le(500, 4)},
      {188, B(46) + std::string(40, 'x')},
      {189, B(63) + B(2) + senders},
      {189, B(69) + B(3) + Le(1234, 2)},
      {169, B(22) + Le(3001, 4) + B(2) + Le(3002, 4) + B(3)},
      {169, B(3) + B(0) + B(9)},
  };
  std::vector<Message> out;
  for (int i = 0; i < 200; ++i) out.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
  return out;
}

void BM_FamilyMessages200(benchmark::State& state) {
  Tgk_Commute link(std::make_unique<IdleSocket>(), std::make_unique<IdleSocket>());
  Tgk_Commute* savedLink = GameLink;
  GameLink = &link;
  Tgk_Role role;
  role.Id = 3000;
  Tgk_ManManager roster;
  for (int i = 0; i < 300; ++i) roster.AddMan(3000 + i);
  Tgk_SceneCtrl scene;
  Tgk_StageCtrl stage;
  // The globals are about to point at locals of this function. They must be put back before it
  // returns, or a later benchmark in the same process would follow dangling pointers.
  Tgk_Role* savedRole = OwnRole;
  Tgk_ManManager* savedRoster = MapCharacters;
  Tgk_SceneCtrl* savedScene = GameScene;
  Tgk_StageCtrl* savedStage = GameStage;
  OwnRole = &role;
  MapCharacters = &roster;
  GameScene = &scene;
  GameStage = &stage;
  // Built once ahead of the timed loop, so composing the strings is not measured.
  const std::vector<Message> frame = FrameOfMessages();
  for (auto _ : state) {
    for (const Message& m : frame) {
      // A std::exception ends only its own message; the rest of the frame still runs, and the cost
      // of the throw counts.
      try {
        stage.DispatchMessage(m.Type, m.Payload);
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(role.MercenarySelector);
  }
  OwnRole = savedRole;
  MapCharacters = savedRoster;
  GameScene = savedScene;
  GameStage = savedStage;
  GameLink = savedLink;
  // The inverted rate is the time per iteration divided by 0.008: a pass of 2 ms over the 200
  // messages shows as 0.25.
  state.counters["of_8ms_budget"] =
      benchmark::Counter(0.008, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FamilyMessages200);

}  // namespace
