// The building grid and its occupancy bitmap, the template files and the
// picture cache, the home's placed-object tables and its layout engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "building_files.h"
#include "features/dov_kdraw.h"
#include "features/housing/building/building_cache.h"
#include "features/housing/building/building_groups.h"
#include "features/housing/building/building_templates.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "service_message_fixture.h"

namespace {

// ---- the grid ---------------------------------------------------------------------

TEST(BuildingGrid, CellsAndPixelsRoundTripAndTheBitmapLayout) {
  LayoutGrid g;
  g.GridWidth = 28800;
  g.GridHeight = 9600;
  for (int32_t a = 0; a < 300; ++a)
    for (int32_t b = 0; b < 300; ++b) {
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
  g.PixelToCell(x + 24, y - 8, a, b);
  EXPECT_TRUE((a == 10 && b == 12) || (a == 9 && b == 12)) << a << "," << b;
  // Left of and above the grid: never negative (B clamps to 0).
  g.PixelToCell(-5000, -5000, a, b);
  EXPECT_GE(a, 0);
  EXPECT_EQ(b, 0);
  g.PixelToCell(-5000, 9000, a, b);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);

  EXPECT_EQ(g.BlockMap.size(), 11438u);
  for (uint8_t byte : g.BlockMap) ASSERT_EQ(byte, 0xFF);
  g.BlockMap.fill(0);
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
  for (const auto& [ca, cb] : {std::pair{300, 5}, {5, 300}, {-1, 5}, {5, -1}})
    EXPECT_TRUE(g.IsCellBlocked(ca, cb)) << ca << "," << cb;
  g.CellToPixel(299, 150, x, y);
  EXPECT_FALSE(g.IsBlockedAt(x, y));
  g.CellToPixel(300, 150, x, y);
  EXPECT_TRUE(g.IsBlockedAt(x, y)) << "A of 300 lies outside the grid";
}

TEST(BuildingGrid, HeadquartersGatesFloorsAndAltarCells) {
  TTev_KDraw hq;
  hq.SetupHqMap(9601);
  // A gate keeps the passage behind it open even under another building.
  hq.Buildings.PlaceObject(1, 50, 50);  // a wall: 1 x 1 at (50, 50)
  auto& wall = hq.Buildings.Objects[0];
  wall.Width = 6;  // along A: 45..50
  wall.Height = 3; // along B: 48..50
  hq.Buildings.PlaceObject(78, 50, 52);
  hq.RebuildBlockMap();
  for (int32_t a = 47; a <= 50; ++a) EXPECT_FALSE(hq.IsCellBlocked(a, 50)) << a;
  EXPECT_TRUE(hq.IsCellBlocked(46, 50));
  EXPECT_TRUE(hq.IsCellBlocked(50, 52));

  // On the altar maps the floor is not freed; only the runs free cells.
  hq.Buildings.ClearHq();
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
  t.Kind = 5;
  t.Value1 = 1234;
  t.Value2 = -9;
  t.ExtentA = 3;
  t.ExtentB = 2;
  t.Parts = {{443, 1, -1, 0}, {444, 0, 0, 0}, {201, 2, 2, 0}};
  const std::vector<PartPictureRecord> pictures = {{0, 2, 1, 4, 0}, {201, 1, 1, 10, 0}, {443, 0, 3, 1, 0}};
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
  EXPECT_EQ(r.Parts[0].PictureKey, 444);
  EXPECT_EQ(r.Parts[1].PictureKey, 443);
  EXPECT_EQ(r.Parts[0].OffsetB, -1);
  EXPECT_EQ(home.PartOf(201).DepthLift, 26) << "lifted by 16";
  EXPECT_EQ(home.PartOf(443).DepthLift, 1);
  EXPECT_EQ(home.PartOf(999).AnchorKind, 2) << "a missing key uses record 0";
  EXPECT_FALSE(home.ReadTemplate(2, r)) << "beyond the file";

  // The headquarters reads as stored and overrides kinds by number.
  BuildingTemplateFiles hq(kHqTemplateStyle);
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
  for (const auto& c : bad) {
    BuildingTemplateFiles f(kHomeTemplateStyle);
    EXPECT_FALSE(f.Load(c.parts, c.templates, error)) << c.name;
    EXPECT_FALSE(f.ReadTemplate(0, r)) << c.name;
  }
  std::vector<uint8_t> cut = file;
  cut[2 + 4] = 20;  // template 1 shorter than its head
  cut.resize(2 + 8 + 33 + 20);
  BuildingTemplateFiles f(kHomeTemplateStyle);
  ASSERT_TRUE(f.Load({}, cut, error)) << error;
  EXPECT_FALSE(f.ReadTemplate(1, r));
  std::vector<uint8_t> crowded = WriteTemplateFile({t}, kHomeTemplateStyle);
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
  for (const auto& c : cases) {
    int32_t x = 0, y = 0;
    PartScreenPoint(g, 0, 0, 10, 12, c.width, c.height, c.anchor, 0, 0, x, y);
    EXPECT_EQ(x, c.left) << c.width << "/" << c.anchor;
    EXPECT_EQ(y, cy + 16 - c.height);
  }
  int32_t x = 0, y = 0;
  PartScreenPoint(g, 100, 50, 10, 12, 96, 40, 1, 5, -5, x, y);
  EXPECT_EQ(x, cx - 100 + 5);
  EXPECT_EQ(y, cy - 50 + 16 - 40 - 5);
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
  HomePictureOffset(500, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(BuildingPictureCache::PictureName(443), "t00443");
  EXPECT_FALSE(TKTev_CachePic::MaySeeThrough(950));
  EXPECT_TRUE(TKTev_CachePic::MaySeeThrough(33));
}

// ---- groups ------------------------------------------------------------------------------

TEST(BuildingGroups, TablesAndLookUps) {
  const auto home = MakeFurnitureGroups();
  EXPECT_EQ(GroupIndexOf(home, 18), 4);
  EXPECT_EQ(std::string(home[4].Name), "收购摊");
  EXPECT_EQ(GroupIndexOf(home, 74), 18);
  EXPECT_EQ(GroupIndexOf(home, 78), -1);
  const auto inner = MakeInnerGroups();
  EXPECT_EQ(std::string(inner[20].Name), "圆椅") << "stored in GBK like the others";
  EXPECT_EQ(inner[34].FirstKey, 0);
  EXPECT_EQ(GroupIndexOf(inner, 0), -1) << "unused rows hold nothing";
  EXPECT_EQ(MakeOuterGroups()[5].FirstKey, 78);
  EXPECT_EQ(MakeAltarGroups()[8].FirstKey, 1);
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(7), 5);
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(74), 73);
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(76), 76);
  EXPECT_EQ(TDOV_KDraw::GroupStartOf(78), 0);
}

// ---- the home engine ------------------------------------------------------------------------

class HomeLayoutTest : public ServiceMessageTest {
 protected:
  HomeLayoutTest() {
    savedLayout = HomeLayout;
    savedObjects = HomeObjects;
    layout = std::make_unique<TDOV_KDraw>();
    EXPECT_TRUE(databuilder::LoadHomeTemplates(layout->Templates));
    HomeLayout = layout.get();
    HouseState = &house;
    HomeWorkWindow = &work;
    Enter(23001);
  }
  ~HomeLayoutTest() override {
    HomeWorkWindow = nullptr;
    HouseState = nullptr;
    layout.reset();
    HomeLayout = savedLayout;
    HomeObjects = savedObjects;
  }
  void Enter(int32_t map, uint8_t kind = 1) {
    Own().MapNumber = map;
    house.CurKind = kind;
    layout->SetupHomeMap(map);
    HomeObjects->CurrentSlot = map;
  }
  void Stock(int32_t key, int16_t count) {
    layout->FurnitureGroups[static_cast<size_t>(GroupIndexOf(layout->FurnitureGroups, key))].Available = count;
  }
  void Hold(int32_t key) { layout->SelectTemplate(key); }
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
  EXPECT_EQ(HomeObjects->Slot(23001).Count, 2);
  EXPECT_EQ(HomeObjects->Slot(0).Count, 2);
  EXPECT_EQ(HomeObjects->Slot(0).Objects[1].Key, 25);
  EXPECT_EQ(HomeObjects->Slot(23001).Objects[0].ExtentA, 2);
  EXPECT_TRUE(layout->IsCellBlocked(18, 19)) << "the cabinet's footprint";
  EXPECT_FALSE(layout->IsCellBlocked(20, 22)) << "the floor";
  EXPECT_TRUE(layout->IsCellBlocked(10, 10)) << "outside the room";
  EXPECT_TRUE(HomeObjects->Modules[0].Clickable);
  // 23301 shares slot numbers with 23001 by the old rule, not any more.
  Enter(23301);
  ASSERT_TRUE(Send(187, Bt(3) + Bt(1) + Bt(0) + Bt(49) + Bt(20) + Bt(24)));
  EXPECT_EQ(HomeObjects->Slot(23301).Count, 1);
  EXPECT_EQ(HomeObjects->Slot(23001).Count, 2);
  EXPECT_EQ(HomeObjects->Slot(0).Objects[0].Key, 49);
  // A full slot answers -1 (0 is a valid index).
  Enter(23003);
  for (int32_t i = 0; i < 120; ++i) ASSERT_EQ(HomeObjects->AddToHouse(57, 20, 20, 1, 1, 1), i);
  EXPECT_EQ(HomeObjects->AddToHouse(57, 20, 20, 1, 1, 1), -1);
  // Slot 0 as the current slot counts once.
  Own().MapNumber = 1000;
  HomeObjects->Slot(0) = {};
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
  HomeObjects->RemoveFromEdit(1);
  EXPECT_EQ(layout->FurnitureGroups[14].Available, 1) << "the chair went back to its group";
  HomeObjects->SaveEditToHouse();
  HomeObjects->RedrawFromHouse();
  EXPECT_TRUE(layout->IsCellBlocked(22, 23)) << "a saved piece keeps blocking";
  HomeObjects->SnapshotHouse();
  EXPECT_EQ(HomeObjects->SnapshotCount, 2);
  EXPECT_EQ(HomeObjects->SnapshotTable[1].Key, 57) << "the gap is closed";
  EXPECT_EQ(HomeObjects->SnapshotTable[1].AnchorA, 22);
}

TEST_F(HomeLayoutTest, TheEditTableHoldsAHundredAndTwenty) {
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
  EXPECT_EQ(layout->BuyStallCount, 1);
  // Ground floor of a kind-1 house: no footprint on the stairs.
  Enter(23001);
  HomeObjects->EditTable = {};
  Stock(57, 9);
  Hold(57);
  EXPECT_FALSE(layout->CanPlaceAt(18, 25));
  EXPECT_FALSE(layout->CanPlaceAt(17, 24));
  EXPECT_TRUE(layout->CanPlaceAt(19, 25));
  EXPECT_FALSE(layout->CanPlaceAt(16, 20)) << "outside the place rectangle";
  // A carpet goes under a table; a second carpet there is refused silently.
  Stock(49, 1);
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
  EXPECT_EQ(HomeObjects->EditTable[1].BlockKind, 0);
  // Dragging over free cells places until the stock runs out, then the
  // template in hand is dropped.
  Stock(57, 2);
  Hold(57);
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
  work.HeldFurniture = {{33, 21, 22}};
  layout->DeleteAt(21, 22);
  EXPECT_EQ(log.Notices[log.Notices.size() - 1].Text, "此家俱内尚有物品,不能删除");
  EXPECT_EQ(EditObjects(), 1) << "the carpet was deleted";
  Hold(69);
  Stock(69, 1);
  layout->PlaceAt(22, 23);
  log.Notices.clear();
  layout->PickUpAt(21, 22);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "此家俱内尚有物品,不能编辑");
  EXPECT_EQ(work.Mode, 3);
  EXPECT_EQ(layout->CurrentTemplate, 69) << "the carpet is in hand";
  EXPECT_EQ(EditObjects(), 1);
}

TEST_F(HomeLayoutTest, SendLayoutAndTheBuildRequest) {
  Drain();
  layout->SendLayout();
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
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
  TDOV_KDraw::RequestBuildMode(23);
  EXPECT_TRUE(Drain().empty());
  Own().MapNumber = 21000;
  TDOV_KDraw::RequestBuildMode(3);
  EXPECT_EQ(LastNotice(), "需在家中才能布置");
  EXPECT_TRUE(Drain().empty());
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
  for (uint16_t k = 1; k <= 51; ++k) cache.GetSlot(k);
  EXPECT_EQ(cache.Loads, 51);
  EXPECT_EQ(cache.Slots[0].Key, 51) << "the 51st replaced the oldest load";
  EXPECT_EQ(cache.GetSlot(51), 0);
  EXPECT_EQ(cache.Loads, 51);
  cache.GetSlot(1);
  EXPECT_EQ(cache.Loads, 52);
  EXPECT_EQ(cache.PictureOf(0), nullptr) << "a picture found nowhere leaves its slot empty";
  layout->AddLayerEntry(501, 20, 20, 1, 0);
  layout->AddLayerEntry(502, 19, 19, 1, 1);
  layout->AddLayerEntry(503, 21, 19, 1, 2);
  ASSERT_EQ(layout->StandLayer.size(), 3u);
  EXPECT_EQ(layout->StandLayer[0].Object, 1);
  EXPECT_LE(layout->StandLayer[1].SortY, layout->StandLayer[2].SortY);
}

}  // namespace
