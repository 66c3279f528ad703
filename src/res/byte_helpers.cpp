/*
 * Converts integers and doubles to little-endian byte strings and back, and moves raw bytes
 * between strings and buffers. The numeric conversions go through one writer and one reader built
 * on shifts, so the result does not depend on the machine's byte order. Short input is handled in
 * two ways: the word and 32-bit readers throw RangeError, while the other numeric readers take
 * missing bytes as zero.
 */
#include "res/byte_helpers.h"

#include <cstdio>
#include <cstring>

#include "platform/errors.h"

namespace {

// Little-endian image of the low `width` bytes of value.
std::string LittleEndian(uint64_t value, int width) {
  std::string out(static_cast<size_t>(width), '\0');
  // Lowest byte first: 0x1234 at width 2 becomes 0x34, 0x12.
  for (int i = 0; i < width; ++i) out[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The first `width` bytes as an unsigned little-endian value; bytes the
// string does not have count as zero.
uint64_t ReadLittleEndian(const std::string& bytes, size_t offset, int width) {
  uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    const size_t at = offset + static_cast<size_t>(i);
    if (at >= bytes.size()) break;
    // The cast to uint8_t comes first because char may be signed: 0x80 would otherwise widen with
    // all its upper bits set and spoil the higher bytes.
    value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at])) << (8 * i);
  }
  return value;
}

}  // namespace

std::string WordToBytes(uint16_t value) { return LittleEndian(value, 2); }
std::string IntToBytes(uint32_t value) { return LittleEndian(value, 4); }
std::string Int64ToBytes(int64_t value) { return LittleEndian(static_cast<uint64_t>(value), 8); }

std::string DoubleToBytes(double value) {
  uint64_t image;
  static_assert(sizeof image == sizeof value);
  // Copies the bit pattern unchanged; reading the double through an integer pointer would break
  // the aliasing rules.
  std::memcpy(&image, &value, sizeof image);
  return LittleEndian(image, 8);
}

uint16_t BytesToWordAt(const std::string& bytes, int64_t position) {
  // Positions count from 1, and both bytes must exist: a 4-byte string allows 1 to 3.
  if (position < 1 || position + 1 > static_cast<int64_t>(bytes.size())) throw RangeError();
  return static_cast<uint16_t>(ReadLittleEndian(bytes, static_cast<size_t>(position - 1), 2));
}

uint16_t BytesToWord(const std::string& bytes) { return BytesToWordAt(bytes, 1); }

int32_t BytesToInt32(const std::string& bytes) {
  if (bytes.size() < 4) throw RangeError();
  return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(bytes, 0, 4)));
}

int32_t StrToInt32LE(const std::string& bytes) { return BytesToInt32(bytes); }

int16_t BytesToSmallInt(const std::string& bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(ReadLittleEndian(bytes, 0, 2)));
}

int64_t BytesToInt64(const std::string& bytes) {
  return static_cast<int64_t>(ReadLittleEndian(bytes, 0, 8));
}

double BytesToDouble(const std::string& bytes) {
  const uint64_t image = ReadLittleEndian(bytes, 0, 8);
  double value;
  std::memcpy(&value, &image, sizeof value);
  return value;
}

std::string Int64ToFlaggedBytes(int64_t value) {
  if (value < INT32_MIN || value > static_cast<int64_t>(UINT32_MAX)) throw RangeError();
  // The flag tells apart values with the same low 32 bits: -1 and 4294967295 both store FF FF FF
  // FF, after 0 and 1 respectively.
  std::string out(1, value < 0 ? '\0' : '\1');
  out += LittleEndian(static_cast<uint64_t>(value), 4);
  return out;
}

int64_t FlaggedBytesToInt64(const std::string& bytes) {
  const uint32_t low = static_cast<uint32_t>(ReadLittleEndian(bytes, 1, 4));
  // An empty string takes the signed branch and yields 0.
  const bool negative = bytes.empty() || bytes[0] == '\0';
  if (negative) return static_cast<int32_t>(low);
  return low;
}

std::string BufToBytes(const void* data, int64_t count) {
  if (count <= 0 || data == nullptr) return {};
  return std::string(static_cast<const char*>(data), static_cast<size_t>(count));
}

void TakeBytes(std::string& bytes, void* buffer, int64_t count) {
  if (count <= 0) return;
  // Checked before anything is copied, so a throw leaves both the string and the buffer as they
  // were.
  if (static_cast<int64_t>(bytes.size()) < count) {
    char text[96];
    std::snprintf(text, sizeof text, "command string size too small: %lld %zu",
                  static_cast<long long>(count), bytes.size());
    throw GameError(text);
  }
  std::memcpy(buffer, bytes.data(), static_cast<size_t>(count));
  // Drops what was copied, so the next call continues with the following bytes.
  bytes.erase(0, static_cast<size_t>(count));
}
