// The escort agency: its starts, the consignment with its fee and groups,
// the goods and job windows with their multi-select list.
#include <gtest/gtest.h>

#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "stage/service_message_fixture.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_talkform.h"
#include "windows/named_windows.h"

namespace {

constexpr uint16_t kEscortPill = 40001, kEscortWorkItem = 47040;

class EscortWindowsTest : public ServiceMessageTest {
 protected:
  EscortWindowsTest() {
    TalkWindow = &talk;
    CommandBar = &command;
    SharedTextPrompt = &prompt;
    handler.AddForm(&talk);
  }
  ~EscortWindowsTest() override {
    FreeBodyGuardObjects();
    handler.RemoveForm(&talk);
    handler.Forget(&talk);
    SharedTextPrompt = nullptr;
    CommandBar = nullptr;
    TalkWindow = nullptr;
  }
  // The talk window's answer, as a press on it gives.
  void Answer(int32_t i) {
    TalkAnswerCallback cb = talk.OnAnswer;
    if (cb) cb(nullptr, i);
  }
  static std::string Consign(const std::string& name, uint16_t id, uint8_t extra, uint8_t count) {
    return Bt(61) + Bt(static_cast<int>(name.size())) + name + W(id) + W(0) + Bt(extra) + Bt(count);
  }
  VRN_BodyGaurdListBox& GoodsList() { return *GoodsWindow->List; }
  // A press on a shown row of a list box.
  static void Press(VRN_BodyGaurdListBox& list, int32_t row, uint8_t shift, bool right = false) {
    const WidgetPoint p = list.ScreenPos();
    const int32_t x = p.x + 25, y = p.y + 10 + (row - list.FirstRow) * list.LineHeight + 2;
    right ? list.RightMouseDown(shift, x, y) : list.MouseDown(shift, x, y);
  }

  Tgk_TalkForm talk;
  Tgk_CommandForm command;
  Tgk_TextInputForm prompt;
};

TEST_F(EscortWindowsTest, ConsignedUnitsGoInRunsOfOneExtraByte) {
  StartEscort(VRN_BodyGaurdHandle::ModeConsign);
  for (uint8_t extra : {3, 3, 7, 5, 5}) ConsignGoods.push_back({kEscortPill, 0, extra});
  CurrentEscort->ChosenCount = 5;
  Drain();
  CurrentEscort->SendConsignment("ann");
  EXPECT_EQ(Drain(), (std::vector<std::string>{Consign("ann", kEscortPill, 3, 2), Consign("ann", kEscortPill, 7, 1),
                                               Consign("ann", kEscortPill, 5, 2)}));
  EXPECT_EQ(CurrentEscort, nullptr);
  EXPECT_EQ(command.InventoryAllowed, 1);

  // Units are ordered against the first only.
  ConsignGoods.clear();
  for (uint8_t extra : {5, 3, 9}) InsertConsignGoods(kEscortPill, 0, extra);
  ASSERT_EQ(ConsignGoods.size(), 3u);
  EXPECT_EQ(ConsignGoods[0].Extra, 3);
  EXPECT_EQ(ConsignGoods[1].Extra, 9);
  EXPECT_EQ(ConsignGoods[2].Extra, 5);

  // Empty and over-long names are refused before anything goes.
  struct Case {
    std::string name;
    const char* notice;
  } cases[] = {{"", "姓名不可为空白"}, {std::string(256, 'n'), "姓名太长"}};
  for (const Case& c : cases) {
    StartEscort(VRN_BodyGaurdHandle::ModeConsign);
    ConsignGoods.push_back({kEscortPill, 0, 0});
    CurrentEscort->ChosenCount = 1;
    CurrentEscort->SendConsignment(c.name);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(CurrentEscort, nullptr);
  }
}

TEST_F(EscortWindowsTest, TheFeeCountsEveryUnitAndAZeroQuantityKeepsTheWindow) {
  Record(kEscortPill).SetPrice(3000);  // 150 per unit
  EXPECT_EQ(VRN_BodyGaurdHandle::FeePerUnit(kEscortPill), 150u);
  EXPECT_EQ(VRN_BodyGaurdHandle::FeePerUnit(11001), 100u) << "at least 100";
  Give(kEscortPill, 0, 1);
  Give(kEscortPill, 0, 2);
  command.InventoryAllowed = 1;
  ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.OpenConsignForm", 1));
  EXPECT_EQ(command.InventoryAllowed, 0);
  ASSERT_NE(ConsignWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, ConsignWindow);
  // A right press on the pill's cell (page 3, entry 0) asks for a quantity.
  ConsignWindow->CurrentTab = 3;
  ConsignWindow->TabClick();
  ConsignWindow->Cells[0]->RightMouseDown(0, 0, 0);
  EXPECT_EQ(PickMode, 2);
  EXPECT_EQ(CurrentEscort->ChosenCount, 2);
  EXPECT_EQ(ConsignGoods.size(), 2u);
  // The prompt closes before it answers.
  handler.SetModal(false, &prompt);
  CurrentEscort->QuantityAnswered(true, 0);
  EXPECT_NE(ConsignWindow, nullptr) << "quantity 0 keeps the window";
  EXPECT_EQ(ConsignGoods.size(), 2u);

  role.Money = 299;
  handler.SetModal(false, ConsignWindow);
  CurrentEscort->QuantityAnswered(true, 5);
  EXPECT_EQ(LastNotice(), "您的钱不够喔");
  EXPECT_NE(ConsignWindow, nullptr);
  role.Money = 300;
  handler.SetModal(false, ConsignWindow);
  CurrentEscort->QuantityAnswered(true, 5);
  EXPECT_EQ(ConsignWindow, nullptr);
  EXPECT_EQ(talk.Answers[0], "是");
  EXPECT_EQ(talk.SpeakerName, "镖局老板");
  // "否" ends the escort and lets the inventory open.
  Answer(1);
  EXPECT_EQ(CurrentEscort, nullptr);
  EXPECT_EQ(command.InventoryAllowed, 1);
  handler.ApplyDeferred();
}

TEST_F(EscortWindowsTest, GoodsListSelectsRunsAndSendsTheChosenRows) {
  std::vector<VRN_BodyGaurdSelfBoj> goods(5, VRN_BodyGaurdSelfBoj{"ann", kEscortPill, 0, 0});
  ShowEscortGoods(goods);
  ASSERT_NE(GoodsWindow, nullptr);
  VRN_BodyGaurdListBox& list = GoodsList();
  // Shift on the anchor row selects it alone.
  Press(list, 1, 0);
  Press(list, 1, 1);
  EXPECT_EQ(list.Selected.count(), 1u);
  EXPECT_TRUE(list.Selected.test(1));
  // Shift to another row selects the run; Ctrl adds one; a plain press
  // starts again.
  Press(list, 3, 1);
  EXPECT_EQ(list.Selected.count(), 3u);
  Press(list, 0, 4);
  EXPECT_EQ(list.Selected.count(), 4u);
  EXPECT_EQ(list.Anchor, 0);
  // A right press deselects; the anchor goes to the highest selected row.
  Press(list, 0, 0, true);
  EXPECT_EQ(list.Anchor, 3);
  Drain();
  GoodsWindow->AcceptClick();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], '\x3f');
  EXPECT_EQ(sent[0].substr(2), Bt(2) + Bt(3) + Bt(4));
  EXPECT_EQ(GoodsWindow, nullptr);
  EXPECT_EQ(CurrentEscort, nullptr);
  handler.ApplyDeferred();

  // Accept with nothing chosen does nothing.
  ShowEscortGoods(goods);
  GoodsWindow->AcceptClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_NE(GoodsWindow, nullptr);
}

TEST_F(EscortWindowsTest, JobsHandInsAndValuableEscorts) {
  // The job kind dialogue: answer 1 asks for carts.
  Drain();
  ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.AskJobKind", 3));
  EXPECT_EQ(talk.Answers[1], "镖局镖车");
  Answer(1);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(64) + Bt(3)});
  Send(77, Bt(3) + I(1000) + I(0) + I(1001));
  ASSERT_NE(EscortJobListWindow, nullptr);
  EXPECT_EQ(EscortJobListWindow->List->Lines[0], "报酬 1000 元的工作");
  EXPECT_EQ(EscortJobListWindow->List->Lines[2], "报酬1001 元的工作");
  // A reward of 0 is no job; a real one is taken and the window closes.
  Press(*EscortJobListWindow->List, 1, 0);
  EXPECT_TRUE(Drain().empty());
  Press(*EscortJobListWindow->List, 2, 0);
  const std::vector<std::string> hire = Drain();
  ASSERT_EQ(hire.size(), 1u);
  EXPECT_EQ(hire[0].substr(0, 6), Bt(67) + Bt(3) + I(1001));
  EXPECT_EQ(EscortJobListWindow, nullptr);
  handler.ApplyDeferred();

  // Hand-in: without a work item a notice; with one the request.
  ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.Deliver", 4));
  EXPECT_EQ(LastNotice(), "您的身上没有打工物品");
  EXPECT_EQ(CurrentEscort, nullptr);
  Give(kEscortWorkItem, 2, 9);
  ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.Deliver", 4));
  const std::vector<std::string> handIn = Drain();
  ASSERT_EQ(handIn.size(), 1u);
  EXPECT_EQ(handIn[0].substr(0, 6), Bt(65) + W(kEscortWorkItem) + W(2) + Bt(9));
  // A carried work item refuses another job; the new start replaced the
  // hand-in escort with one of the job mode.
  ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.AskJobKind", 3));
  EXPECT_EQ(LastNotice(), "您的身上已经有打工物品");
  EXPECT_EQ(CurrentEscort, nullptr);

  // Valuable escorts check experience, fame and world experience in order.
  ASSERT_TRUE(OpenEscortService("VRN_BodyGaurdHandle.Valuable", 3));
  EXPECT_EQ(LastNotice(), "实战经验不足100000,无法运送贵重镖");
  EXPECT_EQ(VRN_BodyGaurdHandle::CompareFame(0), 1);
  role.Fame = 5;
  EXPECT_EQ(VRN_BodyGaurdHandle::CompareFame(4), 2);
  EXPECT_EQ(VRN_BodyGaurdHandle::CompareFame(6), 0);
}

}  // namespace
