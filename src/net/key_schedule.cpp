/*
 * Expands the seed into three working strings, then replays the fixed update list over them,
 * accumulating into six running values. ComputeKeySchedule works on locals alone, while
 * KeySchedule replaces the whole shared struct with its result.
 */
#include "net/key_schedule.h"

#include <cmath>

#include "net/protocol_profile.h"

namespace pp = protocol_profile;

KeyScheduleState KeyScheduleOutputs;

KeyScheduleState ComputeKeySchedule(const uint8_t seed[4]) {
  KeyScheduleState out;
  out.PrefixRow = pp::PrefixRowOf(seed);
  out.PrefixColumn = pp::PrefixColumnOf(seed);
  out.CheckVariantCount = pp::CheckVariantCountOf(seed);

  uint8_t work[pp::WorkingStrings][pp::WorkingStringLength];
  // Spreads the four seed bytes by index, with & 3 keeping it in 0..3. For k = 1, i = 7: 21 + 1 +
  // 2 = 24, so seed[0].
  for (int k = 0; k < pp::WorkingStrings; ++k)
    for (int i = 0; i < pp::WorkingStringLength; ++i)
      work[k][i] = seed[(i * pp::WorkingStep[k] + i / pp::WorkingRun[k] + pp::WorkingOffset[k]) & 3];

  double a = 0, b = 0;
  float c = 0;
  int64_t d = 0;
  Real48 e, f;
  // Each value stays in its own type: every step ends at that type's precision.
  auto step = [&](uint8_t target, double addend) {
    switch (target) {
      case pp::TargetA: a = a + addend; break;
      case pp::TargetB: b = b + addend; break;
      case pp::TargetC: c = c + static_cast<float>(addend); break;
      // Rounds each addend to ten-thousandths before adding, halves away from zero; 1.5 adds
      // 15000.
      case pp::TargetD: d += std::llround(addend * pp::FixedPointScale); break;
      case pp::TargetE: e = Real48::FromDouble(e.ToDouble() + addend); break;
      case pp::TargetF: f = Real48::FromDouble(f.ToDouble() + addend); break;
    }
  };
  // List order matters, because the floating-point sums round after every addition.
  for (const pp::ScheduleUpdate& u : pp::ScheduleUpdates) {
    const int product = work[u.string][u.position] * u.factor;
    step(u.target, static_cast<double>(product));
    // The constant is a second step with its own rounding; merging it with the product could
    // change the last bits.
    if (u.constant >= 0)
      step(u.target, u.constantSign * static_cast<double>(pp::ScheduleConstants[u.constant]));
  }
  out.ScheduleValueA = a;
  out.ScheduleValueB = b;
  out.ScheduleValueC = c;
  out.ScheduleValueD = d;
  out.ScheduleValueE = e;
  out.ScheduleValueF = f;
  return out;
}

void KeySchedule(const uint8_t seed[4]) { KeyScheduleOutputs = ComputeKeySchedule(seed); }
