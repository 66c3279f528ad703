/*
 * Runs the light choice: it loads light pictures from an archive, pages through them sixteen at a
 * time and lets a light be dragged into one of four slots. The level set by ComputePages limits
 * how far PageDown goes, and FirstLight ties each cell to a light number. A drag runs PressAt,
 * DragTo, ReleaseAt, with SelectedCell marking it as active between them. Draw paints the current
 * state, using the animation frame that Animate advances.
 */
#include "features/arts/mir_buildlight.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "windows/vrn_kfmanager.h"

TMir_BuildLight* LightChoiceData = nullptr;

namespace {

// Side in pixels of a light square, used for the cells, the slots and each frame in a picture, so
// hit tests and drawing agree.
constexpr int32_t kLightSize = 80;
// The basic skill that is the basic inner force.
constexpr size_t kBasicInnerForce = 5;

// Frame f (1..6) of a light or slot picture; frame 0 (before the first
// animation step) shows frame 1.
Rect LightFrame(uint8_t f) {
  const int32_t k = f == 0 ? 0 : f - 1;
  // Frames are stacked top to bottom: frame 3 covers rows 160 to 240.
  return Rect{0, kLightSize * k, kLightSize, kLightSize * (k + 1)};
}

bool LightPicReady(const Tgk_MemSur& p) { return p.Pixels != nullptr && p.Width > 0 && p.Height > 0; }

}  // namespace

std::string LightEntryName(int32_t n) {
  char buf[16];
  // The precision pads with zeros but never cuts: 7 gives "L07", 120 gives "L120".
  std::snprintf(buf, sizeof buf, "L%.2d", n);
  return buf;
}

TMir_BuildLight::TMir_BuildLight() {
  Archive = OpenOptionalArchive("pic\\MirGame4.mrg", "light pictures");
  LoadPicture(BackPic, "cwugon");
  LoadPicture(TitlePic, "cwtitle");
  // Colour 0 is made the transparent key up front, even for the slots and the drag picture that
  // are filled later, because LoadPicture sets neither value.
  for (Tgk_Mem8bit* p : {&TitlePic, &DragPic}) {
    p->SetTransparent(1);
    p->SetColorKey(0);
  }
  for (auto& p : SlotPics) {
    p.SetTransparent(1);
    p.SetColorKey(0);
  }
  for (auto& p : CellPics) {
    p.SetTransparent(1);
    p.SetColorKey(0);
  }
  ReloadCells();
}

// Defined here because the header only forward-declares Tgk_MrgFile, and the unique_ptr needs the
// full type to delete it.
TMir_BuildLight::~TMir_BuildLight() = default;

// Returns false instead of throwing, so a missing archive, entry or bad picture costs only that
// picture. When the name is not found, the holder is left untouched.
bool TMir_BuildLight::LoadPicture(Tgk_Mem8bit& holder, const std::string& name) {
  if (name.empty() || Archive == nullptr) return false;
  const int32_t index = Archive->IndexOf(name);
  if (index < 0) return false;
  try {
    Archive->Seek(index, 0);
    holder.LoadFromMrg(*Archive, index);
  } catch (const GameError&) {
    return false;
  }
  return true;
}

void TMir_BuildLight::ReloadCells() {
  for (int32_t i = 0; i < 16; ++i) LoadPicture(CellPics[static_cast<size_t>(i)], LightEntryName(FirstLight + i));
}

void TMir_BuildLight::LoadSlot(int32_t j) {
  if (j < 1 || j > 4) return;
  LoadPicture(SlotPics[static_cast<size_t>(j - 1)], LightEntryName(SelectedCell + FirstLight - 1));
}

void TMir_BuildLight::PagesForLevel(uint16_t level, int32_t& pages, int32_t& sounds) {
  for (int32_t i = 1; i <= 11; ++i) {
    // Each step of five levels adds a page and ten sounds, the sounds stopping at 120. Level 50
    // first fits at i = 5 (limit 54), giving 12 pages and 70 sounds.
    if (level <= 34 + 5 * (i - 1)) {
      pages = 7 + i;
      sounds = std::min(20 + 10 * i, 120);
      return;
    }
  }
  pages = 18;
  sounds = 120;
}

uint16_t TMir_BuildLight::ComputeLevel() const {
  const uint16_t inner = OwnRole != nullptr ? OwnRole->BasicSkills[kBasicInnerForce].Level : 0;
  // The reference art dominates: with all three levels at 100 the sum is 2.5 + 2.5 + 45 = 50.
  const double v = BasicLevel * 0.025 + inner * 0.025 + RefArtLevel * 0.45;
  // Rounded to the nearest, halves to even (the default rounding mode).
  return static_cast<uint16_t>(std::nearbyint(v));
}

void TMir_BuildLight::ComputePages() {
  if (LightMode == 3)
    LightLevel = OwnRole != nullptr ? OwnRole->GetMartialArtLevel(RefArtId) : 0;
  else
    LightLevel = ComputeLevel();
  PagesForLevel(LightLevel, PageCount, SoundCount);
}

void TMir_BuildLight::StartLightChange(uint16_t artId) {
  RefArtId = artId;
  ArtName = KFData != nullptr ? KFData->GetKFName(artId, 0) : std::string();
  // The mode and RefArtId must be set before ComputePages, which uses both to find the level.
  LightMode = 3;
  ComputePages();
}

void TMir_BuildLight::PageUp() {
  if (Page < 2) return;
  --Page;
  // Pages 1 and 2 share the first sixteen lights, so only a move between higher pages shifts the
  // grid. From page 2 on, FirstLight is 8 * (Page - 2) + 1.
  if (Page >= 2) {
    FirstLight -= 8;
    ReloadCells();
  }
}

void TMir_BuildLight::PageDown() {
  if (Page >= PageCount) return;
  ++Page;
  // Page 3 starts at light 9; with 8 pages the last starts at 49 and ends at light 64.
  if (Page > 2) {
    FirstLight += 8;
    ReloadCells();
  }
}

int32_t TMir_BuildLight::CellAt(int32_t x, int32_t y) {
  for (int32_t i = 1; i <= 16; ++i) {
    // Squares are 80 wide but 84 apart, so a point in the 4-pixel gap belongs to no cell.
    const int32_t l = CellLeft(i), t = CellTop(i);
    if (x >= l && x < l + kLightSize && y >= t && y < t + kLightSize) return i;
  }
  return 0;
}

int32_t TMir_BuildLight::SlotAt(int32_t x, int32_t y) {
  for (int32_t j = 1; j <= 4; ++j) {
    const int32_t l = 160 * j - 40;
    if (x >= l && x < l + kLightSize && y >= 98 && y < 98 + kLightSize) return j;
  }
  return 0;
}

void TMir_BuildLight::PressAt(uint8_t button, int32_t x, int32_t y) {
  if (button != 0) return;
  const int32_t cell = CellAt(x, y);
  if (cell == 0) return;
  LoadPicture(DragPic, LightEntryName(FirstLight + cell - 1));
  SelectedCell = cell;
}

void TMir_BuildLight::DragTo(int32_t x, int32_t y) {
  if (SelectedCell == 0) return;
  DragX = x;
  DragY = y;
}

void TMir_BuildLight::ReleaseAt(uint8_t button, int32_t x, int32_t y) {
  if (button != 0) return;
  const int32_t slot = SlotAt(x, y);
  if (SelectedCell != 0 && slot != 0) {
    LoadSlot(slot);
    // The slot keeps the light number, not the cell, so paging does not change it: cell 5 with
    // FirstLight 9 stores 13.
    Slots[static_cast<size_t>(slot - 1)] = SelectedCell + FirstLight - 1;
  }
  // Cleared only after LoadSlot has read it; a release outside the slots cancels the drag.
  SelectedCell = 0;
  DragX = 0;
  DragY = 0;
}

void TMir_BuildLight::Animate(uint32_t now) {
  // The unsigned difference stays right when the tick counter wraps. Frames run 1 to 6 and then
  // back to 1.
  if (now - LastAnimTick <= 200) return;
  AnimFrame = AnimFrame >= 6 ? 1 : AnimFrame + 1;
  LastAnimTick = now;
}

void TMir_BuildLight::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  if (LightPicReady(BackPic)) frame.Draw(0, 0, BackPic, 0);
  // The page counter beside the page buttons of the light window, part of
  // the scene: the side buttons stand over it.
  if (GameFont != nullptr) {
    GameFont->DrawTextToPic(750, 263, 0, 0x0841, 0, 20, 20, std::to_string(Page), frame, true);
    GameFont->DrawTextToPic(750, 278, 0, 0x0841, 0, 20, 20, "/", frame, true);
    GameFont->DrawTextToPic(750, 293, 0, 0x0841, 0, 20, 20, std::to_string(PageCount), frame, true);
  }
  if (LightPicReady(TitlePic)) {
    const Rect strip = IsSimplifiedChinese(0) ? Rect{0, 60, 294, 120} : Rect{0, 0, 294, 60};
    frame.DrawRect(255, 27, TitlePic, strip, 1);
  }
  const Rect f = LightFrame(AnimFrame);
  for (int32_t j = 1; j <= 4; ++j) {
    const Tgk_Mem8bit& p = SlotPics[static_cast<size_t>(j - 1)];
    if (Slots[static_cast<size_t>(j - 1)] != 0 && LightPicReady(p)) frame.DrawRect(160 * j - 40, 98, p, f, 0);
  }
  for (int32_t i = 1; i <= 16; ++i) {
    const Tgk_Mem8bit& p = CellPics[static_cast<size_t>(i - 1)];
    if (LightPicReady(p)) frame.DrawRect(CellLeft(i), CellTop(i), p, f, 0);
  }
  // Both coordinates are 0 until the first DragTo, so a plain click draws no floating picture.
  // Subtracting 40 centres it on the pointer.
  if (SelectedCell != 0 && (DragX != 0 || DragY != 0) && LightPicReady(DragPic))
    frame.DrawAddRect(DragX - 40, DragY - 40, DragPic, f, 1);
}
