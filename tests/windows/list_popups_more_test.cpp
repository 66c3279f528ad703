// The faction member lists of message 185, the member hover of 191/8, the
// pregnancy dates, the death notices and the midwife's and child's menus:
// rows from payloads and the roster, refusals, and the requests of rows.
#include <gtest/gtest.h>

#include <cstring>

#include "choice_lists_fixture.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "windows/gk_commandform.h"
#include "windows/gk_deleteroleform.h"
#include "windows/list_popups.h"
#include "windows/list_popups_rows.h"
#include "world/ground/tev_draw.h"

namespace {

// Points the globals the popups read, ChildTable and AdvancedSkillState, at this fixture's own
// children and skills. A test sets up its state by changing those two members directly and then
// opens a popup by its code.
class ListPopupsMoreTest : public ChoiceListWorld {
 protected:
  ListPopupsMoreTest() {
    ChildTable = &children;
    AdvancedSkillState = &skills;
  }
  // Runs before children and skills are destroyed, so the globals are cleared while their targets
  // still exist. A confirm window left open by a test is taken out of the handler before it is
  // deleted; otherwise the handler would keep a dangling pointer.
  ~ListPopupsMoreTest() override {
    ChildTable = nullptr;
    AdvancedSkillState = nullptr;
    if (ConfirmWindow != nullptr) {
      handler.RemoveForm(ConfirmWindow);
      delete ConfirmWindow;
      ConfirmWindow = nullptr;
    }
  }
  // One member record of message 185: id, a length byte, the master's name of that length, and a
  // byte that is 1 for a full member and 0 for an apprentice. The member's own name and title are
  // not in it; Known puts those in the roster.
  static std::string Member(int id, const std::string& master, int full) {
    return L(id) + B({static_cast<int>(master.size())}) + master + B({full});
  }
  // The raw eight bytes of the double in host byte order, copied with memcpy so that no text
  // conversion loses precision.
  static std::string Date(double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
  }
  void Known(int32_t id, const std::string& name, const std::string& title) {
    Tgk_Player* p = roster.GetByIndex(roster.AddPlayer(id));
    p->SetName(name);
    p->SetFactionTitle(title);
  }
  TMir_ChildManager children;
  Tqel_HighLevelSkill skills;
};

TEST_F(ListPopupsMoreTest, FactionMembersListOnlyKnownPlayersWithTheirTitles) {
  Known(7001, "Ann", "Elder");
  Known(7002, "Bo", "Pupil");
  // 7999 is never made known, so its record must be skipped without disturbing the others. The two
  // trailing bytes are too short for another id and must add no row.
  const std::string data = Member(7001, "Sage", 1) + Member(7002, "Ann", 0) + Member(7999, "Ghost", 0) + B({1, 2});
  // A non-zero start value, so that the 0 checked below proves the popup cleared it.
  command.PendingCommand = 111;
  ShowListPopupByCode(185, 46, data);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "门派成员名单");
  EXPECT_EQ(list.PictureKey, "lote06");
  // Name and master are each padded to 20 columns: "Ann" takes 17 spaces, "Sage" 16. The byte 0 in
  // Bo's record appends the apprentice mark to the title.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Ann" + std::string(17, ' ') + "Sage" + std::string(16, ' ') + "Elder",
                                                  "Bo" + std::string(18, ' ') + "Ann" + std::string(17, ' ') +
                                                      "Pupil(见习生)"}));
  EXPECT_EQ(command.PendingCommand, 0);

  // The apprentices: known players whose byte is 0; expelling removes the
  // row and keeps the list open.
  list.CloseList();
  ShowListPopupByCode(185, 47, data);
  // Two records carry the byte 0, but 7999 is unknown, so 7002 alone remains.
  ASSERT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.Caption, "门派见习生名单");
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{7002});
  Click(0);
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(Answer(true), "确定要开除Bo");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 42}) + L(7002)});
  EXPECT_TRUE(list.Rows.empty());
  // Another sub-code of 181 or 185 opens nothing.
  list.CloseList();
  ShowListPopupByCode(185, 45, data);
  ShowListPopupByCode(181, 106, data);
  EXPECT_FALSE(list.Showing);
}

TEST_F(ListPopupsMoreTest, MemberHoverMarksOnlyKnownMembersOneAtATime) {
  Known(7001, "Ann", "");
  // A count of 2, then one group per member. Ann is in the roster and Cid is not.
  const std::string data = W(2) + Short("Ann", 17) + Short("Chief", 9) + B({1}) + Short("Cid", 17) + Short("", 9) + B({0});
  ShowListPopupByCode(191, 8, data);
  ASSERT_EQ(list.Rows.size(), 2u);
  ASSERT_TRUE(list.OnHover);
  const std::string first = list.Rows[0];
  list.OnHover(list.HoverContext, 0);
  EXPECT_EQ(list.Rows[0], first + "  上线中");
  // Hovering the same row again must not append the mark a second time.
  list.OnHover(list.HoverContext, 0);
  EXPECT_EQ(list.Rows[0], first + "  上线中");
  // Moving on restores row 0 to its unmarked text; row 1 gets no mark because Cid is unknown.
  list.OnHover(list.HoverContext, 1);
  EXPECT_EQ(list.Rows[0], first);
  EXPECT_EQ(list.Rows[1].find("上线中"), std::string::npos);
}

TEST_F(ListPopupsMoreTest, PregnancyDatesReadTwoDateTimes) {
  struct Case {
    double value;
    const char* text;
  };
  // The whole part counts days from 1899/12/30, so 2.25 is 1900/1/1 plus a quarter day, 06:00. In
  // 45000.999999 the fraction is 86399.9 seconds, which must be cut to 23:59:59 and not rounded
  // into the next day. A value beyond the calendar gives an empty text.
  const Case cases[] = {{46023.5, "2026/1/1 , 12:00:00"},
                        {2.25, "1900/1/1 , 06:00:00"},
                        {45000.999999, "2023/3/15 , 23:59:59"},
                        {1e300, ""}};
  for (const Case& c : cases) EXPECT_EQ(listpopups::PopupDateText(c.value), c.text) << c.value;
  ShowListPopupByCode(191, 63, Date(46023.5) + Date(46290.0));
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.PictureKey, "cwugon7");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"怀孕开始的时间_", "2026/1/1 , 12:00:00", "", "预产期_",
                                                  "2026/9/25 , 00:00:00"}));
  // A cut payload leaves the date rows empty.
  list.CloseList();
  // The first date is complete, but only three of the second date's eight bytes arrive, so row 4
  // has no text.
  ShowListPopupByCode(191, 63, Date(46023.5) + "abc");
  EXPECT_EQ(list.Rows[4], "");
}

TEST_F(ListPopupsMoreTest, DeathNoticesListTheKeptNotesOfTheRow) {
  settings.DeathNotes = {"killed by Rex"};
  settings.KillerNotes = {"slew Kai", "slew Lu"};
  ShowListPopupByCode(255, 100, "");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"被杀公告", "杀人公告"}));
  // The picked row decides which notes are shown, and the second list opens in the same window,
  // replacing the menu.
  Click(1);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "死亡公告查询-杀人公告");
  EXPECT_EQ(list.PictureKey, "ash005");
  EXPECT_EQ(list.Mode, 2);
  EXPECT_EQ(list.Rows, settings.KillerNotes);
}

TEST_F(ListPopupsMoreTest, MidwifeRefusesInItsOrder) {
  struct Case {
    uint8_t sex;
    double pregnant;
    uint32_t money;
    const char* notice;
  };
  // Each case passes the checks before it and fails the next one: sex, pregnancy, money, group.
  // The last two pin the fee at 500000, since 499999 is refused for money while 500000 gets as far
  // as the group check.
  const Case cases[] = {{1, 1, 900000, "别闹了！"},
                        {2, 0, 900000, "目前没有怀孕"},
                        {2, 1, 499999, "生育教养费用不足"},
                        {2, 1, 500000, "必须跟老公一起组队陪产"}};
  for (const Case& c : cases) {
    role.Sex = c.sex;
    role.PregnancyStart = c.pregnant;
    role.Money = c.money;
    ShowListPopupByCode(255, 110, "");
    Click(0);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.notice;
  }
  // A group of three is too many even with the husband leading.
  role.SpouseId = 6000;
  // The role still holds the last case's values, so the group alone decides from here on. The
  // spouse 6000 leads, and the player and 6001 make it three.
  groups.AddGroup(6000, "P");
  groups.JoinGroup(6000, *men.GetById(kOwnId));
  groups.JoinGroup(6000, *men.GetByIndex(men.AddMan(6001)));
  ShowListPopupByCode(255, 110, "");
  Click(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"太多人陪产"});
  // With 6001 gone only the couple remains, and the same row now sends its request.
  groups.FindByLeader(6000)->RemoveMember(6001);
  ShowListPopupByCode(255, 110, "");
  Click(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 1})});
  ShowListPopupByCode(255, 110, "");
  Click(2);
  EXPECT_EQ(Answer(true), "确定取消怀孕状态？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 2})});
  // Giving the child away needs it along and the own guardianship.
  ShowListPopupByCode(255, 110, "");
  Click(4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"小孩必须带在身边"});
  // The manager recognises the player's own child by its id, the player's id plus KidIdOffset, and
  // then sets OwnChild.
  children.AddChild(kOwnId + TMir_ChildManager::KidIdOffset);
  ASSERT_NE(children.OwnChild, nullptr);
  ShowListPopupByCode(255, 110, "");
  Click(4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"你不是监护人"});
  // Both conditions now hold, so the row asks first, and a yes opens the confirm window with Kind
  // 7. The fixture's destructor frees that window.
  children.GuardianId = kOwnId;
  ShowListPopupByCode(255, 110, "");
  Click(4);
  EXPECT_FALSE(Answer(true).empty());
  ASSERT_NE(ConfirmWindow, nullptr);
  EXPECT_EQ(ConfirmWindow->Kind, 7);
}

TEST_F(ListPopupsMoreTest, ChildMenusSendTheirCommands) {
  ShowListPopupByCode(255, 116, "");
  EXPECT_EQ(list.PictureKey, "add003");
  Click(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"小孩必须带在身边"});
  ShowListPopupByCode(255, 116, "");
  // Row 1 works the other way round from row 2: it sends while no child is along and refuses once
  // OwnChild is set.
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 6})});
  children.AddChild(kOwnId + TMir_ChildManager::KidIdOffset);
  ASSERT_NE(children.OwnChild, nullptr);
  ShowListPopupByCode(255, 116, "");
  Click(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"一次只能带一个"});

  ShowListPopupByCode(255, 120, "");
  Click(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"你没有保险箱"});
  skills.HasSafeBox = 1;
  ShowListPopupByCode(255, 120, "");
  Click(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 30, 2})});

  // The children to fetch: after three bytes, state, id and name per child.
  ShowListPopupByCode(255, 117, "@#@1@#@12@#@Tom@#@0@#@13@#@Sue@#@0@#@x@#@Bad");
  ASSERT_EQ(list.Rows, (std::vector<std::string>{"Tom", "Sue"}));
  Click(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Tom已被接回"});
  ShowListPopupByCode(255, 117, "@#@1@#@12@#@Tom@#@0@#@13@#@Sue");
  // The request carries the id 13 from the payload, not the row number.
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 7}) + W(13)});

  // The inner-force threshold: 0 does nothing, above the maximum is refused.
  role.InnerForceMax = 300;
  ShowListPopupByCode(255, 113, "");
  EXPECT_EQ(list.Top, 150);
  Click(2);
  // Three answers go to one prompt callback. The single notice after 0 and 301 shows that 0 is
  // dropped silently, and 300, equal to the maximum, is still accepted.
  prompt.NumberCallback(nullptr, true, 0);
  prompt.NumberCallback(nullptr, true, 301);
  EXPECT_EQ(Notices(), std::vector<std::string>{"数量过多"});
  prompt.NumberCallback(nullptr, true, 300);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 21}) + L(300)});
  EXPECT_EQ(children.RefillTarget, 300);
}


// The child's shopping list over two items a child may buy: a pick of
// weight 3 and a seed of weight 1.
class ChildShopTest : public ListPopupsMoreTest {
 protected:
  // Borrows slots 200 and 201 of the global item table, keeping the old records in saved_.
  // ItemIdIndex must be filled too, as it leads from an item id to its slot. Home map 1000 gives
  // the journey tests a home with a route.
  ChildShopTest() {
    for (size_t i = 0; i < std::size(kShop); ++i) {
      saved_[i] = ItemTable[kSlot + i];
      ItemTable[kSlot + i] = ItemRecord{};
      ItemTable[kSlot + i].SetId(kShop[i].id);
      ItemTable[kSlot + i].SetName(kShop[i].name);
      ItemTable[kSlot + i].SetWeight(kShop[i].weight);
      ItemTable[kSlot + i].SetFullValue(100);
      ItemIdIndex[kShop[i].id] = static_cast<uint16_t>(kSlot + i);
    }
    scene.ChildHomeMap = 1000;
  }
  // The item table outlives the test, so the borrowed slots and index entries must be put back for
  // the tests that follow.
  ~ChildShopTest() override {
    for (size_t i = 0; i < std::size(kShop); ++i) {
      ItemTable[kSlot + i] = saved_[i];
      ItemIdIndex[kShop[i].id] = 0;
    }
  }
  // The expected row text: name padded to 20 columns, count right-aligned in 10, so "Pick" with 2
  // is 30 characters long. The name must not exceed 20 characters, or the unsigned subtraction
  // wraps.
  static std::string Row(const std::string& name, int n) {
    const std::string count = std::to_string(n);
    return name + std::string(20 - name.size(), ' ') + std::string(10 - count.size(), ' ') + count;
  }
  // Plans n of the row through its prompt.
  void Plan(int32_t line, bool ok, int32_t n) {
    Click(line);
    ASSERT_TRUE(prompt.NumberCallback);
    auto answer = prompt.NumberCallback;
    // Cleared before the answer runs, so the check above proves in the next call that a new prompt
    // was opened and not an old callback reused.
    prompt.NumberCallback = nullptr;
    answer(prompt.Context, ok, n);
  }
  struct ShopItem {
    uint16_t id;
    const char* name;
    uint8_t weight;
  };
  static constexpr size_t kSlot = 200;
  static constexpr ShopItem kShop[] = {{44201, "Seed", 1}, {45007, "Pick", 3}};
  // Needs as many places as kShop has entries, because constructor and destructor index both
  // together.
  ItemRecord saved_[2];
};

TEST_F(ChildShopTest, RowsStartAtZeroAndKeepTheItemForTheHover) {
  ShowListPopupByCode(255, 111, "");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "购买物品");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{Row("Seed", 0), Row("Pick", 0)}));
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{44201, 45007}));
  // Item id, 0 and the full value 100, joined by "@", kept beside the visible row.
  EXPECT_EQ(list.RowNames, (std::vector<std::string>{"44201@0@100", "45007@0@100"}));
  EXPECT_TRUE(list.OkButton->Visible);
  EXPECT_EQ(list.OkButton->Left, 75);
  EXPECT_EQ(list.CancelButton->Left, 195);
  Click(1);
  EXPECT_TRUE(list.Showing) << "a click keeps the plan open";
  EXPECT_EQ(prompt.Prompt, "请输入购买「Pick」物品的数量");
}

TEST_F(ChildShopTest, PlansAreBoundedByTheBagsCapacityInWeightAndPlaces) {
  struct Case {
    const char* what;
    uint16_t bag;      // 0 none, else the bag item with extra byte 200
    int32_t seeds;     // already planned in the other row
    int32_t carried;   // the child's carried weight
    int32_t picks;     // typed for the pick
    const char* notice;
  };
  // Picks weigh 3 and seeds 1. The small bag takes 200: 66 picks weigh 198 and fit, but 3 seeds or
  // 3 carried make 201. In the big bag 250 seeds and 51 picks come to 403. Typing too large a
  // number or a negative one gets its own notice.
  const Case cases[] = {
      {"no bag: 16 picks weigh 48 of 50", 0, 0, 0, 16, nullptr},
      {"no bag: 17 picks weigh 51", 0, 0, 0, 17, "空间或负重不足"},
      {"no bag: more than 50 typed", 0, 0, 0, 51, "数量过多"},
      {"small bag: 66 picks weigh 198", 58415, 0, 0, 66, nullptr},
      {"small bag: 67 picks weigh 201", 58415, 0, 0, 67, "空间或负重不足"},
      {"small bag: the seeds count in", 58415, 3, 0, 66, "空间或负重不足"},
      {"small bag: carried weight counts in", 58415, 0, 3, 66, "空间或负重不足"},
      {"big bag: 100 picks weigh 300", 58413, 0, 0, 100, nullptr},
      {"big bag: the seeds weigh in", 58413, 250, 0, 51, "空间或负重不足"},
      {"a negative amount", 58413, 0, 0, -1, "数量过多"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    children.Bags = {};
    if (c.bag != 0) children.Bags[0][0] = {c.bag, 0, 200, 0};
    ShowListPopupByCode(255, 111, "");
    // The list holds the child's carried weight in Context, and planning a row adds it to the
    // load.
    list.Context = c.carried;
    // The seeds are planned first and must pass without a notice, so a later refusal can only come
    // from the picks.
    if (c.seeds > 0) Plan(0, true, c.seeds);
    ASSERT_TRUE(Notices().empty());
    Plan(1, true, c.picks);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    // A refused amount leaves the row at 0 instead of cutting it down to what would fit.
    EXPECT_EQ(list.Rows[1], Row("Pick", c.notice ? 0 : c.picks));
    EXPECT_TRUE(list.HoverHighlight);
    // After the number prompt, accepted or refused, the list must be modal again with its hover
    // highlight on, or the next row could not be planned.
    EXPECT_EQ(handler.ModalForm, &list);
    list.CloseList();
  }
}

TEST_F(ChildShopTest, OkSendsThePlanWithTheHomeCitysRouteAndCancelClearsIt) {
  ShowListPopupByCode(255, 111, "");
  Plan(0, true, 4);
  Plan(1, false, 9);
  EXPECT_EQ(list.Rows[1], Row("Pick", 0)) << "a cancelled prompt plans nothing";
  Plan(1, true, 2);
  // Cancel sets the counts back to 0 but leaves the list open; OK on the empty plan closes it
  // without a request.
  list.CancelButton->OnClick();
  EXPECT_EQ(list.Rows, (std::vector<std::string>{Row("Seed", 0), Row("Pick", 0)}));
  EXPECT_TRUE(list.Showing);
  list.OkButton->OnClick();
  EXPECT_TRUE(Sent().empty()) << "nothing planned, nothing sent";
  EXPECT_FALSE(list.Showing);

  ShowListPopupByCode(255, 111, "");
  Plan(0, true, 4);
  Plan(1, true, 2);
  // The request holds the first route, the number of planned rows, then id and amount for each:
  // 44201 with 4, 45007 with 2.
  list.OkButton->OnClick();
  // Home 1000 walks route 121 first, then 642 and 691.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 14}) + W(121) + B({2}) + W(44201) + W(4) + W(45007) + W(2)});
  EXPECT_EQ(children.Journey, (std::array<uint16_t, 3>{121, 642, 691}));
  EXPECT_EQ(children.LegCounter, 0);
  EXPECT_FALSE(list.Showing);

  // A home no journey leaves from is refused as the child menu's sell trip
  // is: no request names route 0 and the last journey stays.
  scene.ChildHomeMap = 1234;
  ShowListPopupByCode(255, 111, "");
  Plan(0, true, 1);
  list.OkButton->OnClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前状态，无法使用此指令"});
  EXPECT_EQ(children.Journey, (std::array<uint16_t, 3>{121, 642, 691}));
  EXPECT_FALSE(list.Showing);
}

// The cursor and ground are locals behind global pointers, so both pointers are cleared at the
// end, before the locals go.
TEST_F(ListPopupsMoreTest, ChildSkillsArmTheWorkCursorUnlessTheChildWorks) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  TTev_Draw ground;
  GroundMap = &ground;
  children.AddChild(kOwnId + TMir_ChildManager::KidIdOffset);
  ASSERT_NE(children.OwnChild, nullptr);
  struct Case {
    int32_t line;
    uint8_t state;
    int32_t kind;  // 0 not armed
  };
  // The kinds do not follow the row order: rows 0 to 3 arm 1, 3, 4 and 2. States 3 and 6 arm
  // nothing, while state 7 still allows it.
  const Case cases[] = {{0, 0, 1}, {1, 0, 3}, {2, 0, 4}, {3, 0, 2}, {0, 3, 0}, {3, 6, 0}, {2, 7, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line * 10 + c.state);
    // Reset for each case, so that a refused one cannot pass or fail on what the previous case
    // armed.
    ground.ChildWorkKind = 0;
    ground.ChildTargeting = 0;
    cursor.SetMode(0);
    children.OwnChild->State = c.state;
    ShowListPopupByCode(255, 112, "");
    ASSERT_EQ(list.Rows.size(), 5u);
    Click(c.line);
    EXPECT_EQ(ground.ChildWorkKind, c.kind);
    EXPECT_EQ(ground.ChildTargeting, c.kind == 0 ? 0 : 1);
    EXPECT_EQ(cursor.Mode, c.kind == 0 ? 0 : 64);
  }
  // Arming is local and sends nothing; row 4 needs no target and sends at once.
  EXPECT_TRUE(Sent().empty());
  ShowListPopupByCode(255, 112, "");
  Click(4);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 17})});
  GroundMap = nullptr;
  GameCursor = nullptr;
}

TEST_F(ListPopupsMoreTest, ChildSettingsRowOneOpensThePickUpPage) {
  ShowListPopupByCode(255, 113, "");
  Click(0);
  ASSERT_TRUE(ChildMenuWindow);
  EXPECT_EQ(ChildMenuWindow->Mode, 8);
  // The window is held by a global owner, so it is released here and does not outlast the fixture.
  ChildMenuWindow.reset();
}

}  // namespace
