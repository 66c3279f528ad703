// The player's acts: the style of the prepared move, hidden weapons and the
// items given back, the commands with their own paths (special attacks,
// muskets, hidden weapons, sub-lists, flee cells), the press's map rules and
// item acts, items pointed at targets and the fighters' target flags.
#include <functional>
#include <string>

#include "battle/battle_grid.h"
#include "battle/bx_commands.h"
#include "windows/gk_wugonform.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_steps.h"
#include "platform/clock.h"
#include "battle/bx_sender.h"
#include "battle_fixture.h"
#include "chars/gk_manmanager.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_war.h"
#include "res/item_table.h"
#include "support/temp_dir.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Fixture for the player's side of a fight. A test builds its fight with Field, drives it through
// Issue, PressOnCell or a direct call, then reads the fighter's fields, the drained messages and
// the notices. Items registered with Item live in global tables that outlive a test, so the
// destructor takes them out again.
class PlayerActsTest : public BattleTest {
 protected:
  PlayerActsTest() {
    roster.AddMan(kOwnId);
    screen.DataDir = dir.path().string();
  }
  // The record is reset before its index entry, because the index is what finds the record; the
  // other way round would wipe record 0 and leave the item behind. Register an id once per test
  // for the same reason: the second pass over a repeated id would find index 0.
  ~PlayerActsTest() override {
    OwnRoleBattle = {};
    RoleBattleTable.clear();
    for (uint16_t id : items_) {
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
  }
  // Starts a fight of the given kind and gives it known ground: cells 0 to 40 walkable in both
  // directions, the own fighter standing arrived at (10, 10), and the role's pools at 100. Gauge
  // and CommandReady are left to the test, which must set them where a press or a command depends
  // on them.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Start(kind, number);
    for (int32_t r = 0; r <= 40; ++r)
      for (int32_t c = 0; c <= 40; ++c) {
        f.Walk(r, c).Walkable = 1;
        // Diamond projection: a step in column moves 16 right and 8 down, a step in row 16 left
        // and 8 down. Cell (11, 10) gets x = 100 - 16 = 84 and y = 200 + 8 * 21 = 368.
        f.Cell(r, c).CellX = 100 + 16 * (c - r);
        f.Cell(r, c).CellY = 200 + 8 * (c + r);
      }
    // The highest index opened by the loops above, not the number of rows. A test that needs cells
    // beyond 40 must open them and raise this too.
    f.GridExtent = 40;
    f.FieldWidth = 800;
    f.FieldHeight = 600;
    f.FighterLimit = 10;
    f.People[0].Row = f.People[0].Column = 10;
    f.People[0].Arrived = 1;
    role.Essence = role.EssenceMax = role.Spirit = role.SpiritMax = 100;
    role.InnerForce = role.InnerForceMax = 100;
    return f;
  }
  // An item of the table with its kind and requirement level.
  void Item(uint16_t id, uint8_t kind, uint16_t need = 0, uint16_t art = 0, uint16_t artLevel = 0) {
    // The count of ids registered so far picks the slot, so the first item lands at 20000 and the
    // second at 20001. The id must be pushed to items_ afterwards, or the next item would
    // overwrite this record and the destructor would miss it.
    const uint16_t index = static_cast<uint16_t>(20000 + items_.size());
    ItemTable[index] = ItemRecord{};
    ItemTable[index].SetId(id);
    ItemTable[index].SetKind(kind);
    ItemTable[index].SetRequiredAmount(need);
    ItemTable[index].SetRequiredArt(art);
    ItemTable[index].SetRequiredArtLevel(artLevel);
    ItemIdIndex[id] = index;
    items_.push_back(id);
  }

 public:
  // Public: the table cases of the hidden-weapon test call them.
  void Carry(uint16_t id, uint16_t key = 7) {
    // Appends to the first page at the old Length, then raises Length and Count together. There is
    // no bound check, so a table of cases has to empty the page between rows.
    InventoryPage& p = role.Pages[0];
    p.Entries[p.Length] = InventoryEntry{id, key, 3, 1, 0, 0};
    ++p.Length;
    ++p.Count;
  }
  // Adds a known art with its level behind those already there. Setting MartialArtCount to 0 is
  // enough to forget them, since the next call writes from slot 0 again.
  void Knows(uint16_t art, uint16_t level) {
    role.MartialArts[role.MartialArtCount] = MartialArtSlot{1, level, 0, art};
    ++role.MartialArtCount;
  }

 protected:
  // Sets the command directly, so no menu has to be open. The number is also the index of the
  // command's entry list in f.Tables, which is why tests fill Tables[cmd] first.
  void Issue(TBX_Fight& f, int32_t cmd) {
    f.CommandState.ChosenCommand = static_cast<uint8_t>(cmd);
    IssueBattleCommand(f, true);
  }
  // Goes through the screen's own mouse handling, with the cell turned into a point by the fight's
  // current view. The move comes first so the pointer is already over the cell when the button
  // goes down. Button 0 is the left one, 1 the right one.
  void PressOnCell(TBX_Fight& f, int32_t r, int32_t c, uint8_t button) {
    int32_t x = 0, y = 0;
    CellToScreen(r, c, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
    screen.MouseMove(x, y);
    screen.MouseDown(x, y, button);
    screen.MouseUp(x, y, button);
  }
  // Returns the notices and empties the log, so each check sees just what was reported since the
  // previous call. A test that skips a check lets its notices run into the next one.
  std::vector<std::string> NoticeTexts() {
    std::vector<std::string> out;
    for (const NoticeEntry& n : log.Notices) out.push_back(n.Text);
    log.Notices.clear();
    return out;
  }
  // The screen's DataDir points here, which keeps files written by the fight out of the real data
  // and lets the layout test look for them.
  TempDir dir;

 private:
  std::vector<uint16_t> items_;
};

// ---- the style of the move -------------------------------------------------------------

TEST_F(PlayerActsTest, TheOwnMoveStyleFollowsWeaponPuppetKindAndArt) {
  // One row of the style table: set changes a fresh fight, and the numbers are what the own
  // fighter must hold after ComputeMoveStyle. The move id and level are checked too, because some
  // rows have them replaced and not just read.
  struct Case {
    const char* name;
    std::function<void(TBX_Fight&)> set;
    int32_t moveId, level, style, base, base2;
  };
  // Move ids are the art times 100 plus a grade, so 261301 is art 2613 at grade 1. Neighbouring
  // rows pin the edges: the riding art gives no band at level 60 unmounted, 7 and 1 at level 70
  // unmounted, and 6 and 2 at level 50 once mounted. The puppet, kind 15 and siege rows end with a
  // move id and level that set never supplied.
  const std::vector<Case> cases = {
      {"puppet 58610", [](TBX_Fight& f) { f.PuppetActive = 58610; f.CommandState.OwnActionMode() = 20; }, 550401, 250, 0, 8, 0},
      {"thrust move band 6",
       [](TBX_Fight& f) { f.Own().MoveId = 101901; f.Own().MoveLevel = 40; f.CommandState.OwnActionMode() = 5; }, 101901, 40,
       5, 10, 4},
      {"special attack of a line style",
       [](TBX_Fight& f) { f.Own().MoveId = 100101; f.Own().MoveLevel = 20; f.CommandState.OwnActionMode() = 3; }, 100101, 20,
       0, 5, 5},
      {"art 2613 doubles to 8",
       [](TBX_Fight& f) { f.Own().MoveId = 261301; f.Own().MoveLevel = 9; f.CommandState.OwnActionMode() = 5; }, 261301, 9, 0,
       8, 1},
      {"level below 9 keeps base2 0",
       [](TBX_Fight& f) { f.Own().MoveId = 100101; f.Own().MoveLevel = 8; f.CommandState.OwnActionMode() = 5; }, 100101, 8, 0,
       3, 0},
      {"riding art unmounted", [](TBX_Fight& f) { f.Own().MoveId = 132201; f.Own().MoveLevel = 70; }, 132201, 70, 0, 7, 1},
      {"riding art mounted",
       [](TBX_Fight& f) { f.Own().MoveId = 132201; f.Own().MoveLevel = 50; OwnRoleBattle.MountByte = 1; }, 132201, 50, 0, 6, 2},
      {"riding art below 61", [](TBX_Fight& f) { f.Own().MoveId = 132201; f.Own().MoveLevel = 60; }, 132201, 60, 0, 0, 0},
      {"kind 11 attacker", [](TBX_Fight& f) { f.BattleKind = 11; f.Own().RoleIndex = 5; }, 0, 100, 10, 7, 1},
      {"kind 11 role 30 capped art",
       [](TBX_Fight& f) { f.BattleKind = 11; f.Own().RoleIndex = 30; f.Own().MoveId = 250901; }, 250901, 100, 0, 5, 1},
      {"kind 15", [](TBX_Fight& f) { f.BattleKind = 15; f.Own().MoveId = 100101; }, 800901, 300, 5, 1, 0},
      {"siege catapult", [](TBX_Fight& f) { f.BattleKind = 5; f.Own().SiegeRole = 2; }, 100601, 300, 1, 8, 8},
      {"musket 14903 aimed",
       [](TBX_Fight& f) { f.Own().WeaponItemId = 14903; f.CommandState.ChosenCommand = 3; f.CommandState.OwnActionMode() = 3; },
       397601, 1, 0, 8, 1},
      {"musket 14903 plain", [](TBX_Fight& f) { f.Own().WeaponItemId = 14903; f.Own().MoveLevel = 3; }, 0, 3, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Field(3);
    c.set(f);
    // The second argument 0 means the own fighter; the NPC form passes 1 and the NPC's slot.
    ComputeMoveStyle(f, 0);
    const Human& own = f.Own();
    EXPECT_EQ(own.MoveId, c.moveId);
    EXPECT_EQ(own.MoveLevel, c.level);
    EXPECT_EQ(own.MoveStyle, c.style);
    EXPECT_EQ(own.StyleBase, c.base);
    EXPECT_EQ(own.StyleBase2, c.base2);
    // The mounted row changes this global, which belongs to no single fight, so it is reset before
    // the next row runs.
    OwnRoleBattle = {};
    screen.EndBattle();
  }
}

TEST_F(PlayerActsTest, TheKind13StyleComesFromTheRoleTableAndNpcStylesFromTheirKind) {
  TBX_Fight& f = Field(13);
  RoleBattleTable.assign(3, RoleBattleRole{});
  // RoleIndex counts from 1: role 2 reads row 1 of the table, and its column 24 becomes StyleBase
  // 6. Role 9 would need row 8 of a table with three rows.
  RoleBattleTable[1][24] = 6;
  f.Own().RoleIndex = 2;
  ComputeMoveStyle(f, 0);
  EXPECT_EQ(f.Own().MoveStyle, 10);
  EXPECT_EQ(f.Own().StyleBase, 6);
  f.Own().RoleIndex = 9;  // beyond the table: no band, no error
  EXPECT_NO_THROW(ComputeMoveStyle(f, 0));

  struct NpcCase {
    int32_t number, level, action;
    uint16_t prepared;
    int32_t base, base2;
  };
  // For NPC 40001 level 100 gives base 4 and level 50 gives base 2. The second base depends on
  // more: at level 50 it is 0 with action 0 but 2 with action 3, and at level 100 with action 4 it
  // drops from 1 to 0 once item 16003 is prepared.
  for (const NpcCase& c : {NpcCase{44005, 10, 0, 0, 17, 0}, NpcCase{40001, 100, 0, 0, 4, 1}, NpcCase{40001, 100, 4, 0, 4, 1},
                           NpcCase{40001, 50, 3, 0, 2, 2}, NpcCase{40001, 50, 0, 0, 2, 0}, NpcCase{40001, 100, 4, 16003, 4, 0},
                           NpcCase{38520, 20, 0, 0, 5, 0}}) {
    SCOPED_TRACE(c.number);
    Human& n = Npc(3, c.number, 2);
    n.MoveLevel = static_cast<uint16_t>(c.level);
    n.ActionCode = static_cast<uint8_t>(c.action);
    n.PreparedArtId = c.prepared;
    // The rows share slot 3, so the style is cleared to keep one row's result from reaching the
    // next.
    n.MoveStyle = 0;
    ComputeMoveStyle(f, 1, 3);
    EXPECT_EQ(n.StyleBase, c.base);
    EXPECT_EQ(n.StyleBase2, c.base2);
  }
  // Read after the loop, so this belongs to the last row, NPC 38520, whose StyleBase is 5 as well.
  EXPECT_EQ(f.Behaviour[3].Bytes[2], 5);
  // NPC 44008 gets a fixed move id whatever its level, and its short name is blanked. The name is
  // set first so that the empty result proves it was cleared.
  Human& dummy = Npc(4, 44008, 2);
  dummy.ShortName.Set("dummy");
  ComputeMoveStyle(f, 1, 4);
  EXPECT_EQ(dummy.MoveId, 380601);
  EXPECT_TRUE(dummy.ShortName.Empty());
  // Slot 250 was not filled by this test; the call must return without throwing.
  EXPECT_NO_THROW(ComputeMoveStyle(f, 1, 250));
}

TEST_F(PlayerActsTest, UltimateArtsNeedTheirWeapon) {
  struct Case {
    uint16_t art, weapon;
    int32_t result;
  };
  // Each art passes with one matching weapon: 5501 with 15904, 5507 with 15902, 5522 with 15903.
  // Art 5500 is the reverse, usable with the weapon slot empty and refused with 15904 worn. Art
  // 5499 lies just below and is refused even with empty hands.
  for (const Case& c : {Case{5501, 15904, 5501}, Case{5501, 15902, 0}, Case{5507, 15902, 5507}, Case{5522, 15903, 5522},
                        Case{5510, 15906, 5510}, Case{5509, 15905, 5509}, Case{5506, 15904, 0}, Case{5506, 0, 0},
                        Case{5500, 0, 5500}, Case{5500, 15904, 0}, Case{5499, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.art << "/" << c.weapon);
    Tgk_WugonForm::UltimateHotKeys[3] = c.art;
    role.WornSlots[5].ItemId = c.weapon;
    EXPECT_EQ(UsableWeaponArt(3), c.result);
  }
  // The hot keys are static on the form and would carry art 5499 into later tests.
  Tgk_WugonForm::UltimateHotKeys[3] = 0;
  // An index of 50 or -1 gives 0, the same answer as an art that cannot be used, so callers need
  // just one check.
  EXPECT_EQ(UsableWeaponArt(50), 0);
  EXPECT_EQ(UsableWeaponArt(-1), 0);
}

// ---- hidden weapons and items given back -----------------------------------------------

TEST_F(PlayerActsTest, HiddenWeaponsAreFoundByArtSkillAndCarriedItems) {
  // The third argument is the skill an item asks for, compared with BasicSkills[14]: 16016 needs
  // 20, so 19 is refused and 20 is accepted. Item 16020 asks for art 3607 at level 5 instead.
  Item(16050, 6);
  Item(16016, 6, 20);
  Item(16003, 6, 10);
  Item(16020, 6, 0, 3607, 5);
  struct Case {
    const char* name;
    std::function<void(PlayerActsTest&)> set;
    int32_t art;
    bool ok;
    uint16_t item;
    uint8_t count;
    std::vector<std::string> notices;
  };
  // Two failures stay silent, the net art 3941 without its item and art 8001; the other refusals
  // report the shortage. Item 16020 is registered for art 3607, yet 3616 at level 5 may use it
  // while 3613 at the same level may not. Plain ammunition is the row with a count above 1: art
  // level 25 and skill 10 prepare 4.
  const std::vector<Case> cases = {
      {"net without its item", [](PlayerActsTest&) {}, 3941, false, 0, 0, {}},
      {"net carried", [](PlayerActsTest& t) { t.Carry(16050); }, 3941, true, 16050, 1, {}},
      {"own kind not carried", [](PlayerActsTest&) {}, 2509, false, 0, 0, {"暗器数量不足"}},
      {"own kind beyond the skill", [](PlayerActsTest& t) { t.Carry(16016); OwnRole->BasicSkills[14].Level = 19; }, 2509, false,
       0, 0, {"暗器数量不足"}},
      {"own kind within the skill", [](PlayerActsTest& t) { t.Carry(16016); OwnRole->BasicSkills[14].Level = 20; }, 2509, true,
       16016, 1, {}},
      {"plain ammunition counts by level and skill",
       [](PlayerActsTest& t) { t.Carry(16003); t.Knows(1001, 25); OwnRole->BasicSkills[14].Level = 10; }, 1001, true, 16003, 4,
       {}},
      {"plain ammunition beyond the skill", [](PlayerActsTest& t) { t.Carry(16003); }, 1001, false, 0, 0, {"暗器数量不足"}},
      {"silent above 8000", [](PlayerActsTest&) {}, 8001, false, 0, 0, {}},
      {"art 3616 takes the items of 3607", [](PlayerActsTest& t) { t.Carry(16020); t.Knows(3616, 5); }, 3616, true, 16020, 1, {}},
      {"art 3613 does not know 3607", [](PlayerActsTest& t) { t.Carry(16020); t.Knows(3613, 5); }, 3613, false, 0, 0,
       {"暗器数量不足"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The role outlives each row's fight, so page, arts and skill are emptied here; otherwise an
    // item carried for one row would satisfy the next.
    role.Pages[0] = InventoryPage{};
    role.MartialArtCount = 0;
    role.BasicSkills[14] = {};
    TBX_Fight& f = Field(3);
    c.set(*this);
    EXPECT_EQ(PrepareHiddenWeapon(f, c.art), c.ok);
    EXPECT_EQ(f.Own().PreparedArtId, c.item);
    EXPECT_EQ(f.Own().PreparedItemCount, c.count);
    if (c.ok) {
      // Place 7 is the default key given by Carry and kind 6 the kind given to Item. They are
      // checked on success alone, since a refusal promises nothing about them.
      EXPECT_EQ(f.Own().PreparedItemPlace, 7);
      EXPECT_EQ(f.Own().PreparedItemKind, 6);
    }
    EXPECT_EQ(NoticeTexts(), c.notices);
    OwnRoleBattle = {};
    screen.EndBattle();
  }
}

TEST_F(PlayerActsTest, ARightPressGivesPreparedPillsBackAndDropsTheCommand) {
  Item(20001, 18);
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Gauge = 35;
  own.PreparedArtId = 20001;
  own.PreparedItemKind = 18;
  own.PreparedItemPlace = 9;
  // These two pills count as already taken out of the inventory, so the right press has to add
  // exactly 2 to the number measured below.
  own.PreparedItemCount = 2;
  f.CommandState.OwnActionMode() = 6;
  const int32_t before = role.CountItem(20001);
  PressOnCell(f, 12, 12, 1);
  EXPECT_EQ(role.CountItem(20001), before + 2);
  EXPECT_EQ(own.PreparedArtId, 0);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  EXPECT_EQ(f.PanelDirty, 1);
  // Hidden weapons never left the inventory: only the fields clear.
  own.PreparedArtId = 16003;
  own.PreparedItemKind = 6;
  own.PreparedItemCount = 3;
  PressOnCell(f, 12, 12, 1);
  EXPECT_EQ(own.PreparedArtId, 0);
  // The pill count stands still here, so clearing a hidden weapon does not run the give-back a
  // second time.
  EXPECT_EQ(role.CountItem(20001), before + 2);
  // While acting nothing comes back.
  own.PreparedArtId = 20001;
  own.PreparedItemKind = 18;
  own.PreparedItemCount = 1;
  // A non-zero ActionCode marks the fighter as acting. The press must then leave the prepared item
  // alone, as it is already in use.
  own.ActionCode = 2;
  PressOnCell(f, 12, 12, 1);
  EXPECT_EQ(own.PreparedArtId, 20001);
}

// ---- commands ---------------------------------------------------------------------------

TEST_F(PlayerActsTest, SpecialAttacksUltimatesAndMuskets) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.CommandReady = 1;
  Knows(5503, 185);
  // Entry lists start at 1: with a count of 1 the art sits in Entries[1].
  f.Tables[27].EntryCount = 1;
  f.Tables[27].Entries[1].ArtId = 5503;
  Issue(f, 27);
  // Art 5503 gives 550300 plus a number from 11 to 15, so the test accepts the range and not one
  // id. The level comes from the known art.
  EXPECT_GE(own.MoveId, 550311);
  EXPECT_LE(own.MoveId, 550315);
  EXPECT_EQ(own.MoveLevel, 185);
  // A musket still cooling down, then one without ammunition.
  own.WeaponItemId = 14903;
  own.ActionTimer = f.NewKTimer();
  f.TimerOf(own.ActionTimer)->Start(5);
  f.Tables[3].EntryCount = 1;
  Issue(f, 3);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"火枪准备中"});
  // Moving the start back to 0 ends the cool-down without waiting. The next refusal is then about
  // ammunition, which shows that the timer is checked first.
  f.TimerOf(own.ActionTimer)->StartDate = 0;
  Issue(f, 3);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"已无弹药,请装填.."});
  // The bullets left are bits 2..7 of the worn gun's second key.
  role.WornSlots[5] = {14903, 0x0400 | 0x03, 0, 0};
  // The key 0x0403 has bits set on both sides of the field but none in it: 0x0403 & 0xFC is 0, so
  // the gun counts as empty.
  Issue(f, 3);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"已无弹药,请装填.."});
  // 0x04 >> 2 is 1, one bullet, and the same command now goes through.
  role.WornSlots[5] = {14903, 0x04, 0, 0};
  Issue(f, 3);
  EXPECT_TRUE(NoticeTexts().empty());
  EXPECT_EQ(own.MoveId, 397601);
  EXPECT_EQ(own.StyleBase, 8);
  // The elixirs turn the act into their own strike.
  own.WeaponItemId = 0;
  // With the weapon taken off, the prepared 30004 decides the strike: move 801001 takes the place
  // of the musket's 397601.
  own.PreparedArtId = 30004;
  Issue(f, 3);
  EXPECT_EQ(own.MoveId, 801001);
  EXPECT_EQ(own.MoveStyle, 5);
  EXPECT_EQ(own.StyleBase, 8);
  EXPECT_EQ(own.StyleBase2, 4);
}

TEST_F(PlayerActsTest, Kind15SendsItsOwnMessagesForArtsAndHiddenWeapons) {
  TBX_Fight& f = Field(15);
  f.Own().CommandReady = 1;
  f.Tables[3].EntryCount = 1;
  f.Tables[4].EntryCount = 1;
  Issue(f, 3);
  // The messages are raw bytes, so the length is passed with them. Drain empties the queue, and
  // the check after the second command sees that command's message alone.
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x9B\x23\x0A\x0A", 4)});
  Issue(f, 4);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x9B\x25", 2)});
}

TEST_F(PlayerActsTest, HiddenWeaponCommandNeedsAmmunitionOutsideTheRoleFights) {
  Item(16003, 6);
  TBX_Fight& f = Field(3);
  f.Own().CommandReady = 1;
  f.Tables[4].EntryCount = 1;
  f.Tables[4].Entries[1].ArtId = 1001;
  Issue(f, 4);
  // A refusal must also leave the action mode at 0, or the next press on a cell would act with
  // nothing prepared.
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"暗器数量不足"});
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  Carry(16003);
  Issue(f, 4);
  EXPECT_TRUE(NoticeTexts().empty());
  EXPECT_EQ(f.Own().PreparedArtId, 16003);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 4);
  // Art 1001 gives 100100 plus the grade reached, the usual art times 100 plus grade.
  EXPECT_EQ(f.Own().MoveId, VRN_KFManager::GetOwnMoveGrade(1001) + 100100);
}

TEST_F(PlayerActsTest, TameFormationAndFleeCells) {
  TBX_Fight& f = Field(3);
  f.Own().CommandReady = 1;
  f.Tables[20].EntryCount = 1;
  Issue(f, 20);
  // The entry list names no art here; the command brings its own, 3899, at the fixed level 5.
  EXPECT_EQ(f.Own().MoveId, VRN_KFManager::GetOwnMoveGrade(3899) + 389900);
  EXPECT_EQ(f.Own().MoveLevel, 5);
  f.Tables[16].EntryCount = 1;
  f.Tables[16].Entries[1].ArtId = 4000;
  Issue(f, 16);
  EXPECT_EQ(f.Own().DeployArt, 400001);
  // SentTypes has not been read since the fight began, so it holds both commands in order, 231
  // from the first and 236 from the formation.
  EXPECT_EQ(SentTypes(), (std::vector<int>{231, 236}));
  // The worn charm lets one flee anywhere.
  OwnRoleBattle.TenthWornItem = 26029;
  Issue(f, 10);
  EXPECT_EQ(SentTypes(), std::vector<int>{249});
  screen.EndBattle();
  TBX_Fight& g = Field(23);
  g.Own().CommandReady = 1;
  Issue(g, 10);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"此处非逃离点"});
  // The refusal is purely local: a notice appears and nothing is sent.
  EXPECT_TRUE(SentTypes().empty());
}

TEST_F(PlayerActsTest, SubListPressesIssueTheHighlightedEntry) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Gauge = 35;
  own.CommandReady = 1;
  Knows(1002, 30);
  f.Tables[5].EntryCount = 2;
  // Entry 1 is left without an art, so picking the wrong row could not produce the move id
  // expected below.
  f.Tables[5].Entries[2].ArtId = 1002;
  f.Tables[5].X = 100;
  f.Tables[5].Y = 100;
  f.CommandState.CommandMenuOpen = 1;
  f.CommandState.CommandMenuLevel = 1;
  Issue(f, 5);
  // Issuing a command with a sub-list opens it at level 2 instead of acting. The press below
  // depends on that, hence the ASSERT.
  ASSERT_EQ(f.CommandState.CommandMenuLevel, 2);
  // Row 2 of the sub-menu.
  screen.MouseMove(100 + 20, 100 + 40 + 5);
  screen.MouseDown(100 + 20, 100 + 40 + 5, 0);
  screen.MouseUp(100 + 20, 100 + 40 + 5, 0);
  EXPECT_EQ(f.CommandState.OwnSubChoice(), 2);
  EXPECT_EQ(f.CommandState.CommandMenuOpen, 0);
  EXPECT_EQ(own.MoveId, VRN_KFManager::GetOwnMoveGrade(1002) + 100200);
  EXPECT_EQ(own.MoveLevel, 30);
}

TEST_F(PlayerActsTest, MercenaryOrdersAndInnerArtChoices) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.CommandReady = 1;
  role.Mercenaries[0].Kind = 5;
  // The selector counts from 1, so 1 points at Mercenaries[0]. The NPC is tied to the player
  // through OwnerId.
  role.MercenarySelector = 1;
  Human& merc = Npc(2, 40001, 1);
  merc.OwnerId = kOwnId;
  CommandMenuState& m = f.CommandState;
  f.Tables[21].EntryCount = 9;
  // Puts the menu into the state a highlighted sub-list entry would have and issues it without the
  // mouse. The state is set anew for each call because issuing or cancelling changes it.
  const auto choose = [&](int32_t cmd, int32_t choice) {
    m.OwnActionMode() = static_cast<uint8_t>(cmd);
    m.CommandMenuOpen = 1;
    m.CommandMenuLevel = 2;
    m.HighlightedItem = static_cast<uint8_t>(choice);
    IssueSubListCommand(f);
  };
  choose(21, 3);
  EXPECT_EQ(merc.NpcBehaviour, 2);
  EXPECT_EQ(role.GetMercenaryMode(), 2);
  choose(21, 9);
  EXPECT_EQ(merc.GuardHold, 0) << "choice 9 is beyond the entries 1..8";
  // A choice must be smaller than EntryCount: 9 is refused with a count of 9 and accepted with 10.
  f.Tables[21].EntryCount = 10;
  choose(21, 9);
  EXPECT_EQ(merc.GuardHold, 1);
  // Beyond the inner art's entries: cancelled.
  f.Tables[17].EntryCount = 2;
  // The same limit applies to list 17: with a count of 2, choice 2 is already out, and both the
  // mode and the menu level fall back to 0.
  choose(17, 2);
  EXPECT_EQ(m.OwnActionMode(), 0);
  EXPECT_EQ(m.CommandMenuLevel, 0);
}

TEST_F(PlayerActsTest, TheOwnMoveEndsADeploymentAndSpecialItemsCount) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.DeployArt = 400001;
  RequestOwnMove(f, 12, 11);
  // The deployment has to be ended (236) before the move is sent (211), so the order of the two
  // matters.
  EXPECT_EQ(SentTypes(), (std::vector<int>{236, 211}));
  EXPECT_EQ(own.DeployArt, 0);
  EXPECT_EQ(own.Row, 12);
  // The row is already the target's while Arrived is 0: the new cell is taken at once and the walk
  // is still under way.
  EXPECT_EQ(own.Arrived, 0);
  EXPECT_EQ(OwnJumpKind(f), 0);
  f.CommandState.OwnActionMode() = 18;
  EXPECT_EQ(OwnJumpKind(f), 1);
  role.LightBodyArt = 1005;
  // Mode 18 alone gives jump kind 1; having a light body art as well raises it to 2.
  EXPECT_EQ(OwnJumpKind(f), 2);
  NoteSpecialItem(f, 48007);
  EXPECT_EQ(f.SpecialItemCount, 1);
  // The first 48005 passes silently and the second is refused with a notice, so the fight
  // remembers that it was used.
  NoteSpecialItem(f, 48005);
  EXPECT_TRUE(NoticeTexts().empty());
  NoteSpecialItem(f, 48005);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"贴身护卫己经被召唤"});
  f.SpecialItemCount = 8;
  // At a count of 8 the check sets a result and takes the count back to 0, so a further check does
  // not find the same 8 again.
  CheckSpecialItemEnd(f);
  EXPECT_NE(f.ResultCode, 0);
  EXPECT_EQ(f.SpecialItemCount, 0);
}

// ---- the press ---------------------------------------------------------------------------

TEST_F(PlayerActsTest, MapRulesOfKinds19And26StopThePress) {
  struct Case {
    uint8_t kind;
    int32_t map, row, column;
    std::vector<std::string> queued;
    bool acts;
  };
  // The rows sit close together on purpose. On map 17334 row 81 queues a message and does not act,
  // row 80 is swallowed without one, and row 78 acts as usual.
  const std::vector<Case> cases = {
      {26, 17334, 81, 40, {std::string("\x31\x98", 2)}, false},
      {26, 17334, 80, 40, {}, false},
      {26, 17336, 20, 38, {std::string("\x31\x98", 2)}, false},
      {26, 17336, 21, 36, {}, true},
      {19, 17128, 27, 60, {}, false},
      {19, 17129, 88, 54, {}, false},
      {26, 17334, 78, 40, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << " " << c.row << "," << c.column);
    TBX_Fight& f = Field(c.kind);
    // The cases reach row 88, and the fighter stands one row further, so the ground is opened to
    // 100 instead of the 40 that Field gives.
    for (int32_t r = 0; r <= 100; ++r)
      for (int32_t col = 0; col <= 100; ++col) f.Walk(r, col).Walkable = 1;
    f.GridExtent = 100;
    scene.MapNumber = c.map;
    Human& own = f.Own();
    own.Gauge = 35;
    own.Row = static_cast<uint8_t>(c.row + 1);
    own.Column = static_cast<uint8_t>(c.column);
    f.CommandState.OwnActionMode() = 2;
    // PerformAct is called without the mouse, so the hovered cell and PointerDown are set by hand.
    f.HoverRow = static_cast<uint8_t>(c.row);
    f.HoverColumn = static_cast<uint8_t>(c.column);
    f.Cell(c.row, c.column).TargetMark = 1;
    f.PointerDown = 1;
    PerformAct(f);
    const std::vector<std::string> sent = Drain();
    if (c.acts) {
      ASSERT_EQ(sent.size(), 1u);
      // The cast is needed where char is signed: the byte 215 would otherwise compare as -41.
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 215);
    } else {
      EXPECT_EQ(sent, c.queued);
    }
    screen.EndBattle();
  }
}

TEST_F(PlayerActsTest, ItemActsSendTheirOwnCommands) {
  Item(58031, 5);
  Item(58027, 5);
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Gauge = 35;
  f.Cell(11, 10).TargetMark = 1;
  f.CommandState.OwnActionMode() = 5;
  own.PreparedArtId = 58031;
  f.TargetItemId = 58031;
  // Item 58031 goes out as an ordinary act, 215. On sending it moves from PreparedArtId to
  // HealItemId, and TargetItemId is cleared so that it cannot be sent twice.
  PressOnCell(f, 11, 10, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{215});
  EXPECT_EQ(f.TargetItemId, 0);
  EXPECT_EQ(own.HealItemId, 58031);
  EXPECT_EQ(own.PreparedArtId, 0);
  // Acting state and gauge are put back, or the second press could be refused because of the
  // first.
  own.ActionCode = 0;
  own.Gauge = 35;
  f.CommandState.OwnActionMode() = 5;
  own.PreparedArtId = 58027;
  own.PreparedItemPlace = 0x0102;
  own.PreparedItemSlot = 3;
  PressOnCell(f, 11, 10, 0);
  EXPECT_EQ(f.ItemActSent, 1);
  const std::vector<int> sent = SentTypes();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0], 215);
}

TEST_F(PlayerActsTest, TheOwnActStartsTheMoveAnimationTableOver) {
  VRN_KFManager kf;
  // The global points at a local object and must be null again before the test returns.
  KFData = &kf;
  Item(58031, 5);
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  f.Cell(11, 10).TargetMark = 1;
  // Presses once with an item (mode 5) or without (mode 2). Both counters are seeded with non-zero
  // values first, so a 0 afterwards can come just from the act itself.
  const auto act = [&](uint16_t item) {
    own.ActionCode = 0;
    own.Gauge = 35;
    f.CommandState.OwnActionMode() = item != 0 ? 5 : 2;
    own.PreparedArtId = item;
    kf.MoveAnimWritePos = 7;
    kf.HandleCount = 8;
    PressOnCell(f, 11, 10, 0);
    EXPECT_EQ(SentTypes(), std::vector<int>{215});
  };
  act(58031);  // the item acts keep the table
  EXPECT_GE(kf.MoveAnimWritePos, 7);
  act(0);  // the plain act clears its count and write position
  EXPECT_EQ(kf.MoveAnimWritePos, 0);
  EXPECT_EQ(kf.HandleCount, 0);
  KFData = nullptr;
}

TEST_F(PlayerActsTest, TheWarDisplayOfKind19WatchesHeroesAndLimitsThePressByItsMode) {
  ClearVexaSlots();
  // ShownHero answers with a slot index, so the own hero is 1 and character 5003 is 3.
  VexaSlots[1].CharacterId = kOwnId;
  VexaSlots[3].CharacterId = 5003;
  TBX_Fight& f = Field(19);
  Tdov_Warkind_19_Form display;
  // The window is a local too; the pointer is cleared at the end, before the form is destroyed.
  WarKindWindow = &display;
  display.OwnSlot = {1, 1};
  Human& other = f.DrawTable[1];
  other.InUse = 1;
  // The fighter on the grid is matched to its war slot by this character id, 5003.
  other.CharId = other.Number = 5003;
  other.Row = other.Column = 12;
  other.ShortName.Set("Bob");
  // Choosing (mode 2): a left press on another hero watches it.
  display.InputMode = HudChoosingTarget;
  int32_t x = 0, y = 0;
  CellToScreen(12, 12, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
  f.MouseX = x;
  f.MouseY = y;
  SelectBattleTarget(f, x, y, 0);
  EXPECT_EQ(display.ShownHero(), 3);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"锁定观看Bob"});
  // A right press while choosing shows the own hero again.
  SelectBattleTarget(f, 300, 300, 1);
  EXPECT_EQ(display.ShownHero(), 1);
  // In another mode it clears the grid's marks, drops the minimap order and
  // goes back to choosing.
  display.InputMode = HudAttacking;
  display.PendingItemCode = 2;
  f.Cell(11, 10).MoveMark = f.Cell(11, 10).TargetMark = 1;
  SelectBattleTarget(f, 0, 0, 1);
  EXPECT_EQ(display.InputMode, HudChoosingTarget);
  EXPECT_EQ(display.PendingItemCode, 0);
  EXPECT_EQ(f.Cell(11, 10).MoveMark, 0);
  EXPECT_EQ(f.Cell(11, 10).TargetMark, 0);
  // A pending minimap order goes out with the next left press.
  Drain();
  display.PendingItemCode = 2;
  // A point on the minimap. The order is sent as three messages, and the pending code is cleared
  // so that the next press does not repeat it.
  SelectBattleTarget(f, 729 + 40, 19 + 5, 0);
  EXPECT_EQ(display.PendingItemCode, 0);
  const std::vector<std::string> orders = Drain();
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[0].substr(0, 3), std::string("\xD1\x06\x02", 3));
  EXPECT_EQ(orders[2].substr(0, 2), std::string("\xD1\x0E", 2));
  // A move mark is walked only while the display is idle.
  Human& own = f.Own();
  for (uint8_t mode : {uint8_t{HudAttacking}, uint8_t{HudIdle}}) {
    own.Gauge = 35;
    own.ActionCode = 1;
    f.CommandState.CommandMenuOpen = 0;
    f.Cell(11, 10).MoveMark = 1;
    f.HoverRow = 11;
    f.HoverColumn = 10;
    display.InputMode = mode;
    f.PointerDown = 1;
    f.SelectMode = 0;
    PerformAct(f);
    EXPECT_EQ(f.MoveRequested, mode == HudIdle ? 1 : 0) << int{mode};
    // Cleared by hand so that the flag checked in each round was raised in that round.
    f.MoveRequested = 0;
  }
  // While a skill is cast, a cell its rules refuse (here: the targeting
  // mode still cooling down) is not acted on.
  f.Cell(11, 10).MoveMark = 0;
  f.Cell(11, 10).TargetMark = 1;
  f.CommandState.OwnActionMode() = 2;
  display.InputMode = HudCasting;
  display.OwnSlot[1] = 1;
  for (const bool coolingDown : {true, false}) {
    War19TargetingMode = 1;
    // The entry is stamped with the current time: a length of 100 is still running when PerformAct
    // looks, a length of 0 is already over.
    display.Cooldowns[1] = {2, coolingDown ? 100 : 0, CurrentClock().MonotonicMs()};
    own.ActionCode = 0;
    own.Gauge = 35;
    f.PointerDown = 1;
    f.HoverRow = 11;
    f.HoverColumn = 10;
    // Marked again in each round, since an act may use up the marks of the one before.
    f.Cell(11, 10).TargetMark = 1;
    PerformAct(f);
    EXPECT_EQ(own.ActionCode, coolingDown ? 0 : 2) << coolingDown;
  }
  War19TargetingMode = 0;
  WarKindWindow = nullptr;
  ClearVexaSlots();
}

TEST_F(PlayerActsTest, ItemsPointedAtATargetPrepareTheirMode) {
  Item(20001, 18);
  Item(16003, 6);
  Item(30004, 7);
  struct Case {
    uint16_t item;
    int32_t mode, moveId, minBase;
  };
  for (const Case& c : {Case{20001, 6, 801001, 2}, Case{16003, 4, 801401, 3}}) {
    SCOPED_TRACE(c.item);
    TBX_Fight& f = Field(3);
    f.Own().Gauge = 35;
    // The ctrl mark and the stray target mark at (3, 3) stand for an earlier aim. Pointing an item
    // must wipe both, or the old cell would still count as a target.
    f.CtrlMark = 1;
    f.Cell(3, 3).TargetMark = 1;
    UseItemOnTarget(f, c.item, 4, 2);
    EXPECT_EQ(f.CommandState.OwnActionMode(), c.mode);
    EXPECT_EQ(f.Own().MoveId, c.moveId);
    EXPECT_GE(f.Own().StyleBase, c.minBase);
    EXPECT_EQ(f.Own().PreparedArtId, c.item);
    // The place is the third argument of UseItemOnTarget.
    EXPECT_EQ(f.Own().PreparedItemPlace, 4);
    EXPECT_EQ(f.ItemTargeting, 1);
    EXPECT_EQ(f.CtrlMark, 0);
    EXPECT_EQ(f.Cell(3, 3).TargetMark, 0);
    screen.EndBattle();
  }
  // The elixir goes straight to the special attack; an empty gauge ignores it.
  TBX_Fight& f = Field(3);
  f.Own().CommandReady = 1;
  // CommandReady is set but the gauge is still empty, and that alone is enough to leave nothing
  // prepared.
  UseItemOnTarget(f, 30004, 1, 1);
  EXPECT_EQ(f.Own().PreparedArtId, 0);
  f.Own().Gauge = 35;
  f.Tables[3].EntryCount = 1;
  UseItemOnTarget(f, 30004, 1, 1);
  // The elixir takes the path of command 3, so Tables[3] needs an entry, and the result matches
  // issuing that command with 30004 prepared.
  EXPECT_EQ(f.CommandState.ChosenCommand, 3);
  EXPECT_EQ(f.Own().MoveId, 801001);
  EXPECT_EQ(f.Own().StyleBase, 8);
}

TEST_F(PlayerActsTest, TargetFlagsFollowTheMarksAndTheFriendlyCommands) {
  TBX_Fight& f = Field(5);
  f.Own().Arrived = 1;
  Human& foe = Person(1, 500, 2);
  foe.Row = 12;
  foe.Column = 12;
  Human& friendP = Person(2, 501, 1);
  friendP.Row = 13;
  friendP.Column = 13;
  Human& npc = Npc(0, 40001, 2);
  npc.Row = 15;
  npc.Column = 15;
  // All three fighters stand on area marks, so side and mode decide who is hit. Just the foe's
  // cell has a target mark as well, and that is what sets TargetInReach.
  f.Cell(12, 12).AreaMark = 1;
  f.Cell(12, 12).TargetMark = 1;
  f.Cell(13, 13).AreaMark = 1;
  f.Cell(15, 15).AreaMark = 1;
  f.HoverRow = 12;
  f.HoverColumn = 12;
  f.CommandState.OwnActionMode() = 2;
  UpdateTargetFlags(f);
  EXPECT_EQ(foe.AreaHit, 1);
  EXPECT_EQ(foe.OnHoverCell, 1);
  EXPECT_EQ(friendP.AreaHit, 0);
  EXPECT_EQ(npc.AreaHit, 1);
  EXPECT_EQ(f.TargetInReach, 1);
  EXPECT_TRUE(LargeNpcInArea(f, 0));
  f.CommandState.OwnActionMode() = 6;
  EXPECT_TRUE(IsFriendlyMode(f));
  UpdateTargetFlags(f);
  EXPECT_EQ(foe.AreaHit, 0);
  EXPECT_EQ(friendP.AreaHit, 1);
  EXPECT_EQ(npc.AreaHit, 0);
  // The friend is now the valid target, but its cell has no target mark, so nothing is in reach.
  EXPECT_EQ(f.TargetInReach, 0);
  f.CommandState.OwnActionMode() = 17;
  f.CommandState.OwnSubChoice() = 4;
  EXPECT_FALSE(IsFriendlyMode(f));
  // A large NPC counts when an area mark lies on its span.
  npc.SpanRows = npc.SpanColumns = 2;
  f.Cell(15, 15).AreaMark = 0;
  f.Cell(13, 13).AreaMark = 0;
  EXPECT_FALSE(LargeNpcInArea(f, 0));
  // The NPC stands at (15, 15) with a span of 2, and 15 + 2 = 17: the far corner still belongs to
  // it. Its own cell was unmarked above, so the span alone makes this true.
  f.Cell(17, 17).AreaMark = 1;
  EXPECT_TRUE(LargeNpcInArea(f, 0));
  EXPECT_FALSE(LargeNpcInArea(f, 250));
}

TEST_F(PlayerActsTest, ReleasingADraggedButtonSavesTheLayout) {
  TBX_Fight& f = Field(3);
  f.DraggingButton = 1;
  f.DraggedButton = 4;
  // Ending the press both drops the drag and writes the layout; the directory starts empty, so any
  // file in it comes from that save.
  EndPointerPress(f);
  EXPECT_EQ(f.DraggingButton, 0);
  EXPECT_FALSE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
