// The carriage windows: buying at the ticket office, boarding through the
// destination choice and the timetable's runs and scrolling.
#include <gtest/gtest.h>

#include "res/const_texts.h"

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "features/orgs/gk_group.h"
#include "features/ships/mir_cartmanager.h"
#include "res/item_table.h"
#include "ui/gk_scrollbar.h"
#include "platform/surface.h"
#include "ui/widget_text.h"
#include "windows/mir_cartticket.h"

namespace {

// Values above 127, such as the leading 153, are narrowed to char just as in a sent message, so
// the two strings compare byte for byte.
std::string B(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

class CartWindowsTest : public ChatWorld {
 protected:
  static constexpr size_t kTicketRow = 29000;

  CartWindowsTest() {
    // The item table is global, so the borrowed row is kept here and put back by the destructor;
    // other tests would otherwise meet the 150-coin ticket.
    saved_ = ItemTable[kTicketRow];
    ItemTable[kTicketRow] = ItemRecord{};
    ItemTable[kTicketRow].SetId(38001);
    ItemTable[kTicketRow].SetPrice(150);
    ItemIdIndex[38001] = static_cast<uint16_t>(kTicketRow);
    role.Money = 100000;
    CartLines = &carts;
  }
  ~CartWindowsTest() override {
    // Deferred window work runs first, while the ticket row and CartLines are still set.
    handler.ApplyDeferred();
      ItemTable[kTicketRow] = saved_;
    ItemIdIndex[38001] = 0;
    CartLines = nullptr;
  }
  // Buys at the office: route, destination and kind rows (-1: not chosen).
  void Buy(int32_t station, int32_t route, int32_t dest, int32_t kind) {
    // A failed ASSERT leaves only Buy, not the test that called it.
    ASSERT_TRUE(OpenCartService("TMir_CartTicket", station));
    TMir_CartTicket* office = CartTicketWindow;
    ASSERT_NE(office, nullptr);
    if (route >= 0) {
      // A click is played in two steps, the popup's row first and then its handler. The order
      // route, destination, kind matters, because choosing the route also fills the rows of the
      // kind popup.
      office->RoutePop->Selected = route;
      office->SelectRoute(route);
    }
    if (dest >= 0) {
      office->DestinationPop->Selected = dest;
      office->SelectDestination(dest);
    }
    if (kind >= 0) {
      office->KindPop->Selected = kind;
      office->SelectKind(kind);
    }
    // The fare is read before the purchase, since the window is gone after BuyClick and the
    // pointer must not be used once deferred work has run.
    fare = office->Fare;
    office->BuyClick();
    EXPECT_EQ(CartTicketWindow, nullptr) << "the office closes after every buy";
    handler.ApplyDeferred();
    }
  // Appends to the third inventory page, so the tickets keep the order of the calls.
  void Carry(uint16_t id, uint16_t key, uint8_t extra) {
    InventoryPage& page = role.Pages[2];
    page.Entries[page.Length++] = InventoryEntry{id, key, extra, 1};
  }
  // Same bit layout as the ticket item's key: Key(2, 1, 7) is 16 + 256 + 14336 = 14608, or 0x3910.
  static uint16_t Key(int start, int kind, int end) { return static_cast<uint16_t>(start << 3 | kind << 8 | end << 11); }

  TMir_CartManager carts;
  ItemRecord saved_;
  // Holds the fare of the latest Buy, which outlives the office window.
  int32_t fare = 0;
};

TEST_F(CartWindowsTest, TheOfficeSellsTheChosenTicket) {
  Buy(3, 0, 0, 0);
  // The type byte 153 stands before the purchase payload. Sent hands over the messages since its
  // last call, so each check sees one purchase.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 5, 1, 4, 5, 1})});
  EXPECT_EQ(fare, 150);
  Buy(1, 0, 2, 1);
  // Position 1 to position 4 is three stops, so the fare is 3 x 7 x 150 = 3150.
  EXPECT_EQ(fare, 3 * 7 * 150) << "seven persons to the third stop";
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 5, 1, 1, 4, 7})});
}

TEST_F(CartWindowsTest, RefusalsCloseTheOfficeAndSendNothing) {
  const struct {
    int32_t station, route, dest, kind;
    const char* notice;
  } cases[] = {
      {3, -1, -1, -1, "请选择路线"},
      {3, 0, -1, -1, "请选择讫站"},
      {3, 0, 1, -1, "请选择人数"},
      {7, 0, -1, -1, "本站无售此路线的票"},
  };
  // The first three cases each go one choice further than the one before, so each meets the next
  // missing choice. Station 7 is refused at the route itself.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    Buy(c.station, c.route, c.dest, c.kind);
    const auto n = Notices();
    EXPECT_NE(std::find(n.begin(), n.end(), std::string(c.notice)), n.end());
    EXPECT_TRUE(Sent().empty());
  }
  // Ten coins are below the 150 of the cheapest ride, one stop for one person.
  role.Money = 10;
  Buy(3, 0, 0, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"钱不够"});
  EXPECT_TRUE(Sent().empty());
  // Money is restored so that the next refusal can only come from the station and not from the
  // purse.
  role.Money = 100000;
  Buy(18, 2, 0, 0);
  EXPECT_TRUE(Sent().empty()) << "a market station's line 3 sells nothing, not even the bare type byte";
}

TEST_F(CartWindowsTest, AFarHarbourOffersOnlyThePersonalTicket) {
  ASSERT_TRUE(OpenCartService("TMir_CartTicket", 15));
  TMir_CartTicket* office = CartTicketWindow;
  office->RoutePop->Selected = 0;
  office->SelectRoute(0);
  EXPECT_EQ(office->KindPop->Rows, std::vector<std::string>{"个人票"});
  // The probe lies 35 pixels below the popup's top, in the second row's place; the one at 12
  // pixels hits row 0.
  EXPECT_EQ(office->KindPop->RowAt(office->KindPop->Left + 20, office->KindPop->Top + 10 + 20 + 5), -1)
      << "the empty second row chooses nothing";
  EXPECT_EQ(office->KindPop->RowAt(office->KindPop->Left + 20, office->KindPop->Top + 12), 0);
  office->CloseOffice();
}

TEST_F(CartWindowsTest, BoardingRidesTheLightestTicket) {
  // Both tickets cover the ride from 4 to 6. The 2..7 one weighs 10000 against 18000 and must win
  // although it was added later.
  Carry(38001, Key(1, 1, 10), 1);
  Carry(38001, Key(2, 1, 7), 2);
  OpenCartGoal(700, 1, 3);  // position 4
  ASSERT_NE(CartGoalWindow, nullptr);
  EXPECT_EQ(CartGoalWindow->BoardingPosition, 4);
  EXPECT_EQ(CartGoalWindow->DestinationPositions, (std::vector<int32_t>{5, 6, 7, 8, 9, 10}));
  CartGoalWindow->Pop->Selected = 1;  // position 6
  CartGoalWindow->OkClick();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // After 153 come kind 1, the 700 as BC 02, station 3 and item 38001 as 71 94, then the key
  // 0x3910 low byte first and the extra byte 2 of the chosen ticket.
  EXPECT_EQ(sent[0], B({153, 1, 0xBC, 0x02, 3, 0x71, 0x94}) + std::string(1, static_cast<char>(Key(2, 1, 7) & 0xFF)) +
                         std::string(1, static_cast<char>(Key(2, 1, 7) >> 8)) + B({2}));
  EXPECT_EQ(carts.BoardingPending, 1);
  EXPECT_EQ(CartGoalWindow, nullptr);
  // Running the deferred work does not clear BoardingPending, so the second OpenCartGoal is
  // refused for that reason.
  handler.ApplyDeferred();
  OpenCartGoal(700, 1, 3);
  EXPECT_EQ(CartGoalWindow, nullptr) << "not while a boarding is pending";
}

TEST_F(CartWindowsTest, ALeaderBoardsWithTheGroupsIds) {
  groups.Slots[0] = std::make_unique<Tgk_Group>();
  groups.OwnGroup = groups.Slots[0].get();
  groups.OwnGroup->LeaderId = kOwnId;
  // Members holds the others and not the leader, so the party is four persons.
  groups.OwnGroup->Members = {11, 12, 13};
  Carry(38001, Key(1, 3, 10), 1);
  OpenCartGoal(700, 1, 3);
  CartGoalWindow->Pop->Selected = 0;
  CartGoalWindow->OkClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"身上无符合的票"}) << "a kind-3 ticket is too small for four";
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();
  Carry(38001, Key(1, 7, 10), 2);
  // The refusal closed the choice but left no boarding pending, so it can be opened again, now
  // with a kind-7 ticket in the bag.
  OpenCartGoal(700, 1, 3);
  CartGoalWindow->Pop->Selected = 0;
  CartGoalWindow->OkClick();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][1], 3) << "kind 3";
  EXPECT_EQ(sent[0].size(), 1u + 9 + 4 * 4) << "the own id and three members";
}

TEST_F(CartWindowsTest, AStationOffTheLineOpensNoChoice) {
  OpenCartGoal(700, 3, 18);
  EXPECT_EQ(CartGoalWindow, nullptr);
}

TEST_F(CartWindowsTest, TheTimetableShowsRunsAndScrolls) {
  ASSERT_TRUE(OpenCartService("TMir_CartSchedule", 1));
  TMir_CartSchedule* t = CartScheduleWindow;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Pop->Rows.size(), 20u);
  EXPECT_TRUE(t->RowTexts.empty()) << "nothing until a run is picked";
  t->PickEntry(0);  // line 1 leaving at 丑
  ASSERT_EQ(t->TimeTexts.size(), 10u);
  // Index 5 is stop 6: the run leaving at 丑, hour 1, gets there at hour 2, quarter 0. Stop 10
  // follows at hour 3, quarter 1.
  EXPECT_EQ(t->TimeTexts[5], "约 寅时 0 刻");
  EXPECT_EQ(t->TimeTexts[9], "约 卯时 1 刻");
  EXPECT_EQ(t->OwnPosition, 1);
  // Every time text ends left of the scroll track at x 239 (16-pixel
  // glyphs: 8 a byte plain, 9 outlined).
  {
    std::vector<WidgetTextDraw> drawn;
    // The observer is global and holds a reference to the local vector, so it must be reset before
    // this block ends.
    WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
    Surface surface(800, 600);
    t->Paint(surface);
    WidgetTextObserver = nullptr;
    int32_t times = 0;
    for (const WidgetTextDraw& d : drawn) {
      // Keeps only texts in the time column, 135 pixels from the left, and below the heading area.
      if (d.X != t->Left + 135 || d.Y < t->Top + 160) continue;
      ++times;
      // From 135 to 239 there are 104 pixels, room for 13 plain bytes or 11 outlined ones.
      const auto advance = static_cast<int32_t>(d.Text.size()) * (d.Style == 1 ? 9 : 8);
      EXPECT_LE(d.X + advance, t->Left + 239) << d.Text;
    }
    EXPECT_EQ(times, 7) << "the seven visible rows";
  }
  // The run title takes the line's short name, the full one while no short
  // name is given.
  const std::string savedShort = CartLineShortNames[0];
  const std::string savedFull = LineNames[0];
  LineNames[0] = "LINE ONE";
  CartLineShortNames[0] = "";
  t->PickEntry(0);
  EXPECT_EQ(t->Title, "LINE ONE(丑)");
  CartLineShortNames[0] = "L1";
  t->PickEntry(0);
  EXPECT_EQ(t->Title, "L1(丑)");
  // The names are global tables, so both are put back for the tests that follow.
  CartLineShortNames[0] = savedShort;
  LineNames[0] = savedFull;
  // Seven rows are visible, so ten rows end at position 10 - 7 = 3, and the extra calls change
  // nothing.
  for (int i = 0; i < 6; ++i) t->ScrollDown();
  EXPECT_EQ(t->ScrollPos, 3) << "10 rows scroll 0..3";
  // Picking a run goes back to the top; with 12 rows the last position is then 12 - 7 = 5.
  t->PickEntry(19);  // line 3, 12 rows
  EXPECT_EQ(t->RowTexts.size(), 12u);
  EXPECT_EQ(t->ScrollPos, 0);
  for (int i = 0; i < 9; ++i) t->ScrollDown();
  EXPECT_EQ(t->ScrollPos, 5);
  EXPECT_EQ(t->Thumb->Top, t->Thumb->TrackEnd);
  t->ScrollUp();
  EXPECT_EQ(t->ScrollPos, 4);
  t->CloseSchedule();
  EXPECT_EQ(CartScheduleWindow, nullptr);
}

TEST_F(CartWindowsTest, TheHarbourShowsTheFerryAtOnce) {
  // The clock must be set before the window opens, because the ferry times are worked out without
  // a pick.
  scene.ClockHour = 10;  // 戌
  ASSERT_TRUE(OpenCartService("TMir_CartSchedule", 14));
  TMir_CartSchedule* t = CartScheduleWindow;
  EXPECT_EQ(t->ShownLine, 5);
  EXPECT_EQ(t->OwnPosition, 1);
  ASSERT_EQ(t->TimeTexts.size(), 3u);
  EXPECT_EQ(t->TimeTexts[0], "约 戌时0刻");
  EXPECT_EQ(t->TimeTexts[1], "约 戌时3刻");
  // The ferry table has three rows but only two times, so the last text stays empty.
  EXPECT_EQ(t->TimeTexts[2], "");
  t->PickEntry(5);
  EXPECT_EQ(t->ShownLine, 5) << "an empty row changes nothing";
  t->CloseSchedule();
}

}  // namespace
