// The second message window: line breaking, capacity, scrolling, the notice
// line's gaps and steps, and resizing by the top edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "res/frame_now.h"
#include "ui/gk_button.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_stream.h"
#include "windows/gk_noteform2.h"

namespace {

class SecondLogTest : public ::testing::Test {
 protected:
  // The window is a member, so it is built before this runs. The clock set here is the one a
  // notice queued in a test body sees, and the step times below count from 1000.
  void SetUp() override { FrameNow = 1000; }
  Tgk_NoteForm2 w;
};

// The button and the track end keep their distance from the bottom edge: 108 - 32 = 76 and 108 -
// 46 = 62. The resize test finds the same distances at height 198.
TEST_F(SecondLogTest, StartsWithTwentySevenColumnsAndFourRows) {
  EXPECT_EQ(w.Columns, 27);
  EXPECT_EQ(w.VisibleRows, 4);
  EXPECT_EQ(w.DownButton->Top, 76);
  EXPECT_EQ(w.Thumb->TrackEnd, 62);
}

// A line holds 23 bytes, four fewer than the 27 columns. A continuation line spends four of them
// on its indent and so carries 19 bytes of text: 44 bytes break into 23, 19 and 2.
TEST_F(SecondLogTest, LongTextsBreakWithoutSplittingACharacter) {
  const std::string pair = "\xD5\xC5";
  const struct {
    const char* what;
    std::string text;
    uint8_t kind;
    std::vector<std::string> lines;
  } cases[] = {
      {"23 bytes fit", std::string(23, 'a'), 21, {std::string(23, 'a')}},
      {"24 bytes", std::string(23, 'a') + "b", 21, {std::string(23, 'a'), "    b"}},
      {"a pair at bytes 23..24 moves down", std::string(22, 'a') + pair, 22, {std::string(22, 'a'), "    " + pair}},
      {"a pair ending at 23 stays", std::string(21, 'a') + pair + "b", 22, {std::string(21, 'a') + pair, "    b"}},
      {"three lines", std::string(23, 'a') + std::string(19, 'b') + "cd", 23,
       {std::string(23, 'a'), "    " + std::string(19, 'b'), "    cd"}},
      {"an empty text adds nothing", "", 21, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one window, and the comparison below is against its whole list of lines.
    w.ClearLines();
    w.AddLine(c.text, c.kind, 42);
    EXPECT_EQ(w.Lines, c.lines);
    for (int32_t i = 0; i < w.Count(); ++i) {
      EXPECT_EQ(w.Records[static_cast<size_t>(i)].Kind, c.kind);
      EXPECT_EQ(w.Records[static_cast<size_t>(i)].SenderId, i == 0 ? 42 : -1) << "only the first line has a sender";
    }
  }
  w.ClearLines();
  w.AddLine("x", 9, 42);
  EXPECT_EQ(w.Records[0].SenderId, -1) << "kind 9 has no sender";
}

TEST_F(SecondLogTest, TheHundredAndFirstLineDropsTheOldest) {
  // The kinds run 21 to 28 in a cycle, so L1 has kind 22 and sender 1. Finding those in record 0
  // proves that texts and records drop their oldest entry together.
  for (int i = 0; i < 101; ++i) w.AddLine("L" + std::to_string(i), 21 + i % 8, i);
  EXPECT_EQ(w.Count(), 100);
  EXPECT_EQ(w.Lines.front(), "L1");
  EXPECT_EQ(w.Records[0].SenderId, 1);
  EXPECT_EQ(w.Records[0].Kind, 22);
  EXPECT_EQ(w.Lines.back(), "L100");
  EXPECT_EQ(w.Records[99].SenderId, 100);
  EXPECT_EQ(w.TopLine, 96);
  EXPECT_EQ(w.Thumb->Top, w.Thumb->TrackEnd);
}

// The highest TopLine is the line count less the four visible rows: 6 for ten lines, 7 once "new"
// is added.
TEST_F(SecondLogTest, TheViewFollowsOnlyWhenItShowedTheEnd) {
  for (int i = 0; i < 10; ++i) w.AddLine("L" + std::to_string(i), 21, 0);
  EXPECT_EQ(w.TopLine, 6);
  w.LineUp();
  w.LineUp();
  EXPECT_EQ(w.TopLine, 4);
  w.AddLine("new", 21, 0);
  EXPECT_EQ(w.TopLine, 4) << "scrolled up: the view stays";
  // The thumb travels 26 pixels, from 36 to 62. It stands at 36 + 104 / 6 = 53, still measured
  // against the old maximum of 6; a recalculation with 7 would give 50.
  EXPECT_EQ(w.Thumb->Top, 36 + 26 * 4 / 6) << "nor does the thumb";
  w.LineDown();
  w.LineDown();
  w.LineDown();
  w.LineDown();
  EXPECT_EQ(w.TopLine, 7) << "stops at the end";
  w.Thumb->Top = 36 + 13;
  w.ThumbMoved();
  EXPECT_EQ(w.TopLine, 3);
  for (int i = 0; i < 5; ++i) w.LineUp();
  EXPECT_EQ(w.TopLine, 0);
  EXPECT_EQ(w.Thumb->Top, 36);
}

TEST_F(SecondLogTest, ClearEmptiesTheLinesAndSaysSoOnTheNoticeLine) {
  w.AddLine("one", 21, 0);
  w.ClearButton->MouseDown(0, 0, 0);
  EXPECT_EQ(w.Count(), 0);
  EXPECT_EQ(w.TopLine, 0);
  ASSERT_EQ(w.Notices.size(), 1u);
  EXPECT_EQ(w.Notices[0].Text, "荧幕对话清除");
  EXPECT_EQ(w.Notices[0].Gap, 27) << "an empty line starts a text a whole width away";
}

// The new gap is 27 less the cells the earlier text has yet to travel, but not below 6. With 10
// left it is 17, with 21 exactly 6, and with 22 the 5 is raised to 6.
TEST_F(SecondLogTest, ANoticeStartsAtLeastSixCellsBehindTheOneBefore) {
  const struct {
    int32_t leftOver;
    int32_t gap;
  } cases[] = {{10, 17}, {21, 6}, {22, 6}, {26, 6}, {27, 6}, {40, 6}, {0, 27}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftOver);
    // An empty queue gives "first" its full gap of 27 again, which the 32 bytes below rely on.
    w.Notices.clear();
    w.QueueNotice("first", 0);
    // The first text with its gap of 27 is 32 bytes long.
    w.NoticePos = 32 - c.leftOver;
    w.QueueNotice("second", 1);
    ASSERT_EQ(w.Notices.size(), 2u);
    EXPECT_EQ(w.Notices[1].Gap, c.gap);
  }
}

TEST_F(SecondLogTest, TheNoticeLineStepsByCharacterAndSpeedsUpWithAQueue) {
  w.QueueNotice("\xD5\xC5" "a", 0);
  // One blank, the pair and the "a" make four bytes to pass. The steps end at positions 1, 3 and
  // 4, and at 4 the text leaves the queue and the position returns to 0.
  w.Notices[0].Gap = 1;
  w.AdvanceNotice(1100);
  EXPECT_EQ(w.NoticePos, 0) << "not more than 100 ms";
  w.AdvanceNotice(1101);
  EXPECT_EQ(w.NoticePos, 1);
  w.AdvanceNotice(1301);
  EXPECT_EQ(w.NoticePos, 1) << "a pair waits more than twice the interval";
  w.AdvanceNotice(1302);
  EXPECT_EQ(w.NoticePos, 3);
  // Seven texts are now queued. When the first one passes, six remain, which is enough to halve
  // the interval from 100 to 50 ms.
  for (int i = 0; i < 6; ++i) w.QueueNotice("x", 0);
  w.AdvanceNotice(1404);
  EXPECT_EQ(w.Notices.size(), 6u) << "the first text has passed";
  EXPECT_EQ(w.NoticePos, 0);
  EXPECT_EQ(w.NoticeStepMs, 50);
}

TEST_F(SecondLogTest, TheTopEdgeDragsBetween402And492) {
  w.MouseDown(0, w.Left + 5, w.Top + 10);
  EXPECT_FALSE(w.Resizing) << "below the top 10 rows";
  w.MouseDown(0, w.Left + 5, w.Top + 9);
  ASSERT_TRUE(w.Resizing);
  // These are the first values outside the range on either side. Both give the smallest window, so
  // a drag above 402 does not stop at the tallest one.
  for (const int32_t y : {401, 493}) {
    w.MouseDrag(0, 0, y);
    EXPECT_EQ(w.Top, 492);
    EXPECT_EQ(w.Height, 108);
  }
  // The bottom edge stays at 600, so the height is 600 - 402 = 198. The 90 added pixels make room
  // for five more rows of 16.
  w.MouseDrag(0, 0, 402);
  EXPECT_EQ(w.Top, 402);
  EXPECT_EQ(w.Height, 198);
  EXPECT_EQ(w.VisibleRows, 9);
  EXPECT_EQ(w.DownButton->Top, 166);
  EXPECT_EQ(w.Thumb->TrackEnd, 152);
  w.MouseUp(0, 0, 402);
  EXPECT_FALSE(w.Resizing);
  w.MouseDrag(0, 0, 450);
  EXPECT_EQ(w.Top, 402) << "only while resizing";
}

TEST(SecondLogPaintTest, TheBackgroundIsThePictureAtTheBottomUnderItsTopRowsAtEveryHeight) {
  // A background with key-coloured holes, so that each keyed copy shows.
  MemoryPicSource pics;
  std::vector<uint16_t> pixels(252 * 108);
  // Picture pixels stay below 0x8000 and the screen pattern below starts there, so a hole that
  // shows the screen cannot be mistaken for a picture pixel.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 7 == 3 ? 0 : static_cast<uint16_t>(0x1000 + i);
  const int32_t id = pics.Add("xq005", 252, 108, pixels);
  WidgetPics = &pics;
  {
    // The inner scope ends the window while the picture source is still set; the source itself is
    // local to this test.
    Tgk_NoteForm2 w;
    for (const int32_t top : {402, 430, 480, 491, 492}) {
      w.MouseDown(0, w.Left + 5, w.Top + 9);
      w.MouseDrag(0, 0, top);
      w.MouseUp(0, 0, top);
      ASSERT_EQ(w.Top, top);
      Surface got(800, 600), want(800, 600);
      for (Surface* s : {&got, &want})
        for (int y = 0; y < 600; ++y)
          for (int x = 0; x < 800; ++x) s->SetPixel(x, y, static_cast<uint16_t>(0x8000 + x + y));
      w.Paint(got);
      // The order matters where the copies overlap. At top 402 the strip covers rows 402 to 499
      // and the lower picture starts at 492, so in eight rows the lower copy shows through the
      // holes of the strip.
      pics.DrawPic(id, want, w.Left, 492, true);
      pics.DrawPicRect(id, want, w.Left, top, Rect{0, 0, w.Width, 98}, true);
      for (int y = 400; y < 600; ++y)
        for (int x = w.Left; x < w.Left + w.Width; ++x)
          ASSERT_EQ(got.Pixel(x, y), want.Pixel(x, y)) << "top " << top << " at " << x << "," << y;
    }
  }
  WidgetPics = nullptr;
}

TEST_F(SecondLogTest, OnlyTheHeightIsSavedAndLoaded) {
  w.MouseDown(0, w.Left + 5, w.Top + 2);
  w.MouseDrag(0, 0, 402);
  WidgetStream saved;
  w.SaveToStream(saved);
  // The explicit length keeps the three zero bytes, at which a plain literal would end.
  EXPECT_EQ(saved.Bytes(), std::string("\xC6\0\0\0", 4)) << "198 as one int32";

  // A new window still has its top at 492, which makes visible that loading sets the height and
  // the parts that depend on it but not the position.
  Tgk_NoteForm2 other;
  saved.Rewind();
  other.LoadFromStream(saved);
  EXPECT_EQ(other.Height, 198);
  EXPECT_EQ(other.Top, 492) << "the top is not changed";
  EXPECT_EQ(other.VisibleRows, 9);
  EXPECT_EQ(other.DownButton->Top, 166);
  EXPECT_EQ(other.Thumb->TrackEnd, 152);

  // A damaged settings file cannot make the window taller than a drag does.
  for (const int32_t h : {5000, -7}) {
    WidgetStream bad;
    bad.WriteI32(h);
    bad.Rewind();
    other.LoadFromStream(bad);
    EXPECT_GE(other.VisibleRows, 4) << h;
    EXPECT_LE(other.VisibleRows, 9) << h;
  }
  WidgetStream empty;
  EXPECT_THROW(other.LoadFromStream(empty), ReadError);
}

// Rows are 16 pixels apart from 32 on, so row 3 lies at 32 + 3 * 16 = 80. With four visible rows,
// -1 and 4 are the nearest rows outside and give -1.
TEST_F(SecondLogTest, RowTopsOfTheVisibleRowsOnly) {
  const struct {
    int32_t row, top;
  } cases[] = {{-1, -1}, {0, 32}, {3, 80}, {4, -1}};
  for (const auto& c : cases) EXPECT_EQ(w.RowTop(c.row), c.top) << c.row;
}

}  // namespace
