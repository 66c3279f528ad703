// Flash pictures: the table, loading an effect's picture once, playing its
// frames, counting its time down with the expiry report, and the time text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash_pics.h"
#include "mrg_writer.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "picture_archives.h"
#include "pictures.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "support/ground_fixture.h"
#include "support/link_queues.h"
#include "support/temp_dir.h"
#include "tables.h"
#include "world/ground/flashpicmanager.h"

namespace {

using databuilder::FlashPicEntry;

class FlashPicTest : public ::testing::Test {
 protected:
  FlashPicTest() : data(dir.path()) {
    if (FramePic == nullptr) CreateFramePictures();
    FrameNow = 5000;
    FlashPics = &manager;
  }
  ~FlashPicTest() override { FlashPics = nullptr; }
  // Pictures "A" (w x h, hot spots hx, hy) in pic\fx.mrg and the table.
  void Write(const std::vector<FlashPicEntry>& entries, int32_t w, int32_t h, int32_t hx, int32_t hy) {
    databuilder::MrgWriter fx;
    fx.Add("A", databuilder::PalettePicEntry(w, h, hx, hy, {0, 0x0841}, std::vector<uint8_t>(size_t(w) * h, 1)));
    databuilder::WriteGameArchive(dir.path(), "pic\\fx.mrg", fx);
    databuilder::WriteTableFile(dir.path(), "dat\\SingleFlashPic.dat", databuilder::SingleFlashPicFile(entries));
    manager.LoadTable();
  }
  static FlashPicEntry Entry(int32_t key, std::string archive = "pic\\fx.mrg") {
    FlashPicEntry e;
    e.Key = key;
    e.Archive = std::move(archive);
    e.Entry = "A";
    e.IntervalMs = 100;
    e.Anchor = 1;
    return e;
  }

  TempDir dir;
  ScopedDataDir data;
  TFlashPicManager manager;
};

TEST_F(FlashPicTest, FramesComeFromTheHotSpotsOrTheRecord) {
  const struct {
    int32_t w, h, hx, hy;
    uint8_t source;
    int32_t fw, fh;
    int32_t frames;
    uint8_t layout;
  } cases[] = {
      {96, 32, 32, 32, 0, 0, 0, 3, 1},
      {32, 96, 32, 32, 0, 0, 0, 3, 2},
      {96, 32, 5, 5, 1, 48, 32, 2, 1},
  };
  for (const auto& c : cases) {
    FlashPicEntry e = Entry(1);
    e.SizeSource = c.source;
    e.FrameWidth = c.fw;
    e.FrameHeight = c.fh;
    Write({e}, c.w, c.h, c.hx, c.hy);
    TSingleFlashPicMem* slot = manager.GetSlot(1);
    ASSERT_NE(slot, nullptr) << c.w;
    EXPECT_EQ(slot->FrameCount, c.frames) << c.w;
    EXPECT_EQ(slot->Layout, c.layout) << c.w;
    EXPECT_EQ(manager.GetSlot(1), slot);  // loaded once
  }
}

TEST_F(FlashPicTest, EffectsThatCannotLoadGiveNoSlot) {
  FlashPicEntry hidden = Entry(2);
  FlashPicEntry noPicture = Entry(3);
  noPicture.Kind = 2;
  FlashPicEntry outside = Entry(4, "..\\fx.mrg");
  FlashPicEntry farKey = Entry(50);  // outside 1..count
  Write({Entry(1), hidden, noPicture, outside, farKey}, 96, 32, 32, 0);  // hot spot y 0
  EXPECT_EQ(manager.GetSlot(1), nullptr);
  Write({Entry(1), hidden, noPicture, outside, farKey}, 96, 32, 32, 32);
  EXPECT_NE(manager.GetSlot(1), nullptr);
  EXPECT_EQ(manager.GetSlot(3), nullptr);   // kind 2: no picture
  EXPECT_EQ(manager.GetSlot(4), nullptr);   // archive outside the data folder
  EXPECT_EQ(manager.GetSlot(50), nullptr);  // the server key has no slot
  EXPECT_EQ(manager.GetSlot(9), nullptr);   // no record
  // A table shorter than its count is refused whole.
  std::vector<uint8_t> bytes = databuilder::SingleFlashPicFile({Entry(1), Entry(2)});
  bytes.pop_back();
  EXPECT_FALSE(manager.ReadTable(bytes));
  EXPECT_TRUE(manager.Records.empty());
}

TEST_F(FlashPicTest, TimedEffectRunsOutAndReportsItsKey) {
  Tgk_Commute link;
  Tgk_MsgSender sender;
  GameLink = &link;
  GameSender = &sender;
  Write({Entry(1), Entry(2)}, 96, 32, 32, 32);
  TSingleFlashPicDraw draw;
  ASSERT_TRUE(draw.Start(2, 2));
  EXPECT_FALSE(draw.Start(1, 2));  // bound to key 2
  std::vector<int32_t> frames;
  int32_t steps = 0;
  while (draw.Active && steps < 100) {
    frames.push_back(draw.CurrentFrame);
    FrameNow += 101;
    draw.Draw(400, 300, 0, 0);
    ++steps;
  }
  // Eleven steps of 101 ms pass 1000 ms once: 2 seconds count down to 1.
  EXPECT_EQ(steps, 10);
  EXPECT_EQ((std::vector<int32_t>(frames.begin(), frames.begin() + 4)), (std::vector<int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(DrainQueues(link), (std::vector<std::string>{std::string("\x9f\x3a\x03\x02\x00", 5)}));
  GameSender = nullptr;
  GameLink = nullptr;
  // A permanent effect never runs out; a reset slot may take another key.
  ASSERT_TRUE(draw.Start(2, 0));
  for (int i = 0; i < 50; ++i) {
    FrameNow += 101;
    draw.Draw(400, 300, 0, 0);
  }
  EXPECT_TRUE(draw.Active);
  draw.Reset();
  EXPECT_TRUE(draw.Start(1, 0));
}

TEST_F(FlashPicTest, DrawsAdditivelyAtItsAnchor) {
  FlashPicEntry centred = Entry(1);
  centred.Anchor = 2;
  centred.OffsetY = -10;
  Write({centred}, 96, 32, 32, 32);
  std::fill_n(FramePic->Pixels, 800 * 600, uint16_t{0x0841});
  TSingleFlashPicDraw draw;
  ASSERT_TRUE(draw.Start(1, 0));
  draw.Draw(500, 400, 100, 100);  // screen (400, 300), centred 16 up-left
  EXPECT_EQ(FramePic->Pixels[(300 - 10 - 16) * 800 + 400 - 16], 0x0841 * 2);
  EXPECT_EQ(FramePic->Pixels[(300 - 10 - 17) * 800 + 400 - 16], 0x0841);
}

TEST(FlashPicText, RemainingTimeShowsTheTwoLargestUnits) {
  TSingleFlashPicMem mem;
  TSingleFlashPicDraw draw;
  EXPECT_EQ(draw.RemainingTimeText(), "失效");
  draw.Slot = &mem;
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "(永久)"},          {86400 + 3600 + 61, "(1天1时)"}, {3600 + 60, "(1时)"},
      {61, "(1分1秒)"},       {86400 * 2, "(2天)"},            {5, "(5秒)"},
  };
  for (const auto& c : cases) {
    draw.Remaining = c.seconds;
    EXPECT_EQ(draw.RemainingTimeText(), c.text) << c.seconds;
  }
}

}  // namespace
