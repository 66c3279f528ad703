// The own character's display state that follows the role's status
// counters and mount, and the requirement test of items.
#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_cursor.h"
#include "windows/gk_commandform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Links the role's counters, groups and mount to the own character on the map, and tests whether
// the role may use an item or heal. The group ids live on the own player object, so setters do
// nothing and getters return 0 while it is absent. SyncStatusFlags turns the counters into the
// character's display bits and has to run after counters change. Healing takes two steps:
// BeginHealing checks the role and arms the cursor, and the later click calls OnHealTargetChosen.
Tgk_Man* OwnManOfRole() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

Tgk_Player* OwnPlayerOfRole() {
  Tgk_Man* own = OwnManOfRole();
  return own != nullptr ? own->Player() : nullptr;
}

}  // namespace

void Tgk_Role::SetFactionId(uint16_t id) {
  // The id and the displayed name are set together so that they cannot disagree.
  if (Tgk_Player* p = OwnPlayerOfRole()) {
    p->FactionId = id;
    p->SetFactionName(Tgk_ManManager::GetFactionName(id));
  }
}

int32_t Tgk_Role::GetFactionId() const {
  const Tgk_Player* p = OwnPlayerOfRole();
  return p != nullptr ? p->FactionId : 0;
}

void Tgk_Role::SetOrganisationId(uint16_t id) {
  if (Tgk_Player* p = OwnPlayerOfRole()) {
    p->OrgId = id;
    p->SetOrgName(Tgk_ManManager::GetOrgName(id));
  }
}

int32_t Tgk_Role::GetOrganisationId() const {
  const Tgk_Player* p = OwnPlayerOfRole();
  return p != nullptr ? p->OrgId : 0;
}

void Tgk_Role::SetThirdGroupId(uint16_t id) {
  if (Tgk_Player* p = OwnPlayerOfRole()) p->ThirdGroupId = id;
}

int32_t Tgk_Role::GetThirdGroupId() const {
  const Tgk_Player* p = OwnPlayerOfRole();
  return p != nullptr ? p->ThirdGroupId : 0;
}

// Several counters may share one bit, so the bits cannot be turned back into counters. Counters 5
// and 8 alone give 1 + 32 = 33.
uint8_t Tgk_Role::StatusBits() const {
  const auto on = [this](int i) { return StatusCounters[i] != 0; };
  uint8_t bits = 0;
  if (on(5)) bits |= 1;
  if (on(9) || on(3) || on(6)) bits |= 2;
  if (on(7)) bits |= 4;
  if (on(4)) bits |= 8;
  if (on(1)) bits |= 16;
  if (on(8)) bits |= 32;
  if (StatusBit6Flag != 0) bits |= 64;
  for (int i = 11; i <= 20; ++i)
    if (i != 15 && i != 17 && i != 19 && on(i)) bits |= 128;
  return bits;
}

uint8_t Tgk_Role::SecondStatusBits(uint8_t old) const {
  // The low six bits belong to others and are kept; the top two are rebuilt. An old value of 0xC5
  // with only counter 2 set becomes 0x45.
  uint8_t bits = old & 0x3F;
  if (StatusCounters[2] != 0) bits |= 0x40;
  if (StatusCounters[10] != 0) bits |= 0x80;
  return bits;
}

void Tgk_Role::SyncStatusFlags() {
  if (Tgk_Man* own = OwnManOfRole()) {
    // Effects are only cleared here when their counter is 0; a running counter does not start one.
    for (int i = 21; i <= 27; ++i)
      if (StatusCounters[i] == 0) own->StatusEffects[static_cast<size_t>(i - 21)] = 0;
    if (StatusCounters[15] == 0) own->StatusEffect15 = 0;
    if (StatusCounters[19] == 0) own->StatusEffect19 = 0;
    own->TintBits = StatusBits();
    own->StatusCode = SecondStatusBits(own->StatusCode);
  }
  // While counter 10 runs, an inventory window open in mode 1 is closed, and during a fight the
  // battle selection is cancelled with it.
  if (StatusCounters[10] != 0 && InventoryWindow != nullptr && InventoryWindow->Visible != 0 &&
      InventoryWindow->Mode == 1) {
    InventoryWindow->SetVisible(false);
    if (CurrentFight != nullptr) CancelBattleSelection();
  }
}

void Tgk_Role::ShowMount() {
  Tgk_Man* own = OwnManOfRole();
  if (own == nullptr) return;
  if (MountKind == 0) {
    own->Dismount();
    return;
  }
  // MountKind counts from 1 because 0 means no mount, while Mount takes a number from 0.
  own->Mount(MountKind - 1);
  // The horse can still be absent after the call, so it is tested before its values are filled in.
  if (!own->Horse) return;
  own->Horse->Name = MountName;
  own->Horse->Food = MountValue2;
  own->Horse->FoodMax = MountValue3;
  own->Horse->SecondValue = MountValue;
}

bool Tgk_Role::MustDismountOnMap(int32_t map) const {
  const Tgk_Man* own = OwnManOfRole();
  if (own == nullptr || !own->Horse) return false;
  // Riding is allowed on whole thousands up to 9000, such as 3000, and on the listed maps; a rider
  // must dismount on every other map.
  if (map % 1000 == 0 && map <= 9000) return false;
  if (map == 9151 || (map >= 9350 && map <= 9352) || (map >= 9801 && map <= 9825) || (map >= 9851 && map <= 9854))
    return false;
  return true;
}

bool Tgk_Role::MeetsItemRequirements(uint16_t itemId) const {
  const ItemRecord* r = RoleItemRecord(itemId);
  // An item without a record counts as having no requirements.
  if (r == nullptr) return true;
  if (r->RequiredRoleType() != 0 && r->RequiredRoleType() != Sex) return false;
  if (r->RequiredArt() != 0) {
    const int n = std::min<int>(MartialArtCount, 50);
    for (int i = 0; i < n; ++i)
      if (MartialArts[i].ArtId == r->RequiredArt()) {
        if (MartialArts[i].Level < r->RequiredArtLevel()) return false;
        break;
      }
  }
  const int32_t code = r->RequirementCode();
  if (code < 0) throw RangeError("item requirement code out of range");
  if (code == 0) return true;
  // The last digit is the kind and the two before it the skill index: 132 means kind 2, skill 13.
  // Kind 1 compares the skill's Level, kind 2 its Exp.
  const int32_t kind = code % 10;
  const int32_t skill = (code / 10) % 100;
  // Keeps the index within the 15 basic skills, and throws even for kinds that would not use it.
  if (skill > 14) throw RangeError("item requirement skill out of range");
  if (kind != 1 && kind != 2) return true;
  if (kind == 1) return BasicSkills[skill].Level >= r->RequiredAmount();
  return BasicSkills[skill].Exp >= r->RequiredAmount();
}

void Tgk_Role::BeginHealing() {
  const auto prepared = [this](uint16_t art) { return std::find(std::begin(PreparedArts), std::end(PreparedArts), art) != std::end(PreparedArts); };
  // Either of the two arts is enough, but it must be among the prepared ones, not merely learned.
  if (!prepared(1906) && !prepared(1322)) {
    const auto name = [](int32_t art) { return KFData != nullptr ? KFData->GetKFName(art, 0) : std::string(); };
    LogNotice(("需装备" + name(1906) + "或者" + name(1322)).c_str());
    return;
  }
  if (Spirit == 0) return LogNotice("神不足");
  if (Essence == 0) return LogNotice("精不足");
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(6);
  GameCursor->ArmClickAction([](uint8_t, uint8_t) { OnHealTargetChosen(); });
}

void Tgk_Role::OnHealTargetChosen() {
  // The pressed object may be null or something other than a character; the cast gives null in
  // both cases and nothing is sent.
  const auto* man = dynamic_cast<const Tgk_Man*>(PressedObject());
  if (man == nullptr || man->Id == -1 || GameSender == nullptr) return;
  GameSender->SendUseInnerForce(9, man->Id);
}
