#include "chars/gk_man.h"
#include "chars/gk_role.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::array<std::array<uint16_t, 30>, 3> SuitItemTable{};

bool WearsSuitPiece(const Tgk_Man& man) {
  // Every character on the map asks this each frame: each worn piece is
  // compared with the whole table, eight entries at a time.
  static_assert(sizeof SuitItemTable == sizeof(uint16_t) * 3 * 30, "the table's rows lie end to end");
  const uint16_t* const items = SuitItemTable[0].data();
  constexpr size_t kItems = 3 * 30;
  for (const auto& slot : man.Worn) {
    if (slot.ItemId == 0) continue;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi16(static_cast<int16_t>(slot.ItemId));
    const auto eight = [&](size_t k) {
      return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(items + k)), want);
    };
    __m128i hit = eight(kItems - 8);  // the last eight, overlapping the one before
    for (size_t k = 0; k + 8 <= kItems; k += 8) hit = _mm_or_si128(hit, eight(k));
    if (_mm_movemask_epi8(hit) != 0) return true;
#else
    for (size_t k = 0; k < kItems; ++k)
      if (items[k] == slot.ItemId) return true;
#endif
  }
  return false;
}
