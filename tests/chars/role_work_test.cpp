// Work and compose tools on the map: targeting, the work click, the
// automatic work cycle and the compose click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/arts/qel_highlevelskill.h"
#include "features/housing/tev_work.h"
#include "demo_farm.h"
#include "role_items_fixture.h"
#include "ui/gk_cursor.h"
#include "windows/tev_comchooseform2.h"

namespace {

// Runs the role's work and compose clicks against a real cursor, ground map and inventory, and
// reads the results from the cursor mode, the held entry's state, the notices and the action
// waiting to be sent. The constructor puts the view, the pointer and the own character at a
// workable spot, so a test changes just the one condition it is about. A work test arms a tool,
// moves the cursor by hand to mode 21 and clicks; an accepted tool leads to mode 22 and a running
// step, which ContinueAutoWork then repeats or ends. Compose tools go through modes 23 and 24
// instead and open the product window.
class RoleWorkTest : public RoleItemsTest {
 protected:
  // A hoe and a seed besides the fixture's rod (45001); all on page 4.
  // The demo carries the advanced hoe for the work after its advanced seed.
  static constexpr uint16_t kHoe = 45014, kSeed = 16121, kAdvancedHoe = databuilder::kDemoAdvancedHoe;
  RoleWorkTest() {
    // The records must stay consecutive and in this order: the destructor puts saved_[i] back at
    // 901 + i.
    for (const auto& [index, id] :
         {std::pair<uint16_t, uint16_t>{901, kHoe}, {902, kSeed}, {903, 45408}, {904, 45012}, {905, 45013}, {906, kAdvancedHoe}}) {
      saved_.push_back(ItemTable[index]);
      ItemRecord& r = ItemTable[index];
      r = ItemRecord{};
      r.SetId(id);
      r.SetKind(45);
      ItemIdIndex[id] = index;
    }
    // Both globals are saved before they are pointed at members of this fixture, because they must
    // not be left pointing there once it is destroyed.
    savedWork_ = GatheringWork;
    savedSkill_ = AdvancedSkillState;
    GameCursor = &cursor;
    GatheringWork = &work;
    AdvancedSkillState = &skill;
    // On map 1000 the view starts inside fishing zone 1, and the pointer
    // (no menu handler: it stays at the view's corner) lies on a fishing
    // spot, which is farm plot 3 for the plot tools.
    Own().MapNumber = 1000;
    view.OriginX = 6400;
    view.OriginY = 4200;
    // Kind 2 is the fishing spot for the rod; the farming tests set 4, which makes
    // HoverObjectIndex 3 select work.Plots[3].
    GroundMap->WorkKindUnderMouse = 2;
    GroundMap->HoverObjectIndex = 3;
    role.Essence = 100;
    Near();
  }
  ~RoleWorkTest() override {
    for (uint16_t i = 0; i < 6; ++i) ItemTable[901 + i] = saved_[i];
    for (uint16_t id : {kHoe, kSeed, uint16_t{45408}, uint16_t{45012}, uint16_t{45013}, kAdvancedHoe})
      ItemIdIndex[id] = 0;
    // The cursor is a member and dies with the fixture, so the global must not keep its address.
    GameCursor = nullptr;
    // The scene controller's own, which it frees.
    GatheringWork = savedWork_;
    AdvancedSkillState = savedSkill_;
  }
  // 20 px right of and below the view's corner, where the pointer lies; Far is 2000 px away from
  // it on both axes, beyond the reach of work and compose tools.
  void Near() { Own().X = 6420, Own().Y = 4220; }
  void Far() { Own().X = 8400, Own().Y = 6200; }
  // Gives the item and uses it as a work tool: its entry is held (state 4).
  int32_t Arm(uint16_t id) {
    const int32_t at = Give(id, 5, 9);
    // The entry has to look held before targeting begins: crop items are held in state 17, other
    // tools in 4. The tests see a release as a return to 0.
    Entry(4, at).State = IsCropItem(id) ? 17 : 4;
    role.BeginWorkTargeting(id, 5, 9);
    return at;
  }
  std::vector<ItemRecord> saved_;
  TTev_Work* savedWork_ = nullptr;
  Tqel_HighLevelSkill* savedSkill_ = nullptr;
  Tgk_Cursor cursor;
  TTev_Work work;
  Tqel_HighLevelSkill skill;
};

TEST_F(RoleWorkTest, TargetingArmsTheCursorAndTheHeldTool) {
  const int32_t at = Arm(45001);
  EXPECT_EQ(cursor.Mode, 20);
  EXPECT_EQ(role.HeldToolKind, 10);
  EXPECT_EQ(role.HeldToolId, 45001);
  EXPECT_EQ(GroundMap->WorkTargeting, 1);
  // An id that is no work tool clears kind and id together. The inventory entry is still held
  // after that, and EndWorkTargeting is what frees it.
  role.SetHeldTool(11001);
  EXPECT_EQ(role.HeldToolKind, 0);
  EXPECT_EQ(role.HeldToolId, 0);
  EXPECT_EQ(role.EndWorkTargeting(), 1);
  EXPECT_EQ(Entry(4, at).State, 0);
}

TEST_F(RoleWorkTest, AWorkClickOutOfReachReleasesTheTool) {
  const int32_t at = Arm(45001);
  // Targeting leaves the cursor in mode 20, so the tests set 21 themselves before a work click.
  cursor.SetMode(21);
  Far();
  role.OnWorkClick();
  EXPECT_TRUE(Noticed("距离太远，无法工作"));
  EXPECT_EQ(role.WorkRunning, 0);
  EXPECT_EQ(Entry(4, at).State, 0);
}

TEST_F(RoleWorkTest, AnAcceptedToolStartsTheAutomaticWork) {
  Arm(45001);
  cursor.SetMode(21);
  role.OnWorkClick();
  EXPECT_EQ(cursor.Mode, 22);
  EXPECT_EQ(role.WorkRunning, 5);
  EXPECT_TRUE(Noticed("自动做技能启动"));
  EXPECT_EQ(role.AutoWorkMode, 2);
  EXPECT_EQ(role.AutoWorkState, 2);
  EXPECT_EQ(stage.PendingAction.AutoWorkMode, 2);
  EXPECT_EQ(stage.PendingAction.HeldTool, 45001);
  log.Notices.clear();
  // The mode is 21 again, so what stops this click is the running step (WorkRunning 5), not the
  // cursor.
  cursor.SetMode(21);
  role.OnWorkClick();
  EXPECT_TRUE(Notices().empty()) << "a step runs: the click does nothing";
  // Each end of a step repeats the work at the same point.
  role.ContinueAutoWork(1);
  EXPECT_EQ(cursor.Mode, 22);
  EXPECT_EQ(role.WorkRunning, 5);
  EXPECT_EQ(role.AutoWorkMode, 2);
  // With 0 the cycle ends: one notice, and the mode is cleared both in the role and in the pending
  // action, so the two stay in step.
  role.ContinueAutoWork(0);
  EXPECT_TRUE(Noticed("取消自动"));
  EXPECT_EQ(role.AutoWorkMode, 0);
  EXPECT_EQ(stage.PendingAction.AutoWorkMode, 0);
  log.Notices.clear();
  role.ContinueAutoWork(0);
  EXPECT_TRUE(Notices().empty()) << "no automatic work: no notice";
}

TEST_F(RoleWorkTest, ARefusedStepOrAnotherSceneKindReleases) {
  const int32_t at = Arm(45001);
  cursor.SetMode(21);
  GroundMap->WorkKindUnderMouse = -1;  // no work spot under the pointer
  role.OnWorkClick();
  EXPECT_EQ(Entry(4, at).State, 0);
  EXPECT_EQ(role.WorkRunning, 0);
  EXPECT_EQ(cursor.Mode, 21);
  // The refused click released the entry, so it is held again by hand; otherwise the next check
  // for 0 would pass without a release.
  Entry(4, at).State = 4;
  scene.SceneKind = 3;
  GroundMap->WorkKindUnderMouse = 2;
  role.OnWorkClick();
  EXPECT_EQ(Entry(4, at).State, 0) << "a new click needs a ground map";
  // The step is started without a click. It needs the automatic mode and a stored work point,
  // which a click would have set.
  role.AutoWorkMode = 2;
  role.WorkPointX = 0;
  role.WorkPointY = 0;
  cursor.SetMode(21);
  role.AutoWorkStep();
  EXPECT_EQ(role.WorkRunning, 5) << "automatic steps run in scene kind 3";
}

TEST_F(RoleWorkTest, SeedsAreStoredAndTheFarmingCycleEndsWithItsItems) {
  GroundMap->WorkKindUnderMouse = 4;
  // The plot under the pointer already holds this seed.
  work.Plots[3].Seed = 16121;
  Arm(kSeed);
  cursor.SetMode(21);
  role.OnWorkClick();
  EXPECT_EQ(role.StoredMaterialId, kSeed);
  EXPECT_EQ(stage.PendingAction.Material, kSeed);
  EXPECT_EQ(role.WorkRunning, 0) << "a seed starts no automatic work";
  EXPECT_EQ(role.AutoWorkMode, 0);
  const struct {
    const char* name;
    bool seed, hoe;
    bool notice;
    uint8_t modeAfter;
  } cases[] = {
      {"both held: the next step", true, true, false, 1},
      {"seed gone: silent stop", false, true, false, 0},
      {"hoe gone", true, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pages counts from 0, so this empties page 4. Without it the seed and hoe of the first row
    // would still be there for the rows that lack one.
    role.Pages[3] = InventoryPage{};
    if (c.seed) Give(kSeed, 5, 9);
    if (c.hoe) Give(kHoe, 5, 9);
    role.AutoWorkMode = 1;
    role.WorkItemId = kHoe;
    role.StoredMaterialId = kSeed;
    role.StoredToolId = kHoe;
    log.Notices.clear();
    // The argument 1 asks to go on, so the stops in the last two rows come from the missing item
    // alone. Mode 1 is the farming cycle; the rod's was 2.
    role.ContinueAutoWork(1);
    EXPECT_EQ(Noticed("取消自动"), c.notice);
    EXPECT_EQ(role.AutoWorkMode, c.modeAfter);
  }
}

TEST_F(RoleWorkTest, HoesMustSuitTheAdvancedWork) {
  GroundMap->WorkKindUnderMouse = 4;
  work.Plots[3].Seed = 16121;
  Arm(45408);
  skill.SetWorkState(3);
  cursor.SetMode(21);
  role.OnWorkClick();
  EXPECT_TRUE(Noticed("锄头工具不符"));
  // The refusal also moves the area work from state 3 back to 1, so the next check has to set its
  // state anew.
  EXPECT_EQ(skill.AreaWorkState, 1);
  EXPECT_EQ(role.WorkRunning, 0);
  log.Notices.clear();
  skill.SetWorkState(2);
  role.OnWorkClick();
  EXPECT_TRUE(Noticed("锄头工具不符"));
  log.Notices.clear();
  // After an advanced seed the advanced hoes may work the plot.
  Arm(kAdvancedHoe);
  cursor.SetMode(21);
  role.OnWorkClick();
  EXPECT_FALSE(Noticed("锄头工具不符")) << "an advanced hoe";
  log.Notices.clear();
  // The seed decides as well as the hoe: with state 3 again but nothing planted, the plain hoe is
  // accepted.
  work.Plots[3].Seed = 0;
  skill.SetWorkState(3);
  Arm(kHoe);
  cursor.SetMode(21);
  role.OnWorkClick();
  EXPECT_FALSE(Noticed("锄头工具不符")) << "an empty plot";
}

TEST_F(RoleWorkTest, ComposeToolsOpenTheirProductGroups) {
  const struct {
    uint16_t tool;
    int32_t mode;
    bool near;
    uint16_t group;
    const char* notice;
  } cases[] = {
      {45012, 24, true, 41037, nullptr}, {45013, 24, true, 41001, nullptr}, {45003, 24, true, 41010, nullptr},
      {45009, 24, true, 41011, nullptr}, {45012, 24, false, 0, "距离太远，无法合成物品"}, {45012, 23, true, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    // A fresh window per row, so a group opened by the row before can't satisfy this one and
    // ShowCount counts this click alone.
    ComposeWindow() = TTev_ComChooseForm2{};
    log.Notices.clear();
    role.BeginComposeTargeting(c.tool, 1, 2);
    EXPECT_EQ(cursor.Mode, 23);
    // BeginComposeTargeting leaves mode 23, in which a click does nothing and gives no notice, as
    // the last row shows; 24 lets the click through to the distance check.
    cursor.SetMode(c.mode);
    if (c.near) Near(); else Far();
    role.OnComposeClick();
    EXPECT_EQ(ComposeWindow().ProductNpc, c.group);
    EXPECT_EQ(ComposeWindow().ShowCount, c.group != 0 ? 1 : 0);
    if (c.notice != nullptr) { EXPECT_TRUE(Noticed(c.notice)); }
  }
}

}  // namespace
