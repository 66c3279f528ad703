/*
 * Reads archives that pack many named entries into one file: a header, a record table, a name text
 * and then the entry data. The constructor finds and opens the file, and Load checks the tables
 * and keeps them in memory. IndexOf turns a name into an index, which the reading methods take.
 * They all end in ReadRange, which keeps reads inside the entry and moves that entry's cursor.
 * OpenOptionalArchive wraps this for archives that may be absent.
 */
#include "res/gk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "platform/record_bytes.h"

namespace {

// The header is two 32-bit numbers, the entry count and the length of the name text. A record is
// three 32-bit numbers and one more byte that Load does not read.
constexpr int64_t kHeaderSize = 8;
constexpr int64_t kRecordSize = 13;

// Folds ASCII letters only, whatever the locale, and to lower case. That puts "_" (0x5F) before
// the letters, which matters because the name order decides the entry index.
unsigned char FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// A GBK lead byte; the byte after it is the second half of one character.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

int32_t ToInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw OverflowError();
  }
  return static_cast<int32_t>(v);
}

// Reads exactly count bytes at pos, or throws ReadError.
void ReadExact(int fd, void* buffer, int64_t count, int64_t pos) {
  auto* out = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    const ssize_t got = pread(fd, out, static_cast<size_t>(count), static_cast<off_t>(pos));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw ReadError();
    out += got;
    pos += got;
    count -= got;
  }
}

// The names of the name text: each ended by CR LF, a lone CR or a lone LF;
// the text ends at its length or at a zero byte. A last name without an end
// is kept when it is not empty.
std::vector<std::string> SplitNames(const std::vector<uint8_t>& text) {
  std::vector<std::string> names;
  std::string current;
  size_t i = 0;
  for (; i < text.size() && text[i] != 0; ++i) {
    const char c = static_cast<char>(text[i]);
    if (c == '\r' || c == '\n') {
      names.push_back(std::move(current));
      // A moved-from string has no promised content, so it is emptied before the next name.
      current.clear();
      // Takes CR LF as one end; without this the LF would add an empty name after each line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) names.push_back(std::move(current));
  return names;
}

}  // namespace

// This order is used for sorting, searching and finding duplicates, so changing it changes which
// record a name leads to. If one name begins the other, the shorter comes first.
int MrgNameCompare(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  bool trail = false;  // the byte at i is the second half of a character
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // The second byte of a GBK character can have the value of an ASCII letter. Folding it would
    // make two different characters equal, such as 0x81 0x41 and 0x81 0x61, so it is compared as
    // it stands.
    const unsigned char fa = trail ? ca : FoldCase(ca);
    const unsigned char fb = trail ? cb : FoldCase(cb);
    if (fa != fb) return fa < fb ? -1 : 1;
    // Equal bytes so far, so both strings agree on where characters start.
    trail = !trail && IsLeadByte(ca);
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

Tgk_MrgFile::Tgk_MrgFile(std::string_view fileName) {
  // Names are either relative to the data folder or built on it.
  std::string_view relative = fileName;
  // A name that already begins with DataDir is cut back to its relative part, so that the folder
  // is not applied twice in the lookup.
  if (!DataDir.empty() && relative.substr(0, DataDir.size()) == DataDir) {
    relative.remove_prefix(DataDir.size());
  }
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  const auto found = DataPath::Find(root, relative);
  if (!found) throw FileError("archive not found: " + std::string(fileName));
  path_ = *found;

  fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    throw FileError("cannot open archive " + path_.string() + ": " + std::strerror(errno));
  }
  // The destructor does not run when a constructor throws, so the descriptor has to be closed here
  // before the error goes on.
  try {
    Load();
  } catch (...) {
    close(fd_);
    fd_ = -1;
    throw;
  }
}

Tgk_MrgFile::~Tgk_MrgFile() {
  if (fd_ >= 0) close(fd_);
}

void Tgk_MrgFile::Load() {
  struct stat st {};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    throw FileError("not an archive file: " + path_.string());
  }
  const int64_t fileSize = st.st_size;

  uint8_t header[kHeaderSize];
  ReadExact(fd_, header, kHeaderSize, 0);
  const int32_t n = recbytes::I32(header);
  const int32_t m = recbytes::I32(header + 4);
  if (n < 0 || m < 0) {
    throw FileError("archive " + path_.string() + " has a negative entry count or name length");
  }
  entryCount_ = n;
  // Entry offsets count from here. Two entries and 20 bytes of names give 8 + 26 + 20 = 54.
  dataStart_ = kHeaderSize + kRecordSize * n + m;  // at most about 2^35: no overflow in 64 bits
  // An archive with no entries is valid and leaves both lists empty, so IndexOf answers -1 for any
  // name.
  if (n == 0) return;

  // The sizes are checked against the file before anything is allocated.
  const int64_t tableBytes = kRecordSize * n;
  if (kHeaderSize + tableBytes > fileSize || dataStart_ > fileSize) throw ReadError();
  std::vector<uint8_t> table(static_cast<size_t>(tableBytes));
  ReadExact(fd_, table.data(), tableBytes, kHeaderSize);
  std::vector<uint8_t> text(static_cast<size_t>(m));
  ReadExact(fd_, text.data(), m, kHeaderSize + tableBytes);

  records_.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* r = table.data() + kRecordSize * i;
    Record& rec = records_[static_cast<size_t>(i)];
    rec.size = recbytes::I32(r);
    rec.offset = recbytes::I32(r + 4);
    // The stored cursor is an absolute file position and is not checked here; ReadRange tests it
    // before it reads.
    rec.cursor = recbytes::I32(r + 8);
    if (rec.size < 0 || rec.offset < 0 || dataStart_ + rec.offset + rec.size > fileSize) {
      throw FileError("archive " + path_.string() + ": entry " + std::to_string(i) +
                      " lies outside the file");
    }
  }

  // Only the names are sorted; the records stay in file order. Record i therefore belongs to the
  // i-th name in MrgNameCompare order, not to the i-th name of the text.
  names_ = SplitNames(text);
  std::stable_sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
    return MrgNameCompare(a, b) < 0;
  });
  // After sorting, equal names are neighbours, so one pass finds them. Names that differ only in
  // ASCII case count as equal too.
  for (size_t i = 1; i < names_.size(); ++i) {
    if (MrgNameCompare(names_[i - 1], names_[i]) == 0) {
      throw DuplicateError("archive " + path_.string() + " holds the name \"" + names_[i] +
                           "\" twice");
    }
  }
}

// The binary search relies on the order made by Load. The number of names is not compared with the
// entry count, so a caller must check the result against EntryCount, as the methods below do for
// themselves.
int32_t Tgk_MrgFile::IndexOf(std::string_view name) const {
  const auto it = std::lower_bound(
      names_.begin(), names_.end(), name,
      [](const std::string& a, std::string_view b) { return MrgNameCompare(a, b) < 0; });
  if (it == names_.end() || MrgNameCompare(*it, name) != 0) return -1;
  return static_cast<int32_t>(it - names_.begin());
}

int32_t Tgk_MrgFile::EntrySize(int32_t index) const {
  if (index < 0 || index >= entryCount_) return -1;
  return records_[static_cast<size_t>(index)].size;
}

int32_t Tgk_MrgFile::Position(int32_t index) const {
  if (index < 0 || index >= entryCount_) return -1;
  const Record& rec = records_[static_cast<size_t>(index)];
  // Turns the absolute cursor into a distance from the entry's start: with data at 54, an offset
  // of 100 and a cursor of 164 the answer is 10. A distance beyond 32 bits throws.
  return ToInt32(rec.cursor - rec.offset - dataStart_);
}

void Tgk_MrgFile::Seek(int32_t index, int32_t offset) {
  if (index < 0 || index >= entryCount_) return;
  Record& rec = records_[static_cast<size_t>(index)];
  // The offset may point outside the entry; the next ReadNext then returns 0.
  rec.cursor = dataStart_ + rec.offset + offset;
}

// Repeated calls walk through the entry. One of 10 bytes read 4 at a time gives 4, 4, 2 and then
// 0.
int32_t Tgk_MrgFile::ReadNext(int32_t index, void* buffer, int32_t count) {
  if (index < 0 || index >= entryCount_) return 0;
  return ReadRange(index, buffer, records_[static_cast<size_t>(index)].cursor, count);
}

// Also moves the cursor, so a ReadNext after it goes on behind the bytes read here.
int32_t Tgk_MrgFile::ReadAt(int32_t index, void* buffer, int32_t count, int32_t offset) {
  if (index < 0 || index >= entryCount_) return 0;
  const Record& rec = records_[static_cast<size_t>(index)];
  return ReadRange(index, buffer, dataStart_ + rec.offset + offset, count);
}

// Takes no buffer size: buffer must have room for EntrySize(index) bytes.
int32_t Tgk_MrgFile::ReadEntry(int32_t index, void* buffer) {
  if (index < 0 || index >= entryCount_) return 0;
  const Record& rec = records_[static_cast<size_t>(index)];
  return ReadRange(index, buffer, dataStart_ + rec.offset, rec.size);
}

std::vector<uint8_t> Tgk_MrgFile::ReadEntryBytes(int32_t index) {
  const int32_t size = EntrySize(index);
  // Covers both an empty entry and a bad index, for which EntrySize gives -1.
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  bytes.resize(static_cast<size_t>(ReadEntry(index, bytes.data())));
  return bytes;
}

// Reads from the absolute position `from`, never outside the entry, and
// leaves the entry's cursor behind the bytes read. A start outside the entry
// reads nothing and leaves the cursor there.
int32_t Tgk_MrgFile::ReadRange(int32_t index, void* buffer, int64_t from, int32_t count) {
  Record& rec = records_[static_cast<size_t>(index)];
  // Set before the checks and the read, so the cursor stays at the requested start if nothing is
  // read or ReadExact throws. The callers have already checked index.
  rec.cursor = from;
  const int64_t begin = dataStart_ + rec.offset;
  const int64_t end = begin + rec.size;
  if (count <= 0 || from < begin || from >= end) return 0;
  // Cuts the count at the entry's end: 5 bytes asked for at position 8 of a 10-byte entry become
  // 2.
  const int64_t n = std::min<int64_t>(count, end - from);
  ReadExact(fd_, buffer, n, from);
  rec.cursor = from + n;
  return static_cast<int32_t>(n);
}

std::unique_ptr<Tgk_MrgFile> OpenOptionalArchive(std::string_view name, std::string_view what) {
  std::string_view relative = name;
  if (!DataDir.empty() && relative.substr(0, DataDir.size()) == DataDir) {
    relative.remove_prefix(DataDir.size());
  }
  const std::filesystem::path root =
      DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  // Looked up first to tell the two cases apart: an absent archive gives null without a log entry,
  // while one that is there but fails to load is logged. Both end as null, so callers must test
  // the result.
  if (!DataPath::Find(root, relative)) return nullptr;
  try {
    return std::make_unique<Tgk_MrgFile>(name);
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(std::string(what) + " " + std::string(name) + ": " + e.what());
    return nullptr;
  }
}
