// The attack animations and the display counters: once per frame while a
// battle is shown (also when the device cannot draw), the due attacks fly,
// their end is told to the server, and the counters of the fighter drawing
// and the panels step.
#include <exception>
#include <string>

#include "battle/battle_test_settings.h"
#include "battle/bx.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_overlay.h"
#include "battle/bx_pictures.h"
#include "battle/bx_sender.h"
#include "chars/role/role_battle_rules.h"
#include "platform/clock.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace {

bool TickIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The screen corner of a cell (the cell's field point plus the view).
bool CellScreenPoint(TBX_Fight& f, int32_t row, int32_t column, int32_t& x, int32_t& y) {
  // Both limits are inclusive, so rows and columns 0..GridExtent are accepted. On a false return x
  // and y are left untouched, so callers must test the result before using them.
  if (row < 0 || column < 0 || row > f.GridExtent || column > f.GridExtent) return false;
  const FieldGridCell& c = f.Cell(row, column);
  x = c.FieldX + f.ViewX;
  y = c.FieldY + f.ViewY;
  return true;
}

// Moves whose attribute record has kind 10 or 15 fly with a shared move id instead of their own.
// Missing data or a missing record returns the id unchanged, which the kind 1 branch of
// PlayAttackAnimation reads as "no substitute found".
int32_t FlightMove(int32_t moveId) {
  if (KFData == nullptr) return moveId;
  const KFAtrRecord* atr = KFData->FindAtrRecord(moveId);
  if (atr == nullptr) return moveId;
  if (atr->Kind == 10) return 801001;
  if (atr->Kind == 15) return 801401;
  return moveId;
}

// Returns true once the flight has ended, so it is called again each frame until then. The key
// tells the fliers apart: people use their slot, NPCs 1000 + slot and objects 2000 + slot.
bool DefaultFlight(int32_t moveId, int32_t key, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  // Without the martial-arts data nothing flies: the attack lands at once.
  if (KFData == nullptr) return true;
  int32_t attackKind = 0;
  const int32_t slot = KFData->LoadMoveAnim(moveId, attackKind, key, 0);
  return KFData->PlayMoveAnim(fromX, fromY, toX, toY, slot);
}

// The top-tier test comes last so that SpeedFactor ends at 0 for those arts, whatever the
// fighter's status gave. A charId of 0 leaves StatusFighterId at its previous value.
void SetAttacker(int32_t charId, int32_t moveId) {
  if (KFData == nullptr) return;
  if (charId != 0) KFData->StatusFighterId = charId;
  KFData->SetSpeedFromStatus(charId);
  if (IsTopTierArt(moveId)) KFData->SpeedFactor = 0;
}

// Steps a counter whose period passed; true when it did.
bool Due(uint64_t now, uint64_t& stamp, uint64_t period) {
  // The stamp moves to now, not on by one period, so a long frame gives a single step and no
  // catching up: after 1000 ms an 80 ms counter still steps once.
  if (now - stamp <= period) return false;
  stamp = now;
  return true;
}

// Steps first and compares afterwards, so last itself is still shown. With last 12 and to 5, a
// counter starting at 0 climbs to 12 and from then on cycles through 5..12.
void Wrap(int32_t& v, int32_t last, int32_t to) {
  if (++v > last) v = to;
}

void StepFrame(TMyImage* p, int32_t last) {
  if (p == nullptr) return;
  if (++p->FrameCounter > last) p->FrameCounter = 0;
}

}  // namespace

// The flight is a replaceable hook that answers whether the attack has ended. With an empty Play
// every attack counts as landed at once.
AttackFlight AttackFlights{DefaultFlight};
// Set while the own attack has landed but its hit report is still held back. It is cleared when
// the report goes out, or by AnimationTick once slot 0 is no longer in stage 2.
uint8_t OwnLandedWaiting = 0;

// Runs once per frame for one attacker: kind 1 is a person, 2 an NPC, 5..8 a placed object. For
// fighters, raising ActionStage is what ends the attack, since AnimationTick only calls in stage
// 2. Coordinates arrive with y before x, while the flight hook takes x first.
void PlayAttackAnimation(TBX&, TBX_Fight& f, int32_t kind, int32_t slot, int32_t targetY, int32_t targetX,
                         int32_t fromY, int32_t fromX) {
  const auto play = [&](int32_t move, int32_t key) {
    return AttackFlights.Play ? AttackFlights.Play(move, key, fromX, fromY, targetX, targetY) : true;
  };
  const int32_t k = f.BattleKind;
  if (kind == 1) {
    if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
    Human& h = f.People[slot];
    if (TestMoveId > 0) h.MoveId = TestMoveId;
    int32_t move = FlightMove(h.MoveId);
    // The action code decides only when the attribute record named no substitute, so a record of
    // kind 10 or 15 takes precedence over it.
    if (move == h.MoveId) {
      if (TickIn(h.ActionCode, 171, 173)) move = 801001;
      else if (h.ActionCode == 4) move = 801401;
    }
    SetAttacker(h.CharId, h.MoveId);
    const bool own = h.CharId != 0 && h.CharId == BattleOwnCharId();
    // An item use by the own fighter has no flight: the stage moves on and no hit report is sent
    // from here.
    if (f.ItemActSent == 1 && own) {
      f.ItemActSent = 0;
      ++h.ActionStage;
      h.ActionCode = 0;
      return;
    }
    // The own attack that landed before its hit report may leave waits
    // without flying again.
    const bool reports216 = slot == 0 && !(k == 11 || k == 15 || (k == 12 && TickIn(f.BattleNumber, 9601, 9603)));
    bool ended = slot == 0 && OwnLandedWaiting != 0;
    if (!ended) ended = play(move, slot);
    // In a lockstep fight the own attack lands as soon as the server's turn
    // lets the own fighter act again.
    if (own && IsLockstepFight() && h.CommandReady != 0) ended = true;
    if (!ended) return;
    // The own hit report is held until the attack's time has come (a report
    // sent earlier would be dropped and the hit lost).
    if (reports216 && TooFast == 0) {
      // Both sides are in seconds. With LastAttackTiming 2000 the report waits until (2.0 - 0.3) *
      // 0.75 = 1.275 s after the action was sent. A timing of 300 or less gives a limit of at most
      // 0, so nothing is held.
      const double since = static_cast<double>(CurrentClock().MonotonicMs() - ActSentTime) / 1000.0;
      if (since < (LastAttackTiming / 1000.0 - 0.3) * 0.75) {
        OwnLandedWaiting = 1;
        return;
      }
    }
    if (slot == 0) OwnLandedWaiting = 0;
    f.LastAnimatedMoveId = h.MoveId;
    ++h.ActionStage;
    // Attacks of other people only advance their stage here; reports go to the server for slot 0
    // alone.
    if (slot != 0) return;
    if (k == 11 || k == 15 || (k == 12 && TickIn(f.BattleNumber, 9601, 9603))) {
      SendBattleCommand(242, 0, 0);
      if (k == 11 || k == 15) f.ObjectStrikeFlag = 1;
    } else {
      SendBattleCommand(216, 0, 0);
    }
    if (k == 5) SendBattleCommand(242, 0, 0);
    if (k == 8) SendBattleCommand(246, 0, 0);
    return;
  }
  if (kind == 2) {
    if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
    Human& h = f.Npcs[slot];
    const int32_t move = FlightMove(h.MoveId);
    SetAttacker(h.CharId, h.MoveId);
    if (!play(move, 1000 + slot)) return;
    ++h.ActionStage;
    // NPC 38179 is reported by the client whose slot 0 fighter owns it, even when ThinkerFlag is
    // 0. Other NPCs advance their stage here but are reported only with the flag set.
    const bool owner = h.Number == 38179 && h.OwnerId == f.People[0].CharId;
    if (f.ThinkerFlag == 0 && !owner) return;
    const int32_t n = h.Number;
    // Number 44008 is left out of the ranges, so it sends 216 like an ordinary NPC. In battle kind
    // 5 the listed numbers send only 244, while the rest send 216 and then 242.
    if (!(TickIn(n, 41391, 41399) || TickIn(n, 44003, 44007) || TickIn(n, 44009, 44999)))
      SendBattleCommand(216, 1, slot);
    if (k == 8) SendBattleCommand(246, 1, slot);
    if (k == 5) {
      if (TickIn(n, 41391, 41399) || (TickIn(n, 44003, 44999) && n != 44008)) SendBattleCommand(244, 4, slot);
      else SendBattleCommand(242, 1, slot);
    }
    return;
  }
  if (kind >= 5 && kind <= 8) {
    if (slot < 0 || slot >= TBX_Fight::ObjectSlots) return;
    const int32_t move = kind <= 6 ? 801401 : (kind == 7 ? 407301 : 407201);
    if (!play(move, 2000 + slot)) return;
    BattleObject& o = f.Objects[slot];
    // The hit is reported before HitFlag is cleared. Clearing it also stops AnimationTick from
    // picking the object again, so one strike gives at most one report.
    if (o.HitFlag != 0 && f.ThinkerFlag != 0) SendBattleCommand(241, 5, slot);
    o.HitFlag = 0;
  }
}

void TBX::AnimationTick() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // Each fighter and object in its own guard: one that fails does not stop
  // the others.
  const auto guarded = [](auto&& step) {
    try {
      step();
    } catch (const std::exception&) {
    }
  };
  const auto attack = [&](Human& h, int32_t kind, int32_t slot) {
    if (h.ActionStage != 2) {
      if (kind == 1 && slot == 0) OwnLandedWaiting = 0;
      return;
    }
    int32_t tx = 0, ty = 0;
    if (!CellScreenPoint(f, h.AimRow, h.AimColumn, tx, ty)) return;
    const uint8_t before = h.ActionStage;
    PlayAttackAnimation(*this, f, kind, slot, ty - 50, tx + 45, h.PosY + f.ViewY + 50, h.PosX + f.ViewX + 120);
    // The stage changes only when the attack is over, so the counter restarts for the next stage
    // and is left alone during the flight.
    if (h.ActionStage != before) h.AnimCounter = 0;
  };
  for (int32_t s = 0; s < f.PeopleHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& h = f.People[s];
    if (h.InUse == 0) continue;
    guarded([&] { attack(h, 1, s); });
    guarded([&] {
      if (h.CoopArt == 0) return;
      const std::string name = h.CoopArtName.Str();
      // The text moves left by 4 pixels per byte of the name to centre it: a 10-byte name starts
      // at 130 - 40 = 90 pixels from the fighter's left edge.
      BattleDraw().Text(1, h.PosX + f.ViewX + 130 - 4 * static_cast<int32_t>(name.size()), h.PosY + f.ViewY + 10,
                        name, BlinkColour(f));
      int32_t x = 0, y = 0;
      if (!CellScreenPoint(f, h.Row, h.Column, x, y)) return;
      // Start and end are the same point, so the joint art plays in place over the fighter's cell.
      // Its id and name are kept until the flight ends, which keeps the name showing.
      const bool ended =
          AttackFlights.Play ? AttackFlights.Play(h.CoopArt, s, x + 45, y - 50, x + 45, y - 50) : true;
      if (!ended) return;
      h.CoopArt = 0;
      h.CoopArtName.Clear();
      h.CoopShow1 = h.CoopShow2 = 0;
    });
  }
  for (int32_t s = 0; s < f.NpcHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& h = f.Npcs[s];
    if (h.InUse != 0) guarded([&] { attack(h, 2, s); });
  }
  const int32_t k = f.BattleKind;
  for (int32_t s = 0; s < f.ObjectCount && s < TBX_Fight::ObjectSlots; ++s) {
    BattleObject& o = f.Objects[s];
    if (o.InUse == 0 || o.ActionState == 2 || o.HitFlag == 0 || k == 11 || k == 13 || k == 15) continue;
    const int32_t type = o.Kind;
    if (!(type == 45006 || type == 45007 || TickIn(type, 45023, 45027))) continue;
    guarded([&] {
      int32_t fx = 0, fy = 0, tx = 0, ty = 0;
      if (!CellScreenPoint(f, o.Row, o.Column, fx, fy) || !CellScreenPoint(f, o.TargetRow, o.TargetColumn, tx, ty))
        return;
      fx += 48;
      // Each height step raises the starting point by 32 pixels: 2 steps give +16, 3 steps give
      // -16.
      fy += 16 - (o.HeightSteps * 32 - 64);
      const int32_t kind = type == 45025 ? 6 : (type == 45026 ? 7 : (type == 45027 ? 8 : 5));
      PlayAttackAnimation(*this, f, kind, s, ty - 50, tx + 45, fy, fx);
    });
  }
  // The display counters: 300 ms, then 80 ms, then 200 ms.
  const uint64_t now = CurrentClock().MonotonicMs();
  if (Due(now, Stamp300, 300)) Wrap(SlowCounter, 5, 0);
  if (Due(now, Stamp80, 80)) {
    Wrap(AuraCounter, 10, 0);
    Wrap(RingCounter, 28, 0);
    StepFrame(Pictures.Get("Status9"), 11);
    StepFrame(Pictures.Indexed[1], 5);
    StepFrame(Pictures.Indexed[7], 7);
    // This picture stops at frame 5 with its flag still set, whereas picture 10 below clears its
    // own flag on reaching frame 5.
    if (TMyImage* p = Pictures.Indexed[9]; p != nullptr && OwnShowFlags[0] != 0 && p->FrameCounter < 5)
      ++p->FrameCounter;
    if (TMyImage* p = Pictures.Indexed[10]; p != nullptr && OwnShowFlags[1] != 0) {
      if (p->FrameCounter < 5) ++p->FrameCounter;
      if (p->FrameCounter >= 5) OwnShowFlags[1] = 0;
    }
    // Not wrapped here; while the snake show runs, the 200 ms block adds further steps to the same
    // counter.
    ++SkyCounter;
    StepMapMarkerFrames(*this);
    if (k == 19) {
      Wrap(ZodiacCounters[0], 5, 0);
      Wrap(ZodiacCounters[1], 41, 0);
      // These two run once: a value above 0 climbs to 19, drops to 0 and stays there until
      // something starts it again.
      for (size_t i : {size_t{2}, size_t{3}})
        if (ZodiacCounters[i] > 0) Wrap(ZodiacCounters[i], 19, 0);
      Wrap(ZodiacCounters[4], 41, 0);
      // Wrapping to 1 rather than 0 keeps this counter running; it stops when the ShowFlag timeout
      // below sets it to 0.
      if (ZodiacCounters[5] > 0) Wrap(ZodiacCounters[5], 19, 1);
    }
    if (k == 21 && ArenaCounter > 0) Wrap(ArenaCounter, 39, 0);
    if (SceneFlag != 0 && now - SceneFlagStamp > 3000) SceneFlag = 0;
    if (ShowFlag != 0 && now - ShowFlagStamp > 20000) {
      ShowFlag = 0;
      ZodiacCounters[5] = 0;
    }
  }
  if (Due(now, Stamp200, 200)) {
    if (f.SnakeShowOn != 0) ++SkyCounter;
    if (SkyHide != 0) Wrap(SkyFrame, 3, 0);
    if (k == 19) Wrap(ZodiacCounters[6], 23, 0);
    if (k == 14 && f.BattleNumber == 1713200) Wrap(SpecialPictureCounter, 12, 5);
    if (k == 14 && f.BattleNumber == 1713300) Wrap(SixCounter, 5, 0);
  }
}
