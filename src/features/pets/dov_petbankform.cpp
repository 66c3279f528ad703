#include "features/pets/dov_petbankform.h"

#include <algorithm>
#include <functional>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/shops/activated_items.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_image.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/item_transfer_rules.h"

Tdov_PetBankForm* PetBankWindow = nullptr;

void FreePetBankWindows() {
  delete PetBankWindow;
  PetBankWindow = nullptr;
  FreePetSkillWindows();
}

namespace {

constexpr uint16_t kPetBackpack = 58205;

void BankNotice(const std::string& text, int kind) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

int32_t BankItemWeight(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->Weight() : 0;
}

bool BankIdIn(uint16_t id, uint16_t lo, uint16_t hi) { return id >= lo && id <= hi; }

// Goods the pet may not keep whatever their trade class.
bool NeverStoredOnPet(uint16_t id) {
  static constexpr uint16_t kSingles[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
  if (std::find(std::begin(kSingles), std::end(kSingles), id) != std::end(kSingles)) return true;
  if (BankIdIn(id, 38101, 38105) || BankIdIn(id, 45018, 45027) || BankIdIn(id, 48005, 48009)) return true;
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr && r->TradeClass() == 10;
}

bool IsManual(uint16_t id) {
  return BankIdIn(id, 33553, 33557) || BankIdIn(id, 33624, 33635) || BankIdIn(id, 56001, 56999) ||
         BankIdIn(id, 57001, 57699) || BankIdIn(id, 57701, 57999);
}

bool SameBankItem(const Rvy_ItemType& a, const Rvy_ItemType& b) {
  return a.ItemId == b.ItemId && a.SecondKey == b.SecondKey && a.Extra == b.Extra;
}

std::string BankPayload(const std::vector<Rvy_ItemType>& list, bool& backpack) {
  std::string out;
  for (const Rvy_ItemType& e : list) {
    if (e.ItemId == 0) continue;
    if (e.ItemId == kPetBackpack) backpack = true;
    out += static_cast<char>(e.ItemId & 0xFF);
    out += static_cast<char>(e.ItemId >> 8);
    out += static_cast<char>(e.SecondKey & 0xFF);
    out += static_cast<char>(e.SecondKey >> 8);
    out += static_cast<char>(e.Extra);
  }
  return out;
}

Tvy_Pet* BankPetFigure() {
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->Pet.get() : nullptr;
}

}  // namespace

int64_t CarriedMoneyLimit() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  const int32_t figure = own != nullptr ? own->GetFigure() : 0;
  const bool merchant = (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
  if (merchant && OwnRole != nullptr && OwnRole->MerchantLevel >= 10)
    return static_cast<int64_t>(OwnRole->MerchantLevel / 10) * 100000000;
  return 6000000;
}

namespace {

void BankText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 1, colour, 0, 400, 20, text, true});
}

// A release inside the window moves the pressed cell's item; one outside
// leaves it.
bool BankDropInside(const Tgk_Form* form, HoverObject* target) {
  if (GameMenuHandler == nullptr) return true;
  const int32_t x = GameMenuHandler->MouseX, y = GameMenuHandler->MouseY;
  if (x >= form->Left && x < form->Left + form->Width && y >= form->Top && y < form->Top + form->Height) return true;
  return target != nullptr && form->Contains(target);
}

}  // namespace

Tdov_PetBankForm::Tdov_PetBankForm() {
  PlayerLoad = OwnRole != nullptr ? OwnRole->GetCarriedWeight() : 0;
  SetBounds(165, 120, 470, 350);
  SetEnabled(true);
  PicId = WidgetPicIndex("pbk001");
  static constexpr const char* kTabs[4] = {"ptr005", "ptr006", "ptr007", "ptr008"};
  for (int32_t t = 0; t < 4; ++t)
    TabButtons[static_cast<size_t>(t)] =
        PicButton(this, 20 + 50 * t, 40, 48, 20, kTabs[t], [this, t] { SelectTab(t + 1); });
  UpButton = PicButton(this, 225, 70, 17, 20, "pad018", [this] {
    int32_t& top = TopRows[static_cast<size_t>(Page - 1)];
    if (top > 0) --top;
  });
  DownButton = PicButton(this, 225, 210, 17, 20, "pad019", [this] {
    SyncPlayerScroll();
    const auto p = static_cast<size_t>(Page - 1);
    if (TopRows[p] < MaxTopRows[p]) ++TopRows[p];
  });
  BagUpButton = PicButton(this, 435, 40, 17, 20, "pad018", [this] {
    if (PetTopRow > 0) --PetTopRow;
  });
  BagDownButton = PicButton(this, 435, 260, 17, 20, "pad019", [this] {
    if (PetTopRow < BagRows - 6) ++PetTopRow;
  });
  DepositButton = PicButton(this, 20, 310, 48, 20, "pbk002", [this] { AskAmount(false); });
  WithdrawButton = PicButton(this, 80, 310, 48, 20, "pbk003", [this] { AskAmount(true); });
  OkButton = PicButton(this, 270, 300, 74, 32, "pad020", [this] { Confirm(); });
  CancelButton = PicButton(this, 370, 300, 74, 32, "pad021", [this] { Cancel(); });
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* cell = new Tvy_PetItemImage(this, c, r, 3);
      cell->SetBounds(20 + 40 * c, 70 + 40 * r, 36, 36);
      cell->SetVisible(true);
      cell->OwnerTopRow = [this] { return TopRows[static_cast<size_t>(std::clamp(Page, 1, 4) - 1)]; };
      cell->OwnerPage = [this] { return Page; };
      cell->OnDrop = [this, c, r](Tgk_Image*, HoverObject* target) {
        if (BankDropInside(this, target)) CellClicked(0, c, r);
      };
      PlayerCells[static_cast<size_t>(r * 5 + c)] = cell;
    }
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < BagColumns; ++c) {
      auto* cell = new Tvy_PetItemImage(this, c, r, 5);
      cell->SetBounds(270 + 40 * c, 40 + 40 * r, 36, 36);
      cell->SetVisible(true);
      cell->OwnerTopRow = [this] { return PetTopRow; };
      cell->OwnerEntry = [this](int32_t i) {
        const int32_t column = i / BagRows, row = i % BagRows;
        if (i < 0 || column >= BagColumns) return PetCellEntry{};
        const Rvy_ItemType& e = Bag[static_cast<size_t>(row)][static_cast<size_t>(column)];
        return PetCellEntry{e.ItemId, static_cast<int16_t>(e.SecondKey), e.Extra, e.Value};
      };
      cell->OnDrop = [this, c, r](Tgk_Image*, HoverObject* target) {
        if (BankDropInside(this, target)) CellClicked(1, c, r);
      };
      BagGrid[static_cast<size_t>(r * BagColumns + c)] = cell;
    }
  SetVisible(false);
}

Tdov_PetBankForm::~Tdov_PetBankForm() = default;

void Tdov_PetBankForm::Reset() {
  Bag = {};
  PutList.clear();
  TakeList.clear();
  BagCount = 0;
  PetLoad = 0;
  LoadBag();
  Withdraw = 0;
  SelectTab(Page);
  Open = 1;
  Modal = 1;
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  if (GameMenuHandler->Forms.IndexOf(this) < 0) GameMenuHandler->AddForm(this);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_PetBankForm::LoadBag() {
  if (GameStage == nullptr) return;
  const auto& bags = GameStage->PetBagSlots.Bags;
  for (size_t column = 0; column < BagColumns; ++column)
    for (size_t row = 0; row < BagRows; ++row) {
      const auto& s = bags[column][row];
      if (s.ItemId == 0) continue;
      Rvy_ItemType& e = Bag[row][column];
      e.ItemId = s.ItemId;
      e.SecondKey = s.SecondKey;
      e.Extra = s.Extra;
      ++BagCount;
      PetLoad += BankItemWeight(s.ItemId);
    }
}

void Tdov_PetBankForm::SyncPlayerScroll() {
  for (size_t p = 0; p < 4; ++p) {
    const int32_t length = OwnRole != nullptr ? std::clamp(OwnRole->Pages[p].Length, 0, InventoryPage::Capacity) : 0;
    MaxTopRows[p] = std::max(0, (length + 4) / 5 - 1);
    TopRows[p] = std::clamp(TopRows[p], 0, MaxTopRows[p]);
  }
}

void Tdov_PetBankForm::SelectTab(int32_t page) {
  if (page < 1 || page > 4) return;
  Page = page;
  SyncPlayerScroll();
  PetTopRow = 0;
}

void Tdov_PetBankForm::CellClicked(int32_t side, int32_t column, int32_t row) {
  if (side == 0) {
    if (column < 0 || column > 4 || row < 0 || row > 3) return;
    PutIntoBag(Page, (TopRows[static_cast<size_t>(Page - 1)] + row) * 5 + column);
  } else if (side == 1) {
    if (row < 0 || row > 5) return;
    TakeFromBag(column, PetTopRow + row);
  }
}

void Tdov_PetBankForm::PutIntoBag(int32_t page, int32_t slot) {
  if (OwnRole == nullptr || page < 1 || page > 4 || slot < 0 || slot >= InventoryPage::Capacity) return;
  const InventoryEntry entry = OwnRole->Pages[page - 1].Entries[slot];
  const uint16_t id = entry.ItemId;
  if (id == 0) return;
  const int32_t maxLoad = OwnRole->GetPetLoadCapacity();
  if (PetLoad >= maxLoad) return BankNotice("宠物无足够负重！", 2);
  if (OwnRole->GetPetSickFlag() == 1) return BankNotice("宠物生病了无法帮你背负物品！", 2);
  if (OwnRole->GetPetFatigue() > 200) return BankNotice("宠物太累了无法帮你背负物品！", 2);
  if (OwnRole->GetPetMood() == 4) return BankNotice("宠物难过中无法帮你背负物品！", 2);
  if (page == 3) {
    if (id == kPetBackpack && BagCount > 0) return BankNotice("放入宠物背包失败,请先清空宠物身上其他物品", 0);
    if (id == 48012 || id == 48013 || id == 48015) return BankNotice("此物品不可存放", 0);
    if (id == 40943 && OwnRole->HasWaistPackItems()) return BankNotice("请先卸下霹雳腰包上的东西", 0);
  }
  if (!IsItemTransferable(id, 0)) return BankNotice("此物品不可存放", 0);
  if (NeverStoredOnPet(id)) return BankNotice("此物品不可储存", 0);
  if (BagCount >= BagCells) return;
  if (IsManual(id)) return BankNotice("秘笈手札只能存放于书柜", 0);
  const int32_t weight = BankItemWeight(id);
  if (maxLoad < weight + PetLoad) return BankNotice("宠物负重量不足", 2);
  if (page == 3 && id == kPetBackpack && BagsHold(kPetBackpack)) return BankNotice("宠物身上已背背包", 2);
  if (RefuseActivatedItem(id, entry.SecondKey, entry.Extra)) return;
  Rvy_ItemType moved;
  moved.ItemId = id;
  moved.SecondKey = entry.SecondKey;
  moved.Extra = entry.Extra;
  for (auto& row : Bag)
    for (Rvy_ItemType& cell : row) {
      if (cell.ItemId != 0) continue;
      cell = moved;
      PutList.push_back(moved);
      PetLoad += weight;
      PlayerLoad -= weight;
      ++BagCount;
      OwnRole->RemoveItem(id, entry.SecondKey, 0, entry.Extra);
      return;
    }
}

void Tdov_PetBankForm::TakeFromBag(int32_t column, int32_t row) {
  if (OwnRole == nullptr || column < 0 || column >= BagColumns || row < 0 || row >= BagRows) return;
  Rvy_ItemType& cell = Bag[static_cast<size_t>(row)][static_cast<size_t>(column)];
  if (cell.ItemId == 0) return;
  if (BagCount > 1 && cell.ItemId == kPetBackpack) {
    BankNotice("取下宠物背包失败,请先清空宠物身上其他物品", 2);
    Cancel();  // frees the window
    return;
  }
  if (OwnRole->CountAllItems() >= 300) return BankNotice("空间不足", 2);
  const int32_t weight = BankItemWeight(cell.ItemId);
  if (OwnRole->GetMaxLoad() < weight + PlayerLoad) return BankNotice("玩家负重量不足", 2);
  if (--BagCount < 0) {
    BagCount = 0;
    return;
  }
  PetLoad -= weight;
  PlayerLoad += weight;
  OwnRole->AddItem(cell.ItemId, cell.SecondKey, cell.Extra, 0);
  TakeList.push_back(cell);
  cell = Rvy_ItemType{};
}

void Tdov_PetBankForm::DropPairs() {
  // An item put in and taken out again is no move at all; only the same
  // item (id, second key and extra byte) cancels out.
  for (Rvy_ItemType& take : TakeList) {
    if (take.ItemId == 0) continue;
    for (Rvy_ItemType& put : PutList) {
      if (put.ItemId == 0 || !SameBankItem(put, take)) continue;
      put = Rvy_ItemType{};
      take = Rvy_ItemType{};
      break;
    }
  }
}

void Tdov_PetBankForm::Confirm() {
  if (!PutList.empty() || !TakeList.empty()) {
    DropPairs();
    bool takesBackpack = false, putsBackpack = false;
    const std::string take = BankPayload(TakeList, takesBackpack);
    const std::string put = BankPayload(PutList, putsBackpack);
    if (Tvy_Pet* pet = BankPetFigure()) {
      if (takesBackpack) pet->Carries58205 = 0;
      if (putsBackpack) pet->Carries58205 = 1;
    }
    if (GameSender != nullptr) {
      if (!take.empty()) GameSender->SendPetBankCommand(29, take, 0);
      if (!put.empty()) GameSender->SendPetBankCommand(28, put, 0);
    }
    PutList.clear();
    TakeList.clear();
  }
  Close();
}

void Tdov_PetBankForm::Undo() {
  DropPairs();
  if (OwnRole != nullptr) {
    for (const Rvy_ItemType& e : PutList)
      if (e.ItemId != 0) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
    for (const Rvy_ItemType& e : TakeList)
      if (e.ItemId != 0) OwnRole->RemoveItem(e.ItemId, e.SecondKey, 0, e.Extra);
  }
  PutList.clear();
  TakeList.clear();
}

void Tdov_PetBankForm::Cancel() {
  Undo();
  Close();
}

void Tdov_PetBankForm::Close() {
  PutList.clear();
  TakeList.clear();
  Open = 0;
  Modal = 0;
  if (MoneyInput) MoneyInput->Visible = 0;
  SetVisible(false);
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
  if (PetBankWindow != this) return;
  PetBankWindow = nullptr;
  // A button of the window may be what closes it: freed after the frame.
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(this) >= 0)
    GameMenuHandler->QueueFree(this);
  else
    delete this;
}

void Tdov_PetBankForm::OpenMoneyInput() {
  if (MoneyInput && MoneyInput->Visible != 0) return;
  if (!MoneyInput) MoneyInput = std::make_unique<Tdov_InputEditForm>(*this);
  MoneyInput->Open();
}

void Tdov_PetBankForm::AskAmount(bool withdraw) {
  OpenMoneyInput();
  Withdraw = withdraw ? 1 : 0;
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      withdraw ? "请输入取出金额" : "请输入存入金额", 9999999,
      [](DialogContext context, bool ok, int32_t n) {
        auto* bank = static_cast<Tdov_PetBankForm*>(context);
        if (bank != PetBankWindow || bank == nullptr || !bank->MoneyInput) return;
        if (!ok) return bank->MoneyInput->Close();
        bank->MoneyInput->Text = std::to_string(n);
        bank->MoneyInput->Confirm();
        // A refusal keeps the input for another try; the prompt is gone.
        if (bank->MoneyInput->Visible != 0) bank->MoneyInput->Close();
      },
      this);
}

void Tdov_PetBankForm::Paint(Surface& target) {
  const int32_t x = Left, y = Top;
  if (WidgetPics != nullptr && PicId >= 0)
    WidgetPics->DrawPic(PicId, target, x, y, true);
  else
    target.FillRect({x, y, x + Width, y + Height}, 0x2104);
  constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF;
  BankText(target, x + 20, y + 14, kYellow, "身上的物品");
  BankText(target, x + 270, y + 14, kYellow, "Q宝背包");
  const int32_t petMax = OwnRole != nullptr ? OwnRole->GetPetLoadCapacity() : 0;
  const int32_t playerMax = OwnRole != nullptr ? OwnRole->GetMaxLoad() : 0;
  BankText(target, x + 20, y + 240, kYellow, "Q宝负重");
  BankText(target, x + 90, y + 240, kWhite, std::to_string(PetLoad) + "/" + std::to_string(petMax));
  BankText(target, x + 20, y + 260, kYellow, "玩家负重");
  BankText(target, x + 90, y + 260, kWhite, std::to_string(PlayerLoad) + "/" + std::to_string(playerMax));
  BankText(target, x + 20, y + 284, kYellow, "Q宝金钱");
  BankText(target, x + 90, y + 284, kWhite, std::to_string(OwnRole != nullptr ? OwnRole->GetPetMoney() : 0));
  BankText(target, x + 150, y + 312, kYellow, "玩家金钱");
  BankText(target, x + 220, y + 312, kWhite, std::to_string(OwnRole != nullptr ? OwnRole->Money : 0));
  BankText(target, x + 270, y + 282, kWhite, std::to_string(BagCount) + "/" + std::to_string(BagCells));
}

void Tdov_PetBankForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

bool Tdov_PetBankForm::BagsHold(uint16_t itemId) const {
  for (const auto& row : Bag)
    for (const Rvy_ItemType& e : row)
      if (e.ItemId == itemId) return true;
  return false;
}

// ---- the money input ----------------------------------------------------------

Tdov_InputEditForm::Tdov_InputEditForm(Tdov_PetBankForm& bank) : Bank(bank) { Bank.Withdraw = 0; }

void Tdov_InputEditForm::Open() {
  Text.clear();
  Visible = 1;
  Bank.Modal = 0;
}

void Tdov_InputEditForm::Confirm() {
  if (Text.empty()) return BankNotice("请输入正确数字", 2);
  if (Text.size() > 7 || !std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Text.clear();
    return;
  }
  const int64_t amount = std::stoll(Text);
  const int64_t carried = OwnRole != nullptr ? OwnRole->Money : 0;
  const int64_t petMoney = OwnRole != nullptr ? OwnRole->GetPetMoney() : 0;
  const auto refuse = [this](const char* text) {
    BankNotice(text, 2);
    Text.clear();
  };
  if (Bank.Withdraw != 0) {
    if (amount + carried > CarriedMoneyLimit()) return refuse("玩家金额上限已满");
    if (petMoney < amount) return refuse("宠物身上无那么多金额！");
    if (amount != 0 && GameSender != nullptr) GameSender->SendPetBankCommand(32, std::string(), amount);
  } else {
    if (petMoney + amount > Tdov_PetBankForm::PetMoneyLimit) return refuse("宠物金额上限已满");
    if (carried < amount) return refuse("玩家身上无足够金额！");
    if (amount != 0 && GameSender != nullptr) GameSender->SendPetBankCommand(31, std::string(), amount);
  }
  Close();
}

void Tdov_InputEditForm::Close() {
  Visible = 0;
  Text.clear();
  Bank.Modal = 1;
}
