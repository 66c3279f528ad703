// The carriage and ferry line files from arbitrary bytes: the first byte
// picks the file (stations, routes, paths) or a run of message 185
// (a length byte and that many bytes a message, its first byte made a
// sub-code 0..11), the rest is the file or the messages. Then the look-ups
// and a vehicle's placement and a few frames of its movement run on what
// was read, without reading past a table or a path.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "features/ships/cart_line_data.h"
#include "features/ships/mir_cartmanager.h"
#include "res/frame_now.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CartLineData = CartLineTables{};
  CartLineData.Loaded = true;
  const std::vector<uint8_t> bytes(data + 2, data + size);
  const int32_t line = 1 + data[1] % 6;
  TMir_CartManager lines;
  switch (data[0] % 5) {
    case 0: CartLineData.ReadStations(bytes); break;
    case 1: CartLineData.ReadRoutes(bytes); break;
    case 2: CartLineData.ReadPaths(bytes); break;
    default:
      for (size_t at = 0; at < bytes.size();) {
        const size_t n = std::min<size_t>(bytes[at], bytes.size() - at - 1);
        std::string message(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
        at += 1 + n;
        if (message.empty()) continue;
        message[0] = static_cast<char>(static_cast<uint8_t>(message[0]) % 12);
        try {
          lines.HandleMessage(message);
        } catch (const std::exception&) {
          // A malformed message ends where it went wrong; the next is read.
        }
        FrameNow += 100;
        lines.UpdateAll();
      }
      break;
  }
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
