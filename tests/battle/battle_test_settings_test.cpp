// The battle test settings file: what each key gives, what a bad file or
// value leaves, the game master's reload key and the small ini writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_test_settings.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_input.h"
#include "battle/bx_panel.h"
#include "battle/bx_sender.h"
#include "battle_fixture.h"
#include "chars/gk_role.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Points DataDir at a temporary directory, so the loader reads the Setting.ini a test writes and
// not a real one. The values it fills are globals; they are reset on the way in and on the way out
// to keep tests independent of each other.
class BattleTestSettingsTest : public BattleTest {
 protected:
  BattleTestSettingsTest() : savedDir_(DataDir) {
    // The closing slash belongs to the value, which is used as a prefix for file names.
    DataDir = dir.path().string() + "/";
    Reset();
  }
  // Besides the directory and the loaded values, this empties the character lists and readout ids
  // that a test may have filled by hand, and turns the game-master mode off.
  ~BattleTestSettingsTest() override {
    DataDir = savedDir_;
    Reset();
    GameMasterMode = 0;
    BattleTestCharacterIds.clear();
    BattleStaffCharacterIds.clear();
    for (int32_t& id : DebugLogIds) id = 0;
    GridReadoutCharacter = StaffReadoutCharacter = 0;
  }
  static void Reset() {
    SpWugonOpen = 0;
    SpWugonTimeMs = 0;
    TestMoveId = 0;
    TestFlightDelay = 0;
  }
  void Write(const std::string& text) {
    std::filesystem::create_directories(dir.path() / "setting");
    // Binary mode keeps line ends and odd bytes exactly as the test gives them. The temporary
    // stream closes at the end of the statement, so the file is complete before the loader opens
    // it.
    std::ofstream(dir.path() / "setting" / "Setting.ini", std::ios::binary | std::ios::trunc) << text;
  }

  TempDir dir;

 private:
  std::string savedDir_;
};

TEST_F(BattleTestSettingsTest, EachKeyGivesItsValueAndBadValuesTheirDefault) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t open;
    uint32_t timeMs;
    int32_t moveId;
    int32_t delay;
  };
  // The time is given in seconds and kept in milliseconds: 30 becomes 30000, while 5000000 would
  // need 5,000,000,000 and overflow 32 bits. The switch keeps its low byte, so 256 reads as 0 and
  // 257 as 1. A delay outside 0 to 255 becomes -1, but a missing or unreadable one becomes 0. The
  // row with the negative time also expects the switch at 0 although the file says 1.
  const Case cases[] = {
      {"all set", "[SpWugon]\r\nSp_Wugon_Open=1\r\nSp_Wugon_ProcessTime=30\r\n[KongFuId]\r\nTest_KongFuId=100111\r\n"
                  "[KongFuFSPLV]\r\nTest_KongFuFSPLV=12\r\n",
       1, 30000, 100111, 12},
      {"low byte of the switch", "[SpWugon]\nSp_Wugon_Open=256\nSp_Wugon_ProcessTime=5\n", 0, 5000, 0, 0},
      {"switch 257", "[SpWugon]\nSp_Wugon_Open=257\n", 1, 0, 0, 0},
      {"negative time ignored", "[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=-30\n", 0, 0, 0, 0},
      {"time too long ignored", "[SpWugon]\nSp_Wugon_ProcessTime=5000000\n", 0, 0, 0, 0},
      {"delay bounds", "[KongFuFSPLV]\nTest_KongFuFSPLV=255\n", 0, 0, 0, 255},
      {"delay zero", "[KongFuFSPLV]\nTest_KongFuFSPLV=0\n", 0, 0, 0, 0},
      {"delay above 255 ignored", "[KongFuFSPLV]\nTest_KongFuFSPLV=256\n", 0, 0, 0, -1},
      {"negative delay ignored", "[KongFuFSPLV]\nTest_KongFuFSPLV=-2\n", 0, 0, 0, -1},
      {"not numbers", "[SpWugon]\nSp_Wugon_Open=yes\nSp_Wugon_ProcessTime=3s\n[KongFuId]\nTest_KongFuId=x\n"
                      "[KongFuFSPLV]\nTest_KongFuFSPLV=\n",
       0, 0, 0, 0},
      {"empty file", "", 0, 0, 0, 0},
      {"binary junk", std::string("\0\xff[\x01]=\n\n=[", 11), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // 9 is the expected result of no row, so a value the loader failed to write would show.
    SpWugonOpen = 9;
    SpWugonTimeMs = 9;
    TestMoveId = 9;
    TestFlightDelay = 9;
    Write(c.text);
    EXPECT_EQ(LoadBattleTestSettings(), "") << c.name;
    EXPECT_EQ(SpWugonOpen, c.open) << c.name;
    EXPECT_EQ(SpWugonTimeMs, c.timeMs) << c.name;
    EXPECT_EQ(TestMoveId, c.moveId) << c.name;
    EXPECT_EQ(TestFlightDelay, c.delay) << c.name;
  }
}

TEST_F(BattleTestSettingsTest, AMissingOrOversizedFileKeepsTheValuesRead) {
  Write("[KongFuId]\nTest_KongFuId=7\n");
  LoadBattleTestSettings();
  std::filesystem::remove(dir.path() / "setting" / "Setting.ini");
  EXPECT_EQ(LoadBattleTestSettings(), "missing");
  EXPECT_EQ(TestMoveId, 7);
  // The filler alone is as long as the limit, so the key in front of it pushes the file over. Its
  // 8 must not be taken even though it comes first.
  Write("[KongFuId]\nTest_KongFuId=8\n" + std::string(kBattleTestSettingsMaxBytes, ';'));
  EXPECT_EQ(LoadBattleTestSettings(), "too large");
  EXPECT_EQ(TestMoveId, 7);
  // The file has to go before a directory can take its name.
  std::filesystem::remove(dir.path() / "setting" / "Setting.ini");
  std::filesystem::create_directories(dir.path() / "setting" / "Setting.ini");
  EXPECT_EQ(LoadBattleTestSettings(), "not a file");
  EXPECT_EQ(TestMoveId, 7);
}

// The loaded delay takes the place of SpeedFactor unless it is -1: 40 passes as it is, 200 is cut
// to 85, 300 is stored as -1 and falls back to the factor 10, and a missing key counts as 0.
TEST_F(BattleTestSettingsTest, TheFlightDelayReachesTheMoveFlights) {
  VRN_KFManager kf;
  VRN_KFManager* saved = KFData;
  KFData = &kf;
  kf.SpeedFactor = 10;
  Write("[KongFuFSPLV]\nTest_KongFuFSPLV=40\n");
  LoadBattleTestSettings();
  EXPECT_EQ(kf.EffectiveSpeed(), 40);
  // What the flights can hold bounds what they take.
  Write("[KongFuFSPLV]\nTest_KongFuFSPLV=200\n");
  LoadBattleTestSettings();
  EXPECT_EQ(kf.EffectiveSpeed(), 85);
  // A value the flights cannot take leaves the fighter's own speed; without
  // the key the flights run without delay.
  Write("[KongFuFSPLV]\nTest_KongFuFSPLV=300\n");
  LoadBattleTestSettings();
  EXPECT_EQ(kf.EffectiveSpeed(), 10);
  Write("[KongFuFSPLV]\n");
  LoadBattleTestSettings();
  EXPECT_EQ(kf.EffectiveSpeed(), 0);
  // KFData must not keep pointing at the local manager after the test.
  KFData = saved;
}

TEST_F(BattleTestSettingsTest, OnlyAGameMasterInAFightReloadsByKey) {
  Write("[KongFuId]\nTest_KongFuId=5\n");
  struct Case {
    bool fight;
    uint8_t gm;
    int32_t stage;
    int32_t expected;
  };
  // The first row meets all three conditions and reloads the 5; each later row breaks exactly one
  // of them and leaves the 0 set before the key.
  const Case cases[] = {{true, 1, 3, 5}, {false, 1, 3, 0}, {true, 0, 3, 0}, {true, 1, 2, 0}};
  for (const Case& c : cases) {
    TestMoveId = 0;
    if (c.fight) Start(3);
    GameMasterMode = c.gm;
    stage.Stage = c.stage;
    ReloadBattleTestSettingsByKey();
    EXPECT_EQ(TestMoveId, c.expected) << c.fight << int(c.gm) << c.stage;
    // Without this the row that wants no fight would still find the one of an earlier row.
    delete CurrentFight;
    CurrentFight = nullptr;
  }
}

TEST_F(BattleTestSettingsTest, OnlyTheThreeSectionsOfTheFileCount) {
  // No section of the file makes a test or staff character: a game
  // master's own id is none by itself, and its GameMaster key adds no
  // special staff id.
  GameMasterMode = 1;
  Write("[TestCharacters]\r\nTest=4711, 12\r\nStaff=4711\r\nGameMaster=1,2,3,4\r\n"
        "Debug=7, 8\r\nGridReadout=4711\r\nStaffReadout=9\r\n[KongFuId]\r\nTest_KongFuId=3\r\n");
  EXPECT_EQ(LoadBattleTestSettings(), "");
  EXPECT_EQ(TestMoveId, 3);
  EXPECT_TRUE(BattleTestCharacterIds.empty());
  EXPECT_TRUE(BattleStaffCharacterIds.empty());
  EXPECT_EQ(DebugLogIds[0], 0);
  EXPECT_EQ(GridReadoutCharacter, 0);
  EXPECT_EQ(StaffReadoutCharacter, 0);
  EXPECT_FALSE(stage.IsGmSpecialKind(1));
  EXPECT_FALSE(IsBattleStaffCharacter(4711));
  EXPECT_FALSE(IsBattleTestCharacter(4711));
  EXPECT_FALSE(IsBattleTestCharacter(kOwnId));
  // A listed character still needs the server's game-master mode.
  BattleTestCharacterIds = {12};
  BattleStaffCharacterIds = {4711};
  struct Case {
    uint8_t gm;
    bool expected;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    GameMasterMode = c.gm;
    EXPECT_EQ(IsBattleTestCharacter(12), c.expected);
    EXPECT_EQ(IsBattleStaffCharacter(4711), c.expected);
    EXPECT_EQ(stage.IsGmSpecialKind(1051), c.expected);
    EXPECT_FALSE(IsBattleStaffCharacter(12));
    EXPECT_FALSE(stage.IsGmSpecialKind(5));
  }
}

TEST_F(BattleTestSettingsTest, TheTestMoveReplacesEveryPersonsMoveOnlyWhenSet) {
  std::vector<int32_t> played;
  AttackFlight saved = AttackFlights;
  AttackFlights.Play = [&](int32_t move, int32_t, int32_t, int32_t, int32_t, int32_t) {
    played.push_back(move);
    return false;
  };
  struct Case {
    int32_t testMove;
    int32_t moveAfter;
  };
  // Only a positive test move replaces the person's own: 0 and -5 leave 120101, 150203 takes its
  // place.
  for (const Case& c : {Case{0, 120101}, Case{-5, 120101}, Case{150203, 150203}}) {
    SCOPED_TRACE(c.testMove);
    TBX_Fight& f = Start(3);
    Human& other = Person(1, 5000, 2);
    other.MoveId = 120101;
    TestMoveId = c.testMove;
    PlayAttackAnimation(screen, f, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(other.MoveId, c.moveAfter);
    delete CurrentFight;
    CurrentFight = nullptr;
  }
  EXPECT_EQ(played.size(), 3u);
  AttackFlights = saved;
}

TEST_F(BattleTestSettingsTest, TheIntegerWriterNeverCreatesAFile) {
  const std::filesystem::path missing = dir.path() / "GameSetting.ini";
  // The first write meets no file and must leave it that way; the same call on an existing file
  // changes the 0 to 2. Reading with the default -1 tells a lost key from a stored value.
  WriteIniInteger(missing, "ChineseTranslate", "ChineseType", 2);
  EXPECT_FALSE(std::filesystem::exists(missing));
  std::ofstream(missing) << "[ChineseTranslate]\r\nChineseType=0\r\n";
  WriteIniInteger(missing, "ChineseTranslate", "ChineseType", 2);
  EXPECT_EQ(IniFile(missing).ReadInteger("ChineseTranslate", "ChineseType", -1), 2);
}

}  // namespace
