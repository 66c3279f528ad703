/*
 * Asks for a last yes before a plot purchase, a loan payment or a stall action. ConfirmMode in the
 * shared HouseState selects the job, and the fields beside it supply the slot, price and names;
 * they must be set before Open, as the constructor already places the buttons by the mode. Confirm
 * tests money or carrying room where the mode needs it and sends the request. The money on this
 * side is not changed here.
 */
#include "features/housing/houses/qel_okcancelform.h"

#include <string>

#include "chars/gk_role.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/houses/qel_regraterform.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"

Tqel_OkCancelForm* HouseConfirmDialog = nullptr;

namespace {

uint8_t ConfirmModeNow() { return HouseState != nullptr ? HouseState->ConfirmMode : 0; }

uint32_t OwnMoneyNow() { return OwnRole != nullptr ? OwnRole->Money : 0; }

// ClickedIndex counts from 1 and the table from 0, so index 1 reads the first entry. An index of 0
// or one past the table's size gives null, which callers must test.
const Rqel_EmptySpace* ClickedAddressRow() {
  if (HouseState == nullptr) return nullptr;
  const int32_t i = HouseState->ClickedIndex;
  const auto& table = Tqel_homeHandle::PlotAddressTable();
  if (i < 1 || static_cast<size_t>(i) > table.size()) return nullptr;
  return &table[static_cast<size_t>(i - 1)];
}

}  // namespace

Tqel_OkCancelForm::Tqel_OkCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  // Read once, at creation: the plot background needs other button places than the rest. Paint
  // reads the mode anew each time.
  const bool plot = ConfirmModeNow() == 0;
  OkButton = AddHouseButton(this, plot ? 36 : 30, plot ? 96 : 89, 48, 20, HouseButtonPicture("flw002"),
                            [this] { Confirm(); });
  CancelButton = AddHouseButton(this, plot ? 142 : 112, plot ? 96 : 89, 48, 20, HouseButtonPicture("flw003"),
                                [] { CloseForm(); });
}

void Tqel_OkCancelForm::Open() { EnsureHeldForm(HouseConfirmDialog)->ShowForm(); }

void Tqel_OkCancelForm::ShowForm() { ShowModalForm(this); }

void Tqel_OkCancelForm::CloseForm() { CloseModalHeldForm(HouseConfirmDialog); }

void Tqel_OkCancelForm::Confirm() {
  if (HouseState == nullptr) return CloseForm();
  Tqel_homeHandle& s = *HouseState;
  const uint32_t money = OwnMoneyNow();
  switch (s.ConfirmMode) {
    case 0: {
      // The plot limit is tested before the price, so an owner with no plot left to buy gets that
      // message whatever the money. This mode closes the dialog on every path.
      if (s.OwnPlotsFull()) {
        LogNotice("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地");
      } else if (const Rqel_EmptySpace* row = ClickedAddressRow();
                 row != nullptr && static_cast<int64_t>(money) >= static_cast<int64_t>(row->PlotPrice)) {
        if (GameSender != nullptr) GameSender->SendPlotBuy(s.ClickedMap, static_cast<uint8_t>(s.ClickedPlotNo & 0xFF));
      } else {
        // Also reached when the pressed plot has no address row.
        LogNotice("你的金钱不足, 购买失败");
      }
      return CloseForm();
    }
    case 2:
      // Having exactly the instalment is enough. Both sides are widened to 64 bits so that neither
      // can wrap in the comparison. Too little money leaves the dialog open, unlike the plot
      // purchase.
      if (static_cast<int64_t>(money) >= static_cast<int64_t>(s.CurLoanInstalment)) {
        if (GameSender != nullptr) GameSender->SendLoanInstalment();
        return CloseForm();
      }
      LogNotice("你的金钱不足, 缴贷失败");
      return;
    case 3:
      // The sale has to go out first, because closing the stall window below sends the request to
      // leave.
      if (GameSender != nullptr) GameSender->SendWantedSell(s.WantedSlot);
      CloseForm();
      // The sale ends the visit: the stall's window closes and leaves.
      return Tqel_RegraterForm::CloseForm();
    case 4:
      if (GameSender != nullptr) GameSender->SendWantedWithdraw(s.WantedSlot);
      return CloseForm();
    case 5: {
      // An item without a record counts as weightless.
      const ItemRecord* item = RoleItemRecord(s.SaleItemId);
      const int64_t w = item != nullptr ? item->Weight() : 0;
      // The load must stay below the maximum: with 90 carried and a limit of 100, a weight of 9
      // passes and 10 is refused. Fewer than 300 items may be carried beforehand, and without a
      // role there is no room at all.
      const bool room = OwnRole != nullptr && w + OwnRole->GetCarriedWeight() < OwnRole->GetMaxLoad() &&
                        OwnRole->CountCarriedItems(false) < 300;
      if (!room) {
        LogNotice("空间或负重不足");
        return;
      }
      if (GameSender != nullptr) GameSender->SendSaleItemWithdraw(s.SaleSlot);
      return CloseForm();
    }
    default:
      return CloseForm();
  }
}

void Tqel_OkCancelForm::Paint(Surface& target) {
  const uint8_t mode = ConfirmModeNow();
  PaintHouseBackground(target, *this, mode == 0 ? "add006" : "add004");
  if (HouseState == nullptr) return;
  const Tqel_homeHandle& s = *HouseState;
  constexpr uint16_t kBlue = 0x001F;
  const auto text = [&](int32_t dx, int32_t dy, const std::string& t) { DrawHouseText(target, Left + dx, Top + dy, kBlue, t); };
  switch (mode) {
    case 0:
      // With no address row only the closing prompt is drawn, not a price.
      if (const Rqel_EmptySpace* row = ClickedAddressRow()) {
        text(12, 15, row->Address);
        text(55, 45, "此地价" + std::to_string(row->PlotPrice) + " 两");
      }
      text(53, 76, "欲购买请点选确定");
      break;
    case 2:
      text(40, 15, "贷款期数6期");
      text(35, 40, "第" + std::to_string(s.LoanPeriodsLeft) + "期" + std::to_string(s.CurLoanInstalment) + " 两");
      text(31, 65, "欲缴纳请点选确定");
      break;
    case 3:
      text(20, 15, "收购品名: " + s.WantedItemName);
      text(20, 40, "收购数量: " + std::to_string(s.WantedCount));
      text(20, 65, "收购总额: " + std::to_string(s.WantedTotal));
      break;
    case 4:
      text(28, 32, "你确定要取消收购");
      text(40, 65, s.WantedItemName);
      break;
    case 5:
      text(28, 32, "你确定要取消贩卖");
      text(40, 65, s.SaleItemName);
      break;
    default:
      break;
  }
}

void Tqel_OkCancelForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
