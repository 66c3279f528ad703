/*
 * Runs a modal window in which the player picks a carpet and a figure with two separate selectors.
 * An arrow press changes the style and then moves the thumb; a thumb move changes the style and
 * then sets the arrows. Paint reads both styles at each draw, so the handlers draw nothing
 * themselves. OK sends the choice and then closes through CancelClick. Closing only queues a hide,
 * so the one form object serves the next opening.
 */
#include "windows/dov_faceoffform2.h"

#include <algorithm>
#include <array>
#include <string>

#include "chars/mainrole.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TDov_FaceOffForm2* StallStyleChooser = nullptr;

namespace {

Tgk_Button* StallStyleButton(Tgk_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  b->Enabled = 1;
  return b;
}

}  // namespace

TDov_FaceOffForm2::TDov_FaceOffForm2() {
  SetBounds(250, 10, 410, 476);
  PicId = WidgetPicIndex("cfc001");
  Enabled = 1;
  CarpetSelector.Build(this, 287, 62, 87, 138, 165, 18);
  CarpetSelector.Prev->OnClick = [this] { PrevCarpet(); };
  CarpetSelector.Next->OnClick = [this] { NextCarpet(); };
  // While the thumb moves, only the style and the arrows follow. On release PlaceCarpetThumb puts
  // the thumb at the place worked out from the chosen style.
  CarpetSelector.Thumb->OnMove = [this] { CarpetThumbMoved(); };
  CarpetSelector.Thumb->OnRelease = [this] { PlaceCarpetThumb(); };
  FigureSelector.Build(this, 318, 223, 248, 299, 326, 16);
  FigureSelector.Prev->OnClick = [this] { PrevFigure(); };
  FigureSelector.Next->OnClick = [this] { NextFigure(); };
  FigureSelector.Thumb->OnMove = [this] { FigureThumbMoved(); };
  FigureSelector.Thumb->OnRelease = [this] { PlaceFigureThumb(); };
  OkButton = StallStyleButton(this, "Saf001", 100, 376, 56, 30);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = StallStyleButton(this, "Saf002", 251, 376, 56, 30);
  CancelButton->OnClick = [this] { CancelClick(); };
}

void TDov_FaceOffForm2::ShowChooser(uint8_t carpet, uint8_t figure) {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  // The clamp must come before the arrows and thumbs, which are set from the styles. A carpet of 0
  // becomes 1 and 12 becomes 10, which also keeps Paint's picture name and FigureCode in range.
  CarpetStyle = std::clamp<uint8_t>(carpet, 1, CarpetCount);
  FigureStyle = std::clamp<uint8_t>(figure, 1, FigureCount);
  CarpetSelector.SetArrows(CarpetStyle, 1, CarpetCount);
  FigureSelector.SetArrows(FigureStyle, 1, FigureCount);
  PlaceCarpetThumb();
  PlaceFigureThumb();
}

namespace {

// A previous arrow at the first style only disables itself; a next arrow at
// the last likewise. Stepping onto an end leaves the pressed arrow enabled.
void StallStyleBack(uint8_t& style, const ArrowSelector& s) {
  // From style 2 a press gives 1 and leaves Prev enabled; the next press keeps 1 and disables it.
  // The test also stops the unsigned value from wrapping below zero.
  if (style <= 1) {
    s.Prev->Enabled = 0;
  } else {
    --style;
  }
  // After a step back there is room ahead, so Next is enabled again whichever branch ran.
  s.Next->Enabled = 1;
}

void StallStyleOn(uint8_t& style, uint8_t count, const ArrowSelector& s) {
  if (style >= count) {
    s.Next->Enabled = 0;
  } else {
    ++style;
  }
  s.Prev->Enabled = 1;
}

}  // namespace

void TDov_FaceOffForm2::PrevCarpet() {
  StallStyleBack(CarpetStyle, CarpetSelector);
  PlaceCarpetThumb();
}

void TDov_FaceOffForm2::NextCarpet() {
  StallStyleOn(CarpetStyle, CarpetCount, CarpetSelector);
  PlaceCarpetThumb();
}

void TDov_FaceOffForm2::CarpetThumbMoved() {
  // The value is clamped as a 32-bit number before the cast. Narrowing first would turn 256 into
  // 0, for example.
  CarpetStyle = static_cast<uint8_t>(std::clamp<int32_t>(CarpetSelector.ValueAtThumb(1, CarpetCount), 1, CarpetCount));
  CarpetSelector.SetArrows(CarpetStyle, 1, CarpetCount);
}

void TDov_FaceOffForm2::PlaceCarpetThumb() { CarpetSelector.PlaceThumb(CarpetStyle, 1, CarpetCount); }

void TDov_FaceOffForm2::PrevFigure() {
  StallStyleBack(FigureStyle, FigureSelector);
  PlaceFigureThumb();
}

void TDov_FaceOffForm2::NextFigure() {
  StallStyleOn(FigureStyle, FigureCount, FigureSelector);
  PlaceFigureThumb();
}

void TDov_FaceOffForm2::FigureThumbMoved() {
  FigureStyle = static_cast<uint8_t>(std::clamp<int32_t>(FigureSelector.ValueAtThumb(1, FigureCount), 1, FigureCount));
  FigureSelector.SetArrows(FigureStyle, 1, FigureCount);
}

void TDov_FaceOffForm2::PlaceFigureThumb() { FigureSelector.PlaceThumb(FigureStyle, 1, FigureCount); }

void TDov_FaceOffForm2::OkClick() {
  // The styles travel as two raw bytes, not as digits: carpet 3 with figure 12 gives the bytes 03
  // 0C. Without a sender the window still closes.
  if (GameSender != nullptr)
    GameSender->SendStallCommand(45, std::string{static_cast<char>(CarpetStyle), static_cast<char>(FigureStyle)});
  CancelClick();
}

void TDov_FaceOffForm2::CancelClick() {
  // The modal state is released before the hide is queued. With no menu handler there is no such
  // state, and hiding directly is enough.
  if (GameMenuHandler == nullptr) return SetVisible(false);
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueHide(this);
}

void TDov_FaceOffForm2::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x4208);
  DrawWidgetText(target, {2, Left + 100, Top + 46, 1, 0xFC00, 0, 250, 30, "请选择地毯与角色款式", true});
  // One paint advances at most one frame, however long the gap was, because LastStep takes the
  // present tick and missed steps are not made up.
  if (TicksSince(LastStep) > 100) {
    if (++Frame >= 7) {
      Action = Action == 2 ? 4 : Action == 3 ? 2 : 3;
      Frame = 0;
    }
    LastStep = FrameNow;
  }
  // Only the chosen merchant figure stands on the carpet.
  if (SpriteEngine != nullptr) {
    std::array<uint16_t, 3> worn{};
    SpriteEngine->DrawFigureOnSurface(Left + 285, Top + 238, 0, 0, Rect{}, target, worn, Frame, 4, Action,
                                      FigureCode(FigureStyle), nullptr);
  }
  // The picture is looked up by name at each paint, so a new style shows at the next draw: style 3
  // gives "Venda3".
  const int32_t carpet = WidgetPicIndex("Venda" + std::to_string(CarpetStyle));
  if (carpet >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(carpet, target, Left + 65, Top + 142, true);
}

void TDov_FaceOffForm2::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

void OpenStallStyleChooser(uint8_t carpet, uint8_t figure) {
  // A later call reuses the form, so it is registered once. ShowChooser then sets both styles from
  // the arguments.
  if (StallStyleChooser == nullptr) {
    StallStyleChooser = new TDov_FaceOffForm2();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StallStyleChooser);
  }
  StallStyleChooser->ShowChooser(carpet, figure);
}
