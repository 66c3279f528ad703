// The steps of the battle tick that later parts of the battle fill in: each
// is called at its place in the tick and does the least until then.
#pragma once

#include <cstdint>
#include <functional>

class TBX_Fight;

// The people step: the own fighter's walk, landing, pick-up, view, role
// values and command menu; the other persons' walks; the timed battle items
// of battle kinds 11 and 13.
void PeopleStep(TBX_Fight& fight);
// Starts the own fighter's move to (row, column); nothing while it walks.
void MoveOwnFighterTo(TBX_Fight& fight, int32_t row, int32_t column);
// Copy the own role's life and inner force / status values into the own
// fighter (status 10 turns the own fighter to camp 3 and automatic action).
void SyncOwnLife(TBX_Fight& fight);
void SyncOwnStatus(TBX_Fight& fight);
// The own character is listed in the kind-19 panel's team table and its
// team has a free slot (false while the panel is closed).
bool OwnHasFreeContestSlot();
// The move range of a fighter's sect by its number: the first of the scene
// controller's sect pairs with that id names the sect, whose speed in the
// sect table is the range (0 for an id without a pair or a sect outside
// the table).
int32_t SectMoveRangeOfFighter(int32_t number);
// The NPC fighters' walk, arrival and (on the deciding client) decisions.
void NpcLoop(TBX_Fight& fight);
// One pixel step of a walking fighter (table 1 people, 2 NPCs) toward its
// waypoint: the longer axis moves 9 pixels, the shorter one fewer.
void StepTowardWaypoint(TBX_Fight& fight, int32_t table, int32_t slot);
// The height of a jumping fighter's arc.
void UpdateJumpArc(TBX_Fight& fight, int32_t table, int32_t slot);
// The thinker turns an NPC toward its nearest opponent within 10 cells.
void FaceNearestOpponent(TBX_Fight& fight, int32_t slot);
// Turns an NPC's decision to go toward (row, column) into a cell, its gauge
// and the move command (211 for the own bodyguard, else 212).
void ExecuteNpcMove(TBX_Fight& fight, int32_t slot, int32_t row, int32_t column);
// Redraws the own move marks.
void MarkMoveCells(TBX_Fight& fight);
// The thinker's placed objects pick targets (battle kinds 5 and 15).
void ObjectTargeting(TBX_Fight& fight);
// Item 48007's battle ends once its count passed 7.
void CheckSpecialItemEnd(TBX_Fight& fight);
// Rebuilds the own fighter's look from the own role.
void RebuildOwnLook(TBX_Fight& fight);
// Recomputes the fighters' target flags.
void UpdateTargetFlags(TBX_Fight& fight);
// The gauge fill of the own fighter and every NPC (the tick's step branch).
void FillGauges(TBX_Fight& fight);
// The placed objects' animation of battle kinds 5 and 15.
void BattleObjectStep(TBX_Fight& fight);
// The 75 ms action animation: phases 1..4 of every acting fighter, the
// move name, the action reports (223) and the end of an action.
void AnimateActions(TBX_Fight& fight, bool forced);
// The game setting that repeats the last battle command (off until the
// settings window offers it).
extern bool RepeatLastBattleCommand;
// The first-frame set-up's calls in order.
void InitTables(TBX_Fight& fight);
void SetUpOwnFighter(TBX_Fight& fight);
void SetUpNpcSlots(TBX_Fight& fight);
void RecountSlots(TBX_Fight& fight);
void SetUpGridGeometry(TBX_Fight& fight);
void PlaceFightersAtStart(TBX_Fight& fight);
void CountCamps(TBX_Fight& fight);
// After an own command: remembers it for repetition, empties the gauge when
// spent and clears the prepared command (an aimed musket stays aimed).
void FinishOwnCommand(TBX_Fight& fight, int spend);
// The cell counts as a start (deployment) cell in the battle kind (the
// battle rules' field preparation).
bool IsDeploymentCell(TBX_Fight& fight, int row, int column);
// The field's highest row and column index from its pixel size.
int FieldGridSpan(const TBX_Fight& fight);
