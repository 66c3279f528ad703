#include <gtest/gtest.h>

#include "platform/errors.h"
#include "world_message_fixture.h"

namespace {

using GroundTest = WorldMessageTest;

TEST_F(GroundTest, CorpseRightsAreToldForKnownPlayersOnly) {
  AddPlayer(5, "five");
  const struct {
    int32_t id;
    int kind;
    std::string notice;
  } cases[] = {{5, 1, "five授权你捡取他尸体上的物品"},
               {5, 2, "five取消授权你捡取他尸体上的物品"},
               {5, 3, ""},
               {6, 1, ""}};
  for (const auto& c : cases) {
    log.Notices.clear();
    Send(41, Le32(static_cast<uint32_t>(c.id)) + Byte(c.kind));
    EXPECT_EQ(LastNotice(), c.notice) << c.id << " " << c.kind;
  }
  EXPECT_THROW(Send(41, Le32(5)), RangeError);
}

}  // namespace
