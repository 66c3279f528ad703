// The demo's answer rows: the demo's own rows are consistent (every overlap
// declared), the check refuses what it should on small sets, the declared
// order is the order the rows are asked in, and a request reaches only the
// rows that take it.
#include "demo_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testserver::DemoAnswerOverlap;
using testserver::DemoAnswerSet;
using testserver::DemoWhen;
using testserver::kAnySub;

bool Pass(testserver::DemoCall&) { return false; }
void Watch(testserver::DemoCall&) {}

TEST(DemoAnswerRows, TheDemosRowsDeclareEveryOverlap) {
  for (const std::string& fault : testserver::DemoAnswerRowFaults()) ADD_FAILURE() << fault;
  size_t rows = 0;
  for (const DemoAnswerSet& set : testserver::DemoAnswerSets()) rows += set.rows.size();
  EXPECT_GT(rows, 100u);
}

TEST(DemoAnswerRows, TheCheckRefusesUndeclaredOverlapsAndBadDeclarations) {
  struct Case {
    const char* name;
    std::vector<DemoAnswerSet> sets;
    std::vector<DemoAnswerOverlap> overlaps;
    size_t faults;
  };
  const auto set = [](std::vector<testserver::DemoAnswerRow> rows) { return DemoAnswerSet{"test", std::move(rows)}; };
  const std::vector<Case> cases = {
      {"disjoint sub-codes need nothing",
       {set({{"a", 160, 20, 25, DemoWhen::InGame, Pass}, {"b", 160, 26, 30, DemoWhen::InGame, Pass}})},
       {},
       0},
      {"other types need nothing",
       {set({{"a", 160, kAnySub, kAnySub, DemoWhen::InGame, Pass}}),
        set({{"b", 161, kAnySub, kAnySub, DemoWhen::InGame, Pass}})},
       {},
       0},
      {"meeting sub-codes undeclared",
       {set({{"a", 160, 20, 25, DemoWhen::InGame, Pass}}), set({{"b", 160, 25, 30, DemoWhen::InGame, Pass}})},
       {},
       1},
      {"a whole type meets every sub-code",
       {set({{"a", 160, kAnySub, kAnySub, DemoWhen::InGame, Pass}, {"b", 160, 5, 5, DemoWhen::Always, Pass}})},
       {},
       1},
      {"declared",
       {set({{"a", 160, 20, 25, DemoWhen::InGame, Pass}, {"b", 160, 25, 30, DemoWhen::InGame, Pass}})},
       {{160, {"b", "a"}, "test"}},
       0},
      {"declared for another type",
       {set({{"a", 160, 20, 25, DemoWhen::InGame, Pass},
             {"b", 160, 25, 30, DemoWhen::InGame, Pass},
             {"a", 161, kAnySub, kAnySub, DemoWhen::InGame, Pass},
             {"b", 161, kAnySub, kAnySub, DemoWhen::InGame, Pass}})},
       {{161, {"a", "b"}, "test"}},
       1},
      {"a declared name without a row of the type",
       {set({{"a", 160, 20, 25, DemoWhen::InGame, Pass}, {"b", 160, 25, 30, DemoWhen::InGame, Pass}})},
       {{160, {"a", "b", "c"}, "test"}},
       1},
      {"one answerer's rows meet each other",
       {set({{"a", 160, 20, 25, DemoWhen::InGame, Pass}, {"a", 160, 24, 30, DemoWhen::InGame, Pass}})},
       {},
       1},
      {"declarations in a circle",
       {set({{"a", 7, kAnySub, kAnySub, DemoWhen::InGame, Pass},
             {"b", 7, kAnySub, kAnySub, DemoWhen::InGame, Pass},
             {"c", 7, kAnySub, kAnySub, DemoWhen::InGame, Pass}})},
       {{7, {"a", "b"}, "test"}, {7, {"b", "c"}, "test"}, {7, {"c", "a"}, "test"}},
       1},
      {"a row without its answerer", {set({{"a", 7, kAnySub, kAnySub, DemoWhen::InGame, nullptr}})}, {}, 1},
      {"a backward sub-code range", {set({{"a", 7, 9, 3, DemoWhen::InGame, Pass}})}, {}, 1},
  };
  std::vector<Case> watched = {
      {"a watcher in the order", {DemoAnswerSet{"test", {}, {{"w", DemoWhen::Always, Watch}}}}, {}, 0},
      {"a watcher missing from the order", {DemoAnswerSet{"test", {}, {{"v", DemoWhen::Always, Watch}}}}, {}, 2},
      {"a watcher in two sets",
       {DemoAnswerSet{"one", {}, {{"w", DemoWhen::Always, Watch}}},
        DemoAnswerSet{"two", {}, {{"w", DemoWhen::Always, Watch}}}},
       {},
       1},
  };
  for (const Case& c : watched) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> faults = testserver::DemoAnswerRowFaults(c.sets, c.overlaps, {"w"});
    EXPECT_EQ(faults.size(), c.faults);
    if (faults.size() != c.faults)
      for (const std::string& f : faults) ADD_FAILURE() << f;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> faults = testserver::DemoAnswerRowFaults(c.sets, c.overlaps);
    EXPECT_EQ(faults.size(), c.faults);
    if (faults.size() != c.faults)
      for (const std::string& f : faults) ADD_FAILURE() << f;
  }
}

TEST(DemoAnswerRows, RowsAreAskedInTheDeclaredOrder) {
  // The sets list c, b, a; the declaration puts a before c, and b (which
  // meets neither) keeps its place among the sets.
  const std::vector<DemoAnswerSet> sets = {
      {"one", {{"c", 107, kAnySub, kAnySub, DemoWhen::InGame, Pass}}},
      {"two", {{"b", 107, 200, 201, DemoWhen::InGame, Pass}, {"a", 107, 1, 3, DemoWhen::InGame, Pass}}},
  };
  const std::vector<DemoAnswerOverlap> overlaps = {{107, {"a", "c", "b"}, "test"}};
  EXPECT_TRUE(testserver::DemoAnswerRowFaults(sets, overlaps).empty());
  EXPECT_EQ(testserver::DemoAnswerOrder(sets, overlaps, 107), (std::vector<std::string>{"a", "c", "b"}));
  // The demo's own: a map event's report is answered by the plain event
  // report and the popup list last.
  const auto demo = testserver::DemoAnswerOrder(testserver::DemoAnswerSets(), testserver::DemoAnswerOverlaps(), 107);
  ASSERT_GE(demo.size(), 3u);
  EXPECT_EQ(demo[demo.size() - 2], "event report");
  EXPECT_EQ(demo.back(), "popup lists");
}

TEST(DemoAnswerRows, ARequestReachesTheRowsThatTakeItUntilOneAnswers) {
  // The sub-code ranges of the stall (160) and a request the demo has no
  // row for: neither a stall answer nor anything else is sent.
  testserver::TestServer server;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::DemoState state;
  state.InGame = true;
  testserver::Request r;
  r.type = 160;
  r.message = std::string{'\xA0', '\x1A', '\x00'};  // 160/26: no stall sub-code
  testserver::DemoRespond(server, r, state);
  for (const std::string& l : lines) EXPECT_EQ(l.rfind("stall (160/", 0), std::string::npos) << l;
  lines.clear();
  r.message = std::string{'\xA0', '\x19', '\x00'};  // 160/25: packing up
  testserver::DemoRespond(server, r, state);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "stall (160/25): 1 bytes");
  // Before the character entered the game only the rows that answer then
  // are asked.
  lines.clear();
  state.InGame = false;
  testserver::DemoRespond(server, r, state);
  EXPECT_TRUE(lines.empty());
}

TEST(DemoAnswerRows, AWatcherSeesARequestOfAnyType) {
  // The famous-clan spoils are told again at the first request after a
  // battle, whatever its type: here one no row takes.
  testserver::TestServer server;
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  testserver::DemoState state;
  state.InGame = true;
  state.Famous.Spoils = 120;
  state.Famous.WasInBattle = true;
  testserver::Request r;
  r.type = 250;
  r.message = std::string{'\xFA', '\x01'};
  testserver::DemoRespond(server, r, state);
  EXPECT_EQ(lines, (std::vector<std::string>{"famous spoils after the battle: 120 (50/39)"}));
}

}  // namespace
