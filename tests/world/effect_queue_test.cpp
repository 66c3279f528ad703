// The scripted effect queue: one effect a frame in list order, effects that
// wait for their window, kinds that end at once, the refusal rules, the
// server's effects and the clear at a scene change; the dialogue, question,
// notice and chained-event kinds.
#include <gtest/gtest.h>

#include "chars/gk_player.h"

#include <memory>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/tev_zonestoreresform.h"
#include "windows/gk_talkform.h"
#include "world/map/event_scene_fixture.h"

namespace {

// Runs scripted effects through the scene's queue and checks after single frames what has happened
// and what still waits. LoadEvents builds an event table and its effect table, Happen2 queues the
// effects of one event together with the trigger that fired it, and each Frame gives the queue one
// step. An effect that opens a window stays at the front with EffectRunning set until the window,
// or a direct call of EffectDone, ends it. The scene keeps effects and triggers in two parallel
// lists. The dialogue form is a member of the fixture, put into the global TalkWindow for the
// length of a test.
class EffectQueueTest : public EventSceneTest {
 protected:
  EffectQueueTest() {
    savedTalk = TalkWindow;
    TalkWindow = &talk;
    // Character and scene stand on the map that SameMapMove names as its target, so such a move
    // stays within the map.
    Own().MapNumber = 1000;
    GameScene->MapNumber = 1000;
    // Outside the reserved ids 71..400, with a player record of its own.
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
  }
  // The global is restored before the member form is destroyed, so it never points to a dead
  // window.
  ~EffectQueueTest() override { TalkWindow = savedTalk; }

  // Loads the events with their effects and the texts 1001.. given.
  void LoadEvents(const std::vector<TTev_Event>& events, const std::vector<TTev_Effect>& effects) {
    databuilder::EventPackSpec pack;
    pack.Events = events;
    pack.Effects = effects;
    Load({Object(1, MapTriggerArea, 50, 50, {0})}, pack);
    std::vector<std::pair<int32_t, std::string>> texts;
    // Only texts 1001 to 1006 exist; tests use other numbers to stand for a missing text.
    for (int32_t id = 1001; id <= 1006; ++id) texts.emplace_back(id, "text " + std::to_string(id));
    const auto bytes = databuilder::EventTextFile(texts);
    ASSERT_EQ(ReadTextTable(bytes.data(), bytes.size(), Events().Text1), "");
    // With the second table empty, every text found comes from the first.
    Events().Text2.Clear();
  }
  static TTev_Effect Kind(uint8_t kind, int32_t code = 0, int32_t arg = 0) {
    TTev_Effect e = Effect(kind, code);
    e.Arg = arg;
    return e;
  }
  static TTev_Effect SameMapMove(int32_t cellX, int32_t cellY) {
    TTev_Effect e = Effect(3);
    e.TargetMap = 1000;
    e.TargetX = cellX;
    e.TargetY = cellY;
    e.TargetDir = 2;
    return e;
  }
  // The notices on the notice line, in order.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    return texts;
  }
  // Frames until the queue stands still (at most n).
  void Frames(int n) {
    // All n frames run, also when the queue is empty before that.
    for (int i = 0; i < n; ++i) Frame(20);
  }

  Tgk_TalkForm talk;
  Tgk_TalkForm* savedTalk = nullptr;
};

TEST_F(EffectQueueTest, OneEffectAFrameInListOrder) {
  LoadEvents({Event({}, {0, 1, 2})}, {Kind(14, 1001), SameMapMove(3, 4), Kind(14, 1002)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  ASSERT_EQ(GameScene->EffectCount(), 3);
  // Drops what firing the event sent.
  Drain();
  Frame(20);
  EXPECT_EQ(Notices(), std::vector<std::string>{"text 1001"});
  EXPECT_EQ(GameScene->EffectCount(), 2);
  Frame(20);
  // A target is given in cells of 48 and the character lands in the middle of one: cell 3 gives 3
  // x 48 + 24 = 168.
  EXPECT_EQ(Own().X, 3 * 48 + 24);
  EXPECT_EQ(Own().Y, 4 * 48 + 24);
  EXPECT_EQ(GameScene->EffectCount(), 1);
  EXPECT_EQ(Notices().size(), 1u);
  Frame(20);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"text 1001", "text 1002"}));
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_FALSE(GameScene->EffectRunning);
}

TEST_F(EffectQueueTest, ASceneChangeAfterADialogueWaitsForTheLastPage) {
  TTev_Effect pages = Kind(1);
  pages.Numbers = {1001, 1002};
  LoadEvents({Event({}, {0, 1})}, {pages, SameMapMove(3, 4)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  // The first frame opens the dialogue; the other two must not move past it. The running effect
  // still counts as queued, hence 2.
  Frames(3);
  EXPECT_EQ(GameScene->EffectCount(), 2);
  EXPECT_TRUE(GameScene->EffectRunning);
  // The mark is held for as long as the dialogue is open and released when it closes.
  EXPECT_TRUE(Events().FightClosed);
  EXPECT_EQ(talk.PageCount, 2);
  // Shows the second and last page, which does not end the effect yet.
  talk.NextPage();
  Frames(2);
  EXPECT_EQ(GameScene->EffectCount(), 2);
  EXPECT_NE(Own().X, 3 * 48 + 24);
  talk.NextPage();  // past the last page
  EXPECT_FALSE(Events().FightClosed);
  // Closing the dialogue takes its effect off the queue at once, but the move behind it still
  // waits for the next frame.
  EXPECT_EQ(GameScene->EffectCount(), 1);
  Frame(20);
  EXPECT_EQ(Own().X, 3 * 48 + 24);
  EXPECT_EQ(GameScene->EffectCount(), 0);
}

TEST_F(EffectQueueTest, KindsWithoutWorkEndInTheirOwnFrame) {
  for (uint8_t kind : {6, 12, 33, 40, 4, 13}) {
    SCOPED_TRACE(static_cast<int>(kind));
    LoadEvents({Event({}, {0, 1})}, {Kind(kind), Kind(14, 1003)});
    // The log is kept from one kind to the next, so the previous round's notice would spoil the
    // check for an empty list.
    log.Notices.clear();
    ASSERT_TRUE(Events().Happen2(0, At(1)));
    Frame(20);
    // The kind under test is gone after one frame, yet the notice behind it has not run: an effect
    // that does nothing still uses up its frame.
    EXPECT_EQ(GameScene->EffectCount(), 1);
    EXPECT_FALSE(GameScene->EffectRunning);
    EXPECT_TRUE(Notices().empty());
    Frame(20);
    EXPECT_EQ(Notices(), std::vector<std::string>{"text 1003"});
    EXPECT_EQ(GameScene->EffectCount(), 0);
  }
}

TEST_F(EffectQueueTest, AReservedCharacterGetsNoShopAndNoDiceTable) {
  LoadEvents({Event({}, {0, 1})}, {Kind(10, 7), Kind(25)});
  Drain();
  // An id inside the reserved range: both effects end without a message to the server and without
  // waiting.
  Own().Id = 250;
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frames(2);
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_TRUE(Drain().empty());
  // Anyone else: the shop is asked for and the effect waits for its window.
  Own().Id = 5000;
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frame(20);
  EXPECT_EQ(DrainTypes(), std::vector<int>{9});
  EXPECT_TRUE(GameScene->EffectRunning);
  EXPECT_EQ(GameScene->EffectCount(), 2);
  // The test ends the shop effect itself, as the closing window would; only then may the dice
  // table be asked for.
  GameScene->EffectDone();
  Frame(20);
  EXPECT_EQ(DrainTypes(), std::vector<int>{125});
  EXPECT_EQ(GameScene->EffectCount(), 1);
}

TEST_F(EffectQueueTest, TheResourceStoreKeepsItsEffectRunningUntilItCloses) {
  Tgk_MenuHandler handler;
  // Points the global at a local handler, so it has to be cleared again before the test returns.
  GameMenuHandler = &handler;
  LoadEvents({Event({}, {0, 1})}, {Kind(19, 37), Kind(14, 1003)});
  log.Notices.clear();
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frames(3);
  ASSERT_NE(ResourceStoreWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, ResourceStoreWindow);
  EXPECT_TRUE(GameScene->EffectRunning);
  EXPECT_TRUE(Notices().empty()) << "the notice waits behind the store";
  // Closing the store both clears its global pointer and ends the effect, which lets the notice
  // through.
  ResourceStoreWindow->CloseClick();
  EXPECT_EQ(ResourceStoreWindow, nullptr);
  Frames(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"text 1003"});
  // Whatever the handler has put off is carried out while it still exists.
  handler.ApplyDeferred();
  GameMenuHandler = nullptr;
}

TEST_F(EffectQueueTest, TheServersEffectsQueueBehindTheRunningOneWithTheKeptTrigger) {
  TTev_Effect pages = Kind(1);
  pages.Numbers = {1001};
  LoadEvents({Event({}, {0})}, {pages, Kind(14, 1004), Kind(22)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frame(20);
  ASSERT_TRUE(GameScene->EffectRunning);
  // QueueServerEffects takes its input from these two fields: the kept trigger and a list of
  // indices into the effect table.
  Events().Context = At(9);
  Events().CurrentEffects = {1, 2, 3200};  // 3200 lies outside the table
  GameScene->QueueServerEffects(77);
  // The running dialogue plus the two valid indices; the one outside the table is skipped without
  // stopping the rest.
  ASSERT_EQ(GameScene->EffectCount(), 3);
  EXPECT_EQ(GameScene->Effects[1].Type, 14);
  EXPECT_EQ(GameScene->Effects[2].Type, 22);
  EXPECT_EQ(GameScene->Effects[2].EventNumber, 77);
  // The new effects carry the kept trigger in slot 9, while the running one keeps the trigger it
  // was fired with.
  EXPECT_EQ(GameScene->Triggers[1].Slot, 9);
  EXPECT_EQ(GameScene->Triggers[0].Slot, 1);
  EXPECT_TRUE(GameScene->EffectRunning);
  // The report effect tells the server its event index and table index.
  talk.NextPage();
  // One frame for the notice, which sends nothing, and one for the report.
  Frames(2);
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 111);
  // Both numbers are sent low byte first: 77 is 4d 00, and the effect's table index 2 is 02 00.
  EXPECT_EQ(sent[0].substr(11, 2), std::string("\x4d\0", 2));
  EXPECT_EQ(sent[0].substr(14, 2), std::string("\x02\0", 2));
}

TEST_F(EffectQueueTest, TheSceneChangeEmptiesTheQueueAndDoneOnAnEmptyQueueOnlyClearsFlags) {
  LoadEvents({Event({}, {0, 1})}, {Kind(10, 7), Kind(14, 1001)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  // The shop effect now waits for its window, so the scene is left in the middle of an effect.
  Frame(20);
  ASSERT_TRUE(GameScene->EffectRunning);
  GameScene->LeaveScene();
  EXPECT_TRUE(GameScene->Effects.empty());
  EXPECT_TRUE(GameScene->Triggers.empty());
  EXPECT_FALSE(GameScene->EffectRunning);
  // Sets both flags by hand with nothing queued: EffectDone must clear them without trying to
  // remove a front entry.
  GameScene->EffectRunning = true;
  Events().WaitingForServer = true;
  GameScene->EffectDone();
  EXPECT_FALSE(GameScene->EffectRunning);
  EXPECT_FALSE(Events().WaitingForServer);
  EXPECT_TRUE(GameScene->Effects.empty());
  // Started on an empty queue, the run ends at once.
  GameScene->RunEffect();
  EXPECT_FALSE(GameScene->EffectRunning);
}

TEST_F(EffectQueueTest, TalkPagesShowEmptyPagesAndTheTriggersName) {
  TTev_Effect pages = Kind(1);
  pages.Numbers = {-1, 1001, 1999};  // 1999 is no text
  LoadEvents({Event({}, {0})}, {pages});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frame(20);
  // A number without a text still takes up a page, an empty one, so the page count matches the
  // list.
  ASSERT_EQ(talk.PageCount, 3);
  EXPECT_EQ(talk.Pages[0], "");
  EXPECT_EQ(talk.Pages[1], "text 1001");
  EXPECT_EQ(talk.Pages[2], "");
  EXPECT_EQ(talk.SpeakerName, "");  // a trigger area has no name
}

TEST_F(EffectQueueTest, AQuestionFiresOnlyTheChosenAnswersEvent) {
  TTev_Effect question = Kind(9, 1004);
  // Each pair is an answer's text and the event it fires. Event 2 shows text 1005, which differs
  // from its answer's text 1002, so the check below cannot mistake one for the other.
  question.Pairs = {{1001, 1}, {1002, 2}, {1003, 3}};
  LoadEvents({Event({}, {0}), Event({}, {1}), Event({}, {2}), Event({}, {3})},
             {question, Kind(14, 1001), Kind(14, 1005), Kind(14, 1003)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frame(20);
  ASSERT_TRUE(talk.AnswersPresent);
  EXPECT_EQ(talk.AnswerCount, 3);
  EXPECT_EQ(talk.Pages[0], "text 1004");
  EXPECT_EQ(talk.Answers[1], "text 1002");
  EXPECT_TRUE(Events().FightClosed);
  const Rect second = talk.AnswerAreas[1];
  // One pixel inside the second answer's area; this picks pair {1002, 2}, hence event 2 and its
  // effect 2.
  talk.MouseDown(0, second.left + 1, second.top + 1);
  EXPECT_FALSE(Events().FightClosed);
  // The question ended; the chosen event's notice waits behind it.
  ASSERT_EQ(GameScene->EffectCount(), 1);
  EXPECT_EQ(GameScene->Effects.front().Code, 1005);
  Frames(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"text 1005"});
}

TEST_F(EffectQueueTest, TheMarkerQuestionKeepsTheLastDialogueText) {
  TTev_Effect pages = Kind(1);
  pages.Numbers = {1001, 1002};
  // This code has no text of its own; it makes the question reuse the text of the dialogue page
  // shown last.
  TTev_Effect question = Kind(9, 54186);
  question.Pairs = {{1003, 1}};
  LoadEvents({Event({}, {0, 1}), Event({}, {})}, {pages, question});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frame(20);
  talk.NextPage();
  ASSERT_EQ(talk.CurrentPage, 1);
  // Page 1 is the last, so this call closes the dialogue and the next frame can open the question.
  talk.NextPage();
  Frame(20);
  EXPECT_TRUE(talk.AnswersPresent);
  EXPECT_EQ(talk.Pages[0], "text 1002");
}

TEST_F(EffectQueueTest, NoticesShowOnceWhileListedAndRefusedQuestionsShowNothing) {
  TTev_Effect question = Kind(9, 10053);
  question.Pairs = {{1001, 1}};
  LoadEvents({Event({}, {0, 1, 2})}, {Kind(14, 1001), Kind(14, 1001), question});
  // With this figure question 10053 is refused. The refused effect must still end, or the queue
  // would never empty.
  Own().SetFigure(12);  // a merchant figure
  ASSERT_EQ(Own().GetFigure(), 12);
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frames(3);
  // The second notice has the same text as one still listed, so it is not added again.
  EXPECT_EQ(Notices(), std::vector<std::string>{"text 1001"});
  EXPECT_FALSE(talk.AnswersPresent);
  EXPECT_EQ(GameScene->EffectCount(), 0);
}

TEST_F(EffectQueueTest, ChainedEventsJoinTheTail) {
  TTev_Effect random = Kind(16);
  // Kind 16 picks one event at random from this list; kind 11 below fires the event in its Arg.
  random.Numbers2 = {2};
  TTev_Effect none = Kind(16);
  LoadEvents({Event({}, {0, 1, 2}), Event({}, {3}), Event({}, {4})},
             {Kind(11, 0, 1), random, none, Kind(14, 1001), Kind(14, 1002)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  const int before = rolls;
  // Chained effects go behind those already queued: the first three frames use up the chain
  // effects, and the notices follow in frames four and five.
  Frames(6);
  // Fire event 1 (1001), the random pick of the only event 2 (1002); the
  // empty list fires nothing and rolls nothing.
  EXPECT_EQ(Notices(), (std::vector<std::string>{"text 1001", "text 1002"}));
  // A list of one entry still costs a roll, an empty one none.
  EXPECT_EQ(rolls - before, 1);
  EXPECT_EQ(GameScene->EffectCount(), 0);
}

TEST_F(EffectQueueTest, ABuiltQuestionAnswersFromItsOwnList) {
  TTev_Effect build = Kind(32, 1004);
  // The build effect fires events 1 and 2, whose kind 34 effects each add an answer: text 1001
  // leads to event 3 and text 1002 to event 4.
  build.Numbers2 = {1, 2};
  LoadEvents({Event({}, {0}), Event({}, {1}), Event({}, {2}), Event({}, {3}), Event({}, {4})},
             {build, Kind(34, 1001, 3), Kind(34, 1002, 4), Kind(14, 1005), Kind(14, 1006)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frames(4);
  // The build and both answers ended; nothing stalls behind them.
  EXPECT_EQ(GameScene->EffectCount(), 0);
  // The answers are gathered here and stay after their effects have ended, until the server's cue
  // opens the question.
  ASSERT_EQ(Events().ScratchEffect2.Pairs.size(), 2u);
  // The server's cue: the question shows with the collected answers.
  GameScene->OpenEffectTalk();
  EXPECT_EQ(talk.Pages[0], "text 1004");
  EXPECT_EQ(talk.AnswerCount, 2);
  // No queued effect is behind this question, so closing it must not end one.
  EXPECT_FALSE(talk.EndsEffect);
  const Rect second = talk.AnswerAreas[1];
  talk.MouseDown(0, second.left + 1, second.top + 1);
  ASSERT_EQ(GameScene->EffectCount(), 1);
  // The second answer leads to event 4, whose only effect is the notice 1006.
  EXPECT_EQ(GameScene->Effects.front().Code, 1006);
}

TEST_F(EffectQueueTest, PracticeArmsTheCursorAndAuraNeedsItsValue) {
  LoadEvents({Event({}, {0, 1, 2})}, {Kind(35, 0, 681), Kind(35, 0, 680), Kind(20, 3)});
  ASSERT_TRUE(Events().Happen2(0, At(1)));
  Frame(20);
  // The first effect, with 681, ends in its own frame and changes nothing; only 680 in the next
  // frame switches the state on.
  EXPECT_EQ(Own().TripleActive, 0);
  Frame(20);
  EXPECT_EQ(Own().TripleActive, 1);
  Frame(20);
  EXPECT_EQ(cursor.Mode, 15);
  EXPECT_EQ(GameScene->WorkRunning, 1);
  EXPECT_EQ(GameScene->WorkStart, FrameNow);
  EXPECT_EQ(Notices(), std::vector<std::string>{"修练中........"});
  // Practice stays the running effect after its frame, so anything queued later has to wait for
  // it.
  EXPECT_TRUE(GameScene->EffectRunning);
}

}  // namespace
