/*
 * Classifies a version record by folding major and minor into one number and switching on it; the
 * running system gets 0, since the query here has no record to offer.
 */
#include "res/os_version.h"

uint8_t OSVersionCodeOf(const OsVersionFacts& f) {
  const bool workstation = f.productType == 1;
  // Keeps the folded number unambiguous: 5.101 would otherwise give 601 and pass for 6.1.
  if (f.major > 99 || f.minor > 99) return 0;
  switch (f.major * 100 + f.minor) {
    case 400: return 1;
    case 410: return 2;
    case 490: return 3;
    case 500: return workstation ? 4 : 5;
    case 501: return 6;
    case 502: {
      if (workstation && f.x64Processor) return 7;
      uint8_t code = f.serverR2 ? 10 : 8;
      // An exact match, not a bit test, and it overrides the serverR2 choice.
      if (f.suiteMask == 0x8000) code = 9;
      return code;
    }
    case 600: return workstation ? 11 : 12;
    case 601: return workstation ? 14 : 13;
    case 602: return workstation ? 15 : 16;
    case 603: return workstation ? 17 : 0;
    default: return 0;
  }
}

bool ReadOSVersionInfo(OsVersionFacts& facts) {
  // Linux has no such version record.
  facts = OsVersionFacts{};
  return false;
}

uint8_t GetOSVersionCode() {
  OsVersionFacts facts;
  if (!ReadOSVersionInfo(facts)) return 0;
  return OSVersionCodeOf(facts);
}
