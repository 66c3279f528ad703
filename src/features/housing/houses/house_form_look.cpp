/*
 * Draws the pictures and texts of the house windows and builds their buttons and scroll thumbs.
 * Pictures are looked up by name, and a negative index or a missing picture store means there is
 * none to draw. HouseThumbTopRow and PlaceHouseThumb convert in opposite directions between a
 * thumb's place on its track and the list's top row, so their formulas must change together.
 */
#include "features/housing/houses/house_form_look.h"

#include "platform/surface.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

void PaintHouseBackground(Surface& target, const Tgk_Form& form, std::string_view picture) {
  const int32_t id = WidgetPicIndex(picture);
  if (id >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPic(id, target, form.Left, form.Top, true);
    return;
  }
  target.FillRect(Rect{form.Left, form.Top, form.Left + form.Width, form.Top + form.Height}, 0xEF5B);
}

void DrawHouseText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t lineHeight,
                   int32_t width) {
  // Twelve pixels are allowed per byte, not per character: a text of 5 bytes gets 60.
  const int32_t w = width > 0 ? width : 12 * static_cast<int32_t>(text.size());
  DrawWidgetText(target, {0, x, y, 0, colour, 0, w, lineHeight, text, true});
}

void DrawHouseTitle(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text) {
  DrawWidgetText(target, {2, x, y, 0, colour, 0, 12 * static_cast<int32_t>(text.size()), 24, text, true});
}

void DrawHouseTextOn(Surface& target, int32_t x, int32_t y, uint16_t colour, uint16_t back, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, colour, back, 12 * static_cast<int32_t>(text.size()), 12, text, false});
}

void DrawHousePicture(Surface& target, std::string_view picture, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(picture);
  if (id >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(id, target, x, y, true);
}

// Without a window manager there is no mouse position, so no rectangle is hit.
bool HouseMouseIn(const Rect& r) {
  if (GameMenuHandler == nullptr) return false;
  const int32_t mx = GameMenuHandler->MouseX, my = GameMenuHandler->MouseY;
  return mx >= r.left && mx <= r.right && my >= r.top && my <= r.bottom;
}

std::string HouseButtonPicture(const char* base) {
  std::string name(base);
  if (IsSimplifiedChinese(0)) name += 's';
  return name;
}

Tgk_Button* AddHouseButton(Tgk_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& picture,
                           NotifyEvent action) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  b->OnClick = std::move(action);
  return b;
}

Tgk_ScrollButton* AddHouseThumb(Tgk_Form* form, int32_t x, int32_t trackStart, int32_t trackEnd, NotifyEvent moved,
                                NotifyEvent released) {
  auto* t = new Tgk_ScrollButton(form);
  // The thumb starts at the top of its track, the place that stands for top row 0.
  t->SetBounds(x, trackStart, 10, 10);
  t->PicId = WidgetPicIndex("scr003");
  t->Orientation = 1;
  t->SetTrackStart(trackStart);
  t->SetTrackEnd(trackEnd);
  t->OnMove = std::move(moved);
  t->OnRelease = std::move(released);
  return t;
}

int32_t HouseThumbTopRow(const Tgk_ScrollButton& thumb, int32_t count, int32_t shown, int32_t top) {
  // A track without length would make the divisor below 0, so the current row is kept.
  if (count <= shown || thumb.TrackEnd <= thumb.TrackStart) return top;
  // With 20 rows, 8 shown and a track from 50 to 150, a thumb at 100 gives 12 * 50 / 100 = row 6.
  return (count - shown) * (thumb.Top - thumb.TrackStart) / (thumb.TrackEnd - thumb.TrackStart);
}

void PlaceHouseThumb(Tgk_ScrollButton& thumb, int32_t count, int32_t shown, int32_t top) {
  // The same list at row 6 gives 50 + 100 * 6 / 12 = 100. A list that fits is handled first, which
  // keeps the divisor above 0.
  thumb.SetTop(count <= shown ? thumb.TrackStart
                              : thumb.TrackStart + (thumb.TrackEnd - thumb.TrackStart) * top / (count - shown));
}
