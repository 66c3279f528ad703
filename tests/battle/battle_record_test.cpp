// The fight record, the battle screen's start and end, the stopwatches, the
// interval timer, the countdown banner, the marker lists and the attack delay.
#include "battle_fixture.h"

#include "battle/bx_input.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_setup.h"
#include "battle/ktime.h"
#include "battle/tgtime.h"
#include "chars/role/role_battle_rules.h"
#include "res/soundform.h"
#include "res/frame_now.h"
#include "res/vrn_time.h"
#include "support/heap_bytes.h"
#include "ui/gk_menuhandler.h"

namespace {

// The limit is read from the record that StartBattle creates, so the number and the kind have to
// be set before the start. The number changes nothing for kind 4: 21208 gives 55 with kind 3 but
// 50 with kind 4.
TEST_F(BattleTest, FighterLimitFollowsKindAndPreparedNumber) {
  struct Case {
    uint8_t kind;
    int32_t request;
    uint8_t limit;
  };
  const Case cases[] = {{3, 21208, 55}, {3, 5602, 250}, {3, 16016, 250}, {3, 5604, 50}, {5, 0, 250},
                        {11, 0, 250},   {12, 0, 250},   {15, 0, 250},    {28, 0, 250},  {29, 0, 250},
                        {19, 0, 50},    {22, 0, 50},    {4, 21208, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " request " << c.request);
    screen.RequestNumber = c.request;
    screen.BattleKind = c.kind;
    screen.StartBattle();
    EXPECT_EQ(CurrentFight->FighterLimit, c.limit);
    // Without this end the next start would find a running fight and reset its record instead of
    // making a new one.
    screen.EndBattle();
    EXPECT_EQ(CurrentFight, nullptr);
  }
}

// The grids are most of a battle's memory (tens of megabytes): a battle that
// kept them after its end would hold them for the rest of the program, and
// one that shared them with the next would start on the old counts.
TEST_F(BattleTest, EachBattleHasZeroedGridsOfItsOwnAndLetsThemGoAtItsEnd) {
  // The first battle loads what every later one shares.
  Start(4);
  screen.EndBattle();
  const size_t outside = HeapBytesInUse();
  // The baseline is measured once, before all eight rounds, so what each battle leaves behind adds
  // up. A steady 2,048 bytes per battle would reach these 16,384 bytes in the eighth round.
  constexpr size_t kSlack = 16 * 1024;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(testing::Message() << "battle " << round + 1);
    TBX_Fight& f = Start(4);
    EXPECT_GE(HeapBytesInUse(), outside + sizeof(BattleGrids));
    // The cells read here lie at the ends of the grids' ranges, where a clear that stops one row
    // or column short would show.
    EXPECT_EQ(f.Walk(250, 250).Walkable, 0);
    EXPECT_EQ(f.Cell(-1, -1).MoveMark, 0);
    EXPECT_EQ(f.Occupancy(250, 250, 254), 0);
    EXPECT_EQ(f.ReachMark(-1, 250, 3), 0);
    EXPECT_EQ(f.Effect(0, 0).EffectOn, 0);
    // These writes dirty the very cells read above, so a grid handed on without clearing fails
    // from the second round.
    f.Walk(250, 250).Walkable = 1;
    f.Cell(-1, -1).MoveMark = 1;
    f.Occupancy(250, 250, 254) = 99;
    f.ReachMark(-1, 250, 3) = 7;
    f.Effect(0, 0).EffectOn = 1;
    screen.EndBattle();
    EXPECT_LT(HeapBytesInUse(), outside + kSlack);
  }
}

TEST_F(BattleTest, MusicOfTheKindAndBackAfterTheBattle) {
  // The name is set before the start because SwitchMusic(1) has to find its way back to it during
  // the fight.
  CurrentMusicName = "town";
  screen.BattleKind = 4;
  screen.StartBattle();
  EXPECT_EQ(CurrentFight->PlayedMusic, "Fight");
  TBX_Fight* fight = CurrentFight;
  fight->SwitchMusic(1);
  EXPECT_EQ(fight->PlayedMusic, "town");
  // The same call now gives "sea" in place of "town", so the map's number is looked at when the
  // music is switched, not when the battle starts.
  scene.MapNumber = 9850;
  fight->SwitchMusic(1);
  EXPECT_EQ(fight->PlayedMusic, "sea");
  screen.EndBattle();
  // Map 9850 is still set here, yet the start picks the music by the kind: "Fight3" for 5, "Fight"
  // for 4.
  screen.BattleKind = 5;
  screen.StartBattle();
  EXPECT_EQ(CurrentFight->PlayedMusic, "Fight3");
}

// A start during a fight reuses the record, so references such as f stay valid while the values
// behind them are reset. Slot 0 is a real slot, which is why a missing link reads -1.
TEST_F(BattleTest, ASecondStartKeepsTheRecordAndResetsIt) {
  TBX_Fight& f = Start(3);
  f.SpecialItemCount = 5;
  f.People[3].LinkedSlot = 7;
  screen.StartBattle();
  EXPECT_EQ(CurrentFight, &f);
  EXPECT_EQ(f.SpecialItemCount, 0);
  EXPECT_EQ(f.People[3].LinkedSlot, -1);
  EXPECT_EQ(f.Npcs[249].MasterSlot, -1);
  EXPECT_EQ(f.MouseX, 400);
  EXPECT_EQ(f.LastActClock, -1000);
}

// An empty SavedBarText counts as nothing to give back, so the bar keeps "during". The saved text
// is written by hand after Start, which makes the result independent of what the start itself put
// there.
TEST_F(BattleTest, TheEndGivesTheControlBarItsTextBack) {
  for (const std::string& saved : {std::string("before"), std::string()}) {
    TBX_Fight& f = Start(14, 645500);
    BattleControlBarText = "during";
    f.SavedBarText = saved;
    screen.EndBattle();
    EXPECT_EQ(BattleControlBarText, saved.empty() ? "during" : saved);
  }
  BattleControlBarText.clear();
}

TEST_F(BattleTest, TheStartEndsTheOwnTeleportAndItsModalHold) {
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  // The start reaches the own character through OwnMan, so it has to point into the roster before
  // StartBattle runs.
  roster.OwnMan = roster.GetByIndex(roster.AddMan(kOwnId));
  Tgk_Man& own = *roster.OwnMan;
  own.Teleport.Active = 1;
  own.ActionState = 5;
  handler.SetModal(true, nullptr);
  screen.BattleKind = 3;
  screen.StartBattle();
  EXPECT_EQ(own.Teleport.Active, 0);
  EXPECT_EQ(own.ActionState, 0);
  EXPECT_EQ(handler.ModalActive, 0);
  screen.EndBattle();
  // Without a teleport the start leaves the own character's state alone.
  own.ActionState = 1;
  // The first start lifted the modal hold, so it is set again; Teleport.Active is still 0 from
  // that start. Now neither the hold nor the action state may change.
  handler.SetModal(true, nullptr);
  screen.StartBattle();
  EXPECT_EQ(own.ActionState, 1);
  EXPECT_EQ(handler.ModalActive, 1);
  roster.OwnMan = nullptr;
  // The handler is a local of this test, so a pointer kept after the return would dangle.
  GameMenuHandler = nullptr;
}

// Each overflow stands for 2,000,000,000 points: 2 x 2,000,000,000 + 1,500 = 4,000,001,500, which
// no longer fits 32 bits. The money of 99 does not enter the total.
TEST_F(BattleTest, TheResultsCountFromTheCombatExperienceAtTheStart) {
  role.Experience = 1500;
  role.ExperienceOverflows = 2;
  role.Money = 99;
  role.LearningPoints = 40;
  TBX_Fight& f = Start(3);
  EXPECT_EQ(f.RoleTotalAtStart, 4000001500LL);
  EXPECT_EQ(f.LearnPointsAtStart, 40);
}

// All values are set again in each round, so the second round proves that the clearing does not
// depend on a fight record being there.
TEST_F(BattleTest, TheEndClearsWhatTheBattleHeldAndRestartsThePointersRest) {
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  for (const bool withFight : {true, false}) {
    SCOPED_TRACE(withFight);
    if (withFight) Start(11);
    handler.RestStart = 5;
    // The pointer's rest restarts at the time of the current frame, so FrameNow must be set before
    // the end; the old 5 shows whether RestStart was written at all.
    FrameNow = 777000;
    role.BattleBusy = 1;
    role.BattleSelectionPending = 1;
    scene.FightPending = 1;
    scene.TeamRoleTable[0].Id = 9;
    SceneRoleTableB[79].CharId = 9;
    screen.EndBattle();
    EXPECT_EQ(handler.RestStart, 777000u);
    EXPECT_EQ(role.BattleBusy, 0);
    EXPECT_EQ(role.BattleSelectionPending, 0);
    EXPECT_EQ(scene.FightPending, 0);
    EXPECT_EQ(scene.TeamRoleTable[0].Id, 0);
    EXPECT_EQ(SceneRoleTableB[79].CharId, 0);
  }
  FrameNow = 0;
  GameMenuHandler = nullptr;
}

// A BattleReturn of 1 sets the flag and 2 clears it, while 0 and 7 leave it as it was. The value
// is used up in each case: even the 7 reads 0 afterwards, so it cannot act on the next battle.
TEST_F(BattleTest, TheRecordsEndAppliesTheScenesBattleReturn) {
  struct Case {
    uint8_t battleReturn;
    uint8_t flagBefore;
    uint8_t flagAfter;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 0}, Case{0, 1, 1}, Case{0, 0, 0}, Case{7, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << int(c.battleReturn) << " " << int(c.flagBefore));
    Start(3);
    scene.BattleReturn = c.battleReturn;
    scene.ReturnFlag = c.flagBefore;
    screen.EndBattle();
    EXPECT_EQ(scene.ReturnFlag, c.flagAfter);
    EXPECT_EQ(scene.BattleReturn, 0);
  }
}

// The hold needs game-master mode, a special character such as 1050 or 1069, and a RequestByte5
// other than 6. The last three cases each break one of these conditions.
TEST_F(BattleTest, NpcsAreHeldOnlyForASpecialGameMasterCharacter) {
  struct Case {
    uint8_t gm;
    int32_t own;
    uint8_t requestByte5;
    uint8_t hold;
  };
  const Case cases[] = {{1, 1050, 0, 1}, {1, 1069, 0, 1}, {1, 1050, 6, 0}, {1, kOwnId, 0, 0}, {0, 1050, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.gm) << " " << c.own << " " << int(c.requestByte5));
    GameMasterMode = c.gm;
    role.Id = c.own;
    // A staff character that is no special game-master character holds nothing.
    BattleStaffCharacterIds = {kOwnId};
    screen.RequestByte5 = c.requestByte5;
    Start(3);
    EXPECT_EQ(CurrentFight->NpcHold, c.hold);
    screen.EndBattle();
  }
  // Put back what the loop changed, or later tests would start in game-master mode with a staff
  // list.
  GameMasterMode = 0;
  BattleStaffCharacterIds.clear();
  screen.RequestByte5 = 0;
  role.Id = kOwnId;
}

// The argument decides only about the notice: with 0 the answer is still true, but nothing is
// logged. During a fight even a set MemoryLow gives false.
TEST_F(BattleTest, MemoryIsShortOnlyOutsideAFightAndTheNoticeOnlyWhenAsked) {
  screen.MemoryLow = true;
  Start(3);
  EXPECT_FALSE(screen.IsMemoryLow(1)) << "a running fight answers at once";
  EXPECT_TRUE(log.Notices.empty());
  screen.EndBattle();
  EXPECT_TRUE(screen.IsMemoryLow(0));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_TRUE(screen.IsMemoryLow(1));
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, " 所剩记忆体不足");
  // With the flag off the answer rests on the real free memory of the machine that runs the test.
  screen.MemoryLow = false;
  EXPECT_FALSE(screen.IsMemoryLow(1)) << "this machine has more than 4,000,000 bytes free";
}

// No battle is started here, so the effect must be ended by a step of EndBattle that does not go
// through CurrentFight.
TEST_F(BattleTest, EndWithoutAFightStillEndsTheScriptedEffect) {
  scene.AddEffect(TTev_Context{})->Type = 3;
  scene.EffectRunning = true;
  screen.EndBattle();
  EXPECT_EQ(CurrentFight, nullptr);
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_FALSE(scene.EffectRunning);
}

// Cell takes -1 to 250 in both directions, so 251 and -2 are the first values refused. Walk has no
// border row: -1 already throws there.
TEST_F(BattleTest, GridCellsAreCheckedAndZeroedPerRecord) {
  TBX_Fight& f = Start(3);
  f.Occupancy(-1, -1, 254) = 9;
  f.Cell(250, 250).CellItem = 5;
  EXPECT_THROW(f.Cell(251, 0), RangeError);
  EXPECT_THROW(f.Cell(0, -2), RangeError);
  EXPECT_THROW(f.Walk(-1, 0), RangeError);
  screen.EndBattle();
  Start(3);
  EXPECT_EQ(CurrentFight->Occupancy(-1, -1, 254), 0);
  EXPECT_EQ(CurrentFight->Cell(250, 250).CellItem, 0);
}

// The name found here is what LoadBattleEndRules looks up: "rol\\1234.xxx" leads to the entry of
// battle 1234.
TEST_F(BattleTest, EntryNameOfABattleFile) {
  EXPECT_EQ(BattleEntryName("rol\\1234.xxx"), "1234");
  EXPECT_EQ(BattleEntryName("C:\\data\\rol\\5609.rol"), "5609");
  EXPECT_EQ(BattleEntryName("77"), "77");
}

// With the watch started at S, the clock goes S + 250, S - 59750, S - 1 and S + 1. A plain
// unsigned subtraction would wrap to a huge time while the clock is before S, hence the fixed
// ClockWentBack. The start mark is kept, so the last reading is 1 again.
TEST_F(BattleTest, StopwatchReadsAMillionWhenTheClockGoesBack) {
  TGTime watch;
  EXPECT_EQ(watch.ElapsedMs(), 0u);
  clock.Advance(250);
  EXPECT_EQ(watch.ElapsedMs(), 250u);
  clock.SetMonotonic(clock.MonotonicMs() - 60000);
  EXPECT_EQ(watch.ElapsedMs(), TGTime::ClockWentBack);
  clock.Advance(59749);
  EXPECT_EQ(watch.ElapsedMs(), TGTime::ClockWentBack) << "still before the start";
  clock.Advance(2);
  EXPECT_EQ(watch.ElapsedMs(), 1u);
  // The counter runs from 0 to 2,999 and wraps to 0 on the 3,000th tick.
  for (int i = 0; i < 2999; ++i) watch.Tick();
  EXPECT_EQ(watch.Counter, 2999);
  watch.Tick();
  EXPECT_EQ(watch.Counter, 0);
}

// Start sets a mark only if none is pending, and a Passed that answers true lets the next Start
// set a new one. Counted from the first Start: the call at 60 is ignored, 100 passes, 600 still
// passes on the old mark, and the Start at 600 makes 700 the next time to pass.
TEST_F(BattleTest, IntervalTimerPassesOncePerInterval) {
  KTime t;
  t.Start();
  EXPECT_FALSE(t.Passed(100));
  clock.Advance(60);
  t.Start();  // keeps the first mark
  clock.Advance(40);
  EXPECT_TRUE(t.Passed(100));
  clock.Advance(500);
  EXPECT_TRUE(t.Passed(100)) << "no new Start: the old mark still counts";
  t.Start();
  EXPECT_FALSE(t.Passed(100));
  clock.Advance(100);
  EXPECT_TRUE(t.Passed(100));
}

TEST_F(BattleTest, CountdownBannerShowsOneSecond) {
  TBX_Fight& f = Start(3);
  f.JumpText.Start(0, 90);
  EXPECT_FALSE(f.JumpText.IsShowing());
  f.JumpText.Start(1, 90);
  EXPECT_TRUE(f.JumpText.IsShowing());
  std::string text = "old";
  f.JumpText.GetText(text);
  // The banner keeps seconds while DurationText takes milliseconds: 90 x 1,000 = 90,000.
  EXPECT_EQ(text, std::string("模拟比武再过 ") + VrnTime_New::DurationText(90000) + " 即将结束");
  // IsShowing does more than ask: once the second is over it also clears Active.
  clock.Advance(1001);
  EXPECT_FALSE(f.JumpText.IsShowing());
  EXPECT_EQ(f.JumpText.Active, 0);
}

// Lists are numbered 1 to 3 and stored at the number less one. The last argument is 0 to append
// and 1 to remove, and a removal goes by the position, so the id passed with it may be 0.
TEST_F(BattleTest, MarkerListsAppendRemoveAndDropWhenFull) {
  TBX_Fight& f = Start(3);
  UpdateBattleMarkers(f, 1, 4, 5, 9, 1);  // not there: nothing
  EXPECT_EQ(f.MarkerCounts[0], 0);
  UpdateBattleMarkers(f, 1, 4, 5, 9, 0);
  EXPECT_EQ(FindMarker(f, 1, 4, 5), 0);
  UpdateBattleMarkers(f, 1, 4, 5, 0, 1);
  EXPECT_EQ(f.MarkerCounts[0], 0);
  EXPECT_EQ(f.MarkerLists[0][0].InUse, 0);
  EXPECT_EQ(f.MarkerLists[0][0].Id, 0);
  // A list holds 100 markers: i from 0 to 99 is stored, and 100 to 104 are dropped without an
  // error.
  for (int i = 0; i < 105; ++i) UpdateBattleMarkers(f, 2, i, i, 5, 0);
  EXPECT_EQ(f.MarkerCounts[1], 100);
  EXPECT_EQ(FindMarker(f, 2, 104, 104), -1);
  UpdateBattleMarkers(f, 4, 1, 1, 1, 0);  // no such list
  UpdateBattleMarkers(f, 0, 1, 1, 1, 0);
  EXPECT_EQ(f.MarkerCounts[2], 0);
}

// Without art 3004 the class is 10 and the addition is 500 / (11 - 10) = 500. With the art at
// level 300 the class is 0 and 500 / 11 gives 45 in whole numbers. LastAttackTiming keeps the
// duration without the addition.
TEST_F(BattleTest, AttackDelayByClass) {
  TBX_Fight& f = Start(3);
  f.People[0].MoveId = 150001;
  f.LastAnimatedMoveId = 150002;
  EXPECT_EQ(AttackDelay(f), 0) << "another move than the last animated one";
  f.LastAnimatedMoveId = 150001;
  const int32_t timing10 = static_cast<int32_t>(GetMoveDuration(150001, 10));
  EXPECT_EQ(AttackDelay(f), timing10 + 500);
  EXPECT_EQ(LastAttackTiming, timing10);
  role.MartialArts[0].ArtId = 3004;
  f.People[0].MoveLevel = 300;
  const int32_t timing0 = static_cast<int32_t>(GetMoveDuration(150001, 0));
  EXPECT_EQ(AttackDelay(f), timing0 + 45);
}

}  // namespace

#include "battle/bx_pictures.h"
#include "battle_rules.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "scene_map.h"
#include "support/temp_dir.h"
#include "widget_pictures.h"
#include "windows/vrn_kfmanager.h"

namespace {

TEST_F(BattleTest, EndRulesComeFromTheBattlesEntryOfTheRuleArchive) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  databuilder::BattleEndRules rules;
  rules.Battle = 1234;
  rules.Lose.OwnFall = 1;
  rules.Lose.EndRuleByte = 9;
  // 300 does not fit into one byte and -5 needs a sign, so reading either field with the wrong
  // width or type would show.
  rules.Win.FallKind = 300;
  rules.Win.TimeLimit = 90;
  rules.Win.WeakLife = -5;
  databuilder::WriteLimArchive(dir.path(), {rules});
  TBX_Fight& f = Start(3);
  // A mark in the raw bytes: it must survive the load that finds no entry and be overwritten with
  // 0 by the load that does.
  f.WinRules.Raw[0] = 7;
  screen.LoadBattleEndRules("rol\\999.xxx");  // no entry: unchanged
  EXPECT_EQ(f.WinRules.WipeWinRule(), 7);
  screen.LoadBattleEndRules("rol\\1234.xxx");
  EXPECT_EQ(f.LoseRules.OwnFallRule(), 1);
  EXPECT_EQ(f.LoseRules.EndRuleByte(), 9);
  EXPECT_EQ(f.WinRules.WipeWinRule(), 0);
  EXPECT_EQ(f.WinRules.FallKindId(), 300);
  EXPECT_EQ(f.WinRules.TimeLimit(), 90);
  EXPECT_EQ(f.WinRules.WeakLife(), -5);
  // The directory goes away with dir at the end of the test, so DataDir must not keep its path.
  DataDir = saved;
}

TEST_F(BattleTest, AFightersTimedPictureComesFromTheFirstArtArchiveThatHoldsIt) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  // "014" lies in KongFu3 (width 8) and in KongFu (width 6); KongFu3 comes
  // first in the look-up. "015" lies nowhere.
  const auto archive = [&](const std::string& gamePath, int32_t width) {
    databuilder::MrgWriter mrg;
    mrg.Add("014", databuilder::ScenePictureEntry(
                       databuilder::NamedPicture{"014", width, 4, std::vector<uint16_t>(width * 4, 0xF800)}));
    databuilder::WriteGameArchive(dir.path(), gamePath, mrg);
  };
  archive("pic\\KongFu3.mrg", 8);
  archive("pic\\KongFu.mrg", 6);
  VRN_KFManager kf;
  kf.OpenMoveArchives();
  // KFData now points at a local object, so it has to be null again before the test returns.
  KFData = &kf;
  TBX_Fight& f = Start(3);
  // NewImage is what brings the picture into screen.Pictures, so it has to run before Get. The
  // width then tells which archive it came from.
  const uint16_t ring = f.NewImage("014");
  ASSERT_NE(f.ImageOf(ring), nullptr);
  EXPECT_EQ(f.ImageOf(ring)->SourceRect[2], 0);
  TMyImage* picture = screen.Pictures.Get("014");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->Picture, nullptr);
  EXPECT_EQ(picture->Picture->Width, 8);
  f.NewImage("015");
  EXPECT_EQ(screen.Pictures.Get("015"), nullptr) << "no archive holds it: nothing to draw";
  // Without the martial-arts data nothing is looked up.
  KFData = nullptr;
  // "014" is still held from the first look-up; without the clear, Get would find it and the check
  // would prove nothing.
  screen.Pictures.Clear();
  f.NewImage("014");
  EXPECT_EQ(screen.Pictures.Get("014"), nullptr);
  DataDir = saved;
}

}  // namespace
