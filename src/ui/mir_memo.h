// A small editor of a few short lines (wishes, notices, remarks). The text is
// a list of lines of at most MaxLineBytes bytes, GBK characters kept whole;
// typing past the end of a line moves on to a new line, and RowLimit stops
// the text from growing past the box. The owner fills and reads Lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_editor.h"
#include "ui/gk_grbasic.h"

class TMir_Memo : public Tgk_GrBasic, public TextInputTarget {
 public:
  explicit TMir_Memo(Tgk_GrBasic* parent = nullptr);

  std::vector<std::string> Lines{std::string()};
  std::string CurrentText;
  int32_t CurrentLength = 0;
  int32_t Caret = 0;
  int32_t LineIndex = 0;
  int32_t TopLine = 0;
  int32_t RowLimit = 0;
  uint8_t MaxLineBytes = 30;
  int32_t MaxLength = 0;
  uint8_t LengthLimitOn = 0;
  int32_t TextX = 0;
  int32_t TextY = 0;
  uint8_t InsertMode = 1;
  uint8_t ReadOnly = 0;
  uint8_t DigitsOnly = 0;
  uint8_t FontSize = 0;
  int32_t CellWidth = 8;
  int32_t LineHeight = 15;
  int32_t CaretPicture = -1;
  int32_t BlinkCount = 0;
  uint8_t BlinkOn = 0;
  uint8_t PendingLead = 0;
  std::string PendingText;
  EditorKeyEvent OnEnter;

  void SetFontSize(uint8_t size);
  // Places the box, then MaxLength := Width / CellWidth, RowLimit := Height /
  // (LineHeight + 2) - 1, and the length limit on.
  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Layout();
  void SetMaxLength(int32_t n);
  // The current line's working copy := text, caret to its end; Lines is not
  // touched.
  void SetText(std::string_view text);

  void KeyDown(uint16_t& key, uint8_t shift) override;
  void CharInput(uint8_t ch) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

  // Cuts a text into pieces of whole characters, each character starting
  // before byte MaxLineBytes (counted from 1); at least one character each.
  size_t PieceLength(std::string_view text) const;
  void RewrapAll();
  void RewrapPair(int32_t k);

 private:
  void Load();   // CurrentText := Lines[LineIndex] (LineIndex kept in range)
  void Store();  // Lines[LineIndex] := CurrentText
  int32_t CharBeforeCaret() const;
  int32_t CharAtCaret() const;
  void RemoveLine(int32_t i);
  void InsertPending();
};
