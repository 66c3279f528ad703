// The fixed tables of the slot machines, game data read from
// dat\SlotMachine.dat:
// - the nine three-reel kinds and kind 4's bonus machine: title, ticket
//   item (0: the kind pays by a request of its own), nine symbols and six
//   consolation slots (0 empty);
// - the kind-5 map: the prize each kind-5 symbol 0..8 stands for (a prize
//   may stand for two symbols);
// - the points machine's picture aliases: a run of values first..last drawn
//   with the picture of another value;
// - the prize chooser's groups A, B, C: items in list order, how many may be
//   chosen and how many ring cells each chosen item takes;
// - the lucky box's display items by result count (one of up to three).
//
// The file (little-endian, nothing after the last field):
//   10 kind records of 53 bytes, kinds 1..9 then the bonus machine:
//     title (length byte + 20 GBK bytes), ticket u16, 9 symbols u16,
//     6 consolation items u16;
//   the kind-5 map: 9 prizes u16;
//   u8 alias count (0..32), per alias first u16, last u16, picture u16
//     (first <= last);
//   3 groups, each: u8 size (1..64), u8 most chosen (1..size), u8 copies,
//     then size items u16; the chosen copies of the three groups fill the
//     22 ring cells exactly (sum of most chosen x copies is 22);
//   u8 lucky-box row count (0..16), per row: u8 result count, u8 items
//     (1..3), 3 items u16 (unused ones 0).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kSlotMachineFile = "dat\\SlotMachine.dat";

struct SlotKindRow {
  static constexpr size_t kSize = 53;
  static constexpr size_t kTitleMax = 20;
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
  static constexpr size_t kMaxAliases = 32;
  static constexpr size_t kMaxGroupSize = 64;
  static constexpr size_t kMaxLuckyRows = 16;
  std::array<SlotKindRow, 9> Kinds;  // kinds 1..9
  SlotKindRow Bonus;                 // kind 4's bonus machine
  std::array<uint16_t, 9> Kind5Prizes{};
  std::vector<SlotPictureAlias> Aliases;
  std::array<SlotPrizeGroup, 3> Groups;  // A, B, C
  std::vector<LuckyBoxRow> LuckyBox;
};

// False with error set (naming the file by shownName) for a file that is cut
// short, runs on, or holds a count, title or group outside the layout's
// limits; out is left alone then.
bool ReadSlotMachineTables(const uint8_t* data, size_t size, const std::string& shownName, SlotMachineTables& out,
                           std::string& error);
// Throws std::invalid_argument for tables the reader would refuse.
std::vector<uint8_t> WriteSlotMachineTables(const SlotMachineTables& tables);

// The tables in use, read from the data folder on the first call. A missing
// or refused file is logged once and leaves every table empty: the machines
// then show no symbols and the chooser no items.
const SlotMachineTables& SlotTables();
// Tests and tools put tables in place of the file; Forget makes the next
// call read the file again.
void SetSlotMachineTables(const SlotMachineTables& tables);
void ForgetSlotMachineTables();
