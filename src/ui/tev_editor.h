// The one-line editor of the mail windows: the keys of Tgk_Editor without
// item links and without the Tab and page events. At left alignment
// Backspace and Left scroll the window only when the caret column was
// already 0, and Delete scrolls it when the character would pass the window.
#pragma once

#include "ui/gk_editor.h"

class TTev_Editor : public Tgk_Editor {
 public:
  explicit TTev_Editor(Tgk_GrBasic* parent = nullptr);
  void KeyDown(uint16_t& key, uint8_t shift) override;
};
