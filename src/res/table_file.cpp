/*
 * Reads whole table files into memory and handles the two layouts the small tables share: counted
 * fixed-size records and lines scrambled by exclusive-or. A loader passes its file name to Read,
 * which strips the DataDir prefix and searches under the data root, then gives the bytes to
 * CheckedRecordCount or ScrambledLines. A missing file is an empty result, while a file that is
 * there but unusable throws.
 */
#include "res/table_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "platform/record_bytes.h"

std::optional<std::vector<uint8_t>> ReadTableFile(const std::filesystem::path& root,
                                                  std::string_view gamePath) {
  auto path = DataPath::Find(root, gamePath);
  if (!path) return std::nullopt;
  std::error_code ec;
  // A directory of that name, or a failed status query, counts as present but unreadable, so it
  // throws instead of looking like a missing file.
  if (!std::filesystem::is_regular_file(*path, ec))
    throw FileError(std::string(gamePath) + ": not a file");
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw FileError(std::string(gamePath) + ": cannot be opened");
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError(std::string(gamePath) + ": read error");
  return bytes;
}

namespace table_file {

namespace {

std::string_view StripDataDir(std::string_view fileName) {
  // The prefix must match byte for byte, including case; a name without it passes unchanged.
  if (!DataDir.empty() && fileName.substr(0, DataDir.size()) == DataDir) {
    fileName.remove_prefix(DataDir.size());
  }
  return fileName;
}

std::filesystem::path Root() {
  return DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
}

}  // namespace

std::string DisplayName(std::string_view fileName) { return std::string(StripDataDir(fileName)); }

std::optional<std::vector<uint8_t>> Read(std::string_view fileName) {
  return ReadTableFile(Root(), StripDataDir(fileName));
}

int32_t CheckedRecordCount(const std::vector<uint8_t>& bytes, size_t recordSize,
                           std::string_view displayName) {
  const std::string name(displayName);
  if (bytes.size() < 4) throw ReadError(name + ": file too short for its record count");
  const int32_t n = recbytes::I32(bytes.data());
  if (n < 0) throw ReadError(name + ": negative record count " + std::to_string(n));
  // Whole records only: 104 bytes with 10-byte records give 10, so a count of 10 passes and 11
  // throws. The size test above keeps the subtraction from wrapping, and recordSize must not be
  // zero.
  const size_t present = (bytes.size() - 4) / recordSize;
  if (static_cast<uint64_t>(n) > present) {
    throw ReadError(name + ": file announces " + std::to_string(n) + " records of " +
                    std::to_string(recordSize) + " bytes but holds only " +
                    std::to_string(present));
  }
  return n;
}

// Line ends and the end mark are tested on the raw bytes, before the key is applied. A final LF
// adds no empty line, but two LFs in a row give one.
std::vector<std::string> ScrambledLines(const std::vector<uint8_t>& bytes, uint8_t key) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == 0x1A) break;  // end-of-file mark at the start of a line
    line.clear();
    for (; i < bytes.size(); ++i) {
      const uint8_t b = bytes[i];
      if (b == '\n') {
        ++i;
        break;
      }
      if (b == '\r') continue;  // before LF or alone: never part of the word
      line.push_back(static_cast<char>(b ^ key));
    }
    lines.push_back(line);
  }
  return lines;
}

std::string WriteScrambledLines(const std::vector<std::string>& lines, uint8_t key) {
  std::string out;
  for (const std::string& line : lines) {
    for (size_t i = 0; i < line.size(); ++i) {
      const auto b = static_cast<uint8_t>(static_cast<uint8_t>(line[i]) ^ key);
      // With key 0x20 an asterisk (0x2A) would become LF and split the line, so it is refused.
      // 0x1A matters only as the first byte, where the reader would stop.
      if (b == '\n' || b == '\r' || (i == 0 && b == 0x1A)) {
        throw std::invalid_argument("line byte would scramble into a line or file end");
      }
      out.push_back(static_cast<char>(b));
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace table_file
