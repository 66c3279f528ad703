/*
 * Checks how game paths, written with either separator and in any case, are mapped to files under
 * a root folder. Split breaks a path into components and refuses one that could leave the root;
 * Find matches the components against what is on disk; ForWrite does the same but accepts names
 * that do not exist yet. WriteReplacing goes on to create folders and write the file, and throws
 * FileError when it cannot. Each test that touches the disk works in its own TempDir.
 */
#include "platform/data_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/errors.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(DataPathTest, SplitAcceptsEitherSeparatorAndRefusesEscapes) {
  struct Case {
    const char* path;
    bool ok;
    // Empty and "." components are not counted, so a doubled separator or a leading ".\" still
    // gives 2. A path of "." alone is refused, as it names nothing.
    size_t parts;
  } cases[] = {
      {"pic\\menu.mrg", true, 2},
      {"pic/menu.mrg", true, 2},
      {"Dat\\\\Item3.dat", true, 2},
      {".\\dat\\x", true, 2},
      {"", false, 0},
      {"\\etc\\passwd", false, 0},
      {"/etc/passwd", false, 0},
      {"C:\\game\\x", false, 0},
      {"pic\\..\\..\\x", false, 0},
      {"..", false, 0},
      {".", false, 0},
  };
  for (const auto& c : cases) {
    const auto parts = DataPath::Split(c.path);
    EXPECT_EQ(parts.has_value(), c.ok) << c.path;
    if (parts) {
      EXPECT_EQ(parts->size(), c.parts) << c.path;
    }
  }
  // The explicit length keeps the zero byte in the view; built from the bare literal, it would end
  // after "a".
  EXPECT_FALSE(DataPath::Split(std::string_view("a\0b", 3)).has_value());
}

TEST(DataPathTest, FindMatchesEachComponentIgnoringCase) {
  TempDir dir;
  fs::create_directories(dir.path() / "Pic");
  std::ofstream(dir.path() / "Pic" / "Menu.MRG") << "x";

  const auto found = DataPath::Find(dir.path(), "pic\\menu.mrg");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir.path() / "Pic" / "Menu.MRG");
  EXPECT_FALSE(DataPath::Find(dir.path(), "pic\\other.mrg").has_value());
  // This path would end inside the root again, but any ".." is refused wherever it leads.
  EXPECT_FALSE(DataPath::Find(dir.path(), "pic\\..\\Pic\\menu.mrg").has_value());
  // Nothing was created by the look-ups.
  EXPECT_FALSE(fs::exists(dir.path() / "pic"));
}

TEST(DataPathTest, ExactNameWinsOverOtherCase) {
  TempDir dir;
  // Two files whose names differ only in case must exist side by side, so the test needs a
  // case-sensitive file system.
  std::ofstream(dir.path() / "a.dat") << "lower";
  std::ofstream(dir.path() / "A.dat") << "upper";
  EXPECT_EQ(*DataPath::Find(dir.path(), "A.dat"), dir.path() / "A.dat");
  EXPECT_EQ(*DataPath::Find(dir.path(), "a.dat"), dir.path() / "a.dat");
}

TEST(DataPathTest, ForWriteKeepsMissingComponentsAsWritten) {
  TempDir dir;
  fs::create_directories(dir.path() / "PrlFile");
  const auto path = DataPath::ForWrite(dir.path(), "prlfile\\new\\Login.dat");
  ASSERT_TRUE(path.has_value());
  // The existing folder takes its spelling from the disk, while "new" and "Login.dat" keep the
  // caller's.
  EXPECT_EQ(*path, dir.path() / "PrlFile" / "new" / "Login.dat");
  EXPECT_FALSE(fs::exists(dir.path() / "PrlFile" / "new"));
  EXPECT_FALSE(DataPath::ForWrite(dir.path(), "..\\x").has_value());
}

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DataPathTest, WriteReplacingWritesWholeFilesOrNothing) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* gamePath;
    const char* before;  // the target's bytes first; nullptr: no file
    bool targetIsFolder;
    bool blockFolder;    // a plain file stands where the folder must be
    bool throws;
    // Spelled as on disk and relative to the root, so the PRLFILE row passes only if the bytes
    // went into the existing prlfile. Null in the rows that throw.
    const char* file;    // the file that holds the bytes afterwards
  } cases[] = {
      {"a new file in a new folder", "prlfile\\MoneyBtn1.prl", nullptr, false, false, false, "prlfile/MoneyBtn1.prl"},
      {"an old file is replaced", "prlfile\\a.prl", "old bytes, longer", false, false, false, "prlfile/a.prl"},
      {"the folder's case on disk is kept", "PRLFILE\\b.prl", nullptr, false, false, false, "prlfile/b.prl"},
      {"a name that leaves the root", "..\\escape.prl", nullptr, false, false, true, nullptr},
      {"an absolute name", "/tmp/x.prl", nullptr, false, false, true, nullptr},
      {"a folder cannot be made", "blocked\\c.prl", nullptr, false, true, true, nullptr},
      {"a folder stands at the target", "prlfile\\dir.prl", nullptr, true, false, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    fs::create_directories(root.path() / "prlfile");
    if (c.before != nullptr) std::ofstream(root.path() / c.file, std::ios::binary) << c.before;
    if (c.targetIsFolder) fs::create_directories(root.path() / "prlfile" / "dir.prl");
    if (c.blockFolder) std::ofstream(root.path() / "blocked") << "a file";
    // The length is given because of the zero byte inside. Seven bytes are also fewer than the old
    // content's 17, so a file overwritten without being cut would show its old tail.
    const std::string bytes("\x01\x00\xFF new", 7);
    if (c.throws) {
      EXPECT_THROW(DataPath::WriteReplacing(root.path(), c.gamePath, bytes), FileError);
    } else {
      DataPath::WriteReplacing(root.path(), c.gamePath, bytes);
      EXPECT_EQ(ReadAll(root.path() / c.file), bytes);
    }
    // No temporary file is left behind, whatever happened.
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    // Where "..\escape.prl" would land if the path were followed: next to the root, outside the
    // folder searched above.
    EXPECT_FALSE(fs::exists(root.path().parent_path() / "escape.prl"));
  }
}
