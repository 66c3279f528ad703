#include "res/light_mask.h"

#include <algorithm>

#include "res/blit_kernels.h"
#include "res/gk_memsur.h"
#include "res/screen_cover.h"

LightMaskRecord FramePic2Record;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The light pass's vectors: mask spans widened to whole blocks of 16 pixels
// (the mask outside a marked rectangle holds the level, so reading it there
// changes nothing) leave no pixel-by-pixel tails.
constexpr int kBlock = 16;

int64_t Area(const Rect& r) { return static_cast<int64_t>(r.Width()) * r.Height(); }

}  // namespace

bool LightMaskRecord::Holds(const Tgk_MemSur& mask) const {
  return mode_ != LightFill::None && mask_ == &mask && serial_ == mask.BufferSerial && mask.Width == kWidth &&
         !overflow_;
}

void LightMaskRecord::Fill(Tgk_MemSur& mask, LightFill mode, int32_t value) {
  const int rows = std::min(mask.Height, kHeight);
  if (mask.Pixels == nullptr || rows <= 0 || mode == LightFill::None) {
    Forget();
    return;
  }
  bool kept = Holds(mask) && mode == mode_ && value == value_ && rows == rows_;
  if (kept) {
    // Rectangle by rectangle costs more per pixel than one stream over the
    // whole mask: past half the mask the whole fill is cheaper.
    int64_t area = 0;
    for (int i = 0; i < count_; ++i) area += Area(rects_[static_cast<size_t>(i)]);
    kept = area <= static_cast<int64_t>(kWidth) * rows / 2;
  }
  if (kept) {
    for (int i = 0; i < count_; ++i) {
      const Rect& r = rects_[static_cast<size_t>(i)];
      if (mode == LightFill::Rows) FillRect800(mask.Pixels, static_cast<uint16_t>(value), r);
      else FillDiagonalRect800(mask.Pixels, value, r);
    }
  } else if (mode == LightFill::Rows) {
    FillRows800(mask.Pixels, static_cast<uint16_t>(value), rows);
  } else {
    FillDiagonal800(mask.Pixels, value, rows);
  }
  mode_ = mode;
  value_ = value;
  rows_ = rows;
  mask_ = &mask;
  serial_ = mask.BufferSerial;
  count_ = 0;
  overflow_ = false;
}

void LightMaskRecord::Mark(const Rect& target) {
  if (mode_ == LightFill::None || overflow_) return;
  const Rect r = target.Intersect(Rect{0, 0, kWidth, rows_});
  if (r.Empty()) return;
  // The same glow drawn twice, or a small spot inside a lamp's glow, adds
  // nothing.
  for (int i = 0; i < count_; ++i) {
    Rect& kept = rects_[static_cast<size_t>(i)];
    if (kept.Intersect(r) == r) return;
    if (r.Intersect(kept) == kept) {
      kept = r;
      return;
    }
  }
  if (count_ == kMaxRects) {
    overflow_ = true;
    return;
  }
  rects_[static_cast<size_t>(count_++)] = r;
}

void LightMaskRecord::Forget() {
  mode_ = LightFill::None;
  mask_ = nullptr;
  serial_ = 0;
  count_ = 0;
  overflow_ = false;
}

void LightMaskRecord::ApplyLight(const uint16_t* frame, const Tgk_MemSur& mask, uint16_t* dst, int dstPitch,
                                 uint16_t ambient, bool to555, const ScreenCover* skip) const {
  const auto* light = reinterpret_cast<const int16_t*>(mask.Pixels);
  if (skip != nullptr && skip->Empty()) skip = nullptr;
  const bool levelKnown = Holds(mask) && mode_ == LightFill::Rows && rows_ == kHeight;
  if (!levelKnown && skip == nullptr) {
    if (to555) ApplyLightMap555(frame, dst, light, ambient, kHeight, dstPitch);
    else ApplyLightMap565(frame, dst, light, ambient, kHeight, dstPitch);
    return;
  }
  const auto level = static_cast<int16_t>(static_cast<uint16_t>(value_));
  const auto span = to555 ? LightSpan555 : LightSpan565;
  const auto levelSpan = to555 ? LightLevelSpan555 : LightLevelSpan565;
  const int glows = levelKnown ? count_ : 0;
  const int skips = skip != nullptr ? skip->Count() : 0;
  // Bands of rows between the rectangles' top and bottom edges: within a
  // band every row meets the same rectangles, so the same spans.
  std::array<int, 2 * kMaxRects + 2 * ScreenCover::kMaxRects + 2> edges{};
  size_t edgeCount = 0;
  edges[edgeCount++] = 0;
  edges[edgeCount++] = kHeight;
  for (int i = 0; i < glows; ++i) {
    edges[edgeCount++] = rects_[static_cast<size_t>(i)].top;
    edges[edgeCount++] = rects_[static_cast<size_t>(i)].bottom;
  }
  for (int i = 0; i < skips; ++i) {
    edges[edgeCount++] = skip->Item(i).top;
    edges[edgeCount++] = skip->Item(i).bottom;
  }
  std::sort(edges.begin(), edges.begin() + static_cast<ptrdiff_t>(edgeCount));
  const size_t bandEdges =
      static_cast<size_t>(std::unique(edges.begin(), edges.begin() + static_cast<ptrdiff_t>(edgeCount)) - edges.begin());
  using Spans = std::array<std::pair<int, int>, (kMaxRects > ScreenCover::kMaxRects ? kMaxRects : ScreenCover::kMaxRects)>;
  auto join = [](Spans& spans, size_t n) {
    std::sort(spans.begin(), spans.begin() + static_cast<ptrdiff_t>(n));
    size_t joined = 0;
    for (size_t i = 0; i < n; ++i) {
      if (joined > 0 && spans[i].first <= spans[joined - 1].second)
        spans[joined - 1].second = std::max(spans[joined - 1].second, spans[i].second);
      else
        spans[joined++] = spans[i];
    }
    return joined;
  };
  // A band's row as parts lit through the mask (or at the level) and parts
  // left alone, left to right.
  struct Part {
    int left, right;
    bool mask;
  };
  std::array<Part, 4 * (kMaxRects + ScreenCover::kMaxRects) + 4> parts{};
  for (size_t e = 0; e + 1 < bandEdges; ++e) {
    const int y0 = edges[e], y1 = edges[e + 1];
    if (y0 >= kHeight) break;
    // The columns the band's glows cover, widened to whole blocks (the
    // mask outside them holds the level); all columns when the level is
    // not known.
    Spans glow{};
    size_t g = 0;
    if (!levelKnown) {
      glow[g++] = {0, kWidth};
    } else {
      for (int i = 0; i < glows; ++i) {
        const Rect& r = rects_[static_cast<size_t>(i)];
        if (r.top <= y0 && r.bottom >= y1)
          glow[g++] = {r.left / kBlock * kBlock, std::min(kWidth, (r.right + kBlock - 1) / kBlock * kBlock)};
      }
      g = join(glow, g);
    }
    // The columns left alone: the band's covered whole blocks (a part
    // ending inside a block would end in pixels lit one by one, dearer than
    // lighting the block's covered pixels too).
    Spans left{};
    size_t n = 0;
    for (int i = 0; i < skips; ++i) {
      const Rect& r = skip->Item(i);
      if (r.top <= y0 && r.bottom >= y1) left[n++] = {r.left, r.right};
    }
    size_t blocks = 0;
    for (size_t i = 0, joined = join(left, n); i < joined; ++i) {
      const int from = (left[i].first + kBlock - 1) / kBlock * kBlock, to = left[i].second / kBlock * kBlock;
      if (from < to) left[blocks++] = {from, to};
    }
    n = blocks;
    // Lit parts: the row in glow and level parts, minus what is left alone.
    size_t count = 0;
    auto add = [&](int a, int b, bool withMask) {
      for (size_t i = 0; i < n && a < b; ++i) {
        const auto [l, r] = left[i];
        if (r <= a || l >= b) continue;
        if (l > a) parts[count++] = Part{a, l, withMask};
        a = r;
      }
      if (a < b) parts[count++] = Part{a, b, withMask};
    };
    int x = 0;
    for (size_t i = 0; i < g; ++i) {
      if (glow[i].first > x) add(x, glow[i].first, false);
      add(glow[i].first, glow[i].second, true);
      x = glow[i].second;
    }
    if (x < kWidth) add(x, kWidth, false);
    for (int row = y0; row < y1; ++row) {
      const uint16_t* f = frame + static_cast<ptrdiff_t>(row) * kWidth;
      const int16_t* l = light + static_cast<ptrdiff_t>(row) * kWidth;
      auto* d = reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(dst) + static_cast<ptrdiff_t>(row) * dstPitch);
      for (size_t i = 0; i < count; ++i) {
        const Part& p = parts[i];
        if (p.mask) span(f + p.left, d + p.left, l + p.left, ambient, p.right - p.left);
        else levelSpan(f + p.left, d + p.left, level, ambient, p.right - p.left);
      }
    }
  }
}

void MergeIntoLightMask(const Tgk_MemSur& light, const Rect& r, int x, int y, LightMerge how) {
  FramePic2Record.Mark(Rect{x, y, x + r.Width(), y + r.Height()});
  const auto* src = reinterpret_cast<const int16_t*>(light.Pixels);
  auto* dst = reinterpret_cast<int16_t*>(FramePic2->Pixels);
  if (how == LightMerge::Doubled) MergeLightSpot(src, dst, r, x, y, light.Pitch, FramePic2->Pitch);
  else MergeLightMax(src, dst, r, x, y, light.Pitch, FramePic2->Pitch);
}
