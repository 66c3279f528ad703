// The own role's periodic recovery and damage over time, and the request
// rate limit.
#include <algorithm>
#include <cmath>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "ui/game_tick.h"

namespace {

// The recovery amount of a pair: maximum x 3 x the faction factor, rounded
// to the nearest integer (ties to even), divided by the divisor.
int64_t RecoveryAmount(int64_t maximum, double factor, int64_t divisor) {
  const auto n = static_cast<int64_t>(std::nearbyint(static_cast<double>(maximum) * 3.0 * factor));
  // The division drops the fraction: a maximum of 1000 with factor 1.05 and divisor 10 gives 3150
  // / 10 = 315, while a maximum of 3 gives 9 / 10 = 0.
  return n / divisor;
}

}  // namespace

double Tgk_Role::RecoveryFactor(int32_t bonusFaction) const {
  if (GetFactionId() != bonusFaction || FactionSkillLevel < 10) return 1.0;
  // The inner division is whole, so the bonus grows one percent per ten levels: level 57 gives
  // 1.05.
  return 1.0 + (FactionSkillLevel / 10) / 100.0;
}

void Tgk_Role::RecoveryTick() {
  if (KeepWaterFull != 0) Water = 100;
  // Decided before the drain below, so a tick that takes Water from 4 to 0 still recovers and the
  // next one does not.
  bool allowed = Satiety != 0 && Water != 0;
  if (Experience > 100) {
    const bool keepSatiety = AdvancedSkillState != nullptr && AdvancedSkillState->KeepFedSatiety == 1;
    const bool keepWater = AdvancedSkillState != nullptr && AdvancedSkillState->KeepFedWater == 1;
    if (!keepSatiety) Satiety = static_cast<uint8_t>(std::max(0, Satiety - 4));
    if (!keepWater) Water = static_cast<uint8_t>(std::max(0, Water - 4));
  }
  // Filled a second time because the drain above may just have lowered it.
  if (KeepWaterFull != 0) Water = 100;
  if (KeepFedFull != 0) {
    Satiety = 100;
    Water = 100;
  }
  Attr51 = 0;
  for (int i : {2, 3, 5, 8, 9})
    if (StatusCounters[i] != 0) allowed = false;
  for (int i = 11; i <= 27; ++i)
    if (StatusCounters[i] != 0) allowed = false;
  // A set counter 7 halves the recovery of Essence, Qi and Spirit; InnerForce below keeps the
  // divisor 10.
  const int64_t divisor = StatusCounters[7] != 0 ? 20 : 10;
  if (allowed) {
    // Each gain is cut to the gap below the maximum, so the narrowing cast fits and the value
    // cannot overshoot.
    if (Essence < EssenceMax)
      Essence += static_cast<uint16_t>(std::min<int64_t>(RecoveryAmount(EssenceMax, RecoveryFactor(26), divisor), EssenceMax - Essence));
    if (Qi < QiMax)
      Qi += static_cast<int32_t>(std::min<int64_t>(RecoveryAmount(QiMax, RecoveryFactor(12), divisor), int64_t{QiMax} - Qi));
    if (Spirit < SpiritMax)
      Spirit += static_cast<uint16_t>(std::min<int64_t>(RecoveryAmount(SpiritMax, RecoveryFactor(26), divisor), SpiritMax - Spirit));
    if (StatusCounters[4] == 0 && StatusCounters[9] == 0 && InnerForce < InnerForceMax) {
      // At least 1, so a small maximum whose amount divides down to 0 still recovers.
      const int64_t amount = std::max<int64_t>(1, RecoveryAmount(InnerForceMax, RecoveryFactor(23), 10));
      InnerForce += static_cast<int32_t>(std::min<int64_t>(amount, int64_t{InnerForceMax} - InnerForce));
    }
  }
  // Damage over time: a step never raises Qi (a negative step from a
  // counter with the wrong sign is ignored) and Qi stays in 0..QiMax.
  const auto damage = [this](int64_t step) {
    if (step <= 0) return;
    Qi = static_cast<int32_t>(std::max<int64_t>(0, Qi - step));
  };
  if (StatusCounters[2] != 0) damage(QiMax / 10);
  // Counter 5 does damage when negative: -30 takes 30 Qi.
  if (StatusCounters[5] != 0) damage(-int64_t{StatusCounters[5]});
  // Counters 13 and 14 act together further down, and 17 and 19 do no damage here.
  for (int i = 11; i <= 27; ++i)
    if (i != 13 && i != 14 && i != 17 && i != 19) damage(StatusCounters[i]);
  if (StatusCounters[8] != 0) damage(QiMax / 10);
  if (StatusCounters[9] != 0) StatusCounters[9] = static_cast<int16_t>(std::max(0, StatusCounters[9] - 20));
  if (StatusCounters[14] != 0) {
    // With Level 45 and Constitution 40 the divisor is 4 + 1 + 5 = 10; counter 14 at 50 and
    // counter 13 at -4 then take 50 * 4 / 10 = 20 Qi.
    const int64_t v = BasicSkills[8].Level / 10 + 1 + (Constitution >> 3);
    damage(std::max<int64_t>(1, (int64_t{StatusCounters[14]} * -int64_t{StatusCounters[13]}) / v));
  }
  // Comes last because counter 9 may just have reached 0, and the display bits are built from the
  // counters.
  SyncStatusFlags();
}

bool Tgk_Role::CanSendRequest(uint32_t now) {
  if (static_cast<int64_t>(now) - RequestWindowStart > 1000) {
    RequestWindowStart = static_cast<int32_t>(now);
    RequestWindowCount = 1;
    return true;
  }
  // The request that opens a window counts as 1 and four more pass, so the sixth within 1000 ticks
  // is refused. Refusals leave the window's start alone and do not prolong it.
  if (RequestWindowCount > 4) return false;
  ++RequestWindowCount;
  return true;
}

bool Tgk_Role::CanSendRequest() { return CanSendRequest(GetGameTick()); }
