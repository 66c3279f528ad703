// The slot machines' demo pictures as their windows lay them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "demo_slot_machines.h"
#include "features/events/dov_happypoke.h"
#include "platform/jpeg_decoder.h"
#include "res/gk_file.h"
#include "res/slot_machine_table.h"
#include "support/temp_dir.h"
#include "ui/widget_pics.h"

namespace {

// The poke grid writes its two counts after the two parts of its banner: each
// count stands on the ground of its label's strip, nowhere on the window's
// face beside it (the 头奖 count fell right of its strip).
TEST(DemoSlotPicturesTest, ThePokeGridsCountsStandOnTheirLabelsGround) {
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddSlotMachinePictures(pictures, "");
  MemoryPicSource pics;
  for (const databuilder::NamedPicture& p : pictures) pics.Add(p.name, p.width, p.height, p.pixels);
  WidgetPicSource* const saved = WidgetPics;
  WidgetPics = &pics;
  Surface target(800, 600);
  target.Fill(1);
  {
    TDov_HappyPoke grid;
    grid.CounterA = 255;
    grid.CounterB = 255;
    grid.Paint(target);
  }
  WidgetPics = saved;
  // Label point (inside the strip, left of its word), count box (room for
  // three digits of the 24-pixel font), relative to the window.
  const struct {
    const char* line;
    int32_t labelX, countX;
  } cases[] = {{"剩余次数", 20, 200}, {"头奖", 350, 510}};
  const int32_t left = 120, top = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const uint16_t ground = target.Pixel(left + c.labelX, top + 50);
    int32_t off = 0;
    for (int32_t y = top + 39; y < top + 63; ++y)
      for (int32_t x = left + c.countX; x < left + c.countX + 36; ++x) {
        const uint16_t p = target.Pixel(x, y);
        if (p != ground && p != 0xFFFF && p != 0xF800) ++off;
      }
    EXPECT_EQ(off, 0);
  }
}

// The reels of 欢喜拉霸 turn the prizes' big pictures past the legend of
// their icons: each symbol's gem has the face of its icon, so a reel's prize
// is found in the legend by its colour as well as by its name.
TEST(DemoSlotPicturesTest, TheReelsPrizesHaveTheFaceOfTheirLegendIcons) {
  TempDir dir;
  databuilder::WriteDemoItemPictures(dir.path(), "");
  const std::vector<ItemRecord> items = databuilder::DemoItemRecords();
  databuilder::WriteSlotPrizePictures(dir.path(), items, "");
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  Tgk_MrgFile icons("pic\\add2.mrg");
  Tgk_MrgFile bigs("pic\\add5.mrg");
  DataDir = saved;
  const auto rgb = [](uint16_t p) { return std::array<int, 3>{(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3}; };
  const SlotMachineTables& tables = SlotTables();
  for (uint16_t id : tables.Kinds[0].Symbols) {
    SCOPED_TRACE(id);
    const auto record = std::find_if(items.begin(), items.end(), [id](const ItemRecord& r) { return r.Id() == id; });
    ASSERT_NE(record, items.end());
    char name[16];
    std::snprintf(name, sizeof name, "bm%05u", static_cast<unsigned>(record->PictureNumber()));
    const auto icon = icons.ReadEntryBytes(icons.IndexOf(name));
    // 8 bytes of width and height, then the pixels; (4, 4) lies inside the
    // tile's frame, clear of its character.
    ASSERT_GE(icon.size(), 8u + 2 * 36 * 36);
    const size_t at = 8 + 2 * (4 * 36 + 4);
    const auto face = rgb(static_cast<uint16_t>(icon[at] | icon[at + 1] << 8));
    std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(record->PictureNumber()));
    JpegDecoder jpeg;
    ASSERT_TRUE(jpeg.Open(bigs.ReadEntryBytes(bigs.IndexOf(name))));
    ASSERT_EQ(jpeg.Channels(), 3);
    // The gem's top, above the name across it: blue, green, red bytes.
    uint8_t px[4] = {};
    ASSERT_EQ(jpeg.DecodeRect(px, Rect{60, 24, 61, 25}), 0);
    EXPECT_NEAR(px[2], face[0], 10);
    EXPECT_NEAR(px[1], face[1], 10);
    EXPECT_NEAR(px[0], face[2], 10);
  }
}

}  // namespace
