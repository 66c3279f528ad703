#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "features/family/family_windows.h"
#include "games/casino/mir_casino.h"
#include "res/hover_slot.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"

namespace {

// The command bar with a picture for every position (so slots are
// pressable), a cursor for the target modes and the shared question box.
class CommandBarCases : public ChatWorld {
 protected:
  CommandBarCases() {
    for (int32_t tab = 1; tab <= 6; ++tab) {
      auto& pics = command.CommandPictures[static_cast<size_t>(tab)];
      for (size_t p = 0; p < pics.size(); ++p) pics[p] = tab * 100 + static_cast<int32_t>(p);
    }
    command.CommandPictures[6][7] = command.CommandPictures[6][8] = -1;
    bar->SetVisible(true);
    settings.ChannelSwitchFlags.fill(0);
    GameCursor = &cursor;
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
  }
  Tgk_CommandButton* Button(int32_t column, int32_t row) {
    return command.CommandButtons[static_cast<size_t>(column * Tgk_CommandForm::kRows + row)];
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

  Tgk_Cursor cursor;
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

}  // namespace
