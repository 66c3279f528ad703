// Mercenary and pet records and the pet's derived values, the portable
// stall entries, and the practice pills' automatic use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_player.h"
#include "chars/vy_pet.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/pets/dov_petbankform.h"
#include "role_items_fixture.h"
#include "stage/gk_gameset.h"

namespace {

// Drives the role's mercenary and pet records through their getters and setters, comparing the
// stored record with the copy shown on the own character. The selectors count from 1, with 0 for
// no selection, so selector 2 means record [1]. Separate fixtures further down do the same for the
// portable stall, with its window, and for the practice pills, with the shortcut pages they are
// taken from.
class RoleCompanionsTest : public RoleItemsTest {
 protected:
  Tgk_Role::PetRecord Pet(const char* name, int32_t kind, int32_t money, int32_t skill1, int32_t skill2) {
    Tgk_Role::PetRecord p;
    p.Name = name;
    p.Kind = kind;
    p.Money = money;
    p.LifeSkills[0] = skill1;
    p.LifeSkills[1] = skill2;
    p.Used = 1;
    return p;
  }
};

TEST_F(RoleCompanionsTest, GettersAnswerNothingWithoutASelection) {
  // Both first records are filled while the selectors stay 0, so the empty answers come from the
  // missing selection and not from missing data.
  role.Mercenaries[0] = Tgk_Role::MercenaryRecord{"阿大", 7, 0, 30, 0, 0, 400, 50, 60, 2, 1};
  role.Pets[0] = Pet("小白", 52012, 99, 1, 2);
  role.Pets[0].Strength = 10;
  EXPECT_EQ(role.GetMercenaryKind(), 0);
  EXPECT_EQ(role.GetMercenaryName(), "");
  EXPECT_EQ(role.GetMercenaryLevel(), 0);
  EXPECT_EQ(role.GetPetKind(), 0);
  EXPECT_EQ(role.GetPetName(), "");
  EXPECT_EQ(role.GetPetStrength(), 0);
  EXPECT_EQ(role.GetPetLifeSkill(1), 0);
  EXPECT_EQ(role.GetPetLoadCapacity(), 0);
  EXPECT_EQ(role.GetPetProfession(), 0);
  role.SetMercenaryLevel(5);
  role.SetPetStrength(5);
  EXPECT_EQ(role.Mercenaries[0].Level, 30) << "setters change nothing without a selection";
  EXPECT_EQ(role.Pets[0].Strength, 10);
  role.MercenarySelector = 1;
  role.PetSelector = 1;
  EXPECT_EQ(role.GetMercenaryQi(), 50);
  EXPECT_EQ(role.GetMercenaryMode(), 2);
  EXPECT_EQ(role.GetPetName(), "小白");
  EXPECT_EQ(role.GetPetKindForCheck(), 52012);
  EXPECT_EQ(role.GetPetLifeSkill(2), 2);
  // Life skills are numbered from 1 to 7, so 2 reads LifeSkills[1] and 8 answers 0.
  EXPECT_EQ(role.GetPetLifeSkill(8), 0);
  // There are four mercenary records, so 5 is one past the end. A selector out of range must
  // answer 0 and not read beyond the array.
  role.MercenarySelector = 5;
  role.PetSelector = 6;
  EXPECT_EQ(role.GetMercenaryQi(), 0);
  EXPECT_EQ(role.GetPetKind(), 0);
}

TEST_F(RoleCompanionsTest, SettersMirrorOntoTheOwnCharacter) {
  role.MercenarySelector = 2;
  role.SetMercenaryLevel(12);
  role.SetMercenaryExp(3400);
  role.SetMercenaryQi(50);
  role.SetMercenaryMaxQi(80);
  role.SetMercenaryMode(3);
  const Tgk_Player& p = *Own().Player();
  EXPECT_EQ(role.Mercenaries[1].Level, 12);
  EXPECT_EQ(p.MercenaryLevel, 12);
  EXPECT_EQ(p.MercenaryExp, 3400);
  EXPECT_EQ(p.MercenaryQi, 50);
  EXPECT_EQ(p.MercenaryMaxQi, 80);
  EXPECT_EQ(p.MercenaryMode, 3);

  role.PetSelector = 3;
  role.SetPetMood(2);
  EXPECT_EQ(role.Pets[2].Mood, 2);
  EXPECT_EQ(Own().Pet, nullptr) << "only the kind and money setters make the figure";
  // The name has eleven characters and is cut to the first five.
  role.SetPetName("一二三四五六七八九十两");
  EXPECT_EQ(role.Pets[2].Name, "一二三四五");
  role.SetPetKind(52017);
  ASSERT_NE(Own().Pet, nullptr);
  EXPECT_EQ(Own().Pet->Kind, 52017);
  role.SetPetSatiety(77);
  // The two arrays start at different skills. Skill 7 is LifeSkills[6] in the record but
  // SkillLevels[5] on the figure, whose array begins with skill 2.
  role.SetPetLifeSkill(7, 1234);
  role.SetPetName("阿黄");
  EXPECT_EQ(Own().Pet->Satiety, 77);
  EXPECT_EQ(Own().Pet->SkillLevels[5], 1234);
  EXPECT_EQ(Own().Pet->Name, "阿黄");
  EXPECT_EQ(role.Pets[2].LifeSkills[6], 1234);
  Own().HidePet();
  // The figure is made again here, and its kind comes from the selected record, not from the
  // figure that was hidden.
  role.SetPetMoney(500);
  ASSERT_NE(Own().Pet, nullptr) << "money comes with a following pet";
  EXPECT_EQ(Own().Pet->Kind, 52017);
  EXPECT_EQ(Own().Pet->Money, 500);
  EXPECT_EQ(role.Pets[2].Money, 500);
}

TEST_F(RoleCompanionsTest, RemovingRecordsMovesTheLaterOnesDown) {
  for (int i = 0; i < 4; ++i) {
    role.Mercenaries[i].Kind = 100 + i;
    role.Mercenaries[i].Used = 1;
  }
  EXPECT_TRUE(role.MercenaryListFull());
  // Kinds 100, 101, 102, 103 become 100, 102, 103, 103. The last record is freed by its Used byte
  // alone, so its other fields are stale and must not be read without checking Used.
  role.RemoveMercenary(2);
  EXPECT_EQ(role.Mercenaries[1].Kind, 102);
  EXPECT_EQ(role.Mercenaries[2].Kind, 103);
  EXPECT_EQ(role.Mercenaries[3].Kind, 103) << "record 4 keeps a copy";
  EXPECT_EQ(role.Mercenaries[3].Used, 0);
  EXPECT_FALSE(role.MercenaryListFull());
  // A number outside the list changes nothing.
  role.RemoveMercenary(9);
  EXPECT_EQ(role.Mercenaries[0].Kind, 100);

  role.Pets[0] = Pet("甲", 52001, 10, 11, 12);
  role.Pets[1] = Pet("乙", 52002, 20, 21, 22);
  // Set on the record that moves, so that the 0 found later shows the points do not move with it.
  role.Pets[1].GrowthPoints = 5;
  // Unlike a mercenary, a pet moves only in part: name, kind and skill 1 come down, while money
  // and the other skills keep the values of the removed pet.
  role.RemovePet(1);
  EXPECT_EQ(role.Pets[0].Name, "乙");
  EXPECT_EQ(role.Pets[0].Kind, 52002);
  EXPECT_EQ(role.Pets[0].LifeSkills[0], 21);
  EXPECT_EQ(role.Pets[0].Money, 10) << "money stays in place";
  EXPECT_EQ(role.Pets[0].LifeSkills[1], 12) << "skills 2..7 stay in place";
  EXPECT_EQ(role.Pets[0].GrowthPoints, 0);
  EXPECT_EQ(role.Pets[1].Used, 0);
  EXPECT_EQ(role.CountPets(), 1);
  EXPECT_TRUE(role.HasPet());
  role.Pets[3].Used = 2;
  EXPECT_EQ(role.CountPets(), 1) << "used byte 1 only";
  EXPECT_EQ(role.CountPetsOfKind(52002), 1);
  EXPECT_FALSE(role.PetListFull());
  // The tests for the Used byte differ: with 2 everywhere the list is full, yet HasPet finds no
  // pet.
  for (auto& p : role.Pets) p.Used = 2;
  EXPECT_TRUE(role.PetListFull()) << "any non-zero used byte";
  EXPECT_FALSE(role.HasPet());
}

TEST_F(RoleCompanionsTest, PetSkillLevels) {
  // The cases fit one plus the square root of the value div 150: 600 div 150 = 4, root 2, level 3.
  // Values of 0 and below give 0, and the result stops at 255.
  const std::pair<int32_t, int> first[] = {{0, 0}, {1, 1}, {149, 1}, {150, 2}, {600, 3}, {-5, 0}, {INT32_MAX, 255}};
  for (const auto& [v, level] : first) EXPECT_EQ(Tgk_Role::PetSkill1Level(v), level) << v;
  // Every five levels the price of a level rises by one point. Five levels cost 1 each, the next
  // five 2 each, so 15 points make level 10 and 18 make 11. Level 100 takes 5 x (1 + ... + 20) =
  // 1050, and anything above that answers 0.
  const std::pair<int32_t, int> other[] = {{0, 0},  {4, 4},   {5, 5},     {6, 5},    {7, 6},  {14, 9},
                                           {15, 10}, {17, 10}, {18, 11},  {1049, 99}, {1050, 100}, {1051, 0}, {-1, 0}};
  for (const auto& [v, level] : other) EXPECT_EQ(Tgk_Role::PetSkillLevel(v), level) << v;
}

TEST_F(RoleCompanionsTest, PetLoadProfessionMoodAndTests) {
  Tdov_PetBankForm bank;
  Tdov_PetLifeSkillForm skills;
  PetBankWindow = &bank;
  PetLifeSkillWindow = &skills;
  role.Pets[0] = Pet("甲", 52008, 0, 0, 0);
  role.Pets[0].Strength = 10;
  role.Pets[0].Stamina = 11;
  role.PetSelector = 1;
  EXPECT_EQ(role.GetPetLoadCapacity(), 3);
  // Item 58205 is worth 20 more, 3 + 20 = 23, but the bag is looked at only while the bank is
  // open.
  bank.Bag[24][2].ItemId = 58205;
  EXPECT_EQ(role.GetPetLoadCapacity(), 3) << "the bank is not open";
  bank.Open = 1;
  EXPECT_EQ(role.GetPetLoadCapacity(), 23);
  bank.Open = 0;
  skills.Open = 1;
  // The kind is unchanged. The call is made because it creates the figure, whose flag stands in
  // for the bag while the life skill window is open.
  role.SetPetKind(52008);
  Own().Pet->Carries58205 = 1;
  EXPECT_EQ(role.GetPetLoadCapacity(), 23);
  PetBankWindow = nullptr;
  PetLifeSkillWindow = nullptr;

  std::string name = "原来";
  EXPECT_EQ(role.GetPetProfession(), 0);
  // Profession 0 has no name and leaves the caller's string as it was, so a caller must preset it.
  Tgk_Role::GetProfessionName(role.GetPetProfession(), name);
  EXPECT_EQ(name, "原来");
  role.Pets[0].Kind = 52019;
  EXPECT_EQ(role.GetPetProfession(), 50053);
  Tgk_Role::GetProfessionName(50053, name);
  EXPECT_EQ(name, "织布");
  Tgk_Role::GetProfessionName(50061, name);
  EXPECT_EQ(name, "厨师");

  // Values from 0 to 24 give mood 3, 25 to 49 give 4, 50 to 75 give 0, and higher ones 2. A
  // negative value lands in the top band, not the lowest.
  const std::pair<int32_t, int> moods[] = {{24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, 2}, {-1, 2}};
  for (const auto& [v, mood] : moods) {
    role.SetPetMoodFromValue(2, v);
    EXPECT_EQ(role.Pets[1].Mood, mood) << v;
  }
  // The number counts from 1, so 0 names no pet, and neither does 6 below. These calls just have
  // to return.
  role.SetPetMoodFromValue(0, 1);
  role.SetPetState(2, 1);
  EXPECT_EQ(role.Pets[1].State, 1);
  // State 7 is not accepted, and the state set before it stays.
  role.SetPetState(2, 7);
  EXPECT_EQ(role.Pets[1].State, 1);
  role.SetPetState(6, 0);

  role.Pets[0].State = 1;
  role.Pets[0].Growth = -5;
  // Strength 10 and stamina 11 are compared with their own values, where operators 1 and 3 hold
  // and 2 and 4 do not. The unknown attribute 12 and operator 5 answer false.
  const struct {
    int attribute, op;
    int32_t value;
    bool result;
  } tests[] = {{9, 2, 1, true}, {9, 1, 1, true}, {9, 4, 1, false}, {9, 2, 0, false}, {2, 2, 0, true},
               {6, 1, 10, true}, {6, 2, 10, false}, {7, 3, 11, true}, {7, 4, 11, false}, {12, 1, 0, false},
               {6, 5, 0, false}};
  for (const auto& t : tests)
    EXPECT_EQ(role.TestPetAttribute(t.attribute, t.op, t.value), t.result) << t.attribute << " " << t.op << " " << t.value;
  role.PetSelector = 0;
  EXPECT_FALSE(role.TestPetAttribute(6, 1, 0));

  EXPECT_FALSE(Tgk_Role::PetBagsHaveItems());
  // One item in any of the bags is enough, here placed far from the first slot.
  stage.PetBagSlots.Bags[3][24].ItemId = 1;
  EXPECT_TRUE(Tgk_Role::PetBagsHaveItems());
}

// ---- the portable stall ----

class RoleStallTest : public RoleItemsTest {
 protected:
  // The window starts hidden, and tests that need rows to follow new items show it themselves.
  RoleStallTest() {
    SecondStall.Goods = &goods;
    goods.SetVisible(false);
  }
  ~RoleStallTest() override {
    SecondStall.Goods = nullptr;
    // SecondStall is not part of the fixture, so prices left in it would reach the next test.
    SecondStall.PriceList.Clear();
  }
  static Tgk_Role::StallEntry Goods(uint16_t id, uint16_t key, uint16_t count, uint32_t money = 0) {
    Tgk_Role::StallEntry e;
    e.ItemId = id;
    e.SecondKey = key;
    e.Count = count;
    e.MoneyPerUnit = money;
    return e;
  }
  TK_StallInOutItemForm goods;
};

TEST_F(RoleStallTest, CountsStopAtAThousand) {
  const struct {
    uint16_t first, second;
    uint16_t total;
    bool notice;
  } cases[] = {{600, 600, 1000, true}, {400, 600, 1000, false}, {1, 2, 3, false}};
  // 600 + 600 is cut to 1000 with a notice, while 400 + 600 fits exactly and gives none. Entries
  // and notices are reset so that each case starts empty.
  for (const auto& c : cases) {
    role.StallEntries = {};
    log.Notices.clear();
    role.AddStallItem(Goods(40001, 1, c.first));
    role.AddStallItem(Goods(40001, 1, c.second));
    EXPECT_EQ(role.StallEntries[0]->Count, c.total);
    EXPECT_EQ(Noticed("再也放不下这样物品"), c.notice);
    EXPECT_EQ(role.CountStallItems(), 1);
  }
  role.AddStallItem(Goods(40001, 2, 5));
  EXPECT_EQ(role.FindStallItem(40001, 2), 1) << "another key is another entry";
}

TEST_F(RoleStallTest, FiftyKindsAndFreedEntries) {
  for (uint16_t i = 0; i < 50; ++i) role.AddStallItem(Goods(static_cast<uint16_t>(30000 + i), 0, 1));
  EXPECT_EQ(role.FreeStallSlot(), -1);
  role.AddStallItem(Goods(31000, 0, 1));
  EXPECT_TRUE(Noticed("随身摊内的物品种类已达上限"));
  EXPECT_EQ(role.FindStallItem(31000, 0), -1);
  // With all 50 entries taken a new kind is refused, but this one finds its own entry and adds up:
  // 1 + 4 = 5.
  role.AddStallItem(Goods(30007, 0, 4));
  EXPECT_EQ(role.StallEntries[7]->Count, 5) << "more of a kind present is still added";
  goods.Fill();
  ASSERT_EQ(goods.LineCount(), 50);
  // Asking for 99 when 5 are there empties the entry instead of letting the count wrap below zero.
  role.RemoveStallItem(30007, 0, 0, 99, 0);
  EXPECT_EQ(role.StallEntries[7]->ItemId, 0);
  EXPECT_EQ(role.StallEntries[7]->Count, 0);
  EXPECT_EQ(goods.LineCount(), 49) << "the window's row goes, shown or not";
  EXPECT_EQ(goods.RowOf(30007, 0), -1);
  EXPECT_EQ(role.CountStallItems(), 49);
  EXPECT_EQ(role.FreeStallSlot(), 7);
  role.AddStallItem(Goods(31000, 0, 1));
  EXPECT_EQ(role.FindStallItem(31000, 0), 7) << "the freed entry is reused";
  EXPECT_EQ(goods.LineCount(), 49) << "the window is not shown: no row on add";
  goods.SetVisible(true);
  role.AddStallItem(Goods(30001, 0, 2));
  EXPECT_EQ(goods.StallCount(30001, 0), 3) << "shown: the row follows at once";
  // The row left out while the window was hidden appears now, with the full count of 1 + 1 = 2,
  // and the lines go from 49 to 50.
  role.AddStallItem(Goods(31000, 0, 1));
  EXPECT_EQ(goods.LineCount(), 50);
  EXPECT_EQ(goods.StallCount(31000, 0), 2);
  role.RemoveStallItem(30001, 0, 0, 0, 1);
  EXPECT_EQ(role.StallEntries[1]->Count, 3) << "removing 0 keeps the entry";
  role.RemoveStallItem(39999, 0, 0, 1, 1);
}

TEST_F(RoleStallTest, PricesInMoneyOrBarter) {
  role.AddStallItem(Goods(40001, 1, 3));
  role.AddStallItem(Goods(40002, 1, 3, 50));
  EXPECT_EQ(role.CountPricedStallItems(), 1);
  // The count of 0 is there to show that it is not copied: the entry keeps its 3.
  Tgk_Role::StallEntry barter = Goods(40001, 1, 0);
  barter.PayItemId = 40943;
  barter.PayItemsPerUnit = 2;
  role.SetStallItemPrices(barter);
  EXPECT_EQ(role.StallEntries[0]->PayItemId, 40943);
  EXPECT_EQ(role.StallEntries[0]->Count, 3) << "prices only";
  EXPECT_EQ(role.CountPricedStallItems(), 2) << "barter alone counts as priced";
  role.SetStallItemPrices(Goods(40010, 1, 0));
  EXPECT_TRUE(Noticed("随身摊内无此样物品"));
  // The price is first put in the list and then applied to the entry with the same id and key.
  SecondStall.PriceList.Append(40002, 1, 0, 0, 77);
  role.ApplyStallPriceList(40002, 1);
  EXPECT_EQ(role.StallEntries[1]->MoneyPerUnit, 77u);
  role.ApplyStallPriceList(40001, 1);  // no list record: nothing
  EXPECT_EQ(role.StallEntries[0]->PayItemId, 40943);
}

// ---- practice pills ----

class RolePillsTest : public RoleItemsTest {
 protected:
  RolePillsTest() { GameSettings = &settings; }
  ~RolePillsTest() override { GameSettings = nullptr; }
  void Shortcut(int page, int slot, uint16_t id) {
    // Pages are numbered from 1, but the table starts at 0.
    settings.ShortcutPageTable[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)] =
        QuickItemSlot{id, 3, 9, 1, 0, 0, static_cast<uint8_t>(page)};
  }
  // The item ids of the use requests queued.
  std::vector<uint16_t> Used() {
    // Reading empties the whole queue, other messages included, so a second call shows just what
    // was sent in between. The id follows the type byte with its low byte first: 28203 arrives as
    // 2B 6E.
    std::vector<uint16_t> out;
    for (const std::string& m : Drain())
      if (static_cast<uint8_t>(m[0]) == 11) out.push_back(static_cast<uint16_t>(static_cast<uint8_t>(m[1]) | static_cast<uint8_t>(m[2]) << 8));
    return out;
  }
  Tgk_GameSet settings;
};

TEST_F(RolePillsTest, NoPillOnAnyPageStopsTheAutomaticUse) {
  role.PracticePillAutoUse = 1;
  Shortcut(4, 2, 28204);  // the other kind does not count
  // Loading the page fills the quick slots the pill is used from. The queue is drained after it so
  // that only the pill's own messages are counted.
  bar.LoadShortcutPage();
  Drain();
  role.AutoUsePracticePill();
  EXPECT_EQ(role.PracticePillAutoUse, 0);
  EXPECT_TRUE(Noticed("停止,自动使用「练功丹」"));
  EXPECT_TRUE(Used().empty());
  EXPECT_EQ(role.PracticePillTimer.Running, 0);
}

TEST_F(RolePillsTest, ThePillIsFoundUsedAndItsSlotEmptied) {
  Shortcut(1, 5, 28203);
  Shortcut(3, 1, 28204);
  Shortcut(7, 0, 28204);
  bar.LoadShortcutPage();
  Drain();
  role.PracticePillAutoUse = 1;
  // The pill lies on page 1, which is already shown, so no page has to be turned.
  role.AutoUsePracticePill();
  EXPECT_EQ(Used(), std::vector<uint16_t>{28203}) << "on the shown page at once";
  EXPECT_EQ(settings.ShortcutPageNumber, 1);
  EXPECT_TRUE(Noticed("「练功丹」药效开始"));
  EXPECT_EQ(role.PracticePillTimer.Running, 1);
  EXPECT_EQ(role.PracticePillTimer.Duration, 7200);
  EXPECT_EQ(role.QuickSlots[5].ItemId, 0);
  role.InnerPillAutoUse = 1;
  // The first 28204 is on page 3, so the page changes before the slot can be used.
  role.AutoUseInnerPracticePill();
  EXPECT_EQ(Used(), std::vector<uint16_t>{28204});
  EXPECT_EQ(settings.ShortcutPageNumber, 3) << "pages turned to the pill";
  EXPECT_EQ(role.QuickSlots[1].ItemId, 0);
  EXPECT_EQ(role.InnerPillTimer.Running, 1);
  EXPECT_EQ(role.PracticePillTimer.Running, 1) << "both run at once";
  // The slot on page 3 was emptied in the page table too. Otherwise the search would find the same
  // pill again instead of going on to page 7.
  role.AutoUseInnerPracticePill();
  EXPECT_EQ(Used(), std::vector<uint16_t>{28204}) << "the used slot stays empty: the next pill";
  EXPECT_EQ(settings.ShortcutPageNumber, 7);
  EXPECT_EQ(settings.ShortcutPageTable[2][1].ItemId, 0);
  // Both pills are gone now, so nothing is sent and the automatic use switches itself off.
  role.AutoUseInnerPracticePill();
  EXPECT_TRUE(Used().empty());
  EXPECT_EQ(role.InnerPillAutoUse, 0);
}

TEST_F(RolePillsTest, ThePillEffectKeepsItsTimeWhenTheClockIsSet) {
  Shortcut(1, 0, 28203);
  bar.LoadShortcutPage();
  role.AutoUsePracticePill();
  // The local date is moved while the monotonic clock stays, so a timer that used the date would
  // show it here.
  LocalDateTime back{2020, 1, 1, 0, 0, 0, 0};
  clock.SetLocal(back);
  EXPECT_FALSE(role.PracticePillTimer.Expired()) << "a clock set back neither ends nor stretches it";
  // Exactly 7200 seconds have passed and the effect still holds. It ends once the time is
  // exceeded, here at 7201.
  clock.SetMonotonic(clock.MonotonicMs() + 7200 * 1000);
  EXPECT_FALSE(role.PracticePillTimer.Expired());
  clock.SetMonotonic(clock.MonotonicMs() + 1000);
  EXPECT_TRUE(role.PracticePillTimer.Expired());
}

}  // namespace
