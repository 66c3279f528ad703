/*
 * Asks the running machine about itself, so most checks set bounds or test the form of an answer
 * instead of exact values.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

TEST(SystemInfoTest, MachineFacts) {
  EXPECT_GT(PhysicalMemoryBytes(), 16u * 1024 * 1024);
  EXPECT_TRUE(HasMmx());
  EXPECT_FALSE(LocalHostName().empty());
}

// Dotted addresses only: a name would ask the resolver, which a test cannot rely on.
TEST(SystemInfoTest, AddressesOfADottedAddress) {
  struct Case {
    std::string name;
    std::vector<std::string> want;
  } cases[] = {
      {"10.1.2.3", {"10.1.2.3"}},
      {"127.0.0.1", {"127.0.0.1"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Ipv4AddressesOf(c.name), c.want) << c.name;
}

TEST(SystemInfoTest, LocalAddressesAreDottedIpv4) {
  // A machine without addresses passes, as the loop then has nothing to check.
  for (const std::string& a : LocalIpv4Addresses()) {
    int parts[4];
    char tail;
    EXPECT_EQ(std::sscanf(a.c_str(), "%d.%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail), 4)
        << a;
  }
}

TEST(SystemInfoTest, ProgramFolderHoldsThisProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(folder.front(), '/');
  // The name is appended directly, which relies on the trailing slash checked above. The test
  // binary must be called test_platform.
  EXPECT_TRUE(std::filesystem::exists(folder + "test_platform"));
}

TEST(SystemInfoTest, VersionTextIsTheBuildOne) {
  EXPECT_EQ(ClientVersionText(), QZ_VERSION_TEXT);
  EXPECT_FALSE(ClientVersionText().empty());
}
