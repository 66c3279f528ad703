/*
 * Decides from battle kind, battle number and row whether a cell lies in the safe or buffer zone,
 * and holds the own fighter's moves to it. Clearing a move mark raises ZoneNoticePending, which
 * the later move check takes down so that one notice follows. AttackNoticePending gates the attack
 * notice likewise, but is only consumed here.
 */
#include "battle/rules/rules_zones.h"

#include "battle/rules/rules_common.h"

namespace battle_rules {

namespace {

struct ZoneRows {
  int32_t FirstNumber, LastNumber;
  // Buffer is two rows below Safe in each entry, so a safe row is also a buffer row: in battle
  // 9607 rows 151 and 152 are buffer only, and 153 is both.
  int32_t Safe, Buffer;
};
// Battle kind 5 by battle number; the thresholds are the last row outside.
constexpr ZoneRows kZoneRows[] = {
    {9606, 9606, 148, 146}, {9607, 9607, 152, 150}, {9608, 9608, 150, 148}, {9612, 9612, 150, 148},
    {9609, 9609, 151, 149}, {9613, 9613, 151, 149}, {9610, 9611, 146, 144},
};

bool IsSiegeZoneKind(uint8_t kind) { return kind == 5 || kind == 11 || kind == 13 || kind == 15; }

// The thresholds of the running battle; false when it has no zones.
bool Thresholds(const TBX_Fight& f, int32_t& safe, int32_t& buffer) {
  // These numbers have zones only as kind 5; the table covers all eight of them, so the default 89
  // and 87 serve other battles.
  if (f.BattleNumber >= 9606 && f.BattleNumber <= 9613) {
    if (f.BattleKind != 5) return false;
    for (const ZoneRows& z : kZoneRows)
      if (f.BattleNumber >= z.FirstNumber && f.BattleNumber <= z.LastNumber) {
        safe = z.Safe;
        buffer = z.Buffer;
        return true;
      }
  }
  if (!IsSiegeZoneKind(f.BattleKind)) return false;
  safe = 89;
  buffer = 87;
  return true;
}

bool IsAttackMode(int32_t m) { return (m >= 2 && m <= 6) || m == 27; }

}  // namespace

bool IsInSafeZone(const TBX_Fight& f, int32_t row) {
  int32_t safe = 0, buffer = 0;
  return Thresholds(f, safe, buffer) && row > safe;
}

bool IsInBufferZone(const TBX_Fight& f, int32_t row) {
  int32_t safe = 0, buffer = 0;
  return Thresholds(f, safe, buffer) && row > buffer;
}

void ClearSafeZoneMoveMark(TBX_Fight& f, int32_t row, int32_t column) {
  if (f.BattleKind != 5 && f.BattleKind != 11 && f.BattleKind != 13) return;
  if (!InGrid(f, row, column)) return;
  const Human& own = f.Own();
  FieldGridCell& cell = f.Cell(row, column);
  if (own.Camp == 1 || own.HoldsTally != 0) {
    // Only a crossing from outside is barred; a fighter already past the threshold keeps its marks
    // there.
    if (!IsInBufferZone(f, own.Row) && IsInBufferZone(f, row) && cell.MoveMark != 0) {
      cell.MoveMark = 0;
      f.ZoneNoticePending = 1;
    }
  }
  if (own.Camp != 1) {
    if (!IsInSafeZone(f, own.Row) && IsInSafeZone(f, row) && cell.MoveMark != 0) {
      cell.MoveMark = 0;
      f.ZoneNoticePending = 1;
    }
  }
}

void CheckZoneOnMove(TBX_Fight& f, int32_t row, int32_t column) {
  if (f.BattleKind != 5 && f.BattleKind != 15) return;
  if (!InGrid(f, row, column)) return;
  const Human& own = f.Own();
  const int32_t mode = CommandMode(f);
  if ((mode == 1 || mode == 18) && f.Cell(row, column).MoveMark != 0 && IsInSafeZone(f, own.Row) &&
      !IsInSafeZone(f, row))
    RulesNotice("你已离开安全区域,将不再受到保护");
  if (f.BattleKind == 5 && (own.Camp == 1 || own.HoldsTally != 0)) {
    if (IsInBufferZone(f, row) && mode == 1 && f.ZoneNoticePending != 0) {
      // The flag is taken down before the notice, so the check at the end stays silent for the
      // same move.
      f.ZoneNoticePending = 0;
      if (own.Camp != 1 && own.HoldsTally != 0 && !IsInSafeZone(f, row))
        RulesNotice("持有虎符者无法进入缓冲区域");
      else
        RulesNotice("无法进入安全区域");
    }
  }
  if (own.Camp != 1 && IsInSafeZone(f, row) && mode == 1 && f.ZoneNoticePending != 0) {
    f.ZoneNoticePending = 0;
    RulesNotice("无法进入安全区域");
  }
}

void CheckZoneOnAttack(TBX_Fight& f, int32_t row) {
  if (!IsSiegeZoneKind(f.BattleKind)) return;
  if (IsInSafeZone(f, row) && IsAttackMode(CommandMode(f)) && f.AttackNoticePending != 0) {
    f.AttackNoticePending = 0;
    RulesNotice("安全区域范围攻击无效");
  }
}

}  // namespace battle_rules
