// Where the own character may go and what it may use there: the equipment
// rules of entering a map, the place checks of place-bound and travel items,
// and the remembered place with its teleport destinations.
#include <algorithm>
#include <span>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_item_lists.h"
#include "chars/role/role_place_lists.h"
#include "features/orgs/gk_factionmanager.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Only a notice hangs on this bound: 385 items stay quiet, 386 bring the warning, and the weapon
// request goes out either way.
constexpr int32_t kItemsTooManyForWeapons = 385;

// Pairs a faction id with the one map on which entering asks for that faction's weapon.
struct FactionHome {
  int32_t Faction;
  int32_t Map;
};
// Each map here must lie within 1706..1721, because ApplyMapEntryRules compares the home map only
// inside that band.
constexpr FactionHome kFactionHomes[] = {{10, 1710}, {15, 1713}, {19, 1714}, {23, 1715}, {32, 1718}, {36, 1720}};

// Entering one of these with a faction weapon on page 1 sends request 10. Only factions listed in
// kFactionHomes get as far as this list.
constexpr int32_t kWeaponReturnMaps[] = {2100, 2201, 2401, 3100, 4000, 5100, 5101};

// Answers 0 while no scene exists, a number that none of the map entry rules matches.
int32_t PlaceMapNumber() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// Null when the manager is missing or holds no own character, so callers test the result before
// use.
const Tgk_Man* OwnMapCharacter() {
  return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
}

// Always false, so a check can log its reason and refuse in one return statement.
bool PlaceRefused(const char* text) {
  LogNotice(text);
  return false;
}

}  // namespace

// ---- entering a map ----------------------------------------------------------------------------

bool Tgk_Role::HoldsFactionWeaponOnPage1() const {
  // Only the first kFactionWeaponCount ids of the equipment table count as weapons, so the order
  // of that table matters. The state of an entry is not looked at.
  const InventoryPage& page = Pages[0];
  const std::span<const uint16_t> weapons(role_lists::kFactionEquipment, role_lists::kFactionWeaponCount);
  const int32_t n = std::clamp(page.Length, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i)
    if (std::ranges::find(weapons, page.Entries[i].ItemId) != weapons.end()) return true;
  return false;
}

// Sub code 9 is sent when page 1 lacks a faction weapon, 10 when it holds one. The faction travels
// as a 16-bit value.
void Tgk_Role::SendFactionWeaponRequest(uint8_t subCode, int32_t faction) {
  if (GameSender == nullptr) return;
  GameSender->SendContestCommand(subCode, Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(faction)));
}

// Works in two steps: banned gear comes off first, whatever the faction, then the faction decides
// whether a weapon request is sent. Map 1744 can trigger both.
void Tgk_Role::ApplyMapEntryRules() {
  const int32_t map = PlaceMapNumber();
  if (map == 64 || map == 1744) {
    int32_t taken = 0;
    for (int slot = 1; slot <= 9; ++slot) {
      // The id is kept from before Unequip, and a piece counts as taken only if the slot no longer
      // holds it. A slot that Unequip left unchanged thus brings no notice.
      const uint16_t id = WornSlots[slot - 1].ItemId;
      if (id == 0 || !IsTournamentBannedItem(id)) continue;
      Unequip(slot);
      if (WornSlots[slot - 1].ItemId != id) ++taken;
    }
    if (taken > 0) LogNotice("进入武林大会会场，卸下总坛装备");
  }
  const int32_t f = GetFactionId();
  const auto tooMany = [this] {
    if (ItemCount > kItemsTooManyForWeapons) LogNotice("身上物品太多，门派装备可能放不下");
  };
  // Ids above 100 have no entry in kFactionHomes, so maps 1744 and 2000 are the only ones where
  // they send a request.
  if (f > 100 && (map == 1744 || map == 2000)) {
    if (map == 1744) {
      // The last switch belongs to the player-made factions (id 101).
      if (FactionTable == nullptr) return;
      const Tgk_FactionManager::FactionSwitch& entry = FactionTable->FactionSwitches.back();
      if (entry.FactionId <= 100 || !entry.On) return;
      tooMany();
      if (!HoldsFactionWeaponOnPage1()) SendFactionWeaponRequest(9, f);
    } else if (HoldsFactionWeaponOnPage1()) {
      SendFactionWeaponRequest(10, f);
    }
    return;
  }
  // Factions without a home entry stop here and never send a request.
  const auto* home = std::ranges::find_if(kFactionHomes, [f](const FactionHome& h) { return h.Faction == f; });
  if (home == std::end(kFactionHomes)) return;
  // Inside this band only the faction's own home acts: faction 10 asks on map 1710 and does
  // nothing on 1713.
  if (map >= 1706 && map <= 1721) {
    if (home->Map != map) return;
    // Only a switch that is found and off blocks the request. A missing table or a faction without
    // a switch lets it through, unlike the branch for ids above 100, which needs the table.
    if (FactionTable != nullptr)
      if (const auto* s = FactionTable->SwitchOf(f); s != nullptr && s->FactionId <= 100 && !s->On) return;
    tooMany();
    if (!HoldsFactionWeaponOnPage1()) SendFactionWeaponRequest(9, f);
    return;
  }
  if (std::ranges::find(kWeaponReturnMaps, map) != std::end(kWeaponReturnMaps) && HoldsFactionWeaponOnPage1())
    SendFactionWeaponRequest(10, f);
}

// ---- place-bound and travel items --------------------------------------------------------------

bool Tgk_Role::CanUseItemHere() const {
  // An allow list: a map outside these ranges refuses the item. The checks run in order and the
  // first refusal returns, so the player reads one reason at a time.
  if (!InIdRanges(role_lists::kItemUseMaps, static_cast<uint32_t>(PlaceMapNumber())))
    return PlaceRefused("此场景无法使用此物品");
  if (OnCartId > 0) return PlaceRefused("坐马车时无法使用此物品");
  if (AboardShip > 0) return PlaceRefused("坐船时无法使用此物品");
  const Tgk_Man* own = OwnMapCharacter();
  // Both tests apply to grouped characters only; the leader passes the first and must then be out
  // of a fight.
  if (own != nullptr && own->Group != nullptr) {
    if (own->GroupLeader == 0) return PlaceRefused("队员无法使用此物品");
    if (CurrentFight != nullptr) return PlaceRefused("战斗中无法使用此物品");
  }
  return true;
}

// Starts from a list of refused maps, where CanUseItemHere starts from a list of allowed ones. An
// unlisted map therefore passes this first test.
bool Tgk_Role::CanUseTravelItemHere() const {
  const int32_t map = PlaceMapNumber();
  if (InIdRanges(role_lists::kTravelRefusedMaps, static_cast<uint32_t>(map))) return PlaceRefused("此场景无法使用此物品");
  // This refusal logs no notice here, unlike the others in this method.
  if (GameScene != nullptr && GameScene->CommandForbiddenHere(4) != 0) return false;
  if (HasEscortCargo()) return PlaceRefused("运镖时无法使用此物品");
  if (OnCartId != 0) return PlaceRefused("坐马车时无法使用此物品");
  if (AboardShip > 0) return PlaceRefused("坐船时无法使用此物品");
  const Tgk_Man* own = OwnMapCharacter();
  // The two branches exclude each other: a party member is tested for leadership only, anyone else
  // for a fight and a horse.
  if (own != nullptr && own->PartyId != 0) {
    if (own->PartyLeader == 0) return PlaceRefused("队员无法使用此物品");
  } else {
    if (CurrentFight != nullptr) return PlaceRefused("战斗中无法使用此物品");
    if (own != nullptr && own->Horse != nullptr) return PlaceRefused("带马时无法使用此物品");
  }
  // One entry of escort goods on any page refuses the item, whatever the state of that entry. This
  // comes on top of the HasEscortCargo test above.
  for (const InventoryPage& page : Pages) {
    const int32_t n = std::clamp(page.Length, 0, InventoryPage::Capacity);
    for (int32_t i = 0; i < n; ++i)
      if (InIdRanges(role_lists::kEscortGoods, page.Entries[i].ItemId)) return PlaceRefused("运镖时无法使用此物品");
  }
  return true;
}

// ---- remembered place and destinations ---------------------------------------------------------

bool Tgk_Role::CanRememberPlace(int32_t map) {
  // The bounds come before the cast, since a negative number such as -1 would turn into 4294967295
  // as unsigned.
  return map >= 0 && map <= 0xFFFF && InIdRanges(role_lists::kRememberablePlaceMaps, static_cast<uint32_t>(map));
}

// Numbers start at 1 so that 0 can mean not found: the third name gives 3. Of equal names the
// first one wins.
uint8_t Tgk_Role::DestinationNumber(const std::string& name) {
  for (size_t i = 0; i < TravelDestinationNames.size(); ++i)
    if (TravelDestinationNames[i] == name) return static_cast<uint8_t>(i + 1);
  return 0;
}

// The destination is stored in TravelDestination before the command goes out, because the
// command's own arguments carry only the list kind. Cancelling leaves the earlier destination as
// it was.
void Tgk_Role::DestinationChosen(bool ok, const std::string& text, uint8_t listKind) {
  if (!ok) return;
  TravelDestination = DestinationNumber(text);
  if (TravelDestination == 0) {
    LogNotice("您无法传送到此处");
    return;
  }
  // Nothing is sent unless the own character is currently listed among the map's characters.
  if (MapCharacters == nullptr || MapCharacters->IndexOfId(Id) < 0 || GameSender == nullptr) return;
  GameSender->SendTeleportCommand(34, listKind);
}

// A static callback, so the role arrives as the untyped context pointer. List kind 1 marks this
// list; the device list passes 3 and the remembered place 2.
void Tgk_Role::OnArtDestinationChosen(void* context, bool ok, const std::string& text) {
  if (context != nullptr) static_cast<Tgk_Role*>(context)->DestinationChosen(ok, text, 1);
}

void Tgk_Role::OnDeviceDestinationChosen(void* context, bool ok, const std::string& text) {
  if (context != nullptr) static_cast<Tgk_Role*>(context)->DestinationChosen(ok, text, 3);
}

// The tag tells which question was confirmed: 1 sends command 31, 2 sends command 34 with list
// kind 2, and other tags send nothing. Cancelling also drops the pending memory point, while
// confirming leaves it set.
void Tgk_Role::OnPlaceMemoryConfirmed(void* context, bool ok, int32_t tag) {
  auto* role = static_cast<Tgk_Role*>(context);
  if (role == nullptr) return;
  if (!ok) {
    role->PendingMemoryPoint = 0;
    return;
  }
  if (GameSender == nullptr) return;
  if (tag == 1) GameSender->SendTeleportCommand(31, 0);
  if (tag == 2) GameSender->SendTeleportCommand(34, 2);
}
