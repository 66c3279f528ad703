// The effects that hand the player to a fight or a game, the fight request
// and the battle set-up, the hosted games' end, and the scene's callbacks
// and speech script.
#include <gtest/gtest.h>

#include "chars/gk_player.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "games/mini_game.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_kfmanager.h"
#include "world/map/event_scene_fixture.h"
#include "world/map/vrn_scenehandle.h"
#include "world/npc_services.h"
#include "event_files.h"
#include "mrg_writer.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"

namespace {

std::string FightBytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

class FightEffectTest : public EventSceneTest {
 protected:
  FightEffectTest() {
    savedBattle = BattleScreen;
    BattleScreen = &battle;
    savedKf = KFData;
    kf.Names.push_back({3202, "玉女剑法"});
    kf.Names.push_back({1103, "基本拳法"});
    KFData = &kf;
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
    Own().MapNumber = 1000;
    GameScene->MapNumber = 1000;
    GameScene->Random = [](uint32_t n) { return n - 1; };
    ActivityScore = 0;
    Drain();
  }
  ~FightEffectTest() override {
    GameScene->ActivityGame.reset();
    delete StudyWugonForm;
    StudyWugonForm = nullptr;
    KFData = savedKf;
    BattleScreen = savedBattle;
    GameMasterMode = 0;
  }
  void Learn(uint16_t art, uint16_t level) {
    OwnRole->MartialArts[OwnRole->MartialArtCount++] = MartialArtSlot{0, level, 0, art};
  }
  // Queues one effect of the kind and runs it; answers whether it still
  // runs.
  bool Run(uint8_t kind, int32_t code, int32_t tableIndex = 4) {
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = kind;
    e->Code = code;
    e->TableIndex = tableIndex;
    e->EventNumber = 7;
    GameScene->RunEffect();
    return GameScene->EffectCount() == 1;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    log.Notices.clear();
    return texts;
  }

  TBX battle;
  TBX* savedBattle = nullptr;
  VRN_KFManager kf;
  VRN_KFManager* savedKf = nullptr;
};

TEST_F(FightEffectTest, ActivitySelectorsCheckSchoolAndArts) {
  const struct {
    uint8_t kind;
    int32_t selector;
    int32_t school;
    uint16_t art, level;
    int32_t activity;  // 0: refused
    const char* notice;
  } cases[] = {
      {18, 7, 32, 3202, 45, 6, nullptr},
      {18, 7, 32, 3202, 60, 0, "玉女剑法等级不符"},
      {18, 7, 32, 3202, 20, 0, "玉女剑法等级不足"},
      {18, 7, 32, 0, 0, 0, "你没有玉女剑法武功"},
      {26, 5, 11, 0, 0, 4, nullptr},
      {18, 5, 11, 0, 0, 0, "你没有基本拳法武功"},
      {18, 5, 11, 1103, 10, 4, nullptr},
      {18, 8, 12, 0, 0, 0, "你不是弟子"},
      {18, 3, 11, 0, 0, 0, nullptr},
      {26, 36, 11, 0, 0, 0, nullptr},
      {18, 50, 11, 0, 0, 0, nullptr},
      {18, 12, 11, 0, 0, 12, nullptr},
  };
  for (const auto& c : cases) {
    OwnRole->MartialArtCount = 0;
    OwnRole->SetFactionId(static_cast<uint16_t>(c.school));
    if (c.art != 0) Learn(c.art, c.level);
    GameScene->SceneKind = 0;
    const bool running = Run(c.kind, c.selector);
    EXPECT_EQ(running, c.activity != 0) << c.selector;
    if (c.activity != 0) {
      EXPECT_EQ(GameScene->ActivityNumber, c.activity) << c.selector;
      EXPECT_EQ(GameScene->SceneKind, 3);
      ASSERT_NE(GameScene->ActivityGame, nullptr);
      GameScene->AbortActivity();
    }
    EXPECT_EQ(Notices(), c.notice != nullptr ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
        << c.selector;
    Drain();
  }
}

TEST_F(FightEffectTest, ActivityEndsTurnScoresIntoRewards) {
  // Activity 7 from kind 18 with 130: reward (5, 127) and its notice.
  OwnRole->SetFactionId(33);
  ASSERT_TRUE(Run(18, 8));
  EXPECT_EQ(GameScene->ActivityNumber, 7);
  Drain();
  ActivityScore = 130;
  GameScene->EndActivity();
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 110);
  EXPECT_EQ(sent[0].substr(5, 2), FightBytes({5, 127}));
  EXPECT_EQ(sent[1], FightBytes({36, 5, 1}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"毒术熟练度加127"});
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_EQ(GameScene->SceneKind, 0);

  // Activity 2 ending 9 s after the last: no reward, the end report.
  FrameNow += 9000;
  GameScene->StartActivity(2);
  Drain();
  ActivityScore = 7;
  GameScene->EndActivity();
  EXPECT_EQ(Drain(), (std::vector<std::string>{FightBytes({138, 19}), FightBytes({36, 5, 1})}));
  EXPECT_TRUE(Notices().empty());

  // Activity 11 fresh: c = 4, k = 2 gives (10, 10).
  FrameNow += 10000;
  GameScene->StartActivity(11);
  GameScene->ActivityGame->Caught = 4;
  GameScene->ActivityGame->Bonus = 2;
  Drain();
  GameScene->EndActivity();
  sent = Drain();
  ASSERT_GE(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(5, 2), FightBytes({10, 10}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"基本内功熟练度上升100点"});
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
}

TEST_F(FightEffectTest, ItemGameAbortsWithoutStateFlag) {
  GameScene->StartActivity(50);
  Drain();
  GameScene->ItemGameFlag = 1;
  GameScene->EndActivity();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(GameScene->ItemGameFlag, 0);
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  EXPECT_EQ(GameScene->SceneKind, 0);
}

TEST_F(FightEffectTest, ScriptedFightAsksTheServerAndWaits) {
  ASSERT_TRUE(Run(2, 0, 4));
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 111);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 48);
  // The table index rides in the first 16-bit value.
  EXPECT_EQ(sent[1].substr(19, 2), Tgk_MsgSender::WordToBytes(4));
  EXPECT_EQ(GameScene->FightPending, 1);
  // A fight the server never starts ends its effect after 20 s.
  Frame(20000);
  EXPECT_EQ(GameScene->EffectCount(), 1);
  Frame(20);
  EXPECT_EQ(GameScene->FightPending, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);
  // A party member who does not lead sends nothing.
  Own().PartyId = 3;
  EXPECT_FALSE(Run(2, 0, 4));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(FightEffectTest, TeachingOpensTheStudyWindow) {
  NpcList->Add(1, 39032, "先生");
  ASSERT_FALSE(Run(15, 0));
  ASSERT_NE(StudyWugonForm, nullptr);
  ASSERT_EQ(StudyWugonForm->Offers.size(), 1u);
  EXPECT_EQ(StudyWugonForm->Offers[0].Name, "读书识字");
  EXPECT_EQ(StudyWugonForm->ShownPage, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({36, 5, 2})});
  // Open already: nothing more.
  Run(15, 0);
  EXPECT_TRUE(Drain().empty());
  delete StudyWugonForm;
  StudyWugonForm = nullptr;
  OwnRole->StatusCounters[9] = 1;
  Run(15, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"昏迷中......"});
  EXPECT_EQ(StudyWugonForm, nullptr);
}

TEST_F(FightEffectTest, FightRequestBackgrounds) {
  int64_t target = 5230;
  GameScene->PrepareBattle(target, 1, 1, 0, 0, 1);
  EXPECT_EQ(target, 100005230);
  int64_t player = 5230;
  GameScene->PrepareBattle(player, 1, 1, 1, 0, 1);
  EXPECT_EQ(player, 5230);
  EXPECT_EQ(battle.RequestRandom, 113465535);
  GameScene->MapNumber = 1801;
  GameScene->PrepareBattle(target, 1, 1, 1, 0, 1);
  EXPECT_EQ(battle.BattleKind, 8);
  EXPECT_EQ(battle.RequestNumber, 990200);
  // A scene map: the nearest battle area, the later of equal ones.
  ASSERT_NE(SceneMap, nullptr);
  GameScene->MapNumber = 1305;
  GameScene->SceneKind = 1;
  Own().X = 100;
  Own().Y = 100;
  SceneMap->BattleFieldCount = 3;
  SceneMap->BattleFields[0].Left = 107;
  SceneMap->BattleFields[0].Top = 100;
  SceneMap->BattleFields[1].Left = 103;
  SceneMap->BattleFields[1].Top = 100;
  SceneMap->BattleFields[2].Left = 100;
  SceneMap->BattleFields[2].Top = 97;
  GameScene->PrepareTalkBattle(1, 1, 0, 0, 0);
  EXPECT_EQ(battle.BattleKind, 1);
  EXPECT_EQ(battle.RequestNumber, 130502);
}

TEST_F(FightEffectTest, ContestLayoutsAndPlacements) {
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999914), 9604);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999911), 9601);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(4711), 4711);
  EXPECT_EQ(Tgk_SceneCtrl::BattleLayoutFile(15, 9604), "dat\\Bomb4.dat");
  EXPECT_EQ(Tgk_SceneCtrl::BattleLayoutFile(11, 9601), "dat\\NpcRace1.dat");
  std::vector<uint8_t> bytes(12000, 0);
  bytes[0] = 0;  // template 0 with coordinates: skipped
  bytes[1] = 5;
  bytes[2] = 6;
  bytes[4] = 3;
  bytes[5] = 10;
  bytes[6] = 11;
  bytes[11996] = 9;
  const auto placed = Tgk_SceneCtrl::ReadBattleLayout(bytes);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].Template, 3);
  EXPECT_EQ(placed[0].X, 10);
  EXPECT_EQ(placed[1].Template, 9);
  // A short file reads what it has.
  EXPECT_TRUE(Tgk_SceneCtrl::ReadBattleLayout({1, 2}).empty());
}

TEST_F(FightEffectTest, ContestBattleReadsItsLayoutAndPlacesContestants) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "dat");
  databuilder::WriteFileBytes(dir.path() / "dat" / "Bomb4.dat",
                              databuilder::BattleLayoutFileBytes({{0, 5, 6}, {3, 10, 11}, {7, 1, 2}}));
  ScopedDataDir data(dir.path());
  std::vector<int> templates;
  Tgk_SceneCtrl::PlaceLayoutObject = [&](const Tgk_SceneCtrl::LayoutPlacement& p) { templates.push_back(p.Template); };
  auto fight = std::make_unique<TBX_Fight>();
  auto grids = std::make_unique<BattleGrids>();
  fight->Grids = grids.get();
  CurrentFight = fight.get();
  GameScene->ContestPlacements[1] = {4321, 20, 30};
  GameScene->ContestPlacements[2] = {4322, 251, 3};  // outside the grid: skipped
  GameScene->SetupBattle(0, true, 0, 5, 999914, 2, 0, 15, 1, 0);
  EXPECT_EQ(fight->BattleNumber, 9604);
  EXPECT_EQ(fight->OpponentValue, 5000);
  EXPECT_EQ(templates, (std::vector<int>{3, 7}));
  EXPECT_EQ(grids->Cells[31][21].Occupancy[0], 4321);
  EXPECT_EQ(fight->ContestFlag, 0);
  // Kind 12 with 999911 reads nothing and keeps the number.
  templates.clear();
  GameScene->SetupBattle(0, true, 0, 5, 999911, 2, 0, 12, 1, 0);
  EXPECT_TRUE(templates.empty());
  EXPECT_EQ(fight->BattleNumber, 999911);
  CurrentFight = nullptr;
  Tgk_SceneCtrl::PlaceLayoutObject = nullptr;
}

TEST_F(FightEffectTest, EventBattleOpponentsAndOutcome) {
  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  TTev_Effect* e = Events().EffectTable.At(7);
  ASSERT_NE(e, nullptr);
  e->War.Records.clear();
  for (int i = 0; i < 5; ++i) e->War.Records.push_back({static_cast<int16_t>(100 + i), "盗匪", {0, 2, 0}});
  e->War.WinEvent = 11;
  e->War.LoseEvent = 12;
  OwnRole->Experience = 400;
  GameScene->SetupEventBattle(0, 0, 0, 2, 0, 1, 3000, 1, 0, 99, 7);
  EXPECT_EQ(fight->OpponentCount, 1);
  EXPECT_EQ(fight->OpponentTotal, 1);
  EXPECT_EQ(fight->Opponents.size(), 5u);
  EXPECT_EQ(Events().OutcomePending, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({36, 5, 2})});
  OwnRole->Experience = 600;
  GameScene->SetupEventBattle(0, 0, 0, 2, 0, 1, 3000, 1, 0, 99, 7);
  EXPECT_EQ(fight->OpponentCount, 5);
  EXPECT_EQ(fight->OpponentTotal, 10);
  // An ordinary battle with fight mode 6 gets no opponent entry.
  GameScene->SetupBattle(5230, false, 0, 1, 100, 6, 0, 1, 0, 0);
  EXPECT_EQ(fight->OpponentCount, 0);
  GameScene->SetupBattle(5230, false, 0, 1, 100, 2, 0, 1, 0, 0);
  ASSERT_EQ(fight->OpponentCount, 1);
  EXPECT_EQ(fight->Opponents[0].Id, 100005230);
  CurrentFight = nullptr;
  // The server's no fires the lose event's effects behind.
  Drain();
  Events().OutcomePending = 1;
  Events().LoseEvent = -1;
  Events().WaitingForServer = true;
  GameScene->OnServerEventAnswer(false);
  EXPECT_EQ(Events().OutcomePending, 0);
  EXPECT_TRUE(Events().WaitingForServer);
  GameScene->OnServerEventAnswer(true);
  EXPECT_FALSE(Events().WaitingForServer);
}

TEST_F(FightEffectTest, SpeechScriptAlternatesSpeakers) {
  NpcList->Add(1, 7001, "甲");
  NpcList->Add(2, 7002, "乙");
  Tgk_NPC* a = NpcList->FindByNumber(7001);
  Tgk_NPC* b = NpcList->FindByNumber(7002);
  GameScene->Speaker1 = 7001;
  GameScene->Speaker2 = 7002;
  GameScene->SpeechLines = {"A", "", "B", "C"};
  GameScene->SpeechTurn = 1;
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  const struct {
    Tgk_NPC* who;
    const char* line;
  } expected[] = {{b, "A"}, {b, "B"}, {a, "C"}};
  for (const auto& x : expected) {
    a->SpeechText.clear();
    b->SpeechText.clear();
    GameScene->ShowNextSpeech();
    EXPECT_EQ(x.who->SpeechText, x.line);
  }
  GameScene->ShowNextSpeech();
  EXPECT_EQ(GameScene->SpeechTurn, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);
}

TEST_F(FightEffectTest, CallbacksSendAndSetValues) {
  Tgk_MenuHandler menu;
  Tgk_MenuHandler* savedMenu = GameMenuHandler;
  GameMenuHandler = &menu;
  GameScene->OnGmValuePair(nullptr, true, "12-300");
  EXPECT_EQ(menu.HqScene, 12);
  EXPECT_EQ(menu.HqSeconds, 300);
  GameScene->OnGmValuePair(nullptr, true, "15");
  EXPECT_EQ(menu.HqScene, 12);
  GameScene->OnGmValuePair(nullptr, true, "20-x");
  EXPECT_EQ(menu.HqScene, 20);
  EXPECT_EQ(menu.HqSeconds, 300);
  GameMenuHandler = savedMenu;

  GameScene->OnShipNameEntered(nullptr, true, "   ");
  EXPECT_TRUE(Drain().empty());
  GameScene->OnShipNameEntered(nullptr, true, " 龙舟 ");
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(" 龙舟 "), std::string::npos);

  ASSERT_NE(Fireworks, nullptr);
  const int32_t bursts = Fireworks->Bursts;
  for (int i = 0; i < 11; ++i) GameScene->LaunchLetterFirework(10, 20, "福");
  EXPECT_EQ(TextFireworkTable.FirstFree(), 0);
  // The eleventh shows nothing, not even its bursts.
  EXPECT_EQ(Fireworks->Bursts - bursts, 80);
  for (auto& f : TextFireworkTable.Firework) f.reset();
  TextFireworkTable.Active = 0;

  // The picked player: another character on the map, as a raw request.
  GameMenuHandler = &menu;
  const int index = MapCharacters->AddMan(6001);
  ASSERT_GE(index, 0);
  menu.SetHover(MapCharacters->GetByIndex(index));
  GameScene->OnPlayerPicked();
  EXPECT_EQ(Drain(), std::vector<std::string>{FightBytes({49, 179, 1}) + Tgk_MsgSender::IntToBytes(6001)});
  menu.SetHover(&Own());
  GameScene->OnPlayerPicked();
  menu.SetHover(nullptr);
  GameScene->OnPlayerPicked();
  EXPECT_TRUE(Drain().empty());
  GameMenuHandler = savedMenu;

  // The confirmed talk sends the remembered item's request, then the talk's
  // end.
  ServiceState.RememberedItem = 58204;
  ServiceState.RememberedExtra = 7;
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  GameScene->EndTalkEffect(true, 0);
  const auto done = Drain();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0], FightBytes({163, 15, 1, 7}));
  EXPECT_EQ(done[1].substr(0, 2), FightBytes({87, 1}));
  EXPECT_EQ(ServiceState.RememberedItem, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);

  // A confirm box answered with cancel still ends the effect.
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  Events().FightClosed = true;
  GameScene->EndTalkEffect(false, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_FALSE(Events().FightClosed);
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
