/*
 * Measures waits on the monotonic clock and spells durations in Chinese units. VrnTime keeps its
 * mark relative to its creation, and a true Passed sets the idle flag that lets Start take a new
 * mark. VrnTime_New keeps an absolute start, and its checks change nothing. Both duration texts
 * take their parts from one split.
 */
#include "res/vrn_time.h"

#include <cstdio>

#include "platform/clock.h"

namespace {

int64_t NowMs() { return static_cast<int64_t>(CurrentClock().MonotonicMs()); }

struct DurationParts {
  int64_t days, hours, minutes, seconds;
};

// Splits truncating towards zero, so a negative duration has no positive part.
DurationParts Split(int64_t ms) {
  // Whole units come out from the largest down: 90,061,000 ms is 90,061 s, which leaves 3,661
  // after one day and 61 after one hour, so every part is 1.
  int64_t s = ms / 1000;
  DurationParts p{};
  p.days = s / 86400;
  s -= p.days * 86400;
  p.hours = s / 3600;
  s -= p.hours * 3600;
  p.minutes = s / 60;
  p.seconds = s % 60;
  return p;
}

std::string Part(int64_t value, const char* unit) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  return std::string(digits) + unit;
}

}  // namespace

int64_t LocalClockMs() { return CurrentClock().Local().MsSinceOrigin(); }

VrnTime::VrnTime() : created_(CurrentClock().MonotonicMs()) {}

uint64_t VrnTime::Elapsed() const {
  const uint64_t now = CurrentClock().MonotonicMs();
  return now >= created_ ? now - created_ : 0;
}

void VrnTime::Start() {
  if (!idle_) return;
  mark_ = Elapsed();
  idle_ = false;
}

bool VrnTime::Passed(uint32_t ms) {
  const uint64_t elapsed = Elapsed();
  // The first test keeps the unsigned subtraction from wrapping round to a huge interval.
  if (elapsed < mark_ || elapsed - mark_ < ms) return false;
  idle_ = true;
  return true;
}

void VrnTime_New::Reset() {
  started_ = false;
  start_ = 0;
}

void VrnTime_New::Start() {
  started_ = true;
  start_ = NowMs();
}

int64_t VrnTime_New::Elapsed() const {
  if (!started_) return LocalClockMs();
  return NowMs() - start_;
}

bool VrnTime_New::Passed(uint32_t ms) const {
  if (!started_) return true;
  return Elapsed() >= static_cast<int64_t>(ms);
}

void VrnTime_New::StartAt(int64_t now) {
  started_ = true;
  start_ = now;
}

bool VrnTime_New::PassedAt(uint32_t ms, int64_t now) const {
  if (!started_) return true;
  return now - start_ >= static_cast<int64_t>(ms);
}

std::string VrnTime_New::ShortDurationText(int64_t ms) {
  const DurationParts p = Split(ms);
  std::string text;
  if (p.days >= 1) text = Part(p.days, "天");
  if (p.hours >= 1) text += Part(p.hours, "时");
  // A day or hour part drops the smaller ones: 90,061,000 ms stops here as "1天1时", while 61,000 ms
  // goes on to "1分1秒".
  if (p.days != 0 || p.hours != 0) return text;
  if (p.minutes >= 1) text = Part(p.minutes, "分");
  if (p.seconds >= 1) text += Part(p.seconds, "秒");
  return text;
}

std::string VrnTime_New::DurationText(int64_t ms) {
  const DurationParts p = Split(ms);
  std::string text;
  if (p.days >= 1) text += Part(p.days, "天");
  if (p.hours >= 1) text += Part(p.hours, "时");
  if (p.minutes >= 1) text += Part(p.minutes, "分");
  if (p.seconds >= 1) text += Part(p.seconds, "秒");
  return text;
}
