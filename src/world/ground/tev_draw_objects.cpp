// The placed objects of a ground map: lists drawn with the ground and after
// the characters, the standing objects of the depth-sorted draw, the object
// picture cache, animation, gathering-work spots and the work hover tests.
#include <string>

#include "chars/gk_man.h"
#include "features/housing/tev_work.h"
#include "res/gk_memsur.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"

namespace {

int32_t OwnMapNumber() { return MapCharacters ? MapCharacters->OwnCharacter().MapNumber : 0; }
int32_t CurrentSceneKind() { return GameScene ? GameScene->SceneKind : 0; }

}  // namespace

// Maps a picture key to a gathering-work kind. The ranges leave gaps, so 3550 to 3554 and
// everything outside 3544 to 3571 give -1, which the hover tests also use for "nothing found".
int32_t TTev_Draw::WorkKindOfKey(int32_t key) {
  if (key == 3544) return 4;
  if (key >= 3545 && key <= 3549) return 1;
  if (key >= 3555 && key <= 3557) return 3;
  if (key >= 3558 && key <= 3571) return 2;
  return -1;
}

// The result is an index into FixedPictures, used by DrawWorkState for planted plots. A seed that
// no range covers falls through to picture 0.
int32_t TTev_Draw::CropPictureOfSeed(int32_t key) {
  if ((key >= 16121 && key <= 16125) || key == 44201 || key == 44231 || (key >= 59601 && key <= 59630) ||
      (key >= 59634 && key <= 59663) || (key >= 59667 && key <= 59696))
    return 9;
  switch (key) {
    case 44202: return 8;
    case 44203: return 6;
    case 44204: return 11;
    case 44205: return 7;
    case 44211: return 10;
    case 44229: return 24;
    default: break;
  }
  if (key >= 44218 && key <= 44221) return 18 + (key - 44218);
  // The later seeds start again at the first of those pictures.
  if (key >= 44222 && key <= 44228) return 18 + (key - 44222);
  if (key >= 55001 && key <= 55003) return 22 + (key - 55001);
  if (key >= 55028 && key <= 55048) return 25 + (key - 55028);
  return 0;
}

// Objects up to 4 tiles outside the view are still drawn, since a picture can reach in from its
// anchor tile. The running count of drawn objects is passed on as the animation slot, so an
// object's phase follows its place in the draw order.
void TTev_Draw::DrawList(int32_t list) {
  int32_t drawn = 0;
  const auto& records = Objects[static_cast<size_t>(list)];
  for (size_t k = 0; k < records.size(); ++k) {
    const PlacedObject& o = records[k];
    if (o.Row < FirstRow - 4 || o.Row > FirstRow + VisibleRows + 4) continue;
    if (o.Column < FirstColumn - 4 || o.Column > FirstColumn + VisibleColumns + 4) continue;
    // Must be set before Draw, because DrawWorkState reads it as the one-based plot number.
    if (list == 0) DrawnObjectIndex = static_cast<int32_t>(k) + 1;
    const int32_t d = DescriptorIndex(o.Key);
    // A key without a descriptor draws nothing.
    if (d < 0 || d >= static_cast<int32_t>(Descriptors.size())) continue;
    TTev_Com& com = Descriptors[static_cast<size_t>(d)];
    const int32_t x = (o.Column - FirstColumn) * TileSize - com.AnchorX - OffsetX;
    const int32_t y = (o.Row - FirstRow) * TileSize - com.AnchorY - OffsetY;
    if (com.Draw(*this, x, y, drawn++) == 1 && list == 0) HoverObjectIndex = static_cast<int32_t>(k) + 1;
  }
}

void TTev_Draw::DrawGroundObjects() { DrawList(0); }
void TTev_Draw::DrawUpperObjects() { DrawList(2); }
void TTev_Draw::DrawTopObjects() { DrawList(3); }

// Appends zero-based indexes into Objects[1], the form DrawStandingObject expects. It does not
// empty the list itself; DrawGround does that first. The margin is wider than in DrawList, most of
// all below the view.
void TTev_Draw::CollectStandingObjects(std::vector<int32_t>& out) const {
  const auto& records = Objects[1];
  for (size_t k = 0; k < records.size(); ++k) {
    const PlacedObject& o = records[k];
    if (o.Row < FirstRow - 5 || o.Row > FirstRow + VisibleRows + 12) continue;
    if (o.Column < FirstColumn - 10 || o.Column > FirstColumn + VisibleColumns + 10) continue;
    out.push_back(static_cast<int32_t>(k));
  }
}

// Works out the view origin again from its arguments, so it places the object by the view passed
// here, not by the one the ground was last drawn with. The caller picks the animation slot, and an
// index outside the list draws nothing.
void TTev_Draw::DrawStandingObject(int32_t viewX, int32_t viewY, int32_t index, int32_t slot) {
  const auto& records = Objects[1];
  if (index < 0 || index >= static_cast<int32_t>(records.size())) return;
  FirstColumn = viewX / TileSize;
  FirstRow = viewY / TileSize;
  OffsetX = viewX % TileSize;
  OffsetY = viewY % TileSize;
  const PlacedObject& o = records[static_cast<size_t>(index)];
  const int32_t d = DescriptorIndex(o.Key);
  if (d < 0 || d >= static_cast<int32_t>(Descriptors.size())) return;
  TTev_Com& com = Descriptors[static_cast<size_t>(d)];
  com.Draw(*this, (o.Column - FirstColumn) * TileSize - com.AnchorX - OffsetX,
           (o.Row - FirstRow) * TileSize - com.AnchorY - OffsetY, slot);
}

// Brings the cached pictures, counted at two bytes a pixel, back under the budget. It starts one
// past PictureRoundRobin and never reaches that slot itself, which Draw has just filled: at
// position 5 it tries 6, 7 and so on, wraps round and ends at 4.
void TTev_Draw::EvictObjectPictures() {
  int64_t total = 0;
  for (const PictureSlot& s : PictureCache)
    if (s.Number != -1) total += int64_t{s.Picture->Width} * s.Picture->Height * 2;
  for (int32_t i = 1; i < PictureSlots && total > ObjectPictureBudget; ++i) {
    PictureSlot& s = PictureCache[static_cast<size_t>((PictureRoundRobin + i) % PictureSlots)];
    if (s.Number == -1) continue;
    total -= int64_t{s.Picture->Width} * s.Picture->Height * 2;
    // An emptied slot gets a fresh picture object, because Draw loads into it without a null
    // check.
    s.Picture = std::make_unique<Tgk_Mem8bit>();
    s.Picture->SetTransparent(1);
    s.Number = -1;
  }
}

void TTev_Com::Animate(const TTev_Draw& map, int32_t s) {
  if (FrameCount <= 0) return;
  // Slots from 1024 up wrap round and share a phase with the low ones, so 1025 uses phase 1.
  const size_t p = static_cast<size_t>(s > 1023 ? s % 1024 : (s < 0 ? 0 : s));
  int32_t speed = map.AnimSpeed[p] + FrameDelay;
  if (speed <= 0) speed = 2;
  uint8_t& phase = const_cast<TTev_Draw&>(map).AnimPhase[p];
  // With a speed of 6 the phase moves on when FrameCounter is 5, 11, 17 and so on.
  if ((map.FrameCounter + 1) % speed == 0) phase = static_cast<uint8_t>((phase + 1) % FrameCount);
  // The phase belongs to the slot, not the object. One left behind by an object with more frames
  // is brought back into range here.
  const int32_t frame = phase % FrameCount;
  // Frames are stacked downwards in the picture: at a height of 96, frame 2 covers rows 192 to
  // 288.
  Source = Rect{Source.left, frame * Height, Source.left + Width, (frame + 1) * Height};
}

void TTev_Com::DrawWorkState(TTev_Draw& map, int32_t x, int32_t y) {
  if (GatheringWork == nullptr || FramePic == nullptr) return;
  const TTev_Work& work = *GatheringWork;
  // Holds for map numbers 9500 to 9599, where an object's place in list 0 is its plot number.
  if (OwnMapNumber() / 100 == 95) {
    const int32_t plot = map.DrawnObjectIndex;
    if (plot < 1 || plot > 20) return;
    const int32_t state = work.Plots[static_cast<size_t>(plot)].Stage;
    if (state < 1 || state > 17) return;
    FramePic->Draw(x, y, map.FixedPictures[static_cast<size_t>(state)], 1);
    const int32_t crop = TTev_Draw::CropPictureOfSeed(work.Plots[static_cast<size_t>(plot)].Seed);
    FramePic->Draw(x + 24, y, map.FixedPictures[static_cast<size_t>(crop)], 1);
    Hidden = 1;
    return;
  }
  const int32_t n = PictureNumber;
  const int32_t kind = CurrentSceneKind();
  // Zones are looked up by map position, so the view origin is added back to the screen position.
  const int32_t wx = map.ViewX() + x;
  const int32_t wy = map.ViewY() + y;
  if (n >= 3545 && n <= 3549) {
    if (kind == 0) return;
    const int32_t zone = work.FindWorkZone(wx, wy, 1);
    if (zone <= 0 || work.ZoneOpen(1, zone) == 0) return;
    FramePic->Draw(x + 48, y + 144, map.FixedPictures[n <= 3547 ? 12 : 13], 1);
    Hidden = 1;
  } else if (n >= 3555 && n <= 3557) {
    if (kind != 0) return;
    const int32_t zone = work.FindWorkZone(wx, wy, 3);
    if (zone <= 0 || work.ZoneOpen(3, zone) != 0) return;
    FramePic->Draw(x, y + 24, map.FixedPictures[0], 1);
    Hidden = 1;
  } else if (n >= 3558 && n <= 3571) {
    if (kind != 0 || OwnMapNumber() == 9804) return;
    // This kind has no substitute picture; a zone that is not open simply hides the object.
    const int32_t zone = work.FindWorkZone(wx, wy, 2);
    if (zone > 0 && work.ZoneOpen(2, zone) == 0) Hidden = 1;
  }
}

// Draws one object and returns 1 only when targeting is on and the mouse is over an opaque pixel
// of it. Hidden suppresses the object's own picture, but the hover tests still run.
int32_t TTev_Com::Draw(TTev_Draw& map, int32_t x, int32_t y, int32_t s) {
  map.HoverKey = -1;
  // A descriptor serves every object with its key, so the flag from the previous one must be
  // cleared.
  Hidden = 0;
  if (FrameCount != -1) Animate(map, s);
  if (PictureNumber >= 3544 && PictureNumber <= 3571) DrawWorkState(map, x, y);
  TTev_Draw::PictureSlot* slot = nullptr;
  for (TTev_Draw::PictureSlot& c : map.PictureCache)
    if (c.Number == PictureNumber) {
      slot = &c;
      break;
    }
  if (slot == nullptr) {
    const int32_t r = map.PictureRoundRobin;
    slot = &map.PictureCache[static_cast<size_t>(r)];
    // Set before loading, so a name that fails to load is not tried again on each draw while the
    // slot keeps this number.
    slot->Number = PictureNumber;
    // A name in no archive leaves the slot's earlier picture.
    if (map.LoadObjectPicture(*slot->Picture, PictureName)) {
      slot->Picture->SetTransparent(1);
      slot->Picture->SetColorKey(0);
    }
    // Has to run before the round robin moves on, or the picture just loaded could be evicted.
    map.EvictObjectPictures();
    map.PictureRoundRobin = (r + 1) % TTev_Draw::PictureSlots;
  }
  const Tgk_Mem8bit& picture = *slot->Picture;
  if (!Hidden && FramePic != nullptr && FramePic->Pixels != nullptr && picture.Pixels != nullptr)
    FramePic->DrawRect(x, y, picture, Source, 1);
  // Hover tests against the picture under the mouse.
  if (GameMenuHandler == nullptr) return 0;
  const int32_t mx = GameMenuHandler->MouseX - x;
  const int32_t my = GameMenuHandler->MouseY - y;
  const bool inside = mx >= 0 && my >= 0 && mx < Width && my < Height;
  // Colour 0 is the transparent one. Source's corner is added so that the test reads the animation
  // frame being shown.
  const bool opaque = inside && !picture.IsPixelColor(Source.left + mx, Source.top + my, 0);
  if (map.WorkTargeting && map.WorkKindUnderMouse == -1) {
    if (opaque) {
      map.HoverKey = PictureNumber;
      map.WorkKindUnderMouse = TTev_Draw::WorkKindOfKey(PictureNumber);
      return 1;
    }
  }
  if (map.ChildTargeting && map.PendingChildWork == -1) {
    if (opaque) {
      map.HoverKey = PictureNumber;
      map.WorkKindUnderMouse = TTev_Draw::WorkKindOfKey(PictureNumber);
      if (GameCursor) GameCursor->SetMode(67);
      map.ChildTargetFound = 1;
      map.PendingChildWork = map.ChildWorkKind;
      return 1;
    }
    if (inside && GameCursor) GameCursor->SetMode(64);
    map.WorkKindUnderMouse = -1;
    map.PendingChildWork = -1;
    return 0;
  }
  // A kind found earlier in the frame is kept only while WorkTargeting is on.
  if (map.WorkKindUnderMouse == -1 || !map.WorkTargeting) map.WorkKindUnderMouse = -1;
  map.PendingChildWork = -1;
  return 0;
}
