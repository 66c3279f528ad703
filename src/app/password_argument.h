// The password given on the command line (-password VALUE, the option in any
// case) is readable by every local user in /proc/PID/cmdline for as long as
// the program's argument memory holds it. It is taken out of that memory
// before anything of the program runs: before the libraries' and the
// program's own initialisers, right after the dynamic loader has loaded and
// bound the libraries (which no program can run before).
#pragma once

#include <string>
#include <vector>

// Puts the values taken at start back into the copy of the command line
// (in the order of their -password options) and wipes the kept copy. Values
// longer than the kept space (4 KB in all) come back cut.
void RestorePasswordArguments(std::vector<std::string>& args);
