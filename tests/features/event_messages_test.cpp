// The event messages (type 50) through the stage's dispatch: the ignored
// sub-codes, the event NPCs, the event list pop-up's modes, the role and
// notice events and the quiz, with the exact requests they queue.
#include <gtest/gtest.h>

#include "chars/gk_npcmanager.h"
#include "windows/wyl_logoutstudy.h"
#include "features/event_dispatch.h"
#include "features/events/dov_pop5.h"
#include "features/events/dov_readbeatifycard.h"
#include "features/events/dov_showmap.h"
#include "features/events/event_npc_messages.h"
#include "features/events/event_windows.h"
#include "features/events/role_event_messages.h"
#include "features/orgs/org_windows.h"
#include "net/key_schedule.h"
#include "res/event_npc_spot_table.h"
#include "res/frame_now.h"
#include "platform/surface.h"
#include "ui/widget_text.h"
#include "features/growth/dov_drillwugon.h"
#include "windows/vrn_kfmanager.h"
#include "windows/chat_fixture.h"

namespace {

std::string EvBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}
std::string EvLe16(uint16_t v) { return EvBytes({v & 0xFF, v >> 8}); }
std::string EvLe32(uint32_t v) { return EvLe16(static_cast<uint16_t>(v & 0xFFFF)) + EvLe16(static_cast<uint16_t>(v >> 16)); }

class EventMessageTest : public ChatWorld {
 protected:
  EventMessageTest() {
    EventNpcSpotTable spots{};
    spots[0] = {1000, 300, 400};
    spots[1] = {2000, 500, 600};
    SetEventNpcSpots(spots);
    NpcList = &npcs;
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
  }
  ~EventMessageTest() override {
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
    CloseEventWindows();
    NpcList = nullptr;
    ForgetEventNpcSpots();
    KeyScheduleOutputs = savedKey;
  }
  void Event(const std::string& payload) { stage->DispatchMessage(50, payload); }
  Tgk_NPC* AddNpc(uint16_t kind) { return npcs.At(npcs.Add(static_cast<uint16_t>(npcs.Count + 1), kind, "n")); }
  Tgk_NPCManager npcs;
  decltype(KeyScheduleOutputs) savedKey;
};

TEST_F(EventMessageTest, IgnoredSubCodesDoNothingAndUnbuiltFamiliesAreRecorded) {
  for (int sub : {30, 73, 76, 80, 89, 122, 124, 126, 129, 131, 255}) {
    Event(EvBytes({sub, 1, 2, 3}));
    EXPECT_TRUE(Sent().empty()) << sub;
  }
  EXPECT_EQ(stage->UnhandledCounts[50], 0u);
  Event(EvBytes({31, 1}));  // the famous-clan battle is not built yet
  EXPECT_EQ(stage->UnhandledCounts[50], 1u);
}

TEST_F(EventMessageTest, EventNpcPlacementAndVisibility) {
  Tgk_NPC* npc = AddNpc(59001);
  npc->SetShown(0);
  auto place = [](int32_t kind, uint16_t x, uint16_t y, uint8_t action) {
    return EvLe32(static_cast<uint32_t>(kind)) + EvLe16(x) + EvLe16(y) + EvBytes({action});
  };
  Event(EvBytes({18}) + place(59001, 300, 400, 1));
  EXPECT_EQ(roster.EventNpcPlacement[1].Map, 1000);
  EXPECT_EQ(npc->Shown, 1);
  EXPECT_EQ(npc->HomeX, 300);
  // Action 2 at a position among no spot: the placement is cleared before
  // the look-up, the NPC stays.
  roster.EventNpcPlacement[1] = {59001, 1000, 999, 998};
  Event(EvBytes({18}) + place(59001, 999, 998, 2));
  EXPECT_EQ(roster.EventNpcPlacement[1].NpcId, 0);
  EXPECT_EQ(npc->Shown, 1);
  // Action 3 only moves; a spot on another map records but leaves the NPC.
  Event(EvBytes({18}) + place(59001, 300, 400, 3) + place(59001, 500, 600, 1));
  EXPECT_EQ(roster.EventNpcPlacement[1].Map, 2000);
  EXPECT_EQ(npc->X, 300);
  // 19 for 59004 changes nothing; 20 for 59005 sets its flag.
  Event(EvBytes({19}) + EvLe32(59004));
  Event(EvBytes({20}) + EvLe32(59005));
  EXPECT_EQ(roster.EventNpcShownFlags[1], 1);
  // 21 with an empty payload clears every spot value.
  bar->GardenSpotValues.fill(7);
  Event(EvBytes({21}));
  for (size_t i = 1; i <= 24; ++i) EXPECT_EQ(bar->GardenSpotValues[i], 0);
  // 92 with 0 clears the roaming NPC's map.
  bar->RoamingNpcMap = 3301;
  Event(EvBytes({92, 0}));
  EXPECT_EQ(bar->RoamingNpcMap, 0);
  Event(EvBytes({92, 1}));
  EXPECT_EQ(bar->RoamingNpcMap, 3301);
}

TEST_F(EventMessageTest, GroupFightAndAppearedNotice) {
  for (const auto& [b, kind] : {std::pair<int, uint32_t>{1, 12021}, {4, 12021}, {5, 12022}, {24, 12026}}) {
    Event(EvBytes({22, b}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << b;
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 48);
    EXPECT_NE(sent[0].find(EvLe32(kind)), std::string::npos) << b;
  }
  Event(EvBytes({22, 25}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(EventNpcNotice("甲", 4000, 10, 20).find("12810,9620"), std::string::npos);
  EXPECT_NE(EventNpcNotice("甲", 5000, 10, 20).find("25610,20"), std::string::npos);
}

TEST_F(EventMessageTest, HeroBoardAndTaskCountdown) {
  OpenEventListPopup(3, 0);
  ASSERT_NE(EventListPopup, nullptr);
  const int32_t rowX = EventListPopup->Left + 20, row2Y = EventListPopup->Top + 45 + 25;
  EventListPopup->MouseDown(0, rowX, row2Y);
  EXPECT_EQ(role.HeroBoard, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x9B, 0x04, 0x00, 0x00, 0x02})});
  EXPECT_EQ(EventListPopup, nullptr);
  handler.ApplyDeferred();

  FrameNow = 500000;
  Tdov_Pop_5* pop = OpenEventListPopup(2, 5);
  pop->StartTick = FrameNow - 100000;
  EXPECT_TRUE(pop->StepCountdown());
  EXPECT_EQ(pop->SecondsLeft, 80);
  FrameNow += 79999;
  EXPECT_TRUE(pop->StepCountdown());
  EXPECT_TRUE(Sent().empty());
  FrameNow += 1;
  EXPECT_FALSE(pop->StepCountdown());
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x9B, 0x1C, 0x02, 0x02})});
  EXPECT_EQ(EventListPopup, nullptr);
  handler.ApplyDeferred();
}

TEST_F(EventMessageTest, ExchangeEditionQueryAndSiegeWays) {
  Tdov_Pop_5* pop = OpenEventListPopup(2, 251);
  pop->MouseDown(0, pop->Left + 20, pop->Top + 45);
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x43})});
  EXPECT_EQ(EventListPopup, pop) << "the exchange can be repeated";
  pop->MouseDown(0, pop->Left + 20, pop->Top + 70);
  EXPECT_EQ(EventListPopup, nullptr);
  EXPECT_TRUE(Sent().empty());
  handler.ApplyDeferred();

  pop = OpenEventListPopup(0, 254);
  pop->OnTournamentNumber(true, 12);
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x5A, 0x03, 0x0C, 0x00})});
  for (int32_t n : {0, -1, 65536}) pop->OnTournamentNumber(true, n);
  pop->OnTournamentNumber(false, 5);
  EXPECT_TRUE(Sent().empty());
  Tdov_Pop_5::ClosePopup();
  handler.ApplyDeferred();

  role.StatusCounters[3] = 5;
  for (int mode : {12, 13}) {
    pop = OpenEventListPopup(2, mode);
    pop->MouseDown(0, pop->Left + 20, pop->Top + 70);
    EXPECT_EQ(Notices(), std::vector<std::string>{"状态中无法使用"}) << mode;
    EXPECT_TRUE(Sent().empty());
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
  }
}

TEST_F(EventMessageTest, RoleAndNoticeEvents) {
  auto rec = [](uint16_t key, int32_t owner, uint8_t tag) {
    std::string s = EvLe16(key) + EvLe32(static_cast<uint32_t>(owner));
    s.resize(24, static_cast<char>(tag));
    return s;
  };
  Event(EvBytes({75}) + EvLe16(0) + rec(7, kOwnId, 1) + rec(8, kOwnId, 2));
  Event(EvBytes({75}) + EvLe16(0) + rec(7, kOwnId, 9) + rec(9, kOwnId, 3));
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Key, 7);
  EXPECT_EQ(stage->OwnWeaponAttributes[1].Bytes[10], 9) << "replaced by key";
  EXPECT_EQ(stage->OwnWeaponAttributes[2].Key, 8);
  EXPECT_EQ(stage->OwnWeaponAttributes[3].Key, 0) << "a third own record is dropped";

  // 86 kinds 1..3 open modes 252..254.
  for (int kind : {1, 2, 3}) {
    std::string body = EvBytes({86, kind});
    if (kind == 1) body += std::string(8, '\0') + "对手";
    if (kind == 2) body += EvBytes({2}) + "甲";
    if (kind == 3) body += EvLe16(5) + EvLe16(4) + EvBytes({2}) + "乙";
    Event(body);
    ASSERT_NE(EventListPopup, nullptr);
    EXPECT_EQ(EventListPopup->Mode, 251 + kind);
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
  }
  Event(EvBytes({78, 4}));
  Event(EvBytes({125, 1}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"属性点数不足", "兑换点数不足"}));
  Event(EvBytes({111}) + EvLe32(777));
  EXPECT_EQ(role.GamePoints, 777u);
  EXPECT_TRUE(Notices().empty());
  // Probes answer at once; short payloads are dropped.
  Event(EvBytes({26}));
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_ANY_THROW(Event(EvBytes({25, 1})));
  EXPECT_ANY_THROW(Event(EvBytes({67}) + EvLe32(1) + EvBytes({9}) + "1.2.3.4"));
  EXPECT_EQ(stage->SwitchingServer, 0);
}

TEST_F(EventMessageTest, ServerSwitchOnlyToAConfiguredAddress) {
  Event(EvBytes({67}) + EvLe32(42) + EvBytes({9}) + "10.9.8.77");
  EXPECT_EQ(stage->SwitchingServer, 0) << "an address of no configuration is refused";
}

TEST_F(EventMessageTest, QuizQuestionAnswersAndTotals) {
  auto question = [](const std::string& q) {
    std::string s = EvBytes({12, static_cast<int>(q.size())}) + q;
    for (const char* a : {"A", "B", "C", "D"}) s += EvBytes({1}) + a;
    return s;
  };
  Event(question("一问"));
  ASSERT_TRUE(QuizWindow);
  QuizWindow->SubmitAnswer();
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x09, 0x0B})});
  Event(question("二问"));
  QuizWindow->MouseDown(0, QuizWindow->Left + 40, QuizWindow->Top + 150 + 35 * 2);
  QuizWindow->SubmitAnswer();
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x09, 0x03})});
  Event(question("三问"));
  EXPECT_EQ(QuizWindow->SelectedAnswer, Tdov_StitchQA::NoAnswer) << "each question starts without a choice";
  Event(EvBytes({13, 1}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"答对了"});
  Event(EvBytes({14}) + EvLe16(0) + EvLe16(0) + EvLe32(3) + EvLe32(0));
  EXPECT_EQ(QuizWindow->Answers[3], "本次活动答对率0_");
  // 16: seven items give six notices; repeats are summed.
  std::string prizes = EvBytes({16});
  for (uint16_t item : {1, 2, 3, 1, 4, 5, 6, 7}) prizes += EvLe16(item) + EvBytes({0, 0, 0, 2});
  Event(prizes);
  const auto notes = Notices();
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_NE(notes[0].find(" X4"), std::string::npos);
  // 45 with 1 on map 5000 leaves the flag alone.
  men.OwnCharacter().MapNumber = 5000;
  Event(EvBytes({45, 1}));
  EXPECT_EQ(role.QuizEventFlag, 0);
  men.OwnCharacter().MapNumber = 1300;
  Event(EvBytes({45, 1}));
  EXPECT_EQ(role.QuizEventFlag, 1);
}

TEST_F(EventMessageTest, ExchangeStaysWithinThePoints) {
  OpenQuizScoreWindow();
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x0A})});
  Event(EvBytes({15}) + EvLe32(9) + EvLe32(250));
  EXPECT_EQ(QuizScoreWindow->ScorePoints, 250);
  QuizExchangeWindow = std::make_unique<Tdov_QA_Exchange>();
  Tdov_QA_Exchange& ex = *QuizExchangeWindow;
  ex.SetScore(9, 250);
  ex.CountUp();
  ex.CountUp();
  ex.CountUp();  // 300 would pass the points
  EXPECT_EQ(ex.Count, 2);
  ex.CountText = "ab";
  ex.CheckCount();
  EXPECT_EQ(ex.CountText, "0");
  ex.CountText = "3";
  ex.CheckCount();
  EXPECT_EQ(ex.CountText, "0");
  ex.Exchange();
  EXPECT_EQ(Notices(), std::vector<std::string>{"未选择需兑换的数量！"});
  ex.CountText = "2";
  ex.Exchange();
  EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x31, 0x0B, 100, 0, 2, 0})});
}

}  // namespace

namespace {

TEST_F(EventMessageTest, MazeTilesAndTheBattle) {
  ShowMazeMap();
  ASSERT_NE(MazeMap, nullptr);
  struct Case {
    int32_t tile, dx, dy;
  };
  for (const Case& c : {Case{1, 52, 30}, Case{6, 352, 30}, Case{7, 52, 120}, Case{18, 352, 210}}) {
    EXPECT_EQ(MazeMap->TileX(c.tile), MazeMap->Left + c.dx) << c.tile;
    EXPECT_EQ(MazeMap->TileY(c.tile), MazeMap->Top + c.dy) << c.tile;
  }
  // 169/98 listing 0, 19 and 5 leaves only tile 5.
  stage->DispatchMessage(169, EvBytes({98, 0, 19, 5}));
  for (size_t n = 1; n <= 18; ++n) EXPECT_EQ(bar->EventMarks[n], n == 5 ? 1 : 0) << n;
  handler.SetHover(nullptr);
  MazeMap->Render(handler);
  EXPECT_EQ(handler.Hover(), static_cast<HoverObject*>(MazeMap)) << "a press anywhere reaches it";
  handler.SetHover(nullptr);
  scene.SceneKind = 2;
  MazeMap->Render(handler);
  EXPECT_EQ(handler.Hover(), nullptr) << "not drawn during a battle";
  scene.SceneKind = 0;
  handler.RemoveForm(MazeMap);
  delete MazeMap;
  MazeMap = nullptr;
  MazeMapShown = 0;
}

TEST_F(EventMessageTest, GreetingCardKeepsEmptyLinesAndClosesOnAPress) {
  OpenGreetingCard();
  ASSERT_NE(GreetingCard, nullptr);
  TDov_ReadBeatifyCard* card = GreetingCard;
  OpenGreetingCard();
  EXPECT_EQ(GreetingCard, card) << "a second use does nothing";
  card->CardNumber = 1;
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  card->Paint(target);
  WidgetTextObserver = nullptr;
  bool fourth = false;
  for (const auto& d : drawn) fourth = fourth || (d.Text == GreetingTexts[0][3] && d.Y == card->Top + 106);
  EXPECT_TRUE(fourth);
  card->MouseDown(0, 0, 0);
  EXPECT_EQ(GreetingCard, nullptr);
  handler.ApplyDeferred();
}

TEST_F(EventMessageTest, FlashPicturesDeletionNoticeAndSelfMadeArts) {
  // A character not on the map is skipped.
  EXPECT_NO_THROW(Event(EvBytes({130, 3}) + EvLe32(777) + EvLe16(5)));
  EXPECT_TRUE(Notices().empty());
  // 123 with a day count of 0 shows nothing.
  Event(EvBytes({123}) + std::string(8, '\0'));
  EXPECT_EQ(command.RoleDeletionTime, 0);
  EXPECT_EQ(EventDateTimeText(45000.5), "2023/3/15 , 12:00:00");
  // 64: an art id of 10000 is skipped; an owner outside 1..200 ends it.
  EXPECT_ANY_THROW(Event(EvBytes({64}) + EvLe16(201) + EvLe16(0)));
}

TEST_F(EventMessageTest, ArtCapsGoToTheDistributionWindowFirst) {
  auto art = [](uint16_t level, uint16_t id, int32_t value) {
    return EvLe16(level) + EvLe16(id) + EvLe32(static_cast<uint32_t>(value));
  };
  // Neither window open: nothing, and no error.
  EXPECT_NO_THROW(Event(EvBytes({23}) + art(3, 6101, 900)));
  TWyl_LogoutStudy study;
  LogoutStudyWindow = &study;
  Event(EvBytes({23}) + art(3, 6101, 900));
  EXPECT_EQ(study.ArtCaps[0].ArtId, 6101);
  EXPECT_EQ(study.ArtCaps[0].LevelCap, 3);
  EXPECT_EQ(study.ArtCaps[0].ProficiencyCap, 900);
  {
    Tdov_DrillWugon points;
    DrillPointsForm = &points;
    // 51 records: the 51st is left over; the study window stays as it was.
    std::string records;
    for (int i = 0; i < 51; ++i) records += art(static_cast<uint16_t>(i), static_cast<uint16_t>(7000 + i), i * 10);
    Event(EvBytes({23}) + records);
    EXPECT_EQ(points.ArtCaps[1].LevelCap, 1);
    EXPECT_EQ(points.ArtCaps[49].ArtId, 7049);
    EXPECT_EQ(points.ArtCaps[49].ProficiencyCap, 490);
    EXPECT_EQ(study.ArtCaps[0].ArtId, 6101);
    DrillPointsForm = nullptr;
  }
  LogoutStudyWindow = nullptr;
}

TEST_F(EventMessageTest, OwnerArtTextsFillFromEntry101AndStopAt140) {
  VRN_KFManager kf;
  VRN_KFManager* saved = KFData;
  KFData = &kf;
  auto text = [](const std::string& t) { return EvBytes({static_cast<int>(t.size())}) + t + std::string(8 - t.size(), '\0'); };
  Event(EvBytes({63}) + EvLe16(7) + EvLe16(0) + text("ab") + text("掌法"));
  ASSERT_EQ(kf.OwnerArtTexts[7].size(), VRN_KFManager::OwnerArtTextCount);
  EXPECT_EQ(kf.OwnerArtTexts[7][100], "ab");
  EXPECT_EQ(kf.OwnerArtTexts[7][101], "掌法");
  EXPECT_EQ(kf.OwnerArtTexts[7][99], "");
  // A length byte above 8 keeps the 8 bytes; texts past entry 140 are dropped.
  std::string many;
  for (int i = 0; i < 41; ++i) many += text("x");
  Event(EvBytes({63}) + EvLe16(8) + EvLe16(0) + EvBytes({200}) + "12345678" + many);
  EXPECT_EQ(kf.OwnerArtTexts[8][100], "12345678");
  EXPECT_EQ(kf.OwnerArtTexts[8][139], "x");
  EXPECT_EQ(kf.OwnerArtTexts[8].size(), VRN_KFManager::OwnerArtTextCount);
  EXPECT_ANY_THROW(Event(EvBytes({63}) + EvLe16(0) + EvLe16(0) + text("a")));
  KFData = saved;
}

TEST_F(EventMessageTest, StoryTalkEndOpensTheTaskPopupOfItsKind) {
  FrameNow = 900000;
  struct Case {
    uint8_t kind;
    int mode;  // 0: the 9B 1C 02 05 request instead of a popup
  };
  for (const Case c : {Case{17, 3}, Case{24, 10}, Case{25, 14}, Case{26, 15}, Case{27, 0}, Case{28, 17}, Case{40, 29}}) {
    OrgTalkWindow = std::make_unique<TMir_NpcTalk>(c.kind);
    OrgTalkWindow->StartTick = FrameNow - 30500;
    ASSERT_TRUE(FinishStoryTalk()) << int(c.kind);
    EXPECT_EQ(OrgTalkWindow, nullptr);
    if (c.mode == 0) {
      EXPECT_EQ(EventListPopup, nullptr);
      EXPECT_EQ(Sent(), std::vector<std::string>{EvBytes({0x9B, 0x1C, 0x02, 0x05})});
      continue;
    }
    ASSERT_NE(EventListPopup, nullptr) << int(c.kind);
    EXPECT_EQ(EventListPopup->Mode, c.mode);
    EXPECT_EQ(EventListPopup->EntryCount, 2);
    EXPECT_EQ(EventListPopup->StartTick, FrameNow - 30500);
    EXPECT_EQ(EventListPopup->SecondsLeft, 150);
    // With the popup open the talk stays.
    OrgTalkWindow = std::make_unique<TMir_NpcTalk>(c.kind);
    EXPECT_FALSE(FinishStoryTalk());
    EXPECT_NE(OrgTalkWindow, nullptr);
    Tdov_Pop_5::ClosePopup();
    handler.ApplyDeferred();
  }
  // Other kinds are not story talks.
  OrgTalkWindow = std::make_unique<TMir_NpcTalk>(2);
  EXPECT_FALSE(FinishStoryTalk());
  OrgTalkWindow.reset();
}

}  // namespace
