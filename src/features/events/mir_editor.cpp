/*
 * Keeps Value in step with Text by parsing it again after each handled key and each accepted
 * digit. A press reports the field's Tag to an open SupplyWindow before the base editor acts on
 * it.
 */
#include "features/events/mir_editor.h"

#include <climits>

#include "features/ships/ship_windows.h"

void TMir_Editor::UpdateValue() {
  int64_t v = 0;
  bool any = false;
  for (char c : Text) {
    if (c == ' ') continue;
    // Parsing stops at the first other character but keeps the digits read so far: "12a5" gives
    // 12.
    if (c < '0' || c > '9') break;
    any = true;
    // Beyond the 32-bit range the value stays at its largest.
    v = v * 10 + (c - '0');
    if (v > INT32_MAX) v = INT32_MAX;
  }
  Value = any ? static_cast<int32_t>(v) : 0;
}

void TMir_Editor::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (SupplyWindow != nullptr) SupplyWindow->EditorPressed(Tag);
  Tgk_Editor::MouseDown(shift, x, y);
}

void TMir_Editor::KeyDown(uint16_t& key, uint8_t shift) {
  Tgk_Editor::KeyDown(key, shift);
  UpdateValue();
}

void TMir_Editor::CharInput(uint8_t ch) {
  if (ch < '0' || ch > '9') return;
  Tgk_Editor::CharInput(ch);
  UpdateValue();
}
