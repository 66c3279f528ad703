/*
 * Handles Backspace, Left and Delete itself at left alignment and passes the other keys on to
 * Tgk_Editor, except Tab and the page keys, which it swallows. Caret counts in the displayed text
 * and RawCaret in the stored one, so an edit changes Text first and Reparse follows.
 */
#include "ui/tev_editor.h"

#include <algorithm>

TTev_Editor::TTev_Editor(Tgk_GrBasic* parent) : Tgk_Editor(parent) { SetCaretPicture("crt001"); }

void TTev_Editor::KeyDown(uint16_t& key, uint8_t shift) {
  if (!InputEnabled) return;
  switch (key) {
    case 9:
    case 33:
    case 34:
      return;
    case 8:
    case 37: {
      if (Alignment != 0) break;
      if (key == 8 && DisplayLength < 1) return;
      const int32_t w = CharBefore(Caret);
      if (w == 0) return;
      const int32_t column = Column;
      if (key == 8) {
        const int32_t from = std::max(RawCaret - w, 0);
        Text.erase(static_cast<size_t>(from), static_cast<size_t>(RawCaret - from));
        RawCaret = from;
        Reparse();
        LengthRule();
      } else {
        Caret -= w;
        RawCaret = RawOf(Caret);
      }
      // The column from before the edit decides. Column 5 and a two-byte character give 3; column
      // 1 gives 0, not -1.
      Column = column == 0 ? ScrollLeftColumn() : std::max(column - w, 0);
      return;
    }
    case 46: {
      if (Alignment != 0) break;
      if (DisplayLength < 1) return;
      const int32_t w = CharAfter(Caret);
      if (w == 0) return;
      Text.erase(static_cast<size_t>(RawCaret), static_cast<size_t>(w));
      Reparse();
      LengthRule();
      if (Column + w > VisibleChars) Column = ScrollRightColumn();
      return;
    }
    default:
      break;
  }
  Tgk_Editor::KeyDown(key, shift);
}
