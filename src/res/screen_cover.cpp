#include "res/screen_cover.h"

#include <algorithm>

uint32_t CoverPromisesBroken = 0;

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
      if (x - start < kMinRun) continue;
      bool extended = false;
      for (size_t i = open; i < openEnd && !extended; ++i) {
        Rect& r = out.rects[i];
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
  if (area(c) > area(rects_[static_cast<size_t>(smallest)])) rects_[static_cast<size_t>(smallest)] = c;
}

void ScreenCover::AddRuns(const OpaqueRuns& runs, int32_t x, int32_t y, const Rect& clip) {
  for (const Rect& r : runs.rects) {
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
      if (r > std::max(l, reach)) area += r - std::max(l, reach);
      reach = std::max(reach, r);
    }
  }
  return area;
}
