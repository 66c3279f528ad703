// A scrolling list pop: rows of 20 pixels with an up and a down arrow and a
// thumb on the right. The subclasses size the window, call
// BuildScrollButtons, and draw and test the rows FirstRow .. VisibleRows - 1,
// row r showing item TopRow + r. It closes at the next press outside it.
#pragma once

#include <cstdint>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"

class TMir_PopForm : public Tgk_Form {
 public:
  TMir_PopForm();

  int32_t ItemCount = 0;
  int32_t VisibleRows = 0;
  int32_t TopRow = 0;
  uint8_t Capacity = 0;
  int32_t FirstRow = 0;
  int32_t TrackPicture = -1;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  // Places the arrows and the thumb from the window's size and resets the
  // rows; Capacity := the rows that fit (Height / 20 rounded, halves to
  // even, minus 2; never below 0).
  virtual void BuildScrollButtons();
  void SetItemCount(int32_t n);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();
  // Moves to (x, y) when both are non-zero, then becomes the window
  // manager's open list pop, which shows it.
  void PopupAt(int32_t x, int32_t y);

  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
};
