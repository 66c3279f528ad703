// The tables of the martial-art practice rules, fixed by the game: the arts
// a castrated role may not practise or choose, the arts of the special
// practice map, the two practice ceilings, the stone-wall copies of the
// sects and the three third-turn kinds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct IdSpan {
  uint16_t First = 0;
  uint16_t Last = 0;
};

struct StoneWallCopyRow {
  uint16_t Sect = 0;
  uint16_t CopyItem = 0;
  std::array<uint16_t, 4> Arts{};
};

struct ThirdTurnArt {
  uint16_t Art = 0;
  uint16_t MinLevel = 0;
};

struct PracticeRules {
  std::vector<IdSpan> CastrationBarredArts;
  std::vector<IdSpan> PracticeMapArts;
  std::vector<IdSpan> Ceiling200Arts;
  std::vector<IdSpan> Ceiling100Arts;
  std::vector<StoneWallCopyRow> StoneWallCopyTable;
  std::array<std::vector<ThirdTurnArt>, 3> ThirdTurnKinds;
};

// The game's tables.
const PracticeRules& PracticeRuleTables();

bool InIdSpans(const std::vector<IdSpan>& spans, int32_t id);
