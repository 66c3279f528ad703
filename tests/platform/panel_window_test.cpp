// The standard windows' fonts and the settings panel's keyboard.
#include "platform/panel_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/toolkit_display.h"
#include "support/scoped_env.h"

// The font configuration keeps caches for the life of the process; the leak
// checker would report them once a font family was looked up.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

TEST(ToolkitDisplayTest, AChineseFamilyIsFoundAndNoDisplayIsRefused) {
  // scripts/deps.sh installs fonts-wqy-microhei; without such a family every
  // Chinese label of the standard windows would show empty boxes.
  EXPECT_FALSE(ChineseFontFamily().empty());
  const ScopedEnv noX("DISPLAY", nullptr);
  PanelWindow w;
  EXPECT_FALSE(w.Create(PanelWindowLayout{}, PanelWindowEvents{}));
}

// With a display (for example under xvfb-run) the shown panel takes the
// keyboard at once, so its edit boxes take keys without a click.
TEST(PanelWindowTest, AShownPanelHoldsTheKeyboard) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  PanelWindowLayout l;
  l.Caption = "\xE5\x86\x85\xE6\x8C\x82";  // 内挂
  l.W = 300;
  l.H = 200;
  l.Tabs = {"\xE4\xBD\xBF\xE7\x94\xA8"};  // 使用
  l.TabVisible = {true};
  PanelWidgetState edit;
  edit.Kind = PanelWidgetKind::Edit;
  edit.X = 20, edit.Y = 40, edit.W = 80, edit.H = 22;
  l.Widgets = {edit};
  PanelWindow w;
  ASSERT_TRUE(w.Create(l, PanelWindowEvents{}));
  EXPECT_FALSE(w.HasKeyboard());
  w.Show(true);
  // A window manager may map the window a few frames later; each frame shows
  // it again.
  for (int frame = 0; frame < 100 && !w.HasKeyboard(); ++frame) {
    PanelWindow::Pump();
    w.Show(true);
  }
  EXPECT_TRUE(w.HasKeyboard());
  w.Show(false);
  EXPECT_FALSE(w.HasKeyboard());
}
