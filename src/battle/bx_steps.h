// The steps of the battle tick that later parts of the battle fill in: each
// is called at its place in the tick and does the least until then.
#pragma once

class TBX_Fight;

// The own fighter's walk, arrival and pick-ups.
void OwnFighterStep(TBX_Fight& fight);
// The NPC fighters' moves and decisions.
void NpcLoop(TBX_Fight& fight);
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
// The gauge fill of every fighter.
void GaugeFill(TBX_Fight& fight);
// The placed objects' animation of battle kinds 5 and 15.
void BattleObjectStep(TBX_Fight& fight);
// The 75 ms action animation.
void ActionAnimation(TBX_Fight& fight, bool forced);
// The first-frame set-up's calls in order.
void InitTables(TBX_Fight& fight);
void SetUpOwnFighter(TBX_Fight& fight);
void SetUpNpcSlots(TBX_Fight& fight);
void RecountSlots(TBX_Fight& fight);
void SetUpGridGeometry(TBX_Fight& fight);
void PlaceFightersAtStart(TBX_Fight& fight);
void CountCamps(TBX_Fight& fight);
void FinishOwnCommand(TBX_Fight& fight, int spend);
// The cell counts as a start (deployment) cell in the battle kind (the
// battle rules' field preparation).
bool IsDeploymentCell(TBX_Fight& fight, int row, int column);
// The field's highest row and column index from its pixel size.
int FieldGridSpan(const TBX_Fight& fight);
