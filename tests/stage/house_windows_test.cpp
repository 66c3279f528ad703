// The houses of a housing map and their windows: house maps and exits, the
// texts over the map, buying a plot, the input dialog's modes, the action
// choice, the offer answers, the house window's slots, the permission list
// and the game board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/houses/qel_game_boardform.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "features/housing/houses/qel_regraterform.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_permitfrilistform.h"
#include "features/housing/qel_pickupform.h"
#include "features/housing/qel_tradeansform.h"
#include "features/housing/houses/house_plot_table.h"
#include "service_message_fixture.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "world/npc_services.h"

namespace {

// The tests put house records or a server message into one houses object, act on a window through
// its own handlers, and compare state fields, the last notice and the requests that Drain returns.
// Server input arrives as message 188 with its sub-code first; the expected replies are requests
// of type 157 or 158, compared byte for byte. Windows are reached through globals such as
// HouseInputDialog and share HouseState, so a mode field is set before its window opens. Window
// changes can be queued, so ApplyDeferred runs before pointers are checked. Drain empties the log,
// so an undrained request would surface in the next comparison.
class HouseTest : public ServiceMessageTest {
 protected:
  HouseTest() {
    HouseState = &houses;
    HomeObjects = &buildings;
    Tqel_homeHandle::SetPlotAddressTable(GameHousePlotRows());
    scene.SceneKind = 1;
    scene.MapNumber = 21000;
  }
  ~HouseTest() override {
    // The windows go first, while HouseState and HomeObjects still point at live objects. Both
    // globals are then cleared before the members they point to are destroyed.
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    HomeObjects = nullptr;
    HouseState = nullptr;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // Builds a house list entry. Kind 0 is a plot that has an owner but no building yet, and renter
  // 0 means the house is not rented out.
  static Rqel_EmptySpace House(uint16_t map, uint8_t plot, uint8_t kind, int32_t owner, int32_t renter = 0) {
    Rqel_EmptySpace h;
    h.Map = map;
    h.PlotNo = plot;
    h.Kind = kind;
    h.OwnerId = owner;
    h.RenterId = renter;
    // The two floors have consecutive map numbers, so the second follows from the first: map 21002
    // with plot 4 gives 23207 and 23208. Tests pass either number to reach the same house.
    const uint16_t floor1 = Tqel_homeHandle::HouseMapOfPlot(map, plot);
    h.HouseMaps = {floor1, static_cast<uint16_t>(floor1 + 1)};
    return h;
  }
  // Types the text into the open input dialog and presses OK.
  void Type(const std::string& text) {
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // statement.
    ASSERT_NE(HouseInputDialog, nullptr);
    HouseInputDialog->Editor->Text = text;
    HouseInputDialog->Confirm();
    // Confirming may queue a close or the opening of a follow-up dialog. After this flush the
    // caller sees no dialog, the same one still open, or the next one of a chain.
    handler.ApplyDeferred();
  }
  // The own character's player record.
  Tgk_Player& OwnPlayer() {
    // An existing record is reused, so a name or OrgId set earlier survives a second call.
    // AddPlayer returns an index rather than an id, hence GetByIndex for a new record.
    Tgk_Player* p = players.GetById(kOwnId);
    return p != nullptr ? *p : *players.GetByIndex(players.AddPlayer(kOwnId));
  }
  void OpenInput(uint8_t mode) {
    // The mode decides the prompt and how the confirmed text is handled, so it is stored before
    // the dialog opens.
    houses.InputMode = mode;
    Tqel_InPutForm::Open();
  }

  // Held by value in the fixture, which is built anew for each test, so no house, choice or
  // pending mode carries over from one test to the next.
  Tqel_homeHandle houses;
  TDOV_KBuildingNPC buildings{nullptr};
};

TEST_F(HouseTest, HouseMapsPlotsAndExits) {
  // The first floor is a base plus 100 per housing map plus 2 * plot - 1. For 21003 and plot 5
  // that is 23000 + 300 + 9 = 23309; maps from 22000 start at 24000, so 22006 and plot 22 give
  // 24000 + 600 + 43 = 24643. Another map has no base, which leaves 2 * 3 - 1 = 5 for plot 3.
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(21003, 5), 23309);
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(21003, 5) + 1, 23310);
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(22006, 22), 24643);
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(21000, 0), 23001) << "plot 0 counts as 1";
  EXPECT_EQ(Tqel_homeHandle::HouseMapOfPlot(1000, 3), 5) << "no housing map";
  // The way back must give the same plot for both floors: 23309 and 23310 leave 9 and 10 after the
  // hundreds, and both halve, rounded up, to plot 5.
  const struct {
    uint16_t houseMap, plotMap;
    uint8_t plot;
  } plots[] = {{23310, 21003, 5}, {23309, 21003, 5}, {24644, 22006, 22}, {23001, 21000, 1}};
  for (const auto& c : plots) {
    houses.SelectPlotOfHouseMap(c.houseMap);
    EXPECT_EQ(houses.CurPlotMap, c.plotMap) << c.houseMap;
    EXPECT_EQ(houses.CurPlotNo, c.plot) << c.houseMap;
  }
  // An empty list: no upper door, no house, nothing drawn.
  EXPECT_EQ(houses.UpperDoorOfHouseMap(23309), 0);
  EXPECT_FALSE(houses.HasHouseAtMap(23309));
  EXPECT_TRUE(houses.SoldPlotTexts(0, 0).empty());
  houses.DoorHovered = true;
  EXPECT_TRUE(houses.HoveredHouseTexts(0, 0).empty());

  Rqel_EmptySpace h = House(21003, 5, 7, kFriendId);
  h.UpperDoor = 2;
  // The house under test is second on purpose: index 1 shows that lookups search by map number
  // instead of taking the first entry. Plot 4 before it has kind 0 and would own map 23307.
  houses.Houses = {House(21003, 4, 0, kFriendId), h};
  EXPECT_EQ(houses.UpperDoorOfHouseMap(23309), 2);
  EXPECT_TRUE(houses.HasHouseAtMap(23309));
  EXPECT_FALSE(houses.HasHouseAtMap(23307)) << "an empty plot has no house";
  EXPECT_FALSE(houses.HasHouseAtMap(23310)) << "only the first floor counts";
  // Leaving: the kind's style and variant, the plot's door.
  houses.SelectExitOfHouseMap(23309);
  EXPECT_EQ(houses.ExitStyle, 1);
  EXPECT_EQ(houses.ExitVariant, 2);
  EXPECT_EQ(houses.ExitX, 2280);
  EXPECT_EQ(houses.ExitY, 731);
  // 24001 is plot 1 of map 22000. The door comes from the plot, the style from a listed house, so
  // with no house there the coordinates change while the style from the call above remains.
  houses.SelectExitOfHouseMap(24001);
  EXPECT_EQ(houses.ExitX, 2274) << "a town door";
  EXPECT_EQ(houses.ExitStyle, 1) << "no house there: the style stays";
  houses.SelectExitOfHouseMap(23310);
  EXPECT_EQ(houses.ExitX, 2274) << "a second floor changes nothing";
  // 24047 leaves 47 = 2 * 24 - 1, a first floor by its number, so it is the missing door of plot
  // 24 that leaves the exit as it was.
  houses.SelectExitOfHouseMap(24047);
  EXPECT_EQ(houses.ExitX, 2274) << "plot 24 has no door";

  // Entering the second floor makes the house current with its kind's row.
  houses.LoanPeriodsLeft = 4;
  scene.MapNumber = 23310;
  // Unlike HasHouseAtMap, this accepts the second floor too. It copies the found entry into the
  // Cur fields and writes LoanPeriodsLeft back into that entry, which is why the 4 set above turns
  // up in Houses[1]. CurIndex counts from 0.
  houses.SelectHouseOfMap();
  EXPECT_EQ(houses.CurIndex, 1);
  EXPECT_EQ(houses.CurKind, 7);
  EXPECT_EQ(houses.CurUpperDoor, 2);
  EXPECT_EQ(houses.CurKindName, "村庄大房子");
  EXPECT_EQ(houses.CurTax, 20000);
  EXPECT_EQ(houses.CurAddress, "白沙村5号");
  EXPECT_EQ(houses.Houses[1].LoanPeriods, 4);
}

TEST_F(HouseTest, TextsOverTheHousingMap) {
  // One entry for each outcome: a plot with an owner and no building, a house with a sign and a
  // known owner, and a house whose owner 56 has no name to show.
  Rqel_EmptySpace sold = House(21000, 1, 0, 55);
  Rqel_EmptySpace built = House(21000, 2, 1, kFriendId);
  built.SignName = "铁匠铺";
  Rqel_EmptySpace absent = House(21000, 3, 1, 56);
  houses.Houses = {sold, built, absent};
  // The positions of labels and signs are worked out here from the house list, before any text is
  // asked for; the text calls then subtract the camera.
  houses.PlaceLabels();
  houses.PlaceSigns();
  const auto sold1 = houses.SoldPlotTexts(100, 50);
  ASSERT_EQ(sold1.size(), 1u);
  EXPECT_EQ(sold1[0].Text, "此空地已售出");
  // With the camera at (100, 50) the label lands at 2900 + 30 - 100 = 2830 and 120 + 20 - 50 = 90.
  EXPECT_EQ(sold1[0].X, 2900 + 30 - 100) << "the rectangle's corner + (30, 20) - camera";
  EXPECT_EQ(sold1[0].Y, 120 + 20 - 50);
  const auto signs = houses.SignTexts(100, 50);
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0].X, 960 + 25 - 100) << "the door + (25, -218) - camera";
  EXPECT_EQ(signs[0].Y, 311 - 218 - 50);

  // The doors are first-floor map numbers of map 21000, so 23003 is plot 2, 23005 plot 3 and 23001
  // plot 1. 23007 would be plot 4, which is not in the list and so shows no text.
  const struct {
    uint16_t door;
    std::vector<std::string> texts;
  } hovers[] = {
      {23003, {"friend的家", "青石村2号"}},
      {23005, {"主人不在家", "青石村3号"}},
      {23001, {"青石村1号"}},  // an absent owner's empty plot: the address alone
      {23007, {}},
  };
  for (const auto& c : hovers) {
    // Both the hover flag and the hovered map are set, since the texts depend on the pair.
    houses.DoorHovered = true;
    houses.HoveredHouseMap = c.door;
    std::vector<std::string> texts;
    for (const auto& t : houses.HoveredHouseTexts(0, 0)) texts.push_back(t.Text);
    EXPECT_EQ(texts, c.texts) << c.door;
  }
  // Once the server reports a house on the sold plot, its text goes.
  houses.Houses[0].Kind = 3;
  EXPECT_TRUE(houses.SoldPlotTexts(0, 0).empty());
}

TEST_F(HouseTest, BuyingAFreePlot) {
  // The rows sit on both sides of each limit: 1000000 is just enough and 999999 is one short; two
  // plots still leave room for a third, while three refuse the purchase even with ample money.
  const struct {
    uint32_t money;
    int ownPlots;
    const char* notice;
    bool buys;
  } cases[] = {
      {1000000, 0, "", true},
      {999999, 0, "你的金钱不足, 购买失败", false},
      {5000000, 3, "你所拥有的空地数量已满(最多3栋) 无法再购买任何空地", false},
      {5000000, 2, "", true},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    role.Money = c.money;
    houses.OwnPlots = {};
    // The plots go into places 0, 2 and 4, leaving gaps, so the limit must come from counting
    // filled places and not from the first empty one.
    for (int i = 0; i < c.ownPlots; ++i) houses.OwnPlots[static_cast<size_t>(i * 2)] = House(21001, 1, 0, kOwnId);
    // The point is the very corner of plot 1's rectangle, so the edge counts as inside.
    // ClickedIndex numbers plots from 1, and 0 means that no plot was hit.
    houses.ClickPlot(2900, 120);
    EXPECT_EQ(houses.ClickedIndex, 1);
    EXPECT_EQ(houses.PlotHit, 1);
    // The click itself sends 158/24 before anything is confirmed. Draining it here leaves just the
    // purchase for the comparison after Confirm.
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(24)});
    ASSERT_NE(HouseConfirmDialog, nullptr);
    EXPECT_EQ(houses.ConfirmMode, 0);
    HouseConfirmDialog->Confirm();
    handler.ApplyDeferred();
    EXPECT_EQ(HouseConfirmDialog, nullptr) << c.money;
    EXPECT_EQ(LastNotice(), c.notice) << c.money;
    const std::vector<std::string> sent = Drain();
    EXPECT_EQ(sent, c.buys ? std::vector<std::string>{Bt(158) + Bt(1) + W(21000) + Bt(1)} : std::vector<std::string>{});
  }
  // The same point on a town map is no plot.
  scene.MapNumber = 22000;
  // Reset because the last case above left it at 1; otherwise the check below could not tell a
  // miss from a stale hit.
  houses.PlotHit = 0;
  houses.ClickPlot(2900, 120);
  EXPECT_EQ(houses.ClickedIndex, 0);
  EXPECT_EQ(houses.PlotHit, 0);
  EXPECT_EQ(HouseConfirmDialog, nullptr);
}

TEST_F(HouseTest, SignNamesAndTheirLimits) {
  HouseInfoWindow = new Tqel_homeAttForm();
  // The request carries the kind plus one, so kind 1 appears as the byte 2 in the expected
  // requests.
  HouseInfoWindow->SignKind = 1;
  const struct {
    std::string name;
    bool stays;
    std::vector<std::string> sent;
    const char* notice;
  } cases[] = {
      {"一二三四五六七八", false, {Bt(158) + Bt(9) + Bt(2) + "一二三四五六七八"}, ""},
      {"一二三四五六七八a", true, {}, "输入错误 最多8个中文字"},
      // The kind alone, twice: once by the close, once by the name request.
      {"", false, {Bt(158) + Bt(9) + Bt(2), Bt(158) + Bt(9) + Bt(2)}, ""},
      {"[[[1]]]x", true, {}, "请输入正确名称"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    OpenInput(4);
    EXPECT_EQ(Tqel_InPutForm::Prompt(), "请输入招牌名称");
    Type(c.name);
    EXPECT_EQ(HouseInputDialog != nullptr, c.stays) << c.name;
    EXPECT_EQ(Drain(), c.sent) << c.name;
    EXPECT_EQ(LastNotice(), c.notice) << c.name;
    // A dialog that stayed open has text in its editor, so closing it here sends nothing. With an
    // empty editor the close would send the kind and spoil the next case's Drain.
    Tqel_InPutForm::CloseForm();
  }
  // Cancel with an empty editor still sends the kind; with a name typed it
  // sends nothing.
  OpenInput(4);
  HouseInputDialog->CancelButton->OnClick();
  handler.ApplyDeferred();
  EXPECT_EQ(HouseInputDialog, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(9) + Bt(2)});
  OpenInput(4);
  HouseInputDialog->Editor->SetText("abc");
  HouseInputDialog->CancelButton->OnClick();
  handler.ApplyDeferred();
  EXPECT_EQ(HouseInputDialog, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(HouseTest, FurnitureNamesPricesAndNumbers) {
  houses.ChoiceMode = 3;
  houses.PermitAction = 1;
  houses.FurnitureObject = 4;
  OpenInput(2);
  EXPECT_EQ(Tqel_InPutForm::Prompt(), "请输入被授权人姓名");
  Type("");
  EXPECT_NE(HouseInputDialog, nullptr) << "no names: the dialog stays";
  // The trailing comma yields a third, empty name, sent as a bare length byte 0. The byte 4 after
  // 157/11 is the furniture object chosen above.
  Type("a,b,");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(157) + Bt(11) + Bt(4) + Bt(1) + "a" + Bt(1) + "b" + Bt(0)});
  EXPECT_EQ(SplitPermitNames("甲,,乙"), (std::vector<std::string>{"甲", "", "乙"}));

  // Prices and numbers: digits only, within what the request carries.
  houses.SaleItemId = 11001;
  houses.FurnitureGroup = 22;
  // Each mode has its own ceiling. Mode 5 takes up to 6000000 and also refuses when 30 entries are
  // already on the stall; mode 6 takes the full unsigned 32-bit range up to 4294967295; mode 3
  // stops at the signed limit 2147483647. Empty text, letters, a minus sign and values beyond the
  // range give the same notice.
  const struct {
    uint8_t mode;
    uint8_t saleCount;
    std::string text;
    std::vector<std::string> sent;
    const char* notice;
  } cases[] = {
      {5, 0, "6000000", {Bt(158) + Bt(21) + Bt(1) + W(11001) + W(0) + Bt(0) + I(6000000)}, ""},
      {5, 3, "6000001", {}, "贩卖摊单一物品最多卖6百万"},
      {5, 30, "5", {}, "贩卖摊已经超重 无法再放置东西"},
      {5, 0, "4294967296", {}, "请输入正确数字"},
      {5, 0, "12a", {}, "请输入正确数字"},
      {6, 0, "4294967295", {Bt(158) + Bt(31) + I(4294967295u)}, ""},
      {6, 0, "", {}, "请输入正确数字"},
      {3, 0, "2147483647", {Bt(158) + Bt(11) + I(0) + I(2147483647)}, ""},
      {3, 0, "2147483648", {}, "请输入正确数字"},
      {8, 0, "-5", {}, "请输入正确数字"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    houses.SaleCount = c.saleCount;
    // Mode 3 sends the renter's id ahead of the rent, so it is cleared to match the I(0) in the
    // expected request.
    houses.RentToId = 0;
    OpenInput(c.mode);
    Type(c.text);
    EXPECT_EQ(Drain(), c.sent) << c.text;
    EXPECT_EQ(LastNotice(), c.notice) << c.text;
    Tqel_InPutForm::CloseForm();
  }
}

TEST_F(HouseTest, NamesChainToTheSecondInput) {
  // Renting: the renter's name, then the rent.
  OpenInput(0);
  // The upper-case text finds the player named friend, so the name lookup ignores case. The found
  // id is kept in RentToId while the dialog is replaced by one that asks for the rent.
  Type("FRIEND");
  ASSERT_NE(HouseInputDialog, nullptr);
  EXPECT_EQ(houses.InputMode, 3);
  EXPECT_EQ(houses.RentToId, static_cast<uint32_t>(kFriendId));
  EXPECT_TRUE(HouseInputDialog->Editor->Text.empty()) << "a fresh dialog";
  Type("900");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(11) + I(kFriendId) + I(900)});
  // Selling the plot: not to oneself, not to a stranger.
  OwnPlayer().SetName("me");
  houses.ClickedMap = 21002;
  houses.ClickedPlotNo = 7;
  // Refused names close the dialog. The accepted name has to stay last, because the price typed
  // after the loop goes into the dialog it opens.
  const struct {
    const char* name;
    const char* notice;
    bool chains;
  } cases[] = {{"nobody", "查无此人或此人不在线上", false}, {"me", "输入错误 不能卖地给自己", false}, {"friend", "", true}};
  for (const auto& c : cases) {
    log.Notices.clear();
    OpenInput(7);
    Type(c.name);
    EXPECT_EQ(LastNotice(), c.notice) << c.name;
    EXPECT_EQ(HouseInputDialog != nullptr, c.chains) << c.name;
  }
  Type("12345");
  // The request joins the plot clicked earlier, the buyer found by name and the price, in that
  // order; the first two wait in houses between the dialogs.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(26) + W(21002) + Bt(7) + I(kFriendId) + I(12345)});
}

TEST_F(HouseTest, ActionChoiceRows) {
  const auto press = [&](int32_t row) {
    ASSERT_NE(HouseActionPop, nullptr);
    Tqel_PickUpForm& pop = *HouseActionPop;
    const uint8_t mode = houses.ChoiceMode;
    // Row height depends on the mode: 23 in modes 2 and 3, 25 otherwise. Row 2 in mode 3 is thus
    // pressed at 46 + 46 = 92 below the window's top.
    const int32_t step = mode == 2 || mode == 3 ? 23 : 25;
    pop.MouseDown(0, pop.Left + 20, pop.Top + 46 + step * row);
    handler.ApplyDeferred();
  };
  // The organisation on a second floor is refused before it is looked at.
  scene.MapNumber = 23002;
  houses.ChoiceMode = 0;
  Tqel_PickUpForm::Open();
  press(0);
  EXPECT_EQ(LastNotice(), "2楼无法授权给组织");
  scene.MapNumber = 23001;
  Tqel_PickUpForm::Open();
  press(0);
  EXPECT_EQ(LastNotice(), "你并无任何组织 无法使用此指令");
  OwnPlayer().OrgId = 12;
  Tqel_PickUpForm::Open();
  press(0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(8) + Bt(1)});
  EXPECT_EQ(HouseActionPop, nullptr);

  const struct {
    uint8_t mode;
    int32_t row;
    std::vector<std::string> sent;
    uint8_t inputMode;  // 0xFF: no input dialog
  } rows[] = {
      {0, 1, {}, 2},
      {0, 2, {Bt(158) + Bt(7)}, 0xFF},
      {1, 0, {Bt(158) + Bt(8) + Bt(2)}, 0xFF},
      {1, 2, {Bt(158) + Bt(6)}, 0xFF},
      {1, 3, {Bt(158) + Bt(7)}, 0xFF},
      {2, 6, {Bt(158) + Bt(9) + Bt(0)}, 0xFF},
      {2, 3, {}, 4},
      {3, 2, {Bt(157) + Bt(9) + Bt(9) + Bt(1)}, 0xFF},
      {3, 3, {Bt(157) + Bt(9) + Bt(9) + Bt(2)}, 0xFF},
      {3, 4, {Bt(157) + Bt(13) + Bt(9)}, 0xFF},
      {3, 5, {Bt(157) + Bt(10) + Bt(9)}, 0xFF},
      {3, 1, {}, 2},
  };
  // The sign kind is stored in this window, so it must exist before the sign row of mode 2 is
  // pressed.
  HouseInfoWindow = new Tqel_homeAttForm();
  houses.FurnitureObject = 9;
  for (const auto& c : rows) {
    houses.ChoiceMode = c.mode;
    // A value no mode uses, so an expected InputMode can come only from this press and not from an
    // earlier case.
    houses.InputMode = 0xFF;
    Tqel_PickUpForm::Open();
    press(c.row);
    EXPECT_EQ(HouseActionPop, nullptr) << int(c.mode) << "/" << c.row;
    EXPECT_EQ(Drain(), c.sent) << int(c.mode) << "/" << c.row;
    EXPECT_EQ(HouseInputDialog != nullptr, c.inputMode != 0xFF) << int(c.mode) << "/" << c.row;
    if (c.inputMode != 0xFF) { EXPECT_EQ(houses.InputMode, c.inputMode); }
    Tqel_InPutForm::CloseForm();
    // The sign name dialog closed empty sends the kind chosen.
    if (c.inputMode == 4) { EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(9) + Bt(4)}); }
  }
  EXPECT_EQ(HouseInfoWindow->SignKind, 3);
  EXPECT_EQ(houses.PermitAction, 2);
}

TEST_F(HouseTest, FurniturePressesByTemplate) {
  // Templates fall into groups, and the group decides what a press opens: the action choice, the
  // input dialog, or nothing as for group 10. Templates 0 and 78 belong to no group, written as 0
  // in this table.
  const struct {
    uint8_t templ;
    int32_t group;
    bool choice, input;
  } cases[] = {{3, 1, true, false}, {16, 4, true, false}, {26, 7, false, true}, {77, 22, false, true},
               {40, 10, false, false}, {0, 0, false, false}, {78, 0, false, false}};
  for (const auto& c : cases) {
    buildings.Slot(buildings.CurrentSlot).Objects[0].Key = c.templ;
    // Neither start value is a result of a recognised press, so finding them unchanged proves that
    // an unknown template returned early. FurnitureObject counts from 1: a press on object 0
    // stores 1.
    houses.FurnitureGroup = -1;
    houses.FurnitureObject = 0;
    houses.FurnitureClicked(0);
    EXPECT_EQ(houses.FurnitureGroup, c.group == 0 ? -1 : c.group) << int(c.templ);
    EXPECT_EQ(houses.FurnitureObject, c.group == 0 ? 0 : 1) << int(c.templ);
    EXPECT_EQ(HouseActionPop != nullptr, c.choice) << int(c.templ);
    EXPECT_EQ(HouseInputDialog != nullptr, c.input) << int(c.templ);
    Tqel_PickUpForm::CloseForm();
    Tqel_InPutForm::CloseForm();
  }
  houses.FurnitureClicked(120);  // beyond the placed objects: nothing
  EXPECT_EQ(HouseActionPop, nullptr);
}

TEST_F(HouseTest, OfferAnswers) {
  role.Money = 300;
  houses.Houses = {House(21002, 4, 1, kFriendId), House(21002, 5, 1, kFriendId)};
  houses.Houses[0].LoanPeriods = 3;
  // 23208 is the second floor of plot 4 on map 21002, yet the offer must find the entry whose
  // first floor is 23207.
  ASSERT_TRUE(Send(188, Sub(11, W(23208) + I(kFriendId) + I(500))));
  ASSERT_NE(HouseOfferWindow, nullptr);
  EXPECT_EQ(HouseOfferWindow->Address, "桃源村4号");
  // Accepting changes local state as well as sending the answer byte 1: the rent of 500 is taken
  // from 300 and held at 0, the own id becomes the renter, and the loan periods are cleared. The
  // neighbouring plot 5 shows that just the named house changes.
  HouseOfferWindow->Accept();
  handler.ApplyDeferred();
  EXPECT_EQ(HouseOfferWindow, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(12) + W(23208) + I(kFriendId) + I(500) + Bt(1)});
  EXPECT_EQ(role.Money, 0u) << "never below 0";
  EXPECT_EQ(houses.Houses[0].RenterId, kOwnId) << "the second floor's map names the house too";
  EXPECT_EQ(houses.Houses[0].LoanPeriods, 0);
  EXPECT_EQ(houses.Houses[1].RenterId, 0);
  // A sale refused.
  ASSERT_TRUE(Send(188, Sub(35, W(21003) + Bt(9) + I(kFriendId) + I(700))));
  HouseOfferWindow->Refuse();
  handler.ApplyDeferred();
  // The refusal echoes the whole offer and ends with 2 where an acceptance has 1. A sale is
  // answered with 158/27, a rent offer with 158/12.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(27) + W(21003) + Bt(9) + I(kFriendId) + I(700) + Bt(2)});
  EXPECT_EQ(HouseOfferWindow, nullptr);
  // In a battle the offer is not shown.
  StartFight(1);
  // The message still counts as handled during a fight; it just opens no window.
  ASSERT_TRUE(Send(188, Sub(11, W(23208) + I(kFriendId) + I(500))));
  EXPECT_EQ(HouseOfferWindow, nullptr);
}

TEST_F(HouseTest, HouseWindowRowsAndSlots) {
  HouseInfoWindow = new Tqel_homeAttForm();
  Tqel_homeAttForm& w = *HouseInfoWindow;
  EXPECT_EQ(houses.SlotsOwner, 1);
  EXPECT_EQ(houses.SlotsReady, 1);
  w.RefreshFurnitureList();
  EXPECT_EQ(w.RowCount, 2) << "no furniture";
  w.ScrollDown();
  w.ScrollUp();
  EXPECT_EQ(w.ScrollRow, 0);
  InventoryPage& page3 = role.Pages[2];
  // Five furniture ids followed by an item of another sort: the list takes the five and skips the
  // sixth. At four entries a row they fill two rows, which leaves one scroll step.
  for (int i = 0; i < 5; ++i) page3.Entries[i].ItemId = static_cast<uint16_t>(49501 + i);
  page3.Entries[5].ItemId = 40001;
  page3.Length = 6;
  w.RefreshFurnitureList();
  ASSERT_EQ(w.FurnitureList.size(), 5u);
  EXPECT_EQ(w.RowCount, 4);
  w.ScrollDown();
  w.ScrollDown();
  EXPECT_EQ(w.ScrollRow, 1) << "once";
  EXPECT_EQ(w.RowThumb->Top, 305) << "the thumb at the track end";
  EXPECT_EQ(w.Slots[0]->Entry().ItemId, 49505) << "row 1 shows entries 4..";
  // Dragging the row thumb moves the rows; its release puts it on its step.
  const struct {
    int32_t thumbTop, scrollRow;
  } drags[] = {{250, 0}, {300, 0}, {305, 1}, {400, 1}};
  for (const auto& d : drags) {
    w.RowThumb->SetTop(d.thumbTop);
    w.RowThumb->OnMove();
    EXPECT_EQ(w.ScrollRow, d.scrollRow) << d.thumbTop;
  }
  // The thumb is moved without OnMove, so ScrollRow is still 1 from the last drag. The release
  // places the thumb by that row and brings it back to 305.
  w.RowThumb->SetTop(260);
  w.RowThumb->OnRelease();
  EXPECT_EQ(w.RowThumb->Top, 305);
  // One page: the page thumb stays at its track start.
  w.PageThumb->SetLeft(400);
  w.PageThumb->OnMove();
  w.PageThumb->OnRelease();
  EXPECT_EQ(w.PageNo, 1);
  EXPECT_EQ(w.PageThumb->Left, 293);
  // The argument is an item id, and 0 means that it belongs to no furniture group.
  EXPECT_EQ(Tqel_homeAttForm::GroupOfSlot(49505), 22);
  EXPECT_EQ(Tqel_homeAttForm::GroupOfSlot(49523), 0);
  // A slot press outside a home refuses and closes the window.
  Own().MapNumber = 1000;
  w.Slots[0]->MouseDown(0, 0, 0);
  // The press closes the window, so w is not used from here on and the global pointer is checked
  // instead.
  handler.ApplyDeferred();
  EXPECT_EQ(HouseInfoWindow, nullptr);
  EXPECT_EQ(LastNotice(), "需在家中才能布置");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(HouseTest, GameBoardAnswer) {
  // 2 keeps the board shut, 1 opens it; the money follows both.
  ASSERT_TRUE(Send(188, Sub(43, Bt(2) + I(500))));
  EXPECT_EQ(HouseGameBoard, nullptr);
  EXPECT_EQ(role.Money, 500u);
  EXPECT_EQ(LastNotice(), "钱不够,不能使用");
  // The result byte says open, but the money after it is missing, so the board must not open on a
  // partly read message. A negative amount is refused likewise, and the 500 from before stays.
  EXPECT_FALSE(Send(188, Sub(43, Bt(1)))) << "cut short";
  EXPECT_EQ(HouseGameBoard, nullptr);
  EXPECT_FALSE(Send(188, Sub(43, Bt(1) + I(-1)))) << "a negative money";
  EXPECT_EQ(role.Money, 500u);
  ASSERT_TRUE(Send(188, Sub(43, Bt(1) + I(700))));
  ASSERT_NE(HouseGameBoard, nullptr);
  EXPECT_EQ(houses.GameBoardOpen, 1);
  EXPECT_EQ(role.Money, 700u);
  // Thirty entries match the numbering of the games with its two gaps: 9 + 6 + 15.
  EXPECT_EQ(HouseGameBoard->ListCount, 30);
  // The scripted effect opens the board too.
  Tqel_Game_BoardForm::CloseForm();
  handler.ApplyDeferred();
  // Cleared by hand, so that the 1 checked below is written by the second way of opening.
  houses.GameBoardOpen = 0;
  EXPECT_TRUE(OpenWorldServiceWindow("Tqel_Game_BoardForm", 0, 0));
  ASSERT_NE(HouseGameBoard, nullptr);
  EXPECT_EQ(houses.GameBoardOpen, 1);
}

TEST_F(HouseTest, FeeQuestionsAndUsagePrices) {
  Tgk_OKCancelForm confirm;
  SharedConfirmBox = &confirm;
  // The fee questions: OK accepts (158/36 the game board, 158/35 the bed),
  // cancel sends nothing; a negative fee asks nothing.
  const struct {
    int sub;
    const char* question;
    int accepted;
  } fees[] = {{38, "小游戏,需要要花银两 300 两是否要使用？", 36}, {39, "休息要花银两 300 两是否要休息？", 35}};
  for (const auto& f : fees) {
    confirm.Question.clear();
    ASSERT_FALSE(Send(188, Sub(f.sub, I(-5)))) << f.sub;
    EXPECT_EQ(confirm.Question, "") << f.sub;
    ASSERT_TRUE(Send(188, Sub(f.sub, I(300))));
    EXPECT_EQ(confirm.Question, f.question);
    confirm.CancelClick();
    EXPECT_TRUE(Drain().empty());
    // The question is sent again because cancelling ended the first one. The acceptance carries no
    // fee, only its sub-code.
    ASSERT_TRUE(Send(188, Sub(f.sub, I(300))));
    confirm.OkClick();
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(f.accepted)}) << f.sub;
  }
  // The box is local to this test, so the global must let go of it before it is destroyed. The
  // price results below use notices alone.
  SharedConfirmBox = nullptr;
  const struct {
    int sub, result;
    const char* notice;
  } prices[] = {{40, 1, "设定棋盘价格成功 一次250 两"},
                {40, 2, "设定棋盘价格失败"},
                {41, 1, "设定床的价格成功 一次250 两"},
                {41, 2, "设定床的价格失败"}};
  for (const auto& p : prices) {
    ASSERT_TRUE(Send(188, Sub(p.sub, I(250) + Bt(p.result))));
    EXPECT_EQ(LastNotice(), p.notice);
  }
}

TEST_F(HouseTest, BuyingStallSlotPresses) {
  EXPECT_FALSE(Send(188, Sub(17, Bt(13) + W(40001) + W(3) + I(900)))) << "slot index 13";
  EXPECT_FALSE(Send(188, Sub(17, Bt(1) + W(40001)))) << "cut short";
  EXPECT_EQ(BuyingStallWindow, nullptr);
  // Slot 1 wants three of item 40001 for 900, slot 5 one furniture item.
  ASSERT_TRUE(Send(188, Sub(17, Bt(1) + W(40001) + W(3) + I(900) + Bt(5) + W(49501) + W(1) + I(100))));
  ASSERT_NE(BuyingStallWindow, nullptr);
  EXPECT_EQ(BuyingStallWindow->SlotCount, 2);
  EXPECT_EQ(houses.SlotsOwner, 2);
  Tqel_FurnitureItemImage& first = *BuyingStallWindow->SlotImages[0];
  Tqel_FurnitureItemImage& second = *BuyingStallWindow->SlotImages[1];
  Tqel_FurnitureItemImage& empty = *BuyingStallWindow->SlotImages[2];
  EXPECT_EQ(second.Entry().ItemId, 49501) << "two slots a row";
  EXPECT_EQ(empty.Entry().ItemId, 0);

  // The keeper (the owner of a house not rented) withdraws, and cannot sell.
  houses.CurOwnerId = kOwnId;
  houses.CurRenterId = 0;
  first.MouseDown(0, 0, 0);
  EXPECT_EQ(LastNotice(), "你是收购摊主人 无法点选此栏位左键");
  EXPECT_EQ(HouseConfirmDialog, nullptr);
  first.RightMouseDown(0, 0, 0);
  ASSERT_NE(HouseConfirmDialog, nullptr);
  EXPECT_EQ(houses.ConfirmMode, 4);
  // The press copies the order into the Wanted fields, and the later confirmation sends from them.
  // ConfirmMode 4 withdraws and 3 sells.
  EXPECT_EQ(houses.WantedSlot, 1);
  EXPECT_EQ(houses.WantedItemId, 40001);
  EXPECT_EQ(houses.WantedCount, 3u);
  EXPECT_EQ(houses.WantedTotal, 900u);
  HouseConfirmDialog->Confirm();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(18) + Bt(1)});
  EXPECT_NE(BuyingStallWindow, nullptr) << "a withdrawal keeps the stall open";

  // A visitor (the house is rented to somebody else) sells and cannot withdraw.
  houses.CurRenterId = kFriendId;
  first.RightMouseDown(0, 0, 0);
  EXPECT_EQ(LastNotice(), "你不是收购摊主人 无法点选此栏位右键");
  EXPECT_EQ(HouseConfirmDialog, nullptr);
  empty.MouseDown(0, 0, 0);
  EXPECT_EQ(HouseConfirmDialog, nullptr) << "an empty slot opens nothing";
  second.MouseDown(0, 0, 0);
  ASSERT_NE(HouseConfirmDialog, nullptr);
  EXPECT_EQ(houses.ConfirmMode, 3);
  // The request needs the server's slot number 5, not the image's place 1.
  EXPECT_EQ(houses.WantedSlot, 5);
  HouseConfirmDialog->Confirm();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(158) + Bt(19) + Bt(5), Bt(158) + Bt(29)}))
      << "the sale, then the stall is left";
  // Leaving the stall destroys the view the slot images belonged to, so first, second and empty
  // are not used after this. SlotsOwner returns from 2 to 1, the value of the house window.
  EXPECT_EQ(BuyingStallWindow, nullptr);
  EXPECT_EQ(houses.SlotsOwner, 1);
}

TEST_F(HouseTest, ListsScrollPastTwelveRows) {
  // Twelve rows are visible, so the top row can reach the number of names minus 12. Two presses
  // therefore stop at 0, 1 and 2, and with exactly twelve names the thumb does not leave its
  // start.
  const struct {
    int names;
    int topAfterTwoDowns;
  } cases[] = {{12, 0}, {13, 1}, {14, 2}};
  for (const auto& c : cases) {
    std::string body;
    for (int i = 0; i < c.names; ++i) body += Bt(1) + "n";
    ASSERT_TRUE(Send(188, Sub(7, W(0) + Bt(0) + body)));
    ASSERT_NE(HousePermitList, nullptr);
    EXPECT_EQ(HousePermitList->VisibleRows, 12);
    HousePermitList->ListDown();
    HousePermitList->ListDown();
    EXPECT_EQ(HousePermitList->TopRow, c.topAfterTwoDowns) << c.names;
    EXPECT_EQ(HousePermitList->Thumb->Top == HouseScrollList::kTrackStart, c.names == 12) << c.names;
    Tqel_PermitFriListForm::CloseForm();
    // The list is fully gone before the next message, so the next case begins with a new one at
    // its top.
    handler.ApplyDeferred();
  }
  // The board's rows map to games 1..9, 11..16, 18..32.
  EXPECT_EQ(Tqel_Game_BoardForm::GameOfPosition(10), 11);
  EXPECT_EQ(Tqel_Game_BoardForm::GameOfPosition(16), 18);
  EXPECT_EQ(Tqel_Game_BoardForm::GameOfPosition(30), 32);
  Tqel_Game_BoardForm::Open();
  ASSERT_NE(HouseGameBoard, nullptr);
  EXPECT_EQ(houses.GameBoardOpen, 1);
  EXPECT_EQ(HouseGameBoard->VisibleRows, 12);
  Tqel_Game_BoardForm& board = *HouseGameBoard;
  board.ListDown();
  // The clickable width follows the label shown: row 0 is now " 2. 点穴".
  EXPECT_EQ(board.RowAt(board.Left + 12 * 8, board.Top + 90), 0);
  EXPECT_EQ(board.RowAt(board.Left + 12 * 8 + 1, board.Top + 90), -1);
}

}  // namespace
