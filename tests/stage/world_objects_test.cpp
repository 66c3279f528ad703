// The world objects of a map (slots, placing, castles, wish trees, resource
// areas, stalls, hits and blocking), their clicks and the grill window, and
// the gathering work on the fixed zones and farm plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/arts/qel_highlevelskill.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_work.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "service_message_fixture.h"
#include "ui/gk_cursor.h"
#include "windows/world_click_callbacks.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Fixture that puts the cursor, the skill state and the object list behind the globals the world
// code reads. The cursor and skill are members, so the destructor clears their globals before the
// members go away. The list comes from new and is released through FreeManager.
class WorldObjectsTest : public ServiceMessageTest {
 protected:
  WorldObjectsTest() {
    GameCursor = &cursor;
    AdvancedSkillState = &skill;
    WorldObjectList = new TMir_ItemNpcManager();
  }
  ~WorldObjectsTest() override {
    // The grill window exists only if a test opened it and it did not close itself. It has to
    // leave the menu handler before it is deleted, or the handler would go on holding a form that
    // is gone.
    if (BarbecueWindow != nullptr) {
      handler.RemoveForm(BarbecueWindow);
      delete BarbecueWindow;
      BarbecueWindow = nullptr;
    }
    TMir_ItemNpcManager::FreeManager();
    AdvancedSkillState = nullptr;
    GameCursor = nullptr;
  }
  TMir_ItemNpcManager& List() { return *WorldObjectList; }
  // Looks an object up by id together with its kind. Tests rely on null for a pair that is not in
  // the list, for instance after a removal.
  TMir_ItemNpc* Object(uint32_t id, uint8_t kind) { return List().GetByIndex(List().IndexOfId(id, kind)); }
  // Builds one resource area record. Action 1 places the area and action 2 takes it away; the area
  // number is the id the object is later found under.
  static std::string Area(uint16_t item, uint32_t owner, uint16_t area, uint16_t x, uint16_t y, uint8_t action) {
    return W(item) + I(owner) + W(area) + W(x) + W(y) + Bt(action);
  }
  Tgk_Cursor cursor;
  Tqel_HighLevelSkill skill;
};

TEST_F(WorldObjectsTest, SlotsCountsAndTheHighWater) {
  // Each add has to return its own loop index, which shows that slots are handed out in order from
  // 0 and that all 2,500 can be filled.
  for (uint32_t i = 0; i < 2500; ++i) ASSERT_EQ(List().AddObject(i, TMir_ItemNpc::Campfire, 100, 100, 255, 0), int32_t(i));
  EXPECT_EQ(List().AddObject(9999, TMir_ItemNpc::Campfire, 100, 100, 255, 0), -1) << "the 2,501st";
  EXPECT_EQ(List().LiveCount, 2500);
  EXPECT_EQ(List().HighWater, 2500);
  // This leaves slots 0, 1, 2 and 2499 taken. The high water stays at 2500 because the last slot
  // is still in use, however large the gap below it.
  for (uint32_t i = 3; i < 2499; ++i) List().RemoveObject(i, TMir_ItemNpc::Campfire);
  EXPECT_EQ(List().HighWater, 2500);
  // With the last slot gone the mark has to drop over the whole gap in one go: the next taken slot
  // is 2, so it becomes 3.
  List().RemoveObject(2499, TMir_ItemNpc::Campfire);
  EXPECT_EQ(List().HighWater, 3) << "one past the next occupied slot";
  List().RemoveObject(1, TMir_ItemNpc::WishTree);
  EXPECT_EQ(List().LiveCount, 3) << "ids match with their kind only";
  for (uint32_t i = 0; i < 3; ++i) List().RemoveObject(i, TMir_ItemNpc::Campfire);
  EXPECT_EQ(List().HighWater, 0);
  EXPECT_EQ(List().LiveCount, 0);
  EXPECT_EQ(List().AddObject(5, TMir_ItemNpc::Campfire, 100, 100, 255, 0), 0) << "the first free slot again";
}

TEST_F(WorldObjectsTest, WishTreeSecondsGiveItsLights) {
  // Seconds 1 to 510 are stored as they come, 0 turns into 301, and 511 is refused: the message
  // returns false and no tree is made.
  const struct {
    uint16_t s;
    bool added;
    int16_t number;
  } cases[] = {{0, true, 301}, {1, true, 1}, {299, true, 299}, {300, true, 300}, {510, true, 510}, {511, false, 0}};
  for (const auto& c : cases) {
    // The cases share tree id 1000, so without clearing, the tree of 510 would still be found in
    // the refused case of 511.
    List().Clear();
    const bool read = Send(184, Bt(162) + W(1000) + W(500) + W(600) + W(c.s));
    EXPECT_EQ(read, c.added) << c.s;
    TMir_ItemNpc* tree = Object(1000, TMir_ItemNpc::WishTree);
    ASSERT_EQ(tree != nullptr, c.added) << c.s;
    if (tree != nullptr) { EXPECT_EQ(tree->Number, c.number) << c.s; }
  }
  // Below 300 the count runs up once a second and the lights change.
  List().Clear();
  // 254 and 45 add up to 299, one short of 300, so a single step of the count reaches the point
  // where it stops.
  List().AddObject(7, TMir_ItemNpc::WishTree, 0, 0, 254, 45);
  TMir_ItemNpc& tree = *Object(7, TMir_ItemNpc::WishTree);
  // Both ticks start at 1000, so the updates at 2001 and 3002 each come 1001 ms after the one
  // before, just over the second that a count step takes.
  tree.SecondTick = tree.FrameTick = 1000;
  tree.Update(2001);
  EXPECT_EQ(tree.Number, 300);
  tree.Update(3002);
  EXPECT_EQ(tree.Number, 300) << "dark: nothing moves";
}

TEST_F(WorldObjectsTest, AWishWrittenIsHungOnTheTree) {
  scene.MapNumber = 1000;
  ASSERT_TRUE(Send(184, Bt(162) + W(1000) + W(500) + W(600) + W(0)));
  TMir_ItemNpc& tree = *Object(1000, TMir_ItemNpc::WishTree);
  // Entering the text sends the cursor to mode 58 and keeps the wish until a tree is clicked. The
  // drain that follows drops whatever was sent by then, so the next check sees the click's message
  // alone.
  WishTextEntered(true, "\xC6\xBD\xB0\xB2");  // 平安
  EXPECT_EQ(cursor.Mode, 58);
  Drain();
  tree.Click();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(162) + "\xC6\xBD\xB0\xB2"}) << "the written wish";
  // Leaving the wish mode is enough to disarm the tree: the same click now sends nothing.
  cursor.SetMode(0);
  tree.Click();
  EXPECT_TRUE(Drain().empty()) << "no wish in hand";
}

TEST_F(WorldObjectsTest, AFinishingCastleRemovesItselfAfterItsEffect) {
  // One message carries two castle records in a row. Castle 42 comes with number 55, which gives
  // stage 3, and its X is 400 - 40 = 360. Castle 43 comes with 130, which is above the limit for a
  // stage and leaves it at 0.
  ASSERT_TRUE(Send(184, Bt(90) + I(42) + W(400) + W(500) + Bt(2) + Bt(55) + I(43) + W(10) + W(10) + Bt(1) + Bt(130)));
  TMir_ItemNpc* castle = Object(42, TMir_ItemNpc::SandCastle);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->Stage, 3);
  EXPECT_EQ(castle->X, 360);
  EXPECT_EQ(castle->AnchorY, 500 - 146 + 76);
  EXPECT_EQ(Object(43, TMir_ItemNpc::SandCastle)->Stage, 0) << "above 120 the stage stays";
  // The new number 40 is stored as its difference from the old one: 40 - 55 = -15. The stage
  // follows the new number and drops from 3 to 2.
  ASSERT_TRUE(Send(184, Bt(91) + I(42) + Bt(40)));
  EXPECT_EQ(castle->Number, -15) << "a fall shows negative";
  EXPECT_EQ(castle->Stage, 2);
  // Message 95 marks the castle as finishing. From then on the removal message 93 leaves it in the
  // list, and List().Update takes it out once its pictures have run.
  ASSERT_TRUE(Send(184, Bt(95) + I(42) + I(1234)));
  EXPECT_EQ(castle->Finishing, 1);
  ASSERT_TRUE(Send(184, Bt(93) + I(42)));
  ASSERT_EQ(Object(42, TMir_ItemNpc::SandCastle), castle) << "a finishing castle survives its removal";
  uint32_t now = 10000;
  castle->FrameTick = now;
  // Each update comes 81 ms after the last, enough for one picture. After eight steps the source
  // rectangle starts at 8 * 150 = 1200, and the ninth update removes the castle instead of moving
  // on.
  for (int step = 1; step <= 8; ++step) {
    now += 81;
    List().Update(now);
    ASSERT_EQ(Object(42, TMir_ItemNpc::SandCastle), castle) << "step " << step;
  }
  EXPECT_EQ(castle->AnimRect, (Rect{0, 8 * 150, 150, 9 * 150}));
  List().Update(now + 81);
  EXPECT_EQ(Object(42, TMir_ItemNpc::SandCastle), nullptr) << "gone at the ninth step";
  EXPECT_NE(Object(43, TMir_ItemNpc::SandCastle), nullptr);
  ASSERT_TRUE(Send(184, Bt(94) + Bt(0)));
  EXPECT_EQ(LastNotice(), "堆沙堡失败");
}

TEST_F(WorldObjectsTest, ResourceAreasByTheirItem) {
  // The item number alone decides the zone kind and the variant. Where a set holds two variants
  // either one is accepted, as for 59334, which may come out as 3 or 4.
  const struct {
    uint16_t item;
    uint8_t zone;
    std::set<int> variants;
  } cases[] = {{59334, 1, {3, 4}}, {59700, 3, {1}},  {59521, 2, {11}}, {59001, 3, {1}},
               {59367, 1, {5, 6}}, {59634, 4, {2}}, {59096, 3, {3}}};
  // Every case gets an area number of its own, so the lookup cannot return the object of an
  // earlier case.
  uint16_t area = 1;
  for (const auto& c : cases) {
    List().UpdateResourceAreas(Area(c.item, 99, area, 1000, 1000, 1));
    const TMir_ItemNpc* o = Object(area, TMir_ItemNpc::ResourceArea);
    ASSERT_NE(o, nullptr) << c.item;
    EXPECT_EQ(o->Value, c.zone) << c.item;
    EXPECT_TRUE(c.variants.count(o->Variant)) << c.item << " " << int(o->Variant);
    EXPECT_EQ(o->AreaItem, c.item);
    EXPECT_EQ(o->OwnerId, 99u);
    ++area;
  }
  EXPECT_TRUE(List().IsLoaded(TMir_ItemNpc::ResourceArea));
  // The removal goes by the area number: the position sent here is (0, 0), not the (1000, 1000)
  // the area was placed at.
  List().UpdateResourceAreas(Area(59334, 99, 1, 0, 0, 2));
  EXPECT_EQ(Object(1, TMir_ItemNpc::ResourceArea), nullptr) << "action 2 removes";
}

TEST_F(WorldObjectsTest, ATreeAreaBlocksFiveByTwoCells) {
  List().UpdateResourceAreas(Area(59301, 99, 1, 1000, 812, 1));
  // Integer division gives cx = 984 / 16 = 61 and cy = 800 / 16 = 50, so the blocked cells are
  // columns 61 to 65 in rows 50 and 51.
  const int32_t cx = (1000 - 16) / 16, cy = (812 - 12) / 16;
  // The loops go one cell beyond the footprint on each side, 7 by 4 cells in all, so a footprint
  // that is too large fails as well as one that is too small.
  for (int32_t x = cx - 1; x <= cx + 5; ++x)
    for (int32_t y = cy - 1; y <= cy + 2; ++y)
      EXPECT_EQ(List().IsBlockedAt(x, y), x >= cx && x < cx + 5 && y >= cy && y < cy + 2) << x << "," << y;
  // A tree at the map corner blocks from cell (-1, -1) on: nothing of the
  // map's cell (0, 5) and beyond.
  List().UpdateResourceAreas(Area(59301, 99, 2, 0, 0, 1));
  EXPECT_TRUE(List().IsBlockedAt(0, 0));
  // Five columns from -1 on end at column 3, which makes column 4 the first free one.
  EXPECT_FALSE(List().IsBlockedAt(4, 0));
  List().UpdateResourceAreas(Area(59521, 99, 3, 3000, 3000, 1));
  EXPECT_FALSE(List().IsBlockedAt(3000 / 16, 3000 / 16)) << "fish block nothing";
}

TEST_F(WorldObjectsTest, FootprintsOfCastlesOresAndStalls) {
  List().AddObject(1, TMir_ItemNpc::Campfire, 500, 500, 3, 0);
  EXPECT_FALSE(List().HitsObject(500, 460, 1)) << "inside the campfire's picture";
  List().AddObject(2, TMir_ItemNpc::SandCastle, 2000, 2000, 1, 10);
  // The centre comes to (2025, 1919). The footprint is no circle about it: 100 up and 100 left
  // still hits, while 100 straight to the right misses. A change to the shape has to keep all
  // three results.
  const int32_t centreX = 2000 - 40 + 65, centreY = 2000 - 146 + 65;
  EXPECT_TRUE(List().HitsObject(centreX + 70, centreY, 0));
  EXPECT_TRUE(List().HitsObject(centreX - 100, centreY - 100, 0));
  EXPECT_FALSE(List().HitsObject(centreX + 100, centreY, 0));
  List().AddObject(3, TMir_ItemNpc::Stall, 5000, 5000, 1, 0);
  EXPECT_TRUE(List().HitsObject(5000 + 240, 5000 - 70, 0)) << "overlapping by 10 pixels";
  EXPECT_FALSE(List().HitsObject(5000 + 400, 5000 - 70, 0));
}

TEST_F(WorldObjectsTest, StallGoodsBeyondTheTenthAndKindsWithoutARowLayNothing) {
  std::string goods;
  // Twelve goods of a slot byte and an item each, two more than a stall lays out. Slots 0 to 9
  // reach the ground and 10 and 11 are dropped.
  for (uint8_t k = 0; k < 12; ++k) goods += Bt(k) + W(40001);
  List().AddStallWithGoods(kOwnId, 3000, 3000, 3, 0, goods);
  EXPECT_NE(Object(kOwnId, TMir_ItemNpc::Stall), nullptr);
  EXPECT_EQ(ground.LiveCount, 10);
  EXPECT_NE(ground.FindStallItem(kOwnId, 9), -1);
  EXPECT_EQ(ground.FindStallItem(kOwnId, 10), -1) << "the eleventh is skipped";
  // Removing the stall also takes its goods off the ground; otherwise the count of 0 for the next
  // stall would prove nothing.
  List().RemoveStall(kOwnId);
  EXPECT_EQ(ground.LiveCount, 0);
  List().AddStallWithGoods(kFriendId, 3000, 3000, 11, 0, goods);
  EXPECT_NE(Object(kFriendId, TMir_ItemNpc::Stall), nullptr);
  EXPECT_EQ(ground.LiveCount, 0) << "a stall kind without a goods row";
}

TEST_F(WorldObjectsTest, StallTalkBetweenSlotsZeroAndThree) {
  TMir_ItemNpcManager::TalkRecord& talk = List().StallTalkRecord;
  talk.TalkCount = 2;
  talk.TalkLines = {"a", "", "", "b", ""};
  List().AddStallWithTalk(kFriendId, 1000, 1000, 1, 0, "");
  TMir_ItemNpc& stall = *Object(kFriendId, TMir_ItemNpc::Stall);
  Surface back(800, 600);
  std::vector<int> shown;
  // Drawing is what moves the talk on. Each draw comes 3001 ms after the last, just over the 3 s a
  // line stays, so the index changes every time: 3, 0, 3, 0.
  FrameNow = 3001;
  for (int i = 0; i < 4; ++i) {
    stall.DrawOverlay(stall.X - 300, stall.Y - 300, back);
    shown.push_back(stall.TalkIndex);
    FrameNow += 3001;
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 0, 3, 0}));
  // The loop has already advanced the clock by another 3001 ms, so the tick is set to now; without
  // this the line would be due to change again.
  stall.TalkTick = FrameNow;
  stall.DrawOverlay(stall.X - 300, stall.Y - 300, back);
  EXPECT_EQ(stall.TalkIndex, 0) << "within 3 s the line stays";
}

TEST_F(WorldObjectsTest, RoastingAndTheOwnersFarmPlotClick) {
  TMir_ItemNpcManager::RequestRoast(5, 44270, 2, 3);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(20) + I(5) + W(44270) + W(2) + Bt(3)});
  // An item that cannot be roasted is turned down before anything is sent, and the player gets a
  // notice instead.
  TMir_ItemNpcManager::RequestRoast(5, 44271, 2, 3);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "此物品不能烤");
  // The own farm plot area under the mouse, clicked with no tool held.
  role.Essence = 100;
  List().UpdateResourceAreas(Area(59601, kOwnId, 77, 1000, 1000, 1));
  TMir_ItemNpc& plot = *Object(77, TMir_ItemNpc::ResourceArea);
  Own().X = 1000;
  Own().Y = 1000;
  // The view origin 600 plus the mouse at 400 gives map position 1000 on both axes, which is where
  // the plot was placed and where the character stands.
  view.OriginX = 600;
  view.OriginY = 600;
  handler.MouseX = 400;
  handler.MouseY = 400;
  cursor.SetMode(0);
  plot.Click();
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u) << "no second request: the work state was not 0";
  // The parts checked below cover bytes 0 and 1 and bytes 6 to 14. Bytes 2 to 5 and the last byte
  // are left unchecked apart from this length.
  ASSERT_EQ(sent[0].size(), 16u);
  EXPECT_EQ(sent[0].substr(0, 2), Bt(160) + Bt(4)) << "the advanced work request";
  EXPECT_EQ(sent[0].substr(6, 2), Bt(1) + Bt(4)) << "the start of kind 4";
  EXPECT_EQ(sent[0].substr(8, 7), W(77) + W(0) + W(0) + Bt(0)) << "the area, no tool, no key, no extra";
  // A held tool goes out as item id, then second key, then extra byte.
  skill.StartAutoWork(1, 78, 9, 0x0202, 45251);
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(6, 9), Bt(1) + Bt(1) + W(78) + W(45251) + W(0x0202) + Bt(9));
}

TEST_F(WorldObjectsTest, TheGrillWindowGridDropsAndTakes) {
  List().AddObject(kFriendId, TMir_ItemNpc::Campfire, 900, 900, 3, 0);
  // 21 roastable entries on page 4, the fourth in state 20.
  InventoryPage& page = role.Pages[3];
  // The entries are written straight into the page, so its Length and Count have to be set by hand
  // to 22 afterwards: 21 roastable items and one that is not.
  for (int32_t i = 0; i < 21; ++i) page.Entries[i] = InventoryEntry{44270, 0, 200, 1, 0, 0};
  page.Entries[3].State = 20;
  page.Entries[21] = InventoryEntry{11001, 0, 0, 1, 0, 0};
  page.Length = 22;
  page.Count = 22;
  // The server's answer lists only items and names no campfire. The window takes its campfire from
  // this pending id, which is then reset to 0 so that it serves one answer only.
  command.PendingObjectId = kFriendId;
  ASSERT_TRUE(Send(184, Bt(26) + W(44270) + W(44051)));
  ASSERT_NE(BarbecueWindow, nullptr);
  TMir_Barbecue& grill = *BarbecueWindow;
  EXPECT_EQ(grill.CampfireId, static_cast<uint32_t>(kFriendId));
  EXPECT_EQ(command.PendingObjectId, 0);
  EXPECT_EQ(grill.GridCount, 21) << "the unroastable item is not listed";
  EXPECT_EQ(grill.ScrollMax, 4);
  EXPECT_EQ(grill.RoastedIds.size(), 2u);
  EXPECT_FALSE(grill.GridCells[3]->Draggable()) << "a state-20 entry is an empty, locked cell";
  EXPECT_TRUE(grill.GridCells[0]->Draggable());
  Drain();
  // The request carries the entry's index 0 and its state 200. The grid entry is then marked with
  // availability 2.
  grill.DropEntry(0, 241, 186);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(20) + I(kFriendId) + W(44270) + W(0) + Bt(200)});
  EXPECT_EQ(grill.GridEntries[0].Availability, 2);
  // The bounds are tested one pixel apart: x 241 lies on the grill's right half, x 240 does not.
  // This refused drop leaves entry 1 usable, as the next drop of the same entry at y 186 goes out.
  grill.DropEntry(1, 240, 185);
  EXPECT_TRUE(Drain().empty()) << "left of the grill's middle and on no slot";
  grill.DropEntry(1, 240, 186);
  EXPECT_EQ(Drain().size(), 1u) << "left of the middle, but on grill slot 10";
  grill.DropEntry(2, 110 + 70 + 5, 50 + 186 + 5);
  EXPECT_EQ(Drain().size(), 1u) << "on grill slot 9";
  // A list from the server keeps its first ten.
  std::string eleven;
  // Eleven items are sent to overfill the list, which stays at ten. Entry 4 is dropped afterwards
  // because entry 3 is the locked one and would be no proof of a full grill.
  for (int i = 0; i < 11; ++i) eleven += W(44051);
  ASSERT_TRUE(Send(184, Bt(26) + eleven));
  EXPECT_EQ(grill.RoastedIds.size(), 10u);
  grill.DropEntry(4, 241, 186);
  EXPECT_TRUE(Drain().empty()) << "a full grill takes no more";
  // Taking a roasted item heavier than the load left.
  const uint16_t index = 777;
  // The item table and its index are shared by all tests, so the record is kept here and put back
  // below, together with the index entry for 44051.
  const ItemRecord saved = ItemTable[index];
  ItemTable[index].SetId(44051);
  ItemTable[index].SetWeight(255);
  ItemIdIndex[44051] = index;
  // With strength and constitution at 0 the load left is too small for an item of weight 255, so
  // the click gives a notice and sends no request.
  role.Strength = 0;
  role.Constitution = 0;
  grill.MouseDown(0, 110 + 132 + 5, 50 + 92 + 5);
  EXPECT_EQ(LastNotice(), "负重不足");
  EXPECT_TRUE(Drain().empty());
  ItemTable[index] = saved;
  ItemIdIndex[44051] = 0;
  // The campfire goes: the grill is left and closed.
  List().RemoveObject(kFriendId, TMir_ItemNpc::Campfire);
  // The removal alone does not close the grill. The list's update finds the campfire missing,
  // closes the window, clears its global and tells the server.
  List().Update(FrameNow);
  EXPECT_EQ(BarbecueWindow, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(19)});
}

// ---- gathering work ----

class GatheringTest : public WorldObjectsTest {
 protected:
  // Adds the gathering work to the world objects, with the conditions most starts need: energy
  // above 0 and the cursor in work mode 22. The previous work object is kept and put back at the
  // end.
  GatheringTest() {
    savedWork_ = GatheringWork;
    GatheringWork = &work;
    role.Essence = 100;
    cursor.SetMode(22);
  }
  ~GatheringTest() override { GatheringWork = savedWork_; }
  TTev_Work work;
  TTev_Work* savedWork_ = nullptr;
};

TEST_F(GatheringTest, ZonesByMap) {
  const struct {
    uint16_t map;
    int32_t kind, x, y, zone;
  } cases[] = {
      {1234, 1, 5200, 5100, 2}, {1234, 1, 8000, 8000, -1}, {2500, 1, 4600, 6700, 6},
      {9141, 1, 600, 600, -1},  {9141, 3, 100, 200, 59},   {9141, 3, 300, 400, 58},
      {9122, 1, 600, 600, 57},  {1000, 4, 0, 0, 6},        {1234, 1, 90000, 3600, -1},
  };
  // Farm plots are found through the hovered object, not by position: the kind 4 case passes (0,
  // 0) and still gets zone 6.
  GroundMap->HoverObjectIndex = 6;
  for (const auto& c : cases) {
    Own().MapNumber = c.map;
    EXPECT_EQ(work.FindWorkZone(c.x, c.y, c.kind), c.zone) << c.map << " kind " << c.kind;
  }
  // Tree zone 53 reaches to x 90244 as the world data has it.
  EXPECT_EQ(TTev_Work::TreeZoneTable[53].Right, 90244);
  Own().MapNumber = 11000;
  // Zones belong to their map. X 90000 finds zone 53 here on map 11000, while the table's last
  // case, with the same x and kind on map 1234, finds none.
  EXPECT_EQ(work.FindWorkZone(90000, 4000, 1), 53);
}

TEST_F(GatheringTest, TheStartAndTheStepsEvery8Seconds) {
  Own().MapNumber = 1234;
  GroundMap->WorkKindUnderMouse = 1;
  Drain();
  ASSERT_TRUE(work.StartWork(5200, 5100, 45010, 7, 9));
  EXPECT_EQ(LastNotice(), "砍树...");
  std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], char(90));
  // From byte 5 on: 1 for the start, kind 1, zone 2, the tool, the second key and the extra byte.
  // That is 8 bytes after the first 5, and the last one makes 14.
  EXPECT_EQ(sent[0].substr(5, 8), Bt(1) + Bt(1) + Bt(2) + W(45010) + W(7) + Bt(9));
  EXPECT_EQ(sent[0].size(), 14u) << "with its check byte";
  EXPECT_EQ(work.CurrentZone, 2);
  // Steps: the first frame starts the timer; a late frame carries at most 2 s.
  std::vector<uint32_t> stepAt;
  // A step needs more than 8000 ms, so with 500 ms frames it falls at 8500 and leaves 500 over.
  // The next is due 8000 ms later, at 16500; without the carry it would slip to 17000.
  for (uint32_t t = 100000; t <= 100000 + 30000; t += 500) {
    FrameNow = t;
    work.WorkTick(45010, 7, 9);
    for (const std::string& m : Drain())
      if (m.size() > 5 && m[5] == 2) stepAt.push_back(t - 100000);
  }
  EXPECT_EQ(stepAt, (std::vector<uint32_t>{8500, 16500, 24500})) << "each step carries 500 ms";
  FrameNow = 200000;
  // The step is 20 s late, 12 s more than it needs. Only 2000 ms of that may be carried, so a long
  // pause cannot pay out several steps in a burst.
  work.WorkStart = 200000 - 20000;
  work.WorkCarry = 0;
  work.WorkTick(45010, 7, 9);
  EXPECT_EQ(work.WorkCarry, 2000u);
  Drain();
  // The cursor leaving the work cursor stops the work.
  cursor.SetMode(0);
  work.WorkTick(45010, 7, 9);
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(5, 8), Bt(3) + std::string(7, '\0'));
}

TEST_F(GatheringTest, LevelsEnergyAndWrongSpots) {
  Own().MapNumber = 12000;  // zones 56..60
  GroundMap->WorkKindUnderMouse = 1;
  EXPECT_FALSE(work.StartWork(5500, 8700, 45010, 0, 0));
  EXPECT_EQ(LastNotice(), "等级不足 无法在此工作区工作") << "tree zone 56 without level 100";
  // Level 100 in the first craft skill is what opens zone 56. The same call was refused just
  // before without it.
  role.CraftSkills[0] = CraftSkillEntry{1, 1, 100, 0};
  EXPECT_TRUE(work.StartWork(5500, 8700, 45010, 0, 0)) << "with the level";
  EXPECT_EQ(work.CurrentZone, 56);
  role.Essence = 0;
  EXPECT_FALSE(work.StartWork(5500, 8700, 45010, 0, 0));
  EXPECT_EQ(LastNotice(), "(精力不足)好..累..喔....");
  role.Essence = 100;
  // Cleared so that the last check can show that the three refusals below, a wrong tool, no tool
  // and no work spot, give no notice at all.
  log.Notices.clear();
  EXPECT_FALSE(work.StartWork(5500, 8700, 45001, 0, 0)) << "a rod on a tree spot";
  EXPECT_FALSE(work.StartWork(5500, 8700, 11001, 0, 0)) << "no tool";
  GroundMap->WorkKindUnderMouse = -1;
  EXPECT_FALSE(work.StartWork(5500, 8700, 45010, 0, 0)) << "no work spot";
  EXPECT_TRUE(log.Notices.empty());
}

TEST_F(GatheringTest, FarmingAPlotFromStageOneTakes17Seconds) {
  Own().MapNumber = 9501;
  GroundMap->WorkKindUnderMouse = 4;
  GroundMap->HoverObjectIndex = 3;
  work.SetPlotSeed(kFriendId, 3, 59601);
  ASSERT_TRUE(work.StartWork(0, 0, 45014, 0, 0));
  EXPECT_EQ(LastNotice(), "耕种...");
  Drain();
  uint32_t endedAt = 0;
  // The work needs 4 * 4 s + 1 s = 17 s and has to go beyond it, so with frames of 100 ms the
  // first one to end it is at 17100. The zone falling back to 0 marks the end.
  for (uint32_t t = 50000; t <= 50000 + 20000 && endedAt == 0; t += 100) {
    FrameNow = t;
    work.WorkTick(45014, 0, 0);
    if (work.CurrentZone == 0) endedAt = t - 50000;
  }
  EXPECT_EQ(endedAt, 17100u) << "four stages of 4 s and 1 s more";
  EXPECT_EQ(work.Plots[3].Seed, 0);
  const std::vector<std::string> sent = Drain();
  // Farming sends no message for its stages, unlike the steps at a tree: the one at the end is all
  // that goes out after the start.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(5, 2), Bt(3) + Bt(2)) << "plot 3 finished";
  EXPECT_FALSE(work.StartWork(0, 0, 45014, 0, 0)) << "an empty plot";
}

TEST_F(GatheringTest, ZoneAndPlotMessages) {
  GroundMap->WorkKindUnderMouse = 1;
  Own().MapNumber = 1234;
  ASSERT_TRUE(work.StartWork(5200, 5100, 45010, 0, 0));
  role.WorkRunning = 5;
  // Two records: tree zone 4 with 7 left, which opens it, and mine zone 9 with 0, which closes it.
  // The work is running in tree zone 2, which neither of them names, and is stopped all the same.
  ASSERT_TRUE(Send(101, Bt(1) + Bt(4) + I(7) + Bt(3) + Bt(9) + I(0)));
  EXPECT_EQ(work.TreeOpen[4], 1);
  EXPECT_EQ(work.MineOpen[9], 0);
  EXPECT_EQ(cursor.Mode, 0) << "a closed zone stops the work, whatever zone";
  EXPECT_EQ(role.WorkRunning, 0);
  // Plots: a child's sown plot ignores 108; numbers outside 1..20 drop.
  work.SetPlotSeed(30000001u, 2, 59601);
  // The records follow the plot numbers from 1 on, each with stage, seed and seconds. The 10 of
  // the first is stored as 10000 ms.
  ASSERT_TRUE(Send(108, Bt(4) + W(59634) + Bt(10) + Bt(5) + W(59667) + Bt(2)));
  EXPECT_EQ(work.Plots[1].Stage, 4);
  EXPECT_EQ(work.Plots[1].Timer, 10000u);
  EXPECT_EQ(work.Plots[2].Seed, 59601) << "the child's plot is unchanged";
  EXPECT_EQ(work.Plots[2].Stage, 1);
  // Plot 21 makes the message return false, but the record for plot 1 in front of it has already
  // taken effect.
  EXPECT_FALSE(Send(103, Bt(1) + Bt(0) + Bt(21) + Bt(3)));
  EXPECT_EQ(work.Plots[1].Seed, 0) << "stage 0 empties the plot";
  EXPECT_FALSE(Send(102, I(kFriendId) + Bt(0) + W(59601) + Bt(1)));
  EXPECT_FALSE(Send(102, I(kFriendId) + Bt(21) + W(59601) + Bt(3)));
}

TEST_F(GatheringTest, OtherPlotsAgeOnFarmMaps) {
  // Plots 1 and 5 start out equal, and only being the current zone keeps plot 5 at stage 2. Plots
  // 2 and 4 both start at time 0 and get the same 4.5 s, yet stage 1 waits while stage 5 runs out.
  work.Plots[1] = TTev_Work::FarmPlot{70001u, 59601, 2, 500};
  work.Plots[2] = TTev_Work::FarmPlot{70001u, 59601, 1, 0};  // sown, not yet ripe
  work.Plots[4] = TTev_Work::FarmPlot{70001u, 59601, 5, 0};
  work.CurrentZone = 5;
  work.Plots[5] = TTev_Work::FarmPlot{70001u, 59601, 2, 500};
  FrameNow = 1000;
  work.AgePlots();
  // The second call comes 4500 ms after the first. Plot 1 already had 500 ms, which is enough to
  // take it from stage 2 to 3.
  FrameNow = 5500;
  work.AgePlots();
  EXPECT_EQ(work.Plots[1].Stage, 3);
  EXPECT_EQ(work.Plots[2].Stage, 1);
  EXPECT_EQ(work.Plots[4].Stage, 0) << "grown out: stage 0, the seed stays";
  EXPECT_EQ(work.Plots[4].Seed, 59601);
  EXPECT_EQ(work.Plots[5].Stage, 2) << "the plot being farmed";
}

TEST_F(GatheringTest, AResultKeepsTheCatchOrSendsItBackByTheFilter) {
  Tgk_GameSet settings;
  Tgk_GameSet* savedSettings = GameSettings;
  GameSettings = &settings;
  settings.WorkFilterItems = {40001};
  const std::string discard = Bt(153) + Bt(35) + W(40001) + W(0) + Bt(0) + W(2);
  const struct {
    const char* name;
    // The filter acts only on work that runs by itself, which is either the automatic mode or an
    // armed step of 2 on the cursor. An armed step of 1 counts as work by hand.
    uint8_t filterOn, autoMode, armedStep;
    uint16_t item;
    bool sentBack;
  } cases[] = {
      {"filter on, automatic work, a listed item", 1, 1, 0, 40001, true},
      {"filter on, the cursor acting by itself", 1, 0, 2, 40001, true},
      {"filter off", 0, 1, 0, 40001, false},
      {"work by hand", 1, 0, 1, 40001, false},
      {"an item the filter keeps", 1, 1, 0, 40002, false},
  };
  for (const auto& c : cases) {
    // The pages are emptied for each case, so the item count shows this catch alone: 2 if it was
    // kept, 0 if it went back.
    for (InventoryPage& page : role.Pages) page = InventoryPage{};
    settings.SpecialOptions[Tgk_GameSet::WorkFilterOption] = c.filterOn;
    role.AutoWorkMode = c.autoMode;
    role.RunningWorkKind = 1;
    cursor.ClickPending = c.armedStep;
    Drain();
    ASSERT_TRUE(Send(100, W(c.item) + Bt(2) + Bt(3) + Bt(7) + I(1234))) << c.name;
    const std::vector<std::string> sent = Drain();
    // Searched for among all messages sent, so other traffic caused by the result does not matter.
    const bool sentBack = std::find(sent.begin(), sent.end(), discard) != sent.end();
    EXPECT_EQ(sentBack, c.sentBack) << c.name;
    EXPECT_EQ(Count(c.item), c.sentBack ? 0 : 2) << c.name;
    EXPECT_EQ(role.CommonSkills[3].Level, 7) << c.name;
    EXPECT_EQ(role.CommonSkills[3].Exp, 1234) << c.name;
  }
  // A failed step stores the skill; an index past the eleven skills nothing.
  ASSERT_TRUE(Send(100, W(0) + Bt(0) + Bt(10) + Bt(9) + I(55)));
  EXPECT_EQ(role.CommonSkills[10].Level, 9);
  EXPECT_EQ(role.CommonSkills[10].Exp, 55);
  const auto skills = [this] {
    std::vector<std::pair<int, int32_t>> all;
    for (const CommonSkillEntry& e : role.CommonSkills) all.push_back({e.Level, e.Exp});
    return all;
  };
  const auto before = skills();
  // Index 10 was the last valid skill, so 11 must not be written anywhere. The message still
  // counts as read, and the levels and points are compared before and after.
  ASSERT_TRUE(Send(100, W(40001) + Bt(1) + Bt(11) + Bt(9) + I(55)));
  EXPECT_EQ(skills(), before);
  GameSettings = savedSettings;
}

TEST_F(GatheringTest, AnActivityKeepsTheWorkStepping) {
  scene.SceneKind = 3;
  scene.MapNumber = 9501;
  cursor.ActionKind = 2;
  role.WorkRunning = 5;
  role.AutoWorkMode = 1;
  role.WorkItemId = 45014;
  work.AreaKind = 4;
  work.CurrentZone = 3;
  work.Plots[3] = TTev_Work::FarmPlot{static_cast<uint32_t>(kOwnId), 59601, 1, 0};
  work.Plots[5] = TTev_Work::FarmPlot{70001u, 59601, 2, 500};
  Drain();
  uint32_t endedAt = 0;
  // Here the scene's own frame drives the work, not a direct call of WorkTick. The time has to
  // match the 17100 ms of the direct test, so the activity neither delays the steps nor doubles
  // them.
  for (uint32_t t = 50000; t <= 50000 + 20000 && endedAt == 0; t += 100) {
    FrameNow = t;
    scene.UpdateFrame();
    if (work.CurrentZone == 0) endedAt = t - 50000;
  }
  EXPECT_EQ(endedAt, 17100u) << "automatic farming steps its plot under the activity";
  EXPECT_EQ(work.ShownKind, 4);
  EXPECT_EQ(work.Plots[5].Stage, 0) << "the other plots grow on the farm map";
  // Gathering by hand steps every 8 s; another action kind steps nothing.
  role.AutoWorkMode = 0;
  role.WorkRunning = 5;
  role.WorkItemId = 45010;
  cursor.SetMode(22);
  work.AreaKind = 1;
  work.CurrentZone = 2;
  // A start of 0 means the timer has not begun. The frame at 80000 sets it and the step falls just
  // after 88000, which gives one step in these 9 s. Read as a real time, 0 would make a step due
  // at once.
  work.WorkStart = 0;
  Drain();
  int steps = 0;
  for (uint32_t t = 80000; t <= 80000 + 9000; t += 100) {
    FrameNow = t;
    scene.UpdateFrame();
    for (const std::string& m : Drain()) steps += m.size() > 5 && m[0] == char(90) && m[5] == 2 ? 1 : 0;
  }
  EXPECT_EQ(steps, 1);
  cursor.ActionKind = 0;
  for (uint32_t t = 90000; t <= 90000 + 9000; t += 100) {
    FrameNow = t;
    scene.UpdateFrame();
    // This count leaves out the test for the step code, so any work message at all, even a stop,
    // would raise the total above 1.
    for (const std::string& m : Drain()) steps += m.size() > 5 && m[0] == char(90) ? 1 : 0;
  }
  EXPECT_EQ(steps, 1);
}

}  // namespace
