/*
 * Lets the player choose a face and a figure, each with two arrows and a draggable thumb, and
 * previews both. Every change goes through Face or Figure, and the arrows and thumb are then set
 * from that value. The limits are looked up from the current value itself, so stepping stays
 * inside the range the value belongs to. Painting also advances the figure's animation, and OK
 * sends the pair before closing the way Cancel does.
 */
#include "windows/dov_faceoffform.h"

#include <algorithm>
#include <array>

#include "chars/mainrole.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/gk_cachepicdb.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"

// Made by the first opening and reused by later ones, so its handlers are wired only once.
TDov_FaceOffForm* ChildLookChooser = nullptr;

namespace {

Tgk_Button* ChildLookButton(Tgk_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, 56, 30);
  b->SetPicture(picture);
  b->Enabled = 1;
  return b;
}

// The figure values that are never chosen.
bool SkippedFigure(int32_t figure) { return figure == 5 || figure == 131; }

}  // namespace

TDov_FaceOffForm::TDov_FaceOffForm() {
  SetBounds(200, 10, 410, 476);
  Enabled = 1;
  Background = WidgetPicIndex("cfc001");
  FaceSelector.Build(this, 287, 62, 87, 138, 165, 18);
  FaceSelector.Prev->OnClick = [this] { PrevFace(); };
  FaceSelector.Next->OnClick = [this] { NextFace(); };
  // During a drag only the value and the arrows follow. The thumb is snapped to the exact place of
  // its value on release, since moving it earlier would pull it from under the cursor.
  FaceSelector.Thumb->OnMove = [this] { FaceThumbMoved(); };
  FaceSelector.Thumb->OnRelease = [this] { PlaceFaceThumb(); };
  FigureSelector.Build(this, 318, 223, 248, 299, 326, 16);
  FigureSelector.Prev->OnClick = [this] { PrevFigure(); };
  FigureSelector.Next->OnClick = [this] { NextFigure(); };
  FigureSelector.Thumb->OnMove = [this] { FigureThumbMoved(); };
  FigureSelector.Thumb->OnRelease = [this] { PlaceFigureThumb(); };
  OkButton = ChildLookButton(this, "Saf001", 100, 376);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = ChildLookButton(this, "Saf002", 251, 376);
  CancelButton->OnClick = [this] { CancelClick(); };
}

// The values are limited before the arrows and thumbs are set, because those are placed from the
// final values. Without a window manager the form is simply made visible, with no focus or
// modality.
void TDov_FaceOffForm::ShowChooser(uint8_t face, uint8_t figure, uint8_t mode) {
  Mode = mode;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  // A value outside its range (a damaged record) starts at the range's end.
  Face = std::clamp(face, RangeMin(face), FaceMax(face));
  Figure = std::clamp(figure, RangeMin(figure), FigureMax(figure));
  // A skipped figure moves down by one: 5 becomes 4 and 131 becomes 130.
  if (SkippedFigure(Figure)) --Figure;
  FaceSelector.SetArrows(Face, RangeMin(Face), FaceMax(Face));
  FigureSelector.SetArrows(Figure, RangeMin(Figure), FigureMax(Figure));
  PlaceFaceThumb();
  PlaceFigureThumb();
}

// At the end of the range the face stays where it is; it does not wrap round to the start.
void TDov_FaceOffForm::NextFace() {
  if (Face < FaceMax(Face)) ++Face;
  FaceSelector.SetArrows(Face, RangeMin(Face), FaceMax(Face));
  PlaceFaceThumb();
}

void TDov_FaceOffForm::PrevFace() {
  if (Face > RangeMin(Face)) --Face;
  FaceSelector.SetArrows(Face, RangeMin(Face), FaceMax(Face));
  PlaceFaceThumb();
}

void TDov_FaceOffForm::FaceThumbMoved() {
  Face = static_cast<uint8_t>(FaceSelector.ValueAtThumb(RangeMin(Face), FaceMax(Face)));
  FaceSelector.SetArrows(Face, RangeMin(Face), FaceMax(Face));
}

void TDov_FaceOffForm::PlaceFaceThumb() { FaceSelector.PlaceThumb(Face, RangeMin(Face), FaceMax(Face)); }

void TDov_FaceOffForm::NextFigure() {
  if (Figure < FigureMax(Figure)) ++Figure;
  // Steps over the gap in the direction of travel: from 4 the first step gives 5 and this one 6.
  // Stepping down here would leave the player stuck at 4.
  if (SkippedFigure(Figure)) ++Figure;
  FigureSelector.SetArrows(Figure, RangeMin(Figure), FigureMax(Figure));
  PlaceFigureThumb();
}

void TDov_FaceOffForm::PrevFigure() {
  if (Figure > RangeMin(Figure)) --Figure;
  // The mirror of NextFigure: from 6 the first step gives 5 and this one 4.
  if (SkippedFigure(Figure)) --Figure;
  FigureSelector.SetArrows(Figure, RangeMin(Figure), FigureMax(Figure));
  PlaceFigureThumb();
}

void TDov_FaceOffForm::FigureThumbMoved() {
  Figure = static_cast<uint8_t>(FigureSelector.ValueAtThumb(RangeMin(Figure), FigureMax(Figure)));
  // A thumb dropped on the place of 5 selects 4, and on 131 selects 130, so a drag can't reach a
  // value that the arrows skip.
  if (SkippedFigure(Figure)) --Figure;
  FigureSelector.SetArrows(Figure, RangeMin(Figure), FigureMax(Figure));
}

void TDov_FaceOffForm::PlaceFigureThumb() {
  FigureSelector.PlaceThumb(Figure, RangeMin(Figure), FigureMax(Figure));
}

// SendFaceOff is the appearance-choice request (145): figure, face, kind 2.
void TDov_FaceOffForm::OkClick() {
  if (GameSender != nullptr) GameSender->SendFaceOff(Figure, Face, 2);
  CancelClick();
}

// Only closes the form and sends nothing, which is why OkClick can end with it. Modality is lifted
// before the hide is queued, so input is released at once.
void TDov_FaceOffForm::CancelClick() {
  if (GameMenuHandler == nullptr) return SetVisible(false);
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueHide(this);
}

void TDov_FaceOffForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  // At most one step is taken per painting, and the clock restarts from the current frame. A slow
  // frame therefore delays the animation instead of making it jump to catch up.
  if (TicksSince(LastStep) > 100) {
    ++Frame;
    const uint8_t before = Action;
    // These three figures hold action 2 for 12 steps, play a random action from 4 up for 15, then
    // action 3 for 12, and return to 2.
    if (Figure == 1 || Figure == 2 || Figure == 128) {
      if (Action == 2 && Frame >= 12)
        Action = static_cast<uint8_t>(4 + RandomBelow(3));
      else if (Action == 3 && Frame >= 12)
        Action = 2;
      else if (Action >= 4 && Action <= 6 && Frame >= 15)
        Action = 3;
    } else if (Frame > 6) {
      // The other figures cycle 2, 4, 3 and back to 2, changing on every seventh step. Any other
      // action, such as a 5 left over from one of the figures above, leads to 3 and so joins the
      // cycle.
      Action = Action == 2 ? 4 : Action == 3 ? 2 : 3;
    }
    // The frame count restarts only with a new action, as the limits above count steps within one
    // action.
    if (Action != before) Frame = 0;
    LastStep = FrameNow;
  }
  if (SpriteEngine != nullptr) {
    std::array<uint16_t, 3> worn{};
    SpriteEngine->DrawFigureOnSurface(Left + 285, Top + 238, 0, 0, Rect{}, target, worn, Frame, 4, Action, Figure,
                                      nullptr);
  }
  if (MenuPicCache == nullptr || WidgetPics == nullptr) return;
  const bool girl = (Face & 0x80) != 0;
  try {
    // The high bit marks a girl's face. Subtracting 127 makes those portraits count from 1: face
    // 128 gives 1 and 129 gives 2. Other faces are used as they are.
    const int32_t pic = MenuPicCache->GetFramePicId(girl ? 1 : 0, 0, girl ? Face - 127 : Face);
    WidgetPics->DrawPic(pic, target, Left + 65, Top + 142, true);
  } catch (...) {
    // A face without a portrait piece draws none.
  }
}

void TDov_FaceOffForm::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

// The form is registered with the window manager when it is made, before ShowChooser asks the
// manager to show it.
void OpenChildLookChooser(uint8_t face, uint8_t figure, uint8_t mode) {
  if (ChildLookChooser == nullptr) {
    ChildLookChooser = new TDov_FaceOffForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ChildLookChooser);
  }
  ChildLookChooser->ShowChooser(face, figure, mode);
}
