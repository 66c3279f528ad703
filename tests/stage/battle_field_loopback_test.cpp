// The demo battle over loopback: the server starts battle 5609 and brings the
// own fighter in; the client loads the battle set and its field, places the
// fighters, sends the thinker's set-up commands and draws the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_grid.h"
#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_sender.h"
#include "battle_field_files.h"
#include "battle_overlay_pictures.h"
#include "battle_rules.h"
#include "glyph_writer.h"
#include "widget_pictures.h"
#include "res/gk_memsur.h"
#include "text/glyph_files.h"
#include "text/gk_tpu_chin.h"
#include "demo_battle.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/npc_table.h"
#include "chars/gk_role.h"
#include "windows/gk_noteform.h"
#include "scene_map.h"
#include "stage/scene_loopback_fixture.h"
#include "world/map/vrn_scenehandle.h"

namespace {

class BattleFieldLoopbackTest : public SceneLoopbackTest {
 protected:
  BattleFieldLoopbackTest() {
    // The act timing guard is kept across fights: each test starts with no
    // act sent (a fake clock of an earlier test would make the first act
    // "too fast" and drop its hit report).
    AttackClock = -1;
    ActSentTime = 0;
    TooFast = 0;
    savedCount_ = NpcCount;
    savedRecords_ = {NpcTable[1], NpcTable[2]};
    if (BattleScreen == nullptr) {
      BattleScreen = &screen_;
      ownScreen_ = true;
    }
  }
  ~BattleFieldLoopbackTest() override {
    NpcTable[1] = savedRecords_[0];
    NpcTable[2] = savedRecords_[1];
    NpcCount = savedCount_;
    if (ownScreen_) {
      BattleScreen->EndBattle();
      BattleScreen = nullptr;
    }
  }
  // The demo's battle files in the data folder and its two NPC kinds.
  void WriteBattleData() {
    databuilder::WriteDemoBattleField(data.path());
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

TEST_F(BattleFieldLoopbackTest, TheDemoBattleSetsUpItsFieldSendsTheThinkersCommandsAndDrawsTheFighters) {
  WriteBattleData();
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  TakeTypes();
  BattleScreen->DataDir = DataDir;
  BattleScreen->LoadRandomTable();
  EXPECT_TRUE(BattleScreen->RandomTableLoaded);
  BattleScreen->LoadBattlePictures();
  ASSERT_NE(BattleScreen->Pictures.Get("Chip2"), nullptr);
  EXPECT_NE(BattleScreen->Pictures.Get("Chip2")->Picture, nullptr);

  std::string start = testserver::DemoBattleStart();
  // The own id of this client in place of the demo's.
  server.Send(209, start);
  std::string join = testserver::DemoBattleJoin();
  const std::string id = Tgk_MsgSender::IntToBytes(kOwnId);
  std::copy(id.begin(), id.end(), join.begin() + 2);
  server.Send(220, join);
  server.Send(235, testserver::DemoBattleThinker());
  server.Send(198, "");
  std::vector<int> types;
  ASSERT_TRUE(RunUntil([&] {
    for (int t : TakeTypes()) types.push_back(t);
    return std::find(types.begin(), types.end(), 219) != types.end();
  }));
  std::vector<int> setUp;
  for (int t : types)
    if (t == 210 || t == 217 || t == 218 || t == 219) setUp.push_back(t);
  EXPECT_EQ(setUp, (std::vector<int>{217, 210, 218, 219}));

  ASSERT_NE(CurrentFight, nullptr);
  TBX_Fight& f = *CurrentFight;
  EXPECT_EQ(GameScene->SceneKind, 2);
  EXPECT_EQ(f.GridExtent, 31);
  EXPECT_EQ(f.FieldWidth, 800);
  // The own fighter stands on the first cell of its camp's area, the two
  // NPCs on their preset cells with their kinds' names.
  const Human& own = f.Own();
  EXPECT_EQ(own.Camp, 1);
  EXPECT_EQ(own.Placed, 1);
  EXPECT_EQ(f.Walk(own.Row, own.Column).AreaCamp, 1);
  ASSERT_EQ(f.NpcCount, 2);
  EXPECT_EQ(f.Npcs[0].Row, 11);
  EXPECT_EQ(f.Npcs[0].Column, 19);
  EXPECT_EQ(f.Npcs[0].ShortName.Str(), "陪练武师");
  EXPECT_EQ(f.Npcs[1].ShortName.Str(), "木人桩");
  EXPECT_EQ(f.Npcs[1].Camp, 2);

  // The next frames draw the field: every fighter in the draw list once.
  std::vector<TBX::DrawCall> calls;
  BattleScreen->DrawTrace = &calls;
  BattleScreen->DrawBattle();
  BattleScreen->DrawTrace = nullptr;
  std::vector<int32_t> drawn;
  for (const TBX::DrawCall& c : calls)
    if (c.Step == 10 && c.Id >= 0 && c.Id < 1000 && f.DrawTable[c.Id].InUse != 0) drawn.push_back(f.DrawTable[c.Id].CharId);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int32_t>{kOwnId, f.Npcs[0].CharId, f.Npcs[1].CharId}));
  EXPECT_TRUE(server.FrameErrors().empty());

  // The server's speed and range of the own fighter.
  std::string speed = testserver::DemoBattleSpeed();
  std::copy(id.begin(), id.end(), speed.begin() + 2);
  server.Send(213, speed);
  ASSERT_TRUE(RunUntil([&] { return f.Own().Range == testserver::DemoOwnRange; }));
  EXPECT_EQ(f.Own().StartDelay, testserver::DemoOwnDelay);
  // A press on a walk-marked cell next to the own fighter sends its move,
  // which the server's model takes with its cell.
  Human& mine = f.Own();
  mine.Gauge = 35;
  const int32_t row = mine.Row + 1, column = mine.Column;
  f.Cell(row, column).MoveMark = 1;
  int32_t x = 0, y = 0;
  CellToScreen(row, column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
  BattleScreen->MouseMove(x, y);
  BattleScreen->MouseDown(x, y, 0);
  BattleScreen->MouseUp(x, y, 0);
  std::optional<testserver::Request> move;
  ASSERT_TRUE(RunUntil([&] {
    server.Poll(0);
    while (auto r = server.TakeRequest())
      if (r->type == 211) move = r;
    return move.has_value();
  }));
  testserver::DemoBattleState model;
  model.InBattle = true;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  EXPECT_TRUE(testserver::DemoBattleRespond(server, *move, model, 0));
  EXPECT_EQ(lines[lines.size() - 2], "battle move row=" + std::to_string(row) + " column=" + std::to_string(column));
  EXPECT_EQ(lines.back(), "battle send 198 len=0");
  EXPECT_EQ(mine.ActionCode, 1);
  // The game stage ends in the middle of the fight: the fight ends with it.
  stage.FreeGameStageObjects();
  EXPECT_EQ(CurrentFight, nullptr);
}

// The whole demo fight over loopback, the server answering every battle
// command from its model: the thinker's NPCs approach (212), strike (215)
// and report their hits, which lower the own life; the own plain attack on
// an NPC next to it sends 215 and its report (216), and the server's life
// update reaches the NPC.
TEST_F(BattleFieldLoopbackTest, TheDemoFightsNpcsApproachStrikeAndTakeTheOwnHits) {
  WriteBattleData();
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  TakeTypes();
  BattleScreen->DataDir = DataDir;
  BattleScreen->LoadRandomTable();
  testserver::DemoBattleState model;
  model.InBattle = true;
  model.OwnId = kOwnId;
  model.OwnLife = testserver::DemoOwnLife;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  const std::string id = Tgk_MsgSender::IntToBytes(kOwnId);
  std::string join = testserver::DemoBattleJoin();
  std::copy(id.begin(), id.end(), join.begin() + 2);
  std::string speed = testserver::DemoBattleSpeed();
  std::copy(id.begin(), id.end(), speed.begin() + 2);
  server.Send(209, testserver::DemoBattleStart());
  server.Send(220, join);
  server.Send(235, testserver::DemoBattleThinker());
  server.Send(213, speed);
  server.Send(198, "");
  auto serve = [&] {
    server.Poll(0);
    while (auto r = server.TakeRequest()) testserver::DemoBattleRespond(server, *r, model, 0);
  };
  auto seen = [&](const std::string& head) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return seen("battle npc move") && seen("battle npc act") && seen("battle hit 216 attacker=1");
  }, 3000)) << [&] {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    if (CurrentFight != nullptr)
      for (int32_t s = 0; s < 2; ++s) {
        const Human& n = CurrentFight->Npcs[s];
        all += "npc " + std::to_string(s) + " at " + std::to_string(n.Row) + "," + std::to_string(n.Column) +
               " gauge " + std::to_string(n.Gauge) + " delay " + std::to_string(n.ActionDelay) + " target " +
               std::to_string(n.TargetSlot) + " code " + std::to_string(n.ActionCode) + " stage " +
               std::to_string(n.ActionStage) + " arrived " + std::to_string(n.Arrived) + " sight " +
               std::to_string(n.BehaviourCopy[0]) + "\n";
      }
    return all;
  }();
  ASSERT_NE(CurrentFight, nullptr);
  TBX_Fight& f = *CurrentFight;
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return f.Own().Life < testserver::DemoOwnLife;
  }));
  // The own plain attack on the NPC next to it.
  Human& mine = f.Own();
  int32_t target = -1;
  for (int32_t s = 0; s < 2; ++s)
    if (std::abs(f.Npcs[s].Row - mine.Row) + std::abs(f.Npcs[s].Column - mine.Column) == 1 && f.Npcs[s].Arrived != 0)
      target = s;
  ASSERT_GE(target, 0);
  Human& npc = f.Npcs[target];
  const int32_t lifeBefore = npc.Life;
  mine.Gauge = 35;
  mine.ActionCode = 0;
  f.CommandState.OwnActionMode() = 2;
  f.Cell(npc.Row, npc.Column).TargetMark = 1;
  int32_t x = 0, y = 0;
  CellToScreen(npc.Row, npc.Column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
  BattleScreen->MouseMove(x, y);
  BattleScreen->MouseDown(x, y, 0);
  BattleScreen->MouseUp(x, y, 0);
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return npc.Life < lifeBefore;
  }));
  EXPECT_TRUE(seen("battle hit 216 attacker=" + std::to_string(kOwnId) + " targets=1"));
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The whole demo fight: the NPCs close in, the own plain attacks strike;
// every hit report goes to the server, whose 216 lowers the targets'
// lives until both NPCs fall. The client then reports the win (229) after
// the result's wait, and the server's scene change brings the map back.
TEST_F(BattleFieldLoopbackTest, TheDemoFightEndsInAWinReportedWhenBothNpcsFall) {
  WriteBattleData();
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  TakeTypes();
  BattleScreen->DataDir = DataDir;
  BattleScreen->LoadRandomTable();
  testserver::DemoBattleState model;
  model.InBattle = true;
  model.OwnId = kOwnId;
  model.OwnLife = testserver::DemoOwnLife;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  const std::string id = Tgk_MsgSender::IntToBytes(kOwnId);
  std::string join = testserver::DemoBattleJoin();
  std::copy(id.begin(), id.end(), join.begin() + 2);
  std::string speed = testserver::DemoBattleSpeed();
  std::copy(id.begin(), id.end(), speed.begin() + 2);
  server.Send(209, testserver::DemoBattleStart());
  server.SendJoined({{220, join}, {235, testserver::DemoBattleThinker()}});
  server.Send(213, speed);
  server.Send(198, "");
  auto serve = [&] {
    server.Poll(0);
    while (auto r = server.TakeRequest()) testserver::DemoBattleRespond(server, *r, model, 0);
  };
  auto seen = [&](const std::string& head) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  auto transcript = [&] {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  };
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return seen("battle set-up command 218") && CurrentFight != nullptr && CurrentFight->Npcs[0].InUse != 0 &&
           CurrentFight->Npcs[1].InUse != 0;
  })) << transcript();
  TBX_Fight& f = *CurrentFight;
  // Each round: wait until a living NPC stands next to the own fighter,
  // then strike it with a plain attack and wait for the server's answer.
  for (int round = 0; round < 8 && (f.Npcs[0].Down == 0 || f.Npcs[1].Down == 0); ++round) {
    int32_t target = -1;
    ASSERT_TRUE(RunUntil([&] {
      serve();
      const Human& mine = f.Own();
      target = -1;
      for (int32_t s = 0; s < 2; ++s) {
        const Human& n = f.Npcs[s];
        if (n.Down == 0 && n.Arrived != 0 && mine.Arrived != 0 &&
            std::abs(n.Row - mine.Row) + std::abs(n.Column - mine.Column) == 1)
          target = s;
      }
      return target >= 0 && mine.ActionCode == 0 && mine.ActionStage == 0;
    }, 1500)) << "round " << round << "\n" << transcript();
    Human& npc = f.Npcs[target];
    const int32_t lifeBefore = npc.Life;
    Human& mine = f.Own();
    mine.Gauge = 35;
    f.CommandState.OwnActionMode() = 2;
    f.Cell(npc.Row, npc.Column).TargetMark = 1;
    int32_t x = 0, y = 0;
    CellToScreen(npc.Row, npc.Column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
    BattleScreen->MouseMove(x, y);
    BattleScreen->MouseDown(x, y, 0);
    BattleScreen->MouseUp(x, y, 0);
    ASSERT_TRUE(RunUntil([&] {
      serve();
      return npc.Life < lifeBefore;
    }, 600)) << "round " << round << "\n" << transcript();
  }
  EXPECT_EQ(f.Npcs[0].Down, 1);
  EXPECT_EQ(f.Npcs[1].Down, 1);
  // The win waits its time, is reported, and the scene change ends the fight.
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return CurrentFight == nullptr;
  }, 1500)) << transcript();
  // The NPCs' own strikes depend on the thinker's draws; the test above
  // waits for them.
  EXPECT_TRUE(seen("battle npc move"));
  EXPECT_TRUE(seen("battle hit 216 attacker=" + std::to_string(kOwnId)));
  EXPECT_TRUE(seen("battle result 229 outcome=1"));  // a won fight
  EXPECT_TRUE(seen("battle send 8 scene change"));
  EXPECT_FALSE(model.InBattle);
  EXPECT_NE(GameScene->SceneKind, 2);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The demo makes the client the thinker with 235 after the join; the flee
// command on a flee cell is answered with a successful flight (249, r = 1):
// the client ends the fight with result 6, reports it, and the server's
// scene change brings the map back.
TEST_F(BattleFieldLoopbackTest, TheDemoThinkerFleesAndTheSceneChangeEndsTheFight) {
  WriteBattleData();
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  TakeTypes();
  BattleScreen->DataDir = DataDir;
  BattleScreen->LoadRandomTable();
  testserver::DemoBattleState model;
  model.InBattle = true;
  model.OwnId = kOwnId;
  model.OwnLife = testserver::DemoOwnLife;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  const std::string id = Tgk_MsgSender::IntToBytes(kOwnId);
  std::string join = testserver::DemoBattleJoin();
  std::copy(id.begin(), id.end(), join.begin() + 2);
  std::string speed = testserver::DemoBattleSpeed();
  std::copy(id.begin(), id.end(), speed.begin() + 2);
  server.Send(209, testserver::DemoBattleStart());
  server.SendJoined({{220, join}, {235, testserver::DemoBattleThinker()}});
  server.Send(213, speed);
  server.Send(198, "");
  auto serve = [&] {
    server.Poll(0);
    while (auto r = server.TakeRequest()) testserver::DemoBattleRespond(server, *r, model, 0);
  };
  auto seen = [&](const std::string& head) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  // The thinker's set-up report reaches the server.
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return seen("battle set-up command 218");
  }));
  ASSERT_NE(CurrentFight, nullptr);
  TBX_Fight& f = *CurrentFight;
  EXPECT_EQ(f.ThinkerFlag, 1);
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return f.Own().CommandReady != 0 && f.Own().Range == testserver::DemoOwnRange;
  }));
  // The flee command on a flee cell.
  Human& own = f.Own();
  f.Walk(own.Row, own.Column).FleePoint = 1;
  own.Gauge = 35;
  own.ActionCode = 0;
  f.CommandState.ChosenCommand = 10;
  IssueBattleCommand(f, true);
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return CurrentFight == nullptr;
  }, 1000)) << [&] {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }();
  EXPECT_TRUE(seen("battle flee"));
  EXPECT_TRUE(seen("battle send 249 len=1"));
  EXPECT_TRUE(seen("battle result"));
  EXPECT_TRUE(seen("battle send 8 scene change"));
  EXPECT_FALSE(model.InBattle);
  EXPECT_NE(GameScene->SceneKind, 2);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// A frame of the demo battle on the work picture, read back by its pixels:
// each fighter's red life bar and its name in its camp's colour, the own
// fighter's blue gauge, its hit mark and the rising damage number in red.
TEST_F(BattleFieldLoopbackTest, TheDemoBattleFrameShowsNamesBarsMarksAndRisingNumbers) {
  WriteBattleData();
  databuilder::PatternGlyphSource glyphs(0);
  databuilder::WriteGlyphFiles(data.path(), 0, glyphs);
  GlyphChineseType = 0;
  LoadGlyphFiles();
  CreateGameFont(2);
  CreateFramePictures();
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  TakeTypes();
  BattleScreen->DataDir = DataDir;
  BattleScreen->LoadRandomTable();
  BattleScreen->LoadBattlePictures();
  std::string join = testserver::DemoBattleJoin();
  const std::string id = Tgk_MsgSender::IntToBytes(kOwnId);
  std::copy(id.begin(), id.end(), join.begin() + 2);
  server.Send(209, testserver::DemoBattleStart());
  // The demo makes the client the thinker right after the join.
  server.SendJoined({{220, join}, {235, testserver::DemoBattleThinker()}});
  server.Send(198, "");
  std::vector<int> types;
  ASSERT_TRUE(RunUntil([&] {
    for (int t : TakeTypes()) types.push_back(t);
    return std::find(types.begin(), types.end(), 219) != types.end();
  }));
  ASSERT_NE(CurrentFight, nullptr);
  TBX_Fight& f = *CurrentFight;
  Human& own = f.Own();
  // The loopback role has no life of its own: a full bar for the frame.
  own.Life = own.MaxLife = 100;
  own.Gauge = 35;
  own.Hurt = 6;
  own.ActionResult = 0;
  own.LifeChanged = 5;
  own.ShownValue[0] = 57;
  f.RebuildFighterIndex();
  std::fill(FramePic->Pixels, FramePic->Pixels + 800 * 600, 0);
  BattleScreen->DrawBattle();
  const uint16_t* px = FramePic->Pixels;
  const auto at = [px](int32_t x, int32_t y) { return x >= 0 && x < 800 && y >= 0 && y < 600 ? px[y * 800 + x] : 1; };
  const auto count = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    int n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) n += at(x, y) == colour ? 1 : 0;
    return n;
  };
  const uint16_t red = databuilder::Rgb(240, 60, 40), blue = databuilder::Rgb(60, 120, 250);
  for (const Human* h : {&f.People[0], &f.Npcs[0], &f.Npcs[1]}) {
    SCOPED_TRACE(h->CharId);
    const int32_t ax = h->PosX + f.ViewX + 130, ly = h->PosY + f.ViewY + 100;
    EXPECT_EQ(at(ax - 18, ly - 116), red);
    const int32_t len = static_cast<int32_t>(h->ShortName.Length);
    if (len > 0) {
      EXPECT_GT(count(ax - 4 * len, ly - 131, ax + 4 * len, ly - 116, CampColour(f, h->Camp)), 0);
    }
  }
  const int32_t ax = own.PosX + f.ViewX + 130, ly = own.PosY + f.ViewY + 100;
  EXPECT_EQ(at(ax - 18, ly - 112), blue);
  EXPECT_EQ(at(ax, ly - 35), databuilder::Rgb(250, 70, 40));  // the burst of the hit mark
  EXPECT_GT(count(ax - 30 + 13 - 4 + 10, ly - 65, ax - 30 + 13 - 4 + 30, ly - 50, 0xF800), 0);
  FreeFramePictures();
  FreeGameFont();
  FreeGlyphFiles();
}

// The remains a fallen fighter leaves show on the demo field (its bones read
// back from the frame), and the demo's remains picture carries the word 遗骸
// in the game's font.
TEST_F(BattleFieldLoopbackTest, TheDemoBattleFieldShowsTheRemainsOfTheFallen) {
  databuilder::PatternGlyphSource glyphs(0);
  {
    const auto pictures = databuilder::BattleOverlayPictures(&glyphs);
    ASSERT_EQ(pictures.size(), 1u);
    const auto& bone = pictures[0];
    EXPECT_EQ(bone.Name, "bone");
    EXPECT_EQ(bone.Archive, "FightPic\\FightP2.mrg");
    const uint16_t word = databuilder::Rgb(250, 240, 210);
    for (int32_t cell = 0; cell < 4; ++cell) {
      int n = 0;
      for (int32_t y = 12; y < 28; ++y)
        for (int32_t x = cell * 160 + 46; x < cell * 160 + 142; ++x) n += bone.Pixels[static_cast<size_t>(y) * 640 + x] == word;
      EXPECT_GT(n, 10) << "the word of cell " << cell;
    }
  }
  WriteBattleData();
  databuilder::WriteGlyphFiles(data.path(), 0, glyphs);
  GlyphChineseType = 0;
  LoadGlyphFiles();
  CreateGameFont(2);
  CreateFramePictures();
  Tgk_StageCtrl& stage = Enter();
  ASSERT_EQ(stage.Stage, Tgk_StageCtrl::StageGame);
  TakeTypes();
  BattleScreen->DataDir = DataDir;
  BattleScreen->LoadRandomTable();
  BattleScreen->LoadBattlePictures();
  std::string join = testserver::DemoBattleJoin();
  const std::string id = Tgk_MsgSender::IntToBytes(kOwnId);
  std::copy(id.begin(), id.end(), join.begin() + 2);
  server.Send(209, testserver::DemoBattleStart());
  server.SendJoined({{220, join}, {235, testserver::DemoBattleThinker()}});
  server.Send(198, "");
  std::vector<int> types;
  ASSERT_TRUE(RunUntil([&] {
    for (int t : TakeTypes()) types.push_back(t);
    return std::find(types.begin(), types.end(), 219) != types.end();
  }));
  ASSERT_NE(CurrentFight, nullptr);
  TBX_Fight& f = *CurrentFight;
  // A fighter fell on an empty cell earlier; the ring keeps its remains.
  const uint8_t row = 14, column = 14;
  f.Trail[0][0] = column;
  f.Trail[0][1] = row;
  f.Trail[0][2] = 0;
  f.Trail[0][3] = 5;
  // The layers under the fighters use the cells' screen points the later
  // passes of the previous frame wrote: the second frame is the one to read.
  BattleScreen->DrawBattle();
  std::fill(FramePic->Pixels, FramePic->Pixels + 800 * 600, 0);
  BattleScreen->DrawBattle();
  const FieldGridCell& cell = f.Cell(row, column);
  // The bones lie from 6 to 80 pixels right of the cell's point, 21 to 39
  // below it.
  const uint16_t ivory = databuilder::Rgb(235, 225, 200);
  int n = 0;
  for (int32_t y = cell.CellY + 15; y < cell.CellY + 45; ++y)
    for (int32_t x = cell.CellX; x < cell.CellX + 90; ++x)
      if (x >= 0 && x < 800 && y >= 0 && y < 600 && FramePic->Pixels[y * 800 + x] == ivory) ++n;
  EXPECT_GT(n, 40) << "cell at " << cell.CellX << "," << cell.CellY;
  FreeFramePictures();
  FreeGameFont();
  FreeGlyphFiles();
}

std::string LeWord32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A whole demo battle: the own character walks into the sparring square,
// the server starts battle 5609, both NPCs fall, the lone winner reports its
// win (229) once the wait is over, and the server's scene change brings the
// map back.
TEST_F(BattleFieldLoopbackTest, TheSparringSquareStartsAFightThatEndsWithTheWinAndTheMap) {
  WriteBattleData();
  databuilder::WriteLimArchive(data.path(), databuilder::DemoEndRules());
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

// The event sparring: a walk into its square starts the same fight as an
// event battle (kind 13). After the NPCs' report the server's event rows
// poison the own fighter (countdown "4"), tag a cell and stage a boss, and
// the battle screen writes the countdown and the stage; after the win the
// charm and pill notices and the trade points follow the map.
TEST_F(BattleFieldLoopbackTest, TheEventSquareStartsAnEventFightAndThePillNoticesFollowItsWin) {
  WriteBattleData();
  databuilder::WriteLimArchive(data.path(), databuilder::DemoEndRules());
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
  auto noticed = [](const std::string& text) {
    return MessageLog != nullptr && std::any_of(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                                                [&](const auto& n) { return n.Text == text; });
  };
  const size_t boss = static_cast<size_t>(testserver::DemoEventBoss - TBX_Fight::FirstStagedBoss);

  ASSERT_TRUE(GameSender->SendWalk(100, 100, (testserver::EventSparLeft + testserver::EventSparRight) / 2,
                                   (testserver::EventSparTop + testserver::EventSparBottom) / 2));
  ASSERT_TRUE(RunUntil([&] {
    serve();
    return CurrentFight != nullptr && CurrentFight->BossStages[boss] != 0;
  })) << all();
  EXPECT_TRUE(seen("battle start kind=" + std::to_string(testserver::DemoEventBattleKind) + " number=139000")) << all();
  TBX_Fight& f = *CurrentFight;
  EXPECT_EQ(f.BattleKind, testserver::DemoEventBattleKind);
  EXPECT_EQ(f.Own().Range, 4);
  EXPECT_EQ(f.Npcs[0].InUse + f.Npcs[1].InUse, 2);
  EXPECT_EQ(f.BossStages[boss], testserver::DemoEventBossStage);
  ASSERT_TRUE(f.PoisonTimer.has_value());
  EXPECT_EQ(f.PoisonTimer->Text, "4");
  EXPECT_EQ(f.Own().PoisonMark, 200);
  EXPECT_EQ(f.CellTags[0].Value, testserver::DemoEventTagValue);
  EXPECT_EQ(f.CellTags[0].Row, testserver::DemoEventTagRow);

  // The battle screen writes the countdown and the boss's stage.
  struct Texts : BattleDrawSink {
    Texts() { SetBattleDrawSink(this); }
    ~Texts() override { SetBattleDrawSink(nullptr); }
    void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t background) override {
      shown.emplace_back(text);
      at.push_back({x, y});
      BattleDrawSink::Text(kind, x, y, text, colour, background);
    }
    std::vector<std::string> shown;
    std::vector<std::pair<int32_t, int32_t>> at;
  } texts;
  BattleScreen->DrawBattle();
  const auto wrote = [&](const std::string& t) { return std::find(texts.shown.begin(), texts.shown.end(), t) != texts.shown.end(); };
  EXPECT_TRUE(wrote("『 中毒倒数 』:4"));
  // The countdown stays clear of the message log's notice line, where the
  // poisoning's own notice ("…中了…") scrolls.
  ASSERT_NE(MessageLog, nullptr);
  {
    const auto i = std::find(texts.shown.begin(), texts.shown.end(), "『 中毒倒数 』:4") - texts.shown.begin();
    const auto [x, y] = texts.at[static_cast<size_t>(i)];
    const int32_t lineTop = MessageLog->Top + 10, lineBottom = lineTop + 16;
    EXPECT_TRUE(x >= MessageLog->Left + MessageLog->Width || y + 16 <= lineTop || y >= lineBottom)
        << "the countdown at " << x << "," << y << " lies on the notice line " << MessageLog->Left << ".."
        << MessageLog->Left + MessageLog->Width << " x " << lineTop << ".." << lineBottom;
  }
  EXPECT_TRUE(wrote("『 首领" + std::to_string(boss + 1) + " 』:第" + std::to_string(testserver::DemoEventBossStage) + "阶段"));
  EXPECT_TRUE(wrote(std::to_string(testserver::DemoEventTagValue)))
      << "walk " << int(f.Walk(testserver::DemoEventTagRow, testserver::DemoEventTagColumn).Walkable) << " extent "
      << f.GridExtent << " x " << f.Cell(testserver::DemoEventTagRow, testserver::DemoEventTagColumn).CellX << " y "
      << f.Cell(testserver::DemoEventTagRow, testserver::DemoEventTagColumn).CellY;

  // No pill notice while the battle lasts. The NPCs fall (as the server's
  // answers to the player's hits would have it) and the server ends the
  // battle.
  EXPECT_FALSE(seen("event fight send 188/"));
  for (testserver::DemoBattleNpc& n : model.Npcs) {
    n.Life = 0;
    server.Send(216, std::string(1, '\0') + LeWord32(static_cast<uint32_t>(n.Id)) + LeWord32(0));
  }
  ASSERT_TRUE(RunUntil([&] {
    serve();
    testserver::DemoBattleTick(server, model, 0);
    return CurrentFight == nullptr && OwnRole != nullptr && OwnRole->TrainingPoints == testserver::DemoEventTradePoints;
  }, 1500)) << all() << [&] {
    if (CurrentFight == nullptr) return std::string("no fight");
    const TBX_Fight& g = *CurrentFight;
    return "result " + std::to_string(g.ResultCode) + " camps " + std::to_string(g.CampPeople1) + "/" +
           std::to_string(g.CampPeople2) + "/" + std::to_string(g.CampPeopleHigh) + " down " +
           std::to_string(g.Npcs[0].Down) + std::to_string(g.Npcs[1].Down) + " lives " + std::to_string(g.Npcs[0].Life) +
           "," + std::to_string(g.Npcs[1].Life) + " own camp " + std::to_string(g.People[0].Camp) + " wipe " +
           std::to_string(g.WinRules.Raw[0]) + " wait " + std::to_string(g.WaitClock.ElapsedMs());
  }();
  EXPECT_TRUE(seen("battle end (event won)")) << all();
  EXPECT_FALSE(model.Event);
  EXPECT_TRUE(noticed("烈日丹药效开始 日防加200"));
  EXPECT_TRUE(noticed("圣洁之心药效开始"));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
