// The record beside the light mask (FramePic2): what the scene's last fill
// wrote into it and which rectangles the light writers (lamp glows, light
// spots) have changed since. Filling a whole 800 x 600 mask and reading all
// of it in the light pass every frame costs more than the few glows on it:
// with the record the next fill of the same kind restores only the marked
// rectangles, and the light pass applies the fill's one level, without
// reading the mask, wherever nothing was marked.
//
// Every write into FramePic2 goes through MergeIntoLightMask, which marks;
// code that writes it any other way calls Forget.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"

class ScreenCover;
class Tgk_MemSur;

enum class LightFill : uint8_t { None, Rows, Diagonal };

class LightMaskRecord {
 public:
  // Past this many rectangles the record gives up: the next fill is whole
  // and the light pass reads the whole mask.
  static constexpr int kMaxRects = 32;

  // Fills the mask's top 800 x min(height, 600) pixels: Rows writes value
  // (as a 16-bit light value) into every pixel, Diagonal writes
  // FillDiagonal800's stripes of value. Only the marked rectangles are
  // written when the mask (the same buffer), the mode, the value and the row
  // count are those of the last fill and the rectangles are few and small;
  // the whole area otherwise. Then no rectangle is marked.
  void Fill(Tgk_MemSur& mask, LightFill mode, int32_t value);
  // Notes that the mask's pixels in target (clipped to the filled area) may
  // no longer hold the fill.
  void Mark(const Rect& target);
  // Forgets the last fill: the next fill is whole and the light pass reads
  // the whole mask.
  void Forget();

  // The stage's light pass (ApplyLightMap565, or 555 when to555): 800 x 600
  // frame pixels through the mask into target rows dstPitch bytes apart.
  // Where the record knows the mask to hold the Rows fill, the fill's level
  // is applied without reading the mask; the pixels come out the same.
  // The target pixels of the whole 16-pixel blocks (from column 0) that
  // skip covers are left as they are (neither read nor written); covered
  // pixels of blocks it covers in part may be written.
  void ApplyLight(const uint16_t* frame, const Tgk_MemSur& mask, uint16_t* dst, int dstPitch, uint16_t ambient,
                  bool to555, const ScreenCover* skip = nullptr) const;

 private:
  bool Holds(const Tgk_MemSur& mask) const;

  LightFill mode_ = LightFill::None;
  int32_t value_ = 0;
  int32_t rows_ = 0;
  const Tgk_MemSur* mask_ = nullptr;
  uint32_t serial_ = 0;
  std::array<Rect, kMaxRects> rects_{};
  int count_ = 0;
  bool overflow_ = false;
};

// The record of FramePic2 (res/gk_memsur.h).
extern LightMaskRecord FramePic2Record;

enum class LightMerge : uint8_t { Max, Doubled };
// Merges the rectangle r of a light picture into FramePic2 at (x, y) and marks
// it: Max as MergeLightMax, Doubled as MergeLightSpot. The caller clips as
// for the kernels; FramePic2 must have pixels.
void MergeIntoLightMask(const Tgk_MemSur& light, const Rect& r, int x, int y, LightMerge how);
