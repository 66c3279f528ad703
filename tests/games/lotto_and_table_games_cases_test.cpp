// Cases for the lotto windows (the purchase window's layout per mode, its
// picks, refusals, costs and request bytes, the worker's wheels and stops,
// the claim window's record, prize and pool lines, the draw's record window)
// and for the table games.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "battle/bx_fight.h"
#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"
#include "features/orgs/gk_groupmanager.h"
#include "games/casino/wyl_sharkmenu.h"
#include "games/shark_record.h"
#include "games/wyl_gameunit.h"
#include "games/wyl_ballform.h"
#include "games/wyl_kit.h"
#include "games/wyl_normalform.h"
#include "games/wyl_sharkgames.h"
#include "games/wyl_selballform.h"
#include "games/wyl_sharkrace.h"
#include "games/vrn_dicehandle.h"
#include "res/gk_memsur.h"
#include "games/wyl_poker.h"
#include "stage/service_message_fixture.h"
#include "res/hover_slot.h"
#include "ui/wyl_ani.h"
#include "ui/b_combobox.h"
#include "ui/b_image.h"
#include "ui/b_label.h"
#include "ui/b_listbox.h"
#include "ui/gk_button.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

namespace {

// Each int is cut down to one byte, so 0xA2 arrives as that bit pattern although char may be
// signed. Zero bytes stay in the string because it is grown byte by byte and not read as a C
// string, which the zero-padded records below rely on.
std::string CBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Writes the low n bytes of v with the lowest first: CLe(300, 2) gives 0x2C, 0x01. Keep n at 8 or
// less, since a shift by 64 bits or more is undefined. Signed values are cast to uint32_t by the
// callers that pass them with four bytes, so a negative id would keep its 32-bit pattern.
std::string CLe(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
std::string Zeros(size_t n) { return std::string(n, '\0'); }
// A number list padded with zero bytes to size.
std::string Padded(std::initializer_list<int> v, size_t size) {
  std::string s = CBytes(v);
  // resize also shortens, so a list longer than size would lose its tail without a word. Choose
  // size as the full width of the field in the message.
  s.resize(size, '\0');
  return s;
}
// Copies the texts out so that a test can compare the whole list at once and see the first
// differing entry. The result is independent of the widget: a test may overwrite an entry of it
// without touching the list shown.
std::vector<std::string> ListLines(const TB_ListBox& list) {
  std::vector<std::string> out;
  for (int64_t i = 0; i < list.Count; ++i) out.push_back(list.GetLine(i).Text);
  return out;
}

// Gives the lotto tests a shared text prompt and plenty of money. The prompt is a member, so it
// dies right after this destructor's body, while the handler of the base class lives on; it
// therefore has to be taken off the handler and out of the global pointer in the body.
class LottoCasesBase : public ChatWorld {
 protected:
  LottoCasesBase() {
    SharedTextPrompt = &prompt;
    handler.AddForm(&prompt);
    // Enough for any purchase the tests don't price themselves. A test about the refusal for lack
    // of money sets its own amount just before the click.
    role.Money = 100000000;
  }
  ~LottoCasesBase() override {
    CurrentFight = nullptr;
    // The windows go first and the deferred changes are applied while the prompt is still
    // registered. Removing the prompt earlier would leave the closing windows to run with a global
    // pointer that is already null.
    FreeLottoPrizeWindows();
    FreeLottoPurchaseWindow();
    TB_ChooseForm::Close();
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    SharedTextPrompt = nullptr;
  }
  Tgk_TextInputForm prompt;
};

// Opens and shows the purchase window for each test. Slot tags name the target list: 0 and up is
// the first row of slots, 50 and up the second group, 100 and up the priority slots. In the smart
// wheel the priority tags fill NumList1 and the plain tags fill NumList2, the excluded numbers.
class LottoPurchaseCases : public LottoCasesBase {
 protected:
  LottoPurchaseCases() {
    w = OpenLottoPurchase();
    w->ShowForm();
    // Reading the notices also empties them, so whatever opening the window said can't be taken
    // for the answer to a test's first click.
    Notices();
  }
  // Picks go through SetSlotNumber one at a time in the order given, so the window's rules on
  // duplicates, moves and the add slot apply to each. An empty list does nothing, which lets
  // table-driven tests pass groups that a mode doesn't have.
  void PickMany(int32_t base, std::initializer_list<int> numbers) {
    int32_t i = 0;
    for (int n : numbers) w->SetSlotNumber(base + i++, static_cast<uint8_t>(n));
  }
  std::string Line(int64_t i) const { return w->GroupList->GetLine(i).Text; }
  // Frames until the worker has handed every group over (no wall clock).
  void DrainAll() {
    // The visible stop button is the sign that a run is still going. The cap on the rounds turns a
    // worker that never ends into a failed count later on instead of a hanging test, and the yield
    // gives the worker's thread a chance to run between two drains.
    for (long i = 0; i < 200000000L && w->StopButton->Visible; ++i) {
      w->DrainWorker();
      std::this_thread::yield();
    }
    w->DrainWorker();
  }
  TB_SelectNumForm* w = nullptr;
};

// ---- the purchase window ----

TEST_F(LottoPurchaseCases, EachModeShowsItsTabSlotsLabelsAndButtons) {
  EXPECT_EQ(w->Left, 150);
  EXPECT_EQ(w->Top, 50);
  EXPECT_EQ(w->Width, 570);
  EXPECT_EQ(w->Height, 449);
  // One row per mode. The shown counts are of leading slots, so the loops over all slots also
  // prove that the rest are hidden. A firstTop of -1 marks a mode without first slots, where no
  // place is checked.
  const struct {
    uint8_t mode;
    bool list, reselectBuy, all, smartLabels, comboWidgets;
    int firstShown;  // leading first slots shown
    int priorityShown, secondShown;
    int firstTop;  // top of first slot 0
  } cases[] = {
      {OwnPick, false, true, false, false, false, 6, 0, 0, 80},
      {ComputerPick, false, false, false, false, false, 0, 0, 0, -1},
      {FullWheel, true, true, true, false, false, 1, 0, 0, 80},
      {SmartWheel, true, true, false, true, false, 1, 1, 0, 160},
      {ComboWheel, true, true, false, false, true, 1, 0, 1, 130},
  };
  // All modes are visited in one window, one after the other. A widget that a mode forgets to hide
  // therefore shows up as a failure in the row after it.
  for (const auto& c : cases) {
    w->SetMode(c.mode);
    SCOPED_TRACE(int(c.mode));
    EXPECT_EQ(w->Mode, c.mode);
    // The chosen tab draws from source x 86 and the other four from 0, so this finds both a tab
    // that isn't lit and one left lit from the mode before.
    for (int t = 0; t < 5; ++t) EXPECT_EQ(w->Tabs[t]->SourceRect.left, t == c.mode ? 86 : 0) << "tab " << t;
    EXPECT_EQ(bool(w->ListButton->Visible), c.list);
    EXPECT_FALSE(w->StopButton->Visible);
    EXPECT_EQ(bool(w->ReselectButton->Visible), c.reselectBuy);
    EXPECT_EQ(bool(w->BuyButton->Visible), c.reselectBuy);
    EXPECT_EQ(bool(w->AllLabel->Visible), c.all);
    EXPECT_EQ(bool(w->PriorityLabel->Visible), c.smartLabels);
    EXPECT_EQ(bool(w->ExcludedLabel->Visible), c.smartLabels);
    EXPECT_EQ(bool(w->Group1Label->Visible), c.comboWidgets);
    EXPECT_EQ(bool(w->Group2Label->Visible), c.comboWidgets);
    EXPECT_EQ(bool(w->UseCountLabel->Visible), c.comboWidgets);
    EXPECT_EQ(bool(w->UseCountBox->Visible), c.comboWidgets);
    for (int i = 0; i < 49; ++i) EXPECT_EQ(bool(w->FirstSlots[i]->Visible), i < c.firstShown) << "first " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bool(w->PrioritySlots[i]->Visible), i < c.priorityShown) << "prio " << i;
    for (int i = 0; i < 49; ++i) EXPECT_EQ(bool(w->SecondSlots[i]->Visible), i < c.secondShown) << "second " << i;
    if (c.firstTop >= 0) {
      EXPECT_EQ(w->FirstSlots[0]->Left, 28);
      EXPECT_EQ(w->FirstSlots[0]->Top, c.firstTop);
    }
    EXPECT_EQ(w->CountText(), "0");
    EXPECT_EQ(w->TotalText(), "0");
    // The own pick keeps six entries from the start, with 0 for an empty place, so its list size
    // says nothing about how many numbers were picked. The other modes start empty and grow with
    // each pick.
    EXPECT_EQ(w->NumList1, c.mode == OwnPick ? std::vector<uint8_t>(6, 0) : std::vector<uint8_t>{});
    EXPECT_TRUE(w->NumList2.empty());
  }
  // Slot places: own picks in a row, wheels seven to a row, priority row.
  w->SetMode(OwnPick);
  // Slots are 35 px apart: slot 5 lies at 28 + 175 = 203, still in the first row.
  EXPECT_EQ(w->FirstSlots[5]->Left, 28 + 35 * 5);
  EXPECT_EQ(w->FirstSlots[5]->Top, 80);
  w->SetMode(FullWheel);
  // With seven slots to a row, slot 8 is the second of the second row: one step of 35 to the right
  // and one of 34 down, giving 63 and 114.
  EXPECT_EQ(w->FirstSlots[8]->Left, 28 + 35);
  EXPECT_EQ(w->FirstSlots[8]->Top, 80 + 34);
  w->SetMode(SmartWheel);
  EXPECT_EQ(w->PrioritySlots[4]->Left, 28 + 35 * 4);
  EXPECT_EQ(w->PrioritySlots[4]->Top, 100);
  w->SetMode(ComboWheel);
  // Rows of the combination wheel are 27 px apart and not 34 as in the full wheel, so slot 7, the
  // first of the second row, lies at 157.
  EXPECT_EQ(w->FirstSlots[7]->Top, 130 + 27);
  // The second group is placed from the rows of the first. With group 1 on one row at 130 its
  // label lies 30 below, at 160, and its slots 25 below the label, at 185.
  EXPECT_EQ(w->Group2Label->Top, 160);
  EXPECT_EQ(w->SecondSlots[0]->Top, 160 + 25);
}

TEST_F(LottoPurchaseCases, PicksStoreClearAndMoveBetweenLists) {
  // Own pick: tags outside 0..5 are ignored; clearing keeps six entries.
  w->SetSlotNumber(6, 9);
  // Tags 50 and 100 belong to lists that the own pick doesn't use, so they must leave its six
  // entries alone just as the tag 6 past the end does.
  w->SetSlotNumber(50, 9);
  w->SetSlotNumber(100, 9);
  EXPECT_EQ(w->NumList1, std::vector<uint8_t>(6, 0));
  PickMany(0, {4, 5, 6});
  // Storing 0 empties the place without moving the others, so the 6 stays third. The wheels below
  // close the gap instead.
  w->SetSlotNumber(1, 0);
  EXPECT_EQ(w->NumList1, (std::vector<uint8_t>{4, 0, 6, 0, 0, 0}));

  // Full wheel: storing shows the next slot; a position beyond the end
  // appends one entry; clearing beyond the end does nothing; clearing moves
  // the later numbers down and hides the slot after the old last one.
  w->TabClick(FullWheel);
  // A wheel shows one slot more than it has numbers, the place for the next pick: three numbers
  // show slots 0 to 3 and leave slot 4 hidden.
  PickMany(0, {10, 20, 30});
  EXPECT_TRUE(w->FirstSlots[3]->Visible);
  EXPECT_FALSE(w->FirstSlots[4]->Visible);
  // The list holds three numbers, so the 40 lands at index 3 and not at 7. The wheel lists have no
  // gaps, which is why their size can be taken as the number of picks.
  w->SetSlotNumber(7, 40);
  EXPECT_EQ(w->NumList1, (std::vector<uint8_t>{10, 20, 30, 40}));
  w->SetSlotNumber(9, 0);
  EXPECT_EQ(w->NumList1.size(), 4u);
  // 30 already stands at index 2, so putting it at index 1 is refused with a notice and the 20
  // there survives. A number found in the other list of the same mode is moved instead, as the
  // smart and combination wheels show below.
  w->SetSlotNumber(1, 30);
  EXPECT_EQ(Notices(), std::vector<std::string>{"这个数字你已经选了"});
  EXPECT_EQ(w->NumList1, (std::vector<uint8_t>{10, 20, 30, 40}));
  w->SetSlotNumber(1, 20);  // the same number at its own place is no duplicate
  EXPECT_TRUE(Notices().empty());
  w->SetSlotNumber(0, 0);
  EXPECT_EQ(w->NumList1, (std::vector<uint8_t>{20, 30, 40}));
  EXPECT_TRUE(w->FirstSlots[3]->Visible) << "the add slot moved up";
  EXPECT_FALSE(w->FirstSlots[4]->Visible);
  // All 49: the last slot shows, there is no 50th.
  w->TabClick(FullWheel);
  // The tab click has emptied the list, or the old 20, 30 and 40 would count as duplicates here.
  // The 48 picks fill slots 0 to 47, so slot 48 is the place for the last one.
  for (int i = 0; i < 48; ++i) w->SetSlotNumber(i, static_cast<uint8_t>(i + 1));
  EXPECT_TRUE(w->FirstSlots[48]->Visible);
  w->SetSlotNumber(48, 49);
  EXPECT_EQ(w->NumList1.size(), 49u);

  // Smart wheel: at most five priority numbers; a number moves between the
  // priority and the excluded list.
  w->TabClick(SmartWheel);
  // Tags from 100 fill the priority list, which is NumList1 in this mode. Four numbers leave the
  // fifth priority slot showing as the next place.
  PickMany(100, {1, 2, 3, 4});
  EXPECT_TRUE(w->PrioritySlots[4]->Visible);
  w->SetSlotNumber(104, 5);
  EXPECT_EQ(w->NumList1.size(), 5u);
  // The 3 stood at index 2 of the priority list. Removing it closes the gap, so 4 and 5 move down
  // and the list reads 1, 2, 4, 5. No notice is raised for such a move.
  w->SetSlotNumber(0, 3);  // into the excluded list: leaves the priority list
  EXPECT_EQ(w->NumList1, (std::vector<uint8_t>{1, 2, 4, 5}));
  EXPECT_EQ(w->NumList2, std::vector<uint8_t>{3});
  EXPECT_TRUE(w->PrioritySlots[4]->Visible) << "the full list's last slot becomes the add slot";
  // Index 3 now holds the 5, so the returning 3 replaces it and the 5 is in neither list
  // afterwards. The 3 leaves the excluded list in the same step.
  w->SetSlotNumber(103, 3);  // and back
  EXPECT_EQ(w->NumList1, (std::vector<uint8_t>{1, 2, 4, 3}));
  EXPECT_TRUE(w->NumList2.empty());
  EXPECT_TRUE(Notices().empty());

  // Combination wheel: group 1 holds at most 21; the second label follows
  // group 1's rows; a number moves between the groups.
  w->TabClick(ComboWheel);
  PickMany(0, {1});
  EXPECT_EQ(w->Group2Label->Top, 130 + 30);
  // Seven numbers fill the first row and the add slot starts a second one, so the label of group 2
  // moves down by the row height of 27, from 160 to 187, and the slots of group 2 follow it to
  // 212.
  PickMany(1, {2, 3, 4, 5, 6, 7});
  EXPECT_EQ(w->Group2Label->Top, 130 + 27 + 30);
  EXPECT_EQ(w->SecondSlots[0]->Top, 130 + 27 + 30 + 25);
  // These picks bring group 1 from 7 to its limit of 21. No add slot follows the last one, unlike
  // after each earlier pick.
  for (int i = 7; i < 21; ++i) w->SetSlotNumber(i, static_cast<uint8_t>(i + 1));
  EXPECT_EQ(w->NumList1.size(), 21u);
  EXPECT_FALSE(w->FirstSlots[21]->Visible);
  PickMany(50, {30, 31});
  // Tag 50 is index 0 of group 2, so the 5 replaces the 30 there. Group 1 drops to 20 numbers and,
  // being below its limit, shows its add slot again.
  w->SetSlotNumber(50, 5);  // group 1's 5 moves into group 2
  EXPECT_EQ(w->NumList2, (std::vector<uint8_t>{5, 31}));
  EXPECT_EQ(w->NumList1.size(), 20u);
  EXPECT_TRUE(w->FirstSlots[20]->Visible);
  // Tag 20 equals the size of group 1, so the 31 is appended at the end while group 2 loses it and
  // keeps only the 5.
  w->SetSlotNumber(20, 31);  // group 2's 31 moves into group 1
  EXPECT_EQ(w->NumList2, std::vector<uint8_t>{5});
  EXPECT_EQ(w->NumList1.back(), 31);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(LottoPurchaseCases, ThePopupPicksForTheClickedSlotAndAllPicksEverything) {
  w->TabClick(FullWheel);
  ASSERT_NE(LottoNumberPopup, nullptr);
  // The click records the slot in EditSlot and opens the popup as the modal form; the popup's pick
  // is then stored for that slot. The popup's place is the window's place plus 200 and 50.
  w->SlotClick(0);
  EXPECT_EQ(w->EditSlot, 0);
  EXPECT_TRUE(LottoNumberPopup->Visible);
  EXPECT_EQ(LottoNumberPopup->Left, 150 + 200);
  EXPECT_EQ(LottoNumberPopup->Top, 50 + 50);
  EXPECT_EQ(handler.ModalForm, LottoNumberPopup);
  // Cells count from 0 and numbers from 1, so cell 11 stores 12. Hiding the popup takes effect
  // with the deferred changes.
  LottoNumberPopup->NumberClick(11);
  handler.ApplyDeferred();
  EXPECT_EQ(w->NumList1, std::vector<uint8_t>{12});
  EXPECT_FALSE(LottoNumberPopup->Visible);
  w->SlotClick(1);
  LottoNumberPopup->NumberClick(48);
  // Slot 0 holds 12 and slot 1 holds 49. Clearing slot 0 moves the 49 down to index 0, so one
  // number is left and it is the one picked second.
  w->SlotClick(0);
  LottoNumberPopup->NumberClick(49);  // the blank cell clears
  EXPECT_EQ(w->NumList1, std::vector<uint8_t>{49});

  // Everything is replaced by 1 to 49 in rising order, whatever was picked before; the 49 from
  // above appears once, at its sorted place.
  w->SelectAll();
  ASSERT_EQ(w->NumList1.size(), 49u);
  for (int i = 0; i < 49; ++i) {
    EXPECT_EQ(w->NumList1[i], i + 1);
    EXPECT_TRUE(w->FirstSlots[i]->Visible) << i;
  }
}

TEST_F(LottoPurchaseCases, ListAndBuyRefuseWhatCannotMakeAGroup) {
  // Each row needs exactly its own notice. In the smart row the 7 goes into the excluded list, so
  // the priority list is empty. In the last row three numbers are used from group 1 and the other
  // three must come from group 2, which has two. The row with "x" leaves both groups empty as
  // well, which shows that the use count is tested before the groups.
  const struct {
    uint8_t mode;
    std::initializer_list<int> first, second, priority;
    const char* useCount;
    const char* notice;
  } cases[] = {
      {FullWheel, {1, 2, 3, 4, 5}, {}, {}, "1", "数字要六个以上"},
      {SmartWheel, {7}, {}, {}, "1", "至少要选一个优先使用的号码"},
      {ComboWheel, {}, {2, 3, 4, 5, 6}, {}, "1", "第一、二组号码至少各一个"},
      {ComboWheel, {1}, {}, {}, "1", "第一、二组号码至少各一个"},
      {ComboWheel, {}, {}, {}, "x", "请选择选项"},
      {ComboWheel, {1}, {2, 3, 4}, {}, "1", "可用的数字不足六个"},
      {ComboWheel, {1, 2, 3}, {4, 5}, {}, "3", "可用的数字不足六个"},
  };
  for (const auto& c : cases) {
    // The list and the buy button must refuse alike. The tab click at the head of each round
    // empties the picks, so no round inherits numbers from the one before.
    for (bool buy : {false, true}) {
      w->TabClick(c.mode);
      PickMany(0, c.first);
      PickMany(50, c.second);
      PickMany(100, c.priority);
      w->UseCountBox->SetText(c.useCount);
      Notices();
      if (buy)
        w->BuyClick();
      else
        w->ListClick();
      // A refusal raises one notice, adds no line to the list and sends nothing. Checking all
      // three keeps a half-refused purchase from passing.
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.notice << (buy ? " buy" : " list");
      EXPECT_EQ(w->GroupList->Count, 0) << c.notice;
      EXPECT_TRUE(Sent().empty()) << c.notice;
    }
  }
}

TEST_F(LottoPurchaseCases, BuyingCostsTwoThousandAGroupAndSendsTheNumbersAsPicked) {
  struct Case {
    uint8_t mode;
    std::initializer_list<int> first, second, priority;
    const char* useCount;
    uint32_t cost;
    std::string request;
  };
  // The smart wheel sends the numbers that may still be used and not the excluded ones: 1 to 5 are
  // priority, 6 to 41 are excluded, and 42 to 49 remain. The field is filled with zeros to 48
  // bytes.
  std::string smartOthers = CBytes({42, 43, 44, 45, 46, 47, 48, 49});
  smartOthers.resize(48, '\0');
  // The numbers go out in the order they were picked, not sorted, and the wheels' lists are padded
  // with zeros to a fixed width. The combination request holds the use count 2, group 1 in 48
  // bytes, the 4 left to draw from group 2, and group 2 in 48 bytes. Costs are groups times 2000:
  // 15 groups make 30000.
  const Case cases[] = {
      {OwnPick, {9, 1, 30, 4, 49, 17}, {}, {}, "1", 2000, CBytes({0xA2, 0x15, 9, 1, 30, 4, 49, 17})},
      // Seven wheel numbers picked descending: C(7, 6) = 7 groups.
      {FullWheel, {7, 6, 5, 4, 3, 2, 1}, {}, {}, "1", 14000, CBytes({0xA2, 0x17}) + Padded({7, 6, 5, 4, 3, 2, 1}, 49)},
      // 36 excluded and five priority numbers leave eight others: 8 groups.
      {SmartWheel,
       {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
        24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},
       {},
       {5, 1, 4, 2, 3},
       "1",
       16000,
       CBytes({0xA2, 0x18, 5, 1, 4, 2, 3}) + smartOthers},
      // C(3, 2) x C(5, 4) = 15 groups.
      {ComboWheel, {3, 1, 2}, {8, 4, 5, 6, 7}, {}, "2", 30000,
       CBytes({0xA2, 0x19, 2}) + Padded({3, 1, 2}, 48) + CBytes({4}) + Padded({8, 4, 5, 6, 7}, 48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // One coin short and the exact price are the two sides of the limit: 13999 refuses seven
    // groups and 14000 buys them.
    for (uint32_t money : {c.cost - 1, c.cost}) {
      w->TabClick(c.mode);
      PickMany(0, c.first);
      PickMany(50, c.second);
      PickMany(100, c.priority);
      w->UseCountBox->SetText(c.useCount);
      Notices();
      // Set anew before each click, so no round depends on what an earlier purchase did to the
      // purse.
      role.Money = money;
      w->BuyClick();
      if (money < c.cost) {
        EXPECT_EQ(Notices(), std::vector<std::string>{"钱不够"});
        EXPECT_TRUE(Sent().empty());
      } else {
        EXPECT_TRUE(Notices().empty());
        EXPECT_EQ(Sent(), std::vector<std::string>{c.request});
      }
    }
  }
}

TEST_F(LottoPurchaseCases, ClosedSalesRefuseBuyingAndTheComputerPickFirst) {
  w->SalesClosed = 1;
  w->TabClick(FullWheel);
  // The wheel is still empty here, which alone would be refused with the notice about six numbers.
  // Getting the notice about closed sales shows that the sales state is tested first.
  w->BuyClick();  // refused before the wheel's own checks
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前尚不能购买"});
  // The other tabs and the list still work while sales are closed.
  PickMany(0, {1, 2, 3, 4, 5, 6, 7});
  w->ListClick();
  EXPECT_EQ(w->GroupList->Count, 7);
  // An accepted click would switch the mode, clear the list and open the prompt. A refusal must
  // come before all of these, so the mode, the seven lines and the closed prompt are checked
  // afterwards.
  w->ComputerPickClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"目前尚不能购买"});
  EXPECT_EQ(w->Mode, FullWheel);
  EXPECT_EQ(w->GroupList->Count, 7) << "the list is not cleared";
  EXPECT_FALSE(prompt.Visible);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LottoPurchaseCases, TheComputerPickAnswerChecksCountAndMoney) {
  w->ComputerPickClick();
  EXPECT_EQ(w->Mode, ComputerPick);
  // The price is count times 2000: 50 groups need 100000, so 99999 is refused and 100000 passes. A
  // count of 0 or below is dropped silently like a cancelled prompt. The count goes out in two
  // bytes, low one first: 300 is 0x012C and is sent as 0x2C, 0x01.
  const struct {
    bool ok;
    int32_t count;
    uint32_t money;
    std::vector<std::string> notices;
    std::vector<std::string> sent;
  } cases[] = {
      {false, 5, 100000, {}, {}},
      {true, 0, 100000, {}, {}},
      {true, -3, 100000, {}, {}},
      {true, 50, 99999, {"钱不够"}, {}},
      {true, 50, 100000, {}, {CBytes({0xA2, 0x16, 50, 0})}},
      {true, 300, 600000, {}, {CBytes({0xA2, 0x16, 0x2C, 0x01})}},
  };
  for (const auto& c : cases) {
    role.Money = c.money;
    // Calls the prompt's answer directly with its two results, which spares the test from typing
    // into the prompt for each row.
    w->ComputerPickAnswer(c.ok, c.count);
    EXPECT_EQ(Notices(), c.notices) << c.count;
    EXPECT_EQ(Sent(), c.sent) << c.count;
  }
}

TEST_F(LottoPurchaseCases, ReselectKeepsTheListAndCloseEndsOnlyTheSellersEffect) {
  PickMany(0, {1, 2, 3, 4, 5, 6});
  w->ListClick();
  // The own pick adds to the list where a wheel's run replaces it, so the same six numbers stand
  // there twice: 2 groups at 2000 each make the total of 4000.
  w->ListClick();
  EXPECT_EQ(w->GroupList->Count, 2) << "each list click adds the own pick";
  EXPECT_EQ(w->CountText(), "2");
  EXPECT_EQ(w->TotalText(), "4000");
  // Reselect empties only the picks, back to six zeros. The listed groups stay, and so does their
  // count.
  w->ReselectClick();
  EXPECT_EQ(w->NumList1, std::vector<uint8_t>(6, 0));
  EXPECT_EQ(w->GroupList->Count, 2);

  // The seller's effect and two queued after it: closing ends the seller's
  // alone; the next effect must not be dropped before it ran.
  for (int i = 0; i < 3; ++i) scene.AddEffect(TTev_Context{});
  w->CloseClick();
  handler.ApplyDeferred();
  EXPECT_EQ(scene.EffectCount(), 2);
  EXPECT_FALSE(w->Visible);
  EXPECT_EQ(LottoPurchaseWindow, w) << "closing only hides";
  EXPECT_EQ(w->GroupList->Count, 2);
}

TEST_F(LottoPurchaseCases, PurchaseAnswersAndSalesMessages) {
  // The first byte selects the wheel (33 full, 34 smart, 35 combination) and the second the
  // result, 1 for success and 2 for failure. Both results carry the player's money in four bytes.
  const struct {
    uint8_t sub, result;
    const char* notice;
  } wheels[] = {
      {33, 1, "购买连碰包牌成功"}, {33, 2, "购买连碰包牌失败"}, {34, 1, "购买聪明包牌成功"},
      {34, 2, "购买聪明包牌失败"}, {35, 1, "购买组合包牌成功"}, {35, 2, "购买组合包牌失败"},
  };
  uint32_t money = 5000;
  for (const auto& c : wheels) {
    // The amount grows by one with each message, from 5001 to 5006. An answer whose money was not
    // taken over would leave the previous value and fail the check below, on the failure answers
    // too.
    stage->DispatchMessage(151, CBytes({c.sub, c.result}) + CLe(++money, 4));
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(role.Money, money) << c.notice;
  }
  EXPECT_EQ(w->GroupList->Count, 0) << "a wheel's answer adds no line";

  // The draw of another period leaves sales open and the window shown.
  stage->DispatchMessage(151, CBytes({37, 1}) + CLe(8, 2));
  // With the animation switched off, the draw message below takes its full effect at once instead
  // of opening the draw window.
  settings.LottoAnimation = 0;
  // This draw is for period 7 while the message before it made 8 the current one. A draw of the
  // current period would close the sales.
  stage->DispatchMessage(151, CBytes({37, 4}) + CLe(7, 2) + CBytes({1, 2, 3, 4, 5, 6, 7}));
  handler.ApplyDeferred();
  EXPECT_EQ(w->SalesClosed, 0);
  EXPECT_TRUE(w->Visible);
  stage->DispatchMessage(151, CBytes({37, 5, 1}));
  EXPECT_EQ(w->SalesClosed, 1);
  stage->DispatchMessage(151, CBytes({37, 5, 0}));
  EXPECT_EQ(w->SalesClosed, 0);
}

TEST_F(LottoPurchaseCases, LottoMessagesMakeTheAbsentWindowWithoutShowingIt) {
  // The fixture has already opened the window, so it must go first. Its removal is complete only
  // after the deferred changes are applied.
  FreeLottoPurchaseWindow();
  handler.ApplyDeferred();
  ASSERT_EQ(LottoPurchaseWindow, nullptr);
  stage->DispatchMessage(151, CBytes({37, 1}) + CLe(12, 2));
  ASSERT_NE(LottoPurchaseWindow, nullptr);
  EXPECT_FALSE(LottoPurchaseWindow->Visible);
  EXPECT_EQ(LottoPurchaseWindow->CurrentPeriod, 12);
  FreeLottoPurchaseWindow();
  handler.ApplyDeferred();
  // The message holds the period, the money and six numbers. The window made for it lists that one
  // group but stays hidden, since a message must not open a window in the player's face.
  stage->DispatchMessage(151, CBytes({31}) + CLe(1, 2) + CLe(3000, 4) + CBytes({1, 2, 3, 4, 5, 6}));
  ASSERT_NE(LottoPurchaseWindow, nullptr);
  EXPECT_FALSE(LottoPurchaseWindow->Visible);
  EXPECT_EQ(LottoPurchaseWindow->GroupList->Count, 1);
  // The fixture's pointer still names the window freed above, so it is moved to the new one before
  // anything can use it.
  w = LottoPurchaseWindow;
}

// ---- the combination worker ----

TEST_F(LottoPurchaseCases, TheWorkerListsSmartWheelsWithSortedPriorityNumbers) {
  w->TabClick(SmartWheel);
  // Picked as 40, 5 but listed as 05, 40 below: the smart wheel sorts its priority numbers, while
  // the combination wheel keeps the picking order.
  PickMany(100, {40, 5});
  // 32 excluded numbers (6..37, not 5) leave 15 others: C(15, 4) = 1365.
  for (int i = 0; i < 32; ++i) w->SetSlotNumber(i, static_cast<uint8_t>(i + 6));
  w->ListClick();
  // A large list is left to a worker. The count and the total come from the formula and stand at
  // once, before a single line has arrived: 1365 groups times 2000 is 2730000.
  ASSERT_TRUE(w->Worker != nullptr);
  EXPECT_TRUE(w->StopButton->Visible);
  EXPECT_FALSE(w->ListButton->Visible);
  EXPECT_EQ(w->CountText(), "1365");
  EXPECT_EQ(w->TotalText(), "2730000");
  DrainAll();
  EXPECT_TRUE(w->ListButton->Visible);
  ASSERT_EQ(w->GroupList->Count, 1365);
  // Every line must begin with both priority numbers. The loop ends at the first bad line, or one
  // shift in the order would print over a thousand failures.
  for (int64_t i = 0; i < w->GroupList->Count; ++i) {
    if (Line(i).rfind("05 ,40 ,", 0) != 0) {
      ADD_FAILURE() << "line " << i << ": " << Line(i);
      break;
    }
  }
  EXPECT_EQ(Line(0), "05 ,40 ,01 ,02 ,03 ,04");
  // The others are 1 to 4 and 38 to 49 without 40, because 5 and 40 are priority and 6 to 37
  // excluded. After 04 the next is therefore 38.
  EXPECT_EQ(Line(1), "05 ,40 ,01 ,02 ,03 ,38");
  EXPECT_EQ(Line(1364), "05 ,40 ,46 ,47 ,48 ,49");
  EXPECT_EQ(w->CountText(), "1365");
}

TEST_F(LottoPurchaseCases, TheWorkerKeepsTheCombinationPickingOrder) {
  w->TabClick(ComboWheel);
  PickMany(0, {9, 3, 7});
  PickMany(50, {20, 12, 15, 11, 14, 13, 19, 18, 17, 16, 10, 21});
  w->UseCountBox->SetText("2");
  w->ListClick();  // C(3, 2) x C(12, 4) = 1485
  ASSERT_TRUE(w->Worker != nullptr);
  EXPECT_EQ(w->CountText(), "1485");
  DrainAll();
  ASSERT_EQ(w->GroupList->Count, 1485);
  EXPECT_EQ(Line(0), "09 ,03 ,20 ,12 ,15 ,11");
  EXPECT_EQ(Line(1), "09 ,03 ,20 ,12 ,15 ,14");
  EXPECT_EQ(Line(495), "09 ,07 ,20 ,12 ,15 ,11") << "the next group-1 pair after every group-2 run";
  EXPECT_EQ(Line(1484), "03 ,07 ,17 ,16 ,10 ,21");
}

TEST_F(LottoPurchaseCases, StoppingOrRestartingTheWorkerAddsNoOldLines) {
  // A stop in mid-run: no line afterwards, the list button back.
  w->TabClick(FullWheel);
  // All 49 numbers make C(49, 6) = 13983816 groups, so many that the run can't have ended when the
  // stop comes right after the start.
  w->SelectAll();
  w->ListClick();
  ASSERT_TRUE(w->Worker != nullptr);
  w->StopClick();
  EXPECT_TRUE(w->Worker == nullptr);
  EXPECT_TRUE(w->ListButton->Visible);
  EXPECT_FALSE(w->StopButton->Visible);
  // This may well be 0, as nothing says how far the worker got. What matters is that fifty more
  // drains don't raise it: results still under way when the stop came are thrown away.
  const int64_t kept = w->GroupList->Count;
  for (int i = 0; i < 50; ++i) w->DrainWorker();
  EXPECT_EQ(w->GroupList->Count, kept);

  // A second list click while the first run goes: one whole run, no more.
  w->TabClick(FullWheel);
  // Thirteen numbers make C(13, 6) = 1716 groups, enough for the worker and small enough to drain
  // to the end.
  for (int i = 0; i < 13; ++i) w->SetSlotNumber(i, static_cast<uint8_t>(i + 1));
  w->ListClick();
  w->DrainWorker();
  // The restart has to drop both the lines already listed and those still on their way. Either
  // kind left over would push the count above 1716 or spoil the last line.
  w->ListClick();
  DrainAll();
  EXPECT_EQ(w->GroupList->Count, 1716);
  EXPECT_EQ(Line(1715), "08 ,09 ,10 ,11 ,12 ,13");

  // A finished worker stays until the next stop, which discards it quietly.
  EXPECT_TRUE(w->Worker != nullptr);
  // Stopping after the end removes the worker but keeps its 1716 lines; stopping again with no
  // worker must be harmless too.
  w->StopClick();
  EXPECT_TRUE(w->Worker == nullptr);
  EXPECT_EQ(w->GroupList->Count, 1716);
  w->StopClick();  // nothing to stop
  EXPECT_TRUE(w->ListButton->Visible);

  // Reselect and the close button stop a running worker too.
  w->ListClick();
  w->ReselectClick();
  EXPECT_TRUE(w->Worker == nullptr);
  w->TabClick(FullWheel);
  // Again a run too long to end by itself, so a null worker after the close click can only come
  // from the stop. Closing merely hides the window, which is why its list can still be counted
  // afterwards.
  w->SelectAll();
  w->ListClick();
  w->CloseClick();
  EXPECT_TRUE(w->Worker == nullptr);
  const int64_t closed = w->GroupList->Count;
  w->DrainWorker();
  EXPECT_EQ(w->GroupList->Count, closed);
}

// ---- the prize-claim window ----

std::string Counts(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, uint32_t regular) {
  // The order on the wire is not the order of the parameters. After three zero counts come
  // regular, fourth, third, first and second, at indices 3 to 7, so first is index 6 and second
  // index 7. The checks of PrizeCounts below use these indices.
  return CLe(0, 4) + CLe(0, 4) + CLe(0, 4) + CLe(regular, 4) + CLe(fourth, 4) + CLe(third, 4) + CLe(first, 4) +
         CLe(second, 4);
}
std::vector<std::string> PrizeBlock(const std::string& heading, uint32_t first, uint32_t second, uint32_t third,
                                    uint32_t fourth, uint32_t regular) {
  // A block is seven lines, the closing empty one included. Its prizes are listed by rank whatever
  // their order in the message.
  return {heading,
          "头奖 x" + std::to_string(first),
          "二奖 x" + std::to_string(second),
          "三奖 x" + std::to_string(third),
          "四奖 x" + std::to_string(fourth),
          "普奖 x" + std::to_string(regular),
          ""};
}
// The first list is taken by value and extended, so the caller's head can be reused for several
// expected results.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Feeds the claim window through the same service message the game receives. The purchase window
// has to exist as well, because the current period and the state of the sales are kept there.
class LottoClaimCases : public LottoCasesBase {
 protected:
  // The period and the sales state are set before the claim window is shown, so it opens under the
  // state the test asks for. Reading Sent at the end discards whatever opening it sent, and a test
  // then sees its own requests alone.
  TB_Num_Gift_Form& Claim(uint16_t current, bool closed) {
    OpenLottoPurchase()->CurrentPeriod = current;
    LottoPurchaseWindow->SalesClosed = closed ? 1 : 0;
    ShowLottoPrize();
    Sent();
    return *LottoPrizeWindow;
  }
  void Record(uint16_t period, uint8_t kind, uint16_t count, const std::string& body) {
    // The head is the period in two bytes, the kind in one and the announced number of records in
    // two. The body follows without a length, so a test can send fewer records than it announces.
    stage->DispatchMessage(151, CBytes({38}) + CLe(period, 2) + CBytes({kind}) + CLe(count, 2) + body);
  }
  // One smart-wheel record: priority 5 and 40, ten others.
  static std::string SmartRecord() {
    // Five priority bytes and 48 others make a record of 53 bytes; the unused places are zero.
    return Padded({5, 40}, 5) + Padded({1, 2, 3, 4, 6, 7, 8, 9, 10, 11}, 48);
  }
  // One combination record: use count 2, group 1 picked 9, 3, 7, group 2 of nine.
  static std::string ComboRecord() {
    // Two bytes and two lists of 48 make 98 bytes. The short-list test appends 97 more, one less
    // than a second record needs.
    return CBytes({2, 9}) + Padded({9, 3, 7}, 48) + Padded({11, 12, 13, 14, 15, 16, 17, 18, 19}, 48);
  }
};

TEST_F(LottoClaimCases, SmartAndCombinationRecordsWithTheirPrizes) {
  TB_Num_Gift_Form& w = Claim(3, true);
  // Sends the counts for the prizes right after the last record, which is where the window looks
  // for them. The numbers differ, so a swapped index would show in the lines or in PrizeCounts.
  Record(2, 4, 1, SmartRecord() + Counts(0, 1, 0, 2, 3));
  std::vector<std::string> lines = ListLines(*w.List);
  const std::vector<std::string> smart = Join({"您所购买的聪明包牌共有1组_", "第1组号码：", "优先使用的号码数：2", "?",
                                               "其他可使用的号码数：10", "01,02,03,04,06,07,08,09,", "10,11", ""},
                                              PrizeBlock("您所购买的聪明包牌中奖情形：", 0, 1, 0, 2, 3));
  ASSERT_EQ(lines.size(), smart.size());
  EXPECT_EQ(lines[3].substr(0, 5), "05,40") << "the priority numbers' line";
  lines[3] = "?";
  EXPECT_EQ(lines, smart);
  EXPECT_EQ(w.PrizeCounts.Count[7], 1u);
  EXPECT_EQ(w.PrizeCounts.Count[4], 2u);
  EXPECT_EQ(w.PrizeCounts.Count[3], 3u);

  // Clearing the list leaves the prize counts as they are. That lets the second message show that
  // counts are added up: the 3 regular prizes of the smart wheel stand beside the first prize of
  // the combination wheel.
  w.List->Clear();
  Record(2, 5, 1, ComboRecord() + Counts(1, 0, 0, 0, 0));
  // Group 1 appears as picked, 09,03,07. Long lists break after eight numbers with the comma left
  // at the end, so nine numbers take two lines.
  EXPECT_EQ(ListLines(*w.List),
            Join({"您所购买的组合包牌共有1组_", "第1组号码：", "第一组数字数:3个:", "第一组数字使用数:2", "09,03,07",
                  "第二组数字数:9个:", "11,12,13,14,15,16,17,18,", "19", ""},
                 PrizeBlock("您所购买的组合包牌中奖情形：", 1, 0, 0, 0, 0)));
  EXPECT_EQ(w.PrizeCounts.Count[6], 1u);
  EXPECT_EQ(w.PrizeCounts.Count[3], 3u) << "summed over the record lists";
}

TEST_F(LottoClaimCases, EmptyAndShortRecordLists) {
  TB_Num_Gift_Form& w = Claim(3, true);
  // With no records the heading and one empty line remain. The counts are sent here too, yet no
  // prize block follows.
  const struct {
    uint8_t kind;
    const char* first;
  } empty[] = {{1, "您所购买的玩家选号共有0组_"}, {2, "您所购买的电脑选号共有0组_"}, {3, "您所购买的连碰包牌共有0组_"},
               {4, "您所购买的聪明包牌共有0组_"}, {5, "您所购买的组合包牌共有0组_"}};
  for (const auto& c : empty) {
    w.List->Clear();
    Record(2, c.kind, 0, Counts(0, 0, 0, 0, 0));
    EXPECT_EQ(ListLines(*w.List), (std::vector<std::string>{c.first, ""})) << int(c.kind);
  }
  // Two announced, one whole record (and a part) sent: the whole one, no
  // prize block.
  w.List->Clear();
  // The 20 bytes after the first record are less than the 53 of a second one and also can't be
  // taken for the counts. The record that is whole gives seven lines after the heading, and
  // nothing more is read.
  Record(2, 4, 2, SmartRecord() + Zeros(20));
  std::vector<std::string> lines = ListLines(*w.List);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[6], "10,11");
  w.List->Clear();
  Record(2, 5, 2, ComboRecord() + Zeros(97));
  EXPECT_EQ(ListLines(*w.List),
            (std::vector<std::string>{"您所购买的组合包牌共有2组_", "第1组号码：", "第一组数字数:3个:",
                                      "第一组数字使用数:2", "09,03,07", "第二组数字数:9个:",
                                      "11,12,13,14,15,16,17,18,", "19", ""}));
  w.List->Clear();
  // A full-wheel record is 49 bytes, so 48 more fall one byte short of the second. Unlike the
  // other two wheels, no empty line closes the record.
  Record(2, 3, 2, Padded({1, 2, 3, 4, 5, 6}, 49) + Zeros(48));
  EXPECT_EQ(ListLines(*w.List),
            (std::vector<std::string>{"您所购买的连碰包牌共有2组_", "第1组有6个数字：", "01,02,03,04,05,06"}));
}

TEST_F(LottoClaimCases, PoolSharesForEveryPrizeOfOrdinaryAndSpecialPeriods) {
  // After a leading zero amount each prize has its pool in eight bytes and its number of winning
  // groups in four. One second-prize group is worth 500000 / 2 = 250000 and one third-prize group
  // 90000 / 9 = 10000.
  const std::string pool = CLe(0, 8) + CLe(1000000, 8) + CLe(3, 4) + CLe(500000, 8) + CLe(2, 4) + CLe(90000, 8) +
                           CLe(9, 4) + CLe(40000, 8) + CLe(0, 4);
  const std::vector<std::string> head = {"本期乐透总彩金分布:", "头奖:1000000元", "二奖:500000元", "三奖:90000元",
                                         "四奖:40000元",        "",               "您各奖所中的数量："};
  // The amounts are the same for both kinds of period; the items given with them differ. Two
  // third-prize groups bring 20000 and four regular ones 4 x 2000 = 8000. The fourth prize has
  // three of the player's groups but a winner count of 0, so its share must be 0 and not a
  // division by zero.
  const struct {
    uint16_t special;
    std::vector<std::string> prizes;
  } cases[] = {
      {0,
       {"二奖：", "神威钻X2 个250000元", "", "三奖：", "替身娃娃X6 个20000元", "", "四奖：", "0元", "", "普奖：",
        "8000元", ""}},
      {2,
       {"二奖：", "乾坤丹X4或小孩书包", "+乾坤丹X2 个250000元", "", "三奖：", "替身娃娃X12 个", "20000元", "",
        "四奖：", "0元", "", "普奖：", "8000元", ""}},
  };
  for (const auto& c : cases) {
    TB_Num_Gift_Form& w = Claim(3, true);
    stage->CurrentLottoPeriod = c.special;
    w.PeriodBox->SetText("2");
    w.QueryClick();
    // A query asks for two things, the records and the pool, each with the period in two bytes.
    EXPECT_EQ(Sent(), (std::vector<std::string>{CBytes({0xA2, 0x1B, 2, 0}), CBytes({0xA2, 0x1D, 2, 0})}));
    // Second x1, third x2, fourth x3 (no winners: share 0), regular x4.
    Record(2, 1, 1, CBytes({1, 2, 3, 4, 5, 6}) + Counts(0, 1, 2, 3, 4));
    // The prize counts from the record message must be in place before the pool arrives, because
    // the shares are multiplied with them. The list is emptied in between so that only the pool's
    // lines are compared.
    w.List->Clear();
    stage->DispatchMessage(151, CBytes({41}) + CLe(2, 2) + pool);
    EXPECT_EQ(ListLines(*w.List), Join(head, c.prizes)) << c.special;
    // Closing frees the window, so the next round gets a new one whose counts start at zero.
    // Otherwise the counts of both rounds would add up.
    w.CloseForm();
    handler.ApplyDeferred();
  }
}

TEST_F(LottoClaimCases, QueryingClearsThePrizesAndTheClaimAsksForAKind) {
  TB_Num_Gift_Form& w = Claim(2, false);
  // A count and a line left from an earlier period are planted by hand, so the checks after the
  // query prove that both are wiped.
  w.PrizeCounts.Count[6] = 4;
  w.List->AddItem("old");
  w.PeriodBox->SetText("1");
  w.QueryClick();
  EXPECT_EQ(w.PrizeCounts.Count[6], 0u);
  EXPECT_EQ(w.List->Count, 0);
  // Periods count from 1 and the index from 0.
  EXPECT_EQ(w.PeriodIndex, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{CBytes({0xA2, 0x1B, 1, 0}), CBytes({0xA2, 0x1D, 1, 0})}));
  w.ClaimClick();
  ASSERT_NE(SharedChooser, nullptr);
  EXPECT_NE(SharedChooser->TitleLabel->Caption.find("请选择兑奖项目"), std::string::npos);
  std::vector<std::string> items;
  // The loop relies on the combo box returning an empty text past its last item, so an additional
  // choice would lengthen the list and fail the comparison.
  for (int32_t i = 0; !SharedChooser->Combo->GetItem(i).empty(); ++i) items.push_back(SharedChooser->Combo->GetItem(i));
  EXPECT_EQ(items, (std::vector<std::string>{"仅兑换自选号码", "仅兑换电脑选号", "仅兑换连碰包牌", "仅兑换聪明包牌",
                                             "仅兑换组合包牌", "全部兑换"}));
  // The choices count from 0 and the kinds from 1, in the same order as the record messages:
  // choice 0, the own picks, is kind 1.
  w.ClaimKindChosen(true, 0);
  EXPECT_EQ(w.ClaimKind, 1);
  // Closing advances the scene's effects once and frees the window.
  for (int i = 0; i < 2; ++i) scene.AddEffect(TTev_Context{});
  w.CloseForm();
  handler.ApplyDeferred();
  EXPECT_EQ(scene.EffectCount(), 1);
  EXPECT_EQ(LottoPrizeWindow, nullptr);
}

// ---- the draw's purchase record ----

TEST_F(LottoClaimCases, TheDrawRecordListsWithoutPrizeBlocks) {
  OpenLottoRecord();
  ASSERT_NE(LottoRecordWindow, nullptr);
  EXPECT_EQ(LottoRecordWindow->Left, 520);
  EXPECT_EQ(LottoRecordWindow->Top, 120);
  TB_DataForm& r = *LottoRecordWindow;
  // Same record formats as in the claim window, but without counts after them and without a prize
  // block. In the first row eight bytes hold one record of six and two bytes too few for the next.
  // Kind 6 lists nothing here, although its 190 bytes have the size of a winners list.
  const struct {
    uint8_t kind;
    uint16_t count;
    std::string records;
    std::vector<std::string> lines;
  } cases[] = {
      // Short own picks still end with an empty line.
      {1, 2, CBytes({1, 2, 3, 4, 5, 6, 7, 8}), {"您所购买的玩家选号共有2组_", "01,02,03,04,05,06", ""}},
      // Full wheels: no empty line per record, one after the last.
      {3, 2, Padded({1, 2, 3, 4, 5, 6}, 49) + Padded({7, 8, 9, 10, 11, 12}, 49),
       {"您所购买的连碰包牌共有2组_", "第1组有6个数字：", "01,02,03,04,05,06", "第2组有6个数字：",
        "07,08,09,10,11,12", ""}},
      // Combination wheels: an empty line after every record and one more.
      {5, 1, ComboRecord(),
       {"您所购买的组合包牌共有1组_", "第1组号码：", "第一组数字数:3个:", "第一组数字使用数:2", "09,03,07",
        "第二组数字数:9个:", "11,12,13,14,15,16,17,18,", "19", "", ""}},
      {4, 0, "", {"您所购买的聪明包牌共有0组_", ""}},
      {6, 0, Zeros(190), {}},
  };
  for (const auto& c : cases) {
    r.List->Clear();
    r.ShowRecord(7, c.kind, c.records, c.count);
    EXPECT_EQ(ListLines(*r.List), c.lines) << int(c.kind);
  }
  CloseLottoRecord();
  EXPECT_EQ(LottoRecordWindow, nullptr);
}

TEST_F(LottoClaimCases, ANewDrawReplacesTheAnimationAndLaterRecordsGoToTheClaimWindow) {
  OpenLottoPurchase()->CurrentPeriod = 7;
  // Six numbers and the special one as the seventh, for the period just made current.
  const std::string draw = CBytes({37, 4}) + CLe(7, 2) + CBytes({3, 7, 12, 25, 31, 49, 18});
  stage->DispatchMessage(151, draw);
  ASSERT_NE(LottoDrawWindow, nullptr);
  EXPECT_EQ(LottoDrawWindow->Left, 320);
  EXPECT_EQ(LottoDrawWindow->Top, 170);
  EXPECT_EQ(LottoDrawWindow->Width, 199);
  EXPECT_EQ(LottoDrawWindow->Height, 172);
  EXPECT_EQ(LottoDrawWindow->DrawPeriod, 7);
  EXPECT_TRUE(LottoDrawShown());
  // Advances the test clock by 20 ms a frame for at most ten seconds, ending as soon as the first
  // ball is out. The second draw must arrive in the middle of an animation that has already shown
  // something.
  for (int i = 0; i < 500 && LottoDrawWindow->ShownNumbers[0] == 0; ++i) {
    FrameNow += 20;
    LottoDrawWindow->Render(handler);
  }
  ASSERT_EQ(LottoDrawWindow->ShownNumbers[0], 3);
  // Emptied here, so that a result printed by the draw being replaced would be the only line in
  // it.
  log->RawLines.clear();
  stage->DispatchMessage(151, draw);  // a new draw starts afresh
  ASSERT_NE(LottoDrawWindow, nullptr);
  EXPECT_EQ(LottoDrawWindow->ShownNumbers, LottoDraw{});
  EXPECT_EQ(LottoDrawWindow->Finished, 0);
  EXPECT_TRUE(log->RawLines.empty()) << "the replaced draw prints nothing";
  // Once hidden, the records go to the claim window again.
  LottoDrawWindow->Finish();
  handler.ApplyDeferred();
  EXPECT_FALSE(LottoDrawShown());
  LottoPurchaseWindow->SalesClosed = 1;
  ShowLottoPrize();
  Record(7, 1, 1, CBytes({3, 7, 12, 25, 31, 49}) + Counts(0, 0, 0, 0, 0));
  // While the draw window is shown the records belong to it. After Finish has hidden it, the same
  // message fills the list of the claim window.
  ASSERT_NE(LottoPrizeWindow, nullptr);
  EXPECT_EQ(LottoPrizeWindow->List->Count, 9);
}


// ---- the table-game kit ----

class TableKitCases : public ChatWorld {};

TEST_F(TableKitCases, ButtonModesClickAtOnceLaterOrNotAtAll) {
  // The counts are totals and not additions: a mode 0 button has clicked once at the press and
  // still once later. A mode 1 button shows its pressed frame first and clicks during a later
  // Render.
  const struct {
    uint8_t mode, enabled;
    int clicksAtPress, clicksLater;
    uint8_t frameAtPress, frameLater;
  } cases[] = {
      {0, 1, 1, 1, 0, 0},  // at once
      {1, 1, 0, 1, 1, 0},  // push button: pressed look, then the click
      {1, 0, 0, 0, 0, 0},  // disabled: the press is ignored
      {0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TWyl_GameBtn b("", true, Rect{0, 0, 20, 20}, "none");
    b.SetBounds(100, 100, 20, 20);
    b.Mode = c.mode;
    b.Enabled = c.enabled;
    b.Tag = 4;
    std::vector<int32_t> clicks;
    b.OnClick = [&](int32_t tag, int32_t) { clicks.push_back(tag); };
    // The pointer is kept off the button, so a hover can't influence the frames checked here.
    // MouseDown takes no position and counts as a press all the same.
    handler.MouseX = 0;
    handler.MouseY = 0;
    b.MouseDown();
    SCOPED_TRACE(int(c.mode) * 10 + c.enabled);
    EXPECT_EQ(int(clicks.size()), c.clicksAtPress);
    EXPECT_EQ(b.Frame, c.frameAtPress);
    // The wait has to be more than 250 ms, so 251 is the smallest step that lets the delayed click
    // through.
    FrameNow += 251;
    b.Render(&handler);
    EXPECT_EQ(int(clicks.size()), c.clicksLater);
    if (!clicks.empty()) {
      EXPECT_EQ(clicks.back(), 4);
    }
    EXPECT_EQ(b.Frame, c.frameLater);
    EXPECT_EQ(b.Pending, 0);
  }
  EXPECT_EQ(TWyl_GameBtn("", true, Rect{0, 0, 20, 20}, "x").Frames[1], (Rect{20, 0, 40, 20})) << "the frame to its right";
}

TEST_F(TableKitCases, HoverEventsOnlyWhenAskedFor) {
  for (uint8_t on : {0, 1}) {
    TWyl_GameBtn b("", true, Rect{0, 0, 20, 20}, "none");
    b.SetBounds(100, 100, 20, 20);
    b.Tag = 7;
    b.HoverEventOn = on;
    std::vector<int32_t> hovers;
    b.OnHover = [&](int32_t tag) { hovers.push_back(tag); };
    handler.MouseX = 110;
    handler.MouseY = 110;
    // Cleared by hand before each Render so that the button is free to take the hover. Left set,
    // it would still hold the result of the Render before.
    GameHover.hovered = nullptr;
    b.Render(&handler);
    EXPECT_EQ(b.Hovered, 1);
    EXPECT_EQ(hovers, on ? std::vector<int32_t>{7} : std::vector<int32_t>{}) << int(on);
    // Leaving the button clears Hovered but raises no event: the count stays at the one call from
    // entering.
    handler.MouseX = 130;  // off the button (its right edge is 120)
    GameHover.hovered = nullptr;
    b.Render(&handler);
    EXPECT_EQ(b.Hovered, 0);
    EXPECT_EQ(hovers.size(), on ? 1u : 0u);
  }
}

// Tags count from 1, and any tag outside 1 to 8 gives an empty text. The hint box is centred over
// its button: the middle of a 20 px button at 300 is 310, so a 100 px box runs from 260 to 360.
TEST_F(TableKitCases, EmotionHintsAndTheirBoxes) {
  const char* texts[] = {"好冷", "动作好慢", "神啊！救救我", "哈哈  舍我其谁", "牌是你养的喔", "拿去买药", "山水有相逢啦", "骗吃骗吃"};
  for (int tag = 1; tag <= 8; ++tag) EXPECT_EQ(TWyl_Feeling::HintText(tag), texts[tag - 1]) << tag;
  EXPECT_EQ(TWyl_Feeling::HintText(0), "");
  EXPECT_EQ(TWyl_Feeling::HintText(9), "");
  // 12 bytes: 100 wide, centred over the 20-wide button.
  EXPECT_EQ(TWyl_Feeling::HintBox(300, 300, 20, "神啊！救救我"), (Rect{260, 280, 360, 299}));
  // A top below 581 stays at 581.
  EXPECT_EQ(TWyl_Feeling::HintBox(300, 700, 20, "好冷").top, 581);
}

TEST_F(TableKitCases, EmotionsStartAtTheirSeatsAndRestart) {
  TWyl_Feeling panel(1);
  // Seats and codes count from 1, the animations from 0. The places are written as sums of the
  // offsets that make them up: seat 1 with code 1 starts at x 418 + 4 + 8 = 430 and y 287 + 10 =
  // 297.
  const struct {
    int32_t seat, code, x, y;
  } cases[] = {
      {1, 1, 418 + 4 + 8, 287 + 10},       {2, 2, 566 + 4 + 2, 231 + 10},
      {3, 3, 495 + 52 + 2, 110 + 5 + 10},  {4, 4, 347 + 52 + 8, 130 + 5 + 10},
      {4, 6, 347 + 11 + 8, 130 + 13 + 10}, {1, 8, 418 + 11 + 8, 287 + 13},
      {3, 9, 495 + 27 + 2, 110 - 13 + 10},
  };
  for (const auto& c : cases) {
    panel.ShowEmotion(c.seat, c.code);
    EXPECT_TRUE(panel.Showing(c.seat, c.code)) << c.seat << "/" << c.code;
    EXPECT_EQ(panel.Animations[c.seat - 1][c.code - 1]->X, c.x) << c.seat << "/" << c.code;
    EXPECT_EQ(panel.Animations[c.seat - 1][c.code - 1]->Y, c.y) << c.seat << "/" << c.code;
  }
  for (const auto& bad : {std::pair{5, 1}, std::pair{-1, 1}, std::pair{2, 0}, std::pair{2, 10}}) {
    // A new panel for each bad pair, so that nothing still running from another pair could be
    // taken for its effect.
    TWyl_Feeling fresh(1);
    fresh.ShowEmotion(bad.first, bad.second);
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(fresh.Showing(s)) << bad.first << "/" << bad.second;
  }
  // The same emotion again restarts it; the seat's others keep running.
  TWyl_Feeling p(1);
  p.ShowEmotion(2, 5);
  p.ShowEmotion(2, 6);
  // Both emotions are 2000 ms old after this loop. Only number 5 is then started again, so 1500 ms
  // later it is 1500 ms old and still runs, while number 6 has reached 3500 ms and has ended.
  for (int t = 0; t < 2000; t += 50) {
    FrameNow += 50;
    p.Render(&handler);
  }
  p.ShowEmotion(2, 5);
  EXPECT_TRUE(p.Showing(2, 6));
  for (int t = 0; t < 1500; t += 50) {
    FrameNow += 50;
    p.Render(&handler);
  }
  EXPECT_TRUE(p.Showing(2, 5)) << "restarted 1500 ms ago";
  EXPECT_FALSE(p.Showing(2, 6)) << "3500 ms old";
}

TEST_F(TableKitCases, TheMessageBoxStartsHiddenAtItsPlace) {
  TWyl_MsgForm box;
  // A box of 196 by 144 at this place stands in the middle of an 800 by 600 screen.
  EXPECT_EQ(box.X, 302);
  EXPECT_EQ(box.Y, 228);
  EXPECT_EQ(box.Width, 196);
  EXPECT_EQ(box.Height, 144);
  EXPECT_EQ(box.Visible, 0);
  box.Show();
  EXPECT_EQ(box.Visible, 1);
  // The two texts of a line go into two lists that are read by the same index, so they must be
  // added and cleared together.
  box.AddLine("a", "b", 1);
  box.AddLine("c", "d", 1);
  ASSERT_EQ(box.Lines.size(), 2u);
  EXPECT_EQ(box.Lines[1].Text, "c");
  EXPECT_EQ(box.Texts2, (std::vector<std::string>{"b", "d"}));
  box.ClearLines();
  EXPECT_TRUE(box.Lines.empty());
  EXPECT_TRUE(box.Texts2.empty());
  EXPECT_FALSE(box.MouseDown(0, 310, 240)) << "no button under the mouse";
}

// ---- the card game ----

TEST(CardGameCases, MoreCombinationsAndTheirKeys) {
  // Cards: clubs 1..13, diamonds 14..26, hearts 27..39, spades 40..52.
  using C = TWyl_Poker::Combination;
  // A card is 13 times its suit plus its rank, so 3, 16, 29 and 42 are the four threes. The order
  // counts from the three: three is 1, four is 2, king 11 and ace 12. Four of a kind and the full
  // house are keyed by the repeated rank, hence 1 for four threes and 2 for three fours over a
  // pair of threes.
  const struct {
    const char* name;
    std::vector<uint8_t> cards;
    bool valid;
    uint8_t kind;
    int32_t order;
  } kinds[] = {
      {"four threes with a king: the lowest is the key", {3, 16, 29, 42, 13}, true, 5, 1},
      {"pair of threes under three fours: the highest is the key", {3, 16, 4, 17, 30}, true, 4, 2},
      {"ten to ace of one suit", {10, 11, 12, 13, 1}, true, 6, 12},
      {"nine to king mixed", {9, 23, 37, 51, 13}, true, 3, 11},
      {"a gap", {1, 3, 5, 7, 9}, false, 0, 0},
      {"two pairs and a single", {3, 16, 4, 17, 5}, false, 0, 0},
      {"four cards", {3, 16, 29, 42}, false, 0, 0},
      {"six cards", {1, 2, 3, 4, 5, 6}, false, 0, 0},
      {"nothing", {}, false, 0, 0},
  };
  for (const auto& k : kinds) {
    C c;
    ASSERT_EQ(TWyl_Poker::Classify(k.cards, c), k.valid) << k.name;
    // The combination is read only after a successful classification; for a refused hand nothing
    // is said about its fields.
    if (!k.valid) continue;
    EXPECT_EQ(c.Kind, k.kind) << k.name;
    EXPECT_EQ(c.Order, k.order) << k.name;
  }
  // The play is given as kind, order and suit, followed by the same three for what lies on the
  // table. Within one kind the higher order wins and an equal order is settled by the suit. Equal
  // order and suit is allowed, as the second row shows.
  const struct {
    const char* name;
    C play;
    int32_t kind, rank, suit;
    bool allowed;
  } table[] = {
      {"lower single", {1, 4, 4}, 1, 5, 1, false},
      {"single of one order, same suit", {1, 5, 2}, 1, 5, 2, true},
      {"straight of one key, lower suit", {3, 5, 1}, 3, 5, 2, false},
      {"straight of a higher key", {3, 6, 1}, 3, 5, 4, true},
      {"full house of a lower rank", {4, 4, 4}, 4, 5, 1, false},
      {"straight on a full house", {3, 12, 4}, 4, 1, 1, false},
      {"four of a kind of one rank", {5, 5, 1}, 5, 5, 1, true},
      {"straight flush of a higher key", {6, 6, 1}, 6, 5, 4, true},
      {"straight flush of one key and a higher suit", {6, 5, 3}, 6, 5, 2, true},
      {"a single on four of a kind", {1, 13, 4}, 5, 1, 1, false},
  };
  for (const auto& t : table)
    EXPECT_EQ(TWyl_Poker::Beats(t.play, t.kind, t.rank, t.suit), t.allowed) << t.name;
  // The value holds one set bit, and the count is that bit's position: 2 gives 1 and 16 gives 4.
  // Both 0 and 1 mean no doubling.
  const struct {
    uint8_t bits;
    int32_t count;
  } doubling[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}};
  for (const auto& d : doubling) EXPECT_EQ(TWyl_PScoreForm::DoublingCount(d.bits), d.count) << int(d.bits);
}

// Runs the card game inside the scene, driven by service messages. The names have to be in the
// player table because the game looks its players up by id, and the result window shows them.
class CardTableCases : public ServiceMessageTest {
 protected:
  static constexpr uint8_t kToken = 9;
  static constexpr int32_t kSecondId = 70002, kThirdId = 70003;
  CardTableCases() {
    FrameNow = 700000;
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
    players.GetByIndex(players.AddPlayer(kSecondId))->SetName("second");
    players.GetByIndex(players.AddPlayer(kThirdId))->SetName("third");
  }
  // The scene owns the game, so it is dropped here, before the picture it is drawn on goes with
  // the fixture's members.
  ~CardTableCases() override {
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
  }
  static std::string B(int v) { return std::string(1, static_cast<char>(v)); }
  static std::string I32(int32_t v) { return CLe(static_cast<uint32_t>(v), 4); }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, B(sub) + body); }
  static std::string Req(uint8_t sub, std::initializer_list<int> data) {
    // Builds the request the game is expected to send: 152, the sub number, then the data, which
    // in these tests begins with the table's token.
    std::string m{static_cast<char>(152), static_cast<char>(sub)};
    for (int v : data) m += static_cast<char>(v);
    return m;
  }
  // The own player third in table order: seats 1 own, 2 third, 3 friend, 4 second.
  TWyl_Poker& SitDown() {
    auto game = std::make_unique<TWyl_Poker>();
    // Taken before the pointer is moved into the scene. The reference stays good only as long as
    // the scene keeps the game, so a test must not use it after the game has closed.
    TWyl_Poker& g = *game;
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = 56;
    scene.SceneKind = 3;
    Drain();
    // The four ids are the table order: friend, second, own, third. Seats are counted from the own
    // player onwards and wrap around, so third is seat 2, friend seat 3 and second seat 4.
    EXPECT_TRUE(Send184(199, I32(kFriendId) + I32(kSecondId) + I32(kOwnId) + I32(kThirdId) + I32(20) + B(2) +
                                 I32(100) + B(kToken)));
    return g;
  }
  void Frames(uint32_t ms) {
    // The game may close itself during an update, after which the scene's pointer is null, so it
    // is tested before each frame.
    for (uint32_t t = 0; t < ms && scene.ActivityGame != nullptr; t += 20) {
      FrameNow += 20;
      scene.UpdateActivity();
      scene.DrawActivity(frame);
    }
  }
  // Writes the hand straight into seat 0, the own one. Unused places become 0 and old selections
  // go, so a test starts from these cards alone. There is room for 13.
  void Hand(TWyl_Poker& g, std::initializer_list<uint8_t> cards) {
    g.Hands[0].Cards = {};
    g.Hands[0].Selected = {};
    size_t i = 0;
    for (uint8_t c : cards) g.Hands[0].Cards[i++] = c;
    g.Hands[0].HandCount = static_cast<uint8_t>(cards.size());
  }
  // Selects by card number and not by position, replacing the earlier selection. A card that isn't
  // in the hand selects nothing.
  void Select(TWyl_Poker& g, std::initializer_list<uint8_t> cards) {
    g.ClearSelection();
    for (uint8_t c : cards)
      for (size_t i = 0; i < 13; ++i)
        if (g.Hands[0].Cards[i] == c) g.Hands[0].Selected[i] = 1;
  }
  Tgk_PlainPic frame;
};

TEST_F(CardTableCases, TheCutCardMovesTheDealStart) {
  TWyl_Poker& g = SitDown();
  EXPECT_EQ(g.DealStartSeat, 1);
  // The rank of the cut card is counted round the table, beginning with the start seat as 1. Card
  // 17 is a four: from seat 1 it counts 1, 2, 3, 4 and ends at seat 4. A four from seat 3 counts
  // 3, 4, 1, 2 and ends at seat 2.
  const struct {
    int32_t start;
    uint8_t cut;
    int32_t seat;
  } cases[] = {{1, 1, 1}, {1, 4, 4}, {1, 5, 1}, {1, 13, 1}, {1, 17, 4}, {1, 52, 1}, {3, 4, 2}, {4, 2, 1}, {2, 16, 4}};
  for (const auto& c : cases) {
    // Each deal moves the start seat, so it is put back to the row's value first.
    g.DealStartSeat = c.start;
    g.OnDeal(c.cut, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(g.DealStartSeat, c.seat) << c.start << " cut " << int(c.cut);
    EXPECT_EQ(g.CutCard, c.cut);
  }
  // The cards arrive from 13 down to 1 and lie in the hand from 1 up, so the deal sorts them.
  EXPECT_EQ(g.Hands[0].Cards[0], 1);
  EXPECT_EQ(g.Hands[0].Cards[12], 13);
}

TEST_F(CardTableCases, PassNeedsNoTurnAndPlayNeedsASelection) {
  TWyl_Poker& g = SitDown();
  ASSERT_TRUE(Send184(200, B(2)));
  Hand(g, {5, 18, 31, 44, 6});
  g.PassClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 2})}) << "pass outside the own turn";
  ASSERT_TRUE(Send184(203, I32(kOwnId)));
  EXPECT_EQ(g.MyTurn, 1);
  // It is the own turn but nothing is selected. The click is ignored quietly, with neither a
  // request nor a notice.
  g.PlayClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "");
  // The table holds a straight keyed by the seven of spades; a pair cannot
  // go on it: nothing is sent and the selection stays.
  ASSERT_TRUE(Send184(205, I32(kThirdId) + B(3) + B(0) + B(5) + B(4) + B(3) + B(4) + B(5) + B(6) + B(46)));
  // Another player's play is answered by a request of its own. It is read away here so that the
  // checks below see only what the play button sends.
  Drain();
  ASSERT_TRUE(Send184(203, I32(kOwnId)));
  Select(g, {5, 18});
  // The selected pair of fives is a valid combination and still can't go on a straight. Keeping
  // the selection lets the player change it instead of starting over.
  g.PlayClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(g.Hands[0].Selected[0], 1);
  EXPECT_EQ(g.Hands[0].Selected[1], 1);
  // Four fives with the six: on a straight it goes, and the selection clears.
  Select(g, {5, 18, 31, 44, 6});
  g.PlayClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 1, 5, 5, 18, 31, 44, 6})});
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g.Hands[0].Selected[i], 0) << i;
}

TEST_F(CardTableCases, PressesSelectOnlyWhilePlaying) {
  TWyl_Poker& g = SitDown();
  for (size_t i = 0; i < 13; ++i) g.Hands[0].Cards[i] = static_cast<uint8_t>(i + 1);
  const Rect slot = g.Hands[0].Slots[4];
  // State 3 is missing from the list. In each of these the press lands on the fifth card and must
  // not select it.
  for (const uint8_t state : {0, 1, 2, 4, 5}) {
    g.State = state;
    handler.MouseX = slot.left + 3;
    handler.MouseY = slot.top + 5;
    GameHover.hovered = nullptr;
    // The scene's mouse handlers take y before x. The point lies 3 and 5 px inside the card's
    // slot.
    scene.ActivityMouseDown(0, 0, slot.top + 5, slot.left + 3);
    EXPECT_EQ(g.Hands[0].Selected[4], 0) << int(state);
  }
}

TEST_F(CardTableCases, TheOwnLeadCountdownWithAnEmptyHandSendsNothing) {
  TWyl_Poker& g = SitDown();
  ASSERT_TRUE(Send184(200, B(2)));
  Hand(g, {});
  ASSERT_TRUE(Send184(203, I32(kOwnId)));
  // With the own lead the expiry would have to play a card, but the hand is empty, so there is
  // nothing to send.
  g.CountdownExpired();
  EXPECT_TRUE(Drain().empty());
  // Outside the own turn the countdown does nothing either.
  Hand(g, {7});
  g.MyTurn = 0;
  g.CountdownExpired();
  EXPECT_TRUE(Drain().empty());
}

TEST_F(CardTableCases, ANewDealResetsTheTable) {
  TWyl_Poker& g = SitDown();
  ASSERT_TRUE(Send184(200, B(2)));
  ASSERT_TRUE(Send184(205, I32(kThirdId) + B(1) + B(0) + B(9) + B(3) + B(37)));
  Drain();
  // The message named card 37, which is 26 + 11, the jack of hearts. With the three as 1 the jack
  // has order 9, and hearts are suit 3, just as the message says.
  EXPECT_EQ(g.TableKind, 1);
  EXPECT_EQ(g.LastPlayer, kThirdId);
  // One card was played out of 13. The count of another seat is kept by subtraction, since its
  // cards aren't known here.
  EXPECT_EQ(g.Hands[1].HandCount, 12);
  // The same message number with 1 starts a new deal where 2 started the play. All that belongs to
  // the last round must go, the table, the last player and the turn, or the first lead would be
  // measured against an old play.
  ASSERT_TRUE(Send184(200, B(1)));
  EXPECT_EQ(g.State, 1);
  EXPECT_EQ(g.TableKind, 0);
  EXPECT_EQ(g.TableRank, 0);
  EXPECT_EQ(g.TableSuit, 0);
  EXPECT_EQ(g.LastPlayer, 0);
  EXPECT_EQ(g.MyTurn, 0);
  EXPECT_EQ(g.DeckLeft, 52);
  EXPECT_EQ(g.DealDoneToSend, 1);
  for (const auto& seat : g.Hands) {
    EXPECT_EQ(seat.HandCount, 13);
    EXPECT_TRUE(seat.LastPlay.empty());
  }
}

TEST_F(CardTableCases, ResultWindowAgainAndPartialRosters) {
  TWyl_Poker& g = SitDown();
  ASSERT_TRUE(Send184(200, B(2)));
  // A loser not in the roster ends the list.
  ASSERT_TRUE(Send184(204, I32(kSecondId) + I32(700) + I32(kOwnId) + B(3) + B(1) + I32(300) + I32(424242) + B(2) +
                               B(2) + I32(200) + I32(kThirdId) + B(1) + B(2) + I32(100)));
  ASSERT_NE(CardScoreWindow, nullptr);
  TWyl_PScoreForm& w = *CardScoreWindow;
  EXPECT_EQ(w.Visible, 1);
  EXPECT_EQ(g.State, 4);
  // The winner leads the next deal. This is the second player, who sits at seat 4 when counted
  // from the own seat.
  EXPECT_EQ(g.DealStartSeat, 4) << "the winner's seat";
  // Two lines for each of the four players, and one entry in Texts2 for each. The second player's
  // lines are therefore 2 and 3, and the score is entry 1.
  ASSERT_EQ(w.Lines.size(), 8u);
  EXPECT_EQ(w.Lines[0].Text, "second");
  EXPECT_EQ(w.Lines[0].Color, 0x07FF);
  EXPECT_EQ(w.Lines[1].Color, 0xF800);
  EXPECT_EQ(w.Lines[2].Text, "me");
  EXPECT_EQ(w.Lines[3].Text, "剩余3张");
  EXPECT_EQ(w.Lines[4].Text, "");
  // The third entry of the message names someone who isn't at the table. The fill stops there, so
  // the known player after it isn't listed either and the rest stays empty.
  EXPECT_EQ(w.Lines[6].Text, "") << "the list ended at the unknown player";
  ASSERT_EQ(w.Texts2.size(), 4u);
  EXPECT_EQ(w.Texts2[1], "        -300");
  EXPECT_EQ(w.Texts2[3], "");
  // Again: 191 with 2, the window hides, the game stays.
  w.PlayAgain();
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(191, {kToken, 2})});
  EXPECT_EQ(w.Visible, 0);
  EXPECT_NE(scene.ActivityGame, nullptr);
  // A winner not in the roster: nothing is filled.
  ASSERT_TRUE(Send184(204, I32(515151) + I32(700) + I32(kOwnId) + B(3) + B(1) + I32(300)));
  // The window still holds the lines of the result before. An unknown winner has to leave them all
  // empty rather than let the old names stand.
  for (const auto& line : CardScoreWindow->Lines) EXPECT_EQ(line.Text, "");
  for (const auto& text : CardScoreWindow->Texts2) EXPECT_EQ(text, "");
}

TEST_F(CardTableCases, EmotionsOfOthersShowAtTheirSeats) {
  TWyl_Poker& g = SitDown();
  (void)g;
  ASSERT_NE(TableEmotionPanel, nullptr);
  EXPECT_EQ(TableEmotionPanel->X, 265 + 416) << "relative to the table origin";
  EXPECT_EQ(TableEmotionPanel->Y, 419);
  // The message gives a player and a code. The friend sits at seat 3, so that is where emotion 3
  // appears.
  ASSERT_TRUE(Send184(206, I32(kFriendId) + B(3)));
  EXPECT_TRUE(TableEmotionPanel->Showing(3, 3));
  // The server's message about the own player is ignored, because EmotionChosen already shows the
  // choice when it is made. Showing it twice would restart the animation.
  ASSERT_TRUE(Send184(206, I32(kOwnId) + B(4)));
  EXPECT_FALSE(TableEmotionPanel->Showing(1)) << "the own seat shows only the own choice";
  g.EmotionChosen(6);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(192, {kToken, 6})});
  EXPECT_TRUE(TableEmotionPanel->Showing(1, 6));
}

// ---- the shark games' moving pictures ----

class SharkSpriteCases : public ::testing::Test {
 protected:
  // The clock is a global, so its value is saved in the initialiser, before the body overwrites
  // it, and restored at the end. A fixed start makes the tick checks exact.
  SharkSpriteCases() : saved(FrameNow) { FrameNow = 200000; }
  ~SharkSpriteCases() override { FrameNow = saved; }
  uint32_t saved;
  // The three owners differ in the area that clips and stops their units, and in the rules for
  // places and targets. The edges reappear as numbers below: 85, 715 and 470 for the training, 97,
  // 703 and 458 for the other two.
  GameUnitOwner training{GameUnitOwner::Training, Rect{85, 0, 715, 470}};
  GameUnitOwner catching{GameUnitOwner::Catching, Rect{97, 12, 703, 458}};
  GameUnitOwner race{GameUnitOwner::Race, Rect{97, 12, 703, 458}};
};

TEST_F(SharkSpriteCases, CreatePlaceLaunchAndSetupByOwner) {
  TWyl_GameUnit u("", &training, 4);
  EXPECT_EQ(u.Visible, 0);
  EXPECT_EQ(u.Mode, UnitStill);
  EXPECT_EQ(u.FrameInterval, 300u);
  EXPECT_EQ(u.LastFrameTick, 200000u);
  EXPECT_FALSE(u.Picture);
  u.Place(101, 51, 31, 21, 7, UnitScroll);
  // A placed unit's position is its centre, with halves rounded down: 31 / 2 = 15 and 21 / 2 = 10.
  // The target starts at the same point, so the unit stays where it is until it is given another.
  EXPECT_EQ(u.PosX, 101 + 15);
  EXPECT_EQ(u.PosY, 51 + 10);
  EXPECT_EQ(u.TargetX, u.PosX);
  EXPECT_EQ(u.TargetY, u.PosY);
  EXPECT_EQ(u.SrcRect, (Rect{0, 0, 31, 21}));
  EXPECT_TRUE(u.HasPicture2);
  EXPECT_EQ(u.Visible, 1);
  EXPECT_EQ(u.Speed, 7);

  // The unit is 40 by 30, so its centre is (220, 315). The training sends it to 715 - 40, the
  // place where its right edge meets the area's. The other two keep x 220 as the target, and only
  // the race takes the centre as the new position.
  const struct {
    const char* what;
    GameUnitOwner* owner;
    int32_t posX, targetX, targetY;  // after Launch (200, 300, 5) of a 40 x 30 unit
  } launches[] = {
      {"training", &training, 200, 715 - 40, 315},
      {"catching", &catching, 200, 220, 315},
      {"race", &race, 220, 220, 300},
  };
  for (const auto& c : launches) {
    TWyl_GameUnit v("", c.owner, 1);
    v.Place(200, 300, 40, 30, 1, UnitDriftRight);
    // Set so that the check after Launch shows it being cleared; a unit used again must not stay
    // halted.
    v.Halted = 1;
    v.Launch(200, 300, 5);
    EXPECT_EQ(v.X, 200) << c.what;
    EXPECT_EQ(v.Y, 300) << c.what;
    EXPECT_EQ(v.PosX, c.posX) << c.what;
    EXPECT_EQ(v.PosY, 300) << c.what;
    EXPECT_EQ(v.TargetX, c.targetX) << c.what;
    EXPECT_EQ(v.TargetY, c.targetY) << c.what;
    EXPECT_EQ(v.Speed, 5) << c.what;
    EXPECT_EQ(v.Halted, 0) << c.what;
    EXPECT_EQ(v.Mode, UnitDriftRight) << c.what;
  }
  // The unit is first placed elsewhere, so a target left alone still shows the old centre of (220,
  // 315). The training and the race replace the x target and the catching game the y target, each
  // with its area's far edge less the unit's new size.
  const struct {
    const char* what;
    GameUnitOwner* owner;
    int32_t targetX, targetY;  // after Setup (150, 60, 20, 10, 3) of a unit placed 40 x 30 at (200, 300)
  } setups[] = {
      {"training", &training, 715 - 20, 315},
      {"catching", &catching, 220, 458 - 10},
      {"race", &race, 703 - 20, 315},
  };
  for (const auto& c : setups) {
    TWyl_GameUnit v("", c.owner, 1);
    v.Place(200, 300, 40, 30, 1, UnitFall);
    v.Visible = 0;
    v.Setup(150, 60, 20, 10, 3, "");
    EXPECT_EQ(v.PosX, 150) << c.what;
    EXPECT_EQ(v.PosY, 60) << c.what;
    EXPECT_EQ(v.Width, 20) << c.what;
    EXPECT_EQ(v.TargetX, c.targetX) << c.what;
    EXPECT_EQ(v.TargetY, c.targetY) << c.what;
    EXPECT_EQ(v.SrcRect, (Rect{0, 0, 20, 10})) << c.what;
    EXPECT_EQ(v.Visible, 1) << c.what;
    EXPECT_EQ(v.Mode, UnitFall) << c.what;
  }
}

TEST_F(SharkSpriteCases, DriftingAndFallingUnitsShowOnlyWhatHasEntered) {
  // Drifting in at the left edge: 4 px a step, 28 wide.
  TWyl_GameUnit bomb("", &training, 1);
  bomb.Place(0, 0, 28, 25, 1, UnitDriftRight);
  bomb.Launch(85, 100, 4);
  // The first step moves the leading edge 4 px into the area. The picture is drawn at the area's
  // edge with the matching strip of its right side, source 24 to 28, so nothing sticks out on the
  // left.
  bomb.Step(0, 0);
  EXPECT_EQ(bomb.X, 85);
  EXPECT_EQ(bomb.SrcRect, (Rect{24, 0, 28, 25})) << "only the right 4 px";
  for (int i = 2; i <= 10; ++i) bomb.Step(0, 0);
  EXPECT_EQ(bomb.X, 85 + 8) << "the left edge wrapped to the area's left and moved on";
  EXPECT_EQ(bomb.SrcRect, (Rect{0, 0, 28, 25}));
  // Ten steps have been taken above. The cap ends the loop if the unit never leaves.
  int steps = 10;
  while (bomb.Visible == 1 && steps < 1000) bomb.Step(0, 0), ++steps;
  // The leading edge starts at 85 and moves 4 px a step. After 164 steps it is at 741, and after
  // 165 at 745, the first value beyond 715 + 28 = 743.
  EXPECT_EQ(steps, 165) << "invisible once the leading edge passes R + W";

  // Falling in at the top edge of the catching game.
  TWyl_GameUnit food("", &catching, 1);
  food.Place(0, 0, 30, 30, 0, UnitFall);
  food.Setup(300, 12, 30, 30, 3, "");
  // The unit enters from above as the bomb did from the left: 3 px down shows the lowest 3 rows of
  // the picture, source 27 to 30, at the top edge.
  food.Step(0, 0);
  EXPECT_EQ(food.Y, 12);
  EXPECT_EQ(food.SrcRect, (Rect{0, 27, 30, 30}));
  // Speed 0 does not move; a halted unit does not move but animates.
  TWyl_GameUnit still("", &catching, 1);
  still.Place(0, 0, 30, 30, 0, UnitFall);
  still.Setup(300, 12, 30, 30, 0, "");
  still.Step(0, 0);
  EXPECT_EQ(still.PosY, 12);
  TWyl_GameUnit halted("", &training, 3);
  halted.Place(0, 0, 28, 25, 1, UnitDriftRight);
  halted.Launch(85, 100, 4);
  halted.Halted = 1;
  // Just past the frame interval of 300 ms, so the picture must change although the unit may not
  // move.
  FrameNow += 301;
  halted.Step(0, 0);
  EXPECT_EQ(halted.PosX, 85);
  EXPECT_EQ(halted.Frame, 1);
}

TEST_F(SharkSpriteCases, SteeringClampsByGame) {
  // The catching shark snaps to the bottom once it comes within 12 px.
  TWyl_GameUnit catcher("", &catching, 1);
  // The centre is (350, 430) and the lower edge 450, which is 8 px above the bottom of 458 and so
  // inside the 12 px. One step puts the centre at 438, while x moves 4 px towards its target.
  catcher.Place(300, 410, 100, 40, 600, UnitSteerX);
  catcher.TargetX = catcher.PosX + 100;
  catcher.Step(0, 0);
  EXPECT_EQ(catcher.PosX, 350 + 4);
  EXPECT_EQ(catcher.PosY, 458 - 20);
  EXPECT_EQ(catcher.Y, 458 - 40);
  // The training shark stays 70 px above the bottom.
  TWyl_GameUnit trainee("", &training, 1);
  trainee.Place(300, 300, 122, 50, 600, UnitSteer);
  trainee.TargetY = 2000;
  // More than enough steps to arrive, so this is the resting place and not a point on the way: 470
  // less half the height of 25 and the 70 px margin is 375.
  for (int i = 0; i < 100; ++i) trainee.Step(0, 0);
  EXPECT_EQ(trainee.PosY, 470 - 25 - 70);
  // Steering is the training game's: in the race a steer unit stays.
  TWyl_GameUnit other("", &race, 1);
  other.Place(300, 300, 122, 50, 600, UnitSteer);
  other.TargetX = 100;
  other.Step(0, 0);
  // The target lies far to the left, yet the centre stays at 300 + 61, where Place put it.
  EXPECT_EQ(other.PosX, 361);
}

TEST_F(SharkSpriteCases, SwimmersAndMarkersAtTheEdges) {
  // The units are 40 wide, so a target of 105 puts the left edge at 85, 12 px outside the area
  // that begins at 97. The picture is then drawn at 97 from source column 12. A marker that jumps
  // out on the right is hidden, where a swimmer is cut.
  const struct {
    const char* what;
    uint8_t mode;
    int32_t target;
    int32_t x;
    Rect src;
    uint8_t visible;
  } cases[] = {
      {"swim near the right edge", UnitSwim, 700, 680, Rect{0, 0, 34, 60}, 1},
      {"swim before the right edge", UnitSwim, 670, 650, Rect{0, 0, 40, 60}, 1},
      {"swim at the left edge", UnitSwim, 105, 97, Rect{12, 0, 40, 60}, 1},
      {"jump at the left edge", UnitJump, 105, 97, Rect{12, 0, 40, 60}, 1},
      {"jump inside", UnitJump, 400, 380, Rect{0, 0, 40, 60}, 1},
      {"jump out on the right", UnitJump, 750, 730, Rect{0, 0, 40, 60}, 0},
  };
  for (const auto& c : cases) {
    TWyl_GameUnit u("", &race, 1);
    u.Place(300, 100, 40, 60, 0, c.mode);
    // Scale and factor are set so large that the unit reaches its target within the one 40 ms
    // step. The rows then test the edges alone and not the speed.
    u.SpeedScale = 10000;
    u.SpeedFactor = 1000;
    u.TargetX = c.target;
    FrameNow += 40;
    u.Step(0, 0);
    EXPECT_EQ(u.PosX, c.target) << c.what;
    EXPECT_EQ(u.X, c.x) << c.what;
    EXPECT_EQ(u.Y, 100) << c.what;
    EXPECT_EQ(u.SrcRect, c.src) << c.what;
    EXPECT_EQ(u.Visible, c.visible) << c.what;
  }
}

TEST_F(SharkSpriteCases, AScrollStartsWithTwoPieces) {
  TWyl_GameUnit water("", &race, 1);
  water.Place(85, 12, 630, 446, 2, UnitScroll);
  water.Step(0, 0);
  // The water is 630 wide, so its centre is 85 + 315 = 400, and one step of 2 makes 402. That is
  // where the two pieces meet: the last 317 columns fill 85 to 402 and the first 301 fill 402 to
  // 703.
  EXPECT_EQ(water.PosX, 402);
  EXPECT_EQ(water.TargetX, 402);
  EXPECT_EQ(water.X, 85);
  EXPECT_EQ(water.SrcRect, (Rect{630 - 317, 0, 630, 446}));
  EXPECT_EQ(water.X2, 402);
  EXPECT_EQ(water.SrcRect2, (Rect{0, 0, 703 - 402, 446}));
}

// ---- the shark's training and catching games ----

class SharkPlayCases : public ChatWorld {
 protected:
  SharkPlayCases() { frame.SetSize(800, 600); }
  // One frame as the game runs it, update before draw. A game that asked to end in its update
  // isn't drawn any more.
  void Frame(TMiniGame& g) {
    FrameNow += 20;
    g.Update(0, 0);
    if (!g.EndAsked) g.Draw(frame);
  }
  Tgk_PlainPic frame;
};

TEST_F(SharkPlayCases, PicturesCountdownsAndPointerMoves) {
  const struct {
    uint8_t colour;
    const char* name;
  } pictures[] = {{1, "A_S_Black"}, {2, "A_S_Blue"}, {3, "A_S_Green"}, {4, "A_S_Red"}};
  for (const auto& p : pictures) EXPECT_STREQ(SharkPictureName(p.colour), p.name) << int(p.colour);

  TWyl_TrainShark train;
  EXPECT_EQ(train.Countdown.Value, 30);
  EXPECT_EQ(train.Countdown.Running, 1);
  EXPECT_EQ(train.Shark->X, 268);
  EXPECT_EQ(train.Shark->Y, 243);
  train.MouseMove(400, 300);
  EXPECT_EQ(train.Shark->TargetX, 400);
  EXPECT_EQ(train.Shark->TargetY, 300);
  // One point beyond each of three edges. The right and bottom values, 715 and 470, lie outside
  // themselves, while 85 and 0 lie inside, as the next move shows. A pointer outside leaves the
  // old target in place.
  for (const auto& [x, y] : {std::pair{715, 300}, std::pair{84, 300}, std::pair{400, 470}}) {
    train.MouseMove(x, y);
    EXPECT_EQ(train.Shark->TargetX, 400) << x << "," << y << " lies outside the box";
    EXPECT_EQ(train.Shark->TargetY, 300);
  }
  train.MouseMove(85, 0);
  EXPECT_EQ(train.Shark->TargetX, 85) << "the left and top edges are inside";
  train.Shark->Halted = 1;
  train.MouseMove(500, 200);
  EXPECT_EQ(train.Shark->TargetX, 85) << "a halted shark keeps its target";

  TWyl_SharkGame catching;
  EXPECT_EQ(catching.Countdown.Value, 60);
  EXPECT_EQ(catching.Catcher->X, 315);
  EXPECT_EQ(catching.Catcher->Y, 322);
  const int32_t y = catching.Catcher->TargetY;
  catching.MouseMove(500, 100);
  EXPECT_EQ(catching.Catcher->TargetX, 500);
  EXPECT_EQ(catching.Catcher->TargetY, y) << "only x follows the pointer";
  // The catching area begins at 97, so 96 is just outside and the target stays.
  catching.MouseMove(96, 100);
  EXPECT_EQ(catching.Catcher->TargetX, 500);
  catching.Catcher->Halted = 1;
  catching.MouseMove(300, 100);
  EXPECT_EQ(catching.Catcher->TargetX, 500);
}

TEST_F(SharkPlayCases, BitingOnceAtATimeAndAfterTheEnd) {
  TWyl_TrainShark g;
  g.MouseDown(0, 0, 0);
  EXPECT_EQ(g.Biting, 1);
  const int32_t x = g.Shark->PosX;
  g.MouseMove(600, 300);
  Frame(g);
  EXPECT_EQ(g.Shark->PosX, x) << "the shark does not move while it bites";
  g.MouseDown(0, 0, 0);  // nothing new while it bites
  // A bite of 16 frames at 100 ms takes 1600 ms, that is 80 updates of 20 ms. The limit of 90
  // leaves a little room without hiding a bite that doesn't end.
  for (int i = 0; i < 90 && g.Biting; ++i) Frame(g);  // 16 frames of 100 ms
  EXPECT_EQ(g.Biting, 0);
  // Setting the countdown to 0 ends the game at the next update, which spares the test thirty
  // seconds of frames.
  g.Countdown.Value = 0;
  Frame(g);
  ASSERT_EQ(g.Finished, 1);
  g.MouseDown(0, 0, 0);
  EXPECT_EQ(g.Biting, 1) << "a press after the end still bites";
}

TEST_F(SharkPlayCases, BombsKeepToTheirAllowanceAndSpeed) {
  // The allowance is 6 plus one for every two whole seconds gone: with 25 left it is 6 + 5 / 2 =
  // 8, with 11 left 6 + 19 / 2 = 15. The speed steps up at 25 and again at 10, so both sides of
  // each limit are listed.
  const struct {
    int32_t left;
    int allowance;
    int32_t speed;
  } cases[] = {{30, 6, 2}, {26, 8, 2}, {25, 8, 3}, {11, 15, 3}, {10, 16, 4}, {2, 20, 4}};
  for (const auto& c : cases) {
    TWyl_TrainShark g;
    g.Countdown.Value = c.left;
    // A halted shark moved below the area touches no bomb. A hit would take a bomb off the screen
    // and spoil the count.
    g.Shark->Halted = 1;
    g.Shark->Y = 470;  // out of the bombs' way
    int launched = 0;
    for (int i = 0; i < 40; ++i) {
      FrameNow += 20;
      g.Update(0, 0);
      // Once the countdown ticks, another allowance applies, so the row ends there.
      if (g.Countdown.Value != c.left) break;
    }
    for (int i = 0; i < 40; ++i) {
      const TWyl_GameUnit& b = *g.Bombs[i];
      if (!b.Visible) continue;
      ++launched;
      // Bombs are launched from the first slots, and the allowance limits the slots in use. A
      // visible bomb at or beyond it means too many were let go.
      EXPECT_LT(i, c.allowance) << c.left << ": slot " << i << " lies above the allowance";
      EXPECT_EQ(b.Speed, c.speed) << c.left;
      EXPECT_GE(b.Y, 45) << c.left;
      EXPECT_LE(b.Y, 374) << c.left;
    }
    EXPECT_GT(launched, 0) << c.left;
    EXPECT_LE(launched, c.allowance) << c.left;
    EXPECT_EQ(g.LaunchCount, launched) << c.left;
  }
}

TEST_F(SharkPlayCases, FoodFallsOneAtATimeFromTheFirstSlots) {
  // Two limits, at 40 and at 20 seconds left: each adds one slot and raises both ends of the speed
  // range by one. The rows stand on either side of the first and on the second.
  const struct {
    int32_t left;
    int slots;
    int32_t minSpeed, maxSpeed;
  } cases[] = {{60, 3, 2, 6}, {41, 3, 2, 6}, {40, 4, 3, 7}, {21, 4, 3, 7}, {20, 5, 4, 8}};
  for (const auto& c : cases) {
    TWyl_SharkGame g;
    g.Countdown.Value = c.left;
    g.Catcher->Halted = 1;
    int visible = 0;
    for (int i = 0; i < 30; ++i) {
      FrameNow += 20;
      g.Update(0, 0);
      int now = 0;
      for (const auto& item : g.Items) now += item->Visible;
      // The number may also fall when an item leaves, so only the rise is limited. Two new items
      // in one call would fail here.
      EXPECT_LE(now, visible + 1) << c.left << ": one new item a call at most";
      visible = now;
    }
    EXPECT_GT(visible, 0) << c.left;
    for (int i = 0; i < 30; ++i) {
      const TWyl_GameUnit& item = *g.Items[i];
      if (!item.Visible) continue;
      EXPECT_LT(i, c.slots) << c.left << ": slot " << i;
      ASSERT_GE(item.Kind, 1) << c.left;
      ASSERT_LE(item.Kind, 4) << c.left;
      EXPECT_EQ(item.Width, TWyl_SharkGame::kKinds[item.Kind].Width) << c.left;
      EXPECT_EQ(item.Height, TWyl_SharkGame::kKinds[item.Kind].Height) << c.left;
      EXPECT_GE(item.Speed, c.minSpeed) << c.left;
      EXPECT_LE(item.Speed, c.maxSpeed) << c.left;
      EXPECT_GE(item.PosX, 85 + 12) << c.left;
      // The place is chosen so that the whole item fits: with a width of 43 the left edge stays
      // below 97 + 600 - 43 = 654.
      EXPECT_LT(item.PosX, 85 + 12 + 600 - item.Width) << c.left;
    }
  }
  const struct {
    uint8_t kind;
    const char* picture;
    int32_t w, h;
  } kinds[] = {{1, "F_S_Leg", 43, 95}, {2, "F_S_Fish", 26, 73}, {3, "F_S_Meet", 40, 40}, {4, "F_S_BombB", 42, 37}};
  for (const auto& k : kinds) {
    EXPECT_STREQ(TWyl_SharkGame::kKinds[k.kind].Picture, k.picture);
    EXPECT_EQ(TWyl_SharkGame::kKinds[k.kind].Width, k.w);
    EXPECT_EQ(TWyl_SharkGame::kKinds[k.kind].Height, k.h);
  }
}

TEST_F(SharkPlayCases, ACatchInTheMouthScoresAndReports) {
  TWyl_SharkGame g;
  g.Catcher->Halted = 1;
  // The tick of the last item is moved ahead of the clock, which holds back new food, so the only
  // items on the screen are those the test sets up.
  g.LastSpawnTick = FrameNow + 100000;  // no new food
  TWyl_GameUnit& item = *g.Items[0];
  item.Setup(g.Catcher->X + 30, g.Catcher->Y + 10, 26, 20, 0, "");
  item.Kind = 3;
  // The catch is tested while drawing and not while updating, so a single Draw is enough to score
  // and to send the report.
  g.Draw(frame);
  EXPECT_EQ(item.Visible, 0);
  // Kind 3 is worth 5 points, and the request carries the kind and not the score.
  EXPECT_EQ(g.Score, 5);
  EXPECT_EQ(Sent(), std::vector<std::string>{CBytes({0x9F, 0x0E, 3})});
  EXPECT_EQ(g.Catcher->Frame, 2);
  // Beside the mouth: nothing.
  TWyl_GameUnit& other = *g.Items[1];
  other.Setup(g.Catcher->X + 80, g.Catcher->Y + 50, 20, 20, 0, "");
  other.Kind = 1;
  g.Draw(frame);
  EXPECT_EQ(other.Visible, 1);
  EXPECT_EQ(g.Score, 5);
  EXPECT_TRUE(Sent().empty());
  // After the end nothing is caught.
  g.Countdown.Value = 0;
  g.Update(0, 0);
  ASSERT_EQ(g.Finished, 1);
  // Reading Sent here discards anything the end of the game sent, so the check below speaks only
  // of the item in the mouth.
  Sent();
  other.Setup(g.Catcher->X + 30, g.Catcher->Y + 10, 20, 20, 0, "");
  g.Draw(frame);
  EXPECT_EQ(other.Visible, 1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(g.Countdown.Value, 0);
  EXPECT_TRUE(g.ResultAnim != nullptr);
}

// ---- the shark race ----

std::string RaceF64(double v) {
  // Copies the number byte for byte in the machine's own order. It matches the low-byte-first
  // fields from CLe on little-endian machines, which these messages assume.
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}
// 14 bytes: lane, id, colour and speed. The entries stand one after another without a count, so
// the width has to be exact.
std::string RaceEntry(int lane, int32_t id, int colour, double speed) {
  return CBytes({lane}) + CLe(static_cast<uint32_t>(id), 4) + CBytes({colour}) + RaceF64(speed);
}
// 15 bytes: id, speed, stage and the distance within the stage. Several can be joined into one
// message, and a racer left out of it keeps its values.
std::string RaceProgress(int32_t id, double speed, int stage, uint16_t distance) {
  return CLe(static_cast<uint32_t>(id), 4) + RaceF64(speed) + CBytes({stage}) + CLe(distance, 2);
}

class SharkRaceCases : public ChatWorld {
 protected:
  SharkRaceCases() { role.Id = 7; }
  // The own racer (7) in lane 2, 8 in lane 1, 9 in lane 3; stages show
  // scenes 1, 2, 3.
  void Field(TWyl_SharkRace& r) {
    // The first three bytes are the scenes of the three stages. The sprites follow the lanes, so
    // index 0 is racer 8, index 1 the own one and index 2 racer 9, and the tests below use these
    // indices.
    r.HandleMessage(28, CBytes({1, 2, 3}) + RaceEntry(1, 8, 2, 40) + RaceEntry(2, 7, 1, 50) + RaceEntry(3, 9, 4, 45));
  }
};

TEST_F(SharkRaceCases, TheGateMarkersAndScenesAtTheStart) {
  TWyl_SharkRace r;
  EXPECT_EQ(r.Phase, 1);
  EXPECT_EQ(r.AttackedIndex, -1);
  EXPECT_EQ(r.Countdown.Value, 5);
  EXPECT_EQ(r.Gate->X, 407);
  EXPECT_EQ(r.Gate->Y, 95);
  EXPECT_EQ(r.Gate->Width, 148);
  EXPECT_EQ(r.Gate->Mode, UnitPlayOnce);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.Markers[i]->X, 85 + 70) << i;
    EXPECT_EQ(r.Markers[i]->Y, 95 + 65 * i) << i;
    EXPECT_EQ(r.Markers[i]->Mode, UnitJump) << i;
    // The interval has a random part, so that the markers don't move in step. Only its range can
    // be checked.
    EXPECT_GE(r.Markers[i]->FrameInterval, 300u) << i;
    EXPECT_LT(r.Markers[i]->FrameInterval, 500u) << i;
  }
  const uint8_t modes[] = {UnitStill, UnitScroll, UnitScroll, UnitScroll, UnitStill};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r.Scenes[i]->Mode, modes[i]) << i;
    EXPECT_EQ(r.Scenes[i]->X, 85) << i;
    EXPECT_EQ(r.Scenes[i]->Speed, 6) << i;
  }
  Field(r);
  EXPECT_EQ(r.RacerSprites[0]->Mode, UnitSwim);
  // Target and position share the same y, so a racer keeps to its lane when it starts to swim.
  EXPECT_EQ(r.RacerSprites[0]->TargetY, r.RacerSprites[0]->PosY);
}

TEST_F(SharkRaceCases, ProgressPlacesTheFieldAroundTheOwnStage) {
  TWyl_SharkRace r;
  Field(r);
  // 8 is a stage ahead, 9 in the own stage 200 behind.
  r.HandleMessage(32, RaceProgress(8, 40, 2, 100) + RaceProgress(7, 50, 1, 300) + RaceProgress(9, 45, 1, 100));
  ASSERT_EQ(r.Phase, 3);
  EXPECT_EQ(r.Scene, 1);
  // The field swims to the left, so ahead means smaller x. A racer in a later stage waits just
  // outside the left edge, its width of 123 beyond 85.
  EXPECT_EQ(r.RacerSprites[0]->X, 85 - 123) << "ahead: off to the left";
  EXPECT_EQ(r.RacerSprites[1]->X, 715);
  EXPECT_EQ(r.RacerSprites[2]->X, 715 + 200) << "behind by its distance";
  // Distance is measured from the right edge: 300 into the stage lies at 715 - 300 = 415. Racer 9
  // is 200 behind the own one and starts that much further right.
  EXPECT_EQ(r.RacerSprites[1]->TargetX, 715 - 300);
  EXPECT_EQ(r.RacerSprites[1]->SpeedScale, 90);
  EXPECT_DOUBLE_EQ(r.RacerSprites[1]->SpeedFactor, 50);
  EXPECT_EQ(r.RacerSprites[2]->TargetX, 715 - 100);
  EXPECT_EQ(r.RacerSprites[0]->TargetX, 85 - 123);
  EXPECT_EQ(r.RacerSprites[0]->SpeedScale, 90);
  // Frame intervals by speed, less up to 24 ms.
  const struct {
    size_t racer;
    uint32_t base;
  } intervals[] = {{0, 150}, {1, 125}, {2, 150}};
  for (const auto& c : intervals) {
    // The interval is the base for the speed less a random 0 to 24, so it lies above base - 25 and
    // not above the base.
    EXPECT_LE(r.RacerSprites[c.racer]->FrameInterval, c.base) << c.racer;
    EXPECT_GT(r.RacerSprites[c.racer]->FrameInterval, c.base - 25) << c.racer;
  }

  // The own shark holds the middle: the others follow their gap to it at
  // the difference of the speeds.
  r.RacerSprites[1]->Halted = 1;
  // With the own shark halted in the middle, the scenery moves and the others are placed from it.
  // Racer 8 at 400 is 100 ahead of the own 300, hence own - 100; racer 9 at 100 is 200 behind,
  // hence own + 200. The factor is the difference of the speeds: 50 - 20 = 30 and 50 - 45 = 5.
  const int32_t own = r.RacerSprites[1]->PosX;
  r.HandleMessage(32, RaceProgress(8, 20, 1, 400) + RaceProgress(7, 50, 1, 300) + RaceProgress(9, 45, 1, 100));
  EXPECT_EQ(r.RacerSprites[1]->Halted, 1) << "the scene did not change";
  EXPECT_EQ(r.RacerSprites[0]->TargetX, own - 100);
  EXPECT_DOUBLE_EQ(r.RacerSprites[0]->SpeedFactor, 30);
  EXPECT_EQ(r.RacerSprites[0]->SpeedScale, 333);
  EXPECT_EQ(r.RacerSprites[2]->TargetX, own + 200);
  EXPECT_DOUBLE_EQ(r.RacerSprites[2]->SpeedFactor, 5);
  EXPECT_EQ(r.RacerSprites[2]->SpeedScale, 10000);
  // The base falls from 200 by 25 at 30, 40, 50 and 60. The values 29.5 and 30, 49.9 and 50, 59
  // and 60 stand close to the limits; above 60 it falls no further.
  const struct {
    double speed;
    uint32_t base;
  } bySpeed[] = {{29.5, 200}, {30, 175}, {49.9, 150}, {59, 125}, {60, 100}, {90, 100}};
  for (const auto& c : bySpeed) {
    r.HandleMessage(32, RaceProgress(8, c.speed, 1, 400));
    EXPECT_LE(r.RacerSprites[0]->FrameInterval, c.base) << c.speed;
    EXPECT_GT(r.RacerSprites[0]->FrameInterval, c.base - 25) << c.speed;
  }
}

TEST_F(SharkRaceCases, ANewStageHidesTheBranchesAndRelaunchesTheField) {
  TWyl_SharkRace r;
  Field(r);
  r.HandleMessage(32, RaceProgress(8, 40, 1, 100) + RaceProgress(7, 50, 1, 300) + RaceProgress(9, 45, 1, 100));
  // A branch is made visible by hand, since whether one drifts in by itself is left to chance.
  r.Branches[0]->Setup(97, 100, 113, 40, 1, "");
  ASSERT_EQ(r.Branches[0]->Visible, 1);
  r.RacerSprites[1]->Halted = 1;
  // The own racer reaches stage 2 (scene 2); 8 is still in stage 1.
  r.HandleMessage(32, RaceProgress(8, 40, 1, 900) + RaceProgress(7, 50, 2, 50) + RaceProgress(9, 45, 2, 10));
  EXPECT_EQ(r.Scene, 2);
  EXPECT_EQ(r.Branches[0]->Visible, 0);
  // A new scene begins with the field starting from the edge again, so the own shark may not stay
  // halted as it does when a message keeps the scene.
  EXPECT_EQ(r.RacerSprites[1]->Halted, 0);
  // Compare the racer a stage ahead, who waits off the left edge: one stage behind waits off the
  // right edge, and its target is the same point, so it doesn't swim in. Racer 9 is in the new
  // stage too, 50 - 10 = 40 behind.
  EXPECT_EQ(r.RacerSprites[0]->X, 715 + 123) << "a lower stage: behind, off to the right";
  EXPECT_EQ(r.RacerSprites[2]->X, 715 + 40);
  EXPECT_EQ(r.RacerSprites[0]->TargetX, 715 + 123);
}

// ---- the shark window and its attribute points ----

class SharkWindowCases : public ChatWorld {
 protected:
  // Fills the global record from raw bytes: the name with its length in front, then single bytes
  // at fixed places. The values differ from each other, so a field read from the wrong place shows
  // at once. The destructor clears the record for the next test.
  SharkWindowCases() {
    OwnShark.Clear();
    std::string record(SharkRecord::kSize, '\0');
    record[0] = 3;
    record.replace(1, 3, "Fin");
    record[17] = 1;
    record[21] = 50, record[22] = 51, record[23] = 52, record[24] = 53;
    record[25] = 12;  // fullness
    record[26] = 2;   // colour
    record[27] = 7;   // training
    record[29] = 3;   // free points
    OwnShark.Read(record);
  }
  ~SharkWindowCases() override {
    FreeSharkMenu();
    handler.ApplyDeferred();
    OwnShark.Clear();
  }
};

TEST_F(SharkWindowCases, TheWindowShowsTheValuesAndTheColoursPicture) {
  TWyl_SharkMenu::Open();
  ASSERT_NE(SharkMenu, nullptr);
  EXPECT_EQ(SharkMenu->Left, 133);
  EXPECT_EQ(SharkMenu->Top, 90);
  EXPECT_EQ(SharkMenu->Width, 534);
  EXPECT_EQ(SharkMenu->Height, 420);
  EXPECT_TRUE(SharkMenu->Visible);
  EXPECT_EQ(handler.ModalForm, SharkMenu);
  // The window lists training before fullness, the reverse of their order in the record, where
  // fullness is byte 25 and training byte 27.
  EXPECT_EQ(SharkMenu->ValueTexts, (std::array<std::string, 7>{"50", "51", "52", "53", "7", "12", "3"}));
  const char* captions[] = {"力量:", "速度:", "体力:", "爆发力:", "训练度:", "饱食度:", "点数:"};
  for (size_t i = 0; i < 7; ++i) EXPECT_STREQ(TWyl_SharkMenu::kCaptions[i], captions[i]) << i;
  const struct {
    uint8_t colour;
    const char* picture;
  } pictures[] = {{1, "WylS2"}, {2, "WylS3"}, {3, "WylS1"}, {4, "WylS4"}};
  // The picture numbers don't follow the colours: colour 3 uses the first picture. Opening the
  // window again while it exists must take over the new colour.
  for (const auto& c : pictures) {
    OwnShark.SetByte(26, c.colour);
    TWyl_SharkMenu::Open();
    EXPECT_EQ(SharkMenu->SharkPicture, c.picture) << int(c.colour);
  }
  // Refreshing after new attributes.
  OwnShark.SetByte(21, 60);
  OwnShark.SetByte(29, 0);
  // The texts are copies made when the window opens, so a change of the record shows only after
  // this call.
  SharkMenu->RefreshAttributes();
  EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Strength], "60");
  EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Points], "0");
}

TEST_F(SharkWindowCases, ItemRefusalsHaveTheirNotices) {
  TWyl_SharkMenu::Open();
  const char* notices[] = {"目前鲨鱼还不饿",     "已经有强化丹的药效", "已有服用大补丸",
                           "不可与敏捷丹同时使用", "已有服用敏捷丹",     "不可与大补丸同时使用"};
  for (int r = 1; r <= 6; ++r) {
    SharkMenu->HandleMessage(38, CBytes({r}));
    EXPECT_EQ(Notices(), std::vector<std::string>{notices[r - 1]}) << r;
  }
  // A double is sent in eight bytes, the lower half first. For 5.0 the lower half is zero and the
  // upper one 0x40140000. The two values lie eight bytes apart in the record, at 38 and 46.
  SharkMenu->HandleMessage(39, CLe(0, 4) + CLe(0x40140000, 4));  // 5.0
  EXPECT_DOUBLE_EQ(OwnShark.ValueAt(38), 5.0);
  SharkMenu->HandleMessage(40, CLe(0, 4) + CLe(0x3FF00000, 4));  // 1.0
  EXPECT_DOUBLE_EQ(OwnShark.ValueAt(46), 1.0);
}

TEST_F(SharkWindowCases, TheAttributeWindowByMode) {
  TWyl_SharkPoint p;
  EXPECT_EQ(p.Left, 250);
  EXPECT_EQ(p.Top, 150);
  EXPECT_EQ(p.Width, 254);
  EXPECT_EQ(p.Height, 240);
  const struct {
    uint8_t mode;
    const char* title;
    int32_t points;
  } modes[] = {{0, "调整属性", 3}, {1, "鲨鱼乾坤丹", 0}, {2, "属性重整丹", 0}};
  // Only mode 0 starts with the free points of the record. The two item modes start with none, so
  // a point has to be taken from one attribute before another can be raised. The fifth entry of
  // Orig holds the 3 in all modes.
  for (const auto& m : modes) {
    p.Open(m.mode, 1, "");
    EXPECT_EQ(p.Title, m.title);
    EXPECT_EQ(p.PointsLeft, m.points);
    EXPECT_EQ(p.Orig, (std::array<uint8_t, 5>{50, 51, 52, 53, 3}));
    EXPECT_EQ(p.Work, p.Orig);
    EXPECT_EQ(p.Confirmed, 0);
  }
  // Mode 0: spending stops at 0 points; a spent point counts as a change.
  p.Open(0, 0, "");
  // Five clicks with three points: the value rises from 53 to 56, and the last two clicks do
  // nothing.
  for (int i = 0; i < 5; ++i) p.Plus(3);
  EXPECT_EQ(p.Work[3], 56);
  EXPECT_EQ(p.PointsLeft, 0);
  p.Confirm();
  // The four attributes and the points left over are sent, so 3 spent points arrive as 56 and 0.
  EXPECT_EQ(Sent(), std::vector<std::string>{CBytes({0x9F, 0x12, 50, 51, 52, 56, 0})});
  EXPECT_EQ(p.Confirmed, 1);
  EXPECT_FALSE(p.Visible);

  // Mode 1: a raised attribute can give its point back while moves remain.
  const std::string item = CLe(54106, 2) + CLe(4, 2) + CBytes({0});
  p.Open(1, 1, item);
  p.Plus(0);
  EXPECT_EQ(p.Work[0], 50) << "no point to place yet";
  // This lowers the first attribute to 49 and frees one point. It goes to the second, is taken
  // back, and ends on the third, which becomes 53.
  p.Minus(0);
  p.Plus(1);
  p.Minus(1);
  EXPECT_EQ(p.Work[1], 51) << "taken back";
  EXPECT_EQ(p.PointsLeft, 1);
  p.Plus(2);
  p.Confirm();
  // The item's bytes go first, as they were given to Open, and then the four values. Their sum
  // stays 206, since a point is moved and none is added.
  EXPECT_EQ(Sent(), std::vector<std::string>{CBytes({0x9F, 0x1D}) + item + CBytes({49, 51, 53, 53})});

  // At 20 no mode lowers an attribute.
  OwnShark.SetByte(22, 20);
  for (uint8_t mode : {0, 1, 2}) {
    p.Open(mode, 3, item);
    p.Minus(1);
    EXPECT_EQ(p.Work[1], 20) << int(mode);
    EXPECT_EQ(Notices(), std::vector<std::string>{"已达属性下限"}) << int(mode);
  }
}

// ---- dice against the house ----

class HouseDiceCases : public ServiceMessageTest {
 protected:
  // Plays the dice table through the scene, with the shared prompt that asks for the bet. The
  // destructor frees the tables before the prompt and the picture go.
  HouseDiceCases() {
    FrameNow = 400000;
    scene.SceneKind = 1;
    SharedTextPrompt = &prompt;
    handler.AddForm(&prompt);
  }
  ~HouseDiceCases() override {
    FreeDiceTables();
    handler.RemoveForm(&prompt);
    SharedTextPrompt = nullptr;
  }
  void Frames(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) {
      FrameNow += 20;
      if (DiceGame != nullptr) DiceGame->Render(frame);
    }
  }
  // A click is a press and a release at the same place. Both scene calls take y before x, while
  // this helper takes x first.
  void Press(uint8_t button, int32_t x, int32_t y) {
    scene.DiceMouseDown(button, 0, y, x);
    scene.DiceMouseUp(button, 0, y, x);
  }
  // Open and shaken: bets can be placed.
  VRN_DiceHandle& Betting(uint32_t money) {
    // The purse is set before the table opens. Two seconds of frames let the opening shake end,
    // after which the table is in phase 1 and takes bets. Requests sent on the way are read away.
    role.Money = money;
    Send(154, Bt(1));
    Frames(2000);
    EXPECT_EQ(DiceGame->DicePhase, 1);
    Drain();
    return *DiceGame;
  }
  // A bet on an area by a press and the prompt's answer.
  void Bet(VRN_DiceHandle& t, int32_t x, int32_t y, int32_t amount) {
    // The press picks the area and opens the prompt, and BetAmount is the prompt's answer. An
    // amount given without the press would have no area to go to.
    Press(0, x, y);
    t.BetAmount(true, amount);
  }
  Tgk_PlainPic frame;
  Tgk_TextInputForm prompt;
};

TEST_F(HouseDiceCases, ANewAmountReplacesTheBetButIsTestedAgainstTheMoneyLeft) {
  VRN_DiceHandle& t = Betting(1000);
  Bet(t, 285, 180, 600);
  EXPECT_EQ(role.Money, 400u);
  // The 600 already placed doesn't count as available here, although it would come back when the
  // bet is replaced. 500 is compared with the 400 in the purse and refused.
  Bet(t, 285, 180, 500);  // 500 is more than the 400 left
  EXPECT_EQ(t.Areas[0].Bet, 600);
  EXPECT_EQ(role.Money, 400u);
  Bet(t, 285, 180, 350);
  EXPECT_EQ(t.Areas[0].Bet, 350);
  EXPECT_EQ(t.TotalBet, 350);
  // The old bet returns before the new one is taken: 400 + 600 - 350 = 650.
  EXPECT_EQ(role.Money, 650u);
  // A cancelled prompt changes nothing and frees the press.
  Press(0, 492, 180);
  EXPECT_EQ(t.PromptOpen, 1);
  Press(0, 285, 180);
  EXPECT_EQ(t.SelectedArea, 3) << "presses wait while the prompt is open";
  // The amount is ignored because the answer was no. PromptOpen must be cleared all the same, or
  // every later press would be swallowed.
  t.BetAmount(false, 200);
  EXPECT_EQ(t.PromptOpen, 0);
  EXPECT_EQ(t.Areas[3].Bet, 0);
  EXPECT_EQ(role.Money, 650u);
}

TEST_F(HouseDiceCases, ThrowRebetAndHover) {
  VRN_DiceHandle& t = Betting(5000);
  Press(0, 130, 410);
  EXPECT_TRUE(Drain().empty()) << "no bets, no throw";
  t.MouseMove(285, 180);
  EXPECT_EQ(t.Areas[0].Hover, 1);
  // This point lies on no area, so the hover mark of the one just left has to go.
  t.MouseMove(600, 500);
  EXPECT_EQ(t.Areas[0].Hover, 0);
  Bet(t, 285, 180, 1000);
  Bet(t, 350, 180, 2000);
  Press(0, 130, 410);
  // Only areas with a bet are sent, each as its index and the amount in two bytes: 1000 is 0x03E8
  // and 2000 is 0x07D0, low byte first.
  EXPECT_EQ(Drain(), std::vector<std::string>{CBytes({0x7E, 0, 0xE8, 0x03, 1, 0xD0, 0x07})});
  // The throw keeps each bet as the last one, the zeros included. The rebet button reads these
  // values after the bets themselves are cleared for the next game.
  EXPECT_EQ(t.Areas[0].LastBet, 1000);
  EXPECT_EQ(t.Areas[1].LastBet, 2000);
  EXPECT_EQ(t.Areas[2].LastBet, 0);
  // Three faces and the money after the throw. The purse is down to 2000, which decides what the
  // rebet can afford below.
  Send(155, Bt(2) + Bt(2) + Bt(2) + I(2000));
  EXPECT_EQ(t.DicePhase, 2);
  t.MouseMove(285, 180);
  EXPECT_EQ(t.Areas[0].Hover, 0) << "hover only while betting";
  Frames(3000);
  ASSERT_EQ(t.DicePhase, 3);
  t.AgainAnswer(true);
  EXPECT_EQ(t.DicePhase, 0);
  EXPECT_EQ(t.Areas[0].Bet, 0);
  EXPECT_EQ(t.Areas[0].LastBet, 1000) << "kept for the rebet";
  EXPECT_EQ(t.RebetUsed, 0);
  Frames(2000);
  ASSERT_EQ(t.DicePhase, 1);
  // With 2000 money the 1000 goes first; then 2000 is more than the 1000
  // left and is skipped.
  Press(0, 320, 410);
  EXPECT_EQ(t.Areas[0].Bet, 1000);
  EXPECT_EQ(t.Areas[1].Bet, 0);
  EXPECT_EQ(role.Money, 1000u);
  EXPECT_EQ(t.TotalBet, 1000);

  // After a bet by hand the rebet does nothing.
  Press(0, 130, 410);
  Drain();
  Send(155, Bt(1) + Bt(2) + Bt(3) + I(5000));
  Frames(3000);
  t.AgainAnswer(true);
  Frames(2000);
  // One bet by hand is enough to block the rebet for this game. Only these 100 are taken from the
  // 5000, which leaves 4900.
  Bet(t, 492, 180, 100);
  Press(0, 320, 410);
  EXPECT_EQ(t.Areas[0].Bet, 0);
  EXPECT_EQ(t.Areas[3].Bet, 100);
  EXPECT_EQ(role.Money, 4900u);
}

// ---- the dice of a group ----

class TeamDiceCases : public HouseDiceCases {
 protected:
  // Puts the test's own group table in place of the global one and remembers the old one. In the
  // destructor the dice tables go first, then the groups, and the old pointer returns last.
  TeamDiceCases() {
    savedGroups = GroupTable;
    GroupTable = &groups;
  }
  ~TeamDiceCases() override {
    FreeDiceTables();
    groups.Clear();
    GroupTable = savedGroups;
  }
  // The own character in a group of four (friend, own, 70009, 70010 or the
  // own leading).
  VRN_MultiDiceHandle& Group(bool ownLeads) {
    const int32_t leader = ownLeads ? kOwnId : kFriendId;
    groups.AddGroup(leader, "p");
    if (ownLeads) {
      groups.JoinGroup(leader, Man(kFriendId));
    } else {
      groups.JoinGroup(leader, Own());
    }
    groups.JoinGroup(leader, Man(70009));
    groups.JoinGroup(leader, Man(70010));
    Own().GroupLeader = ownLeads ? 1 : 0;
    Send(154, Bt(3));
    EXPECT_NE(TeamDiceGame, nullptr);
    Drain();
    return *TeamDiceGame;
  }
  void TeamFrames(uint32_t ms) {
    // The table can be closed by a message or by itself, so the pointer is tested before each
    // frame.
    for (uint32_t t = 0; t < ms && TeamDiceGame != nullptr; t += 20) {
      FrameNow += 20;
      TeamDiceGame->Render(frame);
    }
  }
  Tgk_GroupManager groups;
  Tgk_GroupManager* savedGroups = nullptr;
};

TEST_F(TeamDiceCases, MembersLeavingAndTheLeaderLeaving) {
  VRN_MultiDiceHandle& t = Group(false);
  ASSERT_EQ(t.MemberIds[0], kFriendId);
  const int32_t second = t.MemberIds[2], third = t.MemberIds[3];
  ASSERT_NE(second, 0);
  ASSERT_NE(third, 0);
  // A mark on the last slot. When it turns up one slot lower after the third member leaves, the
  // points have moved together with the ids.
  t.Points[3] = 9;
  Send(171, Bt(2) + I(second));
  EXPECT_EQ(t.MemberIds[2], third) << "the later slots move down";
  EXPECT_EQ(t.Points[2], 9);
  EXPECT_EQ(t.MemberIds[3], 0);
  EXPECT_NE(TeamDiceGame, nullptr);
  // Slot 0 is the leader. When that one leaves, the table closes for everyone and the scene
  // returns to its ordinary kind.
  Send(171, Bt(2) + I(kFriendId));
  EXPECT_EQ(TeamDiceGame, nullptr);
  EXPECT_EQ(LastNotice(), "队长结束赌局");
  EXPECT_EQ(scene.SceneKind, 1);
  EXPECT_TRUE(Drain().empty()) << "the server closed it: nothing is sent";
}

TEST_F(TeamDiceCases, TheServersStakeChangesTurnsAndThrows) {
  role.Money = 5000;
  VRN_MultiDiceHandle& t = Group(true);
  Send(171, Bt(10) + Bt(0) + I(700));
  EXPECT_EQ(LastNotice(), "已有人确认赌注不可变更赌注");
  EXPECT_EQ(t.Stake, 0);
  Send(171, Bt(10) + Bt(1) + I(700));
  EXPECT_EQ(t.Stake, 700);
  // The leader's own stake is the only one confirmed so far, so the pot holds one times 700. The
  // refused change before it must not have touched the stake.
  EXPECT_EQ(t.Pot, 700);
  EXPECT_EQ(t.Confirmed[0], 1);
  Send(171, Bt(8));
  EXPECT_EQ(t.TeamState, 4);
  // Emptied so that the notice read next can only come from this press and not from an earlier
  // message.
  log.Notices.clear();
  Press(0, 150, 410);
  EXPECT_EQ(LastNotice(), "赌局已开始");
  // Another player's throw: its points, the animation, then waiting again.
  Send(171, Bt(3) + I(kFriendId) + Bt(2) + Bt(5));
  EXPECT_EQ(t.TeamState, 6);
  const int32_t slot = t.SlotOf(kFriendId);
  ASSERT_GE(slot, 0);
  // The two faces of the message are added up: 2 + 5 = 7.
  EXPECT_EQ(t.Points[static_cast<size_t>(slot)], 7);
  log.Notices.clear();
  Press(0, 150, 410);
  EXPECT_EQ(LastNotice(), "赌局已开始");
  // Enough frames for the throw to end, after which the table waits for the next turn again.
  TeamFrames(800);
  EXPECT_EQ(t.TeamState, 4);
  // The own turn: the throw button throws at once.
  Send(171, Bt(6));
  EXPECT_EQ(t.TeamState, 5);
  Press(0, 350, 410);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string{'\x87', '\x03'}}));
  EXPECT_EQ(t.TeamState, 7);
  // Faces outside 1..6 stop that frame's drawing, nothing worse.
  Send(171, Bt(3) + I(kOwnId) + Bt(9) + Bt(0));
  TeamFrames(100);
  // Unchanged money shows no result text.
  t.MoneyAfter = t.StartMoney;
  t.Confirmed[static_cast<size_t>(t.SlotOf(kOwnId))] = 1;
  t.TeamState = 8;
  EXPECT_EQ(t.ResultText(), "");
  t.StakeAmount(false, 100);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(TeamDiceCases, AMemberCannotStartTheGame) {
  role.Money = 5000;
  VRN_MultiDiceHandle& t = Group(false);
  // The leader's stake brings the table to the state in which a member may confirm. The press at
  // this button then sends the confirmation.
  Send(171, Bt(4) + I(300));
  ASSERT_EQ(t.TeamState, 2);
  Press(0, 150, 410);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string{'\x87', '\x02'}}));
  Send(171, Bt(1) + I(kOwnId));
  ASSERT_EQ(t.TeamState, 3);
  // For a leader this button starts the game in state 3. A member's press must send nothing and
  // leave the state alone.
  Press(0, 350, 410);
  EXPECT_TRUE(Drain().empty()) << "only the leader throws to start";
  EXPECT_EQ(t.TeamState, 3);
}

// ---- the small multi-mode window ----

class SmallWindowCases : public ChatWorld {
 protected:
  // This window asks questions through the shared prompt and the shared confirm box, so both have
  // to be registered before it opens. The destructor closes the window first, while they are still
  // there.
  SmallWindowCases() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    handler.AddForm(&prompt);
    handler.AddForm(&confirm);
  }
  ~SmallWindowCases() override {
    if (SmallWindow != nullptr) SmallWindow->CloseForm();
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    handler.RemoveForm(&confirm);
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  TWyl_NormalForm& Panel(uint8_t mode, const ElixirStatus& s) {
    TWyl_NormalForm* w = OpenElixirPanel(mode);
    // Mode 3 shows the short information and the other mode the details. Both go through the same
    // opening call, which decides the window's place and size by the mode.
    if (mode == 3)
      w->ShowElixirInfo(s);
    else
      w->ShowElixirDetails(s);
    return *w;
  }
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
};

TEST_F(SmallWindowCases, TheQuestionsRewardGrowsWithItsNumber) {
  TWyl_NormalForm w(1);
  EXPECT_EQ(w.Left, 160);
  EXPECT_EQ(w.Top, 20);
  EXPECT_EQ(w.Width, 480);
  EXPECT_EQ(w.Height, 133);
  EXPECT_FALSE(w.CloseButton != nullptr && w.CloseButton->Visible) << "the banner has no close button";
  // The reward steps up after question 10 and again after 20, both sides of which are listed. From
  // 26 on each question has its own value: 100, then 20 more each up to 160, and 200 for the last.
  const struct {
    uint16_t number;
    int points;
  } cases[] = {{1, 20},  {10, 20},  {11, 40},  {20, 40},  {21, 60},  {25, 60},
               {26, 100}, {27, 120}, {28, 140}, {29, 160}, {30, 200}};
  for (const auto& c : cases) {
    w.SetQuestionHeader(c.number, 0);
    EXPECT_EQ(w.QuestionHeader(), "第" + std::to_string(c.number) + "题");
    const std::string p = std::to_string(c.points);
    EXPECT_EQ(w.RewardText(), "江湖历练:" + p + " 实战经验:" + p) << c.number;
  }
}

TEST_F(SmallWindowCases, EachModeHasItsPlace) {
  const struct {
    uint8_t mode;
    int32_t left, top, width, height;
  } cases[] = {{2, 150, 30, 523, 458}, {3, 199, 190, 401, 260}, {4, 149, 150, 450, 300}};
  for (const auto& c : cases) {
    TWyl_NormalForm w(c.mode);
    EXPECT_EQ(w.Left, c.left) << int(c.mode);
    EXPECT_EQ(w.Top, c.top) << int(c.mode);
    EXPECT_EQ(w.Width, c.width) << int(c.mode);
    EXPECT_EQ(w.Height, c.height) << int(c.mode);
  }
  const struct {
    int32_t set;
    std::array<uint16_t, 8> items;
  } sets[] = {{1, {34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787}},
              {3, {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826}}};
  for (const auto& c : sets) {
    TWyl_NormalForm w(2);
    w.ShowItemSet(c.set);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(w.ItemShown(i), c.items[i]) << c.set << " slot " << i;
  }
  TWyl_NormalForm full(4);
  const char* hints[] = {"修炼内丹等级", "存蓄内丹值", "聚集内劲效果", "卸除内劲效果", "使用定性珠强化", "使用菩提珠强化"};
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_NE(full.Buttons[i], nullptr) << i;
    EXPECT_EQ(full.Buttons[i]->Hint, hints[i]) << i;
    // Tags count from 1, so ButtonClick(1) belongs to the first hint. The other tests call
    // ButtonClick with these numbers.
    EXPECT_EQ(full.Buttons[i]->Tag, static_cast<int32_t>(i + 1)) << i;
  }
  EXPECT_EQ(full.Buttons[4]->Left, 50);
  EXPECT_EQ(full.Buttons[4]->Top, 250);
  EXPECT_EQ(full.Buttons[3]->Left, 323);
  EXPECT_EQ(full.Buttons[3]->Top, 250);
}

TEST_F(SmallWindowCases, ElixirLinesByElement) {
  const char* names[] = {"无", "金", "木", "土", "水", "火"};
  for (uint8_t e = 0; e <= 5; ++e) {
    ElixirStatus s;
    s.Element = e;
    // The level is kept in hundredths: 1000 is level 10 with 0 percent of the next.
    s.LevelValue = 1000;
    s.EffectPercent = 7;
    s.Value = 0;
    TWyl_NormalForm& w = Panel(3, s);
    ASSERT_EQ(w.InfoLines.size(), 4u);
    EXPECT_EQ(w.InfoLines[0].Text, std::string("内丹属性:") + names[e]);
    EXPECT_EQ(w.InfoLines[1].Text, "内丹等级:10级0%");
    EXPECT_EQ(w.InfoLines[2].Text, "内丹效果:增加攻击威力7%");
    // Each element has its own item picture, counted on from 37308, so element 1 shows 37309 and
    // element 5 shows 37313. Without an element no item is shown.
    EXPECT_EQ(w.ItemShown(0), e == 0 ? 0 : 37308 + e) << int(e);
  }
}

TEST_F(SmallWindowCases, ElixirLimitsRefuseWithTheirNotices) {
  ElixirStatus s;
  // Both values stand at their limits. The refusals for the limit come although the player has
  // points to spend, so the limit and not the points must be the reason.
  s.LevelValue = 1000;
  s.Value = 5000000;
  role.KnowledgePoints = 50;
  role.LearningPoints = 50;
  TWyl_NormalForm* w = &Panel(4, s);
  w->ButtonClick(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"等级已达上限"});
  w->ButtonClick(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"内丹值已满"});
  // Below the limit now, so the missing points become the reason for the refusal. Only when both
  // are in order does the prompt open, and nothing is sent until it is answered.
  w->Elixir.Value = 10;
  role.LearningPoints = 0;
  w->ButtonClick(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"学点不足"});
  role.LearningPoints = 50;
  w->ButtonClick(2);
  EXPECT_EQ(prompt.Prompt, "请输入要转换的学点数");
  EXPECT_TRUE(Sent().empty());
  // The second bead: asked, then sent with its id.
  InventoryPage& p = role.Pages[2];
  // The bead has to lie in the inventory for the button to ask at all. Its id goes out with the
  // request, low byte first.
  p.Entries[0] = InventoryEntry{37535, 7, 3, 1, 0, 0};
  p.Length = p.Count = 1;
  w->ButtonClick(6);
  EXPECT_EQ(confirm.Question, "是否要用菩提珠精化");
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{CBytes({49, 175, 8}) + CLe(37535, 2)});
  // Gathered: gathering again does nothing and the panel stays.
  w->Elixir.Gathered = 1;
  w->ButtonClick(3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(SmallWindow, w);
}

// ---- the zodiac guessing game ----

class ZodiacCases : public ChatWorld {
 protected:
  // A test may have made either window or none, hence the checks. Each is taken off the handler
  // before it is deleted, so the handler doesn't keep a pointer to freed memory.
  ~ZodiacCases() override {
    if (ZodiacChooser != nullptr) {
      handler.RemoveForm(ZodiacChooser);
      delete ZodiacChooser;
      ZodiacChooser = nullptr;
    }
    if (ZodiacDraw != nullptr) {
      handler.RemoveForm(ZodiacDraw);
      delete ZodiacDraw;
      ZodiacDraw = nullptr;
    }
    handler.ApplyDeferred();
  }
};

TEST_F(ZodiacCases, RegisteredSignsAndDrawsOutsideTheTwelve) {
  stage->DispatchMessage(169, CBytes({212, 1, 5}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"签注:祥『龙』献瑞"});
  stage->DispatchMessage(169, CBytes({212, 1, 0}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"签注失败或没有签注"});
  // Signs run from 1 to 12; these are the neighbours of that range and the largest byte. Such a
  // draw must neither start the animation nor tell a result.
  for (int sign : {0, 13, 255}) {
    stage->DispatchMessage(169, CBytes({212, 2, sign}));
    EXPECT_TRUE(ZodiacDraw == nullptr || ZodiacDraw->StartMark == 0) << sign;
    EXPECT_TRUE(Notices().empty()) << sign;
  }
}

TEST_F(ZodiacCases, TheAnimatedDrawRevealsAfterThreeSecondsAndClosesAfterSix) {
  settings.LottoAnimation = 1;
  stage->DispatchMessage(169, CBytes({212, 2, 12}));
  ASSERT_NE(ZodiacDraw, nullptr);
  TWyl_BallForm& d = *ZodiacDraw;
  handler.ApplyDeferred();
  EXPECT_EQ(d.Sign, 12);
  EXPECT_EQ(d.Left, 0);
  EXPECT_EQ(d.Top, 0);
  EXPECT_EQ(d.Width, 800);
  EXPECT_EQ(d.Height, 101);
  EXPECT_EQ(d.ShownBall, d.LuckyBall);
  // Exactly 3000 ms is still too early, as the test is for more than that. One millisecond later
  // the ball turns over.
  FrameNow += 3000;
  d.Render(handler);
  EXPECT_NE(d.StartMark, 0u) << "not more than 3000 ms yet";
  FrameNow += 1;
  d.Render(handler);
  EXPECT_EQ(d.StartMark, 0u);
  EXPECT_EQ(d.ShownBall, d.BallBack);
  EXPECT_TRUE(Notices().empty()) << "with the animation the sign is not told as a notice";
  // The second wait is counted from the reveal and has the same length, so the window closes about
  // six seconds after the draw.
  FrameNow += 3001;
  d.Render(handler);
  handler.ApplyDeferred();
  EXPECT_EQ(d.RevealMark, 0u);
  EXPECT_FALSE(d.Visible);
  // A winner hears of the prize at the reveal, once.
  stage->DispatchMessage(169, CBytes({212, 3}));
  stage->DispatchMessage(169, CBytes({212, 2, 1}));
  FrameNow += 3001;
  ZodiacDraw->Render(handler);
  const std::vector<std::string> notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].rfind("恭喜获得", 0), 0u) << notices[0];
  // The same draw as before, but without the winner message in front of it. Had the flag survived
  // the first reveal, the prize would be told a second time.
  stage->DispatchMessage(169, CBytes({212, 2, 1}));
  FrameNow += 3001;
  ZodiacDraw->Render(handler);
  EXPECT_TRUE(Notices().empty()) << "the winner flag was cleared";
}

TEST_F(ZodiacCases, TheChooserCancelsWithoutSendingAndRowsFollowTheScroller) {
  OpenZodiacChooser();
  ASSERT_NE(ZodiacChooser, nullptr);
  TWyl_SelBallForm* w = ZodiacChooser;
  EXPECT_EQ(w->Left, 280);
  EXPECT_EQ(w->Top, 50);
  EXPECT_EQ(w->Width, 300);
  EXPECT_EQ(w->Height, 400);
  // The rows begin 85 px below the window's top and are 30 px high: 90 falls into row 0 and 85 +
  // 210 + 5 = 300 into row 7, the last one shown.
  EXPECT_EQ(w->RowAt(w->Left + 80, w->Top + 90), 0);
  EXPECT_EQ(w->RowAt(w->Left + 80, w->Top + 85 + 30 * 7 + 5), 7);
  EXPECT_EQ(w->RowAt(w->Left + 60, w->Top + 90), -1) << "left of the rows";
  EXPECT_EQ(w->RowAt(w->Left + 215, w->Top + 90), -1) << "right of the rows";
  // The down button four times (a bare position change moves the scroller by
  // pages; the row range follows the thumb's update).
  for (int i = 0; i < 4; ++i) w->Scroller->DownButton->OnClick();
  // Twelve signs with eight rows in view leave four positions to scroll. After that the row at the
  // top is number 4 and the one at the bottom number 11.
  ASSERT_EQ(w->Scroller->MaxPosition, 4);
  ASSERT_EQ(w->Scroller->Position, 4);
  EXPECT_EQ(w->RowAt(w->Left + 80, w->Top + 90), 4) << "scrolled down: the first row shown is the fifth sign";
  EXPECT_EQ(w->RowAt(w->Left + 80, w->Top + 85 + 30 * 7 + 5), 11);
  w->MouseDown(0, w->Left + 80, w->Top + 90);
  w->Render(handler);
  w->MouseDown(0, w->Left + 80, w->Top + 90);
  EXPECT_EQ(w->SelectedRow, 4);
  w->RequestClose();  // the cancel and close buttons
  // The close runs 250 ms after the request and needs more than that, so this frame must leave the
  // window in place and the next one removes it.
  FrameNow += 250;
  w->Render(handler);
  EXPECT_EQ(ZodiacChooser, w) << "250 ms is not more than 250";
  FrameNow += 1;
  w->Render(handler);
  EXPECT_EQ(ZodiacChooser, nullptr);
  EXPECT_TRUE(Sent().empty()) << "cancelling registers nothing";
  handler.ApplyDeferred();
}

// ---- more of the lotto and the card table ----

TEST_F(LottoPurchaseCases, TheComputerPickAsksForTheCountAndClearsTheList) {
  PickMany(0, {1, 2, 3, 4, 5, 6});
  w->ListClick();
  ASSERT_EQ(w->GroupList->Count, 1);
  w->ComputerPickClick();
  EXPECT_EQ(prompt.Prompt, "请输入要购买的张数(一张2000元),每一期上限为1000组");
  // Asking for the count already clears the list and switches the mode, before the player has
  // answered the prompt.
  EXPECT_EQ(w->GroupList->Count, 0);
  EXPECT_EQ(w->Mode, ComputerPick);
  EXPECT_FALSE(w->ListButton->Visible);
  EXPECT_FALSE(w->BuyButton->Visible);
}

TEST_F(LottoClaimCases, TheDrawTakesItsTimeAndClosesThreeSecondsAfterTheLastBall) {
  OpenLottoPurchase()->CurrentPeriod = 7;
  stage->DispatchMessage(151, CBytes({37, 4}) + CLe(7, 2) + CBytes({3, 7, 12, 25, 31, 49, 18}));
  ASSERT_NE(LottoDrawWindow, nullptr);
  const uint32_t start = FrameNow;
  // One frame of the draw on the test clock. The deferred changes are applied each time, because
  // the window hides itself through them at the end.
  const auto frame = [&] {
    FrameNow += 20;
    LottoDrawWindow->Render(handler);
    handler.ApplyDeferred();
  };
  // The machine turns 15 steps of 150 ms, then the ball rolls about 375 px
  // at 130 px a second: the first number shows after about five seconds.
  while (FrameNow - start < 4500) frame();
  // 15 steps of 150 ms take 2250 ms and rolling 375 px at 130 px a second about 2900 ms, some 5100
  // in all. The limits of 4500 and 6500 stand on either side of that.
  EXPECT_EQ(LottoDrawWindow->ShownNumbers[0], 0) << "too early for the first ball";
  while (FrameNow - start < 6500 && LottoDrawWindow->ShownNumbers[0] == 0) frame();
  EXPECT_EQ(LottoDrawWindow->ShownNumbers[0], 3);
  EXPECT_EQ(LottoDrawWindow->ShownNumbers[1], 0);
  // The special number comes last.
  while (FrameNow - start < 80000 && LottoDrawWindow->Finished == 0) {
    frame();
    // Checked in every frame, so the special number can't appear even briefly before the sixth.
    if (LottoDrawWindow->ShownNumbers[6] != 0) {
      EXPECT_NE(LottoDrawWindow->ShownNumbers[5], 0);
    }
  }
  ASSERT_EQ(LottoDrawWindow->Finished, 1);
  EXPECT_GT(FrameNow - start, 30000u) << "seven balls of several seconds each";
  EXPECT_EQ(LottoDrawWindow->ShownNumbers, (LottoDraw{3, 7, 12, 25, 31, 49, 18}));
  // Emptied before the wait, since the result must be printed when the window closes and not when
  // the last ball lands.
  log->RawLines.clear();
  while (FrameNow - LottoDrawWindow->FinishTime + 20 <= 3000) frame();
  EXPECT_TRUE(LottoDrawWindow->Visible) << "3000 ms after the last ball it still shows";
  EXPECT_TRUE(log->RawLines.empty());
  // The loop above stops at the last frame that is not more than 3000 ms after the end. This frame
  // crosses the limit and closes the window.
  frame();
  EXPECT_FALSE(LottoDrawWindow->Visible);
  ASSERT_EQ(log->RawLines.size(), 2u);
  EXPECT_EQ(log->RawLines[0], "乐透讯息:第7期乐透彩开奖结果");
}

TEST_F(CardTableCases, AnotherTurnMessageDoesNotRestartARunningCountdown) {
  TWyl_Poker& g = SitDown();
  ASSERT_TRUE(Send184(200, B(2)));
  Hand(g, {5, 18});
  ASSERT_TRUE(Send184(203, I32(kOwnId)));
  ASSERT_EQ(g.Countdown->Running, 1);
  EXPECT_EQ(g.Countdown->Value, 20);
  // Lets several seconds of the 20 run off, so a countdown that is started again would show by
  // jumping back to 20.
  Frames(5100);
  const int32_t left = g.Countdown->Value;
  EXPECT_LT(left, 20);
  ASSERT_TRUE(Send184(203, I32(kOwnId)));
  EXPECT_EQ(g.Countdown->Value, left);
  // A play of the own seat stops it.
  ASSERT_TRUE(Send184(205, I32(kOwnId) + B(1) + B(0) + B(3) + B(1) + B(5)));
  EXPECT_EQ(g.Countdown->Running, 0);
}

TEST_F(LottoClaimCases, TheCurrentDrawClosesTheClaimWindowAndThenItMayClaim) {
  TB_Num_Gift_Form& w = Claim(5, false);
  (void)w;
  // Without the animation the message closes sales and the claim window at once, with no draw to
  // wait for.
  settings.LottoAnimation = 0;
  stage->DispatchMessage(151, CBytes({37, 4}) + CLe(5, 2) + CBytes({1, 2, 3, 4, 5, 6, 7}));
  handler.ApplyDeferred();
  EXPECT_EQ(LottoPrizeWindow, nullptr) << "the draw of the current period closes it";
  EXPECT_EQ(LottoPurchaseWindow->SalesClosed, 1);
  // Reopened with sales closed, the current period can be claimed.
  ShowLottoPrize();
  ASSERT_NE(LottoPrizeWindow, nullptr);
  // The same period was still on sale before the draw. With sales closed the click passes and
  // opens the chooser for the kind to claim.
  LottoPrizeWindow->PeriodBox->SetText("5");
  LottoPrizeWindow->ClaimClick();
  EXPECT_TRUE(Notices().empty());
  ASSERT_NE(SharedChooser, nullptr);
  EXPECT_TRUE(SharedChooser->Visible);
}

TEST_F(CardTableCases, PlaysAndPassesOfOtherSeats) {
  TWyl_Poker& g = SitDown();
  ASSERT_TRUE(Send184(200, B(2)));
  // Seat 2 (third) plays a pair of nines.
  ASSERT_TRUE(Send184(205, I32(kThirdId) + B(2) + B(0) + B(7) + B(3) + B(9) + B(35)));
  // The seat played 9 and 35, the nines of clubs and hearts, so two of its 13 cards are gone. The
  // table takes order 7, the nine counted from the three as 1, and suit 3 from the hearts card.
  EXPECT_EQ(g.LastPlaySeat, 2);
  EXPECT_EQ(g.Hands[1].LastPlay, (std::vector<uint8_t>{9, 35}));
  EXPECT_EQ(g.Hands[1].HandCount, 11);
  EXPECT_EQ(g.TableKind, 2);
  EXPECT_EQ(g.TableRank, 7);
  EXPECT_EQ(g.TableSuit, 3);
  EXPECT_EQ(g.BigPlayShown, 1);
  // Each play and each pass of another seat is answered with 4 after the token.
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 4})});
  // Its pass: the pass mark at its seat, its last play cleared, the table kept.
  ASSERT_TRUE(Send184(205, I32(kThirdId) + B(7) + B(0) + B(0) + B(0)));
  // A pass clears what the seat had lying there, but the table's kind and the last player stay,
  // because the next play still has to beat the pair.
  EXPECT_TRUE(g.Hands[1].LastPlay.empty());
  EXPECT_TRUE(TableEmotionPanel->Showing(2, 9));
  EXPECT_EQ(g.TableKind, 2);
  EXPECT_EQ(g.LastPlayer, kThirdId) << "a pass is no play";
  EXPECT_EQ(g.Hands[1].HandCount, 11);
  EXPECT_EQ(Drain(), std::vector<std::string>{Req(190, {kToken, 4})});
  Frames(1100);
  EXPECT_EQ(g.BigPlayShown, 0) << "the large play goes after a second";
}

TEST_F(SharkRaceCases, BitesWaitForTheVictimAndBranchesDriftInSceneOne) {
  TWyl_SharkRace r;
  Field(r);
  r.HandleMessage(32, RaceProgress(8, 40, 1, 100) + RaceProgress(7, 50, 1, 300) + RaceProgress(9, 45, 1, 100));
  ASSERT_EQ(r.Phase, 3);
  ASSERT_EQ(r.Scene, 1);
  r.HandleMessage(36, CLe(8, 4));
  ASSERT_EQ(r.AttackedIndex, 0);
  // The bite waits until the victim has swum past x 375. It is halted and placed by hand on both
  // sides of that line, so the update can't move it across by itself.
  r.RacerSprites[0]->X = 500;
  r.RacerSprites[0]->Halted = 1;
  FrameNow += 20;
  r.Update(0, 0);
  EXPECT_EQ(r.AttackedIndex, 0) << "not yet past x 375";
  r.RacerSprites[0]->X = 300;
  FrameNow += 20;
  r.Update(0, 0);
  EXPECT_EQ(r.AttackedIndex, -1);
  EXPECT_EQ(r.HitAnims[0]->Active, 1);
  // Four seconds of frames. The branches come by chance, so only their number above zero and the
  // range of their values can be tested.
  for (int i = 0; i < 200; ++i) {
    FrameNow += 20;
    r.Update(0, 0);
  }
  int shown = 0;
  for (const auto& b : r.Branches) {
    if (!b->Visible) continue;
    ++shown;
    ASSERT_TRUE(b->Kind == 2 || b->Kind == 3) << int(b->Kind);
    // The two kinds are the same picture turned: 113 by 40 lying and 40 by 113 standing. The
    // highest allowed place depends on the height, so a standing one starts at 292 - 5 = 287 - or
    // above - in whole terms below 45 + 355 - 113.
    EXPECT_EQ(b->Width, b->Kind == 2 ? 113 : 40);
    EXPECT_EQ(b->Height, b->Kind == 2 ? 40 : 113);
    EXPECT_GE(b->PosY, 45);
    EXPECT_LT(b->PosY, 45 + 355 - b->Height);
    EXPECT_EQ(b->Speed, 1);
  }
  EXPECT_GT(shown, 0) << "in four seconds of scene 1 some branch drifts";
}

TEST_F(LottoPurchaseCases, WheelsAtTheWorkersThreshold) {
  struct Case {
    const char* what;
    uint8_t mode;
    int first, second, priority, excluded;  // counts of numbers picked
    const char* useCount;
    const char* count;
    bool worker;
  };
  // The groups by formula: C(12, 2) x C(6, 4) = 66 x 15 = 990, C(2, 2) x C(14, 4) = 1001, the
  // smart wheel with 14 others again C(14, 4) = 1001, with 10 others C(10, 3) = 120, and with one
  // priority number C(48, 5) = 1712304. The switch to the worker lies between 990 and 1001.
  const Case cases[] = {
      {"combination of 990 groups at once", ComboWheel, 12, 6, 0, 0, "2", "990", false},
      {"combination of 1001 groups by the worker", ComboWheel, 2, 14, 0, 0, "2", "1001", true},
      {"smart wheel of 1001 groups by the worker", SmartWheel, 0, 0, 2, 33, "1", "1001", true},
      {"smart wheel of 120 groups at once", SmartWheel, 0, 0, 3, 36, "1", "120", false},
      {"one priority number and 48 others", SmartWheel, 0, 0, 1, 0, "1", "1712304", true},
  };
  for (const Case& c : cases) {
    w->TabClick(c.mode);
    // One counter runs through all the lists, so no number is used twice. A repeated one would be
    // moved from one list to the other and change the count.
    int n = 1;
    for (int i = 0; i < c.first; ++i) w->SetSlotNumber(i, static_cast<uint8_t>(n++));
    for (int i = 0; i < c.second; ++i) w->SetSlotNumber(50 + i, static_cast<uint8_t>(n++));
    for (int i = 0; i < c.priority; ++i) w->SetSlotNumber(100 + i, static_cast<uint8_t>(n++));
    for (int i = 0; i < c.excluded; ++i) w->SetSlotNumber(i, static_cast<uint8_t>(n++));
    w->UseCountBox->SetText(c.useCount);
    w->ListClick();
    EXPECT_TRUE(Notices().empty()) << c.what;
    EXPECT_EQ(w->CountText(), c.count) << c.what;
    EXPECT_EQ(w->Worker != nullptr, c.worker) << c.what;
    if (!c.worker) {
      // Without a worker the lines are all there when the click returns, so the count shown must
      // equal the lines in the list.
      EXPECT_EQ(w->CountText(), std::to_string(w->GroupList->Count)) << c.what;
    }
    // Ends the run before the next row. The last wheel has over 1.7 million groups, which would
    // otherwise go on while the fixture is taken down.
    w->StopClick();
  }
}

TEST_F(LottoClaimCases, FirstPrizeWinnersSkipEmptyRecords) {
  TB_Num_Gift_Form& w = Claim(1, true);
  stage->DispatchMessage(151, CBytes({36}) + CLe(1, 2) + CLe(1, 2) + CBytes({5, 6, 7, 8, 9, 10, 11}) +
                                  Counts(2, 0, 0, 0, 0));
  w.PeriodBox->SetText("1");
  w.QueryClick();
  // Ten records of 19 bytes. All zero at first, so a record that isn't filled has a name length of
  // 0.
  std::string winners(190, '\0');
  // Byte 0 is the length of the name, the name begins at byte 1, and bytes 17 and 18 hold the
  // groups with the low byte first: 300 is stored as 0x2C, 0x01. A name may take 16 bytes before
  // it would run into the groups.
  const auto put = [&](size_t record, const std::string& name, uint16_t groups) {
    winners[19 * record] = static_cast<char>(name.size());
    winners.replace(19 * record + 1, name.size(), name);
    winners[19 * record + 17] = static_cast<char>(groups & 0xFF);
    winners[19 * record + 18] = static_cast<char>(groups >> 8);
  };
  // Record 1 is left empty between the two winners. The list must skip it and go on to Bo instead
  // of ending there.
  put(0, "Ann", 300);
  put(2, "Bo", 1);
  Record(1, 6, 0, winners);
  EXPECT_EQ(ListLines(*w.List),
            (std::vector<std::string>{"第1期的开奖号码：", "05,06,07,08,09,10,特别号:11", "", "第1期所有玩家中奖总组数：",
                                      "头奖：共2组_", "由Ann获得300组_", "由Bo获得1组_", "二奖：共0组_", "三奖：共0组_",
                                      "四奖：共0组_", "普奖：共0组_", ""}));
}

}  // namespace
