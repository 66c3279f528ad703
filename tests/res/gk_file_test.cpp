/*
 * Tests the archive reader Tgk_MrgFile, its name comparison and the MrgWriter that makes
 * well-formed archives. An archive is two int32 values n and m, n records of 13 bytes, m bytes of
 * name text, then the data; the i-th name in sorted order belongs to record i. Layouts the writer
 * would not make come from RawArchive and reach the disk through Put. Names are looked up in the
 * fixture's temporary data folder, entries are then addressed by index, and an open object keeps
 * one read cursor per entry.
 */
#include "res/gk_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "mrg_writer.h"
#include "platform/errors.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using databuilder::MrgWriter;

namespace {

// Points DataDir at a fresh folder for one test and restores both folders.
class DataDirFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedData_ = DataDir;
    savedProgram_ = ProgramDir;
    // The trailing slash matters, because a test forms a full path by plain appending to DataDir.
    DataDir = dir_.path().string() + "/";
  }
  void TearDown() override {
    DataDir = savedData_;
    ProgramDir = savedProgram_;
  }
  // Overwrites a file of the same name, so loops can reuse one name for case after case. The
  // stream is a temporary that closes at the end of its statement, before a reader opens the file.
  fs::path Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = dir_.path() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::vector<fs::path> Listing() const {
    std::vector<fs::path> all;
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) all.push_back(e.path());
    std::sort(all.begin(), all.end());
    return all;
  }

  TempDir dir_;
  std::string savedData_;
  std::string savedProgram_;
};

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  // Little-endian. The unsigned cast keeps the shifts well defined for negative values: -1 is
  // written as four 0xFF bytes.
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// offset counts from the start of the data, cursor from the start of the file. For an entry at
// offset 0 with data starting at byte 24, a cursor of 27 means position 3.
struct RawRecord {
  int32_t size;
  int32_t offset;
  int32_t cursor;
};

// An archive built field by field, for the layouts a writer never makes.
std::vector<uint8_t> RawArchive(int32_t n, int32_t m, const std::vector<RawRecord>& records,
                                const std::string& text, const std::string& data) {
  std::vector<uint8_t> out;
  // n and m are written as given, not taken from records and text, so a test can make them
  // disagree.
  PutInt32(out, n);
  PutInt32(out, m);
  for (const RawRecord& r : records) {
    PutInt32(out, r.size);
    PutInt32(out, r.offset);
    PutInt32(out, r.cursor);
    out.push_back(0);
  }
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::string AsText(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// "btn_ok" holds 24 bytes so that offsets inside it can be tested.
const std::string kBtnOk = "0123456789abcdefghijklmn";

MrgWriter ThreeEntries() {
  MrgWriter w;
  w.Add("btn_ok", kBtnOk);
  w.Add("A", std::string("first"));
  w.Add("b", std::string("second"));
  return w;
}

}  // namespace

using ArchiveTest = DataDirFixture;

TEST(MrgNameCompareTest, FoldsAsciiCaseOnly) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"BTN_OK", "btn_ok", 0},
      {"", "", 0},
      {"A", "b", -1},
      {"a", "B", -1},
      {"a", "ab", -1},
      {"_", "a", -1},         // punctuation before letters, as the platform orders it
      {"Z", "_", 1},          // letters fold down, so 'Z' is 'z' > '_'
      {"\xB0" "a", "a", 1},   // high bytes after ASCII
      {"\xB0\x41", "\xB0\x61", -1},  // second halves of GBK characters keep their case
      {"\xB0\x41x", "\xB0\x41X", 0},
  };
  for (const auto& c : cases) {
    // Only the sign counts, and swapping the arguments must flip it. For "Z" and "_" folding
    // decides: 'Z' is 0x5A, below '_' at 0x5F, but 'z' is 0x7A, above it.
    const int r = MrgNameCompare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    const int back = MrgNameCompare(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST_F(ArchiveTest, WrittenArchiveReadsBackByNameInAnyCase) {
  ThreeEntries().Write(dir_.path() / "test.mrg");
  Tgk_MrgFile mrg("test.mrg");
  ASSERT_EQ(mrg.EntryCount(), 3);

  struct Case {
    const char* name;
    std::string bytes;  // empty: not found
  } cases[] = {
      {"btn_ok", kBtnOk}, {"BTN_OK", kBtnOk}, {"Btn_Ok", kBtnOk}, {"a", "first"},
      {"A", "first"},     {"B", "second"},    {"btn", ""},        {"", ""},
  };
  for (const auto& c : cases) {
    const int32_t index = mrg.IndexOf(c.name);
    if (c.bytes.empty()) {
      EXPECT_EQ(index, -1) << c.name;
      continue;
    }
    ASSERT_GE(index, 0) << c.name;
    EXPECT_EQ(mrg.EntrySize(index), static_cast<int32_t>(c.bytes.size())) << c.name;
    EXPECT_EQ(AsText(mrg.ReadEntryBytes(index)), c.bytes) << c.name;
    // Reading a whole entry leaves its cursor at the end, so a ReadNext after it gets nothing
    // without a Seek.
    EXPECT_EQ(mrg.Position(index), static_cast<int32_t>(c.bytes.size())) << c.name;
  }
}

TEST_F(ArchiveTest, ReadsAtAnOffsetAndThroughTheCursor) {
  ThreeEntries().Write(dir_.path() / "test.mrg");
  Tgk_MrgFile mrg("test.mrg");
  const int32_t ok = mrg.IndexOf("BTN_OK");
  const int32_t a = mrg.IndexOf("a");
  char buf[32] = {};

  // The arguments are count, then offset: 8 bytes from 12 cover 12 to 19, and the cursor moves to
  // 20. ReadAt thus changes where ReadNext continues.
  EXPECT_EQ(mrg.ReadAt(ok, buf, 8, 12), 8);
  EXPECT_EQ(std::string(buf, 8), "cdefghij");
  EXPECT_EQ(mrg.Position(ok), 20);

  // ReadNext goes on from there; reads of another entry in between do not
  // disturb it.
  mrg.Seek(a, 1);
  EXPECT_EQ(mrg.ReadNext(a, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "ir");
  EXPECT_EQ(mrg.ReadNext(ok, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "klm");
  EXPECT_EQ(mrg.Position(ok), 23);
  EXPECT_EQ(mrg.ReadNext(a, buf, 1), 1);
  EXPECT_EQ(buf[0], 's');

  mrg.Seek(ok, 0);
  EXPECT_EQ(mrg.Position(ok), 0);
  EXPECT_EQ(mrg.ReadNext(ok, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "0123");
}

TEST_F(ArchiveTest, ReadsStopAtTheEntryEnd) {
  ThreeEntries().Write(dir_.path() / "test.mrg");
  Tgk_MrgFile mrg("test.mrg");
  const int32_t a = mrg.IndexOf("a");  // "first", followed in the file by "second"
  struct Case {
    // The entry has 5 bytes, so 100 from offset 3 gives 2. The cursor ends at offset plus bytes
    // read, even for offsets outside the entry such as 9 or -1.
    int32_t offset, count, read;
    std::string bytes;
    int32_t position;
  } cases[] = {
      {0, 100, 5, "first", 5},
      {3, 100, 2, "st", 5},
      {4, 1, 1, "t", 5},
      {5, 10, 0, "", 5},   // at the end: nothing
      {9, 10, 0, "", 9},   // behind the end: nothing, cursor stays there
      {-1, 10, 0, "", -1}, // before the start: nothing
      {0, 0, 0, "", 0},
      {0, -4, 0, "", 0},
  };
  for (const auto& c : cases) {
    char buf[16];
    // A count of 100 is larger than buf, so the reader has to cut it to the entry's size before it
    // writes.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(mrg.ReadAt(a, buf, c.count, c.offset), c.read) << c.offset << "+" << c.count;
    EXPECT_EQ(std::string(buf, static_cast<size_t>(c.read)), c.bytes);
    EXPECT_EQ(buf[c.read], '#') << "wrote past the bytes read";
    EXPECT_EQ(mrg.Position(a), c.position) << c.offset << "+" << c.count;
  }
  // ReadNext at the end reads nothing more.
  char buf[4];
  mrg.Seek(a, 5);
  EXPECT_EQ(mrg.ReadNext(a, buf, 4), 0);
}

TEST_F(ArchiveTest, IndexesOutsideTheTableAnswerNothing) {
  ThreeEntries().Write(dir_.path() / "test.mrg");
  Tgk_MrgFile mrg("test.mrg");
  // Valid indexes are 0 to 2. -1 is also what IndexOf gives for an unknown name, so passing such a
  // result on reads nothing and leaves buf alone.
  for (int32_t index : {-1, 3, 4, INT32_MAX, INT32_MIN}) {
    char buf[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(mrg.EntrySize(index), -1) << index;
    EXPECT_EQ(mrg.Position(index), -1) << index;
    EXPECT_EQ(mrg.ReadNext(index, buf, 4), 0) << index;
    EXPECT_EQ(mrg.ReadAt(index, buf, 4, 0), 0) << index;
    EXPECT_EQ(mrg.ReadEntry(index, buf), 0) << index;
    EXPECT_TRUE(mrg.ReadEntryBytes(index).empty()) << index;
    mrg.Seek(index, 0);
    EXPECT_EQ(std::string(buf, 4), "####") << index;
  }
}

TEST_F(ArchiveTest, NamesResolveUnderTheDataFolder) {
  fs::create_directories(dir_.path() / "Pic");
  ThreeEntries().Write(dir_.path() / "Pic" / "Menu.mrg");
  const std::string full = DataDir + "pic\\menu.mrg";
  for (const std::string& name : {std::string("pic\\menu.mrg"), std::string("PIC/MENU.MRG"), full}) {
    Tgk_MrgFile mrg(name);
    // The path has the spelling found on disk, not the one asked for, which matters on file
    // systems that tell case apart.
    EXPECT_EQ(mrg.FilePath(), dir_.path() / "Pic" / "Menu.mrg") << name;
    EXPECT_EQ(mrg.EntryCount(), 3) << name;
  }
  // Nothing outside the data folder is reachable.
  for (const std::string& name :
       {std::string("..\\x.mrg"), std::string("pic\\..\\..\\menu.mrg"), std::string("/etc/passwd"),
        std::string("C:\\pic\\menu.mrg")}) {
    EXPECT_THROW(Tgk_MrgFile{name}, FileError) << name;
  }
}

TEST_F(ArchiveTest, MissingArchiveIsAnErrorAndCreatesNothing) {
  fs::create_directories(dir_.path() / "pic");
  // Compared again after the failed opens: neither a missing file nor the folder nofolder may
  // appear. The name pic exists but is a folder, so it is refused as well.
  const auto before = Listing();
  for (const char* name : {"pic\\missing.mrg", "nofolder\\missing.mrg", "missing.mrg", "pic"}) {
    EXPECT_THROW(Tgk_MrgFile{name}, FileError) << name;
  }
  EXPECT_EQ(Listing(), before);
}

TEST_F(ArchiveTest, DuplicateNamesAreRefused) {
  MrgWriter w;
  w.Add("btn_ok", std::string("x"));
  EXPECT_THROW(w.Add("BTN_OK", std::string("y")), DuplicateError);
  EXPECT_THROW(w.Add("btn_ok", std::string("y")), DuplicateError);
  EXPECT_EQ(w.size(), 1u);

  // An archive that holds both anyway does not open.
  Put("dup.mrg", RawArchive(2, 16, {{1, 0, 0}, {1, 1, 0}}, "BTN_OK\r\nbtn_ok\r\n", "xy"));
  EXPECT_THROW(Tgk_MrgFile{"dup.mrg"}, DuplicateError);
}

TEST_F(ArchiveTest, EmptyArchives) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"writer", MrgWriter().Bytes()},
      {"eight zero bytes", std::vector<uint8_t>(8, 0)},
      // With n = 0 the name text is not read: m may even run past the file.
      {"n=0 m=100", RawArchive(0, 100, {}, "", "")},
      {"n=0 m=4 with names", RawArchive(0, 4, {}, "a\r\n\0", "")},
  };
  for (const auto& c : cases) {
    Put("empty.mrg", c.bytes);
    Tgk_MrgFile mrg("empty.mrg");
    EXPECT_EQ(mrg.EntryCount(), 0) << c.what;
    EXPECT_EQ(mrg.IndexOf("a"), -1) << c.what;
    EXPECT_EQ(mrg.IndexOf(""), -1) << c.what;
    char buf[1] = {'#'};
    EXPECT_EQ(mrg.ReadEntry(0, buf), 0) << c.what;
    EXPECT_EQ(mrg.ReadNext(0, buf, 1), 0) << c.what;
    EXPECT_EQ(mrg.ReadAt(0, buf, 1, 0), 0) << c.what;
    EXPECT_EQ(buf[0], '#') << c.what;
  }
  EXPECT_EQ(MrgWriter().Bytes(), std::vector<uint8_t>(8, 0));
}

TEST_F(ArchiveTest, MoreNamesThanRecords) {
  // Three names, two records: "c" sorts third and has no record.
  Put("x.mrg", RawArchive(2, 9, {{2, 0, 0}, {2, 2, 0}}, "c\r\nb\r\na\r\n", "AABB"));
  Tgk_MrgFile mrg("x.mrg");
  EXPECT_EQ(mrg.IndexOf("A"), 0);
  EXPECT_EQ(mrg.IndexOf("b"), 1);
  // IndexOf searches the names, not the records, so it answers 2 for C even though reading at 2
  // gives nothing. A result of 0 or more is no proof that there is data.
  EXPECT_EQ(mrg.IndexOf("C"), 2);
  EXPECT_EQ(AsText(mrg.ReadEntryBytes(1)), "BB");
  char buf[2] = {'#', '#'};
  EXPECT_EQ(mrg.ReadEntry(2, buf), 0);
  EXPECT_EQ(mrg.ReadAt(2, buf, 1, 0), 0);
  EXPECT_EQ(mrg.EntrySize(2), -1);
  EXPECT_EQ(buf[0], '#');
}

TEST_F(ArchiveTest, NameTextSplitting) {
  struct Case {
    const char* what;
    std::string text;
    // The text with a zero byte is built with its length, 10, because a string made from the
    // literal alone would stop at that byte. CR LF counts as one end; as two it would add an empty
    // name and shift the indexes.
    std::vector<std::pair<std::string, int32_t>> lookups;
  } cases[] = {
      {"lone CR and LF end names", std::string("b\rA\nc\r\n"), {{"a", 0}, {"b", 1}, {"c", 2}}},
      {"a zero byte ends the text", std::string("c\r\na\r\n\0b\r\n", 10), {{"a", 0}, {"c", 1}, {"b", -1}}},
      {"the last name needs no end", std::string("c\r\nb\r\na"), {{"a", 0}, {"b", 1}, {"c", 2}}},
      {"an empty line is an empty name", std::string("b\r\n\r\na\r\n"), {{"", 0}, {"a", 1}, {"b", 2}}},
      {"names are not trimmed", std::string(" a\r\na \r\nb\r\n"), {{" a", 0}, {"a ", 1}, {"a", -1}}},
  };
  for (const auto& c : cases) {
    const auto m = static_cast<int32_t>(c.text.size());
    Put("names.mrg", RawArchive(3, m, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, c.text, "xyz"));
    Tgk_MrgFile mrg("names.mrg");
    for (const auto& [name, index] : c.lookups) {
      EXPECT_EQ(mrg.IndexOf(name), index) << c.what << ": \"" << name << "\"";
    }
  }
}

TEST_F(ArchiveTest, ReadNextStartsAtTheStoredCursor) {
  // Data start is 8 + 13 + 3 = 24; the record's cursor points 3 bytes into
  // the entry.
  Put("c.mrg", RawArchive(1, 3, {{6, 0, 24 + 3}}, "e\r\n", "abcdef"));
  Tgk_MrgFile mrg("c.mrg");
  EXPECT_EQ(mrg.Position(0), 3);
  char buf[8] = {};
  EXPECT_EQ(mrg.ReadNext(0, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "de");
  EXPECT_EQ(mrg.Position(0), 5);

  // Two objects on one archive keep their own cursors.
  Tgk_MrgFile other("c.mrg");
  // The cursor comes from the file again, so what mrg has read so far was not written back to it.
  EXPECT_EQ(other.Position(0), 3);
  other.Seek(0, 0);
  EXPECT_EQ(mrg.Position(0), 5);
}

TEST_F(ArchiveTest, StoredCursorOutsideTheEntry) {
  struct Case {
    int32_t cursor;
    int32_t position;  // INT32_MIN: the position overflows
  } cases[] = {{0, -24}, {100, 76}, {INT32_MAX, INT32_MAX - 24}, {INT32_MIN, INT32_MIN}};
  for (const auto& c : cases) {
    Put("c.mrg", RawArchive(1, 3, {{6, 0, c.cursor}}, "e\r\n", "abcdef"));
    Tgk_MrgFile mrg("c.mrg");
    // Position is the cursor minus 24: 0 gives -24 and 100 gives 76. INT32_MIN - 24 does not fit
    // in 32 bits, so Position throws. The archive still opens, and ReadNext returns 0 in all four
    // cases.
    if (c.position == INT32_MIN) {
      EXPECT_THROW(mrg.Position(0), OverflowError);
    } else {
      EXPECT_EQ(mrg.Position(0), c.position);
    }
    char buf[1] = {'#'};
    EXPECT_EQ(mrg.ReadNext(0, buf, 1), 0) << c.cursor;
    EXPECT_EQ(buf[0], '#');
  }
}

TEST_F(ArchiveTest, DamagedArchivesDoNotOpen) {
  // kRead is for files that end before the bytes their header promises, kFile for values that are
  // there but cannot be right.
  enum Kind { kRead, kFile };
  std::vector<uint8_t> shortHeader = {1, 0, 0, 0};
  // In the overflow case INT32_MAX + INT32_MAX would wrap to -2 in 32 bits and look like an end
  // inside the file, so the check cannot rest on such a sum. The huge count asks for about 28 GB
  // of records from a file of 8 bytes.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Kind kind;
  } cases[] = {
      {"empty file", {}, kRead},
      {"short header", shortHeader, kRead},
      {"negative count", RawArchive(-1, 0, {}, "", ""), kFile},
      {"negative name length", RawArchive(1, -3, {{0, 0, 0}}, "", ""), kFile},
      {"records cut off", RawArchive(2, 3, {{1, 0, 0}}, "", ""), kRead},
      {"huge count", RawArchive(INT32_MAX, 0, {}, "", ""), kRead},
      {"name text cut off", RawArchive(1, 10, {{0, 0, 0}}, "a\r\n", ""), kRead},
      {"huge name length", RawArchive(1, INT32_MAX, {{0, 0, 0}}, "a\r\n", ""), kRead},
      {"negative size", RawArchive(1, 3, {{-1, 0, 0}}, "a\r\n", "xy"), kFile},
      {"negative offset", RawArchive(1, 3, {{1, -1, 0}}, "a\r\n", "xy"), kFile},
      {"entry past the end", RawArchive(1, 3, {{3, 0, 0}}, "a\r\n", "xy"), kFile},
      {"offset past the end", RawArchive(1, 3, {{1, 2, 0}}, "a\r\n", "xy"), kFile},
      {"offset and size overflow", RawArchive(1, 3, {{INT32_MAX, INT32_MAX, 0}}, "a\r\n", "xy"), kFile},
  };
  for (const auto& c : cases) {
    Put("bad.mrg", c.bytes);
    if (c.kind == kRead) {
      EXPECT_THROW(Tgk_MrgFile{"bad.mrg"}, ReadError) << c.what;
    } else {
      // EXPECT_THROW for FileError would also accept classes derived from it. Catching ReadError
      // first keeps the two apart; a plain FileError is the wanted result, so its handler is
      // empty.
      try {
        Tgk_MrgFile mrg("bad.mrg");
        ADD_FAILURE() << c.what << ": opened";
      } catch (const ReadError&) {
        ADD_FAILURE() << c.what << ": read error instead of a format error";
      } catch (const FileError&) {
      }
    }
  }
  // An entry that ends exactly at the end of the file is fine.
  Put("ok.mrg", RawArchive(1, 3, {{2, 0, 0}}, "a\r\n", "xy"));
  // Offset 0 plus size 2 equals the 2 bytes of data, so the limit itself is allowed.
  EXPECT_EQ(Tgk_MrgFile("ok.mrg").EntrySize(0), 2);
}
