// The drop-down list of the TB_ widget set: nine lines of 20 pixels with its
// own arrow buttons, track and draggable thumb. While one is the open pop-up,
// presses go through Tgk_MenuHandler::PressWithSelectPopup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_form.h"

class TB_Image;
class Tgk_Button;

class TB_SelectForm : public Tgk_PopForm {
 public:
  static constexpr int32_t kVisibleLines = 9;
  static constexpr int32_t kLineHeight = 20;
  static constexpr int32_t kLineWidth = 130;

  TB_SelectForm();

  std::vector<std::string> Items;
  uint16_t TopIndex = 0;
  std::string SelectedText;
  int32_t SelectedIndex = -1;
  uint8_t ThumbDragging = 0;
  int32_t GrabOffset = 0;
  int32_t ThumbMin = 15;
  int32_t ThumbMax = 172;
  uint16_t TextColor = 0x001F;
  uint16_t HoverColor = 0xFD55;
  TB_Image* Thumb = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  NotifyEvent OnSelect;

  void AddItem(std::string_view text) { Items.emplace_back(text); }
  void Clear();
  // Empty outside the list.
  std::string GetItem(int32_t index) const;
  // The first item equal byte for byte, or -1.
  int32_t IndexOf(std::string_view text) const;
  void ScrollDown();
  void ScrollUp();
  void SetListHeight(int32_t h);
  // Only for an index among the visible lines.
  void SelectIndex(int32_t index);
  // The line rectangle i relative to the form's top-left corner.
  static Rect LineRect(int32_t i) {
    return Rect{8, 8 + kLineHeight * i, 8 + kLineWidth, 8 + kLineHeight * (i + 1)};
  }

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void ThumbFollowsIndex();
  void IndexFollowsThumb();
  void Pick(int32_t index);
};
