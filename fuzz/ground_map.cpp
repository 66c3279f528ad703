// Reads arbitrary bytes as a packed ground map entry and as an unpacked one,
// then asks the map the questions its readers ask: nothing may read outside
// the cells, lists or masks, whatever the entry claims.
#include <cstdint>
#include <cstdlib>

#include "world/ground/tev_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static TTev_Draw* map = new TTev_Draw();
  for (bool packed : {true, false}) {
    const bool ok = packed ? map->ReadPackedMap(data, size) : map->ReadMapBytes(data, size);
    if (!ok && (map->Width != 0 || map->Height != 0)) std::abort();
    if (map->Width > TTev_Draw::MaxColumns || map->Height > TTev_Draw::MaxRows) std::abort();
    for (int32_t cx : {-1, 0, 7, 8, 3 * map->Width - 1, 3 * map->Width, 1919, 1920})
      for (int32_t cy : {-1, 0, 3 * map->Height - 1, 3 * map->Height, 1440, 1441}) map->IsBlocked(cx, cy);
    for (int32_t x : {0, 47, 48 * map->Width - 1, 48 * map->Width, 65535})
      for (int32_t d : {0, 3}) map->ChooseBattleBackground(x, x / 2, d);
  }
  return 0;
}
