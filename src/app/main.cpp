// Program entry of the client: the unit start, the main window's run (see
// app/client_run.h) and the unit end.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/client_run.h"
#include "app/gk_game.h"
#include "app/password_argument.h"
#include "platform/fatal_signals.h"
#include "platform/system_info.h"
#include "platform/termination.h"

int main(int argc, char** argv) {
  // The password is out of the argument memory already (see
  // app/password_argument.h); the copy gets it back.
  std::vector<std::string> args(argv + 1, argv + argc);
  RestorePasswordArguments(args);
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
