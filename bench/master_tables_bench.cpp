// The master and apprentice family (185) and the state family's world
// objects and table games (184) as a share of the frame's 8 ms message
// budget ("of_8ms_budget"): 200 of their messages in one frame, each through
// the stage machine's dispatch, its sub-code table and its handler, with a
// map of 300 characters and a mahjong game running.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "games/dov_mj.h"
#include "net/gk_commute.h"
#include "platform/client_socket.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"

namespace {

// Reports itself as never connected and does nothing when opened or polled, so a Tgk_Commute can
// be built on it without a network.
class SilentSocket : public ClientSocket {
 public:
  void Open() override {}
  void Close() override {}
  bool Active() const override { return false; }
  bool IsConnected() const override { return false; }
  void Poll(int) override {}
};

// Appends the lowest byte first, so Le4(505, 4) gives F9 01 00 00 and Le4(10001, 2) gives 11 27.
// The count must not exceed 4, as a shift by 32 bits is undefined.
std::string Le4(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
// The count form of the constructor keeps a zero: B1(0) is a string of one zero byte, not an empty
// one.
std::string B1(int v) { return std::string(1, static_cast<char>(v)); }

struct TableMessage {
  int Type;
  std::string Payload;
};

// Each payload starts with its sub-code byte, followed by the fields packed without gaps. The ten
// kinds are repeated in order, so a frame of 200 holds 20 of each.
std::vector<TableMessage> MasterAndTableFrame() {
  std::string fires, flags, apprentices;
  // A record is 4 + 2 + 2 + 1 + 1 = 10 bytes, so the 20 records and the sub-code make 201 bytes.
  // The ids run from 500 to 519 and include the 505 used by the second message.
  for (int i = 0; i < 20; ++i) fires += Le4(500 + i, 4) + Le4(100 + i, 2) + Le4(200, 2) + B1(i % 3) + B1(i % 3);
  // The ids go from 3000 to 3209 in steps of 11, all within the roster's 3000 to 3299.
  for (int i = 0; i < 20; ++i) flags += Le4(3000 + i * 11, 4) + B1(1 + i % 10) + B1(i % 2);
  // The byte 4 is the length of the text that follows it.
  for (int i = 0; i < 20; ++i) apprentices += Le4(9000 + i, 4) + B1(4) + "abcd";
  const std::vector<TableMessage> kinds = {
      {184, B1(20) + fires},
      {184, B1(23) + Le4(505, 4) + B1(2)},
      {184, B1(58) + B1(1) + B1(3) + B1(17)},
      {184, B1(61) + B1(3) + B1(40)},
      {184, B1(97) + B1(1)},
      {185, B1(29) + flags},
      {185, B1(26) + apprentices},
      {185, B1(27) + Le4(10001, 2) + B1(32) + Le4(10002, 2) + B1(12)},
      {185, B1(13) + B1(2)},
      {185, B1(31) + B1(1)},
  };
  std::vector<TableMessage> out;
  for (int i = 0; i < 200; ++i) out.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
  return out;
}

// Points the globals at local objects, builds the messages once and dispatches the whole set in
// each iteration. The objects are not reset in between, so later iterations work on the state left
// by earlier ones.
void BM_MasterAndTableMessages200(benchmark::State& state) {
  Tgk_Commute link(std::make_unique<SilentSocket>(), std::make_unique<SilentSocket>());
  Tgk_Commute* savedLink = GameLink;
  GameLink = &link;
  Tgk_Role role;
  role.Id = 3000;
  Tgk_ManManager roster;
  for (int i = 0; i < 300; ++i) roster.AddMan(3000 + i);
  Tgk_SceneCtrl scene;
  // Id 3000 is the own role's, so the player sits at the table, and all four ids are in the
  // roster.
  scene.TableSeatIds = {3001, 3000, 3002, 3003};
  scene.ActivityNumber = 38;
  scene.ActivityGame = std::make_unique<TDOV_Mj>();
  Tgk_StageCtrl stage;
  Tgk_Role* savedRole = OwnRole;
  Tgk_ManManager* savedRoster = MapCharacters;
  Tgk_SceneCtrl* savedScene = GameScene;
  Tgk_StageCtrl* savedStage = GameStage;
  OwnRole = &role;
  MapCharacters = &roster;
  GameScene = &scene;
  GameStage = &stage;
  const std::vector<TableMessage> frame = MasterAndTableFrame();
  for (auto _ : state) {
    for (const TableMessage& m : frame) {
      // Caught per message, so a throwing handler does not keep the rest of the frame from being
      // dispatched. Its time still counts.
      try {
        stage.DispatchMessage(m.Type, m.Payload);
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(role.ApprenticeList.size());
  }
  // The manager and the game are released while the globals still point at live local objects. The
  // saved pointers must be back before the function returns and those objects are destroyed.
  TMir_ItemNpcManager::FreeManager();
  scene.ActivityGame.reset();
  OwnRole = savedRole;
  MapCharacters = savedRoster;
  GameScene = savedScene;
  GameStage = savedStage;
  GameLink = savedLink;
  // Time per frame divided by 0.008 s: 0.4 ms for the 200 messages shows as 0.05.
  state.counters["of_8ms_budget"] =
      benchmark::Counter(0.008, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MasterAndTableMessages200);

}  // namespace
