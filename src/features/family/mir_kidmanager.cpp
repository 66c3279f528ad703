/*
 * Keeps a table of children by id and decides when one of them is put on the map. Records from
 * messages are parsed and merged into entries_, and ChildTable receives a ChildRecord rebuilt from
 * the entry when the child has to appear. For travellers, Place, Seconds and UpdateTick together
 * tell how far along the journey they are, and KidRoutes turns that into a point. An entry must
 * therefore be stored before its child can be placed. Id 0 marks a free entry, which is why public
 * calls taking an id check for it before searching.
 */
#include "features/family/mir_kidmanager.h"

#include <algorithm>

#include "features/family/child_wire.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/man_utils.h"
#include "features/family/child_route.h"
#include "features/family/mir_childmanager.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"

TMir_KidManager* KidInfoTable = nullptr;

namespace {

using namespace childwire;

// Reads the head shared by both record kinds: id at 0, face at 4, look at 5, three worn items at
// 6, 8 and 10, and the name field from 12 up to the state byte at 29. It checks no lengths itself.
void ReadChildLooks(const std::string& b, size_t at, int32_t& id, uint8_t& face, uint8_t& look,
               std::array<int16_t, 3>& worn, std::string& name) {
  id = I32At(b, at);
  face = static_cast<uint8_t>(b[at + 4]);
  look = static_cast<uint8_t>(b[at + 5]);
  for (size_t i = 0; i < 3; ++i) worn[i] = static_cast<int16_t>(U16At(b, at + 6 + 2 * i));
  name = NameAt(b, at + 12);
}

// PlaceChildOf ignores players whose HasChild is 0, so a traveller's parent is marked here when
// the roster knows it.
void MarkParentHasChild(int32_t parentId) {
  if (PlayerRoster == nullptr) return;
  if (Tgk_Player* p = PlayerRoster->GetById(parentId)) p->HasChild = 1;
}

}  // namespace

KidTravelRecord KidTravelRecord::Read(const std::string& b, size_t at) {
  KidTravelRecord r;
  ReadChildLooks(b, at, r.Id, r.Face, r.Look, r.Worn, r.Name);
  // The traveller's own fields follow the shared head; the last one covers bytes 33 and 34, which
  // makes the 35 bytes of Size.
  r.State = static_cast<uint8_t>(b[at + 29]);
  r.Place = U16At(b, at + 30);
  r.Seconds = static_cast<uint8_t>(b[at + 32]);
  r.TransformSprite = static_cast<int16_t>(U16At(b, at + 33));
  return r;
}

ChildRecord ChildRecord::Read(const std::string& b, size_t at) {
  ChildRecord r;
  ReadChildLooks(b, at, r.Id, r.Face, r.Look, r.Worn, r.Name);
  r.State = static_cast<uint8_t>(b[at + 29]);
  // From here the layout differs from a traveller's: bytes 30 and 31 hold the work item instead of
  // the place, and the transform word at 37 ends the 39 bytes.
  r.WorkItem = static_cast<int16_t>(U16At(b, at + 30));
  r.Plot = static_cast<uint8_t>(b[at + 32]);
  r.X = U16At(b, at + 33);
  r.Y = U16At(b, at + 35);
  r.TransformNpc = U16At(b, at + 37);
  return r;
}

// The row selects a point list in KidRoutes. Callers get the city from a place code by dividing by
// 100, so 10701 gives city 107 and row 0.
int TMir_KidManager::CityListRow(int32_t city) {
  switch (city) {
    case 13: return 1;
    case 28: return 2;
    case 33: return 3;
    case 81: return 4;
    case 107: return 0;
    default: return -1;
  }
}

bool TMir_KidManager::IsCityCode(uint16_t place) {
  return place == 1300 || place == 2800 || place == 3300 || place == 8100 || place == 10701;
}

// Searching for id 0 yields the first free entry. EntryFor relies on that; other callers have to
// exclude 0 first or they would work on a free entry.
int TMir_KidManager::IndexOfId(int32_t id) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Id == id) return static_cast<int>(i);
  return -1;
}

// The result may be a free entry with id 0, and the pointer does not outlast a change in the size
// of the table.
const KidRecord* TMir_KidManager::Entry(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

// Looking for the id before a free entry keeps a child from being stored twice. A free or new
// entry still has id 0 on return, so the caller must fill it at once.
int TMir_KidManager::EntryFor(int32_t id) {
  int index = IndexOfId(id);
  if (index >= 0) return index;
  index = IndexOfId(0);
  if (index >= 0) return index;
  if (Count() >= MaxKids) {
    WriteErrorLog("kid table full: child " + std::to_string(id) + " not stored");
    return -1;
  }
  entries_.emplace_back();
  return Count() - 1;
}

// Writes just the fields both record kinds share. What only the other kind carries stays in the
// entry, so a traveller report does not wipe the work item or the position.
void TMir_KidManager::StoreCommon(KidRecord& e, int32_t id, uint8_t face, uint8_t look,
                                  const std::array<int16_t, 3>& worn, const std::string& name, uint8_t state) {
  e.Id = id;
  e.Face = face;
  e.Look = look;
  e.Worn = worn;
  e.Name = name.substr(0, 16);
  e.State = state;
}

int TMir_KidManager::StoreTraveller(const KidTravelRecord& r) {
  if (r.Id == 0) return -1;
  const int index = EntryFor(r.Id);
  if (index < 0) return -1;
  KidRecord& e = entries_[static_cast<size_t>(index)];
  StoreCommon(e, r.Id, r.Face, r.Look, r.Worn, r.Name, r.State);
  e.Place = r.Place;
  e.Seconds = r.Seconds;
  e.TransformSprite = r.TransformSprite;
  // Seconds was true at this moment; PlaceTraveller adds the time since then, and ExpireTravellers
  // measures the silence from here.
  e.UpdateTick = FrameNow;
  return index;
}

int TMir_KidManager::StoreChild(const ChildRecord& r) {
  if (r.Id == 0) return -1;
  const int index = EntryFor(r.Id);
  if (index < 0) return -1;
  KidRecord& e = entries_[static_cast<size_t>(index)];
  StoreCommon(e, r.Id, r.Face, r.Look, r.Worn, r.Name, r.State);
  e.WorkItem = r.WorkItem;
  e.Plot = r.Plot;
  e.X = static_cast<int16_t>(r.X);
  e.Y = static_cast<int16_t>(r.Y);
  return index;
}

void TMir_KidManager::Remove(int32_t id) {
  if (id == 0) return;
  const int index = IndexOfId(id);
  if (index < 0) return;
  // The entry is blanked and not erased, so the indexes of the entries before it stay valid. Only
  // free entries at the end are cut off: removing C from A, free, C leaves just A.
  entries_[static_cast<size_t>(index)] = KidRecord{};
  while (!entries_.empty() && entries_.back().Id == 0) entries_.pop_back();
}

void TMir_KidManager::SetState(int32_t id, uint8_t state) {
  const int index = id != 0 ? IndexOfId(id) : -1;
  if (index >= 0) entries_[static_cast<size_t>(index)].State = state;
}

// Leaves `out` untouched when the id is unknown, and otherwise resets it before copying.
int TMir_KidManager::GetChildRecord(int32_t id, ChildRecord& out) const {
  const int index = id != 0 ? IndexOfId(id) : -1;
  if (index < 0) return -1;
  const KidRecord& e = entries_[static_cast<size_t>(index)];
  out = ChildRecord{};
  out.Id = e.Id;
  out.Face = e.Face;
  out.Look = e.Look;
  out.Worn = e.Worn;
  out.Name = e.Name;
  out.State = e.State;
  out.WorkItem = e.WorkItem;
  out.X = static_cast<uint16_t>(e.X);
  out.Y = static_cast<uint16_t>(e.Y);
  return index;
}

bool TMir_KidManager::IsOnCityList(int row) const {
  if (KidRoutes == nullptr || row < 0 || row >= TChild_Route::CityLists) return false;
  const uint16_t map = CurrentMap();
  for (const CityPoint& p : KidRoutes->CityList(row))
    if (static_cast<uint16_t>(p.Map) == map) return true;
  return false;
}

// Stores each whole record, then updates the child if it is already on the map, or places it if
// its journey is in the current city. For example, 72 bytes hold two records, and the 2 bytes left
// over are dropped.
void TMir_KidManager::LoadTravellers(const std::string& data) {
  const size_t whole = data.size() / KidTravelRecord::Size;
  if (data.size() % KidTravelRecord::Size != 0)
    WriteErrorLog("traveller list: " + std::to_string(data.size() % KidTravelRecord::Size) +
                  " bytes of a partial record dropped");
  const int32_t city = CurrentCityNumber();
  for (size_t i = 0; i < whole; ++i) {
    const KidTravelRecord r = KidTravelRecord::Read(data, i * KidTravelRecord::Size);
    MarkParentHasChild(ParentIdOfChild(r.Id));
    const int index = StoreTraveller(r);
    if (index < 0) continue;
    const int32_t placeCity = r.Place / 100;
    const int slot = ChildTable != nullptr ? ChildTable->IndexOfId(r.Id) : -1;
    // A child already on the map keeps its slot: it gets the new route and state, and a whirl
    // whose kind depends on whether the place lies in this city.
    if (TMir_ChildMan* c = slot >= 0 ? ChildTable->GetByIndex(slot) : nullptr) {
      if (KidRoutes != nullptr) KidRoutes->GetLine(r.Place, c->Route);
      c->State = r.State;
      // Zero does not undo a transformation the child already shows.
      if (r.TransformSprite != 0) {
        c->Transformed = 1;
        c->TransformSprite = static_cast<uint16_t>(r.TransformSprite);
      }
      ChildTable->StartWhirl(slot, placeCity == city ? 1 : 3);
    } else if (placeCity == city) {
      PlaceTraveller(index, city);
    }
  }
}

// Puts a stored traveller on the map at the point it should have reached by now. It does nothing
// if the child is already there, so it can be called again for the same entry.
void TMir_KidManager::PlaceTraveller(int index, int32_t city) {
  if (ChildTable == nullptr || KidRoutes == nullptr) return;
  const KidRecord e = entries_[static_cast<size_t>(index)];
  if (ChildTable->IndexOfId(e.Id) >= 0) return;
  const int row = CityListRow(city);
  const uint32_t since = (FrameNow - e.UpdateTick) / 1000;
  // Adds the whole seconds since the report to the reported ones: 20 reported 12500 ms ago gives
  // 32. The sum is made in 64 bits and capped at 255 so that it fits the byte.
  const auto s = static_cast<uint8_t>(std::min<uint64_t>(255, static_cast<uint64_t>(since) + e.Seconds));
  uint8_t point = 0;
  // City codes are looked up in the point list of the city's row, other places on their own route
  // line. A city without a row passes 255.
  const bool found = IsCityCode(e.Place) ? KidRoutes->CityListPosition(static_cast<uint8_t>(row < 0 ? 255 : row), s, point)
                                         : KidRoutes->LinePosition(e.Place, s, point);
  if (!found || (row != -1 && !IsOnCityList(row))) return;
  ChildRecord record;
  if (GetChildRecord(e.Id, record) < 0) return;
  const int slot = ChildTable->AddOrUpdate(record);
  TMir_ChildMan* c = ChildTable->GetByIndex(slot);
  if (c == nullptr) return;
  if (e.TransformSprite != 0) {
    c->Transformed = 1;
    c->TransformSprite = static_cast<uint16_t>(e.TransformSprite);
  }
  if (row >= 0) {
    const auto& list = KidRoutes->CityList(row);
    // A leg needs a next point. On the last point the child is set down there and made invisible
    // instead.
    if (static_cast<size_t>(point) + 1 < list.size()) {
      c->CityRow = static_cast<uint8_t>(row);
      c->RoutePoint = point;
      c->StartCityLeg();
    } else if (!list.empty()) {
      const CityPoint& last = list.back();
      c->Map = static_cast<uint16_t>(last.Map);
      c->PlaceAt(last.X, last.Y, c->Direction);
      c->Visible = 0;
    }
  } else if (IsRouteCity(city)) {
    KidRoutes->GetLine(e.Place, c->Route);
    // From point 18 on no leg is started; the child is placed directly at point 19, the end of the
    // line.
    if (point < 18) {
      c->StartRouteLeg(point);
    } else {
      c->Map = CurrentMap();
      c->RoutePoint = 19;
      c->PlaceAt(c->Route.X[19], c->Route.Y[19], c->Direction);
    }
  }
}

void TMir_KidManager::PlaceTravellersHere() {
  const int32_t city = CurrentCityNumber();
  for (int i = 0; i < Count(); ++i) {
    const KidRecord& e = entries_[static_cast<size_t>(i)];
    // States 5 and 6 are the travelling ones, here as in ExpireTravellers.
    if (e.Id != 0 && (e.State == 5 || e.State == 6) && e.Place / 100 == city) PlaceTraveller(i, city);
  }
}

// Starts the journey from its beginning, unlike PlaceTraveller, which joins it at the elapsed
// point.
void TMir_KidManager::StartTravelHere(int slot, int32_t city, uint16_t place) {
  TMir_ChildMan* c = ChildTable != nullptr ? ChildTable->GetByIndex(slot) : nullptr;
  if (c == nullptr) return;
  if (IsRouteCity(city)) {
    if (KidRoutes != nullptr) KidRoutes->GetLine(place, c->Route);
    c->BeginRoute();
    return;
  }
  const int row = CityListRow(city);
  if (row < 0) return;
  c->CityRow = static_cast<uint8_t>(row);
  c->RoutePoint = 0;
  c->StartCityLeg();
}

// Handles a move in three ways: a child bound for another city leaves the map, one already shown
// starts the new stretch, and one not shown is added first if this map belongs to the city's walk.
// The table entry, if there is one, takes the new place in each of these cases.
void TMir_KidManager::TravelTo(int32_t id, uint16_t place) {
  const int index = id != 0 ? IndexOfId(id) : -1;
  const int32_t city = CurrentCityNumber();
  const int32_t placeCity = place / 100;
  int slot = ChildTable != nullptr ? ChildTable->IndexOfId(id) : -1;
  // Refreshing UpdateTick also restarts the expiry time. Seconds is set back only when the journey
  // continues in the current city.
  auto takePlace = [this, &index](uint16_t p, bool resetSeconds) {
    if (index < 0) return;
    KidRecord& e = entries_[static_cast<size_t>(index)];
    e.Place = p;
    if (resetSeconds) e.Seconds = 0;
    e.UpdateTick = FrameNow;
  };
  if (placeCity != city) {
    if (TMir_ChildMan* c = slot >= 0 ? ChildTable->GetByIndex(slot) : nullptr) {
      c->State = 0;
      ChildTable->RemoveChild(id);
    }
    takePlace(place, false);
    return;
  }
  if (slot >= 0) {
    StartTravelHere(slot, city, place);
    takePlace(place, true);
    return;
  }
  const int row = CityListRow(city);
  if (row >= 0 && !IsOnCityList(row)) {
    takePlace(place, true);
    return;
  }
  // A child the table does not know cannot be shown.
  ChildRecord record;
  if (GetChildRecord(id, record) < 0 || ChildTable == nullptr) return;
  slot = ChildTable->AddOrUpdate(record);
  takePlace(place, true);
  StartTravelHere(slot, city, place);
}

void TMir_KidManager::ExpireTravellers() {
  const uint32_t now = FrameNow;
  // The ids are collected first because Remove shortens entries_, which would break the loop
  // running over it. The unsigned subtraction stays right when the tick counter wraps.
  std::vector<int32_t> gone;
  for (const KidRecord& e : entries_)
    if (e.Id != 0 && (e.State == 5 || e.State == 6) && now - e.UpdateTick > TravelReportMs) gone.push_back(e.Id);
  for (int32_t id : gone) Remove(id);
}

// Shows the child only if the parent is in the roster, is marked as having one, and the child's
// entry is in state 0.
void TMir_KidManager::PlaceChildOf(int32_t p, int m) {
  if (PlayerRoster == nullptr || MapCharacters == nullptr || ChildTable == nullptr) return;
  const Tgk_Player* player = PlayerRoster->GetById(p);
  const int index = IndexOfId(ChildIdOf(p));
  if (player == nullptr || player->HasChild == 0 || index < 0 || entries_[static_cast<size_t>(index)].State != 0)
    return;
  if (m == -1) m = MapCharacters->IndexOfId(p);
  Tgk_Man* man = MapCharacters->GetByIndex(m);
  if (man == nullptr) return;
  // The parent's position goes into the entry first, because the record built from it below
  // carries these coordinates to ChildTable.
  entries_[static_cast<size_t>(index)].X = static_cast<int16_t>(man->X);
  entries_[static_cast<size_t>(index)].Y = static_cast<int16_t>(man->Y);
  ChildRecord record;
  GetChildRecord(ChildIdOf(p), record);
  ChildTable->AddOrUpdate(record);
  // A carriage takes precedence over a ship; with neither, the child simply stands where the
  // parent is.
  if (man->CarriageId != 0) {
    ChildTable->RideWithParent(m, -1);
  } else if (man->ShipId != 0) {
    ChildTable->SetAboard(p, 1);
    ChildTable->PlaceOnDeck(p, man->X, man->Y);
  }
}
