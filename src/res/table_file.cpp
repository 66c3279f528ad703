#include "res/table_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/gk_file.h"

namespace table_file {

namespace {

std::string_view StripDataDir(std::string_view fileName) {
  if (!DataDir.empty() && fileName.substr(0, DataDir.size()) == DataDir) {
    fileName.remove_prefix(DataDir.size());
  }
  return fileName;
}

std::filesystem::path Root() {
  return DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
}

}  // namespace

std::optional<std::filesystem::path> Find(std::string_view fileName) {
  auto found = DataPath::Find(Root(), StripDataDir(fileName));
  std::error_code ec;
  if (!found || !std::filesystem::is_regular_file(*found, ec)) return std::nullopt;
  return found;
}

std::string DisplayName(std::string_view fileName) { return std::string(StripDataDir(fileName)); }

std::vector<uint8_t> ReadAll(const std::filesystem::path& path, std::string_view displayName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(std::string(displayName) + ": cannot be opened");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError(std::string(displayName) + ": cannot be read");
  return bytes;
}

int32_t CheckedRecordCount(const std::vector<uint8_t>& bytes, size_t recordSize,
                           std::string_view displayName) {
  const std::string name(displayName);
  if (bytes.size() < 4) throw ReadError(name + ": file too short for its record count");
  const int32_t n = GetInt32(bytes.data());
  if (n < 0) throw ReadError(name + ": negative record count " + std::to_string(n));
  const size_t present = (bytes.size() - 4) / recordSize;
  if (static_cast<uint64_t>(n) > present) {
    throw ReadError(name + ": file announces " + std::to_string(n) + " records of " +
                    std::to_string(recordSize) + " bytes but holds only " +
                    std::to_string(present));
  }
  return n;
}

std::string FieldText(const uint8_t* record, size_t offset, size_t fieldSize) {
  if (fieldSize == 0) return {};
  size_t n = record[offset];
  if (n > fieldSize - 1) n = fieldSize - 1;
  return std::string(reinterpret_cast<const char*>(record + offset + 1), n);
}

void PutFieldText(uint8_t* record, size_t offset, size_t fieldSize, std::string_view text) {
  if (fieldSize == 0) return;
  size_t n = text.size();
  if (n > fieldSize - 1) n = fieldSize - 1;
  if (n > 255) n = 255;
  record[offset] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < fieldSize - 1; ++i) {
    record[offset + 1 + i] = i < n ? static_cast<uint8_t>(text[i]) : 0;
  }
}

int32_t GetInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

uint16_t GetUInt16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void PutInt32(uint8_t* p, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutUInt16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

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
