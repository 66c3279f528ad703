// The learnt martial arts as single server updates change them.
#include <algorithm>

#include "chars/gk_role.h"

namespace {

constexpr int kArtSlots = 50;

}  // namespace

void Tgk_Role::StoreMartialArt(uint16_t artId, uint16_t level, int32_t value) {
  const int n = std::min<int>(MartialArtCount, kArtSlots);
  for (int i = 0; i < n; ++i) {
    if (MartialArts[i].ArtId != artId) continue;
    if (level == 0 && value == 0) {
      MartialArts[i] = MartialArtSlot{};
      MartialArtCount = static_cast<uint8_t>(n - 1);
      CompactMartialArts();
    } else {
      MartialArts[i].Level = level;
      MartialArts[i].Value = value;
    }
    return;
  }
  if ((level == 0 && value == 0) || n >= kArtSlots) return;
  MartialArts[n] = MartialArtSlot{0, level, value, artId};
  MartialArtCount = static_cast<uint8_t>(n + 1);
}

void Tgk_Role::ForgetMartialArt(uint16_t artId) {
  for (MartialArtSlot& s : MartialArts) {
    if (s.ArtId != artId || artId == 0) continue;
    s = MartialArtSlot{};
    if (MartialArtCount > 0) --MartialArtCount;
    break;
  }
  CompactMartialArts();
  for (uint16_t& p : PreparedArts)
    if (p == artId) p = 0;
}

void Tgk_Role::CompactMartialArts() {
  int to = 0;
  for (int from = 0; from < kArtSlots; ++from) {
    if (MartialArts[from].ArtId == 0) continue;
    if (to != from) {
      MartialArts[to] = MartialArts[from];
      MartialArts[from] = MartialArtSlot{};
    }
    ++to;
  }
}
