// The menus opened by service items (bank, logistics, escort agency): their
// texts, option rectangles and the escort agency's choices; the treasure
// box's item ranges, list rows and thumb placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "windows/qel_jewelbox.h"
#include "windows/qel_strongbox.h"
#include "windows/qel_viservices.h"
#include "windows/vrn_bankhandle.h"

namespace {

// The three menu windows are globals, so a failed assertion can leave one of them open for the
// next test. Teardown therefore closes whichever are still set, and then frees the escort and the
// bank windows.
class PortableMenuCasesTest : public ItemServicesTest {
 protected:
  ~PortableMenuCasesTest() override {
    for (Tqel_VIServiceForm* w : {static_cast<Tqel_VIServiceForm*>(PortableBankWindow),
                                  static_cast<Tqel_VIServiceForm*>(PortableLogisticsWindow),
                                  static_cast<Tqel_VIServiceForm*>(PortableEscortWindow)})
      if (w != nullptr) w->CloseForm();
    FreeBodyGuardObjects();
    FreeBankWindows();
  }
  // Presses one pixel inside the top left corner of option i, as rows are 28 pixels apart: option
  // 2 is pressed at 81, 157 from the window's corner. A zero-based i stands for the text numbered
  // i + 1.
  static void PressOption(Tqel_VIServiceForm& w, int i) { w.MouseDown(0, w.Left + 81, w.Top + 100 + 28 * i + 1); }
  void UseUpRequests() {
    // Five requests in a row are allowed. After them a paced option is refused until the clock has
    // moved on.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(role.CanSendRequest());
  }
};

TEST_F(PortableMenuCasesTest, MenusCarryTheirTitlesOptionsAndPlace) {
  struct Case {
    const char* name;
    const char* title;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {"Tqel_VIBank", "便 利 钱 庄",
       {"1. 我想把辛苦赚的钱存起来.", "2. 我想提领一些现金.", "3. 我想寄放物品到钱庄", "4. 我想领取寄放的物品",
        "5. 我想汇钱给别人", "6. 我想要离开"}},
      {"Tqel_VIExpress", "随 身 物 流",
       {"1. 存放物品.", "2. 授权可领取物品的玩家.", "3. 取消授权可领取物品的玩家", "4. 领取其他玩家寄放的物品",
        "5. 查询已寄放物品", "6. 查询授权人名单", "7. 我想要离开"}},
      {"Tqel_VIBodyGuard", "随 身 镖 局", {"1. 我想托镖 可以帮我处理一下吗?", "2. 请问有托运给我的物品吗?", "3. 我想要离开"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenPortableService(c.name, 0));
    // The three globals have different pointer types, so each branch is cast to the common base to
    // give the conditional one type.
    Tqel_VIServiceForm* w = std::string(c.name) == "Tqel_VIBank"      ? static_cast<Tqel_VIServiceForm*>(PortableBankWindow)
                            : std::string(c.name) == "Tqel_VIExpress" ? static_cast<Tqel_VIServiceForm*>(PortableLogisticsWindow)
                                                                      : static_cast<Tqel_VIServiceForm*>(PortableEscortWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title, c.title);
    EXPECT_EQ(w->Options, c.options);
    EXPECT_EQ(w->Left, 92);
    EXPECT_EQ(w->Top, 12);
    EXPECT_EQ(w->Width, 599);
    EXPECT_EQ(w->Height, 422);
    w->CloseForm();
  }
  EXPECT_FALSE(OpenPortableService("Tqel_Other", 0));
}

TEST_F(PortableMenuCasesTest, OptionRectanglesFollowTheTextLength) {
  ASSERT_TRUE(OpenPortableService("Tqel_VIExpress", 0));
  Tqel_VIServiceForm& w = *PortableLogisticsWindow;
  // Option 0 "1. 存放物品." is 3 + 8 + 1 = 12 bytes in the game's encoding:
  // x 80..190, y 100..113.
  const int L = 12;
  struct Case {
    int dx, dy, option;
  };
  // With L = 12 the right edge is probed at x 189 (inside) and 191 (outside). Rows repeat every 28
  // pixels with a dead gap between them: 112 is still option 0, 115 is nothing and 128 is option
  // 1. Option 6 at y 268 is the last, so the next step, 296, hits nothing although it keeps the
  // pitch.
  for (const Case c : {Case{80, 100, 0}, Case{69 + 10 * L, 112, 0}, Case{79, 105, -1}, Case{71 + 10 * L, 105, -1},
                       Case{85, 99, -1}, Case{85, 115, -1}, Case{85, 128, 1}, Case{85, 100 + 28 * 6, 6},
                       Case{85, 100 + 28 * 7, -1}}) {
    EXPECT_EQ(w.OptionAt(w.Left + c.dx, w.Top + c.dy), c.option) << c.dx << "," << c.dy;
  }
  // A press right of the line's rectangle does nothing and leaves the menu.
  w.MouseDown(0, w.Left + 71 + 10 * L, w.Top + 105);
  EXPECT_NE(PortableLogisticsWindow, nullptr);
  EXPECT_TRUE(Sent(158, 2).empty());
}

TEST_F(PortableMenuCasesTest, EscortConsignmentIsPacedAndClosesTheInventory) {
  ASSERT_TRUE(OpenPortableService("Tqel_VIBodyGuard", 0));
  UseUpRequests();
  // Both options that need an escort are paced. A refused press must leave the window open, or the
  // second pass would dereference a null pointer.
  for (int option : {0, 1}) {
    PressOption(*PortableEscortWindow, option);
    ASSERT_NE(PortableEscortWindow, nullptr) << option;
  }
  EXPECT_EQ(CurrentEscort, nullptr) << "a refused press makes no escort";
  EXPECT_EQ(command.InventoryAllowed, 1);
  // Once the clock has moved on by 1001 the same press is accepted, which shows that only the
  // pacing refused it before.
  Later(1001);
  PressOption(*PortableEscortWindow, 0);
  EXPECT_EQ(PortableEscortWindow, nullptr);
  ASSERT_NE(CurrentEscort, nullptr);
  EXPECT_EQ(CurrentEscort->EscortMode, VRN_BodyGaurdHandle::ModeConsign);
  EXPECT_EQ(command.InventoryAllowed, 0);
}

TEST_F(PortableMenuCasesTest, EscortOptionsMakeOrReuseTheEscort) {
  ASSERT_TRUE(OpenPortableService("Tqel_VIBodyGuard", 0));
  PressOption(*PortableEscortWindow, 1);
  EXPECT_EQ(PortableEscortWindow, nullptr);
  ASSERT_NE(CurrentEscort, nullptr);
  EXPECT_EQ(CurrentEscort->EscortMode, VRN_BodyGaurdHandle::ModeReceive);
  FreeBodyGuardObjects();
  // An escort already running is reused whatever its kind, by both options.
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    // Each pass starts without an escort, so EscortOrNew has to make one in job mode instead of
    // handing back the one left by the previous pass.
    FreeBodyGuardObjects();
    VRN_BodyGaurdHandle* running = EscortOrNew(VRN_BodyGaurdHandle::ModeJob);
    ASSERT_EQ(CurrentEscort, running);
    Later(1001);
    ASSERT_TRUE(OpenPortableService("Tqel_VIBodyGuard", 0));
    PressOption(*PortableEscortWindow, option);
    EXPECT_EQ(CurrentEscort, running);
    ASSERT_NE(CurrentEscort, nullptr);
    // The mode is the one it was made with, except that asking for the goods
    // consigned to the player sets it to receiving.
    EXPECT_EQ(CurrentEscort->EscortMode, option == 1 ? VRN_BodyGaurdHandle::ModeReceive : VRN_BodyGaurdHandle::ModeJob);
  }
  // Leaving closes without an escort change or a request.
  Drain();
  // The queue is drained before the menu opens, so the empty check at the end covers the opening
  // as well as the leaving.
  ASSERT_TRUE(OpenPortableService("Tqel_VIBodyGuard", 0));
  PressOption(*PortableEscortWindow, 2);
  EXPECT_EQ(PortableEscortWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PortableMenuCasesTest, UnpacedBankOptionsWorkWhenRequestsAreUsedUp) {
  ASSERT_TRUE(OpenPortableService("Tqel_VIBank", 0));
  UseUpRequests();
  PressOption(*PortableBankWindow, 1);
  EXPECT_EQ(PortableBankWindow, nullptr) << "withdrawing money is not paced";
  EXPECT_EQ(GetBankHandle()->Mode, 0);
}

// ---- safe-box code window ----

TEST(SafeBoxCodeCasesTest, EachModeHasItsPrompt) {
  struct Case {
    uint8_t mode;
    std::string prompt;
  };
  for (const Case& c : {Case{0, "申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码"},
                        Case{1, "提领物品请输入暗码"}, Case{2, "提领物品请输入暗码"},
                        Case{3, "不续租保险箱,请输入保险箱暗码"}}) {
    // The cast prints the mode as a number in a failure message; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(Tqel_ApplyStrongBox::PromptOf(c.mode), c.prompt) << int(c.mode);
  }
}

// ---- treasure box ----

TEST(TreasureItemCasesTest, IdRangesAreInclusive) {
  struct Case {
    uint16_t id;
    bool treasure;
  };
  // Two separate ranges count as treasure, 59201 to 59300 and 61766 to 61810. Each end is tested
  // together with its neighbour just outside.
  for (const Case c : {Case{59200, false}, Case{59201, true}, Case{59300, true}, Case{59301, false},
                       Case{61765, false}, Case{61766, true}, Case{61810, true}, Case{61811, false}}) {
    EXPECT_EQ(IsTreasureItem(c.id), c.treasure) << c.id;
  }
}

class TreasureListCasesTest : public ItemServicesTest {
 protected:
  ~TreasureListCasesTest() override {
    if (JewelBoxWindow != nullptr) {
      // The window is taken off the handler before it is deleted, so that the handler keeps no
      // pointer to a freed form.
      handler.RemoveForm(JewelBoxWindow);
      delete JewelBoxWindow;
      JewelBoxWindow = nullptr;
    }
  }
  // Builds the list as the window receives it: for each entry a two-byte item id followed by a
  // one-byte count. Ids run up from 59201 and counts cycle through 1 to 5, so entry 3 is item
  // 59204 with a count of 4.
  static std::string Records(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += W(static_cast<uint16_t>(59201 + i)) + Bt(static_cast<uint8_t>(1 + i % 5));
    return out;
  }
};

TEST_F(TreasureListCasesTest, RowsAreHitWithinTheirRectangles) {
  OpenJewelBox(Records(3));
  ASSERT_NE(JewelBoxWindow, nullptr);
  Tqel_JewelBox& w = *JewelBoxWindow;
  struct Case {
    int dx, dy, row;
  };
  // Rows are 21 pixels apart, starting at y 292, 313 and 334, and the first one ends at 308. The
  // last probe, 355, is where a fourth row would start; with three entries it must give -1.
  for (const Case c : {Case{110, 292, 0}, Case{294, 308, 0}, Case{109, 300, -1}, Case{295, 300, -1},
                       Case{200, 291, -1}, Case{200, 309, -1}, Case{200, 313, 1}, Case{200, 334, 2},
                       Case{200, 355, -1}}) {
    EXPECT_EQ(w.RowAt(w.Left + c.dx, w.Top + c.dy), c.row) << c.dx << "," << c.dy;
  }
}

TEST_F(TreasureListCasesTest, ThumbAndFirstRowFollowEachOther) {
  OpenJewelBox(Records(10));  // 4 rows of scrolling
  ASSERT_NE(JewelBoxWindow, nullptr);
  Tqel_JewelBox& w = *JewelBoxWindow;
  const int span = Tqel_JewelBox::kTrackEnd - Tqel_JewelBox::kTrackStart;
  w.ScrollDown();
  EXPECT_EQ(w.FirstRow, 1);
  // Six rows fit, so ten entries leave four steps of scrolling, and one step moves the thumb a
  // quarter of the track.
  EXPECT_EQ(w.Thumb->Top, Tqel_JewelBox::kTrackStart + span * 1 / 4);
  w.ScrollUp();
  w.ScrollUp();
  EXPECT_EQ(w.FirstRow, 0) << "never above the first entry";
  EXPECT_EQ(w.Thumb->Top, Tqel_JewelBox::kTrackStart);
  // The thumb dragged to the middle of the track shows entry 2 first.
  w.Thumb->Top = Tqel_JewelBox::kTrackStart + span / 2;
  // Here the thumb is the source and the first row follows: half of the track times four steps
  // gives row 2.
  w.ThumbMoved();
  EXPECT_EQ(w.FirstRow, 2);
  // A row press asks for the entry under it, offset by the first row.
  w.AskWithdraw(1);
  // Visible row 1 plus first row 2 is entry 3. Its count, 1 + 3 % 5 = 4, is the upper limit named
  // in the prompt.
  EXPECT_EQ(w.ChosenEntry, 3);
  EXPECT_EQ(prompt.Prompt, "您将存入" + role.JewelBox[3].Name + "  请输入数量 1..4");
}

TEST_F(TreasureListCasesTest, AFewEntriesNeverScroll) {
  OpenJewelBox(Records(6));
  ASSERT_NE(JewelBoxWindow, nullptr);
  Tqel_JewelBox& w = *JewelBoxWindow;
  EXPECT_EQ(w.ShownRows, 6);
  w.ScrollDown();
  EXPECT_EQ(w.FirstRow, 0);
  // Even a thumb forced to the end of the track cannot scroll a list that fits, and PlaceThumb
  // then puts it back at the start.
  w.Thumb->Top = Tqel_JewelBox::kTrackEnd;
  w.ThumbMoved();
  EXPECT_EQ(w.FirstRow, 0);
  w.PlaceThumb();
  EXPECT_EQ(w.Thumb->Top, Tqel_JewelBox::kTrackStart);
}

TEST_F(TreasureListCasesTest, CancelledOrEmptyWithdrawalSendsNothing) {
  OpenJewelBox(Records(2));
  ASSERT_NE(JewelBoxWindow, nullptr);
  Drain();
  // A cancel with a valid number, then confirmed answers of zero and below. All are dropped
  // silently, without a request and without the wrong-number notice.
  for (const auto& [ok, n] : std::vector<std::pair<bool, int>>{{false, 1}, {true, 0}, {true, -1}}) {
    JewelBoxWindow->AskWithdraw(0);
    JewelBoxWindow->WithdrawEntered(ok, n);
    EXPECT_TRUE(Drain().empty()) << ok << " " << n;
    EXPECT_FALSE(Noticed("输入数量不符")) << ok << " " << n;
  }
}

}  // namespace
