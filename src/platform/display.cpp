#include "platform/display.h"

#include <SDL.h>

#include <cstring>

#include "platform/surface.h"

namespace {

class SdlDisplay : public Display {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, bool fullScreen)
      : window_(window), renderer_(renderer), texture_(texture), fullScreen_(fullScreen) {}

  ~SdlDisplay() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void SetTitle(std::string_view titleUtf8) override {
    const std::string title(titleUtf8);
    SDL_SetWindowTitle(window_, title.c_str());
  }

  bool FullScreen() const override { return fullScreen_; }

  void SetFullScreen(bool fullScreen) override {
    if (fullScreen == fullScreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullScreen_ = fullScreen;
    if (!fullScreen) SDL_SetWindowSize(window_, kWidth, kHeight);
  }

  void Present(const Surface& back) override {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      const int width = back.Width() < kWidth ? back.Width() : kWidth;
      const int height = back.Height() < kHeight ? back.Height() : kHeight;
      auto* base = static_cast<unsigned char*>(pixels);
      for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(base + static_cast<size_t>(y) * pitch);
        int done = 0;
        if (y < height) {
          std::memcpy(row, back.Row(y), static_cast<size_t>(width) * sizeof(uint16_t));
          done = width;
        }
        std::memset(row + done, 0, static_cast<size_t>(kWidth - done) * sizeof(uint16_t));
      }
      SDL_UnlockTexture(texture_);
    }
    Draw();
    SDL_RenderPresent(renderer_);
  }

  unsigned WindowId() const override { return SDL_GetWindowID(window_); }

  bool Capture(Surface& out) override {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != kWidth || h != kHeight) return false;
    // The picture is drawn again so that the read does not depend on what the
    // renderer keeps after a present.
    Draw();
    out = Surface(kWidth, kHeight);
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

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  bool fullScreen_;
};

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

std::unique_ptr<Display> Display::Open(bool fullScreen, std::string_view titleUtf8,
                                       std::string* error) {
  auto fail = [&](std::string text) -> std::unique_ptr<Display> {
    if (error) *error = std::move(text);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SdlError("video"));

  const std::string title(titleUtf8);
  const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, flags);
  if (!window) {
    std::string text = SdlError("window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::move(text));
  }
  // A hardware renderer when there is one; the software one always works,
  // also under the dummy video driver.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = nullptr;
  if (renderer) {
    // Full screen scales the 800x600 picture to the screen, keeping its shape.
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                kWidth, kHeight);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  if (!texture) {
    std::string text = SdlError(renderer ? "texture" : "renderer");
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::move(text));
  }
  return std::make_unique<SdlDisplay>(window, renderer, texture, fullScreen);
}
