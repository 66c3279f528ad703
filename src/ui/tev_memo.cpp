/*
 * Keeps the text as a list of lines and edits it through CurrentLine, a working copy of the
 * caret's line without its terminator. KeyDown and CharInput call RowCheck, which brings the
 * caret's row into view and gives its line index; an ordinary edit then changes CurrentLine,
 * writes it back to Lines with a carriage return and lets Measure recount. Up and Down fetch the
 * new line through LoadLine. Columns and lengths count bytes, so the caret moves by one or two at
 * a time. Paint draws from Lines, not from CurrentLine.
 */
#include "ui/tev_memo.h"

#include <algorithm>

#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/game_tick.h"
#include "ui/gk_form.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

int32_t TevLen(const std::string& s) { return static_cast<int32_t>(s.size()); }
// Meaningful only at the start of a character, since the second byte of a pair can also be 0x80 or
// more.
bool Lead(const std::string& s, int32_t i) { return static_cast<uint8_t>(s[static_cast<size_t>(i)]) >= 0x80; }

// The start of the character that holds byte i (0-based), by walking.
int32_t CharStartAt(const std::string& s, int32_t i) {
  // Walks from the start because a byte alone does not tell whether it is a first or second half.
  // For one single-byte character followed by a pair, i = 2 gives 1.
  int32_t p = 0;
  while (p < TevLen(s)) {
    const int32_t w = Lead(s, p) ? 2 : 1;
    if (p + w > i) return p;
    p += w;
  }
  return p;
}

}  // namespace

TTev_Memo::TTev_Memo(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  FontColor = 0xFFFF;
  BackColor = 0;
  CaretPicture = WidgetPics != nullptr ? WidgetPics->IndexOfPic("crt002") : -1;
}

void TTev_Memo::SetFontSize(uint8_t size) {
  FontSize = size;
  if (size == 0) CellWidth = 8, LineHeight = 18;
  if (size == 1) CellWidth = 10, LineHeight = 22;
  if (size == 2) CellWidth = 12, LineHeight = 27;
}

Tgk_GrBasic* TTev_Memo::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  Tgk_GrBasic::SetBounds(l, t, w, h);
  // Setting the bounds drops the stored lines. The divisions below use the cell size, hence the
  // font size comes first: at 8x18, a width of 208 gives 25 bytes a line and a height of 168 gives
  // 8 rows.
  Reset();
  LineBytes = (Width - 8) / CellWidth;
  VisibleRows = (Height - 8) / (LineHeight + 2);
  WrapOn = 1;
  return this;
}

void TTev_Memo::Reset() {
  FirstLine = CaretCol = CaretRow = 0;
  // Relative to the parent; Paint adds the parent's origin.
  TextLeft = Left + 4;
  TextTop = Top + 8;
  Lines.assign(1, std::string("\r"));
  TotalLength = 1;
  LineCount = 1;
}

void TTev_Memo::Clear() {
  CurrentLine.clear();
  CurrentLength = 0;
  Reset();
}

void TTev_Memo::SetText(std::string_view text) {
  Clear();
  Lines.clear();
  size_t pos = 0;
  // A 30-byte text of single-byte characters gives one line of 24 bytes plus the space, then a
  // last line of 6 bytes whose final byte is treated as its terminator.
  while (text.size() - pos >= 24) {
    size_t i = pos;
    while (i - pos < 24) i += static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
    // A text that ends in the first half of a pair makes the step overshoot by one.
    i = std::min(i, text.size());
    Lines.push_back(std::string(text.substr(pos, i - pos)) + " ");
    pos = i;
  }
  if (pos < text.size()) Lines.emplace_back(text.substr(pos));
  // A text that gives no line leaves the single empty line.
  if (Lines.empty()) Lines.assign(1, std::string("\r"));
  // Clear has put the caret on the first line, so that line becomes the working copy.
  CurrentLine = Lines[0].substr(0, Lines[0].empty() ? 0 : Lines[0].size() - 1);
  Measure();
}

void TTev_Memo::Measure() {
  CurrentLength = TevLen(CurrentLine);
  TotalLength = 0;
  for (const auto& l : Lines) TotalLength += TevLen(l);
  LineCount = static_cast<int32_t>(Lines.size());
}

void TTev_Memo::FirstLineChanged() {
  // Other kinds of parent are not told.
  if (auto* form = dynamic_cast<Tgk_Form*>(Parent)) form->UpdateScroll();
}

int32_t TTev_Memo::CaretLine() const {
  return std::clamp(FirstLine + CaretRow, 0, static_cast<int32_t>(Lines.size()) - 1);
}

int32_t TTev_Memo::RowCheck() {
  if (Lines.empty()) Lines.assign(1, std::string("\r"));
  if (CaretRow < 0) {
    // The caret's absolute line, FirstLine + CaretRow, stays the same; only the view moves. With 8
    // visible rows, a CaretRow of 9 adds 2 to FirstLine and becomes 7.
    FirstLine += CaretRow;
    CaretRow = 0;
    FirstLineChanged();
  } else if (CaretRow >= VisibleRows && VisibleRows > 0) {
    FirstLine += CaretRow - VisibleRows + 1;
    CaretRow = VisibleRows - 1;
    FirstLineChanged();
  }
  return CaretLine();
}

void TTev_Memo::LoadLine(int32_t a) {
  const std::string& l = Lines[static_cast<size_t>(a)];
  CurrentLine = l.substr(0, l.empty() ? 0 : l.size() - 1);
  // The old column may fall inside a pair on the new line or beyond its end, so it is moved back
  // to a character start or to the end.
  CaretCol = AlignColumn(CaretCol, CurrentLine);
  CurrentLength = TevLen(CurrentLine);
}

int32_t TTev_Memo::CharBefore(int32_t c) const {
  if (c <= 0) return 0;
  // The width in bytes is the distance from the caret back to the start of the character holding
  // the byte before it.
  const int32_t start = CharStartAt(CurrentLine, std::min(c, CurrentLength) - 1);
  return std::max(1, std::min(c, CurrentLength) - start);
}

int32_t TTev_Memo::CharAfter(int32_t c) const {
  if (c < 0 || c >= CurrentLength) return 0;
  return std::min(Lead(CurrentLine, c) ? 2 : 1, CurrentLength - c);
}

int32_t TTev_Memo::AlignColumn(int32_t c, const std::string& line) {
  if (c <= 0) return 0;
  if (c >= TevLen(line)) return TevLen(line);
  return CharStartAt(line, c);
}

int32_t TTev_Memo::RemoveLast(std::string& line) {
  // Only the terminator is left, so the line itself goes, and -1 tells the caller to remove it
  // from Lines.
  if (line.size() <= 1) {
    line.clear();
    return -1;
  }
  if (line.size() == 2) {
    line.erase(0, 1);
    return 0;
  }
  // The character before the terminator, found by walking.
  const int32_t start = CharStartAt(line, TevLen(line) - 2);
  // The terminator stays. A line of two single-byte characters has size 3; one byte is erased at
  // 1, and the returned column is 1.
  line.erase(static_cast<size_t>(start), line.size() - 1 - static_cast<size_t>(start));
  return TevLen(line) - 1;
}

void TTev_Memo::KeyDown(uint16_t& key, uint8_t) {
  const int32_t a = RowCheck();
  switch (key) {
    case 8: {
      if (ReadOnly || (a == 0 && CaretCol == 0)) return;
      if (CaretCol > 0) {
        const int32_t w = CharBefore(CaretCol);
        if (CurrentLength < 1 || w == 0) return;
        CurrentLine.erase(static_cast<size_t>(CaretCol - w), static_cast<size_t>(w));
        CaretCol -= w;
        // A line that SetText ended with a space has a carriage return from its first edit on.
        Lines[static_cast<size_t>(a)] = CurrentLine + "\r";
        Measure();
        return;
      }
      // At column 0 the two lines are not joined. The line above loses its last character and
      // takes the caret; if it was already empty it is removed, and the caret's line moves up one
      // index with CurrentLine unchanged.
      std::string& above = Lines[static_cast<size_t>(a - 1)];
      const int32_t col = RemoveLast(above);
      if (!above.empty()) {
        CaretCol = std::max(col, 0);
        CurrentLine = above.substr(0, above.size() - 1);
      } else {
        Lines.erase(Lines.begin() + (a - 1));
      }
      if (CaretRow == 0) {
        --FirstLine;
        FirstLineChanged();
      } else {
        --CaretRow;
      }
      Measure();
      return;
    }
    case 13: {
      // A new line costs one byte for its terminator, so Enter still works at 224 of 225 and is
      // refused at 225.
      if (ReadOnly || TotalLength >= MaxTotal) return;
      const int32_t at = std::clamp(CaretCol, 0, CurrentLength);
      const std::string after = CurrentLine.substr(static_cast<size_t>(at));
      Lines[static_cast<size_t>(a)] = CurrentLine.substr(0, static_cast<size_t>(at)) + "\r";
      Lines.insert(Lines.begin() + a + 1, after + "\r");
      CaretCol = 0;
      if (CaretRow + 1 >= VisibleRows) {
        ++FirstLine;
        FirstLineChanged();
      } else {
        ++CaretRow;
      }
      // The caret now stands at the start of the new line, so the working copy must be the part
      // after the split.
      CurrentLine = after;
      Measure();
      return;
    }
    case 35: CaretCol = CurrentLength; return;
    case 36: CaretCol = 0; return;
    case 37: CaretCol -= CharBefore(CaretCol); return;
    case 39: CaretCol += CharAfter(CaretCol); return;
    case 38:
      if (a <= 0) return;
      if (--CaretRow < 0) {
        CaretRow = 0;
        --FirstLine;
        FirstLineChanged();
      }
      LoadLine(CaretLine());
      return;
    case 40:
      if (a + 1 >= LineCount || a + 1 >= static_cast<int32_t>(Lines.size())) return;
      if (++CaretRow >= VisibleRows) {
        --CaretRow;
        ++FirstLine;
        FirstLineChanged();
      }
      LoadLine(CaretLine());
      return;
    case 45: InsertMode = InsertMode ? 0 : 1; return;
    case 46: {
      if (ReadOnly || CaretCol >= CurrentLength || CurrentLength < 1) return;
      const int32_t w = CharAfter(CaretCol);
      CurrentLine.erase(static_cast<size_t>(CaretCol), static_cast<size_t>(w));
      Lines[static_cast<size_t>(a)] = CurrentLine + "\r";
      Measure();
      return;
    }
    default: return;
  }
}

void TTev_Memo::CharInput(uint8_t ch) {
  if (ReadOnly) return;
  const int32_t a = RowCheck();
  // Checked only when no first half is waiting, so the second half of a pair is not dropped as a
  // control key.
  if (!LeadPending && (ch == 8 || ch == 9 || ch == 13 || ch == 27)) return;
  if (InputKind == 1 && (ch < '0' || ch > '9')) return;
  if (LeadPending) {
    LeadPending = 0;
    PendingChar.push_back(static_cast<char>(ch));
    // The completed pair is converted from Big5 to GB unless IsSimplifiedChinese(1) holds, so the
    // stored text is GB.
    if (!IsSimplifiedChinese(1)) PendingChar = Big5ToGb(PendingChar);
  } else {
    PendingChar.assign(1, static_cast<char>(ch));
    if (ch >= 0x80) {
      LeadPending = 1;
      return;
    }
  }
  const std::string typed = PendingChar;
  PendingChar.clear();
  const int32_t n = TevLen(typed);
  CaretCol = std::clamp(CaretCol, 0, CurrentLength);
  if (InsertMode || CaretCol >= CurrentLength) {
    // Room is also kept for the terminator that a wrap would add. With 223 bytes in all, one more
    // byte on a full line makes 225 and fits; with 224 it makes 226 and is refused.
    const int32_t room = TotalLength + n + (CurrentLength + n > LineBytes ? 1 : 0);
    if (room > MaxTotal) return;
    CurrentLine.insert(static_cast<size_t>(CaretCol), typed);
  } else {
    // Overwriting replaces a whole character, so a single byte typed over a pair shortens the line
    // by one.
    const int32_t w = CharAfter(CaretCol);
    const int32_t room = TotalLength + n - w + (CurrentLength + n - w > LineBytes ? 1 : 0);
    if (room > MaxTotal) return;
    CurrentLine.replace(static_cast<size_t>(CaretCol), static_cast<size_t>(w), typed);
  }
  if (!WrapOn || TevLen(CurrentLine) <= LineBytes) {
    CaretCol += n;
    Lines[static_cast<size_t>(a)] = CurrentLine + "\r";
    Measure();
    return;
  }
  // Cut after LineBytes bytes, or one less when byte LineBytes starts a
  // double-byte character.
  int32_t cut = std::max(LineBytes, 1);
  // With LineBytes 25 and a pair at bytes 24 and 25, the cut moves from 25 to 24 and the pair goes
  // whole to the next line.
  if (CharStartAt(CurrentLine, cut - 1) == cut - 1 && Lead(CurrentLine, cut - 1)) --cut;
  const std::string head = CurrentLine.substr(0, static_cast<size_t>(cut));
  const std::string rest = CurrentLine.substr(static_cast<size_t>(cut));
  Lines[static_cast<size_t>(a)] = head + "\r";
  // The rest becomes a line of its own and is not put in front of the following line.
  Lines.insert(Lines.begin() + a + 1, rest + "\r");
  const int32_t caret = CaretCol + n;
  // A caret exactly at the cut stays at the end of the first part. With a cut of 25, a caret of 26
  // becomes column 1 of the new line.
  if (caret > cut) {
    CaretCol = caret - cut;
    ++CaretRow;
    CurrentLine = rest;
  } else {
    CaretCol = caret;
    CurrentLine = head;
  }
  if (CaretRow == VisibleRows) {
    ++FirstLine;
    FirstLineChanged();
    --CaretRow;
  }
  Measure();
}

void TTev_Memo::Paint(Surface& target) {
  const WidgetPoint o = ParentOrigin();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t line = FirstLine + i;
    if (line < 0 || line >= static_cast<int32_t>(Lines.size())) continue;
    const std::string& l = Lines[static_cast<size_t>(line)];
    DrawWidgetText(target, {0, o.x + TextLeft, o.y + TextTop + i * (LineHeight + 2), 0, FontColor, BackColor,
                            Width, LineHeight, l.substr(0, l.empty() ? 0 : l.size() - 1), true});
  }
  if (TicksSince(CaretTime) > 250) {
    CaretTime = FrameNow;
    CaretPhase = CaretPhase ? 0 : 1;
  }
  const bool blinking = Focused && !ReadOnly;
  // Only a focused, editable box blinks; otherwise the caret is drawn in both phases.
  if (CaretRow < 0 || CaretRow >= VisibleRows || (blinking && !CaretPhase)) return;
  if (CaretPicture >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPicRect(CaretPicture, target, o.x + TextLeft + CaretCol * CellWidth,
                            o.y + TextTop + CaretRow * (LineHeight + 2) - 1, Rect{0, 0, 1, LineHeight}, false);
}
