#include "features/ships/sea_geometry.h"

#include <cmath>

#include "platform/errors.h"

const TextTable<8> ShipKindNames = {"小艇", "快艇", "虎级战船", "龙级战船", "楼船", "铁甲大战船", "幽灵快艇", "爆炸船"};
const TextTable<8> SupplyRowNames = {"粮食", "水手", "雷火弹", "迅雷弹", "火鸟弹", "天弓弹", "火炎弹", "霹雳弹"};

namespace {

int Sign(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

int32_t DirectionFrom(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t rx = 0, ry = 0;
  // The y difference is taken the other way round, so dy is positive upward although screen y
  // grows downward.
  if (__builtin_sub_overflow(x1, x2, &rx) || __builtin_sub_overflow(y2, y1, &ry)) throw OverflowError();
  const long double dx = rx, dy = ry;
  constexpr long double K = 0.41421L;  // tan 22.5 degrees
  const int A = Sign(static_cast<double>(K * dx) - dy);
  const int B = Sign(dx - static_cast<double>(K * dy));
  const int C = Sign(dx + static_cast<double>(K * dy));
  const int E = Sign(static_cast<double>(K * dx) + dy);
  // The four signs tell on which side of each sector border the vector lies. A point 10 above
  // gives dx 0, dy 10, so A and B are -1, C and E are 1, and only the first test holds: 0, up.
  // Equal points make all four signs 0, every strict comparison fails and r stays 0.
  int32_t r = 0;
  if (C >= 0 && B < 0) r = 0;
  if (E >= 0 && C < 0) r = 1;
  if (A <= 0 && E < 0) r = 2;
  if (B <= 0 && A > 0) r = 3;
  if (C <= 0 && B > 0) r = 4;
  if (E <= 0 && C > 0) r = 5;
  if (A >= 0 && E > 0) r = 6;
  if (B >= 0 && A < 0) r = 7;
  return r;
}

int32_t DirectionToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return (DirectionFrom(x1, y1, x2, y2) + 4) % 8;
}

const std::array<double, 361>& SineTable() {
  static const std::array<double, 361> table = [] {
    std::array<double, 361> t{};
    const long double pi = 3.14159265358979323846264338327950288L;
    for (int i = 0; i <= 360; ++i) t[static_cast<size_t>(i)] = static_cast<double>(-std::sin(i * pi / 180));
    return t;
  }();
  return table;
}

std::string SeaZoneName(int32_t map) {
  const int32_t i = map - 9800;
  if (map >= 9801 && i <= 10) return "第" + ChineseNumerals[static_cast<size_t>(i - 1)] + "海域";
  if (i >= 11 && i <= 30) {
    // Digit by digit: 9815 is 第一五海域; a units digit 0 is written 十 (第二十海域).
    const int32_t units = i % 10 == 0 ? 10 : i % 10;
    // For 11..30 the tens index i / 10 - 1 is 0..2, and units 1..10 give indexes 0..9. Map 9830
    // has i = 30, so units become 10 and the name is 第三十海域.
    return "第" + ChineseNumerals[static_cast<size_t>(i / 10 - 1)] + ChineseNumerals[static_cast<size_t>(units - 1)] +
           "海域";
  }
  // The two harbours' indexes run against their map numbers: 9853 takes entry 15 and 9854 entry
  // 14.
  if (map == 9853) return StationNames[15];
  if (map == 9854) return StationNames[14];
  return std::string();
}

int32_t IndexOfChineseNumeral(std::string_view text) {
  for (size_t i = 0; i < ChineseNumerals.size(); ++i)
    if (ChineseNumerals[i] == text) return static_cast<int32_t>(i) + 1;
  return 0;
}
