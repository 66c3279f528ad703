/*
 * Sets up a list pop-up from a table row chosen by name and runs its scrolling, drawing and
 * picking. ShowList takes the line count and row count from Lines and shows the window. FirstLine
 * is the shared scroll state: the buttons change it and then place the thumb, while dragging the
 * thumb works it out from the thumb's position. Drawing and hit tests add it to the row number to
 * find the line. A press stores SelectedLine and then calls OnPick.
 */
#include "ui/vy_airlightlist.h"

#include <algorithm>

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

// Positions are relative to the pop-up's corner. The hover and press ranges are separate, so a row
// can light up over a different width than it accepts presses on.
struct AirListKind {
  const char* name;
  int32_t w, h;
  int32_t upX, upY, downX, downY, thumbX, thumbY;
  int32_t trackStart, trackEnd;
  int32_t trackPicX, trackPicY, trackPicH;  // trackPicH 0: no track picture
  int32_t textX, textY, hoverLeft, hoverRight, pressLeft, pressRight;
  uint16_t normal, hoverText, hoverBack, selected;
};

constexpr AirListKind kAirListKinds[4] = {
    {"tnd005", 86, 107, 70, 6, 70, 90, 72, 16, 17, 81, 72, 6, 85, 5, 5, 10, 224, 5, 224, 0xFFFF, 0xFFE0, 0xF800, 0xFFE0},
    {"tnd006", 474, 107, 458, 3, 458, 92, 460, 13, 13, 83, 460, 6, 92, 5, 5, 10, 448, 5, 448, 0xF800, 0xFFE0, 0xF800,
     0xFFE0},
    {"add007", 254, 300, 230, 13, 230, 276, 232, 23, 23, 266, 231, 15, 270, 15, 15, 15, 230, 15, 230, 0x0841, 0x001F,
     0x07E0, 0x001F},
    {"alf001", 599, 422, 518, 87, 518, 314, 520, 97, 98, 304, 0, 0, 0, 75, 90, 75, 525, 75, 525, 0xFFFF, 0xFFE0, 0xF800,
     0xFFE0},
};

constexpr int32_t kAirRowPitch = 17;
constexpr int32_t kAirRowHeight = 16;

const AirListKind& AirKindOf(const std::string& kind) {
  for (const AirListKind& k : kAirListKinds)
    if (kind == k.name) return k;
  // An unknown name gets the "add007" row.
  return kAirListKinds[2];
}

}  // namespace

Tvy_AirLightList::Tvy_AirLightList(const std::string& kind) : Kind(kind) {
  const AirListKind& k = AirKindOf(kind);
  // Takes the table's name, so the later tests of Kind see one of the four names even after the
  // fallback.
  Kind = k.name;
  SetBounds(0, 0, k.w, k.h);
  PicId = WidgetPicIndex(k.name);
  layout_ = {k.textX, k.textY, k.hoverLeft, k.hoverRight, k.pressLeft, k.pressRight,
             k.normal, k.hoverText, k.hoverBack, k.selected};
  trackStart_ = k.trackStart;
  trackEnd_ = k.trackEnd;
  trackPicX_ = k.trackPicX;
  trackPicY_ = k.trackPicY;
  trackPicH_ = k.trackPicH;
  TrackPicture = WidgetPicIndex("scr004");
  if (Kind == "alf001") {
    CloseButton = new Tgk_CloseButton(this);
    CloseButton->SetBounds(555, 28, 16, 16);
    CloseButton->SetPicture("cls002");
    CloseButton->OnClick = [this] { CloseClicked(); };
  }
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(k.upX, k.upY, 12, 12);
  UpButton->SetPicture("lvr008");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(k.downX, k.downY, 12, 12);
  DownButton->SetPicture("lvr009");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(k.thumbX, k.thumbY, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->TrackStart = trackStart_;
  Thumb->TrackEnd = trackEnd_;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void Tvy_AirLightList::ShowList(uint8_t mode) {
  Mode = mode;
  // These counts are taken once; a caller that changes Lines afterwards must call ShowList again.
  // FirstLine and SelectedLine are left as they are.
  LineCount = static_cast<int32_t>(Lines.size());
  RowsShown = std::min(VisibleRows, LineCount);
  // DrawRows reads Second with the index of the line, so it needs an entry for each one.
  if (Second.size() < Lines.size()) Second.resize(Lines.size());
  if (GameMenuHandler != nullptr) {
    // The modal window is cleared before the pop-up is queued. Without a manager it is simply made
    // visible.
    GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->QueueShow(this);
  } else {
    SetVisible(true);
  }
}

void Tvy_AirLightList::Hide() {
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueHide(this);
  else
    SetVisible(false);
}

void Tvy_AirLightList::CloseClicked() { FirstLine = 0; }

void Tvy_AirLightList::ScrollUp() {
  if (FirstLine < 1) return;
  --FirstLine;
  PlaceThumb();
}

void Tvy_AirLightList::ScrollDown() {
  // The last possible first line leaves the window full: 20 lines with 6 visible rows stop at 14.
  if (FirstLine >= LineCount - VisibleRows) return;
  ++FirstLine;
  PlaceThumb();
}

void Tvy_AirLightList::ThumbMoved() {
  // Both tests keep the division below meaningful: there must be lines to scroll and a track of
  // positive length.
  if (VisibleRows >= LineCount || trackEnd_ <= trackStart_) return;
  // For "tnd005" the track runs from 17 to 81. With 20 lines and 6 visible, a thumb at 49 gives 32
  // * 14 / 64 = 7.
  FirstLine = (Thumb->Top - trackStart_) * (LineCount - VisibleRows) / (trackEnd_ - trackStart_);
  FirstLine = std::clamp(FirstLine, 0, LineCount - VisibleRows);
}

void Tvy_AirLightList::PlaceThumb() {
  // When the lines all fit there is nothing to divide by, so the thumb rests at the start.
  if (VisibleRows >= LineCount || LineCount - VisibleRows <= 0)
    Thumb->Top = trackStart_;
  else
    Thumb->Top = trackStart_ + (trackEnd_ - trackStart_) * FirstLine / (LineCount - VisibleRows);
}

int32_t Tvy_AirLightList::LineAt(int32_t x, int32_t y) const {
  const WidgetPoint at = ScreenPos();
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t top = at.y + layout_.textY + kAirRowPitch * r;
    // For "tnd005" row 0 covers 5 to 20 and row 1 starts at 22, counted from the pop-up's top, so
    // 21 hits neither.
    if (x >= at.x + layout_.pressLeft && x < at.x + layout_.pressRight && y >= top && y < top + kAirRowHeight)
      return FirstLine + r;
  }
  return -1;
}

// Gives the row within the window, not the line, so the result does not include FirstLine.
int32_t Tvy_AirLightList::HoverRowAt(int32_t x, int32_t y) const {
  const WidgetPoint at = ScreenPos();
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t top = at.y + layout_.textY + kAirRowPitch * r;
    if (x >= at.x + layout_.hoverLeft && x < at.x + layout_.hoverRight && y >= top && y < top + kAirRowHeight)
      return r;
  }
  return -1;
}

void Tvy_AirLightList::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  const WidgetPoint at = ScreenPos();
  WidgetPics->DrawPic(PicId, target, at.x, at.y, true);
  if (trackPicH_ > 0)
    WidgetPics->DrawPicRect(TrackPicture, target, at.x + trackPicX_, at.y + trackPicY_, Rect{0, 0, 10, trackPicH_},
                            true);
}

void Tvy_AirLightList::DrawRows(Tgk_MenuHandler& handler) {
  if (handler.Target == nullptr) return;
  Surface& target = *handler.Target;
  const WidgetPoint at = ScreenPos();
  const int32_t hovered = HoverRowAt(handler.MouseX, handler.MouseY);
  const bool narrow = Kind == "tnd005";
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t line = FirstLine + r;
    // RowsShown dates from ShowList, so Lines may have become shorter since; drawing stops at its
    // end.
    if (line < 0 || line >= static_cast<int32_t>(Lines.size())) break;
    const std::string& text = Lines[static_cast<size_t>(line)];
    const std::string& second = Second[static_cast<size_t>(line)];
    const int32_t x = at.x + layout_.textX;
    const int32_t y = at.y + layout_.textY + kAirRowPitch * r;
    const bool hover = r == hovered;
    // "tnd005" uses fixed widths; the other kinds allow 17 pixels for each byte, so 10 bytes give
    // 170, and an empty text still gets 1.
    const int32_t width =
        narrow ? (hover ? 144 : 128) : std::max<int32_t>(17 * static_cast<int32_t>(text.size()), 1);
    const uint16_t colour = hover ? layout_.hoverText : layout_.normal;
    DrawWidgetText(target, {0, x, y, 0, colour, hover ? layout_.hoverBack : 0, width, 20, text, !hover});
    if (SecondShown != 0 && Kind == "add007" && !second.empty())
      DrawWidgetText(target, {0, at.x + 150, y, 0, colour, hover ? layout_.hoverBack : 0,
                              std::max<int32_t>(17 * static_cast<int32_t>(second.size()), 1), 20, second, !hover});
    // The selected line is drawn a second time over the first, so its colour also wins over the
    // hover colour.
    if (line == SelectedLine) {
      DrawWidgetText(target, {0, x, y, 0, layout_.selected, 0, width, 20, text, true});
      if (SecondShown != 0 && Kind == "add007" && !second.empty())
        DrawWidgetText(target, {0, at.x + 150, y, 0, layout_.selected, 0,
                                std::max<int32_t>(17 * static_cast<int32_t>(second.size()), 1), 20, second, true});
    }
  }
}

void Tvy_AirLightList::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // The background goes first so that the rows lie on top of it.
  if (handler.Target != nullptr) Paint(*handler.Target);
  DrawRows(handler);
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

void Tvy_AirLightList::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y);
  if (line < 0) return;
  // Stored before the callback, so a handler that reads SelectedLine already finds the new line.
  SelectedLine = line;
  if (Mode != 4 && OnPick) OnPick(Mode, line);
}
