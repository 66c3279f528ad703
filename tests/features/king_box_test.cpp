// The champion-king prize box: the prize list of 169/175 (at most 600), the
// quantity prompt's checks against the first entry of the item, the take
// request, the scrolling and the close.
#include <gtest/gtest.h>

#include "features/events/qz_kingbox.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

namespace {

std::string KWord(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string KPrizes(std::initializer_list<std::pair<uint16_t, uint16_t>> entries) {
  std::string s(1, static_cast<char>(175));
  for (const auto& [item, count] : entries) s += KWord(item) + KWord(count);
  return s;
}

class KingBoxTest : public ChatWorld {
 protected:
  KingBoxTest() {
    SharedTextPrompt = &prompt;
    handler.AddForm(&prompt);
  }
  ~KingBoxTest() override {
    TQZ_KingBox::CloseBox();
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    SharedTextPrompt = nullptr;
  }
  Tgk_TextInputForm prompt;
};

TEST_F(KingBoxTest, QuantitiesAreCheckedAgainstTheFirstEntryOfTheItem) {
  stage->DispatchMessage(169, KPrizes({{40001, 5}, {40002, 9}, {40001, 50}}));
  ASSERT_NE(KingPrizeBox, nullptr);
  TQZ_KingBox& box = *KingPrizeBox;
  EXPECT_EQ(box.PrizeCount, 3);
  EXPECT_EQ(box.RowsShown, 3);
  // The third row holds the same item as the first: its count is not the limit.
  box.RowClick(2);
  EXPECT_TRUE(prompt.Visible);
  const struct {
    bool ok;
    int32_t quantity;
    bool sent;
  } cases[] = {{true, 5, true}, {true, 6, false}, {true, 0, false}, {false, 0, false}, {false, 3, false}};
  for (const auto& c : cases) {
    box.QuantityAnswer(c.ok, c.quantity);
    if (c.sent) {
      EXPECT_EQ(Sent(), std::vector<std::string>{"1j\x01" + KWord(40001) + KWord(static_cast<uint16_t>(c.quantity))});
      EXPECT_TRUE(Notices().empty());
    } else {
      EXPECT_TRUE(Sent().empty()) << c.quantity;
      EXPECT_EQ(Notices(), std::vector<std::string>{"请输入正确数字"}) << c.quantity;
    }
  }
  // A press below the last row asks nothing.
  box.ChosenItem = 0;
  box.RowClick(3);
  EXPECT_EQ(box.ChosenItem, 0);
}

TEST_F(KingBoxTest, SixHundredPrizesScrollTenRowsAtATime) {
  std::string m(1, static_cast<char>(175));
  for (int i = 0; i < 601; ++i) m += KWord(static_cast<uint16_t>(1000 + i)) + KWord(1);
  stage->DispatchMessage(169, m);
  ASSERT_NE(KingPrizeBox, nullptr);
  TQZ_KingBox& box = *KingPrizeBox;
  EXPECT_EQ(box.PrizeCount, 600);
  EXPECT_EQ(box.RowsShown, 10);
  for (int i = 0; i < 600; ++i) box.ScrollDown();
  EXPECT_EQ(box.Offset, 590);
  EXPECT_EQ(box.Thumb->Top, 264);
  box.RowClick(9);
  EXPECT_EQ(box.ChosenItem, 1599);
  box.ScrollUp();
  EXPECT_EQ(box.Thumb->Top, 42 + 222 * 589 / 590);
  // The close button frees it after the frame.
  box.CloseButton->OnClick();
  EXPECT_EQ(KingPrizeBox, nullptr);
  handler.ApplyDeferred();
}

}  // namespace
