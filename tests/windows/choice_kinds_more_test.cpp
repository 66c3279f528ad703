// The choice kinds that read the stage's weapon records, the altars, the
// server list, the pets and the own character: their rows and the requests
// their rows send after the OK/cancel box, and their refusals.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include <fstream>

#include "choice_lists_fixture.h"
#include "net/key_schedule.h"
#include "features/family/mir_childmanager.h"
#include "res/choice_tables.h"
#include "platform/surface.h"
#include "ui/choice_popup.h"
#include "ui/widget_text.h"
#include "windows/choice_kinds.h"
#include "windows/gk_deleteroleform.h"
#include "windows/item_use.h"
#include "windows/vrn_kfmanager.h"
#include "windows/vy_faceoffform.h"

namespace {

// Opens choice lists by kind against a prepared stage, role and roster, and checks the rows, the
// confirm question, and the requests or notices that follow a pick. A test usually fills the
// records, calls ShowChoicePopupByKind, presses a row with Click, answers the box with Answer and
// then drains the queue with Sent or Notices. The list, the confirm box and several globals are
// shared between the steps, so a test reopens or closes the list before the next case. Helpers
// here supply the worn weapon, the learned arts and the art tables that the weapon kinds look up.
class ChoiceKindsMoreTest : public ChoiceListWorld {
 protected:
  // The record is global, so it is cleared before and after a test to keep one test's item use
  // from reaching the next.
  ChoiceKindsMoreTest() { ItemUseState = ItemUseStateRecord{}; }
  ~ChoiceKindsMoreTest() override {
    ItemUseState = ItemUseStateRecord{};
    // KFData points at the arts_ member once Art has run, so it must not outlive the fixture.
    KFData = nullptr;
    ProgramDir = savedProgramDir_;
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(ConfirmWindow), static_cast<Tgk_Form*>(FaceChooserWindow)}) {
      if (f == nullptr) continue;
      // The form leaves the handler before it is deleted, otherwise the handler would keep a
      // dangling pointer.
      handler.RemoveForm(f);
      delete f;
    }
    ConfirmWindow = nullptr;
    FaceChooserWindow = nullptr;
  }
  // The weapon goes into slot 5. Its key is what ties it to a stage attribute record: a worn
  // weapon whose key has no record shows no levels.
  void Wear(uint16_t id, uint16_t key) { role.WornSlots[5] = WornItemSlot{id, key, 0, 0}; }
  void Learn(std::initializer_list<uint16_t> arts) {
    // Writing starts at slot 0 and does not clear the slots behind the new arts, so a shorter
    // second call leaves the tail of the first one learned.
    size_t i = 0;
    for (uint16_t a : arts) role.MartialArts[i++].ArtId = a;
  }
  void Art(int32_t id, uint8_t weaponClass, const std::string& name) {
    KFAtrRecord r;
    r.Id = id;
    // The class is stored here as the plain number, while a stage weapon record may hold it in
    // another coding.
    r.Category1 = weaponClass;
    arts_.Records.push_back(r);
    KFNameRecord n;
    n.Id = id;
    n.Name = name;
    arts_.Names.push_back(n);
    KFData = &arts_;
  }
  VRN_KFManager arts_;
  // The initialiser runs before the constructor body, so it holds the directory from before the
  // server list test changes it.
  std::string savedProgramDir_ = ProgramDir;
};

TEST_F(ChoiceKindsMoreTest, PuppetRowsNameTheirLevelAndUseTheItemOnce) {
  ShowChoicePopupByKind(0, 2, "7");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择练功木偶");
  ASSERT_EQ(list.Rows.size(), 6u);
  EXPECT_EQ(list.Rows[0], "一级练功木偶  (适合实战10万玩家)");
  EXPECT_EQ(list.Rows[5], "六级练功木偶  (适合实战1亿5千万玩家)");
  EXPECT_EQ(list.Context, 7);
  Click(2);
  EXPECT_EQ(Answer(true), "确定选择「三级练功木偶」");
  // A finished use sets the context to 0, so the inventory index 7 cannot be used a second time.
  EXPECT_EQ(list.Context, 0);
  // Without an inventory index nothing is used.
  ShowChoicePopupByKind(0, 2, "");
  EXPECT_EQ(list.Context, -1);
  Click(0);
  Answer(true);
  EXPECT_EQ(list.Context, -1);
}

TEST_F(ChoiceKindsMoreTest, EachPuppetFightsItsOwnOpponent) {
  // The key schedule is global state; the test seeds it with fixed bytes and puts the old outputs
  // back at the end.
  const auto savedKey = KeyScheduleOutputs;
  const uint8_t seed[4] = {3, 5, 7, 9};
  KeySchedule(seed);
  for (int32_t level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    ShowChoicePopupByKind(0, 2, "7");
    Click(level - 1);
    // Draining here leaves the queue with just what the answer sends.
    Sent();
    Answer(true);
    // The fight request: the type, the target (4 bytes), the six kind
    // bytes, then the opponent.
    std::vector<uint32_t> opponents;
    for (const std::string& m : Sent()) {
      // A fight request has at least 1 + 4 + 6 + 4 = 15 bytes and starts with 48; other messages
      // are passed over.
      if (m.size() < 15 || static_cast<uint8_t>(m[0]) != 48) continue;
      uint32_t opponent = 0;
      // The opponent is stored low byte first from offset 11, so the loop reads from the highest
      // byte down. Level 3 gives 12023, stored as F7 2E 00 00.
      for (int k = 3; k >= 0; --k) opponent = opponent << 8 | static_cast<uint8_t>(m[static_cast<size_t>(11 + k)]);
      opponents.push_back(opponent);
    }
    // Comparing with a one-element vector also proves that a single fight request went out.
    EXPECT_EQ(opponents, std::vector<uint32_t>{static_cast<uint32_t>(12020 + level)});
  }
  KeyScheduleOutputs = savedKey;
}

TEST_F(ChoiceKindsMoreTest, WeaponAttributesShowTheWornGrowthWeaponsLevels) {
  // No record of the worn weapon: eleven rows without levels.
  ShowChoicePopupByKind(0, 6, "12");
  ASSERT_EQ(list.Rows.size(), 11u);
  EXPECT_EQ(list.Rows[1], " 2.隐(战斗中才有效)");
  EXPECT_EQ(list.Rows[10], "11.反(战斗中才有效)");
  EXPECT_EQ(list.ExtraStyle, 1);

  auto& record = stage->OwnWeaponAttributes[3];
  record.Key = 77;
  // The pairs are attribute and level. Attribute 2 at level 3 marks the second row with +3, while
  // attribute 14 at level 5 belongs to the eighth row, so row numbers and attribute numbers
  // differ.
  record.Pairs = {{{2, 3}, {14, 5}}};
  Wear(15902, 77);
  // Without the close the next call would add its eleven rows to those already in the open list.
  list.CloseList();
  ShowChoicePopupByKind(0, 6, "12");
  EXPECT_EQ(list.Rows[1], " 2.隐(战斗中才有效)  +3");
  EXPECT_EQ(list.Rows[7], " 8.补(非战斗中无效)  +5");
  EXPECT_EQ(list.Rows[4], " 5.爆(需指定武功)");
  Click(7);
  EXPECT_EQ(Answer(true), "确定选择「补」？");
  // The request carries attribute 14, not the row number 8, followed by the inventory index 12.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 54, 14}) + W(12)});
}

TEST_F(ChoiceKindsMoreTest, BurstOpensTheArtsOfTheWeaponClassAfterTheLevelNineWarning) {
  auto& record = stage->OwnWeaponAttributes[2];
  record.Key = 9;
  record.WeaponClass = 4;  // class 3
  // Attribute 11 is at level 9, one short of ten, which brings up the second question about the
  // art becoming fixed.
  record.Pairs = {{{11, 9}, {0, 0}}};
  Wear(15901, 9);
  Art(1201, 3, "Spin");
  Art(1202, 2, "Slash");
  Art(1203, 3, "Thrust");
  // Art 1202 has class 2, and 12000 has no record in the art tables, so neither may show up among
  // the rows.
  Learn({1201, 1202, 1203, 12000});
  ShowChoicePopupByKind(0, 6, "40");
  Click(4);
  EXPECT_EQ(Answer(true), "确定选择「爆」？");
  EXPECT_EQ(Answer(true), "投第10点后将无法更换「爆」属性武功！");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请设定『爆』搭配的武功");
  // The rows are numbered after filtering, so art 1203 becomes 2 although it was learned third.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.Spin", "2.Thrust"}));
  // The attribute request is held back until an art is picked, so leaving the art list here would
  // have sent nothing.
  EXPECT_TRUE(Sent().empty());
  Click(1);
  EXPECT_EQ(Answer(true), "确定选择「Thrust」？");
  // Both requests go out together, the attribute first and the art second, and both carry the
  // inventory index 40.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 54, 11}) + W(40), B({49, 56}) + W(1203) + W(40)}));

  // Class byte 1 stands for the staff class 12, which art 2708 fits too.
  record.WeaponClass = 1;
  record.Pairs = {};
  // Slots 2 and 3 still hold 1203 and 12000 from the first Learn. They and 1201 must drop out,
  // while 2708 stays although no art record was added for it.
  Learn({2708, 1201});
  ShowChoicePopupByKind(0, 7, "5");
  EXPECT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{2708});
}

TEST_F(ChoiceKindsMoreTest, MadeWeaponsBurstArtsAndForgettingReadTheSecondTable) {
  // Kinds 23 and 24 read this table instead of OwnWeaponAttributes, and here the weapon class
  // follows from the item id.
  auto& record = stage->WeaponAttributes[5];
  record.Key = 31;
  record.ItemId = 14097;  // class 2
  record.Pairs = {{{12, 4}, {0, 0}}};
  Wear(14097, 31);
  Art(1202, 2, "Slash");
  Learn({1202});
  ShowChoicePopupByKind(0, 23, "3");
  ASSERT_EQ(list.Rows, std::vector<std::string>{"1.Slash"});
  Click(0);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 116}) + W(1202) + W(3)});

  ShowChoicePopupByKind(0, 24, "");
  ASSERT_EQ(list.Rows, std::vector<std::string>{"属性:回   等级:4"});
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择「回」？");
  // The forget request names the weapon by its key 31 and then the attribute 12.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 118}) + W(31) + W(12)});

  // Another worn weapon has no record: no rows.
  Wear(14097, 32);
  ShowChoicePopupByKind(0, 24, "");
  EXPECT_TRUE(list.Rows.empty());
}

TEST_F(ChoiceKindsMoreTest, SecondTreasureRowOneChecksTheThirdRebirth) {
  // The payload is pairs of used and total: 1, 2 becomes 1/2 and 0, 3 becomes 0/3. The third row
  // has no limit and needs no pair.
  ShowChoicePopupByKind(0, 15, B({1, 2, 0, 3}));
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.人物三转            1/2", "2.属性提升            0/3",
                                                  "3.随机财富           不 限"}));
  Click(2);
  EXPECT_EQ(Answer(true), "确定选择「随机财富」");
  // The row numbers go on after the six rows of the first treasure list, so row 3 is sent as 6 + 3
  // = 9.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({155, 56, 9})});
  struct Case {
    uint8_t meridians, done;
    const char* notice;
  };
  // With both values 0 the closed meridians are named; with both at 1 that check passes and the
  // finished rebirth refuses instead.
  for (const Case& c : {Case{0, 0, "尚未舒精活脉"}, Case{1, 1, "选项不符,你已完成人物三转"}}) {
    role.MeridiansOpened = c.meridians;
    role.ThirdRebirthDone = c.done;
    ShowChoicePopupByKind(0, 15, B({0, 1, 0, 1}));
    Click(0);
    Answer(true);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_TRUE(Sent().empty());
  }
  EXPECT_EQ(FaceChooserWindow, nullptr);
}

TEST_F(ChoiceKindsMoreTest, MarkedCharactersChooseTheBonusPairAfterAPrize) {
  ShowChoicePopupByKind(0, 3, "");
  Click(0);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 50, 1})});
  // The own id in this roster array marks the character, and the same pick now leads to a bonus
  // list.
  roster.HonourB = {0, kOwnId, 0};
  ShowChoicePopupByKind(0, 3, "");
  Click(0);
  EXPECT_EQ(Answer(true), "确定选择「Spear」");
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择要兑换的奖品");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Jade", "Pearl"}));
  // The context keeps the chosen prize 1 while the bonus list is open, so that both can be sent
  // afterwards.
  EXPECT_EQ(list.Context, 1);
  Click(1);
  EXPECT_EQ(Answer(true), "确定选择「Pearl」");
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 50, 1}), B({49, 52, 2})}));
}

TEST_F(ChoiceKindsMoreTest, PrizePicksAreConfirmedUnderTheirRowTagBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    bool marked;
    int kind;
    int32_t line;       // 0-based line of the first list
    bool ok;
    int32_t bonusLine;  // -1: no bonus list follows
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"unmarked, prize 7", false, 3, 6, true, -1, {B({49, 50, 7})}},
      {"marked, prize 7 then bonus 2", true, 3, 6, true, 1, {B({49, 50, 7}), B({49, 52, 2})}},
      {"cancelled prize", true, 3, 6, false, -1, {}},
      {"kind 26 sends prize 1 first", false, 26, 0, true, -1, {B({49, 50, 1}), B({49, 52, 1})}},
      {"kind 26 cancelled", false, 26, 1, false, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The array is written for each case, since a mark left from the case before would add a bonus
    // list.
    roster.HonourB = {0, c.marked ? kOwnId : 0, 0};
    ShowChoicePopupByKind(0, c.kind, "");
    // Rows past the first screen are chosen as a scrolled click would.
    list.OnChoose(list.ChooseContext, c.line + 1);
    EXPECT_EQ(confirm.AnswerTag, c.line + 1 + 30);
    Answer(c.ok);
    if (c.bonusLine >= 0) {
      EXPECT_TRUE(Sent().empty()) << "the bonus is chosen first";
      // An assert is used because the next call runs the handler that belongs to the bonus list.
      ASSERT_EQ(list.Context, c.line + 1);
      list.OnChoose(list.ChooseContext, c.bonusLine + 1);
      EXPECT_EQ(confirm.AnswerTag, c.bonusLine + 1 + 30);
      Answer(true);
    }
    EXPECT_EQ(Sent(), c.sent);
    // A list still open would keep its rows and the next case would add to them.
    list.CloseList();
  }
}

// A guardian-god slot as the stage keeps it (24 bytes).
std::string GodSlot(int kind, int level, int piety, int flower, double worship) {
  // Bytes not set below stay zero. Kind is at 0, level at 1, piety at 9, flowers at 11, and the
  // worship time fills bytes 12 to 19 as a double. It is copied with memcpy since offset 12 is no
  // multiple of eight.
  std::string r(24, '\0');
  r[0] = static_cast<char>(kind);
  r[1] = static_cast<char>(level);
  r[9] = static_cast<char>(piety);
  r[11] = static_cast<char>(flower);
  std::memcpy(&r[12], &worship, sizeof worship);
  return r;
}

TEST_F(ChoiceKindsMoreTest, AltarsListTheirGuardiansByOfferingTime) {
  // Slot 1 at home, slot 2 entrusted for worship.
  stage->EventRecords = GodSlot(2, 3, 50, 4, 0) + GodSlot(6, 10, 80, 9, 900.5);
  struct Case {
    int kind;
    const char* title;
    const char* row;
    std::string request;
  };
  const Case cases[] = {{34, "确定要寄祀守护神？", "水  神", B({49, 148, 1, 1})},
                        {35, "确定要请回守护神？", "土地公", B({49, 148, 2, 2})},
                        {36, "确定要送走守护神？", "水  神", B({49, 149, 1})}};
  for (const Case& c : cases) {
    ShowChoicePopupByKind(0, c.kind, "");
    EXPECT_EQ(list.Caption, c.title);
    ASSERT_EQ(list.Rows.size(), 1u) << c.kind;
    // Names are padded with spaces to 20 bytes, counted in bytes and not in characters.
    EXPECT_EQ(list.Rows[0], std::string(c.row) + std::string(20 - std::string(c.row).size(), ' '));
    Click(0);
    EXPECT_EQ(Answer(true), std::string("确定选择「") + c.row + "」？");
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request}) << c.kind;
  }
  // Flowers: only with a current altar, and without a question.
  ShowChoicePopupByKind(0, 33, "");
  EXPECT_FALSE(list.Showing);
  // The slot number counts from 1, so 2 selects the second record, whose flower value 9 appears in
  // the row.
  stage->GuardianGodSlot = 2;
  ShowChoicePopupByKind(0, 33, "");
  ASSERT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.Rows[0], "供花值:9/9" + std::string(10, ' '));
  Click(0);
  // The request follows the click directly, with the item id and then the altar slot.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 142}) + W(37185) + B({2})});
  ShowChoicePopupByKind(0, 32, "");
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{44093, 44091}));
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 141}) + W(44091) + B({2})});
}

TEST_F(ChoiceKindsMoreTest, PietyAndLevelItemsListTheGodsOfBothSlots) {
  stage->EventRecords = GodSlot(2, 3, 50, 4, 0) + GodSlot(6, 10, 80, 9, 900.5);
  ShowGodPietyList();
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择守护神");
  EXPECT_EQ(list.Header1, " 守护神    虔诚度");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"水  神    50/100", "土地公    80/100"}));
  // Index 0 is unused here: row 1 keeps god kind 2 and row 2 keeps god kind 6.
  EXPECT_EQ(list.RowIds3, (std::array<int32_t, 3>{0, 2, 6}));
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 172}) + W(37284) + B({2})});

  ShowGodLevelList();
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"水  神    3/10", "土地公    10/10"}));
  // The second god has level 10 of 10, so the pick ends in a notice and no request.
  Click(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"守护神等级已达上限"});
  EXPECT_TRUE(Sent().empty());
  ShowGodLevelList();
  Click(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 172}) + W(37338) + B({1})});

  // Only the second slot held: it is the first row, its value slot 2.
  stage->EventRecords = GodSlot(0, 0, 0, 0, 0) + GodSlot(1, 1, 7, 0, 0);
  ShowGodPietyList();
  EXPECT_EQ(list.Rows, std::vector<std::string>{"二郎神    7/100"});
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{2});
  // Short records hold no god.
  stage->EventRecords = "short";
  ShowGodLevelList();
  EXPECT_TRUE(list.Rows.empty());
}

TEST_F(ChoiceKindsMoreTest, PetServicesRefuseInTheirOrder) {
  // The text before the @ is the number of uses left, and the text after it becomes the context.
  ShowChoicePopupByKind(0, 11, "4@17");
  EXPECT_EQ(list.Header1, "剩余使用次数:4");
  EXPECT_EQ(list.Context, 17);
  for (auto& p : role.Pets) p.Used = 1;
  // The selector counts from 1, so pet 2 is Pets[1], the one given money below.
  role.PetSelector = 2;
  role.Pets[1].Money = 10;
  struct Case {
    int row;
    const char* notice;
  };
  // Five pets, one following: the full list is named first; a following
  // pet with money cannot be deposited whatever the money.
  role.Money = 5000;
  for (const Case& c : {Case{1, "你目前拥有的Q宝已达最大数量,无法再雇用!"}, Case{3, "目前Q宝还有金钱或物品,无法寄养"},
                        Case{4, "目前无Q宝可供领取"}}) {
    ShowChoicePopupByKind(0, 11, "4@17");
    Click(c.row - 1);
    Answer(true);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.row;
  }
  // With no pet following, row 6 is refused, though the pets themselves are still there.
  role.PetSelector = 0;
  ShowChoicePopupByKind(0, 11, "4@17");
  Click(5);
  Answer(true);
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前无Q宝跟随,无法使用此指令"});
}

TEST_F(ChoiceKindsMoreTest, ServerListMarksTheCurrentServerAndRefusesIt) {
  ProgramDir = dir.path().string();
  // A line is a name and an address split by a star, with an optional further field. The blank
  // line must give no row. The temporary stream closes at the end of the statement, so the file is
  // complete before the list reads it.
  std::ofstream(dir.path() / "server.ini") << "East*10.0.0.1:7000*x\r\n\r\nWest*10.0.0.2:7000\r\n";
  // The current server is recognised by its address, which must equal the second field of the
  // line.
  stage->GatewayAddress = "10.0.0.1:7000";
  ShowChoicePopupByKind(0, 18, "");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"East (※目前)", "West"}));
  Click(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"不可「移民」至原伺服器,请重新设定"});
  ShowChoicePopupByKind(0, 18, "");
  Click(1);
  EXPECT_EQ(Answer(true), "确定选择「West」？");
  // The chosen address is parked in the list while the confirm window of kind 8 is open.
  EXPECT_EQ(list.PendingText, "10.0.0.2:7000");
  ASSERT_NE(ConfirmWindow, nullptr);
  EXPECT_EQ(ConfirmWindow->Kind, 8);
}

TEST_F(ChoiceKindsMoreTest, SpeedWalkOpensTheMemoryPointsOnlyWithItsArt) {
  // One memory point is three numbers: the map, then X and Y.
  const std::string points = W(1000) + W(5) + W(6);
  ShowChoicePopupByKind(0, 8, points);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"加速行走", "记忆此地", "选择欲前往的记忆点"}));
  Click(2);
  EXPECT_FALSE(list.Showing);  // another art in the slot: nothing
  // The third prepared slot must hold art 1305 before the memory points open; the map is checked
  // after that.
  role.PreparedArts[2] = 1305;
  scene.MapNumber = 2220;
  ShowChoicePopupByKind(0, 8, points);
  Click(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此场景无法使用此物品"});
  scene.MapNumber = 2000;
  ShowChoicePopupByKind(0, 8, points);
  Click(2);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "前往此记忆点");
  EXPECT_EQ(list.Rows.size(), 1u);
}

TEST_F(ChoiceKindsMoreTest, TrueMartialRowsShowValueAndMaximumAndHoverHints) {
  // The maximum differs by row: the first power runs to 800 and the last to 250, which it has
  // reached here.
  role.TrueMartialValues = {10, 0, 0, 0, 0, 0, 250};
  ShowChoicePopupByKind(0, 45, "");
  ASSERT_EQ(list.Rows.size(), 7u);
  EXPECT_EQ(list.Rows[0], "    破甲霹雳式" + std::string(10, ' ') + "10/800");
  EXPECT_EQ(list.Rows[6], "    傲天属性诀" + std::string(10, ' ') + "250/250");
  // The hovered power's description is drawn at (333, 320), 10 pixels a
  // byte wide with 16-pixel lines, on the frames a row is under the mouse.
  Surface screen(800, 600);
  handler.Target = &screen;
  std::vector<WidgetTextDraw> draws;
  // The observer fills the local vector by reference, so it has to be removed before this test
  // returns.
  WidgetTextObserver = [&draws](const WidgetTextDraw& d) { draws.push_back(d); };
  const auto hintsOfFrame = [&](int32_t x, int32_t y) {
    // Clearing first limits the result to the draws of this one frame.
    draws.clear();
    handler.MouseX = x;
    handler.MouseY = y;
    list.Render(handler);
    std::vector<WidgetTextDraw> hints;
    for (const WidgetTextDraw& d : draws)
      if (d.X == 333 && d.Y == 320) hints.push_back(d);
    return hints;
  };
  const Rect row4 = list.PickBox(3);
  const std::string dodge = "每10点增加角色闪避率1%";
  // One pixel inside the corner avoids any doubt about whether the box edge counts as a hit.
  auto hints = hintsOfFrame(row4.left + 1, row4.top + 1);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].Text, dodge);
  EXPECT_EQ(hints[0].Width, 10 * static_cast<int32_t>(dodge.size()));
  EXPECT_EQ(hints[0].LineHeight, 16);
  EXPECT_EQ(hints[0].TextColor, 31);
  EXPECT_EQ(hints[0].Style, 0);
  EXPECT_TRUE(hints[0].Transparent);
  EXPECT_TRUE(hintsOfFrame(list.Left - 50, list.Top - 50).empty()) << "gone once the mouse leaves the rows";
  WidgetTextObserver = nullptr;
  // The handler outlives the local screen, so its target is reset here.
  handler.Target = nullptr;
}

TEST_F(ChoiceKindsMoreTest, RenameAsksForTheNicknameOrTheNewName) {
  ShowChoicePopupByKind(0, 12, "");
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"1.更改外号", "2.更改名称(需扣除游戏点数100点)"}));
  Click(0);
  EXPECT_EQ(prompt.Prompt, "请输入新的外号");
  ShowChoicePopupByKind(0, 12, "");
  Click(1);
  EXPECT_EQ(prompt.Prompt, "确定选择「更改名称」(确认后,将扣除游戏点数100点)");
  // Calling the callback stands in for typing a name and pressing OK. The request is the item id
  // followed by the raw text.
  prompt.TextCallback(nullptr, true, "Nova");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 59}) + W(37750) + "Nova"});
}

}  // namespace
