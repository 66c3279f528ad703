// Whole-file reads for the data tables loaded at start-up, and the shared
// steps of the small tables (effects, daily-login items, map moves,
// forbidden words, world texts). Files are opened read-only; nothing is
// created. Field access inside records is in res/record_bytes.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of the file that gamePath (e.g. "Dat\Item3.dat") names under root,
// found case-insensitively; nothing when no such file exists. Throws FileError
// naming the file when it exists but cannot be read.
std::optional<std::vector<uint8_t>> ReadTableFile(const std::filesystem::path& root,
                                                  std::string_view gamePath);

namespace table_file {

// The name shown in errors: the game path without the DataDir prefix.
std::string DisplayName(std::string_view fileName);

// The bytes of the file a loader was given: a name starting with DataDir is
// taken relative to it, any other name is relative to DataDir as well (game
// paths like "dat\Effect.dat" resolve case-insensitively). Nothing when it
// does not exist or the name would leave the data folder; FileError naming
// the file when it exists but cannot be read.
std::optional<std::vector<uint8_t>> Read(std::string_view fileName);

// A table file is an int32 little-endian record count n and n records of
// recordSize bytes; bytes after the last record are ignored. Returns n.
// Throws ReadError naming the file when the count is missing or negative, or
// when fewer than n whole records follow it (nothing is sized before this
// check, so a huge count cannot exhaust memory).
int32_t CheckedRecordCount(const std::vector<uint8_t>& bytes, size_t recordSize,
                           std::string_view displayName);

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
