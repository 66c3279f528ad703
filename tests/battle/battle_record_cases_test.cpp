// The battle record's start and end, the small fight queries, the command
// buttons under the pointer and the weapon rules of the own act: the cases
// the other battle tests leave out (whole tables, boundaries, the paths
// that must not change anything).
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/bx_commands.h"
#include "battle/bx_knockout.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle_fixture.h"
#include "chars/gk_manmanager.h"
#include "res/item_table.h"
#include "res/soundform.h"
#include "windows/gk_wugonform.h"

namespace {

// Base of the cases in this file: it adds the own role to the roster and offers short helpers that
// register items, fill the inventory, teach arts and wield weapons. Items go into the global item
// table, so their ids are remembered and taken out again at the end. Role fields such as inventory
// pages and arts are not reset here; a test that loops over cases resets them itself.
class BattleRecordCasesTest : public BattleTest {
 protected:
  BattleRecordCasesTest() { roster.AddMan(kOwnId); }
  ~BattleRecordCasesTest() override {
    for (uint16_t id : items_) {
      // The record is reached through the index, so it has to be emptied before the index is set
      // to 0. An id should be registered once per test, since a second entry for it would find
      // index 0 here.
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
    Tgk_WugonForm::UltimateHotKeys[0] = 0;
  }
  // An item of the table with its kind byte (kinds 1..5 are weapons).
  void Item(uint16_t id, uint8_t kind) {
    // Records are placed from 21000 upwards in order of registration: the first item of a test
    // gets 21000, the second 21001.
    const uint16_t index = static_cast<uint16_t>(21000 + items_.size());
    ItemTable[index] = ItemRecord{};
    ItemTable[index].SetId(id);
    ItemTable[index].SetKind(kind);
    ItemIdIndex[id] = index;
    items_.push_back(id);
  }
  void Carry(uint16_t id, uint16_t key = 7) {
    InventoryPage& p = role.Pages[0];
    // Entries are appended, so a loop over cases assigns a fresh InventoryPage first, otherwise
    // the items of earlier cases would still be carried. Length and Count rise together.
    p.Entries[p.Length] = InventoryEntry{id, key, 3, 1, 0, 0};
    ++p.Length;
    ++p.Count;
  }
  void Knows(uint16_t art, uint16_t level) {
    // The art goes into the next free slot. Setting MartialArtCount back to 0 is enough to forget
    // earlier arts, because the next call then writes slot 0 again.
    role.MartialArts[role.MartialArtCount] = MartialArtSlot{1, level, 0, art};
    ++role.MartialArtCount;
  }
  // Worn slot 5 is the place the weapon rules read; 0 means bare hands.
  void Wield(uint16_t weapon) { role.WornSlots[5].ItemId = weapon; }
  std::vector<std::string> NoticeTexts() {
    std::vector<std::string> out;
    for (const NoticeEntry& n : log.Notices) out.push_back(n.Text);
    // Reading also empties the log, so each call returns only the notices since the last one. A
    // loop that skipped this call would see old notices in its next case.
    log.Notices.clear();
    return out;
  }
  // A button of the panel, enabled, with its square's corner at (x, y).
  static void PlaceButton(TBX_Fight& f, int32_t i, int32_t x, int32_t y) {
    // The index is also the command number: a pointer on button 7 makes ChosenCommand 7.
    f.Tables[i].Enabled = 1;
    f.Tables[i].X = x;
    f.Tables[i].Y = y;
  }

 private:
  std::vector<uint16_t> items_;
};

// ---- the record's start and end ------------------------------------------------------

TEST_F(BattleRecordCasesTest, EveryBattleKindStartsWithItsOwnMusic) {
  // The listed 21 kinds play "Fight3"; the other 14 of the range 0 to 34 play "Fight". The loop
  // walks the whole range, so a kind moved to the wrong side fails under its own number.
  const std::vector<int> fight3 = {3, 5, 6, 7, 9, 10, 11, 12, 13, 15, 18, 19, 22, 23, 24, 25, 26, 28, 29, 31, 32};
  for (int kind = 0; kind <= 34; ++kind) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    CurrentMusicName = "town";
    screen.BattleKind = static_cast<uint8_t>(kind);
    screen.StartBattle();
    ASSERT_NE(CurrentFight, nullptr);
    const bool loud = std::find(fight3.begin(), fight3.end(), kind) != fight3.end();
    EXPECT_EQ(CurrentFight->PlayedMusic, loud ? "Fight3" : "Fight");
    // The fight has to be ended in each round, so the next StartBattle begins without a current
    // fight.
    screen.EndBattle();
  }
}

TEST_F(BattleRecordCasesTest, TheEndPlaysTheSeaOnlyOnTheSeaMaps) {
  struct Case {
    int32_t map;
    const char* music;
  };
  // 9799 and 9900 are the neighbours just outside the range 9800 to 9899. Map 98 rules out a test
  // that looks only at the leading digits. Outside the range the music from before the battle,
  // "town", returns.
  for (const Case& c : {Case{9799, "town"}, Case{9800, "sea"}, Case{9899, "sea"}, Case{9900, "town"}, Case{98, "town"}}) {
    SCOPED_TRACE(c.map);
    CurrentMusicName = "town";
    // The battle starts on an ordinary map and the number changes only afterwards, so the music at
    // the end must depend on the map at that moment and not on the one at the start.
    scene.MapNumber = 1;
    screen.BattleKind = 4;
    screen.StartBattle();
    TBX_Fight* fight = CurrentFight;
    scene.MapNumber = c.map;
    fight->SwitchMusic(1);
    EXPECT_EQ(fight->PlayedMusic, c.music);
    screen.EndBattle();
  }
}

// A role that ends a battle with a high end value and holds item 58494
// tells the server once, with the two bytes 49, 15.
TEST_F(BattleRecordCasesTest, TheEndReportsAHighEndValueOnlyWithTheItem) {
  Item(58494, 7);
  struct Case {
    uint16_t value;
    bool holds;
    bool reported;
  };
  // The limit is 10000 inclusive: 9999 with the item stays silent, and 10000 without the item does
  // too.
  for (const Case& c : {Case{10000, true, true}, Case{65535, true, true}, Case{9999, true, false}, Case{10000, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.value << " " << c.holds);
    role.Pages[0] = InventoryPage{};
    if (c.holds) Carry(58494);
    Start(3);
    role.BattleEndValue = c.value;
    // Clears what the start of the battle queued, so the search below sees only messages of the
    // end.
    Drain();
    screen.EndBattle();
    const std::vector<std::string> sent = Drain();
    // The report is searched for among all messages, because the end may send others as well. The
    // explicit length 2 makes the comparison cover exactly the bytes 0x31 and 0x0F.
    const bool found = std::find(sent.begin(), sent.end(), std::string("\x31\x0F", 2)) != sent.end();
    EXPECT_EQ(found, c.reported);
  }
  role.BattleEndValue = 0;
  role.Pages[0] = InventoryPage{};
}

TEST_F(BattleRecordCasesTest, ANewRecordHasStopwatchesForTheOwnFighterAndEveryNpcOnly) {
  TBX_Fight& f = Start(3);
  // Person slot 0 is the own fighter and the only person with a watch in a new record. A handle of
  // 0 means none.
  EXPECT_NE(f.People[0].Watch, 0);
  for (int32_t slot = 1; slot < TBX_Fight::SlotCount; ++slot) EXPECT_EQ(f.People[slot].Watch, 0) << "person " << slot;
  std::vector<uint16_t> handles;
  for (int32_t slot = 0; slot < TBX_Fight::SlotCount; ++slot) {
    EXPECT_NE(f.Npcs[slot].Watch, 0) << "npc " << slot;
    handles.push_back(f.Npcs[slot].Watch);
  }
  handles.push_back(f.People[0].Watch);
  // After sorting, equal handles would stand side by side, so one pass of adjacent_find proves
  // that no two fighters share a watch.
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end()) << "each fighter has a stopwatch of its own";
  EXPECT_FALSE(f.PillTimer1.has_value());
  EXPECT_FALSE(f.PillTimer2.has_value());
  EXPECT_FALSE(f.ShoeTimer.has_value());
  EXPECT_TRUE(f.ContestCells.empty());
  EXPECT_EQ(f.PuppetActive, 0);
  for (const NpcPreset& p : f.NpcPresets) EXPECT_TRUE(p.NpcNames.Empty());
}

TEST_F(BattleRecordCasesTest, ARestartedStopwatchCountsFromZeroWithStepOne) {
  TGTime watch;
  // Each tick adds Step to Counter and restarts the measured period: one tick gives 7, two give
  // 14. A restart also sets Step back to 1, so a watch used with another step has to be given that
  // step again afterwards.
  watch.Step = 7;
  watch.Tick();
  clock.Advance(300);
  EXPECT_EQ(watch.Counter, 7);
  EXPECT_EQ(watch.ElapsedMs(), 300u);
  watch.Tick();
  EXPECT_EQ(watch.ElapsedMs(), 0u) << "a tick restarts the period";
  EXPECT_EQ(watch.Counter, 14);
  watch.Restart();
  EXPECT_EQ(watch.Counter, 0);
  EXPECT_EQ(watch.Step, 1);
  EXPECT_TRUE(watch.Text.empty());
}

// ---- the small fight queries ----------------------------------------------------------

TEST_F(BattleRecordCasesTest, GridDistanceIsTheSumOfTheAxisDistances) {
  // The fourth row adds |10 - 7| + |2 - 9| = 3 + 7 = 10. The last one starts from the border cell
  // (-1, -1) and gives 251 + 251 = 502, so negative coordinates and results above 255 must both
  // work.
  const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> cases = {
      {0, 0, 0, 0, 0}, {3, 4, 0, 0, 7}, {0, 0, 3, 4, 7}, {10, 2, 7, 9, 10}, {-1, -1, 250, 250, 502}};
  for (const auto& [r1, c1, r2, c2, d] : cases) EXPECT_EQ(GridDistance(r1, c1, r2, c2), d) << r1 << "," << c1 << " " << r2 << "," << c2;
}

TEST_F(BattleRecordCasesTest, TheHighestCampOnlyRises) {
  TBX_Fight& f = Start(3);
  // The mark is set to 0 by hand because the fight has already started with an own camp; after
  // that NoteCamp behaves as a maximum.
  f.HighestCamp = 0;
  f.NoteCamp(2);
  EXPECT_EQ(f.HighestCamp, 2);
  f.NoteCamp(1);
  EXPECT_EQ(f.HighestCamp, 2);
  f.NoteCamp(2);
  EXPECT_EQ(f.HighestCamp, 2);
  f.NoteCamp(254);
  EXPECT_EQ(f.HighestCamp, 254);
}

TEST_F(BattleRecordCasesTest, ARobberHasLootOnlyWhileCarryingTheRobbedGoods) {
  Item(51323, 7);
  struct Case {
    uint8_t robber;
    bool carries;
    bool loot;
  };
  // Both conditions are needed: goods without the mark and the mark without goods each give no
  // loot.
  for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.robber) << c.carries);
    role.Pages[0] = InventoryPage{};
    if (c.carries) Carry(51323);
    TBX_Fight& f = Start(3);
    EXPECT_EQ(f.RobberyMark, 0) << "a new record is no robbery";
    // The mark is set after Start, since a new record begins with 0 and would overwrite an earlier
    // value.
    f.RobberyMark = c.robber;
    EXPECT_EQ(f.IsRobberWithLoot(), c.loot);
    screen.EndBattle();
  }
  role.Pages[0] = InventoryPage{};
}

// ---- buttons under the pointer ------------------------------------------------------

TEST_F(BattleRecordCasesTest, ARightPressGrabsTheChosenButtonOnlyFromTheOpenFirstLevel) {
  struct Case {
    const char* name;
    uint8_t open, level, chosen;
    int32_t y;  // the press's row; the pointer stays at (130, 120)
    uint8_t dragging, dragged;
    int32_t x0, y0;  // the button's corner afterwards
  };
  // A grab centres the button on the pointer: 130 - 24 = 106 and 120 - 24 = 96. In the last row
  // the press at row 520 still starts the drag, but the button keeps its corner, because it may
  // not be moved below the panel's limit.
  const std::vector<Case> cases = {
      {"grabbed", 1, 1, 5, 120, 1, 5, 106, 96},
      {"menu closed", 0, 1, 5, 120, 0, 0, 100, 100},
      {"second level", 1, 2, 5, 120, 0, 0, 100, 100},
      {"nothing chosen", 1, 1, 0, 120, 0, 0, 100, 100},
      {"press below row 500 grabs without moving", 1, 1, 5, 520, 1, 5, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Start(3);
    // The square with its corner at (100, 100) contains the pointer at (130, 120), so the rows
    // differ only in menu state and in the row of the press.
    PlaceButton(f, 5, 100, 100);
    f.MouseX = 130;
    f.MouseY = 120;
    f.CommandState.CommandMenuOpen = c.open;
    f.CommandState.CommandMenuLevel = c.level;
    f.CommandState.ChosenCommand = c.chosen;
    GrabButton(f, 130, c.y);
    EXPECT_EQ(f.DraggingButton, c.dragging);
    EXPECT_EQ(f.DraggedButton, c.dragged);
    EXPECT_EQ(f.Tables[5].X, c.x0);
    EXPECT_EQ(f.Tables[5].Y, c.y0);
    screen.EndBattle();
  }
  // Chosen but the pointer is on no button: nothing is dragged.
  TBX_Fight& f = Start(3);
  PlaceButton(f, 5, 100, 100);
  f.MouseX = 400;
  f.MouseY = 300;
  f.CommandState.CommandMenuOpen = 1;
  f.CommandState.CommandMenuLevel = 1;
  f.CommandState.ChosenCommand = 5;
  // A chosen command alone is not enough to start a drag: the pointer has to be on a button as
  // well.
  GrabButton(f, 400, 300);
  EXPECT_EQ(f.DraggingButton, 0);
  EXPECT_EQ(f.DraggedButton, 0);
}

TEST_F(BattleRecordCasesTest, ThePointerChoosesTheButtonUnderItOnlyOnTheFirstLevelAndOnlyWhenItMoves) {
  TBX_Fight& f = Start(3);
  PlaceButton(f, 7, 100, 100);
  f.CommandState.CommandMenuOpen = 1;
  f.CommandState.CommandMenuLevel = 1;
  // The stored pointer position is set to the one reported next, which makes the first call a
  // report without movement, although the pointer is on the button.
  f.MouseX = 124;
  f.MouseY = 124;
  f.CommandState.ChosenCommand = 0;
  PointerMoved(f, 124, 124);
  EXPECT_EQ(f.CommandState.ChosenCommand, 0) << "a pointer that did not move changes nothing";
  PointerMoved(f, 125, 124);
  EXPECT_EQ(f.MouseX, 125);
  EXPECT_EQ(f.CommandState.ChosenCommand, 7);
  PointerMoved(f, 400, 300);
  EXPECT_EQ(f.CommandState.ChosenCommand, 0) << "off every button the choice is none";
  // From here the second level is open. The pointer returns to button 7, yet choice 3 has to stay.
  f.CommandState.CommandMenuLevel = 2;
  f.CommandState.ChosenCommand = 3;
  PointerMoved(f, 124, 124);
  EXPECT_EQ(f.CommandState.ChosenCommand, 3) << "the second level keeps its choice";
  // A disabled button is never chosen.
  f.CommandState.CommandMenuLevel = 1;
  // The button is still under the pointer at (125, 125); only its Enabled flag keeps it from being
  // chosen.
  f.Tables[7].Enabled = 0;
  PointerMoved(f, 125, 125);
  EXPECT_EQ(f.CommandState.ChosenCommand, 0);
}

TEST_F(BattleRecordCasesTest, ADraggedButtonFollowsThePointerAboveRow500) {
  TBX_Fight& f = Start(3);
  PlaceButton(f, 4, 100, 100);
  f.DraggingButton = 1;
  f.DraggedButton = 4;
  // The corner follows at 24 pixels before the pointer: 300 - 24 = 276 and 499 - 24 = 475. At row
  // 500 neither coordinate is updated, although the column changed as well.
  PointerMoved(f, 300, 499);
  EXPECT_EQ(f.Tables[4].X, 276);
  EXPECT_EQ(f.Tables[4].Y, 475);
  PointerMoved(f, 320, 500);
  EXPECT_EQ(f.Tables[4].X, 276) << "row 500 is below the panel's reach";
  EXPECT_EQ(f.Tables[4].Y, 475);
}

// ---- weapons --------------------------------------------------------------------------

TEST_F(BattleRecordCasesTest, WeaponClassesGroupsAndPlainMovesByItemKind) {
  struct Case {
    uint16_t item;
    uint8_t kind;
    int32_t cls;
    uint8_t group;
    int32_t move;
  };
  // Kinds 1 to 5 give the classes 11 to 15 and other kinds give 0. The move follows the group:
  // 800101 + 100 * group, so group 2 gives 800301 and group 11, used for what is not a weapon,
  // gives 801201. Class and group number the weapons in different orders, which makes them easy to
  // mix up.
  const std::vector<Case> cases = {
      {30001, 1, 11, 0, 800101}, {30002, 2, 12, 2, 800301}, {30003, 3, 13, 4, 800501}, {30004, 4, 14, 1, 800201},
      {30005, 5, 15, 3, 800401}, {30006, 6, 0, 11, 801201}, {30007, 0, 0, 11, 801201},
  };
  for (const Case& c : cases) Item(c.item, c.kind);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(WeaponClassOf(c.item), c.cls);
    EXPECT_EQ(WeaponGroupIndex(c.item), c.group);
    EXPECT_EQ(WeaponMoveId(false, c.item), c.move);
  }
  // Items 101..105 are looked up as item 0, whatever the table says of them.
  Item(101, 1);
  Item(105, 3);
  EXPECT_EQ(WeaponClassOf(101), 0);
  EXPECT_EQ(WeaponClassOf(105), 0);
  // The class numbers themselves.
  const std::vector<std::pair<int32_t, int32_t>> byClass = {{1, 800101}, {2, 800301}, {3, 800501}, {4, 800201},
                                                            {5, 800401}, {6, 800701}, {7, 801201}};
  for (const auto& [value, move] : byClass) EXPECT_EQ(WeaponMoveId(true, value), move) << value;
}

TEST_F(BattleRecordCasesTest, TheAttributeWeaponsHaveTheirOwnClassesAndGroups) {
  struct Case {
    uint16_t item;
    int32_t ownClass;
    uint8_t group;
  };
  // None of these items is registered by the test, so their classes are expected from the ids
  // alone. 15901 has no class and shares group 11 with things that are not weapons, while 15902 to
  // 15906 cover the five weapon classes in an order of their own.
  for (const Case& c : {Case{15901, 0, 11}, Case{15902, 11, 0}, Case{15903, 14, 1}, Case{15904, 12, 2}, Case{15905, 15, 3},
                        Case{15906, 13, 4}}) {
    SCOPED_TRACE(c.item);
    // OwnWeaponClass takes no argument and reads the worn weapon, so it has to be wielded first;
    // WeaponGroupIndex gets the item directly.
    Wield(c.item);
    EXPECT_EQ(OwnWeaponClass(), c.ownClass);
    EXPECT_EQ(WeaponGroupIndex(c.item), c.group);
  }
  Wield(0);
  EXPECT_EQ(OwnWeaponClass(), 0);
}

TEST_F(BattleRecordCasesTest, PuppetsSuitTheirWeaponClass) {
  // Weapons by the class they give: 0 bare hands, then 11..15.
  const std::vector<std::pair<uint16_t, int32_t>> weapons = {{0, 0},      {15902, 11}, {15904, 12},
                                                             {15906, 13}, {15903, 14}, {15905, 15}};
  struct Range {
    int32_t first, last, cls;  // cls 0: bare hands and the other classes
  };
  // The ranges join without gaps from 58603 to 58635, so each puppet in between is tried with each
  // weapon. Two ranges belong to bare hands.
  const std::vector<Range> ranges = {{58603, 58611, 0},  {58612, 58620, 12}, {58621, 58623, 11},
                                     {58624, 58629, 13}, {58630, 58632, 0},  {58633, 58635, 15}};
  for (const auto& [weapon, cls] : weapons) {
    Wield(weapon);
    for (const Range& r : ranges)
      for (int32_t item = r.first; item <= r.last; ++item) {
        // Puppet 58612 needs class 12: it fits weapon 15904 and refuses 15902, which is class 11.
        // A bare-hands range accepts classes up to 10 or above 15, of which the weapon list
        // supplies only class 0.
        const bool fits = r.cls == 0 ? (cls <= 10 || cls > 15) : cls == r.cls;
        EXPECT_EQ(PuppetFitsWeapon(item), fits) << "puppet " << item << " weapon " << weapon;
      }
    // The ids just before and just after the table fit no weapon, not even bare hands.
    EXPECT_FALSE(PuppetFitsWeapon(58602)) << weapon;
    EXPECT_FALSE(PuppetFitsWeapon(58636)) << weapon;
  }
  Wield(0);
}

TEST_F(BattleRecordCasesTest, UltimateArtsOfEachWeaponClass) {
  struct Case {
    int32_t art;
    uint16_t weapon;
    int32_t result;
  };
  // The result is the art itself when the worn weapon suits it, otherwise 0. Art 5526 wants class
  // 12, so 15904 allows it and bare hands do not; 5529 is the reverse, usable with bare hands and
  // refused with 15902.
  const std::vector<Case> cases = {
      {5526, 15904, 5526}, {5526, 0, 0},        {5517, 15902, 5517}, {5517, 15904, 0},  {5528, 15905, 5528},
      {5528, 15906, 0},    {5521, 15906, 5521}, {5520, 15903, 0},    {5522, 0, 0},      {5511, 15901, 5511},
      {5529, 0, 5529},     {5529, 15902, 0},    {5530, 0, 0},        {5506, 15902, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.art << "/" << c.weapon);
    // The art is read from the hot key at index 0, which is global; the fixture's destructor
    // clears it.
    Tgk_WugonForm::UltimateHotKeys[0] = static_cast<uint16_t>(c.art);
    Wield(c.weapon);
    EXPECT_EQ(UsableWeaponArt(0), c.result);
  }
  Wield(0);
}

TEST_F(BattleRecordCasesTest, TheNetArtsTakeTheirOwnItemWithACountOfOne) {
  Item(16050, 6);
  Item(16051, 6);
  struct Case {
    const char* name;
    int32_t art;
    std::vector<uint16_t> carried;
    int32_t answer;
    uint16_t item;
  };
  // An answer of 0 means the ammunition was found and 1 that it was not. In the third row both
  // nets are carried and 16050 comes first, yet art 3942 has to pick 16051.
  const std::vector<Case> cases = {
      {"3941 without its item", 3941, {}, 1, 0},
      {"3941 with the other net", 3941, {16051}, 1, 0},
      {"3942 with its item", 3942, {16050, 16051}, 0, 16051},
      {"3941 with its item", 3941, {16050}, 0, 16050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.Pages[0] = InventoryPage{};
    // The key is derived from the id (16050 gives 50), so the key check below proves that item and
    // key come from the same inventory entry.
    for (uint16_t id : c.carried) Carry(id, static_cast<uint16_t>(id - 16000));
    // However high the art and the skill, a net is thrown one at a time.
    role.MartialArtCount = 0;
    // Level 200 is high on purpose: the count has to remain 1 whatever the art's level.
    Knows(static_cast<uint16_t>(c.art), 200);
    Start(3);
    HiddenWeaponAmmo ammo;
    EXPECT_EQ(FindHiddenWeaponAmmo(c.art, ammo), c.answer);
    if (c.answer == 0) {
      EXPECT_EQ(ammo.Item, c.item);
      EXPECT_EQ(ammo.Key, c.item - 16000);
      EXPECT_EQ(ammo.Count, 1);
    }
    screen.EndBattle();
  }
  role.Pages[0] = InventoryPage{};
  role.MartialArtCount = 0;
}

TEST_F(BattleRecordCasesTest, PreparedItemsGoBackOnlyForTheirKindsAndOnlyWhileTheFighterCouldAct) {
  struct Case {
    const char* name;
    uint16_t item;
    uint8_t kind;
    uint8_t count;
    uint8_t gauge, actionCode, story;
    int32_t returned;  // items added to the inventory
    bool cleared;      // the prepared-item fields emptied
  };
  // Three outcomes are told apart: the kinds 19, 20 and 32 go back to the inventory in their full
  // count, 18 and 6 are only cleared, and 7 keeps its fields. The last two rows repeat the first
  // item with one condition broken, gauge 34 instead of 35 or a story line showing, and then
  // nothing changes.
  const std::vector<Case> cases = {
      {"pill kind 19", 20011, 19, 3, 35, 0, 0, 3, true},
      {"kind 20", 20012, 20, 1, 35, 0, 0, 1, true},
      {"kind 32", 20013, 32, 2, 35, 0, 0, 2, true},
      {"net kind 18 is not given back", 16050, 18, 1, 35, 0, 0, 0, true},
      {"hidden weapon kind 6 stays in the inventory", 20014, 6, 2, 35, 0, 0, 0, true},
      {"kind 7 keeps its fields", 20015, 7, 1, 35, 0, 0, 0, false},
      {"gauge not full", 20011, 19, 3, 34, 0, 0, 0, false},
      {"story line showing", 20011, 19, 3, 35, 0, 1, 0, false},
  };
  for (const Case& c : cases) Item(c.item, c.kind);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.Pages[0] = InventoryPage{};
    TBX_Fight& f = Start(3);
    // The map number is set after Start, so the cases run on an ordinary map whatever the start
    // left there.
    scene.MapNumber = 1;
    Human& own = f.Own();
    own.Gauge = c.gauge;
    own.ActionCode = c.actionCode;
    screen.StoryShowing = c.story;
    own.PreparedArtId = c.item;
    own.PreparedItemKind = c.kind;
    own.PreparedItemPlace = 4;
    own.PreparedItemCount = c.count;
    // The count is taken before the call and subtracted afterwards, so the check measures only
    // what was given back.
    const int32_t before = role.CountItem(c.item);
    ReturnPreparedItems(f);
    EXPECT_EQ(role.CountItem(c.item) - before, c.returned);
    EXPECT_EQ(own.PreparedArtId == 0, c.cleared);
    // The story flag belongs to the screen, which outlives the fight; left at 1 it would block the
    // next case.
    screen.StoryShowing = 0;
    screen.EndBattle();
  }
  role.Pages[0] = InventoryPage{};
}

TEST_F(BattleRecordCasesTest, APressThatReturnsNothingStillDropsThePreparedCommand) {
  TBX_Fight& f = Start(3);
  f.Own().Gauge = 35;
  // OwnActionMode returns a reference, so it can be assigned. No item is prepared here, which
  // shows that the command is dropped independently of any returned items.
  f.CommandState.OwnActionMode() = 3;
  ReturnPreparedItems(f);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  // Not while the fighter acts.
  f.Own().ActionCode = 2;
  f.CommandState.OwnActionMode() = 3;
  ReturnPreparedItems(f);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 3);
}

TEST_F(BattleRecordCasesTest, TheJumpRadiusComesFromTheLightBodyArtsLevel) {
  // Art ids above 9998 count as class 1.
  struct Case {
    uint16_t level;
    uint8_t range;
  };
  // The radius grows by one for every 25 levels: 1 to 25 give 1, 26 starts 2, 51 starts 3 and 76
  // starts 4. It stays 4 up to level 600; 0 and 601 give no jump.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{25, 1}, Case{26, 2}, Case{51, 3}, Case{76, 4}, Case{600, 4},
                        Case{601, 0}}) {
    SCOPED_TRACE(c.level);
    role.MartialArtCount = 0;
    Knows(9999, c.level);
    role.LightBodyArt = 9999;
    TBX_Fight& f = Start(3);
    // 9 is a value that no case expects, so a call that wrote nothing would show.
    f.Own().JumpRange = 9;
    SetJumpRange(f, false);
    EXPECT_EQ(f.Own().JumpRange, c.range);
    screen.EndBattle();
  }
  // Halving: a radius above 1 is halved, 1 stays.
  role.MartialArtCount = 0;
  Knows(9999, 80);
  role.LightBodyArt = 9999;
  TBX_Fight& f = Start(3);
  // Level 80 gives radius 4, halved to 2. Level 5 further down gives 1, which must not be halved
  // to 0.
  SetJumpRange(f, true);
  EXPECT_EQ(f.Own().JumpRange, 2);
  role.MartialArtCount = 0;
  Knows(9999, 5);
  SetJumpRange(f, true);
  EXPECT_EQ(f.Own().JumpRange, 1);
  role.MartialArtCount = 0;
  role.LightBodyArt = 0;
}


// ---- the checks before a command -------------------------------------------------------

class CommandCheckCasesTest : public BattleRecordCasesTest {
 protected:
  // Everything reset here is global or belongs to the role and survives EndBattle. An entry left
  // in a role table or a set lock would change the command checks of the next test.
  ~CommandCheckCasesTest() override {
    OwnHaste = {};
    FamousFightRoleTable.clear();
    RoleBattleTable.clear();
    Kind26EventValue = 0;
    BattleControlLock = 0;
    role.MartialArtCount = 0;
  }
  // A fight with the own fighter on a plain field, full energy, inner force
  // and every command's list holding one entry.
  TBX_Fight& Ready(uint8_t kind, int32_t number = 1000) {
    // Start comes first because it makes the new record; the rest overwrites its defaults. Each
    // later refusal can then be traced to the one condition that a case breaks.
    TBX_Fight& f = Start(kind, number);
    for (int32_t r = 0; r <= 40; ++r)
      for (int32_t c = 0; c <= 40; ++c) f.Walk(r, c).Walkable = 1;
    // The extent matches the walkable square from 0 to 40 laid out just above.
    f.GridExtent = 40;
    f.FighterLimit = 10;
    // The flee cases mark cell (10, 10) as a flee point, so they depend on this starting cell.
    f.Own().Row = f.Own().Column = 10;
    // Inner force is kept twice: the cases of the kinds 11 and 13 lower the fighter's own value,
    // those of kind 3 lower the role's. Both start at 100, so neither refuses by accident.
    f.Own().InnerForce = 100;
    f.Own().RoleIndex = 1;
    // One entry per list keeps the refusal for an empty list out of the way until a case sets
    // EntryCount to 0.
    for (TableStructure& t : f.Tables) t.EntryCount = 1;
    role.Essence = role.EssenceMax = role.Spirit = role.SpiritMax = 100;
    role.InnerForce = 100;
    scene.MapNumber = 1;
    return f;
  }
  // The role tables of kinds 11 and 13 with role 1 of the given class.
  static void RoleClass(uint8_t cls) {
    // The entry at index 0 belongs to role index 1, which Ready gives to the own fighter. The
    // class sits in byte 12 of one table and in byte 14 of the other, and both are filled so that
    // a case works for either kind.
    FamousFightRoleTable.assign(36, FamousFightRole{});
    FamousFightRoleTable[0][12] = cls;
    RoleBattleTable.assign(23, RoleBattleRole{});
    RoleBattleTable[0][14] = cls;
  }
};

TEST_F(CommandCheckCasesTest, RefusalsByKindStateAndCommand) {
  using Set = std::function<void(TBX_Fight&, Tgk_Role&)>;
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t number;
    Set set;
    int32_t cmd;
    bool allowed;
    std::vector<std::string> notices;
  };
  const Set none = [](TBX_Fight&, Tgk_Role&) {};
  // The limits come in pairs: with EssenceMax 1300 a thirteenth is 100, so 99 is refused and 100
  // passes; with SpiritMax 600 a sixth is 100. A formation counts as laid when DeployArt / 100
  // equals a listed art (5001 / 100 = 50), and that search skips the first entry. An empty notice
  // list next to a refusal means that the command is dropped silently.
  const std::vector<Case> cases = {
      // the spectator, the puppet and a settled battle
      {"spectator on a lockstep map", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) {
         // View mode 6 is a spectator; the refusal is tried together with map 1751.
         f.ViewMode = 6;
         GameScene->MapNumber = 1751;
       },
       28, false, {"观战中无法使用"}},
      {"puppet leaves the plain attack", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.PuppetActive = 58603; }, 2, true, {}},
      {"puppet refuses the formation", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.PuppetActive = 58603; }, 16, false,
       {"绝学泥偶效用仍在,不得使用此指令"}},
      {"settled battle still lets the fighter flee", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Walk(10, 10).FleePoint = 1; f.LoseRules.Raw[16] = 1; f.ResultCode = 4; f.Own().Life = 1; },
       10, true, {}},
      {"settled battle with life left", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.LoseRules.Raw[16] = 1; f.ResultCode = 4; f.Own().Life = 2; }, 2, true, {}},
      // battle kinds
      {"siege engine passes everything", 5, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Own().SiegeRole = 1; f.Own().StatusValues[3] = 1; }, 2, true, {}},
      {"sect fight hidden weapon on its maps", 10, 1000, [](TBX_Fight&, Tgk_Role&) { GameScene->MapNumber = 1706; }, 4, false,
       {}},
      {"sect fight hidden weapon elsewhere", 10, 1000, [](TBX_Fight&, Tgk_Role&) { GameScene->MapNumber = 1716; }, 4, true, {}},
      {"kind 11 special attack of a healer", 11, 1000, [](TBX_Fight&, Tgk_Role&) { RoleClass(3); }, 3, false,
       {"只有攻击型,防御型角色可以使用"}},
      {"kind 11 special attack without inner force", 11, 1000,
       [](TBX_Fight& f, Tgk_Role&) { RoleClass(1); f.Own().InnerForce = 0; }, 3, false, {"内力不足,无法使用"}},
      {"kind 11 special attack of an attacker", 11, 1000, [](TBX_Fight&, Tgk_Role&) { RoleClass(1); }, 3, true, {}},
      {"kind 11 hidden weapon of an attacker", 11, 1000, [](TBX_Fight&, Tgk_Role&) { RoleClass(2); }, 4, false,
       {"只有暗器型角色可以使用"}},
      {"kind 11 healing of an attacker", 11, 1000, [](TBX_Fight&, Tgk_Role&) { RoleClass(5); }, 6, false,
       {"只有医疗型角色可以使用"}},
      {"kind 11 healer with an empty list", 11, 1000, [](TBX_Fight& f, Tgk_Role&) { RoleClass(6); f.Tables[6].EntryCount = 0; },
       6, true, {}},
      {"kind 13 inner force below 10", 13, 1000, [](TBX_Fight& f, Tgk_Role&) { RoleClass(1); f.Own().InnerForce = 9; }, 3,
       false, {"内力不足,无法使用"}},
      {"kind 13 inner force 10", 13, 1000, [](TBX_Fight& f, Tgk_Role&) { RoleClass(1); f.Own().InnerForce = 10; }, 3, true, {}},
      {"battle 211400 attack", 14, 211400, none, 2, false, {}},
      {"battle 211400 move", 14, 211400, none, 1, true, {}},
      {"battle 211400 move while locked", 14, 211400, [](TBX_Fight&, Tgk_Role&) { BattleControlLock = 1; }, 1, false, {}},
      {"kind 23 hidden weapon", 23, 1000, none, 4, false, {}},
      {"kind 31 formation", 31, 1000, none, 16, false, {}},
      {"kind 31 attack", 31, 1000, none, 2, true, {}},
      {"siege over", 5, 1000, [](TBX_Fight& f, Tgk_Role&) { f.HolyBeastDestroyed = 1; }, 10, false,
       {"总坛攻防结束,胜败已定,无法使用此功能"}},
      {"siege over still defends", 5, 1000, [](TBX_Fight& f, Tgk_Role&) { f.HolyBeastDestroyed = 1; }, 7, true, {}},
      {"battle 9602 over", 3, 9602, [](TBX_Fight& f, Tgk_Role&) { f.HolyBeastDestroyed = 1; }, 27, false,
       {"总坛攻防结束,胜败已定,无法使用此功能"}},
      // commands
      {"poison jing below a thirteenth", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.EssenceMax = 1300; r.Essence = 99; }, 5, false,
       {"精或神不足,无法使用"}},
      {"poison jing at a thirteenth", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.EssenceMax = 1300; r.Essence = 100; }, 5, true,
       {}},
      {"poison shen 19", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.Spirit = 19; }, 5, false, {"精或神不足,无法使用"}},
      {"healing shen below a sixth", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.SpiritMax = 600; r.Spirit = 99; }, 6, false,
       {"精或神不足,无法使用"}},
      {"healing shen at a sixth", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.SpiritMax = 600; r.Spirit = 100; }, 6, true, {}},
      {"dodge with the tally in a siege", 5, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().HoldsTally = 1; }, 8, false,
       {"持有虎符无法闪躲"}},
      {"dodge with the tally elsewhere", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().HoldsTally = 1; }, 8, true, {}},
      {"automatic in kind 5", 5, 1000, none, 11, false, {"无法于总坛内使用自动功能"}},
      {"automatic in kind 11", 11, 1000, [](TBX_Fight&, Tgk_Role&) { RoleClass(1); }, 11, false,
       {"无法于NPC比武大会中使用自动功能"}},
      {"automatic in kind 13", 13, 1000, [](TBX_Fight&, Tgk_Role&) { RoleClass(1); }, 11, false, {"无法于此战役中使用自动功能"}},
      {"automatic elsewhere", 3, 1000, none, 11, true, {}},
      {"formation already laid", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Tables[16].EntryCount = 2; f.Tables[16].Entries[2].ArtId = 50; f.Own().DeployArt = 5001; },
       16, false, {"布阵己经完成"}},
      {"formation of the first entry is no match", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Tables[16].EntryCount = 2; f.Tables[16].Entries[1].ArtId = 50; f.Own().DeployArt = 5001; },
       16, true, {}},
      {"formation laid by a camp mate", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) {
         f.DeployRefresh = 1;
         // The camp mate needs all of these marks: the slot in use, the own camp, a laid art, and
         // a high-water mark of 2 so that slot 1 is within reach.
         f.People[1].InUse = 1;
         f.People[1].Camp = 1;
         f.People[1].DeployArt = 301;
         f.PeopleHighWater = 2;
       },
       16, false, {"此阵营己经有人布阵"}},
      {"formation laid by a foe", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) {
         f.DeployRefresh = 1;
         f.People[1].InUse = 1;
         // The only difference from the row before is camp 2, and that is enough to allow the own
         // formation.
         f.People[1].Camp = 2;
         f.People[1].DeployArt = 301;
         f.PeopleHighWater = 2;
       },
       16, true, {}},
      {"the wide button", 3, 1000, none, 26, false, {}},
      {"effect of command 33 running", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.EffectRunning[3] = 1; }, 33, false,
       {"功效尚未结束无法使用"}},
      {"effect of command 32 done", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.EffectRunning[3] = 1; }, 32, true, {}},
      // inner force and empty lists
      {"special attack without inner force", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.InnerForce = 0; }, 3, false,
       {"内力不足,无法使用"}},
      {"jump with inner force 5", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.InnerForce = 5; }, 18, true, {}},
      {"empty special attack list", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[3].EntryCount = 0; }, 3, false,
       {"尚未勾选武功或手上武器不符"}},
      {"empty list beats no inner force", 3, 1000,
       [](TBX_Fight& f, Tgk_Role& r) { f.Tables[4].EntryCount = 0; r.InnerForce = 0; }, 4, false, {"尚未勾选暗器武功"}},
      {"empty poison list", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[5].EntryCount = 0; }, 5, false,
       {"尚未学会或未勾选毒术"}},
      {"empty formation list", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[16].EntryCount = 0; }, 16, false,
       {"尚未学会或未勾选阵法"}},
      {"empty inner art list", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[17].EntryCount = 0; }, 17, false,
       {"尚未学会或未勾选内功"}},
      {"empty sealing list", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[19].EntryCount = 0; }, 19, false,
       {"尚未勾选武功或手上武器不符"}},
      {"sect fight empty special attack list", 10, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[3].EntryCount = 0; }, 3, false,
       {"尚未勾选武功或手上武器不符,门派比武须用限用武功"}},
      {"sect fight empty formation list", 10, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[16].EntryCount = 0; }, 16, false,
       {"尚未学会或未勾选阵法"}},
      // notices dropped again
      {"musket drops the empty special attack list", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Tables[3].EntryCount = 0; f.Own().WeaponItemId = 14905; }, 3, true, {}},
      {"musket does not drop the empty poison list", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Tables[5].EntryCount = 0; f.Own().WeaponItemId = 14905; }, 5, false,
       {"尚未学会或未勾选毒术"}},
      {"no ultimate art known drops the empty list", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[27].EntryCount = 0; }, 27,
       true, {}},
      {"an ultimate art known keeps the empty list", 3, 1000,
       [](TBX_Fight& f, Tgk_Role& r) {
         // The list is empty but an ultimate art is known, so the notice stays. In the row before
         // no such art is known and the empty list is forgiven.
         f.Tables[27].EntryCount = 0;
         r.MartialArts[0] = MartialArtSlot{1, 10, 0, 5501};
         r.MartialArtCount = 1;
       },
       27, false, {"尚未勾选武功或手上武器不符"}},
      {"kind 15 drops the empty hidden weapon list", 15, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Tables[4].EntryCount = 0; }, 4,
       true, {}},
      // states
      {"coma", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[9] = 1; }, 2, false, {"昏迷状态下无法使用"}},
      {"confusion", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[10] = 1; }, 2, false, {"混乱状态下无法使用"}},
      {"paralysis before coma", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; f.Own().StatusValues[9] = 1; }, 2, false,
       {"麻痹状态下无法使用"}},
      {"coma with haste is silent", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[9] = 1; OwnHaste.On = 1; }, 2,
       false, {}},
      {"paralysis on the equipment panel stays pending", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; f.Own().StatusValues[23] = 151; }, 12, false,
       {"麻痹状态下无法使用"}},
      {"internal injury at rest", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[2] = 1; }, 9, false,
       {"内伤状态无法使用"}},
      {"internal injury attacks", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[2] = 1; }, 2, true, {}},
      {"qi deviation inner art", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[4] = 1; }, 17, false,
       {"走火入魔状态无法使用"}},
      {"sealed acupoints tame", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[6] = 1; }, 20, false,
       {"封穴状态下无法使用"}},
      {"sealed acupoints move", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[6] = 1; }, 1, true, {}},
      {"fracture of 150", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[23] = 150; }, 2, true, {}},
      {"fracture does not stop poison", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[23] = 200; }, 5, true, {}},
      {"paralysis stays pending on the automatic command, haste or not", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Own().StatusValues[3] = 1; f.Own().StatusValues[2] = 1; OwnHaste.On = 1; }, 11, false,
       {"麻痹状态下无法使用"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Ready(c.kind, c.number);
    // The callback runs after Ready, so it can spoil a single value of an otherwise allowed
    // command.
    c.set(f, role);
    // CanUseCommand takes no command argument; it judges the one already stored as the prepared
    // mode.
    f.CommandState.OwnActionMode() = static_cast<uint8_t>(c.cmd);
    EXPECT_EQ(CanUseCommand(f), c.allowed);
    // The whole list is compared, so a refusal that gave a second notice, or the right notices in
    // another order, would fail as well.
    EXPECT_EQ(NoticeTexts(), c.notices);
    EXPECT_EQ(f.LockstepToggle, 0);
    // These values are not part of the fight record, so they are put back by hand before the next
    // row; the destructor would do it only once, after the last row.
    OwnHaste = {};
    BattleControlLock = 0;
    FamousFightRoleTable.clear();
    RoleBattleTable.clear();
    role.MartialArtCount = 0;
    screen.EndBattle();
  }
}

// Battle kind 26's peace command tells the event how far it got (1, 2, then
// back to 0) and is never carried out.
TEST_F(CommandCheckCasesTest, ThePeaceCommandOfKind26CountsTheEventOnAndIsRefused) {
  struct Case {
    int32_t value;
    uint8_t sent;
  };
  // The stored value is advanced and the new step is sent: 0 sends 1, 1 sends 2, and 2 wraps round
  // to 0.
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
    SCOPED_TRACE(c.value);
    TBX_Fight& f = Ready(26);
    Kind26EventValue = c.value;
    Drain();
    f.CommandState.OwnActionMode() = 34;
    EXPECT_FALSE(CanUseCommand(f));
    // Adding a char appends exactly one byte even when it is 0, so the third case expects a
    // message of three bytes that ends in a zero byte.
    EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x31\x97", 2) + static_cast<char>(c.sent)});
    EXPECT_TRUE(NoticeTexts().empty());
    screen.EndBattle();
  }
}


// ---- issuing commands ------------------------------------------------------------------

class CommandIssueCasesTest : public CommandCheckCasesTest {
 protected:
  // Runs before the base destructors, which clear the battle tables and the registered items; here
  // only the state that issuing commands adds is undone.
  ~CommandIssueCasesTest() override {
    OwnRoleBattle = {};
    role.LightBodyArt = 0;
    Wield(0);
  }
  TBX_Fight& Acting(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Ready(kind, number);
    // A command is carried out only by a fighter that is ready and standing on its cell, so both
    // flags are raised on top of what Ready prepares.
    f.Own().CommandReady = 1;
    f.Own().Arrived = 1;
    f.Own().CharId = f.Own().Number = kOwnId;
    // Empties the queue at the end of the set-up, so a test sees only the messages of its own
    // command.
    Drain();
    return f;
  }
  // The queued messages; a battle command (expected as its type byte alone)
  // is compared by its type, a raw message whole.
  std::vector<std::string> SentHeads(const std::vector<std::string>& expected) {
    // With one byte expected, for example 222, a longer message of that type is cut to its first
    // byte, while an expected 0x31 0x73 0x02 is compared in full. Messages beyond the expected
    // ones stay in the list, so a surplus message still fails the comparison.
    std::vector<std::string> out = Drain();
    for (size_t i = 0; i < out.size() && i < expected.size(); ++i)
      if (expected[i].size() == 1 && !out[i].empty()) out[i].resize(1);
    return out;
  }
  void Issue(TBX_Fight& f, int32_t cmd, bool show = true) {
    // A choice made in the menu goes into ChosenCommand. The prepared mode, which the check tests
    // set directly, is filled by IssueBattleCommand itself.
    f.CommandState.ChosenCommand = static_cast<uint8_t>(cmd);
    IssueBattleCommand(f, show);
  }
};

TEST_F(CommandIssueCasesTest, CommandsThatActAtOnce) {
  using Set = std::function<void(TBX_Fight&, Tgk_Role&)>;
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t number;
    Set set;
    int32_t cmd;
    bool show;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  const std::string act(1, static_cast<char>(222));
  const std::string flee(1, static_cast<char>(249));
  const Set none = [](TBX_Fight&, Tgk_Role&) {};
  // Each row gives the bytes sent and the notices shown. An accepted command sends something and
  // shows nothing; most refusals do the reverse. The same rest on the arena map appears twice:
  // with show set it explains the refusal, and as a repetition it stays silent.
  const std::vector<Case> cases = {
      {"a gathering sect skill holds every command", 3, 1000, [](TBX_Fight& f, Tgk_Role&) { f.Own().SectSkillCharging = 1; }, 7,
       true, {}, {"门技集气状态中.."}},
      {"full sect skill points end the gathering", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) { f.Own().SectSkillCharging = 1; f.Own().SectSkillPoints = 50; }, 7, true, {act}, {}},
      {"kind 19 ignores the panel commands", 19, 1000, none, 30, true, {}, {}},
      {"rest in the role fights ignores jing", 11, 1000, [](TBX_Fight&, Tgk_Role& r) { RoleClass(1); r.Essence = 1; }, 9, true,
       {act}, {}},
      {"rest with a fifth of jing", 3, 1000, [](TBX_Fight&, Tgk_Role& r) { r.Essence = 20; }, 9, true, {act}, {}},
      {"rest on the arena map", 12, 100,
       [](TBX_Fight& f, Tgk_Role&) {
         // Kind 12 alone does not forbid the rest; the case also sets view mode 3 and map 2807.
         f.ViewMode = 3;
         GameScene->MapNumber = 2807;
       },
       9, true, {}, {"生死擂台无法休息"}},
      {"rest on the arena map by repetition", 12, 100,
       [](TBX_Fight& f, Tgk_Role&) {
         f.ViewMode = 3;
         GameScene->MapNumber = 2807;
       },
       9, false, {}, {}},
      {"flee as a robber with the goods", 3, 1000,
       [](TBX_Fight& f, Tgk_Role&) {
         f.RobberyMark = 1;
         // The cell is a valid flee point, so the refusal can only come from the robber carrying
         // the goods.
         f.Walk(10, 10).FleePoint = 1;
         InventoryPage& p = OwnRole->Pages[0];
         // Length is raised inside the index and Count separately, which keeps the two equal, as
         // the Carry helper does.
         p.Entries[p.Length++] = InventoryEntry{51323, 1, 3, 1, 0, 0};
         ++p.Count;
       },
       10, true, {}, {"你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!"}},
      {"flee with the tenth worn item", 3, 1000, [](TBX_Fight&, Tgk_Role&) { OwnRoleBattle.TenthWornItem = 26029; }, 10, true,
       {flee}, {}},
      {"flee with a light body of level 20", 3, 1000,
       [](TBX_Fight&, Tgk_Role& r) {
         // Level 20 of the worn light body art lets the fighter flee from a cell that is no flee
         // point. Level 19 in the next row falls back to the cell and is refused.
         r.MartialArts[0] = MartialArtSlot{1, 20, 0, 2001};
         r.MartialArtCount = 1;
         r.LightBodyArt = 2001;
       },
       10, true, {flee}, {}},
      {"flee with a light body of level 19", 3, 1000,
       [](TBX_Fight&, Tgk_Role& r) {
         r.MartialArts[0] = MartialArtSlot{1, 19, 0, 2001};
         r.MartialArtCount = 1;
         r.LightBodyArt = 2001;
       },
       10, true, {}, {"此处非逃离点"}},
      {"kind 13 second flee cell", 13, 100,
       [](TBX_Fight& f, Tgk_Role&) {
         RoleClass(1);
         // Cell (26, 20) is one of the flee cells of kind 13, whose flight goes out as the raw
         // message 0x9B 0x1B and not as command 249.
         f.Own().Row = 26;
         f.Own().Column = 20;
       },
       10, true, {std::string("\x9B\x1B", 2)}, {}},
      {"battle 9601 flees by the flee cells", 13, 9601,
       [](TBX_Fight& f, Tgk_Role&) {
         RoleClass(1);
         // Battle 9601 is also kind 13 but follows the ordinary flee points, so the plain flee
         // command is expected.
         f.Walk(10, 10).FleePoint = 1;
       },
       10, true, {flee}, {}},
      {"attribute weapon of a class", 3, 1000, [](TBX_Fight&, Tgk_Role&) { OwnRole->WornSlots[5].ItemId = 13107; }, 31, true,
       {std::string("\x31\x73\x02", 3)}, {}},
      {"attribute weapon 15904", 3, 1000, [](TBX_Fight&, Tgk_Role&) { OwnRole->WornSlots[5].ItemId = 15904; }, 33, true,
       {std::string("\x31\x37\x04", 3)}, {}},
      {"no attribute weapon", 3, 1000, [](TBX_Fight&, Tgk_Role&) { OwnRole->WornSlots[5].ItemId = 13110; }, 30, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role.Pages[0] = InventoryPage{};
    TBX_Fight& f = Acting(c.kind, c.number);
    c.set(f, role);
    Issue(f, c.cmd, c.show);
    EXPECT_EQ(SentHeads(c.sent), c.sent);
    EXPECT_EQ(NoticeTexts(), c.notices);
    // The callbacks change tables, arts and the worn weapon, all of which outlive the fight, so
    // each row ends by restoring them.
    FamousFightRoleTable.clear();
    RoleBattleTable.clear();
    OwnRoleBattle = {};
    role.MartialArtCount = 0;
    role.LightBodyArt = 0;
    Wield(0);
    screen.EndBattle();
  }
  role.Pages[0] = InventoryPage{};
}

TEST_F(CommandIssueCasesTest, TheAutomaticCommandSwitchesAutomaticActionOn) {
  TBX_Fight& f = Acting(3);
  Issue(f, 11);
  // The command number stays behind as the action result, in addition to the message 222 and the
  // notice.
  EXPECT_EQ(f.Own().ActionResult, 11);
  EXPECT_EQ(f.AutoActionOn, 1);
  EXPECT_EQ(SentTypes(), std::vector<int>{222});
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"自动功能开启"});
}

TEST_F(CommandIssueCasesTest, TheAttributeWeaponCommandsMarkTheirResult) {
  TBX_Fight& f = Acting(3);
  // The last byte of the message follows the weapon: 15901 sends 1, as 15904 sends 4 in the table
  // of commands above.
  Wield(15901);
  Issue(f, 30);
  EXPECT_EQ(f.Own().ActionResult, 30);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\x31\x37\x01", 3)});
}

TEST_F(CommandIssueCasesTest, ARefusedCommandDropsThePreparedCommandAndTheRepetition) {
  TBX_Fight& f = Acting(3);
  // A pending repetition and a running continuous action are set so that the refusal has something
  // to stop. Bleeding, status 8, is what forbids the rest.
  f.CommandState.RepeatPending = 1;
  f.ContinuousAction = 1;
  f.Own().StatusValues[8] = 1;
  Issue(f, 9);
  // The refusal, then the end of the continuous action.
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"流血状态无法使用", "取消连续动作"}));
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  EXPECT_EQ(f.CommandState.RepeatPending, 0);
  EXPECT_EQ(f.ContinuousAction, 0);
}

TEST_F(CommandIssueCasesTest, ThePlainAttackTakesTheWeaponsMoveAndTheSmallArea) {
  Item(30012, 2);
  Wield(30012);
  TBX_Fight& f = Acting(3);
  // A leftover second band from an earlier move; the plain attack has to clear it to 0.
  f.Own().StyleBase2 = 3;
  Issue(f, 2);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 2);
  // The weapon is of kind 2, and that kind's plain move is 800301.
  EXPECT_EQ(f.Own().MoveId, 800301);
  EXPECT_EQ(f.Own().StyleBase, 2);
  EXPECT_EQ(f.Own().StyleBase2, 0);
  EXPECT_EQ(f.CommandState.CommandMenuOpen, 0);
  EXPECT_TRUE(SentTypes().empty()) << "the attack waits for its target";
}

TEST_F(CommandIssueCasesTest, UltimateArtMovesByLevel) {
  struct Case {
    uint16_t art, level;
    int32_t low, high;
  };
  // An art has three groups of moves, chosen by level: below 180 the first, from 180 to 199 the
  // third, from 200 the second. For 5503 these are 01 to 05, 11 to 15 and 06 to 10; 5508 has three
  // moves in each group. The groups are not in the order of the levels.
  const std::vector<Case> cases = {
      {5503, 1, 550301, 550305},   {5503, 179, 550301, 550305}, {5503, 180, 550311, 550315}, {5503, 199, 550311, 550315},
      {5503, 200, 550306, 550310}, {5529, 250, 552906, 552910}, {5508, 100, 550801, 550803}, {5508, 190, 550807, 550809},
      {5508, 200, 550804, 550806},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.art << " level " << c.level);
    role.MartialArtCount = 0;
    Knows(c.art, c.level);
    TBX_Fight& f = Acting(3);
    f.Tables[27].EntryCount = 1;
    // List entries count from 1, so the single entry stands at index 1 and index 0 is not used.
    f.Tables[27].Entries[1].ArtId = c.art;
    Issue(f, 27);
    // The move is picked within its group, so only the bounds are checked and not one exact id.
    EXPECT_GE(f.Own().MoveId, c.low);
    EXPECT_LE(f.Own().MoveId, c.high);
    EXPECT_EQ(f.Own().MoveLevel, c.level);
    screen.EndBattle();
  }
}


// ---- the act on the pressed cell --------------------------------------------------------

TEST_F(CommandIssueCasesTest, TheActSetsTheFightersActionFromThePreparedCommand) {
  struct Case {
    int32_t mode, sub;
    uint8_t code, stage;
    bool aimAtOwnCell;
  };
  // The action code is usually the command number. Command 27 acts as 3, and 17 gives 170 plus the
  // sub choice, so sub 6 becomes 176. Only the plain attack starts at stage 2. The commands 3 and
  // 27 aim at the fighter's own cell (10, 10), while the second and area cells still take the
  // pressed one.
  const std::vector<Case> cases = {
      {2, 0, 2, 2, false}, {3, 0, 3, 1, true},  {27, 0, 3, 1, true},  {4, 0, 4, 1, false}, {5, 0, 5, 1, false},
      {6, 0, 6, 1, false}, {17, 1, 171, 1, false}, {17, 6, 176, 1, false}, {19, 0, 19, 1, false}, {20, 0, 20, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.mode << "/" << c.sub);
    TBX_Fight& f = Acting(3);
    Human& own = f.Own();
    // The old result and the prepared item are filled with values other than 0, so the zeros
    // checked below prove that they were cleared.
    own.ActionResult = 9;
    own.PreparedArtId = 20001;
    own.PreparedItemKind = 18;
    own.PreparedItemPlace = 3;
    own.PreparedItemCount = 2;
    f.CommandState.OwnActionMode() = static_cast<uint8_t>(c.mode);
    f.CommandState.OwnSubChoice() = static_cast<uint8_t>(c.sub);
    // The pressed cell has to carry a target mark, otherwise the press is no act. The hovered cell
    // names it, so both must agree.
    f.Cell(12, 13).TargetMark = 1;
    f.HoverRow = 12;
    f.HoverColumn = 13;
    f.PointerDown = 1;
    f.SelectMode = 0;
    PerformAct(f);
    EXPECT_EQ(own.ActionCode, c.code);
    EXPECT_EQ(own.ActionStage, c.stage);
    EXPECT_EQ(own.ActionResult, 0);
    EXPECT_EQ(own.AimRow, c.aimAtOwnCell ? 10 : 12);
    EXPECT_EQ(own.AimColumn, c.aimAtOwnCell ? 10 : 13);
    EXPECT_EQ(own.SecondRow, 12);
    EXPECT_EQ(own.SecondColumn, 13);
    EXPECT_EQ(own.AreaRow, 12);
    EXPECT_EQ(own.AreaColumn, 13);
    // The masked copy is the pressed cell XORed with a mask of the fight. It uses (12, 13) even
    // for the commands whose aim is the own cell.
    EXPECT_EQ(own.MaskedAimRow, static_cast<uint8_t>(12 ^ BattleRowMaskOf(f)));
    EXPECT_EQ(own.MaskedAimColumn, static_cast<uint8_t>(13 ^ BattleColumnMaskOf(f)));
    // The prepared id is handed over before its field is emptied; in the other order 0 would
    // arrive here.
    EXPECT_EQ(own.HealItemId, 20001);
    EXPECT_EQ(own.PreparedArtId, 0);
    EXPECT_EQ(own.PreparedItemKind, 0);
    EXPECT_EQ(own.PreparedItemPlace, 0);
    EXPECT_EQ(own.PreparedItemCount, 0);
    EXPECT_EQ(SentTypes(), std::vector<int>{215});
    screen.EndBattle();
  }
}

TEST_F(CommandIssueCasesTest, TheActNeedsAPressOrContinuousActionAndAClearHead) {
  struct Case {
    const char* name;
    uint8_t pointerDown, selectMode, continuous;
    int16_t confusion;
    bool acts;
  };
  // A left press is PointerDown with SelectMode 0. Continuous action replaces the press
  // completely, and confusion, status 10, stops an otherwise valid press.
  for (const Case& c : {Case{"left press", 1, 0, 0, 0, true}, Case{"right press", 1, 1, 0, 0, false},
                        Case{"no press", 0, 0, 0, 0, false}, Case{"continuous action", 0, 0, 1, 0, true},
                        Case{"confused", 1, 0, 0, 1, false}}) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Acting(3);
    f.CommandState.OwnActionMode() = 2;
    f.Cell(12, 13).TargetMark = 1;
    f.HoverRow = 12;
    f.HoverColumn = 13;
    f.PointerDown = c.pointerDown;
    f.SelectMode = c.selectMode;
    f.ContinuousAction = c.continuous;
    f.Own().StatusValues[10] = c.confusion;
    PerformAct(f);
    EXPECT_EQ(f.Own().ActionCode, c.acts ? 2 : 0);
    EXPECT_EQ(SentTypes(), c.acts ? std::vector<int>{215} : std::vector<int>{});
    screen.EndBattle();
  }
  // A confused fighter does not walk either.
  TBX_Fight& f = Acting(3);
  f.Own().StatusValues[10] = 1;
  // This time the cell carries a move mark and no target mark, so the same press would be a walk.
  f.Cell(11, 11).MoveMark = 1;
  f.HoverRow = f.HoverColumn = 11;
  f.PointerDown = 1;
  PerformAct(f);
  EXPECT_TRUE(SentTypes().empty());
}

TEST_F(CommandIssueCasesTest, AMoveMarkOnTheOwnCellSendsNoMove) {
  TBX_Fight& f = Acting(3);
  // The fighter already stands on (10, 10): the mark is valid, but a move to it has no distance
  // and must send nothing.
  f.Cell(10, 10).MoveMark = 1;
  f.HoverRow = f.HoverColumn = 10;
  f.PointerDown = 1;
  PerformAct(f);
  EXPECT_TRUE(SentTypes().empty());
  f.Cell(11, 10).MoveMark = 1;
  // The press is still held from before, so changing only the hovered row is enough for the second
  // call to send the move, message 211.
  f.HoverRow = 11;
  PerformAct(f);
  EXPECT_EQ(SentTypes(), std::vector<int>{211});
  EXPECT_EQ(f.MoveRequested, 1);
}

TEST_F(CommandIssueCasesTest, TheMasksOfTheAimedCellDependOnTheFight) {
  std::vector<std::pair<int, int>> masked;
  for (uint32_t seed : {777u, 1234567u}) {
    TBX_Fight& f = Acting(3);
    // The seed has to be set before the act because the masks are taken from it. The aimed cell is
    // the same in both rounds, so only the seed can make the pairs differ.
    f.FightSeed = seed;
    f.CommandState.OwnActionMode() = 2;
    f.Cell(12, 13).TargetMark = 1;
    f.HoverRow = 12;
    f.HoverColumn = 13;
    f.PointerDown = 1;
    PerformAct(f);
    masked.emplace_back(f.Own().MaskedAimRow, f.Own().MaskedAimColumn);
    screen.EndBattle();
  }
  EXPECT_NE(masked[0], masked[1]);
}

TEST_F(CommandIssueCasesTest, DroppingTheSelectionTellsThePanelUnlessWatching) {
  // View mode 6 is a watcher. The selection is dropped in both modes; only the mark that redraws
  // the panel depends on it.
  for (const uint8_t viewMode : {uint8_t{0}, uint8_t{6}}) {
    SCOPED_TRACE(int(viewMode));
    TBX_Fight& f = Acting(3);
    f.ViewMode = viewMode;
    f.PanelDirty = 0;
    f.TargetItemId = 58031;
    f.CommandState.OwnActionMode() = 5;
    f.CommandState.CommandMenuLevel = 2;
    role.BattleSelectionPending = 1;
    CancelBattleSelection(f);
    EXPECT_EQ(f.PanelDirty, viewMode == 6 ? 0 : 1);
    EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
    EXPECT_EQ(f.CommandState.CommandMenuLevel, 0);
    EXPECT_EQ(f.TargetItemId, 0);
    EXPECT_EQ(role.BattleSelectionPending, 0);
    screen.EndBattle();
  }
}

TEST_F(CommandIssueCasesTest, TheReleaseAsksForAJudgementOutsideTheHeadquartersKinds) {
  for (int kind : {3, 4, 5, 7, 11, 13, 15, 19}) {
    SCOPED_TRACE(kind);
    TBX_Fight& f = Acting(static_cast<uint8_t>(kind));
    f.PointerDown = 1;
    f.JudgeRequest = 0;
    EndPointerPress(f);
    EXPECT_EQ(f.PointerDown, 0);
    const bool quiet = kind == 5 || kind == 7 || kind == 11 || kind == 13 || kind == 15;
    // The kinds 5, 7, 11, 13 and 15 are not judged on release. Kind 19 is not among them and does
    // ask here.
    EXPECT_EQ(f.JudgeRequest, quiet ? 0 : 1);
    screen.EndBattle();
  }
}

TEST_F(CommandIssueCasesTest, FriendlyCommandsAreHealingAndTheFirstInnerArts) {
  TBX_Fight& f = Acting(3);
  struct Case {
    uint8_t mode, sub;
    bool friendly;
  };
  // Healing is friendly whatever the sub choice. For command 17 it holds for the choices 1 to 3,
  // with 0 and 4 tested as the neighbours outside.
  for (const Case& c : {Case{6, 0, true}, Case{17, 1, true}, Case{17, 3, true}, Case{17, 0, false}, Case{17, 4, false},
                        Case{2, 1, false}, Case{5, 0, false}}) {
    f.CommandState.OwnActionMode() = c.mode;
    f.CommandState.OwnSubChoice() = c.sub;
    EXPECT_EQ(IsFriendlyMode(f), c.friendly) << int(c.mode) << "/" << int(c.sub);
  }
}

TEST_F(CommandIssueCasesTest, ItemsPointedAtATargetByTheirKind) {
  Item(58029, 5);
  Item(20021, 32);
  Item(20022, 19);
  struct Case {
    uint16_t item;
    uint8_t mode;
    int32_t moveId;
    int32_t targetItem;
  };
  // The kind decides the command: 19 becomes healing, mode 6 with move 801001, while 5 and 32
  // become mode 5 with move 800901. Only item 58029 is also remembered as the target item; 20021
  // uses the same command without it.
  for (const Case& c : {Case{58029, 5, 800901, 58029}, Case{20021, 5, 800901, 0}, Case{20022, 6, 801001, 0}}) {
    SCOPED_TRACE(c.item);
    TBX_Fight& f = Acting(3);
    f.Own().Gauge = 35;
    f.CommandState.CommandMenuOpen = 1;
    UseItemOnTarget(f, c.item, 6, 1);
    EXPECT_EQ(f.CommandState.OwnActionMode(), c.mode);
    EXPECT_EQ(f.Own().MoveId, c.moveId);
    EXPECT_EQ(f.TargetItemId, c.targetItem);
    EXPECT_EQ(f.Own().PreparedItemCount, 1);
    EXPECT_EQ(f.Own().PreparedItemSlot, 1);
    EXPECT_EQ(f.CommandState.CommandMenuOpen, 0);
    // Only a lower bound is checked here, since the band itself is covered by the tests of the
    // move style.
    EXPECT_GE(f.Own().StyleBase, 2);
    screen.EndBattle();
  }
}


// ---- the logic step's counts and index --------------------------------------------------

TEST_F(BattleRecordCasesTest, ALoneFighterIsTheOnlyPersonOfItsCampGroupWithNoOtherGroup) {
  struct Case {
    uint8_t own, c1, c2, high;
    bool sole;
  };
  // The camps from 3 upwards share one count, so camp 7 with a high count of 1 is alone. In each
  // row the fighter's own group must count exactly 1 and the other two groups 0.
  const std::vector<Case> cases = {
      {1, 1, 0, 0, true},  {1, 2, 0, 0, false}, {1, 1, 1, 0, false}, {1, 1, 0, 1, false}, {2, 0, 1, 0, true},
      {2, 1, 1, 0, false}, {3, 0, 0, 1, true},  {7, 0, 0, 1, true},  {3, 1, 0, 1, false}, {3, 0, 0, 2, false},
  };
  TBX_Fight& f = Start(3);
  for (const Case& c : cases) {
    f.Own().Camp = c.own;
    f.CampPeople1 = c.c1;
    f.CampPeople2 = c.c2;
    f.CampPeopleHigh = c.high;
    EXPECT_EQ(f.IsSoleCampFighter(), c.sole) << int(c.own) << ": " << int(c.c1) << "/" << int(c.c2) << "/" << int(c.high);
  }
}

TEST_F(BattleRecordCasesTest, StandingCountsByCampWatchersAndRuleMode) {
  // The own fighter is put into camp 4, so that it falls into the group of high camps and the
  // camps 1 and 2 hold only the fighters added below.
  TBX_Fight& f = Start(3, 1000, 4);
  Person(1, 501, 1);
  Person(2, 502, 2).NotDrawn = 1;  // a watcher is not counted
  // NotDrawn 2 still counts as standing; only the value 1 marks a watcher.
  Person(3, 503, 2).NotDrawn = 2;
  Person(4, 504, 5);
  Person(5, 505, 4).Down = 1;
  Npc(0, 300, 2).Life = 1;
  Npc(1, 301, 6);
  // The fighters were added after the start, so the index is rebuilt before they are counted.
  f.RebuildFighterIndex();
  TBX_Fight::Standing st;
  ASSERT_TRUE(f.CountStanding(st));
  EXPECT_EQ(st.C1, 1);
  EXPECT_EQ(st.C2, 2);
  EXPECT_EQ(st.OwnHigh, 1) << "the own fighter; its fallen camp mate is not standing";
  // These are the person of camp 5 and the NPC of camp 6: high camps other than the fighter's own.
  EXPECT_EQ(st.Other, 2);
  // Rule mode 1 counts by life above 1: the fallen mate with life stands,
  // the NPC at life 1 does not.
  f.LoseRules.Raw[16] = 1;
  TBX_Fight::Standing byLife;
  ASSERT_TRUE(f.CountStanding(byLife));
  EXPECT_EQ(byLife.C2, 1);
  EXPECT_EQ(byLife.OwnHigh, 2);
  for (int kind : {5, 7, 11, 13, 15}) {
    f.BattleKind = static_cast<uint8_t>(kind);
    // The nines show that a refused count leaves the caller's structure as it was.
    TBX_Fight::Standing untouched{9, 9, 9, 9};
    EXPECT_FALSE(f.CountStanding(untouched)) << kind;
    EXPECT_EQ(untouched.C1, 9) << kind;
    EXPECT_EQ(untouched.Other, 9) << kind;
  }
}

TEST_F(BattleRecordCasesTest, TheFighterIndexIsThePeopleThenTheNpcsAndLeavesTheRestAlone) {
  TBX_Fight& f = Start(3);
  Person(2, 502, 2);
  Npc(0, 300, 2);
  Npc(1, 301, 2).Life = 77;
  f.DrawTable[5].CharId = 12345;
  f.DrawTable[5].ListKind = 9;
  f.RebuildFighterIndex();
  // The highest person in use is slot 2, so three entries belong to people, the free slot 1
  // included. NPC slot n therefore stands at entry 3 + n, as the entries 3 and 4 confirm.
  ASSERT_EQ(f.PeopleHighWater, 3);
  EXPECT_EQ(f.DrawTable[0].CharId, kOwnId);
  EXPECT_EQ(f.DrawTable[0].ListKind, 1);
  EXPECT_EQ(f.DrawTable[1].InUse, 0);
  EXPECT_EQ(f.DrawTable[1].ListKind, 1);
  EXPECT_EQ(f.DrawTable[2].CharId, 502);
  EXPECT_EQ(f.DrawTable[3].CharId, f.Npcs[0].CharId);
  EXPECT_EQ(f.DrawTable[3].ListKind, 2);
  EXPECT_EQ(f.DrawTable[4].Life, 77);
  EXPECT_EQ(f.DrawTable[4].ListKind, 2);
  EXPECT_EQ(f.DrawTable[5].CharId, 12345) << "entries behind the index stay";
  EXPECT_EQ(f.DrawTable[5].ListKind, 9);
  EXPECT_EQ(f.People[0].ListKind, 0) << "the tables themselves are not marked";
}

TEST_F(BattleRecordCasesTest, OnlyAJoiningFoeDropsAPendingResult) {
  TBX_Fight& f = Start(3);
  struct Case {
    uint16_t code;
    uint8_t camp;
    uint16_t after;
  };
  // The own camp is 1, so a joining friend keeps result 22 and a joining camp 2 or 3 removes it.
  // The last row has no result to drop, and then the clock must keep running too.
  for (const Case& c : {Case{22, 1, 22}, Case{22, 2, 0}, Case{11, 3, 0}, Case{0, 2, 0}}) {
    f.ResultCode = c.code;
    f.PrevResultCode = static_cast<uint8_t>(c.code);
    f.WaitClock.Restart();
    // Five seconds are let pass so that a restarted clock, at 0, differs from an untouched one, at
    // 5000.
    clock.Advance(5000);
    f.ResetWaitState(c.camp);
    EXPECT_EQ(f.ResultCode, c.after) << c.code << " camp " << int(c.camp);
    if (c.code != 0 && c.after == 0) {
      EXPECT_EQ(f.PrevResultCode, 0);
      EXPECT_EQ(f.WaitClock.ElapsedMs(), 0u) << "the wait starts again";
    } else {
      EXPECT_EQ(f.WaitClock.ElapsedMs(), 5000u);
    }
  }
}

TEST_F(BattleRecordCasesTest, TheValueTimerShowsNoDamageOfAFallenFighterAndSkipsFreeSlots) {
  TBX_Fight& f = Start(3);
  Human& own = f.Own();
  // The fighter is down while a damage value is still waiting to be shown; the step has to clear
  // the value and still move the timer on from 1 to 2.
  own.Down = 1;
  own.LifeChanged = 1;
  own.LastDamage = 40;
  own.ShownValue[0] = 7;
  // Slot 9 is not in use but has running timers, as a fighter that has left might leave behind.
  Human& free = f.People[9];
  free.LifeChanged = 1;
  free.HitTextOn = 1;
  f.StepEffectTimers();
  EXPECT_EQ(own.ShownValue[0], 0);
  EXPECT_EQ(own.LastDamage, 0);
  EXPECT_EQ(own.LifeChanged, 2);
  EXPECT_EQ(free.LifeChanged, 1) << "a slot not in use keeps its timers";
  EXPECT_EQ(free.HitTextOn, 1);
}


// ---- NPC fighters: the jump arc and the knock-out ---------------------------------------

TEST_F(BattleRecordCasesTest, TheJumpArcRisesWithTheMiddleOfTheMoveAndStaysAboveMinusTen) {
  struct Case {
    int32_t dx, dy, distance;
    uint8_t jumping;
    int32_t remaining, height;
  };
  // The remaining length is the straight distance to the destination: 30 and 40 give 50. A length
  // of 500 is past the limit of 255, and kind 1 then gets 130, the same height as at the landing
  // point with 0 remaining. The last row shows the lower bound: kind 2 is held at -10.
  const std::vector<Case> cases = {
      {30, 40, 100, 1, 50, 194}, {30, 40, 100, 2, 50, 153},   {0, 0, 100, 1, 0, 130},      {0, 0, 100, 2, 0, 150},
      {0, 75, 300, 1, 75, 214},  {0, 75, 300, 2, 75, 70},     {300, 400, 1000, 1, 500, 130},  // beyond 255: no arc
      {90, 120, 300, 2, 150, -10},
  };
  TBX_Fight& f = Start(3);
  Human& n = Npc(0, 9002, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " of " << c.distance << " kind " << int(c.jumping));
    n.PosX = 100;
    n.PosY = 100;
    n.DestX = 100 + c.dx;
    n.DestY = 100 + c.dy;
    n.MoveDistance = c.distance;
    n.Jumping = c.jumping;
    UpdateJumpArc(f, 2, 0);
    EXPECT_EQ(n.RemainingLength, c.remaining);
    EXPECT_EQ(n.JumpHeight, c.height);
  }
  // A walk has no arc.
  n.Jumping = 0;
  // 33 and 44 are markers that a fighter without a jump must keep.
  n.JumpHeight = 33;
  n.RemainingLength = 44;
  UpdateJumpArc(f, 2, 0);
  EXPECT_EQ(n.JumpHeight, 33);
  EXPECT_EQ(n.RemainingLength, 44);
  // People jump the same way.
  f.Own().Jumping = 1;
  f.Own().PosX = f.Own().PosY = 0;
  f.Own().DestX = 30;
  f.Own().DestY = 40;
  f.Own().MoveDistance = 100;
  // Table 1 is people and table 2 is NPCs. The same numbers as in the first row have to give the
  // same height of 194.
  UpdateJumpArc(f, 1, 0);
  EXPECT_EQ(f.Own().JumpHeight, 194);
}

class KnockOutCasesTest : public BattleRecordCasesTest {
 protected:
  TBX_Fight& Open(uint8_t kind, int32_t number = 1000) {
    TBX_Fight& f = Start(kind, number);
    // Unlike Ready, this prepares only the ground: 31 by 31 walkable cells with the own fighter on
    // (10, 10). Lists, jing and inner force keep what Start gives them.
    for (int32_t r = 0; r <= 30; ++r)
      for (int32_t c = 0; c <= 30; ++c) f.Walk(r, c).Walkable = 1;
    f.GridExtent = 30;
    f.Own().Row = f.Own().Column = 10;
    return f;
  }
};

TEST_F(KnockOutCasesTest, AFallenPersonLeavesItsCellItsMenuAndItsBodyguard) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  Human& guard = Npc(3, 38179, 1);
  guard.OwnerId = kOwnId;
  // The link holds an NPC slot, here 3, and the guard names its owner by id in return.
  own.LinkedSlot = 3;
  // The cells have to be occupied first, otherwise the zeros checked further down would prove
  // nothing. Size 0 covers the cell and its four direct neighbours.
  MarkFootprint(f, 1, 10, 10, 1, 0);
  // A life below zero must end as exactly 0 and not stay negative.
  own.Life = -5;
  own.ActionCode = 2;
  own.Gauge = 35;
  own.Hurt = 4;
  own.EffectFrameF = 3;
  own.EffectValueF2 = 8;
  own.EffectFrameG = 2;
  own.EffectValueG = 9;
  f.CommandState.OwnActionMode() = 4;
  f.CommandState.CommandMenuLevel = 2;
  f.CommandState.CommandMenuOpen = 1;
  KnockOutFighter(f, 0, 1);
  EXPECT_EQ(own.Down, 1);
  EXPECT_EQ(own.Life, 0);
  EXPECT_EQ(own.ActionCode, 0);
  EXPECT_EQ(own.Gauge, 0);
  EXPECT_EQ(own.Hurt, 0);
  EXPECT_EQ(own.EffectFrameF, 0);
  EXPECT_EQ(own.EffectValueF2, 0);
  EXPECT_EQ(own.EffectFrameG, 0);
  EXPECT_EQ(own.EffectValueG, 0);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  EXPECT_EQ(f.CommandState.CommandMenuLevel, 0);
  EXPECT_EQ(f.CommandState.CommandMenuOpen, 0);
  for (auto [r, c] : {std::pair{10, 10}, std::pair{9, 10}, std::pair{11, 10}, std::pair{10, 9}, std::pair{10, 11}})
    EXPECT_EQ(f.Occupancy(r, c, 1), 0) << r << "," << c;
  EXPECT_EQ(guard.Life, 0) << "the bodyguard falls with its owner";
  // The guard only loses its life here. Its own fall, with the cells and marks to clear, follows
  // when it is knocked out in turn.
  EXPECT_EQ(guard.Down, 0) << "at its own knock-out";
  EXPECT_EQ(f.JudgeNow, 1);
  EXPECT_EQ(f.OwnMoved, 1);
  EXPECT_EQ(f.CampsChanged, 1);
  EXPECT_EQ(f.JudgeRequest, 1);
  // Another person's fall leaves the own menu alone.
  Human& other = Person(4, 504, 2);
  other.Life = 0;
  // The menu is opened again because the own fall closed it; the fall of person 4 has to leave it
  // open.
  f.CommandState.CommandMenuOpen = 1;
  KnockOutFighter(f, 4, 1);
  EXPECT_EQ(other.Down, 1);
  EXPECT_EQ(f.CommandState.CommandMenuOpen, 1);
}

TEST_F(KnockOutCasesTest, OnlyAFighterInUseWithNoLifeLeftFalls) {
  TBX_Fight& f = Open(3);
  struct Case {
    uint8_t inUse;
    int32_t life;
    bool falls;
  };
  // Life 1 still stands, and an unused slot with life 0 does not fall, because an empty slot looks
  // just like that.
  for (const Case& c : {Case{1, 1, false}, Case{0, 0, false}, Case{1, 0, true}, Case{1, -30, true}}) {
    for (int table : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "table " << table << " in use " << int(c.inUse) << " life " << c.life);
      Human& h = table == 1 ? f.People[5] : f.Npcs[5];
      // A fresh record removes the Down mark and the life of the case before.
      h = Human{};
      h.InUse = c.inUse;
      h.Life = c.life;
      h.Row = h.Column = 20;
      KnockOutFighter(f, 5, table);
      EXPECT_EQ(h.Down, c.falls ? 1 : 0);
    }
  }
  // Slots and tables outside the record do nothing.
  KnockOutFighter(f, 250, 2);
  KnockOutFighter(f, -1, 1);
  KnockOutFighter(f, 0, 3);
  EXPECT_EQ(f.Own().Down, 0);
}

TEST_F(KnockOutCasesTest, AFallenNpcIsClearedAndNotedAsTheLastFoeForAWellOffRole) {
  struct Case {
    const char* name;
    uint8_t camp;
    int32_t owner;
    uint32_t money;
    bool noted;
  };
  // A foe is noted when it is not of the own camp, has no owner, and the role has more than 500
  // money. Each of the other rows breaks one of these conditions; 500 itself is not enough.
  for (const Case& c : {Case{"foe", 2, 0, 501, true}, Case{"money of 500", 2, 0, 500, false},
                        Case{"own camp", 1, 0, 501, false}, Case{"owned", 2, 777, 501, false}}) {
    SCOPED_TRACE(c.name);
    role.Money = c.money;
    TBX_Fight& f = Open(3);
    Human& n = Npc(2, 9002, c.camp);
    n.ShortName.Set("wolf");
    n.OwnerId = c.owner;
    n.Row = n.Column = 20;
    n.FootprintSize = 4;
    n.Life = 0;
    n.TargetSlot = 7;
    n.Gauge = 35;
    n.StatusValues[3] = 5;
    n.StatusValues[27] = 2;
    // Size 4 is a block of 2 by 2 that reaches from (20, 20) back to (19, 19). It is marked with
    // the camp of the case, and the same camp's counters are checked after the fall.
    MarkFootprint(f, 1, 20, 20, c.camp, 4);
    KnockOutFighter(f, 2, 2);
    EXPECT_EQ(n.Down, 1);
    // -1 means no target; 0 would be a valid slot.
    EXPECT_EQ(n.TargetSlot, -1);
    EXPECT_EQ(n.Gauge, 0);
    EXPECT_EQ(n.StatusValues[3], 0);
    EXPECT_EQ(n.StatusValues[27], 0);
    for (auto [r, col] : {std::pair{20, 20}, std::pair{19, 19}, std::pair{19, 20}, std::pair{20, 19}})
      EXPECT_EQ(f.Occupancy(r, col, c.camp), 0) << r << "," << col;
    EXPECT_EQ(f.AddNpc.AddNpcId, c.noted ? 9002 : 0);
    EXPECT_EQ(f.AddNpc.Text, c.noted ? "wolf" : "");
    EXPECT_EQ(f.NpcMoved, 1);
    EXPECT_EQ(f.JudgeNow, 1);
    screen.EndBattle();
  }
  role.Money = 0;
}

TEST_F(KnockOutCasesTest, TheFallOfAnOwnCompanionLosesTheBattleOutsideTheHeadquartersKinds) {
  struct Case {
    uint8_t kind;
    int32_t npcKind, owner;
    uint16_t code;
  };
  // The kinds 39035, 39037 and 42102 lose the battle with result 11 when the own role owns them.
  // 39038, another owner, or the battle kinds 5 and 13 change nothing.
  for (const Case& c : {Case{3, 39035, kOwnId, 11}, Case{3, 42102, kOwnId, 11}, Case{3, 39037, kOwnId, 11},
                        Case{3, 39038, kOwnId, 0}, Case{3, 39035, 999, 0}, Case{5, 39035, kOwnId, 0},
                        Case{13, 42102, kOwnId, 0}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.npcKind << " " << c.owner);
    TBX_Fight& f = Open(c.kind);
    Human& n = Npc(1, c.npcKind, 1);
    n.OwnerId = c.owner;
    n.Row = n.Column = 15;
    n.Life = 0;
    f.WaitClock.Restart();
    clock.Advance(3000);
    KnockOutFighter(f, 1, 2);
    EXPECT_EQ(f.ResultCode, c.code);
    // A new result starts the waiting period again; without a result the 3000 ms must still be
    // counted.
    EXPECT_EQ(f.WaitClock.ElapsedMs(), c.code != 0 ? 0u : 3000u);
    screen.EndBattle();
  }
}

TEST_F(KnockOutCasesTest, KindsThatMarkTheFallenShapeAndStopTheShake) {
  struct Case {
    uint8_t kind;
    int32_t number, npcKind;
    uint8_t shapeUnit, shake;
  };
  // Kind 29 and battle 1736603 set the shape to 2, while the next battle number leaves the 7. In
  // kind 8 NPC 50003 stops the shaking view and 50006 does not.
  for (const Case& c : {Case{29, 1000, 9002, 2, 1}, Case{14, 1736603, 9002, 2, 1}, Case{14, 1736604, 9002, 7, 1},
                        Case{8, 1000, 50003, 7, 0}, Case{8, 1000, 50006, 7, 1}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number << " " << c.npcKind);
    TBX_Fight& f = Open(c.kind, c.number);
    f.ShakeView = 1;
    // Starting from 5, the fall of one NPC must leave 4 in kind 29 and 5 in the other kinds.
    screen.EventCount = 5;
    Human& n = Npc(1, c.npcKind, 2);
    n.NpcShapeUnit = 7;
    n.Row = n.Column = 15;
    n.Life = 0;
    KnockOutFighter(f, 1, 2);
    EXPECT_EQ(n.NpcShapeUnit, c.shapeUnit);
    EXPECT_EQ(f.ShakeView, c.shake);
    EXPECT_EQ(screen.EventCount, c.kind == 29 ? 4 : 5) << "kind 29 counts its living NPCs";
    screen.EndBattle();
  }
}


// ---- the own fighter's step ---------------------------------------------------------------

class OwnStepCasesTest : public KnockOutCasesTest {
 protected:
  ~OwnStepCasesTest() override { role.Pages[0] = InventoryPage{}; }
  // The own fighter three pixels short of its cell (r, c), walking.
  void Approach(TBX_Fight& f, int32_t r, int32_t c) {
    Human& own = f.Own();
    own.Row = static_cast<uint8_t>(r);
    own.Column = static_cast<uint8_t>(c);
    // The destination follows from the cell's position and the view, so a test that changes those
    // has to do it before this helper is called.
    BattleCellDestination(f, r, c, own.DestX, own.DestY);
    // Three pixels are less than one step of a walk, so a single PeopleStep brings the fighter to
    // its cell.
    own.PosX = own.DestX + 3;
    own.PosY = own.DestY;
    own.WaypointX = own.DestX;
    own.WaypointY = own.DestY;
    own.Arrived = 0;
    own.ActionCode = 1;
  }
};

TEST_F(OwnStepCasesTest, WhatALandingPicksUpByBattleKindAndItem) {
  Item(20031, 19);
  Item(58028, 5);
  Item(40422, 7);
  const std::string pick(1, static_cast<char>(228));
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t number;
    uint16_t item;
    uint8_t decided;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  // Item 58028 shows how much the battle decides: ignored in kind 3, refused with the load notice
  // in battle 9602, picked up in kind 31. Item 40422 is taken in the kinds 5 and 11 until kind 5
  // is decided.
  const std::vector<Case> cases = {
      {"an item in a plain battle", 3, 1000, 20031, 0, {pick}, {}},
      {"nothing on the cell", 3, 1000, 0, 0, {}, {}},
      {"a target item is never picked up", 3, 1000, 58028, 0, {}, {}},
      {"a target item in the tower battles", 12, 9602, 58028, 0, {}, {"负重不足,无法捡拾"}},
      {"the exit battles pick up once", 23, 1000, 20031, 0, {pick}, {}},
      {"kind 31", 31, 1000, 58028, 0, {pick}, {}},
      {"a role battle takes the statue items", 11, 1000, 40422, 0, {pick}, {}},
      {"a role battle leaves other items", 13, 1000, 20031, 0, {}, {}},
      {"a tally", 5, 1000, 40422, 0, {pick}, {}},
      {"a tally once the battle is decided", 5, 1000, 40422, 1, {}, {"胜败已定,无法捡拾虎符"}},
      {"other items in the headquarters", 5, 1000, 20031, 0, {pick}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Open(c.kind, c.number);
    // The kinds 11 and 13 read the entry of role index 1 from their tables, so these must have
    // their full length before the step runs.
    if (c.kind == 11) FamousFightRoleTable.assign(36, FamousFightRole{});
    if (c.kind == 13) RoleBattleTable.assign(23, RoleBattleRole{});
    f.Own().RoleIndex = 1;
    f.HolyBeastDestroyed = c.decided;
    f.Cell(12, 12).CellItem = c.item;
    Approach(f, 12, 12);
    Drain();
    PeopleStep(f);
    EXPECT_EQ(f.Own().Arrived, 1);
    std::vector<std::string> sent = Drain();
    for (std::string& m : sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 228) m.resize(1);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(NoticeTexts(), c.notices);
    FamousFightRoleTable.clear();
    RoleBattleTable.clear();
    screen.EndBattle();
  }
}

TEST_F(OwnStepCasesTest, AnItemBeyondTheLoadIsLeftWithANotice) {
  const int32_t maxLoad = role.GetMaxLoad();
  // A weight is stored in one byte. With a load limit of 255 or more no weight could exceed it,
  // and maxLoad + 1 would no longer fit.
  if (maxLoad >= 255) GTEST_SKIP() << "the role's load is beyond any one item";
  Item(20032, 19);
  ItemTable[ItemIdIndex[20032]].SetWeight(static_cast<uint8_t>(maxLoad + 1));
  Item(20033, 19);
  ItemTable[ItemIdIndex[20033]].SetWeight(static_cast<uint8_t>(maxLoad));
  TBX_Fight& f = Open(3);
  f.Cell(12, 12).CellItem = 20032;
  Approach(f, 12, 12);
  Drain();
  PeopleStep(f);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"负重不足,无法捡拾"});
  // The second item weighs exactly the limit. It lies on another cell, and the fighter is sent on
  // its way again before the second step.
  f.Cell(13, 12).CellItem = 20033;
  Approach(f, 13, 12);
  PeopleStep(f);
  EXPECT_EQ(SentTypes(), std::vector<int>{228}) << "exactly at the load limit it is picked up";
}

TEST_F(OwnStepCasesTest, TheHeroBattleReportsEveryLanding) {
  TBX_Fight& f = Open(19);
  Approach(f, 0x12, 0x23);
  Drain();
  PeopleStep(f);
  // After the two bytes of the message come row 0x12 and column 0x23, each as two bytes with the
  // low one first. The length 6 is given because the text contains zero bytes.
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\xD1\x0C\x12\x00\x23\x00", 6)});
  EXPECT_EQ(f.JudgeRequest, 0) << "kind 19 judges by its own rules";
}

TEST_F(OwnStepCasesTest, ALandingSettlesTheFighterOnItsCellAndAsksForAJudgement) {
  for (int kind : {3, 5, 11, 13, 15}) {
    SCOPED_TRACE(kind);
    TBX_Fight& f = Open(static_cast<uint8_t>(kind));
    if (kind == 11) FamousFightRoleTable.assign(36, FamousFightRole{});
    if (kind == 13) RoleBattleTable.assign(23, RoleBattleRole{});
    f.Own().RoleIndex = 1;
    // The cell's position and the view are set before Approach, which derives the destination from
    // them.
    f.Cell(12, 12).CellX = 500;
    f.Cell(12, 12).CellY = 300;
    f.ViewX = 20;
    f.ViewY = 10;
    Approach(f, 12, 12);
    f.Own().Jumping = 1;
    f.Own().RemainingLength = 30;
    f.JudgeRequest = 0;
    PeopleStep(f);
    const Human& own = f.Own();
    EXPECT_EQ(own.Arrived, 1);
    EXPECT_EQ(own.Jumping, 0);
    EXPECT_EQ(own.ActionCode, 0);
    EXPECT_EQ(own.RemainingLength, 0);
    // The picture's corner is the cell minus the view and a fixed offset: 500 - 20 - 81 = 399
    // across and 300 - 10 - 91 = 199 down.
    EXPECT_EQ(own.PosX, 500 - 20 - 81);
    EXPECT_EQ(own.PosY, 300 - 10 - 91);
    EXPECT_EQ(own.RestX, own.PosX);
    EXPECT_EQ(own.RestY, own.PosY);
    EXPECT_EQ(f.OwnMoved, 1);
    // Of the kinds tried here only 3 is judged at a landing.
    EXPECT_EQ(f.JudgeRequest, kind == 3 ? 1 : 0);
    FamousFightRoleTable.clear();
    RoleBattleTable.clear();
    screen.EndBattle();
  }
}

TEST_F(OwnStepCasesTest, TheFirstTwoStandingStepsPlaceTheViewThenTheMarks) {
  TBX_Fight& f = Open(3);
  f.Own().Arrived = 1;
  // The stages count up: the first standing step moves the pointer to (400, 300) and gives 1, the
  // second gives 2, and later steps leave it at 2. Tests that want an ordinary step set the stage
  // to 2 beforehand.
  f.PlacementStage = 0;
  f.MouseX = 10;
  f.MouseY = 20;
  PeopleStep(f);
  EXPECT_EQ(f.PlacementStage, 1);
  EXPECT_EQ(f.MouseX, 400);
  EXPECT_EQ(f.MouseY, 300);
  PeopleStep(f);
  EXPECT_EQ(f.PlacementStage, 2);
  PeopleStep(f);
  EXPECT_EQ(f.PlacementStage, 2);
  screen.EndBattle();
  // A watcher's pointer stays where it is.
  TBX_Fight& g = Open(3);
  g.ViewMode = 6;
  g.Own().Arrived = 1;
  g.MouseX = 10;
  g.MouseY = 20;
  PeopleStep(g);
  EXPECT_EQ(g.PlacementStage, 1);
  EXPECT_EQ(g.MouseX, 10);
  EXPECT_EQ(g.MouseY, 20);
}

TEST_F(OwnStepCasesTest, AMoveOrderLeavesTheOldCellForTheNewOne) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  own.Arrived = 1;
  // The old cell is marked by hand so that the order has something to free.
  MarkFootprint(f, 1, 10, 10, 1, 0);
  MoveOwnFighterTo(f, 12, 11);
  EXPECT_EQ(own.PrevRow, 10);
  EXPECT_EQ(own.PrevColumn, 10);
  EXPECT_EQ(own.Row, 12);
  EXPECT_EQ(own.Column, 11);
  EXPECT_EQ(own.Arrived, 0);
  EXPECT_EQ(f.OwnMoved, 1);
  EXPECT_EQ(f.Occupancy(10, 10, 1), 0);
  // The fighter's own cell gets 99 and its direct neighbours 1, so (13, 11) carries the smaller
  // amount.
  EXPECT_EQ(f.Occupancy(12, 11, 1), 99);
  EXPECT_EQ(f.Occupancy(13, 11, 1), 1);
  int32_t x = 0, y = 0;
  BattleCellDestination(f, 12, 11, x, y);
  EXPECT_EQ(own.DestX, x);
  EXPECT_EQ(own.DestY, y);
  // While it walks a second order does nothing.
  f.OwnMoved = 0;
  MoveOwnFighterTo(f, 14, 14);
  EXPECT_EQ(own.Row, 12);
  EXPECT_EQ(own.Column, 11);
  EXPECT_EQ(f.OwnMoved, 0);
}

TEST_F(OwnStepCasesTest, TheOwnFighterFollowsTheRolesLifeAndInnerForce) {
  struct Case {
    uint8_t kind;
    int32_t roleLife, roleForce;
    uint8_t healedBefore;
    int32_t life, force;
    uint8_t healed;
  };
  // The fighter starts with life 100 and inner force 50.
  for (const Case& c : {Case{3, 80, 40, 0, 80, 40, 0}, Case{3, 80, 60, 0, 80, 60, 1}, Case{3, 80, 60, 2, 80, 50, 2},
                        Case{11, 80, 40, 0, 100, 50, 0}, Case{19, 80, 40, 0, 100, 50, 0}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.roleLife << "/" << c.roleForce << " healed " << int(c.healedBefore));
    TBX_Fight& f = Open(c.kind);
    f.Own().Life = 100;
    f.Own().InnerForce = 50;
    f.Own().Healed = c.healedBefore;
    role.Qi = c.roleLife;
    role.InnerForce = c.roleForce;
    SyncOwnLife(f);
    EXPECT_EQ(f.Own().Life, c.life);
    EXPECT_EQ(f.Own().InnerForce, c.force);
    EXPECT_EQ(f.Own().Healed, c.healed);
    screen.EndBattle();
  }
  role.Qi = role.InnerForce = 0;
}

TEST_F(OwnStepCasesTest, ConfusionTurnsAReadyFighterToCampThreeAndAutomaticAction) {
  TBX_Fight& f = Open(3);
  Human& own = f.Own();
  role.StatusCounters[10] = 3;
  role.StatusCounters[2] = 7;
  // The gauge is below 35, so the status values are copied but the change of camp has to wait.
  own.Gauge = 10;
  SyncOwnStatus(f);
  EXPECT_EQ(own.StatusValues[10], 3);
  EXPECT_EQ(own.StatusValues[2], 7);
  EXPECT_EQ(own.Camp, 1) << "not before the gauge is full";
  EXPECT_EQ(f.RoleChanged, 1);
  EXPECT_TRUE(SentTypes().empty());
  // With a full gauge the same confusion takes effect: the old camp is kept in SavedCamp and the
  // fighter joins camp 3. The camp message 214 goes out before command 222.
  own.Gauge = 35;
  f.RoleChanged = 0;
  SyncOwnStatus(f);
  EXPECT_EQ(own.SavedCamp, 1);
  EXPECT_EQ(own.Camp, 3);
  EXPECT_EQ(own.ActionResult, 11);
  EXPECT_EQ(f.AutoActionOn, 1);
  EXPECT_EQ(SentTypes(), (std::vector<int>{214, 222}));
  // Once automatic, nothing more is sent.
  SyncOwnStatus(f);
  EXPECT_TRUE(SentTypes().empty());
  role.StatusCounters[10] = 0;
  role.StatusCounters[2] = 0;
}

TEST_F(OwnStepCasesTest, EndingContinuousActionTellsThePlayerOnlyWhenItRan) {
  TBX_Fight& f = Open(3);
  // The mark is set without a running action, so the call clears it silently; the notice belongs
  // to the action alone.
  f.CtrlMark = 1;
  CancelContinuousAction(f);
  EXPECT_TRUE(NoticeTexts().empty());
  f.ContinuousAction = 1;
  CancelContinuousAction(f);
  EXPECT_EQ(f.ContinuousAction, 0);
  EXPECT_EQ(f.CtrlMark, 0);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"取消连续动作"});
}

TEST_F(OwnStepCasesTest, TimedBattleItemsEndWithTheirNotice) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint32_t pills, shoes;  // their durations
  };
  // Pills and shoes last equally long in the first and third rows. Battle 1000 of kind 13 doubles
  // the pills to 60000 and gives the shoes 120000, which therefore outlast them.
  for (const Case& c : {Case{11, 1000, 30000, 30000}, Case{13, 1000, 60000, 120000}, Case{13, 9602, 30000, 30000}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number);
    TBX_Fight& f = Open(c.kind, c.number);
    if (c.kind == 11) FamousFightRoleTable.assign(36, FamousFightRole{});
    if (c.kind == 13) RoleBattleTable.assign(23, RoleBattleRole{});
    f.Own().RoleIndex = 1;
    f.Own().Arrived = 1;
    // Stage 2 and Arrived skip the first two placing steps, so each PeopleStep is an ordinary one.
    f.PlacementStage = 2;
    f.PillTimer1.emplace();
    // The text of a timer is the name that opens its notice; three different names show which
    // timer ended.
    f.PillTimer1->Text = "甲";
    f.PillTimer2.emplace();
    f.PillTimer2->Text = "乙";
    f.ShoeTimer.emplace();
    f.ShoeTimer->Text = "丙";
    // One millisecond before the end all timers must still run. The single millisecond added next
    // reaches the duration exactly, and that already ends them.
    clock.Advance(c.pills - 1);
    PeopleStep(f);
    EXPECT_TRUE(f.PillTimer1.has_value());
    EXPECT_TRUE(NoticeTexts().empty());
    clock.Advance(1);
    PeopleStep(f);
    EXPECT_FALSE(f.PillTimer1.has_value());
    EXPECT_FALSE(f.PillTimer2.has_value());
    std::vector<std::string> expected = {"甲使用狂暴丹结束", "乙使用铁甲丸结束"};
    if (c.shoes == c.pills) expected.push_back("丙使用不平衡慢跑鞋结束");
    EXPECT_EQ(NoticeTexts(), expected);
    EXPECT_EQ(f.ShoeTimer.has_value(), c.shoes != c.pills);
    FamousFightRoleTable.clear();
    RoleBattleTable.clear();
    screen.EndBattle();
  }
}


// ---- fighter set-up, look-ups, counts and directions ------------------------------------

TEST_F(KnockOutCasesTest, TheOwnFighterOfTheRoleBattlesTakesTheLifeOfItsRole) {
  struct Case {
    uint8_t kind;
    uint8_t roleIndex;
    int32_t life, force;
  };
  // The role has 777 life and 55 inner force.
  const std::vector<Case> cases = {
      {11, 1, 40000, 1000},  {11, 12, 40000, 1000}, {11, 13, 30000, 1000}, {11, 24, 30000, 1000}, {11, 25, 20000, 1000},
      {11, 27, 20000, 1000}, {11, 28, 12000, 1000}, {11, 29, 15000, 1000}, {11, 30, 20000, 1000}, {11, 31, 18000, 1000},
      {11, 32, 21000, 1000}, {11, 33, 20000, 1000}, {11, 34, 50000, 1000}, {11, 36, 50000, 1000}, {11, 0, 777, 1000},
      {11, 40, 777, 1000},   {15, 0, 1000, 1000},   {3, 5, 777, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " role " << int(c.roleIndex));
    role.Qi = role.QiMax = 777;
    role.InnerForce = 55;
    TBX_Fight& f = Open(c.kind);
    // The index has to be set between the start and the set-up, because SetUpOwnFighter chooses
    // the life by it.
    f.Own().RoleIndex = c.roleIndex;
    SetUpOwnFighter(f);
    EXPECT_EQ(f.Own().InUse, 1);
    EXPECT_EQ(f.Own().CharId, kOwnId);
    EXPECT_EQ(f.Own().Number, kOwnId);
    EXPECT_EQ(f.Own().Life, c.life);
    EXPECT_EQ(f.Own().MaxLife, c.life);
    EXPECT_EQ(f.Own().InnerForce, c.force);
    screen.EndBattle();
  }
  role.Qi = role.QiMax = role.InnerForce = 0;
}

TEST_F(KnockOutCasesTest, TheOwnFighterTakesTheRolesStatusAndAWatcherIsNotDrawn) {
  role.StatusCounters[1] = 4;
  role.StatusCounters[27] = 9;
  // Counter 0 is given a value so that the check can show it is left out of the copy.
  role.StatusCounters[0] = 6;
  TBX_Fight& f = Open(3);
  f.ViewMode = 6;
  SetUpOwnFighter(f);
  EXPECT_EQ(f.Own().StatusValues[1], 4);
  EXPECT_EQ(f.Own().StatusValues[27], 9);
  EXPECT_EQ(f.Own().StatusValues[0], 0) << "entry 0 is not the role's";
  EXPECT_EQ(f.Own().NotDrawn, 1);
  screen.EndBattle();
  // The hero battle keeps the id the messages gave and clears the status.
  TBX_Fight& g = Open(19);
  g.Own().CharId = 31337;
  g.Own().Number = 0;
  // The stale 3 must go, and the role's counter 1, still 4, must not be taken over: in kind 19
  // both end as 0.
  g.Own().StatusValues[5] = 3;
  SetUpOwnFighter(g);
  EXPECT_EQ(g.Own().Number, 31337);
  EXPECT_EQ(g.Own().StatusValues[5], 0);
  EXPECT_EQ(g.Own().StatusValues[1], 0);
  role.StatusCounters[1] = role.StatusCounters[27] = role.StatusCounters[0] = 0;
}

TEST_F(KnockOutCasesTest, SpansOfLargeAndWideNpcs) {
  struct Case {
    int32_t kind;
    uint8_t size;
    uint8_t spanRows, spanColumns, sizeAfter, unitAfter;
  };
  // 50001 and 50005 are large by their kind: the given size is replaced by 4, with spans of 21 and
  // shape unit 2. 50006 lies just outside that range and goes by its size 5. Size 1 is stored as
  // 0.
  for (const Case& c : {Case{50001, 0, 21, 21, 4, 2}, Case{50005, 7, 21, 21, 4, 2}, Case{50006, 5, 2, 1, 5, 7},
                        Case{9001, 8, 0, 7, 8, 7}, Case{9001, 9, 0, 2, 9, 7}, Case{9001, 1, 0, 0, 0, 7},
                        Case{9001, 0, 0, 0, 0, 7}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " size " << int(c.size));
    TBX_Fight& f = Open(3);
    Human& n = Npc(4, c.kind, 2);
    n.FootprintSize = c.size;
    n.NpcShapeUnit = 7;
    // 99 appears in no expected result, so both spans are shown to be written, also where the
    // answer is 0.
    n.SpanRows = n.SpanColumns = 99;
    InitFighterStance(f, 4);
    EXPECT_EQ(n.SpanRows, c.spanRows);
    EXPECT_EQ(n.SpanColumns, c.spanColumns);
    EXPECT_EQ(n.FootprintSize, c.sizeAfter);
    EXPECT_EQ(n.NpcShapeUnit, c.unitAfter);
    screen.EndBattle();
  }
}

TEST_F(KnockOutCasesTest, NpcSlotsNeedRoomOfTheSecondCampAndAreNotSwitchedOnForWatchers) {
  // Kind 17 without a cell of the second camp fills nothing.
  TBX_Fight& f = Open(17);
  // Four members are requested, but no cell belongs to camp 2, so the count has to drop to 0.
  f.NpcCount = 4;
  f.NpcPresetCount = 1;
  f.NpcPresets[0].Kind = 9001;
  f.NpcPresets[0].MemberCount = 4;
  SetUpNpcSlots(f);
  EXPECT_EQ(f.NpcCount, 0);
  EXPECT_EQ(f.Npcs[0].InUse, 0);
  screen.EndBattle();
  // One cell of the second camp with two open neighbours: room for three.
  TBX_Fight& g = Open(17);
  // The ground that Open made walkable is closed again, so the room consists of exactly the cells
  // opened next.
  for (int32_t r = 0; r <= 30; ++r)
    for (int32_t c = 0; c <= 30; ++c) g.Walk(r, c).Walkable = 0;
  g.Walk(5, 5).Walkable = 1;
  g.Walk(5, 5).AreaCamp = 2;
  g.Walk(4, 5).Walkable = 1;
  // This neighbour lies diagonally and still counts. With (5, 5) and (4, 5) there is room for
  // three, so the six requested members are cut to three.
  g.Walk(6, 6).Walkable = 1;
  g.NpcCount = 6;
  g.NpcPresetCount = 1;
  g.NpcPresets[0].Kind = 9001;
  g.NpcPresets[0].MemberCount = 6;
  SetUpNpcSlots(g);
  EXPECT_EQ(g.NpcCount, 3);
  EXPECT_EQ(g.Npcs[2].InUse, 1);
  EXPECT_EQ(g.Npcs[2].Camp, 2);
  EXPECT_EQ(g.Npcs[3].InUse, 0);
  screen.EndBattle();
  // A watcher's fight names the NPCs but does not switch them on.
  TBX_Fight& h = Open(4);
  h.Walk(5, 5).AreaCamp = 2;
  h.ViewMode = 6;
  h.NpcCount = 1;
  h.NpcPresetCount = 1;
  h.NpcPresets[0].Kind = 9001;
  h.NpcPresets[0].MemberCount = 1;
  h.NpcPresets[0].NpcNames.Set("guard");
  SetUpNpcSlots(h);
  // The id is built from the kind, 9001 in slot 0, and is given to a watcher as well; only InUse
  // stays 0.
  EXPECT_EQ(h.Npcs[0].CharId, 100009001);
  EXPECT_EQ(h.Npcs[0].ShortName.Str(), "guard");
  EXPECT_EQ(h.Npcs[0].InUse, 0);
}

TEST_F(KnockOutCasesTest, SummonedNpcsTakeTheLifeTheirOwnerSummonedThemWith) {
  TBX_Fight& f = Open(4);
  f.Walk(5, 5).AreaCamp = 2;
  f.Walk(5, 6).AreaCamp = 2;
  f.NpcCount = 2;
  f.NpcPresetCount = 2;
  f.NpcPresets[0].Kind = 60236;
  f.NpcPresets[0].MemberCount = 1;
  f.NpcPresets[1].Kind = 60237;
  f.NpcPresets[1].MemberCount = 1;
  // The owner is known before the slots are set up, and the set-up looks for it in the summon
  // table.
  f.Npcs[0].OwnerId = 4242;
  f.Npcs[1].OwnerId = 0;
  // A pair holds the owner's id and the life. It stands at index 3, so the search cannot stop at
  // the first pair.
  SummonLifeTable[3] = {4242, 6400};
  SummonLifeTable[4] = {0, 9999};  // an empty pair matches no NPC without an owner
  SetUpNpcSlots(f);
  EXPECT_EQ(f.Npcs[0].MaxLife, 6400);
  EXPECT_NE(f.Npcs[1].MaxLife, 9999);
  // The table is global, so the pairs are emptied for the tests that follow.
  SummonLifeTable[3] = {};
  SummonLifeTable[4] = {};
}

TEST_F(BattleRecordCasesTest, LookUpsStopAtTheFighterLimit) {
  TBX_Fight& f = Start(3);
  // The entry is written straight into the draw table, because the look-ups search that table and
  // not the people.
  f.DrawTable[4].InUse = 1;
  f.DrawTable[4].CharId = 88;
  f.DrawTable[4].Number = 6;
  // The limit is exclusive: entry 4 is out of reach at 4 and found at 5.
  f.FighterLimit = 4;
  EXPECT_EQ(FindFighterIndex(f, 88), -1);
  EXPECT_EQ(FindStandingFighterByNumber(f, 6), -1);
  f.FighterLimit = 5;
  EXPECT_EQ(FindFighterIndex(f, 88), 4);
  EXPECT_EQ(FindStandingFighterByNumber(f, 6), 4);
  f.DrawTable[4].NotDrawn = 1;
  EXPECT_EQ(FindStandingFighterByNumber(f, 6), -1) << "a watcher is never found";
  EXPECT_EQ(FindFighterIndex(f, 88), 4);
  f.DrawTable[4].InUse = 0;
  EXPECT_EQ(FindFighterIndex(f, 88), -1);
}

TEST_F(BattleRecordCasesTest, DiagonalsLieStrictlyBetweenAQuarterAndTwice) {
  struct Case {
    int32_t dx, dy;
    uint8_t dir;
  };
  // At exactly a quarter, (100, 25), the direction is still straight, and one more makes it
  // diagonal. At exactly twice, (50, 100) and (30, -60), it is still diagonal, and (50, 101) is
  // straight. The other rows repeat these limits with other signs and along the axes.
  for (const Case& c : {Case{100, 25, 6}, Case{100, 26, 5}, Case{50, 100, 5}, Case{50, 101, 4}, Case{-100, -25, 2},
                        Case{-100, -26, 1}, Case{-50, 101, 4}, Case{0, 1, 4}, Case{0, -1, 0}, Case{1, 0, 6},
                        Case{-1, 0, 2}, Case{30, -60, 7}}) {
    EXPECT_EQ(DirectionBetweenCells(1000 + c.dx, 1000 + c.dy, 1000, 1000, 9), c.dir) << c.dx << "," << c.dy;
  }
}

TEST_F(BattleRecordCasesTest, CampCountsAndHighWaterMarks) {
  TBX_Fight& f = Start(3);
  Person(1, 501, 1);
  Person(2, 502, 2);
  Person(3, 503, 0);
  Person(4, 504, 3);
  Person(5, 505, 9);
  f.People[6].Camp = 1;  // not in use
  CountCamps(f);
  // Camp 1 has the own fighter and person 1; the camps 3 and 9 together make the high count of 2.
  // Camp 0 belongs to no group, and slot 6 is not in use.
  EXPECT_EQ(f.CampPeople1, 2);
  EXPECT_EQ(f.CampPeople2, 1);
  EXPECT_EQ(f.CampPeopleHigh, 2);
  for (int kind : {5, 11, 13, 15}) {
    f.BattleKind = static_cast<uint8_t>(kind);
    // 77 must survive in the kinds where the camps are not counted this way.
    f.CampPeople1 = f.CampPeople2 = f.CampPeopleHigh = 77;
    CountCamps(f);
    EXPECT_EQ(f.CampPeople1, 77) << kind;
    EXPECT_EQ(f.CampPeopleHigh, 77) << kind;
  }
  screen.EndBattle();

  struct Case {
    uint8_t kind;
    int32_t number;
    int32_t highPerson, highNpc;  // -1 none in use
    uint8_t people, npcs, limit;
  };
  // A mark is the highest slot in use plus one: slots 199 and 99 give 200 and 100, and their sum
  // 300 is capped at 250. Slots 0 and 4 give 1 + 5 = 6. With nobody in use each of the three
  // values is 50, or 250 for the kinds 5 and 28 and battle 9602.
  const std::vector<Case> cases = {
      {3, 1000, 199, 99, 200, 100, 250}, {3, 1000, 249, 249, 250, 250, 250}, {3, 1000, 0, 4, 1, 5, 6},
      {3, 1000, -1, -1, 50, 50, 50},     {5, 1000, -1, -1, 250, 250, 250},  {28, 1000, -1, -1, 250, 250, 250},
      {12, 9602, -1, -1, 250, 250, 250}, {12, 9604, -1, -1, 50, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number << " " << c.highPerson << "/" << c.highNpc);
    screen.BattleKind = c.kind;
    screen.StartBattle();
    TBX_Fight& g = *CurrentFight;
    g.BattleKind = c.kind;
    g.BattleNumber = c.number;
    // StartBattle already puts the own fighter in slot 0, so all slots are freed before the case
    // chooses its own.
    for (Human& h : g.People) h.InUse = 0;
    for (Human& h : g.Npcs) h.InUse = 0;
    if (c.highPerson >= 0) g.People[c.highPerson].InUse = 1;
    if (c.highNpc >= 0) g.Npcs[c.highNpc].InUse = 1;
    RecountSlots(g);
    EXPECT_EQ(g.PeopleHighWater, c.people);
    EXPECT_EQ(g.NpcHighWater, c.npcs);
    EXPECT_EQ(g.FighterLimit, c.limit);
    screen.EndBattle();
  }
}

TEST_F(BattleRecordCasesTest, Kind29CountsItsLivingNpcs) {
  TBX_Fight& f = Start(29);
  Npc(0, 9001, 2);
  // This NPC is in use but has no life, so only the slots 0 and 3 are counted, across the empty
  // slot 2.
  Npc(1, 9001, 2).Life = 0;
  Npc(3, 9001, 2).Life = 5;
  screen.EventCount = 0;
  RecountSlots(f);
  EXPECT_EQ(screen.EventCount, 2);
}

TEST_F(BattleRecordCasesTest, ACapturedHorseHeadsForTheNearestFleeCellInRowOrder) {
  TBX_Fight& f = Start(3);
  f.GridExtent = 30;
  // From (10, 10) the cells (10, 12) and (12, 10) are both two steps away. The first in row order
  // wins, so the horse heads for (10, 12).
  for (auto [r, c] : {std::pair{10, 12}, std::pair{12, 10}, std::pair{25, 25}}) {
    f.Walk(r, c).Walkable = 1;
    f.Walk(r, c).FleePoint = 1;
  }
  f.Walk(10, 11).FleePoint = 1;  // not walkable: no way out
  Human& horse = Npc(2, 40118, 2);
  horse.Row = horse.Column = 10;
  CaptureHorse(f, 13, 2);
  EXPECT_EQ(horse.AiStep, 1);
  EXPECT_EQ(horse.AiSubStep, 0);
  EXPECT_EQ(horse.FleeRow, 10);
  EXPECT_EQ(horse.FleeColumn, 12);
  // Not a horse: nothing.
  Human& other = Npc(3, 40123, 2);
  other.Row = other.Column = 10;
  CaptureHorse(f, 13, 3);
  EXPECT_EQ(other.AiStep, 0);
  EXPECT_EQ(other.FleeRow, 0);
  // The same horse with 14 as second argument gives only the notice; for an NPC that is not a
  // horse, 14 stays silent as well.
  CaptureHorse(f, 14, 2);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"拥有马的数量己达上限,无法再捕捉"});
  CaptureHorse(f, 14, 3);
  EXPECT_TRUE(NoticeTexts().empty());
}

TEST_F(BattleRecordCasesTest, OnlyTheThreeSpecialBattlesReplaceTheControlBarText) {
  // The last number differs by one from a special one, so it must leave the bar alone and save
  // nothing.
  for (int32_t number : {645500, 645600, 819100, 645501}) {
    SCOPED_TRACE(number);
    BattleControlBarText = "town";
    TBX_Fight& f = Start(14, number);
    KeepControlBarText(f);
    const bool special = number != 645501;
    EXPECT_EQ(f.SavedBarText, special ? "town" : "");
    EXPECT_EQ(BattleControlBarText, special ? std::string(kSpecialBattleBarText) : "town");
    screen.EndBattle();
    EXPECT_EQ(BattleControlBarText, "town") << "the fight's end gives the text back";
  }
  BattleControlBarText = "town";
  // The number is a special one but the kind is 3, so kind and number have to match together.
  TBX_Fight& f = Start(3, 645500);
  KeepControlBarText(f);
  EXPECT_TRUE(f.SavedBarText.empty());
  BattleControlBarText.clear();
}


// ---- start placement ---------------------------------------------------------------------

class PlacementCasesTest : public BattleRecordCasesTest {
 protected:
  // A fight whose field is large enough for every fixed start cell, with its
  // geometry laid out and no walkable cell.
  TBX_Fight& Laid(uint8_t kind, int32_t number = 1000, uint8_t ownCamp = 1) {
    TBX_Fight& f = Start(kind, number, ownCamp);
    // The fixed start cells reach row 162, and a field of this size gives an extent of at least
    // 170, as checked below. A smaller field would leave some of those cells outside the grid.
    f.FieldWidth = 24000;
    f.FieldHeight = 8000;
    SetUpGridGeometry(f);
    EXPECT_GE(f.GridExtent, 170);
    // Drops the messages of the start, so the counts of message 227 cover only the placement.
    Drain();
    return f;
  }
};

TEST_F(PlacementCasesTest, TheGridGeometryPutsCellZeroAtTheTopMiddle) {
  TBX_Fight& f = Start(4);
  // A scrolled view is set first, because the geometry has to bring it back to (0, 0).
  f.ViewX = 33;
  f.ViewY = 44;
  f.FieldWidth = 800;
  f.FieldHeight = 1600;
  SetUpGridGeometry(f);
  EXPECT_EQ(f.ViewX, 0);
  EXPECT_EQ(f.ViewY, 0);
  EXPECT_EQ(f.FieldOriginX, 304);
  EXPECT_EQ(f.FieldOriginY, -800);
  EXPECT_EQ(f.GridExtent, FieldGridSpan(f));
  ASSERT_GE(f.GridExtent, 3);
  EXPECT_EQ(f.Cell(0, 0).FieldX, 304);
  EXPECT_EQ(f.Cell(0, 0).FieldY, -800);
  // One column moves a cell by 48 and 16, one row by -48 and 16. For row 2 and column 3 that is 3
  // * 48 - 2 * 48 = 48 across and 3 * 16 + 2 * 16 = 80 down from cell (0, 0).
  EXPECT_EQ(f.Cell(2, 3).FieldX, 304 + 144 - 96);
  EXPECT_EQ(f.Cell(2, 3).FieldY, -800 + 48 + 32);
  EXPECT_EQ(f.Cell(2, 3).CellX, f.Cell(2, 3).FieldX);
  EXPECT_EQ(f.Cell(2, 3).CellY, f.Cell(2, 3).FieldY);
}

TEST_F(PlacementCasesTest, TheHeadquartersBattlesStartTheOwnFighterOnItsFixedCell) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint8_t camp;
    uint8_t row, column;
  };
  // Camp 1 and the other camps start on opposite sides; camp 3 in battle 9603 gets the same cell
  // as camp 2 in kind 5. From 9606 the battle number moves the cells again, often by only a few
  // columns.
  const std::vector<Case> cases = {
      {7, 1000, 1, 45, 47},   {7, 1000, 2, 62, 48},    {5, 1000, 1, 20, 60},    {5, 1000, 2, 93, 60},
      {12, 9602, 1, 20, 60},  {12, 9603, 3, 93, 60},   {5, 9606, 1, 74, 101},   {5, 9606, 2, 162, 105},
      {5, 9607, 1, 75, 104},  {5, 9608, 1, 77, 101},   {5, 9613, 1, 77, 101},   {5, 9610, 1, 74, 102},
      {5, 9611, 2, 162, 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number << " camp " << int(c.camp));
    TBX_Fight& f = Laid(c.kind, c.number, c.camp);
    PlaceFightersAtStart(f);
    const Human& own = f.Own();
    EXPECT_EQ(own.Row, c.row);
    EXPECT_EQ(own.Column, c.column);
    EXPECT_EQ(own.Placed, 1);
    EXPECT_EQ(own.DestX, f.Cell(c.row, c.column).CellX - 81);
    EXPECT_EQ(own.PosY, f.Cell(c.row, c.column).CellY - 91);
    const std::vector<int> sent = SentTypes();
    // Other messages may be sent as well, so only the number of placement messages, type 227, has
    // to be exactly one.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 227), 1);
    screen.EndBattle();
  }
  // A watcher is not placed; kind 22 keeps the own cell.
  TBX_Fight& f = Laid(7);
  f.ViewMode = 6;
  PlaceFightersAtStart(f);
  EXPECT_EQ(f.Own().Row, 0);
  screen.EndBattle();
  TBX_Fight& g = Laid(22);
  PlaceFightersAtStart(g);
  // Kind 22 leaves the cell at (0, 0) but still marks the fighter as placed; a watcher is left out
  // of the placement altogether.
  EXPECT_EQ(g.Own().Row, 0);
  EXPECT_EQ(g.Own().Column, 0);
  EXPECT_EQ(g.Own().Placed, 1);
}

TEST_F(PlacementCasesTest, TheRoleBattlesTurnTheOwnFighterTheirOwnWay) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint8_t direction;
  };
  for (const Case& c : {Case{15, 1000, 7}, Case{13, 9700, 5}}) {
    SCOPED_TRACE(int(c.kind));
    TBX_Fight& f = Laid(c.kind, c.number);
    // Direction 2 and frame 4 are unlike every expected result, so a placement that turned nobody
    // would fail.
    f.Own().Direction = 2;
    f.Own().AnimFrame = 4;
    Human& a = Npc(0, 58130, 2);
    Human& b = Npc(1, 58128, 2);
    PlaceFightersAtStart(f);
    EXPECT_EQ(f.Own().Direction, c.direction);
    if (c.kind == 13) {
      EXPECT_EQ(f.Own().AnimFrame, 0);
      // The two NPC kinds face different ways: 58130 turns to 1 and 58128 to 3.
      EXPECT_EQ(a.Direction, 1);
      EXPECT_EQ(b.Direction, 3);
    }
    screen.EndBattle();
  }
  // Battles 9601..9603 of kind 13 keep the facing they were given.
  TBX_Fight& f = Laid(13, 9602);
  f.Own().Direction = 2;
  PlaceFightersAtStart(f);
  EXPECT_NE(f.Own().Direction, 5);
}

TEST_F(PlacementCasesTest, ObjectNpcsAreNotPlacedAndUnplacedNpcsLeaveTheSmallBattles) {
  TBX_Fight& f = Laid(17);
  // Camp 2 gets four cells and camp 1 one, so the own fighter can only start on (9, 9), while the
  // NPC takes the first cell of its area, (5, 5).
  for (int32_t r = 5; r <= 6; ++r)
    for (int32_t c = 5; c <= 6; ++c) {
      f.Walk(r, c).Walkable = 1;
      f.Walk(r, c).AreaCamp = 2;
    }
  f.Walk(9, 9).Walkable = 1;
  f.Walk(9, 9).AreaCamp = 1;
  Human& object = Npc(0, 44005, 2);
  Human& fighter = Npc(1, 9001, 2);
  f.NpcCount = 2;
  PlaceFightersAtStart(f);
  EXPECT_EQ(object.Placed, 0);
  EXPECT_EQ(object.InUse, 0) << "switched off";
  EXPECT_EQ(fighter.Placed, 1);
  EXPECT_EQ(fighter.Row, 5);
  EXPECT_EQ(fighter.Column, 5);
  // The object is switched off and no longer counted, so one of the two NPCs remains.
  EXPECT_EQ(f.NpcCount, 1);
  EXPECT_EQ(f.Own().Row, 9);
  EXPECT_EQ(f.Own().Column, 9);
}

TEST_F(PlacementCasesTest, InKindOneAnNpcMayStartBesideItsArea) {
  TBX_Fight& f = Laid(1);
  f.Walk(8, 8).Walkable = 1;
  f.Walk(8, 8).AreaCamp = 1;
  f.Walk(5, 5).Walkable = 1;  // no area of its own, next to the second camp's
  // This cell belongs to camp 2 but is not walkable. The only walkable place next to the area is
  // (5, 5), which has no camp of its own.
  f.Walk(5, 6).AreaCamp = 2;
  Human& n = Npc(0, 9001, 2);
  f.NpcCount = 1;
  PlaceFightersAtStart(f);
  EXPECT_EQ(n.Placed, 1);
  EXPECT_EQ(n.Row, 5);
  EXPECT_EQ(n.Column, 5);
}

TEST_F(PlacementCasesTest, WatchingPersonsLeaveTheGrid) {
  TBX_Fight& f = Laid(4);
  f.Walk(8, 8).Walkable = 1;
  f.Walk(8, 8).AreaCamp = 1;
  Human& watcher = Person(3, 903, 1);
  watcher.NotDrawn = 1;
  // The watcher is given a cell; it has to end as the previous one, with (0, 0) as the current
  // cell.
  watcher.Row = 12;
  watcher.Column = 13;
  PlaceFightersAtStart(f);
  EXPECT_EQ(watcher.Row, 0);
  EXPECT_EQ(watcher.Column, 0);
  EXPECT_EQ(watcher.PrevRow, 12);
  EXPECT_EQ(watcher.PrevColumn, 13);
}

TEST_F(PlacementCasesTest, ThePreparedBattleStartsItsPresetsAndTheOwnFighterOnItsCells) {
  TBX_Fight& f = Laid(3);
  for (int32_t r = 2; r <= 12; ++r)
    for (int32_t c = 2; c <= 12; ++c) f.Walk(r, c).Walkable = 1;
  // The preset number on a cell matches the kind of the NPC that starts there, so 9001 goes to (3,
  // 4) and 9002 to (6, 7).
  f.Cell(3, 4).PresetId = 9001;
  f.Cell(6, 7).PresetId = 9002;
  // Camp 2 also has an area cell, and both NPCs must still prefer their preset cells to it.
  f.Walk(10, 10).AreaCamp = 2;
  f.Walk(11, 11).AreaCamp = 1;
  Human& first = Npc(0, 9001, 2);
  // With size 4 the block reaches from (3, 4) back to (2, 3), which is the corner checked below.
  first.FootprintSize = 4;
  Human& second = Npc(1, 9002, 2);
  PlaceFightersAtStart(f);
  EXPECT_EQ(first.Row, 3);
  EXPECT_EQ(first.Column, 4);
  EXPECT_EQ(first.Placed, 1);
  EXPECT_EQ(f.Occupancy(2, 3, 2), 99) << "its 2 x 2 footprint";
  EXPECT_EQ(second.Row, 6);
  EXPECT_EQ(second.Column, 7);
  EXPECT_EQ(second.PosX, f.Cell(6, 7).CellX - 81);
  EXPECT_EQ(f.Own().Row, 11);
  EXPECT_EQ(f.Own().Column, 11);
  EXPECT_EQ(f.Occupancy(11, 11, 1), 99);
  const std::vector<int> sent = SentTypes();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), 227), 1);
}


// ---- the style of the move ----------------------------------------------------------------

TEST_F(CommandIssueCasesTest, TheOwnStyleByCommandArtAndKind) {
  using Set = std::function<void(TBX_Fight&)>;
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t moveId, level, mode, sub;
    Set set;
    int32_t moveIdAfter, levelAfter, style, base, base2;
  };
  const Set none = [](TBX_Fight&) {};
  // The five numbers behind each callback are the expected move, level, style, first band and
  // second band. A move id is the art times 100 plus the move: 190501 is move 1 of art 1905. Some
  // rows replace the input: the siege ram turns the move into 100601 at level 10, the far shot
  // lowers the level from 100 to 10, and kind 11 raises it to 100.
  const std::vector<Case> cases = {
      {"special attack copies the band and skips the doubling", 3, 261301, 9, 3, 0, none, 261301, 9, 0, 4, 4},
      {"taming never takes a second band", 3, 100101, 40, 20, 0, none, 100101, 40, 0, 6, 0},
      {"a hidden weapon keeps the second band off", 3, 100101, 40, 4, 0, none, 100101, 40, 0, 6, 0},
      {"sealing takes half the band", 3, 100101, 40, 19, 0, none, 100101, 40, 0, 4, 0},
      {"an inner art of the first choice list", 3, 100001, 40, 17, 1, none, 100001, 40, 0, 0, 0},
      {"an inner art of the second choice list", 3, 120001, 40, 17, 2, none, 120001, 40, 0, 0, 0},
      {"an inner art outside its choice list", 3, 120001, 40, 17, 1, none, 120001, 40, 0, 4, 0},
      {"the far shot keeps its band from the old level", 3, 398001, 100, 2, 0, none, 398001, 10, 8, 7, 1},
      {"the hero battle keeps the old band", 19, 100101, 40, 2, 0, [](TBX_Fight& f) { f.Own().StyleBase = 3; }, 100101, 40, 8,
       3, 1},
      {"art 1905 on foot", 3, 190501, 100, 2, 0, none, 190501, 100, 0, 0, 0},
      {"art 1905 mounted", 3, 190501, 100, 2, 0, [](TBX_Fight&) { OwnRoleBattle.MountByte = 1; }, 190501, 100, 0, 7, 3},
      {"art 1906 mounted beyond 600", 3, 190601, 700, 2, 0, [](TBX_Fight&) { OwnRoleBattle.MountByte = 1; }, 190601, 700, 0,
       8, 0},
      {"art 1322 on a mount record of type 19", 3, 132201, 9, 2, 0, [](TBX_Fight&) { OwnRoleBattle.MountRecordType = 19; },
       132201, 9, 0, 4, 0},
      {"kind 13 caps an art of the list at 8", 13, 250901, 40, 2, 0,
       [](TBX_Fight&) {
         // Byte 24 of the role's entry reappears as the style 10 of this row, and the level is set
         // to 100.
         RoleBattleTable.assign(23, RoleBattleRole{});
         RoleBattleTable[0][24] = 10;
       },
       250901, 100, 10, 8, 1},
      {"kind 11 role 24", 11, 100101, 40, 2, 0, [](TBX_Fight& f) { f.Own().RoleIndex = 24; }, 100101, 100, 10, 7, 1},
      {"kind 11 role 25", 11, 100101, 40, 2, 0, [](TBX_Fight& f) { f.Own().RoleIndex = 25; }, 100101, 100, 4, 7, 1},
      {"kind 11 role 36", 11, 100101, 40, 2, 0, [](TBX_Fight& f) { f.Own().RoleIndex = 36; }, 100101, 100, 4, 5, 1},
      {"siege ram", 5, 100101, 40, 2, 0, [](TBX_Fight& f) { f.Own().SiegeRole = 1; }, 100601, 10, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Acting(c.kind);
    f.Own().RoleIndex = 1;
    f.Own().MoveId = c.moveId;
    f.Own().MoveLevel = static_cast<uint16_t>(c.level);
    f.CommandState.OwnActionMode() = static_cast<uint8_t>(c.mode);
    f.CommandState.OwnSubChoice() = static_cast<uint8_t>(c.sub);
    // The callback runs after the common values, so the rows of kind 11 can replace role index 1
    // with their own.
    c.set(f);
    // The second argument 0 selects the own fighter; for an NPC it is 1, followed by the slot.
    ComputeMoveStyle(f, 0);
    const Human& own = f.Own();
    EXPECT_EQ(own.MoveId, c.moveIdAfter);
    EXPECT_EQ(own.MoveLevel, c.levelAfter);
    EXPECT_EQ(own.MoveStyle, c.style);
    EXPECT_EQ(own.StyleBase, c.base);
    EXPECT_EQ(own.StyleBase2, c.base2);
    OwnRoleBattle = {};
    RoleBattleTable.clear();
    screen.EndBattle();
  }
}

TEST_F(CommandIssueCasesTest, TheNpcStyleByKindLevelAndOwner) {
  struct Case {
    int32_t number, level;
    int32_t masterSlot;
    int32_t base, base2;
  };
  // The kinds 41391 to 41399 and those of the 44000 range get band 17, while 41400 already goes by
  // its level. For 40001 the second band begins at level 60, the first rises to 3 at 70 and is 7
  // at 170. Guardian 38179 gains the second band only from an owner, and slot 0 is one.
  const std::vector<Case> cases = {
      {41391, 10, -1, 17, 0}, {41399, 10, -1, 17, 0}, {44999, 10, -1, 17, 0}, {44003, 10, -1, 17, 0},
      {41400, 10, -1, 2, 0},  {40001, 59, -1, 2, 0},  {40001, 60, -1, 2, 1},  {40001, 70, -1, 3, 1},
      {40001, 170, -1, 7, 1},
      // A guardian with an owner (slot 0 is the own fighter's guardian), and
      // one without (-1).
      {38179, 10, 0, 2, 1},   {38179, 10, 3, 2, 1},   {38179, 10, -1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " level " << c.level);
    TBX_Fight& f = Acting(3);
    Human& n = Npc(6, c.number, 2);
    n.MoveLevel = static_cast<uint16_t>(c.level);
    n.MasterSlot = c.masterSlot;
    ComputeMoveStyle(f, 1, 6);
    EXPECT_EQ(n.StyleBase, c.base);
    EXPECT_EQ(n.StyleBase2, c.base2);
    screen.EndBattle();
  }
}


// ---- links by slot: slot 0 is a slot, -1 is none -----------------------------------------

TEST_F(KnockOutCasesTest, ABodyguardInNpcSlotZeroFallsWithItsOwner) {
  struct Case {
    int32_t linked;
    int32_t guardKind;
    bool guardLifeGone;
  };
  // The first row catches a link of 0 read as none, the second a link of -1 read as slot 0. The
  // third shows that an NPC which is not a bodyguard keeps its life.
  for (const Case& c : {Case{0, 38179, true}, Case{-1, 38179, false}, Case{0, 9001, false}}) {
    SCOPED_TRACE(testing::Message() << "linked " << c.linked << " kind " << c.guardKind);
    TBX_Fight& f = Open(3);
    Human& guard = Npc(0, c.guardKind, 1);
    Human& owner = Person(2, 502, 1);
    owner.LinkedSlot = c.linked;
    owner.Row = owner.Column = 5;
    owner.Life = 0;
    KnockOutFighter(f, 2, 1);
    EXPECT_EQ(owner.Down, 1);
    // 100 is the life the guard starts with, so in the other rows it must be untouched.
    EXPECT_EQ(guard.Life, c.guardLifeGone ? 0 : 100);
    screen.EndBattle();
  }
}

TEST_F(OwnStepCasesTest, AReadyFighterWithABodyguardInSlotZeroAsksItInsteadOfOpeningTheMenu) {
  struct Case {
    int32_t linked;
    uint8_t panel;
    std::vector<int> sent;
  };
  // With a guard in slot 0 the ready fighter sends 226 and the panel stays closed. With -1 nothing
  // is sent and the panel is asked to redraw.
  for (const Case& c : {Case{0, 0, {226}}, Case{-1, 1, {}}}) {
    SCOPED_TRACE(c.linked);
    TBX_Fight& f = Open(3);
    Human& guard = Npc(0, 38179, 1);
    // The guard belongs to the own role in both rows; only the fighter's link differs.
    guard.OwnerId = kOwnId;
    f.Own().LinkedSlot = c.linked;
    f.Own().Arrived = 1;
    f.Own().Gauge = 35;
    f.PlacementStage = 2;
    f.PanelDirty = 0;
    Drain();
    PeopleStep(f);
    EXPECT_EQ(f.PanelDirty, c.panel);
    EXPECT_EQ(SentTypes(), c.sent);
    screen.EndBattle();
  }
}


TEST_F(CommandIssueCasesTest, AnNpcTiedToAnObjectIsATargetWhileTheObjectMayBeStruck) {
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t masterSlot;
    uint16_t objectKind;
    uint8_t attackable, areaMark;
    uint8_t areaHit;
  };
  // An NPC tied to an object that may be struck is hit even without an area mark. If the object
  // may not be struck, the area mark alone decides. The fifth row has an attackable object in slot
  // 0 but the link -1, so reading -1 as slot 0 would wrongly give a hit.
  const std::vector<Case> cases = {
      {"object 0 may be struck", 5, 0, 44005, 1, 0, 1},
      {"object 2 may be struck", 5, 2, 44005, 1, 0, 1},
      {"object not to be struck: the area decides", 5, 0, 44005, 0, 1, 1},
      {"object not to be struck, no area", 5, 0, 44005, 0, 0, 0},
      {"no object", 5, -1, 44005, 1, 0, 0},
      {"object of another kind", 5, 0, 44008, 1, 0, 0},
      {"outside the headquarters kinds", 3, 0, 44005, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Acting(c.kind);
    // Without a link, slot 0 is filled all the same, which is what gives the row without an object
    // its meaning.
    const int32_t obj = c.masterSlot < 0 ? 0 : c.masterSlot;
    f.Objects[obj].InUse = 1;
    f.Objects[obj].Kind = c.objectKind;
    f.Objects[obj].Attackable = c.attackable;
    f.ObjectCount = obj + 1;
    Human& n = Npc(1, 41391, 2);
    n.MasterSlot = c.masterSlot;
    n.Row = n.Column = 15;
    f.Cell(15, 15).AreaMark = c.areaMark;
    f.CommandState.OwnActionMode() = 2;
    UpdateTargetFlags(f);
    EXPECT_EQ(n.AreaHit, c.areaHit);
    screen.EndBattle();
  }
}


TEST_F(CommandIssueCasesTest, ARefusedSubMenuChoiceClosesTheMenu) {
  for (const uint8_t viewMode : {uint8_t{0}, uint8_t{6}}) {
    SCOPED_TRACE(int(viewMode));
    TBX_Fight& f = Acting(3);
    f.ViewMode = viewMode;
    // EssenceMax is 100, so a thirteenth would be about 8, and 10 is refused all the same: a fixed
    // minimum applies as well.
    role.Essence = 10;  // poison needs jing
    CommandMenuState& m = f.CommandState;
    m.OwnActionMode() = 5;
    m.CommandMenuOpen = 1;
    m.CommandMenuLevel = 2;
    m.HighlightedItem = 1;
    m.RepeatPending = 1;
    f.PanelDirty = 0;
    IssueSubListCommand(f);
    EXPECT_EQ(m.OwnActionMode(), 0);
    EXPECT_EQ(m.CommandMenuLevel, 0);
    EXPECT_EQ(m.RepeatPending, 0);
    EXPECT_EQ(f.PanelDirty, viewMode == 6 ? 0 : 1);
    // A watcher is refused for watching before the jing is looked at, so each round shows one
    // notice.
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{viewMode == 6 ? "观战中无法使用" : "精或神不足,无法使用"});
    EXPECT_TRUE(SentTypes().empty());
    screen.EndBattle();
  }
}

TEST_F(CommandIssueCasesTest, AMercenaryOrderBeyondTheListDropsTheCommand) {
  TBX_Fight& f = Acting(3);
  // The order goes to the mercenary the selector names: 1 stands for the first entry, at index 0.
  role.Mercenaries[0].Kind = 5;
  role.MercenarySelector = 1;
  Human& merc = Npc(2, 40001, 1);
  merc.OwnerId = kOwnId;
  // 7 is given by none of the orders tried here, so it shows that the refused choice left the NPC
  // alone.
  merc.NpcBehaviour = 7;
  f.Tables[21].EntryCount = 3;
  CommandMenuState& m = f.CommandState;
  m.OwnActionMode() = 21;
  m.CommandMenuOpen = 1;
  m.CommandMenuLevel = 2;
  m.HighlightedItem = 3;  // entries 1..2 are orders
  f.PanelDirty = 0;
  IssueSubListCommand(f);
  EXPECT_EQ(merc.NpcBehaviour, 7);
  EXPECT_EQ(m.OwnActionMode(), 0);
  EXPECT_EQ(m.CommandMenuLevel, 0);
  EXPECT_EQ(f.PanelDirty, 1);
  // The refused choice emptied the mode and the menu level, so both are set again before the valid
  // one.
  m.OwnActionMode() = 21;
  m.CommandMenuLevel = 2;
  m.HighlightedItem = 2;
  IssueSubListCommand(f);
  // Entries count from 1 and behaviours from 0: entry 2 becomes behaviour 1.
  EXPECT_EQ(merc.NpcBehaviour, 1);
  role.Mercenaries[0] = {};
  role.MercenarySelector = 0;
}


// ---- footprints at the edge and in the headquarters kinds ---------------------------------

TEST_F(KnockOutCasesTest, FootprintsOfTheHeadquartersKindsAndAtTheGridsEdge) {
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t number;
    int32_t size, row, column;
    std::vector<std::array<int32_t, 3>> cells;  // row, column, amount
  };
  // A footprint reaches from its anchor towards lower rows and columns. Size 5 on (6, 6) covers
  // the rows 4 to 6 and the columns 5 and 6. On row 1 the third row would be -1 and is left out,
  // so four cells remain. Size 3 on (0, 0) keeps only its anchor.
  const std::vector<Case> cases = {
      {"three rows by two in kind 5", 5, 1000, 5, 6, 6, {{6, 6, 99}, {5, 6, 99}, {6, 5, 99}, {5, 5, 99}, {4, 5, 99}, {4, 6, 99}}},
      {"three rows by two in battle 9602", 3, 9602, 5, 6, 6,
       {{6, 6, 99}, {5, 6, 99}, {6, 5, 99}, {5, 5, 99}, {4, 5, 99}, {4, 6, 99}}},
      {"three rows by two on row 1", 11, 1000, 5, 1, 6, {{1, 6, 99}, {0, 6, 99}, {1, 5, 99}, {0, 5, 99}}},
      {"three by three at the corner", 3, 1000, 3, 0, 0, {{0, 0, 99}}},
      {"two by two on row 0", 3, 1000, 4, 0, 4, {{0, 4, 99}, {0, 3, 99}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Open(c.kind, c.number);
    MarkFootprint(f, 1, c.row, c.column, 2, c.size);
    int32_t total = 0;
    // The sum begins at -1 to take in the border row and column. Comparing it with the expected
    // total finds marks outside the listed cells, which the single checks would miss.
    for (int32_t r = -1; r <= 10; ++r)
      for (int32_t col = -1; col <= 10; ++col) total += f.Occupancy(r, col, 2);
    int32_t expected = 0;
    for (const auto& cell : c.cells) {
      EXPECT_EQ(f.Occupancy(cell[0], cell[1], 2), cell[2]) << cell[0] << "," << cell[1];
      expected += cell[2];
    }
    EXPECT_EQ(total, expected) << "nothing else, the border row and column included";
    // Unmarking with the same arguments has to take back exactly what marking added, clipped cells
    // included.
    UnmarkFootprint(f, 1, c.row, c.column, 2, c.size);
    for (const auto& cell : c.cells) EXPECT_EQ(f.Occupancy(cell[0], cell[1], 2), 0);
    screen.EndBattle();
  }
  // Single counters never touch the border row and column.
  TBX_Fight& f = Open(3);
  // A direct call with a negative row or column is ignored, so the rule holds without the clipping
  // of the footprints.
  AddOccupancy(f, 1, 4, -1, 5, 99);
  AddOccupancy(f, 1, 4, 5, -1, 99);
  EXPECT_EQ(f.Occupancy(-1, 5, 4), 0);
  EXPECT_EQ(f.Occupancy(5, -1, 4), 0);
}


TEST_F(OwnStepCasesTest, OtherPersonsWalkAndLandWithoutPickingAnythingUp) {
  TBX_Fight& f = Open(3);
  f.Own().Arrived = 1;
  f.PlacementStage = 2;
  Human& p = Person(2, 502, 2);
  p.Row = p.Column = 14;
  f.Cell(14, 14).CellX = 640;
  f.Cell(14, 14).CellY = 320;
  // The item lies on the cell where the person will land. The own fighter would send a pick-up
  // here, so an empty queue at the end is the real check.
  f.Cell(14, 14).CellItem = 20031;
  BattleCellDestination(f, 14, 14, p.DestX, p.DestY);
  p.PosX = p.DestX - 40;
  p.PosY = p.DestY;
  p.WaypointX = p.DestX;
  p.WaypointY = p.DestY;
  p.Arrived = 0;
  p.Jumping = 1;
  Drain();
  PeopleStep(f);
  EXPECT_EQ(p.Arrived, 0);
  EXPECT_EQ(p.ActionCode, 1) << "a walking person shows the walk";
  // One step covers 9 pixels: 40 away becomes 31.
  EXPECT_EQ(p.PosX, p.DestX - 31);
  // From 31 the distance goes to 22, 13 and 4, and the fourth step lands. The bound of four
  // therefore fails a walk that is slower than this.
  for (int i = 0; i < 4 && p.Arrived == 0; ++i) PeopleStep(f);
  EXPECT_EQ(p.Arrived, 1);
  EXPECT_EQ(p.ActionCode, 0);
  EXPECT_EQ(p.Jumping, 0);
  EXPECT_EQ(p.PosX, 640 - 81);
  EXPECT_EQ(p.PosY, 320 - 91);
  EXPECT_EQ(f.OwnMoved, 1);
  EXPECT_TRUE(Drain().empty()) << "only the own fighter picks up";
}

}  // namespace
