// Takes arbitrary bytes as a sea-mask entry: any length is read into the
// 38,400-byte mask, and every pixel answers from the mask or as open sea.
#include <cstdint>
#include <cstdlib>

#include "world/ground/tev_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TTev_Draw* map = new TTev_Draw();
  map->ReadSeaMask(data, size);
  if (map->SeaMask.size() != TTev_Draw::SeaMaskBytes) std::abort();
  for (int32_t x : {-48, -47, 0, 47, 48, 639 * 48, 640 * 48 - 1, 640 * 48, INT32_MAX, INT32_MIN})
    for (int32_t y : {-48, 0, 479 * 48, 480 * 48 - 1, 480 * 48, INT32_MAX}) {
      const bool sea = map->IsSea(x, y);
      if ((x / 48 < 0 || y / 48 < 0 || x / 48 >= 640 || y / 48 >= 480) && !sea) std::abort();
    }
  return 0;
}
