// The key schedule: turns the server's 4-byte seed into the frame-prefix
// place, the number of check-byte variants in use and six schedule values
// that the check bytes read. Pure and deterministic: the same seed gives
// bit-identical outputs on every machine (see protocol_profile.h).
#pragma once

#include <cstdint>

#include "net/real48.h"

struct KeyScheduleState {
  int PrefixRow = 0;          // 0..9
  int PrefixColumn = 0;       // 0..109
  int CheckVariantCount = 0;  // 1..12 after a run; 0 before the first
  double ScheduleValueA = 0;
  double ScheduleValueB = 0;
  float ScheduleValueC = 0;
  int64_t ScheduleValueD = 0;  // fixed point: ten-thousandths
  Real48 ScheduleValueE;
  Real48 ScheduleValueF;

  bool operator==(const KeyScheduleState&) const = default;
};

// The outputs for a seed, without touching the shared outputs.
KeyScheduleState ComputeKeySchedule(const uint8_t seed[4]);

// The client's one set of outputs: all 0 until the first run, never reset.
extern KeyScheduleState KeyScheduleOutputs;

// Runs the schedule on the seed and stores the outputs in KeyScheduleOutputs.
void KeySchedule(const uint8_t seed[4]);
