#include "app/client_run.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#include "app/gk_game.h"
#include "app/input_queue.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/event_pump.h"
#include "platform/termination.h"
#include "res/filelog.h"

namespace {

constexpr uint32_t kFrameMs = 20;

void TimerFrame() { Form1->DXTimer1Timer(); }

// The reason in the error log and on standard error: whoever looks into the
// end of the run learns where it failed and why.
// (Exception texts are the program's own: GBK, as the game's texts are.)
void LogEscape(const char* where, const char* what) {
  const std::string text = std::string("an unexpected error left ") + where + ": " + what;
  WriteErrorLog("The program stops: " + text);
  std::fprintf(stderr, "qzonline: %s\n", CodePage::GbkToUtf8(text).c_str());
}

// An exception that leaves one frame or one input event is dropped without a
// message and the next tick runs the next frame: one fault does not end the
// game. Its reason goes to the error log, which bounds a fault that repeats
// every frame as it bounds any repeated line.
void LogDropped(const char* what) { WriteErrorLog(std::string("An unexpected error in a frame was dropped: ") + what); }

template <typename Step>
void Dropping(Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    LogDropped(e.what());
  } catch (...) {
    LogDropped("not a standard exception");
  }
}

void FrameLoop() {
  uint64_t nextFrame = CurrentClock().MonotonicMs();
  InputQueue input;
  // A termination signal ends the loop between frames (each frame is
  // bounded), and shutdown saves as for a quit.
  while (!Form1->CloseRequested && !TerminationRequested()) {
    const WindowEvents events = PollWindowEvents();
    // Focus changes release nothing here: the surfaces are the program's
    // own memory, so the frame runs and draws whether or not it has focus.
    if (events.FocusChange > 0) Form1->ApplicationActivated();
    input.Add(events.Input);
    input.Forward([](const InputEvent& e) { Dropping([&] { Form1->ForwardInput(e); }); }, Form1->TimerEnabled);
    if (events.CloseRequested) break;
    if (GameLink != nullptr) GameLink->PollEvents(0);
    const uint64_t now = CurrentClock().MonotonicMs();
    if (now >= nextFrame) {
      if (Form1->TimerEnabled) {
        Dropping(ClientLoopFrame);
        input.FrameDrawn();
      }
      nextFrame += kFrameMs;
      if (nextFrame + kFrameMs < now) nextFrame = now + kFrameMs;  // after a stall, no burst
    }
    // Sleeps until the next frame is due or input comes; the next round
    // reads the input. Right after a frame this waits at once instead of
    // reading the window's queue a second time in the same frame.
    const uint64_t after = CurrentClock().MonotonicMs();
    if (after < nextFrame) WaitForEvents(static_cast<uint32_t>(nextFrame - after));
  }
}

}  // namespace

void (*ClientLoopFrame)() = TimerFrame;

int RunClient(const std::vector<std::string>& args) {
  bool escaped = false;
  try {
    if (Form1->FormCreate(args)) FrameLoop();
  } catch (const std::exception& e) {
    LogEscape("the start or the frame loop", e.what());
    escaped = true;
  } catch (...) {
    LogEscape("the start or the frame loop", "not a standard exception");
    escaped = true;
  }
  int exitCode = escaped ? 1 : Form1->ExitCode;
  // The exit save: the settings files and the per-character settings are
  // written from what the program holds, which an exception in one frame
  // leaves whole.
  try {
    Form1->FormDestroy();
  } catch (const std::exception& e) {
    LogEscape("the shutdown", e.what());
    exitCode = 1;
  } catch (...) {
    LogEscape("the shutdown", "not a standard exception");
    exitCode = 1;
  }
  return exitCode;
}
