/*
 * Checks the script parser's refusals and the demo server's account, enter-game, whisper and item
 * answers. Most tests walk a few inputs and compare whole strings, which pins field order, sizes
 * and byte order at once. The one test that changes a DemoState makes its own, so nothing carries
 * over to the others.
 */
#include "script.h"

#include <gtest/gtest.h>

#include "demo_item_answers.h"

#include "chars/gk_role.h"

#include <stdexcept>

TEST(ScriptTest, RefusesStepsItDoesNotUnderstand) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 3\n", "line 1: unknown step jump"},
      {"\nexpect\n", "line 2: too few words"},
      {"expect 300\n", "line 1: not a byte"},
      {"send medium 3\n", "line 1: unknown form medium"},
      {"login 1 2 3\n", "line 1: too few words"},
      {"rekey 1 2 3 x\n", "line 1: not a number: x"},
  };
  for (const auto& c : cases) {
    try {
      testserver::Script::Parse(c.text);
      // Reached when Parse accepts the text; without it such a row would pass unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  EXPECT_NO_THROW(testserver::Script::Parse("# only a comment\n\nclose\n"));
}

TEST(DemoStateTest, AccountsStartingWithNewHaveNoCharacterUntilTheyCreateOne) {
  testserver::DemoState state;
  // The prefix "new" is matched in either case and at the start alone, so "renew" and the empty
  // name are not new.
  const struct {
    const char* account;
    bool isNew;
  } cases[] = {{"newhero", true}, {"NEWHERO", true}, {"new", true}, {"demo", false}, {"renew", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(state.IsNewAccount(c.account), c.isNew) << c.account;
  state.CreatedAccounts.push_back("newhero");
  // A created character ends the new state for that account, and this lookup ignores case too.
  EXPECT_FALSE(state.IsNewAccount("NewHero"));
  EXPECT_TRUE(state.IsNewAccount("newother"));
}

TEST(DemoStateTest, TheEnterGameMessagePutsTheCharacterOnTheDemoMap) {
  const std::string p = testserver::DemoEnterGame("a very long name of a hero");
  // Head with six items (the demo book the sixth) and nine worn items,
  // character record, the role record, closing block.
  ASSERT_EQ(p.size(), 51u + 30u + 50u + Tgk_Role::RoleRecordSize + 22u);
  // The character record starts at 51 + 30 = 81. Its byte 4 holds the name's length, 16 for this
  // name of 26 bytes.
  const std::string record = p.substr(51 + 30, 50);
  EXPECT_EQ(static_cast<uint8_t>(record[4]), 16u) << "the name is cut to its field";
  EXPECT_EQ(static_cast<uint8_t>(record[38]) | (static_cast<uint8_t>(record[39]) << 8), testserver::DemoMap);
  EXPECT_EQ(p[51 + 30 + 50 + Tgk_Role::RoleRecordOffset(231)], 1) << "figure 1";
}

#include "demo_whisper.h"

TEST(DemoChatTest, AWhisperToACharacterIsAnsweredByIt) {
  // A whisper is 03, the other's id in four bytes, low byte first (59 1B is 7001), the link count
  // and the text. The length is passed because the zero bytes would otherwise end the literal.
  const std::string whisper = std::string("\x03\x59\x1B\x00\x00\x00", 6) + "hi";
  EXPECT_EQ(testserver::DemoWhisperAnswer(whisper), std::string("\x03\x59\x1B\x00\x00\x00", 6) + "收到：hi");
  // The five link bytes are left out of the reply, and its link count is 0 again.
  const std::string linked = std::string("\x03\x59\x1B\x00\x00\x01", 6) + "12345" + "yo";
  EXPECT_EQ(testserver::DemoWhisperAnswer(linked), std::string("\x03\x59\x1B\x00\x00\x00", 6) + "收到：yo");
  const std::string toSelf = std::string("\x03\xE9\x03\x00\x00\x00", 6) + "hi";
  EXPECT_EQ(testserver::DemoWhisperAnswer(toSelf), "") << "the player's own id";
  EXPECT_EQ(testserver::DemoWhisperAnswer(std::string("\x03\x59\x1B\x00\x00\x06", 6)), "") << "bad link count";
  EXPECT_EQ(testserver::DemoWhisperAnswer(std::string("\x03\x59\x1B", 3)), "");
}

TEST(DemoItemsTest, ItemRequestsAreCheckedAndAnswered) {
  using testserver::DemoItemRequestAnswer;
  const auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
  };
  const std::string own = le(testserver::DemoOwnId, 4);
  const std::string item = le(11001, 2) + le(1, 2) + le(100, 1);
  const struct {
    const char* name;
    std::string request;
    int type;
    std::string payload;
  } cases[] = {
      {"equip", "\x15\x06" + item, 23, own + "\x06" + item},
      {"unequip", std::string("\x16\x06"), 24, own + "\x06"},
      {"drop", "\x0D" + item + le(990, 2) + le(2010, 2), 13, own + item + le(990, 2) + le(2010, 2)},
      {"waist put", "\x98\x0E" + item, 184, "\x12" + item},
      {"waist take", "\x98\x0F" + item, 184, "\x13" + item},
      {"equip too long", "\x15\x06" + item + "x", 0, ""},
      {"drop too short", "\x0D" + item, 0, ""},
      {"waist too short", "\x98\x0E" + item.substr(0, 4), 0, ""},
      {"not an item request", std::string("\x56\x01"), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = DemoItemRequestAnswer(c.request);
    EXPECT_EQ(a.type, c.type) << c.name;
    EXPECT_EQ(a.payload, c.payload) << c.name;
    // Type 0 with an error marks a malformed item request; type 0 without one marks a request of
    // another kind.
    EXPECT_EQ(a.error.empty(), c.type != 0 || std::string(c.name) == "not an item request") << c.name;
  }
}
