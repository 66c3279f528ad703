#include "features/housing/qel_pickupform.h"

#include "chars/gk_role.h"
#include "features/housing/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "platform/surface.h"
#include "ui/gk_closebutton.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "ui/widget_text.h"

Tqel_PickUpForm* HouseChoiceWindow = nullptr;

namespace {

constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kRed = 0xF800;
// The window is drawn on a light panel so its blue words read well.
constexpr uint16_t kPanel = 0xEF5B;

uint8_t Mode() { return HouseState != nullptr ? HouseState->PickMode : 0; }

// Left offset of the title by mode.
int32_t TitleDx(uint8_t mode) { return mode == 1 ? 27 : (mode == 2 || mode == 3) ? 21 : 33; }

// Rows are 25 pixels apart (23 in the signboard and furniture lists).
int32_t RowStep(uint8_t mode) { return mode == 2 || mode == 3 ? 23 : 25; }
int32_t RowLeft(uint8_t mode) { return mode == 0 || mode == 4 || mode == 5 ? 18 : 10; }
int32_t RowTop(uint8_t mode) { return mode == 1 ? 42 : 45; }
int32_t RowHitTop(uint8_t mode) { return mode == 1 || mode == 5 ? 42 : 45; }

}  // namespace

const char* SignboardName(int32_t sign) {
  static constexpr const char* kNames[] = {"门派招牌", "武器店招牌", "杂货店招牌", "防具店招牌", "木工所招牌", "食堂招牌"};
  return sign >= 1 && sign <= 6 ? kNames[sign - 1] : "";
}

Tqel_PickUpForm::Tqel_PickUpForm() {
  SetBounds(300, 200, 254, 240);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(232, 6, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
}

void Tqel_PickUpForm::ShowForm() {
  const uint8_t mode = Mode();
  Rows.clear();
  HotRow = -1;
  if (mode == 2) {
    Caption = "请选择想放置的招牌";
    for (int32_t s = 1; s <= 6; ++s) Rows.push_back(std::to_string(s) + ". " + SignboardName(s));
    Rows.emplace_back("7. 不放置招牌");
  } else if (mode == 4) {
    Caption = "请点选欲缴纳房税之房子";
    // One row per own plot counted; a plot without an address row or
    // without a house keeps its place empty.
    if (HouseState != nullptr)
      for (int32_t i = 0; i < PlotCount && i < Tqel_homeHandle::OwnHouseCount; ++i) {
        const Rqel_EmptySpace& h = HouseState->OwnHouses[static_cast<size_t>(i)];
        const Tqel_homeHandle::AddressRow* row = Tqel_homeHandle::FindAddress(h.MapNumber, h.Plot);
        Rows.push_back(row != nullptr && h.Style != 0 ? row->Address : std::string());
      }
  } else if (mode == 5) {
    Caption = "请点选要如何处理此空地";
    Rows = {"1. 我要卖掉此空地给系统", "2. 我要在此空地建造房子", "3. 我要缴纳此空地税", "4. 我要卖掉此空地给他人"};
  } else {
    Caption.clear();
  }
  ShowModalForm(this);
}

void Tqel_PickUpForm::CloseForm() {
  // The tax token's mark lasts as long as its choice.
  if (CommandBar != nullptr) CommandBar->HouseCommandMark = 0;
  CloseModalHeldForm(HouseChoiceWindow);
}

int32_t Tqel_PickUpForm::RowAt(int32_t x, int32_t y) const {
  const uint8_t mode = Mode();
  const int32_t step = RowStep(mode);
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (Rows[i].empty()) continue;
    const auto n = static_cast<int32_t>(i);
    const int32_t top = Top + RowHitTop(mode) + step * n;
    const int32_t bottom = Top + 61 + step * n;
    const int32_t left = Left + 18;
    const int32_t right = Left + 12 * static_cast<int32_t>(Rows[i].size());
    if (x >= left && x <= right && y >= top && y <= bottom) return n;
  }
  return -1;
}

void Tqel_PickUpForm::Paint(Surface& target) {
  const uint8_t mode = Mode();
  target.FillRect(Rect{Left, Top, Left + Width, Top + Height}, kPanel);
  DrawWidgetText(target, {0, Left + TitleDx(mode), Top + 20, 0, kBlue, 0, Width, 12, Caption, true});
  for (size_t i = 0; i < Rows.size(); ++i) {
    const auto n = static_cast<int32_t>(i);
    DrawWidgetText(target, {0, Left + RowLeft(mode), Top + RowTop(mode) + RowStep(mode) * n, 0,
                            n == HotRow ? kRed : kBlue, 0, Width, 16, Rows[i], true});
  }
}

void Tqel_PickUpForm::Render(Tgk_MenuHandler& handler) {
  HotRow = RowAt(handler.MouseX, handler.MouseY);
  RenderSelfAndChildren(handler);
}

namespace {

// The pressed plot's map and number as the plot requests carry them.
std::string PressedPlot() {
  const uint16_t map = HouseState->ClickedMap;
  return std::string{static_cast<char>(map & 0xFF), static_cast<char>(map >> 8),
                     static_cast<char>(HouseState->ClickedPlotNo & 0xFF)};
}

void OwnEmptyPlotRow(int32_t row) {
  switch (row) {
    case 0:
      // Selling to the game asks first.
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(
            0, "你确定要卖掉此空地吗?",
            [](DialogContext, bool ok, int32_t) {
              if (ok && HouseState != nullptr && GameSender != nullptr)
                GameSender->SendServiceRequest25(PressedPlot());
            },
            nullptr);
      break;
    case 1: HouseState->ShowHousePurchaseList(); break;
    case 2: {
      const int32_t index = HouseState->ClickedIndex;
      if (index < 1 || index > Tqel_homeHandle::AddressRowCount) break;
      const int32_t tax = Tqel_homeHandle::AddressTable()[static_cast<size_t>(index - 1)].Tax;
      const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
      if (money >= static_cast<uint32_t>(tax)) {
        if (GameSender != nullptr) GameSender->SendServiceRequest30(PressedPlot());
      } else {
        LogNotice("你的金钱不足, 缴税失败");
      }
      break;
    }
    default:
      // Selling to another player asks for the buyer's name in the house
      // input dialog, which is not built yet.
      break;
  }
}

// The house class the tax request carries, by house style.
uint8_t HouseClassOfStyle(uint8_t style) {
  switch (style) {
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 2;
    case 1: case 2: case 7: case 8: return 3;
    case 14: case 15: case 16: case 19: case 20: return 4;
    case 12: case 13: case 17: case 18: return 5;
    default: return 1;
  }
}

// The first entry of inventory page 3 holding the item, or -1.
int32_t FindPage3Item(uint16_t itemId) {
  if (OwnRole == nullptr) return -1;
  const InventoryPage& page = OwnRole->Pages[2];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
    if (page.Entries[i].ItemId == itemId) return i;
  return -1;
}

// Whether page 3 holds the deed (item 40840) of the plot: its second key
// is the plot's floor-1 map.
bool CarriesHouseDeed(uint16_t map, uint8_t plot) {
  constexpr uint16_t kDeed = 40840;
  if (OwnRole == nullptr) return false;
  const InventoryPage& page = OwnRole->Pages[2];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
    const InventoryEntry& e = page.Entries[i];
    if (e.ItemId != kDeed) continue;
    const int32_t m = e.SecondKey;
    int32_t district = 0;
    if (m >= 23001 && m <= 23999) district = 21000 + (m % 23000) / 100;
    if (m >= 24001 && m <= 24999) district = 22000 + (m % 24000) / 100;
    if (district != 0 && district == map && ((m % 100) + 1) / 2 == plot) return true;
  }
  return false;
}

// A press on own house i of the tax list: the tax is paid for one period,
// or with the tax token for twelve (which needs the house's deed).
void PayHouseTax(int32_t i) {
  if (i < 0 || i >= Tqel_homeHandle::OwnHouseCount || HouseState == nullptr) return;
  constexpr uint16_t kDeed = 40840, kTaxToken = 63063;
  const Rqel_EmptySpace& h = HouseState->OwnHouses[static_cast<size_t>(i)];
  const bool token = CommandBar != nullptr && CommandBar->HouseCommandMark != 0;
  int32_t tax = 0;
  bool deed = false;
  for (const Rqel_HomeStyle& row : HomeStyleTable) {
    if (row.StyleNumber != h.Style) continue;
    tax = row.HouseTax;
    if (token) deed = CarriesHouseDeed(h.MapNumber, h.Plot);
    break;
  }
  const uint16_t floor1 = h.FloorMaps[0];
  const std::string data{static_cast<char>(kDeed & 0xFF), static_cast<char>(kDeed >> 8),
                         static_cast<char>(floor1 & 0xFF), static_cast<char>(floor1 >> 8),
                         static_cast<char>(HouseClassOfStyle(h.Style))};
  const int32_t k = FindPage3Item(kTaxToken);
  const uint32_t money = OwnRole != nullptr ? OwnRole->Money : 0;
  const auto send = [&data] {
    if (GameSender != nullptr) GameSender->SendServiceRequest15(data);
  };
  if (k < 0 || !token) {
    // The money is unsigned, the tax signed: a negative tax always passes.
    if (tax < 0 || static_cast<uint32_t>(tax) < money)
      send();
    else
      LogNotice("你的金钱不足, 缴税失败");
    return;
  }
  const int64_t twelve = 12 * static_cast<int64_t>(tax);
  if (twelve > static_cast<int64_t>(money)) {
    LogNotice("你的金钱不足, 缴税失败");
  } else if (!deed) {
    LogNotice("房贷尚未缴完前 不用缴税");
  } else {
    OwnRole->UseItem(3, k, 0);
    send();
  }
}

}  // namespace

void Tqel_PickUpForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0 || HouseState == nullptr) return;
  const uint8_t mode = Mode();
  if (mode == 4) PayHouseTax(row);
  CloseForm();
  if (mode == 5) OwnEmptyPlotRow(row);
}
