// A whole demo battle over loopback: the own character walks into the
// sparring square, the server starts battle 5609, both NPCs fall, the lone
// winner reports its win (229) once the wait is over, and the server's
// scene change brings the map back.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle_field_files.h"
#include "battle_rules.h"
#include "demo_battle.h"
#include "mrg_writer.h"
#include "res/npc_table.h"
#include "scene_map.h"
#include "stage/scene_loopback_fixture.h"

namespace {

class WholeBattleLoopbackTest : public SceneLoopbackTest {
 protected:
  WholeBattleLoopbackTest() {
    savedCount_ = NpcCount;
    savedRecords_ = {NpcTable[1], NpcTable[2]};
    if (BattleScreen == nullptr) {
      BattleScreen = &screen_;
      ownScreen_ = true;
    }
  }
  ~WholeBattleLoopbackTest() override {
    NpcTable[1] = savedRecords_[0];
    NpcTable[2] = savedRecords_[1];
    NpcCount = savedCount_;
    if (ownScreen_) {
      BattleScreen->EndBattle();
      BattleScreen = nullptr;
    }
  }
  // The demo's battle files, its end rules and its two NPC kinds.
  void WriteDemoBattle() {
    databuilder::WriteDemoBattleField(data.path());
    databuilder::WriteLimArchive(data.path(), databuilder::DemoEndRules());
    databuilder::MrgWriter maps;
    maps.Add(databuilder::kDemoBattleScene, databuilder::SceneMapFile(databuilder::DemoBattleGroundMap()));
    databuilder::WriteGameArchive(data.path(), "dat\\WSG.dat", maps);
    NpcRecord dummy, sparrer;
    dummy.SetId(databuilder::kDemoDummyKind);
    dummy.SetName("木人桩");
    dummy.SetLife(300);
    sparrer.SetId(databuilder::kDemoSparrerKind);
    sparrer.SetName("陪练武师");
    sparrer.SetLife(500);
    NpcTable[1] = dummy;
    NpcTable[2] = sparrer;
    NpcCount = 2;
  }

  TBX screen_;
  bool ownScreen_ = false;
  uint16_t savedCount_ = 0;
  std::array<NpcRecord, 2> savedRecords_;
};

std::string LeWord32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

TEST_F(WholeBattleLoopbackTest, TheSparringSquareStartsAFightThatEndsWithTheWinAndTheMap) {
  WriteDemoBattle();
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  TakeTypes();
  BattleScreen->DataDir = DataDir;
  BattleScreen->LoadRandomTable();
  testserver::DemoBattleState model;
  model.OwnId = kOwnId;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  auto serve = [&] {
    server.Poll(0);
    while (auto r = server.TakeRequest()) testserver::DemoBattleRespond(server, *r, model, 0);
  };
  auto seen = [&](const std::string& head) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  auto all = [&] {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
  };

  // The walk into the sparring square.
  ASSERT_TRUE(GameSender->SendWalk(100, 100, (testserver::SparLeft + testserver::SparRight) / 2,
                                   (testserver::SparTop + testserver::SparBottom) / 2));
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return seen("battle set-up command 218") && CurrentFight != nullptr;
  })) << all();
  EXPECT_TRUE(seen("battle start kind=3 number=5609"));
  EXPECT_EQ(GameScene->SceneKind, 2);
  TBX_Fight& f = *CurrentFight;
  EXPECT_EQ(f.PlayedMusic, "Fight3");
  ASSERT_EQ(model.Npcs.size(), 2u);

  // The server knocks both NPCs out.
  for (const testserver::DemoBattleNpc& n : model.Npcs)
    server.Send(216, std::string(1, '\0') + LeWord32(static_cast<uint32_t>(n.Id)) + LeWord32(0));
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return CurrentFight != nullptr && CurrentFight->Npcs[0].Down != 0 && CurrentFight->Npcs[1].Down != 0;
  })) << all();
  // The win is judged after the battle's first five seconds and reported
  // 15 seconds later; the report brings the map back.
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return CurrentFight == nullptr;
  }, 1500)) << all() << [&] {
    if (CurrentFight == nullptr) return std::string();
    const TBX_Fight& g = *CurrentFight;
    return "result " + std::to_string(g.ResultCode) + " camps " + std::to_string(g.CampPeople1) + "/" +
           std::to_string(g.CampPeople2) + "/" + std::to_string(g.CampPeopleHigh) + " own camp " +
           std::to_string(g.People[0].Camp) + " wipe " + std::to_string(g.WinRules.Raw[0]) + " wait " +
           std::to_string(g.WaitClock.ElapsedMs()) + " frozen " + std::to_string(g.Frozen);
  }();
  EXPECT_TRUE(seen("battle result 229 outcome=1")) << all();
  EXPECT_TRUE(seen("battle send 8 scene change"));
  EXPECT_FALSE(model.InBattle);
  EXPECT_NE(GameScene->SceneKind, 2);
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
