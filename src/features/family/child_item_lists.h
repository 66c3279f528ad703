// The item lists of the child menu's filter pages, read from
// dat\ChildItemList.dat: the battle drops offered to the child's pick-up
// list, and per gathering tab (woodcutting, mining, farming, fishing) the
// resources shown to the child's keep list, those shown to the player's own
// keep list, and the player's extras that are kept or discarded with their
// tab but never shown.
//
// File (little-endian): u16 n, n x u16 pick-up ids; then for each of the
// four tabs three lists, each u16 n and n x u16 ids (child rows, own rows,
// extras). A missing or malformed file leaves every list empty (logged).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ChildItemLists {
  static constexpr int Tabs = 4;
  std::vector<uint16_t> Pickups;
  std::array<std::vector<uint16_t>, Tabs> ChildRows;
  std::array<std::vector<uint16_t>, Tabs> OwnRows;
  std::array<std::vector<uint16_t>, Tabs> Extras;

  // Parses a file image; false (and everything empty) when it is cut or
  // a count runs past its end.
  bool Parse(const std::string& bytes);
  // The lists of the data folder, read once on first use.
  static const ChildItemLists& Get();
  // Replaces (or with nullptr, forgets) the lists Get answers: the next Get
  // without lists reads the file again.
  static void Set(const ChildItemLists* lists);
};
