#include "net/check_byte.h"

#include <gtest/gtest.h>

#include <set>

#include "chars/gk_role.h"
#include "platform/errors.h"

namespace {
// Restores the shared outputs and the own role after each test.
class CheckByteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = KeyScheduleOutputs;
    OwnRole = &role_;
  }
  void TearDown() override {
    KeyScheduleOutputs = saved_;
    OwnRole = nullptr;
  }
  KeyScheduleState saved_;
  Tgk_Role role_;
};
}  // namespace

TEST_F(CheckByteTest, RefusedBeforeTheFirstRun) {
  KeyScheduleOutputs = KeyScheduleState{};
  EXPECT_THROW(CheckByte(0), RangeError);
  EXPECT_THROW(CheckVariantIndex(17), RangeError);
}

TEST_F(CheckByteTest, RefusesVariantsOutsideTheTwelve) {
  const uint8_t seed[4] = {1, 2, 3, 4};
  KeySchedule(seed);
  for (int v : {-1, 12, 100}) EXPECT_THROW(CheckByte(v), RangeError) << v;
}

TEST_F(CheckByteTest, StableUntilTheScheduleOrTheRoleByteChanges) {
  const uint8_t seed[4] = {10, 20, 30, 40};
  KeySchedule(seed);
  role_.DateValue = int64_t{5} << 32;  // month 5
  uint8_t first[12];
  for (int v = 0; v < 12; ++v) {
    first[v] = CheckByte(v);
    EXPECT_EQ(CheckByte(v), first[v]);
  }
  // Variants that read the role byte follow it; 1 and 5 do not.
  role_.DateValue = int64_t{6} << 32;
  EXPECT_NE(CheckByte(0), first[0]);
  EXPECT_EQ(CheckByte(1), first[1]);
  EXPECT_EQ(CheckByte(5), first[5]);
  // Bytes outside byte 4 of the date do not matter.
  role_.DateValue = (int64_t{5} << 32) | 0xFFFF;
  EXPECT_EQ(CheckByte(0), first[0]);
  // A re-key changes the bytes.
  const uint8_t other[4] = {11, 22, 33, 44};
  KeySchedule(other);
  int changed = 0;
  for (int v = 0; v < 12; ++v) changed += CheckByte(v) != first[v];
  EXPECT_GT(changed, 6);
}

TEST_F(CheckByteTest, CompoundVariantsReadTheirBaseVariants) {
  const uint8_t seed[4] = {200, 100, 50, 25};
  const KeyScheduleState s = ComputeKeySchedule(seed);
  const uint8_t b1 = CheckByteOf(s, 3, 1), b2 = CheckByteOf(s, 3, 2), b0 = CheckByteOf(s, 3, 0);
  EXPECT_EQ(CheckByteOf(s, 3, 6), static_cast<uint8_t>(b1 * 3 + b2 * 5 + (b0 ^ 0x3C)));
}

TEST_F(CheckByteTest, OnlyVariantsBelowTheCountAreChosen) {
  // Find a seed whose count is 8, then no selector reaches variants 8..11.
  KeyScheduleState s;
  for (int i = 0; i < 256 && s.CheckVariantCount != 8; ++i) {
    const uint8_t seed[4] = {static_cast<uint8_t>(i), 0, 0, 0};
    s = ComputeKeySchedule(seed);
  }
  ASSERT_EQ(s.CheckVariantCount, 8);
  std::set<int> used;
  for (uint32_t sel = 0; sel < 1000; ++sel) used.insert(CheckVariantIndexOf(s, sel));
  EXPECT_EQ(used.size(), 8u);
  EXPECT_EQ(*used.rbegin(), 7);
}
