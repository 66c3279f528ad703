// The message log: a window at the left edge of the game screen with two
// outputs.
// - The notice line: short notices (ShowNotice) scroll from right to left
//   across one line at its top, one character a step. Every part of the
//   client tells the player something through it.
// - The chat log: a ring of at most 200 display rows, each coloured by its
//   ChatKind, holding chat lines and system messages (AddChatLine); item
//   links inside a line (the byte 0 and 5 key bytes) become "【name】" and
//   open the item pop-up when the mouse rests on them.
//
// What callers rely on:
// - Notices queue without a length limit per text; the queue keeps the 200
//   newest entries. The line steps once a frame at most: 100 ms a step with
//   fewer than 5 waiting, down to every frame with 21 or more; a double-byte
//   character waits twice as long and moves two bytes.
// - A line is cut into rows of W bytes (W = 31 at the initial size); rows
//   after the first start with four blanks and carry no sender. A link name
//   never straddles two rows. With check-links set only markers whose keys
//   the last chat message carried (ReadLinkKeys) become links; the others
//   vanish from the text. At most five links a line, four a row; further
//   markers are removed.
// - Adding a line keeps the view where it is when scrolled back and follows
//   the end when the end was shown.
// - The panel flag off, the window takes the mouse only on an item link, so
//   presses on the rest of it reach the map.
// - The chat log lives as long as the window; only the height is saved.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_form.h"

class TMir_NotePop;
class TMir_SetNoteColor;
class Tgk_Button;
class Tgk_ScrollButton;

// A queued notice: its GBK text, its NoticeKind (0..4) and the blank cells
// before it on the line.
struct NoticeEntry {
  std::string Text;
  uint8_t Kind = 0;
  uint8_t Lead = 0;
};

// The key of an item in a chat link: item id, second key (slot word), extra
// byte (slot byte).
struct ItemLinkKey {
  uint16_t ItemId = 0;
  uint16_t SlotWord = 0;
  uint8_t SlotByte = 0;
  bool operator==(const ItemLinkKey&) const = default;
};

// One item link shown in a row: its name in 【】, its key and its x offset
// in the row in pixels.
struct rItemFocus {
  std::string Name;
  ItemLinkKey Key;
  int16_t X = 0;
};

struct ChatRow {
  std::string Text;  // links already replaced by their names
  uint8_t Kind = 0;
  int32_t SenderId = -1;
  int32_t RawLine = -1;  // index into the raw-line ring; -1 once that line is gone
  std::vector<rItemFocus> Links;
};

class Tgk_NoteForm : public Tgk_Form {
 public:
  static constexpr size_t MaxRows = 200;
  static constexpr size_t MaxRawLines = 200;
  static constexpr size_t RawLineBytes = 90;
  static constexpr size_t MaxNotices = 200;
  static constexpr size_t MaxLineLinks = 5;
  static constexpr size_t MaxRowLinks = 4;
  static constexpr size_t MaxLinkKeys = 5;
  static constexpr int32_t InitialHeight = 368;
  static constexpr int32_t ResizeCursor = -7;

  Tgk_NoteForm();
  ~Tgk_NoteForm() override;

  // ---- the notice line ----
  void ShowNotice(const std::string& text, int kind);
  // True when an entry with the same text (ASCII letters compared without
  // case) waits in the queue, the one being scrolled included.
  bool IsNoticeQueued(std::string_view text) const;
  std::deque<NoticeEntry> Notices;
  int32_t NoticeScroll = 0;  // bytes of the head (lead blanks + text) gone
  uint8_t StepDelay = 100;
  uint32_t LastStep = 0;
  // Steps the line (once a frame) and draws it while the message switch is on.
  void DrawNoticeLine(Surface* target);
  // The window manager's overlay after all windows: the line, unless the
  // panel draws it itself.
  void DrawNoticeOverlay(Surface& target);

  // ---- the chat log ----
  void AddChatLine(const std::string& text, int kind, int32_t senderId = -1, bool checkLinks = false);
  void ClearLog();
  std::deque<ChatRow> Rows;
  std::deque<std::string> RawLines;
  int32_t FirstRow = 0;
  int32_t RowCount() const { return static_cast<int32_t>(Rows.size()); }
  int32_t VisibleRows = 20;
  // The raw line a row came from ("" when it has been dropped).
  std::string RowRawLine(size_t row) const;

  // The keys of the last received chat message (slots 1..count).
  uint8_t LinkKeyCount = 0;
  std::array<ItemLinkKey, MaxLinkKeys> LinkKeys{};
  // Takes the count byte and that many 5-byte keys off the front of the
  // payload, leaving the chat text. False (the message to be dropped) for a
  // count above 5 or a payload shorter than its keys; the table then holds
  // no key and the payload is unchanged.
  bool ReadLinkKeys(std::string& payload);
  bool HasLinkKey(const ItemLinkKey& key) const;

  // ---- display state ----
  uint8_t Mode = 1;        // 1..3
  uint8_t PanelFlag = 0;   // the panel: background drawn, mouse taken everywhere
  uint8_t RowsShown = 1;
  // The system menu's switch of the notice line (off: not drawn).
  uint8_t NoticeLineShown = 1;
  void CycleMode();
  // Alt+Space: the same step without the battle rule.
  void StepModeByKey();
  WidgetPoint Cell{8, 15};
  int32_t FontSize = 0;
  void SetFontSize(int32_t size);
  // Line cells W.
  int32_t LineCells() const { return (Width - 32) / Cell.x; }

  // ---- scrolling and resizing ----
  void LineUp();
  void LineDown();
  void ScrollToEnd();
  void ThumbMoved();
  void ClearClick();
  int32_t RowAtMouse(int32_t mx, int32_t my) const;
  uint8_t Resizing = 0;
  uint8_t ResizeEdge = 2;  // 1 top, 2 bottom
  int32_t Margin = 10;

  // The children.
  Tgk_Button* ModeButton = nullptr;
  Tgk_Button* ClearButton = nullptr;
  Tgk_Button* LineUpButton = nullptr;
  Tgk_Button* LineDownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  // The item-link hover.
  uint8_t LinkHovered = 0;
  uint8_t ShowPending = 0;
  uint8_t Tracking = 0;
  uint8_t NameMenuOpen = 0;
  int32_t HoverRow = -1;
  int32_t HoverLink = -1;
  int32_t HoverLinkX = 0;
  int32_t HoverLinkY = 0;
  // The name menu (registered with the window manager while the log
  // exists), the row it was opened on and that row's sender.
  TMir_NotePop* NameMenu = nullptr;
  int32_t MenuRow = -1;
  int32_t MenuSenderId = -1;

  // ---- the name menu's entries (for the sender of MenuRow) ----
  // Adds the sender to the refused-listener list and rewrites its file;
  // "已经设定过" for a listed id; a damaged old text list gives "读档不完整"
  // and the entries read so far are kept.
  void AddToRefusedList();
  // Adds the sender (ids above 300 only) to the friend list with the mark
  // "__" and rewrites its file; "已经设定过" for a listed name.
  void AddToFriendList();
  void OpenColourWindow();
  // The spar invitation of the sender, after the map and group checks.
  void InviteToSpar();
  // The row's raw line to the clipboard.
  void CopyLine();
  // A player came online (flag 1) or went offline (other flags): a notice
  // when the player is a friend; ids 100..300 are ignored.
  void NotifyFriendOnline(int32_t id, int32_t flag);
  // The colour window, made at its first opening.
  TMir_SetNoteColor* ColourWindow = nullptr;

  // ---- the skill indicator and the bonus reminders ----
  // One line of the skill indicator: the level and the value (a number, or
  // the percentage of the level's experience as "n%").
  struct SkillLine {
    std::string Level;
    std::string Value;
  };
  // The lines to draw, in order; a later one is drawn over an earlier one:
  // the held tool's skill, the craft a work result changed in the last 10 s
  // (older changes are forgotten here), the running practice.
  std::vector<SkillLine> SkillIndicatorLines(uint32_t now);
  // n% with n = experience x 100 div ((level + 4)^2 x 10).
  static std::string SkillPercent(uint32_t level, int64_t experience);
  // The second skill table's entry that a practice item (63182..63511)
  // trains; 0 for other ids.
  static int32_t PracticeEntryOfItem(uint16_t id);
  // Every 60 s while the quick point removal or a doubled proficiency runs,
  // its reminder notice.
  void BonusReminders(uint32_t now);

  // The longest prefix of at most n bytes that splits no double-byte
  // character; nothing for n <= 0.
  static std::string CutText(std::string_view text, int32_t n);

  int32_t GetCursorMode() override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void DblClick() override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void LoadFromStream(WidgetStream& s) override;
  void SaveToStream(WidgetStream& s) const override;
  WidgetPoint GetClientOrigin() const override;

  // An item link found while parsing: its name ("" when rejected), key and
  // positions in the parsed and the raw text.
  struct ParsedLink {
    std::string Name;
    ItemLinkKey Key;
    size_t ParsedPos = 0;
    size_t RawPos = 0;
    bool Accepted = false;
  };
  struct ParsedText {
    std::string Text;
    std::vector<ParsedLink> Markers;  // every marker replaced or removed, in order
  };
  // Replaces the markers of a text: accepted ones by their names, at most
  // maxLinks; rejected ones and those past maxLinks are removed. A marker
  // with fewer than 5 bytes behind it ends the parsing; with stopOnEmptyName
  // so does an accepted link whose item has no name.
  ParsedText ParseLinks(std::string_view raw, bool checkLinks, size_t maxLinks, bool stopOnEmptyName) const;
  // Where a chat line is cut (raw bytes), 0 when it fits.
  size_t ChatWrapPos(const ParsedText& parsed, size_t rawSize) const;
  size_t PlainWrapPos(std::string_view raw) const;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;

 private:
  void AddRow(const std::string& text, uint8_t kind, int32_t senderId, bool checkLinks);
  void PlaceThumb();
  void ApplyHeight(int32_t height);
  void DrawRows(Surface& target);
  void DrawSkillIndicator(Surface& target);
  void PopupStep();
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  bool resizedAtTop_ = false;
  int32_t backgroundPic_ = -1;
  int32_t trackPic_ = -1;
};

// The colours of a NoticeKind: text and background (0: none).
struct NoticeColours {
  uint16_t Text;
  uint16_t Back;
};
NoticeColours NoticeKindColours(int kind);

// The message log; null outside the game.
extern Tgk_NoteForm* MessageLog;

// A notice of kind 0 on the log's notice line; nothing when the log is gone.
inline void LogNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}
