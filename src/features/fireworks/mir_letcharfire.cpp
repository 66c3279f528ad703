/*
 * Spells a text in sparks that fly in, take turns line by line and then vanish in random order.
 * Prepare fixes the style, the origin and a first line count, and SetText, which needs them, turns
 * the glyphs into dots and creates one spark per lit dot. Tick then drives everything by FrameNow:
 * it launches and moves the first line, switches lines when a spark's frame strip ends, and
 * finally removes sparks until Finished is set. The spark list keeps its order throughout, as the
 * line ranges and random orders are indexes into it.
 */
#include "features/fireworks/mir_letcharfire.h"

#include <algorithm>
#include <cmath>

#include "chars/gk_man.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "text/code_tables.h"
#include "text/glyph_files.h"
#include "text/gk_tpu_chin.h"

TextFireworkSlots TextFireworkTable;

namespace {

// A random order of 0..n-1.
std::vector<int32_t> TextSparkOrder(int32_t n) {
  std::vector<int32_t> order(static_cast<size_t>(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  // Swaps each place, from the last down, with a random one at or before it, so every index
  // appears exactly once.
  for (int32_t i = n - 1; i > 0; --i)
    std::swap(order[static_cast<size_t>(i)], order[RandomBelow(static_cast<uint32_t>(i + 1))]);
  return order;
}

}  // namespace

// ---- one spark ---------------------------------------------------------------------

TMir_CharFire::TMir_CharFire(int32_t colour, int32_t variant) {
  const int32_t c = std::clamp(colour, 1, 6);
  Variant = static_cast<uint8_t>(std::clamp(variant, 1, 4));
  // Variants 1 and 3 use rows 1 to 6 of the strip picture, variants 2 and 4 rows 7 to 12: colour 2
  // is row 2 or row 8.
  ColourRow = static_cast<uint8_t>(Variant == 1 || Variant == 3 ? c : 6 + c);
}

// Places the spark by the time since launch rather than by steps, so uneven ticks do not change
// its speed. State 2 is flying and 1 is arrived.
void TMir_CharFire::Move() {
  if (State != 2) return;
  const int64_t dx = int64_t{TargetX} - StartX;
  const int64_t dy = int64_t{TargetY} - StartY;
  // Already on its target; going on would divide by a distance of 0.
  if (dx == 0 && dy == 0) {
    State = 1;
    return;
  }
  const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  const double e = static_cast<double>(FrameNow - LaunchMark);
  // The share of the way covered. The spark flies Speed / 2 pixels a second: at speed 120, 1000 ms
  // give 60 pixels.
  const double k = Speed * e / (d * 2000.0);
  auto x = static_cast<int64_t>(std::trunc(StartX + static_cast<double>(dx) * k));
  auto y = static_cast<int64_t>(std::trunc(StartY + static_cast<double>(dy) * k));
  if ((x + y) % 2 != 0) ++x;
  // Each axis stops at its target once it reaches or passes it, whichever way it runs. This also
  // undoes the one-pixel shift above, so the arrival test below can succeed.
  if (dx >= 0 ? x >= TargetX : x <= TargetX) x = TargetX;
  if (dy >= 0 ? y >= TargetY : y <= TargetY) y = TargetY;
  X = static_cast<int32_t>(x);
  Y = static_cast<int32_t>(y);
  if (X == TargetX && Y == TargetY) State = 1;
}

bool TMir_CharFire::Draw(Surface* back, int32_t originX, int32_t originY, int32_t smallPic, int32_t largePic) {
  const int32_t s = CellSize();
  SourceCell = Rect{Frame * s, (ColourRow - 1) * s, (Frame + 1) * s, ColourRow * s};
  if (back != nullptr && MenuPicCache != nullptr)
    MenuPicCache->DrawPicRect(Variant <= 2 ? smallPic : largePic, *back, X - originX, Y - originY, SourceCell, true);
  // A frame stays for more than 300 ms. True is returned only on the call where the strip wraps
  // back to frame 0, and Tick uses that as its signal to switch lines.
  if (FrameNow - FrameMark <= 300) return false;
  FrameMark = FrameNow;
  if (++Frame < FrameCount) return false;
  Frame = 0;
  return true;
}

// ---- the text firework ---------------------------------------------------------------

void TMir_LetCharFire::Prepare(int32_t style, int32_t x, int32_t y) {
  Style = static_cast<uint8_t>(style == 2 ? 2 : 1);
  const int32_t length =
      Slot >= 1 && Slot <= TextFireworkSlots::SlotCount ? TextFireworkTable.TextLength[Slot] : 0;
  // Rounds up, so one byte more than BytesPerLine needs a second line. An empty text or a slot out
  // of range still gives 1, and SetText may raise the count later.
  LineCount = static_cast<uint8_t>(std::clamp((length + BytesPerLine - 1) / BytesPerLine, 1, MaxLines));
  if (Style == 1) {
    OriginX = x - 185;
    OriginY = y - 260;
  } else {
    // The shift is left out when it would bring the origin below 1: x = 300 becomes 50, but x =
    // 200 stays 200.
    OriginX = x - 250 < 1 ? x : x - 250;
    OriginY = y - 300 < 1 ? y : y - 300;
  }
}

// Fills box with one byte per dot and returns whether the character takes two bytes of the text.
// The glyphs are indexed by Big5 code, so a GB pair is converted first. A pair without a glyph, or
// a last lone byte, is read as a single-byte character.
bool TMir_LetCharFire::GlyphBox(const std::string& text, size_t p, std::vector<uint8_t>& box,
                                int32_t& columns) const {
  uint16_t index = glyphs::kNoGlyphIndex;
  if (p + 1 < text.size()) {
    const std::string big5 = GbToBig5(std::string_view(text).substr(p, 2), true);
    if (big5.size() >= 2)
      index = Tgk_Chinese::GlyphIndex(static_cast<uint8_t>(big5[0]), static_cast<uint8_t>(big5[1]));
  }
  const bool wide = index <= glyphs::kHighestGlyph;
  const bool big = Style == 2;
  int kind, width, height, bytes;
  int32_t start;
  if (wide) {
    kind = big ? 3 : 1;
    width = big ? 24 : 16;
    height = big ? 24 : 15;
    bytes = big ? glyphs::kLargeDoubleBytes : glyphs::kSmallDoubleBytes;
    const int32_t base = index < glyphs::kSet2Base ? (big ? glyphs::kLargeSet1Offset : glyphs::kSmallSet1Offset)
                                                   : (big ? glyphs::kLargeSet2Offset : glyphs::kSmallSet2Offset);
    const int32_t n = index < glyphs::kSet2Base ? index : index - glyphs::kSet2Base;
    start = base + n * bytes;
  } else {
    kind = big ? 4 : 2;
    width = big ? 16 : 8;
    height = big ? 24 : 15;
    bytes = big ? glyphs::kLargeHalfBytes : glyphs::kSmallHalfBytes;
    start = static_cast<uint8_t>(text[p]) * bytes;
  }
  // 72 bytes hold the largest glyph, 24 rows of 3 bytes. Without a font the bits stay 0 and the
  // character has no lit dots.
  uint8_t bits[72] = {};
  // The position handed over is that of the glyph's last byte, hence bytes - 1.
  if (GameFont != nullptr) GameFont->CopyGlyphBits(bits, kind, start + bytes - 1);
  columns = wide ? WideColumns() : NarrowColumns();
  const int32_t rows = Rows();
  box.assign(static_cast<size_t>(rows * columns), 0);
  const int32_t perRow = (width + 7) / 8;
  // Stops at the smaller of glyph and box, so spare columns or rows of the box stay dark. The
  // highest bit of a byte is its leftmost dot.
  for (int32_t r = 0; r < height && r < rows; ++r)
    for (int32_t c = 0; c < width && c < columns; ++c)
      if (bits[r * perRow + c / 8] & (0x80 >> (c % 8))) box[static_cast<size_t>(r * columns + c)] = 1;
  return wide;
}

void TMir_LetCharFire::SetText(int32_t colour, int32_t style, const std::string& text) {
  Style = static_cast<uint8_t>(style == 2 ? 2 : 1);
  Colour = static_cast<uint8_t>(Style == 2 ? 5 : std::clamp(colour, 1, 6));
  Text = text.substr(0, std::min(text.size(), MaxTextBytes));
  StartTime = StepMark = FrameNow;
  const int32_t rows = Rows();
  // Each character goes to the first line its last byte falls in; the
  // characters are placed side by side in the dot rows.
  struct Placed {
    int32_t line, columns;
    std::vector<uint8_t> box;
  };
  std::vector<Placed> placed;
  int32_t line = 1;
  int32_t total = 0;
  for (size_t p = 0; p < Text.size();) {
    Placed c;
    const bool wide = GlyphBox(Text, p, c.box, c.columns);
    // A two-byte character that would straddle the end of a line moves to the next line as a
    // whole.
    const size_t end = p + (wide ? 2 : 1);
    while (end > static_cast<size_t>(BytesPerLine * line)) ++line;
    // Characters beyond the last line are dropped. Here line is already MaxLines + 1, which is why
    // the count below is limited again.
    if (line > MaxLines) break;
    c.line = line;
    total += c.columns;
    placed.push_back(std::move(c));
    p = end;
  }
  if (line > LineCount) LineCount = static_cast<uint8_t>(std::min(line, MaxLines));
  LineWidths.assign(LineCount, 0);
  // All lines lie side by side in one strip of dots; below, first is the column where the current
  // line begins.
  DotRows.assign(static_cast<size_t>(rows), std::vector<uint8_t>(static_cast<size_t>(total), 0));
  int32_t column = 0;
  for (const Placed& c : placed) {
    LineWidths[static_cast<size_t>(c.line - 1)] = static_cast<int16_t>(LineWidths[static_cast<size_t>(c.line - 1)] + c.columns);
    for (int32_t r = 0; r < rows; ++r)
      std::copy_n(c.box.begin() + r * c.columns, c.columns, DotRows[static_cast<size_t>(r)].begin() + column);
    column += c.columns;
  }
  // The sparks, line by line, row by row, column by column.
  Sparks.clear();
  SparkLine.clear();
  LineEnds.assign(LineCount, -1);
  lineStarts_.assign(LineCount, 0);
  const bool big = Style == 2;
  const int32_t startX = OriginX + (big ? 210 : 170);
  const int32_t startY = OriginY - 20;
  int32_t first = 0;
  for (int32_t l = 0; l < LineCount; ++l) {
    lineStarts_[static_cast<size_t>(l)] = static_cast<int32_t>(Sparks.size());
    const int32_t width = LineWidths[static_cast<size_t>(l)];
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < width; ++c) {
        if (!DotRows[static_cast<size_t>(r)][static_cast<size_t>(first + c)]) continue;
        auto s = std::make_unique<TMir_CharFire>(Colour, 1 + static_cast<int32_t>(RandomBelow(4)));
        s->TargetX = OriginX + DotSpacing * c;
        s->TargetY = OriginY + DotSpacing * r;
        s->Row = static_cast<uint16_t>(r);
        s->Column = static_cast<uint16_t>(c);
        s->FrameMark = FrameNow;
        // Only the first line flies in, from one common start point. Later lines are placed on
        // their targets at once and simply appear when ShowLine picks them.
        if (l == 0) {
          s->X = s->StartX = startX;
          s->Y = s->StartY = startY;
          s->Visible = 1;
          s->Speed = big ? 250 : 120;
        } else {
          s->X = s->StartX = s->TargetX;
          s->Y = s->StartY = s->TargetY;
        }
        Sparks.push_back(std::move(s));
        SparkLine.push_back(static_cast<uint8_t>(l));
      }
    // A line without lit dots keeps the end -1, so loops up to its end do nothing.
    if (static_cast<int32_t>(Sparks.size()) > lineStarts_[static_cast<size_t>(l)])
      LineEnds[static_cast<size_t>(l)] = static_cast<int32_t>(Sparks.size()) - 1;
    first += width;
  }
  RemovalOrder = TextSparkOrder(static_cast<int32_t>(Sparks.size()));
  LaunchOrder = TextSparkOrder(LineEnds[0] + 1);
  // Nothing would ever fly in or switch: the firework ends and frees its
  // slot rather than holding it.
  if (LaunchOrder.empty()) Finished = 1;
}

// The null test matters because lines can still switch while sparks are being removed.
void TMir_LetCharFire::ShowLine(int32_t line) {
  for (size_t i = 0; i < Sparks.size(); ++i)
    if (Sparks[i]) Sparks[i]->Visible = SparkLine[i] == line ? 1 : 0;
}

void TMir_LetCharFire::Tick(int32_t originX, int32_t originY) {
  if (Finished) return;
  const uint32_t now = FrameNow;
  if (now - StartTime < StartDelayMs) return;
  if (MenuPicCache != nullptr && smallPic_ < 0) {
    smallPic_ = MenuPicCache->IndexOfPic("cfr001");
    largePic_ = MenuPicCache->IndexOfPic("cfr002");
  }
  Surface* back = Tgk_Man::OverlaySurface;
  if (!AllArrived) {
    if (!Launched && now - StepMark > 60) {
      // Launches up to 30 sparks a step, with more than 60 ms between steps: 100 sparks take four
      // steps of 30, 30, 30 and 10.
      for (int32_t n = 0; n < 30 && StepCounter < static_cast<int32_t>(LaunchOrder.size()); ++n, ++StepCounter) {
        TMir_CharFire* s = Sparks[static_cast<size_t>(LaunchOrder[static_cast<size_t>(StepCounter)])].get();
        s->State = 2;
        s->LaunchMark = now;
      }
      if (StepCounter >= static_cast<int32_t>(LaunchOrder.size())) {
        Launched = 1;
        // The counter starts again from 0 because the removal at the end uses it too.
        StepCounter = 0;
      }
      StepMark = now;
    }
    bool resting = true;
    for (int32_t i = 0; i <= LineEnds[0]; ++i) {
      TMir_CharFire* s = Sparks[static_cast<size_t>(i)].get();
      if (s == nullptr || !s->Visible) continue;
      s->Move();
      s->Draw(back, originX, originY, smallPic_, largePic_);
      if (s->State != 1) resting = false;
    }
    // Resting alone is not enough; the launch must also be over. Switching lines starts with the
    // next tick.
    if (resting && Launched) AllArrived = 1;
    return;
  }
  for (int32_t l = 0; l < LineCount; ++l) {
    const int32_t end = LineEnds[static_cast<size_t>(l)];
    for (int32_t i = lineStarts_[static_cast<size_t>(l)]; i <= end; ++i) {
      TMir_CharFire* s = Sparks[static_cast<size_t>(i)].get();
      if (s == nullptr || !s->Visible) continue;
      // The last spark of a line speaks for the whole line: when its strip ends, a switch is
      // requested.
      if (s->Draw(back, originX, originY, smallPic_, largePic_) && i == end) SwitchRequest ^= 1;
    }
  }
  // A shown line without lit dots has no spark to ask for the next switch:
  // it moves on at once, so the firework never stands still on it.
  if (ShownLine >= 0 && LineEnds[static_cast<size_t>(ShownLine)] < 0) SwitchRequest = 1;
  if (SwitchRequest) {
    SwitchRequest = 0;
    ShownLine = (ShownLine + 1) % LineCount;
    ShowLine(ShownLine);
    ++SwitchCount;
  }
  // Removal starts after enough switches and runs in timed steps. Sparks are reset in place, not
  // erased, so the indexes in RemovalOrder and LineEnds stay valid.
  if (SwitchCount >= SwitchesBeforeRemoval() && now - StepMark >= 61) {
    const int32_t total = static_cast<int32_t>(RemovalOrder.size());
    for (int32_t n = 0; n < RemovedPerStep() && StepCounter < total; ++n, ++StepCounter)
      Sparks[static_cast<size_t>(RemovalOrder[static_cast<size_t>(StepCounter)])].reset();
    if (StepCounter >= total) Finished = 1;
    StepMark = now;
  }
}
