// The battle protocol's support routines: the status bits of the join
// messages, the map statuses a fighter follows, and the game master's
// battle log.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle_fixture.h"
#include "support/temp_dir.h"

namespace {

TEST(BattleStatusBits, EachIndexTestsItsBitAndPairsShareOne) {
  // Entry i is the bit that status index i tests, and 0 marks an index without one. Indices 21 to
  // 27 reuse the bits 1 to 64 of earlier entries; 5 and 21, for example, both test bit 1.
  const int bitOf[28] = {0,    16,   128,  512,  8,     1,  256, 4,  32, 2,  1024, 2048, 4096, 8192,
                         32768, 0,    16384, 0,  0,     0,  0,   1,  2,  4,  8,    16,   32,   64};
  for (int index = 0; index < 28; ++index) {
    SCOPED_TRACE(index);
    const int bit = bitOf[index];
    EXPECT_EQ(StatusKindBit(index, 0xFFFF), bit != 0);
    if (bit == 0) continue;
    EXPECT_TRUE(StatusKindBit(index, static_cast<uint16_t>(bit)));
    // The XOR leaves every bit set except the tested one, so an index that looked at a second bit
    // would be caught here.
    EXPECT_FALSE(StatusKindBit(index, static_cast<uint16_t>(0xFFFF ^ bit)));
  }
  for (int index : {-1, 28, 1000}) EXPECT_FALSE(StatusKindBit(index, 0xFFFF));
}

class BattleProtocolTest : public BattleTest {};

TEST_F(BattleProtocolTest, MapStatusesZeroAndOneAreCopiedOthersLeaveTheValue) {
  TBX_Fight& f = Start(3);
  Human& p = Person(4, 5000, 1);
  // 7 is a marker: where it survives, the refresh did not write.
  for (int i = 0; i < 28; ++i) p.StatusValues[i] = 7;
  RefreshFighterStatusFromMap(4);  // no map character with that id
  EXPECT_EQ(p.StatusValues[21], 7);
  Tgk_Man* man = roster.GetByIndex(roster.AddMan(5000));
  ASSERT_NE(man, nullptr);
  // Effect i goes to status value 21 + i. Only 0 and 1 are copied, so the 2 and the 255 leave the
  // marker at 23 and 26.
  man->StatusEffects = {0, 1, 2, 0, 1, 255, 1};
  RefreshFighterStatusFromMap(4);
  const int16_t want[7] = {0, 1, 7, 0, 1, 7, 1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p.StatusValues[21 + i], want[i]) << "status " << 21 + i;
  EXPECT_EQ(p.StatusValues[20], 7);
  // 250 lies just past the last person slot and is answered with an exception, unlike a person
  // without a map character, who is simply skipped.
  EXPECT_THROW(RefreshFighterStatusFromMap(250), RangeError);
  (void)f;
}

TEST_F(BattleProtocolTest, TheOwnCellReportNeedsAFight) {
  EXPECT_FALSE(StandReportAllowed());
  Start(3);
  EXPECT_TRUE(StandReportAllowed());
}

class BattleDebugLogTest : public BattleTest {
 protected:
  BattleDebugLogTest() : savedCwd(std::filesystem::current_path()), savedGm(GameMasterMode) {
    // The log is looked for under a bare file name in the working directory, so that directory is
    // moved into the temp directory. The destructor body moves it back before the dir member is
    // destroyed.
    std::filesystem::current_path(dir.path());
    std::copy(std::begin(DebugLogIds), std::end(DebugLogIds), std::begin(savedIds));
  }
  ~BattleDebugLogTest() override {
    std::filesystem::current_path(savedCwd);
    GameMasterMode = savedGm;
    std::copy(std::begin(savedIds), std::end(savedIds), std::begin(DebugLogIds));
  }
  std::string File() const {
    std::ifstream in(dir.path() / "ab198.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  TempDir dir;
  std::filesystem::path savedCwd;
  uint8_t savedGm;
  int32_t savedIds[3]{};
};

TEST_F(BattleDebugLogTest, OnlyAListedServerGrantedGameMasterWritesTimedLines) {
  struct Gate {
    const char* name;
    uint8_t gm;
    int32_t listed;
  };
  // Each row fails one condition while the other holds or nearly holds, so no single condition is
  // enough to open the log.
  const Gate closed[] = {{"no id is listed by default", 1, 0},
                         {"a listed id without game-master mode", 0, kOwnId},
                         {"game-master mode for another id", 1, kOwnId + 1}};
  for (const Gate& g : closed) {
    SCOPED_TRACE(g.name);
    GameMasterMode = g.gm;
    DebugLogIds[0] = DebugLogIds[1] = DebugLogIds[2] = 0;
    DebugLogIds[1] = g.listed;
    AppendBattleDebugLine("npc:1");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ab198.txt"));
  }
  GameMasterMode = 1;
  // The id now stands in the third place while the second still holds a foreign id: a match in one
  // place is enough.
  DebugLogIds[2] = kOwnId;
  clock.SetLocal({2024, 5, 6, 9, 5, 3});
  AppendBattleDebugLine("100200300 55");
  clock.SetLocal({2024, 5, 6, 23, 59, 59});
  AppendBattleDebugLine("npc:100200300  4  5");
  // The file is read in binary so that the CR LF line ends stay visible. Hours, minutes and
  // seconds are padded to two digits (9:5:3 becomes 09:05:03), and the second call appends.
  EXPECT_EQ(File(), "100200300 55 09:05:03\r\nnpc:100200300  4  5 23:59:59\r\n");
}

}  // namespace
