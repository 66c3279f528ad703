#include "features/arts/qel_highlevelskill.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/choice_tables.h"
#include "windows/choice_answers.h"
#include "windows/gk_noteform.h"
#include "windows/tev_compos.h"
#include "world/map/gk_mapctrl.h"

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

bool Tqel_HighLevelSkill::HasWorkEnergy() const {
  if (OwnRole == nullptr) return false;
  return OwnRole->Essence >= 30 - (OwnRole->Strength + OwnRole->Constitution) / 8;
}

bool Tqel_HighLevelSkill::IsWithinWorkReach(int32_t mouseX, int32_t mouseY) const {
  if (OwnRole == nullptr || OwnRole->WorkItemId == 0) return true;
  if (MapCharacters == nullptr || MapView == nullptr) return false;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const int64_t dx = static_cast<int64_t>(own.X) - MapView->OriginX - mouseX;
  const int64_t dy = static_cast<int64_t>(own.Y) - MapView->OriginY - mouseY;
  int64_t reach = 32800;
  switch (OwnRole->WorkItemId) {
    case 45204: case 45251: case 45259: case 45302: case 45311: case 45354: reach = 12800; break;
    case 45211: case 45266: case 45318: reach = 32400; break;
    default: break;
  }
  return dx * dx + dy * dy <= reach;
}

bool Tqel_HighLevelSkill::ToolFitsZone(uint16_t tool, uint8_t zone) {
  switch (tool) {
    case 45204: case 45259: case 45311: return zone == 3;
    case 45251: case 45302: case 45354: return zone == 1;
    case 45211: case 45266: case 45318: return zone == 2;
    default: return false;
  }
}

void Tqel_HighLevelSkill::StartAutoWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool) {
  if (kind != 4) {
    if (OwnRole != nullptr) OwnRole->AutoWorkState = 2;
    if (MessageLog != nullptr) MessageLog->ShowNotice("工作中... 自动做进阶技能启动", 0);
  }
  if (GameSender != nullptr) GameSender->SendSkillPractice(1, kind, 0, extra, secondKey, tool, area);
}
