/*
 * Holds two money dialogues that check an amount locally and then only send a request; neither
 * changes a balance here. The stall window goes from Submit to CloseWindow, which also frees it,
 * so each opening builds a new one. The bounty service chains two prompts: AskTarget leads to
 * OnTargetName, which asks for the amount, and OnAmount sends both. The prompts get the service as
 * a raw pointer, so it must still exist when they answer.
 */
#include "windows/dov_inputeditform_money.h"

#include "chars/gk_role.h"
#include "features/housing/stalls/stall_sets.h"
#include "requests/gk_msgsender.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

Tdov_InputEditForm_Money* StallMoneyWindow = nullptr;
VRN_PrizeHunterHandle* BountyService = nullptr;
Tgk_TextInputForm* BountyAmountPrompt = nullptr;

namespace {

void MoneyNotice(const char* text, int kind) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

}  // namespace

// ---- stall money ----

Tdov_InputEditForm_Money::Tdov_InputEditForm_Money() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Background = WidgetPicIndex("add004");
  const bool simplified = IsSimplifiedChinese(0);
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->SetMaxLength(9);
  Editor->SetBackPicture("yes003");
  Editor->SetFontColor(0xFFE0);
  Editor->SetBackColor(0);
  Editor->OnEnter = [this](uint16_t, uint8_t) { OnEnter(); };
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(30, 102, 48, 20);
  OkButton->SetPicture(simplified ? "flw002s" : "flw002");
  OkButton->OnClick = [this] {
    // Pressed is cleared before Submit, because an accepted amount ends in CloseWindow, which
    // deletes this form when there is no menu handler. Nothing of the form may be touched after
    // that call.
    OkButton->Pressed = 0;
    Submit();
  };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(112, 102, 48, 20);
  CancelButton->SetPicture(simplified ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { CloseWindow(); };
}

// Empty text passes as true, so Submit has to test for it separately. A sign, a space or a
// full-width digit fails.
bool Tdov_InputEditForm_Money::IsAllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void Tdov_InputEditForm_Money::ShowForm() {
  if (GameMenuHandler != nullptr) {
    // The focus goes to the editor, not the form, so the player can type at once. Submit calls
    // ShowForm again after a refusal to restore this state.
    GameMenuHandler->SetFocus(Editor);
    GameMenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

void Tdov_InputEditForm_Money::Submit() {
  const std::string text = Editor->Text;
  if (text.empty()) {
    MoneyNotice("请输入正确数字", 2);
    ShowForm();
    return;
  }
  // This and the empty test must stay ahead of std::stoll, which throws on text without digits and
  // on numbers too large. Nine digits give at most 999,999,999.
  if (!IsAllDigits(text) || text.size() > 9) {
    Editor->Clear();
    ShowForm();
    return;
  }
  const int64_t amount = std::stoll(text);
  const int64_t purse = OwnRole != nullptr ? OwnRole->Money : 0;
  // The limit itself is allowed: with 5,999,000 in the purse, 1,000 passes and 1,001 is refused.
  // This test runs first, so its notice wins when the stall is short as well.
  if (amount + purse > kPurseLimit) {
    MoneyNotice("玩家金额上限已满", 2);
    Editor->Clear();
    ShowForm();
    return;
  }
  // A missing control bar counts as an empty stall, so any amount above zero is refused.
  const int32_t kept = ControlBar != nullptr ? ControlBar->StallMoney : 0;
  if (kept < amount) {
    MoneyNotice("随身摊内无那么多金额！", 2);
    Editor->Clear();
    ShowForm();
    return;
  }
  // An entry such as "000" that passes both limits ends here: nothing is sent and the window stays
  // open.
  if (amount == 0) return;
  if (GameSender != nullptr) GameSender->SendStallCommand(50, Tgk_MsgSender::IntToBytes(amount));
  CloseWindow();
}

void Tdov_InputEditForm_Money::CloseWindow() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->Forget(this);
  }
  // The portable stall's goods window waits behind: it gets the focus and
  // the modal state back.
  if (GameMenuHandler != nullptr && SecondStall.Goods != nullptr) {
    GameMenuHandler->SetFocus(SecondStall.Goods);
    GameMenuHandler->SetModal(true, SecondStall.Goods);
  }
  // The pointer is cleared before the form is freed, so OpenStallMoneyWindow can build a new
  // window at once and never finds the one that is going away.
  if (StallMoneyWindow == this) StallMoneyWindow = nullptr;
  // The call usually comes from a button or the editor of this same form, so the handler frees it
  // later. Either way the caller must not use the form again.
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueFree(this);
  else
    delete this;
}

void Tdov_InputEditForm_Money::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void Tdov_InputEditForm_Money::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) {
    Paint(*handler.Target);
    // The label is placed in screen coordinates, 20 to the right of and 21 below the corner set in
    // the constructor (300, 200). A change to those bounds has to be repeated here.
    DrawWidgetText(*handler.Target,
                   {0, 320, 221, 0, 0x001F, 0, 160, 12, "摊位内金额:" + std::to_string(ControlBar != nullptr ? ControlBar->StallMoney : 0), true});
  }
  Tgk_Form::Render(handler);
}

void OpenStallMoneyWindow() {
  if (StallMoneyWindow != nullptr) return;
  StallMoneyWindow = new Tdov_InputEditForm_Money();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StallMoneyWindow);
  StallMoneyWindow->ShowForm();
}

// ---- bounty ----

VRN_PrizeHunterHandle::VRN_PrizeHunterHandle() {
  // The prompt is a global that each construction overwrites, so the service should be obtained
  // through GetBountyService, which keeps a single one.
  BountyAmountPrompt = new Tgk_TextInputForm();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(BountyAmountPrompt);
}

VRN_PrizeHunterHandle::~VRN_PrizeHunterHandle() {
  Tgk_TextInputForm* prompt = BountyAmountPrompt;
  // The global is cleared first, so nothing can reach the prompt through it while it is being
  // released.
  BountyAmountPrompt = nullptr;
  if (prompt == nullptr) return;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, prompt);
    GameMenuHandler->Forget(prompt);
    GameMenuHandler->QueueFree(prompt);
  } else {
    delete prompt;
  }
}

void VRN_PrizeHunterHandle::RequestLicence() {
  if (OwnRole == nullptr) return;
  if (OwnRole->PkValue > 0) {
    MoneyNotice("您的PK值需为零", 0);
    return;
  }
  const InventoryPage& page = OwnRole->Pages[2];
  // Both bounds are needed: Length ends the used part, and Capacity keeps an oversized Length from
  // reading past Entries.
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
    if (page.Entries[i].ItemId == kLicence) {
      MoneyNotice("您身上已经有赏金猎人执照了", 0);
      return;
    }
  }
  if (GameSender != nullptr) GameSender->SendBountyRequest();
}

void VRN_PrizeHunterHandle::AskTarget() {
  if (SharedTextPrompt == nullptr) return;
  // The callback captures nothing; the service travels as the context argument and is cast back
  // inside.
  SharedTextPrompt->AskText(
      "请输入悬赏对象姓名",
      [](DialogContext c, bool ok, const std::string& t) { static_cast<VRN_PrizeHunterHandle*>(c)->OnTargetName(ok, t); },
      this);
}

void VRN_PrizeHunterHandle::OnTargetName(bool ok, const std::string& text) {
  if (!ok) return;
  // The name is kept in the object because the amount arrives in a later callback, which sends the
  // two together.
  TargetName = text;
  if (BountyAmountPrompt == nullptr) return;
  BountyAmountPrompt->AskNumber(
      "请输入悬赏金额", 0,
      [](DialogContext c, bool yes, int32_t n) { static_cast<VRN_PrizeHunterHandle*>(c)->OnAmount(yes, n); }, this);
}

void VRN_PrizeHunterHandle::OnAmount(bool ok, int32_t number) {
  if (!ok) return;
  // No test of the sign: the prompt's -1 for an unreadable entry passes the
  // money test and goes out with all 32 bits set; the server decides.
  Amount = number;
  // With 500 in the purse, 500 passes and 501 is refused. Without an own role the purse counts as
  // 0.
  const int64_t money = OwnRole != nullptr ? static_cast<int64_t>(OwnRole->Money) : 0;
  if (money < static_cast<int64_t>(Amount)) {
    MoneyNotice("您的钱不够喔", 0);
    return;
  }
  if (GameSender != nullptr) GameSender->SendBountyLicence(TargetName, static_cast<uint32_t>(Amount));
}

VRN_PrizeHunterHandle* GetBountyService() {
  if (BountyService == nullptr) BountyService = new VRN_PrizeHunterHandle();
  return BountyService;
}

void EndBountyService() {
  VRN_PrizeHunterHandle* s = BountyService;
  // The global is cleared before the delete, so it never points to a service whose destructor is
  // running. Calling this with no service does nothing.
  BountyService = nullptr;
  delete s;
}

// True means that the name was recognised, not that a request went out: the called method may
// still refuse.
bool OpenBountyService(const std::string& name) {
  if (name == "VRN_PrizeHunterHandle.AskName") {
    GetBountyService()->AskTarget();
    return true;
  }
  if (name == "VRN_PrizeHunterHandle.Licence") {
    GetBountyService()->RequestLicence();
    return true;
  }
  return false;
}
