// Learning arts from items: inner-art manuals and their prerequisite arts,
// special-art items, art-set books and the third rebirth.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chars/role/role_art_rules.h"
#include "role_items_fixture.h"

namespace {

// The rule functions under test get at most an item number, an art id and kind, or a text, so a
// test sets up its situation by writing to the fixture's role, stage and bar before it calls them.
// The fixture also registers item 28206, the token the special-art cases hand to the role, for the
// length of one test.
class RoleArtChecksTest : public RoleItemsTest {
 protected:
  static constexpr uint16_t kTokenIndex = 900;
  RoleArtChecksTest() {
    // The old record must be copied before the slot is blanked, or the destructor would have
    // nothing to restore. Blanking first leaves no field of the previous occupant in the token's
    // record; then id and kind are filled in and the index is pointed at the slot, so that 28206
    // can be looked up by id.
    saved_ = ItemTable[kTokenIndex];
    ItemRecord& r = ItemTable[kTokenIndex];
    r = ItemRecord{};
    r.SetId(28206);
    r.SetKind(21);
    ItemIdIndex[28206] = kTokenIndex;
  }
  ~RoleArtChecksTest() override {
    ItemTable[kTokenIndex] = saved_;
    ItemIdIndex[28206] = 0;
  }

 public:
  // The case tables' setters reach these through the fixture.
  using RoleItemsTest::Give;
  using RoleItemsTest::role;
  using RoleItemsTest::stage;
  using RoleItemsTest::StartFight;
  // Public because the case tables' lambdas take a RoleArtChecksTest&, and C++ does not let code
  // in a derived test class reach protected members through a reference to the base.
  void Art(uint16_t id, uint16_t level) { role.SetMartialArt(id, level, 1); }
  // Every grade-200 condition of manual 58669 (inner art 5500, faction 26).
  void Manual58669Role(uint8_t insight) {
    // Overwrites its own fields without clearing the role, so repeated calls differ in insight
    // alone.
    role.SetFactionId(26);
    role.FactionSkillLevel = 100;
    role.Strength = 60;
    role.Insight = insight;
    role.Fortune = 50;
    role.Constitution = 55;
    role.Experience = 50000000;
    role.WorldExperience = 50000;
    role.BasicSkills[11].Level = 130;
    Art(2618, 180);
  }
  // What slot kTokenIndex held before the test; the destructor puts it back.
  ItemRecord saved_;
};

TEST_F(RoleArtChecksTest, ManualGradesFollowAttributesAndPrerequisites) {
  // Insight acts as a ceiling here: 25 still earns grade 200, 26 to 28 drop to 150, and 29 gets
  // nothing.
  const struct {
    uint8_t insight;
    int32_t grade;
  } cases[] = {{25, 200}, {26, 150}, {28, 150}, {29, 0}};
  for (const auto& c : cases) {
    Manual58669Role(c.insight);
    // The cast makes a failure print the insight as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(GetManualGrade(58669), c.grade) << int(c.insight);
  }
  // Back to the role that earned 200, so the faction is the one thing that can bring the grade to
  // 0.
  Manual58669Role(25);
  role.SetFactionId(15);
  EXPECT_EQ(GetManualGrade(58669), 0) << "the gate of 5500 is faction 26";
  EXPECT_EQ(GetManualGrade(11001), 0) << "not a manual";
}

TEST_F(RoleArtChecksTest, TimeGatedManualsNeedTheOnlineTime) {
  // The time bound is inclusive: 216000 passes and 215999 fails. 57974 also needs Castrated set,
  // since even 999999 gives 0 without it.
  const struct {
    uint16_t item;
    int32_t online;
    uint8_t castrated;
    int32_t grade;
  } cases[] = {{57967, 216000, 0, 200}, {57967, 215999, 0, 0}, {33612, 999999, 0, 200},
               {57974, 999999, 0, 0},   {57974, 216000, 1, 200}};
  for (const auto& c : cases) {
    stage.OnlineTime = c.online;
    role.Castrated = c.castrated;
    EXPECT_EQ(GetManualGrade(c.item), c.grade) << c.item << " " << c.online;
  }
}

TEST_F(RoleArtChecksTest, Manual58668HasAMiddleGradeAnd58675TakesLessSkill) {
  role.Strength = 40;
  role.Courage = 33;
  role.Fortune = 60;
  role.Agility = 45;
  role.Constitution = 33;
  role.Experience = 80000000;
  role.WorldExperience = 100000;
  role.BasicSkills[11].Level = 130;
  EXPECT_EQ(GetManualGrade(58668), 180) << "no prerequisite arts";
  Art(1107, 180);
  EXPECT_EQ(GetManualGrade(58668), 200);
  role.RemoveMartialArt(1107);
  // Art 1107 is already gone, so this is the role that earned 180 with courage one lower. The 0
  // shows that 33 is the minimum for the middle grade too.
  role.Courage = 32;
  EXPECT_EQ(GetManualGrade(58668), 0);
  // A fresh role, so that nothing set for 58668 helps 58675. This manual has no middle grade for a
  // missing art: without 3898 the result is 0, not 180.
  role = Tgk_Role{};
  role.SetFactionId(25);
  role.Strength = 60;
  role.Fortune = 40;
  role.Constitution = 50;
  role.WorldExperience = 48000;
  role.BasicSkills[11].Level = 127;
  EXPECT_EQ(GetManualGrade(58675), 0);
  Art(3898, 180);
  EXPECT_EQ(GetManualGrade(58675), 200);
}

TEST_F(RoleArtChecksTest, PrerequisiteArtsOfInnerArts) {
  // The same art can need different things by kind and by faction. For 5507, kind 3 accepts 3883
  // and 3887 at 150 along with 3205, while kind 1 wants the pair at 200 and fails at 199. For
  // 5510, faction 26 needs both 2621 and 2623, but faction 36 needs 2125 and a faction skill of
  // 100.
  const struct {
    const char* name;
    uint16_t art;
    int kind;
    std::function<void(RoleArtChecksTest&)> set;
    bool result;
  } cases[] = {
      {"5507 both at 150 and 3205", 5507, 3, [](auto& t) { t.Art(3883, 150), t.Art(3887, 150), t.Art(3205, 180); }, true},
      {"5507 3887 at 99", 5507, 3, [](auto& t) { t.Art(3883, 150), t.Art(3887, 99), t.Art(3205, 180); }, false},
      {"5507 kind 1 pair", 5507, 1, [](auto& t) { t.Art(3883, 200), t.Art(3887, 200); }, true},
      {"5507 kind 1 half pair", 5507, 1, [](auto& t) { t.Art(3883, 200), t.Art(3887, 199); }, false},
      {"5510 f26 both", 5510, 3,
       [](auto& t) { t.role.SetFactionId(26), t.role.FactionSkillLevel = 100, t.Art(2621, 80), t.Art(2623, 170); }, true},
      {"5510 f26 2621 alone", 5510, 3,
       [](auto& t) { t.role.SetFactionId(26), t.role.FactionSkillLevel = 100, t.Art(2621, 80); }, false},
      {"5510 f26 2623 alone", 5510, 3,
       [](auto& t) { t.role.SetFactionId(26), t.role.FactionSkillLevel = 100, t.Art(2623, 170); }, false},
      {"5510 f36", 5510, 1, [](auto& t) { t.role.SetFactionId(36), t.role.FactionSkillLevel = 100, t.Art(2125, 180); }, true},
      {"5510 f36 unskilled", 5510, 1, [](auto& t) { t.role.SetFactionId(36), t.role.FactionSkillLevel = 99, t.Art(2125, 180); },
       false},
      {"5503 3810 below 150", 5503, 3, [](auto& t) { t.Art(3810, 149), t.Art(3874, 180); }, false},
      {"5503 3810 at 150", 5503, 3, [](auto& t) { t.Art(3810, 150), t.Art(3874, 180); }, true},
      {"5521 any faction", 5521, 1, [](auto& t) { t.role.SetFactionId(12), t.Art(3305, 200); }, true},
      {"5521 faction 33 below 100", 5521, 1, [](auto& t) { t.role.SetFactionId(33), t.Art(3305, 200); }, false},
      {"5506 never", 5506, 1, [](auto& t) { t.Art(3305, 200); }, false},
  };
  for (const auto& c : cases) {
    // Arts and faction from the previous row must not carry over. The reset also wipes the id,
    // which is why it is set again before the row's setter runs.
    role = Tgk_Role{};
    role.Id = kOwnId;
    c.set(*this);
    EXPECT_EQ(HasPrerequisiteArts(c.art, c.kind), c.result) << c.name;
  }
}

TEST_F(RoleArtChecksTest, SpecialArtItems) {
  // A role that fails 58652 by insight alone: 21 is refused, 20 is accepted, and the token makes
  // up for 21. The token does not make up for a skill of 129. Rows call this first and then
  // override, because it writes insight and skill itself.
  const auto first58652 = [](RoleArtChecksTest& t) {
    t.role.Experience = 50000000;
    t.role.WorldExperience = 48000;
    t.Art(3805, 100);
    t.Art(3931, 60);
    t.Art(3504, 60);
    t.role.BasicSkills[5].Level = 130;
    t.role.Insight = 21;
    t.role.Fortune = 45;
    t.role.Constitution = 50;
  };
  const char* refused = "『条件不合，无法使用』！";
  const struct {
    const char* name;
    uint16_t item;
    std::function<void(RoleArtChecksTest&)> set;
    std::string text;
  } cases[] = {
      {"insight 21", 58652, first58652, refused},
      {"with token", 58652, [&](auto& t) { first58652(t), t.Give(28206); }, ""},
      {"insight 20", 58652, [&](auto& t) { first58652(t), t.role.Insight = 20; }, ""},
      {"skill 129 with token", 58652, [&](auto& t) { first58652(t), t.Give(28206), t.role.BasicSkills[5].Level = 129; }, refused},
      {"art known already", 58652, [&](auto& t) { first58652(t), t.role.Insight = 20, t.Art(4023, 1); }, refused},
      {"58661 with 3843 at 70", 58661,
       [](auto& t) {
         t.role.Experience = 43000000, t.role.WorldExperience = 36000, t.role.BasicSkills[5].Level = 130;
         t.role.Courage = 28, t.role.Insight = 50, t.role.Constitution = 45, t.Art(3843, 70);
       },
       ""},
      {"58661 with 3843 at 69", 58661,
       [](auto& t) {
         // Same role as the row above except for 3843, one level short of 70.
         t.role.Experience = 43000000, t.role.WorldExperience = 36000, t.role.BasicSkills[5].Level = 130;
         t.role.Courage = 28, t.role.Insight = 50, t.role.Constitution = 45, t.Art(3843, 69);
       },
       refused},
      {"58998", 58998, [](auto& t) { t.role.Experience = 100000000; }, ""},
      {"58998 knows 3801", 58998, [](auto& t) { t.role.Experience = 100000000, t.Art(3801, 1); }, refused},
      {"in battle", 58998, [](auto& t) { t.role.Experience = 100000000, t.StartFight(0); }, "战斗中不能使用此物品"},
  };
  for (const auto& c : cases) {
    role = Tgk_Role{};
    role.Strength = 100;
    // A fight lives outside the role, so resetting the role would not end one begun by StartFight.
    CurrentFight = nullptr;
    c.set(*this);
    // Starting from a non-empty text proves that acceptance clears it, rather than leaving it
    // untouched.
    std::string text = "old";
    CheckSpecialArtItem(c.item, text);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(RoleArtChecksTest, ArtSetBooksAndFreeSlots) {
  // Requirements shared by the art-set rows; a row adds the skill or art its own book needs. The
  // online time sits on the stage and survives the role reset, so it has to be written again here
  // after a row that lowered it to 191999.
  const auto common = [](RoleArtChecksTest& t) {
    t.role.Experience = 40000000;
    t.role.WorldExperience = 30000;
    t.stage.OnlineTime = 192000;
    t.role.BasicSkills[5].Level = 130;
    t.role.BasicSkills[13].Level = 130;
    t.role.Fortune = 30;
    t.role.BasicSkills[2].Level = 100;
  };
  // With 16 arts held, the full message wins even when the book's art, 1000, is among them, so the
  // slot check takes precedence over the already-held check.
  const struct {
    const char* name;
    const char* art;
    std::function<void(RoleArtChecksTest&)> set;
    std::string text;
  } cases[] = {
      {"held", "4247", [&](auto& t) { common(t), t.Art(4247, 1); }, "身上已有此套武学"},
      {"full", "4247", [&](auto& t) { common(t); for (uint16_t i = 0; i < 16; ++i) t.Art(static_cast<uint16_t>(1000 + i), 1); },
       "身上武功已满,不能习得"},
      {"held and full", "1000", [&](auto& t) { common(t); for (uint16_t i = 0; i < 16; ++i) t.Art(static_cast<uint16_t>(1000 + i), 1); },
       "身上武功已满,不能习得"},
      {"4247 castrated", "4247", [&](auto& t) { common(t), t.role.BasicSkills[1].Level = 130, t.role.Castrated = 1; }, ""},
      {"4019 castrated", "4019", [&](auto& t) { common(t), t.role.BasicSkills[0].Level = 130, t.role.Castrated = 1; }, "条件不足"},
      {"3879 without 3809", "3879", [&](auto& t) { common(t); }, "条件不足"},
      {"3879 with 3809", "3879", [&](auto& t) { common(t), t.Art(3809, 100); }, ""},
      {"short online time", "4010", [&](auto& t) { common(t), t.role.BasicSkills[11].Level = 130, t.stage.OnlineTime = 191999; },
       "条件不足"},
      {"not a number", "abc", [&](auto& t) { common(t); }, "条件不足"},
  };
  for (const auto& c : cases) {
    role = Tgk_Role{};
    c.set(*this);
    // The text works both ways: it carries the art number in and the verdict out, so it is
    // refilled for each row.
    std::string text = c.art;
    CheckArtSetItem(text);
    EXPECT_EQ(text, c.text) << c.name;
  }
  // Sixteen arts filled the role in the table above; with a limit of 17 the same sixteen leave one
  // slot free.
  bar.MartialArtLimit = 17;
  role = Tgk_Role{};
  common(*this);
  for (uint16_t i = 0; i < 16; ++i) Art(static_cast<uint16_t>(1000 + i), 1);
  std::string text = "4010";
  role.BasicSkills[11].Level = 130;
  CheckArtSetItem(text);
  EXPECT_EQ(text, "") << "a raised slot limit";

  role = Tgk_Role{};
  // 49 arts pass although the limit is still 17, so CheckArtSlotsFree does not go by that limit.
  for (uint16_t i = 0; i < 49; ++i) Art(static_cast<uint16_t>(1000 + i), 1);
  CheckArtSlotsFree(text);
  EXPECT_EQ(text, "");
  // Written straight into the fiftieth entry, bypassing SetMartialArt, so the count stays at 49.
  // The full message that follows shows that the entry itself is looked at.
  role.MartialArts[49].ArtId = 3000;  // beyond the count: still held
  CheckArtSlotsFree(text);
  EXPECT_EQ(text, "身上武功已满,不能习得");
}

TEST_F(RoleArtChecksTest, ThirdRebirthNeedsThreeKindsOfArt) {
  Art(5508, 999);
  Art(2202, 138);
  Art(4010, 270);
  EXPECT_FALSE(CanTakeThirdRebirth()) << "5508 is in neither inner-art group";
  Art(5500, 341);
  EXPECT_FALSE(CanTakeThirdRebirth());
  // The inner arts have separate minimums: 5500 passes at 342 and 5503 at 350.
  Art(5500, 342);
  EXPECT_TRUE(CanTakeThirdRebirth());
  // With 5500 still held, the role would qualify and the 5503 boundary could not be seen.
  role.RemoveMartialArt(5500);
  Art(5503, 349);
  EXPECT_FALSE(CanTakeThirdRebirth());
  Art(5503, 350);
  EXPECT_TRUE(CanTakeThirdRebirth());
  // 5503 stays at 350, so the refusal comes from 2202 falling one below 138.
  role.SetMartialArt(2202, 137, 1);
  EXPECT_FALSE(CanTakeThirdRebirth());
}

}  // namespace
