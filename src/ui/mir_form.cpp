/*
 * Drives one reusable list window whose rows live in parallel vectors, with a separate text pop
 * that it owns. ShowList turns the collected rows into positions, and from then on PickBox alone
 * decides where a row is, for drawing, hover and presses alike. Render draws the rows, calls the
 * hover callback and runs the delayed item hover; a press goes through RowAt to the choose
 * callback. Showing locks the layout until CloseList, and callbacks may rebuild the list, which is
 * why they are copied before they are called.
 */
#include "ui/mir_form.h"

#include <algorithm>
#include <cstdio>

#include "res/item_rules.h"
#include "res/item_table.h"
#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/item_info_hook.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TMir_Form* OptionListForm = nullptr;

namespace {

constexpr const char* kTabLabels[4] = {"武器", "防具", "其他", "原料"};
constexpr int32_t kTabLeft = 418;
constexpr int32_t kTabTop = 147;

// A negative back means no background: 0 goes out as the colour and the last flag is set. That
// leaves 0 free as a real background colour.
void ListText(Surface& target, int32_t size, int32_t x, int32_t y, uint16_t colour, int32_t back,
              const std::string& s) {
  if (s.empty()) return;
  DrawWidgetText(target, {size, x, y, 0, colour, back < 0 ? 0 : back, 450, 18, s, back < 0});
}

// Reads at and at + 1 with no check, so the caller must have both bytes. The casts stop a byte of
// 128 or more from being sign-extended into the result.
uint16_t LeU16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

// Left and top edges are inside, right and bottom outside, so boxes that touch never share a
// pixel.
bool InBox(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

// ---- the description pop ----

TValentNotePop::TValentNotePop() {
  Enabled = 1;
  Tgk_GrBasic::SetBounds(0, 0, 254, 300);
  PicId = WidgetPicIndex("add007");
  SetVisible(false);
}

void TValentNotePop::BuildScrollButtons() {
  // The base call comes first because the buttons and the thumb are used right after it. Positions
  // derive from Width and Height, so the bounds must be set by then: at 254 x 300 the up button is
  // at x 238 and the down button at y 283.
  TMir_PopForm::BuildScrollButtons();
  TrackPicture = WidgetPicIndex("cwugon21");
  UpButton->SetBounds(Width - 16, 2, 15, 15);
  UpButton->SetPicture("cwugon22");
  DownButton->SetBounds(Width - 16, Height - 17, 15, 15);
  DownButton->SetPicture("cwugon23");
  Thumb->SetBounds(Width - 15, 20, 13, 13);
  Thumb->PicId = WidgetPicIndex("cwugon24");
  Tag = -1;
}

void TValentNotePop::ShowLines(const std::vector<std::string>& lines, int32_t x, int32_t y) {
  Lines = lines;
  // The thumb goes back to its start, so new text does not inherit the place the last text was
  // scrolled to.
  Thumb->Top = Thumb->TrackStart;
  SetItemCount(static_cast<int32_t>(Lines.size()));
  PopupAt(x, y);
  SetVisible(true);
}

void TValentNotePop::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
    const int32_t x = Left + Width - 16;
    WidgetPics->DrawPicRect(TrackPicture, target, x, Top + 100, Rect{0, 0, 15, std::max(0, Height - 48)}, false);
    WidgetPics->DrawPicRect(TrackPicture, target, x, Top + 15, Rect{0, 0, 15, 191}, false);
  }
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t k = static_cast<size_t>(TopRow + i);
    // An empty line is skipped but keeps its 20 pixel slot, so blank lines work as spacing.
    if (k >= Lines.size() || Lines[k].empty()) continue;
    DrawWidgetText(target, {0, Left + 20, Top + 10 + 20 * i, 0, 31, 0, Width - 20, 15, Lines[k], true});
  }
}

// ---- the list ----

TMir_Form::TMir_Form() {
  Enabled = 1;
  PicId = WidgetPicIndex("cwugon2");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(100, 8, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseList(); };
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(50, 170, 48, 20);
  OkButton->SetPicture("yes001");
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(140, 170, 48, 20);
  CancelButton->SetPicture("yes002");
  // SetBounds leads to ResetLayout, which uses the close button and this bar without a check, so
  // both must exist before anyone sizes the list.
  ScrollBar = TMir_ScrollBar::Create(this);
  // The pop is registered as a form of its own and not as a child, so the destructor has to
  // unregister and delete it.
  TextPop = new TValentNotePop();
  TextPop->BuildScrollButtons();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(TextPop);
  SetVisible(false);
}

TMir_Form::~TMir_Form() {
  // Unregistered before the delete, so the window manager is not left with a pointer to a freed
  // form.
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(TextPop);
  delete TextPop;
}

Tgk_GrBasic* TMir_Form::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Past this test even a plain move wipes texts, rows and callbacks, so bounds have to be set
  // before anything else.
  if (Showing) return this;
  Tgk_GrBasic::SetBounds(left, top, width, height);
  ResetLayout();
  return this;
}

// Whatever is not listed here carries over from the previous builder: PictureKey, the header
// colours and left offsets, the callback contexts, TabData and the fixed slot arrays. A builder
// that relies on one of these must set it itself.
void TMir_Form::ResetLayout() {
  CloseButton->SetBounds(Width - 23, 8, 16, 16);
  ScrollBar->SetBounds(Width - 23, 70, 15, Height - 87);
  ScrollBar->SetUpButtonPicture("cwugon22");
  ScrollBar->SetDownButtonPicture("cwugon23");
  ScrollBar->SetThumbPicture("cwugon24");
  ScrollBar->ScrollToTop();
  BigCaption = false;
  RowColor = 31;
  CaptionColor = 31;
  RowsTop = 0;
  RowLeft = 0;
  Caption.clear();
  Header1.clear();
  Header2.clear();
  CaptionTop = 30;
  Header1Top = 65;
  Header2Top = 65;
  HoverHighlight = true;
  OnChoose = nullptr;
  OnRightChoose = nullptr;
  OnHover = nullptr;
  CloseOnChoose = true;
  CloseOnRightChoose = true;
  HoverRow = -1;
  Context = 0;
  ClearRows();
}

void TMir_Form::AddRow(std::string_view text) { AddRowWithObject(text, nullptr); }

void TMir_Form::AddRowWithObject(std::string_view text, void* object) {
  Rows.emplace_back(text);
  RowObjects.push_back(object);
  // Only a placeholder, the byte count; LayoutRows replaces it with the centred offset. That runs
  // from ShowList alone, so a list that gains rows while shown needs RowLeft, which makes PickBox
  // ignore RowX.
  RowX.push_back(static_cast<int32_t>(text.size()));
}

// The vectors are indexed by the same row number and must be emptied together. Row objects are
// dropped, not deleted; they stay the caller's.
void TMir_Form::ClearRows() {
  Rows.clear();
  RowObjects.clear();
  RowX.clear();
  RowValues.clear();
  RowValues2.clear();
  RowValues3.clear();
  RowNames.clear();
}

// Centres at 8 pixels per byte: a 20-byte row in a 240 wide window starts at 40. Mode 1 overwrites
// RowsTop with 80 and spreads the rows over the height, so height 310 with 5 rows gives a pitch of
// 40. Mode 2 adds 90 to the builder's RowsTop and uses a pitch of 20.
void TMir_Form::LayoutRows() {
  for (size_t i = 0; i < Rows.size() && i < RowX.size(); ++i)
    RowX[i] = (Width - 8 * static_cast<int32_t>(Rows[i].size())) / 2;
  RowsTop = Mode == 1 ? 80 : static_cast<int16_t>(RowsTop + 90);
  CaptionLeft = (Width - (BigCaption ? 12 : 8) * static_cast<int32_t>(Caption.size())) / 2;
  if (Mode == 1) {
    RowPitch = Rows.empty() ? 0 : (Height - 110) / static_cast<int32_t>(Rows.size());
  } else {
    SetPageRows(20);
  }
}

void TMir_Form::ShowList(uint8_t mode) {
  if (Showing) return;
  SetVisible(true);
  Showing = true;
  // Set before LayoutRows, which branches on it. ExtraStyle is cleared here, so a builder must set
  // it after this call.
  Mode = mode;
  ExtraStyle = 0;
  if (mode == 1 || mode == 2) {
    if (!PictureKey.empty()) PicId = WidgetPicIndex(PictureKey);
    LayoutRows();
    // Comes after LayoutRows, which has just worked out how many rows the bar shows.
    if (mode == 2) ScrollBar->SetItemCount(static_cast<int32_t>(Rows.size()));
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->SetFocus(this);
      GameMenuHandler->SetModal(true, this);
    }
    if (mode == 1) ScrollBar->SetAllVisible(false);
  }
  // Both buttons start hidden on every show; a builder that wants them turns them on afterwards.
  OkButton->SetVisible(false);
  CancelButton->SetVisible(false);
}

// Drops the marks and the item hover but leaves rows, values and callbacks in place, because the
// press handlers close the list first and call back after.
void TMir_Form::CloseList() {
  MarkRows = false;
  RowMarks.fill(false);
  Showing = false;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  ItemHover = false;
  SetVisible(false);
}

void TMir_Form::SetPageRows(int32_t pitch) {
  RowPitch = pitch;
  if (Mode != 2 || pitch <= 0) return;
  ScrollBar->LinePitch = static_cast<uint8_t>(std::min(pitch, 255));
  // The room between the two buttons, less 4 pixels, divided by the pitch: an up button at 0 with
  // height 15 and a down button at 219 give 200 / 20 = 10 rows.
  ScrollBar->RowsShown =
      (ScrollBar->DownButton->Top - ScrollBar->UpButton->Top - ScrollBar->UpButton->Height - 4) / pitch;
  // The same count is set again so that the bar takes in the new RowsShown.
  ScrollBar->SetItemCount(ScrollBar->ItemCount);
}

void TMir_Form::SetRowsTop(int16_t offset) {
  // Has to follow ShowList, whose layout sets RowsTop to 80 in this mode; a scrolling list ignores
  // the call.
  if (Mode == 1) RowsTop = offset;
}

namespace {
// A 0 keeps the present value, so these calls cannot move a button to 0 or give it size 0.
void ReplaceButton(Tgk_GrBasic* b, int16_t l, int16_t t, int16_t w, int16_t h) {
  b->SetBounds(l != 0 ? l : b->Left, t != 0 ? t : b->Top, w != 0 ? w : b->Width, h != 0 ? h : b->Height);
}
}  // namespace

void TMir_Form::SetScrollUpButton(int16_t l, int16_t t, int16_t w, int16_t h, std::string_view key) {
  ReplaceButton(ScrollBar->UpButton, l, t, w, h);
  ScrollBar->Relayout();
  if (!key.empty()) ScrollBar->SetUpButtonPicture(key);
}

void TMir_Form::SetScrollDownButton(int16_t l, int16_t t, int16_t w, int16_t h, std::string_view key) {
  ReplaceButton(ScrollBar->DownButton, l, t, w, h);
  ScrollBar->Relayout();
  if (!key.empty()) ScrollBar->SetDownButtonPicture(key);
}

void TMir_Form::SetScrollThumb(int16_t l, int16_t t, int16_t w, int16_t h, std::string_view key) {
  // The box goes to the thumb, but the picture key below goes to the track.
  ReplaceButton(ScrollBar->Thumb, l, t, w, h);
  if (!key.empty()) ScrollBar->SetTrackPicture(key);
}

void TMir_Form::OffsetScrollBar(int16_t dx, int16_t dy) {
  Tgk_Button* up = ScrollBar->UpButton;
  // A shift that would bring the up button to 0 or less is dropped whole, and the rows stay put
  // too.
  if (up->Left + dx <= 0) return;
  up->SetBounds(up->Left + dx, up->Top + dy, up->Width, up->Height);
  Tgk_Button* down = ScrollBar->DownButton;
  // Only dx applies here. A dy moves the up button alone and so changes the distance that
  // SetPageRows divides by the pitch.
  down->SetBounds(down->Left + dx, down->Top, down->Width, down->Height);
  ScrollBar->Relayout();
  RowsTop = static_cast<int16_t>(RowsTop + dy);
}

void TMir_Form::FillTabRows(int32_t tab) {
  const std::string data = TabData;
  ClearRows();
  ScrollBar->Position = 0;
  int32_t n = 0;
  // Each entry is id, bundle, points and stock, 2 + 1 + 2 + 2 bytes with the low byte first: 10 0
  // 5 100 0 44 1 reads as id 10, bundle 5, 100 points, stock 300.
  for (size_t at = 0; at + 7 <= data.size(); at += 7) {
    const uint16_t id = LeU16(data, at);
    const uint8_t bundle = static_cast<uint8_t>(data[at + 2]);
    const uint16_t points = LeU16(data, at + 3);
    const uint16_t stock = LeU16(data, at + 5);
    uint16_t index = 0;
    const ItemRecord& item = GetItemRecord(id, index);
    const uint8_t kind = item.Kind();
    const int32_t itemTab = IsPage1ItemKind(kind)   ? 1
                            : IsPage2ItemKind(kind) ? 2
                            : IsPage3ItemKind(kind) ? 3
                            : IsPage4ItemKind(kind) ? 4
                                                    : 0;
    // Numbering restarts in each tab because only matching items count. A kind on none of the four
    // pages gets 0 and appears in no tab.
    if (itemTab != tab) continue;
    ++n;
    const std::string name = item.Name();
    char head[96], price[32], count[32], stockText[32];
    // Padding counts bytes, as the 8 pixels per byte of the pick boxes do, so the columns line up.
    // A text too long for its buffer is cut.
    std::snprintf(head, sizeof head, "%-20s", (std::to_string(n) + "." + name).c_str());
    std::snprintf(price, sizeof price, "%8s", (std::to_string(points) + "点").c_str());
    std::snprintf(count, sizeof count, "/%u个", static_cast<unsigned>(bundle));
    std::snprintf(stockText, sizeof stockText, bundle <= 1 ? "%13u" : "%12u", static_cast<unsigned>(stock));
    AddRow(std::string(head) + price + count + stockText);
    RowNames.push_back(name);
    // The id is kept per row, so a chosen row leads back to its item although other tabs' entries
    // were skipped.
    RowValues.push_back(id);
    RowValues2.push_back(0);
    RowValues3.push_back(item.FullValue());
  }
  ScrollBar->ScrollToTop();
  ScrollBar->SetItemCount(n);
}

void TMir_Form::StartItemHover(int32_t index) {
  // ItemHoverRow stays set after the item was shown, which stops the same row from starting again
  // until Render clears it once no row is hovered.
  if (index == -1 || index == ItemHoverRow || ItemHoverPending) return;
  ItemHoverRow = index;
  ItemHoverStart = FrameNow;
  ItemHoverPending = true;
}

int32_t TMir_Form::FirstRowOnScreen() const { return Mode == 2 ? ScrollBar->Position : 0; }

int32_t TMir_Form::RowsOnScreen() const {
  const int32_t count = static_cast<int32_t>(Rows.size());
  if (Mode != 2) return count;
  const int32_t first = ScrollBar->Position;
  // With 12 rows, Position 8 and room for 10, this gives 4. A Position past the end gives 0, so no
  // caller indexes beyond Rows.
  return std::clamp(std::min(ScrollBar->RowsShown, count - first), 0, count);
}

Rect TMir_Form::PickBox(int32_t line) const {
  const size_t row = static_cast<size_t>(FirstRowOnScreen() + line);
  // A RowLeft of 0 means not set, and the row's centred offset applies. A row out of range gets
  // zero width, which no point can hit.
  const int32_t dx = RowLeft != 0 ? RowLeft : (row < RowX.size() ? RowX[row] : 0);
  const int32_t x = Left + dx;
  const int32_t y = Top + RowsTop + line * RowPitch;
  const int32_t len = row < Rows.size() ? static_cast<int32_t>(Rows[row].size()) : 0;
  return Rect{x, y, x + 8 * len, y + 16};
}

Rect TMir_Form::TabBox(int32_t n) {
  // Screen coordinates, not offsets from the window, so moving the list does not move the strip.
  // Tab 3 starts at 418 + 120 = 538.
  const int32_t x = kTabLeft + 60 * (n - 1);
  return Rect{x, kTabTop, x + 8 * 4, kTabTop + 16};
}

int32_t TMir_Form::RowAt(int32_t x, int32_t y, bool honourMarks) const {
  const int32_t lines = RowsOnScreen();
  for (int32_t i = 0; i < lines; ++i) {
    if (!InBox(PickBox(i), x, y)) continue;
    const int32_t row = FirstRowOnScreen() + i;
    // A marked row answers -1 like empty space. Marks count only in mode 1 and for the first 10
    // rows.
    if (honourMarks && Mode == 1 && MarkRows && row < kMarkRows && RowMarks[static_cast<size_t>(row)]) return -1;
    return row;
  }
  return -1;
}

void TMir_Form::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  if (Mode == 2) ScrollBar->Paint(target);
  ListText(target, BigCaption ? 2 : 0, Left + CaptionLeft, Top + CaptionTop, CaptionColor, -1, Caption);
  ListText(target, 0, Left + Header1Left, Top + Header1Top, Header1Color, -1, Header1);
  ListText(target, 0, Left + Header2Left, Top + Header2Top, Header2Color, -1, Header2);
}

void TMir_Form::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  hoveredThisFrame_ = -1;
  const int32_t lines = RowsOnScreen();
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t row = FirstRowOnScreen() + i;
    const Rect box = PickBox(i);
    // This refers into Rows while OnHover runs below, so a hover callback must not add or clear
    // rows.
    const std::string& text = Rows[static_cast<size_t>(row)];
    uint16_t colour = RowColor;
    int32_t back = -1;
    if (HoverHighlight && InBox(box, h.MouseX, h.MouseY)) {
      colour = 0x07E0;
      back = 0xF800;
      if (OnHover) {
        // Runs on every frame the mouse rests on the row. HoverRow is set only afterwards, so the
        // callback still sees the previously hovered row there.
        ListCallback hover = OnHover;
        hover(HoverContext, row);
        HoverRow = static_cast<int16_t>(row);
      }
      // Only scrolling lists with centred rows record this; in other lists the block further down
      // cancels a waiting item hover each frame.
      if (Mode == 2 && RowLeft == 0) hoveredThisFrame_ = row;
    } else if (HoverHighlight && Mode == 1 && RowLeft != 0 && ExtraStyle == 1) {
      // Zero-based rows 2 and 3 form one group and 5 to 7 the other, the two zones that the note
      // under the list calls mutually exclusive. A hovered row keeps its hover colours instead.
      if (row == 2 || row == 3) {
        colour = 0xFFFF;
        back = 0xF800;
      } else if (row >= 5 && row <= 7) {
        colour = 0xFFFF;
        back = 0x001F;
      }
    }
    if (h.Target != nullptr) ListText(*h.Target, 0, box.left, box.top, colour, back, text);
  }
  if (h.Target != nullptr && HoverHighlight && Mode == 1 && RowLeft != 0 && ExtraStyle == 1)
    ListText(*h.Target, 0, Left, Top + RowsTop + 11 * RowPitch + 5, 0xFFFF, 0xAAA0,
             "※(红,蓝)两区效用互斥,同区域只能择一");
  if (ExtraStyle == 2 && h.Target != nullptr) {
    for (int32_t n = 1; n <= 4; ++n) {
      const Rect r = TabBox(n);
      const bool selected = SelectedTab == n;
      ListText(*h.Target, 0, r.left, r.top, selected ? 0xFFFF : 0x001F, selected ? 0xF800 : 0x07E0,
               kTabLabels[n - 1]);
    }
  }
  if (ItemHover) {
    if (hoveredThisFrame_ == -1) {
      ItemHoverRow = -1;
      ItemHoverPending = false;
      h.SetPopup(nullptr);
    }
    if (ItemHoverPending && TicksSince(ItemHoverStart) > kItemHoverDelayMs) {
      // Cleared before the hook is called, so one wait shows the item once and not on every later
      // frame.
      ItemHoverPending = false;
      // Rows past the hover slots have no item to show.
      if (ItemHoverRow >= 0 && ItemHoverRow < kHoverRows && ShowItemInfoHook) {
        const RowItemSlot& s = HoverSlots[static_cast<size_t>(ItemHoverRow)];
        ShowItemInfoHook(s.ItemId, s.SlotWord, s.SlotByte, h.MouseX, h.MouseY);
      }
    }
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void TMir_Form::MouseDown(uint8_t, int32_t x, int32_t y) {
  ChosenRow = -1;
  if (ExtraStyle == 2) {
    for (int32_t n = 1; n <= 4; ++n) {
      if (!InBox(TabBox(n), x, y)) continue;
      SelectedTab = static_cast<uint8_t>(n);
      // The press is not used up by the tab: it goes on to the row test below, now against the new
      // tab's rows.
      FillTabRows(n);
      break;
    }
  }
  const int32_t row = RowAt(x, y, true);
  if (row < 0) return;
  // RowAt counts from 0 and callers from 1, so the third row is 3. Without a callback the list
  // stays open with ChosenRow set.
  ChosenRow = row + 1;
  if (!OnChoose) return;
  // Closing first lets the callback build its next list in this same window; while Showing is set,
  // SetBounds and ShowList would do nothing.
  if (CloseOnChoose) CloseList();
  // A callback that calls SetBounds resets OnChoose, which would destroy the function while it is
  // running; the copy outlives that.
  ListCallback choose = OnChoose;
  choose(ChooseContext, ChosenRow);
}

void TMir_Form::RightMouseDown(uint8_t, int32_t x, int32_t y) {
  ChosenRow = -1;
  // Marks are not honoured here, so a row closed to the left button still answers the right one.
  const int32_t row = RowAt(x, y, false);
  if (row < 0) return;
  ChosenRow = row + 1;
  if (!OnRightChoose) return;
  if (CloseOnRightChoose) CloseList();
  ListCallback choose = OnRightChoose;
  choose(RightChooseContext, ChosenRow);
}
