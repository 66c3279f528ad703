// Takes arbitrary bytes as an unpacked event pack: the tables keep at most
// their capacities, and every event of the read ones can be looked at
// without leaving the tables.
#include <cstdint>
#include <cstdlib>

#include "world/map/tev_eventfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* events = new TTev_EventTable();
  static auto* conditions = new TTev_ConditionTable();
  static auto* effects = new TTev_EffectTable();
  ReadEventPack(data, size, *events, *conditions, *effects);
  if (events->Count > TTev_EventTable::Capacity || conditions->Count > TTev_ConditionTable::Capacity ||
      effects->Count > TTev_EffectTable::Capacity)
    std::abort();
  for (int32_t i = 0; i < events->Count; ++i) events->DoorTargetMap(i, *effects);
  return 0;
}
