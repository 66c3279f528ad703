#include "features/arts/qel_highlevelskill.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_mapctrl.h"

Tqel_HighLevelSkill* AdvancedSkillState = nullptr;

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
  if (GameSender != nullptr) GameSender->SendSkillPractice(kind, 0, 1, extra, tool, secondKey, area);
}
