#include "script.h"

#include <gtest/gtest.h>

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
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  EXPECT_NO_THROW(testserver::Script::Parse("# only a comment\n\nclose\n"));
}
