/*
 * Checks the pictures of 16-bit pixels end to end: sizing, drawing into one another, hover tests,
 * loading from records and archives, and the copy to a display surface. Most tests fill a small
 * source with known values, prepare a target in one flat colour, run one call, then compare pixels
 * or count the changed ones. Cases sit in tables that one loop walks, and the case name goes into
 * the failure message. GameHover.hovered, DataDir, DisplayIs555 and the frame pictures are
 * globals, so the tests that set them also reset, restore or free them.
 */
#include "res/gk_memsur.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mrg_writer.h"
#include "pictures.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/hover_slot.h"
#include "support/temp_dir.h"

namespace {

using databuilder::PalettePicEntry;
using databuilder::PlainPicEntry;
using databuilder::RawPalettePicEntry;

// A w x h picture whose pixel (x, y) is 1 + y * 16 + x, or the given pixels.
void Fill(Tgk_PlainPic& pic, int w, int h, const std::vector<uint16_t>& pixels = {}) {
  pic.SetSize(w, h);
  for (int i = 0; i < w * h; ++i) {
    // The default values start at 1, so no pixel equals 0, the default key colour, and they stay
    // distinct while w is at most 16: pixel (2, 1) is 1 + 16 + 2 = 19. A given list is indexed
    // unchecked and must hold at least w * h values.
    pic.Pixels[i] = pixels.empty() ? static_cast<uint16_t>(1 + (i / w) * 16 + i % w) : pixels[i];
  }
}

// The default background is a value that Fill's numbering does not reach at the sizes used here,
// so a pixel that still holds it was not written.
void Clear(Tgk_PlainPic& pic, int w, int h, uint16_t v = 0xEEEE) {
  pic.SetSize(w, h);
  for (int i = 0; i < w * h; ++i) pic.Pixels[i] = v;
}

// Steps by Width, not Pitch, because Pixels is indexed in 16-bit units while Pitch counts bytes (6
// for a width of 3). Nothing checks x and y against the size.
uint16_t At(const Tgk_MemSur& pic, int x, int y) { return pic.Pixels[y * pic.Width + x]; }

// Compares values only, so a draw that writes the background colour itself is not counted.
int Changed(const Tgk_PlainPic& pic, uint16_t background = 0xEEEE) {
  int n = 0;
  for (int i = 0; i < pic.Width * pic.Height; ++i) n += pic.Pixels[i] != background;
  return n;
}

// hovered ends up pointing at objects local to a test. Declare the guard after the owner object:
// it is then destroyed first, and the pointer is cleared while the owner still exists.
struct HoverReset {
  HoverReset() { GameHover.hovered = nullptr; }
  ~HoverReset() { GameHover.hovered = nullptr; }
};

TEST(MemSurTest, NewPicturesAreEmpty) {
  Tgk_PlainPic p;
  EXPECT_EQ(p.Width, 0);
  EXPECT_EQ(p.Pixels, nullptr);
  EXPECT_EQ(p.OwnsPixels, 0);
  EXPECT_EQ(p.TransparentFlags, 0);
  EXPECT_EQ(p.ColorKey, 0);
  p.SetSize(3, 2);
  EXPECT_EQ(p.Pitch, 6);
  EXPECT_EQ(p.OwnsPixels, 1);
  EXPECT_THROW(p.SetSize(-1, 2), RangeError);
  // At two bytes a pixel this row needs 0x80000000 bytes, one more than a signed 32-bit number can
  // hold. The failure has its own error type, separate from the one for a negative size.
  EXPECT_THROW(p.SetSize(0x40000000, 1), OverflowError);
  // Neither refused call may disturb the picture, so the width from SetSize(3, 2) still stands.
  EXPECT_EQ(p.Width, 3);
}

// The source has pixels and the rectangle lies inside it, so the unsized target is the one thing
// that can make a draw fail. The hover draws take the owner, the tested point, the draw position
// and then the source.
TEST(MemSurTest, EveryDrawIntoANeverSizedPictureFails) {
  Tgk_PlainPic src;
  Fill(src, 2, 2);
  const Rect r{0, 0, 2, 2};
  HoverObject anyOwner;
  const std::vector<std::pair<std::string, std::function<void(Tgk_PlainPic&)>>> draws = {
      {"Draw", [&](Tgk_PlainPic& t) { t.Draw(0, 0, src, 1); }},
      {"DrawRect", [&](Tgk_PlainPic& t) { t.DrawRect(0, 0, src, r, 1); }},
      {"DrawAdd", [&](Tgk_PlainPic& t) { t.DrawAdd(0, 0, src, 1); }},
      {"DrawAddRect", [&](Tgk_PlainPic& t) { t.DrawAddRect(0, 0, src, r, 1); }},
      {"DrawTinted", [&](Tgk_PlainPic& t) { t.DrawTinted(0, 0, src, 1); }},
      {"DrawTintedRect", [&](Tgk_PlainPic& t) { t.DrawTintedRect(0, 0, src, r, 1); }},
      {"DrawAlpha", [&](Tgk_PlainPic& t) { t.DrawAlpha(0, 0, src, 128, 1); }},
      {"DrawAlphaRect", [&](Tgk_PlainPic& t) { t.DrawAlphaRect(0, 0, src, 128, r, 1); }},
      {"DrawBright", [&](Tgk_PlainPic& t) { t.DrawBright(0, 0, src, 64, 1); }},
      {"DrawBrightRect", [&](Tgk_PlainPic& t) { t.DrawBrightRect(0, 0, src, 64, r, 1); }},
      {"DrawChecker", [&](Tgk_PlainPic& t) { t.DrawChecker(0, 0, src); }},
      {"DrawCheckerTinted", [&](Tgk_PlainPic& t) { t.DrawCheckerTinted(0, 0, src, 1); }},
      {"DrawHitTest", [&](Tgk_PlainPic& t) { t.DrawHitTest(&anyOwner, 0, 0, 0, 0, src, 1); }},
      {"DrawHitTestRect", [&](Tgk_PlainPic& t) { t.DrawHitTestRect(&anyOwner, 0, 0, 0, 0, src, r, 1); }},
      {"DrawCheckerHitTest", [&](Tgk_PlainPic& t) { t.DrawCheckerHitTest(&anyOwner, 0, 0, 0, 0, src); }},
  };
  HoverReset hover;
  for (const auto& [name, draw] : draws) {
    Tgk_PlainPic target;
    try {
      draw(target);
      // ADD_FAILURE records the failure without leaving the loop, so one draw that does not throw
      // cannot hide the results of the rest.
      ADD_FAILURE() << name << " drew into a picture without pixels";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "memory not load") << name;
    }
    // The tested point (0, 0) lies on a source pixel, so a hover draw that tested before checking
    // the target's memory would leave its owner here.
    EXPECT_EQ(GameHover.hovered, nullptr) << name;
  }
}

// Clipping must shift the source start, not just shorten the row. At x = -5 an 8-wide source loses
// columns 0 to 4, and columns 5 to 7 land at 0 to 2, so target (0, 0) holds 1 + 5 = 6. At (6, 5)
// two pixels of row 0 fit, and target (7, 5) holds source (1, 0), which is 2.
TEST(MemSurTest, WholeDrawsClipAgainstTheTarget) {
  struct Case {
    std::string name;
    int srcWidth;  // sources are srcWidth x 3, drawn into 8 x 6
    int x, y;
    int changed;         // target pixels written
    int probeX, probeY;  // a target pixel
    uint16_t probe;      // and its value after the draw
  } cases[] = {
      {"inside", 4, 1, 1, 12, 1, 1, 1},
      {"x = -5 starts at source column 5", 8, -5, 0, 3 * 3, 0, 0, 6},
      {"bottom-right corner", 4, 6, 5, 2 * 1, 7, 5, 2},
      {"left of the target", 4, -8, 0, 0, 0, 0, 0xEEEE},
      {"below the target", 4, 0, 6, 0, 0, 5, 0xEEEE},
  };
  for (const auto& c : cases) {
    Tgk_PlainPic src, target;
    Fill(src, c.srcWidth, 3);
    Clear(target, 8, 6);
    target.Draw(c.x, c.y, src, 0);
    EXPECT_EQ(Changed(target), c.changed) << c.name;
    EXPECT_EQ(At(target, c.probeX, c.probeY), c.probe) << c.name;
  }
}

// A never-sized picture is accepted as a source by these two draws and simply writes nothing; the
// same picture as a target makes them throw.
TEST(MemSurTest, DrawingAnEmptySourceDoesNothing) {
  Tgk_PlainPic target, empty;
  Clear(target, 4, 4);
  target.Draw(0, 0, empty, 1);
  target.DrawAlpha(0, 0, empty, 128, 1);
  EXPECT_EQ(Changed(target), 0);
}

TEST(MemSurTest, RectDrawsKeepTheirPlaceWhenClipped) {
  // Rectangle (1, 1)-(4, 3) of a 4x3 source drawn at (-1, 5) into 8x6: only
  // columns 2..3 of its first row land, at target (0, 5) and (1, 5).
  Tgk_PlainPic src, target;
  Fill(src, 4, 3);
  Clear(target, 8, 6);
  target.DrawRect(-1, 5, src, Rect{1, 1, 4, 3}, 0);
  // Source column 1 would land at x = -1 and source row 2 at y = 6, both off the target, which
  // leaves two pixels of the six in the rectangle.
  EXPECT_EQ(Changed(target), 2);
  EXPECT_EQ(At(target, 0, 5), 1 + 16 + 2);
  EXPECT_EQ(At(target, 1, 5), 1 + 16 + 3);
}

TEST(MemSurTest, RectanglesOutsideTheSourceAreNeverReadPastIt) {
  Tgk_PlainPic src, target;
  Fill(src, 4, 3);
  Clear(target, 8, 6);
  // Right and bottom are exclusive and are cut to the source's 4 x 3, so columns 2 to 3 of rows 1
  // to 2 remain, four pixels.
  target.DrawRect(0, 0, src, Rect{2, 1, 9, 9}, 0);
  EXPECT_EQ(Changed(target), 2 * 2);
  // Cutting the rectangle's left and top moves the destination by the same amount: source (0, 0)
  // is 3 to the right of and 3 below the rectangle's corner, so it lands at (3, 3). Alpha 256
  // replaces the target pixel completely, so its value 1 arrives unchanged.
  target.DrawAlphaRect(0, 0, src, 256, Rect{-3, -3, 1, 1}, 0);
  EXPECT_EQ(At(target, 3, 3), 1);
  target.DrawRect(0, 0, src, Rect{3, 0, 1, 2}, 0);  // not normalised: nothing
}

// A keyed draw skips the key colour and treats 0 as an ordinary pixel. Without a matching mask,
// Draw copies everything, while the add, alpha and bright draws skip 0 instead. So DrawAdd over 1s
// gives {1, 1, 8} keyed, where 5 is skipped and 0 adds nothing, and {6, 1, 8} unkeyed, where 5 is
// added too.
TEST(MemSurTest, KeyChoiceOfEachDraw) {
  // Source: key colour 5, flags 1; pixels 5, 0, 7 (blue only, so adds stay small).
  Tgk_PlainPic src;
  Fill(src, 3, 1, {5, 0, 7});
  src.SetColorKey(5);
  // The mask given to a draw is matched against this flag: 1 turns keying on, while 0 and 2 leave
  // it off.
  src.SetTransparent(1);
  struct Case {
    std::string name;
    std::function<void(Tgk_PlainPic&)> draw;
    // Brightness 64 leaves a colour as it is and 128 doubles it, so 7 becomes 14. Brightness 0
    // still writes, turning 5 and 7 into 0, whereas alpha 0 leaves the target's 1s.
    // DrawCheckerTinted adds its last argument to the source pixel: 5 + 2 = 7 and 7 + 2 = 9.
    std::vector<uint16_t> want;  // over a target of 1s
  } cases[] = {
      {"Draw keyed skips the key colour", [&](Tgk_PlainPic& t) { t.Draw(0, 0, src, 1); }, {1, 0, 7}},
      {"Draw with another mask copies all", [&](Tgk_PlainPic& t) { t.Draw(0, 0, src, 2); }, {5, 0, 7}},
      {"DrawAdd keyed", [&](Tgk_PlainPic& t) { t.DrawAdd(0, 0, src, 1); }, {1, 1, 8}},
      {"DrawAdd unkeyed skips 0", [&](Tgk_PlainPic& t) { t.DrawAdd(0, 0, src, 0); }, {6, 1, 8}},
      {"DrawAlpha 256 unkeyed skips 0", [&](Tgk_PlainPic& t) { t.DrawAlpha(0, 0, src, 256, 0); }, {5, 1, 7}},
      {"DrawAlpha 0 leaves the target", [&](Tgk_PlainPic& t) { t.DrawAlpha(0, 0, src, 0, 0); }, {1, 1, 1}},
      {"DrawBright 64 keyed", [&](Tgk_PlainPic& t) { t.DrawBright(0, 0, src, 64, 1); }, {1, 0, 7}},
      {"DrawBright 0 unkeyed", [&](Tgk_PlainPic& t) { t.DrawBright(0, 0, src, 0, 0); }, {0, 1, 0}},
      {"DrawTinted keys by the key colour whatever the mask",
       [&](Tgk_PlainPic& t) { t.DrawTinted(0, 0, src, 1); }, {1, 1, 8}},
      {"DrawChecker keys by 0", [&](Tgk_PlainPic& t) { t.DrawChecker(0, 0, src); }, {5, 1, 7}},
      {"DrawCheckerTinted", [&](Tgk_PlainPic& t) { t.DrawCheckerTinted(0, 0, src, 2); }, {7, 1, 9}},
      {"DrawRect keyed", [&](Tgk_PlainPic& t) { t.DrawRect(1, 0, src, Rect{0, 0, 2, 1}, 1); }, {1, 1, 0}},
      {"DrawAddRect", [&](Tgk_PlainPic& t) { t.DrawAddRect(0, 0, src, Rect{2, 0, 3, 1}, 1); }, {8, 1, 1}},
      {"DrawBrightRect", [&](Tgk_PlainPic& t) { t.DrawBrightRect(0, 0, src, 128, Rect{2, 0, 3, 1}, 1); }, {14, 1, 1}},
      {"DrawTintedRect", [&](Tgk_PlainPic& t) { t.DrawTintedRect(0, 0, src, Rect{0, 0, 1, 1}, 1); }, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    Tgk_PlainPic target;
    Clear(target, 3, 1, 1);
    c.draw(target);
    EXPECT_EQ(std::vector<uint16_t>(target.Pixels, target.Pixels + 3), c.want) << c.name;
  }
}

// The checker pattern is fixed to target coordinates, not to the source, so moving the draw by one
// pixel selects the other half of the source. At x0 = 1, source (0, 0) falls on target (1, 0),
// which is odd and skipped, while source (1, 0) lands on (2, 0) and is written.
TEST(MemSurTest, CheckerWritesOnlyEvenTargetPixels) {
  Tgk_PlainPic src;
  Fill(src, 3, 2);
  for (int x0 : {0, 1}) {
    Tgk_PlainPic target;
    Clear(target, 4, 2);
    target.DrawChecker(x0, 0, src);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        const bool inside = x >= x0 && x < x0 + 3;
        const uint16_t want = inside && (x + y) % 2 == 0 ? At(src, x - x0, y) : 0xEEEE;
        EXPECT_EQ(At(target, x, y), want) << "at x0 " << x0 << ": " << x << "," << y;
      }
    }
  }
}

// The point is in target coordinates: point (3, 3) with a draw at (2, 2) tests source (1, 1). A
// hit needs the point on the part that is really drawn, and keyed draws also need a pixel other
// than the key. The checker test counts odd positions, not the even ones DrawChecker writes: (2,
// 1) hits, (1, 1) does not, and (0, 1) is odd but holds 0.
TEST(MemSurTest, HoverTests) {
  // A 4x4 shape: key colour 0 in column 0, shape elsewhere.
  Tgk_PlainPic src;
  Fill(src, 4, 4);
  for (int y = 0; y < 4; ++y) src.Pixels[y * 4] = 0;
  src.SetTransparent(1);
  HoverObject owner;
  struct Case {
    std::string name;
    std::function<void(Tgk_PlainPic&, HoverObject*)> draw;
    bool hit;
  } cases[] = {
      {"keyed over a key pixel", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 2, 3, 2, 2, src, 1); }, false},
      {"keyed one pixel onto the shape", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 3, 3, 2, 2, src, 1); }, true},
      {"unkeyed over a key pixel", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 2, 3, 2, 2, src, 0); }, true},
      {"keyed, outside the picture", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 7, 3, 2, 2, src, 1); }, false},
      {"keyed, on the part clipped off the target",
       [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 7, 3, 5, 2, src, 1); }, false},
      {"unkeyed, on the part clipped off the target",
       [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 7, 3, 5, 2, src, 0); }, false},
      {"unkeyed, on the drawn part at the edge",
       [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 5, 3, 5, 2, src, 0); }, true},
      {"draw entirely outside makes no test",
       [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTest(o, 10, 10, 9, 9, src, 0); }, false},
      {"rect keyed on the shape",
       [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTestRect(o, 0, 0, 0, 0, src, Rect{1, 1, 3, 3}, 1); }, true},
      {"rect keyed outside the rectangle",
       [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTestRect(o, 2, 0, 0, 0, src, Rect{1, 1, 3, 3}, 1); }, false},
      {"rect unkeyed inside", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawHitTestRect(o, 1, 1, 0, 0, src, Rect{0, 0, 2, 2}, 0); }, true},
      {"checker on an odd source pixel", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawCheckerHitTest(o, 2, 1, 0, 0, src); }, true},
      {"checker on an even source pixel", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawCheckerHitTest(o, 1, 1, 0, 0, src); }, false},
      {"checker on a 0 pixel", [&](Tgk_PlainPic& t, HoverObject* o) { t.DrawCheckerHitTest(o, 0, 1, 0, 0, src); }, false},
  };
  HoverReset reset;
  HoverObject before;
  for (const auto& c : cases) {
    Tgk_PlainPic target;
    Clear(target, 6, 6);
    // Starting from another owner rather than null shows that a miss leaves the earlier hover
    // alone instead of clearing it.
    GameHover.hovered = &before;
    c.draw(target, &owner);
    EXPECT_EQ(GameHover.hovered, c.hit ? static_cast<void*>(&owner) : static_cast<void*>(&before)) << c.name;
  }
}

// Points outside the picture match whatever colour is asked for, so a true result alone does not
// prove that the pixel exists. The dithered form also matches any colour where x + y is even and
// compares only at odd positions: (1, 0) is compared with 8, while (2, 1) is odd but outside.
TEST(MemSurTest, PixelColourTests) {
  Tgk_PlainPic p;
  Fill(p, 2, 2, {9, 8, 7, 6});
  EXPECT_TRUE(p.IsPixelColor(-1, 0, 1234));
  EXPECT_TRUE(p.IsPixelColor(0, 2, 1234));
  EXPECT_TRUE(p.IsPixelColor(1, 0, 8));
  EXPECT_FALSE(p.IsPixelColor(1, 0, 9));
  EXPECT_TRUE(p.IsPixelColorDithered(0, 0, 1234));
  EXPECT_TRUE(p.IsPixelColorDithered(1, 0, 8));
  EXPECT_FALSE(p.IsPixelColorDithered(1, 0, 9));
  EXPECT_TRUE(p.IsPixelColorDithered(2, 1, 9));
}

// The mark goes to pixels where x + y is even and the source is not the key colour; the rest of
// the target becomes 0. Of the even positions (0, 0), (2, 0) and (1, 1), the middle one holds the
// key 3 and stays 0. The result goes into the second argument, and the picture the method is
// called on needs no size.
TEST(MemSurTest, Silhouette) {
  Tgk_PlainPic src, target, tool;
  Fill(src, 3, 2, {1, 2, 3, 4, 5, 6});
  src.SetColorKey(3);
  Clear(target, 3, 2);
  EXPECT_TRUE(tool.MakeSilhouette(src, target));
  EXPECT_EQ(std::vector<uint16_t>(target.Pixels, target.Pixels + 6),
            (std::vector<uint16_t>{0x0841, 0, 0, 0, 0x0841, 0}));
  Tgk_PlainPic small;
  Clear(small, 2, 2);
  // A target narrower than the source is refused with false before anything is written to it.
  EXPECT_FALSE(tool.MakeSilhouette(src, small));
  EXPECT_EQ(At(small, 0, 0), 0xEEEE);
  // No pixels, however many rows: nothing to walk.
  Tgk_PlainPic thin, thinTarget;
  // Zero width makes the total size zero bytes, so SetSize accepts a height that would overflow
  // with real columns.
  thin.SetSize(0, 0x40000000);
  thinTarget.SetSize(0, 0x40000000);
  EXPECT_TRUE(tool.MakeSilhouette(thin, thinTarget));
}

TEST(PlainPicLoadTest, LoadsRecordsAndReusesTheBufferAtTheSameSize) {
  Tgk_PlainPic p;
  const auto a = PlainPicEntry(2, 2, {1, 2, 3, 4});
  p.LoadFromBytes(a.data(), a.size());
  EXPECT_EQ(p.Width, 2);
  EXPECT_EQ(At(p, 1, 1), 4);
  const uint16_t* buffer = p.Pixels;
  const auto b = PlainPicEntry(2, 2, {5, 6, 7, 8});
  p.LoadFromBytes(b.data(), b.size());
  // A load of the same size must keep the buffer, so a Pixels pointer taken earlier stays usable.
  // After a load of another size the old pointer must not be used, and the test does not look at
  // it again.
  EXPECT_EQ(p.Pixels, buffer);
  EXPECT_EQ(At(p, 0, 0), 5);
  const auto c = PlainPicEntry(3, 1, {1, 2, 3});
  p.LoadFromBytes(c.data(), c.size());
  EXPECT_EQ(p.Width, 3);
  EXPECT_EQ(At(p, 2, 0), 3);
}

TEST(PlainPicLoadTest, BadRecordsAreRefusedAndLeaveThePicture) {
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"shorter than the header", {1, 0, 0}},
      {"fewer pixels than the size", [] { auto v = PlainPicEntry(2, 2, {1, 2, 3, 4}); v.pop_back(); return v; }()},
      {"negative width", PlainPicEntry(-1, 2, {})},
      {"huge size", PlainPicEntry(0x7FFFFFFF, 0x7FFFFFFF, {1})},
  };
  for (const auto& c : cases) {
    Tgk_PlainPic p;
    Fill(p, 1, 1, {42});
    // Negative and huge sizes must surface as ReadError, not as the RangeError or OverflowError of
    // SetSize, and the old pixel must survive. That calls for comparing the header with the byte
    // count before the picture is resized.
    EXPECT_THROW(p.LoadFromBytes(c.bytes.data(), c.bytes.size()), ReadError) << c.name;
    EXPECT_EQ(p.Width, 1) << c.name;
    EXPECT_EQ(At(p, 0, 0), 42) << c.name;
  }
}

// The bytes carry no header, so SetSize has to come first and fixes how many are needed: 2 x 1
// pixels take 6, and 5 are refused. Each pixel is blue, green, red, cut to 5, 6 and 5 bits; the
// second one gives 31, 3 and 1, which is 0xF861.
TEST(PlainPicLoadTest, Bgr24Conversion) {
  Tgk_PlainPic p;
  p.SetSize(2, 1);
  const uint8_t bgr[] = {0xFF, 0x00, 0x00, 0x08, 0x0C, 0xF8};
  p.LoadFromBGR24(bgr, sizeof bgr);
  EXPECT_EQ(At(p, 0, 0), 0x001F);
  EXPECT_EQ(At(p, 1, 0), (0xF8 >> 3) << 11 | (0x0C >> 2) << 5 | (0x08 >> 3));
  EXPECT_THROW(p.LoadFromBGR24(bgr, 5), ReadError);
}

// A row is a series of count and index pairs; a count of 0 means the rest of the row follows as
// plain indexes. A row ends when its width is filled, with no end marker. In the last case 2, 1
// gives two 1s, 0 takes 2 and 3 literally, and 4, 3 fills the second row.
TEST(PalettePicLoadTest, PackedRowForms) {
  struct Case {
    std::string name;
    int width, height;
    std::vector<uint8_t> packed;
    std::vector<uint8_t> want;
  } cases[] = {
      {"literal row", 3, 1, {0, 1, 2, 3}, {1, 2, 3}},
      {"runs with no end byte", 8, 1, {5, 1, 3, 2}, {1, 1, 1, 1, 1, 2, 2, 2}},
      {"run then literal rest", 4, 2, {2, 1, 0, 2, 3, 4, 3}, {1, 1, 2, 3, 3, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> out(c.width * c.height, 0xAA);
    EXPECT_TRUE(Tgk_Mem8bit::UnpackRows(c.packed.data(), c.packed.size(), c.width, c.height, out.data()))
        << c.name;
    EXPECT_EQ(out, c.want) << c.name;
  }
}

TEST(PalettePicLoadTest, LoadsThroughThePalette) {
  const std::vector<uint8_t> idx = {0, 1, 1, 1, 1, 2, 0, 0};
  const auto rec = PalettePicEntry(4, 2, -2, -7, {0, 0xF800, 0x07E0}, idx);
  std::vector<uint8_t> bytes = rec;
  bytes.push_back(0x99);  // the next record would start here
  Tgk_Mem8bit pic;
  pic.SetTransparent(1);
  // The result is the number of bytes used, not the number offered, so a caller can step to the
  // next record.
  EXPECT_EQ(pic.LoadFromBytes(bytes.data(), bytes.size()), rec.size());
  EXPECT_EQ(pic.Width, 4);
  EXPECT_EQ(pic.Pitch, 8);
  EXPECT_EQ(pic.HotX, -2);
  EXPECT_EQ(pic.HotY, -7);
  // Loading replaces size and pixels but keeps the flags set beforehand.
  EXPECT_EQ(pic.TransparentFlags, 1);
  EXPECT_EQ(std::vector<uint16_t>(pic.Pixels, pic.Pixels + 8),
            (std::vector<uint16_t>{0, 0xF800, 0xF800, 0xF800, 0xF800, 0x07E0, 0, 0}));
}

TEST(PalettePicLoadTest, PagesOfTheKeyColourComeOutAsTheColouredOnes) {
  // Pages of 2048 pixels that are clear (index 0, or an index whose colour
  // is the key), clear but for their first or last pixel, or coloured, and a
  // part page at the end; loaded into a fresh picture and over a picture of
  // the same size that was coloured everywhere.
  const int w = 321, h = 239;
  constexpr int kPage = 2048;
  std::vector<uint8_t> idx(w * h), full(w * h, 2);
  for (int i = 0; i < w * h; ++i) {
    const int page = i / kPage, at = i % kPage;
    switch (page % 5) {
      case 0: idx[i] = 0; break;
      case 1: idx[i] = 3; break;
      case 2: idx[i] = at == 0 ? 1 : 0; break;
      case 3: idx[i] = at == kPage - 1 ? 2 : 3; break;
      default: idx[i] = static_cast<uint8_t>(i * 7 % 4); break;
    }
  }
  // Entry 3 has the same colour as entry 0, so a page of 3s is clear only after the palette
  // lookup; testing indexes for 0 would miss it.
  const std::vector<uint16_t> palette = {0, 0xF800, 0x07E0, 0};
  const auto rec = PalettePicEntry(w, h, 0, 0, palette, idx);
  const auto coloured = PalettePicEntry(w, h, 0, 0, palette, full);
  std::vector<uint16_t> want(w * h);
  for (int i = 0; i < w * h; ++i) want[i] = palette[idx[i]];
  Tgk_Mem8bit fresh, reused;
  fresh.LoadFromBytes(rec.data(), rec.size());
  reused.LoadFromBytes(coloured.data(), coloured.size());
  // The first load left 0x07E0 in every pixel, so a clear page that is skipped instead of written
  // would show up here.
  reused.LoadFromBytes(rec.data(), rec.size());
  for (const Tgk_Mem8bit* pic : {&fresh, &reused}) {
    ASSERT_EQ(pic->Width, w);
    EXPECT_EQ(std::vector<uint16_t>(pic->Pixels, pic->Pixels + w * h), want);
  }
}

// Two palette bytes make a single colour, low byte first: 0x34, 0x12 is 0x1234. The packed bytes
// are a literal row of indexes 0 and 9, and 9 has no colour, so it takes the picture's key, still
// 0.
TEST(PalettePicLoadTest, IndexesBeyondThePaletteGiveTheKeyColour) {
  const auto rec = RawPalettePicEntry(2, 1, 0, 0, 2, {0x34, 0x12}, 3, {0, 0, 9});
  Tgk_Mem8bit pic;
  pic.LoadFromBytes(rec.data(), rec.size());
  EXPECT_EQ(At(pic, 0, 0), 0x1234);
  EXPECT_EQ(At(pic, 1, 0), 0);
}

// Palette and packed counts are in bytes and are checked against their limits and the bytes
// present; 512 bytes is 256 two-byte colours. Bad rows are refused as well: a run of 3 in a row of
// width 2 may not spill into the next row.
TEST(PalettePicLoadTest, RecordsThatDoNotFitAreRefused) {
  const std::vector<uint8_t> pal(4, 1);
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"palette above 512 bytes", RawPalettePicEntry(1, 1, 0, 0, 514, std::vector<uint8_t>(514), 2, {1, 0})},
      {"negative palette count", RawPalettePicEntry(1, 1, 0, 0, -2, {}, 2, {1, 0})},
      {"palette past the record", RawPalettePicEntry(1, 1, 0, 0, 8, pal, 0, {})},
      {"packed count past the record", RawPalettePicEntry(2, 1, 0, 0, 4, pal, 9, {2, 1})},
      {"negative packed count", RawPalettePicEntry(2, 1, 0, 0, 4, pal, -1, {2, 1})},
      {"run past the row's end", RawPalettePicEntry(2, 2, 0, 0, 4, pal, 4, {3, 1, 1, 1})},
      {"rows past the packed bytes", RawPalettePicEntry(2, 2, 0, 0, 4, pal, 2, {2, 1})},
      {"literal past the packed bytes", RawPalettePicEntry(4, 1, 0, 0, 4, pal, 3, {0, 1, 1})},
      {"run without its index", RawPalettePicEntry(2, 1, 0, 0, 4, pal, 1, {2})},
      {"negative size", RawPalettePicEntry(-4, 1, 0, 0, 4, pal, 2, {4, 1})},
      {"huge size with few bytes", RawPalettePicEntry(0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 4, pal, 2, {255, 1})},
      {"cut inside the header", {1, 0, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    Tgk_Mem8bit pic;
    pic.Width = 1;
    pic.Height = 1;
    // Width and Height must be set first, since AllocPixels takes no size of its own. The single
    // 42 then shows whether a refused load touched the picture.
    pic.AllocPixels();
    pic.Pixels[0] = 42;
    EXPECT_THROW(pic.LoadFromBytes(c.bytes.data(), c.bytes.size()), ReadError) << c.name;
    EXPECT_EQ(pic.Width, 1) << c.name;
    EXPECT_EQ(At(pic, 0, 0), 42) << c.name;
  }
}

TEST(PalettePicLoadTest, WriterPacksRowsTheReaderExpands) {
  // Rows mixing long runs (over 255), short runs and noise.
  const int w = 300, h = 3;
  std::vector<uint8_t> idx(w * h);
  // Row 0 is one run of 300, more than a count byte can hold, so the writer has to split it. Row 1
  // changes at each pixel, and row 2 changes every 40 pixels. Only the round trip is compared, so
  // the writer may choose its own split.
  for (int i = 0; i < w * h; ++i) idx[i] = i < w ? 1 : (i < 2 * w ? static_cast<uint8_t>(i * 7 % 5) : static_cast<uint8_t>(i / 40));
  const auto packed = databuilder::PackRows(idx, w, h);
  std::vector<uint8_t> out(w * h);
  ASSERT_TRUE(Tgk_Mem8bit::UnpackRows(packed.data(), packed.size(), w, h, out.data()));
  EXPECT_EQ(out, idx);
}

TEST(FramePicturesTest, CreatedAt800x600AndFreed) {
  CreateFramePictures();
  ASSERT_NE(FramePic, nullptr);
  EXPECT_EQ(FramePic->Width, 800);
  EXPECT_EQ(FramePic2->Height, 600);
  FreeFramePictures();
  EXPECT_EQ(FramePic, nullptr);
  EXPECT_EQ(FramePic2, nullptr);
}

}  // namespace

namespace {

// Archives written into a fresh data folder.
class PictureArchiveTest : public ::testing::Test {
 protected:
  // The archives are opened by bare name and found through DataDir, so it must point at the fresh
  // folder before a Tgk_MrgFile is made. The trailing slash lets a file name be appended directly.
  void SetUp() override {
    saved_ = DataDir;
    DataDir = dir_.path().string() + "/";
  }
  void TearDown() override { DataDir = saved_; }

  TempDir dir_;
  std::string saved_;
};

TEST_F(PictureArchiveTest, PlainPicturesLoadFromEntries) {
  databuilder::MrgWriter w;
  w.Add("a", PlainPicEntry(2, 1, {0x1111, 0x2222}));
  w.Add("b", std::vector<uint8_t>{2, 0, 0, 0});
  w.Write(dir_.path() / "p.mrg");
  Tgk_MrgFile mrg("p.mrg");
  Tgk_PlainPic p;
  p.LoadFromMrg(mrg, mrg.IndexOf("a"));
  EXPECT_EQ(p.Width, 2);
  EXPECT_EQ(At(p, 1, 0), 0x2222);
  // Entry "b" ends after the four bytes of its width, and index 99 does not exist; both give
  // ReadError and leave the picture loaded from "a".
  EXPECT_THROW(p.LoadFromMrg(mrg, mrg.IndexOf("b")), ReadError);
  EXPECT_THROW(p.LoadFromMrg(mrg, 99), ReadError);
  EXPECT_EQ(At(p, 0, 0), 0x1111);
}

TEST_F(PictureArchiveTest, PalettePicturesLoadOneAfterAnotherFromTheCursor) {
  std::vector<uint8_t> entry = PalettePicEntry(2, 1, 1, 2, {0, 0x1234}, {1, 0});
  const auto second = PalettePicEntry(1, 2, 3, 4, {0x5678}, {0, 0});
  entry.insert(entry.end(), second.begin(), second.end());
  const auto broken = RawPalettePicEntry(1, 1, 0, 0, 600, {}, 0, {});
  entry.insert(entry.end(), broken.begin(), broken.end());
  databuilder::MrgWriter w;
  w.Add("sprites", entry);
  w.Write(dir_.path() / "s.mrg");
  Tgk_MrgFile mrg("s.mrg");
  const int32_t i = mrg.IndexOf("sprites");
  // Palette pictures load from the entry's cursor, which each successful load moves past its own
  // record. The order of the calls therefore decides which picture lands in a and which in b.
  mrg.Seek(i, 0);
  Tgk_Mem8bit a, b, c;
  a.LoadFromMrg(mrg, i);
  b.LoadFromMrg(mrg, i);
  EXPECT_EQ(At(a, 0, 0), 0x1234);
  EXPECT_EQ(b.Height, 2);
  EXPECT_EQ(b.HotY, 4);
  EXPECT_EQ(At(b, 0, 1), 0x5678);
  const int32_t before = mrg.Position(i);
  EXPECT_THROW(c.LoadFromMrg(mrg, i), ReadError);
  // The third record claims a 600-byte palette, above the 512 allowed. A failed load puts the
  // cursor back at the start of that record, not at the point where reading stopped.
  EXPECT_EQ(mrg.Position(i), before);
  EXPECT_EQ(c.Pixels, nullptr);
}

}  // namespace

namespace {

// On a 555 display green loses its lowest bit, so 0x0020 becomes 0. Keying compares converted
// colours, so that pixel then equals the key 0 and is skipped, though the 565 keyed case copies
// it. In the clipped case only source (2, 0) lands, at (0, 1).
TEST(DrawToSurfaceTest, CopiesClippedAndConvertsFor555Displays) {
  Tgk_PlainPic src;
  Fill(src, 3, 2, {0xFFFF, 0, 0x07E0, 0x0020, 0xF800, 0x001F});
  src.SetColorKey(0);
  struct Case {
    std::string name;
    uint8_t is555;
    bool keyed;
    int x, y;
    std::vector<uint16_t> want;  // the 4 x 2 surface, started at 0x1234
  } cases[] = {
      {"565 plain", 0, false, 1, 0, {0x1234, 0xFFFF, 0, 0x07E0, 0x1234, 0x0020, 0xF800, 0x001F}},
      {"565 keyed", 0, true, 1, 0, {0x1234, 0xFFFF, 0x1234, 0x07E0, 0x1234, 0x0020, 0xF800, 0x001F}},
      {"555 keyed skips the converted key", 1, true, 1, 0,
       {0x1234, 0x7FFF, 0x1234, 0x03E0, 0x1234, 0x1234, 0x7C00, 0x001F}},
      {"555 plain", 1, false, 1, 0, {0x1234, 0x7FFF, 0, 0x03E0, 0x1234, 0, 0x7C00, 0x001F}},
      {"clipped at the left and bottom", 0, false, -2, 1,
       {0x1234, 0x1234, 0x1234, 0x1234, 0x07E0, 0x1234, 0x1234, 0x1234}},
  };
  for (const auto& c : cases) {
    DisplayIs555 = c.is555;
    Surface target(4, 2);
    target.Fill(0x1234);
    DrawToSurface(target, c.x, c.y, src, src.Bounds(), c.keyed);
    std::vector<uint16_t> got;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) got.push_back(target.Pixel(x, y));
    }
    EXPECT_EQ(got, c.want) << c.name;
    // The surface must be unlocked again after the draw, including when part of the source is
    // clipped away.
    EXPECT_FALSE(target.Locked()) << c.name;
  }
  DisplayIs555 = 0;
}

}  // namespace
