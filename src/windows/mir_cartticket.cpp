/*
 * Drives three windows for carriage and ferry travel, which share a pop list class, a few helpers
 * and the route data in cart_lines. An opener creates the window, registers it with the menu
 * handler and calls its OpenAt or OpenFor, which fills the pops and makes the window modal. A
 * press in a pop stores the row in Selected and then runs the window's OnPick callback, which
 * fills dependent lists, fares or time rows. Confirming builds a payload in cart_lines and sends
 * it through GameSender. Closing clears the window's global pointer and queues the window and its
 * pops for freeing together.
 */
#include "windows/mir_cartticket.h"

#include <algorithm>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/mir_cart_lines.h"
#include "world/gk_scenectrl.h"

TMir_CartTicket* CartTicketWindow = nullptr;
TMir_CartGoal* CartGoalWindow = nullptr;
TMir_CartSchedule* CartScheduleWindow = nullptr;

namespace {

void CartNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void CartSend(const std::string& payload) {
  if (GameSender != nullptr) GameSender->SendEscortCommand(payload);
}

// The position is relative to the parent form, unlike the pops, which are placed in screen
// coordinates.
Tgk_Button* CartButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

void CartText(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t width,
              uint8_t style = 1, int32_t back = 0) {
  DrawWidgetText(target, {0, x, y, style, colour, back, width, 15, text, true});
}

void AddCartPop(TMir_CartListPop* pop) {
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(pop);
}

// Hides a window for good: out of the modal state, freed with its pops
// after the frame.
void QueueCartFree(Tgk_Form* form, std::initializer_list<Tgk_Form*> pops) {
  // The close methods run inside a button's click handler on the window itself, so the window is
  // only hidden here and freed later. Deleting it at once would destroy the object whose handler
  // is still running. Without a menu handler nothing is queued and the forms just stay hidden.
  form->SetVisible(false);
  if (GameMenuHandler == nullptr) return;
  // Modal state is released only when this form holds it, so closing one window does not end the
  // modal state of another.
  if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
  // The pops were registered as forms of their own, so each has to be hidden and queued along with
  // the window.
  for (Tgk_Form* p : pops)
    if (p != nullptr) {
      p->SetVisible(false);
      GameMenuHandler->QueueFree(p);
    }
  GameMenuHandler->QueueFree(form);
}

// Counterpart of QueueCartFree, which gives up the modal state taken here.
void FocusModal(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

}  // namespace

// ---- the list pop ----

TMir_CartListPop::TMir_CartListPop(int32_t left, int32_t top, int32_t width, int32_t height, const char* background,
                                   int32_t rowPitch)
    : RowPitch(rowPitch) {
  SetBounds(left, top, width, height);
  background_ = WidgetPicIndex(background);
  BuildScrollButtons();
  // A pop starts hidden and appears only through Open.
  SetVisible(false);
}

// Replacing the rows also drops the choice. The windows rely on this: after a new route is picked,
// the destination and the kind count as unchosen until they are pressed again.
void TMir_CartListPop::SetRows(std::vector<std::string> rows) {
  Rows = std::move(rows);
  Selected = -1;
  Page = 0;
  SetItemCount(static_cast<int32_t>(Rows.size()));
}

// Takes 10 pixels off the top and 18 off the right edge, then divides by the row pitch. With Top
// 253, pitch 20 and the first shown row 3, y 290 gives slot (290 - 263) / 20 = 1 and so row 4.
int32_t TMir_CartListPop::RowAt(int32_t x, int32_t y) const {
  // The top margin needs its own test because integer division rounds toward zero: 5 pixels above
  // the first row would give -5 / 20 = 0 and count as slot 0.
  if (x < Left || x >= Left + Width - 18 || y < Top + 10) return -1;
  const int32_t slot = (y - Top - 10) / RowPitch;
  // Render computes the same number of shown rows. Keep the two in step, or a press could pick a
  // row that is not drawn. At least one row is assumed even when Capacity is 0.
  const int32_t shown = PageSize > 0 ? PageSize : std::max<int32_t>(Capacity, 1);
  if (slot >= shown) return -1;
  const int32_t row = FirstShown() + slot;
  return row < static_cast<int32_t>(Rows.size()) ? row : -1;
}

void TMir_CartListPop::Open() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetListPop(this);
  else SetVisible(true);
}

void TMir_CartListPop::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    if (WidgetPics != nullptr && background_ >= 0) WidgetPics->DrawPic(background_, *h.Target, Left, Top, true);
    const int32_t hovered = RowAt(h.MouseX, h.MouseY);
    const int32_t shown = PageSize > 0 ? PageSize : std::max<int32_t>(Capacity, 1);
    for (int32_t i = 0; i < shown; ++i) {
      const int32_t row = FirstShown() + i;
      if (row >= static_cast<int32_t>(Rows.size())) break;
      const bool hot = row == hovered;
      CartText(*h.Target, Left + 8, Top + 10 + i * RowPitch, Rows[static_cast<size_t>(row)], hot ? 0x07E0 : 0x001F,
               128, 1, hot ? 0xF800 : 0);
    }
  }
  // The whole box takes the hover, including the margins and the right-hand strip where RowAt
  // returns -1.
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

// A press that hits no row keeps the earlier choice and calls nothing.
void TMir_CartListPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  // Selected must be stored before the callback runs, since UpdatePrice reads the choice from the
  // pops and not from its argument.
  Selected = row;
  if (OnPick) OnPick(row);
}

// ---- ticket office ----

TMir_CartTicket::TMir_CartTicket() {
  SetBounds(35, 80, 738, 351);
  background_ = WidgetPicIndex(IsSimplifiedChinese(0) ? "ctg001s" : "ctg001");
  BuyButton = CartButton(this, 211, 285, 97, 30, "Ctg004");
  BuyButton->OnClick = [this] { BuyClick(); };
  CancelButton = CartButton(this, 425, 285, 97, 30, "Ctg005");
  CancelButton->OnClick = [this] { CloseOffice(); };
  // Pops use screen coordinates, so these depend on the window's own origin: 253 is the window top
  // 80 plus the drop button's 148 and its height 25, which puts the list right under the button.
  // Moving the window means moving the pops too.
  RoutePop = new TMir_CartListPop(109, 253, 129, 151, "Ctg002");
  DestinationPop = new TMir_CartListPop(327, 253, 129, 151, "Ctg002");
  KindPop = new TMir_CartListPop(540, 253, 129, 151, "Ctg002");
  RoutePop->OnPick = [this](int32_t row) { SelectRoute(row); };
  DestinationPop->OnPick = [this](int32_t row) { SelectDestination(row); };
  KindPop->OnPick = [this](int32_t row) { SelectKind(row); };
  for (auto* pop : {RoutePop, DestinationPop, KindPop}) AddCartPop(pop);
  const struct {
    int32_t x;
    TMir_CartListPop* pop;
  } drops[] = {{203, RoutePop}, {421, DestinationPop}, {634, KindPop}};
  for (const auto& d : drops) {
    // The click handler outlives the local table, so it keeps its own copy of the pointer.
    TMir_CartListPop* pop = d.pop;
    CartButton(this, d.x, 148, 25, 25, "Ctg003")->OnClick = [pop] { pop->Open(); };
  }
}

TMir_CartTicket::~TMir_CartTicket() {
  // A closed office is freed later, and a new one may be open by then. The comparison keeps the
  // old window's destructor from clearing the new window's pointer.
  if (CartTicketWindow == this) CartTicketWindow = nullptr;
}

void TMir_CartTicket::OpenAt(int32_t station) {
  Station = station;
  // The order of these lines is the order of the pop's rows, and the row index is what later goes
  // to Destinations, TicketItem and PurchasePayload.
  routeLines_ = cart_lines::RouteLines(station);
  std::vector<std::string> names;
  for (const int32_t line : routeLines_) names.push_back(cart_lines::LineName(line));
  RoutePop->SetRows(std::move(names));
  // Destination and kind stay empty until a route is picked, because both depend on it.
  DestinationPop->SetRows({});
  KindPop->SetRows({});
  Caption = cart_lines::StationName(station);
  // Centres the caption in 167 pixels, counting 8 pixels for each byte of the string: 6 bytes give
  // (167 - 48) / 2 = 59.
  CaptionOffset = (167 - 8 * static_cast<int32_t>(Caption.size())) / 2;
  Fare = 0;
  Source = -1;
  FocusModal(this);
}

void TMir_CartTicket::SelectRoute(int32_t row) {
  // At stations 6 to 9 and 11 to 13 the first two rows are refused with a notice. Station 10 lies
  // between the two ranges and is not refused.
  if ((row == 0 || row == 1) && ((Station >= 6 && Station <= 9) || (Station >= 11 && Station <= 13))) {
    CartNotice("本站无售此路线的票");
    return;
  }
  // The old fare belongs to the former route, and UpdatePrice leaves Fare alone until all three
  // choices are made, so it has to be cleared here.
  Fare = 0;
  Source = cart_lines::IsHarbour(Station) ? Station : row;
  DestinationNames.clear();
  for (const auto& d : cart_lines::Destinations(Station, row)) DestinationNames.push_back(d.Name);
  DestinationPop->SetRows(DestinationNames);
  // A harbour offers only the single ticket. Row 1, which UpdatePrice charges sevenfold, therefore
  // exists only at carriage stations.
  if (cart_lines::IsHarbour(Station))
    KindPop->SetRows({"个人票"});
  else
    KindPop->SetRows({"个人票", "七人团体票"});
}

// The row argument is not needed, as the pop has already stored it. Both picks recompute the fare,
// so destination and kind can be chosen in either order.
void TMir_CartTicket::SelectDestination(int32_t) { UpdatePrice(); }
void TMir_CartTicket::SelectKind(int32_t) { UpdatePrice(); }

void TMir_CartTicket::UpdatePrice() {
  const int32_t route = RoutePop->Selected, dest = DestinationPop->Selected, kind = KindPop->Selected;
  if (route < 0 || dest < 0 || kind < 0) return;
  const uint16_t item = cart_lines::TicketItem(Station, route);
  const int32_t price = item != 0 ? ItemTable[ItemIndexOfId(item)].Price() : 0;
  // The fare grows by one item price per stop travelled, and row 0 is one stop. A price of 50, the
  // third destination (row 2) and the group ticket give 50 * 3 * 7 = 1050. The product is taken in
  // 64 bits and clamped, so it cannot overflow or turn negative.
  const int64_t fare = static_cast<int64_t>(price) * (dest + 1) * (kind == 1 ? 7 : 1);
  Fare = static_cast<int32_t>(std::clamp<int64_t>(fare, 0, INT32_MAX));
}

// Checks route, destination, kind and money in that order and reports only the first that fails.
// The money check is skipped when there is no own role. Fare is never negative after the clamp in
// UpdatePrice, so its unsigned cast keeps the value.
void TMir_CartTicket::BuyClick() {
  const int32_t route = RoutePop->Selected, dest = DestinationPop->Selected, kind = KindPop->Selected;
  if (route < 0) {
    CartNotice("请选择路线");
  } else if (dest < 0) {
    CartNotice("请选择讫站");
  } else if (kind < 0) {
    CartNotice("请选择人数");
  } else if (OwnRole != nullptr && OwnRole->Money < static_cast<uint32_t>(Fare)) {
    CartNotice("钱不够");
  } else {
    // A route the station sells no ticket of sends nothing (never the bare
    // type byte).
    const std::string payload = cart_lines::PurchasePayload(Station, route, dest, kind);
    if (!payload.empty()) CartSend(payload);
  }
  // The office closes after every press of the button, also when only a notice was shown, so the
  // player has to open it again to correct a choice.
  CloseOffice();
}

void TMir_CartTicket::CloseOffice() {
  // Cleared now and not only in the destructor, so that an office requested before the queued free
  // builds a new window instead of finding this one.
  if (CartTicketWindow == this) CartTicketWindow = nullptr;
  QueueCartFree(this, {RoutePop, DestinationPop, KindPop});
}

void TMir_CartTicket::Paint(Surface& target) {
  if (WidgetPics != nullptr && background_ >= 0) WidgetPics->DrawPic(background_, target, Left, Top, true);
  CartText(target, Left + 284 + CaptionOffset, Top + 70, Caption, 0xFFFF, 144);
  // Gives an empty string while nothing is chosen, which lets the texts below be drawn without
  // further checks.
  const auto chosen = [](const TMir_CartListPop* pop) {
    return pop->Selected >= 0 && pop->Selected < static_cast<int32_t>(pop->Rows.size())
               ? pop->Rows[static_cast<size_t>(pop->Selected)]
               : std::string();
  };
  CartText(target, Left + 76, Top + 153, chosen(RoutePop), 0x07FF, 128);
  const std::string dest = chosen(DestinationPop);
  CartText(target, Left + 300, Top + 153, dest, 0xFFFF, 128);
  CartText(target, Left + 511, Top + 153, chosen(KindPop), 0xFFE0, 128);
  CartText(target, Left + 294, Top + 248, Caption + " -> " + dest, 0xFFFF, 300);
  // A fare of 0 means that the choice is incomplete or the item has no price, and no number is
  // drawn.
  if (Fare != 0) CartText(target, Left + 302, Top + 216, std::to_string(Fare), 0xFFFF, 128);
}

// ---- destination choice ----

TMir_CartGoal::TMir_CartGoal() {
  SetBounds(290, 110, 238, 210);
  background_ = WidgetPicIndex("add005");
  frame_ = WidgetPicIndex("yes003");
  OkButton = CartButton(this, 55, 160, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = CartButton(this, 140, 160, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CloseGoal(); };
  // The first term of each sum repeats the window's origin from SetBounds, because the pop is
  // placed on the screen and not inside the window.
  Pop = new TMir_CartListPop(290 + 52, 110 + 130, 129, 151, "Ctg002");
  AddCartPop(Pop);
  CartButton(this, 181, 111, 17, 20, "ivt005")->OnClick = [this] { Pop->Open(); };
}

TMir_CartGoal::~TMir_CartGoal() {
  if (CartGoalWindow == this) CartGoalWindow = nullptr;
}

bool TMir_CartGoal::OpenFor(int32_t vehicleId, int32_t line, int32_t station) {
  // A vehicle reported at a station its line does not stop at has no
  // place on the line to ride from.
  if (!cart_lines::StopsAt(line, station)) return false;
  VehicleId = vehicleId;
  Line = line;
  Station = station;
  // Relies on the StopsAt check above: for a station off the line StopPosition returns the
  // station's own number, which would pass for a real position.
  BoardingPosition = cart_lines::StopPosition(line, station);
  BoardingName = cart_lines::StopName(line, BoardingPosition);
  DestinationNames.clear();
  DestinationPositions.clear();
  const auto count = static_cast<int32_t>(cart_lines::Stops(line).size());
  // Only stops after the boarding position are offered, so row and position differ. Boarding at
  // position 2 of a line with 5 stops lists positions 3, 4 and 5 as rows 0, 1 and 2.
  // DestinationPositions maps the row back and must stay parallel to the names.
  for (int32_t p = BoardingPosition + 1; p <= count; ++p) {
    DestinationNames.push_back(cart_lines::StopName(line, p));
    DestinationPositions.push_back(p);
  }
  Pop->SetRows(DestinationNames);
  FocusModal(this);
  return true;
}

// Looks for a fitting ticket among the carried items and sends the boarding request. The window
// closes in every case, and pressing the button without a choice closes it with no notice.
void TMir_CartGoal::OkClick() {
  const int32_t chosen = Pop->Selected;
  if (chosen >= 0 && chosen < static_cast<int32_t>(DestinationPositions.size())) {
    const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
    const Tgk_Group* group = GroupTable != nullptr ? GroupTable->OwnGroup : nullptr;
    const bool leads = group != nullptr && group->LeaderId == ownId;
    // Only the leader boards for the whole group: 3 entries in Members give 4 persons. A member
    // who does not lead counts as 1 person, though FindTicket is still told that there is a group.
    const int32_t persons = leads ? static_cast<int32_t>(group->Members.size()) + 1 : 1;
    std::vector<cart_lines::CarriedItem> carried;
    if (OwnRole != nullptr) {
      const InventoryPage& page = OwnRole->Pages[2];
      // Both limits are needed: Length is the page's own count, while Capacity keeps the index
      // inside the entry array should Length be larger.
      for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
        if (page.Entries[i].ItemId != 0)
          carried.push_back({page.Entries[i].ItemId, page.Entries[i].SecondKey, page.Entries[i].Extra});
    }
    const auto ticket = cart_lines::FindTicket(carried, Line, BoardingPosition,
                                               DestinationPositions[static_cast<size_t>(chosen)], group != nullptr,
                                               persons);
    if (!ticket) {
      CartNotice("身上无符合的票");
    } else {
      std::vector<int32_t> members;
      // More than one person is possible only for a leader, so group is not null here. The own id
      // is left out because it is passed separately.
      if (persons > 1)
        for (const int32_t id : group->Members)
          if (id != ownId) members.push_back(id);
      CartSend(cart_lines::BoardingPayload(VehicleId, Station, *ticket, ownId, members));
      // While this is nonzero OpenCartGoal returns at once, so the choice does not open again over
      // a request already sent.
      if (CartLines != nullptr) CartLines->BoardingPending = 1;
    }
  }
  CloseGoal();
}

// Also called by OpenCartGoal when OpenFor refuses, so it must cope with a window that was never
// shown.
void TMir_CartGoal::CloseGoal() {
  if (CartGoalWindow == this) CartGoalWindow = nullptr;
  QueueCartFree(this, {Pop});
}

void TMir_CartGoal::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    if (background_ >= 0) WidgetPics->DrawPic(background_, target, Left, Top, true);
    if (frame_ >= 0) {
      // The frame is put together from two pieces of one picture. The second starts at 151 = 45 +
      // 106, exactly where the first ends, so a change to one width has to move the other piece.
      WidgetPics->DrawPicRect(frame_, target, Left + 45, Top + 105, Rect{0, 0, 106, 20}, true);
      WidgetPics->DrawPicRect(frame_, target, Left + 151, Top + 105, Rect{105, 0, 158, 20}, true);
    }
  }
  DrawWidgetText(target, {1, Left + 68, Top + 22, 0, 0x001F, 0, 200, 20, BoardingName, true});
  CartText(target, Left + 72, Top + 50, cart_lines::LineName(Line), 0x0841, 200, 0);
  CartText(target, Left + 45, Top + 73, "请选择欲到达的站名", 0x0841, 200, 0);
  if (Pop->Selected >= 0 && Pop->Selected < static_cast<int32_t>(DestinationNames.size()))
    CartText(target, Left + 60, Top + 114, DestinationNames[static_cast<size_t>(Pop->Selected)], 0xFFFF, 120);
}

// ---- timetable ----

TMir_CartSchedule::TMir_CartSchedule() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  background_ = WidgetPicIndex("add010");
  CloseButton = CartButton(this, 223, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseSchedule(); };
  UpButton = CartButton(this, 230, 140, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = CartButton(this, 230, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(231, kTrackStart, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->TrackStart = kTrackStart;
  // With the height of 350 the track ends at 300, which leaves the thumb 142 pixels of travel from
  // kTrackStart.
  Thumb->TrackEnd = Height - 50;
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Pop = new TMir_CartListPop(290 + 90, 85 + 50, 140, 200, "qel001", 18);
  // Ten rows of 18 pixels and the top margin of 10 take 190 of the pop's 200 pixels.
  Pop->PageSize = 10;
  Pop->OnPick = [this](int32_t entry) { PickEntry(entry); };
  AddCartPop(Pop);
  CartButton(this, 200, 46, 17, 20, "ivt005")->OnClick = [this] { Pop->Open(); };
}

TMir_CartSchedule::~TMir_CartSchedule() {
  if (CartScheduleWindow == this) CartScheduleWindow = nullptr;
}

void TMir_CartSchedule::OpenAt(int32_t station) {
  Station = station;
  std::vector<std::string> entries;
  if (!cart_lines::IsHarbour(station)) {
    for (const int32_t line : {1, 2})
      for (int32_t hour = 1; hour <= 9; ++hour)
        entries.push_back(cart_lines::LineName(line) + "(" + DoubleHourNames[static_cast<size_t>(hour)] + ")");
    entries.push_back(cart_lines::LineName(4));
    entries.push_back(cart_lines::LineName(3));
  } else {
    // Set here because the ferry branch of ShowRun does not touch OwnPosition, so the same value
    // serves both ferry lines.
    OwnPosition = station == cart_lines::kMainHarbour ? 1 : 2;
    ShowRun(5);
    entries = {cart_lines::LineName(5), cart_lines::LineName(6)};
  }
  Pop->SetRows(std::move(entries));
  ResetRows();
  FocusModal(this);
}

void TMir_CartSchedule::PickEntry(int32_t m) {
  if (cart_lines::IsHarbour(Station)) {
    if (m == 0 || m == 1) ShowRun(5 + m);
    return;
  }
  if (m >= 0 && m <= 8) ShowLoopA(1, m + 1);
  else if (m >= 9 && m <= 17) ShowLoopA(2, m - 8);
  else if (m == 18) ShowRun(4);
  else if (m == 19) ShowRun(3);
}

void TMir_CartSchedule::ShowLoopA(int32_t line, int32_t departure) {
  // The remainder keeps the index within the twelve double-hours.
  Title = cart_lines::LineShortName(line) + "(" + DoubleHourNames[static_cast<size_t>(departure % 12)] + ")";
  Note = "(每日的丑时到酉时，每隔一个时辰发一班车)";
  // Rows are numbered from 1, so 0 highlights none when the line does not stop at this station.
  OwnPosition = cart_lines::StopsAt(line, Station) ? cart_lines::StopPosition(line, Station) : 0;
  RowTexts.clear();
  TimeTexts.clear();
  const auto count = static_cast<int32_t>(cart_lines::Stops(line).size());
  for (int32_t n = 1; n <= count; ++n) {
    RowTexts.push_back(std::to_string(n) + "." + cart_lines::StopName(line, n));
    const auto t = cart_lines::CarriageStopTime(line, n, departure);
    // A stop without a time still gets an empty text, because Paint reads RowTexts and TimeTexts
    // with the same index.
    TimeTexts.push_back(t ? cart_lines::StopTimeText(*t) : std::string());
  }
  ResetRows();
  ShownLine = line;
}

void TMir_CartSchedule::ShowRun(int32_t line) {
  // The hour is read once and the texts are stored, so an open timetable does not follow the clock
  // until a run is picked again. Without a scene hour 0 is used.
  const int32_t g = GameScene != nullptr ? GameScene->ClockHour : 0;
  Title = cart_lines::LineName(line);
  RowTexts.clear();
  TimeTexts.clear();
  if (line == 3 || line == 4) {
    // The pop has a single entry for each of these lines, so the departure is worked out from the
    // station and the current hour instead of being picked.
    const int32_t d = cart_lines::SecondLoopDeparture(line, Station, g);
    Note = "(每日的丑时到戌时，每隔一个时辰发一班车)";
    OwnPosition = cart_lines::StopsAt(line, Station) ? cart_lines::StopPosition(line, Station) : 0;
    const auto count = static_cast<int32_t>(cart_lines::Stops(line).size());
    for (int32_t n = 1; n <= count; ++n) {
      RowTexts.push_back(std::to_string(n) + "." + cart_lines::StopName(line, n));
      const auto t = cart_lines::CarriageStopTime(line, n, d);
      TimeTexts.push_back(t ? cart_lines::StopTimeText(*t) : std::string());
    }
  } else if (line == 5 || line == 6) {
    Note = "(每日的丑时到戌时，每隔半个时辰发一艘船)";
    const auto times = cart_lines::FerryTimes(line, Station, g);
    for (int32_t n = 1; n <= 3; ++n) {
      RowTexts.push_back(std::to_string(n) + "." + cart_lines::StopName(line, n));
      // FerryTimes returns two texts for three rows. The test keeps the third row from reading
      // past the array.
      TimeTexts.push_back(n <= 2 ? times[static_cast<size_t>(n - 1)] : std::string());
    }
  }
  ResetRows();
  ShownLine = line;
}

// Has to run after RowTexts is refilled, since the number of visible rows and the thumb position
// both come from its size.
void TMir_CartSchedule::ResetRows() {
  ScrollPos = 0;
  VisibleRows = std::min<int32_t>(static_cast<int32_t>(RowTexts.size()), kVisibleRowsMax);
  PlaceThumb();
}

void TMir_CartSchedule::PlaceThumb() {
  const auto rows = static_cast<int32_t>(RowTexts.size());
  // Maps the scroll position onto the track. With 12 rows there are 5 steps, so ScrollPos 2 gives
  // 158 + 142 * 2 / 5 = 214. With 7 rows or fewer the thumb rests at the start, which also avoids
  // dividing by zero at exactly 7.
  Thumb->Top = rows > kVisibleRowsMax ? kTrackStart + (Thumb->TrackEnd - kTrackStart) * ScrollPos / (rows - kVisibleRowsMax)
                                      : kTrackStart;
}

void TMir_CartSchedule::ScrollUp() {
  if (ScrollPos > 0) --ScrollPos;
  PlaceThumb();
}

void TMir_CartSchedule::ScrollDown() {
  // The last position leaves the final seven rows in view: 5 for 12 rows. For shorter lists the
  // limit is zero or negative and nothing moves.
  if (ScrollPos < static_cast<int32_t>(RowTexts.size()) - kVisibleRowsMax) ++ScrollPos;
  PlaceThumb();
}

// The reverse of PlaceThumb, rounded down: with 12 rows a thumb at 229 gives 5 * 71 / 142 = 2.
// PlaceThumb is not called, so the thumb stays where it was dragged and does not snap to a row.
void TMir_CartSchedule::ThumbMoved() {
  const auto rows = static_cast<int32_t>(RowTexts.size());
  const int32_t span = Thumb->TrackEnd - kTrackStart;
  if (rows > kVisibleRowsMax && span > 0)
    ScrollPos = std::clamp((rows - kVisibleRowsMax) * (Thumb->Top - kTrackStart) / span, 0, rows - kVisibleRowsMax);
}

void TMir_CartSchedule::CloseSchedule() {
  if (CartScheduleWindow == this) CartScheduleWindow = nullptr;
  QueueCartFree(this, {Pop});
}

void TMir_CartSchedule::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    if (background_ >= 0) WidgetPics->DrawPic(background_, target, Left, Top, true);
    const int32_t track = WidgetPicIndex("scr004");
    if (track >= 0) {
      // The track is drawn in two pieces that meet at 205 = 165 + 40. Source rows 40 to 179 are
      // left out to shorten it.
      WidgetPics->DrawPicRect(track, target, Left + 239, Top + 165, Rect{0, 0, 10, 40}, true);
      WidgetPics->DrawPicRect(track, target, Left + 239, Top + 205, Rect{0, 180, 10, 296}, true);
    }
    const int32_t frame = WidgetPicIndex("yes003");
    if (frame >= 0) {
      // Built like the frame in the destination choice, but the second piece starts further into
      // the picture, which makes the box narrower.
      WidgetPics->DrawPicRect(frame, target, Left + 90, Top + 48, Rect{0, 0, 106, 20}, true);
      WidgetPics->DrawPicRect(frame, target, Left + 196, Top + 48, Rect{124, 0, 158, 20}, true);
    }
  }
  const bool harbour = cart_lines::IsHarbour(Station);
  DrawWidgetText(target, {1, Left + 64, Top + 15, 1, 0xFFE0, 0, 200, 20, harbour ? "渡轮时刻表" : "马车时刻表", true});
  CartText(target, Left + 20, Top + 56, "查询路线", 0xFFE0, 80);
  if (!Note.empty()) CartText(target, Left + 15, Top + 85, Note, 0xFFFF, 240);
  // The heading of the time column waits until a run has been shown, as ShownLine is 0 before
  // that.
  if (ShownLine != 0) CartText(target, Left + 145, Top + 130, "到站时间", 0xFFE0, 80);
  CartText(target, Left + 101, Top + 56, Title, 0x07FF, 120);
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const auto row = static_cast<size_t>(ScrollPos + i);
    if (row >= RowTexts.size()) break;
    // The 1-based number of the list row is compared, not the screen row, so the highlight moves
    // with the station's stop when the list scrolls.
    const int32_t colour = ScrollPos + i + 1 == OwnPosition ? 0xF800 : 0x07FF;
    // Plain, as the rows are given (no outline): outlined, a time such as
    // "约 丑时 0 刻" ran 108 pixels from x 135 under the scroll track at 239.
    CartText(target, Left + 15, Top + 160 + 25 * i, RowTexts[row], colour, 120, 0);
    CartText(target, Left + 135, Top + 160 + 25 * i, TimeTexts[row], colour, 120, 0);
  }
}

// ---- openers ----

bool OpenCartService(const std::string& window, int32_t station) {
  if (window == "TMir_CartTicket") {
    // An office that is already open keeps its station and choices. The timetable below is instead
    // refilled for the new station.
    if (CartTicketWindow != nullptr) return true;
    CartTicketWindow = new TMir_CartTicket();
    // Registered before OpenAt, which ends by asking the handler to focus the form and make it
    // modal.
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(CartTicketWindow);
    CartTicketWindow->OpenAt(station);
    return true;
  }
  if (window == "TMir_CartSchedule") {
    if (CartScheduleWindow == nullptr) {
      CartScheduleWindow = new TMir_CartSchedule();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(CartScheduleWindow);
    }
    CartScheduleWindow->OpenAt(station);
    return true;
  }
  return false;
}

void OpenCartGoal(int32_t vehicleId, int32_t line, int32_t station) {
  if (CartLines != nullptr && CartLines->BoardingPending != 0) return;
  if (CartGoalWindow == nullptr) {
    CartGoalWindow = new TMir_CartGoal();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(CartGoalWindow);
  }
  // A window that is already open is refilled for the new vehicle. When the line does not stop at
  // the station, the window is closed again, whether it was just made or already open.
  if (!CartGoalWindow->OpenFor(vehicleId, line, station)) CartGoalWindow->CloseGoal();
}
