// Event messages (type 50) through the stage's dispatch: the event NPCs on
// the own map, the intelligence quiz and its exchange, the famous-clan
// battle's lobby notices, the cross-server games created and the players'
// records, the games of chance' answers, the hero battle's shop and the role
// values and notices, each with what a player sees and what is sent.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "battle/bx_fight.h"
#include "chars/gk_npcmanager.h"
#include "features/events/dov_happypoke.h"
#include "features/events/dov_laba.h"
#include "features/events/dov_pop5.h"
#include "features/events/dov_pxq.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/event_npc_messages.h"
#include "features/events/event_popups.h"
#include "features/events/event_windows.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "res/event_npc_spot_table.h"
#include "res/item_table.h"
#include "ui/gk_editor.h"
#include "windows/vrn_kfmanager.h"
#include "windows/chat_fixture.h"

namespace event_quiz_cases {

// Feeds hand-built event messages to the stage and checks what they leave behind. By, Le and Str
// assemble the payload, whose first byte picks the kind of event, and Event() dispatches it as
// message 50. Results are read from the role, roster, bar and game tables, from the windows that
// open, and through Notices() and Sent(). Those two also empty their queues, so each check sees
// only what came after the previous one and a bare call throws the pending entries away. Much of
// the state is global, so the fixture's destructor has to undo what the tests install.
std::string By(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
// Gives the low n bytes, lowest first, so Le(0x1234, 2) is 34 12 in hex. n must not exceed 4,
// since shifting a 32-bit value by 32 is undefined.
std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// The length is a single byte, so the text must stay within 255 bytes.
std::string Str(const std::string& t) { return By({static_cast<int>(t.size())}) + t; }

class EventQuizCases : public ChatWorld {
 protected:
  // The spots tie a pair of coordinates to a map. Placement messages carry no map number, so the
  // tests below rely on these three entries.
  EventQuizCases() {
    EventNpcSpotTable spots{};
    spots[0] = {1000, 300, 400};
    spots[1] = {2000, 500, 600};
    spots[2] = {4000, 700, 800};
    SetEventNpcSpots(spots);
    NpcList = &npcs;
    // The shop tests write their table into this directory, and an ofstream does not create
    // missing directories.
    std::filesystem::create_directories(dir.path() / "dat");
  }
  // Closes what a test left open, then resets the globals. The windows go first because they may
  // still use the tables and lists cleared further down.
  ~EventQuizCases() override {
    if (VexaStoreWindow != nullptr) TDov_VexaStore::CloseShop();
    if (PXQRankWindow != nullptr) PXQRankWindow->Close();
    if (EventListPopup != nullptr) Tdov_Pop_5::ClosePopup();
    CloseEventWindows();
    handler.ApplyDeferred();
    // VexaShopCases allocates this window and leaves the deletion to this destructor. In the other
    // tests it is null unless they set it, and deleting null does nothing.
    delete WarKindWindow;
    WarKindWindow = nullptr;
    CurrentFight = nullptr;
    ClearVexaSlots();
    GameMasterMode = 0;
    NpcList = nullptr;
    ForgetEventNpcSpots();
    for (uint16_t id : itemsNamed) {
      // The record is blanked while ItemIdIndex still leads to it; clearing the index first would
      // blank record 0 and leave the test's name behind.
      ItemTable[ItemIdIndex[id]] = ItemRecord{};
      ItemIdIndex[id] = 0;
    }
  }
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  // The map is held both by the own character and by the scene, and the two must agree for a
  // handler to see the NPCs as being on the own map.
  void OnMap(int32_t map) {
    men.OwnCharacter().MapNumber = map;
    scene.MapNumber = map;
  }
  Tgk_NPC* AddNpc(uint16_t kind, int32_t x = 0, int32_t y = 0, uint8_t shown = 0) {
    // Ids follow the current count, starting from 1, so NPCs added in one test stay distinct. Home
    // and position start out equal.
    Tgk_NPC* n = npcs.At(npcs.Add(static_cast<uint16_t>(npcs.Count + 1), kind, "n"));
    n->X = n->HomeX = x;
    n->Y = n->HomeY = y;
    n->SetShown(shown);
    return n;
  }
  // Links an id to a table record and names that record. The id is remembered so the destructor
  // can undo both steps.
  void NameItem(uint16_t id, uint16_t record, const std::string& name) {
    ItemTable[record].SetName(name);
    ItemIdIndex[id] = record;
    itemsNamed.push_back(id);
  }
  Tgk_NPCManager npcs;
  std::vector<uint16_t> itemsNamed;
};

// ---- event NPCs ----

TEST_F(EventQuizCases, PlacementEntriesByKindAndTheOwnMapsNpc) {
  struct Case {
    int32_t kind;
    size_t entry;
  };
  // Up to 59004 the entry is kind - 59000; from 59011 it is kind - 59006, so 59024 lands in entry
  // 18. The unknown kind 12345 falls back to entry 0.
  for (const Case& c : {Case{59000, 0}, Case{59004, 4}, Case{59011, 5}, Case{59024, 18}, Case{12345, 0}}) {
    // Emptied for each case, as the first and last both use entry 0.
    roster.EventNpcPlacement = {};
    // The message holds kind, x, y and action 1. Map 2000 is not sent: it follows from (500, 600)
    // matching the second spot of the fixture.
    Event(By({18}) + Le(static_cast<uint32_t>(c.kind), 4) + Le(500, 2) + Le(600, 2) + By({1}));
    EXPECT_EQ(roster.EventNpcPlacement[c.entry].NpcId, static_cast<uint16_t>(c.kind)) << c.kind;
    EXPECT_EQ(roster.EventNpcPlacement[c.entry].Map, 2000) << c.kind;
    EXPECT_EQ(roster.EventNpcPlacement[c.entry].X, 500) << c.kind;
    EXPECT_EQ(roster.EventNpcPlacement[c.entry].Y, 600) << c.kind;
  }
  // Action 2 at a spot of the own map moves the NPC there and hides it.
  Tgk_NPC* npc = AddNpc(59002, 10, 10, 1);
  Event(By({18}) + Le(59002, 4) + Le(300, 2) + Le(400, 2) + By({2}));
  EXPECT_EQ(npc->Shown, 0);
  EXPECT_EQ(npc->X, 300);
  EXPECT_EQ(npc->Y, 400);
  // The home point has to move along with the position, not just X and Y.
  EXPECT_EQ(npc->HomeY, 400);
  // A record cut short does not move it.
  EXPECT_ANY_THROW(Event(By({18}) + Le(59002, 4) + Le(300, 2)));
}

TEST_F(EventQuizCases, FlaggedKindsHideAndShowOnlyOnTheirOwnMap) {
  OnMap(4000);
  Tgk_NPC* npc = AddNpc(59005, 5, 5, 1);
  // 19 hides and 20 shows. Kind 59005 uses flag 1 and 59006 flag 2, so the flag index is kind -
  // 59004.
  Event(By({19}) + Le(59005, 4));
  EXPECT_EQ(roster.EventNpcShownFlags[1], 0);
  EXPECT_EQ(npc->Shown, 0);
  Event(By({20}) + Le(59005, 4));
  EXPECT_EQ(roster.EventNpcShownFlags[1], 1);
  EXPECT_EQ(npc->Shown, 1);
  // 59006 belongs to map 5000: its flag changes, the NPC of the own map not.
  Tgk_NPC* other = AddNpc(59006, 5, 5, 0);
  Event(By({20}) + Le(59006, 4));
  EXPECT_EQ(roster.EventNpcShownFlags[2], 1);
  EXPECT_EQ(other->Shown, 0);
}

TEST_F(EventQuizCases, GardenSpotsShowTheNpcsOfValuedSpotsOnTheGardenMap) {
  OnMap(2885);
  // The first three NPCs start in the opposite state to the one expected, so each check proves a
  // change. The last is of another kind and must be left alone.
  Tgk_NPC* atSpot1 = AddNpc(56660, 200, 1740, 0);
  Tgk_NPC* atSpot9 = AddNpc(56662, 1600, 1160, 1);
  Tgk_NPC* elsewhere = AddNpc(56665, 1, 1, 1);
  Tgk_NPC* otherKind = AddNpc(40000, 1, 1, 1);
  // After the 21 come entries of a spot byte and a 2-byte value, with no count in front: spot 1
  // gets 5 and spot 24 gets 9. Spot 9 is not named, so its NPC disappears.
  Event(By({21, 1}) + Le(5, 2) + By({24}) + Le(9, 2));
  EXPECT_EQ(bar->GardenSpotValues[1], 5);
  EXPECT_EQ(bar->GardenSpotValues[24], 9);
  EXPECT_EQ(bar->GardenSpotValues[9], 0);
  EXPECT_EQ(atSpot1->Shown, 1);
  EXPECT_EQ(atSpot9->Shown, 0);
  EXPECT_EQ(elsewhere->Shown, 0);
  EXPECT_EQ(otherKind->Shown, 1);
}

TEST_F(EventQuizCases, RoamingNpcStandsOnItsSpotAndHidesElsewhere) {
  OnMap(3301);
  Tgk_NPC* npc = AddNpc(60375, 1, 1, 0);
  // The message carries only the spot number; the map 3301 and the point (702, 808) are looked up
  // from it.
  Event(By({92, 1}));
  EXPECT_EQ(npc->Shown, 1);
  EXPECT_EQ(npc->X, 702);
  EXPECT_EQ(npc->Y, 808);
  EXPECT_EQ(bar->RoamingNpcMap, 3301);
  // Moving to another spot's map hides it here.
  Event(By({92, 2}));
  EXPECT_EQ(npc->Shown, 0);
  EXPECT_EQ(bar->RoamingNpcMap, 3302);
  // A spot above 24 ends after the hiding, the map cleared.
  npc->SetShown(1);
  Event(By({92, 25}));
  EXPECT_EQ(npc->Shown, 0);
  EXPECT_EQ(bar->RoamingNpcMap, 0);
}

TEST_F(EventQuizCases, AppearedNoticeMovesTheWorldPositionOfTheMainMaps) {
  struct Case {
    int32_t map;
    const char* tail;
  };
  // Maps 2000 to 5000 are shifted to their place in the world: 2000 adds 12800 to x, 3000 adds
  // 9600 to y, 4000 adds both and 5000 adds 25600 to x. So (10, 20) on 4000 reads 12810,9620,
  // while the other maps report the point unchanged.
  for (const Case& c : {Case{1000, "10,20"}, Case{2000, "12810,20"}, Case{3000, "10,9620"}, Case{4000, "12810,9620"},
                        Case{5000, "25610,20"}, Case{9000, "10,20"}, Case{9151, "10,20"}, Case{9352, "10,20"}}) {
    const std::string n = EventNpcNotice("甲", c.map, 10, 20);
    EXPECT_EQ(n.rfind("甲 出现在", 0), 0u) << c.map << " " << n;
    // Ends the test on a text shorter than the tail, since the subtraction in the next check would
    // wrap around and substr would throw.
    ASSERT_GE(n.size(), std::strlen(c.tail)) << c.map;
    EXPECT_EQ(n.substr(n.size() - std::strlen(c.tail)), c.tail) << c.map;
  }
  // A map without a name still reports where the NPC stands.
  EXPECT_EQ(EventNpcNotice("甲", 1234, 10, 20), "甲 出现在10,20");
  // In game-master mode a second notice of kind 1 carries the raw values.
  GameMasterMode = 1;
  // Here the kind takes 2 bytes, not the 4 used by events 18 to 20.
  Event(By({90}) + Le(59001, 2) + Le(4000, 2) + Le(10, 2) + Le(20, 2));
  ASSERT_EQ(log->Notices.size(), 2u);
  EXPECT_EQ(log->Notices[1].Text, "** 4000-10-20**");
  EXPECT_EQ(log->Notices[1].Kind, 1);
  EXPECT_NE(log->Notices[0].Text.find("12810,9620"), std::string::npos);
}

// ---- the intelligence quiz ----

TEST_F(EventQuizCases, QuizResultNoticesAndQuestionCuts) {
  struct Case {
    int result;
    std::vector<std::string> notices;
  };
  // 1 is a right answer and 2 a wrong one; 0 must pass without a word.
  for (const Case& c : {Case{1, {"答对了"}}, Case{2, {"答错了"}}, Case{0, {}}}) {
    Event(By({13, c.result}));
    EXPECT_EQ(Notices(), c.notices) << c.result;
  }
  EXPECT_TRUE(Sent().empty());
  // Both texts are longer than the window keeps: a question is cut to 100 bytes and an answer to
  // 30.
  const std::string longQ(120, 'q'), longA(40, 'a');
  Event(By({12}) + Str(longQ) + Str(longA) + Str("b") + Str("c") + Str("d"));
  ASSERT_TRUE(QuizWindow);
  EXPECT_EQ(QuizWindow->Question, std::string(100, 'q'));
  EXPECT_EQ(QuizWindow->Answers[0], std::string(30, 'a'));
  EXPECT_EQ(QuizWindow->Answers[3], "d");
  EXPECT_EQ(QuizWindow->Visible, 1);
  // The answer hides the window, kept for the next question.
  QuizWindow->SubmitAnswer();
  // Drops the answer request, which is not what this test checks.
  Sent();
  ASSERT_TRUE(QuizWindow);
  EXPECT_EQ(QuizWindow->Visible, 0);
  Event(By({12}) + Str("next") + Str("1") + Str("2") + Str("3") + Str("4"));
  EXPECT_EQ(QuizWindow->Visible, 1);
  EXPECT_EQ(QuizWindow->Question, "next");
}

TEST_F(EventQuizCases, QuizTotalsThenTheAnswerButtonCloses) {
  Event(By({12}) + Str("q") + Str("1") + Str("2") + Str("3") + Str("4"));
  // Answering hides the window first, so the check on Visible proves that the totals bring it
  // back.
  QuizWindow->SubmitAnswer();
  Sent();
  // The first two numbers are the right and wrong answers of this event, 3 and 1, which give 3 / 4
  // = 75 as the rate. The 7 is the running total of right answers.
  Event(By({14}) + Le(3, 2) + Le(1, 2) + Le(7, 4) + Le(0, 4));
  ASSERT_TRUE(QuizWindow);
  EXPECT_EQ(QuizWindow->Visible, 1);
  EXPECT_EQ(QuizWindow->Finished, 1);
  EXPECT_EQ(QuizWindow->Question, "「智力大挑战活动结束」");
  EXPECT_EQ(QuizWindow->Answers[0], "累计答对7题");
  EXPECT_EQ(QuizWindow->Answers[1], "本次活动一共答对3题");
  EXPECT_EQ(QuizWindow->Answers[2], "本次活动一共答错1题");
  EXPECT_EQ(QuizWindow->Answers[3], "本次活动答对率75_");
  // Once Finished is set the same button frees the window instead of hiding it and sending an
  // answer.
  QuizWindow->SubmitAnswer();
  EXPECT_TRUE(Sent().empty()) << "the finished window sends no answer";
  EXPECT_FALSE(QuizWindow);
}

TEST_F(EventQuizCases, QuizQuitAndTheNotEndedButton) {
  Event(By({12}) + Str("q") + Str("1") + Str("2") + Str("3") + Str("4"));
  role.QuizEventFlag = 1;
  // This button only informs the player: the window and the flag stay until Quit sends its
  // request.
  QuizWindow->NotEndedNotice();
  EXPECT_EQ(Notices(), std::vector<std::string>{"「智力大挑战活动尚未结束」"});
  EXPECT_TRUE(Sent().empty());
  QuizWindow->Quit();
  // A request starts with 0x31, the character '1', followed by the number of the request.
  EXPECT_EQ(Sent(), std::vector<std::string>{By({0x31, 0x20})});
  EXPECT_EQ(Notices(), std::vector<std::string>{"结束「智力大挑战活动」"});
  EXPECT_EQ(role.QuizEventFlag, 0);
  EXPECT_FALSE(QuizWindow);
}

TEST_F(EventQuizCases, QuizFlagOnTheQuizMapsOnly) {
  struct Case {
    int32_t map;
    uint8_t flag;
  };
  // The flag needs the exact map, so 2800 takes it and its neighbour 2801 does not.
  for (const Case& c : {Case{1300, 1}, Case{2800, 1}, Case{3300, 1}, Case{8100, 1}, Case{1000, 0}, Case{2801, 0}}) {
    role.QuizEventFlag = 0;
    OnMap(c.map);
    Event(By({45, 1}));
    EXPECT_EQ(role.QuizEventFlag, c.flag) << c.map;
  }
  role.QuizEventFlag = 1;
  // The own map is still 2801 from the last case, so clearing the flag works off the quiz maps
  // too.
  Event(By({45, 2}));
  EXPECT_EQ(role.QuizEventFlag, 0);
}

TEST_F(EventQuizCases, QuizPrizeNoticeNamesTheItemAndItsSum) {
  NameItem(48015, 29980, "Lamp");
  NameItem(48014, 29981, "Fan");
  // Each entry is a 2-byte id and four bytes, the last of which holds the count here. 48015 comes
  // twice, with 2 and 3, and is reported once as 5 at the place of its first entry.
  Event(By({16}) + Le(48015, 2) + By({0, 0, 0, 2}) + Le(48014, 2) + By({0, 0, 0, 1}) + Le(48015, 2) +
        By({0, 0, 0, 3}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"恭喜你兑换到『Lamp X5』！", "恭喜你兑换到『Fan X1』！"}));
}

TEST_F(EventQuizCases, QuizScoreResultAndTheExchangeOfTheLastPrize) {
  OpenQuizScoreWindow();
  // Discards whatever opening the window queued.
  Sent();
  Event(By({15}) + Le(12, 4) + Le(4000, 4));
  Tdov_Inquire_QA& query = *QuizScoreWindow;
  EXPECT_EQ(query.CorrectCount, 12);
  // Entry 1 shows the result; presses then do nothing.
  query.MouseDown(0, query.Left + 20, query.Top + 45);
  EXPECT_EQ(query.ResultShown, 1);
  query.MouseDown(0, query.Left + 20, query.Top + 45 + 25);
  EXPECT_FALSE(QuizExchangeWindow);
  ASSERT_TRUE(QuizScoreWindow);
  Tdov_Inquire_QA::CloseWindow();
  handler.ApplyDeferred();

  auto ex = std::make_unique<Tdov_QA_Exchange>();
  ex->SetScore(12, 4000);
  // With the 4000 points given to SetScore, a cost of 2000 allows two of this prize, which is why
  // the three CountUp calls below stop at 2.
  EXPECT_EQ(QuizPrizeTable[14].Cost, 2000);
  EXPECT_EQ(QuizPrizeTable[6].Items[2], 44169);
  // Prize 14's box: column 14 mod 6, row 14 div 6.
  EXPECT_EQ(ex->PrizeAt(ex->Left + 30 + 75 * 2 + 1, ex->Top + 40 + 20 * 2 + 1), 14);
  // The boxes start at (30, 40) inside the window and repeat every 75 across and 20 down; the
  // added 1 puts the point just inside the first one.
  EXPECT_EQ(ex->PrizeAt(ex->Left + 30 + 1, ex->Top + 40 + 1), 0);
  ex->ChosenPrize = 14;
  ex->CountDown();
  EXPECT_EQ(ex->Count, 0) << "never below 0";
  ex->CountUp();
  ex->CountUp();
  ex->CountUp();
  EXPECT_EQ(ex->Count, 2);
  ex->CountDown();
  EXPECT_EQ(ex->Count, 1);
  // The text box has to follow the buttons, or the player would see a count other than the one
  // held.
  EXPECT_EQ(ex->CountEditor->Text, "1");
}

// ---- famous-clan battle ----

TEST_F(EventQuizCases, FamousLobbyOpeningNoticesAndTheField) {
  // A fixed frame time lets the test check that opening the lobby stamps LastTick with it.
  FrameNow = 123456;
  Event(By({32, 1, 4}) + Le(90, 2));
  ASSERT_NE(FamousFightWindow, nullptr);
  EXPECT_EQ(Notices(), std::vector<std::string>{"名门之战成功开启"});
  EXPECT_EQ(FamousFightWindow->LastTick, 123456u);
  // Each change of field gives its own notice. 1750 comes last, so the Battlefield of 1 checked
  // below belongs to it.
  Event(By({36}) + Le(1751, 2));
  Event(By({36}) + Le(1750, 2));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"开启人将战场变更为冰 原", "开启人将战场变更为三叉林"}));
  EXPECT_EQ(FamousFightWindow->Battlefield, 1);
  Event(By({37}));
  Notices();
  // Finishes the deferred work before 33 arrives, so the later checks look at the lobby that 33
  // leaves.
  handler.ApplyDeferred();
  // 33 brings match 2 and 30 seconds but no opener, hence the OpenerId of 0.
  Event(By({33, 2}) + Le(30, 2));
  ASSERT_NE(FamousFightWindow, nullptr);
  EXPECT_EQ(Notices(), std::vector<std::string>{"请选择欲加入的阵营"});
  EXPECT_EQ(FamousFightWindow->Match, 2);
  EXPECT_EQ(FamousFightWindow->SecondsLeft, 30);
  EXPECT_EQ(FamousFightWindow->OpenerId, 0);
  Event(By({39}) + Le(321, 2));
  EXPECT_EQ(role.BattleSpoils, 321);
}

// ---- cross-server games ----

TEST_F(EventQuizCases, CrossServerGameCreatedLocallyForAHostOnTheMap) {
  Tgk_Man* host = AddPlayer(6001, "Host", true);
  host->ServerName = "North(3)";
  // Occupies entry 1, so the new game has to go into entry 2, the next free one.
  stage->PXQGameTable[1].SetGameId(77);
  // The name is the rest of the message and has no length byte. The message gives no seats or
  // limits, so the 16 places, the one player and the host in seat 1 of camp 1 are filled in
  // locally, and the server name is taken from the host's character.
  Event(By({54}) + Le(6001, 4) + By({1}) + "duel");
  const PXQGameRecord& g = stage->PXQGameTable[2];
  EXPECT_EQ(g.GameId(), 6001);
  EXPECT_EQ(g.GameName(), "duel");
  EXPECT_EQ(g.MaximumPlayers(), 16);
  EXPECT_EQ(g.CurrentPlayers(), 1);
  EXPECT_EQ(g.HostServerName(), "North(3)");
  EXPECT_EQ(g.SeatId(1), 6001);
  EXPECT_EQ(g.SeatCamp(1), 1);
  EXPECT_EQ(g.SeatConfirmed(1), 0);
  // A host not on the map stores nothing; result 2 is refused.
  Event(By({54}) + Le(6999, 4) + By({1}) + "x");
  EXPECT_EQ(stage->PXQGameTable[3].GameId(), 0);
  // A refusal ends right after the result byte, with no name to read.
  Event(By({54}) + Le(6001, 4) + By({2}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"创立游戏失败..."});
}

TEST_F(EventQuizCases, CrossServerRecordsReachTheCharactersOnTheMap) {
  Tgk_Man* a = AddPlayer(6001, "A", true);
  Tgk_Man* b = AddPlayer(6002, "B", true);
  // Both start at 9, so a server number that is not taken over can be told from one that is.
  a->ServerNumber = 9;
  b->ServerNumber = 9;
  // The fixed part is 18 bytes: id, wins, losses 2, rank 3 and the server. Padding to 34 leaves 16
  // for the name with its length byte.
  auto rec = [](int32_t id, int32_t wins, uint16_t server, const std::string& name) {
    std::string s = Le(static_cast<uint32_t>(id), 4) + Le(static_cast<uint32_t>(wins), 4) + Le(2, 4) + Le(3, 4) +
                    Le(server, 2) + Str(name);
    s.resize(34, '\0');
    return s;
  };
  // 7777 has no character on the map, so its record must pass without effect. The server 201 is
  // refused on its own, while the wins of the same record still count.
  Event(By({56}) + Le(3, 2) + rec(6001, 11, 5, "East(5)") + rec(6002, 12, 201, "Far") + rec(7777, 1, 1, "x"));
  EXPECT_EQ(a->PXQWins, 11);
  EXPECT_EQ(a->PXQLosses, 2);
  EXPECT_EQ(a->PXQRank, 3);
  EXPECT_EQ(a->ServerNumber, 5);
  EXPECT_EQ(a->ServerName, "East(5)");
  EXPECT_EQ(b->PXQWins, 12);
  EXPECT_EQ(b->ServerNumber, 9) << "a server number outside 1..200 is not taken";
  // 58: the short records.
  Event(By({58}) + Le(6002, 4) + Le(40, 4) + Le(41, 4) + Le(42, 2));
  EXPECT_EQ(b->PXQWins, 40);
  EXPECT_EQ(b->PXQLosses, 41);
  // The short record sends the rank in 2 bytes, the long one in 4.
  EXPECT_EQ(b->PXQRank, 42);
}

TEST_F(EventQuizCases, AnotherPlayerLeavingTheOwnGameChangesOnlyTheSeat) {
  AddPlayer(6001, "Other", true);
  PXQGameRecord& g = stage->PXQGameTable[1];
  g.SetGameId(kOwnId);
  g.SetSeatId(1, kOwnId);
  g.SetSeatId(2, 6001);
  g.SeatCamp(2) = 2;
  g.SeatConfirmed(2) = 1;
  // This index marks entry 1 as the own game; without it the message would concern somebody else's
  // table.
  men.OwnCharacter().PXQGameIndex = 1;
  Event(By({49}) + Le(6001, 4) + By({2}));
  EXPECT_EQ(g.SeatId(2), 0);
  // An emptied seat goes back to camp 1 and unconfirmed, so the next player does not inherit the
  // choices of the last.
  EXPECT_EQ(g.SeatCamp(2), 1);
  EXPECT_EQ(g.SeatConfirmed(2), 0);
  EXPECT_EQ(g.SeatId(1), kOwnId);
  EXPECT_EQ(men.OwnCharacter().PXQGameIndex, 1);
  EXPECT_EQ(PXQSidesWindow, nullptr);
  EXPECT_TRUE(Notices().empty());
  // 61 takes a confirmation back.
  g.SeatConfirmed(1) = 1;
  // The id is 0, so it is the seat byte 1 that picks whose confirmation is withdrawn.
  Event(By({61}) + Le(0, 4) + By({1}));
  EXPECT_EQ(g.SeatConfirmed(1), 0);
}

TEST_F(EventQuizCases, RankingListLengthChoosesTheRankingMode) {
  // The announced count and the number of records are separate arguments. The records hold only an
  // id from 1 up, with zeros after it.
  const auto ranking = [&](int count, int records) {
    std::string p = By({59}) + Le(static_cast<uint32_t>(count), 2);
    for (int i = 0; i < records; ++i) {
      std::string r = Le(static_cast<uint32_t>(i + 1), 4);
      r.resize(PXQRankRecord::Size, '\0');
      p += r;
    }
    Event(p);
  };
  struct Case {
    int count;
    int32_t mode;
  };
  // The mode changes between 199 and 200 records, so both sides of the border are tried.
  for (const Case& c : {Case{199, 0}, Case{200, 1}}) {
    ranking(c.count, c.count);
    ASSERT_NE(PXQRankWindow, nullptr) << c.count;
    EXPECT_EQ(PXQRankWindow->Mode, c.mode) << c.count;
    // The table is filled from index 1, so the last of `count` records sits at index `count`.
    EXPECT_TRUE(stage->PXQRankTable[static_cast<size_t>(c.count)].Present()) << c.count;
    // Closed and settled so that the next length has to open a window of its own.
    PXQRankWindow->Close();
    handler.ApplyDeferred();
  }
  // More than 1000 records: the first 1000 are kept, the window not shown.
  ranking(1001, 1001);
  EXPECT_TRUE(stage->PXQRankTable[1000].Present());
  EXPECT_TRUE(PXQRankWindow == nullptr || PXQRankWindow->Visible == 0);
}

// ---- games of chance ----

TEST_F(EventQuizCases, MallAndPointPurchaseAnswers) {
  struct Case {
    int sub, result;
    std::vector<std::string> notices;
  };
  // The result numbers are not shared between events: 3 is the daily limit for 95 but a missing
  // qualification for 99. For 99, the values 0 and 5 give no notice.
  const Case cases[] = {
      {95, 2, {"剩余点数不足,或商品已售完"}}, {95, 3, {"该物品已超过单日购买上限"}}, {95, 4, {"尚未开放"}},
      {95, 6, {"点数不足"}},                 {95, 7, {"购买失败"}},                 {99, 1, {"购买成功"}},
      {99, 2, {"点数不足"}},                 {99, 3, {"资格不符"}},                 {99, 4, {"物品种类不对"}},
      {99, 0, {}},                           {99, 5, {}},
  };
  for (const Case& c : cases) {
    Event(By({c.sub, c.result}));
    EXPECT_EQ(Notices(), c.notices) << c.sub << "/" << c.result;
  }
  Event(By({97}) + Le(0, 2));
  EXPECT_EQ(Notices(), std::vector<std::string>{"点数不足"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EventQuizCases, PokeResultsOpenTheCellAndSayWhatWasWon) {
  // The cell of (row, column) is the one the opening fills from byte
  // 10 * (row - 1) + (column - 1).
  const auto cellOf = [&](int row, int column) -> uint8_t* {
    // Finds where the grid keeps a cell by sending 100 cells with a single 1 and searching for it,
    // so the test need not know how Cells is ordered. For row 3, column 4 the byte is 10 * 2 + 3 =
    // 23.
    std::string cells(100, '\0');
    cells[static_cast<size_t>(10 * (row - 1) + (column - 1))] = 1;
    Event(By({101}) + Le(1, 2) + Le(42, 4) + cells);
    for (auto& col : PokeGrid->Cells)
      for (auto& cell : col)
        if (cell == 1) {
          // Closes the cell again, so that a 1 found there later can only come from the result
          // message.
          cell = 0;
          return &cell;
        }
    return nullptr;
  };
  struct Case {
    int result, row, column;
    std::vector<std::string> notices;
    bool opens;
  };
  const Case cases[] = {{2, 1, 2, {"铭谢惠顾.."}, true}, {3, 3, 4, {"安慰奖.."}, true}, {5, 5, 6, {"点数不足"}, false}};
  for (const Case& c : cases) {
    // Looked up anew for each case, because every 101 message sets the grid again.
    uint8_t* cell = cellOf(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    // Results 2 and 3 open the cell. Result 5, too few points, must leave it closed so that it can
    // still be picked.
    Event(By({103}) + Le(0, 2) + Le(42, 4) + By({c.row, c.column, c.result}) + Le(0, 2) + By({0}));
    EXPECT_EQ(Notices(), c.notices) << c.result;
    EXPECT_EQ(*cell, c.opens ? 1 : 0) << c.result;
  }
  EXPECT_TRUE(Sent().empty());
  // A cell byte other than 0 and 1 is kept as sent.
  Event(By({101}) + Le(1, 2) + Le(42, 4) + By({7}) + std::string(99, '\0'));
  bool kept = false;
  for (const auto& col : PokeGrid->Cells)
    for (uint8_t cell : col) kept = kept || cell == 7;
  EXPECT_TRUE(kept);
  Event(By({104}));
  EXPECT_EQ(PokeGrid, nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>{By({0x31, 0x47})});
  Event(By({104}));
  EXPECT_TRUE(Sent().empty()) << "nothing left to close";
}

TEST_F(EventQuizCases, LuckyBoxResultWithoutTheChestMachineIsANotice) {
  NameItem(37270, 29982, "Jade");
  NameItem(37505, 29983, "Box");
  role.HeldChestKey = 37509;
  // The text joins the names of 37270 and 37505, although the message carries neither id, only
  // 37001 and the count 66.
  Event(By({116, 1}) + Le(37001, 2) + By({66}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"恭喜获得JadeBox66个"});
  // Another key says nothing without the machine.
  role.HeldChestKey = 37199;
  Event(By({116, 1}) + Le(37001, 2) + By({66}));
  EXPECT_TRUE(Notices().empty());
}

// ---- the hero battle's shop ----

class VexaShopCases : public EventQuizCases {
 protected:
  VexaShopCases() {
    WarKindWindow = new Tdov_Warkind_19_Form();
    // Makes slot 1 the own one, so the gold and cells written to VexaSlots[1] below are the
    // player's.
    WarKindWindow->OwnSlot = {1, 1};
    VexaSlots[1].CharacterId = kOwnId;
    OnMap(17001);
  }
  // Writes the gold into bytes 38 to 41 of the own hero record, lowest byte first.
  void Gold(uint32_t g) {
    for (int i = 0; i < 4; ++i) VexaSlots[1].Hero[static_cast<size_t>(38 + i)] = static_cast<uint8_t>(g >> (8 * i));
  }
  // Builds a full-size shop file in which records not listed stay zero and so count as unfilled.
  // Within a record the item is at byte 0, the count at 3 and the price at 4.
  void Table(const std::vector<std::tuple<size_t, uint16_t, uint8_t, int32_t>>& recs) {
    std::string t(kVexaShopFileSize, '\0');
    for (const auto& [at, item, count, price] : recs) {
      t.replace(at * kVexaShopRecordSize, 2, Le(item, 2));
      t[at * kVexaShopRecordSize + 3] = static_cast<char>(count);
      t.replace(at * kVexaShopRecordSize + 4, 4, Le(static_cast<uint32_t>(price), 4));
    }
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // shop reads it.
    std::ofstream(dir.path() / "dat" / "dthing.tbl", std::ios::binary) << t;
  }
};

TEST_F(VexaShopCases, GoldIsReadUnsignedAndANegativePriceIsNeverTooDear) {
  Table({{0, 32001, 1, -5}, {1, 32002, 1, 100}});
  struct Case {
    uint32_t gold;
    uint16_t item;
    bool sends;
  };
  ASSERT_NE(TDov_VexaStore::Create(0), nullptr);
  // 0x80000000 would be negative if read as signed, and could not pay 100. A price of -5 is met
  // even by 0 gold, while 99 falls one short of 100.
  for (const Case& c : {Case{0, 32001, true}, Case{0x80000000u, 32002, true}, Case{99, 32002, false}}) {
    Gold(c.gold);
    VexaStoreWindow->BuyItem(c.item);
    // Each try gives exactly one of the two: a request, or a notice that the gold is short.
    EXPECT_EQ(Sent().size(), c.sends ? 1u : 0u) << c.gold << " " << c.item;
    EXPECT_EQ(Notices().size(), c.sends ? 0u : 1u) << c.gold << " " << c.item;
  }
}

TEST_F(VexaShopCases, TheShopListsAsManyRecordsFromTheStartAsAreFilled) {
  struct Case {
    std::vector<size_t> at;
    int32_t listed;
  };
  // The shop counts the filled records, then looks at that many from the start. With 0, 2 and 4
  // filled it looks at records 0 to 2 and finds two; with 3, 4 and 5 it finds none.
  const Case cases[] = {{{0, 1, 2}, 3}, {{0, 2, 4}, 2}, {{3, 4, 5}, 0}};
  for (const Case& c : cases) {
    std::vector<std::tuple<size_t, uint16_t, uint8_t, int32_t>> recs;
    for (size_t at : c.at) recs.emplace_back(at, static_cast<uint16_t>(32001 + at), 1, 5);
    Table(recs);
    ASSERT_NE(TDov_VexaStore::Create(0), nullptr);
    EXPECT_EQ(VexaStoreWindow->ShopGrid->CellCount(0), c.listed) << c.at[0] << "," << c.at[1] << "," << c.at[2];
    TDov_VexaStore::CloseShop();
    handler.ApplyDeferred();
  }
}

TEST_F(VexaShopCases, OwnCellsAtCreationAndAShopWithoutItsTable) {
  Table({{0, 32001, 1, 5}});
  VexaSlots[1].Cells[0] = 0x11;  // cell 1: item 0x7D11, count 200
  VexaSlots[1].Cells[1] = 0x7D;
  VexaSlots[1].Cells[2] = 200;
  ASSERT_NE(TDov_VexaStore::Create(0), nullptr);
  {
    auto& own = VexaStoreWindow->OwnGrid->Cells[0];
    EXPECT_EQ(own[0].ItemId, 0x7D11);
    // The grid holds the count less one, so 200 becomes 199.
    EXPECT_EQ(own[0].SecondKey, 199);
    EXPECT_EQ(VexaStoreWindow->Mode, 0);
  }
  TDov_VexaStore::CloseShop();
  handler.ApplyDeferred();
  // Without a table file both grids stay empty, the own items too.
  std::filesystem::remove(dir.path() / "dat" / "dthing.tbl");
  ASSERT_NE(TDov_VexaStore::Create(0), nullptr);
  EXPECT_EQ(VexaStoreWindow->ShopGrid->CellCount(0), 0);
  EXPECT_EQ(VexaStoreWindow->OwnGrid->Cells[0][0].ItemId, 0);
}

TEST_F(VexaShopCases, ClosingEndsShoppingOffTheMapsWhereItWaits) {
  Table({{0, 32001, 1, 5}});
  TBX_Fight fight;
  CurrentFight = &fight;
  struct Case {
    int32_t map;
    uint8_t stateAfter;
  };
  for (const Case& c : {Case{17001, 0}, Case{17050, 2}}) {
    OnMap(c.map);
    ASSERT_NE(TDov_VexaStore::Create(0), nullptr) << c.map;
    // Set once the shop is open, so the value checked after CloseShop is the work of the closing.
    WarKindWindow->ShopState = 2;
    TDov_VexaStore::CloseShop();
    EXPECT_EQ(VexaStoreWindow, nullptr);
    EXPECT_EQ(WarKindWindow->ShopState, c.stateAfter) << c.map;
    handler.ApplyDeferred();
  }
  // The fight is a local object, so the global must let go of it before the test ends.
  CurrentFight = nullptr;
}

// ---- role values and notices ----

TEST_F(EventQuizCases, RoleValuesTakeTheirFields) {
  Event(By({25}) + Le(0x1234, 2));
  EXPECT_EQ(role.ContestValue, 0x1234);
  Event(By({44}) + Le(37, 2));
  EXPECT_EQ(role.SpecialSkillRemaining, 37);
  Event(By({43, 1, 2, 3, 4, 5}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(role.SpecialSkillPoints[i], i + 1) << i;
  }
  Event(By({70}) + Le(24, 2));
  EXPECT_EQ(bar->MartialArtLimit, 24);
  role.Money = 5;
  // The 2 counts lots of 2,000,000,000 on top of the 5 in Money. The sum exceeds 32 bits, hence
  // the LL literal.
  Event(By({121, 2}));
  EXPECT_EQ(role.TotalMoney(), 4000000005LL);
  std::string record(80, '\0');
  // Marking the first and the last byte shows that all 80 positions are reached.
  record[0] = 7;
  record[79] = 9;
  Event(By({93}) + record);
  EXPECT_EQ(bar->EventRecord[0], 7);
  EXPECT_EQ(bar->EventRecord[79], 9);
  // 24: the 50 art slots as one block of 9 bytes each.
  std::string arts(450, '\0');
  // Slot 3 starts at byte 27: the flag at 27, the level at 28, the value at 30 and the art id at
  // 34.
  arts[9 * 3 + 0] = 1;
  arts.replace(9 * 3 + 1, 2, Le(12, 2));
  arts.replace(9 * 3 + 3, 4, Le(3456, 4));
  arts.replace(9 * 3 + 7, 2, Le(6101, 2));
  Event(By({24}) + arts);
  EXPECT_EQ(role.MartialArts[3].Flag, 1);
  EXPECT_EQ(role.MartialArts[3].Level, 12);
  EXPECT_EQ(role.MartialArts[3].Value, 3456);
  EXPECT_EQ(role.MartialArts[3].ArtId, 6101);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EventQuizCases, AttributeAndExchangeNotices) {
  struct Case {
    int sub, value;
    std::vector<std::string> notices;
  };
  // Success is 1 for event 78 but 0 for event 125, so the codes cannot share one table.
  const Case cases[] = {
      {78, 1, {"设定成功"}},     {78, 2, {"属性点数已满"}}, {78, 3, {"属性种类已满"}}, {78, 5, {"属性点数相斥"}},
      {78, 6, {"合成失败"}},     {78, 0, {}},               {78, 7, {}},               {125, 0, {"兑换成功！"}},
      {125, 2, {"物品信息有误"}}, {72, 2, {"资格不符"}},     {72, 3, {"已领过奖品.."}},
  };
  for (const Case& c : cases) {
    try {
      Event(By({c.sub, c.value}));
    } catch (...) {
      // a value outside the table may end the handling
    }
    // Checked after an exception too, so a value without a text must stay silent whichever way the
    // handling ends.
    EXPECT_EQ(Notices(), c.notices) << c.sub << "/" << c.value;
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(EventQuizCases, OtherOwnersSelfMadeArtsByTheirIds) {
  VRN_KFManager kf;
  VRN_KFManager* saved = KFData;
  KFData = &kf;
  // The id and seven more bytes come first, which leaves 15 of the 24 for the name with its length
  // byte.
  auto art = [](uint16_t id, const std::string& name) {
    std::string r = Le(id, 2) + std::string(7, '\0') + Str(name);
    r.resize(24, '\0');
    return r;
  };
  // Searches the owner's arts by id, so the test does not depend on which slot an art is stored
  // in.
  const auto held = [&](size_t owner, uint16_t id) {
    for (const auto& r : kf.OwnerSelfMadeArts[owner])
      if (r.ArtId == id) return r.Name;
    return std::string("<none>");
  };
  // The owner, 3, comes first and the records run to the end with no count. Id 10000 is passed
  // over without stopping the ones behind it, and 12400 is the highest id accepted.
  Event(By({64}) + Le(3, 2) + Le(0, 2) + art(10000, "zero") + art(10005, "Palm") + art(12400, "Last"));
  EXPECT_EQ(held(3, 10005), "Palm");
  EXPECT_EQ(held(3, 12400), "Last");
  EXPECT_EQ(held(3, 10000), "<none>");
  EXPECT_EQ(kf.GetKFName(10005, 3), "Palm");
  // An id above 12400 ends the message before the records after it.
  try {
    Event(By({64}) + Le(4, 2) + Le(0, 2) + art(12401, "Over") + art(10006, "After"));
  } catch (...) {
    // ending the handling by an error is fine
  }
  EXPECT_EQ(held(4, 10006), "<none>");
  EXPECT_EQ(held(4, 12401), "<none>");
  // A failed EXPECT does not leave the test, so this line is still reached and the global does not
  // keep pointing at the local manager.
  KFData = saved;
}

TEST_F(EventQuizCases, TournamentAnswersFillThePopupLines) {
  // The whole part counts days from 30 December 1899 and the fraction is the part of the day, so
  // 45000.5 is noon on 15 March 2023.
  const double when = 45000.5;
  std::string stamp(8, '\0');
  std::memcpy(stamp.data(), &when, 8);
  // The opponent's name fills the rest of the message without a length byte, unlike the names in
  // answers 2 and 3.
  Event(By({86, 1}) + stamp + "对手");
  ASSERT_NE(EventListPopup, nullptr);
  EXPECT_EQ(EventListPopup->MatchTimeText, "2023/3/15 , 12:00:00");
  EXPECT_EQ(EventListPopup->Lines, std::vector<std::string>{"对手"});
  Event(By({86, 2}) + Str("甲") + Str("乙"));
  EXPECT_EQ(EventListPopup->Mode, 253);
  EXPECT_EQ(EventListPopup->Lines, (std::vector<std::string>{"甲", "乙"}));
  // The two numbers are the 5 contests held and the 4th, whose results follow. They make the two
  // heading lines, and the names are then numbered from 1 in the order sent.
  Event(By({86, 3}) + Le(5, 2) + Le(4, 2) + Str("乙") + Str("丙"));
  EXPECT_EQ(EventListPopup->Mode, 254);
  EXPECT_EQ(EventListPopup->Lines,
            (std::vector<std::string>{"比赛已举办 5 届", " 第 4 届 比赛成绩", "   1 乙", "   2 丙"}));
}

TEST_F(EventQuizCases, ArtNoticesCarryTheExperience) {
  Event(By({118}) + Le(6101, 2) + Le(1234, 4));
  // Kept in a variable because reading the notices empties them and several checks follow.
  const auto n = Notices();
  ASSERT_EQ(n.size(), 1u);
  // Only the start of the text is compared, as the test sets no name for art 6101.
  EXPECT_EQ(n[0].rfind("得到:", 0), 0u) << n[0];
  EXPECT_NE(n[0].find("  经验值:1234"), std::string::npos) << n[0];
  Event(By({117}) + Le(6101, 2));
  const auto m = Notices();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("获得武功:", 0), 0u) << m[0];
}

}  // namespace event_quiz_cases
