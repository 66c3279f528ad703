// The knock-out of a fighter whose life reached 0: it falls once, leaves its
// footprint and formation, and the judgement is asked to look again.
#pragma once

#include <cstdint>

class TBX_Fight;

// Table 1 people, 2 NPCs; slot 0..249 (others nothing). Only a fighter in
// use, with life 0 or less and not yet down, falls; a second call does
// nothing.
void KnockOutFighter(TBX_Fight& fight, int32_t slot, int32_t table);
