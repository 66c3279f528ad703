// The demo's item window pictures: the inventory pages' tabs and the item
// grids' ground.
#include "demo_item_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "demo_item_services.h"
#include "widget_pictures.h"

namespace {

// The bank's storage window always takes the first tab set, the inventory
// the second in simplified script: both show the pages' words (a plain
// tab showed a square), which read the same in both scripts.
TEST(DemoItemWindows, BothTabSetsShowThePagesWords) {
  std::vector<databuilder::NamedPicture> pics = databuilder::WidgetPictures();
  databuilder::AddItemWindowPictures(pics, "");
  const auto find = [&pics](const std::string& name) {
    const auto it = std::find_if(pics.begin(), pics.end(), [&name](const auto& p) { return p.name == name; });
    return it == pics.end() ? nullptr : &*it;
  };
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "tab00" + std::to_string(i);
    const databuilder::NamedPicture* plain = find(name);
    const databuilder::NamedPicture* simplified = find(name + "s");
    ASSERT_NE(plain, nullptr) << name;
    ASSERT_NE(simplified, nullptr) << name;
    EXPECT_EQ(plain->width, 112) << name;
    EXPECT_EQ(plain->height, 20) << name;
    EXPECT_EQ(plain->pixels, simplified->pixels) << name << " shows other words than " << name << "s";
    EXPECT_EQ(std::count_if(pics.begin(), pics.end(), [&name](const auto& p) { return p.name == name; }), 1) << name;
  }
}

}  // namespace

namespace {

// The item grids' ground lies evenly under every cell of both layouts that
// share it (5 columns x 4 rows, 4 x 5): wells drawn for four columns left
// the fifth column's items beside them.
TEST(DemoItemWindows, TheItemGridGroundLiesUnderBothLayouts) {
  std::vector<databuilder::NamedPicture> pics;
  databuilder::AddItemServicePictures(pics, "");
  const auto it = std::find_if(pics.begin(), pics.end(), [](const auto& p) { return p.name == "market03"; });
  ASSERT_NE(it, pics.end());
  for (const auto& [columns, rows] : {std::pair{5, 4}, std::pair{4, 5}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    ASSERT_GE(it->width, 4 + 40 * columns);
    ASSERT_GE(it->height, 4 + 40 * rows);
    const uint16_t ground = it->pixels[static_cast<size_t>(4) * it->width + 4];
    EXPECT_NE(ground, 0);
    int off = 0;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c)
        for (int32_t y = 4 + 40 * r; y < 40 + 40 * r; ++y)
          for (int32_t x = 4 + 40 * c; x < 40 + 40 * c; ++x)
            off += it->pixels[static_cast<size_t>(y) * it->width + x] != ground;
    EXPECT_EQ(off, 0) << "pixels under the cells that are not the ground";
  }
}

}  // namespace
