/*
 * Runs a one-line ticker from a queue of messages, each stored with the blank cells that precede
 * it. Add works out that gap from what is still unscrolled, and Scroll, reached from Render
 * through Paint, moves the head entry, drops it once it has passed and lays the queue out from the
 * left. ScrollPos counts bytes into the head's gap plus text, one byte per cell, so it must return
 * to 0 whenever the head changes.
 */
#include "world/overlays/qel_importantmes.h"

#include <algorithm>

#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform2.h"

Tqel_ImportantMes* ImportantNotice = nullptr;

Tqel_ImportantMes::Tqel_ImportantMes() : Tqel_FloatForm(0) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  VisibleChars = (kWidth - 32) / 8;
  LastStep = FrameNow;
}

uint16_t Tqel_ImportantMes::ColourOf(uint8_t index) {
  switch (index) {
    case 1: return 0xFFE0;
    case 2: return 0x0841;
    case 3:
    case 4: return 0;
    default: return 0xFFFF;
  }
}

// Walks from the start because only the lead byte tells a character's width. One single-byte and
// two double-byte characters (5 bytes) clipped to 4 give 3, as the second pair would end at 5.
std::string Tqel_ImportantMes::Clip(std::string_view text, int32_t n) {
  if (n <= 0) return std::string();
  if (static_cast<size_t>(n) >= text.size()) return std::string(text);
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
    if (i + step > static_cast<size_t>(n)) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

void Tqel_ImportantMes::Add(std::string_view text, uint8_t colourIndex) {
  int32_t total = 0;
  for (const Entry& e : Queue) total += static_cast<int32_t>(e.Text.size()) + e.Gap();
  if (Queue.empty()) {
    ScrollPos = 0;
    LastStep = FrameNow;
  }
  // Cells still to pass before the new text. With 29 visible, an empty queue gives gap 29, 20
  // remaining give 9, and 40 remaining give the minimum 6. The cap of 255 keeps the gap within the
  // tag's high byte.
  const int32_t remaining = total - ScrollPos;
  const int32_t gap = std::clamp(VisibleChars - remaining, kMinGap, 255);
  Queue.push_back(Entry{std::string(text), static_cast<uint16_t>(gap << 8 | (colourIndex & 0xFF))});
}

void Tqel_ImportantMes::SetStandingText(std::string_view text) {
  StandingText = std::string(text);
  Add(text, 0);
}

int32_t Tqel_ImportantMes::LineY() const {
  if (GameMenuHandler != nullptr && GameMenuHandler->BigMapOpen != 0) return -1;
  const uint8_t cycle = ControlBar != nullptr ? ControlBar->NoteCycle : 0;
  if (cycle == 0) return MessageLog2 != nullptr ? MessageLog2->Top - 22 : 578;
  if (cycle == 1) return 578;
  return -1;
}

void Tqel_ImportantMes::DrawPiece(Surface& target, int32_t offset, int32_t y, const std::string& text,
                                  uint16_t colour) {
  if (text.empty()) return;
  const int32_t x = Left + 10 + offset;
  if (DrawTrace != nullptr) DrawTrace->push_back(DrawnPiece{x, y, text, colour});
  if (GameFont != nullptr) GameFont->DrawText(x, y, 0, colour, kTextBack, kWidth, LineHeight, text, target, true);
}

// Moves at most one character per call, however late, and keeps scrolling while LineY hides the
// line. An empty queue is only refilled here; drawing resumes with the next call.
void Tqel_ImportantMes::Scroll(Surface& target) {
  if (Queue.empty()) {
    Add(StandingText, 0);
    return;
  }
  {
    const Entry& head = Queue.front();
    const std::string composed = std::string(static_cast<size_t>(head.Gap()), ' ') + head.Text;
    const uint32_t elapsed = FrameNow - LastStep;
    if (ScrollPos < static_cast<int32_t>(composed.size())) {
      const bool wide = static_cast<uint8_t>(composed[static_cast<size_t>(ScrollPos)]) >= 0x80;
      if (!wide && elapsed > static_cast<uint32_t>(kStepMs)) {
        ScrollPos += 1;
        LastStep = FrameNow;
      } else if (wide && elapsed > static_cast<uint32_t>(kWideStepMs)) {
        ScrollPos += 2;
        LastStep = FrameNow;
      }
    }
    if (ScrollPos >= static_cast<int32_t>(composed.size())) {
      Queue.pop_front();
      ScrollPos = 0;
    }
  }
  const int32_t y = LineY();
  if (y < 0) return;
  const int32_t lineEnd = VisibleChars * CharWidth;
  int32_t room = VisibleChars;
  int32_t used = 0;
  bool first = true;
  for (const Entry& e : Queue) {
    const int32_t g = e.Gap();
    if (first) {
      const int32_t p = ScrollPos;
      int32_t offset = 0;
      std::string shown;
      // Head still inside its gap: with gap 29 and position 10 the text starts 19 cells in, and 10
      // bytes fit.
      if (p < g) {
        offset = (g - p) * CharWidth;
        shown = Clip(e.Text, VisibleChars - (g - p));
      } else {
        // Clipped from the text's start, then cut, so pairs stay aligned. Position 34 with gap 29
        // keeps 34 bytes and drops the first 5.
        const std::string clipped = Clip(e.Text, VisibleChars + p - g);
        const size_t cut = static_cast<size_t>(p - g);
        shown = cut < clipped.size() ? clipped.substr(cut) : std::string();
      }
      DrawPiece(target, offset, y, shown, ColourOf(e.Colour()));
      used = offset + static_cast<int32_t>(shown.size()) * CharWidth;
      first = false;
    } else {
      // Later entries follow the previous piece's end. If their gap uses up the room, Clip returns
      // nothing and the advanced position ends the loop.
      const int32_t offset = used + g * CharWidth;
      const std::string shown = Clip(e.Text, room - g);
      DrawPiece(target, offset, y, shown, ColourOf(e.Colour()));
      used = offset + static_cast<int32_t>(shown.size()) * CharWidth;
    }
    if (used >= lineEnd) break;
    room = VisibleChars - used / CharWidth;
  }
}

void Tqel_ImportantMes::Paint(Surface& target) {
  if (Running) Scroll(target);
}

void Tqel_ImportantMes::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (Running && HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}
