// The requirement checks of the master and lifetime-member manuals: each
// names the first unmet requirement and answers false, or empties jing and
// shen, loads the reading cursor and answers true (the item use then sends
// the use request).
#include <string>

#include "chars/gk_role.h"
#include "ui/gk_cursor.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

uint8_t Tgk_ItemForm::ManualOilOffered = 0;

namespace {

bool ManualRefused(const std::string& text) {
  LogNotice(text.c_str());
  return false;
}

std::string ManualArtName(uint16_t art) { return KFData != nullptr ? KFData->GetKFName(art, 0) : std::string(); }

// Basic inner force, light foot, parrying and dodging, each at level 100.
bool ManualBasicSkillsReady(const Tgk_Role& role) {
  static constexpr struct {
    int skill;
    const char* refusal;
  } kSkills[] = {{5, "基本内功等级不足"}, {7, "基本轻功等级不足"}, {13, "拆招卸力等级不足"}, {12, "闪躲踪跃等级不足"}};
  for (const auto& s : kSkills)
    if (role.BasicSkills[s.skill].Level < 100) return ManualRefused(s.refusal);
  return true;
}

bool ManualVitalsFull(const Tgk_Role& role) {
  if (role.Essence != role.EssenceMax) return ManualRefused("精需要全满");
  if (role.Spirit != role.SpiritMax) return ManualRefused("神需要全满");
  return true;
}

// Reading empties jing and shen; the cursor shows the reading until the
// server answers.
void ManualReadingStarts(Tgk_Role& role, int32_t cursorMode) {
  role.Essence = 0;
  role.Spirit = 0;
  if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(1, cursorMode, "cursor\\cur50_02.ani");
}

}  // namespace

bool Tgk_ItemForm::CheckMasterManual(uint16_t art) {
  if (OwnRole == nullptr) return false;
  Tgk_Role& role = *OwnRole;
  if (!role.TestMartialArts(art, 1, 3)) return ManualRefused(ManualArtName(art) + "等级不足");
  if (!role.CheckAttribute(43, 0, 10000000)) return ManualRefused("实战不足");
  // The essential oil stands in for the learning points.
  if (!role.CheckAttribute(40, 0, 65200) && ManualOilOffered == 0) return ManualRefused("学点不足");
  if (!role.CheckAttribute(21, 0, 888)) return ManualRefused("精最大值不够喔");
  if (!role.CheckAttribute(23, 0, 8888)) return ManualRefused("气最大值不够喔");
  if (!role.CheckAttribute(25, 0, 888)) return ManualRefused("神最大值不够喔");
  if (!ManualVitalsFull(role) || !ManualBasicSkillsReady(role)) return false;
  if (!role.CheckAttribute(73, 0, 100)) return ManualRefused("门派技能等级不足");
  ManualReadingStarts(role, 65);
  return true;
}

bool Tgk_ItemForm::CheckLifetimeManual(uint16_t art) {
  if (OwnRole == nullptr) return false;
  Tgk_Role& role = *OwnRole;
  if (role.LifelongNpcSect == 0) return ManualRefused("你不是NPC门派终身制人员");
  if (!role.TestMartialArts(art, 100, 2)) return ManualRefused(ManualArtName(art) + "等级不足");
  if (!role.CheckAttribute(73, 0, 100)) return ManualRefused("门派技能等级不足");
  if (!role.CheckAttribute(43, 0, 5000000)) return ManualRefused("实战经验不足");
  if (!role.CheckAttribute(40, 0, 65200)) return ManualRefused("学点不足");
  if (!ManualBasicSkillsReady(role) || !ManualVitalsFull(role)) return false;
  ManualReadingStarts(role, 67);
  return true;
}
