// The demo server's answer to a study request: the demo book raises its art
// one level; other books and misshapen requests are refused.
#include "demo_study.h"

#include <gtest/gtest.h>

#include <string>

#include "demo_items.h"

namespace {

std::string StudyLe16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

TEST(DemoStudy, TheDemoBookRaisesItsArtAndOtherRequestsAreRefused) {
  const std::string request = std::string(1, '\x60') + StudyLe16(databuilder::DemoBookItem) + StudyLe16(0) + '\x01';
  const testserver::DemoStudyAnswer a = testserver::DemoStudyRequestAnswer(request, 4);
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(a.payload.size(), 12u);
  EXPECT_EQ(a.payload.substr(0, 2), StudyLe16(databuilder::DemoBookArt));
  EXPECT_EQ(a.payload.substr(2, 2), StudyLe16(5));
  const struct {
    const char* name;
    std::string request;
  } refused[] = {
      {"another book", std::string(1, '\x60') + StudyLe16(35041) + StudyLe16(0) + '\x01'},
      {"cut short", request.substr(0, 4)},
      {"another type", std::string(1, '\x61') + request.substr(1)},
  };
  for (const auto& r : refused) EXPECT_NE(testserver::DemoStudyRequestAnswer(r.request, 4).error, "") << r.name;
}

}  // namespace
