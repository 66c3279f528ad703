// The .mrg archive reader and the folders every data file name is built on.
//
// An archive is: int32 entry count n, int32 name-text length m, n 13-byte
// records {int32 size, int32 offset from the data start, int32 read cursor
// (absolute), 1 unused byte}, m bytes of names (each ended by CR LF, a lone CR
// or LF; the text ends at m or at a zero byte), then the data area, starting at
// 8 + 13n + m. Record i belongs to the i-th name in MrgNameCompare order.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The folder in front of every data file name, and the folder of
// per-installation files; both end in a separator. Set once at start.
extern std::string DataDir;
extern std::string ProgramDir;

// The order of entry names in an archive: case-insensitive on ASCII letters,
// then by unsigned byte value. Reader and writers use this one rule. The
// second byte of a double-byte (GBK) character is never folded, so two
// different characters never compare equal. Result <0, 0 or >0.
int MrgNameCompare(std::string_view a, std::string_view b);

class Tgk_MrgFile {
 public:
  // Opens an archive read-only. A name that does not start with DataDir is
  // taken relative to DataDir (game paths like "pic\menu.mrg" are resolved
  // case-insensitively). Throws FileError when the file is missing or cannot
  // be opened (nothing is created), ReadError when it is shorter than its
  // header, records or names, DuplicateError when two names compare equal.
  // A header with a negative count or length, or a record whose entry lies
  // outside the file, also throws FileError: a damaged archive never opens.
  // With n = 0 the name text is not read, whatever m says.
  explicit Tgk_MrgFile(std::string_view fileName);
  ~Tgk_MrgFile();
  Tgk_MrgFile(const Tgk_MrgFile&) = delete;
  Tgk_MrgFile& operator=(const Tgk_MrgFile&) = delete;

  int32_t EntryCount() const { return entryCount_; }
  // The name of entry index ("" outside 0 .. EntryCount()-1).
  std::string EntryName(int32_t index) const {
    return index >= 0 && index < entryCount_ && static_cast<size_t>(index) < names_.size()
               ? names_[static_cast<size_t>(index)]
               : std::string();
  }
  // The entry's index, or -1. Names beyond the n-th can give an index >= n.
  int32_t IndexOf(std::string_view name) const;
  // -1 for an index outside 0 .. EntryCount()-1 (the same for the rest).
  int32_t EntrySize(int32_t index) const;
  // The entry's read cursor as an offset from its first byte (the cursor
  // stored in the archive until the entry is first positioned). Throws
  // OverflowError when that offset does not fit 32 bits.
  int32_t Position(int32_t index) const;
  void Seek(int32_t index, int32_t offset);
  // Reads up to count bytes from the entry's cursor and moves the cursor
  // behind them. Reads stop at the entry's end: the result is the number of
  // bytes read, 0 for an index outside or a cursor outside the entry.
  int32_t ReadNext(int32_t index, void* buffer, int32_t count);
  // Reads up to count bytes from offset within the entry, as ReadNext.
  int32_t ReadAt(int32_t index, void* buffer, int32_t count, int32_t offset);
  // Reads the whole entry (EntrySize bytes) into buffer.
  int32_t ReadEntry(int32_t index, void* buffer);
  // The whole entry as bytes (empty for an index outside).
  std::vector<uint8_t> ReadEntryBytes(int32_t index);

  const std::filesystem::path& FilePath() const { return path_; }

 private:
  struct Record {
    int32_t size;
    int32_t offset;
    int64_t cursor;  // absolute file position
  };
  void Load();
  int32_t ReadRange(int32_t index, void* buffer, int64_t from, int32_t count);

  std::filesystem::path path_;
  int fd_ = -1;
  int32_t entryCount_ = 0;
  int64_t dataStart_ = 8;
  std::vector<Record> records_;
  std::vector<std::string> names_;  // sorted by MrgNameCompare
};

// Opens an archive that may be absent: nothing when the file is not under
// DataDir; a file that is there but cannot be opened is written to ErrorLog
// ("<what> <name>: <reason>") and gives nothing too.
std::unique_ptr<Tgk_MrgFile> OpenOptionalArchive(std::string_view name, std::string_view what);

// Sets DataDir and ProgramDir from the folder of the program file (ending in a
// separator), by the install layout rule: when "VUDIR" occurs in the folder
// (any case), the data lives in "share" and the per-installation files in
// "vudir" beside it.
void SetDataFolders(const std::string& programFolder);
// The old data folders that MoveOldDataFolders empties, in the order it
// visits them.
extern const std::array<const char*, 11> DataFolderNames;

// Moves the files of the old data folders from ProgramDir into DataDir; only
// when ProgramDir follows the install layout ("VUDIR" in it, any case).
void MoveOldDataFolders();
// Moves the files of sourceFolder (names of 3 or more bytes) into
// DataDir + folderName, replacing files of the same name there and creating
// that folder when missing; then removes sourceFolder when it is empty. A
// source file is deleted only once its copy is in place and verified, so a
// failed move leaves it where it was. Subfolders stay. Reports nothing.
void MoveFolderFiles(const std::string& sourceFolder, const std::string& folderName);
