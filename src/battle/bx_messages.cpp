// The frame of the battle message handler and its two smallest cases: 198
// (the own fighter may act) and 210 (the marker lists).
#include "battle/bx_messages.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/role/role_battle_rules.h"
#include "res/filelog.h"

namespace {

// Without WarningLog the message vanishes silently. snprintf cuts the text to 159 characters plus
// the terminator, so a long reason is shortened and cannot overrun the buffer.
void LogMalformed(uint8_t type, size_t length, const char* why) {
  if (WarningLog == nullptr) return;
  char line[160];
  std::snprintf(line, sizeof line, "battle message %u (%zu bytes) dropped: %s", type, length, why);
  WarningLog->WriteLog(line, true);
}

// Anything a case throws passes straight through to HandleBattleMessage, which catches and logs
// it. Type 198 gets no reader because its case takes nothing from the payload.
void Dispatch(TBX_Fight& fight, uint8_t type, MessageReader& r) {
  switch (type) {
    case 198: HandleOwnMayAct(fight); break;
    case 210: HandleMarkerLists(fight, r); break;
    case 211: case 212: HandleFighterMoves(fight, type, r); break;
    case 213: HandleSpeedAndRange(fight, r); break;
    case 214: case 215: HandleCampsAndActions(fight, type, r); break;
    case 216: case 217: HandleLifeUpdates(fight, type, r); break;
    case 219: case 220: HandleFightersJoin(fight, type, r); break;
    case 221: case 247: case 248: HandleRosterMessages(fight, type, r); break;
    case 222: case 224: case 225: HandleFighterValues(fight, type, r); break;
    case 223: case 235: case 237: case 238: case 241: case 243: case 244: case 245:
      HandleThinkerMessages(fight, type, r);
      break;
    case 226: case 236: HandleFormationMessages(fight, type, r); break;
    case 227: case 229: case 230: case 231: HandlePlacementMessages(fight, type, r); break;
    case 228: case 232: case 250: case 251: HandleGridItems(fight, type, r); break;
    case 233: case 234: HandleNpcAppearance(fight, type, r); break;
    case 239: HandleArtEffects(fight, r); break;
    case 240: case 242: HandleHqObjects(fight, type, r); break;
    case 246: case 249: HandleActionResults(fight, type, r); break;
    default: break;  // 199..209, 218, 253: nothing more
  }
}

}  // namespace

void HandleBattleMessage(uint8_t type, const std::string& payload) {
  TBX_Fight* fight = CurrentFight;
  if (fight == nullptr) return;
  fight->TablesChanged = 1;
  fight->CampsChanged = 0;
  fight->JudgeRequest = 0;
  // The reader works on a copy that lives until the return, so a case that changes the caller's
  // string cannot alter bytes still to be read.
  const std::string copy = payload;
  MessageReader reader(copy);
  reader.ReadShortFieldsAsZero();
  try {
    Dispatch(*fight, type, reader);
  } catch (const std::exception& e) {
    // The size logged is that of the whole payload, not of the part left unread.
    LogMalformed(type, payload.size(), e.what());
  }
}

void HandleOwnMayAct(TBX_Fight& fight) {
  Human& own = fight.People[0];
  // Without MapCharacters the id falls back to 0, so the message then acts only if slot 0 holds
  // CharId 0.
  const int32_t ownId =
      MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : 0;
  if (own.CharId != ownId) return;
  // Only a lockstep fight gets CommandReady; ActionDelay is set in both kinds.
  if (IsLockstepFight()) own.CommandReady = 1;
  own.ActionDelay = 1;
  if (fight.BattleKind == 15) own.ActionCode = 0;
}

void HandleMarkerLists(TBX_Fight& fight, MessageReader& r) {
  const uint8_t sub = r.U8();
  switch (sub) {
    case 1: {
      const uint8_t b0 = r.U8();
      const uint8_t b1 = r.U8();
      // Order matters: payload bytes 32, 35 give 41131, while 35, 32 give 41132. The first byte
      // read is passed after the second.
      const bool first = (b1 == 35 && b0 == 32) || (b1 == 52 && b0 == 53);
      UpdateBattleMarkers(fight, 1, b1, b0, first ? 41131 : 41132, 0);
      break;
    }
    case 2: {
      // Counted before the loop, since reading shrinks what is left. Seven bytes make three pairs
      // and the last byte stays unread.
      const size_t pairs = r.Left() / 2;
      for (size_t p = 0; p < pairs; ++p) {
        // Held as int32_t so that b0 + 3 can pass 255 without wrapping: 254 covers 254..257.
        const int32_t b0 = r.U8();
        const int32_t b1 = r.U8();
        // Each pair marks a block of 4 by 4: bytes 10, 20 give i 10..13 and j 20..23, 16 calls.
        for (int32_t i = b0; i <= b0 + 3; ++i)
          for (int32_t j = b1; j <= b1 + 3; ++j) UpdateBattleMarkers(fight, 2, j, i, 5, 0);
      }
      break;
    }
    case 3: {
      const size_t triples = r.Left() / 3;
      for (size_t t = 0; t < triples; ++t) {
        const uint8_t b0 = r.U8();
        const uint8_t b1 = r.U8();
        const uint8_t flag = r.U8();
        // Flag 1 is passed on as 0, every other value as 1.
        UpdateBattleMarkers(fight, 1, b1, b0, 0, flag == 1 ? 0 : 1);
      }
      break;
    }
    case 4:
      for (int32_t i = 0; i < 4; ++i) fight.MarkerLists[2][i].Id = r.I32();
      break;
    case 5: {
      const int32_t id = r.I32();
      const int32_t value = r.I32();
      // Larger ids are ignored, though both fields have been read by then.
      if (id >= 100000000) break;
      // Caps the scan at SlotCount even if FighterLimit is larger. There is no early exit, so
      // every used slot with this id takes the value.
      const int32_t end = std::min<int32_t>(fight.FighterLimit, TBX_Fight::SlotCount);
      for (int32_t i = 0; i < end; ++i)
        if (fight.People[i].InUse != 0 && fight.People[i].CharId == id) fight.People[i].MaxLife = value;
      break;
    }
    default:
      break;
  }
}
