/*
 * Holds a map's creatures in a fixed row of slots filled from the front without gaps, so loops run
 * from 0 to Count - 1 and dereference each slot without a null test. LoadMap appends through Add
 * and does not empty the row first, so Clear has to come before it when the map changes. The frame
 * step, the reset and the release of chasers share one guarded loop. The two chase methods copy a
 * window of the map's blocked cells into a shared path finder and return one waypoint in map
 * pixels.
 */
#include "chars/gk_huntermanager.h"

#include <algorithm>
#include <exception>
#include <random>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npcmanager.h"
#include "features/arts/qel_highlevelskill.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "windows/gk_controlform.h"
#include "world/ground/gk_findpath.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/vrn_scenehandle.h"

Tgk_HunterManager* CreatureList = nullptr;

Tgk_HunterManager::Tgk_HunterManager() { Slots.resize(Capacity); }

Tgk_HunterManager::~Tgk_HunterManager() { Clear(); }

uint32_t Tgk_HunterManager::Roll(uint32_t below) {
  // Both ways below need a non-zero bound: the remainder would divide by zero, and below - 1 would
  // wrap to 4294967295.
  if (below == 0) return 0;
  // The remainder keeps the answer of a set Random within 0..below - 1 even when it ignores the
  // bound.
  if (Random) return Random(below) % below;
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<uint32_t>(0, below - 1)(generator);
}

bool Tgk_HunterManager::LureHolds() {
  const int32_t map = npcworld::OwnMap();
  if (map >= 10611 && map <= 10643) return true;
  return AdvancedSkillState != nullptr && AdvancedSkillState->MonsterLureOn != 0;
}

void Tgk_HunterManager::Clear() {
  for (int32_t i = 0; i < Count; ++i) Slots[static_cast<size_t>(i)].reset();
  Count = 0;
}

int32_t Tgk_HunterManager::Add(uint16_t creatureId, uint16_t objectIndex, uint16_t kind) {
  if (Count >= Capacity) return -1;
  auto h = std::make_unique<Tgk_Hunter>();
  h->CreatureId = creatureId;
  h->ObjectIndex = objectIndex;
  h->Kind = kind;
  h->IdleWait = 900 + static_cast<int32_t>(Roll(300));
  const NpcRecord& record = NpcTable[FindNpcIndex(kind)];
  h->Sprite = record.Figure();
  h->SectTitle = record.U8(82);
  h->Standing = static_cast<int16_t>(record.U16(83));
  h->DisplaySprite = h->Sprite;
  Slots[static_cast<size_t>(Count)] = std::move(h);
  // Count rises last, after the slot is filled, so an exception further up leaves the row as it
  // was. The old Count is returned: the new creature's slot.
  return Count++;
}

void Tgk_HunterManager::LoadMap() {
  const int32_t kind = npcworld::SceneKind();
  if (kind == 6 || kind == 8 || MapEvents == nullptr) return;
  // Entries give their place in cells: entry (10, 5) becomes pixel (480, 240) for kind 0 and (200,
  // 100) for kind 1.
  const int32_t scale = kind == 0 ? 48 : kind == 1 ? 20 : 0;
  // The smaller of the announced count and the entries present, so the index never passes the end
  // of the list.
  const int32_t n =
      std::min<int32_t>(MapEvents->CreatureCount, static_cast<int32_t>(MapEvents->CreatureEntries.size()));
  for (int32_t i = 0; i < n; ++i) {
    const EventCreatureEntry& e = MapEvents->CreatureEntries[static_cast<size_t>(i)];
    // The entry's position in the list becomes the creature id, which IndexOfId and SetState later
    // search by. A full row answers -1 and the entry is skipped.
    const int32_t slot = Add(static_cast<uint16_t>(i), e.Index, e.Id);
    if (slot < 0) continue;
    Tgk_Hunter& h = *Slots[static_cast<size_t>(slot)];
    h.Name = e.Name;
    h.X = h.StartX = h.HomeX = h.TargetX = e.X * scale;
    h.Y = h.StartY = h.HomeY = h.TargetY = e.Y * scale;
    h.Direction = e.Dir;
    h.Looks1 = e.Looks1;
    h.Looks2 = e.Looks2;
    h.ApplyHourWindow();
    // The integer division picks out sprites 41000..41999, which keep their look, as do kinds
    // 55001..55004. Others get one of 10664..10667 at random; Sprite itself stays unchanged.
    if (ControlBar != nullptr && ControlBar->IsEventCountMap() && !(h.Kind >= 55001 && h.Kind <= 55004) &&
        h.DisplaySprite / 1000 != 41)
      h.DisplaySprite = 10664 + static_cast<int32_t>(Roll(4));
  }
}

int32_t Tgk_HunterManager::IndexOfId(int32_t creatureId) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Slots[static_cast<size_t>(i)]->CreatureId == creatureId) return i;
  return -1;
}

void Tgk_HunterManager::SetState(int32_t creatureId, uint8_t code, int32_t characterId) {
  if (Tgk_Hunter* h = GetByIndex(IndexOfId(creatureId))) h->SetState(code, characterId);
}

namespace {

// Each creature's work is guarded: one failing creature leaves the others.
template <typename Work>
void EachGuarded(std::vector<std::unique_ptr<Tgk_Hunter>>& slots, int32_t count, Work work) {
  for (int32_t i = 0; i < count; ++i) {
    // The try sits inside the loop, so the walk goes on with the next slot. What the failed work
    // had already changed stays, and an exception not derived from std::exception still gets out.
    try {
      work(*slots[static_cast<size_t>(i)]);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

void Tgk_HunterManager::ResetAll() {
  EachGuarded(Slots, Count, [](Tgk_Hunter& h) { h.Reset(); });
}

void Tgk_HunterManager::UpdateAll() {
  const int32_t kind = npcworld::SceneKind();
  if (kind == 6 || kind == 8) return;
  EachGuarded(Slots, Count, [](Tgk_Hunter& h) { h.Update(); });
}

void Tgk_HunterManager::CollectForDrawing(int32_t vx, int32_t vy) {
  if (MapView == nullptr) return;
  const Tgk_MapCtrl::DrawBatch batch(MapView);
  for (int32_t i = 0; i < Count; ++i) {
    Tgk_Hunter& h = *Slots[static_cast<size_t>(i)];
    if (h.Active == 0 || !npcworld::InCollectRect(vx, vy, h.X, h.Y)) continue;
    MapView->AddToDrawList(&h, Tgk_MapCtrl::DrawCreature, 0, h.X, h.Y);
  }
}

void Tgk_HunterManager::ReleaseOthers(int32_t creatureId) {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  EachGuarded(Slots, Count, [creatureId, own](Tgk_Hunter& h) {
    if (h.CreatureId == creatureId || h.State != Tgk_Hunter::Chasing || h.Target == nullptr || h.Target != own)
      return;
    h.X = h.HomeX;
    h.Y = h.HomeY;
    h.Release();
  });
}

namespace {

// A path between two points over a window of a path finder's grid: the
// centre of the second turning point, the goal itself for a straight run.
template <typename Blocked>
std::optional<std::pair<int32_t, int32_t>> ChaseOnGrid(int32_t finderIndex, int32_t cellSize, int32_t maxSpanX,
                                                       int32_t maxSpanY, int32_t windowW, int32_t windowH,
                                                       int32_t x, int32_t y, int32_t gx, int32_t gy,
                                                       Blocked blocked) {
  auto* finder = dynamic_cast<Tgk_FindPath*>(PathFinders[static_cast<size_t>(finderIndex)]);
  if (finder == nullptr) return std::nullopt;
  const int32_t c0 = x / cellSize, r0 = y / cellSize, c1 = gx / cellSize, r1 = gy / cellSize;
  const int32_t spanX = std::abs(c1 - c0), spanY = std::abs(r1 - r0);
  if (spanX >= maxSpanX || spanY >= maxSpanY) return std::nullopt;
  if (c0 == c1 && r0 == r1) return std::make_pair(gx, gy);
  // Centres the two ends in the window. A span of 10 columns in a window of 51 leaves 20 free on
  // each side; the widest span let through on the ground, 48, still leaves 1, so a path can go
  // round an end.
  const int32_t left = std::min(c0, c1) - (windowW - spanX) / 2;
  const int32_t top = std::min(r0, r1) - (windowH - spanY) / 2;
  // The finder is shared between calls, so the whole window is written anew, open cells included;
  // a cell left out would keep the value of an earlier chase.
  for (int32_t r = 0; r < windowH; ++r)
    for (int32_t c = 0; c < windowW; ++c)
      finder->SetCell(c, r, blocked(left + c, top + r) ? -1 : 0);
  if (!finder->FindPath(c0 - left, r0 - top, c1 - left, r1 - top)) return std::nullopt;
  finder->MakeTurnPoints();
  if (finder->TurnPointCount <= 1) return std::make_pair(gx, gy);
  const size_t node = finder->TurnPoints[1];
  if (node >= finder->Nodes.size()) return std::nullopt;
  const auto& p = finder->Nodes[node];
  // Back from window to map cells, then to the cell's centre: map column 12 with 16-pixel cells
  // gives 12 * 16 + 8 = 200.
  return std::make_pair((left + p.X) * cellSize + cellSize / 2, (top + p.Y) * cellSize + cellSize / 2);
}

}  // namespace

std::optional<std::pair<int32_t, int32_t>> Tgk_HunterManager::ChaseStepOnGround(int32_t x, int32_t y, uint16_t kind,
                                                                                int32_t gx, int32_t gy) {
  const bool water = kind == 50012 || (kind >= 50016 && kind <= 50020);
  return ChaseOnGrid(6, 16, 49, 37, 51, 39, x, y, gx, gy, [water](int32_t c, int32_t r) {
    if (GroundMap == nullptr) return false;
    return water ? GroundMap->IsSea(c * 16, r * 16) : GroundMap->IsBlocked(c, r);
  });
}

std::optional<std::pair<int32_t, int32_t>> Tgk_HunterManager::ChaseStepOnScene(int32_t x, int32_t y, int32_t gx,
                                                                               int32_t gy) {
  return ChaseOnGrid(7, 20, 39, 29, 41, 31, x, y, gx, gy,
                     [](int32_t c, int32_t r) { return SceneMap != nullptr && SceneMap->IsBlocked(r, c); });
}

void Tgk_HunterManager::DrawHoveredLabel() {
  if (npcworld::AllNamesShown()) return;
  Tgk_Hunter* h = npcworld::HoveredIn(Slots, Count);
  if (h != nullptr && h->Active != 0) h->DrawLabel();
}
