/*
 * Keeps one line of text as raw bytes and derives from it what is shown, where the caret stands
 * and which part fits the window. An edit by key or typed character changes Text and RawCaret
 * first; Reparse then rebuilds the links, the shown text, the lengths and Caret, and Column is set
 * last because the scrolling helpers read the new state. Column is the caret's cell inside the
 * window, so Caret minus Column tells how far left-aligned text is scrolled. Relayout turns bounds
 * and caption into positions, which Paint uses.
 */
#include "ui/gk_editor.h"

#include <algorithm>
#include <cstring>

#include "res/frame_now.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/game_tick.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

constexpr uint16_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kPageUp = 33, kPageDown = 34,
                   kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kInsert = 45, kDelete = 46;

int32_t Len(const std::string& s) { return static_cast<int32_t>(s.size()); }

// The name shown for a link: the item's name in brackets. A NUL inside a name
// read from a damaged table is dropped so that it cannot pose as a marker.
std::string LinkName(uint16_t itemId) {
  std::string name;
  const uint16_t index = ItemIndexOfId(itemId);
  // Index 0 or an index past the table gives empty brackets, so the link still has a name to show
  // and step over.
  if (index > 0 && index < ItemTable.size()) name = ItemTable[index].Name();
  name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
  return "【" + name + "】";
}

}  // namespace

Tgk_Editor::Tgk_Editor(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  PicId = -1;
  ThirdColor = 0x07E0;
  FontColor = 0xFFFF;
  BackColor = 0;
  SetCaretPicture("crt003");
}

void Tgk_Editor::SetCaretPicture(std::string_view name) {
  CaretPicture = WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1;
}

void Tgk_Editor::SetBackPicture(std::string_view name) {
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1;
}

void Tgk_Editor::SetFontSize(uint8_t size) {
  FontSize = size;
  WidgetPoint cell{CellWidth, LineHeight};
  GetFontCellSize(size, cell);
  CellWidth = cell.x;
  LineHeight = cell.y;
}

void Tgk_Editor::SetMaxLength(int32_t n) {
  MaxLength = n;
  if (n >= 0) LimitOn = n > 0 ? 1 : 0;
}

// The text positions are stored with Left and Top already added, so a move must lay out again.
// Relayout also resets the caret: to the start, or to the end when right-aligned.
Tgk_GrBasic* Tgk_Editor::SetLeft(int32_t x) {
  Tgk_GrBasic::SetLeft(x);
  Relayout();
  return this;
}
Tgk_GrBasic* Tgk_Editor::SetTop(int32_t y) {
  Tgk_GrBasic::SetTop(y);
  Relayout();
  return this;
}
Tgk_GrBasic* Tgk_Editor::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  Tgk_GrBasic::SetBounds(l, t, w, h);
  Relayout();
  return this;
}
void Tgk_Editor::SetCaption(std::string_view text) {
  Tgk_GrBasic::SetCaption(text);
  Relayout();
}

// With Width 100, a 4-byte caption and 8-pixel cells, w is 32 and room 62: 7 whole cells and r =
// 6. Left-aligned text starts at Left + 36, right-aligned text ends at Left + 92, so both windows
// cover the same 56 pixels.
void Tgk_Editor::Relayout() {
  const int32_t w = Len(Caption) * CellWidth;
  CaptionX = Left + 2;
  const int32_t room = Width - w - 6;
  VisibleChars = CellWidth > 0 ? room / CellWidth : 0;
  const int32_t r = CellWidth > 0 ? room % CellWidth : 0;
  TextY = CaptionY = Top + (Height - LineHeight) / 2;
  if (Alignment == 2) {
    TextStartX = Left + Width - r - 2;
    Caret = DisplayLength;
    RawCaret = RawOf(Caret);
    Column = VisibleChars;
  } else {
    TextStartX = Left + w + 4;
    Caret = RawCaret = Column = 0;
  }
}

// ---- Links ----

int32_t Tgk_Editor::CountMarkers(std::string_view text) {
  int32_t n = 0;
  size_t i = 0;
  while ((i = text.find('\0', i)) != std::string_view::npos) {
    if (text.size() - i - 1 < 5) break;  // a cut marker is no link
    ++n;
    i += kMarkerSize;
  }
  return n;
}

std::string Tgk_Editor::ParseLinks(std::string_view text) {
  for (auto& l : Links) l = rItemFocus{};
  LinkCount = 0;
  std::string s(text);
  size_t from = 0;
  for (;;) {
    const size_t p = s.find('\0', from);
    if (p == std::string::npos) break;
    // A marker followed by fewer than five bytes ends the parsing, and so
    // does a sixth marker: no record beyond the fifth is ever written.
    if (s.size() - p - 1 < 5 || LinkCount >= kMaxLinks) break;
    rItemFocus& rec = Links[LinkCount];
    std::memcpy(rec.payload, s.data() + p + 1, 5);
    const uint16_t id = static_cast<uint16_t>(rec.payload[0] | (rec.payload[1] << 8));
    rec.name = LinkName(id);
    // Earlier markers in s are already replaced by names, so p counts shown bytes.
    rec.position = static_cast<uint16_t>(p);
    ++LinkCount;
    s.replace(p, kMarkerSize, rec.name);
    from = p + rec.name.size();
  }
  CanAddLink = LinkCount < kMaxLinks ? 1 : 0;
  HasLinks = LinkCount != 0 ? 1 : 0;
  return s;
}

// A link wholly before pos shifts it by the marker's 6 bytes less the name's length. With a
// 10-byte name at position 2, display position 15 becomes 15 - 4 = 11, and position 7, inside the
// name, becomes 2. Links lie in text order, so the loop can stop at the first one not before pos.
int32_t Tgk_Editor::RawOf(int32_t pos) const {
  int32_t shift = 0;
  for (int32_t i = 0; i < LinkCount; ++i) {
    const int32_t start = Links[i].position, len = Len(Links[i].name);
    if (start + len <= pos) {
      shift += static_cast<int32_t>(kMarkerSize) - len;
    } else if (start < pos) {
      return start + shift;  // inside a name: its marker's start
    } else {
      break;
    }
  }
  return std::clamp(pos + shift, 0, Len(Text));
}

// Taking the shift off a link's shown position gives its marker's place in Text. With the same
// 10-byte name at 2, raw 11 is past the marker and becomes 11 + 4 = 15.
int32_t Tgk_Editor::DisplayOf(int32_t raw) const {
  int32_t shift = 0;
  for (int32_t i = 0; i < LinkCount; ++i) {
    const int32_t len = Len(Links[i].name);
    const int32_t rawStart = Links[i].position - shift;
    if (raw >= rawStart + static_cast<int32_t>(kMarkerSize)) {
      shift += len - static_cast<int32_t>(kMarkerSize);
    } else if (raw > rawStart) {
      return Links[i].position;
    } else {
      break;
    }
  }
  return std::clamp(raw + shift, 0, DisplayLength);
}

// The order matters: ParseLinks sets HasLinks, which decides what Shown returns, and DisplayOf
// clamps to the new DisplayLength. Callers put RawCaret in its new place first, since Caret is
// overwritten from it.
void Tgk_Editor::Reparse() {
  DisplayText = ParseLinks(Text);
  DisplayLength = Len(Shown());
  RawLength = Len(Text);
  Caret = DisplayOf(std::clamp(RawCaret, 0, RawLength));
  // A lone lead byte that the program set can pair with the bytes after an
  // edit; the caret then goes back to the start of that character.
  if (Caret > 0 && !IsBoundary(Caret)) --Caret;
  RawCaret = RawOf(Caret);
}

void Tgk_Editor::LengthRule() {
  RawLength = Len(Text);
  if (MaxLength - 6 >= DisplayLength && LimitOn && LinkCount < kMaxLinks) CanAddLink = 1;
}

// ---- Character tests ----

uint8_t Tgk_Editor::ShownByte(int32_t n) const {
  const std::string& s = Shown();
  if (n < 1 || n > Len(s)) return 0;
  return static_cast<uint8_t>(s[static_cast<size_t>(n - 1)]);
}

// A trail byte cannot be told by its value alone, so the walk starts at the first byte. For a
// letter and then a double-byte character, n = 2 stops on the lead byte and is false; n = 3 is
// jumped over, from 2 to 4, and is true.
bool Tgk_Editor::IsBoundary(int32_t n) const {
  if (n < 1 || n > DisplayLength) return true;
  int32_t i = 1;
  while (i < n) i += ShownByte(i) >= 0x80 ? 2 : 1;
  if (i > n) return true;
  return ShownByte(n) < 0x80;
}

// Returns the shown bytes one step back covers, or 0 when there is no step. It also sets
// CaretInLink, which callers need at once: a link's width in Text is the marker size, not the
// returned length.
int32_t Tgk_Editor::CharBefore(int32_t p) {
  if (p <= 0 || p > DisplayLength) return 0;
  for (int32_t i = 0; i < LinkCount; ++i) {
    const int32_t first = Links[i].position + 1, last = Links[i].position + Len(Links[i].name);
    if (p > first && p <= last) {
      CaretInLink = 1;
      return std::min(Len(Links[i].name), p);
    }
  }
  CaretInLink = 0;
  return IsBoundary(p - 1) ? 1 : std::min(2, p);
}

int32_t Tgk_Editor::CharAfter(int32_t p) {
  if (p < 0 || p >= DisplayLength) return 0;
  for (int32_t i = 0; i < LinkCount; ++i) {
    const int32_t first = Links[i].position + 1, last = Links[i].position + Len(Links[i].name);
    // Adding 2 makes a caret right before the name count as on the link: with a name at position
    // 4, p = 4 gives 6 > 5, but p = 3 gives only 5.
    if (p + 2 > first && p + 2 <= last) {
      CaretInLink = 1;
      return std::min(Len(Links[i].name), DisplayLength - p);
    }
  }
  CaretInLink = 0;
  // A lead byte that ends the text counts as one byte.
  return IsBoundary(p + 1) ? 1 : std::min(2, DisplayLength - p);
}

// ---- Scrolling ----

int32_t Tgk_Editor::ScrollLeftColumn() const {
  if (Alignment == 2) return IsBoundary(Caret + VisibleChars - 5) ? 5 : 4;
  // The new column keeps about four bytes in view before the caret. With Caret 10, column 4 starts
  // the window at position 6; if that splits a character, column 3 starts it at 7.
  if (Caret <= 4) return Caret;
  return IsBoundary(Caret - 4) ? 4 : 3;
}

int32_t Tgk_Editor::ScrollRightColumn() const {
  if (Alignment == 2) {
    if (Caret >= DisplayLength - 4) return VisibleChars - DisplayLength + Caret;
    return VisibleChars - 4 - (IsBoundary(Caret + 4) ? 0 : 1);
  }
  // With 20 visible cells and Caret 21, column 16 starts the window at position 5. If that splits
  // a character, column 17 starts it one byte earlier.
  return VisibleChars - 4 + (IsBoundary(Caret - VisibleChars + 4) ? 0 : 1);
}

int32_t Tgk_Editor::EndColumn() const {
  if (VisibleChars >= DisplayLength) return DisplayLength;
  return IsBoundary(DisplayLength - VisibleChars) ? VisibleChars : VisibleChars - 1;
}

int32_t Tgk_Editor::HomeColumn() const { return IsBoundary(VisibleChars) ? 0 : 1; }

// ---- Editing ----

void Tgk_Editor::SetText(std::string_view text) {
  std::string t(text);
  // Markers beyond the fifth are dropped with their payload.
  size_t i = 0;
  int32_t n = 0;
  while ((i = t.find('\0', i)) != std::string::npos) {
    if (t.size() - i - 1 < 5) break;
    if (++n > kMaxLinks) {
      // The index stays put after an erase, because the next marker may now stand at the same
      // place.
      t.erase(i, kMarkerSize);
    } else {
      i += kMarkerSize;
    }
  }
  Text = std::move(t);
  Reparse();
  uint16_t key = kEnd;
  KeyDown(key, 0);
}

void Tgk_Editor::Clear() {
  Text.clear();
  DisplayText.clear();
  DisplayLength = RawLength = 0;
  LinkCount = 0;
  HasLinks = 0;
  CanAddLink = 1;
  CaretInLink = 0;
  LeadPending = 0;
  PendingChar.clear();
  for (auto& l : Links) l = rItemFocus{};
  // Relayout comes last: a right-aligned caret is taken from DisplayLength and RawOf, which must
  // see the emptied text and no links.
  Relayout();
}

void Tgk_Editor::KeyDown(uint16_t& key, uint8_t shift) {
  if (!InputEnabled) return;
  switch (key) {
    case kBackspace: {
      if (DisplayLength < 1) return;
      const int32_t w = CharBefore(Caret);
      if (w == 0) return;
      // w is the width on screen; in Text a link takes 6 bytes however long its name is.
      const int32_t rawW = CaretInLink ? static_cast<int32_t>(kMarkerSize) : w;
      const int32_t from = std::max(RawCaret - rawW, 0);
      Text.erase(static_cast<size_t>(from), static_cast<size_t>(RawCaret - from));
      RawCaret = from;
      Reparse();
      LengthRule();
      // Right-aligned text closes up from the left, so the caret keeps its cell unless fewer than
      // w cells lie before it.
      if (Alignment == 2) {
        if (Column < w) Column = ScrollLeftColumn();
      } else {
        Column = Column - w < 1 ? ScrollLeftColumn() : Column - w;
      }
      return;
    }
    case kTab:
      if (OnTab) OnTab(key, shift);
      return;
    case kEnter:
      if (OnEnter) OnEnter(key, shift);
      return;
    case kEsc:
      Clear();
      return;
    case kPageUp:
      if (OnPageUp) OnPageUp(key, shift);
      return;
    case kPageDown:
      if (OnPageDown) OnPageDown(key, shift);
      return;
    case kEnd:
      Caret = DisplayLength;
      RawCaret = RawLength;
      if (Alignment == 2) {
        Column = VisibleChars;
      } else {
        Column = DisplayLength < VisibleChars ? DisplayLength : EndColumn();
      }
      return;
    case kHome:
      Caret = RawCaret = 0;
      if (Alignment == 2) {
        Column = VisibleChars < DisplayLength ? HomeColumn() : VisibleChars - DisplayLength;
      } else {
        Column = 0;
      }
      return;
    case kLeft: {
      const int32_t w = CharBefore(Caret);
      if (w == 0) return;
      Caret -= w;
      RawCaret = RawOf(Caret);
      if (Alignment == 2) {
        Column = Column < w ? ScrollLeftColumn() : Column - w;
      } else {
        Column = Column - w < 1 ? ScrollLeftColumn() : Column - w;
      }
      return;
    }
    case kRight: {
      const int32_t w = CharAfter(Caret);
      if (w == 0) return;
      Caret += w;
      RawCaret = RawOf(Caret);
      if (Alignment == 2) {
        Column = Column < VisibleChars ? Column + w : ScrollRightColumn();
      } else {
        Column = Column + w > VisibleChars ? ScrollRightColumn() : Column + w;
      }
      return;
    }
    case kInsert:
      InsertMode = InsertMode ? 0 : 1;
      return;
    case kDelete: {
      if (DisplayLength < 1) return;
      const int32_t w = CharAfter(Caret);
      if (w == 0) return;
      const int32_t rawW = CaretInLink ? static_cast<int32_t>(kMarkerSize) : w;
      Text.erase(static_cast<size_t>(RawCaret), static_cast<size_t>(rawW));
      Reparse();
      LengthRule();
      // The bytes after the caret stay at the right edge, so the caret moves right by the width
      // removed. Left-aligned, it keeps its column.
      if (Alignment == 2) Column = Column < VisibleChars ? Column + w : ScrollRightColumn();
      return;
    }
    default:
      return;
  }
}

void Tgk_Editor::CharInput(uint8_t ch) {
  if (!InputEnabled) return;
  // Backspace, Tab, Enter and Esc are KeyDown's work. While a lead byte waits they are let
  // through, so that the branch below can drop it.
  if (!LeadPending && (ch == 8 || ch == 9 || ch == 13 || ch == 27)) return;
  if (InputKind == 1 && (ch < '0' || ch > '9')) return;
  if (LeadPending) {
    LeadPending = 0;
    // A control byte never completes a character (a 0x00 would pose as a
    // link marker); the pair is dropped.
    if (ch < 0x20) {
      PendingChar.clear();
      return;
    }
    PendingChar.push_back(static_cast<char>(ch));
    if (!IsSimplifiedChinese(1)) PendingChar = Big5ToGb(PendingChar);
  } else {
    if (ch < 0x20) return;
    PendingChar.assign(1, static_cast<char>(ch));
    if (ch >= 0x80) {
      LeadPending = 1;
      return;
    }
  }
  InsertPending();
  PendingChar.clear();
  if (InputKind == 1) ClampDigits();
}

void Tgk_Editor::InsertPending() {
  const int32_t n = Len(PendingChar);
  // At the end there is nothing to overwrite, so overwrite mode inserts there too. The limit
  // counts shown bytes, a link with its full name.
  if (InsertMode || Caret >= DisplayLength) {
    if (LimitOn && DisplayLength + n > MaxLength) return;
    Text.insert(static_cast<size_t>(RawCaret), PendingChar);
    RawCaret += n;
    Reparse();
    if (Alignment == 2) {
      if (Column < n) Column = ScrollLeftColumn();
    } else {
      Column = Column + n > VisibleChars ? ScrollRightColumn() : Column + n;
    }
    return;
  }
  // Overwrite: the character after the caret is replaced.
  const int32_t w = CharAfter(Caret);
  int32_t s;
  if (w == 1 && !CaretInLink) {
    // The replaced byte is given back: with MaxLength 10 and ten letters, a new letter gives 10 +
    // 1 - 1 = 10 and passes, while a double-byte character gives 11 and is refused.
    if (LimitOn && DisplayLength + n - 1 > MaxLength) return;
    Text.erase(static_cast<size_t>(RawCaret), 1);
    s = 1;
  } else {
    const int32_t rawW = CaretInLink ? static_cast<int32_t>(kMarkerSize) : w;
    Text.erase(static_cast<size_t>(RawCaret), static_cast<size_t>(rawW));
    s = 2;
  }
  Text.insert(static_cast<size_t>(RawCaret), PendingChar);
  RawCaret += n;
  Reparse();
  LengthRule();
  if (Alignment == 2) {
    const int32_t c = Column + s;
    if (c < n) {
      Column = ScrollLeftColumn();
    } else if (c > VisibleChars) {
      Column = ScrollRightColumn();
    } else {
      Column = c;
    }
  } else {
    Column = Column + n > VisibleChars ? ScrollRightColumn() : Column + n;
  }
}

void Tgk_Editor::ClampDigits() {
  if (Text.empty()) return;
  // Read as a number saturating at the 32-bit range, so a long run of
  // digits counts as above any Max.
  int64_t v = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return;
    v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
  }
  // A bound of 0 means none. With Min 10 and Max 50, 7 becomes 10 and 73 becomes 50.
  if (Min != 0 && v < Min) {
    SetText(std::to_string(Min));
  } else if (Max != 0 && v > Max) {
    SetText(std::to_string(Max));
  }
}

// ---- Drawing ----

int32_t Tgk_Editor::CaretX() const {
  // Right-aligned, TextStartX is the text's right edge, so the caret is measured back from it.
  if (Alignment == 2) return TextStartX - (VisibleChars - Column) * CellWidth;
  return TextStartX + Column * CellWidth;
}

void Tgk_Editor::DrawCaret(Surface& target, WidgetPoint o) {
  if (CaretPhase && CaretPicture >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPicRect(CaretPicture, target, o.x + CaretX(), o.y + TextY, Rect{0, 0, 1, LineHeight},
                            false);
}

void Tgk_Editor::Paint(Surface& target) {
  const WidgetPoint o = ParentOrigin();
  const std::string& shown = Shown();
  const int32_t vis = std::max(VisibleChars, 0);
  // f and t are the first and last byte shown, counted from 1. Caret 21 in column 16 of 20 cells
  // gives f = 6 and t = 25.
  int32_t f = Caret - Column + 1;
  int32_t t;
  int32_t skipCells = 0;
  if (Alignment == 2) {
    t = Caret + vis - Column;
    f = std::max(f, 1);
    if (!IsBoundary(f - 1)) ++f;
  } else {
    t = Caret - Column + vis;
    if (!IsBoundary(t)) --t;
    f = std::max(f, 1);
    // A start inside a character leaves its cell empty rather than split it.
    if (!IsBoundary(f - 1)) {
      ++f;
      skipCells = 1;
    }
  }
  t = std::min(t, DisplayLength);
  std::string slice;
  if (f <= t) slice = shown.substr(static_cast<size_t>(f - 1), static_cast<size_t>(t - f + 1));

  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, o.x + Left - 10, o.y + Top, true);
  if (!Caption.empty())
    DrawWidgetText(target, {FontSize, o.x + CaptionX, o.y + CaptionY, 0, ThirdColor, 0, Width, LineHeight,
                            Caption, true});
  if (!slice.empty()) {
    const int32_t sx = Alignment == 2 ? o.x + TextStartX - Len(slice) * CellWidth
                                      : o.x + TextStartX + skipCells * CellWidth;
    DrawWidgetText(target, {FontSize, sx, o.y + TextY, 0, FontColor, BackColor, Width, LineHeight, slice, true});
    // The visible part of each name is drawn again over the same cells in another colour. A name
    // at bytes 5 to 14 with f = 8 starts from its fourth byte, in the first cell.
    for (int32_t i = 0; i < LinkCount; ++i) {
      const int32_t first = Links[i].position + 1, last = Links[i].position + Len(Links[i].name);
      if (last < f || first > t) continue;
      const int32_t a = std::max(first, f), b = std::min(last, t);
      const std::string part = Links[i].name.substr(static_cast<size_t>(a - first), static_cast<size_t>(b - a + 1));
      DrawWidgetText(target, {0, sx + (a - f) * CellWidth, o.y + TextY, 0, 0xFFE0, BackColor, Width,
                              LineHeight, part, true});
    }
  }
  if (Focused) {
    if (TicksSince(CaretTime) > 250) {
      CaretTime = FrameNow;
      CaretPhase = CaretPhase ? 0 : 1;
    }
    DrawCaret(target, o);
  }
}

bool Tgk_Editor::HitTest(int32_t mx, int32_t my) {
  if (PicId < 0 || WidgetPics == nullptr) return Tgk_GrBasic::HitTest(mx, my);
  const WidgetPoint p = ScreenPos();
  // The same 10-pixel shift as in Paint, so the mouse is tested against the picture where it was
  // drawn.
  return WidgetPics->IsOpaqueAt(PicId, mx - (p.x - 10), my - p.y);
}

void Tgk_PasswdEditor::Paint(Surface& target) {
  const WidgetPoint o = ParentOrigin();
  Stars.assign(Text.size(), '*');
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, o.x + Left - 10, o.y + Top, true);
  const int32_t sx =
      Alignment == 2 ? o.x + TextStartX - Len(Stars) * CellWidth : o.x + TextStartX;
  if (!Stars.empty())
    DrawWidgetText(target, {FontSize, sx, o.y + TextY, 0, FontColor, BackColor, Width, LineHeight, Stars, true});
  if (Focused) {
    if (++BlinkFrames > 5) {
      BlinkFrames = 0;
      CaretPhase = CaretPhase ? 0 : 1;
    }
    DrawCaret(target, o);
  }
}

void Tgk_PasswdEditor::Wipe() {
  // The volatile pointer keeps these stores from being optimised away, as nothing reads them. They
  // come before Clear, after which size() is 0 and the loops would touch nothing.
  volatile char* p = Text.data();
  for (size_t i = 0; i < Text.size(); ++i) p[i] = 0;
  volatile char* q = PendingChar.data();
  for (size_t i = 0; i < PendingChar.size(); ++i) q[i] = 0;
  Clear();
  Stars.clear();
}

// ---- Item links of the chat line ----

void InsertEditorText(Tgk_Editor& e, std::string_view text) {
  // Taken before the insertion, because once Text has grown the caret no longer stands at its end.
  const bool atEnd = e.RawCaret >= static_cast<int32_t>(e.Text.size());
  const bool tooLong = e.LimitOn && e.Text.size() + text.size() > static_cast<size_t>(std::max(e.MaxLength, 0));
  const bool tooManyLinks =
      Tgk_Editor::CountMarkers(e.Text) + Tgk_Editor::CountMarkers(text) > Tgk_Editor::kMaxLinks;
  if (!tooLong && !tooManyLinks) {
    const size_t at = static_cast<size_t>(std::clamp(e.RawCaret, 0, static_cast<int32_t>(e.Text.size())));
    e.Text.insert(at, text);
  }
  e.Reparse();
  // After Reparse the caret still stands before the inserted text. End takes it past everything;
  // Right steps over one character, which is the whole link when a marker went in.
  uint16_t key = atEnd ? 35 : 39;
  e.KeyDown(key, 0);
}

std::string BuildItemLinkPayload(const Tgk_Editor& e) {
  // The count is a raw byte, not a digit: two links give a byte of 2 and ten payload bytes, 11 in
  // all.
  std::string out(1, static_cast<char>(std::min<int32_t>(e.LinkCount, Tgk_Editor::kMaxLinks)));
  for (int32_t i = 0; i < std::min<int32_t>(e.LinkCount, Tgk_Editor::kMaxLinks); ++i)
    out.append(reinterpret_cast<const char*>(e.Links[i].payload), 5);
  return out;
}
