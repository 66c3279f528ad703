// The window's side of the panel without a display: what the window is told
// to show, and the player's acts in it reaching the panel's handlers.
#include "autopanel/panel_view.h"
#include "panel_fixture.h"

#include <cstdlib>

// The font configuration keeps caches for the life of the process; the leak
// checker would report them once the window was shown on a display.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

class PanelViewTest : public PanelTest {
 protected:
  int IndexOf(const PanelControl& c) const {
    for (size_t i = 0; i < panel->Controls.size(); ++i)
      if (panel->Controls[i] == &c) return static_cast<int>(i);
    return -1;
  }
  PanelView view{*panel};
};

TEST_F(PanelViewTest, TheLayoutMirrorsThePanelInUtf8) {
  panel->lbl1.Red = true;
  const PanelWindowLayout l = view.Layout();
  EXPECT_EQ(l.Caption, "\xE5\x86\x85\xE6\x8C\x82");  // 内挂
  EXPECT_EQ((std::vector<int>{l.X, l.Y, l.W, l.H}), (std::vector<int>{565, 194, 572, 482}));
  EXPECT_EQ(l.TabVisible, (std::vector<bool>{true, true, true, false, false, false}));
  ASSERT_EQ(l.Widgets.size(), panel->Controls.size());
  const PanelWidgetState& edit1 = l.Widgets[static_cast<size_t>(IndexOf(panel->Edit1))];
  EXPECT_EQ(edit1.Kind, PanelWidgetKind::Edit);
  EXPECT_TRUE(edit1.DigitsOnly);
  EXPECT_EQ(edit1.Text, "300");
  EXPECT_EQ(edit1.Tab, 0);
  EXPECT_TRUE(l.Widgets[static_cast<size_t>(IndexOf(panel->lbl1))].Red);
  EXPECT_TRUE(l.Widgets[static_cast<size_t>(IndexOf(panel->Edit17))].Binding);
  EXPECT_EQ(l.Widgets[static_cast<size_t>(IndexOf(panel->Edit17))].Tab, 4);
  EXPECT_FALSE(l.Widgets[static_cast<size_t>(IndexOf(panel->Button4))].Visible);
}

TEST_F(PanelViewTest, ThePlayersActsReachTheHandlers) {
  panel->TogglePanel(false);
  Carry(31906, 2);
  view.Chosen(IndexOf(panel->ComboBox1), 2);
  EXPECT_EQ(panel->ComboBox1.ItemIndex, 2);
  EXPECT_EQ(panel->lbl1.Text, "数量:2") << "a list change recounts";
  view.Chosen(IndexOf(panel->ComboBox1), 99);
  EXPECT_EQ(panel->ComboBox1.ItemIndex, 2) << "an entry the list lacks is ignored";

  view.Clicked(IndexOf(panel->chk1), true);
  EXPECT_TRUE(panel->chk1.Checked);
  view.Edited(IndexOf(panel->edt2), "250");
  Drain();
  view.Clicked(IndexOf(panel->btn2), false);
  EXPECT_EQ(Drain(), (std::vector<std::string>{std::string{73, 2} + Tgk_MsgSender::IntToBytes(250)}));

  view.KeyDown(IndexOf(panel->Edit20), 17, 4);
  view.KeyDown(IndexOf(panel->Edit20), 'Q', 4);
  view.KeyUp(IndexOf(panel->Edit20));
  EXPECT_EQ(panel->Edit20.Text, "Ctrl + Q");
  EXPECT_EQ(TForm3::FirstModifierKey, 0);
  view.KeyDown(IndexOf(panel->Edit1), 'Q', 4);
  EXPECT_EQ(panel->Edit1.Text, "300") << "only binding boxes take keys";

  view.Clicked(-1, true);
  view.Clicked(100000, true);
  panel->TreeView1.Enabled = false;
  view.NodeDoubleClicked(IndexOf(panel->TreeView1), 0);
  EXPECT_EQ(panel->TreeView1.ItemIndex, -1) << "a locked tree takes no double click";
}

// With a display (for example under xvfb-run) the window is made when the
// panel first shows, follows the panel's changes and hides with it.
TEST_F(PanelViewTest, TheWindowFollowsThePanelOnADisplay) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  view.Pump();
  panel->Visible = true;
  view.Pump();
  panel->TreeView1.Nodes = {{"a", -1}, {"b", 0}, {"c", -1}};
  panel->lbl1.Red = true;
  panel->Edit1.Text = "450";
  panel->ComboBox1.ItemIndex = 3;
  panel->CheckBox2.Checked = true;
  panel->TreeView1.Enabled = false;
  view.Pump();
  panel->Visible = false;
  view.Pump();
}

}  // namespace
