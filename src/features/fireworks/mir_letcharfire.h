// A text firework: a short text written over the map in sparks. Up to ten
// live at once in the slots 1..10 of TextFireworkTable; every starter takes
// the first empty slot and starts nothing when none is empty.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TMir_LetCharFire {
 public:
  // The slot of TextFireworkTable that holds it.
  uint8_t Slot = 0;
  // Where the text stands (style 1 or 2 and the given map point) and what
  // it says (colour 1..6, style, text).
  int32_t Style = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Colour = 0;
  int32_t TextStyle = 0;
  std::string Text;

  void Prepare(int32_t style, int32_t x, int32_t y) {
    Style = style;
    X = x;
    Y = y;
  }
  void SetText(int32_t colour, int32_t style, const std::string& text) {
    Colour = colour;
    TextStyle = style;
    Text = text;
  }
};

struct TextFireworkSlots {
  static constexpr int32_t SlotCount = 10;
  // Set by a starter; cleared once every slot is empty again.
  uint8_t Active = 0;
  // Slots 1..10 (index 0 unused): the byte length of the text and the
  // firework, empty when null.
  std::array<int32_t, SlotCount + 1> TextLength{};
  std::array<std::unique_ptr<TMir_LetCharFire>, SlotCount + 1> Firework;
  // The first empty slot 1..10, 0 when every slot holds a firework.
  int32_t FirstFree() const {
    for (int32_t i = 1; i <= SlotCount; ++i)
      if (!Firework[static_cast<size_t>(i)]) return i;
    return 0;
  }
};

extern TextFireworkSlots TextFireworkTable;
