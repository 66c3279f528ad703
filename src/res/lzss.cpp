#include "res/lzss.h"

#include <cstring>

int32_t LzssUnpackedSize(const void* packed, int32_t packedSize) {
  const auto* in = static_cast<const uint8_t*>(packed);
  if (packedSize < LzssHeaderSize || std::memcmp(in, LzssMagic, sizeof LzssMagic) != 0) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(in[4]) | static_cast<uint32_t>(in[5]) << 8 |
                              static_cast<uint32_t>(in[6]) << 16 |
                              static_cast<uint32_t>(in[7]) << 24);
}

int32_t LzssDecode(int32_t packedSize, const void* packed, void* output, int32_t outputCapacity) {
  if (packedSize <= 0 || outputCapacity <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(packed);
  auto* out = static_cast<uint8_t*>(output);
  const uint32_t size = static_cast<uint32_t>(packedSize);
  const uint32_t capacity = static_cast<uint32_t>(outputCapacity);

  // The window lives on the stack: 4 KB, refilled by every call anyway.
  uint8_t window[LzssWindowSize];
  std::memset(window, LzssWindowFill, sizeof window);
  constexpr uint32_t kMask = LzssWindowSize - 1;
  uint32_t w = LzssStartPosition;
  uint32_t pos = LzssUnpackedSize(packed, packedSize) != 0 ? LzssHeaderSize : 0;
  uint32_t written = 0;
  uint32_t flags = 0;

  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (pos >= size) break;
      flags = in[pos++] | 0xFF00u;
    }
    if (flags & 1) {
      if (pos >= size || written >= capacity) break;
      const uint8_t c = in[pos++];
      out[written++] = c;
      window[w] = c;
      w = (w + 1) & kMask;
    } else {
      if (size - pos < 2) break;
      const uint32_t b0 = in[pos];
      const uint32_t b1 = in[pos + 1];
      pos += 2;
      uint32_t p = b0 | (b1 & 0xF0) << 4;
      const uint32_t length = (b1 & 0x0F) + LzssMinMatch;
      if (capacity - written < length) {
        // The last bytes that fit, then stop.
        while (written < capacity) {
          const uint8_t c = window[p];
          out[written++] = c;
          window[w] = c;
          w = (w + 1) & kMask;
          p = (p + 1) & kMask;
        }
        break;
      }
      if (p + length <= LzssWindowSize && w + length <= LzssWindowSize &&
          (p + length <= w || w + length <= p)) {
        // Neither end wraps and the match does not read what it writes.
        std::memcpy(out + written, window + p, length);
        std::memcpy(window + w, out + written, length);
        written += length;
        w = (w + length) & kMask;
        continue;
      }
      for (uint32_t k = 0; k < length; ++k) {
        const uint8_t c = window[p];
        out[written++] = c;
        window[w] = c;
        w = (w + 1) & kMask;
        p = (p + 1) & kMask;
      }
    }
  }
  return static_cast<int32_t>(written);
}
