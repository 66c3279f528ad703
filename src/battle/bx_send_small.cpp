// State, result and small commands: the thinker's set-up reports, camp and
// state reports, facing, cooperation, formation, the result report, the
// flee request and the one-field answers.
#include "battle/battle_fields.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_sender.h"
#include "chars/role/role_battle_rules.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

namespace {

std::string Bt(uint32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// Both tables share one slot range, and a slot outside it throws before a reference is formed.
Human& Slot(TBX_Fight& fight, bool npc, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) throw RangeError("fighter slot out of range");
  return npc ? fight.Npcs[slot] : fight.People[slot];
}

// The fighter of a mode 0 (own) / 1 (NPC slot value) command; null otherwise.
Human* ModeFighter(TBX_Fight& fight, uint8_t mode, int32_t value) {
  if (mode == 0) return &fight.People[0];
  if (mode == 1) return &Slot(fight, true, value);
  return nullptr;
}

void SendCamp(TBX_Fight& fight, uint8_t mode, int32_t value) {
  Human* h = ModeFighter(fight, mode, value);
  if (h == nullptr) return;
  SendTyped(214, WriteBattleInt32(h->CharId) + Bt(h->Camp) + BattleCheck(214, {U(h->CharId), h->Camp}));
}

void SendActionResult(TBX_Fight& fight, uint8_t mode, int32_t value) {
  Human* h = ModeFighter(fight, mode, value);
  if (h == nullptr) return;
  if (mode == 0) {
    RestoreOwnSpeed(fight);
    // A result held back by lockstep draws no serial, yet CommandReady is cleared below in either
    // case.
    if (PassesLockstep(fight)) {
      const uint32_t serial = NextBattleSerial();
      SendTyped(222, WriteBattleInt32(h->CharId) + Bt(h->ActionResult) + WriteBattleInt32(U(serial)) +
                         BattleCheck(222, {h->ActionResult}, serial));
    }
    h->CommandReady = 0;
    return;
  }
  // The last five digits of the id give the NPC's kind: 200060885 gives 60885, which falls in the
  // range that reports no result.
  const int32_t kind = h->CharId % 100000;
  if (kind >= 60882 && kind <= 60891) return;
  if (fight.BattleKind == 14 && kind == 58120 && h->ActionResult == 9) return;
  const uint32_t serial = NextBattleSerial();
  SendTyped(222, WriteBattleInt32(h->CharId) + Bt(h->ActionResult) + WriteBattleInt32(U(serial)) +
                     BattleCheck(222, {h->ActionResult}, serial));
}

// Only the last digit of ResultCode counts, and 229 and 230 map it differently: code 12 gives
// digit 2, sent as outcome 1 in 229 and as 0 in 230.
void SendResult(TBX_Fight& fight, uint8_t type) {
  const int32_t r = fight.ResultCode % 10;
  const uint8_t mode = fight.LoseRules.RuleMode();
  int32_t outcome = 0;
  if (type == 229) {
    // Digits 1 and 6 give 0, digit 2 gives 1. The rest get a random value from 4 up, which keeps
    // them apart from the two fixed outcomes.
    if (r == 1 || r == 6) outcome = 0;
    else if (r == 2) outcome = 1;
    else outcome = 4 + static_cast<int32_t>(RandomBelow(4));
    if (outcome == 0 && mode != 1 && MapEvents != nullptr) MapEvents->ResetRunning();
  } else {
    // Here the fixed outcomes are 0, 1 and 2, so the random ones start at 3.
    if (r == 1) outcome = 2;
    else if (r == 2 || r == 3) outcome = 0;
    else if (r == 6) outcome = 1;
    else outcome = 3 + static_cast<int32_t>(RandomBelow(4));
    if (outcome == 1 && mode != 1 && MapEvents != nullptr) MapEvents->ResetRunning();
    // Rule mode 1 folds outcome 2 into 0. This comes after the reset test above, which looks for
    // outcome 1 and is not affected.
    if (mode == 1 && outcome == 2) outcome = 0;
  }
  const uint32_t serial = NextBattleSerial();
  // The outcome is masked before it is sent, and the check gets no field list, only the serial.
  SendTyped(type, Bt(static_cast<uint32_t>(outcome) ^ BattleOutcomeMaskOf(fight)) + WriteBattleInt32(U(serial)) +
                      BattleCheck(type, {}, serial));
}

// In mode 1 the ids of the fighter's partners follow: same camp, same current art and standing on
// a cell with a formation mark, without the fighter itself. The check covers only the mode byte.
// Other modes send no ids.
void SendCooperation(TBX_Fight& fight, uint8_t mode, int32_t value) {
  std::string body = Bt(mode) + BattleCheck(232, {mode});
  if (mode == 1) {
    const Human& me = Slot(fight, false, value);
    for (int32_t i = 0; i < fight.PeopleHighWater && i < TBX_Fight::SlotCount; ++i) {
      if (i == value) continue;
      const Human& p = fight.People[i];
      if (p.Camp == me.Camp && p.CurrentArt == me.CurrentArt && fight.Cell(p.Row, p.Column).FormationMark != 0)
        body += WriteBattleInt32(p.CharId);
    }
  }
  SendTyped(232, body);
}

// Each path resets FleeResult, so a refused request does not linger. Scene kinds 1750 and 1751
// refuse silently, and battle kind 15 lets the fighter flee only from row 93, with a notice
// otherwise.
void SendFlee(TBX_Fight& fight) {
  RestoreOwnSpeed(fight);
  const int32_t sceneKind = GameScene != nullptr ? GameScene->SceneKind : 0;
  if (sceneKind == 1750 || sceneKind == 1751) {
    fight.FleeResult = 0;
    return;
  }
  if (fight.BattleKind == 15 && fight.People[0].Row != 93) {
    fight.FleeResult = 0;
    LogNotice("此处非逃离点");
    return;
  }
  // The request has an empty body. Held back by lockstep it is not sent, but the command still
  // counts as done.
  if (PassesLockstep(fight)) SendTyped(249, std::string());
  fight.People[0].CommandReady = 0;
  fight.FleeResult = 0;
}

}  // namespace

// Types that are not listed send nothing. Several cases reuse mode as plain data, so its meaning
// depends on the type.
void SendSmallCommand(TBX_Fight& fight, uint8_t type, uint8_t mode, int32_t value) {
  const uint16_t word = BattleScreen != nullptr ? BattleScreen->StartWord : 0;
  Human& own = fight.People[0];
  switch (type) {
    case 210:
      // GridExtent is the last index, so the number of cells per side is one more: 17 is sent as
      // 18.
      SendTyped(210, WriteBattleInt32(word) + Bt(fight.GridExtent + 1u));
      break;
    case 214:
      SendCamp(fight, mode, value);
      break;
    case 218:
      if (fight.BattleKind != 28) SendNpcTableReport(fight, type, mode, value);
      break;
    case 219:
      if (fight.BattleKind != 19 && fight.BattleKind != 28) SendTyped(219, Bt(fight.EndRuleByte));
      break;
    case 220:
    case 226:
      SendTyped(type, std::string());
      break;
    case 222:
      SendActionResult(fight, mode, value);
      break;
    case 229:
    case 230:
      SendResult(fight, type);
      break;
    case 231:
      // A mode other than 0 or 1 yields no fighter, and then nothing is sent.
      if (Human* h = ModeFighter(fight, mode, value)) SendTyped(231, WriteBattleInt32(h->CharId) + Bt(h->Direction));
      break;
    case 232:
      SendCooperation(fight, mode, value);
      break;
    case 233: {
      const uint32_t serial = NextBattleSerial();
      SendTyped(233, WriteBattleInt32(fight.AddNpc.AddNpcId) + Bt(mode) + Bt(0) + Bt(0) + Bt(own.Direction) +
                         WriteBattleInt32(U(serial)) + BattleCheck(233, {U(fight.AddNpc.AddNpcId), mode}, serial));
      break;
    }
    case 234: {
      // Other modes must leave before Slot is called, because value need not be a slot number
      // there. They send the command with an empty body.
      if (mode != 0 && mode != 1) {
        SendTyped(234, std::string());
        break;
      }
      const Human& h = Slot(fight, mode == 1, value);
      const uint32_t serial = NextBattleSerial();
      SendTyped(234, WriteBattleInt32(h.CharId) + Bt(h.NotDrawn) + WriteBattleInt32(U(serial)) +
                         BattleCheck(234, {U(h.CharId), h.NotDrawn}, serial));
      break;
    }
    case 235: {
      // Any nonzero flag is sent as 1, and the check is taken over that reduced value.
      const uint32_t flag = fight.ThinkerFlag != 0 ? 1 : 0;
      SendTyped(235, Bt(flag) + BattleCheck(235, {flag}));
      break;
    }
    case 236:
      SendTyped(236, WriteBattleInt32(own.DeployArt) + BattleCheck(236, {U(own.DeployArt)}));
      break;
    case 237:
      SendTyped(237, Bt(fight.LagPeak));
      break;
    case 238:
      // The own id is not sent in the open: it only goes into the check, which is the whole body.
      SendTyped(238, BattleCheck(238, {U(own.CharId)}));
      break;
    case 245:
      SendTyped(245, Bt(mode));
      break;
    case 249:
      SendFlee(fight);
      break;
    default:
      break;
  }
}
