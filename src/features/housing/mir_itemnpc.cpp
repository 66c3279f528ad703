#include "features/housing/mir_itemnpc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/events/mir_eventwindows.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "requests/gk_msgsender.h"
#include "res/blit_kernels.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// A campfire's picture stands this far left of and above its foot point.
constexpr int32_t kFireLeft = 52, kFireUp = 76;
// Fire frames are 96 pixels wide side by side (96 high for the big fire,
// 48 for the others); food frames 144 x 144 side by side.
constexpr int32_t kFireFrame = 96, kSmallFireHeight = 48, kFoodFrame = 144;
// Clicks and food reach a campfire from at most this far.
constexpr int32_t kCampfireReach = 100;

void ItemNpcNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string IdBytes(int32_t id) {
  const auto v = static_cast<uint32_t>(id);
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24 & 0xFF)};
}

// The fire lights the night: the first three double hours and the last two.
bool CampfireNight() {
  const uint8_t hour = GameScene != nullptr ? GameScene->ClockHour : 0;
  return hour < 3 || hour == 10 || hour == 11;
}

}  // namespace

Rect TMir_ItemNpc::FireRect() const {
  const int32_t h = State == 0 ? kFireFrame : kSmallFireHeight;
  return {AnimFrame * kFireFrame, 0, AnimFrame * kFireFrame + kFireFrame, h};
}

Rect TMir_ItemNpc::FoodRect() const { return {SubFrame * kFoodFrame, 0, SubFrame * kFoodFrame + kFoodFrame, kFoodFrame}; }

void TMir_ItemNpc::Update(uint32_t now) {
  if (Kind != 1) return;
  if (now - FrameTick > CampfireStepMs) {
    AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % FireFrames);
    SubFrame = static_cast<uint16_t>((SubFrame + 1) % FoodFrames);
    FrameTick = now;
  }
}

void TMir_ItemNpc::Draw(int32_t viewLeft, int32_t viewTop) {
  if (Kind != 1 || ItemNpcs == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const int32_t sx = X - kFireLeft - viewLeft, sy = Y - kFireUp - viewTop;
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1000000;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1000000;
  HoverObject* self = this;
  if (State <= 2) {
    if (const Tgk_Mem8bit* fire = ItemNpcs->CampfirePicture(State))
      FramePic->DrawHitTestRect(self, mx, my, sx, State == 0 ? sy : sy + kSmallFireHeight, *fire, FireRect(), 1);
  }
  if (CampfireNight()) DrawLight(Light, sx + 45, sy + 60);
  if (Level >= 1 && Level <= 5) {
    if (const Tgk_Mem8bit* food = ItemNpcs->CampfirePicture(2 + Level))
      FramePic->DrawHitTestRect(self, mx, my, sx - 20, sy - 30, *food, FoodRect(), 1);
  }
}

void TMir_ItemNpc::DrawLight(uint8_t kind, int32_t x, int32_t y) const {
  if (kind < 1 || kind > 4 || GameScene == nullptr || MapCharacters == nullptr) return;
  if (GameScene->MapNumber != MapCharacters->OwnCharacter().MapNumber) return;
  const Tgk_PlainPic* mask = LightMaskPics[kind - 1][AnimFrame % 2];
  if (mask == nullptr || mask->Pixels == nullptr || FramePic2 == nullptr || FramePic2->Pixels == nullptr) return;
  int32_t left = x - mask->Width / 2, top = y - mask->Height / 2;
  Rect r{0, 0, mask->Width, mask->Height};
  if (left < 0) r.left = -left, left = 0;
  if (top < 0) r.top = -top, top = 0;
  r.right = std::min(r.right, r.left + (std::min(FramePic2->Width, 800) - left));
  r.bottom = std::min(r.bottom, r.top + (std::min(FramePic2->Height, 600) - top));
  if (r.Empty()) return;
  MergeLightMax(reinterpret_cast<const int16_t*>(mask->Pixels), reinterpret_cast<int16_t*>(FramePic2->Pixels), r,
                left, top, mask->Pitch, FramePic2->Pitch);
}

void TMir_ItemNpc::DrawHint(Surface& target, int32_t viewLeft, int32_t viewTop) const {
  if (Kind != 1) return;
  // Food held over a campfire: the cursor shows it can go on the fire.
  if (GameCursor != nullptr && GameCursor->Mode == 51) GameCursor->SetMode(52);
  if (GameFont == nullptr) return;
  const int32_t sx = X - kFireLeft - viewLeft, sy = Y - kFireUp - viewTop;
  GameFont->DrawText(sx + 25, sy + 90, 0, 0xFFE0, 0, 200, 20, "营火堆", target, true);
}

void TMir_ItemNpc::Click() {
  ++Clicks;
  if (Kind != 1 || MapCharacters == nullptr || GameMenuHandler == nullptr || MapView == nullptr) return;
  const int32_t sx = X - kFireLeft - MapView->OriginX, sy = Y - kFireUp - MapView->OriginY;
  if (!Rect{sx, sy, sx + kFireFrame, sy + kFireFrame}.Contains(GameMenuHandler->MouseX, GameMenuHandler->MouseY)) return;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const double dx = static_cast<double>(own.X) - X, dy = static_cast<double>(own.Y) - Y;
  if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) > kCampfireReach) {
    ItemNpcNotice("距离太远");
    return;
  }
  // Only a fire with food on it has a grill to open, and one grill at a time.
  if (BarbecueWindow || Level == 255 || Level == 0) return;
  if (GameSender != nullptr) GameSender->SendGameTableCommand(18, IdBytes(Id));
  if (CommandBar != nullptr) CommandBar->PendingObjectId = Id;
}

void TMir_ItemNpc::PutFoodOnFire() {
  ++Uses;
  if (Kind != 1 || Level != 255 || MapCharacters == nullptr) return;
  if (Id != MapCharacters->OwnCharacter().Id) {
    ItemNpcNotice("不是自个儿的营火堆");
    return;
  }
  if (GameSender != nullptr) GameSender->SendGameTableCommand(17, IdBytes(Id));
}
