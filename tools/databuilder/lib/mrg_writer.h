// Writes .mrg archives: named entries, stored in the order the reader looks
// them up in (MrgNameCompare), each record's cursor set to its entry's first
// byte (data start + offset) and its last byte 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace databuilder {

class MrgWriter {
 public:
  // Adds an entry; throws DuplicateError when a name that compares equal
  // (case-insensitively) was added before.
  void Add(const std::string& name, std::vector<uint8_t> bytes);
  void Add(const std::string& name, const std::string& bytes);

  // The whole archive; entries sorted by name, data in the same order.
  std::vector<uint8_t> Bytes() const;
  // Writes Bytes() to path (through a temporary file renamed over it).
  void Write(const std::filesystem::path& path) const;

  size_t size() const { return entries_.size(); }
  // The names added, in the order added.
  std::vector<std::string> Names() const;
  // Whether a name that compares equal (case-insensitively) was added.
  bool Has(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Entry> entries_;
};

// Writes bytes to path through a temporary file renamed over it; throws
// FileError on failure.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// The whole file; throws FileError when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace databuilder
