// Type 188: the houses of a housing district and its scene elements, the own
// houses, doors, permissions and signboards, renting, plot sales and taxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/dov_kdraw.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_permitfrilistform.h"
#include "features/housing/qel_pickupform.h"
#include "features/housing/qel_tradeansform.h"
#include "features/housing/houses/house_plot_table.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "windows/vy_mercenaryform.h"
#include "service_message_fixture.h"

namespace {

class EstateTest : public ServiceMessageTest {
 protected:
  EstateTest() {
    HouseState = &houses;
    // The layout a game stage made before lives on after the test.
    savedLayout = HomeLayout;
    HomeLayout = &home;
    scene.SceneKind = 1;
    Tqel_homeHandle::SetPlotAddressTable(GameHousePlotRows());
  }
  ~EstateTest() override {
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    HouseState = nullptr;
    HomeLayout = savedLayout;
  }
  TDOV_KDraw* savedLayout = nullptr;
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // The defaults describe a built house on plot 1, so a test sets only what matters to it. The
  // owner is signed because a test sends a negative one.
  struct Wire {
    int32_t owner = 1;
    uint8_t plot = 1, style = 1, door1 = 1, door2 = 1, sign = 0;
    std::string name = "柳青";
  };
  // A record is always 30 bytes: two 4-byte numbers, five single bytes, and a name field of one
  // length byte and 16 bytes padded with zeros. Names must fit in 16 bytes; a longer one would
  // stretch the record and shift those after it.
  static std::string Record(const Wire& w) {
    std::string name(17, '\0');
    name[0] = static_cast<char>(w.name.size());
    name.replace(1, w.name.size(), w.name);
    return I(static_cast<uint32_t>(w.owner)) + I(0) + Bt(w.plot) + Bt(w.style) + Bt(w.door1) + Bt(w.door2) +
           Bt(w.sign) + name;
  }
  // Returns the live table, not a copy, so a test can clear it, and must copy it to compare before
  // and after.
  std::vector<int32_t>& Table() { return stage.SceneElementStates; }

  Tqel_homeHandle houses;
  TDOV_KDraw home;
};

// Each plot has two maps, one per floor, and each district a block of 100: 21003 plot 7 gives
// 23001 + 3 * 100 + (7 - 1) * 2 = 23313. The 22000 districts start from 24001. A plot number
// outside the district falls back to its first map, and a map that is no district adds no base, so
// plot 3 gives 5.
TEST_F(EstateTest, InteriorMaps) {
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(21003, 7), 23313);
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(22006, 22), 24643);
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(21000, 0), 23001);
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(21000, 24), 23001);
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(1000, 3), 5);
}

TEST_F(EstateTest, DistrictListSetsTheHousesAndTheirElements) {
  Wire a;
  a.plot = 1, a.style = 3, a.door1 = 2, a.sign = 4;
  Wire b;
  b.plot = 5, b.style = 0, b.door1 = 1, b.name = "[[[1]]]空地";
  // The four bytes of "rest" are too short for a record. They are left over without failing the
  // message or adding a house.
  ASSERT_TRUE(Send(188, Sub(16, W(21005) + Record(a) + Record(b) + "rest")));
  ASSERT_EQ(houses.Houses.size(), 2u);
  EXPECT_EQ(houses.Houses[0].SignName, "柳青") << "the whole length-prefixed name";
  EXPECT_EQ(houses.Houses[1].SignName, "空地") << "markup is stripped";
  EXPECT_EQ(houses.Houses[0].HouseMaps[0], 23501);
  // The upper floor is the map right after the lower one.
  EXPECT_EQ(houses.Houses[0].HouseMaps[1], 23502);
  ASSERT_EQ(Table().size(), 100u);
  EXPECT_EQ(Table()[0], 2100203);
  EXPECT_EQ(Table()[3], 2100603);
  // A signboard picture is 21030 plus the sign number, here 4.
  EXPECT_EQ(Table()[8], 21034);
  EXPECT_EQ(Table()[20], 2000000 + 3000000 + 100000) << "an empty plot's building is above the pictures";
  // The empty plot has no door to show, and 5 is the value of an element that is gone.
  EXPECT_EQ(Table()[21], 5);
  EXPECT_EQ(Table()[2], 2) << "a fixed element";
  EXPECT_EQ(Table()[1], 5);
  // A picture number in the table becomes the element's name with state 1, while a small value
  // such as the 5 of the next element is passed on as the state itself.
  EXPECT_EQ(sceneMap.Element(3, 0).Name, "2100203");
  EXPECT_EQ(sceneMap.Element(3, 0).State, 1);
  EXPECT_EQ(sceneMap.Element(3, 1).State, 5);

  // No records: the list empties and the table is reset, all houses gone.
  ASSERT_TRUE(Send(188, Sub(16, W(21005))));
  EXPECT_TRUE(houses.Houses.empty());
  EXPECT_EQ(Table()[0], 5);
  // The reset does not set everything to 5: fixed elements keep their own value whether or not any
  // house stands.
  EXPECT_EQ(Table()[2], 2);
  EXPECT_EQ(sceneMap.Element(3, 0).State, 5);
}

// House names are drawn over the map: markup, broken double-byte
// characters and control bytes go, in a whole list and in one plot's
// record alike.
TEST_F(EstateTest, HouseNamesLoseMarkupAndBrokenCharacters) {
  // In the first name 0x80 opens no valid character, 0x01 is a control byte and the last 0xC4 has
  // no second byte, so only "ab" and the pair C4 E3 stay. In the third, 0x30 cannot be a second
  // byte: 0xC4 goes alone and the "0" after it is kept.
  const struct {
    std::string sent;
    std::string kept;
  } cases[] = {
      {"ab\x80\xC4\xE3\x01\xC4", "ab\xC4\xE3"},
      {"[[[2]]]\xC4\xE3\x7F", "\xC4\xE3"},
      {"\xFF\xC4\x30x", "0x"},
  };
  for (const auto& c : cases) {
    Wire w;
    w.plot = 6, w.name = c.sent;
    ASSERT_TRUE(Send(188, Sub(16, W(21000) + Record(w))));
    ASSERT_EQ(houses.Houses.size(), 1u);
    EXPECT_EQ(houses.Houses[0].SignName, c.kept);
    // Plot 7 is not in the list yet, so the single-plot message appends it and sends the name
    // through that path too.
    w.plot = 7;
    ASSERT_TRUE(Send(188, Sub(34, W(21000) + Record(w))));
    ASSERT_EQ(houses.Houses.size(), 2u);
    EXPECT_EQ(houses.Houses[1].SignName, c.kept) << "an appended plot";
  }
}

TEST_F(EstateTest, SecondDistrictsAndPlotThirteen) {
  const struct {
    uint8_t style;
    uint8_t door;
    int32_t building, doorValue;
  } cases[] = {{1, 2, 2200806, 2200606}, {4, 2, 2200806, 2200606}, {0, 1, 5200806, 5200606}};
  for (const auto& c : cases) {
    Wire w;
    w.plot = 13, w.style = c.style, w.door1 = c.door, w.sign = 2;
    ASSERT_TRUE(Send(188, Sub(16, W(22003) + Record(w))));
    // Districts from 22000 have a table of their own size, 87 elements against the 100 of the
    // 21000 ones, so an index means different things in each.
    ASSERT_EQ(Table().size(), 87u);
    EXPECT_EQ(Table()[1], c.building) << int(c.style);
    EXPECT_EQ(Table()[4], c.doorValue) << int(c.style);
    EXPECT_EQ(Table()[2], 21032);
  }
  Wire w;
  w.plot = 15, w.style = 12, w.door1 = 2;
  ASSERT_TRUE(Send(188, Sub(16, W(22000) + Record(w))));
  EXPECT_EQ(Table()[15], 2200701);
  EXPECT_EQ(Table()[17], 2200601);
  EXPECT_EQ(Table()[16], 5);
}

// Subtype 34 carries one record and finds its house by plot number. Owner 0 means the plot has no
// owner any more. The steps build on each other, so their order matters.
TEST_F(EstateTest, OnePlotChanges) {
  Wire a;
  a.plot = 2;
  Wire b;
  b.plot = 3;
  ASSERT_TRUE(Send(188, Sub(16, W(21001) + Record(a) + Record(b))));
  // Owner 0 for an unlisted plot: the list stays, the plot's elements are
  // still recomputed.
  Wire gone;
  gone.owner = 0, gone.plot = 9, gone.style = 2, gone.door1 = 2;
  ASSERT_TRUE(Send(188, Sub(34, W(21001) + Record(gone))));
  EXPECT_EQ(houses.Houses.size(), 2u);
  EXPECT_EQ(Table()[50], 2100002);
  EXPECT_EQ(sceneMap.Element(3, 50).Name, "2100002");
  // Replaced whole, appended, removed.
  Wire renamed = a;
  renamed.name = "新主人";
  ASSERT_TRUE(Send(188, Sub(34, W(21001) + Record(renamed))));
  // A listed plot is overwritten in its old place, while an unlisted one goes to the end, so
  // positions stay stable until something is removed.
  EXPECT_EQ(houses.Houses[0].SignName, "新主人");
  Wire added;
  added.plot = 7, added.name = "来客";
  ASSERT_TRUE(Send(188, Sub(34, W(21001) + Record(added))));
  ASSERT_EQ(houses.Houses.size(), 3u);
  EXPECT_EQ(houses.Houses[2].SignName, "来客");
  Wire sold = a;
  sold.owner = 0;
  ASSERT_TRUE(Send(188, Sub(34, W(21001) + Record(sold))));
  ASSERT_EQ(houses.Houses.size(), 2u);
  // Removing the first house moves the others up, so an index into Houses kept from before may now
  // name another plot.
  EXPECT_EQ(houses.Houses[0].PlotNo, 3);
  // A plot outside the district's tables joins the list all the same.
  Wire outside;
  outside.plot = 24;
  ASSERT_TRUE(Send(188, Sub(34, W(21001) + Record(outside))));
  ASSERT_EQ(houses.Houses.size(), 3u);
  EXPECT_EQ(houses.Houses[2].PlotNo, 24);
  // A negative id on the scene map ends before the table changes.
  Wire bad;
  bad.owner = -4, bad.plot = 1, bad.style = 5;
  // Has to be a copy: Table() returns a reference, and comparing that with itself would prove
  // nothing.
  const std::vector<int32_t> before = Table();
  EXPECT_FALSE(Send(188, Sub(34, W(21001) + Record(bad))));
  EXPECT_EQ(Table(), before);
}

// The list is updated before the element table is looked up. A false result therefore does not
// mean that the message had no effect.
TEST_F(EstateTest, PlotChangeOnADistrictWithoutTableRefreshesNothing) {
  Table().clear();
  Wire w;
  w.plot = 1, w.style = 3, w.door1 = 2, w.sign = 4;
  EXPECT_FALSE(Send(188, Sub(34, W(21005) + Record(w)))) << "no element table of this district";
  EXPECT_TRUE(Table().empty());
  EXPECT_EQ(houses.Houses.size(), 1u) << "the house list changes first";
}

TEST_F(EstateTest, HomeDoors) {
  Wire w;
  w.plot = 4, w.door2 = 2;
  scene.SceneKind = 0;
  ASSERT_TRUE(Send(188, Sub(16, W(21002) + Record(w))));
  scene.SceneKind = 8;
  // Map 23207 is 23001 + 200 + (4 - 1) * 2, the lower floor of plot 4 in district 21002; 23208 is
  // the floor above.
  scene.MapNumber = 23207;  // plot 4, floor 1
  // Door messages here carry no plot number. They change the house chosen by the current map, so
  // it has to be selected first.
  houses.SelectHouseOfMap();
  ASSERT_EQ(houses.CurIndex, 0);
  ASSERT_TRUE(Send(188, Sub(10, W(0) + Bt(1))));
  EXPECT_EQ(houses.Houses[0].LowerDoor, 1);
  EXPECT_EQ(LastNotice(), "你已经把1楼房子的门打开");
  // The lower door changed, so the layout still shows the 2 that the record gave for the upper
  // one.
  EXPECT_EQ(home.UpperDoorState, 2);
  scene.MapNumber = 23208;
  log.Notices.clear();
  // The same message now changes the upper door because the map is the upper floor. Value 3 has no
  // notice of its own.
  ASSERT_TRUE(Send(188, Sub(10, W(0) + Bt(3))));
  EXPECT_EQ(houses.Houses[0].UpperDoor, 3);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(home.UpperDoorState, 3);
  w.door2 = 1;
  // A new record for the house the player stands in also reaches the layout, so the door on screen
  // does not keep the old state.
  ASSERT_TRUE(Send(188, Sub(34, W(21002) + Record(w))));
  EXPECT_EQ(home.UpperDoorState, 1);
}

// Subtype 31 lists own plots in 4 bytes each: map, plot and style, where style 0 is a plot without
// a house. The plots are stored whether or not they were asked for; the notice or window comes
// only when PlotsAskedByCommand is set, and the answer uses the flag up.
TEST_F(EstateTest, OwnPlotsShowTheTaxListOnlyWhenAsked) {
  // No house and nothing asked: nothing shows.
  ASSERT_TRUE(Send(188, Sub(31, W(21000) + Bt(3) + Bt(0))));
  EXPECT_EQ(HouseActionPop, nullptr);
  EXPECT_TRUE(log.Notices.empty());
  houses.PlotsAskedByCommand = 1;
  command.HouseCommandMark = 1;
  ASSERT_TRUE(Send(188, Sub(31, W(21000) + Bt(3) + Bt(0))));
  EXPECT_EQ(HouseActionPop, nullptr);
  EXPECT_EQ(LastNotice(), "目前你没有任何房子 无法使用此指令");
  EXPECT_EQ(command.HouseCommandMark, 0);
  EXPECT_EQ(houses.PlotsAskedByCommand, 0);
  // Houses but nothing asked: the own plots change, no pop is made (none
  // is left behind unshown).
  ASSERT_TRUE(Send(188, Sub(31, W(21000) + Bt(3) + Bt(2) + W(22001) + Bt(4) + Bt(0))));
  EXPECT_EQ(HouseActionPop, nullptr);
  // 24001 + 100 + (4 - 1) * 2, the lower floor of plot 4 in district 22001.
  EXPECT_EQ(houses.OwnPlots[1].HouseMaps[0], 24107);
  EXPECT_FALSE(houses.OwnPlotsFull());
  // A plot the map does not have is dropped.
  ASSERT_TRUE(Send(188, Sub(31, W(21000) + Bt(3) + Bt(2) + W(22001) + Bt(23) + Bt(1) + W(21000) + Bt(0) + Bt(1))));
  EXPECT_EQ(houses.OwnPlots[1].PlotNo, 0);
  houses.PlotsAskedByCommand = 1;
  ASSERT_TRUE(Send(188, Sub(31, W(21000) + Bt(3) + Bt(2) + W(22001) + Bt(4) + Bt(0))));
  ASSERT_NE(HouseActionPop, nullptr);
  // Both plots count as owned, but only the first has a style other than 0 and counts as built.
  EXPECT_EQ(HouseActionPop->OwnPlotCount, 2);
  EXPECT_EQ(HouseActionPop->BuiltPlotCount, 1);
  EXPECT_EQ(houses.ChoiceMode, 4);
  EXPECT_GE(handler.Forms.IndexOf(HouseActionPop), 0);
  EXPECT_EQ(HouseActionPop->Caption, "请点选欲缴纳房税之房子");
  EXPECT_EQ(handler.ModalForm, HouseActionPop);
  Tqel_PickUpForm::CloseForm();
  EXPECT_EQ(handler.ModalForm, nullptr);
  // Three own plots fill the list.
  ASSERT_TRUE(Send(188, Sub(31, W(21000) + Bt(3) + Bt(2) + W(22001) + Bt(4) + Bt(0) + W(21004) + Bt(1) + Bt(0))));
  EXPECT_TRUE(houses.OwnPlotsFull());
  std::string seven;
  // Plots 1 to 7, one more than the list can hold, so slot 5 ends with plot 6 and the message
  // fails.
  for (int i = 0; i < 7; ++i) seven += W(21000) + Bt(static_cast<uint8_t>(i + 1)) + Bt(1);
  EXPECT_FALSE(Send(188, Sub(31, seven)));
  EXPECT_EQ(houses.OwnPlots[5].PlotNo, 6) << "the six read before the seventh stay";
}

TEST_F(EstateTest, PermissionAndSignboardNotices) {
  // The result byte follows a 2-byte number and is read per subtype: 3 means furniture left in the
  // house for 13, but a player not found for 4. Names run to the end of the message without a
  // length and lose markup and stray bytes before they are shown.
  const struct {
    std::string payload;
    const char* notice;
  } cases[] = {
      {Sub(4, W(0) + Bt(1) + "friend"), "授权给friend成功"},
      {Sub(4, W(0) + Bt(2) + "friend"), "授权给friend失败(满额)"},
      {Sub(4, W(0) + Bt(3) + "friend"), "查无此人或此人不在线上"},
      {Sub(5, W(0) + Bt(1) + "friend"), "取消授权给friend成功"},
      {Sub(5, W(0) + Bt(2) + "friend"), "取消授权给friend失败(此人未被授权)"},
      {Sub(6, W(0)), "你已经取消授权给所有人"},
      {Sub(8, W(0) + Bt(2)), "取消授权给组织成功"},
      {Sub(9, W(0) + Bt(0)), "你的家目前没有放置招牌"},
      {Sub(9, W(0) + Bt(2) + "x"), "招牌放置成功, 目前的招牌是武器店招牌"},
      {Sub(13, W(0) + Bt(4)), "屋主尚未缴清房贷 无法出租此屋"},
      {Sub(15, W(0) + Bt(4)), "房贷尚未缴完前 不用缴税"},
      {Sub(37, W(0) + Bt(0) + Bt(1)), "非地主 缴纳地税失败"},
      {Sub(4, W(0) + Bt(1) + "[[[1]]]fr\x80iend"), "授权给friend成功"},
      {Sub(8, W(0) + Bt(1)), "授权给组织成功"},
      {Sub(9, W(0) + Bt(6)), "招牌放置成功, 目前的招牌是食堂招牌"},
      {Sub(13, W(0) + Bt(1)), "你不是屋主 无法出租此屋"},
      {Sub(13, W(0) + Bt(2)), "此屋已经出租 无法出租此屋"},
      {Sub(13, W(0) + Bt(3)), "屋主尚未清空家俱 无法出租此屋"},
      {Sub(14, W(0) + Bt(1) + Bt(0)), "你不是屋主 交易失败"},
      {Sub(14, W(0) + Bt(3) + Bt(0)), " 无法提前付款 交易失败"},
      {Sub(14, W(0) + Bt(4) + Bt(0)), "已经付清"},
      {Sub(15, W(0) + Bt(0)), "你的房税贷已成功缴纳"},
      {Sub(15, W(0) + Bt(1)), "你不是屋主 交易失败"},
      {Sub(15, W(0) + Bt(2)), "你的金钱不足, 缴贷失败"},
      {Sub(37, W(0) + Bt(0) + Bt(0)), "你已成功缴纳地税"},
      {Sub(37, W(0) + Bt(0) + Bt(2)), "你的金钱不足 缴纳地税失败"},
      {Sub(37, W(0) + Bt(0) + Bt(3)), "无法提前预缴"},
  };
  for (const auto& c : cases) {
    // Each case must produce its own notice; without the clearing, a case that said nothing could
    // pass on the text before it.
    log.Notices.clear();
    ASSERT_TRUE(Send(188, c.payload)) << c.notice;
    EXPECT_EQ(LastNotice(), c.notice);
  }
  // The clock counts every unit from zero and the notice adds one to each: year 3 reads as 4, and
  // eighth 7 as 8.
  scene.ClockYear = 3, scene.ClockMonth = 4, scene.ClockDay = 5, scene.ClockHour = 6, scene.ClockEighth = 7;
  ASSERT_TRUE(Send(188, Sub(15, W(0) + Bt(3))));
  EXPECT_EQ(LastNotice(), "今天日期: 4年5月6日7时8刻 无法提前付款 交易失败");
}

TEST_F(EstateTest, AuthorisationListsAddToTheOpenWindow) {
  // A flag for the organisation, then names with a length byte each, up to the end of the message.
  ASSERT_TRUE(Send(188, Sub(7, W(0) + Bt(1) + Bt(3) + "abc" + Bt(2) + "de")));
  ASSERT_NE(HousePermitList, nullptr);
  EXPECT_EQ(HousePermitList->Rows, (std::vector<std::string>{"abc", "de"}));
  EXPECT_STREQ(HousePermitList->OrgLine(), "~你已经授权给你的组织~");
  EXPECT_EQ(handler.ModalForm, HousePermitList);
  // While the window stays open a second list is added below the first,
  // and flag 0 leaves the organisation line as it was.
  ASSERT_TRUE(Send(188, Sub(7, W(0) + Bt(0) + Bt(5) + "xy")));
  EXPECT_EQ(HousePermitList->Rows, (std::vector<std::string>{"abc", "de", "xy"})) << "a short last name is cut";
  EXPECT_STREQ(HousePermitList->OrgLine(), "~你已经授权给你的组织~");
  std::string many;
  // Fourteen more names on top of three make 17 rows. The window shows at most 12 of them at once,
  // but all are kept.
  for (int i = 0; i < 14; ++i) many += Bt(1) + "n";
  ASSERT_TRUE(Send(188, Sub(7, W(0) + Bt(0) + many)));
  EXPECT_EQ(HousePermitList->VisibleRows, 12);
  EXPECT_EQ(HousePermitList->Rows.size(), 17u);
}

TEST_F(EstateTest, OffersAndAnswers) {
  StartFight(1);
  // The message is accepted and dropped during a fight: it returns true, but no window is made and
  // the offer does not come back later.
  ASSERT_TRUE(Send(188, Sub(11, W(23207) + I(kFriendId) + I(500))));
  EXPECT_EQ(HouseOfferWindow, nullptr) << "lost during a battle";
  CurrentFight = nullptr;
  // A rent offer names the interior map, not the plot, so the address is worked back from it:
  // 24207 = 24001 + 200 + (4 - 1) * 2.
  ASSERT_TRUE(Send(188, Sub(11, W(24207) + I(kFriendId) + I(500))));
  ASSERT_NE(HouseOfferWindow, nullptr);
  EXPECT_EQ(HouseOfferWindow->Kind, 0);
  EXPECT_EQ(HouseOfferWindow->Address, "金川镇4号") << "the address of map 22002, plot 4";
  EXPECT_EQ(HouseOfferWindow->OwnerName, "friend");
  // A plot offer names district and plot directly and reuses the open window. Player 888 is not
  // known here, so the owner's name must be emptied or "friend" would stay in it.
  ASSERT_TRUE(Send(188, Sub(35, W(21003) + Bt(9) + I(888) + I(700))));
  EXPECT_EQ(HouseOfferWindow->Kind, 1) << "a second offer switches the window";
  EXPECT_EQ(HouseOfferWindow->Price, 700u);
  EXPECT_EQ(HouseOfferWindow->OwnerName, "");
  // A price below zero is refused as a broken message.
  EXPECT_FALSE(Send(188, Sub(35, W(21003) + Bt(9) + I(888) + I(-7))));

  role.Money = 100;
  // Id, amount and answer. The amount is added only for answer 1, so a refusal that still carries
  // 50 changes nothing.
  ASSERT_TRUE(Send(188, Sub(12, I(0) + I(50) + Bt(2))));
  EXPECT_EQ(role.Money, 100u);
  EXPECT_EQ(LastNotice(), "租贷人已拒绝 此房屋已租贷失败");
  ASSERT_TRUE(Send(188, Sub(12, I(0) + I(50) + Bt(1))));
  EXPECT_EQ(role.Money, 150u);
  // Adding 50 would pass the 32-bit limit and wrap round to 34, so the message fails and the money
  // stays as it was.
  role.Money = 0xFFFFFFF0u;
  EXPECT_FALSE(Send(188, Sub(12, I(0) + I(50) + Bt(1))));
  EXPECT_EQ(role.Money, 0xFFFFFFF0u);

  // The byte after the result is the number of loan periods left. It is stored even when the
  // payment failed.
  ASSERT_TRUE(Send(188, Sub(14, W(0) + Bt(2) + Bt(6))));
  EXPECT_EQ(houses.LoanPeriodsLeft, 6);
  EXPECT_EQ(LastNotice(), "你的金钱不足, 缴税失败");
  ASSERT_TRUE(Send(188, Sub(14, W(0) + Bt(0) + Bt(5))));
  EXPECT_EQ(LastNotice(), "你的房税贷已成功缴纳贷款期数剩5期");

  ASSERT_TRUE(Send(188, Sub(36, I(999) + I(1234) + Bt(1))));
  EXPECT_EQ(LastNotice(), "已同意 此空地已成功卖出");
  // Here the number is the new total and replaces the money, unlike the rent answer above, which
  // adds to it.
  EXPECT_EQ(role.Money, 1234u);
  ASSERT_TRUE(Send(188, Sub(36, I(kFriendId) + I(1) + Bt(2))));
  EXPECT_EQ(LastNotice(), "friend对方已拒绝 此空地卖出失败");
  EXPECT_EQ(role.Money, 1234u);
}

}  // namespace

namespace {

// Row numbers in the cases count from 1. The rows are not sorted by map: 21000 to 21007 with 23
// plots each fill 184 rows and 22000 to 22003 with 22 plots each the next 88, so 21008 starts at
// row 273 and 22004 at 319.
TEST(PlotAddressTable, RowsInTheirMapOrder) {
  const std::vector<HousePlotRow> rows = GameHousePlotRows();
  ASSERT_EQ(rows.size(), 384u);
  const struct {
    size_t row;
    uint16_t map;
    uint8_t plot;
    int32_t price, tax, left, top, right, bottom, doorX, doorY;
  } cases[] = {
      {1, 21000, 1, 1000000, 800000, 2900, 120, 3060, 180, 3058, 311},
      {184, 21007, 23, 1000000, 800000, 140, 1250, 340, 1310, 496, 1325},
      {185, 22000, 1, 3000000, 1600000, 2115, 199, 2315, 259, 2274, 385},
      {273, 21008, 1, 1000000, 800000, 2900, 120, 3060, 180, 3058, 311},
      {319, 22004, 1, 3000000, 1600000, 2115, 199, 2315, 259, 2274, 385},
      {384, 22006, 22, 3000000, 1600000, 2065, 2000, 2245, 2080, 2456, 2069},
  };
  for (const auto& c : cases) {
    const HousePlotRow& r = rows[c.row - 1];
    EXPECT_EQ(r.Plot.Map, c.map) << c.row;
    EXPECT_EQ(r.Plot.PlotNo, c.plot) << c.row;
    EXPECT_EQ(r.Plot.PlotPrice, c.price) << c.row;
    EXPECT_EQ(r.Plot.PlotTax, c.tax) << c.row;
    EXPECT_EQ((std::vector<int32_t>{r.Plot.ClickLeft, r.Plot.ClickTop, r.Plot.ClickRight, r.Plot.ClickBottom, r.DoorX,
                                    r.DoorY}),
              (std::vector<int32_t>{c.left, c.top, c.right, c.bottom, c.doorX, c.doorY}))
        << c.row;
  }
  EXPECT_EQ(rows[1].Plot.Address, "青石村2号");
  // This test has no fixture to load the table. The lookup below returns a pointer into the
  // class's own copy, so 22006 plot 22 must be the very last row, index 383.
  Tqel_homeHandle::SetPlotAddressTable(rows);
  EXPECT_EQ(Tqel_homeHandle::FindAddress(22000, 23), nullptr) << "towns have 22 plots";
  EXPECT_EQ(Tqel_homeHandle::FindAddress(22006, 22), &Tqel_homeHandle::PlotAddressTable()[383]);
}

}  // namespace

// A press is matched with the plot rectangles of the current map, and the outcome depends on who
// owns the plot and whether a house stands on it. The three houses give one case each, and plot 4,
// which is not in the list, is for sale.
TEST_F(EstateTest, APressOnAPlotOfTheDistrict) {
  scene.MapNumber = 21000;
  Wire own;
  own.owner = Own().Id, own.plot = 2, own.style = 0, own.sign = 2, own.name = "";
  Wire other;
  other.owner = kFriendId, other.plot = 7, other.style = 0;
  Wire built;
  built.owner = kFriendId, built.plot = 3;
  ASSERT_TRUE(Send(188, Sub(16, W(21000) + Record(own) + Record(other) + Record(built))));
  EXPECT_EQ(houses.Houses[0].LabelX, 870) << "the label point is the plot rectangle's corner";
  EXPECT_EQ(houses.Houses[0].LabelY, 120);
  EXPECT_EQ(houses.Houses[0].SignX, 960 + 25) << "the sign hangs above the door";
  EXPECT_EQ(houses.Houses[0].SignY, 311 - 218);
  // Drops whatever was queued so far, so that later checks see only what the presses send.
  Drain();

  // A house: the press is used up, nothing opens.
  houses.ClickPlot(1310, 270);
  EXPECT_EQ(houses.PlotHit, 1);
  // This is not the position in Houses, where the house is third but the own plot is first: that
  // one gives 2 below.
  EXPECT_EQ(houses.ClickedIndex, 3);
  EXPECT_EQ(HouseActionPop, nullptr);
  // Another player's empty plot.
  houses.PlotHit = 0;
  houses.ClickPlot(440, 640);
  EXPECT_EQ(LastNotice(), "此空地不属于你的");
  // Nobody's plot: the own plots are asked for and the purchase is asked.
  houses.ClickPlot(1740, 400);
  EXPECT_EQ(houses.ClickedPlotNo, 4);
  // The request for the own plots goes out before the player has answered the purchase question.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(158) + Bt(24)}));
  ASSERT_NE(HouseConfirmDialog, nullptr);
  EXPECT_EQ(houses.ConfirmMode, 0);
  EXPECT_EQ(handler.ModalForm, HouseConfirmDialog);
  // Closing is finished by ApplyDeferred, so both are needed before the next press can be judged
  // on its own.
  Tqel_OkCancelForm::CloseForm();
  handler.ApplyDeferred();
  // Outside every rectangle (the right and bottom edges are outside), or
  // the same point on a map that is no district: no plot.
  houses.PlotHit = 0;
  // Plot 2 starts at x 870 and ends just before 1030, so this press misses it by one pixel.
  houses.ClickPlot(1030, 150);
  EXPECT_EQ(houses.ClickedPlotNo, 0);
  scene.MapNumber = 1000;
  // The point lies inside plot 2 on map 21000, as the press further down shows, so only the map
  // number makes it miss.
  houses.ClickPlot(900, 150);
  EXPECT_EQ(houses.ClickedPlotNo, 0);
  EXPECT_EQ(houses.PlotHit, 0);

  // The own empty plot: what to do with it.
  scene.MapNumber = 21000;
  houses.ClickPlot(900, 150);
  ASSERT_NE(HouseActionPop, nullptr);
  EXPECT_EQ(houses.ChoiceMode, 5);
  EXPECT_EQ(houses.ClickedIndex, 2);
  EXPECT_EQ(handler.ModalForm, HouseActionPop);
  EXPECT_EQ(HouseActionPop->Caption, "请点选要如何处理此空地");
  ASSERT_EQ(HouseActionPop->Rows.size(), 4u);
  Tqel_PickUpForm& pick = *HouseActionPop;
  // Row 3 (the plot tax) asks for the row's tax in hand.
  role.Money = 799999;
  // Rows start 42 pixels below the window's top and are 25 high, so this lands 5 pixels into the
  // third one.
  pick.MouseDown(0, pick.Left + 20, pick.Top + 42 + 2 * 25 + 5);
  EXPECT_EQ(LastNotice(), "你的金钱不足, 缴税失败");
  EXPECT_EQ(HouseActionPop, nullptr) << "the row closes the window";
  EXPECT_TRUE(Drain().empty());
  handler.ApplyDeferred();
  // Exactly the plot's tax, one more than the refused 799999, is enough here.
  role.Money = 800000;
  houses.ClickPlot(900, 150);
  // The window must be read from the global again, as the reference above still names the one that
  // was closed.
  HouseActionPop->MouseDown(0, HouseActionPop->Left + 20, HouseActionPop->Top + 42 + 2 * 25 + 5);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(158) + Bt(30) + W(21000) + Bt(2)}));
  handler.ApplyDeferred();

  // Row 2: the house styles of the plot in the mercenary window's list.
  houses.ClickPlot(900, 150);
  Tqel_PickUpForm* again = HouseActionPop;
  ASSERT_NE(again, nullptr);
  // RowAt counts from 0 and measures from the window's corner: (42 + 25 + 5 - 42) / 25 = 1, the
  // second row.
  EXPECT_EQ(again->RowAt(again->Left + 20, again->Top + 42 + 25 + 5), 1);
  EXPECT_EQ(again->RowAt(again->Left + 10, again->Top + 42 + 25 + 5), -1) << "left of the row";
  again->MouseDown(0, again->Left + 20, again->Top + 42 + 25 + 5);
  ASSERT_NE(MercenaryWindow, nullptr);
  // The row opens no window of its own but reuses the mercenary window, and the mode tells that
  // window to list house styles.
  EXPECT_EQ(MercenaryWindow->Mode, 6);
  EXPECT_EQ(MercenaryWindow->PlotNumber, 2);
  EXPECT_EQ(MercenaryWindow->PlotId, 2);
  EXPECT_EQ(MercenaryWindow->Current, 1);
  handler.ApplyDeferred();
}

TEST_F(EstateTest, TheTaxListPaysForTheHousePressed) {
  // Own plot 2 of 21000 with a house of style 1 (house tax 20,000).
  const auto open = [&] {
    // Must be set for every opening, as the answer uses it up and a list nobody asked for shows no
    // window.
    houses.PlotsAskedByCommand = 1;
    // A failed check in here leaves only the lambda, not the test, so the caller goes on with the
    // press.
    ASSERT_TRUE(Send(188, Sub(31, W(21000) + Bt(2) + Bt(1))));
    ASSERT_NE(HouseActionPop, nullptr);
    ASSERT_EQ(HouseActionPop->Rows, std::vector<std::string>{"青石村2号"});
  };
  const auto press = [&] {
    Tqel_PickUpForm& w = *HouseActionPop;
    // 50 pixels down is 8 pixels into the first row, the only one in this list.
    w.MouseDown(0, w.Left + 20, w.Top + 50);
    handler.ApplyDeferred();
  };
  // The deed's item id and its key, 23003, which is the lower map of plot 2 in district 21000:
  // 23001 + (2 - 1) * 2.
  const std::string tax = Bt(158) + Bt(15) + W(40840) + W(23003) + Bt(3);
  InventoryPage& page3 = role.Pages[2];
  // One period without the token needs strictly more than the tax: 20000 fails and 20001 passes,
  // and the deed is not looked for. With the token the sum is twelve periods, 12 * 20000 = 240000,
  // where equality is enough, and a missing deed is reported as a loan not yet paid off.
  const struct {
    uint32_t money;
    bool token;
    bool deed;
    const char* notice;
    bool sent;
  } cases[] = {
      {19999, false, false, "你的金钱不足, 缴税失败", false},
      // One period needs more than the tax in hand.
      {20000, false, false, "你的金钱不足, 缴税失败", false},
      {20001, false, false, "", true},
      {240000, true, false, "房贷尚未缴完前 不用缴税", false},
      {239999, true, true, "你的金钱不足, 缴税失败", false},
      {240000, true, true, "", true},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    page3 = InventoryPage{};
    page3.Entries[0].ItemId = 63063;
    // Without the deed another item takes its slot with the same key, so a lookup by key alone
    // would wrongly find a deed.
    page3.Entries[1].ItemId = c.deed ? 40840 : 40001;
    page3.Entries[1].SecondKey = 23003;
    page3.Length = 2;
    role.Money = c.money;
    open();
    // Set only once the window is open, because the press reads it and the close clears it again.
    command.HouseCommandMark = c.token ? 1 : 0;
    Drain();
    press();
    EXPECT_EQ(HouseActionPop, nullptr) << c.money;
    EXPECT_EQ(command.HouseCommandMark, 0) << "the close clears the token's mark";
    EXPECT_EQ(LastNotice(), c.notice) << c.money;
    const std::vector<std::string> sent = Drain();
    // The request is searched for among everything queued, so other messages sent by the same
    // press do not fail the case.
    EXPECT_EQ(std::find(sent.begin(), sent.end(), tax) != sent.end(), c.sent) << c.money;
  }
}
