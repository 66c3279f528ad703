// The data-file sums over arbitrary file bytes, for every kind the server
// may name (0..2 sum, the rest give 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage/gk_stagectrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint32_t sum = Tgk_StageCtrl::DataSum(data[0], bytes);
  if (data[0] > 2 && sum != 0) std::abort();
  if (sum > 0x80000000u) std::abort();  // the absolute value of a 32-bit total
  return 0;
}
