// The demo server's loot bag, post office and logout: a refresh lists the
// two demo records, a take answers once per record with the taken key and
// the item, the job list carries two rewards and the logout is printed.
#include "demo_system.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string SystemTestLe32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(DemoSystem, LootRefreshTakeJobsAndLogout) {
  testserver::DemoLootState loot;
  const std::string refresh{static_cast<char>(193), 1, 3, 50};
  testserver::DemoItemServiceAnswer a = testserver::DemoSystemRequestAnswer(refresh, loot);
  ASSERT_TRUE(a.handled);
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0].first, 93);
  EXPECT_EQ(a.messages[0].second.substr(0, 5), std::string({1, 1, 1, 2, 0}));
  EXPECT_EQ(a.messages[0].second.size(), 5u + 2 * 16);

  const std::string take = std::string{static_cast<char>(193), 1, 2} + SystemTestLe32(1001) + '\x01';
  a = testserver::DemoSystemRequestAnswer(take, loot);
  ASSERT_EQ(a.messages.size(), 2u);
  EXPECT_EQ(a.messages[0], (std::pair<int, std::string>{93, std::string{1, 3} + SystemTestLe32(1001) + '\0'}));
  EXPECT_EQ(a.messages[1].first, 36);
  EXPECT_TRUE(testserver::DemoSystemRequestAnswer(take, loot).messages.empty()) << "a record is taken once";
  EXPECT_EQ(testserver::DemoLootList(loot).size(), 5u + 16);

  a = testserver::DemoSystemRequestAnswer(std::string(1, ';'), loot);
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0].second, "\x01" + SystemTestLe32(500) + SystemTestLe32(1500));
  a = testserver::DemoSystemRequestAnswer(std::string(1, '\x05'), loot);
  EXPECT_EQ(a.lines, (std::vector<std::string>{"logout"}));
  EXPECT_FALSE(testserver::DemoSystemRequestAnswer(std::string{static_cast<char>(193), 6, 2}, loot).handled);
}

}  // namespace
