/*
 * Saves real files in a temporary folder and checks both the result and the system calls behind
 * it, then checks how leftover temporary files are swept up. RecordingCalls notes a name for each
 * call and passes the call on, so the files on disk really change while the order is logged. It is
 * installed through SetFileCalls, a hook that outlives the call, so the saving test has to take it
 * out again.
 */
#include "platform/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Records the order of the calls.
class RecordingCalls : public FileCalls {
 public:
  std::vector<std::string> seen;
  // The comma operator drops the void result of push_back and returns what the base call gives, so
  // the saving code sees real descriptors and errors.
  int Open(const char* p, int f, mode_t m) override { return seen.push_back("open"), FileCalls::Open(p, f, m); }
  ssize_t Write(int fd, const void* d, size_t n) override {
    return seen.push_back("write"), FileCalls::Write(fd, d, n);
  }
  int Sync(int fd) override { return seen.push_back("sync"), FileCalls::Sync(fd); }
  int Close(int fd) override { return seen.push_back("close"), FileCalls::Close(fd); }
  int Rename(const char* a, const char* b) override { return seen.push_back("rename"), FileCalls::Rename(a, b); }
  int Remove(const char* p) override { return seen.push_back("remove"), FileCalls::Remove(p); }
};

}  // namespace

TEST(SaveFile, TheBytesReachTheDiskBeforeTheRenameAndTheOldPermissionsStay) {
  TempDir dir;
  const fs::path target = dir.path() / "Other.dat";
  WriteFileBytes(target, "old");
  ::chmod(target.c_str(), 0600);
  RecordingCalls calls;
  // The hook gets a pointer to a local object, so it is reset to nullptr before that object goes
  // out of scope.
  SetFileCalls(&calls);
  SaveFileReplacing(target, "new bytes");
  SetFileCalls(nullptr);
  // With the sync ahead of the rename, the target's name does not move to data still waiting to be
  // written. No "remove" appears, because a successful rename already makes the temporary name
  // disappear.
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"open", "write", "sync", "close", "rename"}));
  EXPECT_EQ(ReadFileBytes(target), "new bytes");
  // Mode 0600 is read and write for the owner; a newly created temporary file would not have it
  // unless the mode were carried over.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(SaveTemporaryFor(target)));
  EXPECT_EQ(SaveTemporaryFor(target), dir.path() / "Other.dat.tmp");
}

TEST(SaveFile, AMissingFolderIsAFileErrorWithTheReason) {
  TempDir dir;
  try {
    SaveFileReplacing(dir.path() / "gone" / "x.dat", "x");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
  }
}

TEST(SaveFile, StaleTemporaryFilesAreRemovedAtStartAndNothingElse) {
  TempDir dir;
  // Two shapes count as stale: a listed name followed by .tmp or .new, and a dot, a listed name,
  // another dot and six characters.
  const std::vector<std::string> stale = {"Other.dat.tmp", "Other.dat.new", ".GameSetting.ini.a1B2c3",
                                          "GameSetting.ini.tmp"};
  // These are near misses: notes.tmp belongs to no listed name, "toolong" has seven characters
  // instead of six, and .new.bak has the suffix in the middle.
  const std::vector<std::string> kept = {"Other.dat", "GameSetting.ini", "notes.tmp", ".GameSetting.ini.toolong",
                                         "Other.dat.new.bak"};
  for (const auto& n : stale) WriteFileBytes(dir.path() / n, "x");
  for (const auto& n : kept) WriteFileBytes(dir.path() / n, "x");
  EXPECT_EQ(RemoveStaleSaveTemporaries(dir.path(), false, {"Other.dat", "GameSetting.ini"}), 4);
  // Directory iteration has no fixed order, so the names are compared as sets.
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>(kept.begin(), kept.end()));
  // A folder of saves alone: every temporary file goes.
  EXPECT_EQ(RemoveStaleSaveTemporaries(dir.path(), true), 1);
  EXPECT_FALSE(fs::exists(dir.path() / "notes.tmp"));
}
