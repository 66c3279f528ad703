// The own role's answers to practice and skill use: a practice round (112),
// the fight mark on a character (126), intimidation (127), the inn's rest
// offer (139) and an inner-force skill's result (143). A message cut short
// ends its handling (RangeError); what came before stays applied.
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

namespace {

void PracticeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string PracticeArtName(uint16_t art) { return KFData != nullptr ? KFData->GetKFName(art) : std::string(); }

// A basic skill (8001..8015) or the slot of a known art takes the level and
// proficiency.
void StoreSkillProgress(uint16_t id, uint16_t level, int32_t value) {
  if (OwnRole == nullptr) return;
  if (id >= 8001 && id <= 8015) {
    OwnRole->BasicSkills[id - 8001] = BasicSkillEntry{level, value};
    return;
  }
  OwnRole->SetMartialArtProgress(id, level, value);
}

// The art whose practice result names itself with level and proficiency.
constexpr uint16_t kNamedPracticeArt = 2501;

}  // namespace

void Tgk_StageCtrl::HandlePracticeResult(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t points = r.U16(), essence = r.U16(), id = r.U16(), level = r.U16();
  const int32_t value = r.I32();
  if (OwnRole == nullptr) return;
  OwnRole->LearningPoints = points;
  OwnRole->Essence = essence;
  // While practising, a low essence is refilled from the shortcut bar when
  // the automatic refill is on.
  if (DrillWugonForm != nullptr) {
    DrillWugonForm->UpdateArt(id, level, value);
    if ((OwnRole->AutoWorkState == 1 || OwnRole->PracticeFlag == 1) && OwnRole->IsEssenceLow())
      OwnRole->RefillEssence();
  }
  StoreSkillProgress(id, level, value);
  if (id == kNamedPracticeArt) {
    PracticeNotice(PracticeArtName(id) + "等级：" + std::to_string(level) + "，熟练度：" + std::to_string(value));
    return;
  }
  if (DrillWugonForm == nullptr) return;
  // The practising cursor presses the same row again when its 5 seconds
  // are up; not while the game lobby repeats the press itself.
  if (DrillWugonForm->Idle == 0 && GameCursor != nullptr && GameCursor->ActionKind != 1) {
    GameCursor->LoadShapeFromFile(45, 45, "cursor\\cur36_02.ani");
    GameCursor->SetArmed(true);
  }
  if (GameScene != nullptr) {
    GameScene->WorkRunning = 1;
    GameScene->WorkStart = FrameNow;
  }
}

void Tgk_StageCtrl::HandleFightMark(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.I32();
  if (Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr) man->ShowFightMark();
}

void Tgk_StageCtrl::HandleIntimidation(const std::string& payload) {
  MessageReader r(payload);
  if (r.U8() != 1) {
    PracticeNotice("威吓失败");
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    // A creature or NPC that was not cowed attacks: the fight starts with
    // the intimidation's target and map key.
    if (CommandBar != nullptr && CommandBar->IntimidatedNpc > 9999)
      CommandBar->StartFight(CommandBar->IntimidatedNpc, 1, 0, 0, 1,
                             static_cast<uint16_t>(CommandBar->IntimidatedMapKey));
    return;
  }
  const uint16_t essence = r.U16(), spirit = r.U16();
  if (OwnRole != nullptr) {
    OwnRole->Essence = essence;
    OwnRole->Spirit = spirit;
  }
  if (!r.AtEnd()) PracticeNotice("威吓成功");
  while (!r.AtEnd()) {
    const uint16_t id = r.U16(), key = r.U16();
    const uint8_t extra = r.U8();
    if (OwnRole != nullptr) OwnRole->AddItem(id, key, extra, 0);
    const uint16_t index = ItemIndexOfId(id);
    if (index != 0 && index <= 30000) PracticeNotice(("已获得" + ItemTable[index].Name()).substr(0, 70));
  }
}

void Tgk_StageCtrl::HandleRestOffer(const std::string& payload) {
  MessageReader r(payload);
  const int32_t cost = r.I32();
  if (SharedConfirmBox == nullptr) return;
  // The map's events wait until the answer ends the talk.
  if (MapEvents != nullptr) MapEvents->FightClosed = true;
  SharedConfirmBox->AskWithTag(
      0, "休息要花银两 " + std::to_string(cost) + " ," + "要休息吗?",
      [](DialogContext, bool ok, int32_t tag) {
        if (GameScene != nullptr) GameScene->EndTalkEffect(ok, tag);
      },
      nullptr);
}

void Tgk_StageCtrl::HandleSkillResult(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t essence = r.U16();
  const int32_t qi = r.I32();
  const uint16_t spirit = r.U16();
  const int32_t inner = r.I32(), value = r.I32();
  const uint16_t level = r.U16();
  if (OwnRole == nullptr) return;
  Tgk_Role& role = *OwnRole;
  role.InnerForce = inner;
  if (essence != role.Essence) PracticeNotice("施展结果  精回复到" + std::to_string(essence));
  if (qi != role.Qi) PracticeNotice("施展结果  气回复到" + std::to_string(qi));
  if (spirit != role.Spirit) PracticeNotice("施展结果  神回复到" + std::to_string(spirit));
  role.Essence = essence;
  role.Qi = qi;
  role.Spirit = spirit;
  for (MartialArtSlot& slot : role.MartialArts) {
    if (slot.ArtId == 0 || slot.ArtId != role.ArtInUse) continue;
    slot.Value = value;
    slot.Level = level;
    PracticeNotice(PracticeArtName(slot.ArtId) + "等级" + std::to_string(level) + "熟练度" + std::to_string(value));
    return;
  }
}
