/*
 * Checks item icons by drawing them and reading single pixels back. The fixture prepares an item
 * table and archives in a temporary data folder, with icon colours derived from the item id, so a
 * pixel tells which item was drawn. A test adds its own pictures first, then calls Make, which
 * writes the archives and creates the global ItemIcons for a video class. Plain icons and big
 * pictures land on back_, named icons and shadows on FramePic.
 */
#include "res/gk_dxsuritemdb.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "items.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "res/drag_icon.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "support/temp_dir.h"

using databuilder::BuildItem3File;
using databuilder::EncodeJpeg;
using databuilder::MrgWriter;
using databuilder::PlainPicEntry;

namespace {

// Item id i has picture number i and map picture "n<i>".
constexpr uint16_t kNoPictures = 250;  // an item whose pictures are nowhere

// The top left pixel has its own colour. The default 0 is the transparent key, so many checks look
// one pixel further in.
std::vector<uint8_t> Square(int size, uint16_t color, uint16_t corner = 0) {
  std::vector<uint16_t> px(static_cast<size_t>(size) * size, color);
  px[0] = corner;
  return PlainPicEntry(size, size, px);
}

std::vector<uint8_t> BigJpeg(uint8_t b, uint8_t g, uint8_t r) {
  std::vector<uint8_t> px(120 * 120 * 3);
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = b;
    px[i + 1] = g;
    px[i + 2] = r;
  }
  return EncodeJpeg(120, 120, 3, px);
}

class ItemIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataDir_ = DataDir;
    saved555_ = DisplayIs555;
    DataDir = dir_.path().string() + "/";
    DisplayIs555 = 0;
    std::vector<ItemRecord> items;
    // Records run to 260 but pictures only to 240, which leaves 250 as a known item without a
    // picture and 245 free for a test to add its own.
    for (uint16_t id = 1; id <= 260; ++id) {
      ItemRecord r;
      r.SetId(id);
      r.SetName("item" + std::to_string(id));
      r.SetPictureNumber(id);
      r.SetPictureName("n" + std::to_string(id));
      items.push_back(r);
    }
    LoadItemTableFrom({BuildItem3File(items), std::nullopt, std::nullopt});
    // Icons: colour = item id; map pictures: colour = 0x1000 + id, corner 0.
    for (uint16_t id = 1; id <= 240; ++id) {
      char name[16];
      std::snprintf(name, sizeof name, "bm%05u", id);
      main_.Add(name, Square(36, id, 0));
      main_.Add("n" + std::to_string(id), Square(36, static_cast<uint16_t>(0x1000 + id), 0));
    }
    main_.Add("jg00001", BigJpeg(0, 0, 255));
    main_.Add("jg00002", BigJpeg(255, 0, 0));
    CreateFramePictures();
    CreateDragIconSurface();
  }
  void TearDown() override {
    FreeItemIcons();
    FreeFramePictures();
    FreeDragIconSurface();
    DataDir = savedDataDir_;
    DisplayIs555 = saved555_;
    LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
  }
  void Write(const std::string& name, const MrgWriter& w) {
    std::filesystem::create_directories(dir_.path() / "pic");
    w.Write(dir_.path() / "pic" / name);
  }
  // The archives are written before CreateItemIcons runs, so whatever a test wants in main_ or
  // patches_ must be added before this call. Calling it again starts over with zeroed counters.
  Tgk_DXSurItemDB& Make(uint8_t videoClass) {
    Write("items.mrg", main_);
    for (auto& [n, w] : patches_) Write(n, w);
    CreateItemIcons(videoClass, back_);
    return *ItemIcons;
  }

  TempDir dir_;
  MrgWriter main_;
  std::map<std::string, MrgWriter> patches_;
  Surface back_{800, 600};

 private:
  std::string savedDataDir_;
  uint8_t saved555_ = 0;
};

TEST(ItemIconSizesTest, ByVideoClass) {
  const ItemIconSizes expect[] = {{100, 40, false}, {100, 40, true}, {200, 80, true}};
  for (uint8_t k = 0; k < 3; ++k) {
    EXPECT_EQ(ItemIconSizesFor(k).iconSlots, expect[k].iconSlots);
    EXPECT_EQ(ItemIconSizesFor(k).namedSlots, expect[k].namedSlots);
    EXPECT_EQ(ItemIconSizesFor(k).atlas, expect[k].atlas);
  }
}

TEST_F(ItemIconsTest, TheRingReusesSlotsInTurn) {
  for (uint8_t videoClass : {0, 1}) {
    auto& db = Make(videoClass);
    ASSERT_EQ(db.IconSlots(), 100);
    for (uint16_t id = 1; id <= 100; ++id) db.DrawIcon(0, 0, id, true);
    EXPECT_EQ(db.IconSlotItem(99), 100);
    db.DrawIcon(0, 0, 101, true);  // the 101st takes slot 0
    EXPECT_EQ(db.IconSlotItem(0), 101);
    db.DrawIcon(0, 0, 1, true);  // the first again is loaded anew, into slot 1
    EXPECT_EQ(db.IconSlotItem(1), 1);
    // 100 first loads, one for item 101 and one for item 1, which had lost slot 0 to it. Item 2 is
    // now the one pushed out.
    EXPECT_EQ(db.IconLoads, 102);
    db.DrawIcon(10, 20, 1, true);  // same item: no load
    EXPECT_EQ(db.IconLoads, 102);
    EXPECT_EQ(back_.Pixel(11, 21), 1);
  }
  auto& big = Make(2);
  EXPECT_EQ(big.IconSlots(), 200);
  EXPECT_EQ(big.NamedSlots(), 80);
  EXPECT_EQ(big.Atlas()->Height(), 360);
}

// Without an atlas the corner is keyed whatever the flag says; with one, false copies the 0 over
// the 0x7777 background.
TEST_F(ItemIconsTest, TransparentFlagMattersOnlyWithTheAtlas) {
  const struct {
    uint8_t videoClass;
    bool transparent;
    uint16_t corner;
  } cases[] = {{1, true, 0x7777}, {1, false, 0}, {0, true, 0x7777}, {0, false, 0x7777}};
  for (const auto& k : cases) {
    auto& db = Make(k.videoClass);
    back_.Fill(0x7777);
    db.DrawIcon(100, 100, 5, k.transparent);
    EXPECT_EQ(back_.Pixel(100, 100), k.corner) << int(k.videoClass) << k.transparent;
    EXPECT_EQ(back_.Pixel(101, 100), 5);
    EXPECT_EQ(back_.Pixel(136, 100), 0x7777);
  }
}

TEST_F(ItemIconsTest, AMissingPictureClearsTheSlot) {
  for (uint8_t videoClass : {0, 1}) {
    auto& db = Make(videoClass);
    // Fills the ring so that slot 0 holds item 1's colour, 1. If the failed load left the slot
    // alone, the old icon would appear under the new id. A cleared slot is all key colour, so
    // drawing it keeps the background.
    for (uint16_t id = 1; id <= 100; ++id) db.DrawIcon(0, 0, id, true);
    back_.Fill(0x7777);
    db.DrawIcon(0, 0, kNoPictures, true);  // replaces item 1 in slot 0
    EXPECT_EQ(db.IconSlotItem(0), kNoPictures);
    EXPECT_EQ(db.IconSlotPic(0).Pixels[5], 0);
    EXPECT_EQ(back_.Pixel(5, 5), 0x7777);
    if (db.Atlas()) {
      EXPECT_EQ(db.Atlas()->Pixel(5, 5), 0);
    }
  }
}

TEST_F(ItemIconsTest, PatchArchivesOverrideInOrder) {
  patches_["add.mrg"].Add("bm00007", Square(36, 0x0101));
  patches_["add.mrg"].Add("bm00008", Square(36, 0x0108));
  patches_["add5.mrg"].Add("bm00007", Square(36, 0x0505));
  patches_["add2.mrg"].Add("bm00007", Square(36, 0x0202));
  patches_["add10.mrg"].Add("bm00009", Square(20, 0x1010));  // smaller: the rest stays empty
  auto& db = Make(1);
  // Item 7 is in three patches and add5 wins; item 8 is only in add.mrg and survives the later
  // patches; item 6 comes from items.mrg. Item 9's patch is 20 wide, and x = 25 gives 0, not the
  // base picture's 9: pictures are replaced whole, not merged.
  const struct {
    uint16_t id;
    int x;
    uint16_t color;
  } cases[] = {{7, 1, 0x0505}, {8, 1, 0x0108}, {6, 1, 6}, {9, 1, 0x1010}, {9, 25, 0}};
  for (const auto& k : cases) {
    back_.Fill(0);
    db.DrawIcon(0, 0, k.id, true);
    EXPECT_EQ(back_.Pixel(k.x, 1), k.color) << k.id << " at " << k.x;
  }
}

TEST_F(ItemIconsTest, DragIconGoesToTheDragSurfaceAndIsDrawnWithoutOffset) {
  for (uint8_t is555 : {0, 1}) {
    for (uint8_t videoClass : {0, 1}) {
      DisplayIs555 = is555;
      auto& db = Make(videoClass);
      DragIconSurface->Fill(0x3333);
      // SetDragIcon fills DragIconSurface, and DrawDragIcon later reads that surface and applies
      // the key. Colour 12 lies within the five blue bits, so it is the same number in both pixel
      // formats.
      db.SetDragIcon(12);
      EXPECT_EQ(DragIconSurface->Pixel(0, 0), 0);  // opaque: the corner key is copied
      EXPECT_EQ(DragIconSurface->Pixel(1, 0), 12);
      EXPECT_EQ(DragIconSurface->Pixel(36, 0), 0x3333);
      back_.Fill(0x4444);
      DrawDragIcon(back_, 50, 60);
      EXPECT_EQ(back_.Pixel(50, 60), 0x4444);  // keyed
      EXPECT_EQ(back_.Pixel(51, 60), 12);
      EXPECT_EQ(back_.Pixel(86, 60), 0x4444);
    }
  }
}

TEST_F(ItemIconsTest, BigPictures) {
  auto& db = Make(1);
  db.DrawBigPic(10, 10, 1);
  db.DrawBigPic(10, 10, 1);
  EXPECT_EQ(db.BigPicDecodes, 1);
  // Screen (70, 70) is picture (60, 60). Asking for 29 of 31 in red leaves room for JPEG loss.
  EXPECT_GE(back_.Pixel(70, 70) >> 11, 29);
  db.DrawBigPic(10, 10, 2);
  db.DrawBigPic(10, 10, 1);
  EXPECT_EQ(db.BigPicDecodes, 3);  // two items in turn decode every time
  db.DrawBigPic(10, 10, kNoPictures);  // missing: black, never the last item
  EXPECT_EQ(back_.Pixel(70, 70), 0);
  EXPECT_EQ(db.BigPicItem(), kNoPictures);
  Tgk_PlainPic target;
  target.SetSize(3, 3);
  db.LoadBigPic(kNoPictures, target);
  EXPECT_EQ(target.Width, 3);  // unchanged
  db.LoadBigPic(2, target);
  EXPECT_EQ(target.Width, 120);
  EXPECT_GE(target.Pixels[0] & 0x1F, 29);
}

TEST_F(ItemIconsTest, NamedIconsHitTestsAndSmallPictures) {
  auto& db = Make(1);
  // DrawNamedIcon draws and also tests the point (mx, my), answering true for a miss. The corner
  // misses although it is inside the square, because its pixel is the key; (135, 135) is the last
  // pixel inside.
  const struct {
    int mx, my;
    bool miss;
  } cases[] = {{100, 100, true}, {101, 100, false}, {135, 135, false}, {136, 100, true},
               {99, 100, true}};
  for (const auto& k : cases) {
    EXPECT_EQ(db.DrawNamedIcon(k.mx, k.my, 100, 100, 3), k.miss) << k.mx << "," << k.my;
  }
  EXPECT_EQ(db.NamedIconLoads, 1);
  EXPECT_EQ(FramePic->Pixels[100 * 800 + 101], 0x1003);
  EXPECT_TRUE(db.DrawSmallNamedIcon(227, 200, 200, 200, 3));
  EXPECT_FALSE(db.DrawSmallNamedIcon(226, 200, 200, 200, 3));
  // The small picture drops every fourth row and column.
  const Tgk_PlainPic& big = db.NamedSlotPic(0, false);
  const Tgk_PlainPic& small = db.NamedSlotPic(0, true);
  ASSERT_EQ(small.Width, 27);
  EXPECT_EQ(small.Pixels[0], big.Pixels[0]);
  // Of every four columns the first three stay: small 26 = 8 * 3 + 2 comes from big 8 * 4 + 2 =
  // 34, and 35 is dropped.
  EXPECT_EQ(small.Pixels[26 * 27 + 26], big.Pixels[34 * 36 + 34]);
  db.DrawNamedIconAt(400, 300, 3);
  // The given point is the icon's centre: 400 - 18 = 382 and 300 - 18 = 282 give its top left, and
  // the pixel to the right is the first coloured one.
  EXPECT_EQ(FramePic->Pixels[282 * 800 + 383], 0x1003);
}

TEST_F(ItemIconsTest, ShadowsAreMadeAnewForANewPicture) {
  auto& db = Make(1);
  db.DrawNamedIconShadow(1, 0, 0, 4);  // no slot yet: nothing, nothing loaded
  EXPECT_EQ(db.NamedIconLoads, 0);
  db.DrawNamedIcon(0, 0, 0, 0, 4);
  FramePic->Pixels[10 * 800 + 10] = 0x5555;
  db.DrawNamedIconShadow(1, 0, 0, 4);
  EXPECT_EQ(db.NamedSlotShadow(0), 1);
  EXPECT_EQ(FramePic->Pixels[10 * 800 + 10], 0x0841);  // even square: dark
  db.DrawNamedIconShadow(2, 0, 0, 4);
  EXPECT_EQ(db.NamedSlotShadow(0), 2);
  // Fill the ring so item 4's slot goes to another item.
  for (uint16_t id = 5; id < 5 + 40; ++id) db.DrawNamedIcon(0, 0, 0, 0, id);
  EXPECT_EQ(db.NamedSlotShadow(0), 0);
  db.DrawNamedIconShadow(2, 0, 0, 44);
  EXPECT_EQ(db.NamedSlotShadow(0), 2);
}

TEST_F(ItemIconsTest, AtlasHoldsConvertedPixelsOnRgb555) {
  // 0x0020 is the lowest green bit of RGB565, which RGB555 has no room for, so it becomes 0.
  main_.Add("bm00245", Square(36, 0xFFFF, 0x0020));
  DisplayIs555 = 1;
  auto& db = Make(1);
  back_.Fill(0x1234);
  db.DrawIcon(0, 0, 245, true);
  EXPECT_EQ(back_.Pixel(1, 0), 0x7FFF);
  EXPECT_EQ(back_.Pixel(0, 0), 0x1234);  // 0x0020 turns into the key
}

TEST_F(ItemIconsTest, ClippedPictures) {
  auto& db = Make(0);
  Tgk_PlainPic pic;
  pic.SetSize(4, 4);
  for (int i = 0; i < 16; ++i) pic.Pixels[i] = static_cast<uint16_t>(i);
  back_.Fill(0x7777);
  // The rectangle is in picture coordinates with the right edge exclusive. Column 1 lands on x =
  // -1 + 1 = 0, column 3 is cut, and the bottom of 9 reaches past the picture's 4 rows.
  db.DrawPicClipped(-1, 10, Rect{1, 1, 3, 9}, pic);
  EXPECT_EQ(back_.Pixel(0, 11), 5);   // picture (1, 1)
  EXPECT_EQ(back_.Pixel(1, 13), 14);  // picture (2, 3)
  EXPECT_EQ(back_.Pixel(2, 11), 0x7777);
  EXPECT_EQ(back_.Pixel(0, 10), 0x7777);
}

}  // namespace
