// The wedding vow (174, 17), the headquarters store box's deposit (180, 11)
// and the member list that the expel window asked for (173, 16).
#include <gtest/gtest.h>

#include <string>

#include "chars/gk_player.h"
#include "ui/choice_popup.h"
#include "windows/bank_fixture.h"
#include "windows/org_name_entry.h"
#include "windows/vrn_bankhandle.h"

namespace {

constexpr int32_t kGroomId = 70002;

class OrgWeddingMessageTest : public ItemServicesTest {
 protected:
  OrgWeddingMessageTest() {
    players.GetByIndex(players.AddPlayer(kGroomId))->SetName("groom");
    PendingChoicePopup = {};
    ExpelListWanted = false;
  }
  ~OrgWeddingMessageTest() override {
    FreeBankWindows();
    FreeOrgMemberList();
    PendingChoicePopup = {};
    ExpelListWanted = false;
  }
  void Send(uint8_t type, const std::string& payload) { stage.DispatchMessage(type, payload); }
  int32_t Count(uint16_t id) const { return role.CountItem(id); }
  // The entries of the item in a state on its page.
  int32_t CountInState(uint16_t id, uint8_t state) {
    const InventoryPage& p = role.Pages[ItemPage(id) - 1];
    int32_t n = 0;
    for (int32_t i = 0; i < p.Length; ++i)
      if (p.Entries[i].ItemId == id && p.Entries[i].State == state) ++n;
    return n;
  }
};

TEST_F(OrgWeddingMessageTest, TheVowIsAskedOnlyForAKnownPlayer) {
  Send(174, Bt(17) + I(12345));
  EXPECT_TRUE(confirm.Question.empty());
  Send(174, Bt(17) + I(kGroomId));
  EXPECT_EQ(confirm.Question, "你是否肯为了爱你眼前的人而死？");
  EXPECT_EQ(confirm.AnswerTag, kGroomId);
  // Agreeing off the wedding map (and without its events) starts nothing;
  // nothing is recorded as unhandled either way.
  Own().SetMap(100);
  AnswerTag(true, kGroomId);
  AnswerTag(false, kGroomId);
  EXPECT_EQ(stage.UnhandledCounts[174], 0u);
  // A cut id ends the handling.
  EXPECT_THROW(Send(174, Bt(17) + "ab"), std::exception);
}

TEST_F(OrgWeddingMessageTest, TheStoreBoxTakesTheQueriedItemAFreeEntryFirst) {
  constexpr uint16_t kPill = 40001;
  Give(kPill, 3, 9);
  Give(kPill, 3, 9, 20);
  Give(kPill, 3, 8);  // another extra byte stays
  VRN_BankHandle* bank = GetBankHandle();
  bank->QueriedItemId = kPill;
  bank->QueriedSecondKey = 3;
  bank->QueriedExtra = 9;
  Send(180, Bt(11));
  EXPECT_EQ(log.Notices.back().Text, "您已经成功存入药");
  EXPECT_EQ(CountInState(kPill, 0), 1);   // the extra-8 entry
  EXPECT_EQ(CountInState(kPill, 20), 1);  // the quick-bar entry stays
  Send(180, Bt(11));
  EXPECT_EQ(CountInState(kPill, 20), 0);
  EXPECT_EQ(Count(kPill), 1);
  // A third answer finds none: only the notice.
  Send(180, Bt(11));
  EXPECT_EQ(Count(kPill), 1);
  EXPECT_EQ(log.Notices.back().Text, "您已经成功存入药");
}

TEST_F(OrgWeddingMessageTest, TheStoreBoxWithoutABankQueryDoesNothing) {
  Give(40001, 3, 9);
  log.Notices.clear();
  Send(180, Bt(11));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(Count(40001), 1);
}

TEST_F(OrgWeddingMessageTest, TheMemberListGoesToTheExpelWindowWhenItAskedOnce) {
  const std::string list = Bt(5) + Bt(3) + "abc";
  ExpelListWanted = true;
  Send(173, Bt(16) + list);
  EXPECT_EQ(PendingChoicePopup.Kind, 14);
  EXPECT_EQ(PendingChoicePopup.Data, list);
  EXPECT_FALSE(ExpelListWanted);
  EXPECT_EQ(OrgMemberListWindow, nullptr);
  // The next list is the organisation command's.
  PendingChoicePopup = {};
  Send(173, Bt(16) + list);
  EXPECT_EQ(PendingChoicePopup.Kind, 0);
  ASSERT_NE(OrgMemberListWindow, nullptr);
}

}  // namespace
