// The second message window in the lower right corner: the server's event
// lines (kinds 21..28) with a scroll thumb, line buttons, a clear button
// and a notice line of its own along the top. Its top edge can be dragged
// between 402 and 492 to make it taller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_ScrollButton;

class Tgk_NoteForm2 : public Tgk_Form {
 public:
  static constexpr int32_t kCapacity = 100;
  static constexpr int32_t kTrackStart = 36;

  struct Notice {
    std::string Text;
    uint8_t Gap = 0;
    uint8_t Kind = 0;
  };
  struct LineRecord {
    uint8_t Kind = 0;
    int32_t SenderId = 0;
  };

  Tgk_NoteForm2();

  std::vector<std::string> Lines;
  std::array<LineRecord, kCapacity> Records{};
  int32_t TopLine = 0;
  int32_t Columns = 0;
  int32_t VisibleRows = 0;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  uint8_t Resizing = 0;
  std::deque<Notice> Notices;
  int32_t NoticePos = 0;
  uint32_t NoticeStepTime = 0;
  uint8_t NoticeStepMs = 100;

  Tgk_Button* ClearButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  int32_t Count() const { return static_cast<int32_t>(Lines.size()); }

  // Stores a text as one or more lines (kind 9: no sender).
  void AddLine(std::string_view text, uint8_t kind, int32_t senderId);
  void QueueNotice(std::string_view text, uint8_t kind);
  void Clear();
  void ClearLines();
  void LineUp();
  void LineDown();
  void ThumbMoved();
  void ScrollToEnd();
  void UpdateThumb();
  // The byte count of the first line of a text at width w; 0 when it fits.
  static int32_t FirstBreak(std::string_view text, int32_t w);
  // The y offset of a visible row; -1 outside.
  int32_t RowTop(int32_t row) const;
  // Steps the notice line at the time now (ms).
  void AdvanceNotice(uint32_t now);

  int32_t GetCursorMode() override;
  WidgetPoint GetClientOrigin() const override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  // The background picture, copied first where it lies.
  void AddCover(ScreenCover& cover) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  // Only the height is kept between sessions: one int32 in place of the
  // widget record. Loading keeps the top and recomputes the rows.
  void SaveToStream(WidgetStream& s) const override;
  void LoadFromStream(WidgetStream& s) override;

 private:
  // The height and what follows from it: rows, down button, track end.
  void ApplyHeight(int32_t height);
  void StoreLine(std::string line, uint8_t kind, int32_t senderId);
  void DrawNotice(Surface& target);
  void DrawLines(Surface& target);
  int32_t backgroundPic_ = -1;
  // Where AddCover promised the next Paint copies the background (left,
  // top, width); pending until that Paint checks it.
  std::array<int32_t, 3> promised_{};
  bool promisePending_ = false;
  int32_t trackPic_ = -1;
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
};

// The window; null while it is not open.
extern Tgk_NoteForm2* MessageLog2;
