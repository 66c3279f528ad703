// Writers of the three carriage and ferry line files: dat\CartSta.dat
// (36-byte stations), dat\CartRoot.dat (572-byte routes, record n the
// route of line n) and dat\CartPath.dat (256-byte paths of up to 49
// points), each after its 32-bit record count.
#pragma once

#include <cstdint>
#include <vector>

#include "features/ships/cart_line_data.h"

namespace databuilder {

struct CartPathRecord {
  uint8_t Line = 0;
  uint8_t Number = 0;
  std::vector<CartPoint> Points;
};

std::vector<uint8_t> CartStationFileBytes(const std::vector<CartStation>& stations);
std::vector<uint8_t> CartRouteFileBytes(const std::vector<CartRoute>& routes);
// Points past 49 are not written (the point count byte says how many are).
std::vector<uint8_t> CartPathFileBytes(const std::vector<CartPathRecord>& paths);

}  // namespace databuilder
