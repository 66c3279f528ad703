// The end rules of scripted battles (rol\Lim.mrg): one entry per battle
// number, 52 bytes: the lose record, then the win record, 26 bytes each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"

namespace databuilder {

// The fields of one 26-byte record that the judgement reads.
struct EndRuleFields {
  uint8_t WipeWin = 0;      // byte 0
  uint8_t OwnFall = 0;      // byte 1
  uint16_t FallKind = 0;    // bytes 2..3
  uint16_t TimeLimit = 0;   // bytes 5..6, seconds
  uint8_t CellColumn = 0;   // byte 7
  uint8_t CellRow = 0;      // byte 8
  uint16_t WeakKind = 0;    // bytes 10..11
  int32_t WeakLife = 0;     // bytes 12..15
  uint8_t RuleMode = 0;     // byte 16
  uint8_t EndRuleByte = 0;  // byte 17
};

struct BattleEndRules {
  int32_t Battle = 0;
  EndRuleFields Lose, Win;
};

// The 26 bytes of a record.
std::vector<uint8_t> EndRuleRecord(const EndRuleFields& f);
// The archive image with one entry per battle.
std::vector<uint8_t> LimArchive(const std::vector<BattleEndRules>& battles);
// Writes rol\Lim.mrg under the data folder.
void WriteLimArchive(const std::filesystem::path& dataDir, const std::vector<BattleEndRules>& battles);
// The demo's sparring battle 5609 and the roadside encounter 14015: won
// when the opponent falls.
std::vector<BattleEndRules> DemoEndRules();

// "lim OUTDIR BATTLE [wipe|fall KIND|time SECONDS]...": one battle's rules.
Command LimCommand();

}  // namespace databuilder
