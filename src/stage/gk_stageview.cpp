// The characters-in-view messages: characters entering, refreshed and
// leaving the view, player information, faction, carts, timed marks,
// display bytes and action states, kept on the map roster and the
// known players.
#include "chars/gk_man.h"
#include "features/family/mir_kidmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_partymanager.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Map 3345 gives every character on it the special walk state.
constexpr uint16_t kSpecialWalkMap = 3345;
constexpr int32_t kSpecialWalkValue = 10102;

// Only ever sets the two walk fields; on another map it returns without clearing them. The callers
// run it after the appearance is loaded, so nothing the load puts in these fields outlasts it.
void ApplySpecialWalk(Tgk_Man& m, uint16_t map) {
  if (map != kSpecialWalkMap) return;
  m.SpecialWalk = 1;
  m.SpecialWalkValue = kSpecialWalkValue;
}

// The escort carts whose arrival is marked with the tick they were first
// seen.
bool IsArrivingCartKind(int32_t k) {
  // Both ends of each range count, so 43010 is an arriving cart while 43011 is not.
  return (k >= 43001 && k <= 43010) || (k >= 47037 && k <= 47072) || (k >= 47085 && k <= 47090) ||
         (k >= 47115 && k <= 47138) || (k >= 47147 && k <= 47160) || (k >= 51019 && k <= 51054) ||
         (k >= 51204 && k <= 51209) || (k >= 51283 && k <= 51320);
}

// The slot of a new character on the map roster; a full roster ends the
// message (the record cannot be read into anyone).
Tgk_Man& AddViewMan(int32_t id) {
  const int index = MapCharacters->AddMan(id);
  Tgk_Man* m = MapCharacters->GetByIndex(index);
  if (m == nullptr) throw RangeError("map roster full");
  return *m;
}

// The view record's character joins the map group of its player's party.
void JoinPartyGroup(Tgk_Man& m) {
  if (GroupTable == nullptr || PartyTable == nullptr) return;
  const Tgk_Player* p = m.Player();
  if (p == nullptr || p->PartyId == 0) return;
  const Tgk_Party* party = PartyTable->FindById(static_cast<uint16_t>(p->PartyId));
  if (party == nullptr || party->LeaderId == 0) return;
  // The first party member seen creates the group under the leader's id, without a check that the
  // leader is in view. A failed AddGroup leaves the character ungrouped.
  if (GroupTable->FindByLeader(party->LeaderId) == nullptr && GroupTable->AddGroup(party->LeaderId, party->Name) < 0)
    return;
  if (m.Id != party->LeaderId) GroupTable->JoinGroup(party->LeaderId, m);
}

}  // namespace

void Tgk_StageCtrl::ReadCharacterRecords(const std::string& payload, bool refresh) {
  if (MapCharacters == nullptr) return;
  MessageReader r(payload);
  // The 6 bytes are the id (4) and the map (2). A cut record at the end is dropped silently, while
  // a negative id or a full roster raises and keeps the records read before it.
  while (r.Has(6 + Tgk_Man::AppearanceSize)) {
    const int32_t id = r.Id();
    const uint16_t map = r.U16();
    std::string record = r.Bytes(Tgk_Man::AppearanceSize);
    Tgk_Man& m = AddViewMan(id);
    if (refresh) {
      m.LoadAppearance(record);
      m.SetMap(map);
    } else {
      m.SetMap(map);
      m.LoadAppearance(record);
      ApplySpecialWalk(m, map);
    }
  }
}

void Tgk_StageCtrl::HandleCharactersShown(const std::string& payload) { ReadCharacterRecords(payload, false); }

void Tgk_StageCtrl::HandleCharactersRefreshed(const std::string& payload) { ReadCharacterRecords(payload, true); }

void Tgk_StageCtrl::HandleCharactersEntered(const std::string& payload) {
  if (MapCharacters == nullptr) return;
  MessageReader r(payload);
  while (r.Has(6 + Tgk_Man::AppearanceUpdateSize)) {
    const int32_t id = r.Id();
    const uint16_t map = r.U16();
    std::string record = r.Bytes(Tgk_Man::AppearanceUpdateSize);
    // Taken before AddViewMan, since afterwards the id is on the roster either way.
    const bool wasMissing = MapCharacters->IndexOfId(id) < 0;
    Tgk_Man& m = AddViewMan(id);
    m.LoadAppearanceUpdate(record);
    m.SetMap(map);
    // Only a character new to the roster gets the tick, so a repeated record does not restart a
    // cart's arrival here.
    if (wasMissing && m.Cart && IsArrivingCartKind(m.Cart->Kind)) m.Cart->ArrivedTick = FrameNow;
    if (GameScene == nullptr || !GameScene->AwaitSceneReady) JoinPartyGroup(m);
    ApplySpecialWalk(m, map);
    if (KidInfoTable != nullptr) KidInfoTable->PlaceChildOf(id, MapCharacters->IndexOfId(id));
  }
}

void Tgk_StageCtrl::HandleCharacterLeft(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  if (MapCharacters == nullptr || MapCharacters->IndexOfId(id) < 0) return;
  // Groups are looked up by their leader's id, so only a leaving leader takes a group down here.
  if (GroupTable != nullptr && GroupTable->FindByLeader(id) != nullptr) GroupTable->RemoveGroup(id);
  MapCharacters->RemoveMan(id);
}

void Tgk_StageCtrl::ReadPlayerInfos(const std::string& payload, bool online) {
  if (PlayerRoster == nullptr) return;
  // A working copy that is eaten from the front: the id is cut off here and the rest of the entry
  // is left to ReadInfoAt.
  std::string text = payload;
  // A cut entry ends the message (the reader raises); entries read before it stay.
  while (text.size() >= 4) {
    // A new reader each round, because a reader keeps its position while text changes under it.
    const int32_t id = MessageReader(text).Id();
    text.erase(0, 4);
    int index = PlayerRoster->IndexOfId(id);
    if (index < 0) index = PlayerRoster->AddPlayer(id);
    if (index < 0) throw RangeError("player roster full");
    PlayerRoster->ReadInfoAt(index, text);
    // Comes after the entry is read, so one that raises gives no online notice.
    if (online && MessageLog != nullptr) MessageLog->NotifyFriendOnline(id, 1);
  }
}

void Tgk_StageCtrl::HandlePlayerInfos(const std::string& payload) { ReadPlayerInfos(payload, false); }

void Tgk_StageCtrl::HandlePlayersOnline(const std::string& payload) { ReadPlayerInfos(payload, true); }

void Tgk_StageCtrl::HandlePlayerFaction(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint16_t faction = r.U16();
  if (PlayerRoster == nullptr) return;
  if (Tgk_Player* p = PlayerRoster->GetById(id)) {
    p->FactionId = faction;
    p->SetFactionName(Tgk_ManManager::GetFactionName(faction));
  }
}

void Tgk_StageCtrl::HandleCart(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint16_t kind = r.U16();
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (m == nullptr) return;
  if (kind == 0)
    m->FreeCart();
  else
    m->AttachCart(kind);
}

void Tgk_StageCtrl::HandleTimedMark(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint8_t mark = r.U8();
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (m == nullptr) return;
  // Indexed by the received mark: 1 and 2 both start mark 1, 3 starts 4, 4 starts 3 and 5 starts
  // 2. A received mark of 6 or more is ignored.
  static constexpr int32_t kMarkOf[] = {0, 1, 1, 4, 3, 2};
  if (mark < std::size(kMarkOf)) m->StartMark(kMarkOf[mark], FrameNow);
}

void Tgk_StageCtrl::HandleCharacterByte(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint8_t which = r.U8();
  const uint8_t value = r.U8();
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  // The selector counts from 1, so 1 writes DisplayBytes[0] and 2 writes DisplayBytes[1]; other
  // values are dropped.
  if (m != nullptr && (which == 1 || which == 2)) m->DisplayBytes[which - 1] = value;
}

void Tgk_StageCtrl::HandleActionState(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint8_t state = r.U8();
  const uint8_t flags = r.U8();
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (m == nullptr) return;
  // Kept before the overwrite, because the rest step below asks which action just ended.
  const uint8_t before = m->ActionState;
  m->ActionState = state;
  m->StateFlags = flags;
  if (m != MapCharacters->OwnMan) return;
  // The armed cursor follows the own character's action: step 2 while it
  // acts (states 3..6), back to step 1 once it rests with no work running.
  const bool working = OwnRole != nullptr && OwnRole->WorkRunning != 0;
  if (GameCursor != nullptr && state >= 3 && state <= 6) GameCursor->StepArmed(true);
  if (state == 0 && !working && GameCursor != nullptr) GameCursor->StepArmed(false);
  // Going from 5 to 0 with work running tries StartAutoWork(2), and only when that returns false
  // is the work wound down. Coming from 6 the test stops at before, so StartAutoWork is not called
  // and the work fields stay. OwnRole is not null here, as working already required it.
  if (state == 0 && working && before != 6 && !OwnRole->StartAutoWork(2)) {
    OwnRole->ContinueAutoWork(0);
    if (GameCursor != nullptr) GameCursor->SetMode(0);
    OwnRole->WorkObjectMarked = 0;
    OwnRole->WorkByte = 0;
  }
  // Runs after ActionState is stored, since it reads the state back from the own character and
  // does nothing outside 3 to 5.
  AskGatheringTools(true);
}
