// The portable stall's windows, one design for both sets (the set's policy
// in StallSet says where they differ): the stall item window (putting goods
// in and taking them out, the four actions), the price-setting window and
// its unit-price input, the buying window of another player's stall and the
// hawking-text window. Each is a singleton held in its set; the TB_ classes
// are the first set's, the TK_ classes the second's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "features/housing/stalls/stall_sets.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_Editor;
class TB_ListBox;
class TMir_Grid;

using StallEntry = Tgk_Role::StallEntry;

class StallWindow : public Tgk_Form {
 public:
  explicit StallWindow(StallSet& set) : Set(set) {}
  StallSet& Set;
  // The stall item window that opened a price or hawking window.
  StallItemWindow* Owner = nullptr;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

class StallItemWindow : public StallWindow {
 public:
  explicit StallItemWindow(StallSet& set);
  struct Label {
    std::string Text;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }
  };
  std::array<Label, 4> Labels;
  TMir_Grid* Grid = nullptr;
  TB_ListBox* List = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  std::array<StallEntry, 50> Rows{};
  int32_t HoveredRow = -1;
  std::string PriceLabel, PriceText;
  // The pending count question.
  StallEntry Asked{};
  int32_t AskedMax = 0;

  void Open();
  void Fill();
  void UpdateRow(const StallEntry& entry, bool giveBack);
  void UpdatePrice(uint16_t item, uint16_t key);
  void DoAction(int32_t n);
  int32_t RowOf(uint16_t item, uint16_t key) const;
  int32_t StallCount(uint16_t item, uint16_t key) const;
  int32_t LineCount() const;
  void PutOneItem(uint16_t item, uint16_t key, int32_t cellIndex, uint8_t extra);
  void AskPutInCount(uint16_t item, uint16_t key);
  void PutInAnswer(bool ok, int64_t k);
  void TakeOneItem(int32_t line);
  void AskTakeOutCount(int32_t line);
  void TakeOutAnswer(bool ok, int64_t k);
  void ShowRowInfo(int32_t row, int32_t mouseY = 0);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  // Tests 1..6 of a put-in; the notice of the first that fails, else empty.
  std::string PutInRefusal(uint16_t item, uint16_t key) const;
  bool LabelsOnlyPackUp() const;
};

class StallPriceWindow : public StallWindow {
 public:
  explicit StallPriceWindow(StallSet& set);
  TB_ListBox* List = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  std::array<StallEntry, 50> Rows{};
  int32_t HoveredRow = -1;
  std::string PriceLabel, PriceText;

  void Open(StallItemWindow* owner);
  void Fill();
  void UpdatePrice(uint16_t item, uint16_t key);
  int32_t RowOf(uint16_t item, uint16_t key) const;
  void EditPrice(int32_t row);
  void AskCancelSale(int32_t row);
  void CancelSaleAnswer(bool ok, int32_t row);
  void PriceAnswer(int32_t row, uint16_t payItem, uint16_t payCount, uint32_t money);
  void ShowRowInfo(int32_t row, int32_t mouseY = 0);
  void Paint(Surface& target) override;
};

class StallUnitPriceWindow : public StallWindow {
 public:
  explicit StallUnitPriceWindow(StallSet& set);
  std::string Title = "《请输入单价》";
  int32_t TitleWidth = 112;
  Tgk_Editor* NameEditor = nullptr;
  Tgk_Editor* CountEditor = nullptr;
  Tgk_Editor* MoneyEditor = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  int32_t Row = -1;

  void OpenInput(int32_t row, const std::string& title, uint32_t money, uint16_t count, const std::string& name);
  void Confirm();
  void Paint(Surface& target) override;
};

class StallBuyWindow : public StallWindow {
 public:
  explicit StallBuyWindow(StallSet& set);
  StallEntry Offer{};
  int32_t MaxQuantity = 0;
  std::string LeftText, PriceText, Prompt;
  Tgk_Editor* QuantityEditor = nullptr;
  Tgk_Button* BuyButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  bool PopupShown = false;

  void ShowOffer(const StallEntry& entry);
  void Buy();
  void Paint(Surface& target) override;
};

class StallHawkWindow : public StallWindow {
 public:
  explicit StallHawkWindow(StallSet& set);
  std::array<Tgk_Editor*, 5> Editors{};
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  void Open(StallItemWindow* owner);
  void Fill();
  void Confirm();
  void Paint(Surface& target) override;
};

// The two sets' classes.
class TB_StallInOutItemForm : public StallItemWindow {
 public:
  TB_StallInOutItemForm() : StallItemWindow(FirstStall) {}
};
class TK_StallInOutItemForm : public StallItemWindow {
 public:
  TK_StallInOutItemForm() : StallItemWindow(SecondStall) {}
};
class TB_SetItemPriceForm : public StallPriceWindow {
 public:
  TB_SetItemPriceForm() : StallPriceWindow(FirstStall) {}
};
class TK_SetItemPriceForm : public StallPriceWindow {
 public:
  TK_SetItemPriceForm() : StallPriceWindow(SecondStall) {}
};
class TB_InputPriceForm : public StallUnitPriceWindow {
 public:
  TB_InputPriceForm() : StallUnitPriceWindow(FirstStall) {}
};
class TK_InputPriceForm : public StallUnitPriceWindow {
 public:
  TK_InputPriceForm() : StallUnitPriceWindow(SecondStall) {}
};
class TB_StallTradeForm : public StallBuyWindow {
 public:
  TB_StallTradeForm() : StallBuyWindow(FirstStall) {}
};
class TK_StallTradeForm : public StallBuyWindow {
 public:
  TK_StallTradeForm() : StallBuyWindow(SecondStall) {}
};
class TB_SetHawkString : public StallHawkWindow {
 public:
  TB_SetHawkString() : StallHawkWindow(FirstStall) {}
};
class TK_SetHawkString : public StallHawkWindow {
 public:
  TK_SetHawkString() : StallHawkWindow(SecondStall) {}
};

// Modal off, out of the window list, freed, the set's slot cleared; a price
// or hawking window gives the modal state back to its owner while the owner
// still exists.
template <class W>
void CloseStallWindow(W*& slot) {
  W* w = slot;
  if (w == nullptr) return;
  StallItemWindow* owner = w->Owner;
  StallSet& set = w->Set;
  CloseModalHeldForm(slot);
  if (owner != nullptr && owner == set.Goods && GameMenuHandler != nullptr)
    GameMenuHandler->SetModal(true, owner);
}

// Creates (and registers) the set's window when the set holds none.
StallItemWindow& EnsureStallGoods(StallSet& set);
StallPriceWindow& EnsureStallPrices(StallSet& set);
StallUnitPriceWindow& EnsureStallUnitPrice(StallSet& set);
StallBuyWindow& EnsureStallBuy(StallSet& set);
StallHawkWindow& EnsureStallHawk(StallSet& set);
// Item use: the set's stall item window, created when absent, opened.
void OpenStallGoods(StallSet& set);
// The first set's outside closing (pending interactions cancelled, map 66):
// the pack-up request, then every first-set window that exists.
void PackUpFirstStall();
