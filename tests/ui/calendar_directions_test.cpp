/*
 * Checks the calendar texts made from a counter of quarter-hours, the eight-way directions between
 * two points, the split of item kinds over four tabs, and the line arithmetic of a scrolling form.
 * The date tests set the global world texts, so the era word has to be loaded before a date is
 * formatted. The scroll tests work on one form whose thumb runs on a 100-pixel track, and they go
 * both from lines to thumb position and back.
 */
#include "ui/calendar_directions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "res/const_texts.h"
#include "tables.h"
#include "ui/mir_scrollform.h"
#include "ui_fixture.h"

namespace {

TEST(GameDate, CountsQuartersIntoTheCalendar) {
  const std::string era = "江湖";  // the era word of the world texts
  LoadWorldTextsFromBytes(databuilder::WorldTextFile({{"EraWord", 0, era}}));
  struct Case {
    uint32_t counter;
    std::string text;
  };
  // A day has 12 double-hours of 8 quarters, so 96; a month has 30 days, 2880; a year has 12
  // months, 34560. Thus 34655 = 34560 + 95 is the last quarter of the first day of year 2.
  const Case cases[] = {
      {0, era + "1年1月1日子时0刻"},
      {2880, era + "1年2月1日子时0刻"},
      {34655, era + "2年1月1日亥时7刻"},
      {95, era + "1年1月1日亥时7刻"},
      {8847359, era + "256年12月30日亥时7刻"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameDateText(c.counter), c.text) << c.counter;
  // The years go on past 256, to the last counter.
  EXPECT_EQ(GameDateText(8847360), era + "257年1月1日子时0刻");
  EXPECT_EQ(GameDateText(UINT32_MAX), era + "124276年9月3日未时7刻");
  // With empty world texts there is no era word, and the date simply starts with the year.
  LoadWorldTextsFromBytes({});
  EXPECT_EQ(GameDateText(0), "1年1月1日子时0刻");
}

TEST(GameDate, SplitsCountersAndWritesTheDateTexts) {
  struct Case {
    uint32_t counter;
    uint8_t year, month, day;
    uint8_t mode;
    std::string text;
  };
  // The split year counts from 0, month and day from 1. 96 * 13 + 8 * 5 + 3 is day 14, double-hour
  // 5, quarter 3. Modes 2 to 6 pick out one number, from the year down to the quarter; mode 200
  // gives the same full text as mode 0.
  const Case cases[] = {
      {0, 0, 1, 1, 0, " 1月 1日子时0刻"},
      {0, 0, 1, 1, 1, " 1月 1日"},
      {34559, 0, 12, 30, 0, "12月30日亥时7刻"},
      {34559, 0, 12, 30, 200, "12月30日亥时7刻"},
      {34559, 0, 12, 30, 3, "12"},
      {96 * 13 + 8 * 5 + 3, 0, 1, 14, 0, " 1月14日巳时3刻"},
      {96 * 13 + 8 * 5 + 3, 0, 1, 14, 5, " 5"},
      {96 * 13 + 8 * 5 + 3, 0, 1, 14, 6, " 3"},
      {96 * 13 + 8 * 5 + 3, 0, 1, 14, 4, "14"},
      {34560 * 7 + 2880, 7, 2, 1, 2, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    // The outputs start at 99, which no row expects, so one left unwritten fails.
    uint8_t year = 99, month = 99, day = 99;
    SplitGameDate(c.counter, year, month, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(GameTimeText(c.counter, c.mode), c.text) << int{c.mode};
  }
  EXPECT_EQ(PadGameNumber(9), " 9");
  EXPECT_EQ(PadGameNumber(10), "10");
  EXPECT_EQ(PadGameNumber(255), "255");
  EXPECT_EQ(DoubleHourNames[11], "亥");
}

TEST(Directions, OctantFromPointOneToPointTwo) {
  struct Case {
    int32_t x1, y1, x2, y2, between, facing;
  };
  // Screen y grows downwards. The first number starts at 0 for down and goes on through right (2),
  // up (4) and left (6); the second is the first plus 4, modulo 8. Two equal points count as down.
  const Case cases[] = {
      {100, 100, 100, 150, 0, 4}, {100, 100, 150, 100, 2, 6}, {100, 100, 60, 60, 5, 1},
      {100, 100, 100, 100, 0, 4}, {0, 0, 10, 10, 1, 5},       {0, 0, 10, -10, 3, 7},
      {0, 0, 0, -10, 4, 0},       {0, 0, -10, 0, 6, 2},       {0, 0, -10, 10, 7, 3},
      // 20 degrees off the down axis still counts as down; 25 degrees as down-right.
      {0, 0, 36, 100, 0, 4},      {0, 0, 47, 100, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectionBetween(c.x1, c.y1, c.x2, c.y2), c.between) << c.x2 << "," << c.y2;
    EXPECT_EQ(DirectionFacing(c.x1, c.y1, c.x2, c.y2), c.facing) << c.x2 << "," << c.y2;
  }
}

TEST(ItemTabs, KindRanges) {
  for (int k = 0; k < 256; ++k) {
    const auto kind = static_cast<uint8_t>(k);
    // The sum counts the tabs that claim a kind, so it proves that kinds 0 to 39 belong to exactly
    // one tab each and higher kinds to none.
    const int tabs = IsWeaponTabKind(kind) + IsArmourTabKind(kind) + IsOtherTabKind(kind) + IsMaterialTabKind(kind);
    EXPECT_EQ(tabs, k <= 39 ? 1 : 0) << k;
  }
  EXPECT_TRUE(IsWeaponTabKind(9));
  EXPECT_TRUE(IsArmourTabKind(10));
  EXPECT_TRUE(IsArmourTabKind(17));
  EXPECT_TRUE(IsOtherTabKind(33));
  EXPECT_TRUE(IsMaterialTabKind(34));
  EXPECT_TRUE(IsOtherTabKind(35));
}

class ScrollFormTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    form = new TMir_ScrollForm();
    form->Thumb->TrackStart = 30;
    form->Thumb->TrackEnd = 130;
    form->Thumb->Top = 30;
  }
  void TearDown() override {
    delete form;
    UiFixture::TearDown();
  }
  TMir_ScrollForm* form = nullptr;
};

TEST_F(ScrollFormTest, LinesStayInsideTheList) {
  form->PageLines = 5;
  form->TotalLines = 5;
  form->LineDown();
  EXPECT_EQ(form->TopLine, 0);
  EXPECT_EQ(form->Thumb->Top, 30);
  form->TotalLines = 9;
  for (int i = 0; i < 6; ++i) form->LineDown();
  EXPECT_EQ(form->TopLine, 4);
  EXPECT_EQ(form->Thumb->Top, 130);
  form->LineUp();
  EXPECT_EQ(form->TopLine, 3);
  EXPECT_EQ(form->Thumb->Top, 105);
  for (int i = 0; i < 5; ++i) form->LineUp();
  EXPECT_EQ(form->TopLine, 0);
}

TEST_F(ScrollFormTest, ThumbSetsTheTopLine) {
  form->PageLines = 5;
  form->TotalLines = 25;
  form->Thumb->Top = 130;
  form->ThumbMoved();
  EXPECT_EQ(form->TopLine, 20);
  form->Thumb->Top = 80;
  form->ThumbMoved();
  EXPECT_EQ(form->TopLine, 10);
  // A list that fits leaves the top line alone.
  form->TotalLines = 4;
  form->Thumb->Top = 130;
  form->ThumbMoved();
  EXPECT_EQ(form->TopLine, 10);
  // PlaceThumb returns the thumb to the track start for a list that fits, although TopLine is
  // still 10.
  form->PlaceThumb();
  EXPECT_EQ(form->Thumb->Top, 30);
}

TEST_F(ScrollFormTest, CloseButtonCallsTheVirtualClose) {
  struct Closing : TMir_ScrollForm {
    int closes = 0;
    void CloseClick() override { ++closes; }
  };
  Closing c;
  c.CloseButton->OnClick();
  EXPECT_EQ(c.closes, 1);
}

}  // namespace
