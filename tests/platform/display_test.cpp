#include "platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/surface.h"
#include "support/scoped_env.h"

// CTest runs every test with SDL's dummy video driver.

namespace {

// A picture with a distinct value in each corner and edge region.
Surface Pattern(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.SetPixel(x, y, static_cast<uint16_t>((x * 7 + y * 13) | 1));
  return s;
}

// Rows of what the display shows that differ from the top-left 800x600 of
// back (black where back does not reach), at most three reported.
int WrongRows(Display& display, const Surface& back, const char* name) {
  Surface shown(1, 1);
  if (!display.Capture(shown)) {
    ADD_FAILURE() << name << ": no capture";
    return Display::kHeight;
  }
  int wrong = 0;
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      const uint16_t want = (x < back.Width() && y < back.Height()) ? back.Pixel(x, y) : 0;
      if (shown.Pixel(x, y) == want) continue;
      if (wrong++ < 3) ADD_FAILURE() << name << " at " << x << "," << y << ": " << shown.Pixel(x, y) << " != " << want;
      break;
    }
  }
  return wrong;
}

void FillRow(Surface& s, int y, uint16_t colour) { s.FillRect(Rect{0, y, s.Width(), y + 1}, colour); }

// Paints the window surface magenta: what the window system loses when the
// window is covered, so that only a present of every row brings it back.
void Spoil(SDL_Window* window) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 255));
}

void SendWindowEvent(SDL_Window* window, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = event;
  SDL_PushEvent(&e);
  SDL_FlushEvent(SDL_WINDOWEVENT);
}

// A display on the window-surface path, and its window.
void OpenSurfaceDisplay(std::unique_ptr<Display>& display, SDL_Window*& window) {
  std::string error;
  display = Display::Open(false, "rows", &error, Display::Path::WindowSurface);
  ASSERT_TRUE(display) << error;
  window = SDL_GetWindowFromID(display->WindowId());
  ASSERT_NE(window, nullptr);
}

}  // namespace

TEST(DisplayTest, OpensPresentsTogglesAndCloses) {
  std::string error;
  auto display = Display::Open(false, "qzonline \xE2\x80\x94 test", &error);
  ASSERT_TRUE(display) << error;
  EXPECT_FALSE(display->FullScreen());
  EXPECT_NE(display->WindowId(), 0u);

  display->SetTitle("\xE5\x90\x8C\xE6\x84\x8F");
  display->SetFullScreen(true);
  EXPECT_TRUE(display->FullScreen());
  display->Present(Pattern(Display::kWidth, Display::kHeight));
  display->SetFullScreen(false);
  EXPECT_FALSE(display->FullScreen());
  display->Present(Pattern(Display::kWidth, Display::kHeight));
  display.reset();

  // The video system shuts down with the window and opens again.
  auto again = Display::Open(true, "again", &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->FullScreen());
}

TEST(DisplayTest, PresentShowsTheTopLeftOfAnySurface) {
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {
      {"exact", 800, 600},
      {"larger: the rest is cut", 1000, 700},
      {"smaller: the rest is black", 300, 200},
      {"odd width", 801, 3},
      {"empty", 0, 0},
  };
  // Both ways of presenting show the same picture; under the dummy driver
  // the automatic choice is the window surface (no accelerated renderer).
  for (const auto path : {Display::Path::Automatic, Display::Path::Renderer, Display::Path::WindowSurface}) {
    std::string error;
    auto display = Display::Open(false, "present", &error, path);
    ASSERT_TRUE(display) << error;
    SCOPED_TRACE(display->PathDescription());
    EXPECT_EQ(display->PathDescription().rfind("renderer", 0) == 0, path == Display::Path::Renderer);
    for (const auto& c : cases) {
      const Surface back = Pattern(c.w, c.h);
      display->Present(back);
      Surface shown(1, 1);
      ASSERT_TRUE(display->Capture(shown)) << c.name;
      ASSERT_EQ(shown.Width(), Display::kWidth);
      ASSERT_EQ(shown.Height(), Display::kHeight);
      int wrong = 0;
      for (int y = 0; y < Display::kHeight; ++y) {
        for (int x = 0; x < Display::kWidth; ++x) {
          const uint16_t want = (x < c.w && y < c.h) ? back.Pixel(x, y) : 0;
          if (shown.Pixel(x, y) != want && wrong++ < 3)
            ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << shown.Pixel(x, y)
                          << " != " << want;
        }
      }
      EXPECT_EQ(wrong, 0) << c.name;
    }
  }
}

// The window surface takes only the rows that changed since the last
// present; whatever happened in between, the window shows the back surface.
TEST(DisplayTest, ChangedRowsPresentKeepsTheWindowEqualToTheBackSurface) {
  std::unique_ptr<Display> display;
  SDL_Window* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenSurfaceDisplay(display, window));
  Surface back = Pattern(Display::kWidth, Display::kHeight);
  const struct {
    const char* name;
    std::function<void()> before;
  } steps[] = {
      {"first frame", [] {}},
      {"nothing changed", [] {}},
      {"one row", [&] { FillRow(back, 300, 0xF800); }},
      {"one pixel at the row's end", [&] { back.SetPixel(799, 17, 0x07E0); }},
      {"one pixel at the row's start", [&] { back.SetPixel(0, 18, 0x07E0); }},
      {"pixels near both ends of a row", [&] { back.SetPixel(2, 19, 1); back.SetPixel(797, 19, 2); }},
      {"first and last rows", [&] { FillRow(back, 0, 0x001F); FillRow(back, 599, 0xFFFF); }},
      {"rows a few apart and far apart", [&] { FillRow(back, 100, 1); FillRow(back, 103, 2); FillRow(back, 140, 3); }},
      {"everything", [&] { back.Fill(0x1234); }},
      {"everything to black", [&] { back.Fill(0); }},
      {"a narrower surface: the rest turns black", [&] { back = Pattern(300, 200); }},
      {"the full size again", [&] { back = Pattern(Display::kWidth, Display::kHeight); }},
      {"an odd width: the black tail narrows", [&] { back = Pattern(797, 600); }},
      {"a pixel in the last columns of an odd width", [&] { back.SetPixel(796, 40, 0xFFFF); }},
      {"the full size once more", [&] { back = Pattern(Display::kWidth, Display::kHeight); }},
      {"exposed after the window was covered",
       [&] {
         FillRow(back, 5, 0x4321);
         Spoil(window);
         SendWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
       }},
      {"restored", [&] { Spoil(window); SendWindowEvent(window, SDL_WINDOWEVENT_RESTORED); }},
      {"resized and back: a new window surface",
       [&] {
         SDL_SetWindowSize(window, 640, 480);
         display->Present(back);
         SDL_SetWindowSize(window, Display::kWidth, Display::kHeight);
       }},
      {"full screen and back",
       [&] {
         display->SetFullScreen(true);
         display->Present(back);
         display->SetFullScreen(false);
       }},
  };
  for (const auto& step : steps) {
    step.before();
    display->Present(back);
    EXPECT_EQ(WrongRows(*display, back, step.name), 0) << step.name;
  }
}

// On a 32-bit window surface every RGB565 value arrives with each channel
// widened by repeating its top bits, so white stays white; also through a
// changed span that starts and ends off the eight-pixel steps.
TEST(DisplayTest, EveryColourIsWidenedExactlyOnAThirtyTwoBitWindow) {
  std::unique_ptr<Display> display;
  SDL_Window* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenSurfaceDisplay(display, window));
  SDL_Surface* target = SDL_GetWindowSurface(window);
  ASSERT_NE(target, nullptr);
  if (target->format->BytesPerPixel != 4) GTEST_SKIP() << "the window surface is not 32-bit here";
  const auto widened = [](uint16_t p) {
    const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
  };
  Surface back(Display::kWidth, Display::kHeight);
  for (int y = 0; y < Display::kHeight; ++y)
    for (int x = 0; x < Display::kWidth; ++x) back.SetPixel(x, y, static_cast<uint16_t>(y * Display::kWidth + x));
  const auto check = [&](const char* name) {
    display->Present(back);
    ASSERT_EQ(SDL_LockSurface(target), 0);
    int wrong = 0;
    for (int y = 0; y < Display::kHeight && wrong < 3; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(target->pixels) + y * target->pitch);
      for (int x = 0; x < Display::kWidth; ++x) {
        const uint32_t got = row[x] & 0xFFFFFF, want = widened(back.Pixel(x, y));
        if (got != want && wrong++ < 3) ADD_FAILURE() << name << " at " << x << "," << y << ": " << got << " != " << want;
      }
    }
    SDL_UnlockSurface(target);
  };
  check("every value");
  for (int x = 3; x < 14; ++x) back.SetPixel(x, 7, static_cast<uint16_t>(0xFFFF - x));
  check("a span off the steps");
}

// What makes the present cheap: rows that did not change are not written
// again (the spoiled rows stay spoiled), and an event of another window
// does not ask for a full present.
TEST(DisplayTest, UnchangedRowsAreNotWrittenAgain) {
  std::unique_ptr<Display> display;
  SDL_Window* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenSurfaceDisplay(display, window));
  Surface back = Pattern(Display::kWidth, Display::kHeight);
  display->Present(back);
  Spoil(window);
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  other.window.windowID = SDL_GetWindowID(window) + 1;
  other.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&other);
  SDL_FlushEvent(SDL_WINDOWEVENT);
  FillRow(back, 300, 0xF800);
  back.FillRect(Rect{100, 310, 200, 311}, 0x07E0);
  display->Present(back);
  Surface shown(1, 1);
  ASSERT_TRUE(display->Capture(shown));
  for (const int y : {0, 299, 301, 599}) EXPECT_NE(shown.Pixel(10, y), back.Pixel(10, y)) << y;
  for (int x = 0; x < Display::kWidth; ++x) ASSERT_EQ(shown.Pixel(x, 300), 0xF800) << x;
  // Within a row only around the columns that changed: groups of sixteen
  // at most.
  for (const int x : {100 - 16 - 1, 200 + 16}) EXPECT_NE(shown.Pixel(x, 310), back.Pixel(x, 310)) << x;
  for (int x = 100; x < 200; ++x) ASSERT_EQ(shown.Pixel(x, 310), 0x07E0) << x;
}

TEST(DisplayTest, FailureToStartIsReportedNotFatal) {
  std::optional<std::string> old;
  if (const char* v = std::getenv("SDL_VIDEODRIVER")) old = v;
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto display = Display::Open(false, "x", &error);
  EXPECT_FALSE(display);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(Display::Open(false, "x", nullptr));  // no error text wanted
  if (old) setenv("SDL_VIDEODRIVER", old->c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

// With no display SDL falls back to a driver that shows nothing; the window
// is refused with a reason instead of running unseen. Asked for by name, the
// same driver serves (as the dummy one does for every test).
TEST(DisplayTest, NoDisplayIsReportedUnlessAnInvisibleDriverIsAskedFor) {
  const ScopedEnv noX("DISPLAY", nullptr);
  const ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
  {
    const ScopedEnv any("SDL_VIDEODRIVER", nullptr);
    std::string error;
    EXPECT_FALSE(Display::Open(false, "x", &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
  }
  const ScopedEnv dummy("SDL_VIDEODRIVER", "dummy");
  std::string error;
  EXPECT_TRUE(Display::Open(false, "x", &error)) << error;
}
