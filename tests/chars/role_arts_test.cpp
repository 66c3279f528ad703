// The own role's martial-art slots, faction art rules, skill scaling and
// crafts, and learning from books.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chars/role/role_art_rules.h"
#include "platform/errors.h"
#include "role_items_fixture.h"
#include "ui/gk_cursor.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Runs on the role, message queue and fight set-up inherited from the item fixture. The helpers
// change the role directly, while Dropped() judges an action by the requests it leaves in the
// queue, so older requests must be drained before the action.
class RoleArtsTest : public RoleItemsTest {
 protected:
  // Fills slots 0..n-1 with arts id0, id0 + 1, ... at the level.
  void Arts(std::initializer_list<uint16_t> ids, uint16_t level = 50) {
    // The fixed value 7 matters: SetMartialArt removes an art when level and value are both 0, so
    // level 0 can still be passed here. New ids are appended behind the used slots, so repeated
    // calls build up the list.
    for (uint16_t id : ids) role.SetMartialArt(id, level, 7);
  }
  std::vector<uint16_t> ArtIds() const {
    std::vector<uint16_t> out;
    // Reads just the slots below MartialArtCount, so one comparison checks count and order
    // together. Whatever lies behind the count doesn't show here and needs its own check.
    for (int i = 0; i < role.MartialArtCount; ++i) out.push_back(role.MartialArts[i].ArtId);
    return out;
  }
  void Faction(uint16_t id) { role.SetFactionId(id); }
  // The prepared slots of the art-choice requests queued (all with art 0).
  std::vector<int> Dropped() {
    std::vector<int> out;
    // Expects byte 0 to be 97, byte 1 the slot and bytes 2-3 the art id. Another kind of request
    // in the queue fails the test. EXPECT is needed because ASSERT can't be used in a function
    // that returns a value.
    for (const std::string& m : Drain()) {
      EXPECT_EQ(static_cast<uint8_t>(m[0]), 97);
      EXPECT_EQ(m.substr(2, 2), W(0));
      out.push_back(static_cast<uint8_t>(m[1]));
    }
    return out;
  }
};

TEST_F(RoleArtsTest, SetAddAndRemoveKeepTheUsedSlotsTogether) {
  role.SetMartialArt(1001, 0, 5);
  EXPECT_EQ(ArtIds(), (std::vector<uint16_t>{1001})) << "level 0 with a value adds the art";
  role.SetMartialArt(1001, 0, 9);
  EXPECT_EQ(role.MartialArts[0].Value, 9) << "and updates it";
  role.SetMartialArt(1001, 0, 0);
  EXPECT_EQ(role.MartialArtCount, 0) << "only both 0 remove it";
  // Gives slots 0..9 the arts 2000..2009 with levels 10..19 and values 0..9. Art 2000 has value 0
  // but stays, as its level is 10.
  for (uint16_t i = 0; i < 10; ++i) role.SetMartialArt(static_cast<uint16_t>(2000 + i), static_cast<uint16_t>(10 + i), i);
  role.PreparedArts[4] = 2003;
  // Slot 3 is freed and the rest move down: 2004 with level 14 goes from slot 4 to 3, 2009 from 9
  // to 8, and slot 9 is cleared. The prepared slot that held 2003 is cleared as well, so no
  // removed art stays prepared.
  role.RemoveMartialArt(2003);
  EXPECT_EQ(role.MartialArtCount, 9);
  EXPECT_EQ(role.MartialArts[3].ArtId, 2004);
  EXPECT_EQ(role.MartialArts[3].Level, 14);
  EXPECT_EQ(role.MartialArts[8].ArtId, 2009);
  EXPECT_EQ(role.MartialArts[9].ArtId, 0);
  EXPECT_EQ(role.MartialArts[9].Level, 0);
  EXPECT_EQ(role.PreparedArts[4], 0);
  // 14 - 100 is held at 0, while the value goes from 4 to 4 + 5 = 9.
  role.AddToMartialArt(2004, -100, 5);
  EXPECT_EQ(role.MartialArts[3].Level, 0) << "never below 0";
  EXPECT_EQ(role.MartialArts[3].Value, 9);
  // Adding to an unknown art creates it in the first slot behind the used ones.
  role.AddToMartialArt(3000, 3, 4);
  EXPECT_EQ(role.MartialArtCount, 10);
  EXPECT_EQ(role.MartialArts[9].ArtId, 3000);
  EXPECT_EQ(role.MartialArts[9].Level, 3);
  // With 50 used slots a new art is not stored.
  for (uint16_t i = 0; i < 60; ++i) role.SetMartialArt(static_cast<uint16_t>(4000 + i), 1, 1);
  EXPECT_EQ(role.MartialArtCount, 50);
  EXPECT_FALSE(role.KnowsMartialArt(4040));
}

TEST_F(RoleArtsTest, TestsOnKnownArts) {
  Arts({1050}, 120);
  // Gives the self-made and high-id checks at the end an art to find; the table below uses 1050
  // and the unknown 999.
  role.SetMartialArt(12000, 40, 1);
  // Mode 1 asks whether the own level is below the given one, mode 2 whether it is at least that,
  // and mode 4 is false. An unknown art passes mode 1 but fails mode 2 even for level 0, so it
  // isn't simply an art of level 0.
  const struct {
    uint16_t art, level;
    uint8_t mode;
    bool result;
  } cases[] = {
      {1050, 121, 1, true}, {1050, 120, 1, false}, {999, 1, 1, true},   {1050, 120, 2, true}, {1050, 121, 2, false},
      {1050, 100, 3, true}, {1050, 201, 3, false}, {1050, 1, 4, false}, {999, 0, 2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(role.TestMartialArts(c.art, c.level, c.mode), c.result) << c.art << " " << c.level << " " << int(c.mode);
  // At level 120 a request for 201 would fail on the level alone. With 250 the refusal can come
  // just from the limit of 200.
  role.SetMartialArt(1050, 250, 1);
  EXPECT_FALSE(role.TestMartialArts(1050, 201, 3)) << "mode 3 stops at 200";
  // The minimum level is inclusive: 12000 has exactly 40. Art 1050 isn't counted, although its
  // level is 250.
  EXPECT_EQ(role.CountSelfMadeArts(40), 1);
  EXPECT_EQ(role.CountSelfMadeArts(41), 0);
  EXPECT_TRUE(role.KnowsHighIdArt());
  EXPECT_TRUE(IsFactionBoundArt(5529));
  EXPECT_FALSE(IsFactionBoundArt(1052));
}

TEST_F(RoleArtsTest, FactionRulesOfPreparedArts) {
  // Battle 10 lets faction 23 use 1050 but doesn't help faction 19. Art 0, an empty slot, passes
  // for faction 10. For faction 15 both 1501 and 2199 pass.
  const struct {
    uint16_t faction;
    uint8_t battle;
    uint16_t art;
    bool usable;
  } cases[] = {
      {23, 0, 3800, true},  {23, 0, 2301, true},  {23, 0, 1050, false}, {23, 10, 1050, true},
      {10, 0, 1050, true},  {10, 0, 1150, false}, {10, 0, 0, true},     {15, 0, 1501, true},
      {15, 0, 3831, false}, {15, 0, 1050, false}, {15, 0, 2199, true},  {19, 10, 1050, false},
      {40, 0, 1050, true},
  };
  for (const auto& c : cases) {
    Faction(c.faction);
    // The battle kind is part of the rule, so it is set anew for each row along with the faction.
    StartFight(c.battle);
    EXPECT_EQ(role.CanUseArt(c.art), c.usable) << c.faction << " " << int(c.battle) << " " << c.art;
  }
  // Dropping follows its own rule: faction 23 keeps 1050 here, though CanUseArt refuses it in
  // battle 0. For faction 15, 1050 stays when it follows a dropped 3831, but is itself dropped
  // from slot 0 in the next row.
  const struct {
    uint16_t faction;
    std::vector<uint16_t> prepared;
    std::vector<int> dropped;
  } drops[] = {
      {15, {3831, 1050, 2514}, {0}},
      {15, {1050, 0, 1501, 2199, 3832, 2514}, {0, 4}},
      {19, {1901, 1050, 0, 3831}, {1, 3}},
      {23, {1050, 3831}, {}},
      {40, {1050}, {}},
  };
  for (const auto& d : drops) {
    Faction(d.faction);
    // Rows differ in length, so without clearing, arts of an earlier row would remain in the later
    // slots.
    for (uint16_t& p : role.PreparedArts) p = 0;
    for (size_t i = 0; i < d.prepared.size(); ++i) role.PreparedArts[i] = d.prepared[i];
    // Discards requests still queued from the set-up, so that Dropped() sees just those of the
    // call below.
    Drain();
    role.DropForeignPreparedArts();
    EXPECT_EQ(Dropped(), d.dropped) << d.faction;
  }
}

TEST_F(RoleArtsTest, LeavingAFactionScalesEverySkill) {
  // Integer halving rounds down: 9 becomes 4 and 1 becomes 0. Experience is cleared in both cases.
  role.BasicSkills[0] = BasicSkillEntry{9, 500};
  role.BasicSkills[1] = BasicSkillEntry{1, 5};
  // Slots 0..5 mix arts that fall to level 0 (1001, 1003), arts removed whatever their level
  // (5510, 1050) and two survivors. Slots 2..4 are removed in a row, which would expose a loop
  // that skips the entry moved into a freed slot.
  Arts({1001}, 1);
  Arts({1002}, 9);
  Arts({5510}, 100);  // inner art
  Arts({1050}, 100);  // faction-bound
  Arts({1003}, 1);
  Arts({1004}, 20);
  role.MartialArts[5].Flag = 3;
  role.ScaleSkills(1, 2);
  EXPECT_EQ(role.BasicSkills[0].Level, 4);
  EXPECT_EQ(role.BasicSkills[0].Exp, 0);
  EXPECT_EQ(role.BasicSkills[1].Level, 0);
  EXPECT_EQ(ArtIds(), (std::vector<uint16_t>{1002, 1004}));
  EXPECT_EQ(role.MartialArts[0].Level, 4);
  EXPECT_EQ(role.MartialArts[0].Value, 0);
  EXPECT_EQ(role.MartialArts[1].Level, 10);
  EXPECT_EQ(role.MartialArts[2].ArtId, 0);
  // Multiplication must come before division: 4 * 4 / 5 is 3 and 10 * 4 / 5 is 8, whereas 4 / 5
  // first would give 0.
  role.ScaleSkills(4, 5);
  EXPECT_EQ(role.MartialArts[0].Level, 3);
  EXPECT_EQ(role.MartialArts[1].Level, 8);
}

TEST_F(RoleArtsTest, CraftEntriesCloseTheirGaps) {
  // Entries start with category, skill and level. Slot 2 is left empty on purpose: the count must
  // go past a gap, and the deletion must close this gap as well as the one it makes.
  role.CraftSkills[0] = CraftSkillEntry{1, 2, 30, 4};
  role.CraftSkills[1] = CraftSkillEntry{1, 3, 40, 5};
  role.CraftSkills[3] = CraftSkillEntry{2, 1, 50, 6};
  EXPECT_EQ(role.CountCraftSkills(), 3);
  role.DeleteCraftSkill(1, 2);
  EXPECT_TRUE(Noticed("删除成功"));
  EXPECT_EQ(role.CraftSkills[0].Skill, 3);
  EXPECT_EQ(role.CraftSkills[1].Category, 2);
  EXPECT_EQ(role.CraftSkills[1].Level, 50);
  EXPECT_EQ(role.CraftSkills[3].Skill, 0);
  EXPECT_EQ(role.CountCraftSkills(), 2);
  // The notice of the first deletion would otherwise still be found after the failing one.
  log.Notices.clear();
  role.DeleteCraftSkill(9, 9);
  EXPECT_FALSE(Noticed("删除成功"));
}

// ---- learning from books ----

class RoleStudyTest : public RoleArtsTest {
 protected:
  RoleStudyTest() {
    // The globals point at members of this fixture. The destructor body resets them before those
    // members are destroyed, so nothing is left pointing at a dead object.
    GameCursor = &cursor;
    KFData = &kf;
    KFNameRecord name;
    name.Id = 1007;
    // The blanks around the name are deliberate: the expected study notice shows the name without
    // them.
    name.Name = " 罗汉拳 ";
    kf.Names.push_back(name);
  }
  ~RoleStudyTest() override {
    GameCursor = nullptr;
    KFData = nullptr;
  }
  // The study requests queued: (item, key, byte).
  std::vector<std::string> Studies() {
    // Empties the whole queue but keeps just the requests that start with 96, without that byte. A
    // second call would return nothing, so callers store the result.
    std::vector<std::string> out;
    for (const std::string& m : Drain())
      if (static_cast<uint8_t>(m[0]) == 96) out.push_back(m.substr(1));
    return out;
  }
  Tgk_Cursor cursor;
  VRN_KFManager kf;
};

TEST_F(RoleStudyTest, BookRulesSendOrRefuseWithOneNotice) {
  // Pairs of rows sit on either side of a limit: Skill15Level 50 passes and 51 doesn't; Insight 13
  // needs Spirit 14, Insight 40 needs 2. With Essence 19 and Spirit 0 the one notice names the
  // essence, so that is tested first. Book 35001 sends key and byte as 0 instead of the 7 and 3
  // passed in.
  const struct {
    const char* name;
    uint16_t book;
    std::function<void(Tgk_Role&)> set;
    const char* notice;  // null: sent
    std::string sent;
    bool readingCursor;
  } cases[] = {
      {"skill book", 35041, [](Tgk_Role& r) { r.Spirit = 15, r.Skill15Level = 50; }, nullptr, W(35041) + W(7) + Bt(3), true},
      {"skill book read", 35041, [](Tgk_Role& r) { r.Spirit = 15, r.Skill15Level = 51; }, "此书已阅读完毕", "", false},
      {"skill book tired", 35041, [](Tgk_Role& r) { r.Spirit = 14; }, "神不足", "", false},
      {"aura book", 35048, [](Tgk_Role& r) { r.Spirit = 20, r.KillingAura = 1; }, nullptr, W(35048) + W(7) + Bt(3), true},
      {"aura gone", 35048, [](Tgk_Role& r) { r.Spirit = 20, r.KillingAura = 0; }, "杀气已除", "", false},
      {"1007 book", 35052, [](Tgk_Role& r) { r.Essence = 20, r.Spirit = 20, r.LearningPoints = 1; }, nullptr,
       W(35052) + W(7) + Bt(3), false},
      {"1007 no essence", 35052, [](Tgk_Role& r) { r.Essence = 19, r.Spirit = 0; }, "精不足", "", false},
      {"1007 no points", 35052, [](Tgk_Role& r) { r.Essence = 20, r.Spirit = 20, r.LearningPoints = 0; }, "学习点数不足", "", false},
      {"1007 too high", 35052,
       [](Tgk_Role& r) { r.Essence = 20, r.Spirit = 20, r.LearningPoints = 1, r.SetMartialArt(1007, 30, 1); },
       "武功等级过高，无法再练", "", false},
      {"other book", 35001, [](Tgk_Role& r) { r.Insight = 13, r.Spirit = 14; }, nullptr, W(35001) + W(0) + Bt(0), false},
      {"other book short", 35001, [](Tgk_Role& r) { r.Insight = 13, r.Spirit = 13; }, "神不足", "", false},
      {"wise still needs 2", 35001, [](Tgk_Role& r) { r.Insight = 40, r.Spirit = 1; }, "神不足", "", false},
      {"wise", 35001, [](Tgk_Role& r) { r.Insight = 40, r.Spirit = 2; }, nullptr, W(35001) + W(0) + Bt(0), false},
      {"slots full", 35001, [](Tgk_Role& r) { r.Spirit = 99, r.MartialArtCount = 50; }, "可以学习的特殊武功已经满了", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so role, notices and cursor are reset; a reading cursor left by
    // one row would spoil the next.
    role = Tgk_Role{};
    log.Notices.clear();
    cursor.SetMode(0);
    cursor.LastShapeFile.clear();
    c.set(role);
    role.StudyBook(c.book, 7, 3);
    const auto sent = Studies();
    if (c.notice != nullptr) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{c.sent});
      EXPECT_TRUE(Notices().empty());
    }
    EXPECT_EQ(cursor.Mode == 15, c.readingCursor);
    if (c.readingCursor) { EXPECT_EQ(cursor.LastShapeFile, "cursor\\cur29_02.ani"); }
  }
}

TEST_F(RoleStudyTest, ResultsUpdateTheStudiedArtOrSkill) {
  // Puts 1007 in slot 1, so the result must find its art by id and not by position.
  role.SetMartialArt(1001, 10, 1);
  role.SetMartialArt(1007, 30, 100);
  // The fields are id, level, value, learning points and essence, each ended by "@". The flag true
  // suppresses the notice.
  role.ApplyStudyResult("1007@31@500@12@80@", false);
  EXPECT_EQ(role.MartialArts[1].Level, 31);
  EXPECT_EQ(role.MartialArts[1].Value, 500);
  EXPECT_EQ(role.LearningPoints, 12);
  EXPECT_EQ(role.Essence, 80);
  EXPECT_EQ(Notices(), std::vector<std::string>{"研读罗汉拳后，目前的精：80"});
  // Id 8003 goes to basic skill 2 and 55555 to Skill15, so neither takes an art slot and the count
  // stays 2.
  role.ApplyStudyResult("8003@7@66@11@70@", true);
  EXPECT_EQ(role.BasicSkills[2].Level, 7);
  EXPECT_EQ(role.BasicSkills[2].Exp, 66);
  EXPECT_EQ(role.MartialArtCount, 2);
  EXPECT_EQ(Notices().size(), 1u) << "quiet";
  role.ApplyStudyResult("55555@9@90@10@60@", true);
  EXPECT_EQ(role.Skill15Level, 9);
  EXPECT_EQ(role.Skill15Exp, 90);
  // A new art takes the first free slot; the count is redone.
  role.MartialArts[0] = MartialArtSlot{};
  // Slot 0 is empty and slot 1 still holds 1007. Counting again gives 2, where adding one to the
  // old count would give 3.
  role.ApplyStudyResult("2001@1@2@3@4@", true);
  EXPECT_EQ(role.MartialArts[0].ArtId, 2001);
  EXPECT_EQ(role.MartialArtCount, 2);
  // Unlike a study result, this call updates known arts and doesn't add an unknown one.
  role.SetMartialArtProgress(4444, 1, 1);
  EXPECT_FALSE(role.KnowsMartialArt(4444));
  role.SetMartialArtProgress(2001, 5, 6);
  EXPECT_EQ(role.MartialArts[0].Level, 5);
}

TEST_F(RoleStudyTest, ABadResultChangesNothing) {
  // 5 and 6 match no points or essence in the strings below, so a partly applied result would
  // show.
  role.LearningPoints = 5;
  role.Essence = 6;
  // Covers too few and too many fields, a missing last "@", a non-number, an empty field and
  // values outside their field's range.
  for (const char* bad : {"", "1@2@3@4@", "1@2@3@4@5@6@", "1@2@3@4@5", "x@2@3@4@5@", "65536@1@1@1@1@", "1@1@1@1@-1@",
                          "1@1@4294967296@1@1@", "1@@3@4@5@"}) {
    EXPECT_THROW(role.ApplyStudyResult(bad, false), RangeError) << bad;
    EXPECT_EQ(role.LearningPoints, 5) << bad;
    EXPECT_EQ(role.Essence, 6) << bad;
  }
  // The value may be negative, unlike the essence refused above.
  role.ApplyStudyResult("1@1@-5@1@1@", true);
  EXPECT_EQ(role.MartialArts[0].Value, -5);
}

TEST_F(RoleStudyTest, ANewArtWithAllSlotsTakenChangesOnlyPointsAndEssence) {
  for (uint16_t i = 0; i < 50; ++i) role.SetMartialArt(static_cast<uint16_t>(1000 + i), 1, 1);
  role.ApplyStudyResult("3000@1@1@9@8@", true);
  EXPECT_FALSE(role.KnowsMartialArt(3000));
  EXPECT_EQ(role.LearningPoints, 9);
  EXPECT_EQ(role.MartialArtCount, 50);
}

TEST_F(RoleStudyTest, TheStudyResultMessageReachesTheRole) {
  role.SetMartialArt(1007, 30, 100);
  const std::string body = W(1007) + W(31) + I(500) + W(12) + W(80);
  // The body has 2 + 2 + 4 + 2 + 2 = 12 bytes. With 11 the essence is cut, and the level staying
  // 30 shows that nothing is stored before the whole message has been read.
  EXPECT_THROW(stage.HandleStudyResult(body.substr(0, 11)), RangeError);
  EXPECT_EQ(role.MartialArts[0].Level, 30);
  stage.HandleStudyResult(body);
  EXPECT_EQ(role.MartialArts[0].Level, 31);
  EXPECT_EQ(role.MartialArts[0].Value, 500);
  EXPECT_EQ(role.LearningPoints, 12);
  EXPECT_EQ(role.Essence, 80);
  EXPECT_EQ(Notices(), std::vector<std::string>{"研读罗汉拳后，目前的精：80"});
  stage.HandleStudyResult(W(1007) + W(32) + I(0xFFFFFFFFu) + W(65535) + W(65535));
  EXPECT_EQ(role.MartialArts[0].Value, -1) << "the value is signed";
  EXPECT_EQ(role.Essence, 65535);
}

}  // namespace
