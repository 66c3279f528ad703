/*
 * Feeds hand-made version records to the mapping from operating system facts to a one-byte code,
 * then checks what the reading functions answer on Linux.
 */
#include "res/os_version.h"

#include <gtest/gtest.h>

TEST(OsVersionTest, CodesFromTheVersionRecord) {
  // The version pair alone does not decide the code, and 0 means no match: 6.3 gives 17 for
  // product type 1 but 0 for type 3. On 5.2 the value 0x8000 gives 9 even with the last flag set,
  // while 0x8001 without that flag gives 8.
  struct Case {
    OsVersionFacts facts;
    uint8_t code;
  } cases[] = {
      {{4, 0, 1, 0, false, false}, 1},
      {{4, 10, 1, 0, false, false}, 2},
      {{4, 90, 1, 0, false, false}, 3},
      {{5, 0, 1, 0, false, false}, 4},
      {{5, 0, 3, 0, false, false}, 5},
      {{5, 1, 1, 0, false, false}, 6},
      {{5, 2, 1, 0, true, false}, 7},      // 64-bit XP workstation
      {{5, 2, 3, 0, true, false}, 8},      // a server on the same processor
      {{5, 2, 3, 0, false, true}, 10},
      {{5, 2, 3, 0x8000, false, true}, 9},  // home server flag wins over the metric
      {{5, 2, 3, 0x8001, false, false}, 8},
      {{5, 2, 1, 0, false, false}, 8},     // a 32-bit workstation on 5.2
      {{6, 0, 1, 0, false, false}, 11},
      {{6, 0, 2, 0, false, false}, 12},
      {{6, 1, 1, 0, false, false}, 14},
      {{6, 1, 3, 0, false, false}, 13},
      {{6, 2, 1, 0, false, false}, 15},
      {{6, 2, 3, 0, false, false}, 16},
      {{6, 3, 1, 0, false, false}, 17},
      {{6, 3, 3, 0, false, false}, 0},     // 2012 R2
      {{10, 0, 1, 0, false, false}, 0},
      {{3, 100, 1, 0, false, false}, 0},
      {{0, 0, 0, 0, false, false}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OSVersionCodeOf(c.facts), c.code) << c.facts.major << "." << c.facts.minor << " type "
                                               << int(c.facts.productType);
}

TEST(OsVersionTest, LinuxHasNoVersionRecord) {
  // Starts with 6.3 filled in, so a zero major afterwards shows that the failed read cleared it.
  OsVersionFacts facts{6, 3, 1, 0, false, false};
  EXPECT_FALSE(ReadOSVersionInfo(facts));
  EXPECT_EQ(facts.major, 0u);
  EXPECT_EQ(GetOSVersionCode(), 0);
}
