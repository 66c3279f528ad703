/*
 * Checks how the data and program folders are derived from the program's path, and how files from
 * an older folder layout move into the data folder. SetDataFolders sets the globals DataDir and
 * ProgramDir, and MoveOldDataFolders then works from them, so each test sets the folders before it
 * moves anything. The moves run on real files below a temporary folder, and the results are read
 * back from disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "res/gk_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// DataDir and ProgramDir are process-wide, so the fixture saves them before each test and puts
// them back afterwards; otherwise later tests would look for their files in a deleted folder.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedData_ = DataDir;
    savedProgram_ = ProgramDir;
  }
  void TearDown() override {
    DataDir = savedData_;
    ProgramDir = savedProgram_;
  }
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A missing file reads as an empty string, so comparing with a non-empty text also proves that
  // the file exists.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TempDir dir_;
  std::string savedData_;
  std::string savedProgram_;
};

}  // namespace

// The path is cut at the first "vudir" in any letter case, and the rest is dropped:
// "/games/myvudir2/vudir/" keeps "/games/my", which gives "/games/myshare/" and "/games/myvudir/".
// Without that name both folders are the program's own, with a closing slash added if it lacks
// one.
TEST_F(FoldersTest, InstallLayoutRule) {
  struct Case {
    const char* program;
    const char* data;
    const char* programDir;
  } cases[] = {
      {"/games/VudiR/", "/games/share/", "/games/vudir/"},
      {"/games/VudiR/bin/", "/games/share/", "/games/vudir/"},
      {"/games/Client/", "/games/Client/", "/games/Client/"},
      {"/games/Client", "/games/Client/", "/games/Client/"},
      // The first occurrence counts, also inside a longer folder name.
      {"/games/myvudir2/vudir/", "/games/myshare/", "/games/myvudir/"},
      {"/VUDIR/", "/share/", "/vudir/"},
  };
  for (const auto& c : cases) {
    SetDataFolders(c.program);
    EXPECT_EQ(DataDir, c.data) << c.program;
    EXPECT_EQ(ProgramDir, c.programDir) << c.program;
  }
}

TEST_F(FoldersTest, OldDataFoldersMoveIntoTheDataFolder) {
  const fs::path root = dir_.path();
  SetDataFolders(root.string() + "/VudiR/bin/");
  // An assertion that stops the test, since the source and destination paths below are built on
  // this result.
  ASSERT_EQ(ProgramDir, root.string() + "/vudir/");
  const fs::path old = root / "vudir";
  const fs::path share = root / "share";

  Write(old / "dat" / "Item3.dat", "items");
  Write(old / "dat" / "ab", "two");              // two-character name: stays
  Write(old / "dat" / "sub" / "inner.dat", "in"); // subfolder: stays, and so does dat
  Write(old / "Pic" / "menu.mrg", "new menu");    // folder name in another case
  Write(old / "sound" / "a.wav", "wave");
  Write(old / "notadatafolder" / "x.dat", "x");
  Write(share / "pic" / "MENU.mrg", "old menu");  // replaced, whatever its case
  Write(share / "sound" / "keep.wav", "keep");

  MoveOldDataFolders();

  EXPECT_EQ(Read(share / "dat" / "Item3.dat"), "items");
  EXPECT_FALSE(fs::exists(old / "dat" / "Item3.dat"));
  EXPECT_EQ(Read(old / "dat" / "ab"), "two");
  EXPECT_FALSE(fs::exists(share / "dat" / "ab"));
  EXPECT_EQ(Read(old / "dat" / "sub" / "inner.dat"), "in");
  EXPECT_TRUE(fs::is_directory(old / "dat"));

  // The new content arrives under the name the destination already had, so no second file
  // differing only in case appears beside it.
  EXPECT_EQ(Read(share / "pic" / "MENU.mrg"), "new menu");
  EXPECT_FALSE(fs::exists(share / "pic" / "menu.mrg"));
  EXPECT_FALSE(fs::exists(old / "Pic"));  // emptied, so removed

  EXPECT_EQ(Read(share / "sound" / "a.wav"), "wave");
  EXPECT_EQ(Read(share / "sound" / "keep.wav"), "keep");
  EXPECT_FALSE(fs::exists(old / "sound"));

  // Only known data folder names are emptied; another folder beside them keeps its files.
  EXPECT_EQ(Read(old / "notadatafolder" / "x.dat"), "x");
}

TEST_F(FoldersTest, NothingMovesOutsideTheInstallLayout) {
  const fs::path root = dir_.path() / "Client";
  // With no "vudir" in the path, DataDir is the program folder itself, so there is no separate old
  // place to move from.
  SetDataFolders(root.string() + "/");
  Write(root / "dat" / "Item3.dat", "items");
  MoveOldDataFolders();
  EXPECT_EQ(Read(root / "dat" / "Item3.dat"), "items");
}

TEST_F(FoldersTest, AFailedMoveKeepsTheFiles) {
  const fs::path root = dir_.path();
  SetDataFolders(root.string() + "/vudir/");
  // The destination folder cannot be made: a file holds its name.
  Write(root / "share" / "dat", "in the way");
  Write(root / "vudir" / "dat" / "Item3.dat", "items");
  MoveOldDataFolders();
  EXPECT_EQ(Read(root / "vudir" / "dat" / "Item3.dat"), "items");
  // The file in the way is left alone too: a failed move changes neither side.
  EXPECT_EQ(Read(root / "share" / "dat"), "in the way");

  // A destination that is a folder by the file's name cannot be replaced.
  Write(root / "share" / "pic" / "menu.mrg" / "x", "folder");
  Write(root / "vudir" / "pic" / "menu.mrg", "menu");
  // Moves a single folder directly: the source is a full path, while the second argument names the
  // folder below DataDir.
  MoveFolderFiles((root / "vudir" / "pic").string(), "pic");
  EXPECT_EQ(Read(root / "vudir" / "pic" / "menu.mrg"), "menu");
  EXPECT_EQ(Read(root / "share" / "pic" / "menu.mrg" / "x"), "folder");
}
