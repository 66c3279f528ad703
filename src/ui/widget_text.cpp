/*
 * Passes widget text to the GameFont drawer or measurer that matches the font size; a size other
 * than 1 or 2 uses the default one.
 */
#include "ui/widget_text.h"

#include "text/gk_tpu_chin.h"

std::function<void(const WidgetTextDraw&)> WidgetTextObserver;

void DrawWidgetText(Surface& target, const WidgetTextDraw& d) {
  // Told before the checks below, so an observer also sees empty texts and draws made without a
  // font.
  if (WidgetTextObserver) WidgetTextObserver(d);
  if (GameFont == nullptr || d.Text.empty()) return;
  switch (d.Size) {
    case 1:
      GameFont->DrawMidText(d.X, d.Y, d.Style, d.TextColor, d.BackColor, d.Width, d.LineHeight, d.Text,
                            target, d.Transparent);
      break;
    case 2:
      GameFont->DrawBigText(d.X, d.Y, d.Style, d.TextColor, d.BackColor, d.Width, d.LineHeight, d.Text,
                            target, d.Transparent);
      break;
    default:
      GameFont->DrawText(d.X, d.Y, d.Style, d.TextColor, d.BackColor, d.Width, d.LineHeight, d.Text,
                         target, d.Transparent);
      break;
  }
}

int32_t MeasureWidgetText(std::string_view text, int32_t size, uint8_t style) {
  if (GameFont != nullptr) {
    if (size == 1) return GameFont->MidTextWidth(text, style);
    if (size == 2) return GameFont->BigTextWidth(text, style);
    return GameFont->TextWidth(text, style);
  }
  // Counts bytes, so a double-byte character takes two cells. Three bytes in size 1 with style 1
  // measure 3 * (10 + 1) = 33.
  const int32_t cell = (size == 1 ? 10 : size == 2 ? 12 : 8) + (style == 1 ? 1 : 0);
  return static_cast<int32_t>(text.size()) * cell;
}
