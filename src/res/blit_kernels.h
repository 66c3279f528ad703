// Pixel kernels on rectangles of 16-bit pixels: keyed copies, blends,
// checkerboard copies, and the light-map operations of the game stage.
//
// The rectangle kernels take a source rectangle (right and bottom exclusive)
// and the target pixel (x, y) that receives its top-left pixel; pitches are in
// bytes. They check nothing: callers clip, so the rectangle lies inside the
// source and the target area inside the target. An empty rectangle does
// nothing. Only the rectangle's own target pixels are ever read or written.
// In the keyed kernels a source pixel equal to the key leaves its target pixel
// unchanged.
//
// RGB565: red bits 11..15, green 5..10, blue 0..4. RGB555: red 10..14,
// green 5..9, blue 0..4, bit 15 zero.
#pragma once

#include <cstddef>  // surface.h uses size_t
#include <cstdint>

#include "platform/surface.h"

// The kernels need no special instruction set; the processor test that
// start-up makes is HasMmx in platform/system_info.h. The keyed, tinted,
// additive and alpha kernels (and the light pass) also come in wide forms
// that give the same pixels: SSE2, eight pixels a vector, wherever the
// compiler targets it (always on x86-64), and AVX2, sixteen, on processors
// that have it. PixelKernels starts at the widest form the processor runs;
// tests switch it to compare the forms.
enum class PixelKernelPath : uint8_t { Plain, Sse2, Avx2 };
extern PixelKernelPath PixelKernels;
// The widest form this processor runs.
PixelKernelPath BestPixelKernels();

// T := S.
void BlitKeyed(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
               int srcPitch, int dstPitch);
// One RGB565 pixel as RGB555.
inline uint16_t To555(uint16_t c) { return static_cast<uint16_t>(((c >> 6) << 5) | (c & 0x1F)); }

// T := S converted to RGB555 (lowest green bit dropped). The key test compares
// the converted pixels, so a pixel differing from the key only in the lowest
// green bit is keyed out too.
void BlitKeyedTo555(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y,
                    uint16_t key, int srcPitch, int dstPitch);
// The span of one row of a picture that holds its drawn pixels: columns
// [First, End), none when First == End.
struct PixelSpan {
  uint16_t First = 0;
  uint16_t End = 0;
};
// BlitKeyed by key 0 of rows rows of src (srcPitch bytes apart) onto dst
// (dstPitch bytes apart), each row only within its span cut to the columns
// [left, right). The wide forms copy a span in whole vectors from its first
// column, a short span's vector reaching past its end: such a vector is read
// and written back whole (its pixels past the span unchanged), so it is used
// only where the vector ends before srcEnd and dstEnd, and source and target
// must not overlap.
void BlitKeyedSpans(const uint16_t* src, int srcPitch, const PixelSpan* spans, int rows, int left, int right,
                    uint16_t* dst, int dstPitch, const uint16_t* srcEnd, const uint16_t* dstEnd);
// Per channel T := min(max, S + T).
void BlitAdditive(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                  int srcPitch, int dstPitch);
// Per channel T := min(max, S + tint); the key test uses the untinted S.
void BlitTinted(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                uint16_t tint, int srcPitch, int dstPitch);
// Per channel T := T + (S + 64 - T) * a / 256 - a / 4 with a = min(alpha, 256):
// 0 leaves T, 256 gives S.
void BlitAlpha(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t alpha,
               uint16_t key, int srcPitch, int dstPitch);
// Per channel T := min(max, S * f / 64) with f = min(factor, 256): 64 keeps
// the colour, 0 gives black.
void BlitBright(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t factor,
                uint16_t key, int srcPitch, int dstPitch);
// As BlitKeyed on every second pixel: in the first row the even offsets from
// the rectangle's left edge when parity is 0, the odd ones when 1, flipping
// with every row. The other pixels keep their colour.
void BlitChecker(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                 int srcPitch, int dstPitch, int parity);
// As BlitTinted on the pixels BlitChecker would write.
void BlitCheckerTinted(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y,
                       uint16_t key, uint16_t tint, int srcPitch, int dstPitch, int parity);

// Light values are signed 16-bit, 64 = unchanged brightness.
// T := max(T, 2S), compared signed, the doubling kept within 16 bits: source
// values from 0x4000 up wrap (0x4000 doubles to -32768 and never wins).
void MergeLightSpot(const int16_t* src, int16_t* dst, const Rect& r, int x, int y, int srcPitch,
                    int dstPitch);
// T := max(T, S).
void MergeLightMax(const int16_t* src, int16_t* dst, const Rect& r, int x, int y, int srcPitch,
                   int dstPitch);

// The light pass: rows of 800 frame pixels scaled by the light map (rows of
// 800 values) plus the ambient colour (RGB565), saturated per channel, written
// to target rows dstPitch bytes apart; the target is not read. Light values
// below 0 count as 0 and above 1023 as 1023 (the meaningful ones are 0..260),
// so stray values give darkness or saturation rather than noise.
void ApplyLightMap565(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient,
                      int rows, int dstPitch);
// The same, written as RGB555; the ambient colour is still RGB565.
void ApplyLightMap555(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient,
                      int rows, int dstPitch);

// The light pass on count pixels of one row (any count): the frame pixels
// scaled by as many light values plus the ambient colour, pixel for pixel as
// ApplyLightMap565 and ApplyLightMap555 give them.
void LightSpan565(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient, int count);
void LightSpan555(const uint16_t* frame, uint16_t* dst, const int16_t* light, uint16_t ambient, int count);
// The same where every light value of the span is level: the light map is not
// read, a third less memory to move.
void LightLevelSpan565(const uint16_t* frame, uint16_t* dst, int16_t level, uint16_t ambient, int count);
void LightLevelSpan555(const uint16_t* frame, uint16_t* dst, int16_t level, uint16_t ambient, int count);

// Writes value into rows x 800 consecutive pixels.
void FillRows800(uint16_t* buffer, uint16_t value, int rows);
// Diagonal stripes over rows of 800: v where (column - row) mod 4 is 0, v / 2
// (toward zero) where it is 1 or 2, 0 where it is 3.
void FillDiagonal800(uint16_t* buffer, int32_t v, int rows);
// The same two fills on the rectangle r of rows of 800 pixels only (r lies
// inside the rows; the stripes stay where the whole fill puts them).
void FillRect800(uint16_t* buffer, uint16_t value, const Rect& r);
void FillDiagonalRect800(uint16_t* buffer, int32_t v, const Rect& r);
