// What the start of a battle (message 209) ends on the own role's side: a
// command's target pick and, in a faction contest, the prepared arts of
// other factions.
#include "battle_fixture.h"

#include "chars/gk_player.h"
#include "ui/gk_cursor.h"
#include "windows/gk_commandform.h"

namespace {

class BattleStartOwnRoleTest : public BattleTest {
 protected:
  BattleStartOwnRoleTest() {
    GameCursor = &cursor;
    CommandBar = &command;
    // The faction is the own player's.
    role.Id = kOwnId;
    roster.AddMan(kOwnId);
    players.AddPlayer(kOwnId);
    PlayerRoster = &players;
  }
  ~BattleStartOwnRoleTest() override {
    PlayerRoster = nullptr;
    CommandBar = nullptr;
    GameCursor = nullptr;
  }
  static std::string StartOfKind(uint8_t kind) {
    std::string p = Tgk_MsgSender::WordToBytes(1) + Tgk_MsgSender::IntToBytes(300);
    p += std::string("\x01\x00\x00", 3);
    p += static_cast<char>(kind);
    p += std::string("\x00\x00", 2);
    p += Tgk_MsgSender::IntToBytes(1000) + Tgk_MsgSender::IntToBytes(5);
    p += Tgk_MsgSender::WordToBytes(0) + Tgk_MsgSender::WordToBytes(0);
    return p;
  }
  Tgk_Cursor cursor;
  Tgk_CommandForm command;
  Tgk_PlayerManager players;
};

TEST_F(BattleStartOwnRoleTest, ATargetPickEndsAndAFactionContestDropsForeignPreparedArts) {
  role.SetFactionId(15);
  // Only a faction contest (kind 10) gives the foreign arts up; any other
  // fight keeps them.
  for (const uint8_t kind : {uint8_t{3}, uint8_t{10}}) {
    SCOPED_TRACE(int(kind));
    role.PreparedArts[0] = 3831;  // an open art: dropped, and the scan ends
    role.PreparedArts[1] = 1050;
    role.PreparedArts[2] = 2514;
    cursor.TargetPicking = 1;
    cursor.SetMode(6);
    Drain();
    stage.DispatchMessage(209, StartOfKind(kind));
    const std::vector<std::string> sent = Drain();
    EXPECT_EQ(cursor.TargetPicking, 0);
    EXPECT_EQ(cursor.Mode, 0);
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\xA3\x0B", 2)), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), std::string("\x61\x00\x00\x00", 4)) != sent.end(), kind == 10);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& m) { return m[0] == '\x61'; }),
              kind == 10 ? 1 : 0);
    screen.EndBattle();
  }
}

TEST_F(BattleStartOwnRoleTest, NothingIsCalledOffWhenNothingIsPending) {
  role.SetFactionId(10);  // a faction whose arts stay
  role.PreparedArts[0] = 1050;
  Drain();
  stage.DispatchMessage(209, StartOfKind(10));
  for (const std::string& m : Drain()) {
    EXPECT_NE(m[0], '\x61');
    EXPECT_NE(m.substr(0, 2), std::string("\xA3\x0B", 2));
  }
}

}  // namespace
