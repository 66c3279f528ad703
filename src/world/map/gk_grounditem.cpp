// One item on the ground: the press and release of the drag that picks it
// up, and its drawing in the map frame.
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "ui/widget_pics.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"

namespace {

bool GroundCtrlHeld() { return ControlBar != nullptr && ControlBar->CtrlHeld; }

std::string GroundItemName(uint16_t itemId) {
  uint16_t index = 0;
  return GetItemRecord(itemId, index).Name();
}

}  // namespace

// A press on a stall ware asks for the stall. Only a lying item starts a drag, so one already
// asked for or not yet confirmed stays where it is.
void Tgk_GroundItem::MouseDown() {
  if (State > StallBase && GroundItems != nullptr)
    GroundItems->OpenStall(Owner, static_cast<uint8_t>(State - StallBase));
  if (State != Lying) return;
  Held = 1;
  // On this one map the cursor shows the common icon, as Draw does, and so does not give away what
  // the item is.
  GroundPutOnCursor(this, GroundMapNumber() == SingleIconMap ? SingleIconItem : ItemId);
}

void Tgk_GroundItem::MouseUp() {
  Held = 0;
  // Let go first; a release away from the own character then leaves the item lying as before.
  GroundTakeOffCursor(this);
  if (GroundMouseOnOwnCharacter()) PickUp();
}

void Tgk_GroundItem::PickUp() {
  if (ItemId == WaistPackItem && InventoryWindow != nullptr) {
    InventoryWindow->BackgroundPic = WidgetPicIndex("Nfrm004");
    InventoryWindow->SetLayout(1);
  }
  if (OwnRole == nullptr) return;
  uint16_t index = 0;
  const int32_t weight = GetItemRecord(ItemId, index).Weight();
  const int32_t carried = OwnRole->GetCarriedWeight();
  OwnRole->CarriedWeight = carried;
  int32_t capacity = 0;
  try {
    capacity = OwnRole->GetMaxLoad();
  } catch (const RangeError&) {
    // A capacity beyond 16 bits carries anything an item can weigh.
    capacity = 65535 + 255;
  }
  // A load that exactly reaches the capacity is allowed: with capacity 100 and 90 carried, weight
  // 10 passes and 11 is refused.
  if (capacity < carried + weight) {
    LogNotice("负重不足");
    return;
  }
  if (GameSender != nullptr) GameSender->SendPickUp(X, Y, Extra, ItemId, Key2);
  // Hides the item and reports it to the role until the server answers.
  if (GroundItems != nullptr) GroundItems->MarkPending(this);
}

// Draws the icon as well as testing it, so the call is needed even where the answer is of no
// interest.
bool Tgk_GroundItem::HoldsMouse(int32_t x, int32_t y, bool small, uint16_t iconItem) {
  if (ItemIcons == nullptr) return false;
  const int32_t mx = GroundMouseX(), my = GroundMouseY();
  const bool missed = small ? ItemIcons->DrawSmallNamedIcon(mx, my, x, y, iconItem)
                            : ItemIcons->DrawNamedIcon(mx, my, x, y, iconItem);
  return !missed;
}

void Tgk_GroundItem::Draw(int32_t viewLeft, int32_t viewTop) {
  const int32_t kind = GroundSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  const bool onSingleIconMap = GroundMapNumber() == SingleIconMap;
  // In scene kind 0 the items keep their own icons even on that map; the names below are left out
  // there in either case.
  const bool singleIcon = kind != 0 && onSingleIconMap;
  const int32_t x = X - viewLeft - 18, y = Y - viewTop - 18;
  bool hovered = false;
  if (singleIcon) {
    hovered = HoldsMouse(x, y, false, SingleIconItem);
  } else if (Held) {
    if (ItemIcons != nullptr)
      ItemIcons->DrawNamedIcon(0, 0, GroundMouseX() - 18, GroundMouseY() - 18, ItemId);
    if (MapView != nullptr) MapView->HeldItem = this;
  } else {
    hovered = HoldsMouse(x, y, kind == 0, ItemId);
  }
  if (hovered) GameHover.hovered = static_cast<HoverObject*>(this);
  if (onSingleIconMap || !GroundCtrlHeld() || GameFont == nullptr || FramePic == nullptr) return;
  const std::string name = GroundItemName(ItemId);
  const int32_t nx = X - viewLeft - 12, ny = Y - viewTop - 8;
  GameFont->DrawTextToPic(nx, ny, 1, 0xF800, 0xFFFF, 468, 15, name, *FramePic, true);
  const int32_t mx = GroundMouseX(), my = GroundMouseY();
  // The name counts as part of the item for the mouse, at 8 pixels per byte and 15 high. A name of
  // 6 bytes covers 48 pixels from nx.
  const int32_t width = 8 * static_cast<int32_t>(name.size());
  if (mx >= nx && mx < nx + width && my >= ny && my < ny + 15) GameHover.hovered = static_cast<HoverObject*>(this);
}

void Tgk_GroundItem::DrawHoverName(Surface& back) const {
  // While Ctrl is held, Draw already writes the names.
  if (GroundCtrlHeld() || GameFont == nullptr) return;
  const std::string name = GroundItemName(ItemId);
  const int32_t left = MapView != nullptr ? MapView->OriginX : 0;
  const int32_t top = MapView != nullptr ? MapView->OriginY : 0;
  // Stall wares, with a state above StallBase, get a colour of their own.
  const int32_t colour = State <= StallBase ? 0x07E0 : 0xF800;
  GameFont->DrawText(X - left - 4 * static_cast<int32_t>(name.size()), Y - 8 - top, 0, colour, 0, 180, 18, name,
                     back, true);
}
