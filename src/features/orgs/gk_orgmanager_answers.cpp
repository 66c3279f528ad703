// The organisation prompts' answers, the own rank and the bid answer. Each
// answer checks the mirror (roster, own role, organisation table), shows a
// notice and stops on a failed check, else queues one request.
#include <cstdlib>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_messageform.h"
#include "ui/shared_dialogs.h"
#include "windows/gk_noteform.h"

namespace {

void OrgAnswerNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The own character id as MapCharacters knows it; OwnRole is asked only when MapCharacters is
// null, and 0 means that neither exists.
int32_t OrgOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0); }

// The roster record decides even when it says 0; the own role is the fallback only when the roster
// is null or holds no record of the own character.
int32_t OrgOwnOrgId() {
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(OrgOwnId())) return p->OrgId;
  return OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0;
}

// Reads the role alone, without the roster step of OrgOwnOrgId; the appointment and title answers
// compare a target's roster entry with this id.
int32_t OrgRoleOrgId() { return OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0; }

// The roster's player of a name, null when not known.
const Tgk_Player* OrgNamedPlayer(const std::string& name) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
}

// Cuts only the byte 0x20 at both ends, so tabs and double-byte spaces stay. For "  ab " a is 2,
// the last kept byte is 3 and two bytes are taken. Once a is found, the backward search must find
// a byte too.
std::string OrgTrim(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The shared gate of typed texts before they are sent: whole GBK characters,
// no control bytes, and nothing the word filter rejects.
bool OrgTextPasses(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c < 0x20 || c == 0x7F || c == 0xFF) return false;
    if (c < 0x80) continue;
    if (c == 0x80 || i + 1 >= text.size()) return false;
    // The trail byte is consumed together with its lead, so a trail below 0x80 is not judged as a
    // character of its own. The pair 81 30 fails because 0x30 lies under 0x40, while 81 40 passes.
    const auto t = static_cast<uint8_t>(text[++i]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
  }
  // An empty text gets through the byte loop, so callers that need content test for blanks
  // themselves.
  return GameStage == nullptr || !GameStage->IsFilteredWord(text);
}

// Splits the rank form's text: the decimal byte count L, "@#@", the L name
// bytes, then the second field. False when the text has no separator or L
// does not fit.
bool SplitRankFormText(const std::string& text, std::string& name, std::string& second) {
  // Since only digits may stand before it, the first separator found is the real one even if the
  // name contains "@#@" too. At most three digits keep L at 999 or less, well inside atoi's range.
  const size_t p = text.find("@#@");
  if (p == std::string::npos || p == 0 || p > 3) return false;
  for (size_t i = 0; i < p; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  const size_t length = static_cast<size_t>(std::atoi(text.substr(0, p).c_str()));
  // L may use up the text exactly, which leaves the second field empty for the caller to report.
  // In "4@#@Anna3" p is 1 and L is 4, so the name starts at byte 4 and the second field "3" at
  // byte 8. The outputs are written only after this test.
  if (p + 3 + length > text.size()) return false;
  name = text.substr(p + 3, length);
  second = text.substr(p + 3 + length);
  return true;
}

}  // namespace

int32_t Tgk_OrgManager::GetOwnRank() const {
  const Tgk_Organization* o = Find(OrgOwnOrgId());
  const int32_t own = OrgOwnId();
  // Id 0 marks an empty member slot, so an unknown own id must not reach the slot search, where it
  // could match a vacant one.
  if (o == nullptr || own == 0) return -1;
  return o->GetMemberRank(own);
}

void Tgk_OrgManager::OnRecommendName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tgk_Player* p = OrgNamedPlayer(name);
  if (p == nullptr) {
    OrgAnswerNotice("此人目前不在线上");
    return;
  }
  if (GameSender != nullptr) GameSender->SendNominate(p->Id);
}

void Tgk_OrgManager::OnFoundName(bool ok, const std::string& name) {
  if (!ok) return;
  if (!OrgTextPasses(name)) {
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage("请输入正确名称");
    return;
  }
  // Double-byte spaces count as blanks.
  std::string plain;
  // The blanked copy serves the emptiness test alone; the name goes out as typed. The bytes A1 A1
  // 20 A1 A1 become three spaces and trim to nothing, so such a name is refused.
  for (size_t i = 0; i < name.size(); ++i) {
    if (i + 1 < name.size() && static_cast<uint8_t>(name[i]) == 0xA1 && static_cast<uint8_t>(name[i + 1]) == 0xA1) {
      plain += ' ';
      ++i;
    } else {
      plain += name[i];
    }
  }
  if (OrgTrim(plain).empty()) {
    OrgAnswerNotice("组织名字不能空白");
    return;
  }
  // The limit counts bytes: 16 bytes hold the eight double-byte characters the notice speaks of.
  if (name.size() > 16) {
    OrgAnswerNotice("名字不能超过8个字");
    return;
  }
  if (GameSender != nullptr) GameSender->SendOrgName(name);
}

void Tgk_OrgManager::OnHandOverName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tgk_Player* p = OrgNamedPlayer(name);
  if (p == nullptr) {
    OrgAnswerNotice("此人目前不在线上");
    return;
  }
  // The roster can return the own character as well, and handing over to oneself is stopped here
  // before a request is made.
  if (p->Id == OrgOwnId()) {
    OrgAnswerNotice("你已经是帮主了");
    return;
  }
  if (GameSender != nullptr) GameSender->SendAbdicate(p->Id);
}

// The server judges the amounts; only the number prompt's -1 for a text
// that is no number is never sent as an amount.
void Tgk_OrgManager::OnWithdrawAmount(bool ok, int32_t amount) {
  if (!ok || amount < 0) return;
  // Command 1 withdraws and command 2, used below, donates. An amount of 0 passes the gate and is
  // sent.
  if (GameSender != nullptr) GameSender->SendOrgMemberCommand(1, amount);
}

void Tgk_OrgManager::OnDonateAmount(bool ok, int32_t amount) {
  if (!ok || amount < 0) return;
  if (GameSender != nullptr) GameSender->SendOrgMemberCommand(2, amount);
}

void Tgk_OrgManager::OnRecruitName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tgk_Player* p = OrgNamedPlayer(name);
  if (p == nullptr) {
    OrgAnswerNotice("此人目前不在线上");
    return;
  }
  // Any organisation id other than 0 in the roster counts as already recruited, the own
  // organisation included.
  if (p->OrgId != 0) {
    OrgAnswerNotice("此人已被招收");
    return;
  }
  OrgAnswerNotice("招收讯息已送出");
  if (GameSender != nullptr) GameSender->SendRecruit(p->Id);
}

// Unlike the other prompts, a cancel is sent as well: 1 accepts and 0 declines. Only an inviter id
// of 0 or less sends nothing.
void Tgk_OrgManager::OnInvitationAnswer(bool ok, int32_t inviterId) {
  if (inviterId <= 0) return;
  if (GameSender != nullptr) GameSender->SendOrgInviteAnswer(ok ? 1 : 0, inviterId);
}

void Tgk_OrgManager::OnAppointRank(bool ok, const std::string& rankFormText) {
  if (!ok) return;
  std::string name, second;
  if (!SplitRankFormText(rankFormText, name, second) || name.empty()) {
    OrgAnswerNotice("姓名不能空白");
    return;
  }
  const std::string rankText = OrgTrim(second);
  if (rankText.empty()) {
    OrgAnswerNotice("位阶不能空白");
    return;
  }
  // The leader's rank 1 cannot be given here; leadership changes hands through OnHandOverName. The
  // test also keeps the subtraction below within 2 to 5, as '4' - '0' gives 4.
  if (rankText[0] < '2' || rankText[0] > '5') {
    OrgAnswerNotice("请输入2~5数字");
    return;
  }
  const auto rank = static_cast<uint8_t>(rankText[0] - '0');
  const Tgk_Player* p = OrgNamedPlayer(name);
  // A member who is not in the roster can still be ranked: the request then carries id 0 and the
  // name, and GameStage keeps the name. For a known player it carries the id and an empty name.
  if (p == nullptr) {
    if (GameStage != nullptr) GameStage->OrgTargetName = name;
    if (GameSender != nullptr) GameSender->SendSetMemberRank(0, rank, name);
    return;
  }
  if (p->Id == OrgOwnId()) {
    OrgAnswerNotice("帮主可以让位，位阶不能改变");
    return;
  }
  if (p->OrgId != OrgRoleOrgId()) {
    OrgAnswerNotice("此人不是帮内人");
    return;
  }
  if (GameSender != nullptr) GameSender->SendSetMemberRank(p->Id, rank, std::string());
}

void Tgk_OrgManager::OnGiveTitle(bool ok, const std::string& rankFormText) {
  if (!ok) return;
  std::string name, title;
  if (!SplitRankFormText(rankFormText, name, title) || name.empty()) {
    OrgAnswerNotice("姓名不能空白");
    return;
  }
  if (name.size() > 16) {
    OrgAnswerNotice("不可超过八个字");
    return;
  }
  if (OrgTrim(title).empty()) {
    OrgAnswerNotice("封号不能空白");
    return;
  }
  const Tgk_Player* p = OrgNamedPlayer(name);
  if (p == nullptr) {
    OrgAnswerNotice("此人目前不在线上");
    return;
  }
  if (p->OrgId != OrgRoleOrgId()) {
    OrgAnswerNotice("此人不是帮内人");
    return;
  }
  const Tgk_Organization* org = Find(p->OrgId);
  // Plain members are not listed in the member slots, so a rank of -1 here means rank 5 or an
  // organisation record without that member. Id 0 is refused first because it stands for an empty
  // slot.
  if (org == nullptr || p->Id == 0 || org->GetMemberRank(p->Id) < 0) {
    OrgAnswerNotice("此人位阶太低，不足封号");
    return;
  }
  // The title's bytes and words are judged last, so a wrong target is reported before a bad text.
  if (!OrgTextPasses(title)) {
    OrgAnswerNotice("请输入正确名称");
    return;
  }
  if (GameSender != nullptr) GameSender->SendSetMemberTitle(p->Id, title);
}

void Tgk_OrgManager::OnRuleWindowResult(bool ok, const std::string& text) {
  if (ok && text == "ViewRank" && GameSender != nullptr) GameSender->SendOrgRuleRequest(2);
}

void Tgk_OrgManager::OnRankViewResult(bool ok, const std::string& text) {
  if (!ok) return;
  if (text == "ViewRule") {
    // Only the rule view asks the role whether a request may go out now; the rank change opens a
    // local form and sends nothing at this point.
    if (OwnRole != nullptr && !OwnRole->CanSendRequest()) return;
    if (GameSender != nullptr) GameSender->SendOrgRuleRequest(3);
  } else if (text == "ChangeRank") {
    OpenOrgRankForm(2);
  }
}

void Tgk_OrgManager::OnBidAmount(bool ok, int32_t amount) {
  // A bid must be at least 1, unlike the donation, which lets 0 through. The upper bound 9 admits
  // the sea headquarters' entry.
  if (!ok || amount <= 0 || SelectedHq > 9) return;
  if (GameSender != nullptr) GameSender->SendOrgMoneyCommand(2, SelectedHq, amount);
}
