// The one-line editor of every name, number, chat and password field, and its
// masked variant. Text is GBK: a byte of 0x80 or more starts a double-byte
// character, and the caret never stands inside one. The editor also holds up
// to five item links: in Text a link is a marker (one 0x00 byte and five
// payload bytes), shown in DisplayText as the item's name in 【】 brackets,
// and the caret, Backspace and Delete treat that name as one character.
//
// Positions are byte positions: position p (0-based) lies between byte p and
// byte p + 1 (bytes counted from 1). Caret counts in DisplayText, RawCaret the
// same place in Text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/gk_grbasic.h"

// Called with the key and the shift state of the KeyDown that fired it.
using EditorKeyEvent = std::function<void(uint16_t key, uint8_t shift)>;

class Tgk_Editor : public Tgk_GrBasic, public TextInputTarget {
 public:
  static constexpr int32_t kMaxLinks = 5;
  static constexpr size_t kMarkerSize = 6;

  // One item link: the shown name, the five bytes after its marker (the first
  // two are the item id, little-endian), and where the name starts in
  // DisplayText (0-based).
  struct rItemFocus {
    std::string name;
    uint8_t payload[5] = {0, 0, 0, 0, 0};
    uint16_t position = 0;
  };

  explicit Tgk_Editor(Tgk_GrBasic* parent = nullptr);

  std::string Text;
  std::string DisplayText;
  int32_t DisplayLength = 0;
  int32_t RawLength = 0;
  int32_t Caret = 0;
  int32_t RawCaret = 0;
  int32_t Column = 0;
  int32_t VisibleChars = 0;
  int32_t TextStartX = 0;
  int32_t TextY = 0;
  uint8_t Alignment = 0;  // 0 left, 2 right
  uint8_t FontSize = 0;
  int32_t CellWidth = 8;
  int32_t LineHeight = 15;
  int32_t MaxLength = 0;
  uint8_t LimitOn = 0;
  uint8_t InputKind = 0;  // 0 any text, 1 digits only
  int32_t Min = 0;
  int32_t Max = 0;
  uint8_t InsertMode = 1;
  uint8_t InputEnabled = 1;
  uint8_t LeadPending = 0;
  std::string PendingChar;
  int32_t CaretPicture = -1;
  uint8_t CaretPhase = 0;
  uint32_t CaretTime = 0;
  uint8_t LinkCount = 0;
  uint8_t HasLinks = 0;
  uint8_t CanAddLink = 1;
  uint8_t CaretInLink = 0;
  rItemFocus Links[kMaxLinks];
  EditorKeyEvent OnEnter;
  EditorKeyEvent OnTab;
  EditorKeyEvent OnPageUp;
  EditorKeyEvent OnPageDown;

  // Text := text (at most five of its link markers are kept), then the caret
  // goes to the end.
  void SetText(std::string_view text);
  // Empties both texts and the link records, then Relayout.
  void Clear();
  // Store only: callers follow with Clear or Relayout.
  void SetAlignment(uint8_t a) { Alignment = a; }
  void SetFontSize(uint8_t size);
  void SetInputKind(uint8_t kind) { InputKind = kind; }
  // MaxLength := n; when n >= 0, LimitOn := n > 0.
  void SetMaxLength(int32_t n);
  void SetCaretPicture(std::string_view name);
  void SetBackPicture(std::string_view name);
  Tgk_GrBasic* SetLeft(int32_t x) override;
  Tgk_GrBasic* SetTop(int32_t y) override;
  Tgk_GrBasic* SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetCaption(std::string_view text) override;
  // Places the caption and the text window from the bounds and the caption.
  void Relayout();

  void KeyDown(uint16_t& key, uint8_t shift) override;
  // A typed byte. Control bytes (below 0x20) never enter the text, so typed
  // or pasted bytes never become link markers.
  void CharInput(uint8_t ch) override;
  void Paint(Surface& target) override;

  // Rebuilds the link records from text and returns the text to show.
  std::string ParseLinks(std::string_view text);

  // Character tests on the shown text.
  bool IsBoundary(int32_t n) const;
  int32_t CharBefore(int32_t p);
  int32_t CharAfter(int32_t p);
  // The position in Text of a position in DisplayText, and back; a position
  // inside a link maps to the link's start.
  int32_t RawOf(int32_t displayPos) const;
  int32_t DisplayOf(int32_t rawPos) const;
  // The number of link markers in a text.
  static int32_t CountMarkers(std::string_view text);

  friend void InsertEditorText(Tgk_Editor& editor, std::string_view text);

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
  const std::string& Shown() const { return HasLinks ? DisplayText : Text; }
  uint8_t ShownByte(int32_t n) const;  // byte n (1-based) of the shown text
  // DisplayText and the lengths from Text; the caret follows RawCaret, so
  // that bytes before it which join into a new link never leave it inside.
  void Reparse();
  void LengthRule();
  int32_t ScrollLeftColumn() const;
  int32_t ScrollRightColumn() const;
  int32_t EndColumn() const;
  int32_t HomeColumn() const;
  void InsertPending();
  void ClampDigits();
  // The caret's x relative to the parent's client origin.
  int32_t CaretX() const;
  void DrawCaret(Surface& target, WidgetPoint origin);
};

// The password field: the text is shown as one "*" per byte, and the caret
// blinks every sixth frame.
class Tgk_PasswdEditor : public Tgk_Editor {
 public:
  using Tgk_Editor::Tgk_Editor;

  std::string Stars;
  int32_t BlinkFrames = 0;

  void Paint(Surface& target) override;
  // Overwrites the text's bytes before emptying it, so the password does not
  // stay behind in memory.
  void Wipe();
};

// Inserts text (typically a link marker) at the editor's raw caret unless
// LimitOn is set and the result would pass MaxLength, or it would bring the
// editor above five links; either way the caret then moves on by one
// character (or stays at the end).
void InsertEditorText(Tgk_Editor& editor, std::string_view text);
// The link block of a chat request: the link count, then each link's five
// payload bytes in record order.
std::string BuildItemLinkPayload(const Tgk_Editor& editor);
