// Shared reading steps of the small data tables (effects, daily-login items,
// map moves, forbidden words, world texts): finding a file under DataDir,
// reading it whole, checking a record count against the bytes present, and
// splitting a scrambled text file into lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table_file {

// The file a loader was given: a name starting with DataDir is taken relative
// to it, any other name is relative to DataDir as well (game paths like
// "dat\Effect.dat" resolve case-insensitively). Nothing when it does not exist
// or the name would leave the data folder.
std::optional<std::filesystem::path> Find(std::string_view fileName);

// The name shown in errors: the game path without the DataDir prefix.
std::string DisplayName(std::string_view fileName);

// All bytes of an existing file. Throws FileError naming the file when it
// cannot be opened or read.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path, std::string_view displayName);

// A table file is an int32 little-endian record count n and n records of
// recordSize bytes; bytes after the last record are ignored. Returns n.
// Throws ReadError naming the file when the count is missing or negative, or
// when fewer than n whole records follow it (nothing is sized before this
// check, so a huge count cannot exhaust memory).
int32_t CheckedRecordCount(const std::vector<uint8_t>& bytes, size_t recordSize,
                           std::string_view displayName);

// A length-prefixed text in a fixed field of fieldSize bytes at offset: one
// length byte, then the characters. A length larger than the field holds is
// cut to the field.
std::string FieldText(const uint8_t* record, size_t offset, size_t fieldSize);

// Writes a length-prefixed text into a field (cut to fieldSize - 1 bytes and
// to 255), the rest of the field zero. The writer side of FieldText.
void PutFieldText(uint8_t* record, size_t offset, size_t fieldSize, std::string_view text);

// Little-endian integers inside a record.
int32_t GetInt32(const uint8_t* p);
uint16_t GetUInt16(const uint8_t* p);
void PutInt32(uint8_t* p, int32_t value);
void PutUInt16(uint8_t* p, uint16_t value);

// The lines of a text file whose bytes are scrambled with key: a line ends at
// LF, with an optional CR before it; a CR not followed by LF is dropped; the
// file ends at its last byte or at a byte 0x1A at the start of a line; a last
// line without LF still counts. Each returned line has its bytes combined with
// key by exclusive-or. Lines are not trimmed.
std::vector<std::string> ScrambledLines(const std::vector<uint8_t>& bytes, uint8_t key);

// The writer side: each line's bytes combined with key, ended by CR LF.
// Throws std::invalid_argument when a scrambled byte would be LF or CR, or
// 0x1A at the start of a line, because the reader would split or end there.
std::string WriteScrambledLines(const std::vector<std::string>& lines, uint8_t key);

}  // namespace table_file
