// Cases for the option list's own behaviour and for the answers of the
// lists shown in it: what a reset restores and keeps, how the close flags
// and the scroll position reach the callbacks, the item hovers, and the
// faction lists whose rows are taken by their callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_lists_fixture.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/mir_childmanager.h"
#include "net/key_schedule.h"
#include "res/frame_now.h"
#include "ui/item_info_hook.h"
#include "ui/choice_popup.h"
#include "windows/choice_answers.h"
#include "windows/gk_iteminfoform.h"
#include "windows/tev_store.h"
#include "windows/list_popups.h"
#include "windows/list_popups_rows.h"
#include "windows/option_list_answers.h"

namespace {

// These cases check the option list as a shared window: lists are built by SetBounds, filled with
// rows, opened by ShowList and answered through callbacks. SetBounds has to come first, because it
// clears rows, callbacks and flags. Clicks and hover lines count from 0 at the top of the screen,
// while chosen rows reach the callbacks counted from 1 over the whole list. Later cases drive real
// menus through the same list, answer the questions they open, and compare the requests and
// notices. State shared by the windows sits in globals, which the fixtures point at their own
// members and clear again.
class OptionListCases : public ChoiceListWorld {
 protected:
  OptionListCases() {
    ItemInfoPopup = &popup;
  }
  ~OptionListCases() override {
    // The global is cleared before the pop-up member goes away, and the list is closed while the
    // vectors its callbacks write to still exist.
    ItemInfoPopup = nullptr;
    list.CloseList();
  }
  // A scrolling list of n rows "row<i>" at (100, 50), 260 x 350.
  void Scrolling(int32_t n) {
    list.SetBounds(100, 50, 260, 350);
    for (int32_t i = 0; i < n; ++i) list.AddRow("row" + std::to_string(i));
    // Besides the row, the callbacks note whether the list was still open when they ran, which is
    // how the tests tell closing before the call from closing after it.
    list.OnChoose = [this](void*, int32_t row) { chosen.push_back({row, list.Showing}); };
    list.OnRightChoose = [this](void*, int32_t row) { rightChosen.push_back({row, list.Showing}); };
    list.ShowList(2);
  }
  void HoverFrame(int32_t line) {
    const Rect box = list.PickBox(line);
    handler.MouseX = box.left + 1;
    handler.MouseY = box.top + 1;
    // The mouse is tested against the rows during Render, so placing it is not enough; each call
    // stands for one drawn frame.
    list.Render(handler);
  }
  void HoverNowhere() {
    // The list starts at (100, 50), so this point lies outside it.
    handler.MouseX = 1;
    handler.MouseY = 1;
    list.Render(handler);
  }

  Tgk_ItemInfoForm popup;
  std::vector<std::pair<int32_t, bool>> chosen, rightChosen;  // row, showing at the call
};

TEST_F(OptionListCases, BoundsResetTheLayoutAndKeepWhatTheNextListInherits) {
  // The fields below get values that differ from their defaults, so that each one shows whether
  // the second SetBounds restored or kept it.
  list.SetBounds(10, 20, 300, 300);
  list.BigCaption = true;
  list.RowColor = 5;
  list.CaptionColor = 6;
  list.RowsTop = 7;
  list.RowLeft = 9;
  list.Caption = "c";
  list.Header1 = "h1";
  list.Header2 = "h2";
  list.CaptionTop = 1;
  list.Header1Top = 2;
  list.Header2Top = 3;
  list.HoverHighlight = false;
  list.CloseOnChoose = list.CloseOnRightChoose = false;
  list.OnChoose = [](void*, int32_t) {};
  list.OnRightChoose = [](void*, int32_t) {};
  list.OnHover = [](void*, int32_t) {};
  list.HoverRow = 4;
  list.Context = 11;
  list.AddRow("abc");
  list.RowValues = {1};
  list.RowValues2 = {2};
  list.RowValues3 = {3};
  list.RowNames = {"n"};
  // Kept across a reset.
  list.PictureKey = "pic9";
  list.Context2 = 12;
  list.Context3 = 13;
  list.Context4 = 14;
  list.Header1Left = 21;
  list.Header2Left = 22;
  list.Header1Color = 23;
  list.Header2Color = 24;
  list.RowItemIds[0] = 77;
  list.RowSlots[0].ItemId = 78;
  list.EntryPairs[0] = {"a", "b"};
  list.PendingText = "p";
  list.RowIds3 = {1, 2, 3};

  list.SetBounds(40, 50, 260, 350);
  EXPECT_EQ(list.Left, 40);
  EXPECT_EQ(list.Width, 260);
  EXPECT_FALSE(list.BigCaption);
  EXPECT_EQ(list.RowColor, 31);
  EXPECT_EQ(list.CaptionColor, 31);
  EXPECT_EQ(list.RowsTop, 0);
  EXPECT_EQ(list.RowLeft, 0);
  EXPECT_TRUE(list.Caption.empty() && list.Header1.empty() && list.Header2.empty());
  EXPECT_EQ(list.CaptionTop, 30);
  EXPECT_EQ(list.Header1Top, 65);
  EXPECT_EQ(list.Header2Top, 65);
  EXPECT_TRUE(list.HoverHighlight);
  EXPECT_TRUE(list.CloseOnChoose);
  EXPECT_TRUE(list.CloseOnRightChoose);
  EXPECT_FALSE(list.OnChoose);
  EXPECT_FALSE(list.OnRightChoose);
  EXPECT_FALSE(list.OnHover);
  EXPECT_EQ(list.HoverRow, -1);
  EXPECT_EQ(list.Context, 0);
  EXPECT_TRUE(list.Rows.empty());
  EXPECT_TRUE(list.RowX.empty());
  EXPECT_TRUE(list.RowValues.empty() && list.RowValues2.empty() && list.RowValues3.empty());
  EXPECT_TRUE(list.RowNames.empty());
  // The close button and the scroll bar follow the new width and height.
  EXPECT_EQ(list.CloseButton->Left, 260 - 23);
  EXPECT_EQ(list.ScrollBar->Left, 260 - 23);
  EXPECT_EQ(list.ScrollBar->Height, 350 - 87);

  // From here on the values outlive the reset. Code that builds a new list must set the ones it
  // uses, or it takes over those of the list before: Context is back at 0, but Context2 is still
  // 12.
  EXPECT_EQ(list.PictureKey, "pic9");
  EXPECT_EQ(list.Context2, 12);
  EXPECT_EQ(list.Context3, 13);
  EXPECT_EQ(list.Context4, 14);
  EXPECT_EQ(list.Header1Left, 21);
  EXPECT_EQ(list.Header2Left, 22);
  EXPECT_EQ(list.Header1Color, 23);
  EXPECT_EQ(list.Header2Color, 24);
  EXPECT_EQ(list.RowItemIds[0], 77);
  EXPECT_EQ(list.RowSlots[0].ItemId, 78);
  EXPECT_EQ(list.EntryPairs[0].second, "b");
  EXPECT_EQ(list.PendingText, "p");
  EXPECT_EQ(list.RowIds3[2], 3);
}

TEST_F(OptionListCases, AddsKeepTheRowLengthAndObject) {
  list.SetBounds(0, 0, 260, 350);
  int object = 0;
  list.AddRow("\xB0\xA1xy");  // a double-byte character counts two
  list.AddRowWithObject("q", &object);
  // Until the list is shown, RowX holds the byte length of each row and not a position.
  EXPECT_EQ(list.RowX, (std::vector<int32_t>{4, 1}));
  // AddRow also adds an entry here, which keeps objects and rows at the same index.
  ASSERT_EQ(list.RowObjects.size(), 2u);
  EXPECT_EQ(list.RowObjects[1], &object);
  list.ShowList(1);
  // After showing, the offsets centre each row on its own length.
  EXPECT_EQ(list.RowX, (std::vector<int32_t>{(260 - 32) / 2, (260 - 8) / 2}));
}

TEST_F(OptionListCases, ShowingClearsTheStyleAndHidesTheButtonsClosingKeepsTheRows) {
  list.SetBounds(100, 50, 260, 350);
  list.AddRow("a");
  list.RowValues = {5};
  list.Context = 9;
  // The style and both buttons are switched on beforehand so that the checks after ShowList show
  // them being cleared.
  list.ExtraStyle = 2;
  list.ItemHover = true;
  list.MarkRows = true;
  list.RowMarks[3] = true;
  list.OnChoose = [](void*, int32_t) {};
  list.OkButton->SetVisible(true);
  list.CancelButton->SetVisible(true);
  list.ShowList(1);
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.ExtraStyle, 0);
  EXPECT_FALSE(list.OkButton->Visible);
  EXPECT_FALSE(list.CancelButton->Visible);
  EXPECT_EQ(handler.ModalForm, &list);
  EXPECT_FALSE(list.ScrollBar->Visible);  // fixed lists hide the bar

  list.CloseList();
  EXPECT_FALSE(list.Showing);
  EXPECT_FALSE(list.Visible);
  EXPECT_NE(handler.ModalForm, &list);
  EXPECT_FALSE(list.ItemHover);
  EXPECT_FALSE(list.MarkRows);
  EXPECT_FALSE(list.RowMarks[3]);
  // Rows, values, context and callback must survive the closing, because a callback of a list that
  // closes on choice runs after CloseList and still reads them.
  EXPECT_EQ(list.Rows, std::vector<std::string>{"a"});
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{5});
  EXPECT_EQ(list.Context, 9);
  EXPECT_TRUE(list.OnChoose);
  EXPECT_EQ(list.Mode, 1);  // kept after closing

  // A scrolling list keeps its bar on screen.
  list.SetBounds(100, 50, 260, 350);
  list.AddRow("a");
  list.ShowList(2);
  EXPECT_TRUE(list.ScrollBar->Visible);
  EXPECT_EQ(list.ScrollBar->ItemCount, 1);
}

TEST_F(OptionListCases, AnUnknownModeOnlyShowsTheList) {
  list.SetBounds(100, 50, 260, 350);
  list.AddRow("abc");
  list.ExtraStyle = 1;
  list.OkButton->SetVisible(true);
  list.ShowList(3);
  EXPECT_TRUE(list.Showing);
  EXPECT_TRUE(list.Visible);
  EXPECT_EQ(list.Mode, 3);
  EXPECT_EQ(list.ExtraStyle, 0);
  EXPECT_FALSE(list.OkButton->Visible);
  // "abc" keeps its length 3 in RowX, since the step that turns lengths into offsets is skipped
  // for this mode.
  EXPECT_EQ(list.RowX, std::vector<int32_t>{3}) << "no row layout";
  EXPECT_EQ(list.RowsTop, 0);
  EXPECT_NE(handler.ModalForm, &list);
}

TEST_F(OptionListCases, ScrollButtonSettersReplaceOnlyNonZeroValues) {
  Scrolling(30);
  Tgk_Button& up = *list.ScrollBar->UpButton;
  const int32_t left = up.Left, width = up.Width;
  // A zero stands for "leave as it is", so left and width keep their values and only the other two
  // change. It also means that these setters cannot place a button at 0.
  list.SetScrollUpButton(0, 40, 0, 12, "");
  EXPECT_EQ(up.Left, left);
  EXPECT_EQ(up.Width, width);
  EXPECT_EQ(up.Height, 12);
  Tgk_Button& down = *list.ScrollBar->DownButton;
  const int32_t downTop = down.Top;
  list.SetScrollDownButton(7, 0, 0, 0, "");
  EXPECT_EQ(down.Top, downTop);
}

TEST_F(OptionListCases, CloseFlagsDecideWhetherTheCallbackSeesTheListOpen) {
  struct Case {
    const char* what;
    bool right;
    bool closeFlag;
  };
  for (const Case& c : {Case{"left, closing", false, true}, Case{"left, kept open", false, false},
                        Case{"right, closing", true, true}, Case{"right, kept open", true, false}}) {
    SCOPED_TRACE(c.what);
    chosen.clear();
    rightChosen.clear();
    // The cases that keep the list open leave it showing, so each round starts by closing it.
    list.CloseList();
    // SetBounds turns both close flags on, so the flag of the case is written further down; set
    // before this line it would be lost.
    list.SetBounds(100, 50, 260, 350);
    for (int32_t i = 0; i < 3; ++i) list.AddRow("row" + std::to_string(i));
    list.OnChoose = [this](void*, int32_t row) { chosen.push_back({row, list.Showing}); };
    list.OnRightChoose = [this](void*, int32_t row) { rightChosen.push_back({row, list.Showing}); };
    list.ShowList(1);
    (c.right ? list.CloseOnRightChoose : list.CloseOnChoose) = c.closeFlag;
    if (c.right)
      RightClick(2);
    else
      Click(2);
    const auto& got = c.right ? rightChosen : chosen;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 3);
    EXPECT_EQ(got[0].second, !c.closeFlag);
    EXPECT_EQ(list.Showing, !c.closeFlag);
    EXPECT_EQ(list.ChosenRow, 3);
    // A press of one button must not reach the callback of the other.
    EXPECT_TRUE((c.right ? chosen : rightChosen).empty());
  }
}

TEST_F(OptionListCases, ScrolledPressesChooseTheRowOnScreenAndIgnoreMarks) {
  // The marks are set before the list is built; they must not keep a press from choosing its row.
  list.MarkRows = true;
  list.RowMarks = {true, true, true, true, true, true, true, true, true, true};
  Scrolling(30);
  // Both flags are off so that the list is still open for the second press.
  list.CloseOnChoose = list.CloseOnRightChoose = false;
  list.ScrollBar->StepDown();
  list.ScrollBar->StepDown();
  ASSERT_EQ(list.FirstRowOnScreen(), 2);
  Click(0);
  RightClick(3);
  EXPECT_EQ(chosen, (std::vector<std::pair<int32_t, bool>>{{3, true}}));
  EXPECT_EQ(rightChosen, (std::vector<std::pair<int32_t, bool>>{{6, true}}));
}

TEST_F(OptionListCases, AFixedRowLeftPlacesEveryRowAtTheSameX) {
  list.SetBounds(100, 50, 260, 350);
  list.RowLeft = 30;
  list.AddRow("a");
  list.AddRow("abcdef");
  list.ShowList(1);
  // The height left for rows is shared out among them: 240 pixels for two rows give 120 each, so
  // their tops are at 130 and 250.
  const int32_t pitch = (350 - 110) / 2;
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Rect box = list.PickBox(i);
    // The list's left edge 100 plus RowLeft 30, for the short and the long row alike; centring is
    // off once RowLeft is set.
    EXPECT_EQ(box.left, 130);
    EXPECT_EQ(box.top, 50 + 80 + i * pitch);
    EXPECT_EQ(box.right - box.left, 8 * static_cast<int32_t>(list.Rows[i].size()));
  }
}

TEST_F(OptionListCases, HoverReportsTheScrolledIndexAndKeepsItAfterTheMouseLeaves) {
  std::vector<int32_t> hovered;
  Scrolling(30);
  list.OnHover = [&hovered](void*, int32_t index) { hovered.push_back(index); };
  list.ScrollBar->StepDown();
  HoverFrame(2);
  HoverFrame(2);
  EXPECT_EQ(hovered, (std::vector<int32_t>{3, 3}));  // called on every frame
  EXPECT_EQ(list.HoverRow, 3);
  HoverNowhere();
  EXPECT_EQ(hovered.size(), 2u);
  // Leaving the rows makes no call and does not reset HoverRow, so it names the last hovered row,
  // not necessarily one under the mouse.
  EXPECT_EQ(list.HoverRow, 3);

  // Without the highlight nothing is tested against the mouse.
  list.HoverHighlight = false;
  HoverFrame(0);
  EXPECT_EQ(hovered.size(), 2u);
}

TEST_F(OptionListCases, ScrollBarOffsetMovesTheRowsOnlyWhileTheButtonStaysRight) {
  Scrolling(30);
  const int32_t upLeft = list.ScrollBar->UpButton->Left;
  const int32_t upTop = list.ScrollBar->UpButton->Top;
  const int32_t downTop = list.ScrollBar->DownButton->Top;
  const int16_t rowsTop = list.RowsTop;
  // The move is refused as a whole: although the vertical part alone would be possible, the rows
  // stay where they are too.
  list.OffsetScrollBar(static_cast<int16_t>(-upLeft), 10);  // would reach x 0
  EXPECT_EQ(list.ScrollBar->UpButton->Left, upLeft);
  EXPECT_EQ(list.RowsTop, rowsTop);
  list.OffsetScrollBar(-5, 10);
  EXPECT_EQ(list.ScrollBar->UpButton->Left, upLeft - 5);
  // The up button and the rows move down together, while the down button follows only sideways, so
  // the bar gets 10 pixels shorter.
  EXPECT_EQ(list.ScrollBar->UpButton->Top, upTop + 10);
  EXPECT_EQ(list.ScrollBar->DownButton->Left, list.ScrollBar->UpButton->Left);
  EXPECT_EQ(list.ScrollBar->DownButton->Top, downTop);
  EXPECT_EQ(list.RowsTop, rowsTop + 10);
}

TEST_F(OptionListCases, DescriptionPopHoldsThirteenRowsWithItsArrowsOnTheRight) {
  ASSERT_NE(list.TextPop, nullptr);
  TValentNotePop& pop = *list.TextPop;
  EXPECT_EQ(pop.Width, 254);
  EXPECT_EQ(pop.Height, 300);
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(pop.Capacity, 13);
  EXPECT_EQ(pop.Tag, -1);
  ASSERT_NE(pop.UpButton, nullptr);
  // The buttons are 15 wide and start 16 from the right edge, which leaves one pixel free beside
  // them.
  EXPECT_EQ(pop.UpButton->Left, 254 - 16);
  EXPECT_EQ(pop.UpButton->Top, 2);
  EXPECT_EQ(pop.UpButton->Width, 15);
  EXPECT_EQ(pop.DownButton->Left, 254 - 16);
  EXPECT_EQ(pop.DownButton->Top, 300 - 17);
  EXPECT_EQ(pop.Thumb->Left, 254 - 15);
  EXPECT_EQ(pop.Thumb->Top, 20);
  EXPECT_EQ(pop.Thumb->Width, 13);
  // Closing the list leaves the pop to its hover callbacks.
  pop.ShowLines({"a", "b"}, 400, 100);
  EXPECT_EQ(pop.Lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(pop.ItemCount, 2);
  // The pop-up may be visible already or only registered with the handler; either counts as shown,
  // and closing the list must not change it.
  const bool shown = pop.Visible || handler.Popup == &pop;
  EXPECT_TRUE(shown);
  list.CloseList();
  EXPECT_EQ(pop.Visible || handler.Popup == &pop, shown);
}

// The medicine box's withdrawal list and the storage lists' item hovers.
TEST_F(OptionListCases, MedicineHoverShowsTheHoveredRowsItemOnce) {
  role.MedicineBox[0] = {601, 2};
  role.MedicineBox[1] = {602, 4};
  ShowMedicineWithdrawalList();
  ASSERT_EQ(list.Rows.size(), 2u);
  // The callback is called directly with an index counted from 0, so HoverRow is not updated by it
  // and is set by hand below.
  OnMedicineHover(&list, 0);
  EXPECT_EQ(popup.ItemId, 601);
  EXPECT_EQ(popup.SlotWord, 0);
  EXPECT_EQ(popup.Price, -1);
  // The same row on the next frame, its pop-up still up: nothing new.
  list.HoverRow = 0;
  popup.Visible = true;
  // The id is wiped as a marker: had the callback filled the pop-up again, 601 would be back in
  // it.
  popup.ItemId = 0;
  OnMedicineHover(&list, 0);
  EXPECT_EQ(popup.ItemId, 0);
  // Another row shows the other item.
  OnMedicineHover(&list, 1);
  EXPECT_EQ(popup.ItemId, 602);
}

TEST_F(OptionListCases, MedicineLastPieceOfAScrolledListMovesTheTopRowUp) {
  role.MedicineBox[0] = {601, 5};
  role.MedicineBox[1] = {602, 1};
  // Padding rows make the list long enough to scroll.
  ShowMedicineWithdrawalList();
  ASSERT_EQ(list.Rows.size(), 2u);
  for (int i = 0; i < 20; ++i) {
    list.Rows.push_back("pad");
    list.RowValues.push_back(9999);
  }
  // The rows were pushed straight into the vectors, so the bar has to be told the new count before
  // it can scroll.
  list.ScrollBar->SetItemCount(static_cast<int32_t>(list.Rows.size()));
  list.ScrollBar->StepDown();
  ASSERT_EQ(list.FirstRowOnScreen(), 1);
  // Row 2 holds the single piece of 602. Taking it leaves 21 of the 22 rows, and the top row moves
  // from index 1 back to 0.
  OnMedicineTakeOne(&list, 2);
  EXPECT_EQ(list.Rows.size(), 21u);
  // The value goes with its row; otherwise the rows after it would be tied to the wrong items.
  EXPECT_EQ(list.RowValues.size(), 21u);
  EXPECT_EQ(list.FirstRowOnScreen(), 0);
  EXPECT_EQ(list.ScrollBar->ItemCount, 21);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({152, 153}) + W(602) + W(1)});
  EXPECT_EQ(role.MedicineBox[1].Count, 1) << "the server's answer updates the box";
}

TEST_F(OptionListCases, StorageListsHoverTheRowsItemWithoutASlot) {
  for (const char* caption : {"物流中心所有物品", "请选择欲存放物品", "请选择欲提领物品"}) {
    SCOPED_TRACE(caption);
    popup.ItemId = 0;
    popup.Visible = false;
    list.CloseList();
    list.SetBounds(300, 90, 260, 350);
    list.Caption = caption;
    for (int i = 0; i < 3; ++i) list.AddRow("r");
    // The row texts are all the same, so the item shown can come only from the values: index 2
    // gives 41060.
    list.RowValues = {601, 602, 41060};
    list.ShowList(2);
    OnStorageItemHover(&list, 2);
    EXPECT_EQ(popup.ItemId, 41060);
    EXPECT_EQ(popup.SlotWord, 0);
    EXPECT_EQ(popup.Price, -1);
    // Still shown for that row: nothing new.
    list.HoverRow = 2;
    // As the pop-up is up for the row in HoverRow, the wiped id must stay 0.
    popup.Visible = true;
    popup.ItemId = 0;
    OnStorageItemHover(&list, 2);
    EXPECT_EQ(popup.ItemId, 0);
  }
}

// The faction lists whose rows their callbacks take.
TEST_F(OptionListCases, TraineeExpelAsksSendsTheIdAndDropsTheRow) {
  list.SetBounds(100, 50, 260, 350);
  list.AddRow("Bob                 yes");
  list.AddRow("Ann                 yes");
  list.RowValues = {7001, 7002};
  // The list stays open under the question, so a cancelled question leaves it ready for the next
  // click.
  list.CloseOnChoose = false;
  list.OnChoose = listpopups::OnTraineeExpelChosen;
  list.ChooseContext = &list;
  list.ShowList(2);
  Click(1);
  // The name in the question comes from the padded row text, while the request further down uses
  // the id from RowValues.
  EXPECT_EQ(Answer(false), "确定要开除Ann");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(list.Rows.size(), 2u);
  Click(1);
  EXPECT_EQ(Answer(true), "确定要开除Ann");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 42}) + L(7002)});
  EXPECT_EQ(list.Rows, std::vector<std::string>{"Bob                 yes"});
  // Row and value are removed together, and the bar's count follows, so the remaining row still
  // leads to its own id.
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{7001});
  EXPECT_EQ(list.ScrollBar->ItemCount, 1);
  EXPECT_EQ(handler.ModalForm, &list);
}

TEST_F(OptionListCases, FactionQuestionsGiveTheListItsModalStateBackAlsoAfterCancel) {
  struct Case {
    const char* what;
    uint8_t sub;  // 0: the trainee list, built as its builder does
    std::string data;
  };
  const Case cases[] = {
      {"pardon", 24, W(1) + L(7001) + Short("Bob", 17) + B({2, 30})},
      {"expel vote", 43, W(12) + W(0) + L(7001) + Short("Bob", 17) + B({2}) + W(3) + B({1})},
      {"trainee expel", 0, ""},
  };
  for (const Case& c : cases) {
    // Both answers are tried because the question takes the modal state away from the list, and a
    // path that returned early on a cancel could forget to give it back.
    for (bool ok : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (ok ? ", ok" : ", cancelled"));
      list.CloseList();
      // The first two lists are built from packet data by the real builder; the third is put
      // together here row by row.
      if (c.sub != 0) {
        ShowListPopupByCode(191, c.sub, c.data);
      } else {
        list.SetBounds(100, 50, 260, 350);
        list.AddRow("Bob                 yes");
        list.RowValues = {7001};
        list.CloseOnChoose = false;
        list.OnChoose = listpopups::OnTraineeExpelChosen;
        list.ChooseContext = &list;
        list.ShowList(2);
      }
      ASSERT_TRUE(list.Showing);
      Click(0);
      ASSERT_FALSE(Answer(ok).empty());
      EXPECT_EQ(handler.ModalForm, &list);
      EXPECT_EQ(Sent().size(), ok ? 1u : 0u);
    }
  }
}

TEST_F(OptionListCases, MergeOfAnotherFactionInvitesItsMaster) {
  int32_t master = 7100;
  list.SetBounds(100, 50, 260, 350);
  // The pointer carries the id itself, widened through intptr_t, and is not the address of an
  // object.
  list.AddRowWithObject("Other", reinterpret_cast<void*>(static_cast<intptr_t>(master)));
  list.RowValues = {master};
  OnMergeFactionChosen(&list, 1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{B({158, 58}) + L(master)});
}

// The master's id rides in each row's object; the per-row values play no part.
TEST_F(OptionListCases, MergeReadsTheMasterFromTheRowObject) {
  list.SetBounds(100, 50, 260, 350);
  list.AddRowWithObject("Own", reinterpret_cast<void*>(static_cast<intptr_t>(kOwnId)));
  list.AddRowWithObject("Other", reinterpret_cast<void*>(static_cast<intptr_t>(7100)));
  // The values are swapped against the objects on purpose. Were they used, row 1 would invite 7100
  // and row 2 would be refused, the reverse of what is expected.
  list.RowValues = {7100, kOwnId};
  OnMergeFactionChosen(&list, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"别闹了！"});
  EXPECT_TRUE(Sent().empty());
  OnMergeFactionChosen(&list, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({158, 58}) + L(7100)});
}

TEST_F(OptionListCases, MergeInvitationAnswersOneOrTwo) {
  // The refusal is sent as well: true goes out as 1 and false as 2, so the other side hears of
  // both.
  OnMergeInvitationAnswered(&list, true, 0);
  OnMergeInvitationAnswered(&list, false, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({158, 59, 1}), B({158, 59, 2})}));
}

// The midwife's and the child's small menus.
class ChildMenuCases : public ChoiceListWorld {
 protected:
  // The menus read the child table and the skills through globals, so these have to be set before
  // a menu opens.
  ChildMenuCases() {
    ChildTable = &children;
    AdvancedSkillState = &skills;
  }
  ~ChildMenuCases() override {
    // The list is closed first, while the objects behind the two globals are still set.
    list.CloseList();
    ChildTable = nullptr;
    AdvancedSkillState = nullptr;
  }
  TMir_ChildManager children;
  Tqel_HighLevelSkill skills;
};

TEST_F(ChildMenuCases, RowsSendTheirCommandOrRefuse) {
  struct Case {
    const char* what;
    uint8_t code, sub;
    uint8_t sex;
    bool pregnant, childAlong;
    int32_t line;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  auto B = ChoiceListWorld::B;
  const Case cases[] = {
      {"due date, a man", 255, 110, 1, true, false, 3, {}, {"别闹了！"}},
      {"due date, not pregnant", 255, 110, 2, false, false, 3, {}, {"目前没有怀孕"}},
      {"due date asked", 255, 110, 2, true, false, 3, {B({164, 3})}, {}},
      {"cancel pregnancy, a man", 255, 110, 1, true, false, 2, {}, {"别闹了！"}},
      {"cancel pregnancy, not pregnant", 255, 110, 2, false, false, 2, {}, {"目前没有怀孕"}},
      {"visit the nursery", 255, 116, 2, false, false, 0, {B({164, 6})}, {}},
      {"leave the child along", 255, 116, 2, false, true, 2, {B({164, 24})}, {}},
      {"father guards", 191, 64, 2, false, false, 0, {B({164, 4, 1})}, {}},
      {"mother guards", 191, 64, 2, false, false, 1, {B({164, 4, 2})}, {}},
      {"system guards", 191, 64, 2, false, false, 2, {B({164, 4, 3})}, {}},
      {"resources on the child", 255, 120, 2, false, false, 0, {B({164, 30, 0})}, {}},
      {"resources to the bank", 255, 120, 2, false, false, 1, {B({164, 30, 1})}, {}},
      {"bag: store", 255, 121, 2, false, false, 0, {B({152, 175})}, {}},
      {"bag: take out", 255, 121, 2, false, false, 1, {B({152, 175})}, {}},
      {"refill life: nothing", 255, 113, 2, false, false, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.Sex = c.sex;
    // Any start other than 0 counts as pregnant here.
    role.PregnancyStart = c.pregnant ? 1 : 0;
    // The manager is shared by all the cases, so the child of the case before is removed first.
    // Own id plus the offset is what makes an added child the player's own, which the ASSERT
    // confirms.
    children.RemoveChild(kOwnId + TMir_ChildManager::KidIdOffset);
    if (c.childAlong) {
      children.AddChild(kOwnId + TMir_ChildManager::KidIdOffset);
      ASSERT_NE(children.OwnChild, nullptr);
    }
    // Both callbacks are emptied so that the checks after the click tell whether this row opened a
    // prompt.
    prompt.NumberCallback = nullptr;
    prompt.TextCallback = nullptr;
    list.CloseList();
    ShowListPopupByCode(c.code, c.sub, "");
    ASSERT_TRUE(list.Showing);
    // The menu must really have the clicked line; otherwise a case that expects no request would
    // pass without testing its row.
    ASSERT_GT(list.Rows.size(), static_cast<size_t>(c.line));
    if (c.code == 191) {
      // Menus of code 191 offer no close button, so the player has to pick a row.
      EXPECT_FALSE(list.CloseButton->Visible);
    }
    Click(c.line);
    EXPECT_TRUE(confirm.Question.empty());
    EXPECT_FALSE(prompt.NumberCallback);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(ChildMenuCases, NurseryAndBagLeaveTheChosenRowForTheAnswer) {
  struct Case {
    uint8_t sub;
    int32_t line;
    int32_t context;
  };
  for (const Case& c : {Case{116, 0, 1}, Case{116, 1, 2}, Case{121, 0, 1}, Case{121, 1, 2}}) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.line));
    list.CloseList();
    ShowListPopupByCode(255, c.sub, "");
    Click(c.line);
    // Context keeps the row counted from 1. For the bag it is all that tells storing from taking
    // out, because both rows send the same request, 152 175.
    EXPECT_EQ(list.Context, c.context);
    EXPECT_EQ(Sent().size(), 1u);
  }
}

TEST_F(ChildMenuCases, MidwifeRowTwoOpensTheNursery) {
  ShowListPopupByCode(255, 110, "");
  Click(1);
  // The click leads from one menu to the next: the same list is open again with new rows, and
  // nothing has been sent yet.
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"探视未成年小孩", "接回小孩", "寄放小孩"}));
  EXPECT_TRUE(Sent().empty());
}

// The dock's sell-or-buy menu.
TEST_F(OptionListCases, DockMenuRowsAskToSellOrToBuy) {
  ShowListPopupByCode(255, 105, "");
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[1], "买    船");
  Click(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({156, 27})});
  // The sell row leaves 156, the first byte of its request, as the only value in the list.
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{156});
  // The menu is built again for the second row, since the first click has already changed the
  // list's values.
  ShowListPopupByCode(255, 105, "");
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({156, 66})});
}

// The work tools of each work kind: aiming a gathering tool, starting a
// compose with its tool, or nothing.
TEST_F(OptionListCases, WorkToolRowsAimOrStartTheirTool) {
  struct Case {
    int32_t kind, row;
    uint16_t aimed;     // targeting with this tool
    uint16_t composed;  // begin work and compose with this tool
  };
  const Case cases[] = {
      {1, 1, 45010, 0}, {1, 2, 0, 0},     {3, 1, 0, 0},     {3, 2, 0, 45009}, {5, 1, 0, 0},
      {5, 2, 0, 0},     {6, 1, 45007, 0}, {6, 2, 0, 0},     {7, 1, 0, 45013}, {8, 1, 0, 45013},
      {9, 1, 45014, 0}, {10, 1, 45001, 0}, {10, 2, 45002, 0}, {11, 1, 0, 45003}, {11, 2, 0, 45004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " row " << c.row);
    // Both ids are cleared for each case, so a tool left from the case before cannot satisfy the
    // checks.
    role.WorkItemId = 0;
    role.TargetItemId = 0;
    list.CloseList();
    list.SetBounds(300, 200, 194, 133);
    list.AddRow("1.a");
    list.AddRow("2.b");
    // The kind of work travels in Context2. For kind 3, row 1 does nothing and row 2 starts
    // composing with 45009.
    list.Context2 = c.kind;
    OnWorkToolChosen(&list, c.row);
    const auto sent = Sent();
    if (c.aimed != 0) {
      // A gathering tool is stored in WorkItemId and waits for a target, so TargetItemId stays 0;
      // a composing tool is stored in TargetItemId instead and its work begins at once.
      EXPECT_EQ(role.WorkItemId, c.aimed);
      EXPECT_EQ(role.TargetItemId, 0);
    } else if (c.composed != 0) {
      EXPECT_EQ(role.TargetItemId, c.composed);
      ASSERT_FALSE(sent.empty());
      // The tool id sits in the middle of the first request. Only this one is compared, so others
      // may follow it.
      EXPECT_EQ(sent[0], B({95}) + W(c.composed) + W(0) + B({60}));
    } else {
      EXPECT_EQ(role.WorkItemId, 0);
      EXPECT_EQ(role.TargetItemId, 0);
      EXPECT_TRUE(sent.empty());
    }
  }
}

// How many of the requests are item uses (type 11).
int UseRequests(const std::vector<std::string>& sent) {
  int n = 0;
  // Empty requests are skipped before their first byte is read. The cast is needed because char
  // may be signed.
  for (const auto& m : sent) n += !m.empty() && static_cast<uint8_t>(m[0]) == 11;
  return n;
}

// The merchant-call scroll's services: the checks of each row in their
// order, and a passed row spends one use and sends its service.
TEST_F(OptionListCases, PetCallRowsCheckPetMoneyAndOutingInOrder) {
  struct Case {
    const char* what;
    int32_t row;
    bool follows, away, hiddenAway;
    int32_t money;
    const char* notice;  // null: the row passes
  };
  // The money lies on both sides of each price: healing refuses 499 and takes 500, depositing
  // refuses 999 and takes 1000, resting refuses 99 and takes 100.
  const Case cases[] = {
      {"buy with a pet along", 1, true, false, false, 5000, "身上已有一只Q宝,无法再购买,请先寄养"},
      {"heal, nobody follows", 2, false, false, false, 5000, "目前无Q宝跟随,无法使用此指令"},
      {"heal, pet out", 2, true, true, false, 5000, "目前Q宝外出,无法治疗"},
      {"heal, pet out of sight", 2, true, false, true, 5000, "目前Q宝外出,无法治疗"},
      {"heal, 499", 2, true, false, false, 499, "银两不足,无法使用此功能"},
      {"heal, 500", 2, true, false, false, 500, nullptr},
      {"deposit, nobody follows", 3, false, false, false, 5000, "目前无Q宝跟随,无法使用此指令"},
      {"deposit, pet out", 3, true, true, false, 5000, "目前Q宝外出,无法寄放Q宝"},
      {"deposit, 999", 3, true, false, false, 999, "银两不足,无法使用此功能"},
      {"deposit, 1000", 3, true, false, false, 1000, nullptr},
      {"rest, pet out", 6, true, true, false, 5000, "目前Q宝外出,无法休息"},
      {"rest, 99", 6, true, false, false, 99, "银两不足,无法使用此功能"},
      {"rest, 100", 6, true, false, false, 100, nullptr},
  };
  // The item use carries a check byte, which needs a key.
  const auto savedKey = KeyScheduleOutputs;
  // The seed only has to be set, as the tests do not compare the check byte itself. The saved
  // state is put back near the end.
  const uint8_t seed[4] = {3, 5, 7, 9};
  KeySchedule(seed);
  // The scroll itself, in the inventory entry the list keeps as its context.
  const ItemRecord savedScroll = ItemTable[40];
  ItemTable[40] = ItemRecord{};
  ItemTable[40].SetId(63036);
  ItemTable[40].SetName("Scroll");
  // The kind is looked up instead of written down: the loop stops at the first kind that belongs
  // to page 3, so the scroll lands on that page whatever the kind table says.
  uint8_t scrollKind = 0;
  while (scrollKind < 255 && ItemKindPage(scrollKind) != 3) ++scrollKind;
  ItemTable[40].SetKind(scrollKind);
  ItemIdIndex[63036] = 40;
  // Returns where the scroll lies, as "4@" and its index. A scroll left from an earlier case is
  // reused, and a new one is added only when none is found. Each return builds a std::string so
  // that the lambda has one return type.
  auto giveScroll = [this]() {
    for (auto& page : role.Pages)
      for (int32_t i = 0; i < page.Length; ++i)
        if (page.Entries[i].ItemId == 63036) return std::string("4@") + std::to_string(i);
    EXPECT_EQ(role.AddItem(63036, 4, 200, 0), 1);
    // ItemPage counts from 1 while the array starts at 0.
    const InventoryPage& page = role.Pages[ItemPage(63036) - 1];
    for (int32_t i = 0; i < page.Length; ++i)
      if (page.Entries[i].ItemId == 63036) return std::string("4@") + std::to_string(i);
    return std::string("4@0");
  };
  Tgk_Man& own = men.OwnCharacter();
  // The pet has to exist before the loop, which writes its two away flags for each case.
  own.ShowPet(1, "Pip");
  ASSERT_NE(own.Pet, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& p : role.Pets) p = {};
    role.Pets[0].Used = 1;
    role.Pets[1].Used = 1;
    role.PetSelector = c.follows ? 2 : 0;
    role.Money = c.money;
    own.Pet->Away = c.away;
    own.Pet->HiddenAway = c.hiddenAway;
    list.CloseList();
    const std::string scrollData = giveScroll();
    ShowChoicePopupByKind(0, 11, scrollData);
    // Rows in the table count from 1 and lines on screen from 0.
    Click(c.row - 1);
    // The question comes up for the refused rows too; the checks run only once it is confirmed.
    EXPECT_FALSE(Answer(true).empty());
    if (c.notice != nullptr) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      // A refused row sends nothing at all, so the scroll keeps its use.
      EXPECT_TRUE(Sent().empty());
    } else {
      EXPECT_TRUE(Notices().empty());
      const auto sent = Sent();
      EXPECT_EQ(UseRequests(sent), 1) << "the scroll's use (type 11)";
      EXPECT_EQ(sent.size(), 2u) << "the scroll's use and the service";
    }
  }

  // The goods row opens the shop model and asks for the merchant's goods.
  list.CloseList();
  ShowChoicePopupByKind(0, 11, giveScroll());
  Click(4);
  Answer(true);
  EXPECT_NE(ShopModel, nullptr);
  const auto goods = Sent();
  EXPECT_EQ(UseRequests(goods), 1) << "the scroll's use (type 11)";
  EXPECT_EQ(goods.size(), 2u) << "the scroll's use and the goods service (145)";
  // The row created the global shop model, so it is freed here and does not stay for later tests.
  FreeShopModel();
  // The item entry, its index and the key are restored in the test body, because the fixture knows
  // nothing of them.
  ItemTable[40] = savedScroll;
  ItemIdIndex[63036] = 0;
  KeyScheduleOutputs = savedKey;

  // A cancelled question does nothing.
  ShowChoicePopupByKind(0, 11, "4@17");
  Click(1);
  // The scroll's index entry is already cleared and the key is back to its old state; a cancel
  // needs neither, as it ends before a use is sent.
  Answer(false);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(OptionListCases, NewNameIsNotOfferedOnTheSecondServer) {
  link.OnSecondServer = true;
  ShowChoicePopupByKind(0, 12, "");
  Click(1);
  // The second row must not even open its prompt, while the first row, the nickname, still works
  // on the same server.
  EXPECT_FALSE(prompt.TextCallback);
  EXPECT_FALSE(prompt.Visible);
  ShowChoicePopupByKind(0, 12, "");
  Click(0);
  EXPECT_EQ(prompt.Prompt, "请输入新的外号");
  link.OnSecondServer = false;
}

}  // namespace
