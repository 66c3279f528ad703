/*
 * Builds cursor files in memory with CurFile and AniFile, then parses them back and compares
 * pictures, hot spots, frame order and rates. The malformed cases start from a valid file and
 * damage one place each, so that a refusal points to one check in the parser. The last test loads
 * such files as numbered shapes and steps the animation under a FakeClock. The loaded shapes are
 * shared state, so it clears them before and after.
 */
#include "platform/cursor_file.h"

#include <gtest/gtest.h>

#include "cursor_writer.h"
#include "platform/cursors.h"
#include "platform/clock.h"

namespace {

using databuilder::AniFile;
using databuilder::CurFile;
using databuilder::CursorPicture;
using databuilder::WedgeCursor;

CursorPicture Tiny(uint32_t argb, int32_t hotX = 1, int32_t hotY = 2) {
  CursorPicture p;
  p.width = 3;
  p.height = 4;
  p.hotX = hotX;
  p.hotY = hotY;
  // The rows differ from top to bottom, so a picture read upside down would not compare equal;
  // neither would one with width and height swapped.
  p.pixels = {argb, 0, argb, 0, argb, 0, argb, argb, argb, 0, 0, 0};
  return p;
}

TEST(CursorFileTest, CurKeepsPixelsHotSpotAndTransparency) {
  const auto bytes = CurFile(Tiny(0xFF112233u));
  const auto img = ParseCurFile(bytes.data(), bytes.size());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->Width, 3);
  EXPECT_EQ(img->Height, 4);
  EXPECT_EQ(img->HotX, 1);
  EXPECT_EQ(img->HotY, 2);
  EXPECT_EQ(img->Pixels, Tiny(0xFF112233u).pixels);
}

TEST(CursorFileTest, AniKeepsFramesSequenceAndRates) {
  // The arguments after the frames are the default rate, the rate of each step and the frame shown
  // at each step. With the last two left out, as for plain below, the frames play in order at the
  // default rate.
  const auto bytes = AniFile({Tiny(0xFF0000FFu), Tiny(0xFF00FF00u)}, 6, {3, 0, 9}, {1, 0, 1});
  const auto ani = ParseAniFile(bytes.data(), bytes.size());
  ASSERT_TRUE(ani);
  ASSERT_EQ(ani->Frames.size(), 2u);
  EXPECT_EQ(ani->Frames[1].Pixels[0], 0xFF00FF00u);
  EXPECT_EQ(ani->Sequence, (std::vector<uint32_t>{1, 0, 1}));
  EXPECT_EQ(ani->Rates, (std::vector<uint32_t>{3, 1, 9}));  // a rate of 0 counts as 1
  const auto plain = AniFile({Tiny(1), Tiny(2), Tiny(3)}, 5);
  const auto p = ParseCursorFile(plain.data(), plain.size());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Sequence, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(p->Rates, (std::vector<uint32_t>{5, 5, 5}));
}

TEST(CursorFileTest, MalformedFilesGiveNothing) {
  const auto cur = CurFile(Tiny(0xFF010203u));
  const auto ani = AniFile({Tiny(1), Tiny(2)}, 5, {}, {0, 1});
  // Works on its own copy, so the valid file stays intact for the next case. Bytes that would fall
  // past the end are dropped.
  auto patched = [](std::vector<uint8_t> b, size_t at, std::vector<uint8_t> with) {
    for (size_t i = 0; i < with.size() && at + i < b.size(); ++i) b[at + i] = with[i];
    return b;
  };
  auto cut = [](std::vector<uint8_t> b, size_t n) {
    b.resize(std::min(n, b.size()));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The frames are the last two chunks, each an 8-byte header and a cursor file. Their size equals
  // that of cur because all of these pictures are 3x4.
  const size_t aniFramStart = ani.size() - 2 * (8 + cur.size());
  // In the cursor file the image's size is at 14, its offset at 18, and the bitmap header starts
  // at 22 (6 bytes of file header and 16 of directory entry). The bitmap's height counts the
  // picture and its mask, 8 for 4 rows, so 7 cannot be halved. In the animated file the first
  // chunk's name is at 12 and its length at 16.
  const Case cases[] = {
      {"empty", {}},
      {"cur header only", cut(cur, 6)},
      {"no images", patched(cur, 4, {0, 0})},
      {"wrong type", patched(cur, 2, {3, 0})},
      {"image offset past the end", patched(cur, 18, {0xFF, 0xFF, 0, 0})},
      {"image size past the end", patched(cur, 14, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"cur cut inside the pixels", cut(cur, cur.size() - 30)},
      {"odd bitmap height", patched(cur, 22 + 8, {7, 0, 0, 0})},
      {"huge bitmap width", patched(cur, 22 + 4, {0, 0, 1, 0})},
      {"compressed bitmap", patched(cur, 22 + 16, {1, 0, 0, 0})},
      {"unknown bit depth", patched(cur, 22 + 14, {16, 0})},
      {"ani without anih", patched(ani, 12, {'x', 'x', 'x', 'x'})},
      {"ani chunk longer than the file", patched(ani, 16, {0xFF, 0xFF, 0xFF, 0x0F})},
      {"ani cut inside its frames", cut(ani, aniFramStart + 20)},
      {"ani with a broken frame", patched(ani, aniFramStart + 8 + 2, {9, 9})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParseCursorFile(c.bytes.data(), c.bytes.size())) << c.name;
  }
  // A sequence entry naming a frame that does not exist.
  const auto badSeq = AniFile({Tiny(1)}, 5, {}, {0, 3});
  EXPECT_FALSE(ParseAniFile(badSeq.data(), badSeq.size()));
}

TEST(PlatformCursorsTest, ShapesByNumberStepPerFrame) {
  FakeClock clock(1000);
  ScopedClock scoped(clock);
  ClearCursorShapes();
  const auto ani = AniFile({Tiny(1), Tiny(2)}, 6, {}, {0, 1, 1});  // 100 ms per step
  const auto cur = CurFile(WedgeCursor(0xFFFFFFFFu));
  ASSERT_TRUE(LoadCursorShapeFromBytes(3, ani.data(), ani.size()));
  ASSERT_TRUE(LoadCursorShapeFromBytes(10, cur.data(), cur.size()));
  EXPECT_FALSE(LoadCursorShapeFromBytes(11, ani.data(), 20));
  EXPECT_FALSE(CursorShapeLoaded(11));
  EXPECT_FALSE(LoadCursorShape(12, "/nonexistent/cur.ani"));
  ApplyCursorShape(3);
  EXPECT_EQ(CurrentCursorShape(), 3);
  struct Step {
    uint64_t at;
    uint32_t frame;
  };
  // Shape 3 was applied at 1000 and its three steps take 300 ms. At 1200 the third step begins but
  // shows frame 1 again; at 1300 the sequence wraps to frame 0; at 1420 four steps have passed,
  // which is the second step and frame 1.
  for (const Step s : {Step{1050, 0}, Step{1100, 1}, Step{1199, 1}, Step{1200, 1}, Step{1300, 0},
                       Step{1420, 1}}) {
    clock.SetMonotonic(s.at);
    StepCursors(s.at);
    EXPECT_EQ(CurrentCursorFrame(), s.frame) << s.at;
  }
  ApplyCursorShape(10);
  StepCursors(5000);  // a plain cursor stays
  EXPECT_EQ(CurrentCursorFrame(), 0u);
  // Nothing was loaded under 0 in this test, yet it still becomes the current number.
  ApplyCursorShape(0);
  EXPECT_EQ(CurrentCursorShape(), 0);
  ClearCursorShapes();
  EXPECT_FALSE(CursorShapeLoaded(3));
}

}  // namespace
