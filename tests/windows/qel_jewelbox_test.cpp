// The treasure box: reading the contents, the deposit and withdrawal
// prompts with their limits and the weight test, and list scrolling.
#include <gtest/gtest.h>

#include "bank_fixture.h"
#include "windows/qel_jewelbox.h"

namespace {

// The item id 59201 and the table slot 201 are separate numbers: ItemIdIndex leads from the first
// to the second, so the fixture has to fill both tables before a lookup by id finds the record.
constexpr uint16_t kGem = 59201;
constexpr uint16_t kGemIndex = 201;

class JewelBoxTest : public ItemServicesTest {
 protected:
  JewelBoxTest() {
    // ItemTable is shared by the whole program, so the old record is kept and put back by the
    // destructor.
    saved = ItemTable[kGemIndex];
    ItemRecord& r = ItemTable[kGemIndex];
    r = ItemRecord{};
    r.SetId(kGem);
    r.SetKind(45);
    r.SetWeight(10);
    r.SetName("宝石");
    ItemIdIndex[kGem] = kGemIndex;
  }
  ~JewelBoxTest() override {
    if (JewelBoxWindow != nullptr) {
      // The form is taken off the handler before it is deleted, so the handler keeps no pointer to
      // freed memory. The global is then cleared, because OpenJewelBox ignores a call while it is
      // set.
      handler.RemoveForm(JewelBoxWindow);
      delete JewelBoxWindow;
      JewelBoxWindow = nullptr;
    }
    ItemTable[kGemIndex] = saved;
    ItemIdIndex[kGem] = 0;
  }
  static std::string Records(std::initializer_list<std::pair<uint16_t, uint8_t>> r) {
    std::string out;
    for (const auto& [id, n] : r) out += W(id) + Bt(n);
    return out;
  }
  ItemRecord saved;
};

TEST_F(JewelBoxTest, ContentsAreReadUpToThirtyRecords) {
  std::string payload;
  // Ids run from 59201 to 59240. Reading stops after 30, so the last entry kept is 59201 + 29 =
  // 59230.
  for (int i = 0; i < 40; ++i) payload += W(static_cast<uint16_t>(59201 + i)) + Bt(1);
  OpenJewelBox(payload + "\x01");
  ASSERT_NE(JewelBoxWindow, nullptr);
  EXPECT_EQ(JewelBoxWindow->EntryCount, 30);
  EXPECT_EQ(JewelBoxWindow->ShownRows, 6);
  EXPECT_EQ(role.JewelBox[29].ItemId, 59230);
  EXPECT_EQ(role.JewelBox[0].Name, "宝石");
  EXPECT_EQ(role.JewelBox[0].Weight, 10);
  Tqel_JewelBox* first = JewelBoxWindow;
  OpenJewelBox(Records({{kGem, 5}}));
  EXPECT_EQ(JewelBoxWindow, first) << "ignored while a window is open";
}

TEST_F(JewelBoxTest, DepositsFillUpToFiveUnits) {
  OpenJewelBox(Records({{kGem, 4}}));
  // Two units are carried although the box has room for only one (5 - 4). That gap lets the loop
  // below send 2 against a prompt of 1..1.
  Give(kGem, 1, 0);
  Give(kGem, 1, 0);
  JewelBoxWindow->AskDeposit(kGem);
  EXPECT_EQ(prompt.Prompt, "您将存入宝石  请输入数量 1..1");
  struct Case {
    int32_t n;
    bool sent;
  };
  // A number above the room left still goes when the player carries that
  // many; the server judges it.
  for (const Case c : {Case{3, false}, Case{257, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
    log.Notices.clear();
    AnswerNumber(true, c.n);
    const std::vector<std::string> sent = Drain();
    if (c.sent) {
      EXPECT_EQ(sent, (std::vector<std::string>{Bt(158) + Bt(65) + W(kGem) + Bt(static_cast<uint8_t>(c.n))}));
    } else {
      EXPECT_TRUE(sent.empty()) << c.n;
      if (c.n != 0) { EXPECT_TRUE(Noticed("输入数量不符")) << c.n; }
    }
  }
  role.JewelBox[0].Count = 5;
  JewelBoxWindow->AskDeposit(kGem);
  EXPECT_TRUE(Noticed("已超过存放上限"));
}

TEST_F(JewelBoxTest, ANewKindTakesTheFirstFreeEntryUntilTheBoxIsFull) {
  OpenJewelBox(Records({{59300, 1}}));
  JewelBoxWindow->AskDeposit(kGem);
  // The entry is reserved by AskDeposit itself, before any number is answered.
  EXPECT_EQ(role.JewelBox[1].ItemId, kGem);
  EXPECT_EQ(JewelBoxWindow->ShownRows, 1) << "the list does not show the reserved entry";
  // Ids 61766 to 61795 fill all 30 entries, overwriting the one just reserved, so the gem finds
  // neither its own entry nor a free one.
  for (int i = 0; i < 30; ++i) role.JewelBox[static_cast<size_t>(i)].ItemId = static_cast<uint16_t>(61766 + i);
  JewelBoxWindow->AskDeposit(kGem);
  EXPECT_TRUE(Noticed("聚宝盒空间已满"));
}

TEST_F(JewelBoxTest, AWithdrawalNeedsRoomForTheWholeStoredCount) {
  OpenJewelBox(Records({{kGem, 5}}));
  role.Strength = 6;
  role.Constitution = 0;
  const int32_t room = role.GetMaxLoad() - role.GetCarriedWeight();
  // The five stored gems weigh 5 * 10 = 50. Room of at least 10 but below 50 would carry one gem,
  // so only a test on the whole count can refuse.
  ASSERT_GE(room, 10);
  ASSERT_LT(room, 50);
  JewelBoxWindow->AskWithdraw(0);
  EXPECT_EQ(prompt.Prompt, "您将存入宝石  请输入数量 1..5");
  AnswerNumber(true, 1);
  EXPECT_TRUE(Noticed("负重不足")) << "taking 1 of 5 needs room for all 5";
  EXPECT_TRUE(Drain().empty());
  // There is still too little room here, yet 6 of 5 is reported as a wrong number.
  AnswerNumber(true, 6);
  EXPECT_TRUE(Noticed("输入数量不符"));
  role.Strength = 60;
  ASSERT_GE(role.GetMaxLoad() - role.GetCarriedWeight(), 50);
  // The same prompt is answered again without reopening it, so the load is worked out when the
  // answer arrives.
  AnswerNumber(true, 1);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(158) + Bt(66) + W(kGem) + Bt(1)}));
}

TEST_F(JewelBoxTest, TheListScrollsOnlyPastSixEntries) {
  OpenJewelBox(Records({{kGem, 1}, {59202, 1}}));
  JewelBoxWindow->ScrollDown();
  EXPECT_EQ(JewelBoxWindow->FirstRow, 0);
  EXPECT_EQ(JewelBoxWindow->Thumb->Top, Tqel_JewelBox::kTrackStart);
  CloseJewelBox();
  handler.ApplyDeferred();
  std::string payload;
  for (int i = 0; i < 10; ++i) payload += W(static_cast<uint16_t>(59201 + i)) + Bt(1);
  OpenJewelBox(payload);
  // Ten entries less six visible rows leave 4 as the last first row; the two extra steps must not
  // move past it.
  for (int i = 0; i < 6; ++i) JewelBoxWindow->ScrollDown();
  EXPECT_EQ(JewelBoxWindow->FirstRow, 4);
  EXPECT_EQ(JewelBoxWindow->Thumb->Top, Tqel_JewelBox::kTrackEnd);
}

}  // namespace
