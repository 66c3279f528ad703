/*
 * Applies event NPC messages to two kinds of state: what the client remembers (placements and
 * flags in PlayerRoster, garden and roaming values in ControlBar) and the NPC objects of the map
 * the player is on. DispatchEventNpcMessage takes the first byte as the code and hands a reader
 * placed behind it to one handler. The placement, flag, garden and roaming handlers store the
 * remembered part for whichever map is named, but touch an NPC only when that map is the own one.
 * The other two handlers start a group fight or write a notice.
 */
#include "features/events/event_npc_messages.h"

#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/events/event_npc_spots.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/event_npc_spot_table.h"
#include "res/npc_table.h"
#include "stage/message_reader.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr uint8_t kPlaceNpcs = 18;
constexpr uint8_t kHideFlagged = 19;
constexpr uint8_t kShowFlagged = 20;
constexpr uint8_t kGardenValues = 21;
constexpr uint8_t kGroupFight = 22;
constexpr uint8_t kAppearedNotice = 90;
constexpr uint8_t kRoamingSpot = 92;

// The own character's map wins; the scene's map stands in while there is no own character. With
// neither the result is 0, which matches no flagged kind, garden or roaming spot.
int32_t EventOwnMap() {
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) return MapCharacters->OwnMan->MapNumber;
  return GameScene != nullptr ? GameScene->MapNumber : 0;
}

Tgk_NPC* FirstNpcOfKind(int32_t kind) {
  if (NpcList == nullptr) return nullptr;
  return NpcList->At(NpcList->IndexOfKind(kind, -1));
}

// The placement entry of a kind: 59000..59004 -> 0..4, 59011..59024 ->
// 5..18, any other kind entry 0.
size_t PlacementEntry(int32_t kind) {
  // The second offset closes the gap left by the flagged kinds 59005..59010: 59004 gives 4 and
  // 59011 gives 59011 - 59006 = 5.
  if (kind >= 59000 && kind <= 59004) return static_cast<size_t>(kind - 59000);
  if (kind >= 59011 && kind <= 59024) return static_cast<size_t>(kind - 59006);
  return 0;
}

void PlaceNpcs(MessageReader& r) {
  while (!r.AtEnd()) {
    // All fields are read before any test, so a skipped record still leaves the reader at the
    // start of the next one.
    const int32_t kind = r.I32();
    const uint16_t x = r.U16();
    const uint16_t y = r.U16();
    const uint8_t action = r.U8();
    if (action == 2 && PlayerRoster != nullptr) {
      // Cleared before the spot look-up: an unknown spot still clears it.
      for (auto& p : PlayerRoster->EventNpcPlacement)
        if (p.NpcId == static_cast<uint16_t>(kind) && p.X == x && p.Y == y) p = {};
    }
    // The record carries no map; it comes from the spot found for the position.
    const EventNpcSpot* spot = EventNpcSpotAt(FindEventNpcSpot(x, y));
    if (spot == nullptr) continue;
    if (action == 1 && PlayerRoster != nullptr)
      PlayerRoster->EventNpcPlacement[PlacementEntry(kind)] = {static_cast<uint16_t>(kind), spot->Map, x, y};
    // Stays below the storing of the placement, so a placement on another map is remembered too.
    if (spot->Map != EventOwnMap()) continue;
    Tgk_NPC* npc = FirstNpcOfKind(kind);
    if (npc == nullptr) continue;
    npc->X = npc->HomeX = x;
    npc->Y = npc->HomeY = y;
    if (action == 1) npc->SetShown(1);
    if (action == 2) npc->SetShown(0);
  }
}

// The map of each flagged kind 59005..59010.
int32_t FlaggedKindMap(int32_t kind) {
  static constexpr int32_t kMaps[6] = {4000, 5000, 6000, 7000, 8000, 9151};
  // The index is unchecked: callers must pass 59005..59010 only, as SetFlagged does.
  return kMaps[kind - 59005];
}

void SetFlagged(MessageReader& r, uint8_t shown) {
  while (!r.AtEnd()) {
    const int32_t kind = r.I32();
    if (kind < 59005 || kind > 59010) continue;
    // 59005 sets flag 1 and 59010 flag 6; entry 0 is not written here.
    if (PlayerRoster != nullptr) PlayerRoster->EventNpcShownFlags[static_cast<size_t>(kind - 59004)] = shown;
    if (EventOwnMap() != FlaggedKindMap(kind)) continue;
    if (Tgk_NPC* npc = FirstNpcOfKind(kind)) npc->SetShown(shown);
  }
}

void SetGardenValues(MessageReader& r) {
  // Spots the message does not list therefore end at 0.
  if (ControlBar != nullptr) ControlBar->GardenSpotValues.fill(0);
  const bool onGarden = EventOwnMap() == kGardenMap;
  if (onGarden && NpcList != nullptr) {
    for (int32_t i = 0; i < NpcList->Count; ++i) {
      Tgk_NPC* n = NpcList->At(i);
      if (n->NpcId >= 56660 && n->NpcId <= 56665) n->SetShown(0);
    }
  }
  while (!r.AtEnd()) {
    const uint8_t spot = r.U8();
    const uint16_t value = r.U16();
    if (spot < 1 || spot > 24) continue;
    if (ControlBar != nullptr) ControlBar->GardenSpotValues[spot] = value;
    if (!onGarden || NpcList == nullptr) continue;
    const GardenSpot& g = GardenSpotTable[spot - 1];
    for (int32_t i = 0; i < NpcList->Count; ++i) {
      Tgk_NPC* n = NpcList->At(i);
      // The NPC is matched by its exact position, not its kind. Being listed is enough to show it;
      // the value is not tested.
      if (n->X == g.X && n->Y == g.Y) {
        n->SetShown(1);
        break;
      }
    }
  }
}

void GroupFight(MessageReader& r) {
  const uint8_t b = r.U8();
  if (b < 1 || b > 24 || GameSender == nullptr) return;
  // Four spots share a kind: 1..4 give 12021, 5 gives 12022 and 24 gives 12026.
  const int32_t kind = 12021 + (b - 1) / 4;
  GameSender->SendAttack(0, 1, 1, 0, 3, 0, 0, kind, static_cast<int32_t>(RandomBelow(99999)), 0, 0);
}

void RoamingSpot(MessageReader& r) {
  const uint8_t spot = r.U8();
  if (ControlBar != nullptr) ControlBar->RoamingNpcMap = 0;
  const int32_t own = EventOwnMap();
  bool ownIsSpotMap = false;
  for (const RoamingNpcSpot& s : RoamingNpcSpotTable) ownIsSpotMap = ownIsSpotMap || s.Map == own;
  Tgk_NPC* npc = FirstNpcOfKind(kRoamingNpcKind);
  // Hidden before the new spot is looked at, so an NPC that moved to another map, or to none,
  // disappears here.
  if (ownIsSpotMap && npc != nullptr) npc->SetShown(0);
  if (spot > 24) return;
  if (spot == 0) return;
  const RoamingNpcSpot& s = RoamingNpcSpotTable[spot - 1];
  if (s.Map == own && npc != nullptr) {
    npc->X = npc->HomeX = s.X;
    npc->Y = npc->HomeY = s.Y;
    npc->SetShown(1);
  }
  if (ControlBar != nullptr) ControlBar->RoamingNpcMap = s.Map;
}

std::string MainMapName(int32_t map) {
  const bool main = (map >= 1000 && map <= 9000 && map % 1000 == 0) || map == 9151 || (map >= 9350 && map <= 9352);
  return main ? Tgk_SceneCtrl::MapName(map) : std::string();
}

void AppearedNotice(MessageReader& r) {
  const uint16_t id = r.U16();
  const uint16_t map = r.U16();
  const uint16_t x = r.U16();
  const uint16_t y = r.U16();
  const std::string name = NpcTable[FindNpcIndex(id)].Name();
  if (MessageLog == nullptr) return;
  MessageLog->ShowNotice(EventNpcNotice(name, map, x, y), 0);
  // Game masters also get the raw map and position, without the world offsets that EventNpcNotice
  // adds.
  if (GameMasterMode != 0)
    MessageLog->ShowNotice("** " + std::to_string(map) + "-" + std::to_string(x) + "-" + std::to_string(y) + "**", 1);
}

}  // namespace

std::string EventNpcNotice(const std::string& npcName, int32_t map, int32_t x, int32_t y) {
  // The three big maps are drawn as parts of one world: their positions are
  // given from their own corner.
  if (map == 2000 || map == 4000) x += 12800;
  // Map 4000 gets both shifts: (100, 50) is shown as 12900,9650.
  if (map == 5000) x += 25600;
  if (map == 3000 || map == 4000) y += 9600;
  return npcName + " " + "出现在" + MainMapName(map) + std::to_string(x) + "," + std::to_string(y);
}

bool DispatchEventNpcMessage(const std::string& payload) {
  if (payload.empty()) return false;
  MessageReader r(payload, 1);
  switch (static_cast<uint8_t>(payload[0])) {
    case kPlaceNpcs: PlaceNpcs(r); return true;
    case kHideFlagged: SetFlagged(r, 0); return true;
    case kShowFlagged: SetFlagged(r, 1); return true;
    case kGardenValues: SetGardenValues(r); return true;
    case kGroupFight: GroupFight(r); return true;
    case kAppearedNotice: AppearedNotice(r); return true;
    case kRoamingSpot: RoamingSpot(r); return true;
    default: return false;
  }
}
