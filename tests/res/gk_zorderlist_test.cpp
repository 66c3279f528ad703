/*
 * Checks order, lookup and bounds handling of a widget list through its public calls. W supplies
 * stable fake widget addresses, and Contents copies a list into a vector so that a whole order is
 * compared at once, with index 0 at the bottom and the last index in front. A bad index is treated
 * in two ways: Items answers nullptr and BringToFront does nothing, while Delete throws
 * RangeError.
 */
#include "res/gk_zorderlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace {

// The list only stores references: any distinct addresses do as widgets.
Tgk_GrBasic* W(int i) {
  // Static storage gives the same number the same address on every call. Numbers must stay within
  // 0 to 7, and the pointers may be compared but not dereferenced.
  static char slots[8];
  return reinterpret_cast<Tgk_GrBasic*>(&slots[i]);
}

std::vector<Tgk_GrBasic*> Contents(const Tgk_ZOrderList& list) {
  std::vector<Tgk_GrBasic*> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Items(i));
  return out;
}

TEST(ZOrderListTest, NewListIsEmpty) {
  Tgk_ZOrderList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Items(0), nullptr);
  EXPECT_EQ(list.IndexOf(W(0)), -1);
}

TEST(ZOrderListTest, AddAnswersPositionsAndItemsGuardsTheRange) {
  Tgk_ZOrderList list;
  EXPECT_EQ(list.Add(W(0)), 0);
  EXPECT_EQ(list.Add(W(1)), 1);
  EXPECT_EQ(list.Items(1), W(1));
  EXPECT_EQ(list.Items(-1), nullptr);
  EXPECT_EQ(list.Items(2), nullptr);
}

TEST(ZOrderListTest, BringToFront) {
  struct Case {
    std::string name;
    int32_t index;
    std::vector<int> want;
  } cases[] = {
      {"bottom to top", 0, {1, 2, 0}},
      {"middle to top", 1, {0, 2, 1}},
      {"top stays", 2, {0, 1, 2}},
      {"below the list does nothing", -1, {0, 1, 2}},
      {"at the count does nothing", 3, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    Tgk_ZOrderList list;
    for (int i = 0; i < 3; ++i) list.Add(W(i));
    // With index 0, the order 0, 1, 2 becomes 1, 2, 0: the chosen entry goes to the end and those
    // above it slide down by one.
    list.BringToFront(c.index);
    std::vector<Tgk_GrBasic*> want;
    for (int i : c.want) want.push_back(W(i));
    EXPECT_EQ(Contents(list), want) << c.name;
  }
}

TEST(ZOrderListTest, DuplicatesActOnTheLowerEntry) {
  Tgk_ZOrderList list;
  list.Add(W(0));
  list.Add(W(1));
  list.Add(W(0));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOf(W(0)), 0);
  EXPECT_EQ(list.Remove(W(0)), 0);
  EXPECT_EQ(Contents(list), (std::vector<Tgk_GrBasic*>{W(1), W(0)}));
}

TEST(ZOrderListTest, RemovingAnAbsentWidgetChangesNothing) {
  Tgk_ZOrderList list;
  list.Add(W(0));
  EXPECT_EQ(list.Remove(W(5)), -1);
  EXPECT_EQ(list.Count(), 1);
}

TEST(ZOrderListTest, DeleteMovesTheUpperEntriesDownAndRejectsOutsideIndexes) {
  Tgk_ZOrderList list;
  for (int i = 0; i < 3; ++i) list.Add(W(i));
  list.Delete(1);
  EXPECT_EQ(Contents(list), (std::vector<Tgk_GrBasic*>{W(0), W(2)}));
  // Two entries are left after the deletion, so index 2, valid a moment earlier, is now the first
  // one past the end.
  EXPECT_THROW(list.Delete(2), RangeError);
  EXPECT_THROW(list.Delete(-1), RangeError);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
