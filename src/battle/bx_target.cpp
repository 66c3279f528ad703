// The press on the battle screen: the command panel, the act on the pressed
// cell, the own move to a marked cell, continuous action, items pointed at a
// target, the fighters' target flags and the leave click.
#include <algorithm>
#include <string>

#include "battle/bx.h"
#include "battle/bx_buttons.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_rules.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_proxy.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_special_cells.h"
#include "battle/rules/rules_structures.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_war.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace {

// Both ends belong to the range: 14911 lies within 14901..14911, 14912 does not.
bool TargetBetween(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// Besides the weapon range this needs a character id below 100000000 and a nonzero ActionTimer,
// the id that MusketReady then looks up.
bool OwnMusket(const Human& own) {
  return TargetBetween(own.WeaponItemId, 14901, 14911) && own.CharId < 100000000 && own.ActionTimer != 0;
}

bool MusketReady(TBX_Fight& f, const Human& own) {
  // An id for which TimerOf gives null counts as not ready, the same as a timer that has stopped.
  const KTime* t = f.TimerOf(own.ActionTimer);
  return t != nullptr && t->Running != 0;
}

void ClearAimMarks(TBX_Fight& f) {
  // GridExtent is used as the last index, not as a count, so it is clipped to Size - 1 and the
  // loops run with <=. MoveMark is left alone here: dropping an aim keeps the cells the own
  // fighter may walk to.
  const int32_t top = f.GridExtent < BattleGrids::Size ? f.GridExtent : BattleGrids::Size - 1;
  for (int32_t r = 0; r <= top; ++r)
    for (int32_t c = 0; c <= top; ++c) {
      FieldGridCell& cell = f.Cell(r, c);
      cell.TargetMark = 0;
      cell.AreaMark = 0;
    }
}

// Callers run ComputeMoveStyle first, so that the marks are set after the style of the current
// move is known.
void AimMarks(TBX_Fight& f) {
  battle_rules::MarkBattleCells(f, 2, 0);
  battle_rules::MarkBattleCells(f, 5, 0);
}

bool SiegeTypeFight(const TBX_Fight& f) {
  const uint8_t k = f.BattleKind;
  // The battle numbers 9601..9603 count whatever their kind. The objectKinds test in
  // UpdateTargetFlags is narrower and leaves them out.
  return k == 5 || k == 11 || k == 13 || k == 15 || TargetBetween(f.BattleNumber, 9601, 9603);
}

// The battle objects' strike targets follow the hovered cell.
void RefreshSiegeTargets(TBX_Fight& f) {
  if (!SiegeTypeFight(f)) return;
  // The old flags go first, so an object aimed at from the previous hover cell does not stay a
  // target.
  for (BattleObject& o : f.Objects) o.TargetFlag = 0;
  battle_rules::MarkObjectTargets(f, f.HoverRow, f.HoverColumn);
}

// Battle kind 15's aim at the gate (rows 30..32, columns 63..64) or at an
// object next to the own cell; false when the press aims at neither.
bool Kind15Aim(TBX_Fight& f, int32_t r, int32_t c) {
  Human& own = f.Own();
  // Every cell of the gate is turned into the one aim cell (32, 64): a press at (30, 63) aims
  // there as well.
  if (TargetBetween(r, 30, 32) && TargetBetween(c, 63, 64)) {
    own.AimRow = 32;
    own.AimColumn = 64;
    return true;
  }
  // AimAtObjectCell runs only for a neighbouring cell, as && stops at the first false.
  return IsNeighbourOfOwnCell(f, r, c) && AimAtObjectCell(f, r, c);
}

void ReleaseCursorQuickSlot() {
  // 255 means that the cursor holds no quick slot. The role's slot is cleared before the cursor's
  // number is reset, because that number names the slot.
  if (GameCursor == nullptr || GameCursor->QuickSlot == 255) return;
  if (OwnRole != nullptr) OwnRole->ClearQuickSlot(GameCursor->QuickSlot);
  GameCursor->QuickSlot = 255;
}

void QueueRaw(std::initializer_list<uint8_t> bytes) {
  // Without a link the bytes are dropped silently; the map rules that call this still end the
  // press.
  if (GameLink == nullptr) return;
  std::string m;
  for (uint8_t b : bytes) m.push_back(static_cast<char>(b));
  GameLink->QueueMessage(m);
}

// The map rules of battle kinds 19 and 26: true when the press ends here.
bool MapRuleEndsPress(TBX_Fight& f, int32_t r, int32_t c) {
  // With no scene the map is 0, which matches none of the map numbers below, so the press goes on.
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  if (f.BattleKind == 19) {
    if (map == 17128 && r == 27 && TargetBetween(c, 59, 63)) return true;
    if (map == 17129 && r == 88 && TargetBetween(c, 54, 58)) return true;
    // Only a fighter still short of row 98 is held back: from row 97 a press on row 98 ends here,
    // from row 98 it passes.
    if (map == 17339 && f.Own().Row < 98 && r > 97) return true;
  }
  if (f.BattleKind == 26) {
    if (map == 17334) {
      // Row 81 ends the press and also sends two bytes; rows 79 and 80 end it without a message.
      // Map 17336 follows the same pattern with row 20 against rows 21 and 22.
      if (r == 81 && TargetBetween(c, 36, 86)) {
        QueueRaw({49, 152});
        return true;
      }
      if (TargetBetween(r, 79, 80) && TargetBetween(c, 36, 87)) return true;
    }
    if (map == 17336) {
      if (r == 20 && TargetBetween(c, 38, 69)) {
        QueueRaw({49, 152});
        return true;
      }
      if ((r == 22 && TargetBetween(c, 36, 71)) || (r == 21 && TargetBetween(c, 37, 70))) return true;
    }
  }
  return false;
}

// Sends the act (or the item's own command) and starts the own action.
void SendAct(TBX_Fight& f) {
  Human& own = f.Own();
  const uint16_t item = own.PreparedArtId;
  // These four items go out as command 45 with their own data and return before the battle command
  // 215 is sent.
  if (TargetBetween(item, 58027, 58030)) {
    std::string data;
    // Five bytes, the low byte first in each pair: item 58027 (0xE2AB) gives 0xAB, 0xE2, then the
    // two bytes of the place and the single byte of the slot.
    data.push_back(static_cast<char>(item & 0xFF));
    data.push_back(static_cast<char>(item >> 8));
    data.push_back(static_cast<char>(own.PreparedItemPlace & 0xFF));
    data.push_back(static_cast<char>(own.PreparedItemPlace >> 8));
    data.push_back(static_cast<char>(own.PreparedItemSlot));
    f.ItemActSent = 1;
    ReleaseCursorQuickSlot();
    f.TargetItemId = 0;
    if (GameSender != nullptr) GameSender->SendImpCommand(45, data, own.SecondColumn, own.SecondRow);
    return;
  }
  // These two items still use command 215. It is sent while PreparedArtId holds the item, and only
  // afterwards is the item taken from the own role.
  if (item == 58031 || item == 58179) {
    f.TargetItemId = 0;
    SendBattleCommand(215, 0, 0);
    ReleaseCursorQuickSlot();
    if (OwnRole != nullptr) OwnRole->RemoveItem(item, 0, 0, 200);
    return;
  }
  // The action's phases start from ActionStage, set before the send.
  SendBattleCommand(215, 0, 0);
  // The move-animation table starts over: the next loads take its slots
  // from the first one again.
  if (KFData != nullptr) {
    KFData->HandleCount = 0;
    KFData->MoveAnimWritePos = 0;
  }
}

void AimAtPressedCell(TBX_Fight& f, int32_t r, int32_t c) {
  Human& own = f.Own();
  // The mode is read once at the start, because FinishOwnCommand clears the prepared command
  // further down while the choices here still depend on it.
  const uint8_t mode = f.CommandState.OwnActionMode();
  // A set CtrlMark is used up by one act: it starts the continuous action and stores the pressed
  // cell with the menu path that led to the command. An aimed musket or an action already
  // repeating does not start it.
  if (own.GunAimed == 0 && f.CtrlMark == 1 && f.ContinuousAction == 0) {
    f.CtrlMark = 0;
    f.ContinuousLevel = f.CommandState.CommandMenuLevel;
    // Entries 1 to 5 at most are copied and entry 0 is not: level 2 copies entries 1 and 2.
    for (int32_t i = 1; i <= f.ContinuousLevel && i < 6; ++i) f.ContinuousPath[i] = f.CommandState.CommandPath[i];
    f.ContinuousAction = 1;
    f.ContinuousRow = static_cast<uint8_t>(r);
    f.ContinuousColumn = static_cast<uint8_t>(c);
    if (MessageLog != nullptr) MessageLog->ShowNotice("连续动作开启", 0);
  }
  // Mode 27 acts under code 3, and mode 17 adds its sub choice to 170, so sub choice 2 gives 172.
  // Other modes are their own code.
  own.ActionCode = mode == 27 ? 3 : (mode == 17 ? static_cast<uint8_t>(f.CommandState.OwnSubChoice() + 170) : mode);
  // The mask is applied by exclusive or, so applying it again restores the value: row 20 with mask
  // 5 gives 17, and 17 with mask 5 gives 20.
  own.MaskedAimRow = static_cast<uint8_t>(r ^ BattleRowMaskOf(f));
  own.MaskedAimColumn = static_cast<uint8_t>(c ^ BattleColumnMaskOf(f));
  // All three pairs begin at the pressed cell; the steps below may then change the aim pair alone.
  own.SecondRow = own.AreaRow = own.AimRow = static_cast<uint8_t>(r);
  own.SecondColumn = own.AreaColumn = own.AimColumn = static_cast<uint8_t>(c);
  if (mode == 2) {
    // Mode 2 starts at stage 2, while the other modes listed here start at stage 1.
    own.ActionStage = 2;
    own.ActionResult = 0;
  } else if (mode == 3 || mode == 27) {
    own.ActionStage = 1;
    // Modes 3 and 27 aim from the own cell; the area and second pairs keep the pressed cell.
    own.AimRow = own.Row;
    own.AimColumn = own.Column;
    own.ActionResult = 0;
  } else if (mode == 4 || mode == 5 || mode == 6 || mode == 17 || mode == 19 || mode == 20) {
    own.ActionStage = 1;
    own.ActionResult = 0;
  }
  // This must follow the assignment of the pressed cell above, which would otherwise overwrite the
  // gate's aim cell. The masked pair keeps the pressed cell. The result is not needed, as
  // IdlePressSteps has already used it to admit the press.
  if (f.BattleKind == 15 && mode == 2) Kind15Aim(f, r, c);
  own.AnimCounter = 0;
  FinishOwnCommand(f, 1);
  const FieldGridCell& from = f.Cell(own.Row, own.Column);
  const FieldGridCell& to = f.Cell(r, c);
  own.Direction = DirectionBetweenCells(to.CellX, to.CellY, from.CellX, from.CellY, own.Direction);
  // The item id is kept here because PreparedArtId is set to 0 after the send.
  own.HealItemId = own.PreparedArtId;
  // The code, stage and aim cells must be set by now, and the prepared item must not be cleared
  // yet: SendAct reads its id, place and slot.
  SendAct(f);
  const int32_t kind = f.BattleKind;
  if (kind == 11 || kind == 13 || kind == 15 || (kind == 12 && TargetBetween(f.BattleNumber, 9601, 9603)))
    f.ObjectStrikeFlag = 0;
  own.PreparedArtId = 0;
  own.PreparedItemKind = 0;
  own.PreparedItemIndex = own.PreparedItemPlace = 0;
  own.PreparedItemSlot = own.PreparedItemCount = 0;
}

// Steps of the idle own fighter's press before the act: false ends it.
bool IdlePressSteps(TBX_Fight& f, int32_t r, int32_t c) {
  Human& own = f.Own();
  battle_rules::CheckZoneOnAttack(f, r);
  if (OwnMusket(own) && f.CommandState.OwnActionMode() == 3) {
    // A musket that is not ready loses its aim and its marks, and false keeps PerformAct from
    // going on to either an act or a walk.
    if (!MusketReady(f, own)) {
      ClearAimMarks(f);
      own.GunAimed = 0;
      return false;
    }
    own.GunAimed = 1;
    // Style first, then marks: PerformAct tests the TargetMark of the pressed cell right after
    // this returns.
    ComputeMoveStyle(f, 0);
    AimMarks(f);
    const int32_t dr = r - own.Row, dc = c - own.Column;
    if ((dr == -1 && (dc == -1 || dc == 1)) || (dr == 1 && (dc == -1 || dc == 0))) {
      f.Cell(r, c).TargetMark = 1;
      f.Cell(r, c).AreaMark = 1;
    }
  }
  // The pressed gate or object cell is marked by hand so that it passes the TargetMark test in
  // PerformAct. AimAtPressedCell calls Kind15Aim again, since it first resets the aim to the
  // pressed cell.
  if (f.BattleKind == 15 && f.CommandState.OwnActionMode() == 2 && Kind15Aim(f, r, c)) {
    own.MoveId = 800901;
    f.Cell(r, c).TargetMark = 1;
  }
  return true;
}

// The war display of battle kind 19 while it is open; null otherwise.
Tdov_Warkind_19_Form* War19Display(const TBX_Fight& f) { return f.BattleKind == 19 ? WarKindWindow : nullptr; }

// The place 1..14 of a character in the war mode's hero list, 0 when absent.
int32_t War19PlaceOf(int32_t characterId) {
  // Id 0 is turned away before the search, since it would match a place whose CharacterId is 0.
  // That leaves 0 free to mean absent, as places start at 1.
  if (characterId == 0) return 0;
  for (int32_t p = 1; p <= 14; ++p)
    if (VexaSlots[static_cast<size_t>(p)].CharacterId == characterId) return p;
  return 0;
}

// The display shows the hero of a place: its status and its four skill
// buttons at the hero's levels (1 for a skill not learnt).
void War19Show(Tdov_Warkind_19_Form& d, int32_t place) {
  d.OwnSlot[1] = static_cast<uint8_t>(place);
  d.RefreshStatus(place);
  const VexaHeroState& hero = VexaSlots[static_cast<size_t>(place)];
  // A level of 0 is shown as 1; higher levels pass unchanged.
  for (int32_t j = 1; j <= 4; ++j) d.SetSkillLevel(j, std::max<int32_t>(hero.SkillLevel(j), 1));
}

// A left press of battle kind 19: while the display chooses (mode 2) a
// press on another hero watches it; a pending minimap order goes out.
void War19LeftPress(TBX_Fight& f, int32_t x, int32_t y) {
  Tdov_Warkind_19_Form* d = War19Display(f);
  if (d == nullptr) return;
  if (d->InputMode == HudChoosingTarget) {
    // The limit is clipped to two tables' worth of slots, so a larger FighterLimit cannot run past
    // that.
    for (int32_t i = 0; i < f.FighterLimit && i < 2 * TBX_Fight::SlotCount; ++i) {
      const Human& h = f.DrawTable[i];
      // Only a person in use on the hovered cell goes further; ids from 100000000 up are passed
      // over.
      if (h.InUse == 0 || h.CharId >= 100000000 || h.Row != f.HoverRow || h.Column != f.HoverColumn) continue;
      const int32_t place = War19PlaceOf(h.Number);
      if (place != 0 && place != d->ShownHero()) {
        War19Show(*d, place);
        const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : f.Own().CharId;
        if (h.Number != ownId && MessageLog != nullptr)
          MessageLog->ShowNotice("锁定观看" + Tgk_NoteForm::CutText(h.ShortName.Str(), 28), 0);
      }
      // The first person found on the cell ends the search, even when it is not in the hero list
      // or is already shown.
      break;
    }
  }
  if (d->PendingItemCode != 0) {
    // The press is made relative to the point (729, 19): a press at (800, 60) is passed as (71,
    // 41). The move id goes without its last two digits, so 801401 becomes 8014. This step does
    // not depend on the display's mode.
    War19MinimapClick(f, x - 729, y - 19, f.Own().MoveId / 100);
    d->PendingItemCode = 0;
  }
}

// A right press of battle kind 19: the minimap order is dropped; while
// choosing, a watched hero gives way to the own one; in any other mode the
// grid's marks are cleared and the display goes back to choosing.
void War19RightPress(TBX_Fight& f) {
  Tdov_Warkind_19_Form* d = War19Display(f);
  if (d == nullptr) return;
  d->PendingItemCode = 0;
  if (d->InputMode == HudChoosingTarget) {
    // With the own hero already shown there is nothing to give back.
    if (d->OwnsShownHero()) return;
    const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : f.Own().CharId;
    const int32_t place = War19PlaceOf(ownId);
    if (place != 0) War19Show(*d, place);
    return;
  }
  const int32_t top = f.GridExtent < BattleGrids::Size ? f.GridExtent : BattleGrids::Size - 1;
  for (int32_t r = 0; r <= top; ++r)
    for (int32_t c = 0; c <= top; ++c) {
      FieldGridCell& cell = f.Cell(r, c);
      // MoveMark is cleared as well, unlike in ClearAimMarks, so no cell stays open for a walk
      // either.
      cell.MoveMark = cell.TargetMark = cell.AreaMark = 0;
    }
  d->InputMode = HudChoosingTarget;
}

}  // namespace

void CheckLeaveClick(TBX_Fight& f, int32_t x, int32_t y) {
  // This box is tested against the stored mouse position, the one below against the x and y passed
  // in. Result 33 is set before JudgeResult so that the judging finds it.
  if (f.ViewMode == 6 && TargetBetween(f.MouseX, 316, 452) && TargetBetween(f.MouseY, 6, 21)) {
    f.ResultCode = 33;
    f.JudgeNow = 1;
    f.JudgeResult();
  }
  // Leaving needs a result that is already set, and either no chosen command or an own fighter who
  // is down.
  if (f.ResultCode != 0 && x > 300 && x < 500 && y > 5 && y < 22 &&
      (f.CommandState.ChosenCommand == 0 || f.Own().Down != 0)) {
    f.LeaveRequested = 1;
    f.JudgeResult();
  }
}

void PerformAct(TBX_Fight& f) {
  Human& own = f.Own();
  // Either a left press is held (SelectMode 0) or a continuous action is running; the latter needs
  // no pointer at all.
  if (!((f.PointerDown != 0 && f.SelectMode == 0) || f.ContinuousAction != 0)) return;
  // Status 10 puts the own fighter on automatic action, so presses do not steer it.
  if (own.StatusValues[10] != 0) return;
  // The cell comes from the hover position, not from the coordinates of the press.
  const int32_t r = f.HoverRow, c = f.HoverColumn;
  if (f.BattleKind == 5 && TargetBetween(f.BattleNumber, 9606, 9613) && battle_rules::IsNoEntryCell(f, r, c)) return;
  if (MapRuleEndsPress(f, r, c)) return;
  // While an action is under way the act is skipped, but the walk tests below still run.
  if (own.ActionCode == 0) {
    if (!IdlePressSteps(f, r, c)) return;
    if (f.Cell(r, c).TargetMark != 0) {
      // A skill of the own hero being cast takes only the cells its rules
      // allow.
      const Tdov_Warkind_19_Form* d = War19Display(f);
      if (d != nullptr && d->InputMode == HudCasting && d->OwnsShownHero() && !War19TargetAllowed(f, r, c)) return;
      AimAtPressedCell(f, r, c);
    }
  }
  if (f.Cell(r, c).MoveMark == 0) return;
  if (f.BattleKind == 19 && battle_rules::IsTeleportCell(f, r, c)) return;
  // The rule is tested for being set before it is called; without one, no cell is closed by it.
  if (f.BattleKind == 15 && OwnRoleBattle.Kind15NoWalk && OwnRoleBattle.Kind15NoWalk(r, c)) return;
  // The war display walks only while it is idle.
  if (const Tdov_Warkind_19_Form* d = War19Display(f); d != nullptr && d->InputMode != HudIdle) return;
  // A press on the own cell starts no walk.
  if (!(r == own.Row && c == own.Column)) RequestOwnMove(f, r, c);
}

void SelectBattleTarget(TBX_Fight& f, int32_t x, int32_t y, int32_t button) {
  // Both values are set before anything else because PerformAct tests them to recognise a left
  // press.
  f.PointerDown = 1;
  f.SelectMode = static_cast<uint8_t>(button);
  CommandMenuState& m = f.CommandState;
  Human& own = f.Own();
  if (button == 0) {
    battle_rules::MarkBattleCells(f, 0, 0);
    CheckLeaveClick(f, x, y);
    // Without a full gauge neither an act, a walk nor a menu command starts here; the leave click
    // above and the kind 19 press below work regardless.
    if (GaugeFull(f)) {
      // With the menu closed the press goes to the field. With it open, level 2 takes the item
      // under the pointer and level 1 the command already chosen; the field is not touched.
      if (m.CommandMenuOpen == 0) {
        PerformAct(f);
      } else if (m.CommandMenuLevel == 2 && SubMenuItemAt(f) != 0) {
        m.HighlightedItem = static_cast<uint8_t>(SubMenuItemAt(f));
        IssueSubListCommand(f);
      } else if (m.CommandMenuLevel == 1 && m.ChosenCommand != 0) {
        IssueBattleCommand(f, true);
      }
    }
    War19LeftPress(f, x, y);
    return;
  }
  // Any other button takes back what was under way: automatic function, continuous action,
  // prepared items and a musket's aim.
  CenterViewOnOwnFighter(f, own.PosX, own.PosY);
  battle_rules::CancelAutoFunction(f);
  CancelContinuousAction(f);
  GrabButton(f, x, y);
  ReturnPreparedItems(f);
  UpdateTargetFlags(f);
  // UpdateTargetFlags refreshes the objects only when TargetInReach changes, so they are refreshed
  // here in any case.
  RefreshSiegeTargets(f);
  f.ItemTargeting = 0;
  m.RepeatPending = 0;
  // A musket that is ready keeps its marks and its aim through this press.
  if (OwnMusket(own) && !MusketReady(f, own)) {
    ClearAimMarks(f);
    ComputeMoveStyle(f, 0);
    AimMarks(f);
    own.GunAimed = 0;
  }
  War19RightPress(f);
}

void EndPointerPress(TBX_Fight& f) {
  f.PointerDown = 0;
  if (f.DraggingButton != 0) {
    f.DraggingButton = 0;
    // The layout is saved once, at the end of a drag, and not for a press that moved no button.
    SaveButtonLayout(f);
  }
  const int32_t k = f.BattleKind;
  // Releasing the pointer asks for a judgement except in these five battle kinds.
  if (k != 5 && k != 7 && k != 11 && k != 13 && k != 15) f.JudgeRequest = 1;
}

void UseItemOnTarget(TBX_Fight& f, int32_t item, int32_t place, int32_t slot) {
  if (!GaugeFull(f)) return;
  Human& own = f.Own();
  CommandMenuState& m = f.CommandState;
  // A mark left over from before would make AimAtPressedCell turn this item use into a continuous
  // action.
  f.CtrlMark = 0;
  ClearAimMarks(f);
  f.ItemTargeting = 1;
  own.PreparedArtId = static_cast<uint16_t>(item);
  own.PreparedItemPlace = static_cast<uint16_t>(place);
  own.PreparedItemSlot = static_cast<uint8_t>(slot);
  // The table index is found first because the record, and from it the item's kind, is read
  // through it.
  own.PreparedItemIndex = ItemIndexOfId(static_cast<uint16_t>(item));
  const ItemRecord& record = ItemTable[own.PreparedItemIndex];
  own.PreparedItemKind = record.Kind();
  own.PreparedItemCount = 1;
  // These are the items that SendAct handles apart. They get mode 5 by id, and the record's kind
  // may still replace it below.
  if (TargetBetween(item, 58027, 58031) || item == 58179) {
    f.TargetItemId = item;
    m.OwnActionMode() = 5;
  }
  const uint8_t kind = own.PreparedItemKind;
  // Kind 6 gives mode 4, kinds 18 to 20 mode 6 and kind 32 mode 5. Other kinds leave the mode as
  // it stands.
  if (kind == 6) m.OwnActionMode() = 4;
  else if (TargetBetween(kind, 18, 20)) m.OwnActionMode() = 6;
  else if (kind == 32) m.OwnActionMode() = 5;
  m.CommandMenuOpen = 0;
  const int32_t mode = m.OwnActionMode();
  if (mode >= 4 && mode <= 6) {
    static constexpr int32_t kItemMoves[3] = {801401, 800901, 801001};
    // Modes 4, 5 and 6 index entries 0, 1 and 2: mode 5 takes move 800901 and the second item art
    // level.
    own.MoveId = kItemMoves[mode - 4];
    own.MoveLevel = OwnRoleBattle.ItemArtLevels[mode - 4];
  }
  switch (item) {
    // These items need no target cell: the command is issued at once, and the return skips the
    // marking below.
    case 28267: case 28268: case 28271: case 28272: case 28331: case 30004:
      m.ChosenCommand = 3;
      own.MoveId = 801001;
      IssueBattleCommand(f, true);
      return;
    default:
      break;
  }
  ComputeMoveStyle(f, 0);
  // These are lower limits: in mode 4 a base of 1 becomes 3 and a base of 5 stays. They must come
  // after ComputeMoveStyle, which sets the style, and before AimMarks, which marks by it.
  if (mode == 4 && own.StyleBase < 3) own.StyleBase = 3;
  if ((mode == 5 || mode == 6) && own.StyleBase < 2) own.StyleBase = 2;
  // The item record's style byte has no known place in the record yet: the
  // computed band stays.
  AimMarks(f);
  UpdateTargetFlags(f);
}

void CancelBattleSelection(TBX_Fight& f) {
  if (f.ViewMode != 6) f.PanelDirty = 1;
  f.CommandState.OwnActionMode() = 0;
  f.CommandState.CommandMenuLevel = 0;
  battle_rules::MarkBattleCells(f, 3, 0);
  f.TargetItemId = 0;
  if (OwnRole != nullptr) OwnRole->BattleSelectionPending = 0;
}

bool IsFriendlyMode(TBX_Fight& f) {
  const int32_t mode = f.CommandState.OwnActionMode();
  // Mode 17 is friendly only for sub choices 1 to 3; mode 6 is friendly whatever the sub choice.
  return mode == 6 || (mode == 17 && TargetBetween(f.CommandState.OwnSubChoice(), 1, 3));
}

bool LargeNpcInArea(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return false;
  const Human& n = f.Npcs[slot];
  // The spans are walked from the NPC's cell in two directions. At (10, 20) with spans 1 and 2
  // this tests rows 9..10 with columns 18..20 and rows 10..11 with columns 20..22. Spans of 0 test
  // the own cell alone.
  for (int32_t i = 0; i <= n.SpanRows; ++i)
    for (int32_t j = 0; j <= n.SpanColumns; ++j) {
      if (battle_rules::IsLargeNpcHitAt(f, slot, n.Row - i, n.Column - j)) return true;
      if (battle_rules::IsLargeNpcHitAt(f, slot, n.Row + i, n.Column + j)) return true;
    }
  return false;
}

void UpdateTargetFlags(TBX_Fight& f) {
  // The old value is kept so that the end of the method can tell whether the reach has changed.
  const uint8_t before = f.TargetInReach;
  f.TargetInReach = 0;
  const bool friendly = IsFriendlyMode(f);
  const uint8_t ownCamp = f.Own().Camp;
  // A hostile mode takes the other camps and a friendly mode the own camp, so exactly one of the
  // two sides is valid at a time.
  const auto IsValidTarget = [&](uint8_t camp) { return (camp != ownCamp && !friendly) || (camp == ownCamp && friendly); };
  const bool siege = SiegeTypeFight(f);
  // A fighter the server placed off the grid stands on no marked cell.
  static const FieldGridCell noCell{};
  const auto cellOf = [&](const Human& h) -> const FieldGridCell& {
    // The check guards the grid index. The empty cell is static, so the returned reference stays
    // valid after the call.
    const bool onGrid = h.Row < BattleGrids::Size && h.Column < BattleGrids::Size;
    return onGrid ? f.Cell(h.Row, h.Column) : noCell;
  };
  for (int32_t s = 0; s < f.PeopleHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& p = f.People[s];
    // Slot 0 also has to have arrived. A fighter skipped here keeps the flags of the last pass.
    if (p.InUse == 0 || p.Down != 0 || (s == 0 && p.Arrived == 0)) continue;
    const FieldGridCell& cell = cellOf(p);
    // The own fighter in slot 0 never counts as a target in reach, though a friendly mode can
    // still set its AreaHit below.
    if (siege && s != 0 && cell.TargetMark != 0 && IsValidTarget(p.Camp)) f.TargetInReach = 1;
    p.OnHoverCell = p.Row == f.HoverRow && p.Column == f.HoverColumn ? 1 : 0;
    p.AreaHit = cell.AreaMark != 0 && IsValidTarget(p.Camp) ? 1 : 0;
  }
  const uint8_t k = f.BattleKind;
  const bool objectKinds = k == 5 || k == 11 || k == 13 || k == 15;
  for (int32_t s = 0; s < f.NpcHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& n = f.Npcs[s];
    if (n.InUse == 0 || n.Down != 0) continue;
    if (siege && cellOf(n).TargetMark != 0 && IsValidTarget(n.Camp)) f.TargetInReach = 1;
    const int32_t hr = f.HoverRow, hc = f.HoverColumn;
    // The box reaches up and left from the NPC's cell: row 10 with a span of 1 covers rows 9 and
    // 10. Inside it the covered cell decides alone; outside it the hover cell must also pass the
    // large NPC's own box test.
    if (TargetBetween(hr, n.Row - n.SpanRows, n.Row) && TargetBetween(hc, n.Column - n.SpanColumns, n.Column))
      n.OnHoverCell = battle_rules::LargeNpcCoversCell(f, s, hr, hc) ? 1 : 0;
    else
      n.OnHoverCell = battle_rules::IsInLargeNpcBox(f, s, hr, hc) && battle_rules::LargeNpcCoversCell(f, s, hr, hc) ? 1 : 0;
    const int32_t master = n.MasterSlot;
    // The master's range is tested before it is used as an index into Objects, so an NPC without a
    // valid master is treated as an ordinary one.
    const bool objectNpc = objectKinds && master >= 0 && master < TBX_Fight::ObjectSlots &&
                           ((TargetBetween(f.Objects[master].Kind, 44003, 44999) && f.Objects[master].Kind != 44008) ||
                            TargetBetween(f.Objects[master].Kind, 41391, 41399));
    // An attackable object passes its own value on, without regard to marks or camp. With the
    // value 0 the usual area and camp test applies.
    if (objectNpc && f.Objects[master].Attackable != 0) n.AreaHit = f.Objects[master].Attackable;
    else n.AreaHit = LargeNpcInArea(f, s) && IsValidTarget(n.Camp) ? 1 : 0;
  }
  const int32_t mode = f.CommandState.OwnActionMode();
  // The objects are marked again only when the reach has changed and the mode is one that aims, 2
  // to 6 or 27.
  if (objectKinds && f.TargetInReach != before && ((mode >= 2 && mode <= 6) || mode == 27)) RefreshSiegeTargets(f);
}
