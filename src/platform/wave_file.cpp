/*
 * Checks RIFF WAVE headers and finds the sample bytes without copying them. WalkRiffWave steps
 * from chunk to chunk through two callbacks; ParseWaveFile supplies them, one reading from memory,
 * one picking out the format and the samples. Results are gathered in locals and reach the
 * caller's output only on success, so a failed parse leaves it as it was.
 */
#include "platform/wave_file.h"

#include <cstring>

#include "platform/record_bytes.h"

namespace {

using recbytes::U16;
using recbytes::U32;

bool Fail(std::string* error, const char* text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool ParseWaveFormat(const uint8_t* record, size_t size, WaveFormat& out, std::string* error) {
  if (record == nullptr || size < 16) return Fail(error, "format record too short");
  WaveFormat f;
  f.formatTag = U16(record);
  f.channels = U16(record + 2);
  f.samplesPerSec = U32(record + 4);
  f.avgBytesPerSec = U32(record + 8);
  f.blockAlign = U16(record + 12);
  f.bitsPerSample = U16(record + 14);
  if (f.formatTag != 1) return Fail(error, "not PCM");
  if (f.channels < 1 || f.channels > 8) return Fail(error, "bad channel count");
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return Fail(error, "bad sample size");
  if (f.samplesPerSec < 1 || f.samplesPerSec > 384000) return Fail(error, "bad sample rate");
  // Stereo 16-bit must give 2 * (16 / 8) = 4. Passing also means blockAlign is at least 1, which
  // ParseWaveFile relies on when it divides by it.
  if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return Fail(error, "bad block size");
  out = f;
  return true;
}

bool WalkRiffWave(uint64_t size, const std::function<size_t(uint64_t, uint8_t*, size_t)>& read,
                  const std::function<bool(const RiffChunk&)>& visit) {
  uint8_t head[12];
  if (size < 12 || read(0, head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return false;
  uint64_t pos = 12;
  while (size - pos >= 8) {
    uint8_t header[8];
    // Stopping here still counts as success: only a bad RIFF/WAVE head makes the walk return
    // false.
    if (read(pos, header, 8) != 8 || U32(header) == 0) break;
    RiffChunk chunk;
    std::memcpy(chunk.id, header, 4);
    const uint64_t length = U32(header + 4);
    pos += 8;
    const uint64_t left = size - pos;
    chunk.start = pos;
    // A chunk that claims 1000 bytes with 600 left is visited with length 600, and the walk then
    // ends.
    chunk.length = length < left ? length : left;
    if (!visit(chunk) || length >= left) break;
    // The low bit adds the pad: length 5 moves on by 6, length 6 by 6.
    pos += length + (length & 1);
    if (pos > size) break;
  }
  return true;
}

bool ParseWaveFile(const uint8_t* bytes, size_t size, WaveFile& out, std::string* error) {
  bool haveFormat = false;
  bool haveData = false;
  WaveFile result;
  std::string formatError;
  const bool riff = bytes != nullptr && WalkRiffWave(
      size,
      [&](uint64_t offset, uint8_t* buffer, size_t n) {
        const size_t got = offset >= size ? 0 : (n < size - offset ? n : size - offset);
        std::memcpy(buffer, bytes + offset, got);
        return got;
      },
      [&](const RiffChunk& c) {
        if (std::memcmp(c.id, "fmt ", 4) == 0) {
          // A refused format stops the walk, which still returns true, so formatError carries the
          // reason out.
          if (!ParseWaveFormat(bytes + c.start, c.length, result.format, &formatError)) return false;
          // The first "data" chunk wins, while a later valid "fmt " replaces an earlier one.
          haveFormat = true;
        } else if (std::memcmp(c.id, "data", 4) == 0 && !haveData) {
          result.dataStart = c.start;
          result.dataSize = c.length;
          haveData = true;
        }
        return true;
      });
  if (!riff) return Fail(error, "Wave is invalid");
  if (!formatError.empty()) {
    if (error) *error = formatError;
    return false;
  }
  if (!haveFormat) return Fail(error, "no format chunk");
  if (!haveData) return Fail(error, "no data chunk");
  // Drops a partial last block: 1003 bytes in blocks of 4 become 1000.
  result.dataSize -= result.dataSize % result.format.blockAlign;
  out = result;
  return true;
}
