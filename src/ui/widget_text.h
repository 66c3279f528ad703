// Text drawing and measuring for widgets: through GameFont by font size
// (0 the 16-pixel drawer, 1 the 20-pixel, 2 the 24-pixel). Without GameFont
// nothing is drawn and widths are counted in cells. A test can watch every
// widget text draw through WidgetTextObserver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Surface;

struct WidgetTextDraw {
  int32_t Size = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Style = 0;
  int32_t TextColor = 0;
  int32_t BackColor = 0;
  int32_t Width = 0;
  int32_t LineHeight = 0;
  std::string Text;
  bool Transparent = false;
};

extern std::function<void(const WidgetTextDraw&)> WidgetTextObserver;

void DrawWidgetText(Surface& target, const WidgetTextDraw& d);
// The width of one line of text in a font size and style.
int32_t MeasureWidgetText(std::string_view text, int32_t size, uint8_t style);
