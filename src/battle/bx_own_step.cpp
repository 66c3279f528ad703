// The people of the battle step by step: the own fighter's walk, landing,
// pick-ups, view, role values and command menu; the other persons' walks;
// the timed battle items of the big battles; the own move order.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/battle_fields.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_npc_steps.h"
#include "battle/rules/rules_paths.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/events/dov_warkind19form.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"

namespace {

// Both ends belong to the range.
bool StepIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void StepNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool IsTally(int32_t c) { return StepIn(c, 40421, 40425) || StepIn(c, 33731, 33733); }

bool Watching(const TBX_Fight& f) { return f.ViewMode == 6; }

bool StoryShows() { return BattleScreen != nullptr && BattleScreen->StoryShowing != 0; }

// The pick-up of the item lying on the landing cell.
void PickUp(TBX_Fight& f, int32_t c, const FieldGridCell& cell) {
  const int32_t k = f.BattleKind;
  const Human& own = f.Own();
  // These kinds send the pick-up command without looking at the load. They are in noLoad below as
  // well, which keeps the command from going out a second time.
  if (k == 23 || k == 28 || k == 31) SendBattleCommand(228, 0, 0);
  if ((k == 11 || k == 13 || k == 15) && IsTally(c)) SendBattleCommand(228, 0, 0);
  // Kind 19 asks with its own message of item, row, column and item kind instead of command 228,
  // and only while the own team has an empty place.
  if (k == 19 && OwnHasFreeContestSlot()) {
    std::string m{static_cast<char>(209), 4};
    m += WriteBattleWord(static_cast<uint16_t>(c)) + WriteBattleWord(own.Row) + WriteBattleWord(own.Column);
    m += static_cast<char>(cell.CellItemKind);
    if (GameLink != nullptr) GameLink->QueueMessage(m);
  }
  // Here the number of carried items is the limit, not the weight, so this case returns before the
  // load test.
  if (k == 5 && IsTally(c)) {
    if (f.HolyBeastDestroyed != 0) StepNotice("胜败已定,无法捡拾虎符");
    else if (OwnRole != nullptr && OwnRole->CountCarriedItems(false) >= 300) StepNotice("空间不足");
    else SendBattleCommand(228, 0, 0);
    return;
  }
  const bool noLoad = k == 11 || k == 13 || k == 15 || k == 19 || k == 23 || k == 28 || k == 31;
  const bool special = StepIn(c, 58027, 58030);
  int32_t weight = 0;
  // Index 0 stands for an id without a table entry; its weight counts as 0.
  if (const uint16_t index = ItemIndexOfId(static_cast<uint16_t>(c)); index != 0) weight = ItemTable[index].U8(183);
  const bool fits = OwnRole != nullptr && OwnRole->GetCarriedWeight() + weight <= OwnRole->GetMaxLoad();
  if (fits && !noLoad && !special) {
    SendBattleCommand(228, 0, 0);
  } else if (!noLoad) {
    // Stepping on items 58027 to 58030 passes without a notice, except in battles 9601 to 9603 of
    // kind 12.
    if (!special || (k == 12 && StepIn(f.BattleNumber, 9601, 9603))) StepNotice("负重不足,无法捡拾");
  }
}

void Land(TBX_Fight& f, Human& h, bool own) {
  h.Arrived = 1;
  if (own && f.BattleKind == 19 && GameLink != nullptr)
    GameLink->QueueMessage(std::string{static_cast<char>(209), 12} + WriteBattleWord(h.Row) + WriteBattleWord(h.Column));
  if (own && h.Row <= 250 && h.Column <= 250) {
    const FieldGridCell& cell = f.Cell(h.Row, h.Column);
    if (cell.CellItem != 0) PickUp(f, cell.CellItem, cell);
  }
  h.Jumping = 0;
  // Code 1 is the walking action that PeopleStep sets; another action under way is left alone.
  if (h.ActionCode == 1) h.ActionCode = 0;
  if (h.Row <= 250 && h.Column <= 250) {
    // Arrival is granted within 10 pixels of the goal, so the fighter is now put exactly on the
    // cell's point. Without this the small errors of several walks would add up.
    BattleCellDestination(f, h.Row, h.Column, h.PosX, h.PosY);
    h.RestX = h.PosX;
    h.RestY = h.PosY;
  }
  h.RemainingLength = 0;
  battle_rules::CellEnteredStep(f, h.Row, h.Column, h.Camp);
  if (own) battle_rules::RefreshSiegeTargets(f);
  f.OwnMoved = 1;
  const int32_t k = f.BattleKind;
  // Only the own fighter's landing asks for a judgement, and not in the five kinds named here.
  if (own && k != 5 && k != 11 && k != 13 && k != 15 && k != 19) f.JudgeRequest = 1;
}

// A fighter at (395, 210) bound for (400, 200) has arrived: 5 and 10 are both within the limit.
bool NearDestination(const Human& h) { return std::abs(h.PosX - h.DestX) <= 10 && std::abs(h.PosY - h.DestY) <= 10; }

void Walk(TBX_Fight& f, int32_t slot) {
  battle_rules::FollowFighterPath(f, 1, slot);
  StepTowardWaypoint(f, 1, slot);
  UpdateJumpArc(f, 1, slot);
}

// The standing own fighter: view, role values, the command menu.
void OwnStands(TBX_Fight& f) {
  Human& own = f.Own();
  CommandMenuState& m = f.CommandState;
  // Stage 1 is tested before stage 0, so a fresh placement takes two steps: the first centres the
  // view, the next marks the cells in range.
  if (f.PlacementStage == 1) {
    battle_rules::MarkBattleCells(f, 3, 0);
    battle_rules::MarkCellsAround(f, own.Row, own.Column, own.Camp, own.Range, 0);
    f.PlacementStage = 2;
  } else if (f.PlacementStage == 0) {
    if (!Watching(f)) {
      f.MouseX = 400;
      f.MouseY = 300;
    }
    CenterViewOnOwnFighter(f, own.PosX, own.PosY);
    f.PlacementStage = 1;
  }
  const int32_t k = f.BattleKind;
  const bool siege = k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && StepIn(f.BattleNumber, 9601, 9603));
  // Watchers of these battles have the view held on the own fighter for the first 3 seconds; the
  // flag then releases it for good.
  if (siege && Watching(f) && f.WatchCentreDone == 0) {
    if (f.BattleClock.ElapsedMs() < 3000) CenterViewOnOwnFighter(f, own.PosX, own.PosY);
    else f.WatchCentreDone = 1;
  }
  if (f.RoleChanged != 0) {
    // Cleared before the syncs because SyncOwnStatus may set it again to be called in the next
    // step. Clearing it afterwards would lose that request.
    f.RoleChanged = 0;
    SyncOwnLife(f);
    SyncOwnStatus(f);
  }
  if (GaugeFull(f) && m.CommandMenuOpen == 0 && m.CommandPath[1] == 0 && !Watching(f) && !StoryShows())
    f.PanelDirty = 1;
  // Stands after the line that requests the panel, so that it can take the request back while the
  // fighter is linked to this NPC.
  if (own.LinkedSlot >= 0 && own.LinkedSlot < TBX_Fight::SlotCount && f.Npcs[own.LinkedSlot].Number == 38179) {
    f.PanelDirty = 0;
    if (f.AutoActionOn == 0 && f.Npcs[own.LinkedSlot].ActionCode == 0) SendBattleCommand(226, 0, 0);
  }
  if (!GaugeFull(f) || m.CommandMenuOpen == 0) return;
  // A pending repeat goes before a continuous action. Level 1 or lower is issued as a plain
  // command; deeper levels need their path restored before the act.
  if (m.RepeatPending != 0) {
    m.CommandMenuLevel = m.RepeatLevel;
    if (m.CommandMenuLevel <= 1) {
      m.ChosenCommand = m.RepeatCommand;
      IssueBattleCommand(f, false);
    } else {
      m.CommandPath[1] = m.RepeatCommand;
      m.CommandPath[2] = m.RepeatChoice;
      PerformAct(f);
    }
    battle_rules::MarkBattleCells(f, 3, 0);
  } else if (f.ContinuousAction != 0) {
    m.CommandMenuLevel = f.ContinuousLevel;
    // The stored path and target cell are put back first, since the calls below act on the current
    // selection.
    for (int32_t i = 1; i <= f.ContinuousLevel && i < 6; ++i) m.CommandPath[i] = f.ContinuousPath[i];
    f.HoverRow = f.ContinuousRow;
    f.HoverColumn = f.ContinuousColumn;
    if (m.CommandMenuLevel <= 1) {
      m.ChosenCommand = m.CommandPath[1];
      IssueBattleCommand(f, false);
    }
    battle_rules::MarkBattleCells(f, 3, 0);
    PerformAct(f);
  }
}

void TimedItemEnds(TBX_Fight& f, std::optional<TGTime>& timer, const char* item, int32_t duration) {
  if (!timer.has_value() || static_cast<int64_t>(timer->ElapsedMs()) < duration) return;
  // The notice needs the timer's text, so it comes before the reset. The emptied timer then keeps
  // the notice from repeating.
  StepNotice(timer->Text + "使用" + item + "结束");
  timer.reset();
}

}  // namespace

bool OwnHasFreeContestSlot() {
  if (WarKindWindow == nullptr || MapCharacters == nullptr) return false;
  const int32_t own = MapCharacters->OwnId();
  // Id 0 marks an empty place in a team, so searching for it would find a team the player is not
  // in.
  if (own == 0) return false;
  for (const auto& team : WarKindWindow->Teams) {
    if (std::find(team.begin(), team.end(), own) == team.end()) continue;
    return std::find(team.begin(), team.end(), 0) != team.end();
  }
  return false;
}

int32_t SectMoveRangeOfFighter(int32_t number) {
  for (const SceneRoleB& e : SceneRoleTableB) {
    if (e.CharId != number) continue;
    // Role indices count from 1, so the table's size is itself a valid index. A result of 0 tells
    // the caller to leave the range as it is.
    if (e.RoleIndex < 1 || e.RoleIndex > RoleBattleTable.size()) return 0;
    return RoleBattleSpeed(e.RoleIndex);
  }
  return 0;
}

void PeopleStep(TBX_Fight& f) {
  Human& own = f.Own();
  if (own.InUse != 0 && own.Down == 0) {
    // Holds the old position until the subtraction below, which leaves old minus new: a walk from
    // 400 to 406 gives -6.
    f.ShiftX1 = own.PosX;
    f.ShiftY1 = own.PosY;
    if (own.Arrived == 0) {
      Walk(f, 0);
      if (NearDestination(own)) Land(f, own, true);
    }
    // Tested anew rather than with an else, so a fighter who lands in this step is also handled as
    // standing in it.
    if (own.Arrived != 0) OwnStands(f);
    f.ShiftX1 -= own.PosX;
    f.ShiftY1 -= own.PosY;
  }
  // Slot 0 is the own fighter, done above. The others land with own = false and so pick up
  // nothing.
  for (int32_t s = 1; s < f.PeopleHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& h = f.People[s];
    if (h.InUse == 0 || h.Down != 0 || h.Arrived != 0) continue;
    h.ActionCode = 1;
    Walk(f, s);
    if (NearDestination(h)) Land(f, h, false);
  }
  const int32_t k = f.BattleKind;
  if (k == 15 && OwnRole != nullptr && OwnRole->RangeEffectTimer.Running != 0 &&
      (KTime::NowDate() - OwnRole->RangeEffectTimer.StartDate) * 86400.0 >= 90.0) {
    own.Range = 4;
    OwnRole->RangeEffectTimer.Stop();
  }
  if (k == 11 || k == 13) {
    const bool longer = k == 13 && !StepIn(f.BattleNumber, 9601, 9603);
    TimedItemEnds(f, f.PillTimer1, "狂暴丹", longer ? 60000 : 30000);
    TimedItemEnds(f, f.PillTimer2, "铁甲丸", longer ? 60000 : 30000);
    // Worked out before TimedItemEnds, which empties the timer; afterwards the end of the shoes
    // could no longer be seen here.
    const bool shoes = f.ShoeTimer.has_value() && static_cast<int64_t>(f.ShoeTimer->ElapsedMs()) >= (longer ? 120000 : 30000);
    TimedItemEnds(f, f.ShoeTimer, "不平衡慢跑鞋", longer ? 120000 : 30000);
    if (shoes && k == 13) {
      const int32_t range = SectMoveRangeOfFighter(own.Number);
      if (range > 0) own.Range = static_cast<uint8_t>(range);
    }
  }
}

void MoveOwnFighterTo(TBX_Fight& f, int32_t row, int32_t column) {
  Human& own = f.Own();
  // A new order is refused while the last walk is still under way.
  if (own.Arrived == 0 || row < 0 || column < 0 || row > 250 || column > 250) return;
  const FieldGridCell& from = f.Cell(own.Row, own.Column);
  const FieldGridCell& to = f.Cell(row, column);
  own.Direction = DirectionBetweenCells(to.CellX, to.CellY, from.CellX, from.CellY, own.Direction);
  BattleCellDestination(f, row, column, own.DestX, own.DestY);
  // The old cell is unmarked before Row and Column change and the new one marked after. Both use
  // size 0 and mode 1, so the weights match.
  UnmarkFootprint(f, 1, own.Row, own.Column, own.Camp, 0);
  battle_rules::MarkBattleCells(f, 3, 0);
  own.PrevColumn = own.Column;
  own.PrevRow = own.Row;
  own.Column = static_cast<uint8_t>(column);
  own.Row = static_cast<uint8_t>(row);
  MarkFootprint(f, 1, own.Row, own.Column, own.Camp, 0);
  // This hands the fighter to PeopleStep, which walks it until it lands.
  own.Arrived = 0;
  f.OwnMoved = 1;
}

void SyncOwnLife(TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  if (k == 11 || k == 13 || k == 15 || k == 19 || OwnRole == nullptr) return;
  Human& own = f.Own();
  if (own.Life != OwnRole->Qi) own.Life = OwnRole->Qi;
  const int32_t pool = OwnRole->InnerForce;
  // A loss is taken over at once, a gain only while Healed is 0. From 80 a role value of 100 is
  // taken and sets Healed; a later 120 is then ignored until the mark is cleared.
  if (pool < own.InnerForce) {
    own.InnerForce = pool;
  } else if (pool > own.InnerForce && own.Healed == 0) {
    own.Healed = 1;
    own.InnerForce = pool;
  }
}

void SyncOwnStatus(TBX_Fight& f) {
  if (OwnRole == nullptr) return;
  Human& own = f.Own();
  for (int32_t i = 1; i <= 27; ++i)
    if (own.StatusValues[i] != OwnRole->StatusCounters[i]) own.StatusValues[i] = OwnRole->StatusCounters[i];
  // Status 10 makes the fighter act on its own; the flag keeps this from starting twice.
  if (own.StatusValues[10] == 0 || f.AutoActionOn != 0) return;
  if (!GaugeFull(f)) {
    // Without a full gauge the change waits: OwnStands sees the flag and tries again in its next
    // step.
    f.RoleChanged = 1;
    return;
  }
  // The camp is kept before it is overwritten with 3, so that it can be given back.
  own.SavedCamp = own.Camp;
  own.Camp = 3;
  SendBattleCommand(214, 0, 0);
  own.ActionResult = 11;
  f.AutoActionOn = 1;
  SendBattleCommand(222, 0, 0);
  if (f.CommandState.CommandPath[1] != 0) CancelBattleSelection();
  FinishOwnCommand(f, 1);
}
