/*
 * Builds NPC data files in memory, loads them and checks the global table that results. The first
 * file supplies the base list and the second replaces, inserts or appends NPCs in it. Loaded NPCs
 * sit in slots 1 to NpcCount, and slot 0 stays empty as the answer for an unknown id. A load
 * replaces the whole global table, so each test loads its own data before looking. The fixture
 * does the same through real folders.
 */
#include "res/npc_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "items.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "res/scramble_keys.h"
#include "support/temp_dir.h"

namespace {

NpcRecord MakeNpc(uint16_t id, const std::string& name = "n") {
  NpcRecord r;
  r.SetId(id);
  r.SetName(name);
  return r;
}

std::vector<uint16_t> TableIds() {
  std::vector<uint16_t> ids;
  for (size_t i = 1; i <= NpcCount; ++i) ids.push_back(NpcTable[i].Id());
  return ids;
}

std::vector<uint8_t> Npc3(const std::vector<NpcRecord>& v) { return databuilder::BuildNpcFile(v, false); }
std::vector<uint8_t> Npc4(const std::vector<NpcRecord>& v) { return databuilder::BuildNpcFile(v, true); }

TEST(NpcTable, ReadsBackEveryByteTheWriterStored) {
  NpcRecord full;
  // Bytes 0 to 22 hold the id, the name length and 20 name bytes, set below. The rest get a
  // pattern so that a lost or moved field shows: byte 51 becomes 360 mod 256 = 104.
  for (size_t i = 23; i < kNpcRecordSize; ++i) full.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  full.SetId(4242);
  full.SetName("二十字节的名字正好满");
  ASSERT_EQ(full.Name().size(), 20u);
  NpcRecord added = full;
  added.SetId(5000);
  // In the second file a stored name has an extra leading byte that loading drops, so at most 19
  // of the 20 bytes are left for the name itself.
  added.SetName("十九字节名字差一点");
  added.SetArt(15, 0xFFFF, 1);

  const auto messages = LoadNpcTableFrom({Npc3({full}), Npc4({added})});
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(NpcCount, 2);
  EXPECT_EQ(NpcTable[1].bytes, full.bytes);
  EXPECT_EQ(NpcTable[2].bytes, added.bytes);
  const NpcRecord& r = NpcTable[1];
  EXPECT_EQ(r.Portrait(), full.U16(23));
  EXPECT_EQ(r.Figure(), full.U16(25));
  EXPECT_EQ(r.Life(), full.I32(29));
  EXPECT_EQ(r.GridMark(), full.bytes[51]);
  EXPECT_EQ(r.WeaponClass(), full.bytes[81]);
  EXPECT_EQ(NpcTable[2].ArtId(15), 0xFFFF);
  EXPECT_EQ(NpcTable[2].ArtLevel(15), 1);
}

TEST(NpcTable, FileIsScrambledAfterItsHeader) {
  NpcRecord r = MakeNpc(0x1234, "ab");
  r.SetFigure(7);
  r.SetU16(57, 0x5555);  // 57 and 61 are stored plain
  const auto file = Npc3({r});
  ASSERT_EQ(file.size(), 2 * kNpcRecordSize);
  // The header takes one record's space, so the NPC starts at kNpcRecordSize. Its name area ends
  // at byte 22, and the reversal puts character i at 22 - i.
  const uint8_t* rec = file.data() + kNpcRecordSize;
  EXPECT_EQ(static_cast<uint16_t>(rec[0] | (rec[1] << 8)), 0x1234 ^ scramble::kNpcId);
  EXPECT_EQ(static_cast<uint16_t>(rec[25] | (rec[26] << 8)), 7 ^ scramble::kNpcFigure);
  EXPECT_EQ(rec[2], 2);      // the length byte stays
  EXPECT_EQ(rec[22], 'a');   // the characters are reversed
  EXPECT_EQ(rec[21], 'b');
  EXPECT_EQ(rec[57], 0x55);
}

// A known id overwrites its slot; a new one goes before the first greater id, or at the end. In
// the last case 40 is appended, 15 pushes 20, 30 and 40 up one slot, and 10 is replaced.
TEST(NpcTable, MergeReplacesInsertsOrAppends) {
  const std::vector<NpcRecord> base = {MakeNpc(10, "a"), MakeNpc(20, "b"), MakeNpc(30, "c")};
  struct Case {
    const char* what;
    std::vector<NpcRecord> added;
    std::vector<uint16_t> ids;
  } cases[] = {
      {"replace in place", {MakeNpc(20, "新")}, {10, 20, 30}},
      {"insert between neighbours", {MakeNpc(25)}, {10, 20, 25, 30}},
      {"insert before all", {MakeNpc(5)}, {5, 10, 20, 30}},
      {"append above all", {MakeNpc(65535)}, {10, 20, 30, 65535}},
      {"several in order", {MakeNpc(40), MakeNpc(15), MakeNpc(10, "x")}, {10, 15, 20, 30, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(LoadNpcTableFrom({Npc3(base), Npc4(c.added)}).empty());
    EXPECT_EQ(TableIds(), c.ids);
    // An insert shifts every later NPC, so their index entries must move too; both lookups have to
    // name the slot where the NPC ended up.
    for (size_t i = 1; i <= NpcCount; ++i) {
      EXPECT_EQ(NpcIdIndex[NpcTable[i].Id()], i);
      EXPECT_EQ(FindNpcIndex(NpcTable[i].Id()), i);
    }
  }
  LoadNpcTableFrom({Npc3(base), Npc4({MakeNpc(20, "新")})});
  EXPECT_EQ(NpcTable[2].Name(), "新");
}

// Dropping the byte also lowers the length: 5 becomes 4, the damaged 200 is cut to 20 and becomes
// 19, and 0 stays 0 instead of wrapping to 255.
TEST(NpcTable, Npc4NamesLoseTheirFirstByte) {
  struct Case {
    uint8_t storedLength;
    std::string stored;
    std::string loaded;
  } cases[] = {
      {1, "x", ""},
      {0, "", ""},
      {5, "#abcd", "abcd"},
      {200, "#abcdefghijklmnopqrs", "abcdefghijklmnopqrs"},  // a damaged length reads as 20
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    NpcRecord r = MakeNpc(77);
    r.SetName(c.stored);
    // Set after SetName so that the case's length is the one that reaches the file. The builder is
    // bypassed because it adds the leading byte itself.
    r.bytes[2] = c.storedLength;
    ScrambleNpcRecord(r);
    std::vector<uint8_t> file(kNpcRecordSize, 0);
    file.insert(file.end(), r.bytes.begin(), r.bytes.end());
    LoadNpcTableFrom({Npc3({}), file});
    ASSERT_EQ(NpcCount, 1);
    EXPECT_EQ(NpcTable[1].Name(), c.loaded);
    EXPECT_EQ(NpcTable[1].bytes[2], c.loaded.size());
  }
}

TEST(NpcTable, AbsentIdAnswersTheEmptyRecord) {
  NpcRecord header = MakeNpc(999, "header");
  std::vector<uint8_t> file(header.bytes.begin(), header.bytes.end());
  NpcRecord r = MakeNpc(1);
  ScrambleNpcRecord(r);
  file.insert(file.end(), r.bytes.begin(), r.bytes.end());
  LoadNpcTableFrom({file, Npc4({})});
  EXPECT_EQ(FindNpcIndex(999), 0);
  EXPECT_EQ(FindNpcIndex(2), 0);
  EXPECT_EQ(NpcIdIndex[999], 0);
  EXPECT_EQ(NpcTable[0].bytes, NpcRecord{}.bytes);
}

TEST(NpcTable, FindByHalvingAndByScanning) {
  for (int n : {0, 1, 5, 13, 14, 15, 100, 1000}) {
    SCOPED_TRACE(n);
    std::vector<NpcRecord> npcs;
    // Ids are multiples of 3, so i * 3 + 1 falls in a gap or just past the last NPC: with 5 NPCs,
    // 15 is in slot 5 and 16 is absent.
    for (int i = 1; i <= n; ++i) npcs.push_back(MakeNpc(static_cast<uint16_t>(i * 3)));
    LoadNpcTableFrom({Npc3(npcs), Npc4({})});
    ASSERT_EQ(NpcCount, n);
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(FindNpcIndex(static_cast<uint16_t>(i * 3)), i);
      EXPECT_EQ(FindNpcIndex(static_cast<uint16_t>(i * 3 + 1)), 0);
    }
    EXPECT_EQ(FindNpcIndex(65535), 0);
  }
}

TEST(NpcTable, BadFilesGiveTheirMessagesAndLoadingGoesOn) {
  const auto good3 = Npc3({MakeNpc(10), MakeNpc(20)});
  const auto good4 = Npc4({MakeNpc(15)});
  auto truncated = good4;
  truncated.pop_back();
  struct Case {
    const char* what;
    NpcTableFiles files;
    std::vector<std::string> messages;
    std::vector<uint16_t> ids;
  };
  std::vector<Case> cases;
  std::vector<NpcRecord> fifty;
  std::vector<uint16_t> fiftyIds;
  for (uint16_t id = 100; id < 150; ++id) {
    fifty.push_back(MakeNpc(id));
    fiftyIds.push_back(id);
  }
  // This case has to stay first: it fills slots 1 to 50, and the shorter loads after it show that
  // leftovers are zeroed.
  cases.push_back({"fifty NPCs, cleared by the loads after", {Npc3(fifty), std::nullopt}, {"Npc4.Dat档不存在"}, fiftyIds});
  cases.push_back({"both missing", {std::nullopt, std::nullopt}, {"Npc3.Dat档不存在", "Npc4.Dat档不存在"}, {}});
  cases.push_back({"npc4 missing", {good3, std::nullopt}, {"Npc4.Dat档不存在"}, {10, 20}});
  // An empty file is present but lacks even the header, so it is a read error and not a missing
  // file. The second file is still merged, into an empty base.
  cases.push_back({"npc3 empty", {std::vector<uint8_t>{}, good4}, {"Npc3.Dat读档错误"}, {15}});
  cases.push_back({"npc4 truncated", {good3, truncated}, {"Npc4.Dat读档错误"}, {10, 20}});
  cases.push_back({"header only", {Npc3({}), Npc4({})}, {}, {}});
  cases.push_back({"npc3 over the table size",
                   {std::vector<uint8_t>((kNpcTableSize + 1) * kNpcRecordSize), good4},
                   {"Npc3.Dat读档错误"},
                   {15}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadNpcTableFrom(c.files), c.messages);
    EXPECT_EQ(TableIds(), c.ids);
    // Past the NPCs every record is zero, whatever the load before left there.
    for (size_t i = NpcCount + 1; i < kNpcTableSize; ++i) ASSERT_EQ(NpcTable[i].bytes, NpcRecord{}.bytes) << i;
  }
}

TEST(NpcTable, AFullTableDropsNewNpcsButStillReplaces) {
  std::vector<NpcRecord> npcs;
  // Even ids 2 to 20000 fill the table. Ids 3 and 60000 then find no room and share one message,
  // while 4 exists and is replaced in slot 2. Had 3 been inserted, 20000 would have lost its place
  // in slot 10000.
  for (int i = 1; i <= 10000; ++i) npcs.push_back(MakeNpc(static_cast<uint16_t>(i * 2)));
  const auto messages =
      LoadNpcTableFrom({Npc3(npcs), Npc4({MakeNpc(3), MakeNpc(4, "替"), MakeNpc(60000)})});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Npc4.Dat"), std::string::npos);
  EXPECT_EQ(NpcCount, 10000);
  EXPECT_EQ(FindNpcIndex(3), 0);
  EXPECT_EQ(NpcTable[2].Name(), "替");
  EXPECT_EQ(NpcTable[10000].Id(), 20000);
}

// DataDir and the current directory belong to the whole process, so both are saved and put back;
// otherwise later tests would look for files in these temporary folders.
class NpcFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataDir_ = DataDir;
    savedCwd_ = std::filesystem::current_path();
    DataDir = data_.path().string() + "/";
    std::filesystem::current_path(cwd_.path());
  }
  void TearDown() override {
    std::filesystem::current_path(savedCwd_);
    DataDir = savedDataDir_;
  }
  TempDir data_;
  TempDir cwd_;
  std::string savedDataDir_;
  std::filesystem::path savedCwd_;
};

TEST_F(NpcFilesTest, ReadsTheDataFolderThenTheCurrentFolder) {
  // The search falls back file by file: npc3 comes from the data folder and hides NPC 2, while
  // npc4 is absent there and comes from the current folder.
  databuilder::WriteItemTableFile(data_.path(), "dat\\npc3.dat", Npc3({MakeNpc(1)}));
  databuilder::WriteItemTableFile(cwd_.path(), "Npc3.Dat", Npc3({MakeNpc(2)}));
  databuilder::WriteItemTableFile(cwd_.path(), "Npc4.Dat", Npc4({MakeNpc(3)}));
  EXPECT_TRUE(LoadNpcTable().empty());
  EXPECT_EQ(TableIds(), (std::vector<uint16_t>{1, 3}));

  std::filesystem::remove_all(data_.path() / "dat");
  EXPECT_TRUE(LoadNpcTable().empty());
  EXPECT_EQ(TableIds(), (std::vector<uint16_t>{2, 3}));

  std::filesystem::remove(cwd_.path() / "Npc4.Dat");
  EXPECT_EQ(LoadNpcTable(), (std::vector<std::string>{"Npc4.Dat档不存在"}));
}

TEST_F(NpcFilesTest, EmptyTablesFromTheDataBuilderLoadCleanly) {
  databuilder::WriteEmptyItemTables(data_.path());
  EXPECT_TRUE(LoadNpcTable().empty());
  EXPECT_EQ(NpcCount, 0);
  LoadItemTable();
  EXPECT_EQ(ItemCount, 3);
  EXPECT_EQ(SuitStoneCount, 0);
}

}  // namespace
