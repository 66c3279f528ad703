// Reads arbitrary bytes as a plain and as an animated cursor file.
#include <cstddef>
#include <cstdint>

#include "platform/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto ani = ParseCursorFile(data, size)) {
    for (size_t i = 0; i < ani->Sequence.size(); ++i) {
      const auto& frame = ani->Frames.at(ani->Sequence[i]);
      if (frame.Pixels.size() != static_cast<size_t>(frame.Width) * frame.Height) __builtin_trap();
    }
  }
  ParseCurFile(data, size);
  ParseAniFile(data, size);
  return 0;
}
