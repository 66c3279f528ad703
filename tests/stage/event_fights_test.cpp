// The event-fight rows of message 169: grid blocks, timers, life lists,
// poison marks, fighter states, the trap grid, character marks, cell tags,
// markers, boss damage and the war-god ranking.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "features/housing/tev_kdraw.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "service_message_fixture.h"
#include "stage/fight_seeds.h"
#include "support/temp_dir.h"
#include "world/gk_scenectrl.h"

namespace {

// Sends message 169 with hand-built bodies and reads back the state the handlers share: the fight,
// the role, the stage and the scene. Fight prepares the battle and Send169 puts the sub code in
// front of the body; its result is false when the body is too short, out of range or meets a full
// list. Sends within a test build on each other, so their order matters. The headquarters tests
// add a layout with stored objects, and the seed tests cover both the file reader and the message
// that uses its table.
constexpr int32_t kNpcBase = 100000000;
// The fighters of people slots 1 and 2 (the first is a known player).
constexpr int32_t kP1 = 70001, kP2 = 70002;

// HeroTableArts is global, so the fixture saves it before naming one entry and puts it back when
// the test ends.
class EventFightsTest : public ServiceMessageTest {
 protected:
  EventFightsTest() {
    saved = HeroTableArts;
    // Poison kind 28 is announced with this name, so the entry used is the kind less one: 28 - 1 =
    // 27.
    HeroTableArts[27] = "毒掌";
  }
  ~EventFightsTest() override { HeroTableArts = saved; }
  bool Send169(int sub, const std::string& body = {}) { return Send(169, Bt(sub) + body); }
  // A fight of the kind with people slots 0..n-1 in use (slot 0 the own
  // character), each alive with 1000 of 1000.
  TBX_Fight& Fight(uint8_t kind = 13, int people = 3) {
    // StartFight has to run first: the lines after it write through the fight pointer.
    StartFight(kind);
    fight->FighterLimit = static_cast<uint8_t>(people);
    fight->PeopleHighWater = static_cast<uint8_t>(people);
    for (int i = 0; i < people; ++i) {
      Human& h = fight->People[i];
      h.InUse = 1;
      // Slot 1 gets kFriendId and slot 2 the id after it. The tests address these slots as kP1 and
      // kP2, so the ids have to agree with those constants.
      h.CharId = i == 0 ? kOwnId : kFriendId + i - 1;
      h.Number = h.CharId;
      h.Life = h.MaxLife = 1000;
      h.ShortName.Set(i == 0 ? "me" : "p" + std::to_string(i));
    }
    return *fight;
  }

  TextTable<36> saved;
};

// ---- grid blocks, timers, life lists ------------------------------------------------

TEST_F(EventFightsTest, BlocksReplaceTheEarlierBlocksAndStayOnTheStageList) {
  TBX_Fight& f = Fight();
  ASSERT_TRUE(Send169(25, W(10) + W(20) + W(11) + W(21) + W(12) + W(22)));  // (column, row)
  // The message gives column before row while Cell takes row before column, so the pair (10, 20)
  // is read back as Cell(20, 10).
  EXPECT_EQ(f.Cell(20, 10).CellItem, 40941);
  EXPECT_EQ(f.Cell(21, 11).CellItem, 40941);
  EXPECT_EQ(f.Cell(22, 12).AnchorColumn, 12);
  EXPECT_EQ(f.RedrawField, 1);
  // Cell (21, 11) is in both messages and must end up set, which holds only if the old blocks are
  // cleared before the new ones are placed.
  ASSERT_TRUE(Send169(25, W(11) + W(21)));
  EXPECT_EQ(f.Cell(20, 10).CellItem, 0);
  EXPECT_EQ(f.Cell(22, 12).CellItem, 0);
  EXPECT_EQ(f.Cell(22, 12).AnchorColumn, 0);
  EXPECT_EQ(f.Cell(21, 11).CellItem, 40941);
  // The list is rewritten from its start: the one new block moves to entry 0 and entry 1 is
  // emptied.
  EXPECT_EQ(stage.BlockList[0].Row, 21);
  EXPECT_EQ(stage.BlockList[1].Id, 0);

  // Without a fight only the list changes; a thirteenth record or a cell
  // off the grid ends the message without writing outside.
  CurrentFight = nullptr;
  ASSERT_TRUE(Send169(25, W(1) + W(2)));
  EXPECT_EQ(stage.BlockList[0].Column, 1);
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += W(5) + W(5);
  EXPECT_FALSE(Send169(25, thirteen));
  CurrentFight = &f;
  EXPECT_FALSE(Send169(25, W(5) + W(251)));
  EXPECT_FALSE(Send169(26, Bt(1) + W(300) + W(2)));
  // The first byte picks the action: 1 places a block at column 3, row 4, and 0 takes it away
  // again.
  ASSERT_TRUE(Send169(26, Bt(1) + W(3) + W(4)));
  EXPECT_EQ(f.Cell(4, 3).CellItem, 40941);
  ASSERT_TRUE(Send169(26, Bt(0) + W(3) + W(4)));
  EXPECT_EQ(f.Cell(4, 3).CellItem, 0);
}

TEST_F(EventFightsTest, InnerForceIsCappedOnlyBySubCode29) {
  TBX_Fight& f = Fight();
  // The same 1500 goes through 29 and 41, so a cap belonging to the sub code can be told from one
  // belonging to the field: 29 stores 1000, 41 stores 1500.
  const struct {
    int sub;
    uint16_t value;
    int32_t stored;
  } cases[] = {{29, 1500, 1000}, {29, 700, 700}, {41, 1500, 1500}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Send169(c.sub, W(c.value)));
    EXPECT_EQ(f.Own().InnerForce, c.stored) << c.sub << " " << c.value;
  }
  CurrentFight = nullptr;
  EXPECT_TRUE(Send169(29, W(5)));  // no fight: nothing
  // One byte is too short for the word and is refused even with no fight running, so the body is
  // read whether or not there is a fight to change.
  EXPECT_FALSE(Send169(29, Bt(5)));
}

TEST_F(EventFightsTest, TimersNameTheirHolderAndTimerThreeWidensTheOwnRange) {
  TBX_Fight& f = Fight(13);
  // The timer shows this map character's name, not the fighter's short name, which is "p1".
  Man(kFriendId).SetName("friend");
  f.Own().Range = 2;
  ASSERT_TRUE(Send169(40, I(kFriendId) + Bt(3)));
  // Timers are numbered from 1 in the message and from 0 in the array, so timer 3 is entry 2.
  ASSERT_TRUE(f.EventTimers[2].has_value());
  EXPECT_EQ(f.EventTimers[2]->Text, "friend");
  // The friend holds the timer, yet it is the own character's range that grows, here from 2 to 6.
  EXPECT_EQ(f.Own().Range, 6);
  // A second timer 3, now through 28, leaves the range at 6, so the widening does not pile up.
  ASSERT_TRUE(Send169(28, I(kFriendId) + Bt(3)));
  EXPECT_EQ(f.Own().Range, 6);
  // An id without a map character is no error: the message succeeds and no timer is made.
  ASSERT_TRUE(Send169(28, I(999) + Bt(1)));  // not on the map
  EXPECT_FALSE(f.EventTimers[0].has_value());
  EXPECT_FALSE(Send169(28, I(kFriendId) + Bt(4)));
}

TEST_F(EventFightsTest, ShortLifeListSkipsTheMarksOfAFallenFighter) {
  TBX_Fight& f = Fight();
  f.People[1].Life = 0;
  f.People[1].InUse = 0;  // the short list does not ask
  // The entry sits at index 4 while the fighter is in slot 1, so the new life has to find it by
  // number.
  f.DrawTable[4].Number = kP1;
  ASSERT_TRUE(Send169(30, I(kP1) + W(500) + I(kP2) + W(400)));
  EXPECT_EQ(f.People[1].Life, 500);
  // Going from 0 to 500 would otherwise look like healing; for a fallen fighter the life is set
  // without either mark.
  EXPECT_EQ(f.People[1].Hurt + f.People[1].Healed, 0);
  EXPECT_EQ(f.People[1].Down, 0);
  EXPECT_EQ(f.DrawTable[4].Life, 500);
  EXPECT_EQ(f.People[2].Life, 400);
  EXPECT_EQ(f.People[2].Hurt, 1);
  // The damage is the drop in life: 1000 - 400 = 600.
  EXPECT_EQ(f.People[2].LastDamage, 600);
  EXPECT_EQ(f.LifeListChanged, 1);
}

TEST_F(EventFightsTest, LongLifeListSetsTheBossMaximumBeforeTheLife) {
  TBX_Fight& f = Fight();
  Human& boss = f.Npcs[3];
  boss.InUse = 1;
  boss.Number = 58066;
  // An NPC id packs slot and number: 100000000 + 3 * 100000 + 58066 = 100358066.
  boss.CharId = kNpcBase + 3 * 100000 + 58066;
  boss.Life = boss.MaxLife = 500000;
  Human& other = f.Npcs[4];
  other.InUse = 1;
  // CharId stays unset on this NPC; the update reaches it through the slot 4 packed into the id.
  other.Number = 58128;
  other.Life = other.MaxLife = 100;
  ASSERT_TRUE(Send169(42, I(boss.CharId) + I(340000) + I(kNpcBase + 4 * 100000 + 58128) + I(90)));
  // The maximum goes with number 58066 and is not in the message, which carries only the life
  // 340000. It replaces the 500000 set above.
  EXPECT_EQ(boss.MaxLife, 350000);
  EXPECT_EQ(boss.Life, 340000);
  EXPECT_EQ(boss.AiStarted, 1);
  // The maximum rises from 100 to 90000 although the life sent is 90, so it does not depend on the
  // life either.
  EXPECT_EQ(other.MaxLife, 90000);
  EXPECT_EQ(other.AiStarted, 0);
  EXPECT_EQ(other.Life, 90);
  // A player, then an NPC id whose slot lies past the table.
  ASSERT_TRUE(Send169(42, I(kP1) + I(1200)));
  // For a player the life sent can lift the maximum: 1200 is above the old 1000, and the rise
  // counts as healing.
  EXPECT_EQ(f.People[1].MaxLife, 1200);
  EXPECT_EQ(f.People[1].Healed, 1);
  EXPECT_FALSE(Send169(42, I(kNpcBase + 250 * 100000 + 1) + I(1)));
}

// ---- poison marks, states, labels, traps ----------------------------------------------

TEST_F(EventFightsTest, PoisonMarkedThenClearedLeavesNoCountdown) {
  TBX_Fight& f = Fight();
  ASSERT_TRUE(Send169(31, I(kOwnId) + Bt(28)));
  ASSERT_TRUE(f.PoisonTimer.has_value());
  // The countdown's first text depends on the kind: "4" for kind 28 here, "3" for kind 21 below.
  EXPECT_EQ(f.PoisonTimer->Text, "4");
  EXPECT_EQ(f.Own().PoisonMark, 200);
  EXPECT_EQ(LastNotice(), "me中了毒掌");
  // The pairs run in order: the own character is marked again, then p1 is cleared. There is one
  // countdown for the whole fight, so clearing p1 removes it although the mark before it named
  // someone else.
  ASSERT_TRUE(Send169(31, I(kOwnId) + Bt(28) + I(kP1) + Bt(0)));
  EXPECT_FALSE(f.PoisonTimer.has_value());
  EXPECT_EQ(f.People[1].PoisonValue, 0);
  EXPECT_EQ(LastNotice(), "p1中毒状态已解除");
  // 43 knows only kinds 20 and 21.
  ASSERT_TRUE(Send169(43, I(kOwnId) + Bt(21)));
  EXPECT_EQ(f.PoisonTimer->Text, "3");
  // Kind 28 marks a fighter through 31, but through 43 it is read without error and leaves no
  // mark.
  ASSERT_TRUE(Send169(43, I(kP1) + Bt(28)));
  EXPECT_EQ(f.People[1].PoisonMark, 0);
}

TEST_F(EventFightsTest, EffectMarksFollowTheirOperation) {
  TBX_Fight& f = Fight();
  const int32_t a = kP1, b = kP2;
  // Each row names the slot that should carry the mark: operation 3 marks the first id, 4, 1 and 7
  // the second, and the rest nobody.
  const struct {
    uint8_t op;
    int markedSlot;  // -1 nobody
  } cases[] = {{3, 1}, {4, 2}, {1, 2}, {7, 2}, {0, -1}, {6, -1}, {8, -1}};
  for (const auto& c : cases) {
    // Cleared for each row, since a mark left by the row before would pass for one set by this
    // operation.
    for (int i = 0; i < 3; ++i) f.People[i].EffectKind = 0;
    ASSERT_TRUE(Send169(119, I(a) + I(b) + Bt(c.op)));
    // The marked fighter stores the operation code itself: for {4, 2}, slot 2 holds 4 and slot 1
    // stays 0.
    for (int i = 1; i < 3; ++i) EXPECT_EQ(f.People[i].EffectKind, i == c.markedSlot ? c.op : 0) << int(c.op);
  }
  // Here the byte is a switch: 1 sets kind 6, and 2 turns EffectOn off.
  ASSERT_TRUE(Send169(118, I(a) + Bt(1)));
  EXPECT_EQ(f.People[1].EffectKind, 6);
  ASSERT_TRUE(Send169(118, I(a) + Bt(2)));
  EXPECT_EQ(f.People[1].EffectOn, 0);
}

TEST_F(EventFightsTest, StateLabelsAndSpecialStates) {
  TBX_Fight& f = Fight();
  f.People[1].PosX = 10;
  f.People[1].PosY = 20;
  ASSERT_TRUE(Send169(191, I(kP1) + Bt(5)));
  EXPECT_EQ(f.People[1].LabelText.Str(), "无敌");
  // The label is placed from the fighter's position, 120 to the right and 30 further in y: 10 +
  // 120 = 130 and 20 + 30 = 50.
  EXPECT_EQ(f.People[1].LabelX, 130);
  EXPECT_EQ(f.People[1].LabelY, 50);
  // State 9 has no label; the message is still read as good and nothing is shown.
  ASSERT_TRUE(Send169(191, I(kP2) + Bt(9)));
  EXPECT_EQ(f.People[2].LabelShown, 0);
  ASSERT_TRUE(Send169(45, I(kP2) + Bt(1)));
  EXPECT_EQ(f.People[2].SpecialCount, 21);
  f.People[2].StatusValues[27] = 5;
  f.Npcs[0].InUse = 1;
  f.Npcs[0].CharId = kNpcBase + 1;
  f.Npcs[0].StatusValues[0] = 5;
  role.StatusCounters[3] = 9;
  // 196 clears the people and the role's own counters but passes over the NPCs, whose statuses
  // wait for 197. All three are filled beforehand so the difference shows.
  ASSERT_TRUE(Send169(196));
  EXPECT_EQ(f.People[2].StatusValues[27], 0);
  EXPECT_EQ(role.StatusCounters[3], 0);
  EXPECT_EQ(f.Npcs[0].StatusValues[0], 5);
  ASSERT_TRUE(Send169(197));
  EXPECT_EQ(f.Npcs[0].StatusValues[0], 0);
}

TEST_F(EventFightsTest, TrapGridIsSetRevealedAndCleared) {
  TBX_Fight& f = Fight();
  // The fields are the fighter, row, column and trap value. Besides filling the cell, the message
  // starts the fighter's laying action, aimed at that row.
  ASSERT_TRUE(Send169(55, I(kP1) + Bt(10) + Bt(12) + Bt(7)));
  EXPECT_EQ(role.TrapGrid[10][12].Value, 7);
  EXPECT_EQ(f.People[1].SpecialSkill, 112901);
  EXPECT_EQ(f.People[1].AimRow, 10);
  EXPECT_EQ(f.People[1].ActionStage, 3);
  ASSERT_TRUE(Send169(57, Bt(10) + Bt(12)));
  // Revealing moves the trap: its value 7 goes to the fight's revealed cells with a 1 beside it,
  // and the role's grid cell is emptied.
  EXPECT_EQ(f.Grids->RevealedCells[10][12][0], 7);
  EXPECT_EQ(f.Grids->RevealedCells[10][12][1], 1);
  EXPECT_EQ(role.TrapGrid[10][12].Value, 0);

  ASSERT_TRUE(Send169(58, Bt(1) + Bt(2) + Bt(3) + Bt(150) + Bt(150) + Bt(4)));
  // Records are row, column and state, three bytes each. Index 150 is the last one allowed on both
  // axes, and the 151s below are refused.
  EXPECT_EQ(role.TrapGrid[150][150].State, 4);
  role.TrapGrid[5][5].Value = 9;
  role.TrapKind = 3;
  // With no records, 58 wipes the whole grid, values as well as states, and resets the trap kind
  // too.
  ASSERT_TRUE(Send169(58));
  EXPECT_EQ(role.TrapGrid[5][5].Value, 0);
  EXPECT_EQ(role.TrapGrid[150][150].State, 0);
  EXPECT_EQ(role.TrapKind, 0);
  EXPECT_FALSE(Send169(58, Bt(151) + Bt(0) + Bt(1)));
  EXPECT_FALSE(Send169(60, Bt(0) + Bt(151)));
  EXPECT_FALSE(Send169(55, I(kP1) + Bt(151) + Bt(0) + Bt(1)));
}

TEST_F(EventFightsTest, TrapKindsSetTheEventModeAndTheOwnRange) {
  TBX_Fight& f = Fight();
  // Kind 8 gives the longer range and kind 11 switches the event mode. Kind 13 is not kept: it
  // ends like kind 0, with TrapKind 0 and range 4.
  const struct {
    uint8_t kind;
    uint8_t trapKind, mode, range;
  } cases[] = {{0, 0, 0, 4}, {8, 8, 0, 7}, {11, 11, 2, 4}, {13, 0, 0, 4}};
  for (const auto& c : cases) {
    f.EventMode = 0;
    // Starts from a range that no row expects, so a message that left the range alone would be
    // noticed.
    f.Own().Range = 1;
    FrameNow = 5000;
    ASSERT_TRUE(Send169(70, Bt(c.kind)));
    EXPECT_EQ(role.TrapKind, c.trapKind) << int(c.kind);
    // A kept kind stores the frame clock, set to 5000 above; with no kind the time is 0.
    EXPECT_EQ(role.TrapTime, c.trapKind != 0 ? 5000u : 0u);
    EXPECT_EQ(f.EventMode, c.mode) << int(c.kind);
    EXPECT_EQ(f.Own().Range, c.range) << int(c.kind);
  }
}

// ---- marks, tags, markers, bosses, ranks ---------------------------------------------

TEST_F(EventFightsTest, CharacterMarksUpdateTheirEntryOrTakeAFreeOne) {
  Fight(13);
  ASSERT_TRUE(Send169(37, I(kOwnId) + Bt(41) + Bt(1) + Bt(2) + I(kFriendId) + Bt(3) + Bt(0) + Bt(0)));
  // The kind sent is not stored as it is: 41 becomes 22 here and 42 becomes 23 below.
  EXPECT_EQ(scene.CharacterMarks[0].Kind, 22);
  EXPECT_EQ(scene.CharacterMarks[1].Id, kFriendId);
  ASSERT_TRUE(Send169(37, I(kFriendId) + Bt(42) + Bt(0) + Bt(0)));
  EXPECT_EQ(scene.CharacterMarks[1].Kind, 23);
  // The friend's second mark overwrote entry 1, so the next entry is still free.
  EXPECT_EQ(scene.CharacterMarks[2].Id, 0);
  ASSERT_TRUE(Send169(38, W(77)));
  EXPECT_EQ(role.EventMark, 77);
  // Eighty marks fill the list; the next new id ends the message.
  for (int i = 2; i < 80; ++i) scene.CharacterMarks[i].Id = 1000 + i;
  EXPECT_FALSE(Send169(37, I(5) + Bt(1) + Bt(0) + Bt(0)));
}

TEST_F(EventFightsTest, CellTagsTakeTheFirstFreeEntryAndTenAreTheMost) {
  TBX_Fight& f = Fight();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Send169(48, Bt(i) + Bt(i + 1) + W(100 + i)));
  EXPECT_FALSE(Send169(48, Bt(1) + Bt(1) + W(1)));
  // The tag at row 3, column 4 is the one at index 3. Removing it zeroes its value, and the next
  // tag goes into that gap.
  ASSERT_TRUE(Send169(49, Bt(3) + Bt(4)));
  EXPECT_EQ(f.CellTags[3].Value, 0);
  ASSERT_TRUE(Send169(48, Bt(9) + Bt(9) + W(5)));
  EXPECT_EQ(f.CellTags[3].Row, 9);
}

TEST_F(EventFightsTest, BossDamageAddsUpAndTheHighestSumLeads) {
  TBX_Fight& f = Fight();
  ASSERT_TRUE(Send169(132, I(11) + I(60721) + I(100)));
  ASSERT_TRUE(Send169(132, I(11) + I(60721) + I(50)));
  // Damage is kept per attacker and boss: 100 + 50 = 150 in one entry, where a second attacker
  // gets an entry of its own.
  EXPECT_EQ(f.BossDamage[1].Entries[0].Damage, 150);
  EXPECT_EQ(f.BossDamage[1].LeaderId, 11);
  ASSERT_TRUE(Send169(132, I(12) + I(60721) + I(200)));
  EXPECT_EQ(f.BossDamage[1].Entries[1].AttackerId, 12);
  // 200 beats the 150 summed so far, so the lead changes hands with this hit.
  EXPECT_EQ(f.BossDamage[1].LeaderId, 12);
  ASSERT_TRUE(Send169(132, I(13) + I(60724) + I(999)));  // not a staged boss
  for (const auto& t : f.BossDamage) EXPECT_NE(t.LeaderId, 13);
  ASSERT_TRUE(Send169(131, I(60723) + Bt(3)));
  EXPECT_EQ(f.BossStages[3], 3);
  ASSERT_TRUE(Send169(131, I(60719) + Bt(3)));
  // Numbers 60721 and 60723 landed at indexes 1 and 3, which fits the number less 60720. For 60719
  // that would be -1, so it has to be ignored, and entry 0 is checked to be untouched.
  EXPECT_EQ(f.BossStages[0], 0);
}

TEST_F(EventFightsTest, MarkerListsAppendRemoveAndStopWhenFull) {
  TBX_Fight& f = Fight();
  f.BattleNumber = 1736603;
  // The first byte of 202 is the action, 0 to append and 1 to remove, and the marker goes to list
  // 1. The pairs of 201 below have no action byte and fill list 0.
  ASSERT_TRUE(Send169(202, Bt(0) + Bt(4) + Bt(5)));
  EXPECT_EQ(f.MarkerCounts[1], 1);
  EXPECT_EQ(f.MarkerLists[1][0].Id, 37283);
  ASSERT_TRUE(Send169(202, Bt(1) + Bt(4) + Bt(5)));
  EXPECT_EQ(f.MarkerCounts[1], 0);
  EXPECT_EQ(f.MarkerLists[1][0].InUse, 0);
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += Bt(i) + Bt(1);
  ASSERT_TRUE(Send169(201, hundred));
  EXPECT_EQ(f.MarkerCounts[0], 100);
  // The list holds 100 markers; one more fails the message and leaves the count as it was.
  EXPECT_FALSE(Send169(201, Bt(1) + Bt(1)));
  EXPECT_EQ(f.MarkerCounts[0], 100);
}

TEST_F(EventFightsTest, WarGodRanksSkipUnknownPlayers) {
  TBX_Fight& f = Fight(28);
  // An old entry in first place shows that a new ranking wipes what was there.
  stage.WarGodRanks[0] = {5, "old", 1};
  ASSERT_TRUE(Send169(207, Bt(1) + I(424242) + W(90) + I(kFriendId) + W(80)));
  EXPECT_EQ(stage.WarGodRanks[0].Id, 0);
  // The unknown player is left out but keeps its place: entry 0 stays empty and the friend, second
  // in the message, is at index 1, not 0.
  EXPECT_EQ(stage.WarGodRanks[1].Id, kFriendId);
  EXPECT_EQ(stage.WarGodRanks[1].Name, "friend");
  EXPECT_EQ(stage.WarGodRanks[1].Value, 80);
  ASSERT_TRUE(Send169(207, Bt(2) + W(7)));
  // The own value arrives without an id and goes to entry 3, after the ranked places.
  EXPECT_EQ(stage.WarGodRanks[3].Id, kOwnId);
  ASSERT_TRUE(Send169(207, Bt(4) + Bt(5)));
  EXPECT_EQ(LastNotice(), "效果:无敌");
  // Operation 3 carries a marker action like that of 202, here an append to list 1; operation 6
  // empties that list.
  ASSERT_TRUE(Send169(207, Bt(3) + Bt(0) + Bt(2) + Bt(3)));
  EXPECT_EQ(f.MarkerCounts[1], 1);
  ASSERT_TRUE(Send169(207, Bt(6)));
  EXPECT_EQ(f.MarkerCounts[1], 0);
  // Another battle kind: nothing.
  f.BattleKind = 13;
  ASSERT_TRUE(Send169(207, Bt(2) + W(9)));
  // Still the 7 from before: the message succeeds but its 9 is not stored.
  EXPECT_EQ(stage.WarGodRanks[3].Value, 7);
}

TEST_F(EventFightsTest, ShortAndEmptyPayloadsEndWithoutHarm) {
  for (int withFight = 0; withFight < 2; ++withFight) {
    if (withFight) Fight(28);
    else CurrentFight = nullptr;
    // The results are not checked, because a short body is valid for some sub codes (58 and 196
    // take an empty one) and refused by others. What counts is that each handler returns, with a
    // fight and without one.
    for (int sub : {25, 26, 27, 28, 29, 30, 31, 32, 37, 38, 40, 41, 42, 43, 45, 48, 49, 55, 57, 58, 60, 70, 118,
                    119, 130, 131, 132, 149, 152, 189, 190, 191, 196, 197, 200, 201, 202, 207, 215}) {
      Send169(sub);
      Send169(sub, Bt(1));
      Send169(sub, "\xff\xff\xff");
    }
  }
  SUCCEED();
}

// ---- the seed pairs of the data folder ---------------------------------------------

TEST(FightSeedsFile, ReadsOnlyThreeWholePairs) {
  // The extreme values make sure a full signed 32-bit number survives writing and reading.
  const FightSeedPairs good{{{1, -2}, {300000, 4}, {INT32_MIN, INT32_MAX}}};
  const std::vector<uint8_t> bytes = WriteFightSeeds(good);
  FightSeedPairs out{};
  std::string error;
  ASSERT_TRUE(ReadFightSeeds(bytes.data(), bytes.size(), "dat\\FightSeeds.dat", out, error)) << error;
  EXPECT_EQ(out, good);

  std::vector<uint8_t> twoPairs = bytes;
  // A count of 2 with 4 + 2 * 8 = 20 bytes agrees with itself, so only the rule of exactly three
  // pairs can refuse it.
  twoPairs[0] = 2;
  twoPairs.resize(4 + 16);
  std::vector<uint8_t> fourCounted = bytes;
  fourCounted[0] = 4;
  std::vector<uint8_t> negative = bytes;
  // Byte 3 is the top byte of the little-endian count; 0x80 there sets the sign bit, so the count
  // reads as negative.
  negative[3] = 0x80;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"count cut", {3, 0, 0}},
      {"last value cut", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
      {"trailing byte", [&] { auto b = bytes; b.push_back(0); return b; }()},
      {"two pairs", twoPairs},
      {"count four", fourCounted},
      {"negative count", negative},
  };
  for (const auto& c : cases) {
    // Sevens in every place show that a failed read leaves the caller's table alone.
    FightSeedPairs kept{{{7, 7}, {7, 7}, {7, 7}}};
    error.clear();
    EXPECT_FALSE(ReadFightSeeds(c.bytes.data(), c.bytes.size(), "dat\\FightSeeds.dat", kept, error)) << c.what;
    // The error has to name the file, so whoever reads it knows which one to look at.
    EXPECT_NE(error.find("FightSeeds.dat"), std::string::npos) << c.what;
    EXPECT_EQ(kept[2][1], 7) << c.what;  // left alone
  }
}

TEST_F(EventFightsTest, SeedChoiceTakesItsPairFromTheDataFolderTable) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "dat");
  const auto write = [&](const std::vector<uint8_t>& bytes) {
    std::ofstream(dir.path() / "dat" / "FightSeeds.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write(WriteFightSeeds({{{11, 12}, {21, 22}, {31, 32}}}));
  const std::string savedDir = DataDir;
  DataDir = dir.path().string() + "/";
  TBX_Fight& f = Fight();

  const struct {
    uint8_t choice;
    std::array<int32_t, 2> seeds;
  } cases[] = {{1, {21, 22}}, {0, {11, 12}}, {2, {31, 32}}, {3, {31, 32}}, {255, {31, 32}}};
  // Choices past the last pair use the last one: 3 and 255 give {31, 32}, as 2 does. SeedChoice
  // still keeps the byte that was sent.
  for (const auto& c : cases) {
    ASSERT_TRUE(Send169(189, Bt(c.choice)));
    EXPECT_EQ(command.SeedChoice, c.choice);
    EXPECT_EQ(f.FightSeeds, c.seeds) << int(c.choice);
  }
  // Read once: a file changed later changes nothing.
  write(WriteFightSeeds({{{9, 9}, {9, 9}, {9, 9}}}));
  ASSERT_TRUE(Send169(189, Bt(0)));
  EXPECT_EQ(f.FightSeeds, (std::array<int32_t, 2>{11, 12}));

  // A damaged or missing file knows no pair: the fight keeps its seeds.
  for (const bool present : {true, false}) {
    // The count says three pairs but one byte follows, so the reader refuses the file.
    if (present) write({3, 0, 0, 0, 1});
    else std::filesystem::remove(dir.path() / "dat" / "FightSeeds.dat");
    // Table and flag are both reset; otherwise the table read earlier would answer and choice 1
    // would give {21, 22}.
    stage.FightSeedTable.reset();
    stage.FightSeedTableRead = false;
    f.FightSeeds = {5, 6};
    ASSERT_TRUE(Send169(189, Bt(1)));
    EXPECT_EQ(f.FightSeeds, (std::array<int32_t, 2>{5, 6})) << present;
    // The choice is recorded even when no pair could be found for it.
    EXPECT_EQ(command.SeedChoice, 1);
  }
  DataDir = savedDir;
}

// ---- headquarters objects -------------------------------------------------------------

class EventHqObjectsTest : public EventFightsTest {
 protected:
  // HqLayout is global, so it points to the test's own layout during the test and is put back in
  // the destructor.
  EventHqObjectsTest() {
    savedLayout = HqLayout;
    HqLayout = &layout;
    // Battle 9612 loads copy 24 (9611..9613 only the event fights know).
    auto& copy = layout.Objects->StoredSlot(24);
    // This object covers 2 by 2 cells and reaches back from its anchor: placed at 10, 10 it also
    // holds 9, 9, which the tests check through Walk.
    copy[0] = {45006, 11, 10, 10, 0, 0, 2, 2};
    copy[1] = {46005, 12, 20, 20, 0, 0, 1, 1};
    copy[2] = {45025, 13, 30, 30, 0, 0, 1, 1};
  }
  ~EventHqObjectsTest() override { HqLayout = savedLayout; }
  // Object keys pack slot and sub number as NPC ids do, from a higher base: slot 2 with sub 13 is
  // 200200013.
  static int32_t Key(int32_t slot, int32_t sub) { return 200000000 + slot * 100000 + sub; }
  static std::string Life(int32_t key, int32_t life) { return I(static_cast<uint32_t>(key)) + I(static_cast<uint32_t>(life)); }
  TBX_Fight& HqFight() {
    TBX_Fight& f = Fight();
    // Must be set before the first 72, which chooses the stored copy by this number.
    f.BattleNumber = 9612;
    return f;
  }

  TTev_KDraw layout;
  TTev_KDraw* savedLayout = nullptr;
};

TEST_F(EventHqObjectsTest, TheCopyIsBuiltWithItsTagAndTheListedLives) {
  TBX_Fight& f = HqFight();
  // Tag 2; the second record names a key its slot does not hold.
  ASSERT_TRUE(Send169(72, Bt(2) + Life(Key(0, 11), 0) + Life(Key(2, 99), 0) + Life(Key(2, 13), 20)));
  EXPECT_EQ(f.ObjectCount, 3);
  EXPECT_EQ(f.Objects[1].Kind, 46005);
  EXPECT_EQ(f.Objects[1].Id, Key(1, 12));
  EXPECT_EQ(f.Objects[1].Camp, 2);
  // No life was listed for this object, so it keeps the strength it was built with.
  EXPECT_EQ(f.Objects[1].Strength, 35);
  // A life of 0 destroys at once and opens the cells under the object.
  EXPECT_EQ(f.Objects[0].Mode, 2);
  EXPECT_EQ(f.Walk(10, 10).CellLevel, 1);
  EXPECT_EQ(f.Walk(9, 9).CellLevel, 1);
  // The destruction is recorded in the layout as well as in the fight's own object.
  EXPECT_EQ(layout.Objects->HqSlots[0][0].State, 2);
  // The 20 comes from the record with the right key. The 0 sent just before it under sub 99 had no
  // effect, or the object would be destroyed.
  EXPECT_EQ(f.Objects[2].Strength, 20);
  EXPECT_NE(f.Objects[2].Mode, 2);
  EXPECT_EQ(f.CampsChanged, 1);
  // An object slot beyond 1499 ends the message.
  EXPECT_FALSE(Send169(72, Bt(1) + Life(Key(1500, 1), 5)));
}

TEST_F(EventHqObjectsTest, UpdatesFellSwitchObjectsAndDestroyTheOthers) {
  TBX_Fight& f = HqFight();
  // A tag without lives builds the copy with all objects standing, ready for the updates below.
  ASSERT_TRUE(Send169(72, Bt(1)));
  f.Objects[1].Switch = 1;
  layout.TriggerMark = 1;
  f.ArmedObjectCount = 1;
  // Building raises this flag, so it is lowered here to show which of the updates raises it again.
  f.CampsChanged = 0;
  // The 46005 object at life 0 falls without being destroyed.
  ASSERT_TRUE(Send169(73, Life(Key(1, 12), 0)));
  EXPECT_EQ(f.Objects[1].Strength, 0);
  EXPECT_EQ(f.Objects[1].ActionState, 2);
  EXPECT_EQ(f.Objects[1].Switch, 0);
  EXPECT_EQ(layout.TriggerMark, 0);
  EXPECT_NE(f.Objects[1].Mode, 2);
  // A fallen object still blocks its cell, unlike a destroyed one, whose cells open.
  EXPECT_EQ(f.Walk(20, 20).CellLevel, 0);
  EXPECT_EQ(f.CampsChanged, 0);
  // A life above 0 only sets the life; at 0 the armed tower breaks, and the
  // armed count stops at 0.
  ASSERT_TRUE(Send169(73, Life(Key(0, 11), 7)));
  EXPECT_EQ(f.Objects[0].Strength, 7);
  EXPECT_NE(f.Objects[0].Mode, 2);
  // Both records name the same tower: the first takes the armed count from 1 to 0, and the second,
  // with life -3, must not take it to -1.
  ASSERT_TRUE(Send169(73, Life(Key(0, 11), 0) + Life(Key(0, 11), -3)));
  EXPECT_EQ(f.Objects[0].Mode, 2);
  EXPECT_EQ(f.ArmedObjectCount, 0);
  EXPECT_EQ(f.Walk(9, 10).CellLevel, 1);
  EXPECT_EQ(layout.Objects->HqSlots[0][0].State, 2);
  EXPECT_EQ(f.CampsChanged, 1);
  // 45025 is armed for the battle messages but not here.
  f.ArmedObjectCount = 3;
  ASSERT_TRUE(Send169(73, Life(Key(2, 13), 0)));
  EXPECT_EQ(f.Objects[2].Mode, 2);
  EXPECT_EQ(f.ArmedObjectCount, 3);
  // An object not in use takes no update; a trailing piece is dropped.
  f.Objects[2].InUse = 0;
  // The 9 would show as strength if it were taken. The three bytes after it are too few for a key
  // and a life, yet the message still succeeds.
  ASSERT_TRUE(Send169(73, Life(Key(2, 13), 9) + "xyz"));
  EXPECT_EQ(f.Objects[2].Strength, 0);
}

TEST_F(EventHqObjectsTest, SpecialActionOfNpcSlotZeroTakesTheSkillOfItsBattle) {
  TBX_Fight& f = Fight();
  Human& npc = f.Npcs[0];
  npc.SpecialSkill = 111;
  npc.Column = 6;
  // The battle number picks the skill, and battle 9 has none of its own, so the NPC acts with the
  // 111 it already had. Mode 1 or an unknown player starts no action.
  const struct {
    int32_t battle;
    int32_t id;
    uint8_t mode;
    int32_t skill;  // 0: no action
  } cases[] = {
      {1, kFriendId, 2, 383701}, {5, kFriendId, 2, 383401}, {8, kFriendId, 2, 425001},
      {9, kFriendId, 2, 111},    {3, kFriendId, 1, 0},      {3, 4242, 2, 0},  // not a known player
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.battle);
    f.BattleNumber = c.battle;
    // Reset for each row, so an action started by the row before cannot pass for one started by
    // this message.
    npc.SpecialSkill = 111;
    npc.SpecialAction = 0;
    npc.ActionStage = 0;
    npc.ActionCountdown = 0;
    ASSERT_TRUE(Send169(75, I(static_cast<uint32_t>(c.id)) + Bt(c.mode)));
    EXPECT_EQ(npc.SpecialAction, c.skill != 0 ? 1 : 0);
    if (c.skill == 0) continue;
    EXPECT_EQ(npc.SpecialSkill, c.skill);
    EXPECT_EQ(npc.ActionStage, 3);
    EXPECT_EQ(npc.ActionStep, 0);
    EXPECT_EQ(npc.ActionCountdown, 1);
    // The aim row is 2 whatever the battle, while the aim column is the NPC's own, set to 6 above.
    EXPECT_EQ(npc.AimRow, 2);
    EXPECT_EQ(npc.PrevRow, 2);
    EXPECT_EQ(npc.AimColumn, 6);
  }
}

TEST_F(EventHqObjectsTest, WithoutAFightNothingChanges) {
  CurrentFight = nullptr;
  layout.TriggerMark = 1;
  // These go through Send directly, so each payload begins with its own sub code.
  for (const std::string& payload : {Bt(72) + Bt(1) + Life(Key(0, 11), 0), Bt(73) + Life(Key(1, 12), 0),
                                     Bt(75) + I(kFriendId) + Bt(2), Bt(72), Bt(73) + "x"}) {
    ASSERT_TRUE(Send(169, payload)) << int(payload[0]);
    // Handled has to hold along with the true result, so doing nothing without a fight is not
    // mistaken for a sub code nobody knows.
    EXPECT_EQ(stage.LastDispatchOutcome(), Tgk_StageCtrl::DispatchOutcome::Handled);
  }
  EXPECT_EQ(layout.TriggerMark, 1);
  EXPECT_EQ(layout.Objects->HqSlots[0][0].Key, 0);  // no copy loaded
  EXPECT_EQ(stage.UnhandledCounts[169], 0u);
}

}  // namespace
