// The fixed geography of the children's journeys: the route lines that cross
// the regions between the cities ("dat\ChildLine.dat"), the walks through the
// five cities ("dat\CityChild.dat") and the three legs of a journey from each
// start map. It answers where a travelling child is after some seconds under
// way and hands out the line a child walks. Loaded once, read only after.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A route line of the file: 86 bytes (route number, map number, arrival
// code, 20 points, a byte kept as read).
struct ChildRouteLine {
  uint8_t Route = 0;
  uint16_t Map = 0;
  uint16_t Arrival = 0;
  std::array<uint16_t, 20> X{};
  std::array<uint16_t, 20> Y{};
  uint8_t Tail = 0;
};

// The line a child walks: the line's fields with its points in walking
// order and the direction digit of the code asked for; all zero when no
// line matches.
struct RouteLineRecord {
  uint8_t Route = 0;
  uint16_t Map = 0;
  uint16_t Arrival = 0;
  std::array<uint16_t, 20> X{};
  std::array<uint16_t, 20> Y{};
  uint8_t Tail = 0;
  uint8_t Direction = 0;
};

// One point of a city walk; map 0 or x 0 marks an empty file entry.
struct CityPoint {
  int32_t Map = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

class TChild_Route {
 public:
  static constexpr const char* RouteFileName = "dat\\ChildLine.dat";
  static constexpr const char* CityFileName = "dat\\CityChild.dat";
  static constexpr size_t LineBytes = 86;
  static constexpr size_t CityEntries = 100;
  static constexpr size_t CityEntryBytes = 8;
  static constexpr int CityLists = 5;
  // Distance units a travelling child covers a second.
  static constexpr int64_t WalkSpeed = 130;

  // Loads both files from the data folder (Create).
  TChild_Route();
  // Loads the route lines, the city blocks and builds the city lists. A
  // missing, short or malformed file leaves its table empty with one line in
  // the error log: the world set-up goes on without children's routes.
  void Create();
  // Parses the file images (the loader's work, apart for the tests); false
  // and the table empty when the image is short or malformed.
  bool LoadRoutes(const std::string& bytes);
  bool LoadCities(const std::string& bytes);
  // The five city lists from the blocks: used entries (map and x non-zero)
  // in file order.
  void BuildCityLists();

  // The point a child walks towards on city list `row` after `seconds`:
  // found when the row is a list with at least one point.
  bool CityListPosition(uint8_t row, uint8_t seconds, uint8_t& point) const;
  // The same on the route line of the code (points in walking order).
  bool LinePosition(uint16_t code, uint8_t seconds, uint8_t& point) const;
  // The line of the code; all zero when none matches.
  void GetLine(uint16_t code, RouteLineRecord& out) const;
  // The three leg codes of a journey from the start map (in: the start map,
  // out: leg 1); all 0 for a map no journey starts from.
  static void JourneyLegs(uint16_t& mapLeg1, uint16_t& leg2, uint16_t& leg3);

  // Map number, route number and direction digit a route code names.
  static void DecodeRoute(uint16_t code, uint16_t& map, uint8_t& route, uint8_t& direction);

  const std::vector<ChildRouteLine>& Lines() const { return lines_; }
  const std::vector<CityPoint>& CityList(int row) const { return cityLists_[static_cast<size_t>(row)]; }
  size_t BlockCount() const { return blocks_.size() / CityEntries; }

 private:
  const ChildRouteLine* FindLine(uint16_t code, uint8_t& direction) const;
  std::vector<ChildRouteLine> lines_;
  std::vector<CityPoint> blocks_;  // M x 100 entries as read
  std::array<std::vector<CityPoint>, CityLists> cityLists_;
};

// The route tables; created by the world set-up after the child tables.
extern TChild_Route* KidRoutes;
