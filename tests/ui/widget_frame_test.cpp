// A window with a button, a label and a scroll bar drawn from the data
// builder's widget pictures into a full 800x600 frame, checked pixel by
// pixel where the pictures land. Set QZ_WIDGET_FRAME_BMP to a file name to
// keep the frame as an image.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/bmp_file.h"
#include "support/glyph_fixture.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_label.h"
#include "ui/gk_scrollbar.h"
#include "ui_fixture.h"
#include "widget_pictures.h"

namespace {

// A window that draws its background picture and is hit in its rectangle.
class PictureWindow : public Tgk_Form {
 public:
  void Paint(Surface& target) override {
    const WidgetPoint p = ScreenPos();
    WidgetPics->DrawPic(PicId, target, p.x, p.y, true);
  }
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
};

const databuilder::NamedPicture& Pic(const std::vector<databuilder::NamedPicture>& all, const std::string& name) {
  for (const auto& p : all)
    if (p.name == name) return p;
  throw std::runtime_error("no picture " + name);
}

uint16_t At(const databuilder::NamedPicture& p, int x, int y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; }

class WidgetFrameTest : public UiFixture {};

TEST_F(WidgetFrameTest, WindowWithButtonLabelAndScrollBar) {
  GlyphFolders folders;
  GlyphChineseType = 0;
  LoadGlyphFiles();
  CreateGameFont(0);
  const auto all = databuilder::WidgetPictures();
  for (const auto& p : all) pics.Add(p.name, p.width, p.height, p.pixels);

  auto* window = new PictureWindow();
  window->SetBounds(240, 190, 320, 220);
  window->SetBorderWidth(8);
  window->TitleHeight = 22;
  window->PicId = pics.IndexOfPic("win001");
  M().AddForm(window);
  owned_.push_back(window);

  auto* button = new Tgk_Button(window);
  button->SetBounds(40, 140, 64, 24);
  button->SetPicture("btn001");
  button->SetCaption("OK");
  auto* label = new Tgk_Label(window);
  label->MoveTo(20, 20);
  label->SetFontColor(0x0841);
  label->SetText("Widgets \xD6\xD0");  // 中
  auto* bar = new Tgk_ScrollBar(window);
  bar->SetBounds(262, 10, 26, 166);
  bar->SetPictures("scr001", "scr002", "scr003");
  bar->SetRange(0, 10, 5);
  window->SetVisible(true);

  screen.Fill(0);
  Point(600, 500);
  const Rect client{248, 220, 552, 402};
  EXPECT_EQ(window->GetClientOrigin(), (WidgetPoint{248, 220}));
  // The window background, unchanged where nothing else is drawn.
  const auto& win = Pic(all, "win001");
  EXPECT_EQ(screen.Pixel(240 + 100, 190 + 100), At(win, 100, 100));
  EXPECT_EQ(screen.Pixel(240, 190), At(win, 0, 0));
  // The button's normal frame at client (40, 140).
  const auto& btn = Pic(all, "btn001");
  EXPECT_EQ(screen.Pixel(client.left + 40 + 5, client.top + 140 + 12), At(btn, 5, 12));
  // The scroll thumb at 28 + ThumbPos below the bar's top.
  EXPECT_EQ(bar->ThumbPos, 45);
  const auto& thumb = Pic(all, "scr003");
  EXPECT_EQ(screen.Pixel(client.left + 262 + 10, client.top + 10 + 28 + 45 + 10), At(thumb, 10, 10));
  // The label's text: some pixels of its line in its colour.
  int ink = 0;
  for (int y = client.top + 20; y < client.top + 35; ++y)
    for (int x = client.left + 20; x < client.left + 20 + label->Width; ++x)
      if (screen.Pixel(x, y) == 0x0841) ++ink;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(label->Width, 8 * 8 + 16);

  // Pressing the button shows its pressed frame; pressing the down arrow
  // shows the pressed arrow for one frame and moves the thumb.
  const int bx = client.left + 40 + 30, by = client.top + 140 + 12;
  Point(bx, by);
  EXPECT_EQ(M().Hover(), button);
  M().MouseDown(0, 0, bx, by);
  M().MouseUp(0, 0, bx, by);
  const int ax = client.left + 262 + 10, ay = client.top + 10 + 166 - 10;
  Point(ax, ay);
  M().MouseDown(0, 0, ax, ay);
  M().MouseUp(0, 0, ax, ay);
  EXPECT_EQ(bar->Position, 6);
  Frame();
  EXPECT_EQ(screen.Pixel(client.left + 40 + 5, client.top + 140 + 12), At(btn, 64 + 5, 12));
  const auto& down = Pic(all, "scr002");
  EXPECT_EQ(screen.Pixel(client.left + 262 + 4 + 9, client.top + 10 + 166 - 20 - 4 + 10), At(down, 18 + 9, 10));

  if (const char* path = std::getenv("QZ_WIDGET_FRAME_BMP")) {
    EXPECT_TRUE(WriteSurfaceBmp(screen, path));
  }
  FreeGameFont();
}

}  // namespace

#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "ui/menu_pic_source.h"

namespace {

// The same pictures written as the interface archive and drawn through the
// program's picture cache.
TEST_F(WidgetFrameTest, ButtonFromTheInterfaceArchive) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "pic");
  databuilder::WriteWidgetPictureArchive(dir.path() / "pic" / "menu.mrg");
  const std::string savedDataDir = DataDir;
  const int32_t savedPool = MenuPicPoolSize;
  DataDir = dir.path().string() + "/";
  MenuPicPoolSize = 1000000;
  {
    Tgk_CachePicDB cache(DataDir + "pic\\menu.mrg");
    MenuPicCache = &cache;
    MenuPicSource source;
    WidgetPics = &source;
    TestForm* f = AddForm(100, 100, 300, 200);
    auto* button = new Tgk_Button(f);
    button->SetBounds(10, 10, 64, 24);
    button->SetPicture("btn001");
    button->SetVisible(true);
    EXPECT_GE(button->PicId, 0);
    EXPECT_EQ(source.PicBounds(button->PicId), (Rect{0, 0, 128, 24}));
    screen.Fill(0);
    Point(140, 122);
    EXPECT_EQ(M().Hover(), button);
    const auto all = databuilder::WidgetPictures();
    EXPECT_EQ(screen.Pixel(115, 122), At(Pic(all, "btn001"), 5, 12));
    EXPECT_EQ(source.IndexOfPic("nothing"), -1);
    source.DrawPic(-1, screen, 0, 0, true);  // draws nothing
    EXPECT_FALSE(source.IsOpaqueAt(-1, 0, 0));
    MenuPicCache = nullptr;
    WidgetPics = &pics;
  }
  DataDir = savedDataDir;
  MenuPicPoolSize = savedPool;
}

}  // namespace
