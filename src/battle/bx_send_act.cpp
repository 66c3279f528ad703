// The act command (215): the own fighter's act with its local rules (timing
// guard, musket shot, default move, pills, item conversions) and the acts
// the thinker decides for NPCs. Battle kinds 15 and 19 send whole messages
// of their own instead.
#include <string>

#include "battle/battle_fields.h"
#include "battle/bx_fight.h"
#include "battle/bx_commands.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "windows/gk_noteform.h"

// Monotonic milliseconds of the last act that passed the timing guard. -1 means none so far, and
// the next act then passes without a wait.
int64_t AttackClock = -1;
// Written at every guard check, also when the act is refused. SendHitReport measures from it how
// long the own attack has been running.
uint64_t ActSentTime = 0;
// 1 after the guard has refused an own act. Own hit reports are dropped until an act passes and
// clears it.
uint8_t TooFast = 0;
// 0 when idle. MusketShot sets it to 1 when the load runs out, and hit reports then count it up to
// 3, where the cell marks are wiped.
int32_t MusketCounter = 0;
uint8_t War19TargetingMode = 0;

namespace {

std::string ActByte(uint32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }

bool ActIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void ActNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void QueueWhole(const std::string& m) {
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

// 16-bit field of a kind-19 message: the value must fit.
std::string ActWord(int32_t v) {
  if (v < 0 || v > 65535) throw RangeError("kind-19 field out of range");
  return WriteBattleWord(static_cast<uint16_t>(v));
}

// The 28-byte body: id, the action fields, the two second-cell bytes, the
// prepared item, the serial, the level and the check over bytes 4..9, 13, 14.
std::string ActBody(const Human& h, int32_t id, uint8_t second1, uint8_t second2) {
  const uint32_t serial = NextBattleSerial();
  std::string b = WriteBattleInt32(id);
  b += ActByte(h.ActionCode);
  b += ActByte(h.ActionStage);
  b += WriteBattleInt32(h.MoveId);
  b += ActByte(static_cast<uint32_t>(h.MoveStyle));
  b += ActByte(h.AimRow);
  b += ActByte(h.AimColumn);
  b += ActByte(second1);
  b += ActByte(second2);
  b += ActByte(h.Direction);
  b += WriteBattleWord(h.PreparedArtId);
  b += WriteBattleWord(h.PreparedItemPlace);
  b += ActByte(h.PreparedItemSlot);
  b += WriteBattleInt32(static_cast<int32_t>(serial));
  b += WriteBattleWord(h.MoveLevel);
  b += BattleCheck(215, {h.ActionCode, h.ActionStage, static_cast<uint32_t>(h.MoveId), second1, second2});
  return b;
}

// Row decides alone whether the fighter stands in a safe zone, and there the act ends with a
// notice. Elsewhere only move 800901 with a ready command is sent, and clearing CommandReady keeps
// the same command from being queued twice.
void Kind15Act(TBX_Fight& f) {
  Human& own = f.Own();
  if (battle_rules::IsInSafeZone(f, own.Row)) {
    ActNotice("安全区域范围攻击无效");
    return;
  }
  if (own.MoveId == 800901 && own.CommandReady == 1) {
    QueueWhole(std::string{static_cast<char>(155), 38} + ActByte(own.AimRow) + ActByte(own.AimColumn));
    own.CommandReady = 0;
  }
}

// Shared by the own fighter and the NPCs: message 209/10 with the id, the second cell as two words
// and the facing byte.
std::string Kind19Strike(int32_t id, const Human& h) {
  if (id < 0) throw RangeError("negative fighter id");
  return std::string{static_cast<char>(209), 10} + WriteBattleInt32(id) + ActWord(h.SecondRow) +
         ActWord(h.SecondColumn) + ActByte(h.Direction);
}

// Without a chosen move the default 801201 is filled in. If no continuous action runs, target
// selection opens and nothing is sent; otherwise the code falls through to the strike test below.
void Kind19OwnAct(TBX_Fight& f) {
  Human& own = f.Own();
  if (own.MoveId == 0) {
    own.MoveId = 801201;
    own.MoveStyle = 8;
    if (f.ContinuousAction == 0) {
      SelectBattleTarget(f, 0, 0, 1);
      War19TargetingMode = 0;
      return;
    }
    War19TargetingMode = 1;
  }
  // The default move with action code 3 is a strike, sent only in a lockstep fight with a ready
  // command. With any other code the default move leads back to target selection.
  if (own.ActionCode == 3 && own.MoveId == 801201) {
    if (IsLockstepFight() && own.CommandReady == 1) QueueWhole(Kind19Strike(own.CharId, own));
    return;
  }
  if (own.MoveId == 801201 || own.MoveId == 0) {
    SelectBattleTarget(f, 0, 0, 1);
    War19TargetingMode = 0;
    return;
  }
  if (own.CharId < 0) throw RangeError("negative fighter id");
  // The move travels without its last two digits, so 361101 goes out as 3611. ActWord throws when
  // a field does not fit 16 bits, and nothing is queued then.
  QueueWhole(std::string{static_cast<char>(209), 7} + WriteBattleInt32(own.CharId) + ActWord(own.MoveId / 100) +
             ActWord(own.AimRow) + ActWord(own.AimColumn) + ActWord(own.SecondRow) + ActWord(own.SecondColumn));
}

// Moves listed here go out with action code 16 in place of the fighter's own code.
bool IsPlainMoveTurnedSpecial(int32_t moveId) {
  switch (moveId) {
    case 101901: case 111301: case 121201: case 190701: case 212301:
    case 223301: case 230601: case 261501: case 361101:
      return true;
    default:
      return false;
  }
}

// Steps 4 and 5: a loaded musket fires.
void MusketShot(TBX_Fight& f) {
  // Does nothing unless the own fighter has a running action timer and holds one of the weapons
  // 14901..14911. The first group, up to 14908, also has its remaining load checked.
  Human& own = f.Own();
  if (own.CharId != BattleOwnCharId() || own.CharId >= 100000000 || own.ActionTimer == 0) return;
  KTime* timer = f.TimerOf(own.ActionTimer);
  if (timer == nullptr || timer->Running != 1) return;
  const bool first = ActIn(own.WeaponItemId, 14901, 14908);
  const bool second = ActIn(own.WeaponItemId, 14909, 14911);
  if (!first && !second) return;
  FinishOwnCommand(f, 1);
  const WornItemSlot weapon = OwnRole != nullptr ? OwnRole->WornSlots[5] : WornItemSlot{};
  // The low byte of SecondKey holds four units per shot: 11 gives 2 shots, 3 gives none. Without a
  // role the empty slot stands in for the weapon.
  const int32_t shots = (weapon.SecondKey & 0xFF) / 4;
  if (first && shots == 0) ActNotice("已无弹药,请装填..");
  timer->Running = 0;
  timer->StartDate = KTime::NowDate();
  MusketCounter = 0;
  // The load runs out at Extra 1 or less, or for 14905 already at 2 or less while two shots
  // remain. The action mode is then left, effects and cell marks are rebuilt, and the counter for
  // the hit reports starts.
  if (first && ((own.WeaponItemId == 14905 && shots >= 2 && weapon.Extra <= 2) || weapon.Extra <= 1)) {
    f.CommandState.OwnActionMode() = 0;
    RefreshBattleEquipEffects(f);
    battle_rules::MarkBattleCells(f, 3, 0);
    MusketCounter = 1;
  }
  if (own.MoveId == 398001) {
    own.MoveStyle = 4;
    own.MoveLevel = 1;
  }
}

// Step 6: true when the act may go on.
bool TimingGuard(TBX_Fight& f) {
  // A refused act leaves AttackClock alone, so repeated tries do not push the wait further out.
  // With an interval of 1000 and a last act at 5000, an act at 5900 is refused and one at 6000
  // passes.
  const int32_t interval = AttackDelay(f);
  const uint64_t now = CurrentClock().MonotonicMs();
  ActSentTime = now;
  if (AttackClock < 0) {
    AttackClock = static_cast<int64_t>(now);
  } else {
    const int64_t elapsed = static_cast<int64_t>(now) - AttackClock;
    if (elapsed < interval) {
      TooFast = 1;
      return false;
    }
    AttackClock = static_cast<int64_t>(now);
  }
  TooFast = 0;
  return true;
}

// Clears all prepared-item fields together, so that the act body built later carries no leftover
// art, place or slot.
void DropPreparedItem(TBX_Fight& f) {
  Human& own = f.Own();
  own.PreparedArtId = 0;
  own.PreparedItemIndex = own.PreparedItemPlace = 0;
  own.PreparedItemSlot = 0;
  own.PreparedItemKind = 0;
  own.PreparedItemCount = 0;
}

// A timer that is already running is neither restarted nor announced again.
void StartPill(KTime& timer, int32_t seconds, const char* notice) {
  if (timer.Running != 0) return;
  timer.Start();
  timer.StartMonotonic(seconds);
  ActNotice(notice);
}

void TimedPills(const Human& own) {
  if (OwnRole == nullptr) return;
  Tgk_Role& r = *OwnRole;
  if (own.PreparedArtId == 28202) {
    // The durations are in seconds: 1200 is 20 minutes, 7200 in the branches below is two hours.
    StartPill(r.KillPillTimer, 1200, "「杀气不减丹」药效开始");
  } else if (own.PreparedArtId == 28203 && r.PracticePillTimer.Running == 0) {
    // The running test stands in the branch condition as well as in StartPill, so that automatic
    // use is switched on only together with a fresh start.
    StartPill(r.PracticePillTimer, 7200, "「练功丹」药效开始");
    if (r.AutoTrainPill != 0) {
      r.PracticePillAutoUse = 1;
      ActNotice("开始,自动使用「练功丹」");
    }
  } else if (own.PreparedArtId == 28204 && r.InnerPillTimer.Running == 0) {
    StartPill(r.InnerPillTimer, 7200, "「内力练功丹」药效开始");
    if (r.AutoInnerPill != 0) {
      r.InnerPillAutoUse = 1;
      ActNotice("开始,自动使用「内力练功丹」");
    }
  }
}

// Order matters here: the action code and move are settled first, then the musket and the timing
// guard, then the item and siege rules rewrite the fields, and ActBody reads them last.
void OwnAct(TBX_Fight& f) {
  Human& own = f.Own();
  const uint8_t kept = own.ActionCode;
  if (IsPlainMoveTurnedSpecial(own.MoveId)) own.ActionCode = 16;
  if (kept == 27) own.ActionCode = 3;
  // Past the timing guard, whatever happens, the fighter keeps its own code.
  struct Restore {
    Human& h;
    uint8_t code;
    ~Restore() {
      h.CommandReady = 0;
      h.ActionCode = code;
    }
  };
  // A move id ending in 00, which includes 0, names no concrete move and is replaced by the one
  // that fits the worn weapon.
  if (own.MoveId % 100 == 0) {
    const uint16_t weapon = OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0;
    own.MoveId = WeaponMoveId(false, weapon);
  }
  // An act that stops before it is sent keeps the message's action code
  // and the command-ready byte: only a sent (or lockstep-held) act hands the
  // fighter its own code back.
  if (own.MoveId == 1) {
    own.MoveId = 390201;
    return;
  }
  // Runs ahead of the guard, so the musket's timer stays stopped even when the guard then refuses
  // the act.
  MusketShot(f);
  if (!TimingGuard(f)) return;
  // The destructor runs on each return from here on, after ActBody has read the fields. The
  // message can thus carry a substituted code such as 16 while the fighter ends up with the kept
  // one.
  Restore restore{own, kept};
  RestoreOwnSpeed(f);
  // Arts 58179 and 58031 go only with move 800901, and 16020 only with move groups 3607, 3613 and
  // 3616. Move 361301 gives group 3613 and keeps the item; any other pairing drops it before the
  // body is built.
  const bool dropBomb = (own.PreparedArtId == 58179 || own.PreparedArtId == 58031) && own.MoveId != 800901;
  const int32_t group = own.MoveId / 100;
  const bool dropPowder = own.PreparedArtId == 16020 && group != 3607 && group != 3613 && group != 3616;
  if (dropBomb || dropPowder) DropPreparedItem(f);
  TimedPills(own);
  const int32_t numberGroup = f.BattleNumber / 100;
  // Dividing by 100 tests whole blocks of battle numbers: 380250 gives 3802 and counts.
  if (f.BattleKind == 14 && (numberGroup == 3802 || numberGroup == 3803 || numberGroup == 3809)) ++own.ActionCount;
  if (!PassesLockstep(f)) return;
  // Art 28172 aimed at the fighter's own cell zeroes the role's status counters 0..27, except
  // number 17.
  if (own.PreparedArtId == 28172 && own.AimRow == own.Row && own.AimColumn == own.Column && OwnRole != nullptr)
    for (int i = 0; i < 28; ++i)
      if (i != 17) OwnRole->StatusCounters[i] = 0;
  // In battle kind 5 a fighter with siege role 1 or 2 cannot send code 3: it becomes code 2 with
  // the default move at style and level 0.
  if (f.BattleKind == 5 && (own.SiegeRole == 1 || own.SiegeRole == 2) && own.ActionCode == 3) {
    own.ActionCode = 2;
    own.MoveId = 801201;
    own.MoveStyle = 0;
    own.MoveLevel = 0;
  }
  // These arts replace whatever move was chosen, so the switch must stay after the other move
  // rules and before the body is built.
  switch (own.PreparedArtId) {
    case 28267: case 28268: case 28271: case 28272: case 28331: case 30004:
      own.MoveId = 801001;
      own.ActionCode = 6;
      f.CommandState.OwnActionMode() = 12;
      break;
    default:
      break;
  }
  if (GameMasterMode != 0)
    ActNotice(" ID: " + std::to_string(own.MoveId) + " Style: " + std::to_string(own.MoveStyle));
  SendTyped(215, ActBody(own, own.CharId, own.MaskedAimRow, own.MaskedAimColumn));
}

// A guardian (number 38179) acts in its owner's name: the message carries the owner's id, and its
// second cell is XORed with the fight's row and column masks. Slots out of range throw before any
// table is read.
void NpcAct(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) throw RangeError("NPC slot out of range");
  Human& n = f.Npcs[slot];
  const bool guardian = n.Number == 38179;
  int32_t id = n.CharId;
  uint8_t second1 = n.SecondRow, second2 = n.SecondColumn;
  if (guardian) {
    if (n.MasterSlot < 0 || n.MasterSlot >= TBX_Fight::SlotCount) throw RangeError("owner slot out of range");
    id = f.People[n.MasterSlot].CharId;
    second1 = static_cast<uint8_t>(second1 ^ BattleRowMaskOf(f));
    second2 = static_cast<uint8_t>(second2 ^ BattleColumnMaskOf(f));
  }
  // 801200 becomes 801201. An id of 0 first becomes 1 and the next line turns that into 390201, so
  // these two lines must keep their order.
  if (n.MoveId % 100 == 0) n.MoveId += 1;
  if (n.MoveId == 1) n.MoveId = 390201;
  if (n.Number == 10014408) n.ActionCode = 3;
  // NPCs with these numbers send no act, in battle kind 19 either, since this test comes first.
  if (ActIn(n.Number, 44003, 44007) || ActIn(n.Number, 44016, 44018) || ActIn(n.Number, 41391, 41399)) return;
  if (f.BattleKind == 19) {
    QueueWhole(Kind19Strike(n.CharId, n));
    return;
  }
  // A guardian's act leaves only in a lockstep fight, when it is ready and its owner is the own
  // character. Clearing CommandReady makes it go out once per command.
  if (guardian) {
    if (!(IsLockstepFight() && n.CommandReady != 0 && f.People[n.MasterSlot].CharId == f.Own().Number)) return;
    n.CommandReady = 0;
  }
  SendTyped(215, ActBody(n, id, second1, second2));
}

}  // namespace

// Battle kind 15 ignores mode and value. Otherwise mode 0 is the own fighter, mode 1 the NPC in
// slot value, and other modes send nothing.
void SendActCommand(TBX_Fight& f, uint8_t mode, int32_t value) {
  if (f.BattleKind == 15) {
    Kind15Act(f);
    return;
  }
  if (mode == 0) {
    if (f.BattleKind == 19) Kind19OwnAct(f);
    else OwnAct(f);
  } else if (mode == 1) {
    NpcAct(f, value);
  }
}
