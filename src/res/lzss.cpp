#include "res/lzss.h"

#include <cstring>

int32_t LzssUnpackedSize(const void* packed, int32_t packedSize) {
  const auto* in = static_cast<const uint8_t*>(packed);
  if (packedSize < LzssHeaderSize || std::memcmp(in, LzssMagic, sizeof LzssMagic) != 0) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(in[4]) | static_cast<uint32_t>(in[5]) << 8 |
                              static_cast<uint32_t>(in[6]) << 16 |
                              static_cast<uint32_t>(in[7]) << 24);
}

namespace {

// Copies exactly n bytes (kStep..2 * kStep - 1) from at least kStep bytes
// behind in two overlapping fixed-size moves, which the compiler turns into
// plain loads and stores instead of a library call.
template <uint32_t kStep>
inline void CopyTwice(uint8_t* to, const uint8_t* from, uint32_t n) {
  uint8_t head[kStep], tail[kStep];
  std::memcpy(head, from, kStep);
  std::memcpy(to, head, kStep);
  // The tail may start inside the bytes just stored; they are final.
  std::memcpy(tail, from + n - kStep, kStep);
  std::memcpy(to + n - kStep, tail, kStep);
}

}  // namespace

int32_t LzssDecode(int32_t packedSize, const void* packed, void* output, int32_t outputCapacity) {
  if (packedSize <= 0 || outputCapacity <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(packed);
  auto* out = static_cast<uint8_t*>(output);
  const uint32_t size = static_cast<uint32_t>(packedSize);
  const uint32_t capacity = static_cast<uint32_t>(outputCapacity);

  // The window always holds the last 4096 output bytes, output byte i at
  // position (4078 + i) mod 4096, and spaces where nothing was written yet.
  // So a match is read from the output itself, d bytes back, and no window
  // is kept.
  constexpr uint32_t kMask = LzssWindowSize - 1;
  uint32_t pos = LzssUnpackedSize(packed, packedSize) != 0 ? LzssHeaderSize : 0;
  uint32_t written = 0;

  while (pos < size) {
    uint32_t flags = in[pos++];
    if (flags == 0xFF && size - pos >= 8 && capacity - written >= 8) {
      std::memcpy(out + written, in + pos, 8);
      pos += 8;
      written += 8;
      continue;
    }
    for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
      if (flags & 1) {
        if (pos >= size || written >= capacity) return static_cast<int32_t>(written);
        out[written++] = in[pos++];
        continue;
      }
      if (size - pos < 2) return static_cast<int32_t>(written);
      const uint32_t b0 = in[pos];
      const uint32_t b1 = in[pos + 1];
      pos += 2;
      const uint32_t p = b0 | (b1 & 0xF0) << 4;
      uint32_t length = (b1 & 0x0F) + LzssMinMatch;
      uint32_t back = (LzssStartPosition + written - p) & kMask;
      if (back == 0) back = LzssWindowSize;
      // The last bytes that fit, then stop.
      const bool last = capacity - written < length;
      if (last) length = capacity - written;
      uint8_t* to = out + written;
      if (back > written) {
        // Reaches back before the first output byte: the window's spaces.
        for (uint32_t k = 0; k < length; ++k)
          to[k] = k + written < back ? LzssWindowFill : out[written + k - back];
      } else if (length >= 16 && back >= 16) {
        CopyTwice<16>(to, to - back, length);
      } else if (length >= 8 && length < 16 && back >= 8) {
        CopyTwice<8>(to, to - back, length);
      } else if (length >= 4 && length < 8 && back >= 4) {
        CopyTwice<4>(to, to - back, length);
      } else if (back == 1) {
        // A run of one byte, the commonest overlap in map layers.
        std::memset(to, to[-1], length);
      } else {
        // Short, or overlapping the bytes it writes: a repeating pattern.
        const uint8_t* from = to - back;
        for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
      }
      written += length;
      if (last) return static_cast<int32_t>(written);
    }
  }
  return static_cast<int32_t>(written);
}
