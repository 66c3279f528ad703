/*
 * Holds the records of known players in a table whose places stay fixed while a player is present.
 * AddPlayer creates a record with just an id, and ReadInfoAt then fills it from packed bytes.
 * highWater_ bounds each search and liveCount_ tells whether there are holes below it, so adding
 * and removing must keep both right. Most changes find their record through IndexOfId and
 * GetByIndex, which together yield null for an unknown id. Mark flags live in the records, while
 * their effects are started and cleared through MapCharacters.
 */
#include "chars/gk_player.h"

#include "chars/gk_man.h"
#include "features/family/mir_childmanager.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "windows/gk_noteform.h"

Tgk_PlayerManager* PlayerRoster = nullptr;

namespace {

// Folds plain a to z only, whatever the locale; bytes from 0x80 up pass unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// Takes n bytes off the front of the text; RangeError when it is shorter.
std::string Take(std::string& text, size_t n) {
  if (text.size() < n) throw RangeError("player entry cut short");
  std::string part = text.substr(0, n);
  text.erase(0, n);
  return part;
}

// The low byte comes first: 0x34 0x12 reads as 0x1234. The casts to uint8_t keep bytes from 0x80
// up from being sign-extended into the high half.
uint16_t TakeWord(std::string& text) {
  const std::string b = Take(text, 2);
  return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
}


}  // namespace

// Walks the name by characters, taking a byte from 0x80 up together with the one after it. Only
// the whole pair A1 40 is changed, to A1 B7, so a 0x40 standing alone or behind another lead byte
// stays.
std::string Tgk_Player::GetShownName() const {
  std::string out;
  for (size_t i = 0; i < Name.size(); ++i) {
    const auto b = static_cast<uint8_t>(Name[i]);
    if (b < 0x80) {
      out.push_back(Name[i]);
      continue;
    }
    // A name that ends in half a character gives an empty result, not the part before it.
    if (i + 1 >= Name.size()) return std::string();
    const auto t = static_cast<uint8_t>(Name[i + 1]);
    out.push_back(Name[i]);
    out.push_back(b == 0xA1 && t == 0x40 ? '\xB7' : Name[i + 1]);
    ++i;
  }
  return out;
}

Tgk_PlayerManager::Tgk_PlayerManager() = default;
Tgk_PlayerManager::~Tgk_PlayerManager() = default;

int Tgk_PlayerManager::IndexOfId(int32_t id) const {
  for (int i = 0; i < highWater_; ++i)
    if (records_[static_cast<size_t>(i)] && records_[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

int Tgk_PlayerManager::IndexOfName(const std::string& name) const {
  for (int i = 0; i < highWater_; ++i)
    if (records_[static_cast<size_t>(i)] && SameName(records_[static_cast<size_t>(i)]->Name, name)) return i;
  return -1;
}

// Null for a free place as well as for an index out of range, so a failed look-up's -1 can be
// passed straight in.
Tgk_Player* Tgk_PlayerManager::GetByIndex(int index) const {
  if (index < 0 || index >= highWater_) return nullptr;
  return records_[static_cast<size_t>(index)].get();
}

// Reuses the lowest free place before growing. With places 0 to 4 in use except 2, liveCount_ is 4
// and highWater_ 5, so the player goes to 2 and highWater_ stays. The id is not looked up first.
int Tgk_PlayerManager::AddPlayer(int32_t id) {
  int place = highWater_;
  if (liveCount_ != highWater_) {
    for (int i = 0; i < highWater_; ++i)
      if (!records_[static_cast<size_t>(i)]) {
        place = i;
        break;
      }
  }
  // All places in use: refused rather than written past the table.
  if (place >= Capacity) return -1;
  if (place == highWater_) ++highWater_;
  ++liveCount_;
  records_[static_cast<size_t>(place)] = std::make_unique<Tgk_Player>();
  records_[static_cast<size_t>(place)]->Id = id;
  return place;
}

// The other records keep their places; only free places at the end are given up, by lowering
// highWater_.
void Tgk_PlayerManager::RemovePlayer(int32_t id) {
  const int i = IndexOfId(id);
  if (i < 0) return;
  // Told while the record still names the player.
  if (MessageLog != nullptr) MessageLog->NotifyFriendOnline(id, 2);
  --liveCount_;
  records_[static_cast<size_t>(i)].reset();
  while (highWater_ > 0 && !records_[static_cast<size_t>(highWater_ - 1)]) --highWater_;
  // The player's child leaves the map and the known children with it.
  if (KidInfoTable != nullptr) KidInfoTable->Remove(ChildIdOf(id));
  if (ChildTable != nullptr) {
    const int slot = ChildTable->IndexOfId(ChildIdOf(id));
    if (TMir_ChildMan* child = ChildTable->GetByIndex(slot)) child->State = 0;
    ChildTable->RemoveChild(ChildIdOf(id));
  }
}

// Eats one entry off the front of the text, so the caller's text then begins at what follows. If
// the index has no record, nothing is eaten. A short text throws midway, and the fields already
// read keep their new values.
void Tgk_PlayerManager::ReadInfoAt(int index, std::string& text) {
  Tgk_Player* p = GetByIndex(index);
  if (p == nullptr) return;
  const size_t n = static_cast<uint8_t>(Take(text, 1)[0]);
  // All n bytes are taken before the cut to NameLength, so a long name does not shift the fields
  // behind it.
  p->SetName(Tgk_ManManager::CleanName(Take(text, n).substr(0, Tgk_Player::NameLength)));
  const size_t m = static_cast<uint8_t>(Take(text, 1)[0]);
  p->SetSecondName(Take(text, m));
  p->Profession = static_cast<uint8_t>(Take(text, 1)[0]);
  p->Figure = static_cast<uint8_t>(Take(text, 1)[0]);
  p->FactionId = TakeWord(text);
  p->OrgId = TakeWord(text);
  // Read as signed: the bytes FF FF give -1.
  p->PartyId = static_cast<int16_t>(TakeWord(text));
  p->SetFactionName(Tgk_ManManager::GetFactionName(p->FactionId));
  p->SetOrgName(Tgk_ManManager::GetOrgName(p->OrgId));
}

void Tgk_PlayerManager::ClearOrg(uint16_t orgId) {
  for (int i = 0; i < highWater_; ++i)
    if (auto& r = records_[static_cast<size_t>(i)]; r && r->OrgId == orgId) r->OrgId = 0;
}

void Tgk_PlayerManager::ReplaceOrg(uint16_t oldId, uint16_t newId) {
  for (int i = 0; i < highWater_; ++i)
    if (auto& r = records_[static_cast<size_t>(i)]; r && r->OrgId == oldId) r->OrgId = newId;
}

// Either argument may be 0 to skip its part. Without the test on f, a 0 would match every player
// who has no faction.
void Tgk_PlayerManager::ClearFaction(int32_t p, uint16_t f) {
  auto clear = [](Tgk_Player& r) {
    r.FactionId = 0;
    r.FactionName.clear();
    r.FactionTitle.clear();
  };
  if (p != 0)
    if (Tgk_Player* r = GetByIndex(IndexOfId(p))) clear(*r);
  if (f != 0)
    for (int i = 0; i < highWater_; ++i)
      if (auto& r = records_[static_cast<size_t>(i)]; r && r->FactionId == f) clear(*r);
}

void Tgk_PlayerManager::SetFactionTitles(const std::string& text) {
  constexpr size_t kRecord = 13;
  // Records of 13 bytes start at offset 2: four id bytes with the lowest first, a length byte,
  // then eight bytes for the title. A text of 28 bytes holds two, at 2 and 15; with 27 the
  // incomplete second one is ignored.
  for (size_t at = 2; at + kRecord <= text.size(); at += kRecord) {
    uint32_t id = 0;
    for (size_t k = 0; k < 4; ++k) id |= static_cast<uint32_t>(static_cast<uint8_t>(text[at + k])) << (8 * k);
    const size_t n = std::min<size_t>(static_cast<uint8_t>(text[at + 4]), Tgk_Player::FactionNameLength);
    if (Tgk_Player* r = GetByIndex(IndexOfId(static_cast<int32_t>(id)))) r->SetFactionTitle(text.substr(at + 5, n));
  }
}

void Tgk_PlayerManager::MarkPlayers(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    Tgk_Player* r = GetByIndex(IndexOfId(id));
    if (r == nullptr) continue;
    // Set even when there are no map characters, so MarkIfFlagged can start the effect later.
    r->MarkFlag = 1;
    if (MapCharacters != nullptr) MapCharacters->StartMarkEffect(id);
  }
}

void Tgk_PlayerManager::UnmarkPlayers(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    Tgk_Player* r = GetByIndex(IndexOfId(id));
    if (r == nullptr) continue;
    r->MarkFlag = 0;
    // Clearing takes the character's index on the map, whereas starting the effect takes the id.
    if (MapCharacters != nullptr) MapCharacters->ClearMarkEffect(MapCharacters->IndexOfId(id));
  }
}

void Tgk_PlayerManager::MarkIfFlagged(int32_t id) {
  const Tgk_Player* r = GetByIndex(IndexOfId(id));
  if (r != nullptr && r->MarkFlag != 0 && MapCharacters != nullptr) MapCharacters->StartMarkEffect(id);
}
