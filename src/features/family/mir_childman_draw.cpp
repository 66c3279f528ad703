// Drawing the children: the draw list entries, the figure with its worn
// pieces (or a transformed shape), the whirl picture, the work icon and the
// name label.
#include <array>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/man_effect_draw.h"
#include "features/family/child_wire.h"
#include "features/family/mir_childmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

using namespace childwire;

bool ChildOwnerRidesLine() { return CartLines != nullptr && CartLines->InsideView != 0; }

// The maps where children are neither drawn nor named.
bool ChildHiddenMap() {
  const int32_t m = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  return m >= 17011 && m <= 17090;
}

int32_t ChildViewX() { return MapView != nullptr ? MapView->OriginX : 0; }
int32_t ChildViewY() { return MapView != nullptr ? MapView->OriginY : 0; }

}  // namespace

// The margins around the view keep figures at its edge in the list. In scene kind 0 with vx 1000,
// a child is taken from x 955 up to 1844. Scene kinds outside the two groups list nobody.
void TMir_ChildManager::CollectForDrawing(int32_t vx, int32_t vy) {
  if (MapView == nullptr) return;
  const int32_t kind = SceneKind();
  Rect view;
  if (kind == 0)
    view = Rect{vx - 45, vy, vx + 845, vy + 630};
  else if (kind == 1 || kind == 6 || kind == 8)
    view = Rect{vx - 60, vy, vx + 860, vy + 660};
  else
    return;
  const uint16_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  for (int i = 0; i < highWater_; ++i) {
    TMir_ChildMan* c = slots_[static_cast<size_t>(i)].get();
    if (c == nullptr || c->Map != map || c->Visible == 0) continue;
    if (c->X < view.left || c->X >= view.right || c->Y < view.top || c->Y >= view.bottom) continue;
    MapView->AddToDrawList(c, Tgk_MapCtrl::DrawChild, 0, c->X, c->Y);
  }
}

// Takes one character's child by its deck position, without the view and map tests of
// CollectForDrawing. A child in a state other than 0 is left out.
void TMir_ChildManager::CollectChildOf(int32_t characterId) {
  TMir_ChildMan* c = GetByIndex(IndexOfId(ChildIdOf(characterId)));
  if (c == nullptr || c->State != 0 || MapView == nullptr) return;
  MapView->AddToDrawList(c, Tgk_MapCtrl::DrawChild, 0, c->DeckX, c->DeckY);
}

// A child on the ground is always drawn as a figure. One that rides or is aboard appears only
// while the own character rides a line or the ship view is on; the line is asked first.
void TMir_ChildMan::Draw(int32_t vx, int32_t vy) {
  if (RideId == 0 && Aboard == 0) {
    DrawFigure(vx, vy, SceneKind() == 0);
  } else if (ChildOwnerRidesLine()) {
    DrawFigure(vx, vy, SceneKind() == 0);
  } else if (ShipViewActive()) {
    DrawOnDeck(vx, vy);
  }
}

void TMir_ChildMan::DrawFigure(int32_t vx, int32_t vy, bool) {
  if (Action == 0) UpdateWork();
  const int32_t kind = SceneKind();
  // LeapDuration covers only the first third of the flight, so the walking pose 1 gives way to the
  // standing pose 7 before the child lands.
  const bool leaping = Action == 4 && static_cast<int64_t>(FrameNow - StartTick) < LeapDuration;
  const int32_t action = Action == 1 || leaping ? 1 : 7;
  std::array<uint16_t, 3> parts{static_cast<uint16_t>(Worn[0].ItemId), static_cast<uint16_t>(Worn[1].ItemId),
                                static_cast<uint16_t>(Worn[2].ItemId)};
  // The tint needs the worn piece 27068 and a clock hour of 0, 1 or 2; without a scene there is
  // none.
  int32_t tint = Worn[1].ItemId == 27068 && GameScene != nullptr && GameScene->ClockHour < 3 ? 10 : 0;
  const int32_t sx = X - vx, sy = Y - vy;
  bool small = true;
  if (kind == 0) {
    small = true;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    if (ChildHiddenMap()) return;
    // In these scenes the small figure is used only inside a house map. Scene kind 0 always uses
    // it here, except for a riding child further down.
    small = GameScene != nullptr && GameScene->InHouseMap != 0;
  } else {
    return;
  }
  // During the whirl WhirlAlpha takes the place of the tint, and the child's own figure is drawn
  // even when it is transformed.
  if (WhirlFlags == 2) {
    CharacterDraw().Figure(small, sx, sy, Face, Direction, Frame, action, WhirlAlpha, parts, this);
    DrawWhirl(sx, sy);
    return;
  }
  // Outside scene kind 0, riding makes no difference at this point. Within it, a riding child gets
  // here only in a state other than 0.
  if (kind != 0 || RideId == 0 || State != 0) {
    if (Transformed != 0)
      DrawTransformed(sx, sy, small, action, tint);
    else
      CharacterDraw().Figure(small, sx, sy, Face, Direction, Frame, action, tint, parts, this);
    return;
  }
  // Riding in state 0: drawn full size while the own character rides too.
  if (!ChildOwnerRidesLine()) return;
  if (Transformed != 0)
    DrawTransformed(sx, sy, false, action, tint);
  else
    CharacterDraw().Figure(false, sx, sy, Face, Direction, Frame, action, tint, parts, this);
}

void TMir_ChildMan::DrawTransformed(int32_t x, int32_t y, bool small, int32_t action, int32_t tint) {
  std::array<uint16_t, 3> parts{static_cast<uint16_t>(Worn[0].ItemId), static_cast<uint16_t>(Worn[1].ItemId),
                                static_cast<uint16_t>(Worn[2].ItemId)};
  const int32_t s = TransformSprite;
  // A walking child of these shapes shows its own figure.
  if (action == 1 && (s / 1000 == 41 || s / 1000 == 43)) {
    CharacterDraw().Figure(small, x, y, Face, Direction, Frame, action, tint, parts, this);
    return;
  }
  // Numbers up to 10000 stand in for the face, cut to eight bits, and still take the worn pieces
  // and the tint. Larger ones are sprites without either, and their standing pose is 2 instead of
  // 7.
  if (s <= 10000) {
    CharacterDraw().Figure(small, x, y, static_cast<uint8_t>(s), Direction, Frame, action, tint, parts, this);
    return;
  }
  CharacterDraw().Sprite(small, x, y, s, Direction, Frame, action == 7 ? 2 : action, 0, this);
}

// Uses DeckX and DeckY, which UpdateOnDeck moves, and draws nothing outside scene kind 0.
void TMir_ChildMan::DrawOnDeck(int32_t vx, int32_t vy) {
  if (SceneKind() != 0) return;
  std::array<uint16_t, 3> parts{static_cast<uint16_t>(Worn[0].ItemId), static_cast<uint16_t>(Worn[1].ItemId),
                                static_cast<uint16_t>(Worn[2].ItemId)};
  const int32_t tint = Worn[1].ItemId == 27068 && GameScene != nullptr && GameScene->ClockHour < 3 ? 10 : 0;
  CharacterDraw().Figure(false, DeckX - vx, DeckY - vy, Face, Direction, Frame, Action == 1 ? 1 : 7, tint, parts,
                         this);
}

void TMir_ChildMan::DrawWhirl(int32_t sx, int32_t sy) {
  if (ChildTable == nullptr) return;
  // Steps 0 to 14 show strips 200 pixels high from the first picture, steps 15 to 23 strips of 120
  // from the second. Step 3 takes rows 600 to 800, and step 17 takes rows 240 to 360. A picture
  // that is not loaded is skipped.
  const int32_t k = WhirlStep;
  if (k < 15) {
    if (const Tgk_Mem8bit* pic = ChildTable->WhirlPicture(false))
      CharacterDraw().AddRect(*pic, sx - 100, sy - 150, Rect{0, 200 * k, 200, 200 * k + 200}, true);
    return;
  }
  if (const Tgk_Mem8bit* pic = ChildTable->WhirlPicture(true))
    CharacterDraw().AddRect(*pic, sx - 60, sy - 60, Rect{0, 120 * (k - 15), 120, 120 * (k - 15) + 120}, true);
}

void TMir_ChildMan::DrawWorkIcon(int32_t vx, int32_t vy) {
  // The state is also the index of the icon, so this test keeps the lookup below within 1 to 4.
  if (State < 1 || State > 4) return;
  const uint32_t now = FrameNow;
  // The icon's clock runs only here, so its three frames advance only while the icon is being
  // drawn.
  if (now - IconTick > 240) {
    IconTick = now;
    if (++IconFrame >= 3) IconFrame = 0;
  }
  const Rect source{64 * IconFrame, 0, 64 * IconFrame + 64, 64};
  const int32_t sx = X - vx, sy = Y - vy;
  // The 64 pixel frame is shrunk to 32 pixels in scene kind 0 and to 48 in the others, centred
  // over the child both times.
  const Rect dest = SceneKind() == 0 ? Rect{sx - 16, sy - 120, sx + 16, sy - 88} : Rect{sx - 24, sy - 150, sx + 24, sy - 102};
  // The map characters keep the four icons ("anm001", "anm014", "anm008",
  // "anm012") at the indices of the states.
  CharacterDraw().StretchIcon(MapCharacters != nullptr ? MapCharacters->InterfacePicId(State) : -1, dest, source);
}

void TMir_ChildMan::DrawLabel() {
  // A riding child is left to DrawRidingLabel, which places the name by the kind of ride.
  if (RideId != 0 || ChildHiddenMap()) return;
  const bool deck = ShipViewActive();
  const int32_t x = deck ? DeckX : X, y = deck ? DeckY : Y;
  CharacterDraw().Label(x - ChildViewX() - 40, y - ChildViewY() - 90, 0xFFE0, 200, 15, Name);
}

void TMir_ChildMan::DrawRidingLabel() {
  // For ride ids below 501, X and Y are used as they stand. From 501 on they are map coordinates,
  // and the view's origin has to be taken off.
  if (RideId < 501)
    CharacterDraw().Label(X - 40, Y - 100, 0xFFE0, 200, 15, Name);
  else
    CharacterDraw().Label(X - ChildViewX() - 40, Y - ChildViewY() - 100, 0xFFE0, 200, 15, Name);
}
