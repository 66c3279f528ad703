/*
 * Decodes one fixed-size record from the stage's raw bytes on each call, so nothing is cached and
 * a newly received string shows at once. Short data, another slot number or a missing stage all
 * give the default record, whose kind 0 reads as no god.
 */
#include "stage/guardian_gods.h"

#include <cstring>

#include "stage/gk_stagectrl.h"

GuardianGodRecord GuardianGodRecordOf(const std::string& records, int32_t slot) {
  GuardianGodRecord g;
  if (slot < 1 || slot > 2 || records.size() < static_cast<size_t>(slot) * GuardianGodRecord::Size) return g;
  // Slot 2 starts at byte 24, so its possession value lies in bytes 44 to 47.
  const char* r = records.data() + static_cast<size_t>(slot - 1) * GuardianGodRecord::Size;
  g.Kind = static_cast<uint8_t>(r[0]);
  g.Level = static_cast<uint8_t>(r[1]);
  std::memcpy(g.Effects.data(), r + 2, g.Effects.size());
  g.Experience = static_cast<uint8_t>(r[8]);
  g.Piety = static_cast<uint8_t>(r[9]);
  g.FreePoints = static_cast<uint8_t>(r[10]);
  g.Flower = static_cast<uint8_t>(r[11]);
  // Copied bytewise because the address need not be aligned for a double.
  std::memcpy(&g.WorshipTime, r + 12, sizeof g.WorshipTime);
  // A time that is no number counts as away, never as at home.
  if (g.WorshipTime != g.WorshipTime) g.WorshipTime = 1;
  std::memcpy(&g.Possession, r + 20, sizeof g.Possession);
  return g;
}

GuardianGodRecord GuardianGod(int32_t slot) {
  return GameStage != nullptr ? GuardianGodRecordOf(GameStage->EventRecords, slot) : GuardianGodRecord{};
}

const char* GuardianGodName(uint8_t kind) {
  static const char* const kNames[6] = {"二郎神", "水  神", "哪  咤", "雷震子", "花  神", "土地公"};
  return kind >= 1 && kind <= 6 ? kNames[kind - 1] : "";
}

int32_t SelectedGuardianSlot() {
  if (GameStage == nullptr) return 0;
  const uint8_t s = GameStage->GuardianGodSlot;
  return s == 1 || s == 2 ? s : 0;
}
