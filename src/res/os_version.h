// Classification of the operating system the client runs on.
#pragma once

#include <cstdint>

// The facts the classification reads from the system's version query.
struct OsVersionFacts {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint8_t productType = 0;  // 1 = workstation
  uint16_t suiteMask = 0;
  bool x64Processor = false;  // a 64-bit x86 processor
  bool serverR2 = false;      // the second-release server metric is not 0
};

// The version code 0..17 of a version record: 1 to 17 name the known
// desktop and server releases, 0 everything else.
uint8_t OSVersionCodeOf(const OsVersionFacts& facts);
// Fills facts from the system's version query; false (and facts cleared)
// when there is none, which is always the case on Linux.
bool ReadOSVersionInfo(OsVersionFacts& facts);
// The code of the running system; 0 when the query fails.
uint8_t GetOSVersionCode();
