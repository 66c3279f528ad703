/*
 * Turns a day count into text through one range-checked conversion, giving an empty string when
 * that conversion refuses the value.
 */
#include "res/date_time_text.h"

#include <cmath>
#include <cstdio>

#include "platform/clock.h"

namespace {

// The value in whole milliseconds, false when it lies outside 0001..9999.
bool ToDate(double days, LocalDateTime& t) {
  // 1899-12-30 is day 0; 0001-01-01 is day -693593, 10000-01-01 day 2958466.
  if (!std::isfinite(days) || days < -693593.0 || days >= 2958466.0) return false;
  // A value just under the upper bound can round up into year 10000, hence the year test below.
  const double ms = std::round(days * 86'400'000.0);
  t = LocalDateTime::FromMsSinceOrigin(static_cast<int64_t>(ms));
  return t.year >= 1 && t.year <= 9999;
}

}  // namespace

std::string DateTimeText(double days) {
  LocalDateTime t;
  if (!ToDate(days, t)) return std::string();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

std::string ShortDateText(double days) {
  LocalDateTime t;
  // Dropping the fraction first keeps rounding from reaching the next day: 1.9999999999 stays day
  // 1.
  if (!ToDate(std::floor(days), t)) return std::string();
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.year, t.month, t.day);
  return buf;
}
