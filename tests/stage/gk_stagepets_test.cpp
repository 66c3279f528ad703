// The pet sub-codes of type 183: records and care, the pet trade, the pet's
// bags and errands, outings and visits, the pet imp and the battle-grid
// traps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/bx_fight.h"
#include "chars/vy_pet.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/tb_devilform.h"
#include "features/pets/vy_petforms.h"
#include "res/const_texts.h"
#include "service_message_fixture.h"
#include "stage/gk_gameset.h"
#include "ui/gk_messageform.h"

namespace {

// Adds to the service fixture what pet messages touch outside the stage: a message box to read
// captions from, the region names and the static outing tick. Tests build a body with the helpers
// below, wrap it in Sub and send it as type 183. Send returns false where a body is refused, but
// what was applied before that point can remain.
class PetMessagesTest : public ServiceMessageTest {
 protected:
  PetMessagesTest() {
    SharedMessageBox = &box;
    // The names are a global table that a test overwrites, so a copy is put back in the
    // destructor.
    savedRegions = RegionNames;
  }
  ~PetMessagesTest() override {
    // The tests' bank window is their own, not the stage's to free.
    PetBankWindow = nullptr;
    stage.FreePetAndHomeWindows();
    RegionNames = savedRegions;
    SharedMessageBox = nullptr;
    PetBankWindow = nullptr;
    // The tick is a static member, so without this reset a value set by one test would still be
    // there in the next.
    Tvy_Pet::OutingStartTick = 0;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  std::string Box() const { return box.Caption; }
  // PetRecordLayout: tameness, growth, satiety, fatigue, learning, strength,
  // stamina, speed, condition, sick flag, growth points.
  static std::string Values(uint8_t condition, uint8_t sick = 0) {
    // Growth is the one four-byte value here and the others take a byte each, which makes the
    // block 14 bytes long. Tests that cut a record rely on these widths.
    return Bt(60) + I(5000) + Bt(70) + Bt(10) + Bt(11) + Bt(12) + Bt(13) + Bt(14) + Bt(condition) + Bt(sick) +
           Bt(3);
  }
  static std::string ListRecord(uint16_t kind, const std::string& name, uint8_t condition) {
    // The sick flag is always 1 here, which the list test reads back as State. After the boarding
    // time of 777 come seven skills, 10 to 70, so index 6 must read 70.
    std::string r = Bt(0) + W(kind) + Bt(static_cast<int>(name.size())) + name + Values(condition, 1) + I(777);
    for (int i = 1; i <= 7; ++i) r += I(static_cast<uint32_t>(i * 10));
    return r;
  }
  // An entry is five bytes, 2 + 2 + 1. The pending lists hold the same packed form, so one pending
  // entry shows up as a size of 5.
  static std::string Entry(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + Bt(extra); }
  // Slots count from 1 and the array from 0. The role's record and the drawn pet are separate
  // objects, both set here because messages update one, the other or both. The returned reference
  // is to the drawn pet and is only good while that pet exists.
  Tvy_Pet& GivePet(uint8_t slot = 1) {
    role.Pets[slot - 1].Used = 1;
    role.Pets[slot - 1].Kind = 52001;
    role.Pets[slot - 1].Name = "bao";
    role.PetSelector = slot;
    Own().ShowPet(52001, "bao");
    return *Own().Pet;
  }

  Tgk_MessageForm box;
  TextTable<51> savedRegions;
};

// ---- records and care -------------------------------------------------------------

TEST_F(PetMessagesTest, BuyingRenamingAndResults) {
  // With every slot taken there is no room for a new pet, so the selector has to stay at 2 while
  // money and notice still follow the result.
  for (auto& p : role.Pets) p.Used = 1;
  role.PetSelector = 2;
  ASSERT_TRUE(Send(183, Sub(10, Bt(0) + Bt(1) + I(4321))));
  EXPECT_EQ(role.Money, 4321u);
  EXPECT_EQ(LastNotice(), "购买Q宝成功!");
  EXPECT_EQ(log.Notices.back().Kind, 2);
  EXPECT_EQ(role.PetSelector, 2);

  for (auto& p : role.Pets) p = {};
  role.Pets[0].Used = 1;
  ASSERT_TRUE(Send(183, Sub(10, Bt(0) + Bt(1) + I(100))));
  // The first free slot is index 1, which the selector, counting from 1, calls 2.
  EXPECT_EQ(role.Pets[1].Used, 1);
  EXPECT_EQ(role.PetSelector, 2);
  ASSERT_TRUE(Send(183, Sub(10, Bt(0) + Bt(2) + I(90))));
  EXPECT_EQ(LastNotice(), "购买Q宝失败!");
  EXPECT_EQ(log.Notices.back().Kind, 1);
  // A running trade words the result as a trade and is over then.
  PetTradeWindow = std::make_unique<Tvy_PetTradeForm>();
  PetTradeWindow->InProgress = 1;
  ASSERT_TRUE(Send(183, Sub(10, Bt(0) + Bt(1) + I(90))));
  EXPECT_EQ(LastNotice(), "完成Q宝交易!");
  EXPECT_EQ(PetTradeWindow->InProgress, 0);
  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(183, Sub(10, Bt(0) + Bt(3) + I(1))));
  EXPECT_EQ(log.Notices.size(), before);
  // Result 3 carried the amount 1, yet the money is still the 90 from the message before: an
  // unlisted result changes neither notices nor money.
  EXPECT_EQ(role.Money, 90u);
  // 0xFFFFFFFF is -1 when read as signed, and such an amount makes the message fail.
  EXPECT_FALSE(Send(183, Sub(10, Bt(0) + Bt(1) + I(0xFFFFFFFF))));

  GivePet(2);
  // The name is 13 characters long and is cut to 10, both in the role's record and on the drawn
  // pet.
  ASSERT_TRUE(Send(183, Sub(11, Bt(1) + "0123456789ABC")));
  EXPECT_EQ(role.Pets[1].Name, "0123456789");
  EXPECT_EQ(Own().Pet->Name, "0123456789");
  // Markup in a name never reaches the drawing.
  ASSERT_TRUE(Send(183, Sub(11, Bt(1) + "[[[red]]]ab")));
  EXPECT_EQ(role.Pets[1].Name.find('['), std::string::npos);
  ASSERT_TRUE(Send(183, Sub(11, Bt(2) + "x")));
  EXPECT_EQ(LastNotice(), "更改Q宝名称失败!");
}

TEST_F(PetMessagesTest, ListsFillTheSlotsAndASixthRecordAborts) {
  ASSERT_TRUE(Send(183, Sub(22, Bt(2) + ListRecord(52003, "aa", 24) + ListRecord(52004, "bb", 76))));
  // Sub-code 22 fills the slots in order from the first and leaves the window alone. Mood is not
  // in the record but derived from the condition: 24 gives 3 and 76 gives 2.
  EXPECT_EQ(role.Pets[0].Kind, 52003);
  EXPECT_EQ(role.Pets[0].Mood, 3);  // condition 24
  EXPECT_EQ(role.Pets[1].Mood, 2);  // condition 76
  EXPECT_EQ(role.Pets[1].State, 1);
  EXPECT_EQ(role.Pets[1].BoardingTime, 777);
  EXPECT_EQ(role.Pets[1].LifeSkills[6], 70);
  EXPECT_EQ(role.Pets[1].Used, 1);
  EXPECT_EQ(BoardedPetWindow, nullptr);
  // Fewer records than counted: the rest is skipped; 12 shows the window.
  ASSERT_TRUE(Send(183, Sub(12, Bt(3) + ListRecord(52005, "cc", 50))));
  ASSERT_NE(BoardedPetWindow, nullptr);
  EXPECT_EQ(BoardedPetWindow->Visible, 1);
  EXPECT_EQ(BoardedPetWindow->Shown, 1);
  EXPECT_EQ(role.Pets[0].Kind, 52005);
  EXPECT_EQ(role.Pets[0].Mood, 0);

  std::string six = Bt(6);
  for (int i = 0; i < 6; ++i) six += ListRecord(static_cast<uint16_t>(52010 + i), "p", 30);
  // There are five slots, so the sixth record fails the message after 52010 to 52014 have been
  // stored. Condition 30 gives the last of them mood 4.
  EXPECT_FALSE(Send(183, Sub(22, six)));
  EXPECT_EQ(role.Pets[4].Kind, 52014);  // the five before it stay
  EXPECT_EQ(role.Pets[4].Mood, 4);
  // Up to the end of the values this record has 1 + 2 + 1 + 1 + 14 = 19 bytes, so 20 bytes end one
  // byte into the boarding time.
  EXPECT_FALSE(Send(183, Sub(22, Bt(1) + ListRecord(52001, "x", 1).substr(0, 20))));
}

TEST_F(PetMessagesTest, MoodsFromConditions) {
  const struct {
    int condition;
    uint8_t mood;
  } cases[] = {{24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, 9}};
  for (const auto& c : cases) {
    // 9 is none of the moods the ranges give, so it shows when nothing was written: condition 101
    // lies above the last range and leaves it standing.
    role.Pets[0].Mood = 9;
    role.SetPetMoodFromValue(1, c.condition);
    EXPECT_EQ(role.Pets[0].Mood, c.mood) << c.condition;
  }
}

TEST_F(PetMessagesTest, TakenOutBoardedAbandonedAndGrowth) {
  role.Pets[1] = {};
  role.Pets[1].Used = 1;
  role.Pets[1].Kind = 52002;
  role.Pets[1].Name = "two";
  role.Pets[1].Condition = 40;
  role.Pets[1].LifeSkills[3] = 33;
  // The drawn pet is built from the role's record. Its skill table starts one place earlier, so
  // LifeSkills[3] arrives as SkillLevels[2].
  ASSERT_TRUE(Send(183, Sub(14, Bt(2))));
  EXPECT_EQ(role.PetSelector, 2);
  ASSERT_TRUE(Own().Pet);
  EXPECT_EQ(Own().Pet->Kind, 52002);
  EXPECT_EQ(Own().Pet->Condition, 40);
  EXPECT_EQ(Own().Pet->SkillLevels[2], 33);
  EXPECT_FALSE(Send(183, Sub(14, Bt(6))));

  // Growth pairs outside 1..4 are skipped, the rest applied.
  ASSERT_TRUE(Send(183, Sub(16, Bt(2) + Bt(9) + Bt(99) + Bt(2) + Bt(44) + Bt(0) + Bt(1) + Bt(4) + Bt(55))));
  // The leading 2 is the result and the pairs follow it: (9, 99) and (0, 1) are dropped, (2, 44)
  // sets strength and (4, 55) sets speed. The pairs are applied even though the result reports a
  // failure.
  EXPECT_EQ(role.Pets[1].Strength, 44);
  EXPECT_EQ(role.Pets[1].Speed, 55);
  EXPECT_EQ(Box(), "Q宝成长失败!");

  ASSERT_TRUE(Send(183, Sub(17, Bt(1))));
  EXPECT_EQ(LastNotice(), "two吃完食物后,一脸满足的样子");
  EXPECT_EQ(log.Notices.back().Kind, 2);

  // Abandoning empties the bags and the pending lists.
  stage.AddPetBagEntry(40001, 1, 1);
  stage.PetBagWeight = 9;
  stage.PendingPutList = Entry(40001, 1, 1);
  ASSERT_TRUE(Send(183, Sub(15, Bt(1))));
  EXPECT_EQ(role.PetSelector, 0);
  EXPECT_EQ(role.Pets[1].Used, 0);
  EXPECT_EQ(stage.PetBagSlots.Bags[0][0].ItemId, 0);
  EXPECT_EQ(stage.PetBagSlots.Rows[0][0].ItemId, 0);
  EXPECT_EQ(stage.PetBagWeight, 0);
  EXPECT_TRUE(stage.PendingPutList.empty());
  EXPECT_EQ(Box(), "抛弃Q宝成功!");

  scene.AddEffect({});
  scene.EffectRunning = true;
  role.PetSelector = 1;
  // 7 is not the success value, so the pet stays selected, but the running effects are cleared all
  // the same.
  ASSERT_TRUE(Send(183, Sub(13, Bt(7))));
  EXPECT_EQ(role.PetSelector, 1);
  EXPECT_EQ(scene.EffectCount(), 0);
  ASSERT_TRUE(Send(183, Sub(13, Bt(1))));
  EXPECT_EQ(role.PetSelector, 0);
  EXPECT_EQ(Box(), "寄养Q宝成功!");
}

TEST_F(PetMessagesTest, OtherPetsRecordAndWorkReactions) {
  Tgk_Man& other = Man(900);
  ASSERT_TRUE(Send(183, Sub(23, I(900) + W(52007) + "wang")));
  ASSERT_TRUE(other.Pet);
  EXPECT_EQ(other.Pet->Name, "wang");
  ASSERT_TRUE(Send(183, Sub(23, I(900) + W(52008))));
  EXPECT_EQ(other.Pet->Kind, 52008);
  EXPECT_EQ(other.Pet->Name, "wang");  // an empty name keeps the old one
  ASSERT_TRUE(Send(183, Sub(23, I(900) + W(0))));
  EXPECT_FALSE(other.Pet);
  // No character 901 was set up here. The message still counts as handled, with nobody to give the
  // pet to.
  ASSERT_TRUE(Send(183, Sub(23, I(901) + W(52008) + "x")));

  GivePet();
  std::string skills;
  for (int i = 1; i <= 7; ++i) skills += I(static_cast<uint32_t>(i));
  // The name has no length byte and takes what is left after the seven skills. Condition 80 gives
  // mood 2, which has to reach both the record and the drawn pet.
  ASSERT_TRUE(Send(183, Sub(24, Values(80, 1) + W(52009) + skills + "newname")));
  EXPECT_EQ(role.Pets[0].Kind, 52009);
  EXPECT_EQ(role.Pets[0].Name, "newname");
  EXPECT_EQ(role.Pets[0].Mood, 2);
  EXPECT_EQ(role.Pets[0].State, 1);
  EXPECT_EQ(role.Pets[0].LifeSkills[6], 7);
  EXPECT_EQ(Own().Pet->Kind, 52009);
  EXPECT_EQ(Own().Pet->Mood, 2);

  ASSERT_TRUE(Send(183, Sub(32, Bt(3) + Bt(10))));
  EXPECT_EQ(LastNotice(), "newname很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了");
  const size_t before = log.Notices.size();
  // Neither (10, 0) nor (0, 11) picks a text, so the message fails without a notice, while (3, 10)
  // above was accepted.
  EXPECT_FALSE(Send(183, Sub(32, Bt(10) + Bt(0))));
  EXPECT_FALSE(Send(183, Sub(32, Bt(0) + Bt(11))));
  EXPECT_EQ(log.Notices.size(), before);
}

// ---- the pet trade ------------------------------------------------------------------

TEST_F(PetMessagesTest, TradeOffersFollowTheSwitchAndTheSide) {
  Tgk_GameSet settings;
  GameSettings = &settings;
  GivePet();
  // The trader's id comes first and the buyer's second. Whichever place holds the own id decides
  // the side: first gives Side 1, second gives Side 2.
  const std::string offer = I(kOwnId) + I(kFriendId) + Values(60) + W(52001);
  settings.SpecialOptions[Tgk_GameSet::PetTradeOption] = 0;
  // With the option off the offer still counts as handled, but no window opens and no answer goes
  // out.
  ASSERT_TRUE(Send(183, Sub(27, offer)));
  EXPECT_FALSE(PetTradeWindow);
  EXPECT_TRUE(Drain().empty());

  settings.SpecialOptions[Tgk_GameSet::PetTradeOption] = 1;
  ASSERT_TRUE(Send(183, Sub(27, offer)));
  ASSERT_TRUE(PetTradeWindow);
  EXPECT_EQ(PetTradeWindow->Side, 1);
  EXPECT_EQ(PetTradeWindow->BuyerName, "friend");
  EXPECT_EQ(PetTradeWindow->Mood, 0);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 5), Bt(151) + Bt(23) + Bt(1) + W(52001));

  // A buyer's offer: the trader's id is checked for its sign only.
  ASSERT_TRUE(Send(183, Sub(27, I(kFriendId) + I(kOwnId) + Values(60) + W(52001))));
  EXPECT_EQ(PetTradeWindow->Side, 2);
  Give(40001, 1, 5);
  // 0x80000000 is negative as a signed id, so the message fails before the offer list or the bag
  // is touched.
  EXPECT_FALSE(Send(183, Sub(28, I(0x80000000u) + Bt(1) + Entry(40001, 1, 5) + Bt(0))));
  EXPECT_TRUE(PetTradeWindow->ItemOffers.empty());
  // 555 belongs to neither partner and is accepted all the same. On the buyer's side the offered
  // items are the own ones, so they leave the bag while the trade is open.
  ASSERT_TRUE(Send(183, Sub(28, I(555) + Bt(1) + Entry(40001, 1, 5) + Bt(0))));
  ASSERT_EQ(PetTradeWindow->ItemOffers.size(), 1u);
  EXPECT_EQ(Count(40001), 0);
  ASSERT_TRUE(Send(183, Sub(29, I(555) + I(300))));
  EXPECT_EQ(PetTradeWindow->Money, 300);
  // A second amount replaces the first: 400, not 300 + 400.
  ASSERT_TRUE(Send(183, Sub(29, I(kFriendId) + I(400))));
  EXPECT_EQ(PetTradeWindow->Money, 400);
  EXPECT_FALSE(Send(183, Sub(29, I(0x80000000u) + I(1))));

  // State 1 with the own id changes nothing; 2 cancels and stays; 0 closes.
  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(183, Sub(31, Bt(1) + I(kOwnId))));
  EXPECT_EQ(log.Notices.size(), before);
  EXPECT_EQ(PetTradeWindow->Editable, 1);
  ASSERT_TRUE(Send(183, Sub(31, Bt(1) + I(kFriendId))));
  EXPECT_EQ(LastNotice(), "friend已经确认交易");
  EXPECT_EQ(PetTradeWindow->PartnerConfirmed, 1);
  // With id 0 the notice names Server instead of a player.
  ASSERT_TRUE(Send(183, Sub(31, Bt(2) + I(0))));
  EXPECT_EQ(LastNotice(), "Server取消交易");
  EXPECT_EQ(PetTradeWindow->Visible, 1);
  EXPECT_EQ(Count(40001), 1);  // the buyer's offer came back
  ASSERT_TRUE(Send(183, Sub(31, Bt(0) + I(0))));
  EXPECT_EQ(LastNotice(), "交易取消");
  EXPECT_EQ(PetTradeWindow->Visible, 0);
  // A late item offer to the closed trade keeps the buyer's items.
  ASSERT_TRUE(Send(183, Sub(28, I(kOwnId) + Bt(1) + Entry(40001, 1, 5) + Bt(0))));
  EXPECT_EQ(Count(40001), 1);
  ASSERT_TRUE(Send(183, Sub(31, Bt(4))));
  EXPECT_EQ(LastNotice(), "对方可拥有的Q宝数量已满,无法进行Q宝交易");
  // The settings are a local of this test, so the global pointer is cleared before they go.
  GameSettings = nullptr;
}

TEST_F(PetMessagesTest, TradeDoneWithAndWithoutAWindow) {
  ASSERT_TRUE(Send(183, Sub(30)));
  EXPECT_EQ(LastNotice(), "完成Q宝交易!");
  EXPECT_FALSE(PetTradeWindow);
  PetTradeWindow = std::make_unique<Tvy_PetTradeForm>();
  PetTradeWindow->Begin(1);
  PetTradeWindow->Money = 250;
  PetTradeWindow->ItemOffers.push_back({40001, 1, 5});
  role.Money = 50;
  ASSERT_TRUE(Send(183, Sub(30)));
  // The payout adds the offered money to what the role had, 50 + 250 = 300, and puts the offered
  // item into the bag.
  EXPECT_EQ(role.Money, 300u);
  EXPECT_EQ(Count(40001), 1);
  EXPECT_EQ(PetTradeWindow->Visible, 0);
  EXPECT_EQ(PetTradeWindow->InProgress, 1);  // the pet's transfer result ends it
  // A repeated answer finds the trade over: the notice again, nothing paid
  // twice.
  ASSERT_TRUE(Send(183, Sub(30)));
  EXPECT_EQ(LastNotice(), "完成Q宝交易!");
  EXPECT_EQ(role.Money, 300u);
  EXPECT_EQ(Count(40001), 1);
}

TEST_F(PetMessagesTest, ANewOfferGivesBackTheItemsOfTheTradeItEnds) {
  Tgk_GameSet settings;
  GameSettings = &settings;
  settings.SpecialOptions[Tgk_GameSet::PetTradeOption] = 1;
  const std::string offer = I(kFriendId) + I(kOwnId) + Values(60) + W(52001);
  ASSERT_TRUE(Send(183, Sub(27, offer)));
  Give(40001, 1, 5);
  ASSERT_TRUE(Send(183, Sub(28, I(kOwnId) + Bt(1) + Entry(40001, 1, 5) + Bt(0))));
  EXPECT_EQ(Count(40001), 0);
  // The first trade is still open and holds the item taken from the bag. It must come back before
  // the new trade empties the offer list, or it would be lost.
  ASSERT_TRUE(Send(183, Sub(27, offer)));
  EXPECT_EQ(Count(40001), 1);
  EXPECT_TRUE(PetTradeWindow->ItemOffers.empty());
  EXPECT_EQ(PetTradeWindow->InProgress, 1);
  EXPECT_EQ(PetTradeWindow->Visible, 1);
  GameSettings = nullptr;
}

// ---- bags and errands -----------------------------------------------------------------

TEST_F(PetMessagesTest, BagTablesFillInTheirOwnOrders) {
  // The same entries are laid out twice. Counting from 0, entry i goes to Bags[i % 4][i / 4] and
  // to Rows[i / 3][i % 3], so 40005, with i = 4, is at Bags[0][1] and Rows[1][1].
  for (int i = 0; i < 6; ++i) stage.AddPetBagEntry(static_cast<uint16_t>(40001 + i), 0, 0);
  EXPECT_EQ(stage.PetBagSlots.Bags[3][0].ItemId, 40004);  // slot 0 of every bag first
  EXPECT_EQ(stage.PetBagSlots.Bags[0][1].ItemId, 40005);
  EXPECT_EQ(stage.PetBagSlots.Rows[0][2].ItemId, 40003);  // row by row
  EXPECT_EQ(stage.PetBagSlots.Rows[1][0].ItemId, 40004);
  stage.SetPetBagEntryState(40005, 0, 77);
  EXPECT_EQ(stage.PetBagSlots.Bags[0][1].Extra, 77);
  EXPECT_EQ(stage.PetBagSlots.Rows[1][1].Extra, 77);
  // The entry is removed with the extra value 77 just set, and it has to vanish from both tables.
  stage.RemovePetBagEntry(40005, 0, 77);
  EXPECT_EQ(stage.PetBagSlots.Bags[0][1].ItemId, 0);
  EXPECT_EQ(stage.PetBagSlots.Rows[1][1].ItemId, 0);
  // A full bag table drops the entry there only.
  for (int i = 0; i < 101; ++i) stage.AddPetBagEntry(1, 0, 0);
  // Rows[33][2] is place 33 * 3 + 3 = 102. The five entries left above and these 101 make 106,
  // enough to reach it.
  EXPECT_EQ(stage.PetBagSlots.Rows[33][2].ItemId, 1);
}

TEST_F(PetMessagesTest, ContentsPutAndTake) {
  Tvy_Pet& pet = GivePet();
  ASSERT_TRUE(Send(183, Sub(35, Entry(58205, 0, 0) + Entry(40001, 1, 5))));
  EXPECT_EQ(pet.Carries58205, 1);
  EXPECT_EQ(stage.PetBagSlots.Bags[1][0].ItemId, 40001);
  // 58205 takes the first bag slot, pushing 40001 to Bags[1][0], but the expected weight is that
  // of 40001 alone.
  EXPECT_EQ(stage.PetBagWeight, Record(40001).Weight());
  ASSERT_TRUE(Send(183, Sub(35, Entry(40002, 1, 5))));
  EXPECT_EQ(pet.Carries58205, 1);  // a later list never clears it
  EXPECT_EQ(stage.PetBagSlots.Bags[1][0].ItemId, 0);
  // A list cut inside an entry has emptied the tables and keeps the
  // entries before the cut.
  EXPECT_FALSE(Send(183, Sub(35, Entry(23001, 1, 5) + Entry(40001, 1, 5).substr(0, 3))));
  EXPECT_EQ(stage.PetBagSlots.Bags[0][0].ItemId, 23001);
  EXPECT_EQ(stage.PetBagSlots.Rows[0][0].ItemId, 23001);
  EXPECT_EQ(stage.PetBagSlots.Bags[1][0].ItemId, 0);
  EXPECT_EQ(stage.PetBagSlots.Rows[0][1].ItemId, 0);
  EXPECT_EQ(stage.PetBagWeight, Record(23001).Weight());
  EXPECT_FALSE(Send(183, Sub(35, Entry(40001, 1, 5).substr(0, 4))));
  EXPECT_EQ(stage.PetBagSlots.Bags[0][0].ItemId, 0) << "cut inside the first entry: empty tables";
  EXPECT_EQ(stage.PetBagWeight, 0);

  // A failed put keeps the pending items; the next success returns them.
  stage.PendingPutList = Entry(20001, 1, 5);
  // An empty body is the failure answer; a success lists the entries that were put.
  ASSERT_TRUE(Send(183, Sub(36)));
  EXPECT_EQ(LastNotice(), "将物品放于宠物身上失败");
  EXPECT_EQ(stage.PendingPutList.size(), 5u);
  Give(40001, 1, 5);
  Give(23001, 1, 5);
  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(183, Sub(36, Entry(40001, 1, 5) + Entry(23001, 1, 5))));
  EXPECT_EQ(log.Notices.size(), before + 1);
  EXPECT_EQ(LastNotice(), "已成功将物品放于宠物身上");
  // The success takes the listed entries out of the own bag and brings the pending 20001 back into
  // it. Two entries still give a single notice.
  EXPECT_EQ(Count(20001), 1);
  EXPECT_EQ(Count(40001), 0);
  EXPECT_TRUE(stage.PendingPutList.empty());

  stage.PendingTakeList = Entry(20001, 1, 5);
  ASSERT_TRUE(Send(183, Sub(37, Entry(40001, 1, 5))));
  // Taking runs the other way: the pending 20001 leaves the own bag and the listed 40001 enters
  // it.
  EXPECT_EQ(Count(20001), 0);
  EXPECT_EQ(Count(40001), 1);
  EXPECT_EQ(LastNotice(), "已成功从宠物身上取回物品");
  // Taking back what the mirror never held leaves no negative weight.
  stage.PetBagWeight = 0;
  ASSERT_TRUE(Send(183, Sub(37, Entry(40001, 1, 5))));
  EXPECT_EQ(stage.PetBagWeight, 0);
  EXPECT_FALSE(Send(183, Sub(37, Entry(40001, 1, 5).substr(0, 3))));
}

TEST_F(PetMessagesTest, ErrandsReportAndClearTheFlags) {
  Tvy_Pet& pet = GivePet();
  FrameNow = 5000;
  ASSERT_TRUE(Send(183, Sub(33, I(1234) + Bt(6))));
  EXPECT_EQ(LastNotice(), "你的宠物正在寻人");
  // Errand numbers count from 1 and the flags from 0, so errand 6 sets index 5. 99 sets both play
  // flags and 120 sets training instead. The start tick is taken from FrameNow.
  EXPECT_EQ(pet.SkillOutingFlags[5], 1);
  EXPECT_EQ(pet.OutingOffset, 1234);
  EXPECT_EQ(Tvy_Pet::OutingStartTick, 5000u);
  ASSERT_TRUE(Send(183, Sub(33, I(0) + Bt(99))));
  EXPECT_EQ(pet.PlayOutingFlags[0], 1);
  EXPECT_EQ(pet.PlayOutingFlags[1], 1);
  ASSERT_TRUE(Send(183, Sub(33, I(0) + Bt(120))));
  EXPECT_EQ(LastNotice(), "你的宠物正在修行");
  EXPECT_EQ(pet.Training, 1);

  // Sell: the gain from the money before and after.
  role.Pets[0].Money = 1000;
  ASSERT_TRUE(Send(183, Sub(35, Entry(40001, 1, 5))));
  ASSERT_EQ(stage.PetBagWeight, Record(40001).Weight());
  // The body carries the pet's new total, not the gain, so the notice has to work out 1500 - 1000
  // = 500 before the old amount is overwritten.
  ASSERT_TRUE(Send(183, Sub(38, Bt(1) + Bt(1) + I(1500) + Entry(40001, 1, 5))));
  EXPECT_EQ(LastNotice(), "Q宝卖掉物品带回来500元。");
  EXPECT_EQ(role.Pets[0].Money, 1500);
  EXPECT_EQ(stage.PetBagSlots.Bags[0][0].ItemId, 0);
  EXPECT_EQ(pet.ReturnMoodGood, 1);  // the return face says it came back well
  // The carried weight follows what the errands take away and bring.
  EXPECT_EQ(stage.PetBagWeight, 0);
  ASSERT_TRUE(Send(183, Sub(38, Bt(2) + Bt(1) + I(1400) + Entry(23001, 1, 5))));
  EXPECT_EQ(stage.PetBagSlots.Bags[0][0].ItemId, 23001);
  EXPECT_EQ(stage.PetBagWeight, Record(23001).Weight());
  // The entry is not in the bag tables, so its weight must not be taken off either.
  ASSERT_TRUE(Send(183, Sub(38, Bt(5) + Bt(1) + Entry(40001, 1, 5))));  // never carried
  EXPECT_EQ(stage.PetBagWeight, Record(23001).Weight());
  ASSERT_TRUE(Send(183, Sub(38, Bt(5) + Bt(1) + Entry(23001, 1, 5))));
  EXPECT_EQ(stage.PetBagWeight, 0);
  ASSERT_TRUE(Send(183, Sub(38, Bt(2) + Bt(2))));
  EXPECT_EQ(LastNotice(), "Q宝没买到你要的物品！");
  EXPECT_EQ(pet.ReturnMoodGood, 0);

  // Find on a sea map: the sea text and no dot.
  ASSERT_TRUE(Send(183, Sub(38, Bt(6) + Bt(1) + I(kFriendId) + W(10201) + I(300) + I(400))));
  EXPECT_EQ(LastNotice(), "你的宠物已成功找到friend行踪  但此人正在海外 位置将不会显示于地图");
  EXPECT_EQ(stage.PetSearchMark.Map, 10201);
  EXPECT_EQ(stage.PetSearchMark.X, -2000);
  EXPECT_EQ(stage.PetSearchMark.Y, -2000);
  // The name set here is the one the notice for map 9511 has to contain. The destructor restores
  // the table.
  RegionNames[13] = "east";
  ASSERT_TRUE(Send(183, Sub(38, Bt(6) + Bt(1) + I(kFriendId) + W(9511) + I(3) + I(4))));
  EXPECT_EQ(LastNotice(), "你的宠物已成功找到friend行踪  此人正在east的耕种区");
  ASSERT_TRUE(Send(183, Sub(38, Bt(6) + Bt(1) + I(kFriendId) + W(100) + I(3) + I(4))));
  EXPECT_EQ(LastNotice(), "你的宠物已成功找到friend行踪  位置将显示于地图(用绿点表示)");
  EXPECT_EQ(stage.PetSearchMark.X, 3);
  // A point off every map (map pixels are 0..65535) ends the message.
  for (const uint32_t x : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 65536u})
    EXPECT_FALSE(Send(183, Sub(38, Bt(6) + Bt(1) + I(kFriendId) + W(100) + I(x) + I(4)))) << x;
  // 65536 is the first value past the range and the other three lie far outside it. The 3 is left
  // from the last accepted message.
  EXPECT_EQ(stage.PetSearchMark.X, 3);
  // A negative x or y ends the message on the sea maps too: no notice, the
  // mark stays.
  for (const uint16_t map : {10201, 9801})
    for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{0xFFFFFFFFu, 4}, {3, 0x80000000u}}) {
      SCOPED_TRACE(map);
      const size_t notices = log.Notices.size();
      EXPECT_FALSE(Send(183, Sub(38, Bt(6) + Bt(1) + I(kFriendId) + W(map) + I(x) + I(y))));
      EXPECT_EQ(log.Notices.size(), notices);
      // Map 100 also comes from that last accepted message. A mark written before the coordinates
      // were checked would show 10201 or 9801 here.
      EXPECT_EQ(stage.PetSearchMark.Map, 100);
      EXPECT_EQ(stage.PetSearchMark.X, 3);
    }
  ASSERT_TRUE(Send(183, Sub(38, Bt(6) + Bt(7))));
  EXPECT_EQ(LastNotice(), "你要找的人跟你同场景");

  // An unknown kind still clears the errand, play and outing flags.
  pet.SkillOutingFlags[2] = 1;
  pet.PlayOutingFlags = {1, 1};
  ASSERT_TRUE(Send(183, Sub(38, Bt(50))));
  EXPECT_EQ(pet.SkillOutingFlags[2], 0);
  EXPECT_EQ(pet.PlayOutingFlags[0], 0);
  EXPECT_EQ(pet.PlayOutingFlags[1], 0);

  Tdov_PetBankForm bank;
  PetBankWindow = &bank;
  ASSERT_TRUE(Send(183, Sub(39, I(10) + I(20))));
  // The body gives both new balances, first the role's and then the pet's, and each replaces the
  // old value.
  EXPECT_EQ(role.Money, 10u);
  EXPECT_EQ(role.Pets[0].Money, 20);
  EXPECT_EQ(LastNotice(), "宠物金额存取成功");
}

// ---- outings, visits, the imp, the grid ------------------------------------------------

TEST_F(PetMessagesTest, OutingsReturnsAndVisits) {
  Tvy_Pet& own = GivePet();
  // This flag on the own pet selects the play notice below, although the message names character
  // 900.
  own.PlayOutingFlags[0] = 1;
  Tgk_Man& other = Man(900);
  other.ShowPet(52002, "o");
  // The own pet's flags decide the notice, whoever is named.
  ASSERT_TRUE(Send(183, Sub(40, I(900) + W(1))));
  EXPECT_EQ(LastNotice(), "Q宝出去游玩了.......");
  EXPECT_EQ(own.PlayOutingFlags[1], 1);
  EXPECT_EQ(other.Pet->Away, 1);
  // With 1 the pet is on its way back and still exists; with 0, further down, it is removed from
  // its owner.
  ASSERT_TRUE(Send(183, Sub(41, I(900) + W(1))));
  EXPECT_EQ(other.Pet->Away, 0);
  EXPECT_EQ(other.Pet->Returning, 1);
  // State 1 hides the pet as already away, and 99 sets both play flags as it does for the own
  // pet's errand. State 2 carries no errand number and ends the absence.
  ASSERT_TRUE(Send(183, Sub(42, I(900) + Bt(1) + Bt(99))));
  EXPECT_EQ(other.Pet->HiddenAway, 1);
  EXPECT_EQ(other.Pet->PlayOutingFlags[0], 1);
  EXPECT_EQ(other.Pet->PlayOutingFlags[1], 1);
  ASSERT_TRUE(Send(183, Sub(42, I(900) + Bt(2))));
  EXPECT_EQ(other.Pet->Away, 0);
  ASSERT_TRUE(Send(183, Sub(41, I(900) + W(0))));
  EXPECT_FALSE(other.Pet);

  ASSERT_TRUE(Send(183, Sub(43)));
  EXPECT_EQ(own.Training, 1);
  role.Pets[0].Kind = 52012;
  ASSERT_TRUE(Send(183, Sub(34, Bt(1) + Bt(0))));
  EXPECT_EQ(LastNotice(), "bao已成功修练到伐木的职业技能");
  EXPECT_EQ(own.Training, 0);
  role.Pets[0].Kind = 52008;
  ASSERT_TRUE(Send(183, Sub(34, Bt(1) + Bt(0))));
  // Kind 52008 has no trade word, so the notice closes up around the gap. Skill 6 below has a text
  // of its own.
  EXPECT_EQ(LastNotice(), "bao已成功修练到的职业技能");
  ASSERT_TRUE(Send(183, Sub(34, Bt(1) + Bt(6))));
  EXPECT_EQ(LastNotice(), "bao已成功修练到寻人技能");
  ASSERT_TRUE(Send(183, Sub(34, Bt(2))));
  EXPECT_EQ(LastNotice(), "Q宝修行失败");

  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(183, Sub(44, I(kFriendId) + Bt(3))));
  ASSERT_EQ(log.Notices.size(), before + 2);
  EXPECT_EQ(log.Notices[before].Text, "friend");
  EXPECT_EQ(LastNotice(), "friend");
  EXPECT_EQ(Own().GreetingTrigger, 1);
  ASSERT_TRUE(Send(183, Sub(44, I(kFriendId) + Bt(2))));
  EXPECT_EQ(LastNotice(), "friend的Q宝已找到你的行踪");
}

TEST_F(PetMessagesTest, ImpValuesAndName) {
  // A number picks the value and with it the width: four bytes for 6, two for 1, one for 3. The
  // first such message also creates the window.
  ASSERT_TRUE(Send(183, Sub(50, Bt(6) + I(90))));
  ASSERT_TRUE(PetImpWindow);
  EXPECT_EQ(PetImpWindow->MaxHp, 90);
  ASSERT_TRUE(Send(183, Sub(50, Bt(1) + W(30))));
  EXPECT_EQ(PetImpWindow->Growth, 30);
  ASSERT_TRUE(Send(183, Sub(51, "imp0123456789")));
  EXPECT_EQ(PetImpWindow->Name, "imp0123456");
  EXPECT_FALSE(Send(183, Sub(50)));
  // Empties the queue, so that the later checks see only what the hunger messages send.
  Drain();
  // A hungry imp complains in its name at 1..6 and stays; 7 is quiet.
  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(183, Sub(50, Bt(3) + Bt(7))));
  EXPECT_EQ(log.Notices.size(), before);
  ASSERT_TRUE(Send(183, Sub(50, Bt(3) + Bt(6))));
  EXPECT_EQ(LastNotice(), "imp0123456\xBB\xA1_我饿扁了，快给我东西吃");
  ASSERT_TRUE(Send(183, Sub(50, Bt(3) + Bt(1))));
  EXPECT_EQ(log.Notices.size(), before + 2);
  EXPECT_EQ(PetImpWindow->Hunger, 1);
  ASSERT_NE(PetImpWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
  ASSERT_TRUE(Send(183, Sub(50, Bt(3) + Bt(0))));
  EXPECT_EQ(LastNotice(), "饥饿度已达零，小鬼死亡");
  EXPECT_EQ(PetImpWindow, nullptr);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // Hunger 0 frees the window and sends this one message, whereas at 1 nothing was sent.
  EXPECT_EQ(sent[0], Bt(151) + Bt(41));
}

TEST_F(PetMessagesTest, GridTrapsAndPoisonMines) {
  ASSERT_TRUE(Send(183, Sub(52, W(58100) + Bt(3) + Bt(4))));  // no fight: nothing
  StartFight(1);
  fight->Own().Camp = 2;
  ASSERT_TRUE(Send(183, Sub(53, W(58100) + Bt(3) + Bt(4) + W(58101) + Bt(5) + Bt(6))));
  // A record holds item, column and row, and Cell takes column before row, so (3, 4) is column 3
  // in row 4. CellItem2 takes the own camp, 2.
  EXPECT_EQ(fight->Cell(3, 4).CellItem, 58100);
  EXPECT_EQ(fight->Cell(3, 4).CellItem2, 2);
  ASSERT_EQ(fight->ContestCells.size(), 2u);
  EXPECT_EQ(fight->ContestCells[0].Row, 4);
  EXPECT_EQ(fight->ContestCells[0].Column, 3);
  EXPECT_EQ(fight->GridItemsShown, 1);

  fight->GridItemsShown = 0;
  // Column 251 is off the grid and fails the message before the items are switched to shown.
  EXPECT_FALSE(Send(183, Sub(52, W(58100) + Bt(7) + Bt(8) + W(58100) + Bt(251) + Bt(0))));
  EXPECT_EQ(fight->Cell(7, 8).CellItem, 58100);  // the record before it stays
  EXPECT_EQ(fight->GridItemsShown, 0);

  ASSERT_TRUE(Send(183, Sub(54, W(0) + Bt(3) + Bt(4) + W(0) + Bt(9) + Bt(9))));
  EXPECT_EQ(fight->Cell(3, 4).CellItem, 0);
  // Clearing zeroes the entry in place. The list has two entries from sub-code 53 and one from the
  // good record of 52, so it stays at three, and the empty cell (9, 9) adds none.
  EXPECT_EQ(fight->ContestCells[0].Row, 0);
  EXPECT_EQ(fight->ContestCells.size(), 3u);  // the list keeps its length

  fight->PeopleHighWater = 2;
  fight->People[1].CharId = kFriendId;
  ASSERT_TRUE(Send(183, Sub(55, I(kFriendId))));
  EXPECT_EQ(LastNotice(), "friend踩到蛊毒地雷");
  EXPECT_EQ(fight->People[1].SteppedOnMine, 1);
  const size_t before = log.Notices.size();
  // Nobody in the fight has this id, so the message is accepted without a notice.
  ASSERT_TRUE(Send(183, Sub(55, I(424242))));
  EXPECT_EQ(log.Notices.size(), before);
}

}  // namespace
