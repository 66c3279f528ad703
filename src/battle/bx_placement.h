// The start cells of a new fight.
#pragma once

#include <cstdint>

class TBX_Fight;

// The fixed start cells of a few battle kinds for the own fighter; a and b
// are the two sides' points (x, y).
void PlaceOwnFighterAtFixedCell(TBX_Fight& fight, const int32_t a[2], const int32_t b[2]);
// A row or column kept on the field's grid: 0..GridExtent (at most 250).
int32_t ClampToGrid(const TBX_Fight& fight, int32_t v);
// The ship control panel's state byte (0 while no ship is steered).
int32_t ShipPanelStage();
