// The party messages: parties formed, disbanded, left and joined, the party
// list, invitations, and the party family of sub-codes (honour lists,
// faction switches, the figure swap), kept on the party list, the map groups
// and the known players.
#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/gk_partymanager.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

Tgk_Player* RosterPlayer(int32_t id) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetById(id);
}

// An unknown player gives an empty name, so notices can be put together without a test of their
// own.
std::string RosterName(int32_t id) {
  const Tgk_Player* p = RosterPlayer(id);
  return p != nullptr ? p->GetShownName() : std::string();
}

void PartyNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The figures that take no invitation.
bool RefusesInvitations(uint8_t figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

// Up to n ids of 4 bytes into the list (the rest stay 0); a first id of 0
// becomes 1.
template <size_t N>
void ReadHonourList(MessageReader& r, std::array<int32_t, N>& list) {
  // Clearing first keeps ids of an earlier, longer list from staying behind the new ones.
  list.fill(0);
  for (size_t i = 0; i < N && r.Has(4); ++i) list[i] = r.I32();
  // This also catches a body too short for one id: the list then holds 1 followed by zeros.
  if (list[0] == 0) list[0] = 1;
}

// Takes as many whole 4-byte values as the body holds; 10 bytes give two values and the last 2
// bytes stay unread. An empty body gives an empty list, which clears the field it is assigned to.
std::vector<uint32_t> ReadValueList(MessageReader& r) {
  std::vector<uint32_t> values;
  while (r.Has(4)) values.push_back(static_cast<uint32_t>(r.I32()));
  return values;
}

// The member leaves its party: a leader disbands it.
void LeaveParty(int32_t id, bool leaderDisbands) {
  if (PartyTable == nullptr) return;
  Tgk_Party* party = PartyTable->PartyOfPlayer(id);
  if (party == nullptr) return;
  if (leaderDisbands && party->LeaderId == id)
    PartyTable->RemoveParty(party->Id);
  else
    party->RemoveMember(id);
}

}  // namespace

void Tgk_StageCtrl::HandlePartyFormed(const std::string& payload) {
  MessageReader r(payload);
  const int32_t leader = r.Id();
  const uint16_t partyId = r.U16();
  // The name has no length of its own and takes all remaining bytes, so it must be read last.
  const std::string name = r.Rest();
  if (PartyTable == nullptr) return;
  const int index = PartyTable->AddParty(partyId);
  if (index < 0) throw RangeError("party table full");
  Tgk_Party& party = *PartyTable->GetByIndex(index);
  Tgk_Player* p = RosterPlayer(leader);
  // A leader missing from the roster is stored as 0, yet the party keeps its id and name.
  party.SetLeader(p != nullptr ? leader : 0, name);
  if (p != nullptr) p->PartyId = static_cast<int16_t>(partyId);
  // The group needs the leader among the map's characters. The FindByLeader test keeps a repeated
  // message from adding a second group for the same leader.
  if (GroupTable != nullptr && MapCharacters != nullptr && MapCharacters->GetById(leader) != nullptr &&
      GroupTable->FindByLeader(leader) == nullptr)
    GroupTable->AddGroup(leader, party.Name);
}

void Tgk_StageCtrl::HandlePartyDisbanded(const std::string& payload) {
  MessageReader r(payload);
  const int32_t leader = r.Id();
  if (PartyTable != nullptr)
    if (const Tgk_Party* party = PartyTable->PartyOfPlayer(leader)) PartyTable->RemoveParty(party->Id);
  if (GroupTable != nullptr) GroupTable->RemoveGroup(leader);
}

// Shared by the kick (leaderDisbands false) and the leave (true). With true, a leader's id removes
// the whole party and its group; with false the id is only taken off as a member, and a group it
// leads is left alone.
void Tgk_StageCtrl::MemberLeftParty(const std::string& payload, bool leaderDisbands, const char* ownNotice) {
  MessageReader r(payload);
  const int32_t member = r.Id();
  LeaveParty(member, leaderDisbands);
  // A group's leader leaving takes the group with it; a member leaves it.
  if (GroupTable != nullptr) {
    if (leaderDisbands && GroupTable->FindByLeader(member) != nullptr)
      GroupTable->RemoveGroup(member);
    else if (Tgk_Group* g = GroupTable->GroupOf(member); g != nullptr && g->LeaderId != member)
      g->RemoveMember(member);
  }
  if (member == OwnId) PartyNotice(ownNotice);
}

void Tgk_StageCtrl::HandlePartyKick(const std::string& payload) { MemberLeftParty(payload, false, "你已被踢出队伍"); }

void Tgk_StageCtrl::HandlePartyLeave(const std::string& payload) { MemberLeftParty(payload, true, "你已经离开队伍"); }

void Tgk_StageCtrl::HandlePartyInvitation(const std::string& payload) {
  MessageReader r(payload);
  const int32_t inviter = r.Id();
  if (MapCharacters == nullptr) return;
  // An inviter out of reach is turned down with answer 0 at once. The later early returns send no
  // answer.
  if (!MapCharacters->CanReachMan(inviter)) {
    if (GameSender != nullptr) GameSender->SendPartyInviteAnswer(0, inviter);
    return;
  }
  if (RefusesInvitations(MapCharacters->OwnCharacter().GetFigure())) return;
  if (MapCharacters->GetById(inviter) == nullptr) return;
  const std::string inviterName = RosterName(inviter);
  if ((GameScene != nullptr && GameScene->EffectRunning) || IsServiceWindowOpen()) {
    PartyNotice(inviterName + "邀你加入队伍失败");
    return;
  }
  if (GroupTable == nullptr || GroupTable->FindByLeader(inviter) == nullptr || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->Left = 150 + static_cast<int32_t>(RandomBelow(350));
  SharedConfirmBox->Top = 100 + static_cast<int32_t>(RandomBelow(200));
  // The callback captures nothing: the inviter's id travels as the tag and comes back with the
  // answer. CommandBar is tested inside it because the answer comes later, when the bar may be
  // gone.
  SharedConfirmBox->AskWithTag(
      inviter, GroupTable->FindByLeader(inviter)->Name + "小队队长" + inviterName + " 想邀你加入队伍，接受吗？",
      [](DialogContext, bool ok, int32_t tag) {
        if (CommandBar != nullptr) CommandBar->AnswerPartyInvite(ok, tag);
      },
      nullptr);
}

void Tgk_StageCtrl::HandlePartyFamily(const std::string& payload) { RunSubCodeTable(47, payload); }

void Tgk_StageCtrl::HandlePartySubCode(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 1: {
      const int32_t member = r.Id();
      const int32_t leader = r.Id();
      Tgk_Player* m = RosterPlayer(member);
      const Tgk_Player* l = RosterPlayer(leader);
      // The member copies its PartyId from the leader's roster entry, so both must be known and
      // the leader's id must already be set, as HandlePartyFormed does.
      if (m == nullptr || l == nullptr || PartyTable == nullptr) return;
      m->PartyId = l->PartyId;
      // PartyId is stored through a signed 16-bit cast, and the cast back restores ids above
      // 32767: 40000 is kept as -25536 and looked up as 40000 again.
      Tgk_Party* party = PartyTable->FindById(static_cast<uint16_t>(l->PartyId));
      if (party != nullptr && member != party->LeaderId) party->AddMember(member);
      Tgk_Group* group = GroupTable != nullptr ? GroupTable->FindByLeader(leader) : nullptr;
      Tgk_Man* joining = MapCharacters != nullptr ? MapCharacters->GetById(member) : nullptr;
      // A member not on the map joins the party only; the group takes the character object, not an
      // id.
      if (group != nullptr && joining != nullptr) group->AddMember(*joining);
      if (member == OwnId)
        PartyNotice("你已经加入队伍");
      else if (group != nullptr && group == GroupTable->OwnGroup)
        PartyNotice(RosterName(member) + " 加入你方队伍");
      break;
    }
    case 2: {
      const int32_t member = r.Id();
      const int32_t leader = r.Id();
      if (leader == OwnId && RosterPlayer(member) != nullptr) PartyNotice(RosterName(member) + " 拒绝加入你的队伍");
      break;
    }
    case 3:
      if (OrgTable != nullptr) OrgTable->TopOrgId = r.U16();
      break;
    case 4:
      if (PlayerRoster != nullptr) ReadHonourList(r, PlayerRoster->CrownedIds);
      break;
    case 6: {
      const uint8_t on = r.U8();
      // 1 sets FactionContestOff and 2 clears it; other values change nothing.
      if (FactionTable != nullptr && (on == 1 || on == 2)) FactionTable->FactionContestOff = on == 1 ? 1 : 0;
      break;
    }
    case 7: {
      const uint8_t on = r.U8();
      const uint16_t faction = r.U16();
      if (FactionTable == nullptr || (on != 1 && on != 2)) return;
      FactionTable->SetSwitch(faction, on == 1);
      break;
    }
    case 8: {
      const uint8_t mode = r.U8();
      if (PlayerRoster == nullptr) return;
      Tgk_PlayerManager& roster = *PlayerRoster;
      if (mode == 1) {
        // A second save would overwrite the figure still waiting to be put back.
        if (roster.SwapSaved) return;
        if (const Tgk_Player* p = RosterPlayer(roster.CrownedIds[0])) {
          roster.SwappedPlayerId = p->Id;
          roster.SwappedFigure = p->Figure;
          roster.SwapSaved = true;
        }
      } else if (mode == 0) {
        // The figure goes back only if one was saved and its player is still in the roster. The
        // three fields below are cleared either way, so the next mode 1 can save afresh.
        if (Tgk_Player* p = RosterPlayer(roster.SwappedPlayerId); p != nullptr && roster.SwapSaved)
          p->Figure = roster.SwappedFigure;
        roster.SwappedPlayerId = 0;
        roster.SwappedFigure = 0;
        roster.SwapSaved = false;
      }
      break;
    }
    case 9:
      if (PlayerRoster != nullptr) ReadHonourList(r, PlayerRoster->HonourB);
      break;
    case 10:
      if (PlayerRoster != nullptr) ReadHonourList(r, PlayerRoster->ChampionIds);
      break;
    case 11:
      if (PlayerRoster != nullptr) PlayerRoster->HonourD = ReadValueList(r);
      break;
    case 12:
      if (PlayerRoster == nullptr) return;
      PlayerRoster->HonourE = ReadValueList(r);
      PlayerRoster->RebuildHonourList();
      break;
    case 5:
      if (FactionTable != nullptr) FactionTable->ReadDutyHolders(r.Rest());
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::HandlePartyList(const std::string& payload) {
  if (PartyTable == nullptr) return;
  MessageReader r(payload);
  // 7 bytes are the fixed part: party id 2, leader 4, name length 1. A 6-byte name makes a 13-byte
  // record; a tail under 7 bytes ends the loop quietly.
  while (r.Has(7)) {
    const uint16_t partyId = r.U16();
    const int32_t leader = r.Id();
    const uint8_t n = r.U8();
    const std::string name = r.Bytes(n);
    const int index = PartyTable->AddParty(partyId);
    if (index < 0) throw RangeError("party table full");
    PartyTable->GetByIndex(index)->SetLeader(RosterPlayer(leader) != nullptr ? leader : 0, name);
  }
  // Done once after the loop, so that the groups are built from the complete list.
  if (GroupTable != nullptr) GroupTable->RebuildFromParties();
}

namespace {

using S = Tgk_StageCtrl;

// The party family: 1..12; 0 and 13 up are unknown.
constexpr S::SubCodeRow kRows47[] = {
    {1, 12, &S::HandlePartySubCode, "HandlePartySubCode"},
};
static_assert(S::RowsInOrder(kRows47));

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const S::SubCodeRow> Tgk_StageCtrl::PartySubCodes() { return kRows47; }
