// Scroll widgets: Tgk_ScrollButton, a thumb that slides along one axis
// between two limits; Tgk_ScrollBar, a vertical bar with two arrow areas, a
// track and a thumb, keeping a position between Min and Max. The bar is
// enabled exactly when Min < Max; a disabled bar ignores presses and is
// never hovered.
#pragma once

#include <cstdint>

#include "ui/gk_grbasic.h"

class Tgk_ScrollButton : public Tgk_GrBasic {
 public:
  explicit Tgk_ScrollButton(Tgk_GrBasic* parent = nullptr);

  uint8_t Orientation = 0;  // 0 horizontal (moves Left), 1 vertical (moves Top)
  int32_t TrackStart = 0;
  int32_t TrackEnd = 0;
  int32_t GrabOffset = 0;
  uint8_t Dragging = 0;
  NotifyEvent OnMove;
  NotifyEvent OnRelease;

  void SetTrackStart(int32_t v);
  void SetTrackEnd(int32_t v);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

  int32_t& Moving() { return Orientation == 0 ? Left : Top; }

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
};

class Tgk_ScrollBar : public Tgk_GrBasic {
 public:
  explicit Tgk_ScrollBar(Tgk_GrBasic* parent = nullptr);

  int32_t Position = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t ArrowStep = 1;
  int32_t PageStep = 4;
  int32_t ArrowWidth = 18;
  int32_t ArrowHeight = 20;
  int32_t TrackWidth = 10;
  int32_t TrackLength = 110;
  int32_t ThumbWidth = 24;
  int32_t ThumbHeight = 20;
  int32_t ThumbPos = 0;
  int32_t GrabOffset = 0;
  uint8_t ThumbDragging = 0;
  uint8_t UpPressed = 0;
  uint8_t DownPressed = 0;
  int32_t UpPressedPicture = -1;
  int32_t DownPressedPicture = -1;
  int32_t ThumbPicture = -1;
  NotifyEvent OnChange;

  // Looks the three pictures up by name.
  void SetPictures(const char* upPressed, const char* downPressed, const char* thumb);
  void SetRange(int32_t min, int32_t max, int32_t position);
  void SetPosition(int32_t v);
  Tgk_ScrollBar* SetMax(int32_t v);
  void UpdateThumb();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
};
