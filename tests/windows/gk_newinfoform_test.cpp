// The news window: page names per topic and form, topic choice by press,
// and the page turning that brings the list back.
#include "windows/gk_newinfoform.h"

#include <gtest/gtest.h>

#include "text/character_form.h"

namespace {

TEST(NewsWindow, PageNames) {
  const struct {
    int32_t topic, page;
    bool simplified;
    const char* name;
  } cases[] = {
      {0, 0, false, "n001_1"}, {1, 0, false, "n201"},   {1, 0, true, "n201s"},   {2, 0, false, "n003_1"},
      {2, 1, true, "n003_2s"}, {2, 2, false, "n003_3"}, {8, 0, false, "n009_1"}, {9, 0, false, "n010_1"},
      {12, 0, false, "n013_1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tgk_NewInfoForm::PageName(c.topic, c.page, c.simplified), c.name) << c.topic;
}

TEST(NewsWindow, TopicTwoTurnsThreePagesThenReturns) {
  const int saved = ChineseTypeSetting;
  ChineseTypeSetting = 1;
  Tgk_NewInfoForm w;
  // The left column's second row is topic 2 (the third name); a press
  // beside the rows changes nothing.
  w.MouseDown(0, w.Left + 35, w.Top + 50);
  EXPECT_EQ(w.Topic, 2);
  w.MouseDown(0, w.Left + 200, w.Top + 150);
  EXPECT_EQ(w.Topic, 2);
  w.MouseDown(0, w.Left + 135, w.Top + 30);
  EXPECT_EQ(w.Topic, 1);
  w.RightMouseDown(0, 0, 0);
  EXPECT_FALSE(w.Showing) << "a right press on the list does nothing";
  w.Topic = 2;
  for (int round = 0; round < 2; ++round) {
    w.ShowPage();
    for (int press = 0; press < 3; ++press) {
      EXPECT_TRUE(w.Showing) << press;
      EXPECT_EQ(w.Page, press);
      // A press anywhere, even far outside the window, turns the page.
      if (press == 1)
        w.RightMouseDown(0, 5, 5);
      else
        w.MouseDown(0, 700, 580);
    }
    EXPECT_FALSE(w.Showing);
    EXPECT_EQ(w.Page, 0) << "the next OK starts at the first page again";
  }
  w.Topic = 5;
  w.ShowPage();
  w.MouseDown(0, 1, 1);
  EXPECT_FALSE(w.Showing) << "a one-page topic ends at the first press";
  ChineseTypeSetting = saved;
}

}  // namespace
