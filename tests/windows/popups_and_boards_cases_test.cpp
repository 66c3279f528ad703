// Choice lists by kind and by message code, the ranking boards and the
// look-up prompt: the id ranges and tiers the lists accept, the codes that
// have no list, the requests their rows send, the board titles and entry
// boxes, and the look-up list's scrolling counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_lists_fixture.h"
#include "features/orgs/gk_factionmanager.h"
#include "windows/gk_commandform.h"
#include "ui/choice_popup.h"
#include "ui/mir_scrollform.h"
#include "ui/mir_billboard.h"
#include "ui/mir_textinputform.h"
#include "windows/list_popups.h"

namespace {

class PopupsAndBoardsCases : public ChoiceListWorld {
 protected:
  // Extra named items at table rows the shared fixture leaves alone.
  void Name(uint16_t id, const std::string& name) {
    const size_t row = 200 + extra_.size();
    extra_.push_back({row, id});
    savedRows_.push_back(ItemTable[row]);
    ItemTable[row] = ItemRecord{};
    ItemTable[row].SetId(id);
    ItemTable[row].SetName(name);
    ItemTable[row].SetKind(1);
    ItemIdIndex[id] = static_cast<uint16_t>(row);
  }
  ~PopupsAndBoardsCases() override {
    for (size_t i = 0; i < extra_.size(); ++i) {
      ItemTable[extra_[i].first] = savedRows_[i];
      ItemIdIndex[extra_[i].second] = 0;
    }
    if (LookupPrompt != nullptr) {
      LookupPrompt->Close();
      handler.ApplyDeferred();
      delete LookupPrompt;
      LookupPrompt = nullptr;
    }
    if (BoardMenuWindow != nullptr) {
      BoardMenuWindow->Close();
      handler.ApplyDeferred();
      delete BoardMenuWindow;
      BoardMenuWindow = nullptr;
    }
  }
  void Page(int page, std::initializer_list<uint16_t> ids) {
    InventoryPage& p = role.Pages[page - 1];
    for (uint16_t id : ids) p.Entries[p.Length++].ItemId = id;
    p.Count = p.Length;
  }

 private:
  std::vector<std::pair<size_t, uint16_t>> extra_;
  std::vector<ItemRecord> savedRows_;
};

// Weapons to crystallise: T*1000 + H*100 + 21..30 for the six weapon
// families T and the three grades H; every neighbour of the ranges stays out.
TEST_F(PopupsAndBoardsCases, CrystalliseListKeepsOnlyTheWeaponIdRanges) {
  struct Case {
    uint16_t id;
    bool listed;
  };
  const Case cases[] = {
      {11521, true},  {11530, true},  {11520, false}, {11531, false}, {11421, false}, {11821, false},
      {12625, true},  {13730, true},  {14521, true},  {15628, true},  {18721, true},  {16521, false},
      {17521, false}, {10521, false}, {19521, false},
  };
  InventoryPage& p = role.Pages[0];
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    const std::string name = "W" + std::to_string(c.id);
    if (c.id != 11521) { Name(c.id, name); }
    p.Entries[p.Length++] = {c.id, 1, 0};
    if (c.listed) {
      expected.push_back(std::to_string(expected.size() + 1) + "." + (c.id == 11521 ? std::string("Blade") : name));
    }
  }
  p.Count = p.Length;
  ShowChoicePopupByKind(0, 10, "");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择要晶化的武器");
  EXPECT_EQ(list.PictureKey, "child02");
  EXPECT_EQ(list.Rows, expected);
}

// Striking a crystal: one row per crystal id with its free count; OK sends
// the struck crystal, Cancel nothing.
TEST_F(PopupsAndBoardsCases, StrikeCrystalSendsTheChosenCrystalOnlyOnOk) {
  Page(4, {44076, 601, 44086, 44076});
  ShowChoicePopupByKind(0, 27, "3");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择要敲打的水晶");
  EXPECT_EQ(list.Mode, 2);
  EXPECT_EQ(list.Context, 3);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Ruby" + std::string(14, ' ') + "   X2",
                                                  "Opal" + std::string(14, ' ') + "   X1"}));
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{44076, 44086}));
  Click(1);
  EXPECT_EQ(Answer(false), "确定选择「Opal」？");
  EXPECT_TRUE(Sent().empty());
  ShowChoicePopupByKind(0, 27, "3");
  Click(1);
  Answer(true);
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), B({49, 125}) + W(44086));
}

// Third-tier skills alone (kind 39), and the tier of a row of the combined
// lists coming from the row for the later items.
TEST_F(PopupsAndBoardsCases, ThirdTierSkillsAndTheTiersOfTheCombinedList) {
  role.MasterySkills[2].Level = 4;
  role.CommonSkills[9].Level = 6;
  ShowChoicePopupByKind(0, 39, "28301");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择技能");
  EXPECT_EQ(list.Rows, std::vector<std::string>{"织布 等级:4"});
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择「织布」？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 162, 2, 3, 0}) + W(28301)});

  ShowChoicePopupByKind(0, 43, "28305");
  ASSERT_EQ(list.Rows, (std::vector<std::string>{"一阶  捕鱼 等级:6", "三阶  织布 等级:4"}));
  Click(0);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 162, 9, 1, 0}) + W(28305)});
}

// Codes and sub-codes without a list change nothing; the neighbours of
// listed ones too.
TEST_F(PopupsAndBoardsCases, CodesWithoutAListShowNothing) {
  struct Case {
    uint8_t code, sub;
  };
  const Case none[] = {{181, 0}, {181, 108}, {185, 48}, {191, 7}, {191, 65}, {255, 104},
                       {255, 139}, {255, 0},  {0, 0},    {100, 0}, {186, 107}};
  for (const Case& c : none) {
    EXPECT_FALSE(ListPopupBuilt(c.code, c.sub)) << int(c.code) << "/" << int(c.sub);
    ShowListPopupByCode(c.code, c.sub, "");
    EXPECT_FALSE(list.Showing) << int(c.code) << "/" << int(c.sub);
  }
  for (const Case& c : std::initializer_list<Case>{{191, 64}, {255, 101}, {255, 138}, {181, 107}}) {
    EXPECT_TRUE(ListPopupBuilt(c.code, c.sub)) << int(c.code) << "/" << int(c.sub);
  }
  EXPECT_TRUE(Sent().empty());
}

// Setting the child's guardian: three rows, the row number goes out as
// child command 4.
TEST_F(PopupsAndBoardsCases, GuardianRowsSendTheChildCommandOfTheirRow) {
  for (uint8_t row = 1; row <= 3; ++row) {
    ShowListPopupByCode(191, 64, "");
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.Caption, "设定监护人");
    EXPECT_EQ(list.CaptionColor, 0x0841);
    EXPECT_EQ(list.Left, 290);
    EXPECT_EQ(list.Top, 130);
    EXPECT_EQ(list.Width, 274);
    EXPECT_EQ(list.PictureKey, "cwugon1");
    EXPECT_EQ(list.Mode, 1);
    EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.父亲", "2.母亲", "3.系统"}));
    Click(row - 1);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({164, 4, row})}) << int(row);
  }
}

// Friends on line: every friend, padded, marked when the roster knows it.
TEST_F(PopupsAndBoardsCases, FriendsListMarksThoseTheRosterKnows) {
  settings.FriendNames = {"Ann", "Bob"};
  AddPlayer(7001, "Bob");
  ShowListPopupByCode(255, 101, "");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "线上好友");
  // The name heading, in whichever heading line the list keeps it.
  EXPECT_TRUE(list.Header1 == "姓名" || list.Header2 == "姓名");
  EXPECT_EQ(list.Mode, 2);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Ann" + std::string(13, ' '),
                                                  "Bob" + std::string(13, ' ') + " 上线中"}));
}

// The medicine box: an empty box is refused; its entries are sorted by id
// then count, and a click takes one and lowers the row.
TEST_F(PopupsAndBoardsCases, MedicineBoxRefusesWhenEmptyAndTakesOne) {
  role.MedicineBoxClear();
  ShowListPopupByCode(255, 102, "");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "使用药箱");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.存放药材", "2.提领药材"}));
  Click(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"药箱是空的"});
  EXPECT_TRUE(Sent().empty());

  role.MedicineBox[0] = {602, 5};
  role.MedicineBox[3] = {601, 9};
  role.MedicineBox[7] = {0, 4};
  role.MedicineBox[9] = {601, 3};
  ShowListPopupByCode(255, 102, "");
  Click(1);
  ASSERT_TRUE(list.Showing);
  const std::string pad(8, ' ');
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Herb" + pad + "x 3", "Herb" + pad + "x 9", "Root" + pad + "x 5"}));
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{601, 601, 602}));
  Click(2);
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({152, 153}) + W(602) + W(1)});
  EXPECT_EQ(list.Rows[2], "Root" + pad + "x 4");
}

// Board titles by code: the twenty common and trade boards, the sects, the
// two late boards; the holes in the table have none.
TEST_F(PopupsAndBoardsCases, BoardTitlesFollowTheCodeTable) {
  struct Case {
    uint8_t code;
    const char* title;
  };
  const Case cases[] = {{1, "十大恶人"},  {7, "十大组织"},   {8, "十大历练"},   {10, "十大伐木"},
                        {20, "十大厨师"}, {39, "十大金头脑"}, {40, "十大名官"}};
  for (const Case& c : cases) {
    std::string title;
    EXPECT_TRUE(RankingBoardTitle(c.code, title)) << int(c.code);
    EXPECT_EQ(title, c.title) << int(c.code);
  }
  for (uint8_t code : {0, 38, 41, 255}) {
    std::string title;
    EXPECT_FALSE(RankingBoardTitle(code, title)) << int(code);
  }
  // A board for code 39 carries its title.
  ASSERT_TRUE(ShowRankingBoard(std::string(1, '\x27')));
  ASSERT_NE(RankingBoardWindow, nullptr);
  EXPECT_EQ(RankingBoardWindow->Title, "十大金头脑");
  for (const auto& e : RankingBoardWindow->Entries) {
    EXPECT_EQ(e.Name, "");
    EXPECT_EQ(e.Value, 0);
  }
  RankingBoardWindow->Close();
  handler.ApplyDeferred();
  delete RankingBoardWindow;
  RankingBoardWindow = nullptr;
}

// Menu entries: centred in columns 130 wide by their byte length times 9,
// 22 pixels apart from 55 down.
TEST_F(PopupsAndBoardsCases, MenuEntryBoxesAreCentredInTheirColumns) {
  ASSERT_TRUE(OpenBoardMenu(1));
  const TMir_billboard& menu = *BoardMenuWindow;
  EXPECT_EQ(menu.EntryCount, 10);
  struct Case {
    int32_t entry, left, top, width;
  };
  const Case cases[] = {{0, 29, 55, 72}, {8, 20, 55 + 22 * 8, 90}, {9, 159, 55, 72}};
  for (const Case& c : cases) {
    const Rect box = menu.EntryBox(c.entry);
    EXPECT_EQ(box.left, menu.Left + c.left) << c.entry;
    EXPECT_EQ(box.top, menu.Top + c.top) << c.entry;
    EXPECT_EQ(box.right - box.left, c.width) << c.entry;
    EXPECT_EQ(box.bottom - box.top, 16) << c.entry;
  }
}

// The look-up pop's counts: thumb step 148 div (count - 8) above eight
// lines, the shown lines the smaller of 8 and those left from the top line.
TEST_F(PopupsAndBoardsCases, LookupPopCountsFollowTheLineCount) {
  auto* p = new TMir_TextInputForm(0);
  handler.AddForm(p);
  LookupPrompt = p;
  struct Case {
    int32_t count, top, step, shown;
  };
  const Case cases[] = {{0, 0, 148, 0},  {5, 0, 148, 5},  {8, 0, 148, 8},   {9, 0, 148, 8},
                        {9, 1, 148, 8},  {20, 0, 12, 8},  {20, 15, 12, 5}, {156, 0, 1, 8}};
  for (const Case& c : cases) {
    p->Pop->TopLine = c.top;
    p->Pop->SetItemCount(c.count);
    EXPECT_EQ(p->Pop->LineCount, c.count) << c.count;
    EXPECT_EQ(p->Pop->ThumbStep, c.step) << c.count;
    EXPECT_EQ(p->Pop->ShownCount, c.shown) << c.count << "@" << c.top;
  }
  // Nine lines scroll by one at most.
  p->Pop->TopLine = 0;
  p->Pop->SetItemCount(9);
  p->Pop->LineDown();
  p->Pop->LineDown();
  EXPECT_EQ(p->Pop->TopLine, 1);
  p->Pop->LineUp();
  p->Pop->LineUp();
  EXPECT_EQ(p->Pop->TopLine, 0);
}

// The prompt is centred by its byte length up to 20 bytes.
TEST_F(PopupsAndBoardsCases, PromptCentredByItsLengthUpToTwentyBytes) {
  struct Case {
    size_t length;
    int32_t x;
  };
  const Case cases[] = {{0, 98}, {1, 94}, {19, 22}, {20, 18}, {31, 18}};
  for (const Case& c : cases) {
    auto* p = new TMir_TextInputForm(0);
    handler.AddForm(p);
    LookupPrompt = p;
    p->AskText(std::string(c.length, 'a'), [](DialogContext, bool, const std::string&) {}, nullptr);
    EXPECT_EQ(p->PromptPlace.x, c.x) << c.length;
    EXPECT_EQ(p->PromptPlace.y, 24) << c.length;
    EXPECT_EQ(p->Editor->MaxLength, 16);
    p->Close();
    handler.ApplyDeferred();
    delete LookupPrompt;
    LookupPrompt = nullptr;
  }
}

// The look-up prompt asks by the command bar's pending command and takes
// its list from the 27-byte records; the command is then reset.
TEST_F(PopupsAndBoardsCases, LookupPromptAsksByThePendingCommand) {
  struct Case {
    int32_t pending;
    const char* prompt;
  };
  const Case cases[] = {{1, "请输入要警告门派人员的名字"},
                        {2, "请输入要取消警告门派人员的名字"},
                        {3, "请输入门派弟子的姓名"},
                        {4, "请输入继位者的名字"}};
  for (const Case& c : cases) {
    command.PendingCommand = c.pending;
    ShowListPopupByCode(255, 107, W(9) + Short("Zed", 27) + Short("Amy", 27) + Short("Cut", 20));
    ASSERT_NE(LookupPrompt, nullptr) << c.pending;
    EXPECT_EQ(LookupPrompt->Prompt, c.prompt);
    EXPECT_EQ(LookupPrompt->ListKind, 0);
    EXPECT_EQ(LookupPrompt->LookupList, (std::vector<std::string>{"Zed", "Amy"})) << c.pending;
    EXPECT_EQ(LookupPrompt->Pop->LineCount, 2) << c.pending;
    EXPECT_EQ(command.PendingCommand, 0);
    LookupPrompt->Close();
    handler.ApplyDeferred();
    delete LookupPrompt;
    LookupPrompt = nullptr;
  }
}

// The faction's member roll: name padded to 18 and title, apprentices
// marked; a record cut short is not read.
TEST_F(PopupsAndBoardsCases, FactionRollMarksApprentices) {
  AddPlayer(7001, "Ann");
  const std::string data =
      W(3) + Short("Ann", 17) + Short("Chief", 9) + B({1}) + Short("Cid", 17) + Short("Pupil", 9) + B({0}) + Short("Dee", 17);
  ShowListPopupByCode(191, 8, data);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "门派人员清单");
  EXPECT_EQ(list.CaptionColor, 0x0841);
  EXPECT_EQ(list.PictureKey, "cwugon2");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Ann" + std::string(15, ' ') + "Chief",
                                                  "Cid" + std::string(15, ' ') + "Pupil(“)"}));
}

// The faction store menu: its second row names taking for the master or a
// holder of right 4 and looking for everyone else; it asks for the list.
TEST_F(PopupsAndBoardsCases, FactionStoreSecondRowByTheRight) {
  Tgk_FactionManager factions;
  FactionTable = &factions;
  role.SetFactionId(9);
  factions.AddFaction(9);
  ShowListPopupByCode(255, 106, "");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "门派物品");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.存入门派物品", "2.查看门派物品"}));
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({161, 19})});
  factions.SetMaster(9, kOwnId);
  ShowListPopupByCode(255, 106, "");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.存入门派物品", "2.提领门派物品"}));
  list.CloseList();
  FactionTable = nullptr;
}

// Taking medicine by count: a right click asks for the number in 1..count,
// the answer goes out as the take and lowers the row; the list stays open.
TEST_F(PopupsAndBoardsCases, MedicineRightClickTakesTheNumberAsked) {
  role.MedicineBoxClear();
  role.MedicineBox[2] = {601, 3};
  ShowListPopupByCode(255, 103, "");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Left, 280);
  ASSERT_EQ(list.Rows.size(), 1u);
  RightClick(0);
  EXPECT_EQ(prompt.Prompt, "请输入要提领「Herb」的数量(1..3)");
  ASSERT_TRUE(prompt.NumberCallback);
  prompt.NumberCallback(prompt.Context, true, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({152, 153}) + W(601) + W(2)});
  EXPECT_TRUE(list.Showing);
  ASSERT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.Rows[0].substr(0, 4), "Herb");
  EXPECT_EQ(list.Rows[0].back(), '1') << "the row shows the one left";
  // Taking the last one removes the row.
  Click(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({152, 153}) + W(601) + W(1)});
  EXPECT_TRUE(list.Rows.empty()) << (list.Rows.empty() ? "" : list.Rows[0]);
}

// Pardons: a first record with an unknown penalty kind has no penalty text.
TEST_F(PopupsAndBoardsCases, PardonFirstRowWithAnUnknownPenaltyIsBlank) {
  ShowListPopupByCode(191, 24, W(1) + L(7001) + Short("Bob", 17) + B({7, 45}));
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择要特赦的人");
  EXPECT_EQ(list.Rows, std::vector<std::string>{"Bob" + std::string(17, ' ') + std::string(20, ' ') + "45  分"});
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{7001});
}

// The ranking board's ten labels: two columns of five, 28 pixels apart.
TEST_F(PopupsAndBoardsCases, RankingBoardLabelsStandInTwoColumns) {
  ASSERT_TRUE(ShowRankingBoard(std::string(1, '\x01')));
  TMir_TenBoard& board = *RankingBoardWindow;
  EXPECT_EQ(board.Left, 220);
  EXPECT_EQ(board.Top, 85);
  EXPECT_EQ(board.Width, 735);
  EXPECT_EQ(board.Height, 407);
  EXPECT_EQ(board.Title, "十大恶人");
  for (int i = 0; i < 10; ++i) {
    const TMir_Label& l = *board.Labels[static_cast<size_t>(i)];
    EXPECT_EQ(l.Left, i < 5 ? 77 : 297) << i;
    EXPECT_EQ(l.Top, i < 5 ? 132 + 28 * i : 28 * i - 8) << i;
    EXPECT_EQ(l.Width, 144) << i;
    EXPECT_EQ(l.Height, 20) << i;
  }
  EXPECT_EQ(handler.ModalForm, &board);
  board.Close();
  EXPECT_EQ(RankingBoardWindow, nullptr);
  handler.ApplyDeferred();
}

// A scrolling window starts with no line selected, at the top.
TEST_F(PopupsAndBoardsCases, ScrollWindowStartsAtTheTopWithNoLine) {
  TMir_ScrollForm form;
  EXPECT_EQ(form.SelectedLine, -1);
  EXPECT_EQ(form.TopLine, 0);
  EXPECT_EQ(form.FirstDrawnLine, 0);
  EXPECT_EQ(form.LastDrawnLine, 0);
  ASSERT_NE(form.Thumb, nullptr);
  ASSERT_NE(form.LineUpButton, nullptr);
  ASSERT_NE(form.LineDownButton, nullptr);
  ASSERT_NE(form.CloseButton, nullptr);
  // No lines at all: both buttons leave the top line alone.
  form.LineDown();
  form.LineUp();
  EXPECT_EQ(form.TopLine, 0);
}

// OK without a text callback leaves the prompt open; Cancel without one
// still closes it, and a second close changes nothing.
TEST_F(PopupsAndBoardsCases, PromptWithoutCallbackStaysOnOkAndClosesOnCancel) {
  auto* p = new TMir_TextInputForm(0);
  handler.AddForm(p);
  LookupPrompt = p;
  p->AskText("name", TextAnswer{}, nullptr);
  EXPECT_EQ(handler.ModalForm, p);
  p->OkClick();
  EXPECT_EQ(LookupPrompt, p);
  p->CancelClick();
  EXPECT_EQ(LookupPrompt, nullptr);
  EXPECT_NE(handler.ModalForm, p);
  p->Close();
  handler.ApplyDeferred();
}

// Each kind starts from a reset list: what an earlier kind set (no close
// before a click, zone marks, tab mode, big title, headings, context, row
// lists) is gone once that list has closed.
TEST_F(PopupsAndBoardsCases, EachKindStartsFromAResetList) {
  AddPlayer(7001, "Bob");
  struct Before {
    int kind;
    std::string data;
  };
  const Before before[] = {{14, B({1, 3}) + "Bob"}, {6, "4"}, {13, ""}, {11, "5@7"}, {9, B({2}) + W(1000) + W(1) + W(2)}};
  for (const Before& b : before) {
    ShowChoicePopupByKind(0, b.kind, b.data);
    ASSERT_TRUE(list.Showing) << b.kind;
    list.CloseList();
    ShowChoicePopupByKind(0, 5, "");
    ASSERT_TRUE(list.Showing) << b.kind;
    EXPECT_EQ(list.Rows.size(), 6u) << b.kind;
    EXPECT_TRUE(list.CloseOnChoose) << b.kind;
    EXPECT_FALSE(list.BigCaption) << b.kind;
    EXPECT_EQ(list.ExtraStyle, 0) << b.kind;
    EXPECT_FALSE(list.MarkRows) << b.kind;
    EXPECT_EQ(list.Context, 0) << b.kind;
    EXPECT_EQ(list.Header1, "") << b.kind;
    EXPECT_EQ(list.CaptionColor, 0x001F) << b.kind;
    EXPECT_EQ(list.RowColor, 0x0841) << b.kind;
    EXPECT_EQ(list.RowLeft, 50) << b.kind;
    EXPECT_TRUE(list.RowValues.empty()) << b.kind;
    EXPECT_TRUE(list.RowNames.empty()) << b.kind;
    EXPECT_EQ(list.Caption, "请选择武器类别") << b.kind;
    list.CloseList();
  }
}

// Weapon attribute levels: only the first record of the worn weapon's key
// counts; codes 1..4 name rows 1..4, codes 11..17 rows 5..11 (the burst
// row included), codes 5..10 no row.
TEST_F(PopupsAndBoardsCases, AttributeLevelsComeFromTheFirstMatchingRecord) {
  role.WornSlots[5] = WornItemSlot{15903, 55, 0, 0};
  stage->OwnWeaponAttributes[0].Key = 54;
  stage->OwnWeaponAttributes[0].Pairs = {{{1, 8}, {0, 0}}};
  stage->OwnWeaponAttributes[1].Key = 55;
  stage->OwnWeaponAttributes[1].Pairs = {{{11, 9}, {17, 2}}};
  stage->OwnWeaponAttributes[2].Key = 55;
  stage->OwnWeaponAttributes[2].Pairs = {{{3, 4}, {0, 0}}};
  stage->OwnWeaponAttributes[3].Key = 55;
  stage->OwnWeaponAttributes[3].Pairs = {{{6, 1}, {0, 0}}};
  ShowChoicePopupByKind(0, 6, "8");
  ASSERT_EQ(list.Rows.size(), 11u);
  EXPECT_EQ(list.Caption, "请设定武器属性");
  EXPECT_EQ(list.Rows[0], " 1.视(战斗中才有效)");
  EXPECT_EQ(list.Rows[2], " 3.召(战斗中才有效)");
  EXPECT_EQ(list.Rows[4], " 5.爆(需指定武功)  +9");
  EXPECT_EQ(list.Rows[5], " 6.回(战斗与非战斗皆有效)");
  EXPECT_EQ(list.Rows[10], "11.反(战斗中才有效)  +2");
  // Row 11 sends code 17 with the context.
  Click(10);
  EXPECT_EQ(Answer(true), "确定选择「反」？");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 54, 17}) + W(8)});
}

// The small local menus: frame, title and rows.
TEST_F(PopupsAndBoardsCases, LocalMenusShowTheirFramesTitlesAndRows) {
  struct Case {
    uint8_t sub;
    int32_t left, top;
    const char* picture;
    const char* title;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {100, 302, 228, "add004", "", {"被杀公告", "杀人公告"}},
      {110, 280, 100, "Child02", "产婆功能", {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"}},
      {113, 290, 150, "add003", "战斗辅助", {"设定捡取物品", "设定补气值", "设定补内力值"}},
      {116, 290, 160, "add003", "育婴中心", {"探视未成年小孩", "接回小孩", "寄放小孩"}},
      {120, 290, 160, "add003", "设定资源归放处", {"小孩身上", "钱庄", "保险箱"}},
      {121, 290, 115, "cwugon1", "百纳袋", {"1.存放物品", "2.取出物品"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sub));
    ShowListPopupByCode(255, c.sub, "");
    ASSERT_TRUE(list.Showing);
    EXPECT_EQ(list.Left, c.left);
    EXPECT_EQ(list.Top, c.top);
    EXPECT_EQ(list.PictureKey, c.picture);
    EXPECT_EQ(list.Caption, c.title);
    EXPECT_EQ(list.Rows, c.rows);
    EXPECT_EQ(list.Mode, 1);
    list.CloseList();
  }
  EXPECT_TRUE(Sent().empty());
}

// Category labels of the place prompt: fixed screen places, 8 pixels per
// byte wide and 14 high.
TEST_F(PopupsAndBoardsCases, PlaceCategoryBoxesByTheirLabels) {
  struct Case {
    int32_t category, left, top, width;
  };
  const Case cases[] = {{0, 327, 226, 32}, {1, 370, 226, 32}, {3, 456, 226, 64}, {4, 350, 256, 64}, {5, 456, 256, 64}};
  for (const Case& c : cases) {
    const Rect box = TMir_TextInputForm::CategoryBox(c.category);
    EXPECT_EQ(box.left, c.left) << c.category;
    EXPECT_EQ(box.top, c.top) << c.category;
    EXPECT_EQ(box.right - box.left, c.width) << c.category;
    EXPECT_EQ(box.bottom - box.top, 14) << c.category;
  }
}

// The faction store's items: the count bounds the records read, and a
// count with no record shows nothing.
TEST_F(PopupsAndBoardsCases, FactionItemsReadOnlyTheCountedRecords) {
  const std::string one = W(601) + W(1) + B({0}) + W(4);
  const std::string two = W(602) + W(2) + B({0}) + W(5);
  for (const std::string& data : {W(0), W(2), W(0) + one, W(3) + one.substr(0, 6), std::string()}) {
    ShowListPopupByCode(191, 17, data);
    EXPECT_FALSE(list.Showing) << data.size();
  }
  ShowListPopupByCode(191, 17, W(1) + two + one);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows, std::vector<std::string>{"Root" + std::string(16, ' ') + "X 5"});
  list.CloseList();
  // Records cut short are not read.
  ShowListPopupByCode(191, 17, W(2) + one + two.substr(0, 5));
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows.size(), 1u);
}

// Disabled treasure rows do not outlive their list.
TEST_F(PopupsAndBoardsCases, DisabledRowsDoNotReachTheNextKind) {
  ShowChoicePopupByKind(0, 1, B({3, 3, 4, 4}));
  Click(0);
  EXPECT_TRUE(confirm.Question.empty());
  list.CloseList();
  ShowChoicePopupByKind(0, 5, "");
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择制作『爪』类武器_");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 53, 1})});
}

// Opening a group fills its entries and counts, modal, nothing chosen yet.
TEST_F(PopupsAndBoardsCases, BoardMenuGroupsFillTheirCounts) {
  struct Case {
    int32_t group, count, step;
    const char* last;
  };
  const Case cases[] = {{1, 10, 222, "十大名官"}, {2, 11, 222, "十大厨师"}, {3, 17, 222 / 5, "无 门 派"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenBoardMenu(c.group)) << c.group;
    TMir_billboard& menu = *BoardMenuWindow;
    EXPECT_EQ(menu.Group, c.group);
    EXPECT_EQ(menu.EntryCount, c.count);
    EXPECT_EQ(menu.ShownCount, c.count);
    EXPECT_EQ(menu.ThumbStep, c.step);
    EXPECT_EQ(menu.FirstShown, 0);
    EXPECT_EQ(menu.TopEntry, 0);
    EXPECT_EQ(menu.ChosenEntry, -1);
    ASSERT_EQ(menu.EntryNames.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(menu.EntryNames.back(), c.last);
    EXPECT_EQ(handler.ModalForm, &menu);
    EXPECT_EQ(menu.Left, 290);
    EXPECT_EQ(menu.Top, 85);
    menu.Close();
    EXPECT_EQ(BoardMenuWindow, nullptr);
    EXPECT_EQ(handler.ModalForm, nullptr);
    handler.ApplyDeferred();
  }
  EXPECT_FALSE(OpenBoardMenu(0));
  EXPECT_EQ(BoardMenuWindow, nullptr);
}

}  // namespace
