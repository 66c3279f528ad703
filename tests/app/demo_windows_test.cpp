// Windows of the demo as a player sees them, against the demo server through
// the main window: buttons drawn once, nothing drawn beside a window's
// parts, scroll bars on their panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_role.h"
#include "features/arts/qel_radar.h"
#include "games/casino/wyl_sharkmenu.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/input_map.h"
#include "platform/show_message.h"
#include "script.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "support/demo_client.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "demo_apprentice.h"
#include "demo_choices.h"
#include "test_server.h"
#include "text/character_form.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "ui/mir_grid.h"
#include "ui/mir_scrollbar.h"
#include "ui/widget_pics.h"
#include "windows/item_use.h"
#include "windows/qel_wugontraininfo.h"
#include "windows/wyl_inlay.h"
#include "world/npc_services.h"
#include "world/gk_scenectrl.h"

namespace fs = std::filesystem;

namespace {

class DemoWindowsTest : public DemoClientTest {
 protected:
  void SetUp() override {
    DemoClientTest::SetUp();
    if (HasFatalFailure()) return;
    LogInDemo();
    if (HasFatalFailure()) return;
    // The ranking board that greets the player closes at its close button.
    ClickAt(674, 121);
    Frames(2);
  }

  void MoveTo(int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    Frames(2);
  }
  void ClickAt(int32_t x, int32_t y) {
    MoveTo(x, y);
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
    Frames(1);
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
    Frames(2);
  }
};

}  // namespace

namespace {

// How often the frame of the strip `key` (width x height) shows whole on the
// frame drawn last, inside the window's rectangle (colour 0 of the picture
// left out).
int CountShown(const Tgk_GrBasic& window, const char* key, int32_t width, int32_t height, int32_t frame) {
  const int32_t id = WidgetPicIndex(key);
  if (id < 0) return -1;
  const Surface& s = *Form1->BackSurface;
  const Rect r = window.ScreenRect();
  int count = 0;
  for (int32_t y = std::max(r.top, 0); y + height <= std::min(r.bottom, s.Height()); ++y)
    for (int32_t x = std::max(r.left, 0); x + width <= std::min(r.right, s.Width()); ++x) {
      bool same = true;
      for (int32_t dy = 0; dy < height && same; ++dy)
        for (int32_t dx = 0; dx < width && same; ++dx) {
          const uint16_t p = WidgetPics->GetPixelAt(id, frame * width + dx, dy);
          same = p == 0 || s.Row(y + dy)[x + dx] == p;
        }
      count += same ? 1 : 0;
    }
  return count;
}

}  // namespace

// Windows that draw their buttons themselves show each button's face once:
// the first frame of its picture strip, not the strip whole (which showed
// two close boxes and two 确定 side by side).
TEST_F(DemoWindowsTest, SelfDrawnButtonsShowTheirFaceOnce) {
  struct Case {
    const char* What;
    std::function<Tgk_GrBasic*()> Open;
    std::vector<std::tuple<const char*, int32_t, int32_t>> Buttons;
  };
  const std::vector<Case> cases = {
      {"柳青's offer as master",
       [this]() -> Tgk_GrBasic* {
         for (const testserver::DemoBeat& b : testserver::DemoMasterInvitation()) server_->Send(b.Type, b.Payload);
         RunUntil([] { return ApprenticeOfferWindow != nullptr && ApprenticeOfferWindow->Visible != 0; }, 100);
         return ApprenticeOfferWindow;
       },
       {{"cls002", 16, 16}, {"yes001", 48, 20}, {"yes002", 48, 20}}},
      {"the fish menu",
       [this]() -> Tgk_GrBasic* {
         OpenServiceWindow("TWyl_SharkMenu", 0, 0);
         RunUntil([] { return SharkMenu != nullptr && SharkMenu->Visible != 0; }, 50);
         return SharkMenu;
       },
       {{"cls002", 16, 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Tgk_GrBasic* w = c.Open();
    ASSERT_NE(w, nullptr);
    Frames(2);
    for (const auto& [key, width, height] : c.Buttons) {
      EXPECT_EQ(CountShown(*w, key, width, height, 0), 1) << key << "'s face";
      EXPECT_EQ(CountShown(*w, key, width, height, 1), 0) << key << "'s pressed frame beside it";
    }
  }
}

// 武防镶嵌 (and the other inlay modes give their two slots no picture): each
// slot draws nothing outside its cell. A grid without a picture of its own
// draws picture id 0, which showed another window's panel (an empty 输入
// box) under the slots.
TEST_F(DemoWindowsTest, TheInlaySlotsDrawNothingBesideThem) {
  for (uint8_t mode : {1, 3}) {
    SCOPED_TRACE(mode);
    TWyl_Inlay::Open(mode);
    ASSERT_TRUE(RunUntil([] { return InlayWindow != nullptr && InlayWindow->Visible != 0; }, 50));
    Frames(2);
    TWyl_Inlay& w = *InlayWindow;
    const auto drawn = [&w](bool slots) {
      Surface sheet(800, 600);
      sheet.Fill(0xF81F);
      w.ItemSlot->Visible = w.StoneSlot->Visible = slots ? 1 : 0;
      Surface* frame = GameMenuHandler->Target;
      GameMenuHandler->Target = &sheet;
      w.Render(*GameMenuHandler);
      GameMenuHandler->Target = frame;
      w.ItemSlot->Visible = w.StoneSlot->Visible = 1;
      return sheet;
    };
    const Surface with = drawn(true), without = drawn(false);
    const Rect item = w.ItemSlot->ScreenRect(), stone = w.StoneSlot->ScreenRect();
    const auto in = [](const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    int beside = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (with.Row(y)[x] != without.Row(y)[x] && !in(item, x, y) && !in(stone, x, y)) ++beside;
    EXPECT_EQ(beside, 0) << "pixels the slots drew outside their cells";
    TWyl_Inlay::CloseForm();
    Frames(2);
  }
}

// The weapon upgrade stone's list 请选择武器装备 keeps its scroll bar on its
// panel (the list is 275 wide and 326 high; laid out 326 wide, the bar stood
// past the panel's right edge).
TEST_F(DemoWindowsTest, TheUpgradeStonesListKeepsItsScrollBarOnItsPanel) {
  int32_t tab = -1, index = -1;
  for (int32_t p = 0; p < 4 && tab < 0; ++p)
    for (int32_t i = 0; i < InventoryPage::Capacity; ++i)
      if (OwnRole->Pages[p].Entries[i].ItemId == databuilder::DemoUpgradeStone) {
        tab = p, index = i;
        break;
      }
  ASSERT_GE(tab, 0) << "the demo character carries the upgrade stone";
  UseInventoryEntry(tab + 1, index, 400, 300);
  TMir_Form& list = *OptionListForm;
  ASSERT_TRUE(RunUntil([&] { return list.Showing; }, 20));
  const Rect picture = WidgetPics->PicBounds(list.PicId);
  const Rect panel{list.Left, list.Top, list.Left + picture.Width(), list.Top + picture.Height()};
  for (Tgk_GrBasic* part : {static_cast<Tgk_GrBasic*>(list.ScrollBar->UpButton), static_cast<Tgk_GrBasic*>(list.ScrollBar->DownButton),
                            static_cast<Tgk_GrBasic*>(list.ScrollBar->Thumb), static_cast<Tgk_GrBasic*>(list.CloseButton)}) {
    const Rect r = part->ScreenRect();
    EXPECT_TRUE(r.left >= panel.left && r.right <= panel.right && r.top >= panel.top && r.bottom <= panel.bottom)
        << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ") outside the panel (" << panel.left
        << "," << panel.top << ")-(" << panel.right << "," << panel.bottom << ")";
  }
}

namespace {

// The share (0..1) of the opaque pixels of the frame of strip `key` that
// show on the frame drawn last with its corner at (x, y); -1 without the
// picture.
double ShareShownAt(const char* key, int32_t width, int32_t height, int32_t frame, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(key);
  if (id < 0) return -1;
  const Surface& s = *Form1->BackSurface;
  int same = 0, opaque = 0;
  for (int32_t dy = 0; dy < height; ++dy)
    for (int32_t dx = 0; dx < width; ++dx) {
      const uint16_t p = WidgetPics->GetPixelAt(id, frame * width + dx, dy);
      if (p == 0) continue;
      ++opaque;
      same += s.Row(y + dy)[x + dx] == p ? 1 : 0;
    }
  return opaque == 0 ? 0 : static_cast<double>(same) / opaque;
}

}  // namespace

// The prospecting radar that a pick of the hoe's list starts shows its
// screen, the sweep of its distance class (each of the six frames a beam)
// and, once at the area, its apply button (the demo drew none of them: the
// radar ran unseen). The arrow and the sweep lie over the screen, so each
// shows over most of its pixels rather than whole.
TEST_F(DemoWindowsTest, TheProspectingRadarShowsItsScreenSweepAndApplyButton) {
  // A search found: class 1, direction 3 (east), area 7001.
  server_->Send(189, std::string{1, 1, 1, 3} + std::string{static_cast<char>(7001 & 0xFF), static_cast<char>(7001 >> 8)});
  ASSERT_TRUE(RunUntil([] { return RadarWindow != nullptr; }, 50));
  Tqel_Radar& radar = *RadarWindow;
  Frames(2);
  EXPECT_GT(ShareShownAt("radar", 101, 102, 0, radar.Left, radar.Top), 0.8) << "the radar's screen";
  ASSERT_TRUE(RunUntil([&] { return radar.StepCount > 11; }, 400));
  Frames(1);
  const int32_t strip = WidgetPicIndex("radarR");
  ASSERT_GE(strip, 0) << "the sweep strip of class 1";
  for (uint8_t frame = 0; frame < 6; ++frame) {
    int opaque = 0;
    for (int32_t y = 0; y < 94; ++y)
      for (int32_t x = 0; x < 93; ++x) opaque += WidgetPics->GetPixelAt(strip, frame * 93 + x, y) != 0 ? 1 : 0;
    EXPECT_GT(opaque, 100) << "frame " << int(frame) << " shows a beam";
  }
  EXPECT_GT(ShareShownAt("radarR", 93, 94, radar.SweepFrame, radar.Left + 4, radar.Top + 4), 0.5)
      << "the sweep's frame " << int(radar.SweepFrame);
  EXPECT_EQ(CountShown(*radar.CancelButton, "UnCan", 40, 20, 0), 1) << "the cancel button greyed for five minutes";
  // At the area the apply button shows.
  server_->Send(189, std::string{5, 0});
  ASSERT_TRUE(RunUntil([&] { return radar.Level == 0; }, 50));
  Frames(2);
  EXPECT_EQ(CountShown(*radar.ApplyButton, IsSimplifiedChinese(0) ? "AppRes_s" : "AppRes", 40, 20, 0), 1)
      << "the apply button";
}

// The item-and-stone windows of 镶嵌强化 show their panel, a cell at each
// slot and their OK button's face with its word: 石头强化 (mode 4) had no
// panel in the demo (its texts and grids stood on the ground), and the
// slots of 武防镶嵌 (mode 3), which have no picture of their own, lay on
// the panel unseen.
TEST_F(DemoWindowsTest, TheInlayWindowsShowTheirPanelSlotsAndOkButton) {
  for (const auto& [mode, panel, width, height] : {std::tuple{3, "psn001", 383, 460}, std::tuple{4, "Suit001", 402, 500}}) {
    SCOPED_TRACE(mode);
    TWyl_Inlay::Open(static_cast<uint8_t>(mode));
    ASSERT_TRUE(RunUntil([] { return InlayWindow != nullptr && InlayWindow->Visible != 0; }, 50));
    Frames(2);
    TWyl_Inlay& w = *InlayWindow;
    // The control bar lies over the panel's lowest rows.
    EXPECT_GT(ShareShownAt(panel, width, std::min(height, 430 - w.Top), 0, w.Left, w.Top), 0.5) << panel;
    EXPECT_EQ(CountShown(*w.OkButton, "famark24", 70, 30, 0), 1) << "the OK button's face";
    const Surface& s = *Form1->BackSurface;
    for (const TMir_Grid* slot : {w.ItemSlot, w.StoneSlot}) {
      const Rect r = slot->ScreenRect();
      // The bag list's ground reaches the slots' upper rows; below it the
      // cell differs from the panel under it.
      EXPECT_NE(s.Row(r.bottom - 6)[r.left + 6], s.Row(r.bottom + 6)[r.left + 6])
          << "a cell at the slot (" << r.left << ", " << r.top << ")";
    }
    TWyl_Inlay::CloseForm();
    Frames(2);
  }
}
