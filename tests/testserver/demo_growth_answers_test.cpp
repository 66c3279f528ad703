// The demo server's growth answers: the teacher's study raises a skill by the
// points asked, from the demo role's starting level; each practice raises
// the art one level; other requests are left to the rest of the chain.
#include "demo_growth_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
uint16_t U16At(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

TEST(DemoGrowthAnswers, StudyAndPracticeRaiseTheirSkill) {
  testserver::DemoGrowthState state;
  // Study: 0x5E teacher, skill, points, serial, check.
  const std::string study = std::string(1, '\x5E') + Le16(10400) + Le16(8001) + Le16(3) + std::string(5, '\0');
  testserver::DemoGrowthAnswer a = testserver::DemoGrowthRequestAnswer(study, state);
  ASSERT_EQ(a.type, 104);
  ASSERT_EQ(a.payload.size(), 12u);
  EXPECT_EQ(U16At(a.payload, 0), 8001);
  EXPECT_EQ(U16At(a.payload, 2), 33);  // from level 30
  EXPECT_EQ(U16At(a.payload, 8), 847);
  EXPECT_EQ(a.line, "study (0x5E): teacher 10400, skill 8001, 3 points -> level 33");
  // Practice twice: 0x63 art, kind, serial, check, item.
  const std::string practice = std::string(1, '\x63') + Le16(6101) + '\x05' + std::string(7, '\0');
  a = testserver::DemoGrowthRequestAnswer(practice, state);
  ASSERT_EQ(a.type, 112);
  ASSERT_EQ(a.payload.size(), 12u);
  EXPECT_EQ(U16At(a.payload, 4), 6101);
  EXPECT_EQ(U16At(a.payload, 6), 31);
  a = testserver::DemoGrowthRequestAnswer(practice, state);
  EXPECT_EQ(U16At(a.payload, 6), 32);
  EXPECT_EQ(a.line, "practice (0x63): art 6101, kind 5 -> level 32, proficiency 200");
  // Cut short or another type: not these answers.
  for (const std::string& other : {study.substr(0, 6), practice.substr(0, 3), std::string(1, '\x60'), std::string()})
    EXPECT_EQ(testserver::DemoGrowthRequestAnswer(other, state).type, 0);
}

}  // namespace

namespace {

TEST(DemoGrowthAnswers, PrintedOnlyRequestsAndTheRecordsKeepersRecords) {
  const struct {
    std::string request;
    std::string line;
  } cases[] = {
      {std::string("\x31\x5B", 2) + Le16(5500) + Le16(0) + Le16(4027),
       "third-turn settings (0x31 0x5B): arts 5500, 0, 4027"},
      {std::string("\x98\xB5", 2) + Le16(6999), "art records asked (0x98 0xB5): 6999"},
      // A settings request of the wrong length, another sub-code: not printed here.
      {std::string("\x31\x5B", 2) + Le16(1), ""},
      {std::string("\x98\xAA", 2), ""},
      {std::string(1, '\x31'), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(testserver::DemoGrowthRequestLine(c.request), c.line);
  // Sub-code 5, then (art, level) three times; 6999 is no demo art.
  const std::string records = testserver::DemoArtRecordsMessage();
  ASSERT_EQ(records.size(), 13u);
  EXPECT_EQ(records[0], '\x05');
  EXPECT_EQ(U16At(records, 1), 6101);
  EXPECT_EQ(U16At(records, 5), 6999);
  EXPECT_EQ(U16At(records, 11), 40);
}

}  // namespace

namespace {

// The repair box's request: each demo sabre is taken worn and given back
// whole, the box loses a use per sabre; a wrong box, an unknown item, more
// items than uses or a cut entry are refused with nothing sent.
TEST(DemoGrowthAnswers, TheRepairBoxRepairsTheDemoSabres) {
  const auto head = [](uint16_t box, uint8_t uses) {
    return std::string("\x9B\x1D", 2) + Le16(box) + Le16(0) + std::string(1, static_cast<char>(uses));
  };
  const auto item = [](uint16_t id, uint16_t key, uint8_t d) { return Le16(id) + Le16(key) + std::string(1, static_cast<char>(d)); };
  const auto one = [](uint16_t id, uint16_t key, uint8_t extra) {
    return Le16(id) + Le16(key) + std::string{static_cast<char>(extra), 1};
  };
  const testserver::DemoRepairAnswer a =
      testserver::DemoRepairRequestAnswer(head(48030, 3) + item(11911, 7, 30) + item(11912, 8, 20));
  EXPECT_EQ(a.line, "repair (0x9B 0x1D): box 48030: 11911 30->40 11912 20->40, 1 uses left");
  const std::vector<std::pair<uint8_t, std::string>> expected = {
      {11, one(11911, 7, 30)}, {119, one(11911, 7, 40)}, {11, one(11912, 8, 20)},
      {119, one(11912, 8, 40)}, {11, one(48030, 0, 3)},  {119, one(48030, 0, 1)}};
  EXPECT_EQ(a.messages, expected);
  // The last use: the box goes and is not given back.
  const testserver::DemoRepairAnswer last = testserver::DemoRepairRequestAnswer(head(48030, 1) + item(11911, 7, 30));
  ASSERT_EQ(last.messages.size(), 3u);
  EXPECT_EQ(last.messages.back(), (std::pair<uint8_t, std::string>{11, one(48030, 0, 1)}));
  for (const std::string& refused : {head(48031, 3) + item(11911, 7, 30), head(48030, 3) + item(11001, 1, 30),
                                     head(48030, 1) + item(11911, 7, 30) + item(11912, 8, 20),
                                     head(48030, 3) + item(11911, 7, 30).substr(0, 4), head(48030, 3)}) {
    const testserver::DemoRepairAnswer r = testserver::DemoRepairRequestAnswer(refused);
    EXPECT_EQ(r.line, "repair (0x9B 0x1D): refused") << refused.size();
    EXPECT_TRUE(r.messages.empty());
  }
  EXPECT_TRUE(testserver::DemoRepairRequestAnswer(std::string("\x9B\x1E", 2) + Le16(48030) + Le16(0) + "\x03").line.empty());
}

}  // namespace
