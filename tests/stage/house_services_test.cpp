// The house family's stalls and services as the server drives them: the
// buying stall's orders, the selling stall's lists, the overnight rest, the
// porter, the logistics lists, training, owls, experts, player marks, the
// sky, the faction-merge notices and the treasure box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/gk_car.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/houses/qel_chandleryform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "features/housing/qel_homehandle.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "res/porter_table.h"
#include "service_message_fixture.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/mir_textinputform.h"
#include "windows/qel_jewelbox.h"
#include "world/overlays/b_weathermanager.h"

namespace {

class HouseServicesTest : public ServiceMessageTest {
 protected:
  HouseServicesTest() {
    HouseState = &houses;
    AdvancedSkillState = &skills;
    OptionListForm = &list;
    SharedConfirmBox = &confirm;
    SharedMessageBox = &box;
    GameCursor = &cursor;
    GameSettings = &settings;
    savedWeather = ServerWeather;
    ServerWeather = {};
  }
  ~HouseServicesTest() override {
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    if (LookupPrompt != nullptr) {
      handler.RemoveForm(LookupPrompt);
      delete LookupPrompt;
      LookupPrompt = nullptr;
    }
    OrgTalkWindow.reset();
    handler.ApplyDeferred();
    delete SeasonWeather;
    SeasonWeather = nullptr;
    ServerWeather = savedWeather;
    GameSettings = nullptr;
    GameCursor = nullptr;
    SharedMessageBox = nullptr;
    SharedConfirmBox = nullptr;
    OptionListForm = nullptr;
    AdvancedSkillState = nullptr;
    HouseState = nullptr;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // n storage records (item id, kept value, count).
  static std::string Records(int n, uint16_t item = 40001, uint16_t count = 9) {
    std::string out;
    for (int i = 0; i < n; ++i) out += W(item) + W(0) + W(count);
    return out;
  }
  static std::string Name17(const std::string& name) {
    std::string field = Bt(static_cast<int>(name.size())) + name;
    field.resize(17, '\0');
    return field;
  }
  std::vector<int32_t> Positions(const std::array<StallItemEntry, 30>& entries) {
    std::vector<int32_t> out;
    for (const StallItemEntry& e : entries) out.push_back(e.Position);
    return out;
  }

  Tqel_homeHandle houses;
  Tqel_HighLevelSkill skills;
  TMir_Form list;
  Tgk_OKCancelForm confirm;
  Tgk_MessageForm box;
  Tgk_Cursor cursor;
  Tgk_GameSet settings;
  ServerWeatherState savedWeather;
};

// ---- the buying stall --------------------------------------------------------------

TEST_F(HouseServicesTest, BuyingStallOrdersAddAndWithdraw) {
  role.Money = 5000;
  // (A second list adds to the first: StallWindowsTest.)
  ASSERT_TRUE(Send(188, Sub(17, Bt(4) + W(11001) + W(2) + I(50))));
  ASSERT_NE(BuyingStallWindow, nullptr);
  Tqel_RegraterForm& w = *BuyingStallWindow;
  EXPECT_EQ(w.SlotCount, 1);
  EXPECT_EQ(w.Slots[0].SlotIndex, 4);

  // Refused: the slot is free again and the money follows.
  w.IndexTable[6] = 6;
  ASSERT_TRUE(Send(188, Sub(18, Bt(2) + Bt(6) + W(11002) + W(1) + I(4800))));
  EXPECT_EQ(w.IndexTable[6], 0);
  EXPECT_EQ(w.SlotCount, 1);
  EXPECT_EQ(role.Money, 4800u);

  // Placed without a chosen catalogue row: the order and the money hold,
  // no row is listed.
  w.SelectedRow = -1;
  ASSERT_TRUE(Send(188, Sub(18, Bt(1) + Bt(6) + W(11002) + W(1) + I(4300))));
  EXPECT_EQ(w.SlotCount, 2);
  EXPECT_EQ(w.Slots[1].SlotIndex, 6);
  EXPECT_EQ(w.Slots[1].Amount, 500);
  EXPECT_EQ(role.Money, 4300u);
  for (const BuyingStallCatalogueEntry& row : w.Catalogue)
    if (row.ItemId == 11002) { EXPECT_EQ(row.InStall, 0); }
  // With a chosen row the row is listed with the count and the money paid.
  w.ClearCatalogue();
  w.AddCatalogueEntry("长剑", 11001, 100, 0, 0);
  w.SelectedRow = 0;
  ASSERT_TRUE(Send(188, Sub(18, Bt(1) + Bt(7) + W(w.Catalogue[0].ItemId) + W(4) + I(4000))));
  EXPECT_EQ(w.SlotCount, 3);
  EXPECT_EQ(w.Catalogue[0].InStall, 1);
  EXPECT_EQ(w.Catalogue[0].Count, 4);
  EXPECT_EQ(w.Catalogue[0].Amount, 300);

  // A slot no order holds withdraws nothing.
  ASSERT_TRUE(Send(188, Sub(19, Bt(9) + I(3900))));
  EXPECT_EQ(w.SlotCount, 3);
  EXPECT_EQ(role.Money, 3900u);
  // Withdrawing the first of three leaves the other two in places 1 and 2.
  ASSERT_TRUE(Send(188, Sub(19, Bt(4) + I(3950))));
  EXPECT_EQ(w.SlotCount, 2);
  EXPECT_EQ(w.Slots[0].SlotIndex, 6);
  EXPECT_EQ(w.Slots[1].SlotIndex, 7);
  EXPECT_EQ(w.Slots[2].ItemId, 0);
  EXPECT_EQ(role.Money, 3950u);
  EXPECT_FALSE(Send(188, Sub(19, Bt(4)))) << "cut short";
}

// ---- the selling stall -------------------------------------------------------------

TEST_F(HouseServicesTest, SellingStallKeeperAndVisitorWindows) {
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += W(static_cast<uint16_t>(i % 2 == 0 ? 11001 : 40001)) + W(i) + Bt(0) + I(100 + i);
  // The owner of a house rented out is a visitor of its stall.
  houses.CurOwnerId = kOwnId;
  houses.CurRenterId = kFriendId;
  ASSERT_TRUE(Send(188, Sub(24, thirty.substr(0, 18))));
  ASSERT_NE(SellingStallBuyerWindow, nullptr);
  EXPECT_NE(SellingStallBuyerWindow->Visible, 0);
  EXPECT_EQ(houses.SaleCount, 2);

  // 29 unpicks the named entries, empties the basket and says why.
  SellingStallBuyerWindow->Entries[1].Selected = 1;
  SellingStallBuyerWindow->RebuildPurchases();
  ASSERT_EQ(SellingStallBuyerWindow->Purchases.size(), 1u);
  ASSERT_TRUE(Send(188, Sub(29, Bt(1) + Bt(2) + W(40001) + W(1) + Bt(0))));
  EXPECT_EQ(SellingStallBuyerWindow->Entries[1].Selected, 0);
  EXPECT_TRUE(SellingStallBuyerWindow->Purchases.empty());
  EXPECT_EQ(LastNotice(), "你的金钱不足, 购买失败");

  // 28 closes the buyer's window with its notice; without one, nothing.
  ASSERT_TRUE(Send(188, Sub(28)));
  handler.ApplyDeferred();
  EXPECT_EQ(SellingStallBuyerWindow, nullptr);
  EXPECT_EQ(LastNotice(), "你已成功买入点选物品");
  // Sub-codes 26..29 answer the window asking; closed, nothing changes.
  ASSERT_EQ(SellingStallKeeperWindow, nullptr);
  log.Notices.clear();
  ASSERT_TRUE(Send(188, Sub(26, Bt(1) + Bt(0) + W(11001) + W(1) + Bt(0) + I(70))));
  ASSERT_TRUE(Send(188, Sub(27, std::string(6, '\0'))));
  ASSERT_TRUE(Send(188, Sub(28)));
  ASSERT_TRUE(Send(188, Sub(29, Bt(2))));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(houses.SaleCount, 2);
  Drain();

  // The keeper: 30 entries numbered 1..30; a 31st is refused.
  houses.CurRenterId = 0;
  EXPECT_FALSE(Send(188, Sub(24, thirty + W(11001) + W(0) + Bt(0) + I(1))));
  ASSERT_TRUE(Send(188, Sub(24, thirty)));
  ASSERT_NE(SellingStallKeeperWindow, nullptr);
  Tqel_ChandleryForm& keeper = *SellingStallKeeperWindow;
  std::vector<int32_t> expected;
  for (int i = 1; i <= 30; ++i) expected.push_back(i);
  EXPECT_EQ(Positions(keeper.Entries), expected);
  // Removing index 1 keeps the old order numbered 1..29, the 30th empty.
  houses.SaleSlot = 1;
  ASSERT_TRUE(Send(188, Sub(27, std::string(6, '\0'))));
  EXPECT_EQ(houses.SaleCount, 29);
  EXPECT_EQ(keeper.Entries[0].SecondKey, 1);
  EXPECT_EQ(keeper.Entries[28].SecondKey, 29);
  for (int i = 0; i < 29; ++i) EXPECT_EQ(keeper.Entries[static_cast<size_t>(i)].Position, i + 1);
  EXPECT_EQ(keeper.Entries[29].ItemId, 0);
  EXPECT_EQ(keeper.Entries[29].Used, 0);
}

// ---- the rest and the porter -------------------------------------------------------

TEST_F(HouseServicesTest, OvernightRestStartsWithItsCursorOrKeepsTheMoney) {
  role.Money = 900;
  // Short of money: the money is replaced all the same.
  ASSERT_TRUE(Send(188, Sub(42, Bt(2) + I(120))));
  EXPECT_EQ(role.Money, 120u);
  EXPECT_EQ(LastNotice(), "钱不够休息失败");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(RestFlags[0], 0);
  // Paid: the rest request (type 87 with the serial), the rest clock and
  // the armed rest cursor.
  At(250000);
  ASSERT_TRUE(Send(188, Sub(42, Bt(1) + I(700))));
  EXPECT_EQ(role.Money, 700u);
  EXPECT_EQ(LastNotice(), "过夜休息...");
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(87) + S(*sender) + Check(87, {}, sender->GetSerial()));
  EXPECT_EQ(scene.RestStart, 250000u);
  EXPECT_EQ(RestFlags[0], 1);
  EXPECT_EQ(RestFlags[1], 1);
  EXPECT_EQ(cursor.Mode, 15);
  EXPECT_EQ(cursor.LastShapeFile, "cursor\\cur40_02.ani");
  RestFlags[0] = RestFlags[1] = 0;
  EXPECT_FALSE(Send(188, Sub(42, Bt(1) + I(-1)))) << "a negative money";
}

TEST_F(HouseServicesTest, PorterDeliveryCountsComeFromTheTable) {
  ItemRecord& bait = Record(51500);
  bait.SetId(28007);
  bait.SetKind(21);
  ItemIdIndex[28007] = ItemIdIndex[51500];
  const struct {
    uint16_t item;
    const char* notice;
    int added;
  } cases[] = {{28007, "脚夫帮你送来5个灯笼", 5}, {45001, "脚夫帮你送来3个锄头", 3}, {40001, "脚夫帮你送来0个药", 0}};
  for (const auto& c : cases) {
    const int32_t before = Count(c.item);
    ASSERT_TRUE(Send(188, Sub(45, W(c.item))));
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Count(c.item) - before, c.added) << c.item;
  }
  // The bait goes on the quick bar at once.
  int onBar = 0;
  for (const QuickItemSlot& q : role.QuickSlots) onBar += q.ItemId == 28007;
  EXPECT_GE(onBar, 1);
  ItemIdIndex[28007] = 0;
  bait.SetId(51500);
  bait.SetKind(40);
}

// ---- the logistics centre ------------------------------------------------------------

TEST_F(HouseServicesTest, LogisticsListsAndStoreResults) {
  // An empty centre: only the notice.
  ASSERT_TRUE(Send(188, Sub(46, W(0))));
  EXPECT_EQ(LastNotice(), "物流中心没有任何物品");
  EXPECT_TRUE(list.Rows.empty());
  // The centre's items, up to 500 rows; a count the payload cannot fill
  // shows nothing.
  EXPECT_FALSE(Send(188, Sub(46, W(3) + Records(2))));
  EXPECT_TRUE(list.Rows.empty());
  ASSERT_TRUE(Send(188, Sub(46, W(120) + Records(120))));
  EXPECT_EQ(list.Caption, "物流中心所有物品");
  EXPECT_EQ(list.Rows.size(), 120u) << "more than the bank table's hundred";
  EXPECT_EQ(list.Rows[0], std::string("药") + std::string(22, ' ') + "x 9");
  list.CloseList();

  // The bank items to store: the third row moves 4, then 9 more (never below 0).
  ASSERT_TRUE(Send(188, Sub(48, W(3) + Records(3, 40001, 7))));
  EXPECT_EQ(list.Caption, "请选择欲存放物品");
  EXPECT_EQ(skills.BankItems.size(), 3u);
  EXPECT_FALSE(list.CloseOnRightChoose);
  stage.PendingBoxRow = 3;
  skills.ChosenDeposit.Amount = 4;
  ASSERT_TRUE(Send(188, Sub(47, Bt(0))));
  EXPECT_EQ(LastNotice(), "把指定的物品放入物流中心失败");
  EXPECT_EQ(skills.BankItems[2].Count, 7) << "a failure changes no row";
  ASSERT_TRUE(Send(188, Sub(47, Bt(1))));
  EXPECT_EQ(LastNotice(), "已成功把指定的物品放入物流中心");
  EXPECT_EQ(skills.BankItems[2].Count, 3);
  EXPECT_EQ(list.Rows[2], std::string("药") + std::string(22, ' ') + "x 3");
  skills.ChosenDeposit.Amount = 9;
  ASSERT_TRUE(Send(188, Sub(47, Bt(1))));
  EXPECT_EQ(skills.BankItems[2].Count, 0);
  ASSERT_TRUE(Send(188, Sub(48, W(0))));
  EXPECT_EQ(LastNotice(), "钱庄没有任何物品");
  EXPECT_TRUE(skills.BankItems.empty());

  // An authoriser's items; a negative owner id ends after the tables went.
  list.CloseList();
  skills.BankItems.resize(2);
  EXPECT_FALSE(Send(188, Sub(51, I(-3) + Bt(0) + W(1) + Records(1))));
  EXPECT_TRUE(skills.BankItems.empty());
  ASSERT_TRUE(Send(188, Sub(51, I(77) + Bt(3) + "Bob" + W(2) + Records(2, 40001, 5))));
  EXPECT_EQ(skills.AuthoriserId, 77);
  EXPECT_EQ(list.Caption, "请选择欲提领物品");
  EXPECT_EQ(skills.AuthoriserItems.size(), 2u);
  stage.PendingBoxRow = 1;
  skills.ChosenDeposit.Amount = 2;
  ASSERT_TRUE(Send(188, Sub(52, Bt(1))));
  EXPECT_EQ(LastNotice(), "已成功把物品放入钱庄");
  EXPECT_EQ(skills.AuthoriserItems[0].Count, 3);
  ASSERT_TRUE(Send(188, Sub(52, Bt(2))));
  EXPECT_EQ(LastNotice(), "把指定的物品放入钱庄失败");
  ASSERT_TRUE(Send(188, Sub(51, I(77) + Bt(0) + W(0))));
  EXPECT_EQ(LastNotice(), "此人的物流中心没有任何物品");
}

TEST_F(HouseServicesTest, LogisticsAuthorisersAndPermits) {
  // 25 names: the table keeps 20 and the list shows them.
  std::string names;
  for (int i = 0; i < 25; ++i) names += Name17("p" + std::to_string(i));
  ASSERT_TRUE(Send(188, Sub(50, W(25) + names)));
  EXPECT_EQ(list.Caption, "玩家名单");
  EXPECT_EQ(list.Width, 326);
  EXPECT_EQ(list.Height, 295);
  EXPECT_EQ(list.Rows.size(), 20u);
  EXPECT_EQ(skills.Authorisers[19], "p19");
  list.CloseList();
  ASSERT_TRUE(Send(188, Sub(50, W(0))));
  EXPECT_EQ(LastNotice(), "没有任何人授权给你");
  EXPECT_EQ(skills.Authorisers[0], "");

  // The permit results by the pending action.
  const struct {
    uint8_t pending, result;
    const char* notice;
  } results[] = {{1, 1, "已成功授权物流中心使用人员"}, {2, 1, "已成功取消授权物流中心使用人员"}, {1, 0, "设定失败"}};
  for (const auto& r : results) {
    stage.PermitActionPending = r.pending;
    ASSERT_TRUE(Send(188, Sub(49, Bt(r.result))));
    EXPECT_EQ(LastNotice(), r.notice);
  }

  // Granting with five names held: refused, nothing asked.
  const std::string five = Bt(1) + "a" + Bt(1) + "b" + Bt(1) + "c" + Bt(1) + "d" + Bt(1) + "e";
  skills.PermitAction = 1;
  ASSERT_TRUE(Send(188, Sub(53, five)));
  EXPECT_EQ(LastNotice(), "授权人数已达上限");
  EXPECT_EQ(LookupPrompt, nullptr);
  // With room the name is asked; removing asks too.
  ASSERT_TRUE(Send(188, Sub(53, Bt(1) + "a")));
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->Prompt, "请输入对方姓名(授权)");
  EXPECT_EQ(skills.PermitNames[0], "a");
  EXPECT_EQ(skills.PermitNames[1], "");
  // Any other action shows the five places.
  skills.PermitAction = 0;
  ASSERT_TRUE(Send(188, Sub(53, five + Bt(1) + "f")));
  EXPECT_EQ(list.Caption, "授权名单");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// ---- training, the item at work, owls, experts, marks ---------------------------------

TEST_F(HouseServicesTest, TrainingStepsStopForLevelSumOrEnergy) {
  const struct {
    const char* name;
    uint8_t advanced;
    uint8_t index, level;
    uint16_t energy;
    int othersLevel;  // every other entry
    std::vector<std::string> notices;
  } cases[] = {
      {"ordinary training at 75 with energy 30", 0, 3, 75, 30, 0, {"修练技能等级不符", "精不足 无法修炼"}},
      {"ordinary training at 70", 0, 3, 70, 50, 0, {}},
      {"advanced training at 100", 1, 3, 100, 50, 0, {"修练技能等级不符"}},
      {"advanced training at 75", 1, 3, 75, 50, 0, {}},
      {"levels summing to 400", 0, 0, 10, 50, 39, {"已超过技能修练等级"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (CommonSkillEntry& e : role.CommonSkills) e.Level = static_cast<uint8_t>(c.othersLevel);
    skills.PracticeUpper = c.advanced;  // the practice item started was of the upper range
    skills.TrainingActive = 1;
    skills.TrainingKind = 2;
    log.Notices.clear();
    ASSERT_TRUE(Send(188, Sub(54, Bt(c.index) + Bt(c.level) + I(1234) + W(c.energy))));
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(role.CommonSkills[c.index].Level, c.level);
    EXPECT_EQ(role.CommonSkills[c.index].Exp, 1234);
    EXPECT_EQ(skills.TrainingActive, c.notices.empty() ? 1 : 0);
  }
  // Index 11 changes nothing; a negative experience stops after the level.
  role.CommonSkills[4] = {};
  EXPECT_FALSE(Send(188, Sub(54, Bt(11) + Bt(9) + I(5) + W(50))));
  EXPECT_FALSE(Send(188, Sub(54, Bt(4) + Bt(9) + I(-5) + W(50))));
  EXPECT_EQ(role.CommonSkills[4].Level, 9);
  EXPECT_EQ(role.CommonSkills[4].Exp, 0);
}

TEST_F(HouseServicesTest, ItemAtWorkOwlsAndServant) {
  ASSERT_TRUE(Send(188, Sub(55, W(40001))));
  EXPECT_EQ(skills.ItemInUseName, "药");
  EXPECT_EQ(skills.ItemInUseTick, FrameNow);
  EXPECT_EQ(LastNotice(), "药 使用中");
  log.Notices.clear();
  ASSERT_TRUE(Send(188, Sub(55, W(0))));
  EXPECT_EQ(skills.ItemInUseTick, 0u);
  EXPECT_EQ(skills.ItemInUseName, "");
  EXPECT_TRUE(log.Notices.empty());

  ASSERT_TRUE(Send(188, Sub(56, W(40001) + W(0) + Bt(0) + Bt(4))));
  EXPECT_EQ(LastNotice(), "你的枭找到了4个药");

  // Owls: 58 clears whole ids and ends at a cut piece; 59 ignores it.
  Tgk_Man& other = Man(800);
  Own().OwlAtHome = other.OwlAtHome = 1;
  EXPECT_FALSE(Send(188, Sub(58, I(800) + W(7))));
  EXPECT_EQ(other.OwlAtHome, 0);
  EXPECT_EQ(Own().OwlAtHome, 1);
  // A negative id ends 58: the ids after it keep their owls.
  other.OwlAtHome = 1;
  EXPECT_FALSE(Send(188, Sub(58, I(static_cast<uint32_t>(-1)) + I(800))));
  EXPECT_EQ(other.OwlAtHome, 1);
  other.OwlAtHome = 0;
  ASSERT_TRUE(Send(188, Sub(59, W(7) + Bt(0))));
  EXPECT_EQ(role.OwlFlag, 0) << "fewer than 4 bytes change nothing";
  ASSERT_TRUE(Send(188, Sub(59, I(999) + I(800) + Bt(1))));
  EXPECT_EQ(other.OwlAtHome, 1);
  EXPECT_EQ(role.OwlFlag, 1);
  role.OwlFlag = 0;
  ASSERT_TRUE(Send(188, Sub(60)));
  EXPECT_EQ(LastNotice(), "你雇用的枭已经飞走了");
  EXPECT_EQ(role.OwlFlag, 1);

  skills.CraftCount = 8;
  cursor.SetMode(15);
  ASSERT_TRUE(Send(188, Sub(57)));
  EXPECT_EQ(LastNotice(), "钱不够 仆人已解雇, 需重设炼炉状态");
  EXPECT_EQ(skills.CraftCount, 0);
  EXPECT_EQ(cursor.Mode, 0);
}

TEST_F(HouseServicesTest, TalkExpertsMarksAndEffects) {
  // The talk window: made with kind offset + 5; an open one keeps its kind.
  ASSERT_TRUE(Send(188, Sub(61, Bt(3) + Bt(9))));
  ASSERT_TRUE(OrgTalkWindow);
  EXPECT_EQ(OrgTalkWindow->Kind, 8);
  ASSERT_TRUE(Send(188, Sub(61, Bt(40) + Bt(2))));
  EXPECT_EQ(OrgTalkWindow->Kind, 8);
  EXPECT_EQ(OrgTalkWindow->Value, 2);
  OrgTalkWindow.reset();
  EXPECT_FALSE(Send(188, Sub(61, Bt(251) + Bt(2))));
  EXPECT_FALSE(OrgTalkWindow);

  // Experts: 59500 goes to slot B, others to A; 0 empties both (the own
  // character hears it).
  Tgk_Man& other = Man(800);
  ASSERT_TRUE(Send(188, Sub(62, I(800) + I(59500) + I(kOwnId) + I(3001) + I(999) + I(3001))));
  ASSERT_TRUE(other.Fourth);
  EXPECT_FALSE(other.Third);
  ASSERT_TRUE(Own().Third);
  ASSERT_TRUE(Send(188, Sub(62, I(800) + I(0))));
  EXPECT_FALSE(other.Fourth);
  EXPECT_NE(LastNotice(), "高手已离开, 从此要自食其力练功了");
  ASSERT_TRUE(Send(188, Sub(62, I(kOwnId) + I(0))));
  EXPECT_FALSE(Own().Third);
  EXPECT_EQ(LastNotice(), "高手已离开, 从此要自食其力练功了");
  EXPECT_FALSE(Send(188, Sub(62, I(800) + I(70000)))) << "kind above 65535";
  EXPECT_FALSE(Send(188, Sub(62, I(-1) + I(1)))) << "a negative id";

  // Marks reach known players; the own flag only through its player record.
  players.RemovePlayer(kOwnId);
  ASSERT_TRUE(Send(188, Sub(63, I(kOwnId) + I(kFriendId) + Bt(1))));
  EXPECT_EQ(role.MeridiansOpened, 0) << "the own player is not known";
  EXPECT_EQ(players.GetById(kFriendId)->MeridiansEased, 1);
  players.AddPlayer(kOwnId);
  ASSERT_TRUE(Send(188, Sub(63, I(kOwnId))));
  EXPECT_EQ(role.MeridiansOpened, 1);
  EXPECT_EQ(players.GetById(kOwnId)->MeridiansEased, 1);

  // The three-strip effect over a character on the map.
  ASSERT_TRUE(Send(188, Sub(65, I(800))));
  EXPECT_EQ(other.TripleActive, 1);
  ASSERT_TRUE(Send(188, Sub(65, I(801))));
}

TEST_F(HouseServicesTest, SkyChangesWeatherAndLightning) {
  // Strength 1 is the most; codes map to kinds.
  const struct {
    uint8_t code, strength;
    uint8_t kind, amount;
  } cases[] = {{1, 1, 2, 3}, {2, 3, 3, 1}, {3, 2, 5, 2}, {4, 9, 4, 2}, {5, 2, 6, 2}, {7, 3, 2, 3}, {9, 2, 2, 2}, {0, 1, 0, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Send(188, Sub(64, Bt(c.code) + Bt(c.strength))));
    EXPECT_EQ(ServerWeather.Kind, c.kind) << int(c.code);
    EXPECT_EQ(ServerWeather.Amount, c.amount) << int(c.code);
  }
  ASSERT_NE(SeasonWeather, nullptr);
  // Lightning where the weather kind is not shown: nothing.
  ASSERT_FALSE(MapShowsWeather(ServerWeather.Kind));
  ASSERT_TRUE(Send(188, Sub(64, Bt(6) + Bt(0))));
  EXPECT_EQ(scene.ThunderOn, 0);
  EXPECT_EQ(scene.ThunderTick, 0u);
  EXPECT_FALSE(Send(188, Sub(64, Bt(1)))) << "cut short";
}

// ---- the faction merge's notices and the treasure box ------------------------------

TEST_F(HouseServicesTest, MergeNoticesAndTreasureBox) {
  // With the merge questions off nothing is read, not even a cut payload.
  settings.SpecialOptions[Tgk_GameSet::FactionMergeOption] = 0;
  EXPECT_TRUE(Send(188, Sub(67)));
  EXPECT_EQ(confirm.Question, "");

  Tgk_FactionManager factions;
  FactionTable = &factions;
  factions.FoundFaction(90, 130, "青城派");
  ASSERT_TRUE(Send(188, Sub(68, W(555))));
  EXPECT_FALSE(box.Visible);
  ASSERT_TRUE(Send(188, Sub(68, W(130))));
  EXPECT_EQ(box.Caption, "青城派同意并派");
  ASSERT_TRUE(Send(188, Sub(73, W(130))));
  EXPECT_EQ(LastNotice(), "门主同意将青城派并入");
  ASSERT_TRUE(Send(188, Sub(73, W(555))));
  EXPECT_EQ(LastNotice(), "门主同意将并入");
  ASSERT_TRUE(Send(188, Sub(71)));
  EXPECT_EQ(LastNotice(), "门派仓库的东西太多,无法被并");
  FactionTable = nullptr;

  // The box opens once; a store closes it with its notice.
  ASSERT_TRUE(Send(188, Sub(79, W(40001) + Bt(2))));
  ASSERT_NE(JewelBoxWindow, nullptr);
  Tqel_JewelBox* first = JewelBoxWindow;
  ASSERT_TRUE(Send(188, Sub(79, W(40002) + Bt(4))));
  EXPECT_EQ(JewelBoxWindow, first);
  ASSERT_TRUE(Send(188, Sub(80, W(40001) + Bt(3))));
  EXPECT_EQ(LastNotice(), "已成功放置3颗药");
  EXPECT_EQ(JewelBoxWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, nullptr);
  handler.ApplyDeferred();
  ASSERT_TRUE(Send(188, Sub(81, W(40001) + Bt(1))));
  EXPECT_EQ(LastNotice(), "已成功提领1颗药");
}

}  // namespace
