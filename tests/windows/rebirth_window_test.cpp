// The rebirth window: the limits around the opening values, the mode rules
// of raising and lowering, reset, and the request a confirm sends.
#include <gtest/gtest.h>

#include "requests/msg_sender_fixture.h"
#include "ui/gk_messageform.h"
#include "windows/vrn_transmigration.h"

namespace {

class RebirthWindowTest : public MsgSenderTest {
 protected:
  RebirthWindowTest() { SharedMessageBox = &box; }
  ~RebirthWindowTest() override {
    CloseTransmigration();
    SharedMessageBox = nullptr;
  }
  // Opens the window with every attribute at v.
  VRNTransmigration& Open(uint8_t mode, int v, int freePoints = 0) {
    return OpenTransmigration(std::string(7, static_cast<char>(v)), mode, freePoints);
  }
  // Raises (or lowers) attribute 0 until it stops moving; its last value.
  static int32_t Push(VRNTransmigration& w, bool raise) {
    for (int n = 0; n < 200; ++n) {
      const int32_t before = w.Values[0];
      raise ? w.Raise(0) : w.Lower(0);
      if (w.Values[0] == before) break;
    }
    return w.Values[0];
  }
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }
  Tgk_MessageForm box;
};

TEST_F(RebirthWindowTest, LimitsFollowTheOpeningValue) {
  const struct {
    int opening;
    int highest, lowest;
  } cases[] = {{25, 35, 15}, {26, 31, 21}, {15, 21, 15}, {50, 60, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opening);
    // Mode 1 with points to spend: raising is bounded by the limit alone.
    VRNTransmigration& w = Open(1, c.opening, 50);
    EXPECT_EQ(Push(w, true), c.highest);
    w.Reset();
    EXPECT_EQ(Push(w, false), c.lowest);
  }
  // A value of 15 never goes lower, whatever it opened with.
  VRNTransmigration& w = Open(1, 16);
  w.Lower(0);
  EXPECT_EQ(w.Values[0], 15);
  w.Lower(0);
  EXPECT_EQ(w.Values[0], 15);
  EXPECT_EQ(w.FreePoints, 1);
}

TEST_F(RebirthWindowTest, ModeRules) {
  // Mode 7 stops at 90 with points left.
  VRNTransmigration* w = &Open(7, 88, 5);
  EXPECT_EQ(Push(*w, true), 90);
  EXPECT_EQ(w->FreePoints, 3);
  // Modes that only add points refuse a lowering with a notice.
  w->Lower(0);
  EXPECT_EQ(LastNotice(), "无法使用");
  EXPECT_EQ(w->Values[0], 90);

  // Mode 11 has its own band: 30 lowers but never rises, 14 neither.
  w = &Open(11, 30, 1);
  w->Raise(0);
  EXPECT_EQ(w->Values[0], 30);
  w->Lower(0);
  EXPECT_EQ(w->Values[0], 29);
  w = &Open(11, 14, 1);
  w->Raise(0);
  w->Lower(0);
  EXPECT_EQ(w->Values[0], 14);

  // Mode 3 moves one point and then locks every button until a reset.
  w = &Open(3, 40);
  w->Lower(1);
  w->Raise(0);
  EXPECT_EQ(w->Values[0], 41);
  EXPECT_EQ(w->Values[1], 39);
  EXPECT_FALSE(w->PlusButtons[4]->Visible);
  EXPECT_FALSE(w->MinusButtons[6]->Visible);
  w->Reset();
  EXPECT_EQ(w->Values[0], 40);
  EXPECT_EQ(w->Values[1], 40);
  EXPECT_TRUE(w->PlusButtons[4]->Visible);
}

// Reset leaves one free point in modes 5, 6, 7, 9 and 10 (mode 10 opens
// with none) and none in the others.
TEST_F(RebirthWindowTest, ResetLeavesOneFreePointInModesFiveSixSevenNineAndTen) {
  const struct {
    uint8_t mode;
    int opening, afterReset;
  } cases[] = {{10, 0, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {9, 1, 1},
               {1, 0, 0},  {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {8, 0, 0}, {11, 0, 0}, {12, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    VRNTransmigration& w = Open(c.mode, 40, c.opening);
    w.Lower(2);
    w.Raise(3);
    w.Reset();
    EXPECT_EQ(w.FreePoints, c.afterReset);
    EXPECT_EQ(w.Values, w.FirstValues);
  }
}

TEST_F(RebirthWindowTest, ConfirmSendsTheValuesOrRefuses) {
  VRNTransmigration* w = &Open(5, 40, 1);
  w->Confirm();
  EXPECT_EQ(box.Caption, "属性点未分配完毕");
  EXPECT_TRUE(Drain().empty());
  w->Raise(6);
  w->Confirm();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(141) + std::string(6, '\x28') + Bt(41) + Bt(2)});
  // The window waits for the server's result.
  EXPECT_NE(TransmigrationWindow, nullptr);
  w = &Open(1, 40);
  w->Confirm();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 8u);
}

}  // namespace
