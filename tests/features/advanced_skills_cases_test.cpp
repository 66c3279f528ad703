// Cases for the advanced skills: the resource-area work requests, the tools'
// areas and energy, prospecting and restoring lists, plain practice, practice
// results that give items, and the per-frame upkeep (porter, in-use notice,
// expired charms and timed pills).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_gunbulletloaded.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/arts/qel_permitworkerform.h"
#include "features/arts/qel_radar.h"
#include "features/arts/qel_stonemaker.h"
#include "features/growth/dov_weappoweradd.h"
#include "windows/choice_lists_fixture.h"
#include "windows/qel_learnrestriction.h"
#include "windows/qel_wugontrain.h"
#include "windows/qel_wugontraininfo.h"
#include "windows/rqel_guninfo.h"
#include "windows/tb_practiceskillform.h"
#include "stage/service_message_fixture.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_grid.h"
#include "windows/tev_compos.h"
#include "windows/vrn_kfmanager.h"
#include "windows/wyl_logoutstudy.h"
#include "ui/mir_form.h"
#include "windows/tev_comchooseform2.h"

namespace {

// Message handlers reach the advanced skills through the global AdvancedSkillState, so the fixture
// points it at its own skill object. Each test therefore starts from fresh state, and the pointer
// is cleared in the destructor, before the member it points to goes away.
class AdvancedSkillsCases : public ServiceMessageTest {
 protected:
  AdvancedSkillsCases() { AdvancedSkillState = &skill; }
  ~AdvancedSkillsCases() override { AdvancedSkillState = nullptr; }
  void Entry(size_t i, uint8_t skillNo, uint8_t category, uint16_t level, int32_t exp = 0) {
    // The helper takes the skill number before the category, but the record stores the category
    // first; swapping them here would make lookups by skill and system miss the entry.
    role.CraftSkills[i] = CraftSkillEntry{category, skillNo, level, exp};
  }
  // The fields of a work request after its type, sub-code and serial.
  static std::string WorkFields(const std::string& m) { return m.size() >= 15 ? m.substr(6, 9) : std::string(); }
  Tqel_HighLevelSkill skill;
};

TEST_F(AdvancedSkillsCases, WorkRequestsCarryTheirActionAndTheStartNoticeSkipsFarmPlots) {
  struct Case {
    const char* name;
    int call;  // 1 start, 2 continue, 3 stop
    uint8_t kind;
    const char* notice;  // last notice after the call ("" none)
  } cases[] = {
      {"start on wood", 1, 1, "工作中... 自动做进阶技能启动"},
      {"start on a farm plot", 1, 4, ""},
      {"next step", 2, 3, ""},
      {"stop", 3, 2, "工作结束"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Notices.clear();
    Drain();
    // Both entry marks start at non-zero values so that the clearing done by StopWork can be seen.
    // The work state starts at 0 for the same reason, since stopping is what sets it to 1.
    skill.LastChangedEntry = 4;
    skill.PracticedEntry = 2;
    skill.SetWorkState(0);
    if (c.call == 1) skill.StartAutoWork(c.kind, 0x0102, 7, 0x0304, 45251);
    if (c.call == 2) skill.ContinueWork(c.kind, 0x0102, 7, 0x0304, 45251);
    if (c.call == 3) skill.StopWork(c.kind, 0x0102, 7, 0x0304, 45251);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 2), Bt(0xA0) + Bt(0x04));
    // The request does not keep the order of the arguments: after the action and the area kind
    // come 0x0102, the tool 45251, 0x0304 and last the single byte 7. Together these are the nine
    // bytes that WorkFields cuts out.
    EXPECT_EQ(WorkFields(sent[0]), Bt(c.call) + Bt(c.kind) + W(0x0102) + W(45251) + W(0x0304) + Bt(7));
    EXPECT_EQ(LastNotice(), c.notice);
    if (c.call == 3) {
      EXPECT_EQ(skill.AreaWorkState, 1);
      EXPECT_EQ(skill.LastChangedEntry, 0);
      EXPECT_EQ(skill.PracticedEntry, 0);
    } else {
      EXPECT_EQ(skill.AreaWorkState, 0) << "only stopping makes the state idle";
    }
  }
}

TEST_F(AdvancedSkillsCases, EachGatheringToolSuitsOnlyItsAreaKind) {
  const struct {
    uint16_t tool;
    // The loop below also tries kinds 0 and 4, which no tool in this table suits, so each row is
    // checked once for a match and four times for a refusal.
    uint8_t kind;  // the one kind it suits
  } tools[] = {{45251, 1}, {45302, 1}, {45354, 1}, {45211, 2}, {45266, 2},
               {45318, 2}, {45204, 3}, {45259, 3}, {45311, 3}};
  for (const auto& t : tools)
    for (uint8_t kind = 0; kind <= 4; ++kind)
      EXPECT_EQ(Tqel_HighLevelSkill::IsGatherToolFor(t.tool, kind), kind == t.kind) << t.tool << " kind " << int(kind);
  EXPECT_FALSE(Tqel_HighLevelSkill::IsGatherToolFor(45212, 2)) << "a fishing tool that is no gathering tool";
  EXPECT_FALSE(Tqel_HighLevelSkill::IsGatherToolFor(0, 1));
}

TEST_F(AdvancedSkillsCases, WorkEnergyIsThirtyLessAnEighthOfStrengthAndConstitution) {
  // The two attributes are added before the division. 100 and 60 make 160, an eighth is 20, and 10
  // essence is enough; dividing them one by one would take off 12 + 7 = 19 and ask for 11. A sum
  // of 7 takes nothing off the 30.
  const struct {
    uint8_t strength, constitution;
    uint16_t essence;
    bool enough;
  } cases[] = {{0, 0, 30, true},    {0, 0, 29, false},   {100, 0, 18, true}, {100, 0, 17, false},
               {100, 60, 10, true}, {100, 60, 9, false}, {7, 0, 30, true},   {7, 0, 29, false}};
  for (const auto& c : cases) {
    role.Strength = c.strength;
    role.Constitution = c.constitution;
    role.Essence = c.essence;
    EXPECT_EQ(skill.HasWorkEnergy(), c.enough)
        << int(c.strength) << "+" << int(c.constitution) << " essence " << c.essence;
  }
}

TEST_F(AdvancedSkillsCases, NothingCaughtComplainsByTheAreaKind) {
  Entry(0, 10, 0, 12);
  const struct {
    uint8_t kind;
    const char* notice;
  } cases[] = {{2, "鱼都不吃饵,等到快睡着..."}, {3, "好难挖,手都长水泡了..."}, {0, ""}};
  for (const auto& c : cases) {
    log.Notices.clear();
    skill.WorkZone = c.kind;
    // The answer names item 40001 with an amount of 0, then category 0, skill 10, level 13 and
    // experience 99. Nothing is added to the bag, yet the skill entry still moves from level 12 to
    // 13. The complaint depends on WorkZone, which the message does not carry.
    ASSERT_TRUE(Send(189, Bt(6) + W(40001) + Bt(0) + Bt(0) + Bt(10) + Bt(13) + I(99)));
    EXPECT_EQ(LastNotice(), c.notice) << int(c.kind);
  }
  EXPECT_EQ(Count(40001), 0);
  EXPECT_EQ(role.CraftSkills[0].Level, 13);
}

// The prospect list offers the first grade-many names of the skill's and
// system's resource list.
TEST_F(AdvancedSkillsCases, ProspectingOffersAsManyResourcesAsTheGradeReaches) {
  // Level 1 already offers one name, level 5 two and level 100 thirty. Levels 29 and 30 lie on
  // either side of a step, with six names against seven.
  const struct {
    uint8_t skillNo, category;
    uint16_t level;
    size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {6, 1, 100, 30, "日烁石", "珑日石"},        {6, 2, 96, 29, "月烁石", "玲月石"},
      {6, 3, 30, 7, "星烁石", "星雨石"},          {1, 1, 29, 6, "日杨木", "白日木"},
      {1, 2, 1, 1, "月杨木", "月杨木"},           {1, 3, 5, 2, "星杨木", "垂星木"},
      {10, 0, 100, 30, "巨鳞甲鱼", "褐腹鲭鱼"},  {9, 1, 10, 3, "拨日草种子", "麝日香花种子"},
      {9, 2, 33, 8, "拨月草种子", "月芽桂草种子"}, {9, 3, 20, 5, "拨星草种子", "星桐树种子"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.skillNo) + "/" + std::to_string(c.category) + " at " + std::to_string(c.level));
    // The old entries are wiped first, so that a skill from an earlier row cannot answer for this
    // one. The entry goes into place 3 because the lookup must search by skill and system and not
    // rely on the first place.
    for (auto& e : role.CraftSkills) e = CraftSkillEntry{};
    Entry(3, c.skillNo, c.category, c.level);
    const std::vector<std::string> names = skill.ProspectNames(c.skillNo, c.category);
    ASSERT_EQ(names.size(), c.count);
    EXPECT_EQ(names.front(), c.first);
    EXPECT_EQ(names.back(), c.last);
  }
}

TEST_F(AdvancedSkillsCases, ProspectingWithoutTheGradeOnlyComplains) {
  TMir_Form list;
  TMir_Form* saved = OptionListForm;
  // The option list is a global window, so a local one stands in for it and the old pointer is put
  // back at the end, before the local form is destroyed.
  OptionListForm = &list;
  Entry(0, 6, 1, 50);
  Entry(1, 1, 1, 0);
  const struct {
    uint8_t skillNo, category;
  } refusals[] = {{6, 2}, {1, 1}, {9, 1}};
  // The three refusals differ in their cause: skill 6 is held for system 1 but not for system 2,
  // skill 1 is held at level 0, and skill 9 is not held at all. All of them give the same notice
  // and leave the list hidden.
  for (const auto& r : refusals) {
    log.Notices.clear();
    skill.ShowProspectList(r.skillNo, r.category);
    EXPECT_EQ(LastNotice(), "此进阶技能等级不足 无法探勘") << int(r.skillNo) << "/" << int(r.category);
    EXPECT_FALSE(list.Showing);
  }
  log.Notices.clear();
  skill.ShowProspectList(6, 1);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择欲探勘的资源");
  EXPECT_EQ(list.Rows.size(), 13u) << "level 50 is grade 13";
  // Showing the list by itself sends nothing to the server.
  EXPECT_TRUE(Drain().empty());
  OptionListForm = saved;
}

TEST_F(AdvancedSkillsCases, RestorePowdersHaveThreeGrades) {
  // The powders lie in three runs of three ids, starting at 45227, 45282 and 45334, with the grade
  // rising along each run. The ids just after each run, and 45226 just before the first, must give
  // 0.
  const std::pair<uint16_t, int32_t> powders[] = {
      {45227, 1}, {45282, 1}, {45334, 1}, {45228, 2}, {45283, 2}, {45335, 2}, {45229, 3},
      {45284, 3}, {45336, 3}, {45226, 0}, {45230, 0}, {45285, 0}, {45337, 0}, {0, 0},
  };
  for (const auto& [id, grade] : powders) EXPECT_EQ(Tqel_HighLevelSkill::RestorePowderGrade(id), grade) << id;
}

TEST_F(AdvancedSkillsCases, ARestoreWithNothingFittingOnlyComplains) {
  TMir_Form list;
  TMir_Form* saved = OptionListForm;
  OptionListForm = &list;
  // Level 100 keeps the skill's level from being the cause of the refusal; what fails is the item
  // carried.
  Entry(0, 7, 2, 100);
  Give(11001);  // id mod 1000 is 1: never restorable
  skill.ShowRestoreList(45228, 3, 4);
  EXPECT_EQ(LastNotice(), "根据你的等级目前无适合物品可还原");
  EXPECT_TRUE(skill.RestoreCandidates.empty());
  EXPECT_FALSE(list.Showing);
  EXPECT_TRUE(Drain().empty());
  OptionListForm = saved;
}

TEST_F(AdvancedSkillsCases, PlainPracticeNeedsFortyEssence) {
  // 39 is one short of the limit. The refusal does more than complain: it also ends the running
  // practice by setting both training fields to 0.
  role.Essence = 39;
  skill.TrainingActive = 500;
  skill.TrainingKind = 2;
  skill.PracticeWithoutBook();
  EXPECT_EQ(LastNotice(), "精不足 无法修炼");
  EXPECT_EQ(skill.TrainingActive, 0u);
  EXPECT_EQ(skill.TrainingKind, 0);
  EXPECT_TRUE(Drain().empty());
  role.Essence = 40;
  // The refusal above cleared this field, so it is set again to show that an accepted start leaves
  // it alone and changes the kind to 1.
  skill.TrainingActive = 500;
  skill.PracticeWithoutBook();
  EXPECT_EQ(skill.TrainingKind, 1);
  EXPECT_EQ(skill.TrainingActive, 500u);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0xA0) + Bt(0x1C)});
}

TEST_F(AdvancedSkillsCases, ItemPracticeChecksEssenceBeforeTheLevelSum) {
  // Eleven skills at 40 make the sum of 440, and it is in place while essence is one short of 40.
  // The essence notice must still be the last one given.
  for (auto& e : role.CommonSkills) e.Level = 40;  // sum 440
  role.Essence = 39;
  skill.TrainingActive = 9;
  skill.PracticeItem = 63200;
  skill.PracticeWithItem(58905);
  EXPECT_EQ(LastNotice(), "精不足 无法修炼");
  EXPECT_EQ(skill.TrainingActive, 0u);
  EXPECT_EQ(skill.PracticeItem, 0) << "a craft practice item clears the mastery item";
  EXPECT_TRUE(Drain().empty());
}

// A result that gives an item names and adds it; the skill part only
// follows when the payload goes on, and changes only an entry the role has.
TEST_F(AdvancedSkillsCases, APracticeResultWithAnItemAddsItAndMovesTheEntry) {
  Entry(2, 4, 2, 30, 100);
  FrameNow = 4321;
  // This payload ends after the item, its second key and the amount of 2, so there is no skill
  // part to apply: the bag gains two and the entry keeps level 30.
  ASSERT_TRUE(Send(189, Bt(19) + W(40001) + W(1) + Bt(2)));
  EXPECT_EQ(LastNotice(), "得到 药");
  EXPECT_EQ(Count(40001), 2);
  EXPECT_EQ(skill.LastChangedEntry, 0);
  EXPECT_EQ(role.CraftSkills[2].Level, 30);

  // The amount of 1 is now followed by category 2, skill 4, level 31 and experience 250, which
  // matches the entry in place 2.
  ASSERT_TRUE(Send(189, Bt(19) + W(40001) + W(1) + Bt(1) + Bt(2) + Bt(4) + Bt(31) + I(250)));
  EXPECT_EQ(Count(40001), 3);
  EXPECT_EQ(role.CraftSkills[2].Level, 31);
  EXPECT_EQ(role.CraftSkills[2].Exp, 250);
  // Entries are marked counting from 1, so place 2 is marked as 3 and 0 can mean that none has
  // changed.
  EXPECT_EQ(skill.LastChangedEntry, 3);
  EXPECT_EQ(skill.LastChangeTick, 4321u);

  // A skill the role lacks: nothing moves and no level or experience notice.
  skill.LastChangedEntry = 0;
  // The pending flag is a global, so it is set for this message and put back to 0 at the end of
  // the test.
  ComposePracticePending = 1;
  log.Notices.clear();
  // The role has skill 4 in category 2 but not in category 3, so a match needs both numbers. Item
  // 0 with amount 0 means that nothing is given either.
  ASSERT_TRUE(Send(189, Bt(19) + W(0) + W(0) + Bt(0) + Bt(3) + Bt(4) + Bt(60) + I(900)));
  // The list is searched whole because another notice may still be given; just the level and
  // experience texts are ruled out.
  for (const std::string& n : Notices()) {
    EXPECT_EQ(n.find("等级上升"), std::string::npos);
    EXPECT_EQ(n.find("经验值上升"), std::string::npos);
  }
  EXPECT_EQ(skill.LastChangedEntry, 0);
  EXPECT_EQ(role.CraftSkills[2].Level, 31);
  ComposePracticePending = 0;
}

TEST_F(AdvancedSkillsCases, ThePorterStoresFiftyOfEachItemEveryFiveSeconds) {
  role.Strength = 255;
  role.ChangeItemCount(40001, 50, 1);
  role.ChangeItemCount(40002, 49, 1);
  // A porter slot names the item together with its two further keys, and the request repeats them
  // before the quantity of 50.
  skill.PorterSlots[0] = {40001, 1, 0};
  skill.PorterSlots[1] = {40002, 1, 0};
  const struct {
    // The porter's kind changes just the leading bytes of the request, 0x22 0x00 or 0x99 0x25;
    // item, keys and quantity follow in the same form.
    uint8_t kind;
    std::string head;  // the request's first bytes
  } cases[] = {
      {1, Bt(0x22) + Bt(0) + W(40001) + W(1) + Bt(0) + W(50)},
      {2, Bt(0x99) + Bt(0x25) + W(40001) + W(1) + Bt(0) + W(50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    skill.PorterKind = c.kind;
    skill.PorterTick = 1000;
    log.Notices.clear();
    Drain();
    // The wait must be exceeded, not just reached: 6000 - 1000 is exactly 5,000 ms and does
    // nothing, while 6001 sends.
    skill.Update(6000);
    EXPECT_TRUE(Drain().empty()) << "not more than 5,000 ms";
    skill.Update(6001);
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 1u) << "the entry with 49 free units waits";
    EXPECT_EQ(sent[0].substr(0, c.head.size()), c.head);
    EXPECT_EQ(LastNotice(), "脚夫正在帮你存放东西");
    // The timer restarts from the time of the update that stored something. The second row sends
    // for 40001 again, so asking the porter does not itself take the 50 units out of the role's
    // bag.
    EXPECT_EQ(skill.PorterTick, 6001u);
  }
}

TEST_F(AdvancedSkillsCases, TheInUseNoticeRepeatsEveryTenMinutes) {
  skill.ItemInUseName = "灯笼";
  skill.ItemInUseTick = 1000;
  // Ten minutes are 600,000 ms and must be exceeded: 601000 - 1000 is just that and stays silent,
  // and one millisecond later the notice comes and the tick moves on.
  skill.Update(601000);
  EXPECT_TRUE(log.Notices.empty());
  skill.Update(601001);
  EXPECT_EQ(LastNotice(), "灯笼 使用中");
  EXPECT_EQ(skill.ItemInUseTick, 601001u);
  log.Notices.clear();
  // A tick of 0 switches the notice off, however late the update comes and even though the name is
  // still set.
  skill.ItemInUseTick = 0;
  skill.Update(99000000);
  EXPECT_TRUE(log.Notices.empty()) << "tick 0: no notice";
}

// An expired charm queues its end request on every update until the
// server's answer turns it off.
TEST_F(AdvancedSkillsCases, AnExpiredCharmQueuesItsEndOnEveryUpdate) {
  skill.DefenceCharms[3] = 1000;
  // A charm runs for 1,200,000 ms. Started at 1000, it still runs at 1200999 and has expired at
  // 1201000, when the time is reached and not yet exceeded.
  skill.Update(1200999);
  EXPECT_TRUE(Drain().empty());
  // Slots are told to the server counting from 1, so charm 3 goes out as 4.
  const std::string end = Bt(0x9E) + Bt(0x4A) + Bt(4) + Bt(2);
  for (uint32_t now : {1201000u, 1201020u, 1201040u}) {
    skill.Update(now);
    // Draining inside the loop empties the queue before the next update, which is why the same
    // request appears again each time.
    EXPECT_EQ(Drain(), std::vector<std::string>{end}) << now;
  }
  EXPECT_EQ(skill.DefenceCharms[3], 1000u) << "the charm stays on";
  // While a telling still waits unsent, the updates add no copy of it.
  for (uint32_t now : {1201060u, 1201080u, 1201100u}) skill.Update(now);
  EXPECT_EQ(Drain(), std::vector<std::string>{end});
  skill.Update(1201120);
  EXPECT_EQ(Drain(), std::vector<std::string>{end}) << "once taken, the next update tells again";
}

TEST_F(AdvancedSkillsCases, TimedPillSlotsEndByTheirDurationWithTheirRequestAndText) {
  const struct {
    size_t slot;
    uint32_t duration;
    bool request;
    const char* text;  // null: no notice
  } cases[] = {
      {0, 7200000, true, "自修加倍丹药效结束"},   {1, 600000, true, "海洋之心药效结束"},
      {5, 180000, true, "正露丸药效结束"},        {6, 1800000, true, "战斗狼烟药效结束"},
      {7, 1800000, true, "朝阳无极丹药效结束"},   {8, 900000, true, "烈阳乾坤丹药效结束"},
      {9, 300000, true, "炽阳扭转丹药效结束"},    {10, 7200000, true, "幸运之星药效结束"},
      {11, 43200000, true, "无敌幸运之星药效结束"}, {13, 600000, false, nullptr},
      {14, 600000, false, nullptr},               {16, 1200000, false, ""},
  };
  // Pills end as soon as the elapsed time equals the duration, unlike the porter, whose wait must
  // be exceeded. Slot 1 started at 1000 with 600,000 ms still runs at 600999 and ends at 601000.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(Tqel_HighLevelSkill::PillDuration(c.slot), c.duration);
    skill.PillSlots[c.slot] = {40001, 2, 3, 1000};
    log.Notices.clear();
    Drain();
    skill.Update(1000 + c.duration - 1);
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(log.Notices.empty());
    skill.Update(1000 + c.duration);
    const auto sent = Drain();
    if (c.request) {
      // The request carries the slot counting from 1 and has zeros where the item's keys would
      // stand, so it names the slot and not the pill.
      EXPECT_EQ(sent, std::vector<std::string>{Bt(0x9E) + Bt(0x50) + Bt(static_cast<int>(c.slot) + 1) + Bt(2) + W(0) +
                                               W(0) + Bt(0)});
    } else {
      EXPECT_TRUE(sent.empty());
    }
    if (c.text == nullptr) {
      EXPECT_TRUE(log.Notices.empty());
    } else {
      // Slot 16 gives a notice whose text is empty, which LastNotice alone could not tell from no
      // notice at all; that is why the number of notices is checked as well.
      ASSERT_EQ(log.Notices.size(), 1u);
      EXPECT_EQ(LastNotice(), c.text);
    }
    // The slot is emptied completely, so the next update has no pill left to end.
    EXPECT_EQ(skill.PillSlots[c.slot].ItemId, 0);
    EXPECT_EQ(skill.PillSlots[c.slot].SecondKey, 0);
    EXPECT_EQ(skill.PillSlots[c.slot].Extra, 0);
    EXPECT_EQ(skill.PillSlots[c.slot].Start, 0u);
  }
}

}  // namespace

namespace {

// ---- the advanced equipment totals ----

struct Totals {
  // The tables below fill these fields by position, so their order must stay the same as in
  // Recalc: attack and defence for sun, moon and star, then the two general bonuses, then ice.
  int32_t sunA, sunD, moonA, moonD, starA, starD, atkBonus, defBonus, iceA, iceD;
};
// EXPECT_EQ needs this comparison, as a plain struct has none of its own. A field added to Totals
// must be added here too, or a difference in it would go unnoticed.
bool operator==(const Totals& a, const Totals& b) {
  return a.sunA == b.sunA && a.sunD == b.sunD && a.moonA == b.moonA && a.moonD == b.moonD && a.starA == b.starA &&
         a.starD == b.starD && a.atkBonus == b.atkBonus && a.defBonus == b.defBonus && a.iceA == b.iceA && a.iceD == b.iceD;
}
// GoogleTest prints a failed comparison through this operator; without it the totals would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const Totals& t) {
  return os << "sun " << t.sunA << "/" << t.sunD << " moon " << t.moonA << "/" << t.moonD << " star " << t.starA << "/"
            << t.starD << " bonus " << t.atkBonus << "/" << t.defBonus << " ice " << t.iceA << "/" << t.iceD;
}

class AdvancedTotalsCases : public AdvancedSkillsCases {
 protected:
  Totals Recalc() {
    // The ice totals come from a separate recalculation, so both must run before the fields are
    // read.
    skill.RecalcEquipStats(0);
    skill.RecalcIceStats();
    return Totals{skill.SunAttack,   skill.SunDefence,  skill.MoonAttack,   skill.MoonDefence, skill.StarAttack,
                  skill.StarDefence, skill.AttackBonus, skill.DefenceBonus, skill.IceAttack,   skill.IceDefence};
  }
};

TEST_F(AdvancedTotalsCases, WornPropertiesAddByTheirCode) {
  // The hundreds of a code choose the systems: 21 sun, 22 moon, 23 star, 24 those three, 25 ice
  // and 26 all four. The ending 1 means attack and 2 defence. 47 and 48 feed the general bonuses,
  // while codes such as 46 and 2103 add nothing.
  const struct {
    int32_t code;
    Totals want;
  } cases[] = {
      {47, {0, 0, 0, 0, 0, 0, 10, 0, 0, 0}},      {48, {0, 0, 0, 0, 0, 0, 0, 10, 0, 0}},
      {2101, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0}},    {2102, {0, 10, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2201, {0, 0, 10, 0, 0, 0, 0, 0, 0, 0}},    {2202, {0, 0, 0, 10, 0, 0, 0, 0, 0, 0}},
      {2301, {0, 0, 0, 0, 10, 0, 0, 0, 0, 0}},    {2302, {0, 0, 0, 0, 0, 10, 0, 0, 0, 0}},
      {2401, {10, 0, 10, 0, 10, 0, 0, 0, 0, 0}},  {2402, {0, 10, 0, 10, 0, 10, 0, 0, 0, 0}},
      {2501, {0, 0, 0, 0, 0, 0, 0, 0, 10, 0}},    {2502, {0, 0, 0, 0, 0, 0, 0, 0, 0, 10}},
      {2601, {10, 0, 10, 0, 10, 0, 0, 0, 10, 0}}, {2602, {0, 10, 0, 10, 0, 10, 0, 0, 0, 10}},
      {2103, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},     {46, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Each round overwrites the same effect place of the same record, so the value of the previous
    // code is gone before the totals are taken again.
    Record(20001).SetEffect(1, c.code, 10);
    Wear(1, 20001);
    EXPECT_EQ(Recalc(), c.want) << "code " << c.code;
  }
  // Two pieces and all three pairs add up.
  Record(20001).SetEffect(0, 2101, 3);
  Record(20001).SetEffect(1, 2101, 4);
  Record(20001).SetEffect(2, 48, 5);
  Wear(2, 20001);
  // Slot 1 still wears item 20001 from the loop, so its effects count twice: sun attack is 2 * (3
  // + 4) = 14 and the defence bonus 2 * 5 = 10.
  EXPECT_EQ(Recalc(), (Totals{14, 0, 0, 0, 0, 0, 0, 10, 0, 0}));
}

TEST_F(AdvancedTotalsCases, SuitsCharmsRunningCharmsAndLevels) {
  // The second suit, complete and one piece short.
  static constexpr uint16_t kSuit2[7] = {20083, 22092, 23044, 24041, 25081, 26096, 27170};
  for (int i = 0; i < 7; ++i) Wear(i + 1, kSuit2[i]);
  EXPECT_EQ(Recalc(), (Totals{0, 30, 0, 30, 0, 30, 0, 0, 0, 0}));
  // One empty slot takes away the whole bonus of 30, not a seventh part of it.
  role.WornSlots[6] = {};
  EXPECT_EQ(Recalc(), (Totals{}));

  // Carried charms, one at a time (an item of the table takes each id).
  const struct {
    uint16_t id;
    Totals want;
  } charms[] = {
      {58396, {0, 100, 0, 0, 0, 0, 0, 0, 0, 0}}, {58397, {0, 0, 0, 100, 0, 0, 0, 0, 0, 0}},
      {58398, {0, 0, 0, 0, 0, 100, 0, 0, 0, 0}}, {58404, {0, 200, 0, 200, 0, 200, 0, 0, 0, 0}},
      {58405, {0, 250, 0, 250, 0, 250, 0, 0, 0, 0}}, {58406, {0, 300, 0, 300, 0, 300, 0, 0, 0, 0}},
      {37147, {0, 0, 0, 0, 0, 0, 0, 0, 0, 100}}, {58399, {}},
  };
  // One record is lent to the charm ids in turn. Its id and the index entry have to change
  // together, or a lookup by the charm's id would not find the record.
  const uint16_t index = ItemIdIndex[58405];
  for (const auto& c : charms) {
    // The six remaining suit pieces are taken off so that the carried charm is the sole source of
    // the totals.
    for (WornItemSlot& w : role.WornSlots) w = {};
    Record(58405).SetId(c.id);
    ItemIdIndex[c.id] = index;
    Give(c.id);
    EXPECT_EQ(Recalc(), c.want) << c.id;
    role.ChangeItemCount(c.id, -1, 1);
    // A borrowed id is released again, but 58405 keeps its entry because the record really belongs
    // to it.
    if (c.id != 58405) ItemIdIndex[c.id] = 0;
  }
  Record(58405).SetId(58405);
  ItemIdIndex[58405] = index;

  // Running charms and the defence levels.
  skill.DefenceCharms = {0, 5, 0, 7};
  skill.DefenceLevels = {0, 2, 1, 3};
  // The numbers fit 200 for a running charm plus 100 a level, or 50 a level for ice: moon 200 + 2
  // * 100 = 400, star 1 * 100 = 100 without a running charm, ice 200 + 3 * 50 = 350. A charm
  // counts as running when its tick is not 0.
  EXPECT_EQ(Recalc(), (Totals{0, 0, 0, 400, 0, 100, 0, 0, 0, 200 + 150}));
}

// ---- the practice choice window's table ----

TEST_F(AdvancedSkillsCases, PracticeLinesAndProductGroupsBySkillAndSystem) {
  // The product groups of one skill lie 30 ids apart from system to system, as in 61442, 61472 and
  // 61502.
  const struct {
    uint8_t skillNo;
    const char* texts[3];
    uint16_t groups[3];
  } cases[] = {
      {2, {"练习日系进阶工匠", "练习月系进阶工匠", "练习星系进阶工匠"}, {61442, 61472, 61502}},
      {3, {"练习日系进阶织布", "练习月系进阶织布", "练习星系进阶织布"}, {61634, 61664, 61694}},
      {4, {"练习日系进阶裁缝", "练习月系进阶裁缝", "练习星系进阶裁缝"}, {61352, 61382, 61412}},
      {7, {"练习日系进阶打铁", "练习月系进阶打铁", "练习星系进阶打铁"}, {61544, 61574, 61604}},
      {8, {"练习日系进阶铸剑", "练习月系进阶铸剑", "练习星系进阶铸剑"}, {61262, 61292, 61322}},
  };
  for (const auto& c : cases) {
    for (int32_t cat = 1; cat <= 3; ++cat) {
      const char* text = TB_PracticeSKillForm::LineText(c.skillNo, cat);
      // The test must stop here on a null text, because building a std::string from a null pointer
      // in the next check is undefined.
      ASSERT_NE(text, nullptr) << int(c.skillNo) << "/" << cat;
      EXPECT_EQ(std::string(text), c.texts[cat - 1]);
      EXPECT_EQ(TB_PracticeSKillForm::ProductGroup(c.skillNo, cat), c.groups[cat - 1]) << int(c.skillNo) << "/" << cat;
    }
  }
  // Skills outside the table have no line text and the product group 0, so a caller has to expect
  // both.
  EXPECT_EQ(TB_PracticeSKillForm::LineText(1, 1), nullptr);
  EXPECT_EQ(TB_PracticeSKillForm::ProductGroup(6, 2), 0);
}

// ---- the crystal furnace's additive slot ----

TEST_F(AdvancedSkillsCases, TheAdditiveSlotTakesItsRangesOnly) {
  // The ids are chosen at the edges of the ranges, so that a bound moved by one fails: 36040 fits
  // and 36041 does not. Single ids count too, as 44068 fits while its neighbours 44067 and 44069
  // are refused.
  const std::pair<uint16_t, bool> cases[] = {
      {36031, true},  {36040, true},  {36041, false}, {36050, false}, {36051, true},  {36060, true},
      {36061, false}, {44014, false}, {44015, true},  {44022, true},  {44023, false}, {44024, false},
      {44025, true},  {44041, true},  {44042, false}, {44067, false}, {44068, true},  {44069, false},
      {44070, true},  {44156, false}, {44157, true},  {44161, true},  {44162, false}, {44168, true},
      {44169, false}, {44170, true},  {59200, false}, {59201, true},  {59230, true},  {59233, false},
      {59234, true},  {59264, true},  {59265, false}, {59266, false}, {59267, true},  {59297, true},
      {59298, false}, {59400, false}, {59401, true},  {59430, true},  {59431, false}, {59433, false},
      {59434, true},  {59463, true},  {59464, false}, {59466, false}, {59467, true},  {59496, true},
      {59497, false},
  };
  for (const auto& [id, fits] : cases) EXPECT_EQ(Tqel_StoneMaker::Fits(3, id), fits) << id;
  // Both ids fit slot 3 above; the first two slots have ranges of their own and refuse them.
  EXPECT_FALSE(Tqel_StoneMaker::Fits(1, 44068));
  EXPECT_FALSE(Tqel_StoneMaker::Fits(2, 59201));
}

// ---- the ancient weapons' maps ----

TEST_F(AdvancedSkillsCases, AncientWeaponsBelongToTheMapOfTheirPlaceInTheRun) {
  // Each run is five ids long and the place in the run decides the map, whatever the run: 11180
  // and 12181 both lead to 9607, 11184 and 12185 both to 9609.
  const uint16_t runs[] = {11180, 12181, 13105, 14095, 15119, 18120};
  const uint16_t maps[] = {9607, 9608, 9606, 9610, 9609};
  for (uint16_t first : runs) {
    for (uint16_t k = 0; k < 5; ++k) {
      EXPECT_EQ(Tdov_WeapPowerAdd::AncientWeaponMap(static_cast<uint16_t>(first + k)), maps[k]) << first + k;
    }
    // The ids just before and just after a run belong to no map, which fixes the length of the run
    // at five.
    EXPECT_EQ(Tdov_WeapPowerAdd::AncientWeaponMap(static_cast<uint16_t>(first - 1)), 0) << first - 1;
    EXPECT_EQ(Tdov_WeapPowerAdd::AncientWeaponMap(static_cast<uint16_t>(first + 5)), 0) << first + 5;
  }
  EXPECT_FALSE(Tdov_WeapPowerAdd::IsAttributeCrystal(44075));
  EXPECT_TRUE(Tdov_WeapPowerAdd::IsAttributeCrystal(44076));
  EXPECT_TRUE(Tdov_WeapPowerAdd::IsAttributeCrystal(44086));
  EXPECT_FALSE(Tdov_WeapPowerAdd::IsAttributeCrystal(44087));
}

TEST_F(AdvancedSkillsCases, ConfirmingTheUpgradeWithAnEmptyCellOnlyCloses) {
  const struct {
    const char* name;
    bool weapon, crystal;
  } cases[] = {{"neither", false, false}, {"no crystal", true, false}, {"no weapon", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWeaponAttributeUpgrade();
    ASSERT_NE(WeaponAttributeWindow, nullptr);
    // The cells are filled directly instead of by dropping items, so no request from a drop mixes
    // with what Confirm might send.
    if (c.weapon) WeaponAttributeWindow->Weapon = {11182, 5, 1};
    if (c.crystal) WeaponAttributeWindow->Crystal = {44076, 3, 0};
    Drain();
    WeaponAttributeWindow->Confirm();
    EXPECT_TRUE(Drain().empty());
    // The global pointer is null as soon as Confirm returns. The deferred work is then carried out
    // before the next row opens a window of its own.
    EXPECT_EQ(WeaponAttributeWindow, nullptr);
    handler.ApplyDeferred();
  }
}

}  // namespace

namespace {

// ---- the repair of advanced items ----

class RepairCases : public AdvancedSkillsCases {
 protected:
  RepairCases() {
    // The recipe table is a global that the repair window reads, so the old pointer is kept and
    // put back when the test ends.
    saved_ = ComposeTable;
    ComposeTable = &compose;
  }
  ~RepairCases() override {
    // The window is closed and the deferred work done while the fixture's recipe table and skill
    // state still exist; the destructors of the members and of the base class run after this body.
    Tqel_HighLevelSkillRepair::CloseForm();
    handler.ApplyDeferred();
    ComposeTable = saved_;
  }
  void Recipes(const std::vector<ComposeRecipe>& recipes) {
    // The records are joined just as the recipe file holds them, so the client's own loader
    // numbers them in the order given.
    std::string bytes;
    for (const ComposeRecipe& r : recipes) bytes += r.Bytes();
    compose.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  static ComposeRecipe Recipe(uint16_t product, uint8_t crystalLevel, int32_t series, uint16_t skillLevel = 0) {
    ComposeRecipe r;
    r.Product = product;
    r.Level = crystalLevel;
    // The first skill's id serves as the series of the recipe, and the repair window derives the
    // system of the needed crystal from it.
    r.Skills[0] = {series, skillLevel};
    return r;
  }
  TTev_ComPos compose;
  TTev_ComPos* saved_ = nullptr;
};

TEST_F(RepairCases, EachIceProductHasItsCrystalAndSkillRecord) {
  // The skill record follows the type of the piece, as the hints in the next test show: 7 for
  // weapons, 3 for armour and 1 for ornaments. Gaps inside the id range, such as 34111, 34364 and
  // 34489, give crystal 0 and record -1.
  const struct {
    uint16_t product, crystal;
    int32_t record;
  } cases[] = {
      {34101, 16307, 7}, {34210, 16307, 7}, {34161, 16307, 7}, {34111, 0, -1},   {34221, 16308, 3}, {34350, 16308, 3},
      {34261, 16309, 1}, {34290, 16309, 1}, {34361, 16310, 7}, {34461, 16310, 7}, {34382, 16311, 7}, {34463, 16312, 7},
      {34364, 0, -1},    {34481, 16313, 3}, {34848, 16313, 3}, {34489, 0, -1},   {34508, 16314, 3}, {34868, 16314, 3},
      {34521, 16315, 3}, {34888, 16315, 3}, {34601, 16316, 1}, {34668, 16316, 1}, {34621, 16317, 1}, {34688, 16317, 1},
      {34641, 16318, 1}, {34708, 16318, 1}, {34709, 0, -1},    {11001, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tqel_HighLevelSkillRepair::IceCrystalOf(c.product), c.crystal) << c.product;
    EXPECT_EQ(Tqel_HighLevelSkillRepair::SkillRecordOf(c.product), c.record) << c.product;
  }
}

TEST_F(RepairCases, HintsAndCrystalsFollowTheSeriesAndLevel) {
  Recipes({Recipe(34101, 0, 220000), Recipe(34102, 2, 220001), Recipe(34103, 5, 230009), Recipe(34104, 6, 210001),
           Recipe(34481, 1, 250001), Recipe(34521, 0, 259999), Recipe(34641, 0, 250000), Recipe(34361, 0, 250000),
           Recipe(34111, 0, 250000), Recipe(34105, 3, 240000)});
  Tqel_HighLevelSkillRepair* w = EnsureHeldForm(RepairWindow);
  // For the series 21, 22 and 23 the crystal is 61000, 61010 or 61020 plus the level: moon level 2
  // needs 61012 and star level 5 needs 61025. Levels 0 and 6 lie outside the crystals, and then
  // even item 40001 matches. Series 25 takes the ice crystal of the product itself, which 34111
  // does not have, so its hint is empty. Series 24 has no hint either.
  const struct {
    uint16_t product;
    const char* hint;
    uint16_t fits, misfits;  // a crystal that matches and one that does not (0: every item matches)
  } cases[] = {
      {34102, "每一颗修复晶能修复1成 修复此物品需月系2级修复晶", 61012, 61002},
      {34103, "每一颗修复晶能修复1成 修复此物品需星系5级修复晶", 61025, 61015},
      {34104, "每一颗修复晶能修复1成 修复此物品需日系6级修复晶", 40001, 0},
      {34101, "每一颗修复晶能修复1成 修复此物品需月系0级修复晶", 40001, 0},
      {34481, "每一颗修复晶能修复2% 修复此物品需日冰防具修复晶", 16313, 16314},
      {34521, "每一颗修复晶能修复2% 修复此物品需星系防具修复晶", 16315, 16313},
      {34641, "每一颗修复晶能修复2% 修复此物品需星系饰品修复晶", 16318, 16316},
      {34361, "每一颗修复晶能修复2% 修复此物品需日冰武器修复晶", 16310, 16307},
      {34111, "", 40001, 0},
      {34105, "", 40001, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    w->TakeRecipe(c.product);
    // A missing recipe stops the test here, since the hint and the crystal checks would then say
    // nothing about this product.
    ASSERT_EQ(w->RecipeProduct(), c.product);
    EXPECT_EQ(w->RepairHint(), c.hint);
    EXPECT_TRUE(w->CrystalMatches(c.fits));
    if (c.misfits != 0) {
      EXPECT_FALSE(w->CrystalMatches(c.misfits));
    }
  }
}

// "more than 12" crystals refuse: with 12 in the grid a 13th still goes.
TEST_F(RepairCases, AThirteenthCrystalIsStillAccepted) {
  // 34481 is an ice product, but the series 210001 makes this a sun recipe of level 3. The series
  // wins over the product's id, so the crystal wanted is 61003.
  Recipes({Recipe(34481, 3, 210001)});
  Tqel_HighLevelSkillRepair* w = EnsureHeldForm(RepairWindow);
  w->TakeRecipe(34481);
  for (int i = 0; i < 12; ++i) {
    // The running number makes each crystal a separate item, so the grid holds twelve single
    // entries.
    ASSERT_TRUE(w->CrystalGrid->AddItemToPage(1, 61003, static_cast<uint16_t>(i), 0, 1)) << i;
  }
  Drain();
  log.Notices.clear();
  EXPECT_TRUE(w->DropCrystal(61003, 40, 0)) << "12 in the grid";
  EXPECT_EQ(LastNotice(), "");
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), Bt(0xA0) + Bt(0x0D));
  // 61004 is the sun crystal of level 4, one level off, and is refused with a notice of its own.
  EXPECT_FALSE(w->DropCrystal(61004, 41, 0)) << "a wrong crystal";
  EXPECT_EQ(LastNotice(), "修复所需物品不符");
}

TEST_F(RepairCases, MoneyOfferedIsCheckedAgainstWhatTheRoleCarries) {
  Tqel_HighLevelSkillRepair* w = EnsureHeldForm(RepairWindow);
  role.Money = 500;
  // An offer equal to the money carried goes out, and so does 0. One more than that is refused
  // with a notice and the editor falls back to 0. Negative numbers and text are dropped silently
  // and stay in the editor.
  const struct {
    const char* text;
    bool sent;
    const char* notice;
    const char* after;  // editor text afterwards (null: unchanged)
  } cases[] = {
      {"500", true, "", nullptr}, {"0", true, "", nullptr},       {"501", false, "你身上钱不够", "0"},
      {"-5", false, "", nullptr}, {"abc", false, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log.Notices.clear();
    Drain();
    w->MoneyEditor->SetText(c.text);
    w->OfferMoney();
    const auto sent = Drain();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].substr(0, 2), Bt(0xA0) + Bt(0x10));
      // The amount travels as a four-byte number and is searched for in the message, so its exact
      // place is not fixed here.
      EXPECT_NE(sent[0].find(I(static_cast<uint32_t>(std::stoi(c.text)))), std::string::npos);
    } else {
      EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(w->MoneyEditor->Text, c.after != nullptr ? c.after : c.text);
  }
}

TEST_F(RepairCases, CancelSendsTheRefusalAndEndsTheRepair) {
  EnsureHeldForm(RepairWindow);
  // The three flags are set first so that their clearing can be seen; one left on would keep the
  // role in a repair that has ended.
  skill.RepairPending = 1;
  skill.SelfRepair = 1;
  command.RepairSkillCheck = 1;
  Drain();
  RepairWindow->Cancel();
  handler.ApplyDeferred();
  EXPECT_EQ(RepairWindow, nullptr);
  EXPECT_EQ(skill.RepairPending, 0);
  EXPECT_EQ(skill.SelfRepair, 0);
  EXPECT_EQ(command.RepairSkillCheck, 0);
  const auto sent = Drain();
  // One message is expected although Cancel also closes the window: the closing must not send a
  // second refusal.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), Bt(0xA0) + Bt(0x11) + Bt(0x02));
}

// The server's answers of 189/17 by side and result.
TEST_F(RepairCases, TheAnswerOfTheOtherSideByResult) {
  // Agreement keeps the window open on both sides, while a refusal or a cut-off closes it. The
  // text depends on the side the role is on, and a cut-off that carries the role's own id gives no
  // notice.
  const struct {
    const char* name;
    uint8_t pending;  // 1 the repairer's side
    int32_t id;
    uint8_t result;
    const char* notice;
    bool closed;
    bool flagsCleared;
  } cases[] = {
      {"repairer, agreed", 1, kFriendId, 1, "对方已同意要你修复", false, false},
      {"owner, agreed", 0, kFriendId, 1, "对方已同意要修复", false, true},
      {"repairer, refused", 1, kFriendId, 2, "对方已拒绝要你修复", true, true},
      {"owner, cancelled", 0, kFriendId, 2, "对方已取消要修复", true, true},
      {"cut off", 1, kFriendId, 3, "对方断线 停止修复", true, true},
      {"own cut off", 1, kOwnId, 3, "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnsureHeldForm(RepairWindow);
    skill.RepairPending = c.pending;
    skill.SelfRepair = 0;
    log.Notices.clear();
    ASSERT_TRUE(Send(189, Bt(17) + I(static_cast<uint32_t>(c.id)) + Bt(c.result)));
    handler.ApplyDeferred();
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(RepairWindow == nullptr, c.closed);
    if (c.flagsCleared) {
      EXPECT_EQ(skill.RepairPending, 0);
    } else {
      EXPECT_EQ(skill.RepairPending, c.pending);
    }
    // Rows with an agreement leave the window open, so it is closed here and the next row starts
    // with a new one.
    Tqel_HighLevelSkillRepair::CloseForm();
    handler.ApplyDeferred();
  }
}

}  // namespace

namespace {

// ---- the alchemy furnace ----

TEST_F(AdvancedSkillsCases, FurnaceProductsAndServantMoneyByKindAndGrade) {
  for (int32_t r = 1; r <= 6; ++r) {
    // The products of the two kinds adjoin: kind 2 makes 61532 to 61537 and kind 1 makes 61538 to
    // 61543. Kind 0 and grades outside 1 to 6 give 0.
    EXPECT_EQ(Tqel_GoldStoveForm::ProductOf(1, r), 61537 + r) << r;
    EXPECT_EQ(Tqel_GoldStoveForm::ProductOf(2, r), 61531 + r) << r;
    EXPECT_EQ(Tqel_GoldStoveForm::ProductOf(0, r), 0) << r;
  }
  EXPECT_EQ(Tqel_GoldStoveForm::ProductOf(1, 0), 0);
  EXPECT_EQ(Tqel_GoldStoveForm::ProductOf(2, 7), 0);
  // Grades 5 and 6 have no price because a servant cannot be used for them; ChooseGrade refuses
  // them before money matters. The prices of kind 2 come back in the furnace tests below.
  const struct {
    uint8_t kind;
    int32_t grade, money;
  } money[] = {{1, 1, 220}, {1, 2, 220}, {1, 3, 320}, {1, 4, 320}, {1, 5, 0}, {1, 6, 0}, {2, 1, 340},
               {2, 2, 370}, {2, 3, 420}, {2, 4, 470}, {2, 5, 0},   {0, 1, 0}, {3, 2, 0}};
  for (const auto& m : money) {
    EXPECT_EQ(Tqel_GoldStoveForm::ServantMoney(m.kind, m.grade), m.money) << int(m.kind) << "/" << m.grade;
  }
}

class FurnaceCases : public AdvancedSkillsCases {
 protected:
  FurnaceCases() {
    saved_ = ComposeTable;
    ComposeTable = &compose;
    GameCursor = &cursor;
    SharedTextPrompt = &prompt;
    // Kind 2 makes the products 61531 + grade, the same ids that PillRecipes writes. Kind, level,
    // cursor and prompt are all in place before the window opens.
    role.AlchemyKind = 2;
    role.AlchemyLevel = 100;
    Tqel_GoldStoveForm::Open();
  }
  ~FurnaceCases() override {
    // The window goes first, while the cursor, the prompt and the recipe table it may use still
    // exist; after that the globals are cleared.
    Tqel_GoldStoveForm::CloseForm();
    handler.ApplyDeferred();
    ComposeTable = saved_;
    GameCursor = nullptr;
    SharedTextPrompt = nullptr;
  }
  // Every grade of the pills has this recipe: 40001 two at a time, and a
  // slot list that the first quantity of 0 ends.
  void PillRecipes(const std::array<ComposeRecipe::Material, 5>& materials) {
    std::string bytes;
    for (int32_t r = 1; r <= 6; ++r) {
      ComposeRecipe rec;
      rec.Product = static_cast<uint16_t>(61531 + r);
      rec.Materials = materials;
      bytes += rec.Bytes();
    }
    compose.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::vector<std::string> Requests(uint8_t type, uint8_t sub) {
    std::vector<std::string> out;
    // This empties the whole queue, so messages of another type are lost to later checks. The
    // casts are needed because char may be signed, and a byte of 0xA0 would then compare as a
    // negative number.
    for (const std::string& m : Drain())
      if (m.size() > 1 && static_cast<uint8_t>(m[0]) == type && static_cast<uint8_t>(m[1]) == sub) out.push_back(m);
    return out;
  }
  Tqel_GoldStoveForm& Stove() { return *FurnaceWindow; }
  TTev_ComPos compose;
  TTev_ComPos* saved_ = nullptr;
  Tgk_Cursor cursor;
  Tgk_TextInputForm prompt;
};

TEST_F(FurnaceCases, EachGradeNeedsItsLevelAndAServantItsMoney) {
  PillRecipes({{{40001, 2}}});
  // Four single items with different keys add up to the materials for two products, so the
  // quantity must be summed over separate bag entries.
  for (int i = 0; i < 4; ++i) Give(40001, static_cast<uint16_t>(i + 1), 0);
  // The levels are tested one below and at the limit of a grade: 1, 6, 51, 76 and 100 open the
  // grades 1, 2, 4, 5 and 6. Money is tested the same way, at 340 for grade 1 and 470 for grade 4.
  const struct {
    uint16_t level;
    uint8_t servant;
    uint32_t money;
    int32_t grade;
    const char* notice;  // "" when the count prompt follows
  } cases[] = {
      {0, 0, 0, 1, "等级不足"},   {1, 0, 0, 1, ""},          {5, 0, 0, 2, "等级不足"},    {6, 0, 0, 2, ""},
      {50, 0, 0, 4, "等级不足"},  {51, 0, 0, 4, ""},         {75, 0, 0, 5, "等级不足"},   {76, 0, 0, 5, ""},
      {99, 0, 0, 6, "等级不足"},  {100, 0, 0, 6, ""},
      {100, 1, 100000, 6, "请先取消雇用仆人才能练制5级以上虚拟宝物"},
      {100, 1, 469, 4, "雇用仆人状态下 金钱不足"}, {100, 1, 470, 4, ""},
      {100, 1, 339, 1, "雇用仆人状态下 金钱不足"}, {100, 1, 340, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " grade " + std::to_string(c.grade) + " servant " + std::to_string(c.servant));
    role.AlchemyLevel = c.level;
    skill.ServantHired = c.servant;
    role.Money = c.money;
    log.Notices.clear();
    // The prompt is emptied first, so any text found afterwards comes from this choice and not
    // from the row before.
    prompt.Prompt.clear();
    Stove().ChooseGrade(c.grade);
    EXPECT_EQ(LastNotice(), c.notice);
    // The chosen row is remembered even when the grade is refused, whereas the prompt opens just
    // for an accepted one.
    EXPECT_EQ(skill.CraftRow, c.grade);
    if (*c.notice == '\0') {
      EXPECT_EQ(skill.CraftProduct, 61531 + c.grade);
      EXPECT_EQ(prompt.Prompt.empty(), false);
      if (c.servant != 0) {
        EXPECT_EQ(prompt.Prompt, "你要系统自动帮你合成吗？");
      }
    } else {
      EXPECT_TRUE(prompt.Prompt.empty());
    }
  }
  EXPECT_TRUE(Requests(0xA0, 0x1D).empty()) << "choosing only asks";
}

TEST_F(FurnaceCases, AZeroQuantityEndsTheMaterialList) {
  // 5 of 40001 needed 2 at a time; the slot after the zero would need 40002.
  PillRecipes({{{40001, 2}, {40002, 0}, {40002, 5}}});
  for (int i = 0; i < 5; ++i) Give(40001, static_cast<uint16_t>(i + 1), 0);
  log.Notices.clear();
  Stove().ChooseGrade(2);
  EXPECT_EQ(LastNotice(), "") << "the slot after the zero is not asked for";
  // Five units at two a product make 5 / 2 = 2, with one left over. If the list went on past the
  // zero, the five units of 40002 that the role lacks would bring this to 0.
  EXPECT_EQ(Stove().MaxCount, 2);
  EXPECT_NE(prompt.Prompt.find("目前身上有2份原料可以合成「"), std::string::npos) << prompt.Prompt;
}

TEST_F(FurnaceCases, AServantMakesAHundredAndFortyFourAndStopsWhenTheMoneyRunsOut) {
  PillRecipes({{{40001, 2}}});
  skill.ServantHired = 1;
  role.Money = 1000;
  // No materials are given to the role in this test: with a servant hired the choice goes through
  // on the money alone.
  Stove().ChooseGrade(2);
  EXPECT_EQ(prompt.Prompt, "你要系统自动帮你合成吗？");
  Drain();
  // The typed 3 has no effect, because a servant's run is fixed at 144.
  Stove().AnswerCount(true, "3");
  EXPECT_EQ(skill.CraftCount, 144);
  EXPECT_EQ(Requests(0xA0, 0x1D).size(), 1u) << "no materials needed with a servant";
  EXPECT_EQ(cursor.Mode, Tqel_GoldStoveForm::CursorShape);

  // Sub-code 35 tells that the crafting has begun, and from then on CraftStart is not 0.
  ASSERT_TRUE(Send(189, Bt(35)));
  EXPECT_NE(Stove().CraftStart, 0u);
  // A result with the money still there: the count stays and the next item goes.
  ASSERT_TRUE(Send(189, Bt(36) + W(61533) + W(0) + Bt(0) + Bt(1)));
  // The count is not reduced by a finished item while the servant works; money is what ends the
  // run.
  EXPECT_EQ(skill.CraftCount, 144);
  EXPECT_EQ(Requests(0xA0, 0x1D).size(), 1u);
  // Below the grade's 370: the run stops after the item in hand.
  role.Money = 369;
  log.Notices.clear();
  ASSERT_TRUE(Send(189, Bt(36) + W(61533) + W(0) + Bt(0) + Bt(1)));
  EXPECT_EQ(Count(61533), 0) << "the product is no item of the small table";
  EXPECT_EQ(LastNotice(), "雇用仆人状态下 金钱不足");
  // Stopping resets the start time and the cursor together and sends no further request, so the
  // window is idle again.
  EXPECT_EQ(Stove().CraftStart, 0u);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_TRUE(Requests(0xA0, 0x1D).empty());
}

TEST_F(FurnaceCases, AResultWithoutAProductFailsAndTheTickWaitsWhileNothingRuns) {
  PillRecipes({{{40001, 2}}});
  skill.CraftCount = 2;
  Stove().CraftStart = 0;
  Drain();
  // The tick needs both a start time and a count that is not 0. Each is taken away in turn, and
  // the late time shows that waiting longer does not help.
  Stove().Tick(10000000);
  EXPECT_TRUE(Drain().empty()) << "not crafting";
  Stove().CraftStart = 100;
  skill.CraftCount = 0;
  Stove().Tick(10000000);
  EXPECT_TRUE(Drain().empty()) << "nothing left to make";
  skill.CraftCount = 2;
  log.Notices.clear();
  // A product of 0 stands for a failed attempt. The window then reports that it is ready again,
  // although the count was 2.
  ASSERT_TRUE(Send(189, Bt(36) + W(0) + W(0) + Bt(0) + Bt(0)));
  EXPECT_EQ(LastNotice(), "合成失败");
  EXPECT_EQ(Stove().Ready, 1);
}

}  // namespace

namespace {

// ---- the radar ----

class RadarCases : public AdvancedSkillsCases {
 protected:
  ~RadarCases() override {
    // Tests leave the radar open, so it is closed here, and the deferred work is done while the
    // skill state of the base fixture still exists.
    Tqel_Radar::CloseForm();
    handler.ApplyDeferred();
  }
};

TEST_F(RadarCases, SearchAnswersOpenTheRadarOrOnlyTellWhy) {
  // The first byte of the answer is the result: 1 opens the radar, 2 and 3 give a notice and no
  // window. The other fields are sent with a refusal too and must be ignored.
  const struct {
    uint8_t first;
    const char* notice;
  } refusals[] = {{2, "已经没有资源可探勘了"}, {3, "你目前的资源区已经有3个了 不能在探勘了"}};
  for (const auto& r : refusals) {
    log.Notices.clear();
    ASSERT_TRUE(Send(189, Bt(1) + Bt(r.first) + Bt(2) + Bt(3) + W(40)));
    EXPECT_EQ(LastNotice(), r.notice);
    EXPECT_EQ(RadarWindow, nullptr);
  }
  // Sub-code 5 without a radar changes nothing.
  ASSERT_TRUE(Send(189, Bt(5) + Bt(1)));
  EXPECT_EQ(RadarWindow, nullptr);

  FrameNow = 7000;
  ASSERT_TRUE(Send(189, Bt(1) + Bt(1) + Bt(4) + Bt(6) + W(0x0203)));
  ASSERT_NE(RadarWindow, nullptr);
  EXPECT_EQ(RadarWindow->Level, 4);
  EXPECT_EQ(RadarWindow->Direction, 6);
  EXPECT_EQ(RadarWindow->AreaId, 0x0203);
  // The opening and the first step are both timed from the frame in which the answer arrived.
  EXPECT_EQ(RadarWindow->OpenTick, 7000u);
  EXPECT_EQ(RadarWindow->StepTick, 7000u);
  ASSERT_TRUE(Send(189, Bt(5) + Bt(0)));
  EXPECT_EQ(RadarWindow->Level, 0);
  Drain();
  // Cancelling sends its request but leaves the window in place, which lets ApplyArea be called on
  // it next. The two requests differ in the last byte, 2 for cancelling and 1 for taking the area.
  RadarWindow->CancelService();
  RadarWindow->ApplyArea();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Bt(0xA0) + Bt(0x02) + W(0x0203) + Bt(2),
                                              Bt(0xA0) + Bt(0x02) + W(0x0203) + Bt(1)}));
}

TEST_F(RadarCases, TwelveOpeningStepsThenTheSweepAtTheLevelsPace) {
  ASSERT_TRUE(Send(189, Bt(1) + Bt(1) + Bt(2) + Bt(1) + W(5)));
  Tqel_Radar& r = *RadarWindow;
  // The ticks are pinned to 1000 so that the times below do not depend on the frame in which the
  // window opened.
  r.OpenTick = r.StepTick = 1000;
  r.StepCount = 0;
  uint32_t now = 1000;
  r.Step(now + 400);
  EXPECT_EQ(r.StepCount, 0) << "not more than 400 ms";
  for (int i = 1; i <= 12; ++i) {
    // A step counts from the previous one and needs more than 400 ms, so 401 is the smallest gap
    // that works. Twelve of them end the opening at 1000 + 12 * 401 = 5812.
    now += 401;
    r.Step(now);
    EXPECT_EQ(r.StepCount, i);
    EXPECT_EQ(r.StepTick, now);
  }
  // Sweep: level 2 steps every 160 ms, the sixth frame wraps to 0.
  const uint8_t frame = r.SweepFrame;
  r.Step(now + 160);
  EXPECT_EQ(r.SweepFrame, frame);
  r.Step(now + 161);
  EXPECT_EQ(r.SweepFrame, (frame + 1) % 6);
  EXPECT_EQ(r.StepCount, 12) << "the opening is over";
  // The frames run from 0 to 5; starting at the last one shows the wrap without stepping through
  // the others.
  r.SweepFrame = 5;
  r.Step(now + 161 + 161);
  EXPECT_EQ(r.SweepFrame, 0);
  // Level 0 steps every 50 ms.
  r.Level = 0;
  const uint32_t t = r.StepTick;
  // The faster pace is strict as well: 50 ms do nothing and 51 move one frame.
  r.Step(t + 50);
  EXPECT_EQ(r.SweepFrame, 0);
  r.Step(t + 51);
  EXPECT_EQ(r.SweepFrame, 1);
}

// ---- the gun's magazine ----

TEST_F(AdvancedSkillsCases, GunMovesSendTheGunAndAFullMagazineRefuses) {
  Rqel_GunInfo gun = GunInfoOf(14902, 0x0304, 9);
  gun.Loaded = 1;
  gun.Free = 1;
  command.GunRows = {gun};
  GunLoadWindow = new Tqel_GunBulletLoaded(1);
  Tqel_GunBulletLoaded& w = *GunLoadWindow;
  // The gun is named by its item id and two further keys, and the load and unload requests end
  // with the same five bytes.
  const std::string tail = W(14902) + W(0x0304) + Bt(9);
  const int32_t bag = w.BagBullets;  // the bag's count as the moves leave it
  Drain();
  FrameNow = 10000;
  w.LoadOne(1, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0xA3) + Bt(7) + tail});
  EXPECT_EQ(w.BagBullets, bag - 1);
  EXPECT_EQ(w.LastMove, 10000u);
  // 499 ms after the last move the button is ignored, and at exactly 500 ms it works again. An
  // ignored click must not count as a move, or the one at 10500 would be refused too.
  FrameNow = 10499;
  w.UnloadOne();
  EXPECT_TRUE(Drain().empty()) << "within 500 ms";
  FrameNow = 10500;
  w.UnloadOne();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0xA3) + Bt(8) + tail});
  EXPECT_EQ(w.BagBullets, bag);
  // A drop into a magazine with no free place.
  w.FreeSpace = 0;
  log.Notices.clear();
  EXPECT_FALSE(w.MagazineIn());
  EXPECT_EQ(LastNotice(), "你的枪枝已无法再装填子弹了");
  EXPECT_TRUE(Drain().empty());
  w.FreeSpace = 1;
  // The drops into the magazine and back into the bag are made in the same frame, one right after
  // the other, and both go out.
  EXPECT_TRUE(w.MagazineIn());
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0xA3) + Bt(7) + tail});
  EXPECT_EQ(w.BagBullets, bag - 1);
  w.BagIn();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0xA3) + Bt(8) + tail});
  EXPECT_EQ(w.BagBullets, bag);
  // The test made this window with new and therefore deletes it itself; the global is cleared so
  // that nothing uses it afterwards.
  delete GunLoadWindow;
  GunLoadWindow = nullptr;
}

// ---- the worker permits ----

TEST_F(AdvancedSkillsCases, PermitListNamesOnlyKnownPlayers) {
  // Of the two ids sent, 80555 belongs to no player the client knows and is left out, so the list
  // holds one name and no blank line.
  ASSERT_TRUE(Send(189, Bt(9) + W(12) + I(80555) + I(kFriendId)));
  ASSERT_NE(PermitWindow, nullptr);
  EXPECT_EQ(PermitWindow->WorkerNames, std::vector<std::string>{"friend"});
  Tqel_PermitWorkerForm::CloseForm();
  handler.ApplyDeferred();
  EXPECT_EQ(PermitWindow, nullptr);
}

}  // namespace

// ---- the master's teaching window ----

namespace {

class TeachingCases : public ChoiceListWorld {
 protected:
  TeachingCases() { KFData = &kf; }
  ~TeachingCases() override {
    if (TeachingWindow != nullptr) {
      // The menu handler has to let go of the window before it is deleted, or it would keep a
      // pointer to freed memory.
      if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(TeachingWindow);
      delete TeachingWindow;
      TeachingWindow = nullptr;
    }
    KFData = nullptr;
  }
  // An art needs an attribute record and a name under the same id. Category 3 ties it to the basic
  // art in place 2, which the logout study tests rely on.
  void Art(int32_t id, float strength, uint8_t kind, const std::string& name) {
    KFAtrRecord r;
    r.Id = id;
    r.GrowthC = strength;
    r.StudyKind = kind;  // the teaching class of the art's record
    r.Category1 = 3;
    kf.Records.push_back(r);
    kf.Names.push_back({static_cast<uint16_t>(id), name});
  }
  void Slot(int32_t s, uint16_t art, uint16_t level) {
    role.MartialArts[s] = {0, level, 0, art};
    // The count grows to cover the slot and does not shrink, so slots may be filled in any order.
    role.MartialArtCount = static_cast<uint8_t>(std::max<int32_t>(role.MartialArtCount, s + 1));
  }
  VRN_KFManager::TeachingEntry& Entry(size_t i) { return kf.TeachingList.Entries[i]; }
  void Listed(size_t i, uint16_t art, const std::string& name, uint16_t level) {
    // Current and saved values start out equal, so an entry made here counts as unchanged and a
    // restore brings it back to exactly these values.
    Entry(i).ArtId = Entry(i).SavedArtId = art;
    Entry(i).Name = Entry(i).SavedName = name;
    Entry(i).Level = Entry(i).SavedLevel = level;
    kf.TeachingList.Count = static_cast<uint8_t>(std::max<size_t>(kf.TeachingList.Count, i + 1));
    // A list marked as loaded is kept when the window opens. The test of the default list leaves
    // the mark at 0 and gets a list built from the basic arts instead.
    kf.TeachingList.Loaded = 1;
  }
  Tqel_WuGonTrain& Teach() {
    OpenTeachingWindow()->ShowTeaching();
    // The requests and notices caused by opening the window are thrown away, so a test sees just
    // what its own steps produce.
    Sent();
    Notices();
    return *TeachingWindow;
  }
  VRN_KFManager kf;
};

TEST(TeachingLimits, FactionlessLimitIsEightyFivePercentWithHalvesToEven) {
  // Levels ending in a half show the rounding: 10 gives 8.5 and becomes 8, 30 gives 25.5 and
  // becomes 26, 50 gives 42.5 and becomes 42. Always rounding halves up would fail at 10, 50 and
  // 90.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {1, 1},   {3, 3},   {5, 4},    {10, 8},  {15, 13},
                                               {30, 26}, {50, 42}, {70, 60}, {90, 76},  {100, 85}, {110, 94},
                                               {130, 110}, {170, 144}, {200, 170}};
  for (const auto& [level, limit] : cases) EXPECT_EQ(FactionlessTeachLimit(level), limit) << level;
}

TEST_F(TeachingCases, ArtsThatCannotBeTaught) {
  role.SetFactionId(10);
  // A strength of 50 passes and 50.5 does not. Teaching classes 1, 2 and 4 are refused, while 0
  // and 3 pass. Strength is checked first, as art 1216 fails both tests and gets the strength
  // notice. The remaining rows are refused by id, among them the ranges 4127 to 4130 and 5500 to
  // 5529 with their neighbours.
  const struct {
    uint16_t art;
    float strength;
    uint8_t kind;
    const char* notice;  // "" taken
  } cases[] = {
      {1201, 50.0f, 0, ""},          {1211, 50.5f, 0, "武功威力过大 无法传授"},
      {1212, 10.0f, 1, "此武功无法传授"}, {1213, 10.0f, 2, "此武功无法传授"},
      {1214, 10.0f, 4, "此武功无法传授"}, {1215, 10.0f, 3, ""},
      {1216, 60.0f, 1, "武功威力过大 无法传授"},
      {1002, 1.0f, 0, "此武功无法传授"}, {1033, 1.0f, 0, "此武功无法传授"}, {1519, 1.0f, 0, "此武功无法传授"},
      {2202, 1.0f, 0, "此武功无法传授"}, {2203, 1.0f, 0, "此武功无法传授"}, {2511, 1.0f, 0, "此武功无法传授"},
      {2606, 1.0f, 0, "此武功无法传授"}, {2611, 1.0f, 0, "此武功无法传授"}, {2709, 1.0f, 0, "此武功无法传授"},
      {3004, 1.0f, 0, "此武功无法传授"}, {3605, 1.0f, 0, "此武功无法传授"}, {3802, 1.0f, 0, "此武功无法传授"},
      {3808, 1.0f, 0, "此武功无法传授"}, {3811, 1.0f, 0, "此武功无法传授"}, {3828, 1.0f, 0, "此武功无法传授"},
      {3842, 1.0f, 0, "此武功无法传授"}, {3843, 1.0f, 0, "此武功无法传授"}, {3858, 1.0f, 0, "此武功无法传授"},
      {3865, 1.0f, 0, "此武功无法传授"}, {3867, 1.0f, 0, "此武功无法传授"}, {3880, 1.0f, 0, "此武功无法传授"},
      {5500, 1.0f, 0, "此武功无法传授"}, {5529, 1.0f, 0, "此武功无法传授"}, {5530, 1.0f, 0, ""},
      {5499, 1.0f, 0, ""},           {4127, 1.0f, 0, "此武功无法传授"}, {4130, 1.0f, 0, "此武功无法传授"},
      {4126, 1.0f, 0, ""},           {4131, 1.0f, 0, ""},           {3803, 1.0f, 0, ""},
  };
  int32_t s = 0;
  for (const auto& c : cases) {
    Art(c.art, c.strength, c.kind, "art" + std::to_string(c.art));
    // Each row gets a slot of its own in table order, so the second loop can reach the same arts
    // by counting again from 0.
    Slot(s++, c.art, 60);
  }
  Tqel_WuGonTrain& w = Teach();
  w.TabClick(2);
  s = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.art);
    // An accepted art fills entry 0, so the list is emptied before each choice and the result can
    // be looked up in the same place.
    kf.TeachingList = {};
    kf.TeachingList.Loaded = 1;
    w.ChooseArtSlot(s++);
    if (*c.notice == '\0') {
      EXPECT_EQ(Notices(), std::vector<std::string>{});
      EXPECT_EQ(Entry(0).ArtId, c.art);
      // A newly chosen art enters with level 0 and marked as changed; its level still has to be
      // entered.
      EXPECT_EQ(Entry(0).Level, 0);
      EXPECT_EQ(Entry(0).Changed, 1);
    } else {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_TRUE(Entry(0).IsFree());
    }
  }
}

TEST_F(TeachingCases, LevelsOfMartialArtsFollowTheMastersOwnLevel) {
  Art(1201, 10.0f, 0, "art1201");
  Slot(0, 1201, 50);
  Listed(0, 1201, "art1201", 0);
  Listed(1, 1299, "art1299", 0);  // an art the master holds in no slot
  // With a faction the limit is the master's own 50. Without one it is 85 percent, 42.5, which
  // rounds to the even 42, so 43 is refused. Entry 1 is an art found in no slot, so there is no
  // own level to compare with and 999 is kept.
  const struct {
    bool faction;
    size_t entry;
    int32_t typed;
    bool kept;
    std::string notice;
  } cases[] = {
      {true, 0, 51, false, "要传授的武功等级大于此武功的等级 请重新输入"},
      {true, 0, 50, true, ""},
      {true, 0, 1, true, ""},
      {false, 0, 43, false, "设定此武功等级不能超过42级  无门派只能要传授武功等级的80% 请重新输入"},
      {false, 0, 42, true, ""},
      {false, 1, 999, true, ""},
      {true, 1, 999, true, ""},
  };
  Tqel_WuGonTrain& w = Teach();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry) + " " + std::to_string(c.typed) + (c.faction ? " faction" : ""));
    role.SetFactionId(c.faction ? 10 : 0);
    // The mark is cleared so that it shows the effect of this entry alone, and the level before is
    // noted because a refusal must leave it as it was.
    Entry(c.entry).Changed = 0;
    const uint16_t before = Entry(c.entry).Level;
    w.ChooseEntry(static_cast<int32_t>(c.entry));
    EXPECT_EQ(Entry(c.entry).Selected, 1);
    w.OnLevelEntered(true, c.typed);
    EXPECT_EQ(Entry(c.entry).Level, c.kept ? c.typed : before);
    EXPECT_EQ(Entry(c.entry).Changed, c.kept ? 1 : 0);
    EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
  }
  w.ChooseEntry(0);
  EXPECT_EQ(Entry(1).Selected, 0) << "picking another entry clears the last one";
}

TEST_F(TeachingCases, TheDefaultListSkipsBasicArtsAtTwoOrBelow) {
  // Levels 2 and 3 are on either side of the limit. A listed art starts at half the master's
  // level, rounded down: 3 becomes 1 and 41 becomes 20.
  role.BasicSkills[0].Level = 2;
  role.BasicSkills[1].Level = 3;
  role.BasicSkills[5].Level = 41;
  role.SetFactionId(10);
  Teach();
  ASSERT_EQ(kf.TeachingList.Count, 2);
  // Basic arts have the ids 8001 plus their place, so place 1 is 8002 and place 5 is 8006. The
  // skipped art leaves no gap in the list.
  EXPECT_EQ(Entry(0).ArtId, 8002);
  EXPECT_EQ(Entry(0).Name, "基本枪法");
  EXPECT_EQ(Entry(0).Level, 1);
  EXPECT_EQ(Entry(1).ArtId, 8006);
  EXPECT_EQ(Entry(1).Name, "基本内功");
  EXPECT_EQ(Entry(1).Level, 20);
  EXPECT_EQ(Entry(1).SavedLevel, 20);
  EXPECT_EQ(Entry(1).Changed, 0);
  EXPECT_EQ(kf.TeachingList.Loaded, 1);
}

TEST_F(TeachingCases, RestoreUndoesChangesAndAFullListTakesNoMore) {
  role.SetFactionId(10);
  role.BasicSkills[0].Level = 40;
  role.BasicSkills[1].Level = 40;
  Listed(0, 8001, "基本刀法", 30);
  Tqel_WuGonTrain& w = Teach();
  w.ChooseBasicArt(1);
  ASSERT_EQ(kf.TeachingList.Count, 2);
  w.ChooseEntry(0);
  w.OnLevelEntered(true, 35);
  ASSERT_EQ(Entry(0).Level, 35);
  // Restoring copies the saved values back. The art added since has no saved values, so its entry
  // becomes free and the count falls to 1. Nothing is sent to the server.
  w.RestoreClick();
  EXPECT_EQ(Entry(0).Level, 30);
  EXPECT_EQ(Entry(0).Changed, 0);
  EXPECT_TRUE(Entry(1).IsFree()) << "the added art goes";
  EXPECT_EQ(kf.TeachingList.Count, 1);
  EXPECT_EQ(w.Saved, 1);
  EXPECT_TRUE(Sent().empty());

  // 31 entries in use: a further choice is silently ignored.
  for (size_t i = 1; i < 31; ++i) Listed(i, static_cast<uint16_t>(20000 + i), "a" + std::to_string(i), 1);
  Notices();
  w.ChooseBasicArt(1);
  EXPECT_EQ(kf.TeachingList.Count, 31);
  // The array does have a place 31, but it stays free: the list takes 31 entries, numbered 0 to
  // 30.
  EXPECT_TRUE(Entry(31).IsFree());
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

}  // namespace

// ---- the apprentice's view of an offer ----

namespace {

class OfferCases : public TeachingCases {
 protected:
  // The offer window is removed here, before the base fixture takes away the teaching window and
  // the arts data that both use.
  ~OfferCases() override {
    if (ApprenticeOfferWindow != nullptr) {
      if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(ApprenticeOfferWindow);
      delete ApprenticeOfferWindow;
      ApprenticeOfferWindow = nullptr;
    }
    command.MasterOfferRequested = 0;
  }
  // The learnable names after the offer of one art.
  std::vector<std::string> LearnableOf(uint16_t art) {
    command.MasterOfferRequested = 1;
    // The offer is a run of pairs, each an art id and the level offered; this one holds a single
    // pair with level 90.
    kf.FillMasterOffer(W(art) + W(90));
    OpenApprenticeOfferWindow()->ShowOffer("");
    std::vector<std::string> names;
    for (const auto& l : ApprenticeOfferWindow->LearnableArts) names.push_back(l.Name);
    // Closing after each offer lets the next call open a new window, so the names of one art
    // cannot carry over to another.
    ApprenticeOfferWindow->CloseClick();
    return names;
  }
};

TEST_F(OfferCases, AnUnknownArtIsLearnableByItsStrengthAndCombatExperience) {
  // The experience must exceed its limit, which rises with strength: none is needed up to 20, more
  // than 2,000,000 up to 25, more than 4,000,000 up to 30 and more than 8,000,000 above that.
  const struct {
    uint16_t art;
    float strength;
    uint32_t combat;
    bool learnable;
  } cases[] = {
      {1301, 20.0f, 0, true},        {1302, 21.0f, 2000000, false}, {1302, 21.0f, 2000001, true},
      {1303, 25.0f, 2000001, true},  {1304, 26.0f, 4000000, false}, {1304, 26.0f, 4000001, true},
      {1305, 30.0f, 4000001, true},  {1306, 31.0f, 4000001, false}, {1306, 31.0f, 8000000, false},
      {1306, 31.0f, 8000001, true},  {1307, 45.0f, 8000001, true},
  };
  for (const auto& c : cases) {
    // Several rows use the same art with different experience, so its record is added once and
    // reused.
    if (kf.FindAtrRecord(c.art) == nullptr) Art(c.art, c.strength, 0, "art" + std::to_string(c.art));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.art) + " at " + std::to_string(c.combat));
    role.Experience = c.combat;
    const auto names = LearnableOf(c.art);
    EXPECT_EQ(names, c.learnable ? std::vector<std::string>{"art" + std::to_string(c.art)} : std::vector<std::string>{});
  }
  // A self-made art counts with its power.
  kf.SelfMadeArtPowers[0] = {10001, 21};
  // A self-made art has no attribute record; its strength of 21 comes from the power list and
  // falls under the same limit of 2,000,000.
  role.Experience = 2000000;
  EXPECT_TRUE(LearnableOf(10001).empty());
  role.Experience = 2000001;
  EXPECT_EQ(LearnableOf(10001).size(), 1u);
}

TEST_F(OfferCases, TheOfferShowsThePickedMastersNameAndFaction) {
  kf.Names.push_back({8001, "基本刀法"});
  AddPlayer(777, "柳青");
  // The window learns the master's name through the picked target, so the player must be known and
  // picked before the offer is shown.
  command.TargetId = 777;
  command.MasterOfferRequested = 1;
  kf.FillMasterOffer(W(8001) + W(10));
  OpenApprenticeOfferWindow()->ShowOffer("来学吧");
  ASSERT_NE(ApprenticeOfferWindow, nullptr);
  EXPECT_EQ(ApprenticeOfferWindow->MasterName, "柳青");
  EXPECT_EQ(ApprenticeOfferWindow->MasterFaction, "");
  EXPECT_EQ(ApprenticeOfferWindow->Introduction, "来学吧");
  ASSERT_EQ(ApprenticeOfferWindow->LearnableArts.size(), 1u);
  EXPECT_EQ(ApprenticeOfferWindow->LearnableArts[0].Name, "基本刀法");
  EXPECT_EQ(ApprenticeOfferWindow->LearnableArts[0].Level, 0) << "a basic art with the role's own level, even 0";
  Sent();
  ApprenticeOfferWindow->RefuseClick();
  EXPECT_EQ(ApprenticeOfferWindow, nullptr);
  // Refusing sends one message and closes the window at once, and the global is already null when
  // the fixture is torn down.
  EXPECT_EQ(Sent().size(), 1u) << "a refusal, then no second one on closing";
}

}  // namespace

// ---- study while logged out ----

namespace {

class LogoutStudyCases : public TeachingCases {
 protected:
  ~LogoutStudyCases() override {
    // The window is closed through its own button handler and the deferred work is done before the
    // base fixture clears the arts data.
    if (LogoutStudyWindow != nullptr) LogoutStudyWindow->CloseClick();
    handler.ApplyDeferred();
  }
  // Meets every requirement of kind 1 and kind 2.
  void Strong() {
    // The values are the exact minimums, so the steps in the tests below can break one requirement
    // at a time by lowering it by 1.
    role.SetAttribute(21, 888);
    role.SetAttribute(23, 8888);
    role.SetAttribute(25, 888);
    role.SetAttribute(34, 20);
    role.SetAttribute(35, 25);
    role.SetAttribute(68, 27000);
    role.SetAttribute(73, 100);
    role.Experience = 10000000;
    for (int k : {5, 7, 12, 13}) role.BasicSkills[k].Level = 100;
  }
};

TEST(LogoutStudyTable, FactionRowsAndTheirArts) {
  const struct {
    uint16_t faction, item;
    uint16_t arts[4];
  } rows[] = {
      {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}},
      {12, 58186, {1213, 1214, 1215, 1216}}, {15, 58187, {1522, 1523, 1524, 1525}},
      {19, 58190, {1910, 1911, 1912, 1913}}, {23, 58188, {2310, 2311, 2312, 2313}},
      {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}},
      {32, 58191, {3206, 3207, 3208, 3209}}, {33, 58193, {3309, 3310, 3311, 3312}},
      {36, 58192, {3612, 3613, 3614, 3615}}, {21, 64806, {2130, 2131, 2133, 1052}},
      {22, 64807, {2225, 2226, 2227, 1052}}, {27, 33542, {2727, 2728, 2729, 1052}},
      {14, 33617, {1424, 1425, 1426, 1052}}, {13, 33781, {1334, 1335, 1336, 1052}},
  };
  for (const auto& r : rows) {
    // The row is searched by faction and not by position, so the order of the table is free. The
    // pointer stays null when a faction is missing, which the check below reports.
    const FactionStudyRow* found = nullptr;
    for (const FactionStudyRow& t : FactionStudyTable)
      if (t.FactionId == r.faction) found = &t;
    ASSERT_NE(found, nullptr) << r.faction;
    EXPECT_EQ(found->StudyItem, r.item) << r.faction;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(found->Arts[i], r.arts[i]) << r.faction << " art " << i;
  }
}

TEST_F(LogoutStudyCases, LevelCapsOfTheFactionArts) {
  TWyl_LogoutStudy& w = *OpenLogoutStudyWindow();
  // The first group is capped at 200 and the second at 100, each tested at the cap and one above.
  // The arts in the last loop have no cap that 999 would reach.
  const uint16_t at200[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212, 2311, 2514, 2623, 2727, 3207, 3314, 3613};
  const uint16_t at100[] = {1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};
  for (uint16_t a : at200) {
    EXPECT_TRUE(w.CheckLevelCap(a, 200)) << a;
    EXPECT_FALSE(w.CheckLevelCap(a, 201)) << a;
  }
  for (uint16_t a : at100) {
    EXPECT_TRUE(w.CheckLevelCap(a, 100)) << a;
    EXPECT_FALSE(w.CheckLevelCap(a, 101)) << a;
  }
  for (uint16_t a : {1052, 1053, 1126, 1128}) EXPECT_TRUE(w.CheckLevelCap(a, 999)) << a;
}

// Each requirement of kind 1 in turn, its notice and the first to fail.
TEST_F(LogoutStudyCases, KindOneRequirementsInOrder) {
  TWyl_LogoutStudy& w = *OpenLogoutStudyWindow();
  const struct {
    const char* notice;
    void (*weaken)(Tgk_Role&);
  } steps[] = {
      {"精最大值不够喔", [](Tgk_Role& r) { r.SetAttribute(21, 887); }},
      {"气最大值不够喔", [](Tgk_Role& r) { r.SetAttribute(23, 8887); }},
      {"神最大值不够喔", [](Tgk_Role& r) { r.SetAttribute(25, 887); }},
      {"实战经验不足", [](Tgk_Role& r) { r.Experience = 9999999; }},
      {"门派技能等级不足", [](Tgk_Role& r) { r.SetAttribute(73, 99); }},
      {"基本内功等级不足", [](Tgk_Role& r) { r.BasicSkills[5].Level = 99; }},
      {"基本身法等级不足", [](Tgk_Role& r) { r.BasicSkills[7].Level = 99; }},
      {"拆招卸力等级不足", [](Tgk_Role& r) { r.BasicSkills[13].Level = 99; }},
      {"闪躲纵跃等级不足", [](Tgk_Role& r) { r.BasicSkills[12].Level = 99; }},
  };
  Strong();
  Notices();
  // With each value at its minimum the check passes without a notice, so the limits themselves are
  // allowed.
  EXPECT_TRUE(w.CheckKindRequirements(1, 1050));
  EXPECT_EQ(Notices(), std::vector<std::string>{});
  // Weakened from the last to the first: each time the earliest fails.
  for (size_t i = std::size(steps); i-- > 0;) {
    // The weakened values add up from round to round. Since each new one is checked earlier than
    // those before it, the single notice shows both the order and that the check stops at the
    // first failure.
    steps[i].weaken(role);
    EXPECT_FALSE(w.CheckKindRequirements(1, 1050)) << steps[i].notice;
    EXPECT_EQ(Notices(), std::vector<std::string>{steps[i].notice});
  }
}

TEST_F(LogoutStudyCases, KindTwoRequirementsInOrderAndItsFreeArts) {
  TWyl_LogoutStudy& w = *OpenLogoutStudyWindow();
  const struct {
    const char* notice;
    void (*weaken)(Tgk_Role&);
  } steps[] = {
      {"定力不足", [](Tgk_Role& r) { r.SetAttribute(34, 19); }},
      {"机敏不足", [](Tgk_Role& r) { r.SetAttribute(35, 24); }},
      {"基本内功等级不足", [](Tgk_Role& r) { r.BasicSkills[5].Level = 99; }},
      {"实战经验不足", [](Tgk_Role& r) { r.Experience = 9999999; }},
      {"江湖历练不足", [](Tgk_Role& r) { r.SetAttribute(68, 26999); }},
  };
  Strong();
  Notices();
  EXPECT_TRUE(w.CheckKindRequirements(2, 3001));
  for (size_t i = std::size(steps); i-- > 0;) {
    steps[i].weaken(role);
    EXPECT_FALSE(w.CheckKindRequirements(2, 3001)) << steps[i].notice;
    EXPECT_EQ(Notices(), std::vector<std::string>{steps[i].notice});
  }
  // By now the role fails each requirement of kind 2, yet these two arts are accepted, so they are
  // let through before the values are looked at.
  EXPECT_TRUE(w.CheckKindRequirements(2, 3862));
  EXPECT_TRUE(w.CheckKindRequirements(2, 3801));
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

TEST_F(LogoutStudyCases, RefusalsOfTheSelfCastratedAndOfArtsWithoutABasicArt) {
  Art(1201, 10.0f, 0, "art1201");
  KFAtrRecord none;
  none.Id = 1299;  // no category
  kf.Records.push_back(none);
  kf.Names.push_back({1299, "art1299"});
  TWyl_LogoutStudy& w = *OpenLogoutStudyWindow();
  role.Experience = 10000000;
  // Art 1201 has category 3, and categories count from 1, so its basic art is in place 2.
  role.BasicSkills[2].Level = 100;  // art 1201's basic art (category 3)
  Notices();
  EXPECT_TRUE(w.CanStudy(1201, 10));
  role.SetAttribute(37, 1);
  EXPECT_FALSE(w.CanStudy(1201, 10));
  EXPECT_EQ(Notices(), std::vector<std::string>{"自宫者不能再自修此武功"});
  role.SetAttribute(37, 0);
  // The attribute is back at 0, so the refusal that follows comes from the missing basic art
  // alone.
  role.BasicSkills[2] = {};
  EXPECT_FALSE(w.CanStudy(1201, 10));
  EXPECT_EQ(Notices(), std::vector<std::string>{"无符合的基本武功"});
  // These three are refused without a notice, unlike the two refusals above, so a caller cannot
  // rely on a text to learn that the study was refused.
  EXPECT_FALSE(w.CanStudy(1299, 10));
  EXPECT_FALSE(w.CanStudy(1777, 10)) << "no attribute record";
  EXPECT_FALSE(w.CanStudy(2501, 10));
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

}  // namespace

// ---- learning conditions ----

namespace {

// Each field is refused above the master's own value with its own text; the
// three experience fields compare unsigned, so a negative value passes.
TEST_F(TeachingCases, EachConditionFieldIsRefusedAboveTheMastersOwnValue) {
  // The levels differ from place to place, 10 for the first and 24 for the last, so a field that
  // read its neighbour's level would fail.
  for (int k = 0; k < 15; ++k) role.BasicSkills[k].Level = static_cast<uint16_t>(10 + k);
  const struct {
    int32_t field;
    int64_t own;  // set through the attribute code when code is not 0
    uint16_t code;
    const char* text;
  } cases[] = {
      {0, 10, 0, "你设定基本刀法的级数不能大于自己的级数"},   {5, 15, 0, "你设定基本内功的级数不能大于自己的级数"},
      {11, 21, 0, "你设定搏击格斗的级数不能大于自己的级数"},  {12, 22, 0, "你设定闪躲跳跃的级数不能大于自己的级数"},
      {13, 23, 0, "你设定拆招卸力的级数不能大于自己的级数"},  {14, 24, 0, "你设定基本暗器的级数不能大于自己的级数"},
      {15, 40, 170, "你设定读书识字的级数不能大于自己的级数"}, {16, 41, 30, "你设定臂力的级数不能大于自己的级数"},
      {17, 42, 31, "你设定胆识的级数不能大于自己的级数"},     {18, 43, 32, "你设定悟性的级数不能大于自己的级数"},
      {19, 44, 33, "你设定福缘的级数不能大于自己的级数"},     {20, 45, 34, "你设定定力的级数不能大于自己的级数"},
      {21, 46, 35, "你设定机敏的级数不能大于自己的级数"},     {22, 47, 36, "你设定根骨的级数不能大于自己的级数"},
      {23, 3000, 61, "你设定名声的级数不能大于自己的级数"},   {24, 4000, 68, "你设定江湖历练的级数不能大于自己的级数"},
      {25, 5000, 43, "你设定实战经验不能大于自己的实战经验"},
  };
  for (const auto& c : cases) {
    // Fields 0 to 14 have code 0 because their levels were set above; the others go through the
    // role's attributes. All are set before the checks begin.
    if (c.code != 0) role.SetAttribute(c.code, c.own);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const auto own = static_cast<int32_t>(c.own);
    // The master's own value is still allowed and one more is refused, so a condition can be as
    // high as the master's level but not higher.
    EXPECT_EQ(Tqel_LearnRestriction::CheckField(c.field, own), "");
    EXPECT_EQ(Tqel_LearnRestriction::CheckField(c.field, own + 1), c.text);
    EXPECT_EQ(Tqel_LearnRestriction::CheckField(c.field, -1), "");
  }
}

}  // namespace
