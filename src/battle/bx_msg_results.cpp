// Why an own action failed (246) and how the own flight ended (249).
#include "battle/bx_fight.h"

#include <utility>

#include "battle/bx_messages.h"
#include "battle/bx_sender.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_special_cells.h"
#include "chars/gk_role.h"

namespace {

// Failure codes 1..5.
const char* const kUseFailures[5] = {"精不足,无法使用", "气不足,无法使用", "神不足,无法使用", "内力不足,无法使用",
                                     "使用药品失败"};

void UseFailed(TBX_Fight& f, MessageReader& r) {
  const uint8_t code = r.U8();
  // Codes are 1-based, so code 3 shows entry 2. Code 0 or anything above 5 shows nothing, and the
  // flag below is cleared either way.
  if (code >= 1 && code <= 5) battle_rules::RulesNotice(kUseFailures[code - 1]);
  f.TablesChanged = 0;
}

void FlightResult(TBX_Fight& f, MessageReader& r) {
  const uint8_t result = r.U8();
  // A value other than 0 or 1 leaves FleeResult as it stood, and the test below then acts on that
  // older value.
  if (result == 0) f.FleeResult = 0;
  else if (result == 1) f.FleeResult = 1;
  if (f.FleeResult != 0) {
    f.ResultCode = 6;
    f.JudgeNow = 1;
    f.JudgeResult();
    return;
  }
  const Human& own = f.People[0];
  // The bounds come first so that Walk is not read off the grid; IsExitCell is still asked when
  // they fail.
  const bool exit = (own.Row < BattleGrids::Size && own.Column < BattleGrids::Size &&
                     std::as_const(f).Walk(own.Row, own.Column).FleePoint == 1) ||
                    battle_rules::IsExitCell(f, own.Row, own.Column, 28, 2);
  if (exit) battle_rules::RulesNotice("逃离失败");
  else if (OwnRole != nullptr && OwnRole->ArtInUse >= 20) battle_rules::RulesNotice("使用轻功逃离失败");
  else battle_rules::RulesNotice("此处非逃离点");
  // This is reached only after a failed flight. ActionResult is not changed here; message 222 sets
  // it in ActionMode.
  if (own.ActionResult == 7 || own.ActionResult == 8) SendBattleCommand(222, 0, 0);
}

}  // namespace

void HandleActionResults(TBX_Fight& f, uint8_t type, MessageReader& r) {
  if (type == 246) UseFailed(f, r);
  else FlightResult(f, r);
}
