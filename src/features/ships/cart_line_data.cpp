/*
 * Holds the fixed layout of six cart lines and loads the stations, routes and point paths that go
 * with it from bytes the caller supplies. The catalogues name each stretch of a line as a pair of
 * node numbers, and a pair's position in the path catalogue is also the slot where its points are
 * stored. StorePath checks incoming path numbers against that catalogue, and PathOfPair later
 * searches the same catalogue to find the slot. The three readers replace the contents of their
 * own table, so they can run in any order, but lookups into loaded data find nothing before them.
 */
#include "features/ships/cart_line_data.h"

#include <algorithm>

#include "res/filelog.h"
#include "platform/record_bytes.h"

CartLineTables CartLineData;

namespace {

// Pairs from a flat list: from, to[, facing], ...
std::vector<CartPair> Pairs(std::initializer_list<uint8_t> flat, bool withFacing) {
  std::vector<CartPair> out;
  const size_t step = withFacing ? 3 : 2;
  const std::vector<uint8_t> v(flat);
  // The bound i + step drops an incomplete group at the end instead of reading past it. With
  // facing, {1, 2, 5, 6, 7, 0} gives 1-2 facing 5 and 6-7 facing 0.
  for (size_t i = 0; i + step <= v.size(); i += step) out.push_back({v[i], v[i + 1], withFacing ? v[i + 2] : uint8_t{0}});
  return out;
}

// Lookups return references, so the empty answer for an unknown line must outlive the call; a
// temporary would dangle.
const std::vector<CartPair> kNoPairs;
const std::vector<uint8_t> kNoNodes;

const std::array<std::vector<CartPair>, 7>& PathCatalogue() {
  static const std::array<std::vector<CartPair>, 7> lines = {
      std::vector<CartPair>{},
      Pairs({1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 11, 12, 13, 14, 15, 16, 16, 17, 17, 18, 19, 20, 21, 22, 23, 24,
             24, 25, 26, 27, 27, 28, 29, 30, 31, 32, 33, 34, 34, 35, 36, 37, 38, 39, 40, 41, 41, 42, 43, 44, 45, 46},
            false),
      Pairs({1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 12, 13, 13, 14, 15, 16, 17, 18, 19, 20, 20, 21, 22, 23, 23, 24,
             25, 26, 27, 28, 29, 30, 30, 31, 31, 32, 33, 34, 35, 36, 36, 37, 38, 39, 40, 41, 41, 42, 43, 44, 45, 46},
            false),
      Pairs({1,  2,  2,  3,  4,  5,  5,  6,  7,  8,  9,  10, 10, 11, 12, 13, 14, 15, 15, 16, 17, 18, 18,
             19, 20, 21, 21, 22, 22, 23, 24, 25, 26, 27, 27, 28, 28, 29, 30, 31, 31, 32, 33, 34, 35, 36},
            false),
      Pairs({1,  2,  3,  4,  5,  6,  6,  7,  8,  9,  9,  10, 10, 11, 12, 13, 14, 15, 15, 16, 16, 17, 18,
             19, 19, 20, 21, 22, 22, 23, 24, 25, 26, 27, 27, 28, 29, 30, 31, 32, 32, 33, 34, 35, 35, 36},
            false),
      Pairs({1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15}, false),
      Pairs({1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15}, false),
  };
  return lines;
}

const std::array<std::vector<CartPair>, 7>& StopCatalogue() {
  static const std::array<std::vector<CartPair>, 7> lines = {
      std::vector<CartPair>{},
      Pairs({1, 2, 5, 6, 7, 0, 11, 12, 3, 16, 17, 5, 17, 18, 3, 24, 25, 6, 27, 28, 5, 34, 35, 5, 41, 42, 3, 1, 2, 1},
            true),
      Pairs({1, 2, 3, 6, 7, 3, 13, 14, 3, 20, 21, 5, 23, 24, 6, 30, 31, 6, 31, 32, 7, 36, 37, 7, 41, 42, 6, 1, 2, 7},
            true),
      Pairs({1,  2,  3, 2,  3,  4, 5,  6,  6, 10, 11, 7, 15, 16, 4, 18, 19, 2,
             21, 22, 4, 22, 23, 7, 27, 28, 5, 28, 29, 2, 31, 32, 4, 1,  2,  1},
            true),
      Pairs({1,  2,  6, 6,  7,  5, 9,  10, 2, 10, 11, 5, 15, 16, 6, 16, 17, 3,
             19, 20, 2, 22, 23, 4, 27, 28, 7, 32, 33, 2, 35, 36, 4, 1,  2,  6},
            true),
      Pairs({1, 2, 7, 8, 9, 1, 1, 2, 3}, true),
      Pairs({1, 2, 7, 8, 9, 3, 1, 2, 3}, true),
  };
  return lines;
}

const std::array<std::vector<CartPair>, 7>& TransitCatalogue() {
  static const std::array<std::vector<CartPair>, 7> lines = {
      std::vector<CartPair>{},
      Pairs({3,  4,  4, 5,  6,  4, 8,  9,  0, 10, 11, 2, 13, 14, 2, 15, 16, 4, 19, 20, 0, 21, 22, 0, 23, 24, 3,
             26, 27, 2, 29, 30, 6, 31, 32, 6, 33, 34, 5, 36, 37, 5, 38, 39, 0, 40, 41, 0, 43, 44, 4, 45, 46, 4},
            true),
      Pairs({3,  4,  0, 5,  6,  0, 8,  9,  4, 10, 11, 4, 12, 13, 2, 15, 16, 1, 17, 18, 3, 19, 20, 2, 22, 23, 6,
             25, 26, 6, 27, 28, 4, 29, 30, 4, 33, 34, 0, 35, 36, 6, 38, 39, 5, 40, 41, 4, 43, 44, 0, 45, 46, 7},
            true),
      Pairs({4,  5,  6, 7,  8,  4, 9,  10, 6, 12, 13, 3, 14, 15, 4, 17, 18, 7,
             20, 21, 5, 24, 25, 0, 26, 27, 0, 30, 31, 2, 33, 34, 1, 35, 36, 3},
            true),
      Pairs({3,  4,  6, 5,  6,  5, 8,  9,  6, 12, 13, 4, 14, 15, 4, 18, 19, 0,
             21, 22, 2, 24, 25, 2, 26, 27, 4, 29, 30, 0, 31, 32, 0, 34, 35, 2},
            true),
      Pairs({3, 4, 6, 5, 6, 6, 7, 8, 5, 10, 11, 0, 12, 13, 2, 14, 15, 2}, true),
      Pairs({3, 4, 6, 5, 6, 6, 7, 8, 7, 10, 11, 2, 12, 13, 2, 14, 15, 2}, true),
  };
  return lines;
}

// Line, travelling step, map, the path's pair, and the minute its path ends:
// transit n ('T') or stop n's arrival ('A').
constexpr CartPlacement kCartPlacements[] = {
    {1, 2, 5000, 1, 2, 'T', 1}, {1, 2, 7000, 3, 4, 'T', 2}, {1, 2, 8000, 5, 6, 'A', 2}, {1, 4, 8000, 6, 7, 'T', 3},
    {1, 4, 7000, 8, 9, 'T', 4}, {1, 4, 4000, 10, 11, 'A', 3}, {1, 6, 4000, 11, 12, 'T', 5}, {1, 6, 3000, 13, 14, 'T', 6},
    {1, 6, 9351, 15, 16, 'A', 4}, {1, 8, 9351, 16, 17, 'A', 5}, {1, 10, 9351, 17, 18, 'T', 7}, {1, 10, 3000, 19, 20, 'T', 8},
    {1, 10, 1000, 21, 22, 'T', 9}, {1, 10, 6000, 23, 24, 'A', 6}, {1, 12, 6000, 24, 25, 'T', 10}, {1, 12, 9352, 26, 27, 'A', 7},
    {1, 14, 9352, 27, 28, 'T', 11}, {1, 14, 6000, 29, 30, 'T', 12}, {1, 14, 1000, 31, 32, 'T', 13}, {1, 14, 2000, 33, 34, 'A', 8},
    {1, 16, 2000, 34, 35, 'T', 14}, {1, 16, 5000, 36, 37, 'T', 15}, {1, 16, 9151, 38, 39, 'T', 16}, {1, 16, 9350, 40, 41, 'A', 9},
    {1, 18, 9350, 41, 42, 'T', 17}, {1, 18, 9151, 43, 44, 'T', 18}, {1, 18, 5000, 45, 46, 'A', 10}, {2, 2, 5000, 1, 2, 'T', 1},
    {2, 2, 9151, 3, 4, 'T', 2}, {2, 2, 9350, 5, 6, 'A', 2}, {2, 4, 9350, 6, 7, 'T', 3}, {2, 4, 9151, 8, 9, 'T', 4},
    {2, 4, 5000, 10, 11, 'T', 5}, {2, 4, 2000, 12, 13, 'A', 3}, {2, 6, 2000, 13, 14, 'T', 6}, {2, 6, 1000, 15, 16, 'T', 7},
    {2, 6, 6000, 17, 18, 'T', 8}, {2, 6, 9352, 19, 20, 'A', 4}, {2, 8, 9352, 20, 21, 'T', 9}, {2, 8, 6000, 22, 23, 'A', 5},
    {2, 10, 6000, 23, 24, 'T', 10}, {2, 10, 1000, 25, 26, 'T', 11}, {2, 10, 3000, 27, 28, 'T', 12}, {2, 10, 9351, 29, 30, 'A', 6},
    {2, 12, 9351, 30, 31, 'A', 7}, {2, 14, 9351, 31, 32, 'T', 13}, {2, 14, 3000, 33, 34, 'T', 14}, {2, 14, 4000, 35, 36, 'A', 8},
    {2, 16, 4000, 36, 37, 'T', 15}, {2, 16, 7000, 38, 39, 'T', 16}, {2, 16, 8000, 40, 41, 'A', 9}, {2, 18, 8000, 41, 42, 'T', 17},
    {2, 18, 7000, 43, 44, 'T', 18}, {2, 18, 5000, 45, 46, 'A', 10}, {3, 2, 6000, 1, 2, 'A', 2}, {3, 4, 6000, 2, 3, 'T', 1},
    {3, 4, 1000, 4, 5, 'A', 3}, {3, 6, 1000, 5, 6, 'T', 2}, {3, 6, 3000, 7, 8, 'T', 3}, {3, 6, 9351, 9, 10, 'A', 4},
    {3, 8, 9351, 10, 11, 'T', 4}, {3, 8, 3000, 12, 13, 'T', 5}, {3, 8, 4000, 14, 15, 'A', 5}, {3, 10, 4000, 15, 16, 'T', 6},
    {3, 10, 7000, 17, 18, 'A', 6}, {3, 12, 7000, 18, 19, 'T', 7}, {3, 12, 8000, 20, 21, 'A', 7}, {3, 14, 8000, 21, 22, 'A', 8},
    {3, 16, 8000, 22, 23, 'T', 8}, {3, 16, 7000, 24, 25, 'T', 9}, {3, 16, 5000, 26, 27, 'A', 9}, {3, 18, 5000, 27, 28, 'A', 10},
    {3, 20, 5000, 28, 29, 'T', 10}, {3, 20, 2000, 30, 31, 'A', 11}, {3, 22, 2000, 31, 32, 'T', 11}, {3, 22, 1000, 33, 34, 'T', 12},
    {3, 22, 6000, 35, 36, 'A', 12}, {4, 2, 6000, 1, 2, 'T', 1}, {4, 2, 1000, 3, 4, 'T', 2}, {4, 2, 2000, 5, 6, 'A', 2},
    {4, 4, 2000, 6, 7, 'T', 3}, {4, 4, 5000, 8, 9, 'A', 3}, {4, 6, 5000, 9, 10, 'A', 4}, {4, 8, 5000, 10, 11, 'T', 4},
    {4, 8, 7000, 12, 13, 'T', 5}, {4, 8, 8000, 14, 15, 'A', 5}, {4, 10, 8000, 15, 16, 'A', 6}, {4, 12, 8000, 16, 17, 'T', 6},
    {4, 12, 7000, 18, 19, 'A', 7}, {4, 14, 7000, 19, 20, 'T', 7}, {4, 14, 4000, 21, 22, 'A', 8}, {4, 16, 4000, 22, 23, 'T', 8},
    {4, 16, 3000, 24, 25, 'T', 9}, {4, 16, 9351, 26, 27, 'A', 9}, {4, 18, 9351, 27, 28, 'T', 10}, {4, 18, 3000, 29, 30, 'T', 11},
    {4, 18, 1000, 31, 32, 'A', 10}, {4, 20, 1000, 32, 33, 'T', 12}, {4, 20, 6000, 34, 35, 'A', 11}, {4, 22, 6000, 35, 36, 'A', 12},
    {5, 2, 9804, 1, 2, 'T', 1}, {5, 2, 9809, 3, 4, 'T', 2}, {5, 2, 9819, 5, 6, 'T', 3}, {5, 2, 9853, 7, 8, 'A', 2},
    {5, 4, 9853, 8, 9, 'T', 4}, {5, 4, 9819, 10, 11, 'T', 5}, {5, 4, 9809, 12, 13, 'T', 6}, {5, 4, 9804, 14, 15, 'A', 2},
    {6, 2, 9804, 1, 2, 'T', 1}, {6, 2, 9809, 3, 4, 'T', 2}, {6, 2, 9819, 5, 6, 'T', 3}, {6, 2, 9854, 7, 8, 'A', 2},
    {6, 4, 9854, 8, 9, 'T', 4}, {6, 4, 9819, 10, 11, 'T', 5}, {6, 4, 9809, 12, 13, 'T', 6}, {6, 4, 9804, 14, 15, 'A', 2},
};

// Guards the indexing of the catalogues, which have slots 0 to 6, so kCartLineCount must not grow
// past 6 without new slots.
bool ValidLine(int32_t line) { return line >= 1 && line <= kCartLineCount; }

void Refuse(const char* file, const std::string& why) {
  if (WarningLog != nullptr) WarningLog->WriteLog(std::string(file) + " refused: " + why, true);
}

// The record count of a line file, or -1 when the file is refused: the
// count must be within the table's capacity and its records in the file.
int64_t CheckedCount(const std::vector<uint8_t>& bytes, size_t recordSize, size_t capacity, const char* file) {
  if (bytes.size() < 4) {
    Refuse(file, "no record count");
    return -1;
  }
  const int32_t n = recbytes::I32(bytes.data());
  // The capacity test comes before the size test, so the multiplication there works on a bounded
  // count. Bytes left over after the last record are accepted.
  if (n < 0 || static_cast<size_t>(n) > capacity) {
    Refuse(file, "count " + std::to_string(n) + " outside 0.." + std::to_string(capacity));
    return -1;
  }
  if (4 + static_cast<size_t>(n) * recordSize > bytes.size()) {
    Refuse(file, "count " + std::to_string(n) + " beyond the file's " + std::to_string(bytes.size()) + " bytes");
    return -1;
  }
  return n;
}

}  // namespace

// Two decimal digits are kept for the second node, so 41 and 42 give 4142. Codes stay distinct
// while node numbers are below 100; the highest here is 46.
int32_t CartPairCode(int32_t from, int32_t to) { return from * 100 + to; }

int32_t CartStopOfStep(int32_t step) { return step % 2 != 0 ? (step + 1) / 2 : step / 2; }

int32_t CartRunOffset(int32_t line, int32_t run) {
  if (line <= 2) return run * 120;
  if (line <= 4) return run * 120 + 30;
  return run * 60 + 60;
}

const std::vector<CartPair>& CartPathPairs(int32_t line) {
  return ValidLine(line) ? PathCatalogue()[static_cast<size_t>(line)] : kNoPairs;
}

const std::vector<CartPair>& CartStopPairs(int32_t line) {
  return ValidLine(line) ? StopCatalogue()[static_cast<size_t>(line)] : kNoPairs;
}

const std::vector<CartPair>& CartTransitPairs(int32_t line) {
  return ValidLine(line) ? TransitCatalogue()[static_cast<size_t>(line)] : kNoPairs;
}

const std::vector<uint8_t>& CartStationNodes(int32_t line) {
  static const std::array<std::vector<uint8_t>, 7> nodes = {
      std::vector<uint8_t>{},
      std::vector<uint8_t>{1, 6, 11, 16, 17, 24, 27, 34, 41},
      std::vector<uint8_t>{1, 6, 13, 20, 23, 30, 31, 36, 41},
      std::vector<uint8_t>{1, 2, 5, 10, 15, 18, 21, 22, 27, 28, 31, 36},
      std::vector<uint8_t>{1, 6, 9, 10, 15, 16, 19, 22, 27, 32, 35, 36},
      std::vector<uint8_t>{1, 8, 15},
      std::vector<uint8_t>{1, 8, 15},
  };
  return ValidLine(line) ? nodes[static_cast<size_t>(line)] : kNoNodes;
}

int32_t CartHomeStation(int32_t line) { return line <= 2 ? 1 : line <= 4 ? 4 : 14; }

void CartLineTables::ReadStations(const std::vector<uint8_t>& bytes) {
  // Clearing first means a refused file leaves the table empty, not filled with earlier data; the
  // count of -1 then makes the loop run zero times.
  Stations.clear();
  const int64_t n = CheckedCount(bytes, kCartStationRecordSize, kCartStationCapacity, "dat\\CartSta.dat");
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t* p = bytes.data() + 4 + static_cast<size_t>(i) * kCartStationRecordSize;
    CartStation s;
    s.Id = recbytes::U16(p);
    for (size_t k = 0; k < 2; ++k) {
      // Two stop points sit at offsets 20 and 24 and two alighting points at 28 and 32, each an x
      // followed by a y. Bytes 2 to 19 are not read.
      s.StopX[k] = recbytes::U16(p + 20 + 4 * k);
      s.StopY[k] = recbytes::U16(p + 22 + 4 * k);
      s.AlightX[k] = recbytes::U16(p + 28 + 4 * k);
      s.AlightY[k] = recbytes::U16(p + 30 + 4 * k);
    }
    Stations.push_back(s);
  }
}

void CartLineTables::ReadRoutes(const std::vector<uint8_t>& bytes) {
  Routes.clear();
  const int64_t n = CheckedCount(bytes, kCartRouteRecordSize, kCartRouteCapacity, "dat\\CartRoot.dat");
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t* p = bytes.data() + 4 + static_cast<size_t>(i) * kCartRouteRecordSize;
    // One route is stored per record without skipping, because RouteOfLine takes record i as line
    // i + 1.
    CartRoute r;
    // The record holds 30 of each; larger counts never index past them.
    r.StopCount = std::min<int32_t>(recbytes::U16(p + 26), 30);
    // All 30 slots are copied whatever the count says, so readers must stop at StopCount. The 30
    // entries of 10 bytes end at offset 328, where the transit count begins.
    for (size_t k = 0; k < 30; ++k) {
      const uint8_t* e = p + 28 + 10 * k;
      r.Stops[k] = {recbytes::U16(e), recbytes::I32(e + 2), recbytes::I32(e + 6)};
    }
    // This count is signed, so it needs a lower bound too: a negative value becomes 0.
    r.TransitCount = std::clamp<int32_t>(recbytes::I32(p + 328), 0, 30);
    for (size_t k = 0; k < 30; ++k) {
      const uint8_t* e = p + 332 + 8 * k;
      r.Transits[k] = {recbytes::U16(e), recbytes::U16(e + 2), recbytes::U16(e + 4), recbytes::U16(e + 6)};
    }
    Routes.push_back(r);
  }
}

// Returns false and stores nothing when the line, path number or count is out of range. The caller
// must supply 5 * (count + 1) readable bytes, because the unused entry 0 still takes up space.
bool CartLineTables::StorePath(int32_t line, int32_t number, int32_t count, const uint8_t* entries) {
  if (!ValidLine(line)) return false;
  const size_t pairs = CartPathPairs(line).size();
  if (number < 1 || static_cast<size_t>(number) > pairs || count < 0 || count > kCartMaxPoints) return false;
  auto& paths = Paths[static_cast<size_t>(line)];
  // The line gets all its slots with its first accepted path, so records may come in any order and
  // a path without a record stays empty. A repeated number replaces the earlier points.
  if (paths.size() < pairs) paths.resize(pairs);
  std::vector<CartPoint> points;
  // Entry 0 is not used: the path is entries 1..count.
  for (int32_t k = 1; k <= count; ++k) {
    const uint8_t* e = entries + 5 * static_cast<size_t>(k);
    points.push_back({recbytes::U16(e + 1), recbytes::U16(e + 3)});
  }
  paths[static_cast<size_t>(number - 1)] = std::move(points);
  return true;
}

void CartLineTables::ReadPaths(const std::vector<uint8_t>& bytes) {
  for (auto& p : Paths) p.clear();
  const int64_t n = CheckedCount(bytes, kCartPathRecordSize, kCartPathCapacity, "dat\\CartPath.dat");
  int32_t skipped = 0;
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t* p = bytes.data() + 4 + static_cast<size_t>(i) * kCartPathRecordSize;
    // A bad record is counted and passed over, so the others still load and the log gets one line
    // with the total.
    if (!StorePath(p[0], p[1], p[3], p + 6)) ++skipped;
  }
  if (skipped > 0 && WarningLog != nullptr)
    WarningLog->WriteLog("dat\\CartPath.dat: " + std::to_string(skipped) + " path records skipped", true);
}

// Null means an unknown line or pair, or a line with no stored path at all. If only this path's
// record was absent, the result is a pointer to an empty list, so callers must handle both. The
// pointer does not survive another ReadPaths.
const std::vector<CartPoint>* CartLineTables::PathOfPair(int32_t line, int32_t pairCode) const {
  const auto& pairs = CartPathPairs(line);
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].Code() != pairCode) continue;
    const auto& paths = Paths[static_cast<size_t>(line)];
    return i < paths.size() ? &paths[i] : nullptr;
  }
  return nullptr;
}

// The upper limit is the number of routes loaded, so a valid line still gives null when the file
// was refused or short.
const CartRoute* CartLineTables::RouteOfLine(int32_t line) const {
  return line >= 1 && static_cast<size_t>(line) <= Routes.size() ? &Routes[static_cast<size_t>(line - 1)] : nullptr;
}

const CartPlacement* FindCartPlacement(int32_t line, int32_t step, int32_t map) {
  for (const CartPlacement& p : kCartPlacements)
    if (p.Line == line && p.Step == step && p.Map == map) return &p;
  return nullptr;
}
