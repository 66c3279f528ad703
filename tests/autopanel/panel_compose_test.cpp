// The composing tab: the compose speed, the items never requested, the
// organisation rank, the counters of messages 26 and 100, materials and
// confirmed money requests.
#include "panel_compose_fixture.h"

namespace {

class PanelComposeTest : public ComposeTabTest {
 protected:
  // 49053 has a recipe without a rank requirement, so when it is not requested the reason is its
  // place in the list and not a missing recipe.
  PanelComposeTest() : ComposeTabTest({{49009, 0}, {49010, 3}, {49011, 5}, {49053, 0}}) {}
};

// A speed that is empty or below 1000 never composes, even over 5000 ms. With "1500", nine frames
// of 500 ms make 4500 ms, and requests go out at 1500, 3000 and 4500.
TEST_F(PanelComposeTest, TheSpeedBoxGatesAndPacesComposing) {
  struct Case {
    const char* speed;
    uint64_t step;
    int frames;
    size_t requests;
  } cases[] = {{"", 1000, 5, 0}, {"999", 1000, 5, 0}, {"1500", 500, 9, 3}};
  for (const Case& c : cases) {
    Compose(49009, c.speed);
    // Restarting the timer gives each case a full interval, free of time left over from the
    // previous one.
    panel->ComposeTimer.Start();
    std::vector<int> sent;
    for (int i = 0; i < c.frames; ++i) {
      TickAfter(c.step);
      for (int r : Requests()) sent.push_back(r);
    }
    EXPECT_EQ(sent.size(), c.requests) << "speed \"" << c.speed << "\"";
    for (int r : sent) EXPECT_EQ(r, 1);
  }
  EXPECT_EQ(panel->ComposeItemId, 49009);
}

TEST_F(PanelComposeTest, TheFirstElevenEntriesAreNeverRequested) {
  for (int32_t item : {49053, 49063}) {
    Compose(item, "1000");
    TickAfter(1000);
    EXPECT_TRUE(Requests().empty()) << item;
    EXPECT_TRUE(Notices().empty());
    // Unlike an item without a recipe, these entries are passed over silently and the box stays
    // ticked. The item id stays 0.
    EXPECT_TRUE(panel->chk1.Checked);
  }
  EXPECT_EQ(panel->ComposeItemId, 0);
}

// The three outcomes differ in what happens to the tick: a rank that is too low gives a notice and
// keeps it, a rank of 5 passes even without an organisation, and a missing recipe removes it.
TEST_F(PanelComposeTest, TheOrganisationRankAndItemsWithoutRecipe) {
  Compose(49010, "1000");  // rank 3 needed
  TickAfter(1000);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"组织位阶不够"});
  EXPECT_TRUE(panel->chk1.Checked) << "composing stays on and tries again";
  Compose(49011, "1000");  // rank 5 lets anyone
  TickAfter(1000);
  EXPECT_EQ(Requests(), std::vector<int>{3});
  Compose(49012, "1000");  // no recipe
  TickAfter(1000);
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(panel->chk1.Checked);
}

TEST_F(PanelComposeTest, MessagesTwentySixAndHundredCountAndStop) {
  stage.HandleResultNotice(std::string{104} + "ok");
  EXPECT_EQ(panel->lbl10.Text, "成功：0") << "nothing counts before composing ran";
  Compose(49009, "1000");
  TickAfter(1000);
  stage.HandleResultNotice(std::string{104} + "ok");
  EXPECT_EQ(panel->lbl10.Text, "成功：1");
  // Nine zero bytes are the work result that counts as a failure.
  stage.HandleWorkResult(std::string(9, '\0'));
  EXPECT_EQ(panel->lbl11.Text, "失败：1");
  EXPECT_EQ(panel->ComposeFailures, 1);
  for (uint8_t code : {41, 68, 105, 106}) {
    // Ticked again for each code, since the notice before it has just removed the tick.
    panel->chk1.Checked = true;
    stage.HandleResultNotice(std::string{static_cast<char>(code)} + "no");
    EXPECT_FALSE(panel->chk1.Checked) << int(code);
  }
  panel->cbb1Change();
  EXPECT_EQ(panel->lbl10.Text, "成功：0");
  EXPECT_EQ(panel->lbl11.Text, "失败：0");
  EXPECT_EQ(panel->ComposeSuccesses, 0);
  EXPECT_EQ(panel->ComposeItemId, 49009) << "the chosen item stays";
}

TEST_F(PanelComposeTest, GivingMaterialsUsesWhatIsCarried) {
  panel->cbb2.ItemIndex = 1;  // 石头
  panel->cbb2Change();
  EXPECT_EQ(panel->lbl12.Text, "数量:0");
  Carry(37152, 3);
  panel->Edit16.Text = "5";
  // The stack arrived after cbb2Change had counted 0, so the click has to count again itself. It
  // then sends 3, not the 5 asked for.
  panel->btn1Click();
  EXPECT_EQ(Sent(11), 3);
  EXPECT_EQ(panel->lbl12.Text, "数量:0");
  EXPECT_TRUE(panel->lbl12.Red);
  panel->Edit16.Text = "";
  panel->btn1Click();
  EXPECT_EQ(Sent(11), 0);
}

// The money buttons queue message 73 with the kind and the amount at once,
// through the organisation's own money answers; the server judges the
// amount (an amount of 0 and one above the purse go too).
TEST_F(PanelComposeTest, MoneyButtonsQueueTheRequestAtOnce) {
  panel->btn2Click();
  panel->btn3Click();
  EXPECT_TRUE(Drain().empty()) << "an empty amount sends nothing";
  struct Case {
    void (TForm3::*click)();
    const char* amount;
    uint32_t purse;
    // With braces, std::string{73, 2} is two bytes, the message number and the kind: 2 for btn2, 1
    // for btn3. Parentheses would make 73 copies of the byte 2.
    std::vector<std::string> sent;
  } cases[] = {
      {&TForm3::btn2Click, "500", 1000, {std::string{73, 2} + Tgk_MsgSender::IntToBytes(500)}},
      {&TForm3::btn2Click, "500", 499, {std::string{73, 2} + Tgk_MsgSender::IntToBytes(500)}},
      {&TForm3::btn3Click, "70", 0, {std::string{73, 1} + Tgk_MsgSender::IntToBytes(70)}},
      {&TForm3::btn3Click, "0", 0, {std::string{73, 1} + Tgk_MsgSender::IntToBytes(0)}},
      {&TForm3::btn2Click, "0", 0, {std::string{73, 2} + Tgk_MsgSender::IntToBytes(0)}},
  };
  for (const Case& c : cases) {
    role.Money = c.purse;
    panel->edt2.Text = c.amount;
    (panel.get()->*c.click)();
    EXPECT_EQ(Drain(), c.sent) << c.amount;
  }
}

}  // namespace
