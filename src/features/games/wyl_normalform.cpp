#include "features/games/wyl_normalform.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TWyl_NormalForm* NormalTextWindow = nullptr;

TWyl_NormalForm::TWyl_NormalForm(uint8_t mode) : Mode(mode) {
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  };
  SetVisible(false);
}

void TWyl_NormalForm::SetBackground(const char* picture) { Background = WidgetPicIndex(picture); }

void TWyl_NormalForm::SetTextBlock(const std::string& text, uint16_t colour, int32_t font, int32_t left, int32_t top) {
  Text = text;
  TextColor = colour;
  FontSize = font;
  MarginLeft = left;
  MarginTop = top;
}

void TWyl_NormalForm::ShowText(const std::string& text) {
  if (!text.empty()) Text = text;
  if (Mode != 0) {
    SetVisible(true);
    return;
  }
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

void TWyl_NormalForm::CloseForm() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->Forget(this);
  }
  if (NormalTextWindow == this) NormalTextWindow = nullptr;
  delete this;
}

void TWyl_NormalForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  const int32_t lineHeight = (FontSize == 2 ? 24 : FontSize == 1 ? 20 : 16) + LineGap;
  DrawWidgetText(target, {FontSize, Left + MarginLeft, Top + MarginTop, 0, TextColor, 0, Width - 2 * MarginLeft,
                          lineHeight, Text, true});
}

void TWyl_NormalForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}
