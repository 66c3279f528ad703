#include "features/housing/houses/qel_regraterform.h"

#include <vector>

#include "features/housing/houses/house_form_look.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/form_closing.h"
#include "ui/gk_closebutton.h"
#include "ui/mir_textinputform.h"

Tqel_RegraterForm* BuyingStallWindow = nullptr;

Tqel_RegraterForm::Tqel_RegraterForm() {
  SetBounds(135, 58, 571, 418);
  SetVisible(true);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(463, 36, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
  for (size_t s = 0; s < kSlots; ++s) {
    const auto column = static_cast<int32_t>(s % 2), row = static_cast<int32_t>(s / 2);
    auto* image = new Tqel_FurnitureItemImage(this, column, row);
    image->SetBounds(403 + 40 * column, 88 + 40 * row, 36, 36);
    SlotImages[s] = image;
  }
  if (HouseState != nullptr) {
    HouseState->SlotsOwner = 2;
    HouseState->SlotsReady = 1;
  }
}

Tqel_RegraterForm::~Tqel_RegraterForm() {
  if (HouseState != nullptr && HouseState->SlotsOwner == 2) HouseState->SlotsOwner = 1;
}

std::vector<BuyingStallSlot> Tqel_RegraterForm::ReadSlotRecords(const std::string& records) {
  if (records.size() % kRecordSize != 0) throw RangeError("buying stall: a slot record cut short");
  if (records.size() / kRecordSize > kSlots) throw RangeError("buying stall: more than 12 slots");
  const auto* p = reinterpret_cast<const uint8_t*>(records.data());
  std::vector<BuyingStallSlot> read;
  for (size_t at = 0; at < records.size(); at += kRecordSize, p += kRecordSize) {
    BuyingStallSlot s;
    s.SlotIndex = p[0];
    if (s.SlotIndex < 1 || s.SlotIndex > kSlots) throw RangeError("buying stall: slot index outside 1..12");
    s.ItemId = static_cast<uint16_t>(p[1] | p[2] << 8);
    s.Count = static_cast<uint16_t>(p[3] | p[4] << 8);
    s.Amount = static_cast<int32_t>(static_cast<uint32_t>(p[5]) | static_cast<uint32_t>(p[6]) << 8 |
                                    static_cast<uint32_t>(p[7]) << 16 | static_cast<uint32_t>(p[8]) << 24);
    if (s.Amount < 0) throw RangeError("buying stall: a negative amount");
    if (const ItemRecord* item = RoleItemRecord(s.ItemId)) {
      s.Name = CutGbk(item->Name(), 10);
      s.ItemPrice = item->Price();
    }
    read.push_back(s);
  }
  return read;
}

void Tqel_RegraterForm::AddSlots(const std::vector<BuyingStallSlot>& slots) {
  if (SlotCount + slots.size() > kSlots) throw RangeError("buying stall: more than 12 slots");
  for (const BuyingStallSlot& s : slots) Slots[SlotCount++] = s;
}

void Tqel_RegraterForm::ShowSlots(const std::string& records) {
  // Read first: a bad list opens no window.
  const std::vector<BuyingStallSlot> slots = ReadSlotRecords(records);
  Tqel_RegraterForm* w = EnsureHeldForm(BuyingStallWindow);
  w->AddSlots(slots);
  w->ShowForm();
}

void Tqel_RegraterForm::ShowForm() { ShowModalForm(this); }

void Tqel_RegraterForm::CloseForm() {
  if (BuyingStallWindow == nullptr) return;
  if (HouseState != nullptr) HouseState->SlotsOwner = 1;
  CloseModalHeldForm(BuyingStallWindow);
  if (GameSender != nullptr) GameSender->SendBuyingStallLeave();
}

void Tqel_RegraterForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "home10");
  DrawHouseText(target, Left + 226, Top + 20, 0x001F, "收购摊");
}

void Tqel_RegraterForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
