// The frame of the battle command sender and its shared conventions.
#include "battle/bx_sender.h"

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/role/role_battle_rules.h"
#include "net/check_byte.h"
#include "net/protocol_profile.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"

namespace {

// Without a character manager the id is 0, and the masks are then computed from 0 and the fight's
// seed.
uint32_t OwnCharacterId() {
  return MapCharacters != nullptr ? static_cast<uint32_t>(MapCharacters->OwnCharacter().Id) : 0;
}

}  // namespace

uint8_t CheckByteForVariant(int32_t n) {
  if (n < 1 || n > 12) return 0;
  return CheckByte(n - 1);
}

// The selector covers type, fields and serial. Variants count from 1 and CheckByte from 0, so
// index 0 becomes variant 1 and then CheckByte(0).
std::string BattleCheck(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial) {
  const uint32_t selector = protocol_profile::CheckSelector(type, fields, serial);
  return std::string(1, static_cast<char>(CheckByteForVariant(1 + CheckVariantIndex(selector))));
}

uint32_t BattleIdMaskOf(const TBX_Fight& f) { return protocol_profile::BattleIdMask(OwnCharacterId(), f.FightSeed); }
uint8_t BattleCountMaskOf(const TBX_Fight& f) { return protocol_profile::BattleCountMask(OwnCharacterId(), f.FightSeed); }
uint8_t BattleRowMaskOf(const TBX_Fight& f) { return protocol_profile::BattleRowMask(OwnCharacterId(), f.FightSeed); }
uint8_t BattleColumnMaskOf(const TBX_Fight& f) {
  return protocol_profile::BattleColumnMask(OwnCharacterId(), f.FightSeed);
}
uint8_t BattleOutcomeMaskOf(const TBX_Fight& f) {
  return protocol_profile::BattleOutcomeMask(OwnCharacterId(), f.FightSeed);
}

// Only a delay of exactly 1 is replaced by StartDelay, and only in a lockstep fight.
void RestoreOwnSpeed(TBX_Fight& fight) {
  Human& own = fight.People[0];
  if (IsLockstepFight() && own.ActionDelay == 1) own.ActionDelay = own.StartDelay;
}

// Reads CommandReady without clearing it; clearing is left to the command that makes the test.
bool PassesLockstep(const TBX_Fight& fight) { return !IsLockstepFight() || fight.People[0].CommandReady != 0; }

// Without a sender the message is dropped silently, so callers get no sign that it was not queued.
void SendTyped(uint8_t type, const std::string& body) {
  if (GameSender != nullptr) GameSender->SendTypedMessage(type, body);
}

uint32_t NextBattleSerial() { return GameSender != nullptr ? static_cast<uint32_t>(GameSender->NextSerial()) : 0; }

// The cast keeps the low 32 bits, so the tick wraps after about 49.7 days; measure intervals by
// unsigned subtraction.
uint32_t BattleTickCount() { return static_cast<uint32_t>(CurrentClock().MonotonicMs()); }

void SendBattleCommand(uint8_t type, uint8_t mode, int32_t value) {
  TBX_Fight* fight = CurrentFight;
  if (fight == nullptr || type < 210 || type > 249) return;
  switch (type) {
    case 211: case 212: case 217: case 227: case 228:
      SendMoveCommand(*fight, type, mode, value);
      break;
    case 215:
      SendActCommand(*fight, mode, value);
      break;
    case 216: case 223:
      SendHitReport(*fight, type, mode, value);
      break;
    case 241: case 242: case 243: case 246:
      SendStrikeCommand(*fight, type, mode, value);
      break;
    // These types need their own case, or the default would pass them to SendSmallCommand.
    case 213: case 221: case 224: case 225: case 239: case 240: case 244: case 247: case 248:
      break;  // never sent
    // Takes every remaining type in range, such as the facing report 231 that TurnTowardFighter
    // sends.
    default:
      SendSmallCommand(*fight, type, mode, value);
      break;
  }
}
