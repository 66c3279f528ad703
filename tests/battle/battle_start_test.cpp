// Server message 209, the start of a battle.
#include "battle_fixture.h"

#include "features/pets/dov_newholy.h"
#include "windows/mir_mainwugon.h"
#include "world/overlays/b_weathermanager.h"
#include "world/overlays/qel_movingpics.h"

namespace {

// SeasonWeather and CreateWugonWindow are globals that outlive a single test, so the destructor
// clears them. Tests hand the built body either to DispatchMessage with the number 209 or straight
// to HandleBattleStart.
class BattleStartTest : public BattleTest {
 protected:
  ~BattleStartTest() override {
    delete SeasonWeather;
    SeasonWeather = nullptr;
    CreateWugonWindow = nullptr;
  }
  // Builds a body of 24 bytes: the start word at 0, the thinker at 6, the kind at 9, the number at
  // 12, the seed 12345 at 16, the event at 20 and a closing word at 22.
  static std::string Payload(uint8_t kind, int32_t number, uint8_t thinker = 1, uint16_t event = 0) {
    std::string p;
    p += Tgk_MsgSender::WordToBytes(0x0102);
    p += Tgk_MsgSender::IntToBytes(300);
    p += static_cast<char>(thinker);
    // The explicit length keeps both zero bytes; a plain literal would end at the first one.
    p += std::string("\x00\x00", 2);
    p += static_cast<char>(kind);
    p += std::string("\x00\x00", 2);
    p += Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(number));
    p += Tgk_MsgSender::IntToBytes(12345);
    p += Tgk_MsgSender::WordToBytes(event);
    p += Tgk_MsgSender::WordToBytes(0);
    return p;
  }
};

TEST_F(BattleStartTest, AShortStartChangesNothing) {
  role.PageBoyFlag = 1;
  role.BattleSpoils = 77;
  // 23 of the 24 bytes leave the closing word one byte short. The fields before it are complete,
  // so the untouched role and the missing fight show that none of them is applied before the
  // throw.
  EXPECT_THROW(stage.HandleBattleStart(Payload(3, 5609).substr(0, 23)), RangeError);
  EXPECT_EQ(role.PageBoyFlag, 1);
  EXPECT_EQ(role.BattleSpoils, 77);
  EXPECT_EQ(CurrentFight, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(BattleStartTest, StartsTheFightOnTheScreenAndTheScene) {
  role.PageBoyFlag = 1;
  HolyBeastWindow = new Tdov_NewHoly(0);  // the beast window goes with the battle
  stage.DispatchMessage(209, Payload(3, 5609));
  EXPECT_EQ(HolyBeastWindow, nullptr);
  ASSERT_NE(CurrentFight, nullptr);
  EXPECT_EQ(screen.StartWord, 0x0102);
  EXPECT_EQ(screen.BattleKind, 3);
  EXPECT_EQ(CurrentFight->BattleKind, 3);
  EXPECT_EQ(CurrentFight->BattleNumber, 5609);
  EXPECT_EQ(CurrentFight->FightSeed, 12345u);
  EXPECT_EQ(CurrentFight->PlayedMusic, "Fight3");
  EXPECT_EQ(scene.SceneKind, 2);
  EXPECT_EQ(screen.BattleStarted, 1);
  EXPECT_EQ(role.PageBoyFlag, 0);
  // The scene change after the battle ends it.
  scene.ResetBattleScreen();
  EXPECT_EQ(CurrentFight, nullptr);
}

TEST_F(BattleStartTest, BattleModeFlagByKindAndNumber) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint8_t flag;
  };
  // For kind 3 the flag covers the numbers 5609 to 5708, both ends included. Kinds 15, 5 and 19
  // set it with number 1 as well, while kind 4 leaves it 0 even with 5609.
  const Case cases[] = {{3, 5608, 0}, {3, 5609, 1}, {3, 5708, 1}, {3, 5709, 0}, {15, 1, 1}, {5, 1, 1}, {19, 1, 1}, {4, 5609, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number);
    stage.HandleBattleStart(Payload(c.kind, c.number));
    EXPECT_EQ(role.LockstepFlag, c.flag);
    screen.EndBattle();
  }
  // Number 5709 gave 0 in the table above, so a flag that stays 1 here can only come from the
  // lock.
  role.LockstepFlag = 1;
  role.LockstepLock = 1;
  stage.HandleBattleStart(Payload(3, 5709));
  EXPECT_EQ(role.LockstepFlag, 1) << "the lock keeps the flag";
}

TEST_F(BattleStartTest, WeatherOnTheBattleGroundsOnly) {
  // The grounds 5625 to 5640 get weather; 5624 and 5641 are the neighbours just outside. The
  // ground comes from RequestNumber, since the battle number is 7000 each time.
  for (int32_t ground : {5624, 5625, 5640, 5641}) {
    SCOPED_TRACE(ground);
    delete SeasonWeather;
    SeasonWeather = nullptr;
    screen.RequestNumber = ground;
    stage.HandleBattleStart(Payload(3, 7000));
    const bool weather = ground == 5625 || ground == 5640;
    ASSERT_EQ(SeasonWeather != nullptr, weather);
    if (weather) {
      EXPECT_EQ(SeasonWeather->Kind, 1);
      EXPECT_EQ(SeasonWeather->Amount, 3);
    }
    screen.EndBattle();
  }
}

TEST_F(BattleStartTest, TheFogBattleMakesItsFogAndTheEndFreesIt) {
  ASSERT_EQ(BattleFog, nullptr);
  stage.HandleBattleStart(Payload(14, 645601));
  EXPECT_EQ(BattleFog, nullptr);
  EXPECT_EQ(screen.FogShown, 0);
  screen.EndBattle();
  stage.HandleBattleStart(Payload(14, 645600));
  ASSERT_NE(BattleFog, nullptr);
  EXPECT_EQ(screen.FogShown, 1);
  screen.EndBattle();
  EXPECT_EQ(BattleFog, nullptr) << "the battle's end frees the fog";
  EXPECT_EQ(screen.FogShown, 0);
}

// Thinker 2 sets the flag with event 0 but not with event 15, where thinker 1 is the value that
// sets it.
TEST_F(BattleStartTest, ThinkerChoiceOfOrdinaryAndEventBattles) {
  stage.HandleBattleStart(Payload(3, 7000, 2, 0));
  EXPECT_EQ(CurrentFight->ThinkerFlag, 1);
  screen.EndBattle();
  stage.HandleBattleStart(Payload(3, 7000, 2, 15));
  EXPECT_EQ(CurrentFight->ThinkerFlag, 0);
  screen.EndBattle();
  stage.HandleBattleStart(Payload(3, 7000, 1, 15));
  EXPECT_EQ(CurrentFight->ThinkerFlag, 1);
}

TEST_F(BattleStartTest, AWalkOnMap1744GoesOn) {
  const int index = roster.AddMan(kOwnId);
  roster.OwnMan = roster.GetByIndex(index);
  for (uint16_t map : {1744, 1000}) {
    SCOPED_TRACE(map);
    Tgk_Man& own = *roster.OwnMan;
    own.MapNumber = map;
    own.PlaceAt(100, 100, 4);
    // The man stands at x 100 and walks towards 300. A stopped walk has its target pulled back to
    // 100, which is what map 1000 expects.
    own.TargetX = 300;
    own.TargetY = 100;
    stage.HandleBattleStart(Payload(3, 7000));
    EXPECT_EQ(own.TargetX, map == 1744 ? 300 : 100);
    screen.EndBattle();
  }
  roster.OwnMan = nullptr;
}

TEST_F(BattleStartTest, KindNineKeepsTheArtCreationWindow) {
  OpenCreateWugonWindow(1, -1);
  stage.HandleBattleStart(Payload(9, 7000));
  EXPECT_NE(CreateWugonWindow, nullptr);
  screen.EndBattle();
  stage.HandleBattleStart(Payload(3, 7000));
  EXPECT_EQ(CreateWugonWindow, nullptr);
}

}  // namespace
