// The player's battle commands: the buttons and the pointer, the style and
// jump tables, the checks before a command, issuing commands and the press
// on the battle screen, driven through the battle screen's input hooks.
#include <functional>
#include <string>

#include "battle/battle_grid.h"
#include "battle/bx_commands.h"
#include "battle/bx_role_tables.h"
#include "battle_fixture.h"
#include "chars/gk_manmanager.h"

namespace {

// Sets up an open battle field and drives the player's command code over it, by the mouse hooks of
// the screen or by writing the command state and calling the check or issue function directly.
// Field starts a battle and fills the shared role, so a test changes just the condition it is
// about. Outcomes are read from the fighter and command state, from the notice log and from the
// messages sent. Reading notices or sent types also empties them, so a later expectation sees what
// came after the previous read. A test that starts a second battle ends the first one before it.
class PlayerCommandsTest : public BattleTest {
 protected:
  // The own character is the roster's own.
  PlayerCommandsTest() { roster.AddMan(kOwnId); }
  // The haste state and this role table are not rebuilt by Field, so they are emptied here;
  // otherwise a haste switched on in one test could change the checks of the next.
  ~PlayerCommandsTest() override {
    OwnHaste = {};
    FamousFightRoleTable.clear();
  }
  // Starts the battle, opens cells 0 to 40 in both directions and gives the role enough of
  // everything for a command to pass. The order matters: Start hands back the fight that the rest
  // writes to.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Start(kind, number);
    for (int32_t r = 0; r <= 40; ++r)
      for (int32_t c = 0; c <= 40; ++c) {
        f.Walk(r, c).Walkable = 1;
        // The cells form a diamond pattern: a row down moves 16 left and 8 down, a column on moves
        // 16 right and 8 down. Cell (12, 13) therefore gets X 100 + 16 * 1 = 116.
        f.Cell(r, c).CellX = 100 + 16 * (c - r);
        f.Cell(r, c).CellY = 200 + 8 * (c + r);
      }
    // The extent is the last index and not the number of cells, which is why the loops above run
    // up to 40 inclusive.
    f.GridExtent = 40;
    f.FieldWidth = 800;
    f.FieldHeight = 600;
    f.FighterLimit = 10;
    // The own fighter stands at (10, 10); the flee test marks this cell and the Ctrl test aims at
    // its neighbour (11, 10).
    f.People[0].Row = f.People[0].Column = 10;
    role.Essence = role.EssenceMax = role.Spirit = role.SpiritMax = 100;
    role.InnerForce = 100;
    return f;
  }
  // Prepares command cmd the way the panel does and runs the checks.
  bool Check(TBX_Fight& f, int32_t cmd) {
    // CanUseCommand takes no command argument, it reads the mode from the command state, so the
    // mode has to be written before the call.
    f.CommandState.OwnActionMode() = static_cast<uint8_t>(cmd);
    return CanUseCommand(f);
  }
  // The screen point of a cell's centre.
  static void PointOf(const TBX_Fight& f, int32_t r, int32_t c, int32_t& x, int32_t& y) {
    CellToScreen(r, c, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
  }
  // The pointer moves onto the cell and presses there.
  void PressOnCell(TBX_Fight& f, int32_t r, int32_t c, uint8_t button) {
    int32_t x = 0, y = 0;
    PointOf(f, r, c, x, y);
    // The move has to come before the press: moving is what works out the hover cell, and without
    // it the press would meet the cell of an earlier move.
    screen.MouseMove(x, y);
    screen.MouseDown(x, y, button);
  }
  // Hands out the notices since the last call and empties the log, so consecutive commands in one
  // test can be compared one by one.
  std::vector<std::string> NoticeTexts() {
    std::vector<std::string> out;
    for (const NoticeEntry& n : log.Notices) out.push_back(n.Text);
    log.Notices.clear();
    return out;
  }
};

// ---- buttons and the pointer ---------------------------------------------------------

TEST_F(PlayerCommandsTest, AButtonIsTheOpenCircleOfRadius24AndTheLowerIndexWins) {
  TBX_Fight& f = Field(3);
  f.Tables[5] = {};
  f.Tables[5].Enabled = 1;
  f.Tables[5].X = 100;
  f.Tables[5].Y = 100;  // centre (124, 124)
  struct Case {
    int32_t x, y;
    bool on;
  };
  // Squared distances against 24 * 24 = 576: 23 to the side gives 529 and hits, 24 gives exactly
  // 576 and misses. On the slant (16, 17) gives 545 and hits, (17, 17) gives 578 and misses.
  for (const Case& c : {Case{124 + 23, 124, true}, Case{124 + 24, 124, false}, Case{124, 124 - 23, true},
                        Case{124 - 16, 124 - 17, true}, Case{124 - 17, 124 - 17, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    f.MouseX = c.x;
    f.MouseY = c.y;
    EXPECT_EQ(ButtonHit(f, 5), c.on);
    // ButtonAt answers 0 when no button is under the pointer.
    EXPECT_EQ(ButtonAt(f), c.on ? 5 : 0);
  }
  f.Tables[9].Enabled = 1;
  f.Tables[9].X = 110;
  f.Tables[9].Y = 100;
  // The pointer is 6 from the centre of button 5 and 4 from that of button 9 at (134, 124), yet 5
  // is expected: the index decides and not the distance.
  f.MouseX = 130;
  f.MouseY = 124;
  EXPECT_EQ(ButtonAt(f), 5);
  // A disabled button is passed over, so the one beneath it is found.
  f.Tables[5].Enabled = 0;
  EXPECT_EQ(ButtonAt(f), 9);
  // The wide button is a bar, open on every side.
  f.Tables[26].X = 200;
  f.Tables[26].Y = 300;
  // With its corner at (200, 300) the bar takes x from 201 to 501 and y from 301 to 325; the
  // values 200, 502 and 326 already miss.
  for (const Case& c : {Case{201, 301, true}, Case{200, 310, false}, Case{501, 325, true}, Case{502, 310, false},
                        Case{300, 326, false}}) {
    f.MouseX = c.x;
    f.MouseY = c.y;
    EXPECT_EQ(ButtonHit(f, 26), c.on) << c.x << "," << c.y;
  }
}

TEST_F(PlayerCommandsTest, SubMenuRowsStopAtTheEntryCount) {
  TBX_Fight& f = Field(3);
  // The mode names the command whose sub-menu is open, so position and entry count come from
  // Tables[3].
  f.CommandState.OwnActionMode() = 3;
  f.Tables[3].X = 100;
  f.Tables[3].Y = 100;
  f.Tables[3].EntryCount = 3;
  f.CommandState.SubMenuShiftX = 10;
  f.MouseX = 100 + 10 + 20;
  // Offset 16 from the button's Y is already row 1 while 15 gives 0, and offset 74 still belongs
  // to row 3. Offset 85 is where a fourth row would be; with three entries it gives 0.
  for (const auto& [y, row] : {std::pair{100 + 20 - 4, 1}, {100 + 60 + 14, 3}, {100 + 80 + 5, 0}, {100 + 15, 0}}) {
    f.MouseY = y;
    EXPECT_EQ(SubMenuItemAt(f), row) << y;
  }
}

TEST_F(PlayerCommandsTest, TheHoverPointMovesOnlyWhenThePointerLeavesItsCellAndDragsStopAtRow500) {
  TBX_Fight& f = Field(3);
  for (int32_t r = 0; r <= 40; ++r)
    for (int32_t c = 0; c <= 40; ++c) {
      // Distinct values per row and column, so that the hover point alone tells which cell it was
      // taken from.
      f.Cell(r, c).FieldX = 1000 + r;
      f.Cell(r, c).FieldY = 2000 + c;
    }
  int32_t x = 0, y = 0;
  PointOf(f, 5, 6, x, y);
  screen.MouseMove(x, y);
  EXPECT_EQ(f.HoverRow, 5);
  EXPECT_EQ(f.HoverColumn, 6);
  EXPECT_EQ(f.HoverPointX, 1000 + 5 + 48);
  EXPECT_EQ(f.HoverPointY, 2000 + 6 + 16);
  // Within 15 pixels of the hover point nothing is looked at again.
  const int32_t hx = f.HoverPointX, hy = f.HoverPointY;
  // Exactly 15 away on both axes still counts as near. The point (1068, 2007) is nowhere near cell
  // (5, 6) on the screen, but the cell lookup is skipped, so row 5 stays.
  screen.MouseMove(hx + 15, hy - 15);
  EXPECT_EQ(f.HoverPointX, hx);
  EXPECT_EQ(f.HoverRow, 5);
  PointOf(f, 7, 6, x, y);
  screen.MouseMove(x, y);
  EXPECT_EQ(f.HoverRow, 7);
  EXPECT_EQ(f.HoverPointX, 1000 + 7 + 48);
  // Dragging: the right press grabs the button under the pointer.
  f.Tables[4].Enabled = 1;
  f.Tables[4].X = 500;
  f.Tables[4].Y = 400;
  f.CommandState.CommandMenuOpen = 1;
  f.CommandState.CommandMenuLevel = 1;
  // This move picks the command under the pointer, (524, 424) being the centre of button 4; the
  // right press then grabs that choice.
  screen.MouseMove(524, 424);
  EXPECT_EQ(f.CommandState.ChosenCommand, 4);
  screen.MouseDown(524, 424, 1);
  EXPECT_EQ(f.DraggingButton, 1);
  screen.MouseMove(300, 480);
  // The button is centred on the pointer, half its size of 48 being taken off: 300 - 24 = 276 and
  // 480 - 24 = 456.
  EXPECT_EQ(f.Tables[4].X, 276);
  EXPECT_EQ(f.Tables[4].Y, 456);
  // A pointer at y 520 leaves the height as it was. It is not clamped either, since a clamp to 500
  // would have given 476.
  screen.MouseMove(320, 520);
  EXPECT_EQ(f.Tables[4].Y, 456);
  screen.MouseUp(320, 520, 1);
  EXPECT_EQ(f.DraggingButton, 0);
  EXPECT_EQ(f.JudgeRequest, 1);
}

// ---- styles and jumps ------------------------------------------------------------------

TEST_F(PlayerCommandsTest, StyleBandsAndJumpRanges) {
  // Value, scale and expected band, chosen at the edges: on scale 0 the value 2 is still band 1
  // and 3 is band 2, 128 is band 7 and 129 band 8. A negative value lands in band 8 as well.
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> bands = {
      {3, 0, 2}, {2, 0, 1}, {128, 0, 7}, {129, 0, 8}, {-1, 0, 8}, {0, 1, 1}, {99, 1, 3}, {69, 1, 2}, {180, 1, 8}};
  for (const auto& [v, scale, band] : bands) EXPECT_EQ(StyleBand(v, scale), band) << v << "/" << scale;
  // Class, level and expected range. Class 5 keeps range 6 at level 99 and gets 8 at 100. Level
  // 600 still gives class 4 its range, while 601 gives 0, the answer for no jump.
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> jumps = {
      {5, 85, 6}, {5, 100, 8}, {5, 99, 6}, {0, 1, 1}, {3, 80, 5}, {4, 600, 5}, {5, 601, 0}, {6, 50, 0}, {2, 0, 0}};
  for (const auto& [artClass, level, range] : jumps)
    EXPECT_EQ(JumpRangeOf(artClass, level), range) << artClass << "/" << level;
  EXPECT_EQ(WeaponMoveId(true, 1), 800101);
  EXPECT_EQ(WeaponMoveId(true, 4), 800201);
  // Index 0 gives the same move whichever way the flag is set.
  EXPECT_EQ(WeaponMoveId(true, 0), 801201);
  EXPECT_EQ(WeaponMoveId(false, 0), 801201);
  EXPECT_EQ(WeaponGroupIndex(15901), 11);
  EXPECT_EQ(WeaponGroupIndex(15903), 1);
  EXPECT_EQ(WeaponGroupIndex(0), 11);
}

// ---- checks ----------------------------------------------------------------------------

TEST_F(PlayerCommandsTest, TheChecksRefuseWithTheirNotices) {
  struct Case {
    const char* name;
    std::function<void(TBX_Fight&, Tgk_Role&)> set;
    int32_t cmd;
    bool allowed;
    std::vector<std::string> notices;
  };
  // Haste does not lift paralysis: flee is refused with its notice either way, while defend with
  // haste is refused silently. An empty entry list has its own notice, and in kind 10 a different
  // one. Comparing the whole notice list also catches a surplus notice.
  const std::vector<Case> cases = {
      {"spectator", [](TBX_Fight& f, Tgk_Role&) { f.ViewMode = 6; }, 28, false, {"观战中无法使用"}},
      {"puppet", [](TBX_Fight& f, Tgk_Role&) { f.PuppetActive = 58603; }, 5, false, {"绝学泥偶效用仍在,不得使用此指令"}},
      {"paralysed flee", [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; }, 10, false, {"麻痹状态下无法使用"}},
      {"paralysed flee with haste", [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; OwnHaste.On = 1; }, 10, false,
       {"麻痹状态下无法使用"}},
      {"paralysed defend with haste", [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; OwnHaste.On = 1; }, 7, false, {}},
      {"paralysed defend", [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; }, 7, false, {"麻痹状态下无法使用"}},
      {"prepared 30004 passes", [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; f.Own().PreparedArtId = 30004; }, 7,
       true, {}},
      {"kind 19 passes", [](TBX_Fight& f, Tgk_Role&) { f.BattleKind = 19; f.Own().StatusValues[9] = 1; }, 3, true, {}},
      {"bleeding rest", [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[8] = 1; }, 9, false, {"流血状态无法使用"}},
      {"jump with force", [](TBX_Fight& f, Tgk_Role&) { f.Tables[18].EntryCount = 1; }, 18, true, {}},
      {"jump force 3", [](TBX_Fight& f, Tgk_Role& r) { f.Tables[18].EntryCount = 1; r.InnerForce = 3; }, 18, false, {"内力不足,无法使用"}},
      {"empty jump list", [](TBX_Fight&, Tgk_Role&) {}, 18, false, {"尚未学会或未勾选轻功"}},
      {"sect fight list", [](TBX_Fight& f, Tgk_Role&) { f.BattleKind = 10; }, 6, false, {"尚未学会或未勾选医术,门派比武须用限用武功"}},
      {"poison low jing", [](TBX_Fight& f, Tgk_Role& r) { f.Tables[5].EntryCount = 1; r.Essence = 19; }, 5, false, {"精或神不足,无法使用"}},
      {"no mercenary", [](TBX_Fight&, Tgk_Role&) {}, 21, false, {"你没有携带佣兵"}},
      {"effect running", [](TBX_Fight& f, Tgk_Role&) { f.EffectRunning[1] = 1; }, 31, false, {"功效尚未结束无法使用"}},
      {"fracture", [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[23] = 151; }, 2, false, {"骨折状态无法使用"}},
      {"kind 11 ultimate", [](TBX_Fight& f, Tgk_Role&) { f.BattleKind = 11; }, 27, false, {"无法使用绝学"}},
      {"sect buttons", [](TBX_Fight&, Tgk_Role&) {}, 23, true, {}},
      {"settled", [](TBX_Fight& f, Tgk_Role&) { f.LoseRules.Raw[16] = 1; f.ResultCode = 4; f.Own().Life = 1; }, 2, false,
       {"胜败已定,无法使用此功能"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Field has to run before the case's change. The role is shared by the cases, and Field
    // refills it, so an InnerForce of 3 from one case is back at 100 for the next.
    TBX_Fight& f = Field(3);
    c.set(f, role);
    EXPECT_EQ(Check(f, c.cmd), c.allowed);
    EXPECT_EQ(NoticeTexts(), c.notices);
    // Field does not touch the haste, so it is reset here before the next case.
    OwnHaste = {};
    screen.EndBattle();
  }
}

TEST_F(PlayerCommandsTest, TheLockstepMapsToggleWithCommand28) {
  TBX_Fight& f = Field(3);
  scene.MapNumber = 1751;
  // False does not mean that nothing happened: on this map the check itself flips the toggle, and
  // no notice is given.
  EXPECT_FALSE(Check(f, 28));
  EXPECT_EQ(f.LockstepToggle, 1);
  // Command 29 gets the same false but leaves the toggle at 1.
  EXPECT_FALSE(Check(f, 29));
  EXPECT_EQ(f.LockstepToggle, 1);
  EXPECT_TRUE(NoticeTexts().empty());
}

// ---- issuing ---------------------------------------------------------------------------

TEST_F(PlayerCommandsTest, CommandsActAtOnceOrRefuse) {
  TBX_Fight& f = Field(3);
  f.Own().CommandReady = 1;
  f.CommandState.ChosenCommand = 7;
  IssueBattleCommand(f, true);
  EXPECT_EQ(f.Own().ActionResult, 7);
  EXPECT_EQ(SentTypes(), std::vector<int>{222});
  role.Essence = 19;
  f.CommandState.ChosenCommand = 9;
  IssueBattleCommand(f, true);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"精或神不足无法休息"});
  // The 222 was taken out by the read above, so an empty list proves that the refused rest sent
  // nothing.
  EXPECT_TRUE(SentTypes().empty());
  // Refilled so that the low essence cannot be what decides the commands below.
  role.Essence = 100;
  // A list of two opens the sub-menu only.
  f.Tables[3].EntryCount = 2;
  f.CommandState.ChosenCommand = 3;
  IssueBattleCommand(f, true);
  EXPECT_EQ(f.CommandState.CommandMenuLevel, 1);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 3);
  // A musket refuses the plain attack.
  f.Own().WeaponItemId = 14903;
  f.CommandState.ChosenCommand = 2;
  // The sub-menu above left mode 3 behind. Clearing it lets the last expectation show that a
  // refused attack does not set the mode.
  f.CommandState.OwnActionMode() = 0;
  IssueBattleCommand(f, true);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"火枪,无法用于(一般攻击)"});
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
}

TEST_F(PlayerCommandsTest, LockstepIgnoresCommandsButThePanelsUntilTheServerLetsTheFighterAct) {
  TBX_Fight& f = Field(3);
  role.LockstepFlag = 1;
  f.Own().CommandReady = 0;
  f.CommandState.ChosenCommand = 7;
  IssueBattleCommand(f, true);
  EXPECT_EQ(f.Own().ActionResult, 0);
  EXPECT_TRUE(SentTypes().empty());
  // Command 13 belongs to the panel, so it sets the mode although the fighter is not ready.
  f.CommandState.ChosenCommand = 13;
  IssueBattleCommand(f, true);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 13);
  // Message 198 gives the fighter leave to act, its body being empty here; the command 7 that was
  // ignored above then goes through.
  HandleBattleMessage(198, std::string());
  f.CommandState.ChosenCommand = 7;
  IssueBattleCommand(f, true);
  EXPECT_EQ(f.Own().ActionResult, 7);
  role.LockstepFlag = 0;
}

TEST_F(PlayerCommandsTest, FleeNeedsAFleeCellOrALightBody) {
  TBX_Fight& f = Field(3);
  f.CommandState.ChosenCommand = 10;
  IssueBattleCommand(f, true);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"此处非逃离点"});
  f.Walk(10, 10).FleePoint = 1;
  // Issued again without choosing anew: the chosen command is still 10, and the flee mark under
  // the fighter is what changed.
  IssueBattleCommand(f, true);
  EXPECT_EQ(SentTypes(), std::vector<int>{249});
  screen.EndBattle();
  // No flee point is marked in this second battle; its kind, number and the fighter's place let
  // the flee through.
  TBX_Fight& g = Field(13, 100);
  g.Own().Row = 27;
  g.Own().Column = 32;
  g.CommandState.ChosenCommand = 10;
  IssueBattleCommand(g, true);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x9B\x1B", 2)});
}

// ---- the press -------------------------------------------------------------------------

TEST_F(PlayerCommandsTest, ASpectatorsPressOnTheLeaveButtonEndsWatching) {
  // The button covers x 316 to 452 and y 6 to 21, edges included; 315 and 22 are the first misses.
  for (const auto& [x, y, leaves] : {std::tuple{315, 10, false}, {316, 22, false}, {316, 6, true}, {452, 21, true}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    TBX_Fight& f = Field(3);
    Person(1, 500, 2);
    f.RebuildFighterIndex();
    f.ViewMode = 6;
    screen.MouseMove(x, y);
    screen.MouseDown(x, y, 0);
    // The comparison is limited to the last three digits of the result code.
    EXPECT_EQ(f.ResultCode % 1000, leaves ? 33 : 0);
    EXPECT_EQ(SentTypes(), leaves ? std::vector<int>{230} : std::vector<int>{});
    screen.EndBattle();
  }
}

TEST_F(PlayerCommandsTest, CtrlOverAMarkedCellTurnsContinuousActionOnAndTheActAimsThere) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Gauge = 35;
  own.Arrived = 1;
  f.CommandState.OwnActionMode() = 2;
  // The marked cell is next to the fighter. The single press both switches continuous action on
  // for this cell and starts the act against it.
  f.Cell(11, 10).TargetMark = 1;
  f.CtrlMark = 1;
  PressOnCell(f, 11, 10, 0);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"连续动作开启"});
  EXPECT_EQ(f.ContinuousAction, 1);
  EXPECT_EQ(f.ContinuousRow, 11);
  EXPECT_EQ(own.ActionCode, 2);
  EXPECT_EQ(own.ActionStage, 2);
  EXPECT_EQ(own.AimRow, 11);
  // The aim row is held twice, plain and XORed with the battle's row mask in one byte. Code that
  // changes one has to change the other.
  EXPECT_EQ(own.MaskedAimRow, static_cast<uint8_t>(11 ^ BattleRowMaskOf(f)));
  EXPECT_EQ(own.AnimCounter, 0);
  screen.MouseUp(0, 0, 0);
  // A right press ends continuous action.
  PressOnCell(f, 11, 10, 1);
  EXPECT_EQ(f.ContinuousAction, 0);
}

TEST_F(PlayerCommandsTest, APressOnAWalkMarkMovesTheOwnFighterEvenWhileItActs) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Gauge = 35;
  own.ActionCode = 2;
  // The cell carries both marks while an act is running; the action code turning from 2 to 1 shows
  // that the walk wins.
  f.Cell(12, 13).MoveMark = 1;
  f.Cell(12, 13).TargetMark = 1;
  PressOnCell(f, 12, 13, 0);
  EXPECT_EQ(own.ActionCode, 1);
  // The cell's X is 100 + 16 * (13 - 12) = 116, so the fighter heads for 116 - 81 = 35.
  EXPECT_EQ(own.DestX, f.Cell(12, 13).CellX - 81);
  EXPECT_EQ(SentTypes(), std::vector<int>{211});
  // A confused fighter does neither.
  own.StatusValues[10] = 1;
  screen.MouseUp(0, 0, 0);
  PressOnCell(f, 12, 13, 0);
  EXPECT_TRUE(SentTypes().empty());
}

}  // namespace
