// Small role-state messages: chat muting and battle counts (140), role
// flags and the headquarters holders (157), attribute pills and the rebirth
// window (176) and the partner relation of the combined arts (179). A field
// cut short ends the handling (RangeError); what came before stays.
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_okcancelform.h"
#include "windows/vrn_gmform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_transmigration.h"

namespace {

// Handles four families of small role-state messages, each led by a sub-code byte that picks a
// notice, a field to change or a window to open or close. The handlers read their fields in wire
// order through a MessageReader. Where the reads come first, a message cut short leaves the stage
// and the role as they were. The partner invite spans two calls: HandlePartner keeps the inviter's
// id in the stage, and the confirm box later calls AnswerPartnerInvite, which sends it back.
void RoleNote(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The name of a character on the map; empty when it is not there.
std::string MapCharacterName(int32_t id) {
  const Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  return man != nullptr ? man->GetName() : std::string();
}

// The pill windows of 176 by sub-code: the window's mode and the free
// points it opens with.
struct PillWindowRow {
  uint8_t sub, mode, freePoints;
};
// Sub-code 5 opens the window in mode 5 with freePoints 1, sub-code 4 in mode 2 with 0. A sub-code
// listed here never reaches the result handling of HandleAttributePills.
constexpr PillWindowRow kPillWindows[] = {
    {1, 1, 0}, {4, 2, 0},  {5, 5, 1},   {11, 6, 1},  {13, 7, 1},  {17, 9, 1},
    {7, 3, 0}, {9, 4, 0},  {15, 8, 0},  {19, 10, 0}, {21, 11, 0}, {23, 12, 0},
};

// The first result's notice of the even result sub-codes 6..24; null shows
// nothing.
const char* PillOveruseText(uint8_t sub) {
  switch (sub) {
    case 6:
      return "吃红蛋的数量太多";
    case 8:
      return "一生最多吃10颗";
    case 10:
    case 12:
    case 14:
    case 18:
    case 20:
      return "使用超过次数";
    // Sub-codes 16, 22 and 24 end here: no notice, but the caller still closes the window.
    default:
      return nullptr;
  }
}

}  // namespace

void Tgk_StageCtrl::HandleChatBanAndCounts(const std::string& payload) {
  MessageReader r(payload);
  switch (r.U8()) {
    case 1:
      RoleNote("您已经被禁言了");
      ChatAllowed = false;
      break;
    case 2:
      RoleNote("您已经被解言了");
      // One lift undoes both bans, while sub-codes 1 and 3 each clear just their own flag.
      ChatAllowed = true;
      PublicChatAllowed = true;
      break;
    case 3:
      RoleNote("您已经被禁言了");
      PublicChatAllowed = false;
      break;
    case 5: {
      if (r.AtEnd()) return;
      std::vector<std::string> lines;
      int64_t total = 0;
      while (!r.AtEnd()) {
        const uint16_t count = r.U16();
        const uint8_t b = r.U8();
        // The total takes in every record, though only the first six get a line of their own.
        total += count;
        if (lines.size() < 6) lines.push_back("获得实战:" + std::to_string(count) + " 场次" + std::to_string(b));
      }
      lines.resize(6);
      lines.push_back(std::string());
      lines.push_back("获得总实战:" + std::to_string(total));
      BattleCountLines = lines;
      FillGmAttributeView(lines);
      break;
    }
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleRoleStateNotes(const std::string& payload) {
  MessageReader r(payload);
  switch (r.U8()) {
    case 3:
      if (OwnRole != nullptr) OwnRole->DrinkExempt[0] = 1;
      break;
    case 4:
      if (OwnRole != nullptr) OwnRole->DrinkExempt[0] = 0;
      break;
    case 5:
      RoleNote("你已经服用过珍贵补品了");
      break;
    case 6: {
      if (OrgTable != nullptr) OrgTable->ReadHolders(r.Rest());
      break;
    }
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleAttributePills(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  for (const PillWindowRow& row : kPillWindows) {
    if (row.sub != sub) continue;
    // Read before the window opens, so a message with fewer than seven bytes opens nothing.
    const std::string seven = r.Bytes(7);
    OpenTransmigration(seven, row.mode, row.freePoints);
    return;
  }
  if (sub == 0 || sub > 25) return;
  const uint8_t result = r.U8();
  if (sub == 25) {
    static constexpr const char* kTexts[] = {"已使用过完美属性丹", "已拥有基本武功，无法使用此物品",
                                             "初始属性错误，不能使用", "已佩戴用于属性的装备，无法使用此物品"};
    // Results 1 to 4 map to entries 0 to 3; other results close the window without a notice.
    if (result >= 1 && result <= 4) RoleNote(kTexts[result - 1]);
    CloseTransmigration();
    return;
  }
  const bool pill = sub == 2 || sub == 3;
  if (result == 1) {
    const char* text = sub == 2 ? "您已经使用过脱胎换骨丹" : sub == 3 ? "您已经使用过durid" : PillOveruseText(sub);
    if (text != nullptr) RoleNote(text);
  } else if (result == 2) {
    RoleNote("您所设定的属性值不符合规定");
  } else if (result == 3) {
    RoleNote("设定属性成功");
  } else if (pill) {
    // Sub-codes 2 and 3 close only on a result they know.
    return;
  }
  CloseTransmigration();
}

void Tgk_StageCtrl::HandlePartner(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  switch (sub) {
    case 1: {
      // The answer names the inviter by this id: a negative one cannot be
      // sent, so no question is asked.
      const int32_t inviter = r.Id();
      // With the option off the invite is dropped: nothing is asked or answered, and
      // PartnerInviter keeps its value.
      if (GameSettings == nullptr || GameSettings->SpecialOptions[Tgk_GameSet::RapportOption] == 0) return;
      // Set before the box is asked, because the callback takes the inviter from this field.
      PartnerInviter = inviter;
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(0, MapCharacterName(inviter) + "想要邀你成为合体对象", AnswerPartnerInvite, this);
      return;
    }
    case 2:
      RoleNote(MapCharacterName(r.I32()) + "对你使用感情培养指令");
      return;
    case 3:
      RoleNote(MapCharacterName(r.I32()) + "与你取消合体关系");
      return;
    case 4:
      RoleNote("使用感情培养指令成功");
      return;
    case 5:
      RoleNote("合体对象不在线上");
      return;
    case 6:
      RoleNote("配合度不足");
      return;
    case 7:
      RoleNote("您没有合体对象");
      return;
    case 8:
      RoleNote(MapCharacterName(r.I32()) + "已有其他合体对象");
      return;
    case 9: {
      const int32_t id = r.I32();
      if (OwnRole != nullptr) OwnRole->PartnerId = id;
      RoleNote(MapCharacterName(id) + "与您成为合体对象");
      return;
    }
    case 10:
      RoleNote("指定" + MapCharacterName(r.I32()) + "成为合体对象失败");
      return;
    case 11: {
      const int32_t id = r.Id();
      // Cooperation comes first on the wire. Both bytes are read before the role changes, so a cut
      // message leaves all three fields alone.
      const uint8_t cooperation = r.U8(), rapport = r.U8();
      if (OwnRole != nullptr) {
        OwnRole->PartnerId = id;
        OwnRole->Cooperation = cooperation;
        OwnRole->Rapport = rapport;
      }
      RoleNote("目前的配合度:" + std::to_string(cooperation) + " " + "目前默契值:" + std::to_string(rapport));
      return;
    }
    case 12: {
      const uint8_t cooperation = r.U8();
      if (OwnRole != nullptr) OwnRole->Cooperation = cooperation;
      RoleNote("目前的配合度:" + std::to_string(cooperation));
      return;
    }
    default:
      return;
  }
}

// The context is the stage that HandlePartner passed to the box. A refusal is sent too: 1 accepts,
// 2 declines.
void Tgk_StageCtrl::AnswerPartnerInvite(void* context, bool ok, int32_t) {
  const auto* stage = static_cast<const Tgk_StageCtrl*>(context);
  if (stage == nullptr || GameSender == nullptr) return;
  GameSender->SendPartnerAnswer(2, stage->PartnerInviter, ok ? 1 : 2);
}
