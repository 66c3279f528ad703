// The demo server's pet bag: puts and takes answer what really moved, money
// moves within what each side holds, and an errand's result waits for the
// server's clock to pass ten seconds.
#include "demo_pet_bag_answers.h"

#include <gtest/gtest.h>

#include "demo_life.h"
#include "demo_role.h"
#include "script.h"

namespace demo_pet_bag_test {

using testserver::DemoPetBagAnswers;
using testserver::DemoState;

std::string B(int v) { return std::string(1, static_cast<char>(v)); }
// Four bytes, low byte first: 70 becomes 46 00 00 00.
std::string Le(uint32_t v) { return B(v & 0xFF) + B((v >> 8) & 0xFF) + B((v >> 16) & 0xFF) + B(v >> 24); }
// One bag entry is five bytes: id, second key and the extra byte. Requests and answers use the
// same layout, so a test can expect back the very string it sent.
std::string Entry(uint16_t id, uint16_t key, uint8_t extra) {
  return B(id & 0xFF) + B(id >> 8) + B(key & 0xFF) + B(key >> 8) + B(extra);
}

TEST(DemoPetBag, PutsAndTakesAnswerWhatMoved) {
  DemoState state;
  // The first two entries share an id and differ only in the second key, so taking one shows
  // whether both are compared.
  const std::string a = Entry(30001, 0, 1), b = Entry(30001, 7, 1), c = Entry(30002, 0, 0);
  const struct {
    const char* what;
    std::string request;
    std::vector<std::string> answers;
    size_t held;
  } steps[] = {
      {"put two, a cut tail left out", B(151) + B(28) + a + b + "xx", {B(36) + a + b}, 2},
      // Only the entry with the same second key leaves the bag.
      {"take one held, one never put", B(151) + B(29) + b + c, {B(37) + b}, 1},
      {"take the same again", B(151) + B(29) + b, {B(37)}, 1},
      {"another pet request", B(151) + B(8) + "x", {}, 1},
  };
  // The steps share one state and depend on their order: the repeated take gets a bare 37 because
  // the step before it already removed that entry.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    std::string line;
    EXPECT_EQ(DemoPetBagAnswers(s.request, state, line), s.answers);
    EXPECT_EQ(state.PetBag.Bag.size(), s.held);
  }
}

TEST(DemoPetBag, TheBagHoldsAHundred) {
  DemoState state;
  // With 99 places filled only one of the two entries sent fits. The answer names that one alone,
  // so the client learns what was really moved.
  state.PetBag.Bag.resize(99);
  std::string line;
  const std::string e = Entry(30001, 0, 0);
  EXPECT_EQ(DemoPetBagAnswers(B(151) + B(28) + e + e, state, line), std::vector<std::string>{B(36) + e});
  EXPECT_EQ(state.PetBag.Bag.size(), 100u);
}

TEST(DemoPetBag, MoneyMovesWithinWhatEachSideHolds) {
  DemoState state;
  // Read before any money moves, as the total that every later step must still add up to.
  const uint32_t carried = testserver::DemoShopMoney(state);
  const struct {
    const char* what;
    int sub;
    uint32_t asked;
    int64_t pet;
  } steps[] = {
      {"deposit", 31, 300, 300},
      {"withdraw more than the pet holds", 32, 1000, 0},
      {"deposit more than carried", 31, carried + 5, carried},
  };
  // Amounts are cut to what the giving side holds. After the deposit of 300, asking for 1000 back
  // returns just 300 and leaves the pet 0; asking to deposit 5 more than is carried moves all that
  // is carried.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    std::string line;
    const auto answers = DemoPetBagAnswers(B(151) + B(s.sub) + Le(s.asked), state, line);
    EXPECT_EQ(state.PetBag.PetMoney, s.pet);
    // Added in 64 bits so that the sum cannot wrap.
    EXPECT_EQ(int64_t{testserver::DemoShopMoney(state)} + state.PetBag.PetMoney, int64_t{carried});
    EXPECT_EQ(answers, std::vector<std::string>{B(39) + Le(testserver::DemoShopMoney(state)) +
                                                Le(static_cast<uint32_t>(s.pet))});
  }
}

TEST(DemoPetBag, AnErrandComesBackTenSecondsAfterTheFirstStep) {
  DemoState state;
  const std::string a = Entry(30001, 0, 1);
  state.PetBag.Bag = {{30001, 0, 1}};
  std::string line;
  EXPECT_TRUE(DemoPetBagAnswers(B(151) + B(30) + B(1) + a, state, line).empty());
  EXPECT_EQ(line, "pet errand (151/30): kind 1 sent");
  std::vector<std::string> lines;
  // The request carries no time, so the first call with a clock starts the wait: from 5000,
  // nothing is back at 14999 and the result comes at 15000.
  EXPECT_TRUE(testserver::DueDemoPetErrands(state, 5000, lines).empty());
  EXPECT_TRUE(testserver::DueDemoPetErrands(state, 14999, lines).empty());
  const auto back = testserver::DueDemoPetErrands(state, 15000, lines);
  // The sale: result 1, the pet's money with the demo's 70 an item, the item sold.
  EXPECT_EQ(back, std::vector<std::string>{B(38) + B(1) + B(1) + Le(70) + a});
  // The same list went through all three calls, so a single entry also shows that the two early
  // calls wrote no line.
  EXPECT_EQ(lines, std::vector<std::string>{"pet errand (151/30): kind 1 back with 1 items, pet money 70"});
  EXPECT_TRUE(state.PetBag.Errands.empty());
}

TEST(DemoPetBag, ErrandResultsByKind) {
  const std::string a = Entry(30001, 0, 1);
  const struct {
    const char* what;
    // Holds the kind and what follows it; the 151 and 30 in front are added when it is sent. A
    // purchase of one item leaves 90 of 200, so it costs 110, and two are beyond the pet's money:
    // that result ends after its code, with no money or items.
    std::string request;
    int64_t petMoney;
    std::string result;
  } cases[] = {
      {"purchase paid from the pet", B(2) + a, 200, B(38) + B(2) + B(1) + Le(90) + a},
      {"purchase beyond the pet's money", B(2) + a + a, 200, B(38) + B(2) + B(2)},
      {"repair of a carried item", B(4) + a, 0, B(38) + B(4) + B(1) + Le(0) + a},
      {"delivery to 柳青", B(5) + Le(testserver::DemoWalkerA) + a, 0, B(38) + B(5) + B(1) + a},
      {"delivery of nothing carried", B(5) + Le(testserver::DemoWalkerA) + Entry(1, 1, 1), 0, B(38) + B(5) + B(2)},
      {"search for 柳青", B(6) + Le(testserver::DemoWalkerA), 0, B(38) + B(6) + B(3)},
      {"search for a stranger", B(6) + Le(77), 0, B(38) + B(6) + B(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state for each case, so an item or money used up by one errand cannot change the next.
    DemoState state;
    state.PetBag.Bag = {{30001, 0, 1}};
    state.PetBag.PetMoney = c.petMoney;
    std::string line;
    DemoPetBagAnswers(B(151) + B(30) + c.request, state, line);
    std::vector<std::string> lines;
    // This call only starts the errand's wait at 1, so its return value is not checked; without it
    // the next call would start the wait instead of ending it.
    testserver::DueDemoPetErrands(state, 1, lines);
    EXPECT_EQ(testserver::DueDemoPetErrands(state, 1 + testserver::DemoPetErrandMs, lines),
              std::vector<std::string>{c.result});
  }
}

}  // namespace demo_pet_bag_test
