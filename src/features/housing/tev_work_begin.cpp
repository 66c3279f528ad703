// The work kinds of the work items.
#include <initializer_list>
#include <utility>

#include "features/housing/tev_work.h"

namespace {

// Both ends of a pair belong to the range, so a single id is written as a pair with equal ends,
// such as 44211 to 44211.
bool WorkItemIn(uint16_t id, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  for (const auto& [lo, hi] : ranges)
    if (id >= lo && id <= hi) return true;
  return false;
}

}  // namespace

bool IsCropItem(uint16_t itemId) {
  return WorkItemIn(itemId, {{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229},
                             {44231, 44231}, {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663},
                             {59667, 59696}});
}

// The lists are tried in order and the first match decides. For 55030 the three lists before the
// crop test fail, 55028 to 55048 holds it, and the result is 4. An id in no list gives 0.
int32_t TTev_Work::WorkKindOfItem(uint16_t itemId) {
  const auto in = [itemId](std::initializer_list<uint16_t> ids) {
    for (uint16_t id : ids)
      if (id == itemId) return true;
    return false;
  };
  if (in({45010, 45023, 45035, 45039, 45403, 45423})) return 1;
  if (in({45001, 45002, 45018, 45033, 45037, 45405, 45425})) return 2;
  if (in({45007, 45021, 45034, 45038, 45401, 45421})) return 3;
  if (IsCropItem(itemId)) return 4;
  if (in({45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428})) return 5;
  return 0;
}
