#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/present_rows.h"
#include "platform/surface.h"

namespace {

constexpr int kW = Display::kWidth;
static_assert(kW == kPresentRowPixels);
constexpr int kH = Display::kHeight;

// Columns [first, last) of row y of the frame a surface shows: its top-left
// 800x600, black where it does not reach.
void CopyRow(const Surface& back, int y, uint16_t* row, int first = 0, int last = kW) {
  const int width = y < back.Height() ? std::clamp(back.Width(), 0, kW) : 0;
  const int copied = std::clamp(width, first, last);
  if (copied > first) std::memcpy(row + first, back.Row(y) + first, static_cast<size_t>(copied - first) * sizeof(uint16_t));
  if (last > copied) std::memset(row + copied, 0, static_cast<size_t>(last - copied) * sizeof(uint16_t));
}

uint64_t FourPixels(const uint16_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Where row (800 pixels) differs from row y of the frame back shows.
PresentSpan ChangedSpan(const Surface& back, int y, const uint16_t* row) {
  const int width = y < back.Height() ? std::clamp(back.Width(), 0, kW) : 0;
  const uint16_t* src = width > 0 ? back.Row(y) : nullptr;
  const bool tailBlack = std::all_of(row + width, row + kW, [](uint16_t p) { return p == 0; });
  if (tailBlack && (width == 0 || std::memcmp(row, src, static_cast<size_t>(width) * sizeof(uint16_t)) == 0)) return {};
  // The row differs somewhere: narrowed from both ends, 32 pixels a step,
  // then four, then one.
  const auto differs = [&](int x) { return row[x] != (x < width ? src[x] : 0); };
  const auto same = [&](int x, int n) {
    return std::memcmp(row + x, src + x, static_cast<size_t>(n) * sizeof(uint16_t)) == 0;
  };
  int first = 0;
  while (first + 32 <= width && same(first, 32)) first += 32;
  while (first + 4 <= width && FourPixels(row + first) == FourPixels(src + first)) first += 4;
  while (!differs(first)) ++first;
  int last = kW;
  while (last > width && row[last - 1] == 0) --last;
  if (last == width) {
    while (last - 32 >= first && same(last - 32, 32)) last -= 32;
    while (last - 4 >= first && FourPixels(row + last - 4) == FourPixels(src + last - 4)) last -= 4;
  }
  while (!differs(last - 1)) --last;
  return {first, last};
}

// Copies the frame into rows of pitch bytes.
void CopyFrame(const Surface& back, void* pixels, int pitch) {
  auto* base = static_cast<unsigned char*>(pixels);
  for (int y = 0; y < kH; ++y) CopyRow(back, y, reinterpret_cast<uint16_t*>(base + static_cast<size_t>(y) * pitch));
}

// The 32-bit window formats a frame is converted to here, each colour
// channel widened with its top bits repeated (so white stays white); other
// formats go through SDL's converter (ConvertRowTo32).
bool ConvertsTo32(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// What both presenting paths share: the window, its title and its mode.
class SdlWindowDisplay : public Display {
 public:
  SdlWindowDisplay(SDL_Window* window, bool fullScreen, std::string path)
      : window_(window), fullScreen_(fullScreen), path_(std::move(path)) {}

  void SetTitle(std::string_view titleUtf8) override {
    const std::string title(titleUtf8);
    SDL_SetWindowTitle(window_, title.c_str());
  }

  bool FullScreen() const override { return fullScreen_; }

  void SetFullScreen(bool fullScreen) override {
    if (fullScreen == fullScreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullScreen_ = fullScreen;
    if (!fullScreen) SDL_SetWindowSize(window_, kW, kH);
  }

  unsigned WindowId() const override { return SDL_GetWindowID(window_); }

  std::string PathDescription() const override { return path_; }

 protected:
  SDL_Window* window_;
  bool fullScreen_;
  std::string path_;
};

// Frames go through an SDL renderer and a streaming texture: the way for a
// machine with a graphics card, and what full screen scales with.
class RendererDisplay : public SdlWindowDisplay {
 public:
  RendererDisplay(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, bool fullScreen,
                  std::string path)
      : SdlWindowDisplay(window, fullScreen, std::move(path)), renderer_(renderer), texture_(texture) {}

  ~RendererDisplay() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Present(const Surface& back) override {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      CopyFrame(back, pixels, pitch);
      SDL_UnlockTexture(texture_);
    }
    Draw();
    SDL_RenderPresent(renderer_);
  }

  bool Capture(Surface& out) override {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != kW || h != kH) return false;
    // The picture is drawn again so that the read does not depend on what the
    // renderer keeps after a present.
    Draw();
    out = Surface(kW, kH);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB565, out.Lock(),
                                         out.PitchBytes()) == 0;
    out.Unlock();
    return ok;
  }

 private:
  void Draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  }

  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
};

// Frames are copied into the window's own surface, which the window system
// shows as an image: no renderer, no threads. A window surface of the back
// surface's size takes only what changed since the last present (in each
// row, the groups of sixteen pixels that changed), copied or converted, and
// only that goes to the window system: a character standing in the village
// changes a part of the picture a frame. Any other surface is
// converted whole (and, in full screen, scaled keeping the picture's shape).
class SurfaceDisplay : public SdlWindowDisplay {
 public:
  SurfaceDisplay(SDL_Window* window, bool fullScreen, std::string path)
      : SdlWindowDisplay(window, fullScreen, std::move(path)), windowId_(SDL_GetWindowID(window)) {
    SDL_AddEventWatch(&SurfaceDisplay::WatchWindow, this);
  }

  ~SurfaceDisplay() override {
    SDL_DelEventWatch(&SurfaceDisplay::WatchWindow, this);
    if (frame_) SDL_FreeSurface(frame_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void SetFullScreen(bool fullScreen) override {
    SdlWindowDisplay::SetFullScreen(fullScreen);
    repaintAll_ = true;
  }

  void Present(const Surface& back) override {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const bool plain = target->format->format == SDL_PIXELFORMAT_RGB565;
    if (target->w == kW && target->h == kH && (plain || ConvertsTo32(target->format->format))) {
      // A surface made anew (SDL makes one after a size change) holds nothing shown.
      if (target != lastTarget_) repaintAll_ = true;
      lastTarget_ = target;
      if (SDL_LockSurface(target) != 0) return;
      PresentChangedRows(back, target, plain);
      SDL_UnlockSurface(target);
      if (!bands_.empty()) SDL_UpdateWindowSurfaceRects(window_, bands_.data(), static_cast<int>(bands_.size()));
      return;
    }
    repaintAll_ = true;
    if (!frame_) frame_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    if (!frame_) return;
    CopyFrame(back, frame_->pixels, frame_->pitch);
    if (target->w == kW && target->h == kH) {
      SDL_BlitSurface(frame_, nullptr, target, nullptr);
    } else {
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      SDL_Rect place = Letterbox(target->w, target->h);
      SDL_BlitScaled(frame_, nullptr, target, &place);
    }
    SDL_UpdateWindowSurface(window_);
  }

  bool Capture(Surface& out) override {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || target->w != kW || target->h != kH) return false;
    out = Surface(kW, kH);
    bool ok = SDL_LockSurface(target) == 0;
    if (ok) {
      ok = SDL_ConvertPixels(kW, kH, target->format->format, target->pixels, target->pitch,
                             SDL_PIXELFORMAT_RGB565, out.Lock(), out.PitchBytes()) == 0;
      out.Unlock();
      SDL_UnlockSurface(target);
    }
    return ok;
  }

 private:
  // The largest 4:3 rectangle centred in w x h.
  static SDL_Rect Letterbox(int w, int h) {
    int pw = w, ph = w * kH / kW;
    if (ph > h) {
      ph = h;
      pw = h * kW / kH;
    }
    return SDL_Rect{(w - pw) / 2, (h - ph) / 2, pw, ph};
  }

  // Brings the locked 800x600 target up to the frame back shows, row by row
  // and within a row only where it changed, and gathers the bands of rows
  // that changed in bands_. A plain (RGB565) target is itself the picture shown; a converted one is compared through
  // shown_, the frame as last presented.
  void PresentChangedRows(const Surface& back, SDL_Surface* target, bool plain) {
    auto* base = static_cast<unsigned char*>(target->pixels);
    if (!plain && shown_.empty()) {
      shown_.assign(static_cast<size_t>(kW) * kH, 0);
      repaintAll_ = true;
    }
    bands_.clear();
    for (int y = 0; y < kH; ++y) {
      void* out = base + static_cast<size_t>(y) * target->pitch;
      uint16_t* row = plain ? static_cast<uint16_t*>(out) : shown_.data() + static_cast<size_t>(y) * kW;
      PresentSpan span;
      // The usual case, a full-width row of a frame that was shown before:
      // compared, copied and converted in one pass.
      if (!repaintAll_ && y < back.Height() && back.Width() >= kW) {
        span = UpdatePresentRow(back.Row(y), row, plain ? nullptr : static_cast<uint32_t*>(out));
      } else {
        span = repaintAll_ ? PresentSpan{0, kW} : ChangedSpan(back, y, row);
        CopyRow(back, y, row, span.first, span.last);
        if (!plain) ConvertRowTo32(row + span.first, static_cast<uint32_t*>(out) + span.first, span.last - span.first);
      }
      if (span.Empty()) continue;
      // Rows a few apart go in one band, as wide as their changes: each band
      // is a request to the window system.
      if (!bands_.empty() && y - (bands_.back().y + bands_.back().h) < kBandGap) {
        SDL_Rect& band = bands_.back();
        const int right = std::max(band.x + band.w, span.last);
        band.x = std::min(band.x, span.first);
        band.w = right - band.x;
        band.h = y + 1 - band.y;
      } else {
        bands_.push_back(SDL_Rect{span.first, y, span.last - span.first, 1});
      }
    }
    repaintAll_ = false;
  }

  // The window events after which the window system may show less than the
  // whole picture, or the window surface is made anew: the next present
  // sends every row. Called by SDL as each event is queued.
  static int SDLCALL WatchWindow(void* self, SDL_Event* e) {
    auto* display = static_cast<SurfaceDisplay*>(self);
    if (e->type != SDL_WINDOWEVENT || e->window.windowID != display->windowId_) return 0;
    switch (e->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        display->repaintAll_ = true;
        break;
      default:
        break;
    }
    return 0;
  }

  static constexpr int kBandGap = 8;

  const Uint32 windowId_;
  SDL_Surface* frame_ = nullptr;
  SDL_Surface* lastTarget_ = nullptr;
  bool repaintAll_ = true;
  std::vector<uint16_t> shown_;
  std::vector<SDL_Rect> bands_;
};

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The renderer's name and, for the OpenGL ones, the GL renderer's; true when
// that is a rasteriser in software, which counts as no accelerated renderer.
bool RendersInSoftware(SDL_Renderer* renderer, std::string& name) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  name = info.name ? info.name : "?";
  if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) return true;
  if (name.rfind("opengl", 0) != 0) return false;
  // The renderer's context is current: its GL renderer string names Mesa's
  // software rasterisers as such.
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* gl = getString ? getString(kGlRenderer) : nullptr;
  if (!gl) return false;
  const std::string glName(reinterpret_cast<const char*>(gl));
  name += " on " + glName;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (glName.find(soft) != std::string::npos) return true;
  return false;
}

// A device node through which a renderer could reach a graphics card: a
// DRM render or card node, or the proprietary NVIDIA driver's.
bool HasGraphicsDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// Why no window system could be reached: the display the environment names
// could not be opened, or it names none.
std::string NoDisplayReason() {
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  std::string named;
  if (x11 != nullptr && *x11 != '\0') named = std::string("DISPLAY=") + x11;
  if (wayland != nullptr && *wayland != '\0')
    named += (named.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
  if (named.empty()) return "DISPLAY is not set";
  return "the display " + named + " could not be opened";
}

}  // namespace

std::unique_ptr<Display> Display::Open(bool fullScreen, std::string_view titleUtf8, std::string* error,
                                       Path path) {
  auto fail = [&](std::string text) -> std::unique_ptr<Display> {
    if (error) *error = std::move(text);
    return nullptr;
  };
  // Without this SDL backs an X11 window's surface (and so its software
  // renderer) with an OpenGL renderer of its own; with it the surface is a
  // shared-memory image of the window system.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(NoDisplayReason() + ": " + SdlError("video"));
  // Without a display SDL falls back to a driver that shows nothing: the
  // program would run unseen. Those drivers serve only when asked for by name.
  const char* current = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (current && (SDL_strcasecmp(current, "offscreen") == 0 || SDL_strcasecmp(current, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, current) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display to show the game window on (" + NoDisplayReason() + "); SDL_VIDEODRIVER=" +
                std::string(current) + " runs without one");
  }

  const std::string title(titleUtf8);
  const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  auto makeWindow = [&]() {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH, flags);
  };
  SDL_Window* window = makeWindow();
  if (!window) {
    std::string text = SdlError("window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::move(text));
  }

  // A renderer that really is accelerated, unless the window surface is asked for.
  std::string why = "no accelerated renderer";
  // Without a graphics device no renderer can be accelerated: trying one
  // would only load a software rasteriser, its threads and its memory.
  if (path == Path::Automatic && !HasGraphicsDevice()) {
    why = "no graphics device";
  } else if (path != Path::WindowSurface) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    std::string name;
    if (renderer && path == Path::Automatic && RendersInSoftware(renderer, name)) {
      why = "the accelerated renderer is " + name + ", which draws in software";
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
      // The renderer made the window an OpenGL one; the surface path wants a
      // plain window.
      SDL_DestroyWindow(window);
      window = makeWindow();
      if (!window) {
        std::string text = SdlError("window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::move(text));
      }
    } else if (!renderer && path == Path::Renderer) {
      // The software renderer always works, also under the dummy video driver.
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      if (renderer) RendersInSoftware(renderer, name);
    }
    if (renderer) {
      // Full screen scales the 800x600 picture to the screen, keeping its shape.
      SDL_RenderSetLogicalSize(renderer, kW, kH);
      SDL_Texture* texture =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kW, kH);
      if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return std::make_unique<RendererDisplay>(window, renderer, texture, fullScreen, "renderer " + name);
      }
      std::string text = SdlError("texture");
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return fail(std::move(text));
    }
    if (path == Path::Renderer) {
      std::string text = SdlError("renderer");
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return fail(std::move(text));
    }
  }
  if (!SDL_GetWindowSurface(window)) {
    std::string text = SdlError("window surface");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::move(text));
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::make_unique<SurfaceDisplay>(
      window, fullScreen, std::string("window surface of the ") + (driver ? driver : "?") + " video driver (" + why + ")");
}
