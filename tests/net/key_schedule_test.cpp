/*
 * Checks the protocol tables, the six-byte Real48 number type and the key schedule that turns a
 * four-byte seed into the outputs framing and check bytes depend on. ComputeKeySchedule returns
 * the outputs for a seed, and KeySchedule stores the same result in the shared KeyScheduleOutputs.
 * The row and column it yields pick a frame prefix from the tables, so their ranges have to match
 * the tables' shapes.
 */
#include "net/key_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "net/protocol_profile.h"
#include "net/real48.h"
#include "platform/errors.h"

namespace pp = protocol_profile;

TEST(ProtocolProfileTest, TablesHaveTheirShapes) {
  std::set<int> seen;
  EXPECT_EQ(pp::TypeSubstitutionTable[0], 0);
  for (int t = 1; t <= 255; ++t) {
    EXPECT_NE(pp::TypeSubstitutionTable[t], 0);
    seen.insert(pp::TypeSubstitutionTable[t]);
    EXPECT_EQ(pp::TypeRestoreTable[pp::TypeSubstitutionTable[t]], t);
  }
  // 255 different values, none of them 0, mean that the table only reorders the types 1 to 255, so
  // every type can be restored.
  EXPECT_EQ(seen.size(), 255u);
  for (int r = 0; r < pp::PrefixRows; ++r)
    for (int c = 0; c < pp::PrefixColumns; ++c) {
      const auto& s = pp::ShortFramePrefixTable[r][c];
      EXPECT_GE(s.length, 2);
      EXPECT_LE(s.length, 6);
      EXPECT_EQ(s.length, pp::LongFramePrefixTable[r][c].length);
    }
  int withConstant = 0;
  // A negative constant marks an update without one; the comparison adds 1 for each of the others.
  for (const auto& u : pp::ScheduleUpdates) withConstant += u.constant >= 0;
  EXPECT_EQ(withConstant, 380);
}

TEST(Real48Test, RoundsToFortyBitsAndEncodes) {
  struct Case {
    double in, out;
  } cases[] = {
      {0.0, 0.0},
      {1.0, 1.0},
      {-2.5, -2.5},
      {123456.75, 123456.75},
      // 1 + 2^-40 is a tie between 1 and 1 + 2^-39: ties go to even (1).
      {1.0 + std::ldexp(1.0, -40), 1.0},
      // 1 + 3 * 2^-40 ties between 1 + 2^-39 and 1 + 2^-38: to even.
      {1.0 + 3 * std::ldexp(1.0, -40), 1.0 + std::ldexp(1.0, -38)},
      {1.0 + std::ldexp(1.0, -41) + std::ldexp(1.0, -45), 1.0},
      {std::ldexp(1.0, -140), 0.0},  // below the smallest normal
  };
  for (const auto& c : cases) {
    const Real48 r = Real48::FromDouble(c.in);
    EXPECT_EQ(r.ToDouble(), c.out) << c.in;
    EXPECT_EQ(Real48::FromBytes(r.Bytes()), r);
  }
  const auto one = Real48::FromDouble(1.0).Bytes();
  // The first byte is the exponent, stored with 129 added, so 1.0 gives 129 and a zero mantissa.
  // The sign is the top bit of the last byte, hence 0x80 for -1.0.
  EXPECT_EQ(one[0], 129);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(one[i], 0);
  EXPECT_EQ(Real48::FromDouble(-1.0).Bytes()[5], 0x80);
  // The largest exponent byte, 255, stands for 2^126, so 2^130 can't be stored and throws, whereas
  // a value that is too small quietly becomes 0.
  EXPECT_THROW(Real48::FromDouble(std::ldexp(1.0, 130)), OverflowError);
  EXPECT_THROW(Real48::FromDouble(NAN), OverflowError);
}

TEST(KeyScheduleTest, IsZeroBeforeTheFirstRun) {
  const KeyScheduleState fresh;
  EXPECT_EQ(fresh.PrefixRow, 0);
  EXPECT_EQ(fresh.PrefixColumn, 0);
  EXPECT_EQ(fresh.CheckVariantCount, 0);
}

TEST(KeyScheduleTest, SameSeedSameOutputsAndOutputsInRange) {
  std::set<std::pair<int, int>> places;
  for (int i = 0; i < 200; ++i) {
    const uint8_t seed[4] = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11 + 5),
                             static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i ^ 0x5A)};
    const KeyScheduleState a = ComputeKeySchedule(seed);
    const KeyScheduleState b = ComputeKeySchedule(seed);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.ScheduleValueE.Bytes(), b.ScheduleValueE.Bytes());
    EXPECT_GE(a.PrefixRow, 0);
    EXPECT_LT(a.PrefixRow, 10);
    EXPECT_GE(a.PrefixColumn, 0);
    EXPECT_LT(a.PrefixColumn, 110);
    // Never 0, because the check variant is chosen by a remainder with this count.
    EXPECT_GE(a.CheckVariantCount, 1);
    EXPECT_LE(a.CheckVariantCount, 12);
    places.insert({a.PrefixRow, a.PrefixColumn});
  }
  EXPECT_GT(places.size(), 50u);  // different seeds move the prefix
}

TEST(KeyScheduleTest, DifferentSeedsGiveDifferentValues) {
  const uint8_t s1[4] = {1, 2, 3, 4};
  // Differs from the first seed in the last byte alone, so that byte must reach the values
  // compared below.
  const uint8_t s2[4] = {1, 2, 3, 5};
  const KeyScheduleState a = ComputeKeySchedule(s1);
  const KeyScheduleState b = ComputeKeySchedule(s2);
  EXPECT_NE(a.ScheduleValueA, b.ScheduleValueA);
  EXPECT_NE(a.ScheduleValueD, b.ScheduleValueD);
  EXPECT_FALSE(a.ScheduleValueF == b.ScheduleValueF);
}

TEST(KeyScheduleTest, StoresTheSharedOutputs) {
  // There is no fixture here to restore the shared outputs, so the test does it by hand. EXPECT
  // lets the test run on after a failure, so the last line is still reached.
  const KeyScheduleState saved = KeyScheduleOutputs;
  const uint8_t seed[4] = {9, 8, 7, 6};
  KeySchedule(seed);
  EXPECT_EQ(KeyScheduleOutputs, ComputeKeySchedule(seed));
  KeyScheduleOutputs = saved;
}
