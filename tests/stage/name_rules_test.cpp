// The name test and rewrite with the forbidden pairs, and the word filter
// by server band.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/gk_commute.h"
#include "res/dgl_dirtyword.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"

namespace {

TEST(NameRules, ForbiddenPairsFailTheTestEvenWhenTheyAreBig5) {
  // Adjacent trail bytes mark the edges of the list: C7 61 fails while C7 60 passes. One forbidden
  // pair fails the whole text, even after valid characters, as with "ab" before A3 BB.
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"\xA3\xBB", false},  // Big5, lead not 0xA1/0xFA: only the pair list refuses it
      {"\xA3\xBA", true},   // its neighbour
      {"\xC6\xBF", false}, {"\xC7\x61", false}, {"\xC7\x60", true},
      {"\xFC\x61", false}, {"\xFC\x60", true},  {"\xFF\xFA", false},
      {"ab\xA3\xBB", false}, {"\xA4\x40\xFD\x74", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Tgk_StageCtrl::IsValidNameText(c.text), c.valid) << c.text;
}

TEST(NameRules, TheRewriteReplacesForbiddenPairs) {
  // Each forbidden pair becomes two ASCII characters, so the byte length stays the same. The last
  // row splits its literals because a hex escape would otherwise take the following b as another
  // digit.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"\xA3\xBB", "!?"},         // lead 163, trail 187
      {"\xFC\x61", "})"},         // lead 252, trail 97
      {"\xC6\xBF", "\\?"},        // lead 198, trail 191
      {"a\xA3\xBA" "b", "a\xA3\xBA" "b"},  // the neighbour stays
  };
  for (const auto& c : cases) EXPECT_EQ(Tgk_StageCtrl::SanitizeName(c.text), c.shown) << c.text;
}

class WordFilterTest : public ::testing::Test {
 protected:
  WordFilterTest() {
    link = std::make_unique<Tgk_Commute>(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>());
    GameLink = link.get();
    stage = std::make_unique<Tgk_StageCtrl>();
    words.AddWord("bad");
  }
  // Both globals point at members of this fixture. The stage goes first, while the link still
  // exists, and the globals are cleared so that no later test follows a dangling pointer.
  ~WordFilterTest() override {
    stage.reset();
    GameLink = nullptr;
    DirtyWords = nullptr;
  }
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_StageCtrl> stage;
  DGL_DirtyWord words;
};

TEST_F(WordFilterTest, BandsThreeAndFourSkipTheList) {
  // The rows pin the band edges: 200 and 401 filter, 201 and 400 do not. "xbadx" shows that a
  // listed word matches inside a longer one.
  const struct {
    int32_t server;
    std::string text;
    bool withList;
    bool filtered;
  } cases[] = {
      {0, "a bad name", true, true},   {1, "a bad name", true, true},   {200, "xbadx", true, true},
      {201, "a bad name", true, false}, {300, "bad", true, false},      {400, "bad", true, false},
      {401, "bad", true, true},        {100, "good", true, false},      {100, "bad", false, false},
  };
  for (const auto& c : cases) {
    // Set anew for each row; with no list, even "bad" on server 100 passes unfiltered.
    DirtyWords = c.withList ? &words : nullptr;
    stage->ServerNumber = c.server;
    EXPECT_EQ(stage->IsFilteredWord(c.text), c.filtered) << c.server << " " << c.text;
  }
}

}  // namespace
