// The practice rules' tables are the game's own and hold with no data folder
// at all: their sizes and the ids at the edges of their lists.
#include "res/practice_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both ends belong to a span, so 2300 to 2308 counts as 9 ids. An id covered by two spans is
// counted twice.
int32_t IdCount(const std::vector<IdSpan>& spans) {
  int32_t n = 0;
  for (const IdSpan& s : spans) n += s.Last - s.First + 1;
  return n;
}

TEST(PracticeRuleTables, HoldTheGamesListsWhole) {
  const PracticeRules& rules = PracticeRuleTables();
  // The totals notice a lost span or a changed end without repeating the lists here, though they
  // do not tell which span differs.
  EXPECT_EQ(IdCount(rules.CastrationBarredArts), 68);
  EXPECT_EQ(IdCount(rules.PracticeMapArts), 215);
  EXPECT_EQ(IdCount(rules.Ceiling200Arts), 15);
  EXPECT_EQ(IdCount(rules.Ceiling100Arts), 12);
  // A wrong size stops the test here, because entry 14 is read below and would lie outside a
  // shorter table.
  ASSERT_EQ(rules.StoneWallCopyTable.size(), 15u);
  EXPECT_EQ(rules.StoneWallCopyTable[0].Sect, 10);
  EXPECT_EQ(rules.StoneWallCopyTable[0].CopyItem, 58184);
  EXPECT_EQ(rules.StoneWallCopyTable[14].Sect, 14);
  EXPECT_EQ(rules.StoneWallCopyTable[14].CopyItem, 33617);
  EXPECT_EQ(rules.StoneWallCopyTable[14].Arts[3], 1052);
  EXPECT_EQ(rules.ThirdTurnKinds[0].size(), 19u);
  EXPECT_EQ(rules.ThirdTurnKinds[1].size(), 12u);
  EXPECT_EQ(rules.ThirdTurnKinds[2].size(), 7u);
  EXPECT_EQ(rules.ThirdTurnKinds[0][11].MinLevel, 350);
  EXPECT_EQ(rules.ThirdTurnKinds[0][18].MinLevel, 342);
  EXPECT_EQ(rules.ThirdTurnKinds[2][6].Art, 4247);
}

// Ids are taken from both sides of a span's end, such as 2308 inside and 2309 outside. The last
// row is 65536 + 1006: a lookup that cut ids to 16 bits would see 1006, which is listed, and
// accept it.
TEST(PracticeRuleTables, ListEdges) {
  const PracticeRules& rules = PracticeRuleTables();
  struct Case {
    const std::vector<IdSpan>& list;
    int32_t id;
    bool in;
  };
  const Case cases[] = {
      {rules.CastrationBarredArts, 1001, true},  {rules.CastrationBarredArts, 4031, true},
      {rules.CastrationBarredArts, 2300, true},  {rules.CastrationBarredArts, 2308, true},
      {rules.CastrationBarredArts, 2309, false}, {rules.CastrationBarredArts, 4022, false},
      {rules.CastrationBarredArts, 4030, false}, {rules.PracticeMapArts, 1006, true},
      {rules.PracticeMapArts, 3704, true},       {rules.PracticeMapArts, 1026, false},
      {rules.PracticeMapArts, 1048, false},      {rules.Ceiling200Arts, 3613, true},
      {rules.Ceiling200Arts, 2225, false},       {rules.Ceiling100Arts, 1336, true},
      {rules.Ceiling100Arts, 1335, false},       {rules.PracticeMapArts, -1, false},
      {rules.PracticeMapArts, 0x10000 + 1006, false},
  };
  for (const Case& c : cases) EXPECT_EQ(InIdSpans(c.list, c.id), c.in) << c.id;
}

}  // namespace
