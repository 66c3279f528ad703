/*
 * Keeps the scheduled carriages and ferries in step with the server. Station, route and path
 * tables are read once into the shared CartLineData, and HandleMessage turns messages into changes
 * to Vehicles: it finds or creates a vehicle, works out its station and leg from a step number,
 * places it at a stop, at a map entry or along a path, then seats or unloads riders. Placement
 * goes by position in Vehicles, so an index is good only until a vehicle is removed. StationId and
 * LegIndex have to be set before the placing, unloading and announcing that read them.
 */
#include "features/ships/mir_cartmanager.h"

#include <algorithm>
#include <cmath>
#include <memory>

TMir_CartManager* CartLines = nullptr;

#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"
#include "res/table_file.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/family/mir_childmanager.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "stage/message_reader.h"
#include "world/map/gk_mapctrl.h"

TMir_CartManager::TMir_CartManager() {
  // The tables live outside the object, so a second manager reuses what the first one loaded.
  if (CartLineData.Loaded) return;
  LoadStationsAndRoutes();
  LoadPaths();
}

void TMir_CartManager::LoadStationsAndRoutes() {
  // A table that cannot be read is left empty instead of failing the load; station lookups then
  // give -1 and the methods that place vehicles return early.
  if (const auto bytes = table_file::Read("dat\\CartSta.dat")) CartLineData.ReadStations(*bytes);
  else CartLineData.Stations.clear();
  if (const auto bytes = table_file::Read("dat\\CartRoot.dat")) CartLineData.ReadRoutes(*bytes);
  else CartLineData.Routes.clear();
}

void TMir_CartManager::LoadPaths() {
  if (const auto bytes = table_file::Read("dat\\CartPath.dat")) CartLineData.ReadPaths(*bytes);
  else
    for (auto& p : CartLineData.Paths) p.clear();
  // Set last and whether or not the files were found, so a missing table is not tried again by a
  // later manager.
  CartLineData.Loaded = true;
}

// Turns a station id into its 1-based position in the table, or -1 when absent. Callers subtract 1
// before indexing, so an id stored third in the table gives 3 and is read at [2].
int32_t TMir_CartManager::IndexOfStation(int32_t station) {
  const auto& all = CartLineData.Stations;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].Id == station) return static_cast<int32_t>(i) + 1;
  return -1;
}

int32_t TMir_CartManager::StationOfStep(int32_t step, int32_t line) {
  const CartRoute* r = CartLineData.RouteOfLine(line);
  const int32_t stop = CartStopOfStep(step);
  // Falls back to station id 1, not to an error value, when the line has no route, the stop is
  // outside 1..30 or the stop's station is not in the table. The result is an id; the table
  // position needs IndexOfStation.
  if (r == nullptr || stop < 1 || stop > 30) return 1;
  const int32_t id = r->Stops[static_cast<size_t>(stop - 1)].Station;
  return IndexOfStation(id) < 0 ? 1 : id;
}

// Inverse of the stop numbering: stop i has the odd step 2 * i - 1, so a station found as stop 3
// gives step 5. Returns 0 when the line has no route or does not call at the station.
int32_t TMir_CartManager::StepOfStation(int32_t station, int32_t line, int32_t leg) {
  const CartRoute* r = CartLineData.RouteOfLine(line);
  if (r == nullptr) return 0;
  for (int32_t i = 1; i <= r->StopCount; ++i) {
    if (r->Stops[static_cast<size_t>(i - 1)].Station != station) continue;
    // A station can be both the first and a later stop of a route. Once the leg is past 2 the
    // first match is skipped, so the vehicle is taken to be at the later call and not back at its
    // start.
    if (i == 1 && leg > 2) continue;
    return 2 * i - 1;
  }
  return 0;
}

// Counts the transits whose minute is not after the departure from a stop. With transits at
// minutes 10, 20 and 30 and a departure at 20 the leg is 2. The count ends at the first later
// transit, so it relies on transits being in ascending order of minute.
int32_t TMir_CartManager::LegOfStop(int32_t line, int32_t step, int32_t stop) {
  const CartRoute* r = CartLineData.RouteOfLine(line);
  int32_t k = CartStopOfStep(step);
  // Step 0 means the caller names the stop directly; a stop of 0 then counts as the first stop.
  // With a nonzero step the stop argument is ignored.
  if (step == 0) k = stop != 0 ? stop : 1;
  if (r == nullptr || k < 1 || k > 30) return 0;
  const int32_t departure = r->Stops[static_cast<size_t>(k - 1)].Departure;
  int32_t j = 0;
  while (j < r->TransitCount && r->Transits[static_cast<size_t>(j)].Minute <= departure) ++j;
  return j;
}

int TMir_CartManager::IndexOfCart(int32_t id) const {
  for (size_t i = 0; i < Vehicles.size(); ++i)
    if (Vehicles[i]->Id == id) return static_cast<int>(i);
  return -1;
}

// Builds a count byte followed by that many 4-byte ids, lowest byte first: id 258 becomes 2, 1, 0,
// 0. Empty seats, the player and characters not present on this map are left out. Without a
// vehicle the result is a single zero byte, the same form as an empty list.
std::string TMir_CartManager::FellowPassengerIds() const {
  const int i = OwnRole != nullptr ? IndexOfCart(OwnRole->VehicleId) : -1;
  if (i < 0 || MapCharacters == nullptr) return std::string(1, '\0');
  const int32_t own = MapCharacters->OwnId();
  std::string ids;
  uint8_t n = 0;
  for (const int32_t id : Vehicles[static_cast<size_t>(i)]->Seats) {
    if (id == 0 || id == own || MapCharacters->GetById(id) == nullptr) continue;
    ++n;
    for (int b = 0; b < 4; ++b) ids += static_cast<char>((static_cast<uint32_t>(id) >> (8 * b)) & 0xFF);
  }
  return std::string(1, static_cast<char>(n)) + ids;
}

// ---- the vehicles -----------------------------------------------------------------------

bool TMir_CartManager::AddVehicle(int32_t id) {
  const int32_t line = id / 100;
  if (Vehicles.size() >= kMaxVehicles || line < 1 || line > kCartLineCount || id % 100 == 0) return false;
  auto v = std::make_unique<TMir_Cart>();
  v->SetIdentity(id);
  Vehicles.push_back(std::move(v));
  return true;
}

void TMir_CartManager::UpdateAll() {
  for (auto& v : Vehicles) v->Update();
}

// An odd step is a halt at stop step / 2 + 1 (step 5 is stop 3); an even step is travel, placed by
// the timetable. MoveStart is reset in both cases where a position is set, so movement is timed
// from the new place.
void TMir_CartManager::SetStep(int index, int32_t step) {
  TMir_Cart* v = VehicleAt(index);
  if (v == nullptr) return;
  const int32_t s = StationOfStep(step, v->Line);
  if (step % 2 != 0) {
    const int32_t m = IndexOfStation(s);
    if (m < 0) return;
    PlaceAtStop(index, step / 2 + 1, m);
    // Start and target are both pulled to the stop, so no part of an earlier movement is left
    // over.
    v->TargetX = v->StartX = v->X;
    v->TargetY = v->StartY = v->Y;
    v->Moving = 0;
    v->StationId = static_cast<uint8_t>(s);
    v->AtStation = 1;
    v->MoveStart = FrameNow;
    return;
  }
  v->StationId = static_cast<uint8_t>(s);
  v->AtStation = 0;
  PlaceByTimetable(v->Line, index, step);
}

// Puts the vehicle at a stop and sets its node pair and facing. Here stop is the place in the
// route and station the 1-based table position, not an id. Either one out of range leaves the
// vehicle as it was.
void TMir_CartManager::PlaceAtStop(int index, int32_t stop, int32_t station) {
  TMir_Cart* v = VehicleAt(index);
  const auto& pairs = CartStopPairs(v != nullptr ? v->Line : 0);
  if (v == nullptr || stop < 1 || static_cast<size_t>(stop) > pairs.size()) return;
  if (v->Line == 3 || v->Line == 4) {
    const auto& points = CartLineData.LineStopPoints[static_cast<size_t>(v->Line - 3)];
    if (static_cast<size_t>(stop) > points.size()) return;
    v->X = points[static_cast<size_t>(stop - 1)].X;
    v->Y = points[static_cast<size_t>(stop - 1)].Y;
  } else {
    if (station < 1 || static_cast<size_t>(station) > CartLineData.Stations.size()) return;
    const CartStation& st = CartLineData.Stations[static_cast<size_t>(station - 1)];
    const size_t k = v->Line == 2 || v->Line == 6 ? 1 : 0;
    v->X = st.StopX[k];
    v->Y = st.StopY[k];
  }
  const CartPair& p = pairs[static_cast<size_t>(stop - 1)];
  v->FromNode = p.From;
  v->ToNode = p.To;
  v->Direction = p.Facing;
}

void TMir_CartManager::PlaceAtMapEntry(int index) {
  TMir_Cart* v = VehicleAt(index);
  const CartRoute* r = v != nullptr ? CartLineData.RouteOfLine(v->Line) : nullptr;
  if (r == nullptr || GameScene == nullptr) return;
  // Searches from the current leg onwards, so when a route crosses this map twice the crossing
  // already passed is not chosen again. LegIndex must therefore be set beforehand. If no transit
  // leads here the vehicle keeps its position.
  for (int32_t j = std::max<int32_t>(v->LegIndex, 1); j <= r->TransitCount; ++j) {
    const CartTransit& t = r->Transits[static_cast<size_t>(j - 1)];
    if (t.Map != GameScene->MapNumber) continue;
    v->X = v->TargetX = v->StartX = t.X;
    v->Y = v->TargetY = v->StartY = t.Y;
    v->Moving = 1;
    SetTravelPair(index, j);
    ++v->LegIndex;
    v->MoveStart = FrameNow;
    return;
  }
}

void TMir_CartManager::SetTravelPair(int index, int32_t transit) {
  TMir_Cart* v = VehicleAt(index);
  const auto& pairs = CartTransitPairs(v != nullptr ? v->Line : 0);
  if (v == nullptr || transit < 1 || static_cast<size_t>(transit) > pairs.size()) return;
  const CartPair& p = pairs[static_cast<size_t>(transit - 1)];
  v->FromNode = p.From;
  v->ToNode = p.To;
  v->Direction = p.Facing;
}

void TMir_CartManager::PlaceByTimetable(int32_t line, int index, int32_t step) {
  TMir_Cart* v = VehicleAt(index);
  const CartRoute* r = CartLineData.RouteOfLine(line);
  if (v == nullptr || r == nullptr || GameScene == nullptr) return;
  const CartPlacement* e = FindCartPlacement(line, step, GameScene->MapNumber);
  // EndNumber is 1-based and indexes the transits or the stops below, so it is checked against 30
  // before 1 is subtracted.
  if (e == nullptr || e->EndNumber < 1 || e->EndNumber > 30) return;
  const int32_t end = e->EndKind == 'T' ? r->Transits[e->EndNumber - 1].Minute : r->Stops[e->EndNumber - 1].Arrival;
  const int64_t remaining =
      static_cast<int64_t>(end) + CartRunOffset(line, v->RunNumber) - static_cast<int64_t>(GameScene->GameMinuteOfDay());
  // Minutes x 5 are seconds of real time; a vehicle covers Speed / 2.3
  // pixels in one of them by the timetable's reckoning.
  const float distance = static_cast<float>(v->Speed) * static_cast<float>(remaining) * 5.0f / 2.3f;
  PlaceOnPathAtDistance(index, step, distance);
}

void TMir_CartManager::PlaceOnPathAtDistance(int index, int32_t step, float distance) {
  // FindPointAtDistance only adds to this member, so it has to start at zero for each search.
  PathAccumulator = 0;
  TMir_Cart* v = VehicleAt(index);
  if (v == nullptr || GameScene == nullptr) return;
  const CartPlacement* e = FindCartPlacement(v->Line, step, GameScene->MapNumber);
  if (e == nullptr) return;
  const std::vector<CartPoint>* path = CartLineData.PathOfPair(v->Line, CartPairCode(e->From, e->To));
  if (path == nullptr || path->empty()) return;
  PlaceAtPathPoint(index, *path, FindPointAtDistance(*path, distance), e->From, e->To);
}

// Walks back from the end of the path, adding segment lengths until they reach the distance, and
// returns the 0-based point at the far end of that segment. With five points 100 apart and a
// distance of 150, the sum is 100 at point 4 and 200 at point 3, so 3 is returned.
int32_t TMir_CartManager::FindPointAtDistance(const std::vector<CartPoint>& path, float distance) {
  const int32_t last = static_cast<int32_t>(path.size()) - 1;
  for (int32_t b = last; b >= 1; --b) {
    const float dx = static_cast<float>(path[static_cast<size_t>(b)].X) - path[static_cast<size_t>(b - 1)].X;
    const float dy = static_cast<float>(path[static_cast<size_t>(b)].Y) - path[static_cast<size_t>(b - 1)].Y;
    PathAccumulator += std::sqrt(dx * dx + dy * dy);
    // Only whole pixels count: a sum of 149.9 is taken as 149 and does not yet reach 150.
    if (static_cast<float>(static_cast<int64_t>(PathAccumulator)) >= distance) return b;
  }
  // Farther than the whole path: the vehicle is put half-way along it.
  return last / 2;
}

void TMir_CartManager::PlaceAtPathPoint(int index, const std::vector<CartPoint>& path, int32_t point, uint8_t from,
                                        uint8_t to) {
  TMir_Cart* v = VehicleAt(index);
  if (v == nullptr || point < 0 || static_cast<size_t>(point) >= path.size()) return;
  const CartPoint& p = path[static_cast<size_t>(point)];
  v->X = v->TargetX = v->StartX = p.X;
  v->Y = v->TargetY = v->StartY = p.Y;
  v->Moving = 1;
  v->FromNode = from;
  v->ToNode = to;
  // Stored 1-based; ArriveAtStation sets 0 for a vehicle standing at a stop.
  v->PointIndex = static_cast<int8_t>(point + 1);
  v->MoveStart = FrameNow;
}

void TMir_CartManager::ArriveAtStation(int index, int32_t station) {
  TMir_Cart* v = VehicleAt(index);
  if (v == nullptr) return;
  const int32_t m = IndexOfStation(station);
  // Uses the leg from before the arrival to tell a first call from a later one at the same
  // station. LegIndex is recalculated further down and must not be updated before this.
  const int32_t g = StepOfStation(station, v->Line, v->LegIndex);
  const int32_t d = g / 2 + 1;
  PlaceAtStop(index, d, m);
  v->TargetX = v->StartX = v->X;
  v->TargetY = v->StartY = v->Y;
  v->Moving = 0;
  v->PointIndex = 0;
  v->StationId = static_cast<uint8_t>(station);
  v->AtStation = 1;
  v->LegIndex = static_cast<uint8_t>(LegOfStop(v->Line, 0, d));
  // Back at the home station with transits already behind it, the vehicle has ended its run, so
  // boarding closes. AnnounceArrival reads this flag to choose between the stop text and the
  // terminus text.
  if (station == CartHomeStation(v->Line) && v->LegIndex != 0) v->BoardingOpen = 0;
}

// ---- message 185 --------------------------------------------------------------------------

namespace {

void LineNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Id 0 marks an empty seat, so it never counts as the player. A true result also means
// MapCharacters is not null, which lets callers use it without a further check.
bool IsOwn(int32_t id) { return MapCharacters != nullptr && id != 0 && MapCharacters->OwnCharacter().Id == id; }

// A passenger's following child goes with it: beside it with the ride's id
// when it boards, beside it with none when it leaves (a working or
// travelling child stays where it is).
void ChildRidesAlong(const Tgk_Man& man, int32_t rideId) {
  if (man.HasChild == 0 || ChildTable == nullptr || MapCharacters == nullptr) return;
  ChildTable->RideWithParent(MapCharacters->IndexOfId(man.Id), rideId);
}

// A rider or alighting entry: a character id and a seat 1..20.
void ReadEntry(MessageReader& r, int32_t& id, int32_t& seat) {
  id = r.I32();
  seat = r.U8();
  // Seats is indexed with seat - 1 straight after this, so the range check protects those writes.
  // The throw is not caught in these methods: entries handled earlier in the same message stay
  // applied.
  if (id < 0 || seat < 1 || seat > 20) throw RangeError("line passenger entry out of range");
}

}  // namespace

// Returns the vehicle's index, adding it if needed, or -1 when AddVehicle refuses the id or the
// list is full. Callers pass the -1 on to VehicleAt and test the pointer.
int TMir_CartManager::FindOrCreate(int32_t id) {
  const int i = IndexOfCart(id);
  if (i >= 0) return i;
  return AddVehicle(id) ? static_cast<int>(Vehicles.size()) - 1 : -1;
}

void TMir_CartManager::SeatRider(int index, int32_t id, int32_t seat) {
  TMir_Cart* v = VehicleAt(index);
  if (v == nullptr) return;
  // The seat is filled even if the character is not loaded here, so the seat list stays complete;
  // only the position and ride id need the character object.
  v->Seats[static_cast<size_t>(seat - 1)] = id;
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (m == nullptr) return;
  m->VehicleId = v->Id;
  // Lines share seat layouts in pairs: 1 and 2 use entry 0, 3 and 4 entry 1, 5 and 6 entry 2. A
  // seat without a point leaves the rider's position unchanged.
  const auto& seats = CartLineData.SeatPoints[static_cast<size_t>((v->Line - 1) / 2)];
  if (static_cast<size_t>(seat) <= seats.size())
    m->SetPosition(seats[static_cast<size_t>(seat - 1)].X, seats[static_cast<size_t>(seat - 1)].Y);
  ChildRidesAlong(*m, v->Id);
}

// Seats riders who board at a stop. Unlike SeatRider it does not move the character to a seat
// point; it records the ride and the seat, and runs OwnBoarded if the rider is the player.
void TMir_CartManager::BoardPassengers(int index, const std::string& riders) {
  TMir_Cart* v = VehicleAt(index);
  if (v == nullptr) return;
  MessageReader r(riders);
  while (!r.AtEnd()) {
    int32_t id = 0, seat = 0;
    ReadEntry(r, id, seat);
    if (IsOwn(id)) OwnBoarded(*v);
    if (Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr) {
      m->VehicleId = v->Id;
      // A standing child boards with its parent where it is.
      TMir_ChildMan* child = m->HasChild != 0 && ChildTable != nullptr
                                 ? ChildTable->GetByIndex(ChildTable->IndexOfId(id + TMir_ChildManager::KidIdOffset))
                                 : nullptr;
      if (child != nullptr && child->State == 0) child->RideId = v->Id;
    }
    v->Seats[static_cast<size_t>(seat - 1)] = id;
  }
}

void TMir_CartManager::UnloadPassengers(int index, const std::string& entries) {
  TMir_Cart* v = VehicleAt(index);
  if (v == nullptr) return;
  const int32_t m = IndexOfStation(v->StationId);
  const size_t k = v->Line == 2 || v->Line == 3 || v->Line == 6 ? 1 : 0;
  const int32_t ax = m > 0 ? CartLineData.Stations[static_cast<size_t>(m - 1)].AlightX[k] : 0;
  const int32_t ay = m > 0 ? CartLineData.Stations[static_cast<size_t>(m - 1)].AlightY[k] : 0;
  MessageReader r(entries);
  while (!r.AtEnd()) {
    int32_t id = 0, seat = 0;
    ReadEntry(r, id, seat);
    if (IsOwn(id)) OwnAlighted(*v);
    if (Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr) {
      man->VehicleId = 0;
      man->SetPosition(ax, ay);
      ChildRidesAlong(*man, 0);
    }
    v->Seats[static_cast<size_t>(seat - 1)] = 0;
  }
}

void TMir_CartManager::AnnounceArrival(int index) {
  const TMir_Cart* v = VehicleAt(index);
  if (v == nullptr || GameScene == nullptr || GameScene->SceneKind != 0 || MapCharacters == nullptr) return;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  // Only a player near the vehicle is told: within 500 pixels across and 400 down, the far edges
  // excluded. For a vehicle at X 1000 that is 500 to 1499.
  if (own.X < v->X - 500 || own.X >= v->X + 500 || own.Y < v->Y - 400 || own.Y >= v->Y + 400) return;
  const bool ferry = v->Line >= 5;
  const std::string line = v->Line >= 1 && v->Line <= 6 ? LineNames[static_cast<size_t>(v->Line - 1)] : std::string();
  if (v->BoardingOpen != 0) {
    const std::string station =
        v->StationId >= 1 && v->StationId <= 19 ? StationNames[static_cast<size_t>(v->StationId - 1)] : std::string();
    LineNotice(line + "的" + station + (ferry ? "已靠港，请把握时间上下船" : "已靠站，请把握时间上下车"));
  } else {
    LineNotice(line + "的第 " + std::to_string(v->RunNumber) + (ferry ? " 班船已到终点站" : " 班车已到终点站"));
  }
}

// Handles an arrival for a vehicle not yet in the list. Station, leg and boarding flag come first,
// because SetStep, UnloadPassengers and AnnounceArrival work from them.
void TMir_CartManager::AddVehicleAtStation(int32_t id, int32_t station, const std::string& entries) {
  const int i = FindOrCreate(id);
  TMir_Cart* v = VehicleAt(i);
  if (v == nullptr) return;
  v->StationId = static_cast<uint8_t>(station);
  const int32_t g = StepOfStation(station, v->Line, v->LegIndex);
  v->LegIndex = static_cast<uint8_t>(LegOfStop(v->Line, 0, (g + 1) / 2));
  if (station == CartHomeStation(v->Line) && v->LegIndex != 0) v->BoardingOpen = 0;
  v->AtStation = 1;
  SetStep(i, g);
  UnloadPassengers(i, entries);
  AnnounceArrival(i);
  v->Countdown = 30;
  v->CountdownTick = v->MoveStart = FrameNow;
}

void TMir_CartManager::RemoveCart(int32_t id) {
  const int i = IndexOfCart(id);
  // Vehicles owns its carts, so erasing destroys this one and moves later ones down by one;
  // pointers to it and indexes from its place onwards are no longer valid.
  if (i >= 0) Vehicles.erase(Vehicles.begin() + i);
}

void TMir_CartManager::HandleMessage(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  switch (sub) {
    case 1:
      // The payload is a run of records: id, step, rider count, then that many riders.
      while (!r.AtEnd()) {
        const int32_t id = r.U16();
        const uint8_t step = r.U8(), n = r.U8();
        const int i = FindOrCreate(id);
        TMir_Cart* v = VehicleAt(i);
        if (v != nullptr) {
          v->StationId = static_cast<uint8_t>(StationOfStep(step, v->Line));
          v->LegIndex = static_cast<uint8_t>(LegOfStop(v->Line, step, 0));
          SetStep(i, step);
        }
        // Riders are read even when the vehicle could not be created, otherwise the next record
        // would be read from the wrong place. SeatRider does nothing for a missing vehicle.
        for (uint8_t k = 0; k < n; ++k) {
          int32_t rider = 0, seat = 0;
          ReadEntry(r, rider, seat);
          SeatRider(i, rider, seat);
        }
        if (v != nullptr) v->MoveStart = FrameNow;
      }
      return;
    case 2: {
      const int32_t id = r.U16();
      const uint8_t station = r.U8();
      const std::string entries = r.Bytes(r.Left());
      const int i = IndexOfCart(id);
      // An unknown vehicle is created at the station, and that path does its own unloading, notice
      // and countdown, so it must not run on into the steps below.
      if (i < 0) return AddVehicleAtStation(id, station, entries);
      ArriveAtStation(i, station);
      UnloadPassengers(i, entries);
      AnnounceArrival(i);
      TMir_Cart* v = VehicleAt(i);
      v->Countdown = 30;
      v->CountdownTick = v->MoveStart = FrameNow;
      return;
    }
    case 3: {
      const int32_t id = r.U16();
      const uint8_t station = r.U8();
      if (TMir_Cart* v = VehicleAt(IndexOfCart(id))) {
        v->Moving = 1;
        v->StationId = station;
        v->MoveStart = FrameNow;
        v->AtStation = 0;
        InteriorShown = 1;
      }
      return;
    }
    case 4: {
      const int32_t id = r.U16();
      // The byte is not used, but has to be read to reach the passenger entries.
      r.U8();
      const int i = IndexOfCart(id);
      if (i >= 0) BoardPassengers(i, r.Bytes(r.Left()));
      return;
    }
    case 5: {
      const int32_t id = r.U16();
      TMir_Cart* v = VehicleAt(IndexOfCart(id));
      if (v == nullptr) return;
      while (!r.AtEnd()) {
        const int32_t gone = r.I32();
        if (IsOwn(gone) && OwnRole != nullptr) OwnRole->VehicleId = 0;
        if (Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(gone) : nullptr) {
          m->VehicleId = 0;
          ChildRidesAlong(*m, 0);
        }
        // The message names characters without seats, so all seats are searched. The riders are
        // not moved, unlike those who alight at a station.
        for (int32_t& seat : v->Seats)
          if (seat == gone) seat = 0;
      }
      return;
    }
    case 6: {
      const int32_t id = r.U16();
      const uint8_t step = r.U8();
      const int i = FindOrCreate(id);
      TMir_Cart* v = VehicleAt(i);
      if (v == nullptr) return;
      v->StationId = static_cast<uint8_t>(StationOfStep(step, v->Line));
      v->LegIndex = static_cast<uint8_t>(LegOfStop(v->Line, step, 0));
      v->AtStation = 0;
      // Needs the LegIndex set just above, and has to come before the riders: the player's
      // position and the view are taken from the vehicle's new X and Y.
      PlaceAtMapEntry(i);
      while (!r.AtEnd()) {
        int32_t rider = 0, seat = 0;
        ReadEntry(r, rider, seat);
        SeatRider(i, rider, seat);
        if (!IsOwn(rider)) continue;
        if (GameStage != nullptr) GameStage->HideCartButtons();
        InsideView = 0;
        if (OwnRole != nullptr) OwnRole->VehicleId = v->Id;
        if (MapView != nullptr) {
          // Puts the vehicle 400 pixels from the left and 270 from the top of the view: at 1000,
          // 900 the origin becomes 600, 630.
          MapView->OriginX = v->X - 400;
          MapView->OriginY = v->Y - 270;
        }
        // Replaces the seat point SeatRider has just given the player with the vehicle's own
        // position.
        MapCharacters->OwnCharacter().SetPosition(v->X, v->Y);
        InteriorShown = 1;
      }
      v->MoveStart = FrameNow;
      return;
    }
    case 7: RemoveCart(r.U16()); return;
    case 8: LineNotice("马车空位不足"); return;
    case 9:
      // The refusal ends the wait for an answer, so the pending flag is cleared along with the
      // notice.
      BoardingPending = 0;
      LineNotice("上车失败");
      return;
    case 10: LineNotice("下车失败"); return;
    case 11: {
      const uint8_t result = r.U8();
      if (result == 1) LineNotice("买票成功");
      if (result == 2) LineNotice("买票失败");
      return;
    }
    default: return;
  }
}

// Queues vehicles in or near the view, with a margin around it so that one whose anchor point lies
// just outside is still drawn. The list is handed a plain pointer; Vehicles keeps ownership.
void TMir_CartManager::AddToDrawList(int32_t viewX, int32_t viewY) {
  if (MapView == nullptr || GameScene == nullptr || GameScene->SceneKind != 0) return;
  for (auto& v : Vehicles)
    if (v->X >= viewX - 150 && v->X < viewX + 950 && v->Y >= viewY - 10 && v->Y < viewY + 640)
      MapView->AddToDrawList(v.get(), Tgk_MapCtrl::DrawCarriage, 0, v->X, v->Y);
}

const TMir_Cart* TMir_CartManager::Hovered() const {
  if (GameHover.hovered == nullptr) return nullptr;
  for (const auto& v : Vehicles)
    if (GameHover.hovered == static_cast<const void*>(static_cast<const HoverObject*>(v.get()))) return v.get();
  return nullptr;
}
