/*
 * Runs one placed world object (campfire, wish tree, sand castle, resource area or stall), with a
 * switch on Kind in nearly every method. Update advances the frame counters and source rectangles
 * that Draw and DrawOverlay then read, so it has to run before them. Draw puts the 8-bit pictures
 * into FramePic and tests them against the mouse; DrawOverlay and DrawHint add lights, effects and
 * text on a surface. Pictures and light places come from the shared WorldObjectList. Number,
 * Value, Variant and Stage mean something different for each kind, so check the kind before
 * reusing one. Click and PutFoodOnFire mostly check conditions and send a request.
 */
#include "features/housing/mir_itemnpc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_permitworkerform.h"
#include "features/arts/qel_radar.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "requests/gk_msgsender.h"
#include "res/blit_kernels.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Fire frames are 96 pixels wide side by side (96 high for the big fire,
// 48 for the others); food frames 144 x 144 side by side.
constexpr int32_t kFireFrame = 96, kSmallFireHeight = 48, kFoodFrame = 144;
// Clicks and food reach a campfire from at most this far.
constexpr int32_t kCampfireReach = 100;
// The overlays stay in the map area above the control bar.
constexpr int32_t kMapAreaWidth = 800, kMapAreaHeight = 490;

// Without a message log the notice is dropped silently.
void ObjectNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Lowest byte first: 0x01020304 becomes the bytes 04 03 02 01. Zero bytes stay in the string, so
// its length is 4 for every id.
std::string IdBytes(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24 & 0xFF)};
}

// The fire lights the night: the first three double hours and the last two.
bool CampfireNight() {
  // Without a scene the hour counts as 0, which is night, but DrawLight draws nothing without a
  // scene.
  const uint8_t hour = GameScene != nullptr ? GameScene->ClockHour : 0;
  return hour < 3 || hour == 10 || hour == 11;
}

// Without a menu handler the mouse lies far outside the screen, so no hit test can match.
int32_t MouseX() { return GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1000000; }
int32_t MouseY() { return GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1000000; }

const Tgk_Mem8bit* Pic(const std::unique_ptr<Tgk_Mem8bit>& p) { return p.get(); }

}  // namespace

// Sets the animation pace of each kind: the interval is in the same ticks as Update's now. A stall
// takes the default branch, since nothing in it is animated by Update.
TMir_ItemNpc::TMir_ItemNpc(uint8_t kind) : Kind(kind) {
  switch (kind) {
    case Campfire: FrameInterval = 120, AnimFrames = 4, SubFrames = 6, Stage = 2; break;
    case WishTree: FrameInterval = 150, AnimFrames = 2, SubFrames = 13; break;
    // For a castle SubFrames is not a frame count but the running counter of the finishing effect:
    // Update raises it from 13 and ends the effect at 22.
    case SandCastle: FrameInterval = 80, AnimFrames = 13, SubFrames = 13; break;
    case ResourceArea: FrameInterval = 160, AnimFrames = 5, SubFrames = 0; break;
    default: break;
  }
}

void TMir_ItemNpc::Update(uint32_t now) {
  TMir_ItemNpcManager* list = WorldObjectList;
  const bool due = now - FrameTick > FrameInterval;
  switch (Kind) {
    case Campfire:
      if (due) {
        AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % AnimFrames);
        SubFrame = static_cast<uint16_t>((SubFrame + 1) % SubFrames);
        FrameTick = now;
      }
      // Set on every update, not only when a frame is due, so a change of Value gets its matching
      // height at once. Frame 3 of the big fire is the columns 288 to 384. With Value 255 the
      // rectangle stays as it was, and Draw shows no fire.
      if (Value == 0)
        AnimRect = {AnimFrame * kFireFrame, 0, AnimFrame * kFireFrame + kFireFrame, kFireFrame};
      else if (Value != 255)
        AnimRect = {AnimFrame * kFireFrame, 0, AnimFrame * kFireFrame + kFireFrame, kSmallFireHeight};
      SubRect = {SubFrame * kFoodFrame, 0, SubFrame * kFoodFrame + kFoodFrame, kFoodFrame};
      return;
    case WishTree:
      // For the tree, Number counts the seconds its lights have burned. From 300 on nothing moves
      // any more, and Draw and DrawOverlay leave the lights out.
      if (Number >= 300) return;
      if (due) {
        // The lights change only when the frame wraps, so every second due step: about 300 ms
        // apart for random lights, about 80 ms during a chase. The new interval takes effect from
        // the next step.
        if (++AnimFrame >= AnimFrames) {
          AnimFrame = 0;
          if (list != nullptr && list->ChaseRunning != 0) {
            list->StepLightChase();
            FrameInterval = 40;
          } else if (list != nullptr) {
            list->RandomLights();
            FrameInterval = 150;
          }
        }
        FrameTick = now;
      }
      // Has its own tick because the frame tick restarts far more often than once a second. Each
      // step takes slightly over 1000 ms, so the 300 steps last a little more than five minutes.
      if (now - SecondTick > 1000) {
        ++Number;
        SecondTick = now;
      }
      return;
    case SandCastle:
      if (now - FrameTick <= 80) return;
      // The finishing effect and the floating number can run together; both advance in the same
      // step of more than 80 ms.
      if (Finishing != 0) {
        if (++AnimFrame >= AnimFrames) AnimFrame = 0;
        // Starting from 13, eight steps set a new rectangle and the ninth reaches 22 and ends the
        // effect.
        if (++SubFrames >= 22) {
          // The list removes the castle after its scan.
          Finishing = 0;
          if (list != nullptr) list->FinishedCastles.push_back(Id);
          return;
        }
        AnimRect = {0, AnimFrame * 150, 150, AnimFrame * 150 + 150};
        FrameTick = now;
      }
      if (Number != 0) {
        // The number climbs one pixel per step up to 40; the next step clears it, and Number 0
        // means there is nothing to show.
        if (++Rise > 40) Rise = 0, Number = 0;
        FrameTick = now;
      }
      return;
    case ResourceArea:
      if (due) {
        AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % AnimFrames);
        FrameTick = now;
      }
      return;
    default:
      return;
  }
}

// Draws into the 8-bit FramePic. The hit-testing calls get this object and the mouse position, so
// the drawn pixels decide whether the mouse is on it; the helpers skip a picture that is not
// loaded.
void TMir_ItemNpc::Draw(int32_t cameraX, int32_t cameraY) {
  TMir_ItemNpcManager* list = WorldObjectList;
  if (list == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const int32_t sx = X - cameraX, sy = Y - cameraY;
  const int32_t mx = MouseX(), my = MouseY();
  HoverObject* self = this;
  const auto whole = [&](const Tgk_Mem8bit* pic, int32_t x, int32_t y) {
    if (pic != nullptr) FramePic->DrawHitTest(self, mx, my, x, y, *pic, 1);
  };
  const auto part = [&](const Tgk_Mem8bit* pic, int32_t x, int32_t y, const Rect& r) {
    if (pic != nullptr) FramePic->DrawHitTestRect(self, mx, my, x, y, *pic, r, 1);
  };
  switch (Kind) {
    case Campfire:
      // The small fires are 48 high and start 48 lower, so their foot stands on the same line as
      // that of the 96-high big fire.
      if (Value <= 2) part(Pic(list->CampfirePictures[Value]), sx, Value == 0 ? sy : sy + kSmallFireHeight, AnimRect);
      if (CampfireNight()) DrawLight(Stage, sx + 45, sy + 60);
      // Food variants 1 to 5 use pictures 3 to 7, behind the three fires. Variants 0 and 255 draw
      // no food.
      if (Variant >= 1 && Variant <= 5) part(Pic(list->CampfirePictures[2 + Variant]), sx - 20, sy - 30, SubRect);
      return;
    case WishTree:
      whole(Pic(list->TreePicture), sx, sy);
      if (Number < 300) DrawLight(3, sx + 105, sy + 310);
      whole(Pic(list->Snowmen[1]), sx - 80, sy + 210);
      whole(Pic(list->Snowmen[0]), sx + 160, sy + 210);
      return;
    case SandCastle: {
      if (Variant < 1 || Variant > 3) return;
      // Stages 0 to 2 share the first picture, stage 3 takes the second, and stage 6 and above
      // stay on the fifth.
      const int32_t picture = Stage <= 2 ? 1 : std::min<int32_t>(Stage - 1, 5);
      whole(Pic(list->CastlePictures[Variant - 1u][static_cast<size_t>(picture - 1)]), sx, sy);
      return;
    }
    case ResourceArea: {
      // A row number outside the table falls back to row 0. A row holds two x, y offsets, which
      // with the object's own place give the three spots for fish, ore and seeds; a tree area
      // draws one picture only.
      const auto& row = list->OffsetTable[OffsetRow < 6 ? OffsetRow : 0];
      const int32_t px[3] = {sx, sx + row[0], sx + row[2]}, py[3] = {sy, sy + row[1], sy + row[3]};
      switch (Value) {
        case TreeZone:
          if (Variant >= 1 && Variant <= 6) whole(Pic(list->TreePictures[Variant]), sx, sy);
          return;
        case FishZone: {
          static constexpr size_t kFishOfFrame[6] = {1, 2, 3, 1, 2, 3};
          const int32_t f = AnimFrame;
          // The picture and the row within it both follow AnimFrame: frame 4 takes picture 2 and
          // the rows 384 to 480.
          const Tgk_Mem8bit* fish = Pic(list->FishPictures[kFishOfFrame[AnimFrame % 6]]);
          for (int i = 0; i < 3; ++i) part(fish, px[i], py[i], Rect{0, f * 96, 48, f * 96 + 96});
          return;
        }
        case OreZone: {
          if (Variant < 1 || Variant > 3) return;
          const int32_t f = AnimFrame;
          for (int i = 0; i < 3; ++i) part(Pic(list->OrePictures[Variant]), px[i], py[i], Rect{0, f * 48, 96, f * 48 + 48});
          return;
        }
        case FarmZone:
          if (Variant < 1 || Variant > 3) return;
          for (int i = 0; i < 3; ++i) whole(Pic(list->SeedPictures[Variant]), px[i], py[i]);
          return;
        default:
          return;
      }
    }
    case Stall:
      // Drawn without the hit test: a stall is never under the mouse.
      if (Variant >= 1 && Variant <= 20 && list->StallPictures[Variant])
        FramePic->Draw(sx, sy, *list->StallPictures[Variant], 1);
      // A stall kind without a sign place has no sign (it would stand at
      // the map's corner).
      if (list->StallSign && (SignX != 0 || SignY != 0))
        FramePic->Draw(SignX - cameraX, SignY - cameraY, *list->StallSign, 1);
      return;
    default:
      return;
  }
}

// Merges a light centred on (x, y) into the light mask FramePic2. It is skipped when the scene
// shows another map than the one the own character is on.
void TMir_ItemNpc::DrawLight(uint8_t kind, int32_t x, int32_t y) const {
  if (kind < 1 || kind > 4 || GameScene == nullptr || MapCharacters == nullptr) return;
  if (GameScene->MapNumber != MapCharacters->OwnCharacter().MapNumber) return;
  // The two masks of a kind alternate with the object's own animation frame, which makes the light
  // flicker.
  const Tgk_PlainPic* mask = LightMaskPics[kind - 1][AnimFrame % 2];
  if (mask == nullptr || mask->Pixels == nullptr || FramePic2 == nullptr || FramePic2->Pixels == nullptr) return;
  int32_t left = x - mask->Width / 2, top = y - mask->Height / 2;
  Rect r{0, 0, mask->Width, mask->Height};
  // A part cut off at the left or top moves the source start instead. A mask 200 wide at x = 50
  // would begin at -50, so its columns 50 to 200 go to screen column 0.
  if (left < 0) r.left = -left, left = 0;
  if (top < 0) r.top = -top, top = 0;
  r.right = std::min(r.right, r.left + (std::min(FramePic2->Width, 800) - left));
  r.bottom = std::min(r.bottom, r.top + (std::min(FramePic2->Height, 600) - top));
  if (r.Empty()) return;
  // Max keeps the larger value, so overlapping lights do not add up.
  MergeIntoLightMask(*mask, r, left, top, LightMerge::Max);
}

// Adds a part of the picture to the surface, clipped to the map area. A picture 60 high at y = 460
// shows only its first 30 rows, since the area ends at 490.
void TMir_ItemNpc::DrawAdditive(Surface& back, const Tgk_MemSur& picture, int32_t x, int32_t y, const Rect& source) {
  if (picture.Pixels == nullptr) return;
  // Keeps the source inside the picture, so the blit cannot read past its pixels.
  Rect r{std::max(source.left, 0), std::max(source.top, 0), std::min(source.right, picture.Width),
         std::min(source.bottom, picture.Height)};
  // Clip to what falls on the map area at (x, y).
  const int32_t areaW = std::min(kMapAreaWidth, back.Width()), areaH = std::min(kMapAreaHeight, back.Height());
  int32_t tx = x, ty = y;
  if (tx < 0) r.left -= tx, tx = 0;
  if (ty < 0) r.top -= ty, ty = 0;
  r.right = std::min(r.right, r.left + (areaW - tx));
  r.bottom = std::min(r.bottom, r.top + (areaH - ty));
  if (r.Empty()) return;
  // Locked only after the last early return, so each lock has its unlock.
  uint16_t* pixels = back.Lock();
  BlitAdditive(picture.Pixels, pixels, r, tx, ty, 0, picture.Pitch, back.PitchBytes());
  back.Unlock();
}

// Clips to 800 x 600, not to the map area as DrawAdditive does. The colour key counts only when
// keyFlag shares a bit with the picture's own flags.
void TMir_ItemNpc::DrawKeyed(Surface& back, const Tgk_MemSur& picture, int32_t x, int32_t y, uint8_t keyFlag) {
  if (picture.Pixels == nullptr) return;
  Rect r{0, 0, picture.Width, picture.Height};
  int32_t tx = x, ty = y;
  if (tx < 0) r.left -= tx, tx = 0;
  if (ty < 0) r.top -= ty, ty = 0;
  r.right = std::min(r.right, r.left + (std::min(800, back.Width()) - tx));
  r.bottom = std::min(r.bottom, r.top + (std::min(600, back.Height()) - ty));
  if (r.Empty()) return;
  uint16_t* pixels = back.Lock();
  if ((keyFlag & picture.TransparentFlags) != 0) {
    BlitKeyed(picture.Pixels, pixels, r, tx, ty, picture.ColorKey, picture.Pitch, back.PitchBytes());
  } else {
    // Opaque copy row by row. The picture's Pitch is in bytes and is halved for 16-bit pixels,
    // while back.Pitch() already counts pixels.
    for (int32_t row = r.top; row < r.bottom; ++row)
      std::copy_n(picture.Pixels + static_cast<size_t>(row) * static_cast<size_t>(picture.Pitch / 2) + r.left,
                  r.right - r.left,
                  pixels + static_cast<size_t>(ty + row - r.top) * static_cast<size_t>(back.Pitch()) + tx);
  }
  back.Unlock();
}

void TMir_ItemNpc::DrawOverlay(int32_t cameraX, int32_t cameraY, Surface& back) {
  TMir_ItemNpcManager* list = WorldObjectList;
  if (list == nullptr) return;
  const int32_t sx = X - cameraX, sy = Y - cameraY;
  switch (Kind) {
    case WishTree:
      if (Number >= 300) return;
      // The star shows in one of the two frames only, so it blinks at the tree's pace.
      if (AnimFrame != 0 && list->TreeLights[1])
        DrawAdditive(back, *list->TreeLights[1], sx + list->LightX[1], sy + list->LightY[1],
                     list->TreeLights[1]->Bounds());
      for (const std::string& lit : list->LitLights) {
        // The lit lights are kept as text; one that is not a number reads as 0 and is skipped by
        // the range check.
        const int n = std::atoi(lit.c_str());
        // Light 1 is the star, drawn above; numbers past 39 light nothing.
        if (n < 2 || n > 39 || !list->TreeLights[static_cast<size_t>(n)]) continue;
        DrawKeyed(back, *list->TreeLights[static_cast<size_t>(n)], sx + list->LightX[static_cast<size_t>(n)],
                  sy + list->LightY[static_cast<size_t>(n)], 1);
      }
      return;
    case SandCastle:
      if (Number != 0 && GameFont != nullptr) {
        // For a castle, Number is a signed amount: 25 shows as a big "+25", 5 as a small "+5", and
        // -3 brings its own minus sign. Rise lifts it from 70 pixels below the castle's top to 30.
        const int32_t tx = sx + 57, ty = sy + 70 - Rise;
        if (Number >= 20)
          GameFont->DrawBigText(tx, ty, 0, 0x07FF, 0, 200, 20, "+" + std::to_string(Number), back, true);
        else if (Number > 0)
          GameFont->DrawText(tx, ty, 0, 0x07E0, 0, 200, 20, "+" + std::to_string(Number), back, true);
        else
          GameFont->DrawText(tx, ty, 0, 0xF800, 0, 200, 20, std::to_string(Number), back, true);
      }
      // All effect pictures are laid over each other with the same frame rectangle from Update.
      if (Finishing != 0)
        for (const auto& effect : list->CastleEffects)
          if (effect) DrawAdditive(back, *effect, sx + 80, sy + 40, AnimRect);
      return;
    case Stall:
      DrawStallTalk(sx, sy, back);
      return;
    default:
      return;
  }
}

void TMir_ItemNpc::DrawStallTalk(int32_t sx, int32_t sy, Surface& back) {
  const bool names = GameSettings != nullptr && GameSettings->SpecialOptions[Tgk_GameSet::ShowAllNamesOption] != 0;
  const bool ctrl = ControlBar != nullptr && ControlBar->CtrlHeld != 0;
  if ((names || ctrl) && GameFont != nullptr)
    GameFont->DrawText(sx + 110, sy - 70, 0, 0xFFE0, 0, 200, 15, OwnerName + " " + "的摊位", back, true);
  // The owner's name above is drawn even without talk. The talk timer below stands still while the
  // stall is far outside the screen, because the lines change only here.
  if (TalkCount == 0 || sx < -200 || sx > 1000 || sy < -120 || sy > 720) return;
  // A stall in the right half gets its bubble further left, so that it stays on the screen.
  const bool left = sx > 399;
  const int32_t bubbleX = left ? sx - 10 : sx + 140, textX = left ? sx : sx + 162;
  const int32_t bubbleY = GameScene != nullptr && GameScene->SceneKind == 1 ? sy - 155 : sy - 140;
  if (MenuPicCache != nullptr) {
    const int32_t pic = MenuPicCache->IndexOfPic(left ? "vendor03" : "vendor04");
    if (pic >= 0) MenuPicCache->DrawPic(pic, back, bubbleX, bubbleY, true);
  }
  const uint32_t now = FrameNow;
  if (now - TalkTick > 3000) {
    TalkTick = now;
    // Goes round the five lines, from 4 back to 0.
    TalkIndex = static_cast<uint8_t>(TalkIndex >= 4 ? 0 : TalkIndex + 1);
    if (TalkLines[TalkIndex].empty()) {
      bool found = false;
      for (uint8_t i = TalkIndex; i < 5 && !found; ++i)
        if (!TalkLines[i].empty()) TalkIndex = i, found = true;
      for (uint8_t i = 0; i < TalkIndex && !found; ++i)
        if (!TalkLines[i].empty()) TalkIndex = i, found = true;
    }
  }
  if (TalkIndex < 5 && GameFont != nullptr && !TalkLines[TalkIndex].empty())
    GameFont->DrawText(textX, bubbleY + 15, 0, TalkColour, 0, 100, 25, TalkLines[TalkIndex], back, true);
}

// Despite being const, this has an effect beyond drawing: over a campfire it switches the cursor
// from mode 51 to 52.
void TMir_ItemNpc::DrawHint(Surface& target, int32_t cameraX, int32_t cameraY) const {
  const int32_t sx = X - cameraX, sy = Y - cameraY;
  const auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
    if (GameFont != nullptr) GameFont->DrawText(x, y, 0, colour, 0, 200, 20, s, target, true);
  };
  switch (Kind) {
    case Campfire:
      // Food held over a campfire: the cursor shows it can go on the fire.
      if (GameCursor != nullptr && GameCursor->Mode == 51) GameCursor->SetMode(52);
      text(sx + 25, sy + 90, 0xFFE0, "营火堆");
      return;
    case WishTree:
      text(sx + 70, sy + 330, 0xFFE0, "圣诞许愿树");
      return;
    case SandCastle:
      text(sx + 24, sy + 85, 0xF81F, Text);
      text(sx + 24, sy + 105, 0xFFE0, "完成度:" + std::to_string(Value) + "%");
      return;
    case ResourceArea:
      text(sx + 32, sy + 25, 0xFFE0, Text);
      return;
    default:
      return;
  }
}

// Clicks is raised for every call, even when the click then does nothing.
void TMir_ItemNpc::Click() {
  ++Clicks;
  if (MapCharacters == nullptr || GameMenuHandler == nullptr || MapView == nullptr) return;
  const int32_t mx = GameMenuHandler->MouseX, my = GameMenuHandler->MouseY;
  const int32_t sx = X - MapView->OriginX, sy = Y - MapView->OriginY;
  const int32_t mode = GameCursor != nullptr ? GameCursor->Mode : 0;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  switch (Kind) {
    case Campfire: {
      if (!Rect{sx, sy, sx + kFireFrame, sy + kFireFrame}.Contains(mx, my)) return;
      // Measured from the own character to a point inside the fire picture, not its corner. The
      // root is cut to a whole number, so 100.9 still counts as 100 and is near enough.
      const double dx = static_cast<double>(own.X) - (X + 52), dy = static_cast<double>(own.Y) - (Y + 76);
      if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) > kCampfireReach) {
        ObjectNotice("距离太远");
        return;
      }
      // Only a fire with food on it has a grill to open, and one grill at a time.
      if (BarbecueWindow != nullptr || Variant == 255 || Variant == 0) return;
      if (GameSender != nullptr) GameSender->SendGameTableCommand(18, IdBytes(Id));
      if (CommandBar != nullptr) CommandBar->PendingObjectId = static_cast<int32_t>(Id);
      return;
    }
    case WishTree:
      // The tree answers only in cursor mode 58; the request carries the command bar's target
      // name, not the tree's id.
      if (mode == 58 && GameSender != nullptr && CommandBar != nullptr)
        GameSender->SendGameTableCommand(162, CommandBar->TargetName);
      return;
    case SandCastle:
      // Mode is 0 without a cursor, so past this check GameCursor is not null. Slot 255 means that
      // no quick slot is tied to the cursor; any other is cleared before the request goes out,
      // without waiting for an answer.
      if (mode != 102) return;
      if (GameCursor->QuickSlot != 255 && OwnRole != nullptr) OwnRole->ClearQuickSlot(GameCursor->QuickSlot);
      if (GameSender != nullptr) GameSender->SendGameTableCommand(91, IdBytes(Id));
      return;
    case ResourceArea: {
      Tqel_HighLevelSkill* skill = AdvancedSkillState;
      if (skill == nullptr) return;
      const uint8_t zone = Value;
      // An area is handled by the low 16 bits of its id, here and in the requests.
      const auto area = static_cast<uint16_t>(Id);
      // An ore area takes the click only where HitsObject finds an object at the mouse's map
      // position.
      if (zone == OreZone && WorldObjectList != nullptr &&
          !WorldObjectList->HitsObject(MapView->OriginX + mx, MapView->OriginY + my, Kind))
        return;
      const auto stopCursor = [] {
        if (GameCursor != nullptr) GameCursor->SetMode(0);
      };
      // Range comes first, then energy; each failure tells the player and puts the cursor back to
      // mode 0.
      if (!skill->IsInWorkRange(mx, my)) {
        ObjectNotice("距离太远，无法工作或授权");
        stopCursor();
        return;
      }
      if (!skill->HasWorkEnergy()) {
        ObjectNotice("(精力不足)无法工作");
        stopCursor();
        return;
      }
      const uint16_t tool = OwnRole != nullptr ? static_cast<uint16_t>(OwnRole->WorkItemId) : 0;
      const bool owner = static_cast<uint32_t>(own.Id) == OwnerId;
      // Area 0 means no authorisation, so it must not match. An authorised worker needs a cursor
      // mode other than 0 and a tool that fits the zone.
      if (OwnRole != nullptr && OwnRole->AuthorisedArea == area && area != 0) {
        if (mode != 0 && Tqel_HighLevelSkill::IsGatherToolFor(tool, zone)) skill->SetWorkState(0);
      } else if (!owner) {
        ObjectNotice("你无法在此资源区工作");
      }
      if (owner) {
        // With the plain cursor the owner manages the area: a farm starts its own work, a fish
        // area does nothing, and ore or trees ask for the work permits unless that window is
        // already open. With a tool the owner works like an authorised worker, except on a farm.
        if (mode == 0) {
          if (zone == FarmZone) {
            skill->StartAutoWork(4, area, 0, 0, 0);
          } else if (zone == FishZone) {
            return;
          } else if (PermitWindow == nullptr) {
            if (CommandBar != nullptr) CommandBar->PendingObjectId = area;
            if (GameSender != nullptr)
              GameSender->SendAreaPermitQuery(std::string{static_cast<char>(area & 0xFF), static_cast<char>(area >> 8)});
          }
        } else {
          if (zone == FarmZone) return;
          if (Tqel_HighLevelSkill::IsGatherToolFor(tool, zone)) skill->SetWorkState(0);
        }
      }
      // Every path that has not returned meets here, and only a work state of 0 goes on to start
      // the work.
      if (skill->AreaWorkState != 0) return;
      if (GameScene != nullptr) {
        GameScene->WorkStart = FrameNow;
        GameScene->WorkRunning = 1;
      }
      // Zone and area are noted before StartAutoWork gets them together with the data of the work
      // item.
      skill->WorkZone = zone;
      skill->WorkArea = area;
      if (OwnRole != nullptr)
        skill->StartAutoWork(zone, area, OwnRole->WorkItemExtra, OwnRole->WorkItemKey, static_cast<uint16_t>(OwnRole->WorkItemId));
      return;
    }
    default:
      return;
  }
}

// Asks the server to put food on this fire; nothing changes here until Variant is set elsewhere.
// Variant 255 is a fire without food, so one already in use is passed over silently.
void TMir_ItemNpc::PutFoodOnFire() {
  if (Kind != Campfire || Variant != 255 || MapCharacters == nullptr) return;
  // A campfire carries the id of the character it belongs to, so comparing ids is the ownership
  // test.
  if (Id != static_cast<uint32_t>(MapCharacters->OwnCharacter().Id)) {
    ObjectNotice("不是自个儿的营火堆");
    return;
  }
  if (GameSender != nullptr) GameSender->SendGameTableCommand(17, IdBytes(Id));
}
