// The carriage and ferry lines.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/ships/cart_line_data.h"
#include "features/ships/sea_objects.h"

class TMir_CartManager {
 public:
  // Reads the line files the first time a manager is made.
  TMir_CartManager();
  // Reads dat\CartSta.dat and dat\CartRoot.dat, then dat\CartPath.dat,
  // into CartLineData (a missing file leaves its table empty).
  void LoadStationsAndRoutes();
  void LoadPaths();
  // Position 1..count of the first station with the id, -1 when none.
  static int32_t IndexOfStation(int32_t station);
  // The station id of the step's stop in the line's route; 1 when that id
  // is not in the station table.
  static int32_t StationOfStep(int32_t step, int32_t line);
  // 2i - 1 for the first stop i of the line with the station; stop 1 counts
  // only while the leg index is at most 2. 0 when none matches.
  static int32_t StepOfStation(int32_t station, int32_t line, int32_t leg);
  // The leg index at a stop: the transits of the line whose minute is not
  // past the stop's departure. The stop is the step's, or the given stop
  // when the step is 0 (stop 1 when that is 0 too); 0 outside 1..30.
  static int32_t LegOfStop(int32_t line, int32_t step, int32_t stop);
  int32_t ClearCount = 0;
  // At most this many vehicles are kept.
  static constexpr size_t kMaxVehicles = 100;
  // The vehicles the server reported on this map.
  std::vector<std::unique_ptr<TMir_Cart>> Vehicles;
  // Set while the own character's ride shows the vehicle's inside.
  uint8_t InsideView = 0;
  // Set when the destination choice has sent a boarding request; the
  // boarding answer clears it, and no second choice opens meanwhile.
  uint8_t BoardingPending = 0;
  // The distance search's running length, and where the ridden vehicle is.
  float PathAccumulator = 0;
  int32_t RidePositionX = 0, RidePositionY = 0;
  // The receivers of the area chat while riding: a count byte, then the
  // 4-byte little-endian id of every passenger of the own vehicle (seats
  // 1..20) other than the own character who is on this map. The single
  // byte 0 without a known vehicle. Only a hint: the server decides.
  std::string FellowPassengerIds() const;
  // Map width, height and largest view x and y, saved while a ferry's
  // inside is shown.
  std::array<int32_t, 4> SavedMapView{};

  // Frees all vehicles of the lines.
  void ClearVehicles() {
    ++ClearCount;
    Vehicles.clear();
  }
  // Adds a vehicle with the id (false when the list is full or the id is
  // not a run of a line 1..6); its index is the last.
  bool AddVehicle(int32_t id);
  TMir_Cart* VehicleAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < Vehicles.size() ? Vehicles[static_cast<size_t>(index)].get()
                                                                    : nullptr;
  }
  // Every vehicle's movement and animation, once a frame.
  void UpdateAll();
  // Placement of the vehicle at a list index.
  void SetStep(int index, int32_t step);
  void PlaceAtStop(int index, int32_t stop, int32_t station);
  void PlaceAtMapEntry(int index);
  void PlaceByTimetable(int32_t line, int index, int32_t step);
  void PlaceOnPathAtDistance(int index, int32_t step, float distance);
  int32_t FindPointAtDistance(const std::vector<CartPoint>& path, float distance);
  void PlaceAtPathPoint(int index, const std::vector<CartPoint>& path, int32_t point, uint8_t from, uint8_t to);
  void SetTravelPair(int index, int32_t transit);
  void ArriveAtStation(int index, int32_t station);
  // Index of the vehicle with the id, -1 when none.
  int IndexOfCart(int32_t id) const;
  // Set while the inside view shows the scene elements of the vehicle.
  uint8_t InteriorShown = 1;
  // On a ground map, the vehicles from 150 pixels left of the view to 950
  // right and from 10 above to 640 below (right and bottom edges outside)
  // go onto the map view's draw list.
  void AddToDrawList(int32_t viewX, int32_t viewY);
  // The vehicle under the mouse, null when none.
  const TMir_Cart* Hovered() const;
  // Message 185 sub-codes 0..11, the whole payload from its sub-code: the
  // vehicles reported, arrivals, departures, boarding and alighting, and
  // the results of tickets and boarding. A rider or alighting entry with a
  // negative id or a seat outside 1..20 ends the message (RangeError after
  // what was applied).
  void HandleMessage(const std::string& payload);
  // The steps of the handler.
  int FindOrCreate(int32_t id);
  void SeatRider(int index, int32_t id, int32_t seat);
  void BoardPassengers(int index, const std::string& riders);
  void UnloadPassengers(int index, const std::string& entries);
  void AddVehicleAtStation(int32_t id, int32_t station, const std::string& entries);
  void AnnounceArrival(int index);
  void RemoveCart(int32_t id);
  // Any member of the own group (its leader too) with an escort carriage;
  // false without a group.
  static bool GroupHasEscort();
  // The inside view of the vehicle at the index (the own vehicle moving):
  // its scene elements while it moves, the ferry's inside for lines 5 and
  // 6, the get-off button's caption "下船" or "下车", both ride buttons
  // queued to show, and no seasonal weather inside.
  void ShowInside(int index);
  // The camera back on the own vehicle: the view centred on it and the own
  // character at its place (nothing for an unknown vehicle).
  void ViewFromOutside();
  // A ferry's inside: mode 1 saves the map view's size and limits and shows
  // the 1555 x 1023 deck around the own character; mode 2 restores what
  // was saved (nothing when nothing was).
  void FerryInsideView(int32_t mode);
  // The passengers of the own vehicle on this map stand at their seats.
  void SeatPassengersInside();
  // The own role got on (lines 5 and 6 with the ferry panel) or off (the
  // ferry's deck closed, the outside view, the panel closed).
  void OwnBoarded(const TMir_Cart& v);
  void OwnAlighted(const TMir_Cart& v);
  // The first seat 1..20 holding the own role's character, 21 when none.
  static int32_t OwnSeat(const TMir_Cart& v);
  // The leave request of message 153: alone sub-code 2, the vehicle id (2
  // bytes), its station and the own seat; in a group sub-code 4 with the
  // own id and seat and then every other member's id and seat.
  std::string LeavePayload(const TMir_Cart& v) const;
  void SendLeave(int index);
  // Getting off the own role's vehicle: "还未靠站请稍候" while it moves or
  // is not at a station; otherwise the question "确定要在此站下车？" ("确定
  // 要在此站下船？" for a ferry), whose answer goes to ConfirmLeave.
  void AskLeave();
  // An OK gets the own role off at this station: the leave request (none
  // without an own seat), the outside view, both cart buttons hidden, and
  // the ferry panel closed once the ferry has left.
  void ConfirmLeave(bool ok);
};

// The cart lines; created by the world set-up.
extern TMir_CartManager* CartLines;
