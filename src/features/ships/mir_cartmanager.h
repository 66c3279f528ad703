// The carriage and ferry lines.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TMir_CartManager {
 public:
  int32_t ClearCount = 0;
  // A carriage or ferry of the lines: its vehicle id, kind (5 and 6 are
  // ferries) and whether it stands at a station.
  struct Vehicle {
    int32_t Id = 0;
    uint8_t Kind = 0;
    bool AtStation = false;
    // The character ids in passenger places 1..20 (0 empty).
    std::array<int32_t, 20> Passengers{};
    // Where it stands on its ground map (the world map's own marker follows
    // it while the own role rides).
    int32_t X = 0;
    int32_t Y = 0;
  };
  std::vector<Vehicle> Vehicles;
  // Set while the own character rides a line, and when the own role boarded
  // through the client.
  uint8_t Riding = 0;
  uint8_t Boarded = 0;
  // Set when the destination choice has sent a boarding request; the
  // boarding answer clears it, and no second choice opens meanwhile.
  uint8_t BoardingPending = 0;
  // The other passengers of the own role's vehicle (character ids).
  std::vector<int32_t> FellowPassengers;
  // The passengers as the vehicle chat sends them: a count byte and each
  // id in 4 little-endian bytes, at most 255.
  std::string FellowPassengerIds() const;
  // The mode of the last leave request (0 none yet).
  int32_t LeftWithMode = 0;

  // Frees all carts of the lines.
  void Clear() {
    ++ClearCount;
    Vehicles.clear();
  }
  // Index of the vehicle with the id, -1 when none.
  int IndexOfCart(int32_t id) const;
  void EndRide() { Riding = 0; }
  // Set while the vehicle view shows the scene elements of the vehicle.
  uint8_t ElementFlag = 1;
  // Adds the carriages near the view to the map view's draw list (least
  // form).
  void CollectForDrawing(int32_t, int32_t) {}
  void Leave(int32_t mode) { LeftWithMode = mode; }
  // The line results of message 185 sub-codes 0..11 (ticket, boarding,
  // leaving), whole payloads: the lines act on them as they grow; for now
  // the last ones are kept.
  std::vector<std::string> LineMessages;
  void HandleLineMessage(const std::string& payload) {
    if (LineMessages.size() >= 16) LineMessages.erase(LineMessages.begin());
    LineMessages.push_back(payload);
  }
  // Getting off the own role's vehicle: "还未靠站请稍候" while it is not at
  // a station; otherwise the confirmation "确定要在此站下车？" ("确定要在此
  // 站下船？" for a ferry), whose OK gets the role off (GetOffHere).
  void AskGetOff();
  // Gets the own role off at this station: the boarded flag is cleared and
  // both cart buttons hide.
  void GetOffHere();
};

// The cart lines; created by the world set-up.
extern TMir_CartManager* CartLines;
