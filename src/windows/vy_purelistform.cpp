/*
 * Shows a scrolling, modal list of jailed players with their release times and, in mode 0, lets
 * the player pay to free one. OpenJailList prepares the single shared window without showing it,
 * RequestList asks the server for the prisoners of JailMap, and ShowList turns the Prisoners
 * already stored into row texts and shows the window. A press on a row selects it, and in mode 0 a
 * yes in the shared confirm box leads to the rescue request. The arrow buttons and the thumb both
 * work on ScrollOffset, the index of the entry in slot 0.
 */
#include "windows/vy_purelistform.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "chars/gk_manmanager.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_menuhandler.h"
#include "ui/calendar_directions.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tvy_PureListForm* PureListWindow = nullptr;

namespace {

void PureText(Surface& target, int32_t size, int32_t x, int32_t y, uint16_t colour, int32_t back, int32_t width,
              const std::string& s, bool transparent) {
  if (s.empty()) return;
  DrawWidgetText(target, {size, x, y, 0, colour, back, width, 20, s, transparent});
}

}  // namespace

// The list is separate from the table in JailMapOfFaction, so a change to one does not reach the
// other.
bool IsJailMap(int32_t map) {
  static constexpr std::array<int32_t, 17> kJails = {98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                                                     3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  return std::find(kJails.begin(), kJails.end(), map) != kJails.end();
}

// There are two results without a map: -1 for the factions listed at the end, 0 for a number the
// table does not know. Callers must not take either for a map number.
int32_t Tvy_PureListForm::JailMapOfFaction(uint8_t faction) {
  switch (faction) {
    case 10: return 2446;
    case 11: return 2505;
    case 12: return 4103;
    case 14: return 6203;
    case 15: return 2206;
    case 16: return 4505;
    case 19: return 2106;
    case 20: return 3504;
    case 21: return 10333;
    case 22: return 6121;
    case 23: return 4306;
    case 24: return 3406;
    case 25: return 4385;
    case 26: return 5202;
    case 27: return 6122;
    case 32: return 3102;
    case 33: return 1206;
    case 35: return 3207;
    case 36: return 5102;
    case 13: case 17: case 18: case 28: case 29: case 30: case 31: case 34: case 37:
    case 52: case 53: case 54: case 55:
      return -1;
    default:
      return 0;
  }
}

Tvy_PureListForm::Tvy_PureListForm() {
  SetBounds(290, 85, 260, 300);
  SetBorderWidth(8);
  Enabled = 1;
  Background = WidgetPicIndex("add011");
  TrackPicture = WidgetPicIndex("scr004");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(253, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(260, 60, 12, 12);
  UpButton->SetPicture("scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(260, Height - 32, 12, 12);
  DownButton->SetPicture("scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->SetBounds(261, kTrackStart, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->Enabled = 1;
  Thumb->Orientation = 1;
  Thumb->SetTrackStart(kTrackStart);
  Thumb->SetTrackEnd(kTrackEnd);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
  SetVisible(false);
}

// The window is created on the first call and reused afterwards; later calls only replace the
// title, mode and map.
void OpenJailList(uint8_t mode, int32_t jailMap) {
  if (PureListWindow == nullptr) {
    PureListWindow = new Tvy_PureListForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PureListWindow);
  }
  PureListWindow->Title = "狱中玩家名单";
  PureListWindow->Mode = mode;
  PureListWindow->JailMap = jailMap;
}

void Tvy_PureListForm::RequestList() {
  // The map goes out as its low 16 bits; the largest one in the faction table, 10333, fits
  // unchanged.
  if (GameSender != nullptr) GameSender->SendJailRescue(JailMap & 0xFFFF);
}

void Tvy_PureListForm::ShowList(uint8_t mode) {
  Mode = mode;
  Names.clear();
  ReleaseTimes.clear();
  // Names and ReleaseTimes are filled in the order of Prisoners, so one row index is valid for all
  // three. Sorting or filtering only one of them would send the wrong id.
  for (const PrisonerEntry& p : Prisoners) {
    Names.push_back(p.Name);
    ReleaseTimes.push_back(GameTimeText(p.ReleaseTime, 0));
  }
  ItemCount = static_cast<int32_t>(Names.size());
  PageRows = kPageRows;
  VisibleRows = std::min(ItemCount, kPageRows);
  // A shorter list than the last one: no row past its end may be drawn or
  // stay selected.
  ScrollOffset = std::clamp(ScrollOffset, 0, std::max(0, ItemCount - kPageRows));
  if (Selected >= ItemCount) Selected = -1;
  UpdateThumb();
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void Tvy_PureListForm::ScrollDown() {
  // For a list no longer than a page the limit is zero or negative, so the offset stays at 0.
  if (ScrollOffset < ItemCount - kPageRows) {
    ++ScrollOffset;
    UpdateThumb();
  }
}

void Tvy_PureListForm::ScrollUp() {
  if (ScrollOffset >= 1) {
    --ScrollOffset;
    UpdateThumb();
  }
}

// Turns the thumb's place on the track into an offset, rounding down: with 5 entries more than a
// page, a thumb halfway along gives 5 / 2 = 2. The thumb itself is not moved here; on release
// UpdateThumb snaps it to the spot for that offset.
void Tvy_PureListForm::ThumbMoved() {
  if (ItemCount <= kPageRows) return;
  ScrollOffset = (Thumb->Top - kTrackStart) * (ItemCount - kPageRows) / (kTrackEnd - kTrackStart);
  ScrollOffset = std::clamp(ScrollOffset, 0, ItemCount - kPageRows);
}

void Tvy_PureListForm::UpdateThumb() {
  // This return also keeps the division below from having a zero divisor when the list exactly
  // fills a page.
  if (ItemCount <= kPageRows) {
    Thumb->Top = kTrackStart;
    return;
  }
  Thumb->Top = kTrackStart + (kTrackEnd - kTrackStart) * ScrollOffset / (ItemCount - kPageRows);
}

// Screen coordinates, used for both drawing and presses so that they agree. Rows are 16 high at a
// pitch of 21: slot 2 covers Top + 122 to Top + 138, and a press in the 5-pixel gap below it hits
// nothing.
Rect Tvy_PureListForm::SlotRect(int32_t i) const {
  return Rect{Left + 10, Top + 80 + 21 * i, Left + 224, Top + 96 + 21 * i};
}

void Tvy_PureListForm::ConfirmRescue(bool ok) {
  // The answer comes later than the press, so mode and selection are checked again before
  // Prisoners is indexed.
  if (!ok || Mode != 0 || Selected < 0 || static_cast<size_t>(Selected) >= Prisoners.size()) return;
  const PrisonerEntry& p = Prisoners[static_cast<size_t>(Selected)];
  if (GameSender != nullptr) GameSender->SendJailRequest2(JailMap & 0xFFFF, p.Id);
  // Set on the yes itself, not on a reply from the server.
  RescuedName = p.Name;
}

void Tvy_PureListForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(Background, target, Left, Top, true);
    WidgetPics->DrawPicRect(TrackPicture, target, Left + 270, Top + 85, Rect{0, 0, 10, 100}, true);
    // The second piece starts 40 pixels below the first and covers its last 60 rows, so together
    // they form a track 190 pixels high.
    WidgetPics->DrawPicRect(TrackPicture, target, Left + 270, Top + 125, Rect{0, 150, 10, 300}, true);
  }
  PureText(target, 1, Left + (Width - 10 * static_cast<int32_t>(Title.size())) / 2, Top + 15, 0x07FF, 0, 224, Title,
           true);
  if (Mode == 0) PureText(target, 0, Left + 38, Top + 43, 0x07E0, 0, 250, "救人请点选下列狱中玩家姓名", true);
  PureText(target, 0, Left + 42, Top + 63, 0xFFE0, 0, 80, "玩家姓名", true);
  PureText(target, 0, Left + 177, Top + 63, 0xFFE0, 0, 80, "出狱时间", true);
}

void Tvy_PureListForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
    for (int32_t i = FirstSlot; i < VisibleRows; ++i) {
      const int32_t k = ScrollOffset + i;
      if (k < 0 || k >= ItemCount) continue;
      const Rect r = SlotRect(i);
      const auto draw = [&](uint16_t colour, int32_t back, int32_t width, bool transparent) {
        PureText(t, 0, r.left, r.top, colour, back, width, Names[static_cast<size_t>(k)], transparent);
        PureText(t, 0, Left + 146, r.top, colour, back, width, ReleaseTimes[static_cast<size_t>(k)], transparent);
      };
      // The row under the mouse takes precedence over the mark that mode 2 puts on the player's
      // own entry.
      if (h.MouseX >= r.left && h.MouseX < r.right && h.MouseY >= r.top && h.MouseY < r.bottom) {
        draw(0xFFE0, 0xF800, 144, false);
      } else if (Mode == 2 && static_cast<size_t>(k) < Prisoners.size() && Prisoners[static_cast<size_t>(k)].Id == ownId) {
        draw(0xFFFF, 0xF800, 128, false);
      } else {
        draw(0xFFFF, 0, 128, true);
      }
      // Drawn transparently over the row's earlier text, so a highlighted background stays visible
      // behind the selected entry.
      if (k == Selected) draw(0xFFE0, 0, 128, true);
    }
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tvy_PureListForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  for (int32_t i = FirstSlot; i < VisibleRows; ++i) {
    const Rect r = SlotRect(i);
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
    const int32_t k = ScrollOffset + i;
    if (k >= ItemCount) return;
    Selected = k;
    // Other modes only select the row. The price appears just in this question; the request
    // carries the map and the prisoner's id.
    if (Mode == 0 && SharedConfirmBox != nullptr)
      SharedConfirmBox->AskWithTag(0, "是否花费十万银两救出" + Names[static_cast<size_t>(k)],
                                   [this](DialogContext, bool ok, int32_t) { ConfirmRescue(ok); }, this);
    return;
  }
}
