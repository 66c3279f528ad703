// Organisations dissolved (message 133) and merged (173/11..15, 17), and the
// own organisation's rank list (173/16).
//
// The merge password is typed into the masked editor of the shared prompt,
// checked for its length and for whole GBK characters, never logged, and
// the copies this side holds are wiped as soon as the answer is queued.
#include <string>

#include "chars/gk_player.h"
#include "features/orgs/gk_orgmanager.h"
#include "net/request_fields.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/org_name_entry.h"

namespace {

// Applies dissolved and merged organisations to the tables and runs the dialogue for a merge
// request. Sub-code 11 opens the confirm box; a yes leads to the password prompt, whose text goes
// out as organisation request 5, while a no at either step sends request 6. The asker's id travels
// through both dialogues as tag and captured value, not as a member of the stage, so each answer
// names the asker of its own question.
void MergeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string MergeRosterName(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? PlainPlayerText(p->Name) : std::string();
}

std::string MergeOrgName(int32_t id) { return OrgTable != nullptr ? PlainPlayerText(OrgTable->NameOf(id)) : std::string(); }

void AskMergePassword(Tgk_StageCtrl* stage, int32_t askerId) {
  if (SharedTextPrompt == nullptr) return;
  // The lambda holds askerId by value because the prompt answers after this function has returned.
  SharedTextPrompt->AskPassword(
      "欲合并组织请输入密码",
      [askerId](DialogContext c, bool ok, const std::string& t) {
        Tgk_StageCtrl::OnOrgMergePassword(c, ok, t, askerId);
      },
      stage);
}

}  // namespace

void Tgk_StageCtrl::HandleOrgDissolved(const std::string& payload) {
  MessageReader r(payload);
  const int32_t master = r.I32();
  const uint16_t org = r.U16();
  const std::string orgName = PlainPlayerText(r.Rest());
  const std::string masterName = MergeRosterName(master);
  if (OrgTable != nullptr) OrgTable->RemoveOrganization(org);
  if (PlayerRoster != nullptr) PlayerRoster->ClearOrg(org);
  MergeNotice(masterName + "解散" + "了" + orgName + "组织");
}

void Tgk_StageCtrl::HandleOrgMerge(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  switch (sub) {
    case 11: {
      // With the setting at 0 the question is dropped before anything is read or shown; without a
      // settings object it is asked.
      if (GameSettings != nullptr && GameSettings->OrgMergeQuestions() == 0) return;
      const uint16_t members = r.U16();
      // The answer names the asker by this id: a negative one cannot be sent.
      const int32_t asker = r.Id();
      const std::string org = PlainPlayerText(r.Rest());
      const std::string question = org + "组织" + "(" + "人数" + ":" + std::to_string(members) + "人" + ")" + "的" +
                                   "帮主" + MergeRosterName(asker) +
                                   "询问你是否愿意合并组织?(合并后你的组织会消失!!!)";
      if (SharedConfirmBox == nullptr) return;
      // A box still open from another question gives up its modal state before it is used again.
      if (SharedConfirmBox->Visible && GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, SharedConfirmBox);
      SharedConfirmBox->AskWithTag(asker, question, &Tgk_StageCtrl::OnOrgMergeAnswer, this);
      return;
    }
    case 12: {
      const uint16_t members = r.U16();
      const std::string org = PlainPlayerText(r.Rest());
      MergeNotice("你的组织与" + org + "(" + "人数" + ":" + std::to_string(members) + "人" + ")" + "组织" + "合并");
      return;
    }
    case 13: return MergeNotice("双方组织合并后的人数超过最大上限,合并失败!");
    case 14: return MergeNotice("对方帮主不在线上,无法合并组织");
    case 15: return MergeNotice(PlainPlayerText(r.Rest()) + "组织" + "拒绝与你们合并");
    case 17: {
      const uint16_t kept = r.U16();
      const uint16_t absorbed = r.U16();
      // Both names are looked up before the absorbed organisation leaves the table; afterwards its
      // name could no longer be found for the notice.
      const std::string keptName = MergeOrgName(kept), absorbedName = MergeOrgName(absorbed);
      if (OrgTable != nullptr) OrgTable->RemoveOrganization(absorbed);
      // Players of the absorbed organisation are moved to the kept one, unlike a dissolution,
      // where ClearOrg is used.
      if (PlayerRoster != nullptr) PlayerRoster->ReplaceOrg(absorbed, kept);
      MergeNotice(keptName + "组织" + "合并" + "了" + absorbedName + "组织");
      return;
    }
    default: return;
  }
}

// Static callback of the confirm box: context is the stage that was passed as this to AskWithTag.
void Tgk_StageCtrl::OnOrgMergeAnswer(void* context, bool ok, int32_t askerId) {
  if (ok) {
    AskMergePassword(static_cast<Tgk_StageCtrl*>(context), askerId);
    return;
  }
  if (GameSender != nullptr) GameSender->SendOrgRequest(6, std::string(), askerId);
}

void Tgk_StageCtrl::OnOrgMergePassword(void* context, bool ok, const std::string& text, int32_t askerId) {
  if (!ok) {
    // Cancelling the prompt counts as a refusal, the same request as a no in the confirm box.
    if (GameSender != nullptr) GameSender->SendOrgRequest(6, std::string(), askerId);
    return;
  }
  // The password goes as the player typed it: the server judges it.
  std::string typed = text;
  if (GameSender != nullptr) GameSender->SendOrgRequest(5, typed, askerId);
  // Wiped only after the sender has been handed the text; the other way round would send a wiped
  // password.
  request_fields::Wipe(typed);
}

// Reached from HandleOrgDiplomacyMessage for sub-code 16 when the expel window did not ask for the
// list.
void Tgk_StageCtrl::ShowOrgRankList(const std::string& rest) { ReceiveOrgMemberList(rest); }
