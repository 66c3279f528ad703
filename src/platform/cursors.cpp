/*
 * Keeps the numbered cursor shapes in one process-wide State and drives the SDL cursor from it.
 * Loading stores a parsed animation, ApplyCursorShape selects a number and restarts its timing,
 * and StepCursors, called repeatedly with the current time, moves through the steps; both display
 * a frame through Show. Nothing here locks the shared state. Without the SDL video subsystem the
 * SDL calls are skipped while the bookkeeping goes on.
 */
#include "platform/cursors.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/clock.h"
#include "platform/cursor_file.h"

namespace {

struct Shape {
  CursorAnimation Ani;
  // Owned handles that no destructor frees: FreeShape has to run before they are dropped. An entry
  // is null where SDL could not make the cursor.
  std::vector<SDL_Cursor*> Cursors;  // one per frame, made on first use
};

struct State {
  std::map<int32_t, Shape> shapes;
  int32_t current = 0;
  // An index into the shape's Sequence, not a frame number.
  size_t step = 0;
  uint64_t stepStart = 0;
  // ~0u until a frame has been shown.
  uint32_t shownFrame = ~0u;
};

State& S() {
  static State s;
  return s;
}

void FreeShape(Shape& shape) {
  for (SDL_Cursor* c : shape.Cursors)
    if (c != nullptr) SDL_FreeCursor(c);
  shape.Cursors.clear();
}

SDL_Cursor* MakeCursor(const CursorImage& img) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, img.Width, img.Height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surf == nullptr) return nullptr;
  for (int32_t y = 0; y < img.Height; ++y) {
    // Rows are found by the surface's pitch, which may exceed the width times four.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch);
    for (int32_t x = 0; x < img.Width; ++x) row[x] = img.Pixels[static_cast<size_t>(y) * img.Width + x];
  }
  SDL_Cursor* c = SDL_CreateColorCursor(surf, img.HotX, img.HotY);
  SDL_FreeSurface(surf);
  return c;
}

void Show(Shape* shape, uint32_t frame) {
  State& s = S();
  // Recorded before the video check so that headless runs report the frame too.
  s.shownFrame = frame;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (shape == nullptr) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  // The sizes differ only before the cursors are made. A failed cursor still fills its slot, so it
  // is not retried on each call.
  if (shape->Cursors.size() != shape->Ani.Frames.size()) {
    FreeShape(*shape);
    for (const auto& f : shape->Ani.Frames) shape->Cursors.push_back(MakeCursor(f));
  }
  SDL_Cursor* c = frame < shape->Cursors.size() ? shape->Cursors[frame] : nullptr;
  SDL_SetCursor(c != nullptr ? c : SDL_GetDefaultCursor());
}

Shape* Find(int32_t number) {
  auto it = S().shapes.find(number);
  return it == S().shapes.end() ? nullptr : &it->second;
}

}  // namespace

bool LoadCursorShapeFromBytes(int32_t number, const uint8_t* data, size_t size) {
  auto ani = ParseCursorFile(data, size);
  if (!ani) return false;
  Shape& shape = S().shapes[number];
  // The old cursors must go: with an equal frame count, Show would take them for the new shape's.
  FreeShape(shape);
  shape.Ani = std::move(*ani);
  // Also brings up a shape that was applied before it was loaded.
  if (S().current == number) ApplyCursorShape(number);
  return true;
}

bool LoadCursorShape(int32_t number, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadCursorShapeFromBytes(number, bytes.data(), bytes.size());
}

bool CursorShapeLoaded(int32_t number) { return Find(number) != nullptr; }

void ApplyCursorShape(int32_t number) {
  State& s = S();
  s.current = number;
  s.step = 0;
  s.stepStart = CurrentClock().MonotonicMs();
  // A negative number hides the pointer (games that draw their own); any
  // other shows it again.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(number < 0 ? SDL_DISABLE : SDL_ENABLE);
  // Show is not reached, so shownFrame keeps its earlier value while the pointer is hidden.
  if (number < 0) return;
  Shape* shape = number == 0 ? nullptr : Find(number);
  Show(shape, shape != nullptr ? shape->Ani.Sequence[0] : 0);
}

int32_t CurrentCursorShape() { return S().current; }
uint32_t CurrentCursorFrame() { return S().shownFrame; }

void StepCursors(uint64_t nowMs) {
  State& s = S();
  Shape* shape = s.current == 0 ? nullptr : Find(s.current);
  if (shape == nullptr || shape->Ani.Sequence.size() < 2) return;
  // A time before the step's start would wrap the unsigned subtraction below.
  if (nowMs < s.stepStart) s.stepStart = nowMs;
  // A jiffy is 1/60 s.
  size_t step = s.step;
  uint64_t start = s.stepStart;
  for (size_t guard = 0; guard < shape->Ani.Sequence.size() * 2; ++guard) {
    // Rounded up to whole milliseconds: 1 jiffy gives 1059 / 60 = 17 ms.
    const uint64_t len = (static_cast<uint64_t>(shape->Ani.Rates[step]) * 1000 + 59) / 60;
    if (nowMs - start < len) break;
    // Advancing by the step's length keeps the remainder: with 17 ms steps, a call 40 ms in moves
    // two steps and carries 6 ms over.
    start += len;
    step = (step + 1) % shape->Ani.Sequence.size();
  }
  // After a long pause the animation simply goes on from now.
  if (nowMs - start > 60000) start = nowMs;
  s.stepStart = start;
  if (step != s.step) {
    s.step = step;
    Show(shape, shape->Ani.Sequence[step]);
  }
}

void ClearCursorShapes() {
  State& s = S();
  // The default cursor is set first so that none of the cursors freed next is in use.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetCursor(SDL_GetDefaultCursor());
  for (auto& [n, shape] : s.shapes) FreeShape(shape);
  s.shapes.clear();
  s.current = 0;
  s.step = 0;
  s.shownFrame = ~0u;
}
