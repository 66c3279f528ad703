// The three messages that carry the own role as a whole. Every body is
// checked whole before the role changes, so a cut or refused message leaves
// the role and its inventory as they were.
#include <cstring>
#include <string>

#include "chars/gk_man.h"
#include "autopanel/tform3.h"
#include "chars/gk_role.h"
#include "chars/role/role_fields.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"

namespace {

constexpr size_t kItemRecord = 5;
constexpr size_t kWornRecords = 9 * kItemRecord;
constexpr size_t kClosingBlock = 22;

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// An item list: a 2-byte count and that many 5-byte records. Checks that the
// list fits the body and that no page would pass 515 entries (pages start
// from lengths); answers the offset after the list.
size_t CheckItemList(const std::string& body, const int32_t lengths[5]) {
  if (body.size() < 2) throw RangeError("item list cut short");
  const size_t n = RoleU16(Bytes(body));
  if (body.size() < 2 + kItemRecord * n) throw RangeError("item list cut short");
  int32_t len[5];
  std::memcpy(len, lengths, sizeof len);
  for (size_t i = 0; i < n; ++i) {
    const int page = ItemPage(RoleU16(Bytes(body) + 2 + kItemRecord * i));
    if (page == 0) continue;
    if (++len[page - 1] > InventoryPage::Capacity) throw RangeError("inventory page full");
  }
  return 2 + kItemRecord * n;
}

void ShowWarningLetters(int count) {
  if (count <= 0) return;
  LogNotice(("目前身上有" + std::to_string(count) + "封警告函，超过三封就被开除，慎思...").c_str());
}

// Runs a loader; a refused message is written to the error log before the
// error goes on to the message handler.
template <typename Load>
void Logged(const char* what, Load load) {
  try {
    load();
  } catch (const GameError& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(std::string(what) + " refused: " + e.what());
    throw;
  }
}

}  // namespace

void Tgk_Role::LoadInventoryMessage(const std::string& body) {
  Logged("fallen-character role", [&] { LoadInventoryBody(body); });
}

void Tgk_Role::LoadRoleMessage(const std::string& body) {
  Logged("role refresh", [&] { LoadRoleBody(body); });
}

void Tgk_Role::LoadFullRoleMessage(const std::string& body) {
  Logged("enter-game role", [&] { LoadFullRoleBody(body); });
}

void Tgk_Role::LoadInventoryBody(const std::string& body) {
  const int32_t empty[5] = {};
  const size_t at = CheckItemList(body, empty);
  CheckRoleRecord(Bytes(body) + at, body.size() - at, false);
  ClearInventory();
  const size_t n = RoleU16(Bytes(body));
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = Bytes(body) + 2 + kItemRecord * i;
    const int page = ItemPage(RoleU16(r));
    if (page != 0) AppendItem(page, RoleU16(r), RoleU16(r + 2), r[4]);
  }
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr)
    for (int32_t slot = 1; slot <= 9; ++slot) MapCharacters->OwnMan->SetWornItem(slot, 0, 0, 0);
  ApplyRoleRecord(Bytes(body) + at);
  ShowRoleOnOwnCharacter(false);
}

void Tgk_Role::LoadRoleBody(const std::string& body) {
  if (body.size() < Tgk_Man::RecordSize) throw RangeError("role message cut short");
  CheckRoleRecord(Bytes(body) + Tgk_Man::RecordSize, body.size() - Tgk_Man::RecordSize, false);
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().LoadFromRecord(body.substr(0, Tgk_Man::RecordSize));
  ApplyRoleRecord(Bytes(body) + Tgk_Man::RecordSize);
  ShowRoleOnOwnCharacter(true);
}

void Tgk_Role::LoadFullRoleBody(const std::string& body) {
  int32_t lengths[5];
  for (int i = 0; i < 5; ++i) lengths[i] = Pages[i].Length;
  const size_t items = CheckItemList(body, lengths);
  const size_t record = items + kWornRecords;
  if (body.size() < record) throw RangeError("worn items cut short");
  CheckRoleRecord(Bytes(body) + record, body.size() - record, true);
  const size_t closing = record + RoleRecordSize;
  if (body.size() < closing + kClosingBlock) throw RangeError("closing block cut short");

  const size_t n = RoleU16(Bytes(body));
  int letters58137 = 0;
  int letters58119 = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = Bytes(body) + 2 + kItemRecord * i;
    const uint16_t id = RoleU16(r);
    if (id == 58137) ++letters58137;
    if (id == 58119) ++letters58119;
    const int page = ItemPage(id);
    if (page != 0) AppendItem(page, id, RoleU16(r + 2), r[4]);
  }
  ShowWarningLetters(letters58137);
  ShowWarningLetters(letters58119);
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  for (int slot = 0; slot < 9; ++slot) {
    const uint8_t* r = Bytes(body) + items + kItemRecord * slot;
    const WornItemSlot& w = WornSlots[slot] = WornItemSlot{RoleU16(r), RoleU16(r + 2), r[4], 0};
    if (w.ItemId == 0) continue;
    // A worn piece is listed among the items too: it leaves its page.
    RemoveItem(w.ItemId, w.SecondKey, 0, w.Extra);
    if (own != nullptr) own->SetWornItem(slot + 1, w.ItemId, w.Extra, w.SecondKey);
  }
  CompactInventory();
  uint32_t standing = 0;
  ApplyRoleRecord(Bytes(body) + record, &standing);
  // Only the enter-game message switches game-master mode.
  GameMasterMode = GameMasterFlag;
  const uint8_t* c = Bytes(body) + closing;
  ClosingByte = c[2];
  std::memcpy(&ClosingValue, c + 3, sizeof ClosingValue);
  ExperienceOverflows = c[21];
  if (GameStage != nullptr) {
    GameStage->StandingValue = standing;
    GameStage->BattleDaySwitch = c[0];
    GameStage->FeatureSwitch = c[1];
    GameStage->AutoPanelPermission = RoleU32(c + 11);
    // The panel reads the settings of the character that came in.
    if (AutoPanel != nullptr) AutoPanel->TogglePanel(false);
    GameStage->KeptValue = RoleU32(c + 15);
    GameStage->FeatureBits = RoleU16(c + 19);
  }
  ShowRoleOnOwnCharacter(true);
  // The advanced values follow the worn pieces just loaded.
  if (AdvancedSkillState != nullptr) {
    AdvancedSkillState->RecalcEquipStats(0);
    AdvancedSkillState->RecalcIceStats(0);
  }
  if (own != nullptr) {
    // The followers the inventory implies.
    if (const uint16_t cargo = GetEscortCargoItem()) own->AttachCart(cargo);
    if (GetMercenaryTokenItem() != 0) own->AttachEscort(MercenaryKind, MercenaryName);
    const uint16_t pet = GetPetItem();
    if (pet != 0 && pet == GetPetKind()) own->ShowPet(pet, std::string());
  }
}

void Tgk_Role::ShowRoleOnOwnCharacter(bool withQi) {
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  if (own != nullptr) {
    own->SetProfession(Profession);
    own->SetFigure(Figure);
    own->EvilValue = Morality;
    own->RedNameValue = PkValue;
    own->FactionMark = GetCarriedMarkKind();
    own->LifeSkillTitle = GetBestCommonSkillCode();
    if (withQi) own->ShownQi = Qi;
  }
  SyncStatusFlags();
}
