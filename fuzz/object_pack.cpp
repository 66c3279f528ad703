// Takes arbitrary bytes as the object pack ("Pic\S02.pak") under an index
// that points at its start, its end and past it: a record is read only when
// its fixed part lies inside the pack, and names stay within 20 characters.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "world/ground/tev_draw.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static TTev_Draw* map = new TTev_Draw();
  const std::vector<uint8_t> pack(data, data + size);
  std::vector<uint8_t> index;
  const uint32_t n = static_cast<uint32_t>(size);
  const uint32_t offsets[] = {0, 1, n >= 124 ? n - 124 : 0, n >= 123 ? n - 123 : 0, n, n + 1, 0xFFFFFFFFu};
  uint32_t key = 0;
  for (uint32_t offset : offsets) {
    Put32(index, key++);
    Put32(index, offset);
  }
  map->LoadObjectDescriptors(index, pack);
  for (uint32_t k = 0; k < key; ++k)
    if (map->Descriptors[k].PictureName.size() > 20) std::abort();
  return 0;
}
