// Cases for the map view's depth list: its order by foot point over many
// insertions and the places of equal keys.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "world/map/gk_mapctrl.h"

namespace {

using Kind = Tgk_MapCtrl::DrawKind;

std::vector<int> Order(const Tgk_MapCtrl& view, const int* tags) {
  std::vector<int> order;
  for (int32_t i = 0; i < view.DrawCount; ++i)
    order.push_back(static_cast<int>(static_cast<const int*>(view.DrawList[static_cast<size_t>(i)].Object) - tags));
  return order;
}

TEST(DrawListCases, PlacesOfNewEntries) {
  int tags[8] = {};
  const struct {
    const char* what;
    std::vector<std::array<int32_t, 2>> adds;  // (x, y) of tags 0, 1, ...
    std::vector<int> order;
  } cases[] = {
      {"strictly before the first", {{5, 5}, {4, 5}}, {1, 0}},
      {"equal to the only entry", {{5, 5}, {5, 5}}, {0, 1}},
      {"strictly after the last", {{5, 5}, {6, 5}}, {0, 1}},
      {"equal to the last goes before it", {{0, 0}, {5, 5}, {5, 5}}, {0, 2, 1}},
      {"x orders within a row", {{1, 10}, {9, 10}, {5, 10}, {7, 10}, {3, 10}}, {0, 4, 2, 3, 1}},
      {"y before x", {{100, 1}, {0, 2}, {50, 1}}, {2, 0, 1}},
      {"a greater x on a smaller y", {{0, 9}, {999, 8}}, {1, 0}},
  };
  for (const auto& c : cases) {
    Tgk_MapCtrl view;
    for (size_t i = 0; i < c.adds.size(); ++i)
      view.AddToDrawList(&tags[i], Kind::DrawCharacter, 0, c.adds[i][0], c.adds[i][1]);
    EXPECT_EQ(Order(view, tags), c.order) << c.what;
  }
}

TEST(DrawListCases, StaysSortedOverManyInsertions) {
  Tgk_MapCtrl view;
  std::mt19937 rng(7);
  for (int i = 0; i < 1500; ++i)
    view.AddToDrawList(nullptr, Kind::DrawElement, i, static_cast<int32_t>(rng() % 40), static_cast<int32_t>(rng() % 60));
  ASSERT_EQ(view.DrawCount, 1500);
  std::vector<bool> seen(1500, false);
  for (int32_t i = 0; i < view.DrawCount; ++i) {
    const auto& e = view.DrawList[static_cast<size_t>(i)];
    ASSERT_GE(e.Element, 0);
    ASSERT_LT(e.Element, 1500);
    EXPECT_FALSE(seen[static_cast<size_t>(e.Element)]) << "entry " << e.Element << " twice";
    seen[static_cast<size_t>(e.Element)] = true;
    if (i > 0) {
      const auto& p = view.DrawList[static_cast<size_t>(i - 1)];
      EXPECT_TRUE(p.Y < e.Y || (p.Y == e.Y && p.X <= e.X)) << "at " << i;
    }
  }
  // Negative keys (points left of or above the map) sort as numbers.
  Tgk_MapCtrl small;
  int tags[3] = {};
  small.AddToDrawList(&tags[0], Kind::DrawCharacter, 0, 0, 0);
  small.AddToDrawList(&tags[1], Kind::DrawCharacter, 0, 0, -5);
  small.AddToDrawList(&tags[2], Kind::DrawCharacter, 0, -1, 0);
  EXPECT_EQ(Order(small, tags), (std::vector<int>{1, 2, 0}));
  // The element and kind travel with the entry.
  EXPECT_EQ(small.DrawList[0].Kind, Kind::DrawCharacter);
  small.ClearDrawList();
  EXPECT_EQ(small.DrawCount, 0);
}

}  // namespace
