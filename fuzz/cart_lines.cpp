// The three carriage and ferry line files from arbitrary bytes: the first
// byte picks the file (stations, routes, paths), the rest is the file. Then
// the look-ups and a vehicle's placement and a few frames of its movement
// run on what was read, without reading past a table or a path.
#include <cstdint>
#include <vector>

#include "features/ships/cart_line_data.h"
#include "features/ships/mir_cartmanager.h"
#include "res/frame_now.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CartLineData = CartLineTables{};
  CartLineData.Loaded = true;
  const std::vector<uint8_t> bytes(data + 2, data + size);
  switch (data[0] % 3) {
    case 0: CartLineData.ReadStations(bytes); break;
    case 1: CartLineData.ReadRoutes(bytes); break;
    default: CartLineData.ReadPaths(bytes); break;
  }
  const int32_t line = 1 + data[1] % 6;
  TMir_CartManager lines;
  for (int32_t step = 0; step <= 24; ++step) {
    TMir_CartManager::StationOfStep(step, line);
    TMir_CartManager::StepOfStation(step, line, step % 4);
    TMir_CartManager::LegOfStop(line, step, step % 31);
  }
  if (lines.AddVehicle(line * 100 + 1)) {
    for (int32_t stop = 1; stop <= 12; ++stop) lines.ArriveAtStation(0, stop);
    for (const CartPair& p : CartPathPairs(line)) {
      const std::vector<CartPoint>* path = CartLineData.PathOfPair(line, p.Code());
      if (path == nullptr || path->empty()) continue;
      lines.PlaceAtPathPoint(0, *path, lines.FindPointAtDistance(*path, 100.0f), p.From, p.To);
      for (int frame = 0; frame < 4; ++frame) {
        FrameNow += 500;
        lines.UpdateAll();
      }
    }
  }
  CartLineData = CartLineTables{};
  return 0;
}
