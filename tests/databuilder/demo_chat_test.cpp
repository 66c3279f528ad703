// The demo's chat window pictures come in the sizes the windows draw.
#include "demo_chat.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoChatPictures, TheThreeWindowsHaveTheirSizes) {
  std::vector<databuilder::NamedPicture> pics;
  databuilder::AddChatPictures(pics);
  const struct {
    const char* name;
    int32_t w, h;
  } expected[] = {{"add005", 238, 210}, {"add016", 90, 170}, {"org009", 105, 109}};
  ASSERT_EQ(pics.size(), std::size(expected));
  for (size_t i = 0; i < pics.size(); ++i) {
    EXPECT_EQ(pics[i].name, expected[i].name);
    EXPECT_EQ(pics[i].width, expected[i].w);
    EXPECT_EQ(pics[i].height, expected[i].h);
  }
}

}  // namespace
