/*
 * Checks the forbidden-word list: matching, loading from a scrambled file, and what happens when
 * that file is missing. Words come from AddWord or LoadFromFile, and ContainsDirtyWord then looks
 * for each of them as a run of bytes anywhere in the text.
 */
#include "res/dgl_dirtyword.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "res/filelog.h"
#include "res/scramble_keys.h"
#include "table_fixture.h"

namespace {

TEST(DirtyWords, Matching) {
  DGL_DirtyWord list;
  // The empty word is there on purpose: every text contains the empty string, so a plain search
  // would refuse "good" as well.
  for (const char* w : {"bad", "", "坏"}) list.AddWord(w);
  struct Case {
    std::string text;
    bool refused;
  };
  // The last case holds BB B5 at offset 1 of its four bytes. In UTF-8 the word is E5 9D 8F, so
  // that case passes there.
  const std::string badChar = "坏";  // GBK BB B5
  const Case cases[] = {
      {"", false},
      {"good", false},
      {"bad", true},
      {"notbadatall", true},  // inside a longer word
      {"BAD", false},         // case-sensitive
      {"Bad", false},
      {"坏人", true},
      // The trail byte of one character and the lead byte of the next spell
      // the forbidden character: the match is byte-wise.
      {std::string("\xC1\xBB") + "\xB5\xC1", QZ_LITERALS_ARE_GBK != 0},
  };
  for (const Case& c : cases) EXPECT_EQ(list.ContainsDirtyWord(c.text), c.refused) << c.text;
  ASSERT_EQ(badChar.size(), QZ_LITERALS_ARE_GBK ? 2u : 3u);
}

TEST(DirtyWords, NoWordsOrOnlyEmptyWordsPassEveryText) {
  DGL_DirtyWord list;
  EXPECT_FALSE(list.ContainsDirtyWord("anything"));
  list.AddWord("");
  EXPECT_FALSE(list.ContainsDirtyWord("anything"));
  EXPECT_FALSE(list.ContainsDirtyWord(""));
}

TEST(DirtyWords, LoadsWordsInFileOrder) {
  TableFolder folder;
  const std::vector<std::string> words = {"fool", "", "fool", "坏蛋", "a b "};
  folder.Write("Dat\\DirtyWord.Dat", databuilder::DirtyWordFile(words));
  DGL_DirtyWord list;
  ASSERT_TRUE(list.LoadFromFile(DataDir + "Dat\\DirtyWord.Dat"));
  // Empty and repeated words keep their places, so positions match the file's lines.
  ASSERT_EQ(list.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.Word(i), words[static_cast<size_t>(i)]);
  // A position outside the list gives an empty text, the same as the stored empty word at position
  // 1.
  EXPECT_EQ(list.Word(5), "");
  EXPECT_EQ(list.Word(-1), "");
  EXPECT_TRUE(list.ContainsDirtyWord("You fool"));
}

TEST(DirtyWords, MissingFileLeavesTheListAsItWas) {
  TableFolder folder;
  DGL_DirtyWord list;
  list.AddWord("x");
  EXPECT_FALSE(list.LoadFromFile(DataDir + "Dat\\DirtyWord.Dat"));  // no log: nothing written
  EXPECT_EQ(list.Count(), 1);

  TempDir logs;
  CreateGameLogs(logs.path().string());
  EXPECT_FALSE(list.LoadFromFile(DataDir + "Dat\\DirtyWord.Dat"));
  // The name is taken before FreeGameLogs, which sets ErrorLog to null.
  const std::string logFile = ErrorLog->FileName();
  FreeGameLogs();
  std::ifstream in(logFile, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // The logged path is the part below DataDir.
  EXPECT_NE(content.str().find("forbidden-word list not found: Dat\\DirtyWord.Dat"), std::string::npos)
      << content.str();
}

TEST(DirtyWords, DecodeLineIsItsOwnInverse) {
  const std::string plain = "abc\x80\xFF";
  const std::string scrambled = DGL_DirtyWord::DecodeLine(plain);
  EXPECT_NE(scrambled, plain);
  // Both sides are compared as uint8_t because char may be signed.
  EXPECT_EQ(static_cast<uint8_t>(scrambled[0]), static_cast<uint8_t>('a' ^ scramble::kDirtyWordKey));
  EXPECT_EQ(DGL_DirtyWord::DecodeLine(scrambled), plain);
}

}  // namespace
