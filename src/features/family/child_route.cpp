/*
 * Loads two binary tables into memory and answers from them how far along a path a walker has
 * come. Create fills lines_ and blocks_ first and then derives cityLists_ from the blocks, so a
 * new block table needs BuildCityLists before its lists count. A line question decodes its code,
 * finds the line and turns its points into walking order; a city question measures along one list
 * directly. Both end in RouteWalkPosition and hand back a point index, not coordinates.
 */
#include "features/family/child_route.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "features/family/child_wire.h"
#include "platform/data_path.h"
#include "res/filelog.h"
#include "res/gk_file.h"

TChild_Route* KidRoutes = nullptr;

namespace {

using namespace childwire;

// Nothing (and false) when the file is missing or unreadable.
bool ReadRouteFile(const char* name, std::string& out) {
  const auto path = DataPath::Find(DataDir, name);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The truncated length of one step; in 64 bits, so that far points never
// overflow.
int64_t RouteStepLength(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
  const int64_t sq = dx * dx + dy * dy;
  // A double holds 53 bits exactly, so the root of a very large square may be slightly off; the
  // two loops settle r on the largest integer whose square does not pass sq. A step of 3 by 5
  // gives sq 34 and r 5.
  auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(sq)));
  while (r * r > sq) --r;
  while ((r + 1) * (r + 1) <= sq) ++r;
  return r;
}

// The index of the point walked towards after `seconds` on a walk of n + 1
// points: the first step after which the distance covered passes the time.
template <typename PointAt>
uint8_t RouteWalkPosition(int n, uint8_t seconds, PointAt&& at) {
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += at(i, i + 1);
    // The division truncates, so with seconds 1 the sum must reach 260. Steps of 100 and 200 give
    // 0 after the first and 2 after the second, so the answer is point 2.
    if (sum / TChild_Route::WalkSpeed > seconds) return static_cast<uint8_t>(i + 1);
  }
  // A walk that is over stays at its last point; a walk of one point (n = 0) answers 0.
  return static_cast<uint8_t>(n);
}

}  // namespace

TChild_Route::TChild_Route() { Create(); }

void TChild_Route::Create() {
  lines_.clear();
  blocks_.clear();
  std::string bytes;
  if (ReadRouteFile(RouteFileName, bytes) && !LoadRoutes(bytes))
    WriteErrorLog(std::string(RouteFileName) + ": shorter than its count, no route lines");
  bytes.clear();
  if (ReadRouteFile(CityFileName, bytes) && !LoadCities(bytes))
    WriteErrorLog(std::string(CityFileName) + ": shorter than its count, no city walks");
  // Runs even after a failed load, because it also empties the lists of an earlier load.
  BuildCityLists();
}

bool TChild_Route::LoadRoutes(const std::string& b) {
  lines_.clear();
  if (b.size() < 2) return false;
  const size_t n = U16At(b, 0);
  // Checked before the table is sized, so the loop can read without further tests. Two lines need
  // 174 bytes; bytes beyond the count are ignored.
  if (b.size() < 2 + n * LineBytes) return false;
  lines_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 2 + i * LineBytes;
    ChildRouteLine& l = lines_[i];
    l.Route = static_cast<uint8_t>(b[at]);
    l.Map = U16At(b, at + 1);
    l.Arrival = U16At(b, at + 3);
    for (size_t p = 0; p < 20; ++p) {
      // X and Y alternate, two bytes each: point 0 lies at 5 and 7, point 19 at 81 and 83, which
      // puts the tail byte at 85.
      l.X[p] = U16At(b, at + 5 + p * 4);
      l.Y[p] = U16At(b, at + 7 + p * 4);
    }
    l.Tail = static_cast<uint8_t>(b[at + 85]);
  }
  return true;
}

bool TChild_Route::LoadCities(const std::string& b) {
  blocks_.clear();
  if (b.size() < 2) return false;
  const size_t m = U16At(b, 0);
  if (b.size() < 2 + m * CityEntries * CityEntryBytes) return false;
  blocks_.resize(m * CityEntries);
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const size_t at = 2 + i * CityEntryBytes;
    blocks_[i] = CityPoint{I32At(b, at), U16At(b, at + 4), U16At(b, at + 6)};
  }
  return true;
}

void TChild_Route::BuildCityLists() {
  for (auto& list : cityLists_) list.clear();
  bool strayLogged = false;
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const CityPoint& e = blocks_[i];
    if (e.Map == 0 || e.X == 0) continue;
    // The position in the file decides the city, so empty entries must stay in blocks_: entry 250
    // belongs to block 2.
    const size_t block = i / CityEntries;
    if (block >= static_cast<size_t>(CityLists)) {
      // Only five cities have walks: a used entry beyond them is ignored.
      if (!strayLogged) WriteErrorLog(std::string(CityFileName) + ": used entry past the fifth city, ignored");
      strayLogged = true;
      continue;
    }
    cityLists_[block].push_back(e);
  }
}

// An ordinary code splits by its digits: 642 is map 6000, route 4, direction 2. Four codes all
// belong to map 9852 and take the route from the tens digit: 9851 is route 5, direction 1.
void TChild_Route::DecodeRoute(uint16_t code, uint16_t& map, uint8_t& route, uint8_t& direction) {
  direction = static_cast<uint8_t>(code % 10);
  if (code == 9811 || code == 9812 || code == 9851 || code == 9852) {
    map = 9852;
    route = static_cast<uint8_t>((code % 100) / 10);
    return;
  }
  map = static_cast<uint16_t>((code / 100) * 1000);
  route = static_cast<uint8_t>((code / 10) % 10);
}

// Sets the direction even when no line matches. The first match in file order wins, and the
// pointer holds only until lines_ is loaded again.
const ChildRouteLine* TChild_Route::FindLine(uint16_t code, uint8_t& direction) const {
  uint16_t map = 0;
  uint8_t route = 0;
  DecodeRoute(code, map, route, direction);
  for (const ChildRouteLine& l : lines_)
    if (l.Map == map && l.Route == route) return &l;
  return nullptr;
}

void TChild_Route::GetLine(uint16_t code, RouteLineRecord& out) const {
  out = RouteLineRecord{};
  uint8_t direction = 0;
  const ChildRouteLine* l = FindLine(code, direction);
  if (l == nullptr) return;
  out.Route = l->Route;
  out.Map = l->Map;
  out.Arrival = l->Arrival;
  out.Tail = l->Tail;
  out.Direction = direction;
  for (size_t j = 0; j < 20; ++j) {
    // Direction digit 1 walks the points as stored; any other digit walks them backwards, so point
    // 0 is then the stored point 19.
    const size_t from = direction == 1 ? j : 19 - j;
    out.X[j] = l->X[from];
    out.Y[j] = l->Y[from];
  }
}

bool TChild_Route::LinePosition(uint16_t code, uint8_t seconds, uint8_t& point) const {
  point = 0;
  RouteLineRecord r;
  GetLine(code, r);
  uint8_t direction = 0;
  // An unmatched record is all zero and does not tell a miss by itself, so the line is looked up
  // once more for the result.
  const bool found = FindLine(code, direction) != nullptr;
  if (!found || seconds == 0) return found;
  point = RouteWalkPosition(19, seconds, [&r](int a, int b) {
    return RouteStepLength(r.X[static_cast<size_t>(a)], r.Y[static_cast<size_t>(a)], r.X[static_cast<size_t>(b)],
                      r.Y[static_cast<size_t>(b)]);
  });
  return true;
}

bool TChild_Route::CityListPosition(uint8_t row, uint8_t seconds, uint8_t& point) const {
  point = 0;
  if (row >= CityLists || row >= BlockCount()) return false;
  const std::vector<CityPoint>& list = cityLists_[row];
  if (list.empty()) return false;
  // A list has one step fewer than points. It comes from one block of 100 entries, so the index
  // fits the byte.
  point = RouteWalkPosition(static_cast<int>(list.size()) - 1, seconds, [&list](int a, int b) -> int64_t {
    const CityPoint& p = list[static_cast<size_t>(a)];
    const CityPoint& q = list[static_cast<size_t>(b)];
    // Crossing from one map to the next costs no time.
    if (p.Map != q.Map) return 0;
    return RouteStepLength(p.X, p.Y, q.X, q.Y);
  });
  return true;
}

void TChild_Route::JourneyLegs(uint16_t& mapLeg1, uint16_t& leg2, uint16_t& leg3) {
  struct Journey {
    uint16_t map, a, b, c;
  };
  static constexpr Journey kJourneys[] = {
      {1000, 121, 642, 691},    {2000, 241, 521, 551},    {3000, 311, 312, 371}, {4000, 421, 342, 371},
      {5000, 531, 532, 551},    {6000, 631, 632, 691},    {7000, 731, 811, 861}, {8000, 821, 822, 861},
      {9000, 931, 112, 691},    {9151, 531, 532, 551},    {9350, 531, 532, 551}, {9351, 311, 312, 371},
      {9352, 631, 632, 691},    {9353, 531, 532, 551},    {9354, 631, 632, 691}, {9355, 631, 632, 691},
      {9852, 9811, 9812, 9851},
  };
  // mapLeg1 is both the key and the first result, so the search must stop once it is overwritten.
  // Map 6000 becomes 631, with 632 and 691 as the other legs.
  for (const Journey& j : kJourneys)
    if (j.map == mapLeg1) {
      mapLeg1 = j.a;
      leg2 = j.b;
      leg3 = j.c;
      return;
    }
  mapLeg1 = leg2 = leg3 = 0;
}
