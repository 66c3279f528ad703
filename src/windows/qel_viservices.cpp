/*
 * Drives three item-opened option menus from one base form. OpenPortableService matches a window
 * name, creates that menu if its global is empty, and shows it modal with the inventory hidden. A
 * press runs through OptionAt to the menu's own Choose, and a true result leads to CloseForm,
 * which clears the global and hands the window over for freeing. Render and OptionAt each hold the
 * row geometry, so a change to the layout must be made in both.
 */
#include "windows/qel_viservices.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "requests/gk_msgsender.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_itemform.h"
#include "windows/vrn_bankhandle.h"
#include "world/npc_services.h"

Tqel_VIBank* PortableBankWindow = nullptr;
Tqel_VIExpress* PortableLogisticsWindow = nullptr;
Tqel_VIBodyGuard* PortableEscortWindow = nullptr;

namespace {

// Without an own role there is no pacing to ask, so the request counts as allowed.
bool ViRateOk() { return OwnRole == nullptr || OwnRole->CanSendRequest(); }

// The global is cleared before the window is queued for freeing, so an open that follows at once
// builds a new menu instead of showing one that is about to go.
template <class T>
void CloseViWindow(T*& global, T* self) {
  if (global == self) global = nullptr;
  // The press that chose the option is still being handled: the window goes
  // with the window manager's deferred frees.
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, self);
    GameMenuHandler->Forget(self);
    GameMenuHandler->QueueFree(self);
  } else {
    // This frees the object whose CloseForm is running, so nothing may touch the window after the
    // call; MouseDown therefore closes as its last step.
    delete self;
  }
}

template <class T>
void OpenViWindow(T*& global) {
  if (global == nullptr) {
    global = new T();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(global);
  }
  global->ShowForm();
  SetFormShown(InventoryWindow, false);
}

}  // namespace

Tqel_VIServiceForm::Tqel_VIServiceForm(const char* title, std::vector<std::string> options)
    : Title(title), Options(std::move(options)) {
  SetBounds(92, 12, 599, 422);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("alf001");
  SetVisible(false);
}

void Tqel_VIServiceForm::ShowForm() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

// Options are measured in bytes at 10 pixels each, starting at x 80 and ending at 70 + 10 * size.
// A 10-byte option thus answers at x 80..169. Rows are 28 apart but only 13 high: option 1 covers
// y 128..140, and the gap below it gives -1.
int32_t Tqel_VIServiceForm::OptionAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (size_t i = 0; i < Options.size(); ++i) {
    const int32_t top = 100 + 28 * static_cast<int32_t>(i);
    const int32_t right = 70 + 10 * static_cast<int32_t>(Options[i].size());
    if (rx >= 80 && rx < right && ry >= top && ry < top + 13) return static_cast<int32_t>(i);
  }
  return -1;
}

void Tqel_VIServiceForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(PicId, target, Left, Top, true);
}

void Tqel_VIServiceForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) {
    Surface& target = *handler.Target;
    Paint(target);
    DrawWidgetText(target, {2, Left + 221, Top + 50, 0, 0x07E0, 0, 154, 16, Title, true});
    // Uses the same hit test as MouseDown, so the option drawn in the hover colour is the one a
    // press would choose.
    const int32_t hovered = OptionAt(handler.MouseX, handler.MouseY);
    for (size_t i = 0; i < Options.size(); ++i) {
      const int32_t length = static_cast<int32_t>(Options[i].size());
      DrawWidgetText(target, {0, Left + 80, Top + 100 + 28 * static_cast<int32_t>(i), 0,
                              static_cast<int32_t>(i) == hovered ? 0xF800 : 0xFFFF, 0, 10 * length, 16, Options[i],
                              true});
    }
  }
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// The leave option has no case in Choose: it falls to the default, does nothing and returns true,
// which closes the menu.
void Tqel_VIServiceForm::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t i = OptionAt(x, y);
  if (i < 0) return;
  if (!Choose(i)) return;
  CloseForm();
}

// ---- the bank ----

Tqel_VIBank::Tqel_VIBank()
    : Tqel_VIServiceForm("便 利 钱 庄", {"1. 我想把辛苦赚的钱存起来.", "2. 我想提领一些现金.", "3. 我想寄放物品到钱庄",
                                         "4. 我想领取寄放的物品", "5. 我想汇钱给别人", "6. 我想要离开"}) {}

bool Tqel_VIBank::Choose(int32_t i) {
  switch (i) {
    case 0:
      GetBankHandle()->AskDeposit();
      break;
    // Options 2 and 4 send the same request and differ in the Mode left in the bank handle: 0 for
    // cash, 1 for stored items.
    case 1:
      if (GameSender != nullptr) GameSender->SendOpenMoneyBox();
      GetBankHandle()->Mode = 0;
      break;
    case 2:
      // Pacing is asked before anything is sent or changed, so a refused press can simply be
      // repeated.
      if (!ViRateOk()) return false;
      GetBankHandle()->ShowItemStorage();
      break;
    case 3:
      if (!ViRateOk()) return false;
      if (GameSender != nullptr) GameSender->SendOpenMoneyBox();
      GetBankHandle()->Mode = 1;
      break;
    case 4:
      GetBankHandle()->AskRemittance();
      break;
    default:
      break;
  }
  return true;
}

void Tqel_VIBank::CloseForm() { CloseViWindow(PortableBankWindow, this); }

// ---- logistics ----

Tqel_VIExpress::Tqel_VIExpress()
    : Tqel_VIServiceForm("随 身 物 流", {"1. 存放物品.", "2. 授权可领取物品的玩家.", "3. 取消授权可领取物品的玩家",
                                         "4. 领取其他玩家寄放的物品", "5. 查询已寄放物品", "6. 查询授权人名单",
                                         "7. 我想要离开"}) {}

bool Tqel_VIExpress::Choose(int32_t i) {
  Tgk_MsgSender* s = GameSender;
  // The answer to an authorisation request reads the purpose: 1 authorise,
  // 2 end an authorisation, 3 show the list.
  const auto purpose = [](uint8_t p) {
    if (AdvancedSkillState != nullptr) AdvancedSkillState->PermitAction = p;
  };
  switch (i) {
    case 0:
      if (s != nullptr) s->SendLogisticsRequest42();
      break;
    case 1:
    case 2:
    case 5:
      if (s != nullptr) s->SendLogisticsRequest47();
      // One request serves three options, and PermitAction alone tells them apart: index 1 gives
      // 1, index 2 gives 2, index 5 gives 3.
      purpose(i == 1 ? 1 : i == 2 ? 2 : 3);
      break;
    case 3:
      if (s != nullptr) s->SendLogisticsRequest44();
      break;
    case 4:
      if (s != nullptr) s->SendLogisticsRequest40();
      break;
    default:
      break;
  }
  return true;
}

void Tqel_VIExpress::CloseForm() { CloseViWindow(PortableLogisticsWindow, this); }

// ---- escort agency ----

Tqel_VIBodyGuard::Tqel_VIBodyGuard()
    : Tqel_VIServiceForm("随 身 镖 局",
                         {"1. 我想托镖 可以帮我处理一下吗?", "2. 请问有托运给我的物品吗?", "3. 我想要离开"}) {}

bool Tqel_VIBodyGuard::Choose(int32_t i) {
  switch (i) {
    case 0:
      if (!ViRateOk()) return false;
      // Set only once pacing has passed, so a refused press leaves the command bar as it was.
      if (CommandBar != nullptr) CommandBar->InventoryAllowed = 0;
      // A running escort is reused, whatever its job kind.
      EscortOrNew(VRN_BodyGaurdHandle::ModeConsign)->OpenConsignForm();
      break;
    case 1:
      if (!ViRateOk()) return false;
      EscortOrNew(VRN_BodyGaurdHandle::ModeReceive)->RequestJobs();
      break;
    default:
      break;
  }
  return true;
}

void Tqel_VIBodyGuard::CloseForm() { CloseViWindow(PortableEscortWindow, this); }

// Names are compared exactly, and an unmatched one returns false with nothing opened or stored.
bool OpenPortableService(const std::string& name, int32_t slot) {
  if (name == "Tqel_VIBank") {
    // The flag and slot are stored on the own character before the menu opens; the other two menus
    // ignore the slot.
    if (MapCharacters != nullptr) {
      MapCharacters->OwnCharacter().PortableBankFlag = 1;
      MapCharacters->OwnCharacter().PortableBankSlot = slot;
    }
    OpenViWindow(PortableBankWindow);
    return true;
  }
  if (name == "Tqel_VIExpress") {
    OpenViWindow(PortableLogisticsWindow);
    return true;
  }
  if (name == "Tqel_VIBodyGuard") {
    OpenViWindow(PortableEscortWindow);
    return true;
  }
  return false;
}
