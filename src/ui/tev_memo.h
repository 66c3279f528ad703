// The multi-line text box of the mail and flower windows. Every line is
// stored with one terminator byte (a carriage return, or a space for a line
// cut by SetText); the whole text, terminators included, is limited to
// MaxTotal bytes (225). Lines wrap at LineBytes while typing. The parent
// form is told to update its scroll bar whenever FirstLine changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_grbasic.h"

class TTev_Memo : public Tgk_GrBasic, public TextInputTarget {
 public:
  explicit TTev_Memo(Tgk_GrBasic* parent = nullptr);

  std::vector<std::string> Lines{std::string("\r")};
  int32_t FirstLine = 0;
  int32_t CaretRow = 0;
  int32_t CaretCol = 0;
  std::string CurrentLine;
  int32_t CurrentLength = 0;
  int32_t TotalLength = 1;
  int32_t MaxTotal = 225;
  int32_t LineCount = 1;
  int32_t VisibleRows = 0;
  int32_t LineBytes = 0;
  uint8_t WrapOn = 0;
  int32_t TextLeft = 0;
  int32_t TextTop = 0;
  uint8_t FontSize = 0;
  int32_t CellWidth = 8;
  int32_t LineHeight = 18;
  uint8_t InsertMode = 1;
  uint8_t InputKind = 0;
  uint8_t ReadOnly = 0;
  uint8_t LeadPending = 0;
  std::string PendingChar;
  int32_t CaretPicture = -1;
  uint8_t CaretPhase = 0;
  uint32_t CaretTime = 0;

  // Before SetBounds: 8x18, 10x22 or 12x27 cells.
  void SetFontSize(uint8_t size);
  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Reset();
  void Clear();
  // Cuts the text into lines of 24 bytes (25 when a double-byte character
  // straddles the 24th), each followed by a space; the rest is the last line
  // unchanged. Callers end the text with a space.
  virtual void SetText(std::string_view text);
  void LoadText(std::string_view text) { SetText(text); }

  void KeyDown(uint16_t& key, uint8_t shift) override;
  void CharInput(uint8_t ch) override;
  void Paint(Surface& target) override;

  // Character tests on CurrentLine.
  int32_t CharBefore(int32_t c) const;
  int32_t CharAfter(int32_t c) const;
  // The column moved back to the start of the character it falls in.
  static int32_t AlignColumn(int32_t c, const std::string& line);
  // Deletes the character before a line's terminator; the new column, or -1
  // when the line became empty.
  static int32_t RemoveLast(std::string& line);

 protected:
  // The index of the caret's line after the row check, kept inside Lines.
  int32_t RowCheck();
  int32_t CaretLine() const;
  void FirstLineChanged();
  void Measure();  // CurrentLength, TotalLength, LineCount from the texts
  void LoadLine(int32_t a);
};
