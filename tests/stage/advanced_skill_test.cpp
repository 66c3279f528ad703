// The advanced skills' state: grades of a level, the held tool's reach, the
// skill and mastery tests of the tools, the gathering result of 189/6,
// authorising workers and inviting a repairer, practice and its result, the
// per-frame upkeep of timed pills and defence charms, the equipment
// statistics with the defence levels of 194/6, and the deposit answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "features/arts/qel_highlevelskill.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/gk_file.h"
#include "service_message_fixture.h"
#include "support/temp_dir.h"
#include "text/glyph_files.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/item_use.h"
#include "world/skillbook.h"
#include "windows/tev_comchooseform2.h"

namespace {

class AdvancedSkillTest : public ServiceMessageTest {
 protected:
  AdvancedSkillTest() { AdvancedSkillState = &skill; }
  ~AdvancedSkillTest() override { AdvancedSkillState = nullptr; }
  void Entry(size_t i, uint8_t skillNo, uint8_t category, uint16_t level) {
    role.CraftSkills[i] = CraftSkillEntry{category, skillNo, level, 0};
  }
  Tqel_HighLevelSkill skill;
};

TEST_F(AdvancedSkillTest, GradesFollowTheLevelBands) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {1, 1},   {4, 1},   {5, 2},   {29, 6},  {30, 7},
                                               {32, 7},  {33, 8},  {95, 28}, {96, 29}, {99, 29}, {100, 30}};
  for (const auto& [level, grade] : cases) EXPECT_EQ(Tqel_HighLevelSkill::AdvancedSkillGrade(level), grade) << level;
}

TEST_F(AdvancedSkillTest, TheHeldToolsReachIsASquaredDistance) {
  Own().PlaceAt(1000, 1000, 4);
  view.OriginX = 600;
  view.OriginY = 700;
  // The click (screen) at the given offset from the own character.
  const auto inRange = [&](int32_t dx, int32_t dy) { return skill.IsInWorkRange(400 - dx, 300 - dy); };
  role.WorkItemId = 0;
  EXPECT_TRUE(inRange(3000, 3000)) << "no tool: any distance";
  struct Case {
    int32_t tool, dx, dy;
    bool in;
  };
  const Case cases[] = {
      {45204, 80, 80, true},   {45204, 81, 80, false},  {45354, 80, 80, true},  {45211, 180, 0, true},
      {45211, 181, 0, false},  {45318, 0, -180, true},  {45999, 180, 20, true}, {45999, 181, 20, false},
  };
  for (const Case& c : cases) {
    role.WorkItemId = c.tool;
    EXPECT_EQ(inRange(c.dx, c.dy), c.in) << c.tool << " " << c.dx << "," << c.dy;
  }
  EXPECT_TRUE(Tqel_HighLevelSkill::IsGatherToolFor(45302, 1));
  EXPECT_TRUE(Tqel_HighLevelSkill::IsGatherToolFor(45266, 2));
  EXPECT_TRUE(Tqel_HighLevelSkill::IsGatherToolFor(45311, 3));
  EXPECT_FALSE(Tqel_HighLevelSkill::IsGatherToolFor(45311, 1));
  EXPECT_FALSE(Tqel_HighLevelSkill::IsGatherToolFor(45201, 3));
}

TEST_F(AdvancedSkillTest, SkillTestsOfGradesLevelsToolsAndMasteries) {
  Entry(0, 6, 2, 35);   // mining, moon, grade 8
  Entry(1, 9, 1, 0);    // farming, sun, level 0
  Entry(2, 10, 0, 12);  // fishing
  Entry(3, 7, 2, 50);   // smelting, moon
  EXPECT_TRUE(skill.HasGradeFor(8, 6, 2));
  EXPECT_FALSE(skill.HasGradeFor(9, 6, 2));
  EXPECT_FALSE(skill.HasGradeFor(1, 9, 1)) << "level 0";
  EXPECT_FALSE(skill.HasGradeFor(1, 6, 3)) << "no entry";
  EXPECT_TRUE(skill.HasSkillLevel(22, 6, 35));
  EXPECT_FALSE(skill.HasSkillLevel(21, 6, 1));
  EXPECT_TRUE(skill.HasSkillLevel(20, 6, 30));
  EXPECT_TRUE(skill.HasSkillLevel(24, 7, 50));
  EXPECT_TRUE(skill.HasSkillLevel(2, 7, 50)) << "other kinds are the category";
  EXPECT_FALSE(skill.HasSkillLevel(24, 7, 51));
  const std::pair<uint16_t, bool> tools[] = {
      {45202, true},  {45201, false}, {45203, false}, {45252, true},  {45253, false}, {45204, true},
      {45257, true},  {45309, true},  {45310, false}, {45210, true},  {45320, true},  {45215, false},
      {45228, true},  {45225, true},  {45224, false}, {45233, false}, {45248, false}, {45307, false},
      {45251, false}, {45999, false},
  };
  for (const auto& [id, met] : tools) EXPECT_EQ(skill.HasSkillForTool(id), met) << id;
  role.MasterySkills[6 - 1].Level = 1;  // mining
  role.MasterySkills[8 - 1].Level = 3;  // sword casting
  const std::pair<uint16_t, bool> masters[] = {{45401, true},  {45422, true},  {45403, false}, {45416, true},
                                               {45436, true},  {45417, true},  {45418, false}, {45400, false},
                                               {45441, false}, {45419, false}};
  for (const auto& [id, met] : masters) EXPECT_EQ(skill.HasMasteryForTool(id), met) << id;
}

TEST_F(AdvancedSkillTest, AGatheringResultNamesTheItemAndUpdatesTheEntry) {
  Entry(4, 1, 3, 20);
  FrameNow = 777;
  std::string result = Bt(6) + W(40001) + Bt(2) + Bt(3) + Bt(1) + Bt(21) + I(4500);
  ASSERT_TRUE(Send(189, result));
  EXPECT_EQ(LastNotice(), "得到 药");
  EXPECT_EQ(Count(40001), 2);
  EXPECT_EQ(role.CraftSkills[4].Level, 21);
  EXPECT_EQ(role.CraftSkills[4].Exp, 4500);
  EXPECT_EQ(skill.LastChangedEntry, 5);
  EXPECT_EQ(skill.LastChangeTick, 777u);
  // Nothing caught: the area kind's complaint; kind 4 says nothing but the
  // entry still moves.
  log.Notices.clear();
  skill.WorkZone = 1;
  ASSERT_TRUE(Send(189, Bt(6) + W(40001) + Bt(0) + Bt(3) + Bt(1) + Bt(22) + I(4600)));
  EXPECT_EQ(LastNotice(), "好硬的木头,手都长水泡了...");
  log.Notices.clear();
  skill.WorkZone = 4;
  ASSERT_TRUE(Send(189, Bt(6) + W(40001) + Bt(0) + Bt(3) + Bt(1) + Bt(23) + I(4700)));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(role.CraftSkills[4].Level, 23);
  EXPECT_EQ(Count(40001), 2);
  // An entry the role does not have changes none; short data nothing.
  skill.LastChangedEntry = 0;
  ASSERT_TRUE(Send(189, Bt(6) + W(40001) + Bt(0) + Bt(2) + Bt(1) + Bt(50) + I(1)));
  EXPECT_EQ(skill.LastChangedEntry, 0);
  Send(189, Bt(6) + W(40001) + Bt(0));
  EXPECT_EQ(role.CraftSkills[4].Level, 23);
}

// The workers window's area keeps four workers: a listed one is refused, a
// fourth is accepted, a fifth refused; the own character and a press on no
// character do nothing.
TEST_F(AdvancedSkillTest, AuthorisingAWorkerChecksTheAreasFourSlots) {
  TMir_ItemNpcManager areas;
  WorldObjectList = &areas;
  areas.AddObject(9, TMir_ItemNpc::ResourceArea, 100, 100, 1, 1);
  ASSERT_TRUE(Send(189, Bt(9) + W(9) + I(kFriendId) + I(80001) + I(80002)));
  EXPECT_EQ(command.WorkersArea, 9);
  Drain();
  skill.AuthoriseWorkerClick(&Man(80001));
  EXPECT_EQ(LastNotice(), "此人已被授权在此资源区工作");
  EXPECT_TRUE(Drain().empty());
  skill.AuthoriseWorkerClick(&Man(80003));
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(160) + Bt(3) + W(9) + I(80003)});
  ASSERT_TRUE(Send(189, Bt(9) + W(9) + I(kFriendId) + I(80001) + I(80002) + I(80003)));
  log.Notices.clear();
  skill.AuthoriseWorkerClick(&Man(80004));
  EXPECT_EQ(LastNotice(), "授权人数已满");
  skill.AuthoriseWorkerClick(&Own());
  skill.AuthoriseWorkerClick(nullptr);
  EXPECT_TRUE(Drain().empty());
  WorldObjectList = nullptr;
}

TEST_F(AdvancedSkillTest, ARepairInvitationSkipsPlayersInAParty) {
  ItemUseState.PendingItem = PendingItemRecord{45233, 4, 6};
  Man(80001).PartyId = 3;
  skill.InviteRepairTarget(&Man(80001));
  EXPECT_EQ(LastNotice(), "对方在组队状态下,无法邀请");
  EXPECT_EQ(skill.RepairPending, 0);
  EXPECT_TRUE(Drain().empty());
  skill.InviteRepairTarget(&Man(80002));
  EXPECT_EQ(skill.RepairPending, 1);
  EXPECT_EQ(skill.SelfRepair, 0);
  skill.InviteRepairTarget(&Own());
  EXPECT_EQ(skill.SelfRepair, 1);
  skill.InviteRepairTarget(&Man(80002));
  EXPECT_EQ(skill.SelfRepair, 0) << "an earlier repair on oneself is not this one";
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(160) + Bt(11) + I(80002) + W(45233) + W(4) + Bt(6),
                                               Bt(160) + Bt(11) + I(kOwnId) + W(45233) + W(4) + Bt(6),
                                               Bt(160) + Bt(11) + I(80002) + W(45233) + W(4) + Bt(6)}));
  ItemUseState = ItemUseStateRecord{};
}

TEST_F(AdvancedSkillTest, BooksNameASkillSystemAndGrade) {
  struct Case {
    uint16_t book;
    uint8_t skill, category;
    int32_t grade;
  } cases[] = {{58810, 10, 0, 10}, {58811, 6, 1, 1}, {58679, 7, 1, 4}, {58686, 7, 2, 4}, {58699, 7, 3, 10},
               {58784, 11, 0, 1},  {58800, 5, 0, 10}, {58900, 9, 3, 10}, {58762, 3, 3, 10}};
  for (const Case& c : cases) {
    uint8_t skillNo = 0, category = 0;
    int32_t grade = 0;
    ASSERT_TRUE(Tqel_HighLevelSkill::PracticeBookOf(c.book, skillNo, category, grade)) << c.book;
    EXPECT_EQ(skillNo, c.skill) << c.book;
    EXPECT_EQ(category, c.category) << c.book;
    EXPECT_EQ(grade, c.grade) << c.book;
  }
  uint8_t a = 0, b = 0;
  int32_t g = 0;
  EXPECT_FALSE(Tqel_HighLevelSkill::PracticeBookOf(58901, a, b, g));
  // A grade-4 book fits levels 31..40 of its entry; essence below 40 and a
  // missing entry refuse, and every refusal stops the practice.
  role.Essence = 100;
  struct Step {
    uint16_t level;
    uint16_t essence;
    const char* notice;
  } steps[] = {{30, 100, "修练书的等级不符"}, {41, 100, "修练书的等级不符"}, {35, 39, "精不足 无法修炼"},
               {31, 40, nullptr}, {40, 100, nullptr}};
  for (const Step& st : steps) {
    Entry(2, 7, 1, st.level);
    role.Essence = st.essence;
    skill.TrainingActive = 500;
    log.Notices.clear();
    skill.PracticeFromBook(58679);
    if (st.notice != nullptr) {
      EXPECT_EQ(LastNotice(), st.notice) << st.level;
      EXPECT_EQ(skill.TrainingActive, 0u);
      EXPECT_TRUE(Drain().empty());
    } else {
      EXPECT_EQ(skill.TrainingActive, 500u);
      EXPECT_EQ(skill.PracticedEntry, 3);
      EXPECT_EQ(Drain(), std::vector<std::string>{Bt(160) + Bt(6) + Bt(1) + Bt(7)});
    }
  }
  role.CraftSkills[2] = {};
  skill.TrainingActive = 500;
  skill.PracticeFromBook(58679);
  EXPECT_EQ(LastNotice(), "你尚无此进阶技能");
  EXPECT_EQ(skill.TrainingActive, 0u);
}

TEST_F(AdvancedSkillTest, CraftPracticeItemsFitTheirRecordsBand) {
  role.Essence = 100;
  role.CommonSkills[4].Level = 70;
  skill.TrainingActive = 1;
  skill.PracticeWithItem(58905);
  EXPECT_EQ(skill.TrainingKind, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(49) + Bt(4) + Bt(0)});
  role.CommonSkills[4].Level = 71;
  skill.PracticeWithItem(58905);
  EXPECT_EQ(LastNotice(), "修练技能等级不符");
  EXPECT_EQ(skill.TrainingActive, 0u);
  skill.TrainingActive = 1;
  skill.PracticeWithItem(58916);
  EXPECT_EQ(skill.PracticeUpper, 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(49) + Bt(4) + Bt(1)});
  // The eleven craft levels add up to 400: refused before the band.
  for (int k = 0; k < 11; ++k) role.CommonSkills[k].Level = k < 10 ? 36 : 40;
  skill.PracticeWithItem(58901);
  EXPECT_EQ(LastNotice(), "已超过技能修练等级");
  EXPECT_TRUE(Drain().empty());
}

// A craft practice repeats its step every 8 s from the frame's upkeep until
// something stops the training: the progress messages' refusals and a
// battle's start (a practice from a book or with an item; the plain one
// runs on). Once stopped, no step goes and the practice cursor gives way.
TEST_F(AdvancedSkillTest, APracticeRepeatsUntilItsTrainingIsStopped) {
  Tgk_Cursor cursor;
  GameCursor = &cursor;
  role.Essence = 100;
  role.CommonSkills[4].Level = 60;
  Entry(0, 3, 4, 10);
  const uint32_t t0 = 1000;
  const std::string step = Bt(158) + Bt(48) + Bt(4);
  // Starts the item practice as item use does and lets one repeat go.
  const auto start = [&] {
    skill.TrainingActive = t0;
    skill.PracticeWithItem(58905);
    cursor.SetMode(kBookPracticeCursorShape);
    Drain();
    skill.Update(t0 + 8001);
    EXPECT_EQ(Drain(), std::vector<std::string>{step});
    ASSERT_EQ(skill.TrainingActive, t0 + 8001);
  };
  const struct {
    const char* name;
    std::function<void()> stop;
  } stops[] = {
      {"188/54 energy below 40", [&] { ASSERT_TRUE(Send(188, Bt(54) + Bt(4) + Bt(60) + I(5) + W(30))); }},
      {"188/54 levels summing to 400",
       [&] {
         for (CommonSkillEntry& e : role.CommonSkills) e.Level = 37;
         ASSERT_TRUE(Send(188, Bt(54) + Bt(4) + Bt(60) + I(5) + W(100)));
         for (CommonSkillEntry& e : role.CommonSkills) e.Level = 0;
         role.CommonSkills[4].Level = 60;
       }},
      {"189/8 energy below 40", [&] { ASSERT_TRUE(Send(189, Bt(8) + Bt(4) + Bt(3) + Bt(11) + I(5) + W(30))); }},
      {"a battle", [&] { stage.StopWorkForBattle(); }},
  };
  for (const auto& c : stops) {
    SCOPED_TRACE(c.name);
    start();
    c.stop();
    role.Essence = 100;
    EXPECT_EQ(skill.TrainingActive, 0u);
    skill.Update(t0 + 20000);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(cursor.Mode, 0);
  }
  // The plain practice runs on through a battle.
  skill.TrainingActive = t0;
  skill.PracticeWithoutBook();
  Drain();
  stage.StopWorkForBattle();
  EXPECT_EQ(skill.TrainingActive, t0);
  EXPECT_EQ(skill.TrainingKind, 1);
  GameCursor = nullptr;
}

// A practice composition's result with nothing made: a rise names it, no rise
// says so; without a pending practice it failed; at level 100 nothing more.
TEST_F(AdvancedSkillTest, APracticeResultTellsWhatRose) {
  Entry(0, 2, 1, 20);
  role.CraftSkills[0].Exp = 300;
  const auto result = [](uint8_t level, int32_t exp) {
    return Bt(19) + W(0) + W(0) + Bt(0) + Bt(1) + Bt(2) + Bt(level) + I(static_cast<uint32_t>(exp));
  };
  struct Case {
    uint8_t pending, level;
    int32_t exp;
    const char* notice;
  } cases[] = {{0, 21, 400, "合成失败"},
               {1, 20, 300, "练习技能"},
               {1, 20, 350, "经验值上升50"},
               {1, 22, 350, "等级上升2"},
               {1, 100, 0, "技能等级已是最高级，无需再练习"}};
  for (const Case& c : cases) {
    ComposePracticePending = c.pending;
    log.Notices.clear();
    ASSERT_TRUE(Send(189, result(c.level, c.exp)));
    EXPECT_EQ(LastNotice(), c.notice) << int(c.level);
    EXPECT_EQ(ComposePracticePending, 0);
  }
  EXPECT_EQ(role.CraftSkills[0].Level, 22);
  EXPECT_EQ(role.CraftSkills[0].Exp, 350);
}

// A pill slot ends once with its request and text; an expired charm repeats
// its request on every update until the server turns it off.
TEST_F(AdvancedSkillTest, TimedPillsEndOnceAndChargesRepeatTheirEnd) {
  ASSERT_TRUE(Send(188, Bt(95) + Bt(4) + Bt(1)));
  const uint32_t start = FrameNow;
  EXPECT_EQ(skill.PillSlots[3].Start, start);
  skill.Update(start + 599999);
  EXPECT_TRUE(Drain().empty());
  skill.Update(start + 600000);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(80) + Bt(4) + Bt(2) + W(0) + W(0) + Bt(0)});
  EXPECT_EQ(LastNotice(), "热血之心药效结束");
  skill.Update(start + 600001);
  EXPECT_TRUE(Drain().empty());

  ASSERT_TRUE(Send(188, Bt(91) + Bt(1) + Bt(1)));
  ASSERT_TRUE(Send(188, Bt(91) + Bt(1) + Bt(1)));
  EXPECT_EQ(skill.SunDefence, 200) << "a repeated switch adds once";
  const std::string end = Bt(158) + Bt(74) + Bt(1) + Bt(2);
  skill.Update(start + 1200000);
  EXPECT_EQ(Drain(), std::vector<std::string>{end});
  skill.Update(start + 1200020);
  EXPECT_EQ(Drain(), std::vector<std::string>{end});
  skill.Update(start + 1205000);
  EXPECT_EQ(Drain(), std::vector<std::string>{end});
  ASSERT_TRUE(Send(188, Bt(91) + Bt(1) + Bt(0)));
  EXPECT_EQ(skill.SunDefence, 0);
  skill.Update(start + 1300000);
  EXPECT_TRUE(Drain().empty());
}

// The equipment window's advanced values by its layout: each total in its
// system's colour on its row, the attack and defence lines and the ice
// values on theirs.
TEST_F(AdvancedSkillTest, TheAdvancedValuesAreDrawnOnTheRowsOfTheWindowsLayout) {
  TempDir glyphData;
  databuilder::PatternGlyphSource glyphs(0);
  databuilder::WriteGlyphFiles(glyphData.path(), 0, glyphs);
  const std::string savedDir = DataDir;
  DataDir = glyphData.path().string() + "/";
  GlyphChineseType = 0;
  LoadGlyphFiles();
  CreateGameFont(2);
  skill.SunAttack = 15;
  skill.MoonAttack = 5;
  skill.IceAttack = 7;
  // Whether a pixel of the colour lies in the 16 rows from top, from left
  // over the width.
  const auto inked = [](const Surface& s, int32_t left, int32_t top, int32_t width, uint16_t colour) {
    for (int32_t y = top; y < top + 16; ++y)
      for (int32_t x = left; x < left + width; ++x)
        if (s.Row(y)[x] == colour) return true;
    return false;
  };
  const struct {
    const char* name;
    bool flag;
    int32_t mode;
    int32_t attackRow, defenceRow, lineRow, iceRow;
    int32_t emptyRow;  // a row of the other layouts, bare of the sun colour here
  } layouts[] = {
      {"mode 1", false, 1, 75, 103, 316, 316, 338},
      {"button shown", true, 0, 82, 110, 361, 338, 366},
      {"button hidden", false, 0, 338, 366, 361, 110, 82},
  };
  const int32_t x = 100, y = 80;
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    Surface s(800, 600);
    s.Fill(0x1111);
    skill.DrawAdvancedStats(s, x, y, l.flag, l.mode);
    EXPECT_TRUE(inked(s, x + 82, y + l.attackRow, 70, 31)) << "日攻 in the sun colour";
    EXPECT_TRUE(inked(s, x + 82, y + l.defenceRow, 70, 31)) << "日防";
    EXPECT_TRUE(inked(s, x + 154, y + l.attackRow, 70, 0xFFFF)) << "月攻 in white";
    EXPECT_TRUE(inked(s, x + 227, y + l.attackRow, 70, 2016)) << "星攻 in green";
    EXPECT_TRUE(inked(s, x + 320, y + l.lineRow, 60, 0xF800)) << "攻 in red";
    EXPECT_TRUE(inked(s, x + 387, y + l.lineRow, 60, 0xFFE0)) << "防 in yellow";
    EXPECT_TRUE(inked(s, x + 82, y + l.iceRow, 60, 2047)) << "冰攻";
    EXPECT_TRUE(inked(s, x + 154, y + l.iceRow, 60, 2047)) << "冰防";
    EXPECT_FALSE(inked(s, x + 82, y + l.emptyRow, 70, 31));
  }
  FreeGameFont();
  FreeGlyphFiles();
  DataDir = savedDir;
}

// The system totals of the worn pieces' stones: sockets count only when
// opened, the third socket's 6..8 act on weapons alone, and a recalculation
// after a slot was emptied never leaves a total below 0.
TEST_F(AdvancedSkillTest, InlaidStonesFollowTheOpenedSockets) {
  Record(11001).SetTradeClass(11);  // a weapon that takes stones
  Record(20001).SetTradeClass(11);  // a hat that takes stones
  const struct {
    const char* name;
    int slot;
    uint16_t item;
    uint16_t word;
    uint8_t flag;
    int32_t sunAttack, moonAttack, moonDefence, sunDefence;
  } cases[] = {
      // Two opened sockets (4, 2), a third-socket 6 that does not count.
      {"two sockets", 6, 11001, 0x4268, 0, 15, 5, 0, 0},
      {"third socket 7", 6, 11001, 0x007C, 0, 0, 20, 100, 0},
      {"armour third 6", 1, 20001, 0x006C, 0, 0, 0, 0, 0},
      {"armour first 4", 1, 20001, 0x4004, 0, 0, 0, 0, 15},
      {"closed sockets", 6, 11001, 0x4200, 0, 0, 0, 0, 0},
      {"after emptying", 6, 11001, 0x4268, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (WornItemSlot& w : role.WornSlots) w = {};
    Wear(c.slot, c.item, c.word);
    skill.RecalcEquipStats(c.flag);
    EXPECT_EQ(skill.SunAttack, c.sunAttack);
    EXPECT_EQ(skill.MoonAttack, c.moonAttack);
    EXPECT_EQ(skill.MoonDefence, c.moonDefence);
    EXPECT_EQ(skill.SunDefence, c.sunDefence);
    EXPECT_EQ(skill.StarAttack, 0);
  }
}

TEST_F(AdvancedSkillTest, SuitCharmsLevelsAndIceAddUp) {
  static constexpr uint16_t kSuit[7] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  for (int i = 0; i < 7; ++i) Wear(i + 1, kSuit[i]);
  Record(58405).SetId(58406);
  ItemIdIndex[58406] = ItemIdIndex[58405];
  Give(58406);
  skill.RecalcEquipStats(0);
  EXPECT_EQ(skill.SunDefence, 700);
  EXPECT_EQ(skill.MoonDefence, 700);
  EXPECT_EQ(skill.StarDefence, 700);
  ItemIdIndex[58406] = 0;
  Record(58405).SetId(58405);

  // 194/6: the defence levels (an unknown kind skipped, a lone last byte
  // left) count 100 a level, the ice level 50.
  for (WornItemSlot& w : role.WornSlots) w = {};
  ASSERT_TRUE(Send(194, Bt(6) + Bt(1) + Bt(2) + Bt(9) + Bt(5) + Bt(4) + Bt(3) + Bt(3)));
  EXPECT_EQ(skill.DefenceLevels, (std::array<uint8_t, 4>{2, 0, 0, 3}));
  skill.RecalcEquipStats(0);
  skill.RecalcIceStats();
  EXPECT_EQ(skill.SunDefence, 200);
  EXPECT_EQ(skill.StarDefence, 0);
  EXPECT_EQ(skill.IceDefence, 150);
  // A piece that ends the ice count: later stones and the level bonus stay out.
  Wear(1, 12180);
  Wear(2, 20001, 0xB000);
  skill.RecalcIceStats();
  EXPECT_EQ(skill.IceDefence, 0);
  role.WornSlots[0] = {};
  skill.RecalcIceStats();
  EXPECT_EQ(skill.IceDefence, 5 + 150);
}

TEST_F(AdvancedSkillTest, ArtLevelBonusByBand) {
  const struct {
    uint16_t art, level, bonus;
  } cases[] = {{4130, 200, 300}, {4127, 100, 150}, {4001, 200, 100}, {4001, 69, 0},
               {4001, 70, 50},   {4001, 131, 80},  {4001, 199, 90},  {4001, 201, 0}};
  for (const auto& c : cases) {
    role.MartialArts[0] = MartialArtSlot{0, c.level, 0, c.art};
    role.MartialArtCount = 1;
    EXPECT_EQ(skill.ArtLevelBonus(c.art), c.bonus) << c.art << " at " << c.level;
  }
  role.MartialArtCount = 0;
  EXPECT_EQ(skill.ArtLevelBonus(4130), 0) << "an art not known";
}

// The bank deposit's amount and confirmation, and the centre's user rights.
TEST_F(AdvancedSkillTest, DepositsAskConfirmAndSendOnlyWithMoney) {
  TMir_Form list;
  Tgk_OKCancelForm box;
  TMir_Form* savedList = OptionListForm;
  Tgk_OKCancelForm* savedBox = SharedConfirmBox;
  OptionListForm = &list;
  SharedConfirmBox = &box;
  skill.BankItems = {{40001, 3, 5, "药"}};
  skill.AuthoriserItems = {{40002, 4, 2, "信物"}};
  skill.AuthoriserId = 0x01020304;
  stage.PendingBoxRow = 1;
  const struct {
    const char* name;
    bool center;
    bool ok;
    int32_t amount;
    uint32_t money;
    const char* notice;  // after the amount ("" none)
    std::string sent;    // after a yes
  } cases[] = {
      {"bank", false, true, 5, 10000, "", Bt(158) + Bt(41) + W(40001) + W(3) + W(5)},
      {"too many", false, true, 6, 10000, "您没有那么多 药 请重新输入", ""},
      {"negative", false, true, -2, 10000, "您没有那么多 药 请重新输入", ""},
      {"cancelled", false, false, 3, 10000, "", ""},
      {"zero", false, true, 0, 10000, "", ""},
      {"poor", false, true, 1, 9999, "金钱不够 交易失败", ""},
      {"centre", true, true, 2, 10000, "", Bt(158) + Bt(46) + I(0x01020304) + W(40002) + W(4) + W(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    box.Question.clear();
    role.Money = c.money;
    Drain();
    if (c.center)
      skill.AskCenterDeposit(c.ok, c.amount);
    else
      skill.AskBankDeposit(c.ok, c.amount);
    const bool asked = !box.Question.empty();
    if (!asked) {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(c.sent.empty());
      continue;
    }
    EXPECT_EQ(box.Question, std::string(c.center ? "信物" : "药") + "请问您愿意储存吗");
    box.OkClick();
    if (c.sent.empty()) {
      EXPECT_EQ(LastNotice(), c.notice);
      EXPECT_TRUE(Drain().empty());
    } else {
      EXPECT_EQ(Drain(), std::vector<std::string>{c.sent});
    }
  }
  stage.PendingBoxRow = 2;
  box.Question.clear();
  skill.AskBankDeposit(true, 1);
  EXPECT_TRUE(box.Question.empty()) << "a row outside the list asks nothing";

  // User rights: the own name is refused, a broken text is not sent.
  players.GetByIndex(players.AddPlayer(kOwnId))->SetName("me");
  Drain();
  skill.GrantCenterUser(true, "me");
  EXPECT_EQ(LastNotice(), "不能授权给自己");
  skill.GrantCenterUser(true, std::string("a\x01b"));
  skill.GrantCenterUser(false, "friend");
  EXPECT_TRUE(Drain().empty());
  skill.RevokeCenterUser(true, "friend");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(158) + Bt(43) + Bt(2) + "friend"});
  EXPECT_EQ(stage.PermitActionPending, 2);
  OptionListForm = savedList;
  SharedConfirmBox = savedBox;
}

}  // namespace

// The four hearts (timed effects 2..5) run one at a time; an effect switched
// off loses its whole record; the tokens tell the time their effect has left.
TEST_F(AdvancedSkillTest, TimedEffectsRunOneHeartAtATimeAndTokensTellTheirTime) {
  ASSERT_TRUE(Send(188, Bt(95) + Bt(1) + Bt(1)));
  ASSERT_TRUE(Send(188, Bt(95) + Bt(2) + Bt(1)));
  const uint32_t first = skill.PillSlots[0].Start;
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(Send(188, Bt(95) + Bt(3) + Bt(1)));
  EXPECT_EQ(skill.PillSlots[1].Start, 0u);
  EXPECT_NE(skill.PillSlots[2].Start, 0u);
  EXPECT_EQ(skill.PillSlots[0].Start, first);
  EXPECT_EQ(LastNotice(), "圣洁之心药效开始");

  skill.PillSlots[15] = {40001, 2, 3, FrameNow};
  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(188, Bt(95) + Bt(16) + Bt(0)));
  EXPECT_EQ(skill.PillSlots[15].ItemId, 0);
  EXPECT_EQ(skill.PillSlots[15].Start, 0u);
  ASSERT_EQ(log.Notices.size(), before + 1);
  EXPECT_EQ(LastNotice(), "");
  ASSERT_TRUE(Send(188, Bt(95) + Bt(18) + Bt(1)));  // no such effect: nothing
  EXPECT_EQ(log.Notices.size(), before + 1);

  const struct {
    std::string body;
    const char* notice;  // null: nothing shown
  } cases[] = {{Bt(2) + W(135), "胆识令牌效果剩余约2小时15分"},
               {Bt(1) + W(59), "根骨令牌效果剩余约0小时59分"},
               {Bt(0) + W(60), nullptr},
               {Bt(3) + W(60), nullptr},
               {"", nullptr}};
  for (const auto& c : cases) {
    const size_t n = log.Notices.size();
    ASSERT_TRUE(Send(188, Bt(99) + c.body));
    if (c.notice == nullptr) EXPECT_EQ(log.Notices.size(), n);
    else EXPECT_EQ(LastNotice(), c.notice);
  }
  EXPECT_FALSE(Send(188, Bt(99) + Bt(2) + Bt(1)));  // minutes cut short
}
