// Program entry of the client: the unit start, the main window's run (see
// app/client_run.h) and the unit end.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/client_run.h"
#include "app/gk_game.h"
#include "platform/fatal_signals.h"
#include "platform/system_info.h"
#include "platform/termination.h"

namespace {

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
  InstallFatalSignalHandlers();
  InstallTerminationHandlers();
  ReturnLargeBlocksWhenFreed();
  Form1 = new TForm1();
  try {
    UnitStart(args, Form1->ProgramFile);
  } catch (const std::exception& e) {
    // Before the logs exist, or while they are made.
    std::fprintf(stderr, "qzonline: the start failed: %s\n", e.what());
    return 1;
  }
  const int exitCode = RunClient(args);
  for (std::string& a : args) std::fill(a.begin(), a.end(), '\0');
  delete Form1;
  UnitEnd();
  return exitCode;
}
