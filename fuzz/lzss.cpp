// Unpacks arbitrary bytes into bounded buffers: the unpacker must never write
// past the capacity it is given.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "res/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const auto packedSize = static_cast<int32_t>(size);
  LzssUnpackedSize(data, packedSize);

  // Room for everything (at most 18 bytes per two packed bytes).
  std::vector<uint8_t> full(size * 9 + 16);
  const int32_t all = LzssDecode(packedSize, data, full.data(), static_cast<int32_t>(full.size()));
  if (all < 0 || static_cast<size_t>(all) >= full.size()) std::abort();

  // Exact-size buffers, so that the sanitizer sees any write past them; a
  // smaller capacity gives a prefix of the whole output.
  for (size_t capacity : {size_t{0}, size_t{1}, size_t{17}, size, static_cast<size_t>(all)}) {
    std::vector<uint8_t> out(capacity);
    const int32_t n = LzssDecode(packedSize, data, out.data(), static_cast<int32_t>(capacity));
    const size_t expected = std::min(capacity, static_cast<size_t>(all));
    if (n < 0 || static_cast<size_t>(n) != expected) std::abort();
    for (size_t i = 0; i < expected; ++i) {
      if (out[i] != full[i]) std::abort();
    }
  }
  return 0;
}
