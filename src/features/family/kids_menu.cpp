// The kids menu: the own child's twelve orders. A right press on the own
// child opens it; each button checks whether the child may take the order
// where it is (riding with its parent, aboard, on map 1802, working,
// travelling or in its skill state) and then opens a child menu page, a
// local list, the rename prompt, sends a request or arms the pick of a new
// guardian.
#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"

std::unique_ptr<TMir_KidsMenu> KidsMenuWindow;

const std::array<const char*, TMir_KidsMenu::Buttons> TMir_KidsMenu::KidsMenuLabels = {
    "小孩状况", "装备物品", "贩卖物品", "练习技能", "放置物品", "更改名字",
    "技能列表", "购买物品", "战斗辅助", "保留资源", "取出物品", "更换保姆"};

namespace {

constexpr const char* kNotNow = "目前状态，无法使用此指令";
constexpr const char* kStopSkillFirst = "请先停止小孩做技能状态";
// A guardian is handed over only within this distance (map units).
constexpr int32_t kGuardianReach = 150;

void KidsNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void SendKidsCommand(uint8_t sub, const std::string& data) {
  if (GameSender == nullptr) return;
  try {
    GameSender->SendChildCommand(sub, data);
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

TMir_ChildMan* OwnKid() { return ChildTable != nullptr ? ChildTable->OwnChild : nullptr; }

// The child rides a line or a ship with its parent, or the map allows only
// the looking orders.
bool RestrictedPlace() {
  const TMir_ChildMan* kid = OwnKid();
  if (kid != nullptr && (kid->RideId != 0 || kid->Aboard != 0)) return true;
  return MapCharacters != nullptr && MapCharacters->OwnCharacter().MapNumber == 1802;
}

bool NeedsFollowingChild(int32_t b) { return b == 2 || b == 3 || b == 5 || b == 8 || b == 11 || b == 12; }

bool LooksOnly(int32_t b) { return b == 1 || b == 2 || b == 6 || b == 7; }

}  // namespace

// A right press on a child on the map: only the own child answers, and only
// while no window is modal and no kids menu is open.
void TMir_ChildMan::Click() {
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalActive != 0) return;
  if (!IsOwn() || KidsMenuWindow) return;
  MakeFamilyWindow(KidsMenuWindow)->Show();
  if (State == 7) KidsNotice(kStopSkillFirst);
}

TMir_KidsMenu::TMir_KidsMenu() {
  SetBounds(280, 65, 317, 449);
  PicId = WidgetPicIndex("lote04");
  LifePicId = WidgetPicIndex("Life01");
  ButtonPicId = WidgetPicIndex("Child01");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(289, 12, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
}

void TMir_KidsMenu::Show() {
  Labels.assign(KidsMenuLabels.begin(), KidsMenuLabels.end());
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_KidsMenu::Close() {
  if (KidsMenuWindow.get() == this) CloseFamilyWindow(KidsMenuWindow);
}

int32_t TMir_KidsMenu::ButtonAt(int32_t x, int32_t y) {
  for (int32_t i = 0; i < 6; ++i) {
    if (y < 80 + 50 * i || y > 122 + 50 * i) continue;
    if (x >= 45 && x <= 138) return i + 1;
    if (x >= 175 && x <= 268) return i + 7;
  }
  return 0;
}

void TMir_KidsMenu::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  const int32_t b = ButtonAt(x - Left, y - Top);
  if (b != 0) Press(b);
}

void TMir_KidsMenu::Press(int32_t b) {
  if (b < 1 || b > Buttons) return;
  if (!LooksOnly(b) && RestrictedPlace()) {
    KidsNotice(kNotNow);
    return Close();
  }
  if (NeedsFollowingChild(b)) {
    const uint8_t state = OwnKid() != nullptr ? OwnKid()->State : 0;
    if (state >= 1 && state <= 6) {
      KidsNotice(kNotNow);
      return Close();
    }
    if (state == 7) {
      KidsNotice(kStopSkillFirst);
      return Close();
    }
  }
  if (b == 6) {
    // The menu waits hidden for the name; the answer closes it.
    SetVisible(false);
    if (SharedTextPrompt == nullptr) return Close();
    SharedTextPrompt->AskText(
        "请输入小孩的名字",
        [](DialogContext, bool ok, const std::string& text) {
          if (KidsMenuWindow) KidsMenuWindow->NameAnswered(ok, text);
        },
        this);
    return;
  }
  // Closing frees the menu after the frame: nothing of it is used below.
  Close();
  auto packed = [](uint8_t mode) {
    if (ChildTable != nullptr) ChildTable->PackCarried();
    OpenChildMenu(mode);
  };
  switch (b) {
    case 1: OpenChildMenu(1); break;
    case 2: packed(3); break;
    case 3: packed(4); break;
    case 4: ShowListPopupByCode(255, 112, std::string()); break;
    case 5: OpenChildMenu(5); break;
    case 7: SendKidsCommand(13, std::string()); break;
    case 8: ShowListPopupByCode(255, 111, std::string()); break;
    case 9: ShowListPopupByCode(255, 113, std::string()); break;
    case 10: OpenChildMenu(7); break;
    case 11: packed(6); break;
    case 12:
      if (GameCursor != nullptr) {
        GameCursor->SetMode(6);
        GameCursor->ArmClickAction([](uint8_t, uint8_t) {
          GuardianPicked(GameMenuHandler != nullptr ? GameMenuHandler->Hover() : nullptr);
        });
      }
      break;
    default: break;
  }
}

void TMir_KidsMenu::NameAnswered(bool ok, const std::string& text) {
  if (ok && !text.empty()) {
    if (GameStage != nullptr && GameStage->IsValidPlayerName(text))
      SendKidsCommand(12, text);
    else
      KidsNotice("请输入适当的文字");
  }
  Close();
}

void TMir_KidsMenu::GuardianPicked(HoverObject* hit) {
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  if (man == nullptr || MapCharacters == nullptr) return;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const double dx = static_cast<double>(own.X) - man->X, dy = static_cast<double>(own.Y) - man->Y;
  // Rounded to the nearest integer, halves to even (the default rounding).
  const double distance = std::nearbyint(std::sqrt(dx * dx + dy * dy));
  if (OwnRole == nullptr || man->Id != OwnRole->SpouseId) return KidsNotice("对方不是你的配偶");
  if (distance > kGuardianReach) return KidsNotice("距离太远");
  SendKidsCommand(22, Tgk_MsgSender::IntToBytes(man->Id));
  if (CommandBar != nullptr) CommandBar->PendingGuardian = man->Id;
}

void TMir_KidsMenu::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

void TMir_KidsMenu::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    if (PicId >= 0) {
      WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, 317, 350}, true);
      WidgetPics->DrawPicRect(PicId, target, Left, Top + 350, Rect{0, 399, 317, 449}, true);
    }
    if (LifePicId >= 0) {
      WidgetPics->DrawPicRect(LifePicId, target, Left + 69, Top + 27, Rect{0, 0, 150, 34}, true);
      WidgetPics->DrawPicRect(LifePicId, target, Left + 219, Top + 27, Rect{300, 0, 323, 34}, true);
    }
  }
  DrawWidgetText(target, {0, Left + 112, Top + 37, 1, 0xFFE0, 0, 100, 20, "小孩功能表", true});
  const int32_t hot = ButtonAt(mouseX_ - Left, mouseY_ - Top);
  for (int32_t b = 1; b <= static_cast<int32_t>(Labels.size()) && b <= Buttons; ++b) {
    const int32_t i = (b - 1) % 6;
    const int32_t faceX = b <= 6 ? 45 : 175;
    if (WidgetPics != nullptr && ButtonPicId >= 0)
      WidgetPics->DrawPicRect(ButtonPicId, target, Left + faceX, Top + 80 + 50 * i, Rect{0, 0, 93, 42}, true);
    DrawWidgetText(target, {0, Left + faceX + 16, Top + 93 + 50 * i, 0, 0x07FF, b == hot ? 0x001F : 0, 64, 20,
                            Labels[static_cast<size_t>(b - 1)], b != hot});
  }
}
