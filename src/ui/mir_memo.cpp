/*
 * Edits a list of byte strings through a working copy of one line. Load fetches the line at
 * LineIndex into CurrentText, a key or typed character changes the copy, and Store writes it back;
 * Paint reads the list, so a change shows once it is stored. Caret and the length limits count
 * bytes, while the caret keys step over whole characters of one or two bytes. CharInput gathers
 * the bytes of a character and InsertPending places them, breaking a full line through the same
 * KeyDown path as Enter.
 */
#include "ui/mir_memo.h"

#include <algorithm>

#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

int32_t MirMemoLen(const std::string& s) { return static_cast<int32_t>(s.size()); }

// Empty after trimming spaces and control bytes.
bool Blank(const std::string& s) {
  // The cast matters where char is signed: GBK bytes from 0x80 up would be negative and count as
  // blank.
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) <= 0x20; });
}

// The start of every character of a GBK text, and its end.
std::vector<int32_t> CharStarts(const std::string& s) {
  std::vector<int32_t> starts;
  int32_t i = 0;
  while (i < MirMemoLen(s)) {
    starts.push_back(i);
    i += static_cast<uint8_t>(s[static_cast<size_t>(i)]) >= 0x80 ? 2 : 1;
  }
  // The min covers a text cut off after a lead byte, where i steps one past the end.
  starts.push_back(std::min(i, MirMemoLen(s)));
  return starts;
}

}  // namespace

TMir_Memo::TMir_Memo(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  FontColor = 0xFFFF;
  BackColor = 0;
  CaretPicture = WidgetPics != nullptr ? WidgetPics->IndexOfPic("crt002") : -1;
}

// MaxLength and RowLimit are not recomputed here; they follow the new cell at the next SetBounds.
void TMir_Memo::SetFontSize(uint8_t size) {
  FontSize = size;
  WidgetPoint cell{CellWidth, LineHeight};
  GetFontCellSize(size, cell);
  CellWidth = cell.x;
  LineHeight = cell.y;
}

Tgk_GrBasic* TMir_Memo::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  Tgk_GrBasic::SetBounds(l, t, w, h);
  Layout();
  MaxLength = CellWidth > 0 ? Width / CellWidth : 0;
  // With Height 100 and LineHeight 15 this is 100 / 17 - 1 = 4; Paint then shows rows 0 to 4.
  RowLimit = Height / (LineHeight + 2) - 1;
  LengthLimitOn = 1;
  return this;
}

void TMir_Memo::Layout() {
  TopLine = 0;
  Caret = 0;
  TextX = Left + MirMemoLen(Caption) * CellWidth + 4;
  TextY = Top + 2;
}

// Zero lifts the limit and a negative n leaves the switch as it was. SetBounds overwrites both
// values, so call this after it.
void TMir_Memo::SetMaxLength(int32_t n) {
  MaxLength = n;
  if (n >= 0) LengthLimitOn = n > 0 ? 1 : 0;
}

void TMir_Memo::SetText(std::string_view text) {
  CurrentText = text;
  CurrentLength = MirMemoLen(CurrentText);
  uint16_t key = 35;
  KeyDown(key, 0);
}

// Replaces the working copy, so text that was not stored is lost. Clamping both indexes lets
// callers change Lines first and call this afterwards.
void TMir_Memo::Load() {
  if (Lines.empty()) Lines.emplace_back();
  LineIndex = std::clamp(LineIndex, 0, static_cast<int32_t>(Lines.size()) - 1);
  CurrentText = Lines[static_cast<size_t>(LineIndex)];
  CurrentLength = MirMemoLen(CurrentText);
  Caret = std::clamp(Caret, 0, CurrentLength);
}

void TMir_Memo::Store() {
  if (Lines.empty()) Lines.emplace_back();
  LineIndex = std::clamp(LineIndex, 0, static_cast<int32_t>(Lines.size()) - 1);
  Lines[static_cast<size_t>(LineIndex)] = CurrentText;
  CurrentLength = MirMemoLen(CurrentText);
}

void TMir_Memo::RemoveLine(int32_t i) {
  // The list keeps at least one line: the last one is emptied instead of erased.
  if (Lines.size() <= 1) {
    Lines.assign(1, std::string());
    return;
  }
  if (i >= 0 && i < static_cast<int32_t>(Lines.size())) Lines.erase(Lines.begin() + i);
}

int32_t TMir_Memo::CharBeforeCaret() const {
  if (Caret <= 0) return 0;
  const auto starts = CharStarts(CurrentText);
  int32_t prev = 0;
  // Characters can't be told apart by reading backwards, so the starts are counted from the front.
  // With starts 0, 1, 3 and Caret 3, prev ends at 1 and the width is 2.
  for (int32_t s : starts) {
    if (s >= Caret) break;
    prev = s;
  }
  return Caret - prev;
}

int32_t TMir_Memo::CharAtCaret() const {
  if (Caret >= CurrentLength) return 0;
  const bool lead = static_cast<uint8_t>(CurrentText[static_cast<size_t>(Caret)]) >= 0x80;
  return std::min(lead ? 2 : 1, CurrentLength - Caret);
}

// With MaxLineBytes 30 a character may start at offset 28 at the latest, so single-byte text is
// cut at 29 bytes and double-byte text at 30.
size_t TMir_Memo::PieceLength(std::string_view text) const {
  size_t i = 0;
  while (i < text.size()) {
    // The character starting at byte i + 1 is taken when it starts before
    // byte MaxLineBytes; the first one always is, so cutting ends.
    if (i > 0 && i + 1 >= MaxLineBytes) break;
    i += static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
  }
  return std::min(i, text.size());
}

void TMir_Memo::RewrapAll() {
  std::string all;
  // The lines are joined without a separator, so breaks made with Enter vanish here.
  for (const auto& l : Lines) all += l;
  Lines.clear();
  std::string_view rest(all);
  while (rest.size() > MaxLineBytes) {
    const size_t n = PieceLength(rest);
    Lines.emplace_back(rest.substr(0, n));
    rest.remove_prefix(n);
  }
  if (!rest.empty()) Lines.emplace_back(rest);
  if (Lines.empty()) Lines.emplace_back();
}

// Joins lines k and k + 1 and cuts them again, so the first takes as much as fits. A blank
// remainder is dropped, and two blank lines both go.
void TMir_Memo::RewrapPair(int32_t k) {
  if (k < 0 || k + 1 >= static_cast<int32_t>(Lines.size())) return;
  const std::string joined = Lines[static_cast<size_t>(k)] + Lines[static_cast<size_t>(k + 1)];
  if (joined.size() > MaxLineBytes) {
    const size_t n = PieceLength(joined);
    Lines[static_cast<size_t>(k)] = joined.substr(0, n);
    Lines[static_cast<size_t>(k + 1)] = joined.substr(n);
    if (Blank(Lines[static_cast<size_t>(k + 1)])) Lines.erase(Lines.begin() + k + 1);
  } else if (Blank(joined)) {
    Lines.erase(Lines.begin() + k, Lines.begin() + k + 2);
  } else {
    Lines[static_cast<size_t>(k)] = joined;
    Lines.erase(Lines.begin() + k + 1);
  }
  if (Lines.empty()) Lines.emplace_back();
}

void TMir_Memo::KeyDown(uint16_t& key, uint8_t shift) {
  switch (key) {
    case 8: {
      if (CurrentLength == 0) {
        RemoveLine(LineIndex);
        LineIndex = std::max(LineIndex - 1, 0);
        TopLine = std::max(TopLine - 1, 0);
        Load();
        Caret = CurrentLength;
        return;
      }
      if (const int32_t w = CharBeforeCaret(); w > 0) {
        CurrentText.erase(static_cast<size_t>(Caret - w), static_cast<size_t>(w));
        Caret -= w;
        Store();
        return;
      }
      if (LineIndex > 0 && LineIndex < static_cast<int32_t>(Lines.size()) &&
          MirMemoLen(Lines[static_cast<size_t>(LineIndex - 1)]) < MaxLineBytes) {
        // The join point has to be read before RewrapPair changes that line; Load then clamps the
        // caret if the line came out shorter.
        Caret = MirMemoLen(Lines[static_cast<size_t>(LineIndex - 1)]);
        RewrapPair(LineIndex - 1);
        --LineIndex;
        Load();
      }
      return;
    }
    case 13: {
      // The callback runs even when the row check below refuses the new line.
      if (OnEnter) OnEnter(key, shift);
      if (LineIndex >= RowLimit - 1) return;
      Store();
      // Taken after Store, which may add a first line and clamp LineIndex; an earlier iterator
      // could be invalid.
      const auto at = Lines.begin() + LineIndex + 1;
      if (Caret > 0) {
        const std::string after = CurrentText.substr(static_cast<size_t>(std::min(Caret, CurrentLength)));
        CurrentText.resize(static_cast<size_t>(std::min(Caret, CurrentLength)));
        Lines[static_cast<size_t>(LineIndex)] = CurrentText;
        Lines.insert(at, after);
      } else {
        // At the start of a line the text stays where it is and an empty line opens below it.
        Lines.insert(at, std::string());
        if (LineIndex + 1 - TopLine > RowLimit) ++TopLine;
      }
      ++LineIndex;
      Caret = 0;
      Load();
      return;
    }
    case 35: Caret = CurrentLength; return;
    case 36: Caret = 0; return;
    case 37: Caret -= CharBeforeCaret(); return;
    case 39: Caret += CharAtCaret(); return;
    case 38:
      LineIndex = std::max(LineIndex - 1, 0);
      TopLine = std::max(TopLine - 1, 0);
      Load();
      return;
    case 40:
      if (LineIndex < RowLimit) LineIndex = std::min(LineIndex + 1, static_cast<int32_t>(Lines.size()) - 1);
      Load();
      return;
    case 45: InsertMode = InsertMode ? 0 : 1; return;
    case 46: {
      Load();
      if (CurrentLength == 0) {
        RemoveLine(LineIndex);
        // The next line moves up into the gap; the index steps back just when the removed line was
        // the last.
        if (LineIndex > static_cast<int32_t>(Lines.size()) - 1) --LineIndex;
        TopLine = std::max(TopLine - 1, 0);
        Load();
        if (LineIndex != 0) Caret = CurrentLength;
        return;
      }
      if (const int32_t w = CharAtCaret(); w > 0) {
        CurrentText.erase(static_cast<size_t>(Caret), static_cast<size_t>(w));
        Store();
      }
      return;
    }
    default: return;
  }
}

void TMir_Memo::CharInput(uint8_t ch) {
  // These control codes are not text. After a lead byte the check is skipped, since the byte then
  // belongs to the pending character.
  if (!PendingLead && (ch == 8 || ch == 9 || ch == 13 || ch == 27)) return;
  if (ReadOnly) return;
  if (DigitsOnly && (ch < '0' || ch > '9')) return;
  if (PendingLead) {
    PendingLead = 0;
    PendingText.push_back(static_cast<char>(ch));
    if (!IsSimplifiedChinese(1)) PendingText = Big5ToGb(PendingText);
  } else {
    PendingText.assign(1, static_cast<char>(ch));
    if (ch >= 0x80) {
      // A lead byte waits for its second half, so both enter the line together and no half
      // character is stored.
      PendingLead = 1;
      return;
    }
  }
  InsertPending();
  PendingText.clear();
}

void TMir_Memo::InsertPending() {
  const int32_t n = MirMemoLen(PendingText);
  Caret = std::clamp(Caret, 0, CurrentLength);
  if (InsertMode || Caret >= CurrentLength) {
    if (LengthLimitOn && CurrentLength + n > MaxLength) return;
    // On the last permitted row there is no line to move on to, so typing stops at 28 bytes when
    // MaxLineBytes is 30.
    if (LineIndex >= RowLimit - 1 && Caret + n > MaxLineBytes - 2) return;
    CurrentText.insert(static_cast<size_t>(Caret), PendingText);
    Caret += n;
    Store();
    // At 28 bytes, one more byte puts the caret at 29 and triggers Enter, which takes any text
    // after the caret to the new line and calls OnEnter too.
    if (Caret > MaxLineBytes - 2) {
      uint16_t enter = 13;
      KeyDown(enter, 0);
    }
    // Typing in the middle can overfill a line while the caret is still far from its end.
    if (CurrentLength > MaxLineBytes) {
      RewrapAll();
      Load();
    }
    return;
  }
  const int32_t w = CharAtCaret();
  // Overwriting one byte with a two-byte character makes the line one byte longer, so the limit is
  // checked here as well.
  if (w == 1 && LengthLimitOn && CurrentLength + n - 1 > MaxLength) return;
  CurrentText.replace(static_cast<size_t>(Caret), static_cast<size_t>(w), PendingText);
  Caret += n;
  Store();
}

void TMir_Memo::Paint(Surface& target) {
  const WidgetPoint o = ParentOrigin();
  for (int32_t i = 0; i <= RowLimit; ++i) {
    const int32_t line = TopLine + i;
    if (line < 0 || line >= static_cast<int32_t>(Lines.size())) break;
    DrawWidgetText(target, {FontSize, o.x + TextX, o.y + TextY + i * (LineHeight + 2), 0, FontColor, BackColor, Width,
                            LineHeight, Lines[static_cast<size_t>(line)], true});
  }
  if (!Focused) return;
  // Blinking counts paints, not time: the caret toggles on every third paint while focused.
  if (++BlinkCount > 2) {
    BlinkCount = 0;
    BlinkOn = BlinkOn ? 0 : 1;
  }
  // One byte takes one cell, so a two-byte character moves the caret by two cells.
  if (BlinkOn && CaretPicture >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPicRect(CaretPicture, target, o.x + TextX + Caret * CellWidth,
                            o.y + TextY + (LineIndex - TopLine) * (LineHeight + 2), Rect{0, 0, 1, LineHeight}, false);
}

void TMir_Memo::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
}
