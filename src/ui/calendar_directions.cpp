/*
 * Turns a running game counter into dates and times by plain division, finds one of eight
 * directions between two points, and sorts item kinds into tabs. The calendar has 96 counts a day,
 * 30 days a month and 12 months a year.
 */
#include "ui/calendar_directions.h"
#include "platform/errors.h"

#include "res/const_texts.h"

std::string GameDateText(uint32_t counter) {
  constexpr uint32_t kYear = 34560, kMonth = 2880, kDay = 96, kDoubleHour = 8;
  // Every counter has its year: a status field or a birth tick from the
  // server may lie beyond year 256.
  const uint32_t year = counter / kYear + 1;
  // Each remainder feeds the next smaller unit: 37545 gives year 2, month 2, day 2, double hour
  // index 1 and quarter 1.
  uint32_t r = counter % kYear;
  const uint32_t month = r / kMonth + 1;
  r %= kMonth;
  const uint32_t day = r / kDay + 1;
  const uint32_t q = r % kDay;
  std::string t = EraWord[0];
  t += std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
  t += DoubleHourNames[q / kDoubleHour];
  t += "时" + std::to_string(q % kDoubleHour) + "刻";
  return t;
}

void SplitGameDate(uint32_t counter, uint8_t& year, uint8_t& month, uint8_t& day) {
  // The year counts from 0 here, while month and day start at 1, so 37545 gives 1, 2 and 2.
  year = static_cast<uint8_t>(counter / 34560);
  month = static_cast<uint8_t>((counter % 34560) / 2880 + 1);
  day = static_cast<uint8_t>((counter % 2880) / 96 + 1);
}

std::string PadGameNumber(uint8_t n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

std::string GameTimeText(uint32_t counter, uint8_t mode) {
  uint8_t year = 0, month = 0, day = 0;
  SplitGameDate(counter, year, month, day);
  const auto hour = static_cast<uint8_t>((counter % 96) / 8);
  const auto quarter = static_cast<uint8_t>(counter % 8);
  switch (mode) {
    case 1: return PadGameNumber(month) + "月" + PadGameNumber(day) + "日";
    case 2: return std::to_string(year);
    case 3: return PadGameNumber(month);
    case 4: return PadGameNumber(day);
    case 5: return PadGameNumber(hour);
    case 6: return PadGameNumber(quarter);
    default:
      return PadGameNumber(month) + "月" + PadGameNumber(day) + "日" + DoubleHourNames[hour] + "时" +
             std::to_string(quarter) + "刻";
  }
}

int32_t DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  constexpr double k = 0.41421;  // tan 22.5 degrees
  const double u = static_cast<double>(x1) - x2;
  const double v = static_cast<double>(y2) - y1;
  const double l1 = k * u - v, l2 = u - k * v, l3 = u + k * v, l4 = k * u + v;
  // Each line splits the plane at an octant border; later matches win.
  int32_t d = 0;
  // With y growing downwards, 0 is down, 2 right, 4 up and 6 left. From (0, 0) to (10, 0) l1 and
  // l4 are both negative, which gives 2. Equal points fail each strict test and stay 0.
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
  // Half a turn gives the opposite direction: 2 becomes 6, and 6 becomes 2.
  return (DirectionBetween(x1, y1, x2, y2) + 4) % 8;
}

// These four tests split kinds 0 to 39 without overlap, with 34 cut out of the third range; kinds
// from 40 up match none.
bool IsWeaponTabKind(uint8_t kind) { return kind < 10; }
bool IsArmourTabKind(uint8_t kind) { return kind >= 10 && kind <= 17; }
bool IsOtherTabKind(uint8_t kind) { return (kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39); }
bool IsMaterialTabKind(uint8_t kind) { return kind == 34; }
