// The organisation messages (78..92): recommendation, founding, leadership,
// ranks and member slots, invitations, expulsion and leaving, recall votes,
// the rank, rule and online windows and the organisation's money; and the
// organisation mail (152), diplomacy (173) and headquarters (180) messages.
// Records are read whole; a record cut short ends the handling and what came
// before stays applied.
#include <algorithm>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/building/work_windows.h"
#include "features/housing/mail/tev_mail.h"
#include "features/housing/tev_kdraw.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "windows/org_name_entry.h"
#include "stage/message_reader.h"
#include "ui/choice_popup.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_bankhandle.h"
#include "world/gk_scenectrl.h"

namespace {

// The choice list kind of the members a leader may expel.
constexpr int kExpelChoiceKind = 14;

// The handlers call this without checking for the message log; without one the text is dropped.
void OrgNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// A missing roster and an unknown id both give null, so callers have one case to handle.
Tgk_Player* OrgPlayer(int32_t id) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetById(id);
}

std::string OrgPlayerName(int32_t id) {
  const Tgk_Player* p = OrgPlayer(id);
  return p != nullptr ? p->GetShownName() : std::string();
}

// 0 stands for no organisation. Code that compares ids therefore also has to rule out 0, or two
// players without an organisation would count as members of the same one.
int32_t OwnOrgId() { return OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0; }

void SetOwnOrgId(uint16_t id) {
  if (OwnRole != nullptr) OwnRole->SetOrganisationId(id);
}

// The organisation with the id; a missing one ends the handling (the steps
// before stay done).
Tgk_Organization& RequireOrg(int32_t id) {
  Tgk_Organization* org = OrgTable != nullptr ? OrgTable->Find(id) : nullptr;
  if (org == nullptr) throw RangeError("unknown organisation");
  return *org;
}

// Lenient counterpart of RequireOrg: an unknown id gives an empty name and the handling goes on.
std::string OrgNameOf(int32_t id) {
  const Tgk_Organization* org = OrgTable != nullptr ? OrgTable->Find(id) : nullptr;
  return org != nullptr ? org->Name : std::string();
}

std::string HqCityName(uint8_t city) {
  // City numbers start at 1 and index HqNames directly, so the check must come before the access.
  if (city < 1 || city > 8) throw RangeError("headquarters city out of 1..8");
  return HqNames[city];
}

std::string U64Text(uint64_t v) { return std::to_string(v); }

uint64_t ReadU64(MessageReader& r) {
  // The low half comes first. Each half passes through uint32_t so that a set top bit is not
  // sign-extended into the other half: low FFFFFFFF with high 1 gives 1FFFFFFFF. Two statements
  // fix the order of the reads.
  const auto lo = static_cast<uint32_t>(r.I32());
  const auto hi = static_cast<uint32_t>(r.I32());
  return static_cast<uint64_t>(hi) << 32 | lo;
}

}  // namespace

// The invitation window's answer: the inviter is looked up when the window
// opens, so the answer goes to the id it kept.
void Tgk_StageCtrl::AnswerOrgInvitation(bool yes) {
  if (!AskJoinOrgWindow) return;
  if (yes)
    AskJoinOrgWindow->AcceptPress();
  else
    AskJoinOrgWindow->RefusePress();
}

void Tgk_StageCtrl::HandleRecommendation(const std::string& payload) {
  MessageReader r(payload);
  const int32_t recommender = r.I32();
  const int32_t recommended = r.I32();
  if (OwnRole == nullptr) return;
  // Only the two players concerned react; for anyone else the message changes nothing.
  if (recommender == OwnId) {
    OwnRole->Attr251 = 0;
    OrgNotice("推举成功");
  } else if (recommended == OwnId) {
    ++OwnRole->RecommendValue;
    OrgNotice("有人推举你，目前举荐值是" + std::to_string(OwnRole->RecommendValue));
  }
}

void Tgk_StageCtrl::HandleOrgFounded(const std::string& payload) {
  MessageReader r(payload);
  const int32_t founder = r.I32();
  const uint16_t orgId = r.U16();
  const std::string name = r.Rest();
  if (founder == OwnId && OwnRole != nullptr) {
    SetOwnOrgId(orgId);
    OwnRole->RecommendValue = 0;
  }
  Tgk_Player* p = OrgPlayer(founder);
  if (p != nullptr) p->OrgId = orgId;
  // AddOrg returns a negative index when it has no place for the id; after a success Find is
  // expected to return the entry, so its result is used unchecked.
  if (OrgTable != nullptr && OrgTable->AddOrg(orgId) >= 0) {
    Tgk_Organization& org = *OrgTable->Find(orgId);
    org.SetName(name);
    // Slot 1 is the leader's place and rank 1 his rank. The slot loops in these handlers run from
    // 1 to MemberSlots, so index 0 is left out.
    org.Members[1] = OrgMemberSlot{founder, 1};
  }
  // The notice cuts the name to NameLength bytes. A founder the roster does not know gets no
  // notice, but the table entry made above remains.
  if (p != nullptr) OrgNotice(p->GetShownName() + "创立" + name.substr(0, Tgk_Organization::NameLength) + "组织");
}

void Tgk_StageCtrl::HandleLeaderHandOver(const std::string& payload) {
  MessageReader r(payload);
  const int32_t oldLeader = r.I32();
  const int32_t newLeader = r.I32();
  const uint16_t orgId = r.U16();
  Tgk_Organization& org = RequireOrg(orgId);
  // The new leader's old slot is emptied before slot 1 is written, otherwise he would be listed
  // twice. With him in slot 4, slot 4 becomes empty and slot 1 takes his id in place of the old
  // leader's.
  for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i)
    if (org.Members[i].Id == newLeader) org.Members[i] = OrgMemberSlot{};
  org.Members[1].Id = newLeader;
  // The notice names both players; one the roster does not know ends here.
  const Tgk_Player* from = OrgPlayer(oldLeader);
  const Tgk_Player* to = OrgPlayer(newLeader);
  if (from == nullptr || to == nullptr) return;
  OrgNotice("「" + org.Name + "」" + "的" + from->GetShownName() + "将帮主的位置让给" + to->GetShownName());
}

void Tgk_StageCtrl::HandleOrgRankChange(const std::string& payload) {
  MessageReader r(payload);
  const int32_t member = r.I32();
  const uint8_t rank = r.U8();
  const uint16_t orgId = r.U16();
  // The own id and the roster record are set before RequireOrg, so they stay updated even when the
  // organisation is unknown and the handling ends there.
  if (member == OwnId) SetOwnOrgId(orgId);
  Tgk_Player* p = OrgPlayer(member);
  if (p != nullptr) p->OrgId = orgId;
  Tgk_Organization& org = RequireOrg(orgId);
  bool held = false;
  for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i) {
    if (org.Members[i].Id != member) continue;
    held = true;
    // Rank 5 frees the member's slot; any other rank is written into it.
    org.Members[i] = rank == 5 ? OrgMemberSlot{} : OrgMemberSlot{member, rank};
  }
  // A member without a slot takes the first one whose id is 0. When all are taken the table stays
  // as it is, and the notice below is still given.
  if (!held) {
    for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i) {
      if (org.Members[i].Id != 0) continue;
      org.Members[i] = OrgMemberSlot{member, rank};
      break;
    }
  }
  // Compared after SetOwnOrgId, so a change of the own player's organisation is judged by the new
  // id. A member missing from the roster is named by OrgTargetName.
  if (orgId == OwnOrgId()) {
    const std::string name = p != nullptr ? p->GetShownName() : OrgTargetName;
    OrgNotice(name + "在帮里的位阶改变");
  }
}

void Tgk_StageCtrl::HandleOrgMoney(const std::string& payload) {
  MessageReader r(payload);
  // Read as signed but kept as unsigned, so amounts above 2147483647 do not turn negative.
  const auto own = static_cast<uint32_t>(r.I32());
  const uint64_t orgMoney = ReadU64(r);
  if (OwnRole != nullptr) OwnRole->Money = own;
  OrgNotice("目前尚余：" + std::to_string(own) + " " + "组织尚余：" + U64Text(orgMoney));
}

void Tgk_StageCtrl::HandleOrgTitleGiven(const std::string& payload) {
  MessageReader r(payload);
  const int32_t giver = r.I32();
  const int32_t receiver = r.I32();
  const std::string title = r.Rest();
  const Tgk_Player* from = OrgPlayer(giver);
  const Tgk_Player* to = OrgPlayer(receiver);
  if (from == nullptr || to == nullptr) return;
  OrgNotice(from->GetShownName() + "赠与" + to->GetShownName() + "'" + title + "'" + "封号");
}

void Tgk_StageCtrl::HandleOrgInvitation(const std::string& payload) {
  MessageReader r(payload);
  const int32_t inviter = r.Id();
  const std::string record = r.Rest();
  // While an invitation window exists a further invitation is dropped, so the open question keeps
  // its inviter.
  if (AskJoinOrgWindow) return;
  // The answer goes to the inviter id of this message, so an inviter not in
  // the roster is asked about with an empty name.
  const Tgk_Player* p = OrgPlayer(inviter);
  AskJoinOrgWindow = std::make_unique<Tgk_AskJoinOrgForm>();
  AskJoinOrgWindow->InviterId = inviter;
  // The inviter's name and the message's record travel in one string, divided by "@#@".
  AskJoinOrgWindow->Open((p != nullptr ? p->GetShownName() : std::string()) + "@#@" + record,
                         [](bool ok, int32_t id) {
                           if (OrgTable != nullptr) OrgTable->OnInvitationAnswer(ok, id);
                         });
}

void Tgk_StageCtrl::HandleOrgJoinAnswer(const std::string& payload) {
  MessageReader r(payload);
  const int32_t invited = r.I32();
  const uint8_t answer = r.U8();
  const uint16_t orgId = r.U16();
  // Every step needs the invited player's record.
  Tgk_Player* p = OrgPlayer(invited);
  if (p == nullptr) return;
  if (answer == 0) {
    OrgNotice(p->GetShownName() + "拒绝加入组织");
    return;
  }
  // 0 is a refusal and 1 an acceptance; other values change nothing.
  if (answer != 1) return;
  p->OrgId = orgId;
  // Set before the comparison below, so the own player's joining also produces the notice.
  if (invited == OwnId) SetOwnOrgId(orgId);
  if (orgId == OwnOrgId()) OrgNotice(p->GetShownName() + "同意加入组织");
}

void Tgk_StageCtrl::HandleOrgExpel(const std::string& payload) {
  MessageReader r(payload);
  const int32_t expelling = r.I32();
  const int32_t expelled = r.I32();
  const Tgk_Player* by = OrgPlayer(expelling);
  Tgk_Player* target = OrgPlayer(expelled);
  // Only expulsions within the own organisation are announced. The test against 0 keeps players
  // without an organisation from matching an own id of 0.
  if (by != nullptr && by->OrgId != 0 && by->OrgId == OwnOrgId()) {
    // A member the roster does not know is named as the own expulsion named
    // him: the expulsion list's last name (read once), else the expel
    // window's.
    std::string name;
    if (target != nullptr) {
      name = target->GetShownName();
    } else if (expelling == OwnId && GameScene != nullptr && !GameScene->LastExpelledName.empty()) {
      name = GameScene->LastExpelledName;
      GameScene->LastExpelledName.clear();
    } else if (expelling == OwnId) {
      name = OrgTargetName;
    }
    OrgNotice(by->GetShownName() + "将" + name + "逐出组织");
  }
  // The ids are cleared only after the notice: its condition compares organisation ids, and
  // clearing first would silence it when the own player is the one expelled.
  if (target != nullptr) target->OrgId = 0;
  if (expelled == OwnId) SetOwnOrgId(0);
}

void Tgk_StageCtrl::HandleOrgLeave(const std::string& payload) {
  MessageReader r(payload);
  const int32_t leaving = r.I32();
  Tgk_Player* p = OrgPlayer(leaving);
  if (p == nullptr) return;
  // The message carries only the player, so the organisation is taken from the roster, and it has
  // to be read before OrgId is cleared at the end.
  const uint16_t orgId = p->OrgId;
  // An organisation missing from the table is passed over here, without the exception RequireOrg
  // would throw; the roster and the own id are still updated.
  if (Tgk_Organization* org = OrgTable != nullptr ? OrgTable->Find(orgId) : nullptr)
    for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i)
      if (org->Members[i].Id == leaving) org->Members[i] = OrgMemberSlot{};
  if (orgId != 0 && orgId == OwnOrgId()) OrgNotice(p->GetShownName() + "已经脱离组织");
  p->OrgId = 0;
  if (leaving == OwnId) SetOwnOrgId(0);
}

void Tgk_StageCtrl::HandleOrgRankView(const std::string& payload) {
  // An open rank window keeps what it shows; the new message is not read at all.
  if (OrgRankWindow) return;
  MessageReader r(payload);
  const uint16_t a = r.U16();
  const auto b = static_cast<int64_t>(ReadU64(r));
  const uint16_t c = r.U16();
  OrgRankWindow = std::make_unique<Tgk_ViewOrgRankForm>();
  // The three values are set before Open, which then receives what is left of the payload as text.
  OrgRankWindow->A = a;
  OrgRankWindow->B = b;
  OrgRankWindow->C = c;
  OrgRankWindow->Open(r.Rest(), [](bool ok, const std::string& text) {
    if (OrgTable != nullptr) OrgTable->OnRankViewResult(ok, text);
  });
}

void Tgk_StageCtrl::HandleOrgRules(const std::string& payload) {
  if (OrgRuleWindow) return;
  OrgRuleWindow = std::make_unique<Tgk_OrgRuleForm>();
  OrgRuleWindow->Open(payload, [](bool ok, const std::string& text) {
    if (OrgTable != nullptr) OrgTable->OnRuleWindowResult(ok, text);
  });
}

void Tgk_StageCtrl::HandleRecallVote(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kind = r.U8();
  const std::string own = MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string();
  if (kind == 1) OrgNotice(own + "投下罢免票");
  if (kind == 2) OrgNotice(own + "撤销罢免");
  if (kind == 3 && NewRoleWindow != nullptr) {
    // The seven bytes are collected in a local array first, so a payload that runs short leaves
    // InitialAttributes unchanged.
    std::array<uint8_t, 7> values{};
    for (uint8_t& v : values) v = r.U8();
    InitialAttributes = values;
  }
}

void Tgk_StageCtrl::HandleLeaderDeposed(const std::string& payload) {
  MessageReader r(payload);
  const int32_t deposed = r.I32();
  const int32_t successor = r.I32();
  const uint16_t orgId = r.U16();
  Tgk_Organization& org = RequireOrg(orgId);
  // The successor's own slot is freed first, then the deposed leader's slot is given to him with
  // rank 1. With the successor in slot 7 and the deposed in slot 1, slot 7 ends empty and slot 1
  // holds the successor. In the reverse order this search could hit the slot just written and
  // empty it.
  for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i)
    if (org.Members[i].Id == successor) {
      org.Members[i] = OrgMemberSlot{};
      break;
    }
  for (size_t i = 1; i <= Tgk_Organization::MemberSlots; ++i)
    if (org.Members[i].Id == deposed) {
      org.Members[i] = OrgMemberSlot{successor, 1};
      break;
    }
  // Both names must be known for the notice; the slots have been changed either way.
  if (OrgPlayer(deposed) != nullptr && OrgPlayer(successor) != nullptr)
    OrgNotice(OrgPlayerName(deposed) + "的帮主位置被罢免，由" + OrgPlayerName(successor) + "来继任");
}

void Tgk_StageCtrl::HandleOrgMembersOnline(const std::string& payload) {
  if (OrgOnlineWindow) return;
  OrgOnlineWindow = std::make_unique<Tgk_OrgManOnLine>();
  OrgOnlineWindow->Fill(payload);
}

// ---- organisation mail (152), diplomacy (173), headquarters (180) ----------

void Tgk_StageCtrl::HandleOrgMailMessage(const std::string& payload) {
  if (payload.empty()) return;
  MessageReader r(payload);
  const uint8_t result = r.U8();
  const int32_t number = r.I32();
  if (result == 1) {
    OpenGroupMail(MailKind::Organisation);
    OrgNotice("寄信给全组织人员，共需花费：" + std::to_string(number));
  } else if (result == 2) {
    OrgNotice("组织里的钱不够，需花费：" + std::to_string(number));
    // The money refusal takes the bird back only from the composing state; any other state is left
    // as it is.
    if (ControlBar != nullptr && ControlBar->Bird != nullptr && ControlBar->Bird->ClickState == kBirdComposing)
      ControlBar->Bird->ClickState = kBirdNoMailWindow;
  } else if (result == 3) {
    OrgNotice("已经成功寄给" + std::to_string(number) + "人");
  }
}

void Tgk_StageCtrl::AnswerDiplomacy(void* /*context*/, bool ok, int32_t tag) {
  if (GameSender == nullptr || GameStage == nullptr) return;
  // The tag is the proposal kind given to ask below: 1 war, 2 help, 3 peace, 4 alliance. The
  // answer is 1 for yes and 2 for no, and the organisation is named by the stage's
  // DiplomacyOrgName, not by the dialogue.
  GameSender->SendOrgDiplomacyAnswer(static_cast<uint8_t>(tag), ok ? 1 : 2, GameStage->DiplomacyOrgName);
}

void Tgk_StageCtrl::HandleOrgDiplomacyMessage(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  if (sub >= 10 && sub <= 17) {
    if (sub == 10 && !OrgNewsWindow) {
      OrgNewsWindow = std::make_unique<TMir_OrgsNews>();
      try {
        OrgNewsWindow->ShowNews(r.Rest());
      } catch (...) {
        // A window that failed to fill is removed before the exception goes on; left in place, it
        // would make the test above turn away later news.
        OrgNewsWindow.reset();
        throw;
      }
    }
    // The member list: the expel window's choice list when it asked for
    // it, else the list of the organisation command "查询组织所有名单".
    if (sub == 16) {
      // The flag decides who receives the list and is cleared once the popup has been shown, so
      // the next list goes to the rank list again.
      if (ExpelListWanted) {
        ShowChoicePopupByKind(0, kExpelChoiceKind, r.Rest());
        ExpelListWanted = false;
      } else {
        ShowOrgRankList(r.Rest());
      }
    }
    // The whole payload is passed on because HandleOrgMerge starts its own reader and reads the
    // sub-code again.
    if (sub >= 11 && sub != 16) HandleOrgMerge(payload);
    // Returning here leaves DiplomacyOrgName and DiplomacyState untouched, so news, lists and
    // merges do not disturb a proposal in progress.
    return;
  }
  auto ask = [&](int32_t tag, const std::string& question) {
    if (SharedConfirmBox != nullptr) SharedConfirmBox->AskWithTag(tag, question, &Tgk_StageCtrl::AnswerDiplomacy, this);
  };
  // The answers to a proposal: what the own side asked, and what it was asked.
  static const char* const kOwnProposal[4] = {"我方宣战", "我方求援", "我方谈和", "和我方结盟"};
  static const char* const kOtherProposal[4] = {"宣战", "求援", "谈和", "结盟"};
  std::string name;
  if (sub >= 4 && sub <= 7) {
    const uint8_t answer = r.U8();
    name = r.Rest();
    const std::string said = answer == 1 ? "接受" : "不接受";
    // State 1 marks the answer as one to the own side's proposal; otherwise the own side was the
    // one that answered. Sub-codes 4..7 index the texts from 0, so 6 picks the peace text.
    if (DiplomacyState == 1)
      OrgNotice(name + said + kOwnProposal[sub - 4]);
    else
      OrgNotice("我方" + said + name + kOtherProposal[sub - 4]);
  } else if (sub == 0 || (sub >= 1 && sub <= 3) || sub == 8 || sub == 9) {
    // Sub-code 0 shows nothing; it only leaves its name for DiplomacyOrgName below.
    name = r.Rest();
    if (sub == 1) ask(1, name + "向我方宣战，是否接受？");
    if (sub == 2) ask(2, name + "向我方求援，是否接受？");
    if (sub == 3) ask(3, name + "向我方谈和，是否接受？");
    // The tag differs from the sub-code here: alliance arrives as 8 but is answered as 4.
    if (sub == 8) ask(4, name + "向我方要求结盟，是否接受？");
    if (sub == 9 && OrgTable != nullptr && OrgTable->Find(OwnOrgId()) != nullptr)
      OrgNotice(name + "与" + OrgNameOf(OwnOrgId()) + "解除同盟");
  } else {
    r.U8();
    name = r.Rest();
  }
  // AnswerDiplomacy sends this name back with the player's choice, so it must belong to the
  // proposal last shown.
  DiplomacyOrgName = name;
  // The own proposal is answered once: after this message state 1 becomes 2, and a later answer is
  // worded as the own side's.
  if (DiplomacyState == 1) DiplomacyState = 2;
}

namespace {

// The longest item name the store box's notice shows, in bytes.
constexpr size_t kStoredNameBytes = 78;

// A headquarters store box took the item the bank handler asked about: one
// entry leaves the bag (a free one first, else one on the quick bar).
void StoredInHqBox() {
  if (BankHandle == nullptr) return;
  const uint16_t id = BankHandle->QueriedItemId;
  const ItemRecord* item = RoleItemRecord(id);
  std::string name = item != nullptr ? item->Name() : std::string();
  // At most 78 bytes of the name, never half a double-byte character.
  size_t cut = 0;
  while (cut < name.size()) {
    const size_t step = static_cast<uint8_t>(name[cut]) >= 0x81 ? 2 : 1;
    // One ASCII byte followed by 39 double-byte characters makes 79 bytes: the cut stops at 77,
    // since the last character would end at 79.
    if (cut + step > kStoredNameBytes) break;
    cut += step;
  }
  // A lead byte at the very end counts as two, which can put cut one past the size; without the
  // minimum, resize would lengthen the name by a zero byte.
  name.resize(std::min(cut, name.size()));
  OrgNotice("您已经成功存入" + name);
  if (OwnRole == nullptr) return;
  const uint16_t key = BankHandle->QueriedSecondKey;
  const uint8_t extra = BankHandle->QueriedExtra;
  // The second call runs only when the first removed nothing, so a single stored item does not
  // cost two entries.
  if (!OwnRole->RemoveItem(id, key, 0, extra)) OwnRole->RemoveItem(id, key, 20, extra);
}

}  // namespace

void Tgk_StageCtrl::HandleHqMessage(const std::string& payload) {
  // Unlike the organisation mail, which ignores an empty payload, this one ends with an exception.
  if (payload.empty()) throw RangeError("type 180 without its sub-code");
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  switch (sub) {
    case 1: {
      const uint8_t hq = r.U8();
      if (hq < 1 || hq > 8) throw RangeError("bid list headquarters out of 1..8");
      if (OrgBidWindow) return;
      OrgBidWindow = std::make_unique<TMir_OrgCompetePrice>();
      try {
        OrgBidWindow->ShowBids(hq, r.Rest());
      } catch (...) {
        // Same rule as for the news window: a half-filled bid window must not remain, because its
        // presence blocks later bid lists.
        OrgBidWindow.reset();
        throw;
      }
      return;
    }
    case 2: {
      // The reads follow the payload's order: city, result, price. A city outside 1..8 throws
      // before any notice is made.
      const std::string city = HqCityName(r.U8());
      const uint8_t result = r.U8();
      const uint64_t price = ReadU64(r);
      OrgNotice("竞标「" + city + "」" + (result == 1 ? "成功" : "失败") + "，目前最高标价：" + U64Text(price));
      return;
    }
    case 3: {
      const std::string city = HqCityName(r.U8());
      const uint64_t price = ReadU64(r);
      OrgNotice("组织竞标「" + city + "」" + "被取代，退回标价钱：" + U64Text(price));
      return;
    }
    case 4:
      // An item window of any mode only takes the new totals.
      if (ItemWindow)
        ItemWindow->UpdateTotals(r.Rest());
      else
        OpenItemWindow(1, r.Rest());
      return;
    case 5: {
      const uint8_t kind = r.U8();
      if (kind == 1) {
        // Read whole first: a cut record opens nothing.
        if (r.Left() % 3 != 0) throw RangeError("headquarters stock not in whole records");
        TTev_ZoneWorkForm* work = OpenHqWork();
        if (work->AltarMap) {
          work->PageUpButton->SetVisible(false);
          work->PageDownButton->SetVisible(false);
        }
        while (!r.AtEnd()) {
          const uint8_t key = r.U8();
          const uint16_t count = r.U16();
          work->SetGroupCount(key, count);
        }
        if (HqObjects != nullptr) HqObjects->LoadEditFromHq();
        // Kind 6 is the scene state set below while another player arranges the headquarters; the
        // own arranging moves it on to 7.
        if (GameScene != nullptr && GameScene->SceneKind == 6) GameScene->SceneKind = 7;
        if (HqLayout != nullptr) HqLayout->SelectTemplate(0);
        if (GameCursor != nullptr) GameCursor->CancelHeld();
      } else if (kind == 2) {
        // An arranger the roster does not know ends the message.
        const Tgk_Player* arranger = OrgPlayer(r.Id());
        // Ends before SceneKind is set, so an unknown arranger changes neither the log nor the
        // scene.
        if (arranger == nullptr) return;
        OrgNotice(arranger->GetShownName() + "正在布置总坛");
        if (GameScene != nullptr) GameScene->SceneKind = 6;
      }
      return;
    }
    case 6: {
      const uint8_t result = r.U8();
      if (result == 1) OrgNotice("布置总坛成功");
      if (result == 2) {
        OrgNotice("布置总坛失败");
        // After a failed arrangement the build mode is requested again.
        RequestHqBuildMode();
      }
      return;
    }
    case 8: {
      // The stored layout: (key, A, B) triples, then the structures the
      // client adds itself. A cut-off triple is dropped with the message.
      if (r.Left() % 3 != 0) throw RangeError("headquarters layout not in whole triples");
      if (HqObjects == nullptr || HqLayout == nullptr) return;
      // Cleared only after the length and both objects have been checked, so a message that is
      // turned away leaves the present layout standing.
      HqObjects->ClearHq();
      while (!r.AtEnd()) {
        const uint8_t key = r.U8(), a = r.U8(), b = r.U8();
        HqObjects->PlaceObject(key, a, b);
      }
      HqObjects->PlaceFixedObjects();
      // Comes last because the block map has to reflect the received objects as well as the fixed
      // ones.
      HqLayout->RebuildBlockMap();
      return;
    }
    case 7: {
      const uint16_t map = r.U16();
      r.Skip(4);
      // Without map characters the own map is -1, which no unsigned 16-bit map number can equal,
      // so the message is then ignored.
      const int32_t ownMap = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : -1;
      if (map != ownMap) return;
      // The flag is true for the eight maps 9606..9613.
      ShowHqStore(r.Rest(), map >= 9606 && map <= 9613);
      return;
    }
    case 9: {
      r.U8();
      const uint8_t right = r.U8();
      if (right == 1)
        OrgNotice("你无权使用此柜");
      else
        ShowBoxChoice();
      return;
    }
    case 10: {
      r.U8();
      const uint8_t right = r.U8();
      // Here the missing right only adds a notice; the entries are still read and stored, whereas
      // sub-code 9 shows the box choice only to those who have the right.
      if (right == 1) OrgNotice("你无权使用此柜");
      std::vector<HqBoxEntry> entries;
      while (!r.AtEnd()) {
        // Checked before each entry is read, so the list cannot grow beyond MaxHqBoxEntries
        // however long the payload is.
        if (entries.size() >= MaxHqBoxEntries) throw RangeError("more than 1001 store-box entries");
        HqBoxEntry e;
        e.ItemId = r.U16();
        e.SecondKey = r.U16();
        e.Extra = r.U8();
        e.Count = r.U8();
        entries.push_back(e);
      }
      // The finished list replaces the old one in a single step; an exception while reading, from
      // a cut entry or from too many, leaves the earlier entries in place.
      HqBoxEntries = std::move(entries);
      size_t units = 0;
      // The box counts as empty by units, not by entries: two entries with Count 0 still give the
      // empty notice and hide the receive list.
      for (const HqBoxEntry& e : HqBoxEntries) units += e.Count;
      if (units == 0) {
        OrgNotice("您没有任何物品");
        HqReceiveShown = 0;
      } else {
        HqReceiveShown = 1;
      }
      return;
    }
    case 11:
      // The message brings no item data; what was stored is taken from the bank handler's last
      // query.
      StoredInHqBox();
      return;
    case 12:
      OrgNotice("您已经成功提出");
      return;
    default:
      return;
  }
}
