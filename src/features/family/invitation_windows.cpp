// The invitation cards: sending them by name or to the friend list, the
// server's result list, and a received card.
#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/family/family_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "stage/gk_gameset.h"
#include "text/character_form.h"
#include "text/gbbig5_convert.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

namespace {

// Draws and drives the wedding invitation windows. A sender form takes a typed name, or a name
// picked from its friend popup, and sends it as one length-prefixed entry; a text line on the form
// sends the friend list in the same format. The result list reads the same kind of entries back:
// ShowSent starts a fresh list and AddFailed appends to it, so they must come in that order. A
// received card decodes a fixed-size record into date, hours, name and prizes. Windows close
// themselves through the global holders that own them, and the hover effects rely on Render
// storing the mouse position before Paint runs.
void InvitNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool InvitBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

void InvitBackground(Tgk_Form& f, Surface& target) {
  if (WidgetPics != nullptr && f.PicId >= 0) WidgetPics->DrawPic(f.PicId, target, f.Left, f.Top, false);
}

}  // namespace

// ---- the friend pop ----

TMir_InvitPop::TMir_InvitPop() {
  SetBounds(90, 50, 140, 199);
  PicId = WidgetPicIndex("qel001");
  BuildScrollButtons();
  SetItemCount(GameSettings != nullptr ? static_cast<int32_t>(GameSettings->FriendNames.size()) : 0);
}

// Rows are 20 pixels apart but only 16 high, so a press in the gap hits nothing. With
// window-relative y = 45, row 1 matches (42 to 57); y = 40 gives -1.
int32_t TMir_InvitPop::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < VisibleRows; ++i)
    if (x >= 4 && x < 132 && y >= 22 + 20 * i && y < 38 + 20 * i) return i;
  return -1;
}

void TMir_InvitPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x - Left, y - Top);
  // The visible row is turned into a list index here. A row below the last friend is not filtered
  // out, because PickFriend checks the index itself.
  if (row >= 0 && SendInvitationWindow) SendInvitationWindow->PickFriend(FirstRow + row);
}

void TMir_InvitPop::Paint(Surface& target) {
  InvitBackground(*this, target);
  if (GameSettings == nullptr) return;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t at = static_cast<size_t>(FirstRow + i);
    // The list can be shorter than the visible rows, so drawing stops at its real end.
    if (at >= GameSettings->FriendNames.size()) break;
    DrawWidgetText(target, {0, Left + 5, Top + 22 + 20 * i, 0, 0x001F, 0, 128, 15, GameSettings->FriendNames[at], true});
  }
}

// ---- sending ----

TMir_SendInvitation::TMir_SendInvitation() {
  SetBounds(300, 170, 254, 240);
  PicId = WidgetPicIndex("ash002");
  NameField = new Tgk_Editor(this);
  NameField->SetBounds(48, 114, 136, 20);
  NameField->SetCaretPicture("crt007");
  NameField->SetFontColor(0xFFE0);
  NameField->SetMaxLength(16);
  NameField->SetVisible(true);
  // Enter in the field and the OK button share SendToName, so both paths get the same checks.
  NameField->OnEnter = [this](uint16_t, uint8_t) { SendToName(); };
  auto button = [this](int32_t x, int32_t y, int32_t w, const char* pic) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(x, y, w, 20);
    b->SetPicture(pic);
    b->SetVisible(true);
    return b;
  };
  FriendButton = button(189, 114, 17, "ivt005");
  FriendButton->OnClick = [this] {
    // The popup opens just under the name field, whose lower edge is at 114 + 20 = 134.
    if (FriendPop != nullptr) FriendPop->PopupAt(Left + 50, Top + 134);
  };
  OkButton = button(58, 172, 48, "yes001");
  OkButton->OnClick = [this] { SendToName(); };
  CancelButton = button(145, 172, 48, "yes002");
  CancelButton->OnClick = [this] { Close(); };
  FriendPop = new TMir_InvitPop();
  // The popup is a form of its own in the menu handler, not a child of this window, which is why
  // the destructor has to take it out again.
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FriendPop);
}

TMir_SendInvitation::~TMir_SendInvitation() {
  if (FriendPop == nullptr) return;
  if (GameMenuHandler != nullptr) {
    // The handler must let go of the popup before the delete below, or it would keep a pointer to
    // freed memory.
    GameMenuHandler->Forget(FriendPop);
    GameMenuHandler->RemoveForm(FriendPop);
  }
  delete FriendPop;
}

void TMir_SendInvitation::Open() {
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(NameField);
    GameMenuHandler->SetModal(true, this);
  }
}

int32_t TMir_SendInvitation::CardCount() {
  if (OwnRole == nullptr) return 0;
  int32_t n = 0;
  const InventoryPage& page = OwnRole->Pages[2];
  // Counts matching inventory entries. The loop is capped at Capacity, so a Length larger than the
  // array cannot read past it.
  for (int32_t i = 0; i < std::min(page.Length, InventoryPage::Capacity); ++i)
    if (page.Entries[i].ItemId == InvitationCardItem) ++n;
  return n;
}

void TMir_SendInvitation::SendToName() {
  const std::string text = NameField->Text;
  // A blank name gives a notice and the player's own name is ignored silently; in both cases the
  // window stays open and nothing is sent.
  if (InvitBlank(text)) {
    InvitNotice("姓名不能空白");
    return;
  }
  const std::string own = MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string();
  if (text == own) return;
  if (GameSender != nullptr) {
    std::string data(1, static_cast<char>(4));
    // The request is the byte 4, a length byte, then the name: "Ann" becomes 4, 3, 'A', 'n', 'n'.
    // The length and the text are both cut at 255 so that they agree and the length fits its byte.
    data.push_back(static_cast<char>(std::min<size_t>(text.size(), 255)));
    data += text.substr(0, 255);
    GameSender->SendMarriageCommand(data);
  }
  Close();
}

// Builds length-prefixed entries from the stored friend names. Blank names and names over 16 bytes
// are skipped and do not count towards the limit.
std::string TMir_SendInvitation::FriendNameList(int32_t cards) {
  std::string list;
  if (GameSettings == nullptr) return list;
  int32_t added = 0;
  // After each name the walk stops once more names than cards, or more
  // than 50, are added: so one name more than the cards and at most 51.
  for (const std::string& name : GameSettings->FriendNames) {
    if (!InvitBlank(name) && name.size() <= 16) {
      list.push_back(static_cast<char>(name.size()));
      list += name;
      ++added;
    }
    if (added > cards || added > 50) break;
  }
  return list;
}

void TMir_SendInvitation::SendToFriends() {
  // Uses the same leading byte 4 as SendToName, followed by several entries instead of one.
  if (GameSender != nullptr) GameSender->SendMarriageCommand(std::string(1, static_cast<char>(4)) + FriendNameList(CardCount()));
  Close();
}

void TMir_SendInvitation::PickFriend(int32_t index) {
  if (GameSettings == nullptr || index < 0 || index >= static_cast<int32_t>(GameSettings->FriendNames.size())) return;
  const std::string& name = GameSettings->FriendNames[static_cast<size_t>(index)];
  // Picking only fills the field; nothing goes out until OK or Enter. The name is converted from
  // Big5 when the client runs in simplified Chinese.
  NameField->SetText(IsSimplifiedChinese(0) ? TGBBIG5Convert::Big5ToSimplifiedGB(name) : name);
}

void TMir_SendInvitation::Close() {
  // Closes only if the global holder still owns this very window, so another instance is never
  // closed by mistake.
  if (SendInvitationWindow.get() == this) CloseFamilyWindow(SendInvitationWindow);
}

void TMir_SendInvitation::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t wx = x - Left, wy = y - Top;
  // This rectangle is the "send from friend list" text line. Paint tests the same numbers for its
  // highlight, so change both together.
  if (wx >= 43 && wx < 158 && wy >= 70 && wy < 86) SendToFriends();
}

void TMir_SendInvitation::Paint(Surface& target) {
  InvitBackground(*this, target);
  DrawWidgetText(target, {0, Left + 46, Top + 25, 0, 0x0841, 0, 180, 20, "请输入收喜帖人的名字", true});
  const int32_t mx = mouseX_ - Left, my = mouseY_ - Top;
  const bool hot = mx >= 43 && mx < 158 && my >= 70 && my < 86;
  DrawWidgetText(target, {0, Left + 43, Top + 70, 0, hot ? 0xFFFF : 0x0015, hot ? 0x0015 : 0, 128, 20,
                          "(从好友名单寄出)", !hot});
}

void TMir_SendInvitation::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Paint has no access to the handler, so the mouse position is stored before the drawing call.
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

// ---- the result list ----

TMir_RcvInvit::TMir_RcvInvit() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  PicId = WidgetPicIndex("add010");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  auto arrow = [this](int32_t y, const char* pic) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(230, y, 12, 12);
    b->SetPicture(pic);
    b->SetVisible(true);
    return b;
  };
  arrow(60, "scr007")->OnClick = [this] { ScrollUp(); };
  arrow(350 - 32, "scr008")->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(231, 78, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->SetTrackStart(78);
  Thumb->SetTrackEnd(350 - 50);
  Thumb->SetVisible(true);
  // While dragging, the thumb position sets TopItem; on release the reverse calculation snaps the
  // thumb to the exact place of that row.
  Thumb->OnMove = [this] { ThumbDragged(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

// Splits length-prefixed entries and stops at one that runs past the end, keeping those before it.
// The bytes 2, 'A', 'B', 5, 'C' yield just "AB", since one byte is left where five are announced.
std::vector<std::string> TMir_RcvInvit::ReadNames(const std::string& data) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at < data.size()) {
    // The unsigned cast keeps lengths above 127 from turning negative.
    const size_t n = static_cast<uint8_t>(data[at]);
    if (data.size() - at - 1 < n) break;
    names.push_back(data.substr(at + 1, n));
    at += 1 + n;
  }
  return names;
}

// Must run after each change to Names, because painting and hit testing loop over ShownRows, which
// is at most 12.
void TMir_RcvInvit::UpdateCounts() { ShownRows = std::min(static_cast<int32_t>(Names.size()), 12); }

void TMir_RcvInvit::ShowSent(const std::string& data) {
  Names.clear();
  Results.clear();
  for (const std::string& n : ReadNames(data)) {
    Names.push_back(n);
    // Names and Results grow in pairs; Paint checks an index against Names alone and then uses it
    // for both.
    Results.push_back("成功");
  }
  UpdateCounts();
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_RcvInvit::AddFailed(const std::string& data) {
  for (const std::string& n : ReadNames(data)) {
    Names.push_back(n);
    Results.push_back("失败");
  }
  UpdateCounts();
}

void TMir_RcvInvit::ScrollUp() {
  if (TopItem >= 1) --TopItem;
  PlaceThumb();
}

void TMir_RcvInvit::ScrollDown() {
  // The size is cast to signed before subtracting: with 5 names the limit is -7 and nothing
  // scrolls, where an unsigned result would wrap to a huge number. With 15 names TopItem stops at
  // 3.
  if (TopItem < static_cast<int32_t>(Names.size()) - 12) ++TopItem;
  PlaceThumb();
}

void TMir_RcvInvit::PlaceThumb() {
  if (Thumb == nullptr) return;
  const auto count = static_cast<int32_t>(Names.size());
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  // Maps TopItem onto the track from 78 to 300. With 15 names and TopItem 1 the thumb sits at 78 +
  // 222 * 1 / 3 = 152. Lists of up to 12 names stay at the start, which also avoids dividing by
  // zero.
  Thumb->SetTop(count <= 12 ? Thumb->TrackStart : Thumb->TrackStart + span * TopItem / (count - 12));
}

void TMir_RcvInvit::ThumbDragged() {
  if (Thumb == nullptr) return;
  const auto count = static_cast<int32_t>(Names.size());
  const int32_t span = Thumb->TrackEnd - Thumb->TrackStart;
  // Inverse of PlaceThumb. With 22 names and the thumb at 178, TopItem is 10 * 100 / 222 = 4, and
  // releasing it moves the thumb back to 166.
  if (count > 12 && span > 0)
    TopItem = std::clamp((count - 12) * (Thumb->Top - Thumb->TrackStart) / span, 0, count - 12);
}

void TMir_RcvInvit::Close() {
  if (InvitationWindow.get() == this) CloseFamilyWindow(InvitationWindow);
}

void TMir_RcvInvit::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t wx = x - Left, wy = y - Top;
  // Selected holds the index in the list, not the row on screen, so the mark stays with its name
  // when the list scrolls.
  for (int32_t i = 0; i < ShownRows; ++i)
    if (wx >= 10 && wx < 224 && wy >= 80 + 21 * i && wy < 96 + 21 * i) Selected = TopItem + i;
}

void TMir_RcvInvit::Paint(Surface& target) {
  InvitBackground(*this, target);
  if (const int32_t track = WidgetPicIndex("scr004"); track >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPicRect(track, target, Left + 239, Top + 85, Rect{0, 0, 10, 40}, true);
    WidgetPics->DrawPicRect(track, target, Left + 239, Top + 125, Rect{0, 100, 10, 296}, true);
  }
  DrawWidgetText(target, {2, Left + 22, Top + 15, 0, 0x07FF, 0, 224, 20, "成功收到喜帖名单", true});
  DrawWidgetText(target, {0, Left + 64, Top + 50, 0, 0xFFE0, 0, 64, 20, "姓名", true});
  const int32_t mx = mouseX_ - Left, my = mouseY_ - Top;
  for (int32_t i = 0; i < ShownRows; ++i) {
    const size_t at = static_cast<size_t>(TopItem + i);
    if (at >= Names.size()) break;
    const bool hot = mx >= 10 && mx < 224 && my >= 80 + 21 * i && my < 96 + 21 * i;
    const int32_t colour = hot || static_cast<int32_t>(at) == Selected ? 0xFFE0 : 0xFFFF;
    DrawWidgetText(target, {0, Left + 18, Top + 80 + 21 * i, 0, colour, hot ? 0xF800 : 0, 128, 20, Names[at], !hot});
    DrawWidgetText(target, {0, Left + 170, Top + 80 + 21 * i, 0, colour, hot ? 0xF800 : 0, 48, 20, Results[at], !hot});
  }
}

void TMir_RcvInvit::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

// ---- a received card ----

TMir_ReadInvit::TMir_ReadInvit() {
  SetBounds(150, 110, 504, 261);
  PicId = WidgetPicIndex(IsSimplifiedChinese(0) ? "mag011s" : "mag011");
}

void TMir_ReadInvit::Open(const std::string& record) {
  // The size is checked before the raw bytes are read, so a short record throws instead of being
  // read past its end.
  if (record.size() < WeddingSlotRecord::Size) throw RangeError("invitation card record cut short");
  const WeddingSlotRecord r = WeddingSlotRecord::Read(reinterpret_cast<const uint8_t*>(record.data()));
  const int32_t t = r.Tick < 0 ? 0 : r.Tick;
  // The divisors make 96 ticks a day, 30 days a month and 12 months a year. Tick 40000 gives month
  // 5440 / 2880 + 1 = 2 and day 2560 / 96 + 1 = 27.
  MonthText = std::to_string((t % 34560) / 2880 + 1);
  DayText = std::to_string((t % 2880) / 96 + 1);
  // A day has twelve double hours of 8 ticks, grouped in threes. For tick 40000 the rest is 64, so
  // the double hour is 8 and the group 2, shown as names 6 to 8.
  const int32_t g = ((t % 96) / 8) / 3;
  FirstHour = DoubleHourNames[3 * g];
  LastHour = DoubleHourNames[3 * g + 2];
  Name = r.Name;
  if (!Name.empty())
    for (size_t i = 0; i < 3; ++i) PrizeNames[i] = FamilyItemName(r.Prizes[i].ItemId);
  // Centres the name in 128 pixels at 8 per byte: a 4-byte name starts at 48.
  NameOffset = (128 - 8 * static_cast<int32_t>(Name.size())) >> 1;
  // The card counts as over only when the tick is zero and the name is empty. The raw tick is
  // tested, so a negative one, treated as 0 for the date, still opens the card.
  if (r.Tick != 0 || !Name.empty()) {
    Visible = 1;
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->SetFocus(this);
      GameMenuHandler->SetModal(true, this);
    }
    return;
  }
  InvitNotice("婚礼已经结束");
  Close();
}

void TMir_ReadInvit::Close() {
  if (InvitationReadWindow.get() == this) CloseFamilyWindow(InvitationReadWindow);
}

void TMir_ReadInvit::MouseDown(uint8_t, int32_t, int32_t) { Close(); }

void TMir_ReadInvit::Paint(Surface& target) {
  InvitBackground(*this, target);
  auto text = [&](int32_t x, int32_t width, const std::string& s) {
    DrawWidgetText(target, {0, Left + x, Top + 93, 0, 0xFFFF, 0, width, 20, s, true});
  };
  text(43 + NameOffset, 128, Name);
  text(223, 20, MonthText);
  text(270, 20, DayText);
  text(322, 20, FirstHour);
  text(389, 20, LastHour);
  DrawWidgetText(target, {0, Left + 43, Top + 132, 0, 0xFFFF, 0, 100, 20, "    京  ", true});
  DrawWidgetText(target, {0, Left + 143, Top + 200, 0, 0xFFFF, 0, 300, 20,
                          PrizeNames[0] + "，" + PrizeNames[1] + "，" + PrizeNames[2], true});
}
