// The organisation prompts' answers and the own rank.
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"

namespace {

void OrgAnswerNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

int32_t OrgOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0); }

int32_t OrgOwnOrgId() {
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(OrgOwnId())) return p->OrgId;
  return OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0;
}

// The roster's player of a name, null when not known.
const Tgk_Player* OrgNamedPlayer(const std::string& name) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
}

}  // namespace

int32_t Tgk_OrgManager::GetOwnRank() const {
  const int at = IndexOfId(OrgOwnOrgId());
  const int32_t own = OrgOwnId();
  if (at < 0 || own == 0) return -1;
  const OrgRecord& r = Records[static_cast<size_t>(at)];
  for (size_t i = 1; i <= OrgRecord::MemberSlots; ++i)
    if (r.Members[i].Id == own) return r.Members[i].Rank;
  return -1;
}

std::string Tgk_OrgManager::NameOf(int32_t id) const {
  const int at = IndexOfId(id);
  return at < 0 ? std::string() : Records[static_cast<size_t>(at)].Name;
}

void Tgk_OrgManager::NominateNamed(bool ok, const std::string& name) {
  if (!ok) return;
  const Tgk_Player* p = OrgNamedPlayer(name);
  if (p == nullptr) {
    OrgAnswerNotice("此人目前不在线上");
    return;
  }
  if (GameSender != nullptr) GameSender->SendNominate(p->Id);
}

void Tgk_OrgManager::CreateNamed(bool ok, const std::string& name) {
  if (!ok) return;
  if (GameStage != nullptr && GameStage->IsFilteredWord(name)) {
    OrgAnswerNotice("请输入正确名称");
    return;
  }
  if (name.find_first_not_of(' ') == std::string::npos) {
    OrgAnswerNotice("组织名字不能空白");
    return;
  }
  if (name.size() > 16) {
    OrgAnswerNotice("名字不能超过8个字");
    return;
  }
  if (GameSender != nullptr) GameSender->SendOrgName(name);
}

void Tgk_OrgManager::AbdicateNamed(bool ok, const std::string& name) {
  if (!ok) return;
  const Tgk_Player* p = OrgNamedPlayer(name);
  if (p == nullptr) {
    OrgAnswerNotice("此人目前不在线上");
    return;
  }
  if (p->Id == OrgOwnId()) {
    OrgAnswerNotice("你已经是帮主了");
    return;
  }
  if (GameSender != nullptr) GameSender->SendAbdicate(p->Id);
}

void Tgk_OrgManager::RecruitNamed(bool ok, const std::string& name) {
  if (!ok) return;
  const Tgk_Player* p = OrgNamedPlayer(name);
  if (p == nullptr) {
    OrgAnswerNotice("此人目前不在线上");
    return;
  }
  if (p->OrgId != 0) {
    OrgAnswerNotice("此人已被招收");
    return;
  }
  OrgAnswerNotice("招收讯息已送出");
  if (GameSender != nullptr) GameSender->SendRecruit(p->Id);
}

void Tgk_OrgManager::TakeOrgMoney(bool ok, int32_t amount) {
  if (ok && GameSender != nullptr) GameSender->SendOrgMemberCommand(1, amount);
}

void Tgk_OrgManager::DonateOrgMoney(bool ok, int32_t amount) {
  if (ok && GameSender != nullptr) GameSender->SendOrgMemberCommand(2, amount);
}
