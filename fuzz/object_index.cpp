// Takes arbitrary bytes as the object index ("pic\Comt2.Pos") over a small
// valid pack: keys without a descriptor and offsets outside the pack are
// skipped, never followed.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ground_map.h"
#include "world/ground/tev_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static TTev_Draw* map = new TTev_Draw();
  static const databuilder::GroundObjectFiles files = databuilder::GroundObjectFilesOf(
      {{1000, "Tree.bmp", 1, 96, 144, 24, 96}, {3290, "Stone.bmp", 2}, {9999, "Flag.bmp", 3, 48, 96}});
  const std::vector<uint8_t> index(data, data + size);
  const int32_t filled = map->LoadObjectDescriptors(index, files.Pack);
  if (filled < 0 || static_cast<size_t>(filled) > size / 8) std::abort();
  return 0;
}
