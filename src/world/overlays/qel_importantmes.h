// The important-notice ticker: a one-line marquee in which announcements
// scroll from right to left one character at a time, just above the second
// message window (or at the bottom of the screen while that window is
// hidden). Messages wait in a queue; when it runs empty the standing text the
// server set is queued again. War maps, dice tables and full-screen
// activities hide it and show it again through the window manager's queues.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "ui/qel_floatform.h"

class Tqel_ImportantMes : public Tqel_FloatForm {
 public:
  static constexpr int32_t kLeft = 549;
  static constexpr int32_t kTop = 570;
  static constexpr int32_t kWidth = 270;
  static constexpr int32_t kHeight = 34;
  static constexpr int32_t kStepMs = 250;        // one half-width cell
  static constexpr int32_t kWideStepMs = 500;    // one double-byte character
  static constexpr int32_t kMinGap = 6;          // cells behind the message before
  static constexpr uint16_t kTextBack = 0xA800;

  struct Entry {
    std::string Text;
    uint16_t Tag = 0;  // gap << 8 + colour index
    int32_t Gap() const { return Tag >> 8; }
    uint8_t Colour() const { return static_cast<uint8_t>(Tag & 0xFF); }
  };

  // Not movable; placed, bordered and running from the start.
  Tqel_ImportantMes();

  int32_t ScrollPos = 0;
  uint32_t LastStep = 0;
  int32_t VisibleChars = 0;  // (width - 32) div 8 = 29 cells
  uint8_t CharWidth = 8;
  uint8_t LineHeight = 15;
  std::deque<Entry> Queue;
  int32_t StepDelay = kStepMs;
  int32_t TextX = 84;
  int32_t TextY = 10;
  uint8_t Running = 1;
  std::string StandingText;

  // The text colour of a colour index (0..4; others draw white).
  static uint16_t ColourOf(uint8_t index);
  // The longest prefix of at most n bytes that keeps double-byte characters
  // whole; empty for n <= 0.
  static std::string Clip(std::string_view text, int32_t n);

  // Queues a message: it enters at the right end of the line, or 6 cells
  // behind the message before it while the queue still fills the line.
  void Add(std::string_view text, uint8_t colourIndex);
  // The server's standing notice: kept for refilling, and queued now.
  void SetStandingText(std::string_view text);
  // One scroll step (when due) and the drawing of the line onto the target.
  void Scroll(Surface& target);
  // The y of the line, or -1 while nothing is drawn (the second message
  // window's step 2, or the keyboard world map open).
  int32_t LineY() const;

  // A recording port for tests: every piece of text drawn (x, y, text).
  struct DrawnPiece {
    int32_t X = 0;
    int32_t Y = 0;
    std::string Text;
    uint16_t Colour = 0;
  };
  std::deque<DrawnPiece>* DrawTrace = nullptr;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void DrawPiece(Surface& target, int32_t offset, int32_t y, const std::string& text, uint16_t colour);
};

// The ticker; made with the in-game windows on the first server.
extern Tqel_ImportantMes* ImportantNotice;
