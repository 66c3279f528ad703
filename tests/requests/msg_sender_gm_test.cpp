// Game-master requests: the four command layouts and what they remember, the
// inspections, the headquarters scene and the jail log.
#include <fstream>
#include <sstream>

#include "battle/bx.h"
#include "msg_sender_fixture.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "ui/gk_menuhandler.h"
#include "windows/vrn_gmform.h"
#include "world/gk_scenectrl.h"

namespace {

// Checks game-master requests by the bytes they queue and by the state they leave in the menu
// handler, the battle screen and the scene. The fixture adds these objects to the base sender and
// points the program folder at a temporary directory, so the server table and the jail log are
// real files there. A jail request brings the parts together: it queues its message, and if the
// own character's id is listed it looks up the link's address in the server table and appends a
// line to the log.
class MsgSenderGmTest : public MsgSenderTest {
 protected:
  MsgSenderGmTest() {
    GameMenuHandler = &menu;
    GmPanel = &panel;
    BattleScreen = &screen;
    GameScene = &scene;
    savedDir = ProgramDir;
    ProgramDir = dir.path().string() + "/";
  }
  // This body runs before the members are destroyed, so the globals are cleared while their
  // objects still exist. The sender belongs to the base class and outlives them.
  ~MsgSenderGmTest() override {
    GameMenuHandler = nullptr;
    GmPanel = nullptr;
    BattleScreen = nullptr;
    GameScene = nullptr;
    ProgramDir = savedDir;
  }
  // Binary mode keeps the \r\n endings for exact comparison. A missing file also reads as an empty
  // string, so tests check existence separately.
  std::string ReadLog() {
    std::ifstream in(dir.path() / sender->JailLogFileName, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Replaces the whole table. The temporary stream closes at the end of the statement, so the
  // content is written before the next call reads it.
  void WriteServers(const std::string& content) {
    std::ofstream(dir.path() / "SERVER.INI", std::ios::binary) << content;
  }

  Tgk_MenuHandler menu;
  VRN_GMForm panel;
  TBX screen;
  Tgk_SceneCtrl scene;
  TempDir dir;
  std::string savedDir;
};

}  // namespace

TEST_F(MsgSenderGmTest, CommandLayoutsAndWhatTheyRemember) {
  ASSERT_TRUE(sender->SendGmCommand(1000, 3));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(115) + I(1000) + Bt(3)});
  // Kind 8 takes its text from the panel, not from an argument.
  panel.CommandText = "abc";
  ASSERT_TRUE(sender->SendGmCommand(1000, 8));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(115) + I(1000) + Bt(8) + "abc"});
  EXPECT_EQ(menu.GmText, "abc");
  EXPECT_EQ(menu.GmCommand, 8);

  ASSERT_TRUE(sender->SendGmCommandText(7, 13, "xy"));
  EXPECT_EQ(Drain()[0], Bt(115) + I(7) + Bt(13) + "xy");
  ASSERT_TRUE(sender->SendGmCommandValue(7, 10, 65535));
  // The value form ends in a 1 that the caller does not pass; the Ext form below ends in the
  // caller's own byte.
  EXPECT_EQ(Drain()[0], Bt(115) + I(7) + Bt(10) + W(65535) + Bt(1));
  EXPECT_EQ(menu.GmValue, 65535);
  ASSERT_TRUE(sender->SendGmCommandExt(8, 12, 300, 4));
  EXPECT_EQ(Drain()[0], Bt(115) + I(8) + Bt(12) + W(300) + Bt(4));
  EXPECT_EQ(menu.GmTarget, 8);
  EXPECT_EQ(menu.GmByte, 4);
  EXPECT_EQ(menu.GmText, "xy");  // kept from the text command

  EXPECT_THROW(sender->SendGmCommandValue(7, 10, 65536), RangeError);
  EXPECT_THROW(sender->SendGmCommandExt(7, 12, -1, 0), RangeError);
  EXPECT_THROW(sender->SendGmCommand(-1, 3), RangeError);
  EXPECT_EQ(QueuedCount(), 0u);
  // The refused calls used targets 7 and -1, so 8 shows that nothing is remembered until the
  // arguments pass.
  EXPECT_EQ(menu.GmTarget, 8);
}

TEST_F(MsgSenderGmTest, Inspections) {
  // Starts from a nonzero value so that a cleared slot can be told from an untouched one.
  screen.GmAnswerSlots.fill(9);
  struct Case {
    // Kinds 0 and 1 leave the value out, kind 2 sends four bytes, and kind 3 keeps the low two
    // bytes, turning 0x10203 into 0x0203 without a refusal.
    uint8_t kind;
    int64_t value;
    std::string expected;
  } cases[] = {{0, 5, Bt(150) + Bt(0)},
               {1, 5, Bt(150) + Bt(1)},
               {2, 4321, Bt(150) + Bt(2) + I(4321)},
               {3, 0x10203, Bt(150) + Bt(3) + W(0x0203)}};
  for (const Case& c : cases) {
    ASSERT_TRUE(sender->SendGmInspect(c.kind, c.value));
    EXPECT_EQ(Drain()[0], c.expected);
    EXPECT_EQ(screen.GmAnswerSlots[c.kind], 0);
  }
  EXPECT_THROW(sender->SendGmInspect(4, 0), RangeError);
  EXPECT_EQ(screen.GmAnswerSlots[4], 0);  // cleared before the refusal
  EXPECT_EQ(screen.GmAnswerSlots[5], 9);
  EXPECT_THROW(sender->SendGmInspect(200, 0), RangeError);
  EXPECT_EQ(QueuedCount(), 0u);
}

// Scenes 9700 and 9600 are both replaced by 9602, and seconds of 0 or -5 by 300, in the menu as
// well as in the message. 70000 stays whole in the menu but goes out as its low 16 bits, 4464.
TEST_F(MsgSenderGmTest, HeadquartersScene) {
  struct Case {
    int32_t scene, seconds;
    std::string expected;
    int32_t keptScene, keptSeconds;
  } cases[] = {
      {9700, 0, Bt(149) + Bt(2) + Bt(0x2C) + Bt(0x01), 9602, 300},
      {9613, 70000, Bt(149) + Bt(3) + W(70000 % 65536), 9613, 70000},
      {9600, -5, Bt(149) + Bt(2) + W(300), 9602, 300},
  };
  for (const Case& c : cases) {
    // Reset for each case, so the final check proves that this very call set the flag.
    scene.HqSceneFlag = 0;
    menu.HqScene = c.scene;
    menu.HqSeconds = c.seconds;
    ASSERT_TRUE(sender->SendHqScene());
    EXPECT_EQ(Drain()[0], c.expected);
    EXPECT_EQ(menu.HqScene, c.keptScene);
    EXPECT_EQ(menu.HqSeconds, c.keptSeconds);
    EXPECT_EQ(scene.HqSceneFlag, 1);
  }
}

TEST_F(MsgSenderGmTest, ServerNameIsMatchedOnTheWholeAddress) {
  struct Case {
    const char* name;
    std::string lines;
    std::string expected;
  } cases[] = {
      {"name, separator, address", "Alpha*10.0.0.1*x\n", "Alpha"},
      {"a longer address does not match", "Beta*10.0.0.12\nGamma*10.0.0.1\n", "Gamma"},
      {"a line beginning with the address", "10.0.0.1*Delta\n", ""},
      {"no line", "Eps*10.0.0.2\n", ""},
      {"the first matching line wins", "One*10.0.0.1\nTwo*10.0.0.1\n", "One"},
  };
  for (const Case& c : cases) {
    WriteServers(c.lines);
    // The lookup uses the loaded table, so it must be read again after each rewrite.
    sender->ReadServerNames();
    EXPECT_EQ(sender->ServerNameFor("10.0.0.1"), c.expected) << c.name;
  }
}

TEST_F(MsgSenderGmTest, JailLogOnlyForListedIds) {
  link.NormalSocket->Address = "10.0.0.1";
  WriteServers("Alpha*10.0.0.1\r\n");
  sender->JailLogIds = {77, 88};
  // 99 is not in the list: the request still goes out, but no log file may appear.
  roster.OwnCharacter().Id = 99;
  ASSERT_TRUE(sender->SendGmJail(4321, 6, 3));
  EXPECT_EQ(Drain()[0], Bt(115) + I(4321) + Bt(6) + Bt(3));
  EXPECT_EQ(menu.GmValue, 3);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / sender->JailLogFileName));

  roster.OwnCharacter().Id = 88;
  ASSERT_TRUE(sender->SendGmJail(4321, 6, 3));
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_EQ(ReadLog(), std::string("Alpha   ID:4321    被关时间:2024-05-06 13:05:09    天数: 3天\r\n"));

  // No ReadServerNames call is needed here, since SendGmJail reads the table itself.
  WriteServers("10.0.0.1*Alpha\r\n");
  ASSERT_TRUE(sender->SendGmJail(5, 6, 1));
  const std::string log = ReadLog();
  // The second line starts after the first \r\n, which shows that the log is appended to. With an
  // empty name the three separator spaces remain, so 3 + 4 + 4 gives the 11 characters compared.
  EXPECT_EQ(log.substr(log.find("\r\n") + 2, 11), "   ID:5    ");

  // The setting names a file in the program folder, never a path.
  sender->JailLogFileName = "../elsewhere/jail.txt";
  ASSERT_TRUE(sender->SendGmJail(5, 6, 1));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "jail.txt"));
}

// No server table is written here, so the lookup throws after the message is already in the queue.
// A caller that catches FileError must not take it to mean that nothing was sent.
TEST_F(MsgSenderGmTest, JailLogWithoutServerTableFailsAfterQueueing) {
  sender->JailLogIds = {88};
  roster.OwnCharacter().Id = 88;
  EXPECT_THROW(sender->SendGmJail(1, 6, 1), FileError);
  EXPECT_EQ(QueuedCount(), 1u);
  // The log was made before the server table was read; the line is lost.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / sender->JailLogFileName));
  EXPECT_EQ(ReadLog(), "");
}
