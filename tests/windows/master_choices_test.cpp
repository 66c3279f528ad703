// The master's and apprentice's choices: the master's menu and its lists,
// finding and asking a master, taking apprentices, learning with the own
// master, and the greeting when the master comes near.
#include "windows/master_choices.h"

#include <gtest/gtest.h>

#include "choice_lists_fixture.h"
#include "windows/qel_learnrestriction.h"
#include "windows/qel_wugontrain.h"
#include "features/orgs/gk_factionmanager.h"
#include "res/hover_slot.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Each test runs a bar command, picks a row through OnChoose, which counts from 1, and where a
// player is needed presses on a character with the armed cursor action. Results are read from the
// requests, notices and windows.
class MasterChoicesTest : public ChoiceListWorld {
 protected:
  // The code under test reaches the cursor, factions and martial arts through globals, so these
  // point at the fixture's own objects.
  MasterChoicesTest() {
    // The own player's record carries its name and faction.
    if (roster.IndexOfId(kOwnId) < 0) roster.GetByIndex(roster.AddPlayer(kOwnId))->SetName("Me");
    GameCursor = &cursor;
    FactionTable = &factions;
    KFData = &kf;
  }
  // The globals are cleared while the members they point at still exist. The two windows are made
  // by the code under test and outlive a test, so each leaves the form handler before it is
  // deleted and is set to null, which the next test relies on to see a fresh window.
  ~MasterChoicesTest() override {
    GameHover.hovered = nullptr;
    KFData = nullptr;
    FactionTable = nullptr;
    for (Tgk_Form** w : {reinterpret_cast<Tgk_Form**>(&TeachingWindow), reinterpret_cast<Tgk_Form**>(&LearnConditionsWindow)}) {
      if (*w == nullptr) continue;
      if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(*w);
      delete *w;
      *w = nullptr;
    }
  }
  // Another player on the map in a faction, `dx` and `dy` from the own
  // character.
  Tgk_Man* Other(int32_t id, const std::string& name, uint16_t faction, int32_t dx = 0, int32_t dy = 0) {
    // The name is used only when the player is new to the roster; calling again for the same id
    // changes the faction but keeps the name.
    if (roster.IndexOfId(id) < 0) roster.GetByIndex(roster.AddPlayer(id))->SetName(name);
    roster.GetById(id)->FactionId = faction;
    Tgk_Man* m = men.GetByIndex(men.AddMan(id));
    m->X = men.OwnCharacter().X + dx;
    m->Y = men.OwnCharacter().Y + dy;
    return m;
  }
  // A press in the world on the character with the armed action.
  void ClickOn(Tgk_Man* m) {
    ASSERT_TRUE(cursor.ClickAction);
    // The action finds its target through the hovered character, not through the coordinates,
    // which are both 0 here.
    GameHover.hovered = m;
    // A copy is run, so the action may clear or replace the cursor's own one without destroying
    // the function that is executing.
    auto action = cursor.ClickAction;
    action(0, 0);
    GameHover.hovered = nullptr;
  }
  // A command of the bar; the role's five-a-second request limit starts
  // afresh for each.
  void Command(int32_t code) {
    role.RequestWindowCount = 0;
    command.ExecuteCommand(code);
  }
  // Opens the master's menu afresh and picks a row, counted from 1. Notices are not emptied here,
  // so they add up over several calls until a test reads them.
  void MenuRow(int32_t row) {
    list.CloseList();
    Command(3019);
    // Throws away the request the menu itself sends, and anything left from before, so that a
    // later Sent() shows what the chosen row did.
    Sent();
    ASSERT_EQ(list.Caption, "为人师表");
    list.OnChoose(list.ChooseContext, row);
  }
  // A request of the master family that names one player by id.
  static std::string Master(int sub, int32_t id) { return B({153, sub}) + L(id); }

  Tgk_Cursor cursor;
  Tgk_FactionManager factions;
  VRN_KFManager kf;
};

TEST_F(MasterChoicesTest, MenuAsksTheServerFirstAndListsSevenRows) {
  Command(3019);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({153, 15})});
  // The menu opens at once, without waiting for the answer to its request.
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"武功传授", "武功条件", "收徒", "寄警告函", "取消警告", "开除徒弟",
                                                  "徒弟查询"}));
}

TEST_F(MasterChoicesTest, TeachingOpensOneWindowAndConditionsListTheTaughtArts) {
  MenuRow(1);
  Tqel_WuGonTrain* first = TeachingWindow;
  MenuRow(1);
  EXPECT_EQ(TeachingWindow, first);
  EXPECT_TRUE(TeachingWindow->Visible);
  // The second MenuRow has thrown away whatever the first choice sent, so this is the request of
  // the repeated choice: an open window still asks for fresh data.
  EXPECT_EQ(Sent(), std::vector<std::string>{Master(20, kOwnId)});

  kf.TeachingList.Entries[0].ArtId = 8003;
  kf.TeachingList.Entries[0].Name = "Fist";
  kf.TeachingList.Entries[1].ArtId = 1201;
  kf.TeachingList.Entries[1].Name = "Sword";
  // The rows follow Count, so both entries have to be filled before it is raised to 2.
  kf.TeachingList.Count = 2;
  MenuRow(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{Master(20, kOwnId)});
  ASSERT_EQ(list.Rows, (std::vector<std::string>{"Fist", "Sword"}));
  // Row 1 is entry 0, art 8003, which counts as a basic art: it gets a notice and no window. Row 2
  // is art 1201 and opens one.
  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"基本武功学习条件比照系统设定"});
  EXPECT_EQ(LearnConditionsWindow, nullptr);
  list.OnChoose(list.ChooseContext, 2);
  ASSERT_NE(LearnConditionsWindow, nullptr);
  EXPECT_EQ(LearnConditionsWindow->ArtId, 1201);
  EXPECT_EQ(LearnConditionsWindow->ArtName, "Sword");
}

TEST_F(MasterChoicesTest, ApprenticeRowsCheckFactionApprenticesAndFame) {
  struct Case {
    const char* what;
    int32_t row;
    uint16_t faction;
    bool apprentices;
    uint32_t fame;
    const char* notice;  // nullptr: the apprentice list shows
  };
  // The warning rows need a faction and an apprentice. Expelling needs an apprentice too, but no
  // faction: the sixth check row with faction 0 and fame 0 passes, so the limit of 2000 binds only
  // members of a faction.
  const Case cases[] = {
      {"warning without a faction", 4, 0, true, 0, "你没有门派 无法使用此指令"},
      {"warning without apprentices", 4, 9, false, 0, "你没有徒弟 无法使用此指令"},
      {"warning", 4, 9, true, 0, nullptr},
      {"cancelled warning", 5, 9, true, 0, nullptr},
      {"expel without apprentices", 6, 0, false, 5000, "你没有徒弟 无法使用此指令"},
      {"expel at fame 1999", 6, 9, true, 1999, "名声低于2000不能开除徒弟"},
      {"expel at fame 2000", 6, 9, true, 2000, nullptr},
      {"expel without a faction", 6, 0, true, 0, nullptr},
  };
  // Gathers the requests of the four cases that reach the list, in table order, for one comparison
  // after the loop.
  std::vector<std::string> sent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    role.SetFactionId(c.faction);
    role.Fame = c.fame;
    role.ApprenticeList.clear();
    if (c.apprentices) role.ApprenticeList = {{7001, "Ann"}, {7002, "Bo"}};
    MenuRow(c.row);
    if (c.notice != nullptr) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      continue;
    }
    ASSERT_EQ(list.Caption, "徒弟名单");
    ASSERT_EQ(list.Rows, (std::vector<std::string>{"Ann", "Bo"}));
    list.OnChoose(list.ChooseContext, 2);
    for (const std::string& m : Sent()) sent.push_back(m);
  }
  // Both warnings name the apprentice by text, while expelling uses the id, so row 2 gives "Bo" in
  // one and 7002 in the other.
  EXPECT_EQ(sent, (std::vector<std::string>{B({153, 10}) + "Bo", B({153, 11}) + "Bo", Master(9, 7002),
                                              Master(9, 7002)}));
  // The query lists the names and acts on none.
  MenuRow(7);
  EXPECT_EQ(list.Rows.size(), 2u);
  EXPECT_FALSE(list.OnChoose);
}

TEST_F(MasterChoicesTest, TakingApprenticesNeedsTheTeachingSetUpAndTheSwitch) {
  MenuRow(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"你已经达到师父的条件 但你还没有设定武功传授"});
  // The teaching set-up is checked before the switch, so it has to be marked as loaded for the
  // next notice to appear.
  kf.TeachingList.Loaded = 1;
  settings.SpecialOptions[20] = 0;
  MenuRow(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"请先打开师徒关系开关"});
  settings.SpecialOptions[20] = 1;
  role.ApprenticeList = {{7001, "Ann"}};
  Tgk_Man* ann = Other(7001, "Ann", 0);
  Tgk_Man* trader = Other(7002, "Trader", 0);
  roster.GetById(7002)->Profession = 140;
  Tgk_Man* bo = Other(7003, "Bo", 0);
  // The menu row is chosen again for each character, because every press needs a freshly armed
  // action.
  for (Tgk_Man* m : {ann, trader, bo}) {
    MenuRow(3);
    EXPECT_EQ(cursor.Mode, 6);
    ClickOn(m);
  }
  // Three presses give two notices and one request: Ann is already an apprentice, the trader is
  // turned down for the profession set above, and Bo is asked.
  EXPECT_EQ(Notices(), (std::vector<std::string>{"他已经是你的徒弟了", "商人无法拜师"}));
  EXPECT_EQ(Sent(), std::vector<std::string>{Master(8, 7003)});
}

TEST_F(MasterChoicesTest, AMasterIsFoundByNameOrClick) {
  Tgk_Man* sage = Other(7001, "Sage", 0);
  Command(3013);
  ASSERT_EQ(list.Rows, (std::vector<std::string>{"直接点选玩家", "输入玩家名字"}));
  struct Case {
    bool ok;
    const char* name;
    const char* notice;
  };
  // "Me" is the name the fixture gives the own player. A cancel stays silent even though the name
  // typed is a valid one.
  for (const Case& c : {Case{true, "Nobody", "此人目前不在线上"}, Case{true, "Me", "不能查询自己"},
                        Case{false, "Sage", nullptr}}) {
    list.OnChoose(list.ChooseContext, 2);
    ASSERT_EQ(prompt.Prompt, "请输入师父玩家的名字");
    // The prompt's answer is passed straight to its handler instead of being typed into the form.
    OnMasterNameEntered(c.ok, c.name);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  }
  EXPECT_TRUE(Sent().empty());
  OnMasterNameEntered(true, "Sage");
  // The order matters: 20 goes out before 6. A press on the character has to give the same pair.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Master(20, 7001), Master(6, 7001)}));
  EXPECT_EQ(command.TargetId, 7001);
  list.OnChoose(list.ChooseContext, 1);
  ClickOn(sage);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Master(20, 7001), Master(6, 7001)}));
}

TEST_F(MasterChoicesTest, OnlyAMemberOfTheOwnFactionMayBeAskedToTeach) {
  Tgk_Man* same = Other(7001, "Same", 9);
  Tgk_Man* other = Other(7002, "Other", 4);
  // Without a faction anyone may be asked.
  Command(3020);
  // The role has no faction yet, so this press must come before the faction is set; the same
  // character is refused afterwards.
  ClickOn(other);
  EXPECT_EQ(Sent(), std::vector<std::string>{Master(7, 7002)});
  role.SetFactionId(9);
  Command(3020);
  ClickOn(other);
  EXPECT_EQ(Notices(), std::vector<std::string>{"只能拜同门派的人为师"});
  Command(3020);
  ClickOn(same);
  EXPECT_EQ(Sent(), std::vector<std::string>{Master(7, 7001)});
}

TEST_F(MasterChoicesTest, LearningWithTheMasterChecksFactionTraineeMapAndComa) {
  role.SetFactionId(9);
  role.MasterPlayer = 7001;
  Tgk_Man* master = Other(7001, "Sage", 9);
  Tgk_Man* elder = Other(7002, "Elder", 9);
  Tgk_Man* stranger = Other(7003, "Stranger", 4);
  struct Case {
    const char* what;
    Tgk_Man* target;
    int32_t map;
    uint8_t trainee;
    int16_t coma;
    const char* notice;
    bool sends;
  };
  // Each refused case breaks one condition and meets the others, so its notice shows which check
  // stopped it. The last case has a non-trainee learning from a senior who is not the master.
  const Case cases[] = {
      {"another faction", stranger, 3321, 0, 0, "只能跟同门派的人学武消点", false},
      {"a trainee with another senior", elder, 3321, 1, 0, "你是见习生只能跟师父学武消点", false},
      {"map 3322 is outdoors", master, 3322, 0, 0, "必须在家里面或各城镇内景才能向师父学武消点", false},
      {"in a coma", master, 3321, 0, 2, "昏迷中......", false},
      {"a trainee with the master on 3321", master, 3321, 1, 0, nullptr, true},
      {"a home map", elder, 23000, 0, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.MapNumber = c.map;
    factions.OwnTrainee = c.trainee;
    // Counter 9 is the coma; any value left from the case before would block the next one, so it
    // is written each time.
    role.StatusCounters[9] = c.coma;
    command.StudyFromMasterActive = 0;
    Command(3016);
    EXPECT_EQ(cursor.Mode, 6);
    ClickOn(c.target);
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    // The target is stored even when the request is refused. The active flag is what tells whether
    // learning has begun.
    EXPECT_EQ(command.MasterStudyId, c.target->Id);
    EXPECT_EQ(command.StudyFromMasterActive, c.sends ? 1 : 0);
    const std::vector<std::string> expected =
        c.sends ? std::vector<std::string>{Master(20, c.target->Id), Master(6, c.target->Id)}
                : std::vector<std::string>{};
    EXPECT_EQ(Sent(), expected);
  }
}

TEST_F(MasterChoicesTest, TheMasterNearbyIsGreetedOnce) {
  struct Case {
    const char* what;
    int32_t sceneKind;
    int32_t dx, dy;
    bool greeted;
  };
  // The reach depends on the scene: 115 px below is near enough on a ground map, while 80 px is
  // too far on a scene map. In a battle even 10 px does not count.
  const Case cases[] = {
      {"ground map, 100 px aside", 0, 100, 0, true},
      {"ground map, 140 px aside", 0, 140, 0, false},
      {"ground map, 115 px below", 0, 0, 115, true},
      {"scene map, 100 px aside", 1, 100, 0, true},
      {"scene map, 80 px below", 1, 0, 80, false},
      {"a battle", 2, 10, 10, false},
  };
  role.MasterPlayer = 7001;
  // Other() places the master relative to the own character, so this position has to be set first:
  // 100 px aside means X 500.
  men.OwnCharacter().X = 400;
  men.OwnCharacter().Y = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The master is taken off the map and added again so that one character stands there, at this
    // case's distance.
    men.RemoveMan(7001);
    Tgk_Man* master = Other(7001, "Sage", 0, c.dx, c.dy);
    ASSERT_NE(master, nullptr);
    scene.SceneKind = c.sceneKind;
    command.MasterGreeted = 0;
    men.OwnCharacter().FaceShown = 0;
    GreetMaster();
    // The second call must add nothing: one face and one message, though the master is still near.
    GreetMaster();
    EXPECT_EQ(men.OwnCharacter().FaceShown, c.greeted ? 1 : 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.greeted ? 1u : 0u);
    if (c.greeted) {
      EXPECT_EQ(sent[0].substr(0, 1), B({17}));
    }
  }
}

}  // namespace
