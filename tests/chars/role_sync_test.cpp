// What the own character shows of the role: status bits and effect bytes,
// the mount, the ids of its player record and the finishing steps of the
// role messages; and the item requirement test.
#include <gtest/gtest.h>

#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "own_player_scope.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "windows/gk_itemform.h"

namespace {

// Borrows row 1 of the shared item table as item 30001 and makes role_ the own role. Each test
// shapes the record through Item().
class RoleSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ItemTable[1];
    ItemTable[1] = ItemRecord{};
    ItemTable[1].SetId(30001);
    ItemIdIndex[30001] = 1;
    OwnRole = &role_;
  }
  // Runs even when an ASSERT ends a test early, so the globals that tests point at their own
  // window or battle do not reach the next test.
  void TearDown() override {
    ItemTable[1] = saved_;
    ItemIdIndex[30001] = 0;
    OwnRole = nullptr;
    InventoryWindow = nullptr;
    CurrentFight = nullptr;
  }
  ItemRecord& Item() { return ItemTable[1]; }
  ItemRecord saved_;
  OwnPlayerScope own_;
  Tgk_Role role_;
};

TEST_F(RoleSyncTest, CountersShowOnTheOwnCharacter) {
  Tgk_Man& man = own_.Own();
  man.StatusCode = 0x3A;
  man.StatusEffect15 = 5;
  man.StatusEffect19 = 6;
  // The effect bytes all start above 0 so that clearing can be seen. The sync zeroes the bytes
  // whose counter has ended and leaves a running one as it is: byte 19 stays 6 although its
  // counter is 3.
  man.StatusEffects = {1, 2, 3, 4, 5, 6, 7};
  role_.StatusCounters[12] = 1;
  role_.StatusCounters[15] = 0;
  role_.StatusCounters[19] = 3;
  role_.StatusCounters[22] = 9;
  role_.StatusCounters[2] = 1;
  role_.SyncStatusFlags();
  EXPECT_EQ(man.TintBits, 0x80) << "counter 12 alone sets bit 7";
  EXPECT_EQ(man.StatusCode, 0x3A | 0x40) << "the low six bits stay";
  EXPECT_EQ(man.StatusEffect15, 0) << "counter 15 ended";
  EXPECT_EQ(man.StatusEffect19, 6);
  EXPECT_EQ(man.StatusEffects[1], 2) << "counter 22 still runs";
  EXPECT_EQ(man.StatusEffects[0], 0);
  EXPECT_EQ(man.StatusEffects[6], 0);
  // The tint is worked out anew at each sync, so bit 7 goes as soon as counter 12 is 0.
  role_.StatusCounters[12] = 0;
  role_.StatusCounters[15] = 4;  // no status bit of its own
  role_.SyncStatusFlags();
  EXPECT_EQ(man.TintBits, 0);
}

TEST_F(RoleSyncTest, StunClosesTheBattleItemWindow) {
  Tgk_ItemForm window;
  InventoryWindow = &window;
  window.SetVisible(true);
  window.Mode = 1;
  TBX_Fight fight;
  CurrentFight = &fight;
  role_.BattleSelectionPending = 1;
  // Counter 10 sets bit 7 of the status code. With the item window open in mode 1 it also closes
  // the window and drops the pending selection.
  role_.StatusCounters[10] = 2;
  role_.SyncStatusFlags();
  EXPECT_EQ(window.Visible, 0);
  EXPECT_EQ(role_.BattleSelectionPending, 0);
  EXPECT_EQ(own_.Own().StatusCode & 0x80, 0x80);

  window.SetVisible(true);
  // Same battle and same counter, but in mode 0 neither the window nor the pending selection is
  // touched.
  window.Mode = 0;
  role_.BattleSelectionPending = 1;
  role_.SyncStatusFlags();
  EXPECT_EQ(window.Visible, 1) << "only the battle mode closes";
  EXPECT_EQ(role_.BattleSelectionPending, 1);
}

TEST_F(RoleSyncTest, MountAndTheMapsThatTakeIt) {
  EXPECT_FALSE(role_.MustDismountOnMap(5001)) << "without a mount";
  role_.MountKind = 3;
  role_.MountName = "Swift";
  role_.MountValue = 900;
  role_.MountValue2 = 20;
  role_.MountValue3 = 30;
  role_.ShowMount();
  // An ASSERT, because the lines after it read through Horse.
  ASSERT_TRUE(own_.Own().Horse);
  EXPECT_EQ(own_.Own().Horse->Name, "Swift");
  EXPECT_EQ(own_.Own().Horse->Food, 20);
  EXPECT_EQ(own_.Own().Horse->FoodMax, 30);
  EXPECT_EQ(own_.Own().Horse->SecondValue, 900);
  // Pairs on both sides of a limit: 5000 takes a mount and 5001 does not, 9352 does and 9353 does
  // not. Map 5001 was no reason to dismount above, while the role had no mount.
  const std::pair<int32_t, bool> maps[] = {{5000, false}, {5001, true},  {9000, false}, {10000, true}, {9151, false},
                                           {9352, false}, {9353, true},  {9801, false}, {9826, true},  {9854, false}};
  for (const auto& [map, must] : maps) EXPECT_EQ(role_.MustDismountOnMap(map), must) << map;
  role_.MountKind = 0;
  // Kind 0 alone removes the horse; the name and the values are still set on the role.
  role_.ShowMount();
  EXPECT_FALSE(own_.Own().Horse);
}

TEST_F(RoleSyncTest, GroupIdsLiveInTheOwnPlayerRecord) {
  role_.SetAttribute(65, 12);
  role_.SetAttribute(70, 300);
  role_.SetAttribute(75, 9);
  EXPECT_EQ(own_.Player().FactionId, 12);
  EXPECT_EQ(own_.Player().OrgId, 300);
  EXPECT_EQ(own_.Player().ThirdGroupId, 9);
  EXPECT_TRUE(role_.CheckAttribute(70, 2, 300));
  // The role has no copy of its own to fall back on: the 12 stored above is out of reach once the
  // own character cannot be found, and the getter answers 0.
  MapCharacters = nullptr;
  EXPECT_EQ(role_.GetFactionId(), 0) << "no own character, no faction";
  role_.SetFactionId(4);  // dropped, no crash
}

TEST_F(RoleSyncTest, ItemRequirements) {
  role_.BasicSkills[3].Level = 40;
  role_.BasicSkills[5].Exp = 500;
  role_.Sex = 1;
  // The last digit of the code picks the test and the digits before it the basic skill: 31 is the
  // level of skill 3, 52 the experience of skill 5. Reaching the amount is enough, so 40 meets 40
  // and fails 41. Last digits 3 and 9 test nothing here, so 33 and 9 pass even with 9999.
  const struct {
    int32_t code;
    uint16_t threshold;
    bool meets;
  } cases[] = {{0, 0, true}, {31, 40, true}, {31, 41, false}, {52, 500, true}, {52, 501, false},
               {9, 9999, true}, {33, 9999, true}, {141, 1, false}};
  for (const auto& c : cases) {
    Item().SetRequirementCode(c.code);
    Item().SetRequiredAmount(c.threshold);
    EXPECT_EQ(role_.MeetsItemRequirements(30001), c.meets) << c.code << " " << c.threshold;
  }
  // A skill number above 14 is refused whatever the kind digit.
  for (int32_t code : {151, 153}) {
    Item().SetRequirementCode(code);
    EXPECT_THROW(role_.MeetsItemRequirements(30001), RangeError) << code;
  }
  Item().SetRequirementCode(-1);
  EXPECT_THROW(role_.MeetsItemRequirements(30001), RangeError);
  // Back to a code that asks for nothing; with -1 still set, the checks below would throw before
  // reaching role type and art.
  Item().SetRequirementCode(0);

  Item().SetRequiredRoleType(2);
  EXPECT_FALSE(role_.MeetsItemRequirements(30001));
  Item().SetRequiredRoleType(1);
  Item().SetRequiredArt(1906);
  Item().SetRequiredArtLevel(50);
  EXPECT_TRUE(role_.MeetsItemRequirements(30001)) << "an art never learned does not refuse";
  role_.MartialArtCount = 1;
  // Once the art is known its level counts: 49 is below the required 50 and refused, 50 is enough.
  role_.MartialArts[0] = MartialArtSlot{0, 49, 0, 1906};
  EXPECT_FALSE(role_.MeetsItemRequirements(30001));
  role_.MartialArts[0].Level = 50;
  EXPECT_TRUE(role_.MeetsItemRequirements(30001));
}

TEST_F(RoleSyncTest, RoleMessagesFinishOnTheOwnCharacter) {
  Item().SetKind(40);  // a page-5 item
  // Row 1 changes from item 30001 to 50060, so the old index entry is cleared before the new one
  // is set.
  ItemIdIndex[30001] = 0;
  ItemIdIndex[50060] = 1;
  Item().SetId(50060);
  // Count 1, item 50060; then the role record.
  std::string body = std::string("\x01\x00\x8C\xC3\x00\x00\x00", 7);
  // The record starts as all zeros, so only the fields written below can show up on the character.
  // Two-byte values have the low byte first: D5 07 is 0x07D5 = 2005.
  std::string record(879, '\0');
  record[8] = 77;                          // qi
  record[78] = 5;                          // PK value
  record[160] = static_cast<char>(0xD5);  // morality 2005 -> 5
  record[161] = 0x07;
  record[461 + 5 * 4] = 35;  // craft 4 at level 35
  record[516] = 3;           // profession
  // Counters take two bytes each from offset 95, so counter 12 is at 119. It is what gives the
  // tint 0x80 below.
  record[95 + 2 * 12] = 1;   // counter 12
  body += record;
  // A leftover effect without a running counter; that it ends at 0 shows the status sync ran as
  // part of the message.
  own_.Own().StatusEffects[0] = 1;
  role_.LoadInventoryMessage(body);
  const Tgk_Man& man = own_.Own();
  EXPECT_EQ(man.FactionMark, 1) << "item 50060 carried";
  EXPECT_EQ(man.LifeSkillTitle, 43);
  EXPECT_EQ(man.EvilValue, 5);
  EXPECT_EQ(man.RedNameValue, 5);
  EXPECT_EQ(man.GetProfession(), 3);
  EXPECT_EQ(man.TintBits, 0x80);
  EXPECT_EQ(man.StatusEffects[0], 0);
  EXPECT_EQ(man.ShownQi, 0) << "only the role refresh shows the qi";
  // The same record, this time behind 50 leading bytes. This path also copies the qi to the
  // character.
  role_.LoadRoleMessage(std::string(50, '\0') + record);
  EXPECT_EQ(own_.Own().ShownQi, 77);
  // TearDown clears only the index entry of 30001, so this one is cleared here.
  ItemIdIndex[50060] = 0;
}

}  // namespace
