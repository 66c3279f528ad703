#include "stage/gk_gameset.h"

#include <gtest/gtest.h>

#include "platform/system_info.h"

namespace {

TEST(GameSetTest, MemoryClassThresholds) {
  const struct {
    uint64_t bytes;
    uint8_t memoryClass;
  } cases[] = {
      {0, 0},         {51201023, 0},  {51201024, 1},  {81921023, 1},
      {81921024, 2},  {153601023, 2}, {153601024, 3}, {64ull << 30, 3},
  };
  for (const auto& k : cases) EXPECT_EQ(MemoryClassOf(k.bytes), k.memoryClass) << k.bytes;
  Tgk_GameSet set;
  set.SetMemoryClass();
  EXPECT_EQ(set.MemoryClass, MemoryClassOf(PhysicalMemoryBytes()));
}

TEST(GameSetTest, VideoMemoryClassIsASettingThatDefaultsTo2) {
  Tgk_GameSet set;
  set.SetVideoMemoryClass();
  EXPECT_EQ(set.VideoMemoryClass, 2);
  const struct {
    uint8_t given, taken;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
  for (const auto& k : cases) {
    SetVideoMemoryClassSetting(k.given);
    set.SetVideoMemoryClass();
    EXPECT_EQ(set.VideoMemoryClass, k.taken) << int(k.given);
  }
  SetVideoMemoryClassSetting(2);
}

}  // namespace
