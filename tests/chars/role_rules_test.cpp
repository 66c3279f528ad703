// The own role's small rules: request rate, recovery tick, learning-point
// items, clamped stores and the contest answers.
#include <gtest/gtest.h>

#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "own_player_scope.h"
#include "features/arts/qel_highlevelskill.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"

namespace {

TEST(RoleRules, AtMostFiveRequestsInAWindow) {
  Tgk_Role role;
  const uint32_t t0 = 50000;
  int granted = 0;
  // The sixth request comes exactly 1000 ticks after the first and still belongs to its window, so
  // five of the six are granted. A window closes only once more than 1000 ticks have passed, and
  // the refused calls do not move its start.
  for (uint32_t t : {t0, t0 + 100, t0 + 200, t0 + 500, t0 + 900, t0 + 1000}) granted += role.CanSendRequest(t);
  EXPECT_EQ(granted, 5);
  EXPECT_FALSE(role.CanSendRequest(t0 + 1000));
  EXPECT_TRUE(role.CanSendRequest(t0 + 1001));  // a new window
  EXPECT_EQ(role.RequestWindowStart, static_cast<int32_t>(t0 + 1001));
  EXPECT_EQ(role.RequestWindowCount, 1);
}

TEST(RoleRules, RecoveryTickRecoversFeedsAndDamages) {
  OwnPlayerScope own;
  {
    Tgk_Role role;
    role.Satiety = role.Water = 50;
    role.Experience = 100;  // hunger and thirst do not fall yet
    role.EssenceMax = 100;
    role.Essence = 90;
    // Set for the qi result below: three tenths of QiMax are 300, and the 3 percent on top make
    // 309.
    role.SetFactionId(12);
    role.FactionSkillLevel = 35;
    role.QiMax = 1000;
    role.Qi = 0;
    // Three tenths of 3 are 0 in whole numbers. The tick then gives 1, so a role with a tiny
    // maximum still recovers.
    role.InnerForceMax = 3;
    role.InnerForce = 0;
    role.RecoveryTick();
    EXPECT_EQ(role.Essence, 100);  // 30 capped at the maximum
    EXPECT_EQ(role.Qi, 309);       // 1000 x 3 x 1.03 = 3090, div 10
    EXPECT_EQ(role.InnerForce, 1);  // 0 becomes 1
    EXPECT_EQ(role.Satiety, 50);
  }
  {
    Tgk_Role role;  // starving: no recovery even when kept fed afterwards
    role.Satiety = 0;
    role.Water = 50;
    // The refill to 100 shows in the result while essence stays 0, so the tick judges hunger by
    // the satiety it finds, before the refill.
    role.KeepFedFull = 1;
    role.Experience = 101;
    role.EssenceMax = 100;
    role.RecoveryTick();
    EXPECT_EQ(role.Essence, 0);
    EXPECT_EQ(role.Satiety, 100);
  }
  {
    Tgk_Role role;
    Tqel_HighLevelSkill skill;
    skill.KeepFedWater = 1;
    AdvancedSkillState = &skill;
    role.Satiety = role.Water = 3;
    role.Experience = 101;
    role.StatusCounters[7] = 1;  // halves essence, qi and spirit, not inner force
    role.EssenceMax = 100;
    role.InnerForceMax = 100;
    role.RecoveryTick();
    EXPECT_EQ(role.Satiety, 0);
    EXPECT_EQ(role.Water, 3);
    EXPECT_EQ(role.Essence, 15);
    EXPECT_EQ(role.InnerForce, 30);
    // The global points at a local of this block and has to be cleared before the block ends, or
    // later ticks would read a dead object.
    AdvancedSkillState = nullptr;
  }
  const struct {
    int16_t from, to;
  } coma[] = {{45, 25}, {15, 0}};
  // Counter 9 loses 20 per tick and stops at 0: 45 becomes 25, while 15 would become -5 and ends
  // at 0.
  for (const auto& c : coma) {
    Tgk_Role role;
    role.StatusCounters[9] = c.from;
    role.RecoveryTick();
    EXPECT_EQ(role.StatusCounters[9], c.to);
  }
  {
    Tgk_Role role;  // damage over time; a wrong-signed counter never heals
    role.QiMax = 1000;
    role.Qi = 500;
    role.StatusCounters[5] = 40;  // should hold a negative amount
    role.StatusCounters[12] = -30;
    role.RecoveryTick();
    EXPECT_EQ(role.Qi, 500);
    role.StatusCounters[5] = -40;
    role.StatusCounters[12] = 30;
    role.StatusCounters[2] = 1;
    role.RecoveryTick();
    EXPECT_EQ(role.Qi, 500 - 40 - 30 - 100);
    role.StatusCounters[8] = 1;
    role.StatusCounters[16] = 5000;
    role.RecoveryTick();
    // 330 qi were left after the tick before; losses beyond what remains stop at 0 instead of
    // going negative.
    EXPECT_EQ(role.Qi, 0);
  }
}

TEST(RoleRules, LearningPointItemsTakeTheFirstRowWhoseItemIsHeld) {
  const uint16_t ids[] = {58264, 63523};
  ItemRecord saved[2] = {ItemTable[1], ItemTable[2]};
  for (int i = 0; i < 2; ++i) {
    ItemTable[i + 1] = ItemRecord{};
    ItemTable[i + 1].SetId(ids[i]);
    ItemTable[i + 1].SetKind(34);  // page 4
    ItemIdIndex[ids[i]] = static_cast<uint16_t>(i + 1);
  }
  Tgk_GameSet settings;
  settings.SpecialOptions[Tgk_GameSet::AutoLearningOption] = 1;
  GameSettings = &settings;
  TBX_Fight fight;
  Tgk_Role role;
  // Only the second id is held, so the search has to pass over 58264 before it finds an item to
  // use.
  role.AppendItem(4, 63523, 1, 0);
  role.Pages[3].Entries[0].State = 0x80;
  role.LastAutoUseTick = 1000;

  role.LearningPoints = 30000;
  // A call turned down for want of a battle leaves LastAutoUseTick at 1000. Otherwise the use at
  // 8001 below would come too early.
  role.UseLearningPointItem(9000);  // no battle
  EXPECT_EQ(role.LearningPoints, 30000);
  CurrentFight = &fight;
  role.UseLearningPointItem(8000);  // 7,000 ms not passed
  EXPECT_EQ(role.LearningPoints, 30000);
  // More than 7000 must have passed: 8000 - 1000 is exactly 7000 and refused, 8001 is the first
  // tick that works. The entry's bit 7 survives because 17 is ORed into the state.
  role.UseLearningPointItem(8001);
  EXPECT_EQ(role.LearningPoints, 5000);
  EXPECT_EQ(role.Pages[3].Entries[0].State, 0x80 | 17);
  EXPECT_EQ(role.LastAutoUseTick, 8001u);

  CurrentFight = nullptr;
  GameSettings = nullptr;
  // ItemTable and ItemIdIndex are shared by the whole test program, so the two borrowed rows and
  // their index entries are put back.
  for (int i = 0; i < 2; ++i) {
    ItemTable[i + 1] = saved[i];
    ItemIdIndex[ids[i]] = 0;
  }
}

TEST(RoleRules, StoreAttributeStoresTestOnlyCodesWithoutMarkingTheBattle) {
  OwnPlayerScope own;
  TBX_Fight fight;
  // A battle has to be current here, or the check that RoleChanged is still 0 would prove nothing.
  CurrentFight = &fight;
  Tgk_Role role;
  role.StoreAttribute(120, 30);
  EXPECT_EQ(role.BasicSkills[5].Level, 30);
  role.StoreAttribute(53, 77);
  EXPECT_EQ(role.LoadBonus, 77);
  role.StoreAttribute(191, -5);
  EXPECT_EQ(role.CommonSkills[0].Exp, -5);
  role.CommonSkills[0].Level = 4;
  // A value that does not fit the field throws before anything is written, so the level stays 4.
  EXPECT_THROW(role.StoreAttribute(190, 256), RangeError);
  EXPECT_EQ(role.CommonSkills[0].Level, 4);
  role.StoreAttribute(65, 15);
  EXPECT_EQ(role.GetFactionId(), 15);
  EXPECT_EQ(fight.RoleChanged, 0);
  CurrentFight = nullptr;

  int32_t i = 5;
  Tgk_Role::AddClampedInt(i, -9);
  EXPECT_EQ(i, 0);
  uint16_t w = 65530;
  // The two ends differ: a sum below 0 is clamped to 0, but 65530 + 10 = 65540 exceeds 65535 and
  // throws, leaving the word as it was.
  EXPECT_THROW(Tgk_Role::AddClampedWord(w, 10), RangeError);
  EXPECT_EQ(w, 65530);
  Tgk_Role::AddClampedWord(w, -65531);
  EXPECT_EQ(w, 0);
}

TEST(RoleRules, SuitNeedsSevenPieces) {
  Tgk_Role role;
  const uint16_t set1[] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  for (int i = 0; i < 6; ++i) role.WornSlots[i].ItemId = set1[i];
  EXPECT_FALSE(role.IsSuitComplete(1));
  // The seventh piece sits at index 8, which is slot 9. Indexes 6 and 7 stay empty and do not
  // count against the suit.
  role.WornSlots[8].ItemId = set1[6];
  EXPECT_TRUE(role.IsSuitComplete(1));
  EXPECT_FALSE(role.IsSuitComplete(2));
  EXPECT_FALSE(role.IsSuitComplete(3));
}

// An apprentice record with id 0 is an empty one and not counted.
TEST(RoleRules, ApprenticesAreTheRecordsWithAnId) {
  Tgk_Role role;
  EXPECT_EQ(role.CountApprentices(), 0);
  role.ApprenticeList = {{5, "five"}, {0, ""}, {7, "seven"}};
  EXPECT_EQ(role.CountApprentices(), 2);
  role.ApprenticeList = {{0, ""}};
  EXPECT_EQ(role.CountApprentices(), 0);
}

TEST(RoleRules, ContestAnswersAreQueued) {
  Tgk_Commute link;
  Tgk_Cursor cursor;
  GameLink = &link;
  GameCursor = &cursor;
  // Joins both queues, so a test need not know which one a message went to, and empties them so
  // that each check sees only its own answer.
  const auto queued = [&] {
    std::string all;
    for (const auto& m : link.NormalQueue) all += m;
    for (const auto& m : link.UrgentQueue) all += m;
    link.NormalQueue.clear();
    link.UrgentQueue.clear();
    return all;
  };
  cursor.PendingItem = 23046;
  Tgk_Role::AnswerRingOffer(nullptr, false, 0x01020304);
  // After the two leading bytes come the id with its low byte first, the answer 2 for false, and
  // the pending item: 23046 is 0x5A06, sent as 06 5A.
  EXPECT_EQ(queued(), std::string("\x9b\x34\x04\x03\x02\x01\x02\x06\x5a", 9));
  cursor.PendingItem = 100;
  Tgk_Role::AnswerRingOffer(nullptr, true, 7);
  EXPECT_EQ(queued(), "");
  Tgk_Role::AnswerSummons(nullptr, true, 7);
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  EXPECT_EQ(queued(), std::string("\x9b\x36\x07\x00\x00\x00\x01", 7));
  GameLink = nullptr;
  GameCursor = nullptr;
}

}  // namespace
