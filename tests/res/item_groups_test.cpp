/*
 * Checks lookup functions that sort servers, factions and item ids into groups, and one global
 * table of barred items. Boundary ids on both sides of a range are paired with counts over all
 * 16-bit ids, so an id that slips into or out of a group changes a total even if no row names it.
 * The barred-item table has to be filled by InitConventionBarredItems before it is read.
 */
#include "res/item_groups.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "res/item_rules.h"

namespace {

TEST(ServerBand, BandsOfAHundredServers) {
  struct Case {
    int32_t server;
    int band;
  } cases[] = {{0, 0},   {1, 1},   {100, 1}, {101, 2}, {200, 2}, {201, 3},
               {300, 3}, {301, 4}, {400, 4}, {401, 0}, {-5, 0}};
  // Bands are a hundred servers wide and start at 1: server 100 is still in band 1 and 101 opens
  // band 2. Numbers below 1 or above 400 give 0.
  for (const auto& c : cases) EXPECT_EQ(ServerBand(c.server), c.band) << c.server;
}

TEST(Factions, SlotsAndNamesOfCodes) {
  struct Case {
    int32_t code;
    int slot;
  } cases[] = {{25, 1}, {36, 2}, {21, 6}, {13, 16}, {101, 17}, {0, 0}, {24, 0}, {356, 0}};
  // Slot 0 means that the code belongs to no faction, and such codes get an empty name.
  for (const auto& c : cases) EXPECT_EQ(FactionSlotOfCode(c.code), c.slot) << c.code;
  EXPECT_EQ(FactionNameOfCode(101), "江湖武学");
  EXPECT_EQ(FactionNameOfCode(24), "");
  EXPECT_EQ(FactionNameOfCode(0), "");
}

TEST(SecretBooks, MapOf242Ids) {
  struct Case {
    uint16_t item, book;
  } cases[] = {{33553, 57237}, {33557, 57241}, {33558, 0},     {33635, 57253}, {33742, 57254},
               {33813, 57280}, {57700, 0},     {57701, 57001}, {57737, 57169}, {57856, 57157},
               {57857, 0},     {57858, 57194}, {57861, 0},     {57862, 57198}, {57900, 57236},
               {57901, 0},     {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RequiredSecretBook(c.item), c.book) << c.item;
  int mapped = 0;
  // The counter is wider than an id on purpose: a 16-bit one would wrap from 65535 to 0 and the
  // loop would not end.
  for (uint32_t id = 0; id <= 65535; ++id) {
    uint16_t book = RequiredSecretBook(static_cast<uint16_t>(id));
    if (book == 0) continue;
    ++mapped;
    EXPECT_GE(book, 57001);
    EXPECT_LE(book, 57280);
  }
  EXPECT_EQ(mapped, 242);
}

TEST(ItemGroups, SmallTests) {
  EXPECT_FALSE(IsEquipSlotNumber(0));
  EXPECT_TRUE(IsEquipSlotNumber(1));
  EXPECT_TRUE(IsEquipSlotNumber(9));
  EXPECT_FALSE(IsEquipSlotNumber(10));

  EXPECT_EQ(ItemIdOfValue(0x12345678), 0x5678);
  // The low 16 bits are kept, so -1, all bits set, becomes 0xFFFF.
  EXPECT_EQ(ItemIdOfValue(-1), 0xFFFF);

  int refused = 0;
  // Each true result adds 1, which makes the sum the number of refused ids in this range.
  for (uint32_t id = 57000; id <= 57200; ++id) refused += IsFragmentExchangeRefused(static_cast<uint16_t>(id));
  EXPECT_EQ(refused, 27);
  EXPECT_TRUE(IsFragmentExchangeRefused(57163));
  EXPECT_FALSE(IsFragmentExchangeRefused(57036));
}

TEST(ConventionBarredItems, FixedRowsAndRowRange) {
  InitConventionBarredItems();
  EXPECT_EQ(ConventionBarredItems[1], (std::vector<uint16_t>{24064, 24116}));
  EXPECT_EQ(ConventionBarredItems[4], (std::vector<uint16_t>{24070, 24122, 24127}));
  EXPECT_EQ(ConventionBarredItems[16], (std::vector<uint16_t>{24128, 24129}));
  for (int row = 17; row <= 19; ++row) EXPECT_TRUE(ConventionBarredItems[row].empty());
  size_t total = 0;
  for (const auto& row : ConventionBarredItems) total += row.size();
  EXPECT_EQ(total, 33u);

  AddConventionBarredItem(19, 5);
  EXPECT_EQ(ConventionBarredItems[19].size(), 1u);
  // Rows that can be added to run from 1 to 19; 0 and 20 are the first refused values on either
  // side.
  EXPECT_THROW(AddConventionBarredItem(0, 5), RangeError);
  EXPECT_THROW(AddConventionBarredItem(20, 5), RangeError);
  // A second call rebuilds the table and drops the entry added to row 19, so the change does not
  // reach later tests.
  InitConventionBarredItems();
  EXPECT_TRUE(ConventionBarredItems[19].empty());
}

TEST(ItemRules, SpecialKinds) {
  struct Case {
    uint16_t id;
    int32_t kind;
  } cases[] = {{11178, 1}, {26098, 1}, {26099, 1}, {26100, -1}, {11186, 2}, {18126, 2},
               {11179, -1}, {11180, 3}, {11184, 3}, {11185, -1}, {18124, 3}, {61811, 4},
               {61813, -1}, {61855, 4}, {44119, 5}, {44121, 5}, {44122, -1}, {22097, 6},
               {27176, 6}, {0, -1}};
  for (const auto& c : cases) EXPECT_EQ(ItemSpecialKind(c.id), c.kind) << c.id;
  // The array is indexed by kind, so kind 6 needs seven elements. Ids of no kind answer -1 and
  // must be skipped before indexing.
  int counts[7] = {};
  for (uint32_t id = 0; id <= 65535; ++id) {
    int32_t k = ItemSpecialKind(static_cast<uint16_t>(id));
    if (k > 0) ++counts[k];
  }
  EXPECT_EQ(counts[1], 11);
  EXPECT_EQ(counts[2], 6);
  EXPECT_EQ(counts[3], 30);
  EXPECT_EQ(counts[4], 9);
  EXPECT_EQ(counts[5], 3);
  EXPECT_EQ(counts[6], 4);
}

TEST(ItemRules, GradesAndSpecialNumbers) {
  struct Case {
    uint16_t id;
    int32_t grade, gradeClass;
  } cases[] = {{34481, 1, 1}, {34488, 1, 1}, {34489, 0, 0}, {34913, 1, 1}, {34914, 2, 1},
               {34661, 4, 2}, {34943, 6, 2}, {34949, 7, 3}, {34950, 0, 0}, {34361, 8, 3},
               {34463, 8, 3}, {34364, 0, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    // The start value -1 is not a valid answer, which shows that the class is written even for an
    // item without a grade. Grades 1 and 2 give class 1, 4 and 6 class 2, 7 and 8 class 3.
    int32_t cls = -1;
    EXPECT_EQ(ItemGradeInfo(c.id, cls), c.grade) << c.id;
    EXPECT_EQ(cls, c.gradeClass) << c.id;
  }
  struct Number {
    uint16_t id;
    int32_t number;
  } numbers[] = {{22097, 3}, {25086, 1}, {26103, 2}, {27176, 4}, {22098, 0}};
  for (const auto& n : numbers) EXPECT_EQ(SpecialItemNumber(n.id), n.number) << n.id;

  // The 7 must be overwritten with 0 although the answer is false.
  int32_t kind = 7;
  EXPECT_FALSE(ItemUsesExtraRecord(34481, kind));
  EXPECT_EQ(kind, 0);
  // Item 61811 has special kind 4, yet it uses no extra record.
  EXPECT_FALSE(ItemUsesExtraRecordById(61811));
}

}  // namespace
