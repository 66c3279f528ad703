// Cases for the world objects of a map (placing, animation, messages,
// clicks, the grill), the houses and plots of the housing maps with their
// windows, and the building grid and layouts: each from the behaviour a
// player or the server relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/bx_fight.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/layout_grid.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/stalls/stall_sets.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/housing/tev_kdraw.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "features/dov_kdraw.h"
#include "features/housing/building/building_cache.h"
#include "features/housing/houses/house_plot_table.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/houses/qel_game_boardform.h"
#include "features/housing/qel_permitfrilistform.h"
#include "features/housing/qel_pickupform.h"
#include "features/housing/qel_tradeansform.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/service_message_fixture.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_controlform.h"
#include "windows/vy_mercenaryform.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Installs the globals the object code reads for one test: a cursor and a skill state that are
// members here, and a heap-allocated object list. Tests fill the list through AddObject or server
// messages and read the outcome from the list, the cursor, the notices and the drained requests.
class WorldObjectCasesTest : public ServiceMessageTest {
 protected:
  WorldObjectCasesTest() {
    GameCursor = &cursor;
    AdvancedSkillState = &skill;
    WorldObjectList = new TMir_ItemNpcManager();
  }
  // The grill goes first, and leaves the handler before it is deleted so that the handler keeps no
  // pointer to a freed form. The two global pointers are cleared in the body because the members
  // they point to are destroyed right after it.
  ~WorldObjectCasesTest() override {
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
  // Looks an object up by id and kind together, since one id may stand for several kinds: a later
  // test has a campfire and a sand castle that both carry kOwnId. The result is null for an object
  // not in the list, so a test that dereferences it directly must have added the object before.
  TMir_ItemNpc* Object(uint32_t id, uint8_t kind) { return List().GetByIndex(List().IndexOfId(id, kind)); }
  // Builds one resource area record. Action 1 adds the area and action 2 takes it away; records
  // joined with + are handled in one call of UpdateResourceAreas.
  static std::string Area(uint16_t item, uint32_t owner, uint16_t area, uint16_t x, uint16_t y, uint8_t action) {
    return W(item) + I(owner) + W(area) + W(x) + W(y) + Bt(action);
  }
  // Matches a part of a line and looks through the whole log, so a line written earlier in the
  // same test also counts.
  bool Chatted(const std::string& line) const {
    for (const std::string& l : log.RawLines)
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
  Tgk_Cursor cursor;
  Tqel_HighLevelSkill skill;
};

// ---- the list: placing, changing and animating objects ----

TEST_F(WorldObjectCasesTest, PlacingByKind) {
  // Each row is placed at (1000, 1000). The columns x and y give the expected drawn corner, ax and
  // ay the anchor. A campfire keeps its anchor on the point and draws at (948, 924); a castle
  // draws at (960, 854) and has its anchor at (1012, 930).
  const struct {
    uint8_t kind;
    uint8_t variant, value;
    int32_t x, y, ax, ay;
    uint8_t stage;
  } cases[] = {
      // A campfire's light follows its fire size: 0 gives 2, 1 gives 3, 2 gives 1, others 2.
      {TMir_ItemNpc::Campfire, 3, 0, 1000 - 52, 1000 - 76, 1000, 1000, 2},
      {TMir_ItemNpc::Campfire, 3, 1, 1000 - 52, 1000 - 76, 1000, 1000, 3},
      {TMir_ItemNpc::Campfire, 3, 2, 1000 - 52, 1000 - 76, 1000, 1000, 1},
      {TMir_ItemNpc::Campfire, 3, 9, 1000 - 52, 1000 - 76, 1000, 1000, 2},
      {TMir_ItemNpc::WishTree, 20, 5, 1000, 1000, 1110, 1320, 0},
      // Castle stages by progress: 0..20 1, 21..40 2, 81..99 5, 100..120 6.
      {TMir_ItemNpc::SandCastle, 1, 20, 960, 854, 960 + 52, 854 + 76, 1},
      {TMir_ItemNpc::SandCastle, 1, 21, 960, 854, 960 + 52, 854 + 76, 2},
      {TMir_ItemNpc::SandCastle, 1, 99, 960, 854, 960 + 52, 854 + 76, 5},
      {TMir_ItemNpc::SandCastle, 1, 100, 960, 854, 960 + 52, 854 + 76, 6},
      {TMir_ItemNpc::SandCastle, 1, 120, 960, 854, 960 + 52, 854 + 76, 6},
      {TMir_ItemNpc::Stall, 1, 0, 860, 930, 860, 930, 0},
      // Resource areas by zone type (Value).
      {TMir_ItemNpc::ResourceArea, 1, 1, 1000 - 96, 1000 - 220, 904, 780 + 235, 0},
      {TMir_ItemNpc::ResourceArea, 9, 2, 1000 - 32, 1000 - 25, 968 + 32, 975, 0},
      {TMir_ItemNpc::ResourceArea, 1, 3, 975, 968, 975, 968 + 32, 0},
      {TMir_ItemNpc::ResourceArea, 1, 4, 975, 968, 975, 968 + 32, 0},
  };
  // Ids count up with the rows, which the checks after the loop depend on: the tree is the fifth
  // row and the resource area with value 2 the thirteenth. A row put in before them shifts both
  // ids.
  uint32_t id = 1;
  for (const auto& c : cases) {
    // A result below 0 means that nothing was placed. The test must stop there, because the next
    // line dereferences the object.
    ASSERT_GE(List().AddObject(id, c.kind, 1000, 1000, c.variant, c.value), 0);
    const TMir_ItemNpc& o = *Object(id, c.kind);
    const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.value);
    EXPECT_EQ(o.X, c.x) << what;
    EXPECT_EQ(o.Y, c.y) << what;
    EXPECT_EQ(o.AnchorX, c.ax) << what;
    EXPECT_EQ(o.AnchorY, c.ay) << what;
    EXPECT_EQ(o.Variant, c.variant) << what;
    EXPECT_EQ(o.Value, c.value) << what;
    // Stage is compared for campfires, trees and castles. The 0 in the rows of stalls and resource
    // areas is a filler that is not checked.
    if (c.kind != TMir_ItemNpc::ResourceArea && c.kind != TMir_ItemNpc::Stall) { EXPECT_EQ(o.Stage, c.stage) << what; }
    ++id;
  }
  // Traced from its row: variant 20 + value 5 = 25.
  EXPECT_EQ(Object(5, TMir_ItemNpc::WishTree)->Number, 25) << "a tree counts variant + value seconds";
  EXPECT_EQ(Object(13, TMir_ItemNpc::ResourceArea)->FrameInterval, 250) << "fish swim at 250 ms";
}

// Sign positions are measured from the stall's drawn corner and not from the point it was placed
// at, since that corner moves with the stall kind: kind 1 draws at (-140, -70) from its point,
// kind 3 at (-140, -10).
TEST_F(WorldObjectCasesTest, StallSignsByStallKind) {
  const struct {
    uint8_t kind;
    int32_t sx, sy;
  } cases[] = {{1, 140, -42}, {2, 162, -26}, {3, 151, -46}, {4, 174, -50}, {5, 174, -50}, {6, 172, -47},
               {7, 151, -46}, {8, 151, -46}, {9, 150, -30}, {10, 168, -57}, {11, 0, 0}};
  for (const auto& c : cases) {
    List().AddObject(c.kind, TMir_ItemNpc::Stall, 2000, 2000, c.kind, 0);
    const TMir_ItemNpc& s = *Object(c.kind, TMir_ItemNpc::Stall);
    // Without a sign position both fields stay at absolute 0, so this row cannot be checked as a
    // difference from X and Y like the others.
    if (c.kind == 11) {
      EXPECT_EQ(s.SignX, 0) << "no sign position for kind 11";
      EXPECT_EQ(s.SignY, 0);
    } else {
      EXPECT_EQ(s.SignX - s.X, c.sx) << int(c.kind);
      EXPECT_EQ(s.SignY - s.Y, c.sy) << int(c.kind);
    }
  }
}

TEST_F(WorldObjectCasesTest, CampfireMessagesFoodAndFire) {
  // 20 with a food byte of 0 stores no food; 21 lights a bare big fire.
  ASSERT_TRUE(Send(184, Bt(20) + I(11) + W(1000) + W(1000) + Bt(0) + Bt(1)));
  // This message carries no food or fire byte, so the defaults show: Variant 255, which stands for
  // no food, and Value 0. Message 20 with a food byte of 0 must end at the same 255.
  ASSERT_TRUE(Send(184, Bt(21) + I(12) + W(1200) + W(1000)));
  TMir_ItemNpc* first = Object(11, TMir_ItemNpc::Campfire);
  TMir_ItemNpc* bare = Object(12, TMir_ItemNpc::Campfire);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(first->Variant, 255);
  EXPECT_EQ(bare->Variant, 255);
  EXPECT_EQ(bare->Value, 0);
  EXPECT_TRUE(List().IsLoaded(TMir_ItemNpc::Campfire));
  // The same campfire announced again is not added twice.
  ASSERT_TRUE(Send(184, Bt(21) + I(12) + W(1200) + W(1000)));
  EXPECT_EQ(List().LiveCount, 2);

  List().SetCampfireFood(12, 4);
  EXPECT_EQ(bare->Variant, 4);
  List().SetCampfireFood(12, 0);
  EXPECT_EQ(bare->Variant, 255) << "food 0 is stored as none";
  // Changing the fire of a standing campfire follows another rule than placing one. Size 1 gives
  // light 3 both ways, but size 0 gives light 1 here and 2 when placed, and an unlisted size gives
  // 1 here and 2 when placed. The two mappings must not be merged.
  const struct {
    uint8_t size, light;
  } fires[] = {{1, 3}, {0, 1}, {2, 1}, {255, 1}};
  for (const auto& f : fires) {
    List().SetCampfireFire(12, f.size);
    EXPECT_EQ(bare->Value, f.size);
    EXPECT_EQ(bare->Stage, f.light) << int(f.size);
  }
  List().SetCampfireFood(999, 3);  // unknown: nothing
  ASSERT_TRUE(Send(184, Bt(25) + I(12)));
  EXPECT_EQ(Object(12, TMir_ItemNpc::Campfire), nullptr);
}

// Drives Update with hand-made ticks. A step is due when the time since FrameTick is greater than
// FrameInterval, so with FrameTick 5000 a call at 5000 + interval changes nothing and one tick
// later both frame counters move.
TEST_F(WorldObjectCasesTest, CampfireFramesStepByTheirInterval) {
  List().AddObject(1, TMir_ItemNpc::Campfire, 1000, 1000, 3, 0);
  List().AddObject(2, TMir_ItemNpc::Campfire, 1000, 1000, 3, 1);
  TMir_ItemNpc& big = *Object(1, TMir_ItemNpc::Campfire);
  TMir_ItemNpc& medium = *Object(2, TMir_ItemNpc::Campfire);
  ASSERT_GT(big.AnimFrames, 1);
  ASSERT_GT(big.SubFrames, 1);
  // The starting frames and tick are written by hand, so the rectangles expected below have a
  // known origin.
  for (TMir_ItemNpc* o : {&big, &medium}) {
    o->AnimFrame = 0;
    o->SubFrame = 0;
    o->FrameTick = 5000;
  }
  big.Update(5000 + big.FrameInterval);
  EXPECT_EQ(big.AnimFrame, 0) << "a step is due only past the interval";
  big.Update(5000 + big.FrameInterval + 1);
  medium.Update(5000 + medium.FrameInterval + 1);
  EXPECT_EQ(big.AnimFrame, 1);
  EXPECT_EQ(big.SubFrame, 1);
  // The rectangles follow from the frame number: frame 1 of a picture 96 wide spans 96..192, and
  // sub frame 1 of one 144 wide spans 144..288.
  EXPECT_EQ(big.AnimRect, (Rect{96, 0, 192, 96}));
  EXPECT_EQ(big.SubRect, (Rect{144, 0, 288, 144}));
  EXPECT_EQ(medium.AnimRect, (Rect{96, 0, 192, 48})) << "medium and small fires are 48 high";
  // The frames wrap at their counts.
  big.AnimFrame = big.AnimFrames - 1;
  // The time is taken from the object's own FrameTick, which the step above has moved on from
  // 5000. From the last frame one more step leads back to 0.
  big.Update(big.FrameTick + big.FrameInterval + 1);
  EXPECT_EQ(big.AnimFrame, 0);
}

// A chase step builds the next three lights from the first lit one. Direction 1 starts one above
// it, so 39 gives 40, 41, 42; direction 2 starts one below it, so 39 gives 38, 39, 40. It ends
// when the first light is 40 going up or 1 going down.
TEST_F(WorldObjectCasesTest, WishTreeLightChase) {
  TMir_ItemNpcManager& l = List();
  const struct {
    uint8_t direction;
    std::string first;
    std::vector<std::string> lit;
    bool ends;
  } cases[] = {
      {1, "1", {"2", "3", "4"}, false},  {1, "39", {"40", "41", "42"}, false}, {1, "40", {}, true},
      {2, "39", {"38", "39", "40"}, false}, {2, "2", {"1", "2", "3"}, false},  {2, "1", {}, true},
  };
  for (const auto& c : cases) {
    // Lights are held by name as decimal strings, and a chase needs its direction and running flag
    // set along with them before a step.
    l.LitLights = {c.first};
    l.ChaseDirection = c.direction;
    l.ChaseRunning = 1;
    l.StepLightChase();
    if (c.ends) {
      // An ended chase clears the direction as well as the running flag.
      EXPECT_EQ(l.ChaseRunning, 0) << c.first;
      EXPECT_EQ(l.ChaseDirection, 0) << c.first;
    } else {
      EXPECT_EQ(l.LitLights, c.lit) << int(c.direction) << " " << c.first;
      EXPECT_EQ(l.ChaseRunning, 1);
    }
  }
  // Random lights light between 1 and 39 of the 39 lights, or start a chase
  // from one end.
  for (int i = 0; i < 200; ++i) {
    // The flag is cleared before each draw; otherwise a chase begun in an earlier round would be
    // taken for the result of this one.
    l.ChaseRunning = 0;
    l.RandomLights();
    ASSERT_FALSE(l.LitLights.empty());
    ASSERT_LE(l.LitLights.size(), 39u);
    if (l.ChaseRunning) {
      ASSERT_EQ(l.LitLights.size(), 1u);
      // A chase must begin at the end its direction leads away from: light 1 goes with direction 1
      // and light 39 with direction 2.
      ASSERT_TRUE((l.LitLights[0] == "1" && l.ChaseDirection == 1) || (l.LitLights[0] == "39" && l.ChaseDirection == 2));
    }
    for (const std::string& n : l.LitLights) {
      ASSERT_GE(std::stoi(n), 1);
      ASSERT_LE(std::stoi(n), 39);
    }
  }
}

// A wish tree is stored under the number of its map. A wish message names no tree, so it reaches
// the one whose id equals the current scene.MapNumber.
TEST_F(WorldObjectCasesTest, AWishHangsWithTheWritersNameAndUsesTheWishItem) {
  scene.MapNumber = 1000;
  ASSERT_TRUE(Send(184, Bt(162) + W(1000) + W(500) + W(600) + W(0)));
  TMir_ItemNpc& tree = *Object(1000, TMir_ItemNpc::WishTree);
  // AddObject keeps a tree's point as given, but on the message path the point is shifted: 500 -
  // 110 = 390 and 600 - 290 = 310.
  EXPECT_EQ(tree.X, 390);
  EXPECT_EQ(tree.Y, 310);
  ASSERT_TRUE(Send(184, Bt(163) + I(kFriendId) + "平安"));
  EXPECT_EQ(tree.Number, 1) << "the lights run again";
  EXPECT_TRUE(Chatted("<圣诞心愿>friend:平安"));
  // A writer the roster does not know leaves the name empty.
  ASSERT_TRUE(Send(184, Bt(163) + I(123456) + "福"));
  EXPECT_TRUE(Chatted("<圣诞心愿>:福"));
  // No tree of the current map: nothing.
  scene.MapNumber = 1001;
  // 200 is a marker. A wish that reached the tree would set the number back to 1, as the first
  // wish did.
  tree.Number = 200;
  ASSERT_TRUE(Send(184, Bt(163) + I(kFriendId) + "x"));
  EXPECT_EQ(tree.Number, 200);
}

// A castle is stored under its builder's id. Progress messages change its value and stage, but in
// this setting it takes message 95, and not a progress of 100, to set Finishing.
TEST_F(WorldObjectCasesTest, SandCastleBuildingAndCompletion) {
  // Mode 102 is the one in which a castle can be worked on, so it would show if another player's
  // castle reset the cursor.
  cursor.SetMode(102);
  ASSERT_TRUE(Send(184, Bt(92) + I(kFriendId) + W(800) + W(900) + Bt(2)));
  TMir_ItemNpc* castle = Object(kFriendId, TMir_ItemNpc::SandCastle);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->Value, 15) << "a new castle starts at 15 percent";
  EXPECT_EQ(castle->Stage, 1);
  EXPECT_EQ(castle->Variant, 2);
  EXPECT_EQ(cursor.Mode, 102) << "another player's castle leaves the own cursor alone";
  ASSERT_TRUE(Send(184, Bt(91) + I(kFriendId) + Bt(50)));
  // Number holds the progress gained by the change: 50 - 15 = 35. A progress of 50 lies between
  // the stage 2 range, which ends at 40, and stage 5, which holds at 81.
  EXPECT_EQ(castle->Number, 35);
  EXPECT_EQ(castle->Stage, 3);
  EXPECT_EQ(castle->Finishing, 0) << "no organisation of the own: no finish by progress";
  ASSERT_TRUE(Send(184, Bt(91) + I(kFriendId) + Bt(100)));
  EXPECT_EQ(castle->Finishing, 0);
  // Of the amount sent, 1234, the chat line shows 12.
  ASSERT_TRUE(Send(184, Bt(95) + I(kFriendId) + I(1234)));
  EXPECT_EQ(castle->Finishing, 1);
  EXPECT_TRUE(Chatted("<沙堡讯息>friend堆好沙堡，目前组织累计沙堡数为12个"));
  // Changes for castles not in the list do nothing.
  ASSERT_TRUE(Send(184, Bt(91) + I(55555) + Bt(50)));
  ASSERT_TRUE(Send(184, Bt(93) + I(55555)));
  // The count proves that a change for an unknown id does not create a castle either.
  EXPECT_EQ(List().LiveCount, 1);
}

// Taking an area away ends the player's work if it is the authorised one. Area 41 serves as the
// control: its removal must leave the cursor, the role and the work state as they are.
TEST_F(WorldObjectCasesTest, AreaRemovedUnderTheOwnWorkEndsIt) {
  List().UpdateResourceAreas(Area(59001, 99, 40, 1000, 1000, 1) + Area(59001, 99, 41, 2000, 1000, 1));
  ASSERT_NE(Object(40, TMir_ItemNpc::ResourceArea), nullptr);
  ASSERT_NE(Object(41, TMir_ItemNpc::ResourceArea), nullptr);
  EXPECT_EQ(Object(40, TMir_ItemNpc::ResourceArea)->Text, "") << "an item the table does not name";
  // The whole working state is set to values that differ from those expected afterwards.
  // SetWorkState(0), for example, lets the later AreaWorkState of 1 show as a change.
  role.AuthorisedArea = 40;
  skill.SetWorkState(0);
  cursor.SetMode(60);
  cursor.ClickPending = 1;
  role.AutoWorkState = 2;
  // Another area goes: the work stays.
  List().UpdateResourceAreas(Area(59001, 99, 41, 2000, 1000, 2));
  EXPECT_EQ(role.AuthorisedArea, 40);
  EXPECT_FALSE(Noticed("你的工作区已被回收了"));
  List().UpdateResourceAreas(Area(59001, 99, 40, 1000, 1000, 2));
  EXPECT_EQ(Object(40, TMir_ItemNpc::ResourceArea), nullptr);
  EXPECT_EQ(role.AuthorisedArea, 0);
  EXPECT_EQ(skill.AreaWorkState, 1);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(cursor.ClickPending, 0) << "the cursor's working flag";
  EXPECT_EQ(role.AutoWorkState, 0) << "the automatic work stops";
  EXPECT_TRUE(Noticed("你的工作区已被回收了"));
  // A short record ends the parse; the record before it stays.
  List().UpdateResourceAreas(Area(59001, 99, 42, 500, 500, 1) + W(59001) + I(99));
  EXPECT_NE(Object(42, TMir_ItemNpc::ResourceArea), nullptr);
}

// The first blocking cell comes from the area's map point divided by 16: (1600, 800) gives cell
// (100, 50). Both item groups follow this rule.
TEST_F(WorldObjectCasesTest, OreAndFarmAreasBlockFromTheirFirstCell) {
  for (uint16_t item : {59001, 59601}) {
    // Emptying the list lets the second item use id 1 again, and keeps the cells of the first from
    // answering for it.
    List().Clear();
    List().UpdateResourceAreas(Area(item, 99, 1, 1600, 800, 1));
    const TMir_ItemNpc& a = *Object(1, TMir_ItemNpc::ResourceArea);
    ASSERT_TRUE(a.Cell1.Set) << item;
    EXPECT_EQ(a.Cell1.X, 100) << item;
    EXPECT_EQ(a.Cell1.Y, 50) << item;
    EXPECT_TRUE(a.Cell2.Set && a.Cell3.Set) << "three blocking cells";
    EXPECT_TRUE(List().IsBlockedAt(100, 50));
    // The area is the sole object in the list, so this cell beyond the first one is blocked by the
    // same area.
    EXPECT_TRUE(List().IsBlockedAt(104, 51));
  }
}

// Adding a stall with goods does three things at once: it places the stall, lays each item on the
// ground, and marks the owner with flag 8 and action state 4. RemoveStall must take back the
// stall, the goods and the flag.
TEST_F(WorldObjectCasesTest, StallGoodsLieByTheLayoutRowAndMarkTheOwner) {
  Tgk_Man& owner = Man(kFriendId);
  // Both fields start at 0 so that the flag and the action state seen later come from the stall.
  owner.StateFlags = 0;
  owner.ActionState = 0;
  // Each item is a kind byte followed by an item id. The kind byte chooses the stall slot, and
  // with it the place in the layout row.
  std::string goods = Bt(1) + W(40001) + Bt(2) + W(40002);
  List().AddStallWithGoods(kFriendId, 3000, 3000, 3, 0, goods);
  const TMir_ItemNpc& stall = *Object(kFriendId, TMir_ItemNpc::Stall);
  EXPECT_EQ(stall.X, 3000 - 140);
  EXPECT_EQ(stall.Y, 3000 - 10);
  const Tgk_GroundItem* first = ground.GetByIndex(ground.FindStallItem(kFriendId, 1));
  const Tgk_GroundItem* second = ground.GetByIndex(ground.FindStallItem(kFriendId, 2));
  ASSERT_NE(first, nullptr) << "kind byte 1 lies in stall slot 1";
  ASSERT_NE(second, nullptr);
  // Row 3: (21, 34), (67, 9).
  EXPECT_EQ(first->X, 3000 + 21 - 115);
  // Both slots get the same shift of (-115, +25) on top of their row entry: slot 1 lies at (2906,
  // 3059), and slot 2 at (2952, 3034).
  EXPECT_EQ(first->Y, 3000 + 34 + 25);
  EXPECT_EQ(second->X, 3000 + 67 - 115);
  EXPECT_EQ(second->Y, 3000 + 9 + 25);
  EXPECT_EQ(first->ItemId, 40001);
  EXPECT_EQ(first->Extra, 200);
  EXPECT_EQ(first->State, 21);
  EXPECT_NE(owner.StateFlags & 8, 0) << "the owner's stall flag";
  EXPECT_EQ(owner.ActionState, 4);
  List().RemoveStall(kFriendId);
  EXPECT_EQ(Object(kFriendId, TMir_ItemNpc::Stall), nullptr);
  EXPECT_EQ(ground.LiveCount, 0);
  EXPECT_EQ(owner.StateFlags & 8, 0);
}

// AddStallWithTalk takes the talk lines, colour and owner name from StallTalkRecord, so the record
// must be filled before the call. Unlike AddStallWithGoods it does not change the owner's
// ActionState.
TEST_F(WorldObjectCasesTest, StallWithTalkTakesTheTalkRecordAndLeavesTheAction) {
  Tgk_Man& owner = Man(kFriendId);
  owner.StateFlags = 0;
  // 1 differs from the 4 that AddStallWithGoods sets, so a wrong change would be seen.
  owner.ActionState = 1;
  TMir_ItemNpcManager::TalkRecord& talk = List().StallTalkRecord;
  talk.TalkCount = 2;
  talk.TalkLines = {"便宜", "快来", "", "", ""};
  talk.TalkColour = 0x07E0;
  talk.OwnerName = "friend";
  List().AddStallWithTalk(kFriendId, 3000, 3000, 1, 0, Bt(1) + W(40001));
  const TMir_ItemNpc& stall = *Object(kFriendId, TMir_ItemNpc::Stall);
  EXPECT_EQ(stall.TalkCount, 2);
  EXPECT_EQ(stall.TalkLines[1], "快来");
  EXPECT_EQ(stall.TalkColour, 0x07E0);
  EXPECT_EQ(stall.OwnerName, "friend");
  EXPECT_EQ(stall.SignX - stall.X, 140);
  EXPECT_EQ(ground.LiveCount, 1);
  EXPECT_NE(owner.StateFlags & 8, 0);
  EXPECT_EQ(owner.ActionState, 1) << "the action is left alone";
}

// The queued range runs from about 150 before the view corner to about 950 across and 690 down.
// The points stand one pixel to either side of these limits, at 149 and 151 for example; the
// limits themselves are not fixed by this test.
TEST_F(WorldObjectCasesTest, OnlyObjectsNearTheViewAreQueuedOnMaps) {
  const int32_t cx = 2000, cy = 3000;
  const struct {
    int32_t x, y;
    bool queued;
  } points[] = {{cx - 149, cy - 149, true}, {cx + 949, cy + 689, true}, {cx + 400, cy + 300, true},
                {cx - 151, cy, false},      {cx + 951, cy, false},      {cx, cy - 151, false},
                {cx, cy + 691, false}};
  uint32_t id = 1;
  // Every point gets its own id, because a campfire announced again under the same id is not added
  // twice.
  for (const auto& p : points) List().AddObject(id++, TMir_ItemNpc::Campfire, p.x, p.y, 255, 0);
  for (uint8_t kind : {0, 1}) {
    scene.SceneKind = kind;
    // The draw list is emptied before each pass, or the counts of the scene kinds would add up.
    view.ClearDrawList();
    List().QueueForDrawing(cx, cy);
    EXPECT_EQ(view.DrawCount, 3) << "scene kind " << int(kind);
  }
  scene.SceneKind = 8;
  view.ClearDrawList();
  List().QueueForDrawing(cx, cy);
  EXPECT_EQ(view.DrawCount, 0) << "nothing on a home map";
}

// Update turns cursor mode 52 back to 51 when nothing is hovered. It is the counterpart of
// DrawHint, which turns 51 into 52 over a campfire. The two calls here differ in the hover alone.
TEST_F(WorldObjectCasesTest, TheFoodCursorGoesBackWhenNoObjectIsUnderTheMouse) {
  List().AddObject(1, TMir_ItemNpc::Campfire, 1000, 1000, 255, 0);
  cursor.SetMode(52);
  handler.SetHover(List().GetByIndex(0));
  List().Update(FrameNow);
  EXPECT_EQ(cursor.Mode, 52) << "still over the campfire";
  handler.SetHover(nullptr);
  List().Update(FrameNow);
  EXPECT_EQ(cursor.Mode, 51);
}

// ---- clicks on objects ----

class WorldObjectClickCasesTest : public WorldObjectCasesTest {
 protected:
  // An origin other than 0 keeps map and screen coordinates apart, so code that mixes them up
  // misses the object.
  WorldObjectClickCasesTest() {
    view.OriginX = 600;
    view.OriginY = 600;
  }
  // The mouse on the map point.
  void MouseAt(int32_t x, int32_t y) {
    // The handler stores screen positions: map point (968, 944) becomes (368, 344) with the origin
    // at (600, 600).
    handler.MouseX = x - view.OriginX;
    handler.MouseY = y - view.OriginY;
  }
};

// Reach is the straight distance from the own character to the campfire's anchor, with 100
// included. The offset (60, 80) is exactly 100 away and sends; 101 is refused with a notice. A
// fire without food, 0 or 255, does nothing and gives no notice.
TEST_F(WorldObjectClickCasesTest, ACampfireWithFoodOpensItsGrillWithinReach) {
  const struct {
    uint8_t food;
    int32_t dx, dy;
    bool sent;
    const char* notice;
  } cases[] = {{3, 60, 80, true, ""},   {3, 101, 0, false, "距离太远"}, {3, 0, -100, true, ""},
               {0, 10, 0, false, ""},   {255, 10, 0, false, ""}};
  uint32_t id = 500;
  for (const auto& c : cases) {
    log.Notices.clear();
    List().AddObject(id, TMir_ItemNpc::Campfire, 1000, 1000, c.food, 0);
    TMir_ItemNpc& fire = *Object(id, TMir_ItemNpc::Campfire);
    // Written straight to the field so that the row with food 0 is clicked with 0 itself, whatever
    // AddObject stores for it.
    fire.Variant = c.food;
    Own().X = 1000 + c.dx;
    Own().Y = 1000 + c.dy;
    MouseAt(fire.X + 20, fire.Y + 20);
    // The pending id and the queued requests are cleared, so what is checked below comes from this
    // click.
    command.PendingObjectId = 0;
    Drain();
    fire.Click();
    const std::vector<std::string> sent = Drain();
    if (c.sent) {
      EXPECT_EQ(sent, std::vector<std::string>{Bt(152) + Bt(18) + I(id)}) << c.dx << "," << c.dy;
      EXPECT_EQ(command.PendingObjectId, int32_t(id));
    } else {
      EXPECT_TRUE(sent.empty()) << int(c.food) << " " << c.dx;
    }
    EXPECT_EQ(LastNotice(), c.notice) << int(c.food) << " " << c.dx;
    List().RemoveObject(id, TMir_ItemNpc::Campfire);
    ++id;
  }
}

// The click box is half open: x offset 96 is outside, while offset 95 is the last column inside.
TEST_F(WorldObjectClickCasesTest, ACampfireClickOutsideItsBoxOrWithTheGrillOpenSendsNothing) {
  List().AddObject(kFriendId, TMir_ItemNpc::Campfire, 1000, 1000, 3, 0);
  TMir_ItemNpc& fire = *Object(kFriendId, TMir_ItemNpc::Campfire);
  Own().X = 1000;
  Own().Y = 1000;
  MouseAt(fire.X + 96, fire.Y + 10);
  Drain();
  fire.Click();
  EXPECT_TRUE(Drain().empty()) << "right of the 96 x 96 box";
  // The message that opens the grill carries no campfire id. The pending id, set by an earlier
  // click in play, tells which fire is meant.
  command.PendingObjectId = kFriendId;
  ASSERT_TRUE(Send(184, Bt(26) + W(44051)));
  ASSERT_NE(BarbecueWindow, nullptr);
  // This point is inside the box and the fire has food and is in reach, so the open grill is what
  // holds the request back.
  MouseAt(fire.X + 95, fire.Y + 95);
  Drain();
  fire.Click();
  EXPECT_TRUE(Drain().empty()) << "the grill is open";
}

// Three fires show the two conditions. The own bare one sends; another player's bare one gives a
// notice; one that already has food ends without a request and without a notice.
TEST_F(WorldObjectClickCasesTest, FoodGoesOnlyOnTheOwnBareCampfire) {
  List().AddObject(kOwnId, TMir_ItemNpc::Campfire, 1000, 1000, 255, 0);
  List().AddObject(kFriendId, TMir_ItemNpc::Campfire, 1200, 1000, 255, 0);
  List().AddObject(kFriendId + 1, TMir_ItemNpc::Campfire, 1400, 1000, 255, 0);
  Object(kFriendId + 1, TMir_ItemNpc::Campfire)->Variant = 2;
  // The castle has the same id as the own campfire, so a lookup that left out the kind could find
  // the wrong object.
  List().AddObject(kOwnId, TMir_ItemNpc::SandCastle, 3000, 3000, 1, 10);
  Own().X = 1000;
  Own().Y = 1000;
  MouseAt(1000, 1000);
  cursor.SetMode(52);
  Drain();
  Object(kOwnId, TMir_ItemNpc::Campfire)->PutFoodOnFire();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(17) + I(kOwnId)});
  Object(kFriendId, TMir_ItemNpc::Campfire)->PutFoodOnFire();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(LastNotice(), "不是自个儿的营火堆");
  log.Notices.clear();
  Object(kFriendId + 1, TMir_ItemNpc::Campfire)->PutFoodOnFire();
  EXPECT_TRUE(Drain().empty()) << "a campfire with food";
  EXPECT_TRUE(log.Notices.empty());
}

// A castle click sends its request in cursor mode 102. The other modes tried, among them 51 of the
// food cursor, send nothing and are tested first on the same castle.
TEST_F(WorldObjectClickCasesTest, SandCastleWorkOnlyWithTheCastleItemHeld) {
  List().AddObject(kFriendId, TMir_ItemNpc::SandCastle, 1000, 1000, 1, 30);
  TMir_ItemNpc& castle = *Object(kFriendId, TMir_ItemNpc::SandCastle);
  for (int32_t mode : {0, 51, 58}) {
    cursor.SetMode(mode);
    Drain();
    castle.Click();
    EXPECT_TRUE(Drain().empty()) << mode;
  }
  cursor.SetMode(102);
  cursor.QuickSlot = 255;
  Drain();
  castle.Click();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(91) + I(kFriendId)});
}

// Four areas stand 1000 apart, so a click can hit just one. The answer depends on who owns the
// area, on its zone type and the cursor mode, and for the ore on the energy left.
TEST_F(WorldObjectClickCasesTest, ResourceAreaClicksByOwnerZoneAndEnergy) {
  // Enough energy is set first, so the lack of it does not decide the first three clicks.
  role.Essence = 100;
  List().UpdateResourceAreas(Area(59301, kOwnId, 31, 1000, 1000, 1) +   // own trees
                             Area(59521, kOwnId, 32, 2000, 1000, 1) +   // own fish
                             Area(59301, kFriendId, 33, 3000, 1000, 1) +  // another's trees
                             Area(59001, kOwnId, 34, 4000, 1000, 1));   // own ore
  Own().X = 1000;
  Own().Y = 1000;
  cursor.SetMode(0);
  // The owner's trees: who may work there is asked.
  TMir_ItemNpc& trees = *Object(31, TMir_ItemNpc::ResourceArea);
  MouseAt(trees.X + 50, trees.Y + 50);
  Drain();
  trees.Click();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(160) + Bt(7) + W(31)});
  // The asked area is remembered, like the campfire of a grill request.
  EXPECT_EQ(command.PendingObjectId, 31);
  // The owner's fish in cursor mode 0: nothing.
  TMir_ItemNpc& fish = *Object(32, TMir_ItemNpc::ResourceArea);
  MouseAt(fish.X + 10, fish.Y + 10);
  fish.Click();
  EXPECT_TRUE(Drain().empty());
  // Another player's area: the refusal, and no request while not working.
  TMir_ItemNpc& others = *Object(33, TMir_ItemNpc::ResourceArea);
  MouseAt(others.X + 50, others.Y + 50);
  others.Click();
  EXPECT_EQ(LastNotice(), "你无法在此资源区工作");
  EXPECT_TRUE(Drain().empty());
  // Ore takes a click only inside its footprint.
  TMir_ItemNpc& ore = *Object(34, TMir_ItemNpc::ResourceArea);
  // With no energy, a click that is accepted must give a notice. An empty notice log then proves
  // that the click below the footprint was not taken at all.
  role.Essence = 0;
  log.Notices.clear();
  MouseAt(ore.X + 30, ore.Y + 40 + 41);
  ore.Click();
  EXPECT_TRUE(log.Notices.empty()) << "below the ore's footprint";
  // A working cursor is set so that the refusal can be seen to put it back to 0.
  cursor.SetMode(60);
  MouseAt(ore.X + 30, ore.Y + 40);
  ore.Click();
  EXPECT_EQ(LastNotice(), "(精力不足)无法工作");
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_TRUE(Drain().empty());
}

// ---- the grill ----

TEST_F(WorldObjectCasesTest, GrillListChangesAndTakingARoastedItem) {
  List().AddObject(kFriendId, TMir_ItemNpc::Campfire, 900, 900, 3, 0);
  // The grid is filled from this page. The entries differ in the state field, 0, 128 and 5, which
  // yields the availabilities 1, 1 and 3. Length and Count are set by hand because the entries are
  // written directly.
  InventoryPage& page = role.Pages[3];
  page.Entries[0] = InventoryEntry{44051, 0, 200, 1, 0, 0};
  page.Entries[1] = InventoryEntry{44212, 0, 200, 1, 128, 0};
  page.Entries[2] = InventoryEntry{44355, 0, 200, 1, 5, 0};
  page.Length = 3;
  page.Count = 3;
  command.PendingObjectId = kFriendId;
  ASSERT_TRUE(Send(184, Bt(26) + W(44051)));
  ASSERT_NE(BarbecueWindow, nullptr);
  TMir_Barbecue& grill = *BarbecueWindow;
  EXPECT_EQ(grill.GridCount, 3);
  EXPECT_EQ(grill.GridEntries[0].Availability, 1);
  EXPECT_EQ(grill.GridEntries[1].Availability, 1) << "state 128 is free to roast";
  EXPECT_EQ(grill.GridEntries[2].Availability, 3);
  EXPECT_EQ(grill.ScrollMax, 0);
  // Message 27 adds an id to the roasted list and 28 takes one out. The ids and the names are kept
  // in parallel, so both must have two entries here.
  ASSERT_TRUE(Send(184, Bt(27) + W(44212)));
  EXPECT_EQ(grill.RoastedIds, (std::vector<uint16_t>{44051, 44212}));
  EXPECT_EQ(grill.RoastedNames.size(), 2u);
  ASSERT_TRUE(Send(184, Bt(28) + W(44999)));
  EXPECT_EQ(grill.RoastedIds.size(), 2u) << "an id not listed changes nothing";
  ASSERT_TRUE(Send(184, Bt(28) + W(44051)));
  EXPECT_EQ(grill.RoastedIds, (std::vector<uint16_t>{44212}));
  // Taking the roasted item of slot 1 when it is a third-page kind.
  uint8_t kind = 0;
  // The first kind that belongs to the third page is searched for, so the test does not depend on
  // a certain kind number.
  for (int k = 1; k < 256 && kind == 0; ++k)
    if (IsPage3ItemKind(static_cast<uint8_t>(k))) kind = static_cast<uint8_t>(k);
  ASSERT_NE(kind, 0);
  const uint16_t index = 777;
  // ItemTable and ItemIdIndex are shared by the whole program. The row is saved here and put back
  // after the press, so other tests find the table unchanged.
  const ItemRecord saved = ItemTable[index];
  ItemTable[index] = ItemRecord{};
  ItemTable[index].SetId(44212);
  ItemTable[index].SetKind(kind);
  ItemTable[index].SetWeight(1);
  // The lookup by id goes through this index, so filling the row alone would not be enough.
  ItemIdIndex[44212] = index;
  Drain();
  // After 44051 was taken out, 44212 has moved to index 0, which is why this press on the first
  // place asks for it.
  grill.MouseDown(0, 110 + 132 + 5, 50 + 92 + 5);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(21) + I(kFriendId) + W(44212)});
  EXPECT_EQ(grill.PressedIndex, 0);
  ItemTable[index] = saved;
  ItemIdIndex[44212] = 0;
  // The close button's path: the leave request and the window freed.
  grill.Close();
  EXPECT_EQ(BarbecueWindow, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(152) + Bt(19)});
}

}  // namespace

// ---- drawing ----

namespace {

// A one-row picture of the given pixels.
std::unique_ptr<Tgk_Mem8bit> RowPicture(const std::vector<uint16_t>& pixels) {
  auto p = std::make_unique<Tgk_Mem8bit>();
  p->Width = static_cast<int32_t>(pixels.size());
  p->Height = 1;
  // AllocPixels takes no size, so Width and Height have to be set before it is called.
  p->AllocPixels();
  for (size_t i = 0; i < pixels.size(); ++i) p->Pixels[i] = pixels[i];
  return p;
}

}  // namespace

// The colours are 16-bit values of 5, 6 and 5 bits. 0x0841 adds 1 red, 2 green and 1 blue. On full
// red, 31 + 1 stays 31 while green and blue become 2 and 1, which gives 0xF841.
TEST(WorldObjectDrawCasesTest, AdditiveOverlaysStayInTheMapAreaAndSaturate) {
  Surface back(800, 600);
  back.Fill(0xF800);
  auto pic = RowPicture({0x0841, 0x0841, 0x0841, 0x0841});
  const Rect whole{0, 0, 4, 1};
  // Row 489 is the last one an overlay may touch; row 490 below must keep its colour.
  TMir_ItemNpc::DrawAdditive(back, *pic, 10, 489, whole);
  EXPECT_EQ(back.Pixel(10, 489), 0xF841) << "red saturates, green and blue add";
  TMir_ItemNpc::DrawAdditive(back, *pic, 10, 490, whole);
  EXPECT_EQ(back.Pixel(10, 490), 0xF800) << "below the map area: nothing";
  TMir_ItemNpc::DrawAdditive(back, *pic, 798, 0, whole);
  EXPECT_EQ(back.Pixel(799, 0), 0xF841) << "clipped at the right edge";
  // Drawn from x = -2, the third and fourth pixels land on columns 0 and 1, and column 2 keeps the
  // background.
  TMir_ItemNpc::DrawAdditive(back, *pic, -2, 0, whole);
  EXPECT_EQ(back.Pixel(1, 0), 0xF841);
  EXPECT_EQ(back.Pixel(2, 0), 0xF800);
}

// The key is honoured when the flag argument and the picture's transparent value have a bit in
// common: 1 and 1 do, 2 and 1 do not. In the second case the key pixel 0 is written like any
// other.
TEST(WorldObjectDrawCasesTest, KeyedCopiesSkipTheKeyOnlyWhenTheFlagsShareABit) {
  Surface back(800, 600);
  back.Fill(0x5555);
  auto pic = RowPicture({0, 0x1234});
  pic->SetTransparent(1);
  pic->SetColorKey(0);
  TMir_ItemNpc::DrawKeyed(back, *pic, 100, 100, 1);
  EXPECT_EQ(back.Pixel(100, 100), 0x5555);
  EXPECT_EQ(back.Pixel(101, 100), 0x1234);
  TMir_ItemNpc::DrawKeyed(back, *pic, 100, 200, 2);
  EXPECT_EQ(back.Pixel(100, 200), 0) << "a plain copy";
  EXPECT_EQ(back.Pixel(101, 200), 0x1234);
  // At the corner just the first pixel fits on the screen, and since it is the key colour, the
  // background remains.
  TMir_ItemNpc::DrawKeyed(back, *pic, 799, 599, 1);
  EXPECT_EQ(back.Pixel(799, 599), 0x5555) << "clipped to the screen";
}

// DrawHint changes the cursor from 51 to 52 and leaves other modes alone, as mode 0 shows. Drawing
// therefore has an effect on the cursor state here.
TEST_F(WorldObjectCasesTest, TheCampfireHintTurnsTheFoodCursor) {
  List().AddObject(1, TMir_ItemNpc::Campfire, 1000, 1000, 255, 0);
  Surface back(800, 600);
  cursor.SetMode(51);
  Object(1, TMir_ItemNpc::Campfire)->DrawHint(back, 700, 700);
  EXPECT_EQ(cursor.Mode, 52);
  cursor.SetMode(0);
  Object(1, TMir_ItemNpc::Campfire)->DrawHint(back, 700, 700);
  EXPECT_EQ(cursor.Mode, 0);
}

// ---- houses and plots ----

TEST(HousePlotCasesTest, ThePlotTableNeedsNoDataFile) {
  // The rows are the program's own: no data folder is set here.
  const std::vector<Rqel_EmptySpace>& rows = Tqel_homeHandle::PlotAddressTable();
  // The table runs in blocks: 8 village maps of 23 plots (rows 1..184), 4 town maps of 22
  // (185..272), 2 more village maps (273..318) and 3 more town maps (319..384). The rows picked
  // below are block ends and starts.
  ASSERT_EQ(rows.size(), 384u);
  const struct {
    size_t row;
    uint16_t map;
    uint8_t plot;
    int32_t price, tax, left, top, right, bottom;
  } cases[] = {
      {1, 21000, 1, 1000000, 800000, 2900, 120, 3060, 180},  {23, 21000, 23, 1000000, 800000, 140, 1250, 340, 1310},
      {184, 21007, 23, 1000000, 800000, 140, 1250, 340, 1310}, {185, 22000, 1, 3000000, 1600000, 2115, 199, 2315, 259},
      {272, 22003, 22, 3000000, 1600000, 2065, 2000, 2245, 2080}, {273, 21008, 1, 1000000, 800000, 2900, 120, 3060, 180},
      {319, 22004, 1, 3000000, 1600000, 2115, 199, 2315, 259},  {384, 22006, 22, 3000000, 1600000, 2065, 2000, 2245, 2080},
  };
  for (const auto& c : cases) {
    // Row numbers count from 1 and the vector from 0.
    const Rqel_EmptySpace& r = rows[c.row - 1];
    EXPECT_EQ(r.Map, c.map) << c.row;
    EXPECT_EQ(r.PlotNo, c.plot) << c.row;
    EXPECT_EQ(r.PlotPrice, c.price) << c.row;
    EXPECT_EQ(r.PlotTax, c.tax) << c.row;
    EXPECT_EQ(r.ClickLeft, c.left) << c.row;
    EXPECT_EQ(r.ClickTop, c.top) << c.row;
    EXPECT_EQ(r.ClickRight, c.right) << c.row;
    EXPECT_EQ(r.ClickBottom, c.bottom) << c.row;
    // Sizes count bytes, and this check takes a Chinese character as two bytes. The literals must
    // therefore be in a two-byte encoding; with three bytes per character the comparison would
    // fail.
    EXPECT_EQ(r.Address.substr(r.Address.size() - 2), "号") << c.row;
    EXPECT_LE(r.Address.size(), 30u);
  }
}

// Sets up the house state, the plot table and a village map as the current scene. Tests change
// fields of houses directly, and the windows they open read them through the global HouseState.
class HouseCasesTest : public ServiceMessageTest {
 protected:
  HouseCasesTest() {
    HouseState = &houses;
    Tqel_homeHandle::SetPlotAddressTable(GameHousePlotRows());
    scene.SceneKind = 1;
    scene.MapNumber = 21000;
  }
  // Windows are closed and the deferred work is run while HouseState is still set; the pointer is
  // cleared last because the closing may still read the state.
  ~HouseCasesTest() override {
    if (MercenaryWindow != nullptr) MercenaryWindow->Close();
    handler.ApplyDeferred();
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    HouseState = nullptr;
  }
  // Builds a house that covers two maps, the one of its plot and the next number. Plot 2 of map
  // 21000 gives 23003 and 23004.
  static Rqel_EmptySpace House(uint16_t map, uint8_t plot, uint8_t kind, int32_t owner, int32_t renter = 0) {
    Rqel_EmptySpace h;
    h.Map = map;
    h.PlotNo = plot;
    h.Kind = kind;
    h.OwnerId = owner;
    h.RenterId = renter;
    const uint16_t floor1 = Tqel_homeHandle::HouseMapOfPlot(map, plot);
    h.HouseMaps = {floor1, static_cast<uint16_t>(floor1 + 1)};
    return h;
  }
  Tqel_homeHandle houses;
};

TEST_F(HouseCasesTest, KindsGiveTheirPricesTaxesAndExits) {
  const struct {
    uint16_t map;
    uint8_t plot, kind;
    const char* name;
    int32_t total, tax, instalment;
    uint8_t style, variant;
  } cases[] = {
      {21000, 1, 2, "村庄大房子", 9000000, 20000, 1000000, 1, 1},
      {21000, 2, 6, "村庄小房子", 6000000, 12500, 500000, 4, 1},
      {21001, 19, 11, "村庄小房子", 6000000, 12500, 500000, 4, 2},
      {22000, 1, 13, "城镇大房子", 20000000, 40000, 2600000, 5, 1},
      {22001, 3, 16, "城镇小房子", 12000000, 25000, 1400000, 7, 1},
      {22002, 13, 18, "城镇大房子", 20000000, 40000, 2600000, 5, 2},
      {22006, 22, 20, "城镇小房子", 12000000, 25000, 1400000, 7, 2},
  };
  for (const auto& c : cases) {
    houses.Houses = {House(c.map, c.plot, c.kind, kFriendId)};
    // The house is found by the map the player stands on, so the scene must be one of the house's
    // maps before SelectHouseOfMap is called.
    scene.MapNumber = houses.Houses[0].HouseMaps[0];
    houses.SelectHouseOfMap();
    EXPECT_EQ(houses.CurKind, c.kind);
    EXPECT_EQ(houses.CurKindName, c.name) << int(c.kind);
    EXPECT_EQ(houses.CurTotalPrice, c.total) << int(c.kind);
    EXPECT_EQ(houses.CurTax, c.tax) << int(c.kind);
    EXPECT_EQ(houses.CurLoanInstalment, c.instalment) << int(c.kind);
    EXPECT_EQ(houses.CurPlotMap, c.map);
    EXPECT_EQ(houses.CurPlotNo, c.plot);
    houses.SelectExitOfHouseMap(houses.Houses[0].HouseMaps[0]);
    EXPECT_EQ(houses.ExitStyle, c.style) << int(c.kind);
    EXPECT_EQ(houses.ExitVariant, c.variant) << int(c.kind);
  }
  // Town plot 22's door; village plot 23's door.
  houses.SelectExitOfHouseMap(24643);
  EXPECT_EQ(houses.ExitX, 2456);
  EXPECT_EQ(houses.ExitY, 2069);
  // The list now holds just the last town house, yet the exit of a village house map is found: an
  // exit comes from the map number and not from the list.
  houses.SelectExitOfHouseMap(23045);
  EXPECT_EQ(houses.ExitX, 496);
  EXPECT_EQ(houses.ExitY, 1325);
  // A map no house of the list has: the current house stays.
  scene.MapNumber = 23999;
  houses.SelectHouseOfMap();
  // 20 is the kind of the last row of the loop above.
  EXPECT_EQ(houses.CurKind, 20);
}

// A plot's rectangle includes its left and top edge and excludes the right and bottom one: for
// 140..340 by 1250..1310, the point (339, 1309) hits, while x = 340 or y = 1310 misses. The search
// is limited to the current map, so the same point gives nothing on map 22000.
TEST_F(HouseCasesTest, PlotPressesByMapKindAndEdges) {
  const struct {
    uint16_t map;
    int32_t x, y;
    int32_t index;
    uint16_t plot;
  } cases[] = {
      {21000, 140, 1250, 23, 23},  {21000, 339, 1309, 23, 23}, {21000, 340, 1250, 0, 0},   {21000, 140, 1310, 0, 0},
      {22000, 140, 1250, 0, 0},    {22000, 2065, 2000, 184 + 22, 22}, {21008, 2900, 120, 273, 1},
      {22006, 2244, 2079, 384, 22}, {21009, 1545, 1705, 273 + 23 + 12, 13},
  };
  for (const auto& c : cases) {
    // ClickedIndex counts through the whole table and not within a map: plot 22 of map 22000 is
    // 184 + 22 = 206, and plot 13 of map 21009 is 273 + 23 + 12 = 308.
    scene.MapNumber = c.map;
    houses.PlotHit = 0;
    houses.ClickPlot(c.x, c.y);
    EXPECT_EQ(houses.ClickedIndex, c.index) << c.map << " " << c.x << "," << c.y;
    EXPECT_EQ(houses.ClickedPlotNo, c.plot) << c.map << " " << c.x << "," << c.y;
    EXPECT_EQ(houses.PlotHit, c.index != 0 ? 1 : 0);
    // A hit may open the confirmation; it is closed so that the next press starts without a
    // dialog.
    if (HouseConfirmDialog != nullptr) {
      Tqel_OkCancelForm::CloseForm();
      handler.ApplyDeferred();
    }
  }
}

// The first kind offered depends on the plot number: village plots up to 18 start at kind 1 and
// plot 19 at 7; town plots up to 12 start at 12 and plot 13 at 17.
TEST_F(HouseCasesTest, ThePurchaseListStartsAtThePlotClassFirstKind) {
  const struct {
    int32_t row;
    int32_t kind;
    SheetCell cell;
  } cases[] = {
      {1, 1, {0, 0, 170, 113}},          {18, 1, {0, 0, 170, 113}},          {19, 7, {1020, 0, 1190, 113}},
      {185, 12, {680, 113, 850, 226}},  {196, 12, {680, 113, 850, 226}},  {197, 17, {340, 226, 510, 339}},
  };
  for (const auto& c : cases) {
    const Rqel_EmptySpace& r = Tqel_homeHandle::PlotAddressTable()[c.row - 1];
    scene.MapNumber = r.Map;
    houses.ClickedIndex = c.row;
    houses.ClickedPlotNo = r.PlotNo;
    houses.ClickedMap = r.Map;
    houses.ShowHousePurchaseList();
    ASSERT_NE(MercenaryWindow, nullptr);
    EXPECT_EQ(MercenaryWindow->Mode, 6);
    EXPECT_EQ(MercenaryWindow->Current, c.kind) << c.row;
    // Pictures are 170 by 113, seven to a row of the sheet. Kind 12 is index 11, so row 1, column
    // 4: left 4 * 170 = 680, top 113. Kind 17 is index 16: row 2, column 2.
    EXPECT_EQ(MercenaryWindow->PictureCell.Left, c.cell.Left) << c.row;
    EXPECT_EQ(MercenaryWindow->PictureCell.Top, c.cell.Top) << c.row;
    EXPECT_EQ(MercenaryWindow->PictureCell.Right, c.cell.Right) << c.row;
    EXPECT_EQ(MercenaryWindow->PictureCell.Bottom, c.cell.Bottom) << c.row;
  }
}

TEST_F(HouseCasesTest, OwnPlotsAndKeepers) {
  for (int filled = 0; filled <= 6; ++filled) {
    houses.OwnPlots = {};
    // Slots are filled from the last one back, so OwnPlotsFull must count used slots and cannot
    // just look at the third. Of the six slots, three in use already mean full.
    for (int i = 0; i < filled; ++i) houses.OwnPlots[static_cast<size_t>(5 - i)].PlotNo = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(houses.OwnPlotsFull(), filled >= 3) << filled;
  }
  EXPECT_TRUE(houses.IsOwnId(kOwnId));
  EXPECT_FALSE(houses.IsOwnId(kFriendId));
  // The renter is the keeper when there is one; without a renter (id 0) it is the owner. An owner
  // who has let the house is therefore not its keeper.
  const struct {
    int32_t owner, renter;
    bool keeper;
  } keepers[] = {{kOwnId, 0, true}, {kOwnId, kFriendId, false}, {kFriendId, kOwnId, true}, {kFriendId, 0, false}};
  for (const auto& k : keepers) {
    houses.CurOwnerId = k.owner;
    houses.CurRenterId = k.renter;
    EXPECT_EQ(houses.OwnIsKeeper(), k.keeper) << k.owner << "/" << k.renter;
  }
}

// ---- the house window ----

TEST(FurnitureItemCasesTest, FurnitureItemsAndTheirGroups) {
  // The index is the item id less 49501. The group numbers do not follow the id order, so the
  // order of this table matters.
  const int32_t groups[] = {1, 2, 8, 7, 22, 3, 4, 6, 5, 19, 18, 12, 11, 20, 21, 14, 13, 16, 15, 10, 9, 17};
  for (uint16_t i = 0; i < 22; ++i) {
    EXPECT_TRUE(Tqel_homeAttForm::IsFurnitureItem(49501 + i));
    EXPECT_EQ(Tqel_homeAttForm::GroupOfSlot(49501 + i), groups[i]) << 49501 + i;
  }
  // The first two ids lie just outside the range 49501..49522. An item that is not furniture has
  // group 0.
  for (uint16_t id : {49500, 49523, 0, 40001}) {
    EXPECT_FALSE(Tqel_homeAttForm::IsFurnitureItem(id)) << id;
    EXPECT_EQ(Tqel_homeAttForm::GroupOfSlot(id), 0) << id;
  }
}

class HouseWindowCasesTest : public HouseCasesTest {
 protected:
  // The confirmation box is made available before the house window opens; SellButton asks its
  // question through it.
  HouseWindowCasesTest() {
    SharedConfirmBox = &confirm;
    Tqel_homeAttForm::Open();
  }
  // A test may have closed the window itself, hence the check. The deferred closing is finished
  // before the box pointer is cleared.
  ~HouseWindowCasesTest() override {
    if (HouseInfoWindow != nullptr) Tqel_homeAttForm::CloseForm();
    handler.ApplyDeferred();
    SharedConfirmBox = nullptr;
  }
  Tqel_homeAttForm& Window() { return *HouseInfoWindow; }
  Tgk_OKCancelForm confirm;
};

// 250 entries less the first one leave 249 furniture items, of which the first 240 are kept.
// SecondKey repeats the inventory position, so the keys 1 and 240 at the two ends prove both the
// order and the cut.
TEST_F(HouseWindowCasesTest, AtMost240FurnitureItemsInInventoryOrder) {
  ASSERT_NE(HouseInfoWindow, nullptr);
  InventoryPage& page3 = role.Pages[2];
  for (int i = 0; i < 250; ++i) {
    page3.Entries[i] = InventoryEntry{static_cast<uint16_t>(49501 + i % 22), static_cast<uint16_t>(i), 7, 1, 0, 1000 + i};
  }
  page3.Entries[0].ItemId = 40001;  // not furniture
  page3.Length = 250;
  page3.Count = 250;
  Window().RefreshFurnitureList();
  ASSERT_EQ(Window().FurnitureList.size(), 240u);
  EXPECT_EQ(Window().FurnitureList[0].SecondKey, 1) << "the first furniture item";
  EXPECT_EQ(Window().FurnitureList[0].Value, 1001) << "the value kept after the item";
  EXPECT_EQ(Window().FurnitureList[0].Extra, 7);
  EXPECT_EQ(Window().FurnitureList[239].SecondKey, 240);
  // Four items stand in a row, rounded up, and two rows are added: 243 / 4 = 60 in whole numbers,
  // so 62.
  EXPECT_EQ(Window().RowCount, (240 + 3) / 4 + 2);
}

// The door buttons send at once, while selling sends nothing until the question is answered with
// OK.
TEST_F(HouseWindowCasesTest, DoorAndSaleRequests) {
  ASSERT_NE(HouseInfoWindow, nullptr);
  Drain();
  ASSERT_TRUE(Window().OpenDoorButton->OnClick);
  Window().OpenDoorButton->OnClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(10) + Bt(1)});
  Window().CloseDoorButton->OnClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(10) + Bt(2)});
  // Selling asks first: cancel sends nothing, OK sends the sale.
  Window().SellButton->OnClick();
  ASSERT_NE(SharedConfirmBox, nullptr);
  EXPECT_EQ(SharedConfirmBox->Question, "你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)");
  SharedConfirmBox->CancelClick();
  // The cancelled question has to be closed completely before the button may ask again through the
  // same shared box.
  handler.ApplyDeferred();
  EXPECT_TRUE(Drain().empty());
  Window().SellButton->OnClick();
  SharedConfirmBox->OkClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(3)});
}

// Each row names a button and a mode field as member pointers, so one loop checks them all. The
// opened window works from this mode, so the click handler must set the right field.
TEST_F(HouseWindowCasesTest, ButtonsSetTheModesOfTheWindowsTheyOpen) {
  ASSERT_NE(HouseInfoWindow, nullptr);
  const struct {
    Tgk_Button* Tqel_homeAttForm::*button;
    uint8_t Tqel_homeHandle::*mode;
    uint8_t value;
  } cases[] = {
      {&Tqel_homeAttForm::RentButton, &Tqel_homeHandle::InputMode, 0},
      {&Tqel_homeAttForm::AuthoriseButton, &Tqel_homeHandle::ChoiceMode, 0},
      {&Tqel_homeAttForm::WithdrawButton, &Tqel_homeHandle::ChoiceMode, 1},
      {&Tqel_homeAttForm::SignButton, &Tqel_homeHandle::ChoiceMode, 2},
      {&Tqel_homeAttForm::LoanButton, &Tqel_homeHandle::ConfirmMode, 2},
  };
  for (const auto& c : cases) {
    // 9 is none of the expected values, so a button that leaves its field alone is noticed.
    houses.*c.mode = 9;
    (Window().*c.button)->OnClick();
    EXPECT_EQ(houses.*c.mode, c.value);
    // A row may have opened any one of these three windows, so all three are told to close before
    // the next click.
    Tqel_PickUpForm::CloseForm();
    Tqel_InPutForm::CloseForm();
    Tqel_OkCancelForm::CloseForm();
    handler.ApplyDeferred();
  }
  // Opening the windows sends nothing; requests come later from the windows themselves.
  EXPECT_TRUE(Drain().empty());
}

// ---- the confirmation and input dialogs ----

class HouseDialogCasesTest : public HouseCasesTest {
 protected:
  // The mode is set before the dialog opens because Confirm acts by it. A failed ASSERT in this
  // helper leaves just the helper, and the calling test goes on.
  void Ask(uint8_t mode) {
    houses.ConfirmMode = mode;
    Tqel_OkCancelForm::Open();
    ASSERT_NE(HouseConfirmDialog, nullptr);
  }
  void Input(uint8_t mode) {
    houses.InputMode = mode;
    Tqel_InPutForm::Open();
    ASSERT_NE(HouseInputDialog, nullptr);
  }
  // Stands for typing a text and pressing OK. ApplyDeferred completes the closing, which also
  // sends what is held back until then.
  void Type(const std::string& text) {
    ASSERT_NE(HouseInputDialog, nullptr);
    HouseInputDialog->Editor->Text = text;
    HouseInputDialog->Confirm();
    handler.ApplyDeferred();
  }
  void CloseAll() {
    Tqel_OkCancelForm::CloseForm();
    Tqel_InPutForm::CloseForm();
    handler.ApplyDeferred();
  }
};

// An instalment needs at least its own amount: 500,000 of 500,000 is enough and 499,999 is not. A
// refusal keeps the dialog open, so the loop closes it itself.
TEST_F(HouseDialogCasesTest, LoanAndBuyingStallConfirmations) {
  houses.CurLoanInstalment = 500000;
  const struct {
    uint32_t money;
    bool sent;
  } loans[] = {{500000, true}, {499999, false}};
  for (const auto& l : loans) {
    log.Notices.clear();
    role.Money = l.money;
    Ask(2);
    HouseConfirmDialog->Confirm();
    handler.ApplyDeferred();
    EXPECT_EQ(Drain(), l.sent ? std::vector<std::string>{Bt(158) + Bt(13)} : std::vector<std::string>{}) << l.money;
    EXPECT_EQ(HouseConfirmDialog != nullptr, !l.sent) << "a refused instalment keeps the dialog";
    EXPECT_EQ(LastNotice(), l.sent ? "" : "你的金钱不足, 缴贷失败");
    CloseAll();
  }
  houses.WantedSlot = 5;
  houses.WantedItemId = 11001;
  Ask(4);
  HouseConfirmDialog->Confirm();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(18) + Bt(5)});
  EXPECT_EQ(HouseConfirmDialog, nullptr);
  Ask(3);
  HouseConfirmDialog->Confirm();
  handler.ApplyDeferred();
  const std::vector<std::string> sent = Drain();
  ASSERT_FALSE(sent.empty());
  // Just the first request is compared, because confirming this mode may send more after it.
  EXPECT_EQ(sent[0], Bt(158) + Bt(19) + Bt(5)) << "sell the wanted item";
  EXPECT_EQ(HouseConfirmDialog, nullptr);
}

// The weight must be smaller than the room left, not equal to it. With room for 120, an item of
// 119 goes through and one of 120 is refused. The dialog stays open after a refusal.
TEST_F(HouseDialogCasesTest, WithdrawingAStallItemNeedsRoomBelowTheLoad) {
  // Carried weight brings the room left below one item's weight.
  Record(11001).SetWeight(200);
  // Item weights are held in one byte, so load is added until the room left is at most 255 and can
  // be matched exactly by the item made below.
  for (int i = 0; i < 50 && role.GetMaxLoad() - role.GetCarriedWeight() > 255; ++i) Give(11001, static_cast<uint16_t>(i + 1));
  const int32_t gap = role.GetMaxLoad() - role.GetCarriedWeight();
  ASSERT_GT(gap, 1);
  ASSERT_LE(gap, 255) << "the fixture's load leaves room for one item's weight";
  const uint16_t index = 778;
  // The shared table row is saved and restored at the end of the test. The asserts that could
  // leave the test early stand before this point.
  const ItemRecord saved = ItemTable[index];
  ItemTable[index] = ItemRecord{};
  ItemTable[index].SetId(44999);
  ItemIdIndex[44999] = index;
  houses.SaleItemId = 44999;
  houses.SaleSlot = 3;
  const struct {
    int32_t weight;
    bool sent;
  } cases[] = {{gap, false}, {gap - 1, true}};
  for (const auto& c : cases) {
    log.Notices.clear();
    ItemTable[index].SetWeight(static_cast<uint8_t>(c.weight));
    Ask(5);
    HouseConfirmDialog->Confirm();
    handler.ApplyDeferred();
    EXPECT_EQ(Drain(), c.sent ? std::vector<std::string>{Bt(158) + Bt(22) + Bt(3)} : std::vector<std::string>{})
        << c.weight;
    EXPECT_EQ(LastNotice(), c.sent ? "" : "空间或负重不足") << c.weight;
    EXPECT_EQ(HouseConfirmDialog != nullptr, !c.sent);
    CloseAll();
  }
  ItemTable[index] = saved;
  ItemIdIndex[44999] = 0;
}

// The prompt depends on InputMode, in mode 2 also on ChoiceMode, and for choice 3 on PermitAction
// as well. Combinations without a text give an empty string.
TEST_F(HouseDialogCasesTest, PromptsByMode) {
  const struct {
    uint8_t input, choice, permit;
    const char* prompt;
  } cases[] = {
      {0, 0, 0, "请输入租贷人姓名"},       {2, 0, 0, "请输入被授权人姓名"},     {2, 3, 1, "请输入被授权人姓名"},
      {2, 1, 0, "请输入取消被授权人姓名"}, {2, 3, 2, "请输入取消被授权人姓名"}, {3, 0, 0, "请输入欲租贷价钱"},
      {4, 0, 0, "请输入招牌名称"},         {5, 0, 0, "请输入欲卖出价钱"},       {6, 0, 0, "请设定使用价钱"},
      {7, 0, 0, "请输入买家姓名"},         {8, 0, 0, "请输入欲售出价钱"},       {2, 2, 0, ""},
      {1, 0, 0, ""},
  };
  for (const auto& c : cases) {
    houses.InputMode = c.input;
    houses.ChoiceMode = c.choice;
    houses.PermitAction = c.permit;
    EXPECT_EQ(Tqel_InPutForm::Prompt(), c.prompt) << int(c.input) << "/" << int(c.choice) << "/" << int(c.permit);
  }
}

// One input mode leads to four requests, chosen by ChoiceMode and PermitAction. With choice 3 the
// text is split at commas and each name is sent behind its length in bytes, so a trailing comma
// yields an extra name of length 0.
TEST_F(HouseDialogCasesTest, NamesForRightsGoOutAfterTheDialogCloses) {
  const struct {
    uint8_t choice, permit;
    std::string text;
    std::vector<std::string> sent;
  } cases[] = {
      {0, 0, "friend", {Bt(158) + Bt(4) + "friend"}},
      {1, 0, "friend", {Bt(158) + Bt(5) + "friend"}},
      {3, 2, "甲,乙,丙", {Bt(157) + Bt(12) + Bt(4) + Bt(2) + "甲" + Bt(2) + "乙" + Bt(2) + "丙"}},
      {3, 1, "甲,", {Bt(157) + Bt(11) + Bt(4) + Bt(2) + "甲" + Bt(0)}},
  };
  // Set once for the whole loop: both rows with choice 3 expect this number in their request, so
  // sending names does not clear it.
  houses.FurnitureObject = 4;
  for (const auto& c : cases) {
    houses.ChoiceMode = c.choice;
    houses.PermitAction = c.permit;
    Input(2);
    Type(c.text);
    EXPECT_EQ(Drain(), c.sent) << c.text;
    EXPECT_EQ(HouseInputDialog, nullptr) << c.text;
    CloseAll();
  }
  // A renter nobody knows.
  Input(0);
  Type("stranger");
  EXPECT_EQ(LastNotice(), "查无此人或此人不在线上");
  EXPECT_EQ(HouseInputDialog, nullptr);
}

// Groups 7 and 8 share one request code and group 22 has its own. Group 5 sends nothing, yet the
// dialog closes and the chosen object is reset as in the other cases.
TEST_F(HouseDialogCasesTest, UsagePriceByFurnitureGroup) {
  const struct {
    int32_t group;
    std::vector<std::string> sent;
  } cases[] = {{7, {Bt(158) + Bt(32) + I(250)}},
               {8, {Bt(158) + Bt(32) + I(250)}},
               {22, {Bt(158) + Bt(31) + I(250)}},
               {5, {}}};
  for (const auto& c : cases) {
    houses.FurnitureGroup = c.group;
    // Set again in every round, because confirming resets it to 0.
    houses.FurnitureObject = 3;
    Input(6);
    Type("250");
    EXPECT_EQ(Drain(), c.sent) << c.group;
    EXPECT_EQ(houses.FurnitureObject, 0) << c.group;
    EXPECT_EQ(HouseInputDialog, nullptr);
    CloseAll();
  }
}

TEST_F(HouseDialogCasesTest, AnEmptySignNameStillSendsTheSignKind) {
  HouseInfoWindow = new Tqel_homeAttForm();
  // The request carries the kind plus one: sign kind 2 goes out as 3. Kind 6 means no sign and
  // leaves the byte out.
  HouseInfoWindow->SignKind = 2;
  // Cancel with nothing typed: the kind alone.
  Input(4);
  HouseInputDialog->CancelButton->OnClick();
  handler.ApplyDeferred();
  EXPECT_EQ(HouseInputDialog, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(9) + Bt(3)}) << "cancel with an empty editor";
  // OK with nothing typed: the close sends the kind, then the name request.
  Input(4);
  Type("");
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(158) + Bt(9) + Bt(3), Bt(158) + Bt(9) + Bt(3)}));
  // No sign (kind 6): the request without data.
  HouseInfoWindow->SignKind = 6;
  Input(4);
  HouseInputDialog->CancelButton->OnClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(9)});
  Tqel_homeAttForm::CloseForm();
  handler.ApplyDeferred();
}

// ---- the action choice and the offers ----

TEST(HouseClassCasesTest, HouseClassByKind) {
  // The classes group the kinds as InteriorStyleOfKind does: 1, 2, 7, 8 are class 3; 3, 6, 9, 11
  // class 2; 12, 13, 17, 18 class 5; 14, 16, 19, 20 class 4. Kinds outside 1..20, such as 0, 21
  // and 255, fall to class 1.
  const struct {
    uint8_t kind, cls;
  } cases[] = {{0, 1},  {1, 3},  {2, 3},  {3, 2},  {6, 2},  {7, 3},  {8, 3},  {9, 2},  {11, 2}, {12, 5},
               {13, 5}, {14, 4}, {16, 4}, {17, 5}, {18, 5}, {19, 4}, {20, 4}, {21, 1}, {255, 1}};
  for (const auto& c : cases) EXPECT_EQ(HouseClassOfKind(c.kind), c.cls) << int(c.kind);
}

class HouseChoiceCasesTest : public HouseCasesTest {
 protected:
  HouseChoiceCasesTest() { SharedConfirmBox = &confirm; }
  ~HouseChoiceCasesTest() override {
    Tqel_PickUpForm::CloseForm();
    handler.ApplyDeferred();
    SharedConfirmBox = nullptr;
  }
  // Presses a row of the choice window: rows are 25 pixels apart from Top + 50, so row 2 is
  // pressed at Top + 100. A press may close the window, so pop is not used after the deferred work
  // has run.
  void PressRow(int32_t row) {
    ASSERT_NE(HouseActionPop, nullptr);
    Tqel_PickUpForm& pop = *HouseActionPop;
    pop.MouseDown(0, pop.Left + 20, pop.Top + 50 + 25 * row);
    handler.ApplyDeferred();
  }
  // The own plots of the list: (map, plot, kind) items.
  void OwnPlotList(const std::string& items) {
    houses.PlotsAskedByCommand = 1;
    ASSERT_TRUE(Send(188, Bt(31) + items));
    ASSERT_NE(HouseActionPop, nullptr);
  }
  Tgk_OKCancelForm confirm;
};

// The house tax asks for more money than the tax itself: with a tax of 20,000, exactly 20,000 is
// refused and 20,001 goes through. The rule also holds for a tax of 0, where 0 money is refused.
TEST_F(HouseChoiceCasesTest, HouseTaxNeedsMoreThanTheTax) {
  // Plot 2 with a big village house (tax 20,000), plot 3 empty, plot 4 with
  // a kind no row names (tax 0).
  const std::string items = W(21000) + Bt(2) + Bt(1) + W(21000) + Bt(3) + Bt(0) + W(21000) + Bt(4) + Bt(25);
  OwnPlotList(items);
  EXPECT_EQ(HouseActionPop->Caption, "请点选欲缴纳房税之房子");
  EXPECT_EQ(HouseActionPop->Rows, (std::vector<std::string>{"青石村2号", "", "青石村4号"}))
      << "an empty plot leaves an empty row in its place";
  const struct {
    int32_t row;
    uint32_t money;
    std::vector<std::string> sent;
    const char* notice;
  } cases[] = {
      {0, 20000, {}, "你的金钱不足, 缴税失败"},
      {0, 20001, {Bt(158) + Bt(15) + W(40840) + W(23003) + Bt(3)}, ""},
      {2, 1, {Bt(158) + Bt(15) + W(40840) + W(23007) + Bt(1)}, ""},
      {2, 0, {}, "你的金钱不足, 缴税失败"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    role.Money = c.money;
    // A press closes the choice, whether it pays or is refused, so the list is sent again for the
    // next row.
    if (HouseActionPop == nullptr) OwnPlotList(items);
    Drain();
    PressRow(c.row);
    EXPECT_EQ(Drain(), c.sent) << c.row << " " << c.money;
    EXPECT_EQ(LastNotice(), c.notice) << c.row << " " << c.money;
    EXPECT_EQ(HouseActionPop, nullptr);
  }
  // A press on the empty row does nothing.
  OwnPlotList(items);
  role.Money = 100000;
  Drain();
  PressRow(1);
  EXPECT_TRUE(Drain().empty());
}

// Row 0 of this choice asks before it sells, whereas row 2 pays the plot tax without a question.
TEST_F(HouseChoiceCasesTest, SellingTheOwnEmptyPlotToTheGameAsksFirst) {
  houses.ClickedIndex = 2;
  houses.ClickedMap = 21000;
  houses.ClickedPlotNo = 2;
  houses.ChoiceMode = 5;
  Tqel_PickUpForm::Open();
  PressRow(0);
  EXPECT_EQ(HouseActionPop, nullptr);
  EXPECT_EQ(confirm.Question, "你确定要卖掉此空地吗?");
  // The sale must wait for the answer, so nothing may be sent while the question stands.
  EXPECT_TRUE(Drain().empty());
  confirm.OkClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(25) + W(21000) + Bt(2)});
  // The plot tax with exactly the tax in hand goes ahead.
  role.Money = 800000;
  Tqel_PickUpForm::Open();
  PressRow(2);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(30) + W(21000) + Bt(2)});
}

// The answer repeats the fields of the offer and adds 1 for accepted or 2 for refused. Accepting
// takes the price from the own money at once, 1000 - 700 = 300; refusing leaves it unchanged.
TEST_F(HouseChoiceCasesTest, AcceptingASaleOfferPaysItsPrice) {
  role.Money = 1000;
  ASSERT_TRUE(Send(188, Bt(35) + W(21003) + Bt(9) + I(kFriendId) + I(700)));
  ASSERT_NE(HouseOfferWindow, nullptr);
  EXPECT_EQ(HouseOfferWindow->Address, "白沙村9号");
  HouseOfferWindow->Accept();
  handler.ApplyDeferred();
  EXPECT_EQ(HouseOfferWindow, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(27) + W(21003) + Bt(9) + I(kFriendId) + I(700) + Bt(1)});
  EXPECT_EQ(role.Money, 300u);
  // A rent offer refused.
  ASSERT_TRUE(Send(188, Bt(11) + W(23208) + I(kFriendId) + I(500)));
  ASSERT_NE(HouseOfferWindow, nullptr);
  HouseOfferWindow->Refuse();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(12) + W(23208) + I(kFriendId) + I(500) + Bt(2)});
  EXPECT_EQ(role.Money, 300u);
}

// ---- the permission list and the game board ----

TEST_F(HouseCasesTest, APermissionListScrollsOnlyPastTwelveNames) {
  std::string names;
  // Each name is its length and two bytes of text. The digit is taken modulo 10 so that the length
  // of 2 stays right for the last two names.
  for (int i = 0; i < 12; ++i) names += Bt(2) + "n" + std::to_string(i % 10);
  ASSERT_TRUE(Send(188, Bt(7) + W(0) + Bt(0) + names));
  ASSERT_NE(HousePermitList, nullptr);
  Tqel_PermitFriListForm& list = *HousePermitList;
  EXPECT_STREQ(list.OrgLine(), "~你尚未授权给你的组织~");
  EXPECT_EQ(list.ListCount, 12);
  EXPECT_EQ(list.VisibleRows, 12);
  list.ListDown();
  EXPECT_EQ(list.TopRow, 0) << "twelve names do not scroll";
  // A further message adds its name to the open list, 12 + 1 = 13, and its flag byte changes the
  // line about the organisation. With 12 rows visible there is now one row to scroll.
  ASSERT_TRUE(Send(188, Bt(7) + W(0) + Bt(1) + Bt(3) + "abc"));
  EXPECT_EQ(list.ListCount, 13);
  EXPECT_STREQ(list.OrgLine(), "~你已经授权给你的组织~");
  list.ListDown();
  EXPECT_EQ(list.TopRow, 1);
  list.ListDown();
  EXPECT_EQ(list.TopRow, 1) << "one row to scroll";
  list.ListUp();
  list.ListUp();
  EXPECT_EQ(list.TopRow, 0);
  Tqel_PermitFriListForm::CloseForm();
  handler.ApplyDeferred();
  EXPECT_EQ(HousePermitList, nullptr);
}

// Positions run without gaps while game numbers leave out 10 and 17: positions 1..9 are the game
// itself, 10..15 are one more, and from 16 on two more. Position 30 is therefore game 32.
TEST_F(HouseCasesTest, TheGameBoardSkipsGamesTenAndSeventeen) {
  const struct {
    int32_t position, game;
    const char* label;
  } cases[] = {{1, 1, " 1. 喝酒"}, {7, 7, " 7. 抓毒物"}, {9, 9, nullptr},       {10, 11, "11. 气功打鱼"},
               {15, 16, "16. 医病人"}, {16, 18, "18. 打穴"}, {21, 23, "23. 找小泥偶"}, {30, 32, "32. 找错误"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Tqel_Game_BoardForm::GameOfPosition(c.position), c.game) << c.position;
    const std::string label = HouseGameList[static_cast<size_t>(c.position - 1)];
    // Position 9 lists no label text; for it just the number in front is checked.
    if (c.label != nullptr) { EXPECT_EQ(label, c.label) << c.position; }
    char head[8];
    // The number is padded to two places, so with the dot and the blank the head has four
    // characters, like the part of the label it is compared with.
    std::snprintf(head, sizeof head, "%2d. ", c.game);
    EXPECT_EQ(label.substr(0, 4), head) << "the label carries the game number";
  }
  for (int32_t p = 1; p <= 30; ++p) {
    EXPECT_NE(Tqel_Game_BoardForm::GameOfPosition(p), 10);
    EXPECT_NE(Tqel_Game_BoardForm::GameOfPosition(p), 17);
  }
  Tqel_Game_BoardForm::Open();
  ASSERT_NE(HouseGameBoard, nullptr);
  Tqel_Game_BoardForm& board = *HouseGameBoard;
  EXPECT_EQ(board.ListCount, 30);
  EXPECT_EQ(board.VisibleRows, 12);
  EXPECT_EQ(houses.GameBoardOpen, 1);
  const int32_t x = board.Left, y = board.Top;
  // Row 0 " 1. 喝酒" is 8 bytes wide: x + 30 .. x + 96.
  EXPECT_EQ(board.RowAt(x + 31, y + 89), 0);
  EXPECT_EQ(board.RowAt(x + 29, y + 89), -1);
  // A row can be hit over its text alone: 12 pixels for each byte of the label, so 8 bytes end at
  // x + 96 and this point at x + 97 misses.
  EXPECT_EQ(board.RowAt(x + 12 * 8 + 1, y + 89), -1);
  // Rows are 20 pixels high, so 9 * 20 below the first row lies the tenth, which has index 9.
  EXPECT_EQ(board.RowAt(x + 31, y + 88 + 20 * 9 + 1), 9);
  // After scrolling by three rows, shown row 0 is "4. 下楼梯" (10 bytes).
  for (int i = 0; i < 3; ++i) board.ListDown();
  EXPECT_EQ(board.TopRow, 3);
  // The result is the row on the screen, not the position in the list: after three steps of
  // scrolling the first row is still 0. Its label of 10 bytes reaches to x + 120.
  EXPECT_EQ(board.RowAt(x + 12 * 10 - 2, y + 89), 0) << "the width follows the label shown";
  board.ListUp();
  board.ListUp();
  board.ListUp();
  // The tenth row starts game 11 and the board closes.
  board.MouseDown(0, x + 31, y + 88 + 20 * 9 + 1);
  handler.ApplyDeferred();
  EXPECT_EQ(scene.ActivityNumber, 11);
  EXPECT_EQ(HouseGameBoard, nullptr);
  // The started game is ended here so that it does not run on into the teardown.
  if (scene.ActivityNumber != 0) scene.AbortActivity();
}

// ---- the building grid ----

TEST(BuildingGridCasesTest, CentresByTheFormulaAndEdgePointsToTheNearestCell) {
  LayoutGrid g;
  g.GridWidth = 28800;
  g.GridHeight = 9600;
  // The centre is x = width / 2 - 48 * a + 48 * b - 48 and y = 16 * (a + b) + 16 - height / 2. For
  // (10, 20) that is 14400 - 480 + 960 - 48 = 14832 and 496 - 4800 = -4304.
  const struct {
    int32_t a, b, x, y;
  } centres[] = {{0, 0, 14352, -4784}, {10, 20, 14832, -4304}, {299, 0, 14400 - 48 * 299 - 48, 16 * 299 + 16 - 4800},
                 {150, 150, 14352, 16 * 300 + 16 - 4800}};
  for (const auto& c : centres) {
    int32_t x = 0, y = 0;
    g.CellToPixel(c.a, c.b, x, y);
    EXPECT_EQ(x, c.x) << c.a << "," << c.b;
    EXPECT_EQ(y, c.y) << c.a << "," << c.b;
    // Anywhere inside the diamond snaps to its centre.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {40, 0}, {-40, 0}, {0, 12}, {0, -12}, {20, 6}}) {
      int32_t sx = 0, sy = 0;
      g.SnapToCell(c.x + dx, c.y + dy, sx, sy);
      EXPECT_EQ(sx, c.x) << c.a << "," << c.b << " +" << dx << "," << dy;
      EXPECT_EQ(sy, c.y) << c.a << "," << c.b << " +" << dx << "," << dy;
    }
  }
  // Points on the edges of cell (10, 12): the strict diamond test fails
  // them all, except where the 0.333 factor lets a neighbour take the point.
  {
    int32_t x = 0, y = 0;
    g.CellToPixel(10, 12, x, y);
    const struct {
      int32_t dx, dy, a, b;
    } edges[] = {{24, -8, 10, 12}, {-24, -8, 10, 11}};
    for (const auto& e : edges) {
      // The outputs start at -1, which is no cell, so a call that writes nothing is noticed.
      int32_t a = -1, b = -1;
      g.PixelToCell(x + e.dx, y + e.dy, a, b);
      EXPECT_EQ(a, e.a) << e.dx << "," << e.dy;
      EXPECT_EQ(b, e.b) << e.dx << "," << e.dy;
    }
  }
  // Screen points are map points less the view origin.
  g.ViewX = 14000;
  g.ViewY = -4900;
  int32_t a = -1, b = -1;
  g.ScreenPointToCell(14832 - 14000, -4304 + 4900, a, b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  g.TopLeftCell(14832, -4304, a, b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
}

// Tests the headquarters grid without the service fixture. The fight is a member, so the global
// pointer to it is cleared in the destructor body before the member is freed.
class HqGridCasesTest : public ::testing::Test {
 protected:
  ~HqGridCasesTest() override { CurrentFight = nullptr; }
  // Replacing the fight frees the earlier one, so CurrentFight is set again at the end of the
  // helper.
  void Fight(uint8_t kind, int32_t number) {
    fight = std::make_unique<TBX_Fight>();
    fight->BattleKind = kind;
    fight->BattleNumber = number;
    CurrentFight = fight.get();
  }
  TTev_KDraw hq;
  std::unique_ptr<TBX_Fight> fight;
};

// Kinds 11, 13 and 15 count whatever the battle number is. Kind 12 counts for numbers such as 9601
// and 9603 but not for 9600 or 9604, and the same number does not help kinds 1, 10 or 14.
TEST_F(HqGridCasesTest, HeadquartersBattlesByKindAndNumber) {
  EXPECT_FALSE(IsHqBattle()) << "no fight";
  const struct {
    uint8_t kind;
    int32_t number;
    bool hq;
  } cases[] = {{11, 1, true},    {13, 5000, true}, {15, 0, true},     {12, 9601, true}, {12, 9603, true},
               {12, 9604, false}, {12, 9600, false}, {14, 9601, false}, {1, 9601, false}, {10, 9601, false}};
  for (const auto& c : cases) {
    Fight(c.kind, c.number);
    EXPECT_EQ(IsHqBattle(), c.hq) << int(c.kind) << "/" << c.number;
  }
}

// RebuildBlockMap reads CurrentFight when it runs. Starting a fight therefore closes the cells at
// the next rebuild, without setting the map up again. A fight of kind 1, which is no headquarters
// battle, is enough.
TEST_F(HqGridCasesTest, PeaceCellsOnlyWithoutAFight) {
  const struct {
    int32_t map, a, b;
  } cells[] = {{9609, 67, 101}, {9609, 76, 106}, {9610, 69, 100}, {9610, 73, 104}, {9607, 74, 104}, {9613, 70, 103}};
  for (const auto& c : cells) {
    CurrentFight = nullptr;
    hq.SetupHqMap(c.map);
    hq.RebuildBlockMap();
    EXPECT_FALSE(hq.IsCellBlocked(c.a, c.b)) << c.map << " " << c.a << "," << c.b << " in peace";
    Fight(1, 0);
    hq.RebuildBlockMap();
    EXPECT_TRUE(hq.IsCellBlocked(c.a, c.b)) << c.map << " " << c.a << "," << c.b << " in a fight";
  }
  // 9607 sets A 68..70 at B 103 even in peace.
  CurrentFight = nullptr;
  hq.SetupHqMap(9607);
  hq.RebuildBlockMap();
  EXPECT_TRUE(hq.IsCellBlocked(69, 103));
  EXPECT_FALSE(hq.IsCellBlocked(71, 103));
}

// Many rows stand in pairs on both sides of the end of a run or an obstacle. On map 9607 at B 89,
// A 85 is open and 86 is blocked; at B 106, 166 is open and 167 blocked.
TEST_F(HqGridCasesTest, FixedRunsAndObstaclesOfTheAltarMaps) {
  const struct {
    int32_t map, a, b;
    bool blocked;
  } cells[] = {
      {9607, 75, 89, false}, {9607, 85, 89, false}, {9607, 86, 89, true},  {9607, 166, 106, false},
      {9607, 167, 106, true}, {9607, 132, 120, true}, {9607, 133, 120, false}, {9607, 108, 119, true}, {9607, 109, 119, false},
      {9608, 86, 88, false}, {9608, 95, 88, true},  {9608, 90, 110, true},  {9608, 88, 93, true},
      {9612, 119, 93, true}, {9612, 118, 93, false}, {9610, 85, 105, true}, {9611, 89, 105, false},
      {9606, 74, 106, false}, {9606, 166, 106, false}, {9606, 110, 122, false}, {9606, 109, 122, true},
  };
  for (const auto& c : cells) {
    hq.SetupHqMap(c.map);
    hq.RebuildBlockMap();
    EXPECT_EQ(hq.IsCellBlocked(c.a, c.b), c.blocked) << c.map << " " << c.a << "," << c.b;
  }
}

// A gate cuts its passage into what earlier entries have blocked, so the order of the entries
// counts: the gate comes after the wall, and a blocking entry added after the gate closes the
// passage again.
TEST_F(HqGridCasesTest, TheSmallGateKeepsOnlyOneCellOpen) {
  hq.SetupHqMap(9601);
  // An object reaches from its point towards smaller A and B, so a size of 6 by 3 at (50, 50)
  // covers the range noted here.
  hq.Objects->AddToHq(1, 50, 50, 1, 6, 3);  // a wall: A 45..50, B 48..50
  hq.Objects->AddToHq(76, 50, 52, 1, 1, 1);
  hq.RebuildBlockMap();
  EXPECT_FALSE(hq.IsCellBlocked(50, 50));
  EXPECT_TRUE(hq.IsCellBlocked(49, 50)) << "key 76 opens (A, B - 2) only";
  EXPECT_TRUE(hq.IsCellBlocked(50, 52));
  // A later blocking entry still covers the passage.
  hq.Objects->AddToHq(1, 50, 50, 1, 1, 1);
  hq.RebuildBlockMap();
  EXPECT_TRUE(hq.IsCellBlocked(50, 50));
}

TEST_F(HqGridCasesTest, TheEditGridKeepsGatePassagesButNoPeaceCells) {
  // Placing sees the gate's passage as the walkers do.
  hq.SetupHqMap(9601);
  hq.Objects->AddToEdit(1, 50, 50, 1, 6, 3);  // a wall: A 45..50, B 48..50
  hq.Objects->AddToEdit(78, 50, 52, 1, 1, 1);
  // The edit list has its own rebuild. IsCellBlocked answers from whichever rebuild ran last, so a
  // switch between walking and placing needs the fitting rebuild first.
  hq.RebuildEditBlockMap();
  EXPECT_FALSE(hq.IsCellBlocked(47, 50));
  EXPECT_TRUE(hq.IsCellBlocked(46, 50)) << "key 78 opens A - 3..A at B - 2";
  // The peace-time openings of an altar map are walked through, not built on.
  CurrentFight = nullptr;
  hq.SetupHqMap(9609);
  hq.RebuildBlockMap();
  EXPECT_FALSE(hq.IsCellBlocked(70, 103));
  hq.RebuildEditBlockMap();
  EXPECT_TRUE(hq.IsCellBlocked(70, 103));
}

// Uses the service fixture because these tests set the map number of the own character.
class HqEditGridCasesTest : public ServiceMessageTest {
 protected:
  TTev_KDraw hq;
};

TEST_F(HqEditGridCasesTest, BuildingOnTheFirstHeadquartersKeepsItsCornerSet) {
  for (int32_t map : {9603, 9604}) {
    Own().MapNumber = map;
    hq.SetupHqMap(map);
    // The probed cells reach up to A 34 and B 66. The floor must contain them, or a blocked cell
    // could be the floor's end and not the corner set.
    ASSERT_LE(hq.FloorRect.Left, 30);
    ASSERT_GE(hq.FloorRect.Right, 34);
    ASSERT_LE(hq.FloorRect.Top, 62);
    ASSERT_GE(hq.FloorRect.Bottom, 66);
    hq.RebuildEditBlockMap();
    // The corner covers A 30..33 and B 62..65; cell 34 in A and cell 66 in B are the first free
    // ones.
    EXPECT_TRUE(hq.IsCellBlocked(30, 62)) << map;
    EXPECT_TRUE(hq.IsCellBlocked(33, 65)) << map;
    EXPECT_FALSE(hq.IsCellBlocked(34, 65)) << map;
    EXPECT_FALSE(hq.IsCellBlocked(33, 66)) << map;
  }
}

// ---- templates and picture caches ----

TEST(BuildingPictureCasesTest, PictureOffsetsTintsAndSeeThroughKeys) {
  const struct {
    uint16_t key;
    int32_t dx, dy;
  } home[] = {{1, 10, 0},    {17, 10, 0},  {25, 10, 0},  {28, 10, 0},   {29, 0, 0},    {21, 5, 0},   {424, 5, 0},
              {31, -30, -5}, {38, 20, -5}, {103, 15, -5}, {107, 8, 10},  {108, -2, 10}, {113, 10, -20}, {118, 0, -20},
              {206, 10, 15}, {212, 10, 15}, {213, 0, 0},  {306, 0, 15},  {323, 25, -10}, {338, 20, -15}, {341, 20, 10},
              {342, 10, 10}, {433, 30, 0}, {441, -30, 0}, {444, -25, 0}, {445, 0, 0}};
  for (const auto& c : home) {
    // 99 is no offset of either table, so it shows when the call leaves an output alone. Keys
    // without an entry, such as 29 or 213, must give 0, 0.
    int32_t dx = 99, dy = 99;
    HomePictureOffset(c.key, dx, dy);
    EXPECT_EQ(dx, c.dx) << "home " << c.key;
    EXPECT_EQ(dy, c.dy) << "home " << c.key;
  }
  const struct {
    uint16_t key;
    int32_t dx, dy;
  } hq[] = {{33, 2, 0},     {39, 2, 0},     {34, 0, 0},    {301, -24, 1},  {324, 0, -16}, {906, 24, 0},
            {907, 0, 0},    {916, 28, 20},  {928, -20, 137}, {929, -113, 58}, {953, 122, -17}, {955, 27, 68},
            {956, -45, -70}, {957, 0, 0},   {945, 0, 0}};
  for (const auto& c : hq) {
    int32_t dx = 99, dy = 99;
    HqPictureOffset(c.key, dx, dy);
    EXPECT_EQ(dx, c.dx) << "hq " << c.key;
    EXPECT_EQ(dy, c.dy) << "hq " << c.key;
  }
  // Entry 0 is a filler, as the loop starts at 1. Tint 4 is tints 1 and 2 combined, 0x5000 |
  // 0x0640 = 0x5640, and tint 5 combines 1 and 3.
  const uint16_t tints[] = {0, 0x5000, 0x0640, 0x0014, 0x5640, 0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};
  for (int32_t m = 1; m <= 9; ++m) EXPECT_EQ(BuildingTint(m), tints[m]) << m;
  const struct {
    uint16_t key;
    bool may;
  } see[] = {{17, true},  {18, false}, {32, false}, {33, true},  {304, true}, {305, false},
             {373, false}, {374, true}, {919, true}, {920, false}, {956, false}, {957, true}};
  for (const auto& c : see) EXPECT_EQ(TKTev_CachePic::MaySeeThrough(c.key), c.may) << c.key;
  // Names are padded to five digits, which the largest 16-bit key just fills.
  EXPECT_EQ(BuildingPictureCache::PictureName(7), "t00007");
  EXPECT_EQ(BuildingPictureCache::PictureName(65535), "t65535");
}

// Up to 72 the groups have four members: start = (t - 1) / 4 * 4 + 1, so 68 gives 65. After that
// 73 and 74 form a pair, 75 to 77 stand alone, and numbers outside 1..77 give 0.
TEST(BuildingPictureCasesTest, HomeGroupStartsInFours) {
  const struct {
    int32_t t, start;
  } cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 5}, {8, 5}, {68, 65}, {69, 69}, {72, 69}, {73, 73}, {74, 73},
               {75, 75}, {76, 76}, {77, 77}, {78, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(TDOV_KDraw::GroupStartOf(c.t), c.start) << c.t;
}

// Two numbers are aliases when they share a group start. The table in use is chosen by the map
// number of the own character, so it is set before every lookup.
TEST_F(HqEditGridCasesTest, HeadquartersGroupAliasesByMap) {
  const struct {
    int32_t map;
    int32_t t, same;
  } aliases[] = {{9701, 35, 3}, {9701, 80, 72}, {9606, 155, 98}, {9606, 156, 99}};
  for (const auto& c : aliases) {
    Own().MapNumber = c.map;
    // Without this check two unknown numbers would pass as aliases, since both give 0.
    EXPECT_NE(hq.GroupStartOf(c.same), 0) << c.map << " " << c.same;
    EXPECT_EQ(hq.GroupStartOf(c.t), hq.GroupStartOf(c.same)) << c.map << " " << c.t;
  }
  // Outside the altar maps the outer table: the weapon racks 36..37.
  Own().MapNumber = 9601;
  EXPECT_EQ(hq.GroupStartOf(37), 36);
  EXPECT_EQ(hq.GroupStartOf(35), hq.GroupStartOf(3));
  Own().MapNumber = 1000;
  EXPECT_EQ(hq.GroupStartOf(37), 0) << "no table off the headquarters";
}

// ---- the home layout engine ----

TEST(HomeLayoutCasesTest, InteriorScenesAndRectanglesByMapAndStyle) {
  // The scene follows from the map and the style. It changes at 23037 and 24025, the house maps of
  // village plot 19 and town plot 13. The name alone does not fix the rectangle: 24002 has another
  // one for style 4 than for style 1.
  const struct {
    int32_t map, style;
    const char* scene;
    CellRect rect;
  } cases[] = {
      {23001, 1, "23001", {17, 18, 23, 25}}, {23035, 4, "23004", {17, 18, 23, 25}}, {23036, 1, "23002", {17, 18, 23, 25}},
      {23037, 1, "24001", {16, 18, 23, 24}}, {23037, 4, "24004", {17, 19, 24, 25}}, {23038, 4, "24002", {17, 19, 24, 25}},
      {23046, 1, "24002", {16, 18, 23, 24}}, {24001, 7, "23007", {18, 19, 27, 29}}, {24023, 5, "23005", {18, 19, 27, 29}},
      {24024, 5, "23006", {19, 19, 26, 29}}, {24025, 7, "24007", {17, 19, 27, 28}}, {24043, 5, "24005", {17, 19, 27, 28}},
      {24044, 7, "24006", {18, 21, 28, 28}},
  };
  for (const auto& c : cases) {
    CellRect r;
    const char* scene = TDOV_KDraw::InteriorSceneOf(c.map, c.style, r);
    ASSERT_NE(scene, nullptr) << c.map;
    EXPECT_STREQ(scene, c.scene) << c.map << " style " << c.style;
    EXPECT_EQ(r.Left, c.rect.Left) << c.map;
    EXPECT_EQ(r.Top, c.rect.Top) << c.map;
    EXPECT_EQ(r.Right, c.rect.Right) << c.map;
    EXPECT_EQ(r.Bottom, c.rect.Bottom) << c.map;
  }
  const struct {
    int32_t kind;
    uint8_t style;
  } styles[] = {{1, 1}, {2, 1}, {7, 1}, {8, 1}, {3, 4}, {6, 4}, {9, 4}, {11, 4}, {12, 5}, {13, 5}, {17, 5},
                {18, 5}, {14, 7}, {16, 7}, {19, 7}, {20, 7}, {0, 9}, {21, 9}};
  // The second argument is the fallback: kinds 0 and 21 have no style and give back the 9.
  for (const auto& s : styles) EXPECT_EQ(TDOV_KDraw::InteriorStyleOfKind(s.kind, 9), s.style) << s.kind;
}

// A step is 96 sideways or 32 up or down. Directions 1 and 3 lead up and left and stop at 0; 2 and
// 4 lead down and right and stop where the view meets the end of the grid.
TEST(HomeLayoutCasesTest, TheEditorViewStaysOnTheGrid) {
  TDOV_KDraw layout;
  layout.GridWidth = 2880;
  layout.GridHeight = 1600;
  const struct {
    int32_t direction, x, y;
  } steps[] = {{1, 0, 0}, {3, 0, 0}, {2, 0, 32}, {4, 96, 32}, {1, 96, 0}, {3, 0, 0}};
  for (const auto& s : steps) {
    layout.ScrollBy(s.direction);
    EXPECT_EQ(layout.ViewX, s.x) << s.direction;
    EXPECT_EQ(layout.ViewY, s.y) << s.direction;
  }
  // Both values are less than one step from the end. 2030 + 96 would be 2126 and is held at 2080;
  // 1078 + 32 would be 1110 and is held at 1088.
  layout.ViewX = 2080 - 50;
  layout.ViewY = 1088 - 10;
  layout.ScrollBy(4);
  layout.ScrollBy(2);
  EXPECT_EQ(layout.ViewX, 2880 - 800) << "the view is 800 wide";
  EXPECT_EQ(layout.ViewY, 1600 - 512) << "and 512 high";
}

// ---- the portable stall ----

TEST(StallCasesTest, PricedKindsByMerchantLevel) {
  // The limit grows in steps with the level up to 10 kinds at 90..100. Levels outside the range,
  // such as 101 and -1, give 0 and not the nearest limit.
  const struct {
    int32_t level, kinds;
  } cases[] = {{0, 0},  {1, 1},  {9, 1},  {10, 2}, {19, 2}, {20, 3}, {39, 4}, {40, 5},  {55, 6},
               {60, 7}, {79, 8}, {80, 9}, {89, 9}, {90, 10}, {100, 10}, {101, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(PricedKindLimit(c.level), c.kinds) << c.level;
}

// The list may hold several records for the same item. IndexOf and RemoveFirst work on the first
// one whose item id and second key both match, and removing keeps the order of the rest.
TEST(StallCasesTest, PendingPricesInTheOrderAsked) {
  StallPriceList list;
  EXPECT_EQ(list.IndexOf(40001, 0), -1) << "empty";
  list.RemoveFirst(40001, 0);  // nothing to remove
  list.Append(40001, 0, 0, 0, 10);
  list.Append(11001, 1, 0, 0, 20);
  list.Append(40001, 0, 0, 0, 30);
  list.Append(40001, 1, 0, 0, 40);
  EXPECT_EQ(list.IndexOf(40001, 0), 0);
  EXPECT_EQ(list.IndexOf(40001, 1), 3) << "item and second key both match";
  EXPECT_EQ(list.IndexOf(11001, 0), -1);
  list.RemoveFirst(40001, 0);
  ASSERT_EQ(list.Records.size(), 3u);
  EXPECT_EQ(list.Records[0].MoneyPerUnit, 20u) << "later records move up";
  // The second record of the item has become its first, and the removed entry before it has moved
  // it from index 2 to 1.
  EXPECT_EQ(list.IndexOf(40001, 0), 1);
  EXPECT_EQ(list.Records[1].MoneyPerUnit, 30u);
  // The item is in the list, but under second key 1, so nothing is removed.
  list.RemoveFirst(11001, 2);
  EXPECT_EQ(list.Records.size(), 3u);
}

// Gives the stall tests time left on the stall and a tradable item 40001. FirstStall and
// SecondStall outlive a test, so their windows and pending prices are cleared at the end.
class StallCasesFixture : public ServiceMessageTest {
 protected:
  StallCasesFixture() {
    bar.StallPeriodLeft = 3600;
    Record(40001).SetTradeClass(1);
  }
  ~StallCasesFixture() override {
    FirstStall.CloseAll();
    SecondStall.CloseAll();
    FirstStall.PriceList.Clear();
    SecondStall.PriceList.Clear();
  }
  // A stall row priced in money, or without a price when money is left at 0; the fields for a
  // price in items keep their defaults.
  static Tgk_Role::StallEntry Goods(uint16_t id, uint16_t key, uint16_t count, uint32_t money = 0) {
    Tgk_Role::StallEntry e;
    e.ItemId = id;
    e.SecondKey = key;
    e.Count = count;
    e.MoneyPerUnit = money;
    return e;
  }
  static std::string Stall(uint8_t code, const std::string& data = {}) { return Bt(160) + Bt(code) + data; }
  // Writes the whole field, so other state flags of the own character are cleared too.
  void Stalling(bool on) { Own().StateFlags = on ? 0x08 : 0; }
};

// While the first stall stands, goods cannot be taken out and the other actions are refused with a
// notice; action 3, packing up, still works. It is refused when no stall stands.
TEST_F(StallCasesFixture, TakingOutPackingUpAndEmptyStalls) {
  StallItemWindow& first = EnsureStallGoods(FirstStall);
  first.Fill();
  first.DoAction(0);
  EXPECT_EQ(LastNotice(), "目前随身摊内无任何物品");
  first.DoAction(3);
  EXPECT_EQ(LastNotice(), "还没摆摊子");
  EXPECT_TRUE(Drain().empty());
  role.AddStallItem(Goods(40001, 3, 7));
  first.Fill();
  ASSERT_EQ(first.LineCount(), 1);
  first.TakeOneItem(0);
  // One piece is asked for, although the row holds 7.
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(21, W(40001) + W(3) + W(1))});
  Stalling(true);
  first.TakeOneItem(0);
  EXPECT_EQ(LastNotice(), "摆摊时不能做这件事");
  first.DoAction(1);
  EXPECT_EQ(LastNotice(), "摆摊时不能做这件事");
  EXPECT_TRUE(Drain().empty());
  first.DoAction(3);
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(25)});
  EXPECT_EQ(FirstStall.Goods, nullptr) << "packing up closes the window";
  // The second set's stall running alone: only packing up, which clears it.
  Stalling(false);
  // The running stall is marked here alone, with the own stall flag off, so the second set must
  // look at this field too.
  bar.StallRunning = 1;
  StallItemWindow& second = EnsureStallGoods(SecondStall);
  second.Fill();
  second.TakeOneItem(0);
  second.PutOneItem(40001, 0, 0, 0);
  EXPECT_TRUE(Drain().empty()) << "nothing while the stall runs alone";
  second.DoAction(3);
  EXPECT_EQ(bar.StallRunning, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Stall(46)});
}

TEST_F(StallCasesFixture, AWaistPackWithGoodsAndSpecialItemsStayOut) {
  StallItemWindow& w = EnsureStallGoods(FirstStall);
  w.Fill();
  // A trade class of 1 makes the item tradable, so the refusal comes from the loaded waist pack.
  Record(40943).SetTradeClass(1);
  role.SetWaistSlot(40001, 0, 0, 0, 0);  // something carried in the waist pack
  ASSERT_TRUE(role.HasWaistPackItems());
  w.PutOneItem(40943, 0, 0, 0);
  EXPECT_EQ(LastNotice(), "请先卸下霹雳腰包上的东西");
  EXPECT_TRUE(Drain().empty());
}

// Setting a price and cancelling the sale use the same request; a cancelled sale is a price of 0.
// The pending list of the first set replaces the record of an item, so two changes leave one
// record.
TEST_F(StallCasesFixture, TheFirstSetCancelsASaleWithOneRecordPerItem) {
  Tgk_OKCancelForm confirm;
  SharedConfirmBox = &confirm;
  // This level allows at least five priced kinds, so the limit does not interfere with the two
  // items here.
  role.MerchantLevel = 50;
  role.AddStallItem(Goods(40001, 0, 3, 40));
  role.AddStallItem(Goods(11001, 2, 1));
  StallItemWindow& goods = EnsureStallGoods(FirstStall);
  goods.Open();
  goods.DoAction(0);
  ASSERT_NE(FirstStall.Prices, nullptr);
  StallPriceWindow& prices = *FirstStall.Prices;
  // The input opens on the row's price.
  prices.EditPrice(0);
  ASSERT_NE(FirstStall.UnitPrice, nullptr);
  StallUnitPriceWindow& in = *FirstStall.UnitPrice;
  EXPECT_EQ(in.Title, "《请输入药的单价》");
  // The width is counted as 8 pixels for each byte of the title.
  EXPECT_EQ(in.TitleWidth, static_cast<int32_t>(in.Title.size()) * 8);
  EXPECT_EQ(in.MoneyEditor->Text, "40");
  EXPECT_EQ(in.CountEditor->Text, "0");
  EXPECT_EQ(in.NameEditor->Text, "");
  Tgk_Form* inForm = FirstStall.UnitPrice;
  handler.SetModal(0, inForm);
  // A row without price asks nothing when right-pressed.
  confirm.Question.clear();
  prices.AskCancelSale(1);
  EXPECT_EQ(confirm.Question, "");
  prices.AskCancelSale(0);
  EXPECT_EQ(confirm.Question, "确定要取消贩卖药？");
  Drain();
  prices.CancelSaleAnswer(false, 0);
  EXPECT_TRUE(Drain().empty());
  prices.PriceAnswer(0, 0, 0, 50);
  prices.CancelSaleAnswer(true, 0);
  EXPECT_EQ(Drain(), (std::vector<std::string>{Stall(22, W(40001) + W(0) + W(0) + W(0) + I(50)),
                                               Stall(22, W(40001) + W(0) + W(0) + W(0) + I(0))}));
  ASSERT_EQ(FirstStall.PriceList.Records.size(), 1u) << "one record per item";
  EXPECT_EQ(FirstStall.PriceList.Records[0].MoneyPerUnit, 0u);
  // A price item without a count is no price item count.
  prices.PriceAnswer(1, 0, 7, 0);
  EXPECT_TRUE(Drain().empty()) << "unchanged: no price item, so the count is 0";
  // The box is local to this test, so the global pointer must not outlive it.
  SharedConfirmBox = nullptr;
}

// Here the waist pack is the means of payment, so what it holds must be taken out before it can be
// given away.
TEST_F(StallCasesFixture, BuyingWithTheWaistPackAsPriceNeedsItEmpty) {
  Tgk_Role::StallEntry offer = Goods(40001, 0, 5);
  offer.PayItemId = 40943;
  offer.PayItemsPerUnit = 1;
  for (int i = 0; i < 3; ++i) Give(40943, 0, 0);
  role.SetWaistSlot(40001, 0, 0, 0, 0);
  // The pieces carried would pay for at least one unit, so the refusal below is not for lack of
  // payment.
  ASSERT_GT(MaxBuyable(offer), 0);
  StallBuyWindow& w = EnsureStallBuy(FirstStall);
  w.ShowOffer(offer);
  w.QuantityEditor->Text = "1";
  Drain();
  w.Buy();
  EXPECT_EQ(LastNotice(), "请先卸下霹雳腰包上的东西");
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(w.PriceText, std::string(StallItemName(40943)) + " x 1");
}

// ---- the safe trade ----

class TradeCasesTest : public ServiceMessageTest {
 protected:
  // Connects the boxes the trade asks through and switches the trade option on; both must be in
  // place before Open sends the request. The 1000 money is the limit for the money offers.
  TradeCasesTest() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    GameSettings = &settings;
    settings.SpecialOptions[Tgk_GameSet::TradeOption] = 1;
    role.Money = 1000;
  }
  // The trade is closed while its boxes and settings are still connected. After that the table
  // rows added by MakeItem are emptied, because the item table is shared with other tests.
  ~TradeCasesTest() override {
    CloseCurrentTrade();
    for (const auto& [id, index] : added_) {
      ItemTable[index] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
    GameSettings = nullptr;
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  // An item record of the kind and trade class in a free row of the table.
  void MakeItem(uint16_t id, uint8_t kind, uint8_t tradeClass) {
    // Rows are taken from 900 upwards, one for each item added so far, so the items of a test do
    // not overwrite each other.
    const uint16_t index = static_cast<uint16_t>(900 + added_.size());
    ItemTable[index] = ItemRecord{};
    ItemTable[index].SetId(id);
    ItemTable[index].SetKind(kind);
    ItemTable[index].SetTradeClass(tradeClass);
    ItemTable[index].SetName("x");
    ItemIdIndex[id] = index;
    added_.push_back({id, index});
  }
  void Open() { ASSERT_TRUE(Send(31, I(kFriendId) + I(kOwnId))); }
  // The cells show one inventory page at a time, so the tab of the item's page is chosen first.
  // The result is null when no cell shows the item.
  VRN_PlayerTradeItemImage* CellOf(uint16_t id) {
    TradeWindow->CurrentTab = ItemPage(id);
    for (VRN_PlayerTradeItemImage* c : TradeWindow->InventoryCells)
      if (c->Item().ItemId == id) return c;
    return nullptr;
  }
  // Fills the shared text prompt and answers it with OK, or with cancel when ok is false. The
  // prompt must have been opened by the window before.
  void Answer(const std::string& typed, bool ok = true) {
    prompt.TextEditor->SetVisible(true);
    prompt.TextEditor->Text = typed;
    ok ? prompt.OkClick() : prompt.CancelClick();
  }
  // The request expected for offering one piece; just the item id and the extra value differ
  // between the tests.
  static std::string Offer(uint16_t id, uint8_t extra) {
    return Bt(28) + Bt(1) + Bt(3) + Bt(1) + W(4) + W(id) + W(0) + Bt(extra) + Bt(1);
  }
  std::vector<std::pair<uint16_t, uint16_t>> added_;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  Tgk_GameSet settings;
};

TEST_F(TradeCasesTest, ADropAnywhereOffersTheItem) {
  Give(40001, 0, 0);
  Open();
  ASSERT_NE(TradeWindow, nullptr);
  VRN_PlayerTradeItemImage* cell = CellOf(40001);
  ASSERT_NE(cell, nullptr);
  Drain();
  TradeWindow->ItemImageDropped(cell, nullptr);
  EXPECT_EQ(Drain(), std::vector<std::string>{Offer(40001, 0)}) << "the drop does not look at its target";
}

// The three items have the same kind and the same trade class 4, so the id alone makes the
// difference: 15906 and 11180 are offered, while 15124 is refused for its class.
TEST_F(TradeCasesTest, PageOneWeaponsOfTheListedRangesNeedNoTradeClass) {
  // 11001 is a first-page item of the fixture; these share its kind.
  const uint8_t kind = Record(11001).Kind();
  MakeItem(15906, kind, 4);
  MakeItem(15124, kind, 4);
  MakeItem(11180, kind, 4);
  // The exception is for first-page items, so the made items must really belong to that page.
  ASSERT_EQ(ItemPage(15906), 1);
  for (uint16_t id : {15906, 15124, 11180}) Give(id, 0, 0);
  Open();
  const struct {
    uint16_t id;
    bool offered;
  } cases[] = {{15906, true}, {11180, true}, {15124, false}};
  for (const auto& c : cases) {
    log.Notices.clear();
    VRN_PlayerTradeItemImage* cell = CellOf(c.id);
    ASSERT_NE(cell, nullptr) << c.id;
    Drain();
    TradeWindow->ItemImageDropped(cell, TradeWindow->OwnCells[0]);
    EXPECT_EQ(Drain(), c.offered ? std::vector<std::string>{Offer(c.id, 0)} : std::vector<std::string>{}) << c.id;
    EXPECT_EQ(LastNotice(), c.offered ? "" : "此物品不可交易") << c.id;
  }
}

// Three items have their own condition, each with its own notice: a loaded waist pack, a bag that
// holds items, and a frozen stall time. All three are set at once, so each notice must come from
// the item's own rule.
TEST_F(TradeCasesTest, ThirdPageItemsThatMustBeEmptiedOrUnfrozen) {
  const uint8_t kind = Record(40001).Kind();
  ASSERT_EQ(ItemPage(40001), 3);
  MakeItem(58276, kind, 4);
  MakeItem(37148, kind, 4);
  MakeItem(40840, kind, 4);
  Record(40943).SetTradeClass(1);
  for (uint16_t id : {58276, 37148, 40840, 40943}) Give(id, 0, 0);
  role.SetWaistSlot(40001, 0, 0, 0, 0);
  role.BagHoldsItems = 1;
  bar.StallTimeFrozen = 1;
  Open();
  const struct {
    uint16_t id;
    const char* notice;
  } cases[] = {
      {40943, "请先卸下霹雳腰包上的东西"},
      {58276, "请先取出百纳袋所有物品"},
      {37148, "摆摊时间冻结中，无法交易"},
      {40840, nullptr},  // the deed needs no trade class
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    VRN_PlayerTradeItemImage* cell = CellOf(c.id);
    ASSERT_NE(cell, nullptr) << c.id;
    Drain();
    TradeWindow->ItemImageDropped(cell, TradeWindow->OwnCells[0]);
    if (c.notice == nullptr) {
      EXPECT_EQ(Drain(), std::vector<std::string>{Offer(c.id, 0)}) << c.id;
    } else {
      EXPECT_EQ(LastNotice(), c.notice) << c.id;
      EXPECT_TRUE(Drain().empty()) << c.id;
    }
  }
  // Emptied and unfrozen, the bag and the stall item go.
  role.BagHoldsItems = 0;
  bar.StallTimeFrozen = 0;
  for (uint16_t id : {58276, 37148}) {
    Drain();
    TradeWindow->ItemImageDropped(CellOf(id), TradeWindow->OwnCells[0]);
    EXPECT_EQ(Drain(), std::vector<std::string>{Offer(id, 0)}) << id;
  }
}

// Money offers replace one another and do not add up. Each click on the money takes the earlier
// offer back before it asks, so cancelling the prompt leaves an offer of 0, which must still be
// sent to the other side.
TEST_F(TradeCasesTest, MoneyOffersAndTheFinalQuestion) {
  Open();
  Drain();
  TradeWindow->MoneyClick();
  Answer("1001");
  EXPECT_TRUE(Drain().empty()) << "more than carried: nothing, no notice";
  EXPECT_TRUE(log.Notices.empty());
  TradeWindow->MoneyClick();
  Answer("300");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(4) + I(300)});
  EXPECT_EQ(CurrentTrade->OwnOfferedMoney, 300u);
  TradeWindow->MoneyClick();
  EXPECT_EQ(CurrentTrade->OwnOfferedMoney, 0u) << "the earlier amount comes back first";
  Answer("", false);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(4) + I(0)}) << "cancel offers nothing";
  // The final question: yes sends 3, no sends 4 and closes the trade.
  ASSERT_TRUE(Send(35, Bt(4)));
  EXPECT_EQ(confirm.Question, "你确认要完成此交易吗？");
  EXPECT_EQ(confirm.AnswerTag, 929);
  confirm.OkClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(2) + Bt(3)});
  ASSERT_NE(CurrentTrade, nullptr);
  EXPECT_EQ(handler.ModalForm, TradeWindow) << "the trade window is modal again";
  // The final question may be asked more than once in the same trade; after a yes the trade stays
  // open until the server ends it or a later question is refused.
  ASSERT_TRUE(Send(35, Bt(4)));
  confirm.CancelClick();
  handler.ApplyDeferred();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(28) + Bt(1) + Bt(2) + Bt(4)});
  EXPECT_EQ(CurrentTrade, nullptr);
  EXPECT_EQ(TradeWindow, nullptr);
  // The state 5 line.
  Open();
  ASSERT_TRUE(Send(35, Bt(5)));
  EXPECT_EQ(CurrentTrade->StatusText, "对方已经再度确认了");
}

// Five items stand in a row, and the last scroll position is the number of rows less one: 20 items
// fill 4 rows and give 3, and 21 start a fifth and give 4. An empty page gives 0 and not -1.
TEST_F(TradeCasesTest, ScrollRangesFollowThePageLengths) {
  const struct {
    int32_t length, last;
  } cases[] = {{0, 0}, {5, 0}, {6, 1}, {20, 3}, {21, 4}};
  Open();
  for (const auto& c : cases) {
    role.Pages[1].Length = c.length;
    TradeWindow->RefreshScrollRanges();
    // The range for Pages[1] is held under index 2 here.
    EXPECT_EQ(TradeWindow->LastScrollRows[2], c.last) << c.length;
  }
}
