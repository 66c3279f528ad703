// The headquarters windows: attack times, booking and its time chooser, the
// ranking, the bid list and war news, the NPC talk and the item transfer
// window, opened by their messages and driven by their buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/bx.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "features/events/dov_pop5.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/date_time_text.h"
#include "res/item_table.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_button.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "windows/gk_iteminfoform.h"
#include "windows/item_use.h"
#include "windows/mir_drillwugon.h"
#include "windows/tev_store.h"
#include "world/map/tev_eventpack.h"
#include "event_files.h"
#include "world_message_fixture.h"

namespace {

// 2024/01/01 as a day number.
constexpr uint16_t kDay = 45292;

// Each case starts from an ordinary own character, eight item rows of its own and short encounter
// texts. These sit in global tables and pointers that other tests use too, so the constructor
// saves the item rows it overwrites and the destructor puts them back or clears what it set.
class HqWindowsTest : public WorldMessageTest {
 protected:
  HqWindowsTest() {
    // The global points at a member of this fixture, so it has to be cleared before the fixture is
    // gone.
    GameMenuHandler = &handler;
    // An ordinary character: ids 71..400 take no side and ask no fight.
    Own().Id = kOwn;
    // The character's map object, the role and the stage each keep the own id. The three have to
    // agree, or the windows and the message handlers would take different characters for the
    // player.
    OwnRole->Id = kOwn;
    stage.OwnId = kOwn;
    AddPlayer(kOwn, "hero");
    for (const auto& t : kItems) {
      // The row follows from the item's place in kItems: 44157 gets row 9000, 44002 as the third
      // item gets 9002, and the last one gets 9007.
      const uint16_t index = static_cast<uint16_t>(9000 + (&t - kItems));
      // The old record is copied before the row is overwritten below; the destructor has no other
      // source to restore it from.
      saved_.emplace_back(index, ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(t.id);
      r.SetTradeClass(t.tradeClass);
      r.SetName(t.name);
      // Lookups go from item id to table row through this index, so a record without its index
      // entry would not be found by id.
      ItemIdIndex[t.id] = index;
    }
    NpcTalkTexts = NpcTalkTextTable();
    for (size_t row = 0; row < 11; ++row)
      for (size_t i = 0; i < 4; ++i) {
        // Reactions read r1 to r4 and outcomes o1 to o4 in each row, so a test can tell from the
        // text alone which place was shown.
        NpcTalkTexts.Encounters[row].Reactions[i] = "r" + std::to_string(i + 1);
        NpcTalkTexts.Encounters[row].Outcomes[i] = "o" + std::to_string(i + 1);
      }
  }
  ~HqWindowsTest() override {
    // The windows close while the handler is still installed. Work they defer is then run by
    // ApplyDeferred, and only after that is the global pointer dropped.
    CloseOrgWindows();
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
    GameMenuHandler = nullptr;
    for (const auto& [index, record] : saved_) {
      // The id is read from the test's record, so this line has to run before the row is restored.
      // After it, the row would give the id of the old record and the wrong index entry would be
      // cleared.
      ItemIdIndex[ItemTable[index].Id()] = 0;
      ItemTable[index] = record;
    }
    NpcTalkTexts = NpcTalkTextTable();
    // Ownership and selection live in the global table. Left in place, they would make the next
    // test's organisation a holder by accident.
    if (OrgTable != nullptr) {
      OrgTable->SelectedHq = 0;
      OrgTable->HqOwnerIds = {};
    }
  }
  static constexpr int32_t kOwn = 5077;
  struct TestItem {
    uint16_t id;
    uint8_t tradeClass;
    const char* name;
  };
  // Only 44002 has a trade class other than 0. Its class 9 is what the donation test uses to see a
  // refusal.
  static constexpr TestItem kItems[] = {{44157, 0, "炭"}, {44001, 0, "石"},   {44002, 9, "封石"}, {40805, 0, "药"},
                                        {40806, 0, "丹"},  {11001, 0, "剑"}, {46001, 0, "毒"},   {31001, 0, "针"}};

  static std::string I(uint32_t v) { return Le32(v); }
  // The length goes into one byte and counts bytes, not characters: "iron" becomes 04 and four
  // letters, while a Chinese name counts several bytes for each character.
  static std::string Str(const std::string& s) { return Byte(static_cast<int>(s.size())) + s; }
  static std::string Double(double d) {
    std::string s(8, '\0');
    // The raw eight bytes of the double are copied unchanged, in the byte order of the machine
    // running the test.
    std::memcpy(s.data(), &d, 8);
    return s;
  }
  // Dispatches; false when the message was refused as malformed.
  bool Deliver(int type, const std::string& payload) {
    // Only RangeError counts as a refusal. Another exception passes through and fails the test, so
    // a crash in a handler is not mistaken for a rejected message.
    try {
      Send(type, payload);
    } catch (const RangeError&) {
      return false;
    }
    return true;
  }
  // The own character in organisation 12, which holds headquarters hq.
  void OwnOrgHolds(uint8_t hq, int32_t rank = 1) {
    // AddOrg gives a table index and not the id, so the record is fetched by that index. The siege
    // test calls this helper once per case with the same id 12.
    Tgk_Organization& o = *OrgTable->GetByIndex(OrgTable->AddOrg(12));
    o.SetName("iron");
    // A leader (rank 1) goes to member place 1 and any other rank to place 8. The membership is
    // then written to the player and to the role as well, since both carry an organisation id.
    o.Members[rank == 1 ? 1 : 8] = {Own().Id, rank};
    Player(Own().Id)->OrgId = 12;
    OwnRole->SetOrganisationId(12);
    // Headquarters 0 stands for none. It leaves HqOwnerIds as it was, so a test that goes from
    // holder to non-holder must clear the array itself.
    if (hq != 0) OrgTable->HqOwnerIds[hq] = 12;
  }
  Tgk_Organization& OtherOrg(int32_t id, const std::string& name) {
    Tgk_Organization& o = *OrgTable->GetByIndex(OrgTable->AddOrg(id));
    o.SetName(name);
    return o;
  }
  // Entries of inventory page 4 (ids in order, each its own entry).
  void Bag(std::initializer_list<uint16_t> ids, int page = 4) {
    // The page argument counts from 1 and the array from 0: page 4 is Pages[3].
    InventoryPage& p = OwnRole->Pages[page - 1];
    p = InventoryPage();
    for (uint16_t id : ids) {
      InventoryEntry& e = p.Entries[p.Length++];
      e.ItemId = id;
      // Length was raised by the line that picked the entry, so the keys start at 1: the entry at
      // index 0 has key 1. The messages checked below carry this key, for example W(1) for the
      // first entry.
      e.SecondKey = static_cast<uint16_t>(p.Length);
      e.Extra = 0;
      e.Filled = 1;
      ++p.Count;
    }
  }
  // The screen point of a line (1-based) of the talk.
  static std::pair<int32_t, int32_t> TalkLine(const TMir_NpcTalk& t, int32_t line) {
    return {t.Left + 210, t.Top + 232 + 18 * (line - 1)};
  }
  void Answer(int32_t line) {
    // The point is worked out before the press, because the press may close the talk and leave
    // OrgTalkWindow empty.
    const auto [x, y] = TalkLine(*OrgTalkWindow, line);
    OrgTalkWindow->MouseDown(0, x, y);
  }

  Tgk_MenuHandler handler;
  std::vector<std::pair<uint16_t, ItemRecord>> saved_;
};

// ---- attack times, booking, ranking -----------------------------------------------------------

TEST_F(HqWindowsTest, BookingTextsFollowTheOwnPairAndTheChooserRefusesTakenSlots) {
  OrgTable->SelectedHq = 5;
  OwnOrgHolds(5);
  const std::string day = ShortDateText(kDay);
  // The expected texts below are built from this string, so its format is pinned down first.
  ASSERT_EQ(day, "2024/01/01");
  const struct {
    // Slots 2 and 7 share the label SiegeTimeSlots[1] and differ only in the day. The date has ten
    // characters and two blanks follow it, so twelve blanks put the second-day label in the same
    // column.
    uint8_t ownSlot;
    std::string booking;
    bool line2Taken;
  } cases[] = {
      {2, day + "  " + SiegeTimeSlots[1], true},
      // A second-day slot shows twelve blanks and takes no line.
      {7, std::string(12, ' ') + SiegeTimeSlots[1], false},
  };
  for (const auto& c : cases) {
    // Dropping the window of the previous case makes the check after the message prove that this
    // message opened a new one. In the payload each pair is a slot and then a headquarters; the 0,
    // 0 between the two used pairs is an empty one.
    SetSiegeDayWindow.reset();
    // Pair 1 books slot 3 for headquarters 4, pair 3 is the own one.
    Send(181, Byte(11) + W(kDay) + Byte(3) + Byte(4) + Byte(0) + Byte(0) + Byte(c.ownSlot) + Byte(5));
    ASSERT_TRUE(SetSiegeDayWindow);
    TMir_SetOrgFightDay& w = *SetSiegeDayWindow;
    EXPECT_EQ(w.DayText, day);
    EXPECT_EQ(w.BookingText, c.booking) << int(c.ownSlot);
    w.OpenTimes();
    TMir_OrgFightTimePop& pop = *w.Pop;
    EXPECT_EQ(pop.LineTexts[1], SiegeTimeSlots[0]) << "the chooser shows the same labels";
    EXPECT_EQ(pop.Taken(2), c.line2Taken);
    EXPECT_TRUE(pop.Taken(3));
    // Line 3 was booked by headquarters 4: hovering names it, a press does not choose it.
    const int32_t x = pop.Left + 20, y3 = pop.Top + 10 + 18 * 2 + 5;
    pop.MouseX = x;
    pop.MouseY = y3;
    EXPECT_EQ(pop.HoverText(), HqName(4) + "已预定");
    pop.MouseDown(0, x, y3);
    // A tag of -1 means no line is chosen; the press on the taken line has to leave it there.
    EXPECT_EQ(pop.Tag, -1);
    pop.MouseY = pop.Top + 10 + 5;
    EXPECT_EQ(pop.HoverText(), "");
  }
}

TEST_F(HqWindowsTest, BookingSendsTheChosenLineOrNothing) {
  OrgTable->SelectedHq = 5;
  OwnOrgHolds(5);
  const std::string data = Byte(11) + W(kDay) + Byte(1) + Byte(5);
  Send(181, data);
  // Messages sent so far are thrown away, so the next Drain shows only what the OK button causes.
  Drain();
  // OK without a choice closes and sends nothing.
  SetSiegeDayWindow->MouseDown(0, SetSiegeDayWindow->Left + 70, SetSiegeDayWindow->Top + 130);
  EXPECT_FALSE(SetSiegeDayWindow);
  EXPECT_TRUE(Drain().empty());
  Send(181, data);
  TMir_SetOrgFightDay& w = *SetSiegeDayWindow;
  // The arrow and the buttons lie inside the 150-pixel window.
  EXPECT_LE(130, w.Height);
  w.MouseDown(0, w.Left + 220, w.Top + 100);
  // The arrow hands the chooser to the menu handler as its popup; it is the same object the window
  // holds in Pop.
  ASSERT_EQ(handler.Popup, w.Pop);
  // The offset is 10 + 36 + 5 = 51 pixels, the third line. It is free here because the only pair
  // books slot 1.
  w.Pop->MouseDown(0, w.Pop->Left + 20, w.Pop->Top + 10 + 18 * 2 + 5);
  EXPECT_EQ(w.Pop->Tag, 3);
  w.MouseDown(0, w.Left + 70, w.Top + 130);
  EXPECT_FALSE(SetSiegeDayWindow);
  // The last byte is the chosen line as the chooser counts it, from 1.
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(0x94) + Byte(0x0A) + Byte(3)});
}

TEST_F(HqWindowsTest, AttackTimesListOnlyHeadquartersWithATime) {
  std::string data;
  // Eight records of nine bytes, one byte and a double. The half day added to the day number is
  // noon, which gives the 12:00:00 checked below.
  for (int k = 1; k <= 8; ++k) data += Byte(0) + Double(k == 2 || k == 7 ? kDay + 0.5 : 0);
  OwnOrgHolds(0, 2);  // not a leader: the list opens directly
  Send(181, Byte(9) + data);
  ASSERT_TRUE(ViewSiegeDayWindow);
  EXPECT_EQ(ViewSiegeDayWindow->Times[2], "2024/01/01 , 12:00:00");
  // Each row is a headquarters number and its height in the window. Headquarters without a time
  // take no space, so 7 follows directly 25 pixels under 2.
  const std::vector<std::pair<int32_t, int32_t>> rows{{2, 127}, {7, 152}};
  EXPECT_EQ(ViewSiegeDayWindow->Rows(), rows);
  // A cut last record leaves its time empty.
  ViewSiegeDayWindow->ShowTimes(data.substr(0, 9 * 7 + 4));
  // The cut at 67 bytes leaves seven whole records and four bytes of the eighth. Headquarters 8
  // had no time anyway, so both rows stay.
  EXPECT_EQ(ViewSiegeDayWindow->Rows(), (std::vector<std::pair<int32_t, int32_t>>{{2, 127}, {7, 152}}));
  // The cut at 58 bytes falls inside record 7, so that row goes and only headquarters 2 remains.
  ViewSiegeDayWindow->ShowTimes(data.substr(0, 9 * 6 + 4));
  EXPECT_EQ(ViewSiegeDayWindow->Rows().size(), 1u);
}

TEST_F(HqWindowsTest, OneRankingWindowIsRefilledAndScrolls) {
  OtherOrg(30, "gold");
  std::string data;
  // Place 3 names organisation 99, which the table does not know. Its row stays in the ranking
  // with 无 in both columns instead of being skipped.
  for (int n = 1; n <= 12; ++n) data += I(n == 3 ? 99 : 30) + I(1000 - n);
  Send(181, Byte(34) + data);
  ASSERT_TRUE(OrgRankingWindow);
  // The address is kept to show later that a second message refills this window and does not build
  // another.
  TMir_IntegrationRankOrg* first = OrgRankingWindow.get();
  EXPECT_EQ(OrgRankingWindow->Visible, 11);
  EXPECT_EQ(OrgRankingWindow->First[0], "1  gold");
  EXPECT_EQ(OrgRankingWindow->Second[0], "999");
  EXPECT_EQ(OrgRankingWindow->First[2], "3  无");
  EXPECT_EQ(OrgRankingWindow->Second[2], "无");
  // Five steps are more than the list allows. With 12 rows and 11 in view the first visible row
  // stops at 12 - 11 = 1.
  for (int i = 0; i < 5; ++i) OrgRankingWindow->ScrollDown();
  EXPECT_EQ(OrgRankingWindow->FirstVisible, 1);
  OrgRankingWindow->ClosePress();
  EXPECT_EQ(OrgRankingWindow->Visible, 11) << "closing only hides it";
  Send(181, Byte(34) + I(30) + I(5) + I(0) + I(0));
  EXPECT_EQ(OrgRankingWindow.get(), first);
  EXPECT_EQ(OrgRankingWindow->RowCount(), 1) << "an empty place shows no row";
  // A refill also goes back to the top; the old position 1 would lie outside a list of one row.
  EXPECT_EQ(OrgRankingWindow->FirstVisible, 0);
  // An entry takes eight bytes. These twelve end in the middle of the second, and the whole
  // message is refused.
  EXPECT_FALSE(Deliver(181, Byte(34) + I(30) + I(5) + I(7)));
  EXPECT_EQ(OrgRankingWindow->RowCount(), 1);
}

// ---- bids and news ------------------------------------------------------------------------------

TEST_F(HqWindowsTest, TwelveBidsShowElevenRowsAndScrollToTheLast) {
  std::string data;
  // An entry is a name with its length, the price, and a second number of four bytes that is 0
  // here.
  for (int i = 1; i <= 12; ++i) data += Str("org" + std::to_string(i)) + Le32(1000u * i) + Le32(0);
  Send(180, Byte(1) + Byte(5) + data);
  ASSERT_TRUE(OrgBidWindow);
  TMir_OrgCompetePrice& w = *OrgBidWindow;
  EXPECT_EQ(w.Title, "「" + HqName(5) + "」竞标情况");
  EXPECT_EQ(w.First[0], "1_org1");
  // The arrays hold all twelve bids and not only the eleven in view; index 11 is the twelfth, 1000
  // * 12.
  EXPECT_EQ(w.Second[11], "12000");
  EXPECT_EQ(w.Visible, 11);
  // The down button, pressed where it is drawn, three times.
  for (int i = 0; i < 3; ++i) w.MouseDown(0, w.Left + 522, w.Top + 318);
  EXPECT_EQ(w.FirstVisible, 1) << "rows 2..12";
  // With the list at its end the thumb stands at the bottom of its track; the third press had no
  // row left to scroll to.
  EXPECT_EQ(w.ThumbY, 305);
  w.MouseDown(0, w.Left + 522, w.Top + 89);
  EXPECT_EQ(w.FirstVisible, 0);
}

TEST_F(HqWindowsTest, ACutBidEntryOpensNothing) {
  // The entry stops after the price. Without its second number it is refused, and no half-filled
  // window appears.
  EXPECT_FALSE(Deliver(180, Byte(1) + Byte(5) + Str("org") + Le32(5)));
  EXPECT_FALSE(OrgBidWindow);
  EXPECT_FALSE(Deliver(180, Byte(1) + Byte(9)));
  EXPECT_FALSE(OrgBidWindow);
}

// A day has 96 quarters, twelve double hours of eight, and a month has 30 days. Tick 100 is one
// day and 4 quarters, so day 2. Tick 2975 is one month (2880) and 95 quarters: 95 / 8 gives the
// twelfth double hour, quarter 7. At 34560 twelve months are over and the month starts again at 1.
// Tick 0 gives no text.
TEST_F(HqWindowsTest, CalendarTextCountsQuartersDoubleHoursDaysAndMonths) {
  const struct {
    uint32_t tick;
    std::string text;
  } cases[] = {{0, ""}, {100, "1月2日子时4刻"}, {2880 + 95, "2月1日亥时7刻"}, {34560 + 8, "1月1日丑时0刻"}};
  for (const auto& c : cases) EXPECT_EQ(TMir_OrgsNews::CalendarText(c.tick), c.text) << c.tick;
}

TEST_F(HqWindowsTest, WarNewsNamesTheOwnSideAndListsTheAllies) {
  OwnOrgHolds(0);
  auto field = [](const std::string& s, size_t size) {
    // A field has a fixed width: the length byte, the text, then zeros up to the size. A 21-byte
    // field leaves 20 bytes for the name.
    std::string f = Str(s);
    f.resize(size, '\0');
    return f;
  };
  auto news = [&](const std::string& a, const std::string& b, const std::string& c, uint32_t end) {
    std::string r;
    // The second ally field stays blank on purpose. The list must skip it and go straight from
    // ally1 to ally3.
    for (int k = 0; k < 30; ++k) r += field(k == 0 ? "ally1" : k == 2 ? "ally3" : "", 21);
    return r + field(a, 23) + field(b, 23) + field(c, 23) + Le32(end);
  };
  const std::string endText = "，战争结束时间：";
  const struct {
    std::string a, b, c;
    uint32_t end;
    // The own organisation iron stands in turn as the one declaring war, the one attacked and the
    // one asked for help. The first column names the other side and its part, the second tells the
    // war from the own point of view. An end of 0 leaves the time after the colon empty.
    std::string first, second;
  } cases[] = {
      {"iron", "B", "", 0, "B(被宣战)", "本组织向B宣战" + endText},
      {"iron", "B", "C", 100, "B(被宣战)", "本组织向B宣战_而B向C求援" + endText + "1月2日子时4刻"},
      {"A", "iron", "", 0, "A(宣战)", "A向我方宣战" + endText},
      {"A", "B", "iron", 0, "A(求援)", "A向B宣战_B向我方求援" + endText},
  };
  for (const auto& c : cases) {
    OrgNewsWindow.reset();
    Send(173, Byte(10) + news(c.a, c.b, c.c, c.end));
    ASSERT_TRUE(OrgNewsWindow);
    const TMir_OrgsNews& w = *OrgNewsWindow;
    EXPECT_EQ(w.First[0], c.first);
    EXPECT_EQ(w.Second[0], c.second);
    // The wrapped text gets its rows (24 bytes a line), then the allies.
    const size_t extra = (c.second.size() + 23) / 24 - 1;
    // One war row, the extra rows for its wrapped text and two allies. The division rounds up: 24
    // bytes need no extra row, 25 need one.
    ASSERT_EQ(w.First.size(), 1 + extra + 2) << c.second;
    for (size_t i = 1; i <= extra; ++i) EXPECT_EQ(w.First[i] + w.Second[i], "");
    EXPECT_EQ(w.First[1 + extra], "ally1");
    EXPECT_EQ(w.First[2 + extra], "ally3");
    EXPECT_EQ(w.Second[2 + extra], "结盟");
  }
  // A war of others shows no war row; a short record opens nothing.
  OrgNewsWindow.reset();
  Send(173, Byte(10) + news("A", "B", "C", 0));
  EXPECT_EQ(OrgNewsWindow->First, (std::vector<std::string>{"ally1", "ally3"}));
  OrgNewsWindow.reset();
  // A whole record has 30 * 21 + 3 * 23 + 4 = 703 bytes, so this one lacks just its last byte.
  EXPECT_FALSE(Deliver(173, Byte(10) + news("A", "B", "C", 0).substr(0, 702)));
  EXPECT_FALSE(OrgNewsWindow);
}

// ---- the NPC talk -------------------------------------------------------------------------------

TEST_F(HqWindowsTest, GuardTalkOpensTheAttackTimesOrSaysNotOpen) {
  // Rank 1 makes the player a leader, and for a leader message 9 opens the guard's talk first.
  // Other ranks get the list at once.
  OwnOrgHolds(0);
  // Nine zero bytes are record 1, then comes headquarters 2 with a time, and 54 zero bytes fill
  // records 3 to 8.
  const std::string times = std::string(9, '\0') + Byte(0) + Double(kDay) + std::string(54, '\0');
  Send(181, Byte(9) + times);
  ASSERT_TRUE(OrgTalkWindow);
  EXPECT_EQ(OrgTalkWindow->Kind, 1);
  EXPECT_EQ(OrgTalkWindow->SpeakerName, "总坛看守员");
  // A click between the answers leaves the talk open.
  OrgTalkWindow->MouseDown(0, OrgTalkWindow->Left + 210, OrgTalkWindow->Top + 229);
  OrgTalkWindow->MouseDown(0, OrgTalkWindow->Left + 100, OrgTalkWindow->Top + 235);
  ASSERT_TRUE(OrgTalkWindow);
  EXPECT_EQ(OrgTalkWindow->Selected, -1);
  Answer(1);
  EXPECT_FALSE(OrgTalkWindow);
  ASSERT_TRUE(ViewSiegeDayWindow);
  EXPECT_EQ(ViewSiegeDayWindow->Rows().size(), 1u);
  ViewSiegeDayWindow.reset();
  // With HqWarOpen at 0 the talk still opens. The refusal comes only with the answer, as a notice
  // in place of the list.
  OwnRole->HqWarOpen = 0;
  Send(181, Byte(9) + times);
  Answer(1);
  EXPECT_FALSE(OrgTalkWindow);
  EXPECT_FALSE(ViewSiegeDayWindow);
  EXPECT_EQ(LastNotice(), "尚未开放");
}

TEST_F(HqWindowsTest, SiegeTalkSendsEachSideInOrRefusesIt) {
  OrgTable->SelectedHq = 5;
  Tgk_Group group;
  const struct {
    bool holder, grouped;
    int answer;
    // Answer 1 joins the attackers, which the holder may not do. A group is refused for answers 1
    // and 2, but answer 3 enters the map even in a group.
    const char* notice;  // "" enters the siege map
  } cases[] = {
      {true, false, 1, "守方不能加入攻方"}, {true, false, 2, ""},           {false, false, 1, ""},
      {false, true, 1, "组队不能进入"},     {false, true, 2, "组队不能进入"}, {false, true, 3, ""},
  };
  for (const auto& c : cases) {
    // The owners are cleared first because OwnOrgHolds(0) does not remove the entry an earlier
    // case made.
    OrgTable->HqOwnerIds = {};
    OwnOrgHolds(c.holder ? 5 : 0);
    Own().Group = c.grouped ? &group : nullptr;
    // The map number starts at 0 in each case, so 9610 afterwards can only come from this answer.
    handler.CurrentMapNumber = 0;
    log.Notices.clear();
    Send(181, Byte(10));
    ASSERT_TRUE(OrgTalkWindow);
    EXPECT_EQ(OrgTalkWindow->Question, HqName(5) + "总坛攻防战时间已到，欲加入何方？");
    Answer(c.answer);
    EXPECT_FALSE(OrgTalkWindow) << "every answer closes";
    EXPECT_EQ(LastNotice(), c.notice) << c.answer;
    EXPECT_EQ(handler.CurrentMapNumber, *c.notice ? 0 : 9610) << c.answer;
  }
  // The group is a local object. The pointer to it must be gone before the test ends.
  Own().Group = nullptr;
}

TEST_F(HqWindowsTest, EventBattleTalkJoinsWatchesOrRefusesAGroup) {
  NpcTalkTexts.EventQuestion = "battle";
  NpcTalkTexts.EventJoin = "join";
  Tgk_Group group;
  // The fight request's second field byte: 8 joins the arena, 6 watches.
  const struct {
    bool grouped;
    int answer;
    int entry;  // 0 nothing sent
    // Only joining is barred to a group: the same grouped player may still watch, and that sends
    // entry 6.
    const char* notice;
  } cases[] = {{false, 1, 8, ""}, {true, 1, 0, "组队不能进入"}, {true, 2, 6, ""}, {false, 3, 0, ""}};
  for (const auto& c : cases) {
    Own().Group = c.grouped ? &group : nullptr;
    log.Notices.clear();
    Drain();
    ASSERT_NE(OpenNpcTalk(3, std::string(), 0), nullptr);
    EXPECT_EQ(OrgTalkWindow->Question, "battle");
    EXPECT_EQ(OrgTalkWindow->Lines, (std::vector<std::string>{"1.join", "2.观战", "3.取消"}));
    OrgTalkWindow->MouseDown(0, OrgTalkWindow->Left + 100, OrgTalkWindow->Top + 235);
    ASSERT_TRUE(OrgTalkWindow) << "a click beside the answers does nothing";
    Answer(c.answer);
    EXPECT_FALSE(OrgTalkWindow) << "every answer closes";
    EXPECT_EQ(LastNotice(), c.notice);
    int entry = 0;
    // Other messages may lie between, so the request is found by its first byte 48. The size check
    // keeps the read of byte 6 inside the text, and entry stays 0 when no request was sent.
    for (const std::string& m : Drain())
      if (m.size() > 6 && static_cast<uint8_t>(m[0]) == 48) entry = static_cast<uint8_t>(m[6]);
    EXPECT_EQ(entry, c.entry) << c.answer << (c.grouped ? " grouped" : "");
  }
  Own().Group = nullptr;
  // Kind 4: one warning line, no answer; only the arrow closes it.
  NpcTalkTexts.EventWarning = "keep out";
  ASSERT_NE(OpenNpcTalk(4, std::string(), 0), nullptr);
  EXPECT_EQ(OrgTalkWindow->Question, "keep out");
  EXPECT_TRUE(OrgTalkWindow->Lines.empty());
  Answer(1);
  ASSERT_TRUE(OrgTalkWindow);
  OrgTalkWindow->ArrowClick();
  EXPECT_FALSE(OrgTalkWindow);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(HqWindowsTest, MerchantRestsOrCallsTheShopOnlyAfterYes) {
  Tgk_OKCancelForm box;
  Tgk_OKCancelForm* savedBox = SharedConfirmBox;
  // The talk asks its question through this shared box. The test puts in its own to read the
  // question and press the buttons, and has to put the old one back before the local box goes
  // away.
  SharedConfirmBox = &box;
  // The 7 comes back as the fourth byte of the first shop message, which shows that the pending
  // item's extra value is sent along.
  ItemUseState.PendingItem.Extra = 7;
  const struct {
    const char* name;
    int answer;
    // The value -1 marks the answers that must close the talk without a question. The id 100 lies
    // in the range 71..400, so the shop answer does nothing for it.
    int ok;  // 1 yes, 0 no, -1 no question
    int32_t ownId;
    bool rest, shop;
  } cases[] = {
      {"rest", 1, -1, kOwn, true, false},   {"shop yes", 2, 1, kOwn, false, true},
      {"shop no", 2, 0, kOwn, false, false}, {"reserved id", 2, -1, 100, false, false},
      {"nothing", 3, -1, kOwn, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Own().Id = c.ownId;
    box.Question.clear();
    if (CommandBar != nullptr) CommandBar->PendingValue = 0;
    Drain();
    ASSERT_NE(OpenNpcTalk(5, std::string(), 0), nullptr);
    EXPECT_EQ(OrgTalkWindow->SpeakerName, "商人");
    ASSERT_EQ(OrgTalkWindow->Lines.size(), 3u);
    Answer(c.answer);
    if (c.ok >= 0) {
      EXPECT_EQ(box.Question, "确定现在要呼叫商人购买物品？");
      ASSERT_TRUE(OrgTalkWindow) << "the talk waits, hidden, for the answer";
      // The talk is only hidden while the box is open. The reply to the box closes it, for yes and
      // for no alike.
      EXPECT_EQ(OrgTalkWindow->Visible, 0);
      c.ok ? box.OkClick() : box.CancelClick();
    } else {
      EXPECT_TRUE(box.Question.empty());
    }
    EXPECT_FALSE(OrgTalkWindow);
    const auto sent = Drain();
    if (c.rest) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].substr(0, 2), Byte(87) + Byte(3));
    } else if (c.shop) {
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(sent[0].substr(0, 4), Byte(0xA3) + Byte(0x0F) + Byte(1) + Byte(7));
      EXPECT_EQ(sent[1].substr(0, 3), Byte(9) + Byte(36) + Byte(0));
      EXPECT_NE(ShopModel, nullptr);
    } else {
      EXPECT_TRUE(sent.empty());
    }
    if (CommandBar != nullptr) {
      EXPECT_EQ(CommandBar->PendingValue, c.rest || c.shop ? 58204 : 0);
    }
    // The shop of this case is freed, so a model found in a later case was made by that case.
    FreeShopModel();
  }
  Own().Id = kOwn;
  ItemUseState.PendingItem = PendingItemRecord();
  SharedConfirmBox = savedBox;
}

TEST_F(HqWindowsTest, TheLastTwoStoriesReadTheMapsEventTexts) {
  TTev_EventPack events;
  TTev_EventPack* savedEvents = MapEvents;
  MapEvents = &events;
  std::vector<std::pair<int32_t, std::string>> texts;
  // Twelve texts cover both kinds without a gap: 39 reads 66796 to 66802 and 40 reads 66803 to
  // 66807.
  for (int32_t n = 66796; n <= 66807; ++n) texts.push_back({n, "t" + std::to_string(n)});
  TTev_EventPack::LoadTextTable(databuilder::EventTextFile(texts), events.Text1, "texts");
  // Kind 39 belongs to story row 39 - 17 = 22. The row gets a line of its own to show that the
  // map's texts win over the table.
  NpcTalkTexts.Stories[22].Lines = {"table line"};
  const struct {
    uint8_t kind;
    int32_t first;
    size_t count;
  } cases[] = {{39, 66796, 7}, {40, 66803, 5}};
  for (const auto& c : cases) {
    ASSERT_NE(OpenNpcTalk(c.kind, std::string(), 0), nullptr);
    ASSERT_EQ(OrgTalkWindow->Lines.size(), c.count);
    EXPECT_EQ(OrgTalkWindow->Lines.front(), "t" + std::to_string(c.first));
    EXPECT_EQ(OrgTalkWindow->Lines.back(), "t" + std::to_string(c.first + static_cast<int32_t>(c.count) - 1));
    // The talk is closed here so that the second case opens a fresh one with its own kind.
    OrgTalkWindow->CloseTalk();
  }
  // The event pack is local, so the global must point back to the old one before the test returns.
  MapEvents = savedEvents;
}

TEST_F(HqWindowsTest, EncounterShowsTheServersOutcomeAndKindSixValueTwoFights) {
  TempDir dir;
  const std::string savedDir = DataDir;
  DataDir = dir.path().string() + "/";
  TBX screen;
  BattleScreen = &screen;
  const struct {
    uint8_t kind, value;
    // A fight needs kind 6, value 2 and an entry of 52 bytes. The other three rows break one
    // condition each; 51 bytes are already too few.
    size_t entryBytes;  // the Lim.mrg entry "14015"; 0 none
    bool fight;
  } cases[] = {{6, 2, 52, true}, {6, 2, 51, false}, {6, 1, 52, false}, {7, 2, 52, false}};
  for (const auto& c : cases) {
    databuilder::MrgWriter mrg;
    std::vector<uint8_t> entry(c.entryBytes, 0);
    if (c.entryBytes > 16) entry[16] = 1;
    mrg.Add("14015", entry);
    databuilder::WriteGameArchive(dir.path(), "rol\\Lim.mrg", mrg);
    Drain();
    // The message carries the kind less 5.
    ASSERT_TRUE(Deliver(188, Byte(61) + Byte(c.kind - 5) + Byte(c.value)));
    ASSERT_TRUE(OrgTalkWindow);
    EXPECT_FALSE(OrgTalkWindow->ArrowShown);
    // The third reaction is chosen, yet the outcome shown follows the server's value: o2 for value
    // 2, not o3. The choice itself only goes out as the last byte of the message checked below.
    Answer(3);
    EXPECT_EQ(OrgTalkWindow->Lines, std::vector<std::string>{"o" + std::to_string(c.value)});
    // The arrow was hidden until now, so the player has to react before the talk can be left by
    // it.
    EXPECT_TRUE(OrgTalkWindow->ArrowShown);
    EXPECT_EQ(Drain(), std::vector<std::string>{Byte(0x9E) + Byte(0x36) + Byte(3)});
    OrgTalkWindow->ArrowClick();
    EXPECT_FALSE(OrgTalkWindow);
    const auto sent = Drain();
    EXPECT_EQ(sent.size(), c.fight ? 1u : 0u) << int(c.kind) << "/" << int(c.value) << "/" << c.entryBytes;
    if (c.fight) {
      EXPECT_EQ(screen.RequestNumber, 14015);
      EXPECT_EQ(screen.RequestByte4, 1);
      EXPECT_EQ(screen.RequestByte5, 3);
    }
  }
  // The battle screen and the folder both end with this test, so the globals are set back first.
  BattleScreen = nullptr;
  DataDir = savedDir;
}

// Records the player figures the talk asks the sprite engine to draw.
class TalkFigureRecorder : public Tmainrole {
 public:
  struct Call {
    int32_t x, y;
    Rect clip;
    uint8_t figure;
  };
  std::vector<Call> calls;
  // Nothing is drawn. The call is recorded with the arguments the tests compare, and the unnamed
  // ones are dropped.
  void DrawFigureOnSurface(int32_t x, int32_t y, uint8_t, int32_t, const Rect& clip, Surface&,
                           std::array<uint16_t, 3>&, int32_t, int32_t, int32_t, uint8_t figure, HoverObject*) override {
    calls.push_back({x, y, clip, figure});
  }
};

// Without a portrait the speaker is drawn in the portrait's frame; the
// answers light under the mouse within their hover zones.
TEST_F(HqWindowsTest, ASpeakerWithoutAPortraitStandsInItsFrameAndAnswersLightInTheirZones) {
  TalkFigureRecorder figures;
  Tmainrole* savedEngine = SpriteEngine;
  SpriteEngine = &figures;
  Send(188, Byte(61) + Byte(1) + Byte(1));  // encounter kind 6: the player speaks
  ASSERT_TRUE(OrgTalkWindow);
  TMir_NpcTalk& t = *OrgTalkWindow;
  ASSERT_EQ(t.Portrait, -1);
  Surface target(800, 600);
  t.Paint(target);
  // Exactly one call is expected: no portrait means one figure, and a second would be painted over
  // the first.
  ASSERT_EQ(figures.calls.size(), 1u);
  EXPECT_EQ(figures.calls[0].figure, Own().GetFigure());
  EXPECT_EQ(figures.calls[0].x, t.Left + 110);
  EXPECT_EQ(figures.calls[0].y, t.Top + 158);
  EXPECT_EQ(figures.calls[0].clip.left, t.Left + 50);
  // The clip ends 20 pixels below the figure's own point at top + 158, so the figure is cut at the
  // frame and not at that point.
  EXPECT_EQ(figures.calls[0].clip.bottom, t.Top + 178);
  // The recorder is local, and the hover checks below need no drawing, so the old engine goes back
  // here.
  SpriteEngine = savedEngine;
  // Line i lights from top + 230 + 18i down to top + 246 + 16i.
  const struct {
    int32_t y;
    int32_t line;
  } hovers[] = {{230, 0}, {246, 0}, {248, 1}, {262, 1}, {264, -1}, {284, 3}, {294, 3}, {298, -1}};
  for (const auto& h : hovers) {
    t.HitTest(t.Left + 210, t.Top + h.y);
    EXPECT_EQ(t.HoverLine, h.line) << h.y;
  }
}

TEST_F(HqWindowsTest, EncounterMessagesRefillAnOpenTalkAndWaitForPractice) {
  // The message carries the kind less 5, so this opens kind 8. The second message asks for kind 9,
  // but only its value is taken over.
  Send(188, Byte(61) + Byte(3) + Byte(1));
  FrameNow += 5000;
  Send(188, Byte(61) + Byte(4) + Byte(4));
  EXPECT_EQ(OrgTalkWindow->Kind, 8) << "the open talk keeps its kind";
  EXPECT_EQ(OrgTalkWindow->Value, 4);
  EXPECT_EQ(OrgTalkWindow->StartTick, FrameNow) << "and restarts its countdown";
  // Past 300 s the talk ends without a word.
  Drain();
  // Tick returns whether the talk is still open. Exactly 300,000 ms still counts as open; one more
  // ends it. Unlike the story of kind 31, it sends nothing.
  EXPECT_TRUE(OrgTalkWindow->Tick(FrameNow + 300000));
  EXPECT_FALSE(OrgTalkWindow->Tick(FrameNow + 300001));
  EXPECT_FALSE(OrgTalkWindow);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(HqWindowsTest, StoryArrowsReadTheLinesThenOpenThePopupOrTimeOut) {
  // Kind 19 has 10 lines and ends in popup mode 5.
  ASSERT_NE(OpenNpcTalk(19, std::string(), 0), nullptr);
  // Nine presses move through the ten lines, with Value as the index of the line shown. The tenth
  // press finds no further line and ends the talk.
  for (int i = 1; i <= 9; ++i) {
    OrgTalkWindow->ArrowClick();
    ASSERT_TRUE(OrgTalkWindow);
    EXPECT_EQ(OrgTalkWindow->Value, i);
  }
  FrameNow += 30500;
  OrgTalkWindow->ArrowClick();
  EXPECT_FALSE(OrgTalkWindow);
  ASSERT_NE(EventListPopup, nullptr);
  EXPECT_EQ(EventListPopup->Mode, 5);
  // The popup goes on with the talk's time: 30 whole seconds of 180 are used, and the odd 500 ms
  // do not take a further second.
  EXPECT_EQ(EventListPopup->SecondsLeft, 150);
  Tdov_Pop_5::ClosePopup();
  // Kind 31 times out at 180,001 ms with group 7's message.
  Drain();
  OpenNpcTalk(31, std::string(), 0);
  const uint32_t start = FrameNow;
  EXPECT_TRUE(OrgTalkWindow->Tick(start + 180000));
  EXPECT_TRUE(Drain().empty());
  EXPECT_FALSE(OrgTalkWindow->Tick(start + 180001));
  EXPECT_FALSE(OrgTalkWindow);
  // The last byte is the group that StoryTimeoutGroup gives for the kind, 7 for kind 31.
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(0x9B) + Byte(0x1C) + Byte(0x02) + Byte(0x07)});
  EXPECT_EQ(TMir_NpcTalk::StoryTimeoutGroup(27), 0);
  EXPECT_EQ(TMir_NpcTalk::StoryTimeoutGroup(40), 10);
}

// ---- the item window ----------------------------------------------------------------------------

TEST_F(HqWindowsTest, DonationsCountMaterialsAndRefuseTooManyOrClosedClasses) {
  Bag({44157, 44157, 44002, 44001});
  Send(180, Byte(4) + I(1) + I(2) + I(3) + I(400));
  ASSERT_TRUE(ItemWindow);
  TMir_ItemForm& w = *ItemWindow;
  EXPECT_EQ(w.Totals, (std::array<uint32_t, 4>{1, 2, 3, 400}));
  // Dragging the charcoal in adds 10, back out takes them away.
  w.DropOnSlot(0, 5);
  w.ReleaseOnImage(0);
  // Both calls above use the same entry, yet it counts once, 10 and not 20. Emptying slot 5 then
  // brings the total back to 0.
  EXPECT_EQ(w.Donated[3], 10);
  w.ReleaseOnSlot(5);
  EXPECT_EQ(w.Donated[3], 0);
  // A sealed stone (class 9) is refused by drag, not by the right click's
  // count (which refuses classes 4, 5, 8 and 12 only).
  w.ReleaseOnImage(2);
  EXPECT_EQ(LastNotice(), "此物品不能捐");
  log.Notices.clear();
  w.RightClickImage(2);
  EXPECT_EQ(LastNotice(), "");
  // The sealed stone becomes the current item, which shows that the right click went through to
  // the count question.
  EXPECT_EQ(w.Current.Id, 44002);
  // A count of 300 is too many; 3 with two available sends 2.
  Drain();
  w.RightClickImage(0);
  // A count that is too large is refused as a whole, and the current item stays. The next answer
  // can follow without another right click.
  w.CountAnswer(true, 300);
  EXPECT_EQ(LastNotice(), "数量过多");
  EXPECT_TRUE(Drain().empty());
  w.CountAnswer(true, 3);
  // The message carries the id, the key of the first entry, its extra byte and the count in one
  // byte. The two separate entries of 44157 go out together as a count of 2.
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(0x93) + Byte(0x0E) + W(44157) + W(1) + Byte(0) + Byte(2)});
  EXPECT_EQ(w.Donated[3], 20);
  EXPECT_FALSE(w.ImageShown(0)) << "a sent entry is no longer shown";
  // A further totals message only updates the totals.
  Send(180, Byte(4) + I(9));
  // The payload holds one total only, so the first changes and the fourth keeps its 400.
  EXPECT_EQ(w.Totals[0], 9u);
  EXPECT_EQ(w.Totals[3], 400u);
}

// The controls are the window's own widgets at their places; an image
// pressed and released over a target slot lands in that slot; an item
// under the mouse shows its pop-up after 400 ms.
TEST_F(HqWindowsTest, TheItemWindowsControlsDragAndPopUp) {
  Bag({44157, 44151, 44001}, 3);
  OpenItemWindow(4, std::string());
  TMir_ItemForm& sect = *ItemWindow;
  for (uint8_t tag = 1; tag <= 4; ++tag) {
    ASSERT_NE(sect.TabButtons[tag], nullptr);
    // The tabs are 50 pixels apart, at 66, 116, 166 and 216.
    EXPECT_EQ(sect.TabButtons[tag]->Left, 16 + 50 * tag);
    EXPECT_EQ(sect.TabButtons[tag]->Top, 187);
  }
  ASSERT_NE(sect.ScrollBar, nullptr);
  sect.TabButtons[3]->OnClick();
  EXPECT_EQ(sect.Tab, 3);
  EXPECT_TRUE(sect.TabButtons[3]->Selected);
  EXPECT_FALSE(sect.TabButtons[1]->Selected);
  sect.ClosePress();
  // Closing from a button does not remove the window at once. It goes when the handler runs its
  // deferred work, which the test has to ask for.
  handler.ApplyDeferred();
  ASSERT_FALSE(ItemWindow);

  Bag({44157, 44151, 44001});
  Send(180, Byte(4) + I(1) + I(2) + I(3) + I(4));
  ASSERT_TRUE(ItemWindow);
  TMir_ItemForm& w = *ItemWindow;
  EXPECT_EQ(w.TabButtons[4]->Left, 216);
  // Image 1 pressed, released over target slot 7.
  const auto centre = [&w](int32_t x, int32_t y) { return std::pair{w.Left + x + 18, w.Top + y + 18}; };
  const auto [ix, iy] = centre(66 + 40, 210);
  // Cells are 40 pixels apart. One row down and three columns across is slot 7, counting from 0
  // with four slots in a row.
  const auto [sx, sy] = centre(318 + 40 * 3, 79 + 40);
  w.MouseDown(0, ix, iy);
  EXPECT_EQ(w.Slots[7].Page, 0) << "nothing before the release";
  w.MouseUp(0, sx, sy);
  EXPECT_EQ(w.Slots[7].Id, 44151);
  EXPECT_EQ(w.Donated[0], 60);
  // A plain click fills the first empty slot.
  const auto [ix0, iy0] = centre(66, 210);
  w.MouseDown(0, ix0, iy0);
  w.MouseUp(0, ix0, iy0);
  // Slot 7 is filled already, but a click looks for the first empty slot from the start and finds
  // slot 0.
  EXPECT_EQ(w.Slots[0].Id, 44157);
  // A press and release on a filled slot gives its item back.
  w.MouseDown(0, sx, sy);
  w.MouseUp(0, sx, sy);
  EXPECT_EQ(w.Slots[7].Page, 0);
  EXPECT_EQ(w.Donated[0], 0);

  Tgk_ItemInfoForm popup;
  Tgk_ItemInfoForm* savedPopup = ItemInfoPopup;
  ItemInfoPopup = &popup;
  Surface target(800, 600);
  const auto [ix2, iy2] = centre(66 + 80, 210);
  handler.MouseX = ix2;
  handler.MouseY = iy2;
  // The first paint with the mouse on the item starts the wait. Image 2 is still in its place
  // although image 0 now lies in a slot.
  w.Paint(target);
  FrameNow += 400;
  w.Paint(target);
  EXPECT_NE(popup.ItemId, 44001) << "not before 400 ms";
  // At exactly 400 ms nothing shows yet; the pop-up needs one millisecond more.
  FrameNow += 1;
  w.Paint(target);
  EXPECT_EQ(popup.ItemId, 44001);
  ItemInfoPopup = savedPopup;
}

TEST_F(HqWindowsTest, OkSendsOnceASecondAndTheMedicineBoxCountsEqualIds) {
  Bag({40805, 40805, 40805, 40806});
  OwnRole->MedicineBoxLoaded = 0;
  OpenItemWindow(3, std::string());
  TMir_ItemForm& w = *ItemWindow;
  for (int i = 0; i < 4; ++i) w.ReleaseOnImage(i);
  Drain();
  w.OkClick();
  EXPECT_TRUE(Drain().empty()) << "within a second of opening";
  FrameNow += 1000;
  w.OkClick();
  // The four placed entries go out as two records: the three of 40805 are added up to one count,
  // and 40806 follows with 1.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Byte(0x98) + Byte(0x97),
                                               Byte(0x98) + Byte(0x98) + W(40805) + W(3) + W(40806) + W(1)}));
  w.ReleaseOnImage(0);
  w.OkClick();
  EXPECT_TRUE(Drain().empty()) << "sent entries cannot be placed again";
}

TEST_F(HqWindowsTest, PoisonCraftPairsTabsAndCancelReturnsBoth) {
  OwnRole->BasicSkills[8].Level = 30;
  // Byte 132 of the two records is set by hand, 1 for 11001 and 2 for 31001. The destructor
  // restores the whole records, so these changes go with them.
  ItemTable[ItemIdIndex[11001]].bytes[132] = 1;
  ItemTable[ItemIdIndex[31001]].bytes[132] = 2;
  Bag({11001}, 1);
  Bag({46001, 31001}, 3);
  OpenItemWindow(2, std::string());
  TMir_ItemForm& w = *ItemWindow;
  EXPECT_EQ(w.Pages[1].size(), 1u);
  EXPECT_EQ(w.Pages[2].size(), 1u);
  EXPECT_EQ(w.Pages[3].size(), 1u);
  w.TabClick(2);
  w.ReleaseOnImage(0);
  EXPECT_EQ(w.Slots[1].Page, 2);
  // A tab-3 item cannot join a tab-2 item.
  w.TabClick(3);
  w.ReleaseOnImage(0);
  // Slot 1 holds an item from tab 2, and the refused item must not land in the free slot 0. An
  // item from tab 1 is taken there just below.
  EXPECT_EQ(w.Slots[0].Page, 0);
  w.TabClick(1);
  w.ReleaseOnImage(0);
  EXPECT_EQ(w.Slots[0].Page, 1);
  w.CancelClick();
  // A slot with page 0 is empty, so a sum of 0 means that one cancel emptied both.
  EXPECT_EQ(w.Slots[0].Page + w.Slots[1].Page, 0);
  EXPECT_TRUE(w.ImageShown(0));
  EXPECT_EQ(w.Pages[2][0].Mark, 1);
}

TEST_F(HqWindowsTest, SectStorageCutsTheCountToWhatIsThere) {
  Bag({40805, 40805}, 3);
  OpenItemWindow(4, std::string());
  TMir_ItemForm& w = *ItemWindow;
  w.TabClick(3);
  Drain();
  w.RightClickImage(0);
  // Entries with the same id count together, so two single entries allow a count of 2.
  EXPECT_EQ(w.LargestCount, 2);
  w.CountAnswer(true, 7);
  // The wish for 7 is cut to 2 without a notice. The count takes two bytes here, while the
  // donation message gives it one.
  EXPECT_EQ(Drain(), std::vector<std::string>{Byte(0xA1) + Byte(0x11) + W(40805) + W(1) + Byte(0) + W(2)});
  // In this window a release on an image moves nothing. The player is told to enter a count with
  // the right button instead.
  w.ReleaseOnImage(0);
  EXPECT_EQ(LastNotice(), "按右键可输入数量");
}

TEST_F(HqWindowsTest, PoisonCraftTabOneKeepsAtMostAFullPage) {
  OwnRole->BasicSkills[8].Level = 30;
  ItemTable[ItemIdIndex[11001]].bytes[132] = 1;
  InventoryPage& p1 = OwnRole->Pages[0];
  InventoryPage& p2 = OwnRole->Pages[1];
  // Both pages are filled with 200 entries of the same item, 400 in all, which is more than tab 1
  // may take over.
  for (InventoryPage* p : {&p1, &p2}) {
    *p = InventoryPage();
    for (int i = 0; i < 200; ++i) p->Entries[p->Length++] = {11001, 1, 0, 1, 0, 0};
    p->Count = p->Length;
  }
  OpenItemWindow(2, std::string());
  // The surplus is left out, and the tab stops at exactly PageMax entries. The scroll limit below
  // follows from that capped size and not from the 400.
  EXPECT_EQ(ItemWindow->Pages[1].size(), TMir_ItemForm::PageMax);
  EXPECT_EQ(ItemWindow->HighestScroll(1), 61);
}

}  // namespace
