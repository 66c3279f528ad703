// The preparation of the battle field after the battle map is loaded: the
// scattered field objects of open-field battles (battle kind 4), the fixed
// obstacles of three maps, the siege preparation, and which cells count as
// deployment cells.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Puts a field object of a kind (1, 2, 3, 9; 0 nothing) and picture variant
// on a cell without a side mark: kind 1 slows the cell (step cost 2), kinds
// 2..7 and 9 close it.
void PlaceFieldObject(TBX_Fight& f, uint8_t kind, uint8_t variant, int32_t row, int32_t column);
// Battle kind 4: the same objects on every client of the fight (shared
// random table); nothing with layout mode 3.
void ScatterFieldObjects(TBX_Fight& f);
// Battle kinds 13 (9601..9605), 20 and 14 (1713400): fixed closed cells.
void MarkMapObstacles(TBX_Fight& f);
// The whole preparation in its order by battle kind.
void PrepareBattleField(TBX_Fight& f);

}  // namespace battle_rules

// Whether the side marks of the map count on the cell in this battle kind.
bool IsDeploymentCell(TBX_Fight& fight, int row, int column);
