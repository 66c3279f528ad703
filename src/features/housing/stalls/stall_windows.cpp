/*
 * Builds, fills and drives the five windows of a portable stall for either StallSet. The goods
 * window leads: it opens the price list and the hawking window, and the price list opens the
 * unit-price input, whose result returns through PriceAnswer. Changes leave as byte strings
 * through StallSet::Send, while UpdateRow and UpdatePrice bring the shown rows up to date. List
 * lines and Rows share their indexes, so both must change together. The shared question boxes
 * answer through callbacks, which hold the set and look the window up again.
 */
#include "features/housing/stalls/stall_windows.h"

#include <algorithm>
#include <limits>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "text/char_form_map.h"
#include "ui/b_listbox.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_grid.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/gk_controlform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/dov_faceoffform2.h"

namespace {

// Requests carry numbers low byte first, whatever the machine's own order: 300 (0x012C) becomes 2C
// 01. The initializer list keeps zero bytes, which a C string would end at.
std::string Le16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
// The low half goes first, so 0x00012345 becomes 45 23 01 00.
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

void Text(Surface& target, const std::string& text, int32_t x, int32_t y, uint16_t colour, int32_t width = 100,
          int32_t size = 0, int32_t line = 20) {
  DrawWidgetText(target, {size, x, y, 0, colour, 0, width, line, text, true});
}

// Falls back to a plain box when the picture is unknown or no pictures are loaded, so the window
// can still be seen.
void Background(Surface& target, const Tgk_Form& f, const char* picture) {
  const int32_t id = WidgetPicIndex(picture);
  if (id >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(id, target, f.Left, f.Top, false);
  else
    target.FillRect({f.Left, f.Top, f.Left + f.Width, f.Top + f.Height}, 0x4208);
}

Tgk_Button* MakeButton(Tgk_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

// A maxBytes of 0 leaves the editor's own length limit untouched.
Tgk_Editor* MakeEditor(Tgk_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                       int32_t maxBytes) {
  auto* e = new Tgk_Editor(parent);
  e->SetBounds(x, y, w, h);
  e->PicId = WidgetPicIndex(picture);
  if (maxBytes > 0) e->SetMaxLength(maxBytes);
  return e;
}

// The widget gets the focus after the form is shown, so it replaces any focus that showing the
// form has set.
void FocusModal(Tgk_Form* form, Tgk_GrBasic* focus = nullptr) {
  ShowModalForm(form);
  if (focus != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetFocus(focus);
}

// Null stands for item 0 or an id without a table entry, so callers must test it before they read
// the class or the full value.
const ItemRecord* RecordOf(uint16_t item) {
  const uint16_t index = ItemIdIndex[item];
  return item != 0 && index < ItemTable.size() ? &ItemTable[index] : nullptr;
}

// Applies both to goods put into the stall and to goods asked for as payment.
bool TradeClassForSale(uint8_t c) { return c == 1 || c == 2 || c == 10 || c == 11; }

// Without the shared prompt nothing is asked and the answer function is not called. The answer is
// stored as a callback, so whatever it captures must still be valid when the player replies.
void AskCount(const std::string& prompt, std::function<void(bool, int64_t)> answer) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      prompt, 0,
      [answer](DialogContext, bool ok, int32_t n) {
        // No number, or one beyond 32 bits, answers -1: below every range.
        answer(ok, int64_t{n});
      },
      nullptr);
}

// Creates the window on first use and returns the same one for as long as the slot is filled. Any
// set number other than 1 picks the second class, and both classes must derive from W.
template <class W, class Sub1, class Sub2>
W& EnsureIn(StallSet& set, W*& slot) {
  if (slot == nullptr) {
    slot = set.Number == 1 ? static_cast<W*>(new Sub1()) : static_cast<W*>(new Sub2());
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(slot);
  }
  return *slot;
}

}  // namespace

StallItemWindow& EnsureStallGoods(StallSet& set) {
  return EnsureIn<StallItemWindow, TB_StallInOutItemForm, TK_StallInOutItemForm>(set, set.Goods);
}
StallPriceWindow& EnsureStallPrices(StallSet& set) {
  return EnsureIn<StallPriceWindow, TB_SetItemPriceForm, TK_SetItemPriceForm>(set, set.Prices);
}
StallUnitPriceWindow& EnsureStallUnitPrice(StallSet& set) {
  return EnsureIn<StallUnitPriceWindow, TB_InputPriceForm, TK_InputPriceForm>(set, set.UnitPrice);
}
StallBuyWindow& EnsureStallBuy(StallSet& set) {
  return EnsureIn<StallBuyWindow, TB_StallTradeForm, TK_StallTradeForm>(set, set.BuyWindow);
}
StallHawkWindow& EnsureStallHawk(StallSet& set) {
  return EnsureIn<StallHawkWindow, TB_SetHawkString, TK_SetHawkString>(set, set.Hawk);
}

void OpenStallGoods(StallSet& set) { EnsureStallGoods(set).Open(); }

// Unlike action 3 of the goods window, this does not test whether a stall stands, and it closes
// all the set's windows, not just the goods.
void PackUpFirstStall() {
  FirstStall.Send(FirstStall.PackUp, std::string());
  FirstStall.CloseAll();
}

// ---- the stall item window ----

StallItemWindow::StallItemWindow(StallSet& set) : StallWindow(set) {
  SetBounds(200, 70, 500, 379);
  PicId = WidgetPicIndex("sghost01");
  Enabled = 1;
  static const char* const kLabels[4] = {"设定价格", "设定叫卖对话", "摆设摊位", "收起摊位"};
  // The labels fill two columns from the top down: index 1 stands one LabelSpacing below index 0,
  // index 2 stands 150 pixels to its right. These are screen positions worked out once from Left
  // and Top, so SetBounds has to come first.
  for (int32_t i = 0; i < 4; ++i) {
    Label& l = Labels[static_cast<size_t>(i)];
    l.Text = kLabels[i];
    l.Left = Left + 30 + (i / 2) * 150;
    l.Top = Top + 300 + (i % 2) * set.LabelSpacing;
    l.Width = static_cast<int32_t>(l.Text.size()) * 8;
    l.Height = 20;
  }
  Grid = new TMir_Grid(this);
  Grid->SetBounds(25, 100, 232, 168);
  Grid->SetBackgroundPicture("market03");
  Grid->Build(0, 0, 0, 0);
  Grid->NoDragOut = 1;
  // Refuses goods dragged into the grid. They come back through a take-out request and UpdateRow
  // instead.
  Grid->OnAcceptItem = [](int32_t, int32_t) { return false; };
  // A left click puts in one piece at once, a right click asks for a count. The list below follows
  // the same pattern for taking out.
  Grid->OnCellClick = [this](int32_t item, int32_t key, int32_t extra, int32_t, int32_t cell, const std::string&) {
    PutOneItem(static_cast<uint16_t>(item), static_cast<uint16_t>(key), cell, static_cast<uint8_t>(extra));
  };
  Grid->OnCellRightClick = [this](int32_t item, int32_t key, int32_t, int32_t, int32_t, const std::string&) {
    AskPutInCount(static_cast<uint16_t>(item), static_cast<uint16_t>(key));
  };
  List = new TB_ListBox(this);
  List->SetFrame("clrball4", 0, 0, 181, 201);
  List->SetTrack("cwugon21", 180, 0, 15, 200);
  List->SetUpButton("cwugon22", 180, 0, 15, 15);
  List->SetDownButton("cwugon23", 180, 185, 15, 15);
  List->SetThumb("cwugon24", 180, 15, 13, 13);
  List->MoveTo(270, 80);
  List->HoverHighlight = 1;
  List->OnLineClick = [this](int32_t line) { TakeOneItem(line); };
  List->OnLineRightClick = [this](int32_t line) { AskTakeOutCount(line); };
  List->OnHover = [this](int32_t line) { ShowRowInfo(line, GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(475, 10, 16, 16);
  CloseButton->SetCursorMode(9);
  CloseButton->OnClick = [this] { CloseStallWindow(Set.Goods); };
}

// The rows are rebuilt from OwnRole at each opening, so nothing from an earlier showing remains.
void StallItemWindow::Open() {
  Fill();
  FocusModal(this);
}

// The cap keeps a line number within the 50 places that the code uses in Rows.
int32_t StallItemWindow::LineCount() const { return static_cast<int32_t>(std::min<int64_t>(List->Count, 50)); }

void StallItemWindow::Fill() {
  // Without this reset ShowRowInfo would take the same row number for an unchanged row and keep
  // the old entry's texts.
  HoveredRow = -1;
  List->Clear();
  Rows.fill({});
  if (OwnRole == nullptr) return;
  for (const auto& e : OwnRole->StallEntries)
    if (e && e->ItemId != 0) UpdateRow(*e, true);
}

// Adds, rewrites or removes the row of one entry according to its new count. With giveBack set,
// pieces that left the stall return to the grid: a row of 5 updated to a count of 2 adds three
// single pieces.
void StallItemWindow::UpdateRow(const StallEntry& entry, bool giveBack) {
  int32_t r = RowOf(entry.ItemId, entry.SecondKey);
  if (r < 0) {
    // An unknown entry with count 0 has nothing to show or remove, and a kind beyond the 50th gets
    // no row.
    if (entry.Count == 0 || LineCount() >= 50) return;
    r = List->AddItem(StallRowText(Set, StallItemName(entry.ItemId), entry.Count));
    if (r < 0 || r >= 50) return;
    Rows[static_cast<size_t>(r)] = entry;
  } else {
    StallEntry& row = Rows[static_cast<size_t>(r)];
    // This must run before the row is overwritten or removed, as it needs the old count.
    if (giveBack && entry.Count < row.Count)
      for (int32_t i = entry.Count; i < row.Count; ++i) Grid->AddItemByClass(entry.ItemId, entry.SecondKey, entry.Extra, 0, 1);
    if (entry.Count != 0) {
      List->SetLineText(r, StallRowText(Set, StallItemName(entry.ItemId), entry.Count));
      // The price fields are replaced along with the count, so the caller has to pass a complete
      // entry.
      row = entry;
    } else {
      List->RemoveAt(r);
      // Closes the gap in Rows as RemoveAt does in the list. When row 2 of five goes, rows 3 and 4
      // become 2 and 3; without the move, clicks on later lines would reach the wrong entry.
      std::move(Rows.begin() + r + 1, Rows.end(), Rows.begin() + r);
      Rows.back() = {};
    }
  }
  // After a removal r names the row that moved up, or lies past the end when the last row went,
  // hence the bound test.
  if (r < LineCount() && IsStallEntryPriced(Rows[static_cast<size_t>(r)])) List->SetLineColor(r, 0xF800);
}

// Takes the price from the pending list, so the record must still be there when this is called,
// and it stays there afterwards. A cancelled sale is recorded as zeros, which turns the line back
// to colour 0.
void StallItemWindow::UpdatePrice(uint16_t item, uint16_t key) {
  const int32_t r = RowOf(item, key);
  const StallPriceRecord* p = Set.PriceList.Find(item, key);
  if (r < 0 || p == nullptr) return;
  StallEntry& row = Rows[static_cast<size_t>(r)];
  row.PayItemId = p->PayItemId;
  row.PayItemsPerUnit = p->PayItemsPerUnit;
  row.MoneyPerUnit = p->MoneyPerUnit;
  List->SetLineColor(r, IsStallEntryPriced(row) ? 0xF800 : 0);
}

// Item and SecondKey together identify a row, so the same item with another key has a row of its
// own.
int32_t StallItemWindow::RowOf(uint16_t item, uint16_t key) const {
  for (int32_t i = 0; i < LineCount(); ++i)
    if (Rows[static_cast<size_t>(i)].ItemId == item && Rows[static_cast<size_t>(i)].SecondKey == key) return i;
  return -1;
}

int32_t StallItemWindow::StallCount(uint16_t item, uint16_t key) const {
  const int32_t r = RowOf(item, key);
  return r < 0 ? 0 : Rows[static_cast<size_t>(r)].Count;
}

// The first broken rule supplies the text, and an empty result means the item may go in. Both
// clicks on the grid use this test and then add their own checks of condition and amount.
std::string StallItemWindow::PutInRefusal(uint16_t item, uint16_t key) const {
  if (OwnStallStanding()) return "摆摊时不能做这件事";
  // Returns the text for the caller to show, whereas TimeUp shows the notice itself. A missing
  // control bar counts as expired in both.
  if (Set.Timed && (ControlBar == nullptr || ControlBar->StallPeriodLeft <= 0)) return "摊位期限已到期！";
  // The limit of 50 concerns new kinds only. More pieces of a kind that already has a row are
  // still accepted.
  if (RowOf(item, key) < 0 && OwnRole != nullptr && OwnRole->CountStallItems() >= 50) return "随身摊内的物品种类已达上限";
  if (item == 40943 && OwnRole != nullptr && OwnRole->HasWaistPackItems()) return "请先卸下霹雳腰包上的东西";
  const ItemRecord* r = RecordOf(item);
  // Item 58257 is refused whatever its class. Item 58276 skips the class test, even without a
  // record, but still has to pass the ItemSpecialKind test below.
  if (item == 58257 || (item != 58276 && (r == nullptr || !TradeClassForSale(r->TradeClass()))))
    return "随身摊不能摆这种东西";
  if (ItemSpecialKind(item) == 1) return "随身摊不能摆这种东西";
  return std::string();
}

// Each test runs only while refusal is empty, so the player sees the first reason. The piece
// leaves the grid as soon as the request is sent, while the stall's row waits for UpdateRow.
void StallItemWindow::PutOneItem(uint16_t item, uint16_t key, int32_t cellIndex, uint8_t extra) {
  if (Set.RunningAlone()) return;
  std::string refusal = PutInRefusal(item, key);
  const ItemRecord* r = RecordOf(item);
  if (refusal.empty() && (r == nullptr || extra != r->FullValue())) refusal = "已使用过或已受损的物品不能放入随身摊";
  if (refusal.empty() && StallCount(item, key) >= 1000) refusal = "再也放不下这样物品";
  if (!refusal.empty()) return StallNotice(refusal);
  // Seven bytes: item (2), key (2), extra (1) and count (2).
  Set.Send(Set.PutIn, Le16(item) + Le16(key) + std::string(1, static_cast<char>(extra)) + Le16(1));
  Grid->RemoveItem(item, key, extra, Grid->Page(), cellIndex);
}

void StallItemWindow::AskPutInCount(uint16_t item, uint16_t key) {
  if (Set.RunningAlone()) return;
  const std::string refusal = PutInRefusal(item, key);
  if (!refusal.empty()) return StallNotice(refusal);
  const ItemRecord* r = RecordOf(item);
  const uint8_t extra = r != nullptr ? r->FullValue() : 0;
  // The count is asked for with the item's full value, in line with PutOneItem, which refuses any
  // other extra value.
  int32_t n = OwnRole != nullptr ? OwnRole->CountItemExact(item, key, extra) : 0;
  if (n <= 0) return StallNotice("无完整的物品可放入随身摊");
  const int32_t b = StallCount(item, key);
  if (b >= 1000) return StallNotice("再也放不下这样物品");
  // With 990 pieces in the stall and 25 at hand, the player is offered 1..10.
  n = std::min(n, 1000 - b);
  // Keeps the choice for PutInAnswer, which receives only the number. The cast loses nothing, as n
  // is at most 1000 here.
  Asked = StallEntry{item, key, extra, static_cast<uint16_t>(n), 0, 0, 0};
  AskedMax = n;
  // The callback holds the set, not this window. FirstStall and SecondStall are globals, so the
  // pointer stays good, and an answer that finds the slot empty is dropped.
  StallSet* set = &Set;
  AskCount("请输入要放入「" + StallItemName(item) + "」的数量(1.." + std::to_string(n) + ")", [set](bool ok, int64_t k) {
    if (set->Goods != nullptr) set->Goods->PutInAnswer(ok, k);
  });
}

void StallItemWindow::PutInAnswer(bool ok, int64_t k) {
  // The range test also turns away the -1 that stands for no usable number.
  if (!ok || k < 1 || k > AskedMax) return;
  const auto count = static_cast<uint16_t>(k);
  Set.Send(Set.PutIn, Le16(Asked.ItemId) + Le16(Asked.SecondKey) + std::string(1, static_cast<char>(Asked.Extra)) + Le16(count));
  Grid->RemoveItemsByClass(Asked.ItemId, Asked.SecondKey, Asked.Extra, count);
  // Claims the modal state for this window again now that the prompt is answered.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
}

void StallItemWindow::TakeOneItem(int32_t line) {
  if (Set.RunningAlone()) return;
  if (OwnStallStanding()) return StallNotice("摆摊时不能做这件事");
  // TimeUp has shown its own notice by the time it returns true, so a plain return is enough.
  if (Set.TimeUp() || line < 0 || line >= LineCount() || OwnRole == nullptr) return;
  const StallEntry& row = Rows[static_cast<size_t>(line)];
  // The role's own stall entries decide: a row that has no entry there any more sends nothing.
  if (OwnRole->FindStallItem(row.ItemId, row.SecondKey) < 0) return;
  // Six bytes, without the extra byte that a put-in request carries. The row stays as it is until
  // UpdateRow brings the new count.
  Set.Send(Set.TakeOut, Le16(row.ItemId) + Le16(row.SecondKey) + Le16(1));
}

void StallItemWindow::AskTakeOutCount(int32_t line) {
  if (Set.RunningAlone()) return;
  if (OwnStallStanding()) return StallNotice("摆摊时不能做这件事");
  if (Set.TimeUp() || line < 0 || line >= LineCount()) return;
  // Copies the entry instead of keeping the line number, because rows move up when an entry above
  // them is removed.
  Asked = Rows[static_cast<size_t>(line)];
  AskedMax = Asked.Count;
  StallSet* set = &Set;
  AskCount(std::string("请输入要从随身摊收回") + Set.TakeOutOpen + StallItemName(Asked.ItemId) + Set.TakeOutClose +
               "的数量(1.." + std::to_string(Asked.Count) + ")",
           [set](bool ok, int64_t k) {
             if (set->Goods != nullptr) set->Goods->TakeOutAnswer(ok, k);
           });
}

void StallItemWindow::TakeOutAnswer(bool ok, int64_t k) {
  if (!ok || k < 1 || k > AskedMax) return;
  Set.Send(Set.TakeOut, Le16(Asked.ItemId) + Le16(Asked.SecondKey) + Le16(static_cast<uint32_t>(k)));
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
}

// Repeated hovers over one row return at once, so the popup is set up only when the row changes. A
// row outside the list clears the texts and the popup.
void StallItemWindow::ShowRowInfo(int32_t row, int32_t mouseY) {
  if (row == HoveredRow) return;
  HoveredRow = row;
  PriceLabel.clear();
  PriceText.clear();
  if (row < 0 || row >= LineCount()) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
    return;
  }
  // While the price list or the hawking window is visible, the texts stay empty and the popup is
  // left as it is.
  if ((Set.Prices != nullptr && Set.Prices->Visible) || (Set.Hawk != nullptr && Set.Hawk->Visible)) return;
  const StallEntry& e = Rows[static_cast<size_t>(row)];
  if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(e.ItemId, e.SecondKey, e.Extra, List->Left + Left - 150, mouseY, -1);
  PriceText = StallPriceText(e, " X ", " ");
  if (!PriceText.empty()) PriceLabel = "单价=";
}

bool StallItemWindow::LabelsOnlyPackUp() const { return Set.Stalling(); }

// Numbers 0 to 3 are indexes into Labels and 5 is the money label; other numbers do nothing. Only
// 0 to 2 require time left on a timed set, so packing up and collecting money still work after the
// period ends.
void StallItemWindow::DoAction(int32_t n) {
  if (n <= 2 && Set.TimeUp()) return;
  switch (n) {
    case 0:
      if (OwnStallStanding()) return StallNotice("摆摊时不能做这件事");
      if (OwnRole == nullptr || OwnRole->CountStallItems() == 0) return StallNotice("目前随身摊内无任何物品");
      EnsureStallPrices(Set).Open(this);
      return;
    case 1:
      if (OwnStallStanding()) return StallNotice("摆摊时不能做这件事");
      EnsureStallHawk(Set).Open(this);
      return;
    case 2: {
      // This also covers a stall that already stands and one without priced goods, so no separate
      // tests are needed here.
      const std::string refusal = StallPlaceRefusal(Set);
      if (!refusal.empty()) return StallNotice(refusal);
      if (Set.Number == 1) {
        // The place was tested at the character's present spot, so he is halted before the request
        // goes out.
        if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) MapCharacters->OwnMan->StopHere();
        Set.Send(Set.SetUp, std::string());
      } else {
        // The second set sends no set-up request here; the style chooser takes over from this
        // point.
        OpenStallStyleChooser(1, 1);
      }
      CloseStallWindow(Set.Goods);
      return;
    }
    case 3:
      if (!Set.Stalling()) return StallNotice("还没摆摊子");
      // Clearing the flag here makes RunningAlone false at once, without waiting for a reply.
      if (Set.Timed && ControlBar != nullptr) ControlBar->StallRunning = 0;
      Set.Send(Set.PackUp, std::string());
      CloseStallWindow(Set.Goods);
      return;
    case 5:
      // The null test keeps a second press from opening another money window.
      if (Set.Timed && StallMoneyWindow == nullptr) OpenStallMoneyWindow();
      return;
    default:
      return;
  }
}

void StallItemWindow::Paint(Surface& target) {
  Background(target, *this, "sghost01");
  Text(target, "身上", Left + 105, Top + 30, 0x0015, 100, 2, 24);
  Text(target, "随身摊", Left + 325, Top + 30, 0x0015, 100, 2, 24);
  // This colour has to match the one that UpdateRow and UpdatePrice give to priced lines.
  Text(target, "红字-已设定价格可以贩卖", Left + 270, Top + 60, 0xF800, 300);
  Text(target, "目前已存放" + std::to_string(LineCount()) + "种物品", Left + 325, Top + 340, 0x07E0, 300);
  Text(target, PriceLabel, Left + 280, Top + 290, 0xFFFF);
  Text(target, PriceText, Left + 280, Top + 310, 0xFFFF, 200);
}

// The text labels are painted by hand and are not child widgets. Their highlight is worked out
// from the mouse position at each drawing, and MouseDown repeats the same areas for the press.
void StallItemWindow::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  Surface* target = handler.Target;
  if (target != nullptr) {
    Paint(*target);
    // A label without a text width of its own (textWidth 0) is drawn at
    // its own width: only its active area is w x h.
    const auto label = [&](const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h, int32_t textWidth) {
      const bool over = handler.MouseX >= x && handler.MouseX < x + w && handler.MouseY >= y && handler.MouseY < y + h;
      if (over) target->FillRect({x, y, x + w, y + h}, 0x07E0);
      Text(*target, text, x, y, over ? 0x0841 : 0x001F, textWidth > 0 ? textWidth : MeasureWidgetText(text, 0, 0));
    };
    // MouseDown branches on the same test, so a label that is not drawn cannot be pressed.
    if (LabelsOnlyPackUp()) {
      const Label& l = Labels[3];
      label(l.Text, l.Left, l.Top, l.Width, l.Height, l.Width);
    } else {
      for (int32_t i = 0; i < 3; ++i) {
        const Label& l = Labels[static_cast<size_t>(i)];
        label(l.Text, l.Left, l.Top, l.Width, l.Height, l.Width);
      }
      // These are fixed screen coordinates. MouseDown tests the same area, x from 230 up to but
      // not including 230 + 62 = 292, so both places must change together.
      if (Set.Timed) label("提领金钱", 230, 420, 62, 20, 0);
    }
    if (Set.Timed)
      Text(*target, "摊位内金额:" + std::to_string(ControlBar != nullptr ? ControlBar->StallMoney : 0), 330, 420,
           0xF800, 200);
  }
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

void StallItemWindow::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (LabelsOnlyPackUp()) {
    if (Labels[3].Holds(x, y)) DoAction(3);
    return;
  }
  // Returns straight after the action, since action 2 can close this very window.
  for (int32_t i = 0; i < 3; ++i)
    if (Labels[static_cast<size_t>(i)].Holds(x, y)) return DoAction(i);
  if (Set.Timed && x >= 230 && x < 292 && y >= 420 && y < 440) DoAction(5);
}

// ---- the price-setting window ----

StallPriceWindow::StallPriceWindow(StallSet& set) : StallWindow(set) {
  SetBounds(300, 50, 317, 449);
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(291, 10, 16, 16);
  CloseButton->SetCursorMode(9);
  CloseButton->OnClick = [this] { CloseStallWindow(Set.Prices); };
  List = new TB_ListBox(this);
  List->MoveTo(29, 80);
  List->HoverHighlight = 1;
  List->OnLineClick = [this](int32_t line) { EditPrice(line); };
  List->OnLineRightClick = [this](int32_t line) { AskCancelSale(line); };
  List->OnHover = [this](int32_t line) { ShowRowInfo(line, GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0); };
}

void StallPriceWindow::Open(StallItemWindow* owner) {
  Owner = owner;
  Fill();
  FocusModal(this);
}

// Shows whole names and keeps entries whose count is 0, unlike the goods window, which cuts long
// names and adds no row for an empty entry.
void StallPriceWindow::Fill() {
  HoveredRow = -1;
  List->Clear();
  Rows.fill({});
  if (OwnRole == nullptr) return;
  for (const auto& e : OwnRole->StallEntries) {
    if (!e || e->ItemId == 0) continue;
    const int32_t line = List->AddItem(StallItemName(e->ItemId) + " X " + std::to_string(e->Count));
    // The line number doubles as the index into Rows, so filling stops at the first line without a
    // place there.
    if (line < 0 || line >= 50) break;
    Rows[static_cast<size_t>(line)] = *e;
    if (IsStallEntryPriced(*e)) List->SetLineColor(line, 0xF800);
  }
}

int32_t StallPriceWindow::RowOf(uint16_t item, uint16_t key) const {
  // Unused places hold item 0, so without the item != 0 test a search for item 0 and key 0 would
  // find one of them. The loop covers all 50 places and not just the listed lines.
  for (int32_t i = 0; i < 50; ++i)
    if (Rows[static_cast<size_t>(i)].ItemId == item && Rows[static_cast<size_t>(i)].SecondKey == key && item != 0) return i;
  return -1;
}

// Reads the same pending record as the goods window's UpdatePrice. Neither removes it, so both
// windows can be updated from it in either order.
void StallPriceWindow::UpdatePrice(uint16_t item, uint16_t key) {
  const int32_t r = RowOf(item, key);
  const StallPriceRecord* p = Set.PriceList.Find(item, key);
  if (r < 0 || p == nullptr) return;
  StallEntry& row = Rows[static_cast<size_t>(r)];
  row.PayItemId = p->PayItemId;
  row.PayItemsPerUnit = p->PayItemsPerUnit;
  row.MoneyPerUnit = p->MoneyPerUnit;
  if (r < List->Count) List->SetLineColor(r, IsStallEntryPriced(row) ? 0xF800 : 0);
}

void StallPriceWindow::EditPrice(int32_t row) {
  if (row < 0 || row >= std::min<int64_t>(List->Count, 50)) return;
  const StallEntry& e = Rows[static_cast<size_t>(row)];
  // Only an entry without a price is held to the limit, because changing an existing price adds no
  // kind. At merchant level 25 the limit is 3, so pricing a fourth kind is refused.
  if (Set.LimitsPricedKinds && !IsStallEntryPriced(e) && OwnRole != nullptr &&
      OwnRole->CountPricedStallItems() >= PricedKindLimit(OwnRole->MerchantLevel))
    return StallNotice("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品");
  // The row number passes through the input window and returns to PriceAnswer. The present price
  // fills the editors as a starting point.
  EnsureStallUnitPrice(Set).OpenInput(row, "《请输入" + StallItemName(e.ItemId) + "的单价》", e.MoneyPerUnit,
                                      e.PayItemsPerUnit, StallItemName(e.PayItemId));
}

void StallPriceWindow::AskCancelSale(int32_t row) {
  if (row < 0 || row >= std::min<int64_t>(List->Count, 50) || SharedConfirmBox == nullptr) return;
  const StallEntry& e = Rows[static_cast<size_t>(row)];
  if (!IsStallEntryPriced(e)) return;
  StallSet* set = &Set;
  // The row travels as the tag and comes back with the answer, so CancelSaleAnswer can fetch the
  // entry from Rows again.
  SharedConfirmBox->AskWithTag(row, "确定要取消贩卖" + StallItemName(e.ItemId) + Set.CancelEnd,
                               [set](DialogContext, bool ok, int32_t tag) {
                                 if (set->Prices != nullptr) set->Prices->CancelSaleAnswer(ok, tag);
                               },
                               nullptr);
}

void StallPriceWindow::CancelSaleAnswer(bool ok, int32_t row) {
  if (!ok || row < 0 || row >= 50) return;
  const StallEntry& e = Rows[static_cast<size_t>(row)];
  if (e.ItemId == 0) return;
  // A price of zeros is how a sale is cancelled. The request has 12 bytes: item, key, pay item and
  // pay count with two each, and money with four.
  Set.Send(Set.SetPrice, Le16(e.ItemId) + Le16(e.SecondKey) + Le16(0) + Le16(0) + Le32(0));
  // The zeros are recorded like any other price, so that UpdatePrice can find them and take the
  // red off the line. The row itself is not changed here.
  Set.RecordPrice(e.ItemId, e.SecondKey, 0, 0, 0);
}

void StallPriceWindow::PriceAnswer(int32_t row, uint16_t payItem, uint16_t payCount, uint32_t money) {
  if (row < 0 || row >= 50) return;
  // A count means nothing without a pay item. Clearing it also lets the comparison below recognise
  // an unchanged price.
  if (payItem == 0) payCount = 0;
  const StallEntry& e = Rows[static_cast<size_t>(row)];
  if (e.ItemId == 0) return;
  // An unchanged price sends no request and leaves no pending record behind.
  if (payItem == e.PayItemId && payCount == e.PayItemsPerUnit && money == e.MoneyPerUnit) return;
  Set.Send(Set.SetPrice, Le16(e.ItemId) + Le16(e.SecondKey) + Le16(payItem) + Le16(payCount) + Le32(money));
  Set.RecordPrice(e.ItemId, e.SecondKey, payItem, payCount, money);
}

// Follows the goods window's hover logic, but a row without a price gets a text that says so.
void StallPriceWindow::ShowRowInfo(int32_t row, int32_t mouseY) {
  if (row == HoveredRow) return;
  HoveredRow = row;
  PriceLabel.clear();
  PriceText.clear();
  if (row < 0 || row >= std::min<int64_t>(List->Count, 50)) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
    return;
  }
  if (Set.UnitPrice != nullptr && Set.UnitPrice->Visible) return;
  const StallEntry& e = Rows[static_cast<size_t>(row)];
  if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(e.ItemId, e.SecondKey, e.Extra, List->Left + Left - 150, mouseY, -1);
  PriceText = StallPriceText(e, " X ", " ");
  PriceLabel = PriceText.empty() ? "尚未设定" : "单价=";
}

void StallPriceWindow::Paint(Surface& target) {
  Background(target, *this, "lote04");
  Text(target, "《设定价格》", Left + 85, Top + 20, 0x0015, 200, 2, 24);
  Text(target, "滑鼠左键=设定价格，滑鼠右键=取消贩卖", Left + 20, Top + 60, 0x07E0, 500);
  Text(target, PriceLabel, Left + 30, Top + 400, 0xFFFF);
  Text(target, PriceText, Left + 30, Top + 420, 0xFFFF, 280);
}

// ---- the unit-price input ----

StallUnitPriceWindow::StallUnitPriceWindow(StallSet& set) : StallWindow(set) {
  SetBounds(350, 150, 250, 350);
  Enabled = 1;
  NameEditor = MakeEditor(this, "cwugon26", 40, 85, 198, 32, 20);
  CountEditor = MakeEditor(this, "yes003", 78, 140, 158, 32, 4);
  MoneyEditor = MakeEditor(this, "yes003", 78, 200, 158, 32, 7);
  OkButton = MakeButton(this, "pad020", 30, 250, 74, 30);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton(this, "pad021", 150, 250, 74, 30);
  CancelButton->OnClick = [this] { CloseStallWindow(Set.UnitPrice); };
}

// The caller's row is only stored, to be handed back by Confirm. An empty title leaves the
// previous title and its width in place.
void StallUnitPriceWindow::OpenInput(int32_t row, const std::string& title, uint32_t money, uint16_t count,
                                     const std::string& name) {
  FocusModal(this, NameEditor);
  Row = row;
  if (!title.empty()) {
    Title = title;
    TitleWidth = static_cast<int32_t>(title.size()) * 8;
  }
  // Converts the name for display when simplified characters are in use. Confirm hands the
  // editor's text to FindItemByName as it stands.
  NameEditor->SetText(IsSimplifiedChinese(0) ? MapChineseForm(name, ChineseForm::Simplified) : name);
  CountEditor->SetText(std::to_string(count));
  MoneyEditor->SetText(std::to_string(money));
}

// All checks come before the window closes, so a refused input stays on screen for correction. An
// item needs a count above 0, while money may stand alone: an empty name, count 0 and money 500
// ask for 500 money. Empty or zero fields throughout give a zero price, which cancels the sale.
void StallUnitPriceWindow::Confirm() {
  const std::string name = NameEditor->Text, count = CountEditor->Text, money = MoneyEditor->Text;
  uint16_t p = 0;
  if (!name.empty()) {
    // Index 0 is taken as no match.
    const uint16_t index = FindItemByName(name);
    if (index == 0 || index >= ItemTable.size()) return StallNotice("无此样物品,请输入正确的物品名称");
    if (!TradeClassForSale(ItemTable[index].TradeClass())) return StallNotice("此样物品不能交易");
    if (count.empty()) return StallNotice("请输入物品数量");
    const int64_t c = ReadStallNumber(count);
    if (c <= 0) return StallNotice("请输入大于1的整数");
    p = ItemTable[index].Id();
  }
  const int64_t c = count.empty() ? 0 : ReadStallNumber(count);
  if (c < 0) return StallNotice("请输入大于1的整数");
  // A count of 0 passes without a name, because OpenInput itself writes 0 when there is no pay
  // item.
  if (c > 0 && name.empty()) return StallNotice("请输入物品名称");
  const int64_t m = money.empty() ? 0 : ReadStallNumber(money);
  if (m < 0) return StallNotice("请输入大于1的整数");
  // The editors keep at most 4 and 7 digits; longer text never wraps.
  if (c > 0xFFFF || m > 0xFFFFFFFFLL) return StallNotice("请输入大于1的整数");
  // Row and the set are copied out before the close, so the call to PriceAnswer needs nothing from
  // this window.
  const int32_t row = Row;
  StallSet& set = Set;
  CloseStallWindow(set.UnitPrice);
  if (set.Prices != nullptr)
    set.Prices->PriceAnswer(row, p, static_cast<uint16_t>(c), static_cast<uint32_t>(m));
}

void StallUnitPriceWindow::Paint(Surface& target) {
  Background(target, *this, "ash001");
  Text(target, Title, Left + (Width - TitleWidth) / 2, Top + 20, 0x0841, TitleWidth, 0, 25);
  Text(target, "没有价格=取消贩卖", Left + 58, Top + 40, 0x0841, 200);
  Text(target, "物品名称", Left + 100, Top + 60, 0x0841);
  Text(target, "X", Left + 120, Top + 120, 0x0841);
  Text(target, "数量", Left + 33, Top + 148, 0x0841);
  Text(target, "+", Left + 120, Top + 175, 0x0841);
  Text(target, "金钱", Left + 33, Top + 210, 0x0841);
}

// ---- the buying window ----

StallBuyWindow::StallBuyWindow(StallSet& set) : StallWindow(set) {
  SetBounds(300, 50, 317, 449);
  Enabled = 1;
  // The 0 sets no length limit. Buy lowers a number that is too large.
  QuantityEditor = MakeEditor(this, "yes003", 30, 260, 158, 32, 0);
  BuyButton = MakeButton(this, "Buy002", 60, 380, 56, 30);
  BuyButton->OnClick = [this] { Buy(); };
  CancelButton = MakeButton(this, "Buy003", 200, 380, 56, 30);
  CancelButton->OnClick = [this] { CloseStallWindow(Set.BuyWindow); };
}

// Offers the smaller of what the role can pay for and carry and what the stall has left: if
// MaxBuyable gives 12 and 5 remain, the prompt says 1..5. When nothing can be bought, the editor
// and the buy button are hidden and the prompt gives the reason.
void StallBuyWindow::ShowOffer(const StallEntry& entry) {
  Offer = entry;
  LeftText = "还剩" + std::to_string(entry.Count) + "个";
  PriceText = StallPriceText(entry, " x ", " + ");
  int32_t max = MaxBuyable(entry);
  FocusModal(this);
  if (max > 0) {
    max = std::min<int32_t>(max, entry.Count);
    Prompt = "请问要买几个？(1.." + std::to_string(max) + ")";
    QuantityEditor->SetVisible(true);
    BuyButton->SetVisible(true);
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(QuantityEditor);
  } else {
    Prompt = "没有足够的金钱或物品可购买或负重不足";
    QuantityEditor->SetVisible(false);
    BuyButton->SetVisible(false);
  }
  // Buy clamps to this value, so it has to be set on both paths.
  MaxQuantity = max;
}

void StallBuyWindow::Buy() {
  const int64_t typed = ReadStallNumber(QuantityEditor->Text);
  if (typed <= 0) return StallNotice("请输入大于1的整数");
  if (Offer.PayItemId == 40943 && OwnRole != nullptr && OwnRole->HasWaistPackItems())
    return StallNotice("请先卸下霹雳腰包上的东西");
  // A number above the limit is lowered, not refused: typing 50 with a limit of 5 buys 5.
  const int64_t k = std::min<int64_t>(typed, MaxQuantity);
  if (k <= 0) return;
  const int32_t owner = OwnRole != nullptr ? OwnRole->ViewedStallOwner : 0;
  const uint8_t slot = OwnRole != nullptr ? OwnRole->ViewedStallSlot : 0;
  // The goods are named by the owner and slot of the viewed stall, not by the item, so both role
  // fields must still belong to Offer. The request has seven bytes: owner (4), slot (1) and
  // quantity (2).
  Set.Send(Set.Buy, Le32(static_cast<uint32_t>(owner)) + std::string(1, static_cast<char>(slot)) + Le16(static_cast<uint32_t>(k)));
  CloseStallWindow(Set.BuyWindow);
}

void StallBuyWindow::Paint(Surface& target) {
  Background(target, *this, "lote04");
  const int32_t vendor = WidgetPicIndex("vendor01"), strip = WidgetPicIndex("vendor02");
  if (WidgetPics != nullptr) {
    if (vendor >= 0) WidgetPics->DrawPic(vendor, target, Left + 23, Top + 23, true);
    if (strip >= 0) {
      WidgetPics->DrawPicRect(strip, target, Left + 10, Top + 170, Rect{0, 0, 297, 4}, true);
      WidgetPics->DrawPicRect(strip, target, Left + 10, Top + 220, Rect{0, 0, 297, 4}, true);
    }
    WidgetPics->DrawIcon(target, Left + 30, Top + 30, Offer.ItemId, Offer.SecondKey, true);
  }
  Text(target, LeftText, Left + 165, Top + 75, 0x07E0, static_cast<int32_t>(LeftText.size()) * 12, 2, 24);
  Text(target, "单价 =", Left + 22, Top + 190, 0x07E0);
  Text(target, PriceText, Left + 80, Top + 190, 0x07E0, static_cast<int32_t>(PriceText.size()) * 8, 0, 24);
  Text(target, Prompt, Left + 22, Top + 240, 0x07E0, static_cast<int32_t>(Prompt.size()) * 8);
  if (GameMenuHandler == nullptr) return;
  const int32_t mx = GameMenuHandler->MouseX, my = GameMenuHandler->MouseY;
  // The area is 120 pixels square and starts at the corner where the item icon is drawn.
  const bool inBox = mx >= Left + 30 && mx < Left + 150 && my >= Top + 30 && my < Top + 150;
  // PopupShown remembers the last state, so the popup is set once on entering the icon's area and
  // cleared once on leaving. Clearing it at each drawing would also wipe popups set by others.
  if (!PopupShown && inBox) {
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(Offer.ItemId, Offer.SecondKey, Offer.Extra, Left - 120, Top, -1);
    PopupShown = true;
  } else if (PopupShown && !inBox) {
    GameMenuHandler->SetPopup(nullptr);
    PopupShown = false;
  }
}

// ---- the hawking-text window ----

StallHawkWindow::StallHawkWindow(StallSet& set) : StallWindow(set) {
  SetBounds(100, 50, 522, 397);
  Enabled = 1;
  // The step of 45 pixels has to match the captions in Paint.
  for (int32_t i = 0; i < 5; ++i) {
    Editors[static_cast<size_t>(i)] = MakeEditor(this, "cwugon26", 200, 80 + 45 * i, 198, 32, 20);
    Editors[static_cast<size_t>(i)]->SetTop(30 + 45 * i + 50);
  }
  OkButton = MakeButton(this, "pad020", 140, 310, 74, 30);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton(this, "pad021", 300, 310, 74, 30);
  CancelButton->OnClick = [this] { CloseStallWindow(Set.Hawk); };
}

void StallHawkWindow::Open(StallItemWindow* owner) {
  Owner = owner;
  Fill();
  FocusModal(this, Editors[0]);
}

// Runs at each opening, so text that was typed but not confirmed is replaced by the role's lines.
void StallHawkWindow::Fill() {
  for (size_t i = 0; i < Editors.size(); ++i)
    Editors[i]->SetText(OwnRole != nullptr ? OwnRole->HawkLines[i] : std::string());
}

void StallHawkWindow::Confirm() {
  if (OwnRole == nullptr) return CloseStallWindow(Set.Hawk);
  // A line with markup, a broken character or a forbidden word stops the
  // whole change before anything is sent.
  for (Tgk_Editor* e : Editors)
    if (!HawkLineAcceptable(e->Text)) return StallNotice("请输入正确名称");
  // Counted anew over all the lines, so the increment below stands before the test that skips
  // unchanged ones.
  OwnRole->HawkLineCount = 0;
  for (size_t i = 0; i < Editors.size(); ++i) {
    // The comparison below uses the cut text, so a difference beyond 20 bytes does not cause a
    // request.
    const std::string text = CutGbk(Editors[i]->Text, 20);
    if (!text.empty()) ++OwnRole->HawkLineCount;
    if (text == OwnRole->HawkLines[i]) continue;
    // One byte holds the line number, counted from 1, and the text follows without a length. An
    // emptied line is sent as its number alone, which clears it.
    Set.Send(Set.HawkLine, std::string(1, static_cast<char>(i + 1)) + text);
    // The role's copy changes at once, so the next Fill shows the new line and confirming it again
    // sends nothing.
    OwnRole->HawkLines[i] = text;
  }
  CloseStallWindow(Set.Hawk);
}

void StallHawkWindow::Paint(Surface& target) {
  Background(target, *this, "market01");
  Text(target, "《请输入叫卖对话》", Left + 150, Top + 30, 0x0015, 250, 2, 24);
  static const char* const kCaptions[5] = {"第一句：", "第二句：", "第三句：", "第四句：", "第五句："};
  for (int32_t i = 0; i < 5; ++i) Text(target, kCaptions[i], Left + 120, Top + 90 + 45 * i, 0x0015, 100, 0, 24);
}
