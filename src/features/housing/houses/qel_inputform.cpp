/*
 * Serves several housing jobs with one text box, the job being chosen by InputMode in the shared
 * HouseState. That mode has to be set before the dialog opens, because the prompt, the layout, the
 * close and Confirm all read it from there. Confirm checks the text for the mode, then sends a
 * request through GameSender and closes. The two jobs that need a name and a price store the
 * player's id in HouseState, move InputMode on and open the dialog a second time.
 */
#include "features/housing/houses/qel_inputform.h"

#include <limits>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/housing/houses/house_form_look.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/color_markup.h"
#include "ui/gk_editor.h"
#include "windows/gk_noteform.h"

Tqel_InPutForm* HouseInputDialog = nullptr;

namespace {

// Gives 0 without a house state, which is also the renter-name mode. Prompt and Confirm test
// HouseState themselves, so they do not mix the two up.
uint8_t InputModeNow() { return HouseState != nullptr ? HouseState->InputMode : 0; }

// The map's own id comes first and the role's id is the fallback; 0 means neither is there.
int32_t InputOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

// The character id of the known player with that name (case-insensitive
// for ASCII letters); 0 when the roster does not know one.
int32_t KnownPlayerId(const std::string& name) {
  if (PlayerRoster == nullptr || name.empty()) return 0;
  const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
  return p != nullptr ? p->Id : 0;
}

// Without the window the result is 6, which is above the last real kind, so SendSign then asks for
// no sign.
uint8_t SignKindNow() { return HouseInfoWindow != nullptr ? HouseInfoWindow->SignKind : 6; }

// The sign request: the kind byte (and the name) for kinds 0..5, nothing
// after the sub-code for "no sign".
void SendSign(const std::string& name) {
  if (GameSender == nullptr) return;
  const uint8_t kind = SignKindNow();
  if (kind > 5) {
    GameSender->SendHouseRequest9(std::string());
    return;
  }
  // Kinds 0..5 travel as bytes 1..6, directly before the name: kind 2 with "AB" becomes 03 41 42.
  GameSender->SendHouseRequest9(std::string(1, static_cast<char>(kind + 1)) + name);
}

// Rent and plot prices must fit a signed 32-bit number; stall and usage prices may fill an
// unsigned one.
constexpr uint64_t kMax31 = 0x7FFFFFFFu;
constexpr uint64_t kMax32 = 0xFFFFFFFFu;

}  // namespace

// "A,,B," gives "A", "", "B" and "", and an empty text gives one empty name, so the result holds
// at least one entry. A comma byte cannot be the second byte of a GBK character, so the cut does
// not split one.
std::vector<std::string> SplitPermitNames(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    if (comma == std::string::npos) {
      names.push_back(text.substr(start));
      return names;
    }
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// Ten characters are enough for 4294967295 and too few to overflow the 64-bit sum, so the range
// test afterwards is exact: 9999999999 is read in full and then refused. Leading zeros count
// towards the ten. The output is written on success alone, so callers keep their own start value
// after a refusal.
bool ParseHouseNumber(const std::string& text, uint64_t max, uint32_t& value) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > max) return false;
  value = static_cast<uint32_t>(v);
  return true;
}

Tqel_InPutForm::Tqel_InPutForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->SetMaxLength(kMaxTextBytes);
  Editor->SetBackPicture("yes003");
  Editor->OnEnter = [this](uint16_t, uint8_t) { Confirm(); };
  OkButton = AddHouseButton(this, 30, 89, 48, 20, HouseButtonPicture("flw002"), [this] { Confirm(); });
  CancelButton = AddHouseButton(this, 112, 89, 48, 20, HouseButtonPicture("flw003"), [] { CloseForm(); });
}

void Tqel_InPutForm::Open() { EnsureHeldForm(HouseInputDialog)->ShowForm(); }

void Tqel_InPutForm::ShowForm() {
  ShowModalForm(this);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Editor);
}

// The editor has to be read before the close, while the dialog is still held.
void Tqel_InPutForm::CloseForm() {
  // The sign kind chosen in the action choice goes even without a name:
  // cancel with an empty editor still sets it.
  if (HouseInputDialog != nullptr && InputModeNow() == 4 && HouseInputDialog->Editor->Text.empty()) SendSign(std::string());
  CloseModalHeldForm(HouseInputDialog);
}

// Bytes are compared unsigned because GBK bytes from 0x80 up would be negative as signed
// characters and look like control codes. A blank is refused too, as the limit includes 0x20.
// Without a stage the word filter is skipped.
bool Tqel_InPutForm::NameAcceptable(const std::string& name) {
  if (name != PlainPlayerText(name)) return false;
  for (char c : name)
    if (static_cast<uint8_t>(c) <= 0x20) return false;
  return GameStage == nullptr || !GameStage->IsFilteredWord(name);
}

void Tqel_InPutForm::Confirm() {
  if (HouseState == nullptr) return CloseForm();
  Tqel_homeHandle& s = *HouseState;
  // A copy of the text, as the modes below close the dialog and go on using it. The reference
  // above points into the house state, not the dialog, so it also stays usable after the close.
  const std::string text = Editor->Text;
  // A number that is refused empties the editor and keeps the dialog.
  const auto number = [&](uint64_t max, uint32_t& value) {
    if (ParseHouseNumber(text, max, value)) return true;
    Editor->Clear();
    LogNotice("请输入正确数字");
    return false;
  };
  // Unlike a refused number, a refused name stays in the editor to be corrected.
  const auto nameRefused = [&](const std::string& name) {
    if (NameAcceptable(name)) return false;
    LogNotice("请输入正确名称");
    return true;
  };
  switch (s.InputMode) {
    case 0:
    case 7: {
      const int32_t id = KnownPlayerId(text);
      // Kept in a local because the mode still decides the branch below, where InputMode itself is
      // moved on.
      const uint8_t mode = s.InputMode;
      CloseForm();
      // An unknown name ends the chain: the dialog is closed already and InputMode stays as it
      // was.
      if (id == 0) return LogNotice("查无此人或此人不在线上");
      if (mode == 0) {
        s.RentToId = static_cast<uint32_t>(id);
        s.InputMode = 3;
      } else {
        s.SellToId = static_cast<uint32_t>(id);
        if (id == InputOwnId()) return LogNotice("输入错误 不能卖地给自己");
        s.InputMode = 8;
      }
      // The new dialog finds the mode just set, 3 after 0 or 8 after 7, and so asks for the price
      // that belongs to the stored id.
      return Open();
    }
    case 2: {
      // Choices 0 and 1 take a single name for the house; choice 3 takes a comma list for one
      // piece of furniture.
      if (s.ChoiceMode == 0 || s.ChoiceMode == 1) {
        if (nameRefused(text)) return;
        const uint8_t choice = s.ChoiceMode;
        CloseForm();
        if (GameSender == nullptr) return;
        if (choice == 0) GameSender->SendHousePermitName(text);
        else GameSender->SendHouseUnpermitName(text);
        return;
      }
      if (s.ChoiceMode != 3 || text.empty()) return;
      const std::vector<std::string> names = SplitPermitNames(text);
      // One refused name holds back the whole list and leaves the dialog open. Empty pieces pass
      // the check and go out with the rest.
      for (const std::string& n : names)
        if (!n.empty() && nameRefused(n)) return;
      const uint8_t action = s.PermitAction;
      const uint8_t object = s.FurnitureObject;
      CloseForm();
      if (GameSender == nullptr) return;
      if (action == 1) GameSender->SendFurniturePermitNames(object, names);
      if (action == 2) GameSender->SendFurnitureUnpermitNames(object, names);
      return;
    }
    case 3:
    case 8: {
      uint32_t value = 0;
      // A refused number returns with the dialog open and neither price changed.
      if (!number(kMax31, value)) return;
      const uint8_t mode = s.InputMode;
      (mode == 3 ? s.RentPrice : s.SellPrice) = value;
      CloseForm();
      if (GameSender == nullptr) return;
      if (mode == 3) {
        GameSender->SendHouseRentOffer(s.RentToId, s.RentPrice);
      } else {
        GameSender->SendPlotSellOffer(s.ClickedMap, static_cast<uint8_t>(s.ClickedPlotNo & 0xFF), s.SellToId, s.SellPrice);
      }
      return;
    }
    case 4: {
      // The size is in bytes, so a GBK Chinese character uses two of them. Both refusals in this
      // mode keep the dialog open, while an empty name passes.
      if (text.size() > Tqel_homeHandle::SignNameLimit) return LogNotice("输入错误 最多8个中文字");
      if (!text.empty() && nameRefused(text)) return;
      // An empty name is sent twice: the close has sent the kind alone.
      CloseForm();
      return SendSign(text);
    }
    case 5: {
      uint32_t price = 0;
      if (!number(kMax32, price)) return;
      // A full stall keeps the dialog open, whereas a price above the limit is reported after it
      // has closed. 6000000 itself is accepted.
      if (s.SaleCount >= 30) return LogNotice("贩卖摊已经超重 无法再放置东西");
      CloseForm();
      if (price > 6000000) return LogNotice("贩卖摊单一物品最多卖6百万");
      // The item is sent with the next position on the stall: with 4 items there it is 5. The test
      // for 30 above keeps this at 30 or less, so it fits the byte.
      if (GameSender != nullptr)
        GameSender->SendSaleItemPrice(static_cast<uint8_t>(s.SaleCount + 1), s.SaleItemId, s.SaleItemKey, s.SaleItemExtra,
                                      price);
      return;
    }
    case 6: {
      uint32_t price = 0;
      if (!number(kMax32, price)) return;
      const int32_t group = s.FurnitureGroup;
      if (GameSender != nullptr) {
        // Groups 7 and 8 share one request and group 22 has its own; for another group nothing is
        // sent.
        if (group == 7 || group == 8) GameSender->SendRestUsePrice(price);
        if (group == 22) GameSender->SendBoardUsePrice(price);
      }
      // Reached with an accepted price alone; a refused number leaves the object chosen for the
      // next try.
      s.FurnitureObject = 0;
      return CloseForm();
    }
    default:
      return CloseForm();
  }
}

// Mode 2 depends on two more fields: ChoiceMode 0, or 3 with action 1, authorises; ChoiceMode 1,
// or 3 with action 2, withdraws. An empty result makes Paint draw the background without text.
std::string Tqel_InPutForm::Prompt() {
  if (HouseState == nullptr) return {};
  const Tqel_homeHandle& s = *HouseState;
  switch (s.InputMode) {
    case 0: return "请输入租贷人姓名";
    case 2:
      if (s.ChoiceMode == 0 || (s.ChoiceMode == 3 && s.PermitAction == 1)) return "请输入被授权人姓名";
      if (s.ChoiceMode == 1 || (s.ChoiceMode == 3 && s.PermitAction == 2)) return "请输入取消被授权人姓名";
      return {};
    case 3: return "请输入欲租贷价钱";
    case 4: return "请输入招牌名称";
    case 5: return "请输入欲卖出价钱";
    case 6: return "请设定使用价钱";
    case 7: return "请输入买家姓名";
    case 8: return "请输入欲售出价钱";
    default: return {};
  }
}

void Tqel_InPutForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "add004");
  const std::string prompt = Prompt();
  if (prompt.empty()) return;
  // Left offset and wrap width by prompt.
  int32_t x = 40;
  const uint8_t mode = InputModeNow();
  if (mode == 0 || mode == 7 || mode == 8) x = 33;
  // The length tells the two prompts of mode 2 apart: in GBK the nine characters for authorising
  // take 18 bytes and start at 27, and the eleven for withdrawing take 22 and start at 11. A
  // change of wording can therefore move the text.
  if (mode == 2) x = prompt.size() > 18 ? 11 : 27;
  const int32_t width = mode == 2 ? (prompt.size() > 18 ? 264 : 216) : (mode == 4 || mode == 6 || mode == 7) ? 168 : 192;
  DrawHouseText(target, Left + x, Top + 20, 0x001F, prompt, 12, width);
}

void Tqel_InPutForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
