#include "features/growth/dov_zonecompound_pop.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tdov_ZoneCompound_Pop* ForgeMenu = nullptr;

Tdov_ZoneCompound_Pop::Tdov_ZoneCompound_Pop() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("ash002");
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(true);
}

void Tdov_ZoneCompound_Pop::Activate() {
  if (GameMenuHandler == nullptr || GameMenuHandler->Forms.IndexOf(this) < 0) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_ZoneCompound_Pop::Close() {
  if (ForgeMenu == this) ForgeMenu = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}

void Tdov_ZoneCompound_Pop::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
}

void Tdov_ZoneCompound_Pop::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  Activate();
  RenderSelfAndChildren(handler);
}
