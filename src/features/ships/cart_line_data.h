// The data of the six scheduled carriage and ferry lines: the three line
// files (stations, routes, paths) and the tables built into the client
// (each line's path pairs, the pair and facing at each stop and map
// crossing, the nodes with a station). Lines 1 and 2 are the two directions
// of one carriage loop, 3 and 4 of a second, 5 and 6 ferries from one home
// port. A vehicle's progress is its step: 2k - 1 standing at stop k, 2k
// travelling from stop k to k + 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kCartLineCount = 6;
inline constexpr size_t kCartStationCapacity = 200;
inline constexpr size_t kCartRouteCapacity = 150;
inline constexpr size_t kCartPathCapacity = 150;
inline constexpr size_t kCartStationRecordSize = 36;
inline constexpr size_t kCartRouteRecordSize = 572;
inline constexpr size_t kCartPathRecordSize = 256;
inline constexpr int32_t kCartMaxPoints = 49;

struct CartStation {
  uint16_t Id = 0;
  // Where vehicles stop: [0] lines 1 and 5, [1] lines 2 and 6.
  std::array<uint16_t, 2> StopX{}, StopY{};
  // Where passengers get off: [0] lines 1, 4 and 5, [1] lines 2, 3 and 6.
  std::array<uint16_t, 2> AlightX{}, AlightY{};
};

struct CartStop {
  uint16_t Station = 0;
  int32_t Arrival = 0;
  int32_t Departure = 0;
};

// The moment a vehicle enters another map: the map, the minute, the point.
struct CartTransit {
  uint16_t Map = 0;
  uint16_t Minute = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

struct CartRoute {
  // Kept within the 30 entries the record holds.
  int32_t StopCount = 0;
  std::array<CartStop, 30> Stops{};
  int32_t TransitCount = 0;
  std::array<CartTransit, 30> Transits{};
};

struct CartPoint {
  uint16_t X = 0;
  uint16_t Y = 0;
};

// A path's pair of nodes and, in the stop and transit tables, the facing
// (Direction8) of a vehicle there.
struct CartPair {
  uint8_t From = 0;
  uint8_t To = 0;
  uint8_t Facing = 0;
  int32_t Code() const { return From * 100 + To; }
};

// The pair code of two nodes: 1 to 2 is 102, 45 to 46 is 4546.
int32_t CartPairCode(int32_t from, int32_t to);
// The stop of a step: (step + 1) / 2 for odd steps, step / 2 for even ones.
int32_t CartStopOfStep(int32_t step);
// A run's offset in game minutes.
int32_t CartRunOffset(int32_t line, int32_t run);
// The built-in tables of a line 1..6 (empty for other lines).
const std::vector<CartPair>& CartPathPairs(int32_t line);
const std::vector<CartPair>& CartStopPairs(int32_t line);
const std::vector<CartPair>& CartTransitPairs(int32_t line);
const std::vector<uint8_t>& CartStationNodes(int32_t line);
// The home station of a line (its first and last stop).
int32_t CartHomeStation(int32_t line);

// Where a travelling vehicle is on a map: the pair of its path there and
// the minute that path ends (transit EndNumber's minute for 'T', stop
// EndNumber's arrival for 'A').
struct CartPlacement {
  uint8_t Line;
  uint8_t Step;
  uint16_t Map;
  uint8_t From, To;
  char EndKind;
  uint8_t EndNumber;
};
// The entry for a line, travelling step and map; nullptr when none.
const CartPlacement* FindCartPlacement(int32_t line, int32_t step, int32_t map);

// The three files as read. The readers never throw: a count above the
// table's capacity or beyond the records the file holds refuses the whole
// file (logged), a path record with a bad line, path number or more than 49
// points is skipped.
struct CartLineTables {
  std::vector<CartStation> Stations;
  std::vector<CartRoute> Routes;
  // Paths[line][path number - 1]: one list per pair of the line's catalogue.
  std::array<std::vector<std::vector<CartPoint>>, 7> Paths;
  bool Loaded = false;

  void ReadStations(const std::vector<uint8_t>& bytes);
  void ReadRoutes(const std::vector<uint8_t>& bytes);
  void ReadPaths(const std::vector<uint8_t>& bytes);
  // Replaces path number of the line with points 1..count of the 50
  // 5-byte entries; false (nothing changed) for a bad line, number or count.
  bool StorePath(int32_t line, int32_t number, int32_t count, const uint8_t* entries);
  // The path on the pair of the line, nullptr when the pair is not in the
  // line's catalogue.
  const std::vector<CartPoint>* PathOfPair(int32_t line, int32_t pairCode) const;
  const CartRoute* RouteOfLine(int32_t line) const;
  // The stop points of lines 3 and 4 by stop (index stop - 1): the first
  // stops the game gives.
  std::array<std::vector<CartPoint>, 2> LineStopPoints = {
      std::vector<CartPoint>{{5686, 3727}, {550, 2095}, {3574, 8287}},
      std::vector<CartPoint>{{5926, 3823}, {5158, 1759}, {3766, 3103}}};
  // Where the passenger of seat 1..20 stands inside: [0] lines 1 and 2,
  // [1] lines 3 and 4, [2] the ferries; the first seats the game gives.
  std::array<std::vector<CartPoint>, 3> SeatPoints = {
      std::vector<CartPoint>{{491, 314}, {551, 334}, {610, 354}, {671, 373}, {431, 334}},
      std::vector<CartPoint>{{393, 353}, {431, 374}, {469, 391}},
      std::vector<CartPoint>{{610, 410}, {670, 390}, {750, 370}}};
};

extern CartLineTables CartLineData;
