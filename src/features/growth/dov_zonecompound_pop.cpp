/*
 * Shows a six-line menu and turns a press into a request to the server or into another window. A
 * press goes through LineAt to a line number and on to RunOption, which mostly ends in Close.
 * Close clears ForgeMenu and frees the menu, at once or later, so nothing may read the menu
 * afterwards. While the menu is visible, Render runs Activate, which takes focus and the modal
 * state back frame after frame. Render and LineAt lay out the lines separately with the same
 * 25-pixel step, so they have to change together.
 */
#include "features/growth/dov_zonecompound_pop.h"

#include <cstring>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "features/growth/dov_weappoweradd.h"
#include "features/growth/dov_zonecompound.h"
#include "features/housing/building/work_windows.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/pets/dov_newholy.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/compose_window_form.h"
#include "windows/gk_noteform.h"

Tdov_ZoneCompound_Pop* ForgeMenu = nullptr;

// The index here is the case that RunOption runs, one less than the number in the caption, so the
// order must match its switch.
const char* const Tdov_ZoneCompound_Pop::OptionTexts[kLines] = {"1. 制作武器装备", "2. 升级装备", "3. 圣兽升级",
                                                               "4. 圣兽养成",     "5. 领取总坛戒指", "6. 属性提升"};

namespace {

void ForgeNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The two rings of ring index 1..8: the first is only tested below beast
// level 5, the second always.
constexpr uint16_t kRings[9][2] = {{0, 0},         {23057, 23060}, {23055, 23062}, {23058, 23059}, {23056, 23063},
                                   {23054, 23061}, {23104, 23107}, {23105, 23108}, {23106, 23109}};

// strlen counts bytes, so a multibyte character adds 12 pixels for each of its bytes, not 12 in
// all.
int32_t TextRight(int32_t left, int32_t line) {
  return left + 12 * static_cast<int32_t>(std::strlen(Tdov_ZoneCompound_Pop::OptionTexts[line]));
}

void ClaimRing() {
  if (CurrentFight != nullptr || HqWork != nullptr) return;
  // Maps 9606 to 9613 give ring index 1 to 8: map 9608 gives 3, the pair 23058 and 23059. Row 0 of
  // kRings is only a filler.
  const int32_t r = OwnCharacterMap() - 9605;
  if (r < 1 || r > 8 || GameStage == nullptr || OwnRole == nullptr) return;
  // At beast level 5 the first ring no longer counts as claimed: on index 1 an owner of 23057 may
  // still ask, an owner of 23060 may not.
  const bool top = GameStage->HolyBeastTable[static_cast<size_t>(r)].Level == 5;
  for (int i = top ? 1 : 0; i < 2; ++i)
    if (OwnRole->CountItem(kRings[r][i]) > 0) {
      ForgeNotice("已领过总坛戒指");
      return;
    }
  if (GameSender != nullptr) GameSender->SendNpcCommand(20, 0, std::string(), 0);
}

}  // namespace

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
  // A menu missing from the handler's list gets neither focus nor the modal state.
  if (GameMenuHandler == nullptr || GameMenuHandler->Forms.IndexOf(this) < 0) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// Hiding the menu stops Render from calling Activate and taking the modal state again before the
// queued free. Without a handler the object is deleted right here, so a caller must read what it
// needs from the menu before this call.
void Tdov_ZoneCompound_Pop::Close() {
  if (ForgeMenu == this) ForgeMenu = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  // A window the menu opened may be the modal one already.
  if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}

int32_t Tdov_ZoneCompound_Pop::LineAt(int32_t x, int32_t y) const {
  int32_t hit = -1;
  for (int32_t i = 0; i < kLines; ++i)
    if (x >= Left + 18 && x <= TextRight(Left, i) && y >= Top + 42 + 25 * i && y <= Top + 61 + 25 * i) hit = i;
  return hit;
}

void Tdov_ZoneCompound_Pop::MouseDown(uint8_t, int32_t x, int32_t y) { RunOption(this, LineAt(x, y)); }

void Tdov_ZoneCompound_Pop::RunOption(Tdov_ZoneCompound_Pop* menu, int32_t line) {
  if (menu == nullptr) return;
  switch (line) {
    case 0: {
      // BuildingKind is read before Close may delete the menu, and the chooser is made modal only
      // after the menu has given that state up.
      Tgk_Form* chooser = ShowComposeChooser(static_cast<uint16_t>(menu->BuildingKind));
      menu->Close();
      if (chooser != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, chooser);
      return;
    }
    case 1:
      menu->Close();
      OpenNecklaceUpgrade();
      return;
    case 2:
      if (OrgTable != nullptr && OrgTable->GetOwnRank() == 1) {
        // The menu stays for another choice.
        if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x9B\x1F\x03", 3));
        return;
      }
      ForgeNotice("您不是帮主,无法使用此指令");
      menu->Close();
      return;
    case 3: {
      const int32_t map = OwnCharacterMap();
      // The range test comes before the table access; off these maps the press does nothing and
      // the menu stays.
      if (map < 9601 || map > 9613) return;
      const int32_t r = HeadquartersIndex(map);
      if (GameStage == nullptr || GameStage->HolyBeastTable[static_cast<size_t>(r)].Line == 0) {
        ForgeNotice("圣兽尚未升级");
      } else {
        if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x9B\x21", 2));
        // A beast window that is already open is kept; the request above goes out either way.
        if (HolyBeastWindow == nullptr) {
          HolyBeastWindow = new Tdov_NewHoly(r);
          if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HolyBeastWindow);
          HolyBeastWindow->Activate();
        }
      }
      menu->Close();
      return;
    }
    case 4:
      ClaimRing();
      menu->Close();
      return;
    case 5:
      OpenWeaponAttributeUpgrade();
      menu->Close();
      return;
    default:
      menu->Close();
      return;
  }
}

void Tdov_ZoneCompound_Pop::Paint(Surface& target) {
  if (PicId < 0 || WidgetPics == nullptr) {
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
    return;
  }
  // Two strips, from the top and the bottom of the picture, meet at Top + StripHeight. With 110
  // rows each out of 240, source rows 110 to 129 are left out and 220 rows are drawn.
  WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, Width, StripHeight}, false);
  WidgetPics->DrawPicRect(PicId, target, Left, Top + StripHeight, Rect{0, Height - StripHeight, Width, Height}, false);
}

void Tdov_ZoneCompound_Pop::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  Activate();
  for (int32_t i = 0; i < kLines && handler.Target != nullptr; ++i) {
    const int32_t x = Left + 18, y = Top + 45 + 25 * i;
    const auto width = 12 * static_cast<int32_t>(std::strlen(OptionTexts[i]));
    const bool hot = handler.MouseX >= x && handler.MouseX <= TextRight(Left, i) && handler.MouseY >= y &&
                     handler.MouseY <= Top + 61 + 25 * i;
    DrawWidgetText(*handler.Target, {0, x, y, 0, hot ? 0x001F : 0x0841, hot ? 0x07E0 : 0, width, 16, OptionTexts[i], !hot});
  }
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}
