// Strikes that involve battle objects and large NPCs: 241 (an object hits a
// fighter), 242 (a fighter strikes structures or a wall cell), 243 (an
// object's decision) and 246 (a fighter strikes large NPCs).
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_fields.h"
#include "battle/bx_fight.h"
#include "battle/bx_sender.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_siege.h"
#include "platform/errors.h"

namespace {

bool StrikeIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Draws one serial and uses it both in the body and in the check byte, so the two always agree.
// The layout is id, serial, check byte, and callers append their own fields after it. Each call
// asks for a new serial, which is why callers decide whether to send before they call it.
std::string StrikeHead(uint8_t type, int32_t id) {
  const uint32_t serial = NextBattleSerial();
  return WriteBattleInt32(id) + WriteBattleInt32(static_cast<int32_t>(serial)) +
         BattleCheck(type, {static_cast<uint32_t>(id)}, serial);
}

// The slot comes from the command's value. A bad one throws here, before a serial is drawn or
// anything is queued.
BattleObject& ObjectSlot(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::ObjectSlots) throw RangeError("object slot out of range");
  return f.Objects[slot];
}

Human& StrikeNpc(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) throw RangeError("NPC slot out of range");
  return f.Npcs[slot];
}

bool ObjectActs(const BattleObject& o) { return o.InUse != 0 && o.Mode != 2 && StrikeIn(o.ActionState, 2, 5); }

// The bounds test must come before f.Walk; rows and columns 0 to 250 are accepted, both ends
// included.
bool OnObjectCell(TBX_Fight& f, const BattleObject& o, int32_t row, int32_t column) {
  if (row < 0 || column < 0 || row > 250 || column > 250) return false;
  const WalkCell& w = f.Walk(row, column);
  return w.Walkable != 0 && w.CellLevel <= 98 && row == o.Row && column == o.Column;
}

int32_t FighterCount(const TBX_Fight& f) {
  return std::min<int32_t>(f.FighterLimit, 2 * TBX_Fight::SlotCount);
}

bool StandingFoe(const Human& h, uint8_t camp) {
  return h.InUse != 0 && h.Down == 0 && h.Camp != camp && h.NotDrawn == 0;
}

// Modes 3 and 5 read value as an object slot, mode 4 as an NPC slot. In the battle kinds let
// through, 241 goes out even when nobody was hit: the body is then the head alone, and with any
// other mode its id is 0.
void ObjectHitsFighter(TBX_Fight& f, uint8_t mode, int32_t value) {
  const int32_t k = f.BattleKind;
  if (StrikeIn(k, 11, 13) || k == 15 || StrikeIn(k, 23, 26) || k == 28 || k == 31) return;
  int32_t id = 0;
  std::vector<int32_t> ids;
  if (mode == 3 || mode == 5) {
    BattleObject& o = ObjectSlot(f, value);
    id = o.Id;
    if (ObjectActs(o)) {
      for (int32_t i = 0; i < FighterCount(f); ++i) {
        const Human& h = f.DrawTable[i];
        if (!StandingFoe(h, o.Camp)) continue;
        if (mode == 3) {
          if (!StrikeIn(o.Kind, 46001, 46999) || !OnObjectCell(f, o, h.Row, h.Column)) continue;
        } else {
          if (h.Row != o.TargetRow || h.Column != o.TargetColumn) continue;
          // Short-circuiting means the draw is made only for a foe on the target cell whose
          // LifeChanged is set. When it comes up 0 that foe is passed over and the search goes on,
          // so a later fighter on the same cell can still be hit.
          if (h.LifeChanged != 0 && battle_rules::ThinkerDraw(4) == 0) continue;
        }
        ids.push_back(h.CharId);
        // An object hits one fighter at most, the first match in DrawTable order; the NPC branch
        // below collects every match.
        break;
      }
    }
  } else if (mode == 4) {
    Human& n = StrikeNpc(f, value);
    // This message is headed by the NPC's OwnerId, while 242 and 246 carry its CharId.
    id = n.OwnerId;
    if (n.InUse != 0 && n.Down == 0 && StrikeIn(n.ActionCode, 2, 6)) {
      for (int32_t i = 0; i < FighterCount(f); ++i) {
        const Human& h = f.DrawTable[i];
        if (h.InUse == 0 || h.Down != 0 || h.NotDrawn != 0) continue;
        // A harmful act reaches the other camps; a healing act (6) the own
        // camp, the NPC itself among them.
        const bool heal = n.ActionCode == 6;
        // This is the skip condition, and the conditional operator takes the whole || expression
        // as its second branch. With n.Camp 1, action 6 skips a camp 2 fighter, while action 3
        // skips camp 1 and the NPC itself.
        if (heal ? h.Camp != n.Camp : h.Camp == n.Camp || h.CharId == n.CharId) continue;
        if (battle_rules::IsCellInArea(f, h.Row, h.Column, n.AreaRow, n.AreaColumn, n.AimRow, n.AimColumn,
                                       n.ActionCode, 2, value))
          ids.push_back(h.CharId);
      }
    }
  }
  std::string body = StrikeHead(241, id);
  for (int32_t v : ids) body += WriteBattleInt32(v);
  SendTyped(241, body);
}

bool FrontKind(int32_t kind) {
  return StrikeIn(kind, 44003, 44007) || StrikeIn(kind, 44016, 44018) || StrikeIn(kind, 41391, 41399);
}

// Front ids are written before back ids, whatever their order in Objects. Kinds 44003, 46500 and
// 44016 sort as 44003, 44016, 46500.
void AddStruck(std::vector<int32_t>& front, std::vector<int32_t>& back, const BattleObject& o) {
  (FrontKind(o.Kind) ? front : back).push_back(o.Id);
}

// Mode 0 strikes for the own fighter, mode 1 for the NPC in slot value. Outside the wall case, 242
// is sent even when no structure was struck.
void StrikeStructures(TBX_Fight& f, uint8_t mode, int32_t value) {
  const int32_t k = f.BattleKind;
  std::vector<int32_t> front, back;
  int32_t id = 0;
  if (mode == 0) {
    Human& own = f.Own();
    if (k == 11 || k == 13 || k == 15 || (k == 12 && StrikeIn(f.BattleNumber, 9601, 9603))) {
      // WallAimed is read only after AimWallCell has run, and it is cleared before sending, so one
      // successful aim yields one message. Without an aim the command ends with no serial drawn.
      battle_rules::AimWallCell(f, own.SecondRow, own.SecondColumn);
      if (f.WallAimed != 1) return;
      f.WallAimed = 0;
      SendTyped(242, StrikeHead(242, own.CharId) + WriteBattleWord(own.SecondColumn) + WriteBattleWord(own.SecondRow));
      return;
    }
    id = own.CharId;
    if (own.InUse != 0 && own.Down == 0 && StrikeIn(own.ActionCode, 2, 5))
      for (int32_t i = 0; i < f.ObjectCount && i < TBX_Fight::ObjectSlots; ++i) {
        const BattleObject& o = f.Objects[i];
        // The own fighter's targets are chosen by the Attackable flag, with no area test here. The
        // NPC branch does the reverse: it ignores Attackable and tests the area around its aim.
        if (o.InUse != 0 && o.Mode != 2 && o.Camp != own.Camp && o.Attackable != 0 && o.Template != 0 &&
            !StrikeIn(o.Kind, 46001, 46999))
          AddStruck(front, back, o);
      }
  } else if (mode == 1) {
    // Without ThinkerFlag nothing is sent, and the slot is not even checked, so a bad value does
    // not throw here.
    if (f.ThinkerFlag == 0) return;
    Human& n = StrikeNpc(f, value);
    id = n.CharId;
    if (n.InUse != 0 && n.Down == 0 && StrikeIn(n.ActionCode, 2, 5))
      for (int32_t i = 0; i < f.ObjectCount && i < TBX_Fight::ObjectSlots; ++i) {
        const BattleObject& o = f.Objects[i];
        if (o.InUse == 0 || o.Mode == 2 || o.Camp == n.Camp || o.Template == 0 || StrikeIn(o.Kind, 46001, 46999))
          continue;
        if (battle_rules::IsCellInArea(f, o.Row, o.Column, n.AreaRow, n.AreaColumn, n.AimRow, n.AimColumn,
                                       n.ActionCode, 2, value))
          AddStruck(front, back, o);
      }
  }
  std::string body = StrikeHead(242, id);
  for (int32_t v : front) body += WriteBattleInt32(v);
  for (int32_t v : back) body += WriteBattleInt32(v);
  SendTyped(242, body);
}

void ObjectDecision(TBX_Fight& f, uint8_t mode, int32_t value) {
  const int32_t k = f.BattleKind;
  if (StrikeIn(k, 11, 13) || k == 15 || StrikeIn(k, 23, 26) || k == 28 || k == 31 || mode != 3) {
    // A refused decision still sends 243, with an empty body; ObjectHitsFighter sends nothing for
    // the same battle kinds.
    SendTyped(243, std::string());
    return;
  }
  const BattleObject& o = ObjectSlot(f, value);
  // The character list keeps zero bytes, so row 0 or column 0 still takes its place in the body.
  // This message has neither serial nor check byte.
  SendTyped(243, WriteBattleInt32(o.Id) + std::string{static_cast<char>(o.ActionState),
                                                      static_cast<char>(o.TargetRow), static_cast<char>(o.TargetColumn)});
}

void StrikeLargeNpcs(TBX_Fight& f, uint8_t mode, int32_t value) {
  std::vector<int32_t> ids;
  int32_t id = 0;
  // LargeNpcCount is capped at the table size, so the loops below cannot run past LargeNpcs.
  const int32_t count = f.LargeNpcCount < TBX_Fight::LargeNpcSlots ? f.LargeNpcCount : TBX_Fight::LargeNpcSlots;
  if (mode == 0) {
    const Human& own = f.Own();
    id = own.CharId;
    if (own.InUse != 0 && own.Down == 0 && StrikeIn(own.ActionCode, 2, 5))
      for (int32_t i = 0; i < count && ids.size() < 6; ++i) {
        const BattleStructure& l = f.LargeNpcs[i];
        if (l.InUse != 0 && l.ActionState != 2 && l.Camp != own.Camp && l.Attackable != 0 && l.Id != 0)
          ids.push_back(l.Id);
      }
  } else if (mode == 1) {
    if (f.ThinkerFlag == 0) return;
    Human& n = StrikeNpc(f, value);
    id = n.CharId;
    if (n.InUse != 0 && n.Down == 0 && StrikeIn(n.ActionCode, 2, 5))
      for (int32_t i = 0; i < count && ids.size() < 6; ++i) {
        const BattleStructure& l = f.LargeNpcs[i];
        if (l.InUse == 0 || l.ActionState == 2 || l.Camp == n.Camp || l.Id == 0) continue;
        if (battle_rules::IsCellInArea(f, l.Row, l.Column, n.AreaRow, n.AreaColumn, n.AimRow, n.AimColumn,
                                       n.ActionCode, 2, value))
          ids.push_back(l.Id);
      }
  }
  // Unlike 242, an empty strike is not sent, and leaving before StrikeHead means no serial is
  // drawn for it.
  if (ids.empty()) return;
  std::string body = StrikeHead(246, id);
  for (int32_t v : ids) body += WriteBattleInt32(v);
  SendTyped(246, body);
}

}  // namespace

void SendStrikeCommand(TBX_Fight& f, uint8_t type, uint8_t mode, int32_t value) {
  switch (type) {
    case 241: ObjectHitsFighter(f, mode, value); break;
    case 242: StrikeStructures(f, mode, value); break;
    case 243: ObjectDecision(f, mode, value); break;
    case 246: StrikeLargeNpcs(f, mode, value); break;
    default: break;
  }
}
