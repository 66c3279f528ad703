/*
 * Lists the authorised names in a modal window with a scroll bar and a close button. ShowList must
 * follow the filling of Rows, since it counts them and places the thumb before showing; Paint then
 * draws from TopRow on, and closing frees the window through its global.
 */
#include "features/housing/qel_permitfrilistform.h"

#include "features/housing/houses/house_form_look.h"
#include "ui/modal_close.h"
#include "platform/surface.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"

Tqel_PermitFriListForm* HousePermitList = nullptr;

Tqel_PermitFriListForm::Tqel_PermitFriListForm() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseBorderSet2();
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
  MakeScrollControls(Height - 32, Height - 50);
}

void Tqel_PermitFriListForm::ShowList() {
  CountRows();
  SyncThumb();
  ShowModalForm(this);
}

void Tqel_PermitFriListForm::CloseForm() { CloseModalHeldForm(HousePermitList); }

void Tqel_PermitFriListForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "add010");
  PaintTrack(target);
  if (GameFont != nullptr) GameFont->DrawBigText(Left + 76, Top + 15, 0, 0x07FF, 0, 96, 24, "授权名单", target, true);
  DrawHouseText(target, Left + 40, Top + 50, 0xFFE0, OrgLine());
  DrawHouseText(target, Left + 18, Top + 72, 0x07FF, "授 权 人 姓 名");
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t at = static_cast<size_t>(TopRow + i);
    // A list shorter than the window ends the loop early: with 5 names and TopRow 0, i = 5 breaks
    // out before Rows is read past its end.
    if (at >= Rows.size()) break;
    DrawHouseText(target, Left + 18, Top + 92 + 21 * i, 0xFFFF, Rows[at], 20);
  }
}

void Tqel_PermitFriListForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
