// The demo server's real-name registration: the accounts it asks, the
// layout it checks and its two answers.
#include "demo_real_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each text follows its own two-byte length, low byte first: lisi is sent as 04 00 and four
// letters.
std::string RealNameRequest(const std::string& name, const std::string& number) {
  auto word = [](size_t n) { return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; };
  return std::string("\x01\x01", 2) + word(name.size()) + name + word(number.size()) + number;
}

// The prefix is matched in either case, and a name shorter than the prefix is not asked.
TEST(DemoRealName, AccountsStartingWithRealAreAsked) {
  EXPECT_TRUE(testserver::IsRealNameAccount("real1"));
  EXPECT_TRUE(testserver::IsRealNameAccount("REALX"));
  EXPECT_FALSE(testserver::IsRealNameAccount("demo1"));
  EXPECT_FALSE(testserver::IsRealNameAccount("rea"));
}

TEST(DemoRealName, RegistrationsAreCheckedAndAnswered) {
  struct Case {
    std::string request;
    // Code 0 marks a request that is refused with an error text instead of an answer code. The
    // number must be 18 characters, with a lower-case x if it ends in one, and a byte left over
    // after it is refused as well.
    int code;
  } cases[] = {
      {RealNameRequest("lisi", "110105198001010016"), 50},
      {RealNameRequest("lisi", testserver::DemoTakenIdNumber), 56},
      {RealNameRequest("lisi", "11010519800101003x"), 50},
      {RealNameRequest("lisi", "11010519800101003X"), 0},  // sent lower-cased
      {RealNameRequest("li", "110105198001010016"), 0},
      {RealNameRequest("lisi", "11010519800101001"), 0},
      {RealNameRequest("lisi", "110105198001010016") + "!", 0},
      {std::string("\x01\x01\x09", 3), 0},
  };
  for (const Case& c : cases) {
    const auto a = testserver::DemoRealNameRegistration(c.request);
    EXPECT_EQ(a.code, c.code) << a.error;
    // An error text is present exactly when the code is 0.
    EXPECT_EQ(a.error.empty(), c.code != 0);
  }
}

}  // namespace
