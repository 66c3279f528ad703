// The lotteries: the number-lottery ticket (132), the lottery words' gift
// exchange and king card, and the word trade (151 in, 162 out).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "games/lotto/lottery_windows.h"
#include "games/casino/mir_casino.h"
#include "service_message_fixture.h"
#include "ui/b_combobox.h"
#include "ui/gk_editor.h"
#include "ui/gk_label.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"

namespace {

// Plays the server for the lottery windows: a test sends a 151 message, presses the window's
// buttons, then compares the 132 or 162 requests that come out and the last notice. The windows
// are reached through globals that are null while closed, so most checks read those pointers.
// BallCardMode is shared between steps: it decides whether a 151/11 list fills the gift window or
// the trade window. Draining requests empties the queue, so each comparison covers what was sent
// since the previous one.
class LotteryTest : public ServiceMessageTest {
 protected:
  // The shared box pointers are aimed at this fixture's own forms, so a test can read
  // confirm.Question and press OkClick itself. The friend is created here because a trade proposal
  // from someone who is not on the map is ignored.
  LotteryTest() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    handler.AddForm(&confirm);
    handler.AddForm(&prompt);
    Man(kFriendId);
    BallCardMode = 0;
    // Words 1..14 come from the texts file.
    for (int w = 0; w < 14; ++w) LotteryWordTexts.Words[static_cast<size_t>(w)] = std::string(1, static_cast<char>('A' + w));
  }
  // The order matters: the windows are freed and the deferred work runs while confirm and prompt
  // are still registered, and the globals are cleared before those two members are destroyed with
  // the fixture.
  ~LotteryTest() override {
    FreeGameHallWindows();
    handler.ApplyDeferred();
    handler.RemoveForm(&confirm);
    handler.RemoveForm(&prompt);
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    BallCardMode = 0;
    // The texts are global, so the one-letter words set in the constructor are put back to the
    // built-in ones for whatever test runs next.
    LotteryWordTexts = LotteryTexts{};
  }
  bool Send151(int sub, const std::string& body = {}) { return Send(151, Bt(sub) + body); }
  // Takes everything out of the queue and keeps one type, so requests of other types are lost and
  // a second call sees later messages alone. The cast to uint8_t is needed because 132 and 162 do
  // not fit a signed char and would compare as negative numbers.
  std::vector<std::string> Of(int type) {
    std::vector<std::string> out;
    for (const std::string& m : Drain())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == type) out.push_back(m);
    return out;
  }
  static std::string M(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  // One list entry: the word's number, then a 16-bit count with the low byte first. Word(4, 6) is
  // the bytes 4, 6, 0.
  static std::string Word(int w, int n) { return Bt(w) + W(static_cast<uint16_t>(n)); }
  using Alloc = std::array<int32_t, 22>;
  // Builds an allocation from one-based word numbers, so word 1 lands in slot 0. Numbers must be 1
  // to 22, as the index is not checked, and a word given twice keeps its last count.
  static Alloc Words(std::initializer_list<std::pair<int, int>> words) {
    Alloc a{};
    for (auto [w, n] : words) a[w - 1] = n;
    return a;
  }
  // Both ends are included: OneEach(6, 7) sets slots 5 and 6.
  static Alloc OneEach(int first, int last) {
    Alloc a{};
    for (int w = first; w <= last; ++w) a[w - 1] = 1;
    return a;
  }

  // Members, so they outlive the destructor body that unregisters them and clears the global
  // pointers to them.
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
};

// ---- the number lottery ----

TEST_F(LotteryTest, TheNumberLotteryChecksMoneyAndNumbers) {
  // The rows sit on the limits: 299 is refused and 300 accepted, 31 accepted and 32 refused. An
  // empty field and a letter each count as a wrong number, even between two valid fields.
  const struct {
    uint32_t money;
    const char* a;
    const char* b;
    const char* c;
    const char* notice;  // null: sent and closed
  } cases[] = {{299, "1", "2", "3", "钱不够"},
               {300, "32", "0", "0", "请于每个栏位输入 0 - 31 的数字"},
               {300, "0", "", "0", "请于每个栏位输入 0 - 31 的数字"},
               {300, "0", "x", "0", "请于每个栏位输入 0 - 31 的数字"},
               {300, "0", "0", "0", nullptr},
               {5000, "31", "31", "31", nullptr}};
  for (const auto& c : cases) {
    role.Money = c.money;
    OpenGameHallWindow("VRN_LotteryHandle");
    ASSERT_NE(NumberLotteryWindow, nullptr);
    // The prompt is a label of its own under the three fields.
    const Tgk_FixedLabel* prompt = NumberLotteryWindow->Prompt;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Parent, NumberLotteryWindow);
    EXPECT_EQ((std::array<int32_t, 4>{prompt->Left, prompt->Top, prompt->Width, prompt->Height}),
              (std::array<int32_t, 4>{20, 55, 200, 15}));
    EXPECT_EQ(prompt->Caption, "请输入介于0-31数字");
    EXPECT_EQ(prompt->FontColor, 0xFFE0);
    NumberLotteryWindow->Fields[0]->SetText(c.a);
    NumberLotteryWindow->Fields[1]->SetText(c.b);
    NumberLotteryWindow->Fields[2]->SetText(c.c);
    log.Notices.clear();
    NumberLotteryWindow->Submit();
    // Deferred form work is run before the window pointer is checked for closed or still open.
    handler.ApplyDeferred();
    if (c.notice != nullptr) {
      EXPECT_EQ(LastNotice(), c.notice) << c.money << " " << c.a << c.b << c.c;
      EXPECT_NE(NumberLotteryWindow, nullptr) << "the window stays";
      EXPECT_TRUE(Of(132).empty());
    } else {
      EXPECT_EQ(NumberLotteryWindow, nullptr);
      // The accepted rows put the same number in all three fields, so one value is enough to build
      // the expected bytes: "31" gives 132, 31, 31, 31.
      const int n = std::stoi(c.a);
      EXPECT_EQ(Of(132), std::vector<std::string>{M({132, n, n, n})});
    }
    // A refused row leaves its window open; it is freed here so that the next row starts with
    // fresh fields.
    FreeLotteryWindows();
  }
}

// ---- the gift exchange ----

TEST_F(LotteryTest, PrizeConditionsFollowTheAllocation) {
  // Words 1 and 2 need four balls each: one for the set of fourteen and three on top. That is what
  // adds prize 0 to the prizes met.
  Alloc both = OneEach(1, 14);
  both[0] = 4;
  both[1] = 4;
  Alloc allButOne = OneEach(1, 14);
  // Slot 8 is word 9. Without it the prizes needing the whole set fall away, while the runs on
  // either side still count.
  allButOne[8] = 0;
  // A run may pass from word 14 back to word 1, as 12, 13, 14, 1, 2 does. Three balls of word 4
  // meet nothing by themselves, but with three balls of another word they meet prizes 6 and 10.
  const struct {
    const char* name;
    Alloc a;
    std::vector<int> met;  // prizes 0..18 met
  } cases[] = {
      {"words 1..14 once", OneEach(1, 14), {1, 2, 3, 4, 5, 7, 8, 9, 10}},
      {"three more on words 1 and 2", both, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10}},
      {"a wrapping run", Words({{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}}), {7, 8, 9, 10}},
      {"another wrapping run", Words({{13, 1}, {14, 1}, {1, 1}, {2, 1}, {3, 1}}), {7, 8, 9, 10}},
      {"word 4 six times", Words({{4, 6}}), {6, 10}},
      {"word 4 three times and three others", Words({{4, 3}, {9, 3}}), {6, 10}},
      {"word 4 three times alone", Words({{4, 3}}), {}},
      {"a missing word", allButOne, {2, 3, 4, 7, 8, 9, 10}},
      {"the weapon words", Words({{15, 1}, {22, 2}}), {11, 18}},
  };
  for (const auto& c : cases)
    for (int p = 0; p < 19; ++p) {
      // All 19 prizes are tried for each allocation, so a prize left out of the met list is
      // checked to be unmet, not merely skipped.
      const bool met = std::find(c.met.begin(), c.met.end(), p) != c.met.end();
      EXPECT_EQ(TB_ChangeGiftForm::PrizeMet(c.a, p), met) << c.name << ", prize " << p;
    }
}

// A request starts with a code that need not equal the prize number (prize 0 has code 1, prize 10
// code 9, prize 16 code 21), followed by the balls spent. Balls allocated beyond the price stay
// out of it.
TEST_F(LotteryTest, ExchangeRequestsNameTheBallsTheyUse) {
  Alloc both = OneEach(1, 14);
  both[0] = 4;
  both[1] = 4;
  std::string prize0 = Bt(1);
  for (int w = 1; w <= 14; ++w) prize0 += Word(w, 1);
  // The extra three balls of words 1 and 2 follow as entries of their own. They are not merged
  // with the single ones into a count of 4.
  prize0 += Word(1, 3) + Word(2, 3);
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(both, 0), prize0);
  // The entries follow the run from its start, so word 12 comes before word 1.
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(Words({{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}}), 7),
            Bt(7) + Word(12, 1) + Word(13, 1) + Word(14, 1) + Word(1, 1) + Word(2, 1));
  // Seven balls are allocated but the prize costs six, so the request names six.
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(Words({{4, 7}}), 6), Bt(6) + Word(4, 6));
  // The three balls of word 4 come first, then the rest is filled from the lowest word up: one of
  // word 2 and two of the five of word 9, which makes 3 + 1 + 2 = 6.
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(Words({{4, 3}, {2, 1}, {9, 5}}), 6),
            Bt(6) + Word(4, 3) + Word(2, 1) + Word(9, 2));
  // An empty string means that no request can be built; two balls do not reach the four that this
  // prize takes in the next check.
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(OneEach(6, 7), 102), std::string()) << "too few balls";
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(Words({{6, 1}, {7, 1}, {13, 1}, {14, 1}}), 102),
            Bt(12) + Word(6, 1) + Word(7, 1) + Word(13, 1) + Word(14, 1));
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(Words({{3, 9}}), 10), Bt(9) + Word(3, 4));
  EXPECT_EQ(TB_ChangeGiftForm::ExchangeData(Words({{20, 1}}), 16), Bt(21) + Word(20, 1));
}

TEST_F(LotteryTest, TheGiftWindowFillsAllocatesAndExchanges) {
  // Word 23 is one past the 22 counts and stands in the middle of the list. The entry for word 1
  // after it is still read, as Counts[0] shows.
  ASSERT_TRUE(Send151(11, Word(4, 7) + Word(23, 5) + Word(18, 1) + Word(1, 2)));
  ASSERT_NE(GiftExchangeWindow, nullptr);
  TB_ChangeGiftForm& w = *GiftExchangeWindow;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Counts[3], 7);
  EXPECT_EQ(w.Counts[0], 2);
  w.Minus(3);
  EXPECT_EQ(w.Counts[3], 7) << "minus on an empty allocation does nothing";
  // Eight presses against seven balls: the last one must change neither the count nor the
  // allocation.
  for (int i = 0; i < 8; ++i) w.Plus(3);
  EXPECT_EQ(w.Counts[3], 0);
  EXPECT_EQ(w.Allocated[3], 7) << "plus stops at a count of 0";
  w.ChoosePrize(0);
  EXPECT_EQ(LastNotice(), "兑换球数不足");
  // Choosing a prize that is met just asks the question; the request goes out when the box is
  // confirmed.
  w.ChoosePrize(6);
  EXPECT_EQ(confirm.Question, "确定要兑换《生生造化丹x3》");
  confirm.OkClick();
  EXPECT_EQ(Of(162), std::vector<std::string>{M({162, 2, 6, 4, 6, 0})});
  // The six balls leave the allocation as soon as the request is sent, before any answer arrives.
  EXPECT_EQ(w.Allocated[3], 1) << "word 4 at 7 leaves 1";
  // Reset moves what is left of the allocation back to the counts: 0 + 1 = 1.
  w.Reset();
  EXPECT_EQ(w.Counts[3], 1);
  EXPECT_EQ(w.Allocated[3], 0);
  // A refused exchange asks for the list again to refill the allocation.
  BallCardMode = 1;
  // The mode was set to 1 just before, so the check for 0 below proves that the refusal resets it.
  // Otherwise the list asked for next would go to the trade window.
  ASSERT_TRUE(Send151(14, Bt(2)));
  EXPECT_EQ(LastNotice(), "兑奖失败");
  EXPECT_EQ(BallCardMode, 0);
  EXPECT_EQ(Of(162), std::vector<std::string>{M({162, 1})});
  ASSERT_TRUE(Send151(14, Bt(1)));
  EXPECT_EQ(LastNotice(), "兑奖成功");
  EXPECT_TRUE(Of(162).empty());
}

TEST_F(LotteryTest, StoredCardsAddWordsOrOpenTheKingCard) {
  // The first byte is the result, 1 for stored, and the second the one-based card, so card 3
  // raises Counts[2].
  ASSERT_TRUE(Send151(12, Bt(1) + Bt(3)));
  ASSERT_NE(GiftExchangeWindow, nullptr);
  EXPECT_FALSE(GiftExchangeWindow->Visible) << "created, not shown";
  EXPECT_EQ(GiftExchangeWindow->Counts[2], 1);
  EXPECT_EQ(LastNotice(), "储值成功，您得到一个「" + LotteryWordTexts.Words[2] + "」");
  ASSERT_TRUE(Send151(12, Bt(1) + Bt(18)));
  EXPECT_EQ(GiftExchangeWindow->Counts[17], 0) << "a king card adds no ball";
  ASSERT_NE(KingCardWindow, nullptr);
  // No word is chosen yet, so the window asks for one and stays open for the second try below.
  KingCardWindow->Confirm();
  EXPECT_EQ(LastNotice(), "请选择所要的字");
  // The count is set by hand because storing the king card added none. Confirming takes one, so 2
  // becomes 1.
  GiftExchangeWindow->Counts[17] = 2;
  KingCardWindow->Words->SetText(LotteryWordTexts.Words[4]);
  KingCardWindow->Confirm();
  handler.ApplyDeferred();
  EXPECT_EQ(KingCardWindow, nullptr);
  EXPECT_EQ(Of(162), std::vector<std::string>{M({162, 3, 5})});
  EXPECT_EQ(GiftExchangeWindow->Counts[17], 1);
  GiftExchangeWindow->Counts[17] = 0;
  GiftExchangeWindow->TakeKingCard();
  EXPECT_EQ(GiftExchangeWindow->Counts[17], 0) << "never below 0";
  ASSERT_TRUE(Send151(12, Bt(2)));
  EXPECT_EQ(LastNotice(), "彩球卡储值失败");
  // Cards outside 1..18 store nothing and open nothing.
  const std::array<int32_t, 22> counts = GiftExchangeWindow->Counts;
  for (int card : {0, 19}) {
    log.Notices.clear();
    ASSERT_TRUE(Send151(12, Bt(1) + Bt(card)));
    EXPECT_EQ(GiftExchangeWindow->Counts, counts) << card;
    EXPECT_EQ(KingCardWindow, nullptr) << card;
    EXPECT_TRUE(log.Notices.empty()) << card;
  }
}

// ---- the word trade ----

TEST_F(LotteryTest, AProposedTradeRunsToItsEnd) {
  ASSERT_TRUE(Send151(15, I(4444)));
  EXPECT_EQ(confirm.Question, "") << "a proposer not on the map is ignored";
  ASSERT_TRUE(Send151(15, I(kFriendId)));
  EXPECT_EQ(confirm.Question, "friend想与你换彩球卡，是否同意？");
  // Accepting sends two requests in this order: the answer to the proposer, then the request for
  // the own word list. The mode is already 1 when that list arrives.
  confirm.OkClick();
  EXPECT_EQ(Of(162), (std::vector<std::string>{M({162, 5}) + I(kFriendId) + Bt(1), M({162, 1})}));
  EXPECT_EQ(BallCardMode, 1);
  ASSERT_TRUE(Send151(11, Word(2, 3) + Word(5, 1)));
  ASSERT_NE(WordTradeWindow, nullptr);
  TB_ChangeWordForm& w = *WordTradeWindow;
  EXPECT_EQ(GiftExchangeWindow, nullptr) << "mode 1 fills the trade";
  EXPECT_EQ(w.OwnCounts[1], 3);
  // Offers: more than held is refused; 0 drops the word from the offer.
  w.AskWordCount(1);
  w.WordCountEntered(true, 4);
  EXPECT_EQ(LastNotice(), "数字已超过上限");
  EXPECT_TRUE(Of(162).empty());
  w.WordCountEntered(true, 2);
  w.AskWordCount(4);
  w.WordCountEntered(true, 1);
  EXPECT_EQ(w.Line(0, 1), LotteryWordTexts.Words[1] + "x 2");
  w.AskWordCount(1);
  w.WordCountEntered(true, 0);
  // Each change sends the whole offer again, not the difference. Setting word 2 to 0 therefore
  // leaves a message with word 5 alone.
  EXPECT_EQ(Of(162), (std::vector<std::string>{M({162, 6}) + Word(2, 2), M({162, 6}) + Word(2, 2) + Word(5, 1),
                                                M({162, 6}) + Word(5, 1)}));
  role.Money = 100;
  w.MoneyEntered(true, 101);
  EXPECT_EQ(LastNotice(), "数字已超过上限");
  // Offering exactly the money held is allowed; 101 out of 100 was refused.
  w.MoneyEntered(true, 100);
  EXPECT_EQ(Of(162), std::vector<std::string>{M({162, 11}) + I(100)});
  ASSERT_TRUE(Send151(17, Word(3, 9)));
  EXPECT_EQ(w.Line(1, 2), LotteryWordTexts.Words[2] + "x 9");
  // The other side's money is kept unsigned, so the largest 32-bit value stays 4294967295 and does
  // not turn into -1.
  ASSERT_TRUE(Send151(22, I(0xFFFFFFFF)));
  EXPECT_EQ(w.Money[1], 0xFFFFFFFFu);
  w.ConfirmClick();
  EXPECT_EQ(w.OfferFrozen, 1);
  w.AskWordCount(1);
  w.WordCountEntered(true, 1);
  EXPECT_EQ(Of(162), std::vector<std::string>{M({162, 7})}) << "a confirmed offer is frozen";
  log.Notices.clear();
  // The id tells whose side confirmed. The own confirmation coming back sets slot 0 without a
  // notice; the friend's sets slot 1 with one.
  ASSERT_TRUE(Send151(20, I(kOwnId)));
  EXPECT_EQ(w.Confirmed[0], 1);
  EXPECT_TRUE(log.Notices.empty());
  ASSERT_TRUE(Send151(20, I(kFriendId)));
  EXPECT_EQ(w.Confirmed[1], 1);
  EXPECT_EQ(LastNotice(), "对方已经确认了");
  w.TradeClick();
  EXPECT_EQ(Of(162), std::vector<std::string>{M({162, 8})});
  ASSERT_TRUE(Send151(18));
  EXPECT_EQ(w.Traded[1], 1);
  EXPECT_EQ(LastNotice(), "对方已经再度确认了");
  ASSERT_TRUE(Send151(19, Bt(1)));
  EXPECT_EQ(LastNotice(), "交易成功");
  EXPECT_EQ(WordTradeWindow, nullptr);
}

TEST_F(LotteryTest, TradeAnswersAndEnds) {
  // Result 1 is a completed trade; 0 and 2 both count as cancelled.
  const struct {
    int result;
    const char* notice;
  } ends[] = {{0, "交易取消"}, {2, "交易取消"}, {1, "交易成功"}};
  for (const auto& e : ends) {
    // Here the player was the proposer: an accepting answer opens the trade window, sets mode 1
    // and asks for the own list at once.
    ASSERT_TRUE(Send151(16, I(kFriendId) + Bt(1)));
    ASSERT_NE(WordTradeWindow, nullptr);
    EXPECT_EQ(WordTradeWindow->Names[1], "friend");
    EXPECT_EQ(BallCardMode, 1);
    EXPECT_EQ(Of(162), std::vector<std::string>{M({162, 1})});
    ASSERT_TRUE(Send151(19, Bt(e.result)));
    handler.ApplyDeferred();
    EXPECT_EQ(WordTradeWindow, nullptr) << e.result;
    EXPECT_EQ(LastNotice(), e.notice);
  }
  ASSERT_TRUE(Send151(16, I(kFriendId) + Bt(2)));
  EXPECT_EQ(LastNotice(), "拒绝与你换彩球卡");
  ASSERT_TRUE(Send151(18));
  ASSERT_TRUE(Send151(20, I(kFriendId)));
  EXPECT_EQ(WordTradeWindow, nullptr) << "18 and 20 without a trade window are ignored";
  ASSERT_TRUE(Send151(16, I(kFriendId) + Bt(1)));
  WordTradeWindow->CloseClick();
  handler.ApplyDeferred();
  EXPECT_EQ(WordTradeWindow, nullptr);
  // Opening the trade already queued the list request, so the cancel message is looked for at the
  // end.
  EXPECT_EQ(Of(162).back(), M({162, 9}));
}

TEST_F(LotteryTest, TheTextsFileReplacesTheDefaults) {
  LotteryTexts t;
  EXPECT_EQ(t.Words[14], "刀");
  EXPECT_EQ(t.Prizes[18], "《千里定位仪》");
  // The result 3 counts the lines used: word 1, prize 2 and hint 19. Words 0 and 23, the unknown
  // line, the word without a text and the 65-byte prize text are passed over, and both kinds of
  // line end are accepted.
  EXPECT_EQ(t.Read("word 1 春\r\nprize 2 X\nhint 19 h\nword 23 no\nword 0 no\nbogus\nword 3\nprize 5 " +
                   std::string(65, 'a') + "\n"),
            3);
  EXPECT_EQ(t.Words[0], "春");
  EXPECT_EQ(t.Prizes[1], "X");
  EXPECT_EQ(t.Hints[18], "h");
  EXPECT_EQ(t.Words[2], "") << "words 1..14 have no built-in text";
}

}  // namespace
