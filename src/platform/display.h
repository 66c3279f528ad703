// The game window: an 800x600 client area, windowed or full screen, that shows
// the RGB565 back surface. Built on SDL2; runs under SDL's dummy video driver.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Surface;

class Display {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  // How frames reach the screen. Automatic takes an accelerated renderer
  // when the machine has one, else the window's own surface: a renderer
  // that draws in software (Mesa's llvmpipe under Xvfb or a remote display)
  // spends a core's share on threads of its own every frame, where the
  // window surface is one copy into the window system's image.
  enum class Path { Automatic, Renderer, WindowSurface };

  // Opens the window; nothing (and the reason in *error) when SDL cannot.
  // The title is UTF-8.
  static std::unique_ptr<Display> Open(bool fullScreen, std::string_view titleUtf8,
                                       std::string* error, Path path = Path::Automatic);
  virtual ~Display() = default;

  virtual void SetTitle(std::string_view titleUtf8) = 0;
  virtual bool FullScreen() const = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // Shows the surface (its top-left 800x600) in the client area.
  virtual void Present(const Surface& back) = 0;
  // The SDL window id, to match window events to this display.
  virtual unsigned WindowId() const = 0;
  // Reads back the last presented picture as the renderer draws it, into
  // out (made 800x600). False when the drawing is scaled (full screen on a
  // screen of another size) or the renderer cannot read back. For tests and
  // screen shots.
  virtual bool Capture(Surface& out) = 0;
  // Which way frames are presented and why, for the run log (UTF-8).
  virtual std::string PathDescription() const = 0;
};
