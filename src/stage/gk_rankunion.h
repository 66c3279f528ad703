// The ranking entry of the server's ranking message: the organisation (or
// character) at the head of the ranking (0 or less: none), whose mark and
// title the map shows, and the statue figure it gives the union's flag NPC.
#pragma once

#include <cstdint>
#include <string>

struct Tgk_RankUnion {
  static constexpr size_t NameLength = 16;
  int32_t CharacterId = 0;
  // When not 0 the organisation's name is looked up.
  int32_t SecondValue = 0;
  // The ranking union's state (1 side 1, 2 side 2, other none) and the flag
  // picture last shown for it (0 none).
  uint8_t State = 0;
  uint16_t FlagPicture = 0;
  // Where the union statue stands on the current map (set by the NPC load).
  int32_t StatueX = 0;
  int32_t StatueY = 0;
  std::string Name;
  std::string OrgName;
  // Parses a ranking entry (id, second value, kind byte, name as a 2-byte
  // length and its bytes); a short entry reads zeros for the missing fields.
  // Then the statue shows the figure of the kind.
  void Read(const std::string& payload);
};

extern Tgk_RankUnion RankEntry;
