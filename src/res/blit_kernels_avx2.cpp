// The wide kernels with 256-bit vectors. This file alone is compiled for
// AVX2 (src/CMakeLists.txt); blit_kernels.cpp calls it only after asking the
// processor, so nothing here runs on a processor without AVX2.
#if defined(__AVX2__)
#include <immintrin.h>

#include "res/blit_wide.h"

namespace {

// Supplies the vector operations that the templates in blit_wide.h are built from: each kernel
// below passes V256 as their V. A lane is 16 bits and holds one pixel, channel or light value.
struct V256 {
  using T = __m256i;
  // Equal to kBlockPixels, so RowsWide does a block with one vector. Its assertion needs N to
  // divide 16, and LightRowsWide needs it to divide 800 (50 vectors a row).
  static constexpr int N = 16;
  // Unaligned access, because a rectangle or span may start at any pixel column.
  static T Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
  static void Store(uint16_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
  static T Set(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  // Equal lanes become 0xFFFF, others 0. Select chooses byte by byte from each byte's top bit, so
  // a mask has to fill both bytes of a lane.
  static T CmpEq(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
  static T And(T a, T b) { return _mm256_and_si256(a, b); }
  static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  // a where the mask's lanes are set, else b.
  static T Select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
  // Stops at 0xFFFF: red 20 + 15 is 0xA000 + 0x7800, which saturates and masks to 0xF800, red 31.
  static T AddSat(T a, T b) { return _mm256_adds_epu16(a, b); }
  static T Add(T a, T b) { return _mm256_add_epi16(a, b); }
  // Wraps below zero, which the alpha blend relies on: 0 - 31 gives 65505, and adding 64 brings it
  // back to 33.
  static T Sub(T a, T b) { return _mm256_sub_epi16(a, b); }
  // The unsigned upper half of the product. With a << 8 as one factor it is x * a / 256: 33 and a
  // = 128 give 16.
  static T MulHi(T a, T b) { return _mm256_mulhi_epu16(a, b); }
  static T MulLo(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T MinS(T a, T b) { return _mm256_min_epi16(a, b); }
  // Signed, so a negative light value is raised to 0; an unsigned comparison would take -1 for
  // 65535 and end at full brightness.
  static T MaxS(T a, T b) { return _mm256_max_epi16(a, b); }
  template <int n>
  static T Shl(T a) { return _mm256_slli_epi16(a, n); }
  // Shifts in zeros, so 0xF800 >> 11 is 31 and not a sign-extended value.
  template <int n>
  static T Shr(T a) { return _mm256_srli_epi16(a, n); }
};

}  // namespace

void BlitKeyedAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key, int srcPitch,
                   int dstPitch) {
  KeyedRowsWide<V256>(src, dst, r, x, y, key, srcPitch, dstPitch);
}

void BlitKeyedTo555Avx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key,
                        int srcPitch, int dstPitch) {
  // The comparison is made after conversion, which drops green's lowest bit, so 0x0020 and 0x0000
  // count as the same colour.
  KeyedTo555RowsWide<V256>(src, dst, r, x, y, key, srcPitch, dstPitch);
}

void BlitAdditiveAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key, int srcPitch,
                      int dstPitch) {
  AdditiveRowsWide<V256>(src, dst, r, x, y, key, srcPitch, dstPitch);
}

void BlitTintedAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t key, uint16_t tint,
                    int srcPitch, int dstPitch) {
  TintedRowsWide<V256>(src, dst, r, x, y, key, tint, srcPitch, dstPitch);
}

void BlitAlphaAvx2(const uint16_t* src, uint16_t* dst, const Rect& r, int x, int y, uint16_t a, uint16_t bias,
                   uint16_t key, int srcPitch, int dstPitch) {
  // The bias takes back the 64 added to each difference, since 64 * a / 256 is a / 4.
  AlphaRowsWide<V256>(src, dst, r, x, y, a, bias, key, srcPitch, dstPitch);
}

void LightRows565Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch, uint16_t ar,
                      uint16_t ag, uint16_t ab) {
  LightRowsWide<V256, 6, 11>(frame, dst, light, rows, dstPitch, ar, ag, ab);
}

void LightRows555Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int rows, int dstPitch, uint16_t ar,
                      uint16_t ag, uint16_t ab) {
  // The frame is still read as RGB565; the shift of 7 also halves green, so 63 at factor 64
  // becomes 31.
  LightRowsWide<V256, 7, 10>(frame, dst, light, rows, dstPitch, ar, ag, ab);
}

void LightSpan565Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int count, uint16_t ar, uint16_t ag,
                      uint16_t ab) {
  LightSpanWide<V256, 6, 11>(frame, dst, light, count, ar, ag, ab);
}

void LightSpan555Avx2(const uint16_t* frame, uint16_t* dst, const int16_t* light, int count, uint16_t ar, uint16_t ag,
                      uint16_t ab) {
  LightSpanWide<V256, 7, 10>(frame, dst, light, count, ar, ag, ab);
}

void LightLevelSpan565Avx2(const uint16_t* frame, uint16_t* dst, int16_t level, int count, uint16_t ar, uint16_t ag,
                           uint16_t ab) {
  LightLevelSpanWide<V256, 6, 11>(frame, dst, level, count, ar, ag, ab);
}

void LightLevelSpan555Avx2(const uint16_t* frame, uint16_t* dst, int16_t level, int count, uint16_t ar, uint16_t ag,
                           uint16_t ab) {
  LightLevelSpanWide<V256, 7, 10>(frame, dst, level, count, ar, ag, ab);
}

void FillRows800Avx2(uint16_t* buffer, uint16_t value, int rows) { FillRowsWide<V256>(buffer, value, rows); }

void KeyedSpanRowsAvx2(const uint16_t* src, int srcPitch, const PixelSpan* spans, int rows, int left, int right,
                       uint16_t* dst, int dstPitch, const uint16_t* srcEnd, const uint16_t* dstEnd) {
  // The key here is fixed at 0. The two end pointers decide whether a span under 16 pixels may
  // touch a whole vector.
  KeyedSpanRowsWide<V256>(src, srcPitch, spans, rows, left, right, dst, dstPitch, srcEnd, dstEnd);
}
#endif
