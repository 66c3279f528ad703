#include "windows/dov_faceoffform2.h"

#include <algorithm>
#include <string>

#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TDov_FaceOffForm2* StallStyleChooser = nullptr;

namespace {

Tgk_Button* ChooserButton(Tgk_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

}  // namespace

TDov_FaceOffForm2::TDov_FaceOffForm2() {
  SetBounds(250, 10, 410, 476);
  PicId = WidgetPicIndex("cfc001");
  Enabled = 1;
  PrevCarpet = ChooserButton(this, "new007", 62, 287, 20, 18);
  PrevCarpet->OnClick = [this] { StepCarpet(-1); };
  NextCarpet = ChooserButton(this, "new008", 165, 287, 20, 18);
  NextCarpet->OnClick = [this] { StepCarpet(1); };
  PrevFigure = ChooserButton(this, "new007", 223, 318, 20, 18);
  PrevFigure->OnClick = [this] { StepFigure(-1); };
  NextFigure = ChooserButton(this, "new008", 326, 318, 20, 16);
  NextFigure->OnClick = [this] { StepFigure(1); };
  OkButton = ChooserButton(this, "Saf001", 100, 376, 56, 30);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = ChooserButton(this, "Saf002", 251, 376, 56, 30);
  CancelButton->OnClick = [this] { CancelClick(); };
}

void TDov_FaceOffForm2::OpenChooser(uint8_t carpet, uint8_t figure) {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  CarpetStyle = std::clamp<uint8_t>(carpet, 1, CarpetCount);
  FigureStyle = std::clamp<uint8_t>(figure, 1, FigureCount);
  StepCarpet(0);
  StepFigure(0);
}

void TDov_FaceOffForm2::StepCarpet(int32_t by) {
  CarpetStyle = static_cast<uint8_t>(std::clamp<int32_t>(CarpetStyle + by, 1, CarpetCount));
  PrevCarpet->SetEnabled(CarpetStyle != 1);
  NextCarpet->SetEnabled(CarpetStyle != CarpetCount);
}

void TDov_FaceOffForm2::StepFigure(int32_t by) {
  FigureStyle = static_cast<uint8_t>(std::clamp<int32_t>(FigureStyle + by, 1, FigureCount));
  PrevFigure->SetEnabled(FigureStyle != 1);
  NextFigure->SetEnabled(FigureStyle != FigureCount);
}

void TDov_FaceOffForm2::OkClick() {
  if (GameSender != nullptr)
    GameSender->SendStallCommand(45, std::string{static_cast<char>(CarpetStyle), static_cast<char>(FigureStyle)});
  CancelClick();
}

void TDov_FaceOffForm2::CancelClick() {
  if (GameMenuHandler == nullptr) return SetVisible(false);
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
}

void TDov_FaceOffForm2::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x4208);
  const int32_t carpet = WidgetPicIndex("Venda" + std::to_string(CarpetStyle));
  if (carpet >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(carpet, target, Left + 60, Top + 120, true);
  DrawWidgetText(target, {0, Left + 120, Top + 40, 0, 0x0841, 0, 300, 20, "请选择地毯与角色款式", true});
  DrawWidgetText(target, {0, Left + 110, Top + 287, 0, 0x0841, 0, 40, 20, std::to_string(CarpetStyle), true});
  DrawWidgetText(target, {0, Left + 272, Top + 318, 0, 0x0841, 0, 40, 20, std::to_string(FigureStyle), true});
}

void OpenStallStyleChooser(uint8_t carpet, uint8_t figure) {
  if (StallStyleChooser == nullptr) {
    StallStyleChooser = new TDov_FaceOffForm2();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StallStyleChooser);
  }
  StallStyleChooser->OpenChooser(carpet, figure);
}
