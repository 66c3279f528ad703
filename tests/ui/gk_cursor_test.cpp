/*
 * Checks the game cursor: which shapes it loads from the cursor folder, how its mode picks the
 * shape shown, and how locking, busy states, arming, countdowns, hovering and dragging change that
 * mode. Each test gets a fresh folder of cursor files, and the table of loaded shapes is global,
 * so it is emptied around every test. Time advances only through Frame, which makes the timeouts
 * exact.
 */
#include "ui/gk_cursor.h"

#include <gtest/gtest.h>

#include "cursor_writer.h"
#include "platform/cursors.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "ui/gk_image.h"
#include "ui_fixture.h"

namespace {

// The cursor folder written by the data builder under DataDir.
class CursorTest : public UiFixture {
 protected:
  void SetUp() override {
    savedDataDir_ = DataDir;
    DataDir = dir_.path().string() + "/";
    databuilder::WriteGameCursors(dir_.path());
    // Shapes left by an earlier test would otherwise pass for freshly loaded ones.
    ClearCursorShapes();
    UiFixture::SetUp();  // the fixture's cursor loads its shapes from here
  }
  void TearDown() override {
    // The fixture goes down first, while DataDir still names the temporary folder; the old path
    // comes back last.
    UiFixture::TearDown();
    ClearCursorShapes();
    DataDir = savedDataDir_;
  }
  Tgk_Cursor& C() { return *GameCursor; }

 private:
  TempDir dir_;
  std::string savedDataDir_;
};

TEST_F(CursorTest, CreationLoadsFourteenShapes) {
  EXPECT_EQ(C().ShapesLoaded, 14);
  EXPECT_EQ(C().ArmTimeout, 5000);
  for (int32_t shape : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 31, 105})
    EXPECT_TRUE(CursorShapeLoaded(shape)) << shape;
  // Slots such as 15 and 20 are not filled at creation; the kind and tool loaders below fill them
  // on demand.
  EXPECT_FALSE(CursorShapeLoaded(15));
  EXPECT_FALSE(CursorShapeLoaded(20));
}

// A missing folder is no error for the caller: the cursor is still created, its count is 0 and a
// later load returns false.
TEST_F(CursorTest, MissingFolderLoadsNothing) {
  ClearCursorShapes();
  DataDir = "/nonexistent/";
  Tgk_Cursor bare;
  EXPECT_EQ(bare.ShapesLoaded, 0);
  EXPECT_FALSE(bare.LoadToolShapes(45007));
}

TEST_F(CursorTest, ShapeLoadersByKindToolAndNpc) {
  struct Case {
    const char* name;
    std::function<bool()> load;
    bool loaded;
    std::vector<int32_t> shapes;
  };
  const Case cases[] = {
      {"tool 45007", [&] { return C().LoadToolShapes(45007); }, true, {20, 21, 22}},
      {"tool 16123 in a range", [&] { return C().LoadToolShapes(16123); }, true, {20, 21, 22}},
      {"firework 37009", [&] { return C().LoadToolShapes(37009); }, true, {44}},
      {"second tool 45012", [&] { return C().LoadSecondToolShapes(45012); }, true, {23, 24}},
      {"npc 41008", [&] { return C().LoadNpcShape(41008); }, true, {25}},
      {"scene kind 10", [&] { return C().LoadKindShape(10); }, true, {15}},
  };
  for (const auto& c : cases) {
    // Emptied for each row, so that a shape found afterwards can only come from this row's loader.
    ClearCursorShapes();
    EXPECT_EQ(c.load(), c.loaded) << c.name;
    for (int32_t s : c.shapes) EXPECT_TRUE(CursorShapeLoaded(s)) << c.name << " " << s;
  }
  ClearCursorShapes();
  for (auto load : std::vector<std::function<bool()>>{[&] { return C().LoadToolShapes(45999); },
                                                      [&] { return C().LoadSecondToolShapes(1); },
                                                      [&] { return C().LoadNpcShape(42002); },
                                                      [&] { return C().LoadKindShape(11); },
                                                      [&] { return C().LoadKindShape(-1); }}) {
    EXPECT_FALSE(load());
  }
  // These are the first slots the loaders fill when they succeed; a refused load must leave them
  // empty.
  for (int32_t s : {15, 20, 23, 25, 44}) EXPECT_FALSE(CursorShapeLoaded(s)) << s;
}

TEST_F(CursorTest, ModesAndTheirShapes) {
  C().SetMode(3);
  EXPECT_EQ(CurrentCursorShape(), 3);
  C().Locked = 1;
  C().SetMode(5);  // ignored while locked
  EXPECT_EQ(C().Mode, 3);
  C().Locked = 0;
  C().BusyKind = 2;  // the arrow shows; the mode is kept
  C().SetMode(5);
  EXPECT_EQ(C().Mode, 5);
  EXPECT_EQ(CurrentCursorShape(), 0);
  C().BusyKind = 0;
  // Puts another shape up without telling the cursor. If the repeated SetMode(5) did any work,
  // shape 5 would replace it.
  ApplyCursorShape(9);
  C().SetMode(5);  // a repeat of the current mode changes nothing
  EXPECT_EQ(CurrentCursorShape(), 9);
  C().SetBusy(true);
  C().SetBusy(false);  // clearing the busy state returns to mode 0
  EXPECT_EQ(C().Mode, 0);
  // Only load kind 2 starts the scene's timed action.
  int stamps = 0;
  // The callback is shared by all cursors and refers to a local counter, so it is cleared again
  // before the test ends.
  Tgk_Cursor::Game.StampAction = [&stamps] { ++stamps; };
  C().LoadShapeFromFile(1, 76, "cursor\\cur38_01.cur");
  EXPECT_EQ(stamps, 0);
  // Kind 2 also switches to the new slot as the mode and makes the cursor busy.
  C().LoadShapeFromFile(2, 77, "cursor\\cur38_01.cur");
  Tgk_Cursor::Game.StampAction = nullptr;
  EXPECT_EQ(stamps, 1);
  EXPECT_TRUE(CursorShapeLoaded(77));
  EXPECT_EQ(C().Mode, 77);
  EXPECT_TRUE(C().Busy);
}

TEST_F(CursorTest, ArmingAndTheTwoArmedSteps) {
  C().SetMode(20);
  C().StepArmed(true);
  EXPECT_EQ(C().ClickPending, 0) << "an unarmed cursor has no step";
  // Arming sets the step to 1. From there StepArmed(true) goes to 2 and StepArmed(false) back to
  // 1, and repeats stay at those ends; only disarming gives 0, and it also resets the mode.
  C().SetArmed(true);
  EXPECT_EQ(C().ClickPending, 1);
  EXPECT_EQ(C().Mode, 20);
  C().StepArmed(true);
  EXPECT_EQ(C().ClickPending, 2);
  C().StepArmed(true);
  EXPECT_EQ(C().ClickPending, 2);
  C().StepArmed(false);
  EXPECT_EQ(C().ClickPending, 1);
  C().StepArmed(false);
  EXPECT_EQ(C().ClickPending, 1);
  C().SetArmed(false);
  EXPECT_EQ(C().ClickPending, 0);
  EXPECT_EQ(C().Mode, 0);
}

TEST_F(CursorTest, CountdownFiresAtTheFirstFramePastItsTime) {
  std::vector<uint32_t> fired;
  // A length of 0 starts nothing, so its callback must not appear in the list either.
  C().StartCountdown(0, [&](uint32_t ms) { fired.push_back(ms); });
  EXPECT_FALSE(C().Busy);
  C().StartCountdown(3000, [&](uint32_t ms) { fired.push_back(ms); });
  EXPECT_TRUE(C().Busy);
  EXPECT_EQ(C().Mode, 103);
  // Each frame is 20 ms, so 150 of them reach 3000, which is not yet past the time. The next frame
  // fires with the elapsed 3020, and the callback runs only once.
  for (int i = 0; i < 150; ++i) Frame();  // 3000 ms exactly
  EXPECT_TRUE(fired.empty());
  Frame();
  EXPECT_EQ(fired, std::vector<uint32_t>{3020});
  EXPECT_FALSE(C().Busy);
  EXPECT_EQ(C().Mode, 0);
  EXPECT_FALSE(C().CountdownActive);
  Frame();
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(CursorTest, ArmedModeFifteenDisarmsAfterItsTimeout) {
  C().SetMode(15);
  C().ArmClickAction([](uint8_t, uint8_t) {});
  // Starts the wait at the current frame, so that the limit of 5000 ms is exact: still armed at
  // 5000, disarmed at 5001.
  C().CountdownStart = FrameNow;
  Frame(5000);
  EXPECT_TRUE(C().ClickPending);
  Frame(1);
  EXPECT_FALSE(C().ClickPending);
}

TEST_F(CursorTest, UpdateFollowsTheHoveredWidget) {
  TestForm* f = AddForm(0, 0, 100, 100);
  f->CursorMode = 7;
  Point(10, 10);
  EXPECT_EQ(C().Mode, 7);
  Point(500, 500);  // nothing hovered: back to 0
  EXPECT_EQ(C().Mode, 0);
  // Unlike mode 7 above, mode 4 is not reset to 0 when no widget is under the mouse.
  C().SetMode(4);  // mode 4 stays without a hover
  Frame();
  EXPECT_EQ(C().Mode, 4);
  C().SetMode(0);
  C().Holding = 1;  // no change while holding
  Point(10, 10);
  EXPECT_EQ(C().Mode, 0);
}

TEST_F(CursorTest, CancelHeldEndsAnImageDrag) {
  TestForm* f = AddForm(0, 0, 100, 100);
  auto* img = new Tgk_Image(f);
  img->SetBounds(0, 0, 36, 36);
  img->PicId = 1;
  img->SetVisible(true);
  int drops = 0;
  img->OnDrop = [&](Tgk_Image*, HoverObject*) { ++drops; };
  Point(10, 10);
  M().MouseDown(0, 0, 10, 10);
  // Without a running drag the checks below would prove nothing, so the test stops here.
  ASSERT_TRUE(C().Holding);
  C().Locked = 1;
  C().CancelHeld();  // nothing while locked
  EXPECT_TRUE(C().Holding);
  C().Locked = 0;
  // A mode other than 0 makes the reset by CancelHeld visible. The cancelled drag still ends
  // through OnDrop, exactly once, and the manager lets go of the dragged widget.
  C().SetMode(20);
  C().CancelHeld();
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(C().Holding);
  EXPECT_EQ(C().Mode, 0);
  EXPECT_EQ(M().Dragged, nullptr);
}

TEST_F(CursorTest, HeldItemIconIsDrawnAtTheMouse) {
  pics.Add("item5", 36, 36, Solid(36, 36, 0x7777));
  pics.SetDragIcon(5);
  C().Holding = 1;
  C().ShowHeldIcon = 1;
  MoveTo(100, 100);
  screen.Fill(0);
  C().DrawHeldItem(screen);
  // The 36-pixel icon is centred on the mouse: 100 - 18 = 82 is its first column and row, and 81
  // is just outside.
  EXPECT_EQ(screen.Pixel(82, 82), 0x7777);
  EXPECT_EQ(screen.Pixel(81, 82), 0);
  C().ShowHeldIcon = 0;
  // Wipes the icon drawn before, which would otherwise still be found at this pixel.
  screen.Fill(0);
  C().DrawHeldItem(screen);
  EXPECT_EQ(screen.Pixel(82, 82), 0);
}

}  // namespace
