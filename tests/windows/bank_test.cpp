// The bank: deposits, withdrawals and remittances against the savings and
// the purse, the list of stored items with its pacing, the portable bank,
// the item transfer rules and the storage window's fee flow and runs.
#include <gtest/gtest.h>

#include "bank_fixture.h"
#include "chars/gk_man.h"
#include "ui/mir_textinputform.h"
#include "windows/item_transfer_rules.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vrn_bankitemform.h"

namespace {

// The page is the first argument of Entry and ItemClickedAt, so it must fit the id that a test
// gives to the role.
constexpr uint16_t kBankPill = 40001;   // page 3
constexpr uint16_t kBankSword = 11001;  // page 1

// The bank keeps its amounts in globals that outlive a test, so each test starts by clearing them.
class BankTest : public ItemServicesTest {
 protected:
  BankTest() {
    BankSavings = 0;
    BankListedUnits = 0;
    BankStorageFee = 0;
    BankMatchingCount = 0;
    // A flag left set would make the withdrawal list look for a portable bank while it draws and
    // close the bank when it finds none.
    Own().PortableBankFlag = 0;
  }
  // The windows are freed here because the base destructor, which runs afterwards, takes away the
  // menu handler and the shared prompts.
  ~BankTest() override { FreeBankWindows(); }

  // Gets the current handler, or a new one if the last was released. A refusal releases it, so
  // tests call this anew for each step and do not hold on to the reference.
  VRN_BankHandle& Bank() { return *GetBankHandle(); }
  // A record lists the id, the count, the key and the extra byte. The counts are added up in
  // BankListedUnits, which decides whether the list opens: 3 pills and 1 sword make 4 units.
  // Records from an earlier call may remain behind RecordCount.
  void ListRecords(std::initializer_list<BankItemRecord> records) {
    Bank().RecordCount = 0;
    BankListedUnits = 0;
    for (const BankItemRecord& r : records) {
      Bank().Records[static_cast<size_t>(Bank().RecordCount++)] = r;
      BankListedUnits += r.Count;
    }
  }
};

// ---- money ----

TEST_F(BankTest, TheBankListContinuesByTheMode) {
  Bank().Mode = 0;
  BankSavings = 0;
  Bank().BankListArrived();
  EXPECT_TRUE(Noticed("您在钱庄没有任何存款"));
  EXPECT_EQ(BankHandle, nullptr) << "no savings release the handler";
  EXPECT_FALSE(prompt.TextCallback) << "and no prompt opens";

  // The mode is set again because the handler of the first step is gone and this call works on a
  // new one. Mode 0 leads to the money prompt, mode 1 to the list of items.
  Bank().Mode = 0;
  BankSavings = 300;
  Bank().BankListArrived();
  EXPECT_EQ(prompt.Prompt, "请输入金额 1..300");

  Bank().Mode = 1;
  // Two records with a count of 0 give a sum of 0, so the bank reports no items although
  // RecordCount is 2.
  ListRecords({{kBankPill, 0, 1, 50}, {kBankSword, 0, 1, 50}});
  Bank().BankListArrived();
  EXPECT_TRUE(Noticed("您没有任何物品"));
  EXPECT_FALSE(BankWithdrawalWindow->Visible) << "records of no units keep the list hidden";

  ListRecords({{kBankPill, 3, 1, 50}, {kBankSword, 1, 2, 7}});
  Bank().BankListArrived();
  EXPECT_TRUE(BankWithdrawalWindow->Visible);
  ASSERT_EQ(BankWithdrawalWindow->List->Lines.size(), 2u);
  EXPECT_EQ(BankWithdrawalWindow->List->Lines[0], std::string("药") + std::string(13, ' ') + " X 3");
}

// Both limits are inclusive: 5000 can be withdrawn from 5000 and 700 deposited from 700. As an
// unsigned number, -5 becomes 4294967291 and so exceeds the purse.
TEST_F(BankTest, WithdrawalsAndDepositsAreCheckedAgainstSavingsAndPurse) {
  struct Case {
    const char* name;
    bool deposit;
    int32_t savings;
    uint32_t money;
    const char* typed;
    const char* notice;  // "" when sent
  };
  const Case cases[] = {
      {"withdraw more than saved", false, 4999, 0, "5000", "您的存款不足"},
      {"withdraw all saved", false, 5000, 0, "5000", ""},
      {"deposit the purse", true, 0, 700, "700", ""},
      {"deposit more than the purse", true, 0, 700, "701", "您的钱不够喔"},
      {"a negative deposit counts unsigned", true, 0, 700, "-5", "您的钱不够喔"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two cases expect the same notice, so an old one left in the log would let the
    // second pass without a refusal.
    log.Notices.clear();
    Drain();
    BankSavings = c.savings;
    role.Money = c.money;
    if (c.deposit) {
      Bank().AskDeposit();
      EXPECT_EQ(prompt.Prompt, "请输入存款金额");
    } else {
      Bank().AskWithdrawal();
    }
    AnswerText(true, c.typed);
    // Six bytes hold the type, the direction (0 for a deposit, 1 for a withdrawal) and the four
    // bytes of the amount.
    const std::vector<std::string> sent = Sent(33, 6);
    if (*c.notice == '\0') {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], Bt(33) + Bt(c.deposit ? 0 : 1) + I(static_cast<uint32_t>(std::stoi(c.typed))));
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(Noticed(c.notice));
      EXPECT_EQ(BankHandle, nullptr) << "a refusal releases the handler";
    }
  }
  // Text that is no number sends nothing and keeps the handler.
  Bank().AskDeposit();
  AnswerText(true, "12a");
  EXPECT_TRUE(Sent(33, 1).empty());
  EXPECT_NE(BankHandle, nullptr);
}

TEST_F(BankTest, RemittanceNeedsANameAndAnAmountFromZeroToThePurse) {
  role.Money = 1000;
  // The recipient is asked in a look-up prompt of its own, the shared
  // prompt asks the amount.
  const auto answerName = [this](const std::string& name) {
    // The pointer is taken before the callback runs, and the same prompt is then closed.
    // LookupPrompt is null once the deferred work has been applied, so the next remittance opens a
    // prompt of its own.
    TMir_TextInputForm* lookup = LookupPrompt;
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->Prompt, "请输入对方姓名");
    EXPECT_EQ(lookup->ListKind, 2);
    ASSERT_TRUE(lookup->TextCallback);
    lookup->TextCallback(lookup->TextContext, true, name);
    lookup->Close();
    handler.ApplyDeferred();
    EXPECT_EQ(LookupPrompt, nullptr);
  };
  Bank().AskRemittance();
  EXPECT_FALSE(prompt.TextCallback) << "the shared prompt is not the name prompt";
  answerName("");
  EXPECT_TRUE(Noticed("姓名不可为空白"));
  EXPECT_FALSE(prompt.NumberCallback) << "no amount prompt";
  Bank().AskRemittance();
  answerName("bob");
  EXPECT_EQ(prompt.Prompt, "请输入汇款金额");
  // The callback is copied so that one prompt can be answered four times, twice outside and twice
  // on the limits of 0 and 1000.
  const auto answer = prompt.NumberCallback;
  // -1 is the prompt's unreadable entry: no remittance of 0xFFFFFFFF.
  for (int32_t amount : {-1, 1001}) {
    answer(prompt.Context, true, amount);
    EXPECT_TRUE(Sent(33, 1).empty()) << amount;
  }
  for (int32_t amount : {0, 1000}) {
    answer(prompt.Context, true, amount);
    // The whole message is read here, not a cut one, because the recipient's name stands at its
    // very end.
    const std::vector<std::string> sent = Drain();
    ASSERT_EQ(sent.size(), 1u) << amount;
    EXPECT_EQ(sent[0].substr(0, 6), Bt(33) + Bt(2) + I(static_cast<uint32_t>(amount)));
    EXPECT_EQ(sent[0].substr(sent[0].size() - 3), "bob");
  }
}

// ---- the list of stored items ----

TEST_F(BankTest, ListPressesArePacedToOnePerSecond) {
  // The opening starts the clock like an accepted press. With the opening at 0, presses at 600 and
  // 1600 ms are ignored and those at 1000 and 2000 ms are sent. An ignored press must not restart
  // the clock, or the one at 1000 would come only 400 ms after it.
  Bank().Mode = 1;
  ListRecords({{kBankPill, 3, 4, 9}});
  Bank().BankListArrived();
  Later(600);
  Bank().ListPressed(0);
  EXPECT_TRUE(Sent(34, 1).empty()) << "600 ms after opening the press is ignored";
  Later(400);
  Bank().ListPressed(0);
  EXPECT_EQ(Sent(34, 9), (std::vector<std::string>{Store(1, kBankPill, 4, 9, 1)})) << "1,000 ms after opening";
  Later(600);
  Bank().ListPressed(0);
  EXPECT_TRUE(Sent(34, 1).empty()) << "600 ms after the last accepted press";
  Later(400);
  Bank().ListPressed(-1);
  EXPECT_EQ(Sent(34, 9).size(), 1u) << "a press on no line reuses the selection";
}

// The count travels in 16 bits, where 65536 would turn into 0, so it is refused like the
// unreadable -1. The right press switches the tool tips off while the prompt is open, and the
// answer switches them on again even when it is refused.
TEST_F(BankTest, AQuantityWithdrawalNeedsAChosenRecordAndASixteenBitCount) {
  Bank().Mode = 1;
  ListRecords({{kBankPill, 30, 4, 9}});
  Bank().BankListArrived();
  for (int32_t n : {-1, 65536}) {
    Bank().ListRightPressed(0);
    EXPECT_EQ(BankWithdrawalWindow->List->ToolTips, 0);
    AnswerNumber(true, n);
    EXPECT_TRUE(Sent(34, 1).empty()) << n;
    EXPECT_EQ(BankWithdrawalWindow->List->ToolTips, 1);
  }
  // A right press on no line drops the record chosen before, whereas a left press on no line keeps
  // using it.
  Bank().ListRightPressed(-1);
  AnswerNumber(true, 5);
  EXPECT_TRUE(Sent(34, 1).empty()) << "no record chosen";
  Bank().ListRightPressed(0);
  AnswerNumber(true, 12);
  EXPECT_EQ(Sent(34, 9), (std::vector<std::string>{Store(1, kBankPill, 4, 9, 12)}));
}

TEST_F(BankTest, TheListPagesByEighteenLinesOnPastTheEnd) {
  Bank().Mode = 1;
  ListRecords({{kBankPill, 1, 1, 1}});
  // The records are written past ListRecords, so BankListedUnits stays at 1. That is enough for
  // the list to open, and the lines follow RecordCount.
  for (int i = 0; i < 20; ++i) Bank().Records[static_cast<size_t>(i)] = BankItemRecord{kBankPill, 1, 1, 1};
  Bank().RecordCount = 20;
  Bank().BankListArrived();
  VRN_BankReciveObjForm& w = *BankWithdrawalWindow;
  w.ScrollDown();
  // The first line moves by 18 without regard to the 20 lines present: 0, 18, 36, and back over 18
  // to 0.
  EXPECT_EQ(w.List->FirstLine, 18);
  w.ScrollDown();
  EXPECT_EQ(w.List->FirstLine, 36) << "an empty page past the last line";
  w.ScrollUp();
  w.ScrollUp();
  EXPECT_EQ(w.List->FirstLine, 0);
}

TEST_F(BankTest, OneWindowPairServesEveryHandler) {
  // The handler must be fetched before the window pointer is read, since getting the handler is
  // what makes sure the windows exist. The conditional fixes that order.
  VRN_BankReciveObjForm* list = GetBankHandle() != nullptr ? BankWithdrawalWindow : nullptr;
  VRN_BankItemForm* storage = BankStorageWindow;
  // Closing releases the handler but keeps both windows, so the next handler finds the same two
  // pointers.
  CloseBank();
  EXPECT_EQ(BankHandle, nullptr);
  GetBankHandle();
  EXPECT_EQ(BankWithdrawalWindow, list);
  EXPECT_EQ(BankStorageWindow, storage);
}

TEST_F(BankTest, ALostPortableBankClosesTheBank) {
  Give(kBankPill);
  Own().PortableBankFlag = 1;
  // Slot 0 holds the pill given above, so the bank item the flag speaks of is not there.
  Own().PortableBankSlot = 0;
  Bank().Mode = 1;
  ListRecords({{kBankPill, 2, 1, 1}});
  Bank().BankListArrived();
  ASSERT_TRUE(BankWithdrawalWindow->Visible);
  handler.MouseX = handler.MouseY = 0;
  // The check runs while the list is drawn. It clears the flag, releases the handler and hides the
  // window, which itself lives on and can still be read below.
  BankWithdrawalWindow->Render(handler);
  EXPECT_TRUE(Noticed("方便袋随身钱庄已损坏")) << "no item 48012 or 48015 on page 3";
  EXPECT_EQ(Own().PortableBankFlag, 0);
  EXPECT_EQ(BankHandle, nullptr);
  EXPECT_FALSE(BankWithdrawalWindow->Visible);
}

// ---- transfer rules ----

TEST_F(BankTest, TransferRulesByTradeClassAndMode) {
  struct Case {
    uint8_t tradeClass;
    bool mode0, mode1, mode2;
  };
  // Classes 4, 5, 8 and 12 pass in mode 2 only, class 9 in modes 1 and 2, and classes 0 and 10 in
  // all three.
  const Case cases[] = {{0, true, true, true},  {4, false, false, true}, {5, false, false, true},
                        {8, false, false, true}, {9, false, true, true},  {12, false, false, true},
                        {10, true, true, true}};
  for (const Case& c : cases) {
    Record(kBankSword).SetTradeClass(c.tradeClass);
    EXPECT_EQ(IsItemTransferable(kBankSword, 0), c.mode0) << int(c.tradeClass);
    EXPECT_EQ(IsItemTransferable(kBankSword, 1), c.mode1) << int(c.tradeClass);
    EXPECT_EQ(IsItemTransferable(kBankSword, 2), c.mode2) << int(c.tradeClass);
  }
  EXPECT_TRUE(IsItemTransferable(64999, 0)) << "an unknown id is judged by an empty record";
}

// The last argument of Give is the entry's state: 20 belongs to the quick bar, 21 is reserved and
// 0 is free. Each call frees one matching entry in state 21, first a, then b; the third call finds
// none left and changes nothing.
TEST_F(BankTest, UnmarkingReleasesOneReservedEntryLowestFirst) {
  const int32_t bar = Give(kBankPill, 2, 7, 20);
  const int32_t free = Give(kBankPill, 2, 7, 0);
  const int32_t a = Give(kBankPill, 2, 7, 21);
  const int32_t b = Give(kBankPill, 2, 7, 21);
  UnmarkReservedItem(kBankPill, 2, 7);
  EXPECT_EQ(Entry(3, a).State, 0);
  EXPECT_EQ(Entry(3, b).State, 21);
  UnmarkReservedItem(kBankPill, 2, 7);
  EXPECT_EQ(Entry(3, b).State, 0);
  UnmarkReservedItem(kBankPill, 2, 7);
  EXPECT_EQ(Entry(3, bar).State, 20) << "the quick bar's entry is never changed";
  EXPECT_EQ(Entry(3, free).State, 0);
}

// ---- storage ----

class StorageTest : public BankTest {
 protected:
  // The window is kept in form because it outlasts the handler. It is not owned here; the base
  // class frees it.
  StorageTest() {
    Bank().ShowItemStorage();
    form = BankStorageWindow;
  }
  VRN_BankItemForm* form = nullptr;
};

// The pressed unit has the extra byte 3, but the pending list is sorted, so the fee is asked for
// 1. Storing 4 of 1, 1, 2, 3, 3 takes the first four and sends one message per run of equal bytes:
// two of 1, one of 2 and one of 3. At a fee of 100 this costs exactly the 400 in the purse.
TEST_F(StorageTest, ARightPressStoresTheLowestExtraBytesFirstInRuns) {
  int32_t first = -1;
  for (uint8_t extra : {3, 1, 3, 2, 1}) {
    const int32_t at = Give(kBankPill, 5, extra);
    if (first < 0) first = at;
  }
  // Mode 0 asks for a quantity after the fee has arrived; mode 1 goes straight to the confirmation
  // for one unit.
  StorageSingleMode = 0;
  form->ItemClickedAt(3, first);
  EXPECT_EQ(Bank().PendingExtras, (std::vector<uint8_t>{1, 1, 2, 3, 3}));
  EXPECT_EQ(BankMatchingCount, 5);
  EXPECT_EQ(Sent(113, 6), (std::vector<std::string>{Bt(113) + W(kBankPill) + W(5) + Bt(1)}))
      << "the fee of the lowest extra byte is asked";
  role.Money = 400;
  Bank().StorageFeeArrived(100);
  EXPECT_EQ(prompt.Prompt, "您将存入药  请输入数量 1..5");
  AnswerNumber(true, 4);
  EXPECT_EQ(confirm.AnswerTag, 4);
  AnswerTag(true, 4);
  EXPECT_EQ(Sent(34, 9), (std::vector<std::string>{Store(0, kBankPill, 5, 1, 2), Store(0, kBankPill, 5, 2, 1),
                                                   Store(0, kBankPill, 5, 3, 1)}))
      << "money of exactly n x fee is enough";
  EXPECT_TRUE(Bank().PendingIds.empty());
}

// The fee request names the extra byte of the pressed unit, 9, while the unit stored is the first
// of the sorted pending list, 1.
TEST_F(StorageTest, ALeftPressAsksThePressedUnitsFeeAndStoresTheHeadOfThePendingList) {
  Give(kBankPill, 5, 1);
  const int32_t pressed = Give(kBankPill, 5, 9);
  StorageSingleMode = 1;
  form->ItemClickedAt(3, pressed);
  EXPECT_EQ(Sent(113, 6), (std::vector<std::string>{Bt(113) + W(kBankPill) + W(5) + Bt(9)}));
  role.Money = 50;
  Bank().StorageFeeArrived(50);
  AnswerTag(true, 1);
  EXPECT_EQ(Sent(34, 9), (std::vector<std::string>{Store(0, kBankPill, 5, 1, 1)}))
      << "the unit of the smallest extra byte goes";
}

TEST_F(StorageTest, RefusalsEmptyThePendingListsAndSendNothing) {
  const int32_t at = Give(kBankSword, 1, 4);
  // Storage is stricter than the transfer rules: class 10 passes those in all three modes and is
  // still refused here.
  for (uint8_t tradeClass : {4, 5, 8, 10, 11, 12}) {
    Record(kBankSword).SetTradeClass(tradeClass);
    StorageSingleMode = 1;
    form->ItemClickedAt(1, at);
    EXPECT_TRUE(Noticed("此物品不可储存")) << int(tradeClass);
    EXPECT_TRUE(Bank().PendingIds.empty());
    EXPECT_TRUE(Sent(113, 1).empty());
    log.Notices.clear();
  }
  Record(kBankSword).SetTradeClass(9);
  form->ItemClickedAt(1, at);
  EXPECT_EQ(Sent(113, 1).size(), 1u) << "class 9 may be stored";

  // Short of money: nothing stored, the lists emptied.
  role.Money = 99;
  Bank().StorageFeeArrived(100);
  AnswerTag(true, 1);
  EXPECT_TRUE(Noticed("您的钱不够喔"));
  EXPECT_TRUE(Sent(34, 1).empty());
  EXPECT_TRUE(Bank().PendingIds.empty());

  // A number above the matching count ends the flow.
  StorageSingleMode = 0;
  // Only one sword is held, so the matching count is 1 and an answer of 2 goes beyond it.
  form->ItemClickedAt(1, at);
  Bank().StorageFeeArrived(10);
  AnswerNumber(true, 2);
  EXPECT_TRUE(Noticed("您没有那么多 长剑 请重新输入"));
  EXPECT_TRUE(Bank().PendingIds.empty());
}

TEST_F(StorageTest, AllExtraBytes255FindNoUnitAndKeepTheMatchingCount) {
  const int32_t at = Give(kBankPill, 5, 255);
  // The 7 is a marker: a search that counted would replace it, so finding it again shows that the
  // count was not written.
  BankMatchingCount = 7;
  StorageSingleMode = 0;
  form->ItemClickedAt(3, at);
  EXPECT_TRUE(Sent(113, 1).empty());
  EXPECT_EQ(BankMatchingCount, 7);
}

TEST_F(StorageTest, HighestFirstRowsFollowThePageLengths) {
  struct Case {
    int32_t length, highest;
  };
  // The results agree with rows of five, where the length less one is divided by 5: 21 gives 4, 20
  // gives 3 and 6 gives 1. An empty page stays at row 0 and does not fall below it.
  for (const Case c : {Case{21, 4}, Case{20, 3}, Case{0, 0}, Case{1, 0}, Case{6, 1}})
    EXPECT_EQ(VRN_BankItemForm::HighestRowOf(c.length), c.highest) << c.length;
}

// One filled place in the waist pack is enough to refuse item 40943, and the refusal leaves no
// pending unit behind.
TEST_F(StorageTest, TheWaistPackMustBeEmptyToStoreIt) {
  const int32_t at = Give(40943, 1, 1);
  role.WaistPack[0].ItemId = kBankPill;
  form->ItemClickedAt(3, at);
  EXPECT_TRUE(Noticed("请先卸下霹雳腰包上的东西"));
  EXPECT_TRUE(Bank().PendingIds.empty());
}

}  // namespace
