// A text firework: a short text written over the map in sparks. The text
// is laid out from the bitmap font's glyphs, every lit dot becomes a spark,
// the sparks of the first line fly in from one point to their places, then
// the lines are shown one after another until the sparks go in a random
// order. Up to ten live at once in the slots 1..10 of TextFireworkTable;
// every starter takes the first empty slot, stores the text's byte length
// there, and starts nothing (not even the shells) when none is empty.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

// One spark of a text firework.
class TMir_CharFire {
 public:
  // Variant 1..4 (1, 2 small cells of "cfr001"; 3, 4 large ones of
  // "cfr002"), colour 1..6: the colour row is the colour for variants 1 and
  // 3, six more for 2 and 4.
  TMir_CharFire(int32_t colour, int32_t variant);

  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  uint32_t LaunchMark = 0;
  // 1 resting, 2 flying.
  uint8_t State = 1;
  uint32_t FrameMark = 0;
  uint8_t Frame = 0;
  // Flight speed: Speed / 2 pixels a second.
  int32_t Speed = 120;
  uint8_t FrameCount = 4;
  Rect SourceCell{};
  uint8_t ColourRow = 1;
  uint8_t Variant = 1;
  uint16_t Row = 0, Column = 0;
  uint8_t Visible = 0;

  // The flight towards the target, in state 2 only.
  void Move();
  // Steps the frame every 300 ms and draws the spark (when a surface is
  // given) with its picture (cfr001 and cfr002 ids, looked up by the
  // firework). True when the frame went round to 0 this time.
  bool Draw(Surface* back, int32_t originX, int32_t originY, int32_t smallPic, int32_t largePic);
  int32_t CellSize() const { return Variant <= 2 ? 7 : 9; }
};

class TMir_LetCharFire {
 public:
  static constexpr size_t MaxTextBytes = 96;
  static constexpr int32_t MaxLines = 12;
  static constexpr int32_t BytesPerLine = 8;
  static constexpr int32_t DotSpacing = 5;
  // The shells rise and burst this long before the sparks fly.
  static constexpr uint32_t StartDelayMs = 2000;

  // The slot of TextFireworkTable that holds it.
  uint8_t Slot = 0;
  // Style 1 (16-pixel glyphs) or 2 (24-pixel glyphs).
  uint8_t Style = 1;
  // Colour 1..6 (style 2 is always 5).
  uint8_t Colour = 1;
  uint8_t LineCount = 0;
  // The map point of the text's top-left dot.
  int32_t OriginX = 0, OriginY = 0;
  // The text as laid out (at most 96 bytes).
  std::string Text;
  // Per line: its width in dot columns and the index of its last spark (-1
  // for a line without lit dots).
  std::vector<int16_t> LineWidths;
  std::vector<int32_t> LineEnds;
  // Per style row: the whole text side by side, 1 for a lit dot.
  std::vector<std::vector<uint8_t>> DotRows;
  // Null once removed.
  std::vector<std::unique_ptr<TMir_CharFire>> Sparks;
  // The line of each spark.
  std::vector<uint8_t> SparkLine;
  int32_t SwitchCount = 0;
  uint8_t SwitchRequest = 0;
  std::vector<int32_t> RemovalOrder;
  std::vector<int32_t> LaunchOrder;
  int32_t StepCounter = 0;
  int32_t ShownLine = -1;
  uint8_t AllArrived = 0, Finished = 0, Launched = 0;
  uint32_t StepMark = 0;
  uint32_t StartTime = 0;

  // Line count from the slot's text length (one line per 8 bytes, at most
  // 12) and the text's origin by style.
  void Prepare(int32_t style, int32_t x, int32_t y);
  // Lays the text out and makes the sparks; start time now. A text longer
  // than 96 bytes is cut; a firework whose first line has no lit dot is
  // finished at once.
  void SetText(int32_t colour, int32_t style, const std::string& text);
  // One frame: waits 2 s, flies the first line in, shows the lines in turn,
  // then removes the sparks and finishes.
  void Tick(int32_t originX, int32_t originY);

  // The style's numbers.
  int32_t Rows() const { return Style == 2 ? 24 : 17; }
  int32_t WideColumns() const { return Style == 2 ? 24 : 18; }
  int32_t NarrowColumns() const { return Style == 2 ? 16 : 10; }
  int32_t SwitchesBeforeRemoval() const { return Style == 2 ? 4 * LineCount : 10; }
  int32_t RemovedPerStep() const { return Style == 2 ? 50 : 30; }

 private:
  // The glyph of the character at byte p into a box of dots: false for a
  // half-width character (one byte).
  bool GlyphBox(const std::string& text, size_t p, std::vector<uint8_t>& box, int32_t& columns) const;
  void ShowLine(int32_t line);
  // The index of each line's first spark.
  std::vector<int32_t> lineStarts_;
  int32_t smallPic_ = -1, largePic_ = -1;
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
  // Ends every text firework (the game stage ends: nothing of one session
  // may keep drawing over the next).
  void Clear() {
    for (auto& f : Firework) f.reset();
    TextLength.fill(0);
    Active = 0;
  }
};

extern TextFireworkSlots TextFireworkTable;
