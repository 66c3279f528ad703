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
// The own character's sect number: the faction byte of the own map
// character (0 while there is none).
int32_t OwnSectNumber();
