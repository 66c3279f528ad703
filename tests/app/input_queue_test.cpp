/*
 * Checks which queued input events are forwarded before a frame is drawn and which wait until
 * after it. Each case fills a queue, forwards once, reports the frame as drawn and forwards again,
 * comparing both passes as short texts.
 */
#include "app/input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

InputEvent Ev(InputKind kind, int32_t x = 0) {
  InputEvent e;
  e.Kind = kind;
  e.X = x;
  return e;
}

// The kinds and x positions forwarded, as a short text ("M5 D5 U5").
std::string Forwarded(InputQueue& q, bool hold) {
  std::string out;
  q.Forward(
      [&](const InputEvent& e) {
        // Indexed by the numeric value of the kind, so the letters must stay in the order of
        // InputKind.
        static const char* kNames = "KkPDUMB";
        if (!out.empty()) out += ' ';
        out += kNames[static_cast<int>(e.Kind)];
        out += std::to_string(e.X);
      },
      hold);
  return out;
}

}  // namespace

TEST(InputQueueTest, APressAfterAMoveWaitsForTheNextFrame) {
  using K = InputKind;
  struct Case {
    const char* name;
    std::vector<InputEvent> events;
    // Passed to both Forward calls; when false, a press follows its move in the same pass, as in
    // "M7 D7".
    bool hold;
    std::string before;  // forwarded before the frame
    std::string after;   // forwarded once the frame is drawn
  } cases[] = {
      {"move then press: the press and what follows wait",
       {Ev(K::MouseMove, 5), Ev(K::MouseDown, 5), Ev(K::MouseUp, 5)}, true, "M5", "D5 U5"},
      {"press without a move goes at once", {Ev(K::MouseDown, 1), Ev(K::MouseUp, 1)}, true, "D1 U1", ""},
      {"a double click waits like a press", {Ev(K::MouseMove, 2), Ev(K::DblClick, 2), Ev(K::MouseDown, 2)},
       true, "M2", "B2 D2"},
      {"keys after a move still go; the press keeps its place",
       {Ev(K::MouseMove, 3), Ev(K::KeyPress, 0), Ev(K::MouseDown, 3), Ev(K::KeyPress, 9)}, true, "M3 P0",
       "D3 P9"},
      {"moves after the frame's press hold the next press",
       {Ev(K::MouseMove, 4), Ev(K::MouseDown, 4), Ev(K::MouseMove, 6), Ev(K::MouseDown, 6)}, true, "M4",
       "D4 M6"},
      {"nothing is held while no frames are drawn", {Ev(K::MouseMove, 7), Ev(K::MouseDown, 7)}, false,
       "M7 D7", ""},
  };
  for (const auto& c : cases) {
    // A new queue for each case, since the fifth one ends with D6 still held behind M6.
    InputQueue q;
    q.Add(c.events);
    EXPECT_EQ(Forwarded(q, c.hold), c.before) << c.name;
    q.FrameDrawn();
    EXPECT_EQ(Forwarded(q, c.hold), c.after) << c.name;
  }
}
