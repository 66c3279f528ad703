// The ranking entry of the server's ranking message: the character at the
// head of the ranking (0 none), whose mark and title the map shows.
#pragma once

#include <cstdint>

struct Tgk_RankUnion {
  int32_t CharacterId = 0;
};

extern Tgk_RankUnion RankEntry;
