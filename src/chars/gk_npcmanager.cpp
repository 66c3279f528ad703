/*
 * Keeps the current map's NPCs in a dense array, from loading through stepping and drawing to
 * removal. LoadMap and AddFromEventList turn event entries into NPCs through Add and
 * FillFromEntry, and LoadMap then applies the map-specific cases. UpdateAll steps the NPCs, and
 * CollectForDrawing hands the visible ones inside the view to the map view. The npcworld functions
 * supply the scene kind, map and clock these steps depend on, with fallbacks while the scene or
 * own character is absent. Add and Remove keep Count and Slots in step, so the other methods index
 * Slots below Count without null checks.
 */
#include "chars/gk_npcmanager.h"

#include <cmath>
#include <exception>
#include <random>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "stage/gk_gameset.h"
#include "stage/gk_rankunion.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"
#include "world/map/vrn_scenehandle.h"

Tgk_NPCManager* NpcList = nullptr;

namespace npcworld {
// Without a scene controller this gives 0, which is also the kind of ground maps, so NpcScale then
// answers 48.
int32_t SceneKind() { return GameScene != nullptr ? GameScene->SceneKind : 0; }
// Falls back to the scene controller's map while there is no own character, so map rules can
// already be asked for during loading.
int32_t OwnMap() {
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) return MapCharacters->OwnMan->MapNumber;
  return SceneMap();
}
int32_t SceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }
// 0 stands both for hour 0 and for no scene controller, so hour rules treat a missing scene as
// hour 0.
int32_t Hour() { return GameScene != nullptr ? GameScene->ClockHour : 0; }
int32_t Quarter() { return GameScene != nullptr ? GameScene->ClockEighth : 0; }

// The margins let figures standing just outside the view still be drawn. On kind 0 with vx = 100,
// x from 55 to 944 is accepted. There is no margin above, only below.
bool InCollectRect(int32_t vx, int32_t vy, int32_t x, int32_t y) {
  switch (SceneKind()) {
    case 0: return x >= vx - 45 && x < vx + 845 && y >= vy && y < vy + 630;
    case 1: return x >= vx - 60 && x < vx + 860 && y >= vy && y < vy + 660;
    default: return false;
  }
}

// With home (100, 200), r 50 and rolls 0 and 99 the point is (50, 249); the sum 299 is odd, so x
// becomes 51. The parity step comes last because clamping and masking can change the sum.
void StrollPoint(int32_t homeX, int32_t homeY, int32_t r, uint32_t rollX, uint32_t rollY, int32_t& x, int32_t& y) {
  x = homeX + static_cast<int32_t>(rollX) - r;
  y = homeY + static_cast<int32_t>(rollY) - r;
  if (x < 1) x = 0;
  if (y < 1) y = 0;
  x &= 0xFFFF;
  y &= 0xFFFF;
  if ((x + y) % 2 != 0) ++x;
}

WalkStep TimedWalk(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, int32_t speed,
                   uint32_t elapsed, int32_t& nx, int32_t& ny) {
  const int32_t dx = targetX - startX, dy = targetY - startY;
  // Must come before the division by d below, which would be zero here. On Zero and TooFar nx and
  // ny are left unwritten, so a caller may use them only on Moved.
  if (dx == 0 && dy == 0) return WalkStep::Zero;
  // The range is half open: a difference of -3000 can still be walked, 3000 cannot.
  if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) return WalkStep::TooFar;
  const float d = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
  // The distance covered is speed * elapsed / 2000 pixels, split over the axes by dx / d and dy /
  // d. From (0, 0) to (300, 400) at speed 100 after 1000 ms that is 50 pixels, giving (30, 40).
  nx = startX + static_cast<int32_t>(static_cast<float>(dx) / 2000.0f * speed * elapsed / d);
  ny = startY + static_cast<int32_t>(static_cast<float>(dy) / 2000.0f * speed * elapsed / d);
  if ((nx + ny) % 2 != 0 && nx + ny > 0) ++nx;
  // Clamping follows the parity step so that the extra pixel cannot carry x past the target. When
  // start and target share an x, one of the two tests always holds and x stays pinned to it. The
  // end point is the exact target, even if its sum is odd.
  if ((targetX >= startX && nx >= targetX) || (targetX <= startX && nx <= targetX)) nx = targetX;
  if ((targetY >= startY && ny >= targetY) || (targetY <= startY && ny <= targetY)) ny = targetY;
  return WalkStep::Moved;
}
}  // namespace npcworld

namespace {

// The map-unit scale of the NPC list's points: 48-pixel cells on ground
// maps, 20 on scene maps; nothing is placed on other kinds.
int32_t NpcScale() {
  switch (npcworld::SceneKind()) {
    case 0: return 48;
    case 1: return 20;
    default: return 0;
  }
}

}  // namespace

// All slots exist from the start as null pointers, so Add can store at index Count without growing
// the vector.
Tgk_NPCManager::Tgk_NPCManager() { Slots.resize(Capacity); }

// Goes through Clear so that each NPC leaves by Remove, which drops the menu's and talk window's
// pointers to it.
Tgk_NPCManager::~Tgk_NPCManager() { Clear(); }

// A bound of 0 is answered first, since both the modulo and below - 1 would go wrong on it. The
// result of Random is reduced again, so a replacement may return numbers of any size.
uint32_t Tgk_NPCManager::Roll(uint32_t below) {
  if (below == 0) return 0;
  if (Random) return Random(below) % below;
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<uint32_t>(0, below - 1)(generator);
}

// Takes the last NPC each time, so no other NPC has to move. EventSlots, ShoutIndex and
// HideSeries41 keep their values.
void Tgk_NPCManager::Clear() {
  while (Count > 0) Remove(Count - 1);
  Count = 0;
  CopyCount = 0;
}

// The two rules read different maps: the first the own character's, the second the scene
// controller's. NPC 58021 is let in on map 3501 during hour 0 only.
bool Tgk_NPCManager::IsExcluded(uint16_t npcId) const {
  if (npcId == 58021 && npcworld::OwnMap() == 3501 && npcworld::Hour() != 0) return true;
  return npcId == 60441 && npcworld::SceneMap() == 8206;
}

// The NPC gets only its table data and name here. Position, direction and looks stay at their
// defaults until the caller fills them in.
int32_t Tgk_NPCManager::Add(uint16_t objectIndex, uint16_t npcId, const std::string& name) {
  if (IsExcluded(npcId) || Count >= Capacity) return -1;
  auto npc = std::make_unique<Tgk_NPC>();
  npc->ObjectIndex = objectIndex;
  npc->NpcId = npcId;
  npc->Name = name.substr(0, 20);
  // Gives 2600 to 3199, so NPCs loaded together do not all share one wait.
  npc->IdleWait = 2600 + static_cast<int32_t>(Roll(600));
  const NpcRecord& record = NpcTable[FindNpcIndex(npcId)];
  npc->Sprite = record.Figure();
  npc->SectTitle = record.U8(82);
  npc->Standing = static_cast<int16_t>(record.U16(83));
  npc->DisplaySprite = npc->Sprite;
  Slots[static_cast<size_t>(Count)] = std::move(npc);
  return Count++;
}

// Slot numbers held by a caller may be stale afterwards. With five NPCs, Remove(1) moves the one
// in slot 4 to slot 1 and leaves Count at 4.
void Tgk_NPCManager::Remove(int32_t slot) {
  if (slot < 0 || slot >= Count) return;
  // Nothing may keep pointing at the NPC that goes: the last click's target,
  // the talk window's speaker (the hover slots forget it as it is freed).
  const HoverObject* gone = Slots[static_cast<size_t>(slot)].get();
  if (GameMenuHandler != nullptr && GameMenuHandler->ClickTarget == gone) GameMenuHandler->ClickTarget = nullptr;
  if (TalkWindow != nullptr && TalkWindow->SpeakingNpc == gone) TalkWindow->SpeakingNpc = nullptr;
  // This assignment frees the removed NPC, so the pointer comparisons have to come before it. For
  // the last slot it is a move onto itself, and the reset below does the freeing.
  Slots[static_cast<size_t>(slot)] = std::move(Slots[static_cast<size_t>(Count - 1)]);
  Slots[static_cast<size_t>(Count - 1)].reset();
  --Count;
}

// Entry positions are in cells and are multiplied by the scale: (10, 5) on a ground map becomes
// (480, 240). Home, start and target are all the same point, so the NPC begins with no walk under
// way.
void Tgk_NPCManager::FillFromEntry(Tgk_NPC& npc, const EventNpcEntry& e, int32_t scale) {
  npc.Name = e.Name.substr(0, 20);
  npc.X = npc.HomeX = npc.StartX = npc.TargetX = e.X * scale;
  npc.Y = npc.HomeY = npc.StartY = npc.TargetY = e.Y * scale;
  npc.Direction = e.Dir;
  npc.MoveMode = e.Pose;
  npc.Point2X = e.Point2X * scale;
  npc.Point2Y = e.Point2Y * scale;
  npc.Looks1 = e.Looks1;
  npc.Looks2 = e.Looks2;
}

// Adds to whatever the list holds, so the list has to be cleared before a new map is loaded.
void Tgk_NPCManager::LoadMap() {
  const int32_t kind = npcworld::SceneKind();
  if (kind == 6 || kind == 8 || MapEvents == nullptr) return;
  const int32_t scale = NpcScale();
  const int32_t map = npcworld::OwnMap();
  // Has to happen before the loop, because ApplyLoadCases tells first from second arrivals by
  // whether EventSlots[1] is still 0.
  if (map >= 17216 && map <= 17235) EventSlots.fill(0);
  // The stated count and the entries really present may differ; the smaller one keeps the index
  // inside the vector.
  const int32_t n = std::min<int32_t>(MapEvents->NpcCount, static_cast<int32_t>(MapEvents->NpcEntries.size()));
  for (int32_t i = 0; i < n; ++i) {
    const EventNpcEntry& e = MapEvents->NpcEntries[static_cast<size_t>(i)];
    const int32_t slot = Add(e.Index, e.Id, e.Name);
    if (slot < 0) continue;
    Tgk_NPC& npc = *Slots[static_cast<size_t>(slot)];
    FillFromEntry(npc, e, scale);
    // Done after FillFromEntry, which would otherwise overwrite these names with the entry's own.
    if (map == 8206) {
      if (npc.NpcId == 39003) npc.Name = "对对碰特使";
      if (npc.NpcId == 39007) npc.Name = "兑换商人";
    }
    npc.AssignStakeSlot();
    npc.ApplyVisibilityRules();
    ShoutIndex = 0;
    // The first talk text number opens a run of ten: 500 would load texts 500 to 509. A number of
    // 0 means the NPC gets no shout texts.
    npc.ShoutTextNo = e.TalkTexts[0];
    if (npc.ShoutTextNo != 0) {
      for (int32_t k = 0; k < 10; ++k) MapEvents->GetText(npc.ShoutTextNo + k, npc.ShoutTexts[static_cast<size_t>(k)]);
      npc.Shout = npc.ShoutTexts[0];
      npc.ShoutTick = FrameNow;
    }
    // Runs after the general visibility rules, so the hiding and pictures set for special maps are
    // applied on top of them.
    ApplyLoadCases(npc);
  }
  // The puzzle NPCs of these maps start at shuffled places.
  if (ControlBar != nullptr && map == 15195) ControlBar->ShuffleNpcPlaces(2);
  if (ControlBar != nullptr && map >= 15462 && map <= 15468) ControlBar->ShuffleNpcPlaces(1);
}

namespace {

// The winners' statues of map 2800 (places 1..3 by object index) and the
// union statue of the four capitals take the figure of their holders' side
// and block their footprint on the scene map.
void ApplyStatue(Tgk_NPC& npc, int32_t map) {
  constexpr int32_t kStatueNpc = 41288;
  if (npc.NpcId != kStatueNpc) return;
  uint16_t sprite = 0;
  const int32_t o = npc.ObjectIndex;
  // Object 39 is place 1, so side 2 gives 41389 and side 1 gives 41386. SetStatueFigures holds the
  // same pictures in a table, and the two must agree.
  const int place = o == 38 ? 0 : o == 39 ? 1 : o == 36 ? 2 : -1;
  if (map == 2800 && place >= 0 && GameStage != nullptr) {
    const uint8_t side = GameStage->ChampionFigure(static_cast<size_t>(place));
    if (side == 2) sprite = static_cast<uint16_t>(41388 + place);
    if (side == 1) sprite = static_cast<uint16_t>(41385 + place);
  } else if ((map == 2800 || map == 1300 || map == 3300 || map == 8100) && (o == 13 || o == 14 || o == 37)) {
    sprite = RankEntry.State == 2 ? 41390 : RankEntry.State == 1 ? 41387 : 0;
    // Stored even when no side holds the statue. The 0 then tells ShowUnionFlag that there is no
    // held flag to turn back to neutral.
    RankEntry.FlagPicture = sprite;
    RankEntry.StatueX = npc.X;
    RankEntry.StatueY = npc.Y;
  } else {
    return;
  }
  // Without a holder the figure from the NPC table stays, and no footprint is blocked here.
  if (sprite == 0) return;
  npc.Sprite = npc.DisplaySprite = sprite;
  // This SceneMap is the global map object, not the function npcworld::SceneMap.
  if (SceneMap != nullptr) SceneMap->BlockFootprint(sprite, npc.X, npc.Y);
}

}  // namespace

void Tgk_NPCManager::ApplyLoadCases(Tgk_NPC& npc) {
  const int32_t map = npcworld::OwnMap();
  if (map >= 17216 && map <= 17235 && npc.NpcId >= 60777 && npc.NpcId <= 60781) {
    // Slot 1 decides for three kinds. The first 60777 takes slot 1 and a later one slot 2; a 60780
    // or 60781 listed before that first 60777 takes 5 or 7, one listed after it 6 or 8. The order
    // of the entries therefore matters.
    const bool firstFree = EventSlots[1] == 0;
    int32_t slot = 0;
    switch (npc.NpcId) {
      case 60777: slot = firstFree ? 1 : 2; break;
      case 60778: slot = 3; break;
      case 60779: slot = 4; break;
      case 60780: slot = firstFree ? 5 : 6; break;
      default: slot = firstFree ? 7 : 8; break;
    }
    EventSlots[static_cast<size_t>(slot)] = npc.NpcId;
    // Slots 1 to 8 read the flags 13 to 20. Without a control bar the NPC is hidden as well.
    if (ControlBar == nullptr || ControlBar->ContestSlotFlags[static_cast<size_t>(slot + 12)] == 0) npc.SetShown(0);
  }
  ApplyStatue(npc, map);
  // Follows ApplyStatue so that a statue picture, which lies in 41000 to 41999, is already set and
  // escapes the random one. The others get 10664 to 10667 as display picture, while Sprite keeps
  // the real figure.
  if (ControlBar != nullptr && ControlBar->IsEventCountMap() && !(npc.NpcId >= 55001 && npc.NpcId <= 55004) &&
      npc.DisplaySprite / 1000 != 41)
    npc.DisplaySprite = static_cast<uint16_t>(10664 + Roll(4));
}

void Tgk_NPCManager::AddFromEventList(int32_t entry) {
  if (MapEvents == nullptr || entry < 0 || entry >= MapEvents->NpcCount ||
      entry >= static_cast<int32_t>(MapEvents->NpcEntries.size()))
    return;
  const EventNpcEntry& e = MapEvents->NpcEntries[static_cast<size_t>(entry)];
  const int32_t slot = Add(e.Index, e.Id, e.Name);
  if (slot < 0) return;
  Tgk_NPC& npc = *Slots[static_cast<size_t>(slot)];
  FillFromEntry(npc, e, NpcScale());
  npc.ApplyVisibilityRules();
}

Tgk_NPC* Tgk_NPCManager::FindByObjectIndex(int32_t objectIndex) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Slots[static_cast<size_t>(i)]->ObjectIndex == objectIndex) return Slots[static_cast<size_t>(i)].get();
  return nullptr;
}

// Ids are unsigned 16-bit values, so -1 cannot be mistaken for one.
int32_t Tgk_NPCManager::IdByObjectIndex(int32_t objectIndex) const {
  const Tgk_NPC* n = FindByObjectIndex(objectIndex);
  return n != nullptr ? n->NpcId : -1;
}

Tgk_NPC* Tgk_NPCManager::FindByNumber(int32_t npcId) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Slots[static_cast<size_t>(i)]->NpcId == npcId) return Slots[static_cast<size_t>(i)].get();
  return nullptr;
}

// Skips the same scene kinds for which LoadMap loads nothing.
void Tgk_NPCManager::UpdateAll() {
  const int32_t kind = npcworld::SceneKind();
  if (kind == 6 || kind == 8) return;
  // One NPC's broken step must not stop the others'.
  for (int32_t i = 0; i < Count; ++i) {
    try {
      Slots[static_cast<size_t>(i)]->Update();
    } catch (const std::exception&) {
    }
  }
}

void Tgk_NPCManager::CollectForDrawing(int32_t vx, int32_t vy) {
  const int32_t kind = npcworld::SceneKind();
  if (kind != 0 && kind != 1) return;
  const int32_t map = npcworld::OwnMap();
  const uint32_t now = FrameNow;
  const Tgk_MapCtrl::DrawBatch batch(MapView);
  for (int32_t i = 0; i < Count; ++i) {
    Tgk_NPC& n = *Slots[static_cast<size_t>(i)];
    // Shown stays untouched; the NPC is just passed over in every hour but 6.
    if (map == 2801 && n.NpcId == 17019 && npcworld::Hour() != 6) continue;
    if (map == 2496 && n.NpcId == 60457 && ControlBar != nullptr) {
      uint32_t& t = ControlBar->Map2496Tick;
      // With t at 100000 the NPC is hidden through 159999 and shown from 160000; the first frame
      // after 163000 restarts the cycle. The sums are 64-bit so that adding to a large tick does
      // not wrap. This stands before the Shown and view tests because it sets Shown and must run
      // even when the NPC is out of view.
      if (static_cast<int64_t>(now) < static_cast<int64_t>(t) + 60000) {
        if (n.Shown != 0) LogNotice("留拔...");
        n.Shown = 0;
      } else {
        n.Shown = 1;
      }
      if (static_cast<int64_t>(now) > static_cast<int64_t>(t) + 63000) t = now;
    }
    if (n.Shown == 0 || !npcworld::InCollectRect(vx, vy, n.X, n.Y)) continue;
    if (MapView != nullptr) MapView->AddToDrawList(&n, Tgk_MapCtrl::DrawNpc, 0, n.X, n.Y);
  }
}

void Tgk_NPCManager::ToggleHideSeries41() {
  if (GameMasterMode == 0 || MapCharacters == nullptr) return;
  const int32_t own = MapCharacters->OwnId();
  if (own < 300 || own > 400) return;
  HideSeries41 = HideSeries41 != 0 ? 0 : 1;
  UpdateVisibility();
}

bool npcworld::AllNamesShown() {
  return GameSettings != nullptr && GameSettings->SpecialOptions[Tgk_GameSet::ShowAllNamesOption] != 0;
}

void Tgk_NPCManager::DrawHoveredLabel() {
  // With every name shown the overlay pass drew the labels already.
  if (npcworld::AllNamesShown()) return;
  // Null also when the mouse is over an object that is not in this list, since HoveredIn compares
  // addresses.
  Tgk_NPC* n = npcworld::HoveredIn(Slots, Count);
  if (n != nullptr && n->Shown != 0) n->DrawLabel();
}

void Tgk_NPCManager::PlaceCopy(uint16_t kind, int32_t x, int32_t y, uint8_t mode) {
  if (mode == 1) {
    // A kind that is not on the map gives index -1, which At turns into null.
    const Tgk_NPC* original = At(IndexOfKind(kind, -1));
    if (original == nullptr) return;
    // The original pointer stays valid across Add, because the slots are never regrown and each
    // NPC has its own allocation. The copy shares the original's object index.
    const int32_t slot = Add(original->ObjectIndex, kind, original->Name);
    // The count is of the copies asked for: one the roster refused counts too.
    ++CopyCount;
    if (slot < 0) return;
    Tgk_NPC& copy = *Slots[static_cast<size_t>(slot)];
    copy.Name = original->Name.substr(0, 20);
    copy.Direction = original->Direction;
    copy.MoveMode = original->MoveMode;
    copy.Looks1 = original->Looks1;
    copy.Looks2 = original->Looks2;
    // The point is taken as it is, without the cell scale used for event entries. Home must be set
    // to it, because mode 2 finds the copy again by its home.
    copy.X = copy.HomeX = copy.Point2X = copy.StartX = copy.TargetX = x;
    copy.Y = copy.HomeY = copy.Point2Y = copy.StartY = copy.TargetY = y;
    copy.SetShown(1);
  } else if (mode == 2) {
    const int32_t i = IndexOfKindAt(kind, x, y);
    if (i < 0) return;
    Remove(i);
    --CopyCount;
  }
}
