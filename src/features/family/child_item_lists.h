// The item lists of the child menu's filter pages, fixed by the game: the
// battle drops offered to the child's pick-up list, and per gathering tab
// (woodcutting, mining, farming, fishing) the resources shown to the child's
// keep list, those shown to the player's own keep list, and the player's
// extras that are kept or discarded with their tab but never shown.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct ChildItemLists {
  static constexpr int Tabs = 4;
  std::vector<uint16_t> Pickups;
  std::array<std::vector<uint16_t>, Tabs> ChildRows;
  std::array<std::vector<uint16_t>, Tabs> OwnRows;
  std::array<std::vector<uint16_t>, Tabs> Extras;

  // The lists in use: the game's.
  static const ChildItemLists& Get();
  // Tests put small lists in place of the game's; nullptr brings the game's
  // back.
  static void Set(const ChildItemLists* lists);
};
