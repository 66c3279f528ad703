// The light choice of an own martial art (scene mode 11): the scene shows a
// grid of sixteen lights, four slots and the page counter; the player drags
// lights into the slots. The window manager passes every press, release
// and move to this object while the scene is in mode 11.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "res/gk_memsur.h"

class Tgk_MrgFile;

// The picture entry of light n: "L" and at least two digits.
std::string LightEntryName(int32_t n);

class TMir_BuildLight {
 public:
  // Opens pic\MirGame4.mrg (missing: the object works without pictures)
  // and loads the background, the title strips and cells 1..16.
  TMir_BuildLight();
  ~TMir_BuildLight();
  TMir_BuildLight(const TMir_BuildLight&) = delete;
  TMir_BuildLight& operator=(const TMir_BuildLight&) = delete;

  std::unique_ptr<Tgk_MrgFile> Archive;
  Tgk_Mem8bit BackPic;
  Tgk_Mem8bit TitlePic;
  std::array<Tgk_Mem8bit, 4> SlotPics;
  std::array<Tgk_Mem8bit, 16> CellPics;
  Tgk_Mem8bit DragPic;
  std::array<int32_t, 4> Slots{};
  int32_t FirstLight = 1;
  int32_t Page = 1;
  int32_t PageCount = 0;
  int32_t SoundCount = 0;
  uint8_t AnimFrame = 0;
  uint32_t LastAnimTick = 0;
  int32_t DragX = 0;
  int32_t DragY = 0;
  // The cell (1..16) whose light is dragged; 0 none. The light window
  // mirrors it for its highlight.
  int32_t SelectedCell = 0;
  uint16_t RefArtId = 0;
  uint16_t RefArtLevel = 0;
  uint16_t BasicLevel = 0;
  std::string ArtName;
  uint16_t LightLevel = 0;
  uint8_t Kind = 0;
  // 1 a normal art, 2 a combined art (its initiator), 3 a light change.
  uint8_t LightMode = 1;
  uint16_t PartnerRefArtId = 0;

  // The light level: in light mode 3 the own role's level of the art, else
  // ComputeLevel; then PageCount and SoundCount from it.
  void ComputePages();
  uint16_t ComputeLevel() const;
  // Pages and sounds for a light level (level table).
  static void PagesForLevel(uint16_t level, int32_t& pages, int32_t& sounds);
  // A light change of the own art `artId` (answer 12): its name and level.
  void StartLightChange(uint16_t artId);
  void PageUp();
  void PageDown();
  // Buttons: 0 left, 1 right.
  void PressAt(uint8_t button, int32_t x, int32_t y);
  void ReleaseAt(uint8_t button, int32_t x, int32_t y);
  void DragTo(int32_t x, int32_t y);
  // The cell (1..16) whose square holds the point; 0 none.
  static int32_t CellAt(int32_t x, int32_t y);
  // The slot (1..4) whose square holds the point; 0 none.
  static int32_t SlotAt(int32_t x, int32_t y);
  static int32_t CellLeft(int32_t cell) { return cell <= 8 ? 84 * cell - 18 : 84 * cell - 690; }
  static int32_t CellTop(int32_t cell) { return cell <= 8 ? 204 : 288; }
  bool LoadPicture(Tgk_Mem8bit& holder, const std::string& name);
  void ReloadCells();
  void LoadSlot(int32_t j);
  void Animate(uint32_t now);
  void Draw(Tgk_PlainPic& frame);
};

// The light-choice data; exists together with the light window.
extern TMir_BuildLight* LightChoiceData;
