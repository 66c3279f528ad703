// The art lists of the command buttons (RefreshBattleEquipEffects is
// declared with the fight record).
#pragma once

#include <cstdint>
#include <functional>

class TBX_Fight;

// The sect rule of the faction contest (battle kind 10).
bool ArtBlockedInKind10(const TBX_Fight& fight, int32_t art, int32_t sect);
// Issue command 3 / 27 for a hot-key art choice the server confirmed.
void IssuePendingAttackArt(TBX_Fight& fight);
void IssuePendingUltimateArt(TBX_Fight& fight);
// Seam of the own map character: its sect number (0 unknown) until the
// roster keeps it.
extern std::function<int32_t()> OwnSectNumber;
