// The tournament steward of map 1000 over loopback: her options open the
// faction tournament's window, whose question the demo server answers, the
// prize choice of grade 2, sent back as 9B 06, and the team's role choice,
// whose row sends 9B 0F.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_districts.h"
#include "demo_events.h"
#include "demo_race_answers.h"
#include "demo_race_steward.h"
#include "event_files.h"
#include "features/orgs/race_windows.h"
#include "res/const_texts.h"
#include "script.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_talkform.h"
#include "world/map/tev_objarray.h"

namespace race_loopback_test {

// The demo map the service of this test stands on (the village or one of
// its districts).
uint16_t RaceServiceMap() { return databuilder::DemoMapOfSlot(databuilder::kDemoRaceStewardSlot); }

// Fixture for the steward's services: EnterAndAsk walks to her talk window and clicks one answer,
// Serve plays the server's side until a condition holds, and Printed looks through the lines the
// server printed on the way.
class RaceLoopbackTest : public SceneLoopbackTest {
 protected:
  RaceLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    server.OnLine = [this](const std::string& l) { lines.push_back(l); };
  }
  // The race windows are reached through globals, so they are closed here rather than left open
  // for the next test.
  ~RaceLoopbackTest() override { CloseRaceWindows(); }
  // Each pass empties the request queue before testing the condition. A request goes to the race
  // answers first and to the event report answers only when those decline it, so one loop covers
  // both the steward's event and the window's own messages.
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (!testserver::DemoAnswerRace(server, r->message, testserver::DemoOwnId))
          testserver::DemoAnswerEventReport(server, r->message);
      return pred();
    });
  }
  // The answer is a zero-based index into the five answer areas, so 0 to 4.
  void EnterAndAsk(int answer) {
    Enter();
    server.Send(8, SceneChange(RaceServiceMap(), 480, 480, 2));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == RaceServiceMap(); }));
    // Sent only once the new map number has arrived; the steward's event then waits until
    // AwaitSceneReady is back to 0.
    server.Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
    TakeTypes();
    TTev_Context who;
    who.Slot = databuilder::kDemoRaceStewardSlot;
    ASSERT_TRUE(MapObjects->Events.Happen(databuilder::kDemoRaceStewardSlot, who));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
    EXPECT_EQ(TalkWindow->SpeakerName, "比武总管");
    ASSERT_EQ(TalkWindow->AnswerCount, 5);
    const Rect area = TalkWindow->AnswerAreas[answer];
    TalkWindow->MouseDown(0, area.left + 1, area.top + 1);
  }
  bool Printed(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;
};

TEST_F(RaceLoopbackTest, TheFactionWindowAsksAndShowsTheAnswer) {
  EnterAndAsk(0);
  ASSERT_TRUE(Serve([] { return FactionRaceWindow != nullptr && FactionRaceWindow->Visible; }));
  EXPECT_EQ(FactionRaceWindow->FactionId, 101);
  OwnRole->SetFactionId(101);
  FactionRaceWindow->MouseDown(0, FactionRaceWindow->Left + 61, FactionRaceWindow->Top + 112);
  // Waiting for all five lines makes the indexes 1 and 4 below valid.
  ASSERT_TRUE(Serve([] { return FactionRaceWindow->Lines.size() == 5; }));
  EXPECT_EQ(FactionRaceWindow->Lines[1], "对手 白鹤");
  EXPECT_EQ(FactionRaceWindow->Lines[4], "比赛正在进行或已无赛程");
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(RaceLoopbackTest, ThePrizeChoiceGoesBack) {
  EnterAndAsk(2);
  ASSERT_TRUE(Serve([] { return PrizeWindow != nullptr && PrizeWindow->Visible; }));
  EXPECT_EQ(PrizeWindow->PlaceImages[0]->Item(), 12170);
  // Place 0 is left alone, so 12170 still leads the printed choice; only the third place changes.
  PrizeWindow->SwapImages(PrizeWindow->CandidateImages[0], PrizeWindow->PlaceImages[2]);
  PrizeWindow->SendChoice();
  ASSERT_TRUE(Serve([this] { return Printed("tournament steward: prize choice (9B 06): 12170 11173 14090"); }));
}

TEST_F(RaceLoopbackTest, TheRoleChoiceSendsARow) {
  // The role names come from the world-text file, which this data folder
  // does not carry.
  const TextTable<36> saved = HeroTableNames;
  HeroTableNames[1] = "铁臂翁";
  EnterAndAsk(3);
  ASSERT_TRUE(Serve([] { return RoleChoiceWindow != nullptr; }));
  EXPECT_FALSE(RoleChoiceWindow->Solo);
  EXPECT_EQ(GameScene->TeamRoleTable[1].Role, 3);
  const int32_t width = 16 * static_cast<int32_t>(std::string(HeroTableNames[1]).size());
  ASSERT_GT(width, 0);
  // The row at index 2, with rows 25 pixels high from 80 down: 80 + 50 + 4 is 134 pixels below the
  // window's top.
  RoleChoiceWindow->MouseDown(0, RoleChoiceWindow->Left + 81, RoleChoiceWindow->Top + 80 + 25 * 2 + 4);
  ASSERT_TRUE(Serve([this] { return Printed("tournament steward: role choice (9B 0F): 2"); }));
  // The printed line shows only that the request arrived; this second wait shows that the choice
  // came back into the client's table, at entry 0.
  ASSERT_TRUE(Serve([] { return GameScene->TeamRoleTable[0].Role == 2; }));
  HeroTableNames = saved;
}

}  // namespace race_loopback_test
