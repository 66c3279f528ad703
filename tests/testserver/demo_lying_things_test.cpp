/*
 * Rebuilds ground listings and pick-up requests byte by byte and compares them whole with what the
 * demo server sends. Both tests share the small builders, so a change in field order shows up in
 * the listing and in the answers. A request carries position before id, while a record carries the
 * id first.
 */
#include "demo_lying_things.h"

#include <gtest/gtest.h>

namespace {

std::string W(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A pick-up request: x, y, extra byte, id, second key and a check byte.
std::string PickUp(const testserver::DemoGroundThing& t, uint8_t extra = 0) {
  return std::string(1, '\x0F') + W(t.x) + W(t.y) + std::string(1, static_cast<char>(extra)) + W(t.id) + W(t.key2) +
         std::string(1, '\x55');
}

std::string Record(const testserver::DemoGroundThing& t, uint8_t extra = 0) {
  return W(t.id) + W(t.key2) + std::string(1, static_cast<char>(extra)) + W(t.x) + W(t.y);
}

TEST(DemoGround, ListsThreeItemsAndOneCorpseBesideTheArrivalPoint) {
  const auto messages = testserver::DemoGroundMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].first, 61);
  std::string items;
  for (const auto& t : testserver::DemoGroundItems()) items += Record(t);
  EXPECT_EQ(messages[0].second, items);
  // Each record takes 2 + 2 + 1 + 2 + 2 = 9 bytes, so three items make 27.
  EXPECT_EQ(messages[0].second.size(), 27u);
  const auto c = testserver::DemoCorpse();
  EXPECT_EQ(messages[1].first, 66);
  EXPECT_EQ(messages[1].second, std::string(4, '\0') + W(c.id) + W(c.key2) + W(c.x) + W(c.y));
}

TEST(DemoGround, AnswersAPickUpByWhatWasAskedFor) {
  const auto items = testserver::DemoGroundItems();
  ASSERT_EQ(items.size(), 3u);
  const auto light = items[0];
  const auto heavy = items[2];
  ASSERT_EQ(heavy.id, testserver::DemoHeavyItem);
  const auto c = testserver::DemoCorpse();
  auto moved = light;
  // One step off in x with the same id and key must match nothing, so position counts too.
  moved.x += 1;
  const struct {
    const char* name;
    // The short case keeps 9 of 11 bytes, which ends it inside the second key.
    std::string request;
    std::vector<std::pair<int, std::string>> answer;
  } cases[] = {
      {"taken", PickUp(light, 4), {{16, Record(light, 4)}}},
      {"too heavy", PickUp(heavy), {{168, Record(heavy)}}},
      {"corpse", PickUp(c), {{132, W(c.id) + W(c.key2)}}},
      {"nothing there", PickUp(moved), {}},
      {"short", PickUp(light).substr(0, 9), {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(testserver::DemoPickUpAnswer(k.request), k.answer);
  }
}

}  // namespace
