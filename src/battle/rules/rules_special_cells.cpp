/*
 * Answers whether a cell of a battle map has a special role, from constant tables that list areas
 * of cells. A table is keyed by battle number or, in battle kind 19, by the map of the own
 * character; KeyedHolds finds the list of the key and AreaHolds tests the cell against each area.
 * The public functions choose the table, mostly by battle kind, and change nothing in the fight.
 * On maps 17002 and 17003 the answer also follows the running fight: some cells count while a gate
 * NPC is alive, and one walk-stop rule looks at the row of the own fighter.
 */
#include "battle/rules/rules_special_cells.h"

#include <span>

#include "battle/bx.h"
#include "battle/rules/rules_common.h"
#include "world/gk_scenectrl.h"

namespace battle_rules {

namespace {

// Rows r0..r1 by columns c0..c1; a diagonal steps one row and one column at
// a time from (r0, c0) to (r1, c1).
struct CellArea {
  // Both ends are inclusive and the lower one must come first: with R0 above R1 the area would
  // hold no cell at all.
  int16_t R0, R1, C0, C1;
  // The default lets One and Span leave the flag out of their braces and still give a plain
  // rectangle.
  bool Diagonal = false;
};
constexpr CellArea One(int16_t r, int16_t c) { return {r, r, c, c}; }
constexpr CellArea Span(int16_t r0, int16_t r1, int16_t c0, int16_t c1) { return {r0, r1, c0, c1}; }
// The arguments here are two corner points, while Span takes both rows and then both columns.
// Diag(38, 27, 41, 30) holds (38, 27), (39, 28), (40, 29) and (41, 30); the same numbers given to
// Span would have their first row above their last and hold nothing.
constexpr CellArea Diag(int16_t r0, int16_t c0, int16_t r1, int16_t c1) { return {r0, r1, c0, c1, true}; }

// The bounds are tested first; a diagonal then also needs equal steps from its start. For Diag(38,
// 27, 41, 30) the cell (39, 28) is 1 row and 1 column on and holds, while (39, 29) is 1 and 2 on
// and does not. Diagonals that run down and to the left cannot be written this way and are listed
// cell by cell.
bool AreaHolds(const CellArea& a, int32_t r, int32_t c) {
  if (r < a.R0 || r > a.R1 || c < a.C0 || c > a.C1) return false;
  return !a.Diagonal || r - a.R0 == c - a.C0;
}
// Areas of a list may overlap or stand in any order, since one hit is enough; an empty list holds
// nothing.
bool AnyHolds(std::span<const CellArea> areas, int32_t r, int32_t c) {
  for (const CellArea& a : areas)
    if (AreaHolds(a, r, c)) return true;
  return false;
}

// The span is a view and owns nothing. It stays valid because the arrays it points to are
// namespace constants that live as long as the program.
struct KeyedCells {
  int32_t Key;
  std::span<const CellArea> Areas;
};
// The first row with the key decides, so a second row with the same key would not be read: put all
// areas of a key into one array. A key without a row answers false.
bool KeyedHolds(std::span<const KeyedCells> lists, int32_t key, int32_t r, int32_t c) {
  for (const KeyedCells& k : lists)
    if (k.Key == key) return AnyHolds(k.Areas, r, c);
  return false;
}

// ---- teleport cells ----
constexpr CellArea kT1710900[] = {Span(28, 28, 25, 28), Span(39, 40, 44, 45)};
constexpr CellArea kT1711000[] = {Span(10, 11, 24, 25), Span(47, 48, 34, 35)};
constexpr CellArea kT1711100[] = {Span(81, 81, 57, 60)};
constexpr CellArea kT1711200[] = {Span(24, 24, 23, 26), Span(42, 43, 27, 28)};
constexpr CellArea kT1711300[] = {Span(39, 40, 24, 25), Span(63, 63, 47, 50)};
constexpr CellArea kT1711400[] = {Span(40, 41, 55, 56)};
constexpr CellArea kT1711500[] = {Span(18, 18, 22, 25), Span(59, 60, 52, 53)};
// The first two areas form one bent group of four cells: (34, 45) to (34, 47) and (35, 45) below
// its left end.
constexpr CellArea kT1711600[] = {Span(34, 34, 45, 47), One(35, 45), Span(72, 73, 57, 58)};
constexpr CellArea kT1711700[] = {Span(59, 59, 46, 49)};
constexpr CellArea kT1711800[] = {Span(14, 15, 23, 24), Span(34, 35, 43, 44), Diag(38, 27, 41, 30)};
// The last three areas are one stepped group: (29, 19), (30, 19), (30, 20), (31, 20).
constexpr CellArea kT1711900[] = {Span(10, 11, 19, 20), Diag(22, 34, 25, 37), One(29, 19), Span(30, 30, 19, 20),
                                  One(31, 20)};
constexpr CellArea kT1712000[] = {Diag(27, 39, 30, 42), Diag(31, 24, 34, 27)};
constexpr CellArea kT1712100[] = {Span(17, 17, 22, 25), Span(45, 46, 35, 36)};
// Sorted by row, so the groups are interleaved: (28, 39), (29, 40), (30, 41) and (31, 42) form one
// diagonal, with the 2 by 2 block at rows 30..31, columns 21..22 listed between its cells.
constexpr CellArea kT1712200[] = {One(16, 26), Span(17, 17, 26, 27), One(18, 27), One(28, 39), One(29, 40),
                                  Span(30, 30, 21, 22), One(30, 41), Span(31, 31, 21, 22), One(31, 42)};
constexpr CellArea kT1712300[] = {Span(15, 16, 23, 24), Diag(30, 41, 33, 44), Diag(42, 31, 45, 34)};
constexpr CellArea kT1712400[] = {Span(30, 31, 21, 22), Span(33, 36, 43, 43), Diag(43, 32, 46, 35)};
constexpr CellArea kT1712500[] = {Span(15, 15, 16, 19), Diag(29, 40, 32, 43), Span(44, 45, 33, 34)};
constexpr CellArea kT1712600[] = {Diag(18, 30, 21, 33), Diag(35, 25, 38, 28)};
constexpr CellArea kT1712700[] = {Span(21, 22, 14, 15), Diag(30, 41, 33, 44), Diag(43, 32, 46, 35)};
// Asked in battle kinds 23, 24 and 31 with the battle number as key. A new battle needs both its
// array and a row here, otherwise its cells are not found.
constexpr KeyedCells kTeleportWar[] = {
    {1710900, kT1710900}, {1711000, kT1711000}, {1711100, kT1711100}, {1711200, kT1711200}, {1711300, kT1711300},
    {1711400, kT1711400}, {1711500, kT1711500}, {1711600, kT1711600}, {1711700, kT1711700}, {1711800, kT1711800},
    {1711900, kT1711900}, {1712000, kT1712000}, {1712100, kT1712100}, {1712200, kT1712200}, {1712300, kT1712300},
    {1712400, kT1712400}, {1712500, kT1712500}, {1712600, kT1712600}, {1712700, kT1712700},
};

constexpr CellArea kT1733700[] = {Span(21, 28, 17, 17), Span(58, 58, 47, 52)};
constexpr CellArea kT1733800[] = {Span(21, 21, 31, 37), Span(52, 53, 38, 41)};
constexpr CellArea kT1734200[] = {Span(23, 24, 38, 42), Span(103, 103, 68, 72)};
constexpr CellArea kT1734300[] = {Span(35, 36, 42, 44), Span(59, 60, 43, 46)};
constexpr CellArea kT1734400[] = {Span(28, 29, 30, 33), Span(56, 57, 38, 42)};
constexpr CellArea kT1734500[] = {Span(39, 40, 42, 44), Span(73, 77, 91, 92)};
constexpr CellArea kT1734600[] = {Span(42, 42, 51, 59), Span(77, 77, 58, 64)};
constexpr CellArea kT1735700[] = {Span(39, 39, 42, 46), Span(89, 90, 56, 59)};
constexpr CellArea kT1735800[] = {Span(12, 12, 17, 22), Span(23, 23, 14, 17)};
constexpr CellArea kT1736100[] = {Span(45, 45, 44, 52), Span(105, 105, 63, 71)};
constexpr CellArea kT1736200[] = {Span(45, 48, 55, 56), Span(57, 58, 44, 48)};
constexpr CellArea kT1736300[] = {Span(37, 40, 31, 32), Span(41, 51, 53, 53)};
constexpr KeyedCells kTeleportRace[] = {
    {1733700, kT1733700}, {1733800, kT1733800}, {1734200, kT1734200}, {1734300, kT1734300},
    {1734400, kT1734400}, {1734500, kT1734500}, {1734600, kT1734600}, {1735700, kT1735700},
    {1735800, kT1735800}, {1736100, kT1736100}, {1736200, kT1736200}, {1736300, kT1736300},
};

// The trial lists repeat cell groups of the tables above. This one has two of the three groups of
// 1712500, and the third, row 15 with columns 16..19, is the escape list of 1739000. In the same
// way 1739200 matches 1712700 and 1739400 matches 1711900 once their escape cells are added.
constexpr CellArea kT1739000[] = {One(45, 34), One(45, 33), One(44, 33), One(44, 34),
                                  One(29, 40), One(30, 41), One(31, 42), One(32, 43)};
// The same cells as the list of 1712400, written one by one; the order has no effect on the
// answer.
constexpr CellArea kT1739100[] = {One(43, 32), One(44, 33), One(45, 34), One(46, 35), One(31, 21), One(31, 22),
                                  One(30, 21), One(30, 22), One(36, 43), One(35, 43), One(34, 43), One(33, 43)};
constexpr CellArea kT1739200[] = {One(21, 14), One(22, 14), One(21, 15), One(22, 15),
                                  One(43, 32), One(44, 33), One(45, 34), One(46, 35)};
constexpr CellArea kT1739300[] = {One(31, 21), One(31, 22), One(30, 21), One(30, 22), One(18, 27), One(17, 27),
                                  One(17, 26), One(16, 26), One(28, 39), One(29, 40), One(30, 41), One(31, 42)};
constexpr CellArea kT1739400[] = {One(11, 19), One(10, 19), One(11, 20), One(10, 20),
                                  One(22, 34), One(23, 35), One(24, 36), One(25, 37)};
constexpr CellArea kT1739500[] = {One(16, 23), One(15, 23), One(16, 24), One(15, 24), One(42, 31), One(43, 32),
                                  One(44, 33), One(45, 34), One(30, 41), One(31, 42), One(32, 43), One(33, 44)};
constexpr CellArea kT1739600[] = {One(35, 43), One(34, 43), One(35, 44), One(34, 44), One(38, 27), One(39, 28),
                                  One(40, 29), One(41, 30), One(15, 23), One(15, 24), One(14, 23), One(14, 24)};
// Serves battle kinds 28 and 29, and also IsExitCell with list set 1, so an edit here changes both
// answers.
constexpr KeyedCells kTeleportTrial[] = {
    {1739000, kT1739000}, {1739100, kT1739100}, {1739200, kT1739200}, {1739300, kT1739300},
    {1739400, kT1739400}, {1739500, kT1739500}, {1739600, kT1739600},
};

constexpr CellArea kTM17128[] = {Span(60, 67, 19, 19), Span(72, 75, 98, 98)};
constexpr CellArea kTM17129[] = {Span(15, 15, 16, 20), Span(16, 18, 16, 16), Span(39, 43, 28, 28),
                                 Span(46, 50, 95, 95)};
constexpr CellArea kTM17164[] = {Span(20, 21, 29, 31), Span(37, 39, 43, 43)};
constexpr CellArea kTM17165[] = {Diag(21, 33, 26, 38), Span(35, 37, 46, 47), Span(45, 45, 34, 37),
                                 Span(46, 46, 35, 36)};
// The four single cells at the end run down and to the left, from (40, 42) to (43, 39), which Diag
// cannot express.
constexpr CellArea kTM17166[] = {Diag(18, 30, 24, 36), Diag(34, 24, 38, 28), One(40, 42), One(41, 41),
                                 One(42, 40), One(43, 39)};
constexpr CellArea kTM17167[] = {One(29, 22), Span(30, 31, 21, 22), Span(40, 44, 38, 38)};
constexpr CellArea kTM17168[] = {Span(10, 11, 19, 21), Span(19, 20, 12, 13), Span(21, 21, 12, 13), One(21, 33),
                                 Diag(22, 34, 25, 37), One(28, 18), Span(29, 29, 18, 19), Span(30, 30, 19, 20),
                                 One(31, 20)};
constexpr CellArea kTM17169[] = {Span(15, 15, 16, 20), Span(16, 18, 16, 16), Diag(28, 39, 34, 45)};
constexpr CellArea kTM17170[] = {Diag(18, 29, 20, 31), Span(21, 21, 14, 15), One(21, 32), Span(22, 22, 14, 15),
                                 One(22, 33), Span(23, 23, 14, 15), Span(33, 37, 42, 43)};
constexpr CellArea kTM17171[] = {Span(30, 31, 21, 22), Span(30, 31, 41, 41), Span(32, 32, 21, 22),
                                 Span(32, 32, 41, 42), Span(33, 33, 42, 43), Span(34, 36, 43, 43),
                                 Diag(43, 32, 47, 36)};
constexpr CellArea kTM17172[] = {Span(15, 16, 23, 25), Span(42, 42, 31, 32), Span(43, 43, 32, 33),
                                 Span(44, 44, 33, 34), Span(45, 45, 34, 35)};
// The keys here are map numbers from OwnMap, not battle numbers; a battle number put here would
// not match.
constexpr KeyedCells kTeleportMaps[] = {
    {17128, kTM17128}, {17129, kTM17129}, {17164, kTM17164}, {17165, kTM17165}, {17166, kTM17166},
    {17167, kTM17167}, {17168, kTM17168}, {17169, kTM17169}, {17170, kTM17170}, {17171, kTM17171},
    {17172, kTM17172},
};

// ---- escape cells ----
constexpr CellArea kE1711100[] = {Span(50, 50, 38, 41), Span(51, 51, 69, 72)};
constexpr CellArea kE1711400[] = {Span(30, 30, 36, 39), Span(44, 47, 33, 33)};
constexpr CellArea kE1711700[] = {Span(38, 38, 32, 35), Span(38, 38, 59, 62)};
// The three battles listed here are those with a single teleport area in kTeleportWar.
constexpr KeyedCells kEscapeWar[] = {{1711100, kE1711100}, {1711400, kE1711400}, {1711700, kE1711700}};
constexpr CellArea kE1595100[] = {One(90, 74), One(90, 75), One(90, 76), One(90, 77),
                                  One(90, 78), One(90, 79), One(90, 80), One(90, 81)};
constexpr CellArea kE1739000[] = {One(15, 16), One(15, 17), One(15, 18), One(15, 19)};
constexpr CellArea kE1739200[] = {One(30, 41), One(31, 42), One(32, 43), One(33, 44)};
constexpr CellArea kE1739400[] = {One(30, 19), One(31, 20), One(30, 20), One(29, 19)};
// Battle 1595100 has no row in kTeleportTrial, so it has escape cells but no teleport cells.
constexpr KeyedCells kEscapeTrial[] = {
    {1595100, kE1595100}, {1739000, kE1739000}, {1739200, kE1739200}, {1739400, kE1739400}};

// ---- no-entry cells (battle kind 5) ----
constexpr CellArea kN9606[] = {Span(81, 81, 100, 106), Span(82, 83, 100, 100), Span(82, 83, 103, 106),
                               Span(84, 88, 100, 106)};
// Rows 82..83 leave columns 100 and 101 out, a gap two cells wide between the barred cells. The
// lists of 9606, 9608 and 9609 have such a gap too, at other columns.
constexpr CellArea kN9607[] = {Span(82, 83, 99, 99), Span(82, 83, 102, 107), Span(84, 88, 99, 107)};
constexpr CellArea kN9608[] = {Span(86, 86, 104, 113), One(87, 104),         Span(87, 87, 107, 113),
                               One(88, 93),           One(88, 104),         Span(88, 88, 107, 113),
                               Span(89, 94, 104, 113), One(119, 93)};
constexpr CellArea kN9609[] = {Span(81, 81, 99, 106), Span(82, 83, 99, 99), Span(82, 83, 102, 106),
                               Span(84, 88, 99, 106)};
constexpr CellArea kN9610[] = {Span(82, 83, 102, 108), Span(84, 88, 100, 108)};
// Three arrays serve two battles each: 9608 with 9612, 9609 with 9613, 9610 with 9611. Changing
// such an array changes both battles.
constexpr KeyedCells kNoEntry[] = {{9606, kN9606}, {9607, kN9607}, {9608, kN9608}, {9612, kN9608},
                                   {9609, kN9609}, {9613, kN9609}, {9610, kN9610}, {9611, kN9610}};

// ---- NPC barrier cells ----
constexpr CellArea kB430200[] = {
    One(23, 32), One(24, 26), One(24, 36), One(25, 30), One(26, 30), One(26, 34), One(27, 27),
    One(29, 30), One(29, 38), One(30, 27), One(30, 29), One(31, 24), One(31, 39), One(31, 43),
    One(33, 30), One(34, 26), One(34, 42), One(35, 26), One(35, 29), One(35, 34), One(36, 38),
    One(37, 30), One(38, 30), One(38, 37), One(39, 35), One(40, 32), One(42, 36)};
constexpr CellArea kB460000[] = {
    One(9, 18),  One(11, 17), One(12, 17), One(12, 19), One(13, 18), One(13, 20), One(15, 16), One(15, 17),
    One(15, 20), One(16, 21), One(17, 24), One(18, 17), One(18, 18), One(18, 21), One(18, 24), One(19, 24),
    One(20, 18), One(20, 23), One(21, 17), One(22, 20), One(22, 24), One(23, 17), One(23, 23), One(24, 22)};
constexpr CellArea kB480200[] = {
    One(45, 60), One(47, 58), One(48, 59), One(49, 57), One(50, 49), One(50, 52), One(50, 56), One(51, 53),
    One(51, 60), One(52, 56), One(52, 58), One(53, 53), One(54, 52), One(54, 60), One(54, 61), One(56, 58),
    One(56, 59), One(57, 51), One(57, 53), One(58, 56), One(58, 57), One(59, 50), One(59, 55), One(60, 53)};
constexpr KeyedCells kBarrierHunt[] = {{430200, kB430200}, {460000, kB460000}, {480200, kB480200}};
constexpr CellArea kB645500[] = {One(22, 29), One(23, 25), One(24, 25), One(25, 22), One(25, 24), One(25, 26),
                                 One(25, 29), One(25, 30), One(26, 21), One(26, 27), One(26, 28), One(37, 23)};
constexpr CellArea kB819100[] = {One(12, 14), Span(12, 12, 16, 17), One(13, 15), Span(14, 15, 17, 17),
                                 One(16, 16), One(17, 17),         One(18, 16), Span(19, 19, 13, 17)};
// Battle 645600 uses the array of 645500, so the two cannot differ without an array of their own.
constexpr KeyedCells kBarrierCamp[] = {{645500, kB645500}, {645600, kB645500}, {819100, kB819100}};
constexpr CellArea kB1733400[] = {Span(79, 80, 36, 87), Span(81, 81, 36, 86)};
constexpr CellArea kB1733600[] = {Span(20, 20, 38, 69), Span(21, 21, 37, 70), Span(22, 22, 36, 71)};
constexpr KeyedCells kBarrierEvent[] = {{1733400, kB1733400}, {1733600, kB1733600}};
constexpr CellArea kBM17001[] = {Span(19, 19, 43, 69), Span(73, 74, 43, 45), Span(87, 87, 51, 58)};
constexpr CellArea kBM17002[] = {Span(16, 16, 47, 66), Span(96, 96, 75, 82)};
constexpr CellArea kBM17003[] = {Span(101, 101, 68, 75)};
constexpr CellArea kBM17128[] = {Span(27, 27, 59, 63), Span(28, 36, 76, 77), Span(37, 41, 49, 50),
                                 Span(37, 41, 76, 77)};
constexpr CellArea kBM17129[] = {Span(70, 74, 51, 51), Span(70, 74, 73, 73), One(75, 73), Span(88, 88, 54, 58)};
// Bars whole rows: everything from row 98 to 250, at columns 0..250.
constexpr CellArea kBM17339[] = {Span(98, 250, 0, 250)};
// IsWalkStopCell reads the rows of 17128 and 17129 as well, so their areas bar NPCs and also count
// as walk-stop cells.
constexpr KeyedCells kBarrierMaps[] = {{17001, kBM17001}, {17002, kBM17002}, {17003, kBM17003},
                                       {17128, kBM17128}, {17129, kBM17129}, {17339, kBM17339}};
// Cells that bar NPCs while a gate NPC lives: (map, gate kind, areas).
constexpr CellArea kG60329[] = {Span(59, 60, 47, 49), Span(78, 79, 45, 47)};
constexpr CellArea kG60330[] = {Span(59, 60, 80, 82), Span(78, 79, 82, 84)};
constexpr CellArea kG60331[] = {Span(59, 60, 47, 49), Span(78, 79, 47, 49)};
constexpr CellArea kG60332[] = {Span(59, 60, 76, 78), Span(78, 79, 77, 79)};
// Needs the map and the gate kind together, which a KeyedCells row with its single key could not
// hold.
struct GateCells {
  int32_t Map;
  int32_t Kind;
  std::span<const CellArea> Areas;
};
// Each map has two gates, and each gate bars its own two areas. When one of them falls, the cells
// of the other stay barred.
constexpr GateCells kGateBarriers[] = {
    {17002, 60329, kG60329}, {17002, 60330, kG60330}, {17003, 60331, kG60331}, {17003, 60332, kG60332}};

// Gives 0 while there is no scene. No table keyed by map has a row 0, so the questions then answer
// false.
int32_t OwnMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// The gate NPC of the kind lives: its slot is set, its life above 0, its
// kind matches.
bool GateNpcLives(const TBX_Fight& f, int32_t kind) {
  // The range check must come before the subtraction below, which turns the kind into an index:
  // 60329 gives 0 and 60332 gives 3.
  if (BattleScreen == nullptr || kind < 60329 || kind > 60332) return false;
  const int32_t slot = BattleScreen->GateNpcSlots[static_cast<size_t>(kind - 60329)];
  // A slot outside the NPC table means that no gate NPC is known, which counts as not alive.
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return false;
  const Human& n = f.Npcs[slot];
  // The kind is compared too, because a living NPC of another kind in that slot must not keep the
  // gate cells barred.
  return n.Life > 0 && n.Number == kind;
}

bool IsInKinds(uint8_t kind, std::initializer_list<uint8_t> kinds) {
  for (uint8_t k : kinds)
    if (k == kind) return true;
  return false;
}

}  // namespace

// The battle kind chooses both the table and the kind of key. A battle number listed in one table
// does not count when the fight has a kind that asks another.
bool IsTeleportCell(const TBX_Fight& f, int32_t row, int32_t column) {
  const uint8_t k = f.BattleKind;
  if (IsInKinds(k, {23, 24, 31})) return KeyedHolds(kTeleportWar, f.BattleNumber, row, column);
  if (k == 25) return KeyedHolds(kTeleportRace, f.BattleNumber, row, column);
  if (k == 28 || k == 29) return KeyedHolds(kTeleportTrial, f.BattleNumber, row, column);
  if (k == 19) return KeyedHolds(kTeleportMaps, OwnMap(), row, column);
  return false;
}

bool IsEscapeCell(const TBX_Fight& f, int32_t row, int32_t column) {
  const uint8_t k = f.BattleKind;
  if (IsInKinds(k, {23, 24, 31})) return KeyedHolds(kEscapeWar, f.BattleNumber, row, column);
  if (k == 28 || k == 29) return KeyedHolds(kEscapeTrial, f.BattleNumber, row, column);
  return false;
}

// The caller's kindValue is tested instead of the kind of the fight, so this can be asked whatever
// BattleKind is. The battle number still comes from the fight. A set other than 1 or 2 answers
// false.
bool IsExitCell(const TBX_Fight& f, int32_t row, int32_t column, int32_t kindValue, int32_t set) {
  if (kindValue != 28 && kindValue != 29) return false;
  if (set == 1) return KeyedHolds(kTeleportTrial, f.BattleNumber, row, column);
  if (set == 2) return KeyedHolds(kEscapeTrial, f.BattleNumber, row, column);
  return false;
}

bool IsNoEntryCell(const TBX_Fight& f, int32_t row, int32_t column) {
  return f.BattleKind == 5 && KeyedHolds(kNoEntry, f.BattleNumber, row, column);
}

// Tests the battle number alone. IsNpcBarrierCell adds the condition of kind 26 before it asks
// here.
bool IsNpcBarrierCellOfEvent(const TBX_Fight& f, int32_t row, int32_t column) {
  return KeyedHolds(kBarrierEvent, f.BattleNumber, row, column);
}

bool IsNpcBarrierCell(const TBX_Fight& f, int32_t row, int32_t column) {
  switch (f.BattleKind) {
    // The two tables share no key, so at most one of them can answer for a given battle.
    case 14:
      return KeyedHolds(kBarrierHunt, f.BattleNumber, row, column) ||
             KeyedHolds(kBarrierCamp, f.BattleNumber, row, column);
    case 26:
      return IsNpcBarrierCellOfEvent(f, row, column);
    case 19: {
      const int32_t map = OwnMap();
      if (KeyedHolds(kBarrierMaps, map, row, column)) return true;
      // Life is looked up at each question, so the cells open as soon as the gate NPC has no life
      // left. On map 17002 the cell (59, 48) is barred while 60329 lives, and (78, 83) while 60330
      // does.
      for (const GateCells& g : kGateBarriers)
        if (g.Map == map && GateNpcLives(f, g.Kind) && AnyHolds(g.Areas, row, column)) return true;
      return false;
    }
    default:
      return false;
  }
}

bool IsWalkStopCell(const TBX_Fight& f, int32_t row, int32_t column) {
  if (f.BattleKind != 19) return false;
  const int32_t map = OwnMap();
  // Repeats the third area of kBM17001; the other two areas of that list bar NPCs but are not
  // walk-stop cells. If the area moves, both places need the change.
  if (map == 17001) return AreaHolds(Span(87, 87, 51, 58), row, column);
  if (map == 17128 || map == 17129) return KeyedHolds(kBarrierMaps, map, row, column);
  if (map != 17002 && map != 17003) return false;
  // The pair must agree with kGateBarriers: 60329 and 60330 on map 17002, 60331 and 60332 on map
  // 17003.
  const int32_t first = map == 17002 ? 60329 : 60331;
  const int32_t second = map == 17002 ? 60330 : 60332;
  if (GateNpcLives(f, first) && AreaHolds(Span(71, 71, 56, 58), row, column)) return true;
  if (GateNpcLives(f, second)) {
    if (AreaHolds(Span(71, 71, 70, 72), row, column)) return true;
    // While the second gate lives, columns 57..77 cannot be crossed from one side of row 71 to the
    // other. With the own fighter in row 60, a cell in row 72 stops the walk; from row 80, a cell
    // in row 70 does. Row 71 itself is not stopped by this rule, and a fighter standing in it may
    // leave to either side.
    if (column >= 57 && column <= 77) {
      const int32_t own = f.People[0].Row;
      if (own < 71 && row >= 72) return true;
      if (own > 71 && row <= 70) return true;
    }
  }
  return false;
}

}  // namespace battle_rules
