/*
 * Runs the buying stall's window, where the keeper picks goods to order from a catalogue. Slots
 * holds the orders packed from the front, Catalogue the items that may be ordered, and IndexTable
 * the slot indexes in use; the three must change together. ShowSlots reads the server's records,
 * adds them and then builds the catalogue, which links each order to its row. A press on a row
 * opens the count dialog, and the server's answers come back through OrderAdded and OrderRemoved,
 * which also set the player's money.
 */
#include "features/housing/houses/qel_regraterform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "features/housing/houses/house_form_look.h"
#include "features/housing/houses/qel_inputqform.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "ui/form_closing.h"
#include "ui/gk_closebutton.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_noteform.h"

Tqel_RegraterForm* BuyingStallWindow = nullptr;

Tqel_RegraterForm::Tqel_RegraterForm() {
  SetBounds(135, 58, 571, 418);
  SetVisible(true);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(463, 36, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
  PageUpButton = AddHouseButton(this, 356, 83, 16, 20, "pad002", [this] { PageUp(); });
  PageDownButton = AddHouseButton(this, 356, 329, 16, 20, "pad003", [this] { PageDown(); });
  Thumb = AddHouseThumb(
      this, 351, kTrackStart, kTrackEnd, [this] { ThumbDragged(); }, [this] { SyncThumb(); });
  // Two columns filled row by row: slot 5 is column 1, row 2, and lands at (443, 168).
  for (size_t s = 0; s < kSlots; ++s) {
    const auto column = static_cast<int32_t>(s % 2), row = static_cast<int32_t>(s / 2);
    auto* image = new Tqel_FurnitureItemImage(this, column, row);
    image->SetBounds(403 + 40 * column, 88 + 40 * row, 36, 36);
    SlotImages[s] = image;
  }
  // Claims the shared slots for this window; closing and the destructor put the owner back to 1.
  if (HouseState != nullptr) {
    HouseState->SlotsOwner = 2;
    HouseState->SlotsReady = 1;
  }
}

// Resets the owner only while it is still this window's value, so a later owner is not
// overwritten.
Tqel_RegraterForm::~Tqel_RegraterForm() {
  if (HouseState != nullptr && HouseState->SlotsOwner == 2) HouseState->SlotsOwner = 1;
}

// A record is the slot index in one byte, then item id and count in two bytes each and the amount
// in four, low byte first: a count of 2C 01 is 300. Any bad record throws and no partial list is
// returned.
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
    // Each byte is widened to unsigned before the shift, because a high byte from 0x80 up would
    // overflow a signed int. Such an amount turns negative in the cast and is refused next.
    s.Amount = static_cast<int32_t>(static_cast<uint32_t>(p[5]) | static_cast<uint32_t>(p[6]) << 8 |
                                    static_cast<uint32_t>(p[7]) << 16 | static_cast<uint32_t>(p[8]) << 24);
    if (s.Amount < 0) throw RangeError("buying stall: a negative amount");
    // An item without a record is still listed, with the name and price a new slot starts with.
    if (const ItemRecord* item = RoleItemRecord(s.ItemId)) {
      s.Name = CutGbk(item->Name(), 10);
      s.ItemPrice = item->Price();
    }
    read.push_back(s);
  }
  return read;
}

// Appends to the orders already held, so the bound counts those as well as the new ones.
void Tqel_RegraterForm::AddSlots(const std::vector<BuyingStallSlot>& slots) {
  for (const BuyingStallSlot& s : slots) {
    if (SlotCount >= kSlots) throw RangeError("buying stall: a thirteenth order");
    Slots[SlotCount++] = s;
  }
}

void Tqel_RegraterForm::ShowSlots(const std::string& records) {
  // Read first: a bad list opens no window.
  const std::vector<BuyingStallSlot> slots = ReadSlotRecords(records);
  Tqel_RegraterForm* w = EnsureHeldForm(BuyingStallWindow);
  w->AddSlots(slots);
  w->ShowForm();
}

void Tqel_RegraterForm::ShowForm() {
  // Comes first because the row count is taken from its result, and after AddSlots because it
  // matches the orders with their rows.
  BuildCatalogue();
  ListCount = static_cast<int32_t>(Catalogue.size());
  VisibleRows = ListCount < TopRow + kRowsShown ? ListCount : kRowsShown;
  ShowModalForm(this);
}

// ---- the catalogue ---------------------------------------------------------------------

namespace {

// Both ends belong to a range, so a pair such as {13061, 13061} admits a single id. The gaps
// matter as much as the ranges: 13034 lies between two of them and is not offered.
constexpr IdRange kBuyingStallItems[] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049},
    {15001, 15072}, {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028},
    {20030, 20044}, {20046, 20046}, {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051},
    {22053, 22053}, {23001, 23030}, {24001, 24017}, {24019, 24024}, {25001, 25026}, {25028, 25041},
    {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061}, {27001, 27058}, {27068, 27078},
    {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143}, {29001, 29016},
    {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813},
    {40822, 40826}, {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017},
    {46001, 46012}, {48004, 48009}, {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017},
    {55001, 55048}, {55601, 55605}, {55701, 55717}};

// Without a house state nobody counts as keeper, so presses on the list are refused.
bool OwnIsKeeperOfStall() { return HouseState != nullptr && HouseState->OwnIsKeeper(); }

}  // namespace

bool Tqel_RegraterForm::IsBuyingStallItem(uint16_t id) {
  return InIdRanges(kBuyingStallItems, id);
}

// Positions count from 1 so that 0 can mean not found: ")" in "A)B" is at 2. An empty text or part
// is not found either.
int32_t Tqel_RegraterForm::FindText(const std::string& text, const std::string& part) {
  if (text.empty() || part.empty() || part.size() > text.size()) return 0;
  const size_t at = text.find(part);
  return at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1;
}

std::string Tqel_RegraterForm::CatalogueName(const std::string& name) {
  // What follows the first ")", else what follows the byte after the first
  // "_"; a cut point at or past the end keeps the name whole.
  size_t from = 0;
  // A position counted from 1 is also the offset of the following byte, so "a)Sword" is cut at 2
  // and gives "Sword". After "_" one more byte is dropped: "ab_xSword" is cut at 4. "Sword)" would
  // leave nothing and stays whole.
  if (const int32_t p = FindText(name, ")"); p > 0)
    from = static_cast<size_t>(p);
  else if (const int32_t u = FindText(name, "_"); u > 0)
    from = static_cast<size_t>(u) + 1;
  return CutGbk(from < name.size() ? name.substr(from) : name, 12);
}

// The selection is an index into the rows, so it has to go with them.
void Tqel_RegraterForm::ClearCatalogue() {
  Catalogue.clear();
  SelectedRow = -1;
}

void Tqel_RegraterForm::AddCatalogueEntry(const std::string& name, uint16_t itemId, int32_t price, uint8_t extra,
                                          uint16_t key) {
  // BuildCatalogue tests the same limit and stops quietly before it; another caller gets the
  // error.
  if (Catalogue.size() >= kCatalogueRows) throw RangeError("buying stall: more than 2,500 catalogue rows");
  BuyingStallCatalogueEntry e;
  e.Name = name;
  e.ItemId = itemId;
  e.SecondKey = key;
  e.Extra = extra;
  e.ItemPrice = price;
  Catalogue.push_back(e);
}

void Tqel_RegraterForm::BuildCatalogue() {
  // Rebuilt whole: a second list never doubles the rows.
  Catalogue.clear();
  // Entry 0 is skipped, and the loop is held by both the item count and the table's size.
  for (uint16_t i = 1; i <= ItemCount && i < ItemTable.size(); ++i) {
    const ItemRecord& item = ItemTable[i];
    // An item needs both an id in the list above and trade class 1 or 2.
    if (!IsBuyingStallItem(item.Id()) || (item.TradeClass() != 1 && item.TradeClass() != 2)) continue;
    if (Catalogue.size() >= kCatalogueRows) break;
    AddCatalogueEntry(CatalogueName(item.Name()), item.Id(), item.Price(), item.FullValue(), 0);
  }
  // Data goes both ways: the row takes count and amount from the order, and the order takes its
  // short name, key and price from the row. The first row with the item id ends the search.
  for (size_t s = 0; s < SlotCount; ++s) {
    BuyingStallSlot& slot = Slots[s];
    for (BuyingStallCatalogueEntry& row : Catalogue) {
      if (row.ItemId == 0) break;
      if (row.ItemId != slot.ItemId) continue;
      row.Count = slot.Count;
      row.Amount = slot.Amount;
      row.InStall = 1;
      slot.Name = CutGbk(row.Name, 10);
      slot.SecondKey = row.SecondKey;
      slot.Extra = row.Extra;
      slot.ItemPrice = row.ItemPrice;
      break;
    }
  }
  // Has to follow the linking, since it looks only at rows marked as in the stall.
  MarkUsedIndexes();
}

// An index in use stores its own number and a free one stores 0; entry 0 stays unused because slot
// indexes run from 1 to 12. A value outside that range throws before it can be used to write.
void Tqel_RegraterForm::MarkUsedIndexes() {
  for (const BuyingStallCatalogueEntry& row : Catalogue) {
    if (row.InStall == 0) continue;
    for (size_t s = 0; s < SlotCount; ++s) {
      if (Slots[s].ItemId != row.ItemId) continue;
      const uint8_t n = Slots[s].SlotIndex;
      if (n < 1 || n > kSlots) throw RangeError("buying stall: slot index outside 1..12");
      IndexTable[n] = n;
      break;
    }
  }
}

// With 1 and 3 in use this returns 2 and marks it at once. The mark stands until OrderAdded
// reports a refusal or OrderRemoved withdraws the order.
int32_t Tqel_RegraterForm::TakeFreeIndex() {
  for (int32_t n = 1; n <= static_cast<int32_t>(kSlots); ++n)
    if (IndexTable[static_cast<size_t>(n)] == 0) {
      IndexTable[static_cast<size_t>(n)] = n;
      return n;
    }
  return 0;
}

void Tqel_RegraterForm::PageUp() {
  // Cut off at 0, so a page up from the middle of the first page lands on the first row.
  if (TopRow >= 1) TopRow = std::max(0, TopRow - kRowsShown);
  SyncThumb();
}

void Tqel_RegraterForm::PageDown() {
  // Moves by a whole page while rows remain below the view, so the last page may be partly empty.
  // If a page held 10 rows, 25 rows would give tops of 0, 10 and 20. Paint stops at the end of the
  // catalogue.
  if (TopRow < ListCount - kRowsShown) TopRow += kRowsShown;
  SyncThumb();
}

// The thumb sets TopRow here, and SyncThumb goes the other way after paging.
void Tqel_RegraterForm::ThumbDragged() {
  if (Thumb != nullptr) TopRow = HouseThumbTopRow(*Thumb, ListCount, kRowsShown, TopRow);
}

void Tqel_RegraterForm::SyncThumb() {
  if (Thumb != nullptr) PlaceHouseThumb(*Thumb, ListCount, kRowsShown, TopRow);
}

// Covers the name column alone, so a press on the count or the amount selects nothing. Row 2 spans
// Top + 141 to Top + 157.
Rect Tqel_RegraterForm::RowRect(int32_t i) const {
  return Rect{Left + 134, Top + 87 + 27 * i, Left + 224, Top + 103 + 27 * i};
}

void Tqel_RegraterForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  // The keeper test and the limit of 12 orders come before the search for a row, so their notices
  // appear wherever the press lands.
  if (!OwnIsKeeperOfStall()) return LogNotice("你不是收购摊主人 无法点选此栏位");
  int32_t inStall = 0;
  for (const BuyingStallCatalogueEntry& row : Catalogue) inStall += row.InStall != 0 ? 1 : 0;
  if (inStall > 11) return LogNotice("你已经超过收购数量");
  for (int32_t i = 0; i < kRowsShown; ++i) {
    if (!RowRect(i).Contains(x, y)) continue;
    const int32_t r = TopRow + i;
    if (r < 0 || r >= static_cast<int32_t>(Catalogue.size())) return;
    // Kept beyond this press: the count dialog reads the item from it, and OrderAdded uses it to
    // find the row to mark.
    SelectedRow = r;
    if (Catalogue[static_cast<size_t>(r)].InStall != 0)
      return LogNotice("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选");
    Tqel_InPutQForm::Open();
    return;
  }
}

void Tqel_RegraterForm::OrderAdded(uint8_t result, uint8_t slot, uint16_t itemId, uint16_t count, uint32_t money) {
  // The old balance has to be read before the last line replaces it, as the order's amount is the
  // difference.
  const uint32_t before = OwnRole != nullptr ? OwnRole->Money : 0;
  if (result == 1) {
    // Slots has room for 12 orders, so the bound is tested before the next entry is written.
    if (SlotCount >= kSlots) throw RangeError("buying stall: more than 12 slots");
    BuyingStallSlot& s = Slots[SlotCount++];
    s = BuyingStallSlot{};
    s.SlotIndex = slot;
    s.ItemId = itemId;
    s.Count = count;
    for (const BuyingStallCatalogueEntry& row : Catalogue)
      if (row.ItemId == itemId) {
        s.Name = CutGbk(row.Name, 10);
        s.SecondKey = row.SecondKey;
        s.Extra = row.Extra;
        s.ItemPrice = row.ItemPrice;
      }
    // The reply carries the new balance, not the price: 5000 before and 3800 now make an order of
    // 1200.
    s.Amount = static_cast<int32_t>(before - money);
    // The order and the money hold without a chosen row; only the link to
    // the catalogue needs one.
    if (SelectedRow >= 0 && SelectedRow < static_cast<int32_t>(Catalogue.size())) {
      BuyingStallCatalogueEntry& row = Catalogue[static_cast<size_t>(SelectedRow)];
      row.Count = count;
      row.Amount = s.Amount;
      row.InStall = 1;
    }
  } else {
    // A refused order gives back the index that TakeFreeIndex had reserved, so the next order can
    // use it.
    if (slot < 1 || slot > kSlots) throw RangeError("buying stall: slot index outside 1..12");
    IndexTable[slot] = 0;
  }
  if (OwnRole != nullptr) OwnRole->Money = money;
}

void Tqel_RegraterForm::OrderRemoved(uint8_t slot, uint32_t money) {
  // SlotCount stands for not found, since a held order sits at a lower position.
  size_t held = SlotCount;
  for (size_t s = 0; s < SlotCount; ++s)
    if (Slots[s].SlotIndex == slot) {
      held = s;
      break;
    }
  // The row is found by the item id kept in the house state, not by the slot, so it still works
  // once the slot has been cleared.
  const auto freeCatalogueRow = [this] {
    const uint16_t removed = HouseState != nullptr ? HouseState->WantedItemId : 0;
    for (BuyingStallCatalogueEntry& row : Catalogue)
      if (row.ItemId == removed) {
        row.Count = row.Amount = 0;
        row.InStall = 0;
        break;
      }
  };
  // With no order at all the withdrawal cannot lower the count: the message
  // ends there, before the money. With orders, a slot none of them holds
  // withdraws nothing (lowering the count would hide a listed order): only
  // the money is the server's.
  if (SlotCount == 0) {
    freeCatalogueRow();
    throw RangeError("buying stall: withdrawal with no order listed");
  }
  if (held == SlotCount) {
    if (OwnRole != nullptr) OwnRole->Money = money;
    return;
  }
  Slots[held] = BuyingStallSlot{};
  freeCatalogueRow();
  // Closes the gap, because the loops over orders read the first SlotCount entries: A, B, C
  // without B becomes A, C. The last entry is blanked so that no copy remains behind.
  for (size_t s = 0; s < SlotCount; ++s) {
    if (Slots[s].ItemId != 0) continue;
    for (size_t t = s; t + 1 < kSlots; ++t) Slots[t] = Slots[t + 1];
    Slots[kSlots - 1] = BuyingStallSlot{};
    break;
  }
  // Lowered only after the shift, whose search still needs the old count to reach a gap in the
  // last place.
  --SlotCount;
  // Frees the index for TakeFreeIndex.
  if (slot >= 1 && slot <= kSlots) IndexTable[slot] = 0;
  if (OwnRole != nullptr) OwnRole->Money = money;
}

void Tqel_RegraterForm::CloseForm() {
  // A repeated call ends here, so the request to leave goes out once for each window closed.
  if (BuyingStallWindow == nullptr) return;
  if (HouseState != nullptr) HouseState->SlotsOwner = 1;
  CloseModalHeldForm(BuyingStallWindow);
  if (GameSender != nullptr) GameSender->SendBuyingStallLeave();
}

void Tqel_RegraterForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "home10");
  DrawHousePicture(target, "home20", Left + 288, Top + 79);
  DrawHouseTitle(target, Left + 226, Top + 20, 0x001F, "收购摊");
  DrawHouseText(target, Left + 90, Top + 62, 0xFFE0, "项目");
  DrawHouseText(target, Left + 150, Top + 62, 0xFFE0, "品    名");
  DrawHouseText(target, Left + 235, Top + 62, 0xFFE0, "数量");
  DrawHouseText(target, Left + 276, Top + 62, 0xFFE0, "金额");
  for (int32_t i = 0; i < VisibleRows; ++i) {
    // The number shown is the place in the whole catalogue, counted from 1, and does not restart
    // on each page.
    const int32_t r = TopRow + i;
    if (r < 0 || r >= static_cast<int32_t>(Catalogue.size())) break;
    const BuyingStallCatalogueEntry& row = Catalogue[static_cast<size_t>(r)];
    const int32_t y = Top + 87 + 27 * i;
    DrawHouseText(target, Left + 88, y, 0xFFFF, std::to_string(r + 1));
    if (HouseMouseIn(RowRect(i))) {
      DrawHouseTextOn(target, Left + 134, y, 0xFFE0, 0xF800, row.Name);
      DrawHouseTextOn(target, Left + 235, y, 0xFFE0, 0xF800, std::to_string(row.Count));
      DrawHouseTextOn(target, Left + 276, y, 0xFFE0, 0xF800, std::to_string(row.Amount));
    } else {
      DrawHouseText(target, Left + 134, y, 0xFFFF, row.Name);
      DrawHouseText(target, Left + 235, y, 0xFFFF, std::to_string(row.Count));
      DrawHouseText(target, Left + 276, y, 0xFFFF, std::to_string(row.Amount));
    }
    // Drawn last, so that the name of an item already on order turns yellow over the white or
    // highlighted text.
    if (row.InStall != 0) DrawHouseText(target, Left + 134, y, 0xFFE0, row.Name);
  }
}

void Tqel_RegraterForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
