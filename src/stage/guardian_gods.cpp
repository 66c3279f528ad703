#include "stage/guardian_gods.h"

#include <cstring>

#include "stage/gk_stagectrl.h"

GuardianGodSlot GuardianGodSlotOf(const std::string& records, int32_t slot) {
  GuardianGodSlot g;
  if (slot < 1 || slot > 2 || records.size() < static_cast<size_t>(slot) * GuardianGodSlot::Size) return g;
  const char* r = records.data() + static_cast<size_t>(slot - 1) * GuardianGodSlot::Size;
  g.Kind = static_cast<uint8_t>(r[0]);
  g.Level = static_cast<uint8_t>(r[1]);
  g.Piety = static_cast<uint8_t>(r[9]);
  g.Flower = static_cast<uint8_t>(r[11]);
  std::memcpy(&g.WorshipTime, r + 12, sizeof g.WorshipTime);
  // A time that is no number counts as away, never as at home.
  if (g.WorshipTime != g.WorshipTime) g.WorshipTime = 1;
  return g;
}

GuardianGodSlot GuardianGod(int32_t slot) {
  return GameStage != nullptr ? GuardianGodSlotOf(GameStage->EventRecords, slot) : GuardianGodSlot{};
}

const char* GuardianGodName(uint8_t kind) {
  static const char* const kNames[6] = {"二郎神", "水  神", "哪  咤", "雷震子", "花  神", "土地公"};
  return kind >= 1 && kind <= 6 ? kNames[kind - 1] : "";
}
