/*
 * Keeps the table of children and moves them along with their parents. Server data enters through
 * LoadChildren and LoadOwnChild, which both add children by AddChild; OwnChild is a plain pointer
 * to an object the table owns, so removal must clear it. Slots below highWater_ may be empty, and
 * a child keeps its slot as long as it is there. FollowOwn plans a way for the scene and starts
 * the first walk, leaving the rest in PathStep with the finder's turn points or WayPoints. Update
 * steps the children, removes those that ask for it and lets FollowPath start the next stretch.
 */
#include "features/family/mir_childmanager.h"

#include <algorithm>
#include <exception>

#include "features/family/child_route.h"
#include "features/family/child_wire.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/man_effect_draw.h"
#include "chars/man_utils.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/tev_kdraw.h"
#include "features/ships/mir_boatmanager.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "res/npc_table.h"
#include "res/text_helpers.h"
#include "world/ground/gk_finddiamondpath.h"
#include "world/ground/gk_findpath.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

TMir_ChildManager* ChildTable = nullptr;

namespace {

using namespace childwire;

// 0 stands for no own character; AddChild checks for it before it makes a child its own.
int32_t ChildOwnerId() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->Id : 0;
}

Tgk_Man* ChildParentOnMap(int32_t childId) {
  return MapCharacters != nullptr ? MapCharacters->GetById(ParentIdOfChild(childId)) : nullptr;
}

// A free point d away from (x, y) in the order of the direction, else
// (x, y) when orElse is set; false when there is none and orElse is not.
bool ChildSpotAround(int32_t x, int32_t y, int32_t d, uint8_t dir, bool orElse, int32_t& ox, int32_t& oy) {
  // The point is filled in even when false is returned. With orElse set the result is always true,
  // which is why such callers don't look at it.
  if (FindFreeSpotAround(x, y, d, dir, ox, oy) != 0) return true;
  ox = x;
  oy = y;
  return orElse;
}

}  // namespace

TMir_ChildManager::TMir_ChildManager() = default;
TMir_ChildManager::~TMir_ChildManager() = default;

// ---- the table ----------------------------------------------------------------

int TMir_ChildManager::IndexOfId(int32_t id) const {
  for (int i = 0; i < highWater_; ++i) {
    const auto& c = slots_[static_cast<size_t>(i)];
    if (c != nullptr && c->Id == id) return i;
  }
  return -1;
}

// A slot of -1 gives null, so the result of IndexOfId can be passed in directly.
TMir_ChildMan* TMir_ChildManager::GetByIndex(int slot) {
  if (slot < 0 || slot >= highWater_) return nullptr;
  return slots_[static_cast<size_t>(slot)].get();
}

// Fills the lowest empty slot. -1 can mean id 0, a child that is already there or a full table, so
// callers who must know the difference look the id up again.
int TMir_ChildManager::AddChild(int32_t id) {
  if (id == 0 || IndexOfId(id) >= 0) return -1;
  int slot = 0;
  while (slot < highWater_ && slots_[static_cast<size_t>(slot)] != nullptr) ++slot;
  if (slot >= MaxChildren) {
    WriteErrorLog("child table full: child " + std::to_string(id) + " not shown");
    return -1;
  }
  if (slot == highWater_) {
    ++highWater_;
    // Removal lowers highWater_ but doesn't shrink the vector, so it grows only when it is really
    // too short.
    if (slots_.size() < static_cast<size_t>(highWater_)) slots_.resize(static_cast<size_t>(highWater_));
  }
  auto c = std::make_unique<TMir_ChildMan>();
  c->Id = id;
  c->AnimTick = FrameNow;
  // The raw pointer stays good after the move below and when the vector grows, because only the
  // unique_ptr moves, not the child.
  if (id == ChildIdOf(ChildOwnerId()) && ChildOwnerId() != 0) OwnChild = c.get();
  slots_[static_cast<size_t>(slot)] = std::move(c);
  return slot;
}

void TMir_ChildManager::RemoveChild(int32_t id) {
  if (id == 0) return;
  const int slot = IndexOfId(id);
  if (slot < 0) return;
  // The bags belong to the own child alone, so they are emptied only when it goes.
  if (OwnChild == slots_[static_cast<size_t>(slot)].get()) {
    ClearCarried();
    OwnChild = nullptr;
  }
  // The slot becomes a gap, and the others don't move up. Only empty slots at the end are cut off:
  // with children in 0 and 2, removing 2 brings highWater_ down to 1.
  slots_[static_cast<size_t>(slot)].reset();
  while (highWater_ > 0 && slots_[static_cast<size_t>(highWater_ - 1)] == nullptr) --highWater_;
}

void TMir_ChildManager::KeepOwnChildOnly() {
  int ownSlot = -1;
  for (int i = 0; i < highWater_; ++i) {
    auto& c = slots_[static_cast<size_t>(i)];
    if (c == nullptr) continue;
    if (c.get() == OwnChild)
      ownSlot = i;
    else
      c.reset();
  }
  // The own child keeps its slot: from slot 2 of five the mark becomes 3, with slots 0 and 1
  // empty. Without an own child it becomes 0.
  highWater_ = ownSlot + 1;
}

int TMir_ChildManager::AddOrUpdate(const ChildRecord& r) {
  int slot = AddChild(r.Id);
  // For a child already in the table only state, face and look are renewed, so its place and its
  // present walk are not disturbed. Id 0 and a full table end here with -1.
  if (slot < 0) {
    slot = IndexOfId(r.Id);
    TMir_ChildMan* c = GetByIndex(slot);
    if (c == nullptr) return -1;
    c->State = r.State;
    c->Face = r.Face;
    c->Look = r.Look;
  } else {
    TMir_ChildMan* c = GetByIndex(slot);
    c->LoadFromRecord(r);
    c->Action = 1;  // so that SetAction takes the standing values
    c->SetAction(0, 0, 100, 8);
  }
  if (Tgk_Man* parent = ChildParentOnMap(r.Id)) parent->HasChild = 1;
  return slot;
}

void TMir_ChildManager::LoadChildren(const std::string& data) {
  if (data.size() % ChildRecord::Size != 0)
    WriteErrorLog("child list: " + std::to_string(data.size() % ChildRecord::Size) +
                  " bytes of a partial record dropped");
  for (size_t at = 0; at + ChildRecord::Size <= data.size(); at += ChildRecord::Size) {
    const ChildRecord r = ChildRecord::Read(data, at);
    // The states 5 and 6 are those in which Update runs travel legs; such children are not added
    // from this list.
    if (r.State == 5 || r.State == 6 || r.Id == 0) continue;
    const int slot = AddOrUpdate(r);
    if (KidInfoTable != nullptr) KidInfoTable->StoreChild(r);
    if (PlayerRoster != nullptr)
      if (Tgk_Player* p = PlayerRoster->GetById(ParentIdOfChild(r.Id))) p->HasChild = 1;
    if (r.State == 4)
      if (TMir_ChildMan* c = GetByIndex(slot)) {
        // The plot and the work item are set first, so that StartWork finds the values of this
        // record.
        c->Plot = r.Plot;
        c->WorkItem = r.WorkItem;
        c->StartWork();
      }
  }
}

void TMir_ChildManager::LoadOwnChild(const std::string& b) {
  // The reads below use fixed offsets without a test of their own and depend on this one.
  if (b.size() < OwnChildRecordSize) {
    WriteErrorLog("own child record: " + std::to_string(b.size()) + " bytes, dropped");
    return;
  }
  const int32_t id = I32At(b, 11);
  MotherId = I32At(b, 15);
  FatherId = I32At(b, 19);
  GuardianId = I32At(b, 23);
  FatherName = NameAt(b, 61);
  MotherName = NameAt(b, 78);
  BirthTick = I32At(b, 95);
  // Nine slots of five bytes run from 99 to 144, where the bags begin.
  for (size_t i = 0; i < WornSlots.size(); ++i)
    WornSlots[i] = {static_cast<int16_t>(U16At(b, 99 + 5 * i)), static_cast<int16_t>(U16At(b, 101 + 5 * i)),
                    static_cast<uint8_t>(b[103 + 5 * i])};
  // 308 entries of five bytes are 1540 bytes and end at 1684, where the 24 bytes of the work
  // skills start. The second argument is the last index, hence 307.
  LoadCarried(b.substr(144, 308 * 5), 307);
  SetWorkSkills(b.substr(1684, 24));
  for (size_t i = 0; i < 10; ++i) {
    KeepIds[i] = static_cast<int16_t>(U16At(b, 1708 + 2 * i));
    PickIds[i] = static_cast<int16_t>(U16At(b, 1728 + 2 * i));
  }
  KeepResources = b[1748] == 1;
  PickUpAll = b[1749] == 1;
  BreathThreshold = I32At(b, 1750);
  RefillTarget = I32At(b, 1754);
  // A second record while the child is here refreshes only the fields above.
  const int slot = AddChild(id);
  TMir_ChildMan* c = GetByIndex(slot);
  // AddChild returns -1 for a child already in the table, so a repeated record leaves its
  // position, name and worn figure as they are.
  if (c == nullptr) return;
  c->SetName(NameAt(b, 44));
  c->Face = static_cast<uint8_t>(b[28]);
  c->Look = static_cast<uint8_t>(b[29]);
  c->Map = U16At(b, 42);
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  // The child takes the own character's walking speed, so that it keeps pace when it follows.
  if (own != nullptr) c->Speed = own->GetWalkSpeed();
  c->Direction = 4;
  int32_t x = 0, y = 0;
  ChildSpotAround(U16At(b, 38), U16At(b, 40), FollowDistance, 4, true, x, y);
  c->PlaceAt(x, y, 4);
  // These are the categories 1, 3 and 6 of SetWorn, each less one.
  const size_t shown[3] = {0, 2, 5};
  for (size_t k = 0; k < 3; ++k) {
    const ItemSlot& s = WornSlots[shown[k]];
    c->Worn[k] = {s.ItemId, s.SecondKey, s.Extra};
  }
  OwnChild = c;
  if (own != nullptr) own->HasChild = 1;
}

void TMir_ChildManager::SetWorkSkills(const std::string& b) {
  if (b.size() < 24) {
    WriteErrorLog("child work skills: " + std::to_string(b.size()) + " bytes, dropped");
    return;
  }
  // Each skill takes six bytes, two single ones and a 32 bit value. The third starts at 12, with
  // its value at 14.
  for (size_t i = 0; i < 4; ++i)
    WorkSkills[i] = {static_cast<uint8_t>(b[6 * i]), static_cast<uint8_t>(b[6 * i + 1]), I32At(b, 6 * i + 2)};
}

void TMir_ChildManager::SetChildName(int32_t id, const std::string& name) {
  if (TMir_ChildMan* c = GetByIndex(IndexOfId(id))) c->SetName(name);
}

// A slot of -1 asks for a lookup by id. If the child is not in the table, KidInfoTable is asked to
// place it and the id is looked up once more, so the result may still be -1.
int TMir_ChildManager::ReturnToParent(int32_t id, int slot) {
  if (slot == -1) slot = IndexOfId(id);
  if (slot == -1) {
    if (KidInfoTable != nullptr) KidInfoTable->PlaceChildOf(ParentIdOfChild(id), -1);
    return IndexOfId(id);
  }
  TMir_ChildMan* c = GetByIndex(slot);
  if (c == nullptr) return -1;
  if (MapCharacters != nullptr) {
    const int m = MapCharacters->IndexOfId(ParentIdOfChild(id));
    if (Tgk_Man* parent = MapCharacters->GetByIndex(m)) {
      int32_t x = 0, y = 0;
      ChildSpotAround(parent->X, parent->Y, FollowDistance, parent->Direction, true, x, y);
      c->PlaceAt(x, y, parent->Direction);
      if (parent->CarriageId != 0) {
        // -1 makes RideWithParent take the parent's CarriageId. It also replaces the position just
        // set by one nearer to the parent's point.
        RideWithParent(m, -1);
      } else if (parent->ShipId != 0) {
        c->Aboard = parent->ShipId;
        c->DeckX = parent->DeckX;
        c->DeckY = parent->DeckY;
      }
    }
  }
  c->Map = CurrentMap();
  return slot;
}

void TMir_ChildManager::SetChildSpeed(int32_t parentId, int32_t speed) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(ChildIdOf(parentId)));
  // Travellers are left out, so they keep the speed of 260 that StartWhirl gave them.
  if (c != nullptr && c->State != 5 && c->State != 6) c->Speed = speed;
}

void TMir_ChildManager::SetHomeMap() {
  if (GameScene == nullptr) return;
  const int32_t m = GameScene->MapNumber;
  int32_t home = 4000;
  // The map's hundreds choose the home: 2817 / 100 is 28 and gives 2000. Maps without a case get
  // 4000, except 9801 to 9825, which are set below.
  switch (m / 100) {
    case 13: home = 1000; break;
    case 28: home = 2000; break;
    case 33: home = 3000; break;
    case 81: home = 7000; break;
    case 107: home = 9852; break;
    default: break;
  }
  if (m >= 9801 && m <= 9825) home = 7000;
  GameScene->ChildHomeMap = home;
}

uint16_t TMir_ChildManager::PlanJourney() {
  if (GameScene == nullptr) return 0;
  if (GameScene->ChildHomeMap == 0) SetHomeMap();
  const int32_t home = GameScene->ChildHomeMap == 9804 ? 7000 : GameScene->ChildHomeMap;
  // The home must fit the 16 bit leg code, and 0 would mean no journey.
  if (home <= 0 || home > 0xFFFF) return 0;
  uint16_t leg1 = static_cast<uint16_t>(home), leg2 = 0, leg3 = 0;
  // leg1 goes in as the home map and comes back as the first line's code. If it comes back as 0,
  // Journey and LegCounter keep their earlier values.
  TChild_Route::JourneyLegs(leg1, leg2, leg3);
  if (leg1 == 0) return 0;
  Journey = {leg1, leg2, leg3};
  LegCounter = 0;
  return leg1;
}

// Loads only the first line; NextTravelLeg fetches the later ones from Journey as each is
// finished.
void TMir_ChildManager::FollowFirstLeg() {
  if (OwnChild != nullptr && KidRoutes != nullptr && Journey[0] != 0) KidRoutes->GetLine(Journey[0], OwnChild->Route);
}

// ---- following --------------------------------------------------------------------

void TMir_ChildManager::FollowParent(int32_t childId, int32_t x, int32_t y, uint8_t dir) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(childId));
  if (c == nullptr || c->State != 0) return;
  int32_t tx = 0, ty = 0;
  ChildSpotAround(x, y, FollowDistance, dir, true, tx, ty);
  c->WalkTo(tx, ty);
}

void TMir_ChildManager::FollowOwn(int32_t x, int32_t y, uint8_t dir) {
  if (OwnChild == nullptr || OwnChild->State != 0) return;
  int32_t tx = 0, ty = 0;
  switch (SceneKind()) {
    case 0:
      // Without a free point the child stays where it is and an earlier path remains in force.
      if (ChildSpotAround(x, y, FollowDistance, dir, false, tx, ty)) FollowOwnOnGround(tx, ty);
      return;
    case 1:
    case 8:
      if (ChildSpotAround(x, y, FollowDistance, dir, false, tx, ty)) {
        // Drops the rest of an earlier path, which FollowPath would otherwise take up again after
        // this walk.
        PathStep = -1;
        OwnChild->WalkTo(tx, ty);
      }
      return;
    case 6:
      // Here the parent's own point is accepted as the goal, even if it is not free;
      // FollowOwnOnDiamond goes part of the way when it finds no path.
      ChildSpotAround(x, y, FollowDistance, dir, true, tx, ty);
      FollowOwnOnDiamond(tx, ty);
      return;
    default:
      return;
  }
}

// Tries the cheapest way first: a direct walk within one cell or outside the search window, then a
// free straight line, then a path search. When the goal can't be reached, the child goes as far as
// the straight line got.
void TMir_ChildManager::FollowOwnOnGround(int32_t x, int32_t y) {
  TMir_ChildMan& c = *OwnChild;
  auto* finder = dynamic_cast<Tgk_FindPath*>(PathFinders[1]);
  PathStep = -1;
  if (finder == nullptr || GroundMap == nullptr || MapView == nullptr) {
    c.WalkTo(x, y);
    return;
  }
  // Cells are 16 pixels and counted from the view's origin. With the origin at 800, which is cell
  // 50, a child at x 1000 is in cell 62 and so in column 12 of the window.
  const int32_t ox = MapView->OriginX / 16, oy = MapView->OriginY / 16;
  const int32_t sx = c.X / 16 - ox, sy = c.Y / 16 - oy, gx = x / 16 - ox, gy = y / 16 - oy;
  if (sx == gx && sy == gy) {
    c.WalkTo(x, y);
    return;
  }
  const int32_t cols = std::min(finder->Columns, 51), rows = std::min(finder->Rows, 39);
  if (sx < 0 || sy < 0 || gx < 0 || gy < 0 || sx >= cols || sy >= rows || gx >= cols || gy >= rows) {
    c.WalkTo(x, y);
    return;
  }
  // The grid is filled anew for each plan, since the view may have moved and objects may block
  // other cells. -1 is blocked and 0 is free.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t k = 0; k < cols; ++k)
      finder->SetCell(k, r, GroundMap->IsBlocked(ox + k, oy + r) || IsBlockedByObject(ox + k, oy + r) ? -1 : 0);
  finder->StraightLine(sx, sy, gx, gy);
  // The straight line is free only if its last node is the goal.
  if (finder->NodeCount > 0 && finder->Nodes[static_cast<size_t>(finder->NodeCount - 1)] == Tgk_FindPath::Point{gx, gy}) {
    c.WalkTo(x, y);
    return;
  }
  const auto walkToLineEnd = [&] {
    // With fewer than two nodes the line didn't get past the child's own cell, so there is nowhere
    // to go.
    if (finder->NodeCount >= 2) {
      const auto& n = finder->Nodes[static_cast<size_t>(finder->NodeCount - 1)];
      c.WalkTo((ox + n.X) * 16 + 8, (oy + n.Y) * 16 + 8);
    }
  };
  if (finder->GetCell(gx, gy) == -1) {
    walkToLineEnd();
    return;
  }
  // The end of the line is copied now because the nodes belong to the path once FindPath has run.
  const int32_t lineCount = finder->NodeCount;
  const Tgk_FindPath::Point lineEnd = lineCount > 0 ? finder->Nodes[static_cast<size_t>(lineCount - 1)] : Tgk_FindPath::Point{};
  if (!finder->FindPath(sx, sy, gx, gy)) {
    if (lineCount >= 2) c.WalkTo((ox + lineEnd.X) * 16 + 8, (oy + lineEnd.Y) * 16 + 8);
    return;
  }
  finder->MakeTurnPoints();
  if (finder->TurnPointCount <= 1) {
    c.WalkTo(x, y);
    return;
  }
  // The first walk goes to the centre of turn point 1; column 12 with origin 50 gives 62 * 16 + 8
  // = 1000. FollowPath goes on from point 2.
  const auto& n = finder->Nodes[finder->TurnPoints[1]];
  c.WalkTo((ox + n.X) * 16 + 8, (oy + n.Y) * 16 + 8);
  PathOnDeckGrid = false;
  PathTargetX = x;
  PathTargetY = y;
  // The view may have scrolled by the time FollowPath turns the other nodes into pixels, so it
  // needs the origin of this plan.
  PathOriginX = ox;
  PathOriginY = oy;
  PathStep = 1;
}

bool TMir_ChildManager::IsBlockedByObject(int32_t column, int32_t row) {
  return WorldObjectList != nullptr && WorldObjectList->BlockingOn() && WorldObjectList->IsBlockedAt(column, row);
}

// The same plan as FollowOwnOnGround, but on cells of 20 pixels with another finder, from the deck
// position and without objects that block.
void TMir_ChildManager::FollowOwnOnDeckGrid(int32_t x, int32_t y) {
  TMir_ChildMan& c = *OwnChild;
  auto* finder = dynamic_cast<Tgk_FindPath*>(PathFinders[3]);
  PathStep = -1;
  if (finder == nullptr || SceneMap == nullptr || MapView == nullptr) {
    c.WalkOnDeckTo(x, y);
    return;
  }
  const int32_t ox = MapView->OriginX / 20, oy = MapView->OriginY / 20;
  const int32_t sx = c.DeckX / 20 - ox, sy = c.DeckY / 20 - oy, gx = x / 20 - ox, gy = y / 20 - oy;
  if (sx == gx && sy == gy) {
    c.WalkOnDeckTo(x, y);
    return;
  }
  const int32_t cols = std::min(finder->Columns, 41), rows = std::min(finder->Rows, 31);
  if (sx < 0 || sy < 0 || gx < 0 || gy < 0 || sx >= cols || sy >= rows || gx >= cols || gy >= rows) {
    c.WalkOnDeckTo(x, y);
    return;
  }
  // SceneMap takes the row before the column, the reverse of GroundMap and of the finder's
  // SetCell.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t k = 0; k < cols; ++k) finder->SetCell(k, r, SceneMap->IsBlocked(oy + r, ox + k) ? -1 : 0);
  finder->StraightLine(sx, sy, gx, gy);
  if (finder->NodeCount > 0 && finder->Nodes[static_cast<size_t>(finder->NodeCount - 1)] == Tgk_FindPath::Point{gx, gy}) {
    c.WalkOnDeckTo(x, y);
    return;
  }
  const int32_t lineCount = finder->NodeCount;
  const Tgk_FindPath::Point lineEnd = lineCount > 0 ? finder->Nodes[static_cast<size_t>(lineCount - 1)] : Tgk_FindPath::Point{};
  if (finder->GetCell(gx, gy) == -1 || !finder->FindPath(sx, sy, gx, gy)) {
    if (lineCount >= 2) c.WalkOnDeckTo((ox + lineEnd.X) * 20 + 10, (oy + lineEnd.Y) * 20 + 10);
    return;
  }
  finder->MakeTurnPoints();
  if (finder->TurnPointCount <= 1) {
    c.WalkOnDeckTo(x, y);
    return;
  }
  const auto& n = finder->Nodes[finder->TurnPoints[1]];
  c.WalkOnDeckTo((ox + n.X) * 20 + 10, (oy + n.Y) * 20 + 10);
  // Tells FollowPath to read the turn points from finder 3 and to use cells of 20 pixels.
  PathOnDeckGrid = true;
  PathTargetX = x;
  PathTargetY = y;
  PathOriginX = ox;
  PathOriginY = oy;
  PathStep = 1;
}

namespace {

// Whether no point of the line, every 6 pixels along its longer axis and
// its end, lies on a blocked layout cell.
bool ChildLineFree(const LayoutGrid& grid, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t len = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const int32_t sx = alongX ? (dx < 0 ? -6 : 6) : 0, sy = alongX ? 0 : (dy < 0 ? -6 : 6);
  // For a length of 20 the points at 6, 12 and 18 are tested here and the end below. The start is
  // not tested.
  for (int64_t n = 1; n * 6 < len; ++n) {
    const LinePoint p = StepAlongLine(x0, y0, x1, y1, sx, sy, static_cast<int32_t>(n));
    if (grid.IsBlockedAt(p.x, p.y)) return false;
  }
  return !grid.IsBlockedAt(x1, y1);
}

}  // namespace

// Searches the layout's cells and then thins the path to the corners it needs, kept in WayPoints
// as pixels. These no longer depend on the finder or the view.
void TMir_ChildManager::FollowOwnOnDiamond(int32_t x, int32_t y) {
  TMir_ChildMan& c = *OwnChild;
  PathStep = -1;
  WayPoints.clear();
  auto* finder = dynamic_cast<Tgk_FindDiamondPath*>(PathFinders[5]);
  const LayoutGrid* grid = HqLayout;
  if (finder == nullptr || grid == nullptr || MapView == nullptr) {
    c.WalkTo(x, y);
    return;
  }
  int32_t ca = 0, cb = 0, ta = 0, tb = 0;
  grid->PixelToCell(c.X, c.Y, ca, cb);
  grid->PixelToCell(x, y, ta, tb);
  if (ca == ta && cb == tb) {
    c.WalkTo(x, y);
    return;
  }
  int32_t oa = 0, ob = 0;
  grid->TopLeftCell(MapView->OriginX, MapView->OriginY, oa, ob);
  // The shifted origin is taken off the start and goal and added again when cells become pixels,
  // so it must be the same in all of these places.
  ob -= 9;
  finder->Reset();
  // This finder takes the row first and marks a blocked cell with 1, unlike the two grid planners
  // above.
  for (int32_t r = 0; r < finder->Rows; ++r)
    for (int32_t k = 0; k < finder->Columns; ++k) finder->SetCell(r, k, grid->IsCellBlocked(oa + r, ob + k) ? 1 : 0);
  if (finder->FindPath(ca - oa, cb - ob, ta - oa, tb - ob)) {
    // The parent links lead from the goal back to the start.
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int32_t r = ta - oa, k = tb - ob; !(r == ca - oa && k == cb - ob);) {
      int32_t px = 0, py = 0;
      grid->CellToPixel(oa + r, ob + k, px, py);
      cells.emplace_back(px, py);
      const auto& cell = finder->GetCell(r, k);
      r = cell.ParentRow;
      k = cell.ParentColumn;
      // Ends the walk along the links when a cell has no parent or when more cells have been
      // passed than the grid has, so a ring of links can't loop forever.
      if (r < 0 || cells.size() > static_cast<size_t>(finder->Rows * finder->Columns)) break;
    }
    std::reverse(cells.begin(), cells.end());
    std::pair<int32_t, int32_t> anchor;
    grid->SnapToCell(c.X, c.Y, anchor.first, anchor.second);
    std::pair<int32_t, int32_t> previous = anchor;
    for (const auto& p : cells) {
      // When the line from the anchor to this cell is blocked, the cell before it becomes a way
      // point and the new anchor. If A sees B but not C, then B is kept and the search goes on
      // from there.
      if (!ChildLineFree(*grid, anchor.first, anchor.second, p.first, p.second)) {
        WayPoints.push_back(previous);
        anchor = previous;
      }
      previous = p;
    }
    // The goal is a pixel, not a cell centre, so the line to it needs its own test.
    if (!ChildLineFree(*grid, anchor.first, anchor.second, x, y)) WayPoints.push_back(previous);
    WayPoints.emplace_back(x, y);
  } else {
    // No path: as far along the straight line as the cells are free.
    const int64_t dx = int64_t{x} - c.X, dy = int64_t{y} - c.Y;
    const int64_t len = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int32_t sx = alongX ? (dx < 0 ? -6 : 6) : 0, sy = alongX ? 0 : (dy < 0 ? -6 : 6);
    bool any = false;
    LinePoint last{};
    for (int64_t n = 1; n * 6 <= len; ++n) {
      const LinePoint p = StepAlongLine(c.X, c.Y, x, y, sx, sy, static_cast<int32_t>(n));
      if (grid->IsBlockedAt(p.x, p.y)) break;
      last = p;
      any = true;
    }
    if (any) WayPoints.emplace_back(last.x, last.y);
  }
  // Not even the first six pixels were free, so no new walk is started.
  if (WayPoints.empty()) return;
  c.WalkTo(WayPoints[0].first, WayPoints[0].second);
  // Here PathStep is the index of the next way point. On the grids it is the turn point last
  // walked to, so FollowPath raises it before use there and after use here.
  PathStep = WayPoints.size() > 1 ? 1 : -1;
}

void TMir_ChildManager::FollowPath() {
  // Waits until the own child stands. PathStep below 1 means that no path is left.
  if (OwnChild == nullptr || OwnChild->Action != 0 || PathStep < 1) return;
  TMir_ChildMan& c = *OwnChild;
  switch (SceneKind()) {
    case 0: {
      // A deck walk's path keeps to the deck grid it was planned on.
      auto* finder = dynamic_cast<Tgk_FindPath*>(PathFinders[PathOnDeckGrid ? 3 : 1]);
      if (finder == nullptr) break;
      const int32_t cell = PathOnDeckGrid ? 20 : 16;
      ++PathStep;
      const bool deck = ShipViewActive();
      // With three turn points PathStep goes from 1 to 2 for the last of them, then to 3, which
      // sends the child to the exact target and ends the path.
      if (PathStep < finder->TurnPointCount) {
        const auto& n = finder->Nodes[finder->TurnPoints[static_cast<size_t>(PathStep)]];
        const int32_t x = (PathOriginX + n.X) * cell + cell / 2, y = (PathOriginY + n.Y) * cell + cell / 2;
        if (deck)
          c.WalkOnDeckTo(x, y);
        else
          c.WalkTo(x, y);
        return;
      }
      if (deck)
        c.WalkOnDeckTo(PathTargetX, PathTargetY);
      else
        c.WalkTo(PathTargetX, PathTargetY);
      break;
    }
    case 1: {
      // On a scene map the child goes one turning point further and then
      // waits for its parent's next walk.
      auto* finder = dynamic_cast<Tgk_FindPath*>(PathFinders[3]);
      if (finder == nullptr) break;
      ++PathStep;
      if (PathStep < finder->TurnPointCount) {
        const auto& n = finder->Nodes[finder->TurnPoints[static_cast<size_t>(PathStep)]];
        c.WalkTo((PathOriginX + n.X) * 20 + 10, (PathOriginY + n.Y) * 20 + 10);
      } else {
        c.WalkTo(PathTargetX, PathTargetY);
      }
      break;
    }
    case 6:
    case 8:
      if (static_cast<size_t>(PathStep) < WayPoints.size()) {
        c.WalkTo(WayPoints[static_cast<size_t>(PathStep)].first, WayPoints[static_cast<size_t>(PathStep)].second);
        ++PathStep;
        // Returning keeps the path alive; leaving the switch instead sets PathStep to -1.
        return;
      }
      break;
    default: break;
  }
  PathStep = -1;
}

void TMir_ChildManager::FollowOwnOnDeck(int32_t x, int32_t y, uint8_t dir) {
  if (OwnChild == nullptr) return;
  int32_t tx = 0, ty = 0;
  ChildSpotAround(x, y, FollowDistance, dir, true, tx, ty);
  FollowOwnOnDeckGrid(tx, ty);
}

void TMir_ChildManager::FollowOnDeck(int mode, int32_t parentId, int32_t x, int32_t y, uint8_t dir) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(ChildIdOf(parentId)));
  if (c == nullptr) return;
  // Mode 1 walks to a free point near the given one, while any other mode puts the child straight
  // on the point.
  if (mode == 1) {
    int32_t tx = 0, ty = 0;
    ChildSpotAround(x, y, FollowDistance, dir, true, tx, ty);
    c->WalkOnDeckTo(tx, ty);
    return;
  }
  c->DeckX = x;
  c->DeckY = y;
}

void TMir_ChildManager::LeapWithParent(int32_t parentId, int32_t x, int32_t y) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(ChildIdOf(parentId)));
  if (c == nullptr || c->State != 0) return;
  // The child lands on the given point itself; no free spot is looked for.
  c->LeapTo(c->X, c->Y, x, y);
}

void TMir_ChildManager::RideWithParent(int m, int32_t rideId) {
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetByIndex(m) : nullptr;
  if (man == nullptr) return;
  TMir_ChildMan* c = GetByIndex(IndexOfId(ChildIdOf(man->Id)));
  if (c == nullptr || c->State != 0) return;
  int32_t x = 0, y = 0;
  // The child is placed 40 away instead of FollowDistance. Its RideId then decides how Draw and
  // the labels treat it.
  ChildSpotAround(man->X, man->Y, 40, man->Direction, true, x, y);
  c->X = x;
  c->Y = y;
  c->Direction = 4;
  c->RideId = rideId == -1 ? man->CarriageId : rideId;
}

void TMir_ChildManager::SetAboard(int32_t parentId, int32_t value) {
  if (TMir_ChildMan* c = GetByIndex(IndexOfId(ChildIdOf(parentId)))) c->Aboard = value;
}

void TMir_ChildManager::PlaceOnDeck(int32_t parentId, int32_t x, int32_t y) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(ChildIdOf(parentId)));
  if (c == nullptr) return;
  // The result goes straight into the deck position, and without a free point that is the given
  // point.
  ChildSpotAround(x, y, FollowDistance, 6, true, c->DeckX, c->DeckY);
}

void TMir_ChildManager::StartWhirl(int slot, uint8_t mode) {
  TMir_ChildMan* c = GetByIndex(slot);
  if (c == nullptr) return;
  // The pictures are loaded with the first whirl and then kept. One that fails to load stays null
  // and is tried again at the next whirl.
  if (whirlWind_ == nullptr) {
    whirlWind_ = LoadEffectPicture("pic\\ItemNpc2.mrg", "wind");
    if (whirlWind_ != nullptr) {
      whirlWind_->SetTransparent(1);
      whirlWind_->SetColorKey(0);
    }
  }
  if (whirl207_ == nullptr) {
    whirl207_ = LoadEffectPicture("pic\\KongFu3.mrg", "207");
    if (whirl207_ != nullptr) {
      whirl207_->SetTransparent(1);
      whirl207_->SetColorKey(0);
    }
  }
  const uint32_t now = FrameNow;
  c->WhirlFlags = 2;
  c->WhirlStep = 0;
  c->SpinTick = c->StepTick = now;
  c->WhirlInterval = 100;
  // Mode 2 shows the child again, with its alpha falling from 40 and its parent's speed. The other
  // modes raise the alpha from 0 and set the speed for a journey.
  if (mode == 2) {
    c->WhirlAlpha = 40;
    c->WhirlMode = 2;
    c->Visible = 1;
    if (Tgk_Man* parent = ChildParentOnMap(c->Id)) c->Speed = parent->Speed;
    return;
  }
  c->WhirlAlpha = 0;
  c->WhirlMode = mode;
  c->Speed = 260;
  // Counts the heartbeat from now, so the first command 29 is not sent before HeartbeatMs has
  // passed.
  c->HeartbeatTick = now;
}

void TMir_ChildManager::Update(uint32_t now) {
  for (int i = 0; i < highWater_; ++i) {
    TMir_ChildMan* c = slots_[static_cast<size_t>(i)].get();
    if (c == nullptr) continue;
    // An exception is logged for the one child, so the others still get their update.
    try {
      if (ShipViewActive())
        c->UpdateOnDeck(now);
      else
        c->Update(now);
    } catch (const std::exception& e) {
      WriteErrorLog("child " + std::to_string(c->Id) + " update: " + e.what());
    }
    // Removal destroys the child, so it comes after its update and c is not used again. The loop
    // reads highWater_ anew each time, because this may lower it.
    if (c->PendingRemoval) RemoveChild(c->Id);
  }
  if (KidInfoTable != nullptr) KidInfoTable->ExpireTravellers();
  // Runs after the children have moved, so a walk that ended in this pass is followed by the next
  // stretch without a pause.
  FollowPath();
}
