// The scene controller's per-map rules at their edges, the home object maps
// and the timed-work durations and work tools of the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_test_settings.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_horse.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "map/event_scene_fixture.h"
#include "scene_fixture.h"
#include "chars/gk_player.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_talkform.h"
#include "windows/vrn_kfmanager.h"
#include "windows/item_use.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "features/ships/mir_boat.h"
#include "features/ships/mir_boatmanager.h"
#include "world/map/vrn_scenehandle.h"
#include "world/map/tev_objarray.h"

#include <memory>

namespace {

// Maps without an exception fall back to the map number divided by 100: 4310 gives 43, 9021 gives
// 90 and 65535 gives 655. The rows next to the ranges show where they stop, as 9160 still gives
// 360 while 9161 is back at 91.
TEST(SceneMapRules, EveryZoneExceptionAndItsNeighbours) {
  const struct {
    int32_t map, zone;
  } cases[] = {
      {3, 101},     {2, 106},     {15, 102},    {16, 103},    {18, 105},    {20, 111},    {25, 111},
      {36, 111},    {47, 111},    {21, 112},    {27, 112},    {49, 112},    {22, 113},    {30, 113},
      {51, 113},    {23, 114},    {43, 114},    {53, 114},    {24, 115},    {33, 115},    {54, 115},
      {56, 106},    {1234, 107},  {1236, 12},   {9001, 201},  {9005, 201},  {9006, 202},  {9016, 204},
      {9020, 204},  {9021, 90},   {9101, 211},  {9103, 213},  {9106, 216},  {9107, 91},   {9111, 251},
      {9113, 251},  {9114, 252},  {9115, 91},   {9151, 351},  {9160, 360},  {9161, 91},   {9201, 217},
      {9210, 217},  {9211, 218},  {9212, 219},  {9219, 219},  {9220, 92},   {9501, 221},  {9517, 237},
      {9518, 95},   {9601, 121},  {9701, 121},  {9606, 121},  {9602, 122},  {9607, 122},  {9702, 122},
      {9603, 123},  {9608, 123},  {9703, 123},  {9712, 123},  {9604, 124},  {9609, 124},  {9613, 124},
      {9704, 124},  {9713, 124},  {9605, 125},  {9610, 125},  {9611, 125},  {9614, 96},   {9851, 451},
      {9860, 460},  {9850, 98},   {4310, 43},   {4400, 44},   {101, 1},     {65535, 655},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapServerZone(c.map), c.zone) << c.map;
  }
  // Zones are compared, not map numbers: 9611 belongs to zone 125 together with 9705, whereas the
  // neighbours 9006 and 9005 fall into 202 and 201.
  EXPECT_TRUE(Tgk_SceneCtrl::SameZone(9611, 9705));
  EXPECT_FALSE(Tgk_SceneCtrl::SameZone(9006, 9005));
}

TEST(SceneMapRules, SideLabelByParity) {
  // Odd numbers give the first side and even ones the second; 0 counts as even.
  EXPECT_EQ(std::string(Tgk_SceneCtrl::SideLabel(1)), "1加");
  EXPECT_EQ(std::string(Tgk_SceneCtrl::SideLabel(4)), "2加");
  EXPECT_EQ(std::string(Tgk_SceneCtrl::SideLabel(0)), "2加");
}

TEST(SceneMapRules, HomeObjectMapByHouseKindParityAndStyle) {
  const struct {
    int32_t kind, map, style, objects;
  } cases[] = {
      {1, 23002, 1, 23002},  {6, 23001, 4, 23004},  {2, 23003, 1, 23001},  {5, 23003, 4, 23004},
      {7, 23010, 1, 23038},  {7, 23011, 1, 23037},  {11, 23011, 4, 23006}, {9, 23011, 4, 23006},
      {12, 24002, 5, 24002}, {13, 24003, 5, 24001}, {14, 24003, 7, 24003}, {16, 24003, 7, 24003},
      {17, 24004, 5, 24026}, {18, 24005, 5, 24025}, {20, 24005, 7, 24007}, {19, 24006, 7, 24026},
      {0, 23002, 0, 0},      {21, 23003, 0, 0},     {255, 24002, 0, 0},
  };
  // The parity of the map picks between two object maps: kind 7 with style 1 gives 23038 on the
  // even map 23010 and 23037 on the odd map 23011. Kinds 0, 21 and 255 lie outside the house kinds
  // and answer 0.
  for (const auto& c : cases) {
    EXPECT_EQ(Tgk_SceneCtrl::HomeObjectMapOf(c.kind, c.map, c.style), c.objects) << c.kind << "/" << c.map;
  }
}

TEST(SceneMapRules, WorkToolsOfEachWorkKind) {
  const uint16_t trees[] = {45010, 45023, 45035, 45039, 45403, 45423};
  const uint16_t fishing[] = {45001, 45002, 45018, 45033, 45037, 45405, 45425};
  const uint16_t mining[] = {45007, 45021, 45034, 45038, 45401, 45421};
  const uint16_t sowing[] = {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428};
  // Each tool is tried with its own work kind and with one other kind, so a check that accepted a
  // listed tool for any work would fail.
  for (auto t : trees) {
    EXPECT_TRUE(Tgk_SceneCtrl::IsWorkTool(1, t)) << t;
    EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(2, t)) << t;
  }
  for (auto t : fishing) {
    EXPECT_TRUE(Tgk_SceneCtrl::IsWorkTool(2, t)) << t;
    EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(3, t)) << t;
  }
  for (auto t : mining) {
    EXPECT_TRUE(Tgk_SceneCtrl::IsWorkTool(3, t)) << t;
    EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(1, t)) << t;
  }
  for (auto t : sowing) {
    EXPECT_TRUE(Tgk_SceneCtrl::IsWorkTool(4, t)) << t;
    EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(1, t)) << t;
  }
  // 45011 is the direct neighbour of the listed 45010, which shows that the tools are single ids
  // and not a range. The calls below pass a listed tool with kinds outside 1 to 4, negative
  // included, and get false.
  EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(1, 45011));
  EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(0, 45010));
  EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(5, 45010));
  EXPECT_FALSE(Tgk_SceneCtrl::IsWorkTool(-1, 45010));
}

// Two ranges are probed at both ends. Maps 15935 to 15949 refuse kind 5 alone. Maps 17369 to 17379
// refuse kinds 0, 1 and 2, while kinds 4 and 5 are refused on 17369 but allowed again on 17370.
TEST_F(SceneTest, ForbiddenCommandRangesAndTheirTexts) {
  const struct {
    uint16_t map;
    int32_t kind;
    const char* notice;  // null: allowed, no notice
  } cases[] = {
      {15935, 5, "此场景无法使用神行"}, {15949, 5, "此场景无法使用神行"}, {15934, 5, nullptr},
      {15950, 5, nullptr},              {15949, 4, nullptr},              {17369, 0, "此场景无法组队"},
      {17369, 2, "此场景无法切磋"},     {17369, 4, "此场景无法使用挪动仪"}, {17369, 5, "此场景无法使用神行"},
      {17370, 0, "此场景无法组队"},     {17379, 2, "此场景无法切磋"},     {17379, 1, "此场景无法PK"},
      {17370, 4, nullptr},              {17370, 5, nullptr},              {17370, 7, nullptr},
      {17380, 0, nullptr},              {17368, 1, nullptr},              {17369, -1, nullptr},
  };
  for (const auto& c : cases) {
    // The log gathers notices over the rounds, so it is emptied first; otherwise the count of
    // exactly one would fail from the second refusal on.
    log.Notices.clear();
    GameScene->MapNumber = c.map;
    // The same word is passed for each kind, yet it appears in the notice of kind 5 alone; the
    // other refused kinds have their own texts.
    EXPECT_EQ(GameScene->CommandForbiddenHere(c.kind, "神行"), c.notice ? 1 : 0) << c.map << "/" << c.kind;
    if (c.notice) {
      ASSERT_EQ(log.Notices.size(), 1u) << c.map << "/" << c.kind;
      EXPECT_EQ(log.Notices[0].Text, c.notice);
    } else {
      EXPECT_TRUE(log.Notices.empty()) << c.map << "/" << c.kind;
    }
  }
}

TEST_F(SceneTest, MusicKindAtTheEdgesOfItsRanges) {
  const struct {
    uint16_t map;
    int32_t kind;  // at an odd tick
  } cases[] = {
      {20, 2},   {24, 2},   {19, 1},   {25, 1},   {56, 2},   {60, 2},   {55, 1},   {61, 1},
      {1399, 2}, {1400, 1}, {2800, 2}, {3300, 2}, {8100, 2}, {8199, 2}, {8200, 1}, {9801, 3},
      {9899, 3}, {9800, 1}, {9900, 1},
  };
  for (const auto& c : cases) {
    // The music follows the own character's map here, whereas the command rules above were set
    // through the scene's MapNumber.
    Own().MapNumber = c.map;
    FrameNow = 100001;
    EXPECT_EQ(GameScene->MusicKind(), c.kind) << c.map;
    if (c.kind == 1) {
      // Maps without music of their own switch with the parity of the tick: 100001 gives kind 1
      // and 100002 gives kind 4.
      FrameNow = 100002;
      EXPECT_EQ(GameScene->MusicKind(), 4) << c.map;
    }
  }
  EXPECT_EQ(std::string(Tgk_SceneCtrl::MusicName(1)), "BAK001");
  EXPECT_EQ(std::string(Tgk_SceneCtrl::MusicName(2)), "SCENE1");
  EXPECT_EQ(std::string(Tgk_SceneCtrl::MusicName(3)), "sea");
  EXPECT_EQ(std::string(Tgk_SceneCtrl::MusicName(4)), "SCENE2");
  // Kinds outside 1 to 4 answer an empty name.
  EXPECT_EQ(std::string(Tgk_SceneCtrl::MusicName(0)), "");
  EXPECT_EQ(std::string(Tgk_SceneCtrl::MusicName(5)), "");
}

// Each map is checked twice, first with the own organisation holding the map's slot and then with
// nobody holding it. Maps 9706 to 9713 count as unchecked in the rows given here, although
// HqSlotOfMap, tested further down, does give slots to 9706 and 9713.
TEST_F(SceneTest, HeadquartersAccessSlotOfEveryListedMap) {
  const struct {
    uint16_t map;
    int32_t slot;  // 0: the map is not checked
  } cases[] = {
      {9601, 1}, {9605, 5}, {9606, 1}, {9613, 8}, {9701, 1}, {9705, 5}, {9711, 0},
      {9713, 0}, {9600, 0}, {9614, 0}, {9706, 0}, {9710, 0}, {9700, 0},
  };
  for (const auto& c : cases) {
    // All slots are emptied for each row, so an owner from an earlier row cannot grant access.
    for (int s = 0; s < static_cast<int>(OrgTable->HqOwnerIds.size()); ++s) {
      OrgTable->HqOwnerIds[s] = 0;
    }
    OwnRole->SetOrganisationId(42);
    GameScene->MapNumber = c.map;
    // The own organisation holds only the slot the map belongs to.
    if (c.slot > 0) {
      OrgTable->HqOwnerIds[c.slot] = 42;
    }
    // CheckHqAccess answers through this flag, so it is lowered before the first check. It is not
    // lowered again before the second, because the first must have left it false.
    stage.ClientClosed = false;
    GameScene->CheckHqAccess();
    EXPECT_FALSE(stage.ClientClosed) << c.map;
    // Nobody holds it: the client ends on a checked map only.
    if (c.slot > 0) {
      OrgTable->HqOwnerIds[c.slot] = 0;
    }
    GameScene->CheckHqAccess();
    EXPECT_EQ(stage.ClientClosed, c.slot > 0) << c.map;
  }
}

TEST_F(SceneTest, SchoolContestSetUpOfEveryFaction) {
  // With this switch on, a faction's contest number counts as closed. The match is exact: faction
  // 12 is closed for 55207 and not for 55208.
  FactionTable->FactionContestOff = 1;
  const struct {
    int32_t faction, n;
  } cases[] = {{11, 11415}, {21, 11415}, {12, 55207}, {15, 22021}, {19, 21101}, {23, 23104},
               {25, 46046}, {26, 52041}, {32, 32019}, {33, 33101}, {36, 36009}, {10, 24029}};
  for (const auto& c : cases) {
    OwnRole->SetFactionId(static_cast<uint16_t>(c.faction));
    EXPECT_EQ(GameScene->IsSchoolContestClosed(c.n), 1) << c.faction;
    EXPECT_EQ(GameScene->IsSchoolContestClosed(c.n + 1), 0) << c.faction;
  }
  // Faction 13 has no contest number, so neither the number of faction 12 nor 0 matches it.
  OwnRole->SetFactionId(13);
  EXPECT_EQ(GameScene->IsSchoolContestClosed(55207), 0);
  EXPECT_EQ(GameScene->IsSchoolContestClosed(0), 0);
}

// The destructor resets the custom duration and the server variant, so the last row of a table
// does not reach later tests.
class SceneWorkTest : public SceneTest {
 protected:
  ~SceneWorkTest() override {
    SpWugonOpen = 0;
    SpWugonTimeMs = 0;
    stage.ServerVariant[1] = false;
  }
};

TEST_F(SceneWorkTest, TimedWorkDurationOfEveryCursorMode) {
  Tgk_OKCancelForm box;
  Tgk_OKCancelForm* savedBox = SharedConfirmBox;
  // The box takes part in the result, since mode 65 looks at whether it is shown, so the test puts
  // its own box behind the shared pointer.
  SharedConfirmBox = &box;
  const struct {
    int32_t mode;
    bool variant1;
    bool customOn;
    bool boxShown;
    uint32_t ms;
  } cases[] = {
      {48, true, false, false, 2500},     {49, true, false, false, 1500},     {49, false, true, false, 1500},
      {55, false, false, false, 15000},   {60, true, false, false, 15000},    {63, false, false, false, 8000},
      {78, true, false, false, 8000},     {66, false, false, false, 18000},   {66, true, true, false, 18000},
      {65, true, false, false, 600000},   {65, false, false, true, 120000},   {65, true, false, true, 600000},
      {65, false, true, true, 7000},      {65, true, true, false, 7000},      {67, true, false, false, 450000},
      {67, false, false, false, 900000},  {47, true, true, false, 7000},      {102, true, true, false, 10000},
      {0, false, false, false, 5000},     {21, true, false, false, 5000},     {103, false, true, false, 5000},
  };
  // The rows for mode 65 show the precedence: the custom time (7000) wins over variant 1 (600000),
  // which in turn wins over the visible box (120000). Modes 49, 66, 102 and 103 keep their own
  // time although the custom one is on.
  for (const auto& c : cases) {
    SpWugonOpen = c.customOn ? 1 : 0;
    // The time is set even in rows where the custom duration is off, so a duration that ignored
    // the switch would show up as 7000.
    SpWugonTimeMs = 7000;
    stage.ServerVariant[1] = c.variant1;
    box.SetVisible(c.boxShown);
    cursor.SetMode(c.mode);
    cursor.SubKind = 0;
    EXPECT_EQ(GameScene->TimedWorkDuration(), c.ms)
        << c.mode << " v1=" << c.variant1 << " custom=" << c.customOn << " box=" << c.boxShown;
  }
  // Mode 53 takes the cursor's own duration.
  cursor.SetMode(53);
  // A value that no table row has, so the result can only come from this field.
  cursor.WorkDuration = 4321;
  EXPECT_EQ(GameScene->TimedWorkDuration(), 4321u);
  // The shared pointer is restored while the local box still exists.
  box.SetVisible(false);
  SharedConfirmBox = savedBox;
}

// ---- the world clock's light -------------------------------------------------

TEST_F(SceneTest, EveryHourHasItsLightAndItsEdgesBlend) {
  GameScene->MapNumber = 1000;
  GameScene->SceneKind = 0;
  const int32_t brightness[12] = {22, 48, 58, 62, 65, 68, 72, 68, 64, 58, 48, 26};
  // Tints are packed with 5 bits red, 6 green and 5 blue: 101 is green 3 x 32 plus blue 5, and
  // 4096 is red 2 x 2048.
  const uint16_t packed[12] = {101, 101, 4, 3, 2, 1, 0, 0, 4096, 2048, 0, 69};
  for (int h = 0; h < 12; ++h) {
    // An hour has 8 clock steps. Step 3 lies inside the hour, away from the first and last step
    // where neighbouring hours blend, so the plain table values are expected.
    GameScene->SetWorldClockExact(static_cast<uint32_t>(h * 8 + 3));
    GameScene->UpdateClock();
    GameScene->UpdateLight();
    EXPECT_EQ(GameScene->Brightness, brightness[h]) << h;
    EXPECT_EQ(GameScene->TintColour, packed[h]) << h;
  }
  // The first step of an hour starts from the average with the hour before;
  // the last step of the hour ends on it.
  const struct {
    uint32_t clock;  // set exactly now
    uint32_t later;
    int32_t brightness;
    uint16_t tint;
  } cases[] = {
      {8 * 8, 0, 66, 2048},        // hours 7 and 8: red (0 + 2) / 2
      {9 * 8, 0, 61, 2048},        // hours 8 and 9: red (2 + 1) / 2
      {2 * 8, 0, 53, 36},          // hours 1 and 2: green 1, blue 4
      {8 * 8, 75000, 64, 4096},    // the hour itself after one step
      {8 * 8, 200000, 64, 4096},   // and no further
      {7 * 8 + 7, 0, 68, 0},       // hour 7's last step begins on hour 7
  };
  for (const auto& c : cases) {
    GameScene->SetWorldClockExact(c.clock);
    GameScene->UpdateClock();
    if (c.later != 0) {
      // The time moves on after UpdateClock and the clock is not updated again, so the step stays
      // the same and only the blend within it advances.
      FrameNow += c.later;
    }
    GameScene->UpdateLight();
    // Brightness and each colour channel are averaged on their own, rounding down. At 2 x 8 the
    // brightness is (48 + 58) / 2 = 53, green (3 + 0) / 2 = 1 and blue (5 + 4) / 2 = 4, which
    // packs to 32 + 4 = 36.
    EXPECT_EQ(GameScene->Brightness, c.brightness) << c.clock << " +" << c.later;
    EXPECT_EQ(GameScene->TintColour, c.tint) << c.clock << " +" << c.later;
  }
}

TEST(SceneMapRules, DayCycleMapsBesidesTheGroundMaps) {
  const int32_t in[] = {4,    14,   20,   24,   56,   60,   66,   88,   1100, 1200, 1205, 1300,  1308,
                        1615, 2107, 2304, 2305, 2449, 2851, 2864, 3103, 3809, 4506, 7201, 8132,  9601,
                        9613, 10100, 10309, 10701, 10706, 21000, 22000};
  const int32_t out[] = {0, 3, 5, 19, 25, 55, 61, 1000, 1099, 1206, 1309, 1608, 2202, 2850,
                         2865, 3102, 9600, 9614, 10103, 10700, 10707, 23000};
  // Many values pair with a neighbour in the other list to fix an edge: 24 is in and 25 out, 1205
  // in and 1206 out, 9613 in and 9614 out. When a range changes, both lists have to follow.
  for (int32_t m : in) {
    EXPECT_TRUE(Tgk_SceneCtrl::InDayCycleMaps(m)) << m;
  }
  for (int32_t m : out) {
    EXPECT_FALSE(Tgk_SceneCtrl::InDayCycleMaps(m)) << m;
  }
}

// ---- hosted games: start and end reports, scores ---------------------------

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  // Going through uint8_t turns values above 127, such as 138, into the byte wanted. Bytes are
  // appended one by one, so a zero stays part of the string and Bytes({1, 0}) has length 2.
  for (int v : b) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

// The own character is entered in the roster under id 5000 and stands on the same map as the
// scene. The destructor drops a game left by a failed check, empties the effects and switches the
// game-master mode off.
class SceneActivityCases : public EventSceneTest {
 protected:
  SceneActivityCases() {
    Own().Id = 5000;
    PlayerRoster->AddPlayer(5000);
    Own().MapNumber = 1000;
    GameScene->MapNumber = 1000;
    ActivityScore = 0;
    Drain();
  }
  ~SceneActivityCases() override {
    GameScene->ActivityGame.reset();
    GameScene->ClearEffectQueue();
    GameMasterMode = 0;
  }
  // Reading also empties the log, so each call answers what came since the one before. Tests call
  // it without using the result to discard earlier notices.
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    log.Notices.clear();
    return texts;
  }
  // The game rewards among the queued messages (kind and amount bytes).
  std::vector<std::string> Rewards() {
    std::vector<std::string> r;
    for (const std::string& m : Drain()) {
      // The length is tested before bytes 5 and 6 are cut out, so a shorter message of type 110 is
      // passed over. Drain takes the whole queue, which means the other messages are lost to a
      // later Drain.
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 110 && m.size() >= 7) {
        r.push_back(m.substr(5, 2));
      }
    }
    return r;
  }
  // Starts game n as the head effect of the given kind would.
  void StartFromEffect(uint8_t kind, int32_t n) {
    // The effect is queued but not run; StartActivity is called directly, so the selector checks
    // of RunEffect are bypassed. The kind set on the queued effect still matters later, because
    // EndActivity treats kinds 18 and 26 differently.
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = kind;
    e->Code = n;
    e->TableIndex = 0;
    GameScene->StartActivity(n);
  }
};

TEST_F(SceneActivityCases, ReportsOfStartAndEndByNumber) {
  const struct {
    int32_t n;
    bool startReport, endReport;
  } cases[] = {{10, true, true}, {40, false, false}, {45, false, false}, {42, false, false}};
  for (const auto& c : cases) {
    // The clock moves on before each start, so the LastActivityEnd check below cannot be met by
    // the time left from the round before.
    FrameNow += 10000;
    StartFromEffect(26, c.n);
    EXPECT_EQ(GameScene->SceneKind, 3) << c.n;
    EXPECT_EQ(GameScene->ActivityNumber, c.n);
    const auto started = Drain();
    // Counting equal messages proves both that a report is there and that it is not sent twice.
    // Game 10 alone in this table reports its start and end, whereas the message 36, 5, 1 follows
    // the end of all four.
    EXPECT_EQ(std::count(started.begin(), started.end(), Bytes({138, 15})), c.startReport ? 1 : 0) << c.n;
    GameScene->EndActivity();
    const auto ended = Drain();
    EXPECT_EQ(std::count(ended.begin(), ended.end(), Bytes({138, 19})), c.endReport ? 1 : 0) << c.n;
    EXPECT_EQ(std::count(ended.begin(), ended.end(), Bytes({36, 5, 1})), 1) << c.n;
    EXPECT_EQ(GameScene->SceneKind, 0) << c.n;
    EXPECT_EQ(GameScene->LastActivityEnd, FrameNow) << c.n;
  }
  // From kind 18 the end report is left out.
  FrameNow += 10000;
  // The same game 10 sent an end report above when started from kind 26, so the difference comes
  // from the effect's kind.
  StartFromEffect(18, 10);
  Drain();
  GameScene->EndActivity();
  const auto ended = Drain();
  EXPECT_EQ(std::count(ended.begin(), ended.end(), Bytes({138, 19})), 0);
}

TEST_F(SceneActivityCases, ScoresTurnIntoRewardsAndNotices) {
  const struct {
    int32_t n;
    uint16_t faction;
    int32_t score;
    std::string reward;  // kind and amount
    std::vector<std::string> notices;
  } cases[] = {
      {7, 33, 126, Bytes({5, 126}), {"毒术熟练度加126"}},
      {7, 33, 127, Bytes({5, 127}), {"毒术熟练度加127"}},
      {7, 33, 10, Bytes({5, 10}), {"毒术熟练度加10"}},
      {7, 33, 9, Bytes({5, 9}), {"毒术熟练度加5"}},
      {7, 33, 1, Bytes({5, 1}), {"毒术熟练度加5"}},
      {2, 25, 3, Bytes({1, 1}), {"基本暗器熟练度加3"}},
      {2, 25, 5, Bytes({1, 2}), {"基本暗器熟练度加8"}},
      {2, 25, 7, Bytes({1, 3}), {"基本暗器熟练度加12"}},
      {2, 36, 9, Bytes({1, 4}), {"搏击格斗熟练度加17"}},
      {2, 36, 11, Bytes({1, 5}), {"搏击格斗熟练度加25"}},
      {2, 36, 10, Bytes({1, 0}), {"能力太差尚待加强"}},
      {4, 19, 1, Bytes({3, 1}), {"基本轻功熟练度加12"}},
      {4, 19, 0, Bytes({3, 0}), {"基本轻功熟练度加3"}},
      {4, 33, 1, Bytes({3, 1}), {"基本身法熟练度加10"}},
      {4, 33, 2, Bytes({3, 0}), {"基本身法熟练度加2"}},
      {12, 33, 7, Bytes({11, 7}), {"基本身法熟练度加7", "门派技能熟练度加50"}},
      {1, 33, 1, Bytes({4, 1}), {"基本内功熟练度加10，酒醉度加最大的一半"}},
      {1, 33, 0, Bytes({4, 0}), {"酒量尚需练习"}},
  };
  // The amount in the message and the one in the notice are worked out apart. For game 7 the
  // message carries the raw score, while scores 9 and 1 both read as 5 in the notice. For game 2
  // the scores 3, 5, 7, 9 and 11 give amounts 1 to 5, and 10 gives 0 with the failure notice.
  for (const auto& c : cases) {
    FrameNow += 10000;
    OwnRole->SetFactionId(c.faction);
    StartFromEffect(18, c.n);
    // What the start sent and announced is thrown away here, so the checks below see the results
    // of EndActivity alone.
    Drain();
    Notices();
    ActivityScore = c.score;
    GameScene->EndActivity();
    // Comparing with a one-element list also demands that a single reward is sent, even where the
    // amount is 0.
    EXPECT_EQ(Rewards(), std::vector<std::string>{c.reward}) << c.n << " " << c.score;
    EXPECT_EQ(Notices(), c.notices) << c.n << " " << c.score;
    EXPECT_EQ(GameScene->ActivityGame, nullptr) << c.n;
  }
}

TEST_F(SceneActivityCases, GameMasterScoresDecideTheOutcome) {
  // The effect is entry 0 of the table. Events 1 and 2 each hold one effect with a code of its
  // own, 301 and 302, so the code at the front of the queue tells which outcome was taken.
  TTev_Effect start = Effect(26, 26);
  start.War.WinEvent = 1;
  start.War.LoseEvent = 2;
  databuilder::EventPackSpec pack;
  pack.Effects = {start, Effect(14, 301), Effect(14, 302)};
  pack.Events = {Event({}, {0}), Event({}, {1}), Event({}, {2})};
  Load({}, pack);
  const struct {
    int32_t n;
    bool gm;
    int32_t score;
    int32_t followUp;  // 301 win, 302 lose
  } cases[] = {
      {26, true, 0, 301},  {26, false, 9, 302}, {46, true, 0, 301},  {46, false, 6, 302},
      {49, true, 0, 302},  {49, false, 25, 301}, {49, false, 24, 302}, {25, false, 1, 301},
      {25, false, 0, 302},
  };
  // Game-master mode wins games 26 and 46 with score 0 but does not help in game 49, which needs
  // its points: 25 wins and 24 loses. Game 25 is won with a single point.
  for (const auto& c : cases) {
    FrameNow += 10000;
    GameMasterMode = c.gm ? 1 : 0;
    // StartFromEffect sets TableIndex 0 and no outcome events on the queued effect, so the win and
    // lose events are found through the table entry.
    StartFromEffect(26, c.n);
    Drain();
    ActivityScore = c.score;
    GameScene->EndActivity();
    Drain();
    // The finished game effect has gone and one follow-up has taken its place; without this check
    // front() could be called on an empty queue.
    ASSERT_EQ(GameScene->EffectCount(), 1) << c.n << " gm=" << c.gm << " s=" << c.score;
    EXPECT_EQ(GameScene->Effects.front().Code, c.followUp) << c.n << " gm=" << c.gm << " s=" << c.score;
    GameScene->ClearEffectQueue();
  }
}

// ---- battle preparation -------------------------------------------------------

class SceneBattleCases : public EventSceneTest {
 protected:
  // The battle screen and the ship manager are globals, so the old pointers are kept and put back
  // in the destructor. Ships start as null, which is the state of having no ship manager.
  SceneBattleCases() {
    savedBattle = BattleScreen;
    BattleScreen = &battle;
    savedShips = SeaShips;
    SeaShips = nullptr;
    Own().Id = 5000;
    Own().X = 100;
    Own().Y = 100;
    // Each draw gives n - 1, the highest value below n, so results that depend on chance are the
    // same in every run.
    GameScene->Random = [](uint32_t n) { return n - 1; };
    SceneMap->BattleFieldCount = 0;
  }
  ~SceneBattleCases() override {
    // Tests point CurrentFight at a fight of their own, which is gone by the time this runs, so
    // the pointer is only cleared and not followed.
    CurrentFight = nullptr;
    SeaShips = savedShips;
    BattleScreen = savedBattle;
  }
  TBX battle;
  TBX* savedBattle = nullptr;
  TMir_BoatManager* savedShips = nullptr;
};

TEST_F(SceneBattleCases, TalkFightBackgroundsOnShipsAndSpecialMaps) {
  const struct {
    uint16_t map;
    int32_t sceneKind;
    int32_t shipHull;  // the current ship's type; -1 no ship manager, 0 manager without the ship
    uint8_t bgKind;
    int32_t bgNumber;
  } cases[] = {
      {9812, 1, 2, 8, 990300},  {9812, 1, 1, 8, 990300}, {9812, 1, 3, 8, 990200}, {9812, 1, 0, 8, 990200},
      {9812, 1, -1, 8, 990200}, {9851, 1, 2, 1, 985100}, {9852, 1, -1, 1, 985200}, {9852, 1, 2, 8, 990300},
      {1801, 1, -1, 8, 990200}, {9605, 6, -1, 5, 9605},  {9900, 1, 2, 1, 990000},
  };
  // On map 9812 ship types 1 and 2 give 990300; type 3, a missing ship and a missing manager give
  // 990200. Map 9851 ignores the ship, and 9852 needs one to leave the plain background.
  for (const auto& c : cases) {
    std::unique_ptr<TMir_BoatManager> ships;
    if (c.shipHull >= 0) {
      ships = std::make_unique<TMir_BoatManager>();
      if (c.shipHull > 0) {
        ships->Ships[0] = std::make_unique<TMir_Boat>(static_cast<uint8_t>(c.shipHull));
        ships->Ships[0]->Id = 700;
        ships->Ships[0]->HullKind = static_cast<uint8_t>(c.shipHull);
        ships->ShipHighWater = 1;
        ships->OwnShip = ships->Ships[0].get();
      }
      // The ship is looked up by this id. With hull 0 the manager has the number but no ship to
      // match it, which is a different case from having no manager.
      ships->CurrentShip = 700;
    }
    SeaShips = ships.get();
    GameScene->MapNumber = c.map;
    GameScene->SceneKind = c.sceneKind;
    // Both results are reset so that values from the round before cannot satisfy the checks.
    battle.BattleKind = 0;
    battle.RequestNumber = 0;
    GameScene->PrepareTalkBattle(1, 1, 0, 0, 0);
    EXPECT_EQ(battle.BattleKind, c.bgKind) << c.map << " hull " << c.shipHull;
    // The plain background number is the map times 100, as 9851 gives 985100. With scene kind 6 it
    // is the map number itself, 9605.
    EXPECT_EQ(battle.RequestNumber, c.bgNumber) << c.map << " hull " << c.shipHull;
    EXPECT_EQ(battle.RequestRandom, 113465535);
    // The manager is freed at the end of this round, so the global is cleared first.
    SeaShips = nullptr;
  }
  // A guest aboard another captain's ship of type 2: the ship the player is
  // aboard decides, not the own ship.
  {
    TMir_BoatManager ships;
    ships.Ships[0] = std::make_unique<TMir_Boat>(1);
    ships.Ships[0]->Id = 600;
    ships.Ships[0]->HullKind = 1;
    ships.Ships[1] = std::make_unique<TMir_Boat>(3);
    ships.Ships[1]->Id = 700;
    ships.Ships[1]->HullKind = 3;
    ships.ShipHighWater = 2;
    ships.OwnShip = nullptr;
    ships.GuestFlag = 1;
    // Ship 700 is in the table as well, with type 3, which would give 990200. The expected 990300
    // therefore shows that the ship with id 600 and type 1 was chosen, although OwnShip is null.
    ships.CurrentShip = 600;
    SeaShips = &ships;
    GameScene->MapNumber = 9812;
    GameScene->SceneKind = 1;
    GameScene->PrepareTalkBattle(1, 1, 0, 0, 0);
    EXPECT_EQ(battle.BattleKind, 8);
    EXPECT_EQ(battle.RequestNumber, 990300) << "aboard ship 600 of type 1";
    SeaShips = nullptr;
  }
  // An attack on a ship map takes only the rule of map 1801.
  GameScene->MapNumber = 9812;
  GameScene->SceneKind = 1;
  int64_t target = 9;
  // The same map and scene kind gave 990200 without a ship in the talk fights above. Here the
  // plain rule applies: 9812 x 100 = 981200.
  GameScene->PrepareBattle(target, 1, 1, 1, 0, 1);
  EXPECT_EQ(battle.BattleKind, 1);
  EXPECT_EQ(battle.RequestNumber, 981200);
  // Scene kinds without a rule leave the background as it was.
  battle.BattleKind = 77;
  battle.RequestNumber = 1234;
  // The values 77 and 1234 are marks that no background rule shown here yields, so finding them
  // again proves that nothing was written.
  for (int32_t kind : {3, 4, 5, 7, 8, 9}) {
    GameScene->SceneKind = kind;
    GameScene->MapNumber = 1000;
    GameScene->PrepareBattle(target, 1, 1, 1, 0, 1);
    EXPECT_EQ(battle.BattleKind, 77) << kind;
    EXPECT_EQ(battle.RequestNumber, 1234) << kind;
  }
}

TEST_F(SceneBattleCases, OrdinaryBattleNumbersAndTheOpponentEntry) {
  // Contest numbers 9999x1 to 9999x5 are shortened to 9600 plus the last digit where they are
  // listed: 999902 and 999912 both give 9602. Numbers without a rule, like 999904 and 999916, come
  // back unchanged.
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999901), 9601);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999902), 9602);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999903), 9603);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999912), 9602);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999913), 9603);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999915), 9605);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999904), 999904);
  EXPECT_EQ(Tgk_SceneCtrl::ContestBattleNumber(999916), 999916);
  // The number at the end of the file name is the last digit of the battle number here, 5 for both
  // 19205 and 9605, while the kind picks the name in front of it.
  EXPECT_EQ(Tgk_SceneCtrl::BattleLayoutFile(15, 19205), "dat\\Bomb5.dat");
  EXPECT_EQ(Tgk_SceneCtrl::BattleLayoutFile(12, 9605), "dat\\NpcRace5.dat");

  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  const struct {
    int32_t value;
    int32_t number;
    uint8_t mode, kind, byteB;
    int32_t count;  // opponent entries
    int32_t battleNumber;
  } cases[] = {
      {123456, 100, 2, 1, 0, 1, 100},    {123456, 100, 2, 1, 2, 1, 100}, {123456, 100, 2, 1, 1, 0, 100},
      {123456, 100, 5, 1, 0, 0, 100},    {123456, 100, 8, 1, 0, 0, 100}, {123456, 100, 6, 1, 2, 0, 100},
      {7, 13600, 2, 13, 1, 0, 136},      {7, 13601, 2, 13, 1, 0, 13601},
  };
  for (const auto& c : cases) {
    // SetupBattle fills the same fight object in each round, so the opponents of the round before
    // are removed first.
    fight->OpponentCount = 0;
    fight->OpponentTotal = 0;
    fight->Opponents.clear();
    GameScene->SetupBattle(c.value, true, 0, 4242, c.number, c.mode, 0, c.kind, c.byteB, 0);
    // With kind 13 a number that divides by 100 is cut down, 13600 to 136, while 13601 is kept as
    // it is.
    EXPECT_EQ(fight->BattleNumber, c.battleNumber) << c.value << " " << c.number;
    EXPECT_EQ(fight->FightSeed, 4242u);
    EXPECT_EQ(fight->ThinkerFlag, 1);
    // An opponent entry appears in mode 2 with kind 1 when byteB is 0 or 2. With byteB 1, or in
    // modes 5, 6 and 8, the list stays empty.
    EXPECT_EQ(fight->OpponentCount, c.count) << int(c.mode) << " " << int(c.byteB);
    if (c.count == 1) {
      EXPECT_EQ(fight->OpponentTotal, 1);
      ASSERT_FALSE(fight->Opponents.empty());
      // The id is the value moved up by 100000000, so 123456 gives 100123456. The NPC number keeps
      // the last five digits, 23456.
      EXPECT_EQ(fight->Opponents[0].Id, 100000000 + c.value);
      EXPECT_EQ(fight->Opponents[0].NpcNumber, c.value % 100000);
      EXPECT_EQ(fight->Opponents[0].Members, 1);
      EXPECT_EQ(fight->Opponents[0].Kind, 0);
    }
  }
  // A contest kind: the own character is the opponent value, and a missing
  // layout file is no error.
  GameScene->SetupBattle(9, false, 0, 1, 999913, 2, 0, 11, 1, 0);
  EXPECT_EQ(fight->BattleNumber, 9603);
  // The value 9 passed in is replaced by the own character's id, 5000.
  EXPECT_EQ(fight->OpponentValue, 5000);
}

TEST_F(SceneBattleCases, EventBattleOutcomeWaitByFightModeAndNumber) {
  TTev_Effect war = Effect(2, 0);
  // These are the events a battle should take over from its effect; the rows below show when it
  // does.
  war.War.WinEvent = 11;
  war.War.LoseEvent = 12;
  databuilder::EventPackSpec pack;
  pack.Effects = {war};
  pack.Events = {Event({}, {0})};
  Load({}, pack);
  auto fight = std::make_unique<TBX_Fight>();
  CurrentFight = fight.get();
  Tgk_Group group;
  // The leader is 4000 while the own id is 5000, so a character placed in this group follows
  // somebody else.
  group.LeaderId = 4000;
  const std::string opened = Bytes({36, 5, 2});
  const std::string closed = Bytes({36, 5, 1});
  const struct {
    uint8_t mode;
    int32_t number;
    bool eventsBefore;  // win and lose events set before the battle
    bool follower;
    int32_t win, lose;
    uint8_t pending;
    std::string last;  // last report, empty none
  } cases[] = {
      {2, 3000, false, false, 11, 12, 1, opened},
      {5, 3000, true, false, -1, -1, 0, closed},
      {8, 5709, true, false, -1, -1, 0, closed},
      {6, 5601, true, false, -2, -2, 0, closed},  // -2: left as they were
      {5, 5601, false, false, -2, -2, 0, closed},
      {5, 5708, true, false, 11, 12, 1, opened},
      {8, 5601, true, false, 11, 12, 1, opened},
      {2, 3000, false, true, 11, 12, 0, ""},
  };
  for (const auto& c : cases) {
    // The earlier events are 3 and 4, or -1 for none. They differ from 11 and 12, so the checks
    // can tell events taken over, events cleared to -1 and events left alone.
    Events().WinEvent = c.eventsBefore ? 3 : -1;
    Events().LoseEvent = c.eventsBefore ? 4 : -1;
    // The mark 9 is neither of the expected values 0 and 1, so a battle that left the field
    // untouched would be noticed.
    Events().OutcomePending = 9;
    // The follower's row needs the group target, the group pointer and the party id together. They
    // are set anew in each round, so a row without a group does not inherit them.
    Own().GroupTargetId = c.follower ? 4000 : 0;
    Own().Group = c.follower ? &group : nullptr;
    Own().PartyId = c.follower ? 4000 : 0;
    Own().PartyLeader = 0;
    Own().GroupLeader = 0;
    Drain();
    GameScene->SetupEventBattle(0, 0, 0, c.mode, 0, 1, c.number, 1, 0, 99, 0);
    // -2 stands for the values set before the battle: the row with mode 6 expects 3 and 4, the row
    // with mode 5 and number 5601 expects -1 and -1.
    const int32_t win = c.win == -2 ? (c.eventsBefore ? 3 : -1) : c.win;
    const int32_t lose = c.lose == -2 ? (c.eventsBefore ? 4 : -1) : c.lose;
    EXPECT_EQ(Events().WinEvent, win) << int(c.mode) << " " << c.number;
    EXPECT_EQ(Events().LoseEvent, lose) << int(c.mode) << " " << c.number;
    EXPECT_EQ(Events().OutcomePending, c.pending) << int(c.mode) << " " << c.number;
    const auto sent = Drain();
    if (c.last.empty()) {
      EXPECT_TRUE(sent.empty()) << int(c.mode) << " " << c.number;
    } else {
      ASSERT_FALSE(sent.empty()) << int(c.mode) << " " << c.number;
      EXPECT_EQ(sent.back(), c.last) << int(c.mode) << " " << c.number;
      // Several reports may go out, but each must be one of these two, and the last one is what
      // counts for the server's view. A follower sends none.
      for (const auto& m : sent) {
        EXPECT_TRUE(m == opened || m == closed) << int(c.mode) << " " << c.number;
      }
    }
    EXPECT_EQ(fight->FightSeed, 99u);
    EXPECT_EQ(fight->EventNumber, 0);
  }
  // The group is local to this test, so the character must let go of it before it is destroyed.
  Own().GroupTargetId = 0;
  Own().Group = nullptr;
  Own().PartyId = 0;
}

// ---- callbacks and the speech script ------------------------------------------

TEST_F(SceneBattleCases, AnswersAndCallbacksAtTheirEdges) {
  databuilder::EventPackSpec pack;
  pack.Effects = {Effect(14, 300), Effect(14, 301), Effect(14, 302)};
  pack.Events = {Event({}, {0}), Event({}, {1}), Event({}, {2})};
  Load({}, pack);
  // Yes while the outcome is awaited fires the win event; the wait for the
  // server stays.
  GameScene->ClearEffectQueue();
  // Event 1 holds effect 301 and event 2 effect 302, so the code that is queued by the answer
  // shows that the win side was taken.
  Events().WinEvent = 1;
  Events().LoseEvent = 2;
  Events().OutcomePending = 1;
  Events().WaitingForServer = true;
  GameScene->OnServerEventAnswer(true);
  EXPECT_EQ(Events().OutcomePending, 0);
  EXPECT_TRUE(Events().WaitingForServer);
  ASSERT_EQ(GameScene->EffectCount(), 1);
  EXPECT_EQ(GameScene->Effects.front().Code, 301);
  GameScene->ClearEffectQueue();

  // A speech script of empty lines only ends at once, with its effect.
  GameScene->SpeechLines = {"", "", ""};
  GameScene->SpeechTurn = 1;
  // The running effect of kind 40 is the speech itself. Skipping the empty lines finds nothing to
  // show, so the turn goes back to 0 and the effect leaves the queue.
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  GameScene->ShowNextSpeech();
  EXPECT_EQ(GameScene->SpeechTurn, 0);
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_TRUE(GameScene->SpeechLines.empty());

  // The game-master values are left alone during a battle and on cancel.
  Tgk_MenuHandler menu;
  Tgk_MenuHandler* savedMenu = GameMenuHandler;
  GameMenuHandler = &menu;
  // The start values 1 and 2 differ from the 12 and 300 in the text, so an accepted input would
  // show.
  menu.HqScene = 1;
  menu.HqSeconds = 2;
  TBX_Fight fight;
  CurrentFight = &fight;
  // The first call is confirmed but a battle is on; the second has no battle but is cancelled.
  // Either reason is enough to drop the input.
  GameScene->OnGmValuePair(nullptr, true, "12-300");
  CurrentFight = nullptr;
  GameScene->OnGmValuePair(nullptr, false, "12-300");
  EXPECT_EQ(menu.HqScene, 1);
  EXPECT_EQ(menu.HqSeconds, 2);
  // A leading minus gets in the way of splitting at the dash, and an empty text has nothing to
  // split. HqSeconds is the field checked for both.
  GameScene->OnGmValuePair(nullptr, true, "-5-7");
  GameScene->OnGmValuePair(nullptr, true, "");
  EXPECT_EQ(menu.HqSeconds, 2) << "no two integers, no second value";
  // A pick on an NPC sends nothing.
  NpcList->Add(1, 7001, "甲");
  // The character under the pointer is an NPC here. The hover is taken off again before the menu
  // goes away.
  menu.SetHover(NpcList->FindByNumber(7001));
  GameScene->OnPlayerPicked();
  menu.SetHover(nullptr);
  EXPECT_TRUE(Drain().empty());
  GameMenuHandler = savedMenu;

  // A confirmed talk without the remembered item 58204 only ends the talk.
  ItemUseState.PendingItem.ItemId = 58205;
  // The remembered item is 58205, one beside 58204, so the item has to match exactly. It must
  // still be remembered afterwards, which shows that it was not used up.
  GameScene->AddEffect(At(1))->Type = 40;
  GameScene->EffectRunning = true;
  GameScene->EndTalkEffect(true, 0);
  const auto done = Drain();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].substr(0, 2), Bytes({87, 1}));
  EXPECT_EQ(ItemUseState.PendingItem.ItemId, 58205);
  EXPECT_EQ(GameScene->EffectCount(), 0);
  EXPECT_FALSE(GameScene->EffectRunning);
  ItemUseState.PendingItem.ItemId = 0;
}

// ---- the effect queue: kinds that end at once, reserved characters ------------

TEST_F(SceneBattleCases, UnlistedAndDataKindsEndInTheFrameTheyStart) {
  Own().MapNumber = 1000;
  GameScene->MapNumber = 1000;
  for (uint8_t kind : {0, 5, 7, 8, 17, 21, 23, 24, 29, 30, 31, 36, 37, 100, 255}) {
    GameScene->ClearEffectQueue();
    // Two equal effects are queued so that the frames can be told apart: each frame must end
    // exactly one, taking the count from 2 to 1 and then to 0, without a message and without
    // leaving EffectRunning set.
    for (int i = 0; i < 2; ++i) {
      TTev_Effect* e = GameScene->AddEffect(At(1));
      e->Type = kind;
      e->Code = 1;
      e->Arg = 680;
    }
    Drain();
    Frame(20);
    EXPECT_EQ(GameScene->EffectCount(), 1) << int(kind);
    EXPECT_FALSE(GameScene->EffectRunning) << int(kind);
    Frame(20);
    EXPECT_EQ(GameScene->EffectCount(), 0) << int(kind);
    EXPECT_TRUE(Drain().empty()) << int(kind);
  }
}

TEST_F(SceneBattleCases, ReservedCharactersAtTheEdgesOfTheirRange) {
  databuilder::EventPackSpec pack;
  pack.Effects = {Effect(2, 0), Effect(10, 7)};
  pack.Events = {Event({}, {0})};
  Load({}, pack);
  Own().MapNumber = 1000;
  GameScene->MapNumber = 1000;
  const struct {
    uint8_t kind;
    int32_t code, tableIndex;
    int32_t id;
    bool refused;
  } cases[] = {
      {10, 7, 1, 70, false},  {10, 7, 1, 71, true},   {10, 7, 1, 400, true}, {10, 7, 1, 401, false},
      {2, 0, 0, 70, false},   {2, 0, 0, 71, true},    {2, 0, 0, 400, true},  {2, 0, 0, 1066, true},
      {2, 0, 0, 1065, false},
  };
  // Ids 71 to 400 are refused for both kinds, with 70 and 401 just outside for kind 10. Kind 2 has
  // a further refusal at 1066, while 1065 still passes.
  for (const auto& c : cases) {
    Own().Id = c.id;
    // The changed id is entered in the roster too, so the own character can be found under it
    // while the effect runs.
    PlayerRoster->AddPlayer(c.id);
    // This is cleared for each row, so a fight accepted in one row does not carry over into the
    // next.
    GameScene->FightPending = 0;
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = c.kind;
    e->Code = c.code;
    e->TableIndex = c.tableIndex;
    e->EventNumber = 0;
    Drain();
    GameScene->RunEffect();
    const auto sent = Drain();
    // A refused effect is dropped from the queue without a message. An accepted one sends
    // something and stays queued, waiting for its answer.
    EXPECT_EQ(sent.empty(), c.refused) << int(c.kind) << " id " << c.id;
    if (c.refused) {
      EXPECT_EQ(GameScene->EffectCount(), 0) << int(c.kind) << " id " << c.id;
      EXPECT_FALSE(GameScene->EffectRunning) << int(c.kind) << " id " << c.id;
    } else {
      EXPECT_EQ(GameScene->EffectCount(), 1) << int(c.kind) << " id " << c.id;
    }
  }
  GameScene->ClearEffectQueue();
  GameScene->FightPending = 0;
  Own().Id = 5000;
}

TEST_F(SceneBattleCases, TheBoatmansQuestionNeedsAShipOutOnItsMapOnly) {
  databuilder::EventPackSpec pack;
  TTev_Effect question = Effect(9, 1001);
  question.Pairs = {{1001, 0}};
  pack.Effects = {question};
  pack.Events = {Event({}, {0})};
  Load({}, pack);
  NpcList->Add(1, 39025, "船夫");
  // The question is shown in the talk window, so a local form stands in for the shared one until
  // the test ends.
  Tgk_TalkForm talk;
  Tgk_TalkForm* savedTalk = TalkWindow;
  TalkWindow = &talk;
  TTev_Context boatman;
  boatman.Npc = 39025;
  const struct {
    uint16_t map;
    bool ships;
    bool refused;
  } cases[] = {{9804, false, true}, {9804, true, false}, {9805, false, false}};
  for (const auto& c : cases) {
    // The manager is left without any ship: its existence alone lifts the refusal. Map 9805 passes
    // even without a manager, so the rule belongs to 9804.
    std::unique_ptr<TMir_BoatManager> ships;
    if (c.ships) {
      ships = std::make_unique<TMir_BoatManager>();
    }
    SeaShips = ships.get();
    GameScene->MapNumber = c.map;
    Own().MapNumber = c.map;
    log.Notices.clear();
    GameScene->ClearEffectQueue();
    TTev_Effect* e = GameScene->AddEffect(boatman);
    *e = question;
    // The assignment above overwrites the whole effect, including what AddEffect set, so the table
    // index and event number have to be filled in after it.
    e->TableIndex = 0;
    e->EventNumber = 0;
    GameScene->RunEffect();
    if (c.refused) {
      ASSERT_EQ(log.Notices.size(), 1u) << c.map;
      EXPECT_EQ(log.Notices[0].Text, "要先领船出海喔!");
      EXPECT_EQ(GameScene->EffectCount(), 0) << c.map;
    } else {
      EXPECT_TRUE(log.Notices.empty()) << c.map << " ships " << c.ships;
      EXPECT_EQ(GameScene->EffectCount(), 1) << c.map << " ships " << c.ships;
    }
    // The global must not keep pointing at a manager that is freed with this round.
    SeaShips = nullptr;
  }
  GameScene->ClearEffectQueue();
  TalkWindow = savedTalk;
}

// ---- the scene-change effect's travel rules -----------------------------------

TEST(SceneMapRules, TargetCellsFloorsAndHeadquartersSlots) {
  const struct {
    int32_t map, pixel;  // of cell 2
  } cells[] = {{1000, 120}, {5000, 120}, {8000, 120}, {9000, 120}, {9359, 120}, {9363, 50}, {9999, 120},
               {9902, 120}, {10000, 50}, {6457, 50},  {8201, 50},  {7, 50},     {61, 50},   {109, 50},
               {15046, 50}, {1001, 50},  {0, 50}};
  // A cell maps to the middle of its square. On maps with 48-pixel cells cell 2 is 24 + 2 x 48 =
  // 120; on those with 20-pixel cells it is 10 + 2 x 20 = 50.
  for (const auto& c : cells) {
    EXPECT_EQ(Tgk_SceneCtrl::CellToPixel(c.map, 2), c.pixel) << c.map;
  }
  EXPECT_EQ(Tgk_SceneCtrl::CellToPixel(1000, 0), 24);
  EXPECT_EQ(Tgk_SceneCtrl::CellToPixel(1305, 0), 10);
  // The listed house targets are not real destinations but steps between floors: they answer the
  // current map minus one, so from 23020 to 23019. The second list goes up by one, and other
  // targets are answered unchanged.
  for (int32_t down : {23001, 23004, 23006, 23037, 24001, 24003, 24007, 24025}) {
    EXPECT_EQ(Tgk_SceneCtrl::HomeFloorTarget(down, 23020), 23019) << down;
  }
  for (int32_t up : {23002, 23038, 24002, 24026}) {
    EXPECT_EQ(Tgk_SceneCtrl::HomeFloorTarget(up, 24020), 24021) << up;
  }
  for (int32_t other : {23003, 23005, 23036, 24004, 24008, 24027, 1000}) {
    EXPECT_EQ(Tgk_SceneCtrl::HomeFloorTarget(other, 23020), other) << other;
  }
  const struct {
    int32_t map, slot;
  } slots[] = {{9601, 1}, {9605, 5}, {9606, 1}, {9613, 8}, {9701, 1}, {9705, 5},
               {9706, 1}, {9713, 8}, {9714, 0}, {9699, 0}, {9500, 0}, {9800, 0}};
  // The slots start over within each block: 9601 gives 1 and 9605 gives 5, then 9606 gives 1 again
  // and 9613 gives 8. The 97xx block does the same, and maps outside both give 0.
  for (const auto& c : slots) {
    EXPECT_EQ(Tgk_SceneCtrl::HqSlotOfMap(c.map), c.slot) << c.map;
  }
}

class SceneTravelCases : public SceneBattleCases {
 protected:
  SceneTravelCases() {
    PlayerRoster->AddPlayer(5000);
    SetMap(1000);
    Drain();
  }
  // The character and the scene each hold the map number, and both are set so that the travel
  // rules see one starting map.
  void SetMap(uint16_t map) {
    Own().MapNumber = map;
    GameScene->MapNumber = map;
  }
  // Runs one scene-change effect to cell (3, 4) of the map; answers the
  // types sent.
  std::vector<int> Move(int32_t map) {
    // A successful move may leave a change pending, so this is cleared to let several moves follow
    // one another in a test.
    GameScene->ChangePending = 0;
    TTev_Effect* e = GameScene->AddEffect({});
    e->Type = 3;
    e->TargetMap = map;
    e->TargetX = 3;
    e->TargetY = 4;
    e->TargetDir = 6;
    GameScene->RunEffect();
    // The effect ends whether the move is made or refused, so the messages sent are what tells the
    // two apart: an empty answer means refused.
    EXPECT_EQ(GameScene->EffectCount(), 0) << map;
    return DrainTypes();
  }
};

TEST_F(SceneTravelCases, ClosedMapsAndHomesInAPartyAtTheirEdges) {
  const struct {
    int32_t map;
    bool moves;
  } closed[] = {{10599, true}, {10600, false}, {10609, false}, {10610, true},
                {16000, true}, {16001, false}, {16100, false}, {16101, true}};
  // Both closed ranges include their ends, 10600 to 10609 and 16001 to 16100, and the maps right
  // beside them can be entered.
  for (const auto& c : closed) {
    EXPECT_EQ(!Move(c.map).empty(), c.moves) << c.map;
  }
  // With a party formation: the homes and houses refuse with their notice.
  GroupTable->Slots[0] = std::make_unique<Tgk_Group>();
  // OwnGroup only points at the group that slot 0 owns. That is why it is cleared at the end
  // before the slot is reset.
  GroupTable->OwnGroup = GroupTable->Slots[0].get();
  GroupTable->OwnGroup->LeaderId = 5000;
  const struct {
    int32_t map;
    bool refused;
  } homes[] = {{21000, true}, {21009, true}, {21010, false}, {22000, true}, {22006, true},
               {22007, false}, {23001, true}, {24500, true},  {24502, false}, {20999, false}};
  for (const auto& c : homes) {
    log.Notices.clear();
    Move(c.map);
    // The notice decides here and not the messages, since the other rules of a move are not under
    // test. The test for an empty log comes first because back() needs an entry.
    const bool noticed = !log.Notices.empty() && log.Notices.back().Text == "组队中,无法进入玩家的家";
    EXPECT_EQ(noticed, c.refused) << c.map;
  }
  GroupTable->OwnGroup = nullptr;
  GroupTable->Slots[0].reset();
}

TEST_F(SceneTravelCases, TheHorseIsKeptOnTownAndSeaMapsAndStabledElsewhere) {
  const struct {
    int32_t map;
    bool stabled;
  } cases[] = {{3000, false},  {9000, false}, {9151, false}, {9350, false}, {9352, false}, {9801, false},
               {9825, false},  {9851, false}, {9854, false}, {9152, true},  {9353, true},  {9826, true},
               {9855, true},   {10000, true}, {2100, true}};
  // The kept maps are single numbers and short ranges: 9151 keeps the horse and 9152 does not,
  // 9825 and 9854 keep it and 9826 and 9855 do not.
  for (const auto& c : cases) {
    // Moving takes the horse away from the character, so each round starts with a new one, not
    // ridden, and with the kept mark cleared.
    Own().Horse = std::make_unique<Tgk_Horse>(&Own());
    Own().Horse->Kind = 3;
    Own().Riding = 0;
    MapCharacters->HorseKept.Kept = false;
    log.Notices.clear();
    const auto sent = Move(c.map);
    EXPECT_FALSE(sent.empty()) << c.map;
    const bool stableNotice = !log.Notices.empty() && log.Notices[0].Text == "马匹寄放至马厩";
    EXPECT_EQ(stableNotice, c.stabled) << c.map;
    // The two results exclude each other: a horse is either remembered for the new map or stabled
    // with a notice.
    EXPECT_EQ(MapCharacters->HorseKept.Kept, !c.stabled) << c.map;
  }
  Own().Horse.reset();
}

TEST_F(SceneTravelCases, OnlyTheHarbourToTheShipRefusesPetsAndHorses) {
  Own().Pet = std::make_unique<Tvy_Pet>(&Own());
  SetMap(67);
  // The refusal depends on both ends of the journey. From 67 to 2885 and from 66 to 2886 the pet
  // may come along; only 66 to 2885 is refused here.
  EXPECT_FALSE(Move(2885).empty());
  SetMap(66);
  EXPECT_TRUE(Move(2885).empty());
  EXPECT_FALSE(Move(2886).empty());
  Own().Pet.reset();
}

// ---- the activity effects' selectors ------------------------------------------

class SceneSelectorCases : public SceneActivityCases {
 protected:
  // The level and missing-art notices contain the name of the art, so the test supplies its own
  // name table with the two arts that the selectors ask for.
  SceneSelectorCases() {
    savedKf = KFData;
    kf.Names.push_back({3202, "玉女剑法"});
    kf.Names.push_back({1904, "燕子三抄水"});
    KFData = &kf;
  }
  ~SceneSelectorCases() override {
    KFData = savedKf;
  }
  // Runs a kind-18 or kind-26 effect with the selector; answers the
  // activity started (0 none) and leaves no game behind.
  int32_t Select(uint8_t kind, int32_t selector) {
    GameScene->ClearEffectQueue();
    // The scene kind and activity number are reset, so a value read after RunEffect belongs to
    // this start and not to the one before.
    GameScene->SceneKind = 0;
    GameScene->ActivityNumber = 0;
    TTev_Effect* e = GameScene->AddEffect(At(1));
    e->Type = kind;
    e->Code = selector;
    e->TableIndex = 0;
    e->EventNumber = 0;
    GameScene->RunEffect();
    const bool running = GameScene->EffectCount() == 1;
    int32_t started = 0;
    // An activity counts as started when its effect stays queued. With scene kind 3 it is ended by
    // the abort path; otherwise the number is read and clearing the queue is enough.
    if (running && GameScene->SceneKind == 3) {
      started = GameScene->ActivityNumber;
      GameScene->AbortActivity();
    } else if (running) {
      started = GameScene->ActivityNumber;  // game 17 keeps the scene kind
    }
    GameScene->ClearEffectQueue();
    Drain();
    return started;
  }
  // The art is added behind those already known, so a test that wants a single art sets
  // MartialArtCount to 0 first.
  void Learn(uint16_t art, uint16_t level) {
    OwnRole->MartialArts[OwnRole->MartialArtCount++] = MartialArtSlot{0, level, 0, art};
  }
  VRN_KFManager kf;
  VRN_KFManager* savedKf = nullptr;
};

TEST_F(SceneSelectorCases, SelectorsMapToTheirActivitiesAndOthersEndSilently) {
  OwnRole->SetFactionId(11);
  const struct {
    int32_t selector, activity;  // 0: ends at once
  } cases[] = {
      {0, 1},   {2, 3},   {9, 8},   {10, 9},  {11, 11}, {13, 13}, {16, 16}, {17, 17}, {21, 21},
      {27, 27}, {29, 29}, {46, 46}, {47, 47}, {52, 52}, {53, 53}, {60, 60}, {1, 0},   {3, 0},
      {36, 0},  {40, 0},  {45, 0},  {50, 0},  {51, 0},  {55, 0},  {59, 0},  {61, 0},  {-1, 0},
      {1000, 0},
  };
  // A selector is not always the activity's number: 0 starts 1, 2 starts 3, 9 starts 8 and 10
  // starts 9. Unlisted ones, including -1 and 1000, must end without a notice, which sets them
  // apart from refusals.
  for (const auto& c : cases) {
    log.Notices.clear();
    FrameNow += 10000;
    EXPECT_EQ(Select(26, c.selector), c.activity) << c.selector;
    if (c.activity == 0) {
      EXPECT_TRUE(log.Notices.empty()) << c.selector;
    }
  }
}

TEST_F(SceneSelectorCases, ThePaperGamesLevelWindowAndTheLanternItem) {
  OwnRole->SetFactionId(32);
  const struct {
    uint16_t level;
    const char* notice;  // null: activity 6 starts
  } cases[] = {
      {1, "玉女剑法等级不足"},  {39, "玉女剑法等级不足"}, {40, nullptr}, {50, nullptr},
      {51, "玉女剑法等级不符"}, {80, "玉女剑法等级不符"}, {81, nullptr}, {90, nullptr},
      {91, "玉女剑法等级不符"}, {0, nullptr},
  };
  // Two windows pass, 40 to 50 and 81 to 90. Below 40 the notice says the level is too low,
  // between and above the windows that it does not fit. Level 0 passes although the art is in the
  // list.
  for (const auto& c : cases) {
    // Without this the arts of earlier rows would stay in the list and could be found first.
    OwnRole->MartialArtCount = 0;
    Learn(3202, c.level);
    log.Notices.clear();
    FrameNow += 10000;
    EXPECT_EQ(Select(18, 7), c.notice ? 0 : 6) << c.level;
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.level;
  }
  // Selector 4: school 19 needs its art; schools 25 and 36 pass.
  OwnRole->MartialArtCount = 0;
  OwnRole->SetFactionId(19);
  FrameNow += 10000;
  EXPECT_EQ(Select(18, 4), 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"你没有燕子三抄水武功"});
  Learn(1904, 10);
  FrameNow += 10000;
  EXPECT_EQ(Select(18, 4), 2);
  OwnRole->MartialArtCount = 0;
  // These schools are tried with an empty art list, so they pass without the art that school 19
  // had to learn.
  for (uint16_t school : {25, 36}) {
    OwnRole->SetFactionId(school);
    FrameNow += 10000;
    EXPECT_EQ(Select(18, 4), 2) << school;
  }
  // Selector 18 ends silently while exactly one lantern item 50660 is held.
  OwnRole->AddItem(50660, 0, 0, 0);
  // The checks below run only when the role confirms the count. The empty log matters as much as
  // the 0, since a refusal with a notice would answer 0 as well.
  const bool one = OwnRole->CompareItemCount(50660, 2, 1);
  if (one) {
    log.Notices.clear();
    FrameNow += 10000;
    EXPECT_EQ(Select(18, 18), 0);
    EXPECT_TRUE(log.Notices.empty());
  }
}

}  // namespace
