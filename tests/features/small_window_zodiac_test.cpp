// The small multi-mode window (the timed question banner, the item
// showcase, the two elixir panels with their requests and refusals) and the
// zodiac guessing game (the sign chooser's request, the draw with and
// without its animation).
#include <gtest/gtest.h>

#include "games/wyl_normalform.h"
#include "games/wyl_ballform.h"
#include "games/wyl_selballform.h"
#include "res/frame_now.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_text.h"
#include "windows/chat_fixture.h"
#include "windows/named_windows.h"
#include "windows/wyl_itemimage.h"

namespace {

// Each int is narrowed to one byte, so the values given must lie in 0..255. A zero byte is kept,
// because std::string compares by length and not up to a terminator.
std::string ZBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// The low byte goes first: 300 (0x012C) becomes 2C 01.
std::string ZLe16(uint16_t v) { return ZBytes({v & 0xFF, v >> 8}); }

class SmallWindowTest : public ChatWorld {
 protected:
  // The windows under test reach their dialogs through these two shared pointers. The dialogs are
  // members of the fixture, so the pointers and the handler's list hold addresses that are good
  // only until the destructor has run.
  SmallWindowTest() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    handler.AddForm(&prompt);
    handler.AddForm(&confirm);
  }
  // The order matters: the windows go first and their deferred work is applied while both dialogs
  // still exist. Only then are the dialogs taken out and the shared pointers cleared, so nothing
  // keeps an address of a destroyed member.
  ~SmallWindowTest() override {
    if (SmallWindow != nullptr) SmallWindow->CloseForm();
    if (ZodiacChooser != nullptr) {
      handler.RemoveForm(ZodiacChooser);
      delete ZodiacChooser;
    }
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    handler.RemoveForm(&confirm);
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  // Overwrites the first entry of page 2 and sets both counters to 1, so a second call replaces
  // the item instead of adding one.
  void Carry(uint16_t id) {
    InventoryPage& p = role.Pages[2];
    p.Entries[0] = InventoryEntry{id, 7, 3, 1, 0, 0};
    p.Length = p.Count = 1;
  }
  // Mode 3 gets the short lines, any other mode the detailed ones. The opener replaces a panel
  // that is already open, so a reference from an earlier call must not be used after the next one.
  TWyl_NormalForm& Panel(uint8_t mode, const ElixirStatus& s) {
    TWyl_NormalForm* w = OpenElixirPanel(mode);
    if (mode == 3)
      w->ShowElixirInfo(s);
    else
      w->ShowElixirDetails(s);
    return *w;
  }
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
};

TEST_F(SmallWindowTest, TheTimedQuestionBannerShowsItsHeaderAndCountsDown) {
  stage->DispatchMessage(189, ZBytes({66}) + ZLe16(26) + ZBytes({1}) + "谁是村长？");
  TWyl_NormalForm* w = SmallWindow;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Mode, 1);
  EXPECT_EQ(w->Countdown, 5);
  std::vector<std::string> drawn;
  // The lambda holds a reference to the local list, so the observer has to be cleared before the
  // list goes out of scope.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface screen(800, 600);
  w->Paint(screen);
  WidgetTextObserver = nullptr;
  EXPECT_EQ(drawn, (std::vector<std::string>{"第26题", "(奖励加倍)", "江湖历练:100 实战经验:100", "Q:谁是村长？",
                                             "倒数5"}));
  // Five steps of 1001 ms take the countdown from 5 to 0. The assertion at the head of the loop
  // proves the window is still open before each step, so it can close no earlier than the fifth.
  for (int s = 0; s < 5; ++s) {
    ASSERT_EQ(SmallWindow, w);
    FrameNow += 1001;
    w->Render(handler);
  }
  EXPECT_EQ(SmallWindow, nullptr) << "closed after about five seconds";
}

TEST_F(SmallWindowTest, TheShowcaseFillsItsEightItemsBySet) {
  TWyl_NormalForm w(2);
  w.ShowItemSet(2);
  EXPECT_EQ(w.ItemShown(0), 34744);
  EXPECT_EQ(w.ItemShown(7), 34804);
  ASSERT_NE(w.ItemImages[2], nullptr);
  EXPECT_EQ(w.ItemImages[2]->Left, 379);
  EXPECT_EQ(w.ItemImages[2]->Top, 220);
  w.ShowItemSet(4);  // no such set: unchanged
  EXPECT_EQ(w.PrizeSet, 2);
}

TEST_F(SmallWindowTest, ElixirPanelsShowTheirLinesAndPips) {
  ElixirStatus s;
  s.Element = 2;
  // The hundreds are the level and the rest is the percentage: 345 / 100 = 3 and 345 % 100 = 45,
  // shown as 3级45%.
  s.LevelValue = 345;
  s.EffectPercent = 23;
  s.Value = 4200;
  s.BeadLevel = 12;
  TWyl_NormalForm& small = Panel(3, s);
  ASSERT_EQ(small.InfoLines.size(), 4u);
  EXPECT_EQ(small.InfoLines[0].Text, "内丹属性:木");
  EXPECT_EQ(small.InfoLines[1].Text, "内丹等级:3级45%");
  EXPECT_EQ(small.InfoLines[3].Text, "内丹值:4200");
  EXPECT_EQ(small.InfoLines[3].Y, 55 + 90);
  EXPECT_EQ(small.ItemShown(0), 37310);
  EXPECT_EQ(small.Buttons[3]->Hint, "卸除内劲效果");
  // A slot in Buttons can stay null, so code that walks the array has to test before it
  // dereferences.
  EXPECT_EQ(small.Buttons[4], nullptr);
  TWyl_NormalForm& full = Panel(4, s);
  EXPECT_EQ(SmallWindow, &full) << "the opener replaced the small panel";
  ASSERT_EQ(full.InfoLines.size(), 6u);
  EXPECT_EQ(full.InfoLines[3].Text, "增加攻250");
  EXPECT_EQ(full.InfoLines[5].Text, "(+18%)");
  EXPECT_EQ(full.InfoLines[5].X, 164 + static_cast<int32_t>(full.InfoLines[2].Text.size()) * 8);
  // The rows stand on both sides of the steps: no extra at 4, 6% from 5, still 6% at 8, 12% from
  // 9. Together with level 12 above, that covers the four texts.
  const struct {
    uint8_t level;
    int32_t attack;
    const char* extra;
  } beads[] = {{0, 0, ""}, {4, 40, ""}, {5, 50, "(+6%)"}, {8, 110, "(+6%)"}, {9, 130, "(+12%)"}, {11, 210, "(+12%)"}};
  for (const auto& b : beads) {
    // The level is cast for the failure message, since a uint8_t would be printed as a character.
    EXPECT_EQ(TWyl_NormalForm::BeadAttack(b.level), b.attack) << int(b.level);
    EXPECT_STREQ(TWyl_NormalForm::BeadExtra(b.level), b.extra) << int(b.level);
  }
}

TEST_F(SmallWindowTest, ElixirButtonsSendTheirRequestsOrRefuse) {
  ElixirStatus s;
  s.LevelValue = 900;
  s.Value = 4990000;
  // Cultivating: no knowledge points, then 300 at level value 900 sends 100.
  TWyl_NormalForm* w = &Panel(4, s);
  w->ButtonClick(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"学识点数不足"});
  role.KnowledgePoints = 500;
  w->ButtonClick(1);
  EXPECT_EQ(prompt.Prompt, "请输入要修炼的学识点数");
  prompt.TextEditor->Text = "300";
  prompt.OkClick();
  // The 300 entered is cut to 100, which brings the level value from 900 to 1000.
  EXPECT_EQ(Sent(), std::vector<std::string>{ZBytes({49, 175, 3}) + ZLe16(100)});
  w->CultivateAnswered(600);
  EXPECT_EQ(Notices(), std::vector<std::string>{"学识点数不足"});
  // Storing: more than 65,535 after the cut is refused, never thrown.
  role.LearningPoints = 60000;
  // With little stored the whole 60000 goes out, and it still fits the two-byte amount.
  w->Elixir.Value = 100;
  w->StoreAnswered(60000);
  EXPECT_EQ(Sent(), std::vector<std::string>{ZBytes({49, 175, 4}) + ZLe16(60000)});
  w->Elixir.Value = 4990000;
  // The amount is cut to 10000, which brings 4990000 to 5000000. That 50000 is accepted right
  // after 60000 was sent shows that sending does not lower LearningPoints here.
  w->StoreAnswered(50000);
  EXPECT_EQ(Sent(), std::vector<std::string>{ZBytes({49, 175, 4}) + ZLe16(10000)});
  w->StoreAnswered(70000);
  EXPECT_EQ(Notices(), std::vector<std::string>{"学点不足"});
  // Strengthening: at bead level 12 refused, without a bead refused, with
  // one asked and sent.
  w->Elixir.BeadLevel = 12;
  w->ButtonClick(5);
  EXPECT_EQ(Notices(), std::vector<std::string>{"已达最大上限"});
  w->Elixir.BeadLevel = 3;
  w->ButtonClick(6);
  EXPECT_EQ(Notices(), std::vector<std::string>{"无足够菩提珠"});
  Carry(37534);
  w->ButtonClick(5);
  EXPECT_EQ(confirm.Question, "是否要用定性珠强化");
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{ZBytes({49, 175, 8}) + ZLe16(37534)});
  // Gathering sends 05 and closes; released only while gathered.
  w->ButtonClick(4);
  EXPECT_TRUE(Sent().empty());
  // The panel closes itself, so w must not be used again until Panel returns a new one.
  w->ButtonClick(3);
  EXPECT_EQ(Sent(), std::vector<std::string>{ZBytes({49, 175, 5})});
  EXPECT_EQ(SmallWindow, nullptr);
  handler.ApplyDeferred();
  s.Gathered = 1;
  w = &Panel(3, s);
  w->ButtonClick(5);
  EXPECT_EQ(Notices(), std::vector<std::string>{"卸劲状态下才可强化"});
  w->ButtonClick(4);
  EXPECT_EQ(Sent(), std::vector<std::string>{ZBytes({49, 175, 6})});
}

TEST_F(SmallWindowTest, TheZodiacChooserRegistersTheChosenSign) {
  // Row -1 means that nothing was chosen and is sent as 0, while row 4 is sent as 5.
  for (int row : {-1, 4}) {
    ASSERT_TRUE(OpenNamedService("TWyl_SelBallForm", 0));
    TWyl_SelBallForm* w = ZodiacChooser;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(handler.ModalForm, w);
    EXPECT_EQ(w->Scroller->MaxPosition, 4);
    if (row >= 0) w->MouseDown(0, w->Left + 80, w->Top + 90 + 30 * row);
    EXPECT_EQ(w->SelectedRow, row);
    w->Confirm();
    EXPECT_EQ(Sent(), std::vector<std::string>{ZBytes({49, 192, 1, row + 1})});
    // It closes a moment later.
    w->Render(handler);
    EXPECT_EQ(ZodiacChooser, w);
    // Confirm sends at once but the window stays until more than 250 ms have passed, so a Render
    // at the same clock value must leave it open.
    FrameNow += 251;
    w->Render(handler);
    EXPECT_EQ(ZodiacChooser, nullptr);
    EXPECT_EQ(handler.ModalForm, nullptr);
    handler.ApplyDeferred();
  }
}

TEST_F(SmallWindowTest, WithoutTheAnimationTheDrawIsToldAsANotice) {
  settings.LottoAnimation = 0;
  // The last byte is the sign: 7 is the horse, the seventh of the zodiac, which the notice names.
  stage->DispatchMessage(169, ZBytes({212, 2, 7}));
  EXPECT_EQ(Notices(), std::vector<std::string>{});
  ASSERT_NE(ZodiacDraw, nullptr);
  std::vector<std::string> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  Surface screen(800, 600);
  ZodiacDraw->Paint(screen);
  WidgetTextObserver = nullptr;
  EXPECT_TRUE(drawn.empty()) << "nothing of the band";
  // The result is held back for three seconds and told by Render, not by Paint, so the object is
  // needed even when it draws nothing.
  FrameNow += 3001;
  ZodiacDraw->Render(handler);
  EXPECT_EQ(Notices(), std::vector<std::string>{"元宵生肖猜猜乐:【『马』到成功】！"});
  // The fixture's destructor does not handle the draw, so the test frees it, leaving the handler
  // first so that no dangling pointer stays in its list.
  handler.RemoveForm(ZodiacDraw);
  delete ZodiacDraw;
  ZodiacDraw = nullptr;
}

}  // namespace
