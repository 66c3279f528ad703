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

  // Opens the window; nothing (and the reason in *error) when SDL cannot.
  // The title is UTF-8.
  static std::unique_ptr<Display> Open(bool fullScreen, std::string_view titleUtf8,
                                       std::string* error);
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
};
