/*
 * Answers questions about places and numbers for map characters: which way a movement faces, where
 * a figure may stand around a point, how a ground point lands on the view, and what a chat link,
 * mood value or map number stands for. The spot searches share one path: Ellipse computes eight
 * candidate points, kFreeSpotOrder ranks them by facing, and SpotPasses asks the map that belongs
 * to the current scene kind. Nothing is kept between calls, but the spot tests read global objects
 * and refuse when the scene, map or layout they need is null.
 */
#include "chars/man_utils.h"

#include <cmath>

#include "features/dov_kdraw.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/ships/view_projection.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Facing, then the eight candidate directions in the order they are tried.
constexpr uint8_t kFreeSpotOrder[8][8] = {
    {3, 5, 2, 6, 1, 7, 4, 0}, {5, 4, 6, 3, 7, 2, 0, 1}, {6, 5, 7, 4, 0, 3, 1, 2}, {7, 6, 0, 5, 1, 4, 2, 3},
    {7, 1, 6, 2, 5, 3, 0, 4}, {1, 0, 2, 7, 3, 6, 4, 5}, {2, 1, 3, 0, 4, 7, 5, 6}, {3, 2, 4, 1, 5, 0, 6, 7},
};

// The ellipse points; a point outside 0..65535 is marked invalid.
void Ellipse(int32_t x, int32_t y, int32_t radius, std::array<int32_t, 8>& outX, std::array<int32_t, 8>& outY,
             std::array<bool, 8>& valid) {
  // The circle is built on the ground plane and its points are projected back, which turns it into
  // an ellipse on the screen. Diagonal points use the rounded r / sqrt(2): radius 50 gives 35, so
  // point 1 lies at (gx - 35, gy - 35).
  const Point3 g = UnprojectToGround(Point3{static_cast<float>(x), static_cast<float>(y), 0});
  const double gx = g.X, gy = g.Y, r = radius;
  const double d = std::nearbyint(r / std::sqrt(2.0));
  const double px[8] = {gx, gx - d, gx - r, gx - d, gx, gx + d, gx + r, gx + d};
  const double py[8] = {gy - r, gy - d, gy, gy + d, gy + r, gy + d, gy, gy - d};
  for (size_t k = 0; k < 8; ++k) {
    const Point3 v = ProjectToView(Point3{static_cast<float>(px[k]), static_cast<float>(py[k]), 0});
    const double tx = std::trunc(static_cast<double>(v.X)), ty = std::trunc(static_cast<double>(v.Y));
    // Tested as doubles before the casts, because converting an out-of-range double to int32_t is
    // undefined. A NaN fails the comparisons and counts as invalid too.
    valid[k] = tx >= 0 && tx <= 65535 && ty >= 0 && ty <= 65535;
    outX[k] = valid[k] ? static_cast<int32_t>(tx) : 0;
    outY[k] = valid[k] ? static_cast<int32_t>(ty) : 0;
  }
}

// Headquarters and home maps: the point's tile is reached from the tile of
// the own child. Without a child there is no start tile; the point's own
// tile must then be free.
template <class Layout>
bool LayoutSpotReachable(const Layout* grid, int32_t x, int32_t y) {
  if (grid == nullptr || MapView == nullptr) return false;
  int32_t a2 = 0, b2 = 0;
  grid->PixelToCell(x, y, a2, b2);
  // IsCellBlocked takes b first, the reverse of the order in which PixelToCell answers.
  if (ChildTable == nullptr || ChildTable->OwnChild == nullptr) return !grid->IsCellBlocked(b2, a2);
  int32_t a1 = 0, b1 = 0;
  grid->PixelToCell(ChildTable->OwnChild->X, ChildTable->OwnChild->Y, a1, b1);
  return MapView->CanReachOnTiles(a1, b1, a2, b2);
}

// Whether a character may stand on the point on the current map.
bool SpotPasses(int32_t x, int32_t y) {
  const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : -1;
  switch (kind) {
    case 0: {
      // Ground cells are 16 pixels wide and must be at least 1, so an x of 15 gives cell 0 and is
      // refused.
      const int32_t cx = x / 16, cy = y / 16;
      return GroundMap != nullptr && cx >= 1 && cx <= 12800 && cy >= 1 && cy <= 9600 && !GroundMap->IsBlocked(cx, cy);
    }
    case 1:
      // Scene tiles are 20 pixels, and this map takes the y tile first, unlike the ground map
      // above.
      return SceneMap != nullptr && !SceneMap->IsBlocked(y / 20, x / 20);
    case 6:
    case 8:
      return kind == 6 ? LayoutSpotReachable(HqLayout, x, y) : LayoutSpotReachable(HomeLayout, x, y);
    default:
      return false;
  }
}

}  // namespace

uint8_t Direction8Of(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  // K is close to tan 22.5°, so the four signs tell on which side of the sector borders the
  // movement lies. From (0, 0) to (10, 0), u is -10 and v is 0, all four signs are -1, only the
  // test for r = 2 holds, and the result is 6. No movement makes the signs 0, leaves r at 0 and
  // gives 4.
  constexpr double K = 0.41421;
  const double u = static_cast<double>(fromX) - toX;
  const double v = static_cast<double>(toY) - fromY;
  const int s1 = Sign(u * K - v), s2 = Sign(u - v * K), s3 = Sign(u + v * K), s4 = Sign(u * K + v);
  int r = 0;
  if (s3 >= 0 && s2 < 0) r = 0;
  if (s4 >= 0 && s3 < 0) r = 1;
  if (s1 <= 0 && s4 < 0) r = 2;
  if (s2 <= 0 && s1 > 0) r = 3;
  if (s3 <= 0 && s2 > 0) r = 4;
  if (s4 <= 0 && s3 > 0) r = 5;
  if (s1 >= 0 && s4 > 0) r = 6;
  if (s2 >= 0 && s1 < 0) r = 7;
  return static_cast<uint8_t>((r + 4) % 8);
}

void EllipsePoints(int32_t x, int32_t y, int32_t radius, std::array<int32_t, 8>& outX, std::array<int32_t, 8>& outY) {
  std::array<bool, 8> valid{};
  std::array<int32_t, 8> px{}, py{};
  Ellipse(x, y, radius, px, py, valid);
  for (bool ok : valid)
    if (!ok) throw RangeError("ellipse point outside 0..65535");
  // Written only after all eight points passed, so a RangeError leaves the caller's arrays
  // unchanged.
  outX = px;
  outY = py;
}

int FindFreeSpotAround(int32_t x, int32_t y, int32_t distance, uint8_t facing, int32_t& outX, int32_t& outY) {
  std::array<int32_t, 8> px{}, py{};
  std::array<bool, 8> valid{};
  Ellipse(x, y, distance, px, py, valid);
  // The mask keeps the facing inside the table: 9 is treated as 1. Invalid points are skipped
  // here, where EllipsePoints throws.
  for (uint8_t k : kFreeSpotOrder[facing & 7]) {
    if (!valid[k] || !SpotPasses(px[k], py[k])) continue;
    outX = px[k];
    outY = py[k];
    return 1;
  }
  return 0;
}

std::vector<std::pair<int32_t, int32_t>> FreeSpotsAround(int32_t x, int32_t y, int32_t distance, uint8_t facing) {
  std::array<int32_t, 8> px{}, py{};
  std::array<bool, 8> valid{};
  Ellipse(x, y, distance, px, py, valid);
  std::vector<std::pair<int32_t, int32_t>> spots;
  for (uint8_t k : kFreeSpotOrder[facing & 7])
    if (valid[k] && SpotPasses(px[k], py[k])) spots.emplace_back(px[k], py[k]);
  return spots;
}

void ProjectGroundPoint(int32_t x, int32_t y, int32_t& outX, int32_t& outY) {
  const Point3 v = ProjectToView(Point3{static_cast<float>(x), static_cast<float>(y), 0});
  outX = static_cast<int32_t>(v.X);
  outY = static_cast<int32_t>(v.Y);
}

int32_t ReadInt32At(const std::string& bytes, int64_t position) {
  if (position < 1 || position + 3 > static_cast<int64_t>(bytes.size())) throw RangeError("int32 read outside the string");
  // Each byte passes through uint8_t so that a negative char does not spread its sign bits. The
  // bytes 2C 01 00 00 give 300.
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(position - 1 + i)])) << (8 * i);
  return static_cast<int32_t>(v);
}

int32_t PetMoodOf(int32_t value) {
  // The bounds 25 and 50 are exclusive, 75 and 100 inclusive: 49 gives 4, 75 gives 0, 76 gives 2.
  if (value < 0) return 0;
  if (value < 25) return 3;
  if (value < 50) return 4;
  if (value <= 75) return 0;
  if (value <= 100) return 2;
  return 0;
}

std::string ExpandItemLinks(const std::string& text, bool check) {
  std::string out = text;
  size_t from = 0;
  while (true) {
    const size_t at = out.find('\0', from);
    if (at == std::string::npos) return out;
    if (out.size() - at - 1 < 5) return out;  // a link cut short: as far as expanded
    const std::string record = out.substr(at + 1, 5);
    std::string replacement;
    auto word = [&record](size_t at) {
      return static_cast<uint16_t>(static_cast<uint8_t>(record[at]) | (static_cast<uint8_t>(record[at + 1]) << 8));
    };
    const ItemLinkKey key{word(0), word(2), static_cast<uint8_t>(record[4])};
    // With check set and no message log, the link is dropped like an unknown one.
    if (!check || (MessageLog != nullptr && MessageLog->HasLinkKey(key)))
      replacement = "【" + ItemTable[ItemIndexOfId(key.ItemId)].Name() + "】";
    // Six bytes go, the zero and its record. After an empty replacement the search resumes at the
    // same place, so a link that follows directly is still found.
    out.replace(at, 6, replacement);
    // Searching on after the replacement: a name never turns into a link.
    from = at + replacement.size();
  }
}

int32_t CityNumberOf(int32_t m) {
  // Maps 1300 to 1399 give 13 by this test, map 13000 gives 13 by the next one.
  const int32_t q = m / 100;
  if (q == 13 || q == 28 || q == 33 || q == 81 || q == 107) return q;
  if (m % 1000 == 0) return m / 1000;
  if (m == 9852) return 98;
  if (m == 9804) return 7;
  return -1;
}

// Without a scene the map number counts as 0, a multiple of 1000, which gives 0.
int32_t CurrentCityNumber() { return CityNumberOf(GameScene != nullptr ? GameScene->MapNumber : 0); }
