// A list box with its own item scroll bar along its right edge, whose lines
// may carry colour markup. Rows lie on a pitch of LineHeight + RowSpacing;
// the bar's position is the first line shown, and one more row than the bar
// shows is drawn.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/gk_listbox.h"
#include "ui/mir_scrollbar.h"

class TScrollListBox : public Tgk_ListBox {
 public:
  // The bar is created on the parent first, then the box on the same parent.
  explicit TScrollListBox(Tgk_GrBasic* parent);

  int32_t RowSpacing = 0;
  TMir_ScrollBar* ScrollBar = nullptr;

  int32_t RowPitch() const { return LineHeight + RowSpacing; }

  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  Tgk_ListBox* SetFontSize(uint8_t size) override;
  void SetRowSpacing(int32_t n);
  void SetTrackPicture(std::string_view key, int32_t width, int32_t height);
  void SetUpButtonPicture(std::string_view key, int32_t width, int32_t height);
  void SetDownButtonPicture(std::string_view key, int32_t width, int32_t height);
  void SetThumbPicture(std::string_view key, int32_t width, int32_t height);
  void AddItem(std::string_view text) override;
  // Empties the lines and brings the bar to the top; its item count stays.
  void Clear() override;
  int32_t GetTopIndex() const { return ScrollBar->Position; }
  void SetVisible(bool flag) override;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  TScrollListBox(Tgk_GrBasic* parent, TMir_ScrollBar* bar);
  void PlaceBar();
  // The row rectangle (screen pixels) of shown row i for a text width in bytes.
  Rect RowRect(int32_t i, size_t bytes) const;
};
