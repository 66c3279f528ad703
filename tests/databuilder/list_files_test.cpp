// The tool's list files are what the client reads, and the client's writer
// makes the same bytes.
#include "list_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "res/gk_file.h"
#include "stage/gk_gameset.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Compares the tool's list bytes with the client's encoder and decoder, then loads files through
// the client's own loaders. The fixture gives each test a temporary data directory with a prlfile
// folder, which Put fills. The destructor body restores DataDir before the members, and so the
// directory, are destroyed.
class ListFilesTest : public ::testing::Test {
 protected:
  ListFilesTest() {
    saved = DataDir;
    DataDir = dir.path().string() + "/";
    fs::create_directories(dir.path() / "prlfile");
  }
  ~ListFilesTest() override { DataDir = saved; }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() / "prlfile" / name, std::ios::binary) << bytes;
  }
  TempDir dir;
  std::string saved;
};

TEST_F(ListFilesTest, TheClientReadsAndWritesTheToolsFiles) {
  using databuilder::FriendRecord;
  using databuilder::RefusedRecord;
  const std::vector<RefusedRecord> refused = {{301, "Ann"}, {-5, std::string(20, 'x')}};
  const std::string stp = databuilder::RefusedListBytes(refused);
  // Two bytes, then 21 for each record whatever the name's length: "Ann" and the twenty x's take
  // the same room, 44 bytes in all.
  EXPECT_EQ(stp.size(), 2u + 2 * 21);
  std::vector<Tgk_GameSet::RefusedEntry> read;
  ASSERT_TRUE(Tgk_GameSet::DecodeRefusedList(stp, read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].Name, std::string(16, 'x')) << "names are cut to 16 bytes";
  EXPECT_EQ(Tgk_GameSet::EncodeRefusedList(read), stp);

  Tgk_GameSet set;
  // The three lists run in parallel: entry 1 is Bo, marked for chat, with id 77. The ids are text
  // here but numbers in the tool's records.
  set.FriendNames = {"Ann", "Bo"};
  set.FriendMarks = {"__", FriendChatMark};
  set.FriendIds = {"301", "77"};
  const std::string frd = databuilder::FriendListBytes({{"__", "Ann", 301}, {"\xA1\xB0", "Bo", 77}});
  EXPECT_EQ(set.EncodeFriendList(), frd);
  Put(databuilder::FriendListName(9), frd);
  Tgk_GameSet loaded;
  loaded.LoadFriendList(9);
  EXPECT_EQ(loaded.FriendNames, set.FriendNames);
  EXPECT_TRUE(loaded.HasChatFriend());

  // The old text forms.
  Put(databuilder::OldRefusedListName(9), databuilder::OldRefusedListText(refused));
  Put(databuilder::OldFriendListName(9), databuilder::OldFriendListText({{"__", "Cy", 0}}));
  loaded.LoadBlockList(9);
  // The block list keeps the ids as text, not the names.
  EXPECT_EQ(loaded.BlockList, (std::vector<std::string>{"301", "-5"}));
  // With the newer file gone, the loader has to take the old text form. Cy alone must remain, so
  // loading replaces the earlier names instead of adding to them.
  fs::remove(dir.path() / "prlfile" / databuilder::FriendListName(9));
  loaded.LoadFriendList(9);
  EXPECT_EQ(loaded.FriendNames, std::vector<std::string>{"Cy"});
}

}  // namespace
