// The base of windows that show a list of lines with a line-up button, a
// line-down button and a vertical thumb. The subclass sets PageLines and
// TotalLines, places the buttons and the thumb and draws the lines from
// TopLine; the base keeps 0 <= TopLine <= TotalLines - PageLines whenever
// TotalLines > PageLines, and keeps the thumb where TopLine says.
#pragma once

#include <cstdint>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"

class TMir_ScrollForm : public Tgk_Form {
 public:
  // Border 8, border set 2; the buttons, thumb and close button ("cls002")
  // are created without places, which the subclass sets.
  TMir_ScrollForm();

  int32_t PageLines = 0;
  int32_t TrackPicture = -1;
  Tgk_Button* LineUpButton = nullptr;
  Tgk_Button* LineDownButton = nullptr;
  int32_t TotalLines = 0;
  int32_t SelectedLine = -1;
  int32_t FirstDrawnLine = 0;
  int32_t LastDrawnLine = 0;
  int32_t TopLine = 0;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  // The close button's click; subclasses close their window here.
  virtual void CloseClick() {}
  void LineUp();
  void LineDown();
  // TopLine from the thumb's place on its track.
  void ThumbMoved();
  // The thumb's place from TopLine.
  void PlaceThumb();

  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
};
