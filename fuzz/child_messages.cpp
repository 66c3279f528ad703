// Arbitrary bytes as the family message's child lists and records (the
// first byte picks sub-code 65, 68, 73, 82, 83 or 101, the own child's item
// lists and answers 69..75, 92, 93, 98, the children list 67 with the visits
// 84 into the child view, or the put-on and take-off answers into an open
// equipment page; the rest is the payload after the sub-code and count) on a
// map with the own character and two parents: whole records only, names
// clamped, nothing read past the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "features/family/child_route.h"
#include "features/family/family_windows.h"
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
  switch (data[0] % 10) {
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
    case 6: {
      std::string own(TMir_ChildManager::OwnChildRecordSize, '\0');
      own[11] = static_cast<char>(0x81);  // the own child: 1 + 30,000,000
      own[12] = static_cast<char>(0xC3);
      own[13] = static_cast<char>(0xC9);
      own[14] = static_cast<char>(0x01);
      own.replace(144, std::min<size_t>(payload.size(), 308 * 5), payload.substr(0, 308 * 5));
      children.LoadOwnChild(own);
      children.AddCarriedList(payload);
      children.RemoveCarriedList(payload);
      children.PackCarried();
      children.FeedInnerForce(27, 0, 100000);
      break;
    }
    case 7:
      // Answers of 11 bytes: id, item, key, extra, slot.
      for (size_t at = 0; at + 11 <= payload.size(); at += 11) {
        const auto u16 = [&](size_t k) {
          return static_cast<uint16_t>(static_cast<uint8_t>(payload[at + k]) | static_cast<uint8_t>(payload[at + k + 1]) << 8);
        };
        const int32_t id = 30000000 + static_cast<uint8_t>(payload[at]) % 3;
        const auto extra = static_cast<uint8_t>(payload[at + 8]);
        const auto slot = static_cast<uint8_t>(payload[at + 9]);
        children.AddCarriedItem(u16(4), u16(6), extra);
        children.MarkCarried(u16(4), u16(6), extra, static_cast<uint8_t>(payload[at + 10]));
        if (payload[at + 1] & 1)
          children.PutOnOwn(id, u16(4), u16(6), extra, slot);
        else
          children.TakeOffOwn(id, u16(4), u16(6), extra, slot);
        children.SetWorn(id, u16(4), u16(6), extra, slot);
        children.RemoveCarriedItem(payload[at + 2] % 4, u16(4), u16(6), extra);
        children.SetCarriedExtra(u16(4), u16(6), extra, static_cast<uint8_t>(payload[at + 3]));
      }
      break;
    case 8: {
      // The children list (mode by the second byte) and the visits, then
      // the scene for a while.
      const size_t split = payload.empty() ? 0 : static_cast<uint8_t>(payload[0]) % (payload.size() + 1);
      OpenChildView(data[0] & 0x10 ? 2 : 1, payload.substr(0, split));
      if (ChildViewWindow) {
        ChildViewWindow->ShowVisits(payload.substr(split));
        for (uint32_t t = 0; t < 200; ++t) ChildViewWindow->Animate(200000 + t * 97);
        ChildViewWindow->Next();
        ChildViewWindow->Previous();
      }
      CloseFamilyWindows();
      break;
    }
    case 9: {
      std::string own(TMir_ChildManager::OwnChildRecordSize, '\0');
      own[11] = static_cast<char>(0x81);
      own[12] = static_cast<char>(0xC3);
      own[13] = static_cast<char>(0xC9);
      own[14] = static_cast<char>(0x01);
      children.LoadOwnChild(own);
      OpenChildMenu(3);
      for (size_t at = 0; at + 6 <= payload.size() && ChildMenuWindow; at += 6) {
        const auto u16 = [&](size_t k) {
          return static_cast<uint16_t>(static_cast<uint8_t>(payload[at + k]) | static_cast<uint8_t>(payload[at + k + 1]) << 8);
        };
        const auto slot = static_cast<int32_t>(static_cast<int8_t>(payload[at + 5]));
        if (payload[at] & 1)
          ChildMenuWindow->ChildEquipped(u16(1), u16(3), slot, static_cast<uint8_t>(payload[at]));
        else
          ChildMenuWindow->ChildUnequipped(slot);
      }
      CloseFamilyWindows();
      break;
    }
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
