/*
 * Runs the campfire window, which moves items between the inventory and the grill by asking the
 * server. Open reads the roasted list, binds the campfire and copies the roastable inventory
 * entries into GridEntries, which the cells look up through Page and ScrollPos. A cell dropped on
 * the grill goes through DropEntry to RoastEntry, while a press on an occupied slot sends a take
 * request. RoastedIds and RoastedNames are parallel lists and change together. Neither request
 * alters those lists; AddRoasted and RemoveRoasted do.
 */
#include "features/housing/worldobjects/mir_barbecue.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "requests/gk_msgsender.h"
#include "res/blit_kernels.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"

TMir_Barbecue* BarbecueWindow = nullptr;

namespace {

constexpr int32_t kCellSize = 36, kSlotSize = 44;
constexpr int32_t kColumns = 5, kRows = 4;
// The grill's middle, where a drop roasts as on a slot (screen points).
constexpr Rect kGrillMiddle{241, 186, 347, 329};

std::string ItemNameOf(uint16_t item) {
  // ItemIdIndex turns an item id into a table position; a position past the table's end means no
  // such item and gives an empty name.
  const uint16_t index = ItemIdIndex[item];
  return index < ItemTable.size() ? ItemTable[index].Name() : std::string();
}

void DrawNamed(Surface& target, const char* name, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(name);
  if (id >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(id, target, x, y, true);
}

}  // namespace

// ---- grid cell ----

TMir_BarbeImage::TMir_BarbeImage(TMir_Barbecue* owner, int32_t column, int32_t row)
    : Tgk_Image(owner), Column(column), Row(row), owner_(owner) {
  // Cells are 36 pixels wide on a 40 pixel pitch, so column 4, row 3 sits at (460, 250).
  SetBounds(300 + 40 * column, 130 + 40 * row, kCellSize, kCellSize);
}

int32_t TMir_BarbeImage::EntryIndex() const {
  // Scrolling moves by whole rows: at scroll position 2, the cell in row 1, column 3 shows entry
  // (2 + 1) * 5 + 3 = 18.
  return (owner_->ScrollPos[static_cast<size_t>(owner_->Page)] + Row) * kColumns + Column;
}

bool TMir_BarbeImage::Draggable() const {
  const int32_t i = EntryIndex();
  if (owner_->Page != 4 || i < 0 || i >= owner_->GridCount) return false;
  const TMir_Barbecue::GridEntry& e = owner_->GridEntries[static_cast<size_t>(i)];
  // The mask ignores bit 7 of the state. FillFromInventory gives Availability 1 just for states 0
  // and 128, and both pass this test.
  return e.ItemId != 0 && e.Availability == 1 && (e.State & 0x7F) < 16;
}

void TMir_BarbeImage::Paint(Surface& target) {
  const bool shown = Draggable();
  // A cell without a free item is empty and cannot be dragged.
  SetEmpty(!shown);
  if (!shown) return;
  const TMir_Barbecue::GridEntry& e = owner_->GridEntries[static_cast<size_t>(EntryIndex())];
  PicId = e.ItemId;
  // During a drag the cell stays blank and the icon id is handed to the menu handler instead.
  if (!Dragging && WidgetPics != nullptr) {
    const WidgetPoint p = ScreenPos();
    WidgetPics->DrawIcon(target, p.x, p.y, e.ItemId, e.SecondKey, true);
  }
  if (Dragging && GameMenuHandler != nullptr) GameMenuHandler->DragIconId = e.ItemId;
  // The popup waits until the pointer has rested for more than 400 on the FrameNow clock.
  // PopupShown then keeps it from being requested again on every frame of the same hover.
  if (!Dragging && Hovering != 0 && PopupShown == 0 && FrameNow - HoverStart > 400 && ItemInfoPopup != nullptr) {
    const WidgetPoint p = ScreenPos();
    ItemInfoPopup->ShowItemInfo(e.ItemId, e.SecondKey, e.Extra, p.x, p.y, 0);
    PopupShown = 1;
  }
}

void TMir_BarbeImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  Hovering = 1;
  PopupShown = 0;
  HoverStart = FrameNow;
}

void TMir_BarbeImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  PopupShown = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void TMir_BarbeImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (!Draggable()) return;
  Tgk_Image::MouseDown(shift, x, y);
  // Ends the hover, so no item popup opens until the pointer enters the cell again.
  Hovering = 0;
}

void TMir_BarbeImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  // The drag flag and the entry index are read before the base handler runs, so the drop does not
  // depend on what that handler does to the drag state.
  const bool wasDragging = Dragging != 0;
  const int32_t index = EntryIndex();
  Tgk_Image::MouseUp(shift, x, y);
  if (wasDragging) owner_->DropEntry(index, x, y);
}

// ---- window ----

TMir_Barbecue::TMir_Barbecue() {
  SetBounds(110, 50, 599, 422);
  PicId = WidgetPicIndex("merc02");
  Enabled = 1;
  // Stored row by row, the same order EntryIndex uses.
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t column = 0; column < kColumns; ++column)
      GridCells[static_cast<size_t>(row * kColumns + column)] = new TMir_BarbeImage(this, column, row);
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(501, 128, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  // The cells read ScrollPos whenever they paint, so storing the position is enough to scroll the
  // grid.
  ScrollBar->OnChange = [this] { ScrollPos[static_cast<size_t>(Page)] = ScrollBar->Position; };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(555, 28, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(false);
}

void TMir_Barbecue::Open(const std::string& payload) {
  SetRoastedList(payload);
  // The pending id is taken once and reset below, so a later window cannot bind to this campfire
  // by a stale id.
  CampfireId = CommandBar != nullptr ? static_cast<uint32_t>(CommandBar->PendingObjectId) : 0;
  CampfireSlot = WorldObjectList != nullptr ? WorldObjectList->IndexOfId(CampfireId, TMir_ItemNpc::Campfire) : -1;
  if (CommandBar != nullptr) CommandBar->PendingObjectId = 0;
  // The grid has to be filled before UpdateScroll, which derives the scroll range from GridCount.
  FillFromInventory();
  UpdateScroll();
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TMir_Barbecue::SetRoastedList(const std::string& payload) {
  RoastedIds.clear();
  RoastedNames.clear();
  // The grill has ten slots: a longer list keeps its first ten.
  for (size_t at = 0; at + 2 <= payload.size() && RoastedIds.size() < GrillSlots; at += 2) {
    // Low byte first: the bytes 0x34 0x12 give id 0x1234. The casts to unsigned char stop a byte
    // of 0x80 or more from being sign-extended. An odd last byte is ignored by the loop's bound.
    const auto id = static_cast<uint16_t>(static_cast<uint8_t>(payload[at]) | static_cast<uint8_t>(payload[at + 1]) << 8);
    RoastedIds.push_back(id);
    RoastedNames.push_back(ItemNameOf(id));
  }
}

void TMir_Barbecue::AddRoasted(uint16_t item) {
  if (RoastedIds.size() < GrillSlots) {
    RoastedIds.push_back(item);
    RoastedNames.push_back(ItemNameOf(item));
  }
  // Runs even when the grill is full. Rebuilding from the inventory also drops the marks of 2 that
  // RoastEntry left on entries.
  FillFromInventory();
}

void TMir_Barbecue::RemoveRoasted(uint16_t item) {
  const auto it = std::find(RoastedIds.begin(), RoastedIds.end(), item);
  if (it == RoastedIds.end()) return;
  // The name goes first because its position is computed from the iterator, which erasing from
  // RoastedIds invalidates. With duplicate ids just the first one is removed.
  RoastedNames.erase(RoastedNames.begin() + (it - RoastedIds.begin()));
  RoastedIds.erase(it);
}

void TMir_Barbecue::Close() {
  if (CommandBar != nullptr) CommandBar->LastUsedItemId = 0;
  if (GameSender != nullptr) GameSender->SendGameTableCommand(19, std::string());
  RoastedIds.clear();
  RoastedNames.clear();
  // Cleared only if it still points here, so another window's pointer would survive.
  if (BarbecueWindow == this) BarbecueWindow = nullptr;
  SetVisible(false);
  // Without a menu handler there is no queue to free the window later, so it is deleted at once
  // and no member may be touched afterwards.
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  // Queued rather than deleted here, because Close can be running inside the OnClick of
  // CloseButton, a child of this window.
  GameMenuHandler->QueueFree(this);
}

void TMir_Barbecue::RoastEntry(int32_t index) {
  // Refuses while all ten slots are taken, before any request is sent.
  if (static_cast<int32_t>(RoastedIds.size()) >= GrillSlots) return;
  if (index < 0 || index >= GridCount) return;
  GridEntry& e = GridEntries[static_cast<size_t>(index)];
  // A refused item leaves its entry free to roast.
  if (!TMir_ItemNpcManager::IsRoastable(e.ItemId)) {
    TMir_ItemNpcManager::RequestRoast(CampfireId, e.ItemId, e.SecondKey, e.Extra);
    return;
  }
  // Marks the entry as sent. Draggable then turns false and the cell paints empty, so the same
  // entry cannot be dragged a second time while the answer is pending.
  e.Availability = 2;
  TMir_ItemNpcManager::RequestRoast(CampfireId, e.ItemId, e.SecondKey, e.Extra);
}

void TMir_Barbecue::FillFromInventory() {
  GridEntries.fill({});
  GridCount = 0;
  if (OwnRole == nullptr) return;
  const InventoryPage& page = OwnRole->Pages[3];
  // Clamped so that a negative or oversized Length cannot lead the loop outside the page's
  // entries.
  const int32_t end = std::clamp(page.Length, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < end && GridCount < GridCapacity; ++i) {
    const InventoryEntry& s = page.Entries[i];
    if (s.ItemId == 0 || !TMir_ItemNpcManager::IsRoastable(s.ItemId)) continue;
    // States 0 and 128 make the entry free (1); any other state gives 3, which keeps its place in
    // the grid but shows as an empty cell.
    GridEntries[static_cast<size_t>(GridCount++)] = {s.ItemId, s.SecondKey, s.Extra, s.State,
                                                     static_cast<uint8_t>(s.State == 0 || s.State == 128 ? 1 : 3)};
  }
}

void TMir_Barbecue::UpdateScroll() {
  // Rounds up: 11 entries make (11 + 4) / 5 = 3 rows and a ScrollMax of 2, so the last row can be
  // scrolled up to the top line. An empty grid gives 0.
  const int32_t rows = (GridCount + 4) / 5;
  ScrollMax = rows > 0 ? rows - 1 : 0;
  // A refilled grid may have fewer rows, so the old position is pulled back into range.
  ScrollPos[static_cast<size_t>(Page)] = std::clamp(ScrollPos[static_cast<size_t>(Page)], 0, ScrollMax);
  if (ScrollBar != nullptr) ScrollBar->SetRange(0, ScrollMax, ScrollPos[static_cast<size_t>(Page)]);
}

int32_t TMir_Barbecue::SlotAt(int32_t x, int32_t y) const {
  // Tests all ten boxes, filled or not, and counts from 1, unlike the indexes in MouseDown and
  // Render. With the window at (110, 50), slot 1 covers x 242 to 285 and y 142 to 185.
  for (int32_t i = 0; i < GrillSlots; ++i) {
    const int32_t left = Left + SlotX[i], top = Top + SlotY[i];
    if (x >= left && x < left + kSlotSize && y >= top && y < top + kSlotSize) return i + 1;
  }
  return -1;
}

void TMir_Barbecue::DropEntry(int32_t index, int32_t x, int32_t y) {
  if (index < 0 || index >= GridCount || GridEntries[static_cast<size_t>(index)].ItemId == 0) return;
  // The drop point need not match a particular slot: the request carries no slot number, and any
  // box or the middle of the grill will do.
  if (SlotAt(x, y) > 0 || kGrillMiddle.Contains(x, y)) RoastEntry(index);
}

void TMir_Barbecue::MouseDown(uint8_t, int32_t x, int32_t y) {
  PressedIndex = -1;
  // Searches just the occupied slots; RoastedIds[i] lies in slot i.
  for (int32_t i = 0; i < static_cast<int32_t>(RoastedIds.size()) && PressedIndex < 0; ++i) {
    const int32_t left = Left + SlotX[i], top = Top + SlotY[i];
    if (x >= left && x < left + kSlotSize && y >= top && y < top + kSlotSize) PressedIndex = i;
  }
  PopupIndex = -1;
  if (PressedIndex < 0 || OwnRole == nullptr) return;
  const uint16_t item = RoastedIds[static_cast<size_t>(PressedIndex)];
  const uint16_t index = ItemIdIndex[item];
  // An id without a table entry counts as weightless here, but is turned away by the kind check
  // further down.
  const int32_t weight = index < ItemTable.size() ? ItemTable[index].Weight() : 0;
  if (OwnRole->GetCarriedWeight() + weight > OwnRole->GetMaxLoad()) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("负重不足", 0);
    return;
  }
  if (index >= ItemTable.size() || !IsPage3ItemKind(ItemTable[index].Kind())) return;
  std::string data;
  // The request holds six bytes: the campfire id in four, then the item id in two, low byte first.
  // Campfire 0x01020304 is sent as 04 03 02 01.
  for (int i = 0; i < 4; ++i) data += static_cast<char>(CampfireId >> (8 * i) & 0xFF);
  data += static_cast<char>(item & 0xFF);
  data += static_cast<char>(item >> 8);
  if (GameSender != nullptr) GameSender->SendGameTableCommand(21, data);
}

void TMir_Barbecue::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, false);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x4208);
  // The campfire's fire and food at fixed screen points.
  const TMir_ItemNpc* fire = WorldObjectList != nullptr ? WorldObjectList->GetByIndex(CampfireSlot) : nullptr;
  if (fire != nullptr) {
    const TMir_ItemNpcManager& list = *WorldObjectList;
    // Locks the surface for direct pixel access; every path through the copies below reaches the
    // matching Unlock, as their early returns leave just the lambda.
    uint16_t* pixels = target.Lock();
    const auto copy = [&](const Tgk_Mem8bit* pic, const Rect& part, int32_t x, int32_t y) {
      if (pic == nullptr || pic->Pixels == nullptr) return;
      // First cuts the part to the picture's own size, then to the room left on the target to the
      // right and below. A negative target position is skipped whole rather than clipped.
      Rect r{std::max(part.left, 0), std::max(part.top, 0), std::min(part.right, pic->Width),
             std::min(part.bottom, pic->Height)};
      r.right = std::min(r.right, r.left + (target.Width() - x));
      r.bottom = std::min(r.bottom, r.top + (target.Height() - y));
      if (r.Empty() || x < 0 || y < 0) return;
      BlitKeyed(pic->Pixels, pixels, r, x, y, 0, pic->Pitch, target.PitchBytes());
    };
    // Values 0 to 2 pick the first three pictures, with value 0 placed higher, at y 210 instead of
    // 258.
    if (fire->Value <= 2) copy(list.CampfirePictures[fire->Value].get(), fire->AnimRect, 250, fire->Value == 0 ? 210 : 258);
    // Variants 1 to 5 use pictures 3 to 7, so variant 1 takes CampfirePictures[3]. Other variants
    // draw nothing on top.
    if (fire->Variant >= 1 && fire->Variant <= 5)
      copy(list.CampfirePictures[2 + fire->Variant].get(), fire->SubRect, 230, 180);
    target.Unlock();
  }
  const int32_t merc08 = WidgetPicIndex("merc08");
  if (merc08 >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPicRect(merc08, target, Left + 297, Top + 127, Rect{188, 32, 392, 200}, true);
  DrawNamed(target, "itmscrl", Left + 500, Top + 127);
  for (int32_t i = 0; i < GrillSlots; ++i) DrawNamed(target, "itmcell", Left + SlotX[i], Top + SlotY[i]);
}

void TMir_Barbecue::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // The background is painted first so that the roasted icons drawn below end up over the slot
  // frames.
  if (handler.Target != nullptr) Paint(*handler.Target);
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  bool overSlot = false;
  for (int32_t i = 0; i < static_cast<int32_t>(RoastedIds.size()); ++i) {
    const int32_t left = Left + SlotX[i], top = Top + SlotY[i];
    const uint16_t item = RoastedIds[static_cast<size_t>(i)];
    if (mx >= left && mx < left + kSlotSize && my >= top && my < top + kSlotSize) {
      overSlot = true;
      // Asks for the popup only when the pointer reaches a different slot, not on every frame.
      // MouseDown resets PopupIndex, so it is shown anew after a press.
      if (i != PopupIndex && ItemInfoPopup != nullptr) {
        ItemInfoPopup->ShowItemInfo(item, 0, 200, left - 10, top - 144, 0);
        PopupIndex = i;
      }
    }
    if (WidgetPics != nullptr && handler.Target != nullptr)
      WidgetPics->DrawIcon(*handler.Target, left + 3, top + 3, item, 0, true);
  }
  // Over the grid the cells manage the popup themselves, so it is left alone there; clearing it
  // would remove the one a cell has just opened.
  const bool inGrid = mx >= Left + 297 && mx < Left + 501 && my >= Top + 127 && my < Top + 295;
  if (!overSlot && PopupIndex >= 0 && !inGrid) {
    PopupIndex = -1;
    handler.SetPopup(nullptr);
  }
  if (HitTest(mx, my)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}
