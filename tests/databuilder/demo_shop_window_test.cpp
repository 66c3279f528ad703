// The demo's shop window pictures: every picture the window names, at the
// sizes its children take, with its words drawn; pictures already present
// stay.
#include "demo_shop_window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(DemoShopWindow, DrawsEveryPictureTheWindowNames) {
  std::vector<databuilder::NamedPicture> pics;
  pics.push_back(databuilder::Filled("Buy002", 4, 4, 7));
  databuilder::AddShopWindowPictures(pics, "");
  const struct {
    const char* name;
    int32_t width, height;
  } expected[] = {{"buy001", 737, 408}, {"buy001s", 737, 408}, {"Buy004", 112, 30}, {"Buy004s", 112, 30},
                  {"Buy005", 112, 30},  {"Buy005s", 112, 30},  {"Buy003", 112, 30}, {"Buy002", 4, 4}};
  for (const auto& e : expected) {
    const auto it = std::find_if(pics.begin(), pics.end(), [&e](const auto& p) { return p.name == e.name; });
    ASSERT_NE(it, pics.end()) << e.name;
    EXPECT_EQ(it->width, e.width) << e.name;
    EXPECT_EQ(it->height, e.height) << e.name;
  }
  EXPECT_EQ(pics.size(), 8u);
  // The tab's word is drawn in both frames.
  const auto tab = std::find_if(pics.begin(), pics.end(), [](const auto& p) { return p.name == "Buy004s"; });
  for (int f = 0; f < 2; ++f) {
    int ink = 0;
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = f * 56; x < f * 56 + 56; ++x)
        ink += tab->pixels[static_cast<size_t>(y) * 112 + x] == databuilder::Rgb(250, 240, 210);
    EXPECT_GT(ink, 20) << "frame " << f;
  }
}

}  // namespace
