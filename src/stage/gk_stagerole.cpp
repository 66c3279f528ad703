// The stage's handlers of the own role's value lists.
#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"

void Tgk_StageCtrl::HandleAttributes(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->ApplyAttributeList(payload);
}

void Tgk_StageCtrl::HandleIndexedValues(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->ApplyStatusList(payload);
}

void Tgk_StageCtrl::HandleSkillValues(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->ApplySkillList(payload);
}
