// The pet's life skills: the errand window's money and load bookkeeping, its
// refusals and requests, the trainer's list, the skill levels window and the
// friend pop under the errand window's name field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/vy_pet.h"
#include "features/pets/dov_petlifeskillform.h"
#include "res/item_table.h"
#include "service_message_fixture.h"
#include "stage/gk_gameset.h"

namespace {

constexpr uint16_t kErrandSword = 11001;  // in the buy catalogue, weight 5
constexpr uint16_t kErrandKite = 23001;   // in the buy catalogue, weight 1
constexpr uint16_t kErrandFlag = 40010;   // not sellable

// Each test works on one pet with known money, carrying power and skills, and opens the errand
// window through Errand(). The window keeps its own running sums and choices while it is open;
// only SendErrand turns them into a request, which the tests read with Drain().
class PetErrandTest : public ServiceMessageTest {
 protected:
  PetErrandTest() {
    // The global points into this fixture, so the destructor sets it back to null before the
    // member goes away.
    GameSettings = &settings;
    for (uint16_t id : {kErrandSword, kErrandKite}) {
      // The record is copied before its trade class and price change. The loop order matters: the
      // destructor restores saved[0] to the sword and saved[1] to the kite.
      saved.push_back(Record(id));
      Record(id).SetTradeClass(1);
    }
    Record(kErrandSword).SetPrice(15);
    Record(kErrandKite).SetPrice(25);
    role.Pets[0] = {};
    role.Pets[0].Used = 1;
    role.Pets[0].Strength = 60;
    role.Pets[0].Stamina = 60;  // carries 20
    role.Pets[0].Money = 1000;
    role.PetSelector = 1;
    role.SetPetKind(52003);
    role.SetPetName("小白");
    for (int n = 2; n <= 7; ++n) role.SetPetLifeSkill(n, 10);
  }
  ~PetErrandTest() override {
    // The windows go first, while the settings and the changed item records are still in place.
    FreePetSkillWindows();
    Record(kErrandSword) = saved[0];
    Record(kErrandKite) = saved[1];
    GameSettings = nullptr;
  }
  Tvy_Pet& Pet() { return *Own().Pet; }
  // The errand window on a page.
  Tdov_PetLifeSkillForm& Errand(int32_t page) {
    // The window may open on the page of an errand that is already flagged, so the helper pages
    // forward from wherever it starts. The loop ends only on a match, so the page must be one of 0
    // to 5.
    OpenPetLifeSkillWindow();
    Tdov_PetLifeSkillForm& w = *PetLifeSkillWindow;
    while (w.Page != page) w.NextPage();
    return w;
  }
  static std::string Entry(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + Bt(extra); }
  // The kind is the page number plus one: deposit on page 2 sends 3, send on page 4 sends 5, find
  // on page 5 sends 6.
  static std::string Errand30(int kind, const std::string& rest) { return Bt(151) + Bt(30) + Bt(kind) + rest; }

  Tgk_GameSet settings;
  std::vector<ItemRecord> saved;
};

TEST(PetErrandMoneyTest, PricesRoundHalfToEven) {
  const struct {
    // Buying costs a tenth more than the price and selling brings seven tenths of it. The odd
    // prices hit exact halves: 15 gives 16.5 and 10.5, rounded to 16 and 10, while 25 gives 27.5
    // and 17.5, rounded to 28 and 18.
    int32_t price, buy, sale;
  } cases[] = {{0, 0, 0}, {5, 6, 4}, {15, 16, 10}, {25, 28, 18}, {10, 11, 7}, {1000, 1100, 700}};
  for (const auto& c : cases) {
    EXPECT_EQ(ErrandPurchasePrice(c.price), c.buy) << c.price;
    EXPECT_EQ(ErrandSaleProceeds(c.price), c.sale) << c.price;
  }
  EXPECT_TRUE(InErrandCatalogue(44260));
  EXPECT_FALSE(InErrandCatalogue(44210));
}

TEST_F(PetErrandTest, BuyingAndPuttingBackRestoresBothSums) {
  Tdov_PetLifeSkillForm& w = Errand(0);
  ASSERT_EQ(w.Catalogue[0][0].ItemId, kErrandSword);
  ASSERT_EQ(w.Catalogue[0][1].ItemId, kErrandKite);
  EXPECT_EQ(w.PetMoney, 1000);
  // The arguments are the grid (0 for the offered items, 1 for the chosen ones), the column and
  // the row, whereas the arrays are indexed row first.
  w.CellClicked(0, 0, 0);
  w.CellClicked(0, 1, 0);
  EXPECT_EQ(w.PetMoney, 1000 - 16 - 28);
  EXPECT_EQ(w.ErrandMoney, 16 + 28);
  EXPECT_EQ(w.Load, 6);
  EXPECT_EQ(w.Catalogue[0][0].ItemId, kErrandSword) << "the catalogue keeps its entry";
  w.CellClicked(1, 0, 0);
  EXPECT_EQ(w.PetMoney, 1000 - 28);
  EXPECT_EQ(w.ErrandMoney, 28);
  EXPECT_EQ(w.ChosenCount, 1);
  // The kite is still in column 1 after the sword left column 0: putting an item back does not
  // shift the others.
  w.CellClicked(1, 1, 0);
  EXPECT_EQ(w.PetMoney, 1000);
  EXPECT_EQ(w.ErrandMoney, 0);
  EXPECT_EQ(w.Load, 0);
  // Nothing chosen: OK closes without a request.
  w.SendErrand();
  EXPECT_TRUE(Drain().empty());
  handler.ApplyDeferred();
  EXPECT_EQ(PetLifeSkillWindow, nullptr);
}

TEST_F(PetErrandTest, PurchaseRefusals) {
  struct Case {
    const char* notice;
    int32_t money, strength;
  };
  // The sword costs 16, so 15 is one short. In the last case the money suffices, but the weaker
  // pet cannot carry a weight of 5.
  const Case cases[] = {
      {"宠物身上无足够的金额", 15, 60},
      {"宠物身上无足够的金额", 0, 60},
      {"欲购买物已超过宠物负重", 1000, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    role.Pets[0].Money = c.money;
    role.Pets[0].Strength = role.Pets[0].Stamina = static_cast<uint8_t>(c.strength);
    Tdov_PetLifeSkillForm& w = Errand(0);
    w.CellClicked(0, 0, 0);  // 16 for the sword, weight 5
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(w.ChosenCount, 0);
    EXPECT_EQ(w.PetMoney, c.money);
    w.Close();
    handler.ApplyDeferred();
  }
}

TEST_F(PetErrandTest, SalesStopAtThePetsMoneyLimit) {
  stage.AddPetBagEntry(kErrandSword, 4, 9);  // proceeds 10
  stage.AddPetBagEntry(kErrandFlag, 5, 1);
  const struct {
    int32_t money;
    // The limit itself is allowed: 999990 + 10 makes exactly 1000000 and is taken, while 999991 +
    // 10 goes one over and is refused.
    bool taken;
  } cases[] = {{999990, true}, {999991, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    role.Pets[0].Money = c.money;
    Tdov_PetLifeSkillForm& w = Errand(1);
    ASSERT_EQ(w.PetItemCount, 2);
    w.CellClicked(0, 0, 0);
    EXPECT_EQ(w.ChosenCount, c.taken ? 1 : 0);
    EXPECT_EQ(w.ErrandMoney, c.taken ? 10 : 0);
    if (!c.taken) { EXPECT_EQ(LastNotice(), "宠物金额上限已满,请先提领出宠物身上金额"); }
    // Closing without sending leaves the sword in the pet's bag, so the next round finds two items
    // again.
    w.Close();
    handler.ApplyDeferred();
  }
  // With no money on the pet, the limit cannot be the cause of the next refusal.
  role.Pets[0].Money = 0;
  Tdov_PetLifeSkillForm& w = Errand(1);
  w.CellClicked(0, 1, 0);
  EXPECT_EQ(LastNotice(), "此物品不能贩卖");
  // A sale chosen and put back: the item is the pet's again, the sums as before.
  w.CellClicked(0, 0, 0);
  // Unlike a catalogue entry, a pet's own item leaves its cell when chosen.
  EXPECT_EQ(w.PetItems[0][0].ItemId, 0);
  w.CellClicked(1, 0, 0);
  EXPECT_EQ(w.PetItems[0][0].ItemId, kErrandSword);
  EXPECT_EQ(w.ErrandMoney, 0);
  EXPECT_EQ(w.PetItemCount, 2);
  // Switching the page drops the choices.
  w.CellClicked(0, 0, 0);
  w.NextPage();
  EXPECT_EQ(w.ChosenCount, 0);
  EXPECT_EQ(w.Chosen[0][0].ItemId, 0);
}

TEST_F(PetErrandTest, ErrandRequestsAndTheirStart) {
  stage.AddPetBagEntry(kErrandSword, 4, 9);
  stage.AddPetBagEntry(kErrandKite, 6, 2);
  // Deposit: the entries row by row.
  Tdov_PetLifeSkillForm& deposit = Errand(2);
  // The kite is picked first although it lies second in the bag; the request follows the order of
  // picking.
  deposit.CellClicked(0, 1, 0);
  deposit.CellClicked(0, 0, 0);
  deposit.SendErrand();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Errand30(3, Entry(kErrandKite, 6, 2) + Entry(kErrandSword, 4, 9))}));
  EXPECT_EQ(LastNotice(), "Q宝帮忙寄放物品中.....");
  // The flag index is the page, so deposit marks index 2.
  EXPECT_EQ(Pet().SkillOutingFlags, (std::array<uint8_t, 6>{0, 0, 1, 0, 0, 0}));
  handler.ApplyDeferred();
  ASSERT_EQ(PetLifeSkillWindow, nullptr);

  // Send: the name must be a known player; then the friend's id and items.
  Pet().SkillOutingFlags = {};
  Tdov_PetLifeSkillForm& send = Errand(4);
  // The sword can be chosen again because sending the deposit request did not itself change the
  // pet's bag.
  send.CellClicked(0, 0, 0);
  for (const char* name : {"", "stranger"}) {
    send.NameEditor->SetText(name);
    send.SendErrand();
    EXPECT_EQ(LastNotice(), "名称输入错误，或此人不在线上，请重新输入！");
    EXPECT_EQ(send.NameEditor->Text, "");
    // A wrong name clears the editor but keeps the window and its chosen item, which the valid
    // send below relies on.
    EXPECT_EQ(PetLifeSkillWindow, &send);
  }
  send.NameEditor->SetText("FRIEND");  // letters compare in any case
  send.SendErrand();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Errand30(5, I(kFriendId) + Entry(kErrandSword, 4, 9))}));
  handler.ApplyDeferred();

  // Find: the id alone; without items the send page refuses.
  Tdov_PetLifeSkillForm& find = Errand(5);
  find.NameEditor->SetText("friend");
  find.SendErrand();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Errand30(6, I(kFriendId))}));
  handler.ApplyDeferred();
  Tdov_PetLifeSkillForm& empty = Errand(4);
  // The name is valid here, so only the missing items can cause the refusal.
  empty.NameEditor->SetText("friend");
  empty.SendErrand();
  EXPECT_EQ(LastNotice(), "你没点选物品");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PetErrandTest, WindowOpensOnTheFlaggedErrandAndCancelClearsTheFlags) {
  role.SetPetLifeSkill(3, 0);  // no buying
  Pet().SkillOutingFlags = {0, 0, 0, 1, 0, 0};
  OpenPetLifeSkillWindow();
  Tdov_PetLifeSkillForm& w = *PetLifeSkillWindow;
  EXPECT_EQ(w.Page, 3);
  // The entries follow the pages, not the skill numbers: skill 3 is buying, which is page 0.
  EXPECT_EQ(w.HasSkill, (std::array<uint8_t, 6>{0, 1, 1, 1, 1, 1}));
  EXPECT_FALSE(w.FriendButton->Visible);
  w.PreviousPage();
  w.PreviousPage();
  w.PreviousPage();
  ASSERT_EQ(w.Page, 0);
  EXPECT_EQ(w.Catalogue[0][0].ItemId, 0) << "a page without its skill stays empty";
  // Paging back from the first page wraps round to the last.
  w.PreviousPage();
  EXPECT_EQ(w.Page, 5);
  EXPECT_TRUE(w.FriendButton->Visible);
  Pet().SkillOutingFlags = {1, 0, 1, 0, 0, 1};
  // Buy is flagged first and stays; the deposit and find flags after it are dropped.
  Tdov_PetLifeSkillForm::ReduceErrandFlags(Pet());
  EXPECT_EQ(Pet().SkillOutingFlags, (std::array<uint8_t, 6>{1, 0, 0, 0, 0, 0})) << "sell comes after buy only";
  w.Cancel();
  EXPECT_EQ(Pet().SkillOutingFlags, (std::array<uint8_t, 6>{}));
  EXPECT_EQ(PetLifeSkillWindow, nullptr);
}

TEST_F(PetErrandTest, TrainerDevelopsOnlyNewSkills) {
  // Skill 4 is deposit, the one skill left undeveloped. The trainer's rows start with skill 2, so
  // it stands in row 2 and is requested as 3.
  role.SetPetLifeSkill(4, 0);
  OpenSelSkillWindow();
  Tqel_SelSkillForm& s = *SelSkillWindow;
  // Rows are 23 high and start 45 below the top; the extra 2 puts the press just inside the row.
  s.MouseDown(0, s.Left + 30, s.Top + 45 + 23 * 0 + 2);  // sell, developed
  EXPECT_EQ(LastNotice(), "你的Q宝已开发过此生活技能");
  EXPECT_TRUE(Drain().empty());
  s.MouseDown(0, s.Left + 30, s.Top + 10);  // above the rows
  EXPECT_TRUE(Drain().empty());
  s.MouseDown(0, s.Left + 30, s.Top + 45 + 23 * 2 + 2);  // deposit
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(151) + Bt(27) + Bt(3)}));
  EXPECT_EQ(SelSkillWindow, nullptr);
}

TEST_F(PetErrandTest, SkillWindowLevelsAndChoices) {
  role.SetPetLifeSkill(1, 1350);
  role.SetPetLifeSkill(2, 6);
  role.SetPetLifeSkill(3, 1050);
  role.SetPetLifeSkill(7, 0);
  OpenPetSkillWindow();
  Tqel_PetSkillForm& s = *PetSkillWindow;
  EXPECT_EQ(s.JobSkillName, "厨师");
  EXPECT_EQ(s.JobLevel, 4);  // sqrt(1350 / 150) + 1
  EXPECT_EQ(s.Levels[0], 5);
  EXPECT_EQ(s.Levels[1], 100);
  // Row 5 is skill 7, set to 0 above, so the press is refused and the window stays open.
  s.MouseDown(0, s.Left + 20, s.Top + 120 + 21 * 5 + 3);
  EXPECT_EQ(LastNotice(), "小白没有寻人的生活技能");
  EXPECT_EQ(PetSkillWindow, &s);
  // A developed skill closes this window and opens the errand window on its page, here deposit.
  s.MouseDown(0, s.Left + 20, s.Top + 120 + 21 * 2 + 3);
  EXPECT_EQ(PetSkillWindow, nullptr);
  ASSERT_NE(PetLifeSkillWindow, nullptr);
  EXPECT_EQ(PetLifeSkillWindow->Page, 2);
  EXPECT_FALSE(PetLifeSkillWindow->FriendButton->Visible);
}

TEST_F(PetErrandTest, FriendPopPicksTheScrolledRow) {
  for (int i = 0; i < 12; ++i) settings.FriendNames.push_back("f" + std::to_string(i));
  Tdov_PetLifeSkillForm& w = Errand(4);
  w.OpenFriendPop();
  Tqel_SearchFriPop& pop = *w.FriendPop;
  EXPECT_EQ(pop.VisibleRows, 8);
  pop.ScrollDown();
  pop.ScrollDown();
  handler.MouseX = pop.Left + 10;
  // This is the second visible row. Two steps of scrolling put f2 at the top, so the press picks
  // f3.
  handler.MouseY = pop.Top + 22 + 20 * 1 + 5;
  pop.MouseDown(0, handler.MouseX, handler.MouseY);
  EXPECT_EQ(w.NameEditor->Text, "f3");
  handler.MouseY = pop.Top + 10;  // above the rows
  pop.MouseDown(0, handler.MouseX, handler.MouseY);
  EXPECT_EQ(w.NameEditor->Text, "f3");
  // An empty list: presses do nothing.
  settings.FriendNames.clear();
  w.OpenFriendPop();
  // 25 below the top lies within the first row, so it is the empty list, not the position, that
  // makes the press do nothing.
  handler.MouseY = w.FriendPop->Top + 25;
  w.FriendPop->MouseDown(0, handler.MouseX, handler.MouseY);
  EXPECT_EQ(w.NameEditor->Text, "f3");
}

}  // namespace
