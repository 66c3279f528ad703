#include "platform/display.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
