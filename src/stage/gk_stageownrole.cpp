// The server's changes of the own role's items and martial arts: items
// given (36, 119), a carried piece's wear (147), an art put in a prepared
// slot (110) and the whole learnt-art table (170). Records are read whole;
// a record cut short ends the message and what came before stays applied.
#include <string>
#include <type_traits>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "features/events/mir_laba.h"
#include "features/orgs/gk_factionmanager.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/gk_noteform.h"
#include "windows/gk_wugonform.h"

namespace {

void OwnRoleNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

void Tgk_StageCtrl::HandleItemsGiven(const std::string& payload) {
  MessageReader r(payload);
  r.Skip(9);
  while (!r.AtEnd()) {
    const uint16_t id = r.U16(), key = r.U16();
    const uint8_t extra = r.U8();
    if (OwnRole != nullptr) OwnRole->AddItem(id, key, extra, 0);
  }
}

void Tgk_StageCtrl::HandleItemsGivenCounted(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint16_t id = r.U16(), key = r.U16();
    const uint8_t extra = r.U8(), count = r.U8();
    if (OwnRole == nullptr) continue;
    for (uint8_t i = 0; i < count; ++i) OwnRole->AddItem(id, key, extra, 0);
    if (id == 58119) OwnRoleNotice("你的师父寄警告函给你  ");
  }
}

void Tgk_StageCtrl::HandleItemWear(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->ApplyConditionMessage(payload);
}

void Tgk_StageCtrl::HandleArtSwitch(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t slot = r.U8();
  const uint16_t art = r.U16();
  if (slot >= std::extent_v<decltype(Tgk_Role::PreparedArts)>) throw RangeError("prepared-art slot out of range");
  if (OwnRole == nullptr) return;
  if (OwnRole->PreparedArts[slot] == art) OwnRoleNotice("武功切换失败, 请稍候再试");
  OwnRole->PreparedArts[slot] = art;
  if (WugonWindow != nullptr) WugonWindow->RebuildLists();
  if (CurrentFight != nullptr) RefreshBattleEquipEffects(*CurrentFight);
}

void Tgk_StageCtrl::HandleArtList(const std::string& payload) {
  if (payload.size() % 8 != 0) throw RangeError("learnt-art records are 8 bytes");
  if (OwnRole == nullptr) return;
  constexpr size_t kSlots = std::extent_v<decltype(Tgk_Role::MartialArts)>;
  for (MartialArtSlot& s : OwnRole->MartialArts) s = MartialArtSlot{};
  // The table holds 50 arts; a longer list keeps its first 50.
  MessageReader r(payload);
  size_t n = 0;
  for (; n < kSlots && !r.AtEnd(); ++n) {
    MartialArtSlot& s = OwnRole->MartialArts[n];
    s.ArtId = r.U16();
    s.Level = r.U16();
    s.Value = r.I32();
  }
  OwnRole->MartialArtCount = static_cast<uint8_t>(n);
}

void Tgk_StageCtrl::RemoveFactionItems() {
  if (OwnRole == nullptr) return;
  for (uint16_t id = kFirstFactionItem; id < kFirstFactionItem + kFactionItemCount; ++id)
    OwnRole->RemoveItemsByState(id, 0, 1);
}

void Tgk_StageCtrl::HandleSectResult(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t result = r.U8();
  if (result == 2) {
    OwnRoleNotice("无法背叛门派");
    return;
  }
  if (result < 1 || result > 5 || OwnRole == nullptr) return;
  if (result == 3 || result == 4) {
    OwnRole->ScaleSkills(result == 3 ? 4 : 1, result == 3 ? 5 : 2);
    if (FactionTable != nullptr) FactionTable->PendingSectValue = 0;
    if (result == 3) return;
    RemoveFactionItems();
    OwnRoleNotice("你已经脱离门派");
    return;
  }
  // Leaving the faction (1, and 5 without losing skill): the master's
  // letters go, then the faction's own items.
  OwnRole->RemoveItemsByState(58137, 0, 4);
  OwnRoleNotice("你已经脱离门派");
  RemoveFactionItems();
  if (result == 1) OwnRole->ScaleSkills(1, 2);
  OwnRole->SetFactionId(0);
}

void Tgk_StageCtrl::HandleRoleEventMessage(const std::string& payload) { RunSubCodeTable(190, payload); }

// The role events handed on to the battle, the slot machine and the
// second block's handlers.
void Tgk_StageCtrl::HandleRoleEventHandOver(uint8_t sub, const std::string& body) {
  switch (sub) {
    case 18:
      ConfirmFighterSwitches();
      return;
    case 22:
      if (OwnRole != nullptr) OwnRole->ReplaceWornFirearm(body);
      return;
    case 23:
      if (OwnRole != nullptr) OwnRole->ReplaceWornKite(body);
      return;
    case 16: {
      // The prize of a three-reel ticket spin.
      MessageReader r(body);
      const uint16_t item = r.U16();
      if (SlotMachineWindow) SlotMachineWindow->StartSpin(item);
      return;
    }
    case 20:
    case 21:
    case 52:
      HandleNpcSectFlag(sub, body);
      return;
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
      HandleBuffEnded(sub);
      return;
    case 50:
      HandleInlayDone(body);
      return;
    default:
      return;
  }
}
