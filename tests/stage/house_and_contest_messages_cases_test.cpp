// Cases for the house family (type 188: plots and houses, the district's
// scene elements, permissions, offers, the in-house stalls and services)
// and the contest family (type 169: tournaments and event fights), driven
// through the stage machine's dispatch as the frame drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/dov_kdraw.h"
#include "features/housing/houses/house_plot_table.h"
#include "features/housing/houses/qel_chandleryform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_permitfrilistform.h"
#include "features/housing/qel_tradeansform.h"
#include "features/orgs/race_windows.h"
#include "res/const_texts.h"
#include "service_message_fixture.h"
#include "ui/gk_okcancelform.h"

namespace {

// Each case builds a payload with Sub, whose first byte selects the branch of the handler, hands
// it to Send with the message type, and then reads the effects on the role, the windows, the
// notice log and the stage tables. Send's result is part of the check: false means the handler
// ended early on a short, negative or out-of-range field. Both fixtures hang their own objects on
// the global pointers the handlers use and take them down again, so the cases share no state
// through them. Windows close through the form handler's deferred queue, so closing one takes
// effect only after ApplyDeferred.
class HouseCasesTest : public ServiceMessageTest {
 protected:
  // The handlers reach their state through globals, so these must point at the members before the
  // first Send. SceneKind 1 makes the stage count as the scene map; with another kind a district
  // list no longer touches the element table.
  HouseCasesTest() {
    HouseState = &houses;
    AdvancedSkillState = &skills;
    savedLayout = HomeLayout;
    HomeLayout = &home;
    scene.SceneKind = 1;
    Tqel_homeHandle::SetPlotAddressTable(GameHousePlotRows());
  }
  // The order matters: windows go first and the deferred queue runs while the house and skill
  // states are still reachable, and only then are the globals cleared. The members die right after
  // this body, so a pointer left behind would dangle into the next test. The house window has its
  // own close call and therefore needs a second pass of the queue.
  ~HouseCasesTest() override {
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    handler.ApplyDeferred();
    Tqel_homeAttForm::CloseForm();
    handler.ApplyDeferred();
    AdvancedSkillState = nullptr;
    HouseState = nullptr;
    HomeLayout = savedLayout;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // One house as a list message carries it. The defaults describe an owned plot 1 with a house,
  // both doors at 1 and no sign, so a case sets only the fields it is about.
  struct Wire {
    int32_t owner = 1;
    uint8_t plot = 1, style = 1, door1 = 1, door2 = 1, sign = 0;
    std::string name = "ab";
  };
  // The name field has a fixed width of 17 bytes: a length byte and up to 16 bytes of text, padded
  // with zeros. The default "ab" becomes 2, 'a', 'b' and 14 zeros. A longer name would widen the
  // string and shift every record behind it. The whole record is 30 bytes, a size the limit of 255
  // records below relies on.
  static std::string Record(const Wire& w) {
    std::string name(17, '\0');
    name[0] = static_cast<char>(w.name.size());
    name.replace(1, w.name.size(), w.name);
    return I(static_cast<uint32_t>(w.owner)) + I(0) + Bt(w.plot) + Bt(w.style) + Bt(w.door1) + Bt(w.door2) +
           Bt(w.sign) + name;
  }
  // This is a reference to the live table, which the next message may rebuild. A case that
  // compares before and after has to take a copy first.
  std::vector<int32_t>& Table() { return stage.SceneElementStates; }

  Tqel_homeHandle houses;
  Tqel_HighLevelSkill skills;
  TDOV_KDraw home;
  TDOV_KDraw* savedLayout = nullptr;
};

// ---- plots and houses traded with the system --------------------------------

TEST_F(HouseCasesTest, HouseBuildResultsStoreTheMoneyOnlyOnSuccess) {
  // Every row sends the same new amount of 9, so the money column shows whether the handler used
  // it: the refusals 1, 2 and 4 keep 50, and only result 0 stores 9.
  const struct {
    uint8_t result;
    const char* notice;
    uint32_t money;
  } cases[] = {
      {1, "此空地不属于你的", 50},
      {2, "此房屋款式不能在此空地建造 请注意家的种类及家的方向", 50},
      {4, "房屋已经存在", 50},
      {0, "此空地已经被你建造房屋了", 9},
  };
  for (const auto& c : cases) {
    // Money and log start afresh for each row; otherwise a notice or an amount from the row before
    // could pass for this one's.
    role.Money = 50;
    log.Notices.clear();
    ASSERT_TRUE(Send(188, Sub(2, W(0) + Bt(0) + Bt(0) + Bt(c.result) + I(9)))) << int(c.result);
    EXPECT_EQ(LastNotice(), c.notice) << int(c.result);
    EXPECT_EQ(role.Money, c.money) << int(c.result);
  }
}

TEST_F(HouseCasesTest, SalesToTheSystemWithANegativeFieldHaveNoEffect) {
  // Every field is read before any effect: a negative amount anywhere
  // leaves the money, the notice line and the house window as they were.
  role.Money = 50;
  // The window has to be open beforehand, because its survival is one of the checks. The fixture's
  // destructor closes it.
  HouseInfoWindow = new Tqel_homeAttForm();
  // Sub-code 3 carries three amounts, and 32 has one more byte and then three amounts. The
  // negative value moves through different positions, so a handler that applied the first amount
  // before reading the last would be caught.
  const std::string cases[] = {
      Sub(3, W(0) + Bt(0) + I(100) + I(-200) + I(300)),
      Sub(3, W(0) + Bt(0) + I(100) + I(200) + I(-1)),
      Sub(32, W(0) + Bt(0) + Bt(1) + I(400) + I(5) + I(-6)),
      Sub(32, W(0) + Bt(0) + Bt(1) + I(-400) + I(5) + I(6)),
      Sub(3, W(0) + Bt(0) + I(100) + I(200)),  // cut short
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Send(188, c)) << int(c[0]);
    EXPECT_EQ(role.Money, 50u) << int(c[0]);
    EXPECT_TRUE(log.Notices.empty()) << int(c[0]);
    EXPECT_NE(HouseInfoWindow, nullptr) << int(c[0]);
  }
  // An empty message reads no sub-code and changes nothing.
  Send(188, "");
  // The result of the empty message is not checked, only that it leaves no trace.
  EXPECT_EQ(role.Money, 50u);
  EXPECT_TRUE(log.Notices.empty());
}

// ---- the district's houses and its scene elements ---------------------------

TEST_F(HouseCasesTest, DistrictElementValuesByPlotStyleDoorAndSign) {
  // A building value is a base for the plot plus the style, so plot 2 with style 4 gives 2100200 +
  // 4 = 2100204. A door at 2 gives 2100600 + 4 = 2100604, and a door at 1 gives 5. A sign n gives
  // 21030 + n, so 6 becomes 21036, while sign 0 gives 5. The three index columns are written out
  // because the entries of a plot do not follow one step: plot 2 uses 1, 4 and 6, plot 10 uses 57,
  // 58 and 56.
  const struct {
    uint16_t map;
    uint8_t plot, style, door, sign;
    size_t building, doorEntry, signEntry;
    int32_t buildingValue, doorValue, signValue;
  } cases[] = {
      // Plots 1 and 2 and plots 3 and 23 of the villages have their own bases.
      {21000, 2, 4, 2, 0, 1, 4, 6, 2100204, 2100604, 5},
      {21009, 3, 1, 2, 0, 7, 11, 12, 2100301, 2100601, 5},
      {21004, 23, 7, 1, 6, 54, 55, 52, 2100307, 5, 21036},
      {21000, 10, 5, 2, 1, 57, 58, 56, 2100005, 2100605, 21031},
      // An empty but owned plot: building and door above the pictures,
      // the signboard still shown.
      {21000, 5, 0, 2, 2, 20, 21, 27, 5100000, 5100600, 21032},
      // The towns count their styles from 12.
      {22000, 1, 12, 2, 0, 0, 3, 6, 2200701, 2200601, 5},
      {22006, 4, 15, 2, 3, 22, 24, 26, 2200004, 2200604, 21033},
      {22001, 20, 0, 1, 5, 67, 70, 69, 5200689, 5, 21035},
      {22002, 22, 13, 2, 0, 73, 75, 74, 2200002, 2200602, 5},
  };
  // Towns subtract 11 from the style: style 15 gives 2200000 + 4 = 2200004. Style 0 adds 3000000
  // to the same sum, so town plot 20 gives 2200700 - 11 + 3000000 = 5200689.
  for (const auto& c : cases) {
    Wire w;
    // Only door1 varies here and door2 keeps its default of 1, so the door entry in the district
    // is shown to follow door1.
    w.plot = c.plot, w.style = c.style, w.door1 = c.door, w.sign = c.sign;
    ASSERT_TRUE(Send(188, Sub(16, W(c.map) + Record(w)))) << c.map << "/" << int(c.plot);
    // The table's length depends on the kind of district, 100 entries for maps 21000 and up and 87
    // from 22000. The rows change from one kind to the other, so the table must also shrink.
    ASSERT_EQ(Table().size(), c.map < 22000 ? 100u : 87u);
    EXPECT_EQ(Table()[c.building], c.buildingValue) << c.map << "/" << int(c.plot);
    EXPECT_EQ(Table()[c.doorEntry], c.doorValue) << c.map << "/" << int(c.plot);
    EXPECT_EQ(Table()[c.signEntry], c.signValue) << c.map << "/" << int(c.plot);
  }
}

TEST_F(HouseCasesTest, DistrictListEdges) {
  // The fresh tables of the two kinds of district, with no house.
  ASSERT_TRUE(Send(188, Sub(16, W(21000))));
  // Copied, because the next message rewrites the table. The copy is the baseline for the
  // out-of-range plot below.
  const std::vector<int32_t> village = Table();
  ASSERT_EQ(village.size(), 100u);
  // A fresh table holds two values: 2 in entries that belong to no plot and stay fixed, and 5 in
  // the entries of plots, the same value a plot gets for a door at 1 or no sign.
  for (size_t e : {2u, 5u, 9u, 99u}) EXPECT_EQ(village[e], 2) << e;
  for (size_t e : {0u, 1u, 3u, 94u}) EXPECT_EQ(village[e], 5) << e;
  ASSERT_TRUE(Send(188, Sub(16, W(22000))));
  const std::vector<int32_t> town = Table();
  ASSERT_EQ(town.size(), 87u);
  for (size_t e : {5u, 14u, 86u}) EXPECT_EQ(town[e], 2) << e;
  for (size_t e : {0u, 1u, 4u, 84u}) EXPECT_EQ(town[e], 5) << e;

  // A plot outside the tables sets no entry but joins the list.
  Wire off;
  // Plot 24 is one past the last village plot. Style, door and sign are all set to values that
  // would show, so an unchanged table means the plot number alone stopped them.
  off.plot = 24, off.style = 3, off.door1 = 2, off.sign = 1;
  ASSERT_TRUE(Send(188, Sub(16, W(21000) + Record(off))));
  EXPECT_EQ(Table(), village);
  EXPECT_EQ(houses.Houses.size(), 1u);
  // The towns end one plot earlier: 23 is valid in a village and already outside here.
  off.plot = 23;
  ASSERT_TRUE(Send(188, Sub(16, W(22000) + Record(off))));
  EXPECT_EQ(Table(), town);

  // A map that is no district keeps the table as it is.
  Wire w;
  w.plot = 1, w.style = 3;
  ASSERT_TRUE(Send(188, Sub(16, W(1000) + Record(w))));
  EXPECT_EQ(Table(), town);
  EXPECT_EQ(houses.Houses.size(), 1u);

  // Outside the scene map the list changes, the table does not.
  scene.SceneKind = 0;
  // Two records are sent because the list holds one at this point; the count going to 2 proves the
  // list was replaced while the table kept the town's values.
  Wire two = w;
  two.plot = 2;
  ASSERT_TRUE(Send(188, Sub(16, W(21000) + Record(w) + Record(two))));
  EXPECT_EQ(houses.Houses.size(), 2u);
  EXPECT_EQ(Table(), town);
  scene.SceneKind = 1;

  // More than 255 records: the handler ends before any change.
  std::string many;
  // 256 is the first count that is refused. The list still holding two houses afterwards shows
  // that the count is checked before the old list is dropped.
  for (int i = 0; i < 256; ++i) many += Record(w);
  EXPECT_FALSE(Send(188, Sub(16, W(21000) + many)));
  EXPECT_EQ(houses.Houses.size(), 2u);
  EXPECT_EQ(Table(), town);
  // Exactly 255 are taken.
  many.resize(255 * 30);
  // Cutting at 255 * 30 = 7650 bytes drops exactly the last record. The three bytes "xyz" are too
  // short for another one and are ignored, so the message still succeeds.
  ASSERT_TRUE(Send(188, Sub(16, W(21000) + many + "xyz")));
  EXPECT_EQ(houses.Houses.size(), 255u);
}

TEST_F(HouseCasesTest, OnePlotInsideAHomeSetsTheDoorOfThatHomeOnly) {
  // Map 23209: plot (9 + 1) / 2 = 5 of its district; the district itself is
  // not compared.
  Wire w;
  // Inside a home it is door2 that counts, whereas the district view uses door1.
  w.plot = 5, w.door2 = 1;
  // This is sent while the scene is still the scene map, so the plot is in the house list before
  // the one-plot updates arrive.
  ASSERT_TRUE(Send(188, Sub(16, W(21002) + Record(w))));
  scene.SceneKind = 8;
  scene.MapNumber = 23209;
  home.UpperDoorState = 0;
  Wire other = w;
  // Plot 4 with a door state of 2 differs visibly from the 0 set above, so a missing comparison of
  // plots would show.
  other.plot = 4, other.door2 = 2;
  ASSERT_TRUE(Send(188, Sub(34, W(21002) + Record(other))));
  EXPECT_EQ(home.UpperDoorState, 0) << "another plot's door";
  Wire mine = w;
  mine.door2 = 2;
  // The district sent is 21007, not the 21002 used before, and the door still follows because the
  // plot number matches.
  ASSERT_TRUE(Send(188, Sub(34, W(21007) + Record(mine))));
  EXPECT_EQ(home.UpperDoorState, 2);
  // Another scene kind: nothing.
  scene.SceneKind = 3;
  // The door is asked to go back to 1, so the 2 that remains shows the message was ignored and not
  // merely repeated.
  mine.door2 = 1;
  ASSERT_TRUE(Send(188, Sub(34, W(21002) + Record(mine))));
  EXPECT_EQ(home.UpperDoorState, 2);
}

TEST_F(HouseCasesTest, OnePlotRefreshesItsElementsAndLeavesFixedOnes) {
  Wire w;
  w.plot = 1, w.style = 3, w.door1 = 2, w.sign = 4;
  ASSERT_TRUE(Send(188, Sub(16, W(21000) + Record(w))));
  // Elements of the scene are addressed with the same index as the table. A value that names a
  // picture, here 2100200 + 3, becomes the element's name with state 1.
  ASSERT_EQ(sceneMap.Element(3, 0).Name, "2100203");
  ASSERT_EQ(sceneMap.Element(3, 0).State, 1);
  // A fixed element is left as it is by a one-plot refresh.
  sceneMap.Element(3, 2).State = 7;
  // The same plot emptied: building and door go, the new sign shows.
  Wire empty = w;
  // Style 0 leaves the plot owned but without a house. Door 1 shows nothing, while sign 1 must
  // still appear.
  empty.style = 0, empty.door1 = 1, empty.sign = 1;
  ASSERT_TRUE(Send(188, Sub(34, W(21000) + Record(empty))));
  // Village plot 1 has the base 2100200; style 0 adds the 3000000 of an empty plot, which gives
  // 5100200. The sign is 21030 + 1.
  EXPECT_EQ(Table()[0], 5100200);
  EXPECT_EQ(Table()[3], 5);
  EXPECT_EQ(Table()[8], 21031);
  // State 5 takes the place of 1 for the building and the door that no longer show, matching the
  // value 5 that entry 3 now has in the table.
  EXPECT_EQ(sceneMap.Element(3, 0).State, 5);
  EXPECT_EQ(sceneMap.Element(3, 3).State, 5);
  EXPECT_EQ(sceneMap.Element(3, 8).Name, "21031");
  EXPECT_EQ(sceneMap.Element(3, 8).State, 1);
  // The 7 was put there by hand. It survives because the table has 2 at this index, which a
  // one-plot refresh does not carry over to the scene.
  EXPECT_EQ(sceneMap.Element(3, 2).State, 7);
  EXPECT_EQ(Table()[2], 2);
}

// ---- permissions and signboards -----------------------------------------------

TEST_F(HouseCasesTest, AnEmptyAuthorisationListShowsTheOrganisationLine) {
  // The flag is 0 and no entry follows, yet the window opens: an empty list is a valid answer and
  // not a short message.
  ASSERT_TRUE(Send(188, Sub(7, W(0) + Bt(0))));
  ASSERT_NE(HousePermitList, nullptr);
  EXPECT_TRUE(HousePermitList->Rows.empty());
  EXPECT_STREQ(HousePermitList->OrgLine(), "~你尚未授权给你的组织~");
  // The list is both modal and registered with the handler, which is why a second list must reuse
  // the window; the form count below checks that.
  EXPECT_EQ(handler.ModalForm, HousePermitList);
  EXPECT_GE(handler.Forms.IndexOf(HousePermitList), 0);
  // A second list while open registers nothing twice.
  const int32_t forms = handler.FormCount();
  ASSERT_TRUE(Send(188, Sub(7, W(0) + Bt(2) + Bt(1) + "a")));
  EXPECT_STREQ(HousePermitList->OrgLine(), "~你尚未授权给你的组织~") << "only flag 1 sets it";
  EXPECT_EQ(handler.FormCount(), forms);
}

TEST_F(HouseCasesTest, ValuesOutsideTheTablesShowNothing) {
  // Each row is complete, so Send succeeds, but its code has no text in the table of that
  // sub-code. The codes lie on either side of the valid ones, such as 0 for sub-code 5 and 4 for
  // sub-code 4.
  const std::string cases[] = {
      Sub(4, W(0) + Bt(4) + "x"), Sub(5, W(0) + Bt(0) + "x"), Sub(8, W(0) + Bt(3)),
      Sub(9, W(0) + Bt(7)),       Sub(13, W(0) + Bt(5)),      Sub(37, W(0) + Bt(0) + Bt(4)),
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send(188, c)) << int(c[0]);
    EXPECT_TRUE(log.Notices.empty()) << int(c[0]) << ": " << LastNotice();
  }
}

// ---- offers ------------------------------------------------------------------------

TEST_F(HouseCasesTest, OffersDuringABattleAndBadOffers) {
  // While CurrentFight is set the offer is accepted as read but dropped; it is not kept for after
  // the fight.
  StartFight(1);
  ASSERT_TRUE(Send(188, Sub(35, W(21003) + Bt(9) + I(kFriendId) + I(700))));
  EXPECT_EQ(HouseOfferWindow, nullptr) << "a sale offer is lost during a battle too";
  CurrentFight = nullptr;
  // A negative amount or id makes the message fail, unlike the offer lost to the battle, which
  // still counts as handled.
  EXPECT_FALSE(Send(188, Sub(11, W(23207) + I(kFriendId) + I(-1))));
  EXPECT_EQ(HouseOfferWindow, nullptr) << "a negative rent opens nothing";
  EXPECT_FALSE(Send(188, Sub(11, W(23207) + I(-5) + I(10))));
  EXPECT_EQ(HouseOfferWindow, nullptr) << "a negative owner id opens nothing";
  // These are the same bytes as during the battle. That they open the window now shows the fight
  // was the only reason the first offer was lost.
  ASSERT_TRUE(Send(188, Sub(35, W(21003) + Bt(9) + I(kFriendId) + I(700))));
  ASSERT_NE(HouseOfferWindow, nullptr);
  EXPECT_EQ(HouseOfferWindow->Kind, 1);
  EXPECT_EQ(HouseOfferWindow->OwnerName, "friend");
  EXPECT_EQ(houses.OfferKind, 1);
}

// ---- the buying stall --------------------------------------------------------------

TEST_F(HouseCasesTest, BuyingStallNoticesLeaveTheWindowAlone) {
  // Ids are turned into names where the player is known. For the unknown 4242 the name is simply
  // empty and the rest of the sentence still appears.
  role.Money = 10;
  const struct {
    std::string payload;
    const char* notice;
  } cases[] = {
      {Sub(20, I(kFriendId)), "friend正在使用此摊位, 其他人不能使用"},
      {Sub(20, I(4242)), "正在使用此摊位, 其他人不能使用"},
      {Sub(21, I(777)), "被收购成功 收购总额已付款给你"},
      {Sub(22, Bt(1)), "你的物品数量不足 交易失败"},
      {Sub(22, Bt(2)), "主人身上物品超过负重 交易失败"},
      {Sub(23, I(kFriendId) + W(40001) + W(3) + I(500)), "你要收购数量3金额500两的药已成功向friend收购"},
      {Sub(23, I(4242) + W(45001) + W(1) + I(9)), "你要收购数量1金额9两的锄头已成功向收购"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send(188, c.payload)) << c.notice;
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // Only sub-code 21 carries the new money. The rows after it, refusals and completed purchases
  // alike, leave 777 in place, including the one that reports 500.
  EXPECT_EQ(role.Money, 777u) << "the sale's money is stored";
  EXPECT_EQ(BuyingStallWindow, nullptr);
  // A negative id or amount ends the handler before its notice.
  log.Notices.clear();
  // The log was just cleared, so an empty log after these messages shows that ids and amounts are
  // checked before the text is put together.
  EXPECT_FALSE(Send(188, Sub(20, I(-3))));
  EXPECT_FALSE(Send(188, Sub(23, I(kFriendId) + W(40001) + W(3) + I(-500))));
  EXPECT_FALSE(Send(188, Sub(25, I(-3))));
  // The seller's and the buyer's ids are character ids too.
  EXPECT_FALSE(Send(188, Sub(23, I(-3) + W(40001) + W(3) + I(500))));
  EXPECT_FALSE(Send(188, Sub(30, I(-3) + I(5) + W(40001) + W(0) + Bt(0))));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(role.Money, 777u);
}

TEST_F(HouseCasesTest, BuyingStallListLimits) {
  // No entries: a new window opens with no orders.
  ASSERT_TRUE(Send(188, Sub(17)));
  ASSERT_NE(BuyingStallWindow, nullptr);
  EXPECT_EQ(BuyingStallWindow->SlotCount, 0);
  EXPECT_NE(BuyingStallWindow->Visible, 0);
  // CloseForm only queues the removal; the global becomes null once the queue has run. Without
  // this step the next list would meet the old window.
  Tqel_RegraterForm::CloseForm();
  handler.ApplyDeferred();
  ASSERT_EQ(BuyingStallWindow, nullptr);
  // A thirteenth order ends before the window is shown.
  std::string thirteen;
  // An order is a slot number, an item, a count and an amount. The slots run from 1 to 13, so the
  // last one is outside the stall's twelve.
  for (int i = 1; i <= 13; ++i) thirteen += Bt(i) + W(11001) + W(1) + I(10);
  EXPECT_FALSE(Send(188, Sub(17, thirteen)));
  // The failed message may or may not leave a window behind. If it does, the twelve valid orders
  // are in it but it was not shown, as showing is the last step.
  if (BuyingStallWindow != nullptr) {
    EXPECT_EQ(BuyingStallWindow->SlotCount, 12);
    EXPECT_EQ(BuyingStallWindow->Visible, 0);
  }
  // A refused order for a slot outside 1..12 ends before the money.
  Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
  handler.ApplyDeferred();
  ASSERT_TRUE(Send(188, Sub(17)));
  // The starting 40 differs from the 30 in the message, so a stored amount would be noticed. Slots
  // 13 and 0 test both ends of the range.
  role.Money = 40;
  EXPECT_FALSE(Send(188, Sub(18, Bt(2) + Bt(13) + W(11001) + W(1) + I(30))));
  EXPECT_EQ(role.Money, 40u);
  EXPECT_FALSE(Send(188, Sub(18, Bt(2) + Bt(0) + W(11001) + W(1) + I(30))));
  EXPECT_EQ(role.Money, 40u);
}

TEST_F(HouseCasesTest, BuyingOrderTakesItsCatalogueRowAndWithdrawalFreesIt) {
  ASSERT_TRUE(Send(188, Sub(17)));
  ASSERT_NE(BuyingStallWindow, nullptr);
  Tqel_RegraterForm& w = *BuyingStallWindow;
  w.ClearCatalogue();
  // The name is 12 bytes long to exceed the stall's limit of 10, and the count 3 and amount 9 are
  // old values that the accepted order has to overwrite.
  w.AddCatalogueEntry("abcdefghijkl", 11001, 100, 3, 9);
  w.AddCatalogueEntry("长剑", 11002, 50, 0, 0);
  // The accepted order marks this catalogue row, so the selection must be set before the answer
  // arrives.
  w.SelectedRow = 0;
  role.Money = 1000;
  // The message holds the slot 5, the count 4 and the money left, 600. The price is not sent: it
  // is worked out as 1000 - 600 = 400. The order goes into the first free place, Slots[0], and
  // keeps 5 as its slot number.
  ASSERT_TRUE(Send(188, Sub(18, Bt(1) + Bt(5) + W(11001) + W(4) + I(600))));
  ASSERT_EQ(w.SlotCount, 1);
  EXPECT_EQ(w.Slots[0].Name, "abcdefghij") << "cut to 10 bytes";
  EXPECT_EQ(w.Slots[0].SlotIndex, 5);
  EXPECT_EQ(w.Slots[0].Count, 4);
  EXPECT_EQ(w.Catalogue[0].InStall, 1);
  EXPECT_EQ(w.Catalogue[0].Count, 4);
  EXPECT_EQ(w.Catalogue[0].Amount, 400) << "the money before minus the money after";
  EXPECT_EQ(role.Money, 600u);
  // Withdrawn: the row of the item asked for loses its order.
  houses.WantedItemId = 11001;
  // The withdrawal names only the slot and the new money. The catalogue row is found through
  // WantedItemId, which must therefore hold the item set just above.
  ASSERT_TRUE(Send(188, Sub(19, Bt(5) + I(1000))));
  EXPECT_EQ(w.SlotCount, 0);
  EXPECT_EQ(w.Slots[0].ItemId, 0);
  EXPECT_EQ(w.Catalogue[0].InStall, 0);
  EXPECT_EQ(w.Catalogue[0].Count, 0);
  EXPECT_EQ(w.Catalogue[0].Amount, 0);
  EXPECT_EQ(role.Money, 1000u);
  // With no order left a withdrawal ends the handler before the money.
  EXPECT_FALSE(Send(188, Sub(19, Bt(5) + I(7))));
  // The 7 in the refused message was never stored.
  EXPECT_EQ(role.Money, 1000u);
}

// ---- the selling stall -------------------------------------------------------------

TEST_F(HouseCasesTest, SellingStallBusySoldAndFailedNotices) {
  role.Money = 1;
  ASSERT_TRUE(Send(188, Sub(25, I(kFriendId))));
  EXPECT_EQ(LastNotice(), "friend正在使用此摊位, 其他人不能使用");
  ASSERT_TRUE(Send(188, Sub(25, I(4242))));
  EXPECT_EQ(LastNotice(), "正在使用此摊位, 其他人不能使用");

  // Sold: the buyer, then every item name followed by a blank; the money.
  ASSERT_TRUE(Send(188, Sub(30, I(kFriendId) + I(880) + W(40001) + W(0) + Bt(0) + W(45001) + W(0) + Bt(0))));
  // The blank after the last name is part of the expected text, since the names are joined with a
  // blank behind each one.
  EXPECT_EQ(LastNotice(), "friend已成功向你买入药 锄头 ");
  EXPECT_EQ(role.Money, 880u);
  // A sale with no items is valid: the sentence ends after the verb and the money is still stored.
  ASSERT_TRUE(Send(188, Sub(30, I(4242) + I(5))));
  EXPECT_EQ(LastNotice(), "已成功向你买入");
  EXPECT_EQ(role.Money, 5u);
  // A thirteenth item ends before the notice and the money.
  std::string thirteen;
  // Twelve items are the limit. The money sent with them is 999, so the 5 checked below would
  // change if it were stored before the items are read.
  for (int i = 0; i < 13; ++i) thirteen += W(40001) + W(0) + Bt(0);
  log.Notices.clear();
  EXPECT_FALSE(Send(188, Sub(30, I(kFriendId) + I(999) + thirteen)));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(role.Money, 5u);

  // A visitor's purchase refused for lack of room; an index outside 1..30
  // ends the message.
  houses.CurOwnerId = kFriendId;
  // With an owner other than the player and no renter, the same list message opens the buyer's
  // window; with the player as owner it opens the keeper's, as the next test shows.
  houses.CurRenterId = 0;
  ASSERT_TRUE(Send(188, Sub(24, W(40001) + W(0) + Bt(0) + I(10))));
  ASSERT_NE(SellingStallBuyerWindow, nullptr);
  // Selected is set by hand so that the refusal has something to undo. The index in the message
  // counts from 1, so index 1 is Entries[0].
  SellingStallBuyerWindow->Entries[0].Selected = 1;
  ASSERT_TRUE(Send(188, Sub(29, Bt(2) + Bt(1) + W(40001) + W(0) + Bt(0))));
  EXPECT_EQ(LastNotice(), "你的物品太多放不下 交易失败");
  EXPECT_EQ(SellingStallBuyerWindow->Entries[0].Selected, 0);
  EXPECT_EQ(SellingStallBuyerWindow->Entries[0].ItemId, 40001) << "the item stays on the list";
  EXPECT_FALSE(Send(188, Sub(29, Bt(1) + Bt(31) + W(40001) + W(0) + Bt(0))));
  EXPECT_FALSE(Send(188, Sub(29, Bt(1) + Bt(0) + W(40001) + W(0) + Bt(0))));
}

TEST_F(HouseCasesTest, KeeperStallAddAndRemoveKeepTheListMetrics) {
  houses.CurOwnerId = kOwnId;
  houses.CurRenterId = 0;
  // The keeper's window opens even with nothing on sale, which gives the additions below an empty
  // list to count from.
  ASSERT_TRUE(Send(188, Sub(24)));
  ASSERT_NE(SellingStallKeeperWindow, nullptr);
  Tqel_ChandleryForm& keeper = *SellingStallKeeperWindow;
  EXPECT_EQ(houses.SaleCount, 0);
  // Put on sale: the first free entry, numbered by the new count.
  ASSERT_TRUE(Send(188, Sub(26, Bt(1) + Bt(0) + W(40001) + W(3) + Bt(4) + I(70))));
  EXPECT_EQ(houses.SaleCount, 1);
  EXPECT_EQ(keeper.Entries[0].ItemId, 40001);
  EXPECT_EQ(keeper.Entries[0].Name, "药");
  EXPECT_EQ(keeper.Entries[0].SecondKey, 3);
  EXPECT_EQ(keeper.Entries[0].Extra, 4);
  EXPECT_EQ(keeper.Entries[0].Price, 70);
  EXPECT_EQ(keeper.Entries[0].Used, 1);
  EXPECT_EQ(keeper.Entries[0].Position, 1);
  EXPECT_EQ(keeper.ListCount, 1);
  EXPECT_EQ(keeper.VisibleRows, 1);
  // Eleven more make twelve in all. The list counts every entry, but the visible rows stop at 10.
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(Send(188, Sub(26, Bt(1) + Bt(0) + W(45001) + W(i) + Bt(0) + I(5))));
  }
  EXPECT_EQ(houses.SaleCount, 12);
  EXPECT_EQ(keeper.ListCount, 12);
  EXPECT_EQ(keeper.VisibleRows, 10);
  // Removing index 30 or above moves nothing but still lowers the count.
  houses.SaleSlot = 30;
  // Row 2 is the last scroll position for twelve entries, 12 - 10. After the removal only eleven
  // are counted, so the top row has to move back to 11 - 10 = 1 or the view would run past the
  // end.
  keeper.TopRow = 2;
  ASSERT_TRUE(Send(188, Sub(27, std::string(6, '\0'))));
  EXPECT_EQ(houses.SaleCount, 11);
  EXPECT_EQ(keeper.TopRow, 1);
  EXPECT_EQ(keeper.ListCount, 11);
  EXPECT_EQ(keeper.Entries[0].ItemId, 40001);
  // The last entry keeps its position of 12, which confirms that no entry was shifted.
  EXPECT_EQ(keeper.Entries[11].Position, 12);
  // A failed setting shows its notice and adds nothing.
  ASSERT_TRUE(Send(188, Sub(26, Bt(2) + Bt(0) + W(40001) + W(3) + Bt(4) + I(70))));
  EXPECT_EQ(LastNotice(), "设置贩卖物品失败");
  EXPECT_EQ(houses.SaleCount, 11);
}

// ---- services ----------------------------------------------------------------------

TEST_F(HouseCasesTest, SafeBoxOwnedAndShortServiceMessages) {
  skills.HasSafeBox = 0;
  ASSERT_TRUE(Send(188, Sub(44)));
  EXPECT_EQ(skills.HasSafeBox, 1);
  role.Money = 30;
  // The sub-codes differ but the rule is the same: a message that is cut short or holds a negative
  // number fails before the notice and before the money.
  const std::string shortOnes[] = {Sub(40, I(5)), Sub(41, I(-5) + Bt(1)), Sub(42, Bt(2) + W(1)), Sub(45, Bt(1))};
  for (const auto& c : shortOnes) {
    log.Notices.clear();
    EXPECT_FALSE(Send(188, c)) << int(c[0]);
    EXPECT_TRUE(log.Notices.empty()) << int(c[0]);
    EXPECT_EQ(role.Money, 30u) << int(c[0]);
  }
}

// ---- contests: tournaments ----------------------------------------------------------

class ContestCasesTest : public ServiceMessageTest {
 protected:
  // The random source is fixed at 0 so that nothing the NPC list draws can vary between runs.
  // Screen and list are members, so the globals are valid for the whole test.
  ContestCasesTest() {
    BattleScreen = &screen;
    NpcList = &npcs;
    npcs.Random = [](uint32_t) { return 0u; };
  }
  // The screen pointer is cleared only if it still points at this fixture's own, so a value set
  // elsewhere is left alone. The race windows close through the deferred queue, which has to run
  // while the handler exists.
  ~ContestCasesTest() override {
    NpcList = nullptr;
    if (BattleScreen == &screen) BattleScreen = nullptr;
    CloseRaceWindows();
    handler.ApplyDeferred();
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // A fight with people slots 0..2 in use (slot 0 the own character).
  TBX_Fight& Fight(uint8_t kind = 13) {
    StartFight(kind);
    // Only three slots are filled, and both the limit and the high-water mark are set to match, so
    // the fight does not count empty slots as people.
    fight->FighterLimit = 3;
    fight->PeopleHighWater = 3;
    for (int i = 0; i < 3; ++i) {
      Human& h = fight->People[i];
      h.InUse = 1;
      // Slot 0 is the player, slot 1 is kFriendId and slot 2 is kFriendId + 1. Cases address
      // fighters by these ids.
      h.CharId = i == 0 ? kOwnId : kFriendId + i - 1;
      h.Number = h.CharId;
      h.Life = h.MaxLife = 1000;
      // The fighters are called "me", "p1" and "p2". A notice with "p1" instead of "friend"
      // therefore shows that the name came from the fight and not from the player list.
      h.ShortName.Set(i == 0 ? "me" : "p" + std::to_string(i));
    }
    return *fight;
  }
  // An NPC of the kind standing at (x, y), hidden.
  Tgk_NPC& Npc(uint16_t kind, int32_t x = 0, int32_t y = 0, uint16_t number = 1) {
    Tgk_NPC& n = *npcs.At(npcs.Add(number, kind, "npc"));
    n.X = n.HomeX = x;
    n.Y = n.HomeY = y;
    // NPCs start hidden so that a message that shows them makes a visible difference.
    n.Shown = 0;
    return n;
  }
  TBX screen;
  Tgk_NPCManager npcs;
};

TEST_F(ContestCasesTest, TournamentResultNotices) {
  const struct {
    std::string payload;
    const char* notice;
  } cases[] = {
      {Sub(3, Bt(0) + Bt(1)), "目前未办比赛或报名结束"},
      {Sub(3, Bt(0) + Bt(3)), "参赛名额已满"},
      {Sub(3, Bt(0) + Bt(4)), "已经报名过"},
      {Sub(4, Bt(0) + Bt(1)), "目前未办比赛或报名结束"},
      {Sub(4, Bt(0) + Bt(3)), "你未参加比赛"},
      {Sub(12, Bt(1)), "非报名时间"},
      {Sub(12, Bt(2)), "报名成功"},
      {Sub(12, Bt(3)), "报名额满"},
      {Sub(12, Bt(4)), "有队友已报过名"},
      {Sub(12, Bt(5)), "资格不符小队非五人"},
      {Sub(13, Bt(1)), "非报名时间"},
      {Sub(13, Bt(2)), "删除成功"},
      {Sub(13, Bt(3)), "找不到"},
      {Sub(9, W(1) + W(0) + W(0)), "目前未办比赛或报名结束"},
      {Sub(9, W(1) + W(2) + W(3)), "欲查询届数尚未举办"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send(169, c.payload)) << c.notice;
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // Codes without a notice, and sub-codes without a meaning.
  const std::string silent[] = {Sub(4, Bt(0) + Bt(4)), Sub(12, Bt(7)), Sub(13, Bt(5)), Sub(0), Sub(216, Bt(1)),
                                Sub(11, Bt(1))};
  // The code 216 would print as a negative number through a signed char, hence the cast to an
  // unsigned byte before the label is built.
  for (const auto& s : silent) {
    log.Notices.clear();
    ASSERT_TRUE(Send(169, s)) << int(static_cast<uint8_t>(s[0]));
    EXPECT_TRUE(log.Notices.empty()) << int(static_cast<uint8_t>(s[0]));
  }
  EXPECT_EQ(FactionHistoryWindow, nullptr);
  // The result is the second byte: one byte alone is cut short.
  EXPECT_FALSE(Send(169, Sub(3, Bt(2))));
}

TEST_F(ContestCasesTest, AfterATournamentFightTheRoleIsRestored) {
  // Two counters well apart, 3 and 27, stand for the row of status counters that the message
  // clears.
  role.StatusCounters[3] = 5;
  role.StatusCounters[27] = 2;
  ASSERT_TRUE(Send(169, Sub(10)));
  EXPECT_EQ(role.StatusCounters[3], 0);
  EXPECT_EQ(role.StatusCounters[27], 0);
}

TEST_F(ContestCasesTest, NpcTeamCountingLinesSayHowManyEditions) {
  // The message writes into an open window, so it is opened by name first. The numbers 3 and 4
  // then appear in the two lines.
  OpenRaceWindow("Tdov_NpcRaceForm");
  ASSERT_NE(NpcRaceWindow, nullptr);
  ASSERT_TRUE(Send(169, Sub(20, W(3) + W(4))));
  EXPECT_EQ(NpcRaceWindow->Lines, (std::vector<std::string>{"已经办 3几届", "  第4几届"}));
}

// ---- contests: event fights ---------------------------------------------------------

TEST_F(ContestCasesTest, FlagHoldersAndCampScores) {
  // Camp scores reach the battle screen with no fight.
  ASSERT_TRUE(Send(169, Sub(32, I(12) + I(34))));
  EXPECT_EQ(screen.ScoreA, 12);
  EXPECT_EQ(screen.ScoreB, 34);
  EXPECT_FALSE(Send(169, Sub(32, I(1))));
  // Flag holders: flags 1 and 2 are stored, other numbers skipped.
  StartFight(11);
  // The message is a row of pairs, a holder's id and a flag number, in any order: 501 takes flag
  // 2, 502 with flag 3 is skipped without ending the message, and 503 takes flag 1.
  ASSERT_TRUE(Send(169, Sub(27, I(501) + Bt(2) + I(502) + Bt(3) + I(503) + Bt(1))));
  EXPECT_EQ(fight->GoalHolder1, 503);
  EXPECT_EQ(fight->GoalHolder2, 501);
  // Id 0 sets a flag free. The other flag is not named in the message and keeps its holder.
  ASSERT_TRUE(Send(169, Sub(27, I(0) + Bt(1))));
  EXPECT_EQ(fight->GoalHolder1, 0);
  EXPECT_EQ(fight->GoalHolder2, 501);
}

TEST_F(ContestCasesTest, PoisonKindsCountDownFromFour) {
  // The tables are global, so they are copied and put back at the end. Each kind reads the text
  // one place below its number, so kind 28 uses entry 27 and kind 20 of sub-code 43 uses entry 19.
  const TextTable<36> savedHeroes = HeroTableArts;
  const TextTable<23> savedArts = ArtNameTable;
  HeroTableArts[27] = "甲", HeroTableArts[28] = "乙", HeroTableArts[30] = "丙", HeroTableArts[31] = "丁";
  ArtNameTable[19] = "戊", ArtNameTable[20] = "己";
  TBX_Fight& f = Fight();
  const struct {
    int sub;
    uint8_t kind;
    const char* countdown;
    const char* notice;
  } cases[] = {
      {31, 28, "4", "p1中了甲"}, {31, 29, "3", "p1中了乙"}, {31, 31, "2", "p1中了丙"},
      {31, 32, "1", "p1中了丁"}, {43, 20, "4", "p1中了戊"}, {43, 21, "3", "p1中了己"},
  };
  for (const auto& c : cases) {
    // The mark is reset for each row; otherwise the 200 of the row before would satisfy the check.
    f.People[1].PoisonMark = 0;
    ASSERT_TRUE(Send(169, Sub(c.sub, I(kFriendId) + Bt(c.kind)))) << c.notice;
    ASSERT_TRUE(f.PoisonTimer.has_value()) << c.notice;
    EXPECT_EQ(f.PoisonTimer->Text, c.countdown) << c.notice;
    EXPECT_EQ(f.People[1].PoisonMark, 200) << c.notice;
    EXPECT_EQ(f.People[1].PoisonValue, 200) << c.notice;
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // Kinds outside the table leave the fighter and the countdown alone.
  log.Notices.clear();
  f.People[1].PoisonMark = 0;
  // Kind 30 falls in a gap of sub-code 31, and 20 belongs only to sub-code 43, as 28 does to 31.
  // Two pairs in one message show that an unknown kind does not stop the reading.
  ASSERT_TRUE(Send(169, Sub(31, I(kFriendId) + Bt(30) + I(kFriendId) + Bt(20))));
  ASSERT_TRUE(Send(169, Sub(43, I(kFriendId) + Bt(28))));
  EXPECT_EQ(f.People[1].PoisonMark, 0);
  // The countdown still shows the "3" that the last row of the table, kind 21, left there.
  EXPECT_EQ(f.PoisonTimer->Text, "3");
  EXPECT_TRUE(log.Notices.empty());
  // 43 kind 0 clears as 31 does.
  ASSERT_TRUE(Send(169, Sub(43, I(kFriendId) + Bt(0))));
  EXPECT_FALSE(f.PoisonTimer.has_value());
  EXPECT_EQ(LastNotice(), "p1中毒状态已解除");
  HeroTableArts = savedHeroes;
  ArtNameTable = savedArts;
}

TEST_F(ContestCasesTest, SingleBlocksSpecialStatesAndLabels) {
  TBX_Fight& f = Fight();
  // 26: op 1 blocks the cell (column, row), op 0 clears it, others nothing.
  f.RedrawField = 0;
  ASSERT_TRUE(Send(169, Sub(26, Bt(1) + W(7) + W(9))));
  // The message gives the column first, 7 and then 9, while Cell takes the row first. Swapped
  // arguments would mark a different cell.
  EXPECT_EQ(f.Cell(9, 7).CellItem, 40941);
  EXPECT_EQ(f.RedrawField, 1);
  // The second item is filled by hand to show that op 2 leaves the cell as it is and op 0 empties
  // both fields.
  f.Cell(9, 7).CellItem2 = 3;
  ASSERT_TRUE(Send(169, Sub(26, Bt(2) + W(7) + W(9))));
  EXPECT_EQ(f.Cell(9, 7).CellItem, 40941);
  ASSERT_TRUE(Send(169, Sub(26, Bt(0) + W(7) + W(9))));
  EXPECT_EQ(f.Cell(9, 7).CellItem, 0);
  EXPECT_EQ(f.Cell(9, 7).CellItem2, 0);
  EXPECT_FALSE(Send(169, Sub(26, Bt(1) + W(251) + W(0)))) << "a cell off the grid";

  // 45 kind 2 resets the second special state's point.
  f.People[2].SpecialX = 4, f.People[2].SpecialY = 5;
  // kFriendId + 1 is the fighter in slot 2. The point is set beforehand so that its reset can be
  // seen.
  ASSERT_TRUE(Send(169, Sub(45, I(kFriendId + 1) + Bt(2))));
  EXPECT_EQ(f.People[2].SpecialB, 1);
  EXPECT_EQ(f.People[2].SpecialX, 0);
  EXPECT_EQ(f.People[2].SpecialY, 0);
  EXPECT_EQ(f.People[2].SpecialA, 0);

  // 191 never labels an id of 100,000,000 or above.
  f.People[1].CharId = 100000000;
  // 100,000,000 is the first id refused. The fighter was given that id, so the lookup would
  // succeed and only the limit keeps the label off.
  ASSERT_TRUE(Send(169, Sub(191, I(100000000) + Bt(1))));
  EXPECT_EQ(f.People[1].LabelShown, 0);
  // The id is put back because the next message looks the fighter up by it.
  f.People[1].CharId = kFriendId;
  ASSERT_TRUE(Send(169, Sub(191, I(kFriendId) + Bt(8))));
  EXPECT_EQ(f.People[1].LabelShown, 1);
  EXPECT_EQ(f.People[1].LabelText.Str(), "恢复");
}

TEST_F(ContestCasesTest, TrapCellsClearWithoutAFight) {
  CurrentFight = nullptr;
  role.TrapGrid[3][4].Value = 6;
  role.TrapGrid[3][4].State = 2;
  // The two bytes are the first and second index of the grid. Both fields of the cell must go to
  // 0, and no fight is needed because the grid belongs to the role.
  ASSERT_TRUE(Send(169, Sub(57, Bt(3) + Bt(4))));
  EXPECT_EQ(role.TrapGrid[3][4].Value, 0);
  EXPECT_EQ(role.TrapGrid[3][4].State, 0);
  role.TrapGrid[150][0].Value = 6;
  role.TrapGrid[150][0].State = 2;
  // An index of 150 does not fit a signed byte, so this cell is reached only if the byte is read
  // as unsigned.
  ASSERT_TRUE(Send(169, Sub(60, Bt(150) + Bt(0))));
  EXPECT_EQ(role.TrapGrid[150][0].Value, 0);
  EXPECT_EQ(role.TrapGrid[150][0].State, 0);
  // 55 without a fight still sets the cell's value.
  ASSERT_TRUE(Send(169, Sub(55, I(kFriendId) + Bt(1) + Bt(2) + Bt(9))));
  EXPECT_EQ(role.TrapGrid[1][2].Value, 9);
}

// ---- contests: sparring answers, rings and summons ---------------------------------

TEST_F(ContestCasesTest, AnswerNoticesByCodeAndTheirStyles) {
  // The last column is the style of the line: consent to the rings and a declined summons use 2,
  // the others 0. For sparring an unknown id still gives a sentence without a name.
  const struct {
    std::string payload;
    const char* notice;
    int kind;
  } cases[] = {
      {Sub(34, I(kFriendId) + Bt(3)), "friend切磋叫战开关关闭", 0},
      {Sub(36, I(kFriendId) + Bt(8)), "friend取消比武", 0},
      {Sub(34, I(4242) + Bt(1)), "不同意切磋", 0},
      {Sub(91, I(kFriendId) + Bt(1)), "『friend』同意收下你的对戒", 2},
      {Sub(93, I(kFriendId) + Bt(2)), "『friend』不同意被召唤", 2},
      {Sub(93, I(kFriendId) + Bt(4)), "场景位置不对", 0},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send(169, c.payload)) << c.notice;
    // Exactly one line is expected, so a message that also wrote a second notice would fail here.
    ASSERT_EQ(log.Notices.size(), 1u) << c.notice;
    EXPECT_EQ(log.Notices.back().Text, c.notice);
    EXPECT_EQ(log.Notices.back().Kind, c.kind) << c.notice;
  }
  // Rings and summons answer only for a known player; unknown codes say
  // nothing.
  const std::string silent[] = {Sub(91, I(4242) + Bt(1)), Sub(93, I(4242) + Bt(2)), Sub(91, I(kFriendId) + Bt(3)),
                                Sub(93, I(kFriendId) + Bt(1)), Sub(34, I(kFriendId) + Bt(10))};
  for (const auto& c : silent) {
    log.Notices.clear();
    ASSERT_TRUE(Send(169, c)) << int(c[0]);
    EXPECT_TRUE(log.Notices.empty()) << int(c[0]) << ": " << LastNotice();
  }
}

// ---- contests: horse races ------------------------------------------------------------

TEST_F(ContestCasesTest, RaceStateBytesAndSpeedChanges) {
  ASSERT_TRUE(Send(169, Sub(82, Bt(5))));
  EXPECT_EQ(role.SprintReady, 5);
  // The sprint is switched on first, so that the start of a race can be seen to end it.
  role.Sprinting = 1;
  ASSERT_TRUE(Send(169, Sub(83, Bt(9))));
  EXPECT_EQ(role.RaceValue, 9);
  EXPECT_EQ(role.InRace, 1);
  EXPECT_EQ(role.RaceFlag1, 1);
  EXPECT_EQ(role.RaceFlag2, 1);
  EXPECT_EQ(role.Sprinting, 0);

  // The field: the own rider and six NPC horses; the attribute stays below 300.
  role.Attr88 = 299;
  // Each rider is an id followed by two bytes, the first being the speed that later changes are
  // compared with. The player starts at 20.
  std::string field = I(kOwnId) + Bt(20) + Bt(2);
  for (int k = 2; k <= 7; ++k) field += I(100000000 + k) + Bt(10) + Bt(1);
  ASSERT_TRUE(Send(169, Sub(81, field)));
  EXPECT_EQ(role.Attr88, 299);
  EXPECT_EQ(role.RaceSlots[1].Rank, 1);
  // The id of an NPC horse is not stored as sent: the seventh record carries 100000007 and the
  // slot holds 100020708.
  EXPECT_EQ(role.RaceSlots[7].RiderId, 100020708);
  // A slower own speed and then a faster one.
  role.SprintReady = 1;
  // 10 is below the 20 of the field, so the line speaks of normal speed and the ready sprint is
  // kept. The 21 that follows is above 10, which starts the sprint and uses it up.
  ASSERT_TRUE(Send(169, Sub(84, I(kOwnId) + Bt(10))));
  EXPECT_EQ(LastNotice(), "me恢复一般速度");
  EXPECT_EQ(role.Sprinting, 0);
  EXPECT_EQ(role.SprintReady, 1);
  ASSERT_TRUE(Send(169, Sub(84, I(kOwnId) + Bt(21))));
  EXPECT_EQ(LastNotice(), "me加速冲刺");
  EXPECT_EQ(role.Sprinting, 1);
  EXPECT_EQ(role.SprintReady, 0);
  // An NPC horse changes nothing.
  log.Notices.clear();
  ASSERT_TRUE(Send(169, Sub(84, I(100000002) + Bt(30))));
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(ContestCasesTest, RaceLeadersByNameAndRank) {
  // The name table is global, so its entry is saved and restored. The horse's id 100000001 leads
  // to entry 1.
  const std::string saved = HeroTableNames[1];
  HeroTableNames[1] = "乙";
  // A player by name, an NPC horse by the hero of its place, an unknown id
  // with nothing after its number; rank 8 shows no rank.
  ASSERT_TRUE(Send(169, Sub(85, I(kFriendId) + I(100000001) + I(4242) + Bt(8))));
  EXPECT_EQ(LastNotice(), "赛马目前领先名次: 1.friend 2.乙 3.");
  // With a rank from 1 to 7 the player's own place is the last notice, after the line with the
  // leaders, which is why LastNotice no longer returns the leaders.
  ASSERT_TRUE(Send(169, Sub(85, I(kFriendId) + I(kFriendId) + I(kFriendId) + Bt(1))));
  EXPECT_EQ(LastNotice(), "您目前排名第一");
  EXPECT_EQ(log.Notices.back().Kind, 2);
  ASSERT_TRUE(Send(169, Sub(85, I(kFriendId) + I(kFriendId) + I(kFriendId) + Bt(7))));
  EXPECT_EQ(LastNotice(), "您目前排名第七");
  HeroTableNames[1] = saved;
}

// ---- contests: event switches and switched NPCs -------------------------------------

TEST_F(ContestCasesTest, EventSwitchesAndCounterValues) {
  const struct {
    uint8_t value;
    uint8_t one, two;
  } cases[] = {{1, 1, 0}, {3, 1, 1}, {2, 0, 1}, {4, 0, 0}, {5, 0, 0}};
  // The order of the rows makes the switches go off as well as on: 3 sets both, 2 then has to
  // clear the first and 4 the second.
  for (const auto& c : cases) {
    ASSERT_TRUE(Send(169, Sub(47, Bt(c.value))));
    EXPECT_EQ(stage.EventSwitch1, c.one) << int(c.value);
    EXPECT_EQ(stage.EventSwitch2, c.two) << int(c.value);
  }
  ASSERT_TRUE(Send(169, Sub(102, W(777))));
  EXPECT_EQ(bar.CounterCount, 777);
  ASSERT_TRUE(Send(169, Sub(103, Bt(4) + Bt(1))));
  EXPECT_EQ(bar.CounterMode, 4);
  EXPECT_EQ(bar.CounterOn, 1);

  // 99 sets the own event flag and, on map 15000, shows its NPC by it.
  Tgk_NPC& lamp = Npc(40210);
  // The NPC reacts only on this map, so the map is set before the first message. Value 2 clears
  // the flag and hides the NPC again.
  Own().MapNumber = 15000;
  ASSERT_TRUE(Send(169, Sub(99, Bt(1))));
  EXPECT_EQ(Own().EventFlag, 1);
  EXPECT_EQ(lamp.Shown, 1);
  ASSERT_TRUE(Send(169, Sub(99, Bt(2))));
  EXPECT_EQ(Own().EventFlag, 0);
  EXPECT_EQ(lamp.Shown, 0);
}

TEST_F(ContestCasesTest, SwitchedNpcsShowOnlyOnTheirMap) {
  const struct {
    int sub;
    size_t sw;
    uint16_t map, kind;
  } cases[] = {{183, 1, 66, 60913}, {198, 3, 3300, 60935}, {203, 4, 2800, 60967}, {205, 5, 1300, 60983}};
  for (const auto& c : cases) {
    Tgk_NPC& n = Npc(c.kind);
    Own().MapNumber = 1;
    // On another map the switch is remembered but the NPC stays hidden.
    ASSERT_TRUE(Send(169, Sub(c.sub, Bt(1))));
    EXPECT_EQ(command.NpcSwitch[c.sw], 1) << c.sub;
    EXPECT_EQ(n.Shown, 0) << c.sub << ": another map";
    Own().MapNumber = c.map;
    // The 7 does not change the switch, yet the NPC now appears: each message applies the stored
    // switch again to the map the player is on.
    ASSERT_TRUE(Send(169, Sub(c.sub, Bt(7))));
    EXPECT_EQ(command.NpcSwitch[c.sw], 1) << c.sub << ": another value leaves the switch";
    EXPECT_EQ(n.Shown, 1) << c.sub;
    ASSERT_TRUE(Send(169, Sub(c.sub, Bt(2))));
    EXPECT_EQ(command.NpcSwitch[c.sw], 0) << c.sub;
    EXPECT_EQ(n.Shown, 0) << c.sub;
  }
  // 174: the statue stage and its statue on map 2806.
  Tgk_NPC& wrong = Npc(41271, 0, 0, 8);
  // Both NPCs are of the same kind and differ in their number; only number 7 may appear. The wrong
  // one is added first, so a search by kind alone would pick it.
  Tgk_NPC& statue = Npc(41271, 0, 0, 7);
  Own().MapNumber = 2806;
  ASSERT_TRUE(Send(169, Sub(174, Bt(3))));
  EXPECT_EQ(bar.StatueStage, 3);
  EXPECT_EQ(statue.Shown, 1);
  EXPECT_EQ(wrong.Shown, 0);
  ASSERT_TRUE(Send(169, Sub(174, Bt(8))));
  EXPECT_EQ(bar.StatueStage, 3) << "stages 1..7 only";
}

// ---- contests: control-bar panels ------------------------------------------------------

TEST_F(ContestCasesTest, PanelValuesBoardListsAndBossNotices) {
  ASSERT_TRUE(Send(169, Sub(110, I(5) + I(9) + I(3) + Bt(2) + Bt(1) + Bt(0))));
  EXPECT_EQ(bar.DamageValue, 5u);
  EXPECT_EQ(bar.DamageMax, 9u);
  EXPECT_EQ(bar.AttributeValue, 3u);
  EXPECT_EQ(bar.ExtraState, 2);
  EXPECT_TRUE(bar.ItemOptionA);
  EXPECT_FALSE(bar.ItemOptionB);
  // Only the value 1 switches an option on. The 2 turns option A off, and the two swap places
  // compared with the message before.
  ASSERT_TRUE(Send(169, Sub(111, Bt(2) + Bt(1))));
  EXPECT_FALSE(bar.ItemOptionA);
  EXPECT_TRUE(bar.ItemOptionB);
  // 65535 is included to show that the values are kept as unsigned 16-bit numbers.
  ASSERT_TRUE(Send(169, Sub(116, W(1) + W(2) + W(65535))));
  EXPECT_EQ(command.EventValues, (std::array<uint16_t, 3>{1, 2, 65535}));
  ASSERT_TRUE(Send(169, Sub(117, Bt(4))));
  ASSERT_TRUE(Send(169, Sub(121, Bt(5))));
  ASSERT_TRUE(Send(169, Sub(122, Bt(6))));
  ASSERT_TRUE(Send(169, Sub(123, W(4000))));
  EXPECT_EQ(bar.PanelByte, 4);
  EXPECT_EQ(bar.BoardByte1, 5);
  EXPECT_EQ(bar.BoardByte2, 6);
  EXPECT_EQ(bar.BoardValue, 4000);

  // 127 empties lists A and C and adds to B; 129 empties B and stops.
  ASSERT_TRUE(Send(169, Sub(125, Bt(1) + Bt(2))));
  // Lists A and C are filled first so that their emptying by 127 can be observed.
  ASSERT_TRUE(Send(169, Sub(128, Bt(3) + Bt(4))));
  ASSERT_TRUE(Send(169, Sub(127, Bt(5) + Bt(6))));
  EXPECT_EQ(bar.MarkListA[0].A, 0);
  EXPECT_EQ(bar.MarkListC[0].A, 0);
  EXPECT_EQ(bar.MarkListB[0].A, 5);
  EXPECT_EQ(bar.MarkListB[0].B, 6);
  EXPECT_EQ(bar.MarkListB[0].Set, 1);
  bar.BoardActive = 1;
  // The clock is set to a known time before the message, as the handler stores the current time
  // with the change.
  At(4321);
  ASSERT_TRUE(Send(169, Sub(129)));
  EXPECT_EQ(bar.MarkListB[0].A, 0);
  EXPECT_EQ(bar.BoardActive, 0);
  EXPECT_EQ(bar.BoardTime, 4321u);
  // A second, later time keeps the two stamps apart: BoardTime holds 4321 and BoardTime2 holds
  // 5000.
  At(5000);
  ASSERT_TRUE(Send(169, Sub(138)));
  EXPECT_EQ(bar.BoardTime2, 5000u);
  // 137 replaces list D, mode 2 on both.
  ASSERT_TRUE(Send(169, Sub(134, Bt(1) + Bt(1) + Bt(2) + Bt(2))));
  // The message before filled two places of list D and this one fills only the first, so the empty
  // second place shows that the list was replaced and not added to.
  ASSERT_TRUE(Send(169, Sub(137, Bt(7) + Bt(8))));
  EXPECT_EQ(bar.MarkListD[0].A, 7);
  EXPECT_EQ(bar.MarkListD[1].A, 0);
  EXPECT_EQ(bar.BossMode, 2);
  EXPECT_EQ(bar.BossMode2, 2);
  EXPECT_EQ(bar.BossListTime, 5000u);
  // The announcements, each its own text.
  const TextTable<7> savedBoss = BossAnnouncements;
  const char* texts[] = {"一", "二", "三", "四", "五", "六", "七"};
  // Seven different texts are put in, so a message that picked a neighbouring entry would be
  // noticed. Message 136 takes the third text and 141 the fifth.
  for (size_t i = 0; i < 7; ++i) BossAnnouncements[i] = texts[i];
  const struct {
    int sub;
    const char* text;
  } boss[] = {{133, "一"}, {136, "三"}, {140, "四"}, {141, "五"}};
  for (const auto& b : boss) {
    bar.BossShow = 0;
    bar.BossText.clear();
    // The time depends on the sub-code, 6133 for 133, so a stamp left by an earlier announcement
    // cannot match.
    At(6000u + static_cast<uint32_t>(b.sub));
    ASSERT_TRUE(Send(169, Sub(b.sub))) << b.sub;
    EXPECT_EQ(bar.BossShow, 2) << b.sub;
    EXPECT_EQ(bar.BossText, b.text) << b.sub;
    EXPECT_EQ(bar.BossTime, 6000u + static_cast<uint32_t>(b.sub)) << b.sub;
  }
  BossAnnouncements = savedBoss;
  const struct {
    int sub;
    const char* notice;
  } notices[] = {{142, "玄武施展气疗术"},     {143, "朱雀施展重生术"}, {145, "青龙施展金钟铁甲"},
                 {146, "麒麟施展定身术"},     {147, "风怪无敌开始"},   {148, "风怪无敌时间结束"}};
  for (const auto& n : notices) {
    ASSERT_TRUE(Send(169, Sub(n.sub))) << n.sub;
    EXPECT_EQ(LastNotice(), n.notice);
    EXPECT_EQ(log.Notices.back().Kind, 1) << n.sub;
  }
  // For these two only the number of lines and their style are checked, not the wording.
  for (int sub : {181, 182}) {
    log.Notices.clear();
    ASSERT_TRUE(Send(169, Sub(sub))) << sub;
    ASSERT_EQ(log.Notices.size(), 1u) << sub;
    EXPECT_EQ(log.Notices.back().Kind, 1) << sub;
  }
}

}  // namespace
