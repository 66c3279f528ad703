// The practice rules' tables file: what the data builder writes reads back
// whole, a damaged file is refused without touching the tables in use, and
// a missing file leaves every table empty.
#include "res/practice_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice_rule_rows.h"
#include "table_fixture.h"

namespace {

int32_t IdCount(const std::vector<IdSpan>& spans) {
  int32_t n = 0;
  for (const IdSpan& s : spans) n += s.Last - s.First + 1;
  return n;
}

TEST(PracticeRulesFile, TheBuiltTablesReadBackWhole) {
  const PracticeRules rules = databuilder::DefaultPracticeRules();
  const std::vector<uint8_t> bytes = WritePracticeRules(rules);
  PracticeRules back;
  std::string error;
  ASSERT_TRUE(ReadPracticeRules(bytes.data(), bytes.size(), "PracticeRule.dat", back, error)) << error;
  EXPECT_EQ(IdCount(back.CastrationBarredArts), 68);
  EXPECT_EQ(IdCount(back.Ceiling200Arts), 15);
  EXPECT_EQ(IdCount(back.Ceiling100Arts), 12);
  ASSERT_EQ(back.StoneWallCopyTable.size(), 15u);
  EXPECT_EQ(back.StoneWallCopyTable[14].Sect, 14);
  EXPECT_EQ(back.StoneWallCopyTable[14].CopyItem, 33617);
  EXPECT_EQ(back.StoneWallCopyTable[14].Arts[3], 1052);
  EXPECT_EQ(back.ThirdTurnKinds[0].size(), 19u);
  EXPECT_EQ(back.ThirdTurnKinds[1].size(), 12u);
  EXPECT_EQ(back.ThirdTurnKinds[2].size(), 7u);
  EXPECT_EQ(back.ThirdTurnKinds[0][11].MinLevel, 350);
  EXPECT_EQ(WritePracticeRules(back), bytes);
}

TEST(PracticeRulesFile, ADamagedFileIsRefusedAndChangesNothing) {
  const std::vector<uint8_t> good = WritePracticeRules(databuilder::DefaultPracticeRules());
  std::vector<uint8_t> backwards = {1, 0, 9, 0, 8, 0};  // one span, 9..8
  backwards.resize(good.size(), 0);
  std::vector<uint8_t> huge = good;
  huge[0] = 0xFF;
  huge[1] = 0xFF;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"a byte after the end", [&good] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"a span ending before it starts", backwards},
      {"a count over the limit", huge},
  };
  for (const auto& c : cases) {
    PracticeRules out;
    out.Ceiling100Arts = {{7, 7}};
    std::string error;
    EXPECT_FALSE(ReadPracticeRules(c.bytes.data(), c.bytes.size(), "PracticeRule.dat", out, error)) << c.name;
    EXPECT_NE(error.find("PracticeRule.dat"), std::string::npos) << c.name;
    ASSERT_EQ(out.Ceiling100Arts.size(), 1u) << c.name;
  }
  PracticeRules bad;
  bad.PracticeMapArts = {{5, 4}};
  EXPECT_THROW(WritePracticeRules(bad), std::invalid_argument);
}

TEST(PracticeRulesFile, ReadOnceFromTheDataFolderAndEmptyWithoutIt) {
  TableFolder folder;
  ForgetPracticeRules();
  EXPECT_TRUE(PracticeRuleTables().CastrationBarredArts.empty());
  // Read once: a file appearing later is not seen until the tables are forgotten.
  folder.Write(kPracticeRulesFile, WritePracticeRules(databuilder::DefaultPracticeRules()));
  EXPECT_TRUE(PracticeRuleTables().CastrationBarredArts.empty());
  ForgetPracticeRules();
  EXPECT_TRUE(InIdSpans(PracticeRuleTables().CastrationBarredArts, 4031));
  EXPECT_FALSE(InIdSpans(PracticeRuleTables().CastrationBarredArts, 4030));
  ForgetPracticeRules();
}

}  // namespace
