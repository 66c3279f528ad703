/*
 * Classifies items by id range or by kind, for grades, special kinds, weapon classes, pages and
 * work goods. Most answers come from constants in the code; GetWeaponSkillClass alone reads
 * ItemTable, so that table must be loaded before its answers mean anything.
 */
#include "res/item_rules.h"

#include "res/item_table.h"

#include <initializer_list>

// Lets callers write ranges inline. The span only borrows the list's array, which lives until the
// call ends, so it must not be kept.
bool InIdRanges(uint16_t id, std::initializer_list<IdRange> ranges) {
  return InIdRanges(std::span<const IdRange>(ranges.begin(), ranges.size()), id);
}

namespace {

// One grade with its id ranges. rangeCount must equal the number of ranges written in the row: a
// larger count would compare unset entries, a smaller one would ignore real ranges.
struct GradeRow {
  int32_t grade;
  int32_t gradeClass;
  IdRange ranges[6];
  int rangeCount;
};

constexpr GradeRow kGrades[] = {
    {1, 1, {{34481, 34488}, {34501, 34508}, {34521, 34528}, {34908, 34913}}, 4},
    {2, 1, {{34541, 34548}, {34561, 34568}, {34581, 34588}, {34914, 34919}}, 4},
    {3, 1, {{34601, 34608}, {34621, 34628}, {34641, 34648}, {34920, 34925}}, 4},
    {4, 2, {{34661, 34668}, {34681, 34688}, {34701, 34708}, {34926, 34931}}, 4},
    {5, 2, {{34721, 34728}, {34741, 34748}, {34761, 34768}, {34932, 34937}}, 4},
    {6, 2, {{34781, 34788}, {34801, 34808}, {34821, 34828}, {34938, 34943}}, 4},
    {7, 3, {{34841, 34848}, {34861, 34868}, {34881, 34888}, {34944, 34949}}, 4},
    {8,
     3,
     {{34361, 34363}, {34381, 34383}, {34401, 34403}, {34421, 34423}, {34441, 34443}, {34461, 34463}},
     6},
};

}  // namespace

// Tests the groups one after another. They share no id, so their order does not matter, but ids in
// between, such as 11179 and 11185, belong to none and give -1, not 0.
int32_t ItemSpecialKind(uint16_t id) {
  if (InIdRanges(id, {{11178, 11178}, {12179, 12179}, {13103, 13103}, {14093, 14093},
                    {15117, 15117}, {18118, 18118}, {23053, 23053}, {24045, 24045},
                    {24086, 24086}, {26098, 26099}}))
    return 1;
  if (InIdRanges(id, {{11186, 11186}, {12187, 12187}, {13111, 13111}, {14101, 14101},
                    {15125, 15125}, {18126, 18126}}))
    return 2;
  if (InIdRanges(id, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                    {15119, 15123}, {18120, 18124}}))
    return 3;
  if (InIdRanges(id, {{61811, 61812}, {61831, 61832}, {61851, 61855}})) return 4;
  if (InIdRanges(id, {{44119, 44121}})) return 5;
  // The same four ids are numbered in SpecialItemNumber, so a change here needs one there.
  if (InIdRanges(id, {{22097, 22097}, {25086, 25086}, {26103, 26103}, {27176, 27176}})) return 6;
  return -1;
}

bool ItemUsesExtraRecord(uint16_t, int32_t& kind) {
  kind = 0;
  return false;
}

bool ItemUsesExtraRecordById(uint16_t itemId) {
  int32_t kind;
  return ItemUsesExtraRecord(itemId, kind);
}

int32_t GetWeaponSkillClass(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  // Index 0 counts as no item, and the upper bound keeps an index beyond the loaded table from
  // being read.
  if (index == 0 || index >= ItemTable.size()) return 0;
  const uint8_t kind = ItemTable[index].Kind();
  // Kinds 1 to 5 become classes 11 to 15, so kind 3 gives 13; other kinds give 0.
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

// Returns the grade and sets gradeClass on both paths, so a caller never reads an old class. Id
// 34940 lies in 34938 to 34943 and gives grade 6, class 2; an id in no range gives 0 for both.
int32_t ItemGradeInfo(uint16_t id, int32_t& gradeClass) {
  for (const auto& row : kGrades)
    for (int i = 0; i < row.rangeCount; ++i)
      if (id >= row.ranges[i].first && id <= row.ranges[i].last) {
        gradeClass = row.gradeClass;
        return row.grade;
      }
  gradeClass = 0;
  return 0;
}

int32_t SpecialItemNumber(uint16_t id) {
  // The numbers do not follow id order: 25086 is 1, while the lowest id, 22097, is 3.
  switch (id) {
    case 22097: return 3;
    case 25086: return 1;
    case 26103: return 2;
    case 27176: return 4;
    default: return 0;
  }
}

// The five page tests exclude one another. Together they cover kinds 0 to 47 and 50; kinds 48, 49
// and those above 50 are on no page.
bool IsPage1ItemKind(uint8_t kind) { return kind <= 9; }
bool IsPage2ItemKind(uint8_t kind) { return kind >= 10 && kind <= 17; }
// Kinds 34 and 45 are left out because page 4 takes them, and 40 to 43 because page 5 does.
bool IsPage3ItemKind(uint8_t kind) {
  return (kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39) || kind == 44 || kind == 46 || kind == 47;
}
bool IsPage4ItemKind(uint8_t kind) { return kind == 34 || kind == 45; }
bool IsPage5ItemKind(uint8_t kind) { return (kind >= 40 && kind <= 43) || kind == 50; }

namespace {
// In ascending order.
constexpr IdRange kWorkGoods[] = {
    {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041},
    {13015, 13016}, {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024},
    {18001, 18004}, {22002, 22004}, {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001},
    {23022, 23022}, {24001, 24001}, {25001, 25001}, {25007, 25007}, {25012, 25012}, {25017, 25019},
    {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010}, {27024, 27024}, {27036, 27036},
    {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024}, {28026, 28027},
    {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
    {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002},
    {34001, 34003}, {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007},
    {44013, 44014}, {44020, 44021}, {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209},
    {44211, 44212}, {44218, 44220}, {44226, 44226}, {44228, 44228}, {44231, 44231}, {44252, 44267},
    {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328}, {44330, 44330}, {45001, 45007},
    {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003}, {55028, 55048},
};
}  // namespace

// Passing the table first selects the span form, so the array is used in place. Both ends of a row
// count: 11008 is a work good, 11009 is not.
bool IsWorkGoodsItem(uint16_t id) { return InIdRanges(kWorkGoods, id); }
