/*
 * Puts a map's event records back to their defaults and finds where a door event leads. A table's
 * Reset clears just the first Count records, so a loader must keep Count past the last record it
 * wrote, or old data survives into the next map. The lookup goes from event to first effect
 * through the bounds-checked At of both tables, so a bad id ends in 0.
 */
#include "world/map/tev_events.h"

TTev_War::TTev_War() {
  Status.First.resize(1);
  Status.Second.resize(1);
}

void TTev_War::Reset() {
  WarByte1 = 0;
  Scenario = 0;
  WarByte2 = 0;
  Status = RTev_War_Status();
  Records.clear();
  WinEvent = -1;
  LoseEvent = -1;
}

void TTev_Event::Reset() {
  Conditions.clear();
  Status = 1;
  Effects.clear();
}

TTev_Condition::TTev_Condition() {
  Low.fill(255);
  High.fill(255);
}

void TTev_Condition::Reset() {
  Mode = 0;
  Type = 0;
  Low.fill(255);
  High.fill(255);
  Worn.fill(0);
  CompareOp = -1;
  CompareOp2 = -1;
  CompareOp3 = -1;
  // SubKind, Value1 and Value2 keep their values: every type that reads them
  // reads them from the file.
  ItemList.clear();
  AttrList.clear();
  PairList.clear();
}

void TTev_Effect::Reset() {
  ListA.clear();
  Type = 0;
  ListC.clear();
  B1 = B2 = 0;
  War.Reset();
  Arg = 0;
  Code = 0;
  ListB.clear();
  TargetMap = -1;
  TargetX = TargetY = 0;
  TargetDir = 0;
  Extra1 = Extra2 = -1;
  ExtraFlag = 1;
  Numbers.clear();
  Numbers2.clear();
  Pairs.clear();
}

int32_t TTev_EventTable::DoorTargetMap(int32_t event, const TTev_EffectTable& effects) const {
  const TTev_Event* ev = At(event);
  // The empty test has to come before front(), which is undefined on an empty list. A type 3
  // effect in second place is not looked at and gives 0.
  if (ev == nullptr || ev->Effects.empty()) return 0;
  const TTev_Effect* first = effects.At(ev->Effects.front());
  return first != nullptr && first->Type == 3 ? first->TargetMap : 0;
}

void TTev_EventTable::Reset() {
  for (int32_t i = 0; i < Count; ++i) Items[static_cast<size_t>(i)].Reset();
  Count = 0;
}

void TTev_ConditionTable::Reset() {
  for (int32_t i = 0; i < Count; ++i) Items[static_cast<size_t>(i)].Reset();
  Count = 0;
}

void TTev_EffectTable::Reset() {
  for (int32_t i = 0; i < Count; ++i) Items[static_cast<size_t>(i)].Reset();
  Count = 0;
}
