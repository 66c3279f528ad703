// Reading and writing the fields of message bodies.
//
// A body is a sequence of fields in a fixed order: bytes, 2-, 4- and 8-byte
// little-endian integers, strings (a 2-byte length then the bytes, no
// terminator, no character conversion) and fixed-size blocks carried as
// strings. Handlers read their payload through NetIn; request builders
// compose bodies through NetOut. Main thread only; neither is re-entrant.
#pragma once

#include <cstdint>
#include <string>

// 4 bytes give their 32-bit value, 2 bytes their 16-bit value, 1 byte its
// value; any other length gives 0.
uint32_t FieldBytesToValue(const std::string& bytes);
// Exactly 8 bytes give their signed 64-bit value; any other length gives 0.
int64_t FieldBytesToInt64(const std::string& bytes);

// Reads the fields of a received body with a cursor.
//
// Reading past the end never fails: a field that is not wholly present
// yields 0 or an empty string. A numeric field that is short leaves the
// cursor where it was. A string whose declared length runs past the body
// moves the cursor to the end, so every later read of that body gives 0 or
// empty rather than bytes from inside the string. Either case sets the sticky
// Truncated() flag, which tells the handler the message was short.
class TNetCommon_Read {
 public:
  static constexpr int kMaxBlockSize = 1024;

  // Copies data and puts the cursor at `start` (1 = the first byte); clears
  // Truncated(). A start below 1 raises RangeError and changes nothing.
  void SetData(const std::string& data, int32_t start = 1);

  const std::string& Data() const { return data_; }
  // 1-based index of the next byte to read.
  int32_t Position() const { return position_; }
  // True once any read of this body found its field short or missing.
  bool Truncated() const { return truncated_; }

  // True when the cursor is past the last byte.
  bool AtEnd() const;
  // True when at least n bytes remain from the cursor.
  bool HasBytes(int64_t n) const;

  uint8_t ReadByte();
  uint16_t ReadWord();
  // Accepts only 0..2,147,483,647: a field with its top bit set raises
  // RangeError and the cursor stays before it.
  int32_t ReadInteger();
  uint32_t ReadLongWord();
  int64_t ReadInt64();
  // A string field; empty for a zero length or a short body.
  std::string ReadString();
  // A string field into buffer[0..size): shorter fields are padded with zero
  // bytes. True only when the whole field fitted. A field longer than size is
  // cut to size and reported false. An empty field, or a size of 0 or above
  // kMaxBlockSize, leaves the buffer untouched and gives false. The field is
  // consumed in every case.
  bool ReadBlock(void* buffer, int size);
  // Every byte from the cursor to the end; the reader is then at its end.
  std::string ReadRest();

 private:
  // Copies the next `width` bytes into field without moving the cursor; false
  // (and the flag set) when the body does not hold them.
  bool TakeField(int width, std::string& field);

  std::string data_;
  int32_t position_ = 1;
  bool truncated_ = false;
};

// Appends fields to a body under construction.
class TNetCommon_Write {
 public:
  void Clear() { data_.clear(); }
  // Appends the low 8 bits.
  bool WriteByte(uint32_t value);
  // Appends the two's-complement byte (the type byte 193 is written as -63).
  bool WriteShortInt(int8_t value);
  bool WriteWord(uint16_t value);
  // Accepts only 0..2,147,483,647; a negative value raises RangeError and
  // appends nothing.
  bool WriteInteger(int32_t value);
  bool WriteLongWord(uint32_t value);
  // Appends the length as a word and the bytes unchanged. False for an empty
  // text (only 00 00 is appended). More than 65,535 bytes raise RangeError
  // and append nothing.
  bool WriteString(const std::string& text);

  // A copy of the body; the writer keeps it until the next Clear.
  void GetData(std::string& out) const { out = data_; }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

// The shared reader and writer, alive for the whole run.
extern TNetCommon_Read NetIn;
extern TNetCommon_Write NetOut;
