// Ground items and corpses in the map frame: their icons, the hovered
// object, the item on the cursor and the corpse marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "mrg_writer.h"
#include "pictures.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/glyph_fixture.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_controlform.h"
#include "ui/gk_menuhandler.h"
#include "ground_items_fixture.h"

namespace {

// The colour of the map picture "t<n>" of the fixture's n-th item.
uint16_t TileColour(int n) { return static_cast<uint16_t>(0x1100 * n + 0x21); }

// Writes five 36 x 36 map pictures to a temporary archive before the icons are created, then sets
// up the font, frame and menu globals that drawing uses. The destructor takes them down again
// while the folders, the surface and the menu, being members, still exist.
class LyingThingsDrawTest : public GroundItemsTest {
 protected:
  LyingThingsDrawTest() : back(800, 600) {
    databuilder::MrgWriter archive;
    for (int n = 1; n <= 5; ++n) {
      std::vector<uint16_t> px(36 * 36, TileColour(n));
      // Indices 0, 1, 36 and 37 are the top left 2 x 2 block of a picture 36 wide. The block
      // leaves a hole when the icon is scaled to 27 pixels as well, which the hover test relies
      // on.
      for (size_t i : {0, 1, 36, 37}) px[i] = 0;  // a see-through corner
      archive.Add("t" + std::to_string(n), databuilder::PlainPicEntry(36, 36, px));
    }
    std::filesystem::create_directories(folders.data() / "pic");
    archive.Write(folders.data() / "pic" / "add.mrg");
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(0);
    CreateFramePictures();
    CreateItemIcons(0, back);
    GameMenuHandler = &menu;
  }
  ~LyingThingsDrawTest() override {
    // The global points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    GameMenuHandler = nullptr;
    // Only some tests make the strips; deleting a null pointer does nothing, so the others pass
    // through here too.
    delete BonePicSmall;
    BonePicSmall = nullptr;
    delete BonePic;
    BonePic = nullptr;
    FreeItemIcons();
    FreeFramePictures();
    FreeGameFont();
  }
  void Mouse(int32_t x, int32_t y) {
    menu.MouseX = x;
    menu.MouseY = y;
  }
  uint16_t Pixel(int32_t x, int32_t y) const {
    return FramePic->Pixels[static_cast<size_t>(y) * FramePic->Width + x];
  }
  // Mark strips whose frame f is filled with the colour 0x100 * (f + 1).
  void MakeBoneStrips() {
    BonePicSmall = new Tgk_PlainPic;
    BonePicSmall->SetSize(480, 54);
    BonePicSmall->SetTransparent(1);
    BonePic = new Tgk_Mem8bit;
    BonePic->Width = 640;
    BonePic->Height = 72;
    BonePic->AllocPixels();
    BonePic->SetTransparent(1);
    // Both strips hold four frames side by side, 120 wide in the small one and 160 in the large
    // one. The colours run from 0x100 to 0x400, so no frame can be mistaken for the cleared
    // background 0.
    for (Tgk_MemSur* strip : {static_cast<Tgk_MemSur*>(BonePicSmall), static_cast<Tgk_MemSur*>(BonePic)}) {
      const int32_t frame = strip->Width / 4;
      for (int32_t y = 0; y < strip->Height; ++y)
        for (int32_t x = 0; x < strip->Width; ++x)
          strip->Pixels[static_cast<size_t>(y) * strip->Width + x] = static_cast<uint16_t>(0x100 * (x / frame + 1));
    }
  }

  // How many pixels of the colour a rectangle of the frame (or of the back
  // surface) holds.
  int32_t Count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, bool onBack = false) {
    int32_t n = 0;
    const uint16_t* px = onBack ? back.Lock() : FramePic->Pixels;
    const int32_t pitch = onBack ? back.Pitch() : FramePic->Width;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) n += px[static_cast<size_t>(y) * pitch + x] == colour ? 1 : 0;
    if (onBack) back.Unlock();
    return n;
  }

  GlyphFolders folders;
  Surface back;
  Tgk_MenuHandler menu;
};

// The foot point is (300 - 100, 200 - 50) = (200, 150), so the icon starts at (182, 132). At 27
// pixels its last column is 208 and 209 stays blank. The row 5 below the top keeps clear of the
// see-through corner.
TEST_F(LyingThingsDrawTest, ALyingItemShowsItsSmallIconOnGroundMapsAndItsIconElsewhere) {
  Tgk_GroundItem* item = items_.AllocItem(kLight, 3, 300, 200, 0);
  const struct {
    int32_t kind;
    int32_t size;
  } cases[] = {{0, 27}, {1, 36}, {6, 36}, {8, 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    scene.SceneKind = c.kind;
    std::fill(FramePic->Pixels, FramePic->Pixels + 800 * 600, uint16_t{0});
    Mouse(0, 0);
    GameHover.hovered = nullptr;
    item->Draw(100, 50);
    // The icon's corner stands at the foot point - (18, 18) on the screen.
    EXPECT_EQ(Pixel(182 + c.size - 1, 132 + 5), TileColour(1));
    EXPECT_EQ(Pixel(182 + c.size, 132 + 5), 0);
    EXPECT_EQ(GameHover.hovered, nullptr);
    Mouse(190, 140);
    item->Draw(100, 50);
    // Hovered is compared as the address of the HoverObject part, which may differ from that of
    // the whole item; casting straight to void* could give another pointer.
    EXPECT_EQ(GameHover.hovered, static_cast<void*>(static_cast<HoverObject*>(item)));
    Mouse(182, 132);  // the see-through corner
    // Cleared by hand because the draw before left the item here; otherwise the check below would
    // see the old value.
    GameHover.hovered = nullptr;
    item->Draw(100, 50);
    EXPECT_EQ(GameHover.hovered, nullptr);
  }
  // On kind 2 the item is not drawn at all, so the pixel that lay inside the icon in the loop
  // above stays blank.
  scene.SceneKind = 2;
  std::fill(FramePic->Pixels, FramePic->Pixels + 800 * 600, uint16_t{0});
  item->Draw(100, 50);
  EXPECT_EQ(Pixel(190, 140), 0);
}

// The icon keeps its offset of 18 from the mouse: (500, 400) puts its corner at (482, 382) and its
// last pixel at (517, 417). Nothing remains at the place where it lay.
TEST_F(LyingThingsDrawTest, AHeldItemIsDrawnAtTheMouseAndRecordedForTheTopOfTheFrame) {
  Tgk_GroundItem* item = items_.AllocItem(kLight, 3, 300, 200, 0);
  item->MouseDown();
  Mouse(500, 400);
  item->Draw(100, 50);
  EXPECT_EQ(view.HeldItem, item);
  EXPECT_EQ(Pixel(482 + 35, 382 + 35), TileColour(1));
  EXPECT_EQ(Pixel(190, 140), 0);
  // Removing the item must also clear the view's record of it, or the view would keep a pointer to
  // an item that is gone.
  items_.RemoveAt(0);
  EXPECT_EQ(view.HeldItem, nullptr);
}

TEST_F(LyingThingsDrawTest, OnTheSingleIconMapEveryItemShowsTheSameIconWhereItLies) {
  scene.SceneKind = 1;
  scene.MapNumber = Tgk_GroundItem::SingleIconMap;
  // The single icon's item takes the table row of the fourth fixture item.
  ItemTable[4].SetId(Tgk_GroundItem::SingleIconItem);
  ItemIdIndex[Tgk_GroundItem::SingleIconItem] = 4;
  Tgk_GroundItem* item = items_.AllocItem(kLight, 3, 300, 200, 0);
  item->MouseDown();
  // Shows that the item really is on the cursor, so that the empty view.HeldItem below comes from
  // the map and not from a failed pick-up.
  EXPECT_EQ(cursor.HeldObject, item);
  Mouse(500, 400);
  item->Draw(100, 50);
  // The item tables are global, so the borrowed row is put back before the checks.
  ItemIdIndex[Tgk_GroundItem::SingleIconItem] = 0;
  ItemTable[4].SetId(kOther);
  EXPECT_EQ(Pixel(190, 140), TileColour(4));
  EXPECT_EQ(view.HeldItem, nullptr);
}

TEST_F(LyingThingsDrawTest, ACorpseShowsTheSkeletonUnlessItIsHeldOrPending) {
  Tgk_Body* body = bodies.AddBody(0, 40001, 1, 300, 200);
  Mouse(190, 140);
  body->Draw(100, 50);
  EXPECT_EQ(Pixel(182 + 26, 132 + 5), TileColour(5));
  EXPECT_EQ(Pixel(182 + 27, 132 + 5), 0);
  EXPECT_EQ(GameHover.hovered, static_cast<void*>(static_cast<HoverObject*>(body)));
  // Exactly one of the two flags is set in each round, so each must hide the skeleton by itself.
  for (bool held : {true, false}) {
    std::fill(FramePic->Pixels, FramePic->Pixels + 800 * 600, uint16_t{0});
    body->Held = held ? 1 : 0;
    body->Pending = held ? 0 : 1;
    body->Draw(100, 50);
    EXPECT_EQ(Pixel(190, 140), 0);
  }
}

// The low two bits of the id pick the frame: 40001 % 4 = 1, colour 0x200. With the screen point at
// (200, 150) the small mark starts at (200 - 60, 150 - 28) = (140, 122), the large one at (200 -
// 80, 150 - 36) = (120, 114). The pixels just outside must stay blank, which fixes the size.
TEST_F(LyingThingsDrawTest, TheCorpseMarkIsTheFrameOfItsIdsLowBitsCentredBelowIt) {
  MakeBoneStrips();
  const struct {
    int32_t kind;
    uint16_t id;
    int32_t left, top, width, height;
  } cases[] = {
      // At (300, 200) in a view at (100, 50): the mark's corner is the
      // screen point minus half the frame's width and 28 (36) pixels.
      {0, 40001, 140, 122, 120, 54},  // frame 1, three quarters
      {0, 40003, 140, 122, 120, 54},  // frame 3
      {1, 40002, 120, 114, 160, 72},  // frame 2, full size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    scene.SceneKind = c.kind;
    bodies.ClearAll();
    std::fill(FramePic->Pixels, FramePic->Pixels + 800 * 600, uint16_t{0});
    bodies.AddBody(0, c.id, 1, 300, 200)->DrawGroundMark(100, 50);
    const uint16_t colour = static_cast<uint16_t>(0x100 * (c.id % 4 + 1));
    EXPECT_EQ(Pixel(c.left, c.top), colour);
    EXPECT_EQ(Pixel(c.left + c.width - 1, c.top + c.height - 1), colour);
    EXPECT_EQ(Pixel(c.left - 1, c.top), 0);
    EXPECT_EQ(Pixel(c.left + c.width, c.top), 0);
    EXPECT_EQ(Pixel(c.left, c.top + c.height), 0);
  }
}

TEST_F(LyingThingsDrawTest, WhileCtrlIsHeldTheNamesShowAndTheMouseOnANameHoversItsItem) {
  ItemTable[1].SetName("木剑");
  Tgk_GroundItem* item = items_.AllocItem(kLight, 3, 300, 200, 0);
  bar.CtrlHeld = 1;
  // The icon ends at column 208 and the four-byte name covers 188 to 219, so column 215 can only
  // hit the name.
  Mouse(215, 150);  // right of the icon, on the name
  item->Draw(100, 50);
  // The name stands at the foot point - (12, 8): 8 pixels a byte, 15 high.
  EXPECT_GT(Count(188, 142, 220, 157, 0xF800), 20);
  EXPECT_EQ(Count(224, 142, 260, 157, 0xF800), 0);
  EXPECT_EQ(GameHover.hovered, static_cast<void*>(static_cast<HoverObject*>(item)));
  // Its hover name is not drawn again.
  item->DrawHoverName(back);
  EXPECT_EQ(Count(0, 0, 800, 600, 0x07E0, true), 0);

  // The mouse has not moved: without Ctrl the same spot hovers nothing.
  bar.CtrlHeld = 0;
  std::fill(FramePic->Pixels, FramePic->Pixels + 800 * 600, uint16_t{0});
  GameHover.hovered = nullptr;
  item->Draw(100, 50);
  EXPECT_EQ(Count(188, 142, 220, 157, 0xF800), 0);
  EXPECT_EQ(GameHover.hovered, nullptr);
}

TEST_F(LyingThingsDrawTest, HoverNamesStandCentredAboveTheFootPointInTheirColour) {
  // DrawHoverName gets no view position as Draw does, so the origin has to be set in the view
  // itself.
  view.OriginX = 100;
  view.OriginY = 50;
  ItemTable[1].SetName("木剑");
  const struct {
    uint8_t state;
    uint16_t colour;
  } cases[] = {{0, 0x07E0}, {20, 0x07E0}, {21, 0xF800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    back.Fill(0);
    Tgk_GroundItem* item = items_.AddItem(kLight, 3, 300, 200, 0, 55, c.state);
    item->DrawHoverName(back);
    // Four bytes of name: 16 pixels left of the foot point, 8 above it.
    EXPECT_GT(Count(184, 142, 216, 160, c.colour, true), 20);
    // Equal counts for the whole surface and for the box mean that no pixel of the name lies
    // outside the box.
    EXPECT_EQ(Count(0, 0, 800, 600, c.colour, true), Count(184, 142, 216, 160, c.colour, true));
  }
  back.Fill(0);
  Tgk_Body* body = bodies.AddBody(0, 40001, 1, 300, 200);  // "无名骸骨", 8 bytes
  body->DrawHoverName(back);
  EXPECT_GT(Count(168, 142, 232, 160, 0x07E0, true), 40);
  EXPECT_EQ(Count(0, 0, 800, 600, 0x07E0, true), Count(168, 142, 232, 160, 0x07E0, true));
}

TEST_F(LyingThingsDrawTest, TheFramesPassesDrawWhatWasCollected) {
  MakeBoneStrips();
  ItemTable[1].SetName("木剑");
  items_.AllocItem(kLight, 3, 300, 200, 0);
  items_.AllocItem(kLight, 3, 3000, 200, 0);  // out of view: never drawn
  bodies.AddBody(0, 40001, 1, 500, 300);
  // Items and corpses are collected into one list, so it is emptied once before both. The item at
  // x = 3000 is left out, which makes the count 2.
  view.ClearDrawList();
  items_.CollectForDrawing(100, 50);
  bodies.CollectForDrawing(100, 50);
  ASSERT_EQ(view.DrawCount, 2);
  bodies.DrawGroundMarks(100, 50);
  // The corpse's screen point is (400, 250), so its mark fills 340..459 by 222..275 without a gap.
  // The skeleton must still be missing, as it would cover part of the mark.
  EXPECT_EQ(Count(340, 222, 460, 276, 0x200), 120 * 54);  // the mark only
  EXPECT_EQ(Count(382, 232, 409, 259, TileColour(5)), 0);
  bodies.DrawAllOnTop(100, 50);
  // The skeleton is 27 x 27 = 729 pixels less its see-through corner, hence a bound of 700 instead
  // of an exact count.
  EXPECT_GT(Count(382, 232, 409, 259, TileColour(5)), 700);
  bar.CtrlHeld = 1;
  items_.DrawWithNames(100, 50);
  EXPECT_GT(Count(188, 142, 220, 157, 0xF800), 20);
  EXPECT_EQ(Count(0, 0, 800, 600, TileColour(1)), Count(182, 132, 209, 159, TileColour(1)));
}

}  // namespace
