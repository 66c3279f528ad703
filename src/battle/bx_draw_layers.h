// The layers of the battle draw pass that the fighter drawing, the panels,
// the overlays and the special sprites fill in. Each is called at its place
// in TBX::DrawBattle; those not built yet draw nothing.
#pragma once

#include <cstdint>

class TBX;
class TBX_Fight;

// The large gate picture of battle kind 4 (bx_overlay.cpp).
void DrawGatePicture(TBX& screen, TBX_Fight& fight);
// The cell marks and area markers of the battle panel (bx_marks.cpp).
void DrawCellMarks(TBX& screen, TBX_Fight& fight);
// The grid-cell objects of battle kinds 4 and 9 (bx_overlay.cpp).
void DrawCellObjects(TBX& screen, TBX_Fight& fight);
// The remains of fallen fighters and the trail ring (bx_overlay.cpp).
void DrawRemains(TBX& screen, TBX_Fight& fight);
// The ground items of the special battle kinds (bx_overlay.cpp).
void DrawGroundItems(TBX& screen, TBX_Fight& fight);
// The cell sprites of battle kind 19; refreshes every walk cell's screen
// point (bx_overlay.cpp).
void DrawCellSprites(TBX& screen, TBX_Fight& fight);
// The timed cell effects (bx_overlay.cpp).
void DrawCellEffects(TBX& screen, TBX_Fight& fight);
// The cell overlays of the special kinds, the kill-count line and the
// falling-sprite show (bx_overlay.cpp).
void DrawCellOverlays(TBX& screen, TBX_Fight& fight);
// The status of every fighter (TBX::DrawFighterStatus).
void DrawFighterStatus(TBX& screen, TBX_Fight& fight);
// The headquarters buildings of kinds 5 and 15 that are coming down: their
// fall frames, then the ruin (bx_draw_objects.cpp).
void DrawFallenObjects(TBX& screen, TBX_Fight& fight);
// The cells of building `object` within three rows and columns of its
// anchor.
void DrawObjectCells(TBX_Fight& fight, int32_t object);
// The giant sea monster's effects of battle kind 8.
void DrawGiantEffects(TBX& screen, TBX_Fight& fight);
// The hovered cell's frame and the information line (bx_marks.cpp).
void DrawHoveredCellAndInfo(TBX& screen, TBX_Fight& fight);
// The attack animations and display counters (TBX::AnimationTick).
void AnimationTick(TBX& screen, TBX_Fight& fight);
// The moving-picture overlay the battle screen owns (nothing yet).
void DrawMovingPicture(TBX& screen, TBX_Fight& fight);
// The marker animation of one cell of the marker battles (bx_sprites.cpp).
void DrawMarkerCell(TBX& screen, TBX_Fight& fight, int32_t entry);
// One fighter of the draw list: its figure, sprite or giant body with its
// marks (bx_fighter_draw.cpp).
void DrawFighterEntry(TBX& screen, TBX_Fight& fight, int32_t entry);
// An object of the sea battle: the scene element of draw-list object k with
// the frame and tint its structure gives (bx_draw_objects.cpp).
void DrawSeaFieldObject(TBX& screen, TBX_Fight& fight, int32_t object);
// A headquarters building of the siege kinds: the engine's placed object k,
// its ruin when destroyed, and its life bar (bx_draw_objects.cpp).
void DrawHeadquartersObject(TBX& screen, TBX_Fight& fight, int32_t object);
// The own ship's stage on the sea maps (map number div 100 = 98), else 0.
int32_t OwnShipStage();
// The headquarters engine's count of placed objects and the position of
// one (0 while no headquarters map is loaded).
int32_t HeadquartersPlacedCount();
void HeadquartersObjectPoint(int32_t index, int32_t& x, int32_t& y);
// The own fighter is one of the test characters (game-master mode and an
// id the settings list; none by default).
bool OwnIsTestCharacter();
// The screen point a fighter stands on (the centre of its cell).
void FighterFootPoint(const TBX_Fight& fight, const struct Human& h, int32_t& x, int32_t& y);
