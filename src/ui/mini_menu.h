// The mini menu set: plain objects drawn straight onto the back surface
// after every window, fed by their own input relay instead of the window
// manager's hover. The one panel of the set is the talk panel that the NPC
// with id 46004 opens on map 2000: a picture, the NPC's name and look, and
// four numbered answers; any answer closes it.
//
// While the panel is open the window manager is modal with no window
// (SetModal(true, nullptr)) and the relay's active flag keeps every press
// inside the set: a press inside the panel but off its answers closes
// nothing and reaches no window. Boxes are open: a point on an edge is
// outside.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class Surface;

// The map number of the scene now; unset, no map (the panel never opens).
extern std::function<int32_t()> MiniMenuMapNumber;
// Draws an NPC's figure (sprite id, frame 0, direction 5, action 2) at
// (x, y) clipped to the box; unset, nothing is drawn.
extern std::function<void(Surface& target, uint16_t figure, int32_t x, int32_t y, int32_t clipLeft,
                          int32_t clipTop, int32_t clipRight, int32_t clipBottom)>
    MiniMenuDrawFigure;

class TBX_ListBox {
 public:
  static constexpr int32_t kMaxLines = 9;
  uint8_t Shown = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  int32_t LineHeight = 18;
  int32_t LineCount = 0;
  std::array<std::string, kMaxLines> Lines;
  uint16_t TextColor = 0xFFFF;
  uint16_t HoverBack = 0;
  uint16_t HoverColor = 0xF800;
  int32_t Hovered = -1;
  int32_t Chosen = -1;

  void Open();
  // The relay's mouse lies strictly inside the box.
  bool Contains() const;
  // The line whose box (5 pixels above the drawn line) holds the mouse, -1.
  int32_t LineAt() const;
  // Inside the box: Chosen is the line under the mouse; true when one is.
  bool PressLine();
  void UpdateHover();
  // Each line cut or blank-padded to (Width div 8) - 1 bytes.
  void PadLines();
  void Draw(Surface& target) const;
};

class TTalk {
 public:
  static constexpr uint16_t kNpcId = 46004;
  static constexpr int32_t kMap = 2000;
  static constexpr int32_t PanelX = 100, PanelY = 100, PanelWidth = 593, PanelHeight = 377;
  static constexpr uint32_t kCloseDelayMs = 150;

  TTalk();
  uint8_t Shown = 0;
  uint16_t NpcId = 0;
  std::string PanelText;
  uint8_t Closing = 0;
  uint32_t CloseTime = 0;
  TBX_ListBox Answers;

  // On every NPC selection; opens only for NPC 46004 on map 2000.
  void Open(uint16_t npcId);
  void MouseDown();
  void MouseMove();
  void Close();
  // Draws when shown; closes 150 ms after an answer was pressed.
  void Draw(Surface& target);
  // The mouse lies strictly inside the panel's box.
  bool Contains() const;
};

class TBX_Menu {
 public:
  uint8_t Active = 0;
  TTalk Talk;
  void MouseDown() { Talk.MouseDown(); }
  void MouseMove() { Talk.MouseMove(); }
  void Draw(Surface& target) { Talk.Draw(target); }
};

class TBX_Handle {
 public:
  int32_t MouseX = 0, MouseY = 0;
  void MouseDown(int32_t x, int32_t y, uint8_t button);
  void MouseUp(int32_t x, int32_t y, uint8_t button);
  void MouseMove(int32_t x, int32_t y);
  // Every key that passes the hot keys reaches the relay; no panel of the
  // set takes keys, so it only keeps the last one.
  uint16_t LastKey = 0;
  void KeyDown(uint16_t key) { LastKey = key; }
};

// Created in this order with the drawing surface; null otherwise.
extern TBX_Handle* MiniMenuInput;
extern TBX_Menu* MiniMenu;
void CreateMiniMenu();
void FreeMiniMenu();
