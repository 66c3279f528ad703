// The scroll bar of item lists and grids: an up button, a down button and a
// thumb created as siblings on the bar's parent (before the bar, so they are
// drawn after it and win the hover), and a track drawn from a picture. It
// keeps an item count and a position (the first row shown); owners draw
// their rows themselves. Holding the track steps the position repeatedly,
// faster the more items there are.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/gk_button.h"
#include "ui/gk_grbasic.h"
#include "ui/gk_scrollbar.h"

class TMir_ScrollBar : public Tgk_GrBasic {
 public:
  // Creates the two buttons and the thumb on the parent, then the bar.
  static TMir_ScrollBar* Create(Tgk_GrBasic* parent);

  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
  int32_t BackgroundPicture = -1;
  int32_t TrackLeft = 0;
  int32_t TrackTop = 0;
  uint16_t TrackWidth = 15;
  uint16_t TrackPictureHeight = 200;
  uint16_t BackgroundPictureHeight = 300;
  uint8_t LinePitch = 20;
  uint16_t TrackLength = 0;
  uint16_t TrackTopPart = 0;
  uint16_t TrackBottomStart = 0;
  int32_t RowsShown = 0;
  int32_t ItemCount = 0;
  int32_t Position = 0;
  int32_t FirstRow = 0;
  int32_t VisibleCount = 0;
  uint16_t RepeatInterval = 60;
  uint8_t UpHeld = 0;
  uint8_t DownHeld = 0;
  uint32_t LastStepTime = 0;

  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetUpButtonBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetDownButtonBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetThumbBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetUpButtonPicture(std::string_view key);
  void SetDownButtonPicture(std::string_view key);
  void SetThumbPicture(std::string_view key);
  void SetTrackPicture(std::string_view key);
  void SetBackgroundPicture(std::string_view key);
  void SetItemCount(int32_t count);
  void ScrollToTop();
  void ScrollToEnd();
  void StepUp();
  void StepDown();
  void ThumbMoved();
  void UpdateThumb();
  void SetAllVisible(bool flag);
  void Relayout();

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  explicit TMir_ScrollBar(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {}
  Rect UpperHoldArea() const;  // in the parent's client coordinates
  Rect LowerHoldArea() const;
};
