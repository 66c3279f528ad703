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

// Away from both ends of the data, a group is unpacked without the end
// checks, and a match is copied in whole 16- or 8-byte moves that may write
// a little past its last byte (at most kOvershoot bytes). Such bytes are
// never left behind: the group starts only when the packed bytes after it
// hold at least kCover more whole items, each of which writes at least one
// byte right after the ones before, and the output has room for all of it.
constexpr uint32_t kGroupIn = 1 + 8 * 2;
constexpr uint32_t kOvershoot = 15;
constexpr uint32_t kCover = kOvershoot + 1;
constexpr uint32_t kFastIn = kGroupIn + (kCover + 7) / 8 * kGroupIn;
constexpr uint32_t kFastOut = 8 * LzssMaxMatch + kOvershoot + kCover;

// One group with every item in the output's reach: at least
// LzssWindowSize bytes written (no match reaches before the first), kFastIn
// packed bytes left and kFastOut bytes of room.
inline void DecodeGroupFast(const uint8_t* in, uint32_t& pos, uint8_t* out, uint32_t& written) {
  uint32_t flags = in[pos++];
  if (flags == 0xFF) {
    std::memcpy(out + written, in + pos, 8);
    pos += 8;
    written += 8;
    return;
  }
  for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
    if (flags & 1) {
      out[written++] = in[pos++];
      continue;
    }
    const uint32_t b0 = in[pos];
    const uint32_t b1 = in[pos + 1];
    pos += 2;
    const uint32_t p = b0 | (b1 & 0xF0) << 4;
    const uint32_t length = (b1 & 0x0F) + LzssMinMatch;
    uint32_t back = (LzssStartPosition + written - p) & (LzssWindowSize - 1);
    if (back == 0) back = LzssWindowSize;
    uint8_t* to = out + written;
    const uint8_t* from = to - back;
    if (back >= 16) {
      // Sixteen bytes, then the last sixteen of a longer match (which may
      // read the bytes just stored: they are final).
      uint8_t chunk[16];
      std::memcpy(chunk, from, 16);
      std::memcpy(to, chunk, 16);
      if (length > 16) {
        std::memcpy(chunk, from + length - 16, 16);
        std::memcpy(to + length - 16, chunk, 16);
      }
    } else if (back == 1) {
      std::memset(to, to[-1], LzssMaxMatch);
    } else if (back >= 8) {
      // Eight at a time: each move reads bytes already final.
      for (uint32_t k = 0; k < length; k += 8) {
        uint8_t chunk[8];
        std::memcpy(chunk, from + k, 8);
        std::memcpy(to + k, chunk, 8);
      }
    } else {
      for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
    }
    written += length;
  }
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
    if (written >= static_cast<uint32_t>(LzssWindowSize) && size - pos >= kFastIn && capacity - written >= kFastOut) {
      DecodeGroupFast(in, pos, out, written);
      continue;
    }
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
