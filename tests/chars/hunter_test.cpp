// The map's creatures: hour windows, the lure, asking to engage, the
// chase's catch and loss distances, the server's states and the full reset.
#include <gtest/gtest.h>

#include <stdexcept>

#include "chars/npc_fixture.h"
#include "creature_fixture.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Expected requests are built here as raw bytes, so a test can compare them with what Drain
// returns. Each test sets a creature's fields or a server code, lets time pass with Step, then
// checks the state. The timing checks depend on the order of calls: they step to the last
// millisecond of a wait and then one further.
class HunterTest : public CreatureWorldTest {
 protected:
  // An engage request is the byte 0x82 followed by the creature id as WordToBytes writes it; a
  // release differs only in its first byte, 0x83.
  static std::string Engage(uint16_t id) { return std::string(1, '\x82') + Tgk_MsgSender::WordToBytes(id); }
  static std::string Release(uint16_t id) { return std::string(1, '\x83') + Tgk_MsgSender::WordToBytes(id); }
};

TEST_F(HunterTest, TheLoadPlacesEveryCreatureAtItsHome) {
  ASSERT_EQ(CreatureList->Count, 2);
  EXPECT_EQ(Creature(0).CreatureId, 0);
  EXPECT_EQ(Creature(1).CreatureId, 1);
  EXPECT_EQ(Creature(1).ObjectIndex, 7);
  EXPECT_EQ(Creature(1).HomeX, 12 * 48);
  EXPECT_EQ(Creature(1).Y, 10 * 48);
  EXPECT_EQ(Creature(0).State, Tgk_Hunter::Idle);
  // The 1050 ms here is the wait the later tests step through: at 1050 a creature is still idle,
  // at 1051 it strolls.
  EXPECT_EQ(Creature(0).IdleWait, 900 + 150);
}

TEST_F(HunterTest, HourWindowsDecideWhetherACreatureIsActive) {
  // Both ends of a window count, so 10..2 is active at 10 and at 2. A first hour above the last
  // wraps past midnight: 10..2 holds at 11 but not at 5. A first hour of 255 is active at 7
  // although the last hour is 0.
  const struct {
    uint8_t first, last;
    int hour;
    uint8_t active;
  } cases[] = {{4, 4, 4, 1}, {4, 4, 3, 0},  {4, 4, 5, 0},  {255, 0, 7, 1}, {10, 2, 11, 1}, {10, 2, 5, 0},
               {10, 2, 2, 1}, {10, 2, 10, 1}, {3, 5, 2, 0}, {3, 5, 4, 1},   {3, 5, 6, 0}};
  Tgk_Hunter& h = Creature(0);
  for (const auto& c : cases) {
    // Index 3 of the two arrays holds the window's first and last hour.
    h.Looks1[3] = c.first;
    h.Looks2[3] = c.last;
    SetHour(c.hour);
    h.ApplyHourWindow();
    EXPECT_EQ(h.Active, c.active) << int(c.first) << ".." << int(c.last) << " at " << c.hour;
  }
}

TEST_F(HunterTest, TheLureShortensTheIdleWaitAndTheEngagePause) {
  for (bool lure : {false, true}) {
    // The lure holds on the maps 10611..10643.
    OnMap(lure ? 10611 : 1000);
    Tgk_Hunter& h = Creature(0);
    // The first pass leaves the creature strolling, so the second has to start its idle wait
    // afresh.
    h.Halt();
    h.State = Tgk_Hunter::Idle;
    // 1050 ms without the lure, 450 ms with it.
    const int32_t wait = 1050 - (lure ? 600 : 0);
    Step(static_cast<uint32_t>(wait));
    EXPECT_EQ(h.State, Tgk_Hunter::Idle) << lure;
    Step(1);
    EXPECT_EQ(h.State, Tgk_Hunter::Strolling) << lure;
    // Engaging again: 300 ms after the last engagement with the lure, 10 s
    // without.
    Own().SetPosition(h.X + 100, h.Y);
    // Values on both sides of each limit: with the lure only 299 is refused, without it only 10000
    // is accepted.
    for (uint32_t since : {299u, 300u, 9999u, 10000u}) {
      h.EngageTick = FrameNow - since;
      // An old look keeps the pause between looks from refusing, so the engage pause alone
      // decides.
      h.LookTick = 0;
      EXPECT_EQ(h.CanEngage(), since >= (lure ? 300u : 10000u)) << lure << " " << since;
    }
    Own().SetPosition(2000, 2000);
  }
}

TEST_F(HunterTest, OneCreaturesFailureLeavesTheOthersToTheirWork) {
  // The update: the first creature's stroll roll fails, the second strolls.
  int calls = 0;
  CreatureList->Random = [&calls](uint32_t below) -> uint32_t {
    // Only the first roll throws; later ones give the middle of their range.
    if (calls++ == 0) throw std::runtime_error("no roll");
    return below / 2;
  };
  // One step takes both creatures past their 1050 ms wait, so both roll in it.
  EXPECT_NO_THROW(Step(1051));
  EXPECT_EQ(Creature(1).State, Tgk_Hunter::Strolling);
  // Sending others home: without a link each release fails on its request,
  // and each chaser still goes home.
  CreatureList->SetState(0, 1, Own().Id);
  CreatureList->SetState(1, 1, Own().Id);
  GameLink = nullptr;
  // Id 99 is neither creature's, so no chaser is spared.
  EXPECT_NO_THROW(CreatureList->ReleaseOthers(99));
  GameLink = &link;
  for (int32_t slot : {0, 1}) {
    EXPECT_EQ(Creature(slot).State, Tgk_Hunter::Released) << slot;
    EXPECT_EQ(Creature(slot).X, Creature(slot).HomeX) << slot;
  }
}

TEST_F(HunterTest, TheLookOutAsksToEngageUnlessTheCharacterIsAMerchant) {
  for (uint8_t figure : {1, 11}) {
    Tgk_Hunter& h = Creature(0);
    h.State = Tgk_Hunter::Idle;
    // 20 s is well past the 10 s engage pause, which would otherwise refuse the question.
    h.EngageTick = FrameNow - 20000;
    h.LookTick = 0;
    Own().SetFigure(figure);
    Own().SetPosition(h.X + 200, h.Y + 100);
    h.LookOut();
    // Figure 11 also becomes Asked, but no request goes out for it.
    EXPECT_EQ(h.State, Tgk_Hunter::Asked) << int(figure);
    const std::vector<std::string> expected = figure == 1 ? std::vector<std::string>{Engage(0)}
                                                          : std::vector<std::string>{};
    EXPECT_EQ(Drain(), expected) << int(figure);
    // Back to idle after 4 s without an answer.
    Step(4000);
    EXPECT_EQ(h.State, Tgk_Hunter::Asked);
    Step(1);
    EXPECT_EQ(h.State, Tgk_Hunter::Idle);
    // Empties what the steps may have sent, so the next figure's comparison sees its own requests
    // only.
    Drain();
  }
  // Out of the range around home, or too soon after a look: no question.
  Tgk_Hunter& h = Creature(0);
  h.LookTick = 0;
  Own().SetFigure(1);
  Own().SetPosition(h.HomeX + 451, h.HomeY);
  EXPECT_FALSE(h.CanEngage());
  Own().SetPosition(h.HomeX + 100, h.HomeY);
  h.LookTick = FrameNow - 2000;
  EXPECT_FALSE(h.CanEngage());
}

TEST_F(HunterTest, AChaseCatchesNearAndLetsGoFar) {
  // A gap of 59 is a catch, with one line of kind 6 and no request; 801 across or 3001 down gives
  // up with one release; 200 goes on chasing. That row must stay last, because the checks after
  // the loop continue its chase.
  const struct {
    int32_t dx, dy;
    uint8_t state;
    int happened;
    std::vector<std::string> sent;
  } cases[] = {
      {59, 0, Tgk_Hunter::Caught, 1, {}},
      {801, 0, Tgk_Hunter::Released, 0, {Release(0)}},
      {0, 3001, Tgk_Hunter::Released, 0, {Release(0)}},
      {200, 0, Tgk_Hunter::Chasing, 0, {}},
  };
  for (const auto& c : cases) {
    Tgk_Hunter& h = Creature(0);
    // Code 4 takes the creature out of the Caught or Released state of the row before; the offsets
    // are then measured from where it stands.
    h.SetState(4, 0);
    const int before = HappenLines(6);
    Own().SetPosition(h.X + c.dx, h.Y + c.dy);
    h.SetState(1, Own().Id);
    ASSERT_EQ(h.State, Tgk_Hunter::Chasing);
    Step(10);
    EXPECT_EQ(h.State, c.state) << c.dx << "," << c.dy;
    EXPECT_EQ(HappenLines(6) - before, c.happened) << c.dx << "," << c.dy;
    EXPECT_EQ(Drain(), c.sent) << c.dx << "," << c.dy;
  }
  // The chase moves toward the character at the chase speed.
  Tgk_Hunter& h = Creature(0);
  EXPECT_EQ(h.FrameInterval, 90);
  const int32_t x = h.X;
  Step(1000);
  EXPECT_GT(h.X, x + 100);
}

TEST_F(HunterTest, AReleaseRepeatsEveryFourSecondsUntilTheServerAnswers) {
  Tgk_Hunter& h = Creature(0);
  h.Release();
  EXPECT_EQ(Drain(), std::vector<std::string>{Release(0)});
  // At exactly 4000 ms nothing is repeated; the next millisecond sends the request again.
  Step(4000);
  EXPECT_TRUE(Drain().empty());
  Step(1);
  EXPECT_EQ(Drain(), std::vector<std::string>{Release(0)});
  CreatureList->SetState(0, 3, 0);
  // The answer ended the release, so 5000 ms outlasts the idle wait and the creature strolls
  // instead of asking again.
  Step(5000);
  EXPECT_EQ(h.State, Tgk_Hunter::Strolling);
}

// Message 162 names two creatures: both chase the own character; the one
// that catches it sends the other home, released.
TEST_F(HunterTest, WhenOneOfTwoChasersCatchesTheOtherGoesHome) {
  CreatureList->SetState(0, 1, Own().Id);
  CreatureList->SetState(1, 1, Own().Id);
  ASSERT_EQ(Creature(0).State, Tgk_Hunter::Chasing);
  ASSERT_EQ(Creature(1).State, Tgk_Hunter::Chasing);
  // Moves the second creature out of catching distance, and away from home so that its return
  // shows.
  Creature(1).X += 300;
  Own().SetPosition(Creature(0).X + 30, Creature(0).Y);
  Step(10);
  EXPECT_EQ(Creature(0).State, Tgk_Hunter::Caught);
  EXPECT_EQ(CreatureList->LastEngagedId, 0);
  EXPECT_EQ(Creature(1).State, Tgk_Hunter::Released);
  EXPECT_EQ(Creature(1).X, Creature(1).HomeX);
  EXPECT_EQ(Drain(), std::vector<std::string>{Release(1)});
  EXPECT_EQ(HappenLines(6), 1);
}

// The character id of message 161 is the whole 32-bit id: a character above
// 65535 is found, not the one of its low 16 bits.
TEST_F(HunterTest, ServerCodesTakeTheWholeCharacterId) {
  // 65541 has 5 as its low 16 bits, so an id cut to a word would find the other character.
  Tgk_Man& high = *MapCharacters->GetByIndex(MapCharacters->AddMan(65536 + 5));
  Tgk_Man& low = *MapCharacters->GetByIndex(MapCharacters->AddMan(5));
  high.SetPosition(700, 480);
  low.SetPosition(480, 900);
  CreatureList->SetState(0, 1, 65536 + 5);
  EXPECT_EQ(Creature(0).Target, &high);
  // Absent creatures and absent characters are ignored.
  CreatureList->SetState(9, 0, 0);
  CreatureList->SetState(1, 1, 4242);
  EXPECT_EQ(Creature(1).State, Tgk_Hunter::Idle);
  EXPECT_EQ(Creature(1).Target, nullptr);
  // The rows run in order on one creature: 3 must end the fight, 4 must bring back the gone
  // creature, and 9 must leave it idle and active.
  const struct {
    uint8_t code;
    uint8_t state;
    uint8_t active;
  } cases[] = {{2, Tgk_Hunter::Fighting, 1}, {3, Tgk_Hunter::Idle, 1}, {0, Tgk_Hunter::Gone, 0}, {4, Tgk_Hunter::Idle, 1},
               {9, Tgk_Hunter::Idle, 1}};
  for (const auto& c : cases) {
    CreatureList->SetState(1, c.code, 0);
    EXPECT_EQ(Creature(1).State, c.state) << int(c.code);
    EXPECT_EQ(Creature(1).Active, c.active) << int(c.code);
  }
}

TEST_F(HunterTest, TheFullResetBringsGoneCreaturesHomeAndLeavesFightsAlone) {
  Tgk_Hunter& gone = Creature(0);
  Tgk_Hunter& fighting = Creature(1);
  gone.SetState(0, 0);
  gone.X = 100;
  fighting.SetState(2, 0);
  CreatureList->ResetAll();
  EXPECT_EQ(gone.State, Tgk_Hunter::Idle);
  EXPECT_EQ(gone.X, gone.HomeX);
  EXPECT_EQ(gone.Active, 1);
  EXPECT_EQ(fighting.State, Tgk_Hunter::Fighting);
  // A creature left fighting still has its engage pause restarted from now.
  EXPECT_EQ(fighting.EngageTick, FrameNow);
}

TEST_F(HunterTest, TheAttackCommandStartsTheCreaturesEventOnlyWithAnAttackCursor) {
  Tgk_Hunter& h = Creature(1);
  // Mode 2 comes last because it changes the state that the other two must leave idle.
  for (int32_t mode : {0, 1, 2}) {
    cursor.Mode = mode;
    h.Attack();
    EXPECT_EQ(h.State, mode == 2 ? Tgk_Hunter::Caught : Tgk_Hunter::Idle) << mode;
  }
  EXPECT_EQ(CreatureList->LastEngagedId, 1);
  EXPECT_EQ(HappenLines(7), 1);
  cursor.Mode = 10;
  h.Attack();
  // The count is still 1: mode 10 adds no second event.
  EXPECT_EQ(HappenLines(7), 1);
}

TEST_F(HunterTest, CollectionTakesActiveCreaturesInsideTheView) {
  Creature(1).Active = 0;
  MapView->ClearDrawList();
  CreatureList->CollectForDrawing(0, 0);
  ASSERT_EQ(MapView->DrawCount, 1);
  EXPECT_EQ(MapView->DrawList[0].Object, &Creature(0));
  EXPECT_EQ(MapView->DrawList[0].Kind, Tgk_MapCtrl::DrawCreature);
  MapView->ClearDrawList();
  // With the view's left edge 46 to the right of the creature, it is no longer collected; the
  // other one is still inactive.
  CreatureList->CollectForDrawing(Creature(0).X + 46, 0);
  EXPECT_EQ(MapView->DrawCount, 0);
}

}  // namespace
