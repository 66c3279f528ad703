// What a frame's later drawing is known to overwrite: rectangles of the
// 800 x 600 screen that an opaque copy drawn after the light pass (a
// window's background picture) writes whatever lies under them. The light
// pass leaves these pixels unwritten, since nothing sees them before they
// are written again.
//
// The record may hold less than what is covered (at most kMaxRects
// rectangles; short runs of a picture are not kept), never more: every kept
// pixel is one that the promised copy writes.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/surface.h"

// The pixels of a picture that a keyed copy writes (those whose drawn value
// is not the key colour 0), as rectangles in picture coordinates: runs of at
// least kMinRun pixels of a row, rows with the same run joined into one
// rectangle.
struct OpaqueRuns {
  static constexpr int kMinRun = 32;
  std::vector<Rect> rects;

  // Builds the runs of width x height pixels, rows pitch pixels apart; with
  // to555 a pixel counts as drawn only when its RGB555 form is not 0.
  static OpaqueRuns Of(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch, bool to555);
};

class ScreenCover {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr int kMaxRects = 32;

  // Nothing covered.
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  // Covers a rectangle, clipped to the screen. A full record keeps the
  // larger of the new rectangle and its smallest one.
  void AddRect(const Rect& r);
  // Covers what a keyed copy of the runs' picture with its top-left at
  // (x, y) writes, within clip (screen coordinates: the part of the picture
  // the copy takes).
  void AddRuns(const OpaqueRuns& runs, int32_t x, int32_t y, const Rect& clip);

  // The columns of the whole 16-pixel blocks (counted from column 0) that
  // the cover holds on a row, joined, left to right, into out; their count.
  int BlockSpans(int32_t row, std::array<std::pair<int, int>, kMaxRects>& out) const;

  int Count() const { return count_; }
  const Rect& Item(int i) const { return rects_[static_cast<size_t>(i)]; }
  // Whether the pixel is covered.
  bool Covers(int32_t x, int32_t y) const;
  // The number of covered pixels.
  int64_t Area() const;

 private:
  std::array<Rect, kMaxRects> rects_{};
  int count_ = 0;
};

// Copies 800 x 600 pixels (rows without gaps) from src to dst but for the
// whole blocks that cover holds.
void CopyFrameLeavingCover(uint16_t* dst, const uint16_t* src, const ScreenCover& cover);

// While the stage draws a game frame whose windows follow: what they will
// write over whatever lies under them, so that the frame picture's pixels
// there are seen by nobody (null otherwise).
extern const ScreenCover* FrameUnseen;

// Counts the covers a window promised and then did not draw as promised (its
// state changed between the promise and the drawing, or it was not drawn):
// the stage stops leaving covered pixels unwritten once it is not 0.
extern uint32_t CoverPromisesBroken;
