// The teleport effect on map characters, drawn through a recording blitter:
// the ring, the rise, the burst, the caption, and for the own character the
// final request and the end.
#include <gtest/gtest.h>

#include <memory>

#include "chars/gk_role.h"
#include "demo.h"
#include "platform/show_message.h"
#include "recording_blitter.h"
#include "res/const_texts.h"
#include "res/gk_file.h"
#include "role_items_fixture.h"
#include "support/bytes.h"
#include "support/temp_dir.h"
#include "ui/gk_cursor.h"

namespace {

// Runs the effect on a fixed clock: Start begins it at tick 100000, StepAt moves the clock to a
// chosen elapsed time and updates, and a draw into a RecordingBlitter shows the result. Drawings
// use the view origin (1800, 900), so an expected screen position is the map position minus that.
// The archives are written once for the suite, while DataDir and the captions are globals that
// each test borrows.
class TeleportTest : public RoleItemsTest {
 protected:
  // The archives are kept for the whole suite because the tests only read them, so
  // TearDownTestSuite and not the destructor deletes them.
  static void SetUpTestSuite() {
    archives = new TempDir();
    databuilder::WriteEffectArchives(archives->path());
  }
  static void TearDownTestSuite() {
    delete archives;
    archives = nullptr;
  }

  // Saves both globals before replacing them. The last Drain throws away whatever the setup
  // queued, so that a later Drain returns only what the effect sent.
  TeleportTest() {
    savedDir = DataDir;
    DataDir = archives->path().string() + "/";
    savedCaptions = TeleportCaptions;
    TeleportCaptions = {"A0", "A1", "DEV", "A3"};
    Own().X = 2000;
    Own().Y = 1000;
    Drain();
  }
  // Restoring here rather than at the end of a test also covers a test body left early by a failed
  // ASSERT.
  ~TeleportTest() override {
    DataDir = savedDir;
    TeleportCaptions = savedCaptions;
  }

  // Starts an effect of the kind on the man at tick 100000 (and steps once).
  void Start(Tgk_Man& man, uint8_t kind) {
    At(100000);
    man.StartTeleportEffect(1, kind);
  }
  // The elapsed time counts from the tick used by Start, so this helper suits only effects begun
  // there. A single step may skip many frames.
  void StepAt(Tgk_Man& man, uint32_t elapsed) {
    At(100000 + elapsed);
    man.UpdateTeleportEffect();
  }
  // Sets found on every call, since a default Call could not be told from a drawn one. The
  // recorder is local, so figures of earlier drawings are not counted.
  RecordingBlitter::Call DrawnFigure(Tgk_Man& man, bool& found) {
    RecordingBlitter rec;
    std::array<uint16_t, 3> worn{};
    man.DrawTeleportEffectSmall(1800, 900, 7, worn, 0);
    const auto figures = rec.Of("figure");
    found = !figures.empty();
    return found ? figures[0] : RecordingBlitter::Call{};
  }

  static TempDir* archives;
  std::string savedDir;
  TextTable<4> savedCaptions;
};
TempDir* TeleportTest::archives = nullptr;

// Byte 0 gives kind 3 and bytes 1 to 3 give the kind one lower. The other tests pass kinds that
// are already converted.
TEST_F(TeleportTest, ServerKindBytes) {
  const uint8_t kinds[4] = {3, 0, 1, 2};
  for (uint8_t b = 0; b < 4; ++b) EXPECT_EQ(Tgk_Man::TeleportKindOfByte(b), kinds[b]) << int(b);
}

TEST_F(TeleportTest, TheFigureRisesBetweenOneAndTwoSeconds) {
  Tgk_Man& other = Man(40);
  other.X = 2000;
  other.Y = 1000;
  Start(other, 0);
  EXPECT_EQ(other.ActionState, 5);
  // The height holds at 1000 through 1000 ms, jumps 50 pixels at 1001, and has risen 87 by 2000,
  // where it stays.
  const std::pair<uint32_t, int32_t> rise[] = {{0, 1000}, {1000, 1000}, {1001, 950}, {1500, 929},
                                               {2000, 913}, {2500, 913}};
  for (const auto& [elapsed, y] : rise) {
    StepAt(other, elapsed);
    EXPECT_EQ(other.Teleport.DrawnY, y) << elapsed;
  }
  bool found = false;
  const auto figure = DrawnFigure(other, found);
  ASSERT_TRUE(found);
  EXPECT_TRUE(figure.Small);
  // The small figure follows DrawnY: 913 on the map less the view's 900 gives 13 on the screen.
  EXPECT_EQ(figure.Y, 913 - 900);
}

TEST_F(TeleportTest, TheRingLoopsFromFrameThree) {
  Tgk_Man& other = Man(40);
  Start(other, 2);
  // A frame lasts 65 ms. Frame 14 covers 910 to 974, then the ring goes back to 3, not 0. The loop
  // of 12 frames takes 780 ms, so it starts again at 975, 1755 and 2535.
  const std::pair<uint32_t, int> frames[] = {{0, 0},     {64, 0},    {65, 1},    {974, 14}, {975, 3},
                                             {1754, 14}, {1755, 3},  {2534, 14}, {2535, 3}};
  for (const auto& [elapsed, frame] : frames) {
    StepAt(other, elapsed);
    EXPECT_EQ(other.Teleport.RingFrame, frame) << elapsed;
  }
  RecordingBlitter rec;
  std::array<uint16_t, 3> worn{};
  other.DrawTeleportEffect(1800, 900, 7, worn, 0);
  const auto adds = rec.Of("add");
  ASSERT_FALSE(adds.empty());
  // The last step left frame 3. Frames are 150 pixels high and stacked downwards, so the source
  // runs from 450 to 600, and the offset of 75 centres the ring on X and BaseY.
  EXPECT_EQ(adds[0].Pic, other.Teleport.Ring.get());
  EXPECT_EQ(adds[0].X, other.X - 1800 - 75);
  EXPECT_EQ(adds[0].Y, other.Teleport.BaseY - 900 - 75);
  EXPECT_EQ(adds[0].Source.top, 3 * 150);
  EXPECT_EQ(adds[0].Source.bottom, 4 * 150);
}

// The walkers of a village teleport again and again: their pictures are read
// from the archives once and shared, and another data folder reads its own.
TEST_F(TeleportTest, ThePicturesAreReadOnceAndShared) {
  Tgk_Man& first = Man(40);
  Tgk_Man& second = Man(41);
  Start(first, 0);
  Start(second, 2);
  ASSERT_NE(first.Teleport.Ring, nullptr);
  ASSERT_NE(first.Teleport.Burst, nullptr);
  EXPECT_EQ(first.Teleport.Ring, second.Teleport.Ring);
  EXPECT_EQ(first.Teleport.Burst, second.Teleport.Burst);
  const Tgk_Mem8bit* ring = first.Teleport.Ring.get();
  // Kind 1 uses another burst than kinds 0 and 2, but the ring is the same for them.
  Start(first, 1);
  EXPECT_EQ(first.Teleport.Ring.get(), ring);
  EXPECT_NE(first.Teleport.Burst, second.Teleport.Burst);

  // The first man still holds the old ring, so its address cannot be reused and the pointer
  // comparison below is reliable.
  TempDir other;
  databuilder::WriteEffectArchives(other.path());
  DataDir = other.path().string() + "/";
  Start(second, 2);
  ASSERT_NE(second.Teleport.Ring, nullptr);
  EXPECT_NE(second.Teleport.Ring.get(), ring);
}

TEST_F(TeleportTest, TheFigureVanishesInTheBurst) {
  // lastShown is the last millisecond at which the figure is drawn, and captionX is the caption's
  // offset from the figure's X.
  struct Case {
    uint8_t kind;
    uint32_t lastShown;
    int32_t burstSize;
    int32_t captionX, width;
    const char* caption;
  };
  // Kinds 0 and 2 hide the figure at 2900 ms behind a burst of 180 pixels, kinds 1 and 3 at 2800
  // behind one of 150. The caption's place and width differ by kind too.
  const Case cases[] = {{0, 2899, 180, -20, 50, "A0"}, {1, 2799, 150, -20, 50, "A1"},
                        {2, 2899, 180, -35, 100, "DEV"}, {3, 2799, 150, -20, 80, "A3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Tgk_Man& other = Man(40);
    Start(other, c.kind);
    StepAt(other, c.lastShown);
    RecordingBlitter rec;
    std::array<uint16_t, 3> worn{};
    other.DrawTeleportEffect(1800, 900, 7, worn, 0);
    ASSERT_EQ(rec.Of("figure").size(), 1u);
    const auto texts = rec.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, c.caption);
    EXPECT_EQ(texts[0].X, other.X - 1800 + c.captionX);
    EXPECT_EQ(texts[0].Y, other.Teleport.DrawnY - 900 - 50);
    EXPECT_EQ(texts[0].Width, c.width);
    EXPECT_EQ(texts[0].Colour, 0xFFE0);
    const auto adds = rec.Of("add");
    ASSERT_EQ(adds.size(), 2u);  // the ring and the burst
    // The burst is centred on X and reaches 20 pixels below DrawnY. At size 180 it starts 90 to
    // the left and 160 above.
    EXPECT_EQ(adds[1].X, other.X - 1800 - c.burstSize / 2);
    EXPECT_EQ(adds[1].Y, other.Teleport.DrawnY - 900 - c.burstSize + 20);
    EXPECT_EQ(adds[1].Source.Width(), c.burstSize);
    StepAt(other, c.lastShown + 1);
    // Starts as true so that the false checked below must come from the drawing.
    bool found = true;
    DrawnFigure(other, found);
    EXPECT_FALSE(found);
  }
}

TEST_F(TeleportTest, TheOwnCharacterSendsItsFinalRequestOnceAndEnds) {
  struct Case {
    uint8_t kind;
    uint32_t burstEnd;
    std::string request;
  };
  // Kinds 0 and 2 send the travel destination, the 7 set below, at 3600 ms. Kinds 1 and 3 send a
  // request without it at 3200.
  const Case cases[] = {{0, 3600, B({153, 30, 7, 0})}, {1, 3200, B({153, 33, 0})},
                        {2, 3600, B({153, 30, 7, 0})}, {3, 3200, B({153, 33, 0})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    role.TravelDestination = 7;
    // The height at the start is the one the effect puts back when it ends.
    Own().Y = 1000;
    Start(Own(), c.kind);
    StepAt(Own(), c.burstEnd - 1);
    EXPECT_TRUE(Drain().empty());
    EXPECT_NE(Own().Teleport.Burst, nullptr);
    // Ten steps from the burst's end onwards must still give a single request; TeleportRequestSent
    // stays 1 meanwhile.
    for (uint32_t e = c.burstEnd; e < c.burstEnd + 200; e += 20) StepAt(Own(), e);
    EXPECT_EQ(Drain(), std::vector<std::string>{c.request});
    EXPECT_EQ(Own().Teleport.Burst, nullptr);
    EXPECT_EQ(role.TeleportRequestSent, 1);
    // After the request the character stays in action state 5 until 10000 ms have passed.
    StepAt(Own(), 9999);
    EXPECT_EQ(Own().ActionState, 5);
    Own().Y = 500;  // wherever the server put it meanwhile
    StepAt(Own(), 10000);
    EXPECT_EQ(Own().Teleport.Active, 0);
    EXPECT_EQ(Own().ActionState, 0);
    // The end restores the starting height over the 500 set in between, and clears the sent flag
    // so that the next case can send again.
    EXPECT_EQ(Own().Y, 1000);
    EXPECT_EQ(role.TeleportRequestSent, 0);
    EXPECT_TRUE(Drain().empty());
  }
}

TEST_F(TeleportTest, TheUsedQuickSlotEmptiesWhenTheRequestGoesOut) {
  Tgk_Cursor cursor;
  // The global points at a local object, so it must be cleared before the test returns. The checks
  // in between are EXPECTs, which never leave the test early.
  GameCursor = &cursor;
  cursor.QuickSlot = 2;
  role.QuickSlots[2].ItemId = 58117;
  // The neighbouring slot shows that only the slot named by the cursor is emptied.
  role.QuickSlots[3].ItemId = 58118;
  Start(Own(), 0);
  StepAt(Own(), 3599);
  EXPECT_EQ(role.QuickSlots[2].ItemId, 58117);
  StepAt(Own(), 3600);
  EXPECT_EQ(role.QuickSlots[2].ItemId, 0);
  EXPECT_EQ(role.QuickSlots[3].ItemId, 58118);
  GameCursor = nullptr;
}

TEST_F(TeleportTest, WithoutItsPicturesTheEffectStillEndsOnTime) {
  DataDir = "/nonexistent/";
  role.TravelDestination = 2;
  std::vector<std::string> told;
  {
    // The sink lives only for this block, so the list holds just the messages of this first start.
    const ScopedMessageSink sink([&told](const std::string& text) { told.push_back(text); });
    Start(Own(), 1);
  }
  EXPECT_EQ(told, std::vector<std::string>{"No Kongfu3.mrg"});
  EXPECT_EQ(Own().Teleport.Ring, nullptr);
  EXPECT_EQ(Own().Teleport.Burst, nullptr);
  EXPECT_EQ(Own().ActionState, 5);
  // The times are those of kind 1 with pictures: nothing at 3199, one request at 3200 and no
  // second one at 3300.
  StepAt(Own(), 3199);
  EXPECT_TRUE(Drain().empty());
  StepAt(Own(), 3200);
  StepAt(Own(), 3300);
  EXPECT_EQ(Drain(), std::vector<std::string>{B({153, 33, 0})});
  StepAt(Own(), 10000);
  EXPECT_EQ(Own().Teleport.Active, 0);
  // Another character's figure still vanishes after its burst.
  Tgk_Man& other = Man(40);
  Start(other, 0);
  StepAt(other, 2900);
  bool found = true;
  DrawnFigure(other, found);
  EXPECT_FALSE(found);
}

TEST_F(TeleportTest, ABattleOrARestartOrAStopEndsOrRestartsTheEffect) {
  Start(Own(), 0);
  StepAt(Own(), 500);
  // A step taken during a fight ends the effect long before its time.
  StartFight(1);
  StepAt(Own(), 520);
  EXPECT_EQ(Own().Teleport.Active, 0);
  EXPECT_EQ(Own().ActionState, 0);
  CurrentFight = nullptr;

  Tgk_Man& other = Man(40);
  Start(other, 0);
  StepAt(other, 2500);
  EXPECT_GT(other.Teleport.BurstFrame, 0);
  // Starting again while the burst is playing resets the start tick and the burst frame and takes
  // the new kind.
  At(200000);
  other.StartTeleportEffect(1, 1);
  EXPECT_EQ(other.Teleport.StartTick, 200000u);
  EXPECT_EQ(other.Teleport.BurstFrame, 0);
  EXPECT_EQ(other.Teleport.Kind, 1);
  // A first argument of 0 stops the effect at once, and a stopped effect draws nothing.
  other.StartTeleportEffect(0, 1);
  EXPECT_EQ(other.Teleport.Active, 0);
  EXPECT_EQ(other.ActionState, 0);
  RecordingBlitter rec;
  std::array<uint16_t, 3> worn{};
  other.DrawTeleportEffect(0, 0, 7, worn, 0);
  EXPECT_TRUE(rec.Calls.empty());
}

}  // namespace
