// When an NPC shows: rules by NPC id, map and game time, rules that follow
// the server's event and contest state, and the stake places of the
// training ground.
#include <algorithm>

#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "features/events/event_npc_spots.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"

namespace {

// Decides when NPCs are shown, along two paths. ApplyVisibilityRules works Shown out afresh from
// id, map, hour, quarter and event state, and ApplyLinkedRules may also move an event NPC to its
// recorded place. OnHourChanged and OnQuarterChanged instead touch only NPCs with a time rule, and
// restart or halt them as they appear or vanish. The time rules are written out in both paths, so
// a new one has to be added to each.
bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

bool IsNightNpc(uint16_t id) {
  return InRange(id, 39001, 39008) || InRange(id, 39010, 39019) || id == 39029 || id == 39030;
}

// Slots are meaningful only together with their map, while the four ids count on every map.
bool IsWindowNpc(int32_t map, const Tgk_NPC& n) {
  return (map == 2402 && (n.ObjectIndex == 16 || n.ObjectIndex == 17 || n.ObjectIndex == 21)) ||
         (map == 4000 && n.ObjectIndex == 124) || n.NpcId == 13009 || n.NpcId == 15013 || n.NpcId == 22026 ||
         n.NpcId == 30024;
}

bool IsTrackedMap(int32_t map) {
  switch (map) {
    case 1000: case 2000: case 3000: case 4000: case 5000: case 6000: case 7000: case 8000: case 9000: case 9151:
      return true;
    default:
      return map >= 9350 && map <= 9352;
  }
}

// Places the NPC by its tracked record; false when the record does not name
// it on this map.
bool PlaceByRecord(Tgk_NPC& n, const Tgk_PlayerManager::TrackedNpc* record, int32_t map) {
  // The record must match both the id and the map; otherwise the NPC is left untouched. Home moves
  // along with the position, or the next stroll would lead back around the old place.
  if (record == nullptr || record->NpcId != n.NpcId || record->Map != map) return false;
  n.X = n.HomeX = record->X;
  n.Y = n.HomeY = record->Y;
  n.Shown = 1;
  return true;
}

// Without a command bar the flag reads as 0, which hides the NPC.
uint8_t CommandEventFlag(size_t k) { return CommandBar != nullptr ? CommandBar->NpcSwitch[k] : 0; }

}  // namespace

bool Tgk_NPC::HourInWindow(int32_t hour) const {
  // Both ends belong to the window: 3 to 5 holds hours 3, 4 and 5. When the first is greater the
  // window wraps, so 10 to 2 holds 10, 11, 0, 1 and 2 but not 5.
  const int32_t first = Looks1[3], last = Looks2[3];
  if (first <= last) {
    if (first == last) return true;
    return hour >= first && hour <= last;
  }
  return hour >= first || hour <= last;
}

void Tgk_NPC::ApplyHiddenKinds() {
  if (npcworld::OwnMap() == 8000 && (NpcId == 39003 || NpcId == 39007)) Shown = 0;
}

void Tgk_NPC::AssignStakeSlot() {
  if (npcworld::OwnMap() != 2885 || NpcId < 56660 || NpcId > 56665) return;
  for (size_t i = 0; i < 24; ++i) {
    // The match is exact, so this has to run while the NPC stands on its placed point. Slots are
    // stored as i + 1, which leaves 0 to mean no stake; without a match StakeSlot keeps its value.
    if (GardenSpotTable[i].X == X && GardenSpotTable[i].Y == Y) {
      StakeSlot = static_cast<uint8_t>(i + 1);
      return;
    }
  }
}

// A result of true tells the caller to hide the NPC. False leaves Shown as it stands, whether set
// here or before the call, so an id without a rule passes through unchanged.
bool Tgk_NPC::ApplyLinkedRules(uint16_t id) {
  const int32_t map = npcworld::OwnMap();
  const Tgk_ControlForm* bar = ControlBar;
  if (id == 38708) return map == 2807;
  if (id == 38414) {
    Shown = CommandEventFlag(6);
    return Shown == 0;
  }
  if (InRange(id, 55001, 55004) || InRange(id, 60028, 60063)) return true;
  if (InRange(id, 56660, 56665)) {
    if (bar != nullptr && StakeSlot >= 1 && StakeSlot <= 24 && bar->GardenSpotValues[StakeSlot] != 0) {
      Shown = 1;
      return false;
    }
    return true;
  }
  if (InRange(id, 59000, 59004) || InRange(id, 59011, 59024)) {
    if (!IsTrackedMap(map) || PlayerRoster == nullptr) return true;
    // The two id ranges share one table without a gap: 59000 to 59004 use entries 0 to 4, and
    // 59011 to 59024 use 5 to 18. The ids between them go by the shown flags further down.
    const size_t k = static_cast<size_t>(id <= 59004 ? id - 59000 : id - 59006);
    return !PlaceByRecord(*this, &PlayerRoster->EventNpcPlacement[k], map);
  }
  if (InRange(id, 60234, 60235)) {
    if (!IsTrackedMap(map) || PlayerRoster == nullptr) return true;
    return !PlaceByRecord(*this, &PlayerRoster->EventNpcSlots[static_cast<size_t>(id - 60234)], map);
  }
  if (InRange(id, 59005, 59010)) {
    // Flags are counted from 1 here: 59005 reads flag 1 and 59010 reads flag 6.
    Shown = PlayerRoster != nullptr ? PlayerRoster->EventNpcShownFlags[static_cast<size_t>(id - 59004)] : 0;
    return Shown == 0;
  }
  if (id == 60007) {
    // During the camp contest every copy may show. Outside it only the copies with these four home
    // points are hidden, so changing a home point in the map data also changes this rule.
    if (bar != nullptr && bar->CampContestOn != 0) return false;
    return (map == 1300 && HomeX == 320 && HomeY == 400) || (map == 2800 && HomeX == 540 && HomeY == 1420) ||
           (map == 3300 && HomeX == 1000 && HomeY == 480) || (map == 8100 && HomeX == 920 && HomeY == 400);
  }
  if (id == 60375) {
    // The NPC shows on one map at a time, and only if that map has an entry in the spot table. Its
    // home is moved with it so that later walks start from the new spot.
    if (bar == nullptr || bar->RoamingNpcMap != map) return true;
    const auto* place = std::find_if(RoamingNpcSpotTable.begin(), RoamingNpcSpotTable.end(),
                                     [map](const RoamingNpcSpot& p) { return p.Map == map; });
    if (place == RoamingNpcSpotTable.end()) return true;
    X = HomeX = place->X;
    Y = HomeY = place->Y;
    Shown = 1;
    return false;
  }
  if (id == 60862) {
    if (bar == nullptr || bar->CampContestOn == 0) return true;
    if (map == 3300 && bar->OwnCamp == 1) Shown = 1;
    return false;
  }
  static constexpr uint16_t kFlagged[5] = {60913, 60916, 60935, 60967, 60983};
  for (size_t k = 0; k < 5; ++k) {
    if (id != kFlagged[k]) continue;
    // The flags are offset by one: 60913 reads switch 1 and 60983 reads switch 5. Switch 6 serves
    // id 38414 above.
    Shown = CommandEventFlag(k + 1);
    return Shown == 0;
  }
  return false;
}

void Tgk_NPC::ApplyVisibilityRules() {
  // Order matters below. Rules that assign Shown and return replace what the earlier ones decided,
  // while rules that only clear it keep an earlier hide.
  Shown = 1;
  const int32_t map = npcworld::OwnMap();
  const int32_t hour = npcworld::Hour(), quarter = npcworld::Quarter();
  if (NpcList != nullptr && NpcList->HideSeries41 == 1 && NpcId / 1000 == 41) Shown = 0;
  if (ApplyLinkedRules(NpcId)) Shown = 0;
  if ((map == 3000 || map == 5000 || map == 6000 || map == 8000) && NpcId == 56483) {
    Shown = hour == 0 || hour == 1;
    return;
  }
  if (map == 8000 && (NpcId == 39003 || NpcId == 39007)) Shown = 0;
  if ((map == 1304 || map == 3301 || map == 8101 || map == 10702) && NpcId == 39035) Shown = 0;
  if (map == 2801 && NpcId == 39003) Shown = 0;
  if (map == 2806 && NpcId >= 41269 && NpcId <= 41275) {
    static constexpr uint16_t kStageIndex[7] = {6, 9, 7, 10, 11, 12, 8};
    const int32_t stage = ControlBar != nullptr ? ControlBar->StatueStage : 0;
    // The stage range is tested first, so stage - 1 is a valid index. Stage 3, for example, shows
    // only NPC 41271, and only in slot 7.
    Shown = stage >= 1 && stage <= 7 && NpcId - 41269 == stage - 1 && ObjectIndex == kStageIndex[stage - 1];
    return;
  }
  if (map == 3313 && NpcId == 38536) {
    Shown = hour == 0 && quarter >= 1 && quarter <= 3;
    return;
  }
  if (map == 9113 && NpcId == 22085) {
    Shown = hour == 0 && quarter == 0;
    return;
  }
  if (map == 3324 && NpcId == 23005) {
    Shown = hour == 8 && quarter == 3;
    return;
  }
  if (map == 2822 && (ObjectIndex == 5 || ObjectIndex == 6)) {
    Shown = hour == 10 || hour == 11;
    return;
  }
  if (map == 5000 && ObjectIndex >= 141 && ObjectIndex <= 144) {
    Shown = hour == 0;
    return;
  }
  if ((map == 5000 && ObjectIndex == 145) || (map == 6000 && ObjectIndex == 144) ||
      (map == 3000 && ObjectIndex == 115)) {
    // Holds for hours 10, 11, 0 and 1, a span across the end of the twelve-hour count.
    Shown = hour < 2 || hour > 9;
    return;
  }
  if (map == 15 && NpcId == 26049) {
    Shown = hour == 8;
    return;
  }
  if (IsWindowNpc(map, *this)) {
    // Only clears the flag, so an NPC hidden by an earlier rule stays hidden inside its window.
    if (!HourInWindow(hour)) Shown = 0;
    return;
  }
  if (IsNightNpc(NpcId) && hour == 0) Shown = 0;
}

void Tgk_NPCManager::UpdateVisibility() {
  const int32_t kind = npcworld::SceneKind();
  // Kinds 6 and 8 keep whatever visibility their NPCs already have.
  if (kind == 6 || kind == 8) return;
  for (int32_t i = 0; i < Count; ++i) Slots[static_cast<size_t>(i)]->ApplyVisibilityRules();
}

void Tgk_NPCManager::OnHourChanged(int32_t h) {
  const int32_t map = npcworld::OwnMap();
  // Both calls set Shown directly, without the linked rules, and reset the clocks so that the NPC
  // does not resume an old walk.
  const auto showIf = [](Tgk_NPC& n, bool show) {
    if (show)
      n.ShowNow();
    else
      n.HideNow();
  };
  for (int32_t i = 0; i < Count; ++i) {
    Tgk_NPC& n = *Slots[static_cast<size_t>(i)];
    if (map == 2822 && (n.ObjectIndex == 5 || n.ObjectIndex == 6)) {
      showIf(n, h == 10 || h == 11);
    } else if (map == 5000 && n.ObjectIndex >= 141 && n.ObjectIndex <= 144) {
      showIf(n, h == 0);
    } else if ((map == 5000 && n.ObjectIndex == 145) || (map == 6000 && n.ObjectIndex == 144) ||
               (map == 3000 && n.ObjectIndex == 115)) {
      showIf(n, h < 2 || h > 9);
    } else if (map == 15 && n.NpcId == 26049) {
      showIf(n, h == 8);
    } else if (IsWindowNpc(map, n)) {
      // Only the edges of the window act; hours in between change nothing. The hiding hour is the
      // one after the last and wraps, so a window ending at 11 closes at 0. The first hour is
      // tested before it, so a 0 to 11 window shows at 0.
      const int32_t after = n.Looks2[3] + 1 > 11 ? 0 : n.Looks2[3] + 1;
      if (h == n.Looks1[3])
        n.ShowNow();
      else if (h == after)
        n.HideNow();
    } else if (IsNightNpc(n.NpcId)) {
      if (h == 0) {
        // SetShown is used in place of ShowNow and HideNow so that the hidden kinds apply: on map
        // 8000, 39003 and 39007 stay hidden when hour 1 brings the others back.
        n.SetShown(0);
        n.Halt();
      } else if (h == 1) {
        n.Restart();
        n.SetShown(1);
      }
    } else if (n.NpcId == 56483) {
      showIf(n, h == 0);
    }
  }
}

void Tgk_NPCManager::OnQuarterChanged() {
  const int32_t map = npcworld::OwnMap();
  const int32_t h = npcworld::Hour(), q = npcworld::Quarter();
  for (int32_t i = 0; i < Count; ++i) {
    Tgk_NPC& n = *Slots[static_cast<size_t>(i)];
    bool show = false;
    if (map == 3313 && n.NpcId == 38536)
      show = h == 0 && q >= 1 && q <= 3;
    else if (map == 3324 && n.NpcId == 23005)
      show = h == 8 && q == 3;
    else if ((map == 9113 && n.NpcId == 22085) || (map == 3501 && n.NpcId == 58021))
      show = h == 0 && q == 0;
    else
      continue;
    if (show)
      n.ShowNow();
    else
      n.HideNow();
  }
}
