// The standard windows' fonts, the settings panel's keyboard and its close
// box.
#include "platform/panel_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/toolkit_display.h"
#include "support/scoped_env.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

// Without a window manager (Xvfb alone, as the window pictures are taken)
// the panel has no title bar: its own close box at the top right reports
// the close at a press. With one, the title bar's box is the only one.
TEST(PanelWindowTest, WithoutAWindowManagerItsOwnCloseBoxReportsTheClose) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  PanelWindowLayout l;
  l.Caption = "close-box-test";
  l.W = 300;
  l.H = 200;
  l.Tabs = {"\xE4\xBD\xBF\xE7\x94\xA8"};  // 使用
  l.TabVisible = {true};
  bool closed = false;
  PanelWindowEvents events;
  events.Closed = [&closed] { closed = true; };
  PanelWindow w;
  ASSERT_TRUE(w.Create(l, events));
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  // A window manager names its check window on the root window.
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool managed = check != None &&
                       XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                          &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  int bx = 0, by = 0, bw = 0, bh = 0;
  if (managed) {
    EXPECT_FALSE(w.OwnCloseBox(bx, by, bw, bh));
    XCloseDisplay(d);
    return;
  }
  ASSERT_TRUE(w.OwnCloseBox(bx, by, bw, bh));
  EXPECT_GE(bx, l.W / 2);
  EXPECT_LE(bx + bw, l.W);
  EXPECT_LT(by + bh, 30);
  w.Show(true);
  for (int frame = 0; frame < 100 && !w.Shown(); ++frame) PanelWindow::Pump();
  // The panel's X window, found by its name.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  Window panel = 0;
  for (int frame = 0; frame < 100 && panel == 0; ++frame) {
    PanelWindow::Pump();
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
    for (unsigned int i = 0; i < n && panel == 0; ++i) {
      char* name = nullptr;
      if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
        if (std::string(name) == l.Caption) panel = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    children = nullptr;
  }
  ASSERT_NE(panel, 0u);
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.display = d;
    e.xbutton.window = panel;
    e.xbutton.root = DefaultRootWindow(d);
    e.xbutton.x = bx + bw / 2;
    e.xbutton.y = by + bh / 2;
    e.xbutton.button = Button1;
    e.xbutton.same_screen = True;
    XSendEvent(d, panel, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    XFlush(d);
    for (int frame = 0; frame < 20; ++frame) PanelWindow::Pump();
  }
  for (int frame = 0; frame < 100 && !closed; ++frame) PanelWindow::Pump();
  EXPECT_TRUE(closed) << "a press on the own close box reported no close";
  w.Show(false);
  XCloseDisplay(d);
}

// A drop-down list offers one entry per item, in the model's order, also
// for items without a name and for items of the same name, so that the
// entry shown is the item chosen: the automation panel's compose list
// starts with eleven items the demo names nothing, and "a" twice stands
// for two items of one name.
TEST(PanelWindowTest, ADropDownListShowsEachItemAtItsOwnIndex) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  PanelWindowLayout l;
  l.Caption = "list-test";
  l.W = 300;
  l.H = 200;
  l.Tabs = {"\xE4\xBD\xBF\xE7\x94\xA8"};  // 使用
  l.TabVisible = {true};
  PanelWidgetState list;
  list.Kind = PanelWidgetKind::Combo;
  list.X = 20, list.Y = 40, list.W = 120, list.H = 22;
  list.Items = {"", "", "a", "a/b", "a", "x&y", "\xE6\x9C\xA8"};  // ... 木
  list.ItemIndex = 4;
  l.Widgets = {list};
  PanelWindow w;
  ASSERT_TRUE(w.Create(l, PanelWindowEvents{}));
  EXPECT_EQ(w.ListEntries(0), (std::vector<std::string>{"", "", "a", "a/b", "a", "x&&y", "\xE6\x9C\xA8"}));
  EXPECT_EQ(w.ListChoice(0), 4);
  struct Case {
    std::vector<std::string> items;
    int index;
  };
  for (const Case& c : {Case{{"", "", "b"}, 2}, Case{{"b", "b"}, 1}, Case{{}, -1}, Case{{"c"}, -1}}) {
    l.Widgets[0].Items = c.items;
    l.Widgets[0].ItemIndex = c.index;
    w.Update(l);
    EXPECT_EQ(w.ListEntries(0), c.items);
    EXPECT_EQ(w.ListChoice(0), c.index) << c.items.size();
  }
}
