// The multi-line list of the TB_ widget set: 16-pixel lines of at most 30
// bytes, each with its own colour and selection flag, and arrow buttons,
// track and thumb placed on the parent form beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_grbasic.h"

class TB_Image;
class Tgk_Button;

struct TB_ListLine {
  static constexpr size_t kMaxText = 30;
  std::string Text;  // at most kMaxText bytes
  uint8_t Selected = 0;
  uint16_t Color = 0;  // 0: the default 0x0841
  bool operator==(const TB_ListLine&) const = default;
};

// Fired with the index of a line of the list (TopIndex + visible line).
using ListLineEvent = std::function<void(int32_t index)>;

class TB_ListBox : public Tgk_GrBasic {
 public:
  explicit TB_ListBox(Tgk_GrBasic* parent);

  std::vector<TB_ListLine> Lines;
  int64_t Count = 0;
  int32_t TopIndex = 0;
  std::vector<Rect> LineRects;
  uint8_t Margin = 10;
  uint8_t MultiSelect = 0;
  int32_t LastClicked = -1;
  uint8_t LineHit = 0;
  uint8_t HoverHighlight = 0;
  uint16_t HoverColor = 0xFD55;
  uint8_t HoveredThisFrame = 0;
  uint8_t ThumbDragging = 0;
  uint8_t GrabOffset = 0;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  TB_Image* Thumb = nullptr;
  ListLineEvent OnLineClick;
  NotifyEvent OnPress;
  ListLineEvent OnLineRightClick;
  NotifyEvent OnRightPress;
  ListLineEvent OnHover;
  NotifyEvent OnDblClick;

  // The visible line count: (height - 2 x margin) div 16.
  uint8_t VisibleLines() const;
  void SetFrame(const char* picture, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetUpButton(std::string_view picture, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetDownButton(std::string_view picture, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetTrack(std::string_view picture, int32_t x, int32_t y, int32_t width, int32_t height);
  void SetThumb(std::string_view picture, int32_t x, int32_t y, int32_t width, int32_t height);
  void MoveTo(int32_t x, int32_t y);
  int32_t AddItem(std::string_view text);
  void Clear();
  void Reserve(int32_t n);
  // A list of millions of lines keeps them compactly with its owner: with a
  // line source set, line i's text is made by the source only when the line
  // is drawn or read (never selected), and Count is the number of lines the
  // owner has put there (SetSourceCount).
  std::function<std::string(int64_t index)> LineSource;
  void SetSourceCount(int64_t n);
  // Empties the list; without a line source also makes room for exactly n
  // lines at once (a source's owner sizes its own store likewise).
  void ResetCapacity(int64_t n);
  void RemoveAt(int64_t index);
  TB_ListLine GetLine(int64_t index) const;
  void SetLine(int64_t index, const TB_ListLine& line);
  void SetLineText(int64_t index, std::string_view text);
  void SetLineColor(int64_t index, uint16_t color);
  // Avoids hiding Tgk_GrBasic::SetTop, which places the widget.
  void SetTopIndex(int32_t index);
  void ScrollUp();
  void ScrollDown();
  // A press on the track at screen y: one page up or down.
  void PageAt(int32_t mouseY);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void DblClick() override;

 private:
  void ComputeLineRects();
  void PlaceThumb();
  void IndexFollowsThumb();
  // The absolute line index under the screen point, or -1.
  int32_t LineAt(int32_t x, int32_t y) const;
  void PlacePart(Tgk_GrBasic* part, int32_t x, int32_t y, int32_t width, int32_t height);
};
