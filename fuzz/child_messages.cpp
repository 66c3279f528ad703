// Arbitrary bytes as the family message's child lists and records (the
// first byte picks sub-code 65, 68, 73, 82, 83 or 101, the rest is the
// payload after the sub-code and count) on a map with the own character and
// two parents: whole records only, names clamped, nothing read past the end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/family/child_route.h"
#include "features/family/mir_childmanager.h"
#include "features/family/mir_kidmanager.h"
#include "res/frame_now.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Tgk_PlayerManager players;
  Tgk_ManManager roster;
  TMir_KidManager kids;
  TMir_ChildManager children;
  TChild_Route routes;
  PlayerRoster = &players;
  MapCharacters = &roster;
  KidInfoTable = &kids;
  ChildTable = &children;
  KidRoutes = &routes;
  roster.AddMan(1);
  roster.OwnMan = roster.GetByIndex(0);
  roster.AddMan(2);
  players.AddPlayer(2);
  FrameNow = 200000;
  const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0:
      if (payload.size() >= 4) children.SetChildName(30000002, payload.substr(4));
      break;
    case 1:
      children.LoadOwnChild(payload);
      break;
    case 2:
      children.SetWorkSkills(payload);
      break;
    case 3:
      children.LoadChildren(payload);
      break;
    case 4:
      kids.LoadTravellers(payload);
      if (payload.size() >= 6)
        kids.TravelTo(static_cast<int32_t>(static_cast<uint8_t>(payload[0])) + 30000000,
                      static_cast<uint16_t>(static_cast<uint8_t>(payload[4]) | static_cast<uint8_t>(payload[5]) << 8));
      break;
    default:
      kids.LoadTravellers(payload);
      kids.PlaceTravellersHere();
      kids.PlaceChildOf(2, -1);
      break;
  }
  for (int i = 0; i < 3; ++i) {
    FrameNow += 160000;
    children.Update(FrameNow);
  }
  KidRoutes = nullptr;
  ChildTable = nullptr;
  KidInfoTable = nullptr;
  MapCharacters = nullptr;
  PlayerRoster = nullptr;
  return 0;
}
