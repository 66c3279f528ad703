// What the NPC services of the map events read and open that their own
// subsystems do not hold yet: a few role and feature values, and one seam
// through which a service opens a feature window. Each value moves to its
// owner when that owner is built; the seam is then replaced by the window's
// own call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct NpcServiceState {
  // Values whose owners come later. The own role's marriage value, reading
  // level, reputation and special-skill points are read from the role, the
  // headquarters war flag and the remembered item from the command bar;
  // the own organisation rank is the organisation table's GetOwnRank.
  // The selected internal art and the four basic skill levels the meridian
  // service tests (which four skills the text leaves open).
  uint16_t InternalArt = 0;
  int32_t BasicLevels[4]{};
  int32_t RoleLevel = 0;
  // Any of the own character's power slots 2..6 is set.
  uint8_t PowerSlotsSet = 0;
  // The most mercenaries the own role may have is reached.
  uint8_t MercenariesFull = 0;
  // The pet: an owned pet exists; the following pet is out (or training);
  // its bags hold items.
  uint8_t PetOwned = 0;
  uint8_t PetOut = 0;
  uint8_t PetBagsHold = 0;
  uint8_t PetSlotsFull = 0;
  // The ship panel's request flag (the rain of effect 61 is the ship
  // manager's RainFlag, the ghost ship its own hull kind 7).
  uint8_t ShipPanelRequest = 0;
  // Inside the casino lobby; a dock menu open; the NPC talk window open.
  uint8_t InCasino = 0;
  uint8_t NpcTalkOpen = 0;
  // The battle screen's headquarters-siege state.
  uint8_t HqSiegeState = 0;
  // The request the control bar prepared on the last click on an NPC of
  // kinds 55001..55004 (empty: none).
  std::string PreparedNpcRequest;
  // The cultivated (4) and ancient (20) weapon records: item id and key.
  struct WeaponRecord {
    uint16_t Item = 0;
    uint16_t Key = 0;
  };
  WeaponRecord Cultivated[4]{};
  WeaponRecord Ancient[20]{};
  // The two guardian-god records: value and set flag.
  int32_t GuardianValue[2]{};
  uint8_t GuardianSet[2]{};
  // The own formation's member count (leader included) when it leads one.
  int32_t FormationSize = 0;
  // The own total money (bank and carried) for the 64-bit tests.
  int64_t TotalMoney = 0;
};

extern NpcServiceState ServiceState;

// Opens a feature window of another subsystem by its class name, with up to
// two values (mode, kind, list group). Null: nothing opens.
extern std::function<void(const std::string& window, int32_t a, int32_t b)> OpenServiceWindow;
// The windows of that seam that are built (the top-ten board menu, the
// password confirmation, the item mall, the organisation resource store);
// false for any other name.
bool OpenWorldServiceWindow(const std::string& window, int32_t a, int32_t b);

// The street door of a home map (the home handler's rule): the street map,
// the door point and facing; false when the map is no home.
extern std::function<bool(int32_t homeMap, int32_t& map, int32_t& x, int32_t& y, uint8_t& dir)> HouseDoorOf;
