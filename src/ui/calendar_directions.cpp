#include "ui/calendar_directions.h"

#include "res/const_texts.h"

std::string GameDateText(uint32_t counter) {
  constexpr uint32_t kYear = 34560, kMonth = 2880, kDay = 96, kDoubleHour = 8;
  const uint32_t year = counter / kYear + 1;
  uint32_t r = counter % kYear;
  const uint32_t month = r / kMonth + 1;
  r %= kMonth;
  const uint32_t day = r / kDay + 1;
  const uint32_t q = r % kDay;
  std::string t = EraWord[0];
  t += std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
  t += EarthlyBranches[q / kDoubleHour];
  t += "时" + std::to_string(q % kDoubleHour) + "刻";
  return t;
}

int32_t DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  constexpr double k = 0.41421;  // tan 22.5 degrees
  const double u = static_cast<double>(x1) - x2;
  const double v = static_cast<double>(y2) - y1;
  const double l1 = k * u - v, l2 = u - k * v, l3 = u + k * v, l4 = k * u + v;
  // Each line splits the plane at an octant border; later matches win.
  int32_t d = 0;
  if (l3 >= 0 && l2 < 0) d = 0;
  if (l4 >= 0 && l3 < 0) d = 1;
  if (l1 <= 0 && l4 < 0) d = 2;
  if (l2 <= 0 && l1 > 0) d = 3;
  if (l3 <= 0 && l2 > 0) d = 4;
  if (l4 <= 0 && l3 > 0) d = 5;
  if (l1 >= 0 && l4 > 0) d = 6;
  if (l2 >= 0 && l1 < 0) d = 7;
  return d;
}

int32_t DirectionFacing(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return (DirectionBetween(x1, y1, x2, y2) + 4) % 8;
}

bool IsWeaponTabKind(uint8_t kind) { return kind < 10; }
bool IsArmourTabKind(uint8_t kind) { return kind >= 10 && kind <= 17; }
bool IsOtherTabKind(uint8_t kind) { return (kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39); }
bool IsMaterialTabKind(uint8_t kind) { return kind == 34; }
