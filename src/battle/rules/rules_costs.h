// The move and reach cost fields of the battle grid around a centre cell.
// Costs below 99 are reachable at that cost; 99 and more are closed. Each
// call rewrites only its square (radius r around the centre, cells outside
// the grid skipped), visited row by row, columns ascending.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// The forms of the move-cost field's vector work on x86, which give the same
// marks: Sse2 eight cells a vector, Avx2 sixteen in the row pass and the
// ring steps of whole squares (elsewhere the field is worked out a cell at a
// time whatever this says); Avx2 also runs the straight-path test's probes
// eight at a time. CostFields starts at the widest form the
// processor runs; tests switch it to compare the forms.
enum class CostFieldPath : uint8_t { Sse2, Avx2 };
extern CostFieldPath CostFields;
CostFieldPath BestCostFields();

// The walking cost from the centre (mode 0), or the leap field (mode 1, the
// own fighter's leap range as radius); other camps' fighters raise a cell's
// cost by their occupancy. Radius: the leap range in mode 1, the radius
// argument in battle kind 19, else 13. Each cell whose cost is raised also
// gets its occupancy total and the other camps' occupancy in its marks.
void MarkCellsAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t radius, uint8_t mode);
// The reach of an attack or skill (radius: the range, doubled for area
// shape 3).
void MarkReachAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t range, int32_t areaShape);
// Plain step counts: ring n gets n on an open field.
void MarkStepsAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t range, int32_t areaShape);

}  // namespace battle_rules
