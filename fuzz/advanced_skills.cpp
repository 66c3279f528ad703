// Arbitrary bytes as the advanced skills' server data: the first byte picks
// the gathering result (189/6), the practice result (189/19), the defence
// levels (194/6) or a run of the per-frame upkeep after the timed-pill and
// charm switches (188/91, 95); the rest is the payload after the sub-code.
// The entry fills of 189/4 and /37 are fed through the stage by
// family189. Whole fields only, no entry outside the tables touched.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "res/frame_now.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto role = std::make_unique<Tgk_Role>();
  role->CraftSkills[0] = CraftSkillEntry{1, 7, 40, 10};
  role->CraftSkills[1] = CraftSkillEntry{0, 10, 90, 10};
  OwnRole = role.get();
  Tqel_HighLevelSkill skill;
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      skill.WorkZone = payload.empty() ? 0 : static_cast<uint8_t>(payload[0] % 5);
      skill.ApplyGatherResult(payload, 1000);
      break;
    case 1:
      skill.ApplyPracticeResult(payload, 1000);
      break;
    case 2:
      skill.SetDefenceLevels(payload);
      skill.RecalcEquipStats(0);
      skill.RecalcIceStats();
      break;
    default:
      // Byte pairs: a charm or pill slot and a tick step.
      for (size_t i = 0; i + 1 < payload.size(); i += 2) {
        const uint8_t which = static_cast<uint8_t>(payload[i]);
        const uint32_t now = 1 + static_cast<uint32_t>(i) * 100000u * static_cast<uint8_t>(payload[i + 1]);
        if (which < Tqel_HighLevelSkill::kPillSlots) skill.PillSlots[which].Start = now;
        else skill.SetDefenceCharm(which % 6, (which & 1) != 0, now);
        skill.Update(now);
      }
      break;
  }
  OwnRole = nullptr;
  return 0;
}
