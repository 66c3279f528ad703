// The learning-point conversion question of item 48035: it asks only when
// one of the three items is on the first inventory page, and only a yes
// sends the request.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "features/orgs/clrlearnpt.h"
#include "ui/gk_okcancelform.h"
#include "windows/named_windows.h"
#include "world_message_fixture.h"

namespace {

// Each case fills two inventory pages, opens the service by name, answers the confirm box by hand
// and compares the question, the last notice and the sent messages. The fixture puts its own box
// in the shared slot for the test's lifetime. Box, log and pages carry over between cases, so the
// loop resets them before opening the service again.
class LearnPointQuestionTest : public WorldMessageTest {
 protected:
  LearnPointQuestionTest() {
    saved_ = SharedConfirmBox;
    SharedConfirmBox = &box;
  }
  ~LearnPointQuestionTest() override {
    // The box is a member and dies with the fixture, so the shared pointer must not keep its
    // address.
    SharedConfirmBox = saved_;
    OwnRole->Pages[0] = InventoryPage();
    OwnRole->Pages[1] = InventoryPage();
  }
  // Pages count from 1 here, so page 2 fills Pages[1]; an empty list leaves the page blank.
  void Bag(std::initializer_list<uint16_t> ids, int page) {
    InventoryPage& p = OwnRole->Pages[page - 1];
    p = InventoryPage();
    for (uint16_t id : ids) {
      InventoryEntry& e = p.Entries[p.Length++];
      e.ItemId = id;
      e.Filled = 1;
      ++p.Count;
    }
  }
  Tgk_OKCancelForm box;
  Tgk_OKCancelForm* saved_ = nullptr;
};

TEST_F(LearnPointQuestionTest, AsksOnlyWithAnItemAndSendsOnlyOnYes) {
  const struct {
    const char* name;
    std::initializer_list<uint16_t> first, second;
    bool ok;
    bool asked;
    const char* notice;
    std::string sent;
  } cases[] = {
      {"only the third item", {11001, 63524}, {}, true, true, "开始转换", Byte(0xA5) + Byte(1)},
      {"the first item, declined", {58182}, {}, false, true, "取消转换", ""},
      {"the second item", {58265}, {}, true, true, "开始转换", Byte(0xA5) + Byte(1)},
      {"none", {11001}, {}, true, false, "未持有该道具", ""},
      {"only on the second page", {}, {63524}, true, false, "未持有该道具", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bag(c.first, 1);
    Bag(c.second, 2);
    // A non-empty question is the sign of having asked, so text left from the previous case would
    // make "none" look asked.
    box.Question.clear();
    log.Notices.clear();
    Drain();
    ASSERT_TRUE(OpenNamedService("TClrLearnPt", 0));
    EXPECT_EQ(LearnPointQuestion, nullptr) << "the form is gone before the answer";
    EXPECT_EQ(!box.Question.empty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(box.Question, "确定要转换?");
      c.ok ? box.OkClick() : box.CancelClick();
    }
    EXPECT_EQ(LastNotice(), c.notice);
    const auto sent = Drain();
    // An empty expectation means no message at all, not one empty message.
    EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
  }
}

}  // namespace
