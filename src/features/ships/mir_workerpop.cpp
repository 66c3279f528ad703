/*
 * Builds the text lines of a small information pop-up and turns a click on a named line into a
 * whisper partner. Mode selects what Lines collects from ShipPanel, SeaShips or the ferry objects;
 * nothing is cached. Paint and MouseDown both call Lines, so the drawn text and the clickable
 * areas come from the same positions. These are relative to the pop-up, so Paint adds Left and Top
 * while MouseDown subtracts them from the click.
 */
#include "features/ships/mir_workerpop.h"

#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_boatmenutemp.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/sea_geometry.h"
#include "res/const_texts.h"
#include "res/gk_memsur.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"

namespace {

// Numbers count from 1 while the table counts from 0; outside 1..10 the text is empty.
std::string Numeral(int32_t i) { return i >= 1 && i <= 10 ? ChineseNumerals[static_cast<size_t>(i - 1)] : ""; }

// Adds the scene's world offset to a map position; with no scene the position is shown unshifted.
std::string Coordinates(int32_t x, int32_t y) {
  const int32_t ox = GameScene != nullptr ? GameScene->WorldOffsetX : 0;
  const int32_t oy = GameScene != nullptr ? GameScene->WorldOffsetY : 0;
  return "座标：" + std::to_string(x + ox) + "_" + std::to_string(y + oy);
}

std::string GameTimeText() {
  if (GameScene == nullptr) return TMir_WorkerPop::TimeText(0, 0, 0, 0);
  return TMir_WorkerPop::TimeText(GameScene->ClockMonth, GameScene->ClockDay, GameScene->ClockHour,
                                  GameScene->ClockEighth);
}

}  // namespace

TMir_WorkerPop::TMir_WorkerPop() {
  SetBounds(181, 340, 435, 130);
  Tag = -1;
}

// Month and day come in counted from 0 and are shown from 1, padded to two places: month 11 and
// day 9 give "12月 10日". The quarter is printed as passed.
std::string TMir_WorkerPop::TimeText(int32_t month, int32_t day, int32_t hour, int32_t quarter) {
  const std::string m = std::to_string(month + 1), d = std::to_string(day + 1);
  std::string out = (m.size() == 1 ? " " : "") + m + "月";
  out += std::string(d.size() == 1 ? "  " : " ") + d + "日";
  // The double remainder keeps the index within 0..11 even for a negative hour: 13 gives 1 and -1
  // gives 11.
  out += " " + DoubleHourNames[static_cast<size_t>(((hour % 12) + 12) % 12)] + "时";
  out += " " + std::to_string(quarter) + "刻";
  return out;
}

// A missing source object yields an empty list, as does an unknown mode. Lines with Person 0 have
// an empty Hit and do not react to the pointer.
std::vector<TMir_WorkerPop::Line> TMir_WorkerPop::Lines() const {
  std::vector<Line> out;
  const TMir_CtrlBoat* panel = ShipPanel;
  // The seven posts of a kind in two columns: 1..4 left, 5..7 right.
  const auto post = [&out](int32_t i, const std::string& text, int32_t person) {
    // Rows are 20 apart and the second column starts again at the top: post 4 is at (25, 75), post
    // 5 at (230, 15).
    const int32_t x = i <= 4 ? 25 : 230, y = i <= 4 ? 15 + 20 * (i - 1) : 15 + 20 * (i - 5);
    out.push_back({text, x, y, person, Rect{x, y, x + 184, y + 16}});
  };
  switch (Mode) {
    case 1:
      if (panel == nullptr) break;
      for (int32_t i = 1; i <= 4; ++i) {
        const TMir_CtrlBoat::Post& p = panel->MastPosts[static_cast<size_t>(i)];
        // A free mast is skipped but keeps its row, so the lines stay level with the icons Paint
        // places by mast number.
        if (p.Id == 0) continue;
        const int32_t y = 20 + 30 * (i - 1);
        out.push_back({"第" + Numeral(i) + "桅杆" + "_" + p.Name, 75, y, p.Id, Rect{75, y, 283, y + 16}});
      }
      break;
    case 2:
      if (panel == nullptr) break;
      for (int32_t i = 1; i <= 7; ++i) {
        const TMir_CtrlBoat::Post& p = panel->CannonPosts[static_cast<size_t>(i)];
        if (p.Id == 0) continue;
        // Cannon i has its code at entry i - 1; a cannon beyond the list gets code 0 instead of
        // reading past the end.
        const uint8_t code =
            static_cast<size_t>(i) <= panel->CannonCodes.size() ? panel->CannonCodes[static_cast<size_t>(i - 1)] : 0;
        post(i, panel->ShipItemName(code) + ":" + p.Name, p.Id);
      }
      break;
    case 3:
      if (panel == nullptr) break;
      for (int32_t i = 1; i <= 7; ++i) {
        const TMir_CtrlBoat::Post& p = panel->RepairPosts[static_cast<size_t>(i)];
        if (p.Id != 0) post(i, "修复室" + Numeral(i) + ":" + p.Name, p.Id);
      }
      break;
    case 4:
      if (panel == nullptr) break;
      // The standby list counts from 0 and may be of any length; at most the first seven entries
      // are shown.
      for (int32_t i = 1; i <= 7 && static_cast<size_t>(i) <= panel->StandbyPosts.size(); ++i) {
        const TMir_CtrlBoat::Post& p = panel->StandbyPosts[static_cast<size_t>(i - 1)];
        if (p.Id != 0) post(i, "待命" + Numeral(i) + ":" + p.Name, p.Id);
      }
      break;
    case 5: {
      if (SeaShips == nullptr) break;
      // CurrentShip serves as the captain's character id here: MouseDown compares it with the own
      // role's id and otherwise whispers to it.
      out.push_back({"船长：" + SeaShips->CaptainName, 25, 15, SeaShips->CurrentShip, Rect{25, 15, 193, 31}});
      const TMir_Boat* own = SeaShips->OwnShip;
      out.push_back({"船号_" + (own != nullptr ? own->Name : std::string()), 225, 15, 0, Rect{}});
      out.push_back({"海域：" + SeaZoneName(GameScene != nullptr ? GameScene->MapNumber : 0), 25, 35, 0, Rect{}});
      out.push_back({Coordinates(own != nullptr ? own->X : 0, own != nullptr ? own->Y : 0), 25, 55, 0, Rect{}});
      out.push_back({"时辰：" + GameTimeText(), 25, 75, 0, Rect{}});
      break;
    }
    // The ferry's lines need no ship panel, and each one has Person 0.
    case 7:
      out.push_back({FerryPanel != nullptr ? FerryPanel->SeaZoneText : std::string(), 25, 15, 0, Rect{}});
      out.push_back({Coordinates(CartLines != nullptr ? CartLines->RidePositionX : 0,
                                 CartLines != nullptr ? CartLines->RidePositionY : 0),
                     25, 35, 0, Rect{}});
      out.push_back({"时辰：" + GameTimeText(), 25, 55, 0, Rect{}});
      break;
    default: break;
  }
  return out;
}

void TMir_WorkerPop::Paint(Surface& target) {
  {
    if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPics->IndexOfPic("seaf55"), target, Left, Top, true);
    if (Mode == 1 && ShipPanel != nullptr && WidgetPics != nullptr) {
      for (int32_t i = 1; i <= 4; ++i) {
        const TMir_CtrlBoat::Post& p = ShipPanel->MastPosts[static_cast<size_t>(i)];
        if (p.Id == 0) continue;
        WidgetPics->DrawPic(WidgetPics->IndexOfPic("seaf74"), target, Left + 30, Top + 15 + 30 * (i - 1), true);
        // A frame outside 1..16 has no cell in the strip, so only the mast icon is drawn.
        if (p.SailFrame >= 1 && p.SailFrame <= 16) {
          const int32_t f = p.SailFrame;
          // The strip holds two rows of eight cells, 22 wide and 23 high: frame 1 starts at (0,
          // 0), frame 9 at (0, 23) and frame 16 at (154, 23).
          const Rect cell = f <= 8 ? Rect{(f - 1) * 22, 0, f * 22, 23} : Rect{(f - 9) * 22, 23, (f - 8) * 22, 46};
          WidgetPics->DrawPicRect(WidgetPics->IndexOfPic("seaf56"), target, Left + 33, Top + 17 + 30 * (i - 1), cell,
                                  true);
        }
      }
    }
    // Without a menu handler the pointer counts as -1, left of every hit rectangle, so no line is
    // highlighted.
    const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX - Left : -1;
    const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY - Top : -1;
    for (const Line& l : Lines()) {
      const bool hot = l.Person != 0 && !l.Hit.Empty() && mx >= l.Hit.left && mx < l.Hit.right && my >= l.Hit.top &&
                       my < l.Hit.bottom;
      DrawWidgetText(target, {0, Left + l.X, Top + l.Y, 0, hot ? 0x001F : 0xFFFF, hot ? 0xFFFF : 0, 300, 15, l.Text,
                              !hot});
    }
  }
}

void TMir_WorkerPop::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void TMir_WorkerPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Whispering goes through the ship panel, so without one a click has no effect.
  if (Mode == 7 || ShipPanel == nullptr) return;
  const int32_t mx = x - Left, my = y - Top;
  for (const Line& l : Lines()) {
    if (l.Person == 0 || l.Hit.Empty()) continue;
    if (mx < l.Hit.left || mx >= l.Hit.right || my < l.Hit.top || my >= l.Hit.bottom) continue;
    // The captain's own line names nobody to whisper to.
    if (Mode == 5 && OwnRole != nullptr && l.Person == OwnRole->Id) return;
    ShipPanel->SetTalkTarget(l.Person);
    return;
  }
}
