/*
 * Checks the effect table, from the texts inside a record to whole files, and the separate table
 * of recover conditions. Loading fills fixed-size records, and ParseEffectTexts turns each of a
 * record's four effect texts into its own set of kind and value pairs, where the kind is the
 * keyword's position in EffectKeywords. The recover conditions are reached through a global
 * pointer that CreateRecoverConditions sets and FreeRecoverConditions clears, so they have to be
 * called in that order.
 */
#include "res/effect_table.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "table_fixture.h"

namespace {

using databuilder::EffectEntry;

struct ParseCase {
  const char* text;
  std::vector<EffectPair> pairs;
};

// GoogleTest finds this by its name and uses it to print a failing case as its text instead of as
// raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class EffectParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(EffectParse, TextGivesPairs) {
  EffectRecord r;
  // Stale pair data must be rewritten by the parse.
  for (size_t i = EffectRecord::kPairCountOffset; i < EffectRecord::kSize; ++i) r.Bytes[i] = 0x5A;
  // The field includes its length byte, so it holds one character less than its size, and a
  // one-byte length can never exceed 255.
  recbytes::PutText(r.Bytes.data() + EffectRecord::kEffectTextOffsets[0],
                    std::min<size_t>(EffectRecord::kEffectTextFields[0] - 1, 255), GetParam().text);
  TEffectTBManager::ParseEffectTexts(r);
  const auto& want = GetParam().pairs;
  // Stops the test on a wrong count, so the loop below does not read pairs that were never
  // written.
  ASSERT_EQ(r.PairCount(1), static_cast<int32_t>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r.Pair(1, static_cast<int>(i)).Kind, want[i].Kind) << i;
    EXPECT_EQ(r.Pair(1, static_cast<int>(i)).Value, want[i].Value) << i;
  }
  // The other three texts are empty, yet their counts must be reset to 0 as well; the 0x5A filling
  // would otherwise remain as a huge count.
  for (int set = 2; set <= 4; ++set) EXPECT_EQ(r.PairCount(set), 0);
}

// A text is split at semicolons and each piece at its colon: "AddMaxLife:100;CheckPlayTime:2"
// gives {5, 100} and {27, 2}. An unknown name gives kind 0, and a number that is missing,
// unreadable or too large gives value 0. A set holds at most eight pairs, so the ninth and tenth
// of ten pieces are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectParse,
    ::testing::Values(
        ParseCase{"", {}}, ParseCase{"AddMaxLife:100;CheckPlayTime:2", {{5, 100}, {27, 2}}},
        ParseCase{"AddMaxLife:100;;AddNowLife:50", {{5, 100}}},  // empty piece ends the set
        ParseCase{";AddMaxLife:100", {}},
        ParseCase{"addmaxlife:100", {{0, 100}}},  // case-sensitive keywords
        ParseCase{"AddMaxLife:abc", {{5, 0}}},
        ParseCase{"CheckPlayTime", {{27, 0}}},  // no colon: value 0
        ParseCase{" AddMaxLife:1", {{0, 1}}},   // names are not trimmed
        ParseCase{"AddMaxLife: 7", {{5, 7}}},   // leading blanks of a number are allowed
        ParseCase{"CheckPlayTimeLowTo:-3;nil:9;Unknown:4", {{28, -3}, {0, 9}, {0, 4}}},
        ParseCase{"AddMaxLife:99999999999", {{5, 0}}},  // out of 32 bits
        ParseCase{"nil:1;nil:2;nil:3;nil:4;nil:5;nil:6;nil:7;nil:8;nil:9;nil:10",
                  {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
        ParseCase{"AddMaxLife:1;", {{5, 1}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::to_string(info.index); });

TEST(EffectKeywords, EveryKeywordGivesItsPosition) {
  for (int i = 0; i < kEffectKeywordCount; ++i) {
    EXPECT_EQ(TEffectTBManager::KeywordIndex(EffectKeywords[static_cast<size_t>(i)]), i);
  }
  EXPECT_EQ(TEffectTBManager::KeywordIndex("AddMaxLife"), 5);
  EXPECT_EQ(TEffectTBManager::KeywordIndex("CheckPlayTimeLowTo"), 28);
  // No match also gives 0, so kind 0 can mean either the first keyword or an unknown one.
  EXPECT_EQ(TEffectTBManager::KeywordIndex(""), 0);
}

TEST(EffectTable, ReadsBackWhatTheBuilderWrote) {
  TableFolder folder;
  EffectEntry a{
      7,          3,
      "金疮药",   "药效时间到",
      "药效开始", {"AddMaxLife:100", "", "ResistCondition:4", "CheckMaxLife:1;AddNowLife:2"}};
  // Each text that is set here has the greatest length its field can hold: 65 for the name and 255
  // for the others. A field offset that is wrong by one would show in the neighbouring text.
  EffectEntry b{9,
               4,
               std::string(65, 'n'),
               std::string(255, 'o'),
               std::string(255, 's'),
               {std::string(255, 'x'), "", "", ""}};
  EffectEntry dup{7, 8, "second", "", "", {}};
  folder.Write("dat\\Effect.dat", databuilder::EffectFile({a, b, dup}));

  TEffectTBManager table;
  ASSERT_TRUE(table.LoadFromFile(DataDir + "dat\\Effect.dat"));
  ASSERT_EQ(table.Count(), 3);
  const EffectRecord* r = table.FindEffect(7);
  ASSERT_NE(r, nullptr);
  // Comparing addresses proves that the lookup returns the stored record itself, and of the two
  // records with id 7 the first one.
  EXPECT_EQ(r, &table.Record(0));  // first in file order
  EXPECT_EQ(r->EffectType(), 3);
  EXPECT_EQ(r->Name(), a.Name);
  EXPECT_EQ(r->NoticeText(), a.Notice);
  EXPECT_EQ(r->StartText(), a.Start);
  // Effect texts and pair sets are numbered from 1, while the builder's array starts at 0.
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(r->EffectText(k), a.EffectTexts[static_cast<size_t>(k - 1)]);
  EXPECT_EQ(r->PairCount(1), 1);
  // An empty text leaves its own set empty and does not shift the later ones: ResistCondition
  // stays in set 3.
  EXPECT_EQ(r->PairCount(2), 0);
  EXPECT_EQ(r->PairCount(3), 1);
  EXPECT_EQ(r->Pair(3, 0).Kind, 14);
  EXPECT_EQ(r->Pair(3, 0).Value, 4);
  EXPECT_EQ(r->PairCount(4), 2);
  EXPECT_EQ(r->Pair(4, 1).Kind, 6);

  const EffectRecord* rb = table.FindEffect(9);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->Name(), b.Name);
  EXPECT_EQ(rb->NoticeText(), b.Notice);
  EXPECT_EQ(rb->StartText(), b.Start);
  EXPECT_EQ(rb->EffectText(1), b.EffectTexts[0]);
  EXPECT_EQ(table.FindEffect(8), nullptr);
}

TEST(EffectTable, LengthByteLargerThanItsFieldIsCut) {
  EffectRecord r;
  // Without the cut, the name would run on into the bytes of the fields behind it.
  r.Bytes[EffectRecord::kNameOffset] = 200;  // the field holds 65 characters
  EXPECT_EQ(r.Name().size(), 65u);
}

TEST(EffectTable, EmptyFileAndMissingFile) {
  TableFolder folder;
  TEffectTBManager table;
  // A missing file is an ordinary false, unlike a damaged one, which raises ReadError.
  EXPECT_FALSE(table.LoadFromFile(DataDir + "dat\\Effect.dat"));
  folder.Write("dat\\Effect.dat", databuilder::EffectFile({}));
  ASSERT_TRUE(table.LoadFromFile(DataDir + "DAT\\effect.DAT"));  // any letter case
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(table.FindEffect(0), nullptr);
  EXPECT_EQ(table.FindEffect(1), nullptr);
}

TEST(EffectTable, BadFilesRaiseNamingTheFile) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto oneRecord = databuilder::EffectFile({EffectEntry{1, 1, "a", "", "", {}}});
  auto truncated = oneRecord;
  truncated.pop_back();
  // Read as a signed 32-bit number, low byte first, this count is -1.
  std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF};
  // This count is 2147483647 with only three bytes behind it, so it has to be refused by comparing
  // it with the file's size.
  std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
  const Case cases[] = {{"truncated record", truncated},
                        {"negative count", negative},
                        {"huge count", huge},
                        {"no count", {1, 0}}};
  for (const Case& c : cases) {
    TableFolder folder;
    folder.Write("dat\\Effect.dat", c.bytes);
    TEffectTBManager table;
    try {
      table.LoadFromFile(DataDir + "dat\\Effect.dat");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find("dat\\Effect.dat"), std::string::npos) << c.what;
    }
    // A failed load leaves no partly filled table.
    EXPECT_EQ(table.Count(), 0) << c.what;
  }
}

TEST(EffectTable, TrailingBytesAfterTheLastRecordAreIgnored) {
  TableFolder folder;
  auto bytes = databuilder::EffectFile({EffectEntry{4, 1, "a", "", "", {"nil:1"}}});
  bytes.insert(bytes.end(), 100, 0xEE);
  folder.Write("dat\\Effect.dat", bytes);
  TEffectTBManager table;
  ASSERT_TRUE(table.LoadFromFile("dat\\Effect.dat"));
  EXPECT_EQ(table.Count(), 1);
}

TEST(RecoverConditions, StartsWithConditionOne) {
  CreateRecoverConditions();
  ASSERT_NE(RecoverConditions, nullptr);
  auto& m = *RecoverConditions;
  const auto* one = m.FindCondition(1, 0);
  ASSERT_NE(one, nullptr);
  // The values keep the order in which they were added. A lookup with value 0 asks only whether
  // the condition exists.
  EXPECT_EQ(one->Values, (std::vector<int32_t>{5, 15, 8, 2, 6, 3, 10, 26}));
  EXPECT_EQ(one->ValueCount, 8);

  m.AddCondition(1, 15);  // already there
  m.AddCondition(1, 0);   // 0 means "any" and is never stored
  EXPECT_EQ(m.FindCondition(1, 0)->ValueCount, 8);
  EXPECT_EQ(m.Count(), 1);

  struct Find {
    int32_t id, value;
    bool found;
  };
  // Condition 1 holds 26 but not 4. An id that is absent, zero or negative finds nothing, whatever
  // the value.
  for (const Find& f : {Find{1, 26, true}, Find{1, 4, false}, Find{2, 0, false}, Find{0, 0, false},
                        Find{-1, 5, false}}) {
    EXPECT_EQ(m.FindCondition(f.id, f.value) != nullptr, f.found) << f.id << "," << f.value;
  }
  FreeRecoverConditions();
  EXPECT_EQ(RecoverConditions, nullptr);
}

TEST(RecoverConditions, IdsAndLimits) {
  TEffectSpecial_RecoverConditionManager m;
  EXPECT_EQ(m.FindCondition(1, 0), nullptr);  // empty table
  m.AddCondition(0, 5);
  m.AddCondition(-3, 5);
  EXPECT_EQ(m.Count(), 0);
  // 65535 is the largest id accepted. Zero and negative ids are ignored without an error, but one
  // that is too large raises RangeError.
  EXPECT_THROW(m.AddCondition(65536, 5), RangeError);
  m.AddCondition(65535, 0);  // creates the condition with no values
  ASSERT_NE(m.FindCondition(65535, 0), nullptr);
  EXPECT_EQ(m.FindCondition(65535, 7), nullptr);  // no values ends the scan
  // Fills condition 2 to its limit of 255 values, so the next new value must raise an error. The
  // check for a value already held has to come before the check for a full list.
  for (int v = 1; v <= 255; ++v) m.AddCondition(2, v);
  EXPECT_EQ(m.FindCondition(2, 0)->ValueCount, 255);
  EXPECT_THROW(m.AddCondition(2, 256), RangeError);
  m.AddCondition(2,
                 255);  // a value already held changes nothing, even when full
}

}  // namespace
