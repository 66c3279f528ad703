#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../world/scene_fixture.h"
#include "chars/gk_huntermanager.h"
#include "net/protocol_profile.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"

namespace {

std::string Le32(uint32_t v) { return Tgk_MsgSender::IntToBytes(v); }

// ---- walking ----------------------------------------------------------------

TEST_F(SceneTest, TwoWalksThreeHundredMillisecondsApartSendTheSecondPastSixHundred) {
  Own().SetPosition(10, 10);
  stage.RequestWalk(20, 20);
  ASSERT_EQ(DrainTypes(), (std::vector<int>{6}));
  Frame(300);
  stage.RequestWalk(30, 40);
  EXPECT_TRUE(Drain().empty());
  Own().SetPosition(15, 16);  // walking on meanwhile
  Frame(280);                 // 580 ms
  Frame(20);                  // 600 ms: not more than 600 yet
  EXPECT_TRUE(Drain().empty());
  Frame(20);  // 620 ms
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  // From the character's cell at that moment to the waiting target.
  EXPECT_EQ(sent[0].substr(0, 9), "\x06" + Tgk_MsgSender::WordToBytes(15) + Tgk_MsgSender::WordToBytes(16) +
                                      Tgk_MsgSender::WordToBytes(30) + Tgk_MsgSender::WordToBytes(40));
  EXPECT_FALSE(stage.WalkPending);
  EXPECT_EQ(stage.PendingWalkX, -1);
}

TEST_F(SceneTest, WalkCellsOutsideSixteenBitsAreRefused) {
  const struct {
    int32_t x, y;
  } cases[] = {{-1, 0}, {0, -1}, {65536, 0}, {0, 65536}};
  for (const auto& c : cases) EXPECT_THROW(stage.RequestWalk(c.x, c.y), RangeError);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SceneTest, ClearedWalkIsNotSentLater) {
  stage.RequestWalk(20, 20);
  Frame(100);
  stage.RequestWalk(30, 30);
  stage.ClearPendingWalk();
  Drain();
  Frame(1000);
  EXPECT_TRUE(Drain().empty());
}

// ---- chat -------------------------------------------------------------------

TEST_F(SceneTest, ChatRequestsCarryChannelLinksAndText) {
  bar.ChatLinks = {std::string("\x01\x02\x03\x04\x05", 5)};
  const std::string links = std::string("\x01\x01\x02\x03\x04\x05", 6);
  const struct {
    std::function<void()> say;
    std::string expected;
  } cases[] = {
      {[&] { stage.SayToWorld("hi"); }, std::string("\x02\x01", 2) + links + "hi"},
      {[&] { stage.SayToImmortals("hi"); }, std::string("\x02\x02", 2) + links + "hi"},
      {[&] { stage.SayToSect("hi"); }, std::string("\x02\x04", 2) + links + "hi"},
      {[&] { stage.SayToOrg("hi"); }, std::string("\x02\x05", 2) + links + "hi"},
      {[&] { stage.SayToParty("hi"); }, std::string("\x02\x06", 2) + links + "hi"},
      {[&] { stage.SayLoveWords("hi"); }, std::string("\x02\x0b", 2) + links + "hi"},
      {[&] { stage.SayWish("hi"); }, std::string("\x02\x0d", 2) + links + "hi"},
      {[&] { stage.SayToPlayer(0x01020304, "hi"); }, "\x03" + Le32(0x01020304) + links + "hi"},
      {[&] { stage.SayToNearby({7, 9}, "hi"); }, std::string("\x04\x02", 2) + Le32(7) + Le32(9) + links + "hi"},
      {[&] { stage.SayToService("hi"); }, std::string("\xC7\x04", 2) + "hi"},
  };
  for (const auto& c : cases) {
    c.say();
    EXPECT_EQ(Drain(), std::vector<std::string>{c.expected});
  }
  EXPECT_THROW(stage.SayToNearby(std::vector<int32_t>(256, 1), "x"), RangeError);
  EXPECT_TRUE(Drain().empty());
}

// ---- names ------------------------------------------------------------------

TEST(NameTest, AllowedAndRefusedCharacters) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"abc", true},
      {"a b", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
      {"\x01\x02\x1f", true},
      {"a>b", true},
      {"a!b", false},
      {"a{", false},
      {"\xA4\x40", true},       // a Big5 character
      {"\xA4", false},          // ends inside a double-byte character
      {"\x81\x40", false},      // not a Big5 character
      {"\xA1\x40", false},      // lead 0xA1 with a second byte from 0x1E
      {"\xC8\x40", false},
      {"\xC7\xA0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Tgk_StageCtrl::IsValidNameText(c.text), c.valid) << c.text;
}

// ---- data-file sums ------------------------------------------------------------

TEST(DataFileSums, SumRulesByKind) {
  const std::string bytes("\x10\x81\xff\x00\x7e", 5);
  EXPECT_EQ(Tgk_StageCtrl::DataSum(0, bytes), 0x10u + 0x01 + 0x7f + 0 + 0x7e);
  for (uint8_t kind : {3, 4, 255}) EXPECT_EQ(Tgk_StageCtrl::DataSum(kind, bytes), 0u);
  // Positions restart in every block, so two equal blocks sum to twice one.
  const std::string block(protocol_profile::DataSumBlockSize, '\x04');
  EXPECT_EQ(Tgk_StageCtrl::DataSum(1, block + block), 2 * Tgk_StageCtrl::DataSum(1, block));
  EXPECT_EQ(Tgk_StageCtrl::DataSum(2, ""), 0u);
}

TEST_F(SceneTest, DataSumsRequestRepliesWithSeventeenSumsInFileOrder) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  const char* files[] = {"pic/EvtMrg2.Mrg", "pic/NpcMrg2.Mrg", "Dat/NPc3.Dat",    "Dat/Item3.Dat",
                         "Dat/Cmpnent.Dat", "FightDat/RandomTab.Dat", "rol/beh.mrg", "rol/Lim.mrg",
                         "rol/Rol.mrg",     "rol/Sce.mrg",     "rol/Tlk.mrg",     "Dat/NPc4.Dat",
                         "Dat/Item4.Dat",   "pic/EvtMrg3.Mrg", "pic/NpcMrg3.Mrg", "Dat/Effect.dat",
                         "Dat/PlugIn_MoveMap.dat"};
  int n = 0;
  for (const char* f : files) {
    const auto p = dir.path() / f;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(static_cast<size_t>(++n), '\x01');
  }
  stage.DispatchMessage(142, std::string(1, '\0'));
  auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 2u + 68);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x74\x00", 2));
  for (uint32_t i = 0; i < 17; ++i) EXPECT_EQ(sent[0].substr(2 + 4 * i, 4), Le32(i + 1)) << i;
  // A missing file counts as 0 (and is logged); the answer still goes out.
  std::filesystem::remove(dir.path() / "rol/Tlk.mrg");
  stage.HandleDataFileSumsRequest(std::string(1, '\0'));
  sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(2 + 4 * 10, 4), Le32(0));
  DataDir = saved;
}

// ---- clock, period counter, referrer, event answer -------------------------------

TEST_F(SceneTest, PeriodCounterSendsWholePeriods) {
  stage.DispatchMessage(137, "\x02");
  EXPECT_EQ(Drain(), std::vector<std::string>{"\x1a" + Le32(0)});
  stage.DispatchMessage(137, "\x01" + Le32(10));
  FrameNow += 12500;
  stage.CountPlayPeriods();
  stage.DispatchMessage(137, "\x02");
  EXPECT_EQ(Drain(), std::vector<std::string>{"\x1a" + Le32(12)});
  stage.DispatchMessage(137, "\x03");
  EXPECT_TRUE(Drain().empty());
  EXPECT_THROW(stage.DispatchMessage(137, "\x01\x01"), RangeError);
}

TEST_F(SceneTest, ReferrerPromptKeepsTheNewestValue) {
  stage.DispatchMessage(148, Le32(5) + std::string(1, '\0'));
  EXPECT_EQ(stage.ReferrerValue, 5);
  EXPECT_FALSE(stage.ReferrerPromptShown);
  stage.DispatchMessage(148, Le32(9) + "\x01");
  EXPECT_TRUE(stage.ReferrerPromptShown);
  const struct {
    bool ok;
    std::string text;
    std::string account;
    bool sent;
    uint32_t id;
    bool shownAfter;
  } cases[] = {
      {true, "1234", "", true, 1234, false},   {true, "AB1234", "", true, 1234, false},
      {true, "0", "", false, 0, true},         {true, "12x", "", false, 0, true},
      {false, "", "5678", true, 5678, false},
  };
  for (const auto& c : cases) {
    stage.KeptAccount = c.account;
    stage.AnswerReferrerPrompt(c.ok, c.text);
    const auto sent = Drain();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.text;
    if (c.sent) EXPECT_EQ(sent[0].substr(0, 5), "\x79" + Le32(c.id));
    EXPECT_EQ(stage.ReferrerPromptShown, c.shownAfter) << c.text;
  }
  stage.KeptAccount = "abc";
  EXPECT_THROW(stage.AnswerReferrerPrompt(false, ""), RangeError);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SceneTest, EventAnswerAndOnlineTime) {
  const struct {
    uint8_t answer;
    int32_t result;
  } cases[] = {{0, -1}, {4, -1}, {1, 1}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    GameScene->LastServerAnswer = -1;
    stage.DispatchMessage(129, std::string(1, static_cast<char>(c.answer)));
    EXPECT_EQ(GameScene->LastServerAnswer, c.result) << int(c.answer);
  }
  stage.DispatchMessage(51, Le32(123456) + Le32(96));
  EXPECT_EQ(GameScene->ClockBase, 123456u);
  EXPECT_EQ(stage.OnlineTime, 96);
  EXPECT_EQ(CreatureList->ResetTick, FrameNow);
  EXPECT_THROW(stage.DispatchMessage(51, Le32(1)), RangeError);
}

}  // namespace
