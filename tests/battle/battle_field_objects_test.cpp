// The field objects of the sea and headquarters battles in the draw pass,
// the seat commands, the war-mode-19 target and minimap rules, the control
// bar's text at the fight's end, the background pictures and the small rule
// steps around an NPC's move (turning, the cell near the owner, the giant's
// pick, the cell-entered step).
#include <algorithm>
#include <utility>

#include "battle/bx_art_lists.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_pictures.h"
#include "battle/bx_rules.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_npc_steps.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_structures.h"
#include "chars/gk_man.h"
#include "features/events/dov_warkind19form.h"
#include "features/housing/tev_kdraw.h"
#include "features/ships/mir_ctrlboat.h"
#include "rules_fixture.h"
#include "world/map/groundhandle.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Records the field-object draws of the pass.
class ObjectDrawSink : public BattleDrawSink {
 public:
  // One flat record holds all five kinds of draw, so What decides how the other fields are read.
  // Index is the scene element, the placed entry, a picture's width, a gauge's maximum or a cell's
  // row. Frame is the frame, a picture's column, a gauge's kind or a cell's column.
  struct Call {
    std::string What;  // "element", "placed", "picture", "gauge"
    std::string Name;
    int32_t X = 0, Y = 0, Index = 0, Frame = 0, Tint = 0, Value = 0;
  };
  std::vector<Call> Calls;
  // Registers itself as the sink, so creating one is enough to start recording. Calls keep piling
  // up until a test clears them, and the destructor leaves no sink behind rather than putting back
  // an earlier one.
  ObjectDrawSink() { SetBattleDrawSink(this); }
  ~ObjectDrawSink() override { SetBattleDrawSink(nullptr); }
  void SceneElement(int32_t viewLeft, int32_t viewTop, int32_t index, int32_t frame, int32_t tint) override {
    Calls.push_back({"element", "", viewLeft, viewTop, index, frame, tint});
  }
  void PlacedObject(int32_t x, int32_t y, int32_t entry, int32_t frame, int32_t tint) override {
    Calls.push_back({"placed", "", x, y, entry, frame, tint});
  }
  // The width goes into Index, the column into Frame and the mode into Tint; the row, the offsets
  // inside the picture and the height are dropped. A test that reads Index on a picture is
  // therefore checking its width.
  void Picture(TMyImage*, std::string_view name, int32_t, int32_t column, int32_t, int32_t, int32_t w, int32_t,
               int32_t x, int32_t y, int32_t mode, int32_t) override {
    Calls.push_back({"picture", std::string(name), x, y, w, column, mode});
  }
  // The 0 fills Tint, so that the gauge's value lands in Value and can't be mistaken for a tint.
  void Gauge(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value) override {
    Calls.push_back({"gauge", "", x, y, maximum, kind, 0, value});
  }
  void ObjectCell(int32_t viewX, int32_t viewY, int32_t row, int32_t column) override {
    Calls.push_back({"cell", "", viewX, viewY, row, column});
  }
};

class FieldObjectsTest : public RulesTest {
 protected:
  // Swaps the global layout for the fixture's own one and remembers the old pointers. SceneMap is
  // only saved here; the tests that need a map set it themselves.
  FieldObjectsTest() {
    roster.AddMan(kOwnId);
    savedLayout_ = HqLayout;
    HqLayout = &layout;
    savedMap_ = SceneMap;
  }
  // The tests point these globals at panels and maps that live on their own stack, so all of them
  // are reset here before another test can read them.
  ~FieldObjectsTest() override {
    HqLayout = savedLayout_;
    SceneMap = savedMap_;
    WarKindWindow = nullptr;
    War19TargetingMode = 0;
    ShipPanel = nullptr;
    BattleControlBarText.clear();
  }
  // Battle object `index` standing on (row, column), named by placed entry
  // `entry` of the headquarters engine.
  BattleObject& Building(TBX_Fight& f, int32_t entry, int32_t index, uint16_t kind, uint16_t row, uint16_t column) {
    // The list only grows, and entries skipped on the way are default ones. The returned reference
    // points into f.Objects, which this helper never resizes, so it stays usable across further
    // calls.
    if (static_cast<int32_t>(layout.Placed.size()) <= entry) layout.Placed.resize(static_cast<size_t>(entry + 1));
    layout.Placed[static_cast<size_t>(entry)].ObjectIndex = index;
    BattleObject& o = f.Objects[index];
    o.InUse = 1;
    o.Kind = kind;
    o.Row = row;
    o.Column = column;
    // Simple cell positions keep the expected numbers readable: row 10, column 20 lies at x 320, y
    // 210.
    f.Cell(row, column).CellX = 300 + column;
    f.Cell(row, column).CellY = 200 + row;
    return o;
  }

  TTev_KDraw layout;
  ObjectDrawSink sink;

 private:
  TTev_KDraw* savedLayout_ = nullptr;
  VRN_SceneHandle* savedMap_ = nullptr;
};

// ---- headquarters buildings -------------------------------------------------------

TEST_F(FieldObjectsTest, HeadquartersBuildingsTakeTheirCellOffsetsTintsRuinsAndBars) {
  TBX_Fight& f = Field(5, 1000, 60);
  BattleObject& gate = Building(f, 0, 7, 45002, 10, 20);
  gate.Frame = 2;
  gate.Attackable = 1;
  gate.TargetFlag = 1;
  // Three reasons for a tint are set at once, so the expected 8 proves the order of precedence and
  // not just one flag.
  gate.HitFlag = 1;
  DrawHeadquartersObject(screen, f, 0);
  ASSERT_EQ(sink.Calls.size(), 1u);
  // Object 45002 stands 50 pixels lower; the attackable tint wins.
  EXPECT_EQ(sink.Calls[0].What, "placed");
  EXPECT_EQ(sink.Calls[0].X, 320);
  // The cell's y of 210 plus the 20 of a standing building plus the extra 50 gives 280, the base
  // that the life bar below is measured from.
  EXPECT_EQ(sink.Calls[0].Y, 210 + 20 + 50);
  EXPECT_EQ(sink.Calls[0].Index, 0);
  EXPECT_EQ(sink.Calls[0].Frame, 2);
  EXPECT_EQ(sink.Calls[0].Tint, 8);

  // The tints below "attackable": aimed at by the standing own fighter's
  // attack, then hit, then none.
  struct Case {
    uint8_t arrived, mode, target, hit;
    int32_t tint;
  };
  // The aim tint 6 needs both an arrived own fighter and mode 3 or 27. In rows three and four one
  // of these fails, so the hit tint 10 shows although the target flag is still set.
  const Case cases[] = {{1, 3, 1, 1, 6}, {1, 27, 1, 0, 6}, {0, 3, 1, 1, 10}, {1, 7, 1, 1, 10}, {1, 3, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.arrived) << " " << int(c.mode));
    gate.Attackable = 0;
    gate.TargetFlag = c.target;
    gate.HitFlag = c.hit;
    f.Own().Arrived = c.arrived;
    f.CommandState.OwnActionMode() = c.mode;
    sink.Calls.clear();
    DrawHeadquartersObject(screen, f, 0);
    ASSERT_FALSE(sink.Calls.empty());
    EXPECT_EQ(sink.Calls[0].Tint, c.tint);
  }

  // A shown bar: life over 35 at (x + 48, y - 16 x height steps).
  gate.BarShown = 1;
  gate.Strength = 20;
  gate.HeightSteps = 3;
  sink.Calls.clear();
  DrawHeadquartersObject(screen, f, 0);
  ASSERT_EQ(sink.Calls.size(), 2u);
  EXPECT_EQ(sink.Calls[1].What, "gauge");
  EXPECT_EQ(sink.Calls[1].X, 320 + 48);
  // The bar is measured from the building's shifted y, not from its cell: 280 - 16 x 3 = 232. With
  // the bare cell y of 210 it would sit 70 pixels too high.
  EXPECT_EQ(sink.Calls[1].Y, 280 - 48);
  EXPECT_EQ(sink.Calls[1].Index, 35);
  EXPECT_EQ(sink.Calls[1].Frame, 2);
  EXPECT_EQ(sink.Calls[1].Value, 20);

  // Gates and towers move left; a ruin is drawn from its battle picture.
  Building(f, 1, 8, 45019, 12, 22);
  // The two standing buildings move by different amounts, 45019 by 80 pixels and 45006 by 20, so
  // the shift depends on the object's kind.
  Building(f, 2, 9, 45006, 12, 24);
  BattleObject& wall = Building(f, 3, 10, 45001, 14, 26);
  wall.Mode = 2;
  // A ruin frame other than 0 shows that the frame picks the picture's column, which the sink
  // stores in Frame.
  wall.RuinFrame = 3;
  BattleObject& ruin = Building(f, 4, 11, 45027, 16, 28);
  ruin.Mode = 2;
  Building(f, 5, 12, 45010, 18, 30).Mode = 2;
  sink.Calls.clear();
  // Each entry gives one draw, so Calls[k - 1] belongs to entry k in the checks that follow.
  for (int32_t k = 1; k <= 5; ++k) DrawHeadquartersObject(screen, f, k);
  ASSERT_EQ(sink.Calls.size(), 5u);
  EXPECT_EQ(sink.Calls[0].X, 322 - 80);
  EXPECT_EQ(sink.Calls[1].X, 324 - 20);
  EXPECT_EQ(sink.Calls[2].Name, "t00920");
  EXPECT_EQ(sink.Calls[2].Index, 96);
  EXPECT_EQ(sink.Calls[2].Frame, 3);
  EXPECT_EQ(sink.Calls[2].X, 326);
  // The ruin is drawn 20 pixels above its cell's y of 214, while a standing building is drawn
  // below its cell's y.
  EXPECT_EQ(sink.Calls[2].Y, 214 - 20);
  EXPECT_EQ(sink.Calls[3].Name, "t00921");
  EXPECT_EQ(sink.Calls[4].Name, "Break3");
}

TEST_F(FieldObjectsTest, BuildingsDrawnAsFightersAndHiddenBarsAreSkipped) {
  TBX_Fight& f = Field(5, 9606, 100);
  // Kinds 44005 and 41392 have valid entries and cells, so their kind alone keeps them out of this
  // pass.
  Building(f, 0, 1, 44005, 10, 10);
  Building(f, 1, 2, 41392, 10, 12);
  layout.Placed.push_back({});  // entry 2 names no building
  BattleObject& wall = Building(f, 3, 3, 45003, 30, 14);
  wall.BarShown = 1;
  wall.Template = 42;
  // The list has entries 0 to 3, so -1 and 4 lie just outside it at either end; both must be
  // passed over without a draw.
  for (int32_t k = -1; k <= 4; ++k) DrawHeadquartersObject(screen, f, k);
  // Only the wall itself: its template hides the bar in battles 9606..9613.
  ASSERT_EQ(sink.Calls.size(), 1u);
  EXPECT_EQ(sink.Calls[0].What, "placed");
  // Template 41 in the same battle brings the bar back, which makes two draws: the wall and its
  // gauge.
  wall.Template = 41;
  sink.Calls.clear();
  DrawHeadquartersObject(screen, f, 3);
  EXPECT_EQ(sink.Calls.size(), 2u);
}

TEST_F(FieldObjectsTest, AFallingBuildingCountsItsFramesThenTurnsToARuinWhenItsLifeIsGone) {
  TBX_Fight& f = Field(5, 1000, 60);
  BattleObject& tower = Building(f, 0, 2, 45023, 10, 10);
  tower.ActionState = 2;
  tower.Strength = 0;
  f.Walk(10, 10).CellLevel = 5;
  BattleObject& wall = Building(f, 1, 1, 45003, 20, 20);
  wall.ActionState = 2;
  // Both buildings fall side by side and differ in the life left, 0 against 5; that alone decides
  // which becomes a ruin at the end.
  wall.Strength = 5;
  for (int32_t frame = 1; frame <= 20; ++frame) DrawFallenObjects(screen, f);
  EXPECT_EQ(tower.Switch, 20);
  // FallFrame reads 20 although two buildings are falling, so it follows the passes and doesn't
  // add up per building. The pass must run once per frame, or the fall would last a different
  // time.
  EXPECT_EQ(layout.FallFrame, 20);
  EXPECT_EQ(tower.ActionState, 2);
  // Each frame: the placed object at the view origin and its own cell.
  EXPECT_EQ(std::count_if(sink.Calls.begin(), sink.Calls.end(), [](const auto& c) { return c.What == "placed"; }), 40);
  // This is pass 21: the fall shows for 20 passes, and the next one settles the outcome and clears
  // ActionState.
  DrawFallenObjects(screen, f);
  EXPECT_EQ(tower.Mode, 2);
  EXPECT_EQ(tower.ActionState, 0);
  // The ruin state is also written to the layout's slot with the tower's object index, 2, so the
  // two records agree.
  EXPECT_EQ(layout.Objects->HqSlots[0][2].State, 2);
  // A building with life left stands again.
  EXPECT_EQ(wall.Mode, 0);
  EXPECT_EQ(wall.ActionState, 0);
  sink.Calls.clear();
  DrawFallenObjects(screen, f);
  EXPECT_TRUE(sink.Calls.empty());
  // Other kinds draw no falling buildings.
  wall.ActionState = 2;
  f.BattleKind = 11;
  DrawFallenObjects(screen, f);
  EXPECT_TRUE(sink.Calls.empty());
}

// The placed buildings stand in the draw list of every headquarters kind,
// also of a kind-12 battle with a siege number.
TEST_F(FieldObjectsTest, TheDrawListWalksThePlacedBuildingsOfASiege) {
  for (const auto& [kind, number] : {std::pair{12, 9601}, std::pair{5, 1000}}) {
    TBX_Fight& f = Field(static_cast<uint8_t>(kind), number, 60);
    f.FighterLimit = 1;
    Building(f, 0, 4, 45003, 10, 10);
    layout.Placed[0].DepthX = 100;
    layout.Placed[0].DepthY = 50;
    sink.Calls.clear();
    // The list has to be built before it is drawn. Exactly one placed draw is expected, so a
    // building that is left out or listed twice both fail.
    screen.BuildDrawList();
    screen.DrawDrawList();
    const auto placed =
        std::count_if(sink.Calls.begin(), sink.Calls.end(), [](const auto& c) { return c.What == "placed"; });
    EXPECT_EQ(placed, 1) << kind << "/" << number;
  }
}

// ---- the sea --------------------------------------------------------------------

TEST_F(FieldObjectsTest, SeaStructuresTakeFramesFromTheirStateAndHideByTheShipsStage) {
  VRN_SceneHandle map;
  SceneMap = &map;
  TBX_Fight& f = Field(8, 990200, 60);
  // These are the codes the rules look at. The expected lists below hold positions in this array
  // instead: position 3 is code 8 and position 6 is code 25.
  const char* names[] = {"105", "107", "250", "8", "6", "7", "25", "1", "3"};
  screen.SceneElements.clear();
  for (int32_t i = 0; i < 9; ++i) {
    map.Element(3, i).Name = names[i];
    screen.SceneElements.push_back({i, 0});
  }
  // LargeNpcs[i] gives the state of scene element i, so slot 0 drives code 105 and slot 1 drives
  // code 107.
  f.LargeNpcs[0].ActionState = 1;
  f.LargeNpcs[0].Targeted = 1;
  f.LargeNpcs[1].ActionState = 2;
  f.LargeNpcs[1].Attackable = 1;
  f.LargeNpcs[1].Targeted = 1;
  // Clears the sink first, so each result describes one pass over the nine elements, in order,
  // with the hidden ones missing.
  auto draw = [&] {
    sink.Calls.clear();
    for (int32_t k = 0; k < 9; ++k) DrawSeaFieldObject(screen, f, k);
    std::vector<int32_t> drawn;
    for (const auto& c : sink.Calls) drawn.push_back(c.Index);
    return drawn;
  };
  // Not on a sea map: stage 0, every code below 100 shows.
  EXPECT_EQ(draw(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(sink.Calls[0].Frame, 2);  // state 1 + 1
  EXPECT_EQ(sink.Calls[0].Tint, 6);
  EXPECT_EQ(sink.Calls[1].Frame, 7);  // code 107 fallen
  // Structure 1 is both attackable and targeted and gets 8, while structure 0 is only targeted and
  // gets 6: the same precedence as for the buildings.
  EXPECT_EQ(sink.Calls[1].Tint, 8);
  EXPECT_EQ(sink.Calls[2].Frame, 0);
  // On a sea map with the ship at stage 5, and the special structure down.
  TMir_CtrlBoat panel;
  panel.DeckMode = 5;
  ShipPanel = &panel;
  scene.MapNumber = 9801;
  f.SpecialStructureDown = 1;
  // Positions 3 and 6 are gone, which are codes 8 and 25; codes of 100 and more are still drawn.
  EXPECT_EQ(draw(), (std::vector<int32_t>{0, 1, 2, 4, 5, 7, 8}));
  EXPECT_EQ(OwnShipStage(), 5);
  // Battle 990300 at stage 2 hides codes 1 and 2 only.
  f.BattleNumber = 990300;
  f.SpecialStructureDown = 0;
  panel.DeckMode = 2;
  // Only position 7, code 1, is missing here; code 2 isn't among the names. Codes 8 and 25 are
  // back.
  EXPECT_EQ(draw(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 8}));
  // A destroyed structure (state 2) hides every code but 100..199.
  f.LargeNpcs[2].ActionState = 2;
  f.LargeNpcs[3].ActionState = 2;
  // Positions 2 and 3, codes 250 and 8, drop out. Code 107 has been in state 2 since the start and
  // stays, because it falls in the range 100..199 and has its fallen frame.
  EXPECT_EQ(draw(), (std::vector<int32_t>{0, 1, 4, 5, 6, 8}));
}

// ---- seats, war mode 19 ---------------------------------------------------------

TEST_F(FieldObjectsTest, SeatCommandsNeedAGrantedSeatAndAnIdleSlot) {
  TBX_Fight& f = Start(3);
  // Object 77 grants slots 2 and 4 and object 88 grants slot 1. They sit at indexes 1 and 19, so
  // the lookup has to go by the object's number and not by a fixed place.
  stage.FirstSeats[1] = {77, {2, 4}};
  stage.SecondSeats[19] = {88, {1, 0}};
  struct Case {
    uint16_t kind, number;
    int32_t slot;
    bool allowed;
  };
  // The held object's kind chooses the table: 15903 reads the first seats, 12183 and 18124 the
  // second. So 15903 with 88 and 12183 with 77 both fail, although each number exists in the other
  // table.
  const Case cases[] = {{15903, 77, 2, true},  {15903, 77, 4, true},   {15903, 77, 3, false}, {15903, 88, 1, false},
                        {12183, 88, 1, true},  {18124, 88, 1, true},   {18125, 88, 1, false}, {12183, 77, 2, false},
                        {15903, 77, 5, false}, {15903, 77, 0, false}, {0, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.number << " slot " << c.slot);
    role.HeldObjectKind = c.kind;
    role.HeldObjectNumber = c.number;
    EXPECT_EQ(CanUseSeatCommand(f, c.slot), c.allowed);
  }
  role.HeldObjectKind = 15903;
  role.HeldObjectNumber = 77;
  // Slots count from 1 and EffectRunning from 0, so index 1 blocks slot 2.
  f.EffectRunning[1] = 1;
  EXPECT_FALSE(CanUseSeatCommand(f, 2));
  f.EffectRunning[1] = 0;
  f.BattleKind = 5;
  // In kind 5 a fighter with siege role 2 is refused a seat that the held object grants; with role
  // 0 the same request passes.
  f.Own().SiegeRole = 2;
  EXPECT_FALSE(CanUseSeatCommand(f, 2));
  f.Own().SiegeRole = 0;
  EXPECT_TRUE(CanUseSeatCommand(f, 2));
  // The command panel's seat buttons follow the rule.
  InitTables(f);
  // Two neighbouring buttons must differ, so switching the whole row on or off together would
  // fail.
  EXPECT_EQ(f.Tables[31].Enabled, 1);
  EXPECT_EQ(f.Tables[30].Enabled, 0);
}

TEST_F(FieldObjectsTest, WarModeTargetsRefuseTheOwnCellByTheChosenSkillAndWaitForCooldowns) {
  TBX_Fight& f = Start(19);
  f.Own().Row = 5;
  f.Own().Column = 6;
  Tdov_Warkind_19_Form panel;
  WarKindWindow = &panel;
  // The rule reads the target kind from Skills[ChosenSkill], so each case below writes it to entry
  // 3.
  panel.ChosenSkill = 3;
  struct Case {
    uint8_t kind, mode;
    int32_t move;
    bool allowed;
    const char* notice;
  };
  // The move must match the target kind: 409101 is refused for kind 4 but allowed for kind 3. A
  // null notice only skips the notice check; it doesn't prove that nothing was queued.
  const Case cases[] = {{1, 2, 0, false, "不能对自己施展"}, {1, 1, 0, true, nullptr},
                        {3, 1, 408901, false, "请点选「小地图」"}, {4, 1, 409101, false, "请点选「小地图」"},
                        {3, 1, 409101, true, nullptr},          {13, 1, 413301, false, nullptr},
                        {14, 1, 413601, false, nullptr},        {15, 1, 413901, false, nullptr},
                        {15, 1, 413101, true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " move " << c.move);
    panel.Skills[3].TargetKind = c.kind;
    War19TargetingMode = c.mode;
    f.Own().MoveId = c.move;
    // Old notices are removed so that the text of an earlier row can't satisfy this one.
    log.Notices.clear();
    EXPECT_EQ(War19TargetAllowed(f, 5, 6), c.allowed);
    if (c.notice != nullptr) { EXPECT_TRUE(log.IsNoticeQueued(c.notice)); }
    // Another cell is always allowed.
    EXPECT_TRUE(War19TargetAllowed(f, 5, 7));
  }
  // A mode whose cooldown (type 2) has not run out refuses every cell.
  War19TargetingMode = 4;
  // The fields are type, length in seconds and time of last use. 29 of 30 seconds have passed,
  // which leaves a second of slack for a slow run. Cell (9, 9) isn't the own cell (5, 6), so the
  // refusal can only come from the cooldown.
  panel.Cooldowns[4] = {2, 30, CurrentClock().MonotonicMs() - 29000};
  EXPECT_FALSE(War19TargetAllowed(f, 9, 9));
  // Exactly 30 seconds already counts as run out, so the limit itself is allowed.
  panel.Cooldowns[4].LastUseMs = CurrentClock().MonotonicMs() - 30000;
  EXPECT_TRUE(War19TargetAllowed(f, 9, 9));
  // A type 1 entry used just now doesn't block, so the type is checked before the time.
  panel.Cooldowns[4] = {1, 30, CurrentClock().MonotonicMs()};
  EXPECT_TRUE(War19TargetAllowed(f, 9, 9));
}

TEST_F(FieldObjectsTest, TheMinimapClickSendsThePendingItemTheArtAndTheZone) {
  struct Zone {
    int32_t x, y, zone;
  };
  // The points sit on both sides of the borders: y 13 to 14 goes from zone 23 to 21, y 137 to 138
  // from 3 to 1, and y 191 gives 0. Across, x 0 and x 31 at y 14 give 21 and 22.
  const Zone zones[] = {{0, 0, 0},    {31, 0, 1},   {0, 1, 23},   {0, 13, 23}, {0, 14, 21}, {31, 14, 22},
                        {0, 100, 9},  {0, 137, 3},  {0, 138, 1},  {0, 190, 1}, {0, 191, 0}, {30, 50, 17}};
  for (const Zone& z : zones) EXPECT_EQ(War19MinimapZone(z.x, z.y), z.zone) << z.x << "," << z.y;

  TBX_Fight& f = Start(19);
  f.Own().Row = 40;
  f.Own().Column = 41;
  Tdov_Warkind_19_Form panel;
  WarKindWindow = &panel;
  panel.ChosenSkill = 2;
  panel.PendingItemCode = 9;
  // The value sent is found through the chosen skill and then the pending code:
  // Skills[2].EntryValues[9].
  panel.Skills[2].EntryValues[9] = 0x1234;
  War19MinimapClick(f, 40, 20, 4089);
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], std::string("\xD1\x06\x09", 3) + W(0x1234) + I(kOwnId));
  // The own cell (40, 41) is sent twice, after the own id and the art's number.
  EXPECT_EQ(sent[1], std::string("\xD1\x07", 2) + I(kOwnId) + W(4089) + W(40) + W(41) + W(40) + W(41));
  ASSERT_EQ(sent[2].size(), 3u);
  EXPECT_EQ(sent[2].substr(0, 2), std::string("\xD1\x0E", 2));
  const int32_t zoneByte = static_cast<uint8_t>(sent[2][2]);
  // The click at (40, 20) lies in zone 22. The byte may be any of the four values 85 to 88, that
  // is 4 x zone - 3 up to 4 x zone, so the test checks the range and not one number.
  EXPECT_GE(zoneByte, 4 * 22 - 3);
  EXPECT_LE(zoneByte, 4 * 22);
  // The code is cleared once sent; otherwise the next click would send the item again.
  EXPECT_EQ(panel.PendingItemCode, 0);
  // Without a pending item only the art and the zone; outside kind 19 none.
  War19MinimapClick(f, 0, 5, 4091);
  EXPECT_EQ(SentTypes(), (std::vector<int>{209, 209}));
  f.BattleKind = 3;
  War19MinimapClick(f, 0, 5, 4091);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(FieldObjectsTest, TheContestTeamTableAndTheOwnSectComeFromTheirOwners) {
  Start(19);
  EXPECT_FALSE(OwnHasFreeContestSlot());
  Tdov_Warkind_19_Form panel;
  WarKindWindow = &panel;
  // A team row has six places and 0 marks a free one. A slot counts only in the row that holds the
  // own id: full gives false, a 0 beside the own id gives true, and the same 0 without the own id
  // gives false.
  panel.Teams[4] = {1, 2, kOwnId, 4, 5, 6};
  EXPECT_FALSE(OwnHasFreeContestSlot());
  panel.Teams[4][5] = 0;
  EXPECT_TRUE(OwnHasFreeContestSlot());
  panel.Teams[4][2] = 9;
  EXPECT_FALSE(OwnHasFreeContestSlot());

  EXPECT_EQ(OwnSectNumber(), 0);
  roster.OwnCharacter().FactionMark = 23;
  EXPECT_EQ(OwnSectNumber(), 23);
}

// ---- the control bar's text, background pictures --------------------------------

TEST_F(FieldObjectsTest, TheControlBarGetsItsTextBackWhenTheFightEnds) {
  struct Case {
    int32_t kind, number;
    const char* before;
  };
  // The numbers 645600 and 819100 replace the bar's text, while 645601, just one higher, leaves it
  // alone, so the rule goes by exact numbers within the same kind.
  const Case cases[] = {{14, 645600, "江湖"}, {14, 819100, ""}, {14, 645601, "江湖"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    BattleControlBarText = c.before;
    TBX_Fight& f = Start(static_cast<uint8_t>(c.kind), c.number);
    // The earlier text is kept at this call and put back by EndBattle, so it must run before
    // anything else changes the bar.
    KeepControlBarText(f);
    const bool special = c.number != 645601;
    EXPECT_EQ(BattleControlBarText, special ? std::string(kSpecialBattleBarText) : std::string(c.before));
    screen.EndBattle();
    EXPECT_EQ(CurrentFight, nullptr);
    EXPECT_EQ(BattleControlBarText, c.before);
  }
}

TEST(BattlePictureModes, AnyModeButOneMakesABackgroundInsteadOfAPicture) {
  TMyImage background("SceneBG_missing", 0);
  EXPECT_EQ(background.Picture, nullptr);
  // A background object is made even when no archive could be opened, so callers learn of the
  // failure from the empty OpenedArchive and not from a null pointer.
  ASSERT_NE(background.Background, nullptr);
  EXPECT_TRUE(background.Background->OpenedArchive.empty());
  TMyImage picture("Chip2", 1);
  EXPECT_EQ(picture.Background, nullptr);
}

TEST_F(FieldObjectsTest, TheRangeEffectEndsNinetySecondsAfterItsStartInBattleKindFifteen) {
  struct Case {
    uint8_t kind;
    double agoSeconds;
    uint8_t range;
    bool running;
  };
  // When the effect ends, the range drops from 7 to 4 and the timer stops. Kind 3 at 91 seconds
  // keeps both, so the 90-second end belongs to kind 15 and isn't the timer's own length.
  const Case cases[] = {{15, 91, 4, false}, {15, 90.5, 4, false}, {15, 80, 7, true}, {3, 91, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.agoSeconds);
    TBX_Fight& f = Field(c.kind, 1000, 30);
    f.Own().Range = 7;
    f.Own().Arrived = 1;
    role.RangeEffectTimer.Start(600);
    // Dates count in days, so seconds are divided by 86400. The date is written after Start, so
    // that the backdated value is the one that stands.
    role.RangeEffectTimer.StartDate = KTime::NowDate() - c.agoSeconds / 86400.0;
    PeopleStep(f);
    EXPECT_EQ(f.Own().Range, c.range);
    EXPECT_EQ(role.RangeEffectTimer.Running != 0, c.running);
    screen.EndBattle();
  }
}

// ---- rule steps around an NPC's move --------------------------------------------

TEST_F(FieldObjectsTest, TurningTheCellNearTheOwnerAndTheGiantsPick) {
  TBX_Fight& f = Field(3, 1000, 30);
  Human& n = Npc(0, 43010, 1);
  EXPECT_TRUE(battle_rules::MayTurnNow(f, 0));
  n.ActionStage = 2;
  EXPECT_FALSE(battle_rules::MayTurnNow(f, 0));
  // The stage goes back to 0 first, so that being hidden is the only reason left for the next
  // refusal.
  n.ActionStage = 0;
  n.Hidden = 1;
  EXPECT_FALSE(battle_rules::MayTurnNow(f, 0));
  EXPECT_FALSE(battle_rules::MayTurnNow(f, -1));

  int32_t r = -1, c = -1;
  n.MasterSlot = -1;
  EXPECT_FALSE(battle_rules::CellNearOwner(f, 0, r, c));
  Human& owner = f.Own();
  owner.Row = 10;
  owner.Column = 10;
  owner.Direction = 0;
  n.MasterSlot = 0;
  // The NPC starts far from its owner, so its own cell can't be among the candidates yet.
  n.Row = 20;
  n.Column = 20;
  // Behind the owner (direction 4: one row and column less) first.
  ASSERT_TRUE(battle_rules::CellNearOwner(f, 0, r, c));
  EXPECT_EQ(r, 9);
  EXPECT_EQ(c, 9);
  // Held or closed cells are passed over; the NPC's own cell is free to it.
  f.Occupancy(9, 9, 2) = 1;
  // The two nearest choices are closed in different ways, (9, 9) by an occupant and (9, 10) by the
  // ground, so both checks are covered.
  f.Walk(9, 10).Walkable = 0;
  ASSERT_TRUE(battle_rules::CellNearOwner(f, 0, r, c));
  EXPECT_FALSE(r == 9 && c == 9);
  EXPECT_FALSE(r == 9 && c == 10);
  // The larger of the row and column distances must be 1, so any open neighbour of the owner will
  // do; the test doesn't fix which one comes next.
  EXPECT_EQ(std::max(std::abs(r - 10), std::abs(c - 10)), 1);
  // Cell (9, 9) is still marked as held, but now the NPC stands there itself, so it is chosen
  // again instead of being passed over.
  n.Row = 9;
  n.Column = 9;
  ASSERT_TRUE(battle_rules::CellNearOwner(f, 0, r, c));
  EXPECT_EQ(r, 9);
  EXPECT_EQ(c, 9);

  Human& giant = Npc(1, 50001, 2);
  giant.Row = 40;
  r = 12;
  c = 13;
  battle_rules::AdjustLargeNpcPick(f, 1, r, c);
  EXPECT_EQ(r, 12);  // not a sea battle
  f.BattleKind = 8;
  battle_rules::AdjustLargeNpcPick(f, 1, r, c);
  // In a sea battle number 50001 gets its own row in place of the picked one and keeps the picked
  // column. Number 50002 below keeps the pick whole.
  EXPECT_EQ(r, 40);
  EXPECT_EQ(c, 13);
  giant.Number = 50002;
  r = 12;
  battle_rules::AdjustLargeNpcPick(f, 1, r, c);
  EXPECT_EQ(r, 12);
}

TEST_F(FieldObjectsTest, AnNpcFacesItsNearestOpponentWithinTenCellsKeepingItsTargetOnATie) {
  TBX_Fight& f = Field(3, 1000, 40);
  f.ThinkerFlag = 1;
  f.StoryClock.StartTime = CurrentClock().MonotonicMs() - 2000;
  Human& n = Npc(0, 9002, 2);
  // Cells decide who is nearest and the positions decide the direction. The own fighter is 5
  // columns away and the other one 11, beyond the limit of 10.
  n.Row = n.Column = 20;
  n.PosX = n.PosY = 100;
  n.TargetTable = 1;
  n.TargetSlot = -1;
  n.Direction = 3;
  Human& own = f.Own();
  own.Row = 20;
  own.Column = 25;
  own.PosX = 200;
  own.PosY = 100;
  Human& far = Person(1, 5001, 1);
  far.Row = 20;
  far.Column = 31;
  far.PosX = 100;
  far.PosY = 300;
  f.RebuildFighterIndex();
  const uint8_t towardOwn = static_cast<uint8_t>(DirectionBetweenCells(200, 100, 100, 100, 3));
  const uint8_t towardFar = static_cast<uint8_t>(DirectionBetweenCells(100, 300, 100, 100, 3));
  // If both directions were equal, the later checks could not tell which opponent was chosen.
  ASSERT_NE(towardOwn, towardFar);
  // An acting NPC may not turn; then the nearest (the far one is 11 away).
  n.ActionStage = 1;
  FaceNearestOpponent(f, 0);
  EXPECT_EQ(n.Direction, 3);
  n.ActionStage = 0;
  FaceNearestOpponent(f, 0);
  EXPECT_EQ(n.Direction, towardOwn);
  // A target as near as the own fighter stays the one faced.
  far.Column = 15;
  // Column 15 puts both opponents 5 cells away. The index is rebuilt after the move so that the
  // search works on current places.
  f.RebuildFighterIndex();
  n.TargetSlot = 1;
  FaceNearestOpponent(f, 0);
  EXPECT_EQ(n.Direction, towardFar);
  // Only the thinker turns its NPCs.
  f.ThinkerFlag = 0;
  // Aiming at the own fighter would turn the NPC if this machine were the thinker, so an unchanged
  // direction proves that the flag stops it.
  n.TargetSlot = 0;
  FaceNearestOpponent(f, 0);
  EXPECT_EQ(n.Direction, towardFar);
}

TEST_F(FieldObjectsTest, AnNpcLandingOnATrapOfAnotherCampSetsItOffOnTheThinker) {
  // A trap at row (B) 20, column (A) 21.
  layout.Objects->LoadedPlace(0) = {46001, 10, 21, 20, 0, 0, 1, 1};
  TBX_Fight& f = Field(5, 1000, 60);
  // Turns the loaded place into battle object 0; without this step there would be no trap for the
  // NPC to meet.
  battle_rules::PrepareSiegeField(f);
  f.ThinkerFlag = 1;
  Human& n = Npc(0, 300, 2);
  n.Row = 20;
  n.Column = 21;
  // Position, destination and waypoint are all the same point, so one pass of NpcLoop is enough to
  // finish the step and enter the cell.
  n.Arrived = 0;
  n.PosX = n.DestX = 100;
  n.PosY = n.DestY = 100;
  n.WaypointX = 100;
  n.WaypointY = 100;
  // Empties the queue, so that the first message checked below comes from the landing.
  Drain();
  NpcLoop(f);
  EXPECT_EQ(n.Arrived, 1);
  EXPECT_EQ(f.Objects[0].ActionState, 2);
  EXPECT_EQ(SentTypes().front(), 241);
  // A fighter of the trap's own camp leaves it alone.
  f.Objects[0].ActionState = 0;
  // The last argument is the camp of the fighter entering. Camp 1 is the trap's own; camp 2 set it
  // off above, so its refusal in the last check comes from the battle kind alone.
  battle_rules::CellEnteredStep(f, 20, 21, 1);
  EXPECT_EQ(f.Objects[0].ActionState, 0);
  // Outside the headquarters battles nothing goes off.
  f.BattleKind = 3;
  battle_rules::CellEnteredStep(f, 20, 21, 2);
  EXPECT_EQ(f.Objects[0].ActionState, 0);
}

}  // namespace
