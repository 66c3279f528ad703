// The headquarters buildings as battle objects (240) and their damage (242).
#include <algorithm>

#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "features/housing/tev_kdraw.h"
#include "res/npc_table.h"

namespace {

bool InRange(int32_t k, int32_t low, int32_t high) { return k >= low && k <= high; }
bool IsSwitchObject(int32_t kind) { return InRange(kind, 46001, 46999); }
bool IsArmedObject(int32_t kind) { return kind == 45006 || kind == 45007 || InRange(kind, 45023, 45027); }

// With no layout loaded this does nothing; the battle object's own fields are kept by the callers.
void SetLayoutState(int32_t slot, uint8_t state) {
  if (HqLayout != nullptr) HqLayout->Objects->SetObjectState(slot, state);
}

// The damaged looks follow the strength left.
void LookByStrength(const BattleObject& o, int32_t slot) {
  // Only the looks of a damaged but standing object are set here. For kinds 45023 to 45028,
  // strength 12 gives state 4 and 13 gives state 3, while 26 changes nothing. Strength 0 is left
  // to the callers, which set state 2 themselves.
  const int32_t s = o.Strength;
  if (InRange(o.Kind, 45023, 45028)) {
    if (InRange(s, 1, 12)) SetLayoutState(slot, 4);
    else if (InRange(s, 13, 25)) SetLayoutState(slot, 3);
  } else if (o.Kind == 45029 && InRange(s, 1, 15)) {
    SetLayoutState(slot, 3);
  }
}

// A destroyed object opens the cells under it.
void OpenCellsUnderObject(TBX_Fight& f, const BattleObject& o) {
  // Row and Column are the highest corner and the object reaches back from there: row 10 with
  // depth 2 covers rows 10 and 9. The clamp bounds the loops whatever size the layout gives.
  const int32_t depth = std::clamp(o.Depth, 0, BattleGrids::Size);
  const int32_t width = std::clamp(o.Width, 0, BattleGrids::Size);
  for (int32_t a = 0; a < depth; ++a)
    for (int32_t b = 0; b < width; ++b) {
      const int32_t row = o.Row - a, column = o.Column - b;
      // An object may reach over the edge of the grid; those cells are skipped and the others
      // still open.
      if (row < 0 || column < 0 || row >= BattleGrids::Size || column >= BattleGrids::Size) continue;
      f.Walk(row, column).CellLevel = 1;
    }
}

// The NPC a core building stands for. Kinds 44003..44999 (not 44008) take
// the first slot of such a kind below the high water; kinds 41391..41399
// the first slot in use of their own kind range.
int32_t CoreNpcSlot(const TBX_Fight& f, int32_t objectKind) {
  // Two separate families of kinds are matched. An object of any other kind has no NPC, and -1
  // tells BuildObjects to leave it as a plain object.
  const bool own = InRange(objectKind, 41391, 41399);
  if (!own && !(InRange(objectKind, 44003, 44999) && objectKind != 44008)) return -1;
  const int32_t end = std::min<int32_t>(f.NpcHighWater, TBX_Fight::SlotCount);
  for (int32_t s = 0; s < end; ++s) {
    const Human& n = f.Npcs[s];
    if (own ? n.InUse != 0 && InRange(n.Number, 41391, 41399)
            : InRange(n.Number, 44003, 44999) && n.Number != 44008)
      return s;
  }
  return -1;
}

// The siege battles load the copies of 9601..9610; the event fights of
// message 169 know three more (9611..9613).
void BuildObjects(TBX_Fight& f, uint8_t camp, int32_t lastFirstRange = 9610) {
  const int32_t n = f.BattleNumber;
  // The copy number is twice the last two digits of the battle number: 9603 loads copy 6 and 9712
  // loads copy 24. Other battles load nothing and use the layout as it stands.
  if (HqLayout != nullptr && (InRange(n, 9601, lastFirstRange) || InRange(n, 9701, 9705) || InRange(n, 9711, 9713)))
    HqLayout->Objects->LoadHqCopy((n % 100) * 2);
  const TTev_KBuildingNPC* layout = HqLayout != nullptr ? HqLayout->Objects.get() : nullptr;
  f.ObjectCount = layout != nullptr ? std::min(layout->LoadedSpan(), static_cast<int32_t>(TBX_Fight::ObjectSlots)) : 0;
  for (int32_t i = 0; i < f.ObjectCount; ++i) {
    const PlacedObject& e = layout->HqSlots[0][static_cast<size_t>(i)];
    BattleObject& o = f.Objects[i];
    o.InUse = 1;
    o.Kind = e.ItemId;
    o.Template = e.Key;
    // The index is packed into the id so that BattleObjectSlot can get it back: index 3 with
    // template 41391 gives 200341391. This needs a template below 100000, or it would run into the
    // index digits.
    o.Id = 200000000 + i * 100000 + o.Template;
    o.NpcIndex = NpcIdIndex[e.ItemId];
    o.Mode = e.State;
    // A starting value; a strength sent by the server for this object replaces it.
    o.Strength = 35;
    o.Camp = camp;
    // The object's cell and size as the field set-up takes them, so that a
    // destroyed object can open its cells before that set-up ran.
    o.Row = e.AnchorB;
    o.Column = e.AnchorA;
    o.Depth = e.ExtentB;
    o.Width = e.ExtentA;
    const int32_t s = CoreNpcSlot(f, o.Kind);
    if (s < 0) continue;
    Human& npc = f.Npcs[s];
    f.LinkedNpcKind = static_cast<uint16_t>(npc.Number);
    // The object of a core building takes ObjectIdBase in place of its own index. The NPC stores
    // the same id and base as its owner, so these three lines must change together.
    o.Id = 200000000 + f.ObjectIdBase * 100000 + o.Template;
    npc.OwnerId = o.Id;
    npc.MasterSlot = f.ObjectIdBase;
  }
}

void ReadBattleObjects(TBX_Fight& f, MessageReader& r) {
  const uint8_t camp = r.U8();
  // The objects must be built before the records are read: each record is matched against the ids
  // given here, and building resets the strengths.
  BuildObjects(f, camp);
  const size_t n = r.Left() / 5;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint8_t strength = r.U8();
    const int32_t slot = BattleObjectSlot(id);
    BattleObject& o = f.Objects[slot];
    if (o.Id != id) continue;
    o.Strength = strength;
    LookByStrength(o, slot);
    // The rest is for destroyed objects only; a standing one is done once its strength and look
    // are set.
    if (strength != 0) continue;
    o.Mode = 2;
    OpenCellsUnderObject(f, o);
    SetLayoutState(slot, 2);
  }
  f.CampsChanged = 1;
}

// Works on objects built earlier, by message 240 or by BuildEventHqObjects. A record whose id does
// not match the object in its slot is dropped.
void ObjectDamage(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 5;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint8_t v = r.U8();
    const int32_t slot = BattleObjectSlot(id);
    BattleObject& o = f.Objects[slot];
    if (o.InUse == 0 || o.Id != id) continue;
    o.Strength = v;
    if (IsSwitchObject(o.Kind)) {
      o.Switch = 0;
      if (HqLayout != nullptr) HqLayout->TriggerMark = 0;
      o.ActionState = 2;
    }
    LookByStrength(o, slot);
    // A switch object stops here even at strength 0, so its mode and the cells under it stay as
    // they were.
    if (v != 0 || IsSwitchObject(o.Kind)) continue;
    o.Mode = 2;
    // The test for more than zero keeps the count from going negative.
    if (IsArmedObject(o.Kind) && f.ArmedObjectCount > 0) --f.ArmedObjectCount;
    OpenCellsUnderObject(f, o);
    SetLayoutState(slot, 2);
    f.CampsChanged = 1;
  }
}

// Shared by both paths of SetEventHqObjectLife. It changes neither the armed count nor
// CampsChanged; the update path does that itself.
void DestroyObject(TBX_Fight& f, BattleObject& o, int32_t slot) {
  o.Mode = 2;
  OpenCellsUnderObject(f, o);
  SetLayoutState(slot, 2);
}

}  // namespace

// The tag becomes the camp of every object built.
void BuildEventHqObjects(TBX_Fight& f, uint8_t tag) { BuildObjects(f, tag, 9613); }

void SetEventHqObjectLife(TBX_Fight& f, int32_t key, int32_t life, bool update) {
  const int32_t slot = BattleObjectSlot(key, kMaxObject - 1);
  BattleObject& o = f.Objects[slot];
  if (o.Id != key || (update && o.InUse == 0)) return;
  o.Strength = life;
  // Without update only the strength is set and a dead object is opened up: no switch handling, no
  // armed count and no CampsChanged. With update the object must also be in use.
  if (!update) {
    if (life <= 0) DestroyObject(f, o, slot);
    return;
  }
  // A switch object only falls: it keeps standing whatever its life.
  if (IsSwitchObject(o.Kind)) {
    o.Switch = 0;
    if (HqLayout != nullptr) HqLayout->TriggerMark = 0;
    o.ActionState = 2;
    return;
  }
  if (life > 0) return;
  if ((o.Kind == 45006 || o.Kind == 45007) && f.ArmedObjectCount > 0) --f.ArmedObjectCount;
  DestroyObject(f, o, slot);
  f.CampsChanged = 1;
}

void HandleHqObjects(TBX_Fight& f, uint8_t type, MessageReader& r) {
  if (type == 240) ReadBattleObjects(f, r);
  else ObjectDamage(f, r);
}
