// Little-endian conversions between integers and byte strings, and the small
// byte, number and text rules shared by the whole client. Byte strings are
// std::string and may hold any byte value, 0 included. Positions given to
// these functions count from 1, as the message handlers count them.
#pragma once

#include <cstdint>
#include <string>

// --- Integers to byte strings (lowest byte first) ---------------------------
std::string WordToBytes(uint16_t value);
std::string IntToBytes(uint32_t value);
std::string Int64ToBytes(int64_t value);
// The 8-byte IEEE 754 image.
std::string DoubleToBytes(double value);

// --- Byte strings to integers ------------------------------------------------
// Byte p + 256 * byte p+1 (p from 1); both bytes must lie inside the string,
// otherwise RangeError.
uint16_t BytesToWordAt(const std::string& bytes, int64_t position);
uint16_t BytesToWord(const std::string& bytes);
// Signed value of bytes 1..4; fewer than 4 bytes raise RangeError.
int32_t BytesToInt32(const std::string& bytes);
// The same reading as BytesToInt32 (the name the message handlers use).
int32_t StrToInt32LE(const std::string& bytes);
// Signed values of the first 2 or 8 bytes. A shorter string reads its missing
// bytes as zero.
int16_t BytesToSmallInt(const std::string& bytes);
int64_t BytesToInt64(const std::string& bytes);
double BytesToDouble(const std::string& bytes);

// A 5-byte flagged value: a flag byte (0 = negative, 1 = zero or positive)
// then the low 32 bits. Carries -2,147,483,648 .. 4,294,967,295; anything else
// raises RangeError.
std::string Int64ToFlaggedBytes(int64_t value);
// Flag 0 sign-extends the 32-bit part, any other flag zero-extends it. Missing
// bytes of a short string read as zero.
int64_t FlaggedBytesToInt64(const std::string& bytes);

// The count bytes at data; empty when count <= 0.
std::string BufToBytes(const void* data, int64_t count);
// Moves the first count bytes of bytes into buffer and deletes them from
// bytes. A string shorter than count raises GameError
// "command string size too small: <count> <length>" and changes nothing.
// A count of 0 or less takes nothing.
void TakeBytes(std::string& bytes, void* buffer, int64_t count);
