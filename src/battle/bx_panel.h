// The battle screen's panels and read-outs: the command panel with its
// sub-menu and the talk panel of scripted battles (drawn by the main loop on
// the back surface over the finished frame), and the cell marks, the hovered
// cell and the information line (drawn by the battle draw pass into the
// frame).
//
// The panels draw through one sink (BattlePanel()), so that a test can
// record what was drawn where; the default draws onto the back surface that
// the main loop hands over (PanelSurface). The marks and the information
// line draw through the fighters' sink (BattleDraw()).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/bx.h"

class Surface;
class TBX;
class TBX_Fight;
class TMyImage;
struct Rect;

class BattlePanelSink {
 public:
  virtual ~BattlePanelSink() = default;
  // The source rectangle of a picture, keyed, at (x, y) (a width of 0: the
  // whole picture): the interface picture of that name when the interface
  // cache holds it, else the battle picture.
  virtual void Picture(std::string_view name, int32_t left, int32_t top, int32_t width, int32_t height, int32_t x,
                       int32_t y);
  // The battle text writer (kinds 1..5) with its line height.
  virtual void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t lineHeight);
  // One line of text on an opaque box of the width.
  virtual void Caption(int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t background,
                       int32_t width);
  // The talk panel's portrait: the own character's figure (kind 0, value
  // the fighter's figure code, in the own look) or an NPC kind's sprite
  // (kind 1, value the sprite) standing at (x, y) inside the clip rectangle
  // (0, 470)-(120, 590); or the own role's face picture (kind 2, value the
  // face number) with its top-left at (x, y).
  virtual void Portrait(int32_t kind, int32_t value, int32_t x, int32_t y);
};
BattlePanelSink& BattlePanel();
void SetBattlePanelSink(BattlePanelSink* sink);
// The surface the default panel sink draws on (the main loop sets it while
// it draws the battle scene's top; null otherwise).
extern Surface* PanelSurface;

// ---- the command panel and sub-menu ----
// Every frame of the battle scene: opens the panel when the own gauge
// filled, then draws the buttons and the sub-menu.
void DrawPanels(TBX& screen, TBX_Fight& fight);
void DrawCommandButtons(TBX& screen, TBX_Fight& fight);
void DrawCommandSubMenu(TBX& screen, TBX_Fight& fight);
// The picture and cell of a command's button in the look (1 normal, 2
// pressed); false for the commands that have no button picture.
struct ButtonCell {
  const char* Picture = nullptr;
  int32_t Left = 0, Top = 0, Width = 50, Height = 48;
};
bool CommandButtonCell(int32_t command, int32_t look, bool simplified, int32_t barMode, ButtonCell& cell);
// The sub-menu's text of item i (1..16) of the chosen command.
std::string SubMenuItemText(const TBX_Fight& fight, int32_t command, int32_t item);

// ---- the talk panel, the marks and the information line ----
// The five map markers of the event battles live on the screen
// (TBX::MapMarkers). Kinds 60267 and 60270 mark an area, 60269 and 60271 one
// cell.
using BattleMapMarker = TBX::MapMarkerRecord;
void DrawTalkPanel(TBX& screen, TBX_Fight& fight);
// The own role's face number for its face picture (0 without a role).
int32_t OwnFaceNumber();
void DrawCellMarks(TBX& screen, TBX_Fight& fight);
void DrawHoveredCell(TBX& screen, TBX_Fight& fight);
void DrawInfoLine(TBX& screen, TBX_Fight& fight);
// The white banner at the top of the screen and the bar behind it while
// the mouse rests on it.
void TopBanner(std::string_view text);
void BannerHover(const TBX_Fight& fight);
// The seconds a decided fight's banner shows (the text after 11 or 22) at
// t ms of the wait; below zero means the judgement is due.
int32_t ResultCountdown(int32_t elapsedMs);
// The character id of the grid read-out and of the staff read-out (0 none:
// a setting names them).
extern int32_t GridReadoutCharacter;
extern int32_t StaffReadoutCharacter;
