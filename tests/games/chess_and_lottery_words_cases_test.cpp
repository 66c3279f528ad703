// Cases for the number-lottery ticket window, the chess rules and table,
// the lottery words (gift exchange, king card, word trade) and the
// odd-or-even dice game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "games/lotto/lottery_windows.h"
#include "games/casino/mir_casino.h"
#include "games/qel_chessman.h"
#include "games/qel_oddeven.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/service_message_fixture.h"
#include "ui/b_combobox.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"

namespace {

// Each value is cut to one byte and appended with push_back, so zero bytes stay inside the message
// and values above 127, such as type 132, are kept as raw bytes.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// Calls the button's handler directly, without mouse coordinates. OnClick wins when it is set;
// otherwise OnClickTag must be set and receives the button's Tag. A failed ASSERT here ends just
// this helper, not the test that called it.
void Click(Tgk_Button* b) {
  ASSERT_NE(b, nullptr);
  if (b->OnClick) {
    b->OnClick();
  } else {
    ASSERT_TRUE(static_cast<bool>(b->OnClickTag));
    b->OnClickTag(b->Tag);
  }
}

// ---- the lottery windows ----

class LotteryWordsCases : public ServiceMessageTest {
 protected:
  // The shared dialog pointers are aimed at this fixture's own forms, so a test can read the
  // question or prompt the windows asked and answer it by hand. Words 1 to 14 are renamed to the
  // letters A to N; the later words keep the text they had.
  LotteryWordsCases() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    handler.AddForm(&confirm);
    handler.AddForm(&prompt);
    Man(kFriendId);
    BallCardMode = 0;
    for (int w = 0; w < 14; ++w) LotteryWordTexts.Words[static_cast<size_t>(w)] = std::string(1, static_cast<char>('A' + w));
  }
  // The order matters: windows are freed and the deferred work is applied while both dialogs are
  // still registered, then the dialogs leave the handler, and then the shared pointers are cleared
  // before the members they point to are destroyed. The mode and the word texts are globals, so
  // they are reset for the next test.
  ~LotteryWordsCases() override {
    FreeLotteryWindows();
    FreeGameHallWindows();
    handler.ApplyDeferred();
    handler.RemoveForm(&confirm);
    handler.RemoveForm(&prompt);
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    BallCardMode = 0;
    LotteryWordTexts = LotteryTexts{};
  }
  bool Send151(int sub, const std::string& body = {}) { return Send(151, Bt(sub) + body); }
  // Empties the whole queue and returns the messages whose first byte is the given type. Messages
  // of other types are lost, so a second call sees nothing but what was sent in between. The cast
  // to uint8_t is needed because a plain char may be signed, and 162 would then compare as a
  // negative number.
  std::vector<std::string> Of(int type) {
    std::vector<std::string> out;
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == type) out.push_back(m);
    return out;
  }
  // One list entry on the wire: a byte with the word number, counted from 1, then a 16-bit count.
  static std::string Word(int w, int n) { return Bt(w) + W(static_cast<uint16_t>(n)); }
  using Alloc = std::array<int32_t, 22>;
  // Word numbers count from 1 but the array counts from 0, so {6, 2} sets a[5] to 2. Words not
  // listed stay at 0.
  static Alloc Words(std::initializer_list<std::pair<int, int>> words) {
    Alloc a{};
    for (auto [w, n] : words) a[static_cast<size_t>(w - 1)] = n;
    return a;
  }
  // Both ends are included: OneEach(1, 14) fills indices 0 to 13.
  static Alloc OneEach(int first, int last) {
    Alloc a{};
    for (int w = first; w <= last; ++w) a[static_cast<size_t>(w - 1)] = 1;
    return a;
  }
  // The money is set before the window opens, and whatever opening it queued is thrown away, so a
  // later Of(132) sees nothing but the ticket itself.
  VRN_LotteryHandle& OpenTicket(uint32_t money) {
    role.Money = money;
    OpenGameHallWindow("VRN_LotteryHandle");
    EXPECT_NE(NumberLotteryWindow, nullptr);
    Drain();
    return *NumberLotteryWindow;
  }

  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
};

// The rows pin the price at 300 and the range at 0 to 31, both ends included, with equal numbers
// allowed. The 299 row also has bad fields, yet expects the money notice, which proves that the
// money is checked before the numbers.
TEST_F(LotteryWordsCases, TicketNumbersGoOutInFieldOrder) {
  const struct {
    uint32_t money;
    const char* a;
    const char* b;
    const char* c;
    const char* notice;  // null: sent as a, b, c and closed
  } cases[] = {{300, "7", "0", "31", nullptr},
               {300, "5", "5", "9", nullptr},
               {299, "40", "x", "", "钱不够"},
               {300, "-1", "3", "3", "请于每个栏位输入 0 - 31 的数字"},
               {300, "3", "3", "32", "请于每个栏位输入 0 - 31 的数字"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "," + c.b + "," + c.c);
    VRN_LotteryHandle& w = OpenTicket(c.money);
    w.Fields[0]->SetText(c.a);
    w.Fields[1]->SetText(c.b);
    w.Fields[2]->SetText(c.c);
    log.Notices.clear();
    w.Submit();
    // Closing is deferred, so the window pointer is tested after the handler has applied its
    // pending work.
    handler.ApplyDeferred();
    if (c.notice == nullptr) {
      EXPECT_EQ(NumberLotteryWindow, nullptr);
      EXPECT_EQ(Of(132), std::vector<std::string>{Bytes({132, std::stoi(c.a), std::stoi(c.b), std::stoi(c.c)})});
    } else {
      EXPECT_EQ(LastNotice(), c.notice);
      ASSERT_NE(NumberLotteryWindow, nullptr);
      EXPECT_EQ(NumberLotteryWindow->Fields[0]->Text, c.a) << "the fields stay as typed";
      EXPECT_TRUE(Of(132).empty());
    }
    // A refused ticket leaves its window open with the old text, so it is freed here and the next
    // row starts with a new one.
    FreeLotteryWindows();
    handler.ApplyDeferred();
  }
}

TEST_F(LotteryWordsCases, TicketWindowFieldsFocusAndCancel) {
  VRN_LotteryHandle& w = OpenTicket(1000);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ((std::array<int32_t, 4>{w.Left, w.Top, w.Width, w.Height}), (std::array<int32_t, 4>{350, 150, 200, 100}));
  EXPECT_EQ(handler.Focus, w.Fields[0]) << "the first number has the focus";
  w.Render(handler);
  EXPECT_EQ(handler.ModalForm, &w) << "shown, it is the modal window";
  const std::array<std::array<int32_t, 2>, 3> places{{{33, 32}, {78, 32}, {122, 32}}};
  for (size_t i = 0; i < 3; ++i) {
    const Tgk_Editor& e = *w.Fields[i];
    EXPECT_EQ((std::array<int32_t, 4>{e.Left, e.Top, e.Width, e.Height}),
              (std::array<int32_t, 4>{places[i][0], places[i][1], 30, 20}))
        << i;
    EXPECT_EQ(e.MaxLength, 2) << i;
  }
  // Enter moves on, from the third back to the first.
  for (size_t i = 0; i < 3; ++i) {
    // The focus is set by hand before each Enter, so a wrong step in one round does not shift the
    // rounds after it.
    handler.SetFocus(w.Fields[i]);
    ASSERT_TRUE(static_cast<bool>(w.Fields[i]->OnEnter)) << i;
    w.Fields[i]->OnEnter(13, 0);
    EXPECT_EQ(handler.Focus, w.Fields[(i + 1) % 3]) << i;
  }
  // Three valid numbers and enough money make this a ticket that could be sent, so the empty queue
  // below is due to the cancel button and not to a failed check.
  w.Fields[0]->SetText("1");
  w.Fields[1]->SetText("2");
  w.Fields[2]->SetText("3");
  Click(w.CancelButton);
  handler.ApplyDeferred();
  EXPECT_EQ(NumberLotteryWindow, nullptr);
  EXPECT_TRUE(Of(132).empty()) << "cancel sends nothing";
}

// ExchangeData turns an allocation and a prize tag into the body of the exchange request: one code
// byte, then the words used up. An empty string means the allocation does not meet the rule. The
// code is not the tag: prize 8 sends 24 and prize 9 sends 8.
TEST_F(LotteryWordsCases, ExchangeRequestsForEveryRule) {
  Alloc spread = OneEach(1, 14);
  // Prize 0 takes one of each of the 14 words plus six extras. Here word 5 gives 5 - 1 = 4 and
  // word 9 gives 3 - 1 = 2, together six. The extras follow as entries of their own, so words 5
  // and 9 appear twice in the body.
  spread[4] = 5;  // word 5: four more
  spread[8] = 3;  // word 9: two more
  std::string prize0 = Bt(1);
  for (int w = 1; w <= 14; ++w) prize0 += Word(w, 1);
  prize0 += Word(5, 4) + Word(9, 2);
  std::string allFourteen = Bt(2);
  for (int w = 1; w <= 14; ++w) allFourteen += Word(w, 1);
  std::string firstSeven = Bt(4);
  for (int w = 1; w <= 7; ++w) firstSeven += Word(w, 1);
  std::string lastSeven = Bt(5);
  for (int w = 8; w <= 14; ++w) lastSeven += Word(w, 1);
  // A tag from 100 up means a golden tool: 105 is the sixth tool and sends code 15. Prize 6 takes
  // four of word 4 and two others. Prize 10 takes four in all, here 1 + 3. Prizes 7 and 8 take
  // five words in a row, where word 1 follows word 14; in the broken wrap word 2 is absent, so 13,
  // 14, 1 is too short.
  const struct {
    const char* name;
    Alloc a;
    int tag;
    std::string data;  // empty: not sent
  } cases[] = {
      {"prize 0, extras over two words", spread, 0, prize0},
      {"prize 0 short of six extras", OneEach(1, 14), 0, ""},
      {"prize 1", OneEach(1, 14), 1, allFourteen},
      {"prize 2", Words({{6, 2}, {7, 1}, {13, 1}, {14, 1}, {1, 1}}), 2,
       Bt(3) + Word(6, 1) + Word(7, 1) + Word(13, 1) + Word(14, 1)},
      {"prize 3, last tool", Words({{6, 1}, {7, 1}, {13, 1}, {14, 1}}), 105,
       Bt(15) + Word(6, 1) + Word(7, 1) + Word(13, 1) + Word(14, 1)},
      {"prize 4", OneEach(1, 14), 4, firstSeven},
      {"prize 5", OneEach(1, 14), 5, lastSeven},
      {"prize 6 from word 4 and others", Words({{4, 4}, {1, 1}, {2, 5}}), 6, Bt(6) + Word(4, 4) + Word(1, 1) + Word(2, 1)},
      {"prize 7 without wrap", Words({{1, 1}, {3, 1}, {4, 2}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}), 7,
       Bt(7) + Word(3, 1) + Word(4, 1) + Word(5, 1) + Word(6, 1) + Word(7, 1)},
      {"prize 7 wrapping past a short early run", Words({{1, 1}, {2, 1}, {3, 1}, {13, 1}, {14, 1}}), 7,
       Bt(7) + Word(13, 1) + Word(14, 1) + Word(1, 1) + Word(2, 1) + Word(3, 1)},
      {"prize 8 is the same run", Words({{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}}), 8,
       Bt(24) + Word(12, 1) + Word(13, 1) + Word(14, 1) + Word(1, 1) + Word(2, 1)},
      {"prize 7 with a broken wrap", Words({{13, 1}, {14, 1}, {1, 1}, {3, 1}, {4, 1}}), 7, ""},
      {"prize 9 the first four words", Words({{2, 3}, {5, 1}, {9, 2}, {11, 1}, {14, 1}}), 9,
       Bt(8) + Word(2, 1) + Word(5, 1) + Word(9, 1) + Word(11, 1)},
      {"prize 10 over two words", Words({{2, 1}, {5, 7}}), 10, Bt(9) + Word(2, 1) + Word(5, 3)},
      {"prize 11", Words({{15, 2}}), 11, Bt(16) + Word(15, 1)},
      {"prize 18", Words({{22, 1}}), 18, Bt(23) + Word(22, 1)},
  };
  // The function is called on the class with plain arrays, so no window has to be open and no
  // message is sent.
  for (const auto& c : cases) EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(c.a, c.tag), c.data) << c.name;
}

// Counts holds what is still free and Allocated what is set aside for an exchange. Index 3 is word
// 4: of its seven, two presses on plus leave 5 free and 2 allocated.
TEST_F(LotteryWordsCases, GiftWindowRefillsPagesAndCloses) {
  ASSERT_TRUE(Send151(11, Word(4, 7) + Word(2, 1)));
  ASSERT_NE(GiftExchangeWindow, nullptr);
  TB_ChangeGiftForm& w = *GiftExchangeWindow;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(handler.ModalForm, &w);
  Click(w.PlusButtons[3]);
  Click(w.PlusButtons[3]);
  EXPECT_EQ(w.Counts[3], 5);
  EXPECT_EQ(w.Allocated[3], 2);
  Click(w.MinusButtons[3]);
  EXPECT_EQ(w.Allocated[3], 1);
  // A new list overwrites every number and empties the allocation.
  ASSERT_TRUE(Send151(11, Word(9, 3)));
  EXPECT_EQ(w.Counts[3], 0);
  EXPECT_EQ(w.Counts[1], 0);
  EXPECT_EQ(w.Counts[8], 3);
  EXPECT_EQ(w.Allocated, (std::array<int32_t, 22>{}));
  // Pages of seven rows; page 3 holds row 21 alone.
  EXPECT_EQ(w.Page, 0);
  Click(w.BackButton);
  EXPECT_EQ(w.Page, 0) << "no page before the first";
  // Three presses would reach the last page; the two extra ones show that the index stops at 3.
  // With 22 rows the pages start at rows 0, 7, 14 and 21.
  for (int i = 0; i < 5; ++i) Click(w.ForwardButton);
  EXPECT_EQ(w.Page, 3) << "no page after the fourth";
  for (int r = 0; r < 22; ++r) EXPECT_EQ(w.PlusButtons[static_cast<size_t>(r)]->Visible, r == 21) << r;
  Click(w.BackButton);
  EXPECT_EQ(w.Page, 2);
  for (int r = 0; r < 22; ++r) EXPECT_EQ(w.PlusButtons[static_cast<size_t>(r)]->Visible, r >= 14 && r <= 20) << r;
  Click(w.CloseButton);
  handler.ApplyDeferred();
  EXPECT_FALSE(w.Visible);
  EXPECT_NE(handler.ModalForm, &w);
  EXPECT_EQ(GiftExchangeWindow, &w) << "only hidden";
  // The reference w is still valid because closing hid the window without destroying it, and the
  // same object is filled again.
  ASSERT_TRUE(Send151(11, Word(9, 1)));
  EXPECT_EQ(w.Page, 2) << "the page stays between openings";
  // A list for the trade does not fill the gift window.
  BallCardMode = 1;
  ASSERT_TRUE(Send151(11, Word(9, 8)));
  EXPECT_EQ(w.Counts[8], 1);
}

TEST_F(LotteryWordsCases, APressOnAPrizeLineChoosesThatPrize) {
  ASSERT_TRUE(Send151(11, Word(15, 1) + Word(16, 1)));
  TB_ChangeGiftForm& w = *GiftExchangeWindow;
  EXPECT_EQ((std::array<int32_t, 4>{w.Left, w.Top, w.Width, w.Height}), (std::array<int32_t, 4>{200, 50, 450, 468}));
  // Owning word 15 is not enough for prize 11; it has to be allocated with the plus button first.
  Click(w.PlusButtons[14]);
  // Prize 11's line: x 305..454, y 53 + 220 .. + 19, relative to the window.
  w.MouseDown(0, w.Left + 304, w.Top + 53 + 220 + 5);
  EXPECT_EQ(confirm.Question, "") << "left of the prize lines";
  // Lines are 20 pixels high, so prize 11 starts at 53 + 11 * 20 = 273 below the window's top.
  // This press hits the last column and the last row that still belong to it.
  w.MouseDown(0, w.Left + 305 + 149, w.Top + 53 + 220 + 19);
  EXPECT_EQ(confirm.Question, "确定要兑换《游龙刀》");
  EXPECT_EQ(confirm.AnswerTag, 11);
  log.Notices.clear();
  // Word 16 is owned but not allocated, so prize 12 is refused without a question.
  w.MouseDown(0, w.Left + 310, w.Top + 53 + 240 + 2);
  EXPECT_EQ(LastNotice(), "兑换球数不足") << "prize 12 needs word 16 allocated";
  // The refused press on prize 12 left the earlier question in place, so OK still answers for
  // prize 11, whose request code is 16.
  confirm.OkClick();
  EXPECT_EQ(Of(162), std::vector<std::string>{Bytes({162, 2, 16}) + Word(15, 1)});
}

// Prize 3 runs in three steps: choosing the prize opens a lookup prompt, the chosen name must
// match one of the six tools, and then the confirm box carries the tool's tag. The request goes
// out after the last step.
TEST_F(LotteryWordsCases, GoldenToolsAskForTheToolThenConfirm) {
  ASSERT_TRUE(Send151(11, Word(6, 1) + Word(7, 1) + Word(13, 1) + Word(14, 1)));
  TB_ChangeGiftForm& w = *GiftExchangeWindow;
  for (int r : {5, 6, 12, 13}) Click(w.PlusButtons[static_cast<size_t>(r)]);
  Drain();
  w.ChoosePrize(3);
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->Prompt, "黄金工具组");
  const std::vector<std::string> tools{"黄金钓竿", "黄金十字镐", "黄金斧头", "黄金锄头", "黄金锅子", "黄金梭子"};
  const std::vector<std::string>& list = LookupPrompt->LookupList;
  ASSERT_GE(list.size(), tools.size());
  // The tools are compared from the end of the list because other entries may stand before them.
  // The size check above keeps end() - 6 inside the list.
  EXPECT_EQ(std::vector<std::string>(list.end() - 6, list.end()), tools) << "the six tools are added to the list";
  // The prompt's callback is called directly, first with an accepted unknown name, then with a
  // cancelled valid one. Neither may reach the confirm box.
  w.ToolChosen(true, "黄金木棍");
  EXPECT_EQ(confirm.Question, "") << "not one of the tools";
  w.ToolChosen(false, "黄金斧头");
  EXPECT_EQ(confirm.Question, "");
  w.ToolChosen(true, "黄金斧头");
  EXPECT_EQ(confirm.Question, "确定要兑换黄金斧头");
  // The tag is 100 plus the tool's index: 黄金斧头 is third in the list, so index 2 gives 102, and the
  // request below carries code 12.
  EXPECT_EQ(confirm.AnswerTag, 102);
  // The prompt is closed if it is still there, and the deferred work is applied before the
  // exchange is confirmed.
  if (LookupPrompt != nullptr) {
    LookupPrompt->Close();
  }
  handler.ApplyDeferred();
  w.ConfirmExchange(false, 102);
  EXPECT_TRUE(Of(162).empty()) << "cancel sends nothing";
  EXPECT_EQ(w.Allocated[5], 1);
  // Cancelling kept the allocation, so the same tag can be confirmed now. A confirmed exchange
  // uses up the four words, which is why choosing prize 3 again below is refused.
  w.ConfirmExchange(true, 102);
  EXPECT_EQ(Of(162), std::vector<std::string>{Bytes({162, 2, 12}) + Word(6, 1) + Word(7, 1) + Word(13, 1) + Word(14, 1)});
  for (int r : {5, 6, 12, 13}) EXPECT_EQ(w.Allocated[static_cast<size_t>(r)], 0) << r;
  EXPECT_TRUE(w.Visible) << "the window stays open";
  w.ChoosePrize(3);
  EXPECT_EQ(LastNotice(), "兑换球数不足");
}

// List positions count from 0, so index 20 is word 21, the last one offered. A word missing from
// the list gives -1.
TEST_F(LotteryWordsCases, KingCardListsTwentyOneWordsAndCancels) {
  ASSERT_TRUE(Send151(12, Bt(1) + Bt(18)));
  ASSERT_NE(KingCardWindow, nullptr);
  TB_ComboBox& combo = *KingCardWindow->Words;
  EXPECT_EQ(combo.IndexOf(LotteryWordTexts.Words[0]), 0);
  EXPECT_EQ(combo.IndexOf(LotteryWordTexts.Words[20]), 20);
  EXPECT_EQ(combo.IndexOf(LotteryWordTexts.Words[21]), -1) << "word 22 is not offered";
  Click(KingCardWindow->CancelButton);
  handler.ApplyDeferred();
  EXPECT_EQ(KingCardWindow, nullptr);
  EXPECT_TRUE(Of(162).empty());
}

TEST_F(LotteryWordsCases, TradeProposalRefusedSendsTheRefusalOnly) {
  ASSERT_TRUE(Send151(15, I(kFriendId)));
  confirm.CancelClick();
  // The refusal is type 162 with sub 5, then the proposer's id and the answer 2. Reading it also
  // empties the queue, so the check at the end covers just what sub 16 caused.
  EXPECT_EQ(Of(162), std::vector<std::string>{Bytes({162, 5}) + I(kFriendId) + Bt(2)});
  EXPECT_EQ(BallCardMode, 0);
  ASSERT_TRUE(Send151(16, I(4444) + Bt(1)));
  EXPECT_EQ(WordTradeWindow, nullptr) << "a player not on the map is ignored";
  EXPECT_TRUE(Of(162).empty());
}

// The fixture starts with BallCardMode 0, and the first message still has to open the window. It
// is closed after each round, so the second message must open a new one instead of updating the
// first.
TEST_F(LotteryWordsCases, TheOthersOfferOrMoneyOpensTheTradeWindow) {
  for (int sub : {17, 22}) {
    SCOPED_TRACE(sub);
    ASSERT_TRUE(Send151(sub, sub == 17 ? Word(2, 5) : I(1234)));
    ASSERT_NE(WordTradeWindow, nullptr);
    TB_ChangeWordForm& w = *WordTradeWindow;
    EXPECT_TRUE(w.Visible);
    EXPECT_EQ((std::array<int32_t, 4>{w.Left, w.Top, w.Width, w.Height}), (std::array<int32_t, 4>{150, 50, 500, 399}));
    if (sub == 17) {
      // The first index is the side, 0 for the own and 1 for the other player; the second is the
      // word counted from 0, so word 2 is at index 1.
      EXPECT_EQ(w.Line(1, 1), LotteryWordTexts.Words[1] + "x 5");
    } else {
      EXPECT_EQ(w.Money[1], 1234u);
    }
    w.Close();
    handler.ApplyDeferred();
    EXPECT_EQ(WordTradeWindow, nullptr);
  }
}

TEST_F(LotteryWordsCases, TradeWindowLinesPromptsAndSteps) {
  // With this mode set, the list of owned words opens the trade window instead of the gift window.
  BallCardMode = 1;
  ASSERT_TRUE(Send151(11, Word(2, 3)));
  ASSERT_NE(WordTradeWindow, nullptr);
  TB_ChangeWordForm& w = *WordTradeWindow;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Names[0], "me");
  EXPECT_EQ(w.Line(0, 0), LotteryWordTexts.Words[0] + "x 0");
  EXPECT_EQ(w.Line(1, 21), LotteryWordTexts.Words[21] + "x 0");
  // The argument counts from 0, so 1 asks for word 2. The upper limit in the prompt is the owned
  // count, 3 from the list above.
  w.AskWordCount(1);
  EXPECT_EQ(prompt.Prompt, "请输入《" + LotteryWordTexts.Words[1] + "》字的数量(0~3)");
  // The first call is accepted but negative, the second valid but cancelled. Neither may send a
  // message or change the own line.
  w.WordCountEntered(true, -1);
  w.WordCountEntered(false, 2);
  EXPECT_TRUE(Of(162).empty()) << "a negative or cancelled count changes nothing";
  EXPECT_EQ(w.Line(0, 1), LotteryWordTexts.Words[1] + "x 0");
  // The money is changed after the window opened, so the prompt must read the current amount when
  // it asks.
  role.Money = 4321;
  w.AskMoney();
  EXPECT_EQ(prompt.Prompt, "请输入金钱(0~4321)");
  // The other side's offer: each message replaces the whole list.
  ASSERT_TRUE(Send151(17, Word(3, 9) + Word(4, 2)));
  ASSERT_TRUE(Send151(17, Word(5, 1)));
  EXPECT_EQ(w.Line(1, 2), LotteryWordTexts.Words[2] + "x 0");
  EXPECT_EQ(w.Line(1, 4), LotteryWordTexts.Words[4] + "x 1");
  log.Notices.clear();
  ASSERT_TRUE(Send151(20, I(4444)));
  EXPECT_EQ(w.Confirmed, (std::array<uint8_t, 2>{0, 0})) << "not on the map";
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(w.TradeEnabled[0], 0) << "trade starts disabled";
  // The order is fixed: confirming enables the trade button, and pressing that button marks the
  // own side as traded and disables it again. Both messages are read in one call, so the check
  // also covers their order, 7 before 8.
  w.ConfirmClick();
  EXPECT_EQ(w.TradeEnabled[0], 1);
  w.TradeClick();
  EXPECT_EQ(w.Traded[0], 1);
  EXPECT_EQ(w.TradeEnabled[0], 0);
  EXPECT_EQ(Of(162), (std::vector<std::string>{Bytes({162, 7}), Bytes({162, 8})}));
  ASSERT_TRUE(Send151(19, Bt(3)));
  handler.ApplyDeferred();
  EXPECT_EQ(WordTradeWindow, nullptr) << "every result closes";
  EXPECT_TRUE(log.Notices.empty()) << "result 3 shows no notice";
}

// ---- the chess rules ----

class ChessRuleCases : public ::testing::Test {
 protected:
  // Only the listed pieces (id, cell) stand on the board.
  void Only(std::initializer_list<std::pair<uint8_t, uint8_t>> pieces, bool firstSetHeld = true) {
    g.FirstSetHeld = firstSetHeld;
    g.SetUpBoard();
    for (uint8_t id = 1; id <= 32; ++id) {
      g.Board[g.PieceList[id].Cell].Side = 0;
      g.Board[g.PieceList[id].Cell].King = 0;
      g.TakePiece(id);
    }
    for (auto [id, cell] : pieces) {
      g.PieceList[id].Captured = false;
      g.PlacePiece(id, cell);
      g.Board[cell].Side = id <= 16 ? 1 : 2;
      g.Board[cell].King = Tqel_ChessMan::KindOf(id) == Tqel_ChessMan::King ? 1 : 0;
    }
  }
  // An accepted MovePiece really changes the board, so the board and the piece list are copied
  // first and put back afterwards. This lets Reach try all 90 targets from the same position.
  // TakenPiece is set to 0, not to its earlier value.
  bool Allowed(uint8_t s, uint8_t t) {
    const auto board = g.Board;
    const auto pieces = g.PieceList;
    const uint8_t id = g.PieceOnCell(s);
    EXPECT_NE(id, 0) << "no piece on " << int(s);
    const bool ok = g.MovePiece(id, s, t);
    g.Board = board;
    g.PieceList = pieces;
    g.TakenPiece = 0;
    return ok;
  }
  std::set<int> Reach(uint8_t s) {
    std::set<int> out;
    for (uint8_t t = 1; t <= 90; ++t)
      if (Allowed(s, t)) out.insert(t);
    return out;
  }
  Tqel_ChessMan g;
};

// Cells run from 1 to 90 in rows of nine: the row is (cell - 1) / 9 and the column (cell - 1) % 9.
// Cell 64 is row 7, column 0, and cell 48 is row 5, column 2, so the elephant's eye is their
// midpoint, 56. The river lies between rows 4 and 5, and soldiers of the local set move towards
// row 0.
TEST_F(ChessRuleCases, MovesByKind) {
  // Kings at 86 and 4 stand in different columns.
  const struct {
    const char* name;
    std::vector<std::pair<uint8_t, uint8_t>> pieces;
    uint8_t s, t;
    bool allowed;
  } cases[] = {
      {"advisor corner to centre", {{1, 86}, {17, 4}, {2, 85}}, 85, 77, true},
      {"advisor centre to corner", {{1, 86}, {17, 4}, {2, 77}}, 77, 69, true},
      {"advisor along the palace edge", {{1, 86}, {17, 4}, {2, 85}}, 85, 87, false},
      {"advisor straight step", {{1, 85}, {17, 4}, {2, 77}}, 77, 76, false},
      {"king inside the palace", {{1, 77}, {17, 6}}, 77, 76, true},
      {"king out of the palace", {{1, 76}, {17, 6}}, 76, 75, false},
      {"king two columns", {{1, 85}, {17, 6}}, 85, 87, false},
      {"elephant 64 to 48, eye 56 empty", {{1, 86}, {17, 4}, {4, 64}}, 64, 48, true},
      {"elephant 64 to 48, eye 56 taken", {{1, 86}, {17, 4}, {4, 64}, {12, 56}}, 64, 48, false},
      {"elephant across the river", {{1, 86}, {17, 4}, {4, 48}}, 48, 28, false},
      {"chariot down an open column", {{1, 86}, {17, 4}, {6, 10}}, 10, 82, true},
      {"chariot over a piece", {{1, 86}, {17, 4}, {6, 82}, {12, 55}}, 82, 46, false},
      {"chariot along a row", {{1, 86}, {17, 4}, {6, 82}}, 82, 84, true},
      {"chariot along a row over a piece", {{1, 86}, {17, 4}, {6, 82}, {8, 83}}, 82, 84, false},
      {"chariot slanting", {{1, 86}, {17, 4}, {6, 82}}, 82, 74, false},
      {"chariot onto an own piece", {{1, 86}, {17, 4}, {6, 82}, {12, 55}}, 82, 55, false},
      {"chariot takes an enemy piece", {{1, 86}, {17, 4}, {6, 82}, {28, 55}}, 82, 55, true},
      {"soldier forward before the river", {{1, 86}, {17, 4}, {12, 55}}, 55, 46, true},
      {"soldier sideways before the river", {{1, 86}, {17, 4}, {12, 46}}, 46, 47, false},
      {"soldier sideways across the river", {{1, 86}, {17, 4}, {12, 37}}, 37, 38, true},
      {"soldier backward across the river", {{1, 86}, {17, 4}, {12, 19}}, 19, 28, false},
      {"soldier on the last row goes sideways", {{1, 86}, {17, 4}, {12, 2}}, 2, 3, true},
  };
  for (const auto& c : cases) {
    // Each row needs an empty board of its own, since pieces left over from the row before could
    // block a path or give check.
    g.FirstSetHeld = true;
    g.SetUpBoard();
    for (uint8_t id = 1; id <= 32; ++id) {
      g.Board[g.PieceList[id].Cell].Side = 0;
      g.Board[g.PieceList[id].Cell].King = 0;
      g.TakePiece(id);
    }
    for (auto [id, cell] : c.pieces) {
      g.PieceList[id].Captured = false;
      g.PlacePiece(id, cell);
      g.Board[cell].Side = id <= 16 ? 1 : 2;
      g.Board[cell].King = Tqel_ChessMan::KindOf(id) == Tqel_ChessMan::King ? 1 : 0;
    }
    EXPECT_EQ(Allowed(c.s, c.t), c.allowed) << c.name;
  }
}

TEST_F(ChessRuleCases, HorseStaysInsideTheRightEdge) {
  Only({{1, 86}, {17, 4}, {9, 90}});
  // Cell 90 is the last column. Steps to the right would give 90 - 17 = 73 and 90 - 7 = 83, which
  // are cells at the left edge, so a test by cell number alone would wrongly accept them.
  EXPECT_EQ(Reach(90), (std::set<int>{71, 79}));
  Only({{1, 86}, {17, 4}, {9, 90}, {12, 81}});
  EXPECT_EQ(Reach(90), (std::set<int>{79})) << "leg 81 taken";
  Only({{1, 86}, {17, 4}, {9, 41}, {12, 40}});
  // Of the eight steps from 41, the two that go through leg 40 are 41 - 11 = 30 and 41 + 7 = 48.
  // Both are missing from the set.
  EXPECT_EQ(Reach(41), (std::set<int>{22, 24, 34, 52, 58, 60})) << "leg 40 closes both steps two columns left";
}

TEST_F(ChessRuleCases, AnAcceptedMoveCarriesSideKingAndTakes) {
  Only({{1, 86}, {17, 4}, {6, 82}, {28, 55}, {29, 46}});
  // The last argument false asks for a real move: the marks travel with the piece and the enemy
  // piece on the target is taken.
  ASSERT_TRUE(g.MoveChariot(82, 55, false));
  EXPECT_EQ(g.Board[55].Side, 1);
  EXPECT_EQ(g.Board[82].Side, 0);
  EXPECT_EQ(g.TakenPiece, 28);
  const Tqel_ChessMan::Piece& taken = g.PieceList[28];
  EXPECT_TRUE(taken.Captured);
  EXPECT_FALSE(taken.Marked);
  // A captured piece is parked outside the board with an empty hit area, so it can be neither seen
  // nor pressed, and Cell 0 marks it as standing nowhere.
  EXPECT_EQ(taken.Cell, 0);
  EXPECT_EQ(taken.X, -100);
  EXPECT_EQ(taken.Y, -100);
  EXPECT_EQ(taken.HitArea, (Rect{0, 0, 0, 0}));
  ASSERT_TRUE(g.MoveKing(86, 87));
  EXPECT_EQ(g.Board[87].King, 1);
  EXPECT_EQ(g.Board[86].King, 0);
  EXPECT_EQ(g.Board[86].Side, 0);
  const auto board = g.Board;
  EXPECT_FALSE(g.MoveAdvisor(87, 78)) << "no advisor rule from 87 to 78";
  EXPECT_EQ(g.Board[87].Side, board[87].Side);
}

TEST_F(ChessRuleCases, AttackTestChangesNothingAndSkipsTheFacingTest) {
  // Both kings are in column 4 and the chariot on 41 is the one piece between them. Taking the
  // piece on 40 would leave the kings facing each other.
  Only({{1, 86}, {17, 5}, {6, 41}, {28, 40}});
  const auto board = g.Board;
  EXPECT_FALSE(g.MoveChariot(41, 40, false)) << "leaving the column opens it";
  // With true the call just asks whether the piece reaches the cell. It ignores the facing kings
  // and leaves the board, the piece list and TakenPiece as they were.
  EXPECT_TRUE(g.MoveChariot(41, 40, true));
  EXPECT_EQ(g.Board[41].Side, board[41].Side);
  EXPECT_EQ(g.Board[40].Side, board[40].Side);
  EXPECT_FALSE(g.PieceList[28].Captured);
  EXPECT_EQ(g.TakenPiece, 0);
  EXPECT_FALSE(g.MoveChariot(41, 86, true)) << "an own piece is no target";
}

TEST_F(ChessRuleCases, KingsFaceAndKingCells) {
  Only({{1, 86}, {17, 5}});
  EXPECT_TRUE(g.KingsFace());
  Only({{1, 86}, {17, 5}, {12, 50}});
  EXPECT_FALSE(g.KingsFace());
  Only({{1, 77}, {17, 14}});
  EXPECT_TRUE(g.KingsFace()) << "rows 7..9 against rows 0..2";
  Only({{1, 85}, {17, 5}});
  EXPECT_FALSE(g.KingsFace());
  Only({{6, 82}});
  EXPECT_EQ(g.FirstKingCell(), 0);
  EXPECT_EQ(g.SecondKingCell(), 0);
  // Two king marks are written by hand for side 2, without pieces, to show which one the search
  // returns when it finds more than one. The search for side 1 must still give 0, its answer for
  // no king.
  g.Board[67].Side = 2;
  g.Board[67].King = 1;
  g.Board[13].Side = 2;
  g.Board[13].King = 1;
  EXPECT_EQ(g.SecondKingCell(), 67) << "the highest cell";
  EXPECT_EQ(g.FirstKingCell(), 0);
  // Flipping turns the board by half a turn as 91 - cell, so 86 becomes 5. The value 91 gives 0,
  // which is no cell.
  EXPECT_EQ(Tqel_ChessMan::FlipCell(86), 5);
  EXPECT_EQ(Tqel_ChessMan::FlipCell(91), 0);
}

TEST_F(ChessRuleCases, TheSecondSetPlaysFromTheBottom) {
  // Local king 17 at the bottom, the enemy king is piece 1.
  Only({{17, 86}, {1, 4}}, false);
  EXPECT_FALSE(Allowed(86, 85)) << "column 3 is open up to piece 1";
  EXPECT_TRUE(Allowed(86, 87));
  Only({{17, 86}, {1, 4}, {28, 55}}, false);
  EXPECT_TRUE(Allowed(55, 46)) << "the own soldiers go up";
  EXPECT_FALSE(Allowed(55, 64));
  // The chariot leaves the column of king 1, but the own king is on 85, one column to the side, so
  // nothing is opened.
  Only({{17, 85}, {1, 5}, {22, 41}}, false);
  EXPECT_TRUE(Allowed(41, 40)) << "kings in different columns";
}

// ---- the chess table ----

class ChessTableCases : public ServiceMessageTest {
 protected:
  static constexpr uint8_t kTable = 4;
  ChessTableCases() {
    // The clock starts above 600000 so that a start time more than ten minutes back can be
    // subtracted without going below zero. The table time of 10 is in minutes.
    FrameNow = 700000;
    players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
    scene.TableNumber = kTable;
    scene.TableTimeSetting = 10;
    frame.SetSize(800, 600);
  }
  ~ChessTableCases() override {
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
    scene.TableSeatIds.clear();
  }
  // The seats must be in the scene before the game is built, because the game takes its side and
  // both names from them. The first id holds the first set and moves first. The scene owns the
  // game, so the returned reference ends when ActivityGame is reset.
  Tqel_ChessMan& Sit(std::vector<int32_t> seats) {
    scene.TableSeatIds = std::move(seats);
    auto game = std::make_unique<Tqel_ChessMan>();
    Tqel_ChessMan& g = *game;
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = 37;
    scene.SceneKind = 3;
    Drain();
    return g;
  }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  // An outgoing chess message is type 152, a sub number, then single data bytes. The first data
  // byte in these tests is the table number.
  static std::string Chess(uint8_t sub, std::initializer_list<int> data) {
    std::string m{static_cast<char>(152), static_cast<char>(sub)};
    for (int v : data) m += static_cast<char>(v);
    return m;
  }
  // Presses 20 pixels inside the piece's own hit area, which lies well within its 43 by 47 pixels.
  // Release below uses the cell's click area instead, since the target cell may be empty.
  void Press(Tqel_ChessMan& g, uint8_t id) {
    const Rect& hit = g.PieceList[id].HitArea;
    g.MouseDown(0, hit.left + 20, hit.top + 20);
  }
  void Release(Tqel_ChessMan& g, uint8_t cell) {
    const Rect& c = g.Board[cell].Click;
    g.MouseUp(0, c.left + 10, c.top + 10);
  }
  // The same clearing and placing as in the rule tests, but on a game that is already set up at
  // the table, so its turn and clocks are kept.
  static void Only(Tqel_ChessMan& g, std::initializer_list<std::pair<uint8_t, uint8_t>> pieces) {
    for (uint8_t id = 1; id <= 32; ++id) {
      g.Board[g.PieceList[id].Cell].Side = 0;
      g.Board[g.PieceList[id].Cell].King = 0;
      g.TakePiece(id);
    }
    for (auto [id, cell] : pieces) {
      g.PieceList[id].Captured = false;
      g.PlacePiece(id, cell);
      g.Board[cell].Side = id <= 16 ? 1 : 2;
      g.Board[cell].King = Tqel_ChessMan::KindOf(id) == Tqel_ChessMan::King ? 1 : 0;
    }
  }
  bool Running() const { return scene.ActivityGame != nullptr; }
  Tgk_PlainPic frame;
};

TEST_F(ChessTableCases, ResultLinesByCodeAndPlayer) {
  const struct {
    bool own;
    uint8_t code;
    const char* line;
  } cases[] = {{true, 1, "你不合法移动将被认定输了这盘棋"},
               {true, 2, "你不愿意继续 即将离开游戏"},
               {true, 3, "你已认输 被认定输了这盘棋"},
               {true, 4, "你时间到未完成出手数 被认定输了这盘棋"},
               {false, 1, "对方不合法移动将被认定输了这盘棋"},
               {false, 2, "对方不愿意继续 即将离开游戏"},
               {false, 3, "对方已认输 这盘棋你赢了喔!"},
               {false, 4, "对方时间到未完成出手数 这盘棋你赢了喔!"},
               {true, 0, ""}};
  for (const auto& c : cases) {
    Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
    // The body is the id of the player who caused the end, then the reason. The same reason gives
    // a different line depending on whose id it is, and reason 0 gives an empty line.
    ASSERT_TRUE(Send184(74, I(c.own ? kOwnId : kFriendId) + Bt(c.code)));
    EXPECT_TRUE(g.GameOver);
    EXPECT_EQ(g.ResultLine(), c.line) << c.own << " " << int(c.code);
    scene.ActivityGame.reset();
  }
}

TEST_F(ChessTableCases, MoveCountAndClockTexts) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  // "材" is the two bytes of "第" read in the other Chinese code table: the
  // player reads "第" n "手", the n-th move.
  EXPECT_EQ(Tqel_ChessMan::MoveCountText(7), "第7手");
  // The first argument is the time used in milliseconds: of 600000, 595000 are gone and five
  // seconds remain.
  EXPECT_EQ(g.ClockText(595000, true), "0分5秒") << "no leading zeros";
  EXPECT_EQ(g.ClockText(0, true), "10分0秒");
}

TEST_F(ChessTableCases, PressesTakeOnlyOwnPiecesAndDropsOffTheBoardStay) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  Press(g, 20);
  EXPECT_EQ(g.SelectedPiece, 0) << "an opponent's piece";
  EXPECT_FALSE(g.Picked);
  Press(g, 7);
  EXPECT_EQ(g.SelectedPiece, 7);
  EXPECT_TRUE(g.PieceList[7].Picked);
  // A drop on no cell puts the piece back and keeps the turn, so the player can try again. Marked
  // stays set while Picked is cleared.
  g.MouseUp(0, 10, 10);  // on no cell
  EXPECT_EQ(g.PieceList[7].Cell, 90);
  EXPECT_FALSE(g.PieceList[7].Picked);
  EXPECT_TRUE(g.PieceList[7].Marked);
  EXPECT_TRUE(g.OwnTurn);
  Press(g, 7);
  Release(g, 70);  // a chariot cannot go diagonally
  EXPECT_EQ(g.PieceList[7].Cell, 90);
  EXPECT_TRUE(g.OwnTurn);
  // The second byte is the sub number and 60 is a move. Other messages are allowed here.
  for (const std::string& m : Drain()) EXPECT_NE(static_cast<uint8_t>(m[1]), 60) << "no move sent";
}

TEST_F(ChessTableCases, AMoveThatGivesCheckSendsTheMoveThenTheCheck) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  // Chariot 6 moves from column 5 to cell 77 in column 4, where nothing stands between it and the
  // king on 5, so the move gives check.
  Only(g, {{1, 85}, {17, 5}, {6, 78}});
  g.CheckShown = true;
  Press(g, 6);
  Release(g, 77);
  // The move carries the table, piece, from, to and the taken piece, 0 for none. The check follows
  // it with the piece, its new cell and the cell of the king under attack.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(60, {kTable, 6, 78, 77, 0}), Chess(66, {kTable, 6, 77, 5})}));
  EXPECT_FALSE(g.CheckShown) << "an own move clears the check";
  EXPECT_FALSE(g.OwnTurn);
  EXPECT_EQ(g.PieceList[6].HitArea, (Rect{g.Board[77].X, g.Board[77].Y, g.Board[77].X + 43, g.Board[77].Y + 47}));
  // The second set: the check goes out in wire cells.
  scene.ActivityGame.reset();
  Tqel_ChessMan& h = Sit({kFriendId, kOwnId});
  // The holder of the second set starts out of turn, so the turn is given by hand.
  h.OwnTurn = true;
  Only(h, {{17, 85}, {1, 5}, {22, 78}});
  Press(h, 22);
  Release(h, 77);
  // The wire uses the board as the first-set holder sees it, so the local cells are flipped: 78
  // becomes 13, 77 becomes 14 and the king's 5 becomes 86.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(60, {kTable, 22, 13, 14, 0}), Chess(66, {kTable, 22, 14, 86})}));
}

TEST_F(ChessTableCases, OpponentMovesTakeAndMoveTheMarker) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  g.OwnTurn = false;
  ASSERT_TRUE(Send184(70, Bt(22) + Bt(1) + Bt(10) + Bt(0)));
  EXPECT_TRUE(g.PieceList[22].Marked);
  EXPECT_EQ(g.LastOpponentPiece, 22);
  // A received move gives the turn back to the local player, so it is taken away again before the
  // next one.
  g.OwnTurn = false;
  // The server's cells are applied without a rule test.
  ASSERT_TRUE(Send184(70, Bt(22) + Bt(10) + Bt(83) + Bt(8)));
  EXPECT_TRUE(g.PieceList[8].Captured);
  EXPECT_EQ(g.PieceList[8].Cell, 0);
  EXPECT_EQ(g.PieceList[8].X, -100);
  EXPECT_EQ(g.Board[83].Side, 2);
  EXPECT_EQ(g.Board[10].Side, 0);
  // This body ends without the byte for a taken piece, and the move must still be applied.
  ASSERT_TRUE(Send184(70, Bt(26) + Bt(20) + Bt(23)));
  EXPECT_FALSE(g.PieceList[22].Marked) << "the previous opponent piece loses its marker";
  EXPECT_TRUE(g.PieceList[26].Marked);
  EXPECT_TRUE(g.OwnTurn);
}

TEST_F(ChessTableCases, FlagsFromTheServerAndANewGameClearsThem) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  ASSERT_TRUE(Send184(71));
  EXPECT_TRUE(g.LostShown);
  ASSERT_TRUE(Send184(78));
  EXPECT_TRUE(g.CheckShown);
  ASSERT_TRUE(Send184(73, Bt(1)));
  EXPECT_TRUE(g.DrawAgreed);
  ASSERT_TRUE(Send184(74, I(kFriendId) + Bt(3)));
  EXPECT_FALSE(g.DrawAgreed) << "a result clears the agreed draw";
  // The game is disturbed on purpose before the restart: a piece is moved and subs 72 and 77
  // arrive, so the checks below would show any state that the new game failed to reset.
  ASSERT_TRUE(Send184(70, Bt(26) + Bt(20) + Bt(23)));
  ASSERT_TRUE(Send184(72));
  ASSERT_TRUE(Send184(77));
  ASSERT_TRUE(Send184(76, I(kOwnId) + I(10) + I(20)));
  EXPECT_FALSE(g.GameOver);
  EXPECT_FALSE(g.LostShown);
  EXPECT_FALSE(g.CheckShown);
  EXPECT_FALSE(g.DrawOfferPending);
  EXPECT_FALSE(g.ContinuePending);
  EXPECT_EQ(g.ResultLine(), "");
  EXPECT_EQ(g.LastOpponentPiece, 1);
  EXPECT_EQ(g.PieceList[26].Cell, 20) << "the pieces are back on their start cells";
  EXPECT_TRUE(g.OwnTurn);
}

TEST_F(ChessTableCases, TheOwnClockRunningOutSendsTheLossOnce) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  // One millisecond more than the ten minutes of the table. Nothing but Draw is called afterwards,
  // so the clock is checked while drawing.
  g.OwnClockStart = FrameNow - 600001;
  g.Draw(frame);
  // The 2 is the reason used in sub 63 for a clock that ran out; resigning sends 1. These are not
  // the reason codes of the result message, sub 74.
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(63, {kTable, 2})}));
  EXPECT_FALSE(g.OwnTurn);
  g.Draw(frame);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ChessTableCases, ALeaveOfTheOwnCharacterUsesTheOwnName) {
  Sit({kOwnId, kFriendId});
  ASSERT_TRUE(Send184(198, Bt(2) + I(kOwnId) + Bt(2)));
  EXPECT_TRUE(Noticed("me离开游戏"));
  EXPECT_FALSE(Running());
  const std::vector<std::string> sent = Drain();
  // The leave may queue other messages as well, so this one is searched for instead of comparing
  // the whole queue.
  EXPECT_NE(std::find(sent.begin(), sent.end(), Chess(190, {kTable, 3})), sent.end());
}

TEST_F(ChessTableCases, TheSecondSetHoldersClocksAndStrangers) {
  Tqel_ChessMan& g = Sit({5555, kOwnId});
  EXPECT_FALSE(g.OwnTurn);
  EXPECT_EQ(g.OwnName, "me");
  EXPECT_EQ(g.OpponentName, "") << "a player the roster does not know";
  // The first pair belongs to the first-set holder, here the opponent.
  ASSERT_TRUE(Send184(75, W(20) + Bt(4) + W(125) + Bt(3)));
  EXPECT_EQ(g.OpponentMoves, 4);
  EXPECT_EQ(g.OwnMoves, 3);
  // The server's used time is turned into a start time: 125 seconds ago is 125000 ms before now.
  // Of 600 seconds 475 remain, which is the 7 minutes 55 seconds below.
  EXPECT_EQ(g.OwnClockStart, FrameNow - 125000);
  EXPECT_EQ(g.OpponentClockStart, FrameNow - 20000);
  EXPECT_EQ(g.StaticClockText, "7分55秒") << "the own side is not to move";
}

TEST_F(ChessTableCases, ButtonsFollowTheMouseAndWorkOutOfTurn) {
  Tqel_ChessMan& g = Sit({kFriendId, kOwnId});
  ASSERT_FALSE(g.OwnTurn);
  const Rect r = g.ResignButton.Area;
  g.MouseMove(r.left + 3, r.top + 3);
  EXPECT_TRUE(g.ResignButton.Hover);
  EXPECT_FALSE(g.DrawButton.Hover);
  // Moving onto the figure must also switch off the button's hover, not just switch on its own.
  g.MouseMove(g.OwnFigureArea.left + 2, g.OwnFigureArea.top + 2);
  EXPECT_FALSE(g.ResignButton.Hover);
  EXPECT_TRUE(g.OwnFigureHover);
  EXPECT_FALSE(g.OpponentFigureHover);
  g.MouseMove(r.left + 3, r.top + 3);
  // Pressing replaces the hover state with the pressed one, and releasing clears the press without
  // bringing the hover back until the mouse moves again.
  g.MouseDown(0, r.left + 3, r.top + 3);
  EXPECT_TRUE(g.ResignButton.Pressed);
  EXPECT_FALSE(g.ResignButton.Hover);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(63, {kTable, 1})})) << "resigning needs no turn";
  g.MouseUp(0, r.left + 3, r.top + 3);
  EXPECT_FALSE(g.ResignButton.Pressed);
  EXPECT_FALSE(g.ResignButton.Hover);
  // Piece 17 belongs to the local player here, so it is the missing turn that refuses the press.
  Press(g, 17);
  EXPECT_EQ(g.SelectedPiece, 0) << "no piece is taken up out of turn";
}

TEST_F(ChessTableCases, TableMessagesWithoutATableDoNothing) {
  for (int sub : {70, 71, 72, 73, 74, 75, 76, 77, 78}) {
    // Each sub gets a body of the right shape, so doing nothing is due to the missing game and not
    // to a message that is too short.
    const std::string body = sub == 70 ? Bt(26) + Bt(20) + Bt(23)
                             : sub == 73 ? Bt(1)
                             : sub == 74 ? I(kFriendId) + Bt(3)
                             : sub == 75 ? W(1) + Bt(1) + W(2) + Bt(2)
                             : sub == 76 ? I(kOwnId) + I(1) + I(2)
                                         : std::string();
    // The message still counts as handled, but it must not create a game.
    EXPECT_TRUE(Send184(sub, body)) << sub;
    EXPECT_FALSE(Running()) << sub;
  }
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ChessTableCases, ALeaveOfAPlayerLearntLaterUsesTheRosterName) {
  Tqel_ChessMan& g = Sit({kOwnId, 6000});
  EXPECT_EQ(g.OpponentName, "");
  // The roster learns the name after the game stored an empty one, so the notice must look the
  // name up when the leave arrives. The last byte of the body picks the text: 1 is too few chips,
  // 2 a plain leave.
  players.GetByIndex(players.AddPlayer(6000))->SetName("late");
  ASSERT_TRUE(Send184(198, Bt(2) + I(6000) + Bt(1)));
  EXPECT_TRUE(Noticed("late筹码不足，无法进行游戏..."));
  EXPECT_FALSE(Running());
}

TEST_F(ChessTableCases, StoppingOutsideTheGameSceneSendsOnlyTheAnswer) {
  Tqel_ChessMan& g = Sit({kOwnId, kFriendId});
  ASSERT_TRUE(Send184(77));
  // Sit put the scene in kind 3. With another kind, answering no sends the answer and clears the
  // question, but the game itself keeps running.
  scene.SceneKind = 0;
  g.MouseDown(0, g.NoArea.left + 5, g.NoArea.top + 5);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Chess(65, {kTable, 2})}));
  EXPECT_TRUE(Running());
  EXPECT_FALSE(g.ContinuePending);
}

// ---- odd or even ----

class OddEvenCases : public ::testing::Test {
 protected:
  OddEvenCases() {
    FrameNow = 300000;
    // A fixed seed makes the dice the same in every run.
    RandSeed = 4242;
    frame.SetSize(800, 600);
  }
  // Moves the clock first and then draws, since the game advances by comparing times while
  // drawing. A game that has asked to end is no longer drawn.
  void Frame(Tqel_OddEvenGame& g, uint32_t ms = 20) {
    FrameNow += ms;
    if (!g.EndAsked) g.Draw(frame);
  }
  static int32_t Cx(const Rect& r) { return (r.left + r.right) / 2; }
  static int32_t Cy(const Rect& r) { return (r.top + r.bottom) / 2; }
  Tgk_PlainPic frame;
};

TEST_F(OddEvenCases, TheChosenPictureFollowsTheLastPress) {
  Tqel_OddEvenGame g;
  // Picked is needed beside Pick because the value 0 already means odd and cannot stand for no
  // choice.
  EXPECT_FALSE(g.Picked);
  g.MouseDown(0, Cx(g.EvenArea), Cy(g.EvenArea));
  EXPECT_TRUE(g.EvenShown);
  EXPECT_FALSE(g.OddShown);
  EXPECT_EQ(g.Pick, 1);
  g.MouseDown(0, Cx(g.OddArea), Cy(g.OddArea));
  EXPECT_TRUE(g.OddShown);
  EXPECT_FALSE(g.EvenShown);
  EXPECT_EQ(g.Pick, 0);
  EXPECT_TRUE(g.Picked);
  g.MouseDown(0, 600, 300);
  EXPECT_EQ(g.Pick, 0) << "a press elsewhere keeps the pick";
  EXPECT_FALSE(g.ThrowDown);
  g.MouseDown(0, Cx(g.ThrowArea), Cy(g.ThrowArea));
  EXPECT_TRUE(g.ThrowDown);
  EXPECT_TRUE(g.ThrowRequested);
}

TEST_F(OddEvenCases, ARollRunsThirteenStepsOfTwoHundredMilliseconds) {
  Tqel_OddEvenGame g;
  g.MouseDown(0, Cx(g.OddArea), Cy(g.OddArea));
  g.MouseDown(0, Cx(g.ThrowArea), Cy(g.ThrowArea));
  // This first frame turns the request into a running roll, so the time is measured from here and
  // not from the press.
  Frame(g);
  ASSERT_TRUE(g.Rolling);
  const uint32_t start = FrameNow;
  std::vector<int32_t> indices;
  // The second condition ends the loop after five seconds if no result ever comes, so a broken
  // roll fails the test instead of hanging it.
  while (!g.ResultShown && FrameNow - start < 5000) {
    Frame(g);
    // Several 20 ms frames fall into one step, so an index is stored just when it differs from the
    // last one. The closing 0 in the expected list is the index wrapping after the thirteenth
    // step.
    if (indices.empty() || indices.back() != g.FrameIndex) indices.push_back(g.FrameIndex);
  }
  ASSERT_TRUE(g.ResultShown);
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));
  EXPECT_EQ(g.StepCounter, 13);
  EXPECT_FALSE(g.Rolling);
  EXPECT_FALSE(g.ThrowRequested);
  EXPECT_GE(FrameNow - start, 2600u);
  // Thirteen steps of 200 ms make 2600 ms. A step is noticed at the next frame and can start late,
  // so up to 40 ms of delay is allowed for each.
  EXPECT_LE(FrameNow - start, 2600u + 13u * 40u);
  // The dice are stored from 0 to 5, not from 1 to 6.
  EXPECT_GE(g.Die1, 0);
  EXPECT_LE(g.Die1, 5);
  EXPECT_GE(g.Die2, 0);
  EXPECT_LE(g.Die2, 5);
  // The pick was odd, so an even throw scores 0 and an odd one 1. The expected value is taken from
  // the throw, so the test does not depend on what the seed gives.
  EXPECT_EQ(ActivityScore, g.IsEven() ? 0 : 1);
}

}  // namespace
