// The row work of presenting a frame on a 32-bit or RGB565 window surface:
// RGB565 rows widened to 32-bit pixels, and a row of the picture shown
// brought up to the frame group by group.
#pragma once

#include <cstdint>

// Columns [first, last) of a row; empty when first >= last.
struct PresentSpan {
  int first = 0, last = 0;
  bool Empty() const { return first >= last; }
};

// The pixels of a row the group kernels work on.
inline constexpr int kPresentRowPixels = 800;

// Converts count RGB565 pixels into 32-bit pixels (0xAARRGGBB, alpha
// opaque), each channel widened with its top bits repeated (so white stays
// white).
void ConvertRowTo32(const uint16_t* src, uint32_t* out, int count);

// Brings one whole row of the picture shown up to src in one pass, sixteen
// pixels a group: only the groups that differ are written to shown and,
// converted, to out (null when shown is itself the window's row). Returns
// the columns from the first to the end of the last group written. The
// forms give the same rows and spans: Plain a pixel at a time, Sse2 eight
// and Avx2 sixteen pixels a vector. PresentRows starts at the widest form
// the processor runs; tests switch it to compare the forms.
enum class PresentRowPath : uint8_t { Plain, Sse2, Avx2 };
extern PresentRowPath PresentRows;
PresentRowPath BestPresentRows();
PresentSpan UpdatePresentRow(const uint16_t* src, uint16_t* shown, uint32_t* out);
