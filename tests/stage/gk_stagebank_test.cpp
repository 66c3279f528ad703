// The bank's messages (38, 39, 40, 136) on the bank model, its windows and
// the own role.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "windows/bank_fixture.h"
#include "windows/gk_talkform.h"
#include "windows/vrn_bankhandle.h"

namespace {

constexpr uint16_t kBankPill = 40001, kBankSword = 11001, kBankMedicineBox = 58099;

// TalkWindow is a global pointing at the member talk. The destructor body runs before members are
// destroyed, so clearing the pointer there keeps it from outliving the form.
class BankMessageTest : public ItemServicesTest {
 protected:
  BankMessageTest() {
    TalkWindow = &talk;
    // The withdrawal message carries no extra byte, so new units take this full value. That is
    // where the 6 in the withdrawal test comes from.
    Record(kBankPill).SetFullValue(6);
  }
  ~BankMessageTest() override {
    FreeBankWindows();
    TalkWindow = nullptr;
  }
  void Send(uint8_t type, const std::string& payload) { stage.DispatchMessage(type, payload); }
  static std::string Stored(uint16_t id, uint16_t key, uint8_t extra, uint16_t count) {
    return W(id) + W(key) + Bt(extra) + W(count);
  }
  Tgk_TalkForm talk;
};

TEST_F(BankMessageTest, MoneyResultsNoticeOnceSetTheMoneyAndReleaseTheBank) {
  struct Case {
    uint8_t kind;
    std::string name;
    const char* notice;
  } cases[] = {
      {0, "", "您已经成功存入300元"},
      {1, "", "您已经成功提出300元"},
      {2, "friend", "你已成功汇款给friend  300元，目前余额：700"},
  };
  for (const Case& c : cases) {
    log.Notices.clear();
    // A money result releases the bank model, so each round has to create it again; otherwise the
    // null check after the message would prove nothing. The first number is the amount moved, the
    // second the balance that becomes the role's money.
    GetBankHandle();
    Send(38, Bt(c.kind) + I(300) + I(700) + c.name);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << int(c.kind);
    EXPECT_EQ(role.Money, 700u);
    EXPECT_EQ(BankHandle, nullptr);
  }
  // A remittance received goes to the chat log.
  log.Notices.clear();
  Send(38, Bt(3) + I(50) + I(750) + "friend");
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(log.RawLines.back(), "你收到friend汇给你 50元");
}

TEST_F(BankMessageTest, DepositTakesFreeUnitsThenQuickBarUnits) {
  Give(kBankPill, 2, 3);
  Give(kBankPill, 2, 3, 20);
  Give(kBankPill, 2, 4);  // another extra byte stays
  // Two units with key 2 and extra byte 3 are asked for. The free one goes first, then the one in
  // state 20, and of three pills only the one with extra byte 4 is left.
  Send(39, Bt(0) + W(kBankPill) + W(2) + W(2) + I(90) + Bt(3));
  EXPECT_EQ(role.CountItem(kBankPill), 1);
  EXPECT_EQ(role.CountItemExact(kBankPill, 2, 4), 1);
  EXPECT_EQ(role.Money, 90u);
  EXPECT_EQ(log.RawLines.back(), "钱庄老板:您的药已经成功存入钱庄");
  // More units than carried: the rest is not looked for again.
  Send(39, Bt(0) + W(kBankPill) + W(2) + W(60000) + I(80) + Bt(4));
  EXPECT_EQ(role.CountItem(kBankPill), 0);

  // Depositing the medicine box also clears what the role keeps in it, here five pills in slot 3.
  role.MedicineBox[3] = {kBankPill, 5};
  Send(39, Bt(0) + W(kBankMedicineBox) + W(0) + W(1) + I(80) + Bt(0));
  EXPECT_TRUE(role.MedicineBoxIsEmpty());
}

TEST_F(BankMessageTest, WithdrawalAddsUnitsWithTheInitialExtraByteAndOpensTheMoneyBox) {
  // Messages queued earlier are thrown away here, so the single message of type 35 found below
  // must come from the withdrawal.
  Drain();
  Send(39, Bt(1) + W(kBankPill) + W(2) + W(3) + I(0));
  EXPECT_EQ(role.CountItemExact(kBankPill, 2, 6), 3);
  EXPECT_EQ(log.RawLines.back(), "钱庄老板:您已经成功提出药");
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 35);
}

TEST_F(BankMessageTest, BankListSortsTheRecordsAndCountsEveryUnit) {
  Send(40, I(0) + Stored(kBankPill, 1, 0, 3));  // no bank model: nothing
  EXPECT_EQ(BankListedUnits, 0);

  GetBankHandle()->Mode = 1;
  // Four records with counts 3, 1, 1 and 2 give 7 listed units but only four lines in the window.
  // The three bytes at the end are too few for another record and are ignored.
  Send(40, I(500) + Stored(kBankSword, 1, 0, 3) + Stored(kBankPill, 2, 0, 1) + Stored(10, 0, 0, 1) + Stored(1, 0, 0, 2) +
               "\x01\x02\x03");
  EXPECT_EQ(BankSavings, 500);
  ASSERT_EQ(BankHandle->RecordCount, 4);
  // The symbol sorts before the digits: item 1 before item 10.
  EXPECT_EQ(BankHandle->Records[0].ItemId, 1);
  EXPECT_EQ(BankHandle->Records[1].ItemId, 10);
  EXPECT_EQ(BankHandle->Records[2].ItemId, kBankSword);
  EXPECT_EQ(BankHandle->Records[3].ItemId, kBankPill);
  EXPECT_EQ(BankListedUnits, 7) << "the unit list holds every unit";
  EXPECT_TRUE(BankWithdrawalWindow->Visible);
  EXPECT_EQ(BankWithdrawalWindow->List->Lines.size(), 4u);

  // Counts 3 and 1 list two stored items.
  Send(40, I(500) + Stored(kBankSword, 1, 0, 3) + Stored(kBankPill, 2, 0, 1));
  EXPECT_EQ(BankHandle->RecordCount, 2);
  EXPECT_EQ(BankWithdrawalWindow->List->Lines.size(), 2u);
}

TEST_F(BankMessageTest, NoSavingsInMoneyModeHidesTheDialogue) {
  talk.SetVisible(true);
  GetBankHandle()->Mode = 0;
  Send(40, I(0));
  EXPECT_TRUE(Noticed("您在钱庄没有任何存款"));
  EXPECT_FALSE(talk.Visible);
  EXPECT_EQ(BankHandle, nullptr);
}

TEST_F(BankMessageTest, StorageFeeAsksTheQuantityThenTheFee) {
  // The number of matching units is the upper limit in the prompt, hence 1..5. No model is created
  // beforehand, since the message makes its own.
  BankMatchingCount = 5;
  StorageSingleMode = 0;
  Send(136, W(kBankPill) + W(2) + Bt(3) + I(40));
  ASSERT_NE(BankHandle, nullptr);
  EXPECT_EQ(BankHandle->QueriedItemId, kBankPill);
  EXPECT_EQ(BankHandle->QueriedExtra, 3);
  EXPECT_EQ(prompt.Prompt, "您将存入药  请输入数量 1..5");
  // The highest quantity goes on to the fee question.
  AnswerNumber(true, 5);
  EXPECT_EQ(confirm.AnswerTag, 5);
  EXPECT_NE(confirm.Question.find("此物品储存的费用共要200元"), std::string::npos) << confirm.Question;

  // Single mode skips the quantity prompt and asks about the fee for one unit at once, so
  // AnswerTag is 1.
  StorageSingleMode = 1;
  Send(136, W(kBankPill) + W(2) + Bt(3) + I(40));
  EXPECT_EQ(confirm.AnswerTag, 1);
  // One byte stands where the fee is expected, so reading it runs past the end of the payload.
  EXPECT_THROW(Send(136, W(kBankPill) + W(2) + Bt(3) + "\x01"), RangeError);
}

}  // namespace
