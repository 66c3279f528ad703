// The command panel and its sub-menu: the buttons of the fight's command
// table at their places, the pressed look and the caption of the chosen
// command, the list of a command's arts or orders next to its button.
#include "battle/bx_panel.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "battle/bx.h"
#include "battle/bx_buttons.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_input.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_pictures.h"
#include "battle/bx_rules.h"
#include "battle/bx_sender.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "chars/role/role_battle_rules.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_commandform.h"
#include "windows/vrn_kfmanager.h"

// Draws the command buttons, the caption of the chosen one, the score board and the sub-menu, with
// all output passing through the sink that BattlePanel() returns. DrawPanels runs per frame: it
// may open the panel, then calls both drawing functions, and CommandMenuLevel lets at most one of
// them draw (1 the buttons, 2 the sub-menu). Positions and entries come from the fight's Tables,
// the menu state from its CommandState. Drawing also writes state: the caption latch and watch,
// the highlighted item and the sub-menu's shift. The default sink's pictures, captions and
// portraits need PanelSurface, while its text goes through DrawHudText.
Surface* PanelSurface = nullptr;

namespace {

BattlePanelSink defaultPanelSink;
// Not null at any time, because SetBattlePanelSink puts the default sink in place of a null;
// callers therefore use BattlePanel() unchecked.
BattlePanelSink* activePanelSink = &defaultPanelSink;

bool PanelIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

}  // namespace

BattlePanelSink& BattlePanel() { return *activePanelSink; }
// The sink is borrowed, not owned: whoever sets one must pass null before destroying it.
void SetBattlePanelSink(BattlePanelSink* sink) { activePanelSink = sink != nullptr ? sink : &defaultPanelSink; }

void BattlePanelSink::Picture(std::string_view name, int32_t left, int32_t top, int32_t width, int32_t height,
                              int32_t x, int32_t y) {
  if (PanelSurface == nullptr) return;
  if (MenuPicCache != nullptr) {
    const int32_t id = MenuPicCache->IndexOfPic(name);
    if (id >= 0) {
      // A width of 0 or less selects the whole picture, and left, top and height are then ignored.
      // The score board's pictures are drawn this way.
      if (width <= 0)
        MenuPicCache->DrawPic(id, *PanelSurface, x, y, true);
      else
        MenuPicCache->DrawPicRect(id, *PanelSurface, x, y, Rect{left, top, left + width, top + height}, true);
      return;
    }
  }
  TMyImage* image = BattleScreen != nullptr ? BattleScreen->Pictures.Get(name) : nullptr;
  if (image == nullptr || image->Picture == nullptr || image->Picture->Pixels == nullptr) return;
  const Rect source = width <= 0 ? Rect{0, 0, image->Picture->Width, image->Picture->Height}
                                 : Rect{left, top, left + width, top + height};
  // These settings stay on the shared picture, and TMyImage::DrawCell may have turned transparency
  // off, so they are set again before the draw.
  image->Picture->SetTransparent(1);
  image->Picture->SetColorKey(0);
  DrawToSurface(*PanelSurface, x, y, *image->Picture, source, true);
}

void BattlePanelSink::Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour,
                           int32_t lineHeight) {
  // DrawHudText takes the line height before the colour, the reverse of this method. It picks its
  // own target surface, so PanelSurface plays no part here.
  DrawHudText(kind, x, y, text, lineHeight, colour);
}

void BattlePanelSink::Caption(int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t background,
                              int32_t width) {
  if (PanelSurface == nullptr || GameFont == nullptr) return;
  PanelSurface->FillRect(Rect{x, y, x + width, y + 15}, static_cast<uint16_t>(background));
  GameFont->DrawText(x, y, 0, colour, background, width, 15, text, *PanelSurface, true);
}

void BattlePanelSink::Portrait(int32_t kind, int32_t value, int32_t x, int32_t y) {
  if (PanelSurface == nullptr) return;
  if (kind == 2) {
    if (MenuPicCache == nullptr || OwnRole == nullptr) return;
    int32_t id = -1;
    try {
      id = MenuPicCache->GetFramePicId(OwnRole->Sex - 1, 3, value);
    } catch (const std::exception&) {
      return;  // a sex or face the portrait table does not hold shows none
    }
    if (id >= 0) MenuPicCache->DrawPic(id, *PanelSurface, x, y, true);
    return;
  }
  if (SpriteEngine == nullptr) return;
  const Rect clip{0, 470, 120, 590};
  if (kind == 1) {
    if (value <= 0) return;
    SpriteEngine->DrawSpriteOnSurface(x, y, 0, clip, *PanelSurface, 0, 5, 2, value, nullptr);
    return;
  }
  // Kinds other than 0, 1 and 2 draw nothing. The figure needs a running fight, since its worn
  // parts are taken from the fight's own fighter.
  if (kind != 0 || CurrentFight == nullptr) return;
  bool known = false;
  std::array<uint16_t, 3> worn = FighterParts(CurrentFight->Own(), known);
  SpriteEngine->DrawFigureOnSurface(x, y, 0, 0, clip, *PanelSurface, worn, 0, 4, 2, static_cast<uint8_t>(value),
                                    nullptr);
}

// ---- buttons ----

bool CommandButtonCell(int32_t i, int32_t look, bool simplified, int32_t barMode, ButtonCell& cell) {
  const bool pressed = look == 2;
  // Resetting first gives the default size of 50 x 48, which a case below overrides where its
  // cells differ. It also means that a false result leaves no cell of an earlier call behind.
  cell = ButtonCell{};
  // The grids other than "Table2" start one pixel lower in the pressed look.
  const auto grid = [&](const char* picture, int32_t left) {
    cell.Picture = picture;
    cell.Left = left;
    // Looks 1 and 2 select the rows at 48 and 96. Command 18 pressed in simplified script gives
    // Left 96 + 48 = 144 and Top 1 + 96 = 97 in Table7.
    cell.Top = (pressed && std::string_view(picture) != "Table2" ? 1 : 0) + look * 48;
    return true;
  };
  switch (i) {
    // Simplified script moves commands 6 and 8 to columns 15 and 14 of Table2 (720 / 48 and 672 /
    // 48). Those columns are free because commands 16 and 15 take their cells from Table4.
    case 6: return grid("Table2", simplified ? 720 : 48 * (i - 1));
    case 8: return grid("Table2", simplified ? 672 : 48 * (i - 1));
    case 15: return grid("Table4", simplified ? 48 : 0);
    case 16: return grid("Table4", simplified ? 144 : 96);
    case 17: case 18: case 19: return grid("Table7", 96 * (i - 17) + (simplified ? 48 : 0));
    case 20: return grid("Table8", simplified ? 48 : 0);
    case 21: return grid("Table9", simplified ? 48 : 0);
    case 27: return grid("Table10", simplified ? 48 : 0);
    case 30: case 31: case 32: case 33:
      // Cells of 42 x 40; row 0 is the pressed look. The traditional normal
      // look lies in its own grid of 40 x 40 cells.
      cell.Picture = "Table30s";
      cell.Width = 42;
      cell.Height = 40;
      // The pressed look is shared by both scripts. For command 32 the cell starts at (80, 1)
      // pressed, (80, 41) simplified and (120, 40) traditional.
      if (pressed) {
        cell.Left = 40 * (i - 30);
        cell.Top = 1;
      } else if (simplified) {
        cell.Left = 40 * (i - 30);
        cell.Top = 1 + 40;
      } else {
        cell.Left = 40 * (i - 29);
        cell.Top = 40;
        cell.Width = 40;
      }
      return true;
    case 34:
      cell.Picture = "m9_004";
      cell.Width = 82;
      cell.Height = 33;
      cell.Left = 0;
      // The bar mode chooses the row and the look is ignored: modes 0, 1 and 2 give 0, 33 and 66.
      // Clamping keeps another mode from addressing a fourth row.
      cell.Top = std::clamp(barMode, 0, 2) * 33;
      return true;
    default:
      // Commands 6 and 8 were handled above. What falls through to false is 22 to 25, 28, 29 and
      // numbers outside 1 to 34.
      if (PanelIn(i, 1, 14) || i == 26) {
        cell.Picture = "Table2";
        cell.Left = 48 * (i - 1);
        cell.Top = look * 48;
        return true;
      }
      return false;
  }
}

namespace {

bool ButtonDrawn(const TBX_Fight& f, int32_t i) {
  if (PanelIn(i, 22, 25)) return SectSkillEnabled();
  if (i == 27) return OwnHasArtGroup5500(f);
  if (i == 28 || i == 29) return false;
  // Commands 30 to 33 ask for seats 1 to 4.
  if (PanelIn(i, 30, 33)) return CanUseSeatCommand(f, i - 29);
  return true;
}

void DrawButton(int32_t i, int32_t look, int32_t x, int32_t y) {
  ButtonCell cell;
  const int32_t barMode = CommandBar != nullptr ? CommandBar->BattleMode : 0;
  // A command without a cell ends here quietly, so ButtonDrawn may answer true for 22 to 25
  // although they have no picture.
  if (!CommandButtonCell(i, look, IsSimplifiedChinese(0), barMode, cell)) return;
  BattlePanel().Picture(cell.Picture, cell.Left, cell.Top, cell.Width, cell.Height, x, y);
}

void DrawChosenCaption(const TBX_Fight& f, int32_t i) {
  const TableStructure& t = f.Tables[i];
  const std::string caption = t.Caption.Str();
  // The caption starts two pixels further left for each byte of its text: with 8 bytes, half is 16
  // and an ordinary caption begins at t.X - 1.
  const int32_t half = 2 * static_cast<int32_t>(caption.size());
  // Command 26 gets a wider box. Commands 22 to 25 and 28 are captioned above their place, the
  // others at t.Y + 48, just under a button of that height.
  if (i == 26)
    BattlePanel().Caption(t.X - half + 40, t.Y + 30, caption, 0, 0xFFE0, 220);
  else if (PanelIn(i, 22, 25) || i == 28)
    BattlePanel().Caption(t.X - half + 15, t.Y - 15, caption, 0xFFFF, 0x0540, 100);
  else
    BattlePanel().Caption(t.X - half + 15, t.Y + 48, caption, 0, 0xFFE0, 100);
}

void DrawScoreBoard(const TBX_Fight& f) {
  const int32_t x = f.Tables[28].X, y = f.Tables[28].Y;
  BattlePanelSink& s = BattlePanel();
  s.Text(2, x + 50, y + 30, "玩家名称:", 0xFC00, 150);
  s.Text(2, x + 140, y + 30, "人斩:", 0xFC00, 150);
  if (OwnRole != nullptr) {
    // Counts the lines written, not the list index, so that entries without a name leave no gap on
    // the board. Entry 0 of the list is not shown.
    int32_t row = 0;
    for (size_t e = 1; e < OwnRole->KillList.size(); ++e) {
      const Tgk_Role::KillEntry& k = OwnRole->KillList[e];
      if (k.Name.empty()) continue;
      s.Text(2, x + 10, y + 60 + 20 * row, k.Name, 21, 150);
      s.Text(2, x + 153, y + 60 + 20 * row, std::to_string(static_cast<uint16_t>(k.Count)), 0xF800, 150);
      ++row;
    }
  }
  const int32_t spoils = OwnRole != nullptr ? OwnRole->BattleSpoils : 0;
  s.Text(2, x + 40, y + 236, "战利金:" + std::to_string(spoils) + "金", 0xF800, 150);
}

}  // namespace

void DrawPanels(TBX& screen, TBX_Fight& f) {
  // Returning before the state change keeps PanelDirty set, so the panel can still open once
  // fighter 0 is in use.
  if (IsLockstepFight() && f.People[0].InUse == 0) return;
  CommandMenuState& m = f.CommandState;
  // PanelDirty waits until the gauge is full and is then cleared, so one request opens the panel
  // once. Left set, it would reopen the panel at level 1 in each frame with a full gauge and throw
  // the player out of the sub-menu.
  if (f.PanelDirty != 0 && GaugeFull(f)) {
    f.CtrlHeld = 0;
    m.CommandMenuOpen = 1;
    m.CommandMenuLevel = 1;
    f.PanelDirty = 0;
  }
  DrawCommandButtons(screen, f);
  DrawCommandSubMenu(screen, f);
}

void DrawCommandButtons(TBX&, TBX_Fight& f) {
  const CommandMenuState& m = f.CommandState;
  if (f.BattleKind == 19 || m.CommandMenuOpen == 0 || m.CommandMenuLevel != 1 || f.ContinuousAction != 0 ||
      m.RepeatPending != 0 || f.Own().StatusValues[10] != 0)
    return;
  // On the two killing-field maps command 28 is the score board's switch:
  // its own button, and the board's back while it is on.
  const bool killingField = OnMap1750Or1751();
  const bool scoreBoard = killingField && f.LockstepToggle != 0;
  if (killingField) {
    const TableStructure& t = f.Tables[28];
    // The board's back goes first so that the switch button lies over it. The board's texts follow
    // after the command buttons, at the end of the function.
    if (scoreBoard) BattlePanel().Picture("cwugon29", 0, 0, 0, 0, t.X + 20, t.Y);
    BattlePanel().Picture("KBut28", 0, 0, 0, 0, t.X, t.Y);
  }
  for (int32_t i = 1; i <= 34; ++i) {
    TableStructure& t = f.Tables[i];
    if (t.Enabled == 0) continue;
    if (i == m.ChosenCommand) {
      // The latch restarts the watch only in the first frame in which the command is chosen.
      // Without it the watch would restart every frame and never pass the 500 ms that the caption
      // waits for.
      if (t.CaptionLatch == 0) {
        t.Watch.Restart();
        t.CaptionLatch = 1;
      }
      if (ButtonDrawn(f, i)) DrawButton(i, 2, t.X, t.Y);
      if (t.Watch.ElapsedMs() > 500 && f.DraggingButton == 0) DrawChosenCaption(f, i);
    } else {
      if (ButtonDrawn(f, i)) DrawButton(i, 1, t.X, t.Y);
      // Dropping the latch makes the caption wait its full time again when this command is next
      // chosen.
      t.CaptionLatch = 0;
    }
  }
  if (scoreBoard) DrawScoreBoard(f);
}

// Commands 17 and 21 have fixed item texts; the others show the name of the art in the entry. The
// padding spaces count as text, because DrawCommandSubMenu places a line by its byte length.
std::string SubMenuItemText(const TBX_Fight& f, int32_t d, int32_t i) {
  if (d == 17) {
    static const char* const kInner[6] = {"   内力逼毒   ", "   内力冲穴   ", "    传内力    ",
                                          "   内力攻击   ", "   吸取内力   ", "   化去内力   "};
    if (PanelIn(i, 1, 6)) return kInner[i - 1];
    // Items 1 to 6 are the same for everyone. For these characters two more follow and the cancel
    // item moves from 7 to 9.
    if (IsBattleDebugCharacter(f.People[0].CharId)) {
      if (i == 7) return "   菩提结界   ";
      if (i == 8) return "   大地之力   ";
      if (i == 9) return "     取消     ";
      return std::string();
    }
    return i == 7 ? "     取消     " : std::string();
  }
  if (d == 21) {
    static const char* const kOrders[10] = {"   主动攻击   ", "   弱点攻击   ", "   台柱攻击   ", "   回避攻击   ",
                                            "   完全防御   ", "   保护雇主   ", "   退后防御   ", "   走为上策   ",
                                            "   玩家控制   ", "     取消     "};
    return PanelIn(i, 1, 10) ? kOrders[i - 1] : std::string();
  }
  // Checks both indexes before Tables and Entries are read; items count from 1.
  if (d < 0 || d >= TBX_Fight::ButtonCount || !PanelIn(i, 1, 16)) return std::string();
  const int32_t art = f.Tables[d].Entries[i].ArtId;
  return KFData != nullptr ? KFData->GetKFName(art) : std::string();
}

void DrawCommandSubMenu(TBX&, TBX_Fight& f) {
  CommandMenuState& m = f.CommandState;
  if (m.CommandMenuOpen == 0 || m.CommandMenuLevel != 2 || f.ContinuousAction != 0 || m.RepeatPending != 0) return;
  const int32_t d = m.ChosenCommand;
  if (d < 0 || d >= TBX_Fight::ButtonCount) return;
  const TableStructure& t = f.Tables[d];
  m.HighlightedItem = static_cast<uint8_t>(SubMenuItemAt(f));
  // Near the right or lower edge the window opens to the left or upwards. A button at (700, 400)
  // puts it at (550, 200), so its 178 x 227 pixels end at (728, 427).
  m.SubMenuShiftX = 800 - t.X < 170 ? -150 : 0;
  m.SubMenuShiftY = 480 - t.Y < 220 ? -200 : 0;
  const int32_t left = t.X + m.SubMenuShiftX, top = t.Y + m.SubMenuShiftY;
  BattlePanel().Picture("TalkWin2", 0, 0, 178, 227, left, top);
  const Human& own = f.Own();
  const uint8_t mask = d == 17 ? InnerArtMask(t.Entries[1].ArtId) : 0;
  for (int32_t i = 1; i <= 16 && i <= t.EntryCount; ++i) {
    const std::string text = SubMenuItemText(f, d, i);
    bool allowed = true;
    if (d == 17) {
      // The last entry skips this test. With seven entries that is item 7, the cancel item of
      // ordinary characters, which thus stays selectable whatever the mask says.
      if (i < t.EntryCount && !ItemAllowed(f, i, mask)) allowed = false;
      // While this status is set, item 2 is the only one of the six inner-force items that can
      // remain allowed.
      if (own.StatusValues[6] != 0 && (i == 1 || PanelIn(i, 3, 6))) allowed = false;
    }
    const int32_t y = top + 15 + 20 * (i - 1);
    // Shifts the text left by four pixels per byte from the line at left + 85: 14 bytes start at
    // left + 29.
    const int32_t x = left + 85 - 4 * static_cast<int32_t>(text.size());
    // A forbidden item keeps its plain colour 31 even when it is the highlighted one.
    if (allowed && i == m.HighlightedItem)
      BattlePanel().Text(3, x, y, text, 0xFFFF, 15);
    else
      BattlePanel().Text(2, x, y, text, allowed ? 0xFFE0 : 31, 15);
  }
}
