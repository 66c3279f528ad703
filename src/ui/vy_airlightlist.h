// A small scrolling list pop-up in four kinds, each named by its background
// picture: "tnd005" and "tnd006" (the sky lantern's sample subjects and
// wishes), "add007" (the name entry's drop-down, with a second column that
// marks names online) and "alf001" (the organisation member list). A press
// on a line selects it and hands it on by the mode the opener showed it
// with (0, 1 or 3); mode 4 only highlights. The list sends nothing.
//
// What callers rely on:
// - The opener fills Lines (and Second), sets VisibleRows and places the
//   pop-up, then ShowList(mode), which also clears the modal window.
// - Rows are 17 pixels apart and 16 high: a press in the gap selects
//   nothing. Until a line is picked, line 0 counts as selected.
// - The thumb lies at the track start while all lines fit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"

class Tvy_AirLightList : public Tgk_PopForm {
 public:
  // The kind's size, buttons and track; empty lists; visible.
  explicit Tvy_AirLightList(const std::string& kind);

  int32_t RowsShown = 0;
  uint8_t Mode = 0;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
  std::string Kind;
  std::vector<std::string> Lines;
  std::vector<std::string> Second;
  int32_t LineCount = 0;
  int32_t VisibleRows = 0;
  int32_t SelectedLine = 0;
  int32_t FirstLine = 0;
  uint8_t SecondShown = 0;
  // Modes 0, 1 and 3 hand the picked line on (the opener's handler).
  std::function<void(uint8_t mode, int32_t line)> OnPick;

  void ShowList(uint8_t mode);
  void Hide();
  void CloseClicked();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  // The line of the shown row under the screen point (press rectangle), -1.
  int32_t LineAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  struct KindLayout {
    int32_t textX, textY, hoverLeft, hoverRight, pressLeft, pressRight;
    uint16_t normal, hoverText, hoverBack, selected;
  };
  KindLayout layout_{};
  int32_t trackStart_ = 0;
  int32_t trackEnd_ = 0;
  int32_t trackPicX_ = 0, trackPicY_ = 0, trackPicH_ = 0;
  // The hover rectangle's row under the screen point, -1.
  int32_t HoverRowAt(int32_t x, int32_t y) const;
  void DrawRows(Tgk_MenuHandler& handler);
};
