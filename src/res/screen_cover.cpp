/*
 * Works out which screen pixels a later opaque copy will overwrite, and copies a frame without
 * them. OpaqueRuns::Of turns a picture into rectangles of drawn pixels, AddRuns places them on the
 * screen, and AddRect keeps a bounded set of them. CopyFrameLeavingCover then asks BlockSpans
 * which columns to leave out. Wherever a step must be inexact it drops covered area, so a pixel
 * may be copied needlessly but none is skipped that the cover does not hold.
 */
#include "res/screen_cover.h"

#include <algorithm>
#include <cstring>

uint32_t CoverPromisesBroken = 0;
const ScreenCover* FrameUnseen = nullptr;

namespace {
// Skipped spans start and end on multiples of this. The screen width of 800 is exactly 50 blocks,
// so a full-width cover loses nothing to rounding.
constexpr int kBlock = 16;
}  // namespace

OpaqueRuns OpaqueRuns::Of(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch, bool to555) {
  OpaqueRuns out;
  if (pixels == nullptr || width <= 0 || height <= 0) return out;
  // RGB555 drops the lowest green bit: 0x0020 is drawn as the key colour.
  const uint16_t mask = to555 ? 0xFFDF : 0xFFFF;
  // Rectangles still open: those whose bottom is the row being read.
  size_t open = 0;
  for (int32_t row = 0; row < height; ++row) {
    const uint16_t* p = pixels + static_cast<ptrdiff_t>(row) * pitch;
    const size_t openEnd = out.rects.size();
    int32_t x = 0;
    while (x < width) {
      while (x < width && (p[x] & mask) == 0) ++x;
      const int32_t start = x;
      while (x < width && (p[x] & mask) != 0) ++x;
      // A run from 10 up to 41 is 31 pixels long and is dropped; up to 42 it is kept.
      if (x - start < kMinRun) continue;
      bool extended = false;
      for (size_t i = open; i < openEnd && !extended; ++i) {
        Rect& r = out.rects[i];
        // The bottom must be tested although the search starts at open: a closed rectangle can lie
        // behind one that is still growing. Both ends must match too, so a run that shifts by one
        // pixel starts a new rectangle.
        if (r.bottom == row && r.left == start && r.right == x) {
          r.bottom = row + 1;
          extended = true;
        }
      }
      if (!extended) out.rects.push_back(Rect{start, row, x, row + 1});
    }
    // Rectangles that this row did not extend stay closed.
    while (open < out.rects.size() && out.rects[open].bottom <= row) ++open;
  }
  return out;
}

void ScreenCover::AddRect(const Rect& r) {
  const Rect c = r.Intersect(Rect{0, 0, kWidth, kHeight});
  if (c.Empty()) return;
  auto area = [](const Rect& a) { return static_cast<int64_t>(a.Width()) * a.Height(); };
  // Only containment in a single held rectangle counts; one covered by two together is still
  // added.
  for (int i = 0; i < count_; ++i)
    if (rects_[static_cast<size_t>(i)].Intersect(c) == c) return;
  if (count_ < kMaxRects) {
    rects_[static_cast<size_t>(count_++)] = c;
    return;
  }
  // Covering less is always safe: the smallest rectangle goes.
  int smallest = 0;
  for (int i = 1; i < count_; ++i)
    if (area(rects_[static_cast<size_t>(i)]) < area(rects_[static_cast<size_t>(smallest)])) smallest = i;
  // On equal areas the held rectangle stays.
  if (area(c) > area(rects_[static_cast<size_t>(smallest)])) rects_[static_cast<size_t>(smallest)] = c;
}

void ScreenCover::AddRuns(const OpaqueRuns& runs, int32_t x, int32_t y, const Rect& clip) {
  for (const Rect& r : runs.rects) {
    // The sums are taken in 64 bits so that a far-off position cannot overflow. With x = -20 a run
    // 0..50 becomes -20..30, and the clamping below leaves 0..30.
    const int64_t left = std::max<int64_t>(static_cast<int64_t>(x) + r.left, clip.left);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + r.right, clip.right);
    const int64_t top = std::max<int64_t>(static_cast<int64_t>(y) + r.top, clip.top);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + r.bottom, clip.bottom);
    if (right <= std::max<int64_t>(left, 0) || bottom <= std::max<int64_t>(top, 0) || left >= kWidth || top >= kHeight)
      continue;
    AddRect(Rect{static_cast<int>(std::max<int64_t>(left, 0)), static_cast<int>(std::max<int64_t>(top, 0)),
                 static_cast<int>(std::min<int64_t>(right, kWidth)), static_cast<int>(std::min<int64_t>(bottom, kHeight))});
  }
}

bool ScreenCover::Covers(int32_t x, int32_t y) const {
  for (int i = 0; i < count_; ++i)
    if (rects_[static_cast<size_t>(i)].Contains(x, y)) return true;
  return false;
}

int64_t ScreenCover::Area() const {
  int64_t area = 0;
  for (int32_t y = 0; y < kHeight; ++y) {
    std::array<std::pair<int, int>, kMaxRects> spans{};
    int n = 0;
    for (int i = 0; i < count_; ++i) {
      const Rect& r = rects_[static_cast<size_t>(i)];
      if (y >= r.top && y < r.bottom) spans[static_cast<size_t>(n++)] = {r.left, r.right};
    }
    std::sort(spans.begin(), spans.begin() + n);
    int reach = 0;
    for (int i = 0; i < n; ++i) {
      const auto [l, r] = spans[static_cast<size_t>(i)];
      // Spans come sorted by left edge, and reach is the furthest column counted so far, so
      // overlaps count once: 0..100 and 50..150 add 100 and then 50.
      if (r > std::max(l, reach)) area += r - std::max(l, reach);
      reach = std::max(reach, r);
    }
  }
  return area;
}

int ScreenCover::BlockSpans(int32_t row, std::array<std::pair<int, int>, kMaxRects>& out) const {
  int n = 0;
  for (int i = 0; i < count_; ++i) {
    const Rect& r = rects_[static_cast<size_t>(i)];
    if (row >= r.top && row < r.bottom) out[static_cast<size_t>(n++)] = {r.left, r.right};
  }
  std::sort(out.begin(), out.begin() + n);
  int joined = 0;
  for (int i = 0; i < n; ++i) {
    // Touching spans must be joined before the rounding below. Spans 0..24 and 24..48 join to
    // three whole blocks; rounded apart they would lose the middle one.
    if (joined > 0 && out[static_cast<size_t>(i)].first <= out[static_cast<size_t>(joined - 1)].second)
      out[static_cast<size_t>(joined - 1)].second = std::max(out[static_cast<size_t>(joined - 1)].second, out[static_cast<size_t>(i)].second);
    else
      out[static_cast<size_t>(joined++)] = out[static_cast<size_t>(i)];
  }
  int blocks = 0;
  for (int i = 0; i < joined; ++i) {
    // Rounds inwards, the left edge up and the right edge down: 10..100 becomes 16..96. A span
    // without a whole block, such as 20..30, gives 32..16 and is dropped.
    const int from = (out[static_cast<size_t>(i)].first + kBlock - 1) / kBlock * kBlock;
    const int to = out[static_cast<size_t>(i)].second / kBlock * kBlock;
    if (from < to) out[static_cast<size_t>(blocks++)] = {from, to};
  }
  return blocks;
}

void CopyFrameLeavingCover(uint16_t* dst, const uint16_t* src, const ScreenCover& cover) {
  constexpr int kW = ScreenCover::kWidth, kH = ScreenCover::kHeight;
  // Bands of rows between the rectangles' top and bottom edges meet the same
  // rectangles; rows the cover leaves whole are copied as one run of rows.
  std::array<int, 2 * ScreenCover::kMaxRects + 2> edges{};
  size_t count = 0;
  edges[count++] = 0;
  edges[count++] = kH;
  for (int i = 0; i < cover.Count(); ++i) {
    edges[count++] = cover.Item(i).top;
    edges[count++] = cover.Item(i).bottom;
  }
  std::sort(edges.begin(), edges.begin() + static_cast<ptrdiff_t>(count));
  // Shared edges would otherwise make bands without rows.
  count = static_cast<size_t>(std::unique(edges.begin(), edges.begin() + static_cast<ptrdiff_t>(count)) - edges.begin());
  // First row not yet copied. Bands without cover only leave it where it is, so neighbouring ones
  // go out in a single memcpy at the next flush.
  int pendingFrom = 0;
  auto flush = [&](int upTo) {
    if (upTo > pendingFrom)
      std::memcpy(dst + static_cast<ptrdiff_t>(pendingFrom) * kW, src + static_cast<ptrdiff_t>(pendingFrom) * kW,
                  static_cast<size_t>(upTo - pendingFrom) * kW * sizeof(uint16_t));
  };
  std::array<std::pair<int, int>, ScreenCover::kMaxRects> spans{};
  for (size_t e = 0; e + 1 < count; ++e) {
    const int y0 = edges[e], y1 = edges[e + 1];
    // One call serves the whole band, since no rectangle starts or ends inside it.
    const int n = cover.BlockSpans(y0, spans);
    if (n == 0) continue;
    flush(y0);
    pendingFrom = y1;
    for (int row = y0; row < y1; ++row) {
      uint16_t* d = dst + static_cast<ptrdiff_t>(row) * kW;
      const uint16_t* s = src + static_cast<ptrdiff_t>(row) * kW;
      int x = 0;
      for (int i = 0; i < n; ++i) {
        if (spans[static_cast<size_t>(i)].first > x)
          std::memcpy(d + x, s + x, static_cast<size_t>(spans[static_cast<size_t>(i)].first - x) * sizeof(uint16_t));
        x = spans[static_cast<size_t>(i)].second;
      }
      if (x < kW) std::memcpy(d + x, s + x, static_cast<size_t>(kW - x) * sizeof(uint16_t));
    }
  }
  // Copies the rows below the last covered band, or the whole frame when nothing is covered.
  flush(kH);
}
