// The building grid and its occupancy bitmap, the template files and the
// picture cache, the home's placed-object tables and its layout engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/bx_fight.h"
#include "building_files.h"
#include "features/housing/building/work_windows.h"
#include "features/dov_kdraw.h"
#include "features/growth/dov_holygrowitem.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/housing/building/building_cache.h"
#include "features/housing/building/building_groups.h"
#include "features/housing/building/building_templates.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/placed_use.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "features/pets/dov_newholy.h"
#include "chars/recording_blitter.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "service_message_fixture.h"
#include "stage/gk_gameset.h"
#include "ui/gk_okcancelform.h"

namespace {

// ---- the grid ---------------------------------------------------------------------

TEST(BuildingGrid, CellsAndPixelsRoundTripAndTheBitmapLayout) {
  LayoutGrid g;
  g.GridWidth = 28800;
  g.GridHeight = 9600;
  // The loop takes 90000 cells to pixels and back, so CellToPixel has to return a point that
  // PixelToCell assigns to the very same cell. A change to one of the two formulas needs the
  // matching change in the other.
  for (int32_t a = 0; a < 300; ++a)
    for (int32_t b = 0; b < 300; ++b) {
      // The results start at -1, so a conversion that writes nothing cannot pass for cell 0.
      int32_t x = 0, y = 0, ra = -1, rb = -1;
      g.CellToPixel(a, b, x, y);
      g.PixelToCell(x, y, ra, rb);
      ASSERT_EQ(ra, a) << a << "," << b;
      ASSERT_EQ(rb, b) << a << "," << b;
    }
  // A point on the shared edge of two diamonds fails every strict test and
  // stays the nearest cell.
  int32_t x = 0, y = 0, a = -1, b = -1;
  g.CellToPixel(10, 12, x, y);
  // The point 24 to the right and 8 up from that of cell (10, 12) lies on such an edge, so either
  // A of 10 or A of 9 is accepted. Callers cannot count on one particular neighbour there.
  g.PixelToCell(x + 24, y - 8, a, b);
  EXPECT_TRUE((a == 10 && b == 12) || (a == 9 && b == 12)) << a << "," << b;
  // Left of and above the grid: never negative (B clamps to 0).
  g.PixelToCell(-5000, -5000, a, b);
  EXPECT_GE(a, 0);
  EXPECT_EQ(b, 0);
  g.PixelToCell(-5000, 9000, a, b);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);

  // The bitmap is 38 rows of 301 bytes, 11438 in total. A row packs eight values of A into the
  // bits of its bytes and has one byte for each B, so 300 values of A need 38 rows, the last one
  // half used.
  EXPECT_EQ(g.BlockMap.size(), 11438u);
  // A set bit means blocked, so a new grid is closed everywhere and cells have to be freed
  // explicitly. The map is zeroed afterwards so that a single written bit shows up as the whole
  // value of its byte.
  for (uint8_t byte : g.BlockMap) ASSERT_EQ(byte, 0xFF);
  g.BlockMap.fill(0);
  // The byte is A / 8 * 301 + B and the mask 0x80 >> (A % 8). For (8, 5) that is 1 * 301 + 5 = 306
  // with mask 0x80; for (299, 299) it is row 37 and bit 3, hence 0x10. Cell (7, 5) still sits in
  // row 0, in the lowest bit.
  const struct {
    int32_t a, b;
    size_t byte;
    uint8_t mask;
  } cells[] = {{0, 0, 0, 0x80}, {7, 5, 5, 0x01}, {8, 5, 306, 0x80}, {299, 299, 37 * 301 + 299, 0x10}};
  for (const auto& c : cells) {
    g.SetCellBlocked(c.a, c.b, 1);
    EXPECT_EQ(g.BlockMap[c.byte], c.mask) << c.a << "," << c.b;
    EXPECT_TRUE(g.IsCellBlocked(c.a, c.b));
    g.SetCellBlocked(c.a, c.b, 2);  // any other flag frees
    EXPECT_EQ(g.BlockMap[c.byte], 0);
  }
  // Cells beyond either end count as blocked, so a walker or a building stops at the border. B of
  // 300 is refused too, although a row has a byte at that position.
  for (const auto& [ca, cb] : {std::pair{300, 5}, {5, 300}, {-1, 5}, {5, -1}})
    EXPECT_TRUE(g.IsCellBlocked(ca, cb)) << ca << "," << cb;
  // IsBlockedAt goes from pixels to a cell first, so it must apply the same outer limit: with the
  // map zeroed, A 299 is free and A 300 is not.
  g.CellToPixel(299, 150, x, y);
  EXPECT_FALSE(g.IsBlockedAt(x, y));
  g.CellToPixel(300, 150, x, y);
  EXPECT_TRUE(g.IsBlockedAt(x, y)) << "A of 300 lies outside the grid";
}

TEST(BuildingGrid, HeadquartersGatesFloorsAndAltarCells) {
  TTev_KDraw hq;
  hq.SetupHqMap(9601);
  // A gate keeps the passage behind it open even under another building.
  hq.Objects->AddToHq(1, 50, 50, 1, 6, 3);  // a wall: A 45..50, B 48..50
  hq.Objects->AddToHq(78, 50, 52, 1, 1, 1);
  hq.RebuildBlockMap();
  // The gate stands at (50, 52), yet it opens four cells on B 50 that the wall covers. Opening the
  // passage has to win over the wall's footprint when the map is rebuilt; cell 46 stays shut
  // because the passage is just four cells long, and the gate's own cell stays blocked.
  for (int32_t a = 47; a <= 50; ++a) EXPECT_FALSE(hq.IsCellBlocked(a, 50)) << a;
  EXPECT_TRUE(hq.IsCellBlocked(46, 50));
  EXPECT_TRUE(hq.IsCellBlocked(50, 52));

  // On the altar maps the floor is not freed; only the runs free cells.
  hq.Objects->ClearHq();
  // The tables are emptied before the new map is set up, so what is blocked below comes from the
  // altar map and not from the wall and the gate above.
  hq.SetupHqMap(9606);
  EXPECT_TRUE(hq.IsCellBlocked(20, 20));
  EXPECT_FALSE(hq.IsCellBlocked(74, 87));
  EXPECT_FALSE(hq.IsCellBlocked(148, 87));
  EXPECT_TRUE(hq.IsCellBlocked(149, 87)) << "the first run ends at 148";
  EXPECT_TRUE(hq.IsCellBlocked(85, 103)) << "a fixed obstacle";
  EXPECT_FALSE(hq.IsCellBlocked(70, 100)) << "peace-time cells are free without a fight";
  EXPECT_TRUE(hq.IsCellBlocked(68, 101));
}

// ---- templates and the picture cache ---------------------------------------------------

TEST(BuildingTemplates, MasksKeySwapDepthLiftAndRefusals) {
  TemplateRecord t;
  // The fields get different values, one of them negative, so that an exchange of two fields or a
  // lost sign shows in the checks after reading.
  t.Kind = 5;
  t.Value1 = 1234;
  t.Value2 = -9;
  t.ExtentA = 3;
  t.ExtentB = 2;
  t.Parts = {{443, 1, -1, 0}, {444, 0, 0, 0}, {201, 2, 2, 0}};
  // The second number of a picture record is its anchor kind and the fourth its depth lift. Record
  // 0 has anchor kind 2, unlike the other two, so the fallback for an unknown key can be told from
  // a real hit.
  const std::vector<PartPictureRecord> pictures = {{0, 2, 1, 4, 0}, {201, 1, 1, 10, 0}, {443, 0, 3, 1, 0}};
  // Template 0 is left without parts on purpose. It then takes 33 bytes, which fixes where
  // template 1 begins.
  std::vector<uint8_t> file = WriteTemplateFile({TemplateRecord{}, t}, kHomeTemplateStyle);
  // The five fields are stored masked.
  const size_t at = 2 + 8 + 33 + 0;
  EXPECT_EQ(file[at], 5 ^ scramble::kHomeTemplateMasks.Kind);
  BuildingTemplateFiles home(kHomeTemplateStyle);
  std::string error;
  ASSERT_TRUE(home.Load(WritePartPictureFile(pictures), file, error)) << error;
  TemplateRecord r;
  ASSERT_TRUE(home.ReadTemplate(1, r));
  EXPECT_EQ(r.Kind, 5);
  EXPECT_EQ(r.Value1, 1234);
  EXPECT_EQ(r.Value2, -9);
  EXPECT_EQ(r.ExtentA, 3);
  EXPECT_EQ(r.ExtentB, 2);
  ASSERT_EQ(r.Parts.size(), 3u);
  // Keys 443 and 444 change places when a home template is read: the part stored with 443 comes
  // back as 444 and the reverse. The part order and the offsets stay as stored, which the OffsetB
  // of -1 on the first part shows.
  EXPECT_EQ(r.Parts[0].PictureKey, 444);
  EXPECT_EQ(r.Parts[1].PictureKey, 443);
  EXPECT_EQ(r.Parts[0].OffsetB, -1);
  EXPECT_EQ(home.PartOf(201).DepthLift, 26) << "lifted by 16";
  EXPECT_EQ(home.PartOf(443).DepthLift, 1);
  EXPECT_EQ(home.PartOf(999).AnchorKind, 2) << "a missing key uses record 0";
  EXPECT_FALSE(home.ReadTemplate(2, r)) << "beyond the file";

  // The headquarters reads as stored and overrides kinds by number.
  BuildingTemplateFiles hq(kHqTemplateStyle);
  // The file needs at least 107 templates for number 106 to exist. The 110 copies are stored with
  // Kind 5, so the 1 and the 7 read below can only come from the override by number.
  std::vector<TemplateRecord> many(110, t);
  ASSERT_TRUE(hq.Load(WritePartPictureFile(pictures), WriteTemplateFile(many, kHqTemplateStyle), error));
  ASSERT_TRUE(hq.ReadTemplate(1, r));
  EXPECT_EQ(r.Parts[0].PictureKey, 443);
  EXPECT_EQ(hq.PartOf(201).DepthLift, 10) << "no lift at the headquarters";
  ASSERT_TRUE(hq.ReadTemplate(100, r));
  EXPECT_EQ(r.Kind, 1);
  ASSERT_TRUE(hq.ReadTemplate(106, r));
  EXPECT_EQ(r.Kind, 7);

  // Refused files keep nothing; a record cut short or with too many parts
  // is never read.
  const struct {
    const char* name;
    std::vector<uint8_t> parts, templates;
  } bad[] = {
      {"2002 part records", std::vector<uint8_t>(9 * 2002), file},
      {"1001 templates", {}, {0xE9, 0x03}},
      {"a length past the end", {}, {1, 0, 100, 0, 0, 0}},
      {"no count", {}, {}},
  };
  // A row damages one file or both: part records take 9 bytes, so 9 * 2002 bytes hold one more
  // than 2001; 0xE9 0x03 is 1001 with the low byte first; {1, 0, 100, 0, 0, 0} announces one
  // template of 100 bytes and then ends. A new reader per row makes sure that nothing loaded
  // earlier can answer ReadTemplate.
  for (const auto& c : bad) {
    BuildingTemplateFiles f(kHomeTemplateStyle);
    EXPECT_FALSE(f.Load(c.parts, c.templates, error)) << c.name;
    EXPECT_FALSE(f.ReadTemplate(0, r)) << c.name;
  }
  std::vector<uint8_t> cut = file;
  // Byte 6 is the low byte of the second length, after the count and the first length. The file is
  // then shortened to the new total, so the lengths agree with its size, Load accepts it, and the
  // refusal has to come from ReadTemplate. An empty picture file is accepted as well.
  cut[2 + 4] = 20;  // template 1 shorter than its head
  cut.resize(2 + 8 + 33 + 20);
  BuildingTemplateFiles f(kHomeTemplateStyle);
  ASSERT_TRUE(f.Load({}, cut, error)) << error;
  EXPECT_FALSE(f.ReadTemplate(1, r));
  std::vector<uint8_t> crowded = WriteTemplateFile({t}, kHomeTemplateStyle);
  // The number of parts is the last byte of the 33-byte head, at 2 for the count, 4 for the one
  // length and 32 into the record. Load does not look at it, so ReadTemplate must check it before
  // it reads the parts. The writer refuses 52 parts too, by throwing.
  crowded[2 + 4 + 32] = 52;  // 52 parts
  ASSERT_TRUE(f.Load({}, crowded, error));
  EXPECT_FALSE(f.ReadTemplate(0, r));
  EXPECT_THROW(WriteTemplateFile({TemplateRecord{.Parts = std::vector<TemplatePart>(52)}}, kHomeTemplateStyle),
               std::invalid_argument);
}

TEST(BuildingTemplates, PartPointsTintsAndOffsets) {
  LayoutGrid g;
  g.GridWidth = 960;
  g.GridHeight = 640;
  int32_t cx = 0, cy = 0;
  g.CellToPixel(10, 12, cx, cy);
  const struct {
    int32_t width, height, anchor, left;
  } cases[] = {{96, 40, 0, cx - 48}, {96, 40, 1, cx}, {96, 40, 2, cx}, {120, 40, 0, cx - 48 - 60}, {120, 40, 1, cx - 60}};
  // With anchor 1 or 2 a picture 96 wide starts at the cell's x, and anchor 0 moves it 48 to the
  // left. The picture 120 wide goes a further 60, half its width, to the left. In y the bottom
  // edge is placed 16 below the cell's point, so a height of 40 gives cy - 24.
  for (const auto& c : cases) {
    int32_t x = 0, y = 0;
    PartScreenPoint(g, 0, 0, 10, 12, c.width, c.height, c.anchor, 0, 0, x, y);
    EXPECT_EQ(x, c.left) << c.width << "/" << c.anchor;
    EXPECT_EQ(y, cy + 16 - c.height);
  }
  int32_t x = 0, y = 0;
  // The view position is subtracted and the part's own offset added: in y this is cy - 50 + 16 -
  // 40 - 5, which is cy - 79. A building therefore keeps its place on the map while the view
  // scrolls.
  PartScreenPoint(g, 100, 50, 10, 12, 96, 40, 1, 5, -5, x, y);
  EXPECT_EQ(x, cx - 100 + 5);
  EXPECT_EQ(y, cy - 50 + 16 - 40 - 5);
  // Values 1 and 8 share one tint and 9 has another; 0 means no tint, so it has to stay 0.
  EXPECT_EQ(BuildingTint(1), 0x5000);
  EXPECT_EQ(BuildingTint(8), 0x5000);
  EXPECT_EQ(BuildingTint(9), 0x0C80);
  EXPECT_EQ(BuildingTint(0), 0);
  int32_t dx = 0, dy = 0;
  HomePictureOffset(443, dx, dy);
  EXPECT_EQ(dx, -25);
  HomePictureOffset(113, dx, dy);
  EXPECT_EQ(dy, -20);
  HqPictureOffset(954, dx, dy);
  EXPECT_EQ(dx, -150);
  // The same variables are used again from the call before, where dx was left at -150. A picture
  // without an offset of its own must therefore write zero and not just leave the outputs alone.
  HomePictureOffset(500, dx, dy);
  EXPECT_EQ(dx, 0);
  // The picture name is a t followed by the key, padded with zeros to five digits.
  EXPECT_EQ(BuildingPictureCache::PictureName(443), "t00443");
  EXPECT_FALSE(TKTev_CachePic::MaySeeThrough(950));
  EXPECT_TRUE(TKTev_CachePic::MaySeeThrough(33));
}

// ---- groups ------------------------------------------------------------------------------

TEST(BuildingGroups, TablesAndLookUps) {
  const auto home = MakeFurnitureGroups();
  // GroupIndexOf takes a key from anywhere in a group and returns the row of the table, or -1 when
  // no group holds the key. The -1 must be caught before the result is used as an index.
  EXPECT_EQ(GroupIndexOf(home, 18), 4);
  EXPECT_EQ(std::string(home[4].Name), "收购摊");
  EXPECT_EQ(GroupIndexOf(home, 74), 18);
  EXPECT_EQ(GroupIndexOf(home, 78), -1);
  const auto inner = MakeInnerGroups();
  EXPECT_EQ(std::string(inner[20].Name), "圆椅") << "stored in GBK like the others";
  EXPECT_EQ(inner[34].FirstKey, 0);
  // An unused row has FirstKey 0, and so has an empty place in the object tables. A plain
  // comparison would find key 0 in such a row, so the look-up has to leave these rows out.
  EXPECT_EQ(GroupIndexOf(inner, 0), -1) << "unused rows hold nothing";
  EXPECT_EQ(MakeOuterGroups()[5].FirstKey, 78);
  EXPECT_EQ(MakeAltarGroups()[8].FirstKey, 1);
  // GroupStartOf returns the first key of the group and not its row: 7 belongs to the group that
  // starts at 5, and 74 to the one at 73. A key outside the groups gives 0.
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(7), 5);
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(74), 73);
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(76), 76);
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(78), 0);
}

// ---- the home engine ------------------------------------------------------------------------

class HomeLayoutTest : public ServiceMessageTest {
 protected:
  // The global pointers are saved before the engine is built, then pointed at objects this fixture
  // owns. The template check is an EXPECT because the ASSERT macros return from the function,
  // which a constructor does not allow.
  HomeLayoutTest() {
    savedLayout = HomeLayout;
    savedObjects = HomeObjects;
    layout = std::make_unique<TDOV_KDraw>();
    EXPECT_TRUE(databuilder::LoadHomeTemplates(layout->Templates));
    HomeLayout = layout.get();
    HouseState = &house;
    HomeWork = &work;
    Enter(23001);
  }
  // The house and work pointers are cleared because they refer to members that end with the
  // fixture. HomeLayout still points at the destroyed engine after the reset until the saved value
  // goes back, so nothing may use it between the two steps.
  ~HomeLayoutTest() override {
    HomeWork = nullptr;
    HouseState = nullptr;
    layout.reset();
    HomeLayout = savedLayout;
    HomeObjects = savedObjects;
  }
  // The map number has to agree in several places: the player's own map, the engine's grid and the
  // current slot of the object tables. Tests change houses through this method to keep them
  // together; where one sets MapNumber alone, it means to test just that.
  void Enter(int32_t map, uint8_t kind = 1) {
    Own().MapNumber = map;
    house.CurKind = kind;
    layout->SetupHomeMap(map);
    HomeObjects->CurrentSlot = map;
  }
  // Stock belongs to a group, so stocking one key also stocks the others of its group. The key
  // must be in a group, since the -1 for an unknown key would turn into a huge index here.
  void Stock(int32_t key, int16_t count) {
    layout->FurnitureGroups[static_cast<size_t>(GroupIndexOf(layout->FurnitureGroups, key))].Available = count;
  }
  void Hold(int32_t key) { layout->SelectTemplate(key); }
  // Occupied places are counted by their key and not read from EditCount, because removing a piece
  // leaves a hole in the middle of the table.
  int32_t EditObjects() const {
    int32_t n = 0;
    for (const PlacedObject& o : HomeObjects->EditTable) n += o.Key != 0 ? 1 : 0;
    return n;
  }

  std::unique_ptr<TDOV_KDraw> layout;
  TDOV_KDraw* savedLayout = nullptr;
  TDOV_KBuildingNPC* savedObjects = nullptr;
  Tqel_homeHandle house;
  TDOV_HomeWorkForm work;
};

TEST_F(HomeLayoutTest, SlotsAreKeyedByTheHouseMapAndMirrorSlotZero) {
  // 187/3 on 23001 fills that house's slot and slot 0.
  ASSERT_TRUE(Send(187, Bt(3) + Bt(1) + Bt(0) + Bt(1) + Bt(19) + Bt(19) + Bt(25) + Bt(23) + Bt(21)));
  // After its first three bytes the message carries triples of key, A and B: key 1 at (19, 19) and
  // key 25 at (23, 21). Both slots must hold the same two objects, since the house's own slot
  // keeps them and slot 0 is the copy in use.
  EXPECT_EQ(HomeObjects->Slot(23001).Count, 2);
  EXPECT_EQ(HomeObjects->Slot(0).Count, 2);
  EXPECT_EQ(HomeObjects->Slot(0).Objects[1].Key, 25);
  EXPECT_EQ(HomeObjects->Slot(23001).Objects[0].ExtentA, 2);
  // The message carries no extents; they come from the template. Key 1 has extent 2 in A, so its
  // footprint reaches from the anchor 19 back to 18.
  EXPECT_TRUE(layout->IsCellBlocked(18, 19)) << "the cabinet's footprint";
  EXPECT_FALSE(layout->IsCellBlocked(20, 22)) << "the floor";
  EXPECT_TRUE(layout->IsCellBlocked(10, 10)) << "outside the room";
  EXPECT_TRUE(HomeObjects->Modules[0].Clickable);
  // 23301 shares slot numbers with 23001 by the old rule, not any more.
  Enter(23301);
  ASSERT_TRUE(Send(187, Bt(3) + Bt(1) + Bt(0) + Bt(49) + Bt(20) + Bt(24)));
  // Slot 0 now shows the new house, while the slot of 23001 keeps its two objects. Loading a house
  // replaces slot 0 and leaves the slots of other houses alone.
  EXPECT_EQ(HomeObjects->Slot(23301).Count, 1);
  EXPECT_EQ(HomeObjects->Slot(23001).Count, 2);
  EXPECT_EQ(HomeObjects->Slot(0).Objects[0].Key, 49);
  // A full slot answers -1 (0 is a valid index).
  Enter(23003);
  for (int32_t i = 0; i < 120; ++i) ASSERT_EQ(HomeObjects->AddToHouse(57, 20, 20, 1, 1, 1), i);
  // Index 0 is a good answer for the first object, so callers have to compare with -1 and must not
  // treat the result as true or false.
  EXPECT_EQ(HomeObjects->AddToHouse(57, 20, 20, 1, 1, 1), -1);
  // Slot 0 as the current slot counts once.
  Own().MapNumber = 1000;
  HomeObjects->Slot(0) = {};
  // An added object normally goes into the current slot and into slot 0. On a map that is no house
  // both are the same slot, and writing twice would give a count of 2.
  HomeObjects->AddToHouse(57, 20, 20, 1, 1, 1);
  EXPECT_EQ(HomeObjects->Slot(0).Count, 1);
}

TEST_F(HomeLayoutTest, SnapshotsArePackedAndSavedLayoutsKeepBlocking) {
  Stock(1, 2);
  Stock(57, 2);
  Hold(1);
  layout->PlaceAt(19, 19);
  Hold(57);
  layout->PlaceAt(21, 21);
  layout->PlaceAt(22, 23);
  ASSERT_EQ(EditObjects(), 3);
  // Entries 0, 1 and 2 are in use; entry 1, the first chair, goes. Both chairs had been taken from
  // a stock of 2, so the group stood at 0 and returns to 1, and the table keeps a hole at entry 1.
  HomeObjects->RemoveFromEdit(1);
  EXPECT_EQ(layout->FurnitureGroups[14].Available, 1) << "the chair went back to its group";
  // The order matters: the edited table is saved to the house first, then the map is redrawn from
  // the house, and the snapshot is taken from the house as well. A snapshot before the save would
  // not show the edit.
  HomeObjects->SaveEditToHouse();
  HomeObjects->RedrawFromHouse();
  EXPECT_TRUE(layout->IsCellBlocked(22, 23)) << "a saved piece keeps blocking";
  HomeObjects->SnapshotHouse();
  EXPECT_EQ(HomeObjects->SnapshotCount, 2);
  // Entry 2 of the edit table becomes entry 1 of the snapshot, which its anchor of 22 proves, as
  // the removed chair had stood at 21.
  EXPECT_EQ(HomeObjects->SnapshotTable[1].Key, 57) << "the gap is closed";
  EXPECT_EQ(HomeObjects->SnapshotTable[1].AnchorA, 22);
}

TEST_F(HomeLayoutTest, TheEditTableHoldsAHundredAndTwenty) {
  // The same cell is used 120 times: AddToEdit looks for a free place in the table and does not
  // check the ground. Such checks belong to CanPlaceAt and PlaceAt.
  for (int32_t i = 0; i < 120; ++i) ASSERT_EQ(HomeObjects->AddToEdit(57, 20, 20, 1, 1, 1), i);
  EXPECT_EQ(HomeObjects->AddToEdit(57, 20, 20, 1, 1, 1), -1);
  EXPECT_EQ(LastNotice(), "布置物不能超过120件物品");
  EXPECT_EQ(HomeObjects->EditCount, 120);
  // Placing into the full table spends no stock.
  log.Notices.clear();
  Stock(57, 1);
  Hold(57);
  layout->PlaceAt(22, 22);
  EXPECT_EQ(LastNotice(), "布置物不能超过120件物品");
  EXPECT_EQ(layout->FurnitureGroups[14].Available, 1);
}

TEST_F(HomeLayoutTest, StallRulesStairsCarpetsAndStock) {
  Stock(17, 5);
  Hold(17);
  layout->PlaceAt(19, 19);
  EXPECT_EQ(layout->BuyStallCount, 1);
  // The second cell lies away from the first stall, so the refusal comes from the limit of one.
  // Stock is taken after the checks: it goes from 5 to 4 for the first stall and stays at 4 for
  // the second.
  layout->PlaceAt(22, 22);
  EXPECT_EQ(LastNotice(), "一楼收购摊只能布置一个");
  EXPECT_EQ(layout->BuyStallCount, 1);
  EXPECT_EQ(EditObjects(), 1);
  EXPECT_EQ(layout->FurnitureGroups[4].Available, 4) << "the refused stall took no stock";
  // Upstairs no buying stall at all.
  Enter(23002);
  Stock(17, 5);
  Hold(17);
  layout->PlaceAt(22, 22);
  EXPECT_EQ(LastNotice(), "二楼不能布置收购摊");
  // The count still includes the stall on the ground floor. Changing floors does not reset it, and
  // the refused attempt does not raise it.
  EXPECT_EQ(layout->BuyStallCount, 1);
  // Ground floor of a kind-1 house: no footprint on the stairs.
  Enter(23001);
  // The edit table is emptied so that the stall placed earlier cannot be the reason for a refusal
  // in the checks of the stairs.
  HomeObjects->EditTable = {};
  Stock(57, 9);
  Hold(57);
  EXPECT_FALSE(layout->CanPlaceAt(18, 25));
  EXPECT_FALSE(layout->CanPlaceAt(17, 24));
  EXPECT_TRUE(layout->CanPlaceAt(19, 25));
  EXPECT_FALSE(layout->CanPlaceAt(16, 20)) << "outside the place rectangle";
  // A carpet goes under a table; a second carpet there is refused silently.
  Stock(49, 1);
  // Two carpets are in stock and one is left after the first, so the silent refusal of the second
  // comes from the carpet already there and not from an empty group.
  Stock(69, 2);
  Hold(49);
  layout->PlaceAt(21, 22);
  Hold(69);
  layout->PlaceAt(22, 23);
  EXPECT_EQ(EditObjects(), 2);
  log.Notices.clear();
  layout->PlaceAt(22, 23);
  EXPECT_EQ(EditObjects(), 2);
  EXPECT_TRUE(log.Notices.empty());
  // Block kind 0 means the carpet closes no cells, which is why it can share the ground with a
  // table.
  EXPECT_EQ(HomeObjects->EditTable[1].BlockKind, 0);
  // Dragging over free cells places until the stock runs out, then the
  // template in hand is dropped.
  Stock(57, 2);
  Hold(57);
  // Four cells are tried with a stock of 2: B 19 and 20 get a chair, and the tries at 21 and 22 do
  // nothing. Together with the table and the carpet that makes 4 objects.
  for (int32_t b = 19; b <= 22; ++b) layout->PlaceAt(23, b);
  EXPECT_EQ(EditObjects(), 4);
  EXPECT_EQ(layout->CurrentTemplate, 0);
}

TEST_F(HomeLayoutTest, PickingUpSkipsFurnitureHoldingItems) {
  Stock(33, 1);
  Stock(69, 1);
  Hold(33);
  layout->PlaceAt(21, 22);  // the cabinet: entry 0
  Hold(69);
  layout->PlaceAt(22, 23);  // the carpet under it: entry 1
  // The lock names key, A and B of one piece, so it holds for this cabinet at this spot and not
  // for others of its kind.
  work.LockedFurniture = {{33, 21, 22}};
  // The cell belongs to both footprints. DeleteAt reports the locked cabinet and must then go on
  // to the next piece; stopping at the first hit would leave the carpet in place.
  layout->DeleteAt(21, 22);
  EXPECT_EQ(log.Notices[log.Notices.size() - 1].Text, "此家俱内尚有物品,不能删除");
  EXPECT_EQ(EditObjects(), 1) << "the carpet was deleted";
  Hold(69);
  Stock(69, 1);
  layout->PlaceAt(22, 23);
  log.Notices.clear();
  // Picking up follows the same rule with its own notice: the cabinet is skipped, the carpet
  // leaves the table and becomes the template in hand, and the work window changes to mode 3.
  // Without this the player could not reach a carpet under a locked cabinet.
  layout->PickUpAt(21, 22);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "此家俱内尚有物品,不能编辑");
  EXPECT_EQ(work.Mode, 3);
  EXPECT_EQ(layout->CurrentTemplate, 69) << "the carpet is in hand";
  EXPECT_EQ(EditObjects(), 1);
}

TEST_F(HomeLayoutTest, SendLayoutAndTheBuildRequest) {
  // Whatever the fixture's setup queued is thrown away first, so the counts of sent messages below
  // start from nothing.
  Drain();
  layout->SendLayout();
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // An empty layout is still sent, as the bare head 157 and 2. Placed pieces follow it as key, A
  // and B, without extents or states.
  EXPECT_EQ(sent[0], Bt(157) + Bt(2));
  Stock(1, 1);
  Hold(1);
  layout->PlaceAt(19, 19);
  layout->SendLayout();
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(157) + Bt(2) + Bt(1) + Bt(19) + Bt(19));

  TDOV_KDraw::RequestBuildMode(3);
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bt(157) + Bt(1));
  // Requests can end in three ways: argument 3 in a house is sent, argument 23 is dropped without
  // a word, and away from the house the player gets a notice and nothing is sent.
  TDOV_KDraw::RequestBuildMode(23);
  EXPECT_TRUE(Drain().empty());
  Own().MapNumber = 21000;
  TDOV_KDraw::RequestBuildMode(3);
  EXPECT_EQ(LastNotice(), "需在家中才能布置");
  EXPECT_TRUE(Drain().empty());
}

// Clicks on placed furniture: the cabinet's contents whoever clicks, the
// bed's rest asked of the keeper and requested by a visitor; the game's
// helper characters touch nothing.
TEST_F(HomeLayoutTest, ClickingFurnitureAsKeeperAndVisitor) {
  Tgk_OKCancelForm confirm;
  Tgk_OKCancelForm* savedBox = SharedConfirmBox;
  // The shared pointer refers to a local object until the end of the test. The checks in between
  // are EXPECTs, since an ASSERT would return before the pointer is put back.
  SharedConfirmBox = &confirm;
  // Entries 0..3: a bed, two chairs, a cabinet; then a buying stall, a
  // selling stall and the game board.
  for (const auto& [key, a, b] : {std::array{25, 19, 19}, {57, 21, 19}, {58, 22, 19}, {1, 19, 22},
                                  {17, 23, 23}, {21, 21, 25}, {77, 17, 25}})
    HomeObjects->PlaceObject(static_cast<uint8_t>(key), static_cast<uint8_t>(a), static_cast<uint8_t>(b));
  // A click returns what it sent and empties the queue, so a later Drain shows just what the
  // buttons of the question box sent. The module index is the same as the entry in the object
  // table.
  const auto click = [&](uint16_t index) {
    TDOV_NPCModule& m = HomeObjects->Modules[index];
    m.Click();
    return Drain();
  };
  const int32_t savedId = Own().Id;
  const int32_t own = 5001;
  Own().Id = own;
  house.CurOwnerId = own + 1;  // a visitor
  house.CurRenterId = 0;
  // The entry is sent counted from one: entry 3 goes out as 4.
  EXPECT_EQ(click(3), std::vector<std::string>{Bt(157) + Bt(5) + Bt(4)}) << "the cabinet, entry 3";
  EXPECT_EQ(click(0), std::vector<std::string>{Bt(158) + Bt(34)}) << "a visitor asks for rest";
  EXPECT_TRUE(confirm.Question.empty());
  EXPECT_EQ(click(4), std::vector<std::string>{Bt(158) + Bt(16)});
  EXPECT_EQ(click(5), std::vector<std::string>{Bt(158) + Bt(20)});
  EXPECT_EQ(house.InputMode, 0) << "a visitor sets no selling price";
  EXPECT_EQ(click(6), std::vector<std::string>{Bt(158) + Bt(33)});
  EXPECT_TRUE(click(1).empty()) << "a chair does nothing";

  // Keeping the house is decided by the tenant as well as by the owner: the owner's id still
  // belongs to someone else here, and the player counts as the keeper through CurRenterId.
  house.CurRenterId = own;  // the tenant keeps the house
  EXPECT_TRUE(house.OwnIsKeeper());
  // For the keeper the bed's click sends nothing itself. It opens the question, and the message
  // 158 with 35, not the visitor's 34, goes out when OK is pressed.
  EXPECT_TRUE(click(0).empty());
  EXPECT_EQ(confirm.Question, "是否要休息？");
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(35)});
  confirm.Question.clear();
  click(0);
  confirm.CancelClick();
  EXPECT_TRUE(Drain().empty()) << "cancel sends nothing";
  // Visitor and keeper send the same message for the selling stall; the difference is local, since
  // for the keeper InputMode also becomes 5.
  EXPECT_EQ(click(5), std::vector<std::string>{Bt(158) + Bt(20)});
  EXPECT_EQ(house.InputMode, 5) << "the keeper's selling stall asks for prices";

  // The owner and the tenant are unchanged, so the empty answer comes from the player's own id of
  // 100. The check has to come before the furniture is looked at, as a cabinet otherwise answers
  // everybody.
  Own().Id = 100;
  EXPECT_TRUE(click(3).empty()) << "a helper character touches nothing";
  Own().Id = savedId;
  SharedConfirmBox = savedBox;
}

TEST_F(HomeLayoutTest, LabelsOfFurnitureByKey) {
  const FurnitureGroupTable groups = MakeFurnitureGroups();
  const struct {
    int32_t key, group, dx, dy;
  } cases[] = {{1, 0, 80, 100}, {4, 0, 0, 100},  {12, 2, -10, 110}, {22, 5, 20, 110},  {52, 12, 15, 65},
               {65, 16, 0, 100}, {67, 16, 30, 100}, {68, 16, 0, 100}, {73, 18, 0, 100}, {77, 21, 24, 58}};
  for (const auto& c : cases) {
    // The name comes from the key's group but the offsets belong to the key: 65 and 67 share group
    // 16 and its name, yet their Dx is 0 and 30. A key without a group gives an empty name, which
    // callers can use as the sign that there is no label.
    const HomeObjectLabel l = HomeObjectLabelOf(c.key);
    EXPECT_EQ(l.Name, groups[static_cast<size_t>(c.group)].Name) << c.key;
    EXPECT_EQ(l.Dx, c.dx) << c.key;
    EXPECT_EQ(l.Dy, c.dy) << c.key;
  }
  for (int32_t key : {0, 78, 200}) EXPECT_TRUE(HomeObjectLabelOf(key).Name.empty()) << key;
}

TEST_F(HomeLayoutTest, WalkingCellsOfTheStairs) {
  // 24xxx odd with r < 25, style 4: the door closed keeps (11, 20) and
  // (11, 19) blocked, the other ten stair cells free.
  layout->InteriorStyle = 4;
  layout->LoadedMap = 24001;
  layout->FloorRect = {18, 19, 27, 29};
  layout->UpperDoorState = 2;
  layout->RebuildBlockMap();
  EXPECT_TRUE(layout->IsCellBlocked(11, 20));
  EXPECT_TRUE(layout->IsCellBlocked(11, 19));
  EXPECT_FALSE(layout->IsCellBlocked(12, 21));
  EXPECT_FALSE(layout->IsCellBlocked(17, 26));
  EXPECT_TRUE(layout->IsCellBlocked(18, 25)) << "set by the stairs";
  layout->UpperDoorState = 1;
  layout->RebuildBlockMap();
  EXPECT_FALSE(layout->IsCellBlocked(11, 19));
}

TEST_F(HomeLayoutTest, TheCacheReloadsInTurnAndSortsLayers) {
  BuildingPictureCache& cache = *layout->Cache;
  // The cache has 50 slots, which are filled in order and then used again from the start, so load
  // 51 lands in slot 0 and pushes out key 1. Asking for 51 again is a hit and leaves Loads alone,
  // while asking for 1 loads it anew.
  for (uint16_t k = 1; k <= 51; ++k) cache.GetSlot(k);
  EXPECT_EQ(cache.Loads, 51);
  EXPECT_EQ(cache.Slots[0].Key, 51) << "the 51st replaced the oldest load";
  EXPECT_EQ(cache.GetSlot(51), 0);
  EXPECT_EQ(cache.Loads, 51);
  cache.GetSlot(1);
  EXPECT_EQ(cache.Loads, 52);
  EXPECT_EQ(cache.PictureOf(0), nullptr) << "a picture found nowhere leaves its slot empty";
  // The entries are added out of order. The last argument is the object number: object 1 at (19,
  // 19) comes second but has to stand first in the layer, because drawing in rising SortY lets
  // nearer pieces cover those behind them.
  layout->AddLayerEntry(501, 20, 20, 1, 0);
  layout->AddLayerEntry(502, 19, 19, 1, 1);
  layout->AddLayerEntry(503, 21, 19, 1, 2);
  ASSERT_EQ(layout->StandLayer.size(), 3u);
  EXPECT_EQ(layout->StandLayer[0].Object, 1);
  EXPECT_LE(layout->StandLayer[1].SortY, layout->StandLayer[2].SortY);
}

}  // namespace

// ---- the headquarters tables and engine -------------------------------------------------------

namespace {

class HqLayoutTest : public ServiceMessageTest {
 protected:
  HqLayoutTest() {
    savedLayout = HqLayout;
    layout = std::make_unique<TTev_KDraw>();
    EXPECT_TRUE(databuilder::LoadHqTemplates(layout->Templates));
    HqLayout = layout.get();
    HqWork = &work;
  }
  // CurrentFight is cleared here as well as in the tests, since a failed ASSERT can leave it
  // pointing at a fight that lived on the test's stack. HqLayout gets its saved value back before
  // the engine is destroyed.
  ~HqLayoutTest() override {
    HqWork = nullptr;
    CurrentFight = nullptr;
    HqLayout = savedLayout;
    layout.reset();
  }
  void Enter(int32_t map) {
    Own().MapNumber = map;
    layout->SetupHqMap(map);
  }
  // The group is found by its first key, so a key from the middle of a group changes nothing;
  // GroupStartOf gives the right one. MapGroups depends on the map, so Enter has to come first.
  void Stock(int32_t groupStart, int16_t count) {
    for (TemplateGroup& g : layout->MapGroups())
      if (g.FirstKey == groupStart) g.Available = count;
  }
  // Empty places are left out and the order is kept, so two layouts compare equal even if one of
  // them has holes. Use the table itself where the place number matters.
  static std::vector<std::array<int32_t, 3>> Keys(const TTev_KBuildingNPC::Layout& t) {
    std::vector<std::array<int32_t, 3>> out;
    for (const PlacedObject& o : t)
      if (o.Key != 0) out.push_back({o.Key, o.AnchorA, o.AnchorB});
    return out;
  }
  int32_t EditObjects() const {
    int32_t n = 0;
    for (const PlacedObject& o : HqObjects->EditTable) n += o.Key != 0 ? 1 : 0;
    return n;
  }

  std::unique_ptr<TTev_KDraw> layout;
  TTev_KDraw* savedLayout = nullptr;
  TTev_ZoneWorkForm work;
};

using Triples = std::vector<std::array<int32_t, 3>>;

TEST_F(HqLayoutTest, SlotsItemIdsAndHeights) {
  const struct {
    int32_t map, slot;
  } slots[] = {{9601, 2}, {9701, 3}, {9613, 26}, {9713, 27}, {9714, -1}, {9650, -1}, {1000, 0}, {23001, 0}};
  // The slot is twice the last two digits of the map, plus one for the 97xx maps: 9613 gives 26
  // and 9713 gives 27. Numbers from 14 on give -1, which must not be used as an index, and maps
  // outside a headquarters give slot 0.
  for (const auto& c : slots) EXPECT_EQ(TTev_KBuildingNPC::SlotOfMap(c.map), c.slot) << c.map;
  // In a headquarters battle the slot follows the battle number; from 14 on
  // it lies outside the tables, so the battle draws nothing of it.
  TBX_Fight fight;
  fight.BattleKind = 11;
  CurrentFight = &fight;
  for (const auto& [number, slot] : {std::pair{9601, 2}, {9613, 26}, {9614, -1}, {9699, -1}}) {
    fight.BattleNumber = number;
    EXPECT_EQ(TTev_KBuildingNPC::CurrentHqSlot(), slot) << number;
  }
  CurrentFight = nullptr;
  const struct {
    int32_t key;
    uint16_t item;
    int32_t height;
  } keys[] = {{1, 45001, 6},   {35, 45004, 0},  {91, 45012, 0},  {13, 45007, 12}, {80, 45017, 1},
              {95, 44005, 7},  {96, 44006, 8},  {103, 45023, 0}, {104, 45024, 0}, {156, 45029, 0},
              {162, 41393, 7}, {160, 41391, 8}, {86, 0, 1},      {163, 0, 0},     {0, 0, 0}};
  // Item and height are looked up separately. Key 86 has no item but a height of 1, so an item of
  // 0 does not mean that the height is 0 too.
  for (const auto& c : keys) {
    EXPECT_EQ(TTev_KBuildingNPC::ItemIdOfKey(c.key), c.item) << c.key;
    EXPECT_EQ(TTev_KBuildingNPC::HeightOfKey(c.key), c.height) << c.key;
  }
  EXPECT_NE(HqObjects->ModuleOfKey(161), nullptr);
  EXPECT_EQ(HqObjects->ModuleOfKey(161)->Key, 161);
  // Some keys have no module, so the pointer has to be tested before use.
  EXPECT_EQ(HqObjects->ModuleOfKey(36), nullptr);
}

TEST_F(HqLayoutTest, TheLayoutMessageAddsRowsAndTheGuardian) {
  Enter(9601);
  ASSERT_TRUE(Send(180, Bt(8) + Bt(12) + Bt(50) + Bt(60) + Bt(42) + Bt(70) + Bt(70)));
  Triples want{{12, 50, 60}, {42, 70, 70}};
  // Two pieces come from the message, eight of key 42 at A 90 for B 45 to 80 in steps of 5 are
  // added, and the statue closes the list. That makes 11, with the statue at index 10.
  for (int32_t b = 45; b <= 80; b += 5) want.push_back({42, 90, b});
  want.push_back({93, 32, 64});
  EXPECT_EQ(Keys(HqObjects->HqSlots[2]), want);
  EXPECT_EQ(Keys(HqObjects->HqSlots[0]), want);
  EXPECT_EQ(HqObjects->HqCounts[2], 11);
  EXPECT_EQ(HqObjects->HqCounts[0], 11);
  const PlacedObject& tower = HqObjects->HqSlots[2][0];
  EXPECT_EQ(tower.ItemId, 45006);
  EXPECT_EQ(tower.HeightRows, 9);
  // The statue stands on its fixed square in the loaded layout only.
  EXPECT_EQ(HqObjects->HqSlots[0][10].ExtentA, 3);
  EXPECT_EQ(HqObjects->HqSlots[0][10].ExtentB, 2);
  EXPECT_EQ(HqObjects->HqSlots[2][10].ExtentA, 1);
  EXPECT_TRUE(layout->IsCellBlocked(50, 60));
  EXPECT_FALSE(layout->IsCellBlocked(51, 60));
  layout->FindObjectsInLayout(32, 64);
  EXPECT_EQ(layout->HitList, (std::vector<int32_t>{10}));
  // With extents of 3 and 2 the statue covers A 30 to 32 and B 63 to 64, so this far corner still
  // finds it. In the stored slot, where its extents are 1, it would not.
  layout->FindObjectsInLayout(30, 63);
  EXPECT_EQ(layout->HitList, (std::vector<int32_t>{10})) << "the statue's square in slot 0";

  // In a battle on that map only the guardian is added.
  TBX_Fight fight;
  fight.BattleKind = 12;
  fight.BattleNumber = 9601;
  CurrentFight = &fight;
  ASSERT_TRUE(Send(180, Bt(8) + Bt(12) + Bt(50) + Bt(60)));
  EXPECT_EQ(Keys(HqObjects->HqSlots[2]), (Triples{{12, 50, 60}, {93, 32, 64}}));
  // A state reported in a battle has to reach the loaded layout and the stored slot alike,
  // otherwise the two would disagree after the next redraw.
  HqObjects->SetObjectState(1, 2);
  EXPECT_EQ(HqObjects->HqSlots[0][1].State, 2);
  EXPECT_EQ(HqObjects->HqSlots[2][1].State, 2);
  CurrentFight = nullptr;

  // A cut-off triple drops the message before anything changes.
  Enter(9601);
  EXPECT_FALSE(Send(180, Bt(8) + Bt(12) + Bt(50)));
  EXPECT_EQ(Keys(HqObjects->HqSlots[2]).front(), (std::array<int32_t, 3>{12, 50, 60}));
  // Entering again does not add the structures twice, on the altar maps
  // neither, where the statue is not the last piece.
  EXPECT_EQ(HqObjects->HqCounts[2], 2);
  // The layout left over from the battle holds its statue but not the row of 42, and entering the
  // map again added neither, hence the count of 2. On 9606, which uses slot 12, the second entry
  // must likewise keep the 14 pieces.
  Enter(9606);
  const int32_t altarCount = HqObjects->HqCounts[12];
  EXPECT_EQ(altarCount, 6 + 8) << "the 9606 structures and its row of 42";
  Enter(9606);
  EXPECT_EQ(HqObjects->HqCounts[12], altarCount);
  // A stored slot copied over slot 0 for a battle.
  HqObjects->StoredSlot(4) = TTev_KBuildingNPC::Layout(TTev_KBuildingNPC::MaxObjects);
  HqObjects->StoredSlot(4)[3].Key = 44;
  HqObjects->LoadHqCopy(4);
  EXPECT_EQ(Keys(HqObjects->HqSlots[0]), (Triples{{44, 0, 0}}));
  EXPECT_EQ(HqObjects->LoadedSpan(), 4);
}

// The span a battle copies is kept as places are filled and cleared; after
// every step it must equal one past the last keyed place of slot 0.
TEST_F(HqLayoutTest, TheLoadedSpanFollowsFillsAndClears) {
  Own().MapNumber = 1000;  // slot 0 is then the current slot
  TTev_KBuildingNPC& hq = *HqObjects;
  // This is the plain way to find the span, searching backwards for the last keyed place. It is
  // the yardstick for the value that the table keeps up to date itself.
  const auto scanned = [&hq] {
    const TTev_KBuildingNPC::Layout& loaded = hq.HqSlots[0];
    for (size_t i = loaded.size(); i > 0; --i)
      if (loaded[i - 1].Key != 0) return static_cast<int32_t>(i);
    return 0;
  };
  const auto add = [&hq] { return hq.AddToHq(12, 50, 60, 0, 1, 1); };
  // The steps share one table and run in order, so a row starts from what the one before left
  // behind. A new row in the middle changes the spans expected after it.
  const struct {
    const char* what;
    std::function<void()> step;
    int32_t span;
  } steps[] = {
      {"nothing loaded", [] {}, 0},
      {"one object", [&] { add(); }, 1},
      {"two more", [&] { add(); add(); }, 3},
      {"the last one cleared", [&] { hq.LoadedPlace(2).Key = 0; }, 2},
      {"a state written", [&] { hq.LoadedPlace(1).State = 2; }, 2},
      {"the state a battle reports", [&] { hq.SetObjectState(1499, 3); }, 2},
      {"the last place of all", [&] { hq.LoadedPlace(1499).Key = 5; }, 1500},
      {"it and the one below cleared together",
       [&] { hq.LoadedPlace(1499) = PlacedObject{}; hq.LoadedPlace(1).Key = 0; }, 1},
      {"the hole filled first", [&] { add(); }, 2},
      {"a stored layout copied",
       [&] {
         // Keys at 0 and 700 give a span of 701. The next row clears 700 and adds an object, which
         // takes the first hole, place 1, so the span must fall back across the long gap to 2.
         auto& stored = hq.StoredSlot(5);
         stored[0].Key = 44;
         stored[700].Key = 45;
         hq.LoadHqCopy(5);
       },
       701},
      {"a place of the copy cleared and one filled below", [&] { hq.LoadedPlace(700).Key = 0; add(); }, 2},
      {"an empty stored layout copied", [&] { hq.LoadHqCopy(6); }, 0},
      {"filled again", [&] { hq.LoadedPlace(900).Key = 7; add(); }, 901},
      {"cleared", [&] { hq.ClearHq(); }, 0},
      {"filled after the clear", [&] { add(); }, 1},
  };
  for (const auto& c : steps) {
    c.step();
    // Both values are checked, because the kept span could otherwise agree with the table of
    // expectations while the places say something else. Writing a state must not move it, not even
    // at place 1499, which has no key.
    EXPECT_EQ(hq.LoadedSpan(), c.span) << c.what;
    EXPECT_EQ(scanned(), c.span) << c.what;
  }
  // The stored slots give direct access to their places, which the kept span would not notice in
  // slot 0. That slot is therefore refused here, and changes go through LoadedPlace, which takes 0
  // to MaxObjects - 1.
  EXPECT_THROW(hq.StoredSlot(0), std::out_of_range) << "slot 0 keeps its span only through LoadedPlace";
  EXPECT_THROW(hq.LoadedPlace(TTev_KBuildingNPC::MaxObjects), std::out_of_range);
}

TEST_F(HqLayoutTest, SavedLayoutsLeaveOutWhatTheClientAdds) {
  const struct {
    int32_t map;
    Triples edit;
    Triples sent;
  } cases[] = {
      {9610, {{96, 83, 101}, {42, 70, 70}, {120, 80, 80}, {154, 84, 108}, {100, 99, 99}}, {{100, 99, 99}}},
      {9601, {{42, 90, 45}, {42, 70, 70}, {93, 32, 64}, {120, 80, 80}}, {{42, 70, 70}, {120, 80, 80}}},
  };
  // What is left out depends on map and place: key 120 is dropped on 9610 but sent from 9601, and
  // key 42 on 9601 is dropped at (90, 45), where the client adds one itself, but sent from (70,
  // 70). Sending the added pieces would double them on the next load.
  for (const auto& c : cases) {
    Own().MapNumber = c.map;
    std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
    for (const auto& t : c.edit) HqObjects->AddToEdit(t[0], t[1], t[2], 1, 1, 1);
    SendHqLayout();
    // The map number goes out with its low byte first: 9601 is 0x2581 and is sent as 0x81, 0x25.
    std::string want = Bt(147) + Bt(5) + Bt(c.map & 0xFF) + Bt(c.map >> 8);
    for (const auto& t : c.sent) want += Bt(t[0]) + Bt(t[1]) + Bt(t[2]);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u) << c.map;
    EXPECT_EQ(sent[0], want) << c.map;
  }
  // The build request: on a headquarters map the map number, elsewhere the
  // notice; a refused layout asks again.
  Own().MapNumber = 9701;
  RequestHqBuildMode();
  ASSERT_TRUE(Send(180, Bt(6) + Bt(2)));
  const auto sent = Drain();
  // One request comes from the call and the second is the automatic repeat after the refusal 180,
  // 6, 2, so the two messages are identical.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Bt(147) + Bt(4) + Bt(0xE5) + Bt(0x25));
  EXPECT_EQ(sent[1], sent[0]);
  Own().MapNumber = 1000;
  RequestHqBuildMode();
  EXPECT_EQ(LastNotice(), "在总坛内才能布置");
  EXPECT_TRUE(Drain().empty());
}

TEST_F(HqLayoutTest, GroupLimitsAltarLimitsAndTheGuardianSquare) {
  const struct {
    int32_t map, key, placed, a, b;
    const char* notice;
  } limits[] = {{9601, 1, 50, 40, 70, "石柱布置数量已达上限"},
                {9606, 99, 80, 100, 87, "木柱布置数量已达上限"},
                {9606, 100, 30, 100, 87, "箭塔布置数量已达上限"},
                {9606, 103, 15, 100, 87, "毒气柱布置数量已达上限"}};
  for (const auto& c : limits) {
    Enter(c.map);
    // Filling keeps the table at its full size and just empties the places.
    std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
    // All but one of the allowed pieces are put straight into the table on one cell, past the
    // checks of PlaceAt. With a limit of 50 that is 49, so the first PlaceAt reaches the limit and
    // the second one has to be refused.
    for (int32_t i = 0; i < c.placed - 1; ++i) HqObjects->AddToEdit(c.key, 1, 1, 1, 1, 1);
    Stock(layout->GroupStartOf(c.key), 5);
    layout->SelectTemplate(c.key);
    layout->PlaceAt(c.a, c.b);
    ASSERT_EQ(EditObjects(), c.placed) << c.key << ": the last one below the limit is placed";
    layout->SelectTemplate(c.key);
    // A neighbouring cell is used so that the piece just placed is not in the way, and the notice
    // confirms that the limit was the reason.
    layout->PlaceAt(c.a + 1, c.b);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(EditObjects(), c.placed) << c.key;
  }
  // 9606: anchors above A 148 are refused even on a free cell.
  Enter(9606);
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  Stock(99, 5);
  // Both cells are freed by hand, so the refusal at A 149 can only come from the limit of 148 and
  // not from the block map.
  layout->SetCellBlocked(149, 90, 0);
  layout->SetCellBlocked(148, 90, 0);
  layout->SelectTemplate(99);
  layout->PlaceAt(149, 90);
  EXPECT_EQ(EditObjects(), 0);
  layout->PlaceAt(148, 90);
  EXPECT_EQ(EditObjects(), 1);
  ASSERT_TRUE(layout->IsCellBlocked(85, 103));
  layout->PlaceAt(85, 103);
  EXPECT_EQ(EditObjects(), 1) << "a blocked cell";

  // With a guardian statue in the table its square stays clear.
  Enter(9601);
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  HqObjects->AddToEdit(95, 32, 64, 1, 1, 1);
  Stock(12, 5);
  layout->SelectTemplate(12);
  // Around the statue at (32, 64) the corners (30, 62) and (33, 65) are refused and (34, 66) is
  // free, so the protected square is larger than the statue's own footprint. Once the table is
  // emptied the first corner is free, which shows that the rule follows the statue in the edit
  // table.
  EXPECT_FALSE(layout->CanPlaceAt(30, 62));
  EXPECT_FALSE(layout->CanPlaceAt(33, 66 - 1));
  EXPECT_TRUE(layout->CanPlaceAt(34, 66));
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  EXPECT_TRUE(layout->CanPlaceAt(30, 62));
  // No stock: the hand is emptied and nothing placed.
  Stock(12, 0);
  layout->PlaceAt(40, 60);
  EXPECT_EQ(EditObjects(), 0);
  EXPECT_EQ(layout->CurrentTemplate, 0);
}

TEST_F(HqLayoutTest, TheEditTableTakesFourteenHundredAndUndoes) {
  Enter(9701);
  for (int32_t i = 0; i < TTev_KBuildingNPC::MaxPlaced; ++i) ASSERT_EQ(HqObjects->AddToEdit(44, 70, 70, 1, 1, 1), i);
  EXPECT_EQ(HqObjects->AddToEdit(44, 70, 70, 1, 1, 1), -1);
  EXPECT_EQ(LastNotice(), "布置物不能超过1400个物品");
  std::fill(HqObjects->EditTable.begin(), HqObjects->EditTable.end(), PlacedObject{});
  // The count is reset along with the places, because the limit check above left it at its
  // maximum.
  HqObjects->EditCount = 0;

  // A stored layout becomes the edit table; a deleted piece goes back to its
  // group; boxes and statues cannot be picked up; undo brings the copy back.
  ASSERT_TRUE(Send(180, Bt(8) + Bt(44) + Bt(70) + Bt(70) + Bt(72) + Bt(75) + Bt(75)));
  HqObjects->LoadEditFromHq();
  EXPECT_EQ(Keys(HqObjects->EditTable), (Triples{{44, 70, 70}, {72, 75, 75}}));
  EXPECT_EQ(HqObjects->EditCount, 2);
  // The copy has to be made before the first change, since SwapWithBackup can only bring back what
  // was saved here.
  BackupHqLayout();
  Stock(44, 0);
  layout->DeleteAt(70, 70);
  EXPECT_EQ(Keys(HqObjects->EditTable), (Triples{{72, 75, 75}}));
  EXPECT_EQ(layout->InnerGroups[static_cast<size_t>(GroupIndexOf(layout->InnerGroups, 44))].Available, 1);
  // Key 72 is one of the boxes, so it stays in the table and the hand stays empty. The later
  // pick-up of key 44 works and sets mode 3.
  layout->PickUpAt(75, 75);
  EXPECT_EQ(Keys(HqObjects->EditTable), (Triples{{72, 75, 75}}));
  layout->SwapWithBackup();
  EXPECT_EQ(Keys(HqObjects->EditTable), (Triples{{44, 70, 70}, {72, 75, 75}}));
  layout->PickUpAt(70, 70);
  EXPECT_EQ(work.Mode, 3);
  EXPECT_EQ(layout->CurrentTemplate, 44);
}

}  // namespace

namespace {

TEST(HqDrawing, DamagedPicturesByItemAndState) {
  const struct {
    uint16_t item;
    uint8_t state;
    uint16_t p, picture;
    int32_t right, down;
  } cases[] = {
      {45023, 3, 356, 359, 0, 0},  {45023, 3, 359, 0, 0, 0},    {45023, 4, 358, 364, 0, 0},
      {45023, 4, 361, 364, 0, 0},  {45024, 4, 368, 371, 0, 0},  {45025, 3, 305, 312, 0, 0},
      {45025, 3, 309, 316, 48, 0}, {45025, 4, 309, 323, 48, 16}, {45025, 4, 310, 324, 48, 0},
      {45025, 4, 311, 325, 0, 0},  {45025, 4, 316, 323, 48, 0}, {45025, 4, 312, 319, 0, 0},
      {45026, 4, 331, 336, 0, 0},  {45027, 3, 345, 350, 0, 0},  {45028, 4, 36, 39, 0, 0},
      {45028, 3, 21, 0, 0, 0},     {45029, 3, 42, 45, 0, 0},    {45029, 4, 42, 0, 0, 0},
      {45029, 4, 27, 0, 0, 0},     {45001, 3, 1, 0, 0, 0},      {45023, 2, 356, 0, 0, 0},
  };
  // A picture of 0 means that there is no replacement, as for state 2 or an item without damaged
  // pictures. The tables also continue from the first damage stage: 309 becomes 316 in state 3,
  // and in state 4 both 309 and 316 lead to 323, though with a different shift down.
  for (const auto& c : cases) {
    const TTev_KDraw::DamagedDraw d = TTev_KDraw::DamagedPicture(c.item, c.state, c.p);
    // The state is a uint8_t, which a stream would print as a character, so it is widened to int
    // for the message.
    EXPECT_EQ(d.Picture, c.picture) << c.item << " state " << int{c.state} << " p " << c.p;
    EXPECT_EQ(d.Right, c.right) << c.item << " p " << c.p;
    EXPECT_EQ(d.Down, c.down) << c.item << " p " << c.p;
  }
}

TEST_F(HqLayoutTest, TheSceneListsStandingEntriesNearTheView) {
  Enter(9601);
  HqObjects->PlaceObject(1, 40, 40);
  HqObjects->PlaceObject(1, 250, 250);
  // PlaceObject fills the tables, and the layers that DrawScene reads are built by this redraw.
  HqObjects->RedrawFromHq();
  ASSERT_GE(layout->StandLayer.size(), 2u);
  int32_t x = 0, y = 0;
  layout->CellToPixel(40, 40, x, y);
  std::vector<int32_t> out;
  // The view is given by its top left corner, so subtracting 400 and 300 puts cell (40, 40) well
  // inside it. The result holds indices into StandLayer, not object numbers.
  layout->DrawScene(x - 400, y - 300, out);
  std::vector<std::pair<int32_t, int32_t>> cells;
  for (int32_t i : out)
    cells.emplace_back(layout->StandLayer[static_cast<size_t>(i)].CellA, layout->StandLayer[static_cast<size_t>(i)].CellB);
  EXPECT_NE(std::find(cells.begin(), cells.end(), std::pair{40, 40}), cells.end());
  EXPECT_EQ(std::find(cells.begin(), cells.end(), std::pair{250, 250}), cells.end()) << "far off the view";
}

TEST_F(HqLayoutTest, ClickingBedsAndCabinets) {
  Tgk_OKCancelForm confirm;
  Tgk_OKCancelForm* savedBox = SharedConfirmBox;
  SharedConfirmBox = &confirm;
  Drain();
  const struct {
    uint16_t key;
    std::vector<std::string> sent;
    uint8_t locked;
  } cases[] = {{80, {Bt(147) + Bt(9) + Bt(0)}, 1}, {74, {Bt(147) + Bt(9) + Bt(1)}, 0},
               {72, {Bt(147) + Bt(9) + Bt(0)}, 1}, {73, {Bt(147) + Bt(9) + Bt(1)}, 0}};
  // Keys 80 and 72 send a last byte of 0 and set BoxLocked to 1, while 74 and 73 do the opposite.
  // The byte sent and the flag kept are therefore always inverse.
  for (const auto& c : cases) {
    TTev_NPCModule m;
    m.Key = c.key;
    m.Click();
    EXPECT_EQ(Drain(), c.sent) << c.key;
    EXPECT_EQ(layout->BoxLocked, c.locked) << c.key;
  }
  TTev_NPCModule bed;
  bed.Key = 33;
  bed.Click();
  EXPECT_EQ(confirm.Question, "是否要休息？");
  // As with the bed at home, the click itself sends nothing and the message waits for OK.
  EXPECT_TRUE(Drain().empty());
  confirm.OkClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(148) + Bt(6)});
  TTev_NPCModule wall;
  wall.Key = 1;
  wall.Click();
  EXPECT_TRUE(Drain().empty());
  SharedConfirmBox = savedBox;

  // A guardian statue opens the forge menu with its key, once; not over the
  // holy beast's window.
  TTev_NPCModule statue;
  statue.Key = 161;
  statue.Click();
  ASSERT_NE(ForgeMenu, nullptr);
  Tdov_ZoneCompound_Pop* menu = ForgeMenu;
  EXPECT_EQ(menu->BuildingKind, 161u);
  EXPECT_GE(handler.Forms.IndexOf(menu), 0);
  statue.Key = 93;
  statue.Click();
  // The second statue must neither open another menu nor change the open one, so BuildingKind
  // keeps the key of the first.
  EXPECT_EQ(ForgeMenu, menu) << "one menu at a time";
  EXPECT_EQ(menu->BuildingKind, 161u);
  EXPECT_TRUE(Drain().empty());
  menu->Close();
  // Close clears ForgeMenu at once, before the deferred work of the handler runs. The next click
  // can rely on the pointer alone to know whether a menu is open.
  EXPECT_EQ(ForgeMenu, nullptr);
  handler.ApplyDeferred();
  // Not over the beast's feeding window; the beast window itself does not
  // keep the menu shut.
  Tdov_HolyGrowItem feeding;
  HolyFeedingWindow = &feeding;
  statue.Click();
  EXPECT_EQ(ForgeMenu, nullptr) << "the feeding window is open";
  // The window pointers refer to local objects, so they are set back to null before those go out
  // of scope.
  HolyFeedingWindow = nullptr;
  Tdov_NewHoly beast(1);
  HolyBeastWindow = &beast;
  statue.Click();
  EXPECT_NE(ForgeMenu, nullptr);
  HolyBeastWindow = nullptr;
  ForgeMenu->Close();
  handler.ApplyDeferred();
}

// A guardian statue is its holy beast's sprite at the statue's cell: the
// demo's altar template draws picture 1001, the sprite comes from the
// stage's beast table, the mouse finds the statue's module (not in the
// editor) and its label is placed from the cell's centre.
TEST_F(HqLayoutTest, TheGuardianStatueIsItsBeastsSpriteAndTheMouseFindsIt) {
  Enter(9606);
  ASSERT_TRUE(Send(169, Bt(51) + Bt(1) + Bt(1) + Bt(1)));
  ASSERT_EQ(stage.HolyBeastTable[1].SpriteId, 44001);
  int32_t entry = -1;
  for (size_t i = 0; i < layout->StandLayer.size(); ++i) {
    // A layer entry stores an object number and not a pointer. SlotObject can answer null, which
    // has to be tested before the key is read.
    const PlacedObject* o = layout->SlotObject(layout->StandLayer[i].Object);
    if (o != nullptr && o->Key == 93) entry = static_cast<int32_t>(i);
  }
  ASSERT_GE(entry, 0) << "the altar's fixed statue";
  const LayerEntry& e = layout->StandLayer[static_cast<size_t>(entry)];
  EXPECT_EQ(e.Picture, 1001);
  int32_t cx = 0, cy = 0;
  layout->CellToPixel(e.CellA, e.CellB, cx, cy);
  // With the view 400 and 300 before the cell's point, the sprite must appear at exactly (400,
  // 300) in the recorded call.
  const int32_t viewX = cx - 400, viewY = cy - 300;
  const struct {
    int32_t sceneKind;
    bool owned;
  } cases[] = {{6, true}, {7, false}};
  for (const auto& c : cases) {
    for (const bool underMouse : {false, true}) {
      scene.SceneKind = c.sceneKind;
      // The values written by drawing are cleared for every combination, so a result from the
      // previous round cannot satisfy the checks.
      layout->Cache->GuardianA = layout->Cache->GuardianB = 0;
      HqObjects->LabelX = HqObjects->LabelY = 0;
      GameHover.hovered = nullptr;
      RecordingBlitter rec;
      // This callback stands in for the mouse test on the sprite's pixels: it says whether the
      // drawn sprite lies under the mouse.
      rec.SpriteHit = [&](const RecordingBlitter::Call&) { return underMouse; };
      layout->DrawPlacedObject(viewX, viewY, entry, 0, 0);
      ASSERT_EQ(rec.Calls.size(), 1u) << c.sceneKind;
      const RecordingBlitter::Call& call = rec.Calls[0];
      EXPECT_EQ(call.What, "sprite");
      EXPECT_EQ(call.Id, 44001);
      EXPECT_EQ(call.X, 400);
      EXPECT_EQ(call.Y, 300);
      EXPECT_EQ(call.Owner, c.owned ? static_cast<HoverObject*>(HqObjects->ModuleOfKey(93)) : nullptr) << c.sceneKind;
      EXPECT_EQ(layout->Cache->GuardianA, e.CellA);
      EXPECT_EQ(layout->Cache->GuardianB, e.CellB);
      // The hover label is anchored at the statue only when the mouse finds
      // it (never in the editor, where the statue has no owner).
      const bool anchored = underMouse && c.owned;
      EXPECT_EQ(HqObjects->LabelX, anchored ? 400 : 0) << c.sceneKind << " " << underMouse;
      EXPECT_EQ(HqObjects->LabelY, anchored ? 300 : 0) << c.sceneKind << " " << underMouse;
    }
  }
  scene.SceneKind = 0;
  // Two statues: the name stands at the one under the mouse, whichever is
  // drawn last.
  int32_t sx = 0, sy = 0;
  layout->CellToPixel(e.CellA + 2, e.CellB, sx, sy);
  sx -= viewX;
  sy -= viewY;
  for (const bool firstHovered : {true, false}) {
    HqObjects->LabelX = HqObjects->LabelY = 0;
    GameHover.hovered = nullptr;
    RecordingBlitter rec;
    // The first statue is drawn at x 400. Comparing that fact with firstHovered selects the first
    // statue in one round and the second in the other, without moving a mouse.
    rec.SpriteHit = [&](const RecordingBlitter::Call& call) { return (call.X == 400) == firstHovered; };
    // Both calls pass the same object, so the two sprites share a module. The label must therefore
    // be anchored where the hit was made and not be overwritten by a later sprite that missed.
    layout->Cache->DrawPart(viewX, viewY, e.CellA, e.CellB, 1, 1001, 0, 0, e.Object);
    layout->Cache->DrawPart(viewX, viewY, e.CellA + 2, e.CellB, 1, 1001, 0, 0, e.Object);
    ASSERT_EQ(rec.Of("sprite").size(), 2u);
    EXPECT_EQ(HqObjects->LabelX, firstHovered ? 400 : sx) << firstHovered;
    EXPECT_EQ(HqObjects->LabelY, firstHovered ? 300 : sy) << firstHovered;
  }
  GameHover.hovered = nullptr;
  // Picture 1002 is the guardian of key 96 (beast 5), still resting.
  ASSERT_TRUE(Send(169, Bt(51) + Bt(5) + Bt(0) + Bt(0)));
  RecordingBlitter rec;
  // Object -1 stands for a part without a placed object; the sprite is still found through the
  // picture number.
  layout->Cache->DrawPart(0, 0, 80, 100, 1, 1002, 0, 0, -1);
  ASSERT_EQ(rec.Calls.size(), 1u);
  EXPECT_EQ(rec.Calls[0].Id, 41052);
}

// Fire and smoke over the buildings while a siege runs: strips of the
// effect pictures cut frame by frame and added onto the frame.
TEST_F(HqLayoutTest, FireAndSmokeOverBuildingsInASiege) {
  const bool hadFrame = FramePic != nullptr;
  if (!hadFrame) CreateFramePictures();
  Tgk_GameSet settings;
  Tgk_GameSet* savedSettings = GameSettings;
  GameSettings = &settings;
  TBX_Fight fight;
  // Effect picture n: two frames of its strip side by side, the first in
  // 0x0001, the second in 0x0002.
  const auto strip = [&](int32_t n, int32_t start, int32_t w, int32_t h) {
    // The columns before start get a third value, 0x0400, which would show up in the frame if the
    // cut began too early. Pitch counts bytes and a pixel takes two, so a row is Pitch / 2 pixels
    // long. The finished picture belongs to the layout, indexed from FirstEffectPicture.
    auto p = std::make_unique<Tgk_Mem8bit>();
    p->Width = start + 2 * w;
    p->Height = h;
    p->AllocPixels();
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < p->Width; ++x)
        p->Pixels[y * (p->Pitch / 2) + x] = x < start ? 0x0400 : x < start + w ? 0x0001 : 0x0002;
    p->SetTransparent(1);
    layout->EffectPictures[static_cast<size_t>(n - TTev_KDraw::FirstEffectPicture)] = std::move(p);
  };
  strip(39, 7, 192, 130);
  strip(36, 7, 192, 130);
  strip(24, 0, 231, 143);
  const auto at = [](int32_t x, int32_t y) { return FramePic->Pixels[y * (FramePic->Pitch / 2) + x]; };
  const auto clear = [] { std::fill(FramePic->Pixels, FramePic->Pixels + FramePic->Height * (FramePic->Pitch / 2), 0); };

  EXPECT_FALSE(TTev_KDraw::EffectsShown()) << "no fight";
  // Three conditions have to hold together: a fight is running, it is of kind 5, and the player's
  // option is on. The checks add them one after the other and then take the kind away again.
  fight.BattleKind = 5;
  CurrentFight = &fight;
  EXPECT_FALSE(TTev_KDraw::EffectsShown()) << "the option is off";
  settings.SpecialOptions[Tgk_GameSet::HqEffectsOption] = 1;
  EXPECT_TRUE(TTev_KDraw::EffectsShown());
  fight.BattleKind = 11;
  EXPECT_FALSE(TTev_KDraw::EffectsShown()) << "only a fight of kind 5";
  fight.BattleKind = 5;

  // Picture 356: flames left at (x - 116, y + 6) .. (x - 127, y + 201),
  // mirrored right; the first frame starts 7 pixels into the strip.
  clear();
  // The step times are set to the present, so no time has passed and the first call draws frame 0.
  layout->EffectSteps.fill(FrameNow);
  layout->EffectFrames.fill(0);
  layout->DrawEffectOverlays(356, 400, 100, 0);
  EXPECT_EQ(at(400 - 116, 100 + 6), 0x0001);
  // This is the last pixel of the lower flame, 191 to the right and 129 down from its corner, so
  // the full frame of 192 by 130 has been drawn.
  EXPECT_EQ(at(400 - 127 + 191, 100 + 201 + 129), 0x0001);
  EXPECT_EQ(at(400 + 116, 100 + 6), 0x0001);
  EXPECT_EQ(at(400 - 117, 100 + 6), 0) << "nothing left of the strip's frame";
  // After more than 80 ms every counter steps: the second frame.
  clear();
  // The step needs more than 80 ms, so 81 is the smallest value that triggers it. Frame 1 begins
  // at 7 + 192 = 199 in the strip, where the pixels are 0x0002.
  FrameNow += 81;
  layout->DrawEffectOverlays(356, 400, 100, 0);
  EXPECT_EQ(layout->EffectFrames, (std::array<uint8_t, 3>{1, 1, 1}));
  EXPECT_EQ(at(400 - 116, 100 + 6), 0x0002);
  clear();
  layout->DrawEffectOverlays(356, 400, 100, 0);
  EXPECT_EQ(layout->EffectFrames, (std::array<uint8_t, 3>{1, 1, 1})) << "80 ms not passed again";
  // The 17-frame counter wraps to 0, the others run on to 54.
  layout->EffectFrames = {53, 20, 16};
  FrameNow += 81;
  layout->DrawEffectOverlays(356, 400, 100, 0);
  EXPECT_EQ(layout->EffectFrames, (std::array<uint8_t, 3>{0, 21, 0}));
  // Damaged further (state above 3) the smoke replaces the flames.
  clear();
  layout->EffectFrames.fill(0);
  layout->DrawEffectOverlays(356, 400, 200, 4);
  // The flame's corner at x 284 lies left of the smoke, which begins at x 300 and y 180, so a
  // pixel there would prove that the flames were still drawn.
  EXPECT_EQ(at(400 - 116, 200 + 6), 0);
  EXPECT_EQ(at(400 - 100, 200 - 20), 0x0001);
  // A part without effects draws nothing.
  clear();
  layout->DrawEffectOverlays(355, 400, 100, 0);
  EXPECT_EQ(std::count_if(FramePic->Pixels, FramePic->Pixels + FramePic->Height * (FramePic->Pitch / 2),
                          [](uint16_t v) { return v != 0; }),
            0);

  // The settings and the fight are locals, so the globals are released before the test ends. The
  // frame is freed only if this test created it.
  CurrentFight = nullptr;
  GameSettings = savedSettings;
  if (!hadFrame) FreeFramePictures();
}

TEST_F(HqLayoutTest, WallsJoinTheirNeighbours) {
  Enter(9601);
  layout->ClearDrawTables();
  // The helper keeps the first n results that WallPictures reports, since the array has room for
  // two and the rest is unset.
  const auto draw = [&](int32_t a, int32_t b, uint16_t p) {
    std::array<TTev_KDraw::WallDraw, 2> out{};
    const int32_t n = layout->WallPictures(a, b, 1, p, out);
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int32_t i = 0; i < n; ++i) v.push_back({out[static_cast<size_t>(i)].Picture, out[static_cast<size_t>(i)].Raise});
    return v;
  };
  using Drawn = std::vector<std::pair<int32_t, int32_t>>;
  // An entry holds the wall's picture and the number of its object. A wall standing alone turns
  // picture 2 into 7; a neighbour at B 61 turns it into 5 plus a second picture raised by 160.
  layout->WallAt(40, 60, 1) = {2, 0};
  EXPECT_EQ(draw(40, 60, 2), (Drawn{{7, 0}}));
  layout->WallAt(40, 61, 1) = {1, 1};
  EXPECT_EQ(draw(40, 60, 2), (Drawn{{5, 0}, {9, 160}}));
  layout->WallAt(41, 60, 1) = {3, 2};
  EXPECT_EQ(draw(40, 60, 2), (Drawn{{9, 160}})) << "both neighbours: only the raised picture";
  layout->WallAt(41, 60, 1) = {5, 2};
  EXPECT_EQ(draw(40, 60, 2), (Drawn{{5, 0}, {9, 160}})) << "a wall of the other range does not join";
  // In a battle a ruined neighbour does not join.
  layout->WallAt(41, 60, 1) = {3, 2};
  HqObjects->LoadedPlace(2).Key = 1;
  // The neighbour's entry {3, 2} points to place 2, which now has state 2, so it is treated as if
  // no wall stood there. The neighbour in place 1 has no damage and still joins.
  HqObjects->LoadedPlace(2).State = 2;
  TBX_Fight fight;
  CurrentFight = &fight;
  EXPECT_EQ(draw(40, 60, 2), (Drawn{{5, 0}, {9, 160}}));
  CurrentFight = nullptr;
  // Template 2's pictures 4..6: left and right give p + 7, up and down
  // p + 10, three neighbours picture 17.
  layout->ClearDrawTables();
  layout->WallAt(51, 60, 1) = {4, 5};
  layout->WallAt(49, 60, 1) = {6, 6};
  EXPECT_EQ(draw(50, 60, 4), (Drawn{{11, 0}}));
  layout->WallAt(50, 61, 1) = {4, 7};
  EXPECT_EQ(draw(50, 60, 4), (Drawn{{17, 0}}));
  // The neighbours at A 49 and 51 are removed while the one at B 61 stays. Together with the new
  // one at B 59 that leaves two opposite neighbours in B, so 4 + 10 gives picture 14.
  layout->WallAt(51, 60, 1) = {};
  layout->WallAt(49, 60, 1) = {};
  layout->WallAt(50, 59, 1) = {5, 8};
  EXPECT_EQ(draw(50, 60, 4), (Drawn{{14, 0}}));
}

}  // namespace
