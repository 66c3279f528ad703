/*
 * Supplies monotonic and local time through one replaceable clock, and converts dates to and from
 * milliseconds counted from 1899-12-30. Both directions go through day numbers relative to
 * 1970-01-01, so calendar rules live in two helper functions only.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The month term gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years always hold 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// Equals -25569, so 1970-01-01 has day number 25569.
const int64_t kOriginDays = DaysFromCivil(1899, 12, 30);
constexpr int64_t kMsPerDay = 86'400'000;

class SystemClock : public Clock {
 public:
  uint64_t MonotonicMs() override {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  LocalDateTime Local() override {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Taken from the UTC count, which is enough because the local offset does not alter the
    // fraction of a second.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
  }
};

SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;

}  // namespace

int64_t LocalDateTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOriginDays;
}

int64_t LocalDateTime::MsSinceOrigin() const {
  return DayNumber() * kMsPerDay + (hour * 3600LL + minute * 60LL + second) * 1000 + millisecond;
}

LocalDateTime LocalDateTime::FromMsSinceOrigin(int64_t ms) {
  int64_t days = ms / kMsPerDay;
  int64_t rest = ms % kMsPerDay;
  // Division truncates towards zero, so times before the origin borrow a day: -1 ms becomes day -1
  // at 23:59:59.999.
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  LocalDateTime t;
  CivilFromDays(days + kOriginDays, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3'600'000);
  t.minute = static_cast<int>(rest / 60'000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

Clock& CurrentClock() { return *g_clock; }

// The clock is not owned and must stay alive until it is replaced; null restores the system clock.
void SetClock(Clock* clock) { g_clock = clock ? clock : &g_systemClock; }

void FakeClock::Advance(uint64_t ms) {
  ms_ += ms;
  // Going through the millisecond count carries into the day, month and year: 23:59:59.500 plus
  // 1000 ms is 00:00:00.500 on the next day.
  local_ = LocalDateTime::FromMsSinceOrigin(local_.MsSinceOrigin() + static_cast<int64_t>(ms));
}
