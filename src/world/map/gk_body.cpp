// One corpse on the ground: the drag that picks it up, its mark and its
// skeleton icon.
#include "requests/gk_msgsender.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"

// A corpse already asked for can't be dragged again until RefusePickUp clears its mark.
void Tgk_Body::MouseDown() {
  if (Pending != 0) return;
  Held = 1;
  GroundPutOnCursor(this, SkeletonItem);
}

void Tgk_Body::MouseUp() {
  Held = 0;
  GroundTakeOffCursor(this);
  // Letting go anywhere but on the own character only ends the drag, and nothing is sent.
  if (!GroundMouseOnOwnCharacter()) return;
  if (GameSender != nullptr) GameSender->SendPickUp(X, Y, 0, ItemId, Key2);
  // From here the corpse is no longer drawn, until a refusal brings it back.
  if (GroundBodies != nullptr) GroundBodies->MarkPending(this);
}

void Tgk_Body::DrawGroundMark(int32_t viewLeft, int32_t viewTop) const {
  if (FramePic == nullptr) return;
  // The picture holds four frames side by side, and the item id fixes which one a corpse shows. Id
  // 7 takes frame 3, which is columns 360 to 479 of the small picture.
  const int32_t f = ItemId % 4;
  const int32_t kind = GroundSceneKind();
  if (kind == 0) {
    if (BonePicSmall != nullptr)
      FramePic->DrawRect(X - viewLeft - 60, Y - viewTop - 28, *BonePicSmall, Rect{120 * f, 0, 120 * f + 120, 54}, 1);
  } else if (kind == 1 || kind == 6 || kind == 8) {
    if (BonePic != nullptr)
      FramePic->DrawRect(X - viewLeft - 80, Y - viewTop - 36, *BonePic, Rect{160 * f, 0, 160 * f + 160, 72}, 1);
  }
}

void Tgk_Body::Draw(int32_t viewLeft, int32_t viewTop) {
  if (Held || Pending == 1 || ItemIcons == nullptr) return;
  const int32_t kind = GroundSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  const int32_t x = X - 18 - viewLeft, y = Y - 18 - viewTop;
  const int32_t mx = GroundMouseX(), my = GroundMouseY();
  // The icon calls draw and test the mouse in one go, and return true when the mouse is not on the
  // icon.
  const bool missed = kind == 0 ? ItemIcons->DrawSmallNamedIcon(mx, my, x, y, SkeletonItem)
                                : ItemIcons->DrawNamedIcon(mx, my, x, y, SkeletonItem);
  if (!missed) GameHover.hovered = static_cast<HoverObject*>(this);
}

void Tgk_Body::DrawHoverName(Surface& back) const {
  if (GameFont == nullptr) return;
  const int32_t left = MapView != nullptr ? MapView->OriginX : 0;
  const int32_t top = MapView != nullptr ? MapView->OriginY : 0;
  // Centres the name over the corpse by going left 4 pixels per byte: a name of 10 bytes starts 40
  // pixels left of X.
  GameFont->DrawText(X - left - 4 * static_cast<int32_t>(Name.size()), Y - top - 8, 0, 0x07E0, 0, 180, 18, Name,
                     back, true);
}
