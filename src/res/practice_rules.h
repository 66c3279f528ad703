// The tables of the martial-art practice rules, game data read once from
// dat\PracticeRule.dat: the arts a castrated role may not practise or
// choose, the arts of the special practice map, the two practice ceilings,
// the stone-wall copies of the sects and the three third-turn kinds.
//
// Layout (little-endian, nothing after the last section): four id-span
// lists (castration-barred arts, practice-map arts, arts capped at level
// 200, arts capped at level 100), each a u16 count and that many (u16
// first, u16 last) spans with first <= last; then the stone-wall copy rows,
// a u16 count and per row the sect's faction id, the copy item and four arts
// (u16 each); then three third-turn kinds, each a u16 count and that many
// (u16 art, u16 lowest level listed).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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

inline constexpr const char* kPracticeRulesFile = "dat\\PracticeRule.dat";
// No list holds more entries than this.
inline constexpr size_t kMaxPracticeRuleEntries = 1024;

// False with error set (naming the file by shownName) for a count above the
// limit, a span whose first id lies above its last, a file cut short or
// bytes after the last section; out is left alone then.
bool ReadPracticeRules(const uint8_t* data, size_t size, const std::string& shownName, PracticeRules& out,
                       std::string& error);
// Throws std::invalid_argument for tables the reader would refuse.
std::vector<uint8_t> WritePracticeRules(const PracticeRules& rules);

// The tables in use: read from the data folder on the first call; a missing
// or refused file is logged once and leaves every table empty.
const PracticeRules& PracticeRuleTables();
// Tests and tools put tables in place of the file; Forget makes the next
// call read the file again.
void SetPracticeRules(const PracticeRules& rules);
void ForgetPracticeRules();

bool InIdSpans(const std::vector<IdSpan>& spans, int32_t id);
