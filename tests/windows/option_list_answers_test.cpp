// The callbacks of the option list's whisper, medicine, rename and coin
// lists.
#include "windows/option_list_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "res/item_table.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"

namespace {

// The tests call the option list's answer callbacks the way the list and the prompts would, with
// row numbers that start at 1. Each callback reads its row from the shared list or from a global
// table, then changes the whisper target, opens a prompt, posts a notice or sends a request. The
// fixture puts three known items into the global item table and points the global list and prompt
// pointers at its own members. Sent() and Notices() empty what they return, so each check covers
// just the calls since the last one.
class ListAnswersTest : public ChatWorld {
 protected:
  static constexpr struct {
    uint16_t id;
    const char* name;
    uint8_t weight;
  } kListItems[] = {{601, "Herb", 0}, {602, "Root", 0}, {603, "Anvil", 50}};

  ListAnswersTest() {
    for (size_t i = 0; i < std::size(kListItems); ++i) {
      // The items go to entries 1 to 3, each saved first, and entry 0 stays untouched. The id
      // index has to be filled too, since it leads from an id to its entry.
      saved_[i] = ItemTable[i + 1];
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(kListItems[i].id);
      ItemTable[i + 1].SetName(kListItems[i].name);
      ItemTable[i + 1].SetWeight(kListItems[i].weight);
      ItemIdIndex[kListItems[i].id] = static_cast<uint16_t>(i + 1);
    }
    OptionListForm = &list;
    SharedTextPrompt = &prompt;
    bar->SetVisible(true);
  }
  ~ListAnswersTest() override {
    for (size_t i = 0; i < std::size(kListItems); ++i) {
      ItemTable[i + 1] = saved_[i];
      // The index goes back to 0 rather than to a saved value, so the ids used here must be ones
      // without an entry before the test.
      ItemIdIndex[kListItems[i].id] = 0;
    }
    OptionListForm = nullptr;
    SharedTextPrompt = nullptr;
    CoinPrizeTable.clear();
  }
  // Builds the expected take request: two fixed bytes, then id and count with the low byte first,
  // so 601 goes out as 59 02.
  static std::string Take(uint16_t id, uint16_t n) {
    return std::string{static_cast<char>(152), static_cast<char>(153), static_cast<char>(id & 0xFF),
                       static_cast<char>(id >> 8), static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  }

  ItemRecord saved_[std::size(kListItems)];
  TMir_Form list;
  Tgk_TextInputForm prompt;
};

TEST_F(ListAnswersTest, MemberRowNamesThePlayerByItsFirstSixteenBytes) {
  AddPlayer(7001, "Bob");
  AddPlayer(7002, "Ann Lee");
  list.AddRow("Bob" + std::string(17, ' ') + "master");
  list.AddRow("Ann Lee         yes");
  OnMemberChosen(&list, 2);
  // The name is cut to 16 bytes and its blanks are removed, also those inside it, so it no longer
  // matches "Ann Lee".
  EXPECT_EQ(bar->WhisperTarget, 0);  // "AnnLee" is nobody
  OnMemberChosen(&list, 1);
  EXPECT_EQ(bar->WhisperTarget, 7001);
  EXPECT_EQ(list.Rows[0], "Bob");
  // A double-byte character across the 16th byte is left out whole.
  AddPlayer(7003, "ABCDEFGHIJKLMNO");
  list.Rows.push_back("ABCDEFGHIJKLMNO\xB0\xA1rest");
  OnMemberChosen(&list, 3);
  EXPECT_EQ(list.Rows[2], "ABCDEFGHIJKLMNO");
  EXPECT_EQ(bar->WhisperTarget, 7003);
  // The name symbols go with the blanks: a full-width blank and a
  // full-width dot inside the name.
  list.Rows.push_back("Bo\xA1\xA1" "b\xA1\xA4" "         yes");
  // The name part is again 16 bytes: 2 letters, 2 symbol bytes, 1 letter, 2 symbol bytes and 9
  // spaces. The literal above is split before the "b" because that letter would otherwise be read
  // as part of the hex escape.
  OnMemberChosen(&list, 4);
  EXPECT_EQ(list.Rows[3], "Bob");
  bar->WhisperTarget = 0;
  // The callback has already shortened the row to the bare name, and choosing it a second time
  // must still find the player.
  OnMemberChosen(&list, 4);
  EXPECT_EQ(bar->WhisperTarget, 7001);
  list.Rows.pop_back();
  // The mentor row is the name itself.
  list.Rows.push_back("Ann Lee");
  // Nothing is cut or removed here, so the blank inside the name survives and the player is found.
  OnMentorChosen(&list, 4);
  EXPECT_EQ(bar->WhisperTarget, 7002);
  OnMentorChosen(&list, 9);  // no such row
  EXPECT_EQ(bar->WhisperTarget, 7002);
}

TEST_F(ListAnswersTest, OnlineFriendsFromTheFriendList) {
  AddPlayer(7001, "Bob");
  settings.FriendNames = {"Bob", "Zed"};
  command.ExecuteCommand(1009);
  ASSERT_TRUE(list.Showing);
  // Names are padded to 16 bytes before the status, which keeps the whole row readable by the
  // 16-byte cut of the member callback. Zed was not added as a player and gets no status.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Bob" + std::string(13, ' ') + " 上线中", "Zed" + std::string(13, ' ')}));
  const Rect box = list.PickBox(0);
  list.MouseDown(0, box.left + 1, box.top + 1);
  EXPECT_FALSE(list.Showing);
  EXPECT_EQ(bar->WhisperTarget, 7001);
}

TEST_F(ListAnswersTest, MedicineTakenByClickAndByNumber) {
  // The boxes are filled out of order to show that the rows follow the box index, with the empty
  // boxes skipped.
  role.MedicineBox[3] = {602, 1};
  role.MedicineBox[0] = {601, 3};
  ShowMedicineWithdrawalList();
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Mode, 2);
  EXPECT_EQ(list.RowsTop, 90 - 28);
  EXPECT_EQ(list.ScrollBar->UpButton->Left, 360);
  EXPECT_EQ(list.Rows[0], MedicineRowText(601, 3, false));
  EXPECT_EQ(list.Rows[0], "Herb        x 3");
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{601, 602}));

  OnMedicineTakeOne(&list, 1);
  EXPECT_EQ(list.Rows[0], "Herb        x 2");
  EXPECT_EQ(Sent(), std::vector<std::string>{Take(601, 1)});
  OnMedicineTakeOne(&list, 2);  // the last piece drops its row
  EXPECT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{601});
  EXPECT_EQ(Sent(), std::vector<std::string>{Take(602, 1)});

  // The count callback receives only the number, so it finds the row through ChosenRow, which is
  // set by hand here as no click took place.
  list.ChosenRow = 1;
  OnMedicineTakeAsk(&list, 1);
  // The highlight is off while the prompt is open and comes back with the answer.
  EXPECT_FALSE(list.HoverHighlight);
  // The row, not the box the server has yet to update, holds what is left.
  EXPECT_EQ(prompt.Prompt, "请输入要提领「Herb」的数量(1..2)");
  OnMedicineCountEntered(&list, true, 1);
  // One of the two left is taken. The row is rewritten as "X1" here, while taking a single piece
  // writes the form "x 2".
  EXPECT_EQ(list.Rows[0], "Herb        X1");
  EXPECT_EQ(Sent(), std::vector<std::string>{Take(601, 1)});
  EXPECT_TRUE(list.HoverHighlight);
  EXPECT_EQ(handler.ModalForm, &list);
  // A number above the count takes the count and drops the row.
  OnMedicineCountEntered(&list, true, 99);
  EXPECT_TRUE(list.Rows.empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{Take(601, 1)});
}

TEST_F(ListAnswersTest, MedicineNothingToTake) {
  OnMedicineBoxChosen(&list, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"药箱是空的"});
  role.MedicineBox[1] = {601, 2};
  ShowMedicineWithdrawalList();
  role.MedicineBox[1] = {};  // taken out meanwhile
  list.ChosenRow = 1;
  // The row still shows two pieces, but the box itself is checked as well, so nothing is sent.
  OnMedicineTakeOne(&list, 1);
  OnMedicineCountEntered(&list, true, 1);
  OnMedicineCountEntered(&list, false, 1);
  // The box is filled again so that the number 0 is the sole reason for the next call to do
  // nothing.
  role.MedicineBox[1] = {601, 2};
  OnMedicineCountEntered(&list, true, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(list.Rows.size(), 1u);
}

TEST_F(ListAnswersTest, TaggedCancelCallsNothing) {
  int calls = 0;
  prompt.AskNumberWithTag(5, "n", 0, 3, [&calls](void*, bool, int32_t, int32_t) { ++calls; }, nullptr);
  // Cancelling a tagged prompt drops the callback altogether instead of calling it with false.
  prompt.CancelClick();
  EXPECT_EQ(calls, 0);
  prompt.AskTextWithTag(37750, "t", [&calls](void*, bool, const std::string&, int32_t) { ++calls; }, nullptr);
  prompt.CancelClick();
  EXPECT_EQ(calls, 0);
}

TEST_F(ListAnswersTest, RenameNeedsAPrintableName) {
  for (const char* bad : {"", "a b", "ab\xB0"}) {
    OnRenameAnswer(&command, true, bad, 37750);
    EXPECT_EQ(Notices(), std::vector<std::string>{"不正确的新名称"}) << bad;
  }
  OnRenameAnswer(&command, false, "Neo", 37750);
  EXPECT_TRUE(Sent().empty());
  OnRenameAnswer(&command, true, "Neo", 37750);
  // The tag 37750 is 0x9376 and goes out as 76 93 before the name.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x31\x3B\x76\x93Neo", 7)});
}

TEST_F(ListAnswersTest, CoinPrizeRowsLineTheCoinsUpUnderTheHeader) {
  CoinPrizeTable = {{601, 300}, {603, 12345}};
  // Twenty name bytes and five digits make 25, one more than the header. The short name comes back
  // as soon as the rows are built.
  ItemTable[3].SetName("ABCDEFGHIJKLMNOPQRST");
  // The flag starts out false so that the check below proves the builder turns it on.
  list.CloseOnChoose = false;
  ShowCoinExchangeList();
  ItemTable[3].SetName("Anvil");
  ASSERT_EQ(list.Header1.size(), 24u);
  // "Herb" and "300" take 7 of the header's 24 bytes; a row longer than the
  // header gets no spaces.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Herb" + std::string(17, ' ') + "300", "ABCDEFGHIJKLMNOPQRST12345"}));
  EXPECT_TRUE(list.CloseOnChoose) << "the list closes before the exchange runs";
  list.CloseList();
}

TEST_F(ListAnswersTest, CoinPrizeOffersWhatCoinsSpaceAndLoadAllow) {
  CoinPrizeTable = {{601, 300}, {603, 100}};
  role.EntertainmentCoins = 1000;
  OnCoinPrizeChosen(&command, 1);
  // 1000 coins at 300 each pay for three.
  EXPECT_EQ(prompt.Prompt, "请输入要兑换的数量1..3");
  // The editor accepts 0 although the text starts at 1, so the amount callback has to refuse 0
  // itself, as checked below.
  EXPECT_EQ(prompt.TextEditor->Min, 0);
  EXPECT_EQ(prompt.TextEditor->Max, 3);
  EXPECT_EQ(prompt.TextEditor->Alignment, 0) << "a tagged prompt opens left-aligned";
  EXPECT_EQ(prompt.PromptTag, 1);
  // 399 carried entries leave room for one.
  role.ItemCount = 399;
  OnCoinPrizeChosen(&command, 1);
  EXPECT_EQ(prompt.Prompt, "请输入要兑换的数量1..1");
  role.ItemCount = 400;
  OnCoinPrizeChosen(&command, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"空间或负重不足"});
  role.ItemCount = 0;
  // A heavy prize is limited by the free load.
  role.Strength = 20;  // load 100
  role.CarriedWeightShown = 0;
  OnCoinPrizeChosen(&command, 2);
  // A load of 100 holds two prizes of weight 50, although the coins would pay for ten.
  EXPECT_EQ(prompt.Prompt, "请输入要兑换的数量1.." + std::to_string(role.GetMaxLoad() / 50));
  role.EntertainmentCoins = 200;
  OnCoinPrizeChosen(&command, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"兑换点数不足"});

  role.EntertainmentCoins = 1000;
  OnCoinPrizeAmount(&command, true, 3, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x31\xC5\x01\x00\x03\x00", 6)});
  // Four cost 1200 of the 1000 coins; then come a zero amount, a row past the two prizes, and a
  // cancelled prompt. The first three post a notice each, the last stays silent.
  OnCoinPrizeAmount(&command, true, 4, 1);
  OnCoinPrizeAmount(&command, true, 0, 1);
  OnCoinPrizeAmount(&command, true, 1, 3);
  OnCoinPrizeAmount(&command, false, 1, 1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"兑换点数不足", "物品信息有误", "物品信息有误"}));
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
