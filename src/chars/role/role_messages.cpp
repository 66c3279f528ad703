// The three messages that carry the own role as a whole. Each is read in
// order, field by field: a field past the end of the body or a refused value
// ends the reading there; what was read before it stays stored and the
// finishing steps are not done.
#include <algorithm>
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

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

void Need(const std::string& body, size_t at, size_t n, const char* what) {
  if (body.size() < at + n) throw RangeError(what);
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

void Tgk_Role::LoadInventoryList(const std::string& list) {
  Logged("fallen-character item list", [&] { ReadItemList(list, nullptr, nullptr); });
}

void Tgk_Role::LoadRoleMessage(const std::string& body) {
  Logged("role refresh", [&] { LoadRoleBody(body); });
}

void Tgk_Role::LoadFullRoleMessage(const std::string& body) {
  Logged("enter-game role", [&] { LoadFullRoleBody(body); });
}

size_t Tgk_Role::ReadItemList(const std::string& body, int* letters58137, int* letters58119) {
  Need(body, 0, 2, "item list cut short");
  const size_t n = RoleU16(Bytes(body));
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + kItemRecord * i;
    Need(body, at, kItemRecord, "item list cut short");
    const uint8_t* r = Bytes(body) + at;
    const uint16_t id = RoleU16(r);
    if (letters58137 != nullptr && id == 58137) ++*letters58137;
    if (letters58119 != nullptr && id == 58119) ++*letters58119;
    // An item of no page is skipped; a full page refuses the record.
    const int page = ItemPage(id);
    if (page != 0) AppendItem(page, id, RoleU16(r + 2), r[4]);
  }
  return 2 + kItemRecord * n;
}

void Tgk_Role::LoadInventoryBody(const std::string& body) {
  ClearInventory();
  const size_t at = ReadItemList(body, nullptr, nullptr);
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr)
    for (int32_t slot = 1; slot <= 9; ++slot) MapCharacters->OwnMan->SetWornItem(slot, 0, 0, 0);
  ApplyRoleRecord(Bytes(body) + at, body.size() - at, false);
  ShowRoleOnOwnCharacter(false);
}

void Tgk_Role::LoadRoleBody(const std::string& body) {
  Need(body, 0, Tgk_Man::RecordSize, "role message cut short");
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().LoadFromRecord(body.substr(0, Tgk_Man::RecordSize));
  ApplyRoleRecord(Bytes(body) + Tgk_Man::RecordSize, body.size() - Tgk_Man::RecordSize, false);
  ShowRoleOnOwnCharacter(true);
}

void Tgk_Role::LoadFullRoleBody(const std::string& body) {
  int letters58137 = 0;
  int letters58119 = 0;
  const size_t items = ReadItemList(body, &letters58137, &letters58119);
  ShowWarningLetters(letters58137);
  ShowWarningLetters(letters58119);
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  for (int slot = 0; slot < 9; ++slot) {
    Need(body, items + kItemRecord * slot, kItemRecord, "worn items cut short");
    const uint8_t* r = Bytes(body) + items + kItemRecord * slot;
    const WornItemSlot& w = WornSlots[slot] = WornItemSlot{RoleU16(r), RoleU16(r + 2), r[4], 0};
    if (w.ItemId == 0) continue;
    // A worn piece is listed among the items too: it leaves its page.
    RemoveItem(w.ItemId, w.SecondKey, 0, w.Extra);
    if (own != nullptr) own->SetWornItem(slot + 1, w.ItemId, w.Extra, w.SecondKey);
  }
  CompactInventory();
  const size_t record = items + kWornRecords;
  uint32_t standingRead = 0;
  uint32_t* standing = GameStage != nullptr ? &GameStage->StandingValue : &standingRead;
  // Only the enter-game message switches game-master mode, once its record
  // is read whole.
  uint8_t gameMaster = GameMasterMode;
  ApplyRoleRecord(Bytes(body) + record, body.size() - std::min(body.size(), record), true, standing, &gameMaster);
  GameMasterMode = gameMaster;
  const size_t closing = record + RoleRecordSize;
  const auto field = [&](size_t offset, size_t n) {
    Need(body, closing + offset, n, "closing block cut short");
    return Bytes(body) + closing + offset;
  };
  const uint8_t battleDay = *field(0, 1);
  if (GameStage != nullptr) GameStage->BattleDaySwitch = battleDay;
  const uint8_t feature = *field(1, 1);
  if (GameStage != nullptr) GameStage->FeatureSwitch = feature;
  ClosingByte = *field(2, 1);
  std::memcpy(&ClosingValue, field(3, 8), sizeof ClosingValue);
  const uint32_t permission = RoleU32(field(11, 4));
  if (GameStage != nullptr) GameStage->AutoPanelPermission = permission;
  const uint32_t kept = RoleU32(field(15, 4));
  if (GameStage != nullptr) GameStage->KeptValue = kept;
  const uint16_t bits = RoleU16(field(19, 2));
  if (GameStage != nullptr) GameStage->FeatureBits = bits;
  ExperienceOverflows = *field(21, 1);
  // The panel reads the settings of the character that came in.
  if (GameStage != nullptr && AutoPanel != nullptr) AutoPanel->TogglePanel(false);
  ShowRoleOnOwnCharacter(true);
  if (own != nullptr) {
    // The followers the inventory implies.
    if (const uint16_t cargo = GetEscortCargoItem()) own->AttachCart(cargo);
    if (GetMercenaryTokenItem() != 0) own->AttachEscort(MercenaryKind, MercenaryName);
    const uint16_t pet = GetPetItem();
    if (pet != 0 && pet == GetPetKind()) own->ShowPet(pet, std::string());
  }
  // The advanced values follow the worn pieces just loaded.
  if (AdvancedSkillState != nullptr) {
    AdvancedSkillState->RecalcEquipStats(0);
    AdvancedSkillState->RecalcIceStats(0);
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
