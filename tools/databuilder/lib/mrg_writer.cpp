#include "mrg_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "le_bytes.h"
#include "platform/errors.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

void PutInt32(std::vector<uint8_t>& out, int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX) throw OverflowError("archive too large");
  PutI32(out, static_cast<int32_t>(value));
}

}  // namespace

void MrgWriter::Add(const std::string& name, std::vector<uint8_t> bytes) {
  for (const Entry& e : entries_) {
    if (MrgNameCompare(e.name, name) == 0) {
      throw DuplicateError("duplicate archive entry name \"" + name + "\"");
    }
  }
  entries_.push_back({name, std::move(bytes)});
}

std::vector<std::string> MrgWriter::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

bool MrgWriter::Has(const std::string& name) const {
  for (const Entry& e : entries_)
    if (MrgNameCompare(e.name, name) == 0) return true;
  return false;
}

void MrgWriter::Add(const std::string& name, const std::string& bytes) {
  Add(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> MrgWriter::Bytes() const {
  std::vector<const Entry*> sorted;
  for (const Entry& e : entries_) sorted.push_back(&e);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
    return MrgNameCompare(a->name, b->name) < 0;
  });

  std::string names;
  for (const Entry* e : sorted) names += e->name + "\r\n";
  const int64_t n = static_cast<int64_t>(sorted.size());
  const int64_t dataStart = 8 + 13 * n + static_cast<int64_t>(names.size());

  std::vector<uint8_t> out;
  PutInt32(out, n);
  PutInt32(out, static_cast<int64_t>(names.size()));
  int64_t offset = 0;
  for (const Entry* e : sorted) {
    PutInt32(out, static_cast<int64_t>(e->bytes.size()));
    PutInt32(out, offset);
    PutInt32(out, dataStart + offset);
    out.push_back(0);
    offset += static_cast<int64_t>(e->bytes.size());
  }
  // Cursors are absolute positions: the whole file must fit in 32 bits.
  if (dataStart + offset > INT32_MAX) throw OverflowError("archive too large");
  out.insert(out.end(), names.begin(), names.end());
  for (const Entry* e : sorted) out.insert(out.end(), e->bytes.begin(), e->bytes.end());
  return out;
}

void MrgWriter::Write(const std::filesystem::path& path) const { WriteFileBytes(path, Bytes()); }

void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw FileError("cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw FileError("cannot write " + path.string());
  }
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("cannot read " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError("cannot read " + path.string());
  return bytes;
}

}  // namespace databuilder
