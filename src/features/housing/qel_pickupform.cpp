/*
 * Offers one of six short lists of house actions and carries out the row that is pressed. The
 * house state's ChoiceMode picks the list; PopMode reads it afresh for filling, painting, hit
 * testing and pressing, so it must be set before Open and stay put while the pop is up. ShowForm
 * fills Rows, RowAt turns a screen point into a row index, and MouseDown hands that index to the
 * mode's handler. Handlers send a request, open the input window, ask a question or log a refusal,
 * and a press on a row frees the pop.
 */
#include "features/housing/qel_pickupform.h"

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/houses/qel_inputform.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "games/mini_game.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

Tqel_PickUpForm* HouseActionPop = nullptr;

namespace {

constexpr uint16_t kPopBlue = 0x001F;
constexpr uint16_t kPopRed = 0xF800;
constexpr uint16_t kDeedItem = 40840;
constexpr uint16_t kTaxTokenItem = 63063;

uint8_t PopMode() { return HouseState != nullptr ? HouseState->ChoiceMode : 0; }

// Left offset of the title by mode.
int32_t TitleDx(uint8_t mode) { return mode == 1 ? 27 : (mode == 2 || mode == 3) ? 21 : 33; }
// Rows are 25 pixels apart (23 in the sign and furniture lists).
int32_t RowStep(uint8_t mode) { return mode == 2 || mode == 3 ? 23 : 25; }
int32_t RowLeft(uint8_t mode) { return mode == 0 || mode == 4 || mode == 5 ? 18 : 10; }
int32_t RowTop(uint8_t mode) { return mode == 1 ? 42 : 45; }
int32_t RowHitTop(uint8_t mode) { return mode == 1 || mode == 5 ? 42 : 45; }

bool TaxTokenUsed() { return CommandBar != nullptr && CommandBar->HouseCommandMark != 0; }

int32_t PopOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

uint16_t OwnOrgId() {
  const Tgk_Player* own = PlayerRoster != nullptr ? PlayerRoster->GetById(PopOwnId()) : nullptr;
  return own != nullptr ? own->OrgId : 0;
}

void OpenHouseInput(uint8_t mode) {
  HouseState->InputMode = mode;
  Tqel_InPutForm::Open();
}

// Row 0 closes the pop first, so its two refusals leave nothing open. Second floors have the even
// house map numbers: 23002 lies above 23001.
void AuthoriseRow(int32_t row) {
  switch (row) {
    case 0:
      Tqel_PickUpForm::CloseForm();
      // A second floor cannot be given to the organisation.
      if (GameScene != nullptr && GameScene->MapNumber % 2 == 0) return LogNotice("2楼无法授权给组织");
      if (OwnOrgId() == 0) return LogNotice("你并无任何组织 无法使用此指令");
      if (GameSender != nullptr) GameSender->SendHouseOrgPermitOn();
      return;
    case 1:
      OpenHouseInput(2);
      return Tqel_PickUpForm::CloseForm();
    default:
      if (GameSender != nullptr) GameSender->SendHousePermitListQuery();
      return Tqel_PickUpForm::CloseForm();
  }
}

void CancelRightsRow(int32_t row) {
  if (row == 1) {
    OpenHouseInput(2);
    return Tqel_PickUpForm::CloseForm();
  }
  Tqel_PickUpForm::CloseForm();
  if (GameSender == nullptr) return;
  if (row == 0) GameSender->SendHouseOrgPermitOff();
  if (row == 2) GameSender->SendHouseClearPermits();
  if (row == 3) GameSender->SendHousePermitListQuery();
}

void SignRow(int32_t row) {
  // The sign kind lives in the house window that opened this list.
  if (HouseInfoWindow == nullptr) return Tqel_PickUpForm::CloseForm();
  if (row <= 5) {
    // Stored zero-based: the row numbered 1 on screen stores 0 and the sixth stores 5, while 6
    // below stands for no sign.
    HouseInfoWindow->SignKind = static_cast<uint8_t>(row);
    Tqel_PickUpForm::CloseForm();
    return OpenHouseInput(4);
  }
  HouseInfoWindow->SignKind = 6;
  Tqel_PickUpForm::CloseForm();
  // The count constructor makes a string of one zero byte; a plain literal holding a zero would
  // end at once and give an empty string.
  if (GameSender != nullptr) GameSender->SendHouseRequest9(std::string(1, '\0'));
}

void FurnitureRightsRow(int32_t row) {
  Tqel_homeHandle& s = *HouseState;
  const uint8_t object = s.FurnitureObject;
  Tqel_PickUpForm::CloseForm();
  if (row == 0 || row == 1) {
    s.PermitAction = static_cast<uint8_t>(row + 1);
    return OpenHouseInput(2);
  }
  if (GameSender == nullptr) return;
  if (row == 2) GameSender->SendFurnitureOrgPermitOn(object);
  if (row == 3) GameSender->SendFurnitureOrgPermitOff(object);
  if (row == 4) GameSender->SendFurnitureClearPermits(object);
  if (row == 5) GameSender->SendFurniturePermitListQuery(object);
}

// A press on own plot i of the tax list: one period's tax, or with the tax
// token twelve periods (which needs the house's deed).
void PayHouseTax(Tqel_PickUpForm& pop, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= Tqel_homeHandle::OwnPlotSlots) return;
  const Rqel_EmptySpace& h = HouseState->OwnPlots[static_cast<size_t>(i)];
  const bool token = TaxTokenUsed();
  // CheckHouseDeed sets the flag but never clears it, so it has to start at 0 for the plot of this
  // press.
  pop.DeedFlag = 0;
  // Held in 64 bits so that twelve periods cannot overflow: 200,000,000 a period makes
  // 2,400,000,000, above the int32_t limit of 2,147,483,647.
  int64_t tax = 0;
  for (const Rqel_HomeStyle& row : HomeStyleTable) {
    if (row.StyleNumber != h.Kind) continue;
    tax = row.HouseTax;
    if (token) pop.CheckHouseDeed(h.Map, h.PlotNo);
    break;
  }
  const int32_t k = FindPage3Item(kTaxTokenItem);
  const int64_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  const auto send = [&h] {
    if (GameSender != nullptr) GameSender->SendHouseTax(h.HouseMaps[0], HouseClassOfKind(h.Kind));
  };
  // A token mark falls back to one period when FindPage3Item finds no token, just like a press
  // with no mark.
  if (k < 0 || !token) {
    // One period needs more than the tax in hand; the plot tax and the
    // twelve periods below go ahead with exactly the sum.
    if (tax < money) send();
    else LogNotice("你的金钱不足, 缴税失败");
    return;
  }
  if (12 * tax > money) {
    LogNotice("你的金钱不足, 缴税失败");
  } else if (pop.DeedFlag == 0) {
    LogNotice("房贷尚未缴完前 不用缴税");
  } else {
    // OwnRole needs no null test here: DeedFlag was cleared above, and CheckHouseDeed, which alone
    // sets it since then, returns early without a role.
    OwnRole->UseItem(3, k, 0);
    send();
  }
}

void OwnEmptyPlotRow(int32_t row) {
  Tqel_homeHandle& s = *HouseState;
  switch (row) {
    // The question outlives the pop: its answer goes to SellPlotConfirmed, which reads the clicked
    // plot from the house state, so nothing in the callback refers to the pop.
    case 0:
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(
            0, "你确定要卖掉此空地吗?", [](DialogContext, bool ok, int32_t) { SellPlotConfirmed(ok); }, nullptr);
      return Tqel_PickUpForm::CloseForm();
    case 1:
      s.ShowHousePurchaseList();
      return Tqel_PickUpForm::CloseForm();
    case 2: {
      Tqel_PickUpForm::CloseForm();
      const auto& table = Tqel_homeHandle::PlotAddressTable();
      const int32_t index = s.ClickedIndex;
      // ClickedIndex counts rows from 1, so 384 reads element 383; 0, meaning no plot, and a table
      // left empty by an unreadable file both stop here.
      if (index < 1 || static_cast<size_t>(index) > table.size()) return;
      const int64_t tax = table[static_cast<size_t>(index - 1)].PlotTax;
      const int64_t money = OwnRole != nullptr ? OwnRole->Money : 0;
      if (money >= tax) {
        if (GameSender != nullptr) GameSender->SendPlotTax(s.ClickedMap, static_cast<uint8_t>(s.ClickedPlotNo & 0xFF));
      } else {
        LogNotice("你的金钱不足, 缴税失败");
      }
      return;
    }
    default:
      Tqel_PickUpForm::CloseForm();
      return OpenHouseInput(7);
  }
}

}  // namespace

const char* SignboardName(int32_t sign) {
  static constexpr const char* kNames[] = {"门派招牌", "武器店招牌", "杂货店招牌", "防具店招牌", "木工所招牌", "食堂招牌"};
  return sign >= 1 && sign <= 6 ? kNames[sign - 1] : "";
}

// Both floors lead to one plot: 23145 gives map 21000 + 145 / 100 = 21001 and plot (45 + 1) / 2 =
// 23, and 23146 gives the same by integer division. On false, map and plot are left untouched.
bool HouseDeedPlot(int32_t m, uint16_t& map, uint8_t& plot) {
  if (m >= 23001 && m <= 23999) map = static_cast<uint16_t>(21000 + (m % 23000) / 100);
  else if (m >= 24001 && m <= 24999) map = static_cast<uint16_t>(22000 + (m % 24000) / 100);
  else return false;
  plot = static_cast<uint8_t>(((m % 100) + 1) / 2);
  return true;
}

void SellPlotConfirmed(bool ok) {
  if (!ok || HouseState == nullptr || GameSender == nullptr) return;
  GameSender->SendPlotSellToSystem(HouseState->ClickedMap, static_cast<uint8_t>(HouseState->ClickedPlotNo & 0xFF));
}

Tqel_PickUpForm::Tqel_PickUpForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  const uint8_t mode = PopMode();
  const bool list = mode == 2 || mode == 3;
  // The button's place is fixed here, lower for the longer lists of modes 2 and 3. ShowForm
  // refills the rows but does not move the button, so the mode must be right at creation.
  CloseButton = AddHouseButton(this, list ? 90 : 80, list ? 198 : 156, 48, 20, HouseButtonPicture("flw003"),
                               [] { CloseForm(); });
}

void Tqel_PickUpForm::Open() { EnsureHeldForm(HouseActionPop)->ShowForm(); }

void Tqel_PickUpForm::ShowForm() {
  const uint8_t mode = PopMode();
  Rows.clear();
  HotRow = -1;
  switch (mode) {
    case 0:
      Caption = "请选择授权方式";
      Rows = {"1. 授权给组织所有人", "2. 输入被授权人姓名", "3. 查看授权名单"};
      break;
    case 1:
      Caption = "请选择取消授权方式";
      Rows = {"1. 取消授权给组织所有人", "2. 输入取消被授权人姓名", "3. 取消全部授权人(不含组织)", "4. 查看授权名单"};
      break;
    case 2:
      Caption = "请选择想放置的招牌";
      for (int32_t s = 1; s <= 6; ++s) Rows.push_back(std::to_string(s) + ". " + SignboardName(s));
      Rows.emplace_back("7. 不放置招牌");
      break;
    case 3:
      Caption = "请选择家俱授权使用方式";
      Rows = {"1. 输入被授权人姓名", "2. 输入取消被授权人姓名", "3. 授权给组织所有人",
              "4. 取消授权给组织所有人", "5. 取消全部授权人使用", "6. 查看授权名单"};
      break;
    case 4:
      Caption = "请点选欲缴纳房税之房子";
      // A plot without an address row or without a house keeps its place.
      if (HouseState != nullptr)
        for (size_t i = 0; i < OwnPlotCount && i < Tqel_homeHandle::OwnPlotSlots; ++i) {
          // OwnPlotCount must be written to the pop before ShowForm runs; the second bound keeps a
          // count above 6 from reading past OwnPlots.
          const Rqel_EmptySpace& h = HouseState->OwnPlots[i];
          const Rqel_EmptySpace* row = Tqel_homeHandle::FindAddress(h.Map, h.PlotNo);
          // The empty string keeps row numbers equal to OwnPlots slots, which PayHouseTax relies
          // on: if slot 1 has no house, pressing the third row still gives 2.
          Rows.push_back(row != nullptr && h.Kind != 0 ? row->Address : std::string());
        }
      break;
    case 5:
      Caption = "请点选要如何处理此空地";
      Rows = {"1. 我要卖掉此空地给系统", "2. 我要在此空地建造房子", "3. 我要缴纳此空地税", "4. 我要卖掉此空地给他人"};
      break;
    default:
      Caption.clear();
      break;
  }
  ShowModalForm(this);
}

// The pop is freed here, so a caller must copy what it needs from the pop beforehand and touch
// none of its members afterwards.
void Tqel_PickUpForm::CloseForm() {
  // The tax token's mark lasts as long as its choice.
  if (CommandBar != nullptr) CommandBar->HouseCommandMark = 0;
  CloseModalHeldForm(HouseActionPop);
}

void Tqel_PickUpForm::CheckHouseDeed(uint16_t map, uint8_t plot) {
  if (OwnRole == nullptr) return;
  const InventoryPage& page = OwnRole->Pages[2];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
    const InventoryEntry& e = page.Entries[i];
    if (e.ItemId != kDeedItem) continue;
    uint16_t m = 0;
    uint8_t p = 0;
    if (HouseDeedPlot(e.SecondKey, m, p) && m == map && p == plot) {
      DeedFlag = 1;
      return;
    }
  }
}

int32_t Tqel_PickUpForm::RowAt(int32_t x, int32_t y) const {
  const uint8_t mode = PopMode();
  const int32_t step = RowStep(mode);
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (Rows[i].empty()) continue;
    const auto n = static_cast<int32_t>(i);
    // In mode 0, row 1 spans Top + 70 to Top + 86 with both edges included; row 0 ends at Top +
    // 61, so a press in the gap hits nothing.
    const int32_t top = Top + RowHitTop(mode) + step * n;
    const int32_t bottom = Top + 61 + step * n;
    const int32_t left = Left + 18;
    // The width is reckoned at 12 pixels a byte, counted from Left and not from the start of the
    // text: 10 bytes reach to Left + 120.
    const int32_t right = Left + 12 * static_cast<int32_t>(Rows[i].size());
    if (x >= left && x <= right && y >= top && y <= bottom) return n;
  }
  return -1;
}

void Tqel_PickUpForm::Paint(Surface& target) {
  const uint8_t mode = PopMode();
  PaintHouseBackground(target, *this, mode == 2 || mode == 3 ? "add002" : "add003");
  DrawHouseText(target, Left + TitleDx(mode), Top + 20, kPopBlue, Caption);
  for (size_t i = 0; i < Rows.size(); ++i) {
    const auto n = static_cast<int32_t>(i);
    DrawHouseText(target, Left + RowLeft(mode), Top + RowTop(mode) + RowStep(mode) * n, n == HotRow ? kPopRed : kPopBlue,
                  Rows[i], 16);
  }
}

void Tqel_PickUpForm::Render(Tgk_MenuHandler& handler) {
  HotRow = RowAt(handler.MouseX, handler.MouseY);
  RenderSelfAndChildren(handler);
}

void Tqel_PickUpForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (HouseState == nullptr) return;
  const uint8_t mode = PopMode();
  if (row < 0) {
    // The furniture list closes on a press beside its rows too.
    if (mode == 3) CloseForm();
    return;
  }
  switch (mode) {
    case 0: return AuthoriseRow(row);
    case 1: return CancelRightsRow(row);
    case 2: return SignRow(row);
    case 3: return FurnitureRightsRow(row);
    case 4:
      // The pop closes after the payment here, because PayHouseTax uses the pop's DeedFlag and the
      // token mark that CloseForm clears. The other row handlers close the pop themselves.
      PayHouseTax(*this, row);
      return CloseForm();
    case 5: return OwnEmptyPlotRow(row);
    default: return CloseForm();
  }
}
