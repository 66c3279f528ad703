#include "features/arts/qel_highlevelskill.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "res/choice_tables.h"
#include "windows/choice_answers.h"
#include "windows/tev_compos.h"

Tqel_HighLevelSkill* AdvancedSkillState = nullptr;

int32_t Tqel_HighLevelSkill::ProspectRows(int32_t level) {
  // One resource at level 0, one more every three levels, all 33 from 96.
  return std::clamp(level / 3 + 1, 1, ItemChoiceTables::kProspectResources);
}

void Tqel_HighLevelSkill::StartProspecting(int32_t kind, int32_t grade) {
  if (kind < 1 || kind > 11 || grade < 0 || grade > 3) return;
  const int32_t level =
      OwnRole != nullptr ? OwnRole->GetCraftLevel(static_cast<uint8_t>(grade), static_cast<uint8_t>(kind)) : 0;
  ShowProspectList(ProspectRows(level));
}

void Tqel_HighLevelSkill::CollectRestoreCandidates() {
  RestoreCandidates.clear();
  ChosenCandidate = -1;
  if (OwnRole == nullptr) return;
  const TTev_ComPos& table = CreateComposeTable();
  for (int32_t page = 0; page < 2; ++page) {
    const InventoryPage& p = OwnRole->Pages[page];
    const int32_t n = std::min(p.Length, InventoryPage::Capacity);
    for (int32_t i = 0; i < n; ++i) {
      const InventoryEntry& e = p.Entries[i];
      if (e.ItemId == 0) continue;
      const ComposeRecipe* r = table.Recipe(table.RecordOf(e.ItemId));
      if (r == nullptr || r->Materials[0].Id == 0 || r->Materials[0].Id == e.ItemId) continue;
      RestoreCandidates.push_back({e.ItemId, e.SecondKey, r->Materials[0].Id, e.Extra});
    }
  }
}

void Tqel_HighLevelSkill::ShowRestoreList(uint16_t toolId, uint16_t toolKey, uint8_t toolExtra) {
  RestoreTool = {toolId, toolKey, toolExtra};
  CollectRestoreCandidates();
  ShowRestoreCandidates();
}
