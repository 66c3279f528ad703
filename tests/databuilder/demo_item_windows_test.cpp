// The demo's item window pictures: the inventory pages' tabs and the item
// grids' ground.
#include "demo_item_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "demo_item_services.h"
#include "demo_items.h"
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

// The picture steps find an item in the bag by its icon's face as the
// screen shows it (five bits of red widened to eight as the display does).
// Each step's colour is the face of the item it means, and no other demo
// item shares it; the face follows the item, so an item added to the demo
// moves none of them (when it followed the picture number, every item
// added before them moved the faces and the steps used other items).
TEST(DemoItemIcons, ThePictureStepsFindTheirItemsByTheirIconsFace) {
  const auto screen = [](uint16_t v) {
    const int r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
    return std::string(text);
  };
  const struct {
    const char* step;
    uint16_t item;
  } cases[] = {
      {"items", 58276},   // 百纳袋
      {"items", 37512},   // 神兵升级石
      {"items", 45032},   // 晶炼炉
      {"items", 58384},   // 寻宝枭
      {"items", 58214},   // 火枪子弹
      {"rebirth", 28905}, // 脱胎换骨丹
      {"compose", 45017}, // 药钵
      {"compose", 45006}, // 裁缝工具
  };
  const std::vector<ItemRecord> items = databuilder::DemoItemRecords();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.item));
    const auto it = std::find_if(items.begin(), items.end(), [&c](const auto& r) { return r.Id() == c.item; });
    ASSERT_NE(it, items.end()) << "no such demo item";
    const std::string face = screen(databuilder::DemoItemFace(it->Id()));
    std::ifstream in(std::string(QZ_DOCS_DIR) + "/../scripts/window-shots/" + c.step + ".sh");
    ASSERT_TRUE(in) << "no step " << c.step;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(text.str().find("bag_find " + face) != std::string::npos ||
                text.str().find("use_other " + face) != std::string::npos)
        << "the step does not look for " << face;
    for (const auto& r : items)
      if (r.Id() != c.item) {
        EXPECT_NE(screen(databuilder::DemoItemFace(r.Id())), face) << "item " << r.Id();
      }
  }
}

}  // namespace
