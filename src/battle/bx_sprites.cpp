// The special sprites of a few battles: the "twelve" animal pictures of the
// war-kind-19 battle and the animal-marker battles, the falling snakes, the
// "Thirteen" sprites over fighters and the "vexarun" set. They load on demand
// into the battle screen's pictures; the per-frame marker step seeds the
// animal markers of two battles, and the draw pass shows them.
#include <memory>
#include <string>

#include "battle/bx.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_overlay.h"
#include "battle/bx_pictures.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"

namespace {

constexpr const char* kTwelveArchive = "pic\\twelve.mrg";
constexpr const char* kTwelveArchive2 = "pic\\twelve2.mrg";
constexpr const char* kTolvixArchive = "pic\\Tolvix.mrg";
constexpr const char* kThirteenArchive = "pic\\Thirteen.mrg";

// The archive, or null when it is missing or damaged: its pictures then stay
// unloaded and their drawing is skipped.
std::unique_ptr<Tgk_MrgFile> OpenSpriteArchive(const char* name) {
  try {
    return std::make_unique<Tgk_MrgFile>(name);
  } catch (const GameError&) {
    return nullptr;
  }
}

// A picture of the one archive by entry name, keyed; empty (no pixels) when
// the archive has no such entry.
std::unique_ptr<TMyImage> ReadSpritePicture(Tgk_MrgFile* archive, const std::string& name) {
  BattlePictureSources sources;
  if (archive != nullptr) sources.Order.push_back(archive);
  BattlePictureSources* saved = ActivePictureSources;
  ActivePictureSources = &sources;
  auto image = std::make_unique<TMyImage>(name, 1);
  ActivePictureSources = saved;
  if (image->Picture != nullptr) image->Picture->SetTransparent(1);
  return image;
}

bool SpriteArchiveHas(const Tgk_MrgFile* archive, const std::string& name) {
  return archive != nullptr && archive->IndexOf(name) >= 0;
}

// Loads the entry into the named slot when the archive holds it and the slot
// is empty.
void LoadSpriteIfMissing(BattlePictureSet& set, Tgk_MrgFile* archive, const std::string& name) {
  if (set.Get(name) != nullptr || !SpriteArchiveHas(archive, name)) return;
  set.ByName[name] = ReadSpritePicture(archive, name);
}

std::string SnakeName(int32_t n) { return "Snake" + std::to_string(n); }
std::string ThirteenName(int32_t n) { return "Thirteen" + std::to_string(n) + "s"; }

bool IsTwelveSetBattle(const TBX_Fight& f) {
  return f.BattleKind == 19 || f.BattleNumber == 1736603 || f.BattleNumber == 1739900;
}

}  // namespace

void TBX::LoadTwelveNine() {
  if (Pictures.Get("twelve_9") != nullptr) return;
  auto archive = OpenSpriteArchive(kTwelveArchive2);
  if (!SpriteArchiveHas(archive.get(), "twelve_9")) return;
  Pictures.ByName["twelve_9"] = ReadSpritePicture(archive.get(), "twelve_9");
  TwelveNineShown = 1;
}

void TBX::LoadTwelveSet() {
  if (CurrentFight == nullptr || !IsTwelveSetBattle(*CurrentFight)) return;
  auto twelve = OpenSpriteArchive(kTwelveArchive);
  for (int32_t n = 31; n <= 62; ++n) LoadSpriteIfMissing(Pictures, twelve.get(), "twelve" + std::to_string(n));
  auto twelve2 = OpenSpriteArchive(kTwelveArchive2);
  for (int32_t n = 1; n <= 9; ++n) LoadSpriteIfMissing(Pictures, twelve2.get(), "twelve_" + std::to_string(n));
  auto tolvix = OpenSpriteArchive(kTolvixArchive);
  for (int32_t n = 1; n <= 4; ++n) LoadSpriteIfMissing(Pictures, tolvix.get(), "vexarun" + std::to_string(n));
}

void TBX::LoadSnakes() {
  if (CurrentFight == nullptr) return;
  CurrentFight->SnakeShowOn = 1;
  auto archive = OpenSpriteArchive(kTwelveArchive2);
  // Each show starts with fresh pictures; a missing entry gives an empty
  // one, which the show skips.
  for (int32_t n = 1; n <= 4; ++n) Pictures.ByName[SnakeName(n)] = ReadSpritePicture(archive.get(), SnakeName(n));
  SkyCounter = 0;
  SkyFrame = 0;
  // The snakes' frame row runs with the sky frame for as long as they fall.
  SkyHide = 1;
}

void TBX::LoadThirteen() {
  // Pictures over fighters are decoration: nothing about them may stop a
  // battle from starting.
  try {
    auto archive = OpenSpriteArchive(kThirteenArchive);
    for (int32_t n = 1; n <= 7; ++n) Pictures.ByName[ThirteenName(n)] = ReadSpritePicture(archive.get(), ThirteenName(n));
  } catch (const std::exception&) {
  }
}

void TBX::FreeThirteen() {
  for (int32_t n = 1; n <= 7; ++n) Pictures.ByName.erase(ThirteenName(n));
}

void TBX::ClearMapMarkers() { MapMarkers.fill(MapMarkerRecord{}); }

void TBX::SeedMarkers() {
  if (NewBattle == 0) return;
  NewBattle = 0;
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  if (f.BattleKind == 14 && f.BattleNumber == 1739900) {
    for (int32_t column = 40; column <= 45; ++column)
      for (int32_t row = 37; row <= 42; ++row)
        UpdateBattleMarkers(f, 1, column, row, static_cast<int32_t>(RandomBelow(42)), 0);
    if (Pictures.Get("twelve_5") == nullptr) LoadTwelveSet();
  } else if (f.BattleKind == 14 && f.BattleNumber == 1739700) {
    static constexpr int32_t kCells[4][2] = {{35, 32}, {52, 53}, {51, 37}, {38, 51}};
    for (const auto& cell : kCells) UpdateBattleMarkers(f, 2, cell[0], cell[1], 1, 0);
  } else if (f.BattleKind == 27 || f.BattleKind == 28 || f.BattleKind == 29 || f.BattleKind == 31) {
    CenterViewOnOwnFighter(f, f.Own().PosX, f.Own().PosY);
  }
}

void TBX::DrawSnakeShow() {
  if (CurrentFight == nullptr || CurrentFight->SnakeShowOn == 0) return;
  BattleDrawSink& draw = BattleDraw();
  const int32_t c = SkyCounter, r = SkyFrame;
  // Each snake: its frame height and up to four points (x, offset from 7c).
  struct Fall {
    int32_t Snake, Height, Count;
    int32_t Points[4][2];
  };
  static constexpr Fall kFalls[] = {
      {1, 144, 3, {{180, 0}, {550, -90}, {10, -130}, {0, 0}}},
      {2, 96, 4, {{280, 0}, {20, 30}, {610, -10}, {440, -120}}},
      {3, 96, 3, {{410, 0}, {160, -50}, {680, -50}, {0, 0}}},
      {4, 96, 2, {{520, 0}, {80, -40}, {0, 0}, {0, 0}}},
  };
  for (const Fall& fall : kFalls) {
    const std::string name = SnakeName(fall.Snake);
    TMyImage* picture = Pictures.Get(name);
    if (picture == nullptr || picture->Picture == nullptr) continue;
    for (int32_t i = 0; i < fall.Count; ++i)
      draw.Picture(picture, name, r, 0, 0, 0, 144, fall.Height, fall.Points[i][0], 7 * c + fall.Points[i][1], 0, 0);
  }
  draw.Sprite(false, 410, 7 * c + 70, 0, 0, 1, 4, 2, 10614);
  if (c >= 41) {
    CurrentFight->SnakeShowOn = 0;
    SkyCounter = 0;
    SkyHide = 0;
    SkyFrame = 0;
    for (int32_t n = 1; n <= 4; ++n) Pictures.ByName.erase(SnakeName(n));
  }
}

void DrawMarkerFrame(TBX& screen, int32_t frame, int32_t x, int32_t y) {
  if (frame < 0 || frame > 41) return;
  int32_t sheet = 5, cell = frame;
  if (frame >= 22) sheet = 7, cell = frame - 22;
  else if (frame >= 12) sheet = 6, cell = frame - 12;
  const std::string name = "twelve_" + std::to_string(sheet);
  TMyImage* picture = screen.Pictures.Get(name);
  if (picture == nullptr) return;
  BattleDraw().Picture(picture, name, 0, cell, 0, 0, 194, 410, x, y, 0, 0);
}

void StepMapMarkerFrames(TBX& screen) {
  for (TBX::MapMarkerRecord& m : screen.MapMarkers)
    if (m.Kind != 0 && ++m.Frame > 41) m.Frame = 0;
}

// The marker animation of one draw-list object of the marker battles: the
// animal of marker list 1 at the cell, stepping through its 42 frames, or
// the marker's sprite in battle 1739700. A scene element of the list is
// drawn as such.
void DrawMarkerCell(TBX& screen, TBX_Fight& f, int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(f.DrawList.size())) return;
  const int32_t sceneCount = f.DrawListCount - static_cast<int32_t>(f.FieldObjects.size());
  const int32_t object = f.DrawList[static_cast<size_t>(entry)].Id - 1000 - sceneCount;
  if (object < 0) {
    screen.DrawFieldObject(entry);
    return;
  }
  if (object >= static_cast<int32_t>(f.FieldObjects.size())) return;
  const TBX_Fight::FieldObject& o = f.FieldObjects[static_cast<size_t>(object)];
  const int32_t at = FindMarker(f, 1, o.Frame, o.Type);
  if (at < 0) return;
  MarkerRecord& marker = f.MarkerLists[0][at];
  BattleDrawSink& draw = BattleDraw();
  if (f.BattleNumber == 1736603 || f.BattleNumber == 1739900) {
    if (CurrentClock().MonotonicMs() % 3 == 0 && ++marker.Id > 41) marker.Id = 0;
    DrawMarkerFrame(screen, marker.Id, o.X - 50, o.Y - 380);
  } else if (f.BattleNumber == 1739700) {
    draw.Sprite(false, o.X + 48, o.Y + 12, 0, 0, 0, 0, 1, marker.Id);
  }
}
