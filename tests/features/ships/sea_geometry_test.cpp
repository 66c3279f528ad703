// The sea's shared geometry: directions, zone names, safe zones, numerals,
// the projection round trip and the polygon regions of the sea gates.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "features/ships/sea_geometry.h"
#include "features/ships/view_projection.h"
#include "platform/errors.h"
#include "platform/region.h"
#include "ui/gk_cursor.h"

namespace {

// Checks the sea's stateless helpers against tables of points, names and expected results, without
// a fixture. Directions run counter-clockwise from 0 for up to 7 for up-right, with y growing
// downwards. Areas and polygons include their left and top edges and exclude the right and bottom
// ones, so the tests probe both sides of an edge. Lookups answer a miss with 0 or an empty name,
// while a coordinate difference that does not fit 32 bits throws.
TEST(SeaGeometry, DirectionsBetweenTwoPoints) {
  const struct {
    int32_t x1, y1, x2, y2, toward;
  } cases[] = {
      {5, 5, 5, 5, 4},     // equal points: down
      {0, 0, 100, 0, 6},   // right
      {0, 0, 0, -100, 0},  // up
      {0, 0, -100, 0, 2},  // left
      {0, 0, 0, 100, 4},   // down
      {0, 0, 100, 100, 5}, {0, 0, -100, -100, 1}, {0, 0, 100, -100, 7}, {0, 0, -100, 100, 3},
      {0, 0, 100, 41, 6},  // inside the 22.5-degree sector of "right"
      {0, 0, 100, 42, 5},
  };
  // The last two rows straddle the border between right and down-right: 41/100 is an angle of
  // about 22.3 degrees and stays 6, 42/100 is about 22.8 and becomes 5.
  for (const auto& c : cases) {
    EXPECT_EQ(DirectionToward(c.x1, c.y1, c.x2, c.y2), c.toward) << c.x2 << "," << c.y2;
    // Point 2 as seen from point 1 is the same direction; equal points give 0.
    const bool same = c.x1 == c.x2 && c.y1 == c.y2;
    EXPECT_EQ(DirectionFrom(c.x2, c.y2, c.x1, c.y1), same ? 0 : c.toward) << c.x2 << "," << c.y2;
  }
}

TEST(SeaGeometry, SeaZoneNames) {
  const struct {
    int32_t map;
    const char* name;
  } cases[] = {
      // Two-digit zones are spelt digit by digit, a units 0 as 十.
      {9801, "第一海域"},   {9810, "第十海域"},   {9811, "第一一海域"}, {9815, "第一五海域"},
      {9820, "第二十海域"}, {9821, "第二一海域"}, {9829, "第二九海域"}, {9830, "第三十海域"},
      {9831, ""},           {9800, ""},           {1000, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SeaZoneName(c.map), c.name) << c.map;
  // The stations run against the map numbers here: 9853 has index 15 and 9854 has index 14, so an
  // index cannot be had by adding a constant to the map.
  EXPECT_EQ(SeaZoneName(9853), StationNames[15]);
  EXPECT_EQ(SeaZoneName(9854), StationNames[14]);
}

TEST(SeaGeometry, SafeZonesAreHalfOpen) {
  // 9801: (10320, 1776)-(10512, 2016).
  EXPECT_TRUE(IsInSafeArea(9801, 10320, 1776));
  EXPECT_TRUE(IsInSafeArea(9801, 10511, 2015));
  EXPECT_FALSE(IsInSafeArea(9801, 10512, 1800));  // the right edge
  EXPECT_FALSE(IsInSafeArea(9801, 10400, 2016));  // the bottom edge
  EXPECT_FALSE(IsInSafeArea(9802, 10400, 1800));  // a map without one
}

TEST(SeaGeometry, NumeralsSinesAndTheProjection) {
  EXPECT_EQ(IndexOfChineseNumeral("十"), 10);
  EXPECT_EQ(IndexOfChineseNumeral("一"), 1);
  // The whole string must be one numeral from the list, so a compound is a miss. 0 can stand for a
  // miss because the list counts from 1.
  EXPECT_EQ(IndexOfChineseNumeral("十一"), 0);
  EXPECT_EQ(IndexOfChineseNumeral(""), 0);
  EXPECT_DOUBLE_EQ(SineTable()[0], 0.0);
  // The table is indexed by degrees and holds the sine with its sign turned: entry 90 is -1 and
  // entry 270 is positive.
  EXPECT_NEAR(SineTable()[90], -1.0, 1e-12);
  EXPECT_LT(SineTable()[45], 0.0);
  EXPECT_GT(SineTable()[270], 0.0);
  // The round trip works for points with Z = 0, because the way back always lands on the ground.
  for (const auto& p : {Point3{0, 0, 0}, Point3{123, 456, 0}, Point3{-80, 9600, 0}}) {
    const Point3 back = UnprojectToGround(ProjectToView(p));
    EXPECT_FLOAT_EQ(back.X, p.X);
    EXPECT_FLOAT_EQ(back.Y, p.Y);
    EXPECT_FLOAT_EQ(back.Z, 0);
  }
  EXPECT_EQ(ShipKindNames[4], "楼船");
  EXPECT_EQ(SupplyRowNames[7], "霹雳弹");
}

TEST(SeaGeometry, EverySafeZoneIsHalfOpen) {
  const struct {
    int32_t map, l, t, r, b;
  } zones[] = {{9801, 10320, 1776, 10512, 2016},
               {9804, 1200, 4704, 1487, 5072},
               {9812, 10944, 8736, 11088, 9120},
               {9813, 9936, 720, 10176, 912},
               {9823, 11616, 4752, 11808, 5040}};
  for (const auto& z : zones) {
    EXPECT_TRUE(IsInSafeArea(z.map, z.l, z.t)) << z.map;
    // The last pixel inside is one less than the right and bottom values; the checks below step
    // over one edge at a time.
    EXPECT_TRUE(IsInSafeArea(z.map, z.r - 1, z.b - 1)) << z.map;
    EXPECT_FALSE(IsInSafeArea(z.map, z.r, z.t)) << z.map;
    EXPECT_FALSE(IsInSafeArea(z.map, z.l, z.b)) << z.map;
    EXPECT_FALSE(IsInSafeArea(z.map, z.l - 1, z.t)) << z.map;
    EXPECT_FALSE(IsInSafeArea(z.map, z.l, z.t - 1)) << z.map;
    EXPECT_FALSE(IsInSafeArea(9853, z.l, z.t)) << "a harbour has none";
  }
}

TEST(SeaGeometry, TheFixedNameLists) {
  const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(IndexOfChineseNumeral(numerals[i]), i + 1) << i;
  EXPECT_EQ(IndexOfChineseNumeral("零"), 0);
  EXPECT_EQ(IndexOfChineseNumeral("1"), 0);
  const char* kinds[] = {"小艇", "快艇",       "虎级战船", "龙级战船",
                         "楼船", "铁甲大战船", "幽灵快艇", "爆炸船"};  // the fifth drawn as 樓船
  const char* rows[] = {"粮食", "水手", "雷火弹", "迅雷弹",
                        "火鸟弹", "天弓弹", "火炎弹", "霹雳弹"};
  // Both lists are compared by index, so swapping two names fails even if all of them are still
  // there.
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(ShipKindNames[i], kinds[i]) << i;
    EXPECT_EQ(SupplyRowNames[i], rows[i]) << i;
  }
}

TEST(SeaGeometry, ProjectionAndDirectionArithmetic) {
  const Point3 v = ProjectToView(Point3{10, 100, 50});
  EXPECT_FLOAT_EQ(v.X, 10);
  // The view is turned by 60 degrees: Y = 100 * 0.5 + 50 * 0.866 = 93.3 and Z = -100 * 0.866 + 50
  // * 0.5 = -61.6. The tolerance is tight enough to require the rounded factor 0.866; an exact
  // root would give 43.3013 and miss by more than 0.001.
  EXPECT_NEAR(v.Y, 50 + 43.3, 1e-3);
  EXPECT_NEAR(v.Z, -86.6 + 25, 1e-3);
  // Going back doubles Y, 4 / 0.5 = 8, and ignores the view's Z, so the 99 leaves no trace.
  const Point3 g = UnprojectToGround(Point3{3, 4, 99});
  EXPECT_FLOAT_EQ(g.X, 3);
  EXPECT_FLOAT_EQ(g.Y, 8);
  EXPECT_FLOAT_EQ(g.Z, 0);
  EXPECT_NEAR(SineTable()[30], -0.5, 1e-12);
  EXPECT_NEAR(SineTable()[180], 0, 1e-12);
  EXPECT_NEAR(SineTable()[360], 0, 1e-12);
  // INT32_MAX - (-1) does not fit 32 bits. The call throws instead of wrapping round to a wrong
  // direction.
  EXPECT_THROW(DirectionFrom(INT32_MAX, 0, -1, 0), OverflowError);
  EXPECT_THROW(DirectionFrom(0, INT32_MIN, 0, 1), OverflowError);
}

TEST(Region, PolygonsFillByWindingAndPixelCentres) {
  const std::array<RegionPoint, 4> gate{{{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}}};
  EXPECT_TRUE(PolygonContains(gate, 5350, 5500));
  EXPECT_FALSE(PolygonContains(gate, 5100, 5500));
  // At y = 5600 the gate's right side is the vertical line x = 5460, so 5460 is out and 5459 is
  // in.
  EXPECT_FALSE(PolygonContains(gate, 5460, 5600));  // the right edge
  EXPECT_TRUE(PolygonContains(gate, 5459, 5600));
  // A square: left and top edges in, right and bottom out.
  const std::array<RegionPoint, 4> square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
  EXPECT_TRUE(PolygonContains(square, 0, 0));
  EXPECT_FALSE(PolygonContains(square, 10, 5));
  EXPECT_FALSE(PolygonContains(square, 5, 10));
  // A self-overlapping star keeps its centre under the non-zero rule.
  const std::array<RegionPoint, 5> star{{{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}}};
  // The outline winds round the centre twice. An even-odd rule would count that as outside; the
  // non-zero rule keeps it.
  EXPECT_TRUE(PolygonContains(star, 50, 50));
  // Two points enclose no area, so even a point on the line between them is outside.
  EXPECT_FALSE(PolygonContains(std::array<RegionPoint, 2>{{{0, 0}, {10, 10}}}, 5, 5));
}

}  // namespace
