// Every test starts with the game's hooks installed, as the client installs
// them at start-up, so the toolkit and the link reach the game the same way
// under test; they are cleared when the test ends.
#include <gtest/gtest.h>

#include "stage/game_hooks.h"

namespace {

class GameHooksListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { InstallGameHooks(); }
  void OnTestEnd(const ::testing::TestInfo&) override { RemoveGameHooks(); }
};

// Runs before gtest's main: listeners appended here see every test.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new GameHooksListener);
  return true;
}();

}  // namespace
