// The LZSS unpacker for map data and sprite frames.
//
// A block is an optional header (LzssMagic, then the unpacked size as int32
// little-endian; taken as a header only when the size is not 0) followed by
// groups: a flag byte, then up to eight items, flag bits from the lowest up.
// A set bit is a literal byte; a clear bit a match b0 b1 that copies
// (b1 & 15) + 3 bytes from window position b0 + (b1 >> 4) * 256. The window is
// 4096 bytes, filled with spaces and written from position 4078 at the start
// of every call; each output byte is also written to it. There is no end
// marker: decoding ends with the packed bytes, and an item cut off by their
// end gives nothing.
#pragma once

#include <cstdint>

inline constexpr uint8_t LzssMagic[4] = {0x56, 0x8D, 0x0F, 0x20};
inline constexpr int32_t LzssHeaderSize = 8;
inline constexpr int32_t LzssWindowSize = 4096;
inline constexpr int32_t LzssMinMatch = 3;
inline constexpr int32_t LzssMaxMatch = 18;
inline constexpr int32_t LzssStartPosition = LzssWindowSize - LzssMaxMatch;  // 4078
inline constexpr uint8_t LzssWindowFill = 0x20;

// The unpacked size from the block's header, or 0 when it has none (also
// when the block is too short to hold one). The size is as stored: callers
// that allocate from it check that it is positive.
int32_t LzssUnpackedSize(const void* packed, int32_t packedSize);

// Unpacks packedSize bytes (header included) into output, writing at most
// outputCapacity bytes: a block that unpacks to more stops there. Returns the
// number of bytes written. Damaged data is unpacked as it reads; each call
// starts with a fresh window, so calls are independent (and thread-safe).
int32_t LzssDecode(int32_t packedSize, const void* packed, void* output, int32_t outputCapacity);
