/*
 * Runs the chat log and the scrolling notice line that share one window. AddChatLine parses item
 * markers and wraps a line into rows; DrawRows paints the visible ones and finds the link under
 * the mouse, and PopupStep, which Paint calls last, opens or closes the item pop-up for it.
 * FirstRow and the thumb describe one scroll position, which PlaceThumb and ThumbMoved carry from
 * one to the other. Mode and PanelFlag decide what is drawn and whether the window takes the
 * mouse. Notices move on inside DrawNoticeLine, so they advance only while something calls it.
 */
#include "windows/gk_noteform.h"

#include <algorithm>
#include <cstring>

#include "features/events/dov_warkind19form.h"
#include "features/ships/mir_ctrlboat.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_stream.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/mir_notepop.h"
#include "world/gk_scenectrl.h"

Tgk_NoteForm* MessageLog = nullptr;

namespace {

constexpr int32_t kTextX = 20;
constexpr int32_t kNoticeY = 10;
constexpr int32_t kFirstRowY = 32;
constexpr int32_t kTrackStart = 36;
// A link marker in raw text: one zero byte, two 16-bit values with the low byte first, and one
// more byte.
constexpr size_t kMarkerBytes = 6;

bool IsLead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

// One ChatKind's look: text colour (or a channel colour 1..8 when channel is
// set), background, outlined, opaque.
struct KindLook {
  uint16_t text;
  int channel;  // 0: the text colour; 1..8: that channel's colour
  uint16_t back;
  bool outlined;
  bool opaque;
};
constexpr KindLook kKinds[17] = {
    {0x07EB, 0, 0, false, false}, {0, 1, 0, false, false},          {0xFFE0, 0, 0, false, false},
    {0, 2, 0, false, false},      {0, 4, 0, false, false},          {0, 5, 0, false, false},
    {0, 6, 0, false, false},      {0, 3, 0, false, false},          {0xF816, 0, 0, false, false},
    {0, 7, 0, false, false},      {0xFFE0, 0, 0xF800, true, true},  {0x07E0, 0, 0x001F, true, true},
    {0x07FF, 0, 0xF800, true, true}, {0, 7, 0, false, false},       {0xFFE0, 0, 0x001F, true, true},
    {0, 8, 0, false, false},      {0x07E0, 0, 0x001F, false, true},
};

const KindLook& LookOf(uint8_t kind) { return kKinds[kind <= 16 ? kind : 0]; }

// The colour of chat channel 1..8 from the settings (world, whisper, quiet
// talk, sect, organisation, team, friends, auction).
uint16_t ChannelColor(int channel) {
  if (GameSettings == nullptr || channel < 1 || channel > 8) return 0xFFFF;
  return GameSettings->ChatColours[static_cast<size_t>(channel - 1)];
}

// Looked up at every draw, so a channel colour changed in the settings also reaches rows already
// in the log.
uint16_t TextColourOf(uint8_t kind) {
  const KindLook& k = LookOf(kind);
  return k.channel != 0 ? ChannelColor(k.channel) : k.text;
}

bool MessageSwitchOn() { return GameSettings == nullptr || GameSettings->MessageSwitch() != 0; }

bool InBattleScene() { return GameScene != nullptr && GameScene->SceneKind == 2; }

void DrawLine(Surface& target, int32_t size, int32_t x, int32_t y, uint8_t style, uint16_t text, uint16_t back,
              int32_t width, int32_t lineHeight, const std::string& s, bool transparent) {
  if (s.empty()) return;
  DrawWidgetText(target, {size, x, y, style, text, back, width, lineHeight, s, transparent});
}

uint8_t AsciiLower(uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c; }

}  // namespace

// DrawNoticeLine treats a background of 0 as none and draws the text transparent; a kind other
// than 1 to 4 gets the default pair.
NoticeColours NoticeKindColours(int kind) {
  switch (kind) {
    case 1: return {0xFFE0, 0xF800};
    case 2: return {0x0841, 0x07FF};
    // Kinds 3 and 4 would be drawn in the key colour and never seen; the
    // stage's message 71 uses kind 3, so both get colours of their own.
    case 3: return {0x07FF, 0};
    case 4: return {0x07E0, 0};
    default: return {0xFFFF, 0};
  }
}

Tgk_NoteForm::Tgk_NoteForm() {
  // The bounds come first, because the down button, the thumb's track end and the row count below
  // are computed from Height.
  SetBounds(0, 64, 280, InitialHeight);
  SetBorderWidth(8);
  UseBorderSet2();
  FontColor = 31;
  Visible = 1;
  Enabled = 1;
  if (WidgetPics != nullptr) {
    backgroundPic_ = WidgetPics->IndexOfPic("add015");
    trackPic_ = WidgetPics->IndexOfPic("scr004");
  }
  auto button = [this](const char* pic, int32_t top, NotifyEvent click) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(0, top, 12, 12);
    b->SetPicture(pic);
    b->SetVisible(true);
    b->OnClick = std::move(click);
    return b;
  };
  ModeButton = button("scr009", 4, [this] { CycleMode(); });
  ClearButton = button("scr009", -23, [this] { ClearClick(); });
  LineUpButton = button("scr007", 20, [this] { LineUp(); });
  LineDownButton = button("scr008", Height - 32, [this] { LineDown(); });
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(1, kTrackStart, 10, 10);
  Thumb->PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("scr005") : -1;
  Thumb->TrackStart = kTrackStart;
  Thumb->TrackEnd = Height - 46;
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // Each row takes the cell height plus one pixel. With Height 210 and a cell 12 high, 166 / 13
  // gives 12 whole rows.
  VisibleRows = (Height - 44) / (Cell.y + 1);
  NameMenu = new TMir_NotePop();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(NameMenu);
}

Tgk_NoteForm::~Tgk_NoteForm() {
  // The handler must let go of the menu before it is deleted, or it would keep a pointer to freed
  // memory; the other forms below follow the same order.
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(NameMenu);
  delete NameMenu;
  if (ColourWindow != nullptr) {
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(ColourWindow);
    delete ColourWindow;
  }
  // The chooser and the channel stops live no longer than the log they
  // belong to (the game stage's windows).
  for (Tgk_Form* f : {static_cast<Tgk_Form*>(ColourChooser), static_cast<Tgk_Form*>(ChannelHotKeyWindow)}) {
    if (f == nullptr) continue;
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(f);
    delete f;
  }
  ColourChooser = nullptr;
  ChannelHotKeyWindow = nullptr;
}

WidgetPoint Tgk_NoteForm::GetClientOrigin() const { return {Left, Top + BorderWidth}; }

// Cuts to at most n bytes without splitting a double-byte character. For three such characters and
// n = 5 it returns 4 bytes, since the third would end at 6. Callers must therefore expect a result
// shorter than n.
std::string Tgk_NoteForm::CutText(std::string_view text, int32_t n) {
  if (n <= 0) return {};
  size_t i = 0;
  const size_t limit = std::min(text.size(), static_cast<size_t>(n));
  while (i < limit) {
    const size_t step = IsLead(text[i]) ? 2 : 1;
    if (i + step > limit) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

// ---- the notice line ----

void Tgk_NoteForm::ShowNotice(const std::string& text, int kind) {
  // The server feeds this queue: keep the newest entries only.
  while (Notices.size() >= MaxNotices) {
    Notices.pop_front();
    // The scroll offset belongs to the entry just dropped, so the next one starts from 0.
    NoticeScroll = 0;
  }
  int64_t pending = -static_cast<int64_t>(NoticeScroll);
  for (const NoticeEntry& e : Notices) pending += static_cast<int64_t>(e.Text.size()) + e.Lead;
  if (Notices.empty()) {
    NoticeScroll = 0;
    LastStep = FrameNow;
  }
  const int32_t w = LineCells();
  // The lead is the blank run before the text. With 40 cells and 25 pending it is 15, so the text
  // enters at the right edge; with 38 pending it would be 2 and is raised to 6 to keep notices
  // apart. The upper bound fits the byte it is stored in.
  int64_t lead = pending < w ? w - pending : 6;
  lead = std::clamp<int64_t>(lead, 6, 255);
  Notices.push_back({text, static_cast<uint8_t>(kind & 0xFF), static_cast<uint8_t>(lead)});
}

bool Tgk_NoteForm::IsNoticeQueued(std::string_view text) const {
  for (const NoticeEntry& e : Notices) {
    if (e.Text.size() != text.size()) continue;
    bool same = true;
    for (size_t i = 0; i < text.size() && same; ++i)
      same = AsciiLower(static_cast<uint8_t>(e.Text[i])) == AsciiLower(static_cast<uint8_t>(text[i]));
    if (same) return true;
  }
  return false;
}

// Moves the head on by time and then draws. With a null target or the message switch off, the
// scrolling still goes on and only the drawing is left out, so the queue keeps emptying. A zero
// NoticeLineShown stops both.
void Tgk_NoteForm::DrawNoticeLine(Surface* target) {
  if (Notices.empty() || NoticeLineShown == 0) return;
  {
    const NoticeEntry& head = Notices.front();
    const size_t headSize = head.Lead + head.Text.size();
    const size_t p = static_cast<size_t>(NoticeScroll);
    // An entry is removed once the offset reaches headSize, so the index into Text is in range.
    // Over the lead or a single-byte character the line moves one cell; a double-byte character
    // moves it two cells after twice the delay, which keeps the character whole and the speed
    // even.
    const bool single = p < head.Lead || !IsLead(head.Text[p - head.Lead]);
    const uint32_t since = TicksSince(LastStep);
    if (single && since > StepDelay) {
      ++NoticeScroll;
      LastStep = FrameNow;
    } else if (!single && since > 2u * StepDelay) {
      NoticeScroll += 2;
      LastStep = FrameNow;
    }
    if (static_cast<size_t>(NoticeScroll) >= headSize) {
      Notices.pop_front();
      NoticeScroll = 0;
      const size_t n = Notices.size();
      // The longer the queue, the faster it runs: 7 waiting notices give a delay of 50. The delay
      // is chosen here, when a notice leaves.
      StepDelay = n < 5 ? 100 : n < 10 ? 50 : n < 15 ? 20 : n < 21 ? 10 : 0;
    }
  }
  if (target == nullptr || !MessageSwitchOn() || Notices.empty()) return;
  const int32_t w = LineCells();
  const int32_t lineEnd = w * Cell.x;
  const WidgetPoint o{Left + kTextX, Top + kNoticeY};
  int32_t x = 0;
  bool first = true;
  for (const NoticeEntry& e : Notices) {
    std::string shown;
    if (first) {
      const int32_t p = NoticeScroll;
      // Part of the lead is still in view. With Lead 15, offset 5 and 40 cells, the text starts at
      // cell 10 and 30 cells remain for it.
      if (e.Lead > p) {
        x = (e.Lead - p) * Cell.x;
        shown = CutText(e.Text, w + p - e.Lead);
      } else {
        x = 0;
        const size_t from = static_cast<size_t>(p - e.Lead);
        if (from < e.Text.size()) shown = CutText(std::string_view(e.Text).substr(from), w);
      }
      first = false;
    } else {
      x += e.Lead * Cell.x;
      if (x >= lineEnd) break;
      shown = CutText(e.Text, (lineEnd - x) / Cell.x);
    }
    const NoticeColours c = NoticeKindColours(e.Kind);
    DrawLine(*target, FontSize, o.x + x, o.y, 0, c.Text, c.Back, Width, Cell.y, shown, c.Back == 0);
    x += static_cast<int32_t>(shown.size()) * Cell.x;
    if (x >= lineEnd) break;
  }
}

void Tgk_NoteForm::DrawNoticeOverlay(Surface& target) {
  // Paint draws the notices while PanelFlag is set, so this covers only the other case and the
  // line is not drawn twice.
  if (!PanelFlag) DrawNoticeLine(&target);
}

// ---- item links ----

bool Tgk_NoteForm::ReadLinkKeys(std::string& payload) {
  LinkKeyCount = 0;
  if (payload.empty()) return false;
  const size_t count = static_cast<uint8_t>(payload[0]);
  // The count is checked against the table size and the bytes present before any key is read. On
  // failure the payload is left whole and the key count is 0; on success the block is cut off the
  // front, 11 bytes for two keys.
  if (count > MaxLinkKeys || payload.size() < 1 + count * 5) return false;
  for (size_t i = 0; i < count; ++i) {
    const auto* b = reinterpret_cast<const uint8_t*>(payload.data()) + 1 + i * 5;
    LinkKeys[i] = {static_cast<uint16_t>(b[0] | b[1] << 8), static_cast<uint16_t>(b[2] | b[3] << 8), b[4]};
  }
  LinkKeyCount = static_cast<uint8_t>(count);
  payload.erase(0, 1 + count * 5);
  return true;
}

bool Tgk_NoteForm::HasLinkKey(const ItemLinkKey& key) const {
  for (size_t i = 0; i < LinkKeyCount && i < MaxLinkKeys; ++i)
    if (LinkKeys[i] == key) return true;
  return false;
}

// Replaces each marker by the item's name in brackets, or by nothing when it is refused, and
// records where it stood in the raw and in the parsed text. ChatWrapPos needs both positions,
// AddRow the parsed one. A refused marker is still recorded, with an empty name, since it takes up
// raw bytes.
Tgk_NoteForm::ParsedText Tgk_NoteForm::ParseLinks(std::string_view raw, bool checkLinks, size_t maxLinks,
                                                   bool stopOnEmptyName) const {
  ParsedText out;
  size_t accepted = 0;
  size_t i = 0;
  while (i < raw.size()) {
    const size_t zero = raw.find('\0', i);
    // A zero with fewer than 6 bytes from it to the end cannot be a marker; it stays in the text
    // with the rest.
    if (zero == std::string_view::npos || raw.size() - zero < kMarkerBytes) break;
    out.Text.append(raw.substr(i, zero - i));
    const auto* b = reinterpret_cast<const uint8_t*>(raw.data()) + zero + 1;
    ParsedLink link;
    link.Key = {static_cast<uint16_t>(b[0] | b[1] << 8), static_cast<uint16_t>(b[2] | b[3] << 8), b[4]};
    link.ParsedPos = out.Text.size();
    link.RawPos = zero;
    link.Accepted = accepted < maxLinks && (!checkLinks || HasLinkKey(link.Key));
    if (link.Accepted) {
      const std::string item = ItemTable[ItemIndexOfId(link.Key.ItemId)].Name();
      if (item.empty() && stopOnEmptyName) {
        // The rest stays as it is, marker included.
        i = zero;
        break;
      }
      link.Name = "【" + item + "】";
      ++accepted;
    }
    out.Text += link.Name;
    out.Markers.push_back(std::move(link));
    i = zero + kMarkerBytes;
  }
  if (i < raw.size()) out.Text.append(raw.substr(i));
  return out;
}

size_t Tgk_NoteForm::ChatWrapPos(const ParsedText& parsed, size_t rawSize) const {
  const size_t w = static_cast<size_t>(std::max(LineCells(), 1));
  const std::string& t = parsed.Text;
  if (t.size() <= w) return 0;
  // The cut is the start of the character that would end beyond W: W, or
  // W - 1 before a double-byte character that straddles it.
  size_t c = 0;
  while (c < t.size()) {
    const size_t step = IsLead(t[c]) ? 2 : 1;
    if (c + step > w) break;
    c += step;
  }
  // Map the parsed cut to the raw text: a cut inside a link name moves to
  // the link's start, so the name goes whole to the next row.
  size_t raw = c;
  // Example: 20 cells, and a link at parsed and raw position 6 whose name takes 8 bytes. The cut
  // at 20 lies 6 past the name's end at 14, so the raw cut is 6 + 6 + 6 = 18. With 10 cells the
  // cut falls inside the name and becomes 6.
  for (const ParsedLink& m : parsed.Markers) {
    const size_t end = m.ParsedPos + m.Name.size();
    if (c > m.ParsedPos && c < end) return m.RawPos;
    if (c < end || (c == m.ParsedPos && !m.Name.empty())) break;
    raw = m.RawPos + kMarkerBytes + (c - end);
  }
  return std::min(raw, rawSize);
}

size_t Tgk_NoteForm::PlainWrapPos(std::string_view raw) const {
  const int32_t w = LineCells() - 4;
  if (w <= 0 || raw.size() <= static_cast<size_t>(w)) return 0;
  return CutText(raw, w).size();
}

// ---- the chat log ----

void Tgk_NoteForm::AddChatLine(const std::string& text, int kind, int32_t senderId, bool checkLinks) {
  if (text.empty()) return;
  const int32_t before = RowCount();
  const uint8_t k = static_cast<uint8_t>(kind & 0xFF);
  if (k == 9) senderId = -1;
  ParsedText parsed = ParseLinks(text, checkLinks, MaxLineLinks, false);
  if (RawLines.size() >= MaxRawLines) {
    RawLines.pop_front();
    // Rows of the dropped line copy nothing; the others follow their line.
    for (ChatRow& r : Rows) r.RawLine = r.RawLine > 0 ? r.RawLine - 1 : -1;
  }
  // Stored before the rows are made, because AddRow ties each row to the last entry of RawLines.
  RawLines.push_back(CutText(parsed.Text, static_cast<int32_t>(RawLineBytes)));
  // These kinds wrap by parsed width, so a link name is moved whole to the next row; the other
  // kinds are cut by raw bytes.
  const bool chat = k <= 9 || k == 13;
  std::string rest = text;
  bool continuation = false;
  while (!rest.empty()) {
    size_t n = chat ? ChatWrapPos(parsed, rest.size()) : PlainWrapPos(rest);
    // A continuation row that would hold nothing but its four blanks (a link
    // name wider than the row) takes the link whole, so the loop ends.
    if (n != 0 && continuation && n <= 4) {
      n = 0;
      for (const ParsedLink& m : parsed.Markers)
        if (m.RawPos >= 4) {
          n = std::min(m.RawPos + kMarkerBytes, rest.size());
          break;
        }
      if (n >= rest.size()) n = 0;
    }
    if (n == 0) {
      AddRow(rest, k, senderId, checkLinks);
      break;
    }
    AddRow(rest.substr(0, n), k, senderId, checkLinks);
    // The rest is parsed again because the cut and the four blanks shift the marker positions.
    // Only the first row keeps the sender, so a double click on a continuation row does nothing.
    rest = "    " + rest.substr(n);
    parsed = ParseLinks(rest, checkLinks, MaxLineLinks, false);
    senderId = -1;
    continuation = true;
  }
  // Follows the new text only when the end of the log was in view before the rows were added; a
  // reader who has scrolled up is not pulled down.
  if (FirstRow + VisibleRows >= before) {
    ScrollToEnd();
  }
}

void Tgk_NoteForm::AddRow(const std::string& text, uint8_t kind, int32_t senderId, bool checkLinks) {
  if (Rows.size() >= MaxRows) Rows.pop_front();
  ChatRow row;
  ParsedText parsed = ParseLinks(text, checkLinks, MaxRowLinks, true);
  for (const ParsedLink& m : parsed.Markers) {
    if (!m.Accepted) continue;
    row.Links.push_back({m.Name, m.Key, static_cast<int16_t>(static_cast<int32_t>(m.ParsedPos) * Cell.x)});
  }
  row.Text = std::move(parsed.Text);
  row.Kind = kind;
  row.SenderId = senderId;
  row.RawLine = RawLines.empty() ? -1 : static_cast<int32_t>(RawLines.size()) - 1;
  Rows.push_back(std::move(row));
}

std::string Tgk_NoteForm::RowRawLine(size_t row) const {
  if (row >= Rows.size()) return {};
  const int32_t i = Rows[row].RawLine;
  if (i < 0 || static_cast<size_t>(i) >= RawLines.size()) return {};
  return RawLines[static_cast<size_t>(i)];
}

void Tgk_NoteForm::ClearLog() {
  Rows.clear();
  RawLines.clear();
  FirstRow = 0;
  if (Thumb != nullptr) Thumb->Top = Thumb->TrackStart;
  // The hover indices point into Rows, so they must not outlive the cleared rows.
  LinkHovered = 0;
  HoverRow = HoverLink = -1;
}

void Tgk_NoteForm::ClearClick() {
  ClearLog();
  ShowNotice("荧幕对话清除", 0);
}

// ---- modes ----

void Tgk_NoteForm::CycleMode() {
  // Modes run 1, 2, 3 and back to 1. In a battle scene 2 is skipped and PanelFlag keeps its value;
  // elsewhere the panel is on in mode 2 alone.
  Mode = static_cast<uint8_t>(Mode + 1);
  if (Mode >= 4) Mode = 1;
  if (InBattleScene()) {
    if (Mode == 2) Mode = 3;
    return;
  }
  PanelFlag = Mode == 2 ? 1 : 0;
}

// Unlike CycleMode it does not look at the scene, so PanelFlag follows the mode in battle as well.
void Tgk_NoteForm::StepModeByKey() {
  Mode = static_cast<uint8_t>(Mode + 1);
  if (Mode >= 4) Mode = 1;
  PanelFlag = Mode == 2 ? 1 : 0;
}

void Tgk_NoteForm::SetFontSize(int32_t size) {
  if (size < 0 || size > 2) return;
  FontSize = size;
  GetFontCellSize(size, Cell);
  VisibleRows = (Height - 44) / (Cell.y + 1);
}

// ---- scrolling ----

void Tgk_NoteForm::PlaceThumb() {
  if (Thumb == nullptr) return;
  const int32_t start = Thumb->TrackStart, end = Thumb->TrackEnd;
  const int32_t count = RowCount();
  if (count > VisibleRows) {
    // Maps FirstRow to a pixel. With a track from 36 to 164, 30 rows of which 12 fit, and FirstRow
    // 9, the offset is 128 * 9 / 18 = 64 and Top becomes 100. The test above keeps the divisor
    // above 0, and the product is taken in 64 bits so that it cannot overflow.
    Thumb->Top = start + static_cast<int32_t>(static_cast<int64_t>(end - start) * FirstRow / (count - VisibleRows));
  } else {
    Thumb->Top = start;
    FirstRow = 0;
  }
  if (Thumb->Top > end) Thumb->Top = end;
}

void Tgk_NoteForm::LineUp() {
  if (FirstRow >= 1) --FirstRow;
  PlaceThumb();
}

void Tgk_NoteForm::LineDown() {
  if (FirstRow < RowCount() - VisibleRows) ++FirstRow;
  PlaceThumb();
}

void Tgk_NoteForm::ScrollToEnd() {
  FirstRow = std::max(0, RowCount() - VisibleRows);
  PlaceThumb();
}

// The reverse of PlaceThumb: Top 100 on a track from 36 to 164 with 18 rows out of view gives 64 *
// 18 / 128 = 9. The thumb stays where it was dragged and is not snapped to the row.
void Tgk_NoteForm::ThumbMoved() {
  if (Thumb == nullptr) return;
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  if (RowCount() > VisibleRows && span > 0)
    FirstRow = static_cast<int32_t>(static_cast<int64_t>(Thumb->Top - Thumb->TrackStart) *
                                    (RowCount() - VisibleRows) / span);
  else
    FirstRow = 0;
}

// The result is a line of the window counted from 0, not an index into Rows; the click handlers
// add FirstRow to it.
int32_t Tgk_NoteForm::RowAtMouse(int32_t mx, int32_t my) const {
  const int32_t dx = mx - Left - kTextX, dy = my - Top - kFirstRowY;
  const int32_t pitch = Cell.y + 1;
  if (dx >= 0 && dx < LineCells() * Cell.x && dy >= 0 && dy < VisibleRows * pitch) return dy / pitch;
  return -1;
}

// ---- resizing ----

int32_t Tgk_NoteForm::GetCursorMode() {
  if (GameMenuHandler != nullptr) {
    const int32_t y = GameMenuHandler->MouseY;
    if ((y >= Top && y < Top + 10) || (y >= Top + Height - 10 && y < Top + Height)) return ResizeCursor;
  }
  return Tgk_Form::GetCursorMode();
}

// What is placed from the lower edge or counted from Height is updated here together; PlaceThumb
// comes last because it reads the new row count and track end.
void Tgk_NoteForm::ApplyHeight(int32_t height) {
  Height = height;
  VisibleRows = (Height - 44) / (Cell.y + 1);
  if (LineDownButton != nullptr) LineDownButton->Top = Height - 32;
  if (Thumb != nullptr) Thumb->TrackEnd = Height - 46;
  PlaceThumb();
}

void Tgk_NoteForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  (void)x;
  if (y >= Top && y < Top + 10) {
    ResizeEdge = 1;
    Resizing = 1;
  } else if (y >= Top + Height - 10 && y < Top + Height) {
    ResizeEdge = 2;
    Resizing = 1;
  }
}

void Tgk_NoteForm::MouseDrag(uint8_t, int32_t, int32_t a) {
  if (!Resizing) return;
  if (ResizeEdge == 1) {
    if (a <= 73 || a > 342) return;
    // At the top edge Height becomes 442 less the new Top, so Top + Height is 442 after each
    // accepted step and the lower edge holds still.
    Margin = a - 64;
    Top = a;
    resizedAtTop_ = true;
  } else {
    if (a < Top + 100 || a > Top + 358) return;
    // At the lower edge Height becomes the distance from Top plus 10: a point 200 below Top gives
    // a margin of 168 and a height of 210. Positions outside the range are ignored, not clamped.
    Margin = Top + 368 - a;
    resizedAtTop_ = false;
  }
  ApplyHeight(378 - Margin);
}

void Tgk_NoteForm::MouseUp(uint8_t, int32_t, int32_t) {
  Resizing = 0;
  if (GameCursor != nullptr) GameCursor->SetHolding(false);
}

void Tgk_NoteForm::SaveToStream(WidgetStream& s) const { s.WriteI32(Height); }

void Tgk_NoteForm::LoadFromStream(WidgetStream& s) {
  const int32_t h = s.ReadI32();
  // A height from a damaged settings file stays within what a resize gives.
  ApplyHeight(std::clamp(h, 110, InitialHeight));
}

// ---- mouse ----

void Tgk_NoteForm::MouseEnter(int32_t, int32_t) {
  // Arms PopupStep: ShowPending allows one opening of the pop-up, and Tracking allows the check
  // that closes it.
  if (!ShowPending) {
    ShowPending = 1;
    Tracking = 1;
  }
}

void Tgk_NoteForm::MouseLeave(int32_t, int32_t) {
  LinkHovered = 0;
  ShowPending = 0;
  Tracking = 0;
  if (!NameMenuOpen && GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void Tgk_NoteForm::DblClick() {
  if (GameLink != nullptr && GameLink->ContestServerFlag) return;
  const int32_t r = RowAtMouse(mouseX_, mouseY_);
  if (r < 0) return;
  const size_t row = static_cast<size_t>(FirstRow + r);
  if (row >= Rows.size() || Rows[row].SenderId < 1) return;
  const int32_t id = Rows[row].SenderId;
  const bool barShown = ControlBar != nullptr && ControlBar->Visible;
  if (ShipPanel != nullptr && ShipPanel->Visible)
    ShipPanel->SetTalkTarget(id);
  else if (WarKindWindow != nullptr && WarKindWindow->Visible && !barShown)
    WarKindWindow->SetTalkTarget(id);
  else if (barShown)
    ControlBar->SetWhisperTarget(id);
}

void Tgk_NoteForm::RightMouseDown(uint8_t, int32_t x, int32_t y) {
  if (GameLink != nullptr && GameLink->ContestServerFlag) return;
  const int32_t r = RowAtMouse(x, y);
  if (r >= 0 && static_cast<size_t>(FirstRow + r) < Rows.size()) {
    MenuRow = FirstRow + r;
    MenuSenderId = Rows[static_cast<size_t>(MenuRow)].SenderId;
    Tgk_PopForm::PopupAt(NameMenu, x, y - 20);
  }
  NameMenuOpen = 1;
}

bool Tgk_NoteForm::HitTest(int32_t mx, int32_t my) {
  const bool inside = mx >= Left && mx < Left + Width && my >= Top && my < Top + Height;
  // With the panel off the log lets the mouse through, except while a link found by DrawRows is
  // held.
  return inside && (PanelFlag || LinkHovered);
}

// ---- drawing ----

void Tgk_NoteForm::DrawRows(Surface& target) {
  const int32_t pitch = Cell.y + 1;
  const int32_t mouseRow = PanelFlag ? RowAtMouse(mouseX_, mouseY_) : -1;
  const int32_t hoverRowScreen = RowAtMouse(mouseX_, mouseY_);
  const bool messageSwitch = MessageSwitchOn();
  const int32_t last = std::min(RowCount() - FirstRow, VisibleRows);
  int32_t line = 0;
  for (int32_t i = 0; i < last; ++i) {
    const size_t index = static_cast<size_t>(FirstRow + i);
    const ChatRow& row = Rows[index];
    const KindLook& look = LookOf(row.Kind);
    const int32_t x = Left + kTextX, y = Top + kFirstRowY + line * pitch;
    // The skip comes before ++line, so a hidden row leaves no gap: the rows after it move up by
    // one line.
    if (row.Kind == 12 && !messageSwitch) continue;
    const bool system = row.Kind >= 10 && row.Kind <= 12;
    const bool under = line == hoverRowScreen;
    if (system) {
      DrawLine(target, FontSize, x, y, look.outlined ? 1 : 0, TextColourOf(row.Kind), look.back, Width, pitch,
               row.Text, !look.opaque);
    } else if (line == mouseRow) {
      if (Mode != 3) {
        uint16_t text = TextColourOf(row.Kind), back = 0;
        // Kinds 14 and 16 show their own two colours swapped under the mouse; the other kinds get
        // a background of 0, drawn opaque.
        if (row.Kind == 14) text = 0x001F, back = 0xFFE0;
        if (row.Kind == 16) text = 0x001F, back = 0x07E0;
        DrawLine(target, FontSize, x, y, 0, text, back, Width, pitch, row.Text, false);
        for (size_t l = 0; l < row.Links.size(); ++l) {
          const bool hovered = LinkHovered && HoverRow == static_cast<int32_t>(index) &&
                               HoverLink == static_cast<int32_t>(l);
          DrawLine(target, FontSize, x + row.Links[l].X, y, 0, 0xFFE0, hovered ? 0x0015 : 0, Width, pitch,
                   row.Links[l].Name, false);
        }
      }
    } else if (Mode != 3 || PanelFlag) {
      DrawLine(target, FontSize, x, y, look.outlined ? 1 : 0, TextColourOf(row.Kind), look.back, Width, pitch,
               row.Text, !look.opaque);
      for (size_t l = 0; l < row.Links.size(); ++l) {
        const bool hovered = under && LinkHovered && HoverRow == static_cast<int32_t>(index) &&
                             HoverLink == static_cast<int32_t>(l);
        DrawLine(target, FontSize, x + row.Links[l].X, y, 0, 0xFFE0, 0, Width, pitch, row.Links[l].Name,
                 !hovered);
      }
    }
    // The link under the mouse becomes the hovered link.
    if (under && !LinkHovered && (Mode != 3 || PanelFlag || system)) {
      for (size_t l = 0; l < row.Links.size(); ++l) {
        const int32_t lx = x + row.Links[l].X;
        const int32_t lw = static_cast<int32_t>(row.Links[l].Name.size()) * Cell.x;
        if (mouseX_ >= lx && mouseX_ < lx + lw && mouseY_ >= y && mouseY_ < y + Cell.y) {
          LinkHovered = 1;
          HoverRow = static_cast<int32_t>(index);
          HoverLink = static_cast<int32_t>(l);
          // X is kept relative to the row text and Y as a screen position; PopupStep adds the
          // window's offset to X only.
          HoverLinkX = row.Links[l].X;
          HoverLinkY = y;
          break;
        }
      }
    }
    ++line;
  }
}

void Tgk_NoteForm::PopupStep() {
  // Opening clears ShowPending, so the pop-up is filled once per visit to a link. Later frames go
  // on to the check below, which sets ShowPending again when the mouse leaves the link.
  if (LinkHovered && ShowPending) {
    // The indices were stored earlier, and rows may have been dropped or cleared since.
    if (HoverRow >= 0 && static_cast<size_t>(HoverRow) < Rows.size() && HoverLink >= 0 &&
        static_cast<size_t>(HoverLink) < Rows[static_cast<size_t>(HoverRow)].Links.size()) {
      const rItemFocus& l = Rows[static_cast<size_t>(HoverRow)].Links[static_cast<size_t>(HoverLink)];
      if (ItemInfoPopup != nullptr)
        ItemInfoPopup->ShowItemInfo(l.Key.ItemId, l.Key.SlotWord, l.Key.SlotByte,
                                    Width + HoverLinkX + static_cast<int32_t>(l.Name.size()), mouseY_, -1);
    }
    ShowPending = 0;
    NameMenuOpen = 0;
    return;
  }
  if (!Tracking || !LinkHovered) return;
  bool still = false;
  if (HoverRow >= 0 && static_cast<size_t>(HoverRow) < Rows.size() && HoverLink >= 0 &&
      static_cast<size_t>(HoverLink) < Rows[static_cast<size_t>(HoverRow)].Links.size()) {
    const rItemFocus& l = Rows[static_cast<size_t>(HoverRow)].Links[static_cast<size_t>(HoverLink)];
    const int32_t lx = Left + kTextX + HoverLinkX;
    const int32_t lw = static_cast<int32_t>(l.Name.size()) * Cell.x;
    still = mouseX_ >= lx && mouseX_ < lx + lw && mouseY_ >= HoverLinkY && mouseY_ < HoverLinkY + Cell.y;
  }
  if (!still) {
    LinkHovered = 0;
    ShowPending = 1;
    if (!NameMenuOpen && GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
  }
}

void Tgk_NoteForm::Paint(Surface& target) {
  if (PanelFlag && WidgetPics != nullptr && backgroundPic_ >= 0) {
    // The background follows the resized edge: its top and bottom strips
    // stay, the middle is cut.
    if (resizedAtTop_) {
      // The two pieces are 10 and Height - 10 pixels high, so together they fill the window at
      // every height.
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top, Rect{0, 0, Width, 10}, false);
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top + 10,
                              Rect{0, InitialHeight - Height + 10, Width, InitialHeight}, false);
    } else {
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top, Rect{0, 0, Width, InitialHeight - Margin}, false);
      WidgetPics->DrawPicRect(backgroundPic_, target, Left, Top + InitialHeight - Margin,
                              Rect{0, 358, Width, InitialHeight}, false);
    }
  }
  if (WidgetPics != nullptr && trackPic_ >= 0) {
    // The track starts at 44, which is the border of 8 plus the thumb's start of 36. The first
    // piece ends at Height - 36, where the second begins.
    WidgetPics->DrawPicRect(trackPic_, target, Left + 1, Top + 44, Rect{0, 0, 10, Height - 80}, true);
    WidgetPics->DrawPicRect(trackPic_, target, Left + 1, Top + Height - 36, Rect{0, 288, 10, 296}, true);
  }
  if (PanelFlag) DrawNoticeLine(&target);
  if (RowsShown) DrawRows(target);
  DrawSkillIndicator(target);
  PopupStep();
}

void Tgk_NoteForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  // Paint comes before HitTest, because with the panel off the hit depends on the link that
  // DrawRows finds while painting. The mouse position must be stored earlier still, as DrawRows
  // reads it.
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
  if (h.Target != nullptr) DrawLine(*h.Target, 0, Left + 1, Top - 19, 0, 0x528A, 0, 16, 15, "c", true);
  // Called at every Render of a visible log, even when there is no target to draw on.
  BonusReminders(FrameNow);
}
