// Takes arbitrary bytes as a contest battle's layout file and as a
// map-object battle's header entry: the layout gives at most 3,000
// placements, none with template 0; the header reads two side records only
// from 52 bytes or more and never touches them otherwise.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const auto placed = Tgk_SceneCtrl::ReadBattleLayout(bytes);
  if (placed.size() > 3000 || placed.size() > size / 4) std::abort();
  for (const auto& p : placed)
    if (p.Template == 0) std::abort();
  std::array<std::array<uint8_t, 26>, 2> sides{};
  sides[0][0] = 0xA5;
  const bool read = Tgk_SceneCtrl::ReadObjectSides(data, size, sides);
  if (read != (size >= 52)) std::abort();
  if (!read && sides[0][0] != 0xA5) std::abort();
  if (read && (sides[0][0] != data[0] || sides[1][25] != data[51])) std::abort();
  return 0;
}
