// The demo server's lines for the messages a client sends around a hosted
// game.
#include <gtest/gtest.h>

#include "demo_activity.h"
#include "support/bytes.h"

// Feeds raw request bytes to DemoActivityLine and compares the text returned, mixing requests that
// earn a line with near misses in sub-code or length.
TEST(DemoActivityTest, LinesOfTheGameMessages) {
  const struct {
    std::string message;
    // Empty where the message earns no line; a 110 cut to 3 bytes still gets one, naming its size.
    std::string line;
  } cases[] = {
      {B({138, 15}), "activity start 138/15"},
      {B({138, 19}), "activity end 138/19"},
      {B({36, 5, 2}), "activity state 36/5/2"},
      {B({36, 5, 1}), "activity state 36/5/1"},
      {B({110, 1, 0, 0, 0, 9, 4, 0x33}), "activity result 110: kind 9 value 4"},
      {B({110, 1, 0}), "activity result 110 refused: 3 bytes"},
      {B({138, 16}), ""},
      {B({36, 4, 1}), ""},
      {B({36, 5}), ""},
      {B({155, 55, 2}), "paper item result 2"},
      {B({155, 55, 1}), "paper item result 1"},
      {B({155, 55}), ""},
      {B({155, 54, 1}), ""},
      {std::string(), ""},
  };
  // A mismatch does not stop the loop, so the remaining rows are still checked.
  for (const auto& c : cases) EXPECT_EQ(testserver::DemoActivityLine(c.message), c.line);
}
