/*
 * Feeds message 5, a character id followed by a reason byte and sometimes more data, to the stage
 * machine. The id of another character only removes that character from the rosters, while the
 * player's own id turns the reason into a closing text and ends the client. Automatic relogin
 * silences that text for unlisted reasons. Malformed data raises RangeError.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "world_message_fixture.h"

namespace {

using KickTest = WorldMessageTest;

std::string Kick(int32_t id, int reason, const std::string& more = {}) {
  return Le32(static_cast<uint32_t>(id)) + std::string(1, static_cast<char>(reason)) + more;
}

TEST_F(KickTest, AnotherCharacterLeavesBothRostersAndTheClientGoesOn) {
  AddOther(5, "five");
  Send(5, Kick(5, 2));
  EXPECT_EQ(Man(5), nullptr);
  EXPECT_EQ(Player(5), nullptr);
  EXPECT_FALSE(stage.ClientClosed);
  EXPECT_EQ(stage.EndingOnMessage, 0);
  Send(5, Kick(0, 2));
  EXPECT_FALSE(stage.ClientClosed);
}

TEST_F(KickTest, OwnKickShowsTheReasonAndEndsTheClient) {
  const struct {
    int reason;
    std::string more, message;
  } cases[] = {
      {2, "", "游戏版本不对，请更新最新游戏"},
      {4, "", "密码错误，游戏即将结束"},
      {5, W(30), "帐号被锁，请等待约30分钟再执行游戏"},
      {10, "", "帐号已有人使用，游戏即将结束"},
      {214, "", "在安全区停留过久,请重新进入"},
      {215, "", "离开竞技场"},
      {99, "", "server connected broken. type: 99"},
  };
  for (const auto& c : cases) {
    // One stage serves all cases, so the results of the case before must be cleared or they would
    // satisfy the checks.
    stage.ClientClosed = false;
    stage.EndingOnMessage = 0;
    stage.LastFailureMessage.clear();
    Send(5, Kick(77, c.reason, c.more));
    EXPECT_EQ(stage.LastFailureMessage, c.message) << c.reason;
    EXPECT_TRUE(stage.ClientClosed) << c.reason;
    EXPECT_EQ(stage.EndingOnMessage, 1) << c.reason;
  }
}

class ReloginStage : public Tgk_StageCtrl {
 public:
  bool CanAutoRelogin() override { return true; }
};

TEST_F(KickTest, UnlistedReasonWithAutomaticReloginClosesQuietly) {
  ReloginStage quiet;
  quiet.OwnId = 77;
  settings.SpecialOptions[Tgk_GameSet::AutoResumeOption] = 1;
  quiet.DispatchMessage(5, Kick(77, 99));
  EXPECT_TRUE(quiet.ClientClosed);
  EXPECT_EQ(quiet.QuietClosed, 1);
  EXPECT_EQ(quiet.LastFailureMessage, "");
  // A listed reason still shows its message.
  ReloginStage told;
  told.OwnId = 77;
  told.DispatchMessage(5, Kick(77, 4));
  EXPECT_EQ(told.LastFailureMessage, "密码错误，游戏即将结束");
}

TEST_F(KickTest, NegativeOrCutIdsEndTheHandling) {
  AddOther(5, "five");
  EXPECT_THROW(Send(5, Kick(-5, 2)), RangeError);
  // The reason byte is missing here. Character 5 must survive, so nothing may be removed before
  // the whole head is read.
  EXPECT_THROW(Send(5, Le32(5)), RangeError);
  EXPECT_NE(Man(5), nullptr);
}

}  // namespace
