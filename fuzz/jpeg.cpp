// Opens arbitrary bytes as a JPEG entry and decodes rectangles of it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/show_message.h"
#include "res/ijl_jpgtobmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScopedMessageSink quiet([](const std::string&) {});
  TIJL_JpgToBmp jpg;
  jpg.OpenBytes(data, size);
  // Large pictures are valid but slow to decode; the work per input stays small.
  if (jpg.Opened && static_cast<int64_t>(jpg.Width) * jpg.Height > 1 << 20) return 0;
  std::vector<uint8_t> out(jpg.RowBytes(64) * 64);
  jpg.DecodeRect(out.data(), out.size(), 0, 0, 64, 64);
  jpg.DecodeRect(out.data(), out.size(), jpg.Width - 10, jpg.Height - 7, jpg.Width + 3, jpg.Height + 2);
  return 0;
}
