// Practising an advanced skill from a book: which ids are books of which
// skill and level, the refusals, and the start of the practice.
#include <gtest/gtest.h>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "scene_fixture.h"
#include "world/skillbook.h"

namespace {

// Checks how a book id maps to a skill and a span of ten levels, and what happens when practice
// from a book is refused or begins. The fixture test calls CanPracticeFromBook and then
// StartBookPractice on the same state, so it sees both what a refusal clears and what a start sets
// and sends.
TEST(SkillBook, IdsGiveTheSkillAndTheLevelsTheyFit) {
  // Ten ids in a row serve one skill, one for each ten levels: 63190 - 63182 = 8, so levels 80 to
  // 89 of skill 5. The order starts again with skill 5 at 63292 and 63402.
  const struct {
    uint16_t id;
    int32_t skill, lowest, highest;  // lowest -1: no level fits
  } cases[] = {
      {63182, 5, 0, 9},     {63190, 5, 80, 89},   {63191, 5, 90, 99},   {63192, 6, 0, 9},
      {63252, 0, 0, 9},     {63291, 10, 90, 99},  {63292, 5, 0, 9},     {63402, 5, 0, 9},
      {63511, 10, 90, 99},  {63181, -1, -1, -1},  {63512, -1, -1, -1},  {0, -1, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BookSkillIndex(c.id), c.skill) << c.id;
    if (c.skill < 0) continue;
    for (int32_t level = 0; level <= 100; ++level)
      EXPECT_EQ(BookFitsLevel(c.id, level), level >= c.lowest && level <= c.highest) << c.id << " " << level;
  }
}

class SkillBookTest : public SceneTest {
 protected:
  Tqel_HighLevelSkill state;
};

TEST_F(SkillBookTest, RefusalsAndTheStartOfThePractice) {
  const struct {
    uint16_t vigour;
    uint16_t book;
    uint8_t level;
    bool can;
    const char* canNotice;
    const char* startNotice;
  } cases[] = {
      {24, 63190, 85, false, "精不足 无法修炼", "精不足 无法修炼"},
      {25, 63190, 85, true, "", ""},
      {25, 63190, 95, false, "", "修练书的等级不符"},
      {25, 63512, 95, false, "", ""},
  };
  for (const auto& c : cases) {
    OwnRole->Essence = c.vigour;
    // Index 5 is the skill of book 63190, which fits 85 but not 95.
    OwnRole->CommonSkills[5].Level = c.level;
    OwnRole->WorkState = 0;
    state = Tqel_HighLevelSkill{};
    state.ChosenItem = c.book;
    // The 1 is a filler that shows whether a refusal clears the field.
    state.PracticeItem = 1;
    log.Notices.clear();
    EXPECT_EQ(CanPracticeFromBook(state, c.book), c.can) << c.book;
    EXPECT_EQ(log.Notices.empty() ? std::string() : log.Notices.back().Text, std::string(c.canNotice));
    EXPECT_EQ(state.ChosenItem, c.can ? c.book : 0);
    EXPECT_EQ(state.PracticeItem, c.can ? 1 : 0);
    log.Notices.clear();
    Drain();
    // Set again, because a refusal just above has zeroed it.
    state.ChosenItem = c.book;
    StartBookPractice(state, c.book);
    EXPECT_EQ(log.Notices.empty() ? std::string() : log.Notices.back().Text, std::string(c.startNotice));
    const auto sent = Drain();
    if (c.can) {
      EXPECT_EQ(state.TrainingKind, 2);
      EXPECT_EQ(state.PracticeItem, c.book);
      EXPECT_EQ(OwnRole->WorkState, 2);
      EXPECT_EQ(cursor.Mode, kBookPracticeCursorShape);
      ASSERT_EQ(sent.size(), 1u);
      // The id follows low byte first: 63190 is 0xF6D6, sent as D6 F6.
      const std::string expected =
          std::string("\x9e\x59", 2) + static_cast<char>(c.book & 0xFF) + static_cast<char>(c.book >> 8);
      EXPECT_EQ(sent[0], expected);
    } else {
      EXPECT_EQ(state.ChosenItem, 0);
      EXPECT_NE(state.TrainingKind, 2);
      EXPECT_EQ(OwnRole->WorkState, 0);
      EXPECT_TRUE(sent.empty());
    }
  }
}

}  // namespace
