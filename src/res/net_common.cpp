/*
 * Reads message bodies field by field through a 1-based cursor, and builds them by appending to a
 * string. The fixed-width reads share TakeField, which copies bytes but leaves the cursor to its
 * caller, so a short field moves nothing. ReadString takes its length through ReadWord, and
 * ReadBlock takes its bytes through ReadString. Written fields pile up until Clear, so a new body
 * has to start with it.
 */
#include "res/net_common.h"

#include <cstring>

#include "platform/errors.h"
#include "res/byte_helpers.h"

TNetCommon_Read NetIn;
TNetCommon_Write NetOut;

uint32_t FieldBytesToValue(const std::string& bytes) {
  switch (bytes.size()) {
    case 4: return static_cast<uint32_t>(BytesToInt32(bytes));
    case 2: return BytesToWord(bytes);
    case 1: return static_cast<uint8_t>(bytes[0]);
    default: return 0;
  }
}

int64_t FieldBytesToInt64(const std::string& bytes) {
  return bytes.size() == 8 ? BytesToInt64(bytes) : 0;
}

void TNetCommon_Read::SetData(const std::string& data, int32_t start) {
  if (start < 1) throw RangeError();
  // The cursor is a signed 32-bit index; a body it cannot address is refused.
  if (data.size() >= static_cast<size_t>(INT32_MAX)) throw RangeError();
  // Assigned only after both checks, so a refused call keeps the previous body and cursor.
  data_ = data;
  position_ = start;
  truncated_ = false;
}

bool TNetCommon_Read::AtEnd() const {
  return static_cast<int64_t>(position_) > static_cast<int64_t>(data_.size());
}

bool TNetCommon_Read::HasBytes(int64_t n) const {
  // Counts the byte under the cursor: with 10 bytes and the cursor at 8, 10 - 8 + 1 = 3 remain.
  // The 64-bit sum cannot overflow.
  return static_cast<int64_t>(data_.size()) - position_ + 1 >= n;
}

bool TNetCommon_Read::TakeField(int width, std::string& field) {
  if (AtEnd() || !HasBytes(width)) {
    truncated_ = true;
    return false;
  }
  field = data_.substr(static_cast<size_t>(position_ - 1), static_cast<size_t>(width));
  return true;
}

uint8_t TNetCommon_Read::ReadByte() {
  std::string field;
  if (!TakeField(1, field)) return 0;
  position_ += 1;
  return static_cast<uint8_t>(FieldBytesToValue(field));
}

uint16_t TNetCommon_Read::ReadWord() {
  std::string field;
  if (!TakeField(2, field)) return 0;
  position_ += 2;
  return static_cast<uint16_t>(FieldBytesToValue(field));
}

int32_t TNetCommon_Read::ReadInteger() {
  std::string field;
  if (!TakeField(4, field)) return 0;
  const uint32_t value = FieldBytesToValue(field);
  // Thrown before the cursor moves, so the same four bytes can still be read with ReadLongWord.
  if (value & 0x80000000u) throw RangeError();
  position_ += 4;
  return static_cast<int32_t>(value);
}

uint32_t TNetCommon_Read::ReadLongWord() {
  std::string field;
  if (!TakeField(4, field)) return 0;
  position_ += 4;
  return FieldBytesToValue(field);
}

int64_t TNetCommon_Read::ReadInt64() {
  std::string field;
  if (!TakeField(8, field)) return 0;
  position_ += 8;
  return FieldBytesToInt64(field);
}

std::string TNetCommon_Read::ReadString() {
  if (AtEnd()) {
    truncated_ = true;
    return {};
  }
  const uint16_t length = ReadWord();
  // Also taken when only one byte of the length is left: ReadWord then gives 0, sets the flag and
  // leaves the cursor on that byte.
  if (length == 0) return {};
  if (!HasBytes(length)) {
    // The string runs past the body: nothing after it can be trusted, so the
    // rest of the body is skipped rather than read as further fields.
    truncated_ = true;
    // One past the last byte is what AtEnd tests for; it fits an int32_t because SetData refuses
    // bodies of INT32_MAX bytes or more.
    position_ = static_cast<int32_t>(data_.size()) + 1;
    return {};
  }
  std::string text = data_.substr(static_cast<size_t>(position_ - 1), length);
  position_ += length;
  return text;
}

bool TNetCommon_Read::ReadBlock(void* buffer, int size) {
  // Read before size and buffer are checked, so a refused call still steps over the field.
  const std::string field = ReadString();
  if (field.empty()) return false;
  if (size <= 0 || size > kMaxBlockSize || buffer == nullptr) return false;
  const size_t want = static_cast<size_t>(size);
  // For a size of 8, a 3-byte field is copied and followed by 5 zeros, while a 12-byte field loses
  // its last 4 bytes and gives false.
  const size_t copied = field.size() < want ? field.size() : want;
  auto* out = static_cast<unsigned char*>(buffer);
  std::memcpy(out, field.data(), copied);
  std::memset(out + copied, 0, want - copied);
  return field.size() <= want;
}

std::string TNetCommon_Read::ReadRest() {
  if (AtEnd()) return {};
  std::string rest = data_.substr(static_cast<size_t>(position_ - 1));
  position_ = static_cast<int32_t>(data_.size()) + 1;
  return rest;
}

bool TNetCommon_Write::WriteByte(uint32_t value) {
  data_.push_back(static_cast<char>(value & 0xFF));
  return true;
}

bool TNetCommon_Write::WriteShortInt(int8_t value) {
  data_.push_back(static_cast<char>(static_cast<uint8_t>(value)));
  return true;
}

bool TNetCommon_Write::WriteWord(uint16_t value) {
  data_ += WordToBytes(value);
  return true;
}

bool TNetCommon_Write::WriteInteger(int32_t value) {
  // Keeps to the range ReadInteger accepts; larger unsigned values go through WriteLongWord.
  if (value < 0) throw RangeError();
  data_ += IntToBytes(static_cast<uint32_t>(value));
  return true;
}

bool TNetCommon_Write::WriteLongWord(uint32_t value) {
  data_ += IntToBytes(value);
  return true;
}

bool TNetCommon_Write::WriteString(const std::string& text) {
  if (text.size() > 0xFFFF) throw RangeError();
  // The check above keeps this cast from losing bits. "abc" is appended as 03 00 61 62 63.
  data_ += WordToBytes(static_cast<uint16_t>(text.size()));
  data_ += text;
  return !text.empty();
}
