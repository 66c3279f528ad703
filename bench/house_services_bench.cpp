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
#include "platform/client_socket.h"
#include "stage/gk_stagectrl.h"
#include "ui/mir_form.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_wishlight.h"

namespace {

class QuietHouseSocket : public ClientSocket {
 public:
  void Open() override {}
  void Close() override {}
  bool Active() const override { return false; }
  bool IsConnected() const override { return false; }
  void Poll(int) override {}
};

std::string HouseLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string HouseB(int v) { return std::string(1, static_cast<char>(v)); }

std::vector<std::string> FrameOfHouseMessages() {
  std::string stall, storage, owls, wishes;
  for (int i = 0; i < 12; ++i) stall += HouseB(i + 1) + HouseLe(11001, 2) + HouseLe(3, 2) + HouseLe(900, 4);
  for (int i = 0; i < 40; ++i) storage += HouseLe(40001, 2) + HouseLe(0, 2) + HouseLe(9, 2);
  for (int i = 0; i < 50; ++i) owls += HouseLe(3000 + static_cast<uint32_t>(i) * 3, 4);
  for (int i = 1; i <= 10; ++i) wishes += HouseLe(3001, 4) + HouseB(i) + HouseB(6) + "wishes";
  const std::vector<std::string> kinds = {
      HouseB(17) + stall,
      HouseB(19) + HouseB(99) + HouseLe(500, 4),
      HouseB(23) + HouseLe(3001, 4) + HouseLe(11001, 2) + HouseLe(2, 2) + HouseLe(40, 4),
      HouseB(40) + HouseLe(250, 4) + HouseB(1),
      HouseB(46) + HouseLe(40, 2) + storage,
      HouseB(48) + HouseLe(40, 2) + storage,
      HouseB(54) + HouseB(3) + HouseB(50) + HouseLe(77, 4) + HouseLe(60, 2),
      HouseB(58) + owls,
      HouseB(59) + owls,
      HouseB(63) + owls,
      HouseB(64) + HouseB(1) + HouseB(2),
      HouseB(75) + wishes,
  };
  std::vector<std::string> out;
  for (int i = 0; i < 200; ++i) out.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
  return out;
}

void BM_HouseServiceMessages200(benchmark::State& state) {
  Tgk_Commute link(std::make_unique<QuietHouseSocket>(), std::make_unique<QuietHouseSocket>());
  Tgk_Commute* savedLink = GameLink;
  GameLink = &link;
  Tgk_Role role;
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
  stage.DispatchMessage(188, HouseB(77) + HouseB(1));
  const std::vector<std::string> frame = FrameOfHouseMessages();
  for (auto _ : state) {
    for (const std::string& m : frame) {
      try {
        stage.DispatchMessage(188, m);
      } catch (const std::exception&) {
      }
      list.CloseList();
    }
    benchmark::DoNotOptimize(role.Money);
  }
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
  state.counters["of_8ms_budget"] =
      benchmark::Counter(0.008, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HouseServiceMessages200);

}  // namespace
