#include "platform/wave_file.h"

#include <cstring>

namespace {

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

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
  if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return Fail(error, "bad block size");
  out = f;
  return true;
}

bool ParseWaveFile(const uint8_t* bytes, size_t size, WaveFile& out, std::string* error) {
  if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
      std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return Fail(error, "Wave is invalid");
  }
  bool haveFormat = false;
  bool haveData = false;
  WaveFile result;
  size_t pos = 12;
  while (size - pos >= 8) {
    const uint8_t* header = bytes + pos;
    if (U32(header) == 0) break;
    const size_t length = U32(header + 4);
    pos += 8;
    const size_t left = size - pos;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (!ParseWaveFormat(bytes + pos, length < left ? length : left, result.format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
      result.dataStart = pos;
      result.dataSize = length < left ? length : left;
      haveData = true;
    }
    if (length >= left) break;
    pos += length + (length & 1);
    if (pos > size) break;
  }
  if (!haveFormat) return Fail(error, "no format chunk");
  if (!haveData) return Fail(error, "no data chunk");
  result.dataSize -= result.dataSize % result.format.blockAlign;
  out = result;
  return true;
}
