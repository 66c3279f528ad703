#include "world/tev_check.h"

#include "chars/gk_role.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

TTev_Check* ConditionCheck = nullptr;

namespace {

bool AttributePasses(const TTev_KeyValue& e, uint8_t op) {
  return OwnRole != nullptr && OwnRole->CheckAttribute(e.Key, op, e.Value);
}

bool ArtPasses(const TTev_KeyPair& e, uint8_t op) {
  return OwnRole != nullptr && OwnRole->CompareMartialArtLevel(e.Key, op, e.A);
}

bool ItemPasses(const TTev_KeyValue& e, uint8_t op) {
  return OwnRole != nullptr && Tgk_Role::CompareSigned(OwnRole->CountItem(e.Key), op, e.Value);
}

// Worn slot (1..9) of each of the nine values in file order.
constexpr int kWornSlotOrder[9] = {1, 6, 5, 3, 4, 9, 2, 8, 7};

bool InBound(int32_t v, uint8_t lo, uint8_t hi, int shift) {
  if (lo != 255 && v < static_cast<int32_t>(lo) - shift) return false;
  if (hi != 255 && v > static_cast<int32_t>(hi) - shift) return false;
  return true;
}

}  // namespace

bool TTev_Check::Evaluate() const { return MapEvents == nullptr || Evaluate(MapEvents->ScratchCondition); }

bool TTev_Check::Evaluate(TTev_Condition& c) {
  const uint8_t t = c.Type;
  if ((t >= 1 && t <= 4) || (t >= 11 && t <= 14)) {
    const bool all = t <= 4;
    const auto op = static_cast<uint8_t>(all ? t - 1 : t - 11);
    for (const auto& e : c.AttrList)
      if (AttributePasses(e, op) != all) return !all;
    for (const auto& e : c.PairList)
      if (ArtPasses(e, op) != all) return !all;
    for (const auto& e : c.ItemList)
      if (ItemPasses(e, op) != all) return !all;
    return all;
  }
  if (t == 5) {
    for (int i = 0; i < 9; ++i) {
      int16_t& want = c.Worn[static_cast<size_t>(i)];
      if (want == 0) continue;
      if (want == 1) want = 0;
      const uint16_t worn = OwnRole ? OwnRole->WornSlots[kWornSlotOrder[i] - 1].ItemId : 0;
      if (worn != static_cast<uint16_t>(want)) return false;
    }
    return true;
  }
  if (t == 6) {
    if (GameScene == nullptr) return true;
    const int32_t fields[5] = {GameScene->ClockYear, GameScene->ClockMonth, GameScene->ClockDay,
                               GameScene->ClockHour, GameScene->ClockEighth};
    for (int i = 0; i < 5; ++i)
      if (!InBound(fields[i], c.Low[static_cast<size_t>(i)], c.High[static_cast<size_t>(i)], i < 3 ? 1 : 0))
        return false;
    return true;
  }
  if (t == 29 || t == 30) {
    const bool aboard = OwnRole != nullptr && OwnRole->AboardShip != 0;
    return t == 29 ? aboard : !aboard;
  }
  return true;
}
