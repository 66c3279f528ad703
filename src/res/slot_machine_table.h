// The fixed tables of the slot machines, as the game gives them:
// - the nine three-reel kinds and kind 4's bonus machine: title, ticket
//   item (0: the kind pays by a request of its own), nine symbols and six
//   consolation slots (0 empty);
// - the kind-5 map: the prize each kind-5 symbol 0..8 stands for (a prize
//   may stand for two symbols);
// - the points machine's picture aliases: a run of values first..last drawn
//   with the picture of another value;
// - the prize chooser's groups A, B, C: items in list order, how many may be
//   chosen and how many ring cells each chosen item takes (the chosen copies
//   fill the 22 ring cells exactly);
// - the lucky box's display items by result count (one of up to three).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SlotKindRow {
  std::string Title;
  uint16_t Ticket = 0;
  std::array<uint16_t, 9> Symbols{};
  std::array<uint16_t, 6> Misses{};
};

struct SlotPictureAlias {
  uint16_t First = 0, Last = 0, Picture = 0;
};

struct SlotPrizeGroup {
  std::vector<uint16_t> Items;
  int32_t Limit = 0;   // the most that may be chosen
  int32_t Copies = 0;  // ring cells per chosen item
};

struct LuckyBoxRow {
  uint8_t Count = 0;
  std::vector<uint16_t> Items;  // 1..3, one drawn at random
};

struct SlotMachineTables {
  static constexpr int32_t kRingCells = 22;
  std::array<SlotKindRow, 9> Kinds;  // kinds 1..9
  SlotKindRow Bonus;                 // kind 4's bonus machine
  std::array<uint16_t, 9> Kind5Prizes{};
  std::vector<SlotPictureAlias> Aliases;
  std::array<SlotPrizeGroup, 3> Groups;  // A, B, C
  std::vector<LuckyBoxRow> LuckyBox;
};

// The game's tables.
const SlotMachineTables& SlotTables();
