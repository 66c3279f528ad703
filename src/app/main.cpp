// Program entry of the client: the unit start, the main window's start-up,
// the 20 ms frame loop that forwards the window's input to the stage
// machine's hooks, and shutdown.
#include <cstring>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "app/input_queue.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/system_info.h"
#include "platform/termination.h"
#include "ui/game_tick.h"

namespace {

constexpr uint32_t kFrameMs = 20;

// The password of the command line stays readable in the process list as
// long as the program's argument memory holds it: it is overwritten once
// copied.
void WipePasswordArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (strcasecmp(argv[i], "-password") == 0) {
      std::memset(argv[i + 1], 0, std::strlen(argv[i + 1]));
      ++i;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  WipePasswordArgument(argc, argv);
  InstallTerminationHandlers();
  ReturnLargeBlocksWhenFreed();
  Form1 = new TForm1();
  UnitStart(args, Form1->ProgramFile);
  int exitCode = 0;
  if (Form1->FormCreate(args)) {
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
      input.Forward([](const InputEvent& e) { Form1->ForwardInput(e); }, Form1->TimerEnabled);
      if (events.CloseRequested) break;
      if (GameLink != nullptr) GameLink->PollEvents(0);
      const uint64_t now = CurrentClock().MonotonicMs();
      if (now >= nextFrame) {
        if (Form1->TimerEnabled) {
          Form1->DXTimer1Timer();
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
  exitCode = Form1->ExitCode;
  Form1->FormDestroy();
  for (std::string& a : args) std::fill(a.begin(), a.end(), '\0');
  delete Form1;
  UnitEnd();
  return exitCode;
}
