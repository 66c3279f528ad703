// A running fight for the battle rules: an open square field, a fixed shared
// random table and a thinker draw that the test controls.
#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "battle/rules/rules_common.h"
#include "battle_fixture.h"

class RulesTest : public BattleTest {
 protected:
  RulesTest() {
    savedTable_ = battle_rules::SharedRandomTable;
    savedDraw_ = battle_rules::ThinkerDraw;
    for (size_t i = 0; i < 256; ++i) battle_rules::SharedRandomTable[i] = static_cast<uint8_t>((i * 37 + 11) % 256);
    // Each thinker draw records its range and answers the next scripted value
    // (0 once the script is used up).
    battle_rules::ThinkerDraw = [this](int32_t n) {
      drawRanges.push_back(n);
      if (script.empty()) return 0;
      const int32_t v = script.front();
      script.pop_front();
      return v;
    };
  }
  ~RulesTest() override {
    battle_rules::SharedRandomTable = savedTable_;
    battle_rules::ThinkerDraw = savedDraw_;
  }

  // A fight of the kind whose cells 0..size-1 all belong to the field, each
  // costing `step` to enter; the field's pixel size fits the grid.
  TBX_Fight& Field(uint8_t kind, int32_t number = 1000, int32_t size = 100, uint8_t step = 1, uint8_t ownCamp = 1) {
    TBX_Fight& f = Start(kind, number, ownCamp);
    f.GridExtent = static_cast<uint8_t>(size - 1);
    f.FieldWidth = size * 96;
    f.FieldHeight = size * 32;
    for (int32_t r = 0; r < size; ++r)
      for (int32_t c = 0; c < size; ++c) {
        f.Walk(r, c).Walkable = 1;
        f.Walk(r, c).CellLevel = step;
      }
    return f;
  }

  // Whether the grids' copies kept for the cost field agree with the walk
  // cells and counts of cells 0..size-1 (and the borders around them) on
  // every row not marked changed, and no camp above the top counted one
  // holds a count there.
  static ::testing::AssertionResult KeptCopiesAgree(const TBX_Fight& f, int32_t size) {
    const BattleGrids& g = *f.Grids;
    const auto marked = [](const uint64_t (&rows)[4], int32_t i) { return (rows[i >> 6] >> (i & 63) & 1) != 0; };
    for (int32_t r = 0; r < size; ++r) {
      if (marked(g.WalkRowsChanged, r)) continue;
      for (int32_t c = 0; c < size; ++c)
        if (g.KeptOpens[r + 1][c + 1] != (g.Walk[r][c].Walkable != 0 ? 1 : 0) ||
            g.KeptSteps[r + 1][c + 1] != g.Walk[r][c].CellLevel)
          return ::testing::AssertionFailure() << "walk cell " << r << "," << c << " unchanged in its copy";
    }
    for (int32_t i = 0; i <= size + 1; ++i) {
      for (int32_t j = 0; j <= size + 1; ++j) {
        int32_t sum = 0;
        for (int32_t camp = 0; camp < BattleGrids::Camps; ++camp) {
          const int32_t n = g.Occupancy[camp][i][j];
          if (n != 0 && camp > g.TopCountedCamp)
            return ::testing::AssertionFailure() << "camp " << camp << " counted above the top counted camp";
          sum += n;
        }
        if (!marked(g.CountRowsChanged, i) && g.CountTotals[i][j] != std::min(sum, 65535))
          return ::testing::AssertionFailure() << "count total of cell " << i - 1 << "," << j - 1 << " not kept";
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<int32_t> drawRanges;
  std::deque<int32_t> script;

 private:
  std::array<uint8_t, 256> savedTable_{};
  std::function<int32_t(int32_t)> savedDraw_;
};
