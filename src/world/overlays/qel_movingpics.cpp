/*
 * Animates fog, arrows and a trap, each stepping itself from its own Draw, so animation advances
 * only while it is drawn. The starters create the arrows or the trap when their global pointer is
 * null, and DrawMovingPictures draws them, then deletes them and clears the pointer once Active is
 * 0. Arrows and trap keep map coordinates and subtract the view origin when drawing. A picture
 * that fails to load is skipped in drawing, but its animation still runs its course.
 */
#include "world/overlays/qel_movingpics.h"

#include <exception>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "platform/data_path.h"
#include "platform/random.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "world/map/gk_mapctrl.h"

Tqel_MovingPic* BattleFog = nullptr;
Tqel_MovingArrow* FlyingArrows = nullptr;
Tqel_MovinGjiguan* TrapAnim = nullptr;

namespace {

constexpr const char* kFogArchive = "pic\\ItemNpc3.mrg";
constexpr const char* kArrowArchive = "pic\\ItemNpc5.mrg";

// Loads a named entry keyed by colour 0; false (picture unchanged) when the
// archive or the entry is missing or damaged.
bool LoadMovingPicture(Tgk_Mem8bit& picture, const char* archiveName, const std::string& entry) {
  const auto path = DataPath::Find(DataDir, archiveName);
  if (!path) return false;
  try {
    Tgk_MrgFile archive(path->string());
    const int32_t index = archive.IndexOf(entry);
    if (index < 0) return false;
    archive.Seek(index, 0);
    picture.LoadFromMrg(archive, index);
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError("picture " + entry + ": " + e.what());
    return false;
  }
  if (picture.Pixels == nullptr) return false;
  picture.SetColorKey(0);
  picture.SetTransparent(1);
  return true;
}

std::unique_ptr<Tgk_Mem8bit> MovingPicture(const char* archiveName, const std::string& entry) {
  auto p = std::make_unique<Tgk_Mem8bit>();
  if (!LoadMovingPicture(*p, archiveName, entry)) return nullptr;
  return p;
}

// Without a map view the origin is 0, so map points are used as screen points.
int32_t MovingViewLeft() { return MapView != nullptr ? MapView->OriginX : 0; }
int32_t MovingViewTop() { return MapView != nullptr ? MapView->OriginY : 0; }

struct ArrowRow {
  const char* suffix;
  int32_t startX, startY, stepX, stepY;
};
// One row per arrow, in the order of Entries. The first four start at the corners of an 800 by 600
// view, and the last four repeat their pictures and steps from 200 pixels further in vertically.
constexpr ArrowRow kArrowRows[8] = {
    {"", 0, 0, 61, 35},      {"2", 800, 0, -58, 41},   {"3", 0, 600, 67, -39},   {"4", 800, 600, -55, -46},
    {"", 0, 200, 61, 35},    {"2", 800, 200, -58, 41}, {"3", 0, 400, 67, -39},   {"4", 800, 400, -55, -46},
};

}  // namespace

Tqel_MovingPic::Tqel_MovingPic() {
  const char* names[4] = {"BFog1", "BFog2", "SFog1", "SFog2"};
  const int32_t ox = CurrentFight != nullptr ? CurrentFight->ViewX : 0;
  const int32_t oy = CurrentFight != nullptr ? CurrentFight->ViewY : 0;
  for (size_t i = 0; i < Entries.size(); ++i) {
    Entries[i].Picture = MovingPicture(kFogArchive, names[i]);
    Entries[i].X = static_cast<int32_t>(RandomBelow(1200)) + ox - 200;
    Entries[i].Y = static_cast<int32_t>(RandomBelow(800)) + oy - 200;
  }
}

void Tqel_MovingPic::Step() {
  Timer.Start();
  if (Timer.Passed(100))
    for (auto& e : Entries) {
      e.X -= 5;
      e.Y -= 2;
    }
  // Crossing either limit replaces both coordinates, which puts the picture back at X 700 or more
  // and Y 350 or more, towards the lower right.
  for (auto& e : Entries)
    if (e.X < -400 || e.Y < -300) {
      e.X = static_cast<int32_t>(RandomBelow(800)) + 800 - 100;
      e.Y = static_cast<int32_t>(RandomBelow(400)) + 600 - 250;
    }
}

void Tqel_MovingPic::Draw(Tgk_PlainPic& target) {
  Step();
  const int32_t ox = CurrentFight != nullptr ? CurrentFight->ViewX : 0;
  const int32_t oy = CurrentFight != nullptr ? CurrentFight->ViewY : 0;
  for (const auto& e : Entries)
    if (e.Picture) target.Draw(e.X + ox, e.Y + oy, *e.Picture, 1);
}

Tqel_MovingArrow::Tqel_MovingArrow() {
  const int32_t left = MovingViewLeft(), top = MovingViewTop();
  for (size_t i = 0; i < Entries.size(); ++i) {
    Entries[i].Picture = MovingPicture(kArrowArchive, std::string("FlyEr") + kArrowRows[i].suffix);
    Entries[i].X = left + kArrowRows[i].startX;
    Entries[i].Y = top + kArrowRows[i].startY;
  }
}

void Tqel_MovingArrow::Step() {
  Timer.Start();
  if (Timer.Passed(10))
    for (size_t i = 0; i < Entries.size(); ++i) {
      Entries[i].X += kArrowRows[i].stepX;
      Entries[i].Y += kArrowRows[i].stepY;
    }
  // The limits are map coordinates, so a volley lasts longer the further the view is from the
  // map's origin. With the view at (0, 0) the last arrow ends it: 400 - 11 * 46 = -106 after
  // eleven steps. The first and fifth arrows move right and down and can't end it.
  for (const auto& e : Entries)
    if (e.X < -100 || e.Y < -80) Active = 0;
}

void Tqel_MovingArrow::Draw(Tgk_PlainPic& target) {
  Step();
  const int32_t left = MovingViewLeft(), top = MovingViewTop();
  for (const auto& e : Entries)
    if (e.Picture) target.Draw(e.X - left, e.Y - top, *e.Picture, 1);
}

int32_t Tqel_MovinGjiguan::FrameHeight(uint8_t type) { return type == 5 || type == 6 ? 46 : 50; }

// Types are 1-based, hence the type - 1. Types 5 and 6, the ones with 46-pixel frames, are
// jiguan33 and jiguan3.
const char* Tqel_MovinGjiguan::PictureName(uint8_t type) {
  static const char* const kNames[10] = {"jiguan11", "jiguan1",  "jiguan22", "jiguan2", "jiguan33",
                                         "jiguan3",  "jiguan44", "jiguan4",  "jiguan55", "jiguan5"};
  return type >= 1 && type <= 10 ? kNames[type - 1] : "";
}

// Takes y before x, unlike StartTrap, which swaps them when it calls this. The load result is
// ignored: without a picture the steps still run, so the replaced NPC is shown again at the end.
Tqel_MovinGjiguan::Tqel_MovinGjiguan(uint8_t type, int32_t y, int32_t x, int32_t npcSlot)
    : Type(type), X(x), Y(y), NpcSlot(npcSlot) {
  LoadMovingPicture(Picture, kArrowArchive, PictureName(type));
}

void Tqel_MovinGjiguan::Step() {
  // LastStep starts at 0, so once the frame clock is past 560 the first call moves straight on to
  // frame 1. Frame 3 gets its full time too, because the end is reached only at the step after it.
  if (FrameNow - LastStep > kStepMs) {
    LastStep = FrameNow;
    if (Frame >= 3) {
      Frame = 3;
      Active = 0;
      // The NPC is looked up again at the end rather than held by pointer, and a slot with no NPC
      // by then is passed over.
      if (NpcList != nullptr && NpcSlot >= 0)
        if (Tgk_NPC* npc = NpcList->FindByObjectIndex(NpcSlot)) npc->SetShown(1);
    } else {
      ++Frame;
    }
  }
  const int32_t h = FrameHeight(Type);
  // Frames are stacked vertically in the strip: frame 2 of a 50-pixel type covers rows 100 to 150,
  // and of type 5 rows 92 to 138.
  Source = Rect{0, Frame * h, kFrameWidth, Frame * h + h};
}

void Tqel_MovinGjiguan::Draw(Tgk_PlainPic& target) {
  Step();
  if (Picture.Pixels == nullptr) return;
  target.DrawRect(X - MovingViewLeft(), Y - MovingViewTop(), Picture, Source, 1);
}

bool StartFlyingArrows() {
  if (FlyingArrows != nullptr) return false;
  FlyingArrows = new Tqel_MovingArrow();
  return true;
}

bool StartTrap(uint8_t type, int32_t x, int32_t y, int32_t npcSlot) {
  // The type is checked before anything is created, which keeps the name lookup within its ten
  // entries.
  if (TrapAnim != nullptr || type < 1 || type > 10) return false;
  TrapAnim = new Tqel_MovinGjiguan(type, y, x, npcSlot);
  return true;
}

// Active is tested after Draw, so an animation is still drawn in the call that ends it. Clearing
// the pointer after the delete is what lets the starters run again. BattleFog is not drawn or
// freed here.
void DrawMovingPictures(Tgk_PlainPic& target) {
  if (FlyingArrows != nullptr) {
    FlyingArrows->Draw(target);
    if (FlyingArrows->Active == 0) {
      delete FlyingArrows;
      FlyingArrows = nullptr;
    }
  }
  if (TrapAnim != nullptr) {
    TrapAnim->Draw(target);
    if (TrapAnim->Active == 0) {
      delete TrapAnim;
      TrapAnim = nullptr;
    }
  }
}
