#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/bx.h"
#include "chat_fixture.h"
#include "features/family/family_windows.h"
#include "features/orgs/gk_orgmanager.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/command_lists.h"
#include "ui/gk_editor.h"
#include "windows/gk_dlgbutton.h"
#include "windows/gk_selecttalkerform.h"
#include "windows/gk_talkerpop.h"
#include "windows/gk_sysform.h"
#include "windows/gk_monthcardform3.h"
#include "platform/random.h"
#include "games/casino/mir_casino.h"
#include "net/key_schedule.h"
#include "res/hover_slot.h"
#include "text/character_form.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "command_bar_fixture.h"

namespace {

// The command bar with a picture for every position (so slots are
// pressable), a cursor for the target modes and the shared question box.
class CommandBarCases : public CommandBarWorld {
 protected:
  CommandBarCases() {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    GameCursor = &cursor;
    BattleScreen = &screen;
    confirm = std::make_unique<Tgk_OKCancelForm>();
    SharedConfirmBox = confirm.get();
    other = AddPlayer(7000, "Other", true);
    other->MapNumber = 1000;
  }
  ~CommandBarCases() override {
    handler.SetModal(false, nullptr);
    CloseFamilyWindows();
    GameHover.hovered = nullptr;
    SharedConfirmBox = nullptr;
    BattleScreen = nullptr;
    KeyScheduleOutputs = savedKey;
  }
  // Runs a command a second after the last one and tells what it did: its
  // last notice, "ran <own code>" or "silent".
  std::string Run(int32_t code) {
    FrameNow += 1001;
    command.LastCommand = -1;
    role.RequestWindowCount = 0;
    command.ExecuteCommand(code);
    const auto n = Notices();
    std::string out = n.empty() ? (command.LastCommand == -1 ? "silent" : "ran " + std::to_string(command.LastCommand))
                                : n.back();
    handler.SetModal(false, nullptr);
    return out;
  }
  void SetMap(int32_t map) {
    men.OwnCharacter().MapNumber = map;
    other->MapNumber = map;
    scene.MapNumber = map;
  }
  struct CodeCase {
    int32_t code;
    std::string result;
  };
  void ExpectRuns(const std::vector<CodeCase>& cases) {
    for (const CodeCase& c : cases) EXPECT_EQ(Run(c.code), c.result) << "code " << c.code;
  }

  KeyScheduleState savedKey;
  Tgk_Cursor cursor;
  TBX screen;
  std::unique_ptr<Tgk_OKCancelForm> confirm;
  Tgk_Man* other = nullptr;
};

// ---- the window ----

TEST_F(CommandBarCases, LayoutOfTheBarAndItsChildren) {
  EXPECT_EQ(command.Left, 150);
  EXPECT_EQ(command.Top, 30);
  EXPECT_EQ(command.Width, 523);
  EXPECT_EQ(command.Height, 458);
  EXPECT_EQ(command.CurrentTab(), 1);
  for (int32_t k = 1; k <= 6; ++k) {
    const Tgk_TabButton* tab = command.TabButtons[static_cast<size_t>(k - 1)];
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Left, 83 + (k - 1) * 50) << k;
    EXPECT_EQ(tab->Top, 153) << k;
    EXPECT_EQ(tab->Width, 56) << k;
    EXPECT_EQ(tab->Height, 20) << k;
    EXPECT_EQ(tab->Tag, k);
    EXPECT_EQ(tab->Selected, k == 1 ? 1 : 0) << k;
  }
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 4; ++r) {
      const Tgk_CommandButton* b = Button(c, r);
      EXPECT_EQ(b->Column, c);
      EXPECT_EQ(b->Row, r);
      EXPECT_EQ(b->Left, 85 + 40 * c) << c << "," << r;
      EXPECT_EQ(b->Top, r == 3 ? 298 : 177 + 40 * r) << c << "," << r;
      EXPECT_EQ(b->Width, 36);
      EXPECT_EQ(b->Height, 36);
    }
  ASSERT_NE(command.RowScroll, nullptr);
  EXPECT_EQ(command.RowScroll->Left, 406);
  EXPECT_EQ(command.RowScroll->Top, 173);
  EXPECT_EQ(command.RowScroll->Width, 26);
  EXPECT_EQ(command.RowScroll->Height, 166);
  ASSERT_NE(command.CloseButton, nullptr);
  EXPECT_EQ(command.CloseButton->Left, 432);
  EXPECT_EQ(command.CloseButton->Top, 70);
  EXPECT_EQ(command.CloseButton->Width, 16);
  EXPECT_EQ(command.CloseButton->Height, 16);
}

TEST_F(CommandBarCases, CreationStampsBothRateTimesAndAllowsTheInventory) {
  FrameNow = 424242;
  Tgk_CommandForm fresh;
  EXPECT_EQ(fresh.HelpTime, 424242u);
  EXPECT_EQ(fresh.OrganisationTime, 424242u);
  EXPECT_EQ(fresh.InventoryAllowed, 1);
  EXPECT_EQ(fresh.Countdown, 0);
  EXPECT_EQ(fresh.PendingCommand, 0);
  EXPECT_EQ(fresh.DiplomacyPending, 0);
}

TEST_F(CommandBarCases, ShortcutCodesByTabAndPosition) {
  const struct {
    int32_t tab, position, code;
  } cases[] = {
      {1, 0, 1000},  {1, 11, 1011}, {1, 12, -1},   {2, 0, 2000},  {2, 30, 2030}, {2, 31, -1},
      {3, 9, 3009},  {3, 10, 3020}, {3, 11, 3021}, {3, 12, -1},   {4, 25, 4025}, {4, 26, -1},
      {5, 28, 5028}, {5, 29, -1},   {6, 0, 8000},  {6, 24, 8024}, {6, 25, -1},   {0, 0, -1},
      {7, 0, -1},    {1, -1, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(command.ShortcutCode(c.tab, c.position), c.code) << c.tab << "/" << c.position;
  role.ChannelEightFlag = 1;
  EXPECT_EQ(command.ShortcutCode(1, 12), 1012);
}

TEST_F(CommandBarCases, APressArmsTabBasePlusRowAndColumn) {
  const struct {
    int32_t tab, firstRow, column, row, pending;
  } cases[] = {
      {1, 0, 0, 0, 1000}, {6, 0, 1, 2, 8017}, {2, 1, 7, 2, 2031}, {2, 1, 0, 0, 2008},
      {4, 0, 0, 3, 4024}, {0, 0, 1, 0, 0},    {7, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    command.Tag = c.tab;
    if (c.tab >= 1 && c.tab <= 6) command.FirstRow[static_cast<size_t>(c.tab - 1)] = c.firstRow;
    command.Countdown = 0;
    command.ButtonClick(c.column, c.row);
    EXPECT_EQ(command.PendingCommand, c.pending) << c.tab << " " << c.column << "," << c.row;
    EXPECT_EQ(command.Countdown, 6);
  }
}

TEST_F(CommandBarCases, TabClickSelectsOnlyTheCurrentTabAndSetsTheScrollRange) {
  command.Tag = 2;
  command.FirstRow[1] = 1;
  command.TabClick();
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(command.TabButtons[k]->Selected, k == 1 ? 1 : 0) << k;
  EXPECT_EQ(command.RowScroll->Min, 0);
  EXPECT_EQ(command.RowScroll->Max, 1);
  EXPECT_EQ(command.RowScroll->Position, 1);
  // The bar's position becomes the current tab's first row.
  command.RowScroll->Position = 0;
  command.ScrollChanged();
  EXPECT_EQ(command.FirstRow[1], 0);
  command.Tag = 5;
  command.TabClick();
  EXPECT_EQ(command.TabButtons[1]->Selected, 0);
  EXPECT_EQ(command.TabButtons[4]->Selected, 1);
  EXPECT_EQ(command.RowScroll->Max, 0);
}

TEST_F(CommandBarCases, HintsOfTheTalkAndFightPositions) {
  const struct {
    int32_t tab, position;
    const char* hint;
  } cases[] = {
      {1, 0, "千里传音"},   {1, 1, "传音入密"},     {1, 2, "轻声细语"},     {1, 3, "门派交谈"},
      {1, 4, "组织交谈"},   {1, 5, "队伍交谈"},     {1, 6, "好友交谈"},     {1, 7, "拒听名单"},
      {1, 8, "设定好友名单"}, {1, 9, "查看线上好友"}, {1, 10, "切换频道"},   {1, 11, "设定切换频道"},
      {2, 0, "PK战斗"},     {2, 2, "求救"},         {2, 3, "叫战"},         {2, 4, "切磋"},
      {2, 5, "多方参战"},   {2, 6, "参战"},         {2, 7, "观战"},         {2, 14, "捉拿公敌"},
      {1, 12, ""},          {2, 31, ""},            {0, 0, ""},             {7, 1, ""},
      {1, -1, ""},          {6, 8, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(command.HintOf(c.tab, c.position), c.hint) << c.tab << "/" << c.position;
}

TEST_F(CommandBarCases, ADropOnNothingGoesToTheFirstFreeShortcutSlot) {
  settings.TagPage = 1;
  for (auto& page : settings.TagPageTable) page.fill(-1);
  settings.TagPageTable[0][0] = 1000;
  Tgk_CommandButton* b = Button(3, 0);
  b->Tag = 1003;
  b->PicId = 103;
  command.DropButton(b, nullptr);
  EXPECT_EQ(settings.TagPageTable[0][1], 1003);
  // A widget that is no shortcut slot counts as nothing.
  Tgk_Form elsewhere;
  b->Tag = 1004;
  command.DropButton(b, &elsewhere);
  EXPECT_EQ(settings.TagPageTable[0][2], 1004);
}

// ---- the refusals all commands share ----

TEST_F(CommandBarCases, SpecialScenesByCurrentMap) {
  const struct {
    int32_t map;
    const char* result;
  } cases[] = {
      {1740, "ran 1000"},  {1741, "特殊场景不能使用此指令"}, {1743, "特殊场景不能使用此指令"}, {1744, "ran 1000"},
      {6457, "特殊场景不能使用此指令"}, {15903, "ran 1000"}, {15904, "特殊场景不能使用此指令"},
      {15933, "特殊场景不能使用此指令"}, {15934, "ran 1000"}, {15935, "特殊场景不能使用此指令"},
      {15949, "特殊场景不能使用此指令"}, {15950, "ran 1000"}, {17003, "ran 1000"}, {17004, "silent"},
      {17005, "ran 1000"}, {17010, "ran 1000"}, {17011, "silent"}, {17090, "silent"}, {17091, "ran 1000"},
  };
  for (const auto& c : cases) {
    scene.MapNumber = c.map;
    EXPECT_EQ(Run(1000), c.result) << c.map;
  }
}

TEST_F(CommandBarCases, LeapingActivitiesAndPreviewsQuietCommands) {
  men.OwnCharacter().Action = 4;
  EXPECT_EQ(Run(1000), "轻功跳跃中,不得使用此指令");
  EXPECT_EQ(Run(1010), "轻功跳跃中,不得使用此指令");
  men.OwnCharacter().Action = 0;

  scene.SceneKind = 10;
  ExpectRuns({{1000, "silent"}, {1010, "silent"}});
  scene.SceneKind = 3;
  ExpectRuns({{1007, "ran 1007"}, {1008, "silent"}, {1010, "ran 1010"}, {2004, "silent"}});
  scene.SceneKind = 0;
}

TEST_F(CommandBarCases, AtMostFiveCommandsASecond) {
  FrameNow += 5000;
  role.RequestWindowCount = 0;
  int ran = 0;
  for (int i = 0; i < 7; ++i) {
    command.LastCommand = -1;
    command.ExecuteCommand(1000);
    if (command.LastCommand == 1000) ++ran;
  }
  EXPECT_EQ(ran, 5);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(CommandBarCases, DuringABattleOnlyTalkHelpAndOneTechniquePass) {
  scene.SceneKind = 2;
  ExpectRuns({{1007, "ran 1007"}, {1011, "战斗中，不得执行本指令"}, {2004, "战斗中，不得执行本指令"},
              {4000, "战斗中，不得执行本指令"}, {5000, "战斗中，不得执行本指令"}, {8000, "战斗中，不得执行本指令"},
              {3000, "战斗中，不得执行本指令"}});
  scene.SceneKind = 0;
}

// Map 1802 refuses every command but four after the coma and carriage
// tests, so it shows which codes those tests let through.
TEST_F(CommandBarCases, ComaCoversItsCodeRangeAndStartsAboveSeventy) {
  men.OwnCharacter().MapNumber = 1802;
  role.StatusCounters[9] = 71;
  ExpectRuns({{1010, "狱中不能使用任何指令"}, {1011, "昏迷中......"}, {4024, "昏迷中......"},
              {4025, "狱中不能使用任何指令"}, {5000, "狱中不能使用任何指令"}, {8000, "昏迷中......"},
              {8001, "狱中不能使用任何指令"}});
  role.StatusCounters[9] = 70;
  EXPECT_EQ(Run(1011), "狱中不能使用任何指令");
  role.StatusCounters[9] = 0;
}

TEST_F(CommandBarCases, CarriageAndFerryLinesByCode) {
  men.OwnCharacter().MapNumber = 1802;
  const char* ferry = "在渡轮上，不得执行本指令";
  const char* cart = "在马车上，不得执行本指令";
  const char* jail = "狱中不能使用任何指令";
  role.RideLine = 512;
  ExpectRuns({{1010, jail}, {1011, ferry}, {2011, jail}, {2012, jail}, {2017, jail}, {2013, ferry},
              {2021, ferry}, {3011, ferry}, {4000, jail}, {5000, jail}, {5001, ferry}, {5028, ferry},
              {8000, jail}});
  const struct {
    int32_t line;
    const char* text;
  } lines[] = {{99, cart}, {499, cart}, {500, ferry}, {699, ferry}, {700, cart}};
  for (const auto& l : lines) {
    role.RideLine = l.line;
    EXPECT_EQ(Run(2000), l.text) << l.line;
  }
  role.RideLine = 0;
}

TEST_F(CommandBarCases, JailTextsAndTheFourCommandsOfMapEighteenHundredTwo) {
  SetMap(2446);
  ExpectRuns({{2014, "被关在监狱内的玩家，不可使用抓拿公敌指令"}, {8004, "被关在监狱内的玩家，不可使用安全交易指令"}});
  SetMap(1802);
  // Own codes 2023 and 2024 sit at tab 2 positions 30 and 21; position 23
  // is own code 2027.
  EXPECT_EQ(Run(2030), "ran 2023");
  EXPECT_EQ(Run(2023), "狱中不能使用任何指令");
  EXPECT_EQ(Run(2024), "狱中不能使用任何指令") << "bar code 2024 is own code 2033";
  EXPECT_EQ(Run(2021), "ran 2024");
  if (CasinoMenu != nullptr) {
    CasinoMenu->CloseClick();
  }
  EXPECT_EQ(Run(5003).rfind("狱中", 0) == 0, false) << "5003 passes";
  SetMap(1000);
}

TEST_F(CommandBarCases, MerchantsByProfessionAndCode) {
  const char* merchant = "商人,不能使用此指令";
  const struct {
    uint8_t profession;
    const char* result;
  } professions[] = {{10, "ran 1005"}, {11, merchant},     {18, merchant}, {19, "ran 1005"},
                     {137, "ran 1005"}, {138, merchant}, {145, merchant}, {146, "ran 1005"}};
  for (const auto& p : professions) {
    men.OwnCharacter().SetProfession(p.profession);
    EXPECT_EQ(Run(1005), p.result) << int(p.profession);
  }
  men.OwnCharacter().SetProfession(145);
  ExpectRuns({{2019, merchant}, {2020, merchant}, {3000, merchant}, {3011, merchant}, {8000, merchant},
              {1004, "ran 1004"}});
  men.OwnCharacter().SetProfession(1);
}

TEST_F(CommandBarCases, SecondServerQuietsItsCodes) {
  link.OnSecondServer = true;
  ExpectRuns({{1004, "silent"}, {1009, "silent"}, {1012, "silent"}, {2004, "silent"}, {2012, "silent"},
              {2013, "silent"}, {3004, "silent"}, {3009, "silent"}, {5000, "silent"}, {5028, "silent"}});
  // Bar code 2021 is own code 2024, also quiet; 1005 takes channel 2.
  EXPECT_EQ(Run(2021), "silent");
  EXPECT_EQ(Run(1005), "ran 1005");
  EXPECT_EQ(bar->ChatChannel(), 2);
  men.OwnCharacter().MapNumber = 15049;
  EXPECT_EQ(Run(2013), "silent") << "map 15049 frees only 2008..2012";
  link.OnSecondServer = false;
}


// ---- fight commands ----

TEST_F(CommandBarCases, FightCommandsRefuseByMapInTheirOrder) {
  const char* arena = "比武场内只能切磋";
  const char* noFight = "此场景不能使用此指令";
  const char* hq = "总坛内无法战斗";
  const char* home = "玩家的家内无法战斗";
  const char* priv = "此处不能私自战斗";
  const char* special = "特殊场景不能使用此指令";
  const struct {
    int32_t code, map;
    const char* notice;
  } cases[] = {
      // Challenge.
      {2003, 2700, arena}, {2003, 4385, noFight}, {2003, 64, "武林大会中无法叫战"}, {2003, 9713, hq},
      {2003, 24500, home}, {2003, 1721, priv}, {2003, 2885, ""}, {2003, 9141, ""},
      // Sparring.
      {2004, 1755, "武林大会中无法切磋"}, {2004, 17108, noFight}, {2004, 2700, ""},
      // Joining as a further party and joining.
      {2005, 1744, "武林大会中无法交战"}, {2006, 1744, "武林大会中无法参战"}, {2005, 9601, hq},
      {2006, 21009, home}, {2006, 2700, ""}, {2005, 1710, ""},
      // Watching.
      {2007, 9705, hq}, {2007, 22006, home}, {2007, 1206, noFight}, {2007, 2700, ""},
      // Arresting a public enemy.
      {2014, 2700, arena}, {2014, 64, special}, {2014, 1706, special}, {2014, 6460, special},
      {2014, 17108, special},
  };
  for (const auto& c : cases) {
    SetMap(c.map);
    cursor.SetMode(0);
    const std::string got = Run(c.code);
    if (*c.notice != '\0') {
      EXPECT_EQ(got, c.notice) << c.code << " on " << c.map;
      EXPECT_EQ(cursor.Mode, 0) << c.code << " on " << c.map;
    } else {
      EXPECT_EQ(got.rfind("ran ", 0), 0u) << c.code << " on " << c.map << ": " << got;
    }
  }
  SetMap(1000);
}

TEST_F(CommandBarCases, FightCommandsArmTheirTargetModes) {
  const struct {
    int32_t code, mode;
  } cases[] = {{2000, 10}, {2003, 1}, {2005, 31}, {2006, 6}, {2007, 12}, {2014, 10}};
  for (const auto& c : cases) {
    cursor.SetMode(0);
    Run(c.code);
    EXPECT_EQ(cursor.Mode, c.mode) << c.code;
  }
  cursor.SetMode(0);
}

TEST_F(CommandBarCases, AnUnselectableOwnCharacterCannotAttack) {
  men.OwnCharacter().Action = 2;
  for (int32_t code : {2000, 2003, 2014}) {
    cursor.SetMode(0);
    EXPECT_EQ(Run(code), "目前无法攻击别人") << code;
    EXPECT_EQ(cursor.Mode, 0);
  }
  men.OwnCharacter().Action = 0;
}

TEST_F(CommandBarCases, AChallengeOnAMerchantIsRefusedAndOnAPlayerStartsKindTwo) {
  Run(2003);
  other->SetProfession(12);
  GameHover.hovered = other;
  command.PickBattleTarget(other, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"无法对商人进行叫战"});
  EXPECT_TRUE(Sent().empty());
  other->SetProfession(1);
  command.PickBattleTarget(other, 1);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 48);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][10]), 2) << "fight kind 2";
  // Inns refuse the challenge.
  SetMap(1309);
  command.PickBattleTarget(other, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"客栈内无法攻击"});
  EXPECT_TRUE(Sent().empty());
  // Unknown modes do nothing.
  SetMap(1000);
  command.PickBattleTarget(other, 3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(CommandBarCases, AMerchantCannotBePkedAfterTheQuestion) {
  other->SetProfession(15);
  command.ConfirmPkPlayer(true, 7000);
  EXPECT_EQ(Notices(), std::vector<std::string>{"无法攻击商人"});
  EXPECT_TRUE(Sent().empty());
  other->SetProfession(1);
  command.ConfirmPkPlayer(false, 7000);
  EXPECT_TRUE(Sent().empty());
}

// ---- inner force and emotions ----

TEST_F(CommandBarCases, InnerForceRefusalsInTheirOrder) {
  CommandHooks.ChosenInnerArt = [] { return 3001; };
  bool basic = true;
  CommandHooks.HasBasicInnerForce = [&basic] { return basic; };
  role.EssenceMax = role.SpiritMax = 100;
  role.Essence = 100;
  role.Spirit = 49;
  role.Qi = 11;
  FrameNow += 10000;
  EXPECT_EQ(Run(3000), "气不足");
  role.Qi = 12;
  FrameNow += 10000;
  EXPECT_EQ(Run(3000), "精或神比例不足");
  role.Spirit = 50;
  basic = false;
  FrameNow += 10000;
  EXPECT_EQ(Run(3000), "基本内功不足");
  EXPECT_TRUE(Sent().empty());
  // A cursor in another mode quiets it.
  basic = true;
  cursor.SetMode(7);
  FrameNow += 10000;
  EXPECT_EQ(Run(3000), "ran 3000");
  EXPECT_TRUE(Sent().empty());
  cursor.SetMode(0);
  CommandHooks = CommandSeams{};
}

TEST_F(CommandBarCases, TechniquesAndTalismansNeedInnerForce) {
  role.InnerForce = 19;
  EXPECT_EQ(Run(3003), "内力需20点以上");
  role.InnerForce = 20;
  EXPECT_EQ(Run(3003), "请在武功灯笼先指定使用内功");
  role.SetMartialArt(3616, 60, 0);
  role.SetMartialArt(1331, 60, 0);
  const struct {
    int32_t code, force;
    bool refused;
  } cases[] = {{3007, 29, true}, {3009, 29, true}, {3008, 39, true}, {3010, 39, true},
               {3008, 40, false}, {3010, 40, false}};
  for (const auto& c : cases) {
    role.InnerForce = c.force;
    cursor.SetMode(0);
    const std::string got = Run(c.code);
    EXPECT_EQ(got == "内力不足", c.refused) << c.code << " with " << c.force << ": " << got;
    if (!c.refused) {
      EXPECT_EQ(cursor.Mode, 6) << c.code;
    }
  }
  cursor.SetMode(0);
}

TEST_F(CommandBarCases, CancellingAndNursingTheRapport) {
  EXPECT_EQ(Run(3005), "ran 3005");
  EXPECT_EQ(confirm->Question, "您确定要取消合体对象");
  EXPECT_EQ(confirm->AnswerTag, 0);
  EXPECT_TRUE(Sent().empty()) << "nothing before the answer";
  confirm->OkClick();
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x90);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 4);
  EXPECT_EQ(Run(3006), "ran 3006");
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x90);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 3);
}

TEST_F(CommandBarCases, SelfCastrationNeedsAnUncastratedMan) {
  const int savedForm = ChineseTypeSetting;
  ChineseTypeSetting = 0;  // simplified: no cut-scene first
  role.Sex = 2;
  EXPECT_EQ(Run(3011), "女生无法使用此功能");
  role.Sex = 1;
  role.Castrated = 1;
  EXPECT_EQ(Run(3011), "你已自宫过了");
  // The item's question runs the same command on yes only.
  command.LastCommand = -1;
  command.ConfirmCastration(false);
  EXPECT_EQ(command.LastCommand, -1);
  role.RequestWindowCount = 0;
  command.ConfirmCastration(true);
  EXPECT_EQ(command.LastCommand, 3011);
  EXPECT_EQ(Notices(), std::vector<std::string>{"你已自宫过了"});
  ChineseTypeSetting = savedForm;
}

TEST_F(CommandBarCases, HintsOfTheInnerForceAndEmotionPositions) {
  const char* emotions[26] = {"生气",     "脸红",     "大家再见", "掌声鼓励", "哭天喊地", "昏倒",     "安安",
                              "欢天喜地", "照过来",   "不怀好意", "踹一脚",   "征求男友", "征求女友", "猪头",
                              "嘟嘴",     "想吐",     "非常痛苦", "害羞",     "叹气",     "偷笑",     "伤心啜泣",
                              "含情脉脉", "哈哈大笑", "耍狠",     "想睡觉",   "恭喜"};
  for (int32_t p = 0; p < 26; ++p) EXPECT_EQ(command.HintOf(4, p), emotions[p]) << p;
  const struct {
    int32_t position;
    const char* hint;
  } inner[] = {{0, "修炼内力1"}, {1, "练习武功"}, {2, "设定内力成数"}, {3, "施展内功"},
               {4, "建立默契"},  {5, "取消默契"}, {6, "培养感情"},     {11, "自宫"}};
  for (const auto& c : inner) EXPECT_EQ(command.HintOf(3, c.position), c.hint) << c.position;
}

TEST_F(CommandBarCases, EveryEmotionButTwentyThreeArmsTheCursorWithItsNumber) {
  for (int32_t p = 0; p < 26; ++p) {
    cursor.SetMode(0);
    command.Emotion = 99;
    Run(4000 + p);
    if (p == 23) {
      EXPECT_EQ(cursor.Mode, 0);
      EXPECT_EQ(command.Emotion, 99);
    } else {
      EXPECT_EQ(cursor.Mode, 7) << p;
      EXPECT_EQ(command.Emotion, p) << p;
    }
  }
  cursor.SetMode(0);
}

TEST_F(CommandBarCases, PracticeIsRefusedOnItsSceneMap) {
  scene.MapNumber = 10718;
  men.OwnCharacter().MapNumber = 10718;
  EXPECT_EQ(Run(3001), "此场景不得执行本指令！");
  SetMap(1000);
}

// ---- organisation commands ----

// The own organisation "青龙" (id 5), the own character in its first member
// slot with the given rank, or outside any organisation.
class OrgCommandCases : public CommandBarCases {
 protected:
  OrgCommandCases() {
    OrgTable = &orgs;
    SharedTextPrompt = &prompt;
    AddPlayer(kOwnId, "Me");
    stage->OnlineTime = 20000;
  }
  ~OrgCommandCases() override {
    SharedTextPrompt = nullptr;
    OrgTable = nullptr;
  }
  void JoinOrg(int32_t rank) {
    OwnPlayer().OrgId = 5;
    role.SetOrganisationId(5);
    const int at = orgs.AddOrg(5);
    orgs.GetByIndex(at)->SetName("青龙");
    orgs.GetByIndex(at)->Members[1] = {rank > 0 ? kOwnId : 0, rank};
  }
  // The command's notice, or the prompt it asked, or the confirm question.
  std::string Answer(int32_t code) {
    prompt.Prompt.clear();
    confirm->Question.clear();
    const std::string got = Run(code);
    if (!prompt.Prompt.empty()) return "ask: " + prompt.Prompt;
    if (!confirm->Question.empty()) return "confirm: " + confirm->Question;
    return got;
  }

  Tgk_OrgManager orgs;
  Tgk_TextInputForm prompt;
};

TEST_F(OrgCommandCases, AMemberBelowTheHeadIsRefusedTheHeadsCommands) {
  JoinOrg(2);
  role.Fame = 500;
  const struct {
    int32_t code;
    const char* result;
  } cases[] = {
      {5002, "第一位阶才能订立"},   {5003, "组织位阶是帮主才能让位"}, {5004, "非帮主"},
      {5005, "非帮主"},             {5006, "非帮主"},                 {5007, "非帮主"},
      {5008, "非帮主"},             {5009, "第一位阶才能指定"},       {5010, "第一位阶才能领钱"},
      {5011, "非帮主"},             {5012, "第一位阶才能赠与封号"},   {5026, "非帮主无法使用此指令"},
      {5013, "ask: 请输入要招收的帮众名字"}, {5015, "ask: 请输入要捐钱的数目"},
      {5017, "confirm: 你确定要罢免帮主？"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Answer(c.code), c.result) << c.code;
    handler.SetModal(false, nullptr);
  }
}

TEST_F(OrgCommandCases, TheHeadIsAskedAndRefusedTheMembersCommands) {
  JoinOrg(1);
  role.Fame = 500;
  const struct {
    int32_t code;
    const char* result;
  } cases[] = {
      {5001, "你已经创立过"},
      {5003, "ask: 请输入让位给谁的名字"},
      {5004, "ask: 请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)"},
      {5005, "ask: 请输入欲求援的组织名字(对方)"},
      {5006, "ask: 请输入欲谈和的组织名字"},
      {5010, "ask: 请输入要提钱的数目"},
      {5011, "confirm: 寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？"},
      {5016, "帮主不能脱离组织"},
      {5017, "帮主无罢免权"},
      {5018, "帮主无罢免权"},
      {5025, "在总坛内才能查询"},
      {5028, "未拥有总坛,或未升级,不能使用此指令"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Answer(c.code), c.result) << c.code;
    handler.SetModal(false, nullptr);
  }
}

TEST_F(OrgCommandCases, OutsideAnOrganisation) {
  role.Fame = 500;
  const char* notIn = "你未加入组织";
  const char* none = "你不属于任何组织,无法使用此功能";
  const struct {
    int32_t code;
    const char* result;
  } cases[] = {
      {5013, "无权招收帮众"}, {5014, "无权开除帮众"}, {5015, "你不是组织成员"}, {5016, notIn},
      {5017, notIn},          {5018, notIn},          {5019, notIn},             {5020, none},
      {5021, notIn},          {5022, notIn},          {5023, notIn},             {5024, notIn},
      {5026, none},           {5027, none},           {5002, "第一位阶才能订立"}, {5004, "非帮主"},
  };
  for (const auto& c : cases) {
    FrameNow += 5000;
    EXPECT_EQ(Answer(c.code), c.result) << c.code;
  }
}

TEST_F(OrgCommandCases, FameAndOnlineTimeGates) {
  const struct {
    int32_t fame;
    const char* nominate;
    const char* found;
  } cases[] = {{19, "名声要20以上才能推举", "名声要150以上"},
               {20, "ask: 请输入你要推举的人名字", "名声要150以上"},
               {149, "ask: 请输入你要推举的人名字", "名声要150以上"}};
  role.RecommendValue = 30;
  for (const auto& c : cases) {
    role.Fame = c.fame;
    EXPECT_EQ(Answer(5000), c.nominate) << c.fame;
    handler.SetModal(false, nullptr);
    EXPECT_EQ(Answer(5001), c.found) << c.fame;
    handler.SetModal(false, nullptr);
  }
  role.Fame = 150;
  role.RecommendValue = 0;
  EXPECT_EQ(Answer(5001), "举荐值尚少30");
  JoinOrg(2);
  stage->OnlineTime = 9599;
  EXPECT_EQ(Answer(5017), "上线时间未满200小时...");
  stage->OnlineTime = 9600;
  EXPECT_EQ(Answer(5017), "confirm: 你确定要罢免帮主？");
}

TEST_F(OrgCommandCases, ArrangingNeedsTheSecondRankAndTheHeadquarters) {
  JoinOrg(3);
  FrameNow += 5000;
  EXPECT_EQ(Answer(5024), "二阶以上才能布置");
  orgs.GetByIndex(0)->Members[1].Rank = 2;
  scene.SceneKind = 0;
  FrameNow += 5000;
  EXPECT_EQ(Answer(5024), "必须在总坛内才可布置");
  // Within two seconds of the last organisation request: quiet.
  FrameNow += 5000;
  command.OrganisationTime = FrameNow + 1001 - 1999;
  EXPECT_EQ(Answer(5024), "ran 5024") << "quiet within 2,000 ms";
}

TEST_F(OrgCommandCases, ThePurchaseAmountNeedsTheHead) {
  JoinOrg(2);
  orgs.HqOwnerIds[4] = 5;
  EXPECT_EQ(Answer(5028), "您不是帮主,无法使用此指令");
}

TEST_F(OrgCommandCases, DiplomacyAnswersTellTheirOwnName) {
  JoinOrg(1);
  const struct {
    void (Tgk_CommandForm::*answer)(bool, const std::string&);
    const char* self;
    uint8_t kind;
  } cases[] = {
      {&Tgk_CommandForm::AskHelpNamed, "不能跟自己求援", 2},
      {&Tgk_CommandForm::MakePeaceNamed, "不能跟自己谈和", 3},
      {&Tgk_CommandForm::AllyNamed, "不能跟自己挡幅", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.self);
    command.DiplomacyPending = 0;
    (command.*c.answer)(true, "");
    EXPECT_EQ(Notices(), std::vector<std::string>{"组织名字不能空白"});
    (command.*c.answer)(true, "青龙");
    EXPECT_EQ(Notices(), std::vector<std::string>{c.self});
    (command.*c.answer)(false, "白虎");
    EXPECT_TRUE(Sent().empty());
    (command.*c.answer)(true, "白虎");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 2), std::string("\x88", 1) + static_cast<char>(c.kind));
    EXPECT_EQ(sent[0].substr(2, 4), "白虎");
  }
  // Ending an alliance sends kind 5 as typed.
  command.EndAllianceNamed(true, " 白虎");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 7), std::string("\x88\x05", 2) + " 白虎");
}

// ---- system commands ----

using SystemCommandCases = OrgCommandCases;

TEST_F(SystemCommandCases, LeavingTheSectNeedsOne) {
  OwnPlayer().FactionId = 0;
  EXPECT_EQ(Answer(8000), "你不属于任何门派");
}

TEST_F(SystemCommandCases, AuctionAndSafeTradeRefusals) {
  stage->ContestFlag = 1;
  EXPECT_EQ(Answer(8002), "比赛中无法使用本指令");
  EXPECT_EQ(Answer(8004), "比赛中无法使用本指令");
  stage->ContestFlag = 0;
  SetMap(7110);
  EXPECT_EQ(Answer(8002), "此地无法拍卖");
  SetMap(1000);
  settings.SpecialOptions[Tgk_GameSet::TradeOption] = 0;
  EXPECT_EQ(Answer(8004), "请先打开安全交易开关");
  EXPECT_EQ(cursor.Mode, 0);
  settings.SpecialOptions[Tgk_GameSet::TradeOption] = 1;
  Run(8004);
  EXPECT_EQ(cursor.Mode, 6);
  command.PickTradeTarget(nullptr);
  EXPECT_TRUE(Sent().empty());
  command.PickTradeTarget(other);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(std::string("\x58\x1b\x00\x00", 4)), std::string::npos) << "the id 7000";
  cursor.SetMode(0);
}

TEST_F(SystemCommandCases, PromptsOfTheNicknameAndTheCorpse) {
  EXPECT_EQ(Answer(8001), "ask: 请输入新的外号");
  handler.SetModal(false, nullptr);
  EXPECT_EQ(Answer(8005), "ask: 请输入授权捡自己尸体的人姓名(取消授权请输入自己名字)");
  handler.SetModal(false, nullptr);
  // A double-byte nickname is printable and goes out; cancel sends nothing.
  command.OnNewNicknameEntered(false, "小龙");
  EXPECT_TRUE(Sent().empty());
  command.OnNewNicknameEntered(true, "小龙");
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Sent().size(), 1u);
  command.OnNewNicknameEntered(true, "");
  EXPECT_EQ(Notices(), std::vector<std::string>{"不正确的新外号"});
}

TEST_F(SystemCommandCases, TheCharacterFormCommandTogglesAndSaysSo) {
  const int saved = ChineseTypeSetting;
  ChineseTypeSetting = 1;
  Run(8020);  // position 20: own code 8033
  EXPECT_EQ(ChineseTypeSetting, 0);
  EXPECT_NE(LastChatLine().find("系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"), std::string::npos)
      << LastChatLine();
  Run(8020);
  EXPECT_EQ(ChineseTypeSetting, 1);
  EXPECT_NE(LastChatLine().find("系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！"), std::string::npos)
      << LastChatLine();
  ChineseTypeSetting = saved;
}

TEST_F(SystemCommandCases, HintsOfTheSystemPositions) {
  const char* hints[25] = {"背叛师门", "更改外号",     "拍卖",     "删除角色",   "安全交易",
                           "授权捡取尸体物品", "新手说明", "",         "",           "寄喜帖",
                           "查询死亡公告", "查询拍卖物品", "寄信给客服中心", "音乐选单", "商城交易",
                           "娱乐币兑换", "每日登入好礼", "兑换选单", "贴心提醒",   "积分兑奖",
                           "简/繁转换",  "光影信息",     "系统背包", "内挂",       "丹药时效显示"};
  for (int32_t p = 0; p < 25; ++p) EXPECT_EQ(command.HintOf(6, p), hints[p]) << p;
}

// ---- the command-bar lists ----

class CommandListCases : public CommandBarCases {
 protected:
  CommandListCases() { OptionListForm = &list; }
  ~CommandListCases() override {
    list.CloseList();
    handler.ApplyDeferred();
    OptionListForm = nullptr;
  }
  TMir_Form list;
};

TEST_F(CommandListCases, EachListSetsItsBoundsPictureAndTitles) {
  command.ShowTipsList();
  EXPECT_EQ((std::vector<int32_t>{list.Left, list.Top, list.Width, list.Height}),
            (std::vector<int32_t>{260, 150, 353, 217}));
  EXPECT_EQ(list.PictureKey, "amuse21");
  EXPECT_EQ(list.RowColor, 0x0841);
  EXPECT_FALSE(list.CloseOnChoose);
  EXPECT_TRUE(list.Rows.empty()) << "no tips file";
  list.CloseList();

  ShowLightEffectList();
  EXPECT_EQ((std::vector<int32_t>{list.Left, list.Top, list.Width, list.Height}),
            (std::vector<int32_t>{290, 85, 260, 300}));
  EXPECT_EQ(list.PictureKey, "add010");
  EXPECT_EQ(list.Caption, "显示光影信息");
  EXPECT_EQ(list.CaptionColor, 0x07FF);
  EXPECT_EQ(list.Header1, "光影名称");
  EXPECT_EQ(list.Header1Color, 0xFFE0);
  EXPECT_EQ(list.RowColor, 0xFFFF);
  EXPECT_TRUE(list.Rows.empty()) << "no light effect shows";
  list.CloseList();

  ShowTimedEffectList();
  EXPECT_EQ((std::vector<int32_t>{list.Left, list.Top, list.Width, list.Height}),
            (std::vector<int32_t>{290, 85, 290, 300}));
  EXPECT_EQ(list.PictureKey, "add011");
  EXPECT_EQ(list.Caption, "效果");
  EXPECT_EQ(list.Header1, "效果名称");
  EXPECT_EQ(list.Header2, "剩余时间");
  EXPECT_EQ(list.Header2Color, 0xFFE0);
  EXPECT_EQ(list.RowColor, 0xFFFF);
  list.CloseList();
}

TEST_F(CommandListCases, DeletingALightEffectSendsItsPictureId) {
  ShowLightEffectList();
  DeleteLightEffect(&list, false, 0x1234);
  EXPECT_TRUE(Sent().empty());
  DeleteLightEffect(&list, true, 0x1234);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9F\x3A\x03\x34\x12", 5)});
  // A row without a stored picture asks nothing.
  confirm->Question.clear();
  ShowLightEffectList();
  ConfirmDeleteLightEffect(&list, 1);
  EXPECT_TRUE(confirm->Question.empty());
  EXPECT_TRUE(Sent().empty());
}

// ---- the sect master's prompts and the end of a target mode ----

// The own player in sect 3 with a known disciple "Pupil" (8000) of sect 3,
// a known stranger "Outsider" (8001) of sect 4 and the own master "Teacher"
// (8002) of sect 3.
class SectPromptCases : public OrgCommandCases {
 protected:
  SectPromptCases() {
    CommandHooks.OwnSect = [] { return uint8_t{3}; };
    OwnPlayer().FactionId = 3;
    for (const auto& [id, name, sect] : {std::tuple{8000, "Pupil", 3}, std::tuple{8001, "Outsider", 4},
                                         std::tuple{8002, "Teacher", 3}}) {
      AddPlayer(id, name);
      roster.GetByIndex(roster.IndexOfId(id))->FactionId = static_cast<uint16_t>(sect);
    }
    role.MasterId = 8002;
  }
  ~SectPromptCases() override { CommandHooks = CommandSeams{}; }
  // The one message sent holds the sub-code followed by the data.
  static bool Carries(const std::vector<std::string>& sent, uint8_t sub, const std::string& data) {
    return sent.size() == 1 && sent[0].find(std::string(1, static_cast<char>(sub)) + data) != std::string::npos;
  }
  static std::string Id(int32_t id) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((id >> (8 * i)) & 0xFF);
    return out;
  }
};

TEST_F(SectPromptCases, WarningASectMember) {
  const struct {
    const char* name;
    const char* notice;
  } refused[] = {{"Outsider", "此人非本门派"}, {"Me", "掌门不能警告自己"}, {"Teacher", "不能警告自己的师父"}};
  for (const auto& c : refused) {
    command.WarnSectMemberNamed(true, c.name);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.name;
    EXPECT_TRUE(Sent().empty()) << c.name;
  }
  command.WarnSectMemberNamed(true, "Pupil");
  EXPECT_TRUE(Carries(Sent(), 26, "Pupil"));
  // An unknown name goes out at once, cut to 16 bytes.
  command.WarnSectMemberNamed(true, "Somebody_Far_Away_1234");
  const auto sent = Sent();
  EXPECT_TRUE(Carries(sent, 26, "Somebody_Far_Awa"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].find("Somebody_Far_Away"), std::string::npos) << "cut to 16 bytes";
  command.WarnSectMemberNamed(false, "Pupil");
  EXPECT_TRUE(Sent().empty());
  command.UnwarnSectMemberNamed(true, "Pupil");
  EXPECT_TRUE(Carries(Sent(), 30, "Pupil"));
}

TEST_F(SectPromptCases, GivingATitleAsksForItWithinEightBytes) {
  command.GiveSectTitleNamed(true, "Nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{"此人不在线上"});
  command.GiveSectTitleNamed(true, "Outsider");
  EXPECT_EQ(Notices(), std::vector<std::string>{"此人非本门派"});
  command.GiveSectTitleNamed(true, "Pupil");
  EXPECT_EQ(command.SectMemberId, 8000);
  EXPECT_EQ(prompt.Prompt, "请输入要给门派弟子的封号");
  ASSERT_NE(prompt.TextEditor, nullptr);
  EXPECT_EQ(prompt.TextEditor->MaxLength, 8);
  EXPECT_TRUE(Sent().empty());
  command.SetSectTitle(true, "Elder");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
  EXPECT_TRUE(Carries(Sent(), 13, Id(8000) + "Elder"));
  command.SetSectTitle(true, "");
  EXPECT_TRUE(Sent().empty()) << "no title, nothing sent";
}

TEST_F(SectPromptCases, PassingTheMastersSeatAsksFirst) {
  command.PassMasterSeatNamed(true, "Nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{"此人不在线上"});
  command.PassMasterSeatNamed(true, "Outsider");
  EXPECT_EQ(Notices(), std::vector<std::string>{"此人非本门派"});
  command.PassMasterSeatNamed(true, "Pupil");
  EXPECT_EQ(command.SectMemberId, 8000);
  EXPECT_EQ(confirm->Question, "确定要把掌门的位置让给Pupil(会扣名声喔)");
  EXPECT_TRUE(Sent().empty());
  command.ConfirmPassMasterSeat(false);
  EXPECT_TRUE(Sent().empty());
  command.ConfirmPassMasterSeat(true);
  EXPECT_TRUE(Carries(Sent(), 6, Id(8000)));
}

TEST_F(SectPromptCases, EndingATargetModeTellsTheServer) {
  cursor.SetMode(10);
  command.CancelTargeting();
  EXPECT_EQ(cursor.Mode, 0);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(std::string(1, '\x0B')), std::string::npos) << "sub-code 11";
}

// ---- party, skill and service commands ----

TEST_F(CommandBarCases, HintsOfThePartyAndServicePositions) {
  const struct {
    int32_t position;
    const char* hint;
  } cases[] = {
      {1, "评估"},          {8, "组织队伍"},     {9, "招募队员"},         {10, "逐出队伍"},
      {11, "脱离队伍"},     {12, "解散队伍"},     {13, "威吓"},             {15, "乞讨"},
      {16, "小队康乐活动之一"}, {17, "Q宝状态"}, {18, "Q宝交易"},         {19, "佣兵属性"},
      {20, "化缘"},         {21, "娱乐场"},       {22, "拒收名单"},         {23, "恩爱"},
      {24, "雇用脚夫(仆人)"}, {25, "取消雇用脚夫(仆人)"}, {26, "雇用书僮"}, {27, "取消雇用书僮"},
      {28, "镶嵌"},         {29, "家的状态"},     {30, "缴房屋税"},
  };
  for (const auto& c : cases) EXPECT_EQ(command.HintOf(2, c.position), c.hint) << c.position;
}

TEST_F(OrgCommandCases, PartyCommandsOutsideAParty) {
  EXPECT_EQ(Answer(2008), "ask: 请输入队伍名称");
  handler.SetModal(false, nullptr);
  SetMap(2106);
  EXPECT_EQ(Answer(2008), "此场景不能使用此指令");
  SetMap(1000);
  EXPECT_EQ(Answer(2009), "你不是队长");
  EXPECT_EQ(Answer(2010), "你不是队长");
  EXPECT_EQ(Answer(2016), "非队长或无队员");
  EXPECT_TRUE(Sent().empty());
  // The party's name goes out unless on a carriage line.
  role.RideLine = 301;
  command.CreatePartyNamed(true, "Band");
  EXPECT_TRUE(Sent().empty());
  role.RideLine = 0;
  command.CreatePartyNamed(false, "Band");
  EXPECT_TRUE(Sent().empty());
  command.CreatePartyNamed(true, "Band");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("Band"), std::string::npos);
}

TEST_F(CommandBarCases, SectSkillsNeedTheirPlaceSectAndStrength) {
  uint8_t sect = 32;
  CommandHooks.OwnSect = [&sect] { return sect; };
  OwnPlayer().FactionId = 32;
  role.EssenceMax = role.SpiritMax = 100;
  role.Essence = role.Spirit = 100;
  SetMap(9611);
  EXPECT_EQ(Run(2013), "总坛内无法威吓");
  SetMap(22003);
  EXPECT_EQ(Run(2013), "玩家的家内无法威吓");
  SetMap(1000);
  role.Essence = 19;
  EXPECT_EQ(Run(2013), "精不足");
  role.Essence = 20;
  role.Spirit = 19;
  EXPECT_EQ(Run(2013), "神不足");
  role.Spirit = 20;
  cursor.SetMode(0);
  EXPECT_EQ(Run(2013), "ran 2013");
  EXPECT_EQ(cursor.Mode, 6);
  cursor.SetMode(0);
  sect = 31;
  OwnPlayer().FactionId = 31;
  EXPECT_EQ(Run(2013), "你不具备此项技能");
  // Alms need sect 10 and the same strength.
  sect = 10;
  OwnPlayer().FactionId = 10;
  role.Essence = 19;
  EXPECT_EQ(Run(2020), "精不足");
  role.Essence = 100;
  role.Spirit = 19;
  EXPECT_EQ(Run(2020), "神不足");
  role.Spirit = 100;
  EXPECT_EQ(Run(2020), "ran 2020");
  EXPECT_EQ(cursor.Mode, 45);
  cursor.SetMode(0);
  CommandHooks = CommandSeams{};
}

TEST_F(CommandBarCases, AffectionNeedsStrengthByGender) {
  role.EssenceMax = role.SpiritMax = 100;
  role.Sex = 1;
  role.Essence = 49;
  role.Spirit = 100;
  EXPECT_EQ(Run(2023), "精不足,无法使用") << "bar position 23 is affection";
  role.Sex = 2;
  role.Essence = 100;
  role.Spirit = 49;
  EXPECT_EQ(Run(2023), "神不足,无法使用");
  role.Spirit = 100;
  role.StatusCounters[9] = 31;
  EXPECT_EQ(Run(2023), "昏迷中......");
  role.StatusCounters[9] = 30;
  EXPECT_NE(Run(2023), "昏迷中......");
  role.StatusCounters[9] = 0;
}

TEST_F(CommandBarCases, HouseStatusAndPortersByMap) {
  EXPECT_EQ(Run(2029), "目前你不在家里面或没有任何房子 无法使用此指令") << "bar position 29 is the house";
  for (int32_t map : {2885, 9116, 9124, 9134, 9140, 9141, 9801, 9825, 10100, 10109, 10200, 10201, 10300, 10311,
                      10400, 10404}) {
    SetMap(map);
    EXPECT_EQ(Run(2024), "此处不可使用脚夫指令") << map;
  }
  SetMap(1000);
}

TEST_F(CommandBarCases, EvaluatingACharacterKeepsItsName) {
  Run(2001);
  EXPECT_EQ(cursor.Mode, 6);
  command.PickEvaluateTarget(other);
  EXPECT_EQ(command.TargetName, "Other");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(std::string("\x58\x1b\x00\x00", 4)), std::string::npos) << "the id 7000";
  command.PickEvaluateTarget(nullptr);
  EXPECT_TRUE(Sent().empty());
  cursor.SetMode(0);
}

// ---- the whisper-target entry, the partner list and the channel button ----

TEST_F(CommandBarCases, PlacesOfTheWhisperWidgets) {
  const auto bounds = [](const Tgk_GrBasic* w) { return std::vector<int32_t>{w->Left, w->Top, w->Width, w->Height}; };
  Tgk_SelectTalkerForm entry;
  EXPECT_EQ(bounds(&entry), (std::vector<int32_t>{300, 150, 205, 142}));
  ASSERT_NE(entry.Editor, nullptr);
  EXPECT_EQ(bounds(entry.Editor), (std::vector<int32_t>{43, 50, 100, 20}));
  EXPECT_EQ(entry.Editor->MaxLength, 16);
  EXPECT_EQ(bounds(entry.OkButton), (std::vector<int32_t>{46, 93, 48, 20}));
  EXPECT_EQ(bounds(entry.CancelButton), (std::vector<int32_t>{115, 93, 48, 20}));
  EXPECT_EQ(bounds(entry.ListButton), (std::vector<int32_t>{148, 50, 17, 20}));
  EXPECT_FALSE(entry.Visible);
  Tgk_TalkerPop pop;
  EXPECT_EQ(bounds(&pop), (std::vector<int32_t>{341, 222, 106, 200}));
  EXPECT_EQ(pop.Count, 0);
  // A new button, before its owner moves it to its own place.
  Tgk_Form owner;
  Tgk_DlgButton button(&owner);
  EXPECT_EQ(button.Left, 182);
  EXPECT_EQ(button.Width, 76);
  EXPECT_EQ(button.Height, 20);
  EXPECT_EQ(button.Channel, 0);
  EXPECT_EQ(button.Caption, "千里传音");
}

// ---- the system menu ----

TEST_F(CommandBarCases, SystemMenuLayoutAndTags) {
  Tgk_SysForm menu;
  EXPECT_EQ((std::vector<int32_t>{menu.Left, menu.Top, menu.Width, menu.Height}),
            (std::vector<int32_t>{150, 30, 523, 458}));
  EXPECT_FALSE(menu.Visible);
  for (int32_t row = 0; row < 5; ++row)
    for (int32_t col = 0; col < 2; ++col) {
      const int32_t tag = 2 * row + col;
      const Tgk_DoCloseButton* b = menu.Buttons[static_cast<size_t>(tag)];
      ASSERT_NE(b, nullptr) << tag;
      EXPECT_EQ(b->Tag, tag);
      EXPECT_EQ(b->Left, col == 0 ? 100 : 282) << tag;
      EXPECT_EQ(b->Top, 103 + 57 * row) << tag;
      EXPECT_EQ(b->Width, 140);
      EXPECT_EQ(b->Height, 30);
    }
  ASSERT_NE(menu.CloseButton, nullptr);
  EXPECT_EQ((std::vector<int32_t>{menu.CloseButton->Left, menu.CloseButton->Top, menu.CloseButton->Width,
                                  menu.CloseButton->Height}),
            (std::vector<int32_t>{432, 70, 16, 16}));
}

TEST_F(CommandBarCases, SystemMenuSwitchesSayTheirNewState) {
  Tgk_SysForm menu;
  log->AddChatLine("hello", 2);
  menu.ClearScreenTalk();
  EXPECT_TRUE(log->RawLines.empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"荧幕对话清除"});

  settings.ScreenTalk = 1;
  menu.ToggleScreenTalk();
  EXPECT_EQ(settings.ScreenTalk, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"荧幕对话关闭"});
  EXPECT_EQ(log->RowsShown, 0);
  EXPECT_EQ(log->NoticeLineShown, 0);
  menu.ToggleScreenTalk();
  EXPECT_EQ(settings.ScreenTalk, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"荧幕对话打开"});
  EXPECT_EQ(log->RowsShown, 1);
  EXPECT_EQ(log->NoticeLineShown, 1);

  settings.MusicOn = 0;
  menu.ToggleMusic();
  EXPECT_EQ(settings.MusicOn, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"音乐打开"});
  menu.ToggleMusic();
  EXPECT_EQ(settings.MusicOn, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"音乐关闭"});

  settings.SoundOn = 1;
  menu.ToggleSoundEffects();
  EXPECT_EQ(settings.SoundOn, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"音效关闭"});
  menu.ToggleSoundEffects();
  EXPECT_EQ(settings.SoundOn, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"音效打开"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CommandBarCases, SystemMenuAsksBeforeLeaving) {
  Tgk_SysForm menu;
  menu.AskLeaveGame();
  EXPECT_EQ(confirm->Question, "确定要离开游戏？");
  EXPECT_EQ(confirm->AnswerTag, 0);
  EXPECT_EQ(OnlineTimeText(49), "累计上线时间：1小时1分");
  EXPECT_EQ(OnlineTimeText(0), "累计上线时间：0小时0分");
  EXPECT_EQ(OnlineTimeText(48), "累计上线时间：1小时0分");
}

// ---- the real-name registration window ----

TEST_F(CommandBarCases, RealNameWindowLayoutAndItsKeys) {
  const auto bounds = [](const Tgk_GrBasic* w) { return std::vector<int32_t>{w->Left, w->Top, w->Width, w->Height}; };
  Tgk_MonthCardForm3 form;
  EXPECT_EQ(bounds(&form), (std::vector<int32_t>{242, 188, 254, 240}));
  ASSERT_NE(form.NameEditor, nullptr);
  ASSERT_NE(form.NumberEditor, nullptr);
  EXPECT_EQ(bounds(form.NameEditor), (std::vector<int32_t>{28, 80, 152, 32}));
  EXPECT_EQ(bounds(form.NumberEditor), (std::vector<int32_t>{28, 134, 152, 32}));
  EXPECT_EQ(form.NameEditor->MaxLength, 18);
  EXPECT_EQ(form.NumberEditor->MaxLength, 18);
  EXPECT_EQ(bounds(form.OkButton), (std::vector<int32_t>{148, 186, 48, 20}));
  EXPECT_EQ(bounds(form.ResetButton), (std::vector<int32_t>{35, 186, 48, 20}));
  // Enter and Tab in the name go to the number; only Tab leads back.
  EXPECT_TRUE(static_cast<bool>(form.NameEditor->OnEnter));
  EXPECT_TRUE(static_cast<bool>(form.NameEditor->OnTab));
  EXPECT_TRUE(static_cast<bool>(form.NumberEditor->OnTab));
  EXPECT_FALSE(static_cast<bool>(form.NumberEditor->OnEnter)) << "Enter in the number does nothing";
  form.NameEditor->OnEnter(13, 0);
  EXPECT_EQ(handler.Focus, form.NumberEditor);
  form.NumberEditor->OnTab(9, 0);
  EXPECT_EQ(handler.Focus, form.NameEditor);
}

// ---- the campaign's NPC fights and sides ----

TEST_F(CommandBarCases, EveryCampaignKindRowGivesItsCodes) {
  const struct {
    uint16_t kind;
    uint8_t mode;
    int32_t low, high;  // the codes r = 0 and r = 1 may give; 0: nothing sent
  } cases[] = {
      {60029, 2, 18004, 18004}, {60029, 1, 0, 0},         {60031, 1, 18002, 18002}, {60031, 2, 0, 0},
      {60032, 2, 18011, 18012}, {60034, 2, 18011, 18012}, {60035, 2, 18014, 18015}, {60037, 2, 18014, 18015},
      {60038, 1, 18005, 18006}, {60040, 1, 18005, 18006}, {60041, 1, 18008, 18009}, {60043, 1, 18008, 18009},
      {60044, 2, 18018, 18018}, {60053, 2, 18018, 18018}, {60053, 1, 0, 0},         {60063, 1, 18017, 18017},
      {60064, 1, 0, 0},         {60064, 2, 0, 0},         {60038, 3, 0, 0},
  };
  RandSeed = 99;
  for (const auto& c : cases) {
    bar->ContestMode = c.mode;
    EXPECT_EQ(bar->SendEventNpcFight(c.kind, 0x0123, 5, 0x0456), c.low != 0) << c.kind << " mode " << int(c.mode);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.low != 0 ? 1u : 0u) << c.kind;
    if (c.low == 0) continue;
    const std::string& m = sent[0];
    ASSERT_GE(m.size(), 23u);
    EXPECT_EQ(m.substr(0, 7), std::string("\x30\x00\x00\x00\x00\x01\x01", 7));
    EXPECT_EQ(static_cast<uint8_t>(m[8]), 3);
    EXPECT_EQ(static_cast<uint8_t>(m[10]), 5) << "the mode byte";
    const int32_t code = static_cast<uint8_t>(m[11]) | (static_cast<uint8_t>(m[12]) << 8) |
                         (static_cast<uint8_t>(m[13]) << 16) | (static_cast<uint8_t>(m[14]) << 24);
    EXPECT_GE(code, c.low) << c.kind;
    EXPECT_LE(code, c.high) << c.kind;
    const uint32_t n = static_cast<uint8_t>(m[15]) | (static_cast<uint8_t>(m[16]) << 8) |
                       (static_cast<uint8_t>(m[17]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(m[18])) << 24);
    EXPECT_LE(n, 99998u);
    EXPECT_EQ(m.substr(19, 4), std::string("\x23\x01\x56\x04", 4)) << "x then y, 2 bytes each";
  }
}

TEST_F(CommandBarCases, CampaignSidesAtTheEdgesOfTheirMapRanges) {
  const struct {
    int32_t map;
    uint8_t side;  // 0: no side
  } cases[] = {
      {3300, 1}, {3305, 1}, {3308, 0}, {3309, 1}, {3317, 1}, {3318, 0}, {3320, 1}, {3321, 1}, {3322, 0},
      {1299, 0}, {1300, 2}, {1306, 2}, {1307, 0}, {1309, 2}, {1318, 0}, {2800, 3}, {2805, 3}, {2806, 0},
      {2822, 3}, {2829, 3}, {2830, 0}, {8100, 4}, {8107, 4}, {8108, 0}, {8115, 4}, {8117, 4}, {8119, 0},
      {8120, 4}, {8125, 0},
  };
  for (const auto& c : cases)
    for (uint8_t side = 0; side <= 4; ++side) {
      men.OwnCharacter().MapNumber = c.map;
      bar->OwnCamp = side;
      EXPECT_EQ(bar->IsOwnSideMap(), c.side != 0 && c.side == side) << c.map << " side " << int(side);
    }
}

}  // namespace
