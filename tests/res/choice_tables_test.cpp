// The item-choice tables are the game's own and hold with no data folder at
// all: the book lists' sizes and first ids, the prospecting bases, the
// removal ranges and the refused maps at their edges.
#include "res/choice_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(ItemChoiceTables, BookListsHoldTheirCountsAndFirstIds) {
  const std::vector<uint16_t>& secret = SecretBookTable();
  const std::vector<uint16_t>& manuals = ManualBookList();
  ASSERT_EQ(secret.size(), 245u);
  ASSERT_EQ(manuals.size(), 243u);
  EXPECT_EQ(std::vector<uint16_t>(secret.begin(), secret.begin() + 3), (std::vector<uint16_t>{57001, 57004, 57007}));
  EXPECT_EQ(std::vector<uint16_t>(manuals.begin(), manuals.begin() + 3), (std::vector<uint16_t>{57701, 57702, 57703}));
  EXPECT_LE(secret.back(), 57499);
  EXPECT_EQ(std::count(secret.begin(), secret.end(), 0), 0);
}

TEST(ItemChoiceTables, LookupsAtTheEdgesOfTheirLists) {
  struct Base {
    uint16_t tool;
    int32_t base;
  };
  for (const Base& c : {Base{45201, 59000}, Base{45313, 59300}, Base{45265, 59500}, Base{45330, 59666},
                        Base{45204, 0}, Base{45307, 0}, Base{0, 0}})
    EXPECT_EQ(ProspectBase(c.tool), c.base) << c.tool;
  struct Id {
    int32_t id;
    bool in;
  };
  for (const Id& c : {Id{35001, true}, Id{35048, true}, Id{35049, false}, Id{40001, false}, Id{41013, true},
                      Id{51242, true}, Id{51243, false}, Id{60102, true}, Id{60103, false}, Id{63513, true},
                      Id{63550, true}, Id{63551, false}, Id{0, false}})
    EXPECT_EQ(DiscardableItem(static_cast<uint16_t>(c.id)), c.in) << c.id;
  for (const Id& c : {Id{2, true}, Id{1, false}, Id{3, false}, Id{2220, true}, Id{2222, false}, Id{11399, true},
                      Id{12200, true}, Id{12201, false}, Id{17108, true}, Id{15935, false}, Id{0x10000 + 2, false},
                      Id{-1, false}})
    EXPECT_EQ(MemoryWalkRefused(c.id), c.in) << c.id;
}

}  // namespace
