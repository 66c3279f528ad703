/*
 * Draws building part pictures at layout cells and keeps the decoded ones in a ring of slots.
 * DrawPart turns the key into its current animation frame, gets the picture through GetSlot, adds
 * the fixed offset, places it with PartScreenPoint and then picks a way to draw it. Scene kinds
 * that use draw modes go through DrawByMode; otherwise the mouse test and the see-through state
 * decide. That state and the last statue's cell live on between calls, so the result depends on
 * the order in which parts are drawn.
 */
#include "features/housing/building/building_cache.h"

#include <cstdio>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/man_effect_draw.h"
#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"

namespace {

struct PictureOffset {
  uint16_t First, Last;
  int16_t Dx, Dy;
};

// Home pictures with a fixed offset (ranges inclusive).
constexpr PictureOffset kHomeOffsets[] = {
    {1, 1, 10, 0},      {3, 3, 10, 0},      {5, 5, 10, 0},      {7, 7, 10, 0},      {11, 11, 10, 0},
    {13, 13, 10, 0},    {15, 15, 10, 0},    {17, 17, 10, 0},    {25, 28, 10, 0},    {201, 203, 10, 0},
    {207, 209, 10, 0},  {412, 413, 10, 0},  {21, 24, 5, 0},     {401, 401, 5, 0},   {404, 404, 5, 0},
    {421, 424, 5, 0},   {31, 32, -30, -5},  {33, 38, 20, -5},   {102, 102, -10, 0}, {354, 354, -10, 0},
    {358, 358, -10, 0}, {103, 103, 15, -5}, {104, 105, 5, -5},  {343, 343, 5, -5},  {347, 347, 5, -5},
    {106, 106, -5, -5}, {344, 344, -5, -5}, {348, 348, -5, -5}, {107, 107, 8, 10},  {108, 108, -2, 10},
    {111, 111, 0, -5},  {115, 115, 0, -5},  {304, 304, 0, -5},  {308, 308, 0, -5},  {112, 112, -10, -5},
    {116, 116, -10, -5}, {113, 113, 10, -20}, {117, 117, 10, -20}, {114, 114, 0, -20}, {118, 118, 0, -20},
    {204, 206, 10, 15}, {210, 212, 10, 15}, {301, 301, 10, 15}, {305, 305, 10, 15}, {351, 351, 10, 15},
    {355, 355, 10, 15}, {302, 302, 0, 15},  {306, 306, 0, 15},  {352, 352, 0, 15},  {356, 356, 0, 15},
    {303, 303, 10, -5}, {307, 307, 10, -5}, {321, 322, 25, 5},  {327, 328, 25, 5},  {335, 336, 25, 5},
    {323, 324, 25, -10}, {325, 326, 25, -5}, {331, 332, 20, 5}, {333, 334, 20, -10}, {337, 338, 20, -15},
    {341, 341, 20, 10}, {345, 345, 20, 10}, {342, 342, 10, 10}, {346, 346, 10, 10}, {411, 411, 20, 0},
    {414, 414, 20, 0},  {442, 442, 20, 0},  {431, 431, 15, 0},  {432, 432, -15, 0}, {433, 433, 30, 0},
    {434, 434, -30, 0}, {441, 441, -30, 0}, {443, 444, -25, 0},
};

constexpr PictureOffset kHqOffsets[] = {
    {33, 33, 2, 0},      {36, 36, 2, 0},      {39, 39, 2, 0},     {301, 301, -24, 1},  {323, 324, 0, -16},
    {901, 906, 24, 0},   {916, 919, 28, 20},  {924, 924, 22, -25}, {925, 925, 10, -34}, {926, 926, 23, -15},
    {928, 928, -20, 137}, {929, 929, -113, 58}, {930, 930, -20, 22}, {931, 931, 19, -13}, {933, 933, 4, -20},
    {935, 935, 7, 18},   {936, 936, 0, -30},  {937, 937, -17, -30}, {938, 938, 20, 12}, {939, 939, 32, -25},
    {940, 940, -15, 8},  {941, 941, -10, -5}, {942, 942, 9, 0},   {943, 943, 25, 10},  {944, 944, 18, -28},
    {946, 946, -22, -10}, {947, 947, 24, -45}, {949, 949, 4, -31}, {950, 950, 25, -42}, {951, 951, -9, -10},
    {952, 952, -15, -28}, {953, 953, 122, -17}, {954, 954, -150, -32}, {955, 955, 27, 68}, {956, 956, -45, -70},
};

template <size_t N>
void LookUpOffset(const PictureOffset (&table)[N], uint16_t key, int32_t& dx, int32_t& dy) {
  // Keys outside the table keep 0, 0. The first matching row wins, so an overlapping row placed
  // later has no effect.
  dx = dy = 0;
  for (const PictureOffset& o : table)
    if (key >= o.First && key <= o.Last) {
      dx = o.Dx;
      dy = o.Dy;
      return;
    }
}

// What one part draw needs of its engine.
struct PartDrawContext {
  const LayoutGrid& Grid;
  const BuildingTemplateFiles& Templates;
  std::array<uint8_t, 1024>& Phases;
  int32_t& PhaseCursor;
  int32_t PassCounter;
  int32_t EditorKind;  // 9 home, 7 headquarters
  bool Home;
};

int32_t SceneKindNow() { return GameScene != nullptr ? GameScene->SceneKind : 0; }

// The animation frame of an animated picture: each animated part takes the
// next phase byte of the ring and changes frame every second pass.
uint16_t AnimatedKey(PartDrawContext& c, uint16_t key) {
  const int32_t f = c.Templates.PartOf(key).Frames;
  if (f < 2) return key;
  uint8_t& phase = c.Phases[static_cast<size_t>(c.PhaseCursor)];
  // With 4 frames a phase of 3 goes to 0 on an even pass and stays 3 on an odd one.
  if (c.PassCounter % 2 == 0) phase = static_cast<uint8_t>((phase + 1) % f);
  c.PhaseCursor = (c.PhaseCursor + 1) % 1024;
  // The byte belongs to a place in the drawing order, not to a key. On an odd pass it may still
  // hold 5 from a part with 8 frames, and the second modulo makes that 1 for a part with 4. Frames
  // are consecutive keys.
  return static_cast<uint16_t>(key + phase % f);
}

// Draw modes of the editor and battle scenes: 0 keyed, 1..9 tinted, 10
// checkered, 11..19 checkered and tinted, above 19 nothing.
void DrawByMode(const Tgk_Mem8bit& pic, int32_t x, int32_t y, int32_t m) {
  if (m == 0)
    FramePic->Draw(x, y, pic, 1);
  else if (m >= 1 && m <= 9)
    FramePic->DrawTinted(x, y, pic, BuildingTint(m));
  else if (m == 10)
    FramePic->DrawChecker(x, y, pic);
  else if (m >= 11 && m <= 19)
    FramePic->DrawCheckerTinted(x, y, pic, BuildingTint(m - 10));
}

}  // namespace

// ---- the cache ------------------------------------------------------------------

BuildingPictureCache::BuildingPictureCache() = default;
// Defined here, where the picture and archive types are complete, because the header only declares
// them and unique_ptr needs the full type to delete.
BuildingPictureCache::~BuildingPictureCache() = default;

std::string BuildingPictureCache::PictureName(uint16_t key) {
  // The letter, five digits and the ending zero take 7 bytes, and the largest key is 65535, so the
  // name fits. Key 42 gives t00042.
  char name[8];
  std::snprintf(name, sizeof name, "t%05u", static_cast<unsigned>(key));
  return name;
}

Tgk_MrgFile* BuildingPictureCache::Archive(size_t i, const char* path) {
  if (i >= archives_.size()) return nullptr;
  // The tried mark stops a missing archive from being opened again at every picture lookup.
  if (!archives_[i] && tried_[i] == 0) {
    tried_[i] = 1;
    try {
      archives_[i] = std::make_unique<Tgk_MrgFile>(path);
    } catch (const FileError&) {
      // A missing archive: its pictures are simply not found.
    }
  }
  return archives_[i].get();
}

int32_t BuildingPictureCache::GetSlot(uint16_t key) {
  // Unused slots hold key 0, so key 0 must not match them; a request for it loads anew each time.
  // A key whose picture was not found does match, which spares a repeated search while its slot
  // lasts.
  for (size_t i = 0; i < SlotCount; ++i)
    if (Slots[i].Key == key && key != 0) return static_cast<int32_t>(i);
  const int32_t slot = NextSlot;
  Slot& s = Slots[static_cast<size_t>(slot)];
  s.Key = key;
  // This frees the picture the slot held before, so a pointer from PictureOf lasts only until its
  // slot is filled again.
  s.Picture.reset(LoadPicture(PictureName(key)));
  ++Loads;
  // A hit does not move this cursor, so a picture in steady use is replaced in its turn too; after
  // slot 49 comes slot 0.
  NextSlot = (NextSlot + 1) % static_cast<int32_t>(SlotCount);
  return slot;
}

const Tgk_Mem8bit* BuildingPictureCache::PictureOf(int32_t slot) const {
  return slot >= 0 && slot < static_cast<int32_t>(SlotCount) ? Slots[static_cast<size_t>(slot)].Picture.get()
                                                              : nullptr;
}

namespace {

Tgk_Mem8bit* LoadFrom(Tgk_MrgFile* archive, const std::string& name) {
  if (archive == nullptr) return nullptr;
  const int32_t index = archive->IndexOf(name);
  if (index < 0) return nullptr;
  try {
    archive->Seek(index, 0);
    // The unique_ptr frees the half-read picture if loading throws; release hands a finished one
    // to the caller, and GetSlot stores it.
    auto pic = std::make_unique<Tgk_Mem8bit>();
    pic->LoadFromMrg(*archive, index);
    pic->SetTransparent(1);
    pic->SetColorKey(0);
    return pic.release();
  } catch (const FileError&) {  // a damaged entry
    return nullptr;
  }
}

}  // namespace

Tgk_Mem8bit* TKDOV_CachePic::LoadPicture(const std::string& name) {
  return LoadFrom(Archive(0, TDOV_KDraw::PictureArchive), name);
}

Tgk_Mem8bit* TKTev_CachePic::LoadPicture(const std::string& name) {
  // Looked up in the third, second and first archives, then the fourth.
  static constexpr const char* kArchives[4] = {"pic\\KComMrg3.Mrg", "pic\\KComMrg2.Mrg", "pic\\KComMrg.Mrg",
                                               "pic\\KComMrg4.Mrg"};
  for (size_t i = 0; i < 4; ++i)
    if (Tgk_Mem8bit* pic = LoadFrom(Archive(i, kArchives[i]), name)) return pic;
  return nullptr;
}

// ---- drawing -------------------------------------------------------------------

uint16_t BuildingTint(int32_t mode) {
  static constexpr uint16_t kTints[10] = {0, 0x5000, 0x0640, 0x0014, 0x5640, 0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};
  return mode >= 1 && mode <= 9 ? kTints[mode] : 0;
}

void HomePictureOffset(uint16_t key, int32_t& dx, int32_t& dy) { LookUpOffset(kHomeOffsets, key, dx, dy); }
void HqPictureOffset(uint16_t key, int32_t& dx, int32_t& dy) { LookUpOffset(kHqOffsets, key, dx, dy); }

void PartScreenPoint(const LayoutGrid& grid, int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t width,
                     int32_t height, int32_t anchorKind, int32_t dx, int32_t dy, int32_t& x, int32_t& y) {
  int32_t cx = 0, cy = 0;
  grid.CellToPixel(a, b, cx, cy);
  cx -= viewX;
  cy -= viewY;
  // With the cell at 400, 300 on screen, a 120 by 80 picture of anchor kind 0 and offset 10, 0
  // gets h = 60, y = 300 + 16 - 80 = 236 and x = 400 - 48 - 60 + 10 = 302.
  const int32_t h = width >= 97 ? width / 2 : 0;
  y = cy + 16 - height + dy;
  x = (anchorKind == 0 ? cx - 48 - h : anchorKind == 1 ? cx - h : cx) + dx;
}

int32_t TKDOV_CachePic::DrawPart(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t layer, uint16_t key,
                                 int32_t modeLow, int32_t modeHigh, int32_t object) {
  // See-through carries over to the following parts of the same object only; drawing another
  // object ends it, so an object's parts must come one after another to share it.
  if (object != SeeThroughObject) SeeThroughFlag = 0;
  PartDrawContext c{engine_, engine_.Templates, engine_.AnimPhases, engine_.PhaseCursor, engine_.PassCounter, 9, true};
  // This runs before the picture check, so a missing picture still uses up its phase byte and the
  // later parts keep theirs. The offset and the part record then follow the frame, not the base
  // key.
  const uint16_t drawn = AnimatedKey(c, key);
  const Tgk_Mem8bit* pic = PictureOf(GetSlot(drawn));
  if (pic == nullptr || FramePic == nullptr) return -1;
  int32_t dx = 0, dy = 0, x = 0, y = 0;
  HomePictureOffset(drawn, dx, dy);
  const PartPictureRecord& part = engine_.Templates.PartOf(drawn);
  PartScreenPoint(engine_, viewX, viewY, a, b, pic->Width, pic->Height, part.AnchorKind, dx, dy, x, y);
  const int32_t kind = SceneKindNow();
  if (kind == 9 || kind == 2) {
    // High 1 and low 3 make mode 13, checkered with tint 3. These scenes return before the mouse
    // and see-through handling.
    DrawByMode(*pic, x, y, 10 * modeHigh + modeLow);
    return -1;
  }
  TDOV_NPCModule* module = nullptr;
  // The index is checked against the module array before use; objects without a clickable module
  // are drawn with no mouse test.
  if (HomeObjects != nullptr && object >= 0 && object < static_cast<int32_t>(TDOV_KBuildingNPC::MaxObjects)) {
    TDOV_NPCModule& m = HomeObjects->Modules[static_cast<size_t>(object)];
    if (m.Clickable != 0) module = &m;
  }
  const bool already = object == SeeThroughObject && SeeThroughFlag != 0;
  bool seeThrough = already;
  if (!already && layer >= 1 && MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    const int32_t px = MapCharacters->OwnMan->X - viewX, py = MapCharacters->OwnMan->Y - viewY;
    // The own character's point must lie in the picture's box without its lowest rows. At height
    // 200 and DepthLift 16 the test ends at y + 174, so a character near the picture's foot does
    // not make it see-through.
    seeThrough = px >= x && px < x + pic->Width && py >= y && py < y + pic->Height - part.DepthLift - 10;
  }
  if (seeThrough) {
    SeeThroughObject = object;
    SeeThroughFlag = 1;
    if (module != nullptr)
      FramePic->DrawCheckerHitTest(module, engine_.MouseX, engine_.MouseY, x, y, *pic);
    else
      FramePic->DrawChecker(x, y, *pic);
    return object;
  }
  if (module != nullptr)
    FramePic->DrawHitTest(module, engine_.MouseX, engine_.MouseY, x, y, *pic, 1);
  else
    FramePic->Draw(x, y, *pic, 1);
  return -1;
}

void TKTev_CachePic::DrawGuardianStatue(int32_t viewX, int32_t viewY, int32_t a, int32_t b, uint16_t picture,
                                        int32_t object, bool noOwner) {
  // Pictures 1001..1008 stand for the guardians in the stage's order 93,
  // 96, 94, 95, 97, 160, 161, 162.
  static constexpr int32_t kGuardianOfPicture[8] = {1, 5, 2, 3, 4, 6, 7, 8};
  // Valid only for 1001 to 1008, which DrawPart checks; picture 1002 gives index 1 and guardian 5.
  const int32_t guardian = kGuardianOfPicture[picture - 1001];
  int32_t cx = 0, cy = 0;
  engine_.CellToPixel(a, b, cx, cy);
  cx -= viewX;
  cy -= viewY;
  TTev_NPCModule* module = nullptr;
  if (HqObjects != nullptr) {
    if (const PlacedObject* o = engine_.SlotObject(object); o != nullptr) module = HqObjects->ModuleOfKey(o->Key);
  }
  // Without a stage the sprite is 0 and nothing is drawn, though the cell is still recorded below.
  const int32_t sprite =
      GameStage != nullptr ? GameStage->HolyBeastTable[static_cast<size_t>(guardian)].SpriteId : 0;
  if (sprite != 0) {
    const void* before = GameHover.hovered;
    CharacterDraw().Sprite(false, cx, cy, sprite, 4, static_cast<int32_t>(FrameNow / 100), 2, 0,
                           noOwner ? nullptr : module);
    // The label of the statue under the mouse stands off its cell's centre,
    // as the other parts' labels are anchored where the mouse found them.
    if (GameHover.hovered != before && HqObjects != nullptr) {
      HqObjects->LabelX = cx;
      HqObjects->LabelY = cy;
    }
  }
  // DrawPart reads this cell to draw the parts placed just beyond the statue checkered, which
  // works only for parts drawn after it.
  GuardianA = a;
  GuardianB = b;
}

int32_t TKTev_CachePic::DrawPart(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t layer, uint16_t key,
                                 int32_t modeLow, int32_t modeHigh, int32_t object, uint8_t effectState) {
  if (object != SeeThroughObject) SeeThroughFlag = 0;
  const int32_t kind = SceneKindNow();
  if (kind == 2) {
    // The swap comes first so that frame, picture, offset and record all belong to the new key;
    // 706 becomes 702.
    if (key == 304) key = 303;
    if (key >= 705 && key <= 708) key = static_cast<uint16_t>(key - 4);
  }
  PartDrawContext c{engine_, engine_.Templates, engine_.AnimPhases, engine_.PhaseCursor, engine_.PassCounter, 7, false};
  const uint16_t drawn = AnimatedKey(c, key);
  // Statues return here, ahead of the overlay object, and so get no fire or smoke.
  if (drawn >= 1001 && drawn <= 1008) {
    DrawGuardianStatue(viewX, viewY, a, b, drawn, object, kind == 7 || kind == 2);
    return -1;
  }
  const Tgk_Mem8bit* pic = PictureOf(GetSlot(drawn));
  if (pic == nullptr || FramePic == nullptr) return -1;
  int32_t dx = 0, dy = 0, x = 0, y = 0;
  HqPictureOffset(drawn, dx, dy);
  const PartPictureRecord& part = engine_.Templates.PartOf(drawn);
  PartScreenPoint(engine_, viewX, viewY, a, b, pic->Width, pic->Height, part.AnchorKind, dx, dy, x, y);
  // On pass 0 the picture stands 180 pixels higher, on pass 18 at its normal place; it sinks 10
  // pixels a pass.
  if (drawn == 912 && kind == 2) y += 10 * engine_.PassCounter - 180;
  // The fire and smoke go over the part however it was drawn.
  struct Overlays {
    TTev_KDraw& Engine;
    uint16_t Picture;
    const int32_t &X, &Y;
    uint8_t State;
    // The destructor runs at each return below, after the part is drawn. X and Y are references,
    // read only then.
    ~Overlays() {
      if (TTev_KDraw::EffectsShown()) Engine.DrawEffectOverlays(Picture, X, Y, State);
    }
  } overlays{engine_, drawn, x, y, effectState};
  if (kind == 7 || kind == 2) {
    DrawByMode(*pic, x, y, 10 * modeHigh + modeLow);
    return -1;
  }
  // 0, 0 means no statue. With one at 40, 30 the parts at 40..45 by 30..35 are drawn checkered,
  // with no mouse test.
  const bool nearGuardian = !(GuardianA == 0 && GuardianB == 0) && a - GuardianA >= 0 && a - GuardianA <= 5 &&
                            b - GuardianB >= 0 && b - GuardianB <= 5;
  if (nearGuardian) {
    FramePic->DrawChecker(x, y, *pic);
    return -1;
  }
  // The mouse finds a bed, a cabinet or a statue through its key's module
  // (the other keys have none and cannot be clicked); the label of the
  // object under the mouse is anchored at its picture.
  TTev_NPCModule* module = nullptr;
  if (HqObjects != nullptr)
    if (const PlacedObject* o = engine_.SlotObject(object); o != nullptr) module = HqObjects->ModuleOfKey(o->Key);
  const auto hitTest = [&](bool checker) {
    // A hover pointer that changes across the draw shows that the mouse hit this part; only then
    // does the label move here.
    const void* before = GameHover.hovered;
    if (checker)
      FramePic->DrawCheckerHitTest(module, engine_.MouseX, engine_.MouseY, x, y, *pic);
    else
      FramePic->DrawHitTest(module, engine_.MouseX, engine_.MouseY, x, y, *pic, 1);
    if (GameHover.hovered != before && HqObjects != nullptr) {
      HqObjects->LabelX = x;
      HqObjects->LabelY = y;
    }
  };
  const bool already = object == SeeThroughObject && SeeThroughFlag != 0;
  bool seeThrough = already;
  // The exclusion only stops a part from starting the see-through state; an excluded part still
  // takes it over from an earlier part of its object.
  if (!already && layer >= 1 && MaySeeThrough(drawn) && MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) {
    const int32_t px = MapCharacters->OwnMan->X - viewX, py = MapCharacters->OwnMan->Y - viewY;
    seeThrough = px >= x && px < x + pic->Width && py >= y && py < y + pic->Height - part.DepthLift - 10;
  }
  if (seeThrough) {
    SeeThroughObject = object;
    SeeThroughFlag = 1;
    if (module != nullptr)
      hitTest(true);
    else
      FramePic->DrawChecker(x, y, *pic);
    return object;
  }
  if (module != nullptr)
    hitTest(false);
  else
    FramePic->Draw(x, y, *pic, 1);
  return -1;
}
