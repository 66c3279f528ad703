// The child view: which children the family message's list shows or hands
// to the take-back list, the texts of a child and its parents' visits, the
// arrows, a payload that cannot be read, and the scene of a baby and of a
// child that tires of spinning.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "features/family/family_windows.h"
#include "service_message_fixture.h"
#include "ui/mir_form.h"

namespace {

std::string Name17(const std::string& name) {
  std::string s(1, static_cast<char>(name.size()));
  s += name;
  s.resize(17, '\0');
  return s;
}

std::string ChildRec(uint16_t key, uint8_t sex, uint8_t stage, uint8_t taken, const std::string& name, uint8_t father,
                   uint8_t mother) {
  std::string r;
  r += static_cast<char>(key & 0xFF);
  r += static_cast<char>(key >> 8);
  r += '\x01';
  r += static_cast<char>(sex);
  r += static_cast<char>(stage);
  r += static_cast<char>(taken);
  r += std::string("\x00\x00\x00\x00", 4);
  r += Name17(name) + Name17("dad") + Name17("mum");
  r += static_cast<char>(father);
  r += static_cast<char>(mother);
  return r;
}

std::string Visit(uint16_t key, double father, double mother) {
  std::string s;
  s += static_cast<char>(key & 0xFF);
  s += static_cast<char>(key >> 8);
  s.append(reinterpret_cast<const char*>(&father), 8);
  s.append(reinterpret_cast<const char*>(&mother), 8);
  return s;
}

class ChildViewTest : public ServiceMessageTest {
 protected:
  ~ChildViewTest() override {
    CloseFamilyWindows();
    handler.ApplyDeferred();
  }
  // The children list as the nursery asked for it (1 visit, 2 take back).
  void List(uint8_t choice, const std::string& records, uint8_t n) {
    CloseFamilyWindows();
    handler.ApplyDeferred();
    log.Notices.clear();
    OpenChildView(choice, std::string(1, static_cast<char>(n)) + records);
    handler.ApplyDeferred();
  }
};

TEST_F(ChildViewTest, VisitsShowTheMinorsAndTheGrownNotYetClose) {
  struct Case {
    const char* name;
    std::string records;
    uint8_t n;
    size_t shown;  // 0: the view closed
    const char* notice;
  } cases[] = {
      {"none", "", 0, 0, "目前没有未成年小孩可以探视"},
      {"a baby and a grown child close to both", ChildRec(1, 1, 1, 0, "a", 0, 0) + ChildRec(2, 1, 5, 0, "b", 16, 16), 2, 1, ""},
      {"grown but not fully close to the mother", ChildRec(3, 2, 5, 0, "c", 16, 15), 1, 1, ""},
      {"only grown children close to both", ChildRec(4, 2, 5, 0, "d", 16, 16), 1, 0, "目前没有未成年小孩可以探视"},
      {"cut record", ChildRec(5, 1, 1, 0, "e", 0, 0).substr(0, 40), 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List(1, c.records, c.n);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(ChildViewWindow ? ChildViewWindow->Children.size() : 0u, c.shown);
  }
  List(1, ChildRec(3, 2, 5, 0, "c", 16, 15), 1);
  ASSERT_TRUE(ChildViewWindow);
  EXPECT_EQ(ChildViewWindow->Children[0].Stage, 4) << "a grown child is visited as stage 4";
  EXPECT_EQ(handler.ModalForm, ChildViewWindow.get());
  EXPECT_FALSE(ChildViewWindow->PrevButton->Visible);
  EXPECT_FALSE(ChildViewWindow->NextButton->Visible) << "one child: both arrows hidden";
}

TEST_F(ChildViewTest, TakeBackHandsTheGrownChildrenToTheList) {
  TMir_Form list;
  OptionListForm = &list;
  handler.AddForm(&list);
  List(2, ChildRec(7, 1, 5, 1, "big", 0, 0) + ChildRec(8, 2, 3, 0, "small", 0, 0) + ChildRec(9, 2, 5, 0, "girl", 0, 0), 3);
  EXPECT_FALSE(ChildViewWindow);
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[0], "big");
  EXPECT_EQ(list.RowNames[0], "1");
  EXPECT_EQ(list.RowValues[1], 9);
  List(2, ChildRec(8, 2, 3, 0, "small", 0, 0), 1);
  EXPECT_EQ(LastNotice(), "目前没有成年小孩可以领回");
  handler.RemoveForm(&list);
  OptionListForm = nullptr;
}

TEST_F(ChildViewTest, TextsOfTheChildAndTheVisits) {
  struct Closeness {
    uint8_t value;
    const char* text;
  } closeness[] = {{8, "50 %"}, {1, "6 %"}, {16, "100 %"}, {0, "0 %"}};
  for (const Closeness& c : closeness) EXPECT_EQ(TMir_ViewChild::ClosenessText(c.value), c.text);
  struct Date {
    double value;
    const char* text;
  } dates[] = {{0.5, "没有探视过"}, {0.0, "没有探视过"}, {45658.75, "2025/1/1,18:00"}, {45300.5 + 1.0 / 1440 * 7, "2024/1/9,12:07"}};
  for (const Date& d : dates) EXPECT_EQ(TMir_ViewChild::VisitText(d.value), d.text) << d.value;

  // The visits through the stage: the first child's key gives the texts; a
  // child without a record has empty ones.
  List(1, ChildRec(7, 1, 2, 0, "a", 8, 16) + ChildRec(8, 2, 3, 0, "b", 0, 0), 2);
  ASSERT_TRUE(ChildViewWindow);
  TMir_ViewChild& view = *ChildViewWindow;
  EXPECT_EQ(view.FatherClosenessText, "50 %");
  EXPECT_EQ(view.GuardianText, "mum");
  EXPECT_EQ(view.Sprite, 10591);
  EXPECT_TRUE(view.FatherVisitText.empty());
  ASSERT_TRUE(Send(191, std::string(1, '\x54') + std::string(1, '\x02') + Visit(9, 45658.75, 0.5) + Visit(7, 0.5, 45658.75)));
  EXPECT_EQ(view.FatherVisitText, "没有探视过");
  EXPECT_EQ(view.MotherVisitText, "2025/1/1,18:00");
  view.Next();
  EXPECT_EQ(view.Index, 1);
  EXPECT_EQ(view.Sprite, 10595);
  EXPECT_FALSE(view.NextButton->Visible);
  EXPECT_TRUE(view.PrevButton->Visible);
  view.Previous();
  EXPECT_EQ(view.Index, 0);
  EXPECT_FALSE(view.PrevButton->Visible);
}

TEST_F(ChildViewTest, TheStageOpensTheViewWithTheNurserysChoice) {
  TMir_Form list;
  OptionListForm = &list;
  list.Context = 1;
  ASSERT_TRUE(Send(191, std::string(1, '\x43') + std::string(1, '\x01') + ChildRec(7, 1, 1, 0, "a", 0, 0)));
  ASSERT_TRUE(ChildViewWindow);
  EXPECT_EQ(ChildViewWindow->Mode, 1);
  // A second list while it is open changes nothing.
  ASSERT_TRUE(Send(191, std::string(1, '\x43') + std::string(1, '\x00')));
  EXPECT_EQ(ChildViewWindow->Children.size(), 1u);
  OptionListForm = nullptr;
}

TEST_F(ChildViewTest, AStageThreeChildTiresOfSpinningAndABabyRunsOff) {
  List(1, ChildRec(7, 2, 3, 0, "a", 0, 0), 1);
  ASSERT_TRUE(ChildViewWindow);
  TMir_ViewChild& view = *ChildViewWindow;
  EXPECT_EQ(view.Sprite, 10595);
  view.SpinLimit = 2;
  uint32_t now = 1000;
  for (int i = 0; i < 2 * 8 + 1 && view.SceneState == 1; ++i) view.Animate(now += 801);
  EXPECT_EQ(view.SceneState, 5);
  EXPECT_EQ(view.Speech, "转得好累，不想转啦！");
  EXPECT_EQ(view.Pose, 4);

  // A baby: after its spins it walks the six points five times, hops five
  // times, then runs to the three flight points and vanishes; five seconds
  // later it is back saying "好好玩...".
  List(1, ChildRec(8, 1, 1, 0, "b", 0, 0), 1);
  ASSERT_TRUE(ChildViewWindow);
  TMir_ViewChild& baby = *ChildViewWindow;
  EXPECT_EQ(baby.Sprite, 10590);
  int32_t random = 0;
  baby.Random = [&random](int32_t k) { return k <= 1 ? 0 : (random++ % (k - 1)) + 1; };
  baby.SpinLimit = 1;
  now = 100000;
  bool hidden = false;
  for (int i = 0; i < 20000 && !(hidden && baby.Hidden == 0); ++i) {
    baby.Animate(now += 40);
    if (baby.Hidden != 0) hidden = true;
  }
  EXPECT_TRUE(hidden);
  EXPECT_EQ(baby.Hidden, 0);
  EXPECT_EQ(baby.Speech, "好好玩...");
  EXPECT_EQ(baby.SceneState, 3);
}

}  // namespace
