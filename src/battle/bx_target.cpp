// The press on the battle screen: the command panel, the act on the pressed
// cell, the own move to a marked cell, continuous action and the leave click.
#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_marks.h"
#include "chars/gk_role.h"
#include "windows/gk_noteform.h"

namespace {

bool TargetBetween(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

void AimAtPressedCell(TBX_Fight& f, int32_t r, int32_t c) {
  Human& own = f.Own();
  const uint8_t mode = f.CommandState.OwnActionMode();
  if (f.CtrlMark == 1 && f.ContinuousAction == 0) {
    f.CtrlMark = 0;
    f.ContinuousLevel = f.CommandState.CommandMenuLevel;
    for (int32_t i = 1; i <= f.ContinuousLevel && i < 6; ++i) f.ContinuousPath[i] = f.CommandState.CommandPath[i];
    f.ContinuousAction = 1;
    f.ContinuousRow = static_cast<uint8_t>(r);
    f.ContinuousColumn = static_cast<uint8_t>(c);
    if (MessageLog != nullptr) MessageLog->ShowNotice("连续动作开启", 0);
  }
  own.ActionCode = mode == 27 ? 3 : (mode == 17 ? static_cast<uint8_t>(f.CommandState.OwnSubChoice() + 170) : mode);
  own.MaskedAimRow = static_cast<uint8_t>(r ^ BattleRowMaskOf(f));
  own.MaskedAimColumn = static_cast<uint8_t>(c ^ BattleColumnMaskOf(f));
  own.SecondRow = own.AreaRow = own.AimRow = static_cast<uint8_t>(r);
  own.SecondColumn = own.AreaColumn = own.AimColumn = static_cast<uint8_t>(c);
  if (mode == 2) {
    own.ActionStage = 2;
    own.ActionResult = 0;
  } else if (mode == 3 || mode == 27) {
    own.ActionStage = 1;
    own.AimRow = own.Row;
    own.AimColumn = own.Column;
    own.ActionResult = 0;
  } else if (mode == 4 || mode == 5 || mode == 6 || mode == 17 || mode == 19 || mode == 20) {
    own.ActionStage = 1;
    own.ActionResult = 0;
  }
  own.AnimCounter = 0;
  FinishOwnCommand(f, 1);
  const FieldGridCell& from = f.Cell(own.Row, own.Column);
  const FieldGridCell& to = f.Cell(r, c);
  own.Direction = DirectionBetweenCells(to.CellX, to.CellY, from.CellX, from.CellY, own.Direction);
  own.HealItemId = own.PreparedArtId;
  SendBattleCommand(215, 0, 0);
  const int32_t kind = f.BattleKind;
  if (kind == 11 || kind == 13 || kind == 15 || (kind == 12 && TargetBetween(f.BattleNumber, 9601, 9603)))
    f.ObjectStrikeFlag = 0;
  own.PreparedArtId = 0;
  own.PreparedItemKind = 0;
  own.PreparedItemIndex = own.PreparedItemPlace = 0;
  own.PreparedItemSlot = own.PreparedItemCount = 0;
}

}  // namespace

void CheckLeaveClick(TBX_Fight& f, int32_t x, int32_t y) {
  if (f.ViewMode == 6 && TargetBetween(f.MouseX, 316, 452) && TargetBetween(f.MouseY, 6, 21)) {
    f.ResultCode = 33;
    f.JudgeNow = 1;
    f.JudgeResult();
  }
  if (f.ResultCode != 0 && x > 300 && x < 500 && y > 5 && y < 22 &&
      (f.CommandState.ChosenCommand == 0 || f.Own().Down != 0)) {
    f.LeaveRequested = 1;
    f.JudgeResult();
  }
}

void PerformAct(TBX_Fight& f) {
  Human& own = f.Own();
  if (!((f.PointerDown != 0 && f.SelectMode == 0) || f.ContinuousAction != 0)) return;
  if (own.StatusValues[10] != 0) return;
  const int32_t r = f.HoverRow, c = f.HoverColumn;
  if (own.ActionCode == 0 && f.Cell(r, c).TargetMark != 0) AimAtPressedCell(f, r, c);
  if (f.Cell(r, c).MoveMark != 0 && !(r == own.Row && c == own.Column)) RequestOwnMove(f, r, c);
}

void SelectBattleTarget(TBX_Fight& f, int32_t x, int32_t y, int32_t button) {
  f.PointerDown = 1;
  f.SelectMode = static_cast<uint8_t>(button);
  CommandMenuState& m = f.CommandState;
  if (button == 0) {
    battle_rules::MarkBattleCells(f, 0, 0);
    CheckLeaveClick(f, x, y);
    if (GaugeFull(f)) {
      if (m.CommandMenuOpen == 0) PerformAct(f);
      else if (m.CommandMenuLevel == 1 && m.ChosenCommand != 0) IssueBattleCommand(f, true);
    }
    return;
  }
  CenterViewOnOwnFighter(f, f.Own().PosX, f.Own().PosY);
  CancelContinuousAction(f);
  GrabButton(f, x, y);
  UpdateTargetFlags(f);
  f.ItemTargeting = 0;
  m.RepeatPending = 0;
}

void EndPointerPress(TBX_Fight& f) {
  f.PointerDown = 0;
  if (f.DraggingButton != 0) f.DraggingButton = 0;
  const int32_t k = f.BattleKind;
  if (k != 5 && k != 7 && k != 11 && k != 13 && k != 15) f.JudgeRequest = 1;
}
