// The action gauges, the 75 ms action animation, the end of an own command
// and, until the move scripts play in battle, the least attack flight that
// ends an attack by its timing and reports its hit.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_marks.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "windows/vrn_kfmanager.h"

// Runs the timing of the fighters in battle. Filling turns elapsed time into gauge points, slowed
// by statuses, and animating moves each action through its stages in steps of 75 ms. Both meet in
// the fighter's ActionCode: while it is set the gauge is held at 34, and the end of stage 4 clears
// it. Finishing an own command empties the gauge and can store the command for repeating. The
// player's own fighter is People[0].
bool RepeatLastBattleCommand = false;

namespace {

bool GaugeIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool BigBattle(const TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  return k == 11 || k == 13 || k == 15 || (k == 12 && GaugeIn(f.BattleNumber, 9601, 9603));
}

// Returns the milliseconds added to ActionDelay for each gauge point, so a larger value fills more
// slowly. The first matching status decides and the values are not added up.
int32_t OwnSlowdown(TBX_Fight& f, Human& h) {
  const int32_t k = f.BattleKind;
  int32_t s = 0;
  if (k == 11 || k == 13 || k == 15) {
    // Status 5 is overwritten on each call here, so in these battles it mirrors BigBattleSlow.
    h.StatusValues[5] = static_cast<int16_t>(h.BigBattleSlow);
    s = h.BigBattleSlow != 0 ? 40 : 0;
  } else if (k != 19) {
    const int16_t* v = h.StatusValues;
    // Only the size of status 5 counts, not its sign: 500 and -500 both give 50 and a slowdown of
    // 150, and 1200 reaches the cap of 200.
    const int32_t v5 = std::abs(v[5] / 10);
    if (v[6] != 0) s = 1400;
    else if (v[9] != 0) s = 800;
    else if (v[21] >= 51) s = v[21] <= 100 ? 210 : (v[21] <= 150 ? 300 : 450);
    else if (v[3] != 0 || v[19] != 0) s = 200;
    else if (v[5] != 0) s = v5 <= 100 ? v5 + 100 : 200;
    else if (v[23] > 150) s = 150;
    else if (v[21] < 1) {
      const bool slowed = v[11] != 0 || v[12] != 0 || v[13] != 0 || v[16] != 0 || v[17] != 0 || v[18] != 0 ||
                          v[20] != 0 || v[26] != 0;
      if (slowed) s = 90;
      else if (h.ActionResult == 9) s = 40;
      else if (GaugeIn(h.ActionCode, 2, 6)) s = 20;
    } else if (v[21] <= 25) {
      s = 90;
    } else {
      s = 150;
    }
  }
  // Replaces whatever was found above, even 1400.
  if (h.CharId == BattleOwnCharId() && OwnRole != nullptr && OwnRole->ContestWalking != 0) s = 1;
  return s;
}

int32_t NpcSlowdown(TBX_Fight& f, const Human& n) {
  // This NPC is slowed by the statuses of the person in its master slot. If it is not drawn or the
  // slot is out of range, it is treated like any other NPC.
  if (n.Number == 38179 && n.NotDrawn == 0 && n.MasterSlot >= 0 && n.MasterSlot < TBX_Fight::SlotCount) {
    const Human& owner = f.People[n.MasterSlot];
    const int16_t* o = owner.StatusValues;
    const int32_t v5 = std::abs(o[5] / 10);
    if (o[6] != 0) return 1400;
    if (o[9] != 0) return 800;
    if (o[3] != 0) return 200;
    if (o[5] != 0) return v5 <= 100 ? v5 + 100 : 200;
    const int16_t* v = n.StatusValues;
    if (v[11] != 0 || v[12] != 0 || v[13] != 0 || v[16] != 0 || v[17] != 0 || v[18] != 0 || v[20] != 0) return 90;
    if (owner.ActionResult == 9) return 40;
    return GaugeIn(n.ActionCode, 2, 6) ? 20 : 0;
  }
  const int16_t* v = n.StatusValues;
  const int32_t v5 = std::abs(v[5] / 10);
  if (v[6] != 0) return 1000;
  if (v[9] != 0) return 400;
  if (v[3] != 0) return 600;
  // The two halves meet at 110, which gives 200, the same as the cap.
  if (v[5] != 0) return v5 < 111 ? v5 + 90 : 200;
  if (n.ActionResult == 9) return 40;
  return GaugeIn(n.ActionCode, 2, 6) ? 20 : 0;
}

void Fill(TBX_Fight& f, Human& h, int32_t slow, bool person) {
  TGTime& watch = f.WatchOf(h);
  const int64_t t = static_cast<int64_t>(watch.ElapsedMs()) + (person ? h.DelayCounter : 0);
  // Returning without a restart lets the watch run on, so short intervals add up until a point is
  // due.
  if (static_cast<int64_t>(slow) + h.ActionDelay >= t) return;
  if (h.Down == 0 && h.ActionDelay != 0) {
    // With a delay of 100, no slowdown and 250 ms, a person gains 2 points and carries 50 ms over
    // in DelayCounter. The test for a zero delay above also protects the remainder from a division
    // by zero.
    const int64_t gained = t / (static_cast<int64_t>(h.ActionDelay) + slow);
    h.Gauge = static_cast<uint8_t>(std::min<int64_t>(255, h.Gauge + gained));
    if (person) h.DelayCounter = static_cast<int32_t>(t % h.ActionDelay);
    if (h.ActionCode != 0 && h.Gauge >= 35) h.Gauge = 34;
  }
  // Restarts for a fighter that is down as well, so that time is not credited later.
  watch.Restart();
}

// The move name shown over a fighter in its first phase.
std::string ShownMoveName(const TBX_Fight& f, const Human& h, bool npc) {
  if (npc && (h.MoveId == 385901 || h.MoveId == 385801)) return std::string();
  if (!npc && f.BattleKind == 15) return "丢置炸弹";
  // Drops the last two digits: move 360705 belongs to group 3607.
  const int32_t group = h.MoveId / 100;
  if (!npc && h.ActionCode == 4 && (group == 3607 || group == 3616)) return "暗器手";
  std::string name = KFData != nullptr ? KFData->GetKFName(h.MoveId) : std::string();
  if (name.size() > 30) name.resize(30);
  return name;
}

bool NpcReportsKind(int32_t number) {
  // NPCs in these ranges do not report their strike. 44008 lies between two of them and does.
  return !(GaugeIn(number, 44003, 44007) || GaugeIn(number, 44009, 44999) || GaugeIn(number, 41391, 41399));
}

// One fighter's phases; who: 0 own, 1 other person, 2 NPC (slot).
void Animate(TBX_Fight& f, Human& h, int32_t n, int32_t who, int32_t slot) {
  h.AnimCounter += n;
  if (h.AnimCounter >= 8) {
    // Reset to 0 rather than reduced by 8, so even a long lag moves an action by one stage per
    // call.
    h.AnimCounter = 0;
    const uint8_t phase = h.ActionStage;
    // The name and its place are taken once, when stage 1 ends with no name showing. Later changes
    // of MoveId do not alter the shown text.
    if (phase == 1 && h.MoveNameTimer == 0) {
      h.MoveNameTimer = 1;
      h.ShownArtId = h.MoveId;
      const std::string name = ShownMoveName(f, h, who == 2);
      h.MoveName.Set(name);
      const int32_t len = static_cast<int32_t>(h.MoveName.Length);
      // Centres the name by its length: at length 8 a person's text starts at PosX + 96 and an
      // NPC's at PosX + 93.
      h.MoveNameX = who == 2 ? h.PosX + 153 - (15 * len) / 2 : h.PosX + 152 - 7 * len;
      h.MoveNameY = h.PosY + 32;
    }
    if (phase == 1 || phase == 3) {
      // Stages 1 and 3 advance by themselves. Stage 2 has no branch here and stays until something
      // else changes it.
      h.ActionStage = static_cast<uint8_t>(phase + 1);
      if (who == 0) {
        if (BigBattle(f)) {
          if (GaugeIn(h.ActionCode, 2, 6) && f.ObjectStrikeFlag == 0) SendBattleCommand(223, 0, 0);
        } else if (h.ActionCode == 3 && h.ActionStage == 2) {
          SendBattleCommand(223, 0, 0);
        }
      } else if (who == 2 && f.ThinkerFlag != 0 && h.ActionStage == 2 && h.ActionCode == 3 &&
                 NpcReportsKind(h.Number)) {
        SendBattleCommand(223, 1, slot);
      }
    } else if (phase == 4) {
      h.ActionStage = 0;
      // Clearing the code ends the action and lets Fill raise the gauge past 34 again.
      h.ActionCode = 0;
      h.AimColumn = h.AimRow = h.SecondColumn = h.SecondRow = h.AreaColumn = h.AreaRow = 0;
      h.MoveId = 0;
      h.MoveLevel = 0;
      if (who == 0) battle_rules::MarkBattleCells(f, 3, 0);
      h.StyleBase = h.StyleBase2 = 0;
    }
  }
  h.AnimFrame = static_cast<uint8_t>(h.AnimCounter);
  // Counts calls, not 75 ms steps: a value of 1 is back at 0 after twelve calls.
  if (h.Hurt != 0 && ++h.Hurt >= 13) h.Hurt = 0;
  if (h.Healed != 0 && ++h.Healed >= 13) h.Healed = 0;
}

}  // namespace

void FillGauges(TBX_Fight& f) {
  if (GameLink == nullptr || !GameLink->Connected) return;
  if (BattleScreen != nullptr && BattleScreen->StoryShowing != 0) return;
  Human& own = f.People[0];
  // Of the people only the own fighter is filled here, and only people carry leftover time over.
  if (own.InUse != 0) Fill(f, own, OwnSlowdown(f, own), true);
  for (int32_t s = 0; s < f.NpcHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& n = f.Npcs[s];
    if (n.InUse != 0) Fill(f, n, NpcSlowdown(f, n), false);
  }
}

void AnimateActions(TBX_Fight& f, bool forced) {
  const uint32_t elapsed = f.AnimClock.ElapsedMs();
  if (elapsed <= 75 && !forced) return;
  // 160 ms gives 2 steps. A forced call that comes too early gives 0, so no action counter moves,
  // but the hurt and healed counters still do.
  const int32_t n = elapsed > 75 ? static_cast<int32_t>(std::min<uint32_t>(elapsed / 75, 100000)) : 0;
  f.LagPeak = static_cast<uint8_t>(std::max<int32_t>(f.LagPeak, std::min(n, 255)));
  if (f.People[0].InUse != 0) Animate(f, f.People[0], n, 0, 0);
  for (int32_t s = 1; s < f.PeopleHighWater && s < TBX_Fight::SlotCount; ++s)
    if (f.People[s].InUse != 0) Animate(f, f.People[s], n, 1, s);
  for (int32_t s = 0; s < f.NpcHighWater && s < TBX_Fight::SlotCount; ++s)
    if (f.Npcs[s].InUse != 0) Animate(f, f.Npcs[s], n, 2, s);
  // This count drives BlinkColour and the blinking in CampColour.
  f.BlinkCounter += n;
  // A request set to 1 expires on the third pass.
  if (f.MoveRequested != 0 && ++f.MoveRequested > 3) f.MoveRequested = 0;
  f.AnimClock.Tick();
}

void FinishOwnCommand(TBX_Fight& f, int spend) {
  Human& own = f.People[0];
  CommandMenuState& m = f.CommandState;
  if (own.CharId == BattleOwnCharId() && own.CharId < 100000000 && GaugeIn(own.WeaponItemId, 14901, 14911) &&
      own.ActionTimer != 0 && m.CommandPath[1] == 3) {
    const KTime* timer = f.TimerOf(own.ActionTimer);
    // While this timer runs the command is left untouched and the gauge unspent, so the function
    // has to be called again later.
    if (timer != nullptr && timer->Running != 0) return;
  }
  if (spend != 0) {
    const int32_t c = m.CommandPath[1];
    const bool repeatable = GaugeIn(c, 1, 6) || GaugeIn(c, 17, 20) || GaugeIn(c, 22, 25) || c == 27;
    if (RepeatLastBattleCommand && repeatable) {
      m.RepeatLevel = m.CommandMenuLevel;
      m.RepeatCommand = static_cast<uint8_t>(c);
      // The choice is the path entry at the current menu level, with the index capped at 5.
      m.RepeatChoice = m.CommandPath[std::min<int32_t>(m.CommandMenuLevel, 5)];
      // A block only stops the repeat from being queued. The command is stored either way.
      if (m.RepeatBlocked == 0) m.RepeatPending = 1;
    }
    own.Gauge = 0;
    f.LastActClock = static_cast<int32_t>(f.BattleClock.ElapsedMs());
  }
  // Cleared with or without spending, and only after the code above has read it.
  m.CommandPath[1] = 0;
}
