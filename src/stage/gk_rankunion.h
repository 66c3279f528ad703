// The ranking entry of the server's ranking message: the character at the
// head of the ranking (0 none), whose mark and title the map shows.
#pragma once

#include <cstdint>

struct Tgk_RankUnion {
  int32_t CharacterId = 0;
  // The ranking union's state (1 side 1, 2 side 2, other none) and the flag
  // picture last shown for it (0 none).
  uint8_t State = 0;
  uint16_t FlagPicture = 0;
};

extern Tgk_RankUnion RankEntry;
