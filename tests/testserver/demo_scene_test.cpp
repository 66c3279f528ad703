/*
 * Checks that entering the demo map takes two messages in this order: the seven-byte scene change,
 * then an empty 49.
 */
#include "demo_scene.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoScene, ChangesOntoTheDemoMapThenReportsItReady) {
  const auto messages = testserver::DemoSceneMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].first, 8);
  EXPECT_EQ(messages[0].second, std::string("\xE8\x03\xE0\x01\xE0\x01\x04", 7));
  EXPECT_EQ(messages[1].first, 49);
  EXPECT_TRUE(messages[1].second.empty());
}

}  // namespace
