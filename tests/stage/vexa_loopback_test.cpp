// The hero battle over loopback: the herald's event reaches the demo
// server, whose opening fills the hero slots, moves the character to the
// battlefield and starts the hero battle with the own hero placed in people
// slot 0 with its hero's figure; the mansion's alarm shows, the own hero
// reaches a shop cell and the shop opens, both heroes in view; a purchase
// fills an item cell.
#include <gtest/gtest.h>

#include "demo_districts.h"
#include "battle/battle_grid.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "demo_events.h"
#include "demo_items.h"
#include "demo_life.h"
#include "demo_vexa.h"
#include "demo_vexa_answers.h"
#include "vexa_files.h"
#include "event_files.h"
#include "features/events/dov_warkind19form.h"
#include "res/frame_now.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "platform/random.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/npc_table.h"
#include "scene_map.h"
#include "script.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"
#include "world/map/tev_objarray.h"
#include "world/overlays/b_weathermanager.h"

namespace {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t VexaServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoHeroHeraldSlot); }

class VexaLoopbackTest : public SceneLoopbackTest {
 protected:
  VexaLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    databuilder::WriteDemoVexaFiles(data.path());
    databuilder::MrgWriter maps;
    maps.Add(std::to_string(databuilder::kDemoHeroMap), databuilder::SceneMapFile(databuilder::DemoHeroFieldMap()));
    maps.Add(std::to_string(databuilder::kDemoLaneMap), databuilder::SceneMapFile(databuilder::DemoLaneMap()));
    databuilder::WriteGameArchive(data.path(), "dat\\WSG.dat", maps);
    savedCount_ = NpcCount;
    for (size_t i = 0; i < 3; ++i) saved_[i] = NpcTable[i + 1];
    const std::vector<NpcRecord> records = databuilder::DemoVexaNpcRecords();
    for (size_t i = 0; i < 3; ++i) NpcTable[i + 1] = records[i];
    NpcCount = 3;
    if (BattleScreen == nullptr) {
      BattleScreen = &screen_;
      ownScreen_ = true;
    }
    savedWeather_ = SeasonWeather;
    savedSeed_ = RandSeed;
  }
  ~VexaLoopbackTest() override {
    TDov_VexaStore::CloseShop();
    Tdov_Warkind_19_Form::Close();
    for (size_t i = 0; i < 3; ++i) NpcTable[i + 1] = saved_[i];
    NpcCount = savedCount_;
    // The hero battle ends with the test: the next one starts off the field.
    if (BattleScreen != nullptr && CurrentFight != nullptr) BattleScreen->EndBattle();
    if (ownScreen_) BattleScreen = nullptr;
    // The skills' weather and the random draws stay with this test.
    if (SeasonWeather != savedWeather_) {
      delete SeasonWeather;
      SeasonWeather = savedWeather_;
    }
    RandSeed = savedSeed_;
    ClearVexaSlots();
  }
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (!testserver::DemoAnswerVexa(server, r->message, state_)) testserver::DemoAnswerEventReport(server, r->message);
      return pred();
    });
  }
  // The herald's (or another spot's) event on map 1000 until the hero
  // battle runs.
  void StartHeroBattle(int32_t slot = databuilder::kDemoHeroHeraldSlot) {
    Enter();
    server.Send(8, SceneChange(VexaServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == VexaServiceMap(); }));
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
    state_.Battle.OwnId = kOwnId;
    TTev_Context context;
    context.Slot = slot;
    ASSERT_TRUE(MapObjects->Events.Happen(slot, context));
    ASSERT_TRUE(Serve([] { return CurrentFight != nullptr && CurrentFight->BattleKind == 19; }));
  }
  // Once the own hero stands on the laid-out field, the view shows the
  // heroes of those ids above the display (each drawn at its point plus
  // 130, 100).
  void ExpectHeroesInView(std::initializer_list<int32_t> ids) {
    int frames = 0;
    ASSERT_TRUE(Serve([&frames] { return CurrentFight->People[0].Arrived != 0 && ++frames > 5; }));
    for (const int32_t id : ids) {
      const Human* hero = nullptr;
      for (const Human& h : CurrentFight->People)
        if (h.InUse != 0 && h.CharId == id) hero = &h;
      ASSERT_NE(hero, nullptr) << id;
      const int32_t x = hero->PosX + CurrentFight->ViewX + 130, y = hero->PosY + CurrentFight->ViewY + 100;
      EXPECT_TRUE(x >= 0 && x < 800 && y >= 80 && y < 444) << id << " at " << x << "," << y;
    }
  }
  TBX screen_;
  bool ownScreen_ = false;
  uint16_t savedCount_ = 0;
  std::array<NpcRecord, 3> saved_;
  testserver::DemoState state_;
  TB_WeatherManager* savedWeather_ = nullptr;
  uint32_t savedSeed_ = 0;
};

TEST_F(VexaLoopbackTest, TheHeraldsEventStartsTheHeroBattleWhereTheShopSells) {
  Enter();
  server.Send(8, SceneChange(VexaServiceMap(), 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == VexaServiceMap(); }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  TakeTypes();
  state_.Battle.OwnId = kOwnId;
  TTev_Context context;
  context.Slot = databuilder::kDemoHeroHeraldSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(databuilder::kDemoHeroHeraldSlot, context));
  ASSERT_TRUE(Serve([] { return CurrentFight != nullptr && CurrentFight->BattleKind == 19; }))
      << "map " << GameScene->MapNumber;
  EXPECT_EQ(CurrentFight->BattleNumber, 1700100);
  const Human& own = CurrentFight->People[0];
  EXPECT_EQ(own.CharId, kOwnId);
  EXPECT_EQ(own.Figure, HeroFigure(1));
  EXPECT_EQ(own.ShortName.Str(), HeroName(1));
  EXPECT_EQ(own.Row, testserver::DemoHeroRow);
  ASSERT_NE(WarKindWindow, nullptr);
  EXPECT_EQ(WarKindWindow->OwnSlot[0], 1);
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("「总督府」遭受攻击！"); }));
  ASSERT_TRUE(Serve([] { return VexaStoreWindow != nullptr && VexaStoreWindow->Visible != 0; }));
  EXPECT_EQ(WarKindWindow->ShopState, 2);
  ExpectHeroesInView({kOwnId, testserver::DemoRivalHero});
  EXPECT_EQ(VexaStoreWindow->ShopGrid->CellCount(0), static_cast<int32_t>(databuilder::DemoVexaShop().size()));
  VexaStoreWindow->BuyItem(databuilder::DemoPillItem);
  ASSERT_TRUE(Serve([] { return VexaSlots[1].CellItem(0) == databuilder::DemoPillItem; }));
  EXPECT_EQ(VexaStoreWindow->OwnGrid->Cells[0][0].ItemId, databuilder::DemoPillItem);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The display's requests reach the server, whose answers come back into the
// own hero's record: a skill learnt with a point and a pill used.
TEST_F(VexaLoopbackTest, TheDisplayLearnsASkillAndUsesAPill) {
  StartHeroBattle();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Serve([] { return VexaSlots[1].UnspentPoints() == 3 && VexaSlots[1].CellCount(1) == 3; }));
  Tdov_Warkind_19_Form& hud = *WarKindWindow;
  ASSERT_EQ(hud.ShownHero(), 1);
  hud.KeyCommand('O');
  ASSERT_EQ(hud.LearnMode, 1);
  hud.KeyCommand('D');
  ASSERT_TRUE(Serve([] { return VexaSlots[1].SkillLevel(2) == 1; }));
  EXPECT_EQ(VexaSlots[1].UnspentPoints(), 2);
  EXPECT_EQ(hud.SkillButtons[2].Level, 1);
  hud.MouseDown(0, 560, 500);
  ASSERT_TRUE(Serve([] { return VexaSlots[1].CellCount(1) == 2; }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The lane gate: the server moves the character onto the lane map and
// starts the fight there against 石磊; the display is up, 石磊's minimap
// mark follows his walk, and a cast skill reaches the server and cools
// down.
TEST_F(VexaLoopbackTest, TheLaneGateStartsTheFightOnTheLaneMap) {
  StartHeroBattle(databuilder::kDemoLaneGateSlot);
  if (HasFatalFailure()) return;
  EXPECT_EQ(GameScene->MapNumber, databuilder::kDemoLaneMap);
  EXPECT_EQ(CurrentFight->BattleNumber, 1700300);
  EXPECT_EQ(CurrentFight->People[0].Row, testserver::DemoLaneRow);
  EXPECT_EQ(VexaSlots[8].HeroNumber(), 2);
  ASSERT_NE(WarKindWindow, nullptr);
  Tdov_Warkind_19_Form& hud = *WarKindWindow;
  EXPECT_NE(hud.Visible, 0);
  ExpectHeroesInView({kOwnId, testserver::DemoWalkerB});
  const auto mark = [&hud]() -> const Tdov_Warkind_19_Form::MinimapMark* {
    for (const auto& m : hud.MinimapMarks)
      if (m.CharacterId == testserver::DemoWalkerB) return &m;
    return nullptr;
  };
  ASSERT_TRUE(Serve([&] { return mark() != nullptr && mark()->Row == testserver::DemoLaneWalkRow; }));
  // From the lane's head (x 729, y 19) to the cell he walked to.
  EXPECT_EQ(mark()->X, (testserver::DemoLaneWalkColumn * 60 - 2820) / 32 + 729);
  EXPECT_EQ(mark()->Y, (testserver::DemoLaneWalkRow * 50 - 800) / 86 + 19);
  EXPECT_GT(mark()->Y, 19);

  // The first skill (4083) reaches one cell: 'S' makes it the own hero's
  // command, a press on 石磊's fighter beside the hero casts it once the
  // gauge is full. The server prints the request and confirms; the
  // cooldown overlay then steps down.
  TBX_Fight& f = *CurrentFight;
  ASSERT_TRUE(Serve([&] { return VexaSlots[1].UnspentPoints() == 3 && f.People[0].CommandReady == 1; }));
  ASSERT_EQ(hud.SkillButtons[1].Level, 1);
  hud.KeyCommand('S');
  EXPECT_EQ(hud.ChosenSkill, 1);
  EXPECT_EQ(hud.InputMode, HudCasting);
  const Human* rival = nullptr;
  for (const Human& h : f.People)
    if (h.InUse != 0 && h.CharId == testserver::DemoWalkerB) rival = &h;
  ASSERT_NE(rival, nullptr);
  Frame();
  EXPECT_EQ(f.People[0].MoveId, 408301);
  ASSERT_NE(f.Cell(rival->Row, rival->Column).TargetMark, 0) << "石磊 stands beside the hero, within reach";
  int32_t x = 0, y = 0;
  CellToScreen(rival->Row, rival->Column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
  EXPECT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 444) << x << "," << y;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& line) { lines.push_back(line); };
  BattleScreen->MouseMove(x, y);
  ASSERT_TRUE(Serve([&] { return f.People[0].Gauge >= 35; }));
  BattleScreen->MouseDown(x, y, 0);
  BattleScreen->MouseUp(x, y, 0);
  ASSERT_TRUE(Serve([&] { return hud.SkillButtons[1].LastUse != 0; })) << static_cast<int>(hud.InputMode);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "hero battle: D1 07: skill 4083 cast (button 1)"), lines.end());
  const Tdov_Warkind_19_Form::HudSkillSlot& cast = hud.SkillButtons[1];
  ASSERT_GT(cast.CooldownSeconds, 0);
  EXPECT_TRUE(hud.SkillCoolingDown(1, cast.LastUse + 1));
  const int32_t first = Tdov_Warkind_19_Form::CooldownFrame(0, cast.CooldownSeconds);
  // One step of the overlay is a sixteenth of the cooldown.
  for (uint32_t t = 0; t <= cast.CooldownSeconds * 1000u / 16u + 40; t += 20) Frame();
  EXPECT_NE(Tdov_Warkind_19_Form::CooldownFrame(FrameNow - cast.LastUse, cast.CooldownSeconds), first);
  EXPECT_FALSE(hud.IsSkillReady(1));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
